// Dashboard overlay and its speed dial: form, sizes, the interpolated series
// and what each overlay frame shows.
#include <QtTest>

#include "formmeterobject.h"
#include "formspeedstyle2.h"
#include "overlaymath.h"
#include "overlaytesthelpers.h"
#include "vexa_global.h"

#include <QGridLayout>
#include <QLabel>
#include <QProgressBar>

#include <cmath>

using namespace overlaytest;

namespace {

// Object names of the value labels, in the same order as titleNames, so one index i picks a title
// and its value. They must match the names set in the form, since label() looks the widgets up by
// them.
const char *const valueNames[] = {"label_timeValue",      "label_compassValue",  "label_latitudeValue",
                                  "label_longitudeValue", "label_avgSpeedValue", "label_maxSpeedValue"};
// Keep the order in step with the titles list in form(), which is compared index by index.
const char *const titleNames[] = {"label_time",      "label_compass",  "label_latitude",
                                  "label_longitude", "label_avgSpeed", "label_maxSpeed"};

// A sample with a position fix at second `s` of 12:34:56 on 31 December 2019.
VideoInfo_t sample(int s, double kmh, float g = 0)
{
    VideoInfo_t v;
    // Seconds are not carried into minutes, so s = 4 already reads "12:34:60". That does no harm
    // as long as the tests that read the time text use s = 0, as timeText() and withoutFix() do.
    v.runTime = QStringLiteral("12:34:%1  31/12/2019").arg(56 + s, 2, 10, QLatin1Char('0'));
    v.gpsTime = v.runTime;
    v.latitudeDMS = QStringLiteral("N 50°06' 12\"");
    v.longitudeDMS = QStringLiteral("E 8°40' 56\"");
    v.latitudeDec = QStringLiteral("50.103333");
    v.longitudeDec = QStringLiteral("8.682222");
    v.latitude = 50.103333;
    v.longitude = 8.682222;
    v.speedKmh = kmh;
    v.speedMph = kmh * 0.621371;
    v.gsensorX = g;
    // The three axes get different values from one g, so bars that are mixed up show at once: g =
    // 0.5 gives 0.5, -0.5 and 0.25.
    v.gsensorY = -g;
    v.gsensorZ = g / 2;
    v.direction = QStringLiteral("NE");
    v.heading = QStringLiteral("45.5");
    return v;
}

// Two samples whose series of 8 entries holds `entry` at every index.
QVector<VideoInfo_t> steady(const VideoInfo_t &entry)
{
    // Two samples are needed because the series is built from the gaps between neighbours. With
    // equal ends every interpolation step is zero, so tests may pick any index from 0 to 7.
    return {entry, entry};
}

// Tells the arc by its spread between the strongest and weakest channel, which is 0 for a pure
// grey. The pink of the value texts passes as well (0xFF - 0x5C = 163), so on a whole dashboard
// this may be used only on a cut-out of the dial.
bool isArcColour(const QColor &c)
{
    // The arc's gradient runs from pink through purple to blue; the face and
    // the texts are grey or white.
    return c.alpha() > 100 &&
           std::max({c.red(), c.green(), c.blue()}) - std::min({c.red(), c.green(), c.blue()}) > 40;
}

// A point of the dial's arc circle, `sweep` degrees clockwise from where the
// arc starts (screen coordinates, start at -134 degrees).
QPoint onArc(const FormSpeedStyle2 &dial, double sweep, double radiusShift = 0)
{
    // The x offset serves for both axes because the arc's square has the same offset in x and y.
    const double a = dial.getArcOffset().x();
    const double s = dial.getArcSide().width();
    const double r = s / 2 + radiusShift;
    // Angles count anticlockwise as in mathematics, hence the minus before sweep, and y is
    // subtracted because screen rows grow downwards. For the 175 dial (offset 8, side 158) the
    // centre is 87 and the radius 79, so sweep 0 lands at about (32, 144), at the lower left.
    const double angle = qDegreesToRadians(-134.0 - sweep);
    return QPoint(qRound(a + s / 2 + r * std::cos(angle)), qRound(a + s / 2 - r * std::sin(angle)));
}

} // namespace

// Qt Test runs the private slots as tests. A slot named like another with _data added supplies its
// rows, and the test body then runs once per row, fetching the columns by name. The helpers under
// the plain private section are not slots and so are not run as tests.
class TestDashboard : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    // the dashboard
    void form();
    void sizes_data();
    void sizes();
    void series();
    void nothingToShow_data();
    void nothingToShow();
    void emptySeriesOnlyResetsTheBars();
    void timeText_data();
    void timeText();
    void withoutFix_data();
    void withoutFix();
    void gSensorBars_data();
    void gSensorBars();
    void averageAndMaximumCoverTheSeries();
    void speedFigures();
    void compassText_data();
    void compassText();
    void exportCycles();
    void drawsItsParts();

    // the speed dial
    void dialStartValues();
    void dialSizes_data();
    void dialSizes();
    void dialSweep_data();
    void dialSweep();
    void dialExportPen();
    void dialTexts();

private:
    QLabel *label(FormMeterObject &meter, const char *name);
    QProgressBar *bar(FormMeterObject &meter, const char *name);
    QVector<int> bars(FormMeterObject &meter);
};

