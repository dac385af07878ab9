// The window shell: page layout and sizes, picture in picture, the settings
// pass, menu commands, keys, display mode, snapshots and volume, and the
// export, share and calendar requests.

#include "mainwindow.h"
#include "mainwindow_settings.h"

#include "controlsizes.h"
#include "dashcam.h"
#include "ffmpeg_editor_p.h"
#include "filedialog_c.h"
#include "formabout.h"
#include "formchart.h"
#include "formcontrol.h"
#include "formcontrolsecond.h"
#include "formdashcampreview.h"
#include "formdialog.h"
#include "formfaq.h"
#include "formlist.h"
#include "formmap.h"
#include "formplaybak.h"
#include "formplayer.h"
#include "formplayerback.h"
#include "formshare.h"
#include "formshowdata.h"
#include "formupdateapplication.h"
#include "formupdatefirewareinterface.h"
#include "mainwindow_form.h"
#include "metadatafolder.h"
#include "qlabelcustomized.h"
#include "slidercustomer3.h"
#include "sliderstyle.h"
#include "version.h"
#include "vexa_global.h"
#include "videowidget.h"
#include "windowcolumns.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QMenu>
#include <QMenuBar>
#include <QMovie>
#include <QPainterPath>
#include <QPushButton>
#include <QRegion>
#include <QTimer>
#include <QVBoxLayout>

Q_DECLARE_LOGGING_CATEGORY(lcMainWindow)

using mainwindow::markIcon;
using mainwindow::settingValue;

// ---- page layout -------------------------------------------------------------------

void MainWindow::buildPages()
{
    formList->changeLayout();
    listFrame->hide();
    pageLayout = new QVBoxLayout;
    pageLayout->setContentsMargins(0, 0, 0, 0);
    pageLayout->setSpacing(0);
    playerLayout = new QGridLayout;
    playerLayout->setContentsMargins(0, 0, 0, 0);
    playerLayout->setSpacing(0);

    formPlayer->initStyle();
    formPlayer->setPlayerLayout(playerLayout);
    formPlayer->setControlWidget(formControl);
    ui->f_viewSlider->installEventFilter(this);
    formPlayer->setSliderWidget(ui->f_viewSlider);
    formPlayer->setControl2Widget(formControlSecond);
    formPlayer->setDisplayDataWidget(formShowData);
    formPlayer->setMapWidget(formMap);
    formPlayer->setListWidget(formList);
    formPlayer->setListWidget(editShade);
    pageLayout->addWidget(formPlayer);
    pageLayout->addWidget(ui->playbackWidget);
    delete ui->centralWidget->layout();
    ui->centralWidget->setLayout(pageLayout);

    auto *calendarLayout = new QVBoxLayout;
    calendarLayout->setContentsMargins(0, 0, 0, 0);
    calendarLayout->setSpacing(0);
    calendarLayout->addWidget(formPlaybak);
    delete ui->playbackWidget->layout();
    ui->playbackWidget->setLayout(calendarLayout);

    // Player mode.
    formPlayer->show();
    ui->playerWidget->hide();
    ui->playbackWidget->hide();
    formControl->setDisplayMode();
    mainCam->initPlayBtn();
    mainCam->initNumberText(QStringLiteral("1"));
    secondCam->initPlayBtn();
    secondCam->initNumberText(QStringLiteral("2"));
    videoWidgetInit();
    ui->playSlider_R->hide();
    ui->la_VideoCurrentTime_R->hide();
    ui->la_VideoEndTime_R->hide();
}

void MainWindow::videoWidgetInit()
{
    videoArea = new QWidget;
    videoArea->setObjectName(QStringLiteral("videoArea"));
    videoArea->setAttribute(Qt::WA_StyledBackground);
    videoArea->setStyleSheet(QStringLiteral("QWidget#videoArea { background-color: black; }"));
    videoBox = new QHBoxLayout;
    videoBox->setContentsMargins(0, 0, 0, 0);
    videoGrid = new QGridLayout(videoArea);
    playButtonLayout = new QGridLayout;
    videoGrid->setContentsMargins(0, 0, 0, 0);
    videoGrid->setSpacing(0);
    videoGrid->addWidget(mainPreview, 0, 0, Qt::AlignTop | Qt::AlignHCenter);
    videoGrid->addWidget(secondPreview, 0, 0, Qt::AlignTop | Qt::AlignHCenter);
    videoGrid->addWidget(labelCustomized, 0, 0, Qt::AlignCenter);
    videoGrid->addLayout(playButtonLayout, 0, 0, Qt::AlignCenter);
    initPlayBtn();
    videoGrid->addWidget(ui->capture_lab, 0, 0, Qt::AlignTop | Qt::AlignHCenter);
    videoBox->addWidget(videoArea);
    playerLayout->addLayout(videoBox, 0, 0, 2, 6, Qt::AlignTop | Qt::AlignHCenter);
    secondCam->onVolumeNotIconChanged(0);
}

int MainWindow::menuBarHeight() const
{
    return ui->menuBar->isNativeMenuBar() ? 0 : ui->menuBar->sizeHint().height();
}

void MainWindow::updateMinimumSize()
{
    // Built before the form: nothing to measure yet.
    if (!ui || !ui->menuBar)
        return;
    setMinimumSize(WIDTH, HEIGHT + menuBarHeight());
}

