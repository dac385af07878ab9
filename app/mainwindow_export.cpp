// The main window's part of the export: edit mode and its prompts, the single-file
// export job, the trip export job (segments cut from the trip's files, joined, and in
// picture in picture mixed with the other camera's trip), and what every export
// shares at its end (the work folder, the hand-over of the result or of a failure to
// the export dialog, the way back to view mode). The rules without widgets are in
// export/exportjobs.h and export/tripexportjobs.h; the transcoder runs in
// FFmpeg_editor_p.

#include "mainwindow.h"
#include "mainwindow_form.h"

#include "controlsizes.h"
#include "dashcam.h"
#include "exportjobs.h"
#include "exportlog.h"
#include "exportoutputcheck.h"
#include "ffmpeg_editor_p.h"
#include "ffmpegcommand.h"
#include "formcontrol.h"
#include "formdashcampreview.h"
#include "formdialog.h"
#include "formdialogrules.h"
#include "formlist.h"
#include "formplayer.h"
#include "slidercustomer3.h"
#include "tripexportjobs.h"
#include "vexa_global.h"
#include "videowidget.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QIcon>
#include <QLabel>
#include <QTime>
#include <QTimer>
#include <QtConcurrent>

using ExportJobs::namesFile;

namespace {
// VEXA_global::currentDisplayMode of dual view (both cameras shown).
const int kDualView = 1;

// The cut of the file at `position` of a trip pass (the inset's files when `inset`)
// that runs from file `startIndex` to file `endIndex`, in pictures `width` wide; its
// first cut lasts `firstLength` seconds and its last ends at `endSecond`.
TripExportJobs::CutRequest passCutRequest(const GroupOutputSetting_t &trip, bool inset, int position,
                                          int startIndex, int endIndex, int firstLength, int endSecond,
                                          int width, bool keepAudio)
{
    TripExportJobs::CutRequest request;
    request.files = inset ? trip.subFiles : trip.mainFiles;
    request.position = position;
    request.startIndex = startIndex;
    request.endIndex = endIndex;
    request.firstLength = firstLength;
    request.endSecond = endSecond;
    request.width = width;
    request.keepAudio = keepAudio;
    request.workFolder = trip.workFolder;
    request.insetPass = inset;
    return request;
}
} // namespace

// ---- work off the window's thread ---------------------------------------------------

template <typename Result, typename Work, typename Done> void MainWindow::runExportTask(Work work, Done done)
{
    auto *watcher = new QFutureWatcher<Result>(this);
    const std::shared_ptr<std::atomic_bool> stop = exportStop;
    connect(watcher, &QFutureWatcherBase::finished, this, [watcher, stop, done] {
        watcher->deleteLater();
        if (stop->load())
            return; // the export ended meanwhile
        done(watcher->result());
    });
    watcher->setFuture(QtConcurrent::run([work, stop] { return work(stop.get()); }));
}

// ---- edit mode and its prompts ------------------------------------------------------

void MainWindow::onCut()
{
    mainCam->setPlayPositionState(true);
    secondCam->setPlayPositionState(true);
    if (mainCam->getMediaPath() == QLatin1String("/"))
        mainCam->setMediaPath(QString());
    if (mainCam->getMediaPath().isEmpty())
        return; // nothing loaded: no edit mode
    // An Add still being listed loads its files one after another into the main player,
    // each in place of the recording a range would be set on: edit mode waits for it.
    if (mainCam->isAddingFiles()) {
        noticeEditWaitsForTheList();
        return;
    }
    onCancelAutoPlay();
    mainCam->pause();
    secondCam->pause();
    // A recording played to its end (the engine holds it no more) shows its last
    // picture, where its time stands: the range is set on what is seen.
    if (mainCam->playedToItsEnd()) {
        const int end = ui->playSlider->maximum();
        mainCam->setPosition(end);
        secondCam->setPosition(end);
    }
    formControl->setOP_Mode(EditMode);
    // The position label shows where the recording stands, not where an earlier one
    // was left in edit mode; the range and the fields follow from the slider's layout.
    QString position = ui->la_VideoCurrentTime->text();
    formControl->setEditLeftTimeText(position);
    formPlayer->changeControlLayout(EditMode);
    formControl->setFixedHeight(transportBarEditHeight(leftColumnHeight));
    mainCam->setPlayPositionState(true);
    secondCam->setPlayPositionState(true);
    // The keyboard comes back whenever the dialog closes; one connection however
    // often edit mode is entered.
    connect(formDialog, &FormDialog::closed, this, &MainWindow::onGrabKeyboard, Qt::UniqueConnection);
    QTimer::singleShot(1, this, &MainWindow::editModeDelayDisplay);
}

