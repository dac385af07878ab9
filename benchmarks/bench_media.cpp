// Media engine benchmark: open-to-first-frame, two players at once, accurate
// seek while paused. Makes its own H.264 clips with ffmpeg in a temporary
// folder (or takes them from --front / --rear).
//
//   bench_media [--front FILE_1080p30] [--rear FILE_720p30] [--seconds 20]
#include "media/player.h"
#include "media/videooutput.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QWidget>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>

namespace {

bool makeClip(const QString &path, const QString &size, int seconds, const QString &bitrate)
{
    QProcess ffmpeg;
    ffmpeg.start(
        "ffmpeg",
        {"-hide_banner", "-loglevel",
         "error",        "-y",
         "-f",           "lavfi",
         "-i",           QStringLiteral("testsrc2=size=%1:rate=30:duration=%2").arg(size).arg(seconds),
         "-f",           "lavfi",
         "-i",           QStringLiteral("sine=frequency=440:duration=%1").arg(seconds),
         "-c:v",         "libx264",
         "-preset",      "veryfast",
         "-b:v",         bitrate,
         "-pix_fmt",     "yuv420p",
         "-g",           "30",
         "-c:a",         "aac",
         "-shortest",    path});
    if (!ffmpeg.waitForFinished(600000) || ffmpeg.exitStatus() != QProcess::NormalExit ||
        ffmpeg.exitCode() != 0) {
        std::fprintf(stderr, "ffmpeg failed: %s\n", ffmpeg.readAllStandardError().constData());
        return false;
    }
    return true;
}

// Runs the event loop until `done` holds or the timeout passes. The loop
// sleeps until an event comes (the condition changes only through events);
// a timer wakes it at the timeout.
bool waitFor(const std::function<bool()> &done, int timeoutMs)
{
    QElapsedTimer t;
    t.start();
    QTimer wake;
    wake.setSingleShot(true);
    wake.setTimerType(Qt::PreciseTimer);
    while (!done()) {
        const qint64 left = timeoutMs - t.elapsed();
        if (left <= 0)
            return false;
        if (!wake.isActive())
            wake.start(int(left));
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

double median(QVector<double> v)
{
    if (v.isEmpty())
        return 0;
    std::sort(v.begin(), v.end());
    const int n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

double cpuSeconds()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_utime.tv_sec + u.ru_utime.tv_usec / 1e6 + u.ru_stime.tv_sec + u.ru_stime.tv_usec / 1e6;
}

struct Screen {
    media::Player player;
    media::VideoOutput output;
    int received = 0;
    int painted = 0;

    Screen(const QSize &size)
    {
        output.widget()->resize(size);
        output.widget()->show();
        player.setRenderer(&output);
        QObject::connect(&output, &media::VideoOutput::frameReceived, [this] { ++received; });
        QObject::connect(&output, &media::VideoOutput::framePainted, [this] { ++painted; });
    }
};

bool loadPaused(Screen &s, const QString &file)
{
    bool loaded = false;
    auto c = QObject::connect(&s.player, &media::Player::loaded, [&] { loaded = true; });
    s.player.setFile(file);
    s.player.load();
    const bool ok = waitFor([&] { return loaded; }, 30000);
    QObject::disconnect(c);
    return ok;
}

void openToFirstFrame(const QString &front, const QString &copy, int runs)
{
    Screen s(QSize(1120, 630));
    QVector<double> times;
    for (int i = 0; i < runs; ++i) {
        const int before = s.painted;
        s.player.setFile(i % 2 ? copy : front);
        QElapsedTimer t;
        t.start();
        s.player.load();
        if (!waitFor([&] { return s.painted > before && !s.output.currentFrame().isNull(); }, 30000)) {
            std::printf("open-to-first-frame: no frame within 30 s\n");
            return;
        }
        times << t.nsecsElapsed() / 1e6;
        s.player.stop();
        waitFor([] { return false; }, 100);
    }
    const double first = times.first(); // includes the engine's and the window's first use
    std::sort(times.begin(), times.end());
    std::printf("open-to-first-frame (1080p H.264, %d runs): median %.1f ms, min %.1f ms, max %.1f ms, "
                "first run %.1f ms\n",
                runs, median(times), times.first(), times.last(), first);
}

void twoPlayers(const QString &front, const QString &rear, int seconds)
{
    Screen main(QSize(1120, 630));
    Screen inset(QSize(415, 233));
    if (!loadPaused(main, front) || !loadPaused(inset, rear)) {
        std::printf("two players: load failed\n");
        return;
    }
    bool mainStarted = false, insetStarted = false;
    QObject::connect(&main.player, &media::Player::started, [&] { mainStarted = true; });
    QObject::connect(&inset.player, &media::Player::started, [&] { insetStarted = true; });
    main.player.play();
    inset.player.play();
    waitFor([&] { return mainStarted && insetStarted; }, 30000);
    // Let both settle for a second, then count.
    waitFor([] { return false; }, 1000);
    const qint64 mainStart = main.player.position(), insetStart = inset.player.position();
    const int mainFrames = main.received, insetFrames = inset.received;
    const int mainPaints = main.painted, insetPaints = inset.painted;
    const double cpu0 = cpuSeconds();
    QElapsedTimer wall;
    wall.start();
    waitFor([] { return false; }, seconds * 1000);
    const double cpu = cpuSeconds() - cpu0;
    const double elapsed = wall.nsecsElapsed() / 1e9;

    auto report = [](const char *name, const Screen &s, qint64 startPos, int startFrames, int startPaints) {
        const double played = (s.player.position() - startPos) / 1000.0;
        const double expected = played * 30.0;
        const int shown = s.received - startFrames;
        const double dropped = expected > 0 ? std::max(0.0, 100.0 * (expected - shown) / expected) : 100.0;
        std::printf("  %s: %.1f s played, %d of %.0f frames rendered, %d paints, %.2f %% dropped\n", name,
                    played, shown, expected, s.painted - startPaints, dropped);
    };
    std::printf("two players (1080p30 front in 1120x630 + 720p30 rear in 415x233) for %.1f s:\n", elapsed);
    report("front", main, mainStart, mainFrames, mainPaints);
    report("rear ", inset, insetStart, insetFrames, insetPaints);
    std::printf("  CPU: %.0f %% of one core (%.1f of %d cores)\n", 100.0 * cpu / elapsed, cpu / elapsed,
                QThread::idealThreadCount());
}

void seekWhilePaused(const QString &front, int runs)
{
    Screen s(QSize(1120, 630));
    if (!loadPaused(s, front)) {
        std::printf("seek: load failed\n");
        return;
    }
    s.player.play();
    waitFor([&] { return s.player.isPlaying(); }, 30000);
    s.player.pause(true);
    waitFor([] { return false; }, 500);
    const qint64 duration = s.player.duration();
    QRandomGenerator rng(1234);
    QVector<double> times;
    for (int i = 0; i < runs; ++i) {
        const qint64 target = 1000 + qint64(rng.bounded(double(duration - 3000)));
        const int received = s.received;
        int paintedAfterFrame = -1;
        auto c = QObject::connect(&s.output, &media::VideoOutput::framePainted, [&] {
            if (s.received > received && paintedAfterFrame < 0)
                paintedAfterFrame = 1;
        });
        QElapsedTimer t;
        t.start();
        s.player.seek(target);
        const bool ok = waitFor([&] { return paintedAfterFrame > 0; }, 30000);
        QObject::disconnect(c);
        if (!ok) {
            std::printf("seek: no new frame within 30 s\n");
            return;
        }
        times << t.nsecsElapsed() / 1e6;
        waitFor([] { return false; }, 100);
    }
    std::sort(times.begin(), times.end());
    std::printf(
        "accurate seek while paused (1080p, GOP 1 s, %d seeks): median %.1f ms, min %.1f ms, max %.1f ms\n",
        runs, median(times), times.first(), times.last());
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addOption({"front", "1080p30 H.264 file (made when missing)", "file"});
    parser.addOption({"rear", "720p30 H.264 file (made when missing)", "file"});
    parser.addOption({"seconds", "length of the two-player run", "s", "20"});
    parser.process(app);

    QTemporaryDir dir;
    QString front = parser.value("front");
    QString rear = parser.value("rear");
    const int seconds = parser.value("seconds").toInt();
    if (front.isEmpty()) {
        front = dir.filePath("front_F.mp4");
        std::printf("making a %d s 1080p30 clip...\n", seconds + 10);
        std::fflush(stdout);
        if (!makeClip(front, "1920x1080", seconds + 10, "12M"))
            return 1;
    }
    if (rear.isEmpty()) {
        rear = dir.filePath("front_R.mp4");
        std::printf("making a %d s 720p30 clip...\n", seconds + 10);
        std::fflush(stdout);
        if (!makeClip(rear, "1280x720", seconds + 10, "6M"))
            return 1;
    }
    const QString copy = dir.filePath("copy_F.mp4");
    QFile::copy(front, copy);

    openToFirstFrame(front, copy, 21);
    twoPlayers(front, rear, seconds);
    seekWhilePaused(front, 21);
    return 0;
}
