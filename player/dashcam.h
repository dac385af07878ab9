#pragma once

#include "globaldefs.h"
#include "media/mediatypes.h"
#include "videoinfo.h"

#include <QImage>
#include <QList>
#include <QMap>
#include <QObject>
#include <QQueue>
#include <QSize>
#include <QString>
#include <QTime>
#include <QUrl>
#include <QVector>

#include <limits>
#include <memory>

class VideoWidget;

namespace media {
class Player;
class PlayerBackend;
class VideoOutput;
} // namespace media

// The player object of one camera picture. It plays one file, a queue of files
// loaded one after another, or a trip (several files on one time axis); it
// reads each file's telemetry and reports the sample of the playing second,
// the position, the duration and a description of each loaded file, and it
// derives the file name of the other camera's partner file.
//
// Positions given to setPosition() are hundredths of a second; positions
// reported by positionChanged() are milliseconds. In trip mode both count on
// the trip's time axis, which holds the whole seconds of each member.
class Dashcam : public QObject
{
    Q_OBJECT

public:
    explicit Dashcam(QObject *parent = nullptr);
    // Runs on the given playback engine (tests pass a scripted one).
    explicit Dashcam(std::unique_ptr<media::PlayerBackend> backend, QObject *parent = nullptr);
    ~Dashcam() override;

    // The partner file of the other camera: "_F" and "_R" (and "_f", "_r")
    // swapped in the file name. With dottedMark the mark must stand right
    // before the extension dot; files queued behind the first are tested
    // without it. "file:///" when the name carries no mark.
    static QUrl partnerUrl(const QUrl &url, bool dottedMark);

    bool __setMedia(QUrl url);
    void setMediaPath(QString path);
    QString getMediaPath() const { return mediaPath; }
    FileInfo_t getMediaFileInfo() const { return mediaFileInfo; }
    media::Statistics getFileInfo() const;
    bool getVideoInfo(QVector<VideoInfo_t> &vi) const;
    QString getResulotion() const;
    VideoWidget *widget() const { return videoWidget; }
    void clearBackground();
    bool capture(const QString &name);

    void setVolumeValue(float value) { volumeValue = value; }
    float getVolumeValue() const { return volumeValue; }
    void setMuteVolumeValueBrfore(float value) { muteVolumeBefore = value; }
    float getMuteVolumeBefore() const { return muteVolumeBefore; }

    void initPlayBtn();
    void initNumberText(QString text);
    void onFullScreenEventPlayBtn();
    void setRendererSize();
    void setRendererSize2();

    bool isPlay() const;
    // Whether Play was asked for last (and not ended since by the file's end or a
    // stop): playing, about to start once the file or trip member being opened is
    // loaded. Play and Pause toggle on this, not on the last state reported, which
    // lags behind what was asked (a trip member opening reports the stop of the one
    // before).
    bool playAsked() const;
    // A trip member is being opened (the stop of the member before may still be
    // reported meanwhile).
    bool isOpeningMember() const { return groupMode && intent.opening; }
    // A trip member (not the last) played to its end and its end is not handled yet.
    bool memberEndPending() const;
    // The file (or the trip's last file) played to its end and nothing was asked of it
    // since: the engine holds it no more.
    bool playedToItsEnd() const;
    // Stop reports (PlayStatusChanged with StoppedState) on their way: a stop of a
    // playing or paused file sends one, delivered after the call that stopped it.
    int stopReportsPending() const;
    // Whether the owner last asked for playing (true) or for a paused picture. The
    // engine's seeks are exact and show their picture in both states, so it no longer
    // chooses how a seek is made.
    void setPlayPositionState(bool state) { playPositionState = state; }
    // Where the picture is, or is asked to be (a seek under way, a trip member still
    // opening), on the time axis, in hundredths of a second.
    int currentPosition() const;
    // The same in milliseconds.
    qint64 currentPositionMs() const;
    // The file is loaded and paused at `position` (hundredths on the time axis), with no
    // seek, step or trip member's opening under way.
    bool standsAt(int position) const;
    // The file is loaded, or the trip member is opening, to show `position` (hundredths on
    // the time axis) without a frame step still to come: it stands there, or a seek or the
    // opening takes it there.
    bool headsFor(int position) const;
    // The file is loaded and stands paused, with nothing asked of it still to be done (no
    // seek, step, start or trip member's opening under way).
    bool standsStill() const;
    // A file or trip loaded without being played gets no report of its position: this
    // reports its start as a seek's report does (the sample of its first second, then
    // the position 0), also while the engine is still opening it. Nothing while no file
    // is held.
    void showStartPosition();