void MainWindow::reSize(int w, int h)
{
    // The panels share the area below the menu bar where the menu bar is
    // part of the window.
    h -= menuBarHeight();
    windowHeight = h;
    if (VEXA_global::currentAppMode == CalendarMode) {
        ui->playbackWidget->setFixedSize(w, h);
        formPlaybak->setResize(w, h);
        if (formMap) {
            formMap->setFixedSize(int(w / 100.0 * 60.958 - 30), int(h * 0.6666667f * 0.9125f - 42));
            formMap->setMask(QRegion(formMap->rect()));
        }
        return;
    }
    if (VEXA_global::currentAppMode != PlayerMode || !playerLayout)
        return;

    formPlayer->setResize(w, h);
    // The right column keeps at least the width it has at the opening size; in a
    // window nearly as tall as wide the left column is then laid out as for the
    // tallest window whose formula leaves the right column that width.
    const WindowColumns columns = windowColumns(w, h);
    const int m = columns.right;
    const int lh = columns.leftHeight;
    leftColumnHeight = lh;
    const float H = HEIGHT / 100.0f;
    const float W = WIDTH / 100.0f;
    const double u = w / 100.0 - W;
    // The window's terms, for the right column...
    const double s = h / 100.0;
    const double g = 3 * s - 3 * H;
    // ...and the left column's.
    const double ls = lh / 100.0;
    const double lg = 3 * ls - 3 * H;

    previewSize = QSize(lh + 30, int(59 * ls - lg));
    playerHeight = h;
    QFont timeFont = ui->la_VideoCurrentTime->font();
    timeFont.setPixelSize(int(1.78 * ls));
    for (QLabel *l :
         {ui->la_VideoCurrentTime, ui->la_VideoCurrentTime_R, ui->la_VideoEndTime, ui->la_VideoEndTime_R})
        l->setFont(timeFont);
    ui->capture_lab->setStyleSheet(
        QStringLiteral("QLabel {margin-top:%1px;}").arg(int(-10 * H + 10 * ls + 26 * ls) + (h - lh) / 2));

    const int barWidth = int((w - m - 28) - u);
    ui->f_viewSlider->setFixedSize(barWidth + 30, 26);

    const int mapHeight = int(65 * s - g);
    if (formMap) {
        formMap->setFixedSize(m - 12, mapHeight - 10);
        QPainterPath path;
        const double radius = (w - 1200) * 0.0055556 + 4;
        path.addRoundedRect(QRectF(0, 0, m - 12, mapHeight - 10), radius, radius);
        formMap->setMask(QRegion(path.toFillPolygon().toPolygon()));
    }
    // The playlist's texts as the column's width carries them.
    formList->initSize(m, h - mapHeight, columns.listHeight);

    const int cw = int((w - m) / 100.0 * 20);
    const int ch = int((lh - int(60.6 * ls) - int(6 * ls + (4 * ls - 4 * H))) - 22.5 * ls);
    formChart->setMinimumSize(cw, ch);
    formChart->initSize(cw, ch, lh);

    const int panelHeight = int(16.6 * ls);
    formShowData->setMinimumSize(barWidth, panelHeight);
    formShowData->setMaximumSize(barWidth, panelHeight);
    formShowData->setFramesize(barWidth, int(15.4 * ls));
    formShowData->resize(w, lh, barWidth, panelHeight);

    const int ctrlWidth = int((w - m - 5) - u);
    formControl->initSize(w, lh, ctrlWidth);
    // The bar's height goes with the rows it shows: the bar changes mode at once, the
    // window only in editModeDelayDisplay, and a layout in between (the map page's
    // load applying the settings) must not give the edit rows the view bar's height.
    if (formControl->getOP_Mode() == EditMode)
        formControl->setFixedSize(ctrlWidth, transportBarEditHeight(lh));
    else
        formControl->setFixedSize(ctrlWidth, transportBarViewHeight(lh));
    const int n = int((lh - 675) * 0.0607);
    formControl->getEditSlider()->setContentsMargins(0, n, 0, n);
    formControlSecond->resize(w, lh, m);

    // Video area: both camera windows cover it; the large one shows its
    // picture across the width, the other only its framed inset. The height a
    // left column laid out for a lower window leaves over goes to the video
    // area, black above and below the pictures.
    const int extra = h - lh;
    videoArea->setFixedSize(previewSize.width(),
                            qMax(previewSize.height(), previewSize.width() * 9 / 16) + extra);
    const Qt::Alignment place = (extra > 0 ? Qt::AlignVCenter : Qt::AlignTop) | Qt::AlignHCenter;
    for (FormDashcamPreview *preview : {mainPreview, secondPreview})
        videoGrid->setAlignment(preview, place);
    layoutPreviews();
    labelCustomized->setFixedSize(videoArea->size());
    playerWidth = previewSize.width();
    // The button takes its new size. While the main player plays it shows
    // the pause artwork (and hides itself again), never the play artwork.
    setPlayBtn(playButtonState == PlayingState ? PlayingState : PausedState);
    if (playButton)
        playButton->raise();
    ui->capture_lab->raise();
}

// Lays the camera windows out by the current exchange: the large one at full
// size, the other as the inset at its place, on top of the large one.
void MainWindow::layoutPreviews()
{
    FormDashcamPreview *large = VEXA_global::curPIPMode == 1 ? secondPreview : mainPreview;
    FormDashcamPreview *small = large == mainPreview ? secondPreview : mainPreview;
    // A window shown full screen keeps the screen's layout until it is back.
    for (FormDashcamPreview *preview : {large, small}) {
        if (preview->getFullScreenState())
            continue;
        preview->setFixedSize(previewSize);
        preview->initSize(previewSize, preview == large ? 0 : 1);
        VideoWidget *picture = preview->getDashcam()->widget();
        picture->setPlayerWidth(picture->width());
    }
    small->raise();
    large->updateDashcamLocation();
    small->updateDashcamLocation();
    labelCustomized->raise();
    if (playButton)
        playButton->raise();
}

