/*
 * Paints one picture, scaled to a set size and turned about its centre. The setters store their
 * values and only setSpeed() schedules a repaint, so a new picture or size shows at the next
 * paint. Nothing is drawn until setSize() has given a positive size.
 */
#include "speedstyle.h"

#include <QImageReader>
#include <QPainter>
#include <cmath>

#include "artwork.h"

SpeedStyle::SpeedStyle(QWidget *parent)
    : QWidget(parent), imagePath(QStringLiteral(":/image/speedmark.png")), imageSize(0, 0)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("SpeedStyle"));
    QWidget::resize(100, 100);
    setWindowTitle(QStringLiteral("Form"));
}

void SpeedStyle::setImage(QString path)
{
    imagePath = path;
}

void SpeedStyle::setSpeed(float speed)
{
    // Truncated toward zero; the cast is kept in range for hostile values.
    if (!std::isfinite(speed))
        speed = 0;
    // Converting a float outside the int range is undefined, hence the bounds before the cast;
    // 89.9 becomes 89.
    angle = static_cast<int>(qBound(-100000.0f, speed, 100000.0f));
    update();
}

float SpeedStyle::getSpeed() const
{
    return static_cast<float>(angle);
}

void SpeedStyle::setSize(QSize size)
{
    imageSize = size;
}

void SpeedStyle::paintEvent(QPaintEvent *)
{
    if (imageSize.width() <= 0 || imageSize.height() <= 0)
        return;

    // The key is stored before reading, so a picture that fails to load is not read again on every
    // paint, only after the path or size changes.
    if (cachedPath != imagePath || cachedSize != imageSize) {
        cachedPath = imagePath;
        cachedSize = imageSize;
        cachedPixmap = QPixmap();
        // Reading at the target size keeps vector pictures sharp; raster
        // pictures are scaled smoothly, ignoring their aspect ratio.
        QImageReader reader(artworkPath(imagePath));
        reader.setScaledSize(imageSize);
        const QImage picture = reader.read();
        if (!picture.isNull()) {
            cachedPixmap = QPixmap::fromImage(
                picture.size() == imageSize
                    ? picture
                    : picture.scaled(imageSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        }
    }
    if (cachedPixmap.isNull())
        return;

    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    const qreal halfW = imageSize.width() / 2.0;
    const qreal halfH = imageSize.height() / 2.0;
    // The last transform applies first: the centre moves to the origin, the picture turns, and the
    // centre moves back.
    painter.translate(halfW, halfH);
    painter.rotate(angle);
    painter.translate(-halfW, -halfH);
    painter.drawPixmap(QRect(QPoint(0, 0), imageSize), cachedPixmap);
}
