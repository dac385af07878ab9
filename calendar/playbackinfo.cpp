/*
 * Turns trip files into a track of points and a set of summary figures. The bytes are read in
 * blocks, the blocks are walked record by record, and decodeRecord gives numbers that have already
 * been through their decimal text. getMetadata fills this reader's own track and summary in one
 * loop and then makes a second pass over the track; getMapInfoChange patches gaps in that track,
 * so it has something to work on after a successful read. getContinuousMetadata runs a smaller
 * loop over many files in parallel and keeps nothing in the reader. Both loops share the decoder
 * and the segment length, but their averages and altitude figures follow different rules.
 */
#include "playbackinfo.h"

#include "fixedtext.h"

#include <QFile>
#include <QLoggingCategory>
#include <QtConcurrent/QtConcurrentMap>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

Q_LOGGING_CATEGORY(lcTrip, "zentrok.calendar.trip", QtInfoMsg)

namespace {

const QString defaultLatitude = QStringLiteral("34.146343");
const QString defaultLongitude = QStringLiteral("-118.145064");
const QChar degreeSign(0x00B0);

constexpr double degreesToRadians = 0.017453292519943295;
constexpr double earthRadius = 6378137.0;

// ---- one record ----

// Value of a hexadecimal digit, or -1.
constexpr std::array<signed char, 256> hexDigits = [] {
    std::array<signed char, 256> t{};
    // Zero is a real digit value, so the entries are set to -1 before the digits go in.
    for (auto &v : t)
        v = -1;
    for (int c = '0'; c <= '9'; ++c)
        t[c] = static_cast<signed char>(c - '0');
    // Both cases share a value: for 'B', c + 'a' - 'A' is 'b', and both entries become 11.
    for (int c = 'A'; c <= 'F'; ++c)
        t[c] = t[c + 'a' - 'A'] = static_cast<signed char>(c - 'A' + 10);
    return t;
}();

// Gives 0 to 255. One bad character voids the whole pair, so "4G" reads as 0, not as 4 or 64.
int hexPair(const char *p)
{
    // The cast keeps the index within 0 to 255; where plain char is signed, a byte such as 0x80
    // would index before the table.
    const int hi = hexDigits[static_cast<unsigned char>(p[0])];
    const int lo = hexDigits[static_cast<unsigned char>(p[1])];
    return hi < 0 || lo < 0 ? 0 : hi * 16 + lo;
}

// Appends the decimal digits of a pair (0 to 255), at least `width` of them.
char *appendPair(char *out, int value, int width)
{
    // With width 2, 7 becomes "07" and 42 stays "42", but 200 takes three characters and moves
    // whatever follows one place along. Callers must leave room for three characters per pair.
    if (value >= 100) {
        *out++ = char('0' + value / 100);
        value %= 100;
        *out++ = char('0' + value / 10);
    } else if (value >= 10 || width >= 2) {
        *out++ = char('0' + value / 10);
    }
    *out++ = char('0' + value % 10);
    return out;
}

// The digit text of `pairs` hexadecimal pairs starting at p, with the widths given.
template <int N> void digitText(const char *p, const std::array<int, N> &widths, char *out)
{
    for (int i = 0; i < N; ++i)
        out = appendPair(out, hexPair(p + 2 * i), widths[i]);
}

// Checks neither digits nor length and expects no terminator. The widths decodeRecord asks for add
// up to at least the characters it reads back, so those have always been written.
int digitsValue(const char *d, int count)
{
    int v = 0;
    for (int i = 0; i < count; ++i)
        v = v * 10 + (d[i] - '0');
    return v;
}

char codedChar(char stored)
{
    // With the offset of 0x30, 'S' (0x53) is stored as 0x83; going through unsigned char makes
    // that 131 before the subtraction, whatever the sign of plain char.
    return static_cast<char>(static_cast<unsigned char>(stored) - PlaybackInfo::codeOffset);
}

QString charText(char c)
{
    return QString(QLatin1Char(c));
}

// km/h 0 to 999 -> mph, written with 6 decimals and read back.
const std::array<double, 1000> &mphTable()
{
    // Built at first use. The language lets one thread fill a local static while others wait,
    // which matters because tripTotals runs on several threads.
    static const std::array<double, 1000> table = [] {
        std::array<double, 1000> t{};
        // A speed is cut to three digits before the lookup, so 999 is the highest index needed.
        // 100 km/h gives 62.137.
        for (int kmh = 0; kmh < 1000; ++kmh)
            t[kmh] = FixedText::roundTrip(kmh * 0.62137, 6);
        return t;
    }();
    return table;
}

// One decoded record. latitude and longitude are the signed values before they
// are written; latitudeValue and longitudeValue what their texts read back as.
struct Record {
    char latitudeRef = 0;
    char longitudeRef = 0;
    double latitude = 0;
    double longitude = 0;
    double latitudeValue = 0;
    double longitudeValue = 0;
    float altitude = 0;
    int speedKmh = 0;
    double speedMph = 0;

