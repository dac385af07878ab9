#pragma once

#include <QLoggingCategory>

namespace media {
// Playback messages, the engine's own log included.
Q_DECLARE_LOGGING_CATEGORY(lcMedia)
} // namespace media