void TestDashboard::initTestCase()
{
    // The expected indices rest on this value: each gap between two samples becomes 8 entries, so
    // sample d starts at entry 8d. Changing it means recomputing the 72, 20 and 16 used below.
    VEXA_global::fpsNumber = 8;
}

void TestDashboard::init()
{
    // The date format is a global that timeText() changes. Qt Test calls init() before each test
    // function and each data row, so a changed format does not leak into the next one.
    VEXA_global::dateFormat = DayMonthYear;
}

QLabel *TestDashboard::label(FormMeterObject &meter, const char *name)
{
    // The search goes through all levels of children. A missing name ends the whole run here with
    // the name printed, so callers may use the result without a null check.
    auto *l = meter.findChild<QLabel *>(QLatin1String(name));
    if (!l)
        qFatal("no label %s", name);
    return l;
}

QProgressBar *TestDashboard::bar(FormMeterObject &meter, const char *name)
{
    // Same contract as label(): the result is not null, because a missing bar aborts the run.
    auto *b = meter.findChild<QProgressBar *>(QLatin1String(name));
    if (!b)
        qFatal("no bar %s", name);
    return b;
}

QVector<int> TestDashboard::bars(FormMeterObject &meter)
{
    // The order is X, Y, Z, and the expected triples in the tests depend on it.
    return {bar(meter, "progressBar_X")->value(), bar(meter, "progressBar_Y")->value(),
            bar(meter, "progressBar_Z")->value()};
}

void TestDashboard::form()
{
    FormMeterObject meter;
    // Two children at (0, 0): the panel, and over it the click area.
    const QList<QWidget *> children = meter.findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
    // The order of the children matters as well as their number: a later sibling is stacked above
    // an earlier one, so the click area has to come second to lie on top of the panel.
    QCOMPARE(children.size(), 2);
    QCOMPARE(children.at(0)->objectName(), QStringLiteral("gridWidget_back"));
    QCOMPARE(children.at(1)->objectName(), QStringLiteral("meterGridWidget_click"));
    for (QWidget *child : children)
        QCOMPARE(child->geometry(), QRect(0, 0, 790, 120));
    QCOMPARE(meter.size(), QSize(790, 120));
    QCOMPARE(meter.windowTitle(), QStringLiteral("Form"));

    auto *areas = meter.findChild<QGridLayout *>(QStringLiteral("gridLayout_2"));
    QVERIFY(areas);
    // The stretches add up to 22, which is where the 6 / 22 bound for the dial's width in sizes()
    // comes from.
    QCOMPARE(areas->columnStretch(0), 6);
    QCOMPARE(areas->columnStretch(1), 4);
    QCOMPARE(areas->columnStretch(2), 12);

    // The dial sits in the speed area's main cell.
    auto *main = meter.findChild<QGridLayout *>(QStringLiteral("gridLayout_main"));
    QVERIFY(main);
    QCOMPARE(main->itemAtPosition(0, 0)->widget(), meter.getSpeedDial());
    QCOMPARE(meter.getSpeedDial()->parentWidget(),
             meter.findChild<QWidget *>(QStringLiteral("gridWidget_speed")));
    QCOMPARE(meter.getSpeedDial()->getSpeedType(), 0); // starts in km/h
    QCOMPARE(meter.getSpeedType(), KMH);

    // Titles, start values, the scale and the bars.
    const QStringList titles = {"Time", "Compass", "Latitude", "Longitude", "Avg. Speed", "Max. Speed"};
    for (int i = 0; i < 6; ++i) {
        QCOMPARE(label(meter, titleNames[i])->text(), titles.at(i));
        QCOMPARE(label(meter, titleNames[i])->font().family(), QStringLiteral("Arial"));
        QCOMPARE(label(meter, titleNames[i])->font().pointSize(), 4);
        // 75 is bold on QFont's scale of 0 to 99.
        QCOMPARE(label(meter, titleNames[i])->font().weight(), 75);
        QCOMPARE(label(meter, valueNames[i])->text(), QStringLiteral("-"));
        QCOMPARE(label(meter, valueNames[i])->styleSheet(),
                 QStringLiteral("color:#FF5C84;background:#00000000;"));
    }
    QCOMPARE(label(meter, "gSensorText")->text(), QStringLiteral("G - Sensor"));
    QCOMPARE(label(meter, "maxValueGSensor")->text(), QStringLiteral("+1"));
    QCOMPARE(label(meter, "centerValueGSensor")->text(), QStringLiteral("0"));
    QCOMPARE(label(meter, "minValueGSensor")->text(), QStringLiteral("-1"));
    // 50 is the middle of the 0 to 100 range and stands for 0 g, so the bars start at rest.
    QCOMPARE(bars(meter), (QVector<int>{50, 50, 50}));
    QCOMPARE(bar(meter, "progressBar_X")->maximum(), 100);
    QVERIFY(!bar(meter, "progressBar_X")->isTextVisible());
    QCOMPARE(label(meter, "label_12")->styleSheet(),
             QStringLiteral("image:url(:/image/blackStyle/info_longtitude.svg);background:#00000000;"));
}

