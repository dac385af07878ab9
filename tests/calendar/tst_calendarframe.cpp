/*
 * Shows the real calendar frame under a fixed clock and checks it through sizes, texts, signals
 * and the colour of single pixels. A test usually takes a frame from frameOn(), marks days with
 * trips, chooses a day and a range type, and then paints the rows into an image with render().
 * dayCell(), monthCentre() and monthHitCentre() work out where the delegate draws and where it
 * accepts presses, so they repeat its geometry and must change together with it. Cells belong to
 * the month on show when they are computed, and have to be computed again after the month changes.
 */
#include <QtTest>

#include <QPushButton>
#include <QScrollBar>

#include "calendardelegate.h"
#include "calendarmodel.h"
#include "calendarview.h"
#include "formcalendarview.h"
#include "viewrender.h"

#include <memory>

namespace {

// A dark grey that is neither near the blue nor near the orange, so an unpainted pixel can't pass
// for a disc or a band.
const QColor background(0x32, 0x32, 0x32);

// Compares channel by channel, since smoothed edges and rendering shift colours a little. With the
// usual tolerance of 12, a red of 0x2E, which is 46, accepts 34 to 58.
bool near(const QColor &a, const QColor &b, int tolerance = 12)
{
    return qAbs(a.red() - b.red()) <= tolerance && qAbs(a.green() - b.green()) <= tolerance &&
           qAbs(a.blue() - b.blue()) <= tolerance;
}

bool isBlue(const QColor &c)
{
    return near(c, QColor(0x2E, 0xA7, 0xE0));
}

bool isOrange(const QColor &c)
{
    return near(c, QColor(0xFF, 0x96, 0x00));
}

// The frame at its base size, shown, on `month` of `year`.
std::unique_ptr<FormCalendarView> frameOn(int year, int month)
{
    // The clock is shared by all views and is set before the frame is built, because the view
    // takes its first month from it. The lambda copies both numbers, as it is still called after
    // this function has returned; cleanup() removes it.
    CalendarView::setClock([year, month] { return QDate(year, month, 15); });
    auto frame = std::make_unique<FormCalendarView>();
    frame->resize(456, 422);
    // The widget's own resize() is not enough: setResize() is the call that scales the fonts,
    // buttons and rows.
    frame->setResize(456, 422);
    frame->show();
    // A null result means the window never appeared, and the tests check for it before they use
    // the frame.
    if (!QTest::qWaitForWindowExposed(frame.get()))
        return nullptr;
    return frame;
}

// Every row painted by the real delegate into an image of the viewport.
QImage render(CalendarView *view)
{
    return renderRows(view, background);
}

// Where the painter puts a day cell of the shown month.
struct DayCell {
    QRect row;
    int x = 0;      // start of the day number
    QPoint centre;  // centre of its circle
    int radius = 0; // circle radius
    int m = 0;
    QPoint hitCentre; // centre of its press rectangle
};

// A row is divided into 21 parts of width m, and each of the seven days takes three. At 452 pixels
// m is 21 and the days stand 63 apart. With a measure k of 10 the radius is 15, and the first
// column has its number at x 25, its circle's centre at 37 and its press rectangle from 25 to 56,
// so centred at 40.
DayCell dayCell(CalendarView *view, int day)
{
    const DayPosition cell = view->dayToPosition(day);
    DayCell d;
    // Row 0 of the model is the weekday header, so the first week of dayToPosition() is row 1.
    d.row = view->visualRect(view->model()->index(cell.row + 1, 0));
    d.m = d.row.width() / 21;
    const int k = CalendarDelegate::cellMeasure(d.row.height());
    d.x = d.m * (3 * cell.column + 1) + k - 6;
    d.centre = QPoint(d.row.left() + d.x + k + 2, d.row.top() + d.row.height() / 2);
    d.radius = 2 * k - 5;
    const int left = d.row.left() + d.m + 4 + 3 * d.m * cell.column;
    const int right = d.row.left() + d.m + 5 * k - 15 + 3 * d.m * cell.column;
    d.hitCentre = QPoint((left + right) / 2, d.row.top() + (5 + 5 * k - 14) / 2);
    return d;
}

QColor at(const QImage &image, const QPoint &p)
{
    return image.pixelColor(p);
}

// The brightest grey of the day number's area.
int brightestText(const QImage &image, const DayCell &cell)
{
    int best = 0;
    for (int y = cell.centre.y() - 8; y <= cell.centre.y() + 8; ++y)
        for (int x = cell.row.left() + cell.x; x < cell.row.left() + cell.x + 20; ++x)
            best = qMax(best, qGray(image.pixel(x, y)));
    return best;
}

// Month cell c of month row i: circle centre and press rectangle centre.
QPoint monthCentre(CalendarView *view, int month)
{
    const QRect row = view->visualRect(view->model()->index((month - 1) / 4, 0));
    const int m = row.width() / 21;
    return QPoint(row.left() + 2 * m + 5 * m * ((month - 1) % 4) + 23, row.top() + row.height() / 2);
}

// The press rectangle is placed by its right edge and hangs at a height that depends on the row.
// In a row 100 pixels high the term with 0.6 vanishes and the rectangle starts 10 below the top,
// so the press goes to 46, while the circle is centred at 50.
QPoint monthHitCentre(CalendarView *view, int month)
{
    const QRect row = view->visualRect(view->model()->index((month - 1) / 4, 0));
    const int m = row.width() / 21;
    const int right = row.left() + 2 * m + 60 + 5 * m * ((month - 1) % 4);
    const int top = int((row.height() - 100) * 0.6 + row.top() + 10);
    return QPoint(right - 36, top + 36);
}

// Chooses a day without a mouse event, so a test of the painting doesn't depend on the press
// rectangles. The day must belong to the month on show.
void chooseDay(CalendarView *view, int day)
{
    const DayPosition cell = view->dayToPosition(day);
    view->drawSelectedCircle(view->model()->index(cell.row + 1, 0), cell.column);
}

} // namespace

