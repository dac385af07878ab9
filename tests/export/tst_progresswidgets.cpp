/*
 * Checks two custom widgets, a slanted progress bar and a rotating wait picture, by drawing them
 * into images and reading pixels back, and by stepping the spinner's angle by hand or by its
 * timer. The bar tests compare each sampled pixel with an expected polygon, using the distance
 * helpers to skip the smoothed band along its edges. The timer tests depend on a running event
 * loop and real elapsed time, so their limits are bounds and not exact step counts. Every test
 * builds its own widget, so no state passes between them.
 */
#include <QtTest>

#include <QElapsedTimer>
#include <QImage>
#include <QPolygonF>
#include <QTransform>

#include "processwait.h"
#include "progressbar_c.h"

// The "quad" column of the test table stores and fetches its polygons through the metatype system.
Q_DECLARE_METATYPE(QPolygonF)

namespace {

// Border and fill share no colour channel, so a pixel's red and blue can be tested independently.
const QColor borderRed(255, 0, 0);
const QColor fillBlue(0, 0, 255);

// Only DrawChildren is passed, which leaves out the window background: pixels the widget doesn't
// paint keep alpha 0, and the tests rely on that.
QImage renderWidget(QWidget &widget)
{
    QImage image(widget.size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    widget.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

double distanceToSegment(const QPointF &p, const QPointF &a, const QPointF &b)
{
    const QPointF ab = b - a;
    const double len2 = QPointF::dotProduct(ab, ab);
    // Clamping t keeps the nearest point on the segment rather than on its endless line; a
    // zero-length segment falls back to point a. For p (5,3), a (0,0), b (10,0): len2 is 100, t is
    // 0.5 and the distance is 3.
    const double t = len2 > 0 ? qBound(0.0, QPointF::dotProduct(p - a, ab) / len2, 1.0) : 0.0;
    const QPointF d = p - (a + t * ab);
    return std::sqrt(QPointF::dotProduct(d, d));
}

double distanceToOutline(const QPointF &p, const QPolygonF &quad)
{
    double best = 1e9;
    // The modulo joins the last corner to the first. An empty polygon skips the loop and yields
    // 1e9.
    for (int i = 0; i < quad.size(); ++i)
        best = qMin(best, distanceToSegment(p, quad.at(i), quad.at((i + 1) % quad.size())));
    return best;
}

} // namespace

class TestProgressWidgets : public QObject
{
    Q_OBJECT

private slots:
    // QTest calls this to fill the table, then runs barFill once per row.
    void barFill_data();
    void barFill();
    void barOutline();
    void spinnerAngles();
    void spinnerTurnsThePicture();
    void spinnerStopsAndResumes();
    void spinnerSecondStartKeepsOneStepPerTick();
};

void TestProgressWidgets::barFill_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("thick");
    QTest::addColumn<int>("slope");
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("value");
    QTest::addColumn<QPolygonF>("quad"); // empty: outline only

    const QPolygonF none;
    // Corners run clockwise from the top left, in widget pixels. Top and bottom are both 164 long,
    // with the bottom shifted 7 to the left.
    QTest::newRow("half of 100") << QSize(351, 31) << 2 << 10 << 0 << 100 << 50
                                 << QPolygonF({{13, 4}, {177, 4}, {170, 26.9}, {6, 26.9}});
    QTest::newRow("full, slope 0") << QSize(200, 20) << 1 << 0 << 0 << 100 << 100
                                   << QPolygonF({{2, 3}, {195, 3}, {198, 16.9}, {5, 16.9}});
    QTest::newRow("value 0") << QSize(351, 31) << 2 << 10 << 0 << 100 << 0 << none;
    QTest::newRow("maximum 0") << QSize(351, 31) << 2 << 10 << 0 << 0 << 0 << none;
    // The value lies within the range, yet being below zero it must still draw no fill.
    QTest::newRow("negative value") << QSize(351, 31) << 2 << 10 << -50 << 100 << -20 << none;
    // The bar is at its maximum, but a width of 14 with a slope of 10 leaves no space for a fill.
    QTest::newRow("no room") << QSize(14, 31) << 2 << 10 << 0 << 100 << 100 << none;
    QTest::newRow("fill shorter than its corners") << QSize(351, 31) << 2 << 10 << 0 << 100 << 1 << none;
}

void TestProgressWidgets::barFill()
{
    QFETCH(QSize, size);
    QFETCH(int, thick);
    QFETCH(int, slope);
    QFETCH(int, minimum);
    QFETCH(int, maximum);
    QFETCH(int, value);
    QFETCH(QPolygonF, quad);

    ProgressBar_c bar;
    bar.resize(size);
    bar.setTextVisible(false);
    bar.setRange(minimum, maximum);
    bar.setValue(value);
    bar.setBorderColor(borderRed);
    bar.setProgressColor(fillBlue);
    bar.setBorderThick(thick);
    bar.setBorderSlope(slope);
    const QImage image = renderWidget(bar);

    // Pixels closer to the outline than half the pen plus one are left unjudged, as smoothing
    // blends them. A thickness of 2 gives a pen of 1.0, so only distances above 2 count.
    const double pen = thick / 2.0;
    int filled = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // Sampling at the pixel's centre matches how the polygon's coordinates cover the grid.
            const QPointF centre(x + 0.5, y + 0.5);
            if (quad.isEmpty()) {
                QVERIFY2(c.blue() == 0, qPrintable(QStringLiteral("fill at %1,%2").arg(x).arg(y)));
                continue;
            }
            const bool inside = quad.containsPoint(centre, Qt::OddEvenFill);
            const double d = distanceToOutline(centre, quad);
            if (inside && d > pen + 1) {
                // The two triangles meet on a diagonal, where smoothing leaves a faint seam.
                QVERIFY2(c.red() == 0 && c.blue() > 240 && c.alpha() > 240,
                         qPrintable(QStringLiteral("hole at %1,%2").arg(x).arg(y)));
                ++filled;
            } else if (!inside && d > pen + 1) {
                QVERIFY2(c.blue() == 0, qPrintable(QStringLiteral("spill at %1,%2").arg(x).arg(y)));
            }
        }
    }
    // Guards against a row passing because no pixel was ever far enough inside to be checked.
    if (!quad.isEmpty())
        QVERIFY(filled > 100);

    // The outline shows in every case: the top edge and the middle of the left side.
    QCOMPARE(image.pixelColor((size.width() + slope) / 2, 0).red(), 255);
    // Halfway down, the slanted left side has moved half the slope, so x is 5 for a slope of 10.
    // Smoothing may weaken the red there, hence the loose limit.
    QVERIFY(image.pixelColor(slope / 2, size.height() / 2).red() > 100);
}