void TestDashboard::sizes_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("pointA");
    QTest::addColumn<int>("pointB");
    QTest::addColumn<int>("barHeight");
    // Expected bar heights are 8 % of the dashboard's height, rounded down: 120 gives 9.6 and so
    // 9, 291 gives 23.28 and so 23.
    QTest::newRow("dropped 790x120") << QSize(790, 120) << 4 << 4 << 9;
    QTest::newRow("1080x164") << QSize(1080, 164) << 6 << 5 << 13;
    QTest::newRow("1920x291") << QSize(1920, 291) << 12 << 10 << 23;
    // Below a height of 120 the texts stay at 4 points while the bars go on shrinking, here from 9
    // to 7.
    QTest::newRow("below 120") << QSize(600, 91) << 4 << 4 << 7;
}

void TestDashboard::sizes()
{
    QFETCH(QSize, size);
    QFETCH(int, pointA);
    QFETCH(int, pointB);
    QFETCH(int, barHeight);
    FormMeterObject meter;
    meter.setResize(size);
    QCOMPARE(meter.size(), size);
    // setResize() also caps the maximum size, so a later resize to something larger has to go
    // through it again.
    QCOMPARE(meter.maximumSize(), size);
    for (const char *name : {"gSensorText", "xText", "yText", "zText"})
        QCOMPARE(label(meter, name)->font().pointSize(), pointA);
    for (const char *name : {"centerValueGSensor", "maxValueGSensor", "minValueGSensor"})
        QCOMPARE(label(meter, name)->font().pointSize(), pointB);
    for (int i = 0; i < 6; ++i) {
        QCOMPARE(label(meter, titleNames[i])->font().pointSize(), pointA);
        QCOMPARE(label(meter, valueNames[i])->font().pointSize(), pointA);
        QCOMPARE(label(meter, valueNames[i])->font().weight(), 75);
    }
    for (const char *name : {"progressBar_X", "progressBar_Y", "progressBar_Z"}) {
        // Minimum and maximum are both checked because equal limits are what keeps the layout from
        // stretching or squeezing a bar.
        QCOMPARE(bar(meter, name)->minimumHeight(), barHeight);
        QCOMPARE(bar(meter, name)->maximumHeight(), barHeight);
    }

    // The dial is a square as high as the speed area, inside the first sixth
    // and a bit of the width (also while the dashboard is hidden).
    auto *speed = meter.findChild<QWidget *>(QStringLiteral("gridWidget_speed"));
    const QSize dial = meter.getSpeedDial()->getWidgetSize();
    QCOMPARE(dial.width(), dial.height());
    QCOMPARE(dial.height(), speed->height());
    // At 790x120 this asks for a dial higher than 96 pixels, and the next check for one narrower
    // than 215. Together they catch a dial that was left at its start size or that spills into the
    // next column.
    QVERIFY(dial.height() > size.height() * 8 / 10);
    QVERIFY(dial.width() < size.width() * 6 / 22);
    // Without a saveSpeedSize() before it, a resize counts as editing and the dial keeps its
    // normal pen.
    QVERIFY(!meter.getSpeedDial()->getExportScale());
}

void TestDashboard::series()
{
    FormMeterObject meter;
    QVector<VideoInfo_t> samples;
    for (int s = 0; s < 10; ++s)
        samples << sample(s, 10.0 * s, float(s) / 10);
    // The other samples carry "45.5", so an entry reading "90.0" can only have come from sample 3.
    samples[3].heading = QStringLiteral("90.0");
    meter.setMetadata(samples);
    QCOMPARE(meter.getMetadata().size(), 10);
    const QVector<VideoInfo_t> &series = meter.getContinuousData();
    // Ten samples have nine gaps, and 9 * 8 = 72. The last sample is just the end point of the
    // last gap and gets no entries of its own.
    QCOMPARE(series.size(), 72);
    // Entry 8d + i: the G values and speeds of sample d moved i/8 of the way
    // towards sample d + 1, everything else of sample d.
    const VideoInfo_t &e = series.at(8 * 3 + 6);
    QCOMPARE(e.gsensorX, float((double(0.4f) - double(0.3f)) / 8 * 6 + double(0.3f)));
    QCOMPARE(e.gsensorY, float((double(-0.4f) - double(-0.3f)) / 8 * 6 + double(-0.3f)));
    // Each step is an eighth of the 10 km/h gap, 1.25, so entry 30 (sample 3, step 6) reads 37.5.
    QCOMPARE(e.speedKmh, 30.0 + 10.0 / 8 * 6);
    QCOMPARE(e.speedMph, samples[3].speedMph + (samples[4].speedMph - samples[3].speedMph) / 8 * 6);
    QCOMPARE(e.runTime, samples[3].runTime);
    QCOMPARE(e.heading, QStringLiteral("90.0"));
    QCOMPARE(series.at(8 * 3).speedKmh, 30.0);
    // The last entry is step 7 of the last gap, 88.75, so the series stops short of the last
    // sample's 90.
    QCOMPARE(series.last().speedKmh, 80.0 + 10.0 / 8 * 7);

    // A second list replaces the series; an empty one is ignored.
    QVector<VideoInfo_t> three = {sample(0, 0), sample(1, 8), sample(2, 16)};
    meter.setMetadata(three);
    QCOMPARE(meter.getContinuousData().size(), 16);
    // Entry 9 is sample 1 moved one step towards sample 2: 8 + 8 / 8 = 9. The old series would
    // give 11.25 here, so this also proves the replacement.
    QCOMPARE(meter.getContinuousData().at(9).speedKmh, 9.0);
    QVector<VideoInfo_t> none;
    meter.setMetadata(none);
    // An empty list leaves both the series and the samples behind it as they were, so the two stay
    // in agreement.
    QCOMPARE(meter.getContinuousData().size(), 16);
    QCOMPARE(meter.getMetadata().size(), 3);

    // A single sample gives no entries.
    FormMeterObject single;
    QVector<VideoInfo_t> one = {sample(0, 50)};
    single.setMetadata(one);
    // The sample itself is kept although it has no neighbour to form a gap with. Code that reads
    // the series must therefore cope with samples being present and entries not.
    QCOMPARE(single.getMetadata().size(), 1);
    QVERIFY(single.getContinuousData().isEmpty());
}

