#pragma once

#include <QBitmap>
#include <QSize>
#include <QString>

// What the program's frameless windows (export dialog, share wizard, file
// browser, update, help and about windows, overlay editor) have in common.

// The window mask of a frameless window `size` large: a rounded rectangle over
// the whole window with 10-pixel corner radii (white-filled one-bit mask, the
// rounded rectangle filled black, no pen). Each window sets it from its
// paintEvent: setMask(roundedWindowMask(size())).
QBitmap roundedWindowMask(const QSize &size);

// The style sheet of a push button drawn by two pictures: `normal`, and
// `pressed` while it is held down, on a transparent background (the windows'
// close buttons).
QString pictureButtonStyle(const QString &normal, const QString &pressed);
