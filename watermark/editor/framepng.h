#pragma once

#include <QString>

class QImage;

// Writes overlay frames as PNG files, fast: the rows unfiltered (filter type 0) and
// deflated at the fastest level, the picture as 8-bit RGBA with straight (not
// premultiplied) alpha. An overlay frame is a full video frame that is mostly
// transparent; the adaptive row filters of a general PNG writer cost several times
// the deflate itself on it. Safe to call from several threads at once.
namespace FramePng {

// Writes `image` (any format; its pixels as QImage converts them to RGBA8888) to `path`.
// False, with the reason in `why`, when the image is empty or the file cannot be
// written.
bool write(const QImage &image, const QString &path, QString *why = nullptr);

} // namespace FramePng
