#include "roundedwindow.h"

#include <QBitmap>
#include <QPainter>
#include <QWidget>
#include <QtMath>

QPoint roundHalfUp(const QPointF &point)
{
    return QPoint(qFloor(point.x() + 0.5), qFloor(point.y() + 0.5));
}

void setRoundedMask(QWidget *window)
{
    QBitmap shape(window->size());
    shape.fill(Qt::color0); // white: cut away
    QPainter painter(&shape);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::color1); // black: kept
    painter.drawRoundedRect(shape.rect(), 10, 10, Qt::AbsoluteSize);
    painter.end();
    window->setMask(shape);
}
