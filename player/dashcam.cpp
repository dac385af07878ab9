#include "dashcam.h"

#include "dashcaminfo.h"
#include "media/audiooutput.h"
#include "media/player.h"
#include "media/playerbackend.h"
#include "media/videocapture.h"
#include "media/videooutput.h"
#include "partnerfile.h"
#include "vexa_global.h"
#include "videowidget.h"

#include <QDateTime>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTimer>
#include <QVariantHash>

#include <cstdlib>
#include <utility>

Q_LOGGING_CATEGORY(lcDashcam, "zentrok.player.dashcam", QtInfoMsg)

namespace {

const QString noFileUrl = QStringLiteral("file:///");

// A sample whose position is exactly "0", "0": the camera had no fix.
bool withoutFix(const VideoInfo_t &v)
{
    return v.latitudeDec == QLatin1String("0") && v.longitudeDec == QLatin1String("0");
}

// The playing second as a time of day; invalid from 24 hours on.
QTime secondToTime(qint64 second)
{
    return QTime(int((second / 3600) % 60), int((second / 60) % 60), int(second % 60));
}

QString timeKey(qint64 second)
{
    return secondToTime(second).toString(QStringLiteral("hh:mm:ss"));
}

// Reads a file's telemetry the way the player needs it: samples and time map
// only.
int readTelemetry(const QString &path, QMap<QString, VideoInfo_t> &map, QVector<VideoInfo_t> &list)
{
    DashcamInfo reader;
    QVector<QByteArray> records;
    return reader.getVideoInfo(path, map, list, records, nullptr, nullptr, nullptr, false);
}

} // namespace

Dashcam::Dashcam(QObject *parent) : QObject(parent)
{
    player = new media::Player;
    construct();
}

Dashcam::Dashcam(std::unique_ptr<media::PlayerBackend> backend, QObject *parent) : QObject(parent)
{
    player = new media::Player(std::move(backend));
    construct();
}

void Dashcam::construct()
{
    qRegisterMetaType<VideoInfo_t>("VideoInfo_t");
    qRegisterMetaType<FileInfo_t>("FileInfo_t");
    qRegisterMetaType<MediaPlayerStatus>("MediaPlayerStatus");

    QVariantHash cuda;
    cuda[QStringLiteral("surfaces")] = 0;
    cuda[QStringLiteral("copyMode")] = QStringLiteral("ZeroCopy");
    QVariantHash codecOptions;
    codecOptions[QStringLiteral("CUDA")] = cuda;
    player->setOptionsForVideoCodec(codecOptions);

    connect(player, &media::Player::started, this, &Dashcam::onStartd);
    connect(player, &media::Player::paused, this, &Dashcam::onPaused);
    connect(player, &media::Player::stopped, this, &Dashcam::onStoped);
    connect(player, &media::Player::durationChanged, this, &Dashcam::onDurationChanged);
    connect(player, &media::Player::positionChanged, this, &Dashcam::onPositionChanged);
    connect(player, &media::Player::loaded, this, &Dashcam::onLoaded);
    player->setNotifyInterval(200);
    connect(player, &media::Player::mediaStatusChanged, this, &Dashcam::onMediaStatusChanged);
    connect(player, &media::Player::stepsPastEnd, this, &Dashcam::onStepsPastEnd);
    connect(this, &Dashcam::addNextMedia, this, &Dashcam::onMediaStack);

    if (player->audio() && std::abs(volumeLevel() - 100) > 1) {
        volumeValue = 100;
        muteVolumeBefore = 100;
        emit volumeIconChange(100);
        player->audio()->setVolume(100 * 0.04f);
    }
    volumeValue = 100;

    player->videoCapture()->setAutoSave(false);
    connect(player->videoCapture(), &media::VideoCapture::imageCaptured, this, &Dashcam::onCaptured);
    connect(player->videoCapture(), &media::VideoCapture::failed, this, [this] {
        if (!pendingCaptures.isEmpty())
            qCWarning(lcDashcam, "Snapshot %s not taken: there was no picture.",
                      qUtf8Printable(pendingCaptures.dequeue()));
    });

    captureDir = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation) + QLatin1Char('/');
    captureName = QStringLiteral("image.jpg");

    videoOutput = new media::VideoOutput;
    videoOutput->setBackgroundColor(Qt::black);
    videoWidget = new VideoWidget(videoOutput);
    player->setRenderer(videoOutput);

    speed = 1.0f;
}

Dashcam::~Dashcam()
{
    delete player;
    delete videoWidget;
    delete videoOutput;
}

QUrl Dashcam::partnerUrl(const QUrl &url, bool dottedMark)
{
    const QString partner = partnerFilePath(url.toLocalFile(), dottedMark);
    return partner.isEmpty() ? QUrl(noFileUrl) : QUrl::fromLocalFile(partner);
}

// ---- loading ----