void MainWindow::noticeEditWaitsForTheList()
{
    largeDashcam()->widget()->showNotice(
        translatedMessage(
            QStringLiteral("Files are still being added: edit the video once they are listed.")),
        5000);
}

void MainWindow::onEditOK()
{
    mainCam->pause();
    secondCam->pause();
    // An export of the same recording or trip and range as one that did not finish
    // gets that export's settings back.
    const QString recording =
        formList->curFileIsGroup() ? formList->getCurSelectPath() : mainCam->getMediaPath();
    formDialog->setExportSubject(recording + QLatin1Char('\n') + formControl->getEditTimeRangeLeftText());
    formDialog->setRecordingCodecs(recordingCodecs(largeDashcam()));
    if (exportRunning()) {
        showRunningExport();
        return;
    }
    // The range was set on the recording the main player held; with none held now there
    // is nothing to cut (ffmpeg would be handed "/").
    if (!namesFile(mainCam->getMediaPath())) {
        refuseExport(noRecordingToExport());
        return;
    }
    const bool dual = VEXA_global::currentDisplayMode == kDualView;
    const bool group = formList->curFileIsGroup();
    // Picture in picture is offered only when the other camera has something to inset: a
    // trip for a trip, a paired recording for a recording.
    const bool inset = group ? hasInsetTrip() : hasInsetFile(); // false outside dual view
    formDialog->outputSettingMode(inset, group);
    if (dual && !inset)
        formDialog->clearPictureInPicture();
    formDialog->initVexaPlayerStyle(VEXA_global::CurStyle);
    setKeyRouting(false);
    formDialog->show();
    // The finished output is loaded into the main player once per export.
    connect(formDialog, &FormDialog::mediaFileTriggered, this, &MainWindow::onExportOutputReady,
            Qt::UniqueConnection);
}

void MainWindow::onCutWarningDialog()
{
    if (exportRunning()) {
        showRunningExport();
        return;
    }
    // An emptied player has no length, so any range is too short: what the user must know
    // is that there is no recording (as OK says for a valid range).
    if (!namesFile(mainCam->getMediaPath())) {
        refuseExport(noRecordingToExport());
        return;
    }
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
    // Leaving without saving: an export still running (its page put away) is stopped as
    // closing the window stops it; nothing is written, shown as finished or handed back.
    abandonExport();
    formControl->setOP_Mode(ViewMode);
    onViewSliderCheanged(ViewMode);
    formPlayer->changeControlLayout(ViewMode);
    formControl->setFixedHeight(transportBarViewHeight(leftColumnHeight));
    if (VEXA_global::currentDisplayMode == kDualView) {
        if (VEXA_global::curPIPMode == 1)
            mainPreview->setHidden(false);
        else
            fitSecondPictureToContent();
    }
}