void TestDashboard::nothingToShow_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("emptyTime");
    // The ten samples give entries 0 to 71, so 72 is the first index past the end.
    QTest::newRow("past the end") << 72 << false;
    QTest::newRow("negative") << -1 << false;
    // Entry 20 is step 4 of sample 2 (8 * 2 + 4), the sample whose record time the test clears.
    // Entries take their time from the sample they start at.
    QTest::newRow("no record time") << 20 << true;
}

void TestDashboard::nothingToShow()
{
    QFETCH(int, index);
    QFETCH(bool, emptyTime);
    FormMeterObject meter;
    QVector<VideoInfo_t> samples;
    for (int s = 0; s < 10; ++s)
        samples << sample(s, 100, 0.5f);
    if (emptyTime)
        samples[2].runTime.clear();
    meter.setMetadata(samples);
    meter.specifyData(0); // something shown first
    // A bar shows 50 * (g + 1) with the fraction dropped: 0.5 gives 75, -0.5 gives 25 and 0.25
    // gives 62.5, shown as 62. Having real values on display first makes the reset below visible.
    QCOMPARE(bars(meter), (QVector<int>{75, 25, 62}));
    QVERIFY(meter.getSpeedDial()->getSpeedValue() > 0);

    meter.specifyData(index);
    for (const char *name : valueNames)
        QCOMPARE(label(meter, name)->text(), QStringLiteral("-"));
    QCOMPARE(meter.getSpeedDial()->getSpeedText(), QStringLiteral("-"));
    QCOMPARE(meter.getSpeedDial()->getSpeedValue(), 0);
    QCOMPARE(bars(meter), (QVector<int>{50, 50, 50}));
    // The scale's own labels are not values and must survive the reset.
    QCOMPARE(label(meter, "maxValueGSensor")->text(), QStringLiteral("+1"));
}

void TestDashboard::emptySeriesOnlyResetsTheBars()
{
    FormMeterObject meter;
    QVector<VideoInfo_t> one = {sample(0, 50)};
    meter.setMetadata(one);
    // Marks set by hand, none of them a start value, so that text left alone can be told from text
    // written again. With no series at all only the bars go back to 50, unlike an index outside an
    // existing series, which also puts "-" into the texts.
    bar(meter, "progressBar_Y")->setValue(10);
    label(meter, "label_timeValue")->setText(QStringLiteral("kept"));
    meter.getSpeedDial()->updateSpeed(QStringLiteral("12"), 30);
    meter.specifyData(0);
    QCOMPARE(bars(meter), (QVector<int>{50, 50, 50}));
    QCOMPARE(label(meter, "label_timeValue")->text(), QStringLiteral("kept"));
    QCOMPARE(meter.getSpeedDial()->getSpeedText(), QStringLiteral("12"));
}

void TestDashboard::timeText_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<QString>("text");
    // The sample's text is day first and gets its parts rearranged. The 31 cannot be a month, so a
    // swapped day and month would be noticed.
    QTest::newRow("day month year") << 0 << "12:34:56  31/12/2019";
    QTest::newRow("month day year") << 1 << "12:34:56  12/31/2019";
    QTest::newRow("year month day") << 2 << "12:34:56  2019/12/31";
    // A value outside the known formats gives "-" in place of the whole text, the time of day
    // included.
    QTest::newRow("unknown") << 7 << "-";
}

void TestDashboard::timeText()
{
    QFETCH(int, format);
    QFETCH(QString, text);
    VEXA_global::dateFormat = DateFormat(format);
    FormMeterObject meter;
    QVector<VideoInfo_t> samples = steady(sample(0, 40));
    meter.setMetadata(samples);
    meter.specifyData(3);
    QCOMPARE(label(meter, "label_timeValue")->text(), text);
}

void TestDashboard::withoutFix_data()
{
    QTest::addColumn<QString>("latitude");
    QTest::addColumn<QString>("longitude");
    QTest::addColumn<QString>("decimal");
    QTest::addColumn<bool>("fix");
    // A missing fix is told by the texts: both coordinates have to read zero. The two zero
    // spellings, "00°00' 0" and "0°00' 00", differ in their padding and must both be recognised.
    QTest::newRow("camera without fix") << "N 00°00' 0\""
                                        << "E 00°00' 0\""
                                        << "0" << false;
    QTest::newRow("exported file without fix") << "N 0°00' 00\""
                                               << "E 0°00' 00\""
                                               << "0" << false;
    // One coordinate at zero is a real place, on the equator for instance, so it still counts as a
    // fix.
    QTest::newRow("only the latitude reads zero") << "N 00°00' 0\""
                                                  << "E 8°40' 56\""
                                                  << "8.682222" << true;
}

