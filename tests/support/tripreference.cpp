/*
 * Decodes trip records by way of text and adds them up into the totals of a file. decode rebuilds
 * the decimal digits of each field with pair and coded, then parses them; distance takes the
 * decoded coordinates as text and returns metres as text. totals walks the file record by record,
 * comparing each with the one before. The rounding to a fixed number of decimals at each stage is
 * part of the result, so leaving out a stage changes the figures.
 */
#include "tripreference.h"

#include "playbackinfo.h"

#include <QFile>

#include <cctype>
#include <cmath>

namespace TripReference {

namespace {

// Reads two hex characters as a number and gives its decimal digits, padded to width: "4E" gives
// "78", and "08" at width 1 gives "8". Anything that is not hex counts as 0. The record must reach
// at least to at + 1.
QString pair(const QByteArray &r, int at, int width)
{
    const QByteArray two = r.mid(at, 2);
    const bool hex = std::isxdigit(static_cast<unsigned char>(two.at(0))) &&
                     std::isxdigit(static_cast<unsigned char>(two.at(1)));
    const int v = hex ? two.toInt(nullptr, 16) : 0;
    return QString::number(v).rightJustified(width, QLatin1Char('0'));
}

QString coded(const QByteArray &r, int at)
{
    return QString(
        QLatin1Char(static_cast<char>(static_cast<unsigned char>(r.at(at)) - PlaybackInfo::codeOffset)));
}

// Seven decimals, the precision distance keeps between its steps.
QString r7(double v)
{
    return QString::number(v, 'f', 7);
}

} // namespace

Point decode(const QByteArray &r)
{
    Point p;
    p.latitudeRef = coded(r, 0);
    const QString lat = pair(r, 1, 2) + pair(r, 3, 2) + pair(r, 5, 2) + pair(r, 7, 2);
    const double latitude =
        lat.mid(0, 2).toInt() + (lat.mid(2, 2) + QLatin1Char('.') + lat.mid(4, 4)).toDouble() / 60;
    // Latitude keeps seven decimals and longitude six. The digits 34087806 are 34 + 08.7806 / 60,
    // so "34.1463433"; south puts a minus in front.
    p.latitudeDec = QString::number(latitude, 'f', 7);
    if (p.latitudeRef.startsWith(QLatin1Char('S')))
        p.latitudeDec = QString::number(-latitude, 'f', 7);

    p.longitudeRef = coded(r, 9);
    const QString lon = pair(r, 10, 2) + pair(r, 12, 2) + pair(r, 14, 2) + pair(r, 16, 2) + pair(r, 18, 1);
    const double longitude =
        lon.mid(0, 3).toInt() + (lon.mid(3, 2) + QLatin1Char('.') + lon.mid(5, 4)).toDouble() / 60;
    p.longitudeDec = QString::number(longitude, 'f', 6);
    if (p.longitudeRef.startsWith(QLatin1Char('W')))
        p.longitudeDec = QString::number(-longitude, 'f', 6);

    // Sign and four digits, with the point set before the last one: "+0123" becomes "+012.3". The
    // cut to five characters matters when a pair is above 99 and yields three digits.
    QString altitude = (coded(r, 20) + pair(r, 21, 2) + pair(r, 23, 2)).left(5);
    altitude.insert(4, QLatin1Char('.'));
    bool ok = false;
    p.altitude = altitude.toFloat(&ok);
    if (!ok)
        p.altitude = 0;

    p.speedKmh = (pair(r, 25, 2) + pair(r, 27, 1)).left(3).toDouble();
    // Rounded to six decimals before it enters the sum and the maximum: 54 km/h is 33.55398.
    p.speedMph = QString::number(p.speedKmh * 0.62137, 'f', 6).toDouble();
    return p;
}

// Haversine formula on a sphere, with the radians rounded to seven decimals at each stage. As the
// final angle is a multiple of 0.0000001, results move in steps of about 0.64 m.
QString distance(const QString &latitude1, const QString &longitude1, const QString &latitude2,
                 const QString &longitude2)
{
    const double k = 0.017453292519943295;
    const QString la1 = r7(latitude1.toDouble() * k), lo1 = r7(longitude1.toDouble() * k);
    const QString la2 = r7(latitude2.toDouble() * k), lo2 = r7(longitude2.toDouble() * k);
    const QString dLon = r7(std::fabs(lo1.toDouble() - lo2.toDouble()));
    const QString dLat = r7(std::fabs(la1.toDouble() - la2.toDouble()));
    const double s1 = std::sin(dLat.toDouble() / 2), s2 = std::sin(dLon.toDouble() / 2);
    const double a = s1 * s1 + std::cos(la1.toDouble()) * std::cos(la2.toDouble()) * (s2 * s2);
    const QString c = r7(2 * std::asin(std::sqrt(a)));
    return r7(c.toDouble() * 6378137.0);
}

bool totals(const QString &path, PlaybackInfo2_t &out)
{
    if (!path.endsWith(QLatin1String(".txt")) && !path.endsWith(QLatin1String(".TXT")))
        return false;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray all = f.readAll();
    if (all.isEmpty())
        return false;
    // Whole records only; bytes left over at the end are dropped, so 126 bytes give 4 records.
    const int n = all.size() / PlaybackInfo::recordSize;
    // The output is cleared only after the checks above, so a false return leaves the caller's
    // struct as it was.
    out = PlaybackInfo2_t();
    Point previous, p;
    double dist = 0, sum = 0, max = 0, climb = 0;
    for (int k = 0; k < n; ++k) {
        p = decode(all.mid(k * PlaybackInfo::recordSize, PlaybackInfo::recordSize));
        if (k == 0) {
            // The first record has no predecessor: it starts the speed figures and adds no
            // distance or climb.
            sum = max = p.speedMph;
        } else {
            // Both ends need a position. A record without one breaks the path, and the gap is not
            // bridged, because previous moves on to that record as well.
            if (previous.positioned() && p.positioned())
                dist += distance(p.latitudeDec, p.longitudeDec, previous.latitudeDec, previous.longitudeDec)
                            .toDouble();
            sum += p.speedMph;
            max = std::max(max, p.speedMph);
            // An altitude of 0 means none is known. For 12.3, 15, 0 and 10 m only the first rise
            // counts, 2.7 m.
            if (p.altitude != 0 && previous.altitude != 0 && p.altitude > previous.altitude)
                climb += double(p.altitude) - double(previous.altitude);
        }
        previous = p;
    }
    // Each record stands for five seconds, so 4 records give 20 and "00:00:20".
    const qint64 s = 5LL * n;
    out.duration = s;
    out.durationText = QStringLiteral("%1:%2:%3")
                           .arg(s / 3600, 2, 10, QLatin1Char('0'))
                           .arg(s / 60 % 60, 2, 10, QLatin1Char('0'))
                           .arg(s % 60, 2, 10, QLatin1Char('0'));
    out.filePath = path;
    // The first eight characters of the file name. A path without a slash works too, since -1 + 1
    // starts at 0.
    out.date = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1, 8);
    // p still holds the last record here, so position and current speed are those at the end of
    // the trip. The check also keeps the average from dividing by zero.
    if (n > 0) {
        out.latitudeRef = p.latitudeRef;
        out.longitudeRef = p.longitudeRef;
        out.latitudeDec = p.latitudeDec;
        out.longitudeDec = p.longitudeDec;
        out.speedKmh = p.speedKmh;
        out.speedMph = p.speedMph;
        out.speedAvg = sum / n;
        out.speedMax = max;
    }
    out.altitudeTotal = climb;
    out.distance = dist;
    return true;
}

} // namespace TripReference
