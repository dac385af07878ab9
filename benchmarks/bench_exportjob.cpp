// Times whole exports the way a user meets them, against the bare ffmpeg command(s)
// a user would type for the same result, in one run, interleaved:
//  - cut:  stream-copy cut 0:02 ~ 0:40 of a 60-s clip   vs  ffmpeg -ss 2 -t 38 -i … -c copy
//  - long: the same cut of a 16-min clip                 vs  the same command on that clip
//  - pip:  picture-in-picture cut of the whole 60-s pair vs  the same filter graph by hand
//  - trip: a trip of three 60-s files, 0:00 ~ 3:00       vs  the concat demuxer and one
//          re-encode with the same scale and codec
//  - check (on request): a stream copy of a whole 2-GB transport stream into .TS vs
//          ffmpeg -i … -c copy; it prints the event loop's longest pause while the window
//          checks the 2-GB output, and what the same check holds the thread for when run
//          on it, against ffmpeg reading the output's video packets
// The export is driven through the real main window (offscreen) as a user drives it: a
// row played from the playlist, the cut button, the range on the transport bar, the
// export dialog's OK; the time runs from the click on OK of the output settings to the
// output in place (the finished page, which comes once the window has checked the
// output and moved it onto its path). The camera files are 1080p30 front and 720p30 rear H.264 + AAC
// recordings with Novatek telemetry, made with ffmpeg on the first run. CPU is this process's (getrusage) and
// that of the ffmpeg processes it starts (sampled from /proc). Prints each run, the medians, the ratios (wall
// and CPU) against the targets and, with
// --profile, where the whole job's time went (probe, steps, the end).
// Usage: bench_exportjob [--runs N] [--seconds S] [--long-minutes M] [--jobs cut,long,pip,trip,check]
//                        [--check-gb G] [--profile] [FOLDER]
// BENCH_KEEP_FILES=1 keeps the generated files in FOLDER for the next run.

#include "benchsupport.h"
#include "camerafixtures.h"
#include "dashcam.h"
#include "exportjobs.h"
#include "exportoutputcheck.h"
#include "exportworkfolder.h"
#include "ffmpeg_editor_p.h"
#include "ffmpegcommand.h"
#include "filedialog_c.h"
#include "formcontrol.h"
#include "formcontrol_form.h"
#include "formcontrolsecond.h"
#include "formdialog.h"
#include "formdialog_form.h"
#include "formlist.h"
#include "formmap.h"
#include "mainwindow.h"
#include "mainwindow_form.h"
#include "sliderstyle.h"
#include "transcoder.h"
#include "vexa_global.h"
#include "videowidget.h"

#include <QApplication>
#include <QCheckBox>
#include <QCommandLineParser>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QSet>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QWebEngineView>

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>

using Bench::median;
using Bench::waitFor;

namespace {

const int novatek = 7;

double loadAverage()
{
    QFile f(QStringLiteral("/proc/loadavg"));
    return f.open(QIODevice::ReadOnly) ? f.readAll().split(' ').value(0).toDouble() : -1;
}

// CPU seconds of this process (all its threads).
double selfCpuSeconds()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_utime.tv_sec + u.ru_utime.tv_usec / 1e6 + u.ru_stime.tv_sec + u.ru_stime.tv_usec / 1e6;
}

// CPU seconds of the ffmpeg processes this process starts. The window's process does
// not see its children's times in getrusage(RUSAGE_CHILDREN), so the children of the
// main thread are sampled every 10 ms from /proc (the last 10 ms of each is missed).
class ChildCpu
{
public:
    ChildCpu()
    {
        timer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&timer, &QTimer::timeout, [this] { sample(); });
    }
    void start()
    {
        seen.clear();
        sample();
        timer.start(10);
    }
    double stop()
    {
        sample();
        timer.stop();
        qint64 ticks = 0;
        for (qint64 t : qAsConst(seen))
            ticks += t;
        return double(ticks) / sysconf(_SC_CLK_TCK);
    }