void TestDashboard::withoutFix()
{
    QFETCH(QString, latitude);
    QFETCH(QString, longitude);
    QFETCH(QString, decimal);
    QFETCH(bool, fix);
    FormMeterObject meter;
    VideoInfo_t s = sample(0, 60, 0.5f);
    s.latitudeDMS = latitude;
    s.longitudeDMS = longitude;
    // The numeric latitude and longitude keep the values from sample() in every row, so the rows
    // differ in their strings alone.
    s.latitudeDec = decimal;
    s.longitudeDec = decimal;
    QVector<VideoInfo_t> samples = steady(s);
    meter.setMetadata(samples);
    meter.specifyData(1);
    QCOMPARE(label(meter, "label_timeValue")->text(), QStringLiteral("12:34:56  31/12/2019"));
    if (fix) {
        QCOMPARE(label(meter, "label_latitudeValue")->text(), latitude);
        QCOMPARE(label(meter, "label_longitudeValue")->text(), longitude);
        QCOMPARE(bars(meter).at(0), 75);
    } else {
        // Without a fix the time is still shown, which is why its label is left out of this loop.
        // The other values, the dial and the bars fall back to their resting state.
        for (const char *name : valueNames)
            if (qstrcmp(name, "label_timeValue") != 0)
                QCOMPARE(label(meter, name)->text(), QStringLiteral("-"));
        QCOMPARE(meter.getSpeedDial()->getSpeedText(), QStringLiteral("-"));
        QCOMPARE(meter.getSpeedDial()->getSpeedValue(), 0);
        QCOMPARE(bars(meter), (QVector<int>{50, 50, 50})); // G values are not shown
    }
}

void TestDashboard::gSensorBars_data()
{
    QTest::addColumn<float>("g");
    QTest::addColumn<int>("value");
    QTest::newRow("0") << 0.0f << 50;
    QTest::newRow("0.5") << 0.5f << 75;
    // 50 * (-0.37 + 1) is about 31.5 and is shown as 31, since the fraction is dropped.
    QTest::newRow("-0.37") << -0.37f << 31;
    QTest::newRow("+1") << 1.0f << 100;
    QTest::newRow("-1") << -1.0f << 0;
    // 1.5 would be 125 and -2 would be -50, both outside the bar's range. A refused value is not
    // clamped to the nearest end: the bar keeps the 62 it had from the frame before.
    QTest::newRow("1.5 is refused") << 1.5f << 62;
    QTest::newRow("-2 is refused") << -2.0f << 62;
    QTest::newRow("not a number is refused") << float(qQNaN()) << 62;
}

void TestDashboard::gSensorBars()
{
    QFETCH(float, g);
    QFETCH(int, value);
    FormMeterObject meter;
    VideoInfo_t before = sample(0, 10);
    before.gsensorX = 0.25f;
    VideoInfo_t s = sample(1, 10);
    s.gsensorX = g;
    // Each value is doubled to get level stretches: entries 0 to 7 hold 0.25, 8 to 15 move towards
    // g, and 16 to 23 hold g itself. Index 16 therefore tests g and not a mixture.
    QVector<VideoInfo_t> samples = {before, before, s, s};
    meter.setMetadata(samples);
    meter.specifyData(0);
    QCOMPARE(bar(meter, "progressBar_X")->value(), 62);
    meter.specifyData(16); // an entry of sample s
    QCOMPARE(bar(meter, "progressBar_X")->value(), value);
}

void TestDashboard::averageAndMaximumCoverTheSeries()
{
    FormMeterObject meter;
    VideoInfo_t slow = sample(0, 10);
    // The mph speeds are set apart from the km/h ones (10 km/h would be about 6.2), so the mph
    // figures can only come out right if they are read from speedMph and not converted.
    slow.speedMph = 6;
    VideoInfo_t fast = sample(1, 34);
    fast.speedMph = 22;
    QVector<VideoInfo_t> samples = {slow, fast};
    meter.setMetadata(samples);
    // km/h 10, 13, ... 31 and mph 6, 8, ... 20 over the whole series, for every frame.
    for (int index : {0, 7}) {
        meter.setSpeedType(KMH);
        meter.specifyData(index);
        // The series runs 10, 13 and so on up to 31, with a mean of (10 + 31) / 2 = 20.5. The
        // maximum is 31 and not the fast sample's 34, because the last sample is never reached.
        QCOMPARE(label(meter, "label_avgSpeedValue")->text(), QStringLiteral("20.5 kmh"));
        QCOMPARE(label(meter, "label_maxSpeedValue")->text(), QStringLiteral("31.0 kmh"));
        meter.setSpeedType(MPH);
        meter.specifyData(index);
        // The mph gap of 16 gives steps of 2, so the entries run from 6 to 20 with a mean of 13.
        QCOMPARE(label(meter, "label_avgSpeedValue")->text(), QStringLiteral("13.0 mph"));
        QCOMPARE(label(meter, "label_maxSpeedValue")->text(), QStringLiteral("20.0 mph"));
    }
    meter.setSpeedAvg_Max(SpeedUnit(5)); // no such unit: every entry skipped
    QCOMPARE(meter.getSpeedAvg(), 0.0f);
    QCOMPARE(meter.getSpeedMax(), 0.0f);
}

