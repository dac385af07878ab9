/*
 * Builds the main window of a dashcam video player and wires its panels together. Construction
 * reads the settings first, then picks language, style and speed unit, creates the panels and the
 * two camera pictures, styles them, and connects their signals last. From there control runs
 * through those connections: the list, the sliders, the chart and the transport bar drive two
 * players, and the main player's signals feed the map, chart, data panel and time display.
 * Language and style live in VEXA_global, so a change to them shows only after the text or style
 * methods have run again. Receivers of one signal run in the order they were connected, so the
 * order of lines in connectPanels is part of the behaviour.
 */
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
#include "formwatermarkview.h"
#include "languagetable.h"
#include "mainwindow_form.h"
#include "media/player.h"
#include "media/playerbackend.h"
#include "qlabelcustomized.h"
#include "settingsfile.h"
#include "slidercustomer3.h"
#include "sliderstyle.h"
#include "vexa_global.h"
#include "videowidget.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLoggingCategory>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <QWebEngineView>

#include <cmath>

// With QtInfoMsg as the threshold, debug messages of this category stay off unless logging rules
// turn them on; info, warnings and errors are written.
Q_LOGGING_CATEGORY(lcMainWindow, "zentrok.app.mainwindow", QtInfoMsg)

namespace {

const QString listFrameStyle = QStringLiteral("QLabel {margin-top: 10px; margin-right: 8px; margin-bottom: "
                                              "10px; border-image:url(:/image/listframe.png); }");
// Qt reads eight hex digits as alpha first: 0x99 is 153 of 255, so the shade is black at 60
// percent and what lies below it still shows through.
const QString shadeStyle = QStringLiteral("QLabel { background-color:#99000000}");

} // namespace

using mainwindow::markIcon;
using mainwindow::settingValue;

MainWindow::MainWindow(QWidget *parent) : MainWindow(Services(), parent) {}

// The services are kept as a member before construct() runs; the constructor without them
// delegates here with default ones, so both ways of making the window share one path.
MainWindow::MainWindow(const Services &s, QWidget *parent) : QMainWindow(parent), services(s)
{
    construct(s);
}

MainWindow::~MainWindow()
{
    // Each camera window deletes its player and picture; first, so no player
    // reports to a window being taken apart (also when one is full screen).
    delete mainPreview;
    delete secondPreview;
    // From here on the panels that have no parent widget are deleted by hand, because Qt's parent
    // and child cleanup does not reach them.
    delete formChart;
    delete formControl;
    // The map page has WA_DeleteOnClose, set in connectPanels, so it may already be gone when the
    // window ends. In that case the pointer is null and delete does nothing.
    delete formMap.data();
    delete formDialog;
    delete ffmpegEditor;
    delete formPlayerBack;
    // This frees just the holder of the pointers. The widgets that setupUi made are children of
    // the window and go later, in the base class destructor, so nothing may use ui after this
    // line.
    delete ui;
}

// ---- settings and language table -----------------------------------------

QHash<QString, QString> MainWindow::loadParameter()
{
    return settingsFile->loadParameter();
}

void MainWindow::setParameter(QHash<QString, QString> parameter)
{
    // The settings are handed over first and the failure asked for afterwards, so the notice below
    // concerns the outcome of this save or of an earlier one not yet reported.
    settingsFile->setParameter(parameter);
    // A settings file that cannot be written: the choices apply until the player closes;
    // the user is told once (the log has every failure), without blocking the window.
    if (settingsFile->takeSaveFailureNotice()) {
        const QString file = QDir::toNativeSeparators(settingsFile->filePath());
        // A zero timer waits for the event loop. The first call comes from initLanguage, before
        // the form's language is loaded and before the window is shown; by the time the lambda
        // runs, translatedMessage can use the chosen language. The path is captured by value since
        // the local is gone by then, and with this as context the timer is dropped if the window
        // is destroyed first.
        QTimer::singleShot(0, this, [this, file] {
            auto *notice =
                new QMessageBox(QMessageBox::Warning, QStringLiteral("ZENTROK VIDEO PLAYER"),
                                translatedMessage(QStringLiteral("Your settings could not be saved to %1. "
                                                                 "They apply until the player closes."))
                                    .arg(file),
                                QMessageBox::Ok, this);
            notice->setObjectName(QStringLiteral("settingsNotSavedNotice"));
            // Nobody keeps a pointer to the notice: closing it deletes it, and if it is still open
            // when the window goes, it is deleted as the window's child.
            notice->setAttribute(Qt::WA_DeleteOnClose);
            notice->setWindowModality(Qt::NonModal);
            notice->show();
        });
    }
}

void MainWindow::loadLanguage(int lang)
{
    // Two sources of text have to change together: the table that the menus and panels copy from,
    // and the translator for the notices. Menus already filled keep their old words until
    // setMenuLang and initText copy the table again.
    LanguageTable::loadLanguage(lang);
    noticeTranslator.setLanguage(lang);
}

bool MainWindow::checkStringisNumber(QString text)
{
    return SettingsFile::checkStringisNumber(text);
}

// ---- construction -----------------------------------------------------------

