// Lists 2,000 files in the playlist panel as the main window does when the
// player reports each file it has loaded (FormList::onInsertList with the
// file's FileInfo_t): 1,000 front/rear pairs of one-minute recordings named as
// the demo card names them ("20261216_081500_F.MP4"), front before rear. The
// panel has the size and fonts the main window gives it at the window's
// opening size (1200 x 675) and at 1920 x 1050. For each size it measures
//
//  - while the 2,000 rows are listed, one row every PACE ms (0: one each turn
//    of the event loop, a paint between two rows): the stalls of the event
//    loop over 100 ms (a heartbeat timer every 10 ms; a longer gap is a
//    stall), the longest gap, the paints of the file table and their median
//    and longest time, and the whole listing's time;
//  - the paint time of the file table (its viewport repainted at once; median
//    of RUNS repaints) as it stands, right after a Date cell of the last row
//    changes and right after one row more is listed;
//
// and the same paints of the peer: a plain QTableWidget with Qt's own delegate
// holding the same rows, cells, fonts and column widths at the same size. It
// prints the ratios playlist / peer.
//
// Run it under X11, as the program runs:
//   xvfb-run -a -s "-screen 0 1920x1080x24" build/bin/bench_playlist [--pace MS] [--runs N] [--listings L]
//                                                                     [--window [--timeout S]]
// L listings of the card at each size (each in a new panel), the paints timed
// after the last.
//
// With --window it also lists the card through the whole program at each size,
// as a user does: a card of 2,000 small camera files (the same names; two short
// clips with telemetry made with ffmpeg, hard-linked under every name) in a
// temporary folder, the real main window (in a process of its own, set up as
// the program's main() sets it up, the map page a stand-in) at that size, the
// playlist's Add clicked and all 2,000 files handed to the file browser, the
// player opening each file and reporting it to the playlist. While they are
// listed it counts the event loop's stalls over 100 ms (the same heartbeat),
// notes the longest gap and the file table's paints, names for each stall the
// longest event handed out within it (receiver class and event type) and the
// file table's longest paint in it, and times the listing until the playlist
// holds all 2,000 (at most S seconds, 900). The panel's listing and the
// window's of the same run are printed side by side, with the ratio of their
// times (the window's listing against the panel's alone: what the player's
// opening of each file and the rest of the window add).

#include "benchcamerafiles.h"
#include "benchsupport.h"
#include "filedialog_c.h"
#include "formlist.h"
#include "formmap.h"
#include "languagetable.h"
#include "mainwindow.h"
#include "mainwindow_form.h"
#include "media/player.h"
#include "media/processmemory.h"
#include "startup.h"
#include "vexa_global.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QHeaderView>
#include <QMap>
#include <QMenuBar>
#include <QMetaEnum>
#include <QProcess>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <QWebEngineView>

#include <unistd.h>

#include <algorithm>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <numeric>

namespace {

const int kPairs = 1000;
const int kStallMs = 100;
// A file-table paint this long makes a good part of a stall.
const int kPaintInStallMs = 20;

// The card's files in the order the player reports them: recording k starts
// k minutes after 08:15 on 16 December 2026, its front file before its rear.
FileInfo_t cardFile(int k, bool rear)
{
    const QDateTime start(QDate(2026, 12, 16), QTime(8, 15));
    const QDateTime at = start.addSecs(60 * k);
    FileInfo_t info;
    info.fileName = at.toString(QStringLiteral("yyyyMMdd_hhmmss")) + (rear ? "_R.MP4" : "_F.MP4");
    info.filePath = QStringLiteral("/media/card/DCIM/Movie/") + info.fileName;
    info.date = at.toString(QStringLiteral("yyyy-MM-dd"));
    info.sizeText = rear ? QStringLiteral("61MB") : QStringLiteral("151MB");
    info.durationText = QStringLiteral("00:01:00");
    info.resolution = rear ? QStringLiteral("1280x720") : QStringLiteral("1920x1080");
    return info;
}

FileInfo_t nthFile(int n)
{
    return cardFile(n / 2, n % 2 == 1);
}

// The playlist panel's size in a window of w x h as the main window lays it
// out (the right column below the map).
struct PanelSize {
    int width;
    int height;
    int windowHeight;
};

PanelSize panelSize(int w, int h)
{
    const double s = h / 100.0;
    const double g = 3 * s - 3 * 6.75;
    const double u = w / 100.0 - 12;
    const int m = int((w - h - 70) - u);
    const int mapHeight = int(65 * s - g);
    return {m, h - mapHeight, h};
}

// Times the paint events of a widget: the event is delivered from inside the
// filter, so the time is that of the widget's own painting.
class PaintTimes : public QObject
{
public:
    explicit PaintTimes(QWidget *target) : target(target) { target->installEventFilter(this); }
    QVector<double> ms;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (inside || watched != target || event->type() != QEvent::Paint)
            return false;
        inside = true;
        QElapsedTimer t;
        t.start();
        QCoreApplication::sendEvent(watched, event);
        ms.append(t.nsecsElapsed() / 1e6);
        longestSinceMark = std::max(longestSinceMark, ms.last());
        inside = false;
        return true;
    }

public:
    // The longest paint since the owner last set it to 0.
    double longestSinceMark = 0;

private:
    QWidget *target;
    bool inside = false;
};

