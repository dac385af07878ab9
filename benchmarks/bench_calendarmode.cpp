// Times switching the main window to calendar mode with a month of trip
// metadata: 300 one-hour trip files (720 records each, 10 trips a day on 30
// days) in the program's metadata folder under a temporary home. One switch is
// timed from actionCalendar->trigger() until the calendar view has finished
// its next paint, showing the month with its 30 marked days. The window runs
// on the map page's local stand-in and the real playback engine. Switches go
// back and forth; the first two are warm-up and not counted; the median of the
// timed ones is reported. The peer, measured in the same run, is the same
// switch with an empty metadata folder: what the month of trips adds.
// Usage: bench_calendarmode [runs]

#include "benchsupport.h"
#include "calendarview.h"
#include "formcalendarview.h"
#include "formplaybak.h"
#include "mainwindow.h"
#include "mainwindow_form.h"
#include "metadatafolder.h"
#include "tripfixtures.h"
#include "vexa_global.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>
#include <QWebEngineView>

#include <algorithm>
#include <cstdio>
#include <ctime>

namespace {

const QDate firstDay(2024, 3, 1);
const int days = 30;
const int tripsPerDay = 10;
const int recordsPerTrip = 720;
const double targetMs = 300;

bool writeMonth(const QString &folder)
{
    if (!QDir().mkpath(folder))
        return false;
    quint32 seed = 1;
    for (int d = 0; d < days; ++d) {
        for (int t = 0; t < tripsPerDay; ++t, ++seed) {
            const QDateTime start(firstDay.addDays(d), QTime(7 + t, 0));
            const auto trip =
                TripFixtures::movingTrip(recordsPerTrip, 34.0 + 0.01 * t, -118.3 + 0.01 * d, seed);
            if (!TripFixtures::writeFile(folder + QLatin1Char('/') + TripFixtures::tripFileName(start),
                                         TripFixtures::tripBytes(trip)))
                return false;
        }
    }
    return true;
}

// Notes when the watched widget has finished painting: the paint event is
// delivered from inside the filter, so the time is taken after the view's
// own painting.
class PaintProbe : public QObject
{
public:
    explicit PaintProbe(QWidget *target) : target(target) { target->installEventFilter(this); }

    QWidget *target;
    QEventLoop *loop = nullptr;
    bool armed = false;
    bool inside = false;
    bool painted = false;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!armed || inside || watched != target || event->type() != QEvent::Paint)
            return false;
        inside = true;
        QCoreApplication::sendEvent(watched, event);
        inside = false;
        armed = false;
        painted = true;
        if (loop)
            loop->quit();
        return true;
    }
};

void settle(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

struct Switches {
    double first = 0; // the first switch of the series
    QVector<double> wall;
    QVector<double> cpu;
    bool marked = true;
    bool painted = true;
};

Switches timeSwitches(MainWindow &w, PaintProbe &probe, int runs, int expectedMarks)
{
    Switches result;
    CalendarView *calendar = w.calendarPanel()->findChild<FormCalendarView *>()->calendarView;
    for (int i = 0; i < runs + 2; ++i) {
        QEventLoop loop;
        QTimer guard;
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout, &loop, &QEventLoop::quit);
        probe.loop = &loop;
        probe.painted = false;
        probe.armed = true;

        QElapsedTimer t;
        const double c0 = Bench::processCpuMs();
        t.start();
        w.form()->actionCalendar->trigger();
        if (!probe.painted) {
            guard.start(10000);
            loop.exec();
        }
        const double wall = t.nsecsElapsed() / 1e6;
        const double cpu = Bench::processCpuMs() - c0;
        probe.armed = false;
        probe.loop = nullptr;

        int marks = 0;
        for (int d = 1; d <= 31; ++d)
            marks += calendar->checkHighlightDay(d);
        result.marked = result.marked && marks == expectedMarks;
        result.painted = result.painted && probe.painted;
        if (i == 0)
            result.first = wall;
        if (i >= 2) {
            result.wall.append(wall);
            result.cpu.append(cpu);
        }
        settle(100);
        w.form()->actionPlayer->trigger();
        settle(200);
    }
    return result;
}

} // namespace

int main(int argc, char **argv)
{
    Bench::useHeadlessDefaults();
    QTemporaryDir home;
    if (!home.isValid())
        return 2;
    qputenv("HOME", home.path().toUtf8());
    qunsetenv("XDG_CONFIG_HOME");
    qputenv("QT_LOGGING_RULES", "*.debug=false;*.info=false");

    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    const int runs = argc > 1 ? qMax(1, QString::fromLocal8Bit(argv[1]).toInt()) : 15;

    const QString metadata = MetadataFolder::defaultPath();
    const QString aside = home.filePath(QStringLiteral("aside"));
    if (!writeMonth(metadata))
        return 2;
    CalendarView::setClock([] { return QDate(2024, 3, 15); });

    MainWindow::Services services;
    services.mapLoader =
        QUrl(QStringLiteral("qrc:/test/mapstub.js?key=&libraries=drawing&callback=initialize"));
    services.settingsFolder = home.filePath(QStringLiteral("settings"));
    MainWindow w(services, nullptr);
    {
        QEventLoop loop;
        QObject::connect(w.mapPanel()->webView, &QWebEngineView::loadFinished, &loop, &QEventLoop::quit);
        QTimer::singleShot(60000, &loop, &QEventLoop::quit);
        w.show();
        loop.exec();
    }
    settle(500);

    CalendarView *calendar = w.calendarPanel()->findChild<FormCalendarView *>()->calendarView;
    PaintProbe probe(calendar->viewport());

    const Switches month = timeSwitches(w, probe, runs, days);
    // The peer: the same switch with the folder emptied (a folder without trip
    // files leaves the calendar's marks as they were).
    if (!QDir().rename(metadata, aside) || !QDir().mkpath(metadata))
        return 2;
    const Switches empty = timeSwitches(w, probe, runs, days);

    const double monthMs = Bench::median(month.wall);
    const double emptyMs = Bench::median(empty.wall);
    std::printf("switch to calendar mode, %d timed switches each (after 2 warm-up), on %d cores\n", runs,
                Bench::coresAvailable());
    std::printf("  month of trips (300 files)   median %7.1f ms   min %7.1f   max %7.1f   cpu %7.1f ms\n",
                monthMs, *std::min_element(month.wall.begin(), month.wall.end()),
                *std::max_element(month.wall.begin(), month.wall.end()), Bench::median(month.cpu));
    std::printf("  peer: empty metadata folder  median %7.1f ms   min %7.1f   max %7.1f   cpu %7.1f ms\n",
                emptyMs, *std::min_element(empty.wall.begin(), empty.wall.end()),
                *std::max_element(empty.wall.begin(), empty.wall.end()), Bench::median(empty.cpu));
    std::printf("  first switch of the session (pictures and styles loaded): %.1f ms\n", month.first);
    std::printf("  ratio month / empty folder  %.2f\n", emptyMs > 0 ? monthMs / emptyMs : 0.0);
    std::printf("  target under %.0f ms: %s\n", targetMs, monthMs < targetMs ? "met" : "NOT met");
    if (!month.painted || !empty.painted) {
        std::printf("the calendar did not paint after a switch\n");
        return 1;
    }
    if (!month.marked || !empty.marked) {
        std::printf("the calendar did not show the month's marked days\n");
        return 1;
    }
    return 0;
}
