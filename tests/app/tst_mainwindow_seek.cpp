// Seeks and frame steps through the window's own controls, on clips made with ffmpeg
// that carry telemetry, played by the real engine: a click or a drag on the position
// bar, a click on the G-sensor chart or on the edit slider, after no step, a step
// forward or a step back, paused and playing; and a trip of two clips, sought into
// and stepped across both ways. Each checks where the engine is, the position the
// main player reports, and what the window shows of it: the time, the bar or the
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

private:
    QString path(const QString &name) const { return m_dir.filePath(name); }
    QTableWidget *fileTable() const { return MainWindowTest::fileTable(w); }
    media::Player *engine() const { return w->mainDashcam()->mediaPlayer(); }
    bool inEditMode() const { return w->currentOpMode() == EditMode; }
    // Plays a row from its start, in view mode.
    void playRow(int row);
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

    QTemporaryDir m_dir;
    MainWindow *w = nullptr;
    std::unique_ptr<QSignalSpy> m_status;
    qint64 m_reported = -1;
    QVector<qint64> m_sinceSeek; // positions reported since the last seek() was asked
    int m_clipRow = -1;
    int m_tripRow = -1;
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

    MainWindowTest::playlistButton(w, 1)->click();
    QVERIFY(w->addFileDialog());
    emit w->addFileDialog()->openFileList({QUrl::fromLocalFile(path("20240705_090500_F.MP4")),
                                           QUrl::fromLocalFile(path("20240705_100000_F.MP4")),
                                           QUrl::fromLocalFile(path("20240705_100006_F.MP4"))});
    w->addFileDialog()->close();
    QTRY_COMPARE_WITH_TIMEOUT(w->playlist()->getListTotal(), 3, 30000);
    m_clipRow = MainWindowTest::rowOf(w, "20240705_090500_F.MP4");
    const int first = MainWindowTest::rowOf(w, "20240705_100000_F.MP4");
    const int second = MainWindowTest::rowOf(w, "20240705_100006_F.MP4");
    QVERIFY(m_clipRow >= 0 && first >= 0 && second >= 0);
    QVERIFY(MainWindowTest::groupRows(w, {first, second}));
    for (int row = 0; row < fileTable()->rowCount(); ++row)
        if (!fileTable()->isRowHidden(row) && row != m_clipRow)
            m_tripRow = row;
    QVERIFY(m_tripRow >= 0);
}

void TestMainWindowSeek::cleanupTestCase()
{
    m_status.reset();
    delete w;
}

void TestMainWindowSeek::playRow(int row)
{
    if (inEditMode()) {
        w->transportBar()->form()->ed_btn_cancel->click();
        w->exportDialog()->form()->msLeave_btn_ok->click();
        QTRY_COMPARE(w->currentOpMode(), ViewMode);
    }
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
    return engine()->position() + member * memberSeconds * 1000LL;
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

MAP_TEST_MAIN(TestMainWindowSeek)
#include "tst_mainwindow_seek.moc"
