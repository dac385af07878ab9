/*
 * Connects the calendar widget to the buttons around it and scales the whole frame. Month buttons
 * and title clicks go to the calendar, which answers with a title signal shown here; day clicks go
 * to the calendar and then leave as a date string. The title's font depends on both the last frame
 * size and the title mode, so it is reapplied when either changes. The remaining methods pass
 * straight through to the calendar.
 */
#include "formcalendarview.h"
#include "ui_formcalendarview.h"

#include "calendarmodel.h"
#include "calendarview.h"
#include "vexa_global.h"

FormCalendarView::FormCalendarView(QWidget *parent) : QWidget(parent), ui(new Ui::FormCalendarView)
{
    // Must come first, as it creates the widgets that the ui pointers used below refer to.
    ui->setupUi(this);
    calendarView = new CalendarView(ui->calendarview);
    ui->calendarGridLayout->addWidget(calendarView, 0, 0);

    QFont titleFont = VEXA_global::getGlobalFont(true);
    titleFont.setItalic(true);
    titleFont.setPixelSize(18);
    ui->dateTitle->setFont(titleFont);

    CalendarModel *model = calendarView->calendarModel();
    connect(ui->preMonthBtn, &QPushButton::clicked, calendarView, &CalendarView::setPreMonth);
    connect(ui->nextMonthBtn, &QPushButton::clicked, calendarView, &CalendarView::setNextMonth);
    connect(calendarView, &CalendarView::setCalendarTitle_s, this, &FormCalendarView::setCalendarTitle);
    // The view takes the click first, so the date read below is the new one.
    connect(model, &CalendarModel::clickEvent, calendarView, &CalendarView::drawSelectedCircle);
    // Qt runs direct connections of a signal in the order they were made, so this connection must
    // stay after the one above.
    connect(model, &CalendarModel::clickEvent, this, &FormCalendarView::clickCurSelectedDate);
    connect(ui->selectedFolderBtn, &QPushButton::clicked, this, &FormCalendarView::openfile_trigger);
    connect(ui->dateTitle, &QPushButton::clicked, calendarView, &CalendarView::changeCalendarMode);
}

FormCalendarView::~FormCalendarView()
{
    // Frees only the struct of pointers; the widgets themselves belong to their Qt parents.
    delete ui;
}

void FormCalendarView::setResize(int width, int height)
{
    // Sizes are linear in the height's distance from 422. At 422 the folder button is 33 pixels
    // and the month buttons 8; at 822, with d = 400, they are 62 and 37.
    const int d = height - 422;
    ui->gridWidget->setFixedSize(width, height);

    ui->calendarview->setFixedWidth(width);
    // Integer arithmetic for four fifths of the height: 422 gives 3376 / 10 = 337.
    ui->calendarview->setFixedHeight(8 * height / 10);
    ui->calendarview->setContentsMargins(int(0.292 * d), int(0.0365 * d + 15), int(0.292 * d), 0);

    ui->folderGridLayout->setContentsMargins(int(0.34 * d + 24), 0, 5, 0);

    const int g = int(33 + 0.073 * d);
    ui->selectedFolderBtn->setFixedSize(g, g);
    ui->selectedFolderBtn->setIconSize(QSize(g, g));
    const int s = int(0.073 * d + 8);
    ui->preMonthBtn->setFixedSize(s, s);
    ui->preMonthBtn->setIconSize(QSize(s, s));
    ui->nextMonthBtn->setFixedSize(s, s);
    ui->nextMonthBtn->setIconSize(QSize(s, s));

    // Both sizes are kept because the title can switch between year and month form without a
    // resize.
    monthTitlePointSize = int(0.025 * d + 10);
    yearTitlePointSize = int(0.04 * d + 10);
    applyTitlePointSize();

    // A height of 422 gives a title 179 wide and 44 high.
    ui->dateTitle->setFixedSize(int(float(height) / 2.35f), int(float(height) / 28.5f + 30));

    calendarView->setResize(width, height);
}

void FormCalendarView::applyTitlePointSize()
{
    // Until the first setResize both sizes are 0 and the title keeps its font.
    const int size = onlyYear ? yearTitlePointSize : monthTitlePointSize;
    // Also protects against very small frames, where the formulas can fall to zero or below, which
    // setPointSize does not accept.
    if (size <= 0)
        return;
    QFont font = ui->dateTitle->font();
    font.setPointSize(size);
    ui->dateTitle->setFont(font);
}

void FormCalendarView::setCalendarTitle(int year, int month, bool onlyYear)
{
    static const char *const monthNames[12] = {"January",   "February", "March",    "April",
                                               "May",       "June",     "July",     "August",
                                               "September", "October",  "November", "December"};
    // Stored before applyTitlePointSize runs, since that method picks the font size from it.
    this->onlyYear = onlyYear;
    // The range test protects the monthNames index. A month outside 1 to 12 shows the year alone
    // but keeps the month title's font size, because that follows the flag.
    if (onlyYear || month < 1 || month > 12)
        ui->dateTitle->setText(QStringLiteral("%1").arg(year, 4));
    else
        ui->dateTitle->setText(
            QStringLiteral("%1 %2").arg(year, 4).arg(QLatin1String(monthNames[month - 1])));
    applyTitlePointSize();
}

// The arguments aren't needed: the calendar has already handled the same click and holds the new
// date.
void FormCalendarView::clickCurSelectedDate(QModelIndex index, int column)
{
    Q_UNUSED(index)
    Q_UNUSED(column)
    emit clickEvent_trigger(calendarView->getSelectedDate());
}

void FormCalendarView::drawSelectedHighlightCircle(int day)
{
    calendarView->drawSelectedHighlightCircle(day);
}

int FormCalendarView::getDaySelectedType()
{
    return calendarView->getDaySelectedType();
}

void FormCalendarView::setDaySelectedType(int type)
{
    calendarView->setDaySelectedType(type);
}

void FormCalendarView::initHighlightParamter()
{
    calendarView->initHighlightParamter();
}

void FormCalendarView::setCalendarHighlight(QStringList list)
{
    calendarView->setHighlight(list);
}

// Resets the calendar's selection, highlights and year together, whereas initHighlightParamter
// above runs only one of these steps.
void FormCalendarView::initCalendarParamter()
{
    calendarView->initCurSelectParamter();
    calendarView->initSelectedHighlightDay();
    calendarView->initSelectedDay();
    calendarView->initHighlightParamter();
    calendarView->initHighlightMonthParamter();
    calendarView->initSelectedYear();
}
