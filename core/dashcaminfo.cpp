#include "dashcaminfo.h"

#include <QFile>

#include <cerrno>
#include <cfloat>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <locale.h>
#include <stdlib.h>
#include <utility>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

#include "telemetrylines.h"

namespace {

// Recognition table: tested against each line in this order; the first tag found wins.
struct TagRule {
    QByteArray tag;
    int type;
    bool group;
};

const QVector<TagRule> &tagRules()
{
    static const QVector<TagRule> rules = [] {
        QVector<TagRule> r;
        const auto add = [&r](const QByteArray &tag, int type, bool group) { r.append({tag, type, group}); };
        add("inf....trim....", DeviceTrim, false);
        add("fmt....NovatekSeries.....?inf....group....?", DeviceNovatekGroup, true);
        add("fmt....Novatek5x.....?inf....group....?", DeviceNovatek5x, true);
        add("fmt....PLNX603E.....?inf....group....?", DevicePLNX603E, true);
        add("fmt....PLNX605E.....?inf....group....?", DevicePLNX605E, true);
        add("fmt....PLNX607E.....?inf....group....?", DevicePLNX607E, true);
        add("fmt....PLNX608E.....?inf....group....?", DevicePLNX608E, true);
        add("fmt....trim.....?inf....group....?", DeviceTrim, true);
        add("fmt....K90.....?inf....group....?", DeviceK90, true);
        add("fmt....iCatchSeries.....?inf....group....?", DeviceICatchGroup, true);
        add("fmt....PLNX606E.....?inf....group....?", DevicePLNX606E, true);
        add("fmt....Q7.....?inf....group....?", DeviceQ7, true);
        add("PLNX602", DevicePLNX602, false);
        add("PLNX603E", DevicePLNX603E, false);
        add("TQMB802", DeviceTQMB802, false);
        add("TQMB803E", DeviceTQMB803E, false);
        add("PLNX604E", DevicePLNX604E, false);
        add("PLNX605E", DevicePLNX605E, false);
        add("TQMB804E", DeviceTQMB804E, false);
        add("TQMB805E", DeviceTQMB805E, false);
        add("PLNX608E", DevicePLNX608E, false);
        add("PLNX607E", DevicePLNX607E, false);
        add("NOVATEK", DeviceNovatek, false);
        add("MORVANTE-K", DeviceNovatek5x, false);
        add("MORVANTE-HX500", DeviceNovatek5x, false);
        add("MORVANTE-X500", DeviceNovatek5x, false);
        add("WZHLK817QE", DeviceNovatek5x, false);
        add(QByteArray("\xFC\xFC\x00\x00\x00\x0C", 6) + "ICAT63", DeviceICAT63, false);
        add("MORVANTE-Q7", DeviceQ7, false);
        add("ICAT6500", DeviceK90, false);
        return r;
    }();
    return rules;
}

const int kTsPacket = 188;
const qint64 kTailWindow = 10000;
const qint64 kHeadStart = 1500;
const qint64 kHeadLimit = 200001;
const qint64 kBlockWindow = 200000;
const qint64 kNovatekWindow = 50000;
// How far back from the end a Novatek model tag is looked for when the usual windows do
// not hold it: the chunk table behind the tag grows by 8 bytes a second, so a recording
// of more than about 20 minutes pushes the tag out of the last 10 000 bytes, and one of
// more than about 100 minutes out of the reader's 50 000. 256 KiB hold a table of more
// than 9 hours.
const qint64 kNovatekTagSearch = 256 * 1024;
const int kICatchTailMax = 5000;
const QByteArray kICatchMarker(22, 'U');
const QByteArray kTrimMarker(22, 'C');

// Bytes [from, end of file) of `file`, read in one call; empty when that fails.
QByteArray readTail(QFile &file, qint64 from)
{
    const qint64 size = file.size();
    from = qBound<qint64>(0, from, size);
    if (!file.seek(from))
        return QByteArray();
    return file.read(size - from);
}

// A Novatek camera's own model tag (types 7 to 18, not a tag the export writes): the tags
// whose chunk table follows them and grows with the length of the recording.
bool isNovatekCameraRule(const TagRule &rule)
{
    return !rule.group && rule.type >= DeviceNovatek && rule.type <= DeviceTQMB803E;
}

// The type of the last line of `tail` whose result (by the recognition table: the first
// tag found in the line) is a Novatek camera type, or DeviceUnknown. Lines end after a
// line feed; the first line begins at the start of `tail`.
int lastNovatekCameraLine(const QByteArray &tail)
{
    int end = tail.size(); // only lines before this position are left to look at
    while (end > 0) {
        // The line holding the last Novatek camera tag before `end`.
        int last = -1;
        for (const TagRule &rule : tagRules()) {
            if (!isNovatekCameraRule(rule) || end < rule.tag.size())
                continue;
            last = qMax(last, tail.lastIndexOf(rule.tag, end - rule.tag.size()));
        }
        if (last < 0)
            return DeviceUnknown;
        const int lineStart = last > 0 ? tail.lastIndexOf('\n', last - 1) + 1 : 0;
        const int lf = tail.indexOf('\n', last);
        const QByteArray line = tail.mid(lineStart, lf < 0 ? -1 : lf + 1 - lineStart);
        for (const TagRule &rule : tagRules()) {
            if (line.contains(rule.tag)) {
                if (isNovatekCameraRule(rule))
                    return rule.type;
                break; // an earlier tag of the table decides this line
            }
        }
        end = lineStart;
    }
    return DeviceUnknown;
}

bool beginsWith(const char *p, unsigned char a, unsigned char b, unsigned char c)
{
    return uchar(p[0]) == a && uchar(p[1]) == b && uchar(p[2]) == c;
}

// Bytes [from, to) of a, with both ends clamped to the array.
QByteArray slice(const QByteArray &a, int from, int to)
{
    from = qBound(0, from, a.size());
    to = qBound(from, to, a.size());
    return a.mid(from, to - from);
}

QByteArray upToZero(const QByteArray &a)
{
    const int z = a.indexOf('\0');
    return z < 0 ? a : a.left(z);
}

// Single precision of a double; values beyond the float range become infinite.
float toSingle(double x)
{
    if (std::isnan(x))
        return float(x);
    if (x > double(FLT_MAX))
        return INFINITY;
    if (x < -double(FLT_MAX))
        return -INFINITY;
    return float(x);
}

// Truncation towards zero that is defined for every input (garbage fields can hold
// numbers far outside the int range).
int truncInt(double x)
{
    if (std::isnan(x))
        return 0;
    if (x >= double(INT_MAX))
        return INT_MAX;
    if (x <= double(INT_MIN))
        return INT_MIN;
    return int(x);
}

QString twoDigits(int v)
{
    QString s = QString::number(v);
    if (s.size() == 1)
        s.prepend(QLatin1Char('0'));
    return s;
}

// Whole minutes and seconds as the degree-minute-second texts show them: seconds that
// rounded up to 60 are carried into the minutes, and 60 minutes so made into the degrees
// (59' 59.6" is shown as the next degree's 00' 00"). Values from damaged records that
// are out of range otherwise are left as they are.
void carryRoundedSeconds(int &seconds, int &minutes, double &degrees)
{
    if (seconds != 60)
        return;
    seconds = 0;
    if (++minutes == 60) {
        minutes = 0;
        degrees += 1;
    }
}

// A decimal text produced by fixed-point formatting ("-?digits.digits") read as a double,
// as QByteArray::toDouble would read it; `leadingZero` reads "0" followed by the text.
double decimalText(const char *text, int length, bool leadingZero)
{
    char buffer[400];
    int n = 0;
    if (leadingZero)
        buffer[n++] = '0';
    if (length <= 0 || length + n >= int(sizeof buffer))
        return QByteArray((leadingZero ? QByteArray("0") : QByteArray()) + QByteArray(text, qMax(0, length)))
            .toDouble();
    std::memcpy(buffer + n, text, size_t(length));
    n += length;
    buffer[n] = '\0';
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    char *end = nullptr;
    const double v = strtod_l(buffer, &end, cLocale);
    return end == buffer + n && std::isfinite(v) ? v : 0;
}

// Digits with an optional sign read as an int, as QByteArray::toInt would (0 when the
// text is not a number or does not fit).
int decimalInt(const char *text, int length)
{
    int i = 0;
    bool negative = false;
    if (i < length && (text[i] == '-' || text[i] == '+'))
        negative = text[i++] == '-';
    if (i == length)
        return 0;
    qint64 v = 0;
    for (; i < length; ++i) {
        if (text[i] < '0' || text[i] > '9')
            return 0;
        v = v * 10 + (text[i] - '0');
        if (v > qint64(INT_MAX) + 1)
            return 0;
    }
    v = negative ? -v : v;
    return v < INT_MIN || v > INT_MAX ? 0 : int(v);
}

// Writes v in decimal at `out` and returns the number of characters.
int putDecimal(char *out, qint64 v)
{
    char digits[24];
    int n = 0;
    quint64 u = v < 0 ? 0 - quint64(v) : quint64(v);
    do {
        digits[n++] = char('0' + u % 10);
        u /= 10;
    } while (u);
    int k = 0;
    if (v < 0)
        out[k++] = '-';
    while (n)
        out[k++] = digits[--n];
    return k;
}

void putTwoDigits(char *out, int v)
{
    out[0] = char('0' + v / 10);
    out[1] = char('0' + v % 10);
}

// nmeaCoordinate below for every value, from the toolkit's fixed-point text (used for the
// values outside the range of the integer form: negative or very large ones).
void nmeaCoordinateFromText(double v, const QString &hemisphere, const char *negative, QString &dms,
                            double &value, QString &dec)
{
    if (!std::isfinite(v))
        v = 0;
    // t: the value in fixed notation with twelve decimals; p: the position of its point.
    const QByteArray t = QByteArray::number(v, 'f', 12);
    const char *c = t.constData();
    const int p = t.indexOf('.');
    const int seconds = truncInt(double(float(decimalText(c + p, t.size() - p, true)) * 60.0f));

    QString text;
    text.reserve(hemisphere.size() + p + 16);
    text += hemisphere;
    text += QLatin1Char(' ');
    if (p == 1 && c[0] == '0' && seconds == 0) {
        text += QStringLiteral("00°00' 00\"");
    } else {
        if (p >= 2) {
            text += QLatin1String(c, p - 2);
            text += QChar(0xB0);
            text += QLatin1String(c + p - 2, 2);
        } else {
            // Less than ten minutes from the equator or the prime meridian: no degree
            // digits (as with two digits before the point), and the single minute
            // digit gets a leading zero.
            text += QChar(0xB0);
            text += QLatin1Char('0');
            text += QLatin1String(c, p);
        }
        text += QLatin1String("' ");
        text += QString::number(seconds);
        text += QLatin1Char('"');
    }
    const int degrees = p > 2 ? decimalInt(c, p - 2) : 0;
    const double minutes =
        p >= 2 ? decimalText(c + p - 2, t.size() - p + 2, false) : decimalText(c, t.size(), false);
    double number = degrees + minutes / 60.0;
    if (hemisphere == QLatin1String(negative))
        number = 0 - number;
    dms = text;
    value = number;
    dec = DashcamInfo::numberText(number, 17);
}

// The text QByteArray::number(v, 'f', 12) writes for 0 <= v < 2^53, as its integer part
// and its twelve decimals (the toolkit rounds a tie away from zero); false for other values.
bool fixedTwelve(double v, quint64 &whole, quint64 &fraction)
{
    __extension__ typedef unsigned __int128 Wide;
    const quint64 scale = 1000000000000ULL;
    if (!(v >= 0) || v >= 9007199254740992.0)
        return false;
    whole = fraction = 0;
    if (v == 0)
        return true;
    int exponent = 0;
    const double m = std::frexp(v, &exponent);           // v = m * 2^exponent, 0.5 <= m < 1
    const quint64 mantissa = quint64(std::ldexp(m, 53)); // v = mantissa * 2^(exponent - 53)
    const int shift = 53 - exponent;
    if (shift <= 0) {
        whole = quint64(v);
        return true;
    }
    if (shift >= 100)
        return true; // below 2^-47: rounds to zero
    const Wide scaled = Wide(mantissa) * scale;
    Wide q = scaled >> shift;
    if (scaled - (q << shift) >= Wide(1) << (shift - 1))
        ++q;
    whole = quint64(q / scale);
    fraction = quint64(q % scale);
    return true;
}

// Degree-minute-second text and signed value of an NMEA ddmm.mmmm coordinate, as the
// Novatek and transport-stream records store it. Seconds are truncated; the value is
// negative when the hemisphere letter is `negative` ("S" or "W"). `letter` is the
// hemisphere byte (a Latin-1 character), or -1 for none.
//
// The rules work on the fixed-point text of the value with twelve decimals: the text
// before its point without the last two characters is the degrees, the two characters
// before the point the minutes. For the usual values that text is computed here in
// integers (same digits, same readings as numbers); other values take the text path.
void nmeaCoordinate(double v, int letter, const char *negative, QString &dms, double &value, QString &dec)
{
    if (!std::isfinite(v))
        v = 0;
    quint64 whole = 0, fraction = 0;
    if (!fixedTwelve(v, whole, fraction)) {
        nmeaCoordinateFromText(v, letter < 0 ? QString() : QString(QChar(letter)), negative, dms, value, dec);
        return;
    }
    const quint64 scale = 1000000000000ULL;
    // "0.<twelve decimals>" read as a single, as the text path does
    const int seconds = truncInt(double(float(double(fraction) / 1e12) * 60.0f));

    char text[64];
    int n = 0;
    if (letter >= 0)
        text[n++] = char(letter);
    text[n++] = ' ';
    if (whole == 0 && seconds == 0) {
        static const char zero[] = "00\xB0"
                                   "00' 00\"";
        std::memcpy(text + n, zero, sizeof zero - 1);
        n += int(sizeof zero - 1);
    } else {
        if (whole >= 10) {
            if (whole >= 100)
                n += putDecimal(text + n, qint64(whole / 100));
            text[n++] = '\xB0';
            putTwoDigits(text + n, int(whole % 100));
            n += 2;
        } else {
            // Less than ten minutes from the equator or the prime meridian: see the text path.
            text[n++] = '\xB0';
            text[n++] = '0';
            text[n++] = char('0' + whole);
        }
        text[n++] = '\'';
        text[n++] = ' ';
        n += putDecimal(text + n, seconds);
        text[n++] = '"';
    }
    const quint64 degreeValue = whole / 100;
    const int degrees = degreeValue > quint64(INT_MAX) ? 0 : int(degreeValue);
    // "mm.<twelve decimals>" (or "m.<...>") read as a double: an exact integer over 10^12,
    // divided with one rounding, as reading the text rounds
    const double minutes = double((whole % 100) * scale + fraction) / 1e12;
    double number = degrees + minutes / 60.0;
    if (letter >= 0 && negative[0] == char(letter) && negative[1] == '\0')
        number = 0 - number;
    dms = QString::fromLatin1(text, n);
    value = number;
    dec = DashcamInfo::numberText(number, 17);
}

// Heading and compass point from the movement since the previous sample (iCatch and
// exported blocks, which carry no course of their own).
void headingFromMovement(const QVector<VideoInfo_t> &samples, int first, VideoInfo_t &info)
{
    if (samples.size() <= first) {
        info.direction = QString();
        info.heading = QStringLiteral("0");
        return;
    }
    const VideoInfo_t &prev = samples.last();
    const float angle = DashcamInfo::getGPS2d(toSingle(prev.latitude), toSingle(prev.longitude),
                                              toSingle(info.latitude), toSingle(info.longitude));
    if (angle == -1.0f) {
        info.heading = prev.heading;
        info.direction = prev.direction;
        return;
    }
    const float rounded = float(std::floor(double(angle) * 10 + 0.5) / 10);
    info.heading = DashcamInfo::numberText(rounded, 6);
    info.direction = DashcamInfo::getGPS_Dir_s(angle);
}

void putRecordTime(char *out, int hour, int minute, int second, int day, int month, int year);

// runTime of the `count` samples from index `first` on: the first record's own date and
// time (`start`), then one second more per sample; the time map is filled from the whole
// list.
void finishSamples(QVector<VideoInfo_t> &samples, const QDateTime &start, int count, int first,
                   QMap<QString, VideoInfo_t> &map)
{
    VideoInfo_t *s = samples.data();
    if (start.isValid() && start.time().msec() == 0) {
        // The run clock counts plain seconds (the times are wall-clock times kept in UTC),
        // so the date only changes at midnight.
        const QDate startDay = start.date();
        const QTime startTime = start.time();
        const qint64 startSecond = startTime.hour() * 3600 + startTime.minute() * 60 + startTime.second();
        qint64 dayIndex = -1;
        int y = 0, mo = 0, d = 0;
        char text[20];
        for (int i = 0; i < count; ++i) {
            const qint64 t = startSecond + i;
            const int second = int(t % 86400);
            if (t / 86400 != dayIndex) {
                dayIndex = t / 86400;
                startDay.addDays(dayIndex).getDate(&y, &mo, &d);
            }
            VideoInfo_t &sample = s[first + i];
            if (y < 0 || y > 9999) {
                sample.runTime = DashcamInfo::formatRecordTime(start.addSecs(i));
                continue;
            }
            putRecordTime(text, second / 3600, second / 60 % 60, second % 60, d, mo, y);
            // Usually the record's own time: share that text.
            if (sample.gpsTime == QLatin1String(text, 20))
                sample.runTime = sample.gpsTime;
            else
                sample.runTime = QString::fromLatin1(text, 20);
        }
    } else {
        QDateTime run;
        for (int i = 0; i < count; ++i) {
            run = i == 0 ? start : run.addSecs(1);
            s[first + i].runTime = DashcamInfo::formatRecordTime(run);
        }
    }
    // The keys arrive in ascending order (up to 24 hours): each goes in at the end.
    for (int j = 0; j < samples.size(); ++j)
        map.insert(map.constEnd(), DashcamInfo::timeKey(j), s[j]);
}

// "hh:mm:ss  dd/MM/yyyy" (20 characters) for a year from 0 to 9999.
void putRecordTime(char *out, int hour, int minute, int second, int day, int month, int year)
{
    putTwoDigits(out, hour);
    out[2] = ':';
    putTwoDigits(out + 3, minute);
    out[5] = ':';
    putTwoDigits(out + 6, second);
    out[8] = out[9] = ' ';
    putTwoDigits(out + 10, day);
    out[12] = '/';
    putTwoDigits(out + 13, month);
    out[15] = '/';
    putTwoDigits(out + 16, year / 100);
    putTwoDigits(out + 18, year % 100);
}

// Reads up to `length` bytes at `pos` with one call where the platform allows it.
qint64 readAt(QFile &file, qint64 pos, char *data, qint64 length)
{
#ifdef Q_OS_UNIX
    const int fd = file.handle();
    if (fd >= 0) {
        qint64 got = 0;
        while (got < length) {
            const ssize_t r = ::pread(fd, data + got, size_t(length - got), off_t(pos + got));
            if (r < 0 && errno == EINTR)
                continue;
            if (r <= 0)
                break;
            got += r;
        }
        return got;
    }
#endif
    if (!file.seek(pos))
        return 0;
    return qMax<qint64>(0, file.read(data, length));
}

// The position of the export's block header (the marker) that lies before `end`, for a
// block too long for the reader's window: the file is searched backwards from `end`, in
// large reads, as long as it holds the export's records (a read without a single record
// separator ends the search), and never further than the longest block the readers take.
// -1 when there is none.
qint64 exportedHeaderBefore(QFile &file, qint64 end, qint64 *examined)
{
    static const QByteArray separator("GPSDATA--");
    const qint64 chunk = 1024 * 1024;
    const qint64 limit = qMax<qint64>(0, end - qint64(DashcamInfo::maxSamples) * (9 + 112));
    const qint64 overlap = kTrimMarker.size() - 1;
    QByteArray data;
    while (end > limit) {
        const qint64 from = qMax(limit, end - chunk);
        const qint64 to = qMin(file.size(), end + overlap);
        data.resize(int(to - from));
        const qint64 got = readAt(file, from, data.data(), to - from);
        if (got != to - from)
            return -1;
        *examined += 3 * got; // read, searched for the marker and for a separator
        const int m = data.lastIndexOf(kTrimMarker);
        if (m >= 0)
            return from + m;
        if (!data.contains(separator))
            return -1;
        end = from;
    }
    return -1;
}

double decodeSingle(quint32 u);

// Novatek records: kRecordRead bytes are read at each position, and the first kRecordSize
// of them are the record. Positions close to each other (within kSpan bytes, which mostly
// means the same page) are served by one read.
const int kRecordRead = 100;
const int kRecordSize = 68;
const int kSpan = 4096;

void readNovatekRecords(QFile &file, qint64 size, const QVector<qint64> &positions,
                        QVector<QByteArray> &records)
{
    char data[kSpan];
    const int n = positions.size();
    for (int k = 0; k < n;) {
        const qint64 from = positions.at(k);
        if (from >= size) { // at or past the end: nothing to read
            records.append(QByteArray(data, 0));
            ++k;
            continue;
        }
        // The following records that lie in [from, from + kSpan).
        qint64 last = from;
        int end = k + 1;
        for (; end < n; ++end) {
            const qint64 pos = positions.at(end);
            if (pos < from || pos >= size || pos + kRecordRead > from + kSpan)
                break;
            last = qMax(last, pos);
        }
        const qint64 got = readAt(file, from, data, last + kRecordRead - from);
        for (int j = k; j < end; ++j) {
            const qint64 at = positions.at(j) - from;
            const qint64 length = qBound<qint64>(0, got - at, kRecordSize);
            records.append(QByteArray(data + at, int(length)));
        }
        k = end;
    }
}

// The up to four bytes of `r` at `offset`, little-endian (fewer when the record ends).
quint32 leUnsigned(const QByteArray &r, int offset)
{
    quint32 v = 0;
    const int n = qBound(0, r.size() - offset, 4);
    for (int i = n - 1; i >= 0; --i)
        v = (v << 8) | uchar(r.at(offset + i));
    return v;
}

// Decimal text read as a number; non-finite results count as unreadable.
double readDouble(const QByteArray &text)
{
    bool ok = false;
    const double v = text.toDouble(&ok);
    return ok && std::isfinite(v) ? v : 0;
}

float readFloat(const QByteArray &text)
{
    bool ok = false;
    const float v = text.toFloat(&ok);
    return ok && std::isfinite(v) ? v : 0;
}

} // namespace

