#pragma once

#include <QImage>
#include <QSize>

#include <functional>
#include <memory>

class QObject;
class QThread;
struct mpv_handle;

namespace media {

class GlFrame;

// What the render thread renders: the whole frame at `size` (empty: nothing
// is shown, frames are only taken off the engine); `frameSize` is the frame
// it stands for.
struct RenderTarget {
    QSize size;
    QSize frameSize;
    bool operator==(const RenderTarget &o) const { return size == o.size && frameSize == o.frameSize; }
    bool operator!=(const RenderTarget &o) const { return !(*this == o); }
};

// A finished picture of the whole frame: in memory (software path) or in a
// texture of the application's OpenGL share group (OpenGL path).
struct RenderedPicture {
    QImage image;
    std::shared_ptr<GlFrame> texture;
    QSize frameSize;
    // The engine's calls for a render its draw had seen as it began
    // (FrameRenderer::engineCalls()).
    int serial = 0;
    bool isNull() const { return image.isNull() && !texture; }
};

// Renders the engine's frames on a thread of its own, at the size the
// picture is shown at (mpv's scaler does the scaling, once), and hands each
// finished picture to the main thread; only the latest one when the main
// thread is behind. The thread owns mpv's render context: it is made there
// and freed there. A picture nobody sees (empty target size) is taken off the
// engine without being drawn, so that playback never waits for it.
class FrameRenderer
{
public:
    using Deliver = std::function<void(const RenderedPicture &)>;

    virtual ~FrameRenderer();

    // The renderer of the process's drawing path for this engine, its render
    // context made (mpv's video output needs it before the first file);
    // null when it cannot be made.
    static std::unique_ptr<FrameRenderer> create(mpv_handle *mpv, QObject *receiver, Deliver deliver);

    // Main thread.
    void setTarget(const RenderTarget &target);
    // A file is opened or closed: until the engine hands over a frame of it,
    // there is nothing to draw again for a new size (mpv would draw black).
    void forgetFrame();
    // The engine shows a frame of the current file (loaded, or a seek done).
    void frameShown();
    // The engine is told to stand on its picture (paused, no step under way).
    // A frame it took up without waiting for us is then drawn: paused, it calls
    // for no other render.
    void setStill(bool still);
    int rendered() const;
    // The engine's calls for a render so far. It calls as it hands over each frame, so a
    // picture whose draw had seen every call made by a moment (its serial at least the
    // count then) holds the engine's frame of that moment or a newer one; also when the
    // engine, kept waiting, took the frame up itself (the draw then draws that frame).
    int engineCalls() const;
    // Tests: the render threads take `ms` longer to answer the engine, as on a
    // machine too busy to give them the processor in time (0: at once).
    static void setAnswerDelayForTesting(int ms);
    // Tests: the render threads take `ms` longer to hand a picture over once they have
    // taken the engine's frame, as a slow draw on a busy machine does (0: at once).
    static void setHandOverDelayForTesting(int ms);

protected:
    FrameRenderer(QObject *receiver, Deliver deliver);
    // Starts the thread and waits until it has made the render context.
    bool start(mpv_handle *mpv);
    // Stops the thread (the render context is freed on it). Subclasses call
    // it from their destructor.
    void stop();

    // Main thread, before the render thread begins.
    virtual void handOver(QThread *thread) { Q_UNUSED(thread) }

    // Render thread.
    virtual bool begin(mpv_handle *mpv) = 0; // makes the render context
    virtual void end() = 0;                  // frees it and everything drawn
    virtual bool render(const QSize &size, RenderedPicture *out) = 0;
    void skip();
    void *context() const { return m_context; }
    void setContext(void *context) { m_context = context; }

private:
    struct Shared;
    static void onUpdate(void *self);
    void poke();
    void run(mpv_handle *mpv);
    void deliverReady();

    QObject *m_receiver;
    Deliver m_deliver;
    void *m_context = nullptr; // mpv_render_context
    std::unique_ptr<Shared> m_shared;
};

} // namespace media
