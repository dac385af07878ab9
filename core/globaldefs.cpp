/*
 * Defines the shared layout size and registers the value types with Qt during static
 * initialization.
 */
#include "globaldefs.h"
#include "videoinfo.h"

#include <QVector>

// External linkage comes from the header's extern declarations; a namespace-scope const is
// otherwise local to its file.
const int WIDTH = 1200;
const int HEIGHT = 675;

namespace {
// Queued signal arguments are looked up by these names.
const int registered = [] {
    qRegisterMetaType<FileInfo_t>("FileInfo_t");
    qRegisterMetaType<PlaybackInfo_t>("PlaybackInfo_t");
    qRegisterMetaType<PlaybackInfo2_t>("PlaybackInfo2_t");
    qRegisterMetaType<QVector<PlaybackInfo2_t>>("QVector<PlaybackInfo2_t>");
    qRegisterMetaType<MediaPlayerStatus>("MediaPlayerStatus");
    qRegisterMetaType<OP_Mode>("OP_Mode");
    qRegisterMetaType<DrawInfo_t>("DrawInfo_t");
    qRegisterMetaType<VideoInfo_t>("VideoInfo_t");
    qRegisterMetaType<DeviceType>("DeviceType");
    return 0;
}();
}
