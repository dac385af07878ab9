// Media engine benchmark: open-to-first-frame, two players at once, accurate
// seek while paused; each measured for this program's media engine and for
// the mpv program on the same clips in the same run, with the ratio.
// Makes its own H.264 clips with ffmpeg in a temporary folder (or takes them
// from --front / --rear). The mpv program runs as a process of its own with
// its software X11 output at the same sizes and no sound, driven through its
// JSON command socket; scripts/bench-media.sh installs it.
//
//   bench_media [--front FILE_1080p30] [--rear FILE_720p30] [--seconds 20] [--no-peer]
#include "benchsupport.h"
#include "media/player.h"
#include "media/videooutput.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocalSocket>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QWidget>

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <functional>

using Bench::makeClip;
using Bench::waitFor;

namespace {

// The median (the mean of the two middle values for an even count).
double median(QVector<double> v)
{
    // An empty series gives 0, which ratio() takes as no measurement, and the indexing below never
    // sees a size of zero.
    if (v.isEmpty())
        return 0;
    // The vector came by value, so sorting leaves the caller's order alone; Times::first() depends
    // on that order.
    std::sort(v.begin(), v.end());
    const int n = v.size();
    // With 21 values this picks index 10, the eleventh smallest; with 4 it averages indexes 1 and
    // 2.
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// User plus system time of this whole process, all its threads included but no child processes.
// Only the difference between two calls is useful.
double cpuSeconds()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_utime.tv_sec + u.ru_utime.tv_usec / 1e6 + u.ru_stime.tv_sec + u.ru_stime.tv_usec / 1e6;
}

// user + system time of another process, in seconds.
double cpuSecondsOf(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    // A process that has ended and been reaped has no stat file, and then counts as 0 seconds.
    if (!stat.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray text = stat.readAll();
    // The second field is the command name in parentheses and may itself hold spaces or brackets,
    // so splitting starts after the last ')'. The list then begins at field 3, which puts field 14
    // at index 11 and field 15 at index 12.
    const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
    // utime and stime are fields 14 and 15 of the whole line.
    return fields.size() > 13 ? (fields.at(11).toDouble() + fields.at(12).toDouble()) / sysconf(_SC_CLK_TCK)
                              : 0;
}

// The results of one measurement in milliseconds. An empty list stands for a failed measurement,
// and every accessor then gives 0.
struct Times {
    QVector<double> all; // in the order measured
    double first() const { return all.isEmpty() ? 0 : all.first(); }
    // The :: reaches the free function; a plain median would name this member.
    double median() const { return ::median(all); }
    double min() const { return all.isEmpty() ? 0 : *std::min_element(all.begin(), all.end()); }
    double max() const { return all.isEmpty() ? 0 : *std::max_element(all.begin(), all.end()); }
};

// ok stays false unless the run got to its end. seconds is the measured wall time, cores is CPU
// seconds per wall second (10 CPU seconds over 20 s is 0.5), and the dropped values are
// percentages.
struct TwoPlayers {
    bool ok = false;
    double seconds = 0, cores = 0, droppedFront = 0, droppedRear = 0;
};

void printTimes(const char *what, const Times &t)
{
    std::printf("  %-12s median %6.1f ms, min %6.1f ms, max %6.1f ms (first run %.1f ms)\n", what, t.median(),
                t.min(), t.max(), t.first());
}

// ---- this program's media engine ----

struct Screen {
    media::Player player;
    media::VideoOutput output;
    // Grows with each frame that reaches the output. The measurements save its value and compare
    // later to tell a new frame from an old one.
    int received = 0;
    int painted = 0;

    // The handlers capture this, so a Screen has to stay where it was built; the functions below
    // keep it as a local and pass it by reference.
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
    // Connected before load(), so the signal is caught however early it comes.
    auto c = QObject::connect(&s.player, &media::Player::loaded, [&] { loaded = true; });
    s.player.setFile(file);
    s.player.load();
    const bool ok = waitFor([&] { return loaded; }, 30000);
    // The handler writes to a local of this function, so it has to go before the return, after a
    // timeout as well.
    QObject::disconnect(c);
    return ok;
}

// From load() until the file's first frame has been painted.
Times openToFirstFrame(const QString &front, const QString &copy, int runs)
{
    // One player and window serve all runs, so any set-up done once on first use falls into the
    // first run, which printTimes() shows separately.
    Screen s(QSize(1120, 630));
    Times times;
    for (int i = 0; i < runs; ++i) {
        // A widget can be painted again without a new frame. A paint therefore counts only once
        // received has passed the value saved here: with 40 saved, paints at 40 are ignored and
        // the first at 41 or more ends the wait.
        const int received = s.received;
        int paintedAfterFrame = -1;
        auto c = QObject::connect(&s.output, &media::VideoOutput::framePainted, [&] {
            if (s.received > received && paintedAfterFrame < 0)
                paintedAfterFrame = 1;
        });
        // Even runs open the original and odd runs the copy, so no run reopens the path used just
        // before it. The path is set before the clock starts; only load() and what follows is
        // timed.
        s.player.setFile(i % 2 ? copy : front);
        QElapsedTimer t;
        t.start();
        s.player.load();
        const bool ok = waitFor([&] { return paintedAfterFrame > 0; }, 30000);
        // The handler refers to locals of this loop pass, so it is removed before the pass can end
        // or return.
        QObject::disconnect(c);
        if (!ok) {
            std::printf("open-to-first-frame: no frame within 30 s\n");
            // One failed run discards the whole series; the empty result then keeps the ratio line
            // from being printed.
            return Times();
        }
        times.all << t.nsecsElapsed() / 1e6;
        s.player.stop();
        // The condition never holds, so this is simply a pause of 100 ms, outside the timed part.
        // The same form is used for the pauses below.
        waitFor([] { return false; }, 100);
    }
    return times;
}

TwoPlayers twoPlayers(const QString &front, const QString &rear, int seconds)
{
    TwoPlayers result;
    Screen main(QSize(1120, 630));
    Screen inset(QSize(415, 233));
    // Puts the small window lower than the 630 pixel height of the large one, the same offset
    // mpvTwoPlayers() uses.
    inset.output.widget()->move(0, 700);
    if (!loadPaused(main, front) || !loadPaused(inset, rear)) {
        std::printf("two players: load failed\n");
        return result;
    }
    bool mainStarted = false, insetStarted = false;
    QObject::connect(&main.player, &media::Player::started, [&] { mainStarted = true; });
    QObject::connect(&inset.player, &media::Player::started, [&] { insetStarted = true; });
    main.player.play();
    inset.player.play();
    waitFor([&] { return mainStarted && insetStarted; }, 30000);
    // Let both settle for a second, then count.
    waitFor([] { return false; }, 1000);
    // Positions, frame counts and CPU time are all sampled after the settling second, so that
    // loading and starting stay out of the result.
    const qint64 mainStart = main.player.position(), insetStart = inset.player.position();
    const int mainFrames = main.received, insetFrames = inset.received;
    const double cpu0 = cpuSeconds();
    QElapsedTimer wall;
    wall.start();
    waitFor([] { return false; }, seconds * 1000);
    // Read directly after the wait, before any results are worked out. It covers both players and
    // everything else in this process.
    const double cpu = cpuSeconds() - cpu0;
    result.seconds = wall.nsecsElapsed() / 1e9;
    result.cores = cpu / result.seconds;
    // Dropped: frames the played time calls for that never reached the surface.
    auto dropped = [](const Screen &s, qint64 startPos, int startFrames) {
        // Positions are in milliseconds and the clips are taken to run at 30 frames per second:
        // 20000 ms played calls for 600 frames, and 594 received gives 1 % dropped. Files of
        // another frame rate would distort this.
        const double expected = (s.player.position() - startPos) / 1000.0 * 30.0;
        const int shown = s.received - startFrames;
        // A few frames more than expected count as 0 %, not as a negative loss; a position that
        // did not advance counts as 100 %.
        return expected > 0 ? std::max(0.0, 100.0 * (expected - shown) / expected) : 100.0;
    };
    result.droppedFront = dropped(main, mainStart, mainFrames);
    result.droppedRear = dropped(inset, insetStart, insetFrames);
    result.ok = true;
    return result;
}

// From seek() until the new frame has been painted, paused.
Times seekWhilePaused(const QString &front, int runs)
{
    // The file is played briefly and then paused, so that each seek starts from a paused picture.
    // Loading is not part of the times.
    Screen s(QSize(1120, 630));
    if (!loadPaused(s, front)) {
        std::printf("seek: load failed\n");
        return Times();
    }
    s.player.play();
    waitFor([&] { return s.player.isPlaying(); }, 30000);
    s.player.pause(true);
    // Gives frames still on their way from playback time to arrive; one arriving after received is
    // saved below would pass for the result of the first seek.
    waitFor([] { return false; }, 500);
    const qint64 duration = s.player.duration();
    // The fixed seed repeats the same targets in every run of the benchmark. mpvSeekWhilePaused()
    // uses the same seed and formula, so equal durations give both players the same seeks.
    QRandomGenerator rng(1234);
    Times times;
    for (int i = 0; i < runs; ++i) {
        // Keeps targets at least 1 s from the start and 2 s from the end: a 30000 ms clip gives
        // 1000 to 27999. The clip has to be longer than 3 s.
        const qint64 target = 1000 + qint64(rng.bounded(double(duration - 3000)));
        const int received = s.received;
        int paintedAfterFrame = -1;
        // Same rule as in openToFirstFrame(): the first paint after a newly received frame ends
        // the measurement.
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
            return Times();
        }
        times.all << t.nsecsElapsed() / 1e6;
        waitFor([] { return false; }, 100);
    }
    return times;
}

// ---- the peer: the mpv program ----

// One mpv process with a window, driven through its JSON command socket.
class Mpv
{
public:
    // Starts mpv without waiting for its socket, so connect() has to succeed before any command is
    // sent. The user's configuration is ignored and decoding stays in software, which keeps
    // results independent of local settings.
    Mpv(const QString &socketPath, const QStringList &arguments) : m_socketPath(socketPath)
    {
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.setStandardOutputFile(QProcess::nullDevice());
        m_process.start(QStringLiteral("mpv"),
                        QStringList{"--no-config", "--really-quiet", "--vo=x11", "--ao=null", "--hwdec=no",
                                    "--input-ipc-server=" + socketPath} +
                            arguments);
        // Written with QObject:: because this class has a connect() of its own.
        QObject::connect(&m_socket, &QLocalSocket::readyRead, [this] { read(); });
    }
    ~Mpv()
    {
        // Asks mpv to end, and kills it after 5 s if it has not. Waiting for the end keeps an old
        // mpv from using CPU during the next measurement.
        m_socket.abort();
        m_process.terminate();
        if (!m_process.waitForFinished(5000))
            m_process.kill();
        m_process.waitForFinished(5000);
    }

