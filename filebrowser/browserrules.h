#pragma once

#include <QDateTime>
#include <QString>
#include <functional>

// Rules of the file browser that need no widget: which entries are listed,
// how sizes read, where the places roots are and where the artwork lies.
namespace BrowserRules {

// True when a directory entry name qualifies for the file table: it holds one
// of the video extension texts (case-sensitive, anywhere in the name) and none
// of the skipped program names.
bool isListedVideoName(const QString &name);

// True for the toolkit's deployment folder names that never become places rows
// (exact, case-sensitive).
bool isDeploymentFolderName(const QString &name);

// Size column text: whole mebibytes, rounded down, followed by "MB", as the
// playlist shows a file's size ("3MB").
QString sizeText(qint64 bytes);

// Date column time: the file's birth time (its metadata change time where the
// file system keeps no birth time), or its modification time where that is
// earlier, as file managers show it: a recording copied from a card keeps the
// camera's time, not the time of the copy.
QDateTime listedFileTime(const QDateTime &birth, const QDateTime &metadataChange, const QDateTime &modified);

// The folder where removable media are mounted for `user`: "/media/<user>" when
// it exists, else "/run/media/<user>", else "/media".
QString mountRoot(const QString &user, const std::function<bool(const QString &)> &isDir);
// The same for the user running the program, on the real file system.
QString mountRoot();

// Folder of the user's Desktop, without a trailing separator.
QString desktopPath();
// Home folder, without a trailing separator.
QString homePath();

// `folder` followed by `name`, with one "/" between them unless the folder
// already ends with "/" or "\".
QString joinPath(const QString &folder, const QString &name);

// True when `path` is `root` itself or lies below it.
bool isSameOrBelow(const QString &path, const QString &root);

// Text r of the browser's section of the language table, or the English text
// when the table has not been loaded.
QString dialogText(int index);
// The same for the playlist's section (column headers "File", "Date", "Size").
QString listText(int index);

} // namespace BrowserRules
