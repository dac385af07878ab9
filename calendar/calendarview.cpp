/*
 * Keeps the calendar's state in plain members and copies it into the model's rows as bit masks. A
 * change updates dates, cell positions or the mark arrays first; dayRefresh and monthRefresh then
 * write them into the items that the delegate reads. Positions and day marks hold for the shown
 * month alone, so a month change must first recompute the column of day 1, then clear the old
 * marks and positions, and only then place the chosen days and trip marks again. The range text
 * and overflowDays also depend on the shown month and are renewed with the day rows.
 */
#include "calendarview.h"

#include "calendardates.h"
#include "calendardelegate.h"
#include "calendarmodel.h"
#include "updatesguard.h"

#include <QMouseEvent>
#include <QScrollBar>
#include <QTimer>

#include <cmath>
#include <cstring>

namespace {

// The function-local static is built on first use, so setClock works before a view exists, and all
// views share the one clock.
std::function<QDate()> &clockFunction()
{
    static std::function<QDate()> clock;
    return clock;
}

// An empty clock, or one that returns an invalid date, falls back to the system date.
QDate today()
{
    const std::function<QDate()> &clock = clockFunction();
    const QDate date = clock ? clock() : QDate::currentDate();
    return date.isValid() ? date : QDate::currentDate();
}

// Gives the mask of one row: a position at row 2, column 3 yields 1 << 3 = 8 for row 2 and 0 for
// the others. The none position has row -1 and so matches no row.
int bit(const DayPosition &pos, int row, int columns)
{
    return pos.row == row && pos.column >= 0 && pos.column < columns ? 1 << pos.column : 0;
}

} // namespace

// The constructor alone reads the clock, so a change affects views built afterwards.
void CalendarView::setClock(std::function<QDate()> clock)
{
    clockFunction() = std::move(clock);
}

CalendarView::CalendarView(QWidget *parent) : QListView(parent)
{
    // The mark arrays have no initializers and must be zeroed before they are read.
    zeroDays();
    zeroMonths();

    calModel = new CalendarModel(this);
    // The model has to be in place before init below, which fills it with rows.
    setModel(calModel);
    calDelegate = new CalendarDelegate(this);
    setItemDelegate(calDelegate);
    connect(calModel, &CalendarModel::pressYearModeTriggered, this, &CalendarView::pressCalendarMode);
    connect(calModel, &CalendarModel::releaseYearModeTriggered, this, &CalendarView::releaseCalendarMode);

    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    horizontalScrollBar()->setEnabled(false);
    verticalScrollBar()->setEnabled(false);
    setAutoScroll(false);

    const QDate now = today();
    curYear = now.year();
    curMonth = now.month();
    checkDayoftheWeek(curYear, curMonth);
    init(curYear, curMonth);
    yearMode = false;

    // The frame connects to the title signal after it has built the view.
    QTimer::singleShot(500, this, &CalendarView::setTitle);
}

CalendarView::~CalendarView() = default;

// ---------------------------------------------------------------- dates

bool CalendarView::checkleapyear(int year)
{
    return CalendarDates::isLeapYear(year);
}

int CalendarView::getMaxDay(int year, int month)
{
    return CalendarDates::daysInMonth(year, month);
}

// Day 1 on a Sunday is stored as column 7 of the first week row, which puts it at column 0 of the
// second and leaves the first row to the month before. Day 1 on a Wednesday gives row 1, column 3.
// The day and position conversions use firstDayColumn, so this must run after each change of the
// shown month.
void CalendarView::checkDayoftheWeek(int year, int month)
{
    const int w = CalendarDates::weekdayOfFirst(year, month);
    firstDayRow = w == 0 ? 2 : 1;
    firstDayColumn = w == 0 ? 7 : w;
}

DayPosition CalendarView::dayToPosition(int day)
{
    return CalendarDates::dayToPosition(day, firstDayColumn);
}

int CalendarView::positionToDay(DayPosition pos)
{
    return CalendarDates::positionToDay(pos, firstDayColumn, getMaxDay(curYear, curMonth));
}

DayPosition CalendarView::monthToPosition(int month)
{
    return CalendarDates::monthToPosition(month);
}

int CalendarView::positionToMonth(DayPosition pos)
{
    return CalendarDates::positionToMonth(pos);
}

// ---------------------------------------------------------------- rows

