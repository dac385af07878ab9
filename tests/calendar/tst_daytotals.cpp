// Day totals of a seven-day or four-week range: day indexes and the merge of
// each day's trips into its first record.

#include "daytotals.h"
#include "playbackinfo.h"
#include "tripfixtures.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace TripFixtures;

namespace {

// The path is built from the date, so trips of one day share it. The text "kept" marks a field
// that the merge has to leave alone, and dayIndex keeps the default of PlaybackInfo2_t until the
// merge sets it.
PlaybackInfo2_t trip(const QString &date, qint64 duration, double distance, double climb, double speedAvg,
                     double speedMax)
{
    PlaybackInfo2_t t;
    t.date = date;
    t.filePath = date + QStringLiteral("093000.TXT");
    t.duration = duration;
    t.durationText = QStringLiteral("kept");
    t.distance = distance;
    t.altitudeTotal = climb;
    t.speedAvg = speedAvg;
    t.speedMax = speedMax;
    return t;
}

} // namespace

class TestDayTotals : public QObject
{
    Q_OBJECT

private slots:
    void mergesEachDayIntoItsFirstRecord()
    {
        // Counted from 27 February, 28 February has index 1 and 1 March index 3, because 2024 has
        // a 29 February. 10 March would be index 12, past the last index of seven days, which is
        // 6.
        QVector<PlaybackInfo2_t> trips{
            trip("20240228", 600, 1000, 10, 20, 40),  // day 1, alone
            trip("20240301", 600, 5000, 30, 30, 50),  // day 3: three trips
            trip("20240301", 1800, 9000, 12, 10, 70), //
            trip("20240301", 1200, 2000, 8, 40, 60),  //
            trip("20240310", 300, 700, 5, 25, 35),    // outside the seven days
        };
        // Copied before the call, since mergeDayTotals works on the vector in place.
        const PlaybackInfo2_t outside = trips.at(4);
        mergeDayTotals(trips, QDate(2024, 2, 27), 7);

        // Merging takes no record out: the later trips of a day stay in the vector behind the one
        // that holds the totals.
        QCOMPARE(trips.size(), 5);
        QCOMPARE(trips.at(0).dayIndex, 1);
        QCOMPARE(trips.at(0).distance, 1000.0);
        QCOMPARE(trips.at(0).speedAvg, 20.0);

        // 27 Feb + 3 days is 1 March in a leap year.
        for (int k = 1; k <= 3; ++k)
            QCOMPARE(trips.at(k).dayIndex, 3);
        const PlaybackInfo2_t &day = trips.at(1);
        QCOMPARE(day.distance, 16000.0);
        QCOMPARE(day.duration, qint64(3600));
        QCOMPARE(day.altitudeTotal, 50.0);
        // The mean is weighted by duration: (18000 + 18000 + 48000) / 3600 is about 23.3, while
        // the plain mean of 30, 10 and 40 would be about 26.7.
        QCOMPARE(day.speedAvg, (30.0 * 600 + 10.0 * 1800 + 40.0 * 1200) / 3600);
        // The highest speed belongs to the second trip of the day, so keeping the first record's
        // 50 would fail here.
        QCOMPARE(day.speedMax, 70.0);
        QCOMPARE(day.durationText, QStringLiteral("kept"));
        // The later records of the day keep their own values.
        QCOMPARE(trips.at(2).distance, 9000.0);
        QCOMPARE(trips.at(3).speedAvg, 40.0);

        // Index 0 is also that of the first day, so it does not tell a record outside the range.
        // The unchanged distance and duration do.
        QCOMPARE(trips.at(4).dayIndex, 0);
        QCOMPARE(trips.at(4).distance, outside.distance);
        QCOMPARE(trips.at(4).duration, outside.duration);
    }

    void dayWithoutDurationHasNoAverageSpeed()
    {
        // With no duration at all the weighted mean would be 0 / 0, and the expected average is 0
        // instead.
        QVector<PlaybackInfo2_t> trips{trip("20250225", 0, 0, 0, 0, 0), trip("20250225", 0, 0, 0, 0, 0)};
        trips[0].speedMax = 3;
        mergeDayTotals(trips, QDate(2025, 2, 25), 28);
        QCOMPARE(trips.at(0).speedAvg, 0.0);
        QCOMPARE(trips.at(0).speedMax, 3.0);
        QCOMPARE(trips.at(0).dayIndex, 0);
    }

    void fourWeeksFromFiles()
    {
        // Two trips on the first day, one on the 28th, one on the 29th (outside).
        QTemporaryDir dir;
        QStringList paths;
        const QDateTime starts[] = {
            QDateTime(QDate(2025, 2, 25), QTime(8, 0)), QDateTime(QDate(2025, 2, 25), QTime(17, 0)),
            QDateTime(QDate(2025, 3, 24), QTime(9, 0)), QDateTime(QDate(2025, 3, 25), QTime(9, 0))};
        int seed = 1;
        // Seeds 1 to 4 give trips of 12, 24, 36 and 48 records. At five seconds a record the first
        // two last 60 and 120 seconds, the weights used below.
        for (const QDateTime &start : starts) {
            paths << dir.filePath(tripFileName(start));
            QVERIFY(writeFile(paths.last(), tripBytes(movingTrip(12 * seed, 34.1, -118.1, quint32(seed)))));
            ++seed;
        }
        QVector<PlaybackInfo2_t> trips = PlaybackInfo(QString{}).getContinuousMetadata(paths);
        // The trips as read, kept to compute the expected sums after the merge has overwritten the
        // first record.
        const QVector<PlaybackInfo2_t> single = trips;
        mergeDayTotals(trips, QDate(2025, 2, 25), 28);

        QCOMPARE(trips.at(0).dayIndex, 0);
        QCOMPARE(trips.at(1).dayIndex, 0);
        // 25 February 2025 plus 27 days is 24 March, the last day of the four weeks.
        QCOMPARE(trips.at(2).dayIndex, 27);
        QCOMPARE(trips.at(3).dayIndex, 0);
        QCOMPARE(trips.at(0).duration, qint64(60 + 120));
        QCOMPARE(trips.at(0).distance, single.at(0).distance + single.at(1).distance);
        QCOMPARE(trips.at(0).altitudeTotal, single.at(0).altitudeTotal + single.at(1).altitudeTotal);
        QCOMPARE(trips.at(0).speedAvg, (single.at(0).speedAvg * 60 + single.at(1).speedAvg * 120) / 180);
        QCOMPARE(trips.at(0).speedMax, qMax(single.at(0).speedMax, single.at(1).speedMax));
        QCOMPARE(trips.at(2).distance, single.at(2).distance);
        QCOMPARE(trips.at(3).distance, single.at(3).distance);
    }
};

QTEST_GUILESS_MAIN(TestDayTotals)
#include "tst_daytotals.moc"
