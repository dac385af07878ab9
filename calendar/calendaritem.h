#pragma once

#include <QSize>
#include <QString>

// One row of the calendar: the weekday header, a week row of seven days, or
// (in the month grid) a row of four months. The masks hold one bit per column.
struct CalendarItem {
    QSize size = QSize(0, 0);         // size hint; the view reads its height
    int rowType = 0;                  // 0 header row, 1 week row
    int calendarMode = 0;             // 0 drawn as a day row, 1 as a month row
    int weekStart = 0;                // order of the weekday names; 0: Sunday first
    int selectedType = 0;             // DaySelectedType in force
    QString selectedMaskText;         // 17-character range text
    int firstDay = 0;                 // week row 0: column of day 1 (1–7); others: day of the Sunday column
    int selectedDayMask = 0;          // chosen day
    int selectedHighlightDayMask = 0; // chart-chosen day
    int selectedHighlightMonthMask = 0;
    int selectedMonthMask = 0;
    int highlightDayMask = 0;   // days with trip files
    int highlightMonthMask = 0; // months with trip files
    int daysInMonth = 0;
    int pressedMonthMask = 0; // month under a pressed mouse button
};
