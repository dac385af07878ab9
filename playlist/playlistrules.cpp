/*
 * Works on plain text, numbers and font metrics, and keeps nothing between calls, so there is no
 * required order of use. Dates go through text fields: readDate cuts a cell apart and writeDate
 * joins it again in another order. Path rules look at the file name that fileNameOf cuts off:
 * memberKind decides whether frontPathText may build a front path, while isMarked and sortKey
 * drive sortMembers. Trip texts hold one entry per member, each ended by ";". elideFileName relies
 * on fileNameEndingStart for the part of a name it must keep.
 */
#include "playlistrules.h"

#include "partnerfile.h"

#include <utility>

namespace PlaylistRules {

namespace {

// Kept as text, so leading zeros survive a conversion.
struct DateFields {
    QString day, month, year;
};

// Cuts by position and ignores the separator characters: "2024-03-15" in format 2 gives "15",
// "03", "2024". An unknown format leaves `out` untouched; a text that is too short gives empty
// fields.
bool readDate(const QString &text, int format, DateFields &out)
{
    switch (format) {
    case 0:
        out = {text.mid(0, 2), text.mid(3, 2), text.mid(6, 4)};
        return true;
    case 1:
        out = {text.mid(3, 2), text.mid(0, 2), text.mid(6, 4)};
        return true;
    case 2:
        out = {text.mid(8, 2), text.mid(5, 2), text.mid(0, 4)};
        return true;
    default:
        return false;
    }
}

QString writeDate(const DateFields &d, int format)
{
    const QString sep = QStringLiteral("-");
    switch (format) {
    case 0:
        return d.day + sep + d.month + sep + d.year;
    case 1:
        return d.month + sep + d.day + sep + d.year;
    case 2:
        return d.year + sep + d.month + sep + d.day;
    default:
        return QString();
    }
}

// The camera mark stays in the key, so "0815_F.MP4" ("0815_F") sorts just before "0815_R.MP4".
QString sortKey(const QString &path)
{
    const QString name = fileNameOf(path);
    return name.left(qMax(0, name.size() - 4));
}

} // namespace

QString formatDate(const QString &isoDate, int format)
{
    DateFields d;
    readDate(isoDate, 2, d);
    return writeDate(d, format);
}

QString convertDate(const QString &text, int from, int to)
{
    // `to` is checked here because writeDate would answer an unknown format with an empty text; an
    // unknown `from` is caught by readDate below.
    if (from == to || to < 0 || to > 2)
        return text;
    DateFields d;
    if (!readDate(text, from, d))
        return text;
    return writeDate(d, to);
}

int markerPosition(const QString &name, QChar upper)
{
    const int pos = name.indexOf(upper);
    // A letter at index 0 has no stem before it, so it does not count: "F_0815_f.mp4" with 'F'
    // goes on to the lower-case search and gives 7.
    if (pos >= 1)
        return pos;
    return name.indexOf(upper.toLower());
}

QString stem(const QString &name)
{
    // left() with a negative count returns the whole string, so the clamp is what makes a shorter
    // name give an empty stem. "0815_F.MP4" gives "0815".
    return name.left(qMax(0, name.size() - 6));
}

int lowerMarkerPosition(const QString &name)
{
    const QString lower = name.toLower();
    const int front = lower.indexOf(QLatin1String("_f"));
    if (front >= 1)
        return front;
    return lower.indexOf(QLatin1String("_r"));
}

bool confirmPair(const QString &current, const QString &partner)
{
    const int v = lowerMarkerPosition(current);
    const int u = lowerMarkerPosition(partner);
    if (v < 1 || u < 1)
        return false;
    // The prefix is compared with letter case, although the markers were found without it.
    // "0815_F.MP4" and "0815_R.MP4" both have their marker at 4 and share "0815".
    if (current.left(v) != partner.left(v))
        return false;
    return current != partner;
}

QString fileNameOf(const QString &path)
{
    // Without a "/" lastIndexOf gives -1, so the cut starts at 0 and the whole text is the name.
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

QString folderOf(const QString &pathText)
{
    const QString first = pathText.section(QLatin1Char(';'), 0, 0);
    return first.left(qMax(0, first.lastIndexOf(QLatin1Char('/'))));
}

QString frontPathText(const QString &pathText)
{
    const bool trip = pathText.contains(QLatin1Char(';'));
    // The ";" after the last member would yield an empty entry, which would count as unmarked and
    // reject the whole trip.
    const QStringList files =
        trip ? pathText.split(QLatin1Char(';'), Qt::SkipEmptyParts) : QStringList{pathText};
    QString front;
    for (const QString &file : files) {
        if (memberKind(file) != RearMember)
            return QString();
        front += partnerFilePath(file);
        // Restores the ending of each member, so the result has the form of a trip's Path text and
        // can be compared with one.
        if (trip)
            front += QLatin1Char(';');
    }
    return front;
}

bool isVideoPath(const QString &path)
{
    static const char *const extensions[] = {".3gpp2", ".avi",  ".flv",       ".mpeg-1", ".mpeg-2", ".mpeg-4",
                                             ".mpeg",  ".mpg",  ".quicktime", ".wmv",    ".mov",    ".mp4",
                                             ".rm",    ".rmvb", ".asf",       ".ts"};
    const QString lower = path.toLower();
    for (const char *ext : extensions) {
        if (lower.contains(QLatin1String(ext)))
            return true;
    }
    return false;
}

bool isMarked(const QString &path)
{
    const QString name = fileNameOf(path);
    for (const char *mark : {"_F.", "_f.", "_R.", "_r."}) {
        if (name.contains(QLatin1String(mark)))
            return true;
    }
    return false;
}

MemberKind memberKind(const QString &path)
{
    const QString name = fileNameOf(path);
    if (name.contains(QLatin1String("_R.")) || name.contains(QLatin1String("_r.")))
        return RearMember;
    if (name.contains(QLatin1String("_F.")) || name.contains(QLatin1String("_f.")))
        return FrontMember;
    return UnmarkedMember;
}

// Exchange sort in two passes. The first brings marked rows to the front, and the second orders by
// name within each class. "b.mp4", "0900_F.MP4", "0800_R.MP4" become "0900_F.MP4", "0800_R.MP4",
// "b.mp4", then "0800_R.MP4", "0900_F.MP4", "b.mp4".
void sortMembers(QVector<QStringList> &rows, int pathColumn)
{
    const int n = rows.size();
    auto marked = [&](int i) { return isMarked(rows[i].value(pathColumn)); };
    for (int a = 0; a < n; ++a) {
        for (int b = a + 1; b < n; ++b) {
            if (marked(b) && !marked(a))
                std::swap(rows[a], rows[b]);
        }
    }
    for (int a = 0; a < n; ++a) {
        for (int b = a + 1; b < n; ++b) {
            // Comparing rows of the same class only keeps the grouping of the first pass; front
            // and rear files form one class.
            if (marked(a) == marked(b) &&
                sortKey(rows[b].value(pathColumn)) < sortKey(rows[a].value(pathColumn)))
                std::swap(rows[a], rows[b]);
        }
    }
}

int sizeInMiB(const QString &sizeText)
{
    return sizeText.left(qMax(0, sizeText.size() - 2)).toInt();
}

QTime sumDurations(const QStringList &durations)
{
    QTime total(0, 0, 0);
    for (const QString &text : durations) {
        const QTime t = QTime::fromString(text, QStringLiteral("hh:mm:ss"));
        // QTime values cannot be added, so each duration is turned into seconds since midnight:
        // "00:03:00" and "00:02:30" give 00:05:30.
        if (t.isValid())
            total = total.addSecs(QTime(0, 0, 0).secsTo(t));
    }
    return total;
}

// Compares the running total after each member: for "00:03:00;00:03:00;" both "03:00" and "06:00"
// match, but "00:00" does not, as the start of the trip is no member's end.
bool isMemberBoundary(const QString &memberDurations, const QString &timeStart)
{
    bool found = false;
    QTime total(0, 0, 0);
    const QStringList parts = memberDurations.split(QLatin1Char(';'));
    for (const QString &part : parts) {
        // The ";" after the last member leaves an empty part, which ends the list.
        if (part.isEmpty())
            break;
        const QTime t = QTime::fromString(part, QStringLiteral("hh:mm:ss"));
        if (t.isValid())
            total = total.addSecs(QTime(0, 0, 0).secsTo(t));
        if (timeStart == total.toString(QStringLiteral("mm:ss")))
            found = true;
    }
    return found;
}

int minimumColumnWidth(int language, int column)
{
    static const int widths[12][5] = {{50, 55, 55, 90, 105}, {60, 70, 70, 70, 100},  {75, 55, 60, 65, 105},
                                      {90, 75, 80, 85, 95},  {50, 55, 110, 75, 110}, {80, 65, 80, 90, 110},
                                      {80, 55, 90, 90, 105}, {65, 60, 80, 72, 120},  {50, 55, 82, 60, 132},
                                      {75, 70, 80, 70, 90},  {60, 55, 75, 70, 90},   {50, 55, 55, 90, 105}};
    if (column < 0 || column > 4)
        return 0;
    // The last row also serves language values outside the table.
    if (language < 0 || language > 11)
        language = 11;
    return widths[language][column];
}

QVector<int> fitColumnWidths(QVector<int> widths, int room, int smallestFile)
{
    if (widths.isEmpty())
        return widths;
    int total = 0;
    for (int width : qAsConst(widths))
        total += width;
    const int over = total - room;
    // Widths 200, 80, 70, 80, 110 in a room of 520 are 20 too wide, so File becomes 180, or 190 if
    // that is `smallestFile`. The qMin keeps a File column already below the minimum from being
    // widened. The total may still exceed the room.
    if (over > 0)
        widths[0] = qMax(qMin(smallestFile, widths[0]), widths[0] - over);
    return widths;
}

int fileNameEndingStart(const QString &name)
{
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    const int base = dot > 0 ? dot : name.size();
    // Searching from base - 1 skips underscores in the extension. An empty name is excluded
    // because a start of -1 would mean the last character to lastIndexOf.
    const int from = base > 0 ? name.lastIndexOf(QLatin1Char('_'), base - 1) : -1;
    // "20240315_081500_F.MP4" has base 17 and its last "_" at 15, so "_F.MP4" is kept. In
    // "20240315_081500.MP4" the distance is 7, so the time is not taken for a mark and only ".MP4"
    // is kept. A "_" at index 0 is refused, since no stem would remain.
    return from <= 0 || base - from > 4 ? base : from;
}

QString elideFileName(const QString &name, const QFontMetricsF &metrics, qreal width)
{
    if (metrics.horizontalAdvance(name) <= width)
        return name;
    const int from = fileNameEndingStart(name);
    const QString tail = name.mid(from);
    // The end of the stem (a recording's time) tells files apart: the cut is
    // at its start. A pixel less at a time where the joined text is wider
    // than its parts (kerning across the join).
    for (qreal room = width - metrics.horizontalAdvance(tail); room > 0; room -= 1) {
        const QString end = metrics.elidedText(name.left(from), Qt::ElideLeft, room);
        // No character of the stem is left, and a smaller room cannot bring one back.
        if (end.isEmpty() || end == QStringLiteral("\u2026"))
            break;
        if (metrics.horizontalAdvance(end + tail) <= width)
            return end + tail;
    }
    // Too narrow even for the ending and a character of the stem: as much of
    // the end of the name as fits.
    return metrics.elidedText(name, Qt::ElideLeft, width);
}

} // namespace PlaylistRules
