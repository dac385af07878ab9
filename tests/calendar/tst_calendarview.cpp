/*
 * Checks a calendar view mainly through what its model hands out: the cells of a month, moves
 * between months and years, marks for trips and chosen days, range texts and row heights. Tests of
 * the view build it with viewOn, drive it with calls such as choose or setNextMonth, and compare
 * bit masks read from model rows with masks worked out from plain day or month numbers. In the day
 * grid, model row 0 holds no week and the weeks fill rows 1–6; the month grid uses rows 0–2. The
 * clock is shared by all views, so it is set before a view is built and dropped after a test.
 */
#include <QtTest>

#include "calendardates.h"
#include "calendarmodel.h"
#include "calendarview.h"

#include <memory>

// Lets the tables of test data carry a DayPosition in a QVariant. It has to stand at global scope
// and before the first addColumn or QFETCH that uses the type.
Q_DECLARE_METATYPE(DayPosition)

namespace {

// A calendar showing `month` of `year`, laid out for the frame's base height.
std::unique_ptr<CalendarView> viewOn(int year, int month)
{
    // The view opens on the month of the clock's date, so the clock has to be set before the
    // constructor runs. The 15th exists in all twelve months, which keeps the QDate valid.
    CalendarView::setClock([year, month] { return QDate(year, month, 15); });
    auto view = std::make_unique<CalendarView>();
    view->resize(452, 320);
    // At this frame size the day grid has seven rows 45 high and the month grid three rows 100
    // high. The height checks rely on both numbers.
    view->setResize(456, 422);
    return view;
}

// An invalid QVariant turns into 0 here, so a result of 0 looks the same for an empty mask and for
// a role that yields no value.
int role(CalendarView &view, int row, int role)
{
    return view.model()->index(row, 0).data(role).toInt();
}

QString maskText(CalendarView &view, int row)
{
    return view.model()->index(row, 0).data(CalendarModel::SelectedMaskTextRole).toString();
}

// Chooses `day` of the shown month as a click on its cell does.
void choose(CalendarView &view, int day)
{
    // dayToPosition counts week rows from 0, while the model's first week is row 1. In May 2024,
    // day 28 has the cell {4, 2}, so the click goes to model row 5, column 2.
    const DayPosition cell = view.dayToPosition(day);
    view.drawSelectedCircle(view.model()->index(cell.row + 1, 0), cell.column);
}

// Bit masks of week rows 0–5 for the given days of the shown month.
QVector<int> dayMasks(CalendarView &view, const QList<int> &days)
{
    QVector<int> masks(6, 0);
    for (int day : days) {
        // The cell depends on the month shown at the time of the call, so expected masks have to
        // be built while the view shows the month they describe. In May 2024, days 28 and 30 share
        // week row 4 in columns 2 and 4, which gives 4 | 16 = 20 there.
        const DayPosition cell = view.dayToPosition(day);
        masks[cell.row] |= 1 << cell.column;
    }
    return masks;
}

// Skips model row 0, so entry 0 of the result is week row 0 and lines up with dayMasks.
QVector<int> rowMasks(CalendarView &view, int roleId)
{
    QVector<int> masks;
    for (int row = 1; row <= 6; ++row)
        masks << role(view, row, roleId);
    return masks;
}

// Starts at model row 0, unlike rowMasks, because the month grid has its first four months there.
QVector<int> monthMasks(CalendarView &view, int roleId)
{
    QVector<int> masks;
    for (int row = 0; row < 3; ++row)
        masks << role(view, row, roleId);
    return masks;
}

// Works out the expected month masks without asking the view. June gives row (6 - 1) / 4 = 1 and
// bit (6 - 1) % 4 = 1, so the result is {0, 2, 0}.
QVector<int> monthBits(const QList<int> &months)
{
    QVector<int> masks(3, 0);
    for (int m : months)
        masks[(m - 1) / 4] |= 1 << ((m - 1) % 4);
    return masks;
}

// The range text that stands for no range at all, neither in the day grid nor in the month grid.
const QString allF = QStringLiteral("FFFFFFFFFFFFFFFFF");

} // namespace

class TestCalendarView : public QObject
{
    Q_OBJECT

private slots:
    // QtTest runs this after each test function and each data row, even a failed one, so a fixed
    // date cannot leak into the next test.
    void cleanup() { CalendarView::setClock({}); }

