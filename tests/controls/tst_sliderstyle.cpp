#include <QtTest>

#include "slidercustomer3.h"
#include "sliderstyle.h"

// W = 600 gives a track of 572 pixels; with a range of 6000 one pixel is
// worth about 10.5 value units.
class TestSliderStyle : public QObject
{
    Q_OBJECT

private slots:
    void mapping_data();
    void mapping();
    void wholeSecondsSurviveTheMarkers();
    void degenerateRangeOrWidth_data();
    void degenerateRangeOrWidth();
    void firstPaintLaysOutAndFillsOnce();
    void layoutReceiverCannotMoveEndMarker();
    void relayoutOnlyAfterTwoPixels();
    void layoutPutsTheHandleWhereThePlayerIs();
    void pressPicksElement_data();
    void pressPicksElement();
    void clickSequence();
    void startMarkerStopsBeforeEndSecond();
    void dragReportsThePaintedRange_data();
    void dragReportsThePaintedRange();
    void hiddenBeforeItsPaintLeavesNothingPending_data();
    void hiddenBeforeItsPaintLeavesNothingPending();
    void playbackPositions();
    void playbackLeftOfStartSendsToStart();
    void positionAtAMarkerIsOnIt();
    void rightButtonIgnored();

    void clickToSeek_data();
    void clickToSeek();
    void clickToSeekWithTheBarsStyle();
    void clickToSeekOnCurrentValueAndRightClick();
};

namespace {

struct Fixture {
    SliderStyle slider;
    Fixture(int width = 600, int range = 6000)
    {
        slider.resize(width, 40);
        slider.setRange(range);
    }
    void paint() { slider.grab(); }
};

void press(QWidget *w, int x, Qt::MouseButton button = Qt::LeftButton)
{
    QMouseEvent e(QEvent::MouseButtonPress, QPointF(x, 20), button, button, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &e);
}

void move(QWidget *w, int x, Qt::MouseButtons buttons = Qt::LeftButton)
{
    QMouseEvent e(QEvent::MouseMove, QPointF(x, 20), Qt::NoButton, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &e);
}

void release(QWidget *w, int x, Qt::MouseButton button = Qt::LeftButton)
{
    QMouseEvent e(QEvent::MouseButtonRelease, QPointF(x, 20), button, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &e);
}

// Counts the paint events a widget receives.
class PaintCounter : public QObject
{
public:
    explicit PaintCounter(int *count) : count(count) {}
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++*count;
        return false;
    }

private:
    int *count;
};

// Left edges of the two markers as drawn: the markers are the only white above the
// handle picture, so the row just under their top edge holds two white runs.
QList<int> paintedMarkers(SliderStyle &slider)
{
    const QImage image = slider.grab().toImage();
    const int row = slider.height() / 2 - 14;
    QList<int> edges;
    bool inRun = false;
    for (int x = 0; x < image.width(); ++x) {
        const bool white = image.pixelColor(x, row) == QColor(Qt::white);
        if (white && !inRun)
            edges << x;
        inRun = white;
    }
    return edges;
}

// Value whose marker pixel is exactly `pixel` (W = 600, range 6000).
int valueAtPixel(const SliderStyle &s, int pixel)
{
    for (int v = 0; v <= s.range(); ++v)
        if (s.ProgToPos(v) == pixel)
            return v;
    return -1;
}

} // namespace

void TestSliderStyle::mapping_data()
{
    QTest::addColumn<bool>("toValue");
    QTest::addColumn<int>("in");
    QTest::addColumn<int>("out");
    QTest::newRow("track start") << true << 10 << 0;
    QTest::newRow("left of track") << true << -40 << 0;
    QTest::newRow("middle") << true << 300 << 3041;
    QTest::newRow("track end") << true << 582 << 6000;
    QTest::newRow("right of track") << true << 900 << 6000;
    QTest::newRow("marker pixel 106") << true << 106 << 1006;
    QTest::newRow("value 0") << false << 0 << 11;
    QTest::newRow("value 1000") << false << 1000 << 106;
    QTest::newRow("value 6000") << false << 6000 << 583;
}

