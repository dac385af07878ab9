#include "media/framerenderer.h"

#include "media/enginelibrary.h"
#include "media/glvideosurface.h"
#include "media/medialog.h"
#include "media/renderpath.h"

#include <QMetaObject>
#include <QObject>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace media {

Q_LOGGING_CATEGORY(lcFrames, "zentrok.media.frames", QtWarningMsg)

namespace {
std::atomic<int> g_answerDelayMs{0};
std::atomic<int> g_handOverDelayMs{0};
} // namespace

struct FrameRenderer::Shared {
    std::thread thread;
    std::mutex mutex;
    std::condition_variable wake;
    RenderTarget target;
    RenderedPicture ready;
    bool poked = false;
    bool called = false; // the engine called for a render (its update callback)
    bool still = false;  // the engine is told to stand on its picture
    bool quit = false;
    bool posted = false;
    bool haveFrame = false; // the engine holds a frame of the current file
    // Start-up of the thread: the render context made (or not).
    bool started = false;
    bool startedOk = false;
    // The render thread's Qt identity, for objects that must live on it.
    QThread *qthread = nullptr;
    bool handedOver = false;
    std::atomic<int> rendered{0};
    std::atomic<int> calls{0};
};

FrameRenderer::FrameRenderer(QObject *receiver, Deliver deliver)
    : m_receiver(receiver), m_deliver(std::move(deliver)), m_shared(std::make_unique<Shared>())
{
}

FrameRenderer::~FrameRenderer() = default;

bool FrameRenderer::start(mpv_handle *mpv)
{
    m_shared->thread = std::thread([this, mpv] { run(mpv); });
    std::unique_lock<std::mutex> lock(m_shared->mutex);
    m_shared->wake.wait(lock, [this] { return m_shared->qthread != nullptr; });
    lock.unlock();
    handOver(m_shared->qthread);
    lock.lock();
    m_shared->handedOver = true;
    m_shared->wake.notify_all();
    m_shared->wake.wait(lock, [this] { return m_shared->started; });
    return m_shared->startedOk;
}

void FrameRenderer::stop()
{
    if (!m_shared->thread.joinable())
        return;
    {
        std::lock_guard<std::mutex> lock(m_shared->mutex);
        m_shared->quit = true;
    }
    m_shared->wake.notify_all();
    m_shared->thread.join();
}

void FrameRenderer::setTarget(const RenderTarget &target)
{
    {
        std::lock_guard<std::mutex> lock(m_shared->mutex);
        if (target == m_shared->target)
            return;
        m_shared->target = target;
        m_shared->poked = true;
    }
    m_shared->wake.notify_all();
}

int FrameRenderer::rendered() const
{
    return m_shared->rendered;
}

int FrameRenderer::engineCalls() const
{
    return m_shared->calls;
}

void FrameRenderer::setAnswerDelayForTesting(int ms)
{
    g_answerDelayMs = std::max(0, ms);
}

void FrameRenderer::setHandOverDelayForTesting(int ms)
{
    g_handOverDelayMs = std::max(0, ms);
}

void FrameRenderer::setStill(bool still)
{
    {
        std::lock_guard<std::mutex> lock(m_shared->mutex);
        if (m_shared->still == still)
            return;
        m_shared->still = still;
        qCDebug(lcFrames, "%lld %p still %d", frameLogMs(), static_cast<void *>(this), int(still));
        m_shared->poked = true;
    }
    m_shared->wake.notify_all();
}

void FrameRenderer::frameShown()
{
    {
        std::lock_guard<std::mutex> lock(m_shared->mutex);
        m_shared->haveFrame = true;
        m_shared->poked = true;
    }
    m_shared->wake.notify_all();
}

void FrameRenderer::forgetFrame()
{
    std::lock_guard<std::mutex> lock(m_shared->mutex);
    m_shared->haveFrame = false;
}

void FrameRenderer::onUpdate(void *self)
{
    static_cast<FrameRenderer *>(self)->poke();
}

void FrameRenderer::poke()
{
    {
        std::lock_guard<std::mutex> lock(m_shared->mutex);
        m_shared->poked = true;
        m_shared->called = true;
        ++m_shared->calls;
    }
    m_shared->wake.notify_all();
}

void FrameRenderer::skip()
{
    int skip = 1;
    mpv_render_param params[] = {{MPV_RENDER_PARAM_SKIP_RENDERING, &skip},
                                 {MPV_RENDER_PARAM_INVALID, nullptr}};
    lib().mpv_render_context_render(static_cast<mpv_render_context *>(m_context), params);
}

