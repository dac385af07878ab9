#pragma once

#include <QString>

// The calendar's trip files ("metadata"): where they live and which names are theirs.
namespace MetadataFolder {

// The program's own "Metadata" folder, beside the settings file:
// <Documents>/ZENTROK VIDEO PLAYER/Metadata. Never resolved against the working folder.
QString defaultPath();

// Whether a file name is a trip file's: characters 0 to 7 (the date "yyyyMMdd") and 8 to
// 13 (the time "hhmmss") each read completely as a base-10 integer, and characters 14 to
// 30 hold ".TXT" in capitals. "20240705091500.TXT" is one; the same name with ".txt",
// or with a date written with hyphens, is not.
bool isTripFileName(const QString &name);

} // namespace MetadataFolder