    // Looks at the values read back from text, so a coordinate too small to show in its decimals
    // counts as zero too.
    bool positioned() const { return latitudeValue != 0 && longitudeValue != 0; }
    QString latitudeText() const { return FixedText::text(latitude, 7); }
    QString longitudeText() const { return FixedText::text(longitude, 6); }
};

// The last of the four digits is tenths: '+' with 0123 gives 12.3. The two ordinary signs are
// handled by arithmetic, without building a string for each record.
float altitudeFromText(char sign, const char *digits)
{
    const int tenths = digitsValue(digits, 4);
    if (sign == '+' || sign == '-') {
        // What "+ddd.d".toFloat() gives: the nearest double, then the nearest float.
        const double v = tenths / 10.0;
        return static_cast<float>(sign == '-' ? -v : v);
    }
    // Any other character goes in front of the digits and the parser decides: '1' with 0123 is
    // "1012.3" and accepted, a letter is not and gives 0, which the altitude figures treat as no
    // altitude.
    const char text[6] = {sign, digits[0], digits[1], digits[2], '.', digits[3]};
    bool ok = false;
    const float v = QString::fromLatin1(text, 6).toFloat(&ok);
    return ok ? v : 0.0f;
}

Record decodeRecord(const char *p)
{
    Record r;
    // Five pairs of up to three characters each need 15, the most that is written here.
    char d[16];

    r.latitudeRef = codedChar(p[0]);
    digitText<4>(p + 1, {2, 2, 2, 2}, d);
    // The pairs 22 08 4E 06 become "34087806": 34 degrees and 087806 / 10000 = 8.7806 minutes, so
    // 34.1463433.
    r.latitude = digitsValue(d, 2) + digitsValue(d + 2, 6) / 10000.0 / 60.0;
    if (r.latitudeRef == 'S')
        r.latitude = -r.latitude;
    r.latitudeValue = FixedText::roundTrip(r.latitude, 7);

    r.longitudeRef = codedChar(p[9]);
    digitText<5>(p + 10, {2, 2, 2, 2, 1}, d);
    // Degrees take three digits, so the second pair holds one digit of degrees and one of minutes:
    // 0B 50 57 03 09 become "118087039", read as 118 + 8.7039 / 60 = 118.145065.
    r.longitude = digitsValue(d, 3) + digitsValue(d + 3, 6) / 10000.0 / 60.0;
    if (r.longitudeRef == 'W')
        r.longitude = -r.longitude;
    r.longitudeValue = FixedText::roundTrip(r.longitude, 6);

    digitText<2>(p + 21, {2, 2}, d);
    r.altitude = altitudeFromText(codedChar(p[20]), d);

    // 06 05 become "065", 65 km/h. A second pair above 9 writes a further digit, which is not
    // read: 06 0C become "0612" and give 61.
    digitText<2>(p + 25, {2, 1}, d);
    r.speedKmh = digitsValue(d, 3);
    r.speedMph = mphTable()[r.speedKmh];
    return r;
}

// ---- segment length ----

// A position in radians, each written with 7 decimals and read back.
struct Radians {
    double latitude = 0;
    double longitude = 0;
    // Kept with the position because a point inside the track is the end of one segment and the
    // start of the next.
    double cosLatitude = 1;
};

Radians toRadians(double latitude, double longitude)
{
    Radians r;
    r.latitude = FixedText::roundTrip(latitude * degreesToRadians, 7);
    r.longitude = FixedText::roundTrip(longitude * degreesToRadians, 7);
    // Taken from the rounded latitude, not the exact one; using the exact value could change the
    // last decimals of distances.
    r.cosLatitude = std::cos(r.latitude);
    return r;
}

// The segment length before it is written with 7 decimals.
double segmentMetres(const Radians &a, const Radians &b)
{
    // No special case is needed at the date line: 179.9 and -179.9 differ by 359.8 degrees, and
    // the squared sine of half of that equals the one for 0.2 degrees.
    const double dLon = FixedText::roundTrip(std::fabs(a.longitude - b.longitude), 7);
    const double dLat = FixedText::roundTrip(std::fabs(a.latitude - b.latitude), 7);
    const double sLat = std::sin(dLat / 2);
    const double sLon = std::sin(dLon / 2);
    // At most 1 but for rounding: keep asin defined.
    const double h = std::min(1.0, sLat * sLat + a.cosLatitude * b.cosLatitude * (sLon * sLon));
    // The angle is a multiple of 0.0000001, so lengths move in steps of about 0.64 m (0.0000001 x
    // 6378137).
    const double c = FixedText::roundTrip(2 * std::asin(std::sqrt(h)), 7);
    return c * earthRadius;
}

// Hours do not wrap at a day: 90005 seconds give "25:00:05". Expects a value that is not negative.
QString durationText(qint64 seconds)
{
    const auto two = [](qint64 v) { return QString::number(v).rightJustified(2, QLatin1Char('0')); };
    return two(seconds / 3600) + QLatin1Char(':') + two(seconds / 60 % 60) + QLatin1Char(':') +
           two(seconds % 60);
}

// Calls f(recordPointer) for every whole record of the blocks, in order.
template <typename F> void forEachRecord(const QList<QByteArray> &blocks, F f)
{
    for (const QByteArray &block : blocks) {
        const char *p = block.constData();
        // The count starts afresh in each block, so a block has to begin on a record boundary.
        // That is why blockSize must stay a multiple of recordSize.
        const int count = block.size() / PlaybackInfo::recordSize;
        for (int i = 0; i < count; ++i, p += PlaybackInfo::recordSize)
            f(p);
    }
}

// Divides block by block, as forEachRecord does, so that the count equals the number of calls
// made. Blocks of 40 and 18 bytes give 1, although 58 bytes in one piece would give 2.
int recordCount(const QList<QByteArray> &blocks)
{
    int n = 0;
    for (const QByteArray &block : blocks)
        n += block.size() / PlaybackInfo::recordSize;
    return n;
}

// The match is case-sensitive, so a name ending in ".Txt" is passed over.
bool endsAsTripFile(const QString &path)
{
    return path.endsWith(QLatin1String(".txt")) || path.endsWith(QLatin1String(".TXT"));
}

// The totals of one trip file, or false when it gives no record.
bool readTripTotals(const QString &path, PlaybackInfo2_t &out)
{
    if (!endsAsTripFile(path))
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    bool tooLarge = false;
    const QList<QByteArray> blocks = PlaybackInfo::readBlocks(file, PlaybackInfo::maxBytes, &tooLarge);
    // tooLarge needs no look of its own: a file over the limit also comes back without blocks.
    if (blocks.isEmpty())
        return false;

    const int n = recordCount(blocks);
    double distance = 0, speedSum = 0, speedMax = 0, climb = 0;
    Record previous, last;
    Radians previousRadians;
    int k = 0;
    forEachRecord(blocks, [&](const char *p) {
        const Record r = decodeRecord(p);
        const Radians radians = r.positioned() ? toRadians(r.latitudeValue, r.longitudeValue) : Radians();
        // The first record has no predecessor, so it seeds the speed figures and adds neither
        // distance nor climb.
        if (k == 0) {
            speedSum = speedMax = r.speedMph;
        } else {
            // Both ends need a position. A gap therefore breaks the line: the stretch across it is
            // not added, and the distance goes on from the second positioned record after it.
            if (previous.positioned() && r.positioned())
                distance += FixedText::roundTrip(segmentMetres(radians, previousRadians), 7);
            speedSum += r.speedMph;
            speedMax = std::max(speedMax, r.speedMph);
            // Altitudes 100, 103, 0, 110, 112 give a climb of 3 + 2 = 5; the rise from 103 to 110
            // lies across the record without altitude and is left out.
            if (r.altitude != 0 && previous.altitude != 0 && r.altitude > previous.altitude)
                climb += double(r.altitude) - double(previous.altitude);
        }
        previous = r;
        previousRadians = radians;
        ++k;
    });
    last = previous;

    // 720 records make 3600 seconds, "01:00:00".
    const qint64 seconds = 5LL * n;
    out = PlaybackInfo2_t();
    out.durationText = durationText(seconds);
    out.duration = seconds;
    out.dayIndex = 0;
    out.filePath = path;
    // Without a slash lastIndexOf gives -1, so the text starts at 0 and a bare name works:
    // "trip0001_a.txt" gives "trip0001".
    out.date = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1, 8);
    // A file shorter than one record still counts as read, with n at 0. The guard prevents a
    // division by zero and leaves position and speeds at their defaults.
    if (n > 0) {
        out.latitudeRef = charText(last.latitudeRef);
        out.longitudeRef = charText(last.longitudeRef);
        out.latitudeDec = last.latitudeText();
        out.longitudeDec = last.longitudeText();
        out.speedKmh = last.speedKmh;
        out.speedMph = last.speedMph;
        out.speedAvg = speedSum / n;
        out.speedMax = speedMax;
    }
    out.altitudeTotal = climb;
    out.distance = distance;
    return true;
}

