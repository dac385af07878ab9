#include <QtTest>

#include "formcontrol.h"
#include "formcontrol_form.h"
#include "sliderstyle.h"

// Answers checkGroupTime inside the emit, as the playlist does: the running
// end times of the current row's members, compared as "mm:ss" with the start.
class PlaylistStandIn : public QObject
{
    Q_OBJECT
public:
    QString memberDurations; // "hh:mm:ss;" per member, empty for a single file
    // Start times in the order they were asked for, so a test can check that one confirmation asks
    // once, and with which text.
    QStringList asked;

public slots:
    // With "00:02:30;00:02:30;" the running ends are 02:30 and 05:00, so a start of either gives
    // true and 02:31 gives false. One answer is emitted per question, after the loop, also when
    // there are no members.
    void checkGroupTime(QString timeStart, QString)
    {
        asked << timeStart;
        QTime sum(0, 0, 0);
        bool matched = false;
        for (const QString &piece : memberDurations.split(QLatin1Char(';'))) {
            // The closing semicolon leaves an empty last piece, and an empty list splits into one
            // empty piece; both end the loop here, the second with matched still false.
            if (piece.isEmpty())
                break;
            // QTime cannot add two times, so the piece is turned into seconds since midnight
            // first: 00:02:30 adds 150.
            sum = sum.addSecs(QTime(0, 0).secsTo(QTime::fromString(piece, QStringLiteral("hh:mm:ss"))));
            if (sum.toString(QStringLiteral("mm:ss")) == timeStart)
                matched = true;
        }
        emit checkGroupTimeResult(matched);
    }

signals:
    void checkGroupTimeResult(bool isSameValue);
};

class TestCutTimeFields : public QObject
{
    Q_OBJECT

private slots:
    void sliderLayoutFillsWholeClip();
    void typedTimes_data();
    void typedTimes();
    void clearedEndMinutesRefill_data();
    void clearedEndMinutesRefill();
    void twoDigitsMoveFocusToPartner();
    void spanWriteIsPaddedAndUnhandled();
    void emptyLengthLabelCollapsesRange();

    void verdict_data();
    void verdict();
    void groupBoundaryMovesStartBack_data();
    void groupBoundaryMovesStartBack();
    void oneDigitStartCompletedBeforeGroupCheck();
    void rangeString();
    void endMarkerStopsAndReturnsToStart();
    void recordingEndWhileAMarkerIsDragged();
};

namespace {

// A shown bar in edit mode with a clip. The slider lays itself out before the
// clip is known, as when the bar is first shown: that fill leaves the focus
// flags of the fields untouched (a clip of one second counts as short).
struct EditBar {
    // Parent of the bar, so the bar is deleted with the window. The playlist is declared last and
    // is therefore destroyed first, which drops its connections while the bar still exists.
    QWidget window;
    FormControl *bar;
    PlaylistStandIn playlist;

