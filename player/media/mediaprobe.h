#pragma once

#include "media/mediatypes.h"

#include <atomic>

namespace media {

// Reads the container of a local file with libavformat: duration, the best
// video stream's size and tags, the best audio stream's codec and tags, the
// container tags. A sound stream whose first packet lies past the part libav's
// probe reads (5 MB: a fraction of a second of a high-rate transport stream)
// counts when one of its packets comes within the file's first 7 s and its
// first 32 MiB (packets are read for it, not decoded; the search never reads
// further, whatever the timestamps do). Returns false (and leaves `out` reset) when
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
// False (and `out` reset) when the file cannot be opened or holds no video stream, or
// when `stop` is set while the packets are read; `why` then says so in a few words.
// Reads the whole file: not for the window's thread with a large one.
bool probeVideoFrames(const QString &path, VideoFrames *out, QString *why = nullptr,
                      const std::atomic_bool *stop = nullptr);

// The key frame a stream copy from a second of a recording begins with: the last key
// picture of the best video stream shown at or before that second (the first one after
// it when none is), as its packets tell. Times are in microseconds from the file's start.
struct KeyFrame {
    qint64 pictureUs = 0; // when the key picture is shown
    qint64 decodeUs = 0;  // when it is decoded (earlier than shown with B-frames)
    // The container has an index, and ffmpeg's seek on its input lands on the key frame
    // at or before the time asked for (MP4, MOV, Matroska, AVI). Without one (a transport
    // stream) the seek lands near the time, often after the key frame.
    bool seeksToKeyFrame = false;
};
// Looks for it from the packets: for an indexed container as ffmpeg's own seek does;
// otherwise by reading the packets before the second (further back until a key frame
// turns up). False (and `out` reset) when the file cannot be opened or holds no video
// stream with a key frame, or when `stop` is set meanwhile; `why` then says so in a few
// words. May read much of a transport stream: not for the window's thread.
bool findKeyFrame(const QString &path, qint64 atUs, KeyFrame *out, QString *why = nullptr,
                  const std::atomic_bool *stop = nullptr);

} // namespace media
