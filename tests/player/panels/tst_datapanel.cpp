/*
 * Drives a real FormShowData panel through its public calls and reads the results back from its
 * labels, found by object name, and from the updateSpeed signal that carries the dial angle. A
 * test builds a Panel, hands it a sample list with setData for the average and maximum, then shows
 * one sample with setInfoData. The figures stay pending until a sample with a fix is shown over a
 * list that has entries, so the order of these calls decides what a label reads. The date format
 * and the title texts are global state in VEXA_global, which init() resets so that tests don't
 * influence each other. Later tests show the panel on screen and wait for its timer, so they need
 * a running event loop.
 */
#include <QChartView>
#include <QFrame>
#include <QLabel>
#include <QTimer>
#include <QtCharts/QLineSeries>
#include <QtTest>

#include "formchart.h"
#include "formgsensorview.h"
#include "formshowdata.h"
#include "formspeedstyle.h"
#include "speedstyle.h"
#include "vexa_global.h"

// The data panel: texts for samples with and without fix, the cached
// average and maximum, the speed unit, the date formats, the sizes and the
// speed dial's clock.
class TestDataPanel : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void sampleWithFix();
    void sampleWithoutFix_data();
    void sampleWithoutFix();
    void emptySampleResetsEverything();
    void averageAndMaximumOnlyWhenPending();
    void emptySampleListKeepsFiguresPending();
    void speedUnitSwitch();
    void dateFormats_data();
    void dateFormats();
    void dialAngles_data();
    void dialAngles();
    void titlesFromLanguageList();
    void styleAndMissingArtwork();
    void sizes_data();
    void sizes();
    void dialTimerIdleAtRest();
    void chartHostedAndCleared();

private:
    // A styled panel with its chart attached, built afresh by each test that needs one, so no
    // cached figures or pending flag carry over.
    struct Panel {
        FormShowData data;
        // Created without a parent. setGsensorChart() puts it inside the panel's widget tree, as
        // chartHostedAndCleared() checks, so Qt deletes it together with data and the struct needs
        // no destructor.
        FormChart *chart = new FormChart;
        explicit Panel(SpeedUnit unit = SpeedKmh)
        {
            // The order in which the main window sets the panel up.
            data.setSpeedText(unit);
            data.initVexaPlayerStyle(ZENTROKStyle);
            data.initFormText();
            data.setGsensorChart(chart);
        }
        // Looks the label up by object name at any depth below the panel. The name must match an
        // existing QLabel exactly, because the result is used directly.
        QString text(const char *name) const { return data.findChild<QLabel *>(name)->text(); }
    };

    static VideoInfo_t fix(double kmh, double mph, const QString &runTime = "12:34:56  31/12/2019");
    static VideoInfo_t noFix(const QString &runTime = "12:35:00  31/12/2019");
    static QVector<VideoInfo_t> speeds(const QVector<double> &kmh);
};

// Builds a sample with a valid position. The two speeds are passed separately and need not match,
// so a test can tell which one the panel read. gpsTime and runTime get the same text; a test that
// needs them to differ clears one afterwards.
VideoInfo_t TestDataPanel::fix(double kmh, double mph, const QString &runTime)
{
    VideoInfo_t s;
    s.gpsTime = runTime;
    s.runTime = runTime;
    s.latitudeDMS = QStringLiteral("N 51°30' 7\"");
    s.latitudeDec = QStringLiteral("51.5020508");
    s.latitude = 51.5020508;
    s.longitudeDMS = QStringLiteral("W 0°07' 39\"");
    s.longitudeDec = QStringLiteral("-0.127654");
    s.longitude = -0.127654;
    s.speedKmh = kmh;
    s.speedMph = mph;
    s.gsensorX = 0.25f;
    s.gsensorY = -0.02f;
    s.gsensorZ = 1.0f;
    s.direction = QStringLiteral("NE");
    s.heading = QStringLiteral("45.5");
    return s;
}

// Builds a sample whose coordinates are zero both as text and as decimals, with a blank where the
// hemisphere letter would be. Latitude and longitude must both look like this for hasNoFix() to
// report a missing fix.
VideoInfo_t TestDataPanel::noFix(const QString &runTime)
{
    VideoInfo_t s;
    s.gpsTime = runTime;
    s.runTime = runTime;
    s.latitudeDMS = QStringLiteral(" 00°00' 00\"");
    s.latitudeDec = QStringLiteral("0");
    s.longitudeDMS = QStringLiteral(" 00°00' 00\"");
    s.longitudeDec = QStringLiteral("0");
    // Deliberately not 0: the panel must show dashes for this sample, yet the 12 km/h still has to
    // count in the average.
    s.speedKmh = 12;
    s.speedMph = 7.5;
    s.gsensorX = 0.5f;
    s.direction = QStringLiteral("N");
    s.heading = QStringLiteral("0");
    return s;
}

