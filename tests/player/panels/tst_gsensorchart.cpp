/*
 * Feeds sample lists, durations, positions and mouse events to a FormChart, and values and sizes
 * to a FormGSensorView, then reads the results back through their accessors and child labels. The
 * chart takes its samples from setData(), but the lines get their points after durationChanged(),
 * on a later pass of the event loop, so the tests wait or run the loop before counting points. The
 * slider counts in hundredths of a second while positions arrive in milliseconds. The last tests
 * cover the view alone and then a chart installed in it.
 */
#include <QGraphicsLayout>
#include <QLabel>
#include <QSlider>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QLineSeries>
#include <QtCharts/QValueAxis>
#include <QtTest>

#include "formchart.h"
#include "formgsensorview.h"
#include "vexa_global.h"

using namespace QtCharts;

// The G-sensor chart (lines, axes, seek slider, geometry) and the G-sensor
// view that shows one sample's values above it.
class TestGSensorChart : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs the private slots in the order declared here and calls a slot ending in _data
    // first, to supply the rows for the slot of the same name.
    void yRangeFollowsValues_data();
    void yRangeFollowsValues();
    void durationSetsRangesAndFillsOnNextPass();
    void durationEdgeCases();
    void newSampleListEmptiesLines();
    void positionReportsMoveSliderUnlessHeld();
    void pressAndDragSeek();
    void initSizeGeometry_data();
    void initSizeGeometry();
    void styleMakesLabelsWhite();

    void viewValueTexts_data();
    void viewValueTexts();
    void viewResetAndLabels();
    void viewSizes();
    void viewClearsInstalledChart();

private:
    // Not a slot, so Qt Test does not run it as a test of its own.
    static QVector<VideoInfo_t> samples(const QVector<QVector<float>> &values);
};

// Each inner vector is one sample in the order X, Y, Z. QVector::value() gives 0 for an index out
// of range, so a row shorter than three values is filled up with zeros.
QVector<VideoInfo_t> TestGSensorChart::samples(const QVector<QVector<float>> &values)
{
    QVector<VideoInfo_t> list;
    for (const QVector<float> &v : values) {
        VideoInfo_t s;
        s.gsensorX = v.value(0);
        s.gsensorY = v.value(1);
        s.gsensorZ = v.value(2);
        list.append(s);
    }
    return list;
}

// The expected limits are whole numbers, rounded outward from the smallest and largest value of
// the three axes together, with 0 kept inside the range.
void TestGSensorChart::yRangeFollowsValues_data()
{
    QTest::addColumn<QVector<QVector<float>>>("values");
    QTest::addColumn<double>("min");
    QTest::addColumn<double>("max");
    QTest::newRow("all zero") << QVector<QVector<float>>{{0, 0, 0}, {0, 0, 0}} << 0.0 << 0.0;
    // The smallest value, -0.4, goes down to -1 and the largest, 1.3, goes up to 2. The two come
    // from different axes of the same sample.
    QTest::newRow("-0.4 .. 1.3") << QVector<QVector<float>>{{-0.4f, 0.2f, 1.3f}, {0.1f, -0.1f, 1.0f}} << -1.0
                                 << 2.0;
    // The smallest value is 0.5, yet the lower limit stays 0; the upper one goes from 2.5 to 3.
    QTest::newRow("positive only keeps 0") << QVector<QVector<float>>{{0.5f, 0.7f, 2.5f}} << 0.0 << 3.0;
    // NaN compares false with everything, so it must not end up as a limit or hide the other
    // values: -2.2 still gives -3 and 0.3 gives 1.
    QTest::newRow("broken value ignored")
        << QVector<QVector<float>>{{std::numeric_limits<float>::quiet_NaN(), -2.2f, 0.3f}} << -3.0 << 1.0;
}