    // True while the files of a list handed to setMedia() are still being
    // loaded and described one after another. Files asked for meanwhile join
    // the list's end; a trip and the automatic start wait until the list is
    // done (see docs/dashcam.md).
    bool isAddingFiles() const { return addingFiles; }
    // Forgets the files of a list not described yet, and the trip and start
    // waiting for it (the list was cleared meanwhile). The file under way
    // stays loaded until the owner releases it.
    void dropAddedFiles();

    int getGroupPlayIndex() const;
    void playNextGroupMedia(int index);
    bool getGroupLastFile() const { return groupLastFile; }

    // For the owner and for tests.
    media::Player *mediaPlayer() const { return player; }
    float getSpeed() const { return speed; }
    QString getCaptureDir() const { return captureDir; }

signals:
    void PlayStatusChanged(MediaPlayerStatus state);
    void durationChanged(QTime time);
    void positionChanged(QTime time, qlonglong pos);
    void infoChanged(VideoInfo_t vi);
    void MediaChanged(QVector<VideoInfo_t> &vi);
    void fileInfoChanged(FileInfo_t fileinfo);
    void MediaPathChanged(QString path);
    void addNextMedia();
    void MediaChangedAutoPlay();
    void volumeIconChange(float volume);
    void subMedaiTriggerd(QUrl url);
    // A list of files started or finished loading (isAddingFiles()).
    void addingFilesChanged(bool adding);
    // A snapshot's picture was written to `path`, or could not be written there.
    void snapshotSaved(const QString &path);
    void snapshotFailed(const QString &path, const QString &why);

public slots:
    bool setMedia(QList<QUrl> urls);
    bool setMedia2(QUrl url);
    void releaseMedia();
    void setCaptureDir(QString path) { captureDir = path; }
    void onVolumeChanged(int volume);
    void onVolumeNotIconChanged(int volume);
    void onVolumeSwitch();
    void setNumberTextHidden();
    void setNumberTextNotHidden();

    void play();
    void pause();
    void stop();
    void play_c();
    void pause_c();
    void hasAutoPlaySignal();
    void onSpeedChanged(float rate);
    void setPosition(int pos);
    void setStopPlay(bool flag) { stopPlay = flag; }
    bool getStopPlay() const { return stopPlay; }
    void setCurrentOffsetSec(int pos) { currentOffsetSec = pos; }
    void setCurrentStopSec(int pos);
    // Each step asked for is made, in order, however quickly they come; a step on a
    // trip member's first or last picture goes on into the member before or after.
    void step_n_pressed() {}
    void step_n();
    void step_p_pressed() { stepBackRepeat = 4; }
    void step_p();
    void release_step_flag();

    void setGroupMedia(QVector<QUrl> urls, QVector<QTime> durations);

private slots:
    void onMediaStack();
    void onDurationChanged(qlonglong time);
    void onLoaded() {}
    void onCaptured(QImage image);
    void updateFrame();
    void onStartd();
    void onPaused(bool value);
    void onStoped();
    void onPositionChanged(qlonglong pos);
    void onMediaStatusChanged(media::MediaStatus status);
    // Frame steps that found no picture further in the file held.
    void onStepsPastEnd(int steps);

private:
    void construct();
    // Play on a stopped file: where it starts (0, a trip member's first hundredth or the
    // second set with setCurrentOffsetSec), asked for as one request in the user's order.
    void askStartPosition();
    int volumeLevel() const;
    void seekInFile(qint64 ms);
    qint64 wholeSeconds(int index) const;
    // A position `ms` in trip member `index` as the trip's time line holds it.
    qint64 onTimeLine(int index, qint64 ms) const;
    // Opens trip member `index` for the intent: played when playback was asked for,
    // else loaded and shown paused at `ms` (see Intent::ms).
    void openMember(int index, qint64 ms);
    // The member opened shows the intent's position (its first picture when it names
    // none) and makes the frame steps asked for meanwhile. `started`: reported started,
    // it shows the place its Play sent it to without another seek.
    void showOpenedMember(bool started = false);
    // Where a member opening for `ms` (see Intent::ms) opens in its file.
    qint64 memberOpensAt(qint64 ms) const;
    // A frame step asked for after a trip was played to its end; false when the trip
    // (or the file) is not at its end.
    bool stepAfterTripEnd(int steps);
    void loadFailed(quint64 serial);
    // The partner to look for when a file is about to be loaded: none
    // ("file:///") for a file that cannot be played.
    QUrl partnerToLoad(const QUrl &url, bool dottedMark) const;
    // Files that could not be read are named in a notice over the picture;
    // a request of the owner (a file, a list, a trip) starts a new list.
    // Files asked for while a list is being added join its end.
    bool joinList(const QList<QUrl> &urls);
    // The list is done: the trip and the start asked for meanwhile follow.
    void finishList();
    void startNoticeBatch(bool partner = false);
    void noteUnreadable(const QString &path, const QString &why);