void TestSliderStyle::mapping()
{
    QFETCH(bool, toValue);
    QFETCH(int, in);
    QFETCH(int, out);
    Fixture f;
    QCOMPARE(toValue ? f.slider.PosToProg(in) : f.slider.ProgToPos(in), out);
}

void TestSliderStyle::wholeSecondsSurviveTheMarkers()
{
    Fixture f;
    for (int second = 0; second <= 60; ++second)
        QCOMPARE(f.slider.PosToProg(f.slider.ProgToPos(second * 100)) / 100, second);
}

void TestSliderStyle::degenerateRangeOrWidth_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("range");
    QTest::newRow("range 0") << 600 << 0;
    QTest::newRow("negative range") << 600 << -50;
    QTest::newRow("width 28") << 28 << 6000;
    QTest::newRow("width 10") << 10 << 6000;
}

void TestSliderStyle::degenerateRangeOrWidth()
{
    QFETCH(int, width);
    QFETCH(int, range);
    Fixture f(width, range);
    QCOMPARE(f.slider.PosToProg(300), 0);
    QCOMPARE(f.slider.ProgToPos(1000), 11);

    QList<int> values;
    for (auto sig : {&SliderStyle::valueChange, &SliderStyle::sliderClick, &SliderStyle::sliderMoved,
                     &SliderStyle::setPosition})
        connect(&f.slider, sig, &f.slider, [&values](int v) { values << v; });
    f.paint();
    f.slider.setCurrentValue(500);
    f.paint();
    press(&f.slider, width / 2);
    move(&f.slider, width - 1);
    f.paint();
    release(&f.slider, width - 1);
    press(&f.slider, 2);
    release(&f.slider, 2);
    f.paint();
    const int upper = qMax(range, 0);
    for (int v : values)
        QVERIFY2(v >= 0 && v <= upper, qPrintable(QString::number(v)));
    QVERIFY(f.slider.getEditStartTime() >= 0 && f.slider.getEditEndTime() <= upper);
}

void TestSliderStyle::firstPaintLaysOutAndFillsOnce()
{
    Fixture f;
    QSignalSpy init(&f.slider, &SliderStyle::setDataInit);
    f.paint();
    QCOMPARE(init.count(), 1);
    QCOMPARE(f.slider.startPixel(), 10);
    QCOMPARE(f.slider.endPixel(), 582);
    QCOMPARE(f.slider.handlePixel(), 286);
    QCOMPARE(f.slider.getEditStartTime(), 0);
    QCOMPARE(f.slider.getEditEndTime(), 6000);
    f.paint();
    QCOMPARE(init.count(), 1);

    f.slider.init();
    f.paint();
    QCOMPARE(init.count(), 2);
}

void TestSliderStyle::layoutReceiverCannotMoveEndMarker()
{
    Fixture f;
    connect(&f.slider, &SliderStyle::setDataInit, &f.slider, [&f] {
        f.slider.setUpperValue(1000);
        f.slider.setLowerValue(0);
    });
    f.paint();
    QCOMPARE(f.slider.endPixel(), 582);
    QCOMPARE(f.slider.startPixel(), 11);
}

void TestSliderStyle::relayoutOnlyAfterTwoPixels()
{
    Fixture f;
    f.paint();
    f.slider.setLowerValue(1000);
    QSignalSpy init(&f.slider, &SliderStyle::setDataInit);
    f.slider.resize(601, 40);
    f.paint();
    f.paint();
    QCOMPARE(init.count(), 0);
    QCOMPARE(f.slider.startPixel(), 106);

    f.slider.resize(602, 40);
    f.paint(); // notices the change
    f.paint(); // lays out afresh
    QCOMPARE(init.count(), 1);
    QCOMPARE(f.slider.startPixel(), 10);
    QCOMPARE(f.slider.endPixel(), 584);
}

