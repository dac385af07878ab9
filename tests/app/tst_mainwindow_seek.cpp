// Seeks and frame steps through the window's own controls, on clips made with ffmpeg
// that carry telemetry, played by the real engine: a click or a drag on the position
// bar, a click on the G-sensor chart or on the edit slider, after no step, a step
// forward or a step back, paused and playing; a recording added and not played; a
// trip of two clips, sought into and stepped across both ways; steps asked for faster
// than they are made, counted by the picture; a pause as a trip's next file opens; and
// a chart click with both cameras shown. Each checks where the engine is, the position
// the main player reports, and what the window shows of it: the time, the bar or the
// edit slider, the data panel.
#include "dashcam.h"
#include "filedialog_c.h"
#include "formchart.h"
#include "formcontrol.h"
#include "formcontrol_form.h"
#include "formcontrolsecond.h"
#include "formdialog.h"
#include "formdialog_form.h"
#include "formlist.h"
#include "formshowdata.h"
#include "mainwindow.h"
#include "mainwindow_form.h"
#include "mainwindowtesthelpers.h"
#include "maptestsupport.h"
#include "media/player.h"
#include "media/videooutput.h"
#include "slidercustomer3.h"
#include "sliderstyle.h"

#include "screenshot.h"
#include "vexa_global.h"
#include "videowidget.h"

#include <QAction>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

using MainWindowTest::lastStatus;

namespace {

// The clips' frames, 25 a second.
const qint64 frameMs = 40;
const int clipSeconds = 10;
const int memberSeconds = 6;

// Counts the passes of the event loop on which a picture is black, from its making to
// count(): a black picture paints nothing to report, so it is looked at on every pass.
class BlackPictureWatch
{
public:
    explicit BlackPictureWatch(media::VideoOutput *output)
    {
        QObject::connect(&m_look, &QTimer::timeout,
                         [this, output] { m_black += output->currentFrame().isNull(); });
        m_look.start(0);
    }
    int count()
    {
        m_look.stop();
        return m_black;
    }

private:
    QTimer m_look;
    int m_black = 0;
};

enum Step { NoStep, StepForward, StepBack };
enum Seek { BarClick, BarDrag, ChartClick, EditSliderClick };

QString minutesSeconds(qint64 ms)
{
    return QTime(0, 0).addMSecs(int(ms)).toString(QStringLiteral("mm:ss"));
}

// A left press, moves and a release, as a hand makes them.
void drag(QWidget *widget, const QList<int> &xs)
{
    const int y = widget->height() / 2;
    QTest::mousePress(widget, Qt::LeftButton, Qt::NoModifier, QPoint(xs.first(), y));
    for (int x : xs.mid(1)) {
        QMouseEvent move(QEvent::MouseMove, QPointF(x, y), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(widget, &move);
    }
    QTest::mouseRelease(widget, Qt::LeftButton, Qt::NoModifier, QPoint(xs.last(), y));
}

} // namespace

Q_DECLARE_METATYPE(Step)
Q_DECLARE_METATYPE(Seek)

class TestMainWindowSeek : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void seekAfterAStep_data();
    void seekAfterAStep();
    void tripSeeks_data();
    void tripSeeks();
    void tripStepsAcrossItsBoundary();
    void recordingNotPlayedSeeks_data();
    void recordingNotPlayedSeeks();
    void scissorsRightAfterAnAdd();
    void editPlaybackToTheRecordingsEnd_data();
    void editPlaybackToTheRecordingsEnd();
    void quickStepsAreEachMade_data();
    void quickStepsAreEachMade();
    void heldKeyStepsAndStops();
    void tripSpaceAsTheNextFileOpens_data();
    void tripSpaceAsTheNextFileOpens();
    void seeksAfterTheEnd_data();
    void seeksAfterTheEnd();
    void bothPicturesAfterQuickSteps_data();
    void bothPicturesAfterQuickSteps();
    void tripMemberThatCannotBeRead();
    void tripMemberCutShort();
    void playFromALastPicture_data();
    void playFromALastPicture();
    void stepsAcrossShowOnlyTheirPictures_data();
    void stepsAcrossShowOnlyTheirPictures();
    void playingAcrossATripBoundary();
    void chartClickMovesBothPictures_data();
    void chartClickMovesBothPictures();
    void requestAtAStartInBothPictures_data();
    void requestAtAStartInBothPictures();
    void pausedPicturesShowOneMoment_data();
    void pausedPicturesShowOneMoment();

private:
    QString path(const QString &name) const { return m_dir.filePath(name); }
    QTableWidget *fileTable() const { return MainWindowTest::fileTable(w); }
    media::Player *engine() const { return w->mainDashcam()->mediaPlayer(); }
    bool inEditMode() const { return w->currentOpMode() == EditMode; }
    // Plays a row from its start, in view mode.
    void playRow(int row);
    void leaveEditMode();
    void enterEditMode();
    void pause();
    void step(Step step);
    // The seek asked for with `how` at `fraction` of the control's width; the
    // position it asked for, in ms on the recording's (or trip's) time axis.
    qint64 seek(Seek how, double fraction);
    // Every position reported since the seek lies in [from, to]: the seek jumped there.
    void checkReportedSince(qint64 from, qint64 to);
    // Waits until the engine stands paused (no seek under way) within `tolerance` of
    // `position` on the time axis, and the player has reported where; false when it
    // does not come.
    bool settledAt(qint64 position, qint64 tolerance = 0);
    // Both players stand: paused, nothing asked of them under way, and neither engine's
    // position moves over two position reports (an engine takes a pause a moment after it
    // is sent, and may show a picture more meanwhile on a busy machine).
    bool bothStandStill();
    // The time, the bar (or the edit slider's handle) and the data panel show the
    // position last reported.
    void checkShown();
    // The position the engine is at, on the time axis.
    qint64 enginePosition() const;
    // The visible row of the trip whose first member is `firstName`.
    int tripRowOf(const QString &firstName) const;
    // Gives the main player `name` as the Add button does (loaded, not played).
    void addNotPlayed(const QString &name);
    // The number the large picture shows, once it shows `expected` (or what it shows
    // after waiting for it).
    int pictureShows(int expected);
    // Lists the front file 20240705_160000_F.MP4 and its rear file, turns display mode on
    // (the rear picture as the inset) until the guard returned goes, and plays both.
    std::shared_ptr<void> playBothCameras();
    // Lists the front trip 20240705_180000_F.MP4 + 20240705_180006_F.MP4 and its rear trip
    // (pictures numbered from 0, 1000 and 2000, 3000) and turns display mode on until the
    // guard returned goes.
    std::shared_ptr<void> listBothTrips();
    // The number the inset picture shows (-1: none).
    int insetShows() const;
    // Puts the inset at the top right until the guard returned goes (the large picture's
    // number is read along its bottom).
    std::shared_ptr<void> insetAtTheTop();

    QTemporaryDir m_dir;
    MainWindow *w = nullptr;
    std::unique_ptr<QSignalSpy> m_status;
    qint64 m_reported = -1;
    QVector<qint64> m_sinceSeek; // positions reported since the last seek() was asked
    int m_clipRow = -1;
    int m_tripRow = -1;
    int m_copies = 0;
    bool m_playingTrip = false;
};

void TestMainWindowSeek::initTestCase()
{
    QVERIFY(m_dir.isValid());
    const QDate day(2024, 7, 5);
    QVERIFY(MainWindowTest::makeCameraClip(path("20240705_090500_F.MP4"), clipSeconds,
                                           QDateTime(day, QTime(9, 5))));
    QVERIFY(MainWindowTest::makeCameraClip(path("20240705_100000_F.MP4"), memberSeconds,
                                           QDateTime(day, QTime(10, 0))));
    QVERIFY(MainWindowTest::makeCameraClip(path("20240705_100006_F.MP4"), memberSeconds,
                                           QDateTime(day, QTime(10, 0, 6))));

    MainWindow::Services services;
    services.mapLoader = stubLoader();
    services.settingsFolder = path("settings");
    w = new MainWindow(services, nullptr);
    QVERIFY(MainWindowTest::showAndWaitForMap(w));
    m_status = std::make_unique<QSignalSpy>(w->mainDashcam(), &Dashcam::PlayStatusChanged);
    connect(w->mainDashcam(), &Dashcam::positionChanged, this, [this](QTime, qlonglong pos) {
        m_reported = pos;
        m_sinceSeek << pos;
    });

    // Numbered clips: a file, a trip of two 6-s files and one of two 6.5-s files (the
    // second file's pictures numbered from 1000), and a front file with its rear one
    // (numbered from 2000).
    QVERIFY(MainWindowTest::makeNumberedFileAndTrip(QDir(m_dir.path())));
    QVERIFY(MainWindowTest::makeNumberedClip(path("20240705_150000_F.MP4"), 6.5, 0,
                                             QDateTime(day, QTime(15, 0))));
    QVERIFY(MainWindowTest::makeNumberedClip(path("20240705_150006_F.MP4"), 6.5, 1000,
                                             QDateTime(day, QTime(15, 0, 6))));
    QVERIFY(
        MainWindowTest::makeNumberedClip(path("20240705_160000_F.MP4"), 8, 0, QDateTime(day, QTime(16, 0))));
    QVERIFY(MainWindowTest::makeNumberedClip(path("20240705_160000_R.MP4"), 8, 2000,
                                             QDateTime(day, QTime(16, 0))));
    // A front trip of two files with its rear trip.
    for (const int k : {0, 1})
        for (const int rear : {0, 1})
            QVERIFY(MainWindowTest::makeNumberedClip(
                path(QStringLiteral("20240705_18000%1_%2.MP4").arg(6 * k).arg(rear ? 'R' : 'F')),
                memberSeconds, 1000 * k + 2000 * rear, QDateTime(day, QTime(18, 0, 6 * k))));
    // A trip whose second file is cut short after it was listed (its index first, as
    // some cameras write it: the part left plays).
    QVERIFY(
        MainWindowTest::makeNumberedClip(path("20240705_170000_F.MP4"), 6, 0, QDateTime(day, QTime(17, 0))));
    QVERIFY(MainWindowTest::makeNumberedClip(path("20240705_170006_F.MP4"), 6, 1000,
                                             QDateTime(day, QTime(17, 0, 6)), true));

    MainWindowTest::playlistButton(w, 1)->click();
    QVERIFY(w->addFileDialog());
    QList<QUrl> files;
    for (const char *name :
         {"20240705_090500_F.MP4", "20240705_100000_F.MP4", "20240705_100006_F.MP4", "20240705_130000_F.MP4",
          "20240705_140000_F.MP4", "20240705_140006_F.MP4", "20240705_150000_F.MP4", "20240705_150006_F.MP4",
          "20240705_170000_F.MP4", "20240705_170006_F.MP4"})
        files << QUrl::fromLocalFile(path(name));
    emit w->addFileDialog()->openFileList(files);
    w->addFileDialog()->close();
    QTRY_COMPARE_WITH_TIMEOUT(w->playlist()->getListTotal(), files.size(), 60000);
    QTRY_VERIFY_WITH_TIMEOUT(!w->mainDashcam()->isAddingFiles(), 30000);
    for (const auto &trip : {std::make_pair("20240705_140000_F.MP4", "20240705_140006_F.MP4"),
                             std::make_pair("20240705_150000_F.MP4", "20240705_150006_F.MP4"),
                             std::make_pair("20240705_170000_F.MP4", "20240705_170006_F.MP4")})
        QVERIFY(MainWindowTest::groupRows(
            w, {MainWindowTest::rowOf(w, trip.first), MainWindowTest::rowOf(w, trip.second)}));
    m_clipRow = MainWindowTest::rowOf(w, "20240705_090500_F.MP4");
    const int first = MainWindowTest::rowOf(w, "20240705_100000_F.MP4");
    const int second = MainWindowTest::rowOf(w, "20240705_100006_F.MP4");
    QVERIFY(m_clipRow >= 0 && first >= 0 && second >= 0);
    QVERIFY(MainWindowTest::groupRows(w, {first, second}));
    m_tripRow = tripRowOf("20240705_100000_F.MP4");
    QVERIFY(m_tripRow >= 0);
}

