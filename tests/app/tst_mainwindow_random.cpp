// A seeded random run of what a user does with the window, by real X11 pointer and key
// events at a hand's pace (xdotool under Xvfb), on a card of clips whose pictures show
// their own numbers, played by the real engine: a trip of two files with its rear trip,
// a front file with its rear file and a front file alone. Each run draws a few hundred
// actions from a weighted table (clicks and drags on the position bar, chart clicks,
// single, quick and held steps, steps or a click followed at once by Play, Play and
// Pause, Play for a moment, a file played to its end, double-clicks on rows, N and B, the
// display-mode button, full screen and back, edit mode with marker drags, clicks and
// typed cut times, exports through the export dialog, a click, a step or Space at the
// moment a recording or a trip's next file starts, Stop). After each one, once the
// pictures stand still or play on, it checks that the large picture's number, the time
// label and the bar's handle (or the edit slider's) agree, that the inset shows the same
// moment of the same recording (standing within two pictures, playing within 0.2 s, read
// from one grab of the screen), that Play moves both on, and what the action itself asked
// for (the moment clicked, each step, the typed time, an export's length and last
// picture). A failure names the seed, the check with the values seen and the numbered
// actions so far, and the command that runs them again.
//
//     ZENTROK_RANDOM_SEED=<seed>[,<seed>...]   the seeds to run (default: the list below)
//     ZENTROK_RANDOM_ACTIONS=<n>               actions per seed (default below)
//     ZENTROK_RANDOM_GO_ON=1                   note each failure and go on
//     ZENTROK_RANDOM_TRACE=1                   each action and report, on stderr
#include "dashcam.h"
#include "exportjobs.h"
#include "formchart.h"
#include "formcontrol.h"
#include "formcontrol_form.h"
#include "formcontrolsecond.h"
#include "formcontrolsecond_form.h"
#include "formdashcampreview.h"
#include "formdialog.h"
#include "formdialog_form.h"
#include "formlist.h"
#include "handinput.h"
#include "mainwindow.h"
#include "mainwindow_form.h"
#include "mainwindowtesthelpers.h"
#include "maptestsupport.h"
#include "media/player.h"
#include "slidercustomer3.h"
#include "sliderstyle.h"
#include "vexa_global.h"
#include "videowidget.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QTimer>
#include <QWindow>
#include <QtTest>

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <random>

namespace {

// The seeds a run without ZENTROK_RANDOM_SEED takes, and the actions drawn for each.
const quint32 defaultSeeds[] = {1, 26, 14};
const int defaultActions = 80;

// The clips' pictures, 25 a second.
const qint64 frameMs = 40;

// What a user tells apart: two pictures standing more than two pictures apart (or as far
// from the moment asked for), two playing more than 0.2 s apart.
const qint64 standingApartMs = 2 * frameMs;
const qint64 playingApartMs = 200;

// A picture playing this close to the end of its recording (or of the range in edit mode)
// is let play to it before the next action: the end would come while that action's keys
// or clicks are still under way, and what they meet then is a matter of milliseconds.
const qint64 nearTheEndMs = 3000;

// A file of the card. Its pictures show firstNumber on; a rear file's numbers are its
// front file's plus 2000, so the inset is compared picture for picture. A trip's second
// file starts at its first file's whole seconds on the trip's time line.
struct Clip {
    const char *name;
    int firstNumber;
    int seconds;
    qint64 offsetMs;  // where the file starts on its recording's time line
    const char *trip; // the first file of its trip; null for a file of its own
};

const Clip cardClips[] = {
    {"20240705_140000_F.MP4", 100, 6, 0, "20240705_140000_F.MP4"},
    {"20240705_140006_F.MP4", 1100, 6, 6000, "20240705_140000_F.MP4"},
    {"20240705_140000_R.MP4", 2100, 6, 0, "20240705_140000_R.MP4"},
    {"20240705_140006_R.MP4", 3100, 6, 6000, "20240705_140000_R.MP4"},
    {"20240705_160000_F.MP4", 500, 8, 0, nullptr},
    {"20240705_160000_R.MP4", 2500, 8, 0, nullptr},
    {"20240705_170000_F.MP4", 800, 6, 0, nullptr},
};

const Clip *clipNamed(const QString &path)
{
    const QString name = QFileInfo(path).fileName();
    for (const Clip &clip : cardClips)
        if (name == QLatin1String(clip.name))
            return &clip;
    return nullptr;
}

const Clip *clipShowing(int number)
{
    for (const Clip &clip : cardClips)
        if (number >= clip.firstNumber && number < clip.firstNumber + clip.seconds * 25)
            return &clip;
    return nullptr;
}

// The recording a file belongs to: its trip's first file, or itself.
QString recordingOf(const Clip *clip)
{
    return clip ? QLatin1String(clip->trip ? clip->trip : clip->name) : QString();
}

// The other camera's recording of the same moments; empty when the card has none.
QString partnerRecording(const QString &recording)
{
    QString other = recording;
    if (other.contains(QLatin1String("_F.")))
        other.replace(QLatin1String("_F."), QLatin1String("_R."));
    else
        other.replace(QLatin1String("_R."), QLatin1String("_F."));
    return clipNamed(other) ? other : QString();
}

// The length of a recording in pictures.
int picturesOf(const QString &recording)
{
    int pictures = 0;
    for (const Clip &clip : cardClips)
        if (recordingOf(&clip) == recording)
            pictures += clip.seconds * 25;
    return pictures;
}

// Where picture `number` stands on its recording's time line, in ms.
qint64 momentOf(int number)
{
    const Clip *clip = clipShowing(number);
    return clip ? clip->offsetMs + (number - clip->firstNumber) * frameMs : -1;
}

// The number of the picture at `ms` (at or before it) on `recording`'s time line; -1
// past its end.
int numberAt(const QString &recording, qint64 ms)
{
    for (const Clip &clip : cardClips)
        if (recordingOf(&clip) == recording && ms >= clip.offsetMs &&
            ms < clip.offsetMs + clip.seconds * 1000)
            return clip.firstNumber + int((ms - clip.offsetMs) / frameMs);
    return -1;
}

// The whole seconds of an "mm:ss" label; -1 when it reads otherwise.
int labelSeconds(const QString &text)
{
    const QTime t = QTime::fromString(text, QStringLiteral("mm:ss"));
    return t.isValid() ? t.minute() * 60 + t.second() : -1;
}

QString seconds(qint64 ms)
{
    return QString::number(ms / 1000.0, 'f', 2) + QStringLiteral(" s");
}

// Counts the presses of one key (repeats included) that reach the application's windows.
class KeyPresses : public QObject
{
public:
    explicit KeyPresses(Qt::Key key) : key(key) { qApp->installEventFilter(this); }
    ~KeyPresses() override { qApp->removeEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched->isWindowType() && event->type() == QEvent::KeyPress &&
            static_cast<QKeyEvent *>(event)->key() == key)
            ++count;
        return false;
    }

private:
    Qt::Key key;
};

// The number a numbered clip's picture shows along row `y` of `image`, between `left` and
// `left + width`: -1 when that row shows none (a column neither black nor white).
int numberAlong(const QImage &image, int left, int width, int y)
{
    if (image.isNull() || width < MainWindowTest::numberBits || y < 0 || y >= image.height())
        return -1;
    int number = 0;
    for (int bit = 0; bit < MainWindowTest::numberBits; ++bit) {
        const int x = left + int(width * (bit + 0.5) / MainWindowTest::numberBits);
        const int grey = qGray(image.pixel(qBound(0, x, image.width() - 1), y));
        if (grey > 60 && grey < 190)
            return -1;
        if (grey >= 190)
            number |= 1 << bit;
    }
    return number;
}

// The numbers the large picture and the inset show, read from one grab of the screen (one
// moment, as a user sees both): each along a line at a fraction of its height, the large
// picture above the inset (bottom right), below the camera badge and clear of the screen's
// play button in the middle, the inset in its lower half. -1 for a picture not shown or
// showing no number; `inset` may be null.
QPair<int, int> numbersOnScreen(QWidget *window, QWidget *large, QWidget *inset)
{
    const auto lineOf = [window](QWidget *picture, double height) {
        if (!picture || !picture->isVisible() || picture->width() < MainWindowTest::numberBits)
            return QRect();
        return QRect(picture->mapTo(window, QPoint(0, int(picture->height() * height))),
                     QSize(picture->width(), 1));
    };
    const QRect largeLine = lineOf(large, 0.25);
    const QRect insetLine = lineOf(inset, 0.6);
    const QRect area = (largeLine | insetLine) & window->rect();
    if (area.isEmpty())
        return {-1, -1};
    const QImage shot = window->windowHandle()
                            ->screen()
                            ->grabWindow(window->winId(), area.x(), area.y(), area.width(), area.height())
                            .toImage()
                            .convertToFormat(QImage::Format_RGB32);
    const auto read = [&](const QRect &line) {
        return line.isEmpty() ? -1
                              : numberAlong(shot, line.x() - area.x(), line.width(), line.y() - area.y());
    };
    return {read(largeLine), read(insetLine)};
}

// A program run to its end with an argument list; its standard output, or a null array
// when it failed.
QByteArray runTool(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        return QByteArray();
    const QByteArray out = process.readAllStandardOutput();
    return out.isNull() ? QByteArray("") : out;
}

// The pictures of a video's picture stream, as ffprobe decodes them; -1 when it cannot.
int countedPictures(const QString &video)
{
    const QByteArray out =
        runTool("ffprobe", {"-v", "error", "-count_frames", "-select_streams", "v:0", "-show_entries",
                            "stream=nb_read_frames", "-of", "csv=p=0", video});
    bool ok = false;
    const int count = out.trimmed().toInt(&ok);
    return ok ? count : -1;
}

// The last picture of a video as ffmpeg decodes it (each picture written over the one
// before); null when it cannot.
QImage lastPictureOf(const QString &video, const QString &png)
{
    QFile::remove(png);
    if (runTool("ffmpeg", {"-hide_banner", "-loglevel", "error", "-y", "-i", video, "-map", "0:v:0",
                           "-update", "1", png})
            .isNull())
        return QImage();
    return QImage(png);
}

// With ZENTROK_RANDOM_TRACE set, a line of the trace on stderr (not through Qt's message
// handler: Qt Test stops passing messages on after a few thousand).
bool tracing()
{
    static const bool on = qEnvironmentVariableIsSet("ZENTROK_RANDOM_TRACE");
    return on;
}

void traceLine(const char *format, ...)
{
    if (!tracing())
        return;
    va_list arguments;
    va_start(arguments, format);
    std::vfprintf(stderr, format, arguments);
    va_end(arguments);
    std::fputc('\n', stderr);
    std::fflush(stderr);
}

// The trace's clock: the monotonic ms at the start of the run. The media's frame log
// ("<monotonic ms> ...", from any thread) goes into the trace at its time on that clock.
std::atomic<long long> g_traceStart{0};
QtMessageHandler g_otherMessages = nullptr;

void traceFrameLog(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (context.category && qstrcmp(context.category, "zentrok.media.frames") == 0) {
        const QByteArray text = message.toUtf8();
        char *rest = nullptr;
        const long long at = std::strtoll(text.constData(), &rest, 10);
        traceLine("%7lld frames%s", at - g_traceStart.load(), rest);
        return;
    }
    g_otherMessages(type, context, message);
}

} // namespace

class TestMainWindowRandom : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void randomRun_data();
    void randomRun();

