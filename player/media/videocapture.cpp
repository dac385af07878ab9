/*
 * Forwards a capture request to the function given at construction and turns the answer into one
 * of two signals.
 */
#include "media/videocapture.h"

#include <QMetaObject>
#include <QPointer>

namespace media {

VideoCapture::VideoCapture(FrameRequest request, QObject *parent)
    : QObject(parent), m_request(std::move(request))
{
}

void VideoCapture::capture()
{
    // The answer may come after this object is deleted; the guarded pointer then makes it a no-op.
    QPointer<VideoCapture> self(this);
    // Always delivered queued: never from inside capture(), also when the
    // engine answers at once.
    auto deliver = [self](const QImage &frame) {
        if (!self)
            return;
        QMetaObject::invokeMethod(
            self.data(),
            [self, frame] {
                if (!self)
                    return;
                if (frame.isNull())
                    emit self->failed();
                else
                    emit self->imageCaptured(frame);
            },
            Qt::QueuedConnection);
    };
    // Without a request function, failed() still arrives through the same queue.
    if (m_request)
        m_request(deliver);
    else
        deliver(QImage());
}

} // namespace media