int TestMainWindowSeek::tripRowOf(const QString &firstName) const
{
    for (int row = 0; row < fileTable()->rowCount(); ++row) {
        QTableWidgetItem *pathItem = fileTable()->item(row, FormList::PathColumn);
        if (!fileTable()->isRowHidden(row) && pathItem && pathItem->text().contains(';') &&
            pathItem->text().section(';', 0, 0).endsWith(firstName))
            return row;
    }
    return -1;
}

void TestMainWindowSeek::addNotPlayed(const QString &name)
{
    // A copy of its own each time: the Add button passes over a file the list holds.
    const QString copy = path(QStringLiteral("copy%1_%2").arg(++m_copies).arg(name));
    QVERIFY(QFile::copy(path(name), copy));
    const int rows = w->playlist()->getListTotal();
    MainWindowTest::playlistButton(w, 1)->click();
    QVERIFY(w->addFileDialog());
    emit w->addFileDialog()->openFileList({QUrl::fromLocalFile(copy)});
    w->addFileDialog()->close();
    QTRY_COMPARE_WITH_TIMEOUT(w->playlist()->getListTotal(), rows + 1, 30000);
    QTRY_COMPARE_WITH_TIMEOUT(w->mainDashcam()->getMediaPath(), copy, 30000);
    QTRY_VERIFY_WITH_TIMEOUT(engine()->isLoaded(), 30000);
    QCOMPARE(engine()->state(), media::StoppedState);
    m_reported = -1;
}

int TestMainWindowSeek::pictureShows(int expected)
{
    VideoWidget *picture = w->mainDashcam()->widget();
    int shown = -1;
    // The caller compares what was shown.
    (void)QTest::qWaitFor([&] { return (shown = MainWindowTest::shownNumber(w, picture)) == expected; },
                          30000);
    return shown;
}

void TestMainWindowSeek::cleanupTestCase()
{
    m_status.reset();
    delete w;
}

void TestMainWindowSeek::leaveEditMode()
{
    if (inEditMode()) {
        w->transportBar()->form()->ed_btn_cancel->click();
        w->exportDialog()->form()->msLeave_btn_ok->click();
        QTRY_COMPARE(w->currentOpMode(), ViewMode);
    }
}

void TestMainWindowSeek::playRow(int row)
{
    leaveEditMode();
    QTableWidgetItem *pathItem = fileTable()->item(row, FormList::PathColumn);
    m_playingTrip = pathItem && pathItem->text().contains(';');
    m_status->clear();
    emit fileTable()->cellDoubleClicked(row, FormList::FileColumn);
    QTRY_COMPARE_WITH_TIMEOUT(lastStatus(*m_status), PlayingState, 30000);
    QTRY_VERIFY_WITH_TIMEOUT(engine()->position() > 300, 30000);
}

void TestMainWindowSeek::enterEditMode()
{
    emit w->secondControlBar()->cut();
    QTRY_COMPARE(w->currentOpMode(), EditMode);
    // The range slider lays itself out when first drawn.
    w->transportBar()->getEditSlider()->repaint();
    QTRY_COMPARE_WITH_TIMEOUT(lastStatus(*m_status), PausedState, 30000);
}

void TestMainWindowSeek::pause()
{
    QPushButton *button = inEditMode() ? w->transportBar()->findChild<QPushButton *>("btn_edit_play")
                                       : w->transportBar()->form()->btn_paly;
    button->click();
    QTRY_COMPARE_WITH_TIMEOUT(lastStatus(*m_status), PausedState, 30000);
}

void TestMainWindowSeek::step(Step step)
{
    if (step == NoStep)
        return;
    // Keys in view mode; in edit mode the keys are left alone, and the edit bar has
    // buttons of its own.
    if (inEditMode()) {
        w->transportBar()
            ->findChild<QPushButton *>(step == StepForward ? "btn_edit_step_n" : "btn_edit_step_p")
            ->click();
    } else {
        QTest::keyClick(w, step == StepForward ? Qt::Key_Right : Qt::Key_Left);
    }
}

qint64 TestMainWindowSeek::seek(Seek how, double fraction)
{
    switch (how) {
    case BarClick:
    case BarDrag: {
        SliderCustomer3 *bar = w->form()->playSlider;
        const int x = int(bar->width() * fraction);
        if (how == BarClick)
            QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, QPoint(x, bar->height() / 2));
        else
            drag(bar, {bar->width() / 4, bar->width() / 2, x});
        m_sinceSeek.clear();
        return bar->value() * 10LL;
    }
    case ChartClick: {
        QSlider *chart = w->gsensorChart()->seekSlider();
        QTest::mouseClick(chart, Qt::LeftButton, Qt::NoModifier,
                          QPoint(int(chart->width() * fraction), chart->height() / 2));
        m_sinceSeek.clear();
        return chart->value() * 10LL;
    }
    case EditSliderClick: {
        SliderStyle *edit = w->transportBar()->getEditSlider();
        QSignalSpy clicked(edit, &SliderStyle::sliderClick);
        // The window seeks as the click is reported, on the slider's next paint.
        const QMetaObject::Connection sought =
            connect(edit, &SliderStyle::sliderClick, this, [this] { m_sinceSeek.clear(); });
        const auto forget = qScopeGuard([sought] { disconnect(sought); });
        QTest::mouseClick(edit, Qt::LeftButton, Qt::NoModifier,
                          QPoint(int(edit->width() * fraction), edit->height() / 2));
        // The slider reports the click on its next paint.
        if (!QTest::qWaitFor([&] { return !clicked.isEmpty(); }, 10000))
            return -1;
        return clicked.first().first().toInt() * 10LL;
    }
    }
    return -1;
}

void TestMainWindowSeek::checkReportedSince(qint64 from, qint64 to)
{
    for (qint64 reported : qAsConst(m_sinceSeek))
        QVERIFY2(
            reported >= from && reported <= to,
            qPrintable(QStringLiteral("reported %1, outside %2 ... %3").arg(reported).arg(from).arg(to)));
}

qint64 TestMainWindowSeek::enginePosition() const
{
    const int member = w->mainDashcam()->getGroupPlayIndex();
    qint64 at = engine()->position();
    // A trip's files hold their whole seconds of its time line (6 s here): the pictures
    // past them count as the file's last moment on it.
    if (m_playingTrip)
        at = qMin<qint64>(at, memberSeconds * 1000 - 1);
    return at + member * memberSeconds * 1000LL;
}

bool TestMainWindowSeek::settledAt(qint64 position, qint64 tolerance)
{
    // Reports come every 200 ms, also while paused.
    const bool stands = QTest::qWaitFor(
        [&] {
            return engine()->isPaused() && !engine()->seekPending() && m_reported == enginePosition() &&
                   qAbs(m_reported - position) <= tolerance;
        },
        30000);
    if (!stands)
        qWarning("asked for %lld: the engine is at %lld (paused %d, seeking %d), reported %lld", position,
                 enginePosition(), engine()->isPaused(), engine()->seekPending(), m_reported);
    return stands;
}

bool TestMainWindowSeek::bothStandStill()
{
    media::Player *second = w->secondDashcam()->mediaPlayer();
    const auto stands = [](Dashcam *cam) {
        media::Player *p = cam->mediaPlayer();
        return p->isLoaded() && p->isPaused() && !p->seekPending() && !p->stepPending() &&
               !cam->isOpeningMember();
    };
    qint64 mainAt = -1;
    qint64 secondAt = -1;
    int reports = 0;
    const bool still = QTest::qWaitFor(
        [&] {
            if (!stands(w->mainDashcam()) || !stands(w->secondDashcam())) {
                mainAt = -1;
                return false;
            }
            if (engine()->position() != mainAt || second->position() != secondAt) {
                mainAt = engine()->position();
                secondAt = second->position();
                reports = m_sinceSeek.size();
                return false;
            }
            return m_sinceSeek.size() >= reports + 2;
        },
        30000);
    if (!still)
        qWarning("the players do not stand still: main at %lld (paused %d), second at %lld (paused %d)",
                 engine()->position(), engine()->isPaused(), second->position(), second->isPaused());
    return still;
}

