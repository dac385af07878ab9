#include "media/mediaprobe.h"

#include "media/enginelibrary.h"
#include "media/libavlog.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <optional>

namespace media {

namespace {

QHash<QString, QString> tags(const AVDictionary *dict)
{
    QHash<QString, QString> out;
    const AVDictionaryEntry *e = nullptr;
    while ((e = lib().av_dict_get(dict, "", e, AV_DICT_IGNORE_SUFFIX)))
        out.insert(QString::fromUtf8(e->key), QString::fromUtf8(e->value));
    return out;
}

struct Packet {
    AVPacket *packet = lib().av_packet_alloc();
    ~Packet() { lib().av_packet_free(&packet); }
};

struct FormatContext {
    AVFormatContext *ctx = nullptr;
    ~FormatContext()
    {
        if (ctx)
            lib().avformat_close_input(&ctx);
    }
};

QString text(const char *source)
{
    return QCoreApplication::translate("media::Player", source);
}

QString openError(int code)
{
    if (code == AVERROR_INVALIDDATA || code == AVERROR_EOF)
        return text("it is not a video file the player can read");
    if (code == AVERROR(EACCES) || code == AVERROR(EPERM))
        return text("the player may not read it (permission denied)");
    char message[AV_ERROR_MAX_STRING_SIZE] = {};
    lib().av_strerror(code, message, sizeof message);
    return text("it cannot be opened (%1)").arg(QString::fromLocal8Bit(message));
}

// A file opened for a probe. A file that fails here is reported to the user; libav's own
// words on it stay at debug level while it is open (the engine gives its own when it
// plays).
struct ProbeInput {
    std::optional<LibavQuietScope> quiet;
    FormatContext fc;