private:
    void sample()
    {
        const qint64 self = QCoreApplication::applicationPid();
        QFile list(QStringLiteral("/proc/%1/task/%1/children").arg(self));
        if (!list.open(QIODevice::ReadOnly))
            return;
        for (const QByteArray &pid : list.readAll().split(' ')) {
            if (pid.trimmed().isEmpty())
                continue;
            QFile stat(QStringLiteral("/proc/%1/stat").arg(QString::fromLatin1(pid.trimmed())));
            const qint64 id = pid.trimmed().toLongLong();
            if (others.contains(id) || !stat.open(QIODevice::ReadOnly))
                continue;
            const QByteArray line = stat.readAll();
            const int close = line.lastIndexOf(')');
            if (!line.mid(0, close).contains("(ffmpeg")) {
                others.insert(id); // the web engine's helpers
                continue;
            }
            // Fields after the name: state is the 3rd field, utime the 14th, stime the 15th.
            const QList<QByteArray> f = line.mid(close + 2).split(' ');
            if (f.size() > 12)
                seen[id] = f.at(11).toLongLong() + f.at(12).toLongLong();
        }
    }

    QTimer timer;
    QHash<qint64, qint64> seen;
    QSet<qint64> others;
};

ChildCpu *childCpu = nullptr;

struct Cost {
    double wall = 0; // seconds
    double cpu = 0;  // seconds
    bool ok = false;
    // The window's event loop: its longest pause in the whole job and while the output
    // was checked (from the transcoder's end to the finished page), in milliseconds, and
    // how long that check took, in seconds.
    double pauseMs = 0;
    double checkPauseMs = 0;
    double checkSeconds = 0;
};

// The longest pause of the event loop: a timer due every 5 ms notes the longest time
// between two of its calls.
class PauseMeter
{
public:
    PauseMeter()
    {
        timer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&timer, &QTimer::timeout, [this] {
            longest = std::max(longest, since.nsecsElapsed() / 1e6);
            since.start();
        });
    }
    void start()
    {
        longest = 0;
        since.start();
        timer.start(5);
    }
    // The longest pause since start(); the meter goes on.
    double longestMs() const { return std::max(longest, since.nsecsElapsed() / 1e6); }
    void stop() { timer.stop(); }

private:
    QTimer timer;
    QElapsedTimer since;
    double longest = 0;
};

bool run(const QStringList &args)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(QStringLiteral("ffmpeg"), QStringList{"-hide_banner", "-loglevel", "error", "-y"} + args);
    return p.waitForFinished(1800000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// The bare command: one ffmpeg run, its output read and dropped.
Cost bare(const QStringList &args)
{
    Cost c;
    const double cpu0 = selfCpuSeconds();
    childCpu->start();
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    bool ended = false;
    QObject::connect(&p, &QProcess::readyReadStandardOutput, [&] { p.readAll(); });
    QObject::connect(&p, QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished),
                     [&] { ended = true; });
    QElapsedTimer t;
    t.start();
    p.start(QStringLiteral("ffmpeg"), args);
    c.ok = waitFor([&] { return ended; }, 1800000) && p.exitCode() == 0;
    c.wall = t.nsecsElapsed() / 1e9;
    c.cpu = selfCpuSeconds() - cpu0 + childCpu->stop();
    if (!c.ok)
        std::fprintf(stderr, "bare ffmpeg failed: %s\n", qPrintable(args.join(' ')));
    return c;
}

// The camera file `name`: a copy of `raw` with Novatek telemetry from `first` on.
bool cameraFile(const QString &raw, const QString &path, int seconds, const QDateTime &first)
{
    if (QFileInfo(path).size() > QFileInfo(raw).size())
        return true; // kept from an earlier run
    QFile::remove(path);
    if (!QFile::copy(raw, path))
        return false;
    return CameraFixtures::appendNovatekTelemetry(
        path, novatek, CameraFixtures::novatekRecords(CameraFixtures::track(seconds, first), novatek));
}

struct Job {
    QString name;
    QString title;
    double targetWall; // ratio
    QVector<double> wall, cpu, bareWall, bareCpu;
    QVector<QStringList> profiles;
    QVector<double> checkPause, pause, held; // the check job's event-loop figures (ms)
};

class Driver
{
public:
    Driver(MainWindow *w, const QString &folder) : w(w), dir(folder) {}