// The panel's file table (the header strip above it is a table too).
QTableWidget *fileTableOf(FormList &list)
{
    for (QTableWidget *table : list.findChildren<QTableWidget *>()) {
        if (table->columnCount() == FormList::ColumnCount)
            return table;
    }
    std::fprintf(stderr, "the playlist panel has no file table\n");
    std::exit(2);
}

double repaintMs(QWidget *viewport)
{
    QElapsedTimer t;
    t.start();
    viewport->repaint();
    return t.nsecsElapsed() / 1e6;
}

void settle(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// The event loop's heartbeat: a timer due every 10 ms; a gap over kStallMs
// between two of its calls is a stall. `beat` (if any) is called with the time
// since start() and the gap at each call.
class Heartbeat
{
public:
    explicit Heartbeat(std::function<void(qint64 nowMs, double gapMs)> beat = {}) : beat(std::move(beat))
    {
        timer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&timer, &QTimer::timeout, [this] {
            const qint64 now = clock.elapsed();
            const double gap = double(now - last);
            last = now;
            longestGapMs = std::max(longestGapMs, gap);
            if (gap > kStallMs)
                ++stalls;
            if (this->beat)
                this->beat(now, gap);
        });
    }
    void start()
    {
        clock.start();
        last = 0;
        timer.start(10);
    }
    void stop() { timer.stop(); }
    qint64 elapsedMs() const { return clock.elapsed(); }

    int stalls = 0;
    double longestGapMs = 0;

private:
    std::function<void(qint64, double)> beat;
    QTimer timer;
    QElapsedTimer clock;
    qint64 last = 0;
};

struct Listing {
    double wallMs = 0;
    int stalls = 0;
    double longestGapMs = 0;
    QVector<double> paints;
};

// Lists the card's 2,000 files, one every `paceMs`, counting the stalls.
Listing listCard(FormList &list, int paceMs)
{
    Listing result;
    PaintTimes paints(fileTableOf(list)->viewport());
    QEventLoop loop;
    Heartbeat heartbeat;
    int next = 0;
    QTimer feeder;
    feeder.setTimerType(Qt::PreciseTimer);
    QObject::connect(&feeder, &QTimer::timeout, [&] {
        list.onInsertList(nthFile(next++));
        if (next == 2 * kPairs) {
            feeder.stop();
            // The last row's paint.
            QTimer::singleShot(0, &loop, &QEventLoop::quit);
        }
    });
    heartbeat.start();
    feeder.start(paceMs);
    loop.exec();
    result.wallMs = heartbeat.elapsedMs();
    result.stalls = heartbeat.stalls;
    result.longestGapMs = heartbeat.longestGapMs;
    result.paints = paints.ms;
    return result;
}

// The peer: the file table's rows in a plain table with Qt's own delegate,
// cell for cell, with the same fonts, column widths, row heights and size.
void copyTable(const QTableWidget &from, QTableWidget &to)
{
    const int columns = 6; // the visible ones: mark, file, date, size, duration, resolution
    to.setColumnCount(columns);
    to.setRowCount(from.rowCount());
    for (int row = 0; row < from.rowCount(); ++row) {
        for (int column = 0; column < columns; ++column) {
            if (const QTableWidgetItem *item = from.item(row, column))
                to.setItem(row, column, item->clone());
        }
    }
    to.horizontalHeader()->hide();
    to.verticalHeader()->hide();
    to.verticalHeader()->setDefaultSectionSize(from.verticalHeader()->defaultSectionSize());
    for (int column = 0; column < columns; ++column)
        to.setColumnWidth(column, from.columnWidth(column));
    to.setSelectionBehavior(QAbstractItemView::SelectRows);
    to.resize(from.size());
}

