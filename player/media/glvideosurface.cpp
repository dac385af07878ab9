#include "media/glvideosurface.h"

#include "media/videooutput.h"
#include "media/videosurface.h"

#include <QEvent>
#include <QOpenGLFunctions>
#include <QOpenGLTexture>
#include <QOpenGLTextureBlitter>
#include <QOpenGLWidget>

#include <memory>

namespace media {

// Shows the picture of its VideoOutput with OpenGL: a texture the engine drew
// (scaled by the graphics card only while the view waits for a picture drawn
// for it), or an image another engine handed over.
class GlSurface : public QOpenGLWidget, public VideoSurface, protected QOpenGLFunctions
{
public:
    explicit GlSurface(VideoOutput *output) : m_output(output) {}
    ~GlSurface() override
    {
        makeCurrent();
        m_image.reset();
        m_blitter.destroy();
        doneCurrent();
    }
    QWidget *widget() override { return this; }
    void detach() override { m_output = nullptr; }

protected:
    bool event(QEvent *event) override
    {
        noteSurfaceEvent(m_output, event);
        return QOpenGLWidget::event(event);
    }

    void initializeGL() override
    {
        initializeOpenGLFunctions();
        m_blitter.create();
    }

    void paintGL() override
    {
        const QColor background = m_output ? m_output->m_background : QColor(Qt::black);
        glClearColor(float(background.redF()), float(background.greenF()), float(background.blueF()), 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        if (!m_output || !m_blitter.isCreated())
            return;
        GLuint texture = 0;
        QSize pictureSize;
        const std::shared_ptr<GlFrame> &frame = m_output->m_glFrame;
        if (frame && frame->valid) {
            texture = frame->texture;
            pictureSize = frame->size;
        } else if (!m_output->m_frame.isNull()) {
            // An image (of another engine): uploaded once per picture.
            const QImage &image = m_output->m_frame;
            if (!m_image || m_imageKey != image.cacheKey()) {
                m_image = std::make_unique<QOpenGLTexture>(image);
                m_image->setMinMagFilters(QOpenGLTexture::Linear, QOpenGLTexture::Linear);
                m_image->setWrapMode(QOpenGLTexture::ClampToEdge);
                m_imageKey = image.cacheKey();
            }
            texture = m_image->textureId();
            pictureSize = image.size();
        } else {
            m_image.reset();
            return;
        }
        const qreal dpr = devicePixelRatioF();
        const QSize device(qRound(width() * dpr), qRound(height() * dpr));
        const QSize frameSize = m_output->m_pictureFrameSize;
        const QRectF roi = m_output->m_roi.width() > 0 && m_output->m_roi.height() > 0
                               ? m_output->m_roi
                               : QRectF(QPointF(0, 0), QSizeF(frameSize));
        const PicturePlacement place = placePicture(pictureSize, frameSize, roi, device);
        if (place.target.isEmpty())
            return;
        const QRectF target = place.oneToOne ? QRectF(place.blitTarget) : place.target;
        QRectF source = place.oneToOne ? QRectF(place.blitSource) : place.source;
        // Both kinds of picture hold their top row first, at texture row 0.
        // The blitter's top-left origin reads a texture whose top row is its
        // last and measures the source from there; turning the source
        // upside down within the picture selects the same rows in ours.
        source.moveTop(pictureSize.height() - source.bottom());
        glViewport(0, 0, device.width(), device.height());
        m_blitter.bind();
        m_blitter.blit(texture, QOpenGLTextureBlitter::targetTransform(target, QRect(QPoint(0, 0), device)),
                       QOpenGLTextureBlitter::sourceTransform(source, pictureSize,
                                                              QOpenGLTextureBlitter::OriginTopLeft));
        m_blitter.release();
        emit m_output->framePainted();
    }

private:
    VideoOutput *m_output;
    QOpenGLTextureBlitter m_blitter;
    std::unique_ptr<QOpenGLTexture> m_image;
    qint64 m_imageKey = 0;
};

VideoSurface *createGlSurface(VideoOutput *output)
{
    return new GlSurface(output);
}

} // namespace media