private:
    // What the window shows at one moment.
    struct Seen {
        qint64 clock = 0;
        bool empty = true; // the main player holds no file
        QString mainFile;  // the file the main engine holds
        media::State mainState = media::StoppedState;
        qint64 mainMs = -1; // the main engine on its recording's time line
        int mainNumber = -1;
        bool insetShown = false;
        QString secondFile;
        media::State secondState = media::StoppedState;
        qint64 secondMs = -1;
        int insetNumber = -1;
        bool editMode = false;
        bool twoPictures = false;
        QString timeLabel;
        qint64 handleMs = -1; // the bar's handle, or the edit slider's
        int handlePixel = -1, startPixel = -1, endPixel = -1;
        qint64 startMarkerMs = -1, endMarkerMs = -1;
        qint64 msPerPixel = 0;
        QString fields;
        // The edit slider's play-follow flags, as its play button leaves them: after it
        // paused playback the handle stays where it was, and while it is detached a
        // typed time moves only its marker.
        bool handleIgnoresPositions = false, handleDetached = false;
        int reports = 0;      // position reports of the main player so far
        qint64 reported = -1; // the position it reported last
        // A seek or frame step of either player is under way: the picture before it
        // stays until the engine has the one asked for.
        bool seeking = false;
    };
    // What two looks show: no file, a file and no picture (ended), a picture standing
    // still (paused, or loaded and not played), playing on, a player that says it plays
    // while its picture stands, or something between.
    enum Kind { Empty, Stopped, Still, Moving, Stuck, Changing };
    enum Motion { AnyMotion, StandsStill, PlaysOn };
    // What an action leads to once it has taken effect.
    struct Expect {
        Motion motion = AnyMotion;
        bool emptyAllowed = false;    // the main player may hold no file
        bool stoppedAllowed = false;  // it may hold a file and show no picture
        bool stoppedRequired = false; // it must (the last row played to its end)
        // The moment the large picture shows (standing), or plays on from (playing), on
        // the time line of `recording`, when the recording is still that one.
        qint64 from = -1, to = -1;
        qint64 since = 0; // the clock when the action was done
        QString recording;
        bool recordingRequired = false; // the main player must hold `recording`
        // Edit mode: the cut-time fields and markers an action set.
        QString fields;
        int startMarkerPixel = -1, endMarkerPixel = -1;
        bool editMode = false;
    };
    struct Action {
        const char *name;
        int weight;
        bool inEditMode;
        Expect (TestMainWindowRandom::*run)();
    };
    static const Action actions[];

    // With ZENTROK_RANDOM_TRACE set: each action, report and request, as they come.
    void trace();
    // The run of one seed.
    bool runSeed(quint32 seed, int count, QString *failure);
    void startFresh();
    const Action &drawAction();
    const Action &opening() const;
    int draw(int low, int high) { return low + int(m_rng() % quint32(high - low + 1)); }
    bool chance(int percent) { return draw(1, 100) <= percent; }
    void note(const QString &what) { m_steps.last() += what; }

    // What the window shows, and whether it shows what `e` asks for.
    Seen see() const;
    Kind kindOf(const Seen &a, const Seen &b) const;
    QStringList judge(const Expect &e, const Seen &a, const Seen &b) const;
    // Waits until what the window shows holds still (or plays on) and agrees with `e`;
    // false, with the problems last seen, when it does not within the waits below. A
    // recording that plays to its end meanwhile is judged by what follows an end.
    bool settle(const Expect &e, QString *problems);
    QString describe(const Seen &s) const;
    // A picture playing into the last seconds of its recording (of the range in edit
    // mode) plays to the end before the next action, and what follows the end is judged;
    // false, with the problems, when that is wrong.
    bool letItEnd(QString *problems);

    // Expectations shared by the actions.
    Expect kept() const;
    Expect seekTo(qint64 target) const;
    Expect stepped(int steps) const;
    Expect played() const;
    qint64 steppedMoment(int steps) const;
    // The recording played to its end while the action's keys or clicks were under way:
    // they met what followed the end, not what the last look showed.
    bool endedDuringInput() const { return m_ends != m_endsAtAction; }
    // What follows the end of a recording: in edit mode both pictures paused at the
    // range's start; else the next recording of the list playing from its start, or no
    // picture after the last one. `duringInput`: the end came while the action's keys or
    // clicks were under way, and they met what followed it.
    Expect afterEnd(bool duringInput) const;
    // The recording continuous playback opens after `recording`: the next row's that is
    // neither it nor its other camera's (front rows first); empty after the last.
    QString nextRecording(const QString &recording) const;

    // Input by hand.
    void hand(bool done);
    void activateWindow();
    void playKey();
    int currentRow() const;
    QList<int> visibleRows() const;
    QString rowRecording(int row) const;
    int rowOfRecording(const QString &recording) const;
    bool holdsFile() const;
    // A cut time typed as users type it: a click into the start or end seconds field,
    // Ctrl+A, two digits, Return.
    void typeCutTime(bool start, int second);

    // The actions.
    Expect barClick();
    Expect barDrag();
    Expect chartClick();
    Expect step();
    Expect quickSteps();
    Expect heldKey();
    Expect stepsThenPlay();
    Expect stepClickPlay();
    Expect playPause();
    Expect playForAMoment();
    Expect playToTheEnd();
    Expect doubleClickRow();
    // Double-clicks `row` by hand: its recording plays.
    Expect openRow(int row);
    Expect nextOrPrevious();
    Expect displayMode();
    Expect fullScreenAndBack();
    Expect scissors();
    Expect atTheStart();
    Expect exportRange();
    Expect stop();
    Expect editSliderClick();
    Expect markerDrag();
    Expect typedCutTime();
    Expect editPlayPause();
    Expect editPlayForAMoment();
    // `e` widened for Play in edit mode from a picture that may lie before the start
    // marker.
    void playsFromTheStartMarker(Expect &e) const;
    Expect editSteps();
    Expect leaveEditMode();

    QString path(const QString &name) const { return m_dir.filePath(name); }
    media::Player *mainEngine() const { return w->mainDashcam()->mediaPlayer(); }
    media::Player *secondEngine() const { return w->secondDashcam()->mediaPlayer(); }
    Ui_FormControl *bar() const { return w->transportBar()->form(); }
    SliderStyle *editSlider() const { return w->transportBar()->getEditSlider(); }
    bool inEditMode() const { return w->currentOpMode() == EditMode; }

    QTemporaryDir m_dir;
    MainWindow *w = nullptr;
    QWidget *m_elsewhere = nullptr; // a window that takes the keyboard a moment
    HandInput m_hand;
    QElapsedTimer m_clock;
    std::mt19937 m_rng;
    QStringList m_steps;
    QString m_handError;
    // What the action found wrong itself (an export's output), besides what settle() sees.
    QStringList m_actionProblems;
    // What the last settled look showed.
    Seen m_seen;
    Kind m_kind = Empty;
    int m_reports = 0;
    qint64 m_reported = -1;
    QString m_reportedRecording;
    // The ends of recordings played to their end so far, the last one's recording and
    // clock, and the count when the action under way began.
    int m_ends = 0;
    MediaPlayerStatus m_mainStatus = StoppedState; // the main player's last play status
    QString m_endedRecording;
    qint64 m_endedAt = 0;
    int m_endsAtAction = 0;
    qint64 m_actionStart = 0; // the clock when the action under way began
    int m_exports = 0;        // exports made, for their outputs' names
};

// The actions a run draws from, with their weights: view mode's, then edit mode's.
const TestMainWindowRandom::Action TestMainWindowRandom::actions[] = {
    {"bar click", 10, false, &TestMainWindowRandom::barClick},
    {"bar drag", 4, false, &TestMainWindowRandom::barDrag},
    {"chart click", 5, false, &TestMainWindowRandom::chartClick},
    {"step", 7, false, &TestMainWindowRandom::step},
    {"quick steps", 5, false, &TestMainWindowRandom::quickSteps},
    {"held key", 3, false, &TestMainWindowRandom::heldKey},
    {"steps then Play", 5, false, &TestMainWindowRandom::stepsThenPlay},
    {"step, click, Play", 3, false, &TestMainWindowRandom::stepClickPlay},
    {"Play or Pause", 9, false, &TestMainWindowRandom::playPause},
    {"Play for a moment", 5, false, &TestMainWindowRandom::playForAMoment},
    {"played to its end", 4, false, &TestMainWindowRandom::playToTheEnd},
    {"double-click on a row", 7, false, &TestMainWindowRandom::doubleClickRow},
    {"N or B", 5, false, &TestMainWindowRandom::nextOrPrevious},
    {"display mode", 4, false, &TestMainWindowRandom::displayMode},
    {"full screen and back", 3, false, &TestMainWindowRandom::fullScreenAndBack},
    {"scissors", 5, false, &TestMainWindowRandom::scissors},
    {"at the start", 8, false, &TestMainWindowRandom::atTheStart},
    {"export", 1, false, &TestMainWindowRandom::exportRange},
    {"Stop", 1, false, &TestMainWindowRandom::stop},
    {"edit slider click", 8, true, &TestMainWindowRandom::editSliderClick},
    {"marker drag", 6, true, &TestMainWindowRandom::markerDrag},
    {"typed cut time", 9, true, &TestMainWindowRandom::typedCutTime},
    {"edit Play or Pause", 6, true, &TestMainWindowRandom::editPlayPause},
    {"edit Play for a moment", 4, true, &TestMainWindowRandom::editPlayForAMoment},
    {"edit steps", 6, true, &TestMainWindowRandom::editSteps},
    {"export", 3, true, &TestMainWindowRandom::exportRange},
    {"edit mode left", 4, true, &TestMainWindowRandom::leaveEditMode},
};

void TestMainWindowRandom::initTestCase()
{
    if (!HandInput::unavailable().isEmpty())
        QSKIP(qPrintable(HandInput::unavailable()));
    QVERIFY(m_dir.isValid());
    QVERIFY(MainWindowTest::useHome(path("home")));
    QVERIFY(QDir().mkpath(path("out")));
    if (tracing())
        g_otherMessages = qInstallMessageHandler(traceFrameLog);

    // The card: short clips, so that a file plays to its end in a moment and a seek still
    // has seconds to go to.
    const QDate day(2024, 7, 5);
    QList<QUrl> files;
    for (const Clip &clip : cardClips) {
        const QString name = QLatin1String(clip.name);
        const QTime start = QTime::fromString(name.mid(9, 6), QStringLiteral("hhmmss"));
        QVERIFY(MainWindowTest::makeNumberedClip(path(name), clip.seconds, clip.firstNumber,
                                                 QDateTime(day, start)));
        files << QUrl::fromLocalFile(path(name));
    }

    MainWindow::Services services;
    services.mapLoader = stubLoader();
    services.settingsFolder = path("settings");
    w = new MainWindow(services, nullptr);
    w->setGeometry(0, 0, 1920, 1080);
    QVERIFY(MainWindowTest::showAndWaitForMap(w));
    QVERIFY2(m_hand.focus(w), qPrintable(m_hand.error()));
    connect(w->mainDashcam(), &Dashcam::positionChanged, this, [this](QTime, qlonglong pos) {
        ++m_reports;
        m_reported = pos;
        m_reportedRecording = recordingOf(clipNamed(mainEngine()->file()));
    });
    // The end of the file the main engine played, its last report near the recording's end
    // (not a trip's first file): the recording played to its end.
    connect(w->mainDashcam(), &Dashcam::PlayStatusChanged, this,
            [this](MediaPlayerStatus status) { m_mainStatus = status; });
    connect(mainEngine(), &media::Player::mediaStatusChanged, this, [this](media::MediaStatus status) {
        if (status == media::EndOfMedia && m_mainStatus == PlayingState && !m_reportedRecording.isEmpty() &&
            m_reported >= picturesOf(m_reportedRecording) * frameMs - 1000) {
            ++m_ends;
            m_endedRecording = m_reportedRecording;
            m_endedAt = m_clock.elapsed();
            traceLine("%7lld the end of %s", m_endedAt, qPrintable(m_endedRecording));
        }
    });
    if (tracing())
        trace();

    MainWindowTest::playlistButton(w, 1)->click();
    QVERIFY(w->addFileDialog());
    emit w->addFileDialog()->openFileList(files);
    w->addFileDialog()->close();
    QTRY_COMPARE_WITH_TIMEOUT(w->playlist()->getListTotal(), files.size(), 60000);
    QTRY_VERIFY_WITH_TIMEOUT(!w->mainDashcam()->isAddingFiles(), 60000);
    // The trip's front files and rear files, grouped at once: a front trip and a rear one.
    QVERIFY(MainWindowTest::groupRows(w, {MainWindowTest::rowOf(w, "20240705_140000_F.MP4"),
                                          MainWindowTest::rowOf(w, "20240705_140006_F.MP4"),
                                          MainWindowTest::rowOf(w, "20240705_140000_R.MP4"),
                                          MainWindowTest::rowOf(w, "20240705_140006_R.MP4")}));
    QCOMPARE(visibleRows().size(), 5);
}

