// The main window's part of the export: edit mode and its prompts, the single-file
// export job, and what every export shares at its end (the work folder, the hand-over
// of the result or of a failure to the export dialog, the way back to view mode).
// The rules without widgets are in export/exportjobs.h; the transcoder runs in
// FFmpeg_editor_p.

#include "mainwindow.h"
#include "mainwindow_form.h"

#include "controlsizes.h"
#include "dashcam.h"
#include "exportjobs.h"
#include "exportlog.h"
#include "ffmpeg_editor_p.h"
#include "ffmpegcommand.h"
#include "formcontrol.h"
#include "formdashcampreview.h"
#include "formdialog.h"
#include "formlist.h"
#include "formplayer.h"
#include "vexa_global.h"
#include "videowidget.h"

#include <QAction>
#include <QIcon>
#include <QTimer>

using ExportJobs::namesFile;

namespace {
// VEXA_global::currentDisplayMode of dual view (both cameras shown).
const int kDualView = 1;
} // namespace

// ---- edit mode and its prompts ------------------------------------------------------

void MainWindow::onCut()
{
    mainCam->setPlayPositionState(true);
    secondCam->setPlayPositionState(true);
    if (mainCam->getMediaPath() == QLatin1String("/"))
        mainCam->setMediaPath(QString());
    if (mainCam->getMediaPath().isEmpty())
        return; // nothing loaded: no edit mode
    onCancelAutoPlay();
    mainCam->pause();
    secondCam->pause();
    formControl->setOP_Mode(EditMode);
    formPlayer->changeControlLayout(EditMode);
    formControl->setFixedHeight(transportBarEditHeight(windowHeight));
    mainCam->setPlayPositionState(true);
    secondCam->setPlayPositionState(true);
    // The keyboard comes back whenever the dialog closes; one connection however
    // often edit mode is entered.
    connect(formDialog, &FormDialog::closed, this, &MainWindow::onGrabKeyboard, Qt::UniqueConnection);
    QTimer::singleShot(1, this, &MainWindow::editModeDelayDisplay);
}

void MainWindow::onEditOK()
{
    mainCam->pause();
    secondCam->pause();
    formDialog->outputSettingMode(VEXA_global::currentDisplayMode == kDualView, formList->curFileIsGroup());
    formDialog->initVexaPlayerStyle(VEXA_global::CurStyle);
    setKeyRouting(false);
    formDialog->show();
    // The finished output is loaded into the main player once per export.
    connect(formDialog, &FormDialog::mediaFileTriggered, mainCam, &Dashcam::setMedia, Qt::UniqueConnection);
}

void MainWindow::onCutWarningDialog()
{
    formDialog->cutWarningDialog();
    formDialog->initVexaPlayerStyle(VEXA_global::CurStyle);
    formDialog->show();
}

void MainWindow::onEditMakeSureToLeave()
{
    mainCam->pause();
    secondCam->pause();
    formDialog->makeSureToLeave();
    formDialog->initVexaPlayerStyle(VEXA_global::CurStyle);
    formDialog->show();
}

void MainWindow::onEditCancel()
{
    formControl->setOP_Mode(ViewMode);
    onViewSliderCheanged(ViewMode);
    formPlayer->changeControlLayout(ViewMode);
    formControl->setFixedHeight(transportBarViewHeight(windowHeight));
    if (VEXA_global::currentDisplayMode == kDualView) {
        if (VEXA_global::curPIPMode == 1)
            mainPreview->setHidden(false);
        else
            secondPreview->setHidden(false);
    }
}

void MainWindow::onEditorComplete()
{
    formControl->setOP_Mode(ViewMode);
    onViewSliderCheanged(ViewMode);
    formPlayer->changeControlLayout(ViewMode);
    formControl->setFixedHeight(transportBarViewHeight(windowHeight));
    if (VEXA_global::currentDisplayMode == kDualView)
        onDisplayModeChange();
}

// ---- the single-file export ---------------------------------------------------------

Dashcam *MainWindow::largeDashcam() const
{
    return VEXA_global::currentDisplayMode == kDualView && VEXA_global::curPIPMode == 1 ? secondCam : mainCam;
}

Dashcam *MainWindow::insetDashcam() const
{
    if (VEXA_global::currentDisplayMode != kDualView)
        return nullptr;
    return largeDashcam() == mainCam ? secondCam : mainCam;
}

