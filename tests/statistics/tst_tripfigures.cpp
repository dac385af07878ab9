// The calorie estimate and the number texts of the trip panels, without widgets.

#include "calorieestimate.h"
#include "tripfigures.h"

#include <QtTest>

#include <cmath>

using namespace CalorieEstimate;
using namespace TripFigures;

// Qt Test runs the private slots by itself: a slot whose name ends in _data fills a table, and the
// slot of the same name without that ending then runs once per row. Column names must match on
// both sides, because QFETCH and QTEST look them up as text at run time.
class TestTripFigures : public QObject
{
    Q_OBJECT

private slots:
    void estimate_data()
    {
        QTest::addColumn<QVector<int>>("body"); // age, ft, in, lb, gender
        QTest::addColumn<double>("kmh");
        QTest::addColumn<int>("minutes");
        QTest::addColumn<double>("bmr");
        // The expected figures rest on height and weight cut to whole centimetres and kilograms: 5
        // ft 10 in is 177.8 cm and counts as 177, 160 lb is 72.57 kg and counts as 72. The kcal
        // column is bmr * MET / 24 * minutes / 60, so 1732.059 * 8 / 24 * 1 gives 577.353.
        QTest::addColumn<double>("kcal");
        // H 177, W 72, MET 8.0
        QTest::newRow("male, one hour at 20")
            << QVector<int>{30, 5, 10, 160, 1} << 20.0 << 60 << 1732.059 << 577.353;
        // H 162, W 58, MET 4.0
        QTest::newRow("female, 30 min at 12")
            << QVector<int>{40, 5, 4, 130, 2} << 12.0 << 30 << 1312.595 << 109.382917;
        // H 167, W 54, MET 3.5
        QTest::newRow("female, 90 min at 5")
            << QVector<int>{25, 5, 6, 120, 2} << 5.0 << 90 << 1356.047 << 296.635;
        // 0 inches is a value, not the marker: H 182.
        QTest::newRow("6 ft 0 in") << QVector<int>{30, 6, 0, 160, 1} << 20.0 << 60 << 1756.054 << 585.351;
        // Not bounded: an absurd age gives a negative figure.
        QTest::newRow("age 999") << QVector<int>{999, 5, 10, 160, 1} << 20.0 << 60 << -3768.954 << -1256.318;
        // In the next five rows one input holds its "not set" marker: 1000 for age, 100 for feet
        // or inches, 10000 for weight, 0 for gender. One marker is enough to zero both results.
        // Age 999 in the row above still counts as a value.
        QTest::newRow("no age") << QVector<int>{1000, 5, 10, 160, 1} << 20.0 << 60 << 0.0 << 0.0;
        QTest::newRow("no feet") << QVector<int>{30, 100, 10, 160, 1} << 20.0 << 60 << 0.0 << 0.0;
        QTest::newRow("no inches") << QVector<int>{30, 5, 100, 160, 1} << 20.0 << 60 << 0.0 << 0.0;
        QTest::newRow("no weight") << QVector<int>{30, 5, 10, 10000, 1} << 20.0 << 60 << 0.0 << 0.0;
        QTest::newRow("no gender") << QVector<int>{30, 5, 10, 160, 0} << 20.0 << 60 << 0.0 << 0.0;
        // The body is complete here, yet the bmr is expected to be 0 too, not 1732.059.
        QTest::newRow("no minutes") << QVector<int>{30, 5, 10, 160, 1} << 20.0 << 0 << 0.0 << 0.0;
        QTest::newRow("unknown gender") << QVector<int>{30, 5, 10, 160, 3} << 20.0 << 60 << 0.0 << 0.0;
    }

    void estimate()
    {
        QFETCH(QVector<int>, body);
        QFETCH(double, kmh);
        QFETCH(int, minutes);
        QFETCH(double, bmr);
        QFETCH(double, kcal);
        Terms terms;
        // The CalorieEstimate:: prefix is needed because this slot is also called estimate and
        // would hide the function named by the using directive.
        const double result =
            CalorieEstimate::estimate(body[0], body[1], body[2], body[3], body[4], kmh, minutes, &terms);
        QVERIFY2(std::abs(result - kcal) < 0.001, qPrintable(QString::number(result, 'f', 6)));
        // The table gives bmr to three decimals, so the tolerance is half a unit of the last one.
        QVERIFY2(std::abs(terms.bmr - bmr) < 0.0005, qPrintable(QString::number(terms.bmr, 'f', 6)));
    }

