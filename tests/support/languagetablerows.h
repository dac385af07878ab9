#pragma once

// The cells of each text row of a section of the compiled-in language table (the
// English text first, then the languages), the two characters backslash and n made a
// line break.

#include "languagetable.h"

#include <QFile>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTextStream>

inline QList<QStringList> languageTableRows(const QString &section)
{
    QList<QStringList> rows;
    QFile file(LanguageTable::defaultPath());
    if (!file.open(QIODevice::ReadOnly))
        return rows;
    QTextStream in(&file);
    in.setAutoDetectUnicode(true);
    bool inSection = false;
    QString line;
    while (in.readLineInto(&line)) {
        const QStringList cells =
            line.replace(QLatin1String("\\n"), QLatin1String("\n")).split(QLatin1Char('\t'));
        if (!cells.at(0).isEmpty())
            inSection = cells.at(0) == section;
        else if (inSection)
            rows << cells.mid(1);
    }
    return rows;
}
