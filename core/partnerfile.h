#pragma once

#include <QString>

// Front and rear camera files differ only in a mark in the file name:
// "name_F.MP4" is the front file, "name_R.MP4" its rear partner (lower case
// "_f." and "_r." likewise). The rule looks at the file-name component only;
// folder names are never changed.
//
// The first of the dotted marks "_F.", "_f.", "_R.", "_r." found in the file
// name decides; every undotted mark of that kind in the file name ("_F" and
// so on) is then swapped for its partner mark. With dottedMark false the
// undotted marks are tested instead (used for files queued behind the first).
//
// Returns the partner path, or an empty string when the name carries no mark.
QString partnerFilePath(const QString &path, bool dottedMark = true);