    QTableWidget *fileTable() const
    {
        QTableWidget *best = nullptr;
        for (QTableWidget *t : w->playlist()->findChildren<QTableWidget *>())
            if (!best || t->rowCount() > best->rowCount())
                best = t;
        return best;
    }

    int rowOf(const QString &fileName) const
    {
        QTableWidget *table = fileTable();
        for (int row = 0; row < table->rowCount(); ++row)
            if (table->item(row, FormList::FileColumn) &&
                table->item(row, FormList::FileColumn)->text() == fileName)
                return row;
        return -1;
    }

    QPushButton *playlistButton(int textIndex) const
    {
        QPushButton *found = nullptr;
        for (QPushButton *b : w->playlist()->findChildren<QPushButton *>())
            if (b->text() == VEXA_global::List_List.value(textIndex))
                found = b;
        return found;
    }

    bool add(const QStringList &paths)
    {
        QPushButton *addButton = playlistButton(1);
        if (!addButton)
            return false;
        addButton->click();
        QList<QUrl> urls;
        for (const QString &p : paths)
            urls << QUrl::fromLocalFile(p);
        const int before = w->playlist()->getListTotal();
        emit w->addFileDialog()->openFileList(urls);
        w->addFileDialog()->close();
        return waitFor([&] { return w->playlist()->getListTotal() >= before + paths.size(); }, 120000);
    }

    bool group(const QStringList &names)
    {
        QTableWidget *table = fileTable();
        table->clearSelection();
        for (const QString &name : names) {
            const int row = rowOf(name);
            if (row < 0)
                return false;
            table->selectionModel()->select(table->model()->index(row, 0),
                                            QItemSelectionModel::Select | QItemSelectionModel::Rows);
        }
        QPushButton *groupButton = playlistButton(3);
        if (!groupButton)
            return false;
        groupButton->click();
        const QString trip = names.first() + QStringLiteral("(%1)").arg(names.size());
        return waitFor([&] { return rowOf(trip) >= 0; }, 30000);
    }

    bool playRow(const QString &name, const QString &firstPath)
    {
        bool playing = false;
        const QMetaObject::Connection c =
            QObject::connect(w->mainDashcam(), &Dashcam::PlayStatusChanged,
                             [&](MediaPlayerStatus s) { playing = s == PlayingState; });
        emit fileTable()->cellDoubleClicked(rowOf(name), FormList::FileColumn);
        const bool ok =
            waitFor([&] { return playing && w->mainDashcam()->getMediaPath() == firstPath; }, 60000);
        QObject::disconnect(c);
        return ok;
    }

    bool setDualView(bool dual)
    {
        if ((VEXA_global::currentDisplayMode == 1) != dual)
            emit w->secondControlBar()->displayModeChange();
        return (VEXA_global::currentDisplayMode == 1) == dual;
    }

    // Edit mode, the range, OK on the transport bar, the output settings; returns
    // with the settings page shown, before its OK.
    bool prepare(const QString &start, const QString &end, const QString &output, bool pip)
    {
        emit w->secondControlBar()->cut();
        if (!waitFor([&] { return w->currentOpMode() == EditMode; }, 10000))
            return false;
        w->transportBar()->getEditSlider()->repaint();
        const QStringList s = start.split(':'), e = end.split(':');
        w->transportBar()->setEditTimeRangeText(s.at(0), s.at(1), e.at(0), e.at(1));
        w->transportBar()->form()->ed_btn_ok->click();
        Ui_FormDialog *page = w->exportDialog()->form();
        if (!w->exportDialog()->isVisible() || w->exportDialog()->currentFrame() != FrameOutputSetting)
            return false;
        page->os_le->setText(output);
        page->os_cb_removeAudio->setChecked(false);
        page->os_cb_right->setChecked(pip);
        return true;
    }

