#pragma once

// Builds trip metadata files (29-byte records, see calendar/playbackinfo.h) for
// tests and benchmarks: from decoded values, or from a record's raw text. The
// three coded characters go through PlaybackInfo::codeOffset.

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QVector>

namespace TripFixtures {

// One record in decoded units.
struct Record {
    double latitude = 0;  // degrees, without sign: the hemisphere is latitudeRef
    double longitude = 0; // degrees, without sign: the hemisphere is longitudeRef
    char latitudeRef = 'N';
    char longitudeRef = 'E';
    double altitude = 0; // metres, -999.9 to 999.9 (one decimal is kept)
    int speedKmh = 0;    // 0 to 999
};

// A record from signed degrees: south and west give "S" and "W".
Record at(double latitude, double longitude, double altitude = 0, int speedKmh = 0);

// The stored byte of a coded character.
char coded(char c);

// The 29 bytes of a record. The latitude is stored as degrees and minutes to
// four decimals, the longitude likewise, so 34.1463433 comes back as written.
QByteArray recordBytes(const Record &r);

// A record from its 29-character text with the coded characters (bytes 0, 9
// and 20) written plain, e.g. "N22084E06W0B50570308+01170504".
QByteArray rawRecord(const QByteArray &text);

QByteArray tripBytes(const QVector<Record> &records);

bool writeFile(const QString &path, const QByteArray &bytes);

// A positioned trip of `count` records that moves north-east in varying steps,
// climbs and descends and changes speed; `seed` varies it.
QVector<Record> movingTrip(int count, double latitude = 34.1, double longitude = -118.1, quint32 seed = 1);

// Fixture A: four records (the third without position) and 10 stray bytes.
// Read, it gives a 20-second trip of 111.6173975 m, 54, 60, 0 and 36 km/h,
// altitudes 12.3, 15, 0 and 10 m.
QByteArray fixtureA();

// The trip file name of a start time: "yyyyMMddhhmmss.TXT".
QString tripFileName(const QDateTime &start);

} // namespace TripFixtures
