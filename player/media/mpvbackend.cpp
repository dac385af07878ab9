#include "media/mpvbackend.h"

#include "media/enginelibrary.h"
#include "media/framerenderer.h"
#include "media/libavlog.h"
#include "media/medialog.h"
#include "media/mediaprobe.h"
#include "media/processmemory.h"
#include "media/soundoutputs.h"
#include "media/videooutput.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <clocale>
#include <cmath>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <map>
#include <mutex>
#include <thread>

namespace media {

namespace {

struct HandleDeleter {
    void operator()(mpv_handle *h) const { lib().mpv_terminate_destroy(h); }
};
using MpvHandle = std::unique_ptr<mpv_handle, HandleDeleter>;

enum PropertyId : uint64_t {
    TimePos = 1,
    Duration,
    DisplayWidth,
    DisplayHeight,
    Width,
    Height,
    Volume,
    FrameDrops,
    DecoderFrameDrops,
    EofReached,
    Pause
};

// Answers to property reads. The GUI thread never reads a property
// synchronously: a synchronous read waits for the engine's core, which may
// itself be waiting (on an audio device, a slow disk). Reads are asked for
// with lib().mpv_get_property_async(); the answer carries the kind and the open()
// it belongs to.
enum ReplyKind : uint64_t { LoadedDuration = 1, RestartPosition = 2, EndCheck = 3 };
// The tag of a volume setting's reply (other settings carry 0).
const uint64_t volumeSetTag = 1;
uint64_t replyTag(ReplyKind kind, int generation)
{
    return (uint64_t(uint32_t(generation)) << 8) | kind;
}

// libmpv reads and writes numbers in the C locale. The program sets it in
// main() before any thread exists; players made elsewhere (tests, tools) get
// it here, where it is not already set.
void ensureNumericLocale()
{
    const char *current = std::setlocale(LC_NUMERIC, nullptr);
    if (!current || std::strcmp(current, "C") != 0)
        std::setlocale(LC_NUMERIC, "C");
}

// The audio outputs, chosen once per process; ZENTROK_MPV_AO overrides.
QByteArray audioOutputs()
{
    static const QByteArray outputs = [] {
        const QByteArray chosen = audioOutputList(SoundEnvironment::current());
        if (chosen == "null")
            qCDebug(lcMedia, "No sound server or sound card found: videos play without sound.");
        else
            qCDebug(lcMedia, "Audio outputs: %s.", chosen.constData());
        return chosen;
    }();
    return outputs;
}

// Warnings and errors of the engine that come in normal use and do no harm.
bool isExpectedEngineMessage(const char *prefix, const char *text)
{
    // The silent output, asked to start while it is paused: it starts later.
    if (qstrcmp(prefix, "ao/null") == 0 && std::strstr(text, "illegal state"))
        return true;
    // OpenGL drawn in software, where the OpenGL path was forced.
    return qstrcmp(prefix, "libmpv_render") == 0 && std::strstr(text, "Suspected software renderer");
}

void logOnce(const QString &text)
{
    static QSet<QString> told;
    if (told.contains(text))
        return;
    told.insert(text);
    qCDebug(lcMedia).noquote() << text << "(harmless; said once)";
}

// The commands this adapter sends. A command's reply carries its name's index
// in commandNames plus one in the low byte, and the open() it was sent under
// above it.
const char *const commandNames[] = {"loadfile", "stop", "seek", "frame-step"};
uint64_t commandTag(const char *name, int generation)
{
    for (size_t i = 0; i < std::size(commandNames); ++i)
        if (qstrcmp(commandNames[i], name) == 0)
            return (uint64_t(uint32_t(generation)) << 8) | (i + 1);
    return 0;
}
// Replies to frame grabs carry this bit and the request's number.
constexpr uint64_t ScreenshotTag = uint64_t(1) << 62;

// Reasons of a failed playback, for the user.
QString endReason(int error)
{
    switch (error) {
    case MPV_ERROR_UNKNOWN_FORMAT:
        return QCoreApplication::translate("media::Player", "it is not a video file the player can read");
    case MPV_ERROR_NOTHING_TO_PLAY:
        return QCoreApplication::translate("media::Player",
                                           "it holds no picture or sound the player can play");
    default:
        return QCoreApplication::translate("media::Player", "the engine could not play it (%1)")
            .arg(QString::fromUtf8(lib().mpv_error_string(error)));
    }
}

class MpvBackend : public QObject, public PlayerBackend
{
public:
    MpvBackend();
    ~MpvBackend() override;

    bool canOpen(const QString &path, QString *why) override;
    void open(const QString &path) override;
    void close() override;
    void setPaused(bool paused) override;
    void seek(qint64 ms) override;
    void frameStep() override;
    void setSpeed(qreal speed) override;
    void setVolume(qreal gain) override;
    void setMute(bool mute) override;
    void setRenderer(VideoOutput *output) override;
    void holdPicture(bool hold) override;
    qint64 position() const override { return qint64(std::llround(m_timePos * 1000.0)); }
    // Frames at the video's own size are only handed out by grabFrame().
    QImage currentFrame() const override { return QImage(); }
    void grabFrame(std::function<void(const QImage &)> done) override;

private:
    bool start();

private:
    static void onWakeup(void *self);
    void drain();
    void handle(const mpv_event *event);
    void onPropertyChange(uint64_t id, const mpv_event_property *property);
    void onFrame(const RenderedPicture &picture);
    void showFrame();
    void updateFrameSize();
    void updateRenderTarget();
    void onScreenshot(const mpv_event *event);
    bool command(std::initializer_list<const char *> args);
    void failLater(const QString &reason);
    void handleReply(const mpv_event *event);
    void handleCommandReply(const mpv_event *event);
    void fileLoaded();
    void reportLoaded();