    void monthLayout_data();
    void monthLayout();
    void weekdaysMatchTheCalendar();
    void monthCells();
    void rangeText_data();
    void rangeText();
    void rangeTextInRows();
    void navigation();
    void chosenDayFollowsTheShownMonth();
    void highlightRules_data();
    void highlightRules();
    void highlightAddsAndNeverClears();
    void chartChosenDay();
    void chartChosenDayOverNewYear();
    void rowHeights();
    void resetsKeepDateAndType();
    void model();
};

// Day d sits at index firstDayColumn + d - 1, counted along rows of seven that begin on Sunday.
// For 31 March 2026 that is 7 + 30 = 37, so row 5, column 2. A month that begins on a Sunday has
// column 7, not 0, which pushes day 1 to the second week row.
void TestCalendarView::monthLayout_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("firstDayRow");
    QTest::addColumn<int>("firstDayColumn");
    QTest::addColumn<int>("length");
    QTest::addColumn<DayPosition>("lastCell");

    QTest::newRow("March 2026 begins on a Sunday") << 2026 << 3 << 2 << 7 << 31 << DayPosition{5, 2};
    QTest::newRow("August 2020 begins on a Saturday") << 2020 << 8 << 1 << 6 << 31 << DayPosition{5, 1};
    QTest::newRow("January 2025 begins on a Wednesday") << 2025 << 1 << 1 << 3 << 31 << DayPosition{4, 5};
    QTest::newRow("January 2024 begins on a Monday") << 2024 << 1 << 1 << 1 << 31 << DayPosition{4, 3};
    QTest::newRow("February 2000") << 2000 << 2 << 1 << 2 << 29 << DayPosition{4, 2};
    QTest::newRow("February 2024") << 2024 << 2 << 1 << 4 << 29 << DayPosition{4, 4};
    // 2100 is divisible by 100 but not by 400, so February has 28 days, while 2000 above is a leap
    // year.
    QTest::newRow("February 2100") << 2100 << 2 << 1 << 1 << 28 << DayPosition{4, 0};
    QTest::newRow("February 2015 fills four rows") << 2015 << 2 << 2 << 7 << 28 << DayPosition{4, 6};
}

void TestCalendarView::monthLayout()
{
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(int, firstDayRow);
    QFETCH(int, firstDayColumn);
    QFETCH(int, length);
    QFETCH(DayPosition, lastCell);

    auto view = viewOn(year, month);
    QCOMPARE(view->curYear, year);
    QCOMPARE(view->curMonth, month);
    QCOMPARE(view->firstDayRow, firstDayRow);
    QCOMPARE(view->firstDayColumn, firstDayColumn);
    QCOMPARE(view->getMaxDay(year, month), length);
    QCOMPARE(view->dayToPosition(length), lastCell);

    // Day 1 sits in the week row firstDayRow names (1-based).
    QCOMPARE(view->dayToPosition(1).row, firstDayRow - 1);
    if (firstDayColumn == 7) {
        for (int c = 0; c < 7; ++c)
            QCOMPARE(view->positionToDay({0, c}), 0); // week row 0 holds no day
        QCOMPARE(view->dayToPosition(1), (DayPosition{1, 0}));
    }
    // Both conversions have to undo each other for the whole month, as drawing and clicks would
    // otherwise disagree about a cell.
    for (int day = 1; day <= length; ++day)
        QCOMPARE(view->positionToDay(view->dayToPosition(day)), day);
    // The cell after the last day is empty. For February 2015 the column asked for is 7, one past
    // the grid, and the answer still has to be 0.
    QCOMPARE(view->positionToDay({lastCell.row, lastCell.column + 1}), 0);

    // The rows as the painter reads them.
    QCOMPARE(view->model()->rowCount(), 7);
    QCOMPARE(role(*view, 0, CalendarModel::RowTypeRole), 0);
    QCOMPARE(role(*view, 1, CalendarModel::FirstDayRole), firstDayColumn);
    for (int row = 1; row <= 6; ++row) {
        QCOMPARE(role(*view, row, CalendarModel::RowTypeRole), 1);
        QCOMPARE(role(*view, row, CalendarModel::DaysInMonthRole), length);
        QCOMPARE(role(*view, row, CalendarModel::WeekStartRole), 0);
        // From the second week on, the role gives the day number in the Sunday column; in the
        // first week it gives the column of day 1 instead. For May 2024, which begins in column 3,
        // model row 2 holds 7 + 1 - 3 = 5. Late rows can hold numbers beyond the month's length,
        // as row 6 does there with 33.
        if (row >= 2)
            QCOMPARE(role(*view, row, CalendarModel::FirstDayRole), 7 * (row - 1) + 1 - firstDayColumn);
    }
}

