#pragma once

#include <QImage>
#include <QObject>

#include <functional>

namespace media {

// Grabs the current decoded frame of a player, at the video's own resolution
// (the whole frame, whatever region the renderer shows). The result arrives
// later through imageCaptured() on the main thread; failed() when there is no
// frame to grab.
class VideoCapture : public QObject
{
    Q_OBJECT

public:
    using FrameSource = std::function<QImage()>;

    explicit VideoCapture(FrameSource source, QObject *parent = nullptr);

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
    FrameSource m_source;
    bool m_autoSave = false;
};

} // namespace media
