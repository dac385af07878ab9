// Map overlay: sizes, track, interpolated positions and the drawing.
#include <QtTest>

#include "mapwatermark.h"
#include "overlaytesthelpers.h"

#include <QTimer>

#include <cmath>

using namespace overlaytest;

namespace {

VideoInfo_t at(double lon, double lat)
{
    VideoInfo_t v;
    v.longitude = lon;
    v.latitude = lat;
    return v;
}

// The track of two samples and its own bounding box.
QVector<VideoInfo_t> diagonal()
{
    return {at(10.0, 50.0), at(10.001, 50.001)};
}

DrawInfo_t box(double maxLon, double minLon, double maxLat, double minLat)
{
    DrawInfo_t b;
    b.maxLongitude = maxLon;
    b.minLongitude = minLon;
    b.maxLatitude = maxLat;
    b.minLatitude = minLat;
    return b;
}

bool isWhite(const QColor &c)
{
    return c.alpha() > 200 && near(c, Qt::white, 30);
}

bool isRed(const QColor &c)
{
    return c.alpha() > 200 && near(c, QColor(255, 0, 0), 40);
}

// The arrow's fill (blue, clearly apart from the dots and lines).
bool isArrow(const QColor &c)
{
    return c.alpha() > 200 && c.blue() > 180 && c.red() < 120 && c.green() < 120;
}

QPointF centreOf(const QVector<QPoint> &points)
{
    QPointF sum;
    for (const QPoint &p : points)
        sum += p;
    return points.isEmpty() ? QPointF() : sum / points.size();
}

// The arrow pixel farthest from the arrow's centre: its tip.
QPoint tipOf(const QVector<QPoint> &points, const QPointF &centre)
{
    QPoint tip;
    double best = -1;
    for (const QPoint &p : points) {
        const double d = QLineF(centre, p).length();
        if (d > best) {
            best = d;
            tip = p;
        }
    }
    return tip;
}

bool samePoint(const QPointF &a, const QPointF &b)
{
    return std::abs(a.x() - b.x()) < 1e-6 && std::abs(a.y() - b.y()) < 1e-6;
}

} // namespace

class TestMapOverlay : public QObject
{
    Q_OBJECT

private slots:
    void startsWithItsOwnSize();
    void sizes_data();
    void sizes();
    void twoSampleTrack();
    void travelledPartFollowsTheIndex();
    void nothingToDraw_data();
    void nothingToDraw();
    void newTrackReplacesTheOld();
    void wideOverlayUsesItsHeight();
    void zeroSpans_data();
    void zeroSpans();
};

void TestMapOverlay::startsWithItsOwnSize()
{
    QWidget canvas;
    auto *map = new MapWaterMark(&canvas);
    QCOMPARE(map->getSize(), QSize(100, 80));
    QCOMPARE(map->size(), QSize(100, 80));
    QVERIFY(map->findChildren<QTimer *>().isEmpty()); // the renderer moves it, no timer
    QCOMPARE(map->getCurrentIndex(), 0);

    map->setResize(QSize(160, 120));
    QCOMPARE(map->getSize(), QSize(160, 120));
    QCOMPARE(map->minimumSize(), QSize(160, 120));
    QCOMPARE(map->maximumSize(), QSize(160, 120));
    // Geometry changes made by others do not change the remembered size.
    map->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    map->resize(300, 300);
    QCOMPARE(map->getSize(), QSize(160, 120));
}

void TestMapOverlay::sizes_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("dotRadius");
    QTest::addColumn<int>("iconSize");
    QTest::addColumn<int>("margin");
    QTest::addColumn<int>("lineWidth");
    QTest::newRow("editor 130x120") << QSize(130, 120) << 6 << 20 << 18 << 3;
    QTest::newRow("260x240") << QSize(260, 240) << 12 << 30 << 36 << 6;
    QTest::newRow("390x360") << QSize(390, 360) << 18 << 45 << 54 << 9;
    QTest::newRow("60x50") << QSize(60, 50) << 2 << 20 << 6 << 1;
    QTest::newRow("4x4") << QSize(4, 4) << 5 << 20 << 15 << 3;
    QTest::newRow("square 160") << QSize(160, 160) << 8 << 20 << 24 << 4;
    QTest::newRow("tall 120x300, width rules") << QSize(120, 300) << 6 << 20 << 18 << 3;
}

void TestMapOverlay::sizes()
{
    QFETCH(QSize, size);
    QFETCH(int, dotRadius);
    QFETCH(int, iconSize);
    QFETCH(int, margin);
    QFETCH(int, lineWidth);
    MapWaterMark map;
    map.setResize(size);
    QCOMPARE(map.getSize(), size);
    QCOMPARE(map.size(), size);
    QCOMPARE(map.getDotRadius(), dotRadius);
    QCOMPARE(map.getIconSize(), iconSize);
    QCOMPARE(map.getMargin(), margin);
    QCOMPARE(map.getLineWidth(), lineWidth);
}

