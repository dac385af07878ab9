#pragma once

#include "globaldefs.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVector>

class QIODevice;

// Reader of one trip metadata file: a plain run of 29-byte records, one per
// five seconds of the trip, no header and no separators. Bytes after the last
// whole record are ignored.
//
//   byte  0      latitude hemisphere, coded ("S" south, anything else north)
//   bytes 1-8    latitude, four hexadecimal pairs, decimal widths 2 2 2 2
//   byte  9      longitude hemisphere, coded ("W" west, anything else east)
//   bytes 10-19  longitude, five pairs, widths 2 2 2 2 1
//   byte  20     altitude sign, coded ("-" below sea level)
//   bytes 21-24  altitude, two pairs, widths 2 2
//   bytes 25-28  speed, two pairs, widths 2 1
//
// A coded byte holds its character plus codeOffset. A pair is read as a
// hexadecimal number (0 when it is not one) and written in decimal with at
// least its width; the texts of a field are joined and sliced by position:
// latitude "ddmmffff" = dd + mm.ffff / 60 with 7 decimals, longitude
// "dddmmffff" = ddd + mm.ffff / 60 with 6 decimals, altitude "s ddd.d" metres,
// speed the first three digits in km/h (mph = km/h x 0.62137, 6 decimals).
// Every figure goes through its decimal text exactly as the map page, the trip
// panels and the summary charts expect (see FixedText).
//
// A record is positioned when its latitude and longitude both read as non-zero.
class PlaybackInfo
{
public:
    // Offset of the three coded characters: stored byte = character + codeOffset.
    // The writer of the trip files uses the same value.
    static constexpr int codeOffset = 0x30;
    static constexpr int recordSize = 29;
    // Bytes read at a time: 100 records.
    static constexpr int blockSize = 2900;
    // The longest trip read: 48 hours of records (a real hour is 720). A file of more
    // whole records than this is refused like an unreadable one, before it is read, so
    // that no file name makes the panel hold a track out of proportion to a trip.
    static constexpr int maxRecords = 48 * 3600 / 5;
    static constexpr qint64 maxBytes = qint64(maxRecords + 1) * recordSize - 1;

    // Why the last getMetadata returned false.
    enum ReadError { NoError, CannotOpen, EmptyFile, TooLarge };

    explicit PlaybackInfo(QString path);

    // Reads the file given at construction into the track (one point per
    // record) and the trip summary. False, with nothing changed, when the file
    // cannot be opened, is empty or holds more than maxRecords records; true for
    // 1 to 28 bytes (empty track).
    bool getMetadata();
    // The same from an open device: reads to its end, or until a read gives
    // nothing, and keeps what was read; false as soon as more than maxBytes come.
    bool getMetadata(QIODevice &device);
    ReadError readError() const { return lastError; }

    // The trip summary: duration, distance, speed and altitude figures; the
    // position, speeds and heading of the last record.
    PlaybackInfo_t getDisplayInfo() const;
    // Fills the track's missing positions (both coordinates 0) in place and
    // returns a copy: a leading gap takes the first complete position, a later
    // gap the position before it, a track without any complete position the
    // default position 34.146343, -118.145064.
    QVector<PlaybackInfo_t> getMapInfoChange();
    // Empties the track; the summary stays.
    void clearMapInfo();

    // One record per readable trip file of the list, in list order. Only paths
    // ending in ".txt" or ".TXT" count; files that cannot be opened, are
    // empty or hold more than maxRecords records give no record. `date` is the eight characters after the
    // last "/". `speedAvg` is the mean speed over all records. `altitudeTotal` is the trip's total climb in
    // metres: the sum of max(0, altitude[k] - altitude[k-1]) over consecutive records whose altitudes are
    // both non-zero (a record without altitude breaks the chain). Uses and changes nothing of this reader.
    QVector<PlaybackInfo2_t> getContinuousMetadata(QList<QString> paths) const;

    // Length in metres of the segment between two positions given as decimal
    // degree texts (latitude 1, longitude 1, latitude 2, longitude 2): the
    // haversine formula on a sphere of 6378137 m with every intermediate value
    // rounded to 7 decimals; 7 decimals.
    static QString distanceGet(QString latitude1, QString longitude1, QString latitude2, QString longitude2);
    // Clockwise bearing in degrees from the first position to the second on a
    // flat projection, or -1 when the latitude or the longitude did not change.
    static float getGPS2d(float latitude1, float longitude1, float latitude2, float longitude2);
    // Rounded half up to `decimals` decimals.
    static float Round(double value, unsigned decimals);

    // Blocks of up to blockSize bytes until the end of the device, or until a
    // read gives nothing before the end.
    static QList<QByteArray> readBlocks(QIODevice &device);
    // The same, but none and `tooLarge` set once more than `limit` bytes came.
    static QList<QByteArray> readBlocks(QIODevice &device, qint64 limit, bool *tooLarge);

private:
    QList<QByteArray> dataList;
    PlaybackInfo_t displayInfo;
    QVector<PlaybackInfo_t> mapInfo;
    QString filePath;
    ReadError lastError = NoError;
};