void CalendarView::init(int year, int month)
{
    // Rebuilds all seven rows, so a selection type or mask held by the old items is lost. The mark
    // arrays and chosen positions are left as they were.
    UpdatesGuard guard(this);
    curYear = year;
    curMonth = month;
    checkDayoftheWeek(year, month);
    calModel->deleteAllItems();

    const QSize size(width() / 5, int(std::floor(height() / 10.5)));
    auto *header = new CalendarItem;
    header->size = size;
    calModel->addItem(header);
    for (int r = 1; r <= 6; ++r) {
        auto *item = new CalendarItem;
        item->size = size;
        item->rowType = 1;
        item->calendarMode = 0;
        item->daysInMonth = getMaxDay(year, month);
        // With day 1 in column 3, the second week's Sunday is day 7 + 1 - 3 = 5. With
        // firstDayColumn 7 it is day 1 itself.
        item->firstDay = r == 1 ? firstDayColumn : 7 * (r - 1) + 1 - firstDayColumn;
        calModel->addItem(item);
    }
}

// At a view height of 422 a day row is 45 high; at 522 it is floor(10.38 + 45) = 55.
int CalendarView::dayRowHeight() const
{
    return int(std::floor((viewHeight - 422) * 0.1038 + 45));
}

// Gives 100 at a view height of 422 and 130 at 522.
int CalendarView::monthRowHeight() const
{
    return int(std::floor((viewHeight - 422) * 0.3 + 100));
}

void CalendarView::setResize(int width, int height)
{
    Q_UNUSED(width)
    UpdatesGuard guard(this);
    // Kept because later switches between the day and month grids compute their row heights from
    // it.
    viewHeight = height;
    for (int r = 0; r < calModel->rowCount(); ++r) {
        CalendarItem *item = calModel->getItem(r);
        item->size.setHeight(item->calendarMode == 0 ? dayRowHeight() : monthRowHeight());
    }
    // The heights were changed directly in the items, without a model signal, so the view must be
    // told to lay its rows out again.
    reset();
}

// Writes the shown month into the rows: marks and positions count weeks from 0, while the model
// has the header at row 0, hence w = r - 1. The range text is rebuilt here because it depends on
// the shown month.
void CalendarView::setCalendarDayData(int marks[6][7], DayPosition selectedPos, DayPosition highlightPos)
{
    UpdatesGuard guard(this);
    if (CalendarItem *header = calModel->getItem(0)) {
        if (header->selectedType != SelectOneDay)
            header->selectedMaskText = checkContinuousSelectedPos(rangeLength(header->selectedType));
    }
    const int length = getMaxDay(curYear, curMonth);
    for (int r = 1; r <= 6; ++r) {
        CalendarItem *item = calModel->getItem(r);
        if (!item)
            continue;
        const int w = r - 1;
        if (item->selectedType != SelectOneDay)
            item->selectedMaskText = checkContinuousSelectedPos(rangeLength(item->selectedType));
        item->daysInMonth = length;
        item->firstDay = r == 1 ? firstDayColumn : 7 * w + 1 - firstDayColumn;
        int mask = 0;
        // Marks in columns 0 and 3 give 1 + 8 = 9.
        for (int c = 0; c < 7; ++c)
            mask += marks[w][c] ? 1 << c : 0;
        item->highlightDayMask = mask;
        item->selectedDayMask = bit(selectedPos, w, 7);
        item->selectedHighlightDayMask = bit(highlightPos, w, 7);
    }
}

// Fills the first three model rows, which serve as the month rows in the month grid; there the
// header item carries the first four months.
void CalendarView::setCalendarMonthData(int marks[3][4], DayPosition selectedPos)
{
    UpdatesGuard guard(this);
    selectedHighlightMonthPos = monthToPosition(selectedHighlightMonth);
    const int s = selectedDate.isEmpty() ? 0 : CalendarDates::splitDate(selectedDate).year;
    const bool sameYear = curYear == s;
    // The chart-chosen month shows in its own year only. With 20 December 2024 chosen and a chart
    // day in January 2025, January stays unmarked in 2024 and is marked in 2025.
    const bool shown =
        sameYear ? selectedHighlightYear == s : curYear == s + 1 && selectedHighlightYear == curYear;
    if (!shown)
        selectedHighlightMonthPos = DayPosition();
    for (int i = 0; i < 3; ++i) {
        CalendarItem *item = calModel->getItem(i);
        if (!item)
            continue;
        int mask = 0;
        for (int c = 0; c < 4; ++c)
            mask += marks[i][c] ? 1 << c : 0;
        item->highlightMonthMask = mask;
        // selectedPos holds no year, so without this test the chosen month would appear chosen in
        // other years too.
        item->selectedMonthMask = sameYear ? bit(selectedPos, i, 4) : 0;
        item->selectedHighlightMonthMask = bit(selectedHighlightMonthPos, i, 4);
    }
}