void TestGSensorChart::yRangeFollowsValues()
{
    QFETCH(QVector<QVector<float>>, values);
    QFETCH(double, min);
    QFETCH(double, max);
    FormChart chart;
    QVector<VideoInfo_t> list = samples(values);
    chart.setData(list);
    // One second per sample, the spacing at which a sample's index equals its time in seconds.
    // QTime takes seconds up to 59, which bounds the length of the lists used here.
    chart.durationChanged(QTime(0, 0, list.size()));
    // Waits for the queued plotting, so the axis is read after the points have arrived.
    QTRY_COMPARE(chart.line(0)->count(), list.size());
    QCOMPARE(chart.verticalAxis()->min(), min);
    QCOMPARE(chart.verticalAxis()->max(), max);
    QCOMPARE(chart.verticalAxis()->labelFormat(), QStringLiteral("%+.1f"));
    QCOMPARE(chart.verticalAxis()->tickCount(), 3);
}

void TestGSensorChart::durationSetsRangesAndFillsOnNextPass()
{
    FormChart chart;
    QVector<VideoInfo_t> list;
    // X rises by 0.01 per sample so that a point can be told from its neighbours; Y and Z stay
    // constant.
    for (int i = 0; i < 180; ++i)
        list += samples({{0.01f * i, -0.5f, 1.0f}});
    chart.setData(list);

    QSignalSpy update(&chart, &FormChart::updateChart);
    chart.durationChanged(QTime(0, 3, 0));
    // Read without running the event loop: the signal has to come from inside durationChanged(),
    // while the points come later.
    QCOMPARE(update.count(), 1);
    QCOMPARE(chart.seekSlider()->minimum(), 0);
    // Three minutes are 180 s, and at 100 slider steps per second that makes 18000.
    QCOMPARE(chart.seekSlider()->maximum(), 18000);
    // Filled from the event loop, not inside the report: one pass is enough.
    QCOMPARE(chart.line(0)->count(), 0);
    QCoreApplication::processEvents();
    QCOMPARE(chart.line(0)->count(), 180);
    QCOMPARE(chart.line(1)->count(), 180);
    QCOMPARE(chart.line(2)->count(), 180);
    QCOMPARE(chart.horizontalAxis()->max(), 180.0);
    QCOMPARE(chart.horizontalAxis()->min(), 0.0);
    QVERIFY(!chart.horizontalAxis()->isVisible());
    // A point's X is the sample's index. The expected Y repeats the float expression that built
    // the sample, because 0.01f * 179 differs slightly from the double 1.79.
    QCOMPARE(chart.line(0)->at(179), QPointF(179, 0.01f * 179));
    QCOMPARE(chart.line(1)->at(3), QPointF(3, -0.5));
    QCOMPARE(chart.line(0)->color(), QColor(0xFF0000));
    QCOMPARE(chart.line(1)->color(), QColor(0x00AFCC));
    QCOMPARE(chart.line(2)->color(), QColor(0xE5A857));
}

// One chart goes through all the cases, so each step starts from what the one before left behind.
// The 6000 and 60.0 expected further down date from the one-minute report at the start.
void TestGSensorChart::durationEdgeCases()
{
    FormChart chart;
    QVector<VideoInfo_t> list = samples({{0.2f, 0, 0}, {0.3f, 0, 0}});
    chart.setData(list);
    chart.durationChanged(QTime(0, 1, 0));
    QTRY_COMPARE(chart.line(0)->count(), 2);

    // Null and zero durations: slider range kept, chart emptied.
    QSignalSpy update(&chart, &FormChart::updateChart);
    chart.durationChanged(QTime());
    // A null duration is still announced with updateChart, although the slider keeps its range.
    QCOMPARE(update.count(), 1);
    QCOMPARE(chart.seekSlider()->maximum(), 6000);
    // The lines are emptied by the queued pass as well, hence the wait.
    QTRY_COMPARE(chart.line(0)->count(), 0);
    QCOMPARE(chart.horizontalAxis()->max(), 60.0);

    // Unlike QTime(), this is a valid time that happens to be zero long; both must leave the
    // slider's maximum alone.
    chart.durationChanged(QTime(0, 0, 0));
    QCOMPARE(chart.seekSlider()->maximum(), 6000);

    // Under one second: plotted, X axis left alone.
    chart.durationChanged(QTime(0, 0, 0, 500));
    // 500 ms at 10 ms per step gives 50.
    QCOMPARE(chart.seekSlider()->maximum(), 50);
    // The two points return without another setData(): emptying the chart for a missing duration
    // did not drop the samples.
    QTRY_COMPARE(chart.line(0)->count(), 2);
    QCOMPARE(chart.horizontalAxis()->max(), 60.0);

    // An empty sample list plots nothing.
    QVector<VideoInfo_t> none;
    chart.setData(none);
    chart.durationChanged(QTime(0, 2, 0));
    // Waiting for a count of 0 would succeed at once, before the plotting had a chance to add
    // anything. Delivering the posted events first makes the check mean something.
    QCoreApplication::sendPostedEvents(); // the queued plotting has run
    QCOMPARE(chart.line(0)->count(), 0);
}

