// The playback glue of the main window: files from the Add button and the
// playlist to the two players, the partner file, releasing players, the play
// status with the automatic advance to the next file, and positions, sliders
// and frame steps.

#include "mainwindow.h"

#include "dashcam.h"
#include "filedialog_c.h"
#include "formchart.h"
#include "formcontrol.h"
#include "formcontrolsecond.h"
#include "formdashcampreview.h"
#include "formlist.h"
#include "formshowdata.h"
#include "mainwindow_form.h"
#include "media/player.h"
#include "qlabelcustomized.h"
#include "slidercustomer3.h"
#include "sliderstyle.h"
#include "vexa_global.h"
#include "videowidget.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

namespace {

const QString emptyPlayerUrl = QStringLiteral("file:///");

QString minutesSeconds(const QTime &t)
{
    return t.toString(QStringLiteral("mm:ss"));
}

// A slider value (10 ms units) as a time of day for the range texts.
QTime rangeTime(int bound)
{
    return QTime((bound / 360000) % 60, (bound / 6000) % 60, (bound / 100) % 60);
}

} // namespace

// ---- opening and releasing files ----------------------------------------------

void MainWindow::onDashCamAddFile_L()
{
    fileDialog = new FileDialog_C(nullptr);
    fileDialog->initVexaPlayerStyle(VEXA_global::CurStyle);
    connect(fileDialog.data(), &FileDialog_C::openFileList, this, &MainWindow::onFileOpenClose);
    connect(fileDialog.data(), &FileDialog_C::openFileList, this, &MainWindow::onOpenFile_L);
    fileDialog->setAttribute(Qt::WA_DeleteOnClose);
    fileDialog->dialogTypeInit(OpenFileType);
    fileDialog->show();
    fileDialogOpen = true;
}

void MainWindow::onFileOpenClose()
{
    fileDialogOpen = false;
}

void MainWindow::onOpenFile_L(QList<QUrl> urls)
{
    // The browser adds each chosen file's partner, which is often listed already: only
    // files new to the playlist reach the main player, so that the file it keeps is the
    // one the playlist marks as playing.
    urls = formList->unlistedFiles(urls);
    if (urls.isEmpty())
        return;
    emit mediaFileTriggered(urls);
    // Listed in the order chosen, each file's partner after it; the main picture is the
    // last file chosen, not the partner the browser added after it.
    if (fileDialog)
        formList->openWhenListed(fileDialog->lastChosenFile(), urls);
}

void MainWindow::onCellSelectFile(QList<QUrl> urls)
{
    const int mode = VEXA_global::curPIPMode;
    if (mode == 1) {
        onPIPChange();
        mainCam->setMedia(urls);
    } else if (mode == 0) {
        mainCam->setMedia(urls);
    }
}

void MainWindow::onGroupCellSelectFile(QVector<QUrl> urls, QVector<QTime> durations)
{
    const int mode = VEXA_global::curPIPMode;
    if (mode == 1) {
        onPIPChange();
        mainCam->setGroupMedia(urls, durations);
    } else if (mode == 0) {
        mainCam->setGroupMedia(urls, durations);
    }
}

void MainWindow::onClearZoomValue()
{
    formControlSecond->onZoomChanged(90);
}

void MainWindow::setSubMedia(QUrl url)
{
    if (url.toString() == emptyPlayerUrl)
        formList->clearSubIndexMark();
    else
        formList->onSubIndex();
    pendingSubUrl = url;
    if (formList->getSubIndexMark()) {
        secondCam->setPlayPositionState(true);
        secondCam->setMedia2(url);
        updateSubResolutionTriggerd(formList->getCurSubSelectFile());
    } else {
        secondCam->stop();
        secondCam->releaseMedia();
        releaseVideoMedia(SecondDashcam);
        formList->clearSubIndexMark();
        secondCam->clearBackground();
    }
}

void MainWindow::onSubMedia()
{
    if (formList->getSubIndexMark()) {
        secondCam->setPlayPositionState(true);
        secondCam->setMedia2(pendingSubUrl);
    }
    pendingSubUrl.clear();
}

