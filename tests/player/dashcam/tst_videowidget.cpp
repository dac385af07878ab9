// The parts of the video widget the player object relies on: zoom from the
// slider value, the on-screen button and the camera badge.
#include <QtTest>

#include "media/videooutput.h"
#include "videowidget.h"

#include <QLabel>
#include <QPushButton>

// Drives a shown VideoWidget over a media::VideoOutput and reads the results back from the
// output's region of interest or from the style sheets of the widget's button and badge. A fresh
// pair is built around each test function, on a grey 640x480 frame in a widget of the same size,
// so the expected regions can be written in plain frame pixels.
class TestVideoWidget : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void zoomFromSliderValue();
    void zoomInStopsAtTenPercent();
    void playButtonAndBadge();

private:
    media::VideoOutput *m_output = nullptr;
    VideoWidget *m_widget = nullptr;
};

void TestVideoWidget::init()
{
    m_output = new media::VideoOutput;
    QImage frame(640, 480, QImage::Format_RGB32);
    frame.fill(Qt::gray);
    m_output->setFrame(frame);
    m_widget = new VideoWidget(m_output);
    m_widget->resize(640, 480);
    m_widget->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_widget));
    // The renderer may get its size only after the window is exposed, so the test body waits until
    // it reports 640.
    QTRY_COMPARE(m_output->rendererWidth(), 640);
}

void TestVideoWidget::cleanup()
{
    // The widget was built on the output's pointer, so it goes first; the output stays ours to
    // delete.
    delete m_widget;
    delete m_output;
}

void TestVideoWidget::zoomFromSliderValue()
{
    m_widget->onSetZoom(1);
    QCOMPARE(m_output->realROI(), QRectF(0, 0, 640, 480));
    QCOMPARE(m_widget->getZoomValue(), 1);

    // 1 -> 19: factor 1.5 about the centre.
    m_widget->onSetZoom(19);
    QRectF roi = m_output->realROI();
    QVERIFY(qAbs(roi.width() - 640 / 1.5) < 0.5);
    QVERIFY(qAbs(roi.center().x() - 320) < 0.5 && qAbs(roi.center().y() - 240) < 0.5);

    // 19 -> 10: factor 0.75.
    m_widget->onSetZoom(10);
    // Factors build on the current region: 640 / 1.5 is about 426.7 wide, and 0.75 widens that to
    // about 568.9.
    QVERIFY(qAbs(m_output->realROI().width() - 640 / 1.5 / 0.75) < 0.5);

    // 1 or 2: the whole frame, whatever came before.
    m_widget->onSetZoom(2);
    QCOMPARE(m_output->realROI(), QRectF(0, 0, 640, 480));
}

void TestVideoWidget::zoomInStopsAtTenPercent()
{
    // 8% of the frame, 51.2 by 38.4, is already under the limit, so factor 1.5 must leave it
    // untouched while 0.5 still widens it.
    m_output->setRegionOfInterest(QRectF(100, 100, 640 * 0.08, 480 * 0.08));
    const QRectF narrow = m_output->realROI();
    m_widget->zoomROI(narrow.center(), 1.5f);
    QCOMPARE(m_output->realROI(), narrow);
    m_widget->zoomROI(narrow.center(), 0.5f);
    QVERIFY(m_output->realROI().width() > narrow.width());
}

void TestVideoWidget::playButtonAndBadge()
{
    m_widget->initPlayBtn();
    QVERIFY(m_widget->playButton()->isHidden());
    QSignalSpy clicked(m_widget, &VideoWidget::playBtnTriggered);
    m_widget->playButton()->click();
    QCOMPARE(clicked.size(), 1);

    // The button is sized from the player width: 1120 gives 112px.
    m_widget->setPlayerWidth(1120);
    m_widget->setPlayBtn(1);
    QVERIFY(m_widget->playButton()->styleSheet().contains("width:112px"));
    QVERIFY(m_widget->playButton()->styleSheet().contains("screen_pause"));
    // State 2 has to cancel the hide pending from state 1, or the button would be gone after the
    // wait.
    m_widget->setPlayBtn(2);
    QVERIFY(m_widget->playButton()->styleSheet().contains("screen_play"));
    QTest::qWait(2300); // past the hide delay of the playing state
    QVERIFY(m_widget->playButton()->isVisible());
    QVERIFY(m_widget->numberBadge()->isVisible());

    m_widget->setNumberText("12");
    QVERIFY(m_widget->numberBadge()->styleSheet().contains("adjustbar_pip_2"));
    QCOMPARE(m_widget->numberBadge()->size(), QSize(30, 30));
    m_widget->setNumberText("1");
    QVERIFY(m_widget->numberBadge()->styleSheet().contains("adjustbar_pip_1"));
}

QTEST_MAIN(TestVideoWidget)
#include "tst_videowidget.moc"
