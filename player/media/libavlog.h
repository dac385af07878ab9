#pragma once

#include <QByteArray>
#include <QString>

namespace media {

// Sends the messages of libavformat, libavcodec and libavutil (the engine's
// and our own probe's) to the media log category: warnings and errors as
// warnings, everything else at debug level. Messages that every camera file
// gives (the telemetry chunk table of Novatek files is outside the tracks)
// are logged once, at debug level. Installing again is cheap; the engine
// installs it after each start, as libmpv puts its own in place then.
void installLibavLog();

// While one exists on a thread, that thread's libav messages are expected
// failures of a probe and go to the debug level.
class LibavQuietScope
{
public:
    LibavQuietScope();
    ~LibavQuietScope();
    LibavQuietScope(const LibavQuietScope &) = delete;
    LibavQuietScope &operator=(const LibavQuietScope &) = delete;

private:
    bool m_previous;
};

// How a libav message of this level and text is logged. An expected
// message goes to debug the first time and is dropped afterwards.
enum class LibavLogAs { Nothing, Debug, Warning };
LibavLogAs libavLogAs(int level, const QByteArray &text, bool quiet);

// The engine's hardware decoding ("hwdec"), found once per process: a
// copy-back mode of the first of VA-API and CUDA whose device opens, or "no".
// Machines without a graphics card or driver decode in software; they say so
// once, at debug level.
QByteArray hardwareDecoding();

} // namespace media