    MpvHandle m_mpv;
    std::unique_ptr<FrameRenderer> m_renderer;
    std::atomic<bool> m_drainQueued{false};
    QPointer<VideoOutput> m_output;
    QMetaObject::Connection m_outputSize;
    RenderedPicture m_frame; // the picture last shown, for a renderer given later
    // Frame grabs asked for, by request number; each answered once.
    struct Grab {
        int generation; // the open() it was asked under
        std::function<void(const QImage &)> done;
    };
    std::map<uint64_t, Grab> m_grabs;
    uint64_t m_grabCount = 0;
    Statistics m_probe;
    // The last file looked at: open() of the file canOpen() has just looked
    // at takes that answer instead of reading the container again.
    struct ProbeResult {
        QString path;
        qint64 size = -1;
        QDateTime modified;
        bool ok = false;
        Statistics statistics;
        QString why;
    } m_lastProbe;
    bool probe(const QString &path, Statistics *out, QString *why);
    void finishStep();
    // Tells the render thread whether the engine is to stand on its picture.
    void tellStill();
    // Who a line of the frame log is of: the render thread's own lines name it too.
    void *frameLogId() const { return m_renderer.get(); }
    // Tells the listener the file played to its end (the engine keeps it open).
    void reportEnd();
    double m_timePos = 0;
    // What the engine was told last: a still picture (loaded paused, paused, a frame
    // step) or playing; and whether it stands at the end of the file.
    bool m_toldPaused = true;
    bool m_eofReached = false;
    // Pictures are not shown (holdPicture()); those rendered since the last seek.
    bool m_pictureHeld = false;
    int m_framesSinceSeek = 0;
    // The engine's calls for a render when it last restarted (a seek or a load done). A
    // picture whose draw had not seen them all shows a moment before it: one handed over
    // late, on a busy machine, is not shown (the restart's own picture is on its way).
    int m_restartCalls = 0;
    // A forward frame step is with the engine: answered when the position moves from
    // where it started, or by the guard.
    bool m_stepUnderWay = false;
    // A frame step's own pause, which the engine makes after the picture, is still to be
    // told: it can come after a Play sent as the picture's position came.
    bool m_stepPauseDue = false;
    double m_stepFrom = 0;
    QTimer m_stepGuard;
    // A restart completes a seek only once the engine has taken that seek:
    // the restart of starting playback, or of an earlier seek, can arrive
    // after a later seek was sent, and its position is not the one asked for.
    int m_seeksUnanswered = 0; // seek commands of this file whose reply is still to come
    // The engine began a seek after the last seek command was answered: the one asked
    // for (the engine answers a seek as it takes it up and begins it afterwards). The
    // restart of a file's start can come between the two on a busy machine.
    bool m_seekBegun = true;
    quint64 m_seeksSent = 0;
    quint64 m_seeksSentAtRestart = 0; // m_seeksSent when the position was last asked for
    quint64 m_seeksFinished = 0;      // m_seeksSent when a seek was last reported done
    quint64 m_endCheckSeeks = 0;      // m_seeksSent when the end was last asked for
    double m_duration = 0;
    double m_requestedVolume = -1;
    int m_volumeSetsPending = 0; // volume settings the engine has not answered yet
    int64_t m_frameDrops = 0;
    int64_t m_decoderFrameDrops = 0;
    int m_delivered = 0;
    QSize m_displaySize;
    QSize m_videoSize;
    // The engine's playlist entry of the file we opened, from the reply to its
    // loadfile: a file replaced before the engine began to load it gets no
    // start event at all, so events are matched by entry, never counted.
    int64_t m_currentEntry = -1;
    int64_t m_startedEntry = -1; // entry of the engine's latest start event
    bool m_entryFromNextStart = false;
    int m_openCount = 0; // a failure reported later must still concern the latest open()
    bool m_closed = true;
    bool m_started = false; // start() ran (m_mpv says whether it worked)
    bool m_mute = false;
    double m_speed = 1.0;
    bool m_fileLoaded = false;   // mpv loaded the file we opened
    bool m_loadReported = false; // ... and the listener was told
};

MpvBackend::MpvBackend()
{
    ensureNumericLocale();
    boundMallocArenas();
    // Long enough for a picture of a large video decoded on a busy machine.
    m_stepGuard.setInterval(2000);
    m_stepGuard.setSingleShot(true);
    connect(&m_stepGuard, &QTimer::timeout, this, &MpvBackend::finishStep);
}

// The engine starts with the first file, not with the player: a window with
// two players shows without waiting for libmpv to load and start twice.
bool MpvBackend::start()
{
    if (m_started)
        return bool(m_mpv);
    m_started = true;
    if (!engine::library())
        return false;
    m_mpv.reset(lib().mpv_create());
    if (!m_mpv) {
        qCWarning(lcMedia, "The playback engine (libmpv) could not be created.");
        return false;
    }
    mpv_handle *h = m_mpv.get();
    const char *options[][2] = {
        {"config", "no"},
        {"load-scripts", "no"},
        {"ytdl", "no"},
        {"osc", "no"},
        // mpv's built-in scripts (statistics page, console, conditional
        // profiles) each run a Lua interpreter on a thread of its own and
        // load fonts; nothing here uses them.
        {"load-stats-overlay", "no"},
        {"load-osd-console", "no"},
        {"load-auto-profiles", "no"},
        {"input-default-bindings", "no"},
        {"input-vo-keyboard", "no"},
        {"terminal", "no"},
        {"idle", "yes"},
        // A still picture sought at (or past) the end of the pictures stays there: the
        // engine would end the file once its sound ran out too, also while paused. Its
        // end while playing is reported as an end (see EofReached).
        {"keep-open", "yes"},
        {"vo", "libmpv"},
        // Frames are copied back to memory: the software renderer needs them
        // there. Probed once per process, so that machines without a graphics
        // driver do not try (and log) every decoder on every file.
        {"hwdec", hardwareDecoding().constData()},
        // Copy-back decoding needs no interop with OpenGL: none is probed.
        {"gpu-hwdec-interop", "no"},
        // Few decoder threads: frame threading holds back as many frames as it
        // has threads, which delays the first frame after a load or a seek.
        {"vd-lavc-threads", "4"},
        {"keepaspect", "no"}, // frames are rendered at the video's own size
        {"osd-level", "0"},
        {"sub-font-provider", "none"}, // no font scan: nothing is drawn over the video by mpv
        {"sid", "no"},
        {"sub-auto", "no"},
        {"audio-display", "no"},
        {"volume-max", "200"},
        {"pause", "yes"},
        // Every file opens at its start: a file whose edit list hides pictures before it
        // (a stream copy from the key frame before a cut) shows its first visible picture
        // when loaded paused, not the hidden key frame the decoder meets first.
        {"start", "0"},
    };
    for (const auto &option : options) {
        if (lib().mpv_set_option_string(h, option[0], option[1]) < 0)
            qCWarning(lcMedia, "The playback engine refused the option %s=%s.", option[0], option[1]);
    }
    // The audio outputs are named, never left to mpv: its last resort (SDL)
    // crashed on machines without a sound device. Overrides for tests and
    // troubleshooting: ZENTROK_MPV_AO picks the audio outputs ("null" in
    // tests), ZENTROK_MPV_OPTIONS holds "name=value" pairs separated by commas.
    const QByteArray aoOverride = qgetenv("ZENTROK_MPV_AO");
    const QByteArray ao = aoOverride.isEmpty() ? audioOutputs() : aoOverride;
    if (lib().mpv_set_option_string(h, "ao", ao.constData()) < 0) {
        // An output this libmpv was built without: keep the ones it knows.
        QByteArrayList known;
        for (const QByteArray &name : ao.split(','))
            if (lib().mpv_set_option_string(h, "ao", name.constData()) >= 0)
                known << name;
        if (!known.contains("null"))
            known << "null";
        qCDebug(lcMedia, "The playback engine knows only some of the audio outputs %s; using %s.",
                ao.constData(), known.join(',').constData());
        lib().mpv_set_option_string(h, "ao", known.join(',').constData());
    }
    for (const QByteArray &pair : qgetenv("ZENTROK_MPV_OPTIONS").split(',')) {
        const int eq = pair.indexOf('=');
        if (eq <= 0)
            continue;
        const QByteArray name = pair.left(eq).trimmed(), value = pair.mid(eq + 1).trimmed();
        if (lib().mpv_set_option_string(h, name.constData(), value.constData()) < 0)
            qCWarning(lcMedia, "The playback engine refused the option %s=%s.", name.constData(),
                      value.constData());
    }

    const int initialized = lib().mpv_initialize(h);
    if (initialized < 0) {
        qCWarning(lcMedia, "The playback engine could not start: %s.", lib().mpv_error_string(initialized));
        m_mpv.reset();
        return false;
    }
    // libmpv put its own libav log handler in place; ours goes back.
    installLibavLog();
    lib().mpv_request_log_messages(h,
                                   lcMedia().isDebugEnabled() || lcFrames().isDebugEnabled() ? "v" : "warn");
    lib().mpv_observe_property(h, TimePos, "time-pos", MPV_FORMAT_DOUBLE);
    lib().mpv_observe_property(h, Duration, "duration", MPV_FORMAT_DOUBLE);
    lib().mpv_observe_property(h, DisplayWidth, "dwidth", MPV_FORMAT_INT64);
    lib().mpv_observe_property(h, DisplayHeight, "dheight", MPV_FORMAT_INT64);
    lib().mpv_observe_property(h, Width, "width", MPV_FORMAT_INT64);
    lib().mpv_observe_property(h, Height, "height", MPV_FORMAT_INT64);
    lib().mpv_observe_property(h, Volume, "volume", MPV_FORMAT_DOUBLE);
    lib().mpv_observe_property(h, EofReached, "eof-reached", MPV_FORMAT_FLAG);
    lib().mpv_observe_property(h, Pause, "pause", MPV_FORMAT_FLAG);
    if (lcMedia().isDebugEnabled()) {
        lib().mpv_observe_property(h, FrameDrops, "frame-drop-count", MPV_FORMAT_INT64);
        lib().mpv_observe_property(h, DecoderFrameDrops, "decoder-frame-drop-count", MPV_FORMAT_INT64);
    }

    m_renderer = FrameRenderer::create(h, this, [this](const RenderedPicture &picture) { onFrame(picture); });
    tellStill();
    lib().mpv_set_wakeup_callback(h, &MpvBackend::onWakeup, this);
    // What was asked for before the engine ran.
    if (m_requestedVolume >= 0 &&
        lib().mpv_set_property_async(h, volumeSetTag, "volume", MPV_FORMAT_DOUBLE, &m_requestedVolume) >= 0)
        ++m_volumeSetsPending;
    int mute = m_mute ? 1 : 0;
    lib().mpv_set_property_async(h, 0, "mute", MPV_FORMAT_FLAG, &mute);
    lib().mpv_set_property_async(h, 0, "speed", MPV_FORMAT_DOUBLE, &m_speed);
    updateRenderTarget();
    return true;
}

MpvBackend::~MpvBackend()
{
    if (m_mpv && lcMedia().isDebugEnabled())
        qCDebug(lcMedia, "Frames rendered %d, shown %d; dropped by mpv %lld, by the decoder %lld.",
                m_renderer ? m_renderer->rendered() : 0, m_delivered, static_cast<long long>(m_frameDrops),
                static_cast<long long>(m_decoderFrameDrops));
    if (m_mpv)
        lib().mpv_set_wakeup_callback(m_mpv.get(), nullptr, nullptr);
    // Order matters: the render thread (which frees the render context), then
    // the core.
    m_renderer.reset();
    m_mpv.reset();
}

void MpvBackend::onWakeup(void *self)
{
    auto *backend = static_cast<MpvBackend *>(self);
    if (!backend->m_drainQueued.exchange(true))
        QMetaObject::invokeMethod(
            backend,
            [backend] {
                backend->m_drainQueued = false;
                backend->drain();
            },
            Qt::QueuedConnection);
}

void MpvBackend::drain()
{
    if (!m_mpv)
        return;
    for (;;) {
        mpv_event *event = lib().mpv_wait_event(m_mpv.get(), 0);
        if (event->event_id == MPV_EVENT_NONE)
            break;
        handle(event);
    }
}

void MpvBackend::handle(const mpv_event *event)
{
    switch (event->event_id) {
    case MPV_EVENT_LOG_MESSAGE: {
        const auto *msg = static_cast<const mpv_event_log_message *>(event->data);
        const QString text = QStringLiteral("mpv %1: %2")
                                 .arg(QString::fromUtf8(msg->prefix), QString::fromUtf8(msg->text).trimmed());
        // The engine's own chatter stays at debug level; its warnings and
        // errors are ours, but for the harmless ones it gives in normal use.
        if (msg->log_level > MPV_LOG_LEVEL_WARN && qstrncmp(msg->prefix, "vo", 2) == 0)
            qCDebug(lcFrames, "%lld %p %s", frameLogMs(), frameLogId(), qUtf8Printable(text));
        if (msg->log_level > MPV_LOG_LEVEL_WARN)
            qCDebug(lcMedia).noquote() << text;
        else if (!isExpectedEngineMessage(msg->prefix, msg->text))
            qCWarning(lcMedia).noquote() << text;
        else
            logOnce(text);
        break;
    }
    case MPV_EVENT_GET_PROPERTY_REPLY:
        handleReply(event);
        break;
    case MPV_EVENT_SET_PROPERTY_REPLY:
        if (event->reply_userdata == volumeSetTag && m_volumeSetsPending > 0)
            --m_volumeSetsPending;
        if (event->error < 0)
            qCWarning(lcMedia, "mpv refused a setting: %s.", lib().mpv_error_string(event->error));
        break;
    case MPV_EVENT_COMMAND_REPLY:
        if (event->reply_userdata & ScreenshotTag)
            onScreenshot(event);
        else
            handleCommandReply(event);
        break;
    case MPV_EVENT_PROPERTY_CHANGE:
        onPropertyChange(event->reply_userdata, static_cast<const mpv_event_property *>(event->data));
        break;
    case MPV_EVENT_START_FILE:
        m_startedEntry = static_cast<const mpv_event_start_file *>(event->data)->playlist_entry_id;
        if (m_entryFromNextStart && !m_closed)
            m_currentEntry = m_startedEntry;
        m_entryFromNextStart = false;
        break;
    case MPV_EVENT_FILE_LOADED:
        // The file of the latest start event is loaded.
        if (m_currentEntry >= 0 && m_startedEntry == m_currentEntry)
            fileLoaded();
        break;
    case MPV_EVENT_END_FILE: {
        const auto *end = static_cast<const mpv_event_end_file *>(event->data);
        if (m_currentEntry < 0 || end->playlist_entry_id != m_currentEntry)
            break;
        m_currentEntry = -1;
        const bool wasReported = m_loadReported;
        m_stepUnderWay = false;
        m_stepGuard.stop();
        m_fileLoaded = false;
        m_loadReported = false;
        m_frame = RenderedPicture();
        if (m_renderer)
            m_renderer->forgetFrame();
        tellStill();
        if (end->reason == MPV_END_FILE_REASON_EOF && wasReported) {
            if (listener())
                listener()->backendEnded();
        } else if (end->reason == MPV_END_FILE_REASON_ERROR || end->reason == MPV_END_FILE_REASON_EOF) {
            const QString reason =
                end->reason == MPV_END_FILE_REASON_ERROR
                    ? endReason(end->error)
                    : QCoreApplication::translate("media::Player", "it holds nothing to play");
            if (listener())
                listener()->backendFailed(reason);
        }
        break;
    }
    case MPV_EVENT_SEEK:
        qCDebug(lcFrames, "%lld %p seek begun, %d seeks unanswered", frameLogMs(), frameLogId(),
                m_seeksUnanswered);
        if (m_seeksUnanswered == 0)
            m_seekBegun = true;
        break;
    case MPV_EVENT_PLAYBACK_RESTART:
        qCDebug(lcFrames, "%lld %p restart, %d seeks unanswered%s", frameLogMs(), frameLogId(),
                m_seeksUnanswered, m_seekBegun ? "" : ", the last not begun");
        // The position reached is asked for now; its answer completes the seek.
        if (m_seeksUnanswered > 0 || !m_seekBegun)
            break; // a restart from before the latest seek was taken
        m_seeksSentAtRestart = m_seeksSent;
        if (m_renderer)
            m_restartCalls = m_renderer->engineCalls();
        // The engine shows a frame of the file: one it took up itself on a busy machine
        // is drawn once it stands still.
        if (m_fileLoaded && m_renderer && m_probe.video.available)
            m_renderer->frameShown();
        if (m_fileLoaded &&
            lib().mpv_get_property_async(m_mpv.get(), replyTag(RestartPosition, m_openCount), "time-pos",
                                         MPV_FORMAT_DOUBLE) < 0 &&
            m_loadReported && listener()) {
            m_seeksFinished = m_seeksSent;
            listener()->backendSeekFinished();
        }
        break;
    default:
        break;
    }
}

void MpvBackend::handleCommandReply(const mpv_event *event)
{
    const uint64_t index = (event->reply_userdata & 0xff) - 1;
    const int generation = int(uint32_t(event->reply_userdata >> 8));
    const char *name = index < std::size(commandNames) ? commandNames[index] : "a command";
    const bool current = generation == int(uint32_t(m_openCount)) && !m_closed;
    if (qstrcmp(name, "loadfile") == 0 && current) {
        if (event->error < 0) {
            qCWarning(lcMedia, "mpv refused loadfile: %s.", lib().mpv_error_string(event->error));
            m_closed = true;
            if (listener())
                listener()->backendFailed(endReason(event->error));
            return;
        }
        // The reply comes before the engine starts the file; its entry is
        // matched with the start, load and end events that follow.
        const auto *reply = static_cast<const mpv_event_command *>(event->data);
        const mpv_node &result = reply->result;
        if (result.format == MPV_FORMAT_NODE_MAP && result.u.list) {
            for (int i = 0; i < result.u.list->num; ++i) {
                if (qstrcmp(result.u.list->keys[i], "playlist_entry_id") == 0 &&
                    result.u.list->values[i].format == MPV_FORMAT_INT64)
                    m_currentEntry = result.u.list->values[i].u.int64;
            }
        }
        // An engine that does not name it: the next file it starts.
        m_entryFromNextStart = m_currentEntry < 0;
        return;
    }
    if (qstrcmp(name, "seek") == 0 && current && m_seeksUnanswered > 0) {
        --m_seeksUnanswered;
        // A refused seek begins nothing: the restart to come is the last one taken.
        if (event->error < 0 && m_seeksUnanswered == 0)
            m_seekBegun = true;
        qCDebug(lcFrames, "%lld %p seek answered%s", frameLogMs(), frameLogId(),
                event->error < 0 ? ", refused" : "");
    }
    if (event->error >= 0)
        return;
    // A seek or a step that reaches the engine between two files (the player
    // was stopped or given the next one meanwhile) has nothing to act on:
    // expected. So is a refused load of a file replaced since.
    if (index >= std::size(commandNames) || qstrcmp(name, "stop") == 0)
        qCWarning(lcMedia, "mpv refused %s: %s.", name, lib().mpv_error_string(event->error));
    else
        qCDebug(lcMedia, "mpv refused %s: %s.", name, lib().mpv_error_string(event->error));
}

void MpvBackend::fileLoaded()
{
    if (m_fileLoaded)
        return;
    m_fileLoaded = true;
    // The engine's duration replaces the probe's when it has one.
    if (lib().mpv_get_property_async(m_mpv.get(), replyTag(LoadedDuration, m_openCount), "duration",
                                     MPV_FORMAT_DOUBLE) < 0)
        reportLoaded();
}

void MpvBackend::reportLoaded()
{
    if (!m_fileLoaded || m_loadReported)
        return;
    m_loadReported = true;
    // The previous file's decoder has gone by now.
    trimMemorySoon();
    if (listener())
        listener()->backendLoaded(m_probe);
}

void MpvBackend::handleReply(const mpv_event *event)
{
    const auto kind = ReplyKind(event->reply_userdata & 0xff);
    const int generation = int(uint32_t(event->reply_userdata >> 8));
    if (generation != int(uint32_t(m_openCount)) || !m_fileLoaded)
        return; // the file it concerns has gone since
    const auto *property = static_cast<const mpv_event_property *>(event->data);
    const bool answered = event->error >= 0 && property && property->data;
    double value = 0;
    const bool has = answered && property->format == MPV_FORMAT_DOUBLE;
    if (has)
        value = *static_cast<double *>(property->data);
    switch (kind) {
    case LoadedDuration:
        if (has && value > 0)
            m_probe.duration = qint64(std::llround(value * 1000.0));
        reportLoaded();
        break;
    case EndCheck:
        // Told to play where the file ends: it has ended (unless sought away since).
        if (m_seeksSent == m_endCheckSeeks && answered && property->format == MPV_FORMAT_FLAG &&
            *static_cast<int *>(property->data) != 0 && !m_toldPaused)
            reportEnd();
        break;
    case RestartPosition:
        if (m_seeksSent != m_seeksSentAtRestart)
            return; // a seek was sent since: its own restart completes it
        if (has)
            m_timePos = value;
        m_seeksFinished = m_seeksSent;
        if (m_loadReported && listener())
            listener()->backendSeekFinished();
        break;
    }
}

void MpvBackend::onPropertyChange(uint64_t id, const mpv_event_property *property)
{
    const bool has = property->format != MPV_FORMAT_NONE && property->data;
    switch (id) {
    case TimePos:
        if (has)
            m_timePos = *static_cast<double *>(property->data);
        if (has && m_stepUnderWay && std::abs(m_timePos - m_stepFrom) > 1e-6)
            finishStep();
        break;
    case Duration:
        m_duration = has ? *static_cast<double *>(property->data) : 0;
        break;
    case Pause:
        // A step's pause that the engine made after a Play sent once the step's picture
        // came would leave it paused while told to play: it is told again.
        if (has && *static_cast<int *>(property->data) != 0 && std::exchange(m_stepPauseDue, false) &&
            !m_toldPaused && !m_stepUnderWay && !m_eofReached && m_fileLoaded && m_mpv) {
            int flag = 0;
            lib().mpv_set_property_async(m_mpv.get(), 0, "pause", MPV_FORMAT_FLAG, &flag);
        }
        break;
    case EofReached:
        // The engine holds the file at its end: played there, it has ended; a still
        // picture (paused, or a frame step) stays.
        m_eofReached = has && *static_cast<int *>(property->data) != 0;
        if (m_eofReached && !m_toldPaused)
            reportEnd();
        break;
    case DisplayWidth:
    case DisplayHeight: {
        if (!has)
            break;
        const int v = int(*static_cast<int64_t *>(property->data));
        if (id == DisplayWidth)
            m_displaySize.setWidth(v);
        else
            m_displaySize.setHeight(v);
        updateFrameSize();
        break;
    }
    case Width:
    case Height: {
        if (!has)
            break;
        const int v = int(*static_cast<int64_t *>(property->data));
        if (id == Width)
            m_videoSize.setWidth(v);
        else
            m_videoSize.setHeight(v);
        // Decoding starts after the file is loaded; earlier values belong to
        // the previous file.
        if (m_fileLoaded && !m_videoSize.isEmpty() && listener())
            listener()->backendVideoSizeChanged(m_videoSize);
        break;
    }
    case FrameDrops:
    case DecoderFrameDrops:
        if (has)
            (id == FrameDrops ? m_frameDrops : m_decoderFrameDrops) = *static_cast<int64_t *>(property->data);
        break;
    case Volume:
        // mpv clamps silently; say so when the level differs from the request.
        // A level told while a newer request is on its way is an earlier one.
        if (has && m_requestedVolume >= 0 && m_volumeSetsPending == 0 &&
            qAbs(*static_cast<double *>(property->data) - m_requestedVolume) > 0.5)
            qCWarning(lcMedia, "The playback engine set the volume to %.1f instead of %.1f.",
                      *static_cast<double *>(property->data), m_requestedVolume);
        break;
    default:
        break;
    }
}

void MpvBackend::updateFrameSize()
{
    if (m_displaySize.isEmpty())
        return;
    // The output works out the size it wants pictures at from the frame size.
    if (m_output)
        m_output->setVideoFrameSize(m_displaySize);
    updateRenderTarget();
}

void MpvBackend::updateRenderTarget()
{
    if (m_renderer)
        m_renderer->setTarget({m_output ? m_output->renderSize() : QSize(), m_displaySize});
}

void MpvBackend::onFrame(const RenderedPicture &picture)
{
    if (m_closed || picture.isNull())
        return;
    if (picture.serial < m_restartCalls) {
        qCDebug(lcFrames, "%lld %p delivered from before the restart, not shown", frameLogMs(), frameLogId());
        return;
    }
    m_frame = picture;
    ++m_delivered;
    ++m_framesSinceSeek;
    if (m_toldPaused)
        qCDebug(lcFrames, "%lld %p delivered at %.3f s%s", frameLogMs(), frameLogId(), m_timePos,
                m_pictureHeld ? ", held" : "");
    if (!m_pictureHeld)
        showFrame();
}

void MpvBackend::showFrame()
{
    if (!m_output || m_frame.isNull())
        return;
    if (m_frame.texture)
        m_output->setFrame(m_frame.texture, m_frame.frameSize);
    else
        m_output->setFrame(m_frame.image, m_frame.frameSize);
}

bool MpvBackend::command(std::initializer_list<const char *> args)
{
    if (!m_mpv)
        return false;
    std::vector<const char *> argv(args);
    argv.push_back(nullptr);
    const int result =
        lib().mpv_command_async(m_mpv.get(), commandTag(argv.front(), m_openCount), argv.data());
    if (result < 0)
        qCWarning(lcMedia, "The playback engine refused %s: %s.", argv.front(),
                  lib().mpv_error_string(result));
    return result >= 0;
}

void MpvBackend::failLater(const QString &reason)
{
    const int generation = m_openCount;
    QMetaObject::invokeMethod(
        this,
        [this, generation, reason] {
            if (generation == m_openCount && listener())
                listener()->backendFailed(reason);
        },
        Qt::QueuedConnection);
}

bool MpvBackend::probe(const QString &path, Statistics *out, QString *why)
{
    const QFileInfo info(path);
    if (m_lastProbe.path != path || m_lastProbe.size != info.size() ||
        m_lastProbe.modified != info.lastModified()) {
        m_lastProbe.path = path;
        m_lastProbe.size = info.size();
        m_lastProbe.modified = info.lastModified();
        m_lastProbe.why.clear();
        m_lastProbe.ok = probeMedia(path, &m_lastProbe.statistics, &m_lastProbe.why);
    }
    *out = m_lastProbe.statistics;
    *why = m_lastProbe.why;
    return m_lastProbe.ok;
}

bool MpvBackend::canOpen(const QString &path, QString *why)
{
    Statistics statistics;
    return probe(path, &statistics, why);
}

void MpvBackend::open(const QString &path)
{
    ++m_openCount;
    m_seeksUnanswered = 0;
    m_seekBegun = true;
    m_stepUnderWay = false;
    m_stepGuard.stop();
    m_closed = false;
    m_seeksFinished = m_seeksSent;
    // Loaded paused at its start.
    m_toldPaused = true;
    m_eofReached = false;
    m_fileLoaded = false;
    m_loadReported = false;
    m_currentEntry = -1;
    m_entryFromNextStart = false;
    m_frame = RenderedPicture();
    m_timePos = 0;
    if (m_renderer)
        m_renderer->forgetFrame();
    tellStill();
    QString why;
    if (!start())
        why = QCoreApplication::translate("media::Player", "the playback engine could not be started");
    if (!m_mpv || !probe(path, &m_probe, &why)) {
        m_closed = true;
        failLater(why);
        return;
    }
    // Until mpv reports the display size, the container's size stands in.
    m_displaySize = QSize(m_probe.video_only.width, m_probe.video_only.height);
    m_videoSize = QSize();
    updateFrameSize();
    int paused = 1;
    lib().mpv_set_property_async(m_mpv.get(), 0, "pause", MPV_FORMAT_FLAG, &paused);
    const QByteArray file = path.toUtf8();
    if (!command({"loadfile", file.constData(), "replace"})) {
        m_closed = true;
        failLater(QCoreApplication::translate("media::Player", "the playback engine could not load it"));
    }
}

void MpvBackend::close()
{
    ++m_openCount;
    m_seeksUnanswered = 0;
    m_seekBegun = true;
    m_stepUnderWay = false;
    m_stepPauseDue = false;
    m_stepGuard.stop();
    m_eofReached = false;
    m_seeksFinished = m_seeksSent;
    m_closed = true;
    m_fileLoaded = false;
    m_loadReported = false;
    m_currentEntry = -1;
    m_entryFromNextStart = false;
    m_frame = RenderedPicture();
    m_timePos = 0;
    if (m_renderer)
        m_renderer->forgetFrame();
    tellStill();
    command({"stop"});
}

void MpvBackend::setPaused(bool paused)
{
    if (!m_mpv)
        return;
    m_toldPaused = paused;
    qCDebug(lcFrames, "%lld %p paused %d", frameLogMs(), frameLogId(), int(paused));
    tellStill();
    int flag = paused ? 1 : 0;
    lib().mpv_set_property_async(m_mpv.get(), 0, "pause", MPV_FORMAT_FLAG, &flag);
    // Played from the end of the file (a still picture sought at its last picture): the
    // engine pauses there again at once and tells no change of its end, so it is asked.
    // (With a seek under way the engine's end is the one it leaves: playing from where the
    // seek lands, its end is told as while playing.)
    if (!paused && m_fileLoaded && m_seeksFinished == m_seeksSent) {
        m_endCheckSeeks = m_seeksSent;
        lib().mpv_get_property_async(m_mpv.get(), replyTag(EndCheck, m_openCount), "eof-reached",
                                     MPV_FORMAT_FLAG);
    }
}

void MpvBackend::reportEnd()
{
    if (!m_fileLoaded || !m_loadReported || m_closed)
        return;
    if (listener())
        listener()->backendEnded();
}

void MpvBackend::seek(qint64 ms)
{
    const QByteArray seconds = QByteArray::number(double(ms) / 1000.0, 'f', 3);
    qCDebug(lcFrames, "%lld %p seek %s", frameLogMs(), frameLogId(), seconds.constData());
    if (command({"seek", seconds.constData(), "absolute+exact"})) {
        m_framesSinceSeek = 0;
        ++m_seeksUnanswered;
        ++m_seeksSent;
        m_seekBegun = false;
    }
}

void MpvBackend::frameStep()
{
    // Answered when the next picture's position comes. A step the engine takes up in
    // the picture it was about to show anyway shows nothing new: the guard answers it.
    if (command({"frame-step"})) {
        // The engine pauses again after the picture.
        m_toldPaused = true;
        m_stepUnderWay = true;
        m_stepPauseDue = true;
        m_stepFrom = m_timePos;
        m_stepGuard.start();
        tellStill();
    } else if (listener()) {
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (listener())
                    listener()->backendStepFinished();
            },
            Qt::QueuedConnection);
    }
}

