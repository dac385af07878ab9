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
}

Player::~Player()
{
    m_notifyTimer.stop();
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

void Player::setFile(const QString &path)
{
    const QUrl url(path);
    m_file = url.isLocalFile() ? url.toLocalFile() : path;
}

qint64 Player::position() const
{
    if (!m_loaded)
        return 0;
    // The engine tells the position it left until it has taken the seek.
    return m_pendingSeeks > 0 ? m_seekTarget : enginePosition();
}

void Player::setState(State state)
{
    if (state == m_state)
        return;
    m_state = state;
    post([this, state] { emit stateChanged(state); });
}

void Player::setStatus(MediaStatus status)
{
    if (status == m_status)
        return;
    m_status = status;
    post([this, status] { emit mediaStatusChanged(status); });
}

// Stops playback and unloads; the caller reports the stop.
void Player::unload()
{
    m_notifyTimer.stop();
    ++m_session;
    m_pendingSeeks = 0;
    m_seekDeferred = false;
    m_stepsWanted = 0;
    m_stepUnderWay = false;
    m_stepSeekSteps = 0;
    m_stepsPastEnd = 0;
    m_resumeDeferred = false;
    m_atLastPicture = false;
    m_startWhenLoaded = false;
    if (m_loading || m_loaded)
        m_backend->close();
    m_loading = false;
    m_loaded = false;
    m_openedFile.clear();
    if (m_renderer)
        m_renderer->clear();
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
    unload();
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
        m_startWhenLoaded = true;
    } else if (open()) {
        m_startWhenLoaded = true;
    }
}

void Player::startPlayback()
{
    m_atLastPicture = false;
    m_startWhenLoaded = false;
    m_backend->setPaused(false);
    setState(PlayingState);
    m_notifyTimer.start();
    postReport([this] { emit started(); });
}

void Player::pause(bool p)
{
    if (!isPlaying() || p == (m_state == PausedState))
        return;
    if (!p) {
        m_atLastPicture = false;
        // Playing drops the steps not made yet. A forward step with the engine is let
        // finish first: the engine pauses again after its picture, also when told to
        // play meanwhile.
        m_stepsWanted = 0;
        m_resumeDeferred = m_stepUnderWay;
        if (!m_resumeDeferred)
            m_backend->setPaused(false);
    } else {
        m_resumeDeferred = false;
        m_backend->setPaused(true);
    }
    setState(p ? PausedState : PlayingState);
    postReport([this, p] { emit paused(p); });
}

void Player::holdLoadedPicture()
{
    if (!m_loaded || m_state != StoppedState)
        return;
    // The engine loads a file paused at its start: from here on it counts as paused,
    // with its position reported as while playing.
    m_startWhenLoaded = false;
    m_backend->setPaused(true);
    setState(PausedState);
    m_notifyTimer.start();
    postReport([this] { emit paused(true); });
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
    if (!m_loaded)
        return;
    holdLoadedPicture();
    // A seek ends the frame steps not made yet; one made as a seek is replaced.
    m_stepsWanted = 0;
    m_stepSeekSteps = 0;
    sendSeek(ms);
}

void Player::sendSeek(qint64 ms)
{
    ms = qMax<qint64>(0, ms);
    if (m_statistics.duration > 0)
        ms = qMin(ms, m_statistics.duration);
    m_seekExact = ms;
    m_atLastPicture = m_statistics.video.available && ms + exactFrameInterval() / 2 >= lastFramePosition();
    ++m_pendingSeeks;
    ++m_seeksAsked;
    m_seekTarget = ms;
    reportSeek(ms);
    if (m_stepUnderWay) {
        // Sent once the step's picture has come: a seek reaching the engine during
        // a step leaves it playing.
        m_seekDeferred = true;
        return;
    }
    if (m_state == PausedState)
        m_backend->setPaused(true);
    m_backend->seek(ms);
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
    if (!m_loaded)
        return;
    holdLoadedPicture();
    pause(true);
    const int step = forward ? 1 : -1;
    if (m_pendingSeeks > 0 && m_stepSeekSteps == 0) {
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
        sendSeek(qint64(std::llround(target)));
        m_seekExact = target;
        return;
    }
    m_stepsWanted += step;
    makeSteps();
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
    if (m_atLastPicture)
        return lastFramePosition();
    const qint64 at = m_backend->position();
    return m_statistics.video_only.end > 0 ? qMin(at, lastFramePosition()) : at;
}