void TestMainWindowRandom::trace()
{
    // What the players report and the edit bar asks for, with the run's clock.
    const auto line = [this](const char *what) {
        return [this, what](qlonglong v) { traceLine("%7lld %s %lld", m_clock.elapsed(), what, v); };
    };
    connect(w->mainDashcam(), &Dashcam::positionChanged, this,
            [t = line("main report")](QTime, qlonglong pos) { t(pos); });
    connect(w->secondDashcam(), &Dashcam::positionChanged, this,
            [t = line("second report")](QTime, qlonglong pos) { t(pos); });
    connect(w->transportBar(), &FormControl::editTimeTyped, this,
            [t = line("editTimeTyped")](int v) { t(v); });
    connect(w->transportBar(), &FormControl::setPosition, this,
            [t = line("bar setPosition")](int v) { t(v); });
    connect(editSlider(), &SliderStyle::setPosition, this, [t = line("slider setPosition")](int v) { t(v); });
    connect(editSlider(), &SliderStyle::sliderMoved, this, [t = line("slider sliderMoved")](int v) { t(v); });
    connect(editSlider(), &SliderStyle::sliderClick, this, [t = line("slider sliderClick")](int v) { t(v); });
    connect(editSlider(), &SliderStyle::stopVideo, this, [t = line("slider stopVideo")] { t(0); });
    connect(editSlider(), &SliderStyle::spanChanged, this,
            [t = line("slider spanChanged")](int a, int b) { t(a * 100000LL + b); });
    for (QLineEdit *field : {bar()->min_start_lineEdit, bar()->sec_start_lineEdit, bar()->min_end_lineEdit,
                             bar()->sec_end_lineEdit})
        connect(field, &QLineEdit::textChanged, this, [this, field](const QString &text) {
            traceLine("%7lld field %s '%s' handle %d start %d end %d", m_clock.elapsed(),
                      qPrintable(field->objectName()), qPrintable(text), editSlider()->handlePixel(),
                      editSlider()->startPixel(), editSlider()->endPixel());
        });
    connect(w->mainDashcam(), &Dashcam::PlayStatusChanged, this,
            [t = line("main status")](MediaPlayerStatus st) { t(st); });
    connect(w->secondDashcam(), &Dashcam::PlayStatusChanged, this,
            [t = line("second status")](MediaPlayerStatus st) { t(st); });
    connect(w->mainDashcam(), &Dashcam::MediaPathChanged, this, [this](const QString &file) {
        traceLine("%7lld main file %s", m_clock.elapsed(), qPrintable(QFileInfo(file).fileName()));
    });
    connect(w->secondDashcam(), &Dashcam::MediaPathChanged, this, [this](const QString &file) {
        traceLine("%7lld second file %s", m_clock.elapsed(), qPrintable(QFileInfo(file).fileName()));
    });
}

void TestMainWindowRandom::cleanupTestCase()
{
    delete m_elsewhere;
    delete w;
    if (g_otherMessages)
        qInstallMessageHandler(std::exchange(g_otherMessages, nullptr));
}

void TestMainWindowRandom::randomRun_data()
{
    QTest::addColumn<quint32>("seed");
    QTest::addColumn<int>("count");
    QList<quint32> seeds;
    const QByteArray chosen = qgetenv("ZENTROK_RANDOM_SEED");
    for (const QByteArray &seed : chosen.split(','))
        if (!seed.trimmed().isEmpty())
            seeds << seed.trimmed().toUInt();
    if (seeds.isEmpty())
        for (quint32 seed : defaultSeeds)
            seeds << seed;
    bool ok = false;
    int count = qEnvironmentVariableIntValue("ZENTROK_RANDOM_ACTIONS", &ok);
    if (!ok || count <= 0)
        count = defaultActions;
    for (quint32 seed : qAsConst(seeds))
        QTest::addRow("seed %u", seed) << seed << count;
}

void TestMainWindowRandom::randomRun()
{
    QFETCH(quint32, seed);
    QFETCH(int, count);
    QString failure;
    QElapsedTimer took;
    took.start();
    const bool passed = runSeed(seed, count, &failure);
    if (!passed)
        QFAIL(qPrintable(failure));
    qInfo("seed %u: %d actions in %.0f s", seed, count, took.elapsed() / 1000.0);
}

// ---- the run ----------------------------------------------------------------------

void TestMainWindowRandom::startFresh()
{
    // Every seed starts alike: view mode, nothing played, two pictures asked for.
    if (w->mainCameraWindow()->getFullScreenState() || w->secondCameraWindow()->getFullScreenState())
        QTest::keyClick(w, Qt::Key_Escape);
    if (inEditMode()) {
        bar()->ed_btn_cancel->click();
        w->exportDialog()->form()->msLeave_btn_ok->click();
        QTRY_VERIFY_WITH_TIMEOUT(!inEditMode(), 30000);
    }
    w->exportDialog()->hide();
    bar()->btn_stop->click();
    if (VEXA_global::currentDisplayMode != 1)
        w->secondControlBar()->form()->btn_displayModeChange->click();
    QTRY_VERIFY_WITH_TIMEOUT(!holdsFile() && mainEngine()->state() == media::StoppedState, 30000);
    (void)m_hand.focus(w);
}

const TestMainWindowRandom::Action &TestMainWindowRandom::drawAction()
{
    const bool edit = inEditMode();
    int total = 0;
    for (const Action &action : actions)
        if (action.inEditMode == edit)
            total += action.weight;
    int pick = draw(1, total);
    for (const Action &action : actions) {
        if (action.inEditMode != edit)
            continue;
        pick -= action.weight;
        if (pick <= 0)
            return action;
    }
    return actions[0];
}

const TestMainWindowRandom::Action &TestMainWindowRandom::opening() const
{
    for (const Action &action : actions)
        if (action.run == &TestMainWindowRandom::doubleClickRow)
            return action;
    return actions[0];
}

bool TestMainWindowRandom::runSeed(quint32 seed, int count, QString *failure)
{
    m_rng.seed(seed);
    m_steps.clear();
    m_handError.clear();
    m_clock.start();
    g_traceStart = m_clock.msecsSinceReference();
    startFresh();
    QString problems;
    Expect start;
    start.emptyAllowed = true;
    if (!settle(start, &problems)) {
        *failure = QStringLiteral("seed %1: the window does not stand still before the run: %2")
                       .arg(seed)
                       .arg(problems);
        return false;
    }
    // With ZENTROK_RANDOM_GO_ON set a failure is noted and the run goes on from whatever the
    // window shows then, to list every failure of the seed.
    const bool goOn = qEnvironmentVariableIsSet("ZENTROK_RANDOM_GO_ON");
    QStringList failures;
    int i = 1;
    for (; i <= count; ++i) {
        // The first action opens a recording; the others are drawn.
        const Action &action = i == 1 ? opening() : drawAction();
        m_steps << QString();
        m_actionProblems.clear();
        traceLine("%7lld action %d: %s", m_clock.elapsed(), i, action.name);
        QStringList found;
        if (!letItEnd(&problems)) {
            found << QStringLiteral("after it played to its end: ") + problems;
        } else {
            m_actionStart = m_clock.elapsed();
            m_endsAtAction = m_ends;
            // The user turns to the window: a window manager gives it the keyboard at the
            // click (none runs under Xvfb, and a window that closed, such as the full-screen
            // picture or a dialog, leaves the keyboard to no window).
            activateWindow();
            const Expect expect = (this->*action.run)();
            if (!m_handError.isEmpty()) {
                found << m_handError;
            } else {
                found << m_actionProblems;
                if (!settle(expect, &problems))
                    found << problems;
                traceLine("%7lld settled %s", m_clock.elapsed(), qPrintable(describe(m_seen)));
            }
        }
        if (found.isEmpty())
            continue;
        failures << QStringLiteral("seed %1, action %2 of %3 (%4): %5")
                        .arg(seed)
                        .arg(i)
                        .arg(count)
                        .arg(m_steps.last(), found.join(QStringLiteral("; ")));
        Expect anything = start;
        anything.stoppedAllowed = true;
        anything.editMode = inEditMode();
        if (!goOn || !m_handError.isEmpty())
            break;
        // A state that stays wrong is left with Stop.
        if (!settle(anything, &problems)) {
            if (!anything.editMode)
                bar()->btn_stop->click();
            if (!settle(anything, &problems))
                break;
        }
        qWarning("%s", qPrintable(failures.last()));
    }
    if (failures.isEmpty())
        return true;
    QStringList lines = failures;
    lines << QStringLiteral("The actions so far:");
    for (int k = 0; k < m_steps.size(); ++k)
        lines << QStringLiteral("%1. %2").arg(k + 1, 3).arg(m_steps.at(k));
    lines << QStringLiteral("Again: ZENTROK_RANDOM_SEED=%1 ZENTROK_RANDOM_ACTIONS=%2 "
                            "ctest --test-dir build -R tst_mainwindow_random --output-on-failure")
                 .arg(seed)
                 .arg(qMin(i, count));
    *failure = lines.join(QLatin1Char('\n'));
    return false;
}

// ---- what the window shows --------------------------------------------------------

TestMainWindowRandom::Seen TestMainWindowRandom::see() const
{
    Seen s;
    s.clock = m_clock.elapsed();
    s.reports = m_reports;
    s.reported = m_reported;
    const QString held = w->mainDashcam()->getMediaPath();
    s.empty = held.isEmpty() || held == QLatin1String("/");
    s.mainFile = mainEngine()->file();
    s.mainState = mainEngine()->state();
    if (const Clip *clip = clipNamed(s.mainFile))
        s.mainMs = clip->offsetMs + mainEngine()->position();
    s.secondFile = secondEngine()->file();
    s.secondState = secondEngine()->state();
    if (const Clip *clip = clipNamed(s.secondFile))
        s.secondMs = clip->offsetMs + secondEngine()->position();
    for (const media::Player *engine : {mainEngine(), secondEngine()})
        s.seeking = s.seeking || engine->seekPending() || engine->stepPending();
    s.twoPictures = VEXA_global::currentDisplayMode == 1;
    VideoWidget *large = w->mainDashcam()->widget();
    VideoWidget *inset = w->secondDashcam()->widget();
    s.insetShown = w->secondCameraWindow()->isVisible() && inset->isVisible();
    const QPair<int, int> numbers = numbersOnScreen(w, large, s.insetShown ? inset : nullptr);
    s.mainNumber = numbers.first;
    s.insetNumber = numbers.second;
    s.editMode = inEditMode();
    if (s.editMode) {
        SliderStyle *slider = editSlider();
        s.timeLabel = bar()->label_lefttime->text();
        s.handlePixel = slider->handlePixel();
        s.startPixel = slider->startPixel();
        s.endPixel = slider->endPixel();
        s.handleMs = slider->getCurrentTime() * 10LL;
        s.startMarkerMs = slider->getEditStartTime() * 10LL;
        s.endMarkerMs = slider->getEditEndTime() * 10LL;
        s.msPerPixel = slider->width() > 28 ? slider->range() * 10LL / (slider->width() - 28) + 1 : 0;
        s.fields = w->transportBar()->getEditTimeRangeLeftText();
        s.handleIgnoresPositions = slider->ignorePositions;
        s.handleDetached = slider->handleDetached;
    } else {
        s.timeLabel = w->form()->la_VideoCurrentTime->text();
        s.handleMs = w->form()->playSlider->value() * 10LL;
    }
    return s;
}

QString TestMainWindowRandom::describe(const Seen &s) const
{
    if (s.empty)
        return QStringLiteral("[no file; time %1, handle at %2]").arg(s.timeLabel, seconds(s.handleMs));
    const auto state = [](media::State st) {
        return st == media::PlayingState  ? QStringLiteral("playing")
               : st == media::PausedState ? QStringLiteral("paused")
                                          : QStringLiteral("stopped");
    };
    QString text =
        QStringLiteral("[large picture %1 (%2), engine %3 %4 at %5, reported %6; time %7, handle at %8")
            .arg(s.mainNumber)
            .arg(s.mainNumber >= 0 && momentOf(s.mainNumber) >= 0 ? seconds(momentOf(s.mainNumber))
                                                                  : QStringLiteral("no moment"))
            .arg(QFileInfo(s.mainFile).fileName(), state(s.mainState), seconds(s.mainMs), seconds(s.reported),
                 s.timeLabel, seconds(s.handleMs));
    if (s.seeking)
        text += QStringLiteral(", a seek or step under way");
    if (s.editMode)
        text += QStringLiteral(", range %1 ~ %2, fields %3")
                    .arg(seconds(s.startMarkerMs), seconds(s.endMarkerMs), s.fields);
    if (s.insetShown)
        text += QStringLiteral("; inset %1 (%2), engine %3 %4 at %5")
                    .arg(s.insetNumber)
                    .arg(s.insetNumber >= 0 && momentOf(s.insetNumber) >= 0 ? seconds(momentOf(s.insetNumber))
                                                                            : QStringLiteral("no moment"))
                    .arg(QFileInfo(s.secondFile).fileName(), state(s.secondState), seconds(s.secondMs));
    else
        text += s.twoPictures ? QStringLiteral("; no inset") : QStringLiteral("; one picture");
    return text + QLatin1Char(']');
}

TestMainWindowRandom::Kind TestMainWindowRandom::kindOf(const Seen &a, const Seen &b) const
{
    if (b.empty)
        return a.empty ? Empty : Changing;
    if (a.empty || a.mainFile != b.mainFile)
        return Changing;
    if (a.mainState != b.mainState || b.seeking)
        return Changing;
    const bool stands = a.mainMs == b.mainMs && a.mainNumber == b.mainNumber;
    switch (b.mainState) {
    case media::StoppedState:
        // A file loaded and not played shows its picture.
        return stands && clipShowing(b.mainNumber) ? Still : Stopped;
    case media::PausedState:
        return stands ? Still : Changing;
    default:
        return b.mainMs > a.mainMs ? Moving : stands ? Stuck : Changing;
    }
}