    // The clip text and the slider range have to describe the same length: "03:20" is 200 seconds
    // and goes with 20000.
    EditBar(const QString &clip, int range)
    {
        window.resize(1200, 200);
        bar = new FormControl(&window);
        bar->initSize(1200, 675, 1100);
        bar->setGeometry(0, 0, 1100, 120);
        bar->setOP_Mode(EditMode);
        // Both objects live in one thread, so these are direct calls: the answer reaches the bar
        // before its own emit of checkGroupTime returns.
        QObject::connect(bar, &FormControl::checkGroupTime, &playlist, &PlaylistStandIn::checkGroupTime);
        QObject::connect(&playlist, &PlaylistStandIn::checkGroupTimeResult, bar,
                         &FormControl::checkGroupTimeResult);
        window.show();
        // QVERIFY would only return from the constructor and let the test go on with a window that
        // is not there; qFatal ends the run.
        if (!QTest::qWaitForWindowExposed(&window))
            qFatal("window not exposed");
        settle();
        QString length = clip;
        bar->setEditRightTimeText(length);
        bar->getEditSlider()->setRange(range);
    }
    // Handling one event can post another, such as a resize that asks for a repaint, so a single
    // pass may not be enough. The number of rounds is fixed, so a widget that keeps repainting
    // cannot hang the test.
    void settle()
    {
        // Layout, resizes and the repaints that lay the slider out are all posted events.
        for (int i = 0; i < 5; ++i) {
            QCoreApplication::sendPostedEvents();
            QApplication::processEvents();
        }
    }
    Ui_FormControl *ui() const { return bar->form(); }
    QString range() const { return bar->getEditTimeRangeLeftText(); }
    QLineEdit *field(const QString &name) const { return bar->findChild<QLineEdit *>(name); }
    // Fields and markers are written separately, as the field write does not move the markers.
    // "01:00 ~ 02:00" splits into 01, 00, 02 and 00, which gives a lower value of 6000 and an
    // upper value of 12000. The order of the two times is not checked here, and some tests pass a
    // start at or after the end on purpose.
    void set(const QString &range)
    {
        // "mm:ss ~ mm:ss", written the way a dragged span is written back.
        const QStringList p = range.split(QRegularExpression(" ~ |:"));
        bar->setEditTimeRangeText(p.at(0), p.at(1), p.at(2), p.at(3));
        bar->getEditSlider()->setLowerValue((p.at(0).toInt() * 60 + p.at(1).toInt()) * 100);
        bar->getEditSlider()->setUpperValue((p.at(2).toInt() * 60 + p.at(3).toInt()) * 100);
    }
    // Gives the focus to a button without clicking it. With none of the four fields focused, the
    // next adjustment may complete a one-digit field.
    void focusOutsideFields() { ui()->ed_btn_cancel->setFocus(); }
    // Integer division drops the fraction of a second that comes from markers standing on whole
    // pixels: 14037 counts as second 140.
    int markerSecond(bool start) const
    {
        SliderStyle *s = bar->getEditSlider();
        return (start ? s->getEditStartTime() : s->getEditEndTime()) / 100;
    }
};

// "03:20" gives 3 * 60 + 20 = 200, the unit that markerSecond() returns.
int secondsOf(const QString &mmss)
{
    return mmss.section(':', 0, 0).toInt() * 60 + mmss.section(':', 1, 1).toInt();
}

} // namespace

void TestCutTimeFields::sliderLayoutFillsWholeClip()
{
    EditBar b("03:20", 20000);
    b.bar->getEditSlider()->init(); // as on entering edit mode
    // init() alone does not fill the fields; the repaint that lays the slider out does, so the
    // posted events must run before the range is read.
    b.settle();
    QCOMPARE(b.range(), QString("00:00 ~ 03:20"));
    QCOMPARE(b.ui()->label_cuttime_left->text(), QString("00:00 ~ 03:20"));
    // The label keeps a copy of the range although it is hidden.
    QVERIFY(b.ui()->label_cuttime_left->isHidden());

    // A narrower range shows that a second init() starts from the whole clip again and does not
    // keep the last cut.
    b.set("01:00 ~ 02:00");
    b.bar->getEditSlider()->init(); // entering edit mode again
    b.settle();
    QCOMPARE(b.range(), QString("00:00 ~ 03:20"));
}