void TestDashboard::speedFigures()
{
    FormMeterObject meter;
    VideoInfo_t s = sample(0, 100);
    // An exact half, chosen to show the rounding: 62.5 must read 63.
    s.speedMph = 62.5;
    QVector<VideoInfo_t> samples = steady(s);
    meter.setMetadata(samples);
    FormSpeedStyle2 *dial = meter.getSpeedDial();

    meter.specifyData(0);
    QCOMPARE(dial->getSpeedText(), QStringLiteral("100"));
    QCOMPARE(dial->getSpeedValue(), 130); // 1.3 degrees per km/h
    QCOMPARE(dial->getSpeedType(), 0);

    // In mph the figure follows the unit (halves up), the arc still km/h.
    meter.setSpeedType(MPH);
    // The meter's new unit reaches the dial with the next specifyData(), so figure and unit change
    // together.
    QCOMPARE(dial->getSpeedType(), 0); // shown from the next frame on
    meter.specifyData(1);
    QCOMPARE(dial->getSpeedText(), QStringLiteral("63"));
    QCOMPARE(dial->getSpeedValue(), 130);
    QCOMPARE(dial->getSpeedType(), 1);
}

void TestDashboard::compassText_data()
{
    QTest::addColumn<QString>("direction");
    QTest::addColumn<QString>("heading");
    QTest::addColumn<QString>("text");
    QTest::newRow("point and heading") << "NE"
                                       << "45.5"
                                       << "NE    45.5";
    // The four spaces belong to the pair. Without a compass point they must go too, or the heading
    // would be indented.
    QTest::newRow("heading alone") << ""
                                   << "45.5"
                                   << "45.5";
}

void TestDashboard::compassText()
{
    QFETCH(QString, direction);
    QFETCH(QString, heading);
    QFETCH(QString, text);
    FormMeterObject meter;
    VideoInfo_t s = sample(0, 20);
    s.direction = direction;
    s.heading = heading;
    QVector<VideoInfo_t> samples = steady(s);
    meter.setMetadata(samples);
    meter.specifyData(2);
    QCOMPARE(label(meter, "label_compassValue")->text(), text);
}

void TestDashboard::exportCycles()
{
    FormMeterObject meter;
    meter.setResize(QSize(790, 120));
    auto *speed = meter.findChild<QWidget *>(QStringLiteral("gridWidget_speed"));
    FormSpeedStyle2 *dial = meter.getSpeedDial();
    const QSize editing = dial->getWidgetSize();
    const QSize area = speed->size();

    QSize exported;
    // The second round shows that nothing builds up: the exported and the editing size must come
    // out the same as the first time.
    for (int round = 0; round < 2; ++round) {
        // This has to come before the resize: it stores the speed area's editing size and raises
        // the export flag, which the following setResize() hands on to the dial.
        meter.saveSpeedSize();
        QVERIFY(meter.getExportScale());
        QCOMPARE(meter.getSpeedSize(), area);
        meter.setResize(QSize(1920, 291));
        QVERIFY(dial->getExportScale());
        // Each export draws the dial at the video's size.
        if (round == 0)
            exported = dial->getWidgetSize();
        QCOMPARE(dial->getWidgetSize(), exported);
        // The height grows from 120 to 291, a factor of about 2.4, so a dial in proportion more
        // than doubles.
        QVERIFY(exported.height() > 2 * editing.height());

        // Lowers the flag and pins the speed area to its stored size, with minimum equal to
        // maximum. The setResize() after it hands the lowered flag to the dial and must still
        // bring it back to the editing size despite those limits.
        meter.setSpeedSize();
        QVERIFY(!meter.getExportScale());
        QCOMPARE(speed->minimumSize(), area);
        QCOMPARE(speed->maximumSize(), area);
        meter.setResize(QSize(790, 120));
        QVERIFY(!dial->getExportScale());
        QCOMPARE(dial->getWidgetSize(), editing);
    }
}