// The parallel map returns one value per path, so success travels with the trip, and a failed file
// holds its place until getContinuousMetadata drops it.
struct TripTotals {
    bool read = false;
    PlaybackInfo2_t trip;
};

TripTotals tripTotals(const QString &path)
{
    TripTotals t;
    t.read = readTripTotals(path, t.trip);
    return t;
}

} // namespace

PlaybackInfo::PlaybackInfo(QString path) : filePath(std::move(path)) {}

// `tooLarge` must not be null, as it is written at once. A device that knows its size is refused
// before the first read; on refusal the blocks read so far are dropped.
QList<QByteArray> PlaybackInfo::readBlocks(QIODevice &device, qint64 limit, bool *tooLarge)
{
    *tooLarge = !device.isSequential() && device.size() > limit;
    if (*tooLarge)
        return {};
    QList<QByteArray> blocks;
    qint64 total = 0;
    while (!device.atEnd()) {
        QByteArray block = device.read(blockSize);
        if (block.isEmpty())
            break; // nothing came although the end is not reached: keep what was read
        total += block.size();
        // A sequential device cannot tell its size beforehand, so the running total is checked as
        // well.
        if (total > limit) {
            *tooLarge = true;
            return {};
        }
        blocks.append(std::move(block));
    }
    return blocks;
}

