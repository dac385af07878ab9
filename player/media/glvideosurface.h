#pragma once

namespace media {

class VideoOutput;
class VideoSurface;

// The OpenGL surface of `output`; null where it cannot be made.
VideoSurface *createGlSurface(VideoOutput *output);

} // namespace media