// ---------------------------------------------------------------------------------------
// Shared conversions

qint64 DashcamInfo::getSize(QString path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    return file.size();
}

float DashcamInfo::Round(double x, unsigned n)
{
    static const double powers[] = {1,      10,      100,      1000,      10000,
                                    100000, 1000000, 10000000, 100000000, 1000000000};
    const double scale = n < 10 ? powers[n] : std::pow(10.0, double(n));
    return toSingle(std::floor(x * scale + 0.5) / scale);
}

// The digits come from std::to_chars, which writes what the toolkit writes except at an
// exact tie (a value whose exact decimal form has precision + 1 significant digits, the
// last one a 5): it rounds those to even, the toolkit away from zero. The fast path takes
// only values in fixed notation (from 10^-3 to below 10^(precision - 1)) that cannot be
// a tie: those with more than precision + 4 binary fraction digits (so at least
// precision + 3 significant decimal digits), and those with at most 3 binary fraction
// digits below 10^(precision - 3) (at most precision digits, written exactly). Zero,
// negative zero and every other value go to the toolkit.
QString DashcamInfo::numberText(double x, int precision)
{
    static const double powers[] = {1,   1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,
                                    1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16, 1e17};
    const double a = std::fabs(x);
    if (precision >= 6 && precision <= 17 && a >= 1e-3 && a < powers[qMin(precision - 1, 15)]) {
        const double many = std::ldexp(a, precision + 4);
        const double few = std::ldexp(a, 3);
        if (many != std::trunc(many) || (few == std::trunc(few) && a < powers[precision - 3])) {
            char buffer[40];
            const std::to_chars_result r =
                std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::general, precision);
            if (r.ec == std::errc())
                return QString::fromLatin1(buffer, int(r.ptr - buffer));
        }
    }
    return QString::number(x, 'g', precision);
}

