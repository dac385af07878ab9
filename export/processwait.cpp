/*
 * Turns a picture by timer and paints it at the current angle. autoRotate() arms a single-shot
 * timer; its timeout runs setRotate(), which advances the angle, asks for a repaint and arms the
 * timer again.
 */
#include "processwait.h"

#include <QPainter>
#include <QPixmap>

namespace {
const QString picture = QStringLiteral(":/image/ZENTROKStyle/pw_loading");
}

ProcessWait::ProcessWait(QWidget *parent) : QWidget(parent), imagePath(picture), imageSize(50, 50)
{
    update();
}

ProcessWait::~ProcessWait() = default;

void ProcessWait::initStyle()
{
    imagePath = picture;
}

void ProcessWait::autoRotate(bool on)
{
    if (on) {
        rotateTimer.setInterval(20);
        rotateTimer.setSingleShot(true);
        // A second connection would turn the picture twice per timeout.
        connect(&rotateTimer, &QTimer::timeout, this, &ProcessWait::setRotate, Qt::UniqueConnection);
        rotateTimer.start();
    } else {
        rotateTimer.stop();
        disconnect(&rotateTimer, &QTimer::timeout, this, &ProcessWait::setRotate);
    }
}

void ProcessWait::setRotate()
{
    // Runs 0, 5, ... 350, 355 and then 0 again: 72 positions per turn.
    angle = angle <= 354 ? angle + 5 : 0;
    update();
    rotateTimer.start();
}

void ProcessWait::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    // Loaded at every paint; a picture that does not load leaves the spinner blank.
    const QPixmap image(imagePath);
    if (image.isNull())
        return;
    const int w = imageSize.width();
    const int h = imageSize.height();
    const QPixmap scaled = image.scaled(w, h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // Read from the last call up: the picture's centre (25, 25) goes to the origin, is rotated
    // there and moves back.
    painter.translate(w / 2, h / 2);
    painter.rotate(angle);
    painter.translate(-w / 2, -h / 2);
    painter.drawPixmap(QRect(0, 0, w, h), scaled);
}
