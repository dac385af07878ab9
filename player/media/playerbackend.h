#pragma once

#include "media/mediatypes.h"

#include <QImage>
#include <QSize>
#include <QString>

#include <functional>

namespace media {

class VideoOutput;

// The engine behind a media::Player. Player keeps the state machine, the
// position reports and the signal delivery; a backend only carries out
// commands and reports what the engine did. The real backend drives libmpv
// (createMpvBackend()); tests of code built on Player script a fake one
// (tests/support/fakeplayerbackend.h), so they need neither libmpv nor media
// files.
//
// A backend must call its Listener only from the main thread's event loop,
// never from inside one of its own methods.
class PlayerBackend
{
public:
    class Listener
    {
    public:
        virtual ~Listener() = default;
        // The file given to open() is loaded (paused at its start).
        virtual void backendLoaded(const Statistics &statistics) = 0;
        // The file could not be opened or decoded, or playback failed; the
        // reason in a few words for the user, e.g. "the file is empty".
        virtual void backendFailed(const QString &reason) = 0;
        // Playback reached the end of the file; the file is unloaded.
        virtual void backendEnded() = 0;
        // A seek completed; position() holds the result. Seeks sent one after another
        // complete once, when the latest one is taken (an earlier one is abandoned).
        virtual void backendSeekFinished() = 0;
        // A frame step (frameStep()) showed its picture, or was lost;
        // position() holds where the engine is.
        virtual void backendStepFinished() = 0;
        // The engine decoded a picture of this size.
        virtual void backendVideoSizeChanged(const QSize &size) = 0;
    };

    virtual ~PlayerBackend() = default;

    void setListener(Listener *listener) { m_listener = listener; }

    // Whether an existing regular file looks playable, from a quick look at
    // its container, without loading it; `why` says why not. Answers at once.
    virtual bool canOpen(const QString &path, QString *why)
    {
        Q_UNUSED(path)
        Q_UNUSED(why)
        return true;
    }
    // Starts loading an existing regular file, paused. Answers later with
    // backendLoaded() or backendFailed().
    virtual void open(const QString &path) = 0;
    // Unloads the file.
    virtual void close() = 0;
    virtual void setPaused(bool paused) = 0;
    virtual void seek(qint64 ms) = 0;
    // Shows the next picture and stays paused; answered with backendStepFinished(). (Steps
    // back are exact seeks of the player's.)
    virtual void frameStep() = 0;
    virtual void setSpeed(qreal speed) = 0;
    // Linear gain, 1.0 = unity.
    virtual void setVolume(qreal gain) = 0;
    virtual void setMute(bool mute) = 0;
    virtual void setRenderer(VideoOutput *output) = 0;
    // While held, the pictures the engine decodes are not handed to the renderer: the
    // one it shows stays. Released, the latest picture decoded since the last seek (or
    // the next one) is shown.
    virtual void holdPicture(bool hold) { Q_UNUSED(hold) }
    // Latest known position in milliseconds, without asking the engine.
    virtual qint64 position() const = 0;
    // The current decoded frame at the video's own size; null when none (or
    // when the engine only hands it out through grabFrame()).
    virtual QImage currentFrame() const = 0;
    // Hands the current decoded frame at the video's own size (null when
    // none) to `done`, once, at once or later on the main thread.
    virtual void grabFrame(std::function<void(const QImage &)> done) { done(currentFrame()); }

protected:
    Listener *listener() const { return m_listener; }

private:
    Listener *m_listener = nullptr;
};

} // namespace media
