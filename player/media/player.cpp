#include "media/player.h"

#include "media/audiooutput.h"
#include "media/enginelibrary.h"
#include "media/medialog.h"
#include "media/mpvbackend.h"
#include "media/videocapture.h"
#include "media/videooutput.h"

#include <QFileInfo>
#include <QMetaObject>
#include <QUrl>

#include <cmath>
#include <limits>
#include <utility>

namespace media {

Q_LOGGING_CATEGORY(lcMedia, "zentrok.media", QtInfoMsg)

void registerRenderers() {}

void preloadEngine()
{
    engine::preload();
}

namespace {
// How long a picture told to play waits for its partner's file to be opened.
constexpr qint64 partnerLoadWaitMs = 3000;

void registerTypes()
{
    static const bool done = [] {
        qRegisterMetaType<media::MediaStatus>("media::MediaStatus");
        qRegisterMetaType<media::State>("media::State");
        return true;
    }();
    Q_UNUSED(done)
}
} // namespace

Player::Player(QObject *parent) : Player(createMpvBackend(), parent) {}

Player::Player(std::unique_ptr<PlayerBackend> backend, QObject *parent)
    : QObject(parent), m_backend(std::move(backend))
{
    registerTypes();
    m_backend->setListener(this);
    m_audio = new AudioOutput(this);
    connect(m_audio, &AudioOutput::volumeChanged, this, [this](qreal v) { m_backend->setVolume(v); });
    connect(m_audio, &AudioOutput::muteChanged, this, [this](bool m) { m_backend->setMute(m); });
    m_capture = new VideoCapture(
        [this](std::function<void(const QImage &)> done) {
            if (m_loaded)
                m_backend->grabFrame(std::move(done));
            else
                done(QImage());
        },
        this);
    m_notifyTimer.setInterval(m_notifyInterval);
    connect(&m_notifyTimer, &QTimer::timeout, this, &Player::reportPosition);
    m_partnerLoadBound.setSingleShot(true);
    connect(&m_partnerLoadBound, &QTimer::timeout, this, &Player::partnerChanged);
}

Player::~Player()
{
    m_notifyTimer.stop();
    if (Player *partner = std::exchange(m_partner, nullptr)) {
        partner->m_partner = nullptr;
        partner->partnerChanged();
    }
    m_backend.reset();
}

void Player::post(std::function<void()> emission)
{
    QMetaObject::invokeMethod(this, std::move(emission), Qt::QueuedConnection);
}

void Player::postStopped()
{
    ++m_stopReportsPending;
    post([this] {
        --m_stopReportsPending;
        emit stopped();
    });
}

void Player::postReport(std::function<void()> emission)
{
    const quint64 session = m_session;
    post([this, session, emission = std::move(emission)] {
        if (session == m_session)
            emission();
    });
}

void Player::setNotifyInterval(int ms)
{
    m_notifyInterval = qMax(1, ms);
    m_notifyTimer.setInterval(m_notifyInterval);
}

void Player::setRenderer(VideoOutput *output)
{
    m_renderer = output;
    m_backend->setRenderer(output);
}

void Player::setPlaybackPartner(Player *partner)
{
    if (m_partner == partner || partner == this)
        return;
    Player *before = m_partner;
    m_partner = partner;
    if (before)
        before->setPlaybackPartner(nullptr);
    if (partner)
        partner->setPlaybackPartner(this);
    partnerChanged();
}

bool Player::waitsForSeeks() const
{
    if (m_state != PlayingState || !m_partner)
        return false;
    if (waitsForPartnerStart())
        return true;
    if (!m_partner->m_loaded || m_partner->m_state != PlayingState)
        return false;
    return seekPending() || m_partner->seekPending();
}

bool Player::waitsForPartnerStart() const
{
    // Two pictures started together stay together: one whose file is loaded first does
    // not play on alone while the other's is still being opened to be played. An engine
    // that takes too long to open a file does not hold the other picture up.
    return m_partner && m_partner->m_loading && m_partner->m_asked.onLoad == OnLoad::Start &&
           m_partner->m_loadClock.elapsed() < partnerLoadWaitMs;
}

void Player::partnerChanged()
{
    // Nothing is sent while a forward step is with the engine; the pause follows it.
    if (m_loaded && !m_engine.stepping)
        syncPause();
}

void Player::tellPartner()
{
    if (m_partner)
        m_partner->partnerChanged();
}

void Player::setFile(const QString &path)
{
    const QUrl url(path);
    m_file = url.isLocalFile() ? url.toLocalFile() : path;
    m_keepPictureAtEnd = false;
}

qint64 Player::position() const
{
    if (!m_loaded)
        return m_asked.seek ? m_seekTarget : 0;
    // The engine tells the position it left until it has taken the seek.
    return seekPending() ? m_seekTarget : enginePosition();
}

void Player::setState(State state)
{
    if (state == m_state)
        return;
    m_state = state;
    post([this, state] { emit stateChanged(state); });
    tellPartner();
}

void Player::setStatus(MediaStatus status)
{
    if (status == m_status)
        return;
    m_status = status;
    post([this, status] { emit mediaStatusChanged(status); });
}

// Stops playback and unloads; the caller reports the stop.
void Player::unload(bool keepPicture)
{
    m_notifyTimer.stop();
    ++m_session;
    m_asked = Asked();
    m_engine = Engine();
    m_stepsPastEnd = 0;
    m_endedFile.clear();
    m_soughtWhileLoading = false;
    if (m_loading || m_loaded)
        m_backend->close();
    m_loading = false;
    m_loaded = false;
    m_openedFile.clear();
    tellPartner();
    if (keepPicture && m_pictureHeld)
        return;
    releasePicture();
    if (m_renderer)
        m_renderer->clear();
}

void Player::releasePicture()
{
    if (!std::exchange(m_pictureHeld, false))
        return;
    m_backend->holdPicture(false);
}

namespace {

// Why a path cannot reach the engine at all; empty for an existing regular
// file. Only regular files reach it: a folder would be expanded into a
// playlist, "/" included.
QString notAFile(const QString &path)
{
    if (path.isEmpty() || path == QLatin1String("/"))
        return Player::tr("no file was given");
    const QFileInfo info(path);
    if (info.isFile())
        return QString();
    return !info.exists() ? Player::tr("the file does not exist")
           : info.isDir() ? Player::tr("it is a folder, not a file")
                          : Player::tr("it is not a regular file");
}

} // namespace

bool Player::canPlay(const QString &path, QString *why) const
{
    QString reason = notAFile(path);
    const bool playable = reason.isEmpty() && m_backend->canOpen(path, &reason);
    if (why)
        *why = playable ? QString() : reason;
    return playable;
}

bool Player::open()
{
    unload(true);
    m_statistics = Statistics();
    m_errorString = notAFile(m_file);
    if (!m_errorString.isEmpty()) {
        if (m_file.isEmpty() || m_file == QLatin1String("/")) {
            // The owner's way of emptying a player; nothing to tell.
            static bool told = false;
            if (!told)
                qCDebug(lcMedia, "A player was given no file (\"%s\"); it stays empty.",
                        qUtf8Printable(m_file));
            told = true;
        } else {
            // The owner tells the user, or knows the failure was expected.
            qCDebug(lcMedia, "Cannot play %s: %s.", qUtf8Printable(m_file), qUtf8Printable(m_errorString));
        }
        setStatus(InvalidMedia);
        return false;
    }
    m_loading = true;
    m_loadClock.start();
    m_openedFile = m_file;
    setStatus(LoadingMedia);
    m_backend->setSpeed(m_speed);
    m_backend->open(m_file);
    return true;
}

bool Player::load()
{
    const bool wasPlaying = isPlaying();
    setState(StoppedState);
    if (wasPlaying)
        postStopped();
    return open();
}

void Player::play()
{
    if (isPlaying()) {
        if (m_openedFile == m_file)
            return;
        setState(StoppedState);
        postStopped();
        unload();
    }
    if (m_loaded && m_openedFile == m_file) {
        startPlayback();
    } else if (m_loading && m_openedFile == m_file) {
        m_asked.onLoad = OnLoad::Start;
        tellPartner();
    } else if (open()) {
        m_asked.onLoad = OnLoad::Start;
        tellPartner();
    }
}

void Player::startPlayback()
{
    m_asked.onLoad = OnLoad::Nothing;
    m_engine.atLastPicture = false;
    setState(PlayingState);
    m_notifyTimer.start();
    postReport([this] { emit started(); });
    pump();
}

void Player::pause(bool p)
{
    if (!isPlaying()) {
        // Pause after Play on a file still being opened: it is shown paused once loaded.
        if (p && m_loading && m_asked.onLoad == OnLoad::Start) {
            m_asked.onLoad = OnLoad::Hold;
            tellPartner();
        }
        return;
    }
    if (p == (m_state == PausedState))
        return;
    if (!p) {
        // Playing drops the steps not made yet; a step with the engine ends first (the
        // engine pauses again after its picture, also when told to play meanwhile).
        m_asked.steps = 0;
        m_engine.atLastPicture = false;
    }
    setState(p ? PausedState : PlayingState);
    postReport([this, p] { emit paused(p); });
    pump();
}

void Player::holdLoadedPicture()
{
    if (!m_loaded || m_state != StoppedState)
        return;
    // The engine loads a file paused at its start: from here on it counts as paused,
    // with its position reported as while playing.
    m_asked.onLoad = OnLoad::Nothing;
    setState(PausedState);
    m_notifyTimer.start();
    postReport([this] { emit paused(true); });
    syncPause(true);
}

bool Player::reopenAfterEnd()
{
    if (m_loaded || m_loading || m_status != EndOfMedia || m_endedFile.isEmpty() || m_endedFile != m_file)
        return false;
    // Its statistics are still those of the file: where its last picture is.
    const qint64 last = m_statistics.video.available || m_statistics.duration > 0 ? lastFramePosition() : 0;
    if (!open())
        return false;
    m_asked.onLoad = OnLoad::Hold;
    askSeek(last);
    return true;
}

void Player::holdShownPicture()
{
    if (!m_pictureHeld && m_renderer && !m_renderer->pictureSize().isEmpty()) {
        m_pictureHeld = true;
        m_backend->holdPicture(true);
    }
}

void Player::stopKeepingPicture()
{
    holdShownPicture();
    const bool wasPlaying = isPlaying();
    const bool hadMedia = m_loading || m_loaded;
    unload(true);
    setState(StoppedState);
    if (hadMedia && (m_status == LoadingMedia || m_status == LoadedMedia))
        setStatus(NoMedia);
    if (wasPlaying)
        postStopped();
}

void Player::stop()
{
    const bool wasPlaying = isPlaying();
    const bool hadMedia = m_loading || m_loaded;
    unload();
    setState(StoppedState);
    if (hadMedia && (m_status == LoadingMedia || m_status == LoadedMedia))
        setStatus(NoMedia);
    if (wasPlaying)
        postStopped();
}

void Player::seek(qint64 ms)
{
    if (!m_loaded && !m_loading && !reopenAfterEnd())
        return;
    if (m_loading) {
        // Made once the file is loaded: shown there paused, unless Play was asked for.
        if (m_asked.onLoad == OnLoad::Nothing)
            m_asked.onLoad = OnLoad::Hold;
        m_soughtWhileLoading = true;
    } else {
        holdLoadedPicture();
    }
    // A seek ends the frame steps not made yet; one made as a seek is replaced.
    m_asked.steps = 0;
    m_engine.seekSteps = 0;
    askSeek(ms);
}

void Player::askSeek(qint64 ms)
{
    ms = qMax<qint64>(0, ms);
    if (m_statistics.duration > 0)
        ms = qMin(ms, m_statistics.duration);
    // Past the data of a file cut short: its last picture.
    if (m_statistics.readable_end > 0)
        ms = qMin(ms, lastFramePosition());
    m_seekExact = ms;
    m_seekTarget = ms;
    ++m_seeksAsked;
    m_asked.seek = true;
    reportSeek(ms);
    pump();
}

void Player::pump()
{
    // A forward step is with the engine: the rest follows its picture.
    if (!m_loaded || m_engine.stepping)
        return;
    if (m_asked.seek) {
        m_asked.seek = false;
        sendSeek();
    }
    // Steps are made while paused, each from the picture the one before showed.
    if (m_engine.seeks == 0 && m_asked.steps != 0 && m_state == PausedState)
        makeStep();
    if (!m_engine.stepping)
        syncPause();
}

void Player::sendSeek()
{
    // Asked for while the file loaded, before its length was known.
    const qint64 end = m_statistics.readable_end > 0 ? lastFramePosition() : m_statistics.duration;
    if (end > 0 && m_seekTarget > end)
        m_seekTarget = m_seekExact = end;
    m_engine.atLastPicture =
        m_statistics.video.available && m_seekExact + exactFrameInterval() / 2 >= lastFramePosition();
    ++m_engine.seeks;
    // A paused seek says so again first: the engine shows the picture sought and stays.
    // Played, the engine is told to play after the seek (pump()): one held paused (a file
    // just loaded and started) plays on from the picture sought, not from its own.
    if (m_state != PlayingState)
        syncPause(true);
    m_backend->seek(m_seekTarget);
    tellPartner();
}

void Player::syncPause(bool force)
{
    const bool paused = m_state != PlayingState || waitsForSeeks();
    // A wait for the partner's start ends at the latest when its bound is reached.
    if (m_state == PlayingState && waitsForPartnerStart()) {
        const qint64 left = partnerLoadWaitMs - m_partner->m_loadClock.elapsed();
        m_partnerLoadBound.start(int(qBound<qint64>(1, left + 1, partnerLoadWaitMs)));
    } else {
        m_partnerLoadBound.stop();
    }
    if (!force && m_engine.pauseKnown && m_engine.paused == paused)
        return;
    m_engine.pauseKnown = true;
    m_engine.paused = paused;
    m_backend->setPaused(paused);
}

void Player::stepForward()
{
    frameStep(true);
}

void Player::stepBackward()
{
    frameStep(false);
}

void Player::frameStep(bool forward)
{
    const int step = forward ? 1 : -1;
    if (!m_loaded) {
        // A file being opened (or one played to its end, opened again at its last
        // picture) makes the steps once it is shown, paused.
        if (!m_loading && !reopenAfterEnd())
            return;
        m_asked.onLoad = OnLoad::Hold;
        m_asked.steps += step;
        return;
    }
    holdLoadedPicture();
    pause(true);
    if (seekPending() && m_engine.seekSteps == 0) {
        // A step asked for while a seek is under way steps from the seek's picture, the
        // first one at or after its target: the seek goes a frame further instead (a
        // step sent as the engine reports the seek done can be taken up in the seek's
        // own picture, and the step is lost). Past the first or the last picture the
        // step is handed on.
        const double interval = exactFrameInterval();
        const double from = qMin(m_seekExact, double(lastFramePosition()));
        const double target = from + step * interval;
        if (target > lastFramePosition() + interval / 2 ||
            target < m_statistics.video_only.start - interval / 2) {
            handStepsOn(step);
            return;
        }
        askSeek(qint64(std::llround(target)));
        m_seekExact = target;
        return;
    }
    m_asked.steps += step;
    pump();
}

double Player::exactFrameInterval() const
{
    const qreal rate = m_statistics.video_only.frame_rate;
    return rate > 0 ? qMax(1.0, 1000.0 / rate) : 40.0;
}

qint64 Player::frameInterval() const
{
    return qMax<qint64>(1, qint64(exactFrameInterval()));
}

qint64 Player::enginePosition() const
{
    // On the last picture (sought onto it, or past it) the engine tells where the sound
    // is, which may be a little before or after it: the picture's position counts.
    if (m_engine.atLastPicture)
        return lastFramePosition();
    const qint64 at = m_backend->position();
    return m_statistics.video_only.end > 0 || m_statistics.readable_end > 0 ? qMin(at, lastFramePosition())
                                                                            : at;
}

qint64 Player::lastFramePosition() const
{
    qint64 end = m_statistics.video_only.end > 0 ? m_statistics.video_only.end : m_statistics.duration;
    // A file cut short shows nothing past its data.
    if (m_statistics.readable_end > 0)
        end = end > 0 ? qMin(end, m_statistics.readable_end) : m_statistics.readable_end;
    if (end <= 0)
        return std::numeric_limits<qint64>::max() / 4; // a file of unknown length
    const qint64 last = qint64(std::llround(end - exactFrameInterval()));
    return qMax(m_statistics.video_only.start, last);
}

void Player::makeStep()
{
    const double interval = exactFrameInterval();
    const qint64 last = lastFramePosition();
    const qint64 here = enginePosition();
    if (m_asked.steps > 0) {
        if (here + interval / 2 > last) {
            handStepsOn(std::exchange(m_asked.steps, 0));
            return;
        }
        --m_asked.steps;
        if (here + interval * 1.5 > last) {
            // Onto the last picture: the engine's own step would end the file there.
            stepSeek(qint64(std::llround(here + interval)), 1);
            return;
        }
        m_engine.stepping = true;
        m_backend->frameStep();
        return;
    }
    // Back: the steps asked for so far as one exact seek (the engine decodes from the
    // key frame before it), no further than the first picture; the steps past it are
    // handed on when it is shown.
    const qint64 first = m_statistics.video_only.start;
    const int available = qMax(0, int(std::floor((here - first) / interval + 0.5)));
    if (available == 0) {
        handStepsOn(std::exchange(m_asked.steps, 0));
        return;
    }
    const int steps = qMax(m_asked.steps, -available);
    m_asked.steps -= steps;
    stepSeek(qMax(first, qint64(std::llround(here + steps * interval))), steps);
}

void Player::handStepsOn(int steps)
{
    // Steps handed on before the report went out go with it: the owner may replace the
    // file on the report, and a second report would be dropped with it.
    const bool posted = m_stepsPastEnd != 0;
    m_stepsPastEnd += steps;
    if (posted)
        return;
    postReport([this] {
        if (const int steps = std::exchange(m_stepsPastEnd, 0))
            emit stepsPastEnd(steps);
    });
}

void Player::stepSeek(qint64 ms, int steps)
{
    m_engine.stepFrom = enginePosition();
    m_seekExact = ms;
    m_seekTarget = ms;
    ++m_seeksAsked;
    reportSeek(ms);
    sendSeek();
    m_engine.seekSteps = steps;
}

void Player::setSpeed(qreal speed)
{
    if (!(speed > 0))
        return;
    m_speed = speed;
    m_backend->setSpeed(speed);
}

void Player::reportSeek(qint64 position)
{
    // A later seek makes it stale: its report would be taken for a position after the
    // later one was asked for.
    const quint64 seek = m_seeksAsked;
    postReport([this, position, seek] {
        if (seek == m_seeksAsked)
            emit positionChanged(position);
    });
}

void Player::reportPosition()
{
    // A file that was not sought shows its pictures from its first report on.
    if (m_pictureHeld && m_loaded && !seekPending())
        releasePicture();
    if (isPlaying())
        emit positionChanged(position());
}

void Player::backendLoaded(const Statistics &statistics)
{
    if (!m_loading)
        return;
    m_loading = false;
    m_loaded = true;
    m_statistics = statistics;
    // Loaded paused at its start.
    m_engine.pauseKnown = true;
    m_engine.paused = true;
    const qint64 duration = statistics.duration;
    // Receivers see loaded(), then LoadedMedia, then the duration.
    postReport([this] { emit loaded(); });
    setStatus(LoadedMedia);
    postReport([this, duration] { emit durationChanged(duration); });
    // What was asked while it loaded: started or shown paused, then sought and stepped.
    // The partner hears of it once it is done (one waiting for this start goes on
    // waiting for the start's seek, not playing on for a moment between).
    switch (std::exchange(m_asked.onLoad, OnLoad::Nothing)) {
    case OnLoad::Start:
        startPlayback();
        break;
    case OnLoad::Hold:
        holdLoadedPicture();
        pump();
        break;
    case OnLoad::Nothing:
        break;
    }
    tellPartner();
}

void Player::backendFailed(const QString &reason)
{
    if (!m_loading && !m_loaded)
        return;
    m_errorString = reason;
    qCDebug(lcMedia, "Cannot play %s: %s.", qUtf8Printable(m_openedFile), qUtf8Printable(reason));
    const bool wasPlaying = isPlaying();
    unload();
    setState(StoppedState);
    setStatus(InvalidMedia);
    if (wasPlaying)
        postStopped();
}

void Player::backendEnded()
{
    if (!m_loaded)
        return;
    const bool wasPlaying = isPlaying();
    const QString ended = m_openedFile;
    const bool keep = m_keepPictureAtEnd;
    if (keep)
        holdShownPicture();
    unload(keep);
    m_endedFile = ended;
    setState(StoppedState);
    // The end status goes first: a receiver of stopped() can already tell an
    // end of file from a stop.
    setStatus(EndOfMedia);
    if (wasPlaying)
        postStopped();
}

void Player::backendSeekFinished()
{
    if (m_engine.seeks == 0 || !isPlaying())
        return;
    m_engine.seeks = 0;
    const qint64 reached = enginePosition();
    reportSeek(reached);
    if (const int steps = std::exchange(m_engine.seekSteps, 0)) {
        // A step that found no picture that way (the file's first or last is shown)
        // hands its steps on with those asked for since in its direction.
        if (qAbs(reached - m_engine.stepFrom) < exactFrameInterval() / 2) {
            int left = steps;
            if ((m_asked.steps > 0) == (steps > 0))
                left += std::exchange(m_asked.steps, 0);
            handStepsOn(left);
        }
    }
    // The picture sought is shown in place of the one held.
    releasePicture();
    pump();
    tellPartner();
}

void Player::backendStepFinished()
{
    if (!m_engine.stepping)
        return;
    m_engine.stepping = false;
    // The engine pauses after the step's picture.
    m_engine.pauseKnown = true;
    m_engine.paused = true;
    // The step's picture, unless a seek asked for meanwhile goes on from it.
    if (!m_asked.seek)
        reportSeek(enginePosition());
    pump();
}

void Player::backendVideoSizeChanged(const QSize &size)
{
    if (size.isEmpty())
        return;
    m_statistics.video_only.width = size.width();
    m_statistics.video_only.height = size.height();
}

} // namespace media
