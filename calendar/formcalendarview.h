#pragma once

#include <QModelIndex>
#include <QStringList>
#include <QWidget>

class CalendarView;

namespace Ui {
class FormCalendarView;
}

// The calendar's frame in calendar mode: the calendar under a top bar with the
// folder button, the previous and next month buttons and the title, all sized
// from the frame's size. It shows the title, hands the chosen day and the
// folder click on, and forwards the controller's requests to the calendar.
class FormCalendarView : public QWidget
{
    Q_OBJECT

public:
    explicit FormCalendarView(QWidget *parent = nullptr);
    ~FormCalendarView() override;

    void setResize(int width, int height);

    int getDaySelectedType();
    void setDaySelectedType(int type);
    void initHighlightParamter();
    void setCalendarHighlight(QStringList list);
    void initCalendarParamter();

    Ui::FormCalendarView *ui = nullptr;
    CalendarView *calendarView = nullptr;
    bool onlyYear = false;
    int monthTitlePointSize = 0;
    int yearTitlePointSize = 0;

public slots:
    void setCalendarTitle(int year, int month, bool onlyYear);
    void clickCurSelectedDate(QModelIndex index, int column);
    void drawSelectedHighlightCircle(int day);

signals:
    void openfile_trigger();
    void clickEvent_trigger(QString curSelectedDate);

private:
    void applyTitlePointSize();
};
