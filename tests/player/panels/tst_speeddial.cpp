/*
 * Checks single picture layers by rendering them and looking at pixels, and the dial by calling
 * its tick method by hand and reading back angles, so no timer has to run. showSpeedData() stores
 * a target; each showSpeed() then draws the angle reached so far and moves on afterwards, which
 * leaves the segments one tick behind the current angle. A movement therefore ends with one extra
 * tick that draws the final angle.
 */
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QtTest>

#include "formspeedstyle.h"
#include "speedstyle.h"

// The dial: picture layers rotated about their centre, and the animation
// that moves four arc segments toward a target angle, one tick at a time.
class TestSpeedDial : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void layerDrawsNothingWithoutSizeOrPicture();
    void layerRotatesAboutItsCentre();
    void layerTruncatesFractionalAngles();
    void dialLayersAndSizes();
    void risingFromRestTakes27TicksPlusOne();
    void targetAboveRangeStopsAt270();
    void fallingToZeroMovesAtMinimumStep();
    void targetWithinOneDegreeEndsWithoutMoving();
    void newTargetDuringMovementStartsFromAngleReached();
    void paintsWithoutArtwork();

private:
    QTemporaryDir dir;
    // Being different left and right, the picture shows in which direction and how far a layer has
    // turned.
    QString halfPicture; // left half opaque red, right half transparent
};

namespace {
// Starts from a transparent image and passes DrawChildren without DrawWindowBackground, so the
// widget's background is not painted and pixels the layer leaves alone keep an alpha of 0.
QImage renderLayer(QWidget &w)
{
    QImage image(w.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    w.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

bool isBlank(const QImage &image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) != 0)
                return false;
    return true;
}

// Thresholds instead of pure red, since scaling and rotating may blend colours slightly.
bool isRed(QRgb p)
{
    return qAlpha(p) > 200 && qRed(p) > 200 && qGreen(p) < 60;
}

// A layer holds whole degrees, so the cast loses nothing and allows an exact comparison.
int segment(const FormSpeedStyle &dial, int i)
{
    return static_cast<int>(dial.layer(i)->getSpeed());
}

// Runs ticks until the dial rests; returns the number of ticks (bounded).
int runToRest(FormSpeedStyle &dial)
{
    // At least one tick runs, even on a dial at rest, and the tick that ends the movement is
    // counted too. The bound keeps a dial that does not settle from hanging the test.
    int ticks = 0;
    do {
        dial.showSpeed();
        ++ticks;
    } while (dial.isAnimating() && ticks < 10000);
    return ticks;
}
} // namespace

