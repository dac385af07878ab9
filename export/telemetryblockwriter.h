#pragma once

#include "exporttypes.h"
#include "videoinfo.h"

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QVector>

class DashcamInfo;

// What the telemetry reader returned for the input file of a step: the samples, the
// lookup by "hh:mm:ss", the camera's raw records and, for an iCatch camera, its
// block's separator, header and trailer; and the family answer (1: the own block
// carries its telemetry, for the Novatek family and transport streams; 0 otherwise).
struct InputTelemetry {
    QVector<VideoInfo_t> samples;
    QMap<QString, VideoInfo_t> byTime;
    QVector<QByteArray> rawRecords;
    QByteArray separator;
    QByteArray header;
    QByteArray trailer;
    int deviceFamily = 0;

    void clear();
};

// The telemetry block appended to exported files, so that they show their GPS and
// G-sensor data again when opened (DashcamInfo reads it back):
//  - own block (Novatek-family or transport-stream input): "CCCCCCCCCCCCCCCCCCCCCC",
//    one 121-byte record per second ("GPSDATA--" and eight 14-character fields), then a
//    format marker;
//  - iCatch copy (iCatch-family input): the camera's own header, separator, records of
//    the cut and trailer, byte for byte;
//  - trip block: the own block over the range of a trip, with the marker of the trip's
//    camera type.
// The bytes are formed in one buffer; the caller writes them at once. No widget, no
// process.
namespace TelemetryBlockWriter {

QByteArray blockHeader();     // 22 "C"
QByteArray recordSeparator(); // "GPSDATA--"
QByteArray novatekMarker();   // "fmt....NOVATEK.....?inf....trim....?"
// The trip marker for a camera type; types without a marker of their own get the
// family's: Novatek family (7 to 20) "NovatekSeries", otherwise "iCatchSeries".
QByteArray tripMarker(int deviceType);

// A text fitted to 14 characters: a longer one cut, a shorter one given a "." when it
// holds none and padded with "0"; one byte per character.
QByteArray fillUp14(const QString &text);
// A number as fixed text with 12 decimals, cut to 14 characters; not finite:
// "0.000000000000".
QByteArray fillUp14(double value);
// The text of QString::number(value, 'f', 12) for a finite value, appended; several
// times faster.
void appendFixed12(QByteArray &out, double value);

// The record of one sample (121 bytes, separator included), appended. A running time
// that is empty or not "hh:mm:ss  dd/MM/yyyy" gives 14 "0" characters.
void appendRecord(QByteArray &out, const VideoInfo_t &sample);

// The value after `key` in an argument text, up to the next blank; "-1" when the text
// or the key is empty or the key or the closing blank is not found.
QString getArgumentValue(const QString &arguments, const QByteArray &key);

// The seconds [first, end) a cut carries: with "-ss" and "-t" in the arguments, from
// the "-ss" value to that value plus the "-t" value plus 1; otherwise [0, 0). A stream
// copy from a key frame gives decimal times: the block then runs from the second
// nearest to where the output starts in the input (the "-ss" value, moved by an
// "-output_ts_offset") to the one in which the copy ends, plus 1.
void cutRange(const QString &arguments, int *first, int *end);

// The own block over the samples [first, end) that exist.
QByteArray ownBlock(const QVector<VideoInfo_t> &samples, int first, int end);
// The iCatch copy over the raw records [first, end) that exist; empty when the input
// carried no iCatch block.
QByteArray icatchBlock(const InputTelemetry &input, int first, int end);
// The 58 bytes written when the telemetry is removed: header and Novatek marker.
QByteArray removedDataBlock();

// What a step appends at its end (statuses other than the trip's joins): nothing,
// the removed-data block, the own block or the iCatch copy. `openOutput` tells
// whether the output is opened for appending at all.
struct StepBlock {
    bool openOutput = false;
    QByteArray bytes;
};
StepBlock stepBlock(bool isInfo, int groupStatus, const QString &arguments, const InputTelemetry &input);

// The trip block: the header, the records of the range across the trip's main files
// (re-read through `reader`), and the marker of the last file's type; for the picture-
// in-picture mix (`pipMix`) the records and marker of the joined main intermediate
// "temp2_main.mov" in the work folder. `lastType` receives the type of the last file
// read. Empty when the start index lies beyond the end index. A file to be read that
// cannot be opened (a member deleted while the trip was exported) gives no records;
// `failure` then receives the cause, so that the block is not taken for the whole.
QByteArray tripBlock(const GroupOutputSetting_t &trip, bool pipMix, DashcamInfo &reader,
                     int *lastType = nullptr, QString *failure = nullptr);

} // namespace TelemetryBlockWriter