// In each row the range "before" is set, "typed" goes into one field, and "after" is the corrected
// range. "focusAfter" names the field that must hold the focus afterwards.
void TestCutTimeFields::typedTimes_data()
{
    QTest::addColumn<QString>("clip");
    QTest::addColumn<int>("range");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QString>("focusAfter");

    QTest::newRow("seconds above 59") << "10:00" << 60000 << "00:10 ~ 05:00"
                                      << "sec_start_lineEdit"
                                      << "75"
                                      << "00:59 ~ 05:00"
                                      << "min_start_lineEdit";
    // 05:10 is past the clip, so the minutes drop to the clip's 03. 03:10 is 190 of 200 seconds,
    // so the seconds can stay.
    QTest::newRow("end minutes past clip, seconds inside") << "03:20" << 20000 << "00:10 ~ 02:10"
                                                           << "min_end_lineEdit"
                                                           << "05"
                                                           << "00:10 ~ 03:10"
                                                           << "sec_end_lineEdit";
    // Dropping the minutes to 03 is not enough here: 03:40 is 220 seconds against 200, so the end
    // becomes the clip's length.
    QTest::newRow("end past clip length") << "03:20" << 20000 << "00:10 ~ 02:40"
                                          << "min_end_lineEdit"
                                          << "04"
                                          << "00:10 ~ 03:20"
                                          << "sec_end_lineEdit";
    // Typing 00 makes the start equal to the end. The start has to lie one second earlier, which
    // borrows from the minutes: 02:00 becomes 01:59.
    QTest::newRow("start onto end at a full minute") << "10:00" << 60000 << "02:45 ~ 02:00"
                                                     << "sec_start_lineEdit"
                                                     << "00"
                                                     << "01:59 ~ 02:00"
                                                     << "min_start_lineEdit";
    QTest::newRow("start onto end") << "10:00" << 60000 << "02:10 ~ 02:15"
                                    << "sec_start_lineEdit"
                                    << "15"
                                    << "02:14 ~ 02:15"
                                    << "min_start_lineEdit";
    // The side being typed gives way: the end moves up to 02:16 and the start stays at 02:15.
    QTest::newRow("end onto start") << "10:00" << 60000 << "02:15 ~ 02:30"
                                    << "sec_end_lineEdit"
                                    << "15"
                                    << "02:15 ~ 02:16"
                                    << "min_end_lineEdit";
    // Start minutes past the clip go back to 00, not to the clip's 03 as end minutes do. The
    // seconds are kept, since 10 is within the 20 of 03:20.
    QTest::newRow("start minutes past clip") << "03:20" << 20000 << "00:10 ~ 03:20"
                                             << "min_start_lineEdit"
                                             << "05"
                                             << "00:10 ~ 03:20"
                                             << "sec_start_lineEdit";
    // As in the row above, but 25 seconds exceed the 20 of 03:20, so the seconds fall to 00 as
    // well.
    QTest::newRow("start minutes past clip, seconds past length") << "03:20" << 20000 << "00:25 ~ 03:20"
                                                                  << "min_start_lineEdit"
                                                                  << "05"
                                                                  << "00:00 ~ 03:20"
                                                                  << "sec_start_lineEdit";
    // A clip of under a minute leaves nothing to choose in the minutes, so the focus is not passed
    // on to the partner field.
    QTest::newRow("short clip: minutes back to 00, focus stays") << "00:45" << 4500 << "00:10 ~ 00:40"
                                                                 << "min_start_lineEdit"
                                                                 << "01"
                                                                 << "00:10 ~ 00:40"
                                                                 << "min_start_lineEdit";
    QTest::newRow("short clip: seconds, focus stays") << "00:45" << 4500 << "00:10 ~ 00:40"
                                                      << "sec_start_lineEdit"
                                                      << "20"
                                                      << "00:20 ~ 00:40"
                                                      << "sec_start_lineEdit";
}

void TestCutTimeFields::typedTimes()
{
    QFETCH(QString, clip);
    QFETCH(int, range);
    QFETCH(QString, before);
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, after);
    QFETCH(QString, focusAfter);

    EditBar b(clip, range);
    b.set(before);
    QLineEdit *edit = b.field(field);
    edit->setFocus();
    QVERIFY(edit->hasFocus());
    // Created after the starting range is set, so that it records what the typing causes and
    // nothing earlier.
    QSignalSpy typedTime(b.bar, &FormControl::editTimeTyped);
    // setText() raises textChanged before it returns, so the corrected range can be compared at
    // once without running any events.
    edit->setText(typed);
    QCOMPARE(b.range(), after);
    QVERIFY2(b.field(focusAfter)->hasFocus(), qPrintable(QApplication::focusWidget()->objectName()));

    // The markers follow the typed range.
    QCOMPARE(b.markerSecond(true), secondsOf(after.section(" ~ ", 0, 0)));
    QCOMPARE(b.markerSecond(false), secondsOf(after.section(" ~ ", 1, 1)));
    // The pictures are sent to the time typed itself, not to the pixel its marker stands
    // on (a pixel of the slider is more than a hundredth of a second of the clip).
    if (!typedTime.isEmpty()) {
        // Picks the half of the range that the field belongs to. In the first row that is 00:59,
        // so the last time sent must be 5900, the corrected value and not the 75 seconds typed.
        const QString marker =
            after.section(" ~ ", field.contains("start") ? 0 : 1, field.contains("start") ? 0 : 1);
        QCOMPARE(typedTime.last().at(0).toInt(), secondsOf(marker) * 100);
    }
}