void TestSliderStyle::layoutPutsTheHandleWhereThePlayerIs()
{
    // Told where the player is, a layout puts the handle there rather than in the middle,
    // also when the fields it fills move a marker (and the handle with it); a later
    // layout after a width change puts it where the player was last reported.
    Fixture f;
    f.paint();
    connect(&f.slider, &SliderStyle::setDataInit, &f.slider, [&f] { f.slider.setUpperValue(5000); });
    f.slider.init(1500);
    f.paint();
    QCOMPARE(f.slider.handlePixel(), 153); // 1500 x 572 / 6000 + 10
    QCOMPARE(f.slider.endPixel(), 582);

    f.slider.setCurrentValue(3000);
    f.paint();
    QCOMPARE(f.slider.handlePixel(), 296);
    f.slider.resize(610, 40);
    f.paint(); // notices the change
    f.paint(); // lays out afresh
    QCOMPARE(f.slider.endPixel(), 592);
    QCOMPARE(f.slider.handlePixel(), 301); // 3000 x 582 / 6000 + 10
}

void TestSliderStyle::pressPicksElement_data()
{
    QTest::addColumn<int>("startPixel");
    QTest::addColumn<int>("endPixel");
    QTest::addColumn<int>("pressX");
    QTest::addColumn<QString>("element");
    QTest::newRow("start zone left edge") << 100 << 400 << 95 << "start";
    QTest::newRow("start zone right edge") << 100 << 400 << 115 << "start";
    QTest::newRow("just left of start zone") << 100 << 400 << 94 << "handle";
    QTest::newRow("between markers") << 100 << 400 << 250 << "handle";
    QTest::newRow("end zone left edge") << 100 << 400 << 395 << "end";
    QTest::newRow("end zone right edge") << 100 << 400 << 415 << "end";
    QTest::newRow("right of end zone") << 100 << 400 << 416 << "handle";
    QTest::newRow("overlapping zones, nearer the start marker") << 100 << 110 << 106 << "start";
    QTest::newRow("overlapping zones, on the end marker") << 100 << 110 << 114 << "end";
    QTest::newRow("overlapping zones, right of the end marker") << 100 << 110 << 115 << "end";
}

// A press chooses the element; the drag that follows shows which one it was.
void TestSliderStyle::pressPicksElement()
{
    QFETCH(int, startPixel);
    QFETCH(int, endPixel);
    QFETCH(int, pressX);
    QFETCH(QString, element);
    Fixture f;
    f.paint();
    f.slider.setLowerValue(valueAtPixel(f.slider, startPixel));
    f.slider.setUpperValue(valueAtPixel(f.slider, endPixel));
    QCOMPARE(f.slider.startPixel(), startPixel);
    QCOMPARE(f.slider.endPixel(), endPixel);

    QSignalSpy pressed(&f.slider, &SliderStyle::sliderPressed);
    press(&f.slider, pressX);
    QCOMPARE(pressed.count(), 1);
    QCOMPARE(f.slider.startFollows, element == "start");

    const int target = element == "end" ? 500 : (element == "start" ? 60 : 200);
    move(&f.slider, target);
    f.paint();
    release(&f.slider, target);
    const int t = f.slider.PosToProg(target) * 572 / 6000 + 10;
    if (element == "start") {
        QCOMPARE(f.slider.startPixel(), t);
        QCOMPARE(f.slider.endPixel(), endPixel);
    } else if (element == "end") {
        QCOMPARE(f.slider.endPixel(), t);
        QCOMPARE(f.slider.startPixel(), startPixel);
    } else {
        QCOMPARE(f.slider.startPixel(), startPixel);
        QCOMPARE(f.slider.endPixel(), endPixel);
    }
}