QList<QByteArray> PlaybackInfo::readBlocks(QIODevice &device)
{
    bool tooLarge = false;
    return readBlocks(device, std::numeric_limits<qint64>::max(), &tooLarge);
}

bool PlaybackInfo::getMetadata()
{
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly)) {
        lastError = CannotOpen;
        return false;
    }
    return getMetadata(file);
}

bool PlaybackInfo::getMetadata(QIODevice &device)
{
    bool tooLarge = false;
    const QList<QByteArray> blocks = readBlocks(device, maxBytes, &tooLarge);
    if (blocks.isEmpty()) {
        lastError = tooLarge ? TooLarge : EmptyFile;
        qCDebug(lcTrip) << "trip not read:" << filePath << (tooLarge ? "too large" : "empty");
        return false;
    }
    lastError = NoError;
    dataList.append(blocks);

    // A reference to the summary itself. The loop overwrites its position, speeds, distance and
    // heading for each record and appends a copy to the track, so it ends up describing the last
    // record; the extremes are written after the loop.
    PlaybackInfo_t &info = displayInfo;
    const int n = recordCount(dataList);
    mapInfo.reserve(mapInfo.size() + n);

    // Extremes, sums and the start altitude in single precision; distance in double.
    float speedSum = 0, altitudeStart = 0;
    // altitudeMinAll counts zeros, while altitudeMinNonZero takes a zero for a missing altitude.
    // Altitudes 0, 120, 0, 95 give 0 and 95.
    float altitudeMax = 0, altitudeMinAll = 0, altitudeMinNonZero = 0, speedMax = 0, speedMin = 0;
    int positionedCount = 0, zeroAltitudeCount = 0;
    double distance = 0;
    Record previous;
    Radians previousRadians;
    QString heading;

    int k = 0;
    forEachRecord(dataList, [&](const char *p) {
        const Record r = decodeRecord(p);
        info.latitudeRef = charText(r.latitudeRef);
        info.latitudeDec = r.latitudeText();
        info.longitudeRef = charText(r.longitudeRef);
        info.longitudeDec = r.longitudeText();
        info.altitude = r.altitude;
        info.speedKmh = r.speedKmh;
        info.speedMph = r.speedMph;

        const bool positioned = r.positioned();
        const Radians radians = positioned ? toRadians(r.latitudeValue, r.longitudeValue) : Radians();
        // The mean speed here covers positioned records alone, unlike the one in readTripTotals,
        // which covers every record.
        if (positioned) {
            speedSum += float(r.speedMph);
            ++positionedCount;
            // Stays open until a positioned record brings an altitude other than 0.
            if (altitudeStart == 0)
                altitudeStart = r.altitude;
        }

        if (k == 0) {
            distance = 0;
            heading = QStringLiteral("0") + degreeSign;
            altitudeMax = altitudeMinAll = altitudeMinNonZero = r.altitude;
            speedMax = speedMin = float(r.speedMph);
        } else {
            if (previous.positioned() && positioned)
                distance += FixedText::roundTrip(segmentMetres(radians, previousRadians), 7);

            const float bearing = getGPS2d(float(previous.latitudeValue), float(previous.longitudeValue),
                                           float(r.latitudeValue), float(r.longitudeValue));
            // A result of -1 carries no direction, so the previous heading is kept, starting from
            // 0 degrees. The 'g' format drops a trailing zero: 90.0 is written as 90.
            if (bearing != -1)
                heading = QString::number(double(Round(bearing, 1)), 'g', 6) + degreeSign;

            // Both extremes start from the first record, so no value can pass both and one else-if
            // is enough.
            if (r.altitude > altitudeMax)
                altitudeMax = r.altitude;
            else if (r.altitude < altitudeMinAll)
                altitudeMinAll = r.altitude;
            if (r.altitude != 0 && (altitudeMinNonZero == 0 || altitudeMinNonZero > r.altitude))
                altitudeMinNonZero = r.altitude;

            const float mph = float(r.speedMph);
            if (mph > speedMax)
                speedMax = mph;
            else if (mph < speedMin)
                speedMin = mph;

            if (r.altitude == 0)
                ++zeroAltitudeCount;
        }
        previous = r;
        previousRadians = radians;

        // Each point carries the distance up to and including its own segment.
        info.distance = distance;
        info.heading = heading;
        mapInfo.append(info);
        ++k;
    });
    qCDebug(lcTrip).nospace() << "altitudeAvg temp =>  " << altitudeStart << "   dataCount  " << n
                              << " dataCount_zero " << zeroAltitudeCount;

    // Second pass: rise and fall against the start altitude, distance extremes.
    float rising = 0, decrease = 0, distanceMax = 0, distanceMin = 0;
    bool first = true;
    for (const PlaybackInfo_t &point : qAsConst(mapInfo)) {
        const float altitude = float(point.altitude);
        // A point without altitude is left out of the distance extremes too. If the track starts
        // with one, the extremes start from 0.
        if (altitude == 0) {
            first = false;
            continue;
        }
        // Each point is compared with the start altitude, not with its neighbour: from a start of
        // 100, the points 103, 105 and 98 give a rise of 3 + 5 = 8 and a fall of -2. This needs
        // altitudeStart settled, hence the second pass.
        if (altitude > altitudeStart)
            rising += altitude - altitudeStart;
        else if (altitude < altitudeStart)
            decrease += altitude - altitudeStart;
        const float d = float(point.distance);
        if (first) {
            distanceMax = distanceMin = d;
        } else if (d > distanceMax) {
            distanceMax = d;
        } else if (d < distanceMin) {
            distanceMin = d;
        }
        first = false;
        qCDebug(lcTrip).nospace() << "altitudeRising temp =>  " << rising << "   altitudeDecrease  "
                                  << decrease;
    }

    info.altitudeMax = altitudeMax;
    info.altitudeMin = altitudeMinNonZero;
    info.altitudeMinAll = altitudeMinAll;
    info.altitudeRising = rising;
    info.altitudeDecrease = decrease;
    // altitudeAvg carries the start altitude, not a mean.
    info.altitudeAvg = altitudeStart;
    info.speedAvg = positionedCount > 0 ? double(speedSum / float(positionedCount)) : 0.0;
    info.speedMax = speedMax;
    info.speedMin = speedMin;
    info.distanceMax = distanceMax;
    info.distanceMin = distanceMin;
    info.duration = 5LL * n;
    info.durationText = durationText(info.duration);
    qCDebug(lcTrip).nospace() << "speedAvg  " << info.speedAvg << " dataCount " << n;
    return true;
}

