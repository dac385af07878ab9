#pragma once

#include <QImage>
#include <QObject>

#include <functional>

namespace media {

// Grabs the current decoded frame of a player, at the video's own resolution
// (the whole frame, whatever region and size the renderer shows). The result
// arrives later through imageCaptured() on the main thread; failed() when
// there is no frame to grab.
class VideoCapture : public QObject
{
    Q_OBJECT

public:
    // Asks the engine for the frame; the engine answers once through the
    // given function (at once or later, on the main thread) with the frame,
    // or a null image when there is none.
    using FrameRequest = std::function<void(std::function<void(const QImage &)>)>;

    explicit VideoCapture(FrameRequest request, QObject *parent = nullptr);

    // Captured frames are only handed out by signal; the flag is kept for
    // callers that set it.
    void setAutoSave(bool autoSave) { m_autoSave = autoSave; }
    bool autoSave() const { return m_autoSave; }

public slots:
    void capture();

signals:
    void imageCaptured(const QImage &image);
    void failed();

private:
    FrameRequest m_request;
    bool m_autoSave = false;
};

} // namespace media