// Compares the view's own date arithmetic with QDate over 800 years, two full 400-year cycles of
// the Gregorian calendar, so that all the century rules are met.
void TestCalendarView::weekdaysMatchTheCalendar()
{
    auto view = viewOn(2024, 5);
    for (int year = 1601; year <= 2400; ++year) {
        QCOMPARE(view->checkleapyear(year), QDate::isLeapYear(year));
        for (int month = 1; month <= 12; ++month) {
            const QDate first(year, month, 1);
            // Overwrites firstDayColumn and firstDayRow for the month passed in, so the call has
            // to come before the two comparisons.
            view->checkDayoftheWeek(year, month);
            QCOMPARE(view->firstDayColumn, first.dayOfWeek()); // 1 Monday … 7 Sunday
            QCOMPARE(view->firstDayRow, first.dayOfWeek() == 7 ? 2 : 1);
            QCOMPARE(view->getMaxDay(year, month), first.daysInMonth());
        }
    }
}

void TestCalendarView::monthCells()
{
    auto view = viewOn(2024, 5);
    for (int month = 1; month <= 12; ++month) {
        const DayPosition cell = view->monthToPosition(month);
        QCOMPARE(cell, (DayPosition{(month - 1) / 4, (month - 1) % 4}));
        QCOMPARE(view->positionToMonth(cell), month);
    }
    // Numbers below 1 land on January's cell instead of being refused. A caller cannot tell them
    // from January by the result.
    QCOMPARE(view->monthToPosition(0), (DayPosition{0, 0}));
    QCOMPARE(view->monthToPosition(-3), (DayPosition{0, 0}));
}

// The first eight digits give the part of the range inside the shown month as row and column of
// its first and last cell, two digits each. Then comes 1 if the range runs into the next month,
// else 0, and after it the month-grid cells of the first and last month. F replaces the day part
// when the shown month has no day of the range.
void TestCalendarView::rangeText_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("shownYear");
    QTest::addColumn<int>("shownMonth");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("overflow");

    QTest::newRow("no chosen day") << QString() << 7 << 2024 << 5 << allF << 0;
    // Seven days from 28 May end on 3 June, so 3 days overflow. May shows cells {4, 2} to {4, 5},
    // and the month part runs from May at {1, 0} to June at {1, 1}.
    QTest::newRow("7 from 28 May, May") << "20240528" << 7 << 2024 << 5 << "04020405101000101" << 3;
    // June's part begins on the 1st at {0, 6} and ends on the 3rd at {1, 1}. The month part and
    // the overflow are the same as with May shown.
    QTest::newRow("7 from 28 May, June") << "20240528" << 7 << 2024 << 6 << "00060101101000101" << 3;
    QTest::newRow("7 from 28 May, July") << "20240528" << 7 << 2024 << 7 << "FFFFFFFF101000101" << 3;
    QTest::newRow("7 from 10 May stays in May") << "20240510" << 7 << 2024 << 5 << "01050204001000100" << 0;
    QTest::newRow("7 from 10 May, June") << "20240510" << 7 << 2024 << 6 << "FFFFFFFF001000100" << 0;
    // The chosen day counts as the first of the seven, so the last is the 31st and nothing
    // overflows.
    QTest::newRow("7 from 25 May ends on the 31st")
        << "20240525" << 7 << 2024 << 5 << "03060405001000100" << 0;
    QTest::newRow("28 from 20 Jan 2025, January")
        << "20250120" << 28 << 2025 << 1 << "03010405100000001" << 16;
    QTest::newRow("28 from 20 Jan 2025, February")
        << "20250120" << 28 << 2025 << 2 << "00060300100000001" << 16;
    QTest::newRow("28 from 20 Jan 2025, March") << "20250120" << 28 << 2025 << 3 << "FFFFFFFF100000001" << 16;
    QTest::newRow("28 from 20 Jan 2025, December")
        << "20250120" << 28 << 2025 << 12 << "FFFFFFFF100000001" << 16;
    QTest::newRow("7 from 28 Nov ends on December")
        << "20241128" << 7 << 2024 << 11 << "04040406102020203" << 4;
    // The range ends in January 2025, which the 2024 month grid lacks, so December at {2, 3} is
    // both first and last month here. With 2025 shown, the last month is January at {0, 0}.
    QTest::newRow("7 from 30 Dec 2024, December")
        << "20241230" << 7 << 2024 << 12 << "05010502102030203" << 5;
    QTest::newRow("7 from 30 Dec 2024, January 2025")
        << "20241230" << 7 << 2025 << 1 << "00030100102030000" << 5;
    QTest::newRow("7 from 30 Dec 2024, March 2025")
        << "20241230" << 7 << 2025 << 3 << "FFFFFFFF102030000" << 5;
    // A range that runs into the next month draws nothing in an unrelated year.
    QTest::newRow("7 from 28 May 2024, May 2023") << "20240528" << 7 << 2023 << 5 << allF << 3;
    QTest::newRow("7 from 28 May 2024, May 2025") << "20240528" << 7 << 2025 << 5 << allF << 3;
    QTest::newRow("28 from 20 Jan 2025, 2024") << "20250120" << 28 << 2024 << 1 << allF << 16;
    // A range within one month keeps its month part even in another year; only the day part turns
    // to F.
    QTest::newRow("7 from 10 May 2024, May 2025") << "20240510" << 7 << 2025 << 5 << "FFFFFFFF001000100" << 0;
    QTest::newRow("28 from 1 Feb 2024 (leap)") << "20240201" << 28 << 2024 << 2 << "00040403000010001" << 0;
    // 2 February plus 27 days is 1 March in a year without a leap day, so March shows a single
    // cell, {0, 3}, as both first and last.
    QTest::newRow("28 from 2 Feb 2023") << "20230202" << 28 << 2023 << 3 << "00030003100010002" << 1;
}

