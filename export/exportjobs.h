#pragma once

#include "exporttypes.h"
#include "media/mediaprobe.h"

#include <QIcon>
#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>

#include <optional>

// The rules of the export jobs that need no window: reading the edit range, the
// picture-in-picture geometry and filter graph, the route of a single-file export,
// its command texts and the lookup of the marked inset position. The main window's
// export slots gather what the players, the playlist and the transport bar hold and
// hand it to these functions; the transcoder runner runs what they build.
namespace ExportJobs {

// ---- texts ----

// The parts of `text` split at its separators from the start: while `separator`
// stands after the first character of what is left, the text before it is the next
// part ("a;b;c" → a, b; ";a;b" → none). What is left after the last separator taken
// goes to `rest` when given ("c", or ";a;b").
QStringList leadingParts(QString text, QChar separator, QString *rest = nullptr);

// ---- times ----

// Seconds of a duration text: the text is split at each ":" that is not its first
// character ("a:b" → a × 60 + b, "a:b:c" → a × 3600 + b × 60 + c, each part a decimal
// integer, 0 when it is not one; minutes and hours may be as large as they come). Any
// other number of parts gives 0.
int getDurationSecond(QString text);

// A time text of the range with one-character parts padded: "4:7" → "04:07". A text
// without ":" is returned as it is.
QString padTimeText(const QString &text);

// The range of a range text "%1:%2 ~ %3:%4" (start minutes, start seconds, end minutes,
// end seconds, as the transport bar gives it). `valid` is false when " ~ " does not
// occur after the first character; otherwise the start and end texts (the first and
// third words of the text) are read with getDurationSecond.
struct EditRange {
    bool valid = false;
    int startSecond = 0;
    int endSecond = 0;
    int length() const { return endSecond - startSecond; }
};
EditRange readEditRange(const QString &rangeText);

// ---- picture in picture ----

// Sizes of the framed inset in video pixels. The camera windows show the inset
// 415/1120 of the window's width in a frame 8 pixels larger, 38 pixels above the
// bottom; these turn those widget pixels into pixels of a video `videoSize` large
// shown in a widget `widgetHeight` high.
struct PipGeometry {
    int border = 0;      // trunc(H × 8 ÷ h) in single precision, raised by one when odd
    int halfBorder = 0;  // border ÷ 2
    int insetWidth = 0;  // W × 415 ÷ 1120
    int bottomBar = 0;   // trunc(H × 38 ÷ h) in single precision
    int frameWidth = 0;  // insetWidth + border
    int frameHeight = 0; // insetWidth × 9 ÷ 16 + border
};
// A widget height of 0 or less (a widget not laid out) counts as the video's height.
PipGeometry pipGeometry(QSize videoSize, int widgetHeight);

// The inset positions of the Location menu (0 top left … 7 bottom right) and the two
// overlay expressions of each: where the white frame (input 2) goes over the large
// picture (input 0), and where the scaled inset goes. "%4" stands for the half border,
// "%5" for the bottom bar. Empty for a position outside 0 … 7.
QString frameOverlay(int location);
QString insetOverlay(int location);

// The filter graph of the picture-in-picture export for `location`, its placeholders
// filled (without the double quotes around it):
// "[1]scale=w=W:h=-1:force_original_aspect_ratio=decrease [c1]; [0][2] overlay=F [body];
// [body][c1] overlay=I [body2]".
QString pipGraph(int location, const PipGeometry &geometry);

// ---- command texts of a single-file export ----

// " -i " + Q(path) + " ".
QString plainCutInput(const QString &path);
// " -ss S -i " + Q(path) + " ": a stream copy seeks on the input, so that the output's
// picture starts at second S (ffmpeg copies from the key frame before it, and the
// container hides the pictures before S). Seeking after the input instead drops every
// picture up to the first key frame that decodes at or after S.
QString plainCutSeekingInput(const QString &path, int startSecond);
// "-t D -vcodec copy -acodec copy " and, without audio, " -an " after it.
QString plainCutArguments(int length, bool keepAudio);

// A time in seconds as a command text carries it: whole seconds as an integer ("5"),
// others with three decimals ("8.253", "-1.747").
QString secondsText(qint64 ms);

// Whether a container (by the output's file name extension) hides the pictures that a
// stream copy takes from the key frame before the range, so that its picture starts at
// the range's start: QuickTime and MP4 do it with an edit list. Transport streams,
// Matroska and AVI cannot: their picture starts at that key frame.
bool hidesLeadIn(const QString &outputPath);

// The command of a stream copy of seconds [S, E) of `path` into `outputPath`, from the
// key frame at or before S, never after it. With the key frame unknown, or an indexed
// recording copied into a container that hides the lead-in: " -ss S -i " + Q(path) and
// plainCutArguments(E − S) (ffmpeg's seek finds the key frame). Otherwise the input seeks
// to a time T just before the key frame's packet (a transport stream's seek lands after
// the time asked for) and "-t E−T" ends the copy at E: " -ss T -i " + Q(path) + " " and
// "-t E−T -vcodec copy -acodec copy " (" -an "), followed, for a container that hides the
// lead-in, by " -output_ts_offset -(S−T)", which moves second S to the output's start.
struct StreamCopy {
    QString input;
    QString arguments;
    int leadInMs = 0; // how long before S the output's picture begins (0: at S)
};
StreamCopy streamCopy(const QString &path, const QString &outputPath, int startSecond, int endSecond,
                      bool keepAudio, const media::KeyFrame *keyFrame);
// How long the white frame of a picture-in-picture input lasts: 3 s (the overlay
// repeats its last picture; the single-file export ends its output with -t), or
// without end (for a graph whose overlays end with the large picture, shortest=1).
enum class FrameSource { ThreeSeconds, Endless };
// " -i " + Q(main) + " -i " + Q(inset) + " -f lavfi -i color=white:FWxFH:d=3,format=rgb24 ",
// or with an endless frame " … -f lavfi -i color=white:FWxFH,format=rgb24 ".
QString pipInput(const QString &mainPath, const QString &insetPath, const PipGeometry &geometry,
                 FrameSource frame = FrameSource::ThreeSeconds);
// "-ss S -t D -filter_complex " + Q(graph) + " -map " + Q("[body2]"), then
// " -map 0:a -c:a copy" with audio, then " -vtag xvid -qscale:v 6".
QString pipArguments(int startSecond, int length, int location, const PipGeometry &geometry, bool keepAudio);

// A player's path names a file: neither empty nor "/".
bool namesFile(const QString &path);

// What an export takes over unchanged from the recording it cuts (the large camera's,
// a trip's member): the codecs of its picture and its sound by libav's names ("h264",
// "hevc", "aac", "pcm_s16le"). The picture's is empty while the recording is not read
// yet; the sound's is empty where there is none (the sound removed, or no sound stream).
struct RecordingCodecs {
    QString video;
    QString audio;
};

// The endings (".mov", ".mp4", ".mkv", ".avi", ".ts", in this order) an output path may
// have: those whose container ffmpeg writes every stream the export keeps into as a
// stream of its kind (media::muxerKeeps). A stream copy keeps the recording's picture and
// sound as they are; a re-encoded export (picture in picture, a trip) makes an MPEG-4
// picture under the tag xvid (which MP4 refuses) and copies the recording's sound. A
// copied picture whose codec is not known must fit where each picture codec cameras
// record (MPEG-2, MPEG-4 Part 2, MJPEG, H.264, HEVC) would. Any other ending (or none)
// names no container the export is written into.
QStringList outputEndings(bool reencoded, const RecordingCodecs &codecs);

enum Route {
    RoutePlainCut,         // stream copy of the main path
    RoutePictureInPicture, // re-encode with the framed inset
    RouteInsetOnly         // stream copy of the inset path (no main file)
};
// The file a stream copy of `route` reads.
QString streamCopySource(Route route, const QString &mainPath, const QString &insetPath);

// The route of a single-file export: picture in picture in dual view when both paths
// name a file and `mainOnly` is 0; the inset file alone when the main path is "/", the
// inset path names a file and `mainOnly` is 0; otherwise the plain cut of the main path.
Route chooseRoute(bool dualView, const QString &mainPath, const QString &insetPath, int mainOnly);

// What the single-file export needs to know when the probe has answered.
struct SingleCutRequest {
    QString rangeText;     // the transport bar's range text
    bool dualView = false; // both cameras shown
    QString mainPath;      // the large camera's file
    QString insetPath;     // the inset camera's file (dual view only)
    EditorOutputSetting_t value;
    bool haveAudio = true; // the probe found an audio stream
    bool pairValid = true; // the playlist holds a valid front and rear pair
    QSize videoSize;       // the large camera's picture size
    int widgetHeight = 0;  // the large camera's video widget height
    int location = -1;     // the marked inset position, -1 when none is marked
    // The key frame at or before the range's start in the file a stream copy reads
    // (media::findKeyFrame); not known: ffmpeg's seek on the input finds it.
    std::optional<media::KeyFrame> keyFrame;
};

// The step to run, or why there is none.
struct SingleCut {
    bool ok = false;
    QString failure;             // why nothing can be started (when not ok)
    EditorOutputSetting_t value; // the settings as the step uses them (audio, main only)
    Route route = RoutePlainCut; // the route taken (a picture in picture without a
                                 // position falls back to the plain cut)
    EditRange range;
    PipGeometry geometry; // computed in dual view
    QString input;
    QString arguments;
    int leadInMs = 0; // a stream copy's picture begins this long before the range
};
SingleCut buildSingleCut(const SingleCutRequest &request);

// True when both paths name the same existing file (links followed): an export must
// not take the place of the recording it is made from.
bool sameFile(const QString &a, const QString &b);

// ---- Location menu ----

// The index of the first entry whose icon, drawn at 32 × 32, equals `mark` drawn the
// same way; -1 when none does.
int markedLocation(const QList<QIcon> &entries, const QIcon &mark);

} // namespace ExportJobs
