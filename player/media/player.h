#pragma once

#include "media/mediatypes.h"
#include "media/playerbackend.h"
#include "media/videooutput.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QVariantHash>

#include <functional>
#include <memory>

namespace media {

class AudioOutput;
class VideoCapture;
class VideoOutput;

// Plays one file for one picture (there is no shared global player).
//
// Behaviour callers rely on:
// - setFile() + load() loads without playing, then loaded(),
//   mediaStatusChanged(LoadedMedia) and durationChanged(ms); statistics() is
//   complete by then. A path that is not an existing regular file ends in
//   InvalidMedia without reaching the engine. After InvalidMedia,
//   errorString() says why in a few words ("the file is empty").
// - play() from Stopped loads if needed and emits started(); while playing or
//   paused on the same file it does nothing. pause(bool) acts only when the
//   state really changes. stop() unloads and clears the picture.
// - At the end of a file: mediaStatusChanged(EndOfMedia), then stopped().
// - What is asked of the file held (seeks, frame steps, play or pause) is done in the
//   order asked, one thing with the engine at a time where the engine needs it, and
//   ends in the state asked for last: Play or Pause asked for while steps or a seek are
//   under way is taken as they finish (see pump()). state() tells that state at once.
// - With a playback partner (setPlaybackPartner()), an engine told to play waits
//   paused while its own or the partner's seek is under way, both playing; the two
//   resume together.
// - seek()/setPosition() are exact; they report the requested position at once
//   and the reached one when the seek is done (neither once a later seek was asked
//   for). A file loaded and not started shows the position sought, paused: the
//   state becomes PausedState (paused(true)) and the reports begin. A seek asked for
//   while the file loads is made once it is loaded (shown paused unless Play was
//   asked for). A file played to its end is loaded again by a seek or a frame step and
//   shown there paused (a step goes from its last picture). Without a file a seek does
//   nothing.
// - Frame steps (stepForward(), stepBackward()) show the picture after or before
//   the one shown, paused (a file loaded and not started likewise). Each step asked
//   for is made, in order, however quickly they come: steps asked for while one is
//   under way are made after it (forward steps one picture at a time, the back
//   steps waiting as one exact seek). A step asked for while a seek is under way
//   moves that seek a frame on or back. Each picture a step shows is reported
//   (positionChanged) when it is shown. Steps that find no picture further that
//   way (the file's first or last picture is shown) are handed on with
//   stepsPastEnd(); the picture stays. A seek or Play drops the steps not made yet.
// - positionChanged() every notify interval from started() until stopped,
//   also while paused; while a seek is under way it (and position()) tells the
//   position asked for, never the one the seek left.
// - Every signal is delivered queued on the main thread, never from inside the
//   call that caused it. A report about the file held (loaded(), started(),
//   paused(), durationChanged(), positionChanged()) still on its way when that
//   file is stopped, replaced, fails or ends is dropped: it would be taken for
//   the next file. stopped(), stateChanged() and mediaStatusChanged() always
//   arrive, in order.
//
// The engine is a PlayerBackend: the default constructor uses libmpv; tests
// pass a scripted fake to the other one.
class Player : public QObject, private PlayerBackend::Listener
{
    Q_OBJECT

public:
    explicit Player(QObject *parent = nullptr);
    explicit Player(std::unique_ptr<PlayerBackend> backend, QObject *parent = nullptr);
    ~Player() override;

    // Decoder options of other engines; accepted and ignored.
    void setOptionsForVideoCodec(const QVariantHash &options) { m_codecOptions = options; }
    QVariantHash optionsForVideoCodec() const { return m_codecOptions; }

    void setNotifyInterval(int ms);
    int notifyInterval() const { return m_notifyInterval; }

    void setRenderer(VideoOutput *output);

    // The player of the other picture of the same recording (the other camera's), both
    // ways; nullptr ends it. While both are told to play and hold a file, neither engine
    // plays while either has a seek under way: both resume from their pictures together
    // when the last seek is done (one engine decoding from a key frame further back, or
    // sent once more, would otherwise leave its picture behind for the whole playback).
    void setPlaybackPartner(Player *partner);
    VideoOutput *renderer() const { return m_renderer; }

    // A local path or a file: URL.
    void setFile(const QString &path);
    QString file() const { return m_file; }
    bool load();
    // Whether a file can be played, judged at once without loading it (it
    // exists, is a regular file and its container holds something the
    // engine plays); `why` then says why not, as errorString() would.
    bool canPlay(const QString &path, QString *why = nullptr) const;