void TestCalendarView::rangeText()
{
    QFETCH(QString, chosen);
    QFETCH(int, length);
    QFETCH(int, shownYear);
    QFETCH(int, shownMonth);
    QFETCH(QString, text);
    QFETCH(int, overflow);

    // Starts at a value no case expects, so that an expected 0 passes only if the function writes
    // it.
    int overflowDays = -1;
    QCOMPARE(CalendarDates::rangeText(chosen, length, shownYear, shownMonth, &overflowDays), text);
    QCOMPARE(overflowDays, overflow);
}

void TestCalendarView::rangeTextInRows()
{
    auto view = viewOn(2024, 5);
    view->setHighlight({"20240528080000.TXT"});

    // A range type with no chosen day: every row's text is all F.
    view->setDaySelectedType(SelectSevenDays);
    QCOMPARE(view->getDaySelectedType(), int(SelectSevenDays));
    for (int row = 0; row < 7; ++row) {
        QCOMPARE(maskText(*view, row), allF);
        QCOMPARE(role(*view, row, CalendarModel::SelectedTypeRole), int(SelectSevenDays));
    }

    choose(*view, 28);
    QCOMPARE(view->getSelectedDate(), QStringLiteral("20240528"));
    for (int row = 0; row < 7; ++row)
        QCOMPARE(maskText(*view, row), QStringLiteral("04020405101000101"));
    // The overflow is kept in the view as well, where drawSelectedHighlightCircle's results depend
    // on it.
    QCOMPARE(view->overflowDays, 3);

    view->setNextMonth();
    for (int row = 0; row < 7; ++row)
        QCOMPARE(maskText(*view, row), QStringLiteral("00060101101000101"));

    // One day: the old texts stay (the painter ignores them); four weeks: new texts.
    view->setDaySelectedType(SelectOneDay);
    QCOMPARE(maskText(*view, 3), QStringLiteral("00060101101000101"));
    view->setDaySelectedType(SelectFourWeeks);
    QCOMPARE(maskText(*view, 3), QStringLiteral("00060401101000101")); // 1 to 24 June
    // 28 May plus 27 days is 24 June. Changing the type recomputes the range from the date already
    // chosen, with no new click.
    QCOMPARE(view->overflowDays, 24);
}