QUrl Dashcam::partnerToLoad(const QUrl &url, bool dottedMark) const
{
    if (!player->canPlay(url.toLocalFile()))
        return QUrl(noFileUrl);
    return partnerUrl(url, dottedMark);
}

bool Dashcam::setMedia(QList<QUrl> urls)
{
    playPositionState = true;
    if (urls.isEmpty())
        return false;
    if (addingFiles)
        return joinList(urls);
    startNoticeBatch();
    emit subMedaiTriggerd(partnerToLoad(urls.first(), true));
    // First in a list, the file held is not loaded again; asked for alone (its row
    // chosen again) it goes back to its start, as its partner in the second player does.
    if (urls.size() > 1 && urls.first().toLocalFile() == mediaPath)
        urls.removeFirst();
    if (urls.size() == 1)
        return __setMedia(urls.first());
    pendingMedia = urls.mid(1);
    addingFiles = true;
    emit addingFilesChanged(true);
    if (!__setMedia(urls.first())) {
        onMediaStack();
        return false;
    }
    listFileLoading = true;
    return true;
}

bool Dashcam::joinList(const QList<QUrl> &urls)
{
    // Nothing of the list is replaced before it is described: the files go
    // to its end, the latest asked for last, and the last of them stays
    // loaded. Emptying the player ("file:///") is asked for like a file; it
    // also drops the trip and the start that were waiting for the list.
    bool joined = false;
    for (const QUrl &url : urls) {
        if (listFileLoading && url.toLocalFile() == mediaPath)
            continue;
        if (url.toLocalFile() == QLatin1String("/")) {
            tripHeld = false;
            autoPlayHeld = false;
        }
        pendingMedia.removeAll(url);
        pendingMedia.append(url);
        joined = true;
    }
    // The file under way was released: the list goes on now.
    if (!listFileLoading)
        onMediaStack();
    return joined;
}

void Dashcam::finishList()
{
    addingFiles = false;
    listFileLoading = false;
    if (tripHeld) {
        tripHeld = false;
        setGroupMedia(std::move(heldTripFiles), std::move(heldTripDurations));
        heldTripFiles.clear();
        heldTripDurations.clear();
    }
    if (autoPlayHeld) {
        autoPlayHeld = false;
        emit MediaChangedAutoPlay();
    }
    emit addingFilesChanged(false);
}

void Dashcam::dropAddedFiles()
{
    if (!addingFiles)
        return;
    pendingMedia.clear();
    listFileLoading = false;
    tripHeld = false;
    heldTripFiles.clear();
    heldTripDurations.clear();
    autoPlayHeld = false;
    finishList();
}

bool Dashcam::setMedia2(QUrl url)
{
    startNoticeBatch(true);
    return __setMedia(url);
}

bool Dashcam::__setMedia(QUrl url)
{
    const QString path = url.toLocalFile();
    if (path != QLatin1String("/"))
        videoWidget->show();
    groupMode = false;
    groupOffsetSec = 0;
    if (path.isEmpty())
        return false;
    if (path == mediaPath) {
        // Shown from its start (a file loaded and not started is there already).
        if (player->isPlaying())
            setPosition(0);
        return true;
    }

    releaseMedia();
    intent = Intent();
    setMediaPath(path);
    ++loadSerial;
    loadFailureHandled = false;
    emptySampleSent = false;
    shownSecond = -1;

    const QString folder = path.left(path.lastIndexOf(QLatin1Char('/'))) + QLatin1Char('/');
    if (folder != QLatin1String("/")) {
        VEXA_global::curOutputFilePath = folder;
        captureDir = folder;
    }

    mediaFileInfo.fileName.clear();
    mediaFileInfo.filePath.clear();
    mediaFileInfo.date.clear();
    mediaFileInfo.sizeText.clear();
    mediaFileInfo.durationText.clear();
    mediaFileInfo.resolution.clear();

    const int kind = readTelemetry(path, infoMap, infoList);
    if (kind == DeviceUnknown) {
        emptySampleSent = true;
        emit infoChanged(VideoInfo_t());
    }

    mediaFileInfo.date = QFileInfo(path).lastModified().date().toString(QStringLiteral("yyyy-MM-dd"));
    mediaFileInfo.fileName = url.fileName();
    mediaFileInfo.filePath = path;
    const qint64 size = qMax<qint64>(0, DashcamInfo::getSize(path));
    mediaFileInfo.sizeText = QString::number(size / 1048576) + QStringLiteral("MB");

    player->setFile(path);
    if (!player->load()) {
        // Refused at once (not a regular file). The status report may not
        // follow when the previous file was refused too, so move on here.
        const quint64 serial = loadSerial;
        QTimer::singleShot(0, this, [this, serial] { loadFailed(serial); });
    }
    videoWidget->onSetZoom(1);
    player->setSpeed(speed);

    emit MediaChanged(infoList);
    return true;
}