void MpvBackend::finishStep()
{
    if (!m_stepUnderWay)
        return;
    m_stepUnderWay = false;
    m_stepGuard.stop();
    tellStill();
    if (listener())
        listener()->backendStepFinished();
}

void MpvBackend::tellStill()
{
    if (m_renderer)
        m_renderer->setStill(m_toldPaused && !m_stepUnderWay);
}

void MpvBackend::setSpeed(qreal speed)
{
    m_speed = speed;
    if (m_mpv)
        lib().mpv_set_property_async(m_mpv.get(), 0, "speed", MPV_FORMAT_DOUBLE, &m_speed);
}

void MpvBackend::setVolume(qreal gain)
{
    // mpv's volume is cubic: gain = (volume / 100)^3.
    double value = 100.0 * std::cbrt(qMax(0.0, gain));
    m_requestedVolume = value;
    if (m_mpv &&
        lib().mpv_set_property_async(m_mpv.get(), volumeSetTag, "volume", MPV_FORMAT_DOUBLE, &value) >= 0)
        ++m_volumeSetsPending;
}

void MpvBackend::setMute(bool mute)
{
    m_mute = mute;
    int flag = mute ? 1 : 0;
    if (m_mpv)
        lib().mpv_set_property_async(m_mpv.get(), 0, "mute", MPV_FORMAT_FLAG, &flag);
}

