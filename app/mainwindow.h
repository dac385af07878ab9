#pragma once

#include "exporttypes.h"
#include "filedialog_c.h"
#include "formabout.h"
#include "formfaq.h"
#include "formmap.h"
#include "formshare.h"
#include "formwatermarkview.h"
#include "globaldefs.h"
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
    FormPlaybak *calendarPanel() const { return formPlaybak; }
    FileDialog_C *addFileDialog() const { return fileDialog; }
    QPushButton *screenPlayButton() const { return playButton; }
    bool isContinuousPlayback() const { return continuousPlayback; }
    SpeedUnit currentSpeedUnit() const { return speedUnit; }
    OP_Mode currentOpMode() const { return opMode; }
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
    void updateResolutionTriggerd(int row);
    void updateSubResolutionTriggerd(int row);

    // Play status, automatic advance and transport.
    void playOrPause();
    void stop();
    void onCancelAutoPlay();
    void setHasNextPreKeyState();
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
    void onDisplayModeChange();
    void hiddenSecondDashcam();
    void setWheelValue(QWheelEvent *event);
    void setMouseMoveValue(QMouseEvent *event);
    void setMousePressValue(QMouseEvent *event);
    void editModeDelayDisplay();
    void onGrabKeyboard();

    // Export, share and calendar requests.
    void onGetVideoInfo(EditorOutputSetting_t value);
    void onGetVideoGroupInfo(EditorOutputSetting_t value, bool isGroup);
    void onProcessGroupOutputSetting(int index, EditorOutputSetting_t value, bool isGroup, int total,
                                     QSize size, bool isSub);
    void mixtureVideoGroup(EditorOutputSetting_t value, bool isGroup, int index, QSize size);
    void onEditorSetting(EditorOutputSetting_t value, bool isPip, QSize size);
    void onEditorSettingGroup(EditorOutputSetting_t value, bool isPip, int index, QSize size, bool isSub);
    void onGetIndexVideoGroupInfo(int index, bool isSub);
    void getGroupOutputSetting();
    void onEditorFinished();
    void onEditOK();
    void onCutWarningDialog();
    void onEditMakeSureToLeave();
    void onCut();
    void onEditCancel();
    void onEditorComplete();
    void onCheckShare();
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
    void connectPanels();
    void setUiLayout();
    void initPlayerMode(bool notify);
    void initCalenderMode(bool notify);
    void showPage(ApplicationMode mode, bool resize);
    void videoWidgetInit();
    void initPlayBtn();
    void setPlayBtn(int state);
    void releaseVideoMedia(selectDashcam which);
    void play();
    void reSize(int w, int h);
    void layoutPreviews();
    QString playSliderStyle() const;
    void setMenuMark(const QList<QAction *> &group, QAction *chosen);
    void storeSetting(const QString &key, int value);
    void setKeyRouting(bool on);
    bool routesKey(QObject *receiver, const QKeyEvent *event) const;

    Ui_MainWindow *ui = nullptr;
    Services services;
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
    OP_Mode opMode = ViewMode;
    int playerHeight = 675;
    QPointer<FileDialog_C> fileDialog;
    bool fileDialogOpen = false;
    QMovie *captureMovie = nullptr;
    QPointer<FormWatermarkView> watermarkWindow;
    FormUpdateFirewareInterface *updateFirmwareWindow = nullptr;
    FormUpdateApplication *updateApplicationWindow = nullptr;

    bool continuousPlayback = false;
    bool autoPlayCancelled = false;
    bool holdPosition = false;
    bool nextPrevRequested = false;
    bool stepForwardPressed = false;
    bool stepBackwardPressed = false;
    bool manualPositioning = false;
    int resumePosition = 0;
    int stepPosition = 0;
    bool editSliderPressed = false;
    QSize previewSize;
    QUrl pendingSubUrl;

    GroupOutputSetting_t groupOutputSetting;
    bool instructionShown = false;
    QVector<VideoInfo_t> samples;

    friend class KeyRouter;
    friend class TestMainWindow;
};