// Makes a sample list from km/h values and derives mph with the exact factor. 20 km/h becomes
// 12.427 mph, which the labels show as 12.4.
QVector<VideoInfo_t> TestDataPanel::speeds(const QVector<double> &kmh)
{
    QVector<VideoInfo_t> list;
    for (double v : kmh)
        list.append(fix(v, v * 0.621371192));
    return list;
}

// Qt Test calls this before each test function and again before each data row, so a format or
// title list set by one test is gone in the next.
void TestDataPanel::init()
{
    VEXA_global::dateFormat = DayMonthYear;
    VEXA_global::Showdata_List.clear();
}

void TestDataPanel::sampleWithFix()
{
    Panel p;
    QVector<VideoInfo_t> list = speeds({0, 10, 20});
    p.data.setData(list);
    // Attached after setData(), so the count below covers just the signals sent by setInfoData().
    QSignalSpy dial(&p.data, &FormShowData::updateSpeed);

    p.data.setInfoData(fix(20, 12.4), SpeedKmh);
    QCOMPARE(p.text("label_time_data"), QStringLiteral("12:34:56  31/12/2019"));
    QCOMPARE(p.text("label_latitude_data"), QStringLiteral("N 51°30' 7\""));
    QCOMPARE(p.text("label_longitude_data"), QStringLiteral("W 0°07' 39\""));
    QCOMPARE(p.text("label_compass_data"), QStringLiteral("NE    45.5"));
    // The average and maximum come from the list, (0 + 10 + 20) / 3 = 10 and 20, while the large
    // speed number comes from the sample passed in.
    QCOMPARE(p.text("label_speed_avg_data"), QStringLiteral("10.0 kmh"));
    QCOMPARE(p.text("label_speed_max_data"), QStringLiteral("20.0 kmh"));
    QCOMPARE(p.text("speedLabel"), QStringLiteral("20"));
    QCOMPARE(p.text("speedUnitLabel"), QStringLiteral("kmh"));
    // Positive G values carry a plus sign and trailing zeros are dropped, so 1.0 reads "+1".
    QCOMPARE(p.text("label_gsensor_x2"), QStringLiteral("+0.25"));
    QCOMPARE(p.text("label_gsensor_y2"), QStringLiteral("-0.02"));
    QCOMPARE(p.text("label_gsensor_z2"), QStringLiteral("+1"));
    QCOMPARE(dial.count(), 1);
    // The dial spans 270 degrees for 200 km/h, that is 1.35 degrees per km/h: 20 * 1.35 = 27.
    QCOMPARE(dial.at(0).at(0).toInt(), 27);

    // Without a compass point the heading stands alone.
    VideoInfo_t s = fix(20, 12.4);
    s.direction.clear();
    p.data.setInfoData(s, SpeedKmh);
    QCOMPARE(p.text("label_compass_data"), QStringLiteral("45.5"));

    // mph: the number follows the unit, the dial always follows km/h.
    p.data.setInfoData(fix(100.4, 62.4), SpeedMph);
    QCOMPARE(p.text("speedLabel"), QStringLiteral("62"));
    QCOMPARE(p.text("speedUnitLabel"), QStringLiteral("mph"));
    // 100.4 km/h is rounded to 100 and gives 135 degrees. Had the dial used the 62 mph shown, it
    // would stand at 83.
    QCOMPARE(dial.last().at(0).toInt(), 135);
}

// Covers the two ways a position counts as missing: both texts in the zero form, or both decimals
// zero. A single zero coordinate is a real place on the equator or the prime meridian and must
// keep its fix.
void TestDataPanel::sampleWithoutFix_data()
{
    QTest::addColumn<QString>("latDMS");
    QTest::addColumn<QString>("lonDMS");
    QTest::addColumn<QString>("latDec");
    QTest::addColumn<QString>("lonDec");
    QTest::addColumn<bool>("hasFix");
    // The texts alone decide here: the decimals are 0.0001, not 0, and the sample still has no
    // fix.
    QTest::newRow("zero form both") << " 00°00' 00\""
                                    << "E 00°00' 0\""
                                    << "0.0001"
                                    << "0.0001" << false;
    QTest::newRow("zero form latitude only") << "N 00°00' 0\""
                                             << "E 4°21' 5\""
                                             << "0"
                                             << "4.35" << true;
    QTest::newRow("zero form longitude only") << "N 48°51' 24\""
                                              << "E 00°00' 0\""
                                              << "48.85"
                                              << "0" << true;
    // A single 0 for the degrees is not the zero text form, so this row depends on both decimals
    // being 0.
    QTest::newRow("exported block without fix") << "N 0°00' 00\""
                                                << "E 0°00' 00\""
                                                << "0"
                                                << "0" << false;
    QTest::newRow("one decimal zero") << "N 0°00' 00\""
                                      << "E 0°30' 00\""
                                      << "0"
                                      << "0.5" << true;
    QTest::newRow("lower case text is not the zero form") << "n 48°51' 24\""
                                                          << "e 2°21' 8\""
                                                          << "48.85"
                                                          << "2.35" << true;
}

