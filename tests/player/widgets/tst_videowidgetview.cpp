// The video widget on its own: on-screen button and badge, zoom from the
// slider value, zoom and pan of the region of interest, wheel, keys and double
// click.
#include <QtTest>

#include "media/videooutput.h"
#include "videowidget.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QLayout>
#include <QPushButton>

// Each test function and each data row gets a new output and widget from init(), so zoom value,
// region and button state never carry over. Most zoom and pan numbers assume the 640 x 480 widget
// made there, showing a frame of the same size.
class TestVideoWidgetView : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void playButtonSize();
    void playingHidesAfterDelayPausedStays();
    void pressTogglesButtonAndBadge();
    void forwardedPressLeavesButton();
    void badgeArtworkAndCorner();

    void zoomSteps_data();
    void zoomSteps();
    void zoomInStopsAtTenPercent();
    void zoomWithoutFrameGivesEmptyRegion();
    void zoomResetFitsTheNextFile();
    void zoomOnNarrowFrame();
    void pan_data();
    void pan();

    void wheel_data();
    void wheel();
    void fullScreenRequests_data();
    void fullScreenRequests();

private:
    void setFrame(int w, int h);

    media::VideoOutput *m_output = nullptr;
    VideoWidget *m_widget = nullptr;
};

void TestVideoWidgetView::setFrame(int w, int h)
{
    QImage frame(w, h, QImage::Format_RGB32);
    // A new QImage holds undefined pixels, so it is filled before it is shown.
    frame.fill(Qt::gray);
    m_output->setFrame(frame);
}

void TestVideoWidgetView::init()
{
    m_output = new media::VideoOutput;
    m_widget = new VideoWidget(m_output);
    m_widget->resize(640, 480);
    m_widget->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_widget));
    // An exposed window does not yet mean that the output knows its size. The tests start once it
    // reports the width of the widget.
    QTRY_COMPARE(m_output->rendererWidth(), 640);
}

void TestVideoWidgetView::cleanup()
{
    // The widget goes first because it was built on the output.
    delete m_widget;
    delete m_output;
}

void TestVideoWidgetView::playButtonSize()
{
    // The button is a tenth of this width, 112 for 1120, although the widget itself is 640 wide.
    // The badge stays 30 x 30 at either width.
    m_widget->setPlayerWidth(1120);
    m_widget->initPlayBtn();
    m_widget->initNumberText("1");
    QVERIFY(m_widget->playButton()->isHidden());
    // The set-up leaves state 2, paused, but shows nothing until setPlayBtn() is called.
    QCOMPARE(m_widget->getPlayBtnState(), 2);
    m_widget->setPlayBtn(2);
    QVERIFY(m_widget->playButton()->styleSheet().contains("width:112px;height:112px;"));
    QTRY_COMPARE(m_widget->playButton()->size(), QSize(112, 112));
    QCOMPARE(m_widget->numberBadge()->size(), QSize(30, 30));
    // Centred over the picture.
    QCOMPARE(m_widget->playButton()->geometry().center(), QRect(0, 0, 640, 480).center());

    // After a change of width (full screen) the button follows the widget.
    m_widget->resize(900, 500);
    m_widget->onFullScreenEventPlayBtn();
    QCOMPARE(m_widget->getPlayerWidth(), 900);
    // The full screen handler has replaced the stored 1120 by the real width, and a tenth of 900
    // is 90.
    QTRY_COMPARE(m_widget->playButton()->size(), QSize(90, 90));

    QSignalSpy clicked(m_widget, &VideoWidget::playBtnTriggered);
    m_widget->playButton()->click();
    m_widget->initPlayBtn(); // a second set-up keeps one connection
    m_widget->playButton()->click();
    // With a second connection the second click would count twice and the total would be 3.
    QCOMPARE(clicked.count(), 2);
}

