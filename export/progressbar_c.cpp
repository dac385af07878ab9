/*
 * Paints the bar in one pass: the four outline lines first, then a fill whose width is the value's
 * share of the room inside them. The fill is skipped when it would be empty or turned inside out.
 */
#include "progressbar_c.h"

#include <QPaintEvent>
#include <QPainter>
#include <QPen>
#include <QPointF>

ProgressBar_c::ProgressBar_c(QWidget *parent) : QProgressBar(parent) {}

ProgressBar_c::~ProgressBar_c() = default;

void ProgressBar_c::paintEvent(QPaintEvent *event)
{
    const int W = event->rect().width();
    const int H = event->rect().height();
    const int T = borderThick;
    const int S = borderSlope;

    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);

    // Outline: the slanted frame.
    painter.setPen(QPen(QBrush(borderColor), T, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter.drawLine(S, 0, 0, H);
    painter.drawLine(S, 0, W, 0);
    painter.drawLine(0, H, W - S, H);
    painter.drawLine(W, 0, W - S, H);

    // Nothing to fill for a range, value or width that leaves no room.
    const int room = W - S - T - 3;
    if (maximum() <= 0 || value() < 0 || room < 0)
        return;
    // With W = 561, slope 0, thickness 1 and value 50 of 100, the room is 557 and e about 278.5,
    // so F is 278 and the fill's top edge runs from x = 2 to 277.
    const float e = float(value()) * (float(room) / float(maximum()));
    if (e == 0.0f)
        return;
    const int F = int(e);
    if (F < T + 2) // the fill's right corners would lie left of its left corners
        return;

    const QPointF topLeft(S + T + 1, T + 2);
    const QPointF topRight(S - 1 + F, T + 2);
    const QPointF bottomRight(F + 2, H - T - 2.1);
    const QPointF bottomLeft(T + 4, H - T - 2.1);

    painter.setPen(QPen(QBrush(progressColor), T, Qt::SolidLine));
    painter.setBrush(progressColor);
    // Two triangles that share the diagonal from topRight to bottomLeft make up the fill.
    const QPointF first[3] = {topLeft, bottomLeft, topRight};
    const QPointF second[3] = {topRight, bottomRight, bottomLeft};
    painter.drawPolygon(first, 3);
    painter.drawPolygon(second, 3);
}