QString DashcamInfo::getGPS_Dir_s(float heading)
{
    const float h = heading;
    if (h > 22.5f && h <= 67.5f)
        return QStringLiteral("NE");
    if (h > 67.5f && h <= 112.5f)
        return QStringLiteral("E");
    if (h > 112.5f && h <= 157.5f)
        return QStringLiteral("SE");
    if (h > 157.5f && h <= 202.5f)
        return QStringLiteral("S");
    if (h > 202.5f && h <= 247.5f)
        return QStringLiteral("SW");
    if (h > 247.5f && h <= 292.5f)
        return QStringLiteral("W");
    if (h > 292.5f && h <= 337.5f)
        return QStringLiteral("NW");
    return QStringLiteral("N");
}

float DashcamInfo::getGPS2d(float lat1, float lon1, float lat2, float lon2)
{
    const float dLat = std::fabs(lat2 - lat1);
    const float dLon = std::fabs(lon2 - lon1);
    if (dLon == 0.0f || dLat == 0.0f || std::isnan(dLat) || std::isnan(dLon))
        return -1.0f;
    const float a = toSingle(double(std::atan(dLon / dLat)) * 57.29577951308232);
    if (lat1 > lat2 && lon2 > lon1)
        return 180.0f - a;
    if (lat1 > lat2 && lon1 > lon2)
        return a + 180.0f;
    if (lat1 < lat2 && lon2 < lon1)
        return 360.0f - a;
    return a;
}

