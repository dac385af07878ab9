// Memory over a long session: both camera players load files in turn, as the
// main window gives them (the front file to the main player, its rear partner
// to the second), and play each for a moment; the process's resident memory is
// read after every file. The peer is bare libmpv doing the same loads in a
// child process (two handles, the same decoder options, frames rendered in
// software at the video's size): the ratio shows what this program adds.
//
//   bench_soak [--files 100] [--play-ms 1500] [--pairs 6]
//
// The clips (1080p30 front, 720p30 rear, H.264 + AAC, 12 s, with Novatek
// telemetry) are made with ffmpeg in a temporary folder; each file of the
// session is a hard link with a name of its own, so every load is a new file.
#include "benchcamerafiles.h"
#include "dashcam.h"
#include "media/player.h"
#include "media/processmemory.h"
#include "videowidget.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QWidget>

#include <mpv/client.h>
#include <mpv/render.h>

#include <unistd.h>

#include <algorithm>
#include <clocale>
#include <cstdio>
#include <functional>
#include <vector>

using Bench::waitFor;

namespace {

// Resident memory of this process in MiB.
double residentMiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    const QRegularExpression rss(QStringLiteral("^VmRSS:\\s+(\\d+) kB"), QRegularExpression::MultilineOption);
    const auto match = rss.match(QString::fromLatin1(status.readAll()));
    return match.hasMatch() ? match.captured(1).toDouble() / 1024.0 : 0;
}

void pause(int ms)
{
    waitFor([] { return false; }, ms);
}

// The session's files: front and rear names in turn, linked to the clips.
struct Session {
    QStringList fronts, rears;
};

bool makeSession(const QString &folder, int pairs, int files, Session *session)
{
    return Bench::makeCameraFiles(folder, folder, pairs, files, &session->fronts, &session->rears);
}

// Prints the figures of one run and returns "start end" for the parent.
struct Figures {
    double first = 0, tenth = 0, last = 0, peak = 0, lastHalfSlope = 0;
};

Figures summarise(const std::vector<double> &rss)
{
    Figures f;
    if (rss.empty())
        return f;
    f.first = rss.front();
    f.tenth = rss.at(std::min<size_t>(9, rss.size() - 1));
    f.last = rss.back();
    f.peak = *std::max_element(rss.begin(), rss.end());
    // Least-squares slope over the second half, in MiB per file.
    const size_t from = rss.size() / 2;
    const double n = double(rss.size() - from);
    double sx = 0, sy = 0, sxx = 0, sxy = 0;
    for (size_t i = from; i < rss.size(); ++i) {
        sx += double(i);
        sy += rss[i];
        sxx += double(i) * double(i);
        sxy += double(i) * rss[i];
    }
    const double denominator = n * sxx - sx * sx;
    f.lastHalfSlope = denominator != 0 ? (n * sxy - sx * sy) / denominator : 0;
    return f;
}

void printRun(const char *name, const std::vector<double> &rss, const Figures &f)
{
    std::printf("%s: resident memory after file", name);
    for (size_t mark : {size_t(1), size_t(10), size_t(25), size_t(50), size_t(75), rss.size()})
        if (mark >= 1 && mark <= rss.size())
            std::printf(" %zu: %.0f MiB,", mark, rss.at(mark - 1));
    std::printf(" peak %.0f MiB; from file 10 to the last %+.1f MiB; slope over the second half %+.3f "
                "MiB per file\n",
                f.peak, f.last - f.tenth, f.lastHalfSlope);
}

// ---- this program's players ----

