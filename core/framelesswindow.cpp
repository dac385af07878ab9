/*
 * Builds the rounded one-bit mask and the button style sheet for frameless windows.
 */
#include "framelesswindow.h"

#include <QPainter>

QBitmap roundedWindowMask(const QSize &size)
{
    QBitmap shape(size);
    shape.fill(Qt::color0); // white: cut away
    QPainter painter(&shape);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::color1); // black: kept
    painter.drawRoundedRect(shape.rect(), 10, 10, Qt::AbsoluteSize);
    painter.end();
    return shape;
}

QString pictureButtonStyle(const QString &normal, const QString &pressed)
{
    // The two-argument arg() fills both places in one pass, so a "%2" inside the first path is not
    // substituted.
    return QStringLiteral("QPushButton{ border-image:url(%1);background-color:#00000000;}"
                          "QPushButton:pressed { border-image:url(%2); }")
        .arg(normal, pressed);
}