int DashcamInfo::reversalHex2Int(const QByteArray &bytes)
{
    // Little-endian unsigned value parsed as a 64-bit number (more than 8 bytes, or
    // 8 bytes with the top bit set, do not parse and give 0), kept to 32 bits.
    if (bytes.size() > 8)
        return 0;
    quint64 v = 0;
    for (int i = bytes.size() - 1; i >= 0; --i)
        v = (v << 8) | uchar(bytes.at(i));
    if (bytes.size() == 8 && (v >> 63))
        return 0;
    return int(quint32(v & 0xFFFFFFFFu));
}

double DashcamInfo::reversalHexdouble(const QByteArray &bytes)
{
    quint64 u = 0;
    for (int i = 0; i < bytes.size() && i < 8; ++i)
        u = (u << 8) | uchar(bytes.at(i));
    return decodeSingle(quint32(u & 0xFFFFFFFFu));
}

namespace {

double decodeSingle(quint32 u)
{
    int n = 0; // digits of the binary text without leading zeros
    for (quint64 t = u; t; t >>= 1)
        ++n;
    double sign = 1;
    if (n == 32) {
        sign = -1;
        u &= 0x7FFFFFFFu;
        n = 31;
    }
    double f;
    int e;
    if (n > 23) {
        f = double(u & 0x7FFFFFu) / double(1 << 23);
        e = int(u >> 23);
    } else {
        f = n == 0 ? 0.0 : std::ldexp(double(u), -n);
        e = 0;
    }
    return sign * (1.0 + f) * std::ldexp(1.0, e - 127);
}

} // namespace

double DashcamInfo::reversalHex2double(const QByteArray &bytes)
{
    QByteArray reversed(bytes.size(), '\0');
    for (int i = 0; i < bytes.size(); ++i)
        reversed[i] = bytes.at(bytes.size() - 1 - i);
    return reversalHexdouble(reversed);
}

QString DashcamInfo::timeKey(int index)
{
    if (index < 0 || index >= 24 * 3600)
        return QString();
    const int h = index / 3600, m = (index / 60) % 60, s = index % 60;
    QString key(8, QLatin1Char(':'));
    key[0] = QLatin1Char(char('0' + h / 10));
    key[1] = QLatin1Char(char('0' + h % 10));
    key[3] = QLatin1Char(char('0' + m / 10));
    key[4] = QLatin1Char(char('0' + m % 10));
    key[6] = QLatin1Char(char('0' + s / 10));
    key[7] = QLatin1Char(char('0' + s % 10));
    return key;
}