void TestMainWindowSeek::checkShown()
{
    QVector<VideoInfo_t> samples;
    QVERIFY(w->mainDashcam()->getVideoInfo(samples));
    const qint64 reported = m_reported;
    QVERIFY(reported >= 0 && reported / 1000 < samples.size());
    if (inEditMode()) {
        QCOMPARE(w->transportBar()->form()->label_lefttime->text(), minutesSeconds(reported));
        // The handle stands where the slider was clicked, within a pixel of it. The slider
        // places it as it paints, which comes a moment after the report on a busy machine
        // (while playing, the reports move on meanwhile).
        SliderStyle *edit = w->transportBar()->getEditSlider();
        QTRY_VERIFY2_WITH_TIMEOUT(
            qAbs(edit->getCurrentTime() * 10LL - m_reported) <= 100,
            qPrintable(QStringLiteral("%1 %2").arg(edit->getCurrentTime()).arg(m_reported)), 30000);
    } else {
        QCOMPARE(w->form()->la_VideoCurrentTime->text(), minutesSeconds(reported));
        QCOMPARE(w->form()->playSlider->value(), int(reported / 10));
    }
    // The sample of the second reported (while playing, a seek back in time shows from
    // the next second on).
    auto *time = w->dataPanel()->findChild<QLabel *>(QStringLiteral("label_time_data"));
    const auto shownSample = [&] {
        const int second = int(m_reported / 1000);
        return second < samples.size() ? samples.at(second).runTime : QString();
    };
    QTRY_COMPARE(time->text(), shownSample());
}

void TestMainWindowSeek::seekAfterAStep_data()
{
    QTest::addColumn<Step>("before");
    QTest::addColumn<Seek>("how");
    QTest::addColumn<bool>("playing");
    const QList<QPair<const char *, Step>> steps{
        {"no step", NoStep}, {"step forward", StepForward}, {"step back", StepBack}};
    const QList<QPair<const char *, Seek>> seeks{{"bar click", BarClick},
                                                 {"bar drag", BarDrag},
                                                 {"chart click", ChartClick},
                                                 {"edit slider click", EditSliderClick}};
    for (const auto &s : steps)
        for (const auto &k : seeks)
            for (bool playing : {false, true})
                QTest::addRow("%s, %s, %s", s.first, k.first, playing ? "playing" : "paused")
                    << s.second << k.second << playing;
}

void TestMainWindowSeek::seekAfterAStep()
{
    QFETCH(Step, before);
    QFETCH(Seek, how);
    QFETCH(bool, playing);
    playRow(m_clipRow);
    if (how == EditSliderClick) {
        enterEditMode();
        if (playing) {
            w->transportBar()->findChild<QPushButton *>("btn_edit_play")->click();
            QTRY_COMPARE_WITH_TIMEOUT(lastStatus(*m_status), PlayingState, 30000);
        }
    } else if (!playing) {
        pause();
    }

    // The seek comes right after the step, as a hand gives it.
    step(before);
    const qint64 target = seek(how, 0.7);
    QVERIFY(target > 5000 && target < 9000);
    if (playing && before == NoStep) {
        // It plays on from there.
        QTRY_VERIFY_WITH_TIMEOUT(!m_sinceSeek.isEmpty(), 30000);
        checkReportedSince(target - frameMs, target + 3000);
        QVERIFY(engine()->state() == media::PlayingState);
        checkShown();
        return;
    }
    QVERIFY(settledAt(target, frameMs));
    checkReportedSince(target - frameMs, target + frameMs);
    checkShown();

    // A step right after a seek steps from the seek's picture (the first frame at or
    // after the position asked for), forward and then back.
    const qint64 again = seek(how == BarDrag ? BarClick : how, 0.6);
    step(StepForward);
    const qint64 picture = (again + frameMs - 1) / frameMs * frameMs;
    QVERIFY(settledAt(picture + frameMs));
    checkShown();
    step(StepBack);
    QVERIFY(settledAt(picture));
    checkShown();
}

void TestMainWindowSeek::tripSeeks_data()
{
    QTest::addColumn<Seek>("how");
    QTest::addColumn<bool>("intoSecond");
    QTest::addColumn<bool>("playing");
    const QList<QPair<const char *, Seek>> seeks{
        {"bar click", BarClick}, {"bar drag", BarDrag}, {"chart click", ChartClick}};
    for (const auto &k : seeks)
        for (bool intoSecond : {true, false})
            for (bool playing : {false, true})
                QTest::addRow("%s into the %s file, %s", k.first, intoSecond ? "second" : "first",
                              playing ? "playing" : "paused")
                    << k.second << intoSecond << playing;
}

void TestMainWindowSeek::tripSeeks()
{
    // A trip of two 6-s clips: a seek into the other file lands at the trip position
    // asked for, in that file, and keeps playing or paused as it was.
    QFETCH(Seek, how);
    QFETCH(bool, intoSecond);
    QFETCH(bool, playing);
    playRow(m_tripRow);
    if (!intoSecond) {
        seek(BarClick, 0.75);
        QTRY_COMPARE_WITH_TIMEOUT(w->mainDashcam()->getGroupPlayIndex(), 1, 30000);
        QTRY_VERIFY_WITH_TIMEOUT(engine()->isPlaying() && m_reported > memberSeconds * 1000, 30000);
    }
    if (!playing)
        pause();

    const qint64 target = seek(how, intoSecond ? 0.7 : 0.3);
    QVERIFY(intoSecond ? target > 7000 && target < 10000 : target > 2000 && target < 5000);
    QTRY_COMPARE_WITH_TIMEOUT(w->mainDashcam()->getGroupPlayIndex(), intoSecond ? 1 : 0, 30000);
    if (playing) {
        QTRY_VERIFY_WITH_TIMEOUT(!m_sinceSeek.isEmpty() && engine()->state() == media::PlayingState, 30000);
        checkReportedSince(target - frameMs, target + 3000);
        QVERIFY2(qAbs(enginePosition() - m_reported) < 1000,
                 qPrintable(QStringLiteral("%1 %2").arg(enginePosition()).arg(m_reported)));
    } else {
        QVERIFY(settledAt(target, frameMs));
        checkReportedSince(target - frameMs, target + frameMs);
    }
    checkShown();
    // The trip's row keeps the playing mark.
    QTableWidgetItem *mark = fileTable()->item(m_tripRow, FormList::MarkColumn);
    QVERIFY(mark && !mark->text().isEmpty());
}

void TestMainWindowSeek::tripStepsAcrossItsBoundary()
{
    playRow(m_tripRow);
    pause();
    // Near the end of the first file, then frame by frame into the second.
    const qint64 target = seek(BarClick, 0.48);
    QVERIFY(target > 3000 && target < memberSeconds * 1000 - 2 * frameMs);
    qint64 at = (target + frameMs - 1) / frameMs * frameMs;
    QVERIFY(settledAt(at));
    while (at < memberSeconds * 1000) {
        step(StepForward);
        at += frameMs;
        QVERIFY(settledAt(at));
        checkShown();
    }
    // The second file's first frame, paused.
    QCOMPARE(w->mainDashcam()->getGroupPlayIndex(), 1);
    QCOMPARE(engine()->position(), 0);
    QCOMPARE(lastStatus(*m_status), PausedState);

    // Back into the first file's last frame, and forward again.
    step(StepBack);
    QVERIFY(settledAt(memberSeconds * 1000LL - frameMs));
    QCOMPARE(w->mainDashcam()->getGroupPlayIndex(), 0);
    checkShown();
    QCOMPARE(lastStatus(*m_status), PausedState);
    step(StepForward);
    QVERIFY(settledAt(memberSeconds * 1000LL));
    QCOMPARE(w->mainDashcam()->getGroupPlayIndex(), 1);
    checkShown();

    // Space plays the rest, to the trip's end.
    m_status->clear();
    QTest::keyClick(w, Qt::Key_Space);
    QTRY_COMPARE_WITH_TIMEOUT(lastStatus(*m_status), PlayingState, 30000);
    QTRY_VERIFY_WITH_TIMEOUT(m_reported >= 2 * memberSeconds * 1000 - 500, 30000);
    QTRY_VERIFY_WITH_TIMEOUT(w->mainDashcam()->getGroupLastFile(), 30000);
}

void TestMainWindowSeek::recordingNotPlayedSeeks_data()
{
    QTest::addColumn<Seek>("how");
    QTest::newRow("bar click") << BarClick;
    QTest::newRow("bar drag") << BarDrag;
    QTest::newRow("chart click") << ChartClick;
}

void TestMainWindowSeek::recordingNotPlayedSeeks()
{
    // The last file of an Add is loaded, not played: a seek shows the position asked
    // for, paused; a step steps from there, the scissors show the handle there, and
    // Play plays on from there.
    QFETCH(Seek, how);
    leaveEditMode();
    addNotPlayed("20240705_130000_F.MP4");
    m_playingTrip = false;
    const qint64 target = seek(how, 0.6);
    QVERIFY(target > 4000 && target < 6000);
    const qint64 picture = (target + frameMs - 1) / frameMs * frameMs;
    QVERIFY(settledAt(target, frameMs));
    QCOMPARE(engine()->state(), media::PausedState);
    checkShown();
    QCOMPARE(pictureShows(int(picture / frameMs)), int(picture / frameMs));

    step(StepForward);
    QVERIFY(settledAt(picture + frameMs));
    checkShown();
    QCOMPARE(pictureShows(int(picture / frameMs) + 1), int(picture / frameMs) + 1);

    emit w->secondControlBar()->cut();
    QTRY_COMPARE(w->currentOpMode(), EditMode);
    w->transportBar()->getEditSlider()->repaint();
    QTRY_VERIFY(qAbs(w->transportBar()->getEditSlider()->getCurrentTime() * 10LL - (picture + frameMs)) <=
                100);
    QCOMPARE(w->transportBar()->form()->label_lefttime->text(), minutesSeconds(picture + frameMs));
    QCOMPARE(engine()->position(), picture + frameMs);

    // Play in edit mode plays on from the picture shown.
    m_sinceSeek.clear();
    w->transportBar()->findChild<QPushButton *>("btn_edit_play")->click();
    QTRY_COMPARE_WITH_TIMEOUT(lastStatus(*m_status), PlayingState, 30000);
    QTRY_VERIFY_WITH_TIMEOUT(m_sinceSeek.size() >= 2, 30000);
    checkReportedSince(picture, picture + 3000);
}

