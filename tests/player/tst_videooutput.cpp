// The renderer's region of interest, frame mapping and painting, fed with
// frames directly (no engine).
#include <QtTest>

#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>
#include <QWidget>

#include "media/videooutput.h"

namespace {

// Left half red, right half blue.
QImage halves(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    QPainter p(&img);
    p.fillRect(0, 0, w / 2, h, Qt::red);
    p.fillRect(w / 2, 0, w - w / 2, h, Qt::blue);
    return img;
}

// Quarters: red top left, blue top right, green bottom left, yellow bottom
// right.
QImage quarters(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    QPainter p(&img);
    p.fillRect(0, 0, w / 2, h / 2, Qt::red);
    p.fillRect(w / 2, 0, w - w / 2, h / 2, Qt::blue);
    p.fillRect(0, h / 2, w / 2, h - h / 2, Qt::green);
    p.fillRect(w / 2, h / 2, w - w / 2, h - h / 2, Qt::yellow);
    return img;
}

class EventCounter : public QWidget
{
public:
    int presses = 0;

protected:
    void mousePressEvent(QMouseEvent *) override { ++presses; }
};

} // namespace

class TestVideoOutput : public QObject
{
    Q_OBJECT

private slots:
    void regionDefaultsToTheWholeFrame();
    void mapToFrame_data();
    void mapToFrame();
    void paintsRegionKeepingAspect();
    void passesInputToParentAndHoldsChildren();
    void renderSize_data();
    void renderSize();
    void paintsRenderedPictureAsItIs();
    void paintsRegionsAwayFromTheCentre_data();
    void paintsRegionsAwayFromTheCentre();
};

void TestVideoOutput::regionDefaultsToTheWholeFrame()
{
    media::VideoOutput out;
    QCOMPARE(out.videoFrameSize(), QSize(0, 0));
    QCOMPARE(out.realROI(), QRectF());

    QSignalSpy sizeSpy(&out, &media::VideoOutput::videoFrameSizeChanged);
    out.setFrame(halves(800, 600));
    QCOMPARE(out.videoFrameSize(), QSize(800, 600));
    QCOMPARE(sizeSpy.count(), 1);
    QCOMPARE(out.realROI(), QRectF(0, 0, 800, 600));

    out.setRegionOfInterest(QRectF(0.5, 0.25, 0.5, 0.5)); // small values are pixels too
    QCOMPARE(out.realROI(), QRectF(0.5, 0.25, 0.5, 0.5));
    out.setRegionOfInterest(QRectF(10, 10, 0, 50)); // empty: whole frame
    QCOMPARE(out.realROI(), QRectF(0, 0, 800, 600));
    out.setRegionOfInterest(100, 50, 400, 300);
    QCOMPARE(out.realROI(), QRectF(100, 50, 400, 300));

    out.clear(); // the picture goes, the size stays
    QVERIFY(out.currentFrame().isNull());
    QCOMPARE(out.videoFrameSize(), QSize(800, 600));
}

void TestVideoOutput::mapToFrame_data()
{
    QTest::addColumn<QSize>("widget");
    QTest::addColumn<QRectF>("roi");
    QTest::addColumn<QPointF>("point");
    QTest::addColumn<QPointF>("expected");
    // zoom = max(roi.w / widget.w, roi.h / widget.h); result = roi centre + (p - widget centre) * zoom
    QTest::newRow("whole frame, corner") << QSize(400, 300) << QRectF() << QPointF(0, 0) << QPointF(0, 0);
    QTest::newRow("whole frame, centre")
        << QSize(400, 300) << QRectF() << QPointF(200, 150) << QPointF(400, 300);
    QTest::newRow("region 1:1") << QSize(400, 300) << QRectF(200, 150, 400, 300) << QPointF(0, 0)
                                << QPointF(200, 150);
    QTest::newRow("letterboxed, height decides")
        << QSize(400, 200) << QRectF() << QPointF(0, 100) << QPointF(-200, 300);
    QTest::newRow("zero-size renderer")
        << QSize(0, 0) << QRectF(100, 100, 200, 100) << QPointF(50, 50) << QPointF(200, 150);
}

