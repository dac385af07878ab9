#pragma once

#include "exporttypes.h"
#include "exportworkfolder.h"
#include "filedialog_c.h"
#include "formabout.h"
#include "formfaq.h"
#include "formmap.h"
#include "formshare.h"
#include "formwatermarkview.h"
#include "globaldefs.h"
#include "languagetable.h"
#include "videoinfo.h"

#include <QHash>
#include <QList>
#include <QMainWindow>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QTime>
#include <QUrl>
#include <QVector>

#include <atomic>
#include <functional>
#include <memory>

class Dashcam;
class FFmpeg_editor_p;
class FileDialog_C;
class FormAbout;
class FormChart;
class FormControl;
class FormControlSecond;
class FormDashcamPreview;
class FormDialog;
class FormFAQ;
class FormList;
class FormMap;
class FormPlaybak;
class FormPlayer;
class FormPlayerBack;
class QLabelCustomized;
class QMouseEvent;
class QWheelEvent;
class FormShare;
class FormShowData;
class FormUpdateApplication;
class FormUpdateFirewareInterface;
class FormWatermarkView;
class QGridLayout;
class QHBoxLayout;
class QKeyEvent;
class QLabel;
class QMovie;
class QPushButton;
class QTimer;
class QVBoxLayout;
class SettingsFile;
class Ui_MainWindow;

namespace media {
class PlayerBackend;
}
namespace ExportJobs {
struct SingleCut;
struct RecordingCodecs;
} // namespace ExportJobs

// Which camera player an operation is about.
enum selectDashcam { MainDashcam = 0, SecondDashcam = 1 };

// The main window: builds every panel of the player, wires them together and
// carries the playback glue between the playlist, the controls and the two
// camera players.
class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    // What a test can put in place of the real services.
    struct Services {
        // Script loader of the map page; empty: the map service's own.
        QUrl mapLoader;
        // Folder of the settings file; empty: the user's documents folder.
        QString settingsFolder;
        // Playback engine of each camera player; empty: the real one.
        std::function<std::unique_ptr<media::PlayerBackend>()> playerBackend;
    };

    explicit MainWindow(QWidget *parent = nullptr);
    MainWindow(const Services &services, QWidget *parent);
    ~MainWindow() override;

    // Settings and language table, forwarded to the foundation's code.
    QHash<QString, QString> loadParameter();
    void setParameter(QHash<QString, QString> parameter);
    void loadLanguage(int lang);
    static bool checkStringisNumber(QString text);
    // Seconds of a duration text "a:b" or "a:b:c" (ExportJobs::getDurationSecond).
    static int getDurationSecond(QString text);

    // Read access for the owner and for tests.
    Ui_MainWindow *form() const { return ui; }
    Dashcam *mainDashcam() const { return mainCam; }
    Dashcam *secondDashcam() const { return secondCam; }
    FormDashcamPreview *mainCameraWindow() const { return mainPreview; }
    FormDashcamPreview *secondCameraWindow() const { return secondPreview; }
    FormList *playlist() const { return formList; }
    FormControl *transportBar() const { return formControl; }
    FormControlSecond *secondControlBar() const { return formControlSecond; }
    FormShowData *dataPanel() const { return formShowData; }
    FormChart *gsensorChart() const { return formChart; }
    FormMap *mapPanel() const { return formMap; }
    FormDialog *exportDialog() const { return formDialog; }
    FFmpeg_editor_p *exportRunner() const { return ffmpegEditor; }
    // The share wizard opened last, while it exists.
    FormShare *currentShareWizard() const { return shareWizard; }
    FormPlaybak *calendarPanel() const { return formPlaybak; }
    FileDialog_C *addFileDialog() const { return fileDialog; }
    QPushButton *screenPlayButton() const { return playButton; }
    bool isContinuousPlayback() const { return continuousPlayback; }
    SpeedUnit currentSpeedUnit() const { return speedUnit; }
    OP_Mode currentOpMode() const { return opMode; }
    // The style after a style change: the first style's steps, and the
    // player background's palette.
    void initVexaPlayerStyle();
    // Shows the page of a mode (player 0, calendar 1); with resize, lays the
    // window out for its current size.
    void setUiLayout(ApplicationMode mode, bool resize);

    // Whether the window's keys (Space, Escape, Left, Right, B, N,
    // Alt+Return) reach it whichever of its children has the focus.
    bool isKeyRoutingOn() const { return keyRoutingOn; }
    // Whether the instruction window opened last is open and follows
    // language changes.
    bool isInstructionShown() const { return instructionShown; }