void TestVideoWidgetView::playingHidesAfterDelayPausedStays()
{
    // A second picture, paused right after it started playing, shares the
    // wait: when the playing one hides after the delay, the paused one must
    // still show its button and badge.
    media::VideoOutput pausedOutput;
    // Declared after its output, so it is destroyed before it, as in cleanup().
    VideoWidget paused(&pausedOutput);
    paused.resize(320, 240);
    paused.show();
    QVERIFY(QTest::qWaitForWindowExposed(&paused));
    paused.initPlayBtn();
    m_widget->initPlayBtn();

    QElapsedTimer clock;
    // Started before setPlayBtn(1), so the elapsed time covers the whole delay.
    clock.start();
    // The states are 0 for stopped, 1 for playing and 2 for paused. The button shows what a click
    // would do, so the playing state has the pause picture and the other two the play picture.
    m_widget->setPlayBtn(1);
    paused.setPlayBtn(1);
    paused.setPlayBtn(2);
    QVERIFY(m_widget->playButton()->styleSheet().contains("ZENTROKStyle/screen_pause)"));
    QVERIFY(m_widget->playButton()->styleSheet().contains("ZENTROKStyle/screen_pause_selected)"));
    QVERIFY(paused.playButton()->styleSheet().contains("ZENTROKStyle/screen_play)"));
    QVERIFY(!m_widget->playButton()->isHidden());
    QVERIFY(!m_widget->numberBadge()->isHidden());
    // The ten seconds are only an upper limit for a slow machine. The check below sets the lower
    // limit, so that the button cannot vanish too early.
    QTRY_VERIFY_WITH_TIMEOUT(m_widget->playButton()->isHidden(), 10000);
    QVERIFY(clock.elapsed() >= 1900);
    QVERIFY(m_widget->numberBadge()->isHidden());
    QTest::qWait(50); // the paused picture's timer would have fired with it: nothing may hide in this window
    QVERIFY(!paused.playButton()->isHidden());
    QVERIFY(!paused.numberBadge()->isHidden());

    // Stopped: the play picture, the button alone.
    m_widget->setPlayBtn(0);
    QVERIFY(!m_widget->playButton()->isHidden());
    QVERIFY(m_widget->numberBadge()->isHidden());
    QVERIFY(m_widget->playButton()->styleSheet().contains("ZENTROKStyle/screen_play)"));
}

// The presses are sent to the widget itself, so they count as presses on the picture even if a
// child lies at that point.
void TestVideoWidgetView::pressTogglesButtonAndBadge()
{
    m_widget->initPlayBtn();
    m_widget->setPlayBtn(2);
    QTest::mousePress(m_widget, Qt::LeftButton, {}, QPoint(20, 20));
    QVERIFY(m_widget->playButton()->isHidden());
    QVERIFY(m_widget->numberBadge()->isHidden());
    // Only the left button toggles. The pair was hidden by the press before, so a reaction to the
    // right button would show it again.
    QTest::mousePress(m_widget, Qt::RightButton, {}, QPoint(20, 20));
    QVERIFY(m_widget->playButton()->isHidden());
    QTest::mousePress(m_widget, Qt::LeftButton, {}, QPoint(20, 20));
    QVERIFY(!m_widget->playButton()->isHidden());
    QVERIFY(!m_widget->numberBadge()->isHidden());

    // Playing: a press that shows them starts the hide delay again.
    m_widget->setPlayBtn(1);
    QTest::mousePress(m_widget, Qt::LeftButton, {}, QPoint(20, 20));
    QVERIFY(m_widget->playButton()->isHidden());
    QTest::mousePress(m_widget, Qt::LeftButton, {}, QPoint(20, 20));
    QVERIFY(!m_widget->playButton()->isHidden());
    // The button has just been shown by a press, not by setPlayBtn(). It hides again only if that
    // press has started the delay.
    QTRY_VERIFY_WITH_TIMEOUT(m_widget->playButton()->isHidden(), 10000);
    QVERIFY(m_widget->numberBadge()->isHidden());
}

// A press on the picture-in-picture label reaches the widget through setMousePressValue(). It
// serves as the start of a pan, as pan() shows, but must not toggle the button as a direct press
// does.
void TestVideoWidgetView::forwardedPressLeavesButton()
{
    m_widget->initPlayBtn();
    m_widget->setPlayBtn(2);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(20, 20), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    m_widget->setMousePressValue(&press);
    QVERIFY(!m_widget->playButton()->isHidden());
    // Only that one press: the next direct press toggles again.
    QTest::mousePress(m_widget, Qt::LeftButton, {}, QPoint(20, 20));
    QVERIFY(m_widget->playButton()->isHidden());
}