void TestSliderStyle::clickSequence()
{
    Fixture f;
    f.paint();
    QStringList log;
    connect(&f.slider, &SliderStyle::sliderPressed, &f.slider, [&] { log << "pressed"; });
    connect(&f.slider, &SliderStyle::sliderReleased, &f.slider, [&] { log << "released"; });
    connect(&f.slider, &SliderStyle::clicked, &f.slider, [&](int v) { log << QString("clicked %1").arg(v); });
    connect(&f.slider, &SliderStyle::valueChange, &f.slider,
            [&](int v) { log << QString("valueChange %1").arg(v); });
    connect(&f.slider, &SliderStyle::sliderClick, &f.slider,
            [&](int v) { log << QString("sliderClick %1").arg(v); });

    QSignalSpy span(&f.slider, &SliderStyle::spanChanged);
    press(&f.slider, 300);
    release(&f.slider, 300);
    QCOMPARE(log, QStringList({"pressed", "released", "clicked 3041"}));
    f.paint();
    QCOMPARE(log,
             QStringList({"pressed", "released", "clicked 3041", "valueChange 3031", "sliderClick 3031"}));
    QCOMPARE(f.slider.handlePixel(), 299);
    f.paint();
    QCOMPARE(log.size(), 6); // the handle keeps following; the click is reported once
    QCOMPARE(log.last(), QString("valueChange 3031"));
    QCOMPARE(span.count(), 0); // a click on the track leaves the range alone
}

void TestSliderStyle::startMarkerStopsBeforeEndSecond()
{
    Fixture f;
    f.paint();
    press(&f.slider, 10);
    QVERIFY(f.slider.startFollows);
    int lastAccepted = f.slider.startPixel();
    for (int x = 400; x <= 620; ++x) {
        move(&f.slider, x);
        f.paint();
        QVERIFY(f.slider.startPixel() >= lastAccepted);
        lastAccepted = f.slider.startPixel();
        QVERIFY2(f.slider.getEditStartTime() / 100 < f.slider.getEditEndTime() / 100,
                 qPrintable(QString::number(x)));
    }
    release(&f.slider, 620);
    QCOMPARE(f.slider.endPixel(), 582);
    QCOMPARE(f.slider.getEditStartTime() / 100, 59);
    QVERIFY(f.slider.startPixel() < 582);
}

void TestSliderStyle::dragReportsThePaintedRange_data()
{
    QTest::addColumn<int>("pressX");
    QTest::addColumn<QList<int>>("moves");
    QTest::addColumn<int>("releaseX");
    QTest::addColumn<bool>("quick");     // the moves come before the slider paints
    QTest::addColumn<bool>("playback");  // positions came before the press and come after the release
    QTest::addColumn<bool>("paintHeld"); // a paint between the press and the first move (or release)
    QTest::newRow("end marker, a few large quick moves")
        << 582 << QList<int>{470, 330, 110} << 104 << true << false << false;
    QTest::newRow("end marker, a few large moves, each painted")
        << 582 << QList<int>{470, 330, 110} << 104 << false << false << false;
    QTest::newRow("end marker, one move") << 582 << QList<int>{130} << 130 << false << false << false;
    QTest::newRow("start marker, a few large quick moves")
        << 10 << QList<int>{160, 390, 540} << 551 << true << false << false;
    QTest::newRow("start marker, one move, released further")
        << 10 << QList<int>{300} << 320 << false << false << false;
    QTest::newRow("click in the end marker's zone") << 582 << QList<int>{} << 577 << false << false << false;
    QTest::newRow("end marker, one quick move, with playback")
        << 582 << QList<int>{330} << 104 << true << true << false;
    QTest::newRow("start marker, one move, released further, with playback")
        << 10 << QList<int>{300} << 320 << false << true << false;
    // A hand holds the button a moment before it moves: the window paints meanwhile (the
    // pointer's entry, a position report).
    QTest::newRow("end marker, painted while held, one move, with playback")
        << 582 << QList<int>{330} << 330 << false << true << true;
    QTest::newRow("start marker, painted while held, one move, with playback")
        << 10 << QList<int>{420} << 420 << false << true << true;
    QTest::newRow("end marker, painted while held, one move")
        << 582 << QList<int>{200} << 200 << false << false << true;
    QTest::newRow("click in the end marker's zone, painted while held")
        << 582 << QList<int>{} << 577 << false << true << true;
}

