#pragma once

// Helpers the benchmark programs share: medians, process CPU time, waiting on
// the event loop, a timed bare ffmpeg run, and test clips made with ffmpeg.

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QVector>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>

#include <sched.h>

namespace Bench {

// Headless, software rendering, no GPU and no sound device, unless the caller
// chose otherwise in the environment.
inline void useHeadlessDefaults()
{
    const auto byDefault = [](const char *name, const char *value) {
        if (qEnvironmentVariableIsEmpty(name))
            qputenv(name, value);
    };
    byDefault("QT_QPA_PLATFORM", "offscreen");
    byDefault("QT_QUICK_BACKEND", "software");
    byDefault("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu");
    byDefault("QTWEBENGINE_DISABLE_SANDBOX", "1");
    byDefault("ZENTROK_MPV_AO", "null");
}

// The middle value of `v` (the upper one of the two middle values for an even
// count); 0 for none.
inline double median(QVector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.isEmpty() ? 0 : v.at(v.size() / 2);
}

// CPU time of the whole process (all threads) in milliseconds.
inline double processCpuMs()
{
    timespec ts;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

// Cores this process may run on (taskset narrows them).
inline int coresAvailable()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    return sched_getaffinity(0, sizeof(set), &set) == 0 ? CPU_COUNT(&set) : QThread::idealThreadCount();
}

// Runs the event loop until `done` holds or the timeout passes. The loop
// sleeps until an event comes (the condition changes only through events), so
// the wait itself costs no CPU; a timer wakes it at the timeout.
inline bool waitFor(const std::function<bool()> &done, int timeoutMs)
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

// Milliseconds `ffmpeg` takes on `args` run bare through QProcess, from its
// start to its end, its output read and dropped; a failure is reported on
// stderr.
inline double bareRun(const QString &ffmpeg, const QStringList &args)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    QEventLoop loop;
    QObject::connect(&p, &QProcess::readyReadStandardOutput, [&] { p.readAll(); });
    QObject::connect(&p, QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished), &loop,
                     &QEventLoop::quit);
    QElapsedTimer t;
    t.start();
    p.start(ffmpeg, args);
    loop.exec();
    const double ms = t.nsecsElapsed() / 1e6;
    if (p.exitCode() != 0)
        std::fprintf(stderr, "bare ffmpeg failed with exit code %d\n", p.exitCode());
    return ms;
}

// The command line of the benchmarks that work on files:
//   <bench> [FOLDER [RUNS]]
// FOLDER (made when missing; a temporary folder by default) holds the files
// made; RUNS is at least 5; BENCH_KEEP_FILES=1 keeps the files made.
struct FileBenchArgs {
    FileBenchArgs(int argc, char **argv, int defaultRuns)
        : folder(argc > 1 ? QString::fromLocal8Bit(argv[1]) : tmp.path()),
          runs(std::max(5, argc > 2 ? atoi(argv[2]) : defaultRuns)), keep(qgetenv("BENCH_KEEP_FILES") == "1")
    {
        QDir().mkpath(folder);
    }
    QTemporaryDir tmp;
    const QString folder;
    const int runs;
    const bool keep;
};

// An H.264 + AAC clip of `seconds` seconds at `size` ("1920x1080"), 30 frames
// a second, a key frame every second, at `bitrate` ("8M"), made by the ffmpeg
// on PATH. False (ffmpeg's complaint on stderr) when it fails.
inline bool makeClip(const QString &path, const QString &size, int seconds, const QString &bitrate)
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

} // namespace Bench