void TestGSensorChart::newSampleListEmptiesLines()
{
    FormChart chart;
    QVector<VideoInfo_t> first = samples({{1, 1, 1}, {2, 2, 2}, {3, 3, 3}});
    chart.setData(first);
    chart.durationChanged(QTime(0, 0, 3));
    QTRY_COMPARE(chart.line(2)->count(), 3);

    QVector<VideoInfo_t> second = samples({{0.5f, 0, 0}});
    chart.setData(second);
    // No event loop pass lies between setData() and this check, so the old points have to be gone
    // when the call returns. Otherwise the three points of the first list would stay visible until
    // the next duration report.
    QCOMPARE(chart.line(0)->count(), 0);
    QCOMPARE(chart.line(2)->count(), 0);
    chart.durationChanged(QTime(0, 0, 1));
    QTRY_COMPARE(chart.line(0)->count(), 1);

    // clearData empties the lines but keeps the samples and the slider.
    chart.clearData();
    QCOMPARE(chart.line(0)->count(), 0);
    // The one-second duration left the slider with a range up to 100, so 500 ms lands on 50
    // without being cut off.
    chart.positionChanged(QTime(), 500);
    QCOMPARE(chart.seekSlider()->value(), 50);
    chart.durationChanged(QTime(0, 0, 1));
    QTRY_COMPARE(chart.line(0)->count(), 1);
}

// No samples are set here: the slider follows position reports from the duration alone.
void TestGSensorChart::positionReportsMoveSliderUnlessHeld()
{
    FormChart chart;
    chart.durationChanged(QTime(0, 3, 0));
    chart.positionChanged(QTime(0, 0, 12, 345), 12345);
    // 12345 ms divided by 10 is cut to 1234, not rounded to 1235.
    QCOMPARE(chart.seekSlider()->value(), 1234);

    // Puts the slider in the pressed state without a mouse. A report arriving now would otherwise
    // pull the handle from under the user's hand.
    chart.seekSlider()->setSliderDown(true); // the user holds it
    chart.positionChanged(QTime(), 50000);
    QCOMPARE(chart.seekSlider()->value(), 1234);

    chart.seekSlider()->setSliderDown(false);
    // The null time does no harm: the slider goes by the milliseconds, 50000 / 10 = 5000.
    chart.positionChanged(QTime(), 50000);
    QCOMPARE(chart.seekSlider()->value(), 5000);
}

