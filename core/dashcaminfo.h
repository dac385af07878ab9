#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QMap>
#include <QString>
#include <QVector>

#include "videoinfo.h"

// Recognises the camera model or format family of a video file and extracts its
// per-second telemetry (GPS and G-sensor) with the matching reader:
//  - Novatek binary records found through an offset table near the end of the file,
//  - iCatch text records behind a marker of 22 "U" near the end (or near the start),
//  - MPEG transport streams with one telemetry packet per second on PID 0x300,
//  - the block that this program's own export appends to the files it writes.
// Every reader survives any byte sequence: a hostile or truncated file yields fewer or
// empty samples, never a crash, a hang or an allocation out of proportion to the file.
class DashcamInfo
{
public:
    DashcamInfo() = default;

    // Set by getDeviceType: the iCatch block is near the start of the file.
    bool readFromHead = false;
    // Set by getDeviceType: a group tag written by the export code was seen.
    bool isGroupFile = false;
    // The work of the last getFileInfo_novatek_trim: bytes read, searched, copied or
    // moved. It grows with the bytes in play, never with their square, however the
    // block is made; tests and benchmarks read it.
    qint64 examinedBytes = 0;

    // ---- recognition and dispatch ----
    int getDeviceType(QString path, bool askFamily);
    bool isTSFile(QString path);
    int getVideoInfo(QString path, QMap<QString, VideoInfo_t> &map, QVector<VideoInfo_t> &samples,
                     QVector<QByteArray> &records, QByteArray *separator, QByteArray *marker,
                     QByteArray *trailer, bool askFamily);

    // ---- transport-stream reader ----
    bool getFileInfo_tsFile(QString path, QMap<QString, VideoInfo_t> &map, QVector<VideoInfo_t> &samples);
    void info2videoInfo_tsFile(QByteArray packet, int index, QDateTime &runClock,
                               QVector<VideoInfo_t> &samples);

    // ---- iCatch reader ----
    bool getFileInfo_icatch(QString path, QVector<QByteArray> &records, QByteArray *separator,
                            QByteArray *marker, QByteArray *trailer);
    void info2videoInfo_icatch(DeviceType type, QVector<QByteArray> &records, QMap<QString, VideoInfo_t> &map,
                               QVector<VideoInfo_t> &samples);

    // ---- Novatek reader ----
    bool getFileInfo_novatek(DeviceType type, QString path, QByteArray &table, QVector<QByteArray> &records);
    void info2videoInfo_novatek(DeviceType type, QVector<QByteArray> &records,
                                QMap<QString, VideoInfo_t> &map, QVector<VideoInfo_t> &samples);

    // ---- exported-block reader ----
    bool getFileInfo_novatek_trim(QString path, QVector<QByteArray> &records);
    void info2videoInfo_movatek_trim(QVector<QByteArray> &records, QMap<QString, VideoInfo_t> &map,
                                     QVector<VideoInfo_t> &samples);

    // ---- shared conversions ----
    static qint64 getSize(QString path);
    static float Round(double x, unsigned n);
    static QString getGPS_Dir_s(float heading);
    // QString::number(x, 'g', precision) for precisions 6 to 17 (the decimal texts of the
    // samples), mostly without the toolkit's slower formatter.
    static QString numberText(double x, int precision);
    static float getGPS2d(float lat1, float lon1, float lat2, float lon2);
    static int reversalHex2Int(const QByteArray &bytes);
    static double reversalHexdouble(const QByteArray &bytes);
    static double reversalHex2double(const QByteArray &bytes);
    // Key of sample i in the time map: "hh:mm:ss" of i seconds, empty from 24 hours on.
    static QString timeKey(int index);
    // Parses "yyyyMMddhhmmss" as a wall-clock date and time (invalid when it does not
    // parse). The result is kept in Qt::UTC: the run clock then counts plain seconds,
    // never shifted by a daylight-saving change of the computer's time zone.
    static QDateTime parseRecordTime(const QByteArray &text);
    // "hh:mm:ss  dd/MM/yyyy", empty for an invalid date-time.
    static QString formatRecordTime(const QDateTime &dateTime);

    // Upper bound on the samples of one file (48 hours at one sample a second); only a
    // hostile file reaches it, and its readers stop there.
    static const int maxSamples = 172800;
};
