#pragma once

// Rendering helpers shared by the overlay object tests.

#include <QColor>
#include <QDir>
#include <QImage>
#include <QWidget>

#include <cmath>
#include <functional>

namespace overlaytest {

// The widget drawn on its own into an image of its size, over `backdrop`
// (transparent by default). With ZENTROK_SCREENSHOT_DIR set the picture is
// also saved there as `name`.png.
inline QImage renderWidget(QWidget *widget, const QString &name = QString(),
                           const QColor &backdrop = Qt::transparent)
{
    QImage image(widget->size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(backdrop);
    widget->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    const QString shots = qEnvironmentVariable("ZENTROK_SCREENSHOT_DIR");
    if (!shots.isEmpty() && !name.isEmpty())
        image.save(QDir(shots).filePath(name + QLatin1String(".png")));
    return image;
}

// The colour of a pixel with its alpha taken out (a half-covered pixel of an
// antialiased line has its line's colour at half alpha).
inline QColor plainColour(const QImage &image, int x, int y)
{
    return image.convertToFormat(QImage::Format_ARGB32).pixelColor(x, y);
}

inline bool near(const QColor &a, const QColor &b, int tolerance = 40)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

// Pixels for which `test` holds.
inline QVector<QPoint> pixelsWhere(const QImage &image, const std::function<bool(const QColor &)> &test)
{
    const QImage plain = image.convertToFormat(QImage::Format_ARGB32);
    QVector<QPoint> found;
    for (int y = 0; y < plain.height(); ++y)
        for (int x = 0; x < plain.width(); ++x)
            if (test(plain.pixelColor(x, y)))
                found << QPoint(x, y);
    return found;
}

inline bool allTransparent(const QImage &image)
{
    return pixelsWhere(image, [](const QColor &c) { return c.alpha() != 0; }).isEmpty();
}

} // namespace overlaytest