void Dashcam::loadFailed(quint64 serial)
{
    if (serial != loadSerial || loadFailureHandled)
        return;
    loadFailureHandled = true;
    noteUnreadable(mediaPath, player->errorString());
    if (groupMode) {
        // A trip member opened for playback that cannot be played is skipped; one
        // opened for a still picture (a paused seek or step into it) gives the picture
        // shown before back, paused. A trip that is only loaded stays where it is.
        if (!std::exchange(intent.opening, false))
            return;
        if (intent.playing) {
            playNextGroupMedia(getGroupPlayIndex() + 1);
        } else if (intent.fromMember >= 0) {
            const int member = std::exchange(intent.fromMember, -1);
            openMember(member, intent.fromMs);
        }
        return;
    }
    if (!emptySampleSent) {
        emptySampleSent = true;
        emit infoChanged(VideoInfo_t());
    }
    emit addNextMedia();
}

void Dashcam::onMediaStack()
{
    // The file before was described, could not be read or was released.
    listFileLoading = false;
    while (!pendingMedia.isEmpty()) {
        // The load may fail and move the queue on before returning: take the
        // file off the queue first.
        const QUrl next = pendingMedia.takeFirst();
        const QString path = next.toLocalFile();
        // Nothing to load (not a local file), or loaded and described already.
        if (path.isEmpty() || path == mediaPath)
            continue;
        emit subMedaiTriggerd(partnerToLoad(next, false));
        if (__setMedia(next)) {
            listFileLoading = addingFiles;
            return;
        }
    }
    if (addingFiles)
        finishList();
}

void Dashcam::onDurationChanged(qlonglong time)
{
    if (groupMode)
        return;
    // A report of a file that has since been replaced.
    if (player->duration() != time)
        return;
    if (time == 0) {
        // Loaded without a length: not described. A list goes on past it.
        if (listFileLoading) {
            noteUnreadable(mediaPath, tr("it has no playing time"));
            emit addNextMedia();
        }
        return;
    }

    const QTime duration(int((time / 3600000) % 60), int((time / 60000) % 60), int((time / 1000) % 60), 0);

    media::Statistics stats = player->statistics();
    for (int i = 0; i < 102 && stats.video_only.width == 0; ++i)
        stats = player->statistics();

    const auto creation = stats.video.metadata.constFind(QStringLiteral("creation_time"));
    if (creation != stats.video.metadata.constEnd())
        mediaFileInfo.date = creation.value().left(10);
    mediaFileInfo.durationText = duration.toString(QStringLiteral("hh:mm:ss"));
    mediaFileInfo.resolution =
        QStringLiteral("%1x%2").arg(stats.video_only.width).arg(stats.video_only.height);

    emit fileInfoChanged(mediaFileInfo);
    emit durationChanged(duration);
    emit addNextMedia();
}

void Dashcam::releaseMedia()
{
    // A file of a list being added that is not described yet is loaded
    // again after the release (the list goes on at once when the owner asks
    // for nothing else).
    if (listFileLoading) {
        listFileLoading = false;
        pendingMedia.prepend(QUrl::fromLocalFile(mediaPath));
        QTimer::singleShot(0, this, [this] {
            if (addingFiles && !listFileLoading)
                onMediaStack();
        });
    }
    // Back to the start of the file held, never a switch to another trip
    // member: the file is unloaded right after. A file that was not started is
    // there already (a seek would show it paused first).
    if (player->isPlaying())
        seekInFile(0);
    player->stop();
    if (QObject *input = player->input())
        input->deleteLater();
    mediaPath.clear();
}

void Dashcam::setMediaPath(QString path)
{
    mediaPath = path;
    emit MediaPathChanged(path);
}

media::Statistics Dashcam::getFileInfo() const
{
    return player->statistics();
}

bool Dashcam::getVideoInfo(QVector<VideoInfo_t> &vi) const
{
    if (infoList.isEmpty())
        return false;
    vi = infoList;
    return true;
}

QString Dashcam::getResulotion() const
{
    const media::Statistics stats = player->statistics();
    return QStringLiteral("%1x%2").arg(stats.video_only.width).arg(stats.video_only.height);
}

void Dashcam::clearBackground()
{
    if (mediaPath == QLatin1String("/"))
        videoWidget->hide();
}

// ---- snapshots ----

bool Dashcam::capture(const QString &name)
{
    // A paused picture is taken as well as a playing one (the frame of an
    // accident is usually looked at paused); a stopped player or one
    // without a file refuses.
    if (!player->isPlaying() || !player->isLoaded())
        return false;
    captureName = name;
    // Each request keeps its own file name: a second snapshot asked for
    // before the first picture arrives must not take the first one's name.
    pendingCaptures.enqueue(captureDir + captureName);
    player->videoCapture()->capture();
    return true;
}

void Dashcam::onCaptured(QImage image)
{
    const QString target = pendingCaptures.isEmpty() ? captureDir + captureName : pendingCaptures.dequeue();
    QSaveFile file(target);
    if (!file.open(QIODevice::WriteOnly) || !image.save(&file, "JPG") || !file.commit()) {
        const QString why = file.errorString();
        qCWarning(lcDashcam, "Snapshot not saved to %s: %s.", qUtf8Printable(target), qUtf8Printable(why));
        file.cancelWriting();
        emit snapshotFailed(target, why);
        return;
    }
    emit snapshotSaved(target);
}