void TestCalendarView::navigation()
{
    auto view = viewOn(2025, 1);
    // The spy is attached after the view is built, so it records only what the steps below emit.
    // The third argument tells whether the month grid is shown.
    QSignalSpy titles(view.get(), &CalendarView::setCalendarTitle_s);

    view->setPreMonth();
    QCOMPARE(view->curYear, 2024);
    QCOMPARE(view->curMonth, 12);
    QCOMPARE(view->firstDayColumn, 7); // 1 December 2024 is a Sunday
    QCOMPARE(role(*view, 1, CalendarModel::FirstDayRole), 7);
    // takeFirst removes the entry, so a surplus signal would turn up in a later comparison and
    // fail it.
    QCOMPARE(titles.takeFirst(), (QVariantList{2024, 12, false}));

    view->setNextMonth();
    QCOMPARE(view->curYear, 2025);
    QCOMPARE(view->curMonth, 1);
    QCOMPARE(titles.takeFirst(), (QVariantList{2025, 1, false}));

    // The month grid: a click on the title, and again, keeps it.
    view->changeCalendarMode();
    QVERIFY(view->yearMode);
    QCOMPARE(titles.takeFirst(), (QVariantList{2025, 1, true}));
    view->changeCalendarMode();
    QVERIFY(view->yearMode);
    QCOMPARE(titles.takeFirst(), (QVariantList{2025, 1, true}));
    for (int row = 0; row < 7; ++row)
        QCOMPARE(role(*view, row, CalendarModel::CalendarModeRole), 1);

    // Previous and next step by year; the month to return to stays.
    view->setPreMonth();
    view->setPreMonth();
    QCOMPARE(view->curYear, 2023);
    QCOMPARE(view->curMonth, 1);
    // Two steps have queued two signals, and takeLast looks at the newer one.
    QCOMPARE(titles.takeLast(), (QVariantList{2023, 1, true}));

    // Releasing on June returns to June's day grid.
    view->releaseCalendarMode(view->model()->index(1, 0), 1);
    QVERIFY(!view->yearMode);
    // Row 1, column 1 is month 1 * 4 + 1 + 1 = 6. The year stays at the 2023 reached in the month
    // grid.
    QCOMPARE(view->curMonth, 6);
    QCOMPARE(view->firstDayColumn, 4); // 1 June 2023 is a Thursday
    QCOMPARE(titles.takeLast(), (QVariantList{2023, 6, false}));
    for (int row = 0; row < 7; ++row) {
        QCOMPARE(role(*view, row, CalendarModel::CalendarModeRole), 0);
        // The month grid gives its rows other heights, so going back has to restore those of the
        // day grid.
        QCOMPARE(view->visualRect(view->model()->index(row, 0)).height(), 45);
    }
    QCOMPARE(role(*view, 1, CalendarModel::DaysInMonthRole), 30);
}

void TestCalendarView::chosenDayFollowsTheShownMonth()
{
    auto view = viewOn(2024, 5);
    view->setHighlight({"20240528080000.TXT", "20240603080000.TXT", "20241101080000.TXT"});
    // The June and November trips stay in the list without a mark, as the day grid marks only
    // trips of the shown year and month.
    QCOMPARE(rowMasks(*view, CalendarModel::HighlightDayMaskRole), dayMasks(*view, {28}));

    choose(*view, 28);
    QCOMPARE(view->selectedDate, QStringLiteral("20240528"));
    QCOMPARE(view->selectedDayPos, (DayPosition{4, 2}));
    QCOMPARE(rowMasks(*view, CalendarModel::SelectedDayMaskRole), dayMasks(*view, {28}));

    view->setNextMonth();
    // A default DayPosition means that the chosen day has no cell on this page. The date itself is
    // kept, which is how the mark comes back with May.
    QCOMPARE(view->selectedDayPos, DayPosition());
    QCOMPARE(rowMasks(*view, CalendarModel::SelectedDayMaskRole), QVector<int>(6, 0));
    QCOMPARE(rowMasks(*view, CalendarModel::HighlightDayMaskRole), dayMasks(*view, {3}));

    view->setPreMonth();
    QCOMPARE(view->selectedDayPos, (DayPosition{4, 2}));
    QCOMPARE(rowMasks(*view, CalendarModel::SelectedDayMaskRole), dayMasks(*view, {28}));

    // The month grid marks the chosen month and the months with trips.
    view->changeCalendarMode();
    QCOMPARE(monthMasks(*view, CalendarModel::SelectedMonthMaskRole), monthBits({5}));
    QCOMPARE(monthMasks(*view, CalendarModel::HighlightMonthMaskRole), monthBits({5, 6, 11}));
    view->setNextMonth();
    // The step went to 2025, where neither the chosen date nor a trip lies, so all three rows have
    // to be emptied and not just left as they were.
    QCOMPARE(monthMasks(*view, CalendarModel::SelectedMonthMaskRole), QVector<int>(3, 0));
    QCOMPARE(monthMasks(*view, CalendarModel::HighlightMonthMaskRole), QVector<int>(3, 0));
    view->setPreMonth();
    QCOMPARE(monthMasks(*view, CalendarModel::SelectedMonthMaskRole), monthBits({5}));
    QCOMPARE(monthMasks(*view, CalendarModel::HighlightMonthMaskRole), monthBits({5, 6, 11}));
}

