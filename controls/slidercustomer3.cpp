#include "slidercustomer3.h"

#include <QMouseEvent>

SliderCustomer3::SliderCustomer3(QWidget *parent) : QSlider(parent) {}

void SliderCustomer3::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        const qint64 m = minimum();
        const qint64 span = qint64(maximum()) - m;
        const QPoint p = event->localPos().toPoint();
        qint64 value = m;
        if (orientation() == Qt::Vertical) {
            const int h = height();
            if (h > 0)
                value = m + span * (h - p.y()) / h;
        } else {
            const int w = width();
            if (w > 0)
                value = m + span * p.x() / w;
        }
        setValue(int(qBound<qint64>(minimum(), value, maximum())));
        event->accept();
    }
    QSlider::mousePressEvent(event);
}
