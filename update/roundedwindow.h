#pragma once

#include <QPoint>
#include <QPointF>

class QWidget;

// Helpers shared by the frameless help and about windows.

// A position rounded to whole pixels, halves rounded up (towards +infinity).
QPoint roundHalfUp(const QPointF &point);

// Cuts the window to a rounded rectangle over its whole size with 10-pixel
// corner radii.
void setRoundedMask(QWidget *window);