int MainWindow::markedDashcamLocation() const
{
    QList<QIcon> icons;
    for (QAction *entry : {ui->actionleft_top, ui->actiontop, ui->actionright_top, ui->actionleft,
                           ui->actionright, ui->actionleft_bottom, ui->actionbottom, ui->actionright_bottom})
        icons << entry->icon();
    return ExportJobs::markedLocation(icons, QIcon(QStringLiteral(":/image/menubarMark")));
}

void MainWindow::onGetVideoInfo(EditorOutputSetting_t value)
{
    const QString mainPath = largeDashcam()->getMediaPath();
    const QString insetPath = insetDashcam() ? insetDashcam()->getMediaPath() : QString();
    if (mainPath.isEmpty()) {
        failExport(QStringLiteral("no file is loaded to export"));
        return;
    }
    for (const QString &input : {mainPath, insetPath}) {
        if (ExportJobs::sameFile(input, value.outputPath)) {
            failExport(QStringLiteral("the output %1 is the recording being exported").arg(value.outputPath));
            return;
        }
    }
    // The probe asks about the file that is cut: the inset camera's when only it holds one.
    QString probePath = mainPath;
    if (!namesFile(mainPath) && namesFile(insetPath) && value.mainOnly == 0)
        probePath = insetPath;
    if (!beginExport(value.outputPath))
        return;
    // Last: a transcoder that cannot start is reported from inside this call.
    ffmpegEditor->startVidoInfo(QLatin1Char(' ') + FfmpegCommand::quotePath(probePath), value);
}

void MainWindow::onEditorSetting(EditorOutputSetting_t value, bool haveAudioCodec, QSize)
{
    if (!exportWork.isActive() && !beginExport(value.outputPath))
        return;
    Dashcam *large = largeDashcam();
    Dashcam *inset = insetDashcam();
    const media::Statistics statistics = large->getFileInfo();

    ExportJobs::SingleCutRequest request;
    request.rangeText = formControl->getEditTimeRangeLeftText();
    request.dualView = VEXA_global::currentDisplayMode == kDualView;
    request.mainPath = large->getMediaPath();
    request.insetPath = inset ? inset->getMediaPath() : QString();
    request.value = value;
    request.haveAudio = haveAudioCodec;
    request.pairValid = formList->getSubIndexMark();
    request.videoSize = QSize(statistics.video_only.width, statistics.video_only.height);
    request.widgetHeight = large->widget()->height();
    request.location = markedDashcamLocation();

    const ExportJobs::SingleCut cut = ExportJobs::buildSingleCut(request);
    if (cut.range.valid && !request.pairValid)
        editorOutputSetting.mainOnly = 1;
    if (!cut.ok) {
        failExport(cut.failure);
        return;
    }
    ffmpegEditor->setIsInfo(cut.value.keepData);
    // The output is written inside the work folder and moved onto its path at the end.
    ffmpegEditor->start(cut.input, cut.arguments, exportWork.stagedOutput());
}

// ---- the end of every export ------------------------------------------------------------

bool MainWindow::beginExport(const QString &outputPath)
{
    QString why;
    if (!exportWork.create(outputPath, &why)) {
        failExport(why);
        return false;
    }
    groupOutputSetting.workFolder = exportWork.path();
    return true;
}

void MainWindow::cleanUpExport()
{
    exportWork.remove();
    groupOutputSetting.workFolder.clear();
}

// The outcome of an export is shown even when the processing page was put away
// (Escape) while the export ran.
void MainWindow::showExportOutcome(Editor_e outcome)
{
    formDialog->processVideoMode(outcome);
    if (!formDialog->isVisible())
        formDialog->show();
}

void MainWindow::failExport(const QString &why)
{
    qCWarning(lcExport).noquote() << "export failed:" << why;
    cleanUpExport();
    showExportOutcome(EditorFailed);
}

void MainWindow::abandonExport()
{
    if (!ffmpegEditor->isRunning() && !exportWork.isActive())
        return;
    ffmpegEditor->cancel();
    cleanUpExport();
}

void MainWindow::onEditorFinished()
{
    // The output takes its place only now, complete and with its telemetry block.
    if (exportWork.isActive()) {
        QString why;
        if (!exportWork.commit(&why)) {
            failExport(why);
            return;
        }
    }
    cleanUpExport();
    showExportOutcome(EditorFinished);
}

void MainWindow::onEditorFailed()
{
    failExport(ffmpegEditor->failureText());
}

void MainWindow::onEditorError(Editor_e error)
{
    cleanUpExport();
    showExportOutcome(error);
}