void MainWindow::onSubIndexMark()
{
    if (VEXA_global::currentDisplayMode == 1)
        formList->setSubIndexMark();
    else
        formList->clearSubIndexMark();
}

void MainWindow::releaseVideoMedia(selectDashcam which)
{
    const QList<QUrl> placeholder{QUrl(emptyPlayerUrl)};
    if (which == SecondDashcam)
        emit mediaFileTriggered_sub(placeholder);
    else if (which == MainDashcam)
        emit mediaFileTriggered(placeholder);
}

void MainWindow::onReleaseMadia()
{
    formList->dropHeldRequest();
    mainCam->stop();
    mainCam->releaseMedia();
    mainCam->clearBackground();
    releaseVideoMedia(MainDashcam);
    formList->clearMainIndexMark();
    onReleaseRightMadia();
}

void MainWindow::onReleaseRightMadia()
{
    secondCam->stop();
    secondCam->releaseMedia();
    releaseVideoMedia(SecondDashcam);
    formList->clearSubIndexMark();
    secondCam->clearBackground();
}

void MainWindow::showMainMediaStart()
{
    // Whatever the main player was given (a file, a trip, or nothing when it was
    // emptied), the bar and the data panel show its start, not the figures of the one
    // before; a step or a position held for that one does not carry over. The new
    // length follows with the duration report.
    ++mainLoads;
    stepForwardPressed = false;
    stepBackwardPressed = false;
    manualPositioning = false;
    resumePosition = 0;
    const QString start = minutesSeconds(QTime(0, 0));
    ui->la_VideoEndTime->setText(start);
    const QString path = mainCam->getMediaPath();
    if (path.isEmpty() || path == QLatin1String("/"))
        onInfoChanged(VideoInfo_t());
    else
        mainCam->showStartPosition();
    ui->la_VideoCurrentTime->setText(start);
    ui->playSlider->setValue(0);
    // The lengths and ranges too: a file shorter than a second reports no length (the
    // player counts whole seconds), and the one before must not stand in for it. The
    // duration report sets them again.
    ui->playSlider->setRange(0, 0);
    QString none = start;
    formControl->setEditRightTimeText(none);
    formControl->setEditLeftTimeText(none);
    formControl->getEditSlider()->setRange(0);
    if (inEditMode())
        formControl->getEditSlider()->init(0);
}

void MainWindow::updateResolutionTriggerd(int row)
{
    const QString size = mainCam->getResulotion();
    if (size != QLatin1String("0x0"))
        formList->updateResolution(row, size);
}

void MainWindow::updateSubResolutionTriggerd(int row)
{
    const QString size = secondCam->getResulotion();
    if (size != QLatin1String("0x0"))
        formList->updateResolution(row, size);
}

// ---- play status, automatic advance and transport ----------------------------

void MainWindow::playOrPause()
{
    // Toggles what the user asked for last, also while reports of what came before are
    // on their way (a trip's next file opening, steps or a seek under way, the
    // recording's end). The play button, which judged by the last report, has its edit
    // slider set for what is done.
    const bool playing = !mainCam->playAsked();
    if (sender() == formControl)
        formControl->setEditPlayback(playing);
    if (!playing) {
        mainCam->pause();
        secondCam->pause();
    } else {
        play();
        mainCam->play();
        secondCam->play();
    }
}

void MainWindow::stop()
{
    formList->dropHeldRequest();
    manualPositioning = false;
    mainCam->stop();
    secondCam->stop();
    mainCam->stop();
    mainCam->releaseMedia();
    mainCam->clearBackground();
    releaseVideoMedia(MainDashcam);
    formList->clearMainIndexMark();
    secondCam->stop();
    secondCam->releaseMedia();
    releaseVideoMedia(SecondDashcam);
    formList->clearSubIndexMark();
    secondCam->clearBackground();
    manualPositioning = false;
    // After the release: the stop report it caused, if the main player held a playing
    // or paused file, is on its way now. Stop on an emptied player causes none.
    cancelPendingStopReports();
    setPlayBtn(StoppedState);
}