void addPeerRow(QTableWidget &peer, const FileInfo_t &info, const QFont &font)
{
    const int row = peer.rowCount();
    peer.insertRow(row);
    const QString cells[] = {QString(),     info.fileName,     info.date,
                             info.sizeText, info.durationText, info.resolution};
    for (int column = 0; column < 6; ++column) {
        auto *item = new QTableWidgetItem(cells[column]);
        item->setFont(font);
        peer.setItem(row, column, item);
    }
    peer.setCurrentCell(row, 0);
}

struct Paints {
    QVector<double> standing, afterDate, afterRow;
};

// Repaints of `table`'s viewport: as it stands, after a change of the last
// row's Date cell, after one row more (added by `addRow`).
Paints timePaints(QTableWidget &table, int runs, const std::function<void()> &addRow)
{
    Paints result;
    QWidget *viewport = table.viewport();
    repaintMs(viewport);
    for (int i = 0; i < runs; ++i)
        result.standing.append(repaintMs(viewport));
    for (int i = 0; i < runs; ++i) {
        QTableWidgetItem *date = table.item(table.rowCount() - 1, 2);
        date->setText(i % 2 ? QStringLiteral("16-12-2026") : QStringLiteral("17-12-2026"));
        result.afterDate.append(repaintMs(viewport));
    }
    for (int i = 0; i < runs; ++i) {
        addRow();
        result.afterRow.append(repaintMs(viewport));
    }
    return result;
}

double ratio(double a, double b)
{
    return b > 0 ? a / b : 0;
}

struct SizeResult {
    QString name;
    PanelSize panel;
    QVector<Listing> listings;
    Paints list, peer;
};

SizeResult measureSize(int w, int h, int runs, int paceMs, int listings)
{
    SizeResult result;
    result.name = QStringLiteral("%1x%2").arg(w).arg(h);
    result.panel = panelSize(w, h);
    for (int round = 0; round < listings; ++round) {
        FormList list;
        list.initFormText();
        list.initText();
        list.initVexaPlayerStyle(ZENTROKStyle);
        list.resize(result.panel.width, result.panel.height);
        list.initSize(result.panel.width, result.panel.height, result.panel.windowHeight);
        list.show();
        settle(300);
        result.listings.append(listCard(list, paceMs));
        settle(200);
        if (round + 1 < listings)
            continue;

        // The paints, with the card listed.
        QTableWidget *table = fileTableOf(list);
        int next = 2 * kPairs;
        result.list = timePaints(*table, runs, [&] { list.onInsertList(nthFile(next++)); });

        QTableWidget peer;
        copyTable(*table, peer);
        peer.setCurrentCell(peer.rowCount() - 1, 0);
        peer.show();
        settle(300);
        // (The table keeps its viewport's size: the peer's matches it.)
        peer.resize(peer.size() + table->viewport()->size() - peer.viewport()->size());
        settle(100);
        const QFont rowFont = table->item(table->rowCount() - 1, 1)->font();
        int peerNext = 2 * kPairs;
        result.peer = timePaints(peer, runs, [&] { addPeerRow(peer, nthFile(peerNext++), rowFont); });
    }
    return result;
}

// ---- the whole window ----

double loadAverage()
{
    QFile f(QStringLiteral("/proc/loadavg"));
    return f.open(QIODevice::ReadOnly) ? f.readAll().split(' ').value(0).toDouble() : -1;
}

// The card's files under `card`/DCIM/Movie, in the order the file browser
// hands them over (by name: front before rear).
QStringList cardPaths(const QString &card)
{
    QStringList paths;
    const QDir movies(QDir(card).filePath(QStringLiteral("DCIM/Movie")));
    for (int n = 0; n < 2 * kPairs; ++n)
        paths << movies.filePath(nthFile(n).fileName);
    return paths;
}

