#pragma once

#include <QPointF>
#include <QRect>
#include <QSize>
#include <QVector>

#include "globaldefs.h"
#include "videoinfo.h"

// Size rules and telemetry arithmetic of the overlay objects (map, dashboard,
// speed dial), free of widgets so that they can be checked on their own.
namespace OverlayMath {

// ---- map overlay

// Drawing sizes of a map overlay of `size`.
struct MapSizes {
    int dotRadius = 5;
    int iconSize = 20;
    int margin = 15;
    int lineWidth = 3;
};
MapSizes mapSizes(const QSize &size);

// Turns the track's coordinates into distances from its north-west corner:
// longitude minus the box's `minLongitude`, and the track's largest latitude
// minus the latitude (north is up). The box's latitude bounds are replaced by
// the largest and smallest negated latitude of the track.
void shiftTrack(QVector<VideoInfo_t> &track, DrawInfo_t &box);

// Appends `perSecond` positions for every pair of consecutive shifted samples
// (the last sample itself is not appended). Only the two coordinates are set.
void appendPositions(const QVector<VideoInfo_t> &track, int perSecond, QVector<VideoInfo_t> &positions);

// Widget coordinate of a shifted coordinate `value` on an axis whose track
// span is `span`, drawn on a square of `side` pixels at `margin`. A zero (or
// unusable) span puts the axis at the middle of the square.
double projectAxis(double value, double span, int side, int margin);

// Clockwise rotation in degrees that turns an upward arrow along the line
// from `from` to `to`; a line of zero length gives the arrow pointing right.
double arrowRotation(const QPointF &from, const QPointF &to);

// ---- dashboard overlay

// Appends `perSecond` entries for every pair of consecutive samples: copies of
// the earlier sample with the G-sensor values and speeds moved i/perSecond of
// the way towards the later one.
void appendSeries(const QVector<VideoInfo_t> &samples, int perSecond, QVector<VideoInfo_t> &series);

// Point sizes and bar height of a dashboard `height` pixels high.
struct DashboardSizes {
    int titlePoints = 4; // G-sensor title, axis letters, information cells
    int scalePoints = 4; // the three scale labels under the bars
    int barHeight = 9;
};
DashboardSizes dashboardSizes(int height);

// Bar value of a G-sensor reading on the scale -1 ... +1 (0 ... 100),
// truncated toward zero; an unusable reading gives -1, which no bar accepts.
int gSensorBarValue(double g, double gMin = -1.0, double gMax = 1.0);

// Nearest integer, halves up; 0 for a value that is not a number.
int roundHalfUp(double value);

// ---- speed dial

// Geometry of a speed dial `width` pixels wide and `height` high.
struct DialLayout {
    int arcOffset = 0; // left and top of the arc's square
    int arcSide = 0;   // side of the arc's square
    int figurePoints = 0;
    int unitPoints = 0;
    QRect figureRect;
    QRect unitRect;
};
DialLayout dialLayout(int width, int height);

} // namespace OverlayMath