void MainWindow::onCancelAutoPlay()
{
    manualPositioning = false;
    cancelPendingStopReports();
}

void MainWindow::cancelPendingStopReports()
{
    autoPlayCancelled = mainCam->stopReportsPending();
}

bool MainWindow::inEditMode() const
{
    return opMode == EditMode || formControl->getOP_Mode() == EditMode;
}

void MainWindow::setHasNextPreKeyState()
{
    manualPositioning = false;
    mainCam->setPlayPositionState(true);
    secondCam->setPlayPositionState(true);
    nextPrevRequested = true;
    mainMediaAtNextPrev = mainMediaChanges;
}

void MainWindow::endUnansweredNextPrev()
{
    if (nextPrevRequested && mainMediaChanges == mainMediaAtNextPrev && !formList->holdsRequest())
        nextPrevRequested = false;
}

void MainWindow::onPlayStatusChanged(MediaPlayerStatus status)
{
    if (status == PlayingState) {
        formList->clearSelectedFlag();
        nextPrevRequested = false;
        mainLoadsAtStart = mainLoads;
        if (mainCam->getStopPlay()) {
            mainCam->setStopPlay(false);
            QTimer::singleShot(500, mainCam, &Dashcam::pause);
        }
    } else if (status == StoppedState) {
        onMainStopReport();
    }
    formList->mainPlayStatus = status;
}

void MainWindow::onMainStopReport()
{
    // Each report cancelled by a user's action is that action's own: it is used up
    // here whatever else happens to it, so the gate never stays closed for a later end.
    const bool cancelled = autoPlayCancelled > 0;
    if (cancelled)
        --autoPlayCancelled;
    if (VEXA_global::currentAppMode == CalendarMode) {
        // The player was emptied for calendar mode (its stop report may come
        // after the switch): nothing is loaded or played under the calendar.
        return;
    }
    const bool endsEntry = !formList->getSelectCellIsGroup() || mainCam->getGroupLastFile();
    // The stop of a file that a later load replaced: the panel keeps the new
    // file's start (or the emptied player's "-") rather than an empty sample.
    const bool replaced = mainLoads != mainLoadsAtStart;
    // In edit mode the recording stays: played to its own end (the end marker at its
    // end), it goes back to the range's start, as at the end marker.
    if (inEditMode() && endsEntry && !cancelled && !replaced && mainCam->playedToItsEnd()) {
        formControl->recordingEndedInRange();
        return;
    }
    // In edit mode the file stays: the playlist is covered and the range belongs to it.
    const bool gateOpen = continuousPlayback && !cancelled && !nextPrevRequested && !inEditMode();
    if (endsEntry && gateOpen) {
        if (!formList->setNextFileMedia() && !playSliderPressed && !replaced) {
            formShowData->clearChartData();
            emit onPlayerStopChanged(VideoInfo_t());
        }
    } else if (endsEntry) {
        if (!playSliderPressed) {
            if (!replaced) {
                formShowData->clearChartData();
                emit onPlayerStopChanged(VideoInfo_t());
            }
            if (nextPrevRequested) {
                mainCam->play();
                secondCam->play();
            }
        }
    } else if (nextPrevRequested) {
        mainCam->play();
        secondCam->play();
    }
}

void MainWindow::onSecondPlayStatusChanged(MediaPlayerStatus status)
{
    if (status == PlayingState && secondCam->getStopPlay()) {
        secondCam->setStopPlay(false);
        QTimer::singleShot(500, secondCam, &Dashcam::pause);
    }
}

MediaPlayerStatus MainWindow::shownPlayStatus(MediaPlayerStatus reported) const
{
    if (reported == StoppedState && !mainCam->isOpeningMember())
        return StoppedState;
    if (reported != StoppedState && reported != PlayingState && reported != PausedState)
        return reported;
    return mainCam->playAsked() ? PlayingState : PausedState;
}