void TestCutTimeFields::clearedEndMinutesRefill_data()
{
    QTest::addColumn<bool>("byConfirmation");
    QTest::newRow("next adjustment after the focus left") << false;
    QTest::newRow("confirmation") << true;
}

// Clearing the end minutes puts in the clip's own minutes as a single digit. The second digit is
// added once the field has lost the focus or the range is confirmed; 03:00 then lies within 03:20
// and needs no further correction.
void TestCutTimeFields::clearedEndMinutesRefill()
{
    QFETCH(bool, byConfirmation);
    EditBar b("03:20", 20000);
    b.set("00:10 ~ 02:00");
    QLineEdit *endMinutes = b.ui()->min_end_lineEdit;
    endMinutes->setFocus();
    endMinutes->setText("");
    QCOMPARE(endMinutes->text(), QString("3"));
    b.bar->timeTextAdj(false); // still focused: stays one digit
    QCOMPARE(endMinutes->text(), QString("3"));

    if (byConfirmation) {
        // The handler of this button has to complete the field itself; the test makes no
        // adjustment call on this path.
        QTest::mouseClick(b.ui()->ed_btn_ok, Qt::LeftButton);
    } else {
        b.focusOutsideFields();
        b.bar->timeTextAdj(false);
    }
    QCOMPARE(endMinutes->text(), QString("03"));
    QCOMPARE(b.range(), QString("00:10 ~ 03:00"));
}

void TestCutTimeFields::twoDigitsMoveFocusToPartner()
{
    EditBar b("10:00", 60000);
    b.set("00:10 ~ 05:00");
    QLineEdit *startMinutes = b.ui()->min_start_lineEdit;
    QLineEdit *startSeconds = b.ui()->sec_start_lineEdit;
    startMinutes->setFocus();
    // With the old text selected, the first key replaces it. After "0" the field holds one digit
    // and the focus stays; the second key makes it "02" and moves the focus on.
    startMinutes->selectAll();
    QTest::keyClicks(startMinutes, "02");
    QVERIFY(startSeconds->hasFocus());
    // The partner's text arrives selected, so the next digits replace the 10 and are not added to
    // it.
    QCOMPARE(startSeconds->selectedText(), QString("10"));

    QTest::keyClicks(startSeconds, "20"); // overwrites the selection
    // Seconds typed first send the focus to the minutes, as in typedTimes(). Here the minutes have
    // just been filled in, so the focus does not go back.
    QVERIFY(startSeconds->hasFocus());
    QCOMPARE(b.range(), QString("02:20 ~ 05:00"));
    QCOMPARE(b.markerSecond(true), 140);
}

void TestCutTimeFields::spanWriteIsPaddedAndUnhandled()
{
    EditBar b("10:00", 60000);
    b.focusOutsideFields();
    // Taken before the write, to show that writing the text leaves the marker where it was.
    const int endMarker = b.markerSecond(false);
    b.bar->setEditTimeRangeText("3", "07", "12", "5");
    // 12:05 lies past the clip; a handler would have clamped it.
    QCOMPARE(b.range(), QString("03:07 ~ 12:05"));
    QCOMPARE(b.markerSecond(false), endMarker);
}

// With no length text the clip counts as having no length, so the next adjustment brings both ends
// to 00:00, whatever stood in the fields.
void TestCutTimeFields::emptyLengthLabelCollapsesRange()
{
    EditBar b("10:00", 60000);
    b.set("01:10 ~ 02:20");
    b.focusOutsideFields();
    QString empty;
    b.bar->setEditRightTimeText(empty);
    b.bar->timeTextAdj(false);
    QCOMPARE(b.range(), QString("00:00 ~ 00:00"));
}

// ---------------------------------------------------------------- confirmation

void TestCutTimeFields::verdict_data()
{
    QTest::addColumn<QString>("range");
    QTest::addColumn<bool>("ok");
    QTest::newRow("start equals end") << "01:10 ~ 01:10" << false;
    QTest::newRow("start after end, same minute") << "01:11 ~ 01:10" << false;
    // The seconds alone, 00 against 59, would look like a valid order; the minutes have to be part
    // of the comparison.
    QTest::newRow("start after end, earlier minute") << "02:00 ~ 01:59" << false;
    QTest::newRow("one second") << "01:09 ~ 01:10" << true;
    QTest::newRow("from the very start") << "00:00 ~ 00:01" << true;
}