void MainWindow::construct(const Services &s)
{
    // Registered by name before any player exists, so that signals carrying these types can also
    // be delivered through a queue, for instance from another thread. Without it Qt would drop
    // such a delivery with a warning.
    qRegisterMetaType<MediaPlayerStatus>("MediaPlayerStatus");
    qRegisterMetaType<VideoInfo_t>("VideoInfo_t");
    qRegisterMetaType<FileInfo_t>("FileInfo_t");
    qRegisterMetaType<EditorOutputSetting_t>("EditorOutputSetting_t");
    qRegisterMetaType<GroupOutputSetting_t>("GroupOutputSetting_t");
    settingsFolder = s.settingsFolder;
    // Needed before initLanguage, whose first step goes through loadParameter and setParameter;
    // both use this object without testing it.
    settingsFile = std::make_unique<SettingsFile>(settingsFolder);
    QCoreApplication::installTranslator(&noticeTranslator);

    ui = new Ui_MainWindow;
    labelCustomized = new QLabelCustomized;
    // The menus and labels exist from here on. initLanguage and initSetup below write to them, so
    // neither can move above this line.
    ui->setupUi(this);

    // Comes ahead of the panels, so that language, style and speed unit are already settled when
    // the panels are created, styled and given their texts.
    initLanguage();
    initSetup();

    // The panels, in the order the rest of the window relies on.
    formPlayerBack = new FormPlayerBack(nullptr);
    // An empty mapLoader selects the map page's own way of loading; otherwise the given one is
    // passed on to it.
    formMap = s.mapLoader.isEmpty() ? new FormMap(nullptr) : new FormMap(s.mapLoader, nullptr);
    formDialog = new FormDialog(nullptr);
    ffmpegEditor = new FFmpeg_editor_p();
    // The list frame and the second shade are kept hidden; the window holds
    // them so that they go with it.
    listFrame = new QLabel(this);
    listFrame->hide();
    formList = new FormList(nullptr);
    editShade = new QLabel;
    editShade2 = new QLabel(this);
    editShade2->hide();
    editShade2->setStyleSheet(shadeStyle);
    formControl = new FormControl(nullptr);
    formShowData = new FormShowData(nullptr);
    formControlSecond = new FormControlSecond(nullptr);
    formChart = new FormChart(nullptr);
    formPlaybak = new FormPlaybak(nullptr);
    formPlayer = new FormPlayer(nullptr);
    // The factory is called twice, once for each picture, so the main and second camera do not
    // share a backend unless the factory itself returns the same one. Without a factory the
    // previews choose their own.
    if (s.playerBackend) {
        mainPreview = new FormDashcamPreview(s.playerBackend());
        secondPreview = new FormDashcamPreview(s.playerBackend());
    } else {
        mainPreview = new FormDashcamPreview;
        secondPreview = new FormDashcamPreview;
    }
    // Borrowed pointers: each Dashcam is reached through its preview, which the destructor
    // deletes. They must not be deleted on their own or used after that.
    mainCam = mainPreview->getDashcam();
    secondCam = secondPreview->getDashcam();
    // The two pictures of one recording resume together after their seeks.
    mainCam->mediaPlayer()->setPlaybackPartner(secondCam->mediaPlayer());

    formShowData->setSpeedText(speedUnit);

    // Style, texts and connections all use the panels without testing for null, so they follow
    // once the last panel is made. Connections come after the texts and styles, so setting those
    // up does not yet reach the slots wired in connectPanels.
    initMainStyle();
    setMenuParemter(4);
    initText();
    initSeries();

    connectPanels();

    // The mode is set before the call that follows, and the chart's click handler in connectPanels
    // also tests it to decide whether the position bar moves.
    opMode = ViewMode;
    onViewSliderCheanged(ViewMode);

    snapshotCounter = 1;
    // 1200 x 675 of panels, plus the menu bar where it is part of the window.
    updateMinimumSize();
    resize(minimumSize());
    // A window not yet shown gets its resize event only when it appears, so the layout step is
    // called directly here with the size just set.
    reSize(width(), height());

    connect(ui->menuBar, &QMenuBar::triggered, this, &MainWindow::triggerMenu);

    setKeyRouting(VEXA_global::currentAppMode != CalendarMode);

    // loadFinished is sent when loading failed as well as when it succeeded, and again after each
    // reload, so onInitParameter has to cope with being called more than once.
    connect(formMap->webView, &QWebEngineView::loadFinished, this, &MainWindow::onInitParameter);

    formControlSecond->onDisplayExchange(VEXA_global::currentDisplayMode);
    if (VEXA_global::curPIPMode == 1)
        onPIPChange();
    formControl->pipBtnEnable(false);
    // Runs from the event loop, 50 ms later at the earliest, and so after this constructor has
    // returned rather than in the middle of building the window.
    QTimer::singleShot(50, this, &MainWindow::hiddenSecondDashcam);
    fitSecondPictureToContent();
    // Raising and then hiding still has an effect: the label keeps its place in the stacking
    // order, so a later show() puts it above the siblings that exist now, unless one of them is
    // raised in between.
    ui->capture_lab->raise();
    ui->capture_lab->hide();
}

void MainWindow::initLanguage()
{
    // The valid language numbers are 0 to 10, which matches the eleven language entries that
    // initSeries makes visible.
    VEXA_global::languageCount = 11;
    // What was read is stored straight back, ahead of the settingValue lookups below. A settings
    // file that cannot be written is therefore noticed at start and not at the first change by the
    // user.
    setParameter(loadParameter());

    int value = 0;
    if (settingValue(QStringLiteral("Language"), value)) {
        // A stored 3 becomes Vexa_Language(3); 11 or more falls back to English; a negative
        // number, or a setting that settingValue does not deliver, leaves the current language as
        // it was.
        if (value >= VEXA_global::languageCount)
            VEXA_global::currentLang = English;
        else if (value >= 0)
            VEXA_global::currentLang = Vexa_Language(value);
    }
    // Just 0 and 1 are taken from the settings. Another number, such as 2, is ignored and the
    // style in force stays; the speed unit below follows the same rule.
    if (settingValue(QStringLiteral("Style"), value) && (value == 0 || value == 1))
        VEXA_global::CurStyle = VexaPlayer_Style(value);
    if (settingValue(QStringLiteral("Speed Unit"), value) && (value == 0 || value == 1))
        speedUnit = SpeedUnit(value);

    // The table has to be loaded before setMenuLang copies from it, and the language font is set
    // in between so that the menus take their font after it has changed.
    loadLanguage(VEXA_global::currentLang);
    VEXA_global::setLangFont(VEXA_global::currentLang);
    setMenuLang();
}