std::vector<double> soakPlayers(const Session &session, int playMs)
{
    QWidget window;
    window.resize(1120, 630);
    Dashcam front, rear;
    front.widget()->setParent(&window);
    front.widget()->setGeometry(0, 0, 1120, 630);
    rear.widget()->setParent(&window);
    rear.widget()->setGeometry(1120 - 415 - 8, 630 - 233 - 8, 415, 233);
    window.show();
    std::vector<double> rss;
    for (int i = 0; i < session.fronts.size(); ++i) {
        bool frontPlays = false, rearPlays = false;
        auto a = QObject::connect(&front, &Dashcam::PlayStatusChanged,
                                  [&](MediaPlayerStatus s) { frontPlays = s == PlayingState; });
        auto b = QObject::connect(&rear, &Dashcam::PlayStatusChanged,
                                  [&](MediaPlayerStatus s) { rearPlays = s == PlayingState; });
        // As the main window does: the file to the main player, its partner
        // to the second, then both start.
        front.setMedia({QUrl::fromLocalFile(session.fronts.at(i))});
        rear.setPlayPositionState(true);
        rear.setMedia2(QUrl::fromLocalFile(session.rears.at(i)));
        front.play();
        rear.play();
        if (!waitFor([&] { return frontPlays && rearPlays; }, 30000))
            std::fprintf(stderr, "file %d: the players did not start\n", i + 1);
        pause(playMs);
        QObject::disconnect(a);
        QObject::disconnect(b);
        rss.push_back(residentMiB());
        if ((i + 1) % 10 == 0) {
            std::printf("  %d files: %.0f MiB\n", i + 1, rss.back());
            std::fflush(stdout);
        }
    }
    return rss;
}

// ---- the peer: bare libmpv ----

struct BareMpv {
    mpv_handle *handle = nullptr;
    mpv_render_context *render = nullptr;
    int width, height;
    std::vector<unsigned char> frame;

    BareMpv(int w, int h) : width(w), height(h), frame(size_t(w) * size_t(h) * 4)
    {
        handle = mpv_create();
        const char *options[][2] = {{"config", "no"},         {"terminal", "no"},   {"idle", "yes"},
                                    {"vo", "libmpv"},         {"ao", "null"},       {"hwdec", "no"},
                                    {"vd-lavc-threads", "4"}, {"keepaspect", "no"}, {"sid", "no"}};
        for (const auto &o : options)
            mpv_set_option_string(handle, o[0], o[1]);
        mpv_initialize(handle);
        char api[] = MPV_RENDER_API_TYPE_SW;
        mpv_render_param params[] = {{MPV_RENDER_PARAM_API_TYPE, api}, {MPV_RENDER_PARAM_INVALID, nullptr}};
        mpv_render_context_create(&render, handle, params);
    }
    ~BareMpv()
    {
        mpv_render_context_free(render);
        mpv_terminate_destroy(handle);
    }
    void load(const QString &path)
    {
        const QByteArray file = path.toUtf8();
        const char *argv[] = {"loadfile", file.constData(), "replace", nullptr};
        mpv_command(handle, argv);
        int no = 0;
        mpv_set_property(handle, "pause", MPV_FORMAT_FLAG, &no);
    }
    // Renders whatever frame is due, as an application's render thread would.
    void renderDue()
    {
        if (!(mpv_render_context_update(render) & MPV_RENDER_UPDATE_FRAME))
            return;
        int size[2] = {width, height};
        size_t stride = size_t(width) * 4;
        char format[] = "bgr0";
        mpv_render_param params[] = {{MPV_RENDER_PARAM_SW_SIZE, size},
                                     {MPV_RENDER_PARAM_SW_FORMAT, format},
                                     {MPV_RENDER_PARAM_SW_STRIDE, &stride},
                                     {MPV_RENDER_PARAM_SW_POINTER, frame.data()},
                                     {MPV_RENDER_PARAM_INVALID, nullptr}};
        mpv_render_context_render(render, params);
    }
    void drain()
    {
        while (mpv_wait_event(handle, 0)->event_id != MPV_EVENT_NONE) {
        }
    }
};

