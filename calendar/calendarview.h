#pragma once

#include "calendartypes.h"

#include <QDate>
#include <QListView>
#include <QStringList>

#include <functional>

class QMouseEvent;

class CalendarDelegate;
class CalendarModel;

// The calendar of calendar mode: in the day grid a weekday header and six week
// rows of seven days, in the month grid three rows of four months. It keeps the
// shown month, the days and months that have trip files, the chosen day with
// its seven-day or four-week range, and the day a chart bar chose inside that
// range, and writes them into its rows for CalendarDelegate to paint.
class CalendarView : public QListView
{
    Q_OBJECT

public:
    explicit CalendarView(QWidget *parent = nullptr);
    ~CalendarView() override;

    // Where the view takes today's date from at construction; tests put a
    // fixed date here. An empty function restores the system clock.
    static void setClock(std::function<QDate()> clock);

    CalendarModel *calendarModel() const { return calModel; }

    void init(int year, int month);
    void setResize(int width, int height);
    void setHighlight(QStringList list);
    void setDaySelectedType(int type);
    int getDaySelectedType();
    QString getSelectedDate();
    bool checkHighlightDay(int day);

    void setCurDayState();
    void setCurYearState();
    void setCalendarDayData(int marks[6][7], DayPosition selectedPos, DayPosition highlightPos);
    void setCalendarMonthData(int marks[3][4], DayPosition selectedPos);
    QString checkContinuousSelectedPos(int length);

    void initCurSelectParamter();
    void initSelectedHighlightDay();
    void initSelectedDay();
    void initHighlightParamter();
    void initHighlightMonthParamter();
    void initSelectedYear();

    bool checkleapyear(int year);
    int getMaxDay(int year, int month);
    void checkDayoftheWeek(int year, int month);
    DayPosition dayToPosition(int day);
    int positionToDay(DayPosition pos);
    DayPosition monthToPosition(int month);
    int positionToMonth(DayPosition pos);

    int highlightDays[6][7];
    int highlightMonths[3][4];
    int curYear = 0;
    int curMonth = 0;
    bool yearMode = false;
    int firstDayRow = 1;
    int firstDayColumn = 7;
    QString selectedDate;
    DayPosition selectedDayPos;
    DayPosition selectedMonthPos;
    int selectedHighlightDay = -1;
    int selectedHighlightYear = -1;
    int selectedHighlightMonth = -1;
    DayPosition selectedHighlightDayPos;
    DayPosition selectedHighlightMonthPos;
    int overflowDays = 0;
    QStringList highlightList;
    int viewHeight = 422;

public slots:
    void setTitle();
    void setPreMonth();
    void setNextMonth();
    void drawSelectedCircle(QModelIndex index, int selected);
    void drawSelectedHighlightCircle(int day);
    void changeCalendarMode();
    void pressCalendarMode(QModelIndex index, int column);
    void releaseCalendarMode(QModelIndex index, int column);

signals:
    void setCalendarTitle_s(int year, int month, bool onlyYear);

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void stepMonth(int step);
    void dayRefresh();
    void monthRefresh();
    // Marks days and months of the shown month and year from `names`; true
    // when a day was marked.
    bool markTripFiles(const QStringList &names);
    bool highlightDayShown();
    // Places the chart-chosen day in the shown month: its cell when it shows
    // there, else none. Returns the stored position.
    DayPosition placeHighlightDay();
    void zeroDays();
    void zeroMonths();
    int dayRowHeight() const;
    int monthRowHeight() const;

    CalendarModel *calModel = nullptr;
    CalendarDelegate *calDelegate = nullptr;
};