// Checks the rule twice for each row, directly through hasNoFix() and through what the panel then
// shows for the same sample.
void TestDataPanel::sampleWithoutFix()
{
    QFETCH(QString, latDMS);
    QFETCH(QString, lonDMS);
    QFETCH(QString, latDec);
    QFETCH(QString, lonDec);
    QFETCH(bool, hasFix);

    Panel p;
    QVector<VideoInfo_t> list = speeds({30});
    p.data.setData(list);
    QSignalSpy dial(&p.data, &FormShowData::updateSpeed);
    VideoInfo_t s = fix(30, 18.6);
    s.latitudeDMS = latDMS;
    s.longitudeDMS = lonDMS;
    s.latitudeDec = latDec;
    s.longitudeDec = lonDec;
    QCOMPARE(FormShowData::hasNoFix(s), !hasFix);
    p.data.setInfoData(s, SpeedKmh);

    QCOMPARE(p.text("label_time_data"), QStringLiteral("12:34:56  31/12/2019"));
    QCOMPARE(dial.count(), 1);
    if (hasFix) {
        QCOMPARE(p.text("label_latitude_data"), latDMS);
        QCOMPARE(p.text("label_longitude_data"), lonDMS);
        QCOMPARE(p.text("speedLabel"), QStringLiteral("30"));
        // 30 * 1.35 = 40.5, and the fraction is dropped.
        QCOMPARE(dial.at(0).at(0).toInt(), 40);
        QVERIFY(!p.data.isSpeedAvgMaxPending());
    } else {
        for (const char *name : {"label_latitude_data", "label_longitude_data", "label_compass_data",
                                 "label_speed_avg_data", "label_speed_max_data", "speedLabel"})
            QCOMPARE(p.text(name), QStringLiteral("-"));
        QCOMPARE(dial.at(0).at(0).toInt(), 0);
        // setData() left the figures pending, and a sample without a fix must not use that up, so
        // the next sample with a fix still computes them.
        QVERIFY(p.data.isSpeedAvgMaxPending());
    }
    // The G values show in both cases while the sample has a GPS time.
    QCOMPARE(p.text("label_gsensor_x2"), QStringLiteral("+0.25"));
}

// A default-constructed sample stands for no data at all. A real sample is shown first so that the
// dashes afterwards prove a reset and not just the initial state.
void TestDataPanel::emptySampleResetsEverything()
{
    Panel p;
    QVector<VideoInfo_t> list = speeds({50, 60});
    p.data.setData(list);
    p.data.setInfoData(fix(60, 37.3), SpeedKmh);
    QCOMPARE(p.text("speedLabel"), QStringLiteral("60"));

    QSignalSpy dial(&p.data, &FormShowData::updateSpeed);
    p.data.setInfoData(VideoInfo_t(), SpeedKmh);
    for (const char *name : {"label_time_data", "label_latitude_data", "label_longitude_data",
                             "label_compass_data", "label_speed_avg_data", "label_speed_max_data",
                             "speedLabel", "label_gsensor_x2", "label_gsensor_y2", "label_gsensor_z2"})
        QCOMPARE(p.text(name), QStringLiteral("-"));
    // The unit is a setting and not part of the sample, so it survives the reset.
    QCOMPARE(p.text("speedUnitLabel"), QStringLiteral("kmh"));
    QCOMPARE(dial.count(), 1);
    QCOMPARE(dial.at(0).at(0).toInt(), 0);

    // No running time but a GPS time: the G values stay.
    VideoInfo_t s = fix(10, 6);
    s.runTime.clear();
    p.data.setInfoData(s, SpeedKmh);
    QCOMPARE(p.text("label_time_data"), QStringLiteral("-"));
    QCOMPARE(p.text("label_gsensor_x2"), QStringLiteral("+0.25"));

    // The dial goes back to 0 on its clock.
    FormSpeedStyle *d = p.data.speedDial();
    p.data.setInfoData(fix(100, 62), SpeedKmh);
    // The needle moves in steps on the timer, so the test waits until it has stopped and also
    // reached 135. Checking isAnimating() alone could pass before the movement has begun.
    QTRY_VERIFY(!d->isAnimating() && qFuzzyCompare(d->getCurrentAngle(), 135.0));
    p.data.setInfoData(VideoInfo_t(), SpeedKmh);
    // Compared with < 1 because qFuzzyCompare() is of no use against 0. The wait is raised to 10
    // seconds from the default 5.
    QTRY_VERIFY_WITH_TIMEOUT(!d->isAnimating() && d->getCurrentAngle() < 1, 10000);
    QCOMPARE(d->layer(0)->getSpeed(), 0.0f);
    QCOMPARE(d->layer(1)->getSpeed(), 0.0f);
}

