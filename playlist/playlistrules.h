#pragma once

#include <QFontMetrics>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QVector>

// Rules of the playlist that need no widget: dates of the Date column, the
// front/rear partner rules on file names, the classification and order of
// trip members, trip sums and boundaries, the video test of dropped files and
// the per-language minimum header widths.
namespace PlaylistRules {

// The Date cell of a file: "yyyy-MM-dd" rewritten with "-" in the order of the
// DateFormat value `format`; empty for an unknown format.
QString formatDate(const QString &isoDate, int format);

// A Date cell written in format `from` rewritten in format `to`. The text stays
// unchanged when both are equal or either format is unknown.
QString convertDate(const QString &text, int from, int to);

// Marker position used by the marker search: index of the first `upper`
// letter, or of the first lower-case one when that index is below 1. A result
// below 1 means the name has no such marker.
int markerPosition(const QString &name, QChar upper);

// The name without its last six characters.
QString stem(const QString &name);

// In the lower-cased name, the index of "_f" when it is at least 1, otherwise
// the index of "_r".
int lowerMarkerPosition(const QString &name);

// Whether `partner` really pairs with `current`: both carry an "_f"/"_r"
// marker, agree up to the current name's marker and differ as a whole.
bool confirmPair(const QString &current, const QString &partner);

// The last component of a path.
QString fileNameOf(const QString &path);

// The folder of a row's Path text, without the last "/": the file's folder, or for a
// trip (its members' paths, each followed by ";") its first member's. Partners are
// looked for among the rows of the same folder: a card and its copy hold the same names.
QString folderOf(const QString &pathText);

// The Path text of the front camera's file (or trip) of the recording whose rear file
// (or trip, its members' paths each followed by ";") has the Path text `pathText`: each
// file's "_R." or "_r." swapped in its name (partnerFilePath). Empty when the file, or a
// member of the trip, is no rear camera's.
QString frontPathText(const QString &pathText);

// The video test of a dropped file: the lower-cased path contains one of the
// known video extensions anywhere.
bool isVideoPath(const QString &path);

enum MemberKind { FrontMember, RearMember, UnmarkedMember };

// Whether the file name of `path` carries one of "_F.", "_f.", "_R.", "_r.".
bool isMarked(const QString &path);
// Rear when the file name carries "_R." or "_r.", else front when it carries
// "_F." or "_f.", else unmarked.
MemberKind memberKind(const QString &path);

// Orders the cell texts of the rows chosen for a trip: marked files first,
// each class by file name without its last four characters. `pathColumn`
// names the cell that holds the path.
void sortMembers(QVector<QStringList> &rows, int pathColumn);

// "150MB" -> 150; a text that is no number counts 0.
int sizeInMiB(const QString &sizeText);
// Sum of "hh:mm:ss" durations (an unreadable one counts 0), wrapping at 24 h.
QTime sumDurations(const QStringList &durations);

// Whether `timeStart` ("mm:ss") equals the end of one of the trip members
// whose durations `memberDurations` lists, each followed by ";".
bool isMemberBoundary(const QString &memberDurations, const QString &timeStart);

// Minimum width of a header strip column (0 File .. 4 Resolution) for a
// Vexa_Language value; 0 for a column outside 0..4.
int minimumColumnWidth(int language, int column);

// The header strip's column widths (0 File, mark column included, .. 4
// Resolution) fitted to `room`, the file table's width less its vertical
// scroll bar: where the five are wider, the File column (whose names are cut
// keeping their ending) gives up the difference, down to `smallestFile`, so
// that the table does not scroll sideways by a few pixels and the scroll bar
// covers no cell. Narrower columns are left as they are.
QVector<int> fitColumnWidths(QVector<int> widths, int room, int smallestFile);

// `name` as it fits in `width` pixels of `metrics`: unchanged when it fits,
// otherwise cut at the start so that what tells files apart stays: "…", as
// many characters of the end of the stem (the recording's time) as fit, then
// the camera mark ("_F", "_R": up to three characters after the last "_" of
// the name without extension) and the extension: "…_081500_F.MP4". Measured
// in fractions of a pixel, as the text is laid out when it is drawn.
QString elideFileName(const QString &name, const QFontMetricsF &metrics, qreal width);

// Where the camera mark and extension that a cut name keeps begin in `name`.
int fileNameEndingStart(const QString &name);

} // namespace PlaylistRules
