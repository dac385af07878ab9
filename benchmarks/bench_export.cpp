// Times the export runner (FFmpeg_editor_p) against the peer it wraps, in one run:
//  1. a stream-copy cut of a 60-s 1080p30 H.264 + AAC camera file with Novatek
//     telemetry (a 50-s cut): the runner from start() to finished() (the telemetry read
//     at the start and the block appended at the end included, no probe) against the
//     same argument list run bare through QProcess; runs alternate, median of each;
//  2. the telemetry block of a one-hour trip (3 600 samples in memory) formed and
//     written to a file;
//  3. writeGroupMetadata end to end for a trip of 60 one-minute member files (their
//     telemetry read again).
// Usage: bench_export [folder for the files] [runs]   (BENCH_KEEP_FILES=1 keeps the
// generated camera file for the next run)

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

#include "benchsupport.h"
#include "camerafixtures.h"
#include "dashcaminfo.h"
#include "ffmpeg_editor_p.h"
#include "ffmpegcommand.h"
#include "telemetryblockwriter.h"
#include "transcoder.h"

using namespace CameraFixtures;
using Bench::bareRun;
using Bench::median;

namespace {

// Runs ffmpeg on two synthetic sources, then appends one telemetry sample for each of the 60
// seconds. Returns false if ffmpeg cannot be started, exits with an error or takes more than ten
// minutes.
bool makeCameraFile(const QString &ffmpeg, const QString &path)
{
    // 5 Mbit/s for 60 s comes to about 37.5 MB, so 30 MB lies below a full clip and far above a
    // stub. Returning here also keeps a second telemetry block from being appended to a kept file.
    if (QFileInfo(path).size() > 30'000'000)
        return true; // kept from an earlier run
    std::printf("generating %s (60 s, 1920x1080, 30 fps, H.264 + AAC) ...\n", qPrintable(path));
    std::fflush(stdout);
    QProcess p;
    // Lets ffmpeg's own error text reach the bench's stderr, since nothing here reads the
    // process's output.
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(ffmpeg, {"-hide_banner",
                     "-loglevel",
                     "error",
                     "-y",
                     "-f",
                     "lavfi",
                     "-i",
                     "testsrc2=s=1920x1080:r=30:d=60",
                     "-f",
                     "lavfi",
                     "-i",
                     "sine=f=440:d=60",
                     "-c:v",
                     "libx264",
                     "-preset",
                     "ultrafast",
                     "-b:v",
                     "5M",
                     "-maxrate",
                     "5M",
                     "-bufsize",
                     "10M",
                     "-pix_fmt",
                     "yuv420p",
                     "-c:a",
                     "aac",
                     "-t",
                     "60",
                     path});
    if (!p.waitForFinished(600000) || p.exitCode() != 0)
        return false;
    // The telemetry goes behind the finished movie, so it has to wait until ffmpeg has written and
    // closed the file.
    return appendNovatekTelemetry(path, 19, novatekRecords(track(60), 19));
}

// Turns the runner's signals into a blocking call: a local event loop runs until finished or
// stepFailed arrives. The elapsed milliseconds are returned in both cases; a failure is told only
// on stderr.
double runnerRun(FFmpeg_editor_p &runner, const QString &input, const QString &args, const QString &out)
{
    QEventLoop loop;
    bool ok = false;
    const auto a = QObject::connect(&runner, &FFmpeg_editor_p::finished, [&] {
        ok = true;
        loop.quit();
    });
    // Leaves ok false, which is how the code after the loop tells a failure from a normal end.
    const auto b = QObject::connect(&runner, &FFmpeg_editor_p::stepFailed, &loop, &QEventLoop::quit);
    QElapsedTimer t;
    t.start();
    runner.start(input, args, out);
    loop.exec();
    const double ms = t.nsecsElapsed() / 1e6;
    // The runner outlives this call and is used again, while the handlers refer to this call's
    // loop and ok. Left connected, they would touch dead locals on the next run.
    QObject::disconnect(a);
    QObject::disconnect(b);
    if (!ok)
        std::fprintf(stderr, "runner step failed: %s\n", qPrintable(runner.failureText()));
    return ms;
}

} // namespace