    // The last request was a frame step forward or back (not a seek, Play or another
    // file), and the position reports since it; the steps themselves are counted and
    // made by the media player, which reports each picture once it is shown.
    bool stepBackDone = false;
    bool stepForwardDone = false;
    VideoWidget *videoWidget = nullptr;
    QSize rendererSize;
    media::Player *player = nullptr;
    media::VideoOutput *videoOutput = nullptr;
    QString mediaPath;
    QString captureDir;
    QString captureName;
    QQueue<QString> pendingCaptures; // targets of requested snapshots, oldest first
    QList<QUrl> pendingMedia;
    bool groupMode = false;
    QVector<QUrl> groupFiles;
    QVector<QTime> groupDurations;
    qint64 groupOffsetSec = 0;
    // The second of the trip member started next at which it opens, as the owner set
    // it (0: where the seek or the start that starts it says).
    qint64 currentOffsetSec = 0;
    bool groupLastFile = false;
    QMap<QString, VideoInfo_t> infoMap;
    VideoInfo_t lastInfo;
    QVector<VideoInfo_t> infoList;
    FileInfo_t mediaFileInfo;
    float volumeValue = 0;
    float muteVolumeBefore = 0;
    bool volumeIconSkip = false;
    int stepPosition = 0; // the position last sought or reported in the file held
    int stepReports = 0;
    float speed = 1.0f;
    // Set by a step key's first press; every step asked for is made, so it decides
    // nothing now.
    int stepBackRepeat = 0;
    bool playPositionState = true;
    int lastSecondMark = 0;
    // The second whose sample infoChanged carried last (-1: none since the
    // load). While paused no later second comes to show a new one, so a
    // report of another second (a paused seek, a step) shows its sample.
    qint64 shownSecond = -1;
    // Where the user asked the picture to be: the one record that Play, Pause, seeks
    // and frame steps change and that every position report, member change and start
    // consults. The media player keeps the same for the file it holds (paused or
    // playing, the seek under way, the steps not made yet); this holds what outlives a
    // file: the trip member, and what a member still opening is to show.
    static constexpr qint64 lastFrameMs = std::numeric_limits<qint64>::max();
    struct Intent {
        // Play was asked for last; else a still picture (Pause, a seek of a file not
        // started, a frame step, a file or trip just loaded).
        bool playing = false;
        // Trip member `member` is being opened for it: where it opens (-1: its start,
        // or the second set with setCurrentOffsetSec; lastFrameMs: its last picture)
        // and the frame steps asked for meanwhile (negative: back).
        bool opening = false;
        int member = 0;
        qint64 ms = -1;
        int steps = 0;
        // The member and position shown when it began opening: a still picture asked
        // for in a member that cannot be read goes back there.
        int fromMember = -1;
        qint64 fromMs = 0;
        // A member opened for playback was sent here with its Play, before its first
        // picture (-1: not sent).
        qint64 soughtWithPlay = -1;
    } intent;
    // An edit-mode seek was asked for (setCurrentStopSec) and no trip seek or member
    // start has come since. Trip seeks land on the position asked for either way.
    bool seekOffsetPending = false;
    bool stopPlay = false;

    // Each load gets a serial number, so that a failure report of a file that
    // has since been replaced is not taken for the current one.
    quint64 loadSerial = 0;
    bool loadFailureHandled = false;
    bool emptySampleSent = false;
    QStringList unreadableNotes; // "name: why" of the current request
    QString shownNote;           // the notice this object last put over the picture
    bool partnerRequest = false; // the current request is the other camera's partner file

    // A list being added (setMedia with several files): `listFileLoading` while
    // the file loaded now is one of it and not described yet.
    bool addingFiles = false;
    bool listFileLoading = false;
    bool tripHeld = false;
    QVector<QUrl> heldTripFiles;
    QVector<QTime> heldTripDurations;
    bool autoPlayHeld = false;
};