QDateTime DashcamInfo::parseRecordTime(const QByteArray &text)
{
    bool digits = text.size() == 14;
    for (int i = 0; digits && i < 14; ++i)
        digits = text.at(i) >= '0' && text.at(i) <= '9';
    if (!digits) {
        // Odd texts go through the toolkit's own parser; the last answer is kept, since
        // a damaged block tends to repeat the same text (often the empty one).
        thread_local QByteArray lastText;
        thread_local QDateTime lastResult;
        thread_local bool cached = false;
        if (!cached || text != lastText) {
            lastText = QByteArray(text.constData(), text.size()); // a deep copy: text may be raw data
            const QDateTime local = text.isEmpty() ? QDateTime()
                                                   : QDateTime::fromString(QString::fromLatin1(text),
                                                                           QStringLiteral("yyyyMMddhhmmss"));
            lastResult = local.isValid() ? QDateTime(local.date(), local.time(), Qt::UTC) : QDateTime();
            cached = true;
        }
        return lastResult;
    }
    const auto num = [&text](int from, int len) {
        int v = 0;
        for (int i = from; i < from + len; ++i)
            v = v * 10 + (text.at(i) - '0');
        return v;
    };
    const int y = num(0, 4), mo = num(4, 2), d = num(6, 2), h = num(8, 2), mi = num(10, 2), s = num(12, 2);
    if (!QDate::isValid(y, mo, d) || !QTime::isValid(h, mi, s))
        return QDateTime();
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s), Qt::UTC);
}

QString DashcamInfo::formatRecordTime(const QDateTime &dateTime)
{
    if (!dateTime.isValid())
        return QString();
    int y, mo, d;
    dateTime.date().getDate(&y, &mo, &d);
    const QTime t = dateTime.time();
    if (y < 0 || y > 9999)
        return QString::asprintf("%02d:%02d:%02d  %02d/%02d/%04d", t.hour(), t.minute(), t.second(), d, mo,
                                 y);
    char text[20];
    putRecordTime(text, t.hour(), t.minute(), t.second(), d, mo, y);
    return QString::fromLatin1(text, 20);
}

// ---------------------------------------------------------------------------------------
// Recognition and dispatch

bool DashcamInfo::isTSFile(QString path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return false;
    const int packetsPerRead = 1024;
    QByteArray buffer;
    buffer.resize(int(qBound<qint64>(kTsPacket, file.size(), kTsPacket * packetsPerRead)));
    int count = 0;
    for (;;) {
        // Never read more than the packets the rule can still look at.
        const qint64 want = qMin<qint64>(buffer.size(), qint64(10001 - count + 1) * kTsPacket);
        qint64 got = 0;
        while (got < want) {
            const qint64 r = file.read(buffer.data() + got, want - got);
            if (r <= 0)
                break;
            got += r;
        }
        const int packets = int(got / kTsPacket);
        for (int i = 0; i < packets; ++i) {
            const char *p = buffer.constData() + i * kTsPacket;
            if (beginsWith(p, 0x47, 0x43, 0x00))
                return true;
            if (beginsWith(p, 0x47, 0x40, 0x00) || beginsWith(p, 0x47, 0x40, 0x40))
                count = 0;
            if (count >= 10000)
                return false;
            ++count;
        }
        if (got < want)
            return false;
    }
}

int DashcamInfo::getDeviceType(QString path, bool askFamily)
{
    if (isTSFile(path))
        return DeviceTS;

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return DeviceUnknown;
    const qint64 size = file.size();
    if (size < kTailWindow || !file.seek(size - kTailWindow))
        return DeviceUnknown;

    readFromHead = false;
    isGroupFile = false;
    int result = DeviceUnknown;

    TelemetryLineReader lines(file);
    QByteArray line;
    while (lines.next(line)) {
        for (const TagRule &rule : tagRules()) {
            if (line.contains(rule.tag)) {
                result = rule.type;
                if (rule.group)
                    isGroupFile = true;
                break;
            }
        }
    }
    // A long Novatek recording: its chunk table pushed the model tag out of the last
    // 10 000 bytes; the same tag lines are looked for further back.
    if (result == DeviceUnknown)
        result = lastNovatekCameraLine(readTail(file, size - kNovatekTagSearch));
    file.close();

    if (result == DeviceUnknown) {
        QFile head(path);
        if (!head.open(QIODevice::ReadOnly | QIODevice::Unbuffered) || !head.seek(kHeadStart))
            return DeviceUnknown;
        TelemetryLineReader headLines(head);
        qint64 total = 0;
        while (headLines.next(line)) {
            total += line.size();
            if (line.contains("ICAT6500")) {
                readFromHead = true;
                result = DevicePLNX606E;
                break;
            }
            if (total >= kHeadLimit)
                break;
        }
    }

    if (askFamily)
        return result >= DeviceNovatek && result <= DeviceTrim ? 1 : 0;
    return result;
}

int DashcamInfo::getVideoInfo(QString path, QMap<QString, VideoInfo_t> &map, QVector<VideoInfo_t> &samples,
                              QVector<QByteArray> &records, QByteArray *separator, QByteArray *marker,
                              QByteArray *trailer, bool askFamily)
{
    records.clear();
    samples.clear();
    map.clear();

    const int type = getDeviceType(path, false);
    const auto readICatch = [&](DeviceType t) {
        if (getFileInfo_icatch(path, records, separator, marker, trailer))
            info2videoInfo_icatch(t, records, map, samples);
    };
    const auto readNovatek = [&](DeviceType t) {
        QByteArray table;
        if (getFileInfo_novatek(t, path, table, records))
            info2videoInfo_novatek(t, records, map, samples);
    };
    const auto readExported = [&]() {
        if (getFileInfo_novatek_trim(path, records))
            info2videoInfo_movatek_trim(records, map, samples);
    };

    switch (type) {
    case DeviceICAT63:
        readICatch(DeviceICAT63);
        break;
    case DeviceK90:
    case DevicePLNX606E:
    case DeviceQ7:
        if (isGroupFile)
            readExported();
        else
            readICatch(DeviceType(type));
        break;
    case DeviceNovatek:
    case DevicePLNX604E:
    case DeviceUnused10:
    case DeviceTQMB804E:
    case DeviceTQMB805E:
    case DevicePLNX602:
    case DeviceTQMB802:
    case DeviceTQMB803E:
        readNovatek(DeviceType(type));
        break;
    case DevicePLNX605E:
    case DevicePLNX608E:
    case DevicePLNX607E:
    case DevicePLNX603E:
    case DeviceNovatek5x:
        if (isGroupFile)
            readExported();
        else
            readNovatek(DeviceType(type));
        break;
    case DeviceTrim:
        readExported();
        break;
    case DeviceICatchGroup:
    case DeviceNovatekGroup:
        // Trips exported from cameras without a tag of their own carry the export's block.
        if (isGroupFile)
            readExported();
        break;
    case DeviceTS:
        getFileInfo_tsFile(path, map, samples);
        break;
    default:
        break;
    }

    if (askFamily)
        return getDeviceType(path, true);
    return type;
}

// ---------------------------------------------------------------------------------------
// Transport stream