    // The socket exists only some time after mpv starts, so connecting is tried repeatedly for up
    // to 30 s.
    bool connect()
    {
        return waitFor(
                   [this] {
                       if (m_socket.state() == QLocalSocket::ConnectedState)
                           return true;
                       // Ends the wait early when mpv is not installed or has quit; the state
                       // check after the wait turns this into false.
                       if (m_process.state() == QProcess::NotRunning)
                           return true;
                       // Drops the failed attempt, so the next one starts from an unconnected
                       // socket.
                       m_socket.abort();
                       m_socket.connectToServer(m_socketPath);
                       if (m_socket.waitForConnected(50))
                           return true;
                       QThread::msleep(20);
                       return false;
                   },
                   30000) &&
               m_socket.state() == QLocalSocket::ConnectedState;
    }

    qint64 pid() const { return m_process.processId(); }

    // Sends a command; its reply's "data".
    QJsonValue command(const QJsonArray &arguments, int timeoutMs = 30000)
    {
        // Ids start at 1 because send() takes 0 to mean no id.
        const int id = ++m_requests;
        send(arguments, id);
        waitFor([&] { return m_replies.contains(id); }, timeoutMs);
        return m_replies.take(id).value(QStringLiteral("data"));
    }
    // Sends a command without waiting for its reply.
    void send(const QJsonArray &arguments, int id = 0)
    {
        QJsonObject request{{"command", arguments}};
        if (id)
            request.insert(QStringLiteral("request_id"), id);
        // The protocol is one JSON message per line: compact output holds no line break, and the
        // added one ends the message. flush() pushes it out now, which matters because callers
        // have already started their clocks.
        m_socket.write(QJsonDocument(request).toJson(QJsonDocument::Compact) + '\n');
        m_socket.flush();
    }
    // Waits for the next event of this name after the last clearEvents().
    bool waitEvent(const QString &name, int timeoutMs = 30000)
    {
        // Events collect in a list, so one that has already arrived satisfies this at once. Call
        // clearEvents() before sending the command; clearing afterwards could lose the very event
        // waited for.
        return waitFor([&] { return m_events.contains(name); }, timeoutMs);
    }
    void clearEvents() { m_events.clear(); }

private:
    void read()
    {
        // One signal can bring several messages or part of one; an incomplete line stays in the
        // socket until the rest arrives.
        while (m_socket.canReadLine()) {
            const QJsonObject message = QJsonDocument::fromJson(m_socket.readLine()).object();
            if (message.contains(QStringLiteral("event")))
                m_events << message.value(QStringLiteral("event")).toString();
            else if (message.contains(QStringLiteral("request_id")))
                m_replies.insert(message.value(QStringLiteral("request_id")).toInt(), message);
        }
    }

