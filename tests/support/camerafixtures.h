#pragma once

// Builds camera video files with embedded telemetry for tests, benchmarks and fuzzing:
// Novatek files (binary records plus an offset table at the end), iCatch files (text
// block near the end, or near the start), MPEG transport streams with telemetry packets
// on PID 0x300, and files carrying the block that the export appends. The append...()
// functions add telemetry to an existing file, for example a short clip made with
// `ffmpeg -f lavfi`, so that it becomes a playable camera file.

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QVector>

namespace CameraFixtures {

// One second of telemetry in plain units; the encoders below turn it into each format.
struct Sample {
    QDateTime time;       // the record's own date and time
    double latitude = 0;  // signed decimal degrees, south negative
    double longitude = 0; // signed decimal degrees, west negative
    double speedKmh = 0;
    double course = 0;   // degrees
    double altitude = 0; // metres
    double gx = 0, gy = 0, gz = 0;
    bool fix = true;
};

// A moving track of `seconds` samples, one per second, starting at `start`.
QVector<Sample> track(int seconds, const QDateTime &start = QDateTime(QDate(2024, 7, 5), QTime(9, 5, 3)),
                      double latitude = 37.390945, double longitude = -121.95);

// ---- Novatek ----
// Raw fields of a 68-byte Novatek record (little-endian on disk).
struct NovatekRecord {
    qint32 hour = 0, minute = 0, second = 0, year = 0, month = 0, day = 0;
    char fix = 'A', latRef = 'N', lonRef = 'E';
    float lat = 0, lon = 0; // NMEA ddmm.mmmm / dddmm.mmmm, non-negative
    float knots = 0, course = 0;
    qint32 gx = 0, gy = 0, gz = 0; // 1/256 g, as stored
};
NovatekRecord novatekFromSample(const Sample &s, int type);
// The record bytes (68) for `type`; type 7 keeps its G-sensor fields at 56, 60, 64.
QByteArray novatekRecordBytes(const NovatekRecord &r, int type);
// The record bytes of each sample, in order, for `type`.
QVector<QByteArray> novatekRecords(const QVector<Sample> &samples, int type);
// Where the record lies behind a table entry's offset.
qint64 novatekDisplacement(int type);
// The model text that recognition finds for `type` (type 19: "MORVANTE-K").
QByteArray novatekModelTag(int type);

// ---- iCatch ----
QByteArray icatchRecord(const Sample &s, bool q7 = false);
QByteArray icatchMarker();

// ---- transport stream ----
struct TsRecord {
    quint8 hour = 0, minute = 0, second = 0;
    quint16 year = 2024; // written as 16 bits, or with shortYear as one byte (year % 100)
    bool shortYear = false;
    quint8 month = 1, day = 1;
    char status = 'A', latRef = 'N', lonRef = 'E';
    float lat = 0, lon = 0, knots = 0, course = 0;
    bool shifted = false; // byte 10 = 0xFF: the record starts 122 bytes further on
};
TsRecord tsFromSample(const Sample &s);
QByteArray tsTelemetryPacket(const TsRecord &r);
QByteArray tsGatePacket(quint8 third = 0x00);
QByteArray tsFillerPacket();

// ---- exported block ----
QByteArray exportedRecord(const Sample &s);
QByteArray exportedMarker();
QByteArray exportedSingleTag();                        // "fmt....NOVATEK.....?inf....trim....?"
QByteArray exportedGroupTag(const QByteArray &family); // "fmt....<family>.....?inf....group....?"

// ---- files ----
// An MP4-shaped file: an ftyp box and an mdat box reaching `size` bytes (sparse).
bool writeBaseFile(const QString &path, qint64 size);

// Appends one "freeGPS " box of `spacing` bytes per record (the gaps stay sparse), then a
// box with the model tag and the offset table, so the table is the file's last bytes
// (type 19: a chunk-offset box "stco" with a 32-bit count, then the model tag). A short
// file gets a "free" box first, so that the result has the 50 000 bytes the reader needs.
// Types 9, 11 and 12 get a "gps " box after the tag. The table of types 7 to 18 takes
// 8 bytes a record: from about 1 250 records on, the tag lies before the last 10 000
// bytes, as in a camera's recordings of more than about 20 minutes. A large `spacing`
// makes a large sparse file (offsets up to 4 GiB).
bool appendNovatekTelemetry(const QString &path, int type, const QVector<QByteArray> &records,
                            qint64 spacing = 4096);
// writeBaseFile + appendNovatekTelemetry.
bool writeNovatekFile(const QString &path, int type, const QVector<QByteArray> &records,
                      qint64 spacing = 4096);

// Appends an iCatch block: marker, separator, the records joined by the separator, the
// trailer right after the last record, and then (on a line of its own) `modelTag` when
// it is not empty, all in a "free" box; a short file is padded to 200 000 bytes first.
bool appendICatchBlock(const QString &path, const QVector<QByteArray> &records, const QByteArray &modelTag,
                       const QByteArray &separator = "##",
                       const QByteArray &trailer = "inf....VER1.0....XXXXXXXX");
// A file of at least 200 000 bytes with the block at its end.
bool writeICatchFile(const QString &path, const QVector<QByteArray> &records, const QByteArray &modelTag,
                     const QByteArray &separator = "##",
                     const QByteArray &trailer = "inf....VER1.0....XXXXXXXX");
// The head variant: "ICAT6500" and the block near the start (after byte 1500), video
// data behind it, `size` bytes in all.
bool writeICatchHeadFile(const QString &path, const QVector<QByteArray> &records, qint64 size = 400000,
                         const QByteArray &separator = "##",
                         const QByteArray &trailer = "inf....VER1.0....XXXXXXXX");

// A transport stream: per telemetry packet a gate packet, `fillers` other packets and
// the telemetry packet.
bool writeTsFile(const QString &path, const QVector<QByteArray> &telemetryPackets, int fillers = 8);
// Makes a transport stream that ffmpeg wrote (`-f mpegts`) a camera's: telemetry packet i
// goes in after the first programme table that follows the start of second i of the
// video (by its PES presentation times), as a camera writes one each second.
bool insertTsTelemetry(const QString &path, const QVector<QByteArray> &telemetryPackets);

// The export's block: marker, "GPSDATA--" + record per second, then the tag.
QByteArray exportedBlock(const QVector<QByteArray> &records, const QByteArray &tag = exportedSingleTag());
// Appends the export's block (exportedBlock);
// pads the file first (a "free" box) so that it is at least 200 000 bytes.
bool appendExportedBlock(const QString &path, const QVector<QByteArray> &records,
                         const QByteArray &tag = exportedSingleTag());
bool writeExportedFile(const QString &path, const QVector<QByteArray> &records,
                       const QByteArray &tag = exportedSingleTag());

// Writes bytes to a new file.
bool writeBytes(const QString &path, const QByteArray &bytes);

} // namespace CameraFixtures
