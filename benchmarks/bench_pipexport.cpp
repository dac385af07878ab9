// Times a picture-in-picture export of a 10-s 1080p30 front file (H.264 + AAC, with
// Novatek telemetry) and its 720p30 rear partner, against the bare ffmpeg command it
// runs, in one run. The export is driven as the main window's slots drive it: from the
// confirmed settings (settingFinished) through the work folder, the probe, the command
// built by ExportJobs::buildSingleCut (position 7, a 540-pixel video widget), the step
// with its telemetry block, to the output moved onto its path and the work folder
// removed (finished()). The bare run is the same argument list through QProcess.
// Runs alternate after one warm-up pair; medians.
// Usage: bench_pipexport [folder for the files] [runs]   (BENCH_KEEP_FILES=1 keeps the
// generated camera files for the next run)

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

#include "benchsupport.h"
#include "camerafixtures.h"
#include "exportjobs.h"
#include "exportworkfolder.h"
#include "ffmpeg_editor_p.h"
#include "ffmpegcommand.h"
#include "transcoder.h"

using namespace CameraFixtures;
using Bench::bareRun;
using Bench::median;

namespace {

bool makeClip(const QString &ffmpeg, const QString &path, const QString &size, bool audio)
{
    if (QFileInfo(path).size() > 1'000'000)
        return true; // kept from an earlier run
    std::printf("generating %s (10 s, %s, 30 fps) ...\n", qPrintable(path), qPrintable(size));
    std::fflush(stdout);
    QStringList args{"-hide_banner", "-loglevel", "error", "-y",
                     "-f",           "lavfi",     "-i",    "testsrc2=s=" + size + ":r=30:d=10"};
    if (audio)
        args << "-f"
             << "lavfi"
             << "-i"
             << "sine=f=440:d=10"
             << "-c:a"
             << "aac";
    args << "-c:v"
         << "libx264"
         << "-preset"
         << "ultrafast"
         << "-b:v"
         << "5M"
         << "-pix_fmt"
         << "yuv420p"
         << "-t"
         << "10" << path;
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(ffmpeg, args);
    if (!p.waitForFinished(600000) || p.exitCode() != 0)
        return false;
    return appendNovatekTelemetry(path, 19, novatekRecords(track(10), 19));
}

// What the main window does from the dialog's settingFinished to the end of the export.
struct Export {
    FFmpeg_editor_p runner;
    ExportWorkFolder work;
    ExportJobs::SingleCutRequest request;
    QString input, arguments; // of the last step
    bool ok = false;
    double probeMs = 0;  // settingFinished to the probe's answer
    double commitMs = 0; // the move onto the output path and the folder's removal

    double run(const EditorOutputSetting_t &value)
    {
        QEventLoop loop;
        QElapsedTimer t;
        ok = false;
        const auto cut = QObject::connect(
            &runner, &FFmpeg_editor_p::cutVideoTriggered, [&](EditorOutputSetting_t v, bool audio, QSize) {
                probeMs = t.nsecsElapsed() / 1e6;
                ExportJobs::SingleCutRequest r = request;
                r.value = v;
                r.haveAudio = audio;
                const ExportJobs::SingleCut built = ExportJobs::buildSingleCut(r);
                input = built.input;
                arguments = built.arguments;
                runner.setIsInfo(built.value.keepData);
                runner.start(built.input, built.arguments, work.stagedOutput());
            });
        const auto done = QObject::connect(&runner, &FFmpeg_editor_p::finished, [&] {
            QElapsedTimer c;
            c.start();
            ok = work.commit();
            work.remove();
            commitMs = c.nsecsElapsed() / 1e6;
            loop.quit();
        });
        const auto failed = QObject::connect(&runner, &FFmpeg_editor_p::stepFailed, &loop, &QEventLoop::quit);
        t.start();
        if (work.create(value.outputPath)) {
            runner.startVidoInfo(" " + FfmpegCommand::quotePath(request.mainPath), value);
            loop.exec();
        }
        const double ms = t.nsecsElapsed() / 1e6;
        QObject::disconnect(cut);
        QObject::disconnect(done);
        QObject::disconnect(failed);
        if (!ok)
            std::fprintf(stderr, "export failed: %s\n", qPrintable(runner.failureText()));
        return ms;
    }
};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const Bench::FileBenchArgs args(argc, argv, 5);
    const QString &folder = args.folder;
    const int runs = args.runs;
    const bool keep = args.keep;
    const QString ffmpeg = Transcoder::ffmpegPath();
    if (ffmpeg.isEmpty()) {
        std::fprintf(stderr, "ffmpeg not found\n");
        return 1;
    }
    const QString front = QDir(folder).filePath("bench-pip-10s_F.MOV");
    const QString rear = QDir(folder).filePath("bench-pip-10s_R.MOV");
    if (!makeClip(ffmpeg, front, "1920x1080", true) || !makeClip(ffmpeg, rear, "1280x720", false)) {
        std::fprintf(stderr, "could not generate the camera files\n");
        return 1;
    }
    const QString out = QDir(folder).filePath("bench-pip-export.mov");

    Export job;
    job.request.rangeText = "0:00 ~ 0:10";
    job.request.dualView = true;
    job.request.mainPath = front;
    job.request.insetPath = rear;
    job.request.pairValid = true;
    job.request.videoSize = QSize(1920, 1080);
    job.request.widgetHeight = 540;
    job.request.location = 7;
    EditorOutputSetting_t value;
    value.keepAudio = true;
    value.keepData = true;
    value.mainOnly = 0;
    value.outputPath = out;

    QVector<double> bare, wrapped, probes, commits;
    QStringList bareArgs;
    for (int i = 0; i <= runs; ++i) { // the first pair only warms the cache
        QFile::remove(out);
        const double w = job.run(value);
        if (!job.ok)
            return 1;
        if (bareArgs.isEmpty()) {
            bareArgs =
                FfmpegCommand::splitArguments(job.input) + FfmpegCommand::splitArguments(job.arguments);
            FfmpegCommand::addCodecForXvidTag(bareArgs);
            bareArgs << out;
        }
        QFile::remove(out);
        const double b = bareRun(ffmpeg, bareArgs);
        if (i > 0) {
            bare.append(b);
            wrapped.append(w);
            probes.append(job.probeMs);
            commits.append(job.commitMs);
        }
        std::printf("  run %d: export %.1f ms, bare %.1f ms%s\n", i, w, b, i == 0 ? " (warm-up)" : "");
        std::fflush(stdout);
    }
    const double bareMs = median(bare), exportMs = median(wrapped);
    std::printf("picture-in-picture export, 10 s of 1080p30 + 720p30 inset, median of %d runs\n", runs);
    std::printf("  bare ffmpeg through QProcess          %8.1f ms\n", bareMs);
    std::printf("  export, settingFinished to finished   %8.1f ms   ratio %.3f (target <= 1.15)\n", exportMs,
                exportMs / bareMs);
    std::printf("  of which the probe %.1f ms, the move onto the output path %.1f ms; output %.1f MB\n",
                median(probes), median(commits), QFileInfo(out).size() / 1e6);
    QFile::remove(out);
    if (!keep) {
        QFile::remove(front);
        QFile::remove(rear);
    }
    return 0;
}