// Follows the pending flag through its cycle: setData() sets it, a sample with a fix computes the
// figures and clears it, and a sample without a fix sets it again.
void TestDataPanel::averageAndMaximumOnlyWhenPending()
{
    Panel p;
    QVector<VideoInfo_t> first = speeds({0, 10, 20});
    p.data.setData(first);
    QVERIFY(p.data.isSpeedAvgMaxPending());
    p.data.setInfoData(fix(10, 6.2), SpeedKmh);
    QCOMPARE(p.text("label_speed_avg_data"), QStringLiteral("10.0 kmh"));
    QVERIFY(!p.data.isSpeedAvgMaxPending());

    // Not pending: the cached figures are reused, even in another unit.
    p.data.setInfoData(fix(10, 6.2), SpeedMph);
    // The cached 10.0 is still the km/h average and just the unit text changes. A recomputed
    // average would read 6.2 mph, as it does further down.
    QCOMPARE(p.text("label_speed_avg_data"), QStringLiteral("10.0 mph"));
    QCOMPARE(p.text("label_speed_max_data"), QStringLiteral("20.0 mph"));

    // A sample without fix makes them pending: recomputed in mph.
    p.data.setInfoData(noFix(), SpeedMph);
    QVERIFY(p.data.isSpeedAvgMaxPending());
    p.data.setInfoData(fix(10, 6.2), SpeedMph);
    QCOMPARE(p.text("label_speed_avg_data"), QStringLiteral("6.2 mph"));
    QCOMPARE(p.text("label_speed_max_data"), QStringLiteral("12.4 mph"));

    // A second file's list replaces the first one's figures.
    QVector<VideoInfo_t> second = speeds({100, 110, 120, 130});
    p.data.setData(second);
    p.data.setInfoData(fix(100, 62), SpeedKmh);
    // (100 + 110 + 120 + 130) / 4 = 115. Nothing of the first list may remain in the sum or the
    // maximum.
    QCOMPARE(p.text("label_speed_avg_data"), QStringLiteral("115.0 kmh"));
    QCOMPARE(p.text("label_speed_max_data"), QStringLiteral("130.0 kmh"));

    // Samples without fix and standstill count in the average.
    QVector<VideoInfo_t> mixed = speeds({40, 0});
    mixed.append(noFix()); // 12 km/h recorded without a fix
    p.data.setData(mixed);
    p.data.setInfoData(fix(40, 24.9), SpeedKmh);
    // (40 + 0 + 12) / 3 = 17.33. Leaving out the sample without a fix would give 20, and leaving
    // out the standstill 26. The getter returns the unrounded value, the label one decimal.
    QCOMPARE(p.data.getAvgSpeed(), 52.0f / 3);
    QCOMPARE(p.text("label_speed_avg_data"), QStringLiteral("17.3 kmh"));
    QCOMPARE(p.text("label_speed_max_data"), QStringLiteral("40.0 kmh"));
}

// With no samples there is nothing to average: the labels read 0.0 instead of failing on a
// division by zero, and the flag stays set so that a list arriving later is still evaluated.
void TestDataPanel::emptySampleListKeepsFiguresPending()
{
    Panel p;
    QVector<VideoInfo_t> none;
    p.data.setData(none);
    p.data.setInfoData(fix(80, 50), SpeedKmh);
    QCOMPARE(p.text("label_speed_avg_data"), QStringLiteral("0.0 kmh"));
    QCOMPARE(p.text("label_speed_max_data"), QStringLiteral("0.0 kmh"));
    QCOMPARE(p.text("speedLabel"), QStringLiteral("80"));
    QVERIFY(p.data.isSpeedAvgMaxPending());

    // Negative speeds never pull the maximum below 0.
    QVector<VideoInfo_t> negative = speeds({-5, -1});
    p.data.setData(negative);
    // Called directly, without showing a sample, so the getters can be checked on their own. The
    // average keeps its sign, (-5 - 1) / 2 = -3, while the maximum starts from 0.
    p.data.setSpeedAvg_Max(SpeedKmh);
    QCOMPARE(p.data.getMaxSpeed(), 0.0f);
    QCOMPARE(p.data.getAvgSpeed(), -3.0f);

    p.data.distanceChanged(1234.5);
    QCOMPARE(p.data.getTrackDistance(), 1234.5);
}