void TestVideoOutput::mapToFrame()
{
    QFETCH(QSize, widget);
    QFETCH(QRectF, roi);
    QFETCH(QPointF, point);
    QFETCH(QPointF, expected);
    media::VideoOutput out;
    out.setFrame(halves(800, 600));
    out.widget()->resize(widget);
    out.setRegionOfInterest(roi);
    QCOMPARE(out.rendererWidth(), widget.width());
    QCOMPARE(out.rendererHeight(), widget.height());
    QCOMPARE(out.mapToFrame(point), expected);
    if (!widget.isEmpty())
        QCOMPARE(out.mapFromFrame(expected), point);
}

void TestVideoOutput::paintsRegionKeepingAspect()
{
    media::VideoOutput out;
    out.setBackgroundColor(Qt::green);
    QWidget *w = out.widget();
    w->resize(200, 200);
    QImage shot = w->grab().toImage();
    QCOMPARE(QColor(shot.pixel(100, 100)), QColor(Qt::green)); // no frame yet

    out.setFrame(halves(200, 100));
    shot = w->grab().toImage();
    QCOMPARE(QColor(shot.pixel(10, 10)), QColor(Qt::green)); // band above the picture
    QCOMPARE(QColor(shot.pixel(10, 190)), QColor(Qt::green));
    QCOMPARE(QColor(shot.pixel(10, 100)), QColor(Qt::red));
    QCOMPARE(QColor(shot.pixel(190, 100)), QColor(Qt::blue));

    out.setRegionOfInterest(100, 0, 100, 100); // square right half fills the square widget
    shot = w->grab().toImage();
    QCOMPARE(QColor(shot.pixel(10, 10)), QColor(Qt::blue));
    QCOMPARE(QColor(shot.pixel(10, 190)), QColor(Qt::blue));

    w->resize(0, 0);
    QVERIFY(w->grab().isNull() || w->grab().size().isEmpty());
    w->resize(200, 200);
    QCOMPARE(QColor(w->grab().toImage().pixel(100, 100)), QColor(Qt::blue));
}

