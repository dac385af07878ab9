/*
 * Works out where a video picture lies on its surface, paints it in software, and tells the engine
 * which picture size the view needs. View changes (region, widget size, visibility, screen) and a
 * new frame size lead to updateRenderSize(), which signals only a changed size. Pictures come back
 * through setFrame() and are kept until the next paint. Until a picture of the new size arrives,
 * the old one is scaled by placePicture(), so the view never waits for the engine.
 */
#include "media/videooutput.h"

#include "media/glvideosurface.h"
#include "media/renderpath.h"
#include "media/videosurface.h"

#include <QEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace media {

namespace {

// Fits the region into the surface by the tighter axis and centres it. A 1920x1080 region on a
// 1000x1000 surface becomes 1000x562.5 at (0, 218.75), leaving bars above and below.
QRectF regionTarget(const QRectF &roi, const QSize &surface)
{
    if (roi.width() <= 0 || roi.height() <= 0 || surface.isEmpty())
        return QRectF();
    const qreal scale = std::min(surface.width() / roi.width(), surface.height() / roi.height());
    const QSizeF size = roi.size() * scale;
    return QRectF(QPointF((surface.width() - size.width()) / 2, (surface.height() - size.height()) / 2),
                  size);
}

} // namespace

PicturePlacement placePicture(const QSize &pictureSize, const QSize &frameSize, const QRectF &roi,
                              const QSize &surface)
{
    PicturePlacement place;
    if (pictureSize.isEmpty() || frameSize.isEmpty())
        return place;
    place.target = regionTarget(roi, surface);
    if (place.target.isEmpty())
        return place;
    // The region is in frame pixels but the picture may be smaller: for a 960x540 picture of a
    // 1920x1080 frame both factors are 0.5, so a region at x 400, 800 wide, is read at x 200, 400
    // wide.
    const qreal sx = qreal(pictureSize.width()) / frameSize.width();
    const qreal sy = qreal(pictureSize.height()) / frameSize.height();
    place.source = QRectF(roi.x() * sx, roi.y() * sy, roi.width() * sx, roi.height() * sy);
    // Rendered for this view: the region has the target's size, give or take
    // the rounding of the picture's size to whole pixels.
    if (std::abs(place.source.width() - place.target.width()) >= 1.0 ||
        std::abs(place.source.height() - place.target.height()) >= 1.0)
        return place;
    // One rounded size serves both rectangles; rounding them separately could leave them a pixel
    // apart and force scaling.
    const QSize size(qRound(place.source.width()), qRound(place.source.height()));
    QRect source(QPoint(qRound(place.source.x()), qRound(place.source.y())), size);
    QRect target(QPoint(qRound(place.target.center().x() - size.width() / 2.0),
                        qRound(place.target.center().y() - size.height() / 2.0)),
                 size);
    // A region reaching past the frame shows background there.
    const QRect inside = source.intersected(QRect(QPoint(0, 0), pictureSize));
    // Shifts the target by whatever was cut off at the left and top. A source starting at x -10 is
    // cut to start at 0, and the target moves 10 pixels right.
    target = QRect(target.topLeft() + (inside.topLeft() - source.topLeft()), inside.size());
    place.oneToOne = true;
    place.blitSource = inside;
    place.blitTarget = target;
    return place;
}

QSize pictureSizeFor(const QSize &frameSize, const QRectF &roi, const QSize &surface)
{
    if (frameSize.isEmpty() || surface.isEmpty() || roi.width() <= 0 || roi.height() <= 0)
        return QSize();
    const qreal scale = std::min(surface.width() / roi.width(), surface.height() / roi.height());
    // Never larger than both the frame and the surface: past that, deeper
    // zoom scales the picture up instead of rendering ever larger ones.
    const qreal fit =
        std::min(qreal(surface.width()) / frameSize.width(), qreal(surface.height()) / frameSize.height());
    // For a 1920x1080 frame on a 960x540 surface, the whole frame gives 0.5 and a 960x540 picture.
    // A 480x270 region asks for 2, but fit is 0.5, so the limit is 1 and the picture stays at
    // 1920x1080.
    const qreal s = std::min(scale, std::max<qreal>(1.0, fit));
    return QSize(std::max(1, qRound(frameSize.width() * s)), std::max(1, qRound(frameSize.height() * s)));
}