// A name is read by position: four characters of year, two of month, two of day, then the time.
// The month and the day are judged separately, so a name can mark its month without marking a day.
void TestCalendarView::highlightRules_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QList<int>>("days");
    QTest::addColumn<QList<int>>("months");

    QTest::newRow("a trip of the shown month")
        << QStringList{"20240528080000.TXT"} << QList<int>{28} << QList<int>{5};
    QTest::newRow("first and last day, another month")
        << QStringList{"20240501000000.TXT", "20240531235959.TXT", "20241201000000.TXT"} << QList<int>{1, 31}
        << QList<int>{5, 12};
    QTest::newRow("another year") << QStringList{"20230528080000.TXT", "20250101000000.TXT"} << QList<int>{}
                                  << QList<int>{};
    QTest::newRow("month not numeric marks January")
        << QStringList{"2024ab28080000.TXT"} << QList<int>{} << QList<int>{1};
    // The two characters after the year are "-0", which gives no month from 1 to 12 and ends on
    // January's cell, as monthToPosition(0) does. A month of 13 marks nothing.
    QTest::newRow("hyphenated date") << QStringList{"2024-05-28-080000.TXT"} << QList<int>{} << QList<int>{1};
    QTest::newRow("month above 12") << QStringList{"20241328080000.TXT"} << QList<int>{} << QList<int>{};
    QTest::newRow("day past the month")
        << QStringList{"20240532080000.TXT", "20240500080000.TXT"} << QList<int>{} << QList<int>{5};
    QTest::newRow("time not numeric")
        << QStringList{"20240528.TXT", "2024052808h000.TXT"} << QList<int>{} << QList<int>{5};
    QTest::newRow("year not numeric, empty, short")
        << QStringList{"abcd0528080000.TXT", "", "20"} << QList<int>{} << QList<int>{};
}

void TestCalendarView::highlightRules()
{
    QFETCH(QStringList, names);
    QFETCH(QList<int>, days);
    QFETCH(QList<int>, months);

    auto view = viewOn(2024, 5);
    view->setHighlight(names);
    QCOMPARE(view->highlightList, names);
    QCOMPARE(rowMasks(*view, CalendarModel::HighlightDayMaskRole), dayMasks(*view, days));
    QCOMPARE(monthMasks(*view, CalendarModel::HighlightMonthMaskRole), monthBits(months));
    for (int day = 1; day <= 31; ++day)
        QCOMPARE(view->checkHighlightDay(day), days.contains(day));

    // Sums the raw array as well, since a mark in a cell without a day would not show up in
    // checkHighlightDay.
    int marked = 0;
    for (const auto &row : view->highlightDays)
        for (int mark : row)
            marked += mark;
    QCOMPARE(marked, days.size());
}

void TestCalendarView::highlightAddsAndNeverClears()
{
    auto view = viewOn(2024, 5);
    view->setHighlight({"20240502080000.TXT"});
    view->setHighlight({"20240509080000.TXT"});
    view->setHighlight({"20230516080000.TXT"});
    QCOMPARE(rowMasks(*view, CalendarModel::HighlightDayMaskRole), dayMasks(*view, {2, 9}));
    // The list holds only the names of the last call, while the marks of the earlier calls stay.
    // Both have to be kept in mind when names are loaded in several steps.
    QCOMPARE(view->highlightList, QStringList{"20230516080000.TXT"});

    view->initHighlightParamter();
    QCOMPARE(rowMasks(*view, CalendarModel::HighlightDayMaskRole), QVector<int>(6, 0));
    QVERIFY(!view->checkHighlightDay(2));
}