void TestDashboard::drawsItsParts()
{
    VEXA_global::dateFormat = DayMonthYear;
    FormMeterObject meter;
    meter.setResize(QSize(790, 120));
    QVector<VideoInfo_t> samples = steady(sample(0, 100, 0.5f));
    meter.setMetadata(samples);
    meter.specifyData(0);
    const QImage image = renderWidget(&meter, "dashboard_790x120");

    // The panel is drawn over the whole dashboard, translucent.
    const QColor panel = plainColour(image, 395, 10);
    // The bounds leave room for the exact tint but rule out a panel that is missing (alpha 0) or
    // opaque (255).
    QVERIFY(panel.alpha() > 60 && panel.alpha() < 255);
    // The X bar is filled in pink up to three quarters.
    QProgressBar *x = bar(meter, "progressBar_X");
    // The image has the meter's size, so positions mapped to the meter are pixel positions in it.
    const QPoint topLeft = x->mapTo(&meter, QPoint(0, 0));
    const int y = topLeft.y() + x->height() / 2;
    const auto pink = [&](int fraction) {
        return near(plainColour(image, topLeft.x() + x->width() * fraction / 100, y),
                    QColor(0xFF, 0x5C, 0x84), 50);
    };
    // An X value of 0.5 fills the bar to 75 %. The probes at 70 and 85 stay clear of the edge
    // itself, where rounding and antialiasing would blur the answer.
    QVERIFY(pink(30));
    QVERIFY(pink(70));
    QVERIFY(!pink(85));
    // The dial's arc shows in the speed area.
    FormSpeedStyle2 *dial = meter.getSpeedDial();
    const QPoint dialAt = dial->mapTo(&meter, QPoint(0, 0));
    const QImage dialPart = image.copy(QRect(dialAt, dial->size()));
    // Counted on the cut-out because the pink bars and value texts elsewhere would pass the colour
    // test too.
    QVERIFY(pixelsWhere(dialPart, isArcColour).size() > 100);
    // The value texts are pink, in the information area.
    const QImage info = image.copy(QRect(400, 0, 390, 120));
    // With stretches of 6, 4 and 12 the third column starts near 359 of 790, so a cut from 400 on
    // lies inside it. The alpha bound drops the half-covered edges of the letters.
    QVERIFY(pixelsWhere(info, [](const QColor &c) {
                return c.alpha() > 200 && near(c, QColor(0xFF, 0x5C, 0x84), 60);
            }).size() > 20);
}

void TestDashboard::dialStartValues()
{
    FormSpeedStyle2 dial;
    QCOMPARE(dial.getWidgetSize(), QSize(100, 100));
    QCOMPARE(dial.getArcOffset(), QPoint(5, 5)); // the square of a 100-wide dial
    QCOMPARE(dial.getArcSide(), QSize(90, 90));
    QCOMPARE(dial.getSpeedText(), QStringLiteral("0"));
    QCOMPARE(dial.getSpeedValue(), 0);
    QCOMPARE(dial.getSpeedType(), 0);
    QVERIFY(!dial.getExportScale());
}

void TestDashboard::dialSizes_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("side");
    QTest::addColumn<int>("figurePoints");
    QTest::addColumn<int>("unitPoints");
    QTest::addColumn<int>("figureTop");
    QTest::addColumn<int>("unitTop");
    // Points for the figure are a sixth of the width and those for the unit a twentieth, rounded
    // down: 175 gives 29 and 8.
    QTest::newRow("175") << 175 << 8 << 158 << 29 << 8 << -17 << 77;
    QTest::newRow("100") << 100 << 5 << 90 << 16 << 5 << -10 << 45;
    QTest::newRow("350") << 350 << 17 << 316 << 58 << 17 << -35 << 150;
    // At a width of 5 both divisions come to 0 points, the case the rendering in the test has to
    // survive.
    QTest::newRow("too small for text") << 5 << 0 << 5 << 0 << 0 << 0 << 5;
}

void TestDashboard::dialSizes()
{
    QFETCH(int, width);
    QFETCH(int, offset);
    QFETCH(int, side);
    QFETCH(int, figurePoints);
    QFETCH(int, unitPoints);
    QFETCH(int, figureTop);
    QFETCH(int, unitTop);
    const OverlayMath::DialLayout d = OverlayMath::dialLayout(width, width);
    QCOMPARE(d.arcOffset, offset);
    QCOMPARE(d.arcSide, side);
    QCOMPARE(d.figurePoints, figurePoints);
    QCOMPARE(d.unitPoints, unitPoints);
    // QRect built from two points includes the second one, hence width - 1. The negative top lifts
    // the middle of the rectangle: for 175 it runs from -17 to 174 and is centred at 78.5 and not
    // at 87.
    QCOMPARE(d.figureRect, QRect(QPoint(0, figureTop), QPoint(width - 1, width - 1)));
    QCOMPARE(d.unitRect, QRect(QPoint(0, unitTop), QPoint(width - 1, width - 1)));

    FormSpeedStyle2 dial;
    dial.setResize(QSize(width, width), false);
    QCOMPARE(dial.size(), QSize(width, width));
    QCOMPARE(dial.maximumSize(), QSize(width, width));
    QCOMPARE(dial.getWidgetSize(), QSize(width, width));
    QCOMPARE(dial.getArcOffset(), QPoint(offset, offset));
    QCOMPARE(dial.getArcSide(), QSize(side, side));
    renderWidget(&dial); // a point size of 0 is refused, not a failure

    // A width of 0 keeps the arc's square.
    dial.setResize(QSize(0, 0), true);
    QCOMPARE(dial.getArcSide(), QSize(side, side));
    // The flag is taken over even when the size is too small to lay out the arc.
    QVERIFY(dial.getExportScale());
}