void TestVideoOutput::passesInputToParentAndHoldsChildren()
{
    EventCounter parent;
    auto *out = new media::VideoOutput(&parent);
    QWidget *surface = out->widget();
    surface->setParent(&parent);
    surface->resize(100, 100);
    auto *layout = new QVBoxLayout(surface);
    auto *child = new QWidget;
    layout->addWidget(child);
    parent.show();

    QMouseEvent press(QEvent::MouseButtonPress, QPointF(10, 10), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(surface, &press);
    QWheelEvent wheel(QPointF(10, 10), surface->mapToGlobal(QPoint(10, 10)), QPoint(), QPoint(0, 120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(surface, &wheel);
    QCOMPARE(parent.presses, 1);
    QVERIFY(!wheel.isAccepted()); // left to the parent (synthetic wheel events are not propagated)
    QCOMPARE(child->parentWidget(), surface);

    // The surface goes with its output, whoever parents it.
    QPointer<QWidget> guard(surface);
    delete out;
    QVERIFY(guard.isNull());
}

void TestVideoOutput::renderSize_data()
{
    QTest::addColumn<QSize>("frame");
    QTest::addColumn<QSize>("widget");
    QTest::addColumn<QRectF>("roi");
    QTest::addColumn<QSize>("expected");
    // The whole frame at the size the region comes out on the surface.
    QTest::newRow("fits exactly") << QSize(1920, 1080) << QSize(1120, 630) << QRectF() << QSize(1120, 630);
    QTest::newRow("inset, height decides")
        << QSize(1280, 720) << QSize(415, 233) << QRectF() << QSize(414, 233);
    QTest::newRow("zoomed in") << QSize(1920, 1080) << QSize(1120, 630) << QRectF(160, 90, 1600, 900)
                               << QSize(1344, 756);
    // Past one frame pixel per surface pixel the picture stops growing.
    QTest::newRow("deep zoom") << QSize(1920, 1080) << QSize(1120, 630) << QRectF(720, 405, 480, 270)
                               << QSize(1920, 1080);
    QTest::newRow("small video, large surface")
        << QSize(640, 360) << QSize(1920, 1080) << QRectF() << QSize(1920, 1080);
    QTest::newRow("small video, deep zoom")
        << QSize(640, 360) << QSize(1920, 1080) << QRectF(0, 0, 64, 36) << QSize(1920, 1080);
    QTest::newRow("empty surface") << QSize(1920, 1080) << QSize(0, 0) << QRectF() << QSize();
}

void TestVideoOutput::renderSize()
{
    QFETCH(QSize, frame);
    QFETCH(QSize, widget);
    QFETCH(QRectF, roi);
    QFETCH(QSize, expected);
    media::VideoOutput out;
    QSignalSpy changes(&out, &media::VideoOutput::renderSizeChanged);
    out.widget()->resize(widget);
    out.setVideoFrameSize(frame);
    out.setRegionOfInterest(roi);
    QCOMPARE(out.renderSize(), QSize()); // nothing is drawn for a hidden surface
    QCOMPARE(changes.count(), 0);
    out.widget()->show();
    QCOMPARE(out.renderSize(), expected);
    QCOMPARE(changes.count(), expected.isEmpty() ? 0 : 1);
    out.widget()->hide();
    QCOMPARE(out.renderSize(), QSize());
}

// A picture rendered for the view is copied pixel for pixel; one rendered
// for another view (until the engine draws the next) is scaled into place.
void TestVideoOutput::paintsRenderedPictureAsItIs()
{
    media::VideoOutput out;
    QWidget *w = out.widget();
    w->resize(200, 200);
    QImage picture(200, 100, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgb(x, y, (x * 7 + y * 3) % 256));
    out.setFrame(picture, QSize(400, 200)); // the whole 400 x 200 frame at half size
    QCOMPARE(out.videoFrameSize(), QSize(400, 200));
    QImage shot = w->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(shot.copy(0, 50, 200, 100), picture);
    QCOMPARE(QColor(shot.pixel(100, 20)), QColor(Qt::black));

    // The left half of the frame, 200 x 200 frame pixels, fills the surface:
    // the half-size picture is scaled up until a picture of this view comes.
    out.setRegionOfInterest(0, 0, 200, 200);
    shot = w->grab().toImage();
    QVERIFY(qAbs(qRed(shot.pixel(150, 100)) - 75) <= 2);
    QVERIFY(qAbs(qGreen(shot.pixel(150, 100)) - 50) <= 2);
}

void TestVideoOutput::paintsRegionsAwayFromTheCentre_data()
{
    QTest::addColumn<QRectF>("region");
    QTest::addColumn<QColor>("color");
    // A quarter of the 400 x 400 frame has the 200 x 200 surface's size and
    // is copied as it is; an eighth is scaled up.
    QTest::newRow("top left, copied") << QRectF(0, 0, 200, 200) << QColor(Qt::red);
    QTest::newRow("top right, copied") << QRectF(200, 0, 200, 200) << QColor(Qt::blue);
    QTest::newRow("bottom left, copied") << QRectF(0, 200, 200, 200) << QColor(Qt::green);
    QTest::newRow("bottom right, copied") << QRectF(200, 200, 200, 200) << QColor(Qt::yellow);
    QTest::newRow("top left, scaled") << QRectF(20, 20, 100, 100) << QColor(Qt::red);
    QTest::newRow("bottom left, scaled") << QRectF(40, 280, 100, 100) << QColor(Qt::green);
    QTest::newRow("bottom right, scaled") << QRectF(280, 280, 100, 100) << QColor(Qt::yellow);
}

// The surface shows the region asked for, not the one mirrored about the
// frame's middle (which only a region off the vertical centre tells apart).
void TestVideoOutput::paintsRegionsAwayFromTheCentre()
{
    QFETCH(QRectF, region);
    QFETCH(QColor, color);
    media::VideoOutput out;
    QWidget *w = out.widget();
    w->resize(200, 200);
    out.setFrame(quarters(400, 400));
    out.setRegionOfInterest(region);
    const QImage shot = w->grab().toImage();
    for (const QPoint &p : {QPoint(5, 5), QPoint(194, 5), QPoint(100, 100), QPoint(5, 194), QPoint(194, 194)})
        QCOMPARE(QColor(shot.pixel(p)), color);
}

QTEST_MAIN(TestVideoOutput)
#include "tst_videooutput.moc"