    void metBands_data()
    {
        QTest::addColumn<double>("kmh");
        QTest::addColumn<double>("met");
        QTest::newRow("standing") << 0.0 << 3.5;
        QTest::newRow("negative") << -4.0 << 3.5;
        // A bound belongs to the band below it: 9 still gives 3.5 while 9.0001 gives 4.0, and 32
        // gives 12.0 while 32.01 gives 15.8.
        QTest::newRow("9") << 9.0 << 3.5;
        QTest::newRow("just above 9") << 9.0001 << 4.0;
        QTest::newRow("15") << 15.0 << 4.0;
        QTest::newRow("15.5") << 15.5 << 5.8;
        QTest::newRow("16") << 16.0 << 5.8;
        QTest::newRow("19") << 19.0 << 6.8;
        QTest::newRow("22") << 22.0 << 8.0;
        QTest::newRow("26") << 26.0 << 10.0;
        QTest::newRow("32") << 32.0 << 12.0;
        QTest::newRow("32.01") << 32.01 << 15.8;
        // NaN compares false with any bound, which fits a chain of upper-bound tests that ends in
        // the last band.
        QTest::newRow("not a number") << double(NAN) << 15.8;
        // 9.32055 mph divides to just above 15 km/h ...
        QTest::newRow("9.32055 mph") << 9.32055 / MphPerKmh << 5.8;
        // ... which rounds to 15 in single precision (the summary panel's version).
        QTest::newRow("9.32055 mph as float") << double(float(9.32055 / MphPerKmh)) << 4.0;
    }

    void metBands()
    {
        QFETCH(double, kmh);
        QTEST(metabolicEquivalent(kmh), "met");
    }

    void distanceTexts_data()
    {
        QTest::addColumn<double>("metres");
        QTest::addColumn<int>("unit");
        QTest::addColumn<QString>("tile");
        QTest::addColumn<QString>("tileUnit");
        QTest::addColumn<QString>("total");
        // 160 m is 0.0994 mile, below the switch at 0.1, so the tile shows feet: 160 * 3.2808 is
        // 524.9, rounded to 525. The m in the total is not metres but the prefix for thousandths
        // of a mile.
        QTest::newRow("mph 160 m") << 160.0 << int(MPH) << "525"
                                   << "ft"
                                   << "99.4 m";
        // 0.1 mile and more: whole miles, so 0.1 to 0.5 mile reads 0.
        QTest::newRow("mph 161 m") << 161.0 << int(MPH) << "0"
                                   << "mile"
                                   << "0.1";
        QTest::newRow("mph one mile") << 1609.344 << int(MPH) << "1"
                                      << "mile"
                                      << "1.0";
        QTest::newRow("mph 100 m") << 100.0 << int(MPH) << "328"
                                   << "ft"
                                   << "62.1 m";
        QTest::newRow("mph 0.1 m") << 0.1 << int(MPH) << "0"
                                   << "ft"
                                   << "62.1 u";
        QTest::newRow("mph 2000 m") << 2000.0 << int(MPH) << "1"
                                    << "mile"
                                    << "1.2";
        // The total of zero carries the u prefix, unlike prefixedText(0.0), which is expected to
        // be a bare "0.0".
        QTest::newRow("mph no distance") << 0.0 << int(MPH) << "0"
                                         << "ft"
                                         << "0.0 u";
        QTest::newRow("kmh 99 m") << 99.0 << int(KMH) << "99"
                                  << "m"
                                  << "99.0 m";
        QTest::newRow("kmh 100 m") << 100.0 << int(KMH) << "0"
                                   << "km"
                                   << "0.1";
        // The tile rounds to whole kilometres, so 1.6 reads 2, while the total keeps one decimal.
        QTest::newRow("kmh 1600 m") << 1600.0 << int(KMH) << "2"
                                    << "km"
                                    << "1.6";
        QTest::newRow("kmh 50 m") << 50.0 << int(KMH) << "50"
                                  << "m"
                                  << "50.0 m";
        QTest::newRow("kmh 0.05 m") << 0.05 << int(KMH) << "0"
                                    << "m"
                                    << "50.0 u";
    }

    void distanceTexts()
    {
        QFETCH(double, metres);
        QFETCH(int, unit);
        // The table holds the unit as an int, so it is cast back to SpeedUnit here and in the
        // total below.
        const Figure tile = distanceTile(metres, SpeedUnit(unit));
        QTEST(tile.value, "tile");
        QTEST(tile.unit, "tileUnit");
        QTEST(distanceTotal(metres, SpeedUnit(unit)), "total");
    }

    void prefixes_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("thousands") << 1500.0 << "1.5k";
        QTest::newRow("999") << 999.0 << "999.0";
        QTest::newRow("millions") << 2.5e6 << "2.5M";
        // Values from 1e9 up get no prefix, so this one is written out in full.
        QTest::newRow("billions stay") << 2e9 << "2000000000.0";
        QTest::newRow("minus thousand") << -1000.0 << "-1.0k";
        QTest::newRow("minus millions") << -2e6 << "-2.0M";
        QTest::newRow("thousandths") << 0.05 << "50.0m";
        QTest::newRow("a tenth stays") << 0.1 << "0.1";
        QTest::newRow("millionths") << 0.00005 << "50.0u";
        QTest::newRow("minus thousandths") << -0.05 << "-50.0m";
        QTest::newRow("minus millionths") << -0.00005 << "-50.0u";
        // Below the range of u the prefix is dropped as well, and one decimal leaves "0.0".
        QTest::newRow("tiny stays") << 1e-8 << "0.0";
        QTest::newRow("zero") << 0.0 << "0.0";
    }

    void prefixes()
    {
        QFETCH(double, value);
        QTEST(prefixedText(value), "text");
    }
};

// No application object is created, so the tested functions must work without one.
QTEST_APPLESS_MAIN(TestTripFigures)
#include "tst_tripfigures.moc"