class TestCalendarFrame : public QObject
{
    Q_OBJECT

private slots:
    // Runs after each test, also after a failed one, so a fixed date never reaches the next test.
    void cleanup() { CalendarView::setClock({}); }

    void frameLayout();
    void title();
    void folderButton();
    void sevenDaysFromThursday();
    void fourWeeksAcrossMonths();
    void oneDayAndChartDay();
    void dayNumberColours();
    void monthGrid();
    void dayPresses();
    void monthPresses();
    void resetKeepsDateAndType();
};

void TestCalendarFrame::frameLayout()
{
    auto frame = frameOn(2024, 5);
    QVERIFY(frame);
    auto *folder = frame->findChild<QPushButton *>("selectedFolderBtn");
    auto *previous = frame->findChild<QPushButton *>("preMonthBtn");
    auto *next = frame->findChild<QPushButton *>("nextMonthBtn");
    auto *title = frame->findChild<QPushButton *>("dateTitle");
    QVERIFY(folder && previous && next && title);
    QCOMPARE(folder->size(), QSize(33, 33));
    QCOMPARE(folder->iconSize(), QSize(33, 33));
    QCOMPARE(previous->size(), QSize(8, 8));
    QCOMPARE(next->iconSize(), QSize(8, 8));
    QCOMPARE(title->size(), QSize(179, 44));
    QCOMPARE(frame->monthTitlePointSize, 10);
    QCOMPARE(frame->yearTitlePointSize, 10);

    // Day rows 45 pixels high, spanning the calendar's width.
    CalendarView *view = frame->calendarView;
    // Four pixels less than the frame's 456. The cell positions are worked out from this width.
    QCOMPARE(view->viewport()->width(), 452);
    for (int row = 0; row < 7; ++row) {
        const QRect rect = view->visualRect(view->model()->index(row, 0));
        QCOMPARE(rect.height(), 45);
        QCOMPARE(rect.width(), 452);
    }
    QVERIFY(!view->verticalScrollBar()->isVisible());

    // A larger frame scales the bar.
    frame->setResize(556, 522);
    // setResize() alone is called here, without resize(), and the new sizes have to be in place as
    // soon as it returns.
    QCOMPARE(folder->size(), QSize(40, 40));
    QCOMPARE(previous->size(), QSize(15, 15));
    QCOMPARE(frame->monthTitlePointSize, 12);
    QCOMPARE(frame->yearTitlePointSize, 14);
    QCOMPARE(title->size(), QSize(222, 48));
    QCOMPARE(view->visualRect(view->model()->index(3, 0)).height(), 55);
}

