// Times a save of the overlay editor (FormWatermarkView) on a 60-s 1080p30 H.264 + AAC
// clip with a map and a dashboard overlay (or, with --dashboard-only, one dashboard
// overlay), on the real engine and the real ffmpeg:
//  - the frame stage: from the save action (the first frame is asked for at once) to
//    the end of frame production (every frame file written), i.e. to the moment the
//    composition starts;
//  - ffmpeg's composition of those frames over the video, from its start to the
//    editor's end of the save (the composed video moved into place);
//  - the whole save (save action to the video in place) against the bare composition
//    a user would type: the same ffmpeg command over the same frame files, run through
//    QProcess in the same run, the two alternating.
// It prints the stages, the ratio frame stage / composition (target: below 1) and the
// ratio whole save / bare composition, wall and CPU (target: 1.5 at most), and checks
// that 472 frame files example_000.png ... example_471.png were in the save's folder,
// that the output is in place and that the save's folder is gone.
// Usage: bench_overlay [--dashboard-only] [--seconds S] [work folder] [runs]
// (runs headless; BENCH_KEEP_FILES=1 keeps the generated clip for the next run)

#include "benchsupport.h"
#include "dashcam.h"
#include "formwatermarkview.h"
#include "formwatermarkview_form.h"
#include "media/mediatypes.h"
#include "overlaycomposition.h"
#include "transcoder.h"
#include "vexa_global.h"
#include "videowidget.h"
#include "watermarkdelegate.h"
#include "watermarkview.h"

#include <QApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>

using Bench::median;