// The position-bar row keeps the width of its formula, which can be wider
// than the place the player frame gives it; the part that would lie outside
// that place becomes a margin, so the time labels stay in sight and the
// slider takes what is left.
void MainWindow::fitSliderRow()
{
    QWidget *row = ui->f_viewSlider;
    const QWidget *place = row->parentWidget();
    if (!place || place == ui->centralWidget)
        return;
    const QRect g = row->geometry();
    const int left = qMax(0, -g.x());
    const int right = qMax(0, g.x() + g.width() - place->width());
    if (ui->horizontalLayout->contentsMargins() != QMargins(left, 0, right, 0))
        ui->horizontalLayout->setContentsMargins(left, 0, right, 0);
}

bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    QWidget *row = ui ? ui->f_viewSlider : nullptr;
    if (row && (watched == row || watched == row->parentWidget())) {
        switch (event->type()) {
        case QEvent::ParentChange:
            if (QWidget *place = row->parentWidget())
                place->installEventFilter(this);
            fitSliderRow();
            break;
        case QEvent::Move:
        case QEvent::Resize:
            fitSliderRow();
            break;
        default:
            break;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    reSize(width(), height());
}

void MainWindow::onViewSliderCheanged(int mode)
{
    opMode = OP_Mode(mode);
    if (mode == ViewMode) {
        setKeyRouting(true);
        ui->menuStyle->setEnabled(true);
        fitFileMenuToEditMode(false);
        ui->playSlider->show();
        ui->f_viewSlider->show();
        formControl->setSyncBtnEnable(true);
        formControlSecond->show();
        editShade->hide();
        formPlayerBack->setFormSize(formPlayerBack->getFormWight(), formPlayerBack->getFormHeight(), ViewMode,
                                    playerHeight);
    } else if (mode == EditMode) {
        setKeyRouting(false);
        ui->menuStyle->setEnabled(false);
        fitFileMenuToEditMode(true);
        ui->playSlider->hide();
        ui->f_viewSlider->hide();
        formControlSecond->hide();
        editShade->show();
        formControl->getEditSlider()->init(mainCam->currentPosition());
    }
}

void MainWindow::onPIPChange()
{
    // With both pictures shown, an empty second player has nothing to show large: the
    // main recording keeps its whole place.
    if (VEXA_global::curPIPMode == 0 && VEXA_global::currentDisplayMode == 1 && !secondHoldsFile())
        return;
    VEXA_global::curPIPMode = VEXA_global::curPIPMode != 0 ? 0 : 1;
    Dashcam *large = VEXA_global::curPIPMode == 1 ? secondCam : mainCam;
    Dashcam *small = large == mainCam ? secondCam : mainCam;
    large->widget()->onSetZoom(formControlSecond->getZoomValue());
    small->widget()->onSetZoom(1);
    if (previewSize.isValid())
        layoutPreviews();
    // Sound follows the large picture.
    large->onVolumeNotIconChanged(int(large->getMuteVolumeBefore()));
    small->onVolumeNotIconChanged(0);
}

// ---- player and calendar modes ----------------------------------------------------------

void MainWindow::initPlayerMode(bool notify)
{
    VEXA_global::Parameter_Hash.insert(QStringLiteral("Mode"), QStringLiteral("0"));
    setParameter(loadParameter());
    for (QAction *a :
         {ui->actionAdd_Video, ui->actionClear_File_List, ui->actionEdit_Video, ui->actionShare_Videos})
        a->setEnabled(true);
    ui->menuSpeed_Unit->setEnabled(true);
    ui->actionDelete->setEnabled(false);
    ui->actionPlayer->setIcon(markIcon(true));
    ui->actionCalendar->setIcon(markIcon(false));
    VEXA_global::currentAppMode = PlayerMode;
    setUiLayout(PlayerMode, notify);
    if (notify) {
        emit clearMapAll();
        emit clearPlaybackDataAll();
    }
}

void MainWindow::initCalenderMode(bool notify)
{
    VEXA_global::Parameter_Hash.insert(QStringLiteral("Mode"), QStringLiteral("1"));
    setParameter(loadParameter());
    for (QAction *a :
         {ui->actionAdd_Video, ui->actionClear_File_List, ui->actionEdit_Video, ui->actionShare_Videos})
        a->setEnabled(false);
    ui->menuDate->setEnabled(true);
    ui->actionDelete->setEnabled(true);
    ui->actionPlayer->setIcon(markIcon(false));
    ui->actionCalendar->setIcon(markIcon(true));
    VEXA_global::currentAppMode = CalendarMode;
    setUiLayout(CalendarMode, notify);
    // No video plays under the calendar.
    formList->dropHeldRequest();
    if (mainCam->getMediaPath().isEmpty())
        mainCam->releaseMedia();
    emit mediaFileTriggered({QUrl(QStringLiteral("file:///"))});
    emit autoCheckMetadataTriggerd();
}

void MainWindow::setUiLayout(ApplicationMode mode, bool resize)
{
    // The panels are laid out once; a switch moves the map page between the
    // two pages and shows one of them.
    if (!pageLayout)
        buildPages();
    listFrame->hide();
    ui->playerWidget->hide();
    if (mode == CalendarMode) {
        formPlayer->hide();
        if (formMap) {
            formPlaybak->setMapWidget(formMap);
            formMap->show();
        }
        ui->playbackWidget->show();
        setKeyRouting(false);
    } else {
        ui->playbackWidget->hide();
        if (formMap && formPlaybak->isAncestorOf(formMap)) {
            formPlayer->setMapWidget(formMap);
            formMap->show();
        }
        formPlayer->show();
        if (opMode == ViewMode && resize)
            setKeyRouting(true);
    }
    if (resize)
        reSize(width(), height());
}

// ---- settings pass --------------------------------------------------------------------

void MainWindow::setMenuMark(const QList<QAction *> &group, QAction *chosen)
{
    for (QAction *a : group)
        a->setIcon(markIcon(a == chosen));
}

void MainWindow::onInitParameter(bool ok)
{
    if (!ok)
        return;
    setMenuParemter(2);
    if (formMap)
        formMap->changeGoogleMapStyle(WhiteStyle);
}

void MainWindow::setMenuParemter(int mode)
{
    if (mode == 4) {
        // Player mode at construction; the map and trip data are kept.
        initPlayerMode(false);
        return;
    }
    if (mode != 0 && mode != 2)
        return;

    int v = 0;
    const QList<QAction *> languages = {ui->actionEnglish,    ui->actionGerman,  ui->actionFrench,
                                        ui->actionNederlands, ui->actionItalian, ui->actionSpanish,
                                        ui->actionPortuguese, ui->actionRussia,  ui->actionPolish,
                                        ui->actionCzech,      ui->actionRomania, ui->actionChinese};
    if (settingValue(QStringLiteral("Language"), v) && v < VEXA_global::languageCount) {
        setMenuMark(languages, nullptr);
        if (v >= 0 && v <= 11) {
            languages.at(v)->setIcon(markIcon(true));
            loadLanguage(v);
            VEXA_global::currentLang = Vexa_Language(v);
            VEXA_global::setLangFont(Vexa_Language(v));
            setMenuLang();
            initText();
        }
        reSize(width(), height());
    }
    if (mode == 2 && settingValue(QStringLiteral("Style"), v) && (v == 0 || v == 1)) {
        setMenuMark({ui->actionWhite, ui->actionBlack}, v == 0 ? ui->actionWhite : ui->actionBlack);
        VEXA_global::CurStyle = VexaPlayer_Style(v);
        initVexaPlayerStyle();
    }
    if (settingValue(QStringLiteral("Speed Unit"), v) && (v == 0 || v == 1)) {
        setMenuMark({ui->actionKMH, ui->actionMPH}, v == 0 ? ui->actionKMH : ui->actionMPH);
        formShowData->setSwitchSpeed(SpeedUnit(v));
        speedUnit = SpeedUnit(v);
    }
    if (settingValue(QStringLiteral("Date"), v) && v >= 0 && v <= 2) {
        formPlaybak->setDateFormat(DateFormat(v));
        formList->resetDateFormat(DateFormat(v));
        VEXA_global::dateFormat = DateFormat(v);
        const QList<QAction *> dates = {ui->actionDD_MM_YYYY, ui->actionMM_DD_YYYY, ui->actionYYYY_MM_DD};
        setMenuMark(dates, dates.at(v));
    }
    if (settingValue(QStringLiteral("Automatically"), v) && (v == 0 || v == 1)) {
        continuousPlayback = v == 0;
        setMenuMark({ui->actionOn, ui->actionOff}, v == 0 ? ui->actionOn : ui->actionOff);
    }
    if (settingValue(QStringLiteral("DashcamLocationSecond"), v) && v >= 0 && v <= 7) {
        secondPreview->setDashcamLocation(v);
        mainPreview->setDashcamLocation(v);
        const QList<QAction *> locations = {ui->actionleft_top, ui->actiontop,         ui->actionright_top,
                                            ui->actionleft,     ui->actionright,       ui->actionleft_bottom,
                                            ui->actionbottom,   ui->actionright_bottom};
        setMenuMark(locations, locations.at(v));
    }
}

// ---- menu commands ----------------------------------------------------------------------

void MainWindow::storeSetting(const QString &key, int value)
{
    VEXA_global::Parameter_Hash.insert(key, QString::number(value));
    setParameter(loadParameter());
}

void MainWindow::closeInstuctionSlot()
{
    instructionShown = false;
}

void MainWindow::triggerMenu(QAction *act)
{
    if (!act)
        return;
    const QString name = act->objectName();
    const QList<QAction *> languages = {ui->actionEnglish,    ui->actionGerman,  ui->actionFrench,
                                        ui->actionNederlands, ui->actionItalian, ui->actionSpanish,
                                        ui->actionPortuguese, ui->actionRussia,  ui->actionPolish,
                                        ui->actionCzech,      ui->actionRomania, ui->actionChinese};
    const QList<QAction *> dates = {ui->actionDD_MM_YYYY, ui->actionMM_DD_YYYY, ui->actionYYYY_MM_DD};
    const QList<QAction *> locations = {ui->actionleft_top, ui->actiontop,         ui->actionright_top,
                                        ui->actionleft,     ui->actionright,       ui->actionleft_bottom,
                                        ui->actionbottom,   ui->actionright_bottom};
    const auto is = [&name](QAction *a) { return name == a->objectName(); };
    const auto indexIn = [&name](const QList<QAction *> &group) {
        for (int i = 0; i < group.size(); ++i)
            if (group.at(i)->objectName() == name)
                return i;
        return -1;
    };

    if (is(ui->actionAdd_Video)) {
        formList->addList();
    } else if (is(ui->actionClear_File_List)) {
        formList->removeAllList();
        // Files of an Add still being read would come back into the cleared
        // list: they are dropped, and the file under way with them.
        if (mainCam->isAddingFiles()) {
            mainCam->dropAddedFiles();
            onReleaseMadia();
        }
    } else if (is(ui->actionDelete)) {
        formDialog->deleteMetadataFilesDialog();
        formDialog->initFormText();
        formDialog->initVexaPlayerStyle(VEXA_global::CurStyle);
        formDialog->show();
    } else if (is(ui->actionExit)) {
        close();
    } else if (is(ui->actionEdit_Video)) {
        onCut();
    } else if (const int n = indexIn(languages); n >= 0) {
        instructionShown = false;
        setMenuMark(languages, languages.at(n));
        storeSetting(QStringLiteral("Language"), n);
        loadLanguage(n);
        VEXA_global::currentLang = Vexa_Language(n);
        VEXA_global::setLangFont(Vexa_Language(n));
        setMenuLang();
        initText();
        if (n != Chinese)
            reSize(width(), height());
    } else if (is(ui->actionGoogle) || is(ui->actionOpen_Street)) {
        setMenuMark({ui->actionGoogle, ui->actionOpen_Street}, act);
        const bool google = is(ui->actionGoogle);
        storeSetting(QStringLiteral("Maps"), google ? GoogleMap : OpenStreetMap);
        if (formMap && google) {
            formMap->changeGoogleMapStyle(VEXA_global::CurStyle);
            formMap->changeMap(GoogleMap);
        } else if (formMap) {
            formMap->changeMap(OpenStreetMap);
        }
    } else if (is(ui->actionKMH) || is(ui->actionMPH)) {
        const SpeedUnit unit = is(ui->actionKMH) ? SpeedKmh : SpeedMph;
        setMenuMark({ui->actionKMH, ui->actionMPH}, act);
        storeSetting(QStringLiteral("Speed Unit"), unit);
        formShowData->setSwitchSpeed(unit);
        speedUnit = unit;
        if (watermarkWindow)
            watermarkWindow->setSpeedType(unit);
    } else if (is(ui->actionWhite) || is(ui->actionBlack)) {
        const VexaPlayer_Style style = is(ui->actionWhite) ? WhiteStyle : BlackStyle;
        setMenuMark({ui->actionWhite, ui->actionBlack}, act);
        storeSetting(QStringLiteral("Style"), style);
        VEXA_global::CurStyle = style;
        initVexaPlayerStyle();
        releaseVideoMedia(MainDashcam);
    } else if (is(ui->actionPlayer)) {
        if (VEXA_global::currentAppMode == CalendarMode) {
            formPlaybak->changeMapMode();
            initPlayerMode(true);
        }
    } else if (is(ui->actionCalendar)) {
        if (VEXA_global::currentAppMode == PlayerMode)
            initCalenderMode(true);
    } else if (const int d = indexIn(dates); d >= 0) {
        setMenuMark(dates, act);
        storeSetting(QStringLiteral("Date"), d);
        formPlaybak->setDateFormat(DateFormat(d));
        formList->resetDateFormat(DateFormat(d));
        VEXA_global::dateFormat = DateFormat(d);
    } else if (const int p = indexIn(locations); p >= 0) {
        secondPreview->setDashcamLocation(p);
        mainPreview->setDashcamLocation(p);
        setMenuMark(locations, act);
        storeSetting(QStringLiteral("DashcamLocationSecond"), p);
    } else if (is(ui->actionOn) || is(ui->actionOff)) {
        continuousPlayback = is(ui->actionOn);
        setMenuMark({ui->actionOn, ui->actionOff}, act);
        storeSetting(QStringLiteral("Automatically"), continuousPlayback ? 0 : 1);
    } else if (is(ui->actionShare_Videos)) {
        onCheckShare();
    } else if (is(ui->actionAbout_Player)) {
        aboutWindow = new FormAbout(nullptr);
        aboutWindow->initFormText();
        aboutWindow->initVexaPlayerStyle(VEXA_global::CurStyle);
        connect(aboutWindow.data(), &FormAbout::cloesd, aboutWindow.data(), &QObject::deleteLater);
        aboutWindow->show();
    } else if (const int link = indexIn({ui->actionWebsite, ui->actionFAQ, ui->actionWarranty,
                                         ui->actionRegistration, ui->actionContact_Us});
               link >= 0) {
        // The entry's text is element 58, 60, ... of the menu texts; the
        // address is the element after it.
        const QString address = VEXA_global::Menubar_List.value(59 + 2 * link);
        const QUrl url(address, QUrl::TolerantMode);
        if (url.isValid() && !url.host().isEmpty() &&
            (url.scheme() == QLatin1String("https") || url.scheme() == QLatin1String("http")))
            QDesktopServices::openUrl(url);
        else
            qCDebug(lcMainWindow) << "no web address for" << name;
    } else if (is(ui->actionInstruction)) {
        instructionWindow = new FormFAQ(nullptr);
        instructionWindow->initFormText();
        instructionWindow->initVexaPlayerStyle(VEXA_global::CurStyle);
        connect(instructionWindow.data(), &FormFAQ::cloesd, instructionWindow.data(), &QObject::deleteLater);
        connect(instructionWindow.data(), &FormFAQ::cloesd, this, &MainWindow::closeInstuctionSlot);
        instructionWindow->changeLang(VEXA_global::currentLang);
        instructionWindow->show();
        instructionShown = true;
    } else if (is(ui->actionRestore_Setting)) {
        // The language in force is kept: the settings reader accepts only
        // the languages it can show at start.
        VEXA_global::Parameter_Hash.insert(QStringLiteral("Language"),
                                           QString::number(int(VEXA_global::currentLang)));
        VEXA_global::Parameter_Hash.insert(QStringLiteral("Speed Unit"), QStringLiteral("1"));
        VEXA_global::Parameter_Hash.insert(QStringLiteral("Date"), QStringLiteral("0"));
        VEXA_global::Parameter_Hash.insert(QStringLiteral("Automatically"), QStringLiteral("0"));
        VEXA_global::Parameter_Hash.insert(QStringLiteral("DashcamLocationSecond"), QStringLiteral("7"));
        setParameter(loadParameter());
        setMenuParemter(0);
        stop();
    } else if (is(ui->actionWatermark)) {
        // One editor at a time; it edits the file the main player holds.
        if (watermarkWindow) {
            watermarkWindow->raise();
            watermarkWindow->activateWindow();
            return;
        }
        watermarkWindow = new FormWatermarkView(nullptr);
        watermarkWindow->initVexaPlayerStyle(VEXA_global::CurStyle);
        watermarkWindow->setInputVideo(mainCam->getMediaPath());
        watermarkWindow->initPlayer();
        watermarkWindow->setSpeedType(speedUnit);
        watermarkWindow->show();
        watermarkWindow->setAttribute(Qt::WA_DeleteOnClose);
        watermarkWindow->setData(samples);
        // The overlays belong to the editor's video: the main player's later files
        // reach the editor only when they are that video again (another file's
        // telemetry never lands in its overlays).
        FormWatermarkView *editor = watermarkWindow.data();
        connect(mainCam, &Dashcam::MediaChanged, editor, [this, editor](QVector<VideoInfo_t> &vi) {
            if (mainCam->getMediaPath() == editor->getInputVideo())
                editor->setData(vi);
        });
    } else if (is(ui->actionUpdate_Firmware)) {
        qCDebug(lcMainWindow, "application version-> %s", VER_FILEVERSION_STR);
        updateFirmwareWindow = new FormUpdateFirewareInterface(nullptr);
        updateFirmwareWindow->show();
    } else if (is(ui->actionUpdate_Application)) {
        updateApplicationWindow = new FormUpdateApplication(nullptr);
        updateApplicationWindow->initStyle();
        updateApplicationWindow->show();
    }
}

// ---- keys, screen, display mode, snapshots and volume ------------------------------------

// Takes the window's keys from whichever of its children has the focus and
// hands them to the window. Unlike a keyboard grab it leaves other
// applications and the window's own dialogs alone.
class KeyRouter : public QObject
{
public:
    explicit KeyRouter(MainWindow *window) : QObject(window), window(window) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress || watched == window)
            return false;
        auto *key = static_cast<QKeyEvent *>(event);
        if (!window->routesKey(watched, key))
            return false;
        QKeyEvent copy(QEvent::KeyPress, key->key(), key->modifiers(), key->text(), key->isAutoRepeat(),
                       ushort(key->count()));
        QCoreApplication::sendEvent(window, &copy);
        return true;
    }