void TestMainWindowSeek::scissorsRightAfterAnAdd()
{
    // A recording played and paused a few seconds in, then another one added (loaded,
    // not played): the scissors show the new one at its start everywhere, the edit
    // slider's handle too, with no seek before.
    leaveEditMode();
    playRow(m_clipRow);
    pause();
    m_playingTrip = false;
    const qint64 target = seek(BarClick, 0.35);
    QVERIFY(settledAt(target, frameMs));
    // The Add button keeps the keyboard focus a click gave it.
    QApplication::setActiveWindow(w);
    MainWindowTest::playlistButton(w, 1)->setFocus(Qt::MouseFocusReason);
    addNotPlayed("20240705_130000_F.MP4");

    emit w->secondControlBar()->cut();
    QTRY_COMPARE(w->currentOpMode(), EditMode);
    SliderStyle *edit = w->transportBar()->getEditSlider();
    edit->repaint();
    QTRY_COMPARE(w->transportBar()->form()->label_righttime->text(), QStringLiteral("00:08"));
    QCOMPARE(w->transportBar()->getEditTimeRangeLeftText(), QStringLiteral("00:00 ~ 00:08"));
    QCOMPARE(edit->handlePixel(), edit->startPixel());
    // (The start marker's pixel reads back as its value or the next hundredth.)
    QVERIFY2(edit->getCurrentTime() <= 1, qPrintable(QString::number(edit->getCurrentTime())));
    QCOMPARE(w->transportBar()->form()->label_lefttime->text(), QStringLiteral("00:00"));
    QCOMPARE(engine()->position(), 0);
    QCOMPARE(pictureShows(0), 0);

    // Keys given as the window system gives them (to the widget with the focus) work as
    // in view mode: no button of the covered playlist or view-mode bar takes them.
    QTest::keyClick(w->windowHandle(), Qt::Key_Right);
    QVERIFY(settledAt(frameMs));
    QCOMPARE(pictureShows(1), 1);
    QTest::keyClick(w->windowHandle(), Qt::Key_Space);
    QTRY_COMPARE_WITH_TIMEOUT(lastStatus(*m_status), PlayingState, 30000);
    QTest::keyClick(w->windowHandle(), Qt::Key_Space);
    QTRY_COMPARE_WITH_TIMEOUT(lastStatus(*m_status), PausedState, 30000);
    QVERIFY(!w->exportDialog()->isVisible());
    QCOMPARE(w->currentOpMode(), EditMode);
}

void TestMainWindowSeek::editPlaybackToTheRecordingsEnd_data()
{
    // The range's start second typed (empty: the whole recording) and the range shown.
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("range");
    QTest::newRow("whole recording") << QString() << "00:00 ~ 00:08";
    QTest::newRow("from 00:05") << "05"
                                << "00:05 ~ 00:08";
}

void TestMainWindowSeek::editPlaybackToTheRecordingsEnd()
{
    // In edit mode with the end marker at the recording's end: playback that reaches the
    // end goes back to the range's start, paused, its picture shown, as at an end marker
    // before the end (the recording stays loaded, nothing black, the range as it was).
    QFETCH(QString, start);
    QFETCH(QString, range);
    leaveEditMode();
    playRow(MainWindowTest::rowOf(w, "20240705_130000_F.MP4"));
    m_playingTrip = false;
    enterEditMode();
    QCOMPARE(w->transportBar()->getEditTimeRangeLeftText(), QStringLiteral("00:00 ~ 00:08"));
    const qint64 rangeStart = start.isEmpty() ? 0 : start.toInt() * 1000;
    if (!start.isEmpty()) {
        QLineEdit *field = w->transportBar()->form()->sec_start_lineEdit;
        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, start);
        QTRY_COMPARE(w->transportBar()->getEditTimeRangeLeftText(), range);
    }
    const qint64 target = seek(EditSliderClick, 0.9);
    QVERIFY(target > 6000);
    QVERIFY(settledAt(target, frameMs));

    m_status->clear();
    w->transportBar()->findChild<QPushButton *>("btn_edit_play")->click();
    QTRY_COMPARE_WITH_TIMEOUT(lastStatus(*m_status), PlayingState, 30000);
    QTRY_COMPARE_WITH_TIMEOUT(lastStatus(*m_status), PausedState, 30000);
    QVERIFY(settledAt(rangeStart, frameMs));
    deliverQueued();
    QVERIFY(engine()->isLoaded());
    QCOMPARE(w->currentOpMode(), EditMode);
    QCOMPARE(w->transportBar()->playStatus, PausedState);
    QCOMPARE(w->transportBar()->form()->label_lefttime->text(), minutesSeconds(rangeStart));
    QCOMPARE(w->transportBar()->getEditTimeRangeLeftText(), range);
    // The range's first picture (the one the export starts with).
    const int first = int(rangeStart / frameMs);
    QCOMPARE(pictureShows(first), first);

    // Play again plays the range from its start.
    m_sinceSeek.clear();
    w->transportBar()->findChild<QPushButton *>("btn_edit_play")->click();
    QTRY_COMPARE_WITH_TIMEOUT(lastStatus(*m_status), PlayingState, 30000);
    QTRY_VERIFY_WITH_TIMEOUT(m_sinceSeek.size() >= 2, 30000);
    checkReportedSince(rangeStart, rangeStart + 3000);
    pause();
    QCOMPARE(w->transportBar()->getEditTimeRangeLeftText(), range);
}

void TestMainWindowSeek::quickStepsAreEachMade_data()
{
    QTest::addColumn<QString>("trip");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("steps");
    QTest::addColumn<int>("to");
    // Numbers as the pictures show them; a trip's second file counts from 1000.
    QTest::newRow("file, forward") << "" << 100 << 5 << 105;
    QTest::newRow("file, back") << "" << 100 << -5 << 95;
    QTest::newRow("trip, forward across") << "20240705_140000_F.MP4" << 147 << 5 << 1002;
    QTest::newRow("trip, back across") << "20240705_140000_F.MP4" << 1002 << -5 << 147;
    // Pictures 150 to 162 of a 6.5-s file lie past its whole seconds.
    QTest::newRow("6.5-s trip, forward across") << "20240705_150000_F.MP4" << 148 << 16 << 1001;
    QTest::newRow("6.5-s trip, back across") << "20240705_150000_F.MP4" << 1001 << -16 << 148;
}

void TestMainWindowSeek::quickStepsAreEachMade()
{
    // Presses of Right or Left, each given before the step before it is made: each
    // moves one picture, also across a trip's files, and Play goes on from the picture
    // shown.
    QFETCH(QString, trip);
    QFETCH(int, from);
    QFETCH(int, steps);
    QFETCH(int, to);
    const int row = trip.isEmpty() ? MainWindowTest::rowOf(w, "20240705_130000_F.MP4") : tripRowOf(trip);
    QVERIFY(row >= 0);
    playRow(row);
    pause();
    // The position of picture n on the time axis: the second file starts at the first
    // file's whole seconds, and the pictures past them stand at its last moment on it.
    const qint64 firstSpan = memberSeconds * 1000;
    const auto at = [&](int number) {
        return number >= 1000   ? firstSpan + (number - 1000) * frameMs
               : trip.isEmpty() ? number * frameMs
                                : qMin(number * frameMs, firstSpan - 1);
    };
    w->mainDashcam()->setPosition(int(at(from) / 10));
    QVERIFY(settledAt(at(from)));
    QCOMPARE(pictureShows(from), from);

    // A black picture paints nothing to report: the picture is looked at on every pass
    // of the event loop.
    media::VideoOutput *output = engine()->renderer();
    QVERIFY(output);
    BlackPictureWatch black(output);
    for (int i = 0; i < qAbs(steps); ++i)
        QTest::keyClick(w, steps > 0 ? Qt::Key_Right : Qt::Key_Left);
    QCOMPARE(pictureShows(to), to);
    const qint64 expected = at(to);
    QVERIFY(settledAt(expected));
    QCOMPARE(black.count(), 0);
    QCOMPARE(lastStatus(*m_status), PausedState);
    checkShown();

    // Play goes on from the picture shown, in its file (it neither seeks nor opens
    // another file).
    const QString file = w->mainDashcam()->getMediaPath();
    m_sinceSeek.clear();
    QTest::keyClick(w, Qt::Key_Space);
    QCOMPARE(w->mainDashcam()->getMediaPath(), file);
    QVERIFY(!engine()->seekPending());
    QTRY_COMPARE_WITH_TIMEOUT(lastStatus(*m_status), PlayingState, 30000);
    QTRY_VERIFY_WITH_TIMEOUT(m_sinceSeek.size() >= 2, 30000);
    checkReportedSince(expected, expected + 3000);
}

void TestMainWindowSeek::heldKeyStepsAndStops()
{
    // A held Right key (its repeats as the window system gives them) steps once for
    // each repeat, and stops where the last one leaves it; Left likewise.
    playRow(MainWindowTest::rowOf(w, "20240705_130000_F.MP4"));
    pause();
    w->mainDashcam()->setPosition(200);
    QVERIFY(settledAt(2000));
    const auto hold = [this](Qt::Key key, int repeats) {
        for (int i = 0; i <= repeats; ++i) {
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(), i > 0);
            QCoreApplication::sendEvent(w, &press);
            // The window takes its events as they come, a repeat every few pictures.
            QCoreApplication::processEvents();
        }
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
        QCoreApplication::sendEvent(w, &release);
    };
    hold(Qt::Key_Right, 21);
    QCOMPARE(pictureShows(72), 72);
    QVERIFY(settledAt(72 * frameMs));
    hold(Qt::Key_Left, 21);
    QCOMPARE(pictureShows(50), 50);
    QVERIFY(settledAt(2000));
    checkShown();
}