void FrameRenderer::run(mpv_handle *mpv)
{
    {
        std::unique_lock<std::mutex> lock(m_shared->mutex);
        m_shared->qthread = QThread::currentThread();
        m_shared->wake.notify_all();
        m_shared->wake.wait(lock, [this] { return m_shared->handedOver; });
    }
    const bool ok = begin(mpv);
    if (ok)
        lib().mpv_render_context_set_update_callback(static_cast<mpv_render_context *>(m_context),
                                                     &FrameRenderer::onUpdate, this);
    {
        std::lock_guard<std::mutex> lock(m_shared->mutex);
        m_shared->started = true;
        m_shared->startedOk = ok;
    }
    m_shared->wake.notify_all();
    if (!ok) {
        end();
        return;
    }
    auto *context = static_cast<mpv_render_context *>(m_context);
    bool due = false; // the engine has a frame we have not taken yet
    // The engine called for a render and had no new frame waiting: it may have
    // waited too long for us (a busy machine) and taken the frame up itself,
    // calling for no other render. While it plays the next frame comes soon;
    // once it stands still, the frame it shows is drawn (see below).
    bool missed = false;
    QSize drawn; // size of the picture last handed out
    for (;;) {
        RenderTarget target;
        bool called = false;
        bool still = false;
        int callsSeen = 0;
        {
            std::unique_lock<std::mutex> lock(m_shared->mutex);
            m_shared->wake.wait(lock, [this] { return m_shared->poked || m_shared->quit; });
            if (m_shared->quit)
                break;
            m_shared->poked = false;
            called = std::exchange(m_shared->called, false);
            callsSeen = m_shared->calls;
            still = m_shared->still;
            target = m_shared->target;
        }
        if (const int delay = g_answerDelayMs.load())
            std::this_thread::sleep_for(std::chrono::milliseconds(delay));
        const bool fresh = lib().mpv_render_context_update(context) & MPV_RENDER_UPDATE_FRAME;
        bool haveFrame = false;
        {
            std::lock_guard<std::mutex> lock(m_shared->mutex);
            if (fresh)
                m_shared->haveFrame = true;
            haveFrame = m_shared->haveFrame;
        }
        if (called && !fresh)
            missed = true;
        // Standing still, the engine shows the frame it took up until it is told
        // otherwise: it is drawn now, or the picture would stay a frame or more
        // behind the position the engine tells. Never while playing: drawing
        // frames again there would only put us further behind.
        due = due || fresh || (still && missed && haveFrame);
        if (still || (called && !fresh))
            qCDebug(lcFrames, "%lld %p %dx%d called %d fresh %d still %d missed %d frame %d due %d",
                    frameLogMs(), static_cast<void *>(this), target.size.width(), target.size.height(),
                    int(called), int(fresh), int(still), int(missed), int(haveFrame), int(due));
        if (target.size.isEmpty()) {
            if (due)
                skip();
            due = false;
            missed = false;
            drawn = QSize();
            continue;
        }
        // A new size draws the current frame again at once (also paused).
        if (!due && (target.size == drawn || !haveFrame))
            continue;
        due = false;
        missed = false;
        RenderedPicture picture;
        if (!render(target.size, &picture)) {
            qCDebug(lcFrames, "%lld %p not drawn", frameLogMs(), static_cast<void *>(this));
            continue;
        }
        if (still)
            qCDebug(lcFrames, "%lld %p drawn", frameLogMs(), static_cast<void *>(this));
        if (const int delay = g_handOverDelayMs.load())
            std::this_thread::sleep_for(std::chrono::milliseconds(delay));
        picture.frameSize = target.frameSize;
        picture.serial = callsSeen;
        drawn = target.size;
        ++m_shared->rendered;
        bool post = false;
        {
            std::lock_guard<std::mutex> lock(m_shared->mutex);
            m_shared->ready = picture;
            post = !m_shared->posted;
            m_shared->posted = true;
        }
        if (post)
            QMetaObject::invokeMethod(
                m_receiver, [this] { deliverReady(); }, Qt::QueuedConnection);
    }
    lib().mpv_render_context_set_update_callback(context, nullptr, nullptr);
    {
        // Pictures still on their way are not handed out any more.
        std::lock_guard<std::mutex> lock(m_shared->mutex);
        m_shared->ready = RenderedPicture();
    }
    end();
}

void FrameRenderer::deliverReady()
{
    RenderedPicture picture;
    {
        std::lock_guard<std::mutex> lock(m_shared->mutex);
        m_shared->posted = false;
        picture = m_shared->ready;
        m_shared->ready = RenderedPicture();
    }
    if (!picture.isNull())
        m_deliver(picture);
}