// A card of the 2,000 files in `card`: a 3-s front clip (640x360) and rear
// clip (320x180) with telemetry, made once, and every name a hard link to one
// of them (a copy where the folder takes no links).
bool makeCard(const QString &card)
{
    const QDir dir(card);
    const QString front = dir.filePath(QStringLiteral("front.MP4"));
    const QString rear = dir.filePath(QStringLiteral("rear.MP4"));
    const QDateTime start(QDate(2026, 12, 16), QTime(8, 15));
    if (!Bench::makeCameraClip(front, QStringLiteral("640x360"), 3, QStringLiteral("400k"), start) ||
        !Bench::makeCameraClip(rear, QStringLiteral("320x180"), 3, QStringLiteral("200k"), start))
        return false;
    if (!dir.mkpath(QStringLiteral("DCIM/Movie")))
        return false;
    const QStringList paths = cardPaths(card);
    for (int n = 0; n < paths.size(); ++n) {
        const QString &clip = n % 2 ? rear : front;
        if (::link(QFile::encodeName(clip).constData(), QFile::encodeName(paths.at(n)).constData()) != 0 &&
            !QFile::copy(clip, paths.at(n))) {
            std::fprintf(stderr, "%s could not be made\n", qPrintable(paths.at(n)));
            return false;
        }
    }
    return true;
}

// The window process's application: notes the longest event the event loop
// handed out since the owner last set it to 0, and to what kind of object, so
// that a stall can be told apart (a file opened by a player, a paint of the
// window, a timer).
class TimedApplication : public QApplication
{
public:
    using QApplication::QApplication;

    bool notify(QObject *receiver, QEvent *event) override
    {
        if (depth > 0)
            return QApplication::notify(receiver, event);
        // (The event may delete its receiver.)
        const char *kind = receiver->metaObject()->className();
        const QEvent::Type type = event->type();
        QElapsedTimer t;
        t.start();
        ++depth;
        const bool handled = QApplication::notify(receiver, event);
        --depth;
        const double ms = t.nsecsElapsed() / 1e6;
        if (ms > longestMs) {
            longestMs = ms;
            longestWhat = QStringLiteral("%1/%2").arg(
                QLatin1String(kind), QLatin1String(QMetaEnum::fromType<QEvent::Type>().valueToKey(type)));
        }
        return handled;
    }

    double longestMs = 0;
    QString longestWhat;

private:
    int depth = 0;
};

struct Stall {
    double gapMs;
    double atMs;         // when it ended, from the listing's start
    int rows;            // the playlist's rows then
    double longestPaint; // the file table's longest paint within it
    double longestEvent; // the longest event handed out within it, and its receiver/type
    QString event;
};

