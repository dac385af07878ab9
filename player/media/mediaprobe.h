#pragma once

#include "media/mediatypes.h"

namespace media {

// Reads the container of a local file with libavformat: duration, the best
// video stream's size and tags, the container tags. Returns false (and leaves
// `out` reset) when the file cannot be opened or holds no decodable audio or
// video stream; `why` then says so in a few words, e.g. "the file is empty".
bool probeMedia(const QString &path, Statistics *out, QString *why = nullptr);

} // namespace media