void MainWindow::playOrPauseIcon(MediaPlayerStatus reported)
{
    const MediaPlayerStatus status = shownPlayStatus(reported);
    if (status == PlayingState || status == PausedState) {
        mainCam->widget()->setPlayBtn(status);
        secondCam->widget()->setPlayBtn(status);
        for (FormDashcamPreview *preview : {mainPreview, secondPreview})
            if (!preview->getFullScreenState())
                preview->getDashcam()->widget()->setPlayBtnHidden();
        setPlayBtn(status);
    } else if (status == StoppedState) {
        for (Dashcam *cam : {mainCam, secondCam}) {
            cam->widget()->setPlayBtn(StoppedState);
            cam->widget()->setPlayBtnHidden();
        }
        setPlayBtn(StoppedState);
    }
}

void MainWindow::initPlayBtn()
{
    if (!playButton) {
        playButton = new QPushButton;
        playButton->setObjectName(QStringLiteral("screenPlayButton"));
        playButton->setFocusPolicy(Qt::NoFocus);
        playButton->setFlat(true);
    }
    playButtonLayout->addWidget(playButton, 0, 0, Qt::AlignCenter);
    disconnect(playButton, &QPushButton::clicked, this, &MainWindow::playBtnTriggered);
    connect(playButton, &QPushButton::clicked, this, &MainWindow::playBtnTriggered);

    delete playButtonTimer;
    playButtonTimer = new QTimer(this);
    playButtonTimer->setInterval(2000);
    playButtonTimer->setSingleShot(true);
    connect(playButtonTimer, &QTimer::timeout, this, &MainWindow::setPlayBtnHidden);
    connect(playButtonTimer, &QTimer::timeout, mainCam, &Dashcam::setNumberTextHidden);
    connect(playButtonTimer, &QTimer::timeout, secondCam, &Dashcam::setNumberTextHidden);
    playButtonTimer->stop();
    playButtonTimerActive = false;
    connect(labelCustomized, &QLabelCustomized::click_left, this, &MainWindow::onPlayBtnDisplay,
            Qt::UniqueConnection);
}

void MainWindow::setPlayBtn(int state)
{
    if (!playButton)
        return;
    const QString folder = VEXA_global::styleFolder(ZENTROKStyle);
    const bool playing = state == PlayingState;
    const QString normal =
        folder + (playing ? QStringLiteral("screen_pause") : QStringLiteral("screen_play"));
    const QString pressed =
        folder + (playing ? QStringLiteral("screen_pause_selected") : QStringLiteral("screen_play_selected"));
    const int side = playerWidth / 10;
    const QString sheet =
        QStringLiteral("QPushButton {border-image: url(%1);width:%3px;height:%3px;}"
                       "QPushButton:pressed {border-image: url(%2);width:%3px;height:%3px;}")
            .arg(normal, pressed, QString::number(side));
    playButton->show();
    mainCam->setNumberTextNotHidden();
    secondCam->setNumberTextNotHidden();
    if (state == PlayingState) {
        playButtonTimer->start();
        playButtonTimerActive = true;
    } else if (state == PausedState) {
        if (playButtonTimerActive) {
            playButtonTimer->stop();
            playButtonTimerActive = false;
        }
    }
    playButton->setStyleSheet(sheet);
    playButtonState = state;
}

void MainWindow::setPlayBtnHidden()
{
    if (playButton)
        playButton->hide();
}

void MainWindow::onPlayBtnDisplay()
{
    if (!playButton || (playButtonState != PlayingState && playButtonState != PausedState))
        return;
    if (playButton->isHidden()) {
        playButton->show();
        mainCam->setNumberTextNotHidden();
        secondCam->setNumberTextNotHidden();
    } else {
        playButton->hide();
        mainCam->setNumberTextHidden();
        secondCam->setNumberTextHidden();
    }
    if (playButtonState == PlayingState)
        playButtonTimer->start();
}

// ---- positions, sliders and frame steps ----------------------------------------

