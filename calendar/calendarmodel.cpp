/*
 * Answers reads of a calendar row by role and turns three command roles into signals. A read goes
 * through data to the CalendarItem of the index's row; the seven days or four months of that row
 * are packed in its masks, so the index's column plays no part. Writes through setData change no
 * item: the two month signals reach CalendarView, which updates the rows itself.
 */
#include "calendarmodel.h"

CalendarModel::CalendarModel(QObject *parent) : ItemListModel<CalendarItem>(parent) {}

QVariant CalendarModel::data(const QModelIndex &index, int role) const
{
    // An invalid index and a row without an item both end in an empty QVariant.
    const CalendarItem *item = index.isValid() ? getItem(index.row()) : nullptr;
    if (!item)
        return QVariant();
    switch (role) {
    case Qt::SizeHintRole:
        return item->size;
    case RowTypeRole:
        return item->rowType;
    case CalendarModeRole:
        return item->calendarMode;
    case WeekStartRole:
        return item->weekStart;
    case SelectedTypeRole:
        return item->selectedType;
    case SelectedMaskTextRole:
        return item->selectedMaskText;
    case FirstDayRole:
        return item->firstDay;
    case SelectedDayMaskRole:
        return item->selectedDayMask;
    case SelectedHighlightDayMaskRole:
        return item->selectedHighlightDayMask;
    case SelectedHighlightMonthMaskRole:
        return item->selectedHighlightMonthMask;
    case SelectedMonthMaskRole:
        return item->selectedMonthMask;
    case HighlightDayMaskRole:
        return item->highlightDayMask;
    case HighlightMonthMaskRole:
        return item->highlightMonthMask;
    case DaysInMonthRole:
        return item->daysInMonth;
    case PressedMonthMaskRole:
        return item->pressedMonthMask;
    default:
        return QVariant();
    }
}

// The column to act on comes in value, not in the index; toInt gives 0, the first column, for a
// value it can't convert.
bool CalendarModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (index.row() < 0 || index.column() < 0)
        return false;
    switch (role) {
    case ClickDayCommand:
        emit clickEvent(index, value.toInt());
        return true;
    case PressMonthCommand:
        emit pressYearModeTriggered(index, value.toInt());
        return true;
    case ReleaseMonthCommand:
        emit releaseYearModeTriggered(index, value.toInt());
        return true;
    default:
        return false;
    }
}