// The value carried by sliderMoved is in slider steps of 10 ms, so the expected numbers lie within
// 0 to 18000 for the three minutes set here.
void TestGSensorChart::pressAndDragSeek()
{
    FormChart chart;
    chart.durationChanged(QTime(0, 3, 0));
    QSignalSpy moved(&chart, &FormChart::sliderMoved);
    // The press seeks to where the slider stands, then every drag position.
    chart.seekSlider()->setValue(1500);
    chart.seekSlider()->setSliderDown(true);
    // QAbstractSlider emits its sliderMoved for a new position while the slider is down, so the
    // press has to come before this.
    chart.seekSlider()->setSliderPosition(6000);
    // Two reports, not three: setValue() by itself does not seek, otherwise playback reports that
    // move the slider would seek the player in turn.
    QCOMPARE(moved.count(), 2);
    QCOMPARE(moved.at(0).at(0).toInt(), 1500);
    QCOMPARE(moved.at(1).at(0).toInt(), 6000);
    chart.seekSlider()->setSliderDown(false);

    // A real drag with the mouse over the shown chart.
    chart.resize(240, 80);
    chart.initSize(240, 74, 675);
    chart.show();
    // The mouse steps below use the slider's real size and place, so the window has to be on
    // screen first.
    QVERIFY(QTest::qWaitForWindowExposed(&chart));
    QSlider *slider = chart.seekSlider();
    QCOMPARE(chart.childAt(120, 30), slider); // the slider lies over the plot
    moved.clear();
    // A press anywhere on the plot takes hold of the slider.
    const QPoint start(slider->width() / 4, slider->height() / 2);
    QTest::mousePress(slider, Qt::LeftButton, Qt::NoModifier, start);
    // Built by hand so that it carries the left button as held, which is what makes it a drag.
    // sendEvent() delivers it before returning, and the unchanged height keeps the drag
    // horizontal.
    QMouseEvent move(QEvent::MouseMove, QPointF(slider->width() / 2, start.y()), Qt::LeftButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(slider, &move);
    chart.positionChanged(QTime(), 0); // ignored while held
    QTest::mouseRelease(slider, Qt::LeftButton, Qt::NoModifier, QPoint(slider->width() / 2, start.y()));
    QVERIFY(!moved.isEmpty());
    const int last = moved.last().at(0).toInt();
    // The middle of 0 to 18000 is 9000; the 1000 on either side leaves room for how the style maps
    // pixels to values.
    QVERIFY2(last > 8000 && last < 10000, qPrintable(QString::number(last)));
    // Had the report of position 0 got through during the drag, the slider would not stand at the
    // last value sent.
    QCOMPARE(slider->value(), last);

    // A plain click, without a move, seeks to the place clicked.
    moved.clear();
    QTest::mouseClick(slider, Qt::LeftButton, Qt::NoModifier, QPoint(slider->width() * 3 / 4, start.y()));
    // The press alone reports; the release must not add a second seek.
    QCOMPARE(moved.count(), 1);
    const int clicked = moved.at(0).at(0).toInt();
    // Three quarters of 18000 is 13500, with the same margin of 1000.
    QVERIFY2(clicked > 12500 && clicked < 14500, qPrintable(QString::number(clicked)));
    QCOMPARE(slider->value(), clicked);
}

// The rectangles follow from s and the width. For 240x74, s is 61: the slider starts at -8 and is
// 61 + 16 = 77 high, and 47 + 194 - 1 = 240 puts its right edge on the width.
void TestGSensorChart::initSizeGeometry_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("windowHeight");
    QTest::addColumn<int>("s"); // the groove's height
    QTest::addColumn<int>("labels");
    QTest::addColumn<QRect>("slider"); // none: placed by the plot's measures
    QTest::addColumn<QRect>("view");
    // The first row is the worked example; the others are the chart sizes of
    // the window at 1200 x 675 and 1920 x 1080.
    QTest::newRow("240x74 at 675") << 240 << 74 << 675 << 61 << 9 << QRect(47, -8, 194, 77)
                                   << QRect(5, 0, 240, 68);
    QTest::newRow("1200x675 window") << 149 << 74 << 675 << 61 << 9 << QRect(28, -8, 122, 77)
                                     << QRect(5, 0, 149, 68);
    // A default QRect is not valid, which makes the test skip the exact rectangles and rely on the
    // relations checked for all rows.
    QTest::newRow("1920x1080 window") << 231 << 101 << 1080 << 92 << 14 << QRect() << QRect();
}

