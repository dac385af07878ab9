/*
 * Turns a time range over a trip's files into numbers and ffmpeg argument texts, keeping no state
 * apart from a replaceable source for the free disk space. locateRange places the range in the
 * files, tripCut describes the segment cut for one position, concatList names the segments in the
 * same order for the join, and mixGraph lays the joined inset over the joined main video. The
 * steps meet through file names in the work folder, so segmentPath and joinedPath must give writer
 * and reader the same name. Only writeConcatList changes anything on disk.
 */
#include "tripexportjobs.h"

#include "ffmpegcommand.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStorageInfo>

namespace TripExportJobs {

namespace {

// An index outside the list counts as 0 seconds, so the sums below can run over positions the list
// does not have.
int durationAt(const QVector<int> &durations, int index)
{
    return index >= 0 && index < durations.size() ? durations.at(index) : 0;
}

AvailableBytesSource &bytesSource()
{
    static AvailableBytesSource source;
    return source;
}

QString scaleGraph(int width)
{
    return FfmpegCommand::quotePath(
        QStringLiteral("[0]scale=w=%1:h=-1:force_original_aspect_ratio=decrease [body2]").arg(width));
}

// The label [body2] must be the one that ends both scaleGraph and mixGraph. Once -map is given,
// ffmpeg selects no streams by itself, so without keepAudio the output has no sound; with it,
// input 0 must have an audio stream or ffmpeg refuses the map.
QString videoTail(bool keepAudio)
{
    QString tail = QStringLiteral(" -map ") + FfmpegCommand::quotePath(QStringLiteral("[body2]"));
    if (keepAudio)
        tail += QStringLiteral(" -map 0:a -c:a copy");
    return tail + QStringLiteral(" -vtag xvid -qscale:v 6");
}

} // namespace

// ---- member lists and times ----

QStringList splitMemberList(QString text)
{
    return ExportJobs::leadingParts(text, QLatin1Char(';'));
}

TimePoint locateTime(int seconds, const QVector<int> &durations, bool pastEnd)
{
    TimePoint point;
    point.second = seconds;
    const int last = durations.size() - 1;
    // With durations 60, 60, 30, time 130 becomes 70, then 10, and ends as second 10 of file 2,
    // while time 60 stays in file 0. Time 170 stops in file 2 at second 50, or at 20 with pastEnd.
    while (point.index <= last && point.second > durations.at(point.index)) {
        if (point.index == last && !pastEnd)
            break;
        point.second -= durations.at(point.index);
        ++point.index;
    }
    // With pastEnd the walk can step one past the last file, and for an empty list last is -1;
    // both are brought back to a usable index.
    if (point.index > last)
        point.index = qMax(0, last);
    return point;
}

// For durations 60, 60, 30 and the range 50 to 130, the start is file 0 at 50 and the end file 2
// at 10, so firstLength is 10 and length is 10 + 60 + 10 = 80.
PassRange locateRange(int startTime, int endTime, const QVector<int> &durations, bool insetPass)
{
    const TimePoint start = locateTime(startTime, durations);
    const TimePoint end = locateTime(endTime, durations, insetPass);
    int total = 0;
    for (int seconds : durations)
        total += seconds;
    // An inset trip that ends before the range: its last file is cut to its end.
    const bool pastEnd = insetPass && !durations.isEmpty() && endTime > total;

    PassRange range;
    range.startIndex = start.index;
    range.startSecond = start.second;
    range.endIndex = end.index;
    range.endSecond = end.second;
    // If an inset range ends at 170 in files of 60, 60, 30, endSecond is the 20 seconds beyond the
    // list, which is no place in the file; the last cut therefore takes the file's full 30.
    range.cutEndSecond = pastEnd ? durationAt(durations, end.index) : end.second;
    range.firstLength = start.index == end.index ? range.cutEndSecond - start.second
                                                 : durationAt(durations, start.index) - start.second;
    range.length = range.firstLength;
    if (start.index != end.index) {
        range.prevFileSeconds = durationAt(durations, end.index - 1);
        for (int k = start.index + 1; k < end.index; ++k)
            range.length += durationAt(durations, k);
        range.length += range.cutEndSecond;
    }
    range.length = qMax(0, range.length); // none when the range starts past the last file's end
    return range;
}

// ---- disk space ----

double rowSizeMiB(const QString &sizeText)
{
    const int unit = sizeText.indexOf(QLatin1String("MB"));
    // Covers both a missing "MB" (-1) and one at the very start (0). "1500 MB" gives 1500; a text
    // that is not a plain number gives 0, which hasRoomFor lets pass.
    if (unit < 1)
        return 0;
    bool ok = false;
    const double size = sizeText.left(unit).trimmed().toDouble(&ok);
    return ok ? size : 0;
}

bool hasRoomFor(const QString &sizeText, qint64 availableBytes)
{
    // Whole MiB only, rounded down: a 100 MB row needs 450, so 449.9 is refused. An unknown amount
    // (-1) counts as 0 and refuses every row with a positive size.
    const qint64 availableMiB = availableBytes > 0 ? availableBytes / 1048576 : 0;
    return !(rowSizeMiB(sizeText) * 4.5 > double(availableMiB));
}

qint64 availableBytes(const QString &folder)
{
    if (bytesSource())
        return bytesSource()(folder);
    const QStorageInfo volume(folder);
    return volume.isValid() ? volume.bytesAvailable() : -1;
}

void setAvailableBytesSource(AvailableBytesSource source)
{
    bytesSource() = std::move(source);
}

// ---- segment cuts and the join ----

QString cutArguments(int startSecond, int length, int width, bool keepAudio)
{
    // "-t" takes a length, not an end time: seconds 50 to 60 are "-ss 50 -t 10".
    return QStringLiteral("-ss %1 -t %2 -filter_complex ").arg(startSecond).arg(length) + scaleGraph(width) +
           videoTail(keepAudio);
}

QString wholeFileArguments(int width, bool keepAudio)
{
    return QStringLiteral("-filter_complex ") + scaleGraph(width) + videoTail(keepAudio);
}

// The folder is joined on without a separator, so it must end in "/".
QString segmentPath(const QString &workFolder, bool insetPass, int ordinal)
{
    return QStringLiteral("%1temp1_%2_%3.mov")
        .arg(workFolder, insetPass ? QStringLiteral("sub") : QStringLiteral("main"))
        .arg(ordinal);
}

QString joinedPath(const QString &workFolder, bool insetPass)
{
    return workFolder + (insetPass ? QStringLiteral("temp2_sub.mov") : QStringLiteral("temp2_main.mov"));
}

TripCut tripCut(const CutRequest &request)
{
    TripCut cut;
    if (request.position < 0 || request.position >= request.files.size())
        return cut;
    cut.ok = true;
    cut.input = ExportJobs::plainCutInput(request.files.at(request.position));
    // Segments are numbered from 0 whatever file the range starts in, because concatList counts
    // from 0 as well.
    cut.output = segmentPath(request.workFolder, request.insetPass, request.position - request.startIndex);
    // Tested before the end position, so a range inside one file is cut once, from startSecond for
    // firstLength. The range 50 to 130 over files of 60, 60, 30 gives 50 for 10 seconds, one whole
    // file, then 0 for 10 seconds.
    if (request.position == request.startIndex) {
        cut.arguments =
            cutArguments(request.startSecond, request.firstLength, request.width, request.keepAudio);
    } else if (request.position == request.endIndex) {
        cut.arguments = cutArguments(0, request.endSecond, request.width, request.keepAudio);
    } else {
        cut.arguments = wholeFileArguments(request.width, request.keepAudio);
        cut.whole = true;
    }
    return cut;
}

QString joinInput(const QString &listPath)
{
    // Without "-safe 0" ffmpeg's concat reader rejects absolute paths in the list.
    return QStringLiteral(" -f concat -safe 0 -i ") + FfmpegCommand::quotePath(listPath) + QLatin1Char(' ');
}

// With durations 60, 60, 30, start second 50 and end second 10 over positions 0 to 2, the result
// is 10 + 60 + 10 = 80, or 10 + 60 + 30 = 100 with listsDiffer.
int joinDuration(const QVector<int> &durations, int startIndex, int endIndex, int startSecond, int endSecond,
                 bool listsDiffer)
{
    int total = 0;
    for (int k = startIndex; k <= endIndex; ++k) {
        if (k == startIndex) {
            total += k == endIndex && !listsDiffer ? endSecond - startSecond
                                                   : durationAt(durations, k) - startSecond;
        } else if (k == endIndex) {
            total += listsDiffer ? durationAt(durations, k) : endSecond;
        } else {
            total += durationAt(durations, k);
        }
    }
    return total;
}

// ---- the concatenation list ----

QString concatListPath(const QString &workFolder)
{
    if (workFolder.isEmpty())
        return QString();
    return workFolder + (workFolder.endsWith(QLatin1Char('/')) ? QString() : QStringLiteral("/")) +
           QStringLiteral("clip.txt");
}

bool hasLineBreak(const QString &path)
{
    return path.contains(QLatin1Char('\n')) || path.contains(QLatin1Char('\r'));
}

// lastOrdinal is inclusive, and a negative one gives an empty list. The order of the lines is the
// order in which the segments play.
QByteArray concatList(const QString &workFolder, bool insetPass, int lastOrdinal)
{
    QByteArray bytes;
    for (int ordinal = 0; ordinal <= lastOrdinal; ++ordinal) {
        QString path = segmentPath(workFolder, insetPass, ordinal);
        path.replace(QLatin1String("'"), QLatin1String("'\\''"));
        bytes += "file '" + path.toUtf8() + "'\r\n";
    }
    return bytes;
}

bool writeConcatList(const QString &path, const QByteArray &bytes, QString *why)
{
    const auto failed = [why](const QString &reason) {
        if (why)
            *why = reason;
        return false;
    };
    // The old list goes first, so that a failure in a later step cannot leave it behind for a join
    // to read.
    if (QFileInfo::exists(path) && !QFile::remove(path))
        return failed(QStringLiteral("the old list %1 could not be removed").arg(path));
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder))
        return failed(QStringLiteral("the folder %1 could not be made").arg(folder));
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return failed(QStringLiteral("%1 could not be created: %2").arg(path, file.errorString()));
    // QSaveFile writes to a temporary file and puts it at the path only on commit; after a short
    // write commit is not reached and nothing appears there.
    if (file.write(bytes) != bytes.size() || !file.commit())
        return failed(QStringLiteral("%1 could not be written: %2").arg(path, file.errorString()));
    return true;
}