void TestMainWindowSeek::tripSpaceAsTheNextFileOpens_data()
{
    // The moment of the trip's next file opening at which Space is pressed.
    QTest::addColumn<QString>("moment");
    QTest::newRow("as it starts opening") << "path";
    QTest::newRow("after the stop of the file before") << "stopped";
    QTest::newRow("once it is loaded") << "loaded";
    QTest::newRow("after its first picture") << "started";
}

void TestMainWindowSeek::tripSpaceAsTheNextFileOpens()
{
    // Playing into the trip's second file, Space at a moment of its opening: Space
    // toggles what was asked last (playing), so the file opens (or stays) paused, and the
    // play button never shows the stop of the file before.
    QFETCH(QString, moment);
    playRow(tripRowOf("20240705_140000_F.MP4"));
    w->mainDashcam()->setPosition(500);
    QTRY_VERIFY_WITH_TIMEOUT(m_reported >= 5000 && engine()->state() == media::PlayingState, 30000);
    bool changing = false;
    bool pressed = false;
    QList<MediaPlayerStatus> shown; // what the transport bar shows after each report
    const auto press = [&](bool now) {
        if (now && changing && !pressed) {
            pressed = true;
            QTest::keyClick(w, Qt::Key_Space);
        }
    };
    const QMetaObject::Connection onChange =
        connect(w->mainDashcam(), &Dashcam::MediaPathChanged, this, [&](const QString &file) {
            changing = changing || file.endsWith("20240705_140006_F.MP4");
            press(moment == "path");
        });
    const QMetaObject::Connection onStatus =
        connect(w->mainDashcam(), &Dashcam::PlayStatusChanged, this, [&](MediaPlayerStatus status) {
            shown << w->transportBar()->playStatus;
            press((moment == "stopped" && status == StoppedState) ||
                  (moment == "started" && status == PlayingState));
        });
    const QMetaObject::Connection onLoaded =
        connect(engine(), &media::Player::mediaStatusChanged, this, [&](media::MediaStatus status) {
            press(moment == "loaded" && status == media::LoadedMedia);
        });
    const auto forget = qScopeGuard([=] {
        disconnect(onChange);
        disconnect(onStatus);
        disconnect(onLoaded);
    });
    QTRY_VERIFY_WITH_TIMEOUT(pressed, 30000);
    QTRY_COMPARE_WITH_TIMEOUT(lastStatus(*m_status), PausedState, 30000);
    // Paused at the second file's start, or a moment after it once it played.
    const qint64 tolerance = moment == "started" ? 1000 : frameMs;
    QVERIFY(settledAt(6000, tolerance));
    QCOMPARE(w->mainDashcam()->getGroupPlayIndex(), 1);
    const int picture = 1000 + int((m_reported - 6000) / frameMs);
    QCOMPARE(pictureShows(picture), picture);
    // Still paused a few reports later.
    const int reports = m_sinceSeek.size();
    const qint64 at = m_reported;
    QTRY_VERIFY_WITH_TIMEOUT(m_sinceSeek.size() >= reports + 3, 30000);
    QCOMPARE(engine()->state(), media::PausedState);
    QCOMPARE(m_reported, at);
    QVERIFY2(!shown.contains(StoppedState), "the play button showed the stop of the file before");
    QCOMPARE(w->transportBar()->playStatus, PausedState);
    // And Space plays on.
    QTest::keyClick(w, Qt::Key_Space);
    QTRY_VERIFY_WITH_TIMEOUT(m_reported > at + 200, 30000);
    QCOMPARE(w->transportBar()->playStatus, PlayingState);
}

void TestMainWindowSeek::seeksAfterTheEnd_data()
{
    // After the recording played to its end: the seek or step, and where it is to show
    // (ms on the time axis; -1 where the seek tells it), the picture's number there.
    QTest::addColumn<bool>("trip");
    QTest::addColumn<QString>("how");
    QTest::addColumn<qint64>("target");
    QTest::addColumn<int>("picture");
    QTest::newRow("file, bar click") << false << "click" << -1LL << -1;
    QTest::newRow("file, bar drag") << false << "drag" << -1LL << -1;
    QTest::newRow("file, chart click") << false << "chart" << -1LL << -1;
    QTest::newRow("file, step back") << false << "left" << 7920LL << 198;
    QTest::newRow("file, step forward") << false << "right" << 7960LL << 199;
    QTest::newRow("file, scissors") << false << "scissors" << 7960LL << 199;
    QTest::newRow("trip, bar click") << true << "click" << -1LL << -1;
    QTest::newRow("trip, bar click into its first file") << true << "first" << -1LL << -1;
    QTest::newRow("trip, step back") << true << "left" << 11920LL << 1148;
}

void TestMainWindowSeek::seeksAfterTheEnd()
{
    // The only row played to its end (continuous playback finds no next row): a seek or
    // a step shows that moment, paused, with its time, bar and data, and Play plays on
    // from there.
    QFETCH(bool, trip);
    QFETCH(QString, how);
    QFETCH(qint64, target);
    QFETCH(int, picture);
    w->form()->actionOff->trigger();
    const auto continuousAgain = qScopeGuard([this] { w->form()->actionOn->trigger(); });
    QVERIFY(!w->isContinuousPlayback());
    playRow(trip ? tripRowOf("20240705_140000_F.MP4") : MainWindowTest::rowOf(w, "20240705_130000_F.MP4"));
    const qint64 length = trip ? 2 * memberSeconds * 1000 : 8000;
    w->mainDashcam()->setPosition(int(length / 10) - 60);
    QTRY_VERIFY_WITH_TIMEOUT(
        trip ? w->mainDashcam()->getGroupLastFile() : engine()->mediaStatus() == media::EndOfMedia, 30000);
    QTRY_COMPARE_WITH_TIMEOUT(lastStatus(*m_status), StoppedState, 30000);
    QVERIFY(!engine()->isLoaded());
    if (!trip)
        QCOMPARE(w->form()->la_VideoCurrentTime->text(), minutesSeconds(length - 1000));

    if (how == "left" || how == "right") {
        QTest::keyClick(w, how == "left" ? Qt::Key_Left : Qt::Key_Right);
    } else if (how == "scissors") {
        // Edit mode shows the last picture, where the time stands.
        enterEditMode();
    } else {
        const double fraction = how == "first" ? 0.25 : 0.6;
        target = seek(how == "chart" ? ChartClick : how == "drag" ? BarDrag : BarClick, fraction);
        picture = int((target % (memberSeconds * 1000) + frameMs - 1) / frameMs);
        if (trip && target >= memberSeconds * 1000)
            picture += 1000;
        else if (!trip)
            picture = int((target + frameMs - 1) / frameMs);
    }
    QVERIFY(settledAt(target, frameMs));
    QCOMPARE(lastStatus(*m_status), PausedState);
    QCOMPARE(w->transportBar()->playStatus, PausedState);
    checkShown();
    QCOMPARE(pictureShows(picture), picture);

    if (how == "click" && !trip) {
        // The scissors draw the edit handle there.
        enterEditMode();
        checkShown();
        leaveEditMode();
    }
    // Play goes on from there (from the last pictures it plays to the end at once).
    if (how == "scissors")
        leaveEditMode();
    if (how == "left" || how == "right" || how == "scissors")
        return;
    m_sinceSeek.clear();
    const qint64 from = m_reported;
    QTest::keyClick(w, Qt::Key_Space);
    QTRY_COMPARE_WITH_TIMEOUT(lastStatus(*m_status), PlayingState, 30000);
    QTRY_VERIFY_WITH_TIMEOUT(m_sinceSeek.size() >= 2 && m_reported > from, 30000);
    checkReportedSince(from - frameMs, from + 3000);
}

std::shared_ptr<void> TestMainWindowSeek::playBothCameras()
{
    if (MainWindowTest::rowOf(w, "20240705_160000_F.MP4") < 0) {
        MainWindowTest::playlistButton(w, 1)->click();
        if (!w->addFileDialog())
            return {};
        // The browser adds the rear file after the front one chosen.
        emit w->addFileDialog()->openFileList({QUrl::fromLocalFile(path("20240705_160000_F.MP4")),
                                               QUrl::fromLocalFile(path("20240705_160000_R.MP4"))});
        w->addFileDialog()->close();
        if (!QTest::qWaitFor([this] { return MainWindowTest::rowOf(w, "20240705_160000_R.MP4") >= 0; },
                             30000) ||
            !QTest::qWaitFor([this] { return !w->mainDashcam()->isAddingFiles(); }, 30000))
            return {};
    }
    if (VEXA_global::currentDisplayMode != 1)
        emit w->secondControlBar()->displayModeChange();
    std::shared_ptr<void> guard(this, [this](void *) {
        if (VEXA_global::currentDisplayMode == 1)
            emit w->secondControlBar()->displayModeChange();
    });
    playRow(MainWindowTest::rowOf(w, "20240705_160000_F.MP4"));
    media::Player *rear = w->secondDashcam()->mediaPlayer();
    if (!QTest::qWaitFor(
            [&] {
                return w->secondDashcam()->getMediaPath().endsWith("20240705_160000_R.MP4") &&
                       rear->state() == media::PlayingState;
            },
            30000))
        return {};
    return guard;
}

