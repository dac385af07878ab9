// The window driven by real X11 pointer and key events at a hand's pace (xdotool under
// Xvfb, tests/support/handinput.h), on a clip made with ffmpeg and played by the real
// engine. Between a press, its moves and its release the window paints, takes the
// player's position reports and lays out what it has just shown, as on a desktop;
// Qt Test's own events come all at once and never show what that does.
#include "dashcam.h"
#include "exportjobs.h"
#include "formcontrol.h"
#include "formcontrol_form.h"
#include "formcontrolsecond.h"
#include "formcontrolsecond_form.h"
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

#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

using MainWindowTest::lastStatus;

namespace {

const int clipSeconds = 25;
// The clip's frames, 25 a second.
const qint64 frameMs = 40;

enum Marker { StartMarker, EndMarker };

QString twoDigits(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

} // namespace

Q_DECLARE_METATYPE(Marker)

class TestMainWindowHand : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void firstMarkerDragAfterTheScissors_data();
    void firstMarkerDragAfterTheScissors();
    void keysReachTheWindow();

private:
    QString path(const QString &name) const { return m_dir.filePath(name); }
    media::Player *engine() const { return w->mainDashcam()->mediaPlayer(); }
    SliderStyle *editSlider() const { return w->transportBar()->getEditSlider(); }
    Ui_FormControl *bar() const { return w->transportBar()->form(); }
    // Back in view mode (Cancel and its Yes), the clip playing from its start.
    void playClip();
    // The clip paused at `ms` (a click on the position bar, paused).
    void pauseAt(qint64 ms);
    // The scissors clicked by hand; edit mode shown with its range laid out.
    void scissors();
    // Waits until the engine stands paused (no seek under way) within two frames after
    // `ms`; false when it does not come.
    bool pictureAt(qint64 ms);
    // The range OK would cut, in whole seconds: OK pressed, the output settings shown,
    // and closed again.
    QPair<int, int> rangeOkCuts();

    QTemporaryDir m_dir;
    MainWindow *w = nullptr;
    HandInput m_hand;
    std::unique_ptr<QSignalSpy> m_status;
    int m_clipRow = -1;
};

void TestMainWindowHand::initTestCase()
{
    if (!HandInput::unavailable().isEmpty())
        QSKIP(qPrintable(HandInput::unavailable()));
    QVERIFY(m_dir.isValid());
    MainWindowTest::pinWebEngineFolders();
    QVERIFY(QDir().mkpath(path("home")));
    qputenv("HOME", path("home").toUtf8());
    QVERIFY(MainWindowTest::makeCameraClip(path("20240705_090500_F.MP4"), clipSeconds,
                                           QDateTime(QDate(2024, 7, 5), QTime(9, 5)), 7,
                                           QStringLiteral("testsrc=size=160x120")));

    MainWindow::Services services;
    services.mapLoader = stubLoader();
    services.settingsFolder = path("settings");
    w = new MainWindow(services, nullptr);
    // A large screen's window, as a user gives it.
    w->setGeometry(0, 0, 1920, 1080);
    QVERIFY(MainWindowTest::showAndWaitForMap(w));
    QVERIFY2(m_hand.focus(w), qPrintable(m_hand.error()));
    m_status = std::make_unique<QSignalSpy>(w->mainDashcam(), &Dashcam::PlayStatusChanged);

    MainWindowTest::playlistButton(w, 1)->click();
    QVERIFY(w->addFileDialog());
    emit w->addFileDialog()->openFileList({QUrl::fromLocalFile(path("20240705_090500_F.MP4"))});
    w->addFileDialog()->close();
    QTRY_COMPARE_WITH_TIMEOUT(w->playlist()->getListTotal(), 1, 30000);
    m_clipRow = MainWindowTest::rowOf(w, "20240705_090500_F.MP4");
    QVERIFY(m_clipRow >= 0);
}

void TestMainWindowHand::cleanupTestCase()
{
    m_status.reset();
    delete w;
}