// Covers the artwork chosen for the badge text and the corner the badge sits in. The corner is set
// once before the set-up and then changed while the badge is visible, since both ways have to
// work.
void TestVideoWidgetView::badgeArtworkAndCorner()
{
    m_widget->setNumberLocation("right-top"); // read by the set-up
    m_widget->initPlayBtn();
    m_widget->setNumberText("12");
    QCOMPARE(m_widget->numberBadge()->styleSheet(),
             QStringLiteral("QLabel {border-image:url(:/image/ZENTROKStyle/adjustbar_pip_2)}"));
    QCOMPARE(m_widget->numberBadge()->size(), QSize(30, 30));
    m_widget->setNumberText("1");
    QVERIFY(m_widget->numberBadge()->styleSheet().contains("adjustbar_pip_1)"));
    m_widget->initNumberText("2");
    QVERIFY(m_widget->numberBadge()->styleSheet().contains("adjustbar_pip_2)"));
    QCOMPARE(m_widget->numberBadge()->size(), QSize(30, 30));
    m_widget->setPlayBtn(2);
    // The corner inside the margins of the layout that floats it over the picture.
    const QMargins margins = m_widget->numberBadge()->parentWidget()->layout()->contentsMargins();
    const QRect left(margins.left(), margins.top(), 30, 30);
    // Counted from the right edge of the 640 wide widget: the margin and the badge's own 30 pixels
    // are taken off.
    const QRect right(640 - margins.right() - 30, margins.top(), 30, 30);
    QTRY_COMPARE(m_widget->numberBadge()->geometry(), right);

    m_widget->setNumberLocation("left-top");
    QTRY_COMPARE(m_widget->numberBadge()->geometry(), left);
    m_widget->setNumberLocation("right-top");
    QTRY_COMPARE(m_widget->numberBadge()->geometry(), right);
    // An unknown name falls back to the left corner. The badge was just moved to the right, so
    // staying where it was would fail.
    m_widget->setNumberLocation("elsewhere");
    QTRY_COMPARE(m_widget->numberBadge()->geometry(), left);
}

// The factor is 1 + (to - from) / 36. From 1 to 19 that is 1 + 18 / 36 = 1.5, and from 19 to 10 it
// is 1 - 9 / 36 = 0.75. A factor above 1 narrows the region and one below 1 widens it.
void TestVideoWidgetView::zoomSteps_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<double>("factor"); // shown width = previous width / factor
    QTest::newRow("1 -> 19") << 1 << 19 << 1.5;
    QTest::newRow("19 -> 10") << 19 << 10 << 0.75;
    QTest::newRow("10 -> 10") << 10 << 10 << 1.0;
    QTest::newRow("1 -> 90") << 1 << 90 << 1 + 89 / 36.0;
}

void TestVideoWidgetView::zoomSteps()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(double, factor);
    setFrame(640, 480);
    m_widget->onSetZoom(1);
    QCOMPARE(m_widget->getZoomValue(), 1);
    // The slider is already at 1, so a second call with the same value is left out.
    if (from != 1) {
        m_widget->onSetZoom(from);
    }
    const QRectF before = m_output->realROI();
    m_widget->onSetZoom(to);
    const QRectF after = m_output->realROI();
    QCOMPARE(m_widget->getZoomValue(), to);
    // The shown width is capped at the frame. From 19 to 10 it goes from 640 / 1.5 = 426.7 to
    // 426.7 / 0.75 = 568.9, which is still below 640.
    QVERIFY2(qAbs(after.width() - qMin(640.0, before.width() / factor)) < 0.5,
             qPrintable(QString::number(after.width())));
    // Zooming from the slider keeps the middle of the frame in place, within half a pixel.
    QVERIFY(qAbs(after.center().x() - 320) < 0.5 && qAbs(after.center().y() - 240) < 0.5);
}

