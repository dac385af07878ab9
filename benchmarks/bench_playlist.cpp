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
// L listings of the card at each size (each in a new panel), the paints timed
// after the last.

#include "benchsupport.h"
#include "formlist.h"
#include "languagetable.h"
#include "vexa_global.h"

#include <QApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QHeaderView>
#include <QTableWidget>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <numeric>

namespace {

const int kPairs = 1000;
const int kStallMs = 100;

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
        inside = false;
        return true;
    }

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
    QElapsedTimer clock;
    qint64 last = 0;
    QTimer heartbeat;
    heartbeat.setTimerType(Qt::PreciseTimer);
    QObject::connect(&heartbeat, &QTimer::timeout, [&] {
        const qint64 now = clock.elapsed();
        const double gap = double(now - last);
        last = now;
        result.longestGapMs = std::max(result.longestGapMs, gap);
        if (gap > kStallMs)
            ++result.stalls;
    });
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
    clock.start();
    heartbeat.start(10);
    feeder.start(paceMs);
    loop.exec();
    result.wallMs = clock.elapsed();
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

void printPaint(const char *what, const QVector<double> &list, const QVector<double> &peer)
{
    std::printf("    %-28s playlist %7.2f ms (max %7.2f)   peer %6.2f ms   ratio %6.2f\n", what,
                Bench::median(list), *std::max_element(list.begin(), list.end()), Bench::median(peer),
                ratio(Bench::median(list), Bench::median(peer)));
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_LOGGING_RULES", "*.debug=false;*.info=false");
    QFont font = VEXA_global::getGlobalFont(false);
    font.setStyleHint(QFont::Monospace, QFont::PreferDefault);
    font.setPixelSize(14);
    QApplication::setFont(font);
    QApplication app(argc, argv);

    int paceMs = 0;
    int runs = 21;
    int listings = 1;
    const QStringList args = app.arguments();
    for (int i = 1; i + 1 < args.size(); ++i) {
        if (args[i] == QLatin1String("--pace"))
            paceMs = std::max(0, args[++i].toInt());
        else if (args[i] == QLatin1String("--runs"))
            runs = std::max(1, args[++i].toInt());
        else if (args[i] == QLatin1String("--listings"))
            listings = std::max(1, args[++i].toInt());
    }
    VEXA_global::currentLang = English;
    LanguageTable::loadLanguage(English);

    std::printf("playlist of %d files (%d front/rear pairs) on %s, %d cores, a row every %d ms, "
                "%d timed repaints each\n",
                2 * kPairs, kPairs, qPrintable(QGuiApplication::platformName()), Bench::coresAvailable(),
                paceMs, runs);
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
    }
    return 0;
}