void TestMainWindowHand::playClip()
{
    if (w->currentOpMode() == EditMode) {
        bar()->ed_btn_cancel->click();
        w->exportDialog()->form()->msLeave_btn_ok->click();
        QTRY_COMPARE(w->currentOpMode(), ViewMode);
    }
    m_status->clear();
    emit MainWindowTest::fileTable(w)->cellDoubleClicked(m_clipRow, FormList::FileColumn);
    QTRY_COMPARE_WITH_TIMEOUT(lastStatus(*m_status), PlayingState, 30000);
    QTRY_VERIFY_WITH_TIMEOUT(engine()->position() > 300, 30000);
}

bool TestMainWindowHand::pictureAt(qint64 ms)
{
    const bool stands = QTest::qWaitFor(
        [&] {
            return engine()->isPaused() && !engine()->seekPending() && engine()->position() >= ms &&
                   engine()->position() <= ms + 2 * frameMs;
        },
        30000);
    if (!stands)
        qWarning("asked for %lld ms: the engine is at %lld (paused %d, seeking %d)", ms, engine()->position(),
                 engine()->isPaused(), engine()->seekPending());
    return stands;
}

void TestMainWindowHand::pauseAt(qint64 ms)
{
    bar()->btn_paly->click();
    QTRY_COMPARE_WITH_TIMEOUT(lastStatus(*m_status), PausedState, 30000);
    SliderCustomer3 *position = w->form()->playSlider;
    // The bar's pixel of `ms`, and the position that click asks for.
    const int x = int(ms / 10 * position->width() / position->maximum());
    QTest::mouseClick(position, Qt::LeftButton, Qt::NoModifier, QPoint(x, position->height() / 2));
    QVERIFY(qAbs(position->value() * 10LL - ms) < 1000);
    QVERIFY(pictureAt(position->value() * 10LL));
}

void TestMainWindowHand::scissors()
{
    QPushButton *cut = w->secondControlBar()->form()->btn_cut;
    QVERIFY2(m_hand.click(cut, cut->rect().center()), qPrintable(m_hand.error()));
    QTRY_COMPARE(w->currentOpMode(), EditMode);
    // What a user waits for before reaching for a marker: the range drawn over the whole
    // clip.
    QTRY_COMPARE(bar()->label_cuttime_left->text(), QStringLiteral("00:00 ~ 00:%1").arg(clipSeconds));
    QTRY_COMPARE(editSlider()->endPixel(), editSlider()->width() - 18);
}

QPair<int, int> TestMainWindowHand::rangeOkCuts()
{
    bar()->ed_btn_ok->click();
    FormDialog *dialog = w->exportDialog();
    if (!dialog->isVisible() || dialog->currentFrame() != FrameOutputSetting)
        return {-1, -1};
    const ExportJobs::EditRange range =
        ExportJobs::readEditRange(w->transportBar()->getEditTimeRangeLeftText());
    dialog->form()->os_btn_cancel->click();
    if (!range.valid)
        return {-1, -1};
    return {range.startSecond, range.endSecond};
}

void TestMainWindowHand::firstMarkerDragAfterTheScissors_data()
{
    QTest::addColumn<Marker>("marker");
    QTest::addColumn<bool>("playing");
    QTest::addColumn<int>("pausedAt"); // ms
    QTest::addColumn<int>("second");   // where the marker is let go
    QTest::addColumn<int>("moves");    // made 50 ms apart
    QTest::newRow("end marker, paused") << EndMarker << false << 6000 << 14 << 1;
    QTest::newRow("start marker, paused") << StartMarker << false << 20000 << 8 << 1;
    QTest::newRow("end marker, playing") << EndMarker << true << 6000 << 14 << 1;
    QTest::newRow("start marker, playing") << StartMarker << true << 12000 << 8 << 1;
    QTest::newRow("end marker, paused, a slow drag") << EndMarker << false << 6000 << 14 << 5;
}

