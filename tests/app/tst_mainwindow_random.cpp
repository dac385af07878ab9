// A seeded random run of what a user does with the window, by real X11 pointer and key
// events at a hand's pace (xdotool under Xvfb), on a card of clips whose pictures show
// their own numbers, played by the real engine: a trip of two files with its rear trip,
// a front file with its rear file and a front file alone. Each run draws a few hundred
// actions from a weighted table (clicks and drags on the position bar, chart clicks,
// single, quick and held steps, steps or a click followed at once by Play, Play and
// Pause, Play for a moment, a file played to its end, double-clicks on rows, N and B, the
// display-mode button, full screen and back, edit mode with marker drags, clicks and
// typed cut times, Stop). After each one, once the pictures stand still or play on, it
// checks that the large picture's number, the time label and the bar's handle (or the
// edit slider's) agree, that the inset shows the same moment of the same recording, that
// Play moves both on, and what the action itself asked for (the moment clicked, each
// step, the typed time). A failure names the seed, the check with the values seen and
// the numbered actions so far, and the command that runs them again.
//
//     ZENTROK_RANDOM_SEED=<seed>[,<seed>...]   the seeds to run (default: the list below)
//     ZENTROK_RANDOM_ACTIONS=<n>               actions per seed (default below)
#include "dashcam.h"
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

#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QWindow>
#include <QtTest>

#include <random>

namespace {

// The seeds a run without ZENTROK_RANDOM_SEED takes, and the actions drawn for each.
const quint32 defaultSeeds[] = {1, 26, 14};
const int defaultActions = 80;

// The clips' pictures, 25 a second.
const qint64 frameMs = 40;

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

// The number a numbered clip's picture shows, read from the screen along the line at
// `height` (a fraction of the picture's height); -1 when that line shows none (a column
// neither black nor white). The large picture is read above the inset, the screen's
// play button and the camera badge.
int numberOnScreen(QWidget *window, QWidget *picture, double height)
{
    if (!picture->isVisible() || picture->width() < MainWindowTest::numberBits)
        return -1;
    const QPoint origin = picture->mapTo(window, QPoint(0, 0));
    const int y = int(picture->height() * height);
    const QImage line = window->windowHandle()
                            ->screen()
                            ->grabWindow(window->winId(), origin.x(), origin.y() + y, picture->width(), 1)
                            .toImage()
                            .convertToFormat(QImage::Format_RGB32);
    if (line.isNull())
        return -1;
    int number = 0;
    for (int bit = 0; bit < MainWindowTest::numberBits; ++bit) {
        const int x = int(line.width() * (bit + 0.5) / MainWindowTest::numberBits);
        const int grey = qGray(line.pixel(qMin(x, line.width() - 1), 0));
        if (grey > 60 && grey < 190)
            return -1;
        if (grey >= 190)
            number |= 1 << bit;
    }
    return number;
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
    };
    // What two looks show: no file, a file and no picture (ended), a picture standing
    // still (paused, or loaded and not played), playing on, a player that says it plays
    // while its picture stands, or something between.
    enum Kind { Empty, Stopped, Still, Moving, Stuck, Changing };
    enum Motion { AnyMotion, StandsStill, PlaysOn };
    // Whether the action sends both players to one moment (a seek, Play from a picture),
    // starts them each as its file loads (a row opened), or leaves them as they were.
    enum Sync { SyncKept, SyncShared, SyncUnshared };
    // What an action leads to once it has taken effect.
    struct Expect {
        Motion motion = AnyMotion;
        bool emptyAllowed = false;   // the main player may hold no file
        bool stoppedAllowed = false; // it may hold a file and show no picture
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
        Sync sync = SyncKept;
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
    // false, with the problems last seen, when it does not within the waits below.
    bool settle(const Expect &e, QString *problems);
    QString describe(const Seen &s) const;

    // Expectations shared by the actions.
    Expect kept() const;
    Expect seekTo(qint64 target) const;
    Expect stepped(int steps) const;
    Expect played() const;
    qint64 steppedMoment(int steps) const;