// A confirmation ends in either edit_ok or edit_warning, once. The playlist is asked in both
// cases, so a refused range has also been through the group check.
void TestCutTimeFields::verdict()
{
    QFETCH(QString, range);
    QFETCH(bool, ok);
    EditBar b("10:00", 60000);
    b.set(range);
    b.focusOutsideFields();
    QSignalSpy okSpy(b.bar, &FormControl::edit_ok);
    QSignalSpy warningSpy(b.bar, &FormControl::edit_warning);
    QTest::mouseClick(b.ui()->ed_btn_ok, Qt::LeftButton);
    QCOMPARE(okSpy.count(), ok ? 1 : 0);
    QCOMPARE(warningSpy.count(), ok ? 0 : 1);
    QCOMPARE(b.playlist.asked, QStringList({range.section(" ~ ", 0, 0)}));
    QCOMPARE(b.range(), range); // a warning leaves the fields for correction
}

// The members end at 02:30 and, after 150 + 150 seconds, at 05:00. A start exactly on such an end
// is moved back by one second, while a start one second later is left alone.
void TestCutTimeFields::groupBoundaryMovesStartBack_data()
{
    QTest::addColumn<QString>("members");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("startAtVerdict");
    QTest::newRow("first member's end") << "00:02:30;00:02:30;"
                                        << "02:30"
                                        << "02:29";
    QTest::newRow("whole trip's end") << "00:02:30;00:02:30;"
                                      << "05:00"
                                      << "04:59";
    QTest::newRow("off the boundary") << "00:02:30;00:02:30;"
                                      << "02:31"
                                      << "02:31";
    QTest::newRow("single file") << ""
                                 << "02:30"
                                 << "02:30";
}

void TestCutTimeFields::groupBoundaryMovesStartBack()
{
    QFETCH(QString, members);
    QFETCH(QString, start);
    QFETCH(QString, startAtVerdict);
    // The clip is a minute longer than the members' 05:00, so a start at 05:00 is still before the
    // end of the range.
    EditBar b("06:00", 36000);
    b.playlist.memberDurations = members;
    b.set(start + " ~ 06:00");
    b.focusOutsideFields();
    QString rangeAtVerdict;
    // The range is read while edit_ok is being emitted: the start must already have been moved
    // when the receiver reads it.
    connect(b.bar, &FormControl::edit_ok, b.bar, [&] { rangeAtVerdict = b.range(); });
    QSignalSpy warningSpy(b.bar, &FormControl::edit_warning);
    QTest::mouseClick(b.ui()->ed_btn_ok, Qt::LeftButton);
    // The question carries the start as it was entered; the move back is a result of the answer.
    QCOMPARE(b.playlist.asked, QStringList({start}));
    QCOMPARE(warningSpy.count(), 0);
    QCOMPARE(rangeAtVerdict, startAtVerdict + " ~ 06:00");
    QCOMPARE(b.markerSecond(true), secondsOf(startAtVerdict));
}

// The order is to complete the field, ask the playlist, then move the start. "2" becomes "02", the
// question is "02:30", it matches the first member's end and the start goes to 02:29. Asked before
// the completion, the text would have been "2:30" and matched nothing.
void TestCutTimeFields::oneDigitStartCompletedBeforeGroupCheck()
{
    EditBar b("05:00", 30000);
    b.playlist.memberDurations = "00:02:30;00:02:30;";
    b.set("00:30 ~ 05:00");
    QLineEdit *startMinutes = b.ui()->min_start_lineEdit;
    startMinutes->setFocus();
    startMinutes->setText("2");
    QCOMPARE(startMinutes->text(), QString("2"));
    QSignalSpy okSpy(b.bar, &FormControl::edit_ok);
    // click() leaves the focus in the minutes field, unlike a real change of focus, so the single
    // digit is still there when the confirmation begins.
    b.ui()->ed_btn_ok->click();
    QCOMPARE(b.playlist.asked, QStringList({"02:30"}));
    QCOMPARE(b.range(), QString("02:29 ~ 05:00"));
    QCOMPARE(okSpy.count(), 1);
}

