/*
 * Adds 0.5 and floors each coordinate, so -2.5 gives -2.
 */
#include "roundedwindow.h"

#include <QtMath>

QPoint roundHalfUp(const QPointF &point)
{
    return QPoint(qFloor(point.x() + 0.5), qFloor(point.y() + 0.5));
}