// ---- volume ----

int Dashcam::volumeLevel() const
{
    return qRound(player->audio()->volume() / 0.04);
}

void Dashcam::onVolumeChanged(int volume)
{
    if (!player->audio())
        return;
    if (std::abs(volumeLevel() - volume) < 2)
        return;
    if (volumeIconSkip) {
        volumeIconSkip = false;
    } else {
        volumeValue = volume;
        muteVolumeBefore = volume;
        emit volumeIconChange(volume);
    }
    player->audio()->setVolume(volume * 0.04f);
}

void Dashcam::onVolumeNotIconChanged(int volume)
{
    if (!player->audio())
        return;
    if (std::abs(volumeLevel() - volume) < 2)
        return;
    volumeIconSkip = false;
    player->audio()->setVolume(volume * 0.04f);
}

void Dashcam::onVolumeSwitch()
{
    if (!player->audio())
        return;
    volumeIconSkip = true;
    if (player->audio()->volume() == 0) {
        player->audio()->setVolume(volumeValue * 0.04f);
        muteVolumeBefore = volumeValue;
        emit volumeIconChange(volumeValue);
    } else {
        player->audio()->setVolume(0);
        muteVolumeBefore = 0;
        emit volumeIconChange(0);
    }
}

// ---- video widget ----

void Dashcam::initPlayBtn()
{
    videoWidget->initPlayBtn();
}

void Dashcam::initNumberText(QString text)
{
    videoWidget->initNumberText(text);
}

void Dashcam::setNumberTextHidden()
{
    videoWidget->setNumberTextHidden();
}

void Dashcam::setNumberTextNotHidden()
{
    videoWidget->setNumberTextNotHidden();
}

void Dashcam::onFullScreenEventPlayBtn()
{
    videoWidget->onFullScreenEventPlayBtn();
}

void Dashcam::setRendererSize()
{
    rendererSize = videoOutput->widget()->size();
    videoOutput->widget()->resize(0, 0);
}

void Dashcam::setRendererSize2()
{
    videoOutput->widget()->resize(rendererSize);
}

// ---- playback ----

bool Dashcam::isPlay() const
{
    return player->state() == media::PlayingState;
}

bool Dashcam::playedToItsEnd() const
{
    if (player->isLoaded() || player->isLoading())
        return false;
    return groupMode ? groupLastFile : player->mediaStatus() == media::EndOfMedia;
}

bool Dashcam::playAsked() const
{
    // A trip member still opening opens as asked; else the media player holds it.
    if (groupMode && intent.opening)
        return intent.playing;
    // A member that played to its end, its end report still on its way: the next member
    // follows as asked (the media player alone would tell a stopped file, and a Pause
    // given this moment would start the trip again from its first member).
    if (memberEndPending())
        return intent.playing;
    return player->playAsked();
}

bool Dashcam::memberEndPending() const
{
    return groupMode && !groupLastFile && player->mediaStatus() == media::EndOfMedia && !player->isLoaded() &&
           !player->isLoading() && getGroupPlayIndex() + 1 < groupFiles.size();
}

int Dashcam::stopReportsPending() const
{
    return player->stopReportsPending();
}

void Dashcam::play()
{
    playPositionState = true;
    stepForwardDone = false;
    stepBackDone = false;
    intent.playing = true;
    intent.steps = 0;
    // A member's end still to be handled opens the next member playing.
    if (memberEndPending())
        return;
    // Play on a stopped file starts it (a trip member still opening starts where its
    // opening says). The start's place is asked for here, with the Play, not when the
    // start is reported: whatever is asked after it (a click, a step, Space) comes after
    // it and stands.
    const bool starting = !player->isPlaying() && !(groupMode && intent.opening);
    player->pause(true);
    player->pause(false);
    player->play();
    if (starting)
        askStartPosition();
    // A trip member that cannot be opened is skipped rather than left
    // silently stopped.
    if (groupMode && !player->isLoaded() && player->mediaStatus() == media::InvalidMedia) {
        ++loadSerial;
        loadFailureHandled = false;
        intent.opening = true;
        const quint64 serial = loadSerial;
        QTimer::singleShot(0, this, [this, serial] { loadFailed(serial); });
    }
}

void Dashcam::pause()
{
    // Also a trip member still opening: it opens paused (when it starts, or once
    // loaded).
    intent.playing = false;
    if (groupMode && intent.opening)
        return;
    // A file still being opened to be played is shown paused once loaded.
    const bool playing = player->state() == media::PlayingState;
    player->pause(true);
    if (playing)
        playPositionState = false;
}

void Dashcam::stop()
{
    intent.playing = false;
    playPositionState = true;
    // A file or trip that was loaded and not started shows its start already.
    if (!player->isPlaying())
        return;
    setPosition(10);
    // Paused there, also when the seek went to the first member of a trip.
    pause();
    playPositionState = true;
}