void TestMainWindowHand::firstMarkerDragAfterTheScissors()
{
    QFETCH(Marker, marker);
    QFETCH(bool, playing);
    QFETCH(int, pausedAt);
    QFETCH(int, second);
    QFETCH(int, moves);
    playClip();
    pauseAt(pausedAt);
    scissors();
    if (playing) {
        QPushButton *play = w->transportBar()->editPlayButton();
        QVERIFY2(m_hand.click(play, play->rect().center()), qPrintable(m_hand.error()));
        QTRY_COMPARE_WITH_TIMEOUT(lastStatus(*m_status), PlayingState, 30000);
    }

    // Onto the marker and press, 50 ms, a move (or a few, 50 ms apart) on to the middle
    // of the second, 50 ms, release.
    SliderStyle *slider = editSlider();
    const int y = slider->height() / 2;
    const int from = (marker == EndMarker ? slider->endPixel() : slider->startPixel()) + 4;
    const int to = slider->ProgToPos(second * 100 + 50);
    QVector<QPoint> path{{from, y}};
    for (int k = 1; k <= moves; ++k)
        path << QPoint(from + (to - from) * k / moves, y);
    QVERIFY2(m_hand.drag(slider, path), qPrintable(m_hand.error()));

    // The marker where it was let go; the handle, the picture and the position label on
    // it; the fields and the range text its second, and OK cuts that range.
    const int start = marker == StartMarker ? second : 0;
    const int end = marker == EndMarker ? second : clipSeconds;
    const auto wrong = [&] {
        QStringList what;
        const int markerValue = marker == StartMarker ? slider->getEditStartTime() : slider->getEditEndTime();
        if (markerValue / 100 != second)
            what << QStringLiteral("marker at %1").arg(markerValue);
        const int markerPixel = marker == StartMarker ? slider->startPixel() : slider->endPixel();
        if (slider->handlePixel() != markerPixel)
            what << QStringLiteral("handle at pixel %1, marker at %2")
                        .arg(slider->handlePixel())
                        .arg(markerPixel);
        const QString range = QStringLiteral("00:%1 ~ 00:%2").arg(twoDigits(start), twoDigits(end));
        if (bar()->label_cuttime_left->text() != range)
            what << "range text " + bar()->label_cuttime_left->text();
        if (w->transportBar()->getEditTimeRangeLeftText() != range)
            what << "fields " + w->transportBar()->getEditTimeRangeLeftText();
        const qint64 shown = engine()->position();
        if (!engine()->isPaused() || engine()->seekPending() || shown < markerValue * 10LL ||
            shown > markerValue * 10LL + 2 * frameMs)
            what << QStringLiteral("picture at %1 ms (paused %2)").arg(shown).arg(engine()->isPaused());
        if (bar()->label_lefttime->text() != QStringLiteral("00:") + twoDigits(second))
            what << "position label " + bar()->label_lefttime->text();
        return what.join(QStringLiteral(", "));
    };
    QTRY_COMPARE_WITH_TIMEOUT(wrong(), QString(), 30000);
    QCOMPARE(rangeOkCuts(), qMakePair(start, end));
}

// The keyboard by hand reaches the window once it has the focus back after edit mode's
// dialogs: Space pauses, and a held key repeats as a keyboard does.
void TestMainWindowHand::keysReachTheWindow()
{
    playClip();
    QVERIFY2(m_hand.focus(w), qPrintable(m_hand.error()));
    QVERIFY2(m_hand.keys(QStringLiteral("space")), qPrintable(m_hand.error()));
    QTRY_COMPARE_WITH_TIMEOUT(lastStatus(*m_status), PausedState, 30000);
    m_hand.resetCounts();
    // A key the window has no use for, held past the server's repeat delay.
    QVERIFY2(m_hand.holdKey(QStringLiteral("a"), 1000), qPrintable(m_hand.error()));
    QVERIFY2(m_hand.counts().keyPresses > 1, qPrintable(QString::number(m_hand.counts().keyPresses)));
}

MAP_TEST_MAIN(TestMainWindowHand)
#include "tst_mainwindow_hand.moc"