void TestCalendarView::chartChosenDay()
{
    auto view = viewOn(2024, 5);
    view->setHighlight({"20240528080000.TXT", "20240530080000.TXT", "20240602080000.TXT"});
    view->setDaySelectedType(SelectSevenDays);
    choose(*view, 28);
    // Choosing a day also makes it the chart's chosen day.
    QCOMPARE(rowMasks(*view, CalendarModel::SelectedHighlightDayMaskRole), dayMasks(*view, {28}));

    // Day 2 lies in June: hidden in May, shown in June (3 days overflow).
    view->drawSelectedHighlightCircle(2);
    QCOMPARE(view->selectedHighlightYear, 2024);
    // The call gets only a day number, so the month has to come from the range. With 3 days of
    // overflow, day 2 belongs to the month after the chosen one; day 30 further down is above 3
    // and belongs to May.
    QCOMPARE(view->selectedHighlightMonth, 6);
    QCOMPARE(view->selectedHighlightDayPos, DayPosition());
    QCOMPARE(rowMasks(*view, CalendarModel::SelectedHighlightDayMaskRole), QVector<int>(6, 0));
    view->setNextMonth();
    QCOMPARE(rowMasks(*view, CalendarModel::SelectedHighlightDayMaskRole), dayMasks(*view, {2}));
    view->changeCalendarMode();
    QCOMPARE(monthMasks(*view, CalendarModel::SelectedHighlightMonthMaskRole), monthBits({6}));
    view->releaseCalendarMode(view->model()->index(1, 0), 1);
    QCOMPARE(rowMasks(*view, CalendarModel::SelectedHighlightDayMaskRole), dayMasks(*view, {2}));

    // Day 30 belongs to May: hidden in June, shown in May.
    view->drawSelectedHighlightCircle(30);
    QCOMPARE(view->selectedHighlightMonth, 5);
    QCOMPARE(rowMasks(*view, CalendarModel::SelectedHighlightDayMaskRole), QVector<int>(6, 0));
    view->setPreMonth();
    QCOMPARE(rowMasks(*view, CalendarModel::SelectedHighlightDayMaskRole), dayMasks(*view, {30}));

    // Once hidden by a change of month, later refreshes keep it hidden.
    view->setNextMonth();
    view->initHighlightParamter();
    view->setHighlight({"20240630080000.TXT"});
    // June has a 30th too, now even with a trip, but the chart's day is 30 May. A refresh that
    // went by the day number alone would mark the wrong month.
    QCOMPARE(rowMasks(*view, CalendarModel::SelectedHighlightDayMaskRole), QVector<int>(6, 0));

    // Beyond the overflow it is never shown.
    view->drawSelectedHighlightCircle(5);
    // The range covers 28–31 May and 1–3 June, so a 5th lies in neither part.
    QCOMPARE(rowMasks(*view, CalendarModel::SelectedHighlightDayMaskRole), QVector<int>(6, 0));
}

void TestCalendarView::chartChosenDayOverNewYear()
{
    auto view = viewOn(2024, 12);
    view->setHighlight({"20241230080000.TXT"});
    view->setDaySelectedType(SelectSevenDays);
    choose(*view, 30);
    view->drawSelectedHighlightCircle(2);
    // The month after December is January of the next year, so year and month have to change
    // together.
    QCOMPARE(view->selectedHighlightYear, 2025);
    QCOMPARE(view->selectedHighlightMonth, 1);

    view->setNextMonth();
    QCOMPARE(rowMasks(*view, CalendarModel::SelectedHighlightDayMaskRole), dayMasks(*view, {2}));
    QCOMPARE(maskText(*view, 1), QStringLiteral("00030100102030000"));

    view->changeCalendarMode(); // 2025: the range ends on January
    QCOMPARE(monthMasks(*view, CalendarModel::SelectedHighlightMonthMaskRole), monthBits({1}));
    QCOMPARE(monthMasks(*view, CalendarModel::SelectedMonthMaskRole), QVector<int>(3, 0));
    // Dropping the first eight characters leaves the month part, the only one that matters in the
    // month grid.
    QCOMPARE(maskText(*view, 0).mid(8), QStringLiteral("102030000"));

    view->setPreMonth(); // 2024: it ends on December's own cell
    QCOMPARE(monthMasks(*view, CalendarModel::SelectedHighlightMonthMaskRole), QVector<int>(3, 0));
    QCOMPARE(monthMasks(*view, CalendarModel::SelectedMonthMaskRole), monthBits({12}));
    QCOMPARE(maskText(*view, 0).mid(8), QStringLiteral("102030203"));
}

void TestCalendarView::rowHeights()
{
    auto view = viewOn(2024, 5);
    // Reads the size hints afresh at each call, so one lambda serves all the steps below.
    auto heights = [&] {
        QVector<int> list;
        for (int row = 0; row < 7; ++row)
            list << view->model()->index(row, 0).data(Qt::SizeHintRole).toSize().height();
        return list;
    };
    QCOMPARE(heights(), QVector<int>(7, 45));
    view->setResize(556, 522);
    QCOMPARE(view->viewHeight, 522);
    QCOMPARE(heights(), QVector<int>(7, 55));

    view->setResize(456, 422);
    view->changeCalendarMode();
    QCOMPARE(heights(), (QVector<int>{100, 100, 100, 0, 0, 0, 0}));
    view->setResize(556, 522);
    // Resizing while the month grid is shown sets all seven rows to the same height. The zeros of
    // the last four rows hold only at the base size.
    QCOMPARE(heights(), QVector<int>(7, 130));
    view->releaseCalendarMode(view->model()->index(0, 0), 0);
    // The heights have to follow the current frame and not the base size, so the day grid returns
    // with 55 instead of 45.
    QCOMPARE(heights(), QVector<int>(7, 55));
}