void Dashcam::play_c()
{
    player->play();
    player->setSpeed(speed == 0 ? 1.0 : speed);
}

void Dashcam::pause_c()
{
    player->pause(true);
}

void Dashcam::hasAutoPlaySignal()
{
    // A start asked for while a list is being added would start one of its
    // files, which the next one then replaces: it waits for the list.
    if (addingFiles) {
        autoPlayHeld = true;
        return;
    }
    emit MediaChangedAutoPlay();
}

void Dashcam::onSpeedChanged(float rate)
{
    speed = rate;
    if (player->isLoaded())
        player->setSpeed(rate);
}

void Dashcam::setCurrentStopSec(int pos)
{
    Q_UNUSED(pos)
    seekOffsetPending = true;
    stopPlay = true;
    currentOffsetSec = 0;
}

void Dashcam::updateFrame()
{
    player->stepForward();
}

void Dashcam::seekInFile(qint64 ms)
{
    // The engine's seeks are exact and show their picture while paused too; a file
    // loaded and not started shows it paused, one being opened once it is loaded, and
    // one played to its end is opened again to show it.
    player->seek(ms);
    stepPosition = int(ms);
}

void Dashcam::setPosition(int pos)
{
    // A seek asked for ends a frame step: its reports show where the seek went.
    release_step_flag();
    if (!groupMode) {
        seekInFile(qint64(pos) * 10);
        return;
    }

    const int count = qMin(groupFiles.size(), groupDurations.size());
    if (count == 0)
        return;
    seekOffsetPending = false;
    // The member holding the position; a member's end is the next one's start. A
    // position past the trip's end lands in the last member: the search never reads
    // past it.
    int target = count - 1;
    qint64 start = 0;
    qint64 end = 0;
    for (int i = 0; i < count; ++i) {
        start = end;
        end += wholeSeconds(i);
        if (end * 100 > pos) {
            target = i;
            break;
        }
    }
    // Never before the member's start or past its end.
    const qint64 ms =
        qBound<qint64>(0, qint64(pos) * 10 - start * 1000, QTime(0, 0).msecsTo(groupDurations.at(target)));
    // The trip played to its end holds no member: the one asked for opens, as another
    // member would.
    const bool memberHeld = player->isLoaded() || player->isLoading();
    if (intent.opening ? target != intent.member : (target != getGroupPlayIndex() || !memberHeld)) {
        // The member opens there, paused unless playback was asked for.
        openMember(target, ms);
        return;
    }
    // The member is still opening: it opens at the latest position asked for.
    if (intent.opening) {
        intent.ms = ms;
        intent.steps = 0;
        // Sent with its Play: the place the engine goes to first is this one.
        if (intent.soughtWithPlay >= 0 && player->isLoading()) {
            player->seek(ms);
            intent.soughtWithPlay = ms;
        }
        return;
    }
    seekInFile(ms);
}

void Dashcam::openMember(int index, qint64 ms)
{
    if (index < 0 || index >= groupFiles.size())
        return;
    // Where the picture is now, for a still picture asked for in a member that turns
    // out unreadable.
    if (!intent.opening && player->isLoaded()) {
        intent.fromMember = getGroupPlayIndex();
        intent.fromMs = player->position();
    }
    intent.opening = true;
    intent.member = index;
    intent.ms = ms;
    intent.steps = 0;
    ++loadSerial;
    loadFailureHandled = false;
    groupLastFile = false;
    qint64 offset = 0;
    for (int i = 0; i < index; ++i)
        offset += wholeSeconds(i);
    groupOffsetSec = offset;
    // The picture shown stays until the member shows the moment asked for: neither
    // black nor the member's first picture comes between.
    player->stopKeepingPicture();
    if (QObject *input = player->input())
        input->deleteLater();
    const QString path = groupFiles.at(index).toLocalFile();
    setMediaPath(path);
    player->setFile(path);
    // Played to its end, the next member follows at once: no black picture between.
    player->setKeepPictureAtEnd(index + 1 < groupFiles.size());
    const quint64 serial = loadSerial;
    // Played, its place is asked for with the Play, so the engine shows it before it
    // plays on (a seek sent once it plays would take back the pictures shown
    // meanwhile); what is asked while it opens is shown when it starts (onStartd). A
    // still picture is shown once loaded.
    intent.soughtWithPlay = -1;
    if (intent.playing) {
        player->play();
        const qint64 start = memberOpensAt(ms);
        if (start != lastFrameMs && player->isLoading()) {
            player->seek(start);
            intent.soughtWithPlay = start;
        }
    } else {
        player->load();
    }
    if (player->mediaStatus() == media::InvalidMedia && !player->isLoaded())
        QTimer::singleShot(0, this, [this, serial] { loadFailed(serial); });
}

