// Memory of the program while both cameras play, against what the same work
// costs in programs of their own, measured in the same run:
//  - this program: the main window (as the program builds it, with the map
//    page), a front file and its rear partner played from the playlist in two
//    pictures; then 100 file changes from the playlist, the resident memory
//    read after each;
//  - the peer: two mpv processes playing the same two clips (software
//    output, no sound) plus a bare QWebEngineView process showing the same
//    map page.
// Each process's own resident memory is compared; the web engine's helper
// processes (renderer, zygote) are reported apart, as resident memory and
// proportional share (PSS).
//
//   bench_footprint [--changes 100] [--play-ms 1500] [--settle-ms 6000]
//
// Needs an X server (xvfb-run) and the mpv program (scripts/bench-media.sh
// installs it). The clips (1080p30 front, 720p30 rear, H.264 + AAC, 12 s, with
// Novatek telemetry) are made with ffmpeg in a temporary folder.
#include "benchcamerafiles.h"
#include "dashcam.h"
#include "filedialog_c.h"
#include "formcontrolsecond.h"
#include "formlist.h"
#include "formmap.h"
#include "mainwindow.h"
#include "media/player.h"
#include "media/processmemory.h"
#include "startup.h"
#include "vexa_global.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QWebEngineView>

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <clocale>
#include <cstdio>
#include <functional>
#include <vector>

using Bench::waitFor;

