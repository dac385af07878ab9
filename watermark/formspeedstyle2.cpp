/*
 * Paints a round speed dial from values handed in from outside. The setters store the state, and
 * paintEvent turns it into a picture in layers: arc, face, speed figure, unit name.
 * OverlayMath::dialLayout supplies the geometry, for the arc when the size is set and for the
 * texts on each paint.
 */
#include "formspeedstyle2.h"

#include <QConicalGradient>
#include <QIcon>
#include <QPainter>

#include "overlaymath.h"
#include "vexa_global.h"

namespace {
const char *const facePicture = ":/image/blackStyle/info_speed_edit_01.svg";
}

FormSpeedStyle2::FormSpeedStyle2(QWidget *parent) : QWidget(parent) {}

void FormSpeedStyle2::setResize(QSize size, bool exportFlag)
{
    exportScale = exportFlag;
    setFixedSize(size);
    widgetSize = size;
    if (size.width() != 0) {
        const OverlayMath::DialLayout d = OverlayMath::dialLayout(size.width(), size.height());
        arcOffset = QPoint(d.arcOffset, d.arcOffset);
        arcSide = QSize(d.arcSide, d.arcSide);
    }
}

void FormSpeedStyle2::updateSpeed(QString text, int value)
{
    setUpdatesEnabled(false);
    speedText = text;
    speedValue = value;
    // Switching updates back on makes Qt schedule a repaint, so no update() call is needed.
    setUpdatesEnabled(true);
}

void FormSpeedStyle2::setSpeedType(int type)
{
    speedType = type;
}

void FormSpeedStyle2::paintEvent(QPaintEvent *)
{
    const int w = widgetSize.width();
    const int h = widgetSize.height();
    const int a = arcOffset.x();
    const int s = arcSide.width();

    QPainter painter(this);
    const int centre = (2 * a + s - 1) / 2;
    QConicalGradient gradient(centre, centre, 235);
    gradient.setColorAt(0.0, QColor(0x43, 0x72, 0xc5));
    gradient.setColorAt(0.3, QColor(0x43, 0x72, 0xc5));
    gradient.setColorAt(1.0, QColor(0xff, 0x5c, 0x84));
    painter.setPen(QPen(QBrush(gradient), exportScale ? 23 : 8, Qt::SolidLine, Qt::FlatCap, Qt::BevelJoin));
    painter.setBrush(Qt::NoBrush);
    painter.setRenderHint(QPainter::Antialiasing);
    // Qt counts arc angles in sixteenths of a degree, counterclockwise from three o'clock. The
    // negative sweep therefore runs clockwise: a value of 90 goes from the lower left to the upper
    // left.
    painter.drawArc(QRect(a, a, s, s), (exportScale ? -135 : -134) * 16, -16 * speedValue);

    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (w > 0 && h > 0)
        painter.drawPixmap(0, 0, QIcon(QLatin1String(facePicture)).pixmap(QSize(w, h)));

    const OverlayMath::DialLayout d = OverlayMath::dialLayout(w, h);
    QFont font = VEXA_global::getGlobalFont(true);
    font.setWeight(75);
    font.setFamily(QStringLiteral("Arial"));
    // A point size of 0 is refused: the font keeps the size it had.
    if (d.figurePoints > 0)
        font.setPointSize(d.figurePoints);
    painter.setFont(font);
    painter.setPen(QColor(0xff, 0xff, 0xff));
    painter.drawText(d.figureRect, Qt::AlignCenter, speedText);

    // Below a width of 20 unitPoints is 0, and the unit is drawn at the figure's size, still set
    // in the font.
    if (d.unitPoints > 0)
        font.setPointSize(d.unitPoints);
    painter.setFont(font);
    painter.drawText(d.unitRect, Qt::AlignCenter,
                     speedType != 0 ? QStringLiteral("mph") : QStringLiteral("kmh"));
}