PlaybackInfo_t PlaybackInfo::getDisplayInfo() const
{
    return displayInfo;
}

QVector<PlaybackInfo_t> PlaybackInfo::getMapInfoChange()
{
    // The texts are compared as numbers, since zero is written with decimals. Empty or unreadable
    // text also converts to 0.
    const auto isZero = [](const QString &text) { return text.toDouble() == 0; };
    const auto missing = [&](const PlaybackInfo_t &p) {
        return isZero(p.latitudeDec) && isZero(p.longitudeDec);
    };
    // Stricter than the opposite of missing: a point with just one coordinate at 0 is neither, so
    // it is not filled and does not serve to fill the first point.
    const auto complete = [&](const PlaybackInfo_t &p) {
        return !isZero(p.latitudeDec) && !isZero(p.longitudeDec);
    };

    if (!mapInfo.isEmpty() && missing(mapInfo.first())) {
        const auto found = std::find_if(mapInfo.begin(), mapInfo.end(), complete);
        if (found != mapInfo.end()) {
            mapInfo.first().latitudeDec = found->latitudeDec;
            mapInfo.first().longitudeDec = found->longitudeDec;
        }
    }
    // Goes forward so that a filled point can fill the next: gap, gap, A, gap, B becomes A, A, A,
    // A, B. Just the two decimal texts change; hemisphere letters, speeds and distance stay.
    for (int i = 0; i < mapInfo.size(); ++i) {
        PlaybackInfo_t &p = mapInfo[i];
        if (!missing(p))
            continue;
        // Still missing at this place means that the search above found no complete position.
        if (i == 0) {
            p.latitudeDec = defaultLatitude;
            p.longitudeDec = defaultLongitude;
        } else {
            p.latitudeDec = mapInfo.at(i - 1).latitudeDec;
            p.longitudeDec = mapInfo.at(i - 1).longitudeDec;
        }
    }
    return mapInfo;
}