namespace {

bool makeClip(const QString &ffmpeg, const QString &path, int seconds)
{
    if (QFileInfo(path).size() > seconds * 300'000)
        return true; // kept from an earlier run
    std::printf("generating %s (%d s, 1920x1080, 30 fps, H.264 + AAC) ...\n", qPrintable(path), seconds);
    std::fflush(stdout);
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(ffmpeg, {"-hide_banner", "-loglevel",
                     "error",        "-y",
                     "-f",           "lavfi",
                     "-i",           QStringLiteral("testsrc2=s=1920x1080:r=30:d=%1").arg(seconds),
                     "-f",           "lavfi",
                     "-i",           QStringLiteral("sine=f=440:d=%1").arg(seconds),
                     "-c:v",         "libx264",
                     "-preset",      "ultrafast",
                     "-b:v",         "5M",
                     "-maxrate",     "5M",
                     "-bufsize",     "10M",
                     "-pix_fmt",     "yuv420p",
                     "-c:a",         "aac",
                     "-shortest",    path});
    return p.waitForFinished(600000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

QVector<VideoInfo_t> track(int count)
{
    QVector<VideoInfo_t> samples;
    for (int i = 0; i < count; ++i) {
        VideoInfo_t v;
        v.latitude = 37.39 + 0.0004 * i + 0.0002 * std::sin(i / 7.0);
        v.longitude = -121.95 + 0.0005 * i;
        v.latitudeDec = QString::number(v.latitude, 'f', 6);
        v.longitudeDec = QString::number(v.longitude, 'f', 6);
        v.latitudeDMS = QStringLiteral("N37°23' 24");
        v.longitudeDMS = QStringLiteral("W121°57' 0");
        v.speedKmh = 40 + (i % 20);
        v.speedMph = v.speedKmh / 1.609344;
        v.gsensorX = 0.1f;
        v.gsensorY = -0.2f;
        v.gsensorZ = 0.9f;
        v.gpsTime =
            QStringLiteral("2024-07-05 09:%1:%2").arg(5 + i / 60).arg(i % 60, 2, 10, QLatin1Char('0'));
        v.runTime =
            QStringLiteral("09:%1:%2  05/07/2024").arg(5 + i / 60).arg(i % 60, 2, 10, QLatin1Char('0'));
        v.direction = QStringLiteral("NE");
        v.heading = QStringLiteral("45.0");
        samples.append(v);
    }
    return samples;
}

// Drops palette cell `column` (1 map, 2 dashboard) with its top-left corner at `at`.
void drop(FormWatermarkView *editor, int column, const QPoint &at)
{
    WatermarkView *palette = editor->form()->watermarkGridWidget;
    const QModelIndex index = palette->model()->index(1, 0);
    QStyleOptionViewItem option;
    option.initFrom(palette->viewport());
    option.rect = palette->visualRect(index);
    WatermarkDragData data = palette->watermarkDelegate()->dragData(QPoint(66 + 133 * (column - 1) + 34, 150),
                                                                    palette->model(), option, index);
    VideoWidget *video = editor->getPlayer()->widget();
    const QPoint pos = at + QPoint(94, 90);
    QDragEnterEvent enter(pos, Qt::CopyAction, data.mimeData.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(video, &enter);
    QDropEvent dropEvent(pos, Qt::CopyAction, data.mimeData.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(video, &dropEvent);
}

bool waitFor(const std::function<bool()> &done, int ms)
{
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > ms)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(2);
    }
    return true;
}

// CPU seconds of this process and of its children that have ended.
double cpuSeconds()
{
    double s = 0;
    for (int who : {RUSAGE_SELF, RUSAGE_CHILDREN}) {
        rusage u{};
        getrusage(who, &u);
        s += u.ru_utime.tv_sec + u.ru_utime.tv_usec / 1e6 + u.ru_stime.tv_sec + u.ru_stime.tv_usec / 1e6;
    }
    return s;
}

double loadAverage()
{
    QFile f(QStringLiteral("/proc/loadavg"));
    return f.open(QIODevice::ReadOnly) ? f.readAll().split(' ').value(0).toDouble() : -1;
}

struct Cost {
    double wall = 0;
    double cpu = 0;
};

// The composition as a user would type it: the editor's own command, in `folder`
// holding the frame files.
Cost bareComposition(const QString &ffmpeg, const QString &clip, const QString &folder, bool *ok)
{
    QFile::remove(QDir(folder).filePath(OverlayComposition::outputFileName()));
    Cost c;
    const double cpu0 = cpuSeconds();
    QProcess p;
    p.setWorkingDirectory(folder);
    p.setProcessChannelMode(QProcess::MergedChannels);
    bool ended = false;
    QObject::connect(&p, &QProcess::readyReadStandardOutput, [&] { p.readAll(); });
    QObject::connect(&p, QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished),
                     [&] { ended = true; });
    QElapsedTimer t;
    t.start();
    p.start(ffmpeg, OverlayComposition::arguments(ffmpeg, clip, VEXA_global::fpsNumber));
    *ok = Bench::waitFor([&] { return ended; }, 1800000) && p.exitCode() == 0 &&
          QFileInfo(QDir(folder).filePath(OverlayComposition::outputFileName())).size() > 0;
    c.wall = t.nsecsElapsed() / 1e9;
    c.cpu = cpuSeconds() - cpu0;
    return c;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("ZENTROK_MPV_AO"))
        qputenv("ZENTROK_MPV_AO", "null");
    QApplication app(argc, argv);
    QStringList positional;
    bool dashboardOnly = false;
    int seconds = 60;
    for (int i = 1; i < argc; ++i) {
        const QString a = QString::fromLocal8Bit(argv[i]);
        if (a == QLatin1String("--dashboard-only"))
            dashboardOnly = true;
        else if (a == QLatin1String("--seconds") && i + 1 < argc)
            seconds = qBound(3, atoi(argv[++i]), 600);
        else
            positional << a;
    }
    const QString base = positional.value(0, QDir::tempPath() + "/bench-overlay");
    const int runs = std::max(1, positional.value(1, QStringLiteral("1")).toInt());
    QDir().mkpath(base);
    const QString ffmpeg = Transcoder::ffmpegPath();
    if (ffmpeg.isEmpty()) {
        std::fprintf(stderr, "no ffmpeg\n");
        return 1;
    }
    const QString clip =
        QDir(base).filePath(seconds == 60 ? QStringLiteral("overlay-60s-1080p.mp4")
                                          : QStringLiteral("overlay-%1s-1080p.mp4").arg(seconds));
    if (!makeClip(ffmpeg, clip, seconds)) {
        std::fprintf(stderr, "could not generate the clip\n");
        return 1;
    }
    const int frames = (seconds - 1) * VEXA_global::fpsNumber;
    const QString firstFile = OverlayComposition::frameFileName(0);
    const QString lastFile = OverlayComposition::frameFileName(frames - 1);
    std::printf("cores: %d (QThread::idealThreadCount); load average %.1f; overlays: %s\n",
                QThread::idealThreadCount(), loadAverage(),
                dashboardOnly ? "dashboard" : "map and dashboard");

    // The frame files of the first save, for the bare composition.
    QTemporaryDir peerFolder(QDir(base).filePath(QStringLiteral("bare-XXXXXX")));
    bool peerReady = false;
    QVector<double> frameStage, composition, ratio, whole, wholeCpu, bareWall, bareCpu;
    QVector<VideoInfo_t> samples = track(seconds);
    bool ok = true;
    for (int run = 0; run < runs && ok; ++run) {
        Cost bare;
        bool bareOk = true;
        const bool bareFirst = run % 2 != 0 && peerReady;
        if (bareFirst)
            bare = bareComposition(ffmpeg, clip, peerFolder.path(), &bareOk);

        const QString output = QDir(base).filePath("out");
        QFile::remove(QDir(output).filePath("fffffff.mov"));
        auto *editor = new FormWatermarkView;
        editor->initVexaPlayerStyle(VexaPlayer_Style(5));
        editor->setInputVideo(clip);
        editor->setOutputFolder(output);
        editor->initPlayer();
        editor->show();
        editor->setData(samples);
        const bool loaded = waitFor(
            [&] {
                const media::Statistics st = editor->getPlayer()->getFileInfo();
                return st.duration > 0 && st.video_only.width > 0;
            },
            30000);
        if (!loaded) {
            std::fprintf(stderr, "the clip did not load\n");
            return 1;
        }
        if (!dashboardOnly)
            drop(editor, 1, QPoint(20, 30));
        drop(editor, 2, QPoint(0, 250));

        QElapsedTimer timer;
        qint64 framesDone = -1, saveDone = -1, aside = 0;
        QStringList files;
        QString folder;
        bool success = false;
        QObject::connect(editor, &FormWatermarkView::start, [&] {
            framesDone = timer.nsecsElapsed();
            folder = editor->getSaveFolder();
            files = QDir(folder).entryList({"example_*.png"}, QDir::Files, QDir::Name);
            if (!peerReady) { // linked aside for the bare run; not counted
                QElapsedTimer linking;
                linking.start();
                peerReady = true;
                for (const QString &f : qAsConst(files))
                    peerReady =
                        peerReady &&
                        ::link(QFile::encodeName(QDir(folder).filePath(f)).constData(),
                               QFile::encodeName(QDir(peerFolder.path()).filePath(f)).constData()) == 0;
                aside = linking.nsecsElapsed();
            }
        });
        QObject::connect(editor, &FormWatermarkView::saveFinished, [&](bool result) {
            saveDone = timer.nsecsElapsed();
            success = result;
        });
        const double cpu0 = cpuSeconds();
        timer.start();
        editor->pictureshot();
        if (!waitFor([&] { return saveDone >= 0; }, 1800000)) {
            std::fprintf(stderr, "the save did not end\n");
            return 1;
        }
        const double cpu = cpuSeconds() - cpu0;
        const double f = framesDone / 1e9, c = (saveDone - framesDone - aside) / 1e9,
                     all = (saveDone - aside) / 1e9;
        const bool filesOk = files.size() == frames && files.first() == firstFile && files.last() == lastFile;
        const bool placed = success && QFileInfo(QDir(output).filePath("fffffff.mov")).size() > 0;
        const bool cleaned = !QDir(folder).exists();
        if (!bareFirst)
            bare = bareComposition(ffmpeg, clip, peerFolder.path(), &bareOk);
        std::printf(
            "run %d: frame stage %.2f s, composition %.2f s, ratio %.3f; whole save %.2f s wall %.2f s CPU, "
            "bare composition %.2f s wall %.2f s CPU, ratio %.2f wall %.2f CPU; frame files %lld (%s ... %s) "
            "%s; "
            "output %s; save folder %s\n",
            run + 1, f, c, f / c, all, cpu, bare.wall, bare.cpu, all / bare.wall, cpu / bare.cpu,
            static_cast<long long>(files.size()), qPrintable(files.value(0)),
            qPrintable(files.value(files.size() - 1)), filesOk ? "ok" : "WRONG",
            placed ? "in place" : "MISSING", cleaned ? "removed" : "LEFT BEHIND");
        std::fflush(stdout);
        ok = filesOk && placed && cleaned && peerReady && bareOk;
        frameStage << f;
        composition << c;
        ratio << f / c;
        whole << all / bare.wall;
        wholeCpu << cpu / bare.cpu;
        bareWall << bare.wall;
        bareCpu << bare.cpu;
        delete editor;
    }
    if (!ok)
        return 1;
    std::printf(
        "\nmedian of %d: frame stage %.2f s, composition %.2f s, ratio frame stage / composition %.3f "
        "(target < 1)\n",
        runs, median(frameStage), median(composition), median(ratio));
    std::printf(
        "whole save / bare composition (%.2f s wall, %.2f s CPU): %.2f wall, %.2f CPU (target <= 1.5); "
        "load average %.1f\n",
        median(bareWall), median(bareCpu), median(whole), median(wholeCpu), loadAverage());
    if (qEnvironmentVariableIsEmpty("BENCH_KEEP_FILES"))
        QFile::remove(clip);
    return median(ratio) < 1.0 && median(whole) <= 1.5 ? 0 : 2;
}