void TestCalendarFrame::title()
{
    CalendarView::setClock([] { return QDate(2024, 5, 15); });
    FormCalendarView frame;
    auto *title = frame.findChild<QPushButton *>("dateTitle");
    // The text set at construction, spelled as the program has it. It is read before the event
    // loop runs, so the view's own title can't have replaced it yet.
    QCOMPARE(title->text(), QStringLiteral("2018 Decenber"));
    const QFont constructionFont = title->font();
    QCOMPARE(constructionFont.pixelSize(), 18);
    QVERIFY(constructionFont.italic());
    // The view's first title arrives once the frame listens.
    QTRY_COMPARE(title->text(), QStringLiteral("2024 May"));
    QCOMPARE(title->font().pixelSize(), 18); // no point size before the first setResize

    frame.setResize(456, 422);
    frame.setCalendarTitle(2024, 3, false);
    QCOMPARE(title->text(), QStringLiteral("2024 March"));
    QCOMPARE(title->font().pointSize(), 10);
    QVERIFY(!frame.onlyYear);

    // Only the height grows, by 100, and the title on show changes its font at once, with no new
    // title needed. The year title has a size of its own, 14 against 12 for a month.
    frame.setResize(456, 522);
    QCOMPARE(title->font().pointSize(), 12);
    frame.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frame));
    QTest::mouseClick(title, Qt::LeftButton);
    QCOMPARE(title->text(), QStringLiteral("2024"));
    QVERIFY(frame.onlyYear);
    QCOMPARE(title->font().pointSize(), 14);
    QVERIFY(frame.calendarView->yearMode);
    QTest::mouseClick(title, Qt::LeftButton); // a second click keeps the month grid
    QCOMPARE(title->text(), QStringLiteral("2024"));
    QVERIFY(frame.calendarView->yearMode);

    QTest::mouseClick(frame.findChild<QPushButton *>("preMonthBtn"), Qt::LeftButton);
    // In the month grid the arrow steps by a whole year, where in the day grid it steps by a
    // month.
    QCOMPARE(title->text(), QStringLiteral("2023"));
}

void TestCalendarFrame::folderButton()
{
    auto frame = frameOn(2024, 5);
    QVERIFY(frame);
    auto *folder = frame->findChild<QPushButton *>("selectedFolderBtn");
    QSignalSpy opened(frame.get(), &FormCalendarView::openfile_trigger);

    // Counts the pixels of the button's picture that pass a test. The parameter is a plain
    // function pointer, which takes both isBlue and a lambda without captures such as the one
    // below.
    auto count = [&](bool (*test)(const QColor &)) {
        const QImage image = folder->grab().toImage();
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                n += test(image.pixelColor(x, y));
        return n;
    };
    auto bright = [](const QColor &c) { return qGray(c.rgb()) > 200; };
    QVERIFY(count(bright) > 20); // the folder picture shows
    QCOMPARE(count(isBlue), 0);
    QTest::mousePress(folder, Qt::LeftButton);
    QVERIFY(count(isBlue) > 20); // pressed: the selected picture
    QTest::mouseRelease(folder, Qt::LeftButton);
    // A full press and release asks for the folder once.
    QCOMPARE(opened.count(), 1);
}