std::shared_ptr<void> TestMainWindowSeek::listBothTrips()
{
    const QStringList names{"20240705_180000_F.MP4", "20240705_180006_F.MP4", "20240705_180000_R.MP4",
                            "20240705_180006_R.MP4"};
    if (MainWindowTest::rowOf(w, names.first()) < 0 && tripRowOf(names.first()) < 0) {
        MainWindowTest::playlistButton(w, 1)->click();
        if (!w->addFileDialog())
            return {};
        QList<QUrl> urls;
        for (const QString &name : names)
            urls << QUrl::fromLocalFile(path(name));
        emit w->addFileDialog()->openFileList(urls);
        w->addFileDialog()->close();
        if (!QTest::qWaitFor([&] { return MainWindowTest::rowOf(w, names.last()) >= 0; }, 30000) ||
            !QTest::qWaitFor([this] { return !w->mainDashcam()->isAddingFiles(); }, 30000))
            return {};
        for (int k : {0, 2})
            if (!MainWindowTest::groupRows(
                    w, {MainWindowTest::rowOf(w, names.at(k)), MainWindowTest::rowOf(w, names.at(k + 1))}))
                return {};
    }
    if (VEXA_global::currentDisplayMode != 1)
        emit w->secondControlBar()->displayModeChange();
    return std::shared_ptr<void>(this, [this](void *) {
        if (VEXA_global::currentDisplayMode == 1)
            emit w->secondControlBar()->displayModeChange();
    });
}

int TestMainWindowSeek::insetShows() const
{
    return MainWindowTest::shownNumber(w, w->secondDashcam()->widget());
}

std::shared_ptr<void> TestMainWindowSeek::insetAtTheTop()
{
    const QList<QAction *> locations{w->form()->actionleft_top,  w->form()->actiontop,
                                     w->form()->actionright_top, w->form()->actionleft,
                                     w->form()->actionright,     w->form()->actionleft_bottom,
                                     w->form()->actionbottom,    w->form()->actionright_bottom};
    QAction *location =
        locations.value(VEXA_global::Parameter_Hash.value("DashcamLocationSecond").toInt(), locations.last());
    w->triggerMenu(w->form()->actionright_top);
    return std::shared_ptr<void>(this, [this, location](void *) { w->triggerMenu(location); });
}

void TestMainWindowSeek::pausedPicturesShowOneMoment_data()
{
    // How playback came to stand: Space, the transport bar's button, Space the moment a
    // trip's next file opens, the scissors (edit mode), and two pictures asked for while
    // paused in one-picture mode.
    QTest::addColumn<QString>("how");
    for (const char *how : {"Space", "button", "file change", "scissors", "display mode"})
        QTest::newRow(how) << how;
}

void TestMainWindowSeek::pausedPicturesShowOneMoment()
{
    // Each engine stops where it is when told to pause, a picture or a few apart: standing,
    // the inset shows the large picture's moment, to the picture.
    QFETCH(QString, how);
    const bool trip = how == "file change";
    std::shared_ptr<void> both = trip ? listBothTrips() : playBothCameras();
    QVERIFY(both);
    const std::shared_ptr<void> top = insetAtTheTop();
    const QString front = trip ? "20240705_180000_F.MP4" : "20240705_160000_F.MP4";
    for (int round = 0; round < 2; ++round) {
        if (how == "display mode") {
            // One picture: the second player holds no file until two are asked for.
            emit w->secondControlBar()->displayModeChange();
            QCOMPARE(VEXA_global::currentDisplayMode, 0);
        }
        playRow(trip ? tripRowOf(front) : MainWindowTest::rowOf(w, front));
        if (how != "display mode")
            QTRY_VERIFY_WITH_TIMEOUT(w->secondDashcam()->isPlay(), 30000);
        if (trip) {
            // Playing into the first file's last second; Space as the next one opens.
            w->mainDashcam()->setPosition((memberSeconds * 1000 - 500 - 200 * round) / 10);
            w->secondDashcam()->setPosition((memberSeconds * 1000 - 500 - 200 * round) / 10);
            QSignalSpy paths(w->mainDashcam(), &Dashcam::MediaPathChanged);
            QTRY_VERIFY_WITH_TIMEOUT(!paths.isEmpty(), 30000);
            QTest::keyClick(w, Qt::Key_Space);
        } else {
            // A moment of playback, a different one each round.
            QTRY_VERIFY_WITH_TIMEOUT(m_reported > 1000 + 700 * round, 30000);
            if (how == "Space" || how == "display mode")
                QTest::keyClick(w, Qt::Key_Space);
            else if (how == "button")
                w->transportBar()->form()->btn_paly->click();
            else
                enterEditMode();
        }
        QTRY_COMPARE_WITH_TIMEOUT(lastStatus(*m_status), PausedState, 30000);
        if (how == "display mode") {
            emit w->secondControlBar()->displayModeChange();
            QCOMPARE(VEXA_global::currentDisplayMode, 1);
        }
        QVERIFY(bothStandStill());
        QVERIFY(settledAt(enginePosition()));
        const int member = int(m_reported / (memberSeconds * 1000));
        const int shown =
            pictureShows(int((m_reported - (trip ? member * memberSeconds * 1000 : 0)) / frameMs) +
                         (trip ? 1000 * member : 0));
        QTRY_COMPARE_WITH_TIMEOUT(insetShows(), shown + 2000, 30000);
        // And it stays so.
        const int reports = m_sinceSeek.size();
        QTRY_VERIFY_WITH_TIMEOUT(m_sinceSeek.size() >= reports + 3, 30000);
        QCOMPARE(insetShows(), shown + 2000);
        QCOMPARE(MainWindowTest::shownNumber(w, w->mainDashcam()->widget()), shown);
        leaveEditMode();
    }
}

void TestMainWindowSeek::requestAtAStartInBothPictures_data()
{
    // A front recording with its rear one as the inset, started by a double-click on its
    // row (a file) or reached by playing (a trip's next member); a click on the bar at
    // 75 %, a step or Space given at one of the main player's reports of the start.
    QTest::addColumn<QString>("recording");
    QTest::addColumn<QString>("moment");
    QTest::addColumn<QString>("request");
    for (const char *recording : {"file", "next member"})
        for (const char *moment : {"state", "start", "first position"})
            for (const char *request : {"click", "step", "Space"})
                QTest::addRow("%s, %s, %s", recording, moment, request) << recording << moment << request;
    // Given the moment the member before ends (the engine's stop), before its end is
    // handled: the trip goes on into the next member as asked.
    for (const char *request : {"click", "step", "Space"})
        QTest::addRow("next member, end of the one before, %s", request) << "next member"
                                                                         << "end" << request;
}

void TestMainWindowSeek::requestAtAStartInBothPictures()
{
    // The start is one request among the user's, in their order: what is asked at any
    // moment of it stands, in both pictures, and both show one moment.
    QFETCH(QString, recording);
    QFETCH(QString, moment);
    QFETCH(QString, request);
    const bool trip = recording == "next member";
    std::shared_ptr<void> both;
    if (trip) {
        both = listBothTrips();
        QVERIFY(both);
        playRow(tripRowOf("20240705_180000_F.MP4"));
        QTRY_VERIFY_WITH_TIMEOUT(w->secondDashcam()->getMediaPath().endsWith("20240705_180000_R.MP4") &&
                                     w->secondDashcam()->isPlay(),
                                 30000);
        // Into the first member's last second: the next one opens, playing, in a moment.
        w->mainDashcam()->setPosition((memberSeconds * 1000 - 700) / 10);
        w->secondDashcam()->setPosition((memberSeconds * 1000 - 700) / 10);
    } else {
        both = playBothCameras();
        QVERIFY(both);
        // Nothing held: the row's files are opened anew.
        w->transportBar()->form()->btn_stop->click();
        QTRY_VERIFY_WITH_TIMEOUT(!engine()->isLoaded() && !engine()->isLoading(), 30000);
    }
    media::Player *rear = w->secondDashcam()->mediaPlayer();
    const std::shared_ptr<void> top = insetAtTheTop();

    bool asked = false;
    bool armed = !trip; // a trip member: from the stop of the first one on
    qint64 target = -1;
    const auto ask = [&] {
        if (!armed || std::exchange(asked, true))
            return;
        if (request == "click")
            target = seek(BarClick, 0.75);
        else
            QTest::keyClick(w, request == "step" ? Qt::Key_Right : Qt::Key_Space);
    };
    QList<QMetaObject::Connection> hooks;
    hooks << connect(engine(), &media::Player::stateChanged, this, [&](media::State state) {
        armed = armed || state == media::StoppedState;
        if ((moment == "state" && state == media::PlayingState) ||
            (moment == "end" && state == media::StoppedState))
            ask();
    });
    hooks << connect(engine(), &media::Player::started, this, [&] {
        if (moment == "start")
            ask();
    });
    hooks << connect(engine(), &media::Player::positionChanged, this, [&] {
        if (moment == "first position" && engine()->state() == media::PlayingState)
            ask();
    });
    const auto unhook = qScopeGuard([&] {
        for (const QMetaObject::Connection &c : hooks)
            disconnect(c);
    });
    if (!trip) {
        m_status->clear();
        emit fileTable()->cellDoubleClicked(MainWindowTest::rowOf(w, "20240705_160000_F.MP4"),
                                            FormList::FileColumn);
    }
    QTRY_VERIFY_WITH_TIMEOUT(asked, 30000);
    const bool playing = request == "click";
    const auto settled = [&](Dashcam *cam) {
        media::Player *p = cam->mediaPlayer();
        return p->isLoaded() && !p->seekPending() && !p->stepPending() && !cam->isOpeningMember() &&
               p->state() == (playing ? media::PlayingState : media::PausedState);
    };
    QTRY_VERIFY_WITH_TIMEOUT(settled(w->mainDashcam()) && settled(w->secondDashcam()), 30000);
    const int member = trip ? 1000 : 0; // the first number of the pictures of the file started
    const qint64 start = trip ? memberSeconds * 1000 : 0;
    if (playing) {
        // Both went to the click and play on from there, together.
        QTRY_VERIFY_WITH_TIMEOUT(m_reported > target + 400, 30000);
        const qint64 main = w->mainDashcam()->currentPosition() * 10LL;
        const qint64 second = w->secondDashcam()->currentPosition() * 10LL;
        QVERIFY2(
            main >= target && main < target + 3000 && qAbs(second - main) <= 200,
            qPrintable(QStringLiteral("clicked %1: main %2, inset %3").arg(target).arg(main).arg(second)));
        return;
    }
    // Paused: the step's picture (the file's first one and one more), or where Space
    // found playback; the inset shows the same moment.
    QVERIFY(settledAt(enginePosition()));
    const int shown = pictureShows(int((m_reported - start) / frameMs) + member);
    QCOMPARE(shown, int((m_reported - start) / frameMs) + member);
    // A step from the first picture, or from one a moment after it where the engine
    // played on to it first; Space where the engine was. Given as the member before
    // ended: a step from its last picture, Space where it ended, both the next member's
    // first picture.
    if (moment == "end")
        QCOMPARE(shown, member);
    else if (request == "step")
        QVERIFY2(shown >= member + 1 && shown <= member + 12, qPrintable(QString::number(shown)));
    else
        QVERIFY2(shown >= member && shown <= member + 12, qPrintable(QString::number(shown)));
    QTRY_COMPARE_WITH_TIMEOUT(insetShows(), shown + 2000, 30000);
    QCOMPARE(rear->state(), media::PausedState);
}