void TestSpeedDial::initTestCase()
{
    QVERIFY(dir.isValid());
    QImage picture(64, 64, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    // The temporary painter is destroyed at the end of this statement, so painting is finished
    // before the picture is saved.
    QPainter(&picture).fillRect(0, 0, 32, 64, Qt::red);
    halfPicture = dir.filePath(QStringLiteral("half.png"));
    QVERIFY(picture.save(halfPicture));
}

void TestSpeedDial::layerDrawsNothingWithoutSizeOrPicture()
{
    SpeedStyle layer;
    QCOMPARE(layer.objectName(), QStringLiteral("SpeedStyle"));
    QCOMPARE(layer.imageDrawSize(), QSize(0, 0));
    layer.setImage(halfPicture);
    layer.resize(40, 40);
    QVERIFY(isBlank(renderLayer(layer))); // no size given yet

    // The drawing size is separate from the widget's size: resize() alone left the layer blank.
    layer.setSize(QSize(40, 40));
    QVERIFY(!isBlank(renderLayer(layer)));

    // A picture that cannot be loaded replaces the previous one, so the old picture must not
    // remain on display.
    layer.setImage(dir.filePath(QStringLiteral("missing")));
    QVERIFY(isBlank(renderLayer(layer)));
}

void TestSpeedDial::layerRotatesAboutItsCentre()
{
    SpeedStyle layer;
    layer.setImage(halfPicture);
    layer.resize(40, 40);
    // The 64x64 picture is squeezed into the upper 20 rows of a widget 40 high, so row 30 stays
    // transparent.
    layer.setSize(QSize(40, 20)); // scaled without keeping the aspect ratio
    QImage image = renderLayer(layer);
    QVERIFY(isRed(image.pixel(5, 10)));
    QVERIFY(!isRed(image.pixel(35, 10)));
    QCOMPARE(qAlpha(image.pixel(5, 30)), 0); // below the drawing size

    // The turn is about the centre of the drawing size, (20, 10), which takes (5, 10) to (35, 10).
    // About the widget's centre, (20, 20), the red would land in the lower half instead.
    layer.setSpeed(180);
    image = renderLayer(layer);
    QVERIFY(!isRed(image.pixel(5, 10)));
    QVERIFY(isRed(image.pixel(35, 10)));

    layer.setSize(QSize(40, 40));
    // About (20, 20), a quarter turn clockwise takes the red at (5, 20) to (20, 5).
    layer.setSpeed(90); // clockwise: the left half turns to the top
    image = renderLayer(layer);
    QVERIFY(isRed(image.pixel(20, 5)));
    QVERIFY(!isRed(image.pixel(20, 35)));
}

void TestSpeedDial::layerTruncatesFractionalAngles()
{
    SpeedStyle layer;
    layer.setSpeed(45.7f);
    QCOMPARE(layer.getSpeed(), 45.0f);
    layer.setSpeed(-3.9f);
    // Cut toward zero: rounding down would give -4.
    QCOMPARE(layer.getSpeed(), -3.0f);
}

void TestSpeedDial::dialLayersAndSizes()
{
    FormSpeedStyle dial;
    // Layers 0 to 3 are the arc segments and share one picture; layer 4 is the face with its own.
    for (int i = 0; i < 5; ++i) {
        QCOMPARE(dial.layer(i)->parent(), &dial);
        QCOMPARE(dial.layer(i)->minimumSize(), QSize(112, 112));
        QCOMPARE(dial.layer(i)->imageDrawSize(), QSize(0, 0));
        QCOMPARE(dial.layer(i)->image(), i < 4 ? QStringLiteral(":/image/ZENTROKStyle/info_speed_02")
                                               : QStringLiteral(":/image/ZENTROKStyle/info_speed_01"));
    }
    // The face lies above the segments.
    QCOMPARE(dial.children().last(), dial.layer(4));

    // Until this call the drawing size is 0x0 and the layers draw nothing. Equal minimum and
    // maximum sizes then fix them at 120x120.
    dial.initSize(120, 120);
    for (int i = 0; i < 5; ++i) {
        QCOMPARE(dial.layer(i)->minimumSize(), QSize(120, 120));
        QCOMPARE(dial.layer(i)->maximumSize(), QSize(120, 120));
        QCOMPARE(dial.layer(i)->imageDrawSize(), QSize(120, 120));
    }
}

void TestSpeedDial::risingFromRestTakes27TicksPlusOne()
{
    FormSpeedStyle dial;
    dial.showSpeed(); // idle: nothing moves
    QCOMPARE(dial.getCurrentAngle(), 0.0);

    dial.showSpeedData(135);
    QVERIFY(dial.isAnimating());
    QCOMPARE(dial.getCurrentAngle(), 0.0); // nothing happens before the next tick

    // The distance is covered in 27 moves, here 135 / 27 = 5 degrees each.
    for (int tick = 1; tick <= 27; ++tick) {
        const double start = dial.getCurrentAngle();
        dial.showSpeed();
        QVERIFY(dial.isAnimating());
        // qFuzzyCompare is unsuitable for values near zero, hence the 1 added on both sides.
        QVERIFY(qFuzzyCompare(dial.getCurrentAngle() + 1, start + 5 + 1));
        // The segments show the angle from before the move.
        if (start <= 89) {
            // Goes through float as the layer does, so a sum that lies just beside a whole degree
            // is cut the same way on both sides.
            QCOMPARE(segment(dial, 0), int(float(start)));
            QCOMPARE(segment(dial, 1), 0);
        } else {
            // The first segment stops at 89 and the second takes over with the full angle, not
            // with the part beyond 89.
            QCOMPARE(segment(dial, 0), 89);
            QCOMPARE(segment(dial, 1), int(float(start)));
        }
        if (tick == 19) { // the tick that starts at 90
            QCOMPARE(segment(dial, 0), 89);
            QCOMPARE(segment(dial, 1), 90);
        }
    }
    QVERIFY(qFuzzyCompare(dial.getCurrentAngle(), 135.0));
    QCOMPARE(segment(dial, 1), 130); // still one tick behind

    dial.showSpeed(); // the 28th tick draws 135 and ends the movement
    QVERIFY(!dial.isAnimating());
    QCOMPARE(segment(dial, 0), 89);
    QCOMPARE(segment(dial, 1), 135);
    QCOMPARE(segment(dial, 2), 0);
    QCOMPARE(segment(dial, 3), 0);
}

void TestSpeedDial::targetAboveRangeStopsAt270()
{
    FormSpeedStyle dial;
    dial.showSpeedData(300);
    dial.showSpeed();
    QCOMPARE(dial.getTargetAngle(), 270.0);
    // 270 / 27 makes 10 degrees per tick. One tick ran above, so 26 moves and the closing tick are
    // left.
    QCOMPARE(runToRest(dial), 27);
    QVERIFY(qFuzzyCompare(dial.getCurrentAngle(), 270.0));
    // The first three segments stop at 89, 176 and 263, 87 degrees apart, and the last one shows
    // the angle itself.
    QCOMPARE(segment(dial, 0), 89);
    QCOMPARE(segment(dial, 1), 176);
    QCOMPARE(segment(dial, 2), 263);
    QCOMPARE(segment(dial, 3), 270);

    // Idle ticks only re-apply the limit.
    dial.showSpeedData(400);
    dial.showSpeed();
    QCOMPARE(dial.getTargetAngle(), 270.0);
}

void TestSpeedDial::fallingToZeroMovesAtMinimumStep()
{
    FormSpeedStyle dial;
    dial.showSpeedData(135);
    runToRest(dial);

    dial.showSpeedData(0);
    dial.showSpeed();
    // Falling by 135 degrees goes at 1.35 per tick, far slower than the 5 per tick of the same
    // distance upward.
    QVERIFY(qFuzzyCompare(dial.getCurrentAngle(), 135 - 1.35));

    int ticks = 1;
    bool sawDrop = false;
    while (dial.isAnimating() && ticks < 1000) {
        const double start = dial.getCurrentAngle();
        dial.showSpeed();
        ++ticks;
        // From 89 down the second segment drops to 0 at once and the first follows the angle;
        // above that the second one follows.
        if (start <= 89) {
            QCOMPARE(segment(dial, 1), 0);
            QCOMPARE(segment(dial, 0), int(float(start)));
            sawDrop = true;
        } else {
            QCOMPARE(segment(dial, 1), int(float(start)));
        }
    }
    // Makes sure the loop really passed through the lower range; without it, that branch could go
    // unchecked.
    QVERIFY(sawDrop);
    // 100 moves plus the closing tick make 101; one either way allows for rounding in the repeated
    // subtraction.
    QVERIFY(ticks >= 100 && ticks <= 102); // 135 / 1.35 moves, then the stop
    for (int i = 0; i < 4; ++i)
        QCOMPARE(segment(dial, i), 0);
    QVERIFY(dial.getCurrentAngle() < 1);
}

void TestSpeedDial::targetWithinOneDegreeEndsWithoutMoving()
{
    FormSpeedStyle dial;
    dial.showSpeedData(27); // step 1
    runToRest(dial);
    QVERIFY(qFuzzyCompare(dial.getCurrentAngle(), 27.0));

    dial.showSpeedData(27);
    dial.showSpeed();
    QVERIFY(!dial.isAnimating());
    QVERIFY(qFuzzyCompare(dial.getCurrentAngle(), 27.0));

    // Exactly one degree away is not within: it moves.
    dial.showSpeedData(28);
    dial.showSpeed();
    // Moves of exactly 1 add up to 27 without rounding error, so the distance is exactly 1 and
    // tests the edge: less than one degree ends the movement, one degree does not.
    QVERIFY(dial.getCurrentAngle() > 27.0);
}

void TestSpeedDial::newTargetDuringMovementStartsFromAngleReached()
{
    FormSpeedStyle dial;
    dial.showSpeedData(270);
    for (int i = 0; i < 10; ++i)
        dial.showSpeed();
    // Ten ticks of 270 / 27 = 10 degrees each.
    QVERIFY(qFuzzyCompare(dial.getCurrentAngle(), 100.0));
    dial.showSpeedData(127); // 27 degrees away: 1 degree per tick
    dial.showSpeed();
    QVERIFY(qFuzzyCompare(dial.getCurrentAngle(), 101.0));
    // One of the 27 moves was made above; 26 more and the closing tick remain.
    QCOMPARE(runToRest(dial), 27);
    QVERIFY(qFuzzyCompare(dial.getCurrentAngle(), 127.0));
}

void TestSpeedDial::paintsWithoutArtwork()
{
    // The resources of this test hold no dial pictures: painting must cope.
    FormSpeedStyle dial;
    dial.resize(120, 120);
    dial.initSize(120, 120);
    dial.showSpeedData(200);
    runToRest(dial);
    // grab() paints the dial into a pixmap without showing it, which runs the painting of all
    // layers.
    const QImage image = dial.grab().toImage();
    QCOMPARE(image.size(), QSize(120, 120));
}

QTEST_MAIN(TestSpeedDial)
#include "tst_speeddial.moc"