    // Input by hand.
    void hand(bool done);
    void activateWindow();
    void playKey();
    int currentRow() const;
    QList<int> visibleRows() const;
    QString rowRecording(int row) const;
    bool holdsFile() const;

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
    Expect nextOrPrevious();
    Expect displayMode();
    Expect fullScreenAndBack();
    Expect scissors();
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
    // What the last settled look showed.
    Seen m_seen;
    Kind m_kind = Empty;
    // Whether both players were sent to one moment since they last started each on its own.
    bool m_shared = false;
    bool m_sharedNow = false; // the same for the action under way
    int m_reports = 0;
    qint64 m_reported = -1;
    QString m_reportedRecording;
    QStringList m_opened;     // the files the main player opened since the action began
    bool m_ended = false;     // and whether its recording played to its end since
    qint64 m_actionStart = 0; // the clock when the action under way began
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
    {"Stop", 1, false, &TestMainWindowRandom::stop},
    {"edit slider click", 8, true, &TestMainWindowRandom::editSliderClick},
    {"marker drag", 6, true, &TestMainWindowRandom::markerDrag},
    {"typed cut time", 9, true, &TestMainWindowRandom::typedCutTime},
    {"edit Play or Pause", 6, true, &TestMainWindowRandom::editPlayPause},
    {"edit Play for a moment", 4, true, &TestMainWindowRandom::editPlayForAMoment},
    {"edit steps", 6, true, &TestMainWindowRandom::editSteps},
    {"edit mode left", 4, true, &TestMainWindowRandom::leaveEditMode},
};

void TestMainWindowRandom::initTestCase()
{
    if (!HandInput::unavailable().isEmpty())
        QSKIP(qPrintable(HandInput::unavailable()));
    QVERIFY(m_dir.isValid());
    QVERIFY(MainWindowTest::useHome(path("home")));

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
    connect(w->mainDashcam(), &Dashcam::MediaPathChanged, this,
            [this](const QString &file) { m_opened << file; });
    // A stop a moment after the recording's last report near its end: it played to its end.
    connect(w->mainDashcam(), &Dashcam::PlayStatusChanged, this, [this](MediaPlayerStatus status) {
        if (status == StoppedState && !m_reportedRecording.isEmpty() &&
            m_reported >= picturesOf(m_reportedRecording) * frameMs - 1000)
            m_ended = true;
    });
    if (qEnvironmentVariableIsSet("ZENTROK_RANDOM_TRACE"))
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
        return [this, what](qlonglong v) { qInfo("%7lld %s %lld", m_clock.elapsed(), what, v); };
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
            qInfo("%7lld field %s '%s' handle %d start %d end %d", m_clock.elapsed(),
                  qPrintable(field->objectName()), qPrintable(text), editSlider()->handlePixel(),
                  editSlider()->startPixel(), editSlider()->endPixel());
        });
    connect(w->mainDashcam(), &Dashcam::PlayStatusChanged, this,
            [t = line("main status")](MediaPlayerStatus st) { t(st); });
    connect(w->secondDashcam(), &Dashcam::PlayStatusChanged, this,
            [t = line("second status")](MediaPlayerStatus st) { t(st); });
}