QStringList TestMainWindowRandom::judge(const Expect &e, const Seen &a, const Seen &b) const
{
    QStringList problems;
    const Kind kind = kindOf(a, b);
    if (kind == Changing)
        return {QStringLiteral("the large picture neither stands still nor plays on: %1 then %2")
                    .arg(describe(a), describe(b))};
    if (kind == Stuck)
        return {QStringLiteral("the main player plays, but its picture stands: %1 then %2")
                    .arg(describe(a), describe(b))};
    if (e.editMode != b.editMode)
        problems << (e.editMode ? QStringLiteral("not in edit mode") : QStringLiteral("still in edit mode"));
    if (kind == Empty) {
        if (!e.emptyAllowed)
            problems << QStringLiteral("the main player holds no file");
        else if (!b.editMode && (b.timeLabel != QLatin1String("00:00") || b.handleMs != 0))
            problems << QStringLiteral("no file, but the time reads %1 and the handle stands at %2")
                            .arg(b.timeLabel, seconds(b.handleMs));
        return problems;
    }
    if (kind == Stopped) {
        // Played to its end (the last row): no picture.
        if (!e.stoppedAllowed)
            problems << QStringLiteral("the main player holds a file and shows no picture (stopped)");
        return problems;
    }
    if (e.stoppedRequired)
        problems << QStringLiteral("the last row played to its end, but the main player shows a picture");
    if (e.motion == StandsStill && kind != Still)
        problems << QStringLiteral("the pictures should stand still, but they play on");
    if (e.motion == PlaysOn && kind != Moving)
        problems << QStringLiteral("the pictures should play on, but they stand still");

    const QString recording = recordingOf(clipNamed(b.mainFile));
    if (e.recordingRequired && recording != e.recording)
        problems << QStringLiteral("the main player holds %1, not %2").arg(recording, e.recording);
    const Clip *shown = clipShowing(b.mainNumber);
    if (!shown || recordingOf(shown) != recording) {
        problems << QStringLiteral("the large picture shows %1 while the player holds %2")
                        .arg(shown ? QString::fromLatin1(shown->name)
                                   : QStringLiteral("no picture of the card"),
                             QFileInfo(b.mainFile).fileName());
        return problems;
    }
    const qint64 p = momentOf(b.mainNumber);

    // The time label and the handle show the moment the picture shows: while it stands, to
    // a picture and the label's whole second (the report of a seek is the moment asked
    // for, up to a picture before the one shown); while it plays, to a second and a half
    // (reports come five times a second, and the screen follows them).
    const int label = labelSeconds(b.timeLabel);
    // In edit mode the handle keeps to the range: a picture past the end marker has it on
    // the marker, one before the start marker leaves it where it was.
    const bool editHandleAtEnd = b.editMode && p > b.endMarkerMs;
    const bool editHandleLeft = b.editMode && p < b.startMarkerMs - b.msPerPixel;
    if (kind == Still) {
        if (label != p / 1000 && label != qMax<qint64>(0, p - frameMs) / 1000)
            problems << QStringLiteral("the time reads %1 at the picture of %2").arg(b.timeLabel, seconds(p));
        if ((b.editMode && b.handleIgnoresPositions) || editHandleLeft) {
            // Paused by the edit bar's play button: the handle stays where it was.
        } else if (editHandleAtEnd) {
            if (b.handlePixel != b.endPixel)
                problems << QStringLiteral("the picture stands past the end marker, the handle is not on it");
        } else {
            const qint64 slack = frameMs + 10 + (b.editMode ? 2 * b.msPerPixel : 0);
            if (qAbs(b.handleMs - p) > slack)
                problems << QStringLiteral("the handle stands at %1 at the picture of %2")
                                .arg(seconds(b.handleMs), seconds(p));
        }
    } else {
        if (label < (p - 1500) / 1000 || label > (p + 1000) / 1000)
            problems << QStringLiteral("the time reads %1 while the picture plays at %2")
                            .arg(b.timeLabel, seconds(p));
        if (!editHandleAtEnd && !editHandleLeft && qAbs(b.handleMs - p) > 1500)
            problems << QStringLiteral("the handle stands at %1 while the picture plays at %2")
                            .arg(seconds(b.handleMs), seconds(p));
    }

    // What the action asked for, while the recording is the one it was asked of.
    if (e.from >= 0 && recording == e.recording) {
        const qint64 a0 = momentOf(a.mainNumber);
        if (kind == Still && (p < e.from || p > e.to))
            problems << QStringLiteral("the large picture shows %1, asked for %2 ... %3")
                            .arg(seconds(p), seconds(e.from), seconds(e.to));
        if (kind == Moving && a0 >= 0 && (a0 < e.from || a0 > e.to + (a.clock - e.since) + 500))
            problems << QStringLiteral(
                            "the large picture plays at %1 %2 after the action, asked to play from "
                            "%3 ... %4")
                            .arg(seconds(a0), seconds(a.clock - e.since), seconds(e.from), seconds(e.to));
    }
    if (b.editMode && !e.fields.isEmpty() && b.fields != e.fields)
        problems << QStringLiteral("the cut-time fields read %1, typed %2").arg(b.fields, e.fields);
    if (b.editMode && e.startMarkerPixel >= 0 && qAbs(b.startPixel - e.startMarkerPixel) > 2)
        problems << QStringLiteral("the start marker is at pixel %1, let go at %2")
                        .arg(b.startPixel)
                        .arg(e.startMarkerPixel);
    if (b.editMode && e.endMarkerPixel >= 0 && qAbs(b.endPixel - e.endMarkerPixel) > 2)
        problems << QStringLiteral("the end marker is at pixel %1, let go at %2")
                        .arg(b.endPixel)
                        .arg(e.endMarkerPixel);

    // The inset: the other camera's picture of the same moment, standing or playing with
    // the large one, as a user sees both (one grab of the screen): standing within two
    // pictures of each other, playing within 0.2 s.
    const QString partner = partnerRecording(recording);
    if (!b.twoPictures)
        return problems;
    if (partner.isEmpty()) {
        if (b.insetShown)
            problems << QStringLiteral("an inset shows over a file without a rear file");
        return problems;
    }
    if (!b.insetShown) {
        problems << QStringLiteral(
            "two pictures asked for, the other camera's file on the card, but no inset");
        return problems;
    }
    const Clip *insetClip = clipShowing(b.insetNumber);
    if (!insetClip || recordingOf(insetClip) != partner) {
        problems << QStringLiteral("the inset shows %1, not %2")
                        .arg(insetClip ? QString::fromLatin1(insetClip->name)
                                       : QStringLiteral("no picture of the card"),
                             partner);
        return problems;
    }
    const qint64 q = momentOf(b.insetNumber);
    if (kind == Still) {
        if (b.secondState == media::PlayingState || a.secondMs != b.secondMs ||
            a.insetNumber != b.insetNumber)
            problems << QStringLiteral("the large picture stands still, the inset does not");
        if (qAbs(q - p) > standingApartMs)
            problems << QStringLiteral("the inset stands at %1, the large picture at %2")
                            .arg(seconds(q), seconds(p));
    } else {
        const qint64 mainMoved = b.mainMs - a.mainMs;
        const qint64 secondMoved = b.secondMs - a.secondMs;
        if (b.secondState != media::PlayingState || secondMoved < mainMoved / 3)
            problems << QStringLiteral("the large picture plays on (%1 in %2), the inset moved %3")
                            .arg(seconds(mainMoved), seconds(b.clock - a.clock), seconds(secondMoved));
        if (qAbs(q - p) > playingApartMs)
            problems << QStringLiteral("the inset plays at %1, the large picture at %2 (one look at both)")
                            .arg(seconds(q), seconds(p));
    }
    return problems;
}

bool TestMainWindowRandom::settle(const Expect &e, QString *problems)
{
    // Two looks at least one position report apart (five a second, also while paused):
    // the pictures stand or play on, and agree. A state that stays wrong is a fault: a
    // still one once the waits below are over (a seek may take its time on a busy
    // machine), a playing one after some four seconds of playing so (it would play
    // into the next file and hide it). A recording that plays to its end meanwhile is
    // judged by what follows its end.
    const qint64 deadline = m_clock.elapsed() + 30000;
    const int ends = m_ends;
    int wrongWhilePlaying = 0;
    QStringList last;
    for (;;) {
        const Seen a = see();
        // Until two reports came, or a second without any (a stopped or emptied player
        // reports nothing).
        (void)QTest::qWaitFor([&] { return m_reports >= a.reports + 2; }, 1000);
        const Seen b = see();
        last = judge(m_ends != ends ? afterEnd(false) : e, a, b);
        if (last.isEmpty()) {
            m_seen = b;
            m_kind = kindOf(a, b);
            return true;
        }
        const Kind kind = kindOf(a, b);
        wrongWhilePlaying = kind == Moving || kind == Stuck ? wrongWhilePlaying + 1 : 0;
        if (wrongWhilePlaying >= 10 || m_clock.elapsed() > deadline) {
            *problems = last.join(QStringLiteral("; ")) + QStringLiteral("; seen ") + describe(b);
            if (m_ends != ends)
                *problems = QStringLiteral("after %1 played to its end: ").arg(m_endedRecording) + *problems;
            return false;
        }
    }
}

bool TestMainWindowRandom::letItEnd(QString *problems)
{
    if (m_kind != Moving)
        return true;
    const QString recording = recordingOf(clipNamed(m_seen.mainFile));
    const qint64 end = m_seen.editMode ? m_seen.endMarkerMs : picturesOf(recording) * frameMs;
    const qint64 now = momentOf(m_seen.mainNumber) + (m_clock.elapsed() - m_seen.clock);
    if (recording.isEmpty() || end - now > nearTheEndMs)
        return true;
    note(QStringLiteral("(played on to its end) "));
    // In view mode the recording's end (a stop report); in edit mode the range's end, where
    // playback stops (the recording's own end among them).
    const int ends = m_ends;
    const bool ended = QTest::qWaitFor(
        [&] {
            return m_seen.editMode ? mainEngine()->state() != media::PlayingState || m_ends != ends
                                   : m_ends != ends;
        },
        int(end - now) + 30000);
    if (!ended) {
        *problems = QStringLiteral("it does not end; seen ") + describe(see());
        return false;
    }
    return settle(afterEnd(false), problems);
}

// ---- expectations -----------------------------------------------------------------

// Nothing asked of the position: what stood still stands at the same picture, what
// played plays on.
TestMainWindowRandom::Expect TestMainWindowRandom::kept() const
{
    if (endedDuringInput())
        return afterEnd(true);
    Expect e;
    e.since = m_actionStart;
    e.editMode = m_seen.editMode;
    e.recording = recordingOf(clipNamed(m_seen.mainFile));
    switch (m_kind) {
    case Empty:
        e.emptyAllowed = true;
        break;
    case Stopped:
        e.stoppedAllowed = true;
        break;
    case Still:
        e.motion = StandsStill;
        e.from = e.to = momentOf(m_seen.mainNumber);
        break;
    default:
        e.motion = PlaysOn;
        break;
    }
    return e;
}

// A seek to `target` (ms on the time line): a still picture (or one ended) shows the
// picture there (the first at or after it, or the last of the file that holds it: a trip's
// first file ends a moment before its whole seconds), a playing one plays on from there.
TestMainWindowRandom::Expect TestMainWindowRandom::seekTo(qint64 target) const
{
    Expect e = kept();
    if (endedDuringInput())
        return e;
    e.stoppedAllowed = false;
    if (m_kind == Empty || target < 0) {
        e.emptyAllowed = m_kind == Empty;
        e.motion = AnyMotion;
        e.from = e.to = -1;
        return e;
    }
    e.motion = m_kind == Moving ? PlaysOn : StandsStill;
    e.from = target - frameMs - 10;
    e.to = target + frameMs + 10;
    return e;
}

qint64 TestMainWindowRandom::steppedMoment(int steps) const
{
    const int pictures = picturesOf(recordingOf(clipNamed(m_seen.mainFile)));
    const int index = int(momentOf(m_seen.mainNumber) / frameMs);
    return qBound(0, index + steps, pictures - 1) * frameMs;
}

// Frame steps (forward when positive): from a still picture each one shows the next
// picture, across a trip's files, up to the recording's first and last; from a playing or
// ended one they end standing still.
TestMainWindowRandom::Expect TestMainWindowRandom::stepped(int steps) const
{
    Expect e = kept();
    if (endedDuringInput())
        return e;
    e.stoppedAllowed = false;
    if (m_kind == Empty) {
        e.emptyAllowed = true;
        e.motion = AnyMotion;
        return e;
    }
    e.motion = StandsStill;
    e.from = e.to = -1;
    if (m_kind == Still)
        e.from = e.to = steppedMoment(steps);
    // In edit mode a moved start marker holds the pictures at it: a step before it shows
    // the marker's moment.
    if (m_kind == Still && e.editMode && e.from < m_seen.startMarkerMs)
        e.to = qMax(e.to, m_seen.startMarkerMs + 2 * m_seen.msPerPixel + frameMs + 10);
    return e;
}