private:
    MainWindow *window;
};

void MainWindow::setKeyRouting(bool on)
{
    keyRoutingOn = on;
    if (on && !keyRouter) {
        keyRouter = new KeyRouter(this);
        qApp->installEventFilter(keyRouter);
    } else if (!on && keyRouter) {
        qApp->removeEventFilter(keyRouter);
        delete keyRouter;
        keyRouter = nullptr;
    }
}

bool MainWindow::routesKey(QObject *receiver, const QKeyEvent *event) const
{
    if (!receiver->isWidgetType())
        return false;
    switch (event->key()) {
    case Qt::Key_Space:
    case Qt::Key_Escape:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_B:
    case Qt::Key_N:
        break;
    case Qt::Key_Return:
        if (event->modifiers() != Qt::AltModifier)
            return false;
        break;
    default:
        return false;
    }
    const QWidget *top = static_cast<QWidget *>(receiver)->window();
    if (top == this)
        return true;
    // The large picture while it is a full-screen window of its own.
    for (const FormDashcamPreview *preview : {mainPreview, secondPreview})
        if (preview && top == preview && preview->getFullScreenState())
            return true;
    return false;
}

void MainWindow::keyPressEvent(QKeyEvent *event)
{
    const bool altAlone = event->modifiers() == Qt::AltModifier;
    switch (event->key()) {
    case Qt::Key_Return:
        if (altAlone)
            onFullscreen();
        break;
    case Qt::Key_Escape:
        if (mainPreview->getFullScreenState() || secondPreview->getFullScreenState()) {
            FormDashcamPreview *preview = mainPreview->getFullScreenState() ? mainPreview : secondPreview;
            preview->onFullEvent();
            setPlayBtn(playButtonState);
            preview->getDashcam()->widget()->stopTimer();
            activateWindow();
        } else if (!inEditMode()) {
            // In edit mode the file stays: its range is set and OK exports it.
            stop();
        }
        break;
    case Qt::Key_Space:
        activateWindow();
        playOrPause();
        break;
    case Qt::Key_Left:
        stepBackwardPressed = true;
        manualPositioning = true;
        if (!event->isAutoRepeat()) {
            mainCam->step_p_pressed();
            secondCam->step_p_pressed();
        }
        mainCam->step_p();
        secondCam->step_p();
        break;
    case Qt::Key_Right:
        stepForwardPressed = true;
        manualPositioning = true;
        if (!event->isAutoRepeat()) {
            mainCam->step_n_pressed();
            secondCam->step_n_pressed();
        }
        mainCam->step_n();
        secondCam->step_n();
        break;
    case Qt::Key_B:
    case Qt::Key_N:
        // The playlist is covered in edit mode: no other file is opened under the range.
        if (inEditMode())
            break;
        setHasNextPreKeyState();
        if (event->key() == Qt::Key_B)
            formList->onPreviousFileTriggered();
        else
            formList->onNextFileTriggered();
        endUnansweredNextPrev();
        break;
    default:
        break;
    }
    event->accept();
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    abandonExport();
    formDialog->close();
    event->accept();
}

