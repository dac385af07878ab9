#pragma once

#include "media/playerbackend.h"

#include <memory>

namespace media {

// The libmpv engine: pictures drawn through mpv's render API on a thread of
// its own, at the size they are shown (in software, or with OpenGL on that
// drawing path; see FrameRenderer), events drained on the main thread
// (property values come from observations and asynchronous reads, never a
// synchronous read), per-stream details from a libavformat probe of the file.
// libmpv and libav are loaded, and the engine started, with the first file. The audio outputs are named
// from the sound servers and cards found (audioOutputList()), or by the
// ZENTROK_MPV_AO environment variable when it is set (tests use "null").
std::unique_ptr<PlayerBackend> createMpvBackend();

} // namespace media