void TestMainWindowSeek::bothPicturesAfterQuickSteps_data()
{
    // After presses of Right faster than the steps are made: "p" Space, "c" a click on
    // the bar at 60 %; whether both pictures end playing.
    QTest::addColumn<QString>("then");
    QTest::addColumn<bool>("playing");
    QTest::newRow("steps, Play") << "p" << true;
    QTest::newRow("steps, bar click, Play") << "cp" << true;
    QTest::newRow("steps, Play, Pause") << "pp" << false;
    QTest::newRow("steps, bar click") << "c" << false;
}

void TestMainWindowSeek::bothPicturesAfterQuickSteps()
{
    // The front and the rear picture shown together, paused; Right pressed ten times
    // faster than steps are made, then Play, a click or Pause at once: both pictures end
    // in the state asked for last, at the same moment, moving on together or standing.
    QFETCH(QString, then);
    QFETCH(bool, playing);
    const std::shared_ptr<void> both = playBothCameras();
    QVERIFY(both);
    media::Player *rear = w->secondDashcam()->mediaPlayer();
    pause();
    seek(BarClick, 0.25);
    QVERIFY(settledAt(w->form()->playSlider->value() * 10LL, frameMs));
    QTRY_VERIFY_WITH_TIMEOUT(rear->isPaused() && !rear->seekPending(), 30000);

    for (int i = 0; i < 10; ++i)
        QTest::keyClick(w, Qt::Key_Right);
    for (const QChar c : then) {
        if (c == 'p')
            QTest::keyClick(w, Qt::Key_Space);
        else
            seek(BarClick, 0.6);
    }
    const auto settled = [&](media::Player *p) {
        return !p->seekPending() && !p->stepPending() &&
               p->state() == (playing ? media::PlayingState : media::PausedState);
    };
    QTRY_VERIFY_WITH_TIMEOUT(settled(engine()) && settled(rear), 30000);
    if (playing) {
        // Both engines move on (a player reporting playing while its engine stands still
        // shows a still inset), together.
        const qint64 main0 = engine()->position();
        const qint64 rear0 = rear->position();
        QTRY_VERIFY_WITH_TIMEOUT(engine()->position() > main0 + 600 && rear->position() > rear0 + 600, 30000);
        QVERIFY2(
            qAbs(rear->position() - engine()->position()) < 300,
            qPrintable(QStringLiteral("main %1, rear %2").arg(engine()->position()).arg(rear->position())));
    } else {
        QVERIFY(bothStandStill());
        QVERIFY(settledAt(engine()->position()));
        QTRY_VERIFY_WITH_TIMEOUT(qAbs(rear->position() - engine()->position()) <= frameMs, 30000);
        // And they stand there.
        const qint64 at = engine()->position();
        const int reports = m_sinceSeek.size();
        QTRY_VERIFY_WITH_TIMEOUT(m_sinceSeek.size() >= reports + 3, 30000);
        QCOMPARE(engine()->position(), at);
        QVERIFY(qAbs(rear->position() - at) <= frameMs);
    }
}

void TestMainWindowSeek::tripMemberThatCannotBeRead()
{
    // The trip's second file gone: a paused click into it, and a step past the first
    // file's last picture, stay paused on the picture shown, and the notice names it.
    playRow(tripRowOf("20240705_150000_F.MP4"));
    pause();
    w->mainDashcam()->setPosition(300);
    QVERIFY(settledAt(3000));
    const QString gone = path("20240705_150006_F.MP4");
    QVERIFY(QFile::rename(gone, gone + ".away"));
    const auto restore = qScopeGuard([gone] { QFile::rename(gone + ".away", gone); });

    m_status->clear();
    seek(BarClick, 0.75);
    VideoWidget *picture = w->mainDashcam()->widget();
    QTRY_VERIFY_WITH_TIMEOUT(picture->noticeLabel() && picture->noticeLabel()->isVisible() &&
                                 picture->noticeLabel()->text().contains("20240705_150006_F.MP4"),
                             30000);
    QVERIFY(settledAt(3000));
    QCOMPARE(w->mainDashcam()->getGroupPlayIndex(), 0);
    QCOMPARE(pictureShows(75), 75);
    checkShown();

    // The first file's last picture (162), then a step past it.
    w->mainDashcam()->setPosition(596);
    QVERIFY(settledAt(5960));
    for (int i = 0; i < 13; ++i)
        QTest::keyClick(w, Qt::Key_Right);
    QCOMPARE(pictureShows(162), 162);
    QSignalSpy paths(w->mainDashcam(), &Dashcam::MediaPathChanged);
    QTest::keyClick(w, Qt::Key_Right);
    QTRY_VERIFY_WITH_TIMEOUT(
        !paths.isEmpty() && paths.first().first().toString().endsWith("20240705_150006_F.MP4"), 30000);
    QTRY_VERIFY_WITH_TIMEOUT(w->mainDashcam()->getMediaPath().endsWith("20240705_150000_F.MP4") &&
                                 engine()->isLoaded() && !engine()->seekPending(),
                             30000);
    QCOMPARE(pictureShows(162), 162);
    QVERIFY(settledAt(5999));
    QCOMPARE(lastStatus(*m_status), PausedState);
    for (const auto &report : qAsConst(*m_status))
        QVERIFY(report.at(0).value<MediaPlayerStatus>() != PlayingState);
}

void TestMainWindowSeek::tripMemberCutShort()
{
    // The trip's second file cut short after it was listed (a copy broken off, its
    // first seconds left): a paused click past what is left of it, and steps into it
    // from the first file, show its last picture left (or its first), paused, with the
    // time and the bar there, and the notice names it.
    const QString cut = path("20240705_170006_F.MP4");
    {
        QFile file(cut);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.resize(file.size() * 2 / 5));
    }
    // How many of its pictures are left, as ffmpeg decodes them.
    QProcess count;
    count.start("ffprobe", {"-v", "error", "-count_frames", "-select_streams", "v:0", "-show_entries",
                            "stream=nb_read_frames", "-of", "csv=p=0", cut});
    QVERIFY(count.waitForFinished(60000));
    const int left = count.readAllStandardOutput().trimmed().toInt();
    QVERIFY2(left > 10 && left < 100, qPrintable(QString::number(left)));

    playRow(tripRowOf("20240705_170000_F.MP4"));
    pause();
    w->mainDashcam()->setPosition(300);
    QVERIFY(settledAt(3000));
    VideoWidget *picture = w->mainDashcam()->widget();
    const auto noticeNamesIt = [picture] {
        return picture->noticeLabel() && picture->noticeLabel()->isVisible() &&
               picture->noticeLabel()->text().contains("20240705_170006_F.MP4");
    };
    // The time and the bar show the picture shown: a picture of the file left.
    const auto showsPictureLeft = [&](int number) {
        QVERIFY2(number >= 1000 && number < 1000 + left, qPrintable(QString::number(number)));
        const qint64 at = memberSeconds * 1000 + (number - 1000) * frameMs;
        QVERIFY(settledAt(at));
        QCOMPARE(w->mainDashcam()->getGroupPlayIndex(), 1);
        QCOMPARE(lastStatus(*m_status), PausedState);
        QCOMPARE(w->form()->la_VideoCurrentTime->text(), minutesSeconds(at));
        QCOMPARE(w->form()->playSlider->value(), int(at / 10));
    };

    seek(BarClick, 0.9);
    QTRY_VERIFY_WITH_TIMEOUT(noticeNamesIt(), 30000);
    QTRY_VERIFY_WITH_TIMEOUT(engine()->isLoaded() && !engine()->seekPending(), 30000);
    const int last = pictureShows(999 + left);
    showsPictureLeft(last);
    // Close to the end of what is left (the last pictures decoded after the first one
    // missing may not show).
    QVERIFY2(last >= 1000 + left - 4, qPrintable(QString::number(last)));

    // Back to the first file's last picture, then steps across into the one cut short
    // and on past what is left of it.
    w->mainDashcam()->setPosition(596);
    QVERIFY(settledAt(5960));
    QCOMPARE(pictureShows(149), 149);
    QTest::keyClick(w, Qt::Key_Right);
    QCOMPARE(pictureShows(1000), 1000);
    showsPictureLeft(1000);
    QTRY_VERIFY_WITH_TIMEOUT(noticeNamesIt(), 30000);
    for (int i = 0; i < left + 5; ++i)
        QTest::keyClick(w, Qt::Key_Right);
    QCOMPARE(pictureShows(last), last);
    showsPictureLeft(last);
}