bool DashcamInfo::getFileInfo_tsFile(QString path, QMap<QString, VideoInfo_t> &map,
                                     QVector<VideoInfo_t> &samples)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return false;
    file.seek(0);
    int index = 0;
    bool gate = false;
    QDateTime runClock;

    // Large reads: a whole stream is walked, 188 bytes at a time, from a 4 MiB buffer.
    const int packetsPerRead = 22310;
    QByteArray buffer;
    buffer.resize(int(qBound<qint64>(kTsPacket, file.size(), packetsPerRead * kTsPacket)));
    bool done = false;
    while (!done && samples.size() < maxSamples) {
        qint64 got = 0;
        while (got < buffer.size()) {
            const qint64 r = file.read(buffer.data() + got, buffer.size() - got);
            if (r <= 0)
                break;
            got += r;
        }
        done = got < buffer.size();
        const int packets = int(got / kTsPacket);
        for (int i = 0; i < packets && samples.size() < maxSamples; ++i) {
            const char *p = buffer.constData() + i * kTsPacket;
            if (uchar(p[0]) == 0x47 && uchar(p[1]) == 0x40) {
                gate = true;
            } else if (gate && beginsWith(p, 0x47, 0x43, 0x00)) {
                info2videoInfo_tsFile(QByteArray(p, kTsPacket), index, runClock, samples);
                ++index;
                gate = false;
            }
        }
    }
    file.close();
    for (int i = 0; i < samples.size(); ++i)
        map.insert(timeKey(i), samples.at(i));
    return true;
}

void DashcamInfo::info2videoInfo_tsFile(QByteArray packet, int index, QDateTime &runClock,
                                        QVector<VideoInfo_t> &samples)
{
    if (packet.size() < kTsPacket)
        packet.append(QByteArray(kTsPacket - packet.size(), '\0'));
    const auto byte = [&packet](int i) { return uchar(packet.at(i)); };
    if (byte(10) == 0xFF && byte(132) == 0xFF)
        return;
    const int b = byte(10) == 0xFF ? 122 : 0;

    QString year;
    if (byte(b + 23) != 0)
        year = QString::number(byte(b + 22) | (byte(b + 23) << 8));
    else
        year = QLatin1String("20") + twoDigits(byte(b + 22));
    const QString text = year + twoDigits(byte(b + 26)) + twoDigits(byte(b + 30)) + twoDigits(byte(b + 10)) +
                         twoDigits(byte(b + 14)) + twoDigits(byte(b + 18));
    const QDateTime when = parseRecordTime(text.toLatin1());

    VideoInfo_t info;
    info.gpsTime = formatRecordTime(when);
    if (index == 0)
        runClock = when;
    else
        runClock = runClock.addSecs(1);
    info.runTime = formatRecordTime(runClock);

    const auto single = [&packet, b](int offset) {
        const QByteArray le = packet.mid(b + offset, 4);
        const char be[4] = {le.at(3), le.at(2), le.at(1), le.at(0)};
        return reversalHexdouble(QByteArray(be, 4));
    };
    if (byte(b + 34) == 'A') {
        const int latH = byte(b + 35) == 'N' || byte(b + 35) == 'S' ? byte(b + 35) : -1;
        const int lonH = byte(b + 36) == 'E' || byte(b + 36) == 'W' ? byte(b + 36) : -1;
        nmeaCoordinate(single(38), latH, "S", info.latitudeDMS, info.latitude, info.latitudeDec);
        nmeaCoordinate(single(42), lonH, "W", info.longitudeDMS, info.longitude, info.longitudeDec);
        const double knots = single(46);
        info.speedKmh = knots * 1.852;
        info.speedMph = knots * 1.15016;
        const double course = single(50);
        info.heading = DashcamInfo::numberText(Round(course, 1), 6);
        info.direction = getGPS_Dir_s(toSingle(course));
    } else {
        const double zero = reversalHexdouble(QByteArray(4, '\0'));
        nmeaCoordinate(zero, -1, "S", info.latitudeDMS, info.latitude, info.latitudeDec);
        nmeaCoordinate(zero, -1, "W", info.longitudeDMS, info.longitude, info.longitudeDec);
        info.speedKmh = 0;
        info.speedMph = 0;
        info.heading = QStringLiteral("0");
        info.direction = QStringLiteral("N");
    }
    samples.append(std::move(info));
}

// ---------------------------------------------------------------------------------------
// iCatch

bool DashcamInfo::getFileInfo_icatch(QString path, QVector<QByteArray> &records, QByteArray *separator,
                                     QByteArray *marker, QByteArray *trailer)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return false;
    const bool head = readFromHead;
    const qint64 start = head ? kHeadStart : file.size() - kBlockWindow;
    if (start < 0 || !file.seek(start))
        return false;

    QVector<QByteArray> found;
    QByteArray pending;
    QByteArray sep;
    bool markerFound = false;
    qint64 headCount = 0;
    int searchStart = 0;

    TelemetryLineReader lines(file);
    QByteArray line;
    while (lines.next(line)) {
        const QByteArray buffer = pending + line;
        if (!markerFound) {
            const int m = buffer.indexOf(kICatchMarker);
            if (m < 0) {
                if (head) {
                    headCount += buffer.size();
                    if (headCount > kBlockWindow)
                        break;
                }
                continue;
            }
            sep = buffer.mid(m + kICatchMarker.size(), 2);
            markerFound = true;
            searchStart = m;
            if (sep.isEmpty())
                break; // the marker ends the file: one empty record
        }
        const int first = buffer.indexOf(sep, searchStart);
        if (first < 0)
            break;
        int s = first + 2;
        int e = buffer.indexOf(sep, s);
        if (s > buffer.size() || e < 0)
            break; // no further separator: this buffer is dropped
        while (e >= 0) {
            found.append(buffer.mid(s, e - s));
            s = e + 2;
            e = s <= buffer.size() ? buffer.indexOf(sep, s) : -1;
        }
        pending = buffer.mid(s - 2);
        searchStart = 0;
        if (found.size() >= maxSamples)
            break;
    }
    if (!markerFound)
        return false;

    QByteArray last = pending.mid(2).left(kICatchTailMax);
    if (trailer) {
        int k = last.indexOf("inf");
        if (k < 0)
            k = last.indexOf("XXXXXXXX");
        if (head) {
            *trailer = k >= 0 ? last.mid(k) : last;
        } else {
            if (k >= 0)
                last = last.mid(k);
            *trailer = last;
        }
    }
    found.append(last);
    records += found;
    if (separator)
        *separator = sep;
    if (marker)
        *marker = kICatchMarker;
    return true;
}