void MainWindow::onFullscreen()
{
    // A picture already full screen is the one that goes back: the pictures may have been
    // exchanged back meanwhile (a file opened from the playlist), and the other one must not
    // be taken full screen over it.
    FormDashcamPreview *large = VEXA_global::curPIPMode == 1 ? secondPreview : mainPreview;
    for (FormDashcamPreview *preview : {mainPreview, secondPreview})
        if (preview->getFullScreenState())
            large = preview;
    VideoWidget *picture = large->getDashcam()->widget();
    large->onFullEvent();
    picture->setPlayBtn(playButtonState);
    if (large->getFullScreenState()) {
        // The picture shows its own button.
        if (playButtonTimerActive) {
            playButtonTimer->stop();
            playButtonTimerActive = false;
        }
    } else {
        picture->setPlayBtnHidden();
        picture->stopTimer();
    }
    activateWindow();
}

void MainWindow::onInstallVideoWidget()
{
    // A camera window back from full screen has left the video area's layout.
    for (FormDashcamPreview *preview : {mainPreview, secondPreview})
        if (videoGrid->indexOf(preview) < 0)
            videoGrid->addWidget(preview, 0, 0, Qt::AlignTop | Qt::AlignHCenter);
    reSize(width(), height());
    // What changed in the second player while a picture was full screen counts now: the
    // second camera's window shows only as two pictures with a file in its player (an
    // exchange of an empty picture ends, as anywhere else).
    hiddenSecondDashcam();
    fitSecondPictureToContent();
    for (Dashcam *cam : {mainCam, secondCam})
        cam->widget()->setPlayerWidth(cam->widget()->width());
    const int status = formList->mainPlayStatus;
    if (status == PlayingState || status == PausedState) {
        for (Dashcam *cam : {mainCam, secondCam}) {
            cam->widget()->setPlayBtn(status);
            cam->widget()->setPlayBtnHidden();
        }
        setPlayBtn(status);
    }
    ui->capture_lab->raise();
}