// setSwitchSpeed() has to redraw the last sample and recompute the cached figures itself. Merely
// changing the unit text would leave km/h numbers labelled mph.
void TestDataPanel::speedUnitSwitch()
{
    Panel p(SpeedMph);
    QCOMPARE(p.text("speedUnitLabel"), QStringLiteral("mph"));
    QCOMPARE(p.text("speedLabel"), QStringLiteral("-"));

    QVector<VideoInfo_t> list = speeds({0, 10, 20});
    p.data.setData(list);
    p.data.setInfoData(fix(20, 12.4), SpeedKmh);
    QCOMPARE(p.text("label_speed_max_data"), QStringLiteral("20.0 kmh"));
    QSignalSpy dial(&p.data, &FormShowData::updateSpeed);

    // The sample on show is redrawn in the new unit at once (paused, no next
    // sample would come); the dial, measured in km/h, stays where it is.
    p.data.setSwitchSpeed(SpeedMph);
    QCOMPARE(p.text("speedUnitLabel"), QStringLiteral("mph"));
    QCOMPARE(p.text("speedLabel"), QStringLiteral("12"));
    QCOMPARE(p.text("label_speed_max_data"), QStringLiteral("12.4 mph"));
    QCOMPARE(p.text("label_speed_avg_data"), QStringLiteral("6.2 mph"));
    QVERIFY(!p.data.isSpeedAvgMaxPending());
    // The full value, about 12.427, taken from the list's mph speeds and not from the rounded 12.4
    // on the label.
    QCOMPARE(p.data.getMaxSpeed(), float(20 * 0.621371192));
    // The spy was attached after the sample was shown, so any signal counted here would come from
    // the switch.
    QCOMPARE(dial.count(), 0);

    p.data.setSwitchSpeed(SpeedKmh);
    QCOMPARE(p.text("speedUnitLabel"), QStringLiteral("kmh"));
    QCOMPARE(p.text("speedLabel"), QStringLiteral("20"));
    // Switching back recomputes from the km/h speeds, so repeated switching doesn't add up
    // rounding errors.
    QCOMPARE(p.text("label_speed_avg_data"), QStringLiteral("10.0 kmh"));

    // Showing dashes (no fix), a switch changes the unit only.
    p.data.setInfoData(noFix(), SpeedKmh);
    p.data.setSwitchSpeed(SpeedMph);
    QCOMPARE(p.text("speedUnitLabel"), QStringLiteral("mph"));
    QCOMPARE(p.text("speedLabel"), QStringLiteral("-"));
    QCOMPARE(p.text("label_speed_avg_data"), QStringLiteral("-"));
}

// The input text is time, two spaces, then day/month/year. Each row gives the format number, that
// text and the expected label.
void TestDataPanel::dateFormats_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<QString>("runTime");
    QTest::addColumn<QString>("shown");
    const QString t = QStringLiteral("12:34:56  31/12/2019");
    QTest::newRow("day-month-year") << 0 << t << t;
    QTest::newRow("month-day-year") << 1 << t << "12:34:56  12/31/2019";
    QTest::newRow("year-month-day") << 2 << t << "12:34:56  2019/12/31";
    QTest::newRow("unknown format") << 3 << t << "-";
    // Without a date part the time is kept and the year, month and day are empty, which leaves
    // just the two slashes.
    QTest::newRow("short text does not crash") << 2 << "12:34"
                                               << "12:34  //";
}

void TestDataPanel::dateFormats()
{
    QFETCH(int, format);
    QFETCH(QString, runTime);
    QFETCH(QString, shown);
    // Set before any sample is shown, since the format is applied when the label text is built.
    // The cast lets the value 3 through, which the panel answers with a dash.
    VEXA_global::dateFormat = static_cast<DateFormat>(format);
    Panel p;
    p.data.setInfoData(fix(10, 6, runTime), SpeedKmh);
    QCOMPARE(p.text("label_time_data"), shown);
    // Also without fix the date follows the format.
    p.data.setInfoData(noFix(runTime), SpeedKmh);
    QCOMPARE(p.text("label_time_data"), shown);
}

// The expected angles fit one rule: round the speed to whole km/h, multiply by 1.35, drop the
// fraction. For 250 that is 337.5, so 337; the function itself does not stop at 270.
void TestDataPanel::dialAngles_data()
{
    QTest::addColumn<double>("kmh");
    QTest::addColumn<int>("angle");
    QTest::newRow("100") << 100.0 << 135;
    QTest::newRow("100.4 rounds down") << 100.4 << 135;
    // Shows that rounding comes before scaling: 0.5 becomes 1, then 1.35, then 1. Scaling first
    // would give 0.675 and end at 0.
    QTest::newRow("0.5 rounds up") << 0.5 << 1;
    QTest::newRow("20") << 20.0 << 27;
    QTest::newRow("200 fills the arc") << 200.0 << 270;
    QTest::newRow("beyond the arc, capped by the dial") << 250.0 << 337;
    QTest::newRow("not a number") << double(NAN) << 0;
    // The speed is held at 1,000,000 before scaling, which keeps the result within an int:
    // 1,000,000 * 1.35 = 1,350,000.
    QTest::newRow("absurdly large") << 1e300 << 1350000;
}