// The window process: the main window at `size` (of panels, the menu bar
// apart) lists the card through Add. Prints the figures as lines for the
// parent: "PANEL w h W H" (the playlist panel's size, the window's),
// "LISTING ...", one "STALL ..." a stall and "LOAD a b".
int runWindow(TimedApplication *app, const QSize size, const QString &card, int timeoutS)
{
    const QStringList paths = cardPaths(card);
    MainWindow::Services services;
    services.mapLoader =
        QUrl(QStringLiteral("qrc:/test/mapstub.js?key=&libraries=drawing&callback=initialize"));
    services.settingsFolder = QDir(QFile::decodeName(qgetenv("HOME"))).filePath(QStringLiteral("settings"));
    MainWindow w(services, nullptr);
    bool mapLoaded = false;
    QObject::connect(w.mapPanel()->webView, &QWebEngineView::loadFinished, [&] { mapLoaded = true; });
    w.show();
    QTimer::singleShot(0, [] { media::preloadEngine(); });
    if (!Bench::waitFor([&] { return mapLoaded; }, 60000))
        std::fprintf(stderr, "the map page did not load\n");
    const int bar = w.form()->menuBar->isNativeMenuBar() ? 0 : w.form()->menuBar->sizeHint().height();
    const QSize outer(size.width(), size.height() + bar);
    if (w.size() != outer)
        w.resize(outer);
    if (!Bench::waitFor([&] { return w.size() == outer; }, 10000))
        std::fprintf(stderr, "the window is %d x %d, not %d x %d\n", w.width(), w.height(), outer.width(),
                     outer.height());
    settle(1000);
    std::printf("PANEL %d %d %d %d\n", w.playlist()->width(), w.playlist()->height(), w.width(),
                w.height() - bar);

    QPushButton *add = nullptr;
    for (QPushButton *b : w.playlist()->findChildren<QPushButton *>())
        if (b->text() == VEXA_global::List_List.value(1))
            add = b;
    if (!add) {
        std::fprintf(stderr, "the playlist has no Add button\n");
        return 1;
    }
    add->click();
    if (!w.addFileDialog()) {
        std::fprintf(stderr, "Add opened no file browser\n");
        return 1;
    }
    settle(300);
    QList<QUrl> urls;
    for (const QString &p : paths)
        urls << QUrl::fromLocalFile(p);

    FormList *list = w.playlist();
    PaintTimes paints(fileTableOf(*list)->viewport());
    QVector<Stall> stalls;
    QEventLoop loop;
    double doneMs = -1;
    Heartbeat heartbeat([&](qint64 now, double gap) {
        if (gap > kStallMs)
            stalls.append({gap, double(now), list->getListTotal(), paints.longestSinceMark, app->longestMs,
                           app->longestWhat});
        paints.longestSinceMark = 0;
        app->longestMs = 0;
        if (doneMs < 0 && list->getListTotal() >= paths.size()) {
            doneMs = now;
            // The last row's paint.
            QTimer::singleShot(0, &loop, &QEventLoop::quit);
        }
    });
    QTimer::singleShot(timeoutS * 1000, &loop, &QEventLoop::quit);
    const double load = loadAverage();
    const double cpu0 = Bench::processCpuMs();
    app->longestMs = 0;
    heartbeat.start();
    emit w.addFileDialog()->openFileList(urls);
    w.addFileDialog()->close();
    loop.exec();
    const double wallMs = doneMs < 0 ? heartbeat.elapsedMs() : doneMs;
    const double cpuMs = Bench::processCpuMs() - cpu0;
    heartbeat.stop();

    const QVector<double> &p = paints.ms;
    std::printf("LISTING %d %.0f %.0f %d %.0f %d %.3f %.3f %.3f\n", list->getListTotal(), wallMs, cpuMs,
                int(stalls.size()), heartbeat.longestGapMs, int(p.size()), Bench::median(p),
                p.isEmpty() ? 0.0 : *std::max_element(p.begin(), p.end()),
                std::accumulate(p.begin(), p.end(), 0.0));
    for (const Stall &s : stalls)
        std::printf("STALL %.0f %.0f %d %.1f %.1f %s\n", s.gapMs, s.atMs, s.rows, s.longestPaint,
                    s.longestEvent, qPrintable(s.event.isEmpty() ? QStringLiteral("-") : s.event));
    std::printf("LOAD %.1f %.1f\n", load, loadAverage());
    std::fflush(stdout);
    return 0;
}

struct WindowListing {
    bool ok = false;
    QSize panel, window;
    int rows = 0;
    double wallMs = 0, cpuMs = 0, longestGapMs = 0;
    int stalls = 0, paints = 0;
    double paintMedian = 0, paintMax = 0, paintSumMs = 0;
    QVector<QPair<double, QString>> stallTexts; // by gap
    QMap<QString, int> stallsByEvent;           // the longest event within each stall
    int stallsWithPaint = 0;                    // stalls that held a long file-table paint
    double loadBefore = 0, loadAfter = 0;
};