qint64 Dashcam::memberOpensAt(qint64 ms) const
{
    // A member started by its index opens where the owner said, if it did, else at its
    // first picture.
    if (ms >= 0)
        return ms;
    return currentOffsetSec > 0 ? currentOffsetSec * 1000 : 0;
}

void Dashcam::showOpenedMember(bool started)
{
    const qint64 target = memberOpensAt(intent.ms);
    intent.opening = false;
    intent.fromMember = -1;
    seekOffsetPending = false;
    const qint64 sought = std::exchange(intent.soughtWithPlay, -1);
    currentOffsetSec = 0;
    release_step_flag();
    // Started where its Play sent it, it shows that place already.
    if (started && target == sought && intent.steps == 0)
        stepPosition = int(target);
    else
        seekInFile(target == lastFrameMs ? player->lastFramePosition() : target);
    // The frame steps asked for while it opened, from there.
    for (; intent.steps > 0; --intent.steps)
        player->stepForward();
    for (; intent.steps < 0; ++intent.steps)
        player->stepBackward();
}

void Dashcam::askStartPosition()
{
    // A seek asked for while the file was being opened is where it starts; a file that
    // could not be opened starts nowhere.
    if (player->soughtWhileLoading() || !player->playAsked())
        return;
    if (!groupMode) {
        setPosition(0);
        return;
    }
    seekOffsetPending = false;
    // A loaded member started: at its first picture (the engine shows the first picture at
    // or after the moment sought, so a hundredth of a second in would pass it over), or
    // where the owner said.
    const qint64 offset = std::exchange(currentOffsetSec, 0);
    if (offset > 0)
        seekInFile(offset * 1000);
    else
        setPosition(int(groupOffsetSec * 100));
}

void Dashcam::onStartd()
{
    // The start's place was asked for with the Play (askStartPosition()); a trip member
    // opened meanwhile shows what its opening asks for.
    if (groupMode && intent.opening) {
        // A pause asked for while the member opened holds it at once.
        if (!intent.playing)
            player->pause(true);
        showOpenedMember(true);
    }
    emit PlayStatusChanged(PlayingState);
}

void Dashcam::onPaused(bool value)
{
    emit PlayStatusChanged(value ? PausedState : PlayingState);
}

void Dashcam::onStoped()
{
    emit PlayStatusChanged(StoppedState);
}

void Dashcam::onPositionChanged(qlonglong pos)
{
    // The media player tells the picture shown (a frame step's once it is shown) or
    // the position a seek under way goes to.
    qint64 used = pos;
    stepPosition = int(used);
    if (stepForwardDone || stepBackDone)
        ++stepReports;
    if (groupMode)
        used = onTimeLine(getGroupPlayIndex(), used);

    qint64 second = used / 1000;
    qint64 position = used;
    if (groupMode) {
        second += groupOffsetSec;
        position += groupOffsetSec * 1000;
    }
    const QTime time = secondToTime(second);
    const QString key = time.toString(QStringLiteral("hh:mm:ss"));

    const qint64 mark = lastSecondMark;
    if (second > 0)
        lastSecondMark = int(second - 1);

    if (!infoMap.isEmpty() && !key.isEmpty()) {
        // Fill a second without fix from the second before, or from the last
        // sample shown, so that the map and the panel do not jump to 0, 0.
        if (withoutFix(infoMap[key])) {
            if (second >= 1) {
                const VideoInfo_t previous = infoMap.value(timeKey(second - 1));
                if (!withoutFix(previous))
                    infoMap[key] = previous;
                else if (!withoutFix(lastInfo))
                    infoMap[key] = lastInfo;
                else
                    infoMap[key].runTime.clear();
            } else {
                infoMap[key].runTime.clear();
            }
        }
        lastInfo = infoMap[key];
        const bool newWhilePaused = player->isPaused() && second != shownSecond;
        if (newWhilePaused || !(second >= 2 && mark >= second - 1)) {
            shownSecond = second;
            emit infoChanged(lastInfo);
        }
    }
    emit positionChanged(time, position);
}

int Dashcam::currentPosition() const
{
    return int(currentPositionMs() / 10);
}

qint64 Dashcam::currentPositionMs() const
{
    qint64 ms = player->position();
    if (!groupMode)
        return ms;
    const int index = intent.opening ? intent.member : getGroupPlayIndex();
    if (intent.opening)
        ms = intent.ms == lastFrameMs ? wholeSeconds(index) * 1000 : qMax<qint64>(0, intent.ms);
    ms = onTimeLine(index, ms);
    return ms + groupOffsetSec * 1000;
}

bool Dashcam::standsAt(int position) const
{
    return standsStill() && currentPosition() == position;
}

bool Dashcam::headsFor(int position) const
{
    if (isOpeningMember())
        return intent.steps == 0 && currentPosition() == position;
    return player->isLoaded() && player->isPaused() && !player->stepPending() &&
           currentPosition() == position;
}

bool Dashcam::standsStill() const
{
    return player->isLoaded() && player->isPaused() && !player->seekPending() && !player->stepPending() &&
           !isOpeningMember();
}