void MainWindow::initSetup()
{
    ui->actionWatermark->setVisible(false);
    ui->actionUpdate_Firmware->setVisible(false);
    ui->actionUpdate_Application->setVisible(false);
    VEXA_global::currentDisplayMode = 0;
    ui->actiontrevaxo->setIcon(markIcon(true));
    // One of the two modes carries the mark and the other loses it. For a mode that is neither,
    // both icons stay as the form made them.
    if (VEXA_global::currentAppMode == CalendarMode) {
        ui->actionPlayer->setIcon(markIcon(false));
        ui->actionCalendar->setIcon(markIcon(true));
    } else if (VEXA_global::currentAppMode == PlayerMode) {
        ui->actionPlayer->setIcon(markIcon(true));
        ui->actionCalendar->setIcon(markIcon(false));
    }
}

void MainWindow::initSeries()
{
    // A submenu is shown or hidden through its menuAction, the entry in its parent menu. Calling
    // setVisible on the QMenu itself would open or close the popup instead.
    ui->menuLanguage->menuAction()->setVisible(true);
    ui->menuStyle->menuAction()->setVisible(false);
    ui->actionWhite->setVisible(true);
    ui->actionBlack->setVisible(true);
    ui->actiontrevaxo->setVisible(false);
    ui->menuMode->menuAction()->setVisible(false);
    ui->menuDate->menuAction()->setVisible(true);
    ui->actionDelete->setVisible(false);
    ui->actionFAQ->setVisible(false);
    ui->actionWarranty->setVisible(false);
    ui->actionRegistration->setVisible(false);
    ui->actionContact_Us->setVisible(false);
    ui->menuAutomatically->menuAction()->setVisible(true);
    ui->menuMaps->menuAction()->setVisible(false);
    // These eleven entries belong with languageCount in initLanguage. Showing a twelfth without
    // raising that count would let the user pick a language whose stored number, 11, is turned
    // into English at the next start.
    for (QAction *a : {ui->actionEnglish, ui->actionGerman, ui->actionFrench, ui->actionNederlands,
                       ui->actionItalian, ui->actionSpanish, ui->actionPortuguese, ui->actionRussia,
                       ui->actionPolish, ui->actionCzech, ui->actionRomania})
        a->setVisible(true);
    ui->actionChinese->setVisible(false);
    // A second guard besides the one in initLanguage, which checks only values read from the
    // settings: whatever style was set otherwise ends up as WhiteStyle unless it is 0 or 1.
    if (VEXA_global::CurStyle >= 2 || VEXA_global::CurStyle < 0)
        VEXA_global::CurStyle = WhiteStyle;
    ui->actionAbout_Player->setText(VEXA_global::Menubar_List.value(57, ui->actionAbout_Player->text()));
}

// ---- texts and style ----------------------------------------------------------