// Runs the window process for one size and reads its figures.
WindowListing listInWindow(const QSize size, const QString &card, int timeoutS)
{
    WindowListing r;
    // A home of its own: the settings and web engine data of no earlier run.
    QTemporaryDir home(QDir(card).filePath(QStringLiteral("home-XXXXXX")));
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home.path());
    if (env.value(QStringLiteral("ZENTROK_MPV_AO")).isEmpty())
        env.insert(QStringLiteral("ZENTROK_MPV_AO"), QStringLiteral("null"));
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--window-process"), QString::number(size.width()),
                 QString::number(size.height()), card, QString::number(timeoutS)});
    if (!child.waitForFinished((timeoutS + 180) * 1000)) {
        child.kill();
        child.waitForFinished();
        std::fprintf(stderr, "the window process did not end\n");
        return r;
    }
    for (const QByteArray &raw : child.readAllStandardOutput().split('\n')) {
        const QStringList f = QString::fromUtf8(raw).split(' ', Qt::SkipEmptyParts);
        if (f.value(0) == QLatin1String("PANEL") && f.size() >= 5) {
            r.panel = QSize(f[1].toInt(), f[2].toInt());
            r.window = QSize(f[3].toInt(), f[4].toInt());
        } else if (f.value(0) == QLatin1String("LISTING") && f.size() >= 10) {
            r.rows = f[1].toInt();
            r.wallMs = f[2].toDouble();
            r.cpuMs = f[3].toDouble();
            r.stalls = f[4].toInt();
            r.longestGapMs = f[5].toDouble();
            r.paints = f[6].toInt();
            r.paintMedian = f[7].toDouble();
            r.paintMax = f[8].toDouble();
            r.paintSumMs = f[9].toDouble();
            r.ok = r.rows == 2 * kPairs;
        } else if (f.value(0) == QLatin1String("STALL") && f.size() >= 7) {
            r.stallsByEvent[f[6]]++;
            if (f[4].toDouble() >= kPaintInStallMs)
                ++r.stallsWithPaint;
            r.stallTexts << qMakePair(
                f[1].toDouble(),
                QStringLiteral("%1 ms at %2 s (row %3; file-table paint %4 ms; longest event %5 ms, %6)")
                    .arg(f[1], QString::number(f[2].toDouble() / 1000, 'f', 1), f[3], f[4], f[5], f[6]));
        } else if (f.value(0) == QLatin1String("LOAD") && f.size() >= 3) {
            r.loadBefore = f[1].toDouble();
            r.loadAfter = f[2].toDouble();
        }
    }
    if (child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
        r.ok = false;
    return r;
}

void printPaint(const char *what, const QVector<double> &list, const QVector<double> &peer)
{
    std::printf("    %-28s playlist %7.2f ms (max %7.2f)   peer %6.2f ms   ratio %6.2f\n", what,
                Bench::median(list), *std::max_element(list.begin(), list.end()), Bench::median(peer),
                ratio(Bench::median(list), Bench::median(peer)));
}

// The program's font, as its main() sets it before the application exists.
void useProgramFont()
{
    QFont font = VEXA_global::getGlobalFont(false);
    font.setStyleHint(QFont::Monospace, QFont::PreferDefault);
    font.setPixelSize(14);
    QApplication::setFont(font);
}