// Play from a still picture plays on from it; from a playing one, Pause stands still;
// after an end it plays.
TestMainWindowRandom::Expect TestMainWindowRandom::played() const
{
    Expect e = kept();
    if (endedDuringInput())
        return e;
    e.stoppedAllowed = false;
    switch (m_kind) {
    case Empty:
        e.motion = AnyMotion;
        break;
    case Stopped:
        e.motion = PlaysOn;
        break;
    case Still:
        e.motion = PlaysOn;
        e.from = e.from - frameMs - 10;
        e.to = e.to + frameMs;
        break;
    default:
        e.motion = StandsStill;
        break;
    }
    return e;
}

TestMainWindowRandom::Expect TestMainWindowRandom::afterEnd(bool duringInput) const
{
    Expect e;
    e.since = m_endedAt;
    e.editMode = inEditMode();
    e.recording = m_endedRecording;
    // Keys or clicks that came after the end met what followed it: the recording that
    // follows is checked, and where they took its pictures as any picture is.
    if (e.editMode) {
        // The recording stays, both pictures paused at the range's start: the start
        // marker's moment, the first picture at or after it. (The end marker ends playback
        // before the recording's end.)
        e.recording = recordingOf(clipNamed(m_seen.mainFile));
        e.recordingRequired = true;
        if (duringInput)
            return e;
        SliderStyle *slider = editSlider();
        const qint64 start = slider->getEditStartTime() * 10LL;
        const qint64 msPerPixel =
            slider->width() > 28 ? slider->range() * 10LL / (slider->width() - 28) + 1 : 0;
        e.motion = StandsStill;
        e.from = start - 10;
        e.to = start + msPerPixel + frameMs + 10;
        return e;
    }
    const QString next = nextRecording(m_endedRecording);
    if (next.isEmpty()) {
        // The last row: no picture, unless the action's keys or clicks came after the end
        // (a step or a click opens the recording again, Play plays it again).
        e.stoppedAllowed = true;
        e.stoppedRequired = !duringInput;
        return e;
    }
    // The next row plays from its start.
    e.recording = next;
    e.recordingRequired = true;
    if (duringInput)
        return e;
    e.motion = PlaysOn;
    e.from = -frameMs - 10;
    e.to = frameMs + 10;
    return e;
}

QString TestMainWindowRandom::nextRecording(const QString &recording) const
{
    const QList<int> rows = visibleRows();
    const QString partner = partnerRecording(recording);
    int at = -1;
    for (int k = 0; k < rows.size(); ++k)
        if (rowRecording(rows.at(k)) == recording)
            at = k;
    if (at < 0)
        return QString();
    for (int k = at + 1; k < rows.size(); ++k) {
        const QString next = rowRecording(rows.at(k));
        if (next == partner || next == recording)
            continue;
        // A rear row whose front row comes later: the front row plays first.
        const QString front = partnerRecording(next);
        if (next.contains(QLatin1String("_R.")) && !front.isEmpty() && rowOfRecording(front) > rows.at(k))
            return front;
        return next;
    }
    return QString();
}

// ---- input by hand ----------------------------------------------------------------

void TestMainWindowRandom::hand(bool done)
{
    if (!done && m_handError.isEmpty())
        m_handError = QStringLiteral("input by hand failed: ") + m_hand.error();
}

void TestMainWindowRandom::activateWindow()
{
    if (QApplication::activeWindow() == w)
        return;
    // The keyboard may have gone back to the screen (the window under the pointer gets the
    // keys then, and the application has no active window): it is given to another window
    // and back, as a window manager gives it at a click.
    if (!m_elsewhere) {
        m_elsewhere = new QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint);
        m_elsewhere->setGeometry(1918, 1078, 2, 2);
    }
    hand(m_hand.focus(m_elsewhere));
    hand(m_hand.focus(w));
    if (!QTest::qWaitFor([&] { return QApplication::activeWindow() == w; }, 30000) && m_handError.isEmpty())
        m_handError = QStringLiteral("the window did not take the keyboard");
}

void TestMainWindowRandom::playKey()
{
    if (chance(50)) {
        note(QStringLiteral("Space"));
        hand(m_hand.keys(QStringLiteral("space")));
    } else {
        note(QStringLiteral("the play button"));
        QPushButton *play = bar()->btn_paly;
        hand(m_hand.click(play, play->rect().center()));
    }
}

void TestMainWindowRandom::typeCutTime(bool start, int second)
{
    const QString digits = QStringLiteral("%1").arg(second, 2, 10, QLatin1Char('0'));
    QLineEdit *field = start ? bar()->sec_start_lineEdit : bar()->sec_end_lineEdit;
    hand(m_hand.click(field, field->rect().center()));
    QStringList typing;
    for (const QString &key :
         {QStringLiteral("ctrl+a"), digits.left(1), digits.mid(1), QStringLiteral("Return")})
        typing << QStringLiteral("keydown") << key << QStringLiteral("sleep") << QStringLiteral("0.03")
               << QStringLiteral("keyup") << key << QStringLiteral("sleep") << QStringLiteral("0.12");
    hand(m_hand.chain(typing));
}

bool TestMainWindowRandom::holdsFile() const
{
    const QString held = w->mainDashcam()->getMediaPath();
    return !held.isEmpty() && held != QLatin1String("/");
}

QList<int> TestMainWindowRandom::visibleRows() const
{
    QTableWidget *table = MainWindowTest::fileTable(w);
    QList<int> rows;
    for (int row = 0; row < table->rowCount(); ++row)
        if (!table->isRowHidden(row))
            rows << row;
    return rows;
}

int TestMainWindowRandom::currentRow() const
{
    QTableWidget *table = MainWindowTest::fileTable(w);
    for (int row : visibleRows())
        if (table->item(row, FormList::MarkColumn) &&
            table->item(row, FormList::MarkColumn)->text() == QLatin1String("d"))
            return row;
    return -1;
}

QString TestMainWindowRandom::rowRecording(int row) const
{
    const QString paths = MainWindowTest::fileTable(w)->item(row, FormList::PathColumn)->text();
    return recordingOf(clipNamed(paths.section(QLatin1Char(';'), 0, 0)));
}

int TestMainWindowRandom::rowOfRecording(const QString &recording) const
{
    for (int row : visibleRows())
        if (rowRecording(row) == recording)
            return row;
    return -1;
}

// ---- the actions: view mode -------------------------------------------------------

TestMainWindowRandom::Expect TestMainWindowRandom::barClick()
{
    const int percent = draw(2, 98);
    note(QStringLiteral("click on the position bar at %1 %").arg(percent));
    SliderCustomer3 *slider = w->form()->playSlider;
    qint64 target = -1;
    const QMetaObject::Connection pressed =
        connect(slider, &QSlider::sliderPressed, this, [&] { target = slider->value() * 10LL; });
    hand(m_hand.click(slider, QPoint(slider->width() * percent / 100, slider->height() / 2)));
    disconnect(pressed);
    return seekTo(target);
}

TestMainWindowRandom::Expect TestMainWindowRandom::barDrag()
{
    const int from = draw(2, 98);
    const int to = draw(2, 98);
    const int moves = draw(1, 4);
    note(QStringLiteral("drag on the position bar from %1 % to %2 % in %3 moves")
             .arg(from)
             .arg(to)
             .arg(moves));
    SliderCustomer3 *slider = w->form()->playSlider;
    qint64 target = -1;
    const QMetaObject::Connection pressed =
        connect(slider, &QSlider::sliderPressed, this, [&] { target = slider->value() * 10LL; });
    const QMetaObject::Connection moved =
        connect(slider, &QSlider::sliderMoved, this, [&](int value) { target = value * 10LL; });
    const int y = slider->height() / 2;
    QVector<QPoint> points{{slider->width() * from / 100, y}};
    for (int k = 1; k <= moves; ++k)
        points << QPoint(slider->width() * (from + (to - from) * k / moves) / 100, y);
    hand(m_hand.drag(slider, points));
    disconnect(pressed);
    disconnect(moved);
    return seekTo(target);
}

TestMainWindowRandom::Expect TestMainWindowRandom::chartClick()
{
    const int percent = draw(2, 98);
    note(QStringLiteral("click on the G-sensor chart at %1 %").arg(percent));
    QSlider *chart = w->gsensorChart()->seekSlider();
    qint64 target = -1;
    const QMetaObject::Connection moved =
        connect(w->gsensorChart(), &FormChart::sliderMoved, this, [&](int value) { target = value * 10LL; });
    hand(m_hand.click(chart, QPoint(chart->width() * percent / 100, chart->height() / 2)));
    disconnect(moved);
    return seekTo(target);
}

TestMainWindowRandom::Expect TestMainWindowRandom::step()
{
    const bool forward = chance(60);
    note(forward ? QStringLiteral("Right") : QStringLiteral("Left"));
    KeyPresses presses(forward ? Qt::Key_Right : Qt::Key_Left);
    hand(m_hand.keys(forward ? QStringLiteral("Right") : QStringLiteral("Left")));
    return stepped(forward ? presses.count : -presses.count);
}

TestMainWindowRandom::Expect TestMainWindowRandom::quickSteps()
{
    const bool forward = chance(60);
    const int times = draw(2, 10);
    const int pauseMs = QVector<int>{0, 20, 60}.at(draw(0, 2));
    const QString key = forward ? QStringLiteral("Right") : QStringLiteral("Left");
    note(QStringLiteral("%1 %2 times, %3 ms apart").arg(key).arg(times).arg(pauseMs));
    KeyPresses presses(forward ? Qt::Key_Right : Qt::Key_Left);
    hand(m_hand.keys(key, times, pauseMs));
    return stepped(forward ? presses.count : -presses.count);
}

TestMainWindowRandom::Expect TestMainWindowRandom::heldKey()
{
    const bool forward = chance(60);
    const int holdMs = draw(7, 14) * 100;
    const QString key = forward ? QStringLiteral("Right") : QStringLiteral("Left");
    note(QStringLiteral("%1 held %2 ms").arg(key).arg(holdMs));
    KeyPresses presses(forward ? Qt::Key_Right : Qt::Key_Left);
    hand(m_hand.holdKey(key, holdMs));
    return stepped(forward ? presses.count : -presses.count);
}

TestMainWindowRandom::Expect TestMainWindowRandom::stepsThenPlay()
{
    // Faster than the steps are made, and Play before the last one is shown.
    const bool forward = chance(75);
    const int times = draw(1, 10);
    const int gapMs = QVector<int>{0, 30, 60, 100}.at(draw(0, 3));
    const QString key = forward ? QStringLiteral("Right") : QStringLiteral("Left");
    note(QStringLiteral("%1 %2 times at once, Space %3 ms after").arg(key).arg(times).arg(gapMs));
    QStringList chain;
    for (int i = 0; i < times; ++i)
        chain << QStringLiteral("keydown") << key << QStringLiteral("sleep") << QStringLiteral("0.02")
              << QStringLiteral("keyup") << key;
    chain << QStringLiteral("sleep") << QString::number(gapMs / 1000.0, 'f', 3) << QStringLiteral("keydown")
          << QStringLiteral("space") << QStringLiteral("sleep") << QStringLiteral("0.03")
          << QStringLiteral("keyup") << QStringLiteral("space");
    KeyPresses presses(forward ? Qt::Key_Right : Qt::Key_Left);
    hand(m_hand.chain(chain));
    Expect e = kept();
    if (endedDuringInput())
        return e;
    e.stoppedAllowed = false;
    if (m_kind != Still) {
        // Steps while playing stand still, and Space then plays or pauses as the reports
        // before it said: either is seen.
        e.motion = AnyMotion;
        e.from = e.to = -1;
        e.emptyAllowed = m_kind == Empty;
        return e;
    }
    // Play goes on from the picture the steps reached, or from one on the way (a Play
    // may drop steps not made yet).
    const qint64 reached = steppedMoment(forward ? presses.count : -presses.count);
    e.motion = PlaysOn;
    e.from = qMin(e.from, reached) - frameMs - 10;
    e.to = qMax(e.to, reached) + frameMs;
    return e;
}

TestMainWindowRandom::Expect TestMainWindowRandom::stepClickPlay()
{
    // Within one step's time: a step, a click on the bar, Play.
    const int percent = draw(2, 98);
    const int gapMs = QVector<int>{0, 40, 80}.at(draw(0, 2));
    note(QStringLiteral("Right, click on the position bar at %1 %, Space %2 ms after")
             .arg(percent)
             .arg(gapMs));
    SliderCustomer3 *slider = w->form()->playSlider;
    qint64 target = -1;
    const QMetaObject::Connection pressed =
        connect(slider, &QSlider::sliderPressed, this, [&] { target = slider->value() * 10LL; });
    const QPoint at =
        HandInput::screenPoint(slider, QPoint(slider->width() * percent / 100, slider->height() / 2));
    hand(m_hand.chain({QStringLiteral("keydown"),
                       QStringLiteral("Right"),
                       QStringLiteral("sleep"),
                       QStringLiteral("0.03"),
                       QStringLiteral("keyup"),
                       QStringLiteral("Right"),
                       QStringLiteral("mousemove"),
                       QString::number(at.x()),
                       QString::number(at.y()),
                       QStringLiteral("mousedown"),
                       QStringLiteral("1"),
                       QStringLiteral("sleep"),
                       QStringLiteral("0.03"),
                       QStringLiteral("mouseup"),
                       QStringLiteral("1"),
                       QStringLiteral("sleep"),
                       QString::number(gapMs / 1000.0, 'f', 3),
                       QStringLiteral("keydown"),
                       QStringLiteral("space"),
                       QStringLiteral("sleep"),
                       QStringLiteral("0.03"),
                       QStringLiteral("keyup"),
                       QStringLiteral("space")}));
    disconnect(pressed);
    Expect e = seekTo(target);
    if (endedDuringInput())
        return e;
    if (m_kind != Still || target < 0) {
        e.motion = AnyMotion;
        e.from = e.to = -1;
        return e;
    }
    e.motion = PlaysOn;
    e.from = target - frameMs - 10;
    return e;
}