    // stopped() reports posted and not yet emitted: each stop of a playing or
    // paused file posts one (see above), so right after a call that stopped one
    // this tells that its report is still to come.
    int stopReportsPending() const { return m_stopReportsPending; }

    bool isLoaded() const { return m_loaded; }
    // The file is being opened (loaded() is to come).
    bool isLoading() const { return m_loading; }
    // A seek was asked for while the file was being opened: it starts (or shows) there.
    bool soughtWhileLoading() const { return m_soughtWhileLoading; }
    // Play was asked for last: playing, or to start once the file being opened is
    // loaded.
    bool playAsked() const { return m_state == PlayingState || m_asked.onLoad == OnLoad::Start; }
    bool isPlaying() const { return m_state != StoppedState; }
    bool isPaused() const { return m_state == PausedState; }
    State state() const { return m_state; }
    MediaStatus mediaStatus() const { return m_status; }
    // Why the last file could not be played, e.g. "the file is empty"; empty
    // while nothing failed since the last load.
    QString errorString() const { return m_errorString; }

    // The demuxer of other engines; there is none to hand out here.
    QObject *input() const { return nullptr; }

    qint64 position() const;
    // A seek was asked for and the engine has not reached it yet (position() already
    // tells its target meanwhile).
    bool seekPending() const { return m_asked.seek || m_engine.seeks > 0; }
    // The engine was told to play on (playing, not waiting for a seek or for the
    // partner's start): its picture may already be past the one last reported.
    bool engineRunning() const { return m_loaded && m_engine.pauseKnown && !m_engine.paused; }
    // Frame steps asked for and not shown yet (a step under way included).
    bool stepPending() const { return m_asked.steps != 0 || m_engine.stepping || m_engine.seekSteps != 0; }
    // The position of the file's last picture (its picture's end less one frame; the
    // file's length stands in where the picture's end is not known; a file cut short:
    // its last picture in the file). Beyond any position
    // while nothing is known of its length.
    qint64 lastFramePosition() const;
    qint64 duration() const { return m_statistics.duration; }
    // The time between two pictures; 40 ms while the frame rate is unknown.
    qint64 frameInterval() const;
    // The same to the fraction of a millisecond.
    double exactFrameInterval() const;
    qreal speed() const { return m_speed; }

    AudioOutput *audio() const { return m_audio; }
    VideoCapture *videoCapture() const { return m_capture; }
    Statistics statistics() const { return m_statistics; }

public slots:
    void play();
    void pause(bool p = true);
    void togglePause() { pause(m_state != PausedState); }
    void stop();
    // Stops as stop() does, but the picture shown stays on screen until the next file
    // loaded shows the position first sought in it (a trip's next file opened at a
    // moment of its own shows neither black nor its first picture meanwhile). A stop(),
    // a failure or an end meanwhile clears it as usual.
    void stopKeepingPicture();
    // The file set next keeps its last picture on screen when it plays to its end, for
    // a file that follows it at once (a trip's next member; held as stopKeepingPicture()
    // holds it). setFile() turns it off.
    void setKeepPictureAtEnd(bool keep) { m_keepPictureAtEnd = keep; }
    void seek(qint64 ms);
    void setPosition(qint64 ms) { seek(ms); }
    void stepForward();
    void stepBackward();
    void setSpeed(qreal speed);

signals:
    void loaded();
    void started();
    void stopped();
    void paused(bool p);
    void stateChanged(media::State state);
    void mediaStatusChanged(media::MediaStatus status);
    void durationChanged(qint64 ms);
    void positionChanged(qint64 ms);
    // `steps` frame steps (negative: back) found no picture further that way: the
    // first or the last picture of the file is shown.
    void stepsPastEnd(int steps);

private:
    void backendLoaded(const Statistics &statistics) override;
    void backendFailed(const QString &reason) override;
    void backendEnded() override;
    void backendSeekFinished() override;
    void backendStepFinished() override;
    void backendVideoSizeChanged(const QSize &size) override;

