/*
 * Turns a double click on the frame into a signal that other widgets can connect to.
 */
#include "framecustomized.h"

#include <QMouseEvent>

FrameCustomized::FrameCustomized(QWidget *parent) : QFrame(parent) {}

void FrameCustomized::mouseDoubleClickEvent(QMouseEvent *event)
{
    event->accept();
    emit doubleClicked();
}