// The three parts run in order and share state: the runner made for the cut also writes the group
// metadata, and the block file's path serves the last two parts.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const Bench::FileBenchArgs args(argc, argv, 7);
    const QString &folder = args.folder;
    const int runs = args.runs;
    const bool keep = args.keep;
    const QString ffmpeg = Transcoder::ffmpegPath();
    if (ffmpeg.isEmpty()) {
        std::fprintf(stderr, "ffmpeg not found\n");
        return 1;
    }

    // ---- 1. stream-copy cut ----
    const QString camera = QDir(folder).filePath("bench-export-camera-60s.MOV");
    if (!makeCameraFile(ffmpeg, camera)) {
        std::fprintf(stderr, "could not generate the camera file\n");
        return 1;
    }
    const QString out = QDir(folder).filePath("bench-export-cut.mov");
    // the export's plain cut: seek on the input, so the copied picture starts at 0:05
    const QString input = " -ss 5 -i " + FfmpegCommand::quotePath(camera) + " ";
    const QString arguments = "-t 50 -vcodec copy -acodec copy ";
    // Built from the same two strings the runner is given, so both sides do the same cut and the
    // difference is the runner's own cost.
    const QStringList bareArgs =
        FfmpegCommand::splitArguments(input) + FfmpegCommand::splitArguments(arguments) + QStringList{out};
    FFmpeg_editor_p runner;
    runner.setIsInfo(true);
    QVector<double> bare, wrapped;
    for (int i = 0; i <= runs; ++i) { // the first pair only warms the cache
        // ffmpeg does not overwrite an existing file unasked unless given -y, which bareArgs
        // lacks. Removing the output before each side also makes both write a new file.
        QFile::remove(out);
        const double b = bareRun(ffmpeg, bareArgs);
        QFile::remove(out);
        const double w = runnerRun(runner, input, arguments, out);
        if (i > 0) {
            bare.append(b);
            wrapped.append(w);
        }
    }
    const double bareMs = median(bare), runnerMs = median(wrapped);
    std::printf("stream-copy cut, 50 s of a %.1f MB 1080p30 camera file, median of %d runs\n",
                QFileInfo(camera).size() / 1e6, runs);
    std::printf("  bare ffmpeg through QProcess   %8.1f ms\n", bareMs);
    // For example, 200 ms bare and 215 ms through the runner print a ratio of 1.075, within the
    // target.
    std::printf("  runner start() to finished()   %8.1f ms   ratio %.3f (target <= 1.1)\n", runnerMs,
                runnerMs / bareMs);
    QFile::remove(out);
    if (!keep)
        QFile::remove(camera);

    // ---- 2. one-hour trip block ----
    QVector<VideoInfo_t> hour;
    {
        // The samples are written to a small file and read back through DashcamInfo, so the timed
        // loop works on records as the program's reader delivers them. Only hour is used later;
        // map and raw are dropped.
        const QString member = QDir(folder).filePath("bench-export-hour.MOV");
        writeBaseFile(member, 64);
        appendNovatekTelemetry(member, 19, novatekRecords(track(3600), 19), 1024);
        DashcamInfo d;
        QMap<QString, VideoInfo_t> map;
        QVector<QByteArray> raw;
        d.getVideoInfo(member, map, hour, raw, nullptr, nullptr, nullptr, false);
        QFile::remove(member);
    }
    const QString blockFile = QDir(folder).filePath("bench-export-block.bin");
    QVector<double> formMs, totalMs;
    int blockSize = 0;
    for (int i = 0; i <= 21; ++i) {
        // Each pass appends to a fresh 1000-byte file, so the file does not grow from pass to
        // pass, and the ExistingOnly open below finds it.
        writeBytes(blockFile, QByteArray(1000, 'v'));
        QElapsedTimer t;
        t.start();
        QByteArray block = TelemetryBlockWriter::blockHeader();
        // For 3 600 samples this is 22 + 435 600 + 48 = 435 670 bytes, reserved at once so that
        // appending need not keep reallocating. A wrong estimate would cost time, not data.
        block.reserve(22 + hour.size() * 121 + 48);
        for (const VideoInfo_t &s : qAsConst(hour))
            TelemetryBlockWriter::appendRecord(block, s);
        block += TelemetryBlockWriter::tripMarker(DeviceNovatek5x);
        // Read before the file is opened. The timer runs on, so the second figure contains this
        // one plus open, write and close; close is included because it flushes what QFile still
        // buffers.
        const double formed = t.nsecsElapsed() / 1e6;
        QFile f(blockFile);
        f.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::ExistingOnly);
        f.write(block);
        f.close();
        if (i > 0) {
            formMs.append(formed);
            totalMs.append(t.nsecsElapsed() / 1e6);
        }
        blockSize = block.size();
    }
    QFile::remove(blockFile);
    std::printf("one-hour trip block (%d samples, %d bytes), median of 21 runs\n", hour.size(), blockSize);
    std::printf("  formed                          %8.2f ms\n", median(formMs));
    std::printf("  formed and written              %8.2f ms   (target < 10)\n", median(totalMs));

    // The toolkit's formatter for the same 25 200 numbers, for scale.
    {
        QElapsedTimer t;
        t.start();
        int chars = 0;
        for (const VideoInfo_t &s : qAsConst(hour)) {
            // Seven values per sample, 3 600 × 7 = 25 200. Cutting to 14 characters turns
            // 48.850000000000 into 48.85000000000, while 7.500000000000 stays whole.
            for (double v : {s.speedKmh, double(s.altitude), double(s.gsensorX), double(s.gsensorY),
                             double(s.gsensorZ), s.latitude, s.longitude})
                chars += QString::number(v, 'f', 12).left(14).toLatin1().size();
        }
        const double toolkit = t.nsecsElapsed() / 1e6;
        t.restart();
        QByteArray buf;
        for (const VideoInfo_t &s : qAsConst(hour)) {
            for (double v : {s.speedKmh, double(s.altitude), double(s.gsensorX), double(s.gsensorY),
                             double(s.gsensorZ), s.latitude, s.longitude}) {
                // Emptied for each number, so that the size added below is that number's length
                // and not a running total.
                buf.clear();
                TelemetryBlockWriter::appendFixed12(buf, v);
                chars += buf.size();
            }
        }
        std::printf("  25 200 numbers: QString::number %6.2f ms, appendFixed12 %6.2f ms\n", toolkit,
                    t.nsecsElapsed() / 1e6);
        // Using chars after the loops keeps the optimizer from dropping the formatting as unused
        // work.
        if (chars == 0)
            std::printf("\n");
    }

    // ---- 3. writeGroupMetadata, 60 one-minute members ----
    GroupOutputSetting_t trip;
    // Member i starts at 08:00 plus i minutes and 0.01 × i further along in longitude, so the last
    // one starts at 08:59 and 2.94. More than 60 members would need another time formula, as
    // QTime(8, 60) is invalid.
    for (int i = 0; i < 60; ++i) {
        const QString member =
            QDir(folder).filePath(QString("bench-export-member%1.MOV").arg(i, 2, 10, QChar('0')));
        writeBaseFile(member, 64);
        appendNovatekTelemetry(
            member, 19,
            novatekRecords(track(60, QDateTime(QDate(2024, 7, 5), QTime(8, i)), 48.85, 2.35 + 0.01 * i), 19),
            4096);
        trip.mainFiles << member;
    }
    // Both indexes are inclusive: from second 0 of member 0 to second 60 of member 59, hence 60 ×
    // 60 = 3 600 records.
    trip.mainStartIndex = 0;
    trip.mainEndIndex = 59;
    trip.startSecond = 0;
    trip.endSecond = 60;
    // The runner asks for its trip by signal, and this handler answers on the same object. With no
    // context object the connection is direct, so the answer is given before the emit returns. It
    // holds trip by reference, so trip must be filled in first and stay alive.
    QObject::connect(&runner, &FFmpeg_editor_p::getGroupOutputSetting,
                     [&] { runner.onGetGroupOutputSetting(trip); });
    QVector<double> groupMs;
    for (int i = 0; i <= runs; ++i) {
        writeBytes(blockFile, QByteArray(1000, 'v'));
        QFile f(blockFile);
        f.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::ExistingOnly);
        // Started after the open, so unlike the block timing above this one leaves opening the
        // file out.
        QElapsedTimer t;
        t.start();
        runner.writeGroupMetadata(&f, StepFinal);
        if (i > 0)
            groupMs.append(t.nsecsElapsed() / 1e6);
    }
    // Subtracting the 1000 filler bytes leaves what the last pass appended. The file is complete
    // by now because each pass's QFile closes when it goes out of scope.
    std::printf("writeGroupMetadata, 60 one-minute members (3 600 records, %lld bytes), median of %d runs\n",
                QFileInfo(blockFile).size() - 1000, runs);
    std::printf("  end to end                      %8.2f ms   (no target)\n", median(groupMs));
    QFile::remove(blockFile);
    for (const QString &m : qAsConst(trip.mainFiles))
        QFile::remove(m);
    // The targets are only printed: a missed one does not change the exit code, which is 1 just
    // when ffmpeg is missing or the camera file cannot be made.
    return 0;
}
