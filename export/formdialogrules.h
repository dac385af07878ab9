#pragma once

#include <QDateTime>
#include <QString>

#include <functional>

class QFontMetrics;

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

// Why no export can be written into `folder`, in words for the user ("The folder …
// does not exist.", "… cannot be written."); empty when it is a folder that takes a
// new file (tried by making one and removing it again).
QString outputFolderProblem(const QString &folder);

// Why the output path typed on the settings page cannot be used, in words for the
// user; empty when the export may start: a full path naming a file in a folder that
// takes new files. `named` gets the folder as the sentence writes it, where it names
// one, else nothing.
QString outputPathProblem(const QString &path, QString *named = nullptr);

// Why the file name of the output path cannot be written: it ends in none of `endings`
// (".mov" …, compared without case), or in nothing at all. Empty when it ends in one.
QString outputNameProblem(const QString &path, const QStringList &endings);

// A failure's reason as one sentence for the failure page: the first letter in upper
// case (not in "ffmpeg") and a full stop at the end unless it ends in one already (the
// wide one "。" after a wide character, as in Chinese).
QString causeSentence(const QString &why);

// The text `compose` makes of `part`, fitted to a word-wrapping label of `width` pixels in
// `metrics`' font: `part` whole where the text then takes at most `lines` lines (none of
// them wider than `width`), else shortened in its middle ("…") as little as it takes, its
// start and its end kept; the rest of the text stays whole. `shortened`, where given, tells
// whether `part` had to be.
QString fittedToLines(const QFontMetrics &metrics, int width, int lines, const QString &part,
                      const std::function<QString(const QString &)> &compose, bool *shortened = nullptr);

// Body mass index of a height in feet and inches and a weight in pounds, with
// one decimal ("23.6"); empty for a total height of 0 inches.
QString bodyMassIndexText(int heightFt, int heightIn, int weightLb);
