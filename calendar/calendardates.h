#pragma once

#include "calendartypes.h"

#include <QString>

// Date arithmetic of the calendar grid, free of widgets. Columns run Sunday to
// Saturday; a day's cell depends on the weekday of day 1 of its month.
namespace CalendarDates {

// Divisible by 400, or by 4 and not by 100.
bool isLeapYear(int year);

// Length of the month, 0 for a month outside 1–12.
int daysInMonth(int year, int month);

// Weekday of day 1 of the month: 0 Sunday, 1 Monday … 6 Saturday (0 for a
// month outside 1–12 or a year before 1).
int weekdayOfFirst(int year, int month);

// Column of day 1 as the grid counts it: 1 Monday … 6 Saturday, 7 Sunday.
int firstDayColumn(int year, int month);

// Cell of day `day` with day 1 in `firstColumn` (1–7).
DayPosition dayToPosition(int day, int firstColumn);

// Day of a cell, or 0 when the cell holds no day of a month of `monthLength` days.
int positionToDay(const DayPosition &pos, int firstColumn, int monthLength);

// Month cell ((m − 1) / 4, (m − 1) % 4); (0, 0) for m ≤ 0.
DayPosition monthToPosition(int month);
int positionToMonth(const DayPosition &pos);

// True when `text` is not empty and holds ASCII digits only.
bool isDigits(const QString &text);

// Year, month and day of a "yyyyMMdd" text; a part that is not numeric reads 0.
struct SplitDate {
    int year = 0;
    int month = 0;
    int day = 0;
    bool yearNumeric = false;
    bool monthNumeric = false;
    bool dayNumeric = false;
};
SplitDate splitDate(const QString &date);

// "yyyyMMdd" with zero-filled parts.
QString dateText(int year, int month, int day);

// The 17-character range text of the range made of the chosen day and the
// `length` − 1 days after it, for the month `shownMonth` of `shownYear`:
// day part (start row, start column, end row, end column, 2 digits each) of the
// cells the range covers in the shown month, "FFFFFFFF" when it covers none;
// "1" when the range runs into the next month, else "0"; month part (the
// chosen day's month cell and the end month's cell). "FFFFFFFFFFFFFFFFF" when
// no day is chosen, or when a range that runs into the next month has nothing
// to show in the shown year. `overflowDays` receives the days past the end of
// the chosen day's month.
QString rangeText(const QString &selectedDate, int length, int shownYear, int shownMonth, int *overflowDays);

extern const QString noRangeText;

} // namespace CalendarDates