void TestMapOverlay::twoSampleTrack()
{
    MapWaterMark map;
    map.setResize(QSize(130, 120));
    QVector<VideoInfo_t> track = diagonal();
    map.setMapData(track, box(10.001, 10.0, 50.001, 50.0));

    // The caller's samples are only read.
    QCOMPARE(track.at(1).longitude, 10.001);
    QCOMPARE(map.getTrackData().size(), 2);
    QCOMPARE(map.getContinuousData().size(), 8);
    // The box's latitudes become the negated extremes of the track.
    QCOMPARE(map.getDrawInfo().maxLatitude, -50.0);
    QCOMPARE(map.getDrawInfo().minLatitude, -50.001);
    QCOMPARE(map.getDrawInfo().minLongitude, 10.0);

    QVERIFY(samePoint(map.project(map.getTrackData().at(0)), QPointF(18, 102)));
    QVERIFY(samePoint(map.project(map.getTrackData().at(1)), QPointF(102, 18)));
    QVERIFY(samePoint(map.project(map.getContinuousData().at(4)), QPointF(60, 60)));
    QVERIFY(samePoint(map.project(map.getContinuousData().at(7)), QPointF(91.5, 28.5)));

    const QImage image = renderWidget(&map, "map_two_samples");
    // The white track along the diagonal, and nothing travelled yet.
    for (const QPoint p : {QPoint(40, 80), QPoint(60, 60), QPoint(80, 40)})
        QVERIFY2(isWhite(plainColour(image, p.x(), p.y())),
                 qPrintable(QString("%1,%2").arg(p.x()).arg(p.y())));
    QVERIFY(pixelsWhere(image, isRed).isEmpty());
    // The cyan end dot, radius 6, with its black rim.
    QVERIFY(near(plainColour(image, 102, 18), QColor(0, 255, 255)));
    QVERIFY(near(plainColour(image, 106, 18), QColor(0, 255, 255)));
    QVERIFY(!near(plainColour(image, 110, 18), QColor(0, 255, 255)));
    // The background fills the widget; outside the track it is dark and translucent.
    const QColor corner = plainColour(image, 120, 110);
    QVERIFY(corner.alpha() > 40 && corner.alpha() < 120);
    QVERIFY(corner.lightness() < 60);

    // The arrow sits on the start, turned by 405 degrees: its tip points up and right.
    const QVector<QPoint> arrow = pixelsWhere(image, isArrow);
    QVERIFY(arrow.size() > 40);
    const QPointF centre = centreOf(arrow);
    QVERIFY2(QLineF(centre, QPointF(18, 102)).length() < 2.5,
             qPrintable(QString("%1,%2").arg(centre.x()).arg(centre.y())));
    const QPoint tip = tipOf(arrow, centre);
    QVERIFY(tip.x() > centre.x() + 3);
    QVERIFY(tip.y() < centre.y() - 3);
    QVERIFY(std::abs((tip.x() - centre.x()) + (tip.y() - centre.y())) < 3); // along 45 degrees
}

void TestMapOverlay::travelledPartFollowsTheIndex()
{
    MapWaterMark map;
    map.setResize(QSize(130, 120));
    QVector<VideoInfo_t> track = diagonal();
    map.setMapData(track, box(10.001, 10.0, 50.001, 50.0));

    map.specifyData(7);
    QCOMPARE(map.getCurrentIndex(), 7);
    for (int outside : {8, -1, 1000}) {
        map.specifyData(outside);
        QCOMPARE(map.getCurrentIndex(), 7);
    }

    QImage image = renderWidget(&map, "map_index_7");
    // Red from the start up to 7/8 of the way; the green start dot over it.
    QVERIFY(isRed(plainColour(image, 40, 80)));
    QVERIFY(isRed(plainColour(image, 75, 45)));
    QVERIFY(near(plainColour(image, 18, 102), QColor(0, 255, 0)));
    QVERIFY(near(plainColour(image, 22, 102), QColor(0, 255, 0)));
    // The arrow moved with the position, still pointing up and right (the
    // last position takes the direction of the step before it).
    const QVector<QPoint> arrow = pixelsWhere(image, isArrow);
    const QPointF centre = centreOf(arrow);
    QVERIFY(QLineF(centre, QPointF(91.5, 28.5)).length() < 2.5);
    const QPoint tip = tipOf(arrow, centre);
    QVERIFY(tip.x() > centre.x() + 3 && tip.y() < centre.y() - 3);

    map.specifyData(0);
    image = renderWidget(&map);
    QVERIFY(isWhite(plainColour(image, 40, 80)));
    QVERIFY(pixelsWhere(image, isRed).isEmpty());
}

void TestMapOverlay::nothingToDraw_data()
{
    QTest::addColumn<QVector<VideoInfo_t>>("track");
    QTest::newRow("empty") << QVector<VideoInfo_t>();
    QTest::newRow("one sample") << QVector<VideoInfo_t>{at(10.0, 50.0)};
}

