#pragma once

#include <QMap>
#include <QMetaType>
#include <QString>
#include <QVector>

// One telemetry sample: one second of video.
struct VideoInfo_t {
    QString gpsTime;
    QString runTime;
    QString latitudeDMS;
    QString latitudeDec;
    double latitude = 0;
    QString longitudeDMS;
    QString longitudeDec;
    double longitude = 0;
    float altitude = 0;
    double speedKmh = 0;
    double speedMph = 0;
    float gsensorX = 0;
    float gsensorY = 0;
    float gsensorZ = 0;
    QString direction;
    QString heading;
};

Q_DECLARE_METATYPE(VideoInfo_t)

// A file's samples in second order, and the same samples keyed by "hh:mm:ss".
using VideoInfoList = QVector<VideoInfo_t>;
using VideoInfoMap = QMap<QString, VideoInfo_t>;

// Camera model or format family of a video file.
enum DeviceType : int {
    DeviceICatchGroup = 0,
    DeviceNovatekGroup = 1,
    DeviceICAT63 = 2,
    DeviceK90 = 3,
    DevicePLNX606E = 4,
    DeviceUnused5 = 5,
    DeviceQ7 = 6,
    DeviceNovatek = 7,
    DevicePLNX604E = 8,
    DevicePLNX605E = 9,
    DeviceUnused10 = 10,
    DevicePLNX608E = 11,
    DevicePLNX607E = 12,
    DeviceTQMB804E = 13,
    DeviceTQMB805E = 14,
    DevicePLNX602 = 15,
    DevicePLNX603E = 16,
    DeviceTQMB802 = 17,
    DeviceTQMB803E = 18,
    DeviceNovatek5x = 19,
    DeviceTrim = 20,
    DeviceTS = 21,
    DeviceUnknown = 22
};

Q_DECLARE_METATYPE(DeviceType)