    bool open(const QString &path, QString *why)
    {
        if (!engine::library()) {
            *why = text("the playback engine could not be started");
            return false;
        }
        installLibavLog();
        quiet.emplace();
        const QByteArray name = QFile::encodeName(path);
        if (const int opened = lib().avformat_open_input(&fc.ctx, name.constData(), nullptr, nullptr);
            opened < 0) {
            *why = openError(opened);
            return false;
        }
        return true;
    }
};

// How far into a file a sound stream's first packet is looked for when libav's probe
// stopped before it: as far as libav's own probe looks into an MPEG stream (7 s of it)
// when its byte limit does not stop it first.
const qint64 kSoundSearchUs = 7 * 1000000;
// And at most this much of the file is read, the probe's own part included, whatever
// the timestamps say (they may restart, as in files joined end to end, or be missing):
// the probe runs on the window's thread when a file is opened. About a second of a
// transport stream at 230 Mbit/s, whose muxer places the first sound within 0.3 s.
const qint64 kSoundSearchBytes = 32 * 1024 * 1024;

// The sound stream libav's probe missed: a stream of the sound type that a decoder
// exists for, whose parameters the probe did not learn because none of its packets lay
// in the part it read (5 MB, a fraction of a second of a transport stream at hundreds
// of Mbit/s, where the muxer placed the first sound later). Reads on, packets only
// without decoding, until a packet of such a stream comes (its index is returned), the
// file ends, the packets pass kSoundSearchUs from the first one, or kSoundSearchBytes
// of the file have been read (-1 for those).
int soundFoundLater(AVFormatContext *ctx)
{
    QVector<bool> candidate(int(ctx->nb_streams), false);
    bool any = false;
    for (unsigned i = 0; i < ctx->nb_streams; ++i) {
        const AVCodecParameters *par = ctx->streams[i]->codecpar;
        if (par->codec_type == AVMEDIA_TYPE_AUDIO && lib().avcodec_find_decoder(par->codec_id))
            candidate[int(i)] = any = true;
    }
    Packet pkt;
    if (!any || !pkt.packet)
        return -1;
    const AVRational us{1, 1000000};
    qint64 first = AV_NOPTS_VALUE;
    while (lib().av_read_frame(ctx, pkt.packet) >= 0) {
        const int index = pkt.packet->stream_index;
        const qint64 at = pkt.packet->dts != AV_NOPTS_VALUE ? pkt.packet->dts : pkt.packet->pts;
        lib().av_packet_unref(pkt.packet);
        if (index < 0 || index >= candidate.size())
            continue; // a stream that came up while reading
        if (candidate[index])
            return index;
        if (ctx->pb && ctx->pb->bytes_read >= kSoundSearchBytes)
            break;
        if (at == AV_NOPTS_VALUE)
            continue;
        const qint64 atUs = lib().av_rescale_q(at, ctx->streams[index]->time_base, us);
        if (first == AV_NOPTS_VALUE)
            first = atUs;
        else if (atUs - first > kSoundSearchUs)
            break;
    }
    return -1;
}

// Where the pictures of a file cut short end, in milliseconds from the file's start: the
// time of the first picture of `st` whose data lies past the file's end, by the index the
// container's header holds (MP4, MOV); every picture before it is in the file. 0 when all
// are, and for containers without such an index (a transport stream cut short simply
// ends earlier).
qint64 readableEnd(const AVFormatContext *ctx, AVStream *st, qint64 fileSize)
{
    if ((ctx->iformat->flags & AVFMT_TS_DISCONT) || fileSize <= 0)
        return 0;
    const int count = lib().avformat_index_get_entries_count(st);
    const auto pastTheEnd = [&](const AVIndexEntry *e) {
        return e && e->pos >= 0 && e->pos + e->size > fileSize;
    };
    if (count <= 0 || !pastTheEnd(lib().avformat_index_get_entry(st, count - 1)))
        return 0;
    for (int i = 0; i < count; ++i) {
        const AVIndexEntry *e = lib().avformat_index_get_entry(st, i);
        if (!pastTheEnd(e))
            continue;
        qint64 ms = lib().av_rescale_q(e->timestamp, st->time_base, AVRational{1, 1000});
        if (ctx->start_time != AV_NOPTS_VALUE)
            ms -= ctx->start_time / (AV_TIME_BASE / 1000);
        // At least a moment: 0 would read as a whole file.
        return qMax<qint64>(1, ms);
    }
    return 0;
}

} // namespace

bool probeMedia(const QString &path, Statistics *out, QString *why)
{
    *out = Statistics();
    QString reason;
    if (!why)
        why = &reason;
    const QFileInfo info(path);
    if (info.isFile() && info.size() == 0) {
        *why = text("the file is empty");
        return false;
    }
    ProbeInput input;
    if (!input.open(path, why))
        return false;
    AVFormatContext *const ctx = input.fc.ctx;

    // Containers that describe their streams up front (MP4, MOV) need no
    // decoding here; the others are read until the parameters are known.
    bool complete = ctx->nb_streams > 0;
    for (unsigned i = 0; i < ctx->nb_streams; ++i) {
        const AVCodecParameters *par = ctx->streams[i]->codecpar;
        if (par->codec_type == AVMEDIA_TYPE_VIDEO && (par->width <= 0 || par->format < 0))
            complete = false;
    }
    if (!complete && lib().avformat_find_stream_info(ctx, nullptr) < 0) {
        *why = text("it is not a video file the player can read");
        return false;
    }

    const int v = lib().av_find_best_stream(ctx, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    // libav offers only a sound stream whose parameters its probe learnt.
    int a = lib().av_find_best_stream(ctx, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
    if (a < 0)
        a = soundFoundLater(ctx);
    const bool hasVideo = v >= 0 && lib().avcodec_find_decoder(ctx->streams[v]->codecpar->codec_id);
    const bool hasAudio = a >= 0 && lib().avcodec_find_decoder(ctx->streams[a]->codecpar->codec_id);
    if (!hasVideo && !hasAudio) {
        *why = text("it holds no picture or sound the player can play");
        return false;
    }

    out->url = path;
    out->metadata = tags(ctx->metadata);
    if (ctx->duration != AV_NOPTS_VALUE && ctx->duration > 0)
        out->duration = ctx->duration / (AV_TIME_BASE / 1000);

    auto fill = [&](int index, Statistics::Common *common) {
        const AVStream *st = ctx->streams[index];
        common->available = true;
        common->codec = QString::fromLatin1(lib().avcodec_get_name(st->codecpar->codec_id));
        common->metadata = tags(st->metadata);
        qint64 ms = out->duration;
        if (st->duration != AV_NOPTS_VALUE && st->duration > 0)
            ms = lib().av_rescale_q(st->duration, st->time_base, AVRational{1, 1000});
        common->total_time = QTime(0, 0).addMSecs(ms);
    };
    if (hasVideo) {
        const AVStream *st = ctx->streams[v];
        fill(v, &out->video);
        out->video_only.width = st->codecpar->width;
        out->video_only.height = st->codecpar->height;
        // The coded size of the decoder is not known without decoding; the
        // container's size stands in for it.
        out->video_only.coded_width = st->codecpar->width;
        out->video_only.coded_height = st->codecpar->height;
        const AVRational fr = st->avg_frame_rate.num > 0 ? st->avg_frame_rate : st->r_frame_rate;
        if (fr.num > 0 && fr.den > 0)
            out->video_only.frame_rate = av_q2d(fr);
        // The player's positions count from the file's start: the picture may begin
        // later (the sound a frame earlier) and end earlier.
        if (st->duration != AV_NOPTS_VALUE && st->duration > 0) {
            qint64 start = 0;
            if (st->start_time != AV_NOPTS_VALUE) {
                start = lib().av_rescale_q(st->start_time, st->time_base, AVRational{1, 1000});
                if (ctx->start_time != AV_NOPTS_VALUE)
                    start -= ctx->start_time / (AV_TIME_BASE / 1000);
            }
            out->video_only.start = qMax<qint64>(0, start);
            out->video_only.end =
                out->video_only.start + lib().av_rescale_q(st->duration, st->time_base, AVRational{1, 1000});
        }
        out->readable_end = readableEnd(ctx, ctx->streams[v], info.size());
    }
    if (hasAudio)
        fill(a, &out->audio);
    return true;
}

namespace {

// A file opened for a read of the packets of its best video stream; the other streams
// are left unread.
struct VideoPackets {
    ProbeInput input;
    Packet pkt;
    int stream = -1;

    // `streamInfo`: the first packets are read for the streams' facts (and the file's
    // start time) also where the header describes the streams. False with the cause in
    // `why`.
    bool open(const QString &path, bool streamInfo, QString *why)
    {
        if (!input.open(path, why))
            return false;
        AVFormatContext *const ctx = input.fc.ctx;
        if ((streamInfo || ctx->nb_streams == 0) && lib().avformat_find_stream_info(ctx, nullptr) < 0) {
            *why = text("it is not a video file the player can read");
            return false;
        }
        stream = lib().av_find_best_stream(ctx, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
        if (stream < 0) {
            *why = text("it holds no video stream");
            return false;
        }
        for (unsigned i = 0; i < ctx->nb_streams; ++i)
            if (int(i) != stream)
                ctx->streams[i]->discard = AVDISCARD_ALL;
        if (!pkt.packet) {
            *why = text("there is no memory to read it");
            return false;
        }
        return true;
    }

    AVFormatContext *context() const { return input.fc.ctx; }
    const AVStream *videoStream() const { return input.fc.ctx->streams[stream]; }
    // The file's clock starts here (µs).
    qint64 origin() const { return context()->start_time != AV_NOPTS_VALUE ? context()->start_time : 0; }

    // Reads on from where the demuxer stands and hands each packet of the stream that
    // the container does not hide to `take` until it returns false or the file ends (a
    // damaged end ends the reading too). False when `stop` was set meanwhile.
    template <typename Take> bool read(const std::atomic_bool *stop, Take take)
    {
        AVPacket *const packet = pkt.packet;
        while (lib().av_read_frame(context(), packet) >= 0) {
            if (stop && stop->load(std::memory_order_relaxed)) {
                lib().av_packet_unref(packet);
                return false;
            }
            const bool more =
                packet->stream_index != stream || (packet->flags & AV_PKT_FLAG_DISCARD) || take(packet);
            lib().av_packet_unref(packet);
            if (!more)
                break;
        }
        return true;
    }
};

} // namespace

bool probeVideoFrames(const QString &path, VideoFrames *out, QString *why, const std::atomic_bool *stop)
{
    *out = VideoFrames();
    QString reason;
    if (!why)
        why = &reason;
    VideoPackets video;
    // Only formats without a header need a look at their first packets to find streams.
    if (!video.open(path, false, why))
        return false;
    const AVStream *st = video.videoStream();
    const AVRational us{1, 1000000};

    qint64 first = AV_NOPTS_VALUE, end = AV_NOPTS_VALUE, longest = 0;
    int count = 0;
    // What was read before a damaged end counts.
    const bool read = video.read(stop, [&](const AVPacket *p) {
        const qint64 at = p->pts != AV_NOPTS_VALUE ? p->pts : p->dts;
        if (at != AV_NOPTS_VALUE) {
            const qint64 duration = qMax<qint64>(p->duration, 0);
            ++count;
            first = first == AV_NOPTS_VALUE ? at : qMin(first, at);
            end = end == AV_NOPTS_VALUE ? at + duration : qMax(end, at + duration);
            longest = qMax(longest, duration);
        }
        return true;
    });
    if (!read) {
        *why = text("the reading was stopped");
        return false;
    }

    out->count = count;
    if (count > 0) {
        out->startUs = lib().av_rescale_q(first, st->time_base, us) - video.origin();
        out->endUs = lib().av_rescale_q(end, st->time_base, us) - video.origin();
    }
    const AVRational fr = st->avg_frame_rate.num > 0 ? st->avg_frame_rate : st->r_frame_rate;
    if (fr.num > 0 && fr.den > 0)
        out->intervalUs = lib().av_rescale_q(1, AVRational{fr.den, fr.num}, us);
    else
        out->intervalUs = lib().av_rescale_q(longest, st->time_base, us);
    return true;
}

namespace {

// A key packet of the video stream: when it is shown and decoded (µs of the file's clock).
struct KeyPacket {
    bool found = false;
    qint64 pictureUs = 0;
    qint64 decodeUs = 0;
};

// The times of a packet of `st` in µs of the file's clock, with its key flag; false for
// a packet without a time.
bool keyPacketTimes(const AVStream *st, const AVPacket *p, KeyPacket *times, bool *isKey)
{
    const qint64 shown = p->pts != AV_NOPTS_VALUE ? p->pts : p->dts;
    if (shown == AV_NOPTS_VALUE)
        return false;
    const qint64 decoded = p->dts != AV_NOPTS_VALUE ? p->dts : p->pts;
    const AVRational us{1, 1000000};
    *times = KeyPacket{true, lib().av_rescale_q(shown, st->time_base, us),
                       lib().av_rescale_q(decoded, st->time_base, us)};
    *isKey = (p->flags & AV_PKT_FLAG_KEY) != 0;
    return true;
}

} // namespace

bool findKeyFrame(const QString &path, qint64 atUs, KeyFrame *out, QString *why, const std::atomic_bool *stop)
{
    *out = KeyFrame();
    QString reason;
    if (!why)
        why = &reason;
    VideoPackets video;
    // The file's start, which ffmpeg's -ss counts from, is known only after a look at its
    // first packets.
    if (!video.open(path, true, why))
        return false;
    AVFormatContext *const ctx = video.context();
    const AVStream *st = video.videoStream();
    const qint64 origin = video.origin();
    const qint64 target = origin + qMax<qint64>(atUs, 0);
    // Containers whose timestamps may jump (transport and program streams) have no index:
    // a seek there searches the file for the time and lands near it.
    const bool indexed = !(ctx->iformat->flags & AVFMT_TS_DISCONT);

    KeyPacket key;
    bool completed = true;
    if (indexed) {
        // As ffmpeg seeks its input: to the key frame at or before the time (a file that
        // cannot seek is read from its start, as ffmpeg then does too).
        lib().avformat_seek_file(ctx, -1, INT64_MIN, target, target, 0);
        completed = video.read(stop, [&](const AVPacket *p) {
            KeyPacket times;
            bool isKey = false;
            if (keyPacketTimes(st, p, &times, &isKey) && isKey)
                key = times;
            return !key.found;
        });
    } else {
        // The packets before the time, from ever further back until a key frame is among
        // them; from the file's start, the first key frame after the time when none is.
        for (qint64 window = 2000000;; window *= 2) {
            const qint64 from = target - window;
            const bool fromStart = from <= origin;
            const int sought = fromStart ? lib().avformat_seek_file(ctx, -1, 0, 0, 0, AVSEEK_FLAG_BYTE)
                                         : lib().avformat_seek_file(ctx, -1, INT64_MIN, from, from, 0);
            if (sought < 0 && !fromStart)
                continue;
            if (sought < 0) {
                *why = text("it cannot be read from its start");
                return false;
            }
            KeyPacket before, after;
            completed = video.read(stop, [&](const AVPacket *p) {
                KeyPacket times;
                bool isKey = false;
                if (!keyPacketTimes(st, p, &times, &isKey))
                    return true;
                if (isKey && times.pictureUs <= target)
                    before = times;
                else if (isKey && !after.found)
                    after = times;
                // Whatever is decoded after the time is also shown after it.
                if (times.decodeUs > target)
                    return fromStart && !before.found && !after.found;
                return true;
            });
            key = before.found ? before : after;
            if (before.found || fromStart || !completed)
                break;
        }
    }
    if (!completed) {
        *why = text("the reading was stopped");
        return false;
    }
    if (!key.found) {
        *why = text("its picture holds no key frame");
        return false;
    }
    out->pictureUs = key.pictureUs - origin;
    out->decodeUs = key.decodeUs - origin;
    out->seeksToKeyFrame = indexed;
    return true;
}

} // namespace media