signals:
    void onPlayerStopChanged(VideoInfo_t vi);
    void mediaFileTriggered(QList<QUrl> urls);
    void mediaFileTriggered_sub(QList<QUrl> urls);
    void clearMapAll();
    void clearPlaybackDataAll();
    void autoCheckMetadataTriggerd();
    void playBtnTriggered();
    void getGroupOutputSettingTrigger(GroupOutputSetting_t groupOutputSetting);

public slots:
    void setData(QVector<VideoInfo_t> &vi);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private slots:
    // Opening and releasing files.
    void onDashCamAddFile_L();
    void onOpenFile_L(QList<QUrl> urls);
    void onFileOpenClose();
    void onCellSelectFile(QList<QUrl> urls);
    void onGroupCellSelectFile(QVector<QUrl> urls, QVector<QTime> durations);
    void onClearZoomValue();
    void setSubMedia(QUrl url);
    void onSubMedia();
    void onSubIndexMark();
    void onReleaseMadia();
    void onReleaseRightMadia();
    // The main player was given a file, a trip or nothing: its start is shown.
    void showMainMediaStart();
    void updateResolutionTriggerd(int row);
    void updateSubResolutionTriggerd(int row);

    // Play status, automatic advance and transport.
    void playOrPause();
    void stop();
    void onCancelAutoPlay();
    void setHasNextPreKeyState();
    // After N or B: when the playlist found no row to go to (the last or the first), no
    // file is to start, and the request ends (a later stop report must not start both
    // players for it).
    void endUnansweredNextPrev();
    void onPlayStatusChanged(MediaPlayerStatus status);
    void onSecondPlayStatusChanged(MediaPlayerStatus status);
    void playOrPauseIcon(MediaPlayerStatus status);
    void setPlayBtnHidden();
    void onPlayBtnDisplay();

    // Positions, sliders and frame steps.
    void onDurationChanged(QTime time);
    void onPositionChanged(QTime time, qlonglong pos);
    void onInfoChanged(VideoInfo_t vi);
    void manualSetPosition(int value);
    void manualSetPosition_edit(int pos);
    void manualMoveSetPosition_edit(int pos);
    void sliderPressed();
    void sliderReleased();
    void cancelAutoPositionFunction();
    void setPositionEdit(int pos);
    void initPositionParameter(int value);
    void onEditSpanChanged_left(int lower, int upper);
    void setStep_n();
    void setStep_n_pressed();
    void setStep_p();
    void setStep_p_pressed();
    void stepNKeyPressFlagFunction();
    void stepPKeyPressFlagFunction();
    void initStepParameter();
    // A seek asked for (on the position bar, the chart, the edit slider or in the
    // cut-time fields) ends a frame step: reports show where it went, and Play
    // resumes from there.
    void endFrameStep();
    void zoomMoved(int v);
    void onSync(bool on);

    // Settings, menus, layout, screen and volume.
    void onInitParameter(bool ok);
    void setMenuParemter(int mode);
    void triggerMenu(QAction *act);
    void closeInstuctionSlot();
    void onPIPChange();
    void onViewSliderCheanged(int mode);
    void onFullscreen();
    void onInstallVideoWidget();
    void updateCaptrueImage();
    void onVolumeChanged(int volume);
    void onVolumeSwitch();
    void onCapture();
    void movieFrameChange(int frame);
    // A notice over the large picture naming the folder the snapshot went to, or why not.
    void onSnapshotSaved(const QString &path);
    void onSnapshotFailed(const QString &path, const QString &why);
    void onDisplayModeChange();
    void hiddenSecondDashcam();
    void setWheelValue(QWheelEvent *event);
    void setMouseMoveValue(QMouseEvent *event);
    void setMousePressValue(QMouseEvent *event);
    void editModeDelayDisplay();
    void onGrabKeyboard();

    // Export, share and calendar requests.
    void onGetVideoInfo(EditorOutputSetting_t value);
    void onGetVideoGroupInfo(EditorOutputSetting_t value, bool isSubVideo);
    void onProcessGroupOutputSetting(int index, EditorOutputSetting_t value, bool haveAudio, int audioIndex,
                                     QSize resSize, bool isSubVideo);
    void mixtureVideoGroup(EditorOutputSetting_t value, bool haveAudio, int audioIndex, QSize resSize);
    void onEditorSetting(EditorOutputSetting_t value, bool isPip, QSize size);
    void onEditorSettingGroup(EditorOutputSetting_t value, bool haveAudioCodec, int audioIndex, QSize resSize,
                              bool isSubVideo);
    void onGetIndexVideoGroupInfo(int index, bool isSubVideo);
    void getGroupOutputSetting();
    void onEditorFinished();
    void onEditOK();
    void onCutWarningDialog();
    void onEditMakeSureToLeave();
    void onCut();
    // The notice that refuses edit mode while an Add is still being listed.
    void noticeEditWaitsForTheList();
    void onEditCancel();
    void onEditorComplete();
    void onEditorError(Editor_e error);
    void onEditorFailed();
    // The dialog's hand-back of a finished export's output to the main player.
    void onExportOutputReady(QList<QUrl> urls);
    void onCheckShare();
    void onShare();
    void onDeleteMetadata();
    void onSelectedMetadataFolderWarning();

