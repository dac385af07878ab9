/*
 * Paints the calendar one model row at a time and turns mouse clicks into commands for the model.
 * A row is a line of seven day columns or four months; paint() picks the painter by the calendar
 * mode, and the painters read column bit masks and the range text from the model's roles.
 * editorEvent() works out the same cells again from the row's rectangle and answers through
 * setData(). The drawing offsets and the hit rectangles are separate formulas over the same units,
 * so a change to one needs the matching change in the other.
 */
#include "calendardelegate.h"

#include "calendardates.h"
#include "calendarmodel.h"
#include "calendartypes.h"
#include "vexa_global.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>

namespace {

const QColor blue(0x2E, 0xA7, 0xE0);
const QColor orange(0xFF, 0x96, 0x00);
const QColor pressedText(0x89, 0x89, 0x89);
const QColor emptyText(0x59, 0x57, 0x57);

const char *const weekdayNames[7] = {"Sun.", "Mon.", "Tue.", "Wed.", "Thu.", "Fri.", "Sat."};
// Indexed by 4 * row + column of the month grid, so the order must stay January to December.
const char *const monthNames[12] = {"Jan.", "Feb.", "Mar.", "Apr.", "May.", "Jun.",
                                    "Jul.", "Aug.", "Sep.", "Oct.", "Nov.", "Dec."};

bool hasBit(int mask, int column)
{
    // Bit 0 is the leftmost column; a mask of 8 means column 3 alone.
    return (mask >> column) & 1;
}

// A two-digit number of a range text; −1 where the text holds no cell ("FF").
int cellNumber(const QString &text, int pos)
{
    // A text that is too short gives an empty part here and so −1 as well, which matches no row or
    // column.
    const QString part = text.mid(pos, 2);
    return CalendarDates::isDigits(part) ? part.toInt() : -1;
}

void blueCircle(QPainter *p, const QPointF &centre, qreal radius)
{
    p->setPen(QPen(blue, 1));
    p->setBrush(blue);
    p->drawEllipse(centre, radius, radius);
}

void orangeCircle(QPainter *p, const QPointF &centre, qreal radius)
{
    // The outline is centred on the edge, so radius 33.5 plus half of the 3 pixel pen reaches 35,
    // the radius of the blue circle that it covers.
    p->setPen(QPen(Qt::white, 3));
    p->setBrush(orange);
    p->drawEllipse(centre, radius, radius);
}

void blueBand(QPainter *p, const QRectF &rect)
{
    p->setPen(QPen(blue, 1));
    p->setBrush(blue);
    p->drawRect(rect);
}

// Text from `x` (measured from the row's left edge) to the row's right edge,
// over the row's full height, in `colour`.
void rowText(QPainter *p, const QRect &row, int x, const QString &text, const QColor &colour)
{
    p->setPen(colour);
    const QRect box(QPoint(row.left() + x, row.top()), row.bottomRight());
    QApplication::style()->drawItemText(p, box, Qt::AlignLeft | Qt::AlignVCenter, QApplication::palette(),
                                        true, text);
}

void paintMonthRow(QPainter *p, const QRect &row, const QModelIndex &index, QFont font)
{
    const int i = index.row();
    // The row also indexes monthNames, which has names for three rows of four only.
    if (i < 0 || i > 2)
        return;
    font.setPointSize(14);
    font.setWeight(75);
    p->setFont(font);

    // The row is divided into 21 units: months start at unit 2 and repeat every 5. A width of 840
    // gives m = 40 and months at 80, 280, 480 and 680.
    const int m = row.width() / 21;
    const qreal middle = row.top() + row.height() / 2;
    auto xOf = [m](int c) { return 2 * m + 5 * m * c; };
    auto centreOf = [&](int c) { return QPointF(row.left() + xOf(c) + 23, middle); };

    const int type = index.data(CalendarModel::SelectedTypeRole).toInt();
    const QString text = index.data(CalendarModel::SelectedMaskTextRole).toString();
    const int selectedMask = index.data(CalendarModel::SelectedMonthMaskRole).toInt();
    const int highlightMask = index.data(CalendarModel::SelectedHighlightMonthMaskRole).toInt();

    if (type == SelectOneDay) {
        for (int c = 0; c < 4; ++c) {
            if (hasBit(selectedMask, c))
                blueCircle(p, centreOf(c), 35);
        }
    } else if (text.size() >= 17 && text != CalendarDates::noRangeText) {
        // Characters 0 to 7 hold the day cells and character 8 the flag for running into the next
        // month, so the month cells start at 9.
        const int startRow = cellNumber(text, 9);
        const int startColumn = cellNumber(text, 11);
        const int endRow = cellNumber(text, 13);
        const int endColumn = cellNumber(text, 15);
        if (text.at(8) == QLatin1Char('1')) {
            // Only the last column is selected, so no band can lead right from it. The end month
            // is circled here only if it is on this row too, as when December is both start and
            // end.
            if (selectedMask == 8) {
                blueCircle(p, centreOf(3), 35);
                if (endRow == i && endColumn >= 0 && endColumn < 4)
                    blueCircle(p, centreOf(endColumn), 35);
            } else {
                if (endRow == i && endColumn >= 0 && endColumn < 4)
                    blueCircle(p, centreOf(endColumn), 35);
                if (i == startRow && startRow == endRow) {
                    // Lines the 70 pixel band up with circles of radius 35: in a row of height 100
                    // at the top of the view, this gives 15, which is 50 − 35.
                    const int top = int(row.top() + 17 - 1.5 + (row.height() - 100) * 0.49);
                    // Each band runs one column pitch, from this month's centre to the next one's,
                    // so the loop stops before the end month and never starts a band in column 3.
                    for (int c = qMax(startColumn, 0); c < endColumn && c < 3; ++c) {
                        blueBand(p, QRectF(row.left() + xOf(c) + 23, top, 5 * m, 70));
                        blueCircle(p, centreOf(c), 35);
                    }
                }
            }
            // Drawn after the bands, which would otherwise cover the right half of an orange
            // circle.
            for (int c = 0; c < 4; ++c) {
                if (hasBit(highlightMask, c))
                    orangeCircle(p, centreOf(c), 33.5);
            }
        } else {
            for (int c = 0; c < 4; ++c) {
                if (hasBit(selectedMask, c)) {
                    blueCircle(p, centreOf(c), 35);
                    orangeCircle(p, centreOf(c), 33.5);
                }
            }
        }
    }

    const int highlightMonths = index.data(CalendarModel::HighlightMonthMaskRole).toInt();
    const int pressedMonths = index.data(CalendarModel::PressedMonthMaskRole).toInt();
    for (int c = 0; c < 4; ++c) {
        // Pressed wins over highlighted, so a month that has both bits shows the pressed colour
        // while the button is down.
        const QColor colour = hasBit(pressedMonths, c)     ? pressedText
                              : hasBit(highlightMonths, c) ? QColor(Qt::white)
                                                           : emptyText;
        rowText(p, row, xOf(c), QString::fromLatin1(monthNames[4 * i + c]), colour);
    }
}

void paintDayRow(QPainter *p, const QRect &row, const QModelIndex &index, QFont font)
{
    const int m = row.width() / 21;
    const int k = CalendarDelegate::cellMeasure(row.height());
    if (k > 0)
        font.setPointSize(k);
    p->setFont(font);
    const qreal middle = row.top() + row.height() / 2;
    // The radius grows with the row height through k: height 45 gives k = 10 and radius 15.
    const qreal r = 2 * k - 5;

    if (index.data(CalendarModel::RowTypeRole).toInt() == 0) {
        for (int c = 0; c < 7; ++c)
            rowText(p, row, m * (3 * c + 1), QString::fromLatin1(weekdayNames[c]), orange);
        return;
    }

    // Model row 0 is the weekday header, whereas the range text counts week rows from 0.
    const int w = index.row() - 1;
    const int firstDay = index.data(CalendarModel::FirstDayRole).toInt();
    const int daysInMonth = index.data(CalendarModel::DaysInMonthRole).toInt();
    const int type = index.data(CalendarModel::SelectedTypeRole).toInt();
    const QString text = index.data(CalendarModel::SelectedMaskTextRole).toString();
    const bool ranged = type != SelectOneDay && text.size() >= 17 && text != CalendarDates::noRangeText;
    const int selectedMask = index.data(CalendarModel::SelectedDayMaskRole).toInt();
    const int highlightMask = index.data(CalendarModel::SelectedHighlightDayMaskRole).toInt();
    const int tripMask = index.data(CalendarModel::HighlightDayMaskRole).toInt();
    const int startRow = cellNumber(text, 0);
    const int startColumn = cellNumber(text, 2);
    const int endRow = cellNumber(text, 4);
    const int endColumn = cellNumber(text, 6);

    // Days and their columns: week row 0 from the column of day 1, later rows
    // from the day of their Sunday column up to the month's last day.
    int firstColumn = 0;
    int day = firstDay;
    if (index.row() == 1) {
        // A first column of 7 means that the month starts on Sunday; its day 1 belongs to the next
        // row and this one stays blank.
        if (firstDay < 1 || firstDay > 6)
            return;
        firstColumn = firstDay;
        day = 1;
    }
    for (int c = firstColumn; c < 7; ++c, ++day) {
        if (day > daysInMonth)
            break;
        if (day < 1)
            continue;
        const int x = m * (3 * c + 1) + k - 6;
        const QPointF centre(row.left() + x + k + 2, middle);
        if (type == SelectOneDay) {
            if (hasBit(selectedMask, c))
                blueCircle(p, centre, r);
        } else if (ranged) {
            // The end cell needs its own circle because the test below leaves it out.
            if ((w == startRow && c == startColumn) || (w == endRow && c == endColumn))
                blueCircle(p, centre, r);
            // True for cells from which the range goes on to the right. For a range from (0, 5) to
            // (1, 2) these are columns 5 and 6 of row 0 and columns 0 and 1 of row 1.
            const bool inside =
                (w == startRow && c >= startColumn && (endRow != startRow || c < endColumn)) ||
                (w == endRow && startRow != endRow && c < endColumn) || (startRow < w && w < endRow);
            if (inside) {
                // Three units is the distance between day columns, so the band reaches the centre
                // of the next day.
                const QRectF band(centre.x(), middle - r, 3 * m, 2 * r);
                // Saturday has no neighbour to its right and gets a circle that rounds off the
                // row; Sunday gets a circle for a round left end, plus a band.
                if (c == 6) {
                    blueCircle(p, centre, r);
                } else if (c == 0) {
                    blueCircle(p, centre, r);
                    if (day < daysInMonth)
                        blueBand(p, band);
                } else if (day < daysInMonth) {
                    blueBand(p, band);
                }
            }
            if (hasBit(highlightMask, c))
                orangeCircle(p, centre, r - 1.5);
        }
        // The number comes last in its cell, on top of the circles and the band.
        rowText(p, row, x, QStringLiteral("%1").arg(day, 2, 10, QLatin1Char('0')),
                hasBit(tripMask, c) ? QColor(Qt::white) : emptyText);
    }
}

} // namespace