void MainWindow::onDurationChanged(QTime time)
{
    if (!time.isValid() || time.msecsSinceStartOfDay() <= 0)
        return;
    const int ms = time.msecsSinceStartOfDay();
    // The same length again is the same recording opened again (a seek after it played
    // to its end): its range stays.
    const bool newLength = ui->playSlider->maximum() != ms / 10;
    QString text = minutesSeconds(time);
    ui->la_VideoEndTime->setText(text);
    ui->playSlider->setRange(0, ms / 10);
    formControl->setEditRightTimeText(text);
    formControl->getEditSlider()->setRange(ms / 10);
    // In edit mode the range and the four fields of a new recording start again from
    // the whole of it, the handle where the picture is.
    if (inEditMode() && newLength)
        formControl->getEditSlider()->init(mainCam->currentPosition());
}

void MainWindow::onPositionChanged(QTime time, qlonglong pos)
{
    const int v = int(pos / 10);
    if (opMode != ViewMode) {
        QString text = minutesSeconds(time);
        formControl->setEditLeftTimeText(text);
        formControl->getEditSlider()->setCurrentValue(v, opMode);
        formChart->positionChanged(time, pos);
        alignSecondPicture();
        return;
    }
    // Every report is shown: the player reports the picture a frame step shows once it
    // is shown, and the position a seek goes to at once.
    if (stepForwardPressed || stepBackwardPressed) {
        stepPosition = v;
        stepForwardPressed = false;
        stepBackwardPressed = false;
    }
    ui->la_VideoCurrentTime->setText(minutesSeconds(time));
    ui->playSlider->setValue(v);
    formChart->positionChanged(time, pos);
    alignSecondPicture();
}

void MainWindow::alignSecondPicture()
{
    if (!mainCam->standsStill()) {
        secondAlignedTo = -1; // the main picture moves on: wherever it stops next counts
        return;
    }
    if (!secondCam->standsStill() || !secondHoldsFile())
        return;
    const int at = mainCam->currentPosition();
    if (at == secondAlignedTo)
        return;
    // Less than a picture from it (the two cameras' pictures need not start at the same
    // moment): the same moment already. Judged to the millisecond: in hundredths, the
    // pictures of one camera a picture apart (33.3 ms at 30 a second) may read 30 ms.
    const qint64 apartMs = qAbs(secondCam->currentPositionMs() - mainCam->currentPositionMs());
    if (apartMs * 4 < secondCam->mediaPlayer()->exactFrameInterval() * 3)
        return;
    secondAlignedTo = at;
    secondCam->setPosition(at);
}

void MainWindow::onInfoChanged(VideoInfo_t vi)
{
    formShowData->setInfoData(vi, speedUnit);
}

void MainWindow::manualSetPosition(int value)
{
    // Both players' pause-after-start ends: the second's, left armed, would pause the
    // inset half a second into a later playback.
    mainCam->setStopPlay(false);
    secondCam->setStopPlay(false);
    resumePosition = value;
}

// The edit slider's handle was placed by a click, a drag or a typed cut time: both
// pictures show it.
void MainWindow::manualSetPosition_edit(int pos)
{
    mainCam->setStopPlay(false);
    secondCam->setStopPlay(false);
    endFrameStep();
    resumePosition = pos;
    mainCam->setPlayPositionState(true);
    secondCam->setPlayPositionState(true);
    mainCam->setPosition(pos);
    secondCam->setPosition(pos);
}

void MainWindow::manualMoveSetPosition_edit(int pos)
{
    manualSetPosition_edit(pos);
}

void MainWindow::sliderPressed()
{
    if (opMode == EditMode)
        editSliderPressed = true;
    playSliderPressed = true;
}

void MainWindow::sliderReleased()
{
    playSliderPressed = false;
    holdPosition = false;
}

void MainWindow::cancelAutoPositionFunction()
{
    // A press on the bar (a click jumps its value to the place clicked first) seeks
    // both players there at once, paused or playing, whatever step came before.
    endFrameStep();
    holdPosition = true;
    resumePosition = ui->playSlider->value();
    mainCam->setPosition(resumePosition);
    secondCam->setPosition(resumePosition);
}

void MainWindow::setPositionEdit(int pos)
{
    endFrameStep();
    mainCam->setCurrentStopSec(pos);
    secondCam->setCurrentStopSec(pos);
    mainCam->setPlayPositionState(true);
    mainCam->setPosition(pos);
    secondCam->setPlayPositionState(true);
    secondCam->setPosition(pos);
    if (mainCam->playAsked()) {
        mainCam->pause();
        secondCam->pause();
    }
}

