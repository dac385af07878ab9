#include "media/videocapture.h"

#include <QMetaObject>

namespace media {

VideoCapture::VideoCapture(FrameSource source, QObject *parent) : QObject(parent), m_source(std::move(source))
{
}

void VideoCapture::capture()
{
    const QImage frame = m_source ? m_source() : QImage();
    QMetaObject::invokeMethod(
        this,
        [this, frame] {
            if (frame.isNull())
                emit failed();
            else
                emit imageCaptured(frame);
        },
        Qt::QueuedConnection);
}

} // namespace media