    QString m_socketPath;
    QProcess m_process;
    QLocalSocket m_socket;
    QStringList m_events;
    QHash<int, QJsonObject> m_replies;
    int m_requests = 0;
};

// From "loadfile" until mpv reports the playback (re)start of the paused
// file: its first frame decoded and handed to its video output, a moment
// before that output shows it.
Times mpvOpenToFirstFrame(const QString &folder, const QString &front, const QString &copy, int runs)
{
    // mpv stays running without a file and opens its window at once, so process start and window
    // creation are not in the times. This matches the window that openToFirstFrame() keeps for all
    // its runs.
    Mpv mpv(folder + "/mpv-open.sock",
            {"--idle=yes", "--force-window=yes", "--pause", "--geometry=1120x630"});
    if (!mpv.connect()) {
        std::printf("mpv: no command socket\n");
        return Times();
    }
    Times times;
    for (int i = 0; i < runs; ++i) {
        mpv.clearEvents();
        QElapsedTimer t;
        t.start();
        mpv.send({"loadfile", i % 2 ? copy : front, "replace"});
        if (!mpv.waitEvent(QStringLiteral("playback-restart"))) {
            std::printf("mpv open-to-first-frame: no frame within 30 s\n");
            return Times();
        }
        times.all << t.nsecsElapsed() / 1e6;
        mpv.clearEvents();
        mpv.send({"stop"});
        // Waits at most 5 s for mpv to have unloaded the file; the next run goes ahead either way.
        mpv.waitEvent(QStringLiteral("idle"), 5000);
        waitFor([] { return false; }, 100);
    }
    return times;
}

Times mpvSeekWhilePaused(const QString &folder, const QString &front, int runs)
{
    Mpv mpv(folder + "/mpv-seek.sock",
            {"--idle=yes", "--force-window=yes", "--pause", "--geometry=1120x630"});
    if (!mpv.connect()) {
        std::printf("mpv: no command socket\n");
        return Times();
    }
    mpv.clearEvents();
    mpv.send({"loadfile", front, "replace"});
    if (!mpv.waitEvent(QStringLiteral("playback-restart")))
        return Times();
    waitFor([] { return false; }, 500);
    // mpv reports seconds; the target formula shared with seekWhilePaused() works in milliseconds.
    const double duration = mpv.command({"get_property", "duration"}).toDouble() * 1000.0;
    QRandomGenerator rng(1234);
    Times times;
    for (int i = 0; i < runs; ++i) {
        const qint64 target = 1000 + qint64(rng.bounded(double(duration - 3000)));
        mpv.clearEvents();
        QElapsedTimer t;
        t.start();
        // "exact" asks for the precise time and not a nearby keyframe. A target of 12345 ms is
        // sent as "12.345".
        mpv.send({"seek", QString::number(target / 1000.0, 'f', 3), "absolute+exact"});
        if (!mpv.waitEvent(QStringLiteral("playback-restart"))) {
            std::printf("mpv seek: no frame within 30 s\n");
            return Times();
        }
        times.all << t.nsecsElapsed() / 1e6;
        waitFor([] { return false; }, 100);
    }
    return times;
}

TwoPlayers mpvTwoPlayers(const QString &folder, const QString &front, const QString &rear, int seconds)
{
    TwoPlayers result;
    // The files are given on the command line without --pause, so both processes start playing by
    // themselves.
    Mpv a(folder + "/mpv-front.sock", {"--geometry=1120x630+0+0", "--autofit=1120x630", front});
    Mpv b(folder + "/mpv-rear.sock", {"--geometry=415x233+0+700", "--autofit=415x233", rear});
    if (!a.connect() || !b.connect()) {
        std::printf("mpv: no command socket\n");
        return result;
    }
    waitFor([] { return false; }, 1000);
    auto drops = [](Mpv &m) { return m.command({"get_property", "frame-drop-count"}).toDouble(); };
    auto position = [](Mpv &m) { return m.command({"get_property", "time-pos"}).toDouble(); };
    // The drop counts are running totals, so only their growth from here on counts. Each value is
    // a round trip over the socket, made before the CPU time is first read.
    const double dropsA = drops(a), dropsB = drops(b), posA = position(a), posB = position(b);
    const double cpu0 = cpuSecondsOf(a.pid()) + cpuSecondsOf(b.pid());
    QElapsedTimer wall;
    wall.start();
    waitFor([] { return false; }, seconds * 1000);
    // Sums only the two mpv processes; what this process spends on waiting is left out.
    const double cpu = cpuSecondsOf(a.pid()) + cpuSecondsOf(b.pid()) - cpu0;
    result.seconds = wall.nsecsElapsed() / 1e9;
    result.cores = cpu / result.seconds;
    auto percent = [](double dropped, double played) {
        // 6 drops in 20 s played are 6 of 600 frames, or 1 %. As for the own engine, 30 frames per
        // second are assumed and no progress counts as 100 %.
        return played > 0 ? 100.0 * dropped / (played * 30.0) : 100.0;
    };
    result.droppedFront = percent(drops(a) - dropsA, position(a) - posA);
    result.droppedRear = percent(drops(b) - dropsB, position(b) - posB);
    result.ok = true;
    return result;
}

double loadAverage()
{
    QFile f(QStringLiteral("/proc/loadavg"));
    // The first value is the average over the last minute; -1 means the file could not be read.
    return f.open(QIODevice::ReadOnly) ? f.readAll().split(' ').value(0).toDouble() : -1;
}

void ratio(const char *what, double ours, double peer, double target)
{
    // A side without a result is 0, and then no line is printed. 60 ms against 50 ms prints 1.20;
    // the target is shown for comparison and does not affect the exit code.
    if (ours > 0 && peer > 0)
        std::printf("  %-12s %.2f (target at most %.1f)\n", what, ours / peer, target);
}

} // namespace

