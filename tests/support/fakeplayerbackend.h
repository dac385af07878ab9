#pragma once

// A scripted engine for media::Player, so that code built on the player can be
// tested without libmpv and without media files:
//
//   auto *fake = new FakePlayerBackend;
//   media::Player player(std::unique_ptr<media::PlayerBackend>(fake));
//   player.setFile(path);          // the path must be an existing regular file
//   player.load();                 // fake->openedPath == path
//   fake->finishLoad(3000);        // loaded(), LoadedMedia, durationChanged(3000)
//   fake->setPosition(1200);       // what the next position reports carry
//   fake->finishSeek();            // a pending seek completes
//   fake->finishStep();            // a forward frame step shows the next picture
//   fake->reachEnd();              // EndOfMedia, stopped()
//
// With `autoLoad` set, every open() answers by itself (one event-loop pass
// later) with `statistics`; with `autoSeek`, every seek and every forward frame
// step completes likewise (a step moves one frame of `statistics`).

#include "media/playerbackend.h"
#include "media/videooutput.h"

#include <QHash>
#include <QPointer>
#include <QStringList>
#include <QTimer>

class FakePlayerBackend : public media::PlayerBackend
{
public:
    // What the player asked for, in order, e.g. "open /x.mp4", "pause 0",
    // "seek 1500", "step 1", "step 0", "speed 2", "volume 4", "close".
    QStringList calls;
    QString openedPath;
    bool paused = true;
    qreal speed = 1.0;
    qreal volume = 1.0;
    bool mute = false;
    bool pictureHeld = false;
    qint64 lastSeek = -1;
    QPointer<media::VideoOutput> renderer;

    qint64 currentPosition = 0;
    QImage frame;

    bool autoLoad = false;
    bool autoSeek = false;
    // Files that canOpen() refuses, with the reason; with `autoLoad`, open()
    // of one fails with it.
    QHash<QString, QString> refused;
    media::Statistics statistics = makeStatistics(3000);

    static media::Statistics makeStatistics(qint64 durationMs, QSize size = QSize(1920, 1080),
                                            const QHash<QString, QString> &videoTags = {})
    {
        media::Statistics s;
        s.duration = durationMs;
        s.video.available = true;
        s.video.total_time = QTime(0, 0).addMSecs(int(durationMs));
        s.video.metadata = videoTags;
        s.video_only.width = s.video_only.coded_width = size.width();
        s.video_only.height = s.video_only.coded_height = size.height();
        return s;
    }

    // Scripting.
    void finishLoad(qint64 durationMs) { finishLoad(makeStatistics(durationMs)); }
    void finishLoad(const media::Statistics &s)
    {
        currentPosition = 0;
        listener()->backendLoaded(s);
    }
    void failLoad(const QString &reason = QStringLiteral("it is not a video file the player can read"))
    {
        listener()->backendFailed(reason);
    }
    void setPosition(qint64 ms) { currentPosition = ms; }
    void finishSeek(qint64 reached = -1)
    {
        currentPosition = reached >= 0 ? reached : lastSeek;
        listener()->backendSeekFinished();
    }
    // The forward step under way shows its picture (by default the next frame).
    void finishStep(qint64 reached = -1)
    {
        currentPosition = reached >= 0 ? reached : currentPosition + frameMs();
        listener()->backendStepFinished();
    }
    void reachEnd() { listener()->backendEnded(); }
    qint64 frameMs() const
    {
        return statistics.video_only.frame_rate > 0 ? qint64(1000 / statistics.video_only.frame_rate) : 40;
    }

    // media::PlayerBackend
    bool canOpen(const QString &path, QString *why) override
    {
        if (!refused.contains(path))
            return true;
        *why = refused.value(path);
        return false;
    }
    void open(const QString &path) override
    {
        openedPath = path;
        calls << QStringLiteral("open %1").arg(path);
        if (autoLoad)
            QTimer::singleShot(0, &m_context, [this, path] {
                if (openedPath != path)
                    return;
                if (refused.contains(path))
                    failLoad(refused.value(path));
                else
                    finishLoad(statistics);
            });
    }
    void close() override
    {
        calls << QStringLiteral("close");
        openedPath.clear();
        currentPosition = 0;
    }
    void setPaused(bool p) override
    {
        paused = p;
        calls << QStringLiteral("pause %1").arg(int(p));
    }
    void seek(qint64 ms) override
    {
        lastSeek = ms;
        calls << QStringLiteral("seek %1").arg(ms);
        // As the engine does: a seek sent before the one under way completed abandons it,
        // and only the latest completes.
        const int sent = ++m_seeksSent;
        if (autoSeek)
            QTimer::singleShot(0, &m_context, [this, ms, sent] {
                if (sent == m_seeksSent)
                    finishSeek(ms);
            });
    }
    void frameStep() override
    {
        paused = true;
        calls << QStringLiteral("step 1");
        if (autoSeek)
            QTimer::singleShot(0, &m_context, [this] { finishStep(); });
    }
    void setSpeed(qreal s) override
    {
        speed = s;
        calls << QStringLiteral("speed %1").arg(s);
    }
    void setVolume(qreal gain) override
    {
        volume = gain;
        calls << QStringLiteral("volume %1").arg(gain);
    }
    void setMute(bool m) override { mute = m; }
    void setRenderer(media::VideoOutput *output) override { renderer = output; }
    void holdPicture(bool hold) override { pictureHeld = hold; }
    qint64 position() const override { return currentPosition; }
    QImage currentFrame() const override { return frame; }

private:
    QObject m_context; // scheduled answers die with the fake
    int m_seeksSent = 0;
};
