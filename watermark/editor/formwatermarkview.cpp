/*
 * Lets the user place overlays on a playing video and draws them into a new one. checkWidget
 * registers dropped overlays; pictureshot scales them to video pixels and starts a worker thread,
 * whose signals have renderMetadata and renderDashcam produce the frames on the main thread. When
 * the thread finishes, saveImageFinish restores the editor and startComposition runs the
 * transcoder, whose end leads through compositionEnded to endSave. saveState ties these steps
 * together: handlers test it, so signals that arrive after abortSave have no effect. A save needs
 * initPlayer to have run with an input video set.
 */
#include "formwatermarkview.h"

#include "artwork.h"
#include "childprocess.h"
#include "dashcam.h"
#include "formlabelcustomer.h"
#include "formmeterobject.h"
#include "formwatermarkview_form.h"
#include "framelesswindow.h"
#include "mapwatermark.h"
#include "media/mediatypes.h"
#include "overlaycomposition.h"
#include "savefilethread.h"
#include "settingsfile.h"
#include "transcoder.h"
#include "vexa_global.h"
#include "videowidget.h"
#include "watermarklog.h"
#include "watermarkview.h"

#include <QCloseEvent>
#include <QDir>
#include <QDropEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QIcon>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QTemporaryDir>
#include <QUrl>

#include <cstdio>

namespace {

// Overlays are told apart by object name alone, and the static_casts below rely on it: a widget
// with one of these names must be of the matching class.
const char *const pictureName = "QLabelImage";
const char *const mapName = "mapWaterMark_dashcam";
const char *const dashboardName = "dashboard_dashcam";

// Edit-dialog text 14 and the export dialog's failure text.
const int pleaseWaitText = 14;
const char *const failureText = "Failed Process Video, \nPlease Try Again.";

// Transcoder output kept for the log of a failed composition.
const int logLimit = 16 * 1024;

// The icon drawn exactly at `size` (an icon keeps its proportions by itself).
QPixmap iconAt(const QIcon &icon, const QSize &size)
{
    if (icon.isNull() || size.isEmpty())
        return QPixmap();
    // QIcon may return a pixmap of another size than asked for; it is then stretched to exactly
    // the requested size, whatever its proportions.
    QPixmap pixmap = icon.pixmap(size);
    if (!pixmap.isNull() && pixmap.size() != size)
        pixmap = pixmap.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return pixmap;
}

QSize pixmapSize(const QLabel *label)
{
    // A label without a pixmap gives 0x0, for which iconAt later returns a null pixmap again.
    return label->pixmap(Qt::ReturnByValue).size();
}

} // namespace

FormWatermarkView::FormWatermarkView(QWidget *parent) : QWidget(parent), ui(new Ui_FormWatermarkView)
{
    ui->setupUi(this);
    setMouseTracking(true);
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    setWindowModality(Qt::ApplicationModal);

    outputFolder = SettingsFile::defaultFolder();
    transcoder = new ChildProcess(this);
    // Both output channels arrive as one stream, so the log collected below also holds the error
    // output.
    transcoder->setProcessChannelMode(QProcess::MergedChannels);

    connect(ui->btn_close, &QPushButton::clicked, this, &FormWatermarkView::onClose);
    connect(ui->pushButton, &QPushButton::clicked, this, &FormWatermarkView::pictureshot);
    // QProcess emits finished after a crash too, where the exit code means nothing, so only a
    // normal exit reaches processFinish. The kill in abortSave ends here as well, but saveState is
    // Editing by then and nothing happens.
    connect(transcoder, QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished), this,
            [this](int code, QProcess::ExitStatus status) {
                if (status == QProcess::CrashExit) {
                    if (saveState == Composing)
                        compositionEnded(false, QStringLiteral("the transcoder crashed"));
                    return;
                }
                processFinish(code);
            });
    // A program that fails to start never emits finished, so without this handler the save would
    // stay in Composing.
    connect(transcoder, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart && saveState == Composing)
            compositionEnded(false,
                             QStringLiteral("the transcoder did not start: ") + transcoder->errorString());
    });
    connect(transcoder, &QProcess::readyRead, this, [this] {
        // Only the newest output is kept: with 16000 bytes held and 1000 arriving, the 17000 are
        // cut to the last 16384.
        transcoderLog += transcoder->readAll();
        if (transcoderLog.size() > logLimit)
            transcoderLog = transcoderLog.right(logLimit);
    });
    updateSaveButton();
}