void TestGSensorChart::initSizeGeometry()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, windowHeight);
    QFETCH(int, s);
    QFETCH(int, labels);
    QFETCH(QRect, slider);
    QFETCH(QRect, view);
    FormChart chart;
    chart.initSize(149, 74, 675); // laid out first as the window opens
    // The result must depend on this call and not on the layout before it. The row of 149x74
    // repeats the first size, so it also covers laying out twice with the same measures.
    chart.initSize(width, height, windowHeight);
    // Compared character by character, double space included. For s = 61 the groove is 61px high
    // and the handle's bottom margin is 53px.
    QCOMPARE(chart.seekSlider()->styleSheet(),
             QStringLiteral("QSlider { background-color: transparent; } QSlider::groove:horizontal { "
                            "border:none; height: %1px; } QSlider::sub-page { background: "
                            "rgba(201,202,202,80); margin-left: 1px;} QSlider::add-page { background: "
                            "transparent; } QSlider::handle:horizontal {  margin-top: -8px; "
                            "margin-bottom: %2px; }")
                 .arg(s)
                 .arg(s - 8));
    QCOMPARE(chart.verticalAxis()->labelsFont().pixelSize(), labels);
    // QCOMPARE needs both sides to have the same type, hence the cast to qreal.
    QCOMPARE(chart.lineChart()->layout()->maximumHeight(), qreal(chart.view()->height()));
    if (slider.isValid()) {
        QCOMPARE(chart.seekSlider()->geometry(), slider);
        QCOMPARE(chart.view()->geometry(), view);
    }
    // The slider covers the groove from the top to the right edge; the plot
    // ends where the groove does.
    const QRect at = chart.seekSlider()->geometry();
    // QRect::bottom() and right() are one less than position plus size: a top of -8 with a height
    // of 77 gives 68, which is s + 7 for s = 61.
    QCOMPARE(at.top(), -8);
    QCOMPARE(at.bottom(), s + 7);
    QCOMPARE(at.right(), width);
    QCOMPARE(chart.view()->pos(), QPoint(5, 0));
    QCOMPARE(chart.view()->width(), width);
    const qreal plotBottom = chart.lineChart()->plotArea().bottom();
    // The plot area is in fractions of a pixel, so it may end up to one pixel below the groove.
    QVERIFY2(plotBottom >= s && plotBottom <= s + 1, qPrintable(QString::number(plotBottom)));
}

void TestGSensorChart::styleMakesLabelsWhite()
{
    FormChart chart;
    QCOMPARE(chart.objectName(), QStringLiteral("FormChart"));
    // Grey labels of 9 pixels are what the constructor sets up; no layout or style call has been
    // made yet.
    QCOMPARE(chart.verticalAxis()->labelsColor(), QColor(113, 112, 113));
    QCOMPARE(chart.verticalAxis()->labelsFont().pixelSize(), 9);
    QVERIFY(!chart.verticalAxis()->isGridLineVisible());
    QVERIFY(!chart.lineChart()->legend()->isVisible());
    chart.initVexaPlayerStyle(BlackStyle);
    QCOMPARE(chart.verticalAxis()->labelsColor(), QColor(255, 255, 255));
}

// The text has a sign in front, at most six significant digits and no trailing zeros, and changes
// to an exponent for large numbers.
void TestGSensorChart::viewValueTexts_data()
{
    QTest::addColumn<float>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("0.25") << 0.25f << "+0.25";
    QTest::newRow("0") << 0.0f << "+0";
    // Negative zero has its sign bit set but is not less than 0, so it must read the same as zero.
    QTest::newRow("-0") << -0.0f << "+0";
    QTest::newRow("-1.5") << -1.5f << "-1.5";
    QTest::newRow("1.23456789") << 1.23456789f << "+1.23457";
    QTest::newRow("-0.02") << -0.02f << "-0.02";
    // The float nearest to 0.015 is slightly below it; six digits round that away.
    QTest::newRow("0.015") << 0.015f << "+0.015";
    QTest::newRow("large") << 1234567.0f << "+1.23457e+06";
}

void TestGSensorChart::viewValueTexts()
{
    QFETCH(float, value);
    QFETCH(QString, text);
    QCOMPARE(FormGSensorView::gValueText(value), text);

    FormGSensorView view;
    // Y gets the opposite sign, so one row covers both signs. In the zero rows one of the two is a
    // negative zero. The last argument, false, asks for the values to be shown.
    view.setGSensorData(value, -value, 0, false);
    QCOMPARE(view.findChild<QLabel *>("label_gsensor_x2")->text(), text);
    QCOMPARE(view.findChild<QLabel *>("label_gsensor_y2")->text(), FormGSensorView::gValueText(-value));
    QCOMPARE(view.findChild<QLabel *>("label_gsensor_z2")->text(), QStringLiteral("+0"));
}

