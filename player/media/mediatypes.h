#pragma once

#include <QHash>
#include <QMetaType>
#include <QString>
#include <QTime>

namespace media {

// Status of the medium a player holds. The numbers are stable: receivers
// compare against them (7 is the end of a file).
enum MediaStatus {
    UnknownMediaStatus = 0,
    NoMedia = 1,
    LoadingMedia = 2,
    LoadedMedia = 3,
    StalledMedia = 4,
    BufferingMedia = 5,
    BufferedMedia = 6,
    EndOfMedia = 7,
    InvalidMedia = 8
};

// Playback state. A paused player still counts as playing for isPlaying().
enum State { StoppedState = 0, PlayingState = 1, PausedState = 2 };

// What is known about the loaded file. Filled from a container probe when the
// file is opened, so it is complete before durationChanged() is delivered; the
// decoded size is corrected from the engine once it reports it.
struct Statistics {
    struct Common {
        bool available = false;
        QString codec;
        QTime total_time;                 // duration as a time of day (wraps at 24 h)
        QHash<QString, QString> metadata; // the stream's own tags
    };
    struct VideoOnly {
        int width = 0;
        int height = 0;
        int coded_width = 0;
        int coded_height = 0;
        qreal frame_rate = 0;
        // Where the picture begins and ends on the file's time line (the positions
        // the player reports), in milliseconds; 0 and 0 when not known.
        qint64 start = 0;
        qint64 end = 0;
    };

    QString url;
    qint64 duration = 0; // milliseconds
    // A file cut short (a copy broken off: its header names pictures whose data is not
    // in the file): where its readable pictures end on its time line, in milliseconds;
    // 0 for a whole file.
    qint64 readable_end = 0;
    QHash<QString, QString> metadata; // container tags
    Common video;
    Common audio;
    VideoOnly video_only;
};

} // namespace media

Q_DECLARE_METATYPE(media::MediaStatus)
Q_DECLARE_METATYPE(media::State)