void DashcamInfo::info2videoInfo_icatch(DeviceType type, QVector<QByteArray> &records,
                                        QMap<QString, VideoInfo_t> &map, QVector<VideoInfo_t> &samples)
{
    const int first = samples.size();
    QDateTime start; // the first record's date and time
    samples.reserve(first + records.size());
    const bool q7 = type == DeviceQ7;
    for (const QByteArray &raw : records) {
        const QByteArray rec = upToZero(raw);
        VideoInfo_t info;
        const QDateTime when = parseRecordTime(rec.left(14));
        if (samples.size() == first)
            start = when;
        info.gpsTime = formatRecordTime(when);

        const auto coordinate = [](const QByteArray &field, QString &dms, double &value, QString &dec) {
            const int len = field.size();
            const QByteArray letter = field.left(1);
            const QByteArray degrees = slice(field, 1, len - 6);
            const QByteArray minutes = slice(field, len - 6, len - 4);
            const QByteArray fraction = slice(field, len - 4, len);
            const float frac = readFloat("." + fraction);
            int seconds = truncInt(double(frac * 60.0f + 0.5f));
            // The record's digits as they are, unless rounded seconds carry into them; a
            // number then keeps its field's width (a longitude's 008° becomes 009°).
            QString degreeText = QString::fromLatin1(degrees);
            QString minuteText = QString::fromLatin1(minutes);
            if (seconds == 60) {
                int wholeMinutes = minutes.toInt();
                double wholeDegrees = degrees.toInt();
                carryRoundedSeconds(seconds, wholeMinutes, wholeDegrees);
                const auto padded = [](qint64 n, int width) {
                    return n < 0 ? QString::number(n)
                                 : QString::number(n).rightJustified(width, QLatin1Char('0'));
                };
                minuteText = padded(wholeMinutes, minutes.size());
                if (wholeMinutes == 0)
                    degreeText = padded(qint64(wholeDegrees), degrees.size());
            }
            dms = QString::fromLatin1(letter) + QLatin1Char(' ') + degreeText + QStringLiteral("°") +
                  minuteText + QStringLiteral("' ") + QString::number(seconds) + QLatin1Char('"');
            double v = degrees.toInt() + double(readFloat(minutes + "." + fraction)) / 60.0;
            if (letter == "S" || letter == "W")
                v = 0 - v;
            value = v;
            dec = DashcamInfo::numberText(v, 9);
        };
        coordinate(rec.mid(30, 9), info.latitudeDMS, info.latitude, info.latitudeDec);
        coordinate(rec.mid(39, 10), info.longitudeDMS, info.longitude, info.longitudeDec);

        const auto pointBeforeLast = [](QByteArray f) {
            f.insert(qMax(0, f.size() - 1), '.');
            return readFloat(f);
        };
        const auto pointAfterSecond = [](QByteArray f) {
            f.insert(qMin(2, f.size()), '.');
            return readFloat(f);
        };
        info.altitude = pointBeforeLast(rec.mid(49, 5));
        const double speed = q7 ? double(pointBeforeLast(rec.mid(54, 4))) : double(rec.mid(54, 3).toInt());
        info.speedKmh = speed;
        info.speedMph = speed * 0.621371192;
        const int g = q7 ? 58 : 57;
        info.gsensorX = pointAfterSecond(rec.mid(g, 4));
        info.gsensorY = pointAfterSecond(rec.mid(g + 4, 4));
        info.gsensorZ = pointAfterSecond(rec.mid(g + 8, 4));

        headingFromMovement(samples, first, info);
        samples.append(std::move(info));
    }
    finishSamples(samples, start, samples.size() - first, first, map);
}

// ---------------------------------------------------------------------------------------
// Novatek

bool DashcamInfo::getFileInfo_novatek(DeviceType type, QString path, QByteArray &table,
                                      QVector<QByteArray> &records)
{
    table.clear();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return false;
    const qint64 size = file.size();
    if (size < kNovatekWindow || !file.seek(size - kNovatekWindow))
        return false;

    QByteArray tag;
    int tableStart = 12;
    switch (type) {
    case DeviceNovatek:
        tag = "NOVATEK";
        tableStart = 7 + 35;
        break;
    case DevicePLNX604E:
        tag = "PLNX604E";
        break;
    case DevicePLNX605E:
        tag = "PLNX605E";
        break;
    case DeviceUnused10:
        tag = "PLNX605E";
        tableStart = 8 + 44;
        break;
    case DevicePLNX608E:
        tag = "PLNX608E";
        break;
    case DevicePLNX607E:
        tag = "PLNX607E";
        break;
    case DeviceTQMB804E:
        tag = "TQMB804E";
        break;
    case DeviceTQMB805E:
        tag = "TQMB805E";
        break;
    case DevicePLNX602:
        tag = "PLNX602";
        tableStart = 7 + 30;
        break;
    case DevicePLNX603E:
        tag = "PLNX603E";
        tableStart = 8 + 30;
        break;
    case DeviceTQMB802:
        tag = "TQMB802";
        tableStart = 7 + 30;
        break;
    case DeviceTQMB803E:
        tag = "TQMB803E";
        tableStart = 8 + 30;
        break;
    case DeviceNovatek5x:
        tag = "stco";
        break;
    default:
        return false;
    }

    const QByteArray window = file.read(kNovatekWindow);
    int at = window.lastIndexOf(tag);
    if (at >= 0) {
        table = window.mid(at);
    } else if (type != DeviceNovatek5x) {
        // A long recording: the chunk table behind the model tag is longer than the window.
        const QByteArray tail = readTail(file, size - kNovatekTagSearch);
        at = tail.lastIndexOf(tag);
        if (at < 0)
            return false;
        table = tail.mid(at);
    } else {
        return false;
    }
    if (type == DevicePLNX605E || type == DevicePLNX608E || type == DevicePLNX607E) {
        const int gps = table.indexOf("gps");
        if (gps >= 0)
            table = table.mid(gps);
    }

    const bool chunkOffsets = type == DeviceNovatek5x;
    quint32 count = 0;
    if (chunkOffsets && table.size() >= 12)
        count = (quint32(uchar(table.at(8))) << 24) | (quint32(uchar(table.at(9))) << 16) |
                (quint32(uchar(table.at(10))) << 8) | quint32(uchar(table.at(11)));

    // Record positions, one per table entry: the entry's (up to) four bytes big-endian.
    const qint64 displacement = type == DeviceNovatek ? 48 : chunkOffsets ? 65536 + 48 : 16;
    QVector<qint64> positions;
    for (int p = tableStart; p < table.size();) {
        quint64 offset = 0;
        for (int i = p; i < p + 4 && i < table.size(); ++i)
            offset = (offset << 8) | uchar(table.at(i));
        // Unsigned: a camera writes files of up to 4 GiB; entries past the end of the
        // file read nothing.
        positions.append(qint64(offset) + displacement);
        if (chunkOffsets) {
            if (quint32(positions.size()) >= count)
                break;
            p += 4;
        } else {
            p += 8;
        }
    }
    records.reserve(records.size() + positions.size());
    readNovatekRecords(file, size, positions, records);
    return true;
}