FormWatermarkView::~FormWatermarkView()
{
    // The save goes first, because its worker was handed the player and the overlays that are
    // destroyed next.
    abortSave();
    // Emptied before the player takes the overlays along, so their destroyed handlers find nothing
    // to remove.
    overlays.clear();
    // The player takes its video widget, and every overlay on it, along.
    delete player;
    player = nullptr;
    delete ui;
}

// ---- window ---------------------------------------------------------------

void FormWatermarkView::initVexaPlayerStyle(VexaPlayer_Style)
{
    // Style 5 is used whatever the argument. setImageScale and setImageReduction later load the
    // picture artwork from this folder, so it must be set before a save.
    styleFolder = VEXA_global::styleFolder(VexaPlayer_Style(5));
    setStyleSheet(QStringLiteral("QWidget{background-color:#323232}"));
    ui->btn_close->setFixedSize(25, 25);
    ui->btn_close->setStyleSheet(pictureButtonStyle(styleFolder + QStringLiteral("pw_x.svg"),
                                                    styleFolder + QStringLiteral("pw_x_selected.svg")));
}

// Creates the player once; a second call returns at once. The input video is read here, so
// setInputVideo has to come first.
void FormWatermarkView::initPlayer()
{
    if (player)
        return;
    player = new Dashcam;
    progressLabel = new QLabel;

    VideoWidget *video = player->widget();
    video->setMouseTracking(true);
    ui->gridLayout_5->addWidget(video, 0, 0);
    // The label shares cell 0,0 with the video and so lies centred over it. It is a sibling, not a
    // child, and therefore stays visible while pictureshot hides the video.
    ui->gridLayout_5->addWidget(progressLabel, 0, 0, Qt::AlignHCenter | Qt::AlignVCenter);
    progressLabel->setStyleSheet(QStringLiteral("color:#ffffff;background:#00000000"));
    progressLabel->hide();

    if (hasInputVideo()) {
        player->setMedia({QUrl::fromLocalFile(inputVideo)});
        player->play();
    } else {
        qCDebug(lcWatermark) << "overlay editor opened without a video";
    }
    connect(video, &VideoWidget::objectTriggered, this, &FormWatermarkView::checkWidget);
    updateSaveButton();
}

bool FormWatermarkView::hasInputVideo() const
{
    return !inputVideo.isEmpty() && inputVideo != QLatin1String("/");
}

QString FormWatermarkView::outputFilePath() const
{
    return QDir(outputFolder).filePath(OverlayComposition::outputFileName());
}

QString FormWatermarkView::getSaveFolder() const
{
    return saveFolder ? saveFolder->path() : QString();
}

void FormWatermarkView::setSpeedType(SpeedUnit unit)
{
    // Stored even during a save; checkWidget also hands this value to dashboards that are dropped
    // later.
    speedUnit = unit;
    // A save under way keeps the unit it started with.
    if (saveState != Editing)
        return;
    for (QWidget *widget : qAsConst(overlays))
        if (widget->objectName() == QLatin1String(dashboardName))
            static_cast<FormMeterObject *>(widget)->setSpeedType(unit);
}

void FormWatermarkView::setData(QVector<VideoInfo_t> &vi)
{
    // A caller may pass the editor's own list back in; copying it onto itself is then skipped.
    if (&vi != &samples)
        samples = vi;
    drawInfo = OverlayComposition::boundingBox(samples);
    // The signal carries a reference to samples itself, so what a directly connected receiver
    // changes in it changes the editor's data.
    emit mapDataTriggerd(samples, drawInfo);
}

