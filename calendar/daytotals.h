#pragma once

#include "globaldefs.h"

#include <QDate>
#include <QVector>

// Day totals of a range for the seven-day and four-week charts. `trips` are the
// per-trip records of the range's files in list order (getContinuousMetadata).
// Each record whose date is day d of the `dayCount` days from `firstDay` gets
// dayIndex d; the first record of each day then carries the day's totals:
//  - distance, duration and altitudeTotal: the sums over the day's trips;
//  - speedAvg: the duration-weighted mean of the trips' speedAvg (0 when the
//    day's duration is 0);
//  - speedMax: the largest speedMax of the day's trips.
// The day's later records stay in the vector with their own values and the
// same dayIndex. Records whose date is outside the range are left untouched.
void mergeDayTotals(QVector<PlaybackInfo2_t> &trips, const QDate &firstDay, int dayCount);