void TestCutTimeFields::rangeString()
{
    EditBar b("10:00", 60000);
    b.set("00:05 ~ 01:30");
    QCOMPARE(b.bar->getEditTimeRangeLeftText(), QString("00:05 ~ 01:30"));
}

void TestCutTimeFields::endMarkerStopsAndReturnsToStart()
{
    EditBar b("10:00", 60000);
    b.set("01:00 ~ 02:00");
    SliderStyle *slider = b.bar->getEditSlider();
    slider->startFollows = true; // as after the edit-mode play button
    slider->fromPlayback = true;
    // The marker stands on a pixel and need not be at exactly 6000, so the value is read back and
    // the positions logged below are compared with it.
    const int start = slider->getEditStartTime();
    QCOMPARE(start / 100, 60);

    QStringList log;
    connect(b.bar, &FormControl::pause, b.bar, [&] { log << "pause"; });
    connect(b.bar, &FormControl::setPosition, b.bar, [&](int v) { log << QString("setPosition %1").arg(v); });
    connect(b.bar, &FormControl::initPositionParameter, b.bar,
            [&](int v) { log << QString("initPositionParameter %1").arg(v); });
    // Paused (a dragged or typed end shows the frame at or just past its marker): the
    // handle goes onto the end marker and the players stay.
    b.bar->stateChanged(PausedState);
    // One second past the end marker at 12000.
    slider->setCurrentValue(12100);
    QCOMPARE(log, QStringList());
    QCOMPARE(slider->handlePixel(), slider->endPixel());

    b.bar->stateChanged(PlayingState);
    // Set again so that the second half starts from the same flags, whatever the paused call did
    // to them.
    slider->startFollows = true;
    slider->fromPlayback = true;
    slider->setCurrentValue(12100);
    // The pause has to come before the jump, and both position signals carry the same start.
    QCOMPARE(log, QStringList({"pause", QString("setPosition %1").arg(start),
                               QString("initPositionParameter %1").arg(start)}));
    QVERIFY(!slider->startFollows);
    QVERIFY(!slider->fromPlayback);
}

void TestCutTimeFields::recordingEndWhileAMarkerIsDragged()
{
    // Playback reaches the recording's end: back to the range's start, as at the end
    // marker; but while the mouse drags the start marker only the pause stands, and the
    // marker goes on following the mouse to where it is let go.
    EditBar b("10:00", 60000);
    b.set("01:00 ~ 10:00");
    SliderStyle *slider = b.bar->getEditSlider();
    QStringList log;
    connect(b.bar, &FormControl::pause, b.bar, [&] { log << "pause"; });
    connect(b.bar, &FormControl::setPosition, b.bar, [&](int v) { log << QString("setPosition %1").arg(v); });
    // No mouse button is down yet, so the full sequence of pause and return to the start is
    // expected.
    b.bar->recordingEndedInRange();
    QCOMPARE(log, QStringList({"pause", QString("setPosition %1").arg(slider->getEditStartTime())}));

    log.clear();
    const int y = slider->height() / 2;
    // Presses 4 pixels to the right of the marker's position to take hold of it. The target is the
    // pixel for 20000, that is 03:20.
    const int from = slider->startPixel() + 4;
    const int to = slider->ProgToPos(20000);
    QTest::mousePress(slider, Qt::LeftButton, Qt::NoModifier, QPoint(from, y));
    // Built by hand so that the move carries the left button as held down; the slider receives a
    // drag and not a hover. It stops half way, so that the recording ends in the middle of the
    // drag.
    QMouseEvent half(QEvent::MouseMove, QPointF((from + to) / 2, y), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(slider, &half);
    b.settle();
    b.bar->recordingEndedInRange();
    QCOMPARE(log, QStringList({"pause"}));
    QMouseEvent last(QEvent::MouseMove, QPointF(to, y), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(slider, &last);
    b.settle();
    QTest::mouseRelease(slider, Qt::LeftButton, Qt::NoModifier, QPoint(to, y));
    b.settle();
    // The marker ends at the mouse itself, without the 4 pixels it was gripped by. One pixel is
    // allowed for rounding.
    QVERIFY2(qAbs(slider->startPixel() - to) <= 1, qPrintable(QString::number(slider->startPixel())));
}

QTEST_MAIN(TestCutTimeFields)
#include "tst_cuttimefields.moc"