// Prepares a dropped overlay by its kind and registers it for later saves. Null, already
// registered and unknown widgets are left alone, and event may be null, in which case a picture is
// registered without being resized.
void FormWatermarkView::checkWidget(QDropEvent *event, QWidget *widget)
{
    if (!widget || overlays.contains(widget))
        return;
    const QString name = widget->objectName();
    if (name == QLatin1String(pictureName)) {
        auto *label = qobject_cast<QLabel *>(widget);
        if (label && event && event->mimeData() && player) {
            const media::Statistics st = player->getFileInfo();
            const QSize display = OverlayComposition::pictureDisplaySize(
                QSize(st.video_only.coded_width, st.video_only.coded_height), size());
            const QIcon icon = qvariant_cast<QIcon>(event->mimeData()->imageData());
            const QPixmap current = label->pixmap(Qt::ReturnByValue);
            const QPixmap dragged = icon.pixmap(QSize(120, 120));
            // The label is enlarged only while it still shows the 120x120 drag picture; a label
            // with other content keeps it.
            if (!current.isNull() && !dragged.isNull() && current.toImage() == dragged.toImage())
                label->setPixmap(iconAt(icon, display));
        }
    } else if (name == QLatin1String(mapName)) {
        auto *map = static_cast<MapWaterMark *>(widget);
        map->setResize(QSize(130, 120));
        map->setMapData(samples, drawInfo);
    } else if (name == QLatin1String(dashboardName)) {
        auto *meter = static_cast<FormMeterObject *>(widget);
        // A dashboard spans the whole video width, and its height follows from that width. Without
        // a player its present width is used.
        const int w = player ? player->widget()->width() : widget->width();
        meter->setResize(QSize(w, OverlayComposition::dashboardHeight(w)));
        meter->setMetadata(samples);
        meter->setSpeedType(speedUnit);
    } else {
        return;
    }
    // From here on the overlay takes part in the scaling and restoring of each save.
    overlays.append(widget);
    // An overlay closed by the user leaves the list.
    connect(widget, &QObject::destroyed, this, [this, widget] { overlays.removeAll(widget); });
}

void FormWatermarkView::onClose()
{
    ui->watermarkGridWidget->setAcceptDrops(false);
    // close() leads to closeEvent, which ends a running save, so button and Escape need no
    // handling of their own for it.
    close();
}

void FormWatermarkView::closeEvent(QCloseEvent *event)
{
    abortSave();
    QWidget::closeEvent(event);
}

void FormWatermarkView::keyPressEvent(QKeyEvent *event)
{
    // Only plain Escape closes; with a modifier held the key goes to the base class.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        onClose();
        return;
    }
    QWidget::keyPressEvent(event);
}

// ---- save: frames -----------------------------------------------------------

QSize FormWatermarkView::videoSize() const
{
    // Without a player the size is invalid, which isEmpty() reports as empty.
    if (!player)
        return QSize();
    const media::Statistics st = player->getFileInfo();
    return QSize(st.video_only.width, st.video_only.height);
}

void FormWatermarkView::updateSaveButton()
{
    // Reads saveState, so each change of the state must be followed by a call of this method.
    ui->pushButton->setEnabled(player && hasInputVideo() && saveState == Editing);
}

// Starts a save: checks that there is something to draw, prepares the locked folder, wires the
// worker, enlarges the overlays to video size and starts the thread. It returns at once; the rest
// follows through signals.
void FormWatermarkView::pictureshot()
{
    // The same conditions as for the button, tested again because the slot is public and can be
    // called without it.
    if (saveState != Editing || !player || !hasInputVideo())
        return;
    // Only maps and dashboards count. With pictures alone no save starts and saveFinished is not
    // emitted.
    bool drawable = false;
    for (QWidget *widget : qAsConst(overlays))
        if (widget->objectName() == QLatin1String(mapName) ||
            widget->objectName() == QLatin1String(dashboardName))
            drawable = true;
    if (!drawable)
        return;
    // The unit chosen last, also when it changed during an earlier save.
    setSpeedType(speedUnit);

    // A fresh folder beside the output, so that the finished video can
    // replace the old one in a single rename.
    QDir().mkpath(outputFolder);
    WorkFolderLock::removeStaleFolders(outputFolder);
    saveFolder =
        std::make_unique<QTemporaryDir>(QDir(outputFolder).filePath(QStringLiteral(".overlay-save-XXXXXX")));
    saveFolder->setAutoRemove(false); // removed through its lock, never by its path
    QString unmarked;
    // isValid() is tested first, so the lock is only tried on a folder that was really created.
    if (!saveFolder->isValid() || !saveFolderLock.acquire(saveFolder->path(), &unmarked)) {
        qCWarning(lcWatermark) << "no folder for the overlay frames in" << outputFolder
                               << saveFolder->errorString() << unmarked;
        saveFolderLock.removeFolder();
        saveFolder.reset();
        progressLabel->setText(QLatin1String(failureText));
        progressLabel->show();
        emit saveFinished(false);
        return;
    }
    // Set before the thread starts, because renderMetadata and renderDashcam ignore requests in
    // another state.
    saveState = ProducingFrames;
    updateSaveButton();
    transcoderLog.clear();

    // The thread object has no parent: it is freed by deleteLater after finished, or by abortSave.
    // Signals emitted from its run reach this window through the event loop, which keeps the
    // widget drawing on the main thread.
    saveThread = new SaveFileThread;
    connect(saveThread, &QThread::finished, this, &FormWatermarkView::saveImageFinish);
    connect(saveThread, &QThread::finished, saveThread, &QObject::deleteLater);
    connect(saveThread, &SaveFileThread::renderDashcamTriggered, this, &FormWatermarkView::renderDashcam);
    connect(saveThread, &SaveFileThread::setMetadataTriggered, this, &FormWatermarkView::renderMetadata);
    connect(saveThread, &SaveFileThread::startSaveImageTriggered, this, &FormWatermarkView::startSaveImage);
    connect(saveThread, &SaveFileThread::proccessIndexTriggered, this, &FormWatermarkView::proccessIndex);

    player->pause();
    VideoWidget *video = player->widget();
    video->setStyleSheet(QStringLiteral("background-color:#00000000"));

    // setImageScale appends to both lists, so entries of the previous save must go first.
    savedGeometries.clear();
    savedPixmapSizes.clear();
    // Scaling comes before hide() and setRendererSize(), while the video widget still has the size
    // the overlays were placed in.
    setImageScale();

    video->hide();
    progressLabel->show();
    player->setRendererSize();

    saveThread->savaImageProcess(player, overlays);
    saveThread->setFrameFolder(saveFolder->path());
    saveThread->start(QThread::InheritPriority);
}