namespace {

// File number n can only carry one of these few clips, so a change of file does not always mean
// footage that no earlier file had.
const int pairs = 4;       // distinct clip pairs behind the files
// Each name stands for a front and a rear file, so the playlist ends up with 10 * 2 = 20 entries.
// With 100 changes every file is played about ten times, which lets growth per change show up
// apart from the cost of a first load.
const int namedPairs = 10; // files in the playlist (front and rear each)

// The playlist's files: front and rear names in turn, linked to the clips.
bool makeFiles(const QString &folder, QStringList *fronts, QStringList *rears)
{
    // The "files" subfolder is where runProgram() looks for the names again in the child process,
    // so the two paths must stay the same.
    return Bench::makeCameraFiles(folder, QDir(folder).filePath(QStringLiteral("files")), pairs, namedPairs,
                                  fronts, rears);
}

// ---- memory of processes ----

double statusMiB(qint64 pid, const char *field)
{
    // A process that has ended has no status file; the reading is then 0 rather than an error, and
    // the same holds when the field is missing.
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    // MultilineOption lets ^ match at the start of each line, since the field stands in the middle
    // of the text. A line "VmRSS:   204800 kB" gives 204800 / 1024 = 200.0 MiB.
    const QRegularExpression line(QStringLiteral("^%1:\\s+(\\d+) kB").arg(QLatin1String(field)),
                                  QRegularExpression::MultilineOption);
    const auto match = line.match(QString::fromLatin1(status.readAll()));
    return match.hasMatch() ? match.captured(1).toDouble() / 1024.0 : 0;
}

// Counts every resident page in full, also those shared with other processes, so sums over several
// processes count shared pages more than once.
double residentMiB(qint64 pid)
{
    return statusMiB(pid, "VmRSS");
}

// Pss divides each shared page among the processes that map it, so these values can be added up
// over the helpers without counting a page twice.
double proportionalMiB(qint64 pid)
{
    QFile rollup(QStringLiteral("/proc/%1/smaps_rollup").arg(pid));
    if (!rollup.open(QIODevice::ReadOnly))
        return 0;
    const QRegularExpression line(QStringLiteral("^Pss:\\s+(\\d+) kB"), QRegularExpression::MultilineOption);
    const auto match = line.match(QString::fromLatin1(rollup.readAll()));
    return match.hasMatch() ? match.captured(1).toDouble() / 1024.0 : 0;
}

// Every process below `pid` (the web engine's helpers).
QList<qint64> descendants(qint64 pid)
{
    // The parent of every process is collected first, in one pass over /proc, because the kernel's
    // stat file names a process's parent and the search below needs the opposite direction.
    QHash<qint64, qint64> parentOf;
    for (const QString &entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool ok = false;
        const qint64 p = entry.toLongLong(&ok);
        // Entries such as "self" or "sys" are not process numbers.
        if (!ok)
            continue;
        QFile stat(QStringLiteral("/proc/%1/stat").arg(p));
        // A process may end between the listing and this open; it is then left out.
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        const QByteArray text = stat.readAll();
        // The program name stands in parentheses and may itself hold spaces or parentheses, so the
        // text is split only after the last one. From "42 (a b) S 7 ..." this leaves "S 7 ...",
        // where index 1 is the parent, 7.
        const int close = text.lastIndexOf(')');
        const QList<QByteArray> fields = text.mid(close + 2).split(' ');
        if (fields.size() > 1)
            parentOf.insert(p, fields.at(1).toLongLong());
    }
    QList<qint64> found;
    QList<qint64> todo{pid};
    // Breadth first: each process found is queued in turn, so grandchildren are reached too, such
    // as helpers started by a zygote. The starting pid itself is not in the result.
    while (!todo.isEmpty()) {
        const qint64 parent = todo.takeFirst();
        for (auto it = parentOf.cbegin(); it != parentOf.cend(); ++it) {
            if (it.value() == parent) {
                found << it.key();
                todo << it.key();
            }
        }
    }
    return found;
}

// user + system time of a process, in seconds.
double cpuSecondsOf(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray text = stat.readAll();
    // Without the pid and the name, index 0 is the third field of the stat line, so user time
    // (field 14) and system time (field 15) are at 11 and 12. They are in clock ticks: 250 + 50
    // ticks at 100 per second give 3.0 s.
    const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
    return fields.size() > 13 ? (fields.at(11).toDouble() + fields.at(12).toDouble()) / sysconf(_SC_CLK_TCK)
                              : 0;
}

// Sums over the helper processes; all stay zero when there are none.
struct Helpers {
    int count = 0;
    double resident = 0, proportional = 0;
};

Helpers helpersOf(qint64 pid)
{
    Helpers h;
    // A helper that ends after the listing still counts as a process but adds 0 MiB, as both
    // readers return 0 for it.
    for (qint64 child : descendants(pid)) {
        ++h.count;
        h.resident += residentMiB(child);
        h.proportional += proportionalMiB(child);
    }
    return h;
}

void pause(int ms)
{
    // The condition never holds, so the wait lasts the whole time. A plain sleep would not do
    // here: the window, the web view and the players need their events handled while the time
    // passes.
    waitFor([] { return false; }, ms);
}

// ---- this program (child process) ----

QTableWidget *fileTable(MainWindow &w)
{
    // The playlist widget can hold several tables; the one with the most rows is taken as the file
    // list, and the first found wins a tie. That works only once files have been added, and the
    // result is null if there is no table.
    QTableWidget *best = nullptr;
    for (QTableWidget *t : w.playlist()->findChildren<QTableWidget *>())
        if (!best || t->rowCount() > best->rowCount())
            best = t;
    return best;
}

int rowOf(MainWindow &w, const QString &fileName)
{
    // The row is looked up by the text shown in the file column instead of being computed from the
    // order of adding, so it holds however the table is sorted. Cells without an item are skipped;
    // -1 means the name is not listed.
    QTableWidget *table = fileTable(w);
    for (int row = 0; row < table->rowCount(); ++row)
        if (table->item(row, FormList::FileColumn) &&
            table->item(row, FormList::FileColumn)->text() == fileName)
            return row;
    return -1;
}

// Reports to the parent through tagged lines on standard output. START, PLAYING and END carry
// resident MiB, helpers' resident MiB, helpers' proportional MiB and helper count in this order;
// PLAYING adds the cores used, and CHANGE has its number and the resident MiB. main() reads these
// by position, so both sides must change together. An early return leaves out PLAYING, which
// main() takes as a failed run.
int runProgram(const QString &folder, int changes, int playMs, int settleMs)
{
    const QDir files(QDir(folder).filePath(QStringLiteral("files")));
    QStringList fronts, all;
    // Sorting by name gives the same order of files in every run. The bare front names are kept
    // for finding table rows, the full paths of both cameras for filling the playlist.
    for (const QString &name : files.entryList({"*_F.MP4"}, QDir::Files, QDir::Name)) {
        fronts << name;
        all << files.filePath(name) << files.filePath(QString(name).replace("_F.MP4", "_R.MP4"));
    }
    const qint64 self = QCoreApplication::applicationPid();

    MainWindow::Services services;
    // Settings go to the temporary folder, so a run neither reads nor alters those of an installed
    // program.
    services.settingsFolder = QDir(folder).filePath(QStringLiteral("settings"));
    MainWindow w(services, nullptr);
    bool mapLoaded = false;
    // Connected before the first wait handles any events, so the signal cannot be missed.
    QObject::connect(w.mapPanel()->webView, &QWebEngineView::loadFinished, [&] { mapLoaded = true; });
    w.show();
    // Runs when the event loop first turns, which is inside the wait below and so after the window
    // has been shown.
    QTimer::singleShot(0, [] { media::preloadEngine(); });
    if (!waitFor([&] { return mapLoaded; }, 60000))
        std::fprintf(stderr, "the map page did not load\n");
    pause(2000);
    // The helpers are measured before the line is printed, so their figures and the resident
    // memory are taken at nearly the same moment.
    const Helpers startHelpers = helpersOf(self);
    std::printf("START %.1f %.1f %.1f %d\n", residentMiB(self), startHelpers.resident,
                startHelpers.proportional, startHelpers.count);
    // Standard output is a pipe here and therefore fully buffered; without a flush after each line
    // the parent would see the progress only when this process ends.
    std::fflush(stdout);

    // The files reach the playlist through the file browser, as the Add
    // button gives them.
    QPushButton *add = nullptr;
    // The button is recognised by its label, taken from the same text list the program uses, so no
    // access to the playlist's private members is needed.
    for (QPushButton *b : w.playlist()->findChildren<QPushButton *>())
        if (b->text() == VEXA_global::List_List.value(1))
            add = b;
    if (!add) {
        std::fprintf(stderr, "no Add button\n");
        return 1;
    }
    add->click();
    QList<QUrl> urls;
    for (const QString &f : all)
        urls << QUrl::fromLocalFile(f);
    // Stands in for the user's choice in the dialog that the click has opened; the dialog is then
    // closed, as nobody will do it.
    emit w.addFileDialog()->openFileList(urls);
    w.addFileDialog()->close();
    // Adding may still be going on after the signal returns, so the total is polled until every
    // front and rear file is listed. Rows looked up before that could be missing.
    if (!waitFor([&] { return w.playlist()->getListTotal() == all.size(); }, 60000)) {
        std::fprintf(stderr, "the playlist has %d files of %d\n", w.playlist()->getListTotal(),
                     int(all.size()));
        return 1;
    }
    // Two pictures: the rear file plays in the inset.
    if (VEXA_global::currentDisplayMode != 1)
        emit w.secondControlBar()->displayModeChange();

    Dashcam *front = w.mainDashcam();
    Dashcam *rear = w.secondDashcam();
    bool frontPlays = false, rearPlays = false;
    // The flags follow the latest state of each player, so they also fall back to false when a
    // player stops or pauses during the wait.
    QObject::connect(front, &Dashcam::PlayStatusChanged,
                     [&](MediaPlayerStatus s) { frontPlays = s == PlayingState; });
    QObject::connect(rear, &Dashcam::PlayStatusChanged,
                     [&](MediaPlayerStatus s) { rearPlays = s == PlayingState; });
    auto playRow = [&](int index) {
        // Cleared before the double click: the previous pair has left both flags true, and the
        // wait would otherwise end at once without the new pair having started.
        frontPlays = rearPlays = false;
        // The index wraps around the list: with 10 names, change 12 plays name 2 and change 10
        // plays name 0 again. Successive changes thus always move to another file.
        const int row = rowOf(w, fronts.at(index % fronts.size()));
        // Only the front file is chosen; the wait below requires the rear partner to start as
        // well.
        emit fileTable(w)->cellDoubleClicked(row, FormList::FileColumn);
        return waitFor([&] { return frontPlays && rearPlays; }, 30000);
    };
    if (!playRow(0))
        std::fprintf(stderr, "the first pair did not start\n");
    // Keeps the cost of opening the files out of the processor time measured next.
    pause(1000);
    const double cpu0 = cpuSecondsOf(self);
    QElapsedTimer wall;
    wall.start();
    pause(settleMs - 1000);
    // Processor seconds divided by the elapsed time: 4.0 s used within 5.0 s are 0.80 cores. The
    // elapsed time is measured because a pause may last longer than asked.
    const double cores = (cpuSecondsOf(self) - cpu0) / (wall.nsecsElapsed() / 1e9);
    const Helpers playing = helpersOf(self);
    std::printf("PLAYING %.1f %.1f %.1f %d %.3f\n", residentMiB(self), playing.resident, playing.proportional,
                playing.count, cores);
    std::fflush(stdout);

    for (int i = 1; i <= changes; ++i) {
        // A change that fails is reported but does not end the run, and its CHANGE line is still
        // printed, so the parent's series keeps one value per change.
        if (!playRow(i))
            std::fprintf(stderr, "change %d: the players did not start\n", i);
        pause(playMs);
        std::printf("CHANGE %d %.1f\n", i, residentMiB(self));
        std::fflush(stdout);
    }
    const Helpers end = helpersOf(self);
    std::printf("END %.1f %.1f %.1f %d\n", residentMiB(self), end.resident, end.proportional, end.count);
    std::fflush(stdout);
    return 0;
}

// ---- the bare web view peer (child process) ----

int runWebView(int settleMs)
{
    QWebEngineView view;
    bool loaded = false;
    QObject::connect(&view, &QWebEngineView::loadFinished, [&] { loaded = true; });
    view.resize(443, 428);
    // The page text comes from the same function the program's map panel offers, so the peer
    // carries the cost of the same page; the base address lets relative references resolve as
    // resources.
    view.setHtml(FormMap::pageText(QUrl()), QUrl(QStringLiteral("qrc:/GoogleMap.html")));
    view.show();
    if (!waitFor([&] { return loaded; }, 60000))
        std::fprintf(stderr, "the page did not load\n");
    pause(settleMs);
    const qint64 self = QCoreApplication::applicationPid();
    const Helpers helpers = helpersOf(self);
    // The same four values in the same order as START, so the parent reads both alike.
    std::printf("WEBVIEW %.1f %.1f %.1f %d\n", residentMiB(self), helpers.resident, helpers.proportional,
                helpers.count);
    return 0;
}

// ---- the parent ----

QStringList runChild(const QStringList &arguments, const QString &tag)
{
    // Runs this same executable with other arguments and returns its output lines. Standard error
    // is passed straight on, so messages never mix with the tagged lines that numbers() parses.
    QProcess child;
    child.setProcessChannelMode(QProcess::SeparateChannels);
    child.setReadChannel(QProcess::StandardOutput);
    QStringList lines;
    QObject::connect(&child, &QProcess::readyReadStandardOutput, [&] {
        // Takes whole lines only; a line that has arrived in part stays in the buffer until the
        // next signal.
        while (child.canReadLine()) {
            const QString line = QString::fromUtf8(child.readLine()).trimmed();
            lines << line;
            if (line.startsWith(QLatin1String("CHANGE"))) {
                // Shows progress for every tenth change. From "CHANGE 20 512.3", section 1 is the
                // number 20 and section 2 the memory 512.3.
                const int n = line.section(' ', 1, 1).toInt();
                if (n % 10 == 0)
                    std::printf("  %s: %d file changes, %s MiB\n", qPrintable(tag), n,
                                qPrintable(line.section(' ', 2, 2)));
                std::fflush(stdout);
            }
        }
    });
    QObject::connect(&child, &QProcess::readyReadStandardError,
                     [&] { std::fprintf(stderr, "%s", child.readAllStandardError().constData()); });
    child.start(QCoreApplication::applicationFilePath(), arguments);
    child.waitForStarted();
    // Waiting through waitFor keeps the two handlers above running. A child that could not start
    // is already NotRunning, so the wait ends at once and the list comes back empty. After an hour
    // the wait is given up, and the QProcess destructor kills the child.
    waitFor([&] { return child.state() == QProcess::NotRunning; }, 3600 * 1000);
    // Collects lines that were still buffered when the process ended.
    while (child.canReadLine())
        lines << QString::fromUtf8(child.readLine()).trimmed();
    return lines;
}

QList<double> numbers(const QStringList &lines, const QString &tag)
{
    for (const QString &line : lines) {
        // The space after the tag makes the whole word match. "START 310.2 95.0 40.1 3" gives
        // {310.2, 95.0, 40.1, 3}; without such a line the list is empty, which callers detect by
        // its size.
        if (line.startsWith(tag + QLatin1Char(' '))) {
            QList<double> out;
            for (const QString &n : line.mid(tag.size() + 1).split(' '))
                out << n.toDouble();
            return out;
        }
    }
    return {};
}

// Two mpv processes playing the clips; their resident memory after
// `settleMs`, then the cores both used over the last part of it.
QList<double> runMpv(const QString &front, const QString &rear, int settleMs)
{
    // Filled as front MiB, rear MiB, cores, the order main() relies on.
    QList<double> out;
    QList<QProcess *> players;
    const QList<QPair<QString, QString>> runs{{front, "1120x630+0+0"}, {rear, "415x233+0+700"}};
    for (const auto &[file, geometry] : runs) {
        auto *mpv = new QProcess;
        mpv->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // Nobody reads the players' standard output, so it is discarded instead of piling up in
        // this process.
        mpv->setStandardOutputFile(QProcess::nullDevice());
        mpv->start(QStringLiteral("mpv"), {"--no-config", "--really-quiet", "--vo=x11", "--ao=null",
                                           "--hwdec=no", "--loop-file=inf", "--geometry=" + geometry, file});
        players << mpv;
    }
    // As in runProgram(), the first second is left out of the processor time, so both core figures
    // cover the same stretch of playing.
    pause(1000);
    double cpu0 = 0;
    for (QProcess *mpv : players)
        cpu0 += cpuSecondsOf(mpv->processId());
    QElapsedTimer wall;
    wall.start();
    pause(settleMs - 1000);
    double cpu = 0;
    for (QProcess *mpv : players)
        cpu += cpuSecondsOf(mpv->processId());
    const double cores = (cpu - cpu0) / (wall.nsecsElapsed() / 1e9);
    // Read while both still play, before either is ended. A player that failed to start or has
    // quit gives 0, which main() treats as a failed peer.
    for (QProcess *mpv : players)
        out << (mpv->state() == QProcess::Running ? residentMiB(mpv->processId()) : 0);
    out << cores;
    for (QProcess *mpv : players) {
        mpv->terminate();
        // Asks each player to quit and gives it 5 s; deleting the QProcess kills one that is still
        // running.
        mpv->waitForFinished(5000);
        delete mpv;
    }
    return out;
}

double loadAverage()
{
    QFile f(QStringLiteral("/proc/loadavg"));
    // The first number is the average over the last minute, which tells whether other work was
    // disturbing the run; -1 means it could not be read.
    return f.open(QIODevice::ReadOnly) ? f.readAll().split(' ').value(0).toDouble() : -1;
}

} // namespace