void TestMainWindowRandom::cleanupTestCase()
{
    delete m_elsewhere;
    delete w;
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
        m_actionStart = m_clock.elapsed();
        m_opened.clear();
        m_ended = false;
        if (qEnvironmentVariableIsSet("ZENTROK_RANDOM_TRACE"))
            qInfo("%7lld action %d: %s", m_clock.elapsed(), i, action.name);
        // The user turns to the window: a window manager gives it the keyboard at the
        // click (none runs under Xvfb, and a window that closed, such as the full-screen
        // picture or a dialog, leaves the keyboard to no window).
        activateWindow();
        const Expect expect = (this->*action.run)();
        if (m_handError.isEmpty() && settle(expect, &problems))
            continue;
        failures << QStringLiteral("seed %1, action %2 of %3 (%4): %5")
                        .arg(seed)
                        .arg(i)
                        .arg(count)
                        .arg(m_steps.last(), m_handError.isEmpty() ? problems : m_handError);
        Expect anything = start;
        anything.stoppedAllowed = true;
        anything.editMode = inEditMode();
        if (!goOn || !m_handError.isEmpty() || !settle(anything, &problems))
            break;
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
    s.twoPictures = VEXA_global::currentDisplayMode == 1;
    VideoWidget *large = w->mainDashcam()->widget();
    VideoWidget *inset = w->secondDashcam()->widget();
    s.insetShown = w->secondCameraWindow()->isVisible() && inset->isVisible();
    // The large picture is read above the inset (bottom right), below the camera badge and
    // clear of the screen's play button in the middle; the inset in its lower half.
    s.mainNumber = numberOnScreen(w, large, 0.25);
    s.insetNumber = s.insetShown ? numberOnScreen(w, inset, 0.6) : -1;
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
    if (a.mainState != b.mainState)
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
        // Played to its end since the action (the last row, or edit mode): no picture.
        if (!e.stoppedAllowed && !m_ended)
            problems << QStringLiteral("the main player holds a file and shows no picture (stopped)");
        return problems;
    }
    // A recording that played to its end meanwhile ended what was asked: the next row
    // plays, or a key meant for the file before found it ended.
    if (e.motion == StandsStill && kind != Still && !m_ended)
        problems << QStringLiteral("the pictures should stand still, but they play on");
    if (e.motion == PlaysOn && kind != Moving && !m_ended)
        problems << QStringLiteral("the pictures should play on, but they stand still");

    const QString recording = recordingOf(clipNamed(b.mainFile));
    if (e.recordingRequired && recording != e.recording) {
        // It may have played to its end since, and continuous playback moved on.
        bool opened = false;
        for (const QString &file : m_opened)
            opened = opened || recordingOf(clipNamed(file)) == e.recording;
        if (!opened)
            problems << QStringLiteral("the main player holds %1, not %2").arg(recording, e.recording);
    }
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
    if (e.from >= 0 && recording == e.recording && !m_ended) {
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
    // the large one. Sent to one moment (a seek, Play from a picture), two players paused
    // one after the other stand within half a second, and playing their engines keep
    // within 0.8 s (what the screen shows within a second). A row opened starts each
    // player as its file loads, the main one reading its telemetry first: then up to
    // 1.5 s apart, until the next seek or Play.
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
        if (qAbs(q - p) > (m_sharedNow ? 500 : 1500))
            problems << QStringLiteral("the inset stands at %1, the large picture at %2")
                            .arg(seconds(q), seconds(p));
    } else {
        const qint64 mainMoved = b.mainMs - a.mainMs;
        const qint64 secondMoved = b.secondMs - a.secondMs;
        if (b.secondState != media::PlayingState || secondMoved < mainMoved / 3)
            problems << QStringLiteral("the large picture plays on (%1 in %2), the inset moved %3")
                            .arg(seconds(mainMoved), seconds(b.clock - a.clock), seconds(secondMoved));
        if (qAbs(b.secondMs - b.mainMs) > (m_sharedNow ? 800 : 1500) ||
            qAbs(q - p) > (m_sharedNow ? 1000 : 1700))
            problems << QStringLiteral("the inset plays at %1, the large picture at %2")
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
    // into the next file and hide it).
    const qint64 deadline = m_clock.elapsed() + 30000;
    const QString recordingBefore = recordingOf(clipNamed(m_seen.mainFile));
    m_sharedNow = e.sync == SyncShared || (e.sync == SyncKept && m_shared);
    int wrongWhilePlaying = 0;
    QStringList last;
    for (;;) {
        const Seen a = see();
        // Until two reports came, or a second without any (a stopped or emptied player
        // reports nothing).
        (void)QTest::qWaitFor([&] { return m_reports >= a.reports + 2; }, 1000);
        const Seen b = see();
        // Another recording (continuous playback moved on): each player started alone.
        if (!b.empty && recordingOf(clipNamed(b.mainFile)) != recordingBefore)
            m_sharedNow = false;
        last = judge(e, a, b);
        if (last.isEmpty()) {
            m_seen = b;
            m_kind = kindOf(a, b);
            m_shared = m_sharedNow;
            return true;
        }
        const Kind kind = kindOf(a, b);
        wrongWhilePlaying = kind == Moving || kind == Stuck ? wrongWhilePlaying + 1 : 0;
        if (wrongWhilePlaying >= 10 || m_clock.elapsed() > deadline) {
            *problems = last.join(QStringLiteral("; ")) + QStringLiteral("; seen ") + describe(b);
            return false;
        }
    }
}

// ---- expectations -----------------------------------------------------------------