// Enlarges the overlays from widget to video pixels and records how to undo it. A 640x360 widget
// showing a 1920x1080 video gives 1920/640 = 3.0 and 1080/360 = 3.0; the axes are scaled
// separately, and a widget without extent gives 0.0 instead of a division by zero.
void FormWatermarkView::setImageScale()
{
    const QSize frame = videoSize();
    const QWidget *video = player->widget();
    const double sx = video->width() > 0 ? double(frame.width()) / video->width() : 0.0;
    const double sy = video->height() > 0 ? double(frame.height()) / video->height() : 0.0;
    const QIcon icon = artworkIcon(styleFolder + QStringLiteral("adjustbar_4x_blue"));

    savedOverlays.clear();
    for (QWidget *widget : qAsConst(overlays)) {
        // Held as a QPointer: an overlay destroyed during the save leaves a null entry, so the
        // others keep the same index as their geometry.
        savedOverlays.append(widget);
        savedGeometries.append(widget->geometry());
        const QRect r = OverlayComposition::scaledGeometry(widget->geometry(), sx, sy);
        const QString name = widget->objectName();
        if (name == QLatin1String(pictureName)) {
            auto *label = static_cast<QLabel *>(widget);
            savedPixmapSizes.append(pixmapSize(label));
            label->setGeometry(r);
            // The picture is drawn anew from the icon at the target size, rather than enlarging
            // the small pixmap.
            label->setPixmap(iconAt(icon, r.size()));
        } else if (name == QLatin1String(mapName)) {
            widget->setGeometry(r);
            static_cast<MapWaterMark *>(widget)->setResize(r.size());
        } else if (name == QLatin1String(dashboardName)) {
            auto *meter = static_cast<FormMeterObject *>(widget);
            meter->setGeometry(r);
            // Called before the meter is resized; setSpeedSize in setImageReduction is its
            // counterpart.
            meter->saveSpeedSize();
            meter->setResize(r.size());
        }
    }
}

// Undoes setImageScale from the saved lists, giving maps and dashboards their old geometry and
// inner size. Both the normal end of frame production and abortSave come through here.
void FormWatermarkView::setImageReduction()
{
    const QIcon icon = artworkIcon(styleFolder + QStringLiteral("adjustbar_4x_blue"));
    int picture = 0;
    for (int i = 0; i < savedOverlays.size() && i < savedGeometries.size(); ++i) {
        QWidget *widget = savedOverlays.at(i);
        const QRect r = savedGeometries.at(i);
        const bool isPicture = widget ? widget->objectName() == QLatin1String(pictureName) : false;
        if (!widget)
            continue;
        if (isPicture) {
            auto *label = static_cast<QLabel *>(widget);
            label->setPixmap(iconAt(icon, savedPixmapSizes.value(picture++)));
            label->setGeometry(r);
        } else if (widget->objectName() == QLatin1String(mapName)) {
            widget->setGeometry(r);
            static_cast<MapWaterMark *>(widget)->setResize(r.size());
        } else if (widget->objectName() == QLatin1String(dashboardName)) {
            auto *meter = static_cast<FormMeterObject *>(widget);
            meter->setGeometry(r);
            meter->setSpeedSize();
            meter->setResize(r.size());
        }
    }
    // With the list empty, another call changes nothing.
    savedOverlays.clear();
}