    // OK on the output settings to the output in place.
    Cost confirm(const QString &output, QStringList *profile)
    {
        Cost c;
        FFmpeg_editor_p *runner = w->exportRunner();
        QElapsedTimer t;
        bool ended = false, failed = false;
        const auto mark = [&](const char *what) {
            if (profile)
                *profile << QStringLiteral("%1 ms %2").arg(t.nsecsElapsed() / 1e6, 8, 'f', 1).arg(what);
        };
        QList<QMetaObject::Connection> links;
        links << QObject::connect(runner, &FFmpeg_editor_p::started, [&] { mark("step started"); });
        links << QObject::connect(runner, &FFmpeg_editor_p::cutVideoTriggered,
                                  [&] { mark("probe answered"); });
        links << QObject::connect(runner, &FFmpeg_editor_p::videoIndexInfoTriggered,
                                  [&] { mark("trip probe answered"); });
        links << QObject::connect(runner, &FFmpeg_editor_p::cutVideoGroupTriggered,
                                  [&] { mark("last trip probe answered"); });
        links << QObject::connect(runner, &FFmpeg_editor_p::processEnd, [&] { mark("segment ended"); });
        links << QObject::connect(runner, &FFmpeg_editor_p::processSubVideo,
                                  [&] { mark("main join ended"); });
        links << QObject::connect(runner, &FFmpeg_editor_p::mixtureVideoGroup,
                                  [&] { mark("inset join ended"); });
        // The report at a step's end comes right after the transcoder's end.
        qint64 lastProgress = 0;
        links << QObject::connect(runner, &FFmpeg_editor_p::progressChanged,
                                  [&] { lastProgress = t.nsecsElapsed(); });
        // The window then checks the output on another thread; the finished page says it is
        // in place.
        PauseMeter pauses, checkPauses;
        QElapsedTimer checking;
        links << QObject::connect(runner, &FFmpeg_editor_p::finished, [&] {
            if (profile)
                *profile << QStringLiteral("%1 ms last progress report (the transcoder's end)")
                                .arg(lastProgress / 1e6, 8, 'f', 1);
            mark("transcoder done, output being checked");
            checking.start();
            checkPauses.start();
        });
        links << QObject::connect(runner, &FFmpeg_editor_p::stepFailed, [&] { failed = true; });
        const auto finishedPage = [this] {
            return w->exportDialog()->currentFrame() == FrameProcess &&
                   w->exportDialog()->form()->pv_la_msg->text() == VEXA_global::Editdialog_List.value(15);
        };
        const double self0 = selfCpuSeconds();
        childCpu->start();
        pauses.start();
        t.start();
        w->exportDialog()->form()->os_btn_ok->click();
        mark("OK handled (the first probe started)");
        const bool done = waitFor(
            [&] {
                ended = ended || finishedPage() || w->exportDialog()->currentFrame() == FrameEditorFailed;
                return ended || failed;
            },
            1800000);
        c.wall = t.nsecsElapsed() / 1e9;
        c.pauseMs = pauses.longestMs();
        if (checking.isValid()) {
            c.checkPauseMs = checkPauses.longestMs();
            c.checkSeconds = checking.nsecsElapsed() / 1e9;
        }
        pauses.stop();
        checkPauses.stop();
        mark("output in place");
        const double self = selfCpuSeconds() - self0, children = childCpu->stop();
        c.cpu = self + children;
        if (profile)
            *profile << QStringLiteral("CPU: this process %1 s, the ffmpeg runs %2 s")
                            .arg(self, 0, 'f', 2)
                            .arg(children, 0, 'f', 2);
        for (const auto &l : links)
            QObject::disconnect(l);
        c.ok = done && ended && finishedPage() && QFileInfo(output).size() > 0;
        if (!c.ok)
            std::fprintf(stderr, "the export did not end with its output in place: %s\n",
                         qPrintable(runner->failureText()));
        return c;
    }

    // Both players paused and settled, as during an export.
    void quiet()
    {
        w->mainDashcam()->pause();
        w->secondDashcam()->pause();
        waitFor([] { return false; }, 500);
        w->mainDashcam()->pause();
        w->secondDashcam()->pause();
    }

    // The finished page's OK, once the dialog has handed the output to the player.
    bool close(const QString &output)
    {
        waitFor([&] { return w->mainDashcam()->getMediaPath() == output; }, 10000);
        w->exportDialog()->form()->pv_btn_ok->click();
        return waitFor([&] { return w->currentOpMode() == ViewMode; }, 10000);
    }

    MainWindow *w;
    QDir dir;
};

