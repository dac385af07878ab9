// The window driven by real X11 pointer and key events at a hand's pace (xdotool under
// Xvfb, tests/support/handinput.h), on clips made with ffmpeg and played by the real
// engine: the first marker drag after the scissors, cut times typed after full screen or
// a file change, and arrow keys pressed or held, on a file and across a trip's files,
// counted by the pictures' own numbers. Between a press, its moves and its
// release the window paints, takes the player's position reports and lays out what it has just shown, as on a
// desktop; Qt Test's own events come all at once and never show what that does.
#include "dashcam.h"
#include "exportjobs.h"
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
#include "videowidget.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QWindow>
#include <QtTest>

using MainWindowTest::lastStatus;

namespace {

const int clipSeconds = 25;
// The clip's frames, 25 a second.
const qint64 frameMs = 40;

enum Marker { StartMarker, EndMarker };
// What comes before cut times are typed.
enum Before { FullScreenBefore, FullScreenInEditMode, NextRowPlayed };

// Counts the presses of one key (repeats included) that reach a window.
class KeyCounter : public QObject
{
public:
    explicit KeyCounter(Qt::Key key) : key(key) {}
    int presses = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == key)
            ++presses;
        return false;
    }

private:
    Qt::Key key;
};

QString twoDigits(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

} // namespace

Q_DECLARE_METATYPE(Marker)
Q_DECLARE_METATYPE(Before)

class TestMainWindowHand : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void firstMarkerDragAfterTheScissors_data();
    void firstMarkerDragAfterTheScissors();
    void typedCutTimes_data();
    void typedCutTimes();
    void keysReachTheWindow();
    void stepsByHand_data();
    void stepsByHand();

private:
    QString path(const QString &name) const { return m_dir.filePath(name); }
    media::Player *engine() const { return w->mainDashcam()->mediaPlayer(); }
    SliderStyle *editSlider() const { return w->transportBar()->getEditSlider(); }
    Ui_FormControl *bar() const { return w->transportBar()->form(); }
    // Back in view mode (Cancel and its Yes), the clip (or `row`) playing from its start.
    void playClip(int row = -1);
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
    // What does not show `second` (empty when all do): `marker`, the handle on it, the
    // engine's picture paused there, the position label; and the cut-time fields
    // reading `fields`.
    QString differsFromMarker(Marker marker, int second, const QString &fields);
    // The large picture to full screen and back as a hand does it: Alt+Return, Escape.
    void fullScreenAndBack();
    // A time typed as users do: a click into the field, all of it selected, the two
    // digits, Return.
    void typeInto(QLineEdit *field, int value);

    QTemporaryDir m_dir;
    MainWindow *w = nullptr;
    HandInput m_hand;
    std::unique_ptr<QSignalSpy> m_status;
    int m_clipRow = -1;
    int m_numberedRow = -1;
    int m_tripRow = -1;
};

void TestMainWindowHand::initTestCase()
{
    if (!HandInput::unavailable().isEmpty())
        QSKIP(qPrintable(HandInput::unavailable()));
    QVERIFY(m_dir.isValid());
    QVERIFY(MainWindowTest::useHome(path("home")));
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

    // Clips whose pictures show their own numbers: an 8-s file, and a trip of two 6-s
    // files (the second numbered from 1000).
    QVERIFY(MainWindowTest::makeNumberedFileAndTrip(QDir(m_dir.path())));

    MainWindowTest::playlistButton(w, 1)->click();
    QVERIFY(w->addFileDialog());
    emit w->addFileDialog()->openFileList({QUrl::fromLocalFile(path("20240705_090500_F.MP4")),
                                           QUrl::fromLocalFile(path("20240705_130000_F.MP4")),
                                           QUrl::fromLocalFile(path("20240705_140000_F.MP4")),
                                           QUrl::fromLocalFile(path("20240705_140006_F.MP4"))});
    w->addFileDialog()->close();
    QTRY_COMPARE_WITH_TIMEOUT(w->playlist()->getListTotal(), 4, 30000);
    QTRY_VERIFY_WITH_TIMEOUT(!w->mainDashcam()->isAddingFiles(), 30000);
    m_numberedRow = MainWindowTest::rowOf(w, "20240705_130000_F.MP4");
    QVERIFY(MainWindowTest::groupRows(w, {MainWindowTest::rowOf(w, "20240705_140000_F.MP4"),
                                          MainWindowTest::rowOf(w, "20240705_140006_F.MP4")}));
    QTableWidget *table = MainWindowTest::fileTable(w);
    for (int row = 0; row < table->rowCount(); ++row)
        if (!table->isRowHidden(row) && table->item(row, FormList::PathColumn)->text().contains(';'))
            m_tripRow = row;
    m_clipRow = MainWindowTest::rowOf(w, "20240705_090500_F.MP4");
    QVERIFY(m_clipRow >= 0 && m_numberedRow >= 0 && m_tripRow >= 0);
}