// Moves the registered maps and dashboards to the sample at index, before the frame is drawn. The
// other arguments are not used; the overlay list decides. Calls still queued when abortSave ran
// arrive in state Editing and are dropped.
void FormWatermarkView::renderMetadata(MapWaterMark *, FormMeterObject *, bool, bool, int index)
{
    if (saveState != ProducingFrames)
        return;
    for (QWidget *widget : qAsConst(overlays)) {
        if (widget->objectName() == QLatin1String(mapName))
            static_cast<MapWaterMark *>(widget)->specifyData(index);
        else if (widget->objectName() == QLatin1String(dashboardName))
            static_cast<FormMeterObject *>(widget)->specifyData(index);
    }
}

// Draws one frame and hands it to the worker. When the video size is empty a null image is handed
// over, so the worker is answered in either case.
void FormWatermarkView::renderDashcam()
{
    if (saveState != ProducingFrames || !saveThread)
        return;
    const QSize frame = videoSize();
    QImage layer;
    if (!frame.isEmpty()) {
        // The video widget's background is transparent and its picture
        // collapsed: what is drawn are the overlays at their scaled places,
        // also where they lie beyond the widget's own rectangle.
        layer = saveThread->takeBuffer(frame);
        // render() paints over what the buffer holds, so without clearing it old pixels would
        // remain around the overlays.
        layer.fill(Qt::transparent);
        // The region is given explicitly because the default is the widget's own rectangle, which
        // would cut off overlays scaled beyond it.
        player->widget()->render(&layer, QPoint(0, 0), QRegion(0, 0, frame.width(), frame.height()),
                                 QWidget::DrawWindowBackground | QWidget::DrawChildren);
    }
    saveThread->saveImageFile(layer);
}

void FormWatermarkView::startSaveImage(int total)
{
    // Serves the progress text and the getter only; it does not steer the save.
    frameTotal = total;
    if (progressLabel)
        progressLabel->setText(OverlayComposition::progressText(frameIndex, frameTotal));
}

void FormWatermarkView::proccessIndex(int index)
{
    frameIndex = index;
    if (progressLabel)
        progressLabel->setText(OverlayComposition::progressText(frameIndex, frameTotal));
}

// Takes over once the worker has finished: the editor gets its normal look back first, then the
// frames go to the transcoder.
void FormWatermarkView::saveImageFinish()
{
    if (saveState != ProducingFrames)
        return;
    // The worker deletes itself.
    const int failedWrites = saveThread ? saveThread->failedWrites() : 0;
    // Forgotten here because finished also schedules the object's deletion; a later abortSave must
    // not touch it. failedWrites() therefore had to be read before.
    saveThread = nullptr;

    setImageReduction();
    player->widget()->show();
    // The counterpart of setRendererSize() in pictureshot.
    player->setRendererSize2();
    // A missing frame would end the overlays early in a video reported as
    // saved: the save fails instead, and an earlier video stays as it was.
    if (failedWrites > 0) {
        compositionEnded(false, QStringLiteral("%1 overlay frames could not be written").arg(failedWrites));
        return;
    }
    startComposition();
}

// ---- save: composition ------------------------------------------------------

