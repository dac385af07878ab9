#include "slidercustomer3.h"

#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionSlider>

SliderCustomer3::SliderCustomer3(QWidget *parent) : QSlider(parent) {}

void SliderCustomer3::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QSlider::mousePressEvent(event);
        return;
    }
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

    // The ordinary press handling takes the handle at its new place. The
    // click maps over the whole width while the style draws the handle
    // inside the groove's margins, so near the ends the click can miss the
    // moved handle, and the base would then add a page step; hand it a press
    // on the handle instead.
    QStyleOptionSlider option;
    initStyleOption(&option);
    const QRect handle = style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
    if (handle.isEmpty() || handle.contains(p)) {
        QSlider::mousePressEvent(event);
        return;
    }
    QPoint onHandle = p;
    if (orientation() == Qt::Vertical)
        onHandle.setY(handle.center().y());
    else
        onHandle.setX(handle.center().x());
    if (!handle.contains(onHandle))
        onHandle = handle.center();
    QMouseEvent press(event->type(), QPointF(onHandle), event->windowPos(), event->screenPos(),
                      event->button(), event->buttons(), event->modifiers(), event->source());
    QSlider::mousePressEvent(&press);
    event->setAccepted(press.isAccepted());
}