// One executable in three roles: without an internal option it is the parent, which makes the
// clips, starts itself again with --program and --webview, and compares the results. Separate
// processes keep the parent's own memory and that of the peers out of each figure. The setup below
// runs in every role.
int main(int argc, char **argv)
{
    // As the program's main() does.
    media::boundMallocArenas();
    useSoftwareCompositionWithoutGraphicsDevice(graphicsDeviceAvailable());
    // Both attributes take effect only when set before the QApplication is constructed.
    QApplication::setAttribute(Qt::AA_EnableHighDpiScaling, true);
    QApplication::setAttribute(Qt::AA_ShareOpenGLContexts, true);
    disableWebEngineSandboxForRoot(geteuid() == 0);
    QApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    QCommandLineParser parser;
    parser.addOptions({{"changes", "File changes after the first pair.", "n", "100"},
                       {"play-ms", "Time each changed file plays.", "ms", "1500"},
                       {"settle-ms", "Time both pictures play before the memory is read.", "ms", "6000"},
                       {"program", "Run this program's part on this folder (internal).", "folder"},
                       {"webview", "Run the bare web view peer (internal)."},
                       {"no-peer", "Leave out the peers."}});
    parser.addHelpOption();
    parser.process(app);
    // Text that is no number becomes 0 and is then raised to the lower bound, so "--play-ms x"
    // plays each file for 100 ms. Zero changes are allowed and leave out the series.
    const int changes = qMax(0, parser.value("changes").toInt());
    const int playMs = qMax(100, parser.value("play-ms").toInt());
    const int settleMs = qMax(500, parser.value("settle-ms").toInt());

    // The child roles branch off before the temporary folder is made: the program's part works in
    // the folder the parent passes to it.
    if (parser.isSet("program")) {
        QApplication::setStyle(new MenuProxyStyle);
        return runProgram(parser.value("program"), changes, playMs, settleMs);
    }
    if (parser.isSet("webview"))
        return runWebView(settleMs);

    // Removed with all its contents when main() returns, so it has to outlive the children that
    // play from it.
    QTemporaryDir dir;
    QStringList fronts, rears;
    if (!dir.isValid() || !makeFiles(dir.path(), &fronts, &rears))
        return 1;
    // The programs keep their settings and web engine data in this home.
    qputenv("HOME", QFile::encodeName(dir.filePath(QStringLiteral("home"))));
    std::printf("load average %.1f\n", loadAverage());
    std::printf("this program: main window, front and rear playing, then %d file changes of %d ms...\n",
                changes, playMs);
    std::fflush(stdout);
    const QStringList ours =
        runChild({"--program", dir.path(), "--changes", QString::number(changes), "--play-ms",
                  QString::number(playMs), "--settle-ms", QString::number(settleMs)},
                 QStringLiteral("this program"));
    // The names follow the tags; each list is empty if the child ended before printing that line.
    const QList<double> start = numbers(ours, "START"), playing = numbers(ours, "PLAYING"),
                        end = numbers(ours, "END");
    std::vector<double> series;
    for (const QString &line : ours)
        if (line.startsWith(QLatin1String("CHANGE ")))
            series.push_back(line.section(' ', 2, 2).toDouble());
    // At least four values are needed for the fixed indexes below; the fifth, the cores, is read
    // with value(4), which gives 0 when it is absent.
    if (start.size() < 4 || playing.size() < 4) {
        std::printf("this program's run failed\n");
        return 1;
    }
    std::printf(
        "this program: resident %.0f MiB at start (web engine helpers: %d processes, %.0f MiB resident, "
        "%.0f MiB proportional)\n",
        start[0], int(start[3]), start[1], start[2]);
    std::printf("this program: resident %.0f MiB while both play (helpers: %d processes, %.0f MiB resident, "
                "%.0f MiB proportional); %.2f cores\n",
                playing[0], int(playing[3]), playing[1], playing[2], playing.value(4));
    if (!series.empty()) {
        // Index 9 is the 10th change, by which every name has been played once. With fewer changes
        // the last one is used: 5 changes give index 4.
        const double tenth = series.at(std::min<size_t>(9, series.size() - 1));
        const double peak = *std::max_element(series.begin(), series.end());
        // Leaves out the first nine changes, where memory is still filling up. With 500 MiB after
        // the 10th and a low of 490, the printed share is 100 * (490 - 500) / 500 = -2.0 %.
        const double low =
            *std::min_element(series.begin() + std::min<size_t>(9, series.size() - 1), series.end());
        std::printf(
            "file changes: resident %.0f MiB after the 1st, %.0f after the 10th, %.0f after the %zu-th; "
            "from the 10th on between %.0f and %.0f MiB (%+.1f %% .. %+.1f %% of the 10th)\n",
            series.front(), tenth, series.back(), series.size(), low, peak, 100.0 * (low - tenth) / tenth,
            100.0 * (peak - tenth) / tenth);
        if (end.size() >= 4)
            std::printf("  helpers at the end: %d processes, %.0f MiB resident, %.0f MiB proportional\n",
                        int(end[3]), end[1], end[2]);
    }
    std::fflush(stdout);
    if (parser.isSet("no-peer"))
        return 0;

    std::printf("peer: two mpv processes playing the same clips...\n");
    std::fflush(stdout);
    const QList<double> mpv = runMpv(fronts.first(), rears.first(), settleMs);
    std::printf("peer: a bare QWebEngineView process showing the map page...\n");
    std::fflush(stdout);
    const QList<double> web =
        numbers(runChild({"--webview", "--settle-ms", QString::number(settleMs)}, QStringLiteral("web view")),
                "WEBVIEW");
    // A player that did not run would count as 0 MiB, making the peer look smaller and the ratio
    // larger, so no ratio is printed then.
    if (mpv.size() < 3 || web.size() < 4 || mpv[0] <= 0 || mpv[1] <= 0) {
        std::printf("a peer failed\n");
        return 1;
    }
    // Web engine helpers are left out here just as they are in playing[0], so the ratio compares
    // like with like. With 200 + 150 + 150 = 500 MiB for the peer and 600 MiB for the program it
    // is 1.20.
    const double peer = mpv[0] + mpv[1] + web[0];
    std::printf("peer: mpv front %.0f MiB + mpv rear %.0f MiB + web view %.0f MiB = %.0f MiB resident "
                "(web view helpers: %d processes, %.0f MiB resident, %.0f MiB proportional)\n",
                mpv[0], mpv[1], web[0], peer, int(web[3]), web[1], web[2]);
    std::printf("ratio while both play: %.2f (target at most 1.30)\n", playing[0] / peer);
    std::printf("cores while both play (the whole window, its panels and map included): %.2f; two mpv "
                "processes: %.2f\n",
                playing.value(4), mpv[2]);
    return 0;
}