// Besides returning the text, the call updates overflowDays, which highlightDayShown uses for
// ranges that run into the next month.
QString CalendarView::checkContinuousSelectedPos(int length)
{
    return CalendarDates::rangeText(selectedDate, length, curYear, curMonth, &overflowDays);
}

void CalendarView::dayRefresh()
{
    setCalendarDayData(highlightDays, selectedDayPos, selectedHighlightDayPos);
}

void CalendarView::monthRefresh()
{
    setCalendarMonthData(highlightMonths, selectedMonthPos);
}

void CalendarView::zeroDays()
{
    std::memset(highlightDays, 0, sizeof highlightDays);
}

void CalendarView::zeroMonths()
{
    std::memset(highlightMonths, 0, sizeof highlightMonths);
}

// ---------------------------------------------------------------- marks

bool CalendarView::markTripFiles(const QStringList &names)
{
    bool markedDay = false;
    const int length = getMaxDay(curYear, curMonth);
    for (const QString &name : names) {
        const QString yearText = name.mid(0, 4);
        const int y = CalendarDates::isDigits(yearText) ? yearText.toInt() : 0;
        if (y != curYear)
            continue;
        const QString monthText = name.mid(4, 2);
        const int m = CalendarDates::isDigits(monthText) ? monthText.toInt() : 0;
        if (m <= 12) {
            const DayPosition cell = monthToPosition(m);
            highlightMonths[cell.row][cell.column] = 1;
        }
        const QString date = name.mid(0, 8);
        const QString time = name.mid(8, 6);
        // mid returns a shorter text when the name ends early, so the sizes are checked as well as
        // the digits.
        if (m != curMonth || date.size() != 8 || time.size() != 6 || !CalendarDates::isDigits(date) ||
            !CalendarDates::isDigits(time))
            continue;
        const int d = name.mid(6, 2).toInt();
        if (d < 1 || d > length)
            continue;
        const DayPosition cell = dayToPosition(d);
        highlightDays[cell.row][cell.column] = 1;
        markedDay = true;
    }
    return markedDay;
}

// The list is kept so that setCurDayState can mark another month from it later. Marks already
// present stay.
void CalendarView::setHighlight(QStringList list)
{
    UpdatesGuard guard(this);
    highlightList = list;
    if (markTripFiles(list))
        dayRefresh();
    // Runs even without a day mark, since a name from another month of the shown year still marks
    // its month.
    monthRefresh();
}

// Marks the shown month from the kept list and finds the chosen day's cell. When the chosen date
// lies in another month selectedDayPos is left alone, so callers that change month reset it
// beforehand. Without a day mark the rows are not rewritten here.
void CalendarView::setCurDayState()
{
    UpdatesGuard guard(this);
    const bool marked = markTripFiles(highlightList);
    const CalendarDates::SplitDate s = CalendarDates::splitDate(selectedDate);
    if (s.yearNumeric && s.monthNumeric && s.dayNumeric && s.year == curYear && s.month == curMonth)
        selectedDayPos = dayToPosition(s.day);
    if (marked)
        dayRefresh();
}

void CalendarView::setCurYearState()
{
    if (selectedDate.isEmpty())
        return;
    // Only the month is placed; setCalendarMonthData hides it when the shown year differs.
    selectedMonthPos = monthToPosition(CalendarDates::splitDate(selectedDate).month);
    monthRefresh();
}

bool CalendarView::checkHighlightDay(int day)
{
    for (int w = 0; w < 6; ++w) {
        for (int c = 0; c < 7; ++c) {
            if (highlightDays[w][c] && positionToDay(DayPosition{w, c}) == day)
                return true;
        }
    }
    return false;
}

// ---------------------------------------------------------------- selection