void MainWindow::onEditorComplete()
{
    formControl->setOP_Mode(ViewMode);
    onViewSliderCheanged(ViewMode);
    formPlayer->changeControlLayout(ViewMode);
    formControl->setFixedHeight(transportBarViewHeight(leftColumnHeight));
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

// In dual view, whether the other camera has a trip to inset: the playing trip row's
// confirmed partner, a trip row that lists files.
bool MainWindow::hasInsetTrip() const
{
    return VEXA_global::currentDisplayMode == kDualView && formList->curFileIsGroup() &&
           formList->hasCurrentPartner() &&
           !TripExportJobs::splitMemberList(formList->getSubSelectPath()).isEmpty();
}

// In dual view, whether ticking the box changes what a single recording's export makes:
// the other camera holds the recording's confirmed partner to inset (or, with nothing in
// the large camera, the file to cut).
bool MainWindow::hasInsetFile() const
{
    if (VEXA_global::currentDisplayMode != kDualView || !formList->getSubIndexMark())
        return false;
    const Dashcam *inset = insetDashcam();
    return inset && ExportJobs::chooseRoute(true, largeDashcam()->getMediaPath(), inset->getMediaPath(), 0) !=
                        ExportJobs::RoutePlainCut;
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
    if (refuseSecondExport())
        return;
    const QString mainPath = largeDashcam()->getMediaPath();
    const QString insetPath = insetDashcam() ? insetDashcam()->getMediaPath() : QString();
    if (!namesFile(mainCam->getMediaPath())) {
        failExport(noRecordingToExport());
        return;
    }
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
    // A name ffmpeg cannot write this export under starts nothing (the settings page
    // refuses it already).
    const ExportJobs::Route route = ExportJobs::chooseRoute(VEXA_global::currentDisplayMode == kDualView,
                                                            mainPath, insetPath, value.mainOnly);
    if (refuseOutputName(value, route == ExportJobs::RoutePictureInPicture,
                         route == ExportJobs::RouteInsetOnly ? insetDashcam() : largeDashcam()))
        return;
    if (!hasRoomForSingleExport(value, mainPath, insetPath)) {
        onEditorError(EditorNoDiskSpace);
        return;
    }
    if (!beginExport(value.outputPath))
        return;
    // Last: a transcoder that cannot start is reported from inside this call.
    ffmpegEditor->startVidoInfo(QLatin1Char(' ') + FfmpegCommand::quotePath(probePath), value);
}

ExportJobs::RecordingCodecs MainWindow::recordingCodecs(const Dashcam *camera)
{
    const media::Statistics statistics = camera->getFileInfo();
    return {statistics.video.codec, statistics.audio.available ? statistics.audio.codec : QString()};
}

// A name ffmpeg cannot write the export under starts nothing (the settings page refuses
// it already; this is for a request that comes another way).
bool MainWindow::refuseOutputName(const EditorOutputSetting_t &value, bool reencoded, const Dashcam *cut)
{
    ExportJobs::RecordingCodecs codecs = cut ? recordingCodecs(cut) : ExportJobs::RecordingCodecs();
    if (!value.keepAudio)
        codecs.audio.clear();
    const QString problem = outputNameProblem(value.outputPath, ExportJobs::outputEndings(reencoded, codecs));
    if (problem.isEmpty())
        return false;
    failExport(problem);
    return true;
}

// The free space of the output folder against the estimated output: the range's
// share of each recording the export reads (both in picture in picture).
bool MainWindow::hasRoomForSingleExport(const EditorOutputSetting_t &value, const QString &mainPath,
                                        const QString &insetPath) const
{
    const ExportJobs::EditRange range = ExportJobs::readEditRange(formControl->getEditTimeRangeLeftText());
    const int seconds = range.valid ? range.length() : -1;
    qint64 needed = 0;
    for (Dashcam *camera : {largeDashcam(), insetDashcam()}) {
        const QString file = camera == largeDashcam() ? mainPath : insetPath;
        if (!camera || !namesFile(file) || (camera != largeDashcam() && value.mainOnly != 0))
            continue;
        needed += ExportOutputCheck::estimatedBytes(QFileInfo(file).size(), camera->getFileInfo().duration,
                                                    seconds);
    }
    const QString folder = QFileInfo(value.outputPath).absolutePath();
    const qint64 available = TripExportJobs::availableBytes(folder);
    if (ExportOutputCheck::fits(needed, available))
        return true;
    qCWarning(lcExport).noquote() << QStringLiteral("export refused: not enough disk space in %1 "
                                                    "(about %2 bytes needed, %3 bytes free)")
                                         .arg(folder)
                                         .arg(needed)
                                         .arg(available);
    return false;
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
    if (cut.route == ExportJobs::RoutePictureInPicture) {
        startSingleCut(cut);
        return;
    }
    // A stream copy starts at the key frame at or before the range: found in the
    // recording's packets (a transport stream is read for it), off the window's thread.
    const QString source = ExportJobs::streamCopySource(cut.route, request.mainPath, request.insetPath);
    const qint64 atUs = qint64(cut.range.startSecond) * 1000000;
    struct Found {
        std::optional<media::KeyFrame> keyFrame;
        QString why;
    };
    runExportTask<Found>(
        [source, atUs](const std::atomic_bool *stop) {
            Found answer;
            media::KeyFrame keyFrame;
            if (media::findKeyFrame(source, atUs, &keyFrame, &answer.why, stop))
                answer.keyFrame = keyFrame;
            return answer;
        },
        [this, request, source](const Found &answer) {
            ExportJobs::SingleCutRequest withKeyFrame = request;
            withKeyFrame.keyFrame = answer.keyFrame;
            if (!answer.keyFrame) // ffmpeg's own seek then finds it, or ffmpeg says why it cannot
                qCDebug(lcExport).noquote() << "no key frame found in" << source << answer.why;
            startSingleCut(ExportJobs::buildSingleCut(withKeyFrame));
        });
}

void MainWindow::startSingleCut(const ExportJobs::SingleCut &cut)
{
    if (!cut.ok) {
        failExport(cut.failure);
        return;
    }
    ffmpegEditor->setIsInfo(cut.value.keepData);
    // What the output must be before it is moved onto its path.
    ExportOutputCheck::Expectation expected;
    expected.seconds = cut.range.length();
    expected.audio = cut.value.keepAudio;
    expected.streamCopy = cut.route != ExportJobs::RoutePictureInPicture;
    expected.leadInMs = cut.leadInMs;
    exportWork.setExpectation(expected);
    // The output is written inside the work folder and moved onto its path at the end.
    ffmpegEditor->start(cut.input, cut.arguments, exportWork.stagedOutput());
}

// ---- the trip export ----------------------------------------------------------------

int MainWindow::getDurationSecond(QString text)
{
    return ExportJobs::getDurationSecond(text);
}

// The durations of trip files, from the playlist rows that list them.
QVector<int> MainWindow::tripDurations(const QStringList &files) const
{
    QVector<int> seconds;
    seconds.reserve(files.size());
    for (const QString &file : files)
        seconds << getDurationSecond(formList->getIndextDuration(formList->checkFilePath(file)));
    return seconds;
}

// Removes the segments of a pass, and only inside the export's own work folder.
void MainWindow::removeTripSegments(bool insetPass)
{
    if (!exportWork.isActive() || groupOutputSetting.workFolder != exportWork.path())
        return;
    for (int ordinal = 0; ordinal <= lastSegmentOrdinal; ++ordinal) {
        const QString segment =
            TripExportJobs::segmentPath(groupOutputSetting.workFolder, insetPass, ordinal);
        if (QFileInfo::exists(segment) && !QFile::remove(segment))
            qCWarning(lcExport) << "segment not removed:" << segment;
    }
}

bool MainWindow::saveConcatFile(bool isSubVideo)
{
    // The list lies in the export's own work folder and goes with it.
    const QString list = TripExportJobs::concatListPath(exportWork.path());
    QString why = QStringLiteral("the export has no work folder");
    if (list.isEmpty() ||
        !TripExportJobs::writeConcatList(
            list, TripExportJobs::concatList(groupOutputSetting.workFolder, isSubVideo, lastSegmentOrdinal),
            &why)) {
        qCWarning(lcExport).noquote() << "the concatenation list was not written:" << why;
        return false;
    }
    return true;
}

void MainWindow::onGetVideoGroupInfo(EditorOutputSetting_t value, bool isSubVideo)
{
    if (!isSubVideo && refuseSecondExport())
        return;
    const bool dual = VEXA_global::currentDisplayMode == kDualView;
    // Without a trip of the other camera to inset the trip is exported without one.
    if (!formList->getSubIndexMark() || (!isSubVideo && !hasInsetTrip())) {
        value.mainOnly = 1;
        editorOutputSetting.mainOnly = 1;
    }
    editorOutputSetting = value;
    ffmpegEditor->setGroupStatus(StepSingle);
    // Every pass says for itself whether its steps carry the telemetry.
    ffmpegEditor->setIsInfo(value.keepData);

    // The large camera's trip and, in picture in picture, the inset camera's.
    const bool pictureInPicture = dual && value.mainOnly == 0;
    QString largeText;
    QString insetText;
    if (pictureInPicture || isSubVideo) {
        const bool secondLarge = VEXA_global::curPIPMode == 1;
        largeText = secondLarge ? formList->getSubSelectPath() : formList->getCurSelectPath();
        insetText = secondLarge ? formList->getCurSelectPath() : formList->getSubSelectPath();
    } else {
        largeText = dual && VEXA_global::curPIPMode == 1 ? formList->getSubSelectPath()
                                                         : formList->getCurSelectPath();
    }
    if (isSubVideo)
        removeTripSegments(false); // the main join holds them now

    const QStringList largeList = TripExportJobs::splitMemberList(largeText);
    const QStringList insetList =
        pictureInPicture ? TripExportJobs::splitMemberList(insetText) : QStringList();
    if (largeList.isEmpty()) {
        failExport(QStringLiteral("the trip row lists no file"));
        return;
    }
    if ((pictureInPicture || isSubVideo) && insetList.isEmpty()) {
        failExport(QStringLiteral("the other camera's trip lists no file"));
        return;
    }

    if (!isSubVideo) {
        for (const QString &file : largeList + insetList) {
            if (ExportJobs::sameFile(file, value.outputPath)) {
                failExport(QStringLiteral("the output %1 is a file of the trip").arg(value.outputPath));
                return;
            }
        }
        if (refuseOutputName(value, true, largeDashcam()))
            return;
        if (!beginExport(value.outputPath))
            return;
        // The concatenation list has one path a line.
        if (TripExportJobs::hasLineBreak(exportWork.path())) {
            failExport(
                QStringLiteral("the output folder's name holds a line break: %1").arg(value.outputPath));
            return;
        }
    }

    // Free space: 4.5 times the trip row's size, on the volume of the output folder.
    const QString outputFolder = QFileInfo(value.outputPath).absolutePath();
    if (!TripExportJobs::hasRoomFor(formList->getCurSelectSize(),
                                    TripExportJobs::availableBytes(outputFolder))) {
        onEditorError(EditorNoDiskSpace);
        return;
    }
    if (!ffmpegEditor->checkGroupSeries(largeList)) {
        onEditorError(EditorDeviceMismatch);
        return;
    }

    // An inset trip longer than the large one is used as it is.
    surplusSeconds = 0;
    groupOutputSetting.mainFiles = largeList;
    if (pictureInPicture)
        groupOutputSetting.subFiles = insetList;
    else if (!isSubVideo)
        groupOutputSetting.subFiles.clear();

    const QStringList &pass = isSubVideo ? groupOutputSetting.subFiles : groupOutputSetting.mainFiles;
    // Last: a transcoder that cannot start is reported from inside this call.
    ffmpegEditor->startVidoGroupInfo(QLatin1Char(' ') + FfmpegCommand::quotePath(pass.first()), value, 0,
                                     pass.size(), isSubVideo);
}

void MainWindow::onGetIndexVideoGroupInfo(int index, bool isSubVideo)
{
    const QStringList &pass = isSubVideo ? groupOutputSetting.subFiles : groupOutputSetting.mainFiles;
    if (index < 0 || index >= pass.size()) {
        failExport(
            QStringLiteral("the probe of trip file %1 of %2 was asked for").arg(index).arg(pass.size()));
        return;
    }
    ffmpegEditor->startVidoGroupInfo(QLatin1Char(' ') + FfmpegCommand::quotePath(pass.at(index)),
                                     editorOutputSetting, index, pass.size(), isSubVideo);
}

void MainWindow::onEditorSettingGroup(EditorOutputSetting_t value, bool haveAudioCodec, int, QSize resSize,
                                      bool isSubVideo)
{
    const QString rangeText = formControl->getEditTimeRangeLeftText();
    const ExportJobs::EditRange edit = ExportJobs::readEditRange(rangeText);
    if (!edit.valid || edit.endSecond < edit.startSecond) {
        failExport(QStringLiteral("the edit range \"%1\" is no range").arg(rangeText));
        return;
    }
    if (!haveAudioCodec) {
        value.keepAudio = false;
        editorOutputSetting.keepAudio = false;
    }
    if (resSize.width() < 1) {
        failExport(QStringLiteral("no video stream was found in the trip's files"));
        return;
    }
    // The work folder is the export's own (made at the start of the main pass).
    groupOutputSetting.workFolder = exportWork.path();
    GroupOutputSetting_t &trip = groupOutputSetting;
    const bool dual = VEXA_global::currentDisplayMode == kDualView;
    const QStringList &files = isSubVideo ? trip.subFiles : trip.mainFiles;
    if (files.isEmpty() || trip.workFolder.isEmpty()) {
        failExport(QStringLiteral("the trip export has no files or no work folder"));
        return;
    }

    TripExportJobs::PassRange range;
    if (!isSubVideo) {
        range = TripExportJobs::locateRange(edit.startSecond, edit.endSecond, tripDurations(trip.mainFiles),
                                            false);
        trip.mainStartIndex = range.startIndex;
        trip.startSecond = range.startSecond;
        trip.mainEndIndex = range.endIndex;
        trip.endSecond = range.endSecond;
        trip.mainLength = range.firstLength;
        if (range.startIndex != range.endIndex)
            trip.prevFileSeconds = range.prevFileSeconds;
        if (!formList->getSubIndexMark()) {
            editorOutputSetting.mainOnly = 1;
            value.mainOnly = 1;
        }
        ffmpegEditor->setProcessTotal(
            TripExportJobs::processTotal(dual && editorOutputSetting.mainOnly == 0));
        ffmpegEditor->setCurProcessIndex(0);
        tripMainAudio = editorOutputSetting.keepAudio;
        outputSeconds = range.length;
        insetSeconds = 0;
        // The output holds the range; the files taken whole count their own length,
        // which the playlist knows to the second only.
        ExportOutputCheck::Expectation expected;
        expected.seconds = edit.length();
        expected.toleranceSeconds = 1 + qMax(0, range.endIndex - range.startIndex - 1);
        expected.audio = editorOutputSetting.keepAudio;
        exportWork.setExpectation(expected);
    } else {
        // The inset is cut from the range as its own files hold it: its own start and
        // end seconds, or its last file's end when its trip ends before the range.
        range = TripExportJobs::locateRange(edit.startSecond, edit.endSecond - surplusSeconds,
                                            tripDurations(trip.subFiles), true);
        trip.subStartIndex = range.startIndex;
        trip.subEndIndex = range.endIndex;
        trip.subLength = range.endSecond;
        insetFirstLength = range.firstLength;
        insetEndSecond = range.cutEndSecond;
        insetSeconds = range.length;
        if (range.length <= 0) {
            failExport(QStringLiteral("the other camera's trip ends before the range starts"));
            return;
        }
        ffmpegEditor->setCurProcessIndex(2);
    }
    curSegmentIndex = range.startIndex;
    lastSegmentOrdinal = range.endIndex - range.startIndex;

    const bool pictureInPicture = dual && editorOutputSetting.mainOnly == 0 && formList->getSubIndexMark();
    ffmpegEditor->setProgressPercentValue(
        TripExportJobs::progressSteps(trip.mainFiles.size(), trip.subFiles.size(), pictureInPicture));

    TripExportJobs::CutRequest request =
        passCutRequest(trip, isSubVideo, curSegmentIndex, range.startIndex, range.endIndex, range.firstLength,
                       range.cutEndSecond, resSize.width(), editorOutputSetting.keepAudio);
    request.startSecond = range.startSecond;
    const TripExportJobs::TripCut cut = TripExportJobs::tripCut(request);
    if (!cut.ok) {
        failExport(QStringLiteral("trip file %1 of %2 cannot be cut").arg(curSegmentIndex).arg(files.size()));
        return;
    }
    ffmpegEditor->setIsInfo(editorOutputSetting.keepData);
    ffmpegEditor->startList(cut.input, cut.arguments, cut.output, curSegmentIndex,
                            range.startIndex + lastSegmentOrdinal, isSubVideo);
}

void MainWindow::onProcessGroupOutputSetting(int index, EditorOutputSetting_t, bool, int, QSize resSize,
                                             bool isSubVideo)
{
    if (index == StepMainLast || index == StepSubLast) {
        joinTripPass(isSubVideo, resSize);
        return;
    }
    const GroupOutputSetting_t &trip = groupOutputSetting;
    const int startIndex = isSubVideo ? trip.subStartIndex : trip.mainStartIndex;
    const int endIndex = isSubVideo ? trip.subEndIndex : trip.mainEndIndex;
    if (curSegmentIndex < endIndex)
        ++curSegmentIndex;
    ffmpegEditor->setCurProcessIndex(isSubVideo ? 2 : 0);

    const TripExportJobs::CutRequest request = passCutRequest(
        trip, isSubVideo, curSegmentIndex, startIndex, endIndex,
        isSubVideo ? insetFirstLength : trip.mainLength, isSubVideo ? insetEndSecond : trip.endSecond,
        resSize.width(), editorOutputSetting.keepAudio);
    const TripExportJobs::TripCut cut = TripExportJobs::tripCut(request);
    if (!cut.ok) {
        failExport(QStringLiteral("trip file %1 of %2 cannot be cut")
                       .arg(curSegmentIndex)
                       .arg(request.files.size()));
        return;
    }
    if (cut.whole) // the progress of a file taken whole: the main list's file at that position
        ffmpegEditor->setDuration(curSegmentIndex < trip.mainFiles.size()
                                      ? tripDurations({trip.mainFiles.at(curSegmentIndex)}).value(0)
                                      : 0);
    ffmpegEditor->startList(cut.input, cut.arguments, cut.output, curSegmentIndex,
                            startIndex + lastSegmentOrdinal, isSubVideo);
}

// The join of a pass's segments through the concatenation list: into the output, or
// in picture in picture into the pass's joined video for the mix.
void MainWindow::joinTripPass(bool isSubVideo, QSize resSize)
{
    ffmpegEditor->setIsInfo(editorOutputSetting.keepData);
    if (!saveConcatFile(isSubVideo)) {
        failExport(QStringLiteral("the concatenation list %1 could not be written")
                       .arg(TripExportJobs::concatListPath(exportWork.path())));
        return;
    }
    const GroupOutputSetting_t &trip = groupOutputSetting;
    QString output;
    if (isSubVideo) {
        ffmpegEditor->setGroupStatus(StepPipMix);
        output = TripExportJobs::joinedPath(trip.workFolder, true);
    } else if (VEXA_global::currentDisplayMode == kDualView && formList->getSubIndexMark() &&
               editorOutputSetting.mainOnly == 0) {
        ffmpegEditor->setGroupStatus(StepSubStart);
        output = TripExportJobs::joinedPath(trip.workFolder, false);
    } else {
        ffmpegEditor->setGroupStatus(StepFinal);
        output = exportWork.stagedOutput();
    }
    ffmpegEditor->setCurProcessIndex(isSubVideo ? 3 : 1);
    const bool listsDiffer = isSubVideo && trip.mainFiles.size() != trip.subFiles.size();
    ffmpegEditor->setDuration(TripExportJobs::joinDuration(
        tripDurations(trip.mainFiles), isSubVideo ? trip.subStartIndex : trip.mainStartIndex,
        isSubVideo ? trip.subEndIndex : trip.mainEndIndex, trip.startSecond, trip.endSecond, listsDiffer));
    ffmpegEditor->start(TripExportJobs::joinInput(TripExportJobs::concatListPath(exportWork.path())),
                        TripExportJobs::wholeFileArguments(resSize.width(), editorOutputSetting.keepAudio),
                        output);
}

void MainWindow::mixtureVideoGroup(EditorOutputSetting_t value, bool, int, QSize resSize)
{
    // The output carries the large camera's audio: what its pass kept decides, not
    // what the inset camera's files hold.
    value.keepAudio = tripMainAudio;
    if (!formList->getSubIndexMark()) {
        value.mainOnly = 1;
        editorOutputSetting.mainOnly = 1;
    }
    removeTripSegments(true); // the inset join holds them now

    const GroupOutputSetting_t &trip = groupOutputSetting;
    const bool dual = VEXA_global::currentDisplayMode == kDualView;
    const QString mainInput = dual ? TripExportJobs::joinedPath(trip.workFolder, false) : QString();
    const QString insetInput = dual ? TripExportJobs::joinedPath(trip.workFolder, true) : QString();
    TripExportJobs::MixLengths lengths;
    ExportJobs::PipGeometry geometry;
    if (dual) {
        lengths = TripExportJobs::mixLengths(tripDurations(trip.mainFiles), trip.mainLength, trip.subLength,
                                             insetSeconds, outputSeconds);
        geometry = ExportJobs::pipGeometry(resSize, largeDashcam()->widget()->height());
        ffmpegEditor->setCurProcessIndex(4);
    }
    ffmpegEditor->setDuration(lengths.progressLength);

    const int location = markedDashcamLocation();
    if (!dual || !ExportJobs::namesFile(mainInput) || !ExportJobs::namesFile(insetInput) ||
        value.mainOnly != 0) {
        failExport(
            QStringLiteral("the trip's picture-in-picture mix needs dual view and both cameras' trips"));
        return;
    }
    if (location < 0) {
        failExport(QStringLiteral("no inset position is marked in the Location menu"));
        return;
    }
    ffmpegEditor->setGroupStatus(StepFinal);
    ffmpegEditor->start(
        ExportJobs::pipInput(mainInput, insetInput, geometry, ExportJobs::FrameSource::Endless),
        TripExportJobs::mixArguments(location, geometry, lengths.insetWindow, value.keepAudio),
        exportWork.stagedOutput());
}

// ---- the end of every export ------------------------------------------------------------

bool MainWindow::exportRunning() const
{
    return exportWork.isActive() || ffmpegEditor->isRunning();
}

// One export at a time: the dialog shows the one that runs (Escape may have put its
// processing page away, another page may have been shown over it).
void MainWindow::showRunningExport()
{
    formDialog->showProcessingPage();
    formDialog->initVexaPlayerStyle(VEXA_global::CurStyle);
    setKeyRouting(false);
    formDialog->show();
    formDialog->raise();
}

// A new export asked for while one runs is not started, and nothing of the running
// one (its work folder, its transcoder) is touched.
bool MainWindow::refuseSecondExport()
{
    if (!exportRunning())
        return false;
    qCWarning(lcExport) << "an export is already running; the new one was not started";
    showRunningExport();
    return true;
}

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
    // What still runs for the export on other threads stops, and its answer is dropped.
    exportStop->store(true);
    exportStop = std::make_shared<std::atomic_bool>(false);
    // The trip joins' concatenation list goes with the folder.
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

QString MainWindow::noRecordingToExport()
{
    return QStringLiteral("the player holds no recording: leave edit mode with Cancel and open one from the "
                          "playlist");
}

void MainWindow::refuseExport(const QString &why)
{
    qCInfo(lcExport).noquote() << "export refused:" << why;
    formDialog->setFailureCause(why);
    formDialog->initVexaPlayerStyle(VEXA_global::CurStyle);
    showExportOutcome(EditorFailed);
}

void MainWindow::failExport(const QString &why)
{
    qCWarning(lcExport).noquote() << "export failed:" << why;
    // The runner forgets the chain it was in (it runs nothing when this is called).
    ffmpegEditor->cancel();
    cleanUpExport();
    formDialog->setFailureCause(why);
    showExportOutcome(EditorFailed);
}

void MainWindow::abandonExport()
{
    if (!ffmpegEditor->isRunning() && !exportWork.isActive())
        return;
    ffmpegEditor->cancel();
    cleanUpExport();
    formDialog->exportAbandoned();
}

void MainWindow::onEditorFinished()
{
    if (!exportWork.isActive()) {
        finishExport();
        return;
    }
    // The output takes its place only now, complete and with its telemetry block. It is
    // read whole and flushed to the disk first: off the window's thread, while the page
    // says so.
    formDialog->showCheckingOutput();
    const QString staged = exportWork.stagedOutput();
    const ExportOutputCheck::Expectation expected = exportWork.currentExpectation();
    runExportTask<QString>(
        [staged, expected](const std::atomic_bool *stop) {
            return ExportWorkFolder::verify(staged, expected, stop);
        },
        [this](const QString &problem) {
            QString why = problem;
            if (why.isEmpty() && exportWork.moveIntoPlace(&why))
                finishExport();
            else
                failExport(why);
        });
}

void MainWindow::finishExport()
{
    cleanUpExport();
    // The dialog hands the output to the main player a moment after the finished page
    // shows; a file the user opens in the meantime wins (onExportOutputReady).
    mainMediaAtFinish = mainMediaChanges;
    exportOutputPending = true;
    showExportOutcome(EditorFinished);
}

void MainWindow::onExportOutputReady(QList<QUrl> urls)
{
    const bool pending = exportOutputPending;
    exportOutputPending = false;
    if (!pending || mainMediaChanges != mainMediaAtFinish) {
        qCDebug(lcExport) << "the finished export is not loaded: the main player was given another file";
        return;
    }
    // Loaded, not played: its start shows as every file's does (showMainMediaStart).
    mainCam->setMedia(urls);
}

void MainWindow::onEditorFailed()
{
    // ffmpeg names the file it wrote inside the work folder; the user knows the output path.
    QString why = ffmpegEditor->failureText();
    if (exportWork.isActive())
        why.replace(exportWork.stagedOutput(), exportWork.outputPath());
    failExport(why);
}

void MainWindow::onEditorError(Editor_e error)
{
    ffmpegEditor->cancel();
    cleanUpExport();
    showExportOutcome(error);
}
