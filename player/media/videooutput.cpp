#include "media/videooutput.h"

#include <QPaintEvent>
#include <QPainter>
#include <QWidget>

#include <algorithm>

namespace media {

// Paints the frame of its VideoOutput. Input events are left to the default
// QWidget handlers, which ignore them so that they reach the parent.
class VideoSurface : public QWidget
{
public:
    explicit VideoSurface(VideoOutput *output) : m_output(output) { setAttribute(Qt::WA_OpaquePaintEvent); }
    void detach() { m_output = nullptr; }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QPainter painter(this);
        const QColor background = m_output ? m_output->m_background : QColor(Qt::black);
        if (!m_output || m_output->m_frame.isNull() || width() <= 0 || height() <= 0) {
            painter.fillRect(event->rect(), background);
            return;
        }
        const QRectF roi = m_output->realROI();
        const QRectF target = targetRect(roi);
        // Background only around the picture.
        const QRegion outside = QRegion(rect()).subtracted(QRegion(target.toAlignedRect()));
        for (const QRect &r : outside)
            painter.fillRect(r, background);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(target, m_output->m_frame, roi);
        emit m_output->framePainted();
    }

private:
    QRectF targetRect(const QRectF &roi) const
    {
        if (roi.width() <= 0 || roi.height() <= 0)
            return QRectF();
        const qreal scale = std::min(width() / roi.width(), height() / roi.height());
        QSizeF size = roi.size() * scale;
        return QRectF(QPointF((width() - size.width()) / 2, (height() - size.height()) / 2), size);
    }

    VideoOutput *m_output;
};

VideoOutput::VideoOutput(QObject *parent) : QObject(parent), m_surface(new VideoSurface(this)) {}

VideoOutput::~VideoOutput()
{
    // The surface may have been adopted by a parent widget; it goes with us.
    if (m_surface) {
        m_surface->detach();
        delete m_surface.data();
    }
}

QWidget *VideoOutput::widget() const
{
    return m_surface.data();
}

void VideoOutput::setBackgroundColor(const QColor &color)
{
    m_background = color;
    if (m_surface)
        m_surface->update();
}

void VideoOutput::setRegionOfInterest(const QRectF &roi)
{
    m_roi = roi;
    if (m_surface)
        m_surface->update();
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

qreal VideoOutput::zoom() const
{
    const QRectF roi = realROI();
    const int w = rendererWidth();
    const int h = rendererHeight();
    if (w <= 0 || h <= 0)
        return 0;
    return std::max(roi.width() / w, roi.height() / h);
}

QPointF VideoOutput::mapToFrame(const QPointF &point) const
{
    const QPointF centre(rendererWidth() / 2.0, rendererHeight() / 2.0);
    return realROI().center() + (point - centre) * zoom();
}

QPointF VideoOutput::mapFromFrame(const QPointF &point) const
{
    const QPointF centre(rendererWidth() / 2.0, rendererHeight() / 2.0);
    const qreal z = zoom();
    if (z <= 0)
        return centre;
    return centre + (point - realROI().center()) / z;
}

void VideoOutput::setFrame(const QImage &frame)
{
    m_frame = frame;
    if (!frame.isNull() && frame.size() != m_frameSize) {
        m_frameSize = frame.size();
        emit videoFrameSizeChanged(m_frameSize);
    }
    if (m_surface)
        m_surface->update();
    emit frameReceived();
}

void VideoOutput::clear()
{
    m_frame = QImage();
    if (m_surface)
        m_surface->update();
}

} // namespace media