// A shown slider is driven as a user would: the reported range must be the one the
// markers are drawn at, after every move and after the release, and the players are
// sent to the handle as drawn; the marker lands where it was let go, also when the
// player's positions came before the press and between the release and its paint, and
// when the slider paints while the button is held before it moves.
void TestSliderStyle::dragReportsThePaintedRange()
{
    QFETCH(int, pressX);
    QFETCH(QList<int>, moves);
    QFETCH(int, releaseX);
    QFETCH(bool, quick);
    QFETCH(bool, playback);
    QFETCH(bool, paintHeld);
    Fixture f;
    int paints = 0;
    PaintCounter counter(&paints);
    f.slider.installEventFilter(&counter);
    f.slider.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.slider));
    QTRY_VERIFY(paints > 0);
    QCOMPARE(f.slider.endPixel(), 582);

    if (playback) {
        f.slider.setCurrentValue(3000);
        f.slider.update();
        QTRY_COMPARE(f.slider.handlePixel(), 296);
    }
    QSignalSpy span(&f.slider, &SliderStyle::spanChanged);
    QSignalSpy click(&f.slider, &SliderStyle::sliderClick);
    QSignalSpy released(&f.slider, &SliderStyle::sliderReleased);
    QSignalSpy seek(&f.slider, &SliderStyle::sliderMoved);
    const int startBefore = f.slider.startPixel(), endBefore = f.slider.endPixel();
    auto paintedRangeIsReported = [&](const char *when) {
        const int before = paints;
        QTRY_VERIFY2(paints > before, when);
        QVERIFY2(!span.isEmpty(), when);
        const QList<int> markers = paintedMarkers(f.slider);
        QCOMPARE(markers, QList<int>({f.slider.startPixel(), f.slider.endPixel()}));
        QCOMPARE(span.last(),
                 QVariantList({f.slider.PosToProg(markers.at(0)), f.slider.PosToProg(markers.at(1))}));
        // The players go where the handle is drawn: on the marker held.
        const int held = pressX == 582 ? f.slider.endPixel() : f.slider.startPixel();
        QCOMPARE(f.slider.handlePixel(), held);
        if (!moves.isEmpty())
            QCOMPARE(seek.last(), QVariantList({f.slider.PosToProg(held)}));
    };

    QTest::mousePress(&f.slider, Qt::LeftButton, Qt::NoModifier, QPoint(pressX, 20));
    if (paintHeld) {
        // The held press has asked for nothing yet: the paint moves nothing, reports
        // nothing and is no click.
        f.slider.update();
        const int before = paints;
        QTRY_VERIFY(paints > before);
        QCOMPARE(QList<int>({f.slider.startPixel(), f.slider.endPixel()}),
                 QList<int>({startBefore, endBefore}));
        QCOMPARE(paintedMarkers(f.slider), QList<int>({startBefore, endBefore}));
        QVERIFY(click.isEmpty());
        QVERIFY(span.isEmpty());
        QVERIFY(seek.isEmpty());
    }
    for (int i = 0; i < moves.size(); ++i) {
        move(&f.slider, moves.at(i));
        if (!quick || i == moves.size() - 1)
            paintedRangeIsReported(qPrintable(QString("move to %1").arg(moves.at(i))));
        if (QTest::currentTestFailed())
            return;
    }
    QTest::mouseRelease(&f.slider, Qt::LeftButton, Qt::NoModifier, QPoint(releaseX, 20));
    if (playback)
        f.slider.setCurrentValue(2000);
    paintedRangeIsReported("release");
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(released.count(), 1);
    QCOMPARE(click.count(), moves.isEmpty() ? 1 : 0);
    QCOMPARE(seek.isEmpty(), moves.isEmpty()); // a click is reported as a click
    const int letGo = f.slider.ProgToPos(f.slider.PosToProg(releaseX)) - 1;
    QCOMPARE(pressX == 582 ? f.slider.endPixel() : f.slider.startPixel(), letGo);
    // The marker did move, and it is the one pressed.
    if (pressX == 582) {
        QVERIFY(f.slider.endPixel() < endBefore);
        QCOMPARE(f.slider.startPixel(), startBefore);
    } else {
        QVERIFY(f.slider.startPixel() > startBefore);
        QCOMPARE(f.slider.endPixel(), endBefore);
    }
    // Nothing more is reported once the markers are at rest.
    const int reports = span.count();
    f.slider.update();
    const int before = paints;
    QTRY_VERIFY(paints > before);
    QCOMPARE(span.count(), reports);
}

