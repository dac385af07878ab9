/*
 * Builds trip files as bytes, either from decoded values or from readable record text. Values from
 * at or movingTrip go through recordBytes, which turns each figure into decimal digits, cuts them
 * into groups and writes each group as two hex characters. tripBytes joins the records with
 * nothing between them. rawRecord skips the arithmetic, so fixtureA can spell out exact stored
 * text.
 */
#include "tripfixtures.h"

#include "playbackinfo.h"

#include <QFile>
#include <QRandomGenerator>

#include <cmath>

namespace TripFixtures {

namespace {

void appendHex(QByteArray &out, int value)
{
    static const char digits[] = "0123456789ABCDEF";
    out.append(digits[(value >> 4) & 15]);
    out.append(digits[value & 15]);
}

// Decimal digits of v, `width` of them.
QByteArray decimal(qint64 v, int width)
{
    // Padding does not shorten: a value with more digits than width would shift the groups after
    // it, so callers must stay in range.
    return QByteArray::number(v).rightJustified(width, '0');
}

// Pairs from a digit text split into the given widths.
void appendPairs(QByteArray &out, const QByteArray &digits, std::initializer_list<int> widths)
{
    int pos = 0;
    for (int w : widths) {
        appendHex(out, digits.mid(pos, w).toInt());
        pos += w;
    }
}

} // namespace

Record at(double latitude, double longitude, double altitude, int speedKmh)
{
    Record r;
    r.latitude = std::fabs(latitude);
    r.longitude = std::fabs(longitude);
    r.latitudeRef = latitude < 0 ? 'S' : 'N';
    r.longitudeRef = longitude < 0 ? 'W' : 'E';
    r.altitude = altitude;
    r.speedKmh = speedKmh;
    return r;
}

char coded(char c)
{
    return static_cast<char>(static_cast<unsigned char>(c) + PlaybackInfo::codeOffset);
}

QByteArray recordBytes(const Record &r)
{
    QByteArray out;
    out.reserve(PlaybackInfo::recordSize);

    // Degrees and ten-thousandths of a minute.
    const qint64 lat = std::llround(r.latitude * 600000.0);
    out.append(coded(r.latitudeRef));
    // Rounding comes before the split, so a carry reaches the degrees and the minutes stay below
    // 60. 34.1463433 gives 20487806, then the digits 34 and 087806, stored as 22 08 4E 06.
    appendPairs(out, decimal(lat / 600000, 2) + decimal(lat % 600000, 6), {2, 2, 2, 2});

    const qint64 lon = std::llround(r.longitude * 600000.0);
    out.append(coded(r.longitudeRef));
    // With three digits of degrees the groups run across the fields: 118 degrees 08.7038 minutes
    // is cut into 11 80 87 03 8.
    appendPairs(out, decimal(lon / 600000, 3) + decimal(lon % 600000, 6), {2, 2, 2, 2, 1});

    out.append(coded(r.altitude < 0 ? '-' : '+'));
    appendPairs(out, decimal(std::llround(std::fabs(r.altitude) * 10), 4), {2, 2});

    appendPairs(out, decimal(r.speedKmh, 3), {2, 1});
    return out;
}

QByteArray rawRecord(const QByteArray &text)
{
    QByteArray out = text;
    for (int i : {0, 9, 20})
        if (i < out.size())
            out[i] = coded(out.at(i));
    return out;
}

QByteArray tripBytes(const QVector<Record> &records)
{
    QByteArray out;
    out.reserve(records.size() * PlaybackInfo::recordSize);
    for (const Record &r : records)
        out += recordBytes(r);
    return out;
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

QVector<Record> movingTrip(int count, double latitude, double longitude, quint32 seed)
{
    QRandomGenerator rng(seed);
    QVector<Record> out;
    out.reserve(count);
    double altitude = 100 + rng.bounded(200);
    for (int i = 0; i < count; ++i) {
        latitude += 0.0001 + rng.bounded(0.0008);
        longitude += 0.0001 + rng.bounded(0.0008);
        // The lower bound keeps altitudes off 0, which TripReference::totals leaves out of the
        // climb.
        altitude = qBound(1.0, altitude + rng.bounded(6.0) - 3.0, 999.0);
        const int kmh = 20 + int(rng.bounded(100));
        out.append(at(latitude, longitude, altitude, kmh));
    }
    return out;
}

QByteArray fixtureA()
{
    // Only the first step has a position at both ends. It covers 0.06 minutes of latitude,
    // 0.0000175 radians after rounding, and times 6378137 that is 111.6173975 m.
    return rawRecord("N22084E06W0B50570308+01170504") + rawRecord("N22085406W0B50570308+01320600") +
           rawRecord("N00000000W0000000000+00000000") + rawRecord("N22085A06W0B50570308+01000306") +
           "0123456789";
}

QString tripFileName(const QDateTime &start)
{
    return start.toString(QStringLiteral("yyyyMMddhhmmss")) + QStringLiteral(".TXT");
}

} // namespace TripFixtures