void MainWindow::updateCaptrueImage()
{
    ui->capture_lab->raise();
}

void MainWindow::onDisplayModeChange()
{
    if (VEXA_global::currentDisplayMode == 1) {
        VEXA_global::currentDisplayMode = 0;
        formControlSecond->onDisplayExchange(0);
        if (VEXA_global::curPIPMode == 1)
            onPIPChange();
        formControl->pipBtnEnable(false);
        QTimer::singleShot(50, this, &MainWindow::hiddenSecondDashcam);
    } else {
        VEXA_global::currentDisplayMode = 1;
        formControlSecond->onDisplayExchange(1);
        if (secondCam->getMediaPath() == QLatin1String("/")) {
            secondCam->stop();
            secondCam->releaseMedia();
            releaseVideoMedia(SecondDashcam);
            formList->clearSubIndexMark();
            secondCam->clearBackground();
        }
        secondCam->clearBackground();
        formControl->pipBtnEnable(true);
        fitSecondPictureToContent();
    }
    if (secondCam->getMediaPath() != QLatin1String("/") && VEXA_global::currentDisplayMode == 1)
        formList->setSubIndexMark();
    else
        formList->clearSubIndexMark();
    ui->capture_lab->raise();
}

bool MainWindow::secondHoldsFile() const
{
    // A partner name the main file's name gives but the camera never wrote (handed over
    // while the playlist still marks the pair of the file before) is no file either.
    const QString path = secondCam->getMediaPath();
    return !path.isEmpty() && path != QLatin1String("/") && QFileInfo(path).isFile();
}