void TestDataPanel::dialAngles()
{
    QFETCH(double, kmh);
    QFETCH(int, angle);
    QCOMPARE(FormShowData::dialAngle(kmh), angle);
}

// Titles are picked by position in the list: 3 is the sensor, 4 the time, 5 and 6 the coordinates,
// 8 the compass, 9 and 10 the average and maximum speed. Inserting an entry shifts all titles
// after it.
void TestDataPanel::titlesFromLanguageList()
{
    Panel p;
    // Until texts arrive the titles are empty and the data reads "-".
    QCOMPARE(p.text("label_time_tv"), QString());
    QCOMPARE(p.text("label_time_data"), QStringLiteral("-"));

    VEXA_global::Showdata_List =
        QStringList{"Show data",          "km/h",      "mph", "Sensor",  "Time",
                    "Latitude",           "Longitude", "Alt", "Compass", "Avg. Speed",
                    "\"Velocidade máx.\""};
    p.data.initFormText();
    QCOMPARE(p.text("label_time_tv"), QStringLiteral("Time"));
    QCOMPARE(p.text("label_latitude_tv"), QStringLiteral("Latitude"));
    QCOMPARE(p.text("label_longitude_tv"), QStringLiteral("Longitude"));
    QCOMPARE(p.text("label_compass_tv"), QStringLiteral("Compass"));
    QCOMPARE(p.text("label_speed_avg_tv"), QStringLiteral("Avg. Speed"));
    // The quotation marks around the list entry are stripped before it is shown.
    QCOMPARE(p.text("label_speed_max_tv"), QStringLiteral("Velocidade máx."));
    QCOMPARE(p.text("label_gsensor_2"), QStringLiteral("Sensor"));
    QCOMPARE(p.data.findChild<QLabel *>("label_time_tv")->font().weight(), 75);

    // A shorter list leaves the missing titles empty.
    VEXA_global::Showdata_List = QStringList{"Show data", "km/h", "mph", "Sensor", "Time"};
    p.data.initFormText();
    QCOMPARE(p.text("label_time_tv"), QStringLiteral("Time"));
    QCOMPARE(p.text("label_speed_max_tv"), QString());
}

void TestDataPanel::styleAndMissingArtwork()
{
    Panel p;
    // This test links no artwork: every picture label is empty, no crash.
    QVERIFY(p.data.findChild<QLabel *>("label_information")->pixmap(Qt::ReturnByValue).isNull());
    QCOMPARE(p.data.findChild<QLabel *>("label_time_data")->styleSheet(),
             QStringLiteral("QLabel {color:#ADB0FB}"));
    QCOMPARE(p.data.findChild<QLabel *>("label_time_tv")->styleSheet(),
             QStringLiteral("QLabel {color:#ffffff}"));
    QCOMPARE(p.data.findChild<QLabel *>("speedUnitLabel")->styleSheet(),
             QStringLiteral("QLabel {color:#898989}"));
    QCOMPARE(p.data.findChild<QLabel *>("label_dividing_line")->styleSheet(),
             QStringLiteral("border-left: 1px solid #898989;"));
    QCOMPARE(p.text("label_gsensor_x1"), QStringLiteral("X"));
    QCOMPARE(p.data.findChild<QLabel *>("label_gsensor_x1")->styleSheet(),
             QStringLiteral("QLabel {color:#FF0000}"));
    // The layer keeps the path of its picture even when nothing can be loaded from it, so the
    // choice of style can be checked without the artwork.
    QCOMPARE(p.data.speedDial()->layer(4)->image(), QStringLiteral(":/image/ZENTROKStyle/info_speed_01"));
}

void TestDataPanel::sizes_data()
{
    QTest::addColumn<int>("w");
    QTest::addColumn<int>("h");
    QTest::addColumn<int>("panelWidth");
    QTest::addColumn<int>("panelHeight");
    QTest::addColumn<int>("frameHeight");
    QTest::addColumn<QSize>("information");
    QTest::addColumn<int>("dial");
    QTest::addColumn<int>("icon");
    QTest::addColumn<int>("line");
    QTest::addColumn<QVector<int>>("fonts"); // title, data, speed, unit
    QTest::addColumn<int>("unitTop");
    QTest::addColumn<QSize>("gsensor");
    // An invalid QSize() in this column means the row runs without sizing or checking the chart.
    QTest::addColumn<QSize>("chart"); // the chart's minimum size from the window's layout
    // The formulas of the dial (120, 144, 193), the three icon rows (40, 48,
    // 64 each) and the G-sensor block (110, 220, 445 high) give more than the
    // frame's height; they are fitted into it.
    QTest::newRow("1200x675") << 1200 << 675 << 717 << 112 << 103 << QSize(9, 89) << 103 << 34 << 87
                              << QVector<int>{11, 10, 37, 13} << 2 << QSize(154, 103) << QSize(149, 74);
    QTest::newRow("1440x810") << 1440 << 810 << 852 << 134 << 124 << QSize(11, 113) << 124 << 41 << 105
                              << QVector<int>{14, 12, 44, 16} << 2 << QSize(186, 124) << QSize(176, 84);
    QTest::newRow("1920x1080") << 1920 << 1080 << 1122 << 179 << 166 << QSize(16, 162) << 166 << 55 << 140
                               << QVector<int>{18, 16, 59, 21} << 3 << QSize(251, 166) << QSize(231, 101);
    QTest::newRow("low panel raised to 110")
        << 1200 << 600 << 700 << 99 << 92 << QSize(7, 75) << 92 << 30 << 78 << QVector<int>{10, 9, 33, 12}
        << 1 << QSize(150, 92) << QSize();
}