// Calls the resets one after another and checks only their joint result: marks, cells and the trip
// list are gone, while the chosen date and the range type survive.
void TestCalendarView::resetsKeepDateAndType()
{
    auto view = viewOn(2024, 5);
    view->setHighlight({"20240528080000.TXT"});
    view->setDaySelectedType(SelectFourWeeks);
    choose(*view, 28);
    view->drawSelectedHighlightCircle(29);
    view->setCurYearState();

    view->initCurSelectParamter();
    view->initSelectedHighlightDay();
    view->initSelectedDay();
    view->initHighlightParamter();
    view->initHighlightMonthParamter();
    view->initSelectedYear();

    QCOMPARE(view->getSelectedDate(), QStringLiteral("20240528"));
    QCOMPARE(view->getDaySelectedType(), int(SelectFourWeeks));
    // -1 stands for no day chosen in the chart.
    QCOMPARE(view->selectedHighlightDay, -1);
    QVERIFY(view->highlightList.isEmpty());
    QCOMPARE(view->selectedDayPos, DayPosition());
    QCOMPARE(view->selectedMonthPos, DayPosition());
    QCOMPARE(view->selectedHighlightDayPos, DayPosition());
    for (int id : {CalendarModel::HighlightDayMaskRole, CalendarModel::SelectedDayMaskRole,
                   CalendarModel::SelectedHighlightDayMaskRole})
        QCOMPARE(rowMasks(*view, id), QVector<int>(6, 0));
    for (int id : {CalendarModel::HighlightMonthMaskRole, CalendarModel::SelectedMonthMaskRole,
                   CalendarModel::SelectedHighlightMonthMaskRole})
        QCOMPARE(monthMasks(*view, id), QVector<int>(3, 0));
    // The range itself stays: it belongs to the kept date and type.
    QCOMPARE(maskText(*view, 2), QStringLiteral("04020405101000101"));
}

void TestCalendarView::model()
{
    CalendarModel model;
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    model.addItem(nullptr);
    QCOMPARE(model.rowCount(), 0);
    // A null item must not announce a row either, or attached views would count one the model
    // lacks.
    QCOMPARE(inserted.count(), 0);

    auto *item = new CalendarItem;
    QCOMPARE(item->size, QSize(0, 0));
    QVERIFY(item->selectedMaskText.isEmpty());
    item->selectedMaskText = allF;
    item->pressedMonthMask = 4;
    model.addItem(item);
    model.addItem(new CalendarItem);
    QCOMPARE(model.rowCount(), 2);
    QCOMPARE(inserted.count(), 2);
    // The arguments of rowsInserted are parent, first row and last row. The second item is
    // appended as row 1, so both numbers are 1.
    QCOMPARE(inserted.at(1).at(1).toInt(), 1);
    QCOMPARE(inserted.at(1).at(2).toInt(), 1);
    QCOMPARE(model.getItem(0), item);
    QVERIFY(!model.getItem(-1));
    QVERIFY(!model.getItem(2));

    const QModelIndex first = model.index(0, 0);
    QCOMPARE(first.data(CalendarModel::SelectedMaskTextRole).toString(), allF);
    // The role is given as a bare number here and below, so renumbering the model's roles breaks
    // these checks.
    QCOMPARE(first.data(271).toInt(), 4);
    QVERIFY(!first.data(270).isValid());
    QVERIFY(!first.data(Qt::DisplayRole).isValid());
    QVERIFY(!model.data(model.index(5, 0), CalendarModel::RowTypeRole).isValid());

    QSignalSpy clicks(&model, &CalendarModel::clickEvent);
    QSignalSpy presses(&model, &CalendarModel::pressYearModeTriggered);
    QSignalSpy releases(&model, &CalendarModel::releaseYearModeTriggered);
    // These three roles carry events, not data: setData turns each into its own signal, with the
    // index first and the value second.
    QVERIFY(model.setData(first, 3, 272));
    QVERIFY(model.setData(first, 2, 273));
    QVERIFY(model.setData(first, 1, 274));
    QCOMPARE(clicks.count(), 1);
    QCOMPARE(clicks.at(0).at(1).toInt(), 3);
    QCOMPARE(presses.at(0).at(1).toInt(), 2);
    QCOMPARE(releases.at(0).at(1).toInt(), 1);
    QVERIFY(!model.setData(first, 1, Qt::EditRole));
    QVERIFY(!model.setData(first, 1, 275));
    QVERIFY(!model.setData(QModelIndex(), 1, 272));
    // The refused calls must not emit a click, so the count is still that of the one accepted
    // call.
    QCOMPARE(clicks.count(), 1);
}

QTEST_MAIN(TestCalendarView)
#include "tst_calendarview.moc"
