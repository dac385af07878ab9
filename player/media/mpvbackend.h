#pragma once

#include "media/playerbackend.h"

#include <memory>

namespace media {

// The libmpv engine: software rendering through mpv's render API on a thread
// of its own, events drained on the main thread, per-stream details from a
// libavformat probe of the file. The audio output is chosen by the
// ZENTROK_MPV_AO environment variable when it is set (tests use "null").
std::unique_ptr<PlayerBackend> createMpvBackend();

} // namespace media