void TestCalendarFrame::sevenDaysFromThursday()
{
    auto frame = frameOn(2024, 5);
    QVERIFY(frame);
    CalendarView *view = frame->calendarView;
    frame->setCalendarHighlight({"20240523080000.TXT"});
    // Seven days are counted forward from the chosen day, not taken as the calendar week. Starting
    // on a Thursday makes the range break at Saturday and go on in the next row, so both kinds of
    // row end are painted.
    frame->setDaySelectedType(SelectSevenDays);
    chooseDay(view, 23); // a Thursday: 23 to 29 May
    frame->drawSelectedHighlightCircle(27);
    const QImage image = render(view);

    // Midway between two neighbours is about 31 pixels from either centre, well outside discs of
    // radius 15. Blue there can come only from the band. Both days must be in the same week row,
    // as the height is taken from the first.
    auto mid = [](const DayCell &a, const DayCell &b) {
        return QPoint((a.centre.x() + b.centre.x()) / 2, a.centre.y());
    };
    const DayCell wed22 = dayCell(view, 22), thu23 = dayCell(view, 23), fri24 = dayCell(view, 24),
                  sat25 = dayCell(view, 25), sun26 = dayCell(view, 26), mon27 = dayCell(view, 27),
                  tue28 = dayCell(view, 28), wed29 = dayCell(view, 29), thu30 = dayCell(view, 30);
    // Low in the disc, beneath the digits but still inside the radius, so the colour read is the
    // disc's and not the number's.
    const QPoint below(0, 11);

    // First week row: capsule from Thursday to Saturday, closed by a disc.
    QVERIFY(!isBlue(at(image, mid(wed22, thu23))));
    // Three pixels beyond the disc's edge, where a band running on to the neighbouring day would
    // show.
    QVERIFY(!isBlue(at(image, thu23.centre - QPoint(thu23.radius + 3, 0))));
    QVERIFY(isBlue(at(image, thu23.centre + below)));
    QVERIFY(isBlue(at(image, mid(thu23, fri24))));
    QVERIFY(isBlue(at(image, mid(fri24, sat25))));
    QVERIFY(isBlue(at(image, sat25.centre + below)));
    QVERIFY(!isBlue(at(image, sat25.centre + QPoint(sat25.radius + 3, 0))));

    // Second week row: opened by a disc at Sunday, ending on Wednesday's disc.
    QVERIFY(!isBlue(at(image, sun26.centre - QPoint(sun26.radius + 3, 0))));
    QVERIFY(isBlue(at(image, sun26.centre + below)));
    QVERIFY(isBlue(at(image, mid(sun26, mon27))));
    QVERIFY(isOrange(at(image, mon27.centre + QPoint(0, 8)))); // the chart-chosen day
    QVERIFY(isBlue(at(image, mid(tue28, wed29))));
    QVERIFY(isBlue(at(image, wed29.centre + below)));
    QVERIFY(!isBlue(at(image, wed29.centre + QPoint(wed29.radius + 3, 0))));
    QVERIFY(!isBlue(at(image, mid(wed29, thu30))));
    QVERIFY(!isBlue(at(image, thu30.centre + below)));

    // The band is as high as the discs.
    QVERIFY(isBlue(at(image, mid(thu23, fri24) + QPoint(0, thu23.radius - 2))));
    QVERIFY(!isBlue(at(image, mid(thu23, fri24) + QPoint(0, thu23.radius + 2))));

    // The view itself paints through the same delegate.
    const QImage shown = view->viewport()->grab().toImage();
    QVERIFY(isBlue(shown.pixelColor(mid(thu23, fri24))));
    QVERIFY(!isBlue(shown.pixelColor(mid(wed29, thu30))));
}

