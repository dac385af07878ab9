#pragma once

#include <QDateTime>
#include <QString>

// Rules of the export dialog that need no widget.

// The proposed name of an exported file: the local date and time, "EditVideo"
// and the running number of at least three digits, e.g.
// "20240131235959_EditVideo_001.mov".
QString editOutputFileName(const QDateTime &when, int index);

// True for a typed output path that names a file by its full path. A
// relative text would land in the program's working folder, and a text
// beginning "-" or "name:" would be read by the transcoder as an option or a
// protocol. Resource paths (":/...") are no output paths either.
bool isAbsoluteOutputPath(const QString &path);

// Body mass index of a height in feet and inches and a weight in pounds, with
// one decimal ("23.6"); empty for a total height of 0 inches.
QString bodyMassIndexText(int heightFt, int heightIn, int weightLb);