void TestGSensorChart::viewResetAndLabels()
{
    FormGSensorView view;
    const char *values[] = {"label_gsensor_x2", "label_gsensor_y2", "label_gsensor_z2"};
    for (const char *name : values)
        QCOMPARE(view.findChild<QLabel *>(name)->text(), QStringLiteral("-"));
    QCOMPARE(view.findChild<QLabel *>("label_gsensor_2")->text(), QStringLiteral("sensor"));

    // Real values go in first so that the reset has something to remove. With true as the last
    // argument the 1, 2 and 3 are ignored and the dashes return.
    view.setGSensorData(0.5f, 0.5f, 0.5f, false);
    view.setGSensorData(1, 2, 3, true);
    for (const char *name : values)
        QCOMPARE(view.findChild<QLabel *>(name)->text(), QStringLiteral("-"));

    // The list is static and shared with the rest of the process, so it is put back once the label
    // checks are done.
    const QStringList saved = VEXA_global::Showdata_List;
    VEXA_global::Showdata_List = QStringList{"Show data", "a", "b", "Sensor"};
    view.initText();
    // The label takes the fourth entry, index 3.
    QCOMPARE(view.findChild<QLabel *>("label_gsensor_2")->text(), QStringLiteral("Sensor"));
    VEXA_global::Showdata_List = QStringList{"Show data"};
    view.initText();
    // A list too short to have that entry gives an empty label instead of an index out of range.
    QCOMPARE(view.findChild<QLabel *>("label_gsensor_2")->text(), QString());
    VEXA_global::Showdata_List = saved;

    view.initStyle(WhiteStyle);
    QCOMPARE(view.findChild<QLabel *>("label_gsensor_x1")->styleSheet(),
             QStringLiteral("QLabel {color:#FF0000}"));
    QCOMPARE(view.findChild<QLabel *>("label_gsensor_y2")->styleSheet(),
             QStringLiteral("QLabel {color:#00AFCC}"));
    QCOMPARE(view.findChild<QLabel *>("label_gsensor_z2")->styleSheet(),
             QStringLiteral("QLabel {color:#E5A857}"));
    QCOMPARE(view.findChild<QLabel *>("label_separation2")->styleSheet(),
             QStringLiteral("QLabel{border-right: 1px solid #898989;}"));
}

void TestGSensorChart::viewSizes()
{
    FormGSensorView view;
    QWidget *grid = view.findChild<QWidget *>("gridWidget");
    view.setResize(712, 112);
    QCOMPARE(grid->size(), QSize(153, 110));
    QCOMPARE(view.findChild<QLabel *>("label_gsensor_x1")->font().pixelSize(), 20);
    QCOMPARE(view.findChild<QLabel *>("label_gsensor_x2")->font().pixelSize(), 10);
    QCOMPARE(view.findChild<QLabel *>("label_gsensor_1")->font().family(), QStringLiteral("Arial"));

    view.setResize(1122, 179); // 1920x1080 window
    // The grid comes out much higher than the 179 passed in, which is why fitHeight() is needed
    // afterwards.
    QCOMPARE(grid->size(), QSize(251, 445));
    QCOMPARE(view.findChild<QLabel *>("label_gsensor_z1")->font().pixelSize(), 22);
    QCOMPARE(view.findChild<QLabel *>("label_gsensor_2")->font().pixelSize(), 12);

    // Fitted into the data panel's frame: only ever lowered.
    view.fitHeight(500);
    QCOMPARE(grid->size(), QSize(251, 445));
    view.fitHeight(166);
    // The height is cut from 445 to 166 and the width stays as it was.
    QCOMPARE(grid->size(), QSize(251, 166));
}

void TestGSensorChart::viewClearsInstalledChart()
{
    FormGSensorView view;
    view.clearChartData(); // nothing installed: nothing happens

    // Created on the heap because the view becomes its ancestor, and Qt deletes child widgets
    // together with their parent.
    auto *chart = new FormChart;
    view.setChartWidget(chart);
    QVERIFY(view.isAncestorOf(chart));
    QVector<VideoInfo_t> list = samples({{1, 0, 0}, {0, 1, 0}});
    chart->setData(list);
    chart->durationChanged(QTime(0, 0, 2));
    // Waits for the points, so that the emptying below has something to remove.
    QTRY_COMPARE(chart->line(1)->count(), 2);
    view.clearChartData();
    QCOMPARE(chart->line(0)->count(), 0);
    QCOMPARE(chart->line(1)->count(), 0);
    QCOMPARE(chart->line(2)->count(), 0);
}

// Creates the QApplication that widgets need. The .moc file is included after it because a class
// with Q_OBJECT is defined in this .cpp.
QTEST_MAIN(TestGSensorChart)
#include "tst_gsensorchart.moc"