void TestCalendarFrame::fourWeeksAcrossMonths()
{
    auto frame = frameOn(2025, 1);
    QVERIFY(frame);
    CalendarView *view = frame->calendarView;
    frame->setCalendarHighlight({"20250120080000.TXT"});
    frame->setDaySelectedType(SelectFourWeeks);
    // 28 days from 20 January: 12 of them are left in January, and the other 16 end on 16
    // February.
    chooseDay(view, 20);
    frame->drawSelectedHighlightCircle(25);
    const QPoint below(0, 11);

    QImage image = render(view);
    const DayCell d19 = dayCell(view, 19), d20 = dayCell(view, 20), d30 = dayCell(view, 30),
                  d31 = dayCell(view, 31);
    QVERIFY(!isBlue(at(image, d19.centre + below)));
    QVERIFY(isBlue(at(image, d20.centre + below)));
    QVERIFY(isBlue(at(image, QPoint((d30.centre.x() + d31.centre.x()) / 2, d30.centre.y()))));
    QVERIFY(isBlue(at(image, d31.centre + below)));
    // The 31st is the last day of the range here: no band piece after it.
    QVERIFY(!isBlue(at(image, d31.centre + QPoint(d31.radius + 3, 0))));

    frame->findChild<QPushButton *>("nextMonthBtn")->click();
    QCOMPARE(view->curMonth, 2);
    image = render(view);
    // The cells are computed after the click, since the same day numbers now stand in other rows
    // and columns.
    const DayCell f1 = dayCell(view, 1), f2 = dayCell(view, 2), f14 = dayCell(view, 14),
                  f15 = dayCell(view, 15), f16 = dayCell(view, 16), f17 = dayCell(view, 17);
    QVERIFY(isBlue(at(image, f1.centre + below))); // Saturday 1 February: a disc alone
    QVERIFY(!isBlue(at(image, f1.centre - QPoint(f1.radius + 3, 0))));
    QVERIFY(isBlue(at(image, QPoint((f14.centre.x() + f15.centre.x()) / 2, f14.centre.y()))));
    QVERIFY(!isBlue(at(image, f15.centre + QPoint(f15.radius + 3, 0)))); // Saturday closes the row
    QVERIFY(isBlue(at(image, f2.centre + below)));
    QVERIFY(isBlue(at(image, f16.centre + below)));
    QVERIFY(!isBlue(at(image, f17.centre + below)));
    QVERIFY(!isBlue(at(image, QPoint((f16.centre.x() + f17.centre.x()) / 2, f16.centre.y()))));
    QVERIFY(!isBlue(at(image, f16.centre - QPoint(f16.radius + 3, 0)))); // Sunday the 16th: a disc alone

    frame->findChild<QPushButton *>("nextMonthBtn")->click();
    image = render(view);
    // The range ended in February, so March must stay clear on every day, although its grid shows
    // the same day numbers.
    for (int day = 1; day <= 31; ++day)
        QVERIFY(!isBlue(at(image, dayCell(view, day).centre + below)));
}

void TestCalendarFrame::oneDayAndChartDay()
{
    auto frame = frameOn(2024, 5);
    QVERIFY(frame);
    CalendarView *view = frame->calendarView;
    frame->setCalendarHighlight({"20240523080000.TXT"});
    frame->setDaySelectedType(SelectSevenDays);
    chooseDay(view, 23);
    frame->drawSelectedHighlightCircle(25);
    const DayCell d23 = dayCell(view, 23), d25 = dayCell(view, 25);
    // Closer to the centre than in the range tests, because the chart-chosen day has a white ring
    // near its edge, read at radius minus 2 below.
    const QPoint below(0, 9);

    // Seven days: the chart-chosen day is an orange disc with a white ring.
    QImage image = render(view);
    QVERIFY(isOrange(at(image, d25.centre + below)));
    QVERIFY(near(at(image, d25.centre + QPoint(0, d25.radius - 2)), Qt::white, 40));
    QVERIFY(!isOrange(at(image, d23.centre + below)));

    // Four weeks: likewise.
    frame->setDaySelectedType(SelectFourWeeks);
    // Neither day is chosen again after the change of type, so the view has to keep both through
    // it.
    QVERIFY(isOrange(at(render(view), d25.centre + below)));

    // One day: no orange disc; the chosen day is a blue disc, the range is gone.
    frame->setDaySelectedType(SelectOneDay);
    image = render(view);
    // The 25th loses both colours: the orange because one day shows no chart choice, and the blue
    // because the range no longer covers it.
    QVERIFY(!isOrange(at(image, d25.centre + below)));
    QVERIFY(!isBlue(at(image, d25.centre + below)));
    QVERIFY(isBlue(at(image, d23.centre + below)));
}

