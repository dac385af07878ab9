#pragma once

#include <QColor>
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QRectF>
#include <QSize>

class QWidget;

namespace media {

class VideoSurface;

// The renderer a player draws into. It keeps the latest decoded frame (at the
// video's own resolution) and shows the region of interest of it on widget(),
// aspect ratio kept, centred, the background colour elsewhere.
//
// widget() is an ordinary QWidget: it can hold child widgets and layouts, can
// be resized to 0x0 and back, and lets mouse, wheel and drag events pass to its
// parent.
//
// The region of interest is in frame pixels; an empty region (or none) means
// the whole frame.
class VideoOutput : public QObject
{
    Q_OBJECT

public:
    explicit VideoOutput(QObject *parent = nullptr);
    ~VideoOutput() override;

    QWidget *widget() const;

    void setBackgroundColor(const QColor &color);
    QColor backgroundColor() const { return m_background; }

    // Size of the last frame; 0x0 before the first one.
    QSize videoFrameSize() const { return m_frameSize; }

    QRectF regionOfInterest() const { return m_roi; }
    void setRegionOfInterest(const QRectF &roi);
    void setRegionOfInterest(qreal x, qreal y, qreal width, qreal height);
    // The region actually shown: the region set, or the whole frame when none
    // or an empty one is set.
    QRectF realROI() const;

    // Widget point -> frame point, and back.
    QPointF mapToFrame(const QPointF &point) const;
    QPointF mapFromFrame(const QPointF &point) const;
    int rendererWidth() const;
    int rendererHeight() const;

    // The latest frame (null before the first one and after clear()).
    QImage currentFrame() const { return m_frame; }

    // Called by the playback engine.
    void setFrame(const QImage &frame);
    void clear();

signals:
    void videoFrameSizeChanged(const QSize &size);
    void frameReceived();
    void framePainted();

private:
    friend class VideoSurface;
    qreal zoom() const;

    QPointer<VideoSurface> m_surface;
    QColor m_background = Qt::black;
    QImage m_frame;
    QSize m_frameSize{0, 0};
    QRectF m_roi;
};

} // namespace media