// The window process: set up as the program's main() sets itself up.
int windowProcess(char **argv)
{
    const QSize size(atoi(argv[2]), atoi(argv[3]));
    const QString card = QString::fromLocal8Bit(argv[4]);
    const int timeoutS = std::max(10, atoi(argv[5]));
    media::boundMallocArenas();
    useSoftwareCompositionWithoutGraphicsDevice(graphicsDeviceAvailable());
    disableWebEngineSandboxForRoot(geteuid() == 0);
    QApplication::setAttribute(Qt::AA_EnableHighDpiScaling, true);
    QApplication::setAttribute(Qt::AA_ShareOpenGLContexts, true);
    useProgramFont();
    media::registerRenderers();
    int appArgc = 1;
    TimedApplication app(appArgc, argv);
    std::setlocale(LC_NUMERIC, "C");
    QApplication::setStyle(new MenuProxyStyle);
    return runWindow(&app, size, card, timeoutS);
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_LOGGING_RULES", "*.debug=false;*.info=false");
    if (argc >= 6 && std::strcmp(argv[1], "--window-process") == 0)
        return windowProcess(argv);
    useProgramFont();
    QApplication app(argc, argv);

    int paceMs = 0;
    int runs = 21;
    int listings = 1;
    int timeoutS = 900;
    bool withWindow = false;
    const QStringList args = app.arguments();
    for (int i = 1; i < args.size(); ++i) {
        const bool valued = i + 1 < args.size();
        if (args[i] == QLatin1String("--window"))
            withWindow = true;
        else if (args[i] == QLatin1String("--pace") && valued)
            paceMs = std::max(0, args[++i].toInt());
        else if (args[i] == QLatin1String("--runs") && valued)
            runs = std::max(1, args[++i].toInt());
        else if (args[i] == QLatin1String("--listings") && valued)
            listings = std::max(1, args[++i].toInt());
        else if (args[i] == QLatin1String("--timeout") && valued)
            timeoutS = std::max(10, args[++i].toInt());
    }
    VEXA_global::currentLang = English;
    LanguageTable::loadLanguage(English);

    std::printf("playlist of %d files (%d front/rear pairs) on %s, %d cores, a row every %d ms, "
                "%d timed repaints each; load average %.1f\n",
                2 * kPairs, kPairs, qPrintable(QGuiApplication::platformName()), Bench::coresAvailable(),
                paceMs, runs, loadAverage());
    QTemporaryDir card;
    if (withWindow) {
        std::printf("making a card of %d camera files in %s...\n", 2 * kPairs, qPrintable(card.path()));
        std::fflush(stdout);
        if (!card.isValid() || !makeCard(card.path()))
            return 1;
    }
    bool complete = true;
    for (const QSize window : {QSize(1200, 675), QSize(1920, 1050)}) {
        const SizeResult r = measureSize(window.width(), window.height(), runs, paceMs, listings);
        std::printf("  window %s: panel %d x %d\n", qPrintable(r.name), r.panel.width, r.panel.height);
        for (const Listing &l : r.listings) {
            std::printf("    listing: %.1f s, stalls over %d ms: %d, longest gap %.0f ms, %d paints: "
                        "median %.2f ms, max %.2f ms, %.2f s in all\n",
                        l.wallMs / 1000, kStallMs, l.stalls, l.longestGapMs, int(l.paints.size()),
                        Bench::median(l.paints),
                        l.paints.isEmpty() ? 0.0 : *std::max_element(l.paints.begin(), l.paints.end()),
                        std::accumulate(l.paints.begin(), l.paints.end(), 0.0) / 1000);
        }
        printPaint("paint as it stands", r.list.standing, r.peer.standing);
        printPaint("paint after a Date change", r.list.afterDate, r.peer.afterDate);
        printPaint("paint after one row more", r.list.afterRow, r.peer.afterRow);
        std::fflush(stdout);
        if (!withWindow)
            continue;
        const WindowListing wl = listInWindow(window, card.path(), timeoutS);
        std::printf(
            "    whole window (%d x %d, its playlist panel %d x %d; load average %.1f to %.1f): %s %.1f s, "
            "%d of %d files "
            "listed, CPU %.1f s, stalls over %d ms: %d, longest gap %.0f ms, %d file-table paints: "
            "median %.2f ms, max %.2f ms, %.2f s in all\n",
            wl.window.width(), wl.window.height(), wl.panel.width(), wl.panel.height(), wl.loadBefore,
            wl.loadAfter, wl.ok ? "listing" : "INCOMPLETE after", wl.wallMs / 1000, wl.rows, 2 * kPairs,
            wl.cpuMs / 1000, kStallMs, wl.stalls, wl.longestGapMs, wl.paints, wl.paintMedian, wl.paintMax,
            wl.paintSumMs / 1000);
        if (wl.stalls > 0)
            std::printf("      %d of the stalls held a file-table paint of %d ms or more\n",
                        wl.stallsWithPaint, kPaintInStallMs);
        if (!wl.stallsByEvent.isEmpty()) {
            QStringList kinds;
            for (auto it = wl.stallsByEvent.cbegin(); it != wl.stallsByEvent.cend(); ++it)
                kinds << QStringLiteral("%1 %2").arg(it.key()).arg(it.value());
            std::printf("      stalls by the longest event within them: %s\n",
                        qPrintable(kinds.join(QStringLiteral(", "))));
        }
        QVector<QPair<double, QString>> longest = wl.stallTexts;
        std::stable_sort(longest.begin(), longest.end(),
                         [](const QPair<double, QString> &a, const QPair<double, QString> &b) {
                             return a.first > b.first;
                         });
        for (int i = 0; i < std::min<int>(10, longest.size()); ++i)
            std::printf("      stall: %s\n", qPrintable(longest.at(i).second));
        if (longest.size() > 10)
            std::printf("      (%d shorter stalls)\n", int(longest.size()) - 10);
        if (!r.listings.isEmpty())
            std::printf("    whole window / panel alone (this run): listing time %.2f, stalls %d / %d\n",
                        ratio(wl.wallMs, r.listings.last().wallMs), wl.stalls, r.listings.last().stalls);
        std::fflush(stdout);
        complete = complete && wl.ok;
    }
    return complete ? 0 : 1;
}