void TestMapOverlay::nothingToDraw()
{
    QFETCH(QVector<VideoInfo_t>, track);
    MapWaterMark map;
    map.setResize(QSize(130, 120));
    map.setMapData(track, box(10.0, 10.0, 50.0, 50.0));
    QCOMPARE(map.getContinuousData().size(), 0);
    map.specifyData(0);
    QCOMPARE(map.getCurrentIndex(), 0);
    QVERIFY(allTransparent(renderWidget(&map)));
}

void TestMapOverlay::newTrackReplacesTheOld()
{
    MapWaterMark map;
    map.setResize(QSize(130, 120));
    QVector<VideoInfo_t> track = diagonal();
    map.setMapData(track, box(10.001, 10.0, 50.001, 50.0));
    map.specifyData(7);

    // An empty list changes nothing.
    QVector<VideoInfo_t> none;
    map.setMapData(none, DrawInfo_t());
    QCOMPARE(map.getContinuousData().size(), 8);
    QCOMPARE(map.getCurrentIndex(), 7);

    // A second track of three samples: its own positions only, from its start.
    QVector<VideoInfo_t> longer = {at(8.0, 40.0), at(8.002, 40.0), at(8.004, 40.002)};
    map.setMapData(longer, box(8.004, 8.0, 40.002, 40.0));
    QCOMPARE(map.getTrackData().size(), 3);
    QCOMPARE(map.getContinuousData().size(), 16);
    QCOMPARE(map.getCurrentIndex(), 0);
    QVERIFY(samePoint(map.project(map.getContinuousData().at(8)), QPointF(60, 102)));
}

void TestMapOverlay::wideOverlayUsesItsHeight()
{
    MapWaterMark map;
    map.setResize(QSize(100, 60));
    QCOMPARE(map.getDotRadius(), 3);
    QCOMPARE(map.getMargin(), 9);
    QVector<VideoInfo_t> track = diagonal();
    map.setMapData(track, box(10.001, 10.0, 50.001, 50.0));
    // side = 60 - 2 x 9 = 42, at the left.
    QVERIFY(samePoint(map.project(map.getTrackData().at(0)), QPointF(9, 51)));
    QVERIFY(samePoint(map.project(map.getTrackData().at(1)), QPointF(51, 9)));

    const QImage image = renderWidget(&map, "map_100x60");
    // The right part shows only the background.
    const auto drawn = [](const QColor &c) { return c.alpha() > 200; };
    for (const QPoint &p : pixelsWhere(image, drawn))
        QVERIFY2(p.x() < 62, qPrintable(QString("%1,%2").arg(p.x()).arg(p.y())));
    QVERIFY(plainColour(image, 90, 30).alpha() > 0);
}

void TestMapOverlay::zeroSpans_data()
{
    QTest::addColumn<QVector<VideoInfo_t>>("track");
    QTest::addColumn<DrawInfo_t>("bounds");
    QTest::addColumn<QPointF>("first");
    QTest::addColumn<QPointF>("last");
    // The square runs from 18 to 102; a zero span puts that axis at 60.
    QTest::newRow("north only") << QVector<VideoInfo_t>{at(10.0, 50.0), at(10.0, 50.001)}
                                << box(10.0, 10.0, 50.001, 50.0) << QPointF(60, 102) << QPointF(60, 18);
    QTest::newRow("east only") << QVector<VideoInfo_t>{at(10.0, 50.0), at(10.001, 50.0)}
                               << box(10.001, 10.0, 50.0, 50.0) << QPointF(18, 60) << QPointF(102, 60);
    QTest::newRow("no fix at all") << QVector<VideoInfo_t>{at(0, 0), at(0, 0), at(0, 0)} << box(0, 0, 0, 0)
                                   << QPointF(60, 60) << QPointF(60, 60);
    QTest::newRow("unusable box") << QVector<VideoInfo_t>{at(10.0, 50.0), at(10.001, 50.0)}
                                  << box(qQNaN(), 10.0, 50.0, 50.0) << QPointF(60, 60) << QPointF(60, 60);
}

void TestMapOverlay::zeroSpans()
{
    QFETCH(QVector<VideoInfo_t>, track);
    QFETCH(DrawInfo_t, bounds);
    QFETCH(QPointF, first);
    QFETCH(QPointF, last);
    MapWaterMark map;
    map.setResize(QSize(130, 120));
    map.setMapData(track, bounds);
    for (const VideoInfo_t &p : map.getContinuousData()) {
        const QPointF q = map.project(p);
        QVERIFY(std::isfinite(q.x()) && std::isfinite(q.y()));
    }
    QVERIFY(samePoint(map.project(map.getTrackData().first()), first));
    QVERIFY(samePoint(map.project(map.getTrackData().last()), last));
    const QImage image = renderWidget(&map, QStringLiteral("map_zero_span_") + QTest::currentDataTag());
    QVERIFY(!allTransparent(image));
    // The end dot is drawn where the projection puts it (the arrow sits on the start).
    if (first != last)
        QVERIFY(near(plainColour(image, qRound(last.x()), qRound(last.y())), QColor(0, 255, 255)));
}

QTEST_MAIN(TestMapOverlay)
#include "tst_mapoverlay.moc"