void TestSliderStyle::hiddenBeforeItsPaintLeavesNothingPending_data()
{
    QTest::addColumn<QList<int>>("moves");
    QTest::addColumn<bool>("released");
    QTest::newRow("end marker dragged and let go") << QList<int>{330} << true;
    QTest::newRow("end marker clicked") << QList<int>{} << true;
    QTest::newRow("end marker still held") << QList<int>{330} << false;
}

// Edit mode can end between the mouse's last event and the paint that would place and
// report it (OK, then Cancel, at once): the next edit session shows the slider again and
// must neither send the players to that stale handle nor ignore the player's positions.
void TestSliderStyle::hiddenBeforeItsPaintLeavesNothingPending()
{
    QFETCH(QList<int>, moves);
    QFETCH(bool, released);
    QWidget window;
    window.resize(600, 40);
    auto *slider = new SliderStyle(&window);
    slider->setGeometry(0, 0, 600, 40);
    slider->setRange(6000);
    int paints = 0;
    PaintCounter counter(&paints);
    slider->installEventFilter(&counter);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTRY_VERIFY(paints > 0);
    slider->setCurrentValue(3000);
    QTRY_COMPARE(slider->handlePixel(), 296);
    const int endBefore = slider->endPixel();

    // Pressed, moved and let go with no paint in between, then hidden at once.
    press(slider, 582);
    for (int x : moves)
        move(slider, x);
    if (released)
        release(slider, moves.isEmpty() ? 577 : moves.last());
    slider->hide();

    QSignalSpy span(slider, &SliderStyle::spanChanged);
    QSignalSpy click(slider, &SliderStyle::sliderClick);
    QSignalSpy seek(slider, &SliderStyle::sliderMoved);
    slider->show();
    const int before = paints;
    QTRY_VERIFY(paints > before);
    QVERIFY(span.isEmpty());
    QVERIFY(click.isEmpty());
    QVERIFY(seek.isEmpty());
    QCOMPARE(slider->endPixel(), endBefore);
    // The player's positions are followed again.
    slider->setCurrentValue(1500);
    QTRY_COMPARE(slider->handlePixel(), slider->ProgToPos(1500) - 1);
}

void TestSliderStyle::playbackPositions()
{
    Fixture f;
    f.paint();
    QSignalSpy stop(&f.slider, &SliderStyle::stopVideo);
    QSignalSpy value(&f.slider, &SliderStyle::valueChange);

    f.slider.setCurrentValue(5999);
    f.paint();
    QCOMPARE(f.slider.handlePixel(), 581);
    QCOMPARE(value.count(), 1);
    QCOMPARE(value.last().at(0).toInt(), 5989);
    QVERIFY(f.slider.fromPlayback);

    f.slider.setCurrentValue(6000);
    QCOMPARE(stop.count(), 1);
    QCOMPARE(f.slider.handlePixel(), 582);
    QVERIFY(!f.slider.fromPlayback);

    // Ignored while the button is held and after the play button paused playback.
    press(&f.slider, 300);
    f.slider.setCurrentValue(1000);
    f.slider.setCurrentValue(6000);
    release(&f.slider, 300);
    f.paint();
    QCOMPARE(stop.count(), 1);
    QCOMPARE(f.slider.progress(), 3041);

    f.slider.ignorePositions = true;
    f.slider.setCurrentValue(6000);
    f.slider.setCurrentValue(100);
    QCOMPARE(stop.count(), 1);
    QCOMPARE(f.slider.progress(), 3041);
}