void printRun(const Job &job, int run)
{
    std::printf("%-5s run %d: whole job %7.2f s wall %7.2f s CPU | bare %7.2f s wall %7.2f s CPU | "
                "ratio %.2f wall %.2f CPU\n",
                qPrintable(job.name), run + 1, job.wall.at(run), job.cpu.at(run), job.bareWall.at(run),
                job.bareCpu.at(run), job.wall.at(run) / job.bareWall.at(run),
                job.cpu.at(run) / job.bareCpu.at(run));
    std::fflush(stdout);
}

QVector<double> ratios(const QVector<double> &a, const QVector<double> &b)
{
    QVector<double> r;
    for (int i = 0; i < a.size() && i < b.size(); ++i)
        r << a.at(i) / b.at(i);
    return r;
}

} // namespace

int main(int argc, char **argv)
{
    Bench::useHeadlessDefaults();
    qputenv("QT_LOGGING_RULES", "*.debug=false;*.info=false");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);

    QCommandLineParser parser;
    parser.addOptions(
        {{"runs", "Interleaved pairs per job (after one warm-up pair for the cuts).", "n", "3"},
         {"seconds", "Length of the camera files (the cut takes 0:02 ~ 0:40 of 60 s, scaled).", "s", "60"},
         {"long-minutes", "Length of the long clip.", "m", "16"},
         {"jobs", "Jobs to time, of cut,long,pip,trip,check.", "list", "cut,long,pip,trip"},
         {"check-gb", "Size of the recording (and output) of the check job, in GB.", "gb", "2"},
         {"profile", "Print where each whole job's time went."}});
    parser.addPositionalArgument("folder", "Folder for the camera files (a temporary one by default).");
    parser.addHelpOption();
    parser.process(app);
    const int runs = qMax(1, parser.value("runs").toInt());
    const int seconds = qBound(10, parser.value("seconds").toInt(), 600);
    const int longMinutes = qBound(1, parser.value("long-minutes").toInt(), 60);
    const QStringList jobs = parser.value("jobs").split(',', Qt::SkipEmptyParts);
    const bool profile = parser.isSet("profile");
    const double checkGb = qBound(0.1, parser.value("check-gb").toDouble(), 64.0);
    const bool keep = qgetenv("BENCH_KEEP_FILES") == "1";

    QTemporaryDir tmp;
    const QString folder = parser.positionalArguments().value(0, tmp.path());
    QDir dir(folder);
    dir.mkpath(QStringLiteral("out"));
    QTemporaryDir home;
    qputenv("HOME", home.path().toUtf8());
    qunsetenv("XDG_CONFIG_HOME");
    if (Transcoder::ffmpegPath().isEmpty()) {
        std::fprintf(stderr, "no ffmpeg\n");
        return 1;
    }

    // ---- the camera files ----
    const QString tag = QStringLiteral("%1s").arg(seconds);
    const QString rawFront = dir.filePath("raw-front-" + tag + ".mp4");
    const QString rawRear = dir.filePath("raw-rear-" + tag + ".mp4");
    const QString rawLong = dir.filePath(QStringLiteral("raw-long-%1m.mp4").arg(longMinutes));
    const QDateTime t0(QDate(2026, 12, 14), QTime(8, 0, 0));
    const QString front = dir.filePath("A" + tag + "_F.MP4");
    const QString rear = dir.filePath("A" + tag + "_R.MP4");
    const QString longClip = dir.filePath(QStringLiteral("L%1m_F.MP4").arg(longMinutes));
    QStringList tripNames, tripFiles;
    for (int k = 1; k <= 3; ++k) {
        tripNames << QStringLiteral("T%1_%2_F.MP4").arg(k).arg(tag);
        tripFiles << dir.filePath(tripNames.last());
    }
    std::printf("camera files in %s ...\n", qPrintable(folder));
    std::fflush(stdout);
    if ((!QFileInfo::exists(rawFront) && !Bench::makeClip(rawFront, "1920x1080", seconds, "8M")) ||
        (!QFileInfo::exists(rawRear) && !Bench::makeClip(rawRear, "1280x720", seconds, "4M"))) {
        std::fprintf(stderr, "the clips could not be made\n");
        return 1;
    }
    if (jobs.contains("long") && !QFileInfo::exists(rawLong)) {
        // The long clip: the 60-s front clip again and again, stream-copied.
        QFile list(dir.filePath("long.txt"));
        if (!list.open(QIODevice::WriteOnly))
            return 1;
        for (int i = 0; i < longMinutes * 60 / seconds; ++i)
            list.write("file '" + QFile::encodeName(rawFront) + "'\n");
        list.close();
        if (!run({"-f", "concat", "-safe", "0", "-i", list.fileName(), "-c", "copy", rawLong}))
            return 1;
    }
    if (!cameraFile(rawFront, front, seconds, t0) || !cameraFile(rawRear, rear, seconds, t0) ||
        (jobs.contains("long") && !cameraFile(rawLong, longClip, longMinutes * 60, t0)))
        return 1;
    for (int k = 0; k < 3; ++k)
        if (jobs.contains("trip") && !cameraFile(rawFront, tripFiles.at(k), seconds, t0.addSecs(k * seconds)))
            return 1;
    // The check job's recording: the front clip again and again as one transport stream
    // of the size asked for.
    const QString bigTs = dir.filePath(QStringLiteral("BIG%1G_F.TS").arg(checkGb));
    int bigSeconds = 0;
    if (jobs.contains("check")) {
        const int copies = int(std::ceil(checkGb * 1e9 / double(QFileInfo(rawFront).size())));
        bigSeconds = copies * seconds;
        if (!QFileInfo::exists(bigTs)) {
            QFile list(dir.filePath("big.txt"));
            if (!list.open(QIODevice::WriteOnly))
                return 1;
            for (int i = 0; i < copies; ++i)
                list.write("file '" + QFile::encodeName(rawFront) + "'\n");
            list.close();
            if (!run({"-f", "concat", "-safe", "0", "-i", list.fileName(), "-c", "copy", "-f", "mpegts",
                      bigTs}))
                return 1;
        }
    }

    // ---- the window ----
    MainWindow::Services services;
    services.mapLoader =
        QUrl(QStringLiteral("qrc:/test/mapstub.js?key=&libraries=drawing&callback=initialize"));
    services.settingsFolder = QDir(home.path()).filePath(QStringLiteral("settings"));
    MainWindow w(services, nullptr);
    {
        bool loaded = false;
        QObject::connect(w.mapPanel()->webView, &QWebEngineView::loadFinished, [&] { loaded = true; });
        w.show();
        waitFor([&] { return loaded; }, 60000);
    }
    ChildCpu children;
    childCpu = &children;
    Driver d(&w, folder);
    QStringList files{front, rear};
    if (jobs.contains("long"))
        files << longClip;
    if (jobs.contains("trip"))
        files << tripFiles;
    if (jobs.contains("check"))
        files << bigTs;
    if (!d.add(files)) {
        std::fprintf(stderr, "the files did not reach the playlist\n");
        return 1;
    }
    if (jobs.contains("trip") && !d.group(tripNames)) {
        std::fprintf(stderr, "the trip could not be grouped\n");
        return 1;
    }

    const int cutStart = std::max(1, seconds / 30), cutEnd = seconds * 2 / 3;
    const auto mmss = [](int s) {
        return QStringLiteral("%1:%2").arg(s / 60).arg(s % 60, 2, 10, QLatin1Char('0'));
    };
    const QString out = dir.filePath("out");
    std::printf("load average at the start %.1f; %d cores\n", loadAverage(), QThread::idealThreadCount());

    QVector<Job> results;
    for (const QString &name : jobs) {
        Job job;
        job.name = name;
        QString row, firstPath, start, end;
        bool pip = false;
        QStringList bareArgs;
        const QString suffix = name == "check" ? QStringLiteral(".TS") : QStringLiteral(".mov");
        const QString output = QDir(out).filePath(name + suffix);
        const QString bareOutput = QDir(out).filePath(name + "-bare" + suffix);
        int warmUp = 0;
        if (name == "cut" || name == "long") {
            const QString clip = name == "cut" ? front : longClip;
            row = QFileInfo(clip).fileName();
            firstPath = clip;
            start = mmss(cutStart);
            end = mmss(cutEnd);
            job.title =
                name == "cut"
                    ? QStringLiteral("stream-copy cut %1 ~ %2 of a %3-s clip").arg(start, end).arg(seconds)
                    : QStringLiteral("stream-copy cut %1 ~ %2 of a %3-min clip")
                          .arg(start, end)
                          .arg(longMinutes);
            job.targetWall = 1.3;
            bareArgs = QStringList{"-y",
                                   "-ss",
                                   QString::number(cutStart),
                                   "-t",
                                   QString::number(cutEnd - cutStart),
                                   "-i",
                                   clip,
                                   "-c",
                                   "copy",
                                   bareOutput};
            warmUp = 1;
        } else if (name == "pip") {
            row = QFileInfo(front).fileName();
            firstPath = front;
            start = mmss(0);
            end = mmss(seconds);
            pip = true;
            job.title = QStringLiteral("picture-in-picture cut, %1 s").arg(seconds);
            job.targetWall = 1.05;
        } else if (name == "trip") {
            row = tripNames.first() + "(3)";
            firstPath = tripFiles.first();
            start = mmss(0);
            end = mmss(3 * seconds);
            job.title =
                QStringLiteral("trip of three %1-s files, %2 ~ %3, one camera").arg(seconds).arg(start, end);
            job.targetWall = 1.5;
            QFile list(dir.filePath("trip.txt"));
            if (!list.open(QIODevice::WriteOnly))
                return 1;
            for (const QString &f : tripFiles)
                list.write("file '" + QFile::encodeName(f) + "'\n");
            list.close();
            bareArgs = QStringList{"-y",
                                   "-f",
                                   "concat",
                                   "-safe",
                                   "0",
                                   "-i",
                                   list.fileName(),
                                   "-filter_complex",
                                   "[0]scale=w=1920:h=-1:force_original_aspect_ratio=decrease [body2]",
                                   "-map",
                                   "[body2]",
                                   "-map",
                                   "0:a",
                                   "-c:a",
                                   "copy",
                                   "-c:v",
                                   "mpeg4",
                                   "-vtag",
                                   "xvid",
                                   "-qscale:v",
                                   "6",
                                   bareOutput};
        } else if (name == "check") {
            row = QFileInfo(bigTs).fileName();
            firstPath = bigTs;
            start = mmss(0);
            end = mmss(bigSeconds);
            job.title = QStringLiteral("stream copy of a whole %1-GB transport stream into .TS (%2 min)")
                            .arg(checkGb)
                            .arg(bigSeconds / 60);
            // The export reads its whole output once more to check it (the bare command
            // trusts ffmpeg's exit code).
            job.targetWall = 1.5;
            bareArgs = QStringList{"-y", "-i", bigTs, "-c", "copy", bareOutput};
        } else {
            std::fprintf(stderr, "unknown job %s\n", qPrintable(name));
            return 1;
        }
        std::printf("\n%s: %s\n", qPrintable(name), qPrintable(job.title));
        std::fflush(stdout);

        for (int r = -warmUp; r < runs; ++r) {
            QFile::remove(output);
            QFile::remove(bareOutput);
            if (!d.setDualView(pip) || !d.playRow(row, firstPath)) {
                std::fprintf(stderr, "%s: the row did not play\n", qPrintable(row));
                return 1;
            }
            if (pip) {
                if (!waitFor([&] { return w.secondDashcam()->getMediaPath() == rear; }, 60000)) {
                    std::fprintf(stderr, "the rear file did not play\n");
                    return 1;
                }
                emit w.form()->menuBar->triggered(w.form()->actionright_bottom);
                // The user's own command: the graph of the window's geometry.
                const ExportJobs::PipGeometry g =
                    ExportJobs::pipGeometry(QSize(1920, 1080), w.mainDashcam()->widget()->height());
                bareArgs = QStringList{"-y"} +
                           FfmpegCommand::splitArguments(ExportJobs::pipInput(front, rear, g) +
                                                         ExportJobs::pipArguments(0, seconds, 7, g, true));
                FfmpegCommand::addCodecForXvidTag(bareArgs);
                bareArgs << bareOutput;
            }
            // Nothing plays while the bare command runs, as during an export.
            d.quiet();
            // Alternate which of the two goes first.
            Cost whole, peer;
            const bool bareFirst = r % 2 != 0;
            if (bareFirst)
                peer = bare(bareArgs);
            if (!d.prepare(start, end, output, pip)) {
                std::fprintf(stderr, "%s: the export dialog did not open on its settings\n",
                             qPrintable(name));
                return 1;
            }
            QStringList steps;
            whole = d.confirm(output, profile ? &steps : nullptr);
            if (!whole.ok)
                return 1;
            d.close(output);
            d.quiet();
            if (!bareFirst)
                peer = bare(bareArgs);
            if (!peer.ok)
                return 1;
            if (r < 0)
                continue; // the warm-up pair
            if (name == "check") {
                // What the window's thread would have been held for: the same check there.
                QElapsedTimer there;
                there.start();
                ExportOutputCheck::Expectation expected;
                expected.seconds = bigSeconds;
                expected.audio = true;
                expected.streamCopy = true;
                const QString problem = ExportWorkFolder::verify(output, expected);
                const double held = there.nsecsElapsed() / 1e6;
                QElapsedTimer probe;
                probe.start();
                run({"-v", "quiet", "-i", output, "-map", "0:v", "-c", "copy", "-f", "null", "-"});
                const double peerMs = probe.nsecsElapsed() / 1e6;
                std::printf("check run %d: event loop's longest pause %.0f ms while the output was checked "
                            "(%.2f s), %.0f ms in the whole job | the check on the window's thread: %.0f ms "
                            "%s| ffmpeg reading the output's video packets: %.0f ms, ratio %.2f\n",
                            r + 1, whole.checkPauseMs, whole.checkSeconds, whole.pauseMs, held,
                            problem.isEmpty() ? "" : qPrintable("(" + problem + ") "), peerMs, held / peerMs);
                job.checkPause << whole.checkPauseMs;
                job.pause << whole.pauseMs;
                job.held << held;
            }
            job.wall << whole.wall;
            job.cpu << whole.cpu;
            job.bareWall << peer.wall;
            job.bareCpu << peer.cpu;
            job.profiles << steps;
            printRun(job, r);
            if (profile)
                for (const QString &s : steps)
                    std::printf("      %s\n", qPrintable(s));
        }
        QFile::remove(output);
        QFile::remove(bareOutput);
        results << job;
    }

    std::printf("\nload average at the end %.1f\n", loadAverage());
    std::printf(
        "\n| job | whole job (wall / CPU) | bare ffmpeg (wall / CPU) | ratio wall | ratio CPU | overhead "
        "wall | target |\n|---|---|---|---|---|---|---|\n");
    bool met = true;
    for (const Job &job : results) {
        const double rw = median(ratios(job.wall, job.bareWall)), rc = median(ratios(job.cpu, job.bareCpu));
        QVector<double> overhead;
        for (int i = 0; i < job.wall.size(); ++i)
            overhead << job.wall.at(i) - job.bareWall.at(i);
        std::printf("| %s | %.2f s / %.2f s | %.2f s / %.2f s | %.2f | %.2f | %.2f s | ≤ %.2f |\n",
                    qPrintable(job.title), median(job.wall), median(job.cpu), median(job.bareWall),
                    median(job.bareCpu), rw, rc, median(overhead), job.targetWall);
        met = met && rw <= job.targetWall;
    }
    std::printf("(medians of %d interleaved runs)\n", runs);
    for (const Job &job : results)
        if (!job.checkPause.isEmpty()) {
            std::printf(
                "\n%s: the event loop's longest pause while the output was checked %.0f ms (largest "
                "of the runs %.0f ms; target ≤ 100 ms), in the whole job %.0f ms; the same check on the "
                "window's thread %.0f ms\n",
                qPrintable(job.title), median(job.checkPause),
                *std::max_element(job.checkPause.begin(), job.checkPause.end()), median(job.pause),
                median(job.held));
            met = met && *std::max_element(job.checkPause.begin(), job.checkPause.end()) <= 100;
        }
    if (!keep)
        for (const QString &f : QDir(folder).entryList({"*.MP4", "*.mp4", "*.txt", "*.TS"}, QDir::Files))
            QFile::remove(dir.filePath(f));
    return met ? 0 : 2;
}
