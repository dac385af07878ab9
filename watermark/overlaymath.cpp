/*
 * Computes overlay sizes and prepares telemetry for drawing, using only arguments and return
 * values and no shared state. For the map, shiftTrack comes first, appendPositions then fills in
 * positions between samples, and projectAxis and arrowRotation turn them into widget coordinates
 * and an angle. The dashboard functions expand samples in the same way and convert readings to bar
 * values or integers, guarding against values that do not fit an int.
 */
#include "overlaymath.h"

#include <QLineF>

#include <algorithm>

#include <cmath>

namespace OverlayMath {

MapSizes mapSizes(const QSize &size)
{
    MapSizes s;
    const int m = size.width() <= size.height() ? size.width() : size.height();
    s.dotRadius = m / 20;
    s.iconSize = m / 8;
    // The icon is never smaller than 20, while the dot falls back to 5 only for sides up to 4. A
    // side of 100 gives dot 5, icon 20 instead of 12, margin 15 and line width 3.
    if (m <= 4) {
        s.dotRadius = 5;
        s.iconSize = 20;
    } else if (m <= 159) {
        s.iconSize = 20;
    }
    s.margin = 3 * s.dotRadius;
    s.lineWidth = int(s.dotRadius * 0.5 + 0.5);
    return s;
}

void shiftTrack(QVector<VideoInfo_t> &track, DrawInfo_t &box)
{
    if (track.isEmpty())
        return;
    double largest = 0 - track.first().latitude;
    double smallest = largest;
    for (VideoInfo_t &sample : track) {
        sample.longitude = sample.longitude - box.minLongitude;
        // Negating makes north the smallest value, matching a y axis that grows downwards.
        // Latitudes 10 and 12 become -10 and -12, and subtracting the smallest leaves 2 and 0, so
        // the northern point is at the top.
        sample.latitude = 0 - sample.latitude;
        largest = std::max(largest, sample.latitude);
        smallest = std::min(smallest, sample.latitude);
    }
    box.maxLatitude = largest;
    box.minLatitude = smallest;
    for (VideoInfo_t &sample : track)
        sample.latitude = sample.latitude - smallest;
}

void appendPositions(const QVector<VideoInfo_t> &track, int perSecond, QVector<VideoInfo_t> &positions)
{
    if (perSecond <= 0)
        return;
    const double f = perSecond;
    for (int k = 0; k + 1 < track.size(); ++k) {
        const double lon0 = track.at(k).longitude;
        const double lon1 = track.at(k + 1).longitude;
        const double lat0 = track.at(k).latitude;
        const double lat1 = track.at(k + 1).latitude;
        for (int i = 0; i < perSecond; ++i) {
            VideoInfo_t p;
            p.longitude = (lon1 - lon0) / f * i + lon0;
            p.latitude = i * ((lat1 - lat0) / f) + lat0;
            positions.append(p);
        }
    }
}

double projectAxis(double value, double span, int side, int margin)
{
    const double middle = margin + side / 2.0;
    if (span == 0 || !std::isfinite(span))
        return middle;
    // Each axis is stretched by its own span to fill the square. With span 10, side 100 and margin
    // 15, a value of 5 lands at 65.
    const double p = value / (span / side) + margin;
    return std::isfinite(p) ? p : middle;
}

double arrowRotation(const QPointF &from, const QPointF &to)
{
    // QLineF measures counterclockwise from the right, while the arrow turns clockwise from
    // pointing up. A line going up has angle 90 and gives 360, a full turn; one going right gives
    // 450, the same as 90.
    return (360 - QLineF(from, to).angle()) + 90;
}

void appendSeries(const QVector<VideoInfo_t> &samples, int perSecond, QVector<VideoInfo_t> &series)
{
    if (perSecond <= 0)
        return;
    const double n = perSecond;
    for (int d = 0; d + 1 < samples.size(); ++d) {
        const VideoInfo_t &a = samples.at(d);
        const VideoInfo_t &b = samples.at(d + 1);
        const double stepX = (double(b.gsensorX) - double(a.gsensorX)) / n;
        const double stepY = (double(b.gsensorY) - double(a.gsensorY)) / n;
        const double stepZ = (double(b.gsensorZ) - double(a.gsensorZ)) / n;
        const double stepKmh = (b.speedKmh - a.speedKmh) / n;
        const double stepMph = (b.speedMph - a.speedMph) / n;
        for (int i = 0; i < perSecond; ++i) {
            // Fields that are not interpolated keep the earlier sample's value for the whole
            // interval.
            VideoInfo_t entry = a;
            entry.gsensorX = float(stepX * i + a.gsensorX);
            entry.gsensorY = float(stepY * i + a.gsensorY);
            entry.gsensorZ = float(stepZ * i + a.gsensorZ);
            entry.speedKmh = stepKmh * i + a.speedKmh;
            entry.speedMph = stepMph * i + a.speedMph;
            series.append(entry);
        }
    }
}

DashboardSizes dashboardSizes(int height)
{
    DashboardSizes s;
    s.barHeight = int(height / 5.5 * 0.4444444444444444);
    if (height >= 120) {
        s.titlePoints = int(0.05 * (height - 120) + 4);
        s.scalePoints = int(0.04 * (height - 120) + 4);
    } else {
        s.titlePoints = 4;
        s.scalePoints = 4;
    }
    return s;
}

int gSensorBarValue(double g, double gMin, double gMax)
{
    const double v = 100 / (gMax - gMin) * (g - gMin);
    // The limit is checked before the cast because converting an out-of-range double to int is
    // undefined. Equal bounds also end here, as the division is then not finite. A reading of 0.5
    // on the default scale gives 75.
    if (!std::isfinite(v) || std::fabs(v) > 1.0e6)
        return -1;
    return int(v);
}

int roundHalfUp(double value)
{
    if (!std::isfinite(value))
        return 0;
    // Using floor after adding a half sends 2.5 to 3 and -2.5 to -2.
    return int(std::floor(std::max(-1.0e9, std::min(1.0e9, value)) + 0.5));
}

DialLayout dialLayout(int width, int height)
{
    DialLayout d;
    const double x = width / 175.0;
    d.arcOffset = int((17 * x + 0.5) * 0.5);
    d.arcSide = int(158 * x + 0.5);
    d.figurePoints = width / 6;
    d.unitPoints = width / 20;
    // Starting above the widget lifts the centred figure. At width 175 the top is -17, and the
    // unit's area starts at 77.
    d.figureRect = QRect(QPoint(0, -(width / 10)), QPoint(width - 1, height - 1));
    d.unitRect = QRect(QPoint(0, int((width / 6) * 2.5 + 5)), QPoint(width - 1, height - 1));
    return d;
}

} // namespace OverlayMath
