/*
 * Declares the row model between CalendarView and its delegate: CalendarItem fields go out through
 * read roles, with size under Qt::SizeHintRole, and three command roles carry a column number
 * inward to become signals.
 */
#pragma once

#include "calendaritem.h"
#include "itemlistmodel.h"

// The rows of the calendar, one CalendarItem each. Fields are read through the
// roles below; presses arrive as setData on the three command roles and leave
// as signals.
class CalendarModel : public ItemListModel<CalendarItem>
{
    Q_OBJECT

public:
    enum Roles {
        RowTypeRole = Qt::UserRole + 1,           // 257
        CalendarModeRole,                         // 258
        WeekStartRole,                            // 259
        SelectedTypeRole,                         // 260
        SelectedMaskTextRole,                     // 261
        FirstDayRole,                             // 262
        SelectedDayMaskRole,                      // 263
        SelectedHighlightDayMaskRole,             // 264
        SelectedHighlightMonthMaskRole,           // 265
        SelectedMonthMaskRole,                    // 266
        HighlightDayMaskRole,                     // 267
        HighlightMonthMaskRole,                   // 268
        DaysInMonthRole,                          // 269
        // Set explicitly, which leaves 270 unused: DaysInMonthRole is 256 + 13 = 269, this one 256
        // + 15 = 271. The commands follow from 272.
        PressedMonthMaskRole = Qt::UserRole + 15, // 271
        ClickDayCommand = Qt::UserRole + 16,      // 272
        PressMonthCommand,                        // 273
        ReleaseMonthCommand,                      // 274
    };

    explicit CalendarModel(QObject *parent = nullptr);

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

signals:
    // The index names the model row and selected the column in it. The header is model row 0, so
    // the first week arrives as row 1.
    void clickEvent(QModelIndex index, int selected);
    // In the month grid the model row is the month row itself, with no header to subtract.
    void pressYearModeTriggered(QModelIndex index, int column);
    void releaseYearModeTriggered(QModelIndex index, int column);
};