std::vector<double> soakPeer(const Session &session, int playMs)
{
    BareMpv front(1920, 1080), rear(1280, 720);
    std::vector<double> rss;
    for (int i = 0; i < session.fronts.size(); ++i) {
        front.load(session.fronts.at(i));
        rear.load(session.rears.at(i));
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < playMs) {
            front.renderDue();
            rear.renderDue();
            front.drain();
            rear.drain();
            usleep(5000);
        }
        rss.push_back(residentMiB());
    }
    return rss;
}

} // namespace

int main(int argc, char **argv)
{
    // As the program's main() does (the peer keeps libc's defaults).
    const bool peerRun =
        std::any_of(argv, argv + argc, [](const char *a) { return qstrcmp(a, "--peer") == 0; });
    if (!peerRun)
        media::boundMallocArenas();
    QApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    QCommandLineParser parser;
    parser.addOptions({{"files", "Files loaded in turn in each player.", "n", "100"},
                       {"play-ms", "Time each file plays.", "ms", "1500"},
                       {"pairs", "Distinct clip pairs behind the files.", "n", "6"},
                       {"no-peer", "Leave out the bare libmpv peer."},
                       {"peer", "Run the bare libmpv peer on this folder (internal).", "folder"}});
    parser.addHelpOption();
    parser.process(app);
    const int files = qMax(2, parser.value("files").toInt());
    const int playMs = qMax(100, parser.value("play-ms").toInt());

    if (parser.isSet("peer")) {
        Session session;
        const QDir folder(parser.value("peer"));
        for (const QString &name : folder.entryList({"2*_F.MP4"}, QDir::Files, QDir::Name)) {
            session.fronts << folder.filePath(name);
            session.rears << folder.filePath(QString(name).replace("_F.MP4", "_R.MP4"));
        }
        const std::vector<double> rss = soakPeer(session, playMs);
        const Figures f = summarise(rss);
        printRun("bare libmpv", rss, f);
        std::printf("PEER %.3f %.3f %.3f %.3f\n", f.tenth, f.last, f.peak, f.lastHalfSlope);
        return 0;
    }

    QTemporaryDir dir;
    Session session;
    if (!dir.isValid() || !makeSession(dir.path(), qMax(1, parser.value("pairs").toInt()), files, &session))
        return 1;

    std::printf("both players, %d files each, %d ms of play per file:\n", files, playMs);
    std::fflush(stdout);
    const double before = residentMiB();
    const std::vector<double> rss = soakPlayers(session, playMs);
    const Figures ours = summarise(rss);
    std::printf("before the first file: %.0f MiB\n", before);
    printRun("this program's players", rss, ours);
    std::fflush(stdout);

    if (parser.isSet("no-peer"))
        return 0;
    // The peer, in a process of its own.
    QProcess peer;
    peer.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    peer.start(
        QCoreApplication::applicationFilePath(),
        {"--peer", dir.path(), "--files", QString::number(files), "--play-ms", QString::number(playMs)});
    if (!peer.waitForFinished(-1) || peer.exitCode() != 0) {
        std::printf("peer failed\n");
        return 1;
    }
    const QString out = QString::fromUtf8(peer.readAllStandardOutput());
    for (const QString &line : out.split('\n'))
        if (!line.startsWith("PEER") && !line.isEmpty())
            std::printf("%s\n", qPrintable(line));
    const QRegularExpression numbers("PEER (\\S+) (\\S+) (\\S+) (\\S+)");
    const auto m = numbers.match(out);
    if (m.hasMatch()) {
        const double peerTenth = m.captured(1).toDouble(), peerLast = m.captured(2).toDouble();
        const double peerGrowth = peerLast - peerTenth, ourGrowth = ours.last - ours.tenth;
        std::printf("ratio to bare libmpv: resident memory at the end %.2f; growth from file 10 to the last "
                    "%+.1f MiB against %+.1f MiB\n",
                    peerLast > 0 ? ours.last / peerLast : 0, ourGrowth, peerGrowth);
    }
    return 0;
}
