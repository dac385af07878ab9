/*
 * Works in two passes. The first looks up each record's date text, tags the record with its day
 * and adds its figures to that day's slot; the second writes the finished sums into the day's
 * first record.
 */
#include "daytotals.h"

#include <QHash>

#include <algorithm>

void mergeDayTotals(QVector<PlaybackInfo2_t> &trips, const QDate &firstDay, int dayCount)
{
    QHash<QString, int> dayOf;
    // From 28 February 2024 with dayCount 3 the keys are "20240228", "20240229" and "20240301" for
    // days 0 to 2; trip.date must have this form to match.
    for (int d = 0; d < dayCount; ++d)
        dayOf.insert(firstDay.addDays(d).toString(QStringLiteral("yyyyMMdd")), d);

    struct Day {
        int first = -1; // index of the day's first record
        int trips = 0;
        double distance = 0, altitude = 0, weightedSpeed = 0, speedMax = 0;
        qint64 duration = 0;
    };
    QVector<Day> days(std::max(dayCount, 0));

    for (int k = 0; k < trips.size(); ++k) {
        PlaybackInfo2_t &trip = trips[k];
        const auto found = dayOf.constFind(trip.date);
        if (found == dayOf.constEnd())
            continue;
        trip.dayIndex = found.value();
        Day &day = days[found.value()];
        if (day.first < 0) {
            day.first = k;
            // Seeding from a real record keeps the maximum right even if every speed is below
            // zero.
            day.speedMax = trip.speedMax;
        }
        ++day.trips;
        day.distance += trip.distance;
        day.altitude += trip.altitudeTotal;
        day.duration += trip.duration;
        // Speeds 10 for 60 and 20 for 180 add up to 4200, and 4200 / 240 gives 17.5.
        day.weightedSpeed += trip.speedAvg * double(trip.duration);
        day.speedMax = std::max(day.speedMax, trip.speedMax);
    }

    for (const Day &day : qAsConst(days)) {
        if (day.trips < 2)
            continue; // a day of one trip keeps its values as they are
        PlaybackInfo2_t &first = trips[day.first];
        first.distance = day.distance;
        first.altitudeTotal = day.altitude;
        first.duration = day.duration;
        first.speedAvg = day.duration > 0 ? day.weightedSpeed / double(day.duration) : 0.0;
        first.speedMax = day.speedMax;
    }
}