void MainWindow::setMenuLang()
{
    const QFont font = VEXA_global::setCustomerFont(ui->menuBar->font(), 1, false);
    ui->menuBar->setFont(font);
    // Menus are popup windows, and windows do not take over their parent's font by themselves, so
    // the bar's font is given to them and to the actions one by one.
    for (QMenu *m :
         {ui->menuFile, ui->menuEdit, ui->menuSetup, ui->menuLanguage, ui->menuMaps, ui->menuSpeed_Unit,
          ui->menuStyle, ui->menuMode, ui->menuDate, ui->menuAutomatically, ui->menuShare, ui->menuHelp})
        m->setFont(font);
    for (QAction *a : {ui->actionAdd_Video,
                       ui->actionClear_File_List,
                       ui->actionDelete,
                       ui->actionExit,
                       ui->actionEdit_Video,
                       ui->actionEnglish,
                       ui->actionChinese,
                       ui->actionRussia,
                       ui->actionGoogle,
                       ui->actionOpen_Street,
                       ui->actionKMH,
                       ui->actionMPH,
                       ui->actionWhite,
                       ui->actionBlack,
                       ui->actiontrevaxo,
                       ui->actionPlayer,
                       ui->actionCalendar,
                       ui->actionDD_MM_YYYY,
                       ui->actionMM_DD_YYYY,
                       ui->actionYYYY_MM_DD,
                       ui->actionOn,
                       ui->actionOff,
                       ui->actionShare_Videos,
                       ui->actionAbout_Player,
                       ui->actionWebsite,
                       ui->actionFAQ,
                       ui->actionWarranty,
                       ui->actionRegistration,
                       ui->actionContact_Us,
                       ui->actionInstruction,
                       ui->actionRestore_Setting})
        a->setFont(font);

    const QStringList &t = VEXA_global::Menubar_List;
    // An empty table (unreadable resources) keeps the design-time texts.
    auto title = [&t](QMenu *m, int n) {
        // An index past the end leaves the text alone, so a table that is too short changes the
        // entries it has and keeps the present text of the others, without reading outside the
        // list.
        if (n < t.size())
            m->setTitle(t.at(n));
    };
    auto text = [&t](QAction *a, int n) {
        if (n < t.size())
            a->setText(t.at(n));
    };
    // The numbers are fixed positions that hold for every language. Inserting an entry in the
    // middle of the table would shift the texts of all later ones, including 57 and 70, which
    // initSeries and initText read.
    title(ui->menuFile, 13);
    text(ui->actionAdd_Video, 14);
    text(ui->actionClear_File_List, 15);
    text(ui->actionDelete, 16);
    text(ui->actionExit, 17);
    title(ui->menuEdit, 18);
    text(ui->actionEdit_Video, 19);
    title(ui->menuSetup, 20);
    title(ui->menuLanguage, 21);
    text(ui->actionEnglish, 1);
    text(ui->actionChinese, 12);
    text(ui->actionRussia, 8);
    title(ui->menuMaps, 22);
    title(ui->menuSpeed_Unit, 23);
    text(ui->actionKMH, 25);
    text(ui->actionMPH, 26);
    title(ui->menuStyle, 31);
    text(ui->actionWhite, 32);
    text(ui->actionBlack, 33);
    title(ui->menuMode, 35);
    text(ui->actionPlayer, 36);
    text(ui->actionCalendar, 37);
    title(ui->menuDate, 38);
    text(ui->actionDD_MM_YYYY, 39);
    text(ui->actionMM_DD_YYYY, 40);
    text(ui->actionYYYY_MM_DD, 41);
    title(ui->menuAutomatically, 42);
    text(ui->actionOn, 43);
    text(ui->actionOff, 44);
    title(ui->menuLocation, 45);
    const QList<QAction *> locations = {ui->actionleft_top, ui->actiontop,         ui->actionright_top,
                                        ui->actionleft,     ui->actionright,       ui->actionleft_bottom,
                                        ui->actionbottom,   ui->actionright_bottom};
    // The order of the list above must follow the table: its eight entries take 46 (top left) to
    // 53 (bottom right), and 54 is already the title of the share menu.
    for (int i = 0; i < locations.size(); ++i)
        text(locations.at(i), 46 + i);
    title(ui->menuShare, 54);
    text(ui->actionShare_Videos, 55);
    title(ui->menuHelp, 56);
    text(ui->actionAbout_Player, 57);
    text(ui->actionWebsite, 58);
    text(ui->actionFAQ, 60);
    text(ui->actionWarranty, 62);
    text(ui->actionRegistration, 64);
    text(ui->actionContact_Us, 66);
    text(ui->actionInstruction, 68);
    text(ui->actionRestore_Setting, 69);
    // Another font may give the bar another height.
    updateMinimumSize();
}

void MainWindow::initText()
{
    // Falls back to the fixed title if the table has fewer than 71 entries.
    setWindowTitle(VEXA_global::Menubar_List.value(70, QStringLiteral("ZENTROK VIDEO PLAYER")));
    formShowData->initFormText();
    formList->initFormText();
    formControl->initFormText();
    formDialog->initFormText();
    formList->initText();
    if (formMap)
        formMap->initText();
    // The file dialog and the instruction window are updated only while they are open. When closed
    // they are left alone here, so they have to pick up the current language when they are next
    // opened.
    if (fileDialogOpen && fileDialog)
        fileDialog->dialogTypeInit(OpenFileType);
    if (instructionShown && instructionWindow) {
        instructionWindow->initVexaPlayerStyle(VEXA_global::CurStyle);
        instructionWindow->initFormText();
        instructionWindow->changeLang(VEXA_global::currentLang);
    }
}

QString MainWindow::playSliderStyle() const
{
    // The folder is asked for with a fixed style and not with CurStyle, so the handle picture is
    // the same in the white and the black style. The file name is joined on directly, so the
    // folder must end with its own separator.
    const QString folder = VEXA_global::styleFolder(ZENTROKStyle);
    // Each arg() binds to the piece right before it, ahead of the plus signs, which is why every
    // piece can use %1 for its own value. The negative margins let the handle reach beyond the 6
    // px groove that Qt places it on.
    return QStringLiteral(
               "QSlider { margin-top:6px; margin-bottom:6px; margin-left:5px; margin-right:5px; }") +
           QStringLiteral("QSlider::groove:horizontal { border:none; height: %1px }").arg(6) +
           QStringLiteral("QSlider::sub-page { background: %1; margin-left: 8px;}")
               .arg(QStringLiteral("#353DF4")) +
           QStringLiteral("QSlider::add-page { background: %1; margin-right: 8px;}")
               .arg(QStringLiteral("#C9CACA")) +
           QStringLiteral(
               "QSlider::handle:horizontal { height: 35px; width: 30px; image: url(%1);margin-top: "
               "-9px; margin-bottom: -9px;margin-left: -6px;margin-right: -6px; }")
               .arg(folder + QStringLiteral("playbar_ball"));
}

// Where the menu bar is part of the window (Linux), it lies on the window's
// near-black background: its titles get light text. Opened menus keep the
// toolkit's own look.
void MainWindow::initMenuBarStyle()
{
    // A native bar is drawn by the desktop and takes no colours from this palette.
    if (ui->menuBar->isNativeMenuBar())
        return;
    QPalette bar = ui->menuBar->palette();
    for (auto group : {QPalette::Active, QPalette::Inactive}) {
        // Both text roles are set because styles differ in which one they use for menu titles.
        // Starting from the bar's own palette keeps its other colours.
        bar.setColor(group, QPalette::ButtonText, QColor(0xE6, 0xE6, 0xE6));
        bar.setColor(group, QPalette::WindowText, QColor(0xE6, 0xE6, 0xE6));
    }
    bar.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(0x80, 0x80, 0x80));
    bar.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0x80, 0x80, 0x80));
    ui->menuBar->setPalette(bar);
}