void TestDashboard::dialSweep_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<QVector<double>>("drawn");
    QTest::addColumn<QVector<double>>("empty");
    // The columns list sweeps in degrees to probe on the arc's circle. They keep at least 5
    // degrees away from the arc's ends, so pen caps and soft edges do not decide the result.
    QTest::newRow("0") << 0 << QVector<double>{} << QVector<double>{5, 90, 180, 265};
    QTest::newRow("130 (100 km/h)") << 130 << QVector<double>{5, 65, 125} << QVector<double>{140, 200, 265};
    QTest::newRow("270") << 270 << QVector<double>{5, 135, 265} << QVector<double>{280, 330};
    // More than a full turn, so the arc also fills the gap that the 270 row finds empty, at 290
    // and 355 degrees for instance.
    QTest::newRow("400, not capped") << 400 << QVector<double>{5, 180, 290, 355} << QVector<double>{};
}

void TestDashboard::dialSweep()
{
    QFETCH(int, value);
    QFETCH(QVector<double>, drawn);
    QFETCH(QVector<double>, empty);
    FormSpeedStyle2 dial;
    dial.setResize(QSize(175, 175), false);
    // The dial takes the sweep in degrees here; the factor of 1.3 per km/h is applied by the
    // meter, not by the dial.
    dial.updateSpeed(QString(), value);
    QCOMPARE(dial.getSpeedValue(), value);
    // The opaque black behind the dial gives every pixel full alpha, so isArcColour() decides by
    // colour alone.
    const QImage image = renderWidget(&dial, QStringLiteral("dial_%1").arg(value), Qt::black)
                             .convertToFormat(QImage::Format_ARGB32);
    for (double sweep : drawn)
        QVERIFY2(isArcColour(image.pixelColor(onArc(dial, sweep))), qPrintable(QString::number(sweep)));
    for (double sweep : empty)
        QVERIFY2(!isArcColour(image.pixelColor(onArc(dial, sweep))), qPrintable(QString::number(sweep)));
    // Four probes could miss a dot left by a pen cap at zero length, so the whole circle is
    // searched in steps of 2 degrees.
    if (value == 0) {
        for (double sweep = 0; sweep < 360; sweep += 2)
            QVERIFY(!isArcColour(image.pixelColor(onArc(dial, sweep))));
    }
}

void TestDashboard::dialExportPen()
{
    // Thickness of the arc across the ring, and where it starts.
    const auto measure = [](bool exportScale, int &thickness, double &start) {
        FormSpeedStyle2 dial;
        dial.setResize(QSize(350, 350), exportScale);
        dial.updateSpeed(QString(), 200);
        const QImage image = renderWidget(&dial, QString(), Qt::black).convertToFormat(QImage::Format_ARGB32);
        thickness = 0;
        // Walks along the radius at 60 degrees, well inside the arc of 200, from 20 pixels within
        // the circle to 20 outside. Each hit adds 1, so the sum is the pen width in pixels.
        for (int shift = -20; shift <= 20; ++shift)
            thickness += isArcColour(image.pixelColor(onArc(dial, 60, shift)));
        // Stays at 99 if no start is found. Should both renderings fail that way, their difference
        // is 0 and the check for one degree still fails.
        start = 99;
        for (double sweep = -4; sweep < 4; sweep += 0.05)
            if (isArcColour(image.pixelColor(onArc(dial, sweep)))) {
                start = sweep;
                break;
            }
    };
    int thin = 0, thick = 0;
    double startThin = 0, startThick = 0;
    measure(false, thin, startThin);
    measure(true, thick, startThick);
    // Two pixels either way allow for the soft edges on both sides of the pen, and still keep the
    // widths of 8 and 23 well apart.
    QVERIFY2(qAbs(thin - 8) <= 2, qPrintable(QString::number(thin)));
    QVERIFY2(qAbs(thick - 23) <= 2, qPrintable(QString::number(thick)));
    // The export arc starts one degree further clockwise.
    QVERIFY2(qAbs((startThick - startThin) - 1.0) < 0.4,
             qPrintable(QString("%1 %2").arg(startThin).arg(startThick)));
}

void TestDashboard::dialTexts()
{
    FormSpeedStyle2 dial;
    dial.setResize(QSize(175, 175), false);
    const auto whitePixels = [&](const QRect &area) {
        // Renders afresh on every call, so the count reflects the dial's state at that moment
        // without waiting for a paint event.
        const QImage image = renderWidget(&dial, QString(), Qt::black).copy(area);
        return pixelsWhere(image, [](const QColor &c) { return c.lightness() > 230; }).size();
    };
    // The figure in the middle (raised), the unit below it.
    const QRect middle(40, 40, 95, 50);
    const QRect below(40, 105, 95, 35);
    dial.updateSpeed(QString(), 0);
    // The baseline without a figure takes out any white the face itself has in this area; the
    // digits have to add more than 50 pixels to it.
    const int noFigure = whitePixels(middle);
    dial.updateSpeed(QStringLiteral("88"), 0);
    QVERIFY(whitePixels(middle) > noFigure + 50);
    const int kmh = whitePixels(below);
    QVERIFY(kmh > 10);
    dial.setSpeedType(1);
    // Here the unit is set on the dial directly and shows with the next rendering. The test
    // compares pixel counts, not letters, so it relies on the two units covering different areas.
    QVERIFY(whitePixels(below) != kmh); // "mph"
}

// Supplies main() with the application object that widgets need. The .moc include after it is
// required because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestDashboard)
#include "tst_dashboard.moc"