TestMainWindowRandom::Expect TestMainWindowRandom::playPause()
{
    playKey();
    return played();
}

TestMainWindowRandom::Expect TestMainWindowRandom::playForAMoment()
{
    const int momentMs = draw(2, 15) * 100;
    note(QStringLiteral("Space, %1 ms, Space").arg(momentMs));
    // The moment between the two presses is the action itself: a hand's pause.
    hand(m_hand.chain({QStringLiteral("keydown"), QStringLiteral("space"), QStringLiteral("sleep"),
                       QStringLiteral("0.03"), QStringLiteral("keyup"), QStringLiteral("space"),
                       QStringLiteral("sleep"), QString::number(momentMs / 1000.0, 'f', 3),
                       QStringLiteral("keydown"), QStringLiteral("space"), QStringLiteral("sleep"),
                       QStringLiteral("0.03"), QStringLiteral("keyup"), QStringLiteral("space")}));
    Expect e = kept();
    if (endedDuringInput())
        return e;
    if (m_kind == Still) {
        // Played a moment from the picture shown, and paused there.
        e.from = e.from - frameMs - 10;
        e.to = e.to + (m_clock.elapsed() - e.since) + 500;
    } else if (m_kind == Stopped) {
        e.stoppedAllowed = false;
        e.motion = AnyMotion;
    }
    return e;
}

TestMainWindowRandom::Expect TestMainWindowRandom::playToTheEnd()
{
    // A second or so before the end, played from there until the file (or the trip) ends.
    const int beforeEndMs = draw(6, 15) * 100;
    note(QStringLiteral("played to its end from %1 ms before it").arg(beforeEndMs));
    Expect e = kept();
    if (endedDuringInput() || m_kind == Empty || !holdsFile())
        return e;
    e.motion = AnyMotion;
    e.from = e.to = -1;
    e.stoppedAllowed = false;
    const QString recording = recordingOf(clipNamed(mainEngine()->file()));
    const qint64 length = picturesOf(recording) * frameMs;
    SliderCustomer3 *slider = w->form()->playSlider;
    if (slider->maximum() <= 0)
        return e;
    const qint64 target = length - beforeEndMs;
    hand(m_hand.click(
        slider, QPoint(int(slider->width() * target / (slider->maximum() * 10.0)), slider->height() / 2)));
    // The last file of the recording, near its end.
    const Clip *last = nullptr;
    for (const Clip &clip : cardClips)
        if (recordingOf(&clip) == recording)
            last = &clip;
    if (!QTest::qWaitFor(
            [&] {
                // Opened there (a member being opened already tells the place it goes to).
                return mainEngine()->file() == path(QLatin1String(last->name)) && mainEngine()->isLoaded() &&
                       mainEngine()->state() != media::StoppedState && !mainEngine()->seekPending() &&
                       mainEngine()->position() >= last->seconds * 1000 - 2000;
            },
            30000)) {
        note(QStringLiteral(" (the click did not go there)"));
        return e;
    }
    if (mainEngine()->state() != media::PlayingState)
        hand(m_hand.keys(QStringLiteral("space")));
    // Ended: what follows the end is judged.
    if (!QTest::qWaitFor([&] { return m_ends != m_endsAtAction; }, 30000))
        note(QStringLiteral(" (it did not end)"));
    return afterEnd(false);
}

TestMainWindowRandom::Expect TestMainWindowRandom::doubleClickRow()
{
    const QList<int> rows = visibleRows();
    const bool current = chance(40);
    int row = rows.at(draw(0, rows.size() - 1));
    if (current && currentRow() >= 0)
        row = currentRow();
    const QString name = MainWindowTest::fileTable(w)->item(row, FormList::FileColumn)->text();
    note(QStringLiteral("double-click on the row of %1").arg(name));
    return openRow(row);
}

TestMainWindowRandom::Expect TestMainWindowRandom::openRow(int row)
{
    QTableWidget *table = MainWindowTest::fileTable(w);
    QTableWidgetItem *cell = table->item(row, FormList::FileColumn);
    table->scrollToItem(cell);
    hand(m_hand.doubleClick(table->viewport(), table->visualItemRect(cell).center()));
    // Another recording's row opens it; the row of the recording shown plays it on or
    // again.
    Expect e;
    e.since = m_actionStart;
    e.motion = PlaysOn;
    e.recording = rowRecording(row);
    e.recordingRequired = true;
    return e;
}

TestMainWindowRandom::Expect TestMainWindowRandom::nextOrPrevious()
{
    const bool next = chance(50);
    note(next ? QStringLiteral("N") : QStringLiteral("B"));
    hand(m_hand.keys(next ? QStringLiteral("n") : QStringLiteral("b")));
    // Another row, playing or not (or none past the first or the last row).
    Expect e = kept();
    e.motion = AnyMotion;
    e.from = e.to = -1;
    e.recordingRequired = false;
    e.stoppedRequired = false;
    return e;
}

TestMainWindowRandom::Expect TestMainWindowRandom::displayMode()
{
    note(VEXA_global::currentDisplayMode == 1 ? QStringLiteral("display-mode button (one picture)")
                                              : QStringLiteral("display-mode button (two pictures)"));
    QPushButton *button = w->secondControlBar()->form()->btn_displayModeChange;
    hand(m_hand.click(button, button->rect().center()));
    return kept();
}

TestMainWindowRandom::Expect TestMainWindowRandom::fullScreenAndBack()
{
    note(QStringLiteral("Alt+Return, Escape"));
    hand(m_hand.keys(QStringLiteral("alt+Return")));
    FormDashcamPreview *large = w->mainCameraWindow();
    if (!QTest::qWaitFor([&] { return large->getFullScreenState() && large->isVisible(); }, 30000)) {
        note(QStringLiteral(" (no full screen)"));
        return kept();
    }
    (void)QTest::qWaitForWindowExposed(large, 30000);
    // The keyboard is the full-screen picture's or the window's: Escape takes it back.
    // (The window has the keyboard back only once the picture has gone: what follows the
    // key is not waited for.)
    hand(m_hand.run({QStringLiteral("keydown"), QStringLiteral("Escape"), QStringLiteral("sleep"),
                     QStringLiteral("0.03"), QStringLiteral("keyup"), QStringLiteral("Escape")}));
    if (!QTest::qWaitFor([&] { return !large->getFullScreenState(); }, 30000))
        note(QStringLiteral(" (still full screen)"));
    activateWindow();
    return kept();
}

TestMainWindowRandom::Expect TestMainWindowRandom::scissors()
{
    note(QStringLiteral("scissors"));
    const bool file = holdsFile();
    QPushButton *cut = w->secondControlBar()->form()->btn_cut;
    hand(m_hand.click(cut, cut->rect().center()));
    // With a file held, edit mode, both pictures paused where they are.
    Expect e = kept();
    e.editMode = file;
    if (!file || !QTest::qWaitFor([&] { return inEditMode(); }, 30000) || endedDuringInput())
        return e;
    (void)QTest::qWaitFor([&] { return editSlider()->endPixel() > editSlider()->startPixel(); }, 30000);
    if (m_kind == Moving) {
        e.motion = StandsStill;
        e.from = e.to = -1;
    }
    return e;
}