void MainWindow::initMainStyle()
{
    formPlayer->initStyle();
    ui->centralWidget->setAutoFillBackground(true);
    // An empty palette removes colours set earlier, so the widget inherits them again; with
    // autoFillBackground on, it then paints its own background in the inherited colour.
    ui->centralWidget->setPalette(QPalette());
    initPanelStyles();
}

void MainWindow::initVexaPlayerStyle()
{
    formPlayer->initStyle();
    ui->centralWidget->setAutoFillBackground(true);
    ui->centralWidget->setPalette(QPalette());
    // This is the one step a style change has beyond the first styling in initMainStyle;
    // everything else is shared through initPanelStyles.
    formPlayerBack->setPalette(QPalette());
    initPanelStyles();
}

// The steps the first style and a style change share: the panels' style
// sheets, the time labels, the shades and the position sliders.
void MainWindow::initPanelStyles()
{
    initMenuBarStyle();
    // The panels are given CurStyle as it stands now, so a new style must be stored there before
    // this method is called.
    formControl->initVexaPlayerStyle();
    formControlSecond->initVexaPlayerStyle(VEXA_global::CurStyle);
    formShowData->initVexaPlayerStyle(VEXA_global::CurStyle);
    formList->initVexaPlayerStyle(VEXA_global::CurStyle);
    formChart->initVexaPlayerStyle(VEXA_global::CurStyle);
    for (QLabel *l :
         {ui->la_VideoCurrentTime, ui->la_VideoEndTime, ui->la_VideoCurrentTime_R, ui->la_VideoEndTime_R})
        l->setStyleSheet(QStringLiteral("QLabel {color:#ffffff}"));
    editShade->setStyleSheet(shadeStyle);
    editShade2->setStyleSheet(shadeStyle);
    ui->playSlider->setStyleSheet(playSliderStyle());
    ui->playSlider_R->setStyleSheet(playSliderStyle());
}

// ---- wiring ---------------------------------------------------------------------

