#pragma once

#include <QString>

namespace Transcoder {

// The transcoder program: "ffmpeg" in `programDir` (the folder of this program's
// executable when empty) when a runnable file is there, else the first "ffmpeg" on
// PATH; empty when there is none. Exports, the share preview grab and the overlay
// composition all start the program found here.
QString ffmpegPath(const QString &programDir = QString());

} // namespace Transcoder