void TestSliderStyle::playbackLeftOfStartSendsToStart()
{
    Fixture f;
    f.paint();
    f.slider.setLowerValue(1000); // start marker at pixel 106
    f.slider.startFollows = true; // as the edit-mode play button leaves them
    f.slider.fromPlayback = true;
    f.slider.handleDetached = true;
    QSignalSpy seek(&f.slider, &SliderStyle::setPosition);
    QSignalSpy value(&f.slider, &SliderStyle::valueChange);
    f.slider.setCurrentValue(500);
    f.paint();
    QCOMPARE(seek.count(), 1);
    QCOMPARE(seek.last().at(0).toInt(), 1000); // the start marker's own value: the range's first picture
    QCOMPARE(f.slider.startPixel(), 106);
    QCOMPARE(value.count(), 0);
}

// A position at a marker's own value (where a dragged or typed marker sends the players)
// lies inside the range: the handle is drawn on the marker, nothing is sent elsewhere.
void TestSliderStyle::positionAtAMarkerIsOnIt()
{
    Fixture f;
    f.paint();
    f.slider.setLowerValue(1000); // start marker at pixel 106
    f.slider.setUpperValue(3000); // end marker at pixel 297
    f.slider.startFollows = true; // as the edit-mode play button leaves them
    f.slider.fromPlayback = true;
    QSignalSpy seek(&f.slider, &SliderStyle::setPosition);
    QSignalSpy stop(&f.slider, &SliderStyle::stopVideo);
    QSignalSpy value(&f.slider, &SliderStyle::valueChange);
    f.slider.setCurrentValue(f.slider.getEditStartTime());
    f.paint();
    QCOMPARE(seek.count(), 0);
    QCOMPARE(f.slider.handlePixel(), 106);

    f.slider.startFollows = false;
    f.slider.setCurrentValue(f.slider.getEditEndTime());
    f.paint();
    QCOMPARE(stop.count(), 0);
    QCOMPARE(f.slider.handlePixel(), 297);
    QCOMPARE(value.last(), QVariantList({f.slider.getEditEndTime()}));
}

void TestSliderStyle::rightButtonIgnored()
{
    Fixture f;
    f.paint();
    QSignalSpy pressed(&f.slider, &SliderStyle::sliderPressed);
    QSignalSpy released(&f.slider, &SliderStyle::sliderReleased);
    QSignalSpy clicked(&f.slider, &SliderStyle::clicked);
    QSignalSpy click(&f.slider, &SliderStyle::sliderClick);
    press(&f.slider, 300, Qt::RightButton);
    release(&f.slider, 300, Qt::RightButton);
    f.paint();
    QCOMPARE(pressed.count() + released.count() + clicked.count() + click.count(), 0);
    QCOMPARE(f.slider.handlePixel(), 286);
}

// ---------------------------------------------------------------- click-to-seek bar

void TestSliderStyle::clickToSeek_data()
{
    QTest::addColumn<int>("orientation");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("at");
    QTest::addColumn<int>("expected");
    QTest::newRow("horizontal middle") << int(Qt::Horizontal) << 6000 << 250 << 3000;
    QTest::newRow("horizontal left") << int(Qt::Horizontal) << 6000 << 0 << 0;
    QTest::newRow("horizontal last pixel") << int(Qt::Horizontal) << 6000 << 499 << 5988;
    QTest::newRow("vertical top") << int(Qt::Vertical) << 100 << 0 << 100;
    QTest::newRow("vertical middle") << int(Qt::Vertical) << 100 << 100 << 50;
    QTest::newRow("vertical last pixel") << int(Qt::Vertical) << 100 << 199 << 0;
}