// Run whenever the second player is given a file, a trip or nothing, and when two
// pictures are asked for. An empty second camera window would lie over the recording
// as a black framed box (or fill the video area when the pictures were exchanged).
void MainWindow::fitSecondPictureToContent()
{
    if (VEXA_global::currentDisplayMode != 1 || secondPreview->getFullScreenState())
        return;
    const bool holdsFile = secondHoldsFile();
    if (!holdsFile && VEXA_global::curPIPMode == 1)
        onPIPChange(); // the main recording large again, and heard
    secondPreview->setVisible(holdsFile);
}

void MainWindow::setWheelValue(QWheelEvent *event)
{
    (VEXA_global::curPIPMode == 1 ? secondCam : mainCam)->widget()->setWheelValue(event);
}

void MainWindow::setMouseMoveValue(QMouseEvent *event)
{
    (VEXA_global::curPIPMode == 1 ? secondCam : mainCam)->widget()->setMouseMoveValue(event);
}

void MainWindow::setMousePressValue(QMouseEvent *event)
{
    (VEXA_global::curPIPMode == 1 ? secondCam : mainCam)->widget()->setMousePressValue(event);
}

void MainWindow::hiddenSecondDashcam()
{
    if (VEXA_global::currentDisplayMode == 0)
        secondPreview->hide();
}

