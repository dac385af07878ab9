#pragma once

#include <QString>

namespace media {

// Whether ffmpeg, writing a file whose name ends in `ending` (".mp4"), keeps a copied
// stream of `codec` (libav's name: "h264", "pcm_s16le") as a stream of its kind, so
// that the file reads back with that picture or sound. libavformat is asked
// (avformat_query_codec on the muxer the ending chooses); where it does not answer yes,
// a small table of what the muxer maps all the same decides (a transport stream's
// muxer answers only for its default codecs). A stream written under the codec tag
// `tag` (a four-character code, "xvid", as -vtag forces it) must also carry a tag the
// muxer takes for that codec, as ffmpeg checks it. False for an ending that names no
// muxer, a codec libav does not know, or when libav cannot be loaded.
bool muxerKeeps(const QString &ending, const QString &codec, const QString &tag = QString());

} // namespace media