void TestCalendarFrame::dayNumberColours()
{
    auto frame = frameOn(2024, 5);
    QVERIFY(frame);
    CalendarView *view = frame->calendarView;
    frame->setCalendarHighlight({"20240507080000.TXT", "20240515080000.TXT"});
    const QImage image = render(view);
    // White text has a grey value of 255. Unmarked days have 87, from (11 * 89 + 21 * 87) / 32,
    // and the background has 50. A lower limit of 70 therefore also proves that the number of the
    // 8th was painted at all.
    QVERIFY(brightestText(image, dayCell(view, 7)) > 220); // white
    QVERIFY(brightestText(image, dayCell(view, 15)) > 220);
    const int grey = brightestText(image, dayCell(view, 8));
    QVERIFY2(grey > 70 && grey < 110, qPrintable(QString::number(grey))); // #595757
    QVERIFY(brightestText(image, dayCell(view, 31)) < 110);

    // The weekday header is orange.
    const QRect header = view->visualRect(view->model()->index(0, 0));
    // The strip covers the start of the first weekday's name. Thin strokes leave few pixels in the
    // full colour, hence the low count asked for.
    int orangePixels = 0;
    for (int y = header.top(); y <= header.bottom(); ++y)
        for (int x = header.left(); x < header.left() + 40; ++x)
            orangePixels += isOrange(image.pixelColor(x, y));
    QVERIFY(orangePixels > 5);
}

void TestCalendarFrame::monthGrid()
{
    auto frame = frameOn(2024, 4);
    QVERIFY(frame);
    CalendarView *view = frame->calendarView;
    frame->setCalendarHighlight({"20240428080000.TXT", "20240601080000.TXT"});
    chooseDay(view, 28);
    frame->findChild<QPushButton *>("dateTitle")->click();
    QVERIFY(view->yearMode);
    QCOMPARE(view->visualRect(view->model()->index(0, 0)).height(), 100);
    // Rows are 100 pixels high in the month grid, so the point can lie further down, beneath the
    // month's name.
    const QPoint below(0, 25);

    // One day: the chosen month's circle.
    QImage image = render(view);
    QVERIFY(isBlue(at(image, monthCentre(view, 4) + below)));
    QVERIFY(!isBlue(at(image, monthCentre(view, 5) + below)));
    QVERIFY(!isOrange(at(image, monthCentre(view, 4) + below)));
    // Month names of months with trips are white.
    int white = 0;
    // Names start 23 pixels left of the circle's centre, which brings the area back to the
    // beginning of "June".
    const QPoint june = monthCentre(view, 6) - QPoint(23, 0);
    for (int y = june.y() - 10; y <= june.y() + 10; ++y)
        for (int x = june.x(); x < june.x() + 40; ++x)
            white += qGray(image.pixel(x, y)) > 220;
    QVERIFY(white > 5);

    // Seven days from 28 April spill into May: April (column 3) and May both
    // get circles, with no band between the rows. April is also the
    // chart-chosen day's month (a click chooses both).
    frame->setDaySelectedType(SelectSevenDays);
    image = render(view);
    QVERIFY(isOrange(at(image, monthCentre(view, 4) + below)));
    QVERIFY(isBlue(at(image, monthCentre(view, 5) + below)));
    QVERIFY(!isBlue(at(image, monthCentre(view, 6) + below)));
    QVERIFY(!isBlue(at(image, monthCentre(view, 1) + below)));

    // A range from 29 May to 4 June: a capsule from May to June, the
    // chart-chosen month in orange.
    frame->calendarView->releaseCalendarMode(view->model()->index(1, 0), 0);
    frame->setCalendarHighlight({"20240529080000.TXT"});
    chooseDay(view, 29);
    // Only a day number is given. The range runs from 29 May to 4 June, so a 2 can only be the one
    // in June, and June becomes the orange month.
    view->drawSelectedHighlightCircle(2);
    view->changeCalendarMode();
    image = render(view);
    const QPoint may = monthCentre(view, 5), juneCentre = monthCentre(view, 6);
    QVERIFY(isBlue(at(image, may + below)));
    // Taken between the two months at the height of the check points, where only the joining band
    // can be blue.
    QVERIFY(isBlue(at(image, QPoint((may.x() + juneCentre.x()) / 2, may.y() + 25))));
    QVERIFY(isOrange(at(image, juneCentre + below)));
    QVERIFY(!isBlue(at(image, monthCentre(view, 7) + below)));
    QVERIFY(!isBlue(at(image, monthCentre(view, 4) + below)));

    // Rows 3 to 6 paint nothing in the month grid.
    for (int row = 3; row < 7; ++row)
        QCOMPARE(view->visualRect(view->model()->index(row, 0)).height(), 0);
}