void TestProgressWidgets::barOutline()
{
    // The base class's chunk and text never show, and the outline is a
    // parallelogram: the top starts at the slope, the bottom ends short of it.
    ProgressBar_c bar;
    bar.resize(351, 31);
    bar.setValue(0);
    bar.setFormat(QStringLiteral("%p%"));
    bar.setTextVisible(true);
    // Neither the red border nor the clear background contains green, so any green pixel would
    // come from the styled chunk.
    bar.setStyleSheet(QStringLiteral("QProgressBar::chunk{background:#00ff00}"));
    bar.setBorderColor(borderRed);
    bar.setBorderThick(2);
    bar.setBorderSlope(10);
    const QImage image = renderWidget(bar);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            QVERIFY(image.pixelColor(x, y).green() == 0);
    QCOMPARE(image.pixelColor(3, 0).alpha(), 0);     // left of the top's start
    QVERIFY(image.pixelColor(12, 0).red() == 255);   // top
    QCOMPARE(image.pixelColor(349, 30).alpha(), 0);  // right of the bottom's end
    QVERIFY(image.pixelColor(330, 30).red() == 255); // bottom
    QCOMPARE(image.pixelColor(175, 15).alpha(), 0);  // empty inside
}

void TestProgressWidgets::spinnerAngles()
{
    ProcessWait spinner;
    QCOMPARE(spinner.currentAngle(), 0);
    // 71 steps of 5 degrees reach 355, the last angle before the wrap.
    for (int i = 0; i < 71; ++i)
        spinner.setRotate();
    QCOMPARE(spinner.currentAngle(), 355);
    spinner.setRotate();
    QCOMPARE(spinner.currentAngle(), 0); // never 360
    spinner.setRotate();
    QCOMPARE(spinner.currentAngle(), 5);
}