void VideoSurface::noteSurfaceEvent(VideoOutput *output, const QEvent *event)
{
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::Resize:
    // A move to another screen can change the device pixel ratio, and with it the render size,
    // while the widget's own size stays the same.
    case QEvent::ScreenChangeInternal:
        if (output)
            output->updateRenderSize();
        break;
    default:
        break;
    }
}

// Paints the picture of its VideoOutput with the toolkit's raster painter.
class RasterSurface : public QWidget, public VideoSurface
{
public:
    // The attribute stops Qt from clearing the widget before a paint, so paintEvent() has to fill
    // the background itself.
    explicit RasterSurface(VideoOutput *output) : m_output(output) { setAttribute(Qt::WA_OpaquePaintEvent); }
    QWidget *widget() override { return this; }
    void detach() override { m_output = nullptr; }

protected:
    bool event(QEvent *event) override
    {
        noteSurfaceEvent(m_output, event);
        return QWidget::event(event);
    }

    void paintEvent(QPaintEvent *event) override
    {
        QPainter painter(this);
        const QColor background = m_output ? m_output->m_background : QColor(Qt::black);
        if (!m_output || m_output->m_frame.isNull() || width() <= 0 || height() <= 0) {
            painter.fillRect(event->rect(), background);
            return;
        }
        // Device pixels from here on: a picture rendered for this view is
        // copied as it is.
        const qreal dpr = devicePixelRatioF();
        // Cancels the painter's own scaling: at a ratio of 1.5, an 800x600 widget is painted as
        // 1200x900 units.
        painter.scale(1 / dpr, 1 / dpr);
        const QSize device(qRound(width() * dpr), qRound(height() * dpr));
        const QImage &frame = m_output->m_frame;
        // The frame size stored with this picture, not the latest known one, so that a picture
        // left from before a size change is still mapped correctly.
        const QSize frameSize = m_output->m_pictureFrameSize;
        const QRectF roi = m_output->m_roi.width() > 0 && m_output->m_roi.height() > 0
                               ? m_output->m_roi
                               : QRectF(QPointF(0, 0), QSizeF(frameSize));
        const PicturePlacement place = placePicture(frame.size(), frameSize, roi, device);
        const QRect shown = place.oneToOne ? place.blitTarget : place.target.toAlignedRect();
        // Background only around the picture.
        const QRegion outside = QRegion(QRect(QPoint(0, 0), device)).subtracted(QRegion(shown));
        for (const QRect &r : outside)
            painter.fillRect(r, background);
        if (place.oneToOne) {
            painter.drawImage(place.blitTarget.topLeft(), frame, place.blitSource);
        } else if (!place.target.isEmpty()) {
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            painter.drawImage(place.target, frame, place.source);
        }
        // Not reached by the early return above: a surface without a picture reports no paint.
        emit m_output->framePainted();
    }

private:
    VideoOutput *m_output;
};

VideoOutput::VideoOutput(QObject *parent) : QObject(parent)
{
    VideoSurface *surface = nullptr;
    if (renderPath() == RenderPath::OpenGL)
        surface = createGlSurface(this);
    // Also the fallback when the OpenGL surface could not be created.
    if (!surface)
        surface = new RasterSurface(this);
    // Both members refer to the same object, but only m_surface becomes null when a parent widget
    // deletes it. Test m_surface before using m_painter.
    m_painter = surface;
    m_surface = surface->widget();
}

VideoOutput::~VideoOutput()
{
    // The surface may have been adopted by a parent widget; it goes with us.
    if (m_surface) {
        // Cuts the surface's pointer back to this output first, so that nothing during its
        // deletion can call into an object being destroyed.
        m_painter->detach();
        delete m_surface.data();
    }
}

QWidget *VideoOutput::widget() const
{
    return m_surface.data();
}

void VideoOutput::repaint()
{
    if (m_surface)
        m_surface->update();
}

void VideoOutput::setBackgroundColor(const QColor &color)
{
    m_background = color;
    repaint();
}

void VideoOutput::setRegionOfInterest(const QRectF &roi)
{
    m_roi = roi;
    // Shows the new region at once from the picture at hand; the next line then asks for one of
    // the right size if that changed.
    repaint();
    updateRenderSize();
}

void VideoOutput::setRegionOfInterest(qreal x, qreal y, qreal width, qreal height)
{
    setRegionOfInterest(QRectF(x, y, width, height));
}