namespace {

// ---- software: mpv's scaler into memory ------------------------------------

// Frame buffers: 64-byte aligned rows, as mpv's converters prefer.
QImage allocateFrame(const QSize &size)
{
    const int stride = (size.width() * 4 + 63) & ~63;
    void *data = std::aligned_alloc(64, size_t(stride) * size_t(size.height()));
    if (!data)
        return QImage();
    return QImage(
        static_cast<uchar *>(data), size.width(), size.height(), stride, QImage::Format_RGB32,
        [](void *p) { std::free(p); }, data);
}

class SoftwareFrameRenderer : public FrameRenderer
{
public:
    SoftwareFrameRenderer(QObject *receiver, Deliver deliver) : FrameRenderer(receiver, std::move(deliver)) {}
    using FrameRenderer::start;
    ~SoftwareFrameRenderer() override { stop(); }

private:
    bool begin(mpv_handle *mpv) override
    {
        char apiType[] = MPV_RENDER_API_TYPE_SW;
        mpv_render_param params[] = {{MPV_RENDER_PARAM_API_TYPE, apiType},
                                     {MPV_RENDER_PARAM_INVALID, nullptr}};
        mpv_render_context *context = nullptr;
        if (lib().mpv_render_context_create(&context, mpv, params) < 0)
            return false;
        setContext(context);
        return true;
    }

    void end() override
    {
        if (context())
            lib().mpv_render_context_free(static_cast<mpv_render_context *>(context()));
        setContext(nullptr);
        m_buffers.clear();
    }

    // A buffer of this size that the main thread no longer holds. The pool
    // keeps three: one shown, one on its way, one being rendered.
    QImage freeBuffer(const QSize &size)
    {
        m_buffers.erase(std::remove_if(m_buffers.begin(), m_buffers.end(),
                                       [&](const QImage &b) { return b.size() != size; }),
                        m_buffers.end());
        for (QImage &buffer : m_buffers) {
            if (buffer.isDetached())
                return buffer;
        }
        QImage fresh = allocateFrame(size);
        if (m_buffers.size() >= 3)
            m_buffers.erase(m_buffers.begin());
        m_buffers.push_back(fresh);
        return fresh;
    }

    bool render(const QSize &size, RenderedPicture *out) override
    {
        QImage frame = freeBuffer(size);
        if (frame.isNull())
            return false;
        int sizeParam[2] = {size.width(), size.height()};
        size_t stride = size_t(frame.bytesPerLine());
        char format[] = "bgr0"; // == QImage::Format_RGB32 on little-endian machines
        // constBits() does not detach: the buffer is ours alone here.
        void *pixels = const_cast<uchar *>(frame.constBits());
        mpv_render_param params[] = {{MPV_RENDER_PARAM_SW_SIZE, sizeParam},
                                     {MPV_RENDER_PARAM_SW_FORMAT, format},
                                     {MPV_RENDER_PARAM_SW_STRIDE, &stride},
                                     {MPV_RENDER_PARAM_SW_POINTER, pixels},
                                     {MPV_RENDER_PARAM_INVALID, nullptr}};
        if (lib().mpv_render_context_render(static_cast<mpv_render_context *>(context()), params) < 0)
            return false;
        out->image = frame;
        return true;
    }

    std::vector<QImage> m_buffers; // render thread only
};

// ---- OpenGL: mpv's renderer into textures of the share group ---------------

// A texture of the share group and the framebuffer of the render thread's
// context that mpv draws into.
struct GlTarget : GlFrame {
    GLuint fbo = 0;
};

class GlFrameRenderer : public FrameRenderer
{
public:
    GlFrameRenderer(QObject *receiver, Deliver deliver) : FrameRenderer(receiver, std::move(deliver))
    {
        // Made on the main thread (an offscreen surface needs it), used on
        // the render thread.
        QOpenGLContext *shared = QOpenGLContext::globalShareContext();
        m_surface.setFormat(shared->format());
        m_surface.create();
        m_gl.setShareContext(shared);
        m_gl.setFormat(shared->format());
    }
    ~GlFrameRenderer() override { stop(); }

    bool start(mpv_handle *mpv)
    {
        if (!m_surface.isValid() || !m_gl.create())
            return false;
        return FrameRenderer::start(mpv);
    }

private:
    // The context is made current on the render thread only: it moves there.
    void handOver(QThread *thread) override { m_gl.moveToThread(thread); }

    static void *procAddress(void *context, const char *name)
    {
        return reinterpret_cast<void *>(static_cast<QOpenGLContext *>(context)->getProcAddress(name));
    }

