#pragma once

namespace media {

// How pictures reach the screen, chosen once per process.
enum class RenderPath {
    Software, // mpv's software renderer into memory, painted by the toolkit
    OpenGL,   // mpv's OpenGL renderer into textures, drawn by an OpenGL widget
};

RenderPath renderPath();

} // namespace media