void CalendarView::setDaySelectedType(int type)
{
    UpdatesGuard guard(this);
    for (int r = 0; r < calModel->rowCount(); ++r) {
        CalendarItem *item = calModel->getItem(r);
        item->selectedType = type;
        if (type != SelectOneDay)
            item->selectedMaskText = checkContinuousSelectedPos(rangeLength(type));
    }
}

int CalendarView::getDaySelectedType()
{
    const CalendarItem *header = calModel->getItem(0);
    return header ? header->selectedType : SelectOneDay;
}

QString CalendarView::getSelectedDate()
{
    return selectedDate;
}

// The header takes model row 0, so the week row is one less. The chart-chosen day starts out equal
// to the chosen day. The state is stored first, but the day rows are rewritten only when the day
// has trip files.
void CalendarView::drawSelectedCircle(QModelIndex index, int selected)
{
    UpdatesGuard guard(this);
    const DayPosition cell{index.row() - 1, selected};
    const int d = positionToDay(cell);
    selectedHighlightDay = d;
    selectedDate = CalendarDates::dateText(curYear, curMonth, d);
    selectedHighlightYear = curYear;
    selectedHighlightMonth = curMonth;
    selectedDayPos = cell;
    selectedHighlightDayPos = cell;
    if (d >= 1 && checkHighlightDay(d))
        dayRefresh();
}

// Tells whether the chart-chosen day belongs to the part of the range in the shown month. For
// seven days from 28 March, ending 3 April, day 2 fails in March (2 < 28) and passes in April (2
// <= 3).
bool CalendarView::highlightDayShown()
{
    if (selectedHighlightDay == -1)
        return false;
    // The day as the shown month holds it; a cell past the month's end holds none.
    const int d = positionToDay(dayToPosition(selectedHighlightDay));
    if (d < 1)
        return false;
    const CalendarDates::SplitDate s = CalendarDates::splitDate(selectedDate);
    if (curYear == s.year && curMonth == s.month)
        return d >= s.day;
    const bool nextMonth = (curYear == s.year && curMonth == s.month + 1) ||
                           (curMonth == 1 && s.month == 12 && curYear == s.year + 1);
    return nextMonth && d <= overflowDays;
}

// Depends on firstDayColumn and overflowDays, so both must fit the shown month and range.
DayPosition CalendarView::placeHighlightDay()
{
    selectedHighlightDayPos = highlightDayShown() ? dayToPosition(selectedHighlightDay) : DayPosition();
    return selectedHighlightDayPos;
}

void CalendarView::drawSelectedHighlightCircle(int day)
{
    UpdatesGuard guard(this);
    selectedHighlightDay = day;
    const CalendarDates::SplitDate s = CalendarDates::splitDate(selectedDate);
    // A range has at most 28 days, so a day number occurs once in it and a smaller number than the
    // chosen day's must lie in the next month. With 20 December 2024 chosen, day 5 becomes January
    // 2025.
    if (day < s.day) {
        // The day lies in the month after the chosen day's.
        selectedHighlightYear = s.month == 12 ? s.year + 1 : s.year;
        selectedHighlightMonth = s.month == 12 ? 1 : s.month + 1;
    } else {
        selectedHighlightYear = s.year;
        selectedHighlightMonth = s.month;
    }
    placeHighlightDay();
    if (day != 0)
        dayRefresh();
    setCurYearState();
}

// Resets stored values without touching the rows or mark arrays, so the painted state stays until
// a later refresh.
void CalendarView::initCurSelectParamter()
{
    selectedHighlightDay = -1;
    selectedHighlightYear = -1;
    selectedHighlightMonth = -1;
    highlightList.clear();
}

// Clears the cell but keeps selectedHighlightDay, so placeHighlightDay can bring the disc back on
// a later month change.
void CalendarView::initSelectedHighlightDay()
{
    selectedHighlightDayPos = DayPosition();
    dayRefresh();
}

// selectedDate is kept, so setCurDayState can place the day again.
void CalendarView::initSelectedDay()
{
    selectedDayPos = DayPosition();
    dayRefresh();
}

// highlightList is kept, so the marks return when setCurDayState next runs.
void CalendarView::initHighlightParamter()
{
    zeroDays();
    dayRefresh();
}

void CalendarView::initHighlightMonthParamter()
{
    zeroMonths();
    setCurYearState();
}

void CalendarView::initSelectedYear()
{
    selectedMonthPos = DayPosition();
    monthRefresh();
}

// ---------------------------------------------------------------- navigation