void Dashcam::showStartPosition()
{
    // Shown as soon as the file or trip is asked for: its samples are read by then,
    // and the engine's load reports nothing of its position.
    if (mediaPath.isEmpty() || mediaPath == QLatin1String("/"))
        return;
    // No frame step of the file before holds this report back.
    stepForwardDone = false;
    stepBackDone = false;
    onPositionChanged(0);
}

// ---- frame steps ----

void Dashcam::step_n()
{
    stepBackDone = false;
    stepForwardDone = true;
    stepReports = 0;
    intent.playing = false;
    // A trip member still opening makes the step once it shows its picture.
    if (groupMode && intent.opening) {
        ++intent.steps;
        return;
    }
    if (stepAfterTripEnd(1))
        return;
    player->stepForward();
}

void Dashcam::step_p()
{
    stepForwardDone = false;
    stepBackDone = true;
    stepReports = 0;
    stepBackRepeat = 0;
    intent.playing = false;
    if (groupMode && intent.opening) {
        --intent.steps;
        return;
    }
    if (stepAfterTripEnd(-1))
        return;
    player->stepBackward();
}

bool Dashcam::stepAfterTripEnd(int steps)
{
    // A trip played to its end holds no member: a step goes from its last member's last
    // picture, shown paused. So does one given as a member ends, before its end is
    // handled: from that member's last picture.
    if (!groupMode || groupFiles.isEmpty() || player->isLoaded() || player->isLoading())
        return false;
    openMember(memberEndPending() ? getGroupPlayIndex() : groupFiles.size() - 1, lastFrameMs);
    intent.steps = steps;
    return true;
}

void Dashcam::onStepsPastEnd(int steps)
{
    // The file's first or last picture is shown. In a trip the steps go on into the
    // member after (its first picture) or before (its last picture), paused; a single
    // file, the first member's start and the last member's end stay.
    if (!groupMode || intent.opening)
        return;
    const int index = getGroupPlayIndex();
    if (steps > 0 && index + 1 < groupFiles.size()) {
        openMember(index + 1, 0);
        intent.steps = steps - 1;
    } else if (steps < 0 && index > 0) {
        openMember(index - 1, lastFrameMs);
        intent.steps = steps + 1;
    }
}

void Dashcam::release_step_flag()
{
    stepForwardDone = false;
    stepBackDone = false;
}

// ---- trips ----

qint64 Dashcam::onTimeLine(int index, qint64 ms) const
{
    // The fraction of a second past a member's whole seconds is not on the trip's time
    // line: its pictures count as the member's last moment on it.
    const qint64 span = wholeSeconds(index) * 1000;
    return span > 0 && ms >= span && ms < span + 1000 ? span - 1 : ms;
}

qint64 Dashcam::wholeSeconds(int index) const
{
    if (index < 0 || index >= groupDurations.size())
        return 0;
    return QTime(0, 0).msecsTo(groupDurations.at(index)) / 1000;
}

void Dashcam::setGroupMedia(QVector<QUrl> urls, QVector<QTime> durations)
{
    // A trip would stop the list being added (trip members are not
    // described): it is loaded once the list is done.
    if (addingFiles) {
        tripHeld = true;
        heldTripFiles = std::move(urls);
        heldTripDurations = std::move(durations);
        return;
    }
    startNoticeBatch();
    qint64 total = 0;
    qint64 key = 0;
    groupMode = true;
    groupOffsetSec = 0;
    intent = Intent();
    groupFiles = urls;
    groupDurations = durations;
    if (urls.isEmpty())
        return;

    QVector<VideoInfo_t> tripList;
    QMap<QString, VideoInfo_t> tripMap;
    for (int i = 0; i < urls.size(); ++i) {
        const qint64 seconds = wholeSeconds(i);
        total += seconds;
        readTelemetry(urls.at(i).toLocalFile(), infoMap, infoList);
        if (seconds < 1)
            continue;
        for (qint64 k = 0; k < seconds; ++k) {
            if (!infoList.isEmpty()) {
                const VideoInfo_t &sample = k < infoList.size() ? infoList.at(int(k)) : infoList.last();
                tripList.append(sample);
                tripMap.insert(timeKey(key), sample);
            }
            ++key;
        }
    }
    infoList = tripList;
    infoMap = tripMap;

    const QString first = urls.first().toLocalFile();
    if (first == mediaPath) {
        // A file loaded and not started shows its start already.
        if (player->isPlaying())
            setPosition(0);
    } else {
        releaseMedia();
        setMediaPath(first);
        ++loadSerial;
        loadFailureHandled = false;
        player->setFile(first);
        player->load();
        if (mediaPath != QLatin1String("/"))
            videoWidget->show();
    }
    // Played to its end, the next member follows at once: no black picture between.
    player->setKeepPictureAtEnd(urls.size() > 1);

    emit MediaChanged(infoList);
    emit durationChanged(secondToTime(total));
}

