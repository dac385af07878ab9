#pragma once

#include <QSize>
#include <QVector>
#include <QWidget>

#include "globaldefs.h"
#include "videoinfo.h"

// Map overlay of the overlay editor: the recording's track on a translucent
// square, the travelled part in red, green start and cyan end dots and a blue
// arrow turned along the direction of travel. The track is expanded to
// VEXA_global::fpsNumber positions per second; an overlay frame index picks
// the position shown.
class MapWaterMark : public QWidget
{
    Q_OBJECT

public:
    explicit MapWaterMark(QWidget *parent = nullptr);

    // Fixes the overlay at `size` and derives dot, icon, margin and line sizes
    // from its smaller side; the drawing square takes its side from the height.
    void setResize(QSize size);
    // The size last given to setResize (100 x 80 before the first call),
    // which the video widget uses while the overlay is dragged.
    QSize getSize() const { return overlaySize; }

    // Shows interpolated position `index`; an index outside the positions
    // keeps the current one.
    void specifyData(int index);

    int getMargin() const { return margin; }
    int getDotRadius() const { return dotRadius; }
    int getLineWidth() const { return lineWidth; }
    int getIconSize() const { return iconSize; }
    int getCurrentIndex() const { return currentIndex; }
    DrawInfo_t getDrawInfo() const { return drawInfo; }
    const QVector<VideoInfo_t> &getTrackData() const { return trackData; }
    const QVector<VideoInfo_t> &getContinuousData() const { return continuousData; }

    // Widget coordinates of a shifted track position.
    QPointF project(const VideoInfo_t &position) const;

public slots:
    // Takes the track (one sample per second) and its bounding box and builds
    // the interpolated positions. An empty track changes nothing; a new track
    // replaces the previous one and shows its first position.
    void setMapData(QVector<VideoInfo_t> &vi, DrawInfo_t drawInfo);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QSize overlaySize{100, 80};
    int margin = 20;
    int dotRadius = 5;
    int lineWidth = 3;
    int iconSize = 20;
    QVector<VideoInfo_t> trackData;
    QVector<VideoInfo_t> continuousData;
    DrawInfo_t drawInfo;
    int currentIndex = 0;
};