int main(int argc, char **argv)
{
    // As the program sets it (its web engine needs it; the OpenGL drawing
    // path shares its textures through it).
    QApplication::setAttribute(Qt::AA_ShareOpenGLContexts, true);
    // Qt needs the attribute above in place before the application object is built.
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addOption({"front", "1080p30 H.264 file (made when missing)", "file"});
    parser.addOption({"rear", "720p30 H.264 file (made when missing)", "file"});
    parser.addOption({"seconds", "length of the two-player run", "s", "20"});
    parser.addOption({"no-peer", "leave out the mpv program"});
    parser.process(app);

    // Holds the made clips, the copy and the mpv sockets, and is removed with its contents when
    // main() returns.
    QTemporaryDir dir;
    QString front = parser.value("front");
    QString rear = parser.value("rear");
    // Text that is not a number converts to 0 and so becomes 1 second.
    const int seconds = qMax(1, parser.value("seconds").toInt());
    if (front.isEmpty()) {
        // The clip is 10 s longer than the measured run, 30 s for the default 20, leaving room for
        // the start and the settling second before the end is reached.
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
    // The second path that the open measurements alternate with.
    if (!QFile::copy(front, copy)) {
        std::printf("cannot copy %s\n", qPrintable(front));
        return 1;
    }
    const bool peer = !parser.isSet("no-peer");
    // An odd count makes the median one of the measured values.
    const int runs = 21;

    std::printf("load average %.1f at the start\n", loadAverage());
    std::printf("this program's media engine:\n");
    std::fflush(stdout);
    const Times open = openToFirstFrame(front, copy, runs);
    printTimes("open:", open);
    std::fflush(stdout);
    const TwoPlayers two = twoPlayers(front, rear, seconds);
    if (two.ok)
        std::printf("  two players (1080p30 in 1120x630 + 720p30 in 415x233, %.0f s): %.2f cores, dropped "
                    "%.2f %% / %.2f %%\n",
                    two.seconds, two.cores, two.droppedFront, two.droppedRear);
    std::fflush(stdout);
    const Times seek = seekWhilePaused(front, runs);
    printTimes("paused seek:", seek);
    std::fflush(stdout);
    // Without the peer there is nothing to form a ratio with, so the run ends here.
    if (!peer)
        return 0;

    std::printf("the mpv program (software X11 output, no sound), load average %.1f:\n", loadAverage());
    std::fflush(stdout);
    const Times mpvOpen = mpvOpenToFirstFrame(dir.path(), front, copy, runs);
    printTimes("open:", mpvOpen);
    std::fflush(stdout);
    const TwoPlayers mpvTwo = mpvTwoPlayers(dir.path(), front, rear, seconds);
    if (mpvTwo.ok)
        std::printf("  two players (two processes, same clips and sizes, %.0f s): %.2f cores, dropped "
                    "%.2f %% / %.2f %%\n",
                    mpvTwo.seconds, mpvTwo.cores, mpvTwo.droppedFront, mpvTwo.droppedRear);
    std::fflush(stdout);
    const Times mpvSeek = mpvSeekWhilePaused(dir.path(), front, runs);
    printTimes("paused seek:", mpvSeek);

    std::printf("ratio to mpv:\n");
    ratio("open:", open.median(), mpvOpen.median(), 1.2);
    // Compares the CPU load only; the dropped percentages are printed above but do not enter a
    // ratio.
    ratio("two players:", two.cores, mpvTwo.cores, 1.3);
    ratio("paused seek:", seek.median(), mpvSeek.median(), 1.2);
    std::printf("load average %.1f at the end\n", loadAverage());
    return 0;
}