void TestMainWindowSeek::playFromALastPicture_data()
{
    // Where the last picture is ("file", "first" or "last" file of the trip), how it was
    // reached ("s" a seek to it, "r" a step onto it), and what comes then ("space", or
    // "row": the row double-clicked).
    QTest::addColumn<QString>("where");
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("then");
    QTest::newRow("file, sought, Space") << "file"
                                         << "s"
                                         << "space";
    QTest::newRow("file, stepped, its row double-clicked") << "file"
                                                           << "r"
                                                           << "row";
    QTest::newRow("trip's first file, sought, Space") << "first"
                                                      << "s"
                                                      << "space";
    QTest::newRow("trip's first file, stepped, Space") << "first"
                                                       << "r"
                                                       << "space";
    QTest::newRow("trip's last file, stepped, Space") << "last"
                                                      << "r"
                                                      << "space";
}

void TestMainWindowSeek::playFromALastPicture()
{
    // Paused on a file's last picture, Space: the file ends as if played there, so the
    // trip goes on into its next file (or ends after its last). Its row double-clicked
    // plays it from its start.
    QFETCH(QString, where);
    QFETCH(QString, how);
    QFETCH(QString, then);
    w->form()->actionOff->trigger();
    const auto continuousAgain = qScopeGuard([this] { w->form()->actionOn->trigger(); });
    const int row = where == "file" ? MainWindowTest::rowOf(w, "20240705_130000_F.MP4")
                                    : tripRowOf("20240705_140000_F.MP4");
    playRow(row);
    pause();
    const qint64 last = (where == "file"   ? 8000
                         : where == "last" ? 2 * memberSeconds * 1000
                                           : memberSeconds * 1000) -
                        frameMs;
    w->mainDashcam()->setPosition(int((how == "r" ? last - frameMs : last) / 10));
    QVERIFY(settledAt(how == "r" ? last - frameMs : last));
    if (how == "r") {
        QTest::keyClick(w, Qt::Key_Right);
        QVERIFY(settledAt(last));
    }
    const int picture = where == "file" ? 199 : where == "last" ? 1149 : 149;
    QCOMPARE(pictureShows(picture), picture);
    m_sinceSeek.clear();
    if (then == "row") {
        emit fileTable()->cellDoubleClicked(row, FormList::FileColumn);
        QTRY_VERIFY_WITH_TIMEOUT(
            engine()->state() == media::PlayingState && m_reported > 300 && m_reported < 3000, 30000);
    } else if (where == "first") {
        QTest::keyClick(w, Qt::Key_Space);
        QTRY_VERIFY_WITH_TIMEOUT(w->mainDashcam()->getGroupPlayIndex() == 1 && m_reported > 6200, 30000);
        QCOMPARE(engine()->state(), media::PlayingState);
    } else {
        QTest::keyClick(w, Qt::Key_Space);
        if (where == "last")
            QTRY_VERIFY_WITH_TIMEOUT(w->mainDashcam()->getGroupLastFile(), 30000);
        else
            QTRY_COMPARE_WITH_TIMEOUT(engine()->mediaStatus(), media::EndOfMedia, 30000);
        QTRY_COMPARE_WITH_TIMEOUT(lastStatus(*m_status), StoppedState, 30000);
    }
}

void TestMainWindowSeek::stepsAcrossShowOnlyTheirPictures_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("steps");
    QTest::newRow("one step back") << 1000 << -1;
    QTest::newRow("quick steps back") << 1002 << -6;
    QTest::newRow("one step forward") << 149 << 1;
    QTest::newRow("quick steps forward") << 147 << 6;
}

void TestMainWindowSeek::stepsAcrossShowOnlyTheirPictures()
{
    // Steps across a trip's boundary: the picture goes from one picture to the next,
    // never black and never another picture of the file opened (its first) between.
    QFETCH(int, from);
    QFETCH(int, steps);
    playRow(tripRowOf("20240705_140000_F.MP4"));
    pause();
    const auto at = [](int number) {
        return number >= 1000 ? memberSeconds * 1000 + (number - 1000) * frameMs : number * frameMs;
    };
    w->mainDashcam()->setPosition(int(at(from) / 10));
    QVERIFY(settledAt(at(from)));
    QCOMPARE(pictureShows(from), from);

    // Every picture handed to the large picture, and what each paint showed (-2: black).
    media::VideoOutput *output = engine()->renderer();
    QVERIFY(output);
    QList<int> handed, painted;
    const QMetaObject::Connection onFrame = connect(output, &media::VideoOutput::frameReceived, this, [&] {
        handed << (output->currentFrame().isNull() ? -2 : MainWindowTest::numberIn(output->currentFrame()));
    });
    const QMetaObject::Connection onPaint = connect(output, &media::VideoOutput::framePainted, this, [&] {
        painted << (output->currentFrame().isNull() ? -2 : MainWindowTest::numberIn(output->currentFrame()));
    });
    const auto forget = qScopeGuard([=] {
        disconnect(onFrame);
        disconnect(onPaint);
    });
    BlackPictureWatch black(output);
    for (int i = 0; i < qAbs(steps); ++i)
        QTest::keyClick(w, steps > 0 ? Qt::Key_Right : Qt::Key_Left);
    // The numbers in step order across the boundary (149 and 1000 are neighbours).
    QList<int> order;
    for (int n = 140; n < 150; ++n)
        order << n;
    for (int n = 1000; n < 1010; ++n)
        order << n;
    const int to = order.at(order.indexOf(from) + steps);
    QCOMPARE(pictureShows(to), to);
    QVERIFY(settledAt(at(to)));
    deliverQueued();
    QCOMPARE(black.count(), 0);
    const auto numbers = [](const QList<int> &list) {
        QStringList texts;
        for (int n : list)
            texts << QString::number(n);
        return texts.join(' ');
    };
    const QString seen = QStringLiteral("handed %1, painted %2").arg(numbers(handed), numbers(painted));
    // Each picture shown lies between the two, in the steps' direction.
    int last = order.indexOf(from);
    for (const QList<int> *shown : {&handed, &painted}) {
        last = order.indexOf(from);
        for (int number : *shown) {
            const int index = order.indexOf(number);
            QVERIFY2(index >= 0, qPrintable(seen));
            QVERIFY2(steps > 0 ? index >= last : index <= last, qPrintable(seen));
            last = index;
        }
    }
    QVERIFY2(handed.contains(to), qPrintable(seen));
}

void TestMainWindowSeek::playingAcrossATripBoundary()
{
    // A trip played across its boundary goes from the first file's pictures to the
    // next file's, in order, with no black picture between.
    playRow(tripRowOf("20240705_140000_F.MP4"));
    pause();
    w->mainDashcam()->setPosition(int((memberSeconds * 1000 - 600) / 10));
    QVERIFY(settledAt(memberSeconds * 1000 - 600, frameMs));

    media::VideoOutput *output = engine()->renderer();
    QVERIFY(output);
    QList<int> painted;
    const QMetaObject::Connection onPaint = connect(output, &media::VideoOutput::framePainted, this, [&] {
        painted << (output->currentFrame().isNull() ? -2 : MainWindowTest::numberIn(output->currentFrame()));
    });
    const auto forget = qScopeGuard([=] { disconnect(onPaint); });
    BlackPictureWatch black(output);
    QTest::keyClick(w, Qt::Key_Space);
    QTRY_VERIFY_WITH_TIMEOUT(
        w->mainDashcam()->getGroupPlayIndex() == 1 && m_reported > memberSeconds * 1000 + 400, 30000);
    // The picture of that moment is painted a moment after its report, on a busy machine.
    const auto paintedPast = [&] {
        return std::any_of(painted.cbegin(), painted.cend(), [](int n) { return n >= 1010; });
    };
    QTRY_VERIFY_WITH_TIMEOUT(paintedPast(), 30000);
    QCOMPARE(black.count(), 0);
    pause();
    QStringList seen;
    for (int n : qAsConst(painted))
        seen << QString::number(n);
    // In order: the first file's last pictures (up to 149), then the second's from 1000.
    int last = 0;
    for (int n : qAsConst(painted)) {
        const int order = n >= 1000 ? n - 1000 + 150 : n;
        QVERIFY2(n >= 0 && order >= last, qPrintable(seen.join(' ')));
        last = order;
    }
    QVERIFY2(paintedPast(), qPrintable(seen.join(' ')));
}

void TestMainWindowSeek::chartClickMovesBothPictures_data()
{
    QTest::addColumn<bool>("playing");
    QTest::newRow("paused") << false;
    QTest::newRow("playing") << true;
}

void TestMainWindowSeek::chartClickMovesBothPictures()
{
    // A front file and its rear one shown together: a click on the G-sensor chart sends
    // both pictures to the moment clicked, as the position bar does.
    QFETCH(bool, playing);
    const std::shared_ptr<void> both = playBothCameras();
    QVERIFY(both);
    media::Player *rear = w->secondDashcam()->mediaPlayer();
    if (!playing)
        pause();
    QTRY_VERIFY_WITH_TIMEOUT(playing || rear->state() == media::PausedState, 30000);

    const qint64 target = seek(ChartClick, 0.7);
    QVERIFY(target > 4000 && target < 7000);
    if (playing) {
        QTRY_VERIFY_WITH_TIMEOUT(!rear->seekPending() && !engine()->seekPending() && !m_sinceSeek.isEmpty(),
                                 30000);
        QVERIFY2(qAbs(rear->position() - engine()->position()) < 600,
                 qPrintable(QStringLiteral("%1 %2").arg(rear->position()).arg(engine()->position())));
        QVERIFY(rear->position() >= target - frameMs && rear->position() < target + 3000);
    } else {
        QVERIFY(settledAt(target, frameMs));
        QTRY_VERIFY_WITH_TIMEOUT(!rear->seekPending() && qAbs(rear->position() - target) <= frameMs, 30000);
        QCOMPARE(rear->state(), media::PausedState);
        // And Play starts both there.
        QTest::keyClick(w, Qt::Key_Space);
        QTRY_VERIFY_WITH_TIMEOUT(rear->state() == media::PlayingState && !rear->seekPending(), 30000);
        QVERIFY(qAbs(rear->position() - engine()->position()) < 600);
    }
}

MAP_TEST_MAIN(TestMainWindowSeek)
#include "tst_mainwindow_seek.moc"