// The limit holds in one direction only: a region below a tenth of the frame width refuses to
// narrow further but can still widen. The second half covers slider drops whose factor is no
// longer a usable divisor.
void TestVideoWidgetView::zoomInStopsAtTenPercent()
{
    setFrame(640, 480);
    // 8 % of the width is 51.2 pixels, already under the limit of 64.
    m_output->setRegionOfInterest(QRectF(100, 100, 640 * 0.08, 480 * 0.08));
    const QRectF narrow = m_output->realROI();
    m_widget->zoomROI(narrow.center(), 1.5f);
    QCOMPARE(m_output->realROI(), narrow);
    m_widget->zoomROI(narrow.center(), 0.5f);
    QVERIFY(m_output->realROI().width() > narrow.width());

    // Slider values 1 and 2 always return to the whole frame, also from deep in
    // and after a drop of the slider by 36 or more.
    for (int low : {1, 2}) {
        m_widget->onSetZoom(90);
        m_widget->onSetZoom(low);
        QCOMPARE(m_output->realROI(), QRectF(0, 0, 640, 480));
    }
    m_widget->onSetZoom(90);
    // From 90 to 54 the factor is 1 - 36 / 36. The width cannot be divided by it, so the whole
    // frame is shown instead.
    m_widget->onSetZoom(54); // factor 0
    QCOMPARE(m_output->realROI(), QRectF(0, 0, 640, 480));
    m_widget->onSetZoom(90);
    // From 90 to 20 the factor is 1 - 70 / 36, about -0.94, which would give a region of negative
    // width.
    m_widget->onSetZoom(20); // factor below 0
    QCOMPARE(m_output->realROI(), QRectF(0, 0, 640, 480));
}

// Without a frame there is no size to take a share of, so the region stays empty, which stands for
// the whole picture. The slider value is stored all the same and is the starting point of the next
// step.
void TestVideoWidgetView::zoomWithoutFrameGivesEmptyRegion()
{
    QCOMPARE(m_output->videoFrameSize(), QSize(0, 0));
    for (int v : {19, 50, 2, 90}) {
        m_widget->onSetZoom(v);
        QVERIFY(m_output->regionOfInterest().isEmpty());
        QCOMPARE(m_widget->getZoomValue(), v);
    }
    // The first frame shows whole.
    setFrame(320, 240);
    QCOMPARE(m_output->realROI(), QRectF(0, 0, 320, 240));
}

void TestVideoWidgetView::zoomResetFitsTheNextFile()
{
    // A load resets the zoom while the previous file's frame is still shown;
    // the next file's frames, of another size, must still show whole.
    setFrame(1280, 720);
    m_widget->onSetZoom(40);
    // The reset must not leave a rectangle measured in the 1280 x 720 frame, because it would not
    // fit the 640 x 360 frame that follows.
    m_widget->onSetZoom(1);
    QCOMPARE(m_output->realROI(), QRectF(0, 0, 1280, 720));
    setFrame(640, 360);
    QCOMPARE(m_output->realROI(), QRectF(0, 0, 640, 360));
}

void TestVideoWidgetView::zoomOnNarrowFrame()
{
    // Narrower than 100 pixels: the share of the width is still computed.
    setFrame(64, 48);
    m_widget->onSetZoom(1);
    m_widget->onSetZoom(19);
    QVERIFY(qAbs(m_output->realROI().width() - 64 / 1.5) < 0.5);
    // 5 of 64 pixels is 7.8 %, below the limit of a tenth, so the zoom in is refused here as it is
    // on a large frame.
    m_output->setRegionOfInterest(QRectF(10, 10, 5, 3.75));
    m_widget->zoomROI(QPointF(12, 12), 1.5f);
    QCOMPARE(m_output->realROI(), QRectF(10, 10, 5, 3.75));
}

// The region moves against the mouse, so that the picture follows it: 100 to the right takes the
// left edge from 240 to 140. At the borders it stops: 320 to the right would give -80 and becomes
// 0, and 300 to the left would give 540 and becomes 640 - 160 = 480.
void TestVideoWidgetView::pan_data()
{
    QTest::addColumn<QPoint>("move");
    QTest::addColumn<QPoint>("topLeft");
    // Region of 25 % (160 x 120) at (240, 180); press at (300, 200).
    QTest::newRow("100 right") << QPoint(400, 200) << QPoint(140, 180);
    QTest::newRow("far right stops at the left edge") << QPoint(620, 200) << QPoint(0, 180);
    QTest::newRow("far left stops at the right edge") << QPoint(0, 200) << QPoint(480, 180);
    QTest::newRow("down") << QPoint(300, 250) << QPoint(240, 130);
    QTest::newRow("far up stops at the bottom edge") << QPoint(300, 0) << QPoint(240, 360);
}

