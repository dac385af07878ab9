#pragma once

#include <QLoggingCategory>

#include <chrono>

namespace media {
// Playback messages, the engine's own log included.
Q_DECLARE_LOGGING_CATEGORY(lcMedia)
// What becomes of the engine's frames while a picture stands still: the render
// thread's decisions, the seeks, restarts and frames delivered, and the engine's
// own video output messages (enable with
// QT_LOGGING_RULES="zentrok.media.frames.debug=true"). Stamped with frameLogMs().
Q_DECLARE_LOGGING_CATEGORY(lcFrames)

// The monotonic clock in ms (QElapsedTimer::msecsSinceReference() on Linux).
inline long long frameLogMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}
} // namespace media