void TestProgressWidgets::spinnerTurnsThePicture()
{
    ProcessWait spinner;
    spinner.resize(80, 80);
    const QImage upright = renderWidget(spinner);

    // The picture fills the top-left 50 x 50 square only.
    int opaque = 0;
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 80; ++x) {
            const int alpha = upright.pixelColor(x, y).alpha();
            if (x >= 50 || y >= 50)
                QCOMPARE(alpha, 0);
            else
                opaque += alpha > 128;
        }
    // Without this, a blank picture could satisfy the later comparison.
    QVERIFY(opaque > 100);

    for (int i = 0; i < 18; ++i)
        spinner.setRotate();
    QCOMPARE(spinner.currentAngle(), 90);
    const QImage turned = renderWidget(spinner).copy(0, 0, 50, 50);
    // Rules out a picture that looks the same after a quarter turn, for which the comparison below
    // would prove nothing.
    QVERIFY(turned != upright.copy(0, 0, 50, 50));
    // A quarter turn clockwise of the upright picture, up to smoothing.
    const QImage expected = upright.copy(0, 0, 50, 50).transformed(QTransform().rotate(90));
    int differing = 0;
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 50; ++x)
            differing += qAbs(expected.pixelColor(x, y).alpha() - turned.pixelColor(x, y).alpha()) > 60;
    // Fewer than 50 of the 2500 pixels may differ in alpha by more than 60.
    QVERIFY2(differing < 50, qPrintable(QString::number(differing)));
}

void TestProgressWidgets::spinnerStopsAndResumes()
{
    ProcessWait spinner;
    QVERIFY(!spinner.isRotating());
    spinner.autoRotate(true);
    QVERIFY(spinner.isRotating());
    // Waiting here runs the event loop, which the timer needs to deliver its ticks.
    QTRY_VERIFY(spinner.currentAngle() >= 15);
    spinner.autoRotate(false);
    QVERIFY(!spinner.isRotating());
    const int stoppedAt = spinner.currentAngle();
    // Four ticks' time in which the picture may not turn: a fixed time is the check.
    QTest::qWait(80);
    QCOMPARE(spinner.currentAngle(), stoppedAt);

    // A new start continues from the angle where the picture stood.
    while (spinner.currentAngle() != 300)
        spinner.setRotate();
    spinner.autoRotate(true);
    QTRY_VERIFY(spinner.currentAngle() != 300);
    spinner.autoRotate(false);
    QVERIFY2(spinner.currentAngle() >= 305 && spinner.currentAngle() <= 355,
             qPrintable(QString::number(spinner.currentAngle())));
}

void TestProgressWidgets::spinnerSecondStartKeepsOneStepPerTick()
{
    ProcessWait spinner;
    QElapsedTimer clock;
    // Started before the spinner, so the elapsed time can't come out shorter than the rotation it
    // is compared with.
    clock.start();
    spinner.autoRotate(true);
    spinner.autoRotate(true);
    QTRY_VERIFY(spinner.currentAngle() >= 40);
    // Dividing the angle counts steps correctly only before the first full turn, that is below 72
    // steps.
    const int steps = spinner.currentAngle() / 5;
    const qint64 elapsed = clock.elapsed();
    spinner.autoRotate(false);
    // One step per 20 ms at most; two connections would take two per tick.
    QVERIFY2(steps <= elapsed / 20 + 1,
             qPrintable(QStringLiteral("%1 steps in %2 ms").arg(steps).arg(elapsed)));
}

QTEST_MAIN(TestProgressWidgets)
#include "tst_progresswidgets.moc"