void MainWindow::editModeDelayDisplay()
{
    opMode = EditMode;
    setKeyRouting(false);
    ui->menuStyle->setEnabled(false);
    fitFileMenuToEditMode(true);
    ui->playSlider->hide();
    ui->f_viewSlider->hide();
    formControlSecond->hide();
    editShade->show();
    editShade2->hide();
    // The handle where the picture is, also on a recording loaded and not played (no
    // position report comes to place it).
    formControl->getEditSlider()->init(mainCam->currentPosition());
    // Keys that reach the window work as in view mode: a button keeping the keyboard
    // focus from view mode (the playlist's Add button after an Add, now under the shade)
    // would take Space and the arrows itself, and the arrows would walk the focus on to
    // the edit bar's OK. A cut-time field being typed into keeps it.
    if (!qobject_cast<QLineEdit *>(QApplication::focusWidget()))
        setFocus(Qt::OtherFocusReason);
}

// The range belongs to the recording the main player holds: while edit mode lasts no
// file is added into the player and the list is not emptied under it. Outside edit mode
// the entries are as the application mode has them (calendar mode keeps them off).
void MainWindow::fitFileMenuToEditMode(bool editMode)
{
    const bool enabled = !editMode && VEXA_global::currentAppMode == PlayerMode;
    ui->actionAdd_Video->setEnabled(enabled);
    ui->actionClear_File_List->setEnabled(enabled);
}

void MainWindow::onGrabKeyboard()
{
    setKeyRouting(true);
}

void MainWindow::onCapture()
{
    // Each camera's name takes the date and time at which its picture is
    // asked for. Both pictures of one snapshot share the number; it advances
    // whenever at least one camera took its picture, so two snapshots in the
    // same second never share a name.
    const auto fileName = [this](int camera) {
        return QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddhhmmss")) +
               QStringLiteral("_%1_%2-%3.jpg")
                   .arg(QStringLiteral("Snapshot"))
                   .arg(snapshotCounter, 3, 10, QLatin1Char('0'))
                   .arg(camera);
    };
    // One indicator animation for the window's life, started again for each
    // picture.
    const auto showIndicator = [this] {
        ui->capture_lab->show();
        if (!captureMovie) {
            captureMovie = new QMovie(QStringLiteral(":/image/screenshot.gif"), QByteArray(), this);
            captureMovie->setScaledSize(QSize(70, 60));
            connect(captureMovie, &QMovie::frameChanged, this, &MainWindow::movieFrameChange);
        }
        captureMovie->stop();
        ui->capture_lab->setMovie(captureMovie);
        ui->capture_lab->show();
        captureMovie->start();
    };
    bool taken = false;
    snapshotFolders.clear();
    if (mainCam->capture(fileName(1))) {
        taken = true;
        showIndicator();
    }
    if (secondCam->capture(fileName(2))) {
        taken = true;
        showIndicator();
    }
    if (taken)
        ++snapshotCounter;
}

void MainWindow::onSnapshotSaved(const QString &path)
{
    const QString folder = QDir::toNativeSeparators(QFileInfo(path).absolutePath());
    if (!snapshotFolders.contains(folder))
        snapshotFolders << folder;
    // One folder, or the last one after the others.
    const QString text =
        snapshotFolders.size() == 1
            ? translatedMessage(QStringLiteral("Snapshot saved in %1")).arg(folder)
            : translatedMessage(QStringLiteral("Snapshot saved in %1 and %2"))
                  .arg(snapshotFolders.mid(0, snapshotFolders.size() - 1).join(QStringLiteral(", ")),
                       snapshotFolders.last());
    largeDashcam()->widget()->showNotice(text, 5000);
}

void MainWindow::onSnapshotFailed(const QString &path, const QString &why)
{
    largeDashcam()->widget()->showNotice(translatedMessage(QStringLiteral("Snapshot not saved to %1: %2"))
                                             .arg(QDir::toNativeSeparators(path), why));
}

void MainWindow::movieFrameChange(int frame)
{
    if (captureMovie && frame >= captureMovie->frameCount() - 1) {
        captureMovie->stop();
        ui->capture_lab->hide();
    }
}

void MainWindow::onVolumeChanged(int volume)
{
    Dashcam *large = VEXA_global::curPIPMode == 1 ? secondCam : mainCam;
    Dashcam *small = large == mainCam ? secondCam : mainCam;
    large->onVolumeChanged(volume);
    small->setVolumeValue(large->getVolumeValue());
    small->setMuteVolumeValueBrfore(large->getVolumeValue());
}

void MainWindow::onVolumeSwitch()
{
    Dashcam *large = VEXA_global::curPIPMode == 1 ? secondCam : mainCam;
    Dashcam *small = large == mainCam ? secondCam : mainCam;
    large->onVolumeNotIconChanged(int(large->getMuteVolumeBefore()));
    large->onVolumeSwitch();
    small->setMuteVolumeValueBrfore(large->getMuteVolumeBefore());
    small->onVolumeNotIconChanged(0);
}

// ---- export, share and calendar requests ------------------------------------------------

void MainWindow::getGroupOutputSetting()
{
    emit getGroupOutputSettingTrigger(groupOutputSetting);
}

void MainWindow::onDeleteMetadata()
{
    // Only the visible trip files directly in the program's metadata folder
    // (never the working folder's, never another file); a file that cannot be
    // removed stays.
    const QDir folder(MetadataFolder::defaultPath());
    for (const QString &name : folder.entryList(QDir::Files | QDir::NoDotAndDotDot, QDir::Unsorted))
        if (MetadataFolder::isTripFileName(name) && !QFile::remove(folder.filePath(name)))
            qCDebug(lcMainWindow) << "metadata file not removed:" << name;
    formPlaybak->initCalendarParameter();
}

void MainWindow::onSelectedMetadataFolderWarning()
{
    formDialog->selectedMetadataFolderDialog();
    formDialog->initVexaPlayerStyle(VEXA_global::CurStyle);
    formDialog->show();
}