void TestCalendarFrame::dayPresses()
{
    auto frame = frameOn(2024, 5);
    QVERIFY(frame);
    CalendarView *view = frame->calendarView;
    QWidget *viewport = view->viewport();
    frame->setCalendarHighlight({"20240528080000.TXT", "20240510080000.TXT"});
    QSignalSpy chosen(frame.get(), &FormCalendarView::clickEvent_trigger);

    const DayCell d28 = dayCell(view, 28);
    // The 28th has a trip, which is what makes it answer to a press. The signal carries the date
    // as eight digits, and the view stores the same text.
    QTest::mouseClick(viewport, Qt::LeftButton, {}, d28.hitCentre);
    QCOMPARE(chosen.count(), 1);
    QCOMPARE(chosen.at(0).at(0).toString(), QStringLiteral("20240528"));
    QCOMPARE(view->getSelectedDate(), QStringLiteral("20240528"));

    // The hit rectangle includes its edges: 32 × 32 pixels from (m + 4, top + 5).
    const DayCell d10 = dayCell(view, 10);
    const DayPosition c10 = view->dayToPosition(10);
    const QPoint topLeft(d10.row.left() + d10.m + 4 + 3 * d10.m * c10.column, d10.row.top() + 5);
    // The last pixel inside the rectangle, 31 steps from the first in both directions. The misses
    // below use 32, and one step before the corner, so the edges are pinned on all sides.
    QTest::mouseClick(viewport, Qt::LeftButton, {}, topLeft + QPoint(31, 31));
    QCOMPARE(chosen.count(), 2);
    QCOMPARE(chosen.at(1).at(0).toString(), QStringLiteral("20240510"));

    // Nothing for an unmarked day, the header, between cells or just outside.
    const QRect header = view->visualRect(view->model()->index(0, 0));
    // The third point is 25 pixels right of the middle of the 28th's rectangle. That is past its
    // edge, 16 away, and short of the next one, which begins 48 away.
    const QPoint misses[] = {
        dayCell(view, 27).hitCentre, header.center(),         d28.hitCentre + QPoint(d28.m + 4, 0),
        topLeft + QPoint(32, 0),     topLeft + QPoint(0, 32), topLeft - QPoint(1, 1)};
    for (const QPoint &p : misses)
        QTest::mouseClick(viewport, Qt::LeftButton, {}, p);
    // Misses neither send a signal nor clear the choice made before them.
    QCOMPARE(chosen.count(), 2);
    QCOMPARE(view->getSelectedDate(), QStringLiteral("20240510"));

    // The chosen day is drawn.
    QVERIFY(isBlue(at(render(view), d10.centre + QPoint(0, 11))));
}