void MainWindow::initPositionParameter(int value)
{
    resumePosition = value;
}

void MainWindow::onEditSpanChanged_left(int lower, int upper)
{
    const QTime start = rangeTime(lower);
    const QTime end = rangeTime(upper);
    formControl->setEditTimeRangeText(start.toString(QStringLiteral("mm")),
                                      start.toString(QStringLiteral("ss")),
                                      end.toString(QStringLiteral("mm")), end.toString(QStringLiteral("ss")));
    QString range = QStringLiteral("%1 ~ %2").arg(minutesSeconds(start), minutesSeconds(end));
    formControl->setEditTimeRangeLeftText(range);
}

void MainWindow::setStep_n_pressed()
{
    mainCam->step_n_pressed();
    secondCam->step_n_pressed();
}

void MainWindow::setStep_n()
{
    mainCam->step_n();
    secondCam->step_n();
}

void MainWindow::setStep_p_pressed()
{
    mainCam->step_p_pressed();
    secondCam->step_p_pressed();
}

void MainWindow::setStep_p()
{
    mainCam->step_p();
    secondCam->step_p();
}

void MainWindow::stepNKeyPressFlagFunction()
{
    stepForwardPressed = true;
}

void MainWindow::stepPKeyPressFlagFunction()
{
    stepBackwardPressed = true;
}

void MainWindow::endFrameStep()
{
    stepForwardPressed = false;
    stepBackwardPressed = false;
    manualPositioning = false;
}

void MainWindow::initStepParameter()
{
    stepPosition = 0;
    mainCam->setPlayPositionState(true);
    secondCam->setPlayPositionState(true);
    manualPositioning = false;
}

void MainWindow::play()
{
    // Play resumes at the picture the main player shows (after a step, a seek, on a
    // recording loaded and not played, in any trip member); the second picture is
    // sent there so both start together.
    resumePosition = mainCam->currentPosition();
    endFrameStep();
    // Play plays on: a pause after the start, armed by an edit-mode seek whose reports
    // have not come yet (the range's end sending the pictures back to its start), is
    // not for this start.
    mainCam->setStopPlay(false);
    secondCam->setStopPlay(false);
    mainCam->setPlayPositionState(true);
    secondCam->setPlayPositionState(true);
    // A second picture standing there already (both stepped to it), or on its way there
    // (both sought to it), only resumes: sought again, it would decode from its key frame
    // once more.
    if (!secondCam->headsFor(resumePosition))
        secondCam->setPosition(resumePosition);
    editSliderPressed = false;
}

void MainWindow::zoomMoved(int v)
{
    if (VEXA_global::curPIPMode == 1)
        secondCam->widget()->onSetZoom(v);
    else if (VEXA_global::curPIPMode == 0)
        mainCam->widget()->onSetZoom(v);
}

void MainWindow::onSync(bool on)
{
    SliderStyle *edit = formControl->getEditSlider();
    if (on) {
        ui->playSlider_R->hide();
        ui->la_VideoCurrentTime_R->hide();
        ui->la_VideoEndTime_R->hide();
        connect(formControl, &FormControl::stop, this, &MainWindow::onReleaseRightMadia);
        connect(edit, &SliderStyle::sliderPressed, this, &MainWindow::sliderPressed);
        connect(edit, &SliderStyle::sliderReleased, this, &MainWindow::sliderReleased);
    } else {
        ui->playSlider_R->show();
        ui->la_VideoCurrentTime_R->show();
        ui->la_VideoEndTime_R->show();
        // The second row would release the second player from its own stop
        // button, which the transport bar does not have.
        disconnect(formControl, &FormControl::stop, this, &MainWindow::onReleaseRightMadia);
        disconnect(edit, &SliderStyle::sliderPressed, this, &MainWindow::sliderPressed);
        disconnect(edit, &SliderStyle::sliderReleased, this, &MainWindow::sliderReleased);
    }
}