void PlaybackInfo::clearMapInfo()
{
    mapInfo.clear();
}

QVector<PlaybackInfo2_t> PlaybackInfo::getContinuousMetadata(QList<QString> paths) const
{
    // The files are read side by side on the global thread pool (this thread
    // takes part, so the call returns even when the pool is busy); the result
    // keeps the list's order.
    const QList<TripTotals> all = QtConcurrent::blockingMapped<QList<TripTotals>>(paths, tripTotals);
    QVector<PlaybackInfo2_t> result;
    result.reserve(all.size());
    // The result may be shorter than the list of paths; filePath tells which file an entry came
    // from.
    for (const TripTotals &t : all)
        if (t.read)
            result.append(t.trip);
    return result;
}

QString PlaybackInfo::distanceGet(QString latitude1, QString longitude1, QString latitude2,
                                  QString longitude2)
{
    // Text that is not a number converts to 0 and is used as that coordinate. From 0, 0 to 1, 0
    // the result is about 111319.5 metres.
    const Radians a = toRadians(latitude1.toDouble(), longitude1.toDouble());
    const Radians b = toRadians(latitude2.toDouble(), longitude2.toDouble());
    return FixedText::text(segmentMetres(a, b), 7);
}

float PlaybackInfo::getGPS2d(float latitude1, float longitude1, float latitude2, float longitude2)
{
    const float dLon = std::fabs(longitude2 - longitude1);
    const float dLat = std::fabs(latitude2 - latitude1);
    // This also keeps the division below defined.
    if (dLon == 0 || dLat == 0)
        return -1;
    // The angle away from the north-south line, between 0 and 90. The tests below place it in its
    // quadrant: one degree south and one degree east give 45 here and 180 - 45 = 135 as the
    // bearing.
    const float a = float(std::atan(dLon / dLat) * 57.29577951308232);
    if (latitude2 < latitude1 && longitude2 > longitude1)
        return 180 - a;
    if (latitude2 < latitude1 && longitude2 < longitude1)
        return 180 + a;
    if (latitude2 > latitude1 && longitude2 < longitude1)
        return 360 - a;
    return a;
}

float PlaybackInfo::Round(double value, unsigned decimals)
{
    // With one decimal, 12.34 becomes 123.4, then 123 after adding 0.5 and taking the floor, then
    // 12.3. Halves go up for negative values too: -2.5 with no decimals gives -2.
    const double scale = std::pow(10.0, double(decimals));
    return float(std::floor(value * scale + 0.5) / scale);
}
