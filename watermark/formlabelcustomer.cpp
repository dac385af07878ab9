/*
 * Draws the selection frame over the picture and turns pointer positions into a cursor and a
 * handle code. A press switches selectState; the next paint then draws the frame, fills
 * handlePoints and sets handlesValid, and until that has happened moves are ignored. The code left
 * by the last move decides what a left press on a selected label does. Painting and hit testing
 * take the squares from the same function, so they agree at every size.
 */
#include "formlabelcustomer.h"

#include <QMouseEvent>
#include <QPainter>

#include <array>

namespace {

const QColor frameColour(0xF3, 0x98, 0x00);

struct Handle {
    QRect square;
    Qt::CursorShape cursor;
    int code;
};

// The eight handles of a w x h label in drawing order: the four corners
// (top-left, bottom-left, top-right, bottom-right), then the middles (top,
// bottom, left, right). Each square runs from (left, top) to left + 5, top + 5.
std::array<Handle, 8> handles(int w, int h)
{
    // Centres a six-pixel square: for w = 200 gx is 97 and the square covers 97 to 102.
    const int gx = (w / 2) - 3;
    const int gy = (h / 2) - 3;
    const auto square = [](int left, int top) { return QRect(QPoint(left, top), QPoint(left + 5, top + 5)); };
    return {{{square(7, 7), Qt::SizeFDiagCursor, 2},
             {square(7, h - 13), Qt::SizeBDiagCursor, 3},
             {square(w - 13, 7), Qt::SizeBDiagCursor, 3},
             {square(w - 13, h - 13), Qt::SizeFDiagCursor, 2},
             {square(gx, 7), Qt::SizeVerCursor, 4},
             {square(gx, h - 13), Qt::SizeVerCursor, 4},
             {square(7, gy), Qt::SizeHorCursor, 5},
             {square(w - 13, gy), Qt::SizeHorCursor, 5}}};
}

} // namespace

FormLabelCustomer::FormLabelCustomer(QWidget *parent) : QLabel(parent) {}

QSize FormLabelCustomer::getSize() const
{
    return geometry().size();
}

void FormLabelCustomer::setSelected(bool selected)
{
    selectState = selected ? 1 : 0;
    // Without tracking Qt reports moves only while a button is held, and the cursor would not
    // follow the handles.
    setMouseTracking(selected);
    if (!selected)
        setCursor(Qt::ArrowCursor);
}

void FormLabelCustomer::mousePressEvent(QMouseEvent *event)
{
    setUpdatesEnabled(false);
    bool passOn = false;
    if (event->button() == Qt::RightButton) {
        setSelected(false);
        passOn = true;
    } else if (event->button() == Qt::LeftButton) {
        if (selectState == 0) {
            setSelected(true);
        } else if (handleCode == 0) {
            setSelected(false);
            passOn = true;
        }
    }
    if (passOn)
        QLabel::mousePressEvent(event); // leaves the press to the video widget
    else
        event->accept();
    // Re-enabling updates also schedules a repaint, which makes the frame appear or vanish;
    // setSelected asks for none.
    setUpdatesEnabled(true);
}

void FormLabelCustomer::mouseMoveEvent(QMouseEvent *event)
{
    if (!handlesValid || handlePoints.size() < 8)
        return;
    const int w = width();
    const int h = height();
    const int x = qRound(event->localPos().x());
    const int y = qRound(event->localPos().y());

    if (x < 7 || x > w - 7 || y < 7 || y > h - 7) {
        setCursor(Qt::SizeAllCursor);
        handleCode = 1;
    } else {
        Qt::CursorShape cursor = Qt::ArrowCursor;
        handleCode = 0;
        for (const Handle &handle : handles(w, h)) {
            const QRect &r = handle.square;
            // The hit area is seven pixels wide, as drawRect's outline reaches one pixel past the
            // rectangle.
            if (x >= r.left() && x <= r.left() + 6 && y >= r.top() && y <= r.top() + 6) {
                cursor = handle.cursor;
                handleCode = handle.code;
                // On a very small label squares overlap; the first in drawing order wins, so a
                // corner comes before a middle.
                break;
            }
        }
        setCursor(cursor);
    }
    QLabel::mouseMoveEvent(event);
}

void FormLabelCustomer::paintEvent(QPaintEvent *event)
{
    QLabel::paintEvent(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (selectState != 1) {
        handlesValid = false;
        return;
    }

    const int w = width();
    const int h = height();
    const int gx = (w / 2) - 3;
    const int gy = (h / 2) - 3;
    painter.setPen(QPen(frameColour, 1));
    painter.setBrush(Qt::NoBrush);
    // Each side is two lines that leave room for the middle handle: for w = 200 the top runs from
    // 13 to 97 and from 103 to 187.
    const QLine lines[] = {
        {13, 10, gx, 10},         {gx + 6, 10, w - 13, 10},         // top
        {13, h - 10, gx, h - 10}, {gx + 6, h - 10, w - 13, h - 10}, // bottom
        {10, 13, 10, gy},         {10, gy + 6, 10, h - 13},         // left
        {w - 10, 13, w - 10, gy}, {w - 10, gy + 6, w - 10, h - 13}, // right
    };
    painter.drawLines(lines, 8);

    handlePoints.clear();
    for (const Handle &handle : handles(w, h)) {
        painter.drawRect(handle.square);
        handlePoints.append(handle.square.topLeft());
    }
    handlesValid = true;
}