void DashcamInfo::info2videoInfo_novatek(DeviceType type, QVector<QByteArray> &records,
                                         QMap<QString, VideoInfo_t> &map, QVector<VideoInfo_t> &samples)
{
    const int first = samples.size();
    QDateTime start; // the first record's date and time
    samples.reserve(first + records.size());
    for (const QByteArray &rec : records) {
        // reversalHex2Int / reversalHex2double of the four bytes at an offset
        const auto int32 = [&rec](int offset) { return int(leUnsigned(rec, offset)); };
        const auto single = [&rec](int offset) { return decodeSingle(leUnsigned(rec, offset)); };
        VideoInfo_t info;

        const int yearValue = int32(12);
        const long long year = yearValue < 1000 ? yearValue + 2000LL : yearValue;
        const int hour = int32(0), minute = int32(4), second = int32(8), month = int32(16), day = int32(20);
        const auto twoDigits = [](int v) { return v >= 0 && v <= 99; };
        if (year >= 1000 && year <= 9999 && twoDigits(hour) && twoDigits(minute) && twoDigits(second) &&
            twoDigits(month) && twoDigits(day)) {
            // The date-time text has 14 digits that read back as these very fields.
            if (QDate::isValid(int(year), month, day) && QTime::isValid(hour, minute, second)) {
                char text[20];
                putRecordTime(text, hour, minute, second, day, month, int(year));
                info.gpsTime = QString::fromLatin1(text, 20);
                if (samples.size() == first)
                    start = QDateTime(QDate(int(year), month, day), QTime(hour, minute, second), Qt::UTC);
            }
        } else {
            // Each field in decimal, with a leading zero when it has a single character.
            char text[80];
            const int len = std::snprintf(text, sizeof text, "%lld%02d%02d%02d%02d%02d", year, month, day,
                                          hour, minute, second);
            const QDateTime when =
                parseRecordTime(QByteArray::fromRawData(text, qBound(0, len, int(sizeof text) - 1)));
            if (samples.size() == first)
                start = when;
            info.gpsTime = formatRecordTime(when);
        }

        int latH = -1, lonH = -1;
        if (rec.size() >= 28) {
            latH = uchar(rec.at(25));
            lonH = uchar(rec.at(26));
        }
        nmeaCoordinate(single(28), latH, "S", info.latitudeDMS, info.latitude, info.latitudeDec);
        nmeaCoordinate(single(32), lonH, "W", info.longitudeDMS, info.longitude, info.longitudeDec);

        const double knots = single(36);
        info.speedKmh = knots * 1.852;
        info.speedMph = knots * 1.15016;

        const float bearing = toSingle(single(40));
        info.heading = DashcamInfo::numberText(Round(double(bearing), 1), 6);
        info.direction = getGPS_Dir_s(bearing);

        const int g = type == DeviceNovatek ? 56 : 44;
        const auto gValue = [](qint64 raw) { return Round(double(float(raw)) * 0.00390625, 2); };
        info.gsensorX = gValue(int32(g));
        info.gsensorY = gValue(qint64(int32(g + 4)) + (type == DeviceNovatek ? 256 : 0));
        info.gsensorZ = gValue(int32(g + 8));
        info.altitude = 0;
        samples.append(std::move(info));
    }
    finishSamples(samples, start, samples.size() - first, first, map);
}

// ---------------------------------------------------------------------------------------
// Exported block

bool DashcamInfo::getFileInfo_novatek_trim(QString path, QVector<QByteArray> &records)
{
    examinedBytes = 0;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return false;
    // The block is looked for in the last 200 000 bytes (a shorter file is read whole);
    // a longer block begins further back.
    const qint64 size = file.size();
    qint64 start = qMax<qint64>(0, size - kBlockWindow);
    if (start > 0) {
        examinedBytes += 2 * (size - start);
        if (!readTail(file, start).contains(kTrimMarker)) {
            const qint64 header = exportedHeaderBefore(file, start, &examinedBytes);
            if (header >= 0)
                start = header;
        }
    }
    if (!file.seek(start))
        return false;

    // `buffer` holds the text from the current separator (at `t`) on, followed by the
    // lines read since; `from` is where the search for the next separator goes on, so
    // that no byte is searched twice however long a record grows. The text before `t`
    // is dropped as soon as its records are taken.
    QByteArray buffer;
    QByteArray sep;
    int t = 0;
    int from = 0;
    bool markerFound = false;
    TelemetryLineReader lines(file);
    QByteArray line;
    while (records.size() < maxSamples && lines.next(line)) {
        examinedBytes += line.size();
        if (!markerFound) {
            const int m = line.indexOf(kTrimMarker);
            examinedBytes += m < 0 ? line.size() : m + kTrimMarker.size();
            if (m < 0)
                continue;
            sep = line.mid(m + kTrimMarker.size(), 9);
            markerFound = true;
            if (sep.isEmpty()) {
                records.append(QByteArray()); // the marker ends the file: one empty record
                return true;
            }
            buffer = line;
            t = buffer.indexOf(sep, m);
            examinedBytes += t + sep.size() - m;
            from = t + 9;
        } else {
            examinedBytes += line.size();
            buffer.append(line);
        }
        while (from <= buffer.size()) {
            const int e = buffer.indexOf(sep, from);
            if (e < 0) {
                examinedBytes += buffer.size() - from;
                // A separator that begins in this line's last bytes may end in the next.
                from = qMax(t + 9, buffer.size() - sep.size() + 1);
                break;
            }
            examinedBytes += e + sep.size() - from;
            records.append(buffer.mid(t + 9, e - t - 9));
            t = e;
            from = e + 9;
            if (records.size() >= maxSamples)
                break; // only a hostile block gets here
        }
        if (t > 0) {
            examinedBytes += buffer.size() - t;
            buffer.remove(0, t);
            from -= t;
            t = 0;
        }
    }
    // The text after the last separator is the last record, with the source tag behind
    // it; none once the limit of records is reached.
    if (records.size() < maxSamples)
        records.append(buffer.mid(t + 9));
    return true;
}

void DashcamInfo::info2videoInfo_movatek_trim(QVector<QByteArray> &records, QMap<QString, VideoInfo_t> &map,
                                              QVector<VideoInfo_t> &samples)
{
    const int first = samples.size();
    QDateTime start; // the first record's date and time
    samples.reserve(first + records.size());
    for (const QByteArray &rec : records) {
        VideoInfo_t info;
        const QDateTime when = parseRecordTime(upToZero(rec.mid(0, 14)));
        if (samples.size() == first)
            start = when;
        info.gpsTime = formatRecordTime(when);

        const auto coordinate = [](const QByteArray &field, const char *negative, QString &dms, double &value,
                                   QString &dec) {
            const QByteArray letter = field.left(1);
            const double m = std::fabs(readDouble(field.mid(1)));
            double whole = std::trunc(m);
            const double minutesF = (m - whole) * 60;
            int minutes = int(std::trunc(minutesF));
            int seconds = truncInt((minutesF - minutes) * 60 + 0.5);
            carryRoundedSeconds(seconds, minutes, whole);
            dms = QString::fromLatin1(letter) + QLatin1Char(' ') + QString::number(whole, 'f', 0) +
                  QStringLiteral("°") + twoDigits(minutes) + QStringLiteral("' ") + twoDigits(seconds) +
                  QLatin1Char('"');
            value = letter == negative ? 0 - m : m;
            dec = DashcamInfo::numberText(value, 9);
        };
        coordinate(upToZero(rec.mid(14, 14)), "S", info.latitudeDMS, info.latitude, info.latitudeDec);
        coordinate(upToZero(rec.mid(28, 14)), "W", info.longitudeDMS, info.longitude, info.longitudeDec);

        const float speed = readFloat(rec.mid(42, 14));
        info.speedKmh = speed;
        info.speedMph = double(speed) * 0.621371192;
        info.altitude = readFloat(rec.mid(56, 14));
        info.gsensorX = readFloat(rec.mid(70, 14));
        info.gsensorY = readFloat(rec.mid(84, 14));
        info.gsensorZ = readFloat(rec.mid(98, 14));

        headingFromMovement(samples, first, info);
        samples.append(std::move(info));
    }
    finishSamples(samples, start, samples.size() - first, first, map);
}