int Dashcam::getGroupPlayIndex() const
{
    if (!groupMode)
        return 0;
    const QString current = player->file();
    for (int i = 0; i < groupFiles.size(); ++i) {
        if (groupFiles.at(i).toLocalFile() == current)
            return i;
    }
    return 0;
}

void Dashcam::playNextGroupMedia(int index)
{
    if (groupFiles.isEmpty())
        return;
    if (index >= groupFiles.size()) {
        ++loadSerial;
        loadFailureHandled = false;
        // Played to its end: a seek or a step shows a still picture from here.
        intent = Intent();
        groupLastFile = true;
        groupOffsetSec = 0;
        player->stop();
        if (QObject *input = player->input())
            input->deleteLater();
        const QString first = groupFiles.first().toLocalFile();
        setMediaPath(first);
        player->setFile(first);
        player->setKeepPictureAtEnd(groupFiles.size() > 1);
        return;
    }
    // Played from its start, or shown there paused when a pause was asked for meanwhile.
    openMember(index, -1);
}

void Dashcam::startNoticeBatch(bool partner)
{
    unreadableNotes.clear();
    partnerRequest = partner;
}

void Dashcam::noteUnreadable(const QString &path, const QString &why)
{
    // The owner's placeholder for "no file" is not a failure.
    if (path.isEmpty() || path == QLatin1String("/"))
        return;
    const QFileInfo info(path);
    if (partnerRequest && !info.exists()) {
        // A camera that recorded no partner file: nothing went wrong.
        qCDebug(lcDashcam, "No partner file %s.", qUtf8Printable(path));
        return;
    }
    const QString name = info.fileName();
    const QString note = tr("%1: %2").arg(name, why);
    if (unreadableNotes.contains(note)) {
        // Met again (a trip member opened once more): said again.
        if (!shownNote.isEmpty())
            videoWidget->showNotice(shownNote);
        return;
    }
    unreadableNotes << note;
    qCInfo(lcDashcam, "Cannot play %s: %s.", qUtf8Printable(path), qUtf8Printable(why));
    QString text;
    if (unreadableNotes.size() == 1) {
        text = tr("Could not read %1: %2.").arg(name, why);
    } else {
        // The latest few, and how many there were.
        const int shown = 3;
        text = tr("Could not read %1 files:").arg(unreadableNotes.size());
        for (int i = qMax(0, unreadableNotes.size() - shown); i < unreadableNotes.size(); ++i)
            text += QLatin1Char('\n') + unreadableNotes.at(i);
        if (unreadableNotes.size() > shown)
            text += QLatin1Char('\n') + tr("and %1 more").arg(unreadableNotes.size() - shown);
    }
    shownNote = text;
    videoWidget->showNotice(text);
}

void Dashcam::onMediaStatusChanged(media::MediaStatus status)
{
    // A file of a new request that plays ends this object's notice of an earlier one; a
    // notice shown since by the window (one while an Add lists file after file) keeps its time.
    if (status == media::LoadedMedia && unreadableNotes.isEmpty())
        videoWidget->hideNoticeIfShowing(shownNote);
    // A file cut short plays and shows the pictures it holds; the notice says the rest
    // is missing.
    if (status == media::LoadedMedia && player->mediaStatus() == media::LoadedMedia &&
        player->statistics().readable_end > 0) {
        const QTime end = QTime(0, 0).addMSecs(int(player->statistics().readable_end));
        noteUnreadable(mediaPath, tr("it breaks off after %1 (the rest of the file is missing)")
                                      .arg(end.toString(QStringLiteral("mm:ss"))));
    }
    // A trip member opened for a still picture shows it once loaded (one opened for
    // playback, or started meanwhile, does so when it starts).
    if (status == media::LoadedMedia && groupMode && intent.opening &&
        player->mediaStatus() == media::LoadedMedia && player->state() == media::StoppedState) {
        showOpenedMember();
        if (intent.playing)
            player->pause(false);
        return;
    }
    // The owner shows an empty sample at the end: a still picture asked for after it
    // shows its second's sample again.
    if (status == media::EndOfMedia && player->mediaStatus() == media::EndOfMedia)
        shownSecond = -1;
    // Only an end or a failure of the file held now counts: the report of a
    // file replaced since (a new request came first) is stale.
    if (status == media::EndOfMedia && groupMode) {
        if (player->mediaStatus() == media::EndOfMedia) {
            const int index = getGroupPlayIndex();
            if (intent.playing) {
                playNextGroupMedia(index + 1);
            } else {
                // A still picture ran past the member's end (a frame step the engine
                // took past its last picture): the next member's first picture, or
                // this member's last one at the trip's end.
                if (index + 1 < groupFiles.size())
                    openMember(index + 1, 0);
                else
                    openMember(index, lastFrameMs);
            }
        }
        return;
    }
    if (status == media::InvalidMedia && player->mediaStatus() == media::InvalidMedia)
        loadFailed(loadSerial);
}