void CalendarView::setTitle()
{
    emit setCalendarTitle_s(curYear, curMonth, yearMode);
}

void CalendarView::setPreMonth()
{
    stepMonth(-1);
}

void CalendarView::setNextMonth()
{
    stepMonth(1);
}

// In the month grid a step moves one year and keeps the month; in the day grid it moves one month,
// December + 1 becoming January of the next year. A slot connected directly to the title signal
// runs before the new month's marks are collected.
void CalendarView::stepMonth(int step)
{
    UpdatesGuard guard(this);
    if (yearMode) {
        curYear += step;
        selectedMonthPos = DayPosition();
        monthRefresh();
        setCurYearState();
        emit setCalendarTitle_s(curYear, curMonth, true);
    } else {
        curMonth += step;
        if (curMonth < 1) {
            curMonth = 12;
            --curYear;
        } else if (curMonth > 12) {
            curMonth = 1;
            ++curYear;
        }
        emit setCalendarTitle_s(curYear, curMonth, false);
    }
    // The order matters from here: the first column must be right before days are turned into
    // cells, and old marks and the old chosen cell must go before setCurDayState adds the new
    // ones.
    checkDayoftheWeek(curYear, curMonth);
    zeroDays();
    zeroMonths();
    setCurYearState();
    selectedDayPos = DayPosition();
    placeHighlightDay();
    setCurDayState();
    dayRefresh();
    monthRefresh();
}

// Reuses the seven day rows for the month grid: the first three grow to month height and the rest
// get height 0. The month marks are zeroed and then collected again by setCurDayState.
void CalendarView::changeCalendarMode()
{
    UpdatesGuard guard(this);
    const int height = monthRowHeight();
    for (int r = 0; r < calModel->rowCount(); ++r) {
        CalendarItem *item = calModel->getItem(r);
        item->calendarMode = 1;
        item->pressedMonthMask = 0;
        item->size = QSize(128, r < 3 ? height : 0);
    }
    zeroMonths();
    setCurYearState();
    placeHighlightDay();
    setCurDayState();
    dayRefresh();
    monthRefresh();
    yearMode = true;
    emit setCalendarTitle_s(curYear, curMonth, true);
    // Needed for the new row sizes, which were written straight into the items.
    reset();
}

void CalendarView::pressCalendarMode(QModelIndex index, int column)
{
    if (column < 0 || column > 3)
        return;
    UpdatesGuard guard(this);
    // Clearing the other rows keeps at most one month pressed.
    for (int r = 0; r < calModel->rowCount(); ++r)
        calModel->getItem(r)->pressedMonthMask = r == index.row() ? 1 << column : 0;
}

// Returns to the day grid with the released month in the shown year. An invalid column or month
// leaves the month grid as it is.
void CalendarView::releaseCalendarMode(QModelIndex index, int column)
{
    const int month = positionToMonth(DayPosition{index.row(), column});
    if (column < 0 || column > 3 || month < 1 || month > 12)
        return;
    UpdatesGuard guard(this);
    const int height = dayRowHeight();
    for (int r = 0; r < calModel->rowCount(); ++r) {
        CalendarItem *item = calModel->getItem(r);
        item->calendarMode = 0;
        item->pressedMonthMask = 0;
        item->size = QSize(128, height);
    }
    curMonth = month;
    yearMode = false;
    emit setCalendarTitle_s(curYear, curMonth, false);
    // As in stepMonth, the first column and the clearing come before the chosen days and marks are
    // placed.
    checkDayoftheWeek(curYear, curMonth);
    zeroDays();
    selectedDayPos = DayPosition();
    placeHighlightDay();
    setCurDayState();
    dayRefresh();
    reset();
}

void CalendarView::mouseReleaseEvent(QMouseEvent *event)
{
    // The base class goes first so that the delegate can handle the release and pick a month; what
    // is still pressed afterwards is cleared below.
    QListView::mouseReleaseEvent(event);
    // A press on a month that is released elsewhere leaves no pressed look.
    bool pressed = false;
    for (int r = 0; r < calModel->rowCount(); ++r)
        pressed = pressed || calModel->getItem(r)->pressedMonthMask != 0;
    if (!pressed)
        return;
    UpdatesGuard guard(this);
    for (int r = 0; r < calModel->rowCount(); ++r)
        calModel->getItem(r)->pressedMonthMask = 0;
}
