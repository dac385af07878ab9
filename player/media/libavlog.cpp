/*
 * Joins the pieces of libav's messages into whole lines, chooses how each is logged, and finds a
 * hardware decoding mode that works here. A piece enters at callback(), and the finished line
 * passes through logLine() to libavLogAs(). The pending text and the quiet flag belong to each
 * thread, while the record of expected messages already seen is shared by the whole process.
 */
#include "media/libavlog.h"

#include "media/enginelibrary.h"
#include "media/medialog.h"

#include <QMutex>
#include <QMutexLocker>
#include <QSet>

#include <cstdarg>
#include <cstdio>

namespace media {

namespace {

thread_local bool t_quiet = false;
// libav writes some lines in pieces; they are put together per thread.
thread_local QByteArray t_pending;
thread_local int t_pendingLevel = AV_LOG_QUIET;

// Seen on every camera file, harmless.
const char *const expectedMessages[] = {
    "STCO outside TRAK", // Novatek telemetry chunk table
};

bool isExpected(const QByteArray &text)
{
    for (const char *expected : expectedMessages)
        if (text.contains(expected))
            return true;
    return false;
}

// Compares the whole line, the context's name in front included, so the same words from another
// kind of context count as new.
bool firstTime(const QByteArray &text)
{
    static QMutex mutex;
    static QSet<QByteArray> seen;
    QMutexLocker lock(&mutex);
    if (seen.contains(text))
        return false;
    seen.insert(text);
    return true;
}

void logLine(int level, const QByteArray &line)
{
    switch (libavLogAs(level, line, t_quiet)) {
    case LibavLogAs::Nothing:
        break;
    case LibavLogAs::Debug:
        qCDebug(lcMedia, "libav: %s", line.constData());
        break;
    case LibavLogAs::Warning:
        qCWarning(lcMedia, "libav: %s", line.constData());
        break;
    }
}

void callback(void *context, int level, const char *format, va_list args)
{
    const bool shown = level <= AV_LOG_WARNING || lcMedia().isDebugEnabled();
    // A line already begun takes its remaining pieces whatever their level; otherwise its newline
    // could be missed and the next message would be joined to it.
    if (!shown && t_pending.isEmpty())
        return;
    char text[1024];
    std::vsnprintf(text, sizeof text, format, args);
    if (t_pending.isEmpty()) {
        // A libav context that can log has a pointer to its AVClass as its first member.
        const AVClass *cls = context ? *static_cast<AVClass **>(context) : nullptr;
        if (cls && cls->item_name)
            t_pending = QByteArray(cls->item_name(context)) + ": ";
        t_pendingLevel = level;
    }
    t_pending += text;
    // Lower numbers are more severe: pieces at info (32) and warning (24) make a warning line.
    t_pendingLevel = qMin(t_pendingLevel, level);
    if (!t_pending.endsWith('\n'))
        return;
    const QByteArray line = t_pending.trimmed();
    const int lineLevel = t_pendingLevel;
    t_pending.clear();
    if (!line.isEmpty())
        logLine(lineLevel, line);
}

} // namespace

void installLibavLog()
{
    if (engine::library())
        lib().av_log_set_callback(&callback);
}

// Keeping the previous value lets scopes nest: the end of an inner one leaves the thread quiet.
LibavQuietScope::LibavQuietScope() : m_previous(t_quiet)
{
    t_quiet = true;
}

LibavQuietScope::~LibavQuietScope()
{
    t_quiet = m_previous;
}

LibavLogAs libavLogAs(int level, const QByteArray &text, bool quiet)
{
    // Tested before the level, so an expected message never becomes a warning, even at error
    // level.
    if (isExpected(text))
        return firstTime(text) ? LibavLogAs::Debug : LibavLogAs::Nothing;
    if (quiet || level > AV_LOG_WARNING)
        return LibavLogAs::Debug;
    return LibavLogAs::Warning;
}

QByteArray hardwareDecoding()
{
    // The first call's answer is kept for the process, "no" included; threads calling meanwhile
    // wait for it.
    static const QByteArray mode = [] {
        if (!engine::library())
            return QByteArray("no");
        installLibavLog();
        LibavQuietScope quiet;
        const struct {
            AVHWDeviceType type;
            const char *hwdec;
        } candidates[] = {{AV_HWDEVICE_TYPE_VAAPI, "vaapi-copy"}, {AV_HWDEVICE_TYPE_CUDA, "nvdec-copy"}};
        for (const auto &candidate : candidates) {
            AVBufferRef *device = nullptr;
            if (lib().av_hwdevice_ctx_create(&device, candidate.type, nullptr, nullptr, 0) >= 0) {
                // The device was opened only as a test.
                lib().av_buffer_unref(&device);
                qCDebug(lcMedia, "Hardware decoding: %s.", candidate.hwdec);
                return QByteArray(candidate.hwdec);
            }
        }
        qCDebug(lcMedia, "Hardware decoding is not available here; videos are decoded in software.");
        return QByteArray("no");
    }();
    return mode;
}

} // namespace media
