#pragma once

#include <QString>

#include <atomic>
#include <functional>

// What an export's output must be before it may take the place of a file at the
// output path or be reported as finished, and the disk space an export is expected to
// need. ffmpeg may end with code 0 although its output is cut short (a full disk
// during a stream copy): only a look at the file itself tells.
namespace ExportOutputCheck {

struct Expectation {
    int seconds = -1;         // the length asked for; below 0: not compared
    int toleranceSeconds = 1; // how far the output's length may lie from it
    bool audio = false;       // an audio stream must be there
    bool streamCopy = false;  // the video is copied from a recording, not encoded: its
                              // picture can only begin at a key frame of the recording
    int leadInMs = 0;         // the output may begin this much before the range (a stream
                              // copy from the key frame before it, in a container that
                              // cannot hide those pictures)
};

// Empty when the file at `path` is a complete video as expected: libavformat opens it,
// it holds a video stream (and an audio stream when one is expected), its video holds
// pictures, and the pictures cover the length asked for within one picture's length
// plus the tolerance (judged by the video's own packets, so that whole sound cannot
// carry a short picture through), and the file's length lies within the tolerance of
// the length asked for (plus the lead-in allowed). Otherwise the cause, in a few words.
// Reads every packet of the output: not for the window's thread.
// `stop`, when set while the output is read, ends the reading with a cause.
QString problem(const QString &path, const Expectation &expected, const std::atomic_bool *stop = nullptr);

// Tests put a check of their own in place (the fake transcoder writes no video); an
// empty function restores the libavformat check.
using Check = std::function<QString(const QString &path, const Expectation &expected)>;
void setCheck(Check check);

// The bytes `seconds` of a recording `sourceBytes` large and `sourceMs` long take
// (the whole recording when its length is not known, never less than nothing).
qint64 estimatedBytes(qint64 sourceBytes, qint64 sourceMs, int seconds);
// Whether `neededBytes` fit into `availableBytes`; a volume whose free space cannot
// be told (below 0) is not refused.
bool fits(qint64 neededBytes, qint64 availableBytes);

} // namespace ExportOutputCheck
