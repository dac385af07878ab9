/*
 * Turns mouse and wheel events into signals without calling QLabel's own handlers. A left press
 * emits click_left() before setMousePressValue(), which is sent for every button.
 */
#include "qlabelcustomized.h"

#include <QMouseEvent>
#include <QWheelEvent>

QLabelCustomized::QLabelCustomized(QWidget *parent) : QLabel(parent) {}

void QLabelCustomized::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        emit click_left();
    emit setMousePressValue(event);
}

void QLabelCustomized::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        emit click_left_double();
}

void QLabelCustomized::mouseMoveEvent(QMouseEvent *event)
{
    emit setMouseMoveValue(event);
}

void QLabelCustomized::wheelEvent(QWheelEvent *event)
{
    emit setWheelValue(event);
}
