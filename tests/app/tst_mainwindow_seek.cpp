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
#include "slidercustomer3.h"
#include "sliderstyle.h"

#include "screenshot.h"
#include "vexa_global.h"
#include "videowidget.h"

#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

using MainWindowTest::lastStatus;

namespace {

// The clips' frames, 25 a second.
const qint64 frameMs = 40;
const int clipSeconds = 10;
const int memberSeconds = 6;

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
    void quickStepsAreEachMade_data();
    void quickStepsAreEachMade();
    void heldKeyStepsAndStops();
    void tripPauseAsTheNextFileOpens();
    void tripMemberThatCannotBeRead();
    void chartClickMovesBothPictures_data();
    void chartClickMovesBothPictures();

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

    MainWindowTest::playlistButton(w, 1)->click();
    QVERIFY(w->addFileDialog());
    QList<QUrl> files;
    for (const char *name :
         {"20240705_090500_F.MP4", "20240705_100000_F.MP4", "20240705_100006_F.MP4", "20240705_130000_F.MP4",
          "20240705_140000_F.MP4", "20240705_140006_F.MP4", "20240705_150000_F.MP4", "20240705_150006_F.MP4"})
        files << QUrl::fromLocalFile(path(name));
    emit w->addFileDialog()->openFileList(files);
    w->addFileDialog()->close();
    QTRY_COMPARE_WITH_TIMEOUT(w->playlist()->getListTotal(), files.size(), 60000);
    QTRY_VERIFY_WITH_TIMEOUT(!w->mainDashcam()->isAddingFiles(), 30000);
    for (const auto &trip : {std::make_pair("20240705_140000_F.MP4", "20240705_140006_F.MP4"),
                             std::make_pair("20240705_150000_F.MP4", "20240705_150006_F.MP4")})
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

void TestMainWindowSeek::checkShown()
{
    QVector<VideoInfo_t> samples;
    QVERIFY(w->mainDashcam()->getVideoInfo(samples));
    const qint64 reported = m_reported;
    QVERIFY(reported >= 0 && reported / 1000 < samples.size());
    if (inEditMode()) {
        QCOMPARE(w->transportBar()->form()->label_lefttime->text(), minutesSeconds(reported));
        // The handle stands where the slider was clicked, within a pixel of it.
        SliderStyle *edit = w->transportBar()->getEditSlider();
        QVERIFY2(qAbs(edit->getCurrentTime() * 10LL - reported) <= 100,
                 qPrintable(QStringLiteral("%1 %2").arg(edit->getCurrentTime()).arg(reported)));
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
    addNotPlayed("20240705_130000_F.MP4");

    emit w->secondControlBar()->cut();
    QTRY_COMPARE(w->currentOpMode(), EditMode);
    SliderStyle *edit = w->transportBar()->getEditSlider();
    edit->repaint();
    QTRY_COMPARE(w->transportBar()->form()->label_righttime->text(), QStringLiteral("00:08"));
    QCOMPARE(w->transportBar()->getEditTimeRangeLeftText(), QStringLiteral("00:00 ~ 00:08"));
    QCOMPARE(edit->handlePixel(), edit->startPixel());
    QCOMPARE(edit->getCurrentTime(), 0);
    QCOMPARE(w->transportBar()->form()->label_lefttime->text(), QStringLiteral("00:00"));
    QCOMPARE(engine()->position(), 0);
    QCOMPARE(pictureShows(0), 0);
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

    for (int i = 0; i < qAbs(steps); ++i)
        QTest::keyClick(w, steps > 0 ? Qt::Key_Right : Qt::Key_Left);
    QCOMPARE(pictureShows(to), to);
    const qint64 expected = at(to);
    QVERIFY(settledAt(expected));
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

void TestMainWindowSeek::tripPauseAsTheNextFileOpens()
{
    // Playing into the trip's second file, Space the moment it starts opening: it opens
    // paused and stays so.
    playRow(tripRowOf("20240705_140000_F.MP4"));
    w->mainDashcam()->setPosition(500);
    QTRY_VERIFY_WITH_TIMEOUT(m_reported >= 5000 && engine()->state() == media::PlayingState, 30000);
    bool pressed = false;
    const QMetaObject::Connection onChange =
        connect(w->mainDashcam(), &Dashcam::MediaPathChanged, this, [&](const QString &file) {
            if (!pressed && file.endsWith("20240705_140006_F.MP4")) {
                pressed = true;
                QTest::keyClick(w, Qt::Key_Space);
            }
        });
    const auto forget = qScopeGuard([onChange] { disconnect(onChange); });
    QTRY_VERIFY_WITH_TIMEOUT(pressed, 30000);
    QTRY_COMPARE_WITH_TIMEOUT(lastStatus(*m_status), PausedState, 30000);
    QVERIFY(settledAt(6000, frameMs));
    QCOMPARE(w->mainDashcam()->getGroupPlayIndex(), 1);
    QCOMPARE(pictureShows(1000), 1000);
    // Still paused a few reports later.
    const int reports = m_sinceSeek.size();
    QTRY_VERIFY_WITH_TIMEOUT(m_sinceSeek.size() >= reports + 3, 30000);
    QCOMPARE(engine()->state(), media::PausedState);
    QCOMPARE(m_reported, 6000);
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
    if (MainWindowTest::rowOf(w, "20240705_160000_F.MP4") < 0) {
        MainWindowTest::playlistButton(w, 1)->click();
        QVERIFY(w->addFileDialog());
        // The browser adds the rear file after the front one chosen.
        emit w->addFileDialog()->openFileList({QUrl::fromLocalFile(path("20240705_160000_F.MP4")),
                                               QUrl::fromLocalFile(path("20240705_160000_R.MP4"))});
        w->addFileDialog()->close();
        QTRY_VERIFY_WITH_TIMEOUT(MainWindowTest::rowOf(w, "20240705_160000_R.MP4") >= 0, 30000);
        QTRY_VERIFY_WITH_TIMEOUT(!w->mainDashcam()->isAddingFiles(), 30000);
    }
    if (VEXA_global::currentDisplayMode != 1)
        emit w->secondControlBar()->displayModeChange();
    const auto displayModeOff = qScopeGuard([this] {
        if (VEXA_global::currentDisplayMode == 1)
            emit w->secondControlBar()->displayModeChange();
    });
    playRow(MainWindowTest::rowOf(w, "20240705_160000_F.MP4"));
    media::Player *rear = w->secondDashcam()->mediaPlayer();
    QTRY_VERIFY_WITH_TIMEOUT(w->secondDashcam()->getMediaPath().endsWith("20240705_160000_R.MP4") &&
                                 rear->state() == media::PlayingState,
                             30000);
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
