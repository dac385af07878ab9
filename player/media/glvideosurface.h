#pragma once

#include <QSize>

#include <atomic>

namespace media {

class VideoOutput;
class VideoSurface;

// A picture in graphics memory: a texture of the application's OpenGL share
// group that the engine's render thread drew the whole frame into, shown by
// the OpenGL surface. `valid` turns false when the render thread deletes it
// (the engine stops); the surface then draws its background.
class GlFrame
{
public:
    virtual ~GlFrame() = default;
    unsigned int texture = 0;
    QSize size;
    std::atomic<bool> valid{true};
};

// The OpenGL surface of `output` (a QOpenGLWidget); null where it cannot be
// made.
VideoSurface *createGlSurface(VideoOutput *output);

} // namespace media
