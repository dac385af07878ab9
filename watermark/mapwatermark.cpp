/*
 * Draws a recorded track and a marker that moves along it. setMapData shifts a copy of the track
 * to start at zero and expands it into evenly timed positions, specifyData picks one of them, and
 * paintEvent draws the result. Everything painted from the track goes through project, so the
 * paths, dots and arrow share one scale. That scale follows the sizes set by setResize.
 */
#include "mapwatermark.h"

#include <QIcon>
#include <QPainter>
#include <QPainterPath>
#include <QTransform>

#include "artwork.h"
#include "overlaymath.h"
#include "vexa_global.h"

namespace {
const char *const backgroundPicture = ":/image/blackStyle/video_map_BG.svg";
const char *const iconPicture = ":/image/map_icon.png";

QPen trackPen(const QColor &colour, int width)
{
    return QPen(colour, width, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
}
} // namespace

MapWaterMark::MapWaterMark(QWidget *parent) : QWidget(parent)
{
    qRegisterMetaType<DrawInfo_t>("DrawInfo_t");
    // Shown at its remembered size until someone calls setResize.
    resize(overlaySize);
}

void MapWaterMark::setResize(QSize size)
{
    overlaySize = size;
    setFixedSize(size);
    const OverlayMath::MapSizes s = OverlayMath::mapSizes(size);
    dotRadius = s.dotRadius;
    iconSize = s.iconSize;
    margin = s.margin;
    lineWidth = s.lineWidth;
    update();
}

void MapWaterMark::setMapData(QVector<VideoInfo_t> &vi, DrawInfo_t box)
{
    if (vi.isEmpty())
        return;
    trackData = vi;
    drawInfo = box;
    // The shift must come before the expansion: it rewrites both the samples and the latitude
    // bounds in drawInfo, and project expects positions and spans in these shifted coordinates. It
    // works on the member copies, so the caller's track stays as it was.
    OverlayMath::shiftTrack(trackData, drawInfo);
    continuousData.clear();
    OverlayMath::appendPositions(trackData, VEXA_global::fpsNumber, continuousData);
    currentIndex = 0;
    update();
}

void MapWaterMark::specifyData(int index)
{
    setUpdatesEnabled(false);
    if (index >= 0 && index < continuousData.size())
        currentIndex = index;
    // This schedules a repaint even when the index was refused.
    setUpdatesEnabled(true);
}

QPointF MapWaterMark::project(const VideoInfo_t &position) const
{
    const int side = overlaySize.height() - 2 * margin;
    const double spanX = drawInfo.maxLongitude - drawInfo.minLongitude;
    const double spanY = drawInfo.maxLatitude - drawInfo.minLatitude;
    return QPointF(OverlayMath::projectAxis(position.longitude, spanX, side, margin),
                   OverlayMath::projectAxis(position.latitude, spanY, side, margin));
}

void MapWaterMark::paintEvent(QPaintEvent *)
{
    // A track of one sample, or a rate of 0, yields no interpolated positions, and then nothing is
    // drawn, not even the background.
    if (trackData.isEmpty() || continuousData.isEmpty())
        return;

    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(0, 0, artworkPixmap(QLatin1String(backgroundPicture), size()));

    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);

    QPainterPath whole;
    whole.moveTo(project(trackData.first()));
    for (int k = 1; k < trackData.size(); ++k)
        whole.lineTo(project(trackData.at(k)));
    painter.setPen(trackPen(QColor(0xFF, 0xFF, 0xFF), lineWidth));
    painter.drawPath(whole);

    // The positions stop one step short of the last sample: two samples at 30 per second give
    // indexes 0 to 29, the last 29/30 of the way. The red path therefore ends just before the cyan
    // dot.
    const int count = continuousData.size();
    const int shown = qBound(0, currentIndex, count - 1);
    QPainterPath travelled;
    travelled.moveTo(project(continuousData.first()));
    for (int k = 1; k <= shown; ++k)
        travelled.lineTo(project(continuousData.at(k)));
    painter.setPen(trackPen(QColor(0xFF, 0x00, 0x00), lineWidth));
    painter.drawPath(travelled);

    painter.setPen(trackPen(QColor(0x00, 0x00, 0x00), 2));
    const auto dot = [&](const QPointF &c, const QColor &colour) {
        painter.setBrush(colour);
        painter.drawEllipse(QRectF(c.x() - dotRadius, c.y() - dotRadius, 2 * dotRadius, 2 * dotRadius));
    };
    dot(project(trackData.first()), QColor(0x00, 0xFF, 0x00));
    dot(project(trackData.last()), QColor(0x00, 0xFF, 0xFF));

    const int i = currentIndex;
    if (i >= count)
        return;
    double angle = 0;
    // The arrow points towards the next position. The last position has none, so it takes the
    // direction of the step leading to it, and a single position leaves the angle at 0.
    if (i + 1 < count)
        angle = OverlayMath::arrowRotation(project(continuousData.at(i)), project(continuousData.at(i + 1)));
    else if (count > 1 && i == count - 1)
        angle = OverlayMath::arrowRotation(project(continuousData.at(i - 1)), project(continuousData.at(i)));
    const QPixmap icon = QIcon(QLatin1String(iconPicture)).pixmap(QSize(iconSize, iconSize));
    const QPixmap turned = icon.transformed(QTransform().rotate(angle), Qt::FastTransformation);
    // Rotation enlarges the pixmap's bounding box, so the arrow is centred with the turned size,
    // not iconSize.
    const QPointF at = project(continuousData.at(i));
    painter.drawPixmap(QPointF(at.x() - turned.width() / 2, at.y() - turned.height() / 2), turned);
}