CalendarDelegate::CalendarDelegate(QObject *parent) : QStyledItemDelegate(parent) {}

int CalendarDelegate::cellMeasure(int rowHeight)
{
    // Height 45 gives 10 and height 115 gives 20. Even height 0 gives 3, which keeps the font size
    // and the radius 2 * k − 5 positive.
    return int((rowHeight - 45) * 0.143 + 10);
}

void CalendarDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                             const QModelIndex &index) const
{
    // The view uses one painter for many rows, so the pen, brush, font and hint set here must not
    // leak into the next one.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    QFont font = VEXA_global::getGlobalFont(false);
    font.setItalic(true);
    if (index.data(CalendarModel::CalendarModeRole).toInt() == 1)
        paintMonthRow(painter, option.rect, index, font);
    else
        paintDayRow(painter, option.rect, index, font);
    painter->restore();
}

bool CalendarDelegate::editorEvent(QEvent *event, QAbstractItemModel *model,
                                   const QStyleOptionViewItem &option, const QModelIndex &index)
{
    const bool press = event->type() == QEvent::MouseButtonPress;
    const bool release = event->type() == QEvent::MouseButtonRelease;
    // The event type has to be checked before the cast below, since other kinds of event arrive
    // here too.
    if ((press || release) && model && index.isValid()) {
        const QPoint pos = static_cast<QMouseEvent *>(event)->localPos().toPoint();
        const QRect row = option.rect;
        const int m = row.width() / 21;
        if (index.data(CalendarModel::CalendarModeRole).toInt() == 0) {
            const int k = cellMeasure(row.height());
            const int tripMask = index.data(CalendarModel::HighlightDayMaskRole).toInt();
            // Days react to the press alone; on a release the loop body never runs.
            for (int c = 0; press && c < 7; ++c) {
                const QRect hit(QPoint(row.left() + m + 4 + 3 * m * c, row.top() + 5),
                                QPoint(row.left() + m + 5 * k - 15 + 3 * m * c, row.top() + 5 * k - 14));
                if (hit.contains(pos)) {
                    // The value sent is the column; together with the index's row it names the
                    // cell. Columns without their bit are ignored.
                    if (hasBit(tripMask, c))
                        model->setData(index, c, CalendarModel::ClickDayCommand);
                    break;
                }
            }
        } else {
            const int tripMask = index.data(CalendarModel::HighlightMonthMaskRole).toInt();
            const int top = int((row.height() - 100) * 0.6 + row.top() + 10);
            for (int c = 0; c < 4; ++c) {
                // Gives a square of 74 pixels around the painted circle: it spans xOf(c) − 13 to
                // xOf(c) + 60, and the circle's centre is at xOf(c) + 23. With m = 40, column 1
                // covers 267 to 340 around 303.
                const int right = 2 * m + 60 + 5 * m * c;
                const QRect hit(QPoint(row.left() + right - 73, top), QPoint(row.left() + right, top + 73));
                // A release is tested at its own position, so it can name another month than the
                // press did, or none.
                if (hit.contains(pos)) {
                    if (hasBit(tripMask, c))
                        model->setData(index, c,
                                       press ? CalendarModel::PressMonthCommand
                                             : CalendarModel::ReleaseMonthCommand);
                    break;
                }
            }
        }
    }
    // The base class gets the event even after a command was sent, and its answer decides whether
    // the event counts as handled.
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}