void TestSliderStyle::clickToSeek()
{
    QFETCH(int, orientation);
    QFETCH(int, maximum);
    QFETCH(int, at);
    QFETCH(int, expected);
    SliderCustomer3 slider;
    slider.setOrientation(Qt::Orientation(orientation));
    slider.setRange(0, maximum);
    slider.setValue(maximum / 3 + 1);
    if (orientation == Qt::Horizontal)
        slider.resize(500, 20);
    else
        slider.resize(20, 200);
    QStringList log;
    connect(&slider, &QSlider::valueChanged, &slider, [&](int v) { log << QString("value %1").arg(v); });
    connect(&slider, &QSlider::sliderPressed, &slider, [&] { log << "pressed"; });
    const QPoint point = orientation == Qt::Horizontal ? QPoint(at, 10) : QPoint(10, at);
    QTest::mousePress(&slider, Qt::LeftButton, Qt::NoModifier, point);
    // The jump comes first; the ordinary press handling then takes the handle
    // at its new place: no page step moves the value on.
    QCOMPARE(log, QStringList({QString("value %1").arg(expected), "pressed"}));
    QVERIFY(slider.isSliderDown());
    QTest::mouseRelease(&slider, Qt::LeftButton, Qt::NoModifier, point);
    QCOMPARE(slider.value(), expected);
    QVERIFY(!slider.isSliderDown());
}

void TestSliderStyle::clickToSeekWithTheBarsStyle()
{
    // The position bar's own style sheet gives the groove margins and a large
    // handle; the click still maps over the whole width and stays there.
    SliderCustomer3 slider;
    slider.setOrientation(Qt::Horizontal);
    slider.setStyleSheet(
        "QSlider { margin-left:5px; margin-right:5px; } QSlider::groove:horizontal { height: 6px }"
        "QSlider::handle:horizontal { width: 30px; margin-left: -6px; margin-right: -6px; }");
    slider.setRange(0, 6000);
    slider.resize(500, 26);
    slider.show();
    QVERIFY(QTest::qWaitForWindowExposed(&slider));
    for (const auto &[x, expected] : {std::pair{499, 5988}, {0, 0}, {250, 3000}, {1, 12}, {498, 5976}}) {
        QTest::mousePress(&slider, Qt::LeftButton, Qt::NoModifier, QPoint(x, 13));
        QTest::mouseRelease(&slider, Qt::LeftButton, Qt::NoModifier, QPoint(x, 13));
        QCOMPARE(slider.value(), expected);
    }
    // A press near the end still drags the handle under the pointer.
    QSignalSpy moved(&slider, &QSlider::sliderMoved);
    QTest::mousePress(&slider, Qt::LeftButton, Qt::NoModifier, QPoint(499, 13));
    QMouseEvent move(QEvent::MouseMove, QPointF(250, 13), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&slider, &move);
    QTest::mouseRelease(&slider, Qt::LeftButton, Qt::NoModifier, QPoint(250, 13));
    QVERIFY(!moved.isEmpty());
    QVERIFY2(qAbs(slider.value() - 3000) < 200, qPrintable(QString::number(slider.value())));
}

void TestSliderStyle::clickToSeekOnCurrentValueAndRightClick()
{
    SliderCustomer3 slider;
    slider.setOrientation(Qt::Horizontal);
    slider.setRange(0, 6000);
    slider.resize(500, 20);
    slider.setValue(3000);
    QSignalSpy changed(&slider, &QSlider::valueChanged);
    QTest::mousePress(&slider, Qt::LeftButton, Qt::NoModifier, QPoint(250, 10));
    QTest::mouseRelease(&slider, Qt::LeftButton, Qt::NoModifier, QPoint(250, 10));
    QCOMPARE(changed.count(), 0);

    QTest::mousePress(&slider, Qt::RightButton, Qt::NoModifier, QPoint(25, 10));
    QTest::mouseRelease(&slider, Qt::RightButton, Qt::NoModifier, QPoint(25, 10));
    QCOMPARE(slider.value(), 3000);
}

QTEST_MAIN(TestSliderStyle)
#include "tst_sliderstyle.moc"
