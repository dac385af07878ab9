#pragma once

#include "exportjobs.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>

// The rules of the trip export that need no window: a trip row's member list, where
// a time of the trip lies in its files, the disk-space rule, the command texts of the
// segment cuts, the join and the picture-in-picture mix, the concatenation list
// "clip.txt", and the lengths that drive the progress and the inset window. The main
// window's trip slots gather the playlist's and the players' answers and hand them to
// these functions; the transcoder runner runs what they build.
namespace TripExportJobs {

// ---- member lists and times ----

// The member paths of a trip row's path text, each followed by ";": while a ";"
// stands after the first character, the text before it is the next member; what
// follows the last ";" is dropped.
QStringList splitMemberList(QString text);

// A time of the trip as a file of a list and a second inside it.
struct TimePoint {
    int index = 0;
    int second = 0;
};
// Walks the files while the time is greater than the file's duration, subtracting
// that duration: a time equal to a file's duration stays in that file, at its end.
// The search never goes past the last file; a time beyond the list's total length
// stops there with the rest of the time, or, with `pastEnd`, with that file's
// duration subtracted too (so the second is what lies beyond the list's end; the end
// search of the inset pass). An empty list gives file 0 and the whole time.
TimePoint locateTime(int seconds, const QVector<int> &durations, bool pastEnd = false);

// The range of one pass, located in the pass's own files: where it starts and ends,
// where its last cut ends and the length of its first segment (`cutEndSecond` −
// `startSecond` inside one file, else the start file's duration − the start second).
// An inset pass whose trip ends before the range does keeps, as `endSecond`, the
// seconds beyond its last file; its last cut ends at that file's end. `length` is
// what the pass's segments hold together (0 when the range starts past the end of the
// pass's files).
struct PassRange {
    int startIndex = 0;
    int startSecond = 0;
    int endIndex = 0;
    int endSecond = 0;
    int cutEndSecond = 0; // the second of the end file at which the last cut ends
    int firstLength = 0;
    int length = 0;
    int prevFileSeconds = 0; // the file before the end file's duration (start and end apart)
};
PassRange locateRange(int startTime, int endTime, const QVector<int> &durations, bool insetPass);

// ---- disk space ----

// The MiB of a playlist size text: the number before "MB"; 0 when the text is empty,
// "MB" does not stand after its first character, or no number precedes it.
double rowSizeMiB(const QString &sizeText);
// The disk rule: an export of a row `sizeText` large needs 4.5 times its MiB; it may
// start when that is not greater than the whole MiB available (equality passes).
bool hasRoomFor(const QString &sizeText, qint64 availableBytes);

// The bytes available to the user on the volume that holds `folder` (QStorageInfo),
// -1 when it cannot be told. Tests put an answer of their own in place with
// setAvailableBytesSource(); an empty function restores QStorageInfo.
using AvailableBytesSource = std::function<qint64(const QString &folder)>;
qint64 availableBytes(const QString &folder);
void setAvailableBytesSource(AvailableBytesSource source);

// ---- segment cuts and the join ----

// "-ss S -t T -filter_complex " + Q("[0]scale=w=W:h=-1:force_original_aspect_ratio=decrease [body2]")
// + " -map " + Q("[body2]"), then " -map 0:a -c:a copy" with audio, then
// " -vtag xvid -qscale:v 6".
QString cutArguments(int startSecond, int length, int width, bool keepAudio);
// The same without "-ss" and "-t": a file taken whole, and the join.
QString wholeFileArguments(int width, bool keepAudio);

// "<workFolder>temp1_main_N.mov" or "<workFolder>temp1_sub_N.mov".
QString segmentPath(const QString &workFolder, bool insetPass, int ordinal);
// "<workFolder>temp2_main.mov" or "<workFolder>temp2_sub.mov".
QString joinedPath(const QString &workFolder, bool insetPass);

// One cut of a pass: the file at `position` of `files` into segment position −
// startIndex. The first position is cut from the pass's start second for
// `firstLength` seconds; a later last position from second 0 for `endSecond` seconds;
// a position in between is taken whole. Each pass gives the values of its own range
// (PassRange::firstLength and PassRange::cutEndSecond), so an inset trip of other
// file lengths, or one that ends early, is cut from its own files.
struct CutRequest {
    QStringList files;
    int position = 0;
    int startIndex = 0;
    int endIndex = 0;
    int startSecond = 0; // where the pass starts in its first file
    int firstLength = 0;
    int endSecond = 0;
    int width = 1280; // the probes' picture width
    bool keepAudio = true;
    QString workFolder;
    bool insetPass = false;
};
struct TripCut {
    bool ok = false; // false: the position names no file of the list
    QString input;   // " -i " + Q(file) + " "
    QString arguments;
    QString output;
    bool whole = false; // a file taken whole (its duration is set by the job)
};
TripCut tripCut(const CutRequest &request);

// " -f concat -safe 0 -i " + Q(listPath) + " ".
QString joinInput(const QString &listPath);

// The seconds a join step counts for its progress: over the positions startIndex …
// endIndex, the first counts its file's duration − startSecond (endSecond −
// startSecond when it is also the last), the ones in between their whole duration,
// the last endSecond. With `listsDiffer` (an inset pass whose list is not as long as
// the main list) the first counts duration − startSecond even when it is the only one
// and the last its whole duration. `durations` are those of the main list; a position
// beyond it counts 0.
int joinDuration(const QVector<int> &durations, int startIndex, int endIndex, int startSecond, int endSecond,
                 bool listsDiffer);

// ---- the concatenation list ----

// The list of an export's joins: "clip.txt" in the export's own work folder (a path
// ending in "/"), so that it goes with the folder and no other export, of this or
// another running program, reads or replaces it. Empty without a work folder.
QString concatListPath(const QString &workFolder);
// True when the path holds a carriage return or a line feed, which no line of the
// concatenation list can carry.
bool hasLineBreak(const QString &path);
// The list's bytes: for the ordinals 0 … lastOrdinal, "file '" + segment path + "'"
// and CR LF, in UTF-8; every "'" of a path is written "'\''" (closed, escaped,
// reopened), as ffmpeg's concatenation reader reads it.
QByteArray concatList(const QString &workFolder, bool insetPass, int lastOrdinal);
// Removes the list at `path`, makes its folder when missing and writes `bytes`
// completely (or nothing). False, with the reason, when that fails.
bool writeConcatList(const QString &path, const QByteArray &bytes, QString *why = nullptr);

// ---- progress ----

// The runner's process total: 4 for a picture-in-picture trip, 1 otherwise.
int processTotal(bool pictureInPicture);
// The number handed to the runner's setProgressPercentValue: the main list's length
// − 1, plus the inset list's length for a picture-in-picture trip.
int progressSteps(int mainCount, int subCount, bool pictureInPicture);

// ---- the picture-in-picture mix ----

// The inset window of a mix whose inset trip holds the whole range: the graph has no
// window, and the inset is in every picture of the output. (A window of the range's
// whole seconds can end before the output does: a file taken whole adds what it lasts
// beyond the seconds the playlist lists for it.)
constexpr int insetInEveryPicture = -1;

// With n the main list's length and M the summed durations of its positions 1 …
// n − 2: n = 0 gives 0 and 0; n = 1 gives the first length as the progress length;
// otherwise the progress length is mainLength + subLength + M. The inset window is
// insetInEveryPicture when the inset video's own length (`insetSeconds`, what the
// inset pass joined) is not shorter than the output's (`outputSeconds`, what the main
// pass joined); otherwise that length, whatever the file counts of the two trips: the
// inset shows as long as it has pictures.
struct MixLengths {
    int middleSeconds = 0; // M
    int progressLength = 0;
    int insetWindow = 0; // seconds from the output's start, or insetInEveryPicture
};
MixLengths mixLengths(const QVector<int> &mainDurations, int mainLength, int subLength, int insetSeconds,
                      int outputSeconds);

// The mix's graph for `location` (0 … 7), its placeholders filled: the single-file
// graph with ",tpad=stop=-1:stop_mode=clone" after the inset's scale (its last
// picture stays) and, after both overlay positions, ":enable='between(t,0,window)'"
// (none for insetInEveryPicture) and ":shortest=1". The white frame (pipInput with
// FrameSource::Endless) and the padded inset never end, so the output ends with the
// large camera's joined video, whatever the lengths of the others. Empty for a
// position outside 0 … 7.
QString mixGraph(int location, const ExportJobs::PipGeometry &geometry, int insetWindow);
// "-filter_complex " + Q(graph) + " -map " + Q("[body2]"), " -map 0:a -c:a copy"
// with audio, " -vtag xvid -qscale:v 6". No "-ss" or "-t": the joined videos hold
// the range.
QString mixArguments(int location, const ExportJobs::PipGeometry &geometry, int insetWindow, bool keepAudio);

} // namespace TripExportJobs
