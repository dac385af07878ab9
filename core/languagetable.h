#pragma once

#include <QHash>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTranslator>
#include <QVector>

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
//
// The "Messages" section holds the program's messages in the same way (the
// causes of a failed export, the refusals of the export's settings page, the
// browser's and the snapshot's notices, the share wizard's sign-in): a text
// asked for in the context "Messages" (translatedMessage) may also be a
// finished message, its file names and figures filled in, which is matched
// against the rows of both sections whose %1, %2 ... stand for any text. A
// filled-in part that is itself a sentence of the table (a reason wrapped in a
// cause: "the output is not a complete video (the file is empty)") is
// translated the same way; any other part (a file name, a figure, ffmpeg's or
// the system's words) comes as it was written.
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
    // A row with placeholders: the English text as a pattern whose groups are the
    // placeholders `numbers`, in the order they appear; `fixed` characters of wording.
    struct Pattern {
        QRegularExpression english;
        QVector<int> numbers;
        QString text;
        int fixed = 0;
    };
    // Takes the rows of a section: its English column and the language's.
    void addRows(const QVector<QStringList> &columns);
    // The translation of a finished message, or empty when no pattern matches it.
    QString translateFilledIn(const QString &message) const;
    // A filled-in part of a message: translated when it is a sentence of the table,
    // else as it was written.
    QString translatedPart(const QString &part) const;

    QHash<QString, QString> texts;
    QVector<Pattern> patterns; // the most specific (longest fixed wording) first
};

// A message of the program's own in the chosen language: `english` as the code
// wrote it, a row of the table's "Messages" section either as it stands (with its
// %1, %2 ...) or filled in; a text of no row comes back as it is.
QString translatedMessage(const QString &english);
