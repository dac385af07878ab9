#pragma once

#include <QColor>
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QRectF>
#include <QSize>

#include <memory>

class QWidget;

namespace media {

class VideoSurface;
class GlFrame;

// The renderer a player draws into. It shows the region of interest of the
// video's frame on widget(), aspect ratio kept, centred, the background colour
// elsewhere.
//
// The engine renders the whole frame at renderSize(): the size at which the
// region of interest comes out at the surface's own device pixels (never
// larger than both the frame and the surface: deeper zoom is scaled up on
// screen). Such a picture is painted 1:1, without scaling; a picture of
// another size (given by other engines, or one rendered before the view
// changed and not yet replaced) is scaled to fit.
//
// widget() is an ordinary QWidget (an OpenGL widget on the OpenGL path): it
// can hold child widgets and layouts, can be resized to 0x0 and back, and lets
// mouse, wheel and drag events pass to its parent.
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

    // Size of the video's frame; 0x0 before the first one.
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

    // The latest picture (null before the first one and after clear()): the
    // whole frame, at the size it was given or rendered at. Null on the
    // OpenGL path, whose pictures stay in graphics memory.
    QImage currentFrame() const { return m_frame; }
    // Size of the latest picture, in memory or in graphics memory; empty
    // when there is none.
    QSize pictureSize() const;

    // Size at which the engine renders the whole frame for the picture shown
    // now; an empty size while nothing needs a picture (the surface is hidden
    // or empty, the frame size is unknown). renderSizeChanged() tells each
    // change.
    QSize renderSize() const { return m_renderSize; }

    // Called by the playback engine.
    // The frame at the video's own size.
    void setFrame(const QImage &frame);
    // The whole frame of `frameSize` pixels, rendered at picture.size().
    void setFrame(const QImage &picture, const QSize &frameSize);
    // The whole frame of `frameSize` pixels, rendered into an OpenGL texture
    // (OpenGL path only).
    void setFrame(const std::shared_ptr<GlFrame> &picture, const QSize &frameSize);
    // The frame size, once the engine knows it (before the first picture).
    void setVideoFrameSize(const QSize &size);
    void clear();

signals:
    void videoFrameSizeChanged(const QSize &size);
    void frameReceived();
    void framePainted();
    void renderSizeChanged(const QSize &size);

private:
    friend class RasterSurface;
    friend class GlSurface;
    friend class VideoSurface;
    qreal zoom() const;
    void updateRenderSize();
    void frameSizeKnown(const QSize &size);
    void repaint();

    QPointer<QWidget> m_surface;
    VideoSurface *m_painter = nullptr; // the surface's own side of m_surface
    QColor m_background = Qt::black;
    QImage m_frame;
    std::shared_ptr<GlFrame> m_glFrame;
    QSize m_frameSize{0, 0};
    QSize m_pictureFrameSize{0, 0}; // frame size the current picture shows
    QSize m_renderSize;
    QRectF m_roi;
};

} // namespace media