void TestVideoWidgetView::pan()
{
    QFETCH(QPoint, move);
    QFETCH(QPoint, topLeft);
    setFrame(640, 480);
    m_output->setRegionOfInterest(QRectF(240, 180, 160, 120));
    QTest::mousePress(m_widget, Qt::LeftButton, {}, QPoint(300, 200));
    // The left button is given as held, since a pan is a move with the button down after a press.
    QMouseEvent moveEvent(QEvent::MouseMove, move, Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(m_widget, &moveEvent);
    QCOMPARE(m_output->realROI(), QRectF(topLeft, QSizeF(160, 120)));

    // Moves forwarded from the picture-in-picture label pan the same way.
    m_output->setRegionOfInterest(QRectF(240, 180, 160, 120));
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(300, 200), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    // The press comes first because it sets the point from which the move is measured.
    m_widget->setMousePressValue(&press);
    m_widget->setMouseMoveValue(&moveEvent);
    QCOMPARE(m_output->realROI(), QRectF(topLeft, QSizeF(160, 120)));
}

// Qt counts angles in eighths of a degree, so 120 is one notch of 15 degrees and 7 is less than
// one degree. The signal carries 1 for up and 0 for down, and a purely horizontal turn sends
// nothing.
void TestVideoWidgetView::wheel_data()
{
    QTest::addColumn<QPoint>("pixelDelta");
    QTest::addColumn<QPoint>("angleDelta");
    QTest::addColumn<int>("expected"); // -1: no signal
    QTest::newRow("notch up") << QPoint() << QPoint(0, 120) << 1;
    QTest::newRow("notch down") << QPoint() << QPoint(0, -120) << 0;
    QTest::newRow("touchpad up") << QPoint(0, 3) << QPoint(0, 24) << 1;
    QTest::newRow("touchpad down") << QPoint(0, -3) << QPoint(0, -24) << 0;
    QTest::newRow("zero") << QPoint() << QPoint() << -1;
    QTest::newRow("below one step") << QPoint() << QPoint(0, 7) << -1;
    QTest::newRow("sideways only") << QPoint() << QPoint(120, 0) << -1;
}

void TestVideoWidgetView::wheel()
{
    QFETCH(QPoint, pixelDelta);
    QFETCH(QPoint, angleDelta);
    QFETCH(int, expected);
    setFrame(640, 480);
    QSignalSpy spy(m_widget, &VideoWidget::wheelChanged);
    QWheelEvent event(QPointF(50, 50), QPointF(50, 50), pixelDelta, angleDelta, Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(m_widget, &event);
    // The same event goes in twice, once as a real wheel event and once through the label's route.
    // Both must give the same signal, hence the count of 2 below.
    m_widget->setWheelValue(&event); // forwarded from the label
    if (expected < 0) {
        QCOMPARE(spy.count(), 0);
    } else {
        QCOMPARE(spy.count(), 2);
        QCOMPARE(spy.at(0).at(0).toInt(), expected);
        QCOMPARE(spy.at(1).at(0).toInt(), expected);
    }
    // The wheel does not zoom by itself.
    QCOMPARE(m_output->realROI(), QRectF(0, 0, 640, 480));
}

// Alt has to be the only modifier. The row with Alt and Shift would pass a test that just looks
// for Alt among the modifiers, but it must not request full screen.
void TestVideoWidgetView::fullScreenRequests_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("requests");
    QTest::newRow("Alt+Return") << int(Qt::Key_Return) << int(Qt::AltModifier) << 1;
    QTest::newRow("Alt+Shift+Return") << int(Qt::Key_Return) << int(Qt::AltModifier | Qt::ShiftModifier) << 0;
    QTest::newRow("Return") << int(Qt::Key_Return) << int(Qt::NoModifier) << 0;
    QTest::newRow("Ctrl+Return") << int(Qt::Key_Return) << int(Qt::ControlModifier) << 0;
    QTest::newRow("Alt+F") << int(Qt::Key_F) << int(Qt::AltModifier) << 0;
}

void TestVideoWidgetView::fullScreenRequests()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, requests);
    QSignalSpy spy(m_widget, &VideoWidget::onFullscreen_C);
    QTest::keyClick(m_widget, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(spy.count(), requests);

    // Double clicks: the left button only.
    spy.clear();
    QTest::mouseDClick(m_widget, Qt::RightButton, {}, QPoint(30, 30));
    QCOMPARE(spy.count(), 0);
    // The right double click left the count at 0, so the single request below belongs to this one.
    QTest::mouseDClick(m_widget, Qt::LeftButton, {}, QPoint(30, 30));
    QCOMPARE(spy.count(), 1);
}

QTEST_MAIN(TestVideoWidgetView)
#include "tst_videowidgetview.moc"
