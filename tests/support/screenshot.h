#pragma once

// What the screen shows of a window, and how much of a part of it changed between two
// shots: for drawing that only the composed window shows (widgets over an OpenGL
// picture).

#include <QImage>
#include <QRect>
#include <QScreen>
#include <QWidget>
#include <QWindow>

// The window as the screen shows it (on the OpenGL path with the picture composed in).
inline QImage screenShot(QWidget *window)
{
    QScreen *screen = window->windowHandle()->screen();
    return screen->grabWindow(window->winId()).toImage().convertToFormat(QImage::Format_RGB32);
}

// Pixels of `rect` that differ clearly between two shots.
inline int changedPixels(const QImage &a, const QImage &b, const QRect &rect)
{
    int changed = 0;
    const QRect area = rect.intersected(a.rect()).intersected(b.rect());
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            if (qAbs(qRed(p) - qRed(q)) + qAbs(qGreen(p) - qGreen(q)) + qAbs(qBlue(p) - qBlue(q)) > 60)
                ++changed;
        }
    }
    return changed;
}