private:
    void construct(const Services &services);
    void initLanguage();
    void initSetup();
    void initSeries();
    void setMenuLang();
    void initText();
    void initMainStyle();
    void initPanelStyles();
    void initMenuBarStyle();
    void connectPanels();
    // Builds the player and calendar pages once; setUiLayout shows one.
    void buildPages();
    void initPlayerMode(bool notify);
    void initCalenderMode(bool notify);
    void videoWidgetInit();
    void initPlayBtn();
    void setPlayBtn(int state);
    void releaseVideoMedia(selectDashcam which);
    void play();
    void reSize(int w, int h);
    // Height of the menu bar where it is part of the window (Linux), else 0.
    int menuBarHeight() const;
    void updateMinimumSize();
    void layoutPreviews();
    void fitSliderRow();
    QString playSliderStyle() const;
    void setMenuMark(const QList<QAction *> &group, QAction *chosen);
    void storeSetting(const QString &key, int value);
    void setKeyRouting(bool on);
    bool routesKey(QObject *receiver, const QKeyEvent *event) const;
    // Edit mode from its request on (the transport bar switches at once, the window's
    // display a moment later) until view mode is back.
    bool inEditMode() const;
    // File > Add Video and Clear File List: off while edit mode lasts.
    void fitFileMenuToEditMode(bool editMode);
    // Keeps the main player's stop reports now on their way from advancing.
    void cancelPendingStopReports();
    // A stop report of the main player: the automatic advance or the end of playback.
    void onMainStopReport();
    // The state the play buttons show for a status the main player reported: what the
    // user asked for last (playing or paused), and stopped only when the file stopped
    // (a trip's next file opening reports the stop of the one before).
    MediaPlayerStatus shownPlayStatus(MediaPlayerStatus reported) const;
    // Whether the second player holds a file (not nothing, not the placeholder).
    bool secondHoldsFile() const;
    // Two-picture mode: the second camera's window is shown only while its player holds
    // a file; an empty one gives the main recording its whole place back.
    void fitSecondPictureToContent();
    // Paused, the second picture shows the main picture's moment: once both players stand
    // still a picture or more apart (each engine stops where it is when paused), the
    // second is sent to the main one's position. Run on every position report of either.
    void alignSecondPicture();

    // Export helpers (mainwindow_export.cpp).
    Dashcam *largeDashcam() const;
    Dashcam *insetDashcam() const;
    int markedDashcamLocation() const;
    bool hasInsetTrip() const;
    bool hasInsetFile() const;
    // The codecs of the recording `camera` holds, as its player read them.
    static ExportJobs::RecordingCodecs recordingCodecs(const Dashcam *camera);
    bool refuseOutputName(const EditorOutputSetting_t &value, bool reencoded, const Dashcam *cut);
    bool beginExport(const QString &outputPath);
    bool hasRoomForSingleExport(const EditorOutputSetting_t &value, const QString &mainPath,
                                const QString &insetPath) const;
    void failExport(const QString &why);
    // The failure page with `why`, before an export began (nothing runs or is cleaned up).
    void refuseExport(const QString &why);
    // Why an export is refused while the main player holds no recording.
    static QString noRecordingToExport();
    void showExportOutcome(Editor_e outcome);
    void cleanUpExport();
    void abandonExport();
    bool exportRunning() const;
    void showRunningExport();
    bool refuseSecondExport();
    // Work of the running export over a whole file, off the window's thread: `work` runs
    // on a pooled thread, given the export's stop flag (set when the export ends), and
    // `done` gets its result on the window's thread, only while the export it was started
    // for is still the running one.
    template <typename Result, typename Work, typename Done> void runExportTask(Work work, Done done);
    void startSingleCut(const ExportJobs::SingleCut &cut);
    void finishExport();
    // The trip export (mainwindow_export.cpp).
    bool saveConcatFile(bool isSubVideo);
    QVector<int> tripDurations(const QStringList &files) const;
    void removeTripSegments(bool insetPass);
    void joinTripPass(bool isSubVideo, QSize resSize);

    Ui_MainWindow *ui = nullptr;
    Services services;
    // The program's own notices in the chosen language (installed in the
    // application while the window lives).
    NoticeTranslator noticeTranslator;
    // Application-wide filter that hands the window's keys to it while it or
    // its full-screen picture is in front.
    QObject *keyRouter = nullptr;
    bool keyRoutingOn = false;
    QString settingsFolder;
    // The settings file; one object, so that the writer sees what the last
    // read counted.
    std::unique_ptr<SettingsFile> settingsFile;

    QVBoxLayout *pageLayout = nullptr;
    QGridLayout *playerLayout = nullptr;
    QHBoxLayout *videoBox = nullptr;
    QGridLayout *videoGrid = nullptr;
    QWidget *videoArea = nullptr;
    QLabel *listFrame = nullptr;
    QLabel *editShade = nullptr;
    QLabel *editShade2 = nullptr;
    // The two camera windows; each owns its player.
    FormDashcamPreview *mainPreview = nullptr;
    FormDashcamPreview *secondPreview = nullptr;
    Dashcam *mainCam = nullptr;
    Dashcam *secondCam = nullptr;
    unsigned int snapshotCounter = 1;

    QGridLayout *playButtonLayout = nullptr;
    QPushButton *playButton = nullptr;
    QTimer *playButtonTimer = nullptr;
    bool playButtonTimerActive = false;
    int playButtonState = StoppedState;
    int playerWidth = 0;
    QLabelCustomized *labelCustomized = nullptr;
    FormPlayerBack *formPlayerBack = nullptr;
    FormPlayer *formPlayer = nullptr;

    bool playSliderPressed = false;
    FormControl *formControl = nullptr;
    FormControlSecond *formControlSecond = nullptr;
    FormShowData *formShowData = nullptr;
    FormChart *formChart = nullptr;
    QPointer<FormMap> formMap;
    FormDialog *formDialog = nullptr;
    FFmpeg_editor_p *ffmpegEditor = nullptr;
    FormList *formList = nullptr;
    QPointer<FormShare> shareWizard;
    QPointer<FormFAQ> instructionWindow;
    QPointer<FormAbout> aboutWindow;
    FormPlaybak *formPlaybak = nullptr;
    SpeedUnit speedUnit = SpeedKmh;
    int windowHeight = 0;
    // Height the left column is laid out for (windowColumns): the window's own
    // unless the right column needs the width a taller left column would take.
    int leftColumnHeight = 0;
    OP_Mode opMode = ViewMode;
    int playerHeight = 675;
    QPointer<FileDialog_C> fileDialog;
    bool fileDialogOpen = false;
    QMovie *captureMovie = nullptr;
    QStringList snapshotFolders; // where the pictures of the last snapshot went
    QPointer<FormWatermarkView> watermarkWindow;
    FormUpdateFirewareInterface *updateFirmwareWindow = nullptr;
    FormUpdateApplication *updateApplicationWindow = nullptr;

    bool continuousPlayback = false;
    // The main player's stop reports that a Stop, a removal, Ungroup or entering edit
    // mode found on their way (the one the action caused, or one already sent): each
    // ends its entry without an advance. An action that stopped nothing leaves none,
    // so the next end the user plays to advances as continuous playback says.
    int autoPlayCancelled = 0;
    // The seek bar is held down: from its press, which seeks both players, to its release.
    bool holdPosition = false;
    bool nextPrevRequested = false;
    quint64 mainMediaAtNextPrev = 0; // mainMediaChanges when N or B was pressed
    bool stepForwardPressed = false;
    bool stepBackwardPressed = false;
    bool manualPositioning = false;
    int resumePosition = 0;
    // The main player's position the second picture was last sent to while both stood:
    // it is sent there once (a second recording shorter than the main one cannot follow).
    int secondAlignedTo = -1;
    int stepPosition = 0;
    bool editSliderPressed = false;
    // Files, trips and emptyings given to the main player, and that count when it last
    // reported playing: a stop report after a later load is of a replaced file.
    quint64 mainLoads = 0;
    quint64 mainLoadsAtStart = 0;
    QSize previewSize;
    QUrl pendingSubUrl;

    // Export state shared by the export jobs.
    EditorOutputSetting_t editorOutputSetting;
    GroupOutputSetting_t groupOutputSetting;
    int curSegmentIndex = 0;
    int lastSegmentOrdinal = 0;
    int surplusSeconds = 0;
    // The running export's work folder: its intermediate files and its output until
    // the output is moved onto the chosen path.
    ExportWorkFolder exportWork;
    // Set when the running export ends: the work it left on other threads stops reading
    // and its answer is dropped (each export has its own).
    std::shared_ptr<std::atomic_bool> exportStop = std::make_shared<std::atomic_bool>(false);
    // Whether the trip's large camera pass kept its audio: the mix carries that audio.
    bool tripMainAudio = true;
    // The inset pass's own cuts (its first cut's length, the second its last cut ends
    // at) and the seconds each pass joins: the mix shows the inset while it has video.
    int insetFirstLength = 0;
    int insetEndSecond = 0;
    int insetSeconds = 0;
    int outputSeconds = 0;
    // Files handed to the main player so far, and that count when the last export
    // finished: its output is loaded only when nothing else was given meanwhile.
    quint64 mainMediaChanges = 0;
    quint64 mainMediaAtFinish = 0;
    bool exportOutputPending = false;
    bool instructionShown = false;
    QVector<VideoInfo_t> samples;

    friend class KeyRouter;
    friend class TestMainWindow;
    friend class TestMainWindowExport;
    friend class TestMainWindowExportE2E;
    friend class TestMainWindowSeek;
};
