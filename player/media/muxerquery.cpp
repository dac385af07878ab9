#include "media/muxerquery.h"

#include "media/enginelibrary.h"

#include <QByteArray>

#include <cstring>

namespace media {

namespace {

// What a muxer writes as a stream of its kind although libavformat does not say so: the
// transport stream's muxer gives these their own stream types (any other codec, an
// MJPEG picture or PCM sound, becomes a data stream and is lost to a player), and the
// AVI muxer writes HEVC under the tag hev1, which libavformat reads back.
struct Mapped {
    const char *muxer;
    const char *codecs[10];
};
const Mapped kMapped[] = {
    {"mpegts", {"mpeg1video", "mpeg2video", "mpeg4", "h264", "hevc", "mp2", "mp3", "aac", "ac3", nullptr}},
    {"avi", {"hevc", nullptr}},
};

bool mapped(const char *muxer, const QByteArray &codec)
{
    for (const Mapped &entry : kMapped) {
        if (std::strcmp(entry.muxer, muxer) != 0)
            continue;
        for (const char *const *name = entry.codecs; *name; ++name)
            if (codec == *name)
                return true;
    }
    return false;
}

// ffmpeg refuses a stream whose tag the muxer's tables give to another codec, or whose
// codec they give another tag only (at its normal strictness).
bool takesTag(const AVOutputFormat *format, AVCodecID id, const QByteArray &tag)
{
    if (!format->codec_tag)
        return true; // the muxer has no tags of its own
    const unsigned int fourcc = MKTAG(tag.at(0), tag.at(1), tag.at(2), tag.at(3));
    const AVCodecID tagged = lib().av_codec_get_id(format->codec_tag, fourcc);
    if (tagged == id)
        return true;
    unsigned int own = 0;
    return tagged == AV_CODEC_ID_NONE && !lib().av_codec_get_tag2(format->codec_tag, id, &own);
}

} // namespace

bool muxerKeeps(const QString &ending, const QString &codec, const QString &tag)
{
    if (ending.isEmpty() || codec.isEmpty() || (!tag.isEmpty() && tag.size() != 4) || !engine::library())
        return false;
    const QByteArray fileName = QByteArray("output") + ending.toLower().toUtf8();
    const AVOutputFormat *format = lib().av_guess_format(nullptr, fileName.constData(), nullptr);
    const QByteArray codecName = codec.toLower().toLatin1();
    const AVCodecDescriptor *descriptor = lib().avcodec_descriptor_get_by_name(codecName.constData());
    if (!format || !descriptor)
        return false;
    const bool kept = lib().avformat_query_codec(format, descriptor->id, FF_COMPLIANCE_NORMAL) == 1 ||
                      mapped(format->name, codecName);
    return kept && (tag.isEmpty() || takesTag(format, descriptor->id, tag.toLatin1()));
}

} // namespace media
