#pragma once

#include "media/mediatypes.h"

namespace media {

// Reads the container of a local file with libavformat: duration, the best
// video stream's size and tags, the best audio stream's codec and tags, the
// container tags. A sound stream whose first packet lies past the part libav's
// probe reads (5 MB: a fraction of a second of a high-rate transport stream)
// counts when one of its packets comes within the file's first 7 s (packets
// are read for it, not decoded). Returns false (and leaves `out` reset) when
// the file cannot be opened or holds no decodable audio or video stream; `why`
// then says so in a few words, e.g. "the file is empty".
bool probeMedia(const QString &path, Statistics *out, QString *why = nullptr);

// The pictures of a file's best video stream as its packets tell: read with
// libavformat without decoding (the packets' timestamps only). Pictures that the
// container hides (those an edit list places before the file's start) are not
// counted. Times are in microseconds from the file's start.
struct VideoFrames {
    int count = 0;         // pictures shown
    qint64 startUs = 0;    // when the first of them is shown (0 when there is none)
    qint64 endUs = 0;      // when the last of them ends (0 when there is none)
    qint64 intervalUs = 0; // one picture's length: from the frame rate, else the packets
    qint64 lengthUs() const { return endUs - startUs; }
};
// False (and `out` reset) when the file cannot be opened or holds no video stream;
// `why` then says so in a few words.
bool probeVideoFrames(const QString &path, VideoFrames *out, QString *why = nullptr);

} // namespace media