void TestDataPanel::sizes()
{
    QFETCH(int, w);
    QFETCH(int, h);
    QFETCH(int, panelWidth);
    QFETCH(int, panelHeight);
    QFETCH(int, frameHeight);
    QFETCH(QSize, information);
    QFETCH(int, dial);
    QFETCH(int, icon);
    QFETCH(int, line);
    QFETCH(QVector<int>, fonts);
    QFETCH(int, unitTop);
    QFETCH(QSize, gsensor);
    QFETCH(QSize, chart);

    Panel p;
    if (chart.isValid()) {
        p.chart->setMinimumSize(chart);
        p.chart->initSize(chart.width(), chart.height(), h);
    }
    // Equal minimum and maximum pin the panel's size, so showing it later cannot let the window
    // system or a layout change the numbers under test.
    p.data.setMinimumSize(panelWidth, panelHeight);
    p.data.setMaximumSize(panelWidth, panelHeight);
    // The frame height is set before the four-argument resize(), which takes the window size and
    // the panel size and scales the contents.
    p.data.setFramesize(panelWidth, frameHeight);
    p.data.resize(w, h, panelWidth, panelHeight);

    auto *frame = p.data.findChild<QFrame *>("maingridFrame");
    // The frame starts 5 pixels below the panel's top edge, so the first row ends at 5 + 103 = 108
    // of 112 pixels.
    QCOMPARE(frame->geometry(), QRect(0, 5, panelWidth, frameHeight));
    QCOMPARE(frame->minimumSize(), frame->maximumSize());
    auto label = [&](const char *name) { return p.data.findChild<QLabel *>(name); };
    QCOMPARE(label("label_information")->minimumSize(), information);
    QCOMPARE(label("label_information")->maximumSize(), information);
    QCOMPARE(p.data.findChild<QWidget *>("speedstyleWidget")->maximumSize(), QSize(dial, dial));
    QCOMPARE(label("speedLabel")->minimumSize(), QSize(dial, dial));
    QCOMPARE(label("speedUnitLabel")->maximumSize(), QSize(dial, 50));
    QCOMPARE(label("speedUnitLabel")->contentsMargins(), QMargins(0, unitTop, 0, 0));
    for (int i = 0; i < 5; ++i)
        QCOMPARE(p.data.speedDial()->layer(i)->imageDrawSize(), QSize(dial, dial));
    for (const char *name : {"label_time_icon", "label_latitude_icon", "label_longitude_icon",
                             "label_compass_icon", "label_speed_avg_icon", "label_speed_max_icon"})
        QCOMPARE(label(name)->maximumSize(), QSize(icon, icon));
    QCOMPARE(label("label_dividing_line")->maximumHeight(), line);
    QCOMPARE(label("label_dividing_line")->minimumHeight(), line);
    QCOMPARE(label("label_speed_max_tv")->font().pixelSize(), fonts[0]);
    QCOMPARE(label("label_speed_max_tv")->font().weight(), 75);
    QCOMPARE(label("label_compass_data")->font().pixelSize(), fonts[1]);
    QCOMPARE(label("speedLabel")->font().pixelSize(), fonts[2]);
    QCOMPARE(label("speedLabel")->font().family(), QStringLiteral("Arial"));
    QCOMPARE(label("speedLabel")->font().letterSpacing(), 90.0);
    QCOMPARE(label("speedUnitLabel")->font().pixelSize(), fonts[3]);
    QCOMPARE(p.data.gsensor()->findChild<QWidget *>("gridWidget")->size(), gsensor);

    // Laid out and shown, the strip keeps everything inside the frame.
    p.data.show();
    QVERIFY(QTest::qWaitForWindowExposed(&p.data));
    QCOMPARE(p.data.speedDial()->size(), QSize(dial, dial));
    const QRect frameRect = frame->rect();
    // Widgets are nested at different depths, so their own geometry() would be relative to
    // different parents. Mapping each one to the frame makes the rectangles comparable.
    const auto inFrame = [&](const QWidget *w) { return w->rect().translated(w->mapTo(frame, QPoint())); };
    for (const char *name : {"label_time_data", "label_speed_max_data", "label_dividing_line",
                             "label_longitude_icon", "label_speed_max_icon"})
        QVERIFY2(frameRect.contains(inFrame(label(name))), name);
    // The dial's ring and the chart's plot are drawn whole.
    QTRY_VERIFY2(frameRect.contains(inFrame(p.data.speedDial())),
                 qPrintable(QStringLiteral("dial %1,%2 %3x%4")
                                .arg(inFrame(p.data.speedDial()).x())
                                .arg(inFrame(p.data.speedDial()).y())
                                .arg(p.data.speedDial()->width())
                                .arg(p.data.speedDial()->height())));
    QVERIFY(frameRect.contains(inFrame(p.data.gsensor()->findChild<QWidget *>("gridWidget"))));
    if (chart.isValid()) {
        const QRect plot = inFrame(p.chart->view());
        QVERIFY2(frameRect.contains(plot), qPrintable(QStringLiteral("plot %1,%2 %3x%4 in %5")
                                                          .arg(plot.x())
                                                          .arg(plot.y())
                                                          .arg(plot.width())
                                                          .arg(plot.height())
                                                          .arg(frameRect.height())));
    }
}

