#pragma once

// Mouse and mask helpers shared by the help and about window tests: events are
// sent directly, with exact fractional positions and the held button, so the
// window's own rounding and drag rules are what is tested.
#include <QApplication>
#include <QMouseEvent>
#include <QRegion>
#include <QWidget>

inline void sendPress(QWidget *target, const QPointF &local)
{
    const QPointF screen = QPointF(target->mapToGlobal(QPoint(0, 0))) + local;
    QMouseEvent event(QEvent::MouseButtonPress, local, local, screen, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

// A move with the left button held, the cursor at `screen`.
inline void sendDrag(QWidget *window, const QPointF &screen)
{
    const QPointF local = screen - QPointF(window->mapToGlobal(QPoint(0, 0)));
    QMouseEvent event(QEvent::MouseMove, local, local, screen, Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window, &event);
}

// The window's corners are cut on a 10-pixel radius: the corner pixels are
// outside the mask, points 10 pixels in along both edges and the middle inside.
inline bool hasRoundedMask(const QWidget &window)
{
    const QRegion mask = window.mask();
    const int w = window.width(), h = window.height();
    if (mask.isEmpty() || mask.boundingRect() != QRect(0, 0, w, h))
        return false;
    for (const QPoint &corner : {QPoint(0, 0), QPoint(w - 1, 0), QPoint(0, h - 1), QPoint(w - 1, h - 1),
                                 QPoint(1, 1), QPoint(w - 2, h - 2)})
        if (mask.contains(corner))
            return false;
    for (const QPoint &inside :
         {QPoint(10, 10), QPoint(w - 11, 10), QPoint(10, h - 11), QPoint(w - 11, h - 11), QPoint(0, h / 2),
          QPoint(w / 2, 0), QPoint(w / 2, h / 2)})
        if (!mask.contains(inside))
            return false;
    return true;
}