void MpvBackend::holdPicture(bool hold)
{
    if (hold == m_pictureHeld)
        return;
    m_pictureHeld = hold;
    // A picture rendered before the seek would show a moment not asked for: the next
    // one comes with the seek's.
    if (!hold && m_framesSinceSeek > 0 && m_frame.serial >= m_restartCalls)
        showFrame();
}

void MpvBackend::setRenderer(VideoOutput *output)
{
    QObject::disconnect(m_outputSize);
    m_output = output;
    if (m_output) {
        m_outputSize = QObject::connect(m_output, &VideoOutput::renderSizeChanged, this,
                                        [this] { updateRenderTarget(); });
        if (!m_displaySize.isEmpty())
            m_output->setVideoFrameSize(m_displaySize);
        if (!m_pictureHeld)
            showFrame();
    }
    updateRenderTarget();
}

// The frame at the video's own size, converted by the engine from the
// decoded picture (mpv's "screenshot-raw"), only when asked.
void MpvBackend::grabFrame(std::function<void(const QImage &)> done)
{
    if (!m_mpv || !m_fileLoaded) {
        done(QImage());
        return;
    }
    const uint64_t id = ++m_grabCount;
    m_grabs[id] = {m_openCount, std::move(done)};
    const char *argv[] = {"screenshot-raw", "video", nullptr};
    if (lib().mpv_command_async(m_mpv.get(), ScreenshotTag | id, argv) < 0) {
        auto callback = std::move(m_grabs[id].done);
        m_grabs.erase(id);
        callback(QImage());
    }
}