void FormWatermarkView::startComposition()
{
    // Set before the process starts, since the handlers for its failure and its end act only in
    // this state.
    saveState = Composing;
    updateSaveButton();
    progressLabel->setText(VEXA_global::getLanguageString(
        VEXA_global::Editdialog_List.value(pleaseWaitText, QStringLiteral("Please Wait."))));
    progressLabel->show();

    const QString program = transcoderProgram.isEmpty() ? Transcoder::ffmpegPath() : transcoderProgram;
    const int fps = VEXA_global::fpsNumber;
    // The text is only for listeners and goes out even when the checks below fail. The process
    // itself gets program and arguments separately, so paths need no quoting.
    emit start(OverlayComposition::commandText(program, inputVideo, fps));
    if (program.isEmpty()) {
        compositionEnded(false, QStringLiteral("no transcoder found"));
        return;
    }
    // QProcess does not start a second program while one runs. That can happen when abortSave gave
    // up waiting for the earlier one.
    if (transcoder->state() != QProcess::NotRunning) {
        compositionEnded(false, QStringLiteral("the transcoder still runs"));
        return;
    }
    // Relative file names resolve inside the save folder, where compositionEnded looks for the
    // composed video.
    transcoder->setWorkingDirectory(saveFolder->path());
    transcoder->setProgram(program);
    transcoder->setArguments(OverlayComposition::arguments(program, inputVideo, fps));
    transcoder->start(QIODevice::ReadWrite);
}

void FormWatermarkView::processFinish(int code)
{
    if (saveState != Composing)
        return;
    if (code != 0) {
        compositionEnded(false, QStringLiteral("the transcoder ended with code %1").arg(code));
        return;
    }
    // Code 0 alone is not yet success; compositionEnded still tests and moves the file.
    compositionEnded(true, QString());
}

// Every end of a save apart from abortSave comes through here once the folder is ready. Success
// can still turn into failure, when the video is missing, empty or cannot be moved.
void FormWatermarkView::compositionEnded(bool success, const QString &reason)
{
    QString why = reason;
    if (success) {
        // Into place in one step: the previous video stays whole until the
        // new one is complete.
        const QString composed = QDir(saveFolder->path()).filePath(OverlayComposition::outputFileName());
        const QString target = outputFilePath();
        // QFileInfo gives size 0 for a missing file too, so one test covers both a missing and an
        // empty video.
        if (QFileInfo(composed).size() <= 0) {
            success = false;
            why = QStringLiteral("the transcoder wrote no video");
        } else if (std::rename(QFile::encodeName(composed).constData(),
                               QFile::encodeName(target).constData()) != 0) {
            success = false;
            why = QStringLiteral("the video could not be moved to ") + target;
        }
    }
    if (!success) {
        qCWarning(lcWatermark) << "overlay composition failed:" << why;
        if (!transcoderLog.isEmpty())
            qCWarning(lcWatermark).noquote() << QString::fromLocal8Bit(transcoderLog);
    }
    endSave(success);
}

void FormWatermarkView::endSave(bool success)
{
    saveFolderLock.removeFolder();
    // Auto-removal is off, so this only drops the object; the folder itself went through the lock
    // in the line before.
    saveFolder.reset();
    saveState = Editing;
    updateSaveButton();
    if (success) {
        progressLabel->hide();
    } else {
        progressLabel->setText(QLatin1String(failureText));
        progressLabel->show();
    }
    // Emitted last, when the state is Editing again and the folder is gone, so a receiver may
    // start the next save directly.
    emit saveFinished(success);
}

void FormWatermarkView::abortSave()
{
    if (saveState == ProducingFrames) {
        // Changed before waiting, so that calls already queued find no save to continue.
        saveState = Editing;
        if (saveThread) {
            // Otherwise finished would reach saveImageFinish.
            disconnect(saveThread, nullptr, this, nullptr);
            // The worker may be waiting for a frame that this very thread draws, so abort() must
            // release it before wait() blocks here. Deleting comes last, as a QThread must not be
            // destroyed while it runs.
            saveThread->abort();
            saveThread->wait();
            delete saveThread;
            saveThread = nullptr;
        }
        setImageReduction();
        if (player) {
            player->widget()->show();
            player->setRendererSize2();
        }
        qCDebug(lcWatermark) << "overlay save ended during frame production";
    } else if (saveState == Composing) {
        saveState = Editing;
        transcoder->kill();
        // Waits so that the transcoder has stopped writing before its folder is removed, but for
        // at most 5 seconds.
        transcoder->waitForFinished(5000);
        qCDebug(lcWatermark) << "overlay save ended during composition";
    } else {
        // Without a save nothing is touched, so closeEvent and the destructor can both call this.
        return;
    }
    saveFolderLock.removeFolder();
    saveFolder.reset();
    if (progressLabel)
        progressLabel->hide();
    updateSaveButton();
}
