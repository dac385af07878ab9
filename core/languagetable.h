#pragma once

#include <QHash>
#include <QString>
#include <QTranslator>

class QIODevice;

// Reader of the translated-text table: UTF-16LE with byte-order mark (UTF-8
// without one), TAB-separated, one section per area of the interface and one
// column per language after the section-name column.
class LanguageTable
{
public:
    static QString defaultPath() { return QStringLiteral(":/excel/ZENTROK_language_excel.txt"); }

    // Fills the eleven section lists of VEXA_global with column lang + 1 of
    // the table (lang is a Vexa_Language value). The lists stay empty when the
    // table cannot be opened.
    static void loadLanguage(int lang, const QString &tablePath = defaultPath());
    static void loadLanguage(int lang, QIODevice *table);
};

// The program's own notices (a file that cannot be read, the map's notice,
// the compass points of the data panel) are written in English in the code
// and translated through the table's "Notices" section, which the eleven
// lists leave out: installed in the application, this translator gives the
// chosen language's cell for each English text of that section; any other
// text stays as written.
class NoticeTranslator : public QTranslator
{
    Q_OBJECT

public:
    using QTranslator::QTranslator;

    // Takes the texts of language `lang` (a Vexa_Language value); English
    // or an unreadable table leaves every text as written.
    void setLanguage(int lang, const QString &tablePath = LanguageTable::defaultPath());

    QString translate(const char *context, const char *sourceText, const char *disambiguation = nullptr,
                      int n = -1) const override;
    bool isEmpty() const override { return texts.isEmpty(); }

private:
    QHash<QString, QString> texts;
};