TestMainWindowRandom::Expect TestMainWindowRandom::atTheStart()
{
    // A click on the bar, a step or Space at the very moment a recording or a trip's next
    // file starts: at one of the start's reports of the main player or of the inset's
    // (the engine's stateChanged(Playing) or started(), the player's PlayStatusChanged
    // (Playing), its first position report while playing), handled inside the report or
    // one pass of the event loop after it. A hand cannot be timed to a report: the events
    // are given as the window receives them at that moment (Qt's events, sent at once).
    enum Trigger { RowOpened, NextOrPrevious, PlayedInto };
    Trigger trigger = Trigger(draw(0, 2));
    const bool next = chance(50);
    const int rowDraw = draw(0, 99);
    // The engine's stateChanged(Playing) most often: the moment the start is told first.
    const int report = QVector<int>{0, 0, 0, 1, 2, 3}.at(draw(0, 5));
    const bool queued = chance(30);
    const bool ofInset = chance(25) && VEXA_global::currentDisplayMode == 1;
    const int what = draw(0, 2);
    const int percent = draw(2, 98);
    const bool forward = chance(60);
    static const char *const reportNames[] = {"stateChanged(Playing)", "started()",
                                              "PlayStatusChanged(Playing)", "first position report"};
    const Clip *shownClip = clipNamed(mainEngine()->file());
    const QString recordingShown = recordingOf(shownClip);
    if (trigger == PlayedInto && (!holdsFile() || recordingShown.isEmpty() || m_kind == Empty))
        trigger = RowOpened;
    // Played into what follows: a trip's second file from its first, else the next row.
    const bool intoMember = shownClip && shownClip->trip && shownClip->offsetMs == 0 && m_kind != Stopped;
    if (trigger == PlayedInto && !intoMember && nextRecording(recordingShown).isEmpty())
        trigger = RowOpened;
    if (trigger == NextOrPrevious && !holdsFile())
        trigger = RowOpened;

    // What a trigger alone leads to, when nothing started (N past the last row).
    Expect e;
    e.since = m_actionStart;
    e.emptyAllowed = m_kind == Empty;
    e.stoppedAllowed = true;
    int row = -1;
    if (trigger == RowOpened) {
        QList<int> rows;
        for (int candidate : visibleRows())
            if (rowRecording(candidate) != recordingShown &&
                rowRecording(candidate) != partnerRecording(recordingShown))
                rows << candidate;
        row = rows.at(rowDraw % rows.size());
        note(QStringLiteral("the row of %1 double-clicked")
                 .arg(MainWindowTest::fileTable(w)->item(row, FormList::FileColumn)->text()));
        e.recording = rowRecording(row);
        e.recordingRequired = true;
        e.motion = PlaysOn;
        e.emptyAllowed = e.stoppedAllowed = false;
    } else if (trigger == NextOrPrevious) {
        note(next ? QStringLiteral("N") : QStringLiteral("B"));
    } else {
        note(intoMember ? QStringLiteral("played into the trip's second file")
                        : QStringLiteral("played into the next row"));
        e.recording = intoMember ? recordingShown : nextRecording(recordingShown);
        e.recordingRequired = true;
        e.motion = PlaysOn;
        e.emptyAllowed = e.stoppedAllowed = false;
    }
    note(QStringLiteral(", at %1 %2%3: ")
             .arg(ofInset ? QStringLiteral("the inset's") : QStringLiteral("the main player's"))
             .arg(QLatin1String(reportNames[report]))
             .arg(queued ? QStringLiteral(" one pass later") : QString()));
    note(what == 0   ? QStringLiteral("click on the position bar at %1 %").arg(percent)
         : what == 1 ? (forward ? QStringLiteral("Right") : QStringLiteral("Left"))
                     : QStringLiteral("Space"));

    // Played into what follows: near the end of the file shown, playing.
    if (trigger == PlayedInto) {
        const qint64 end = intoMember ? shownClip->seconds * 1000LL : picturesOf(recordingShown) * frameMs;
        SliderCustomer3 *slider = w->form()->playSlider;
        const qint64 target = end - 700;
        if (slider->maximum() > 0)
            hand(m_hand.click(slider, QPoint(int(slider->width() * target / (slider->maximum() * 10.0)),
                                             slider->height() / 2)));
        (void)QTest::qWaitFor(
            [&] { return !mainEngine()->seekPending() && mainEngine()->state() != media::StoppedState; },
            30000);
        if (mainEngine()->state() != media::PlayingState)
            hand(m_hand.keys(QStringLiteral("space")));
        (void)QTest::qWaitFor(
            [&] {
                return mainEngine()->state() == media::PlayingState &&
                       (!ofInset || secondEngine()->state() == media::PlayingState);
            },
            30000);
    }

    // The report's hook: once, on a start (the engine went through Stopped: a file
    // opened, a trip's next file, a recording played again), not on a resume.
    media::Player *engine = ofInset ? secondEngine() : mainEngine();
    Dashcam *player = ofInset ? w->secondDashcam() : w->mainDashcam();
    bool stoppedSeen = engine->state() == media::StoppedState;
    bool fired = false;
    bool done = false;
    bool mainStarted = false;
    qint64 firedAt = -1;
    qint64 startMs = -1;
    qint64 target = -1;
    QString recording;
    // Inside the main player's own start report its picture is the start of the file that
    // opens, while its engine is held there (the start's seek, the inset's start); later,
    // at the inset's, or with the engine already told to play on (on a busy machine it can
    // be before the report is handled), the main picture may have played on meanwhile.
    bool exact = !queued && !ofInset && report != 3;
    const auto act = [&] {
        firedAt = m_clock.elapsed();
        if (mainEngine()->engineRunning())
            exact = false;
        // Where the main picture is, or opens: the start the user sees.
        const Clip *opening = clipNamed(mainEngine()->file());
        startMs = exact && opening ? opening->offsetMs : w->mainDashcam()->currentPosition() * 10LL;
        recording = recordingOf(opening);
        traceLine("%7lld at the start of %s, at %lld%s", firedAt, qPrintable(recording), startMs,
                  exact ? " (held there)" : "");
        if (what == 0) {
            SliderCustomer3 *slider = w->form()->playSlider;
            const QMetaObject::Connection pressed =
                connect(slider, &QSlider::sliderPressed, this, [&] { target = slider->value() * 10LL; });
            QTest::mouseClick(slider, Qt::LeftButton, Qt::NoModifier,
                              QPoint(slider->width() * percent / 100, slider->height() / 2));
            disconnect(pressed);
        } else if (what == 1) {
            QTest::keyClick(w, forward ? Qt::Key_Right : Qt::Key_Left);
        } else {
            QTest::keyClick(w, Qt::Key_Space);
        }
        done = true;
    };
    // The start the trigger leads to, not one that comes on its own meanwhile (a trip
    // playing into its next file while the row is being double-clicked).
    const auto startAsked = [&] {
        const Clip *clip = clipNamed(engine->file());
        const QString opening = recordingOf(clip);
        const auto ofRecording = [&](const QString &wanted) {
            return !wanted.isEmpty() && (opening == wanted || opening == partnerRecording(wanted));
        };
        if (!clip)
            return false;
        if (trigger == RowOpened)
            return ofRecording(rowRecording(row));
        if (trigger == PlayedInto)
            return intoMember ? ofRecording(recordingShown) && clip->offsetMs > 0
                              : ofRecording(nextRecording(recordingShown));
        // N or B: whatever opens, but the next file of the trip shown.
        return !(ofRecording(recordingShown) && clip->offsetMs > 0);
    };
    QObject hooks; // its connections and its queued call end with the action
    const auto fire = [&] {
        if (fired || !stoppedSeen || !startAsked())
            return;
        fired = true;
        if (queued)
            QTimer::singleShot(0, &hooks, act);
        else
            act();
    };
    connect(engine, &media::Player::stateChanged, &hooks, [&](media::State state) {
        if (state == media::StoppedState)
            stoppedSeen = true;
        else if (state == media::PlayingState && report == 0)
            fire();
    });
    if (report == 1)
        connect(engine, &media::Player::started, &hooks, fire);
    if (report == 2)
        connect(player, &Dashcam::PlayStatusChanged, &hooks, [&](MediaPlayerStatus status) {
            if (status == PlayingState)
                fire();
        });
    if (report == 3)
        connect(player, &Dashcam::positionChanged, &hooks, [&] {
            if (engine->state() == media::PlayingState)
                fire();
        });

    // Nothing is to start: N or B found no row, or the recording that started has no
    // other camera's file for the inset.
    connect(mainEngine(), &media::Player::started, &hooks, [&] { mainStarted = true; });
    const QString heldBefore = w->mainDashcam()->getMediaPath();
    if (trigger == RowOpened)
        (void)openRow(row);
    else if (trigger == NextOrPrevious)
        hand(m_hand.keys(next ? QStringLiteral("n") : QStringLiteral("b")));
    const auto nothingToStart = [&] {
        return (trigger == NextOrPrevious && w->mainDashcam()->getMediaPath() == heldBefore) ||
               (ofInset && mainStarted &&
                partnerRecording(recordingOf(clipNamed(mainEngine()->file()))).isEmpty());
    };
    if (!QTest::qWaitFor([&] { return done || nothingToStart(); }, 30000) || !done) {
        note(QStringLiteral(" (nothing started)"));
        return e;
    }

    // What the user asked for at that moment, of the recording that started.
    e = Expect();
    e.since = firedAt;
    e.recording = recording;
    e.recordingRequired = true;
    const int pictures = picturesOf(recording);
    const int index = qBound(0, int((startMs + frameMs / 2) / frameMs), qMax(0, pictures - 1));
    if (what == 0) {
        // Plays on from the moment clicked.
        e.motion = PlaysOn;
        if (target >= 0) {
            e.from = target - frameMs - 10;
            e.to = target + frameMs + 10;
        }
    } else if (what == 1) {
        // Stands at the picture after (before) the one the start showed.
        e.motion = StandsStill;
        const qint64 stepped = qBound(0, index + (forward ? 1 : -1), qMax(0, pictures - 1)) * frameMs;
        e.from = stepped - (exact ? 0 : frameMs);
        e.to = stepped + (exact ? 0 : frameMs);
    } else {
        // Paused at the start's picture.
        e.motion = StandsStill;
        e.from = index * frameMs - (exact ? 10 : frameMs + 10);
        e.to = index * frameMs + (exact ? frameMs : 2 * frameMs) + 10;
    }
    return e;
}

TestMainWindowRandom::Expect TestMainWindowRandom::exportRange()
{
    // An export through the window's own controls: the scissors (in view mode), the range
    // typed into the cut-time fields and OK by hand; on the export dialog (a window of its
    // own) the output's name, the inset box ticked or not and its OK as the export suites
    // give them (the buttons' own clicks); once "Finished." shows, the output is read back (its pictures
    // counted, its last picture's numbers, the inset's too) and the finished page's OK goes back to view
    // mode, which loads the output. The user then takes the output off the list and opens the recording
    // again.
    const int where = draw(0, 2); // a trip: inside its first file, inside its second, across both
    const int length = chance(50) ? draw(1, 2) : draw(3, 5);
    const int offsetDraw = draw(0, 99);
    const bool withInset = chance(60);
    const bool twoPictures = VEXA_global::currentDisplayMode == 1;
    note(QStringLiteral("export"));
    const QString recording = recordingOf(clipNamed(m_seen.mainFile));
    if (!holdsFile() || m_kind == Empty || recording.isEmpty() || endedDuringInput()) {
        note(QStringLiteral(" (nothing to export)"));
        return kept();
    }
    if (!inEditMode()) {
        // The scissors, and a look at the edit bar before typing (as a hand waits to see
        // the fields where it clicks).
        note(QStringLiteral(", "));
        const Expect editing = scissors();
        QString problems;
        if (!m_handError.isEmpty())
            return editing;
        if (!inEditMode() || !settle(editing, &problems)) {
            m_actionProblems << QStringLiteral("the scissors: ") +
                                    (inEditMode() ? problems : QStringLiteral("no edit mode"));
            return editing;
        }
    }
    // The range: whole seconds, inside a trip's first file, inside its second or across
    // the two (inside the file otherwise), short ones included.
    const Clip *first = nullptr;
    for (const Clip &clip : cardClips)
        if (!first && recordingOf(&clip) == recording)
            first = &clip;
    const int total = picturesOf(recording) / 25;
    const int boundary = first->trip ? first->seconds : total;
    int startSecond = 0;
    if (first->trip && where == 2 && length >= 2)
        startSecond = boundary - 1 - offsetDraw % (length - 1);
    else if (first->trip && where == 1)
        startSecond = boundary + offsetDraw % (total - boundary - length + 1);
    else
        startSecond = offsetDraw % (boundary - length + 1);
    const int endSecond = startSecond + length;
    const auto twoDigits = [](int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); };
    const QString range = QStringLiteral("00:%1 ~ 00:%2").arg(twoDigits(startSecond), twoDigits(endSecond));
    note(QStringLiteral(" of %1").arg(range));
    // Typed as users type them: the end first when the new start lies past the old end.
    const QString fields = w->transportBar()->getEditTimeRangeLeftText();
    if (startSecond >= fields.mid(8, 2).toInt() * 60 + fields.mid(11, 2).toInt()) {
        typeCutTime(false, endSecond);
        typeCutTime(true, startSecond);
    } else {
        typeCutTime(true, startSecond);
        typeCutTime(false, endSecond);
    }
    Expect stays;
    stays.since = m_actionStart;
    stays.editMode = true;
    stays.recording = recording;
    stays.recordingRequired = true;
    stays.motion = StandsStill;
    if (!m_handError.isEmpty())
        return stays;
    if (w->transportBar()->getEditTimeRangeLeftText() != range) {
        m_actionProblems << QStringLiteral("the cut-time fields read %1, typed %2")
                                .arg(w->transportBar()->getEditTimeRangeLeftText(), range);
        return stays;
    }

    FormDialog *dialog = w->exportDialog();
    Ui_FormDialog *page = dialog->form();
    hand(m_hand.click(bar()->ed_btn_ok, bar()->ed_btn_ok->rect().center()));
    if (!m_handError.isEmpty())
        return stays;
    if (!QTest::qWaitFor([&] { return dialog->isVisible() && dialog->currentFrame() == FrameOutputSetting; },
                         30000)) {
        m_actionProblems << QStringLiteral("OK on the transport bar showed page %1, not the output settings")
                                .arg(int(dialog->currentFrame()));
        return stays;
    }
    // The output's name as typed (the field's text; the point here is what the export makes).
    const QString output = path(QStringLiteral("out/export %1.mov").arg(++m_exports));
    page->os_le->setText(output);
    QCheckBox *box = page->os_cb_right;
    const bool inset = withInset && box->isEnabled();
    note(inset ? QStringLiteral(", with the inset") : QStringLiteral(", without the inset"));
    if (box->isEnabled() && box->isChecked() != inset) {
        box->click();
    }
    // The large picture's height sets the inset's size in the output.
    const int pictureHeight = w->mainDashcam()->widget()->height();
    page->os_btn_ok->click();
    const auto failed = [&] {
        const FrameName_e shown = dialog->currentFrame();
        return dialog->isVisible() && shown != FrameProcess && shown != FrameOutputSetting;
    };
    if (!QTest::qWaitFor([&] { return page->pv_la_msg->text() == QLatin1String("Finished.") || failed(); },
                         180000) ||
        failed()) {
        m_actionProblems << QStringLiteral("the export did not finish (page %1: %2 %3)")
                                .arg(int(dialog->currentFrame()))
                                .arg(page->pvErr_la_msg->text().simplified(),
                                     page->pvErr_la_cause->text().simplified());
        // The failure page closed: edit mode, both pictures standing.
        page->btn_close->click();
        (void)QTest::qWaitFor([&] { return !dialog->isVisible(); }, 30000);
        activateWindow();
        return stays;
    }

    // The output, picture for picture: the range's pictures, the last one the range's
    // last picture, with the inset's of the same moment. A file cut alone is copied as
    // the camera wrote it, without re-encoding, and ffmpeg ends such a copy by decoding
    // order: the pictures decoded before the range's end but shown after it come along
    // (up to three more, as the export suite allows; the last of them up to a group of
    // B-frames, four pictures, past the range).
    const bool copied = !inset && !first->trip;
    const int tail = copied ? 3 : 0;
    const int lastTail = copied ? 4 : 0;
    const int asked = length * 25;
    const int counted = countedPictures(output);
    const QImage last = lastPictureOf(output, path(QStringLiteral("out/last.png")));
    const qint64 lastMoment = endSecond * 1000LL - frameMs;
    const int largeExpected = numberAt(recording, lastMoment);
    const int largeShown = numberAlong(last, 0, last.width(), last.height() / 4);
    QString found = QStringLiteral("%1 pictures, the last showing %2").arg(counted).arg(largeShown);
    bool right = counted >= asked && counted <= asked + tail && largeShown >= largeExpected &&
                 largeShown <= largeExpected + lastTail;
    QString wanted = QStringLiteral("%1 pictures, the last showing %2").arg(asked).arg(largeExpected);
    if (inset) {
        const ExportJobs::PipGeometry g = ExportJobs::pipGeometry(last.size(), pictureHeight);
        const int insetHeight = g.insetWidth * 9 / 16;
        const int insetX = last.width() - g.insetWidth - g.halfBorder;
        const int insetY = last.height() - insetHeight - g.bottomBar - g.halfBorder;
        const int insetShown = numberAlong(last, insetX, g.insetWidth, insetY + insetHeight * 6 / 10);
        const int insetExpected = numberAt(partnerRecording(recording), lastMoment);
        found += QStringLiteral(" with the inset's %1").arg(insetShown);
        wanted += QStringLiteral(" with the inset's %1").arg(insetExpected);
        right = right && insetShown == insetExpected;
    }
    traceLine("%7lld export of %s: %s", m_clock.elapsed(), qPrintable(range), qPrintable(found));
    if (!right)
        m_actionProblems << QStringLiteral("the export of %1 %2 has %3; asked for %4")
                                .arg(range,
                                     inset ? QStringLiteral("with the inset") : QStringLiteral("alone"),
                                     found, wanted);

    // Back to view mode (and one picture), the output loaded; it is taken off the list,
    // two pictures asked for again if they were, and the recording opened again.
    (void)QTest::qWaitFor([&] { return w->mainDashcam()->getMediaPath() == output; }, 30000);
    page->pv_btn_ok->click();
    if (!QTest::qWaitFor([&] { return !inEditMode() && !dialog->isVisible(); }, 30000)) {
        m_actionProblems << QStringLiteral("the finished page's OK did not go back to view mode");
        return stays;
    }
    activateWindow();
    QTableWidget *table = MainWindowTest::fileTable(w);
    const QString outputName = QFileInfo(output).fileName();
    if (!QTest::qWaitFor([&] { return MainWindowTest::rowOf(w, outputName) >= 0; }, 30000))
        m_actionProblems << QStringLiteral("the output is not listed");
    const int outputRow = MainWindowTest::rowOf(w, outputName);
    QPushButton *remove = MainWindowTest::playlistButton(w, 2);
    if (outputRow >= 0 && remove) {
        QTableWidgetItem *cell = table->item(outputRow, FormList::FileColumn);
        table->scrollToItem(cell);
        hand(m_hand.click(table->viewport(), table->visualItemRect(cell).center()));
        hand(m_hand.click(remove, remove->rect().center()));
        if (!QTest::qWaitFor([&] { return MainWindowTest::rowOf(w, outputName) < 0; }, 30000))
            m_actionProblems << QStringLiteral("the output's row stays on the list after Remove");
    }
    // Two pictures again, as the user had them.
    if (twoPictures && VEXA_global::currentDisplayMode != 1) {
        QPushButton *button = w->secondControlBar()->form()->btn_displayModeChange;
        hand(m_hand.click(button, button->rect().center()));
        (void)QTest::qWaitFor([&] { return VEXA_global::currentDisplayMode == 1; }, 30000);
    }
    m_actionStart = m_clock.elapsed();
    return openRow(rowOfRecording(recording));
}

