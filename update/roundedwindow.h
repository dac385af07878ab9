#pragma once

#include <QPoint>
#include <QPointF>

// Helper shared by the frameless help and about windows (their rounded mask is
// roundedWindowMask in framelesswindow.h).

// A position rounded to whole pixels, halves rounded up (towards +infinity).
QPoint roundHalfUp(const QPointF &point);
