#pragma once

#include "globaldefs.h"
#include "videoinfo.h"
#include "workfolderlock.h"

#include <QByteArray>
#include <QList>
#include <QPointer>
#include <QProcess>
#include <QRect>
#include <QSize>
#include <QString>
#include <QVector>
#include <QWidget>

#include <memory>

class Dashcam;
class FormMeterObject;
class MapWaterMark;
class QCloseEvent;
class QDropEvent;
class QKeyEvent;
class QLabel;
class QTemporaryDir;
class SaveFileThread;
class Ui_FormWatermarkView;

// The overlay editor: a frameless, application-modal window in which map,
// dashboard and picture overlays are dragged from the palette onto the input
// video, which plays in a player object of the editor's own. Save draws the
// overlays for every 1/8 s of video into picture files (a worker thread paces
// the frames, the main thread draws them) and has the transcoder lay them
// over the video; the result replaces "fffffff.mov" in the program's folder.
//
// A save works in a fresh temporary folder inside the output folder: the
// frames and the composed video are written there, the video is moved into
// place only after the transcoder ended with code 0, and the folder is
// removed after every save. While a save runs its folder is marked as in use
// (WorkFolderLock); folders that stopped runs left in the output folder are
// removed when the next save starts. One save at a time; closing the editor
// during a save ends the worker and the transcoder before the overlays go;
// the transcoder also dies with the program.
class FormWatermarkView : public QWidget
{
    Q_OBJECT

public:
    // Where a save is.
    enum SaveState { Editing, ProducingFrames, Composing };

    explicit FormWatermarkView(QWidget *parent = nullptr);
    ~FormWatermarkView() override;

    void initVexaPlayerStyle(VexaPlayer_Style style);
    void initPlayer();
    void setSpeedType(SpeedUnit unit);

    // The video to edit, given before initPlayer(). Empty or "/" (no file in
    // the main player): the editor opens without video and Save stays off.
    void setInputVideo(const QString &path) { inputVideo = path; }
    QString getInputVideo() const { return inputVideo; }
    bool hasInputVideo() const;
    // The folder the composed video lands in (the program's folder under
    // Documents by default).
    void setOutputFolder(const QString &folder) { outputFolder = folder; }
    QString getOutputFolder() const { return outputFolder; }
    QString outputFilePath() const;
    // The transcoder program; empty (the default): Transcoder::ffmpegPath()
    // at each save.
    void setTranscoderProgram(const QString &program) { transcoderProgram = program; }

    // Read access for the owner and for tests.
    SpeedUnit speedType() const { return speedUnit; }
    const QVector<VideoInfo_t> &getSamples() const { return samples; }
    DrawInfo_t getDrawInfo() const { return drawInfo; }
    QList<QWidget *> getOverlays() const { return overlays; }
    Dashcam *getPlayer() const { return player; }
    QLabel *getProgressLabel() const { return progressLabel; }
    Ui_FormWatermarkView *form() const { return ui; }
    QProcess *getTranscoder() const { return transcoder; }
    SaveState getSaveState() const { return saveState; }
    int getFrameTotal() const { return frameTotal; }
    int getFrameIndex() const { return frameIndex; }
    // The running save's temporary folder; empty between saves.
    QString getSaveFolder() const;

signals:
    void start(QString command);
    void mapDataTriggerd(QVector<VideoInfo_t> &vi, DrawInfo_t drawInfo);
    // A save ended: true when the composed video is in place.
    void saveFinished(bool success);

public slots:
    void setData(QVector<VideoInfo_t> &vi);
    void checkWidget(QDropEvent *event, QWidget *widget);
    void onClose();

    void pictureshot();
    void renderMetadata(MapWaterMark *mapWaterMark, FormMeterObject *formMeterObject, bool haveMapObject,
                        bool haveMeterObject, int index);
    void renderDashcam();
    void startSaveImage(int total);
    void proccessIndex(int index);
    void saveImageFinish();
    void processFinish(int code);

protected:
    void closeEvent(QCloseEvent *event) override;
    // Escape closes the editor like its close button.
    void keyPressEvent(QKeyEvent *event) override;

private:
    void setImageScale();
    void setImageReduction();
    QSize videoSize() const;
    void startComposition();
    void compositionEnded(bool success, const QString &reason);
    void endSave(bool success);
    // Ends a running save at once: the worker's wait, the worker and the
    // transcoder; the temporary folder goes. Nothing is shown.
    void abortSave();
    void updateSaveButton();

    Ui_FormWatermarkView *ui = nullptr;
    QList<QWidget *> overlays;
    QString styleFolder;
    SpeedUnit speedUnit = KMH;
    Dashcam *player = nullptr;
    QProcess *transcoder = nullptr;
    QLabel *progressLabel = nullptr;
    QList<QRect> savedGeometries;
    QList<QSize> savedPixmapSizes;
    QVector<VideoInfo_t> samples;
    DrawInfo_t drawInfo;
    SaveFileThread *saveThread = nullptr;
    int frameTotal = 0;
    int frameIndex = 0;

    QString inputVideo;
    QString outputFolder;
    QString transcoderProgram;
    SaveState saveState = Editing;
    std::unique_ptr<QTemporaryDir> saveFolder;
    WorkFolderLock saveFolderLock; // held while saveFolder exists
    // The overlays being saved, in the order of savedGeometries.
    QList<QPointer<QWidget>> savedOverlays;
    QByteArray transcoderLog;
};