void TestMainWindowHand::cleanupTestCase()
{
    m_status.reset();
    delete w;
}

void TestMainWindowHand::playClip(int row)
{
    if (w->currentOpMode() == EditMode) {
        bar()->ed_btn_cancel->click();
        w->exportDialog()->form()->msLeave_btn_ok->click();
        QTRY_COMPARE(w->currentOpMode(), ViewMode);
    }
    m_status->clear();
    emit MainWindowTest::fileTable(w)->cellDoubleClicked(row < 0 ? m_clipRow : row, FormList::FileColumn);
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

QString TestMainWindowHand::differsFromMarker(Marker marker, int second, const QString &fields)
{
    SliderStyle *slider = editSlider();
    QStringList what;
    const int markerValue = marker == StartMarker ? slider->getEditStartTime() : slider->getEditEndTime();
    if (markerValue / 100 != second)
        what << QStringLiteral("marker at %1").arg(markerValue);
    const int markerPixel = marker == StartMarker ? slider->startPixel() : slider->endPixel();
    if (slider->handlePixel() != markerPixel)
        what
            << QStringLiteral("handle at pixel %1, marker at %2").arg(slider->handlePixel()).arg(markerPixel);
    if (w->transportBar()->getEditTimeRangeLeftText() != fields)
        what << "fields " + w->transportBar()->getEditTimeRangeLeftText();
    const qint64 shown = engine()->position();
    if (!engine()->isPaused() || engine()->seekPending() || shown < markerValue * 10LL ||
        shown > markerValue * 10LL + 2 * frameMs)
        what << QStringLiteral("picture at %1 ms (paused %2)").arg(shown).arg(engine()->isPaused());
    if (bar()->label_lefttime->text() != QStringLiteral("00:") + twoDigits(second))
        what << "position label " + bar()->label_lefttime->text();
    return what.join(QStringLiteral(", "));
}

void TestMainWindowHand::fullScreenAndBack()
{
    FormDashcamPreview *large = w->mainCameraWindow();
    QVERIFY2(m_hand.keys(QStringLiteral("alt+Return")), qPrintable(m_hand.error()));
    QTRY_VERIFY_WITH_TIMEOUT(large->getFullScreenState(), 30000);
    QVERIFY(QTest::qWaitForWindowActive(large, 30000));
    // The keyboard is the window's again only once the picture has gone back: what follows
    // the key is not waited for, the picture's return is.
    QVERIFY2(m_hand.run({QStringLiteral("keydown"), QStringLiteral("Escape"), QStringLiteral("sleep"),
                         QStringLiteral("0.03"), QStringLiteral("keyup"), QStringLiteral("Escape")}),
             qPrintable(m_hand.error()));
    QTRY_VERIFY_WITH_TIMEOUT(!large->getFullScreenState(), 30000);
    QTRY_COMPARE(large->window(), static_cast<QWidget *>(w));
}

void TestMainWindowHand::typeInto(QLineEdit *field, int value)
{
    QVERIFY2(m_hand.click(field, field->rect().center()), qPrintable(m_hand.error()));
    QVERIFY2(m_hand.keys(QStringLiteral("ctrl+a")), qPrintable(m_hand.error()));
    for (const QChar digit : twoDigits(value))
        QVERIFY2(m_hand.keys(QString(digit)), qPrintable(m_hand.error()));
    QVERIFY2(m_hand.keys(QStringLiteral("Return")), qPrintable(m_hand.error()));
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
    const QString range = QStringLiteral("00:%1 ~ 00:%2").arg(twoDigits(start), twoDigits(end));
    const auto wrong = [&] {
        QString what = differsFromMarker(marker, second, range);
        if (bar()->label_cuttime_left->text() != range)
            what += ", range text " + bar()->label_cuttime_left->text();
        return what;
    };
    QTRY_COMPARE_WITH_TIMEOUT(wrong(), QString(), 30000);
    QCOMPARE(rangeOkCuts(), qMakePair(start, end));
}

void TestMainWindowHand::typedCutTimes_data()
{
    QTest::addColumn<Before>("before");
    QTest::addColumn<int>("start"); // the seconds typed
    QTest::addColumn<int>("end");
    QTest::newRow("after full screen and back") << FullScreenBefore << 9 << 20;
    QTest::newRow("full screen and back in edit mode") << FullScreenInEditMode << 9 << 20;
    // The 8-s file after the clip, opened by continuous playback.
    QTest::newRow("after the next row played") << NextRowPlayed << 3 << 6;
}

void TestMainWindowHand::typedCutTimes()
{
    // A start and an end typed by hand into the cut-time fields take the marker, the
    // handle, both pictures and the position label to them, whatever came before; OK
    // cuts what the fields read.
    QFETCH(Before, before);
    QFETCH(int, start);
    QFETCH(int, end);
    playClip();
    int length = clipSeconds;
    if (before == NextRowPlayed) {
        QVERIFY(w->isContinuousPlayback());
        // Near the clip's end, playing: it ends, and the next row plays.
        SliderCustomer3 *position = w->form()->playSlider;
        QTest::mouseClick(position, Qt::LeftButton, Qt::NoModifier,
                          QPoint(position->width() * 96 / 100, position->height() / 2));
        QTRY_COMPARE_WITH_TIMEOUT(w->mainDashcam()->getMediaPath(), path("20240705_130000_F.MP4"), 30000);
        QTRY_VERIFY_WITH_TIMEOUT(engine()->position() > 1000, 30000);
        length = 8;
        bar()->btn_paly->click();
        QTRY_COMPARE_WITH_TIMEOUT(lastStatus(*m_status), PausedState, 30000);
    } else {
        pauseAt(1000);
    }
    QVERIFY2(m_hand.focus(w), qPrintable(m_hand.error()));
    if (before == FullScreenBefore)
        fullScreenAndBack();
    if (QTest::currentTestFailed())
        return;

    QPushButton *cut = w->secondControlBar()->form()->btn_cut;
    QVERIFY2(m_hand.click(cut, cut->rect().center()), qPrintable(m_hand.error()));
    QTRY_COMPARE(w->currentOpMode(), EditMode);
    QTRY_COMPARE(bar()->label_cuttime_left->text(), QStringLiteral("00:00 ~ 00:%1").arg(twoDigits(length)));
    if (before == FullScreenInEditMode)
        fullScreenAndBack();
    if (QTest::currentTestFailed())
        return;

    typeInto(bar()->sec_start_lineEdit, start);
    if (QTest::currentTestFailed())
        return;
    QString fields = QStringLiteral("00:%1 ~ 00:%2").arg(twoDigits(start), twoDigits(length));
    QTRY_COMPARE_WITH_TIMEOUT(differsFromMarker(StartMarker, start, fields), QString(), 30000);
    typeInto(bar()->sec_end_lineEdit, end);
    if (QTest::currentTestFailed())
        return;
    fields = QStringLiteral("00:%1 ~ 00:%2").arg(twoDigits(start), twoDigits(end));
    QTRY_COMPARE_WITH_TIMEOUT(differsFromMarker(EndMarker, end, fields), QString(), 30000);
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

void TestMainWindowHand::stepsByHand_data()
{
    QTest::addColumn<bool>("trip");
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("holdMs"); // 0: five presses 0.3 s apart
    QTest::addColumn<int>("from");   // the number the picture shows
    QTest::newRow("file, Left five times") << false << "Left" << 0 << 100;
    QTest::newRow("file, Right five times") << false << "Right" << 0 << 100;
    QTest::newRow("file, Right held") << false << "Right" << 1500 << 40;
    QTest::newRow("file, Left held") << false << "Left" << 1500 << 150;
    QTest::newRow("trip, Right five times across") << true << "Right" << 0 << 147;
    QTest::newRow("trip, Left five times across") << true << "Left" << 0 << 1002;
    QTest::newRow("trip, Right held across") << true << "Right" << 1500 << 140;
}

void TestMainWindowHand::stepsByHand()
{
    // Each press of an arrow key, and each repeat of a held one, moves one picture, in
    // order, also across a trip's files; the time and the bar follow, and the picture
    // stops where the last press leaves it.
    QFETCH(bool, trip);
    QFETCH(QString, key);
    QFETCH(int, holdMs);
    QFETCH(int, from);
    playClip(trip ? m_tripRow : m_numberedRow);
    bar()->btn_paly->click();
    QTRY_COMPARE_WITH_TIMEOUT(lastStatus(*m_status), PausedState, 30000);
    // Picture n's position: a trip's second file starts at 6 s.
    const auto at = [](int number) {
        return number >= 1000 ? 6000 + (number - 1000) * frameMs : number * frameMs;
    };
    // The picture `count` steps on (back when negative) from `number`.
    const auto stepped = [trip](int number, int count) {
        int index = number >= 1000 ? 150 + number - 1000 : number; // 150 pictures in a 6-s file
        index = qBound(0, index + count, trip ? 299 : 199);
        return trip && index >= 150 ? 1000 + index - 150 : index;
    };
    VideoWidget *picture = w->mainDashcam()->widget();
    const auto shows = [&](int number) {
        int shown = -1;
        (void)QTest::qWaitFor([&] { return (shown = MainWindowTest::shownNumber(w, picture)) == number; },
                              30000);
        return shown;
    };
    w->mainDashcam()->setPosition(int(at(from) / 10));
    QCOMPARE(shows(from), from);
    QVERIFY(pictureAt(at(from) - (from >= 1000 ? 6000 : 0)));

    QVERIFY2(m_hand.focus(w), qPrintable(m_hand.error()));
    // The arrow's presses (repeats included) that reach the window.
    const Qt::Key arrow = key == "Right" ? Qt::Key_Right : Qt::Key_Left;
    KeyCounter counter(arrow);
    w->windowHandle()->installEventFilter(&counter);
    if (holdMs > 0)
        QVERIFY2(m_hand.holdKey(key, holdMs), qPrintable(m_hand.error()));
    else
        QVERIFY2(m_hand.keys(key, 5, 300), qPrintable(m_hand.error()));
    w->windowHandle()->removeEventFilter(&counter);
    const int presses = counter.presses;
    QVERIFY2(holdMs == 0 ? presses == 5 : presses > 10, qPrintable(QString::number(presses)));
    const int expected = stepped(from, key == "Right" ? presses : -presses);
    QCOMPARE(shows(expected), expected);
    QCOMPARE(lastStatus(*m_status), PausedState);
    QCOMPARE(w->mainDashcam()->getGroupPlayIndex(), expected >= 1000 ? 1 : 0);
    const QString time = QTime(0, 0).addMSecs(int(at(expected))).toString("mm:ss");
    QTRY_COMPARE_WITH_TIMEOUT(w->form()->la_VideoCurrentTime->text(), time, 30000);
    QTRY_COMPARE_WITH_TIMEOUT(w->form()->playSlider->value(), int(at(expected) / 10), 30000);
    // And it stays there: a few more reports, the same picture.
    QSignalSpy reports(w->mainDashcam(), &Dashcam::positionChanged);
    QTRY_VERIFY_WITH_TIMEOUT(reports.count() >= 3, 30000);
    QCOMPARE(MainWindowTest::shownNumber(w, picture), expected);
    QCOMPARE(reports.last().at(1).toLongLong(), at(expected));
}

MAP_TEST_MAIN(TestMainWindowHand)
#include "tst_mainwindow_hand.moc"