void TestCalendarFrame::monthPresses()
{
    auto frame = frameOn(2024, 5);
    QVERIFY(frame);
    CalendarView *view = frame->calendarView;
    QWidget *viewport = view->viewport();
    auto *title = frame->findChild<QPushButton *>("dateTitle");
    frame->setCalendarHighlight({"20240301080000.TXT", "20240915080000.TXT"});
    QSignalSpy chosen(frame.get(), &FormCalendarView::clickEvent_trigger);
    QTest::mouseClick(title, Qt::LeftButton);
    QVERIFY(view->yearMode);

    // A press on a month without trips, or released elsewhere, stays in the month grid.
    QTest::mouseClick(viewport, Qt::LeftButton, {}, monthHitCentre(view, 4));
    QVERIFY(view->yearMode);
    QTest::mousePress(viewport, Qt::LeftButton, {}, monthHitCentre(view, 9));
    // Bit 0 stands for the first month of the row: September is row 2, cell 0. The mask shows the
    // press while the button is held, and has to be 0 again after a release elsewhere.
    QCOMPARE(view->model()->index(2, 0).data(CalendarModel::PressedMonthMaskRole).toInt(), 1);
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, monthHitCentre(view, 10));
    QVERIFY(view->yearMode);
    QCOMPARE(view->model()->index(2, 0).data(CalendarModel::PressedMonthMaskRole).toInt(), 0);

    // Press and release on September returns to its day grid.
    QTest::mousePress(viewport, Qt::LeftButton, {}, monthHitCentre(view, 9));
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, monthHitCentre(view, 9));
    QVERIFY(!view->yearMode);
    QCOMPARE(view->curMonth, 9);
    QCOMPARE(title->text(), QStringLiteral("2024 September"));
    // Choosing a month only changes the grid; no day has been chosen, so nothing is reported.
    QCOMPARE(chosen.count(), 0);
    // The entries belong to model rows 1 to 6, so the mark of the 15th is expected in row 4, first
    // column. The 1st stands two rows higher, in row 2, which leaves row 1 without a day of
    // September.
    const QVector<int> marks{0, 0, 0, 1 << 0, 0, 0}; // 1 and 15 September 2024 are Sundays
    for (int row = 1; row <= 6; ++row)
        QCOMPARE(view->model()->index(row, 0).data(CalendarModel::HighlightDayMaskRole).toInt(),
                 marks[row - 1]);
}

void TestCalendarFrame::resetKeepsDateAndType()
{
    auto frame = frameOn(2024, 5);
    QVERIFY(frame);
    CalendarView *view = frame->calendarView;
    frame->setCalendarHighlight({"20240528080000.TXT"});
    frame->setDaySelectedType(SelectSevenDays);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, dayCell(view, 28).hitCentre);
    frame->drawSelectedHighlightCircle(30);

    // The reset drops the trip marks and the chart-chosen day, but keeps the chosen date and the
    // range type.
    frame->initCalendarParamter();
    QCOMPARE(frame->getDaySelectedType(), int(SelectSevenDays));
    QCOMPARE(view->getSelectedDate(), QStringLiteral("20240528"));
    QCOMPARE(view->selectedHighlightDay, -1);
    QVERIFY(view->highlightList.isEmpty());
    QVERIFY(!view->checkHighlightDay(28));
    // The range of the kept date still shows; the chart-chosen day does not.
    const QImage image = render(view);
    // The 28th is no longer marked, yet its range is painted: the range depends on the kept date
    // and type, not on the marks.
    QVERIFY(isBlue(at(image, dayCell(view, 28).centre + QPoint(0, 11))));
    QVERIFY(!isOrange(at(image, dayCell(view, 30).centre + QPoint(0, 9))));
}

QTEST_MAIN(TestCalendarFrame)
#include "tst_calendarframe.moc"
