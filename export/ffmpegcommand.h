#pragma once

#include <QByteArray>
#include <QSize>
#include <QString>
#include <QStringList>

// The pure rules of the transcoder runner (FFmpeg_editor_p): turning the export
// jobs' command texts into an argument list, reading the probe output and the
// progress reports, and the progress arithmetic. No process, no file, no widget.
namespace FfmpegCommand {

// ---- command texts ----

// A path as the command texts carry it: between double quotes, with every "\" and
// '"' in it escaped by a "\" (a path without those two characters reads exactly
// Q(path)). splitArguments() undoes the escapes, so the path stays one argument
// whatever it holds.
QString quotePath(const QString &path);

// Splits a command text into arguments: blanks outside double quotes separate words
// (a run of blanks is one separator), a double-quoted stretch belongs to its word
// without its quotes, and inside it "\\" and "\"" stand for "\" and '"' (any other
// backslash is kept as it is). A quoted empty stretch gives an empty argument.
QStringList splitArguments(const QString &text);

// The input file of a step: the first double-quoted stretch of `inputText`, its
// escapes undone; the whole text when it holds no double quote.
QString inputFile(const QString &inputText);

// The argument text a step's cut range is read from (the seconds its telemetry block
// carries): `arguments`, preceded by "-ss S " when the input seeks (an "-ss S" among
// the input's words before its first "-i", as a stream copy's input does).
QString rangeArguments(const QString &inputText, const QString &arguments);

// True when the arguments choose a video codec ("-c:v", "-vcodec", "-codec:v", with or
// without a stream index, or "-c"/"-codec" for every stream).
bool namesVideoCodec(const QStringList &arguments);

// ffmpeg 5.1 picks libx264 for ".mov" and refuses the "xvid" tag: when the arguments
// carry "-vtag xvid" and name no video codec, "-c:v mpeg4" is appended (the caller
// appends the output path after it).
void addCodecForXvidTag(QStringList &arguments);

// ---- durations and progress ----

// The whole seconds after the first "-t " of `arguments`, up to the next blank (a
// decimal fraction counts as a whole second begun); 0 when there is no "-t " or the text
// is no decimal number.
int durationFromArguments(const QString &arguments);

// The duration a step runs with: outside a trip (listMode off) the number after "-t ";
// in a trip it replaces `current` (the one given by setDuration) only for the cut of a
// segment (`curProcessIndex` 0 or 2) whose "-t " does not begin the arguments.
int stepDuration(const QString &arguments, bool listMode, int curProcessIndex, int current);

// Whole seconds of the report after the first "time=" in a chunk of transcoder output
// ("hh:mm:ss" from its 8 characters); 0 when there is none or it is not a time.
int reportedSeconds(const QByteArray &chunk);

// The share of 100 % that one trip step counts for: 100 ÷ (n + 4) for a picture-in-
// picture trip (total 4), 100 ÷ (n + 2) for a trip without (total 1), in double
// precision stored as single; any other total (or a divisor below 1) keeps `current`.
float shareForSteps(int processTotal, int n, float current);

// The percentage a step reports after `seconds` of its `duration` (> 0): for a trip
// (total 1 or 4) the integer part of seconds × share ÷ duration in single precision
// plus `accumulated`; otherwise seconds × 100 ÷ duration in integers.
int stepPercent(int seconds, int duration, int processTotal, float share, int accumulated);

// The percentage reached when a step ends: the integer part of share + accumulated,
// in single precision.
int endOfStepPercent(float share, int accumulated);

// ---- probe output ----

struct ProbeInfo {
    bool hasVideo = false; // a video stream line was found
    int width = 0;         // its picture size (0 x 0 when the line holds none)
    int height = 0;
    bool hasAudio = false; // an audio stream line was found
};

// Reads the whole output of "ffmpeg -i <file>": the picture size is the first
// "<W>x<H>" on the first video stream line ("Stream #…: Video:"), audio is any audio
// stream line.
ProbeInfo parseProbe(const QByteArray &output);

// The picture size after a probe that found a video stream `width` × `height`, with
// `stored` the size kept so far. `first` is a single-file probe or the first file of a
// trip pass; `inPass` a later file of the pass (index below the count). The result is
// never below 1280 × 720, and a later file replaces the size only when it is wider than
// 1280 and than the stored width.
QSize probeSize(const QSize &stored, int width, int height, bool first, bool inPass);

// ---- failures ----

// The line of the transcoder's output that says why it stopped, trimmed, without the
// "[muxer @ 0x…] " or the answered overwrite question ("File '…' already exists.
// Overwrite? [y/N] ") in front. Lines end at "\n" or "\r". Bookkeeping lines never count:
// progress reports ("frame=", "size=", … "time="), the statistics ("video:…kB audio:…"),
// the stream mapping, "Last message repeated …", the closing words ("Conversion
// failed!", "Exiting normally…") and a message whose error text is empty ("… -- "). Of
// the rest, the last line that carries an error of the system (such as "No space left
// on device") wins; without one, the last line (and for a closing "<file>: Invalid
// argument", the component's own line before it). Empty when there is none.
QString lastErrorLine(const QByteArray &output);

} // namespace FfmpegCommand