// Nothing asked of the position: what stood still stands at the same picture, what
// played plays on.
TestMainWindowRandom::Expect TestMainWindowRandom::kept() const
{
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
    e.stoppedAllowed = false;
    if (m_kind == Empty || target < 0) {
        e.emptyAllowed = m_kind == Empty;
        e.motion = AnyMotion;
        e.from = e.to = -1;
        return e;
    }
    e.motion = m_kind == Moving ? PlaysOn : StandsStill;
    e.sync = SyncShared;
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
    e.stoppedAllowed = false;
    switch (m_kind) {
    case Empty:
        e.motion = AnyMotion;
        break;
    case Stopped:
        e.motion = PlaysOn;
        e.sync = SyncShared;
        break;
    case Still:
        e.motion = PlaysOn;
        e.sync = SyncShared;
        e.from = e.from - frameMs - 10;
        e.to = e.to + frameMs;
        break;
    default:
        e.motion = StandsStill;
        break;
    }
    return e;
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
    e.sync = SyncShared;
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
    if (m_kind != Still || target < 0) {
        e.motion = AnyMotion;
        e.from = e.to = -1;
        return e;
    }
    e.motion = PlaysOn;
    e.sync = SyncShared;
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
    if (m_kind == Still) {
        // Played a moment from the picture shown, and paused there.
        e.sync = SyncShared;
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
    Expect e;
    e.since = m_actionStart;
    e.stoppedAllowed = true;
    e.emptyAllowed = m_kind == Empty;
    e.sync = SyncUnshared;
    if (m_kind == Empty || !holdsFile())
        return e;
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
                return mainEngine()->file() == path(QLatin1String(last->name)) &&
                       mainEngine()->position() >= last->seconds * 1000 - 2000;
            },
            30000)) {
        note(QStringLiteral(" (the click did not go there)"));
        e.stoppedAllowed = false;
        return e;
    }
    QSignalSpy status(w->mainDashcam(), &Dashcam::PlayStatusChanged);
    if (mainEngine()->state() != media::PlayingState)
        hand(m_hand.keys(QStringLiteral("space")));
    // Ended: the player stopped, or the next row opened.
    if (!QTest::qWaitFor(
            [&] {
                return MainWindowTest::lastStatus(status) == StoppedState ||
                       mainEngine()->file() != path(QLatin1String(last->name));
            },
            30000))
        note(QStringLiteral(" (it did not end)"));
    return e;
}

TestMainWindowRandom::Expect TestMainWindowRandom::doubleClickRow()
{
    const QList<int> rows = visibleRows();
    const bool current = chance(40);
    int row = rows.at(draw(0, rows.size() - 1));
    if (current && currentRow() >= 0)
        row = currentRow();
    QTableWidget *table = MainWindowTest::fileTable(w);
    const QString name = table->item(row, FormList::FileColumn)->text();
    note(QStringLiteral("double-click on the row of %1").arg(name));
    QTableWidgetItem *cell = table->item(row, FormList::FileColumn);
    table->scrollToItem(cell);
    hand(m_hand.doubleClick(table->viewport(), table->visualItemRect(cell).center()));
    Expect e;
    e.since = m_actionStart;
    e.motion = PlaysOn;
    e.recording = rowRecording(row);
    // Another recording's row opens it (it may play to its end and the next row's
    // open); the row of the recording shown plays it on or again.
    e.recordingRequired = e.recording != recordingOf(clipNamed(m_seen.mainFile));
    e.sync = SyncUnshared;
    return e;
}

TestMainWindowRandom::Expect TestMainWindowRandom::nextOrPrevious()
{
    const bool next = chance(50);
    note(next ? QStringLiteral("N") : QStringLiteral("B"));
    hand(m_hand.keys(next ? QStringLiteral("n") : QStringLiteral("b")));
    Expect e = kept();
    e.motion = AnyMotion;
    e.from = e.to = -1;
    e.sync = SyncUnshared;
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
    if (!file || !QTest::qWaitFor([&] { return inEditMode(); }, 30000))
        return e;
    (void)QTest::qWaitFor([&] { return editSlider()->endPixel() > editSlider()->startPixel(); }, 30000);
    if (m_kind == Moving) {
        e.motion = StandsStill;
        e.from = e.to = -1;
    }
    return e;
}

TestMainWindowRandom::Expect TestMainWindowRandom::stop()
{
    note(QStringLiteral("Stop"));
    QPushButton *button = bar()->btn_stop;
    hand(m_hand.click(button, button->rect().center()));
    Expect e;
    e.since = m_actionStart;
    e.emptyAllowed = true;
    e.sync = SyncUnshared;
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
    e.stoppedAllowed = false;
    e.motion = StandsStill;
    e.sync = SyncShared;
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
    QLineEdit *field = start ? bar()->sec_start_lineEdit : bar()->sec_end_lineEdit;
    hand(m_hand.click(field, field->rect().center()));
    QStringList typing;
    for (const QString &key :
         {QStringLiteral("ctrl+a"), digits.left(1), digits.mid(1), QStringLiteral("Return")})
        typing << QStringLiteral("keydown") << key << QStringLiteral("sleep") << QStringLiteral("0.03")
               << QStringLiteral("keyup") << key << QStringLiteral("sleep") << QStringLiteral("0.12");
    hand(m_hand.chain(typing));
    // The field takes the time, its marker goes there and the handle with it; the
    // pictures follow the handle.
    Expect e = kept();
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
        e.sync = SyncShared;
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
    if (m_kind != Still)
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
    if (m_kind == Moving) {
        e.motion = StandsStill;
        e.from = e.to = -1;
    }
    return e;
}

MAP_TEST_MAIN(TestMainWindowRandom)
#include "tst_mainwindow_random.moc"