QRectF VideoOutput::realROI() const
{
    if (m_roi.width() <= 0 || m_roi.height() <= 0)
        return QRectF(QPointF(0, 0), QSizeF(m_frameSize));
    return m_roi;
}

int VideoOutput::rendererWidth() const
{
    return m_surface ? m_surface->width() : 0;
}

int VideoOutput::rendererHeight() const
{
    return m_surface ? m_surface->height() : 0;
}

// Frame pixels per widget pixel, the inverse of a scale: 1920x1080 shown on a 960x600 widget gives
// max(2, 1.8) = 2. Returns 0 when the widget has no area.
qreal VideoOutput::zoom() const
{
    const QRectF roi = realROI();
    const int w = rendererWidth();
    const int h = rendererHeight();
    if (w <= 0 || h <= 0)
        return 0;
    return std::max(roi.width() / w, roi.height() / h);
}

// Measures from the centre, which region and widget share. In a 960x600 widget showing 1920x1080,
// point (0, 0) maps to (0, -60): points on the bars fall outside the frame and are not clamped.
QPointF VideoOutput::mapToFrame(const QPointF &point) const
{
    const QPointF centre(rendererWidth() / 2.0, rendererHeight() / 2.0);
    return realROI().center() + (point - centre) * zoom();
}

QPointF VideoOutput::mapFromFrame(const QPointF &point) const
{
    const QPointF centre(rendererWidth() / 2.0, rendererHeight() / 2.0);
    const qreal z = zoom();
    // Zero when the widget has no area, or when no region is set and the frame size is unknown;
    // dividing by it must be avoided.
    if (z <= 0)
        return centre;
    return centre + (point - realROI().center()) / z;
}

QSize VideoOutput::pictureSize() const
{
    if (m_glFrame)
        return m_glFrame->size;
    return m_frame.size();
}

void VideoOutput::updateRenderSize()
{
    // Stays an invalid QSize while hidden, the same value pictureSizeFor() returns when there is
    // nothing to render, so going from one such state to the other signals nothing.
    QSize size;
    if (m_surface && m_surface->isVisible()) {
        const qreal dpr = m_surface->devicePixelRatioF();
        const QSize device(qRound(m_surface->width() * dpr), qRound(m_surface->height() * dpr));
        size = pictureSizeFor(m_frameSize, realROI(), device);
    }
    if (size == m_renderSize)
        return;
    m_renderSize = size;
    emit renderSizeChanged(size);
}

void VideoOutput::frameSizeKnown(const QSize &size)
{
    if (size.isEmpty() || size == m_frameSize)
        return;
    // Stored before the signal and the update, since both realROI() and updateRenderSize() read
    // it.
    m_frameSize = size;
    emit videoFrameSizeChanged(m_frameSize);
    updateRenderSize();
}

void VideoOutput::setVideoFrameSize(const QSize &size)
{
    frameSizeKnown(size);
}

void VideoOutput::setFrame(const QImage &frame)
{
    setFrame(frame, frame.size());
}

void VideoOutput::setFrame(const QImage &picture, const QSize &frameSize)
{
    m_frame = picture;
    // Only one kind of picture is held at a time; pictureSize() would otherwise go on reporting
    // the old texture's size.
    m_glFrame.reset();
    m_pictureFrameSize = frameSize;
    // A null picture removes what is shown but leaves the known frame size, and frameReceived() is
    // still emitted.
    if (!picture.isNull())
        frameSizeKnown(frameSize);
    repaint();
    emit frameReceived();
}

void VideoOutput::setFrame(const std::shared_ptr<GlFrame> &picture, const QSize &frameSize)
{
    // Mirrors the overload above: the image in memory is dropped, and ownership of the texture
    // frame is shared with the caller.
    m_frame = QImage();
    m_glFrame = picture;
    m_pictureFrameSize = frameSize;
    if (picture)
        frameSizeKnown(frameSize);
    repaint();
    emit frameReceived();
}

// Drops the picture but keeps the frame size, region and render size, so mapping between widget
// and frame goes on working. Unlike setFrame() with a null picture, it does not emit
// frameReceived().
void VideoOutput::clear()
{
    m_frame = QImage();
    m_glFrame.reset();
    repaint();
}

} // namespace media