void MainWindow::connectPanels()
{
    Dashcam *m = mainCam;
    Dashcam *s = secondCam;
    SliderCustomer3 *bar = ui->playSlider;
    SliderStyle *edit = formControl->getEditSlider();

    // Calendar panel and the window's own requests.
    connect(this, &MainWindow::clearPlaybackDataAll, formPlaybak, &FormPlaybak::onClearPlaybackDataAll);
    connect(this, &MainWindow::autoCheckMetadataTriggerd, formPlaybak, &FormPlaybak::setMetadataDefault);
    connect(formPlaybak, &FormPlaybak::selectedSourceFolderDialogTirggerd, this,
            &MainWindow::onSelectedMetadataFolderWarning);
    connect(formDialog, &FormDialog::downloadOkTriggered, formPlaybak, &FormPlaybak::setMetadataDefault);
    connect(formDialog, &FormDialog::selectedSourceOkTriggered, formPlaybak, &FormPlaybak::onFileOpenDialog);
    connect(formDialog, &FormDialog::deleteMetadataFileOkTriggered, this, &MainWindow::onDeleteMetadata);
    // The second picture is not loaded by the main camera directly: the main camera reports a
    // further recording to setSubMedia, and the second camera takes its file from the window's own
    // mediaFileTriggered_sub signal.
    connect(m, &Dashcam::subMedaiTriggerd, this, &MainWindow::setSubMedia);
    connect(this, &MainWindow::mediaFileTriggered_sub, s, &Dashcam::setMedia);
    connect(m->widget(), &VideoWidget::playBtnTriggered, this, &MainWindow::playOrPause);
    connect(s->widget(), &VideoWidget::playBtnTriggered, this, &MainWindow::playOrPause);
    connect(this, &MainWindow::playBtnTriggered, this, &MainWindow::playOrPause);
    connect(m, &Dashcam::PlayStatusChanged, this, &MainWindow::playOrPauseIcon);

    // Position bar.
    connect(bar, &QSlider::sliderPressed, m, &Dashcam::release_step_flag);
    connect(bar, &QSlider::sliderPressed, this, &MainWindow::sliderPressed);
    connect(bar, &QSlider::sliderPressed, this, &MainWindow::cancelAutoPositionFunction);
    connect(bar, &QSlider::sliderReleased, this, &MainWindow::sliderReleased);
    // valueChanged also fires when code moves the bar, for instance after a click in the chart,
    // whereas sliderMoved fires only while the user drags. The players' setPosition hangs on
    // sliderMoved, so moving the bar by code does not make them seek through these connections.
    connect(bar, &QSlider::valueChanged, this, &MainWindow::manualSetPosition);
    connect(bar, &QSlider::sliderMoved, m, &Dashcam::setPosition);
    connect(bar, &QSlider::sliderPressed, s, &Dashcam::release_step_flag);
    connect(bar, &QSlider::sliderMoved, s, &Dashcam::setPosition);

    // Map page.
    formMap->setAttribute(Qt::WA_DeleteOnClose);
    // When the map page is closed and deletes itself, Qt removes these connections with it, so
    // later signals from the main camera do not reach a dead object.
    connect(m, &Dashcam::MediaChanged, formMap.data(), &FormMap::setData);
    connect(m, &Dashcam::infoChanged, formMap.data(), &FormMap::infoChanged);
    connect(this, &MainWindow::clearMapAll, formMap.data(), &FormMap::clearMapAll);

    // Export dialog and transcoder runner.
    connect(formDialog, &FormDialog::settingFinished, this, &MainWindow::onGetVideoInfo);
    connect(formDialog, &FormDialog::settingFinishedGroup, this, &MainWindow::onGetVideoGroupInfo);
    // The runner's processSubVideo enters through the same slot as the dialog's finished group
    // settings, so that slot serves both the start of a group export and requests made while one
    // is under way.
    connect(ffmpegEditor, &FFmpeg_editor_p::processSubVideo, this, &MainWindow::onGetVideoGroupInfo);
    connect(ffmpegEditor, &FFmpeg_editor_p::processEnd, this, &MainWindow::onProcessGroupOutputSetting);
    connect(ffmpegEditor, &FFmpeg_editor_p::mixtureVideoGroup, this, &MainWindow::mixtureVideoGroup);
    connect(ffmpegEditor, &FFmpeg_editor_p::cutVideoTriggered, this, &MainWindow::onEditorSetting);
    connect(ffmpegEditor, &FFmpeg_editor_p::cutVideoGroupTriggered, this, &MainWindow::onEditorSettingGroup);
    connect(ffmpegEditor, &FFmpeg_editor_p::videoIndexInfoTriggered, this,
            &MainWindow::onGetIndexVideoGroupInfo);
    connect(ffmpegEditor, &FFmpeg_editor_p::getGroupOutputSetting, this, &MainWindow::getGroupOutputSetting);
    connect(this, &MainWindow::getGroupOutputSettingTrigger, ffmpegEditor,
            &FFmpeg_editor_p::onGetGroupOutputSetting);
    connect(formDialog, &FormDialog::completeFinished, this, &MainWindow::onEditorComplete);
    connect(formDialog, &FormDialog::edit_cancel, this, &MainWindow::onEditCancel);
    // No to leaving edit mode while an export runs: its page again, as OK brings it.
    connect(formDialog, &FormDialog::leaveDeclined, this, [this] {
        if (exportRunning())
            showRunningExport();
    });
    connect(ffmpegEditor, &FFmpeg_editor_p::progressChanged, formDialog, &FormDialog::onProgressChanged);
    // While the output grows, its disk write goes on beside the transcoder's work.
    connect(ffmpegEditor, &FFmpeg_editor_p::progressChanged, this, [this] { exportWork.startWriteBack(); });
    connect(ffmpegEditor, &FFmpeg_editor_p::finished, this, &MainWindow::onEditorFinished);
    connect(ffmpegEditor, &FFmpeg_editor_p::stepFailed, this, &MainWindow::onEditorFailed);

    listFrame->setStyleSheet(listFrameStyle);
    editShade->hide();
    editShade2->hide();

    // Playlist.
    connect(formList, &FormList::onCellSelectedTriggered, this, &MainWindow::initStepParameter);
    connect(formList, &FormList::removeListFile, this, &MainWindow::onCancelAutoPlay);
    // The list may return no button; the connection is then skipped, as connecting from null would
    // achieve nothing but a warning.
    if (QPushButton *add = formList->addFileButton())
        connect(add, &QPushButton::clicked, this, &MainWindow::onDashCamAddFile_L);
    if (QPushButton *ungroup = formList->ungroupFileButton())
        connect(ungroup, &QPushButton::clicked, this, &MainWindow::onCancelAutoPlay);
    connect(formList, &FormList::stopMediaTriggerd, this, &MainWindow::stop);
    connect(formList, &FormList::groupStopPlay, m, &Dashcam::stop);
    // The list does not start playback itself. It tells each camera that autoplay is wanted, and
    // each camera's own MediaChangedAutoPlay then calls its play, so neither depends on the other
    // to start.
    connect(formList, &FormList::autoPlayTriggered, m, &Dashcam::hasAutoPlaySignal);
    connect(m, &Dashcam::MediaChangedAutoPlay, m, &Dashcam::play);
    connect(formList, &FormList::autoPlayTriggered, s, &Dashcam::hasAutoPlaySignal);
    connect(s, &Dashcam::MediaChangedAutoPlay, s, &Dashcam::play);
    connect(formList, &FormList::onSubIndexMarkTriggered, this, &MainWindow::onSubIndexMark);
    // Connected ahead of onCellSelectFile, so the zoom of the previous file is cleared before the
    // new selection is handled. The group signal below keeps the same order, with the step state
    // reset first.
    connect(formList, &FormList::mediaFileTriggered, this, &MainWindow::onClearZoomValue);
    connect(formList, &FormList::mediaGroupTriggered, this, &MainWindow::initStepParameter);
    connect(formList, &FormList::mediaGroupTriggered, this, &MainWindow::onClearZoomValue);
    connect(formList, &FormList::mediaFileTriggered, this, &MainWindow::onCellSelectFile);
    connect(m, &Dashcam::fileInfoChanged, formList, &FormList::onInsertList);
    connect(m, &Dashcam::addingFilesChanged, formList, &FormList::onMainPlayerAdding);
    connect(formList, &FormList::mediaGroupTriggered, this, &MainWindow::onGroupCellSelectFile);
    connect(m, &Dashcam::MediaPathChanged, formList, &FormList::onCurrentPlay);
    connect(formList, &FormList::updateResolutionTriggerd, this, &MainWindow::updateResolutionTriggerd);
    connect(formList, &FormList::onReleaseMedia, this, &MainWindow::onReleaseMadia);
    connect(formList, &FormList::onReleaseMediaSub, this, &MainWindow::onReleaseRightMadia);
    connect(formList, &FormList::mediaGroupTriggeredSub, s, &Dashcam::setGroupMedia);
    connect(formList, &FormList::subMediaTriggerd, this, &MainWindow::onSubMedia);

    // Transport bar.
    connect(formControl, &FormControl::syncTrigger, this, &MainWindow::onSync);
    // The transport bar does not get the raw status: shownPlayStatus translates it first, so what
    // the buttons show can differ from what the player reports.
    connect(m, &Dashcam::PlayStatusChanged, formControl,
            [this](MediaPlayerStatus status) { formControl->stateChanged(shownPlayStatus(status)); });
    connect(formControl, &FormControl::play, this, &MainWindow::playOrPause);
    connect(formControl, &FormControl::pause, m, &Dashcam::pause);
    connect(formControl, &FormControl::stop, this, &MainWindow::stop);
    connect(formControl, &FormControl::pause, s, &Dashcam::pause);
    // Three receivers in a fixed order: the key state is set, the list looks for the next file,
    // and endUnansweredNextPrev then clears up if the list did not answer. Swapping the last two
    // would end the request before the list has seen it. Previous works the same way.
    connect(formControl, &FormControl::next, this, &MainWindow::setHasNextPreKeyState);
    connect(formControl, &FormControl::next, formList, &FormList::onNextFileTriggered);
    connect(formControl, &FormControl::next, this, &MainWindow::endUnansweredNextPrev);
    connect(formControl, &FormControl::previous, this, &MainWindow::setHasNextPreKeyState);
    connect(formControl, &FormControl::previous, formList, &FormList::onPreviousFileTriggered);
    connect(formControl, &FormControl::previous, this, &MainWindow::endUnansweredNextPrev);
    connect(formControl, &FormControl::step_n_pressed, this, &MainWindow::setStep_n_pressed);
    connect(formControl, &FormControl::step_n, this, &MainWindow::setStep_n);
    connect(formControl, &FormControl::step_p_pressed, this, &MainWindow::setStep_p_pressed);
    connect(formControl, &FormControl::step_p, this, &MainWindow::setStep_p);

    // Video widgets, event relay and the second control bar.
    connect(m->widget(), &VideoWidget::wheelChanged, formControlSecond, &FormControlSecond::onWheelChanged);
    connect(formControlSecond, &FormControlSecond::zoomMoved, this, &MainWindow::zoomMoved);
    connect(s->widget(), &VideoWidget::wheelChanged, formControlSecond, &FormControlSecond::onWheelChanged);
    connect(formControlSecond, &FormControlSecond::volumeChanged, this, &MainWindow::onVolumeChanged);
    connect(formControlSecond, &FormControlSecond::mute, this, &MainWindow::onVolumeSwitch);
    connect(m, &Dashcam::volumeIconChange, formControlSecond, &FormControlSecond::onVolumeIconChange);
    // Speed goes straight to both cameras, so the two pictures keep the same pace; volume and mute
    // pass through the window instead.
    connect(formControlSecond, &FormControlSecond::speedChanged, m, &Dashcam::onSpeedChanged);
    connect(s, &Dashcam::volumeIconChange, formControlSecond, &FormControlSecond::onVolumeIconChange);
    connect(formControlSecond, &FormControlSecond::speedChanged, s, &Dashcam::onSpeedChanged);
    connect(formControl, &FormControl::fullMode, this, &MainWindow::onFullscreen);
    connect(formControl, &FormControl::pipChange, this, &MainWindow::onPIPChange);
    connect(m->widget(), &VideoWidget::onFullscreen_C, this, &MainWindow::onFullscreen);
    connect(m->widget(), &VideoWidget::changeScreen, this, &MainWindow::updateCaptrueImage);
    for (Dashcam *cam : {m, s}) {
        connect(cam, &Dashcam::snapshotSaved, this, &MainWindow::onSnapshotSaved);
        connect(cam, &Dashcam::snapshotFailed, this, &MainWindow::onSnapshotFailed);
    }
    connect(mainPreview, &FormDashcamPreview::installingParent, this, &MainWindow::onInstallVideoWidget);
    connect(s->widget(), &VideoWidget::onFullscreen_C, this, &MainWindow::onFullscreen);
    connect(secondPreview, &FormDashcamPreview::installingParent, this, &MainWindow::onInstallVideoWidget);
    connect(formControl, &FormControl::edit_ok, this, &MainWindow::onEditOK);
    connect(formControl, &FormControl::edit_warning, this, &MainWindow::onCutWarningDialog);
    connect(formControl, &FormControl::edit_cancel, this, &MainWindow::onEditMakeSureToLeave);
    // Question and answer between two panels that do not know each other: the transport bar asks
    // for a check of the group time, and the list sends its result back over the next connection.
    connect(formControl, &FormControl::checkGroupTime, formList, &FormList::checkGroupTime);
    connect(formList, &FormList::checkGroupTimeResult, formControl, &FormControl::checkGroupTimeResult);

    ui->f_viewSlider_2->layout()->setContentsMargins(0, 0, 0, 0);

    connect(formControlSecond, &FormControlSecond::share, this, &MainWindow::onCheckShare);
    connect(formControlSecond, &FormControlSecond::cut, this, &MainWindow::onCut);
    connect(formControlSecond, &FormControlSecond::capture, this, &MainWindow::onCapture);
    connect(formControlSecond, &FormControlSecond::displayModeChange, this, &MainWindow::onDisplayModeChange);
    connect(labelCustomized, &QLabelCustomized::setWheelValue, this, &MainWindow::setWheelValue);
    connect(labelCustomized, &QLabelCustomized::setMouseMoveValue, this, &MainWindow::setMouseMoveValue);
    connect(labelCustomized, &QLabelCustomized::setMousePressValue, this, &MainWindow::setMousePressValue);
    connect(labelCustomized, &QLabelCustomized::click_left_double, this, &MainWindow::onFullscreen);

    // Data panel, chart and the edit slider.
    connect(m, &Dashcam::MediaChanged, formShowData, &FormShowData::setData);
    connect(formMap.data(), &FormMap::distanceTotalLengthTrigger, formShowData,
            &FormShowData::distanceChanged);
    // The data panel is only lent the chart; the window's destructor deletes it.
    formShowData->setGsensorChart(formChart);
    connect(formControl, &FormControl::initPositionParameter, this, &MainWindow::initPositionParameter);
    connect(edit, &SliderStyle::sliderPressed, this, &MainWindow::sliderPressed);
    connect(edit, &SliderStyle::sliderReleased, this, &MainWindow::sliderReleased);
    connect(edit, &SliderStyle::sliderClick, this, &MainWindow::manualSetPosition_edit);
    connect(edit, &SliderStyle::valueChange, this, &MainWindow::manualSetPosition);
    connect(edit, &SliderStyle::spanChanged, m, &Dashcam::pause);
    connect(edit, &SliderStyle::spanChanged, s, &Dashcam::pause);
    connect(edit, &SliderStyle::spanChanged, this, &MainWindow::onEditSpanChanged_left);
    connect(edit, &SliderStyle::sliderMoved, this, &MainWindow::manualMoveSetPosition_edit);
    // Pausing is connected before the setPosition connections further down, so on each drag of an
    // edit handle both players are paused first and then sent to the new place.
    connect(edit, &SliderStyle::sliderMoved, m, &Dashcam::pause);
    connect(edit, &SliderStyle::sliderMoved, s, &Dashcam::pause);
    connect(formControl, &FormControl::setPosition, this, &MainWindow::setPositionEdit);
    // A typed time goes through the same slot as a click on the edit slider, so both lead to the
    // same handling.
    connect(formControl, &FormControl::editTimeTyped, this, &MainWindow::manualSetPosition_edit);
    // step_n and step_p are already connected to setStep_n and setStep_p above, so these two flag
    // functions run after the step itself has been handled.
    connect(formControl, &FormControl::step_n, this, &MainWindow::stepNKeyPressFlagFunction);
    connect(formControl, &FormControl::step_p, this, &MainWindow::stepPKeyPressFlagFunction);
    connect(m, &Dashcam::PlayStatusChanged, this, &MainWindow::onPlayStatusChanged);
    connect(s, &Dashcam::PlayStatusChanged, this, &MainWindow::onSecondPlayStatusChanged);
    connect(m, &Dashcam::durationChanged, this, &MainWindow::onDurationChanged);
    connect(m, &Dashcam::durationChanged, formChart, &FormChart::durationChanged);
    connect(m, &Dashcam::positionChanged, this, &MainWindow::onPositionChanged);
    // The main camera's position drives the window's display, while the second camera's own
    // position is used to bring its picture into line with the main one.
    connect(s, &Dashcam::positionChanged, this, &MainWindow::alignSecondPicture);
    connect(m, &Dashcam::infoChanged, this, &MainWindow::onInfoChanged);
    connect(this, &MainWindow::onPlayerStopChanged, this, &MainWindow::onInfoChanged);
    connect(m, &Dashcam::MediaChanged, formChart, &FormChart::setData);
    // Must stay ahead of showMainMediaStart on the next line, which then finds samples already
    // holding the new recording's data and not that of the previous one.
    connect(m, &Dashcam::MediaChanged, this, &MainWindow::setData);
    connect(m, &Dashcam::MediaChanged, this, &MainWindow::showMainMediaStart);
    connect(edit, &SliderStyle::setPosition, m, &Dashcam::setPosition);
    connect(edit, &SliderStyle::sliderMoved, m, &Dashcam::setPosition);
    connect(edit, &SliderStyle::setPosition, s, &Dashcam::setPosition);
    connect(edit, &SliderStyle::sliderMoved, s, &Dashcam::setPosition);
    connect(formChart, &FormChart::sliderMoved, this, &MainWindow::endFrameStep);
    // The bar's handle goes where the chart was clicked, as if the bar had been: a
    // step right after it steps from there, and Play resumes there.
    connect(formChart, &FormChart::sliderMoved, this, [this](int value) {
        // Edit mode leaves the bar where it is. If the value differs, setValue emits valueChanged,
        // so manualSetPosition runs here too, before the two cameras are told to seek below.
        if (opMode == ViewMode)
            ui->playSlider->setValue(value);
    });
    // Both pictures go there, as from the position bar: the two cameras show one moment.
    connect(formChart, &FormChart::sliderMoved, m, &Dashcam::setPosition);
    connect(formChart, &FormChart::sliderMoved, s, &Dashcam::setPosition);
    connect(this, &MainWindow::mediaFileTriggered, m, &Dashcam::setMedia);
    // Every file or trip handed to the main player; a finished export's output is not
    // loaded over one the user chose meanwhile.
    const auto mainMediaGiven = [this] { ++mainMediaChanges; };
    // One load can send more than one of these three signals and so raise the counter several
    // times. Compare it with a remembered value for equality; the size of the difference means
    // nothing.
    connect(this, &MainWindow::mediaFileTriggered, this, mainMediaGiven);
    connect(m, &Dashcam::MediaPathChanged, this, mainMediaGiven);
    connect(m, &Dashcam::MediaChanged, this, mainMediaGiven);
    // Fitted again for every new path of the second camera, in addition to the one call at the end
    // of construct().
    connect(s, &Dashcam::MediaPathChanged, this, &MainWindow::fitSecondPictureToContent);
}

void MainWindow::setData(QVector<VideoInfo_t> &vi)
{
    // Replaces the previous recording's samples as a whole, so an empty list clears them. Qt's
    // vectors share their data until one side changes, which makes this cheap even for a long
    // recording, and the sender may alter its own afterwards.
    samples = vi;
}