qint64 Player::lastFramePosition() const
{
    const qint64 end = m_statistics.video_only.end > 0 ? m_statistics.video_only.end : m_statistics.duration;
    if (end <= 0)
        return std::numeric_limits<qint64>::max() / 4; // a file of unknown length
    const qint64 last = qint64(std::llround(end - exactFrameInterval()));
    return qMax(m_statistics.video_only.start, last);
}

void Player::makeSteps()
{
    if (m_stepsWanted == 0 || m_stepUnderWay || m_pendingSeeks > 0 || !m_loaded)
        return;
    const double interval = exactFrameInterval();
    const qint64 last = lastFramePosition();
    const qint64 here = enginePosition();
    if (m_stepsWanted > 0) {
        if (here + interval / 2 > last) {
            handStepsOn(std::exchange(m_stepsWanted, 0));
            return;
        }
        --m_stepsWanted;
        if (here + interval * 1.5 > last) {
            // Onto the last picture: the engine's own step would end the file there.
            stepSeek(qint64(std::llround(here + interval)), 1);
            return;
        }
        m_stepUnderWay = true;
        m_backend->frameStep();
        return;
    }
    // Back: the steps asked for so far as one exact seek (the engine decodes from the
    // key frame before it), no further than the first picture; the steps past it are
    // handed on when it is shown.
    const qint64 first = m_statistics.video_only.start;
    const int available = qMax(0, int(std::floor((here - first) / interval + 0.5)));
    if (available == 0) {
        handStepsOn(std::exchange(m_stepsWanted, 0));
        return;
    }
    const int steps = qMax(m_stepsWanted, -available);
    m_stepsWanted -= steps;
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
    m_stepFrom = enginePosition();
    sendSeek(ms);
    m_stepSeekSteps = steps;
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
    const qint64 duration = statistics.duration;
    // Receivers see loaded(), then LoadedMedia, then the duration.
    postReport([this] { emit loaded(); });
    setStatus(LoadedMedia);
    postReport([this, duration] { emit durationChanged(duration); });
    if (m_startWhenLoaded)
        startPlayback();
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
    unload();
    setState(StoppedState);
    // The end status goes first: a receiver of stopped() can already tell an
    // end of file from a stop.
    setStatus(EndOfMedia);
    if (wasPlaying)
        postStopped();
}

void Player::backendSeekFinished()
{
    if (m_pendingSeeks == 0 || !isPlaying())
        return;
    m_pendingSeeks = 0;
    const qint64 reached = enginePosition();
    reportSeek(reached);
    if (const int steps = std::exchange(m_stepSeekSteps, 0)) {
        // A step that found no picture that way (the file's first or last is shown)
        // hands its steps on with those asked for since in its direction.
        if (qAbs(reached - m_stepFrom) < exactFrameInterval() / 2) {
            int left = steps;
            if ((m_stepsWanted > 0) == (steps > 0))
                left += std::exchange(m_stepsWanted, 0);
            handStepsOn(left);
        }
    }
    makeSteps();
}

void Player::backendStepFinished()
{
    if (!m_stepUnderWay)
        return;
    m_stepUnderWay = false;
    if (m_seekDeferred) {
        m_seekDeferred = false;
        if (m_state == PausedState)
            m_backend->setPaused(true);
        m_backend->seek(m_seekTarget);
        return;
    }
    reportSeek(enginePosition());
    if (std::exchange(m_resumeDeferred, false)) {
        m_backend->setPaused(false);
        return;
    }
    makeSteps();
}

void Player::backendVideoSizeChanged(const QSize &size)
{
    if (size.isEmpty())
        return;
    m_statistics.video_only.width = size.width();
    m_statistics.video_only.height = size.height();
}

} // namespace media