void MpvBackend::onScreenshot(const mpv_event *event)
{
    const auto found = m_grabs.find(event->reply_userdata & ~ScreenshotTag);
    if (found == m_grabs.end())
        return;
    auto done = std::move(found->second.done);
    // A frame of a file unloaded since is not the one asked for.
    const bool sameFile = found->second.generation == m_openCount && m_fileLoaded;
    m_grabs.erase(found);
    QImage image;
    const auto *reply = static_cast<const mpv_event_command *>(event->data);
    if (sameFile && event->error >= 0 && reply && reply->result.format == MPV_FORMAT_NODE_MAP) {
        int64_t w = 0, h = 0, stride = 0;
        QByteArray format;
        const mpv_byte_array *data = nullptr;
        const mpv_node_list *map = reply->result.u.list;
        for (int i = 0; i < map->num; ++i) {
            const mpv_node &value = map->values[i];
            const char *key = map->keys[i];
            if (value.format == MPV_FORMAT_INT64 && qstrcmp(key, "w") == 0)
                w = value.u.int64;
            else if (value.format == MPV_FORMAT_INT64 && qstrcmp(key, "h") == 0)
                h = value.u.int64;
            else if (value.format == MPV_FORMAT_INT64 && qstrcmp(key, "stride") == 0)
                stride = value.u.int64;
            else if (value.format == MPV_FORMAT_STRING && qstrcmp(key, "format") == 0)
                format = value.u.string;
            else if (value.format == MPV_FORMAT_BYTE_ARRAY && qstrcmp(key, "data") == 0)
                data = value.u.ba;
        }
        // "bgr0" is QImage::Format_RGB32 on little-endian machines. The data
        // goes with the event: the image gets a copy.
        if (format == "bgr0" && data && w > 0 && h > 0 && stride >= w * 4 && data->size >= size_t(stride * h))
            image = QImage(static_cast<const uchar *>(data->data), int(w), int(h), int(stride),
                           QImage::Format_RGB32)
                        .copy();
    }
    if (image.isNull())
        qCDebug(lcMedia, "No frame to grab: %s.", lib().mpv_error_string(event->error));
    done(image);
}

} // namespace

std::unique_ptr<PlayerBackend> createMpvBackend()
{
    return std::make_unique<MpvBackend>();
}

} // namespace media