    bool begin(mpv_handle *mpv) override
    {
        if (!m_gl.makeCurrent(&m_surface))
            return false;
        m_functions = m_gl.functions();
        mpv_opengl_init_params init{&GlFrameRenderer::procAddress, &m_gl};
        char apiType[] = MPV_RENDER_API_TYPE_OPENGL;
        mpv_render_param params[] = {{MPV_RENDER_PARAM_API_TYPE, apiType},
                                     {MPV_RENDER_PARAM_OPENGL_INIT_PARAMS, &init},
                                     {MPV_RENDER_PARAM_INVALID, nullptr}};
        mpv_render_context *context = nullptr;
        if (lib().mpv_render_context_create(&context, mpv, params) < 0)
            return false;
        setContext(context);
        return true;
    }

    void end() override
    {
        if (context())
            lib().mpv_render_context_free(static_cast<mpv_render_context *>(context()));
        setContext(nullptr);
        if (m_functions) {
            for (const auto &target : m_targets)
                release(*target);
        }
        m_targets.clear();
        m_gl.doneCurrent();
        // The context goes with this object, on the main thread.
        m_gl.moveToThread(m_surface.thread());
    }

    void release(GlTarget &target)
    {
        // Shown no more (a surface still holding it draws its background).
        target.valid = false;
        m_functions->glDeleteFramebuffers(1, &target.fbo);
        m_functions->glDeleteTextures(1, &target.texture);
    }

    std::shared_ptr<GlTarget> freeTarget(const QSize &size)
    {
        for (auto it = m_targets.begin(); it != m_targets.end();) {
            if ((*it)->size != size && it->use_count() == 1) {
                release(**it);
                it = m_targets.erase(it);
            } else {
                ++it;
            }
        }
        for (const auto &target : m_targets) {
            if (target->size == size && target.use_count() == 1)
                return target;
        }
        if (m_targets.size() >= 4)
            return nullptr; // the main thread holds them all; the next frame comes later
        auto target = std::make_shared<GlTarget>();
        target->size = size;
        QOpenGLFunctions *f = m_functions;
        f->glGenTextures(1, &target->texture);
        f->glBindTexture(GL_TEXTURE_2D, target->texture);
        f->glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, size.width(), size.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                        nullptr);
        f->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        f->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        f->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        f->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        f->glBindTexture(GL_TEXTURE_2D, 0);
        f->glGenFramebuffers(1, &target->fbo);
        f->glBindFramebuffer(GL_FRAMEBUFFER, target->fbo);
        f->glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target->texture, 0);
        const bool complete = f->glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        f->glBindFramebuffer(GL_FRAMEBUFFER, 0);
        if (!complete) {
            release(*target);
            return nullptr;
        }
        m_targets.push_back(target);
        return target;
    }

    bool render(const QSize &size, RenderedPicture *out) override
    {
        std::shared_ptr<GlTarget> target = freeTarget(size);
        if (!target) {
            skip();
            return false;
        }
        mpv_opengl_fbo fbo{int(target->fbo), size.width(), size.height(), 0};
        int flip = 0; // rows in memory order: the picture's top row first
        mpv_render_param params[] = {{MPV_RENDER_PARAM_OPENGL_FBO, &fbo},
                                     {MPV_RENDER_PARAM_FLIP_Y, &flip},
                                     {MPV_RENDER_PARAM_INVALID, nullptr}};
        if (lib().mpv_render_context_render(static_cast<mpv_render_context *>(context()), params) < 0)
            return false;
        // Complete before another context of the group draws it.
        m_functions->glFinish();
        out->texture = target;
        return true;
    }

    QOffscreenSurface m_surface;
    QOpenGLContext m_gl;
    QOpenGLFunctions *m_functions = nullptr;
    std::vector<std::shared_ptr<GlTarget>> m_targets; // render thread only
};

} // namespace

std::unique_ptr<FrameRenderer> FrameRenderer::create(mpv_handle *mpv, QObject *receiver, Deliver deliver)
{
    if (renderPath() == RenderPath::OpenGL) {
        auto gl = std::make_unique<GlFrameRenderer>(receiver, deliver);
        if (gl->start(mpv))
            return gl;
        qCWarning(lcMedia, "The playback engine's OpenGL renderer could not start; pictures are drawn "
                           "in software.");
    }
    auto software = std::make_unique<SoftwareFrameRenderer>(receiver, std::move(deliver));
    if (software->start(mpv))
        return software;
    qCWarning(lcMedia, "The playback engine's software renderer is not available: no picture will be shown.");
    return nullptr;
}

} // namespace media