TestMainWindowRandom::Expect TestMainWindowRandom::stop()
{
    note(QStringLiteral("Stop"));
    QPushButton *button = bar()->btn_stop;
    hand(m_hand.click(button, button->rect().center()));
    Expect e;
    e.since = m_actionStart;
    e.emptyAllowed = true;
    return e;
}

// ---- the actions: edit mode -------------------------------------------------------

TestMainWindowRandom::Expect TestMainWindowRandom::editSliderClick()
{
    const int percent = draw(5, 95);
    SliderStyle *slider = editSlider();
    // On the track between the markers, clear of their zones.
    const int left = slider->startPixel() + 20;
    const int right = slider->endPixel() - 8;
    note(QStringLiteral("click on the edit slider at %1 % of the range").arg(percent));
    if (right - left < 10) {
        note(QStringLiteral(" (no room)"));
        return kept();
    }
    qint64 target = -1;
    const QMetaObject::Connection clicked =
        connect(slider, &SliderStyle::sliderClick, this, [&](int value) { target = value * 10LL; });
    hand(m_hand.click(slider, QPoint(left + (right - left) * percent / 100, slider->height() / 2)));
    // The slider reports the click on its next paint.
    (void)QTest::qWaitFor([&] { return target >= 0; }, 10000);
    disconnect(clicked);
    Expect e = seekTo(target);
    if (endedDuringInput())
        return e;
    if (target >= 0) {
        e.to += m_seen.msPerPixel;
        e.from -= m_seen.msPerPixel;
    }
    if (m_kind == Moving && m_seen.endMarkerMs - target < 5000) {
        // Playing to the end marker stops there and goes back to the start.
        e.motion = AnyMotion;
        e.from = e.to = -1;
    }
    return e;
}

TestMainWindowRandom::Expect TestMainWindowRandom::markerDrag()
{
    const bool startMarker = chance(50);
    const int percent = draw(0, 100);
    const int moves = draw(1, 4);
    SliderStyle *slider = editSlider();
    const int y = slider->height() / 2;
    const int from = (startMarker ? slider->startPixel() : slider->endPixel()) + 4;
    // Where it is let go: the start marker between the track's start and a whole second
    // before the end marker, the end marker from a whole second after the start marker to
    // the track's end (a marker moves by whole seconds of the range).
    const int startSecond = slider->getEditStartTime() / 100;
    const int endSecond = slider->getEditEndTime() / 100;
    const int low = startMarker ? 10 : slider->ProgToPos((startSecond + 1) * 100) + 3;
    const int high = startMarker ? slider->ProgToPos(endSecond * 100) - 3 : slider->width() - 18;
    note(QStringLiteral("drag of the %1 marker to %2 % of its room in %3 moves")
             .arg(startMarker ? QStringLiteral("start") : QStringLiteral("end"))
             .arg(percent)
             .arg(moves));
    if (high <= low) {
        note(QStringLiteral(" (no room)"));
        return kept();
    }
    const int to = low + (high - low) * percent / 100;
    QVector<QPoint> points{{from, y}};
    for (int k = 1; k <= moves; ++k)
        points << QPoint(from + (to - from) * k / moves, y);
    hand(m_hand.drag(slider, points));
    // The marker where it was let go, the handle on it, both pictures there, paused.
    Expect e = kept();
    if (endedDuringInput())
        return e;
    e.stoppedAllowed = false;
    e.motion = StandsStill;
    const int markerPixel = to;
    if (startMarker)
        e.startMarkerPixel = markerPixel;
    else
        e.endMarkerPixel = markerPixel;
    const qint64 target = slider->PosToProg(markerPixel) * 10LL;
    e.from = target - m_seen.msPerPixel * 2 - frameMs;
    e.to = target + m_seen.msPerPixel * 2 + frameMs;
    return e;
}

TestMainWindowRandom::Expect TestMainWindowRandom::typedCutTime()
{
    // A click into a seconds field, all of it selected, two digits and Return, as users
    // type a cut time; a start before the end, an end after the start and not past the
    // recording's length.
    const bool start = chance(60);
    const int draw100 = draw(0, 99);
    const QString fields = w->transportBar()->getEditTimeRangeLeftText(); // "mm:ss ~ mm:ss"
    const int startSecond = fields.mid(0, 2).toInt() * 60 + fields.mid(3, 2).toInt();
    const int endSecond = fields.mid(8, 2).toInt() * 60 + fields.mid(11, 2).toInt();
    const int length = int(editSlider()->range() / 100);
    const int low = start ? 0 : startSecond + 1;
    const int high = start ? endSecond - 1 : length;
    note(QStringLiteral("typed %1 time").arg(start ? QStringLiteral("start") : QStringLiteral("end")));
    if (high < low) {
        note(QStringLiteral(" (no room)"));
        return kept();
    }
    const int second = low + draw100 % (high - low + 1);
    const QString digits = QStringLiteral("%1").arg(second, 2, 10, QLatin1Char('0'));
    note(QStringLiteral(" \"%1\"").arg(digits));
    typeCutTime(start, second);
    // The field takes the time, its marker goes there and the handle with it; the
    // pictures follow the handle.
    Expect e = kept();
    if (endedDuringInput())
        return e;
    e.stoppedAllowed = false;
    e.fields = start ? QStringLiteral("00:%1 ~ %2").arg(digits, fields.mid(8))
                     : QStringLiteral("%1 ~ 00:%2").arg(fields.left(5), digits);
    const qint64 target = second * 1000LL;
    const qint64 slack = m_seen.msPerPixel * 2 + frameMs + 10;
    if (m_kind == Moving) {
        // Playing, a start after the picture sends it there and pauses (the start step).
        e.motion = AnyMotion;
        e.from = e.to = -1;
    } else if (m_seen.handleDetached) {
        // Played from the edit bar's play button since: the marker moves alone.
    } else {
        e.motion = StandsStill;
        e.from = target - slack;
        e.to = target + slack;
    }
    return e;
}

void TestMainWindowRandom::playsFromTheStartMarker(Expect &e) const
{
    // A picture before the start marker plays from the marker.
    e.from = qMin(e.from, m_seen.startMarkerMs - 10);
    e.to = qMax(e.to, m_seen.startMarkerMs + m_seen.msPerPixel + frameMs + 10);
}

TestMainWindowRandom::Expect TestMainWindowRandom::editPlayPause()
{
    note(QStringLiteral("edit play button"));
    QPushButton *play = w->transportBar()->editPlayButton();
    hand(m_hand.click(play, play->rect().center()));
    Expect e = played();
    if (endedDuringInput() || m_kind != Still)
        return e;
    playsFromTheStartMarker(e);
    // Playing up to the end marker stops there and goes back to the start.
    if (m_seen.endMarkerMs - momentOf(m_seen.mainNumber) < 5000) {
        e.motion = AnyMotion;
        e.from = e.to = -1;
    }
    return e;
}

TestMainWindowRandom::Expect TestMainWindowRandom::editPlayForAMoment()
{
    const int momentMs = draw(2, 15) * 100;
    note(QStringLiteral("edit play button, %1 ms, again").arg(momentMs));
    QPushButton *play = w->transportBar()->editPlayButton();
    const QPoint at = HandInput::screenPoint(play, play->rect().center());
    // The moment between the two clicks is the action itself: a hand's pause.
    hand(m_hand.chain({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()),
                       QStringLiteral("mousedown"), QStringLiteral("1"), QStringLiteral("sleep"),
                       QStringLiteral("0.03"), QStringLiteral("mouseup"), QStringLiteral("1"),
                       QStringLiteral("sleep"), QString::number(momentMs / 1000.0, 'f', 3),
                       QStringLiteral("mousedown"), QStringLiteral("1"), QStringLiteral("sleep"),
                       QStringLiteral("0.03"), QStringLiteral("mouseup"), QStringLiteral("1")}));
    Expect e = kept();
    if (endedDuringInput())
        return e;
    if (m_kind == Still && m_seen.endMarkerMs - momentOf(m_seen.mainNumber) > momentMs + 3000) {
        playsFromTheStartMarker(e);
        e.from -= frameMs + 10;
        e.to += (m_clock.elapsed() - e.since) + 500;
    } else {
        e.motion = AnyMotion;
        e.stoppedAllowed = false;
        e.from = e.to = -1;
    }
    return e;
}

TestMainWindowRandom::Expect TestMainWindowRandom::editSteps()
{
    const bool forward = chance(60);
    const int times = draw(1, 6);
    const int pauseMs = QVector<int>{30, 80, 300}.at(draw(0, 2));
    note(QStringLiteral("edit step %1 button %2 times, %3 ms apart")
             .arg(forward ? QStringLiteral("forward") : QStringLiteral("back"))
             .arg(times)
             .arg(pauseMs));
    QPushButton *button =
        w->transportBar()->findChild<QPushButton *>(forward ? "btn_edit_step_n" : "btn_edit_step_p");
    const QPoint at = HandInput::screenPoint(button, button->rect().center());
    QStringList chain{QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y())};
    for (int i = 0; i < times; ++i) {
        if (i > 0)
            chain << QStringLiteral("sleep") << QString::number(pauseMs / 1000.0, 'f', 3);
        chain << QStringLiteral("mousedown") << QStringLiteral("1") << QStringLiteral("sleep")
              << QStringLiteral("0.03") << QStringLiteral("mouseup") << QStringLiteral("1");
    }
    hand(m_hand.chain(chain));
    return stepped(forward ? times : -times);
}

TestMainWindowRandom::Expect TestMainWindowRandom::leaveEditMode()
{
    note(QStringLiteral("Cancel, Yes"));
    QPushButton *cancel = bar()->ed_btn_cancel;
    hand(m_hand.click(cancel, cancel->rect().center()));
    FormDialog *dialog = w->exportDialog();
    Expect e = kept();
    e.editMode = false;
    if (!QTest::qWaitFor([&] { return dialog->isVisible() && dialog->currentFrame() == FrameLeaveEdit; },
                         30000)) {
        note(QStringLiteral(" (no question)"));
        e.editMode = inEditMode();
        return e;
    }
    dialog->form()->msLeave_btn_ok->click();
    (void)QTest::qWaitFor([&] { return !inEditMode(); }, 30000);
    activateWindow();
    // The question paused both pictures.
    if (!endedDuringInput() && m_kind == Moving) {
        e.motion = StandsStill;
        e.from = e.to = -1;
    }
    return e;
}

MAP_TEST_MAIN(TestMainWindowRandom)
#include "tst_mainwindow_random.moc"