    bool open();
    // Unloads the file; the picture shown stays only for stopKeepingPicture() and the
    // load that follows it.
    void unload(bool keepPicture = false);
    // The picture held by stopKeepingPicture() gives way to the pictures decoded now.
    void releasePicture();
    // The picture shown stays on screen (stopKeepingPicture()).
    void holdShownPicture();
    void startPlayback();
    void setState(State state);
    void setStatus(MediaStatus status);
    void post(std::function<void()> emission);
    void postStopped();
    // A report about the file held now; see above.
    void postReport(std::function<void()> emission);
    void reportPosition();
    // Posts the position of the latest seek (asked for, or reached); dropped when a
    // later seek comes first.
    void reportSeek(qint64 position);
    void frameStep(bool forward);
    // A file loaded and not started: it is shown paused from here on.
    void holdLoadedPicture();
    // A file played to its end (the engine unloads it) is opened again, to be shown
    // paused at its last picture; false when there is no such file.
    bool reopenAfterEnd();
    // Asks for a seek to `ms`; sent by pump().
    void askSeek(qint64 ms);
    // Sends the engine what comes next of what was asked, when it can take it: the
    // seek, then one frame step, then the state asked for last.
    void pump();
    // A seek to m_seekTarget to the engine.
    void sendSeek();
    // Tells the engine to pause or play when it may be otherwise (`force`: whatever it
    // was told last).
    void syncPause(bool force = false);
    // Told to play, the engine waits paused for a seek of its own or of the playback
    // partner's, or for the partner's file being opened to be played (see
    // setPlaybackPartner()).
    bool waitsForSeeks() const;
    // The partner's file is being opened to be played (for a few seconds at most): the
    // engine waits for its start.
    bool waitsForPartnerStart() const;
    // The playback partner's state, file or seeks changed: the engine plays or waits.
    void partnerChanged();
    void tellPartner();
    // Makes the next of the steps asked for.
    void makeStep();
    // A frame step made as an exact seek to `ms`, carrying `steps` steps.
    void stepSeek(qint64 ms, int steps);
    // Steps that found no picture further that way, reported with stepsPastEnd().
    void handStepsOn(int steps);
    // Where the engine is: the picture's position, never past the last picture.
    qint64 enginePosition() const;

    std::unique_ptr<PlayerBackend> m_backend;
    QPointer<VideoOutput> m_renderer;
    QPointer<Player> m_partner;
    AudioOutput *m_audio = nullptr;
    VideoCapture *m_capture = nullptr;
    QTimer m_notifyTimer;
    QElapsedTimer m_loadClock; // since the file being opened was given to the engine
    QTimer m_partnerLoadBound; // ends the wait for a partner's load that takes too long
    QVariantHash m_codecOptions;
    Statistics m_statistics;
    QString m_file;
    QString m_openedFile; // file given to the backend (loading or loaded)
    QString m_errorString;
    State m_state = StoppedState;
    MediaStatus m_status = NoMedia;
    int m_notifyInterval = 200;
    qreal m_speed = 1.0;
    qint64 m_seekTarget = 0; // of the latest seek
    double m_seekExact = 0;  // the same, unrounded (steps moving a seek add fractions of ms)
    // What was asked of the file held and is not done yet, done in this order: the seek,
    // the frame steps after it, then the state asked for last (m_state, or what to do
    // once a file being opened is loaded). pump() sends each when the engine can take it.
    enum class OnLoad { Nothing, Start, Hold };
    struct Asked {
        bool seek = false; // to m_seekTarget, not sent yet
        int steps = 0;     // frame steps after it (negative: back)
        OnLoad onLoad = OnLoad::Nothing;
    } m_asked;
    // What the engine is doing of it. Nothing is sent while a forward frame step is with
    // it: a seek or a resume reaching it during the step leaves it playing.
    struct Engine {
        bool stepping = false;      // a forward frame step, until its picture comes
        int seeks = 0;              // seeks sent and not reported done
        int seekSteps = 0;          // the frame steps the seek under way makes (0: a seek asked for)
        qint64 stepFrom = 0;        // and from which picture
        bool atLastPicture = false; // sought onto the last picture (or past it)
        bool pauseKnown = false;    // `paused` is what the engine does (not so after a step)
        bool paused = true;
    } m_engine;
    int m_stepsPastEnd = 0;     // steps handed on, their report on its way
    bool m_pictureHeld = false; // see stopKeepingPicture()
    bool m_keepPictureAtEnd = false;
    bool m_soughtWhileLoading = false;
    QString m_endedFile; // played to its end and unloaded by the engine
    quint64 m_seeksAsked = 0;
    int m_stopReportsPending = 0;
    quint64 m_session = 0; // counts unloads: reports of an earlier session are stale
    bool m_loading = false;
    bool m_loaded = false;
};

// Kept for start-up code that registers renderers; the renderers here need no
// registration.
void registerRenderers();

// Loads the engine's libraries in the background (they load with the first
// file otherwise). Call once the main window is on screen.
void preloadEngine();

} // namespace media
