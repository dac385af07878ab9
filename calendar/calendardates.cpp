/*
 * Converts between dates, grid cells and the fixed-width text that tells the painter where a
 * chosen range lies. The weekday of a month's first day gives a column, that column turns day
 * numbers into cells and back, and rangeText chains these steps for the month being shown. The
 * functions share constant data only, so they can be called in any order.
 */
#include "calendardates.h"

namespace CalendarDates {

namespace {

// Days before each month, modulo 7.
const int offsetsCommon[12] = {0, 3, 3, 6, 1, 4, 6, 2, 5, 0, 3, 5};
const int offsetsLeap[12] = {0, 3, 4, 0, 2, 5, 0, 3, 6, 1, 4, 6};
const int lengthsCommon[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
const int lengthsLeap[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

QString twoDigits(int value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

QString cellText(const DayPosition &pos)
{
    // Both numbers fill two digits, so a reader can cut the range text at fixed offsets.
    return twoDigits(pos.row) + twoDigits(pos.column);
}

int numberOf(const QString &text, bool *numeric)
{
    *numeric = isDigits(text);
    return *numeric ? text.toInt() : 0;
}

} // namespace

const QString noRangeText = QStringLiteral("FFFFFFFFFFFFFFFFF");

bool isLeapYear(int year)
{
    return year % 400 == 0 || (year % 4 == 0 && year % 100 != 0);
}

int daysInMonth(int year, int month)
{
    if (month < 1 || month > 12)
        return 0;
    return (isLeapYear(year) ? lengthsLeap : lengthsCommon)[month - 1];
}

int weekdayOfFirst(int year, int month)
{
    if (month < 1 || month > 12 || year < 1)
        return 0;
    // March 2024: t = 4 and y = 2023, so 4 + 2023 + 505 − 20 + 5 + 1 = 2518, and 2518 % 7 = 5, a
    // Friday.
    const int t = (isLeapYear(year) ? offsetsLeap : offsetsCommon)[month - 1];
    const long long y = year - 1;
    return int((t + y + y / 4 - y / 100 + y / 400 + 1) % 7);
}

int firstDayColumn(int year, int month)
{
    const int w = weekdayOfFirst(year, month);
    // Sunday counts as 7, not 0, so a month that starts on Sunday leaves week row 0 empty and has
    // day 1 in row 1, column 0.
    return w == 0 ? 7 : w;
}

DayPosition dayToPosition(int day, int firstColumn)
{
    // With first column 5, day 10 gives k = 14, hence row 2, column 0; positionToDay undoes this
    // as 14 − 5 + 1.
    const int k = day + firstColumn - 1;
    if (k < 0)
        return DayPosition();
    return DayPosition{k / 7, k % 7};
}

int positionToDay(const DayPosition &pos, int firstColumn, int monthLength)
{
    const int d = 7 * pos.row + pos.column - firstColumn + 1;
    return d >= 1 && d <= monthLength ? d : 0;
}

DayPosition monthToPosition(int month)
{
    if (month <= 0)
        return DayPosition{0, 0};
    return DayPosition{(month - 1) / 4, (month - 1) % 4};
}

int positionToMonth(const DayPosition &pos)
{
    return pos.row * 4 + pos.column + 1;
}

bool isDigits(const QString &text)
{
    if (text.isEmpty())
        return false;
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

SplitDate splitDate(const QString &date)
{
    SplitDate s;
    // A text that ends early leaves empty parts, which read 0 with their flag false: "202403" has
    // no day.
    s.year = numberOf(date.mid(0, 4), &s.yearNumeric);
    s.month = numberOf(date.mid(4, 2), &s.monthNumeric);
    s.day = numberOf(date.mid(6, 2), &s.dayNumeric);
    return s;
}

QString dateText(int year, int month, int day)
{
    return QStringLiteral("%1%2%3")
        .arg(year, 4, 10, QLatin1Char('0'))
        .arg(month, 2, 10, QLatin1Char('0'))
        .arg(day, 2, 10, QLatin1Char('0'));
}

QString rangeText(const QString &selectedDate, int length, int shownYear, int shownMonth, int *overflowDays)
{
    int overflow = 0;
    if (overflowDays)
        *overflowDays = 0;
    if (selectedDate.isEmpty())
        return noRangeText;

    const SplitDate chosen = splitDate(selectedDate);
    const int y = chosen.year;
    const int m = chosen.month;
    const int d = chosen.day;
    const int chosenLength = daysInMonth(y, m);
    // Five days from 30 March 2024 give last = 34, so 3 days overflow and last becomes 31. March
    // then shows cells (4, 6) to (5, 0), and the whole text is "04060500100020003".
    int last = d + length - 1;
    if (last > chosenLength) {
        overflow = last - chosenLength;
        last = chosenLength;
    }
    if (overflowDays)
        *overflowDays = overflow;

    const bool nextMonthShown =
        (shownYear == y && shownMonth == m + 1) || (shownMonth == 1 && m == 12 && shownYear == y + 1);

    // A range that runs into the next month is drawn in the month grid of its
    // own year, or of the next year when it runs from December into January.
    // In any other year it has nothing to show (the end cell (0, 0) below
    // would otherwise put a circle on that year's January).
    if (overflow > 0 && shownYear != y && !(m == 12 && shownYear == y + 1))
        return noRangeText;

    const int shownFirst = firstDayColumn(shownYear, shownMonth);
    QString dayPart;
    if (shownYear == y && shownMonth == m)
        dayPart = cellText(dayToPosition(d, shownFirst)) + cellText(dayToPosition(last, shownFirst));
    else if (overflow > 0 && nextMonthShown)
        dayPart = cellText(dayToPosition(1, shownFirst)) + cellText(dayToPosition(overflow, shownFirst));
    else
        dayPart = QStringLiteral("FFFFFFFF");

    // The month grid holds one year. In the chosen year a range leaving December therefore ends on
    // December's own cell (2, 3), and in the next year on January's (0, 0), while the start cell
    // stays December's.
    const DayPosition start = monthToPosition(m);
    DayPosition end = start;
    if (overflow > 0) {
        if (shownYear == y)
            end = m >= 11 ? DayPosition{2, 3} : monthToPosition(m + 1);
        else
            end = DayPosition{0, 0};
    }
    return dayPart + (overflow > 0 ? QLatin1Char('1') : QLatin1Char('0')) + cellText(start) + cellText(end);
}

} // namespace CalendarDates
