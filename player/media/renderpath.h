#pragma once

namespace media {

// How pictures reach the screen, chosen once per process (at the first
// renderer made):
// - OpenGL where the application has an OpenGL share group
//   (Qt::AA_ShareOpenGLContexts, set by the program) and the context is drawn
//   by a graphics card; mpv draws into textures that OpenGL widgets show.
// - Software otherwise, and where OpenGL itself is drawn in software
//   (llvmpipe: that costs more than this path): mpv draws into memory and the
//   toolkit paints it.
// ZENTROK_RENDER=opengl or =software forces either (opengl still needs the
// share group, or falls back with a warning).
enum class RenderPath {
    Software,
    OpenGL,
};

RenderPath renderPath();

} // namespace media