// The timer keeps ticking every 5 ms even when the needle stands still, so a tick without movement
// must not cause a repaint. The test counts paints at rest, during a movement and at rest again.
void TestDataPanel::dialTimerIdleAtRest()
{
    Panel p;
    p.data.resize(717, 112);
    p.data.setFramesize(717, 103);
    p.data.resize(1200, 675, 717, 112);
    QVERIFY(p.data.dialTimer()->isActive());
    QCOMPARE(p.data.dialTimer()->interval(), 5);
    p.data.show();
    QVERIFY(QTest::qWaitForWindowExposed(&p.data));

    // Watches the dial's layers from outside and returns false, so the paint events still reach
    // the widgets and drawing goes on as usual.
    struct PaintCounter : QObject {
        int paints = 0;
        bool eventFilter(QObject *, QEvent *e) override
        {
            if (e->type() == QEvent::Paint)
                ++paints;
            return false;
        }
    } counter;
    for (int i = 0; i < 5; ++i)
        p.data.speedDial()->layer(i)->installEventFilter(&counter);

    // Sixty ticks at rest, and the repaints they would have asked for: none may paint.
    QSignalSpy ticks(p.data.dialTimer(), &QTimer::timeout);
    // Counting ticks instead of sleeping proves that the timer really ran; at 5 ms each, sixty
    // take about 0.3 seconds.
    QTRY_VERIFY(ticks.count() >= 60);
    deliverQueued();
    QCOMPARE(counter.paints, 0);
    QVERIFY(!p.data.speedDial()->isAnimating());

    p.data.setInfoData(fix(100, 62), SpeedKmh);
    QTRY_VERIFY(counter.paints > 0);
    QTRY_VERIFY(!p.data.speedDial()->isAnimating());
    QVERIFY(qFuzzyCompare(p.data.speedDial()->getCurrentAngle(), 135.0));
    // After the movement the layer holds the angle in degrees, 135, and not the 100 km/h of the
    // sample.
    QCOMPARE(p.data.speedDial()->layer(1)->getSpeed(), 135.0f);

    // Must come before the counter is reset, or that last repaint would be counted as one made at
    // rest.
    QCoreApplication::sendPostedEvents(); // the last step's repaint, already asked for
    counter.paints = 0;
    ticks.clear();
    QTRY_VERIFY(ticks.count() >= 60); // at rest again: none may paint
    deliverQueued();
    QCOMPARE(counter.paints, 0);
}

// The panel must become an ancestor of the chart, since the Panel struct relies on that for
// deleting it, and clearing through the panel must reach the chart's lines.
void TestDataPanel::chartHostedAndCleared()
{
    Panel p;
    QVERIFY(p.data.gsensor()->isAncestorOf(p.chart));
    QVERIFY(p.data.isAncestorOf(p.chart));
    QVERIFY(p.data.findChild<QLabel *>("altitudeBack_label")->isHidden());

    QVector<VideoInfo_t> list = speeds({10, 20, 30});
    p.data.setData(list);
    // The chart gets its own call with the list here, and durationChanged() then gives it the
    // recording's length, three seconds for three samples.
    p.chart->setData(list);
    p.chart->durationChanged(QTime(0, 0, 3));
    // Three points must be there first, otherwise the count of 0 after clearing would prove
    // nothing.
    QTRY_COMPARE(p.chart->line(0)->count(), 3);
    p.data.clearChartData();
    QCOMPARE(p.chart->line(0)->count(), 0);
}

// Supplies main() with the application object that widgets need. The include below is required
// because a class with Q_OBJECT is declared in this source file, so its generated code has to be
// compiled here.
QTEST_MAIN(TestDataPanel)
#include "tst_datapanel.moc"
