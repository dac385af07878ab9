#pragma once

#include <QString>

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