// ---- progress ----

int processTotal(bool pictureInPicture)
{
    return pictureInPicture ? 4 : 1;
}

int progressSteps(int mainCount, int subCount, bool pictureInPicture)
{
    // Three main files and two inset files give 2 + 2 = 4 with the inset, 2 without.
    return mainCount - 1 + (pictureInPicture ? subCount : 0);
}

// ---- the picture-in-picture mix ----

MixLengths mixLengths(const QVector<int> &mainDurations, int mainLength, int subLength, int insetSeconds,
                      int outputSeconds)
{
    MixLengths lengths;
    const int n = mainDurations.size();
    // The first and last files are left out: durations 60, 50, 40, 30 give 90, and one or two
    // files give 0.
    for (int k = 1; k <= n - 2; ++k)
        lengths.middleSeconds += mainDurations.at(k);
    if (n == 0)
        return lengths;
    lengths.progressLength = n == 1 ? mainLength : mainLength + subLength + lengths.middleSeconds;
    // An inset of 40 seconds under an output of 80 gets the window 40; at 80 or more it needs
    // none.
    lengths.insetWindow = insetSeconds >= outputSeconds ? insetInEveryPicture : qMax(0, insetSeconds);
    return lengths;
}

QString mixGraph(int location, const ExportJobs::PipGeometry &geometry, int insetWindow)
{
    if (location < 0 || location > 7)
        return QString();
    // The inset keeps its last picture and the white frame never ends, so both overlays
    // end with the large picture.
    QString ending = QStringLiteral(":shortest=1");
    // Prepended, so the option reads ":enable='between(t,0,40)':shortest=1". Its number is filled
    // in here, before the text joins the graph with its own placeholders.
    if (insetWindow != insetInEveryPicture)
        ending.prepend(QStringLiteral(":enable='between(t,0,%1)'").arg(insetWindow));
    QString graph =
        QStringLiteral(
            "[1]scale=w=%3:h=-1:force_original_aspect_ratio=decrease,tpad=stop=-1:stop_mode=clone [c1]; "
            "[0][2] overlay=") +
        ExportJobs::frameOverlay(location) + ending + QStringLiteral(" [body]; [body][c1] overlay=") +
        ExportJobs::insetOverlay(location) + ending + QStringLiteral(" [body2]");
    // replace() fills every occurrence of a marker and ignores one that is absent, whereas arg()
    // would fill whichever number is lowest.
    graph.replace(QLatin1String("%3"), QString::number(geometry.insetWidth));
    graph.replace(QLatin1String("%4"), QString::number(geometry.halfBorder));
    graph.replace(QLatin1String("%5"), QString::number(geometry.bottomBar));
    return graph;
}

QString mixArguments(int location, const ExportJobs::PipGeometry &geometry, int insetWindow, bool keepAudio)
{
    // The tail's "0:a" takes the sound from input 0, the large picture, never from the inset.
    return QStringLiteral("-filter_complex ") +
           FfmpegCommand::quotePath(mixGraph(location, geometry, insetWindow)) + videoTail(keepAudio);
}

} // namespace TripExportJobs
