/*
 * Builds the main window's object tree in code and fills in its visible texts. setupUi creates the
 * actions first, then the central widget with its slider strip, picture label and two plain
 * containers, and then the menus that refer to those actions. The results are kept in members of
 * Ui_MainWindow, and Qt parentage ties their lifetime to the window. retranslateUi works purely
 * through those members, so it can run only once setupUi has filled them; setupUi calls it as its
 * last step. No signals are connected here, so behaviour has to be attached to the finished
 * objects.
 */
#include "mainwindow_form.h"

#include "slidercustomer3.h"

#include <QAction>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QSlider>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace {

// The window becomes the parent and so deletes the action with itself; no caller has to free it.
// The action has no text yet, because captions are set in retranslateUi.
QAction *makeAction(QMainWindow *window, const char *name)
{
    auto *a = new QAction(window);
    a->setObjectName(QString::fromLatin1(name));
    return a;
}

// The parent passed in settles ownership only. A menu made here shows up nowhere until its
// menuAction() is added to the menu bar or to another menu.
QMenu *makeMenu(QWidget *parent, const char *name)
{
    auto *m = new QMenu(parent);
    m->setObjectName(QString::fromLatin1(name));
    return m;
}

// The label starts empty and takes its first text from retranslateUi. Passing the widget that will
// hold the layout as parent means the label need not be reparented when that layout is attached.
QLabel *timeLabel(QWidget *parent, const char *name)
{
    auto *l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    return l;
}

} // namespace

// Needs a non-null window and is meant to run once for it. A second run would build a second set
// of children and point the members at them, while the first set of actions stayed alive under the
// window. The order matters: actions must exist before the menus list them, and all members must
// be set before the closing retranslateUi call.
void Ui_MainWindow::setupUi(QMainWindow *MainWindow)
{
    // A name the caller has already given is kept, since style sheets and lookups by name may
    // depend on it.
    if (MainWindow->objectName().isEmpty())
        MainWindow->setObjectName(QStringLiteral("MainWindow"));
    // This is only a starting size; no minimum or maximum is set, so the window can still be
    // resized.
    MainWindow->resize(465, 559);
    QPalette palette;
    const QBrush window(QColor(18, 18, 18));
    const QBrush base(QColor(46, 47, 48));
    // Only Window and Base are set, once for each colour group; the other roles still come from
    // the inherited palette. A disabled field takes 18,18,18 as its base and blends into the
    // window, while active and inactive ones get the lighter 46,47,48.
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setBrush(group, QPalette::Window, window);
        palette.setBrush(group, QPalette::Base, group == QPalette::Disabled ? window : base);
    }
    MainWindow->setPalette(palette);
    MainWindow->setAcceptDrops(false);
    MainWindow->setAutoFillBackground(false);
    MainWindow->setStyleSheet(QString());

    // Only the family is chosen. Size and weight stay unset, so each widget given this font
    // resolves them from its surroundings.
    QFont arial;
    arial.setFamily(QStringLiteral("Arial"));

    // Actions.
    actionAdd_Video = makeAction(MainWindow, "actionAdd_Video");
    // Each object name repeats the member name. Keep the two in step when renaming, or a lookup by
    // name will no longer find the object the member points to.
    actionClear_File_List = makeAction(MainWindow, "actionClear_File_List");
    actionDelete = makeAction(MainWindow, "actionDelete");
    actionExit = makeAction(MainWindow, "actionExit");
    actionEdit_Video = makeAction(MainWindow, "actionEdit_Video");
    actionWatermark = makeAction(MainWindow, "actionWatermark");
    actionEnglish = makeAction(MainWindow, "actionEnglish");
    actionGerman = makeAction(MainWindow, "actionGerman");
    actionFrench = makeAction(MainWindow, "actionFrench");
    actionNederlands = makeAction(MainWindow, "actionNederlands");
    actionItalian = makeAction(MainWindow, "actionItalian");
    actionSpanish = makeAction(MainWindow, "actionSpanish");
    actionPortuguese = makeAction(MainWindow, "actionPortuguese");
    actionRussia = makeAction(MainWindow, "actionRussia");
    actionPolish = makeAction(MainWindow, "actionPolish");
    actionCzech = makeAction(MainWindow, "actionCzech");
    actionRomania = makeAction(MainWindow, "actionRomania");
    actionChinese = makeAction(MainWindow, "actionChinese");
    actionGoogle = makeAction(MainWindow, "actionGoogle");
    actionOpen_Street = makeAction(MainWindow, "actionOpen_Street");
    actionMPH = makeAction(MainWindow, "actionMPH");
    actionKMH = makeAction(MainWindow, "actionKMH");
    actionWhite = makeAction(MainWindow, "actionWhite");
    actionBlack = makeAction(MainWindow, "actionBlack");
    actiontrevaxo = makeAction(MainWindow, "actiontrevaxo");
    actionPlayer = makeAction(MainWindow, "actionPlayer");
    actionCalendar = makeAction(MainWindow, "actionCalendar");
    actionDD_MM_YYYY = makeAction(MainWindow, "actionDD_MM_YYYY");
    actionMM_DD_YYYY = makeAction(MainWindow, "actionMM_DD_YYYY");
    actionYYYY_MM_DD = makeAction(MainWindow, "actionYYYY_MM_DD");
    actionOn = makeAction(MainWindow, "actionOn");
    actionOff = makeAction(MainWindow, "actionOff");
    actionleft_top = makeAction(MainWindow, "actionleft_top");
    actiontop = makeAction(MainWindow, "actiontop");
    actionright_top = makeAction(MainWindow, "actionright_top");
    actionleft = makeAction(MainWindow, "actionleft");
    actionright = makeAction(MainWindow, "actionright");
    actionleft_bottom = makeAction(MainWindow, "actionleft_bottom");
    actionbottom = makeAction(MainWindow, "actionbottom");
    actionright_bottom = makeAction(MainWindow, "actionright_bottom");
    actionShare_Videos = makeAction(MainWindow, "actionShare_Videos");
    actionAbout_Player = makeAction(MainWindow, "actionAbout_Player");
    actionWebsite = makeAction(MainWindow, "actionWebsite");
    actionFAQ = makeAction(MainWindow, "actionFAQ");
    actionWarranty = makeAction(MainWindow, "actionWarranty");
    actionRegistration = makeAction(MainWindow, "actionRegistration");
    actionContact_Us = makeAction(MainWindow, "actionContact_Us");
    actionInstruction = makeAction(MainWindow, "actionInstruction");
    actionRestore_Setting = makeAction(MainWindow, "actionRestore_Setting");
    actionUpdate_Firmware = makeAction(MainWindow, "actionUpdate_Firmware");
    actionUpdate_Application = makeAction(MainWindow, "actionUpdate_Application");
    actionRefresh_File = makeAction(MainWindow, "actionRefresh_File");
    actionSupport = makeAction(MainWindow, "actionSupport");
    action = makeAction(MainWindow, "action");
    actionRestore_Setting_2 = makeAction(MainWindow, "actionRestore_Setting_2");
    actionupdate = makeAction(MainWindow, "actionupdate");
    actionTest = makeAction(MainWindow, "actionTest");

    // Fonts are set action by action, so a new action gets this one only if it is listed. Actions
    // left out, such as actionGerman and actionWatermark, receive no font of their own here.
    for (QAction *a : {actionAdd_Video,
                       actionClear_File_List,
                       actionDelete,
                       actionExit,
                       actionEdit_Video,
                       actionEnglish,
                       actionChinese,
                       actionRussia,
                       actionGoogle,
                       actionOpen_Street,
                       actionMPH,
                       actionKMH,
                       actionWhite,
                       actionBlack,
                       actiontrevaxo,
                       actionPlayer,
                       actionCalendar,
                       actionDD_MM_YYYY,
                       actionMM_DD_YYYY,
                       actionYYYY_MM_DD,
                       actionOn,
                       actionOff,
                       actionShare_Videos,
                       actionAbout_Player,
                       actionWebsite,
                       actionFAQ,
                       actionWarranty,
                       actionRegistration,
                       actionContact_Us,
                       actionInstruction,
                       actionRestore_Setting})
        a->setFont(arial);

    // The design-time mark names a picture the resources do not hold, so
    // these entries show no mark until the settings pass sets the real one.
    const QIcon designMark(QStringLiteral(":/image/whiteStyle/menubarMark.png"));
    // One entry each from the language, maps, speed unit and style menus carries the mark.
    for (QAction *a : {actionEnglish, actionGoogle, actionMPH, actionBlack})
        a->setIcon(designMark);
    // Visibility belongs to the action, so it can be set before the action joins a menu. A hidden
    // entry keeps its place in the menu's list but takes no room on screen: Maps shows just
    // Google, Style just trevaxo, and Help six of its ten entries.
    actionOpen_Street->setVisible(false);
    actionWhite->setVisible(false);
    actionBlack->setVisible(false);
    actionFAQ->setVisible(false);
    actionWarranty->setVisible(false);
    actionRegistration->setVisible(false);
    actionContact_Us->setVisible(false);

    // Central widget.
    centralWidget = new QWidget(MainWindow);
    // No layout is installed on this widget, so its direct children do not follow the window's
    // size. Code that resizes the window has to place them itself.
    centralWidget->setObjectName(QStringLiteral("centralWidget"));
    centralWidget->setStyleSheet(QString());

    f_viewSlider = new QFrame(centralWidget);
    f_viewSlider->setObjectName(QStringLiteral("f_viewSlider"));
    // The strip spans x 20 to 440, which leaves 25 pixels on the right at the initial width of
    // 465.
    f_viewSlider->setGeometry(QRect(20, 0, 420, 28));
    // A QFrame type selector also matches subclasses and applies to descendants. It therefore
    // removes the border from the inner frame and the time labels too, and overrides the
    // StyledPanel shape set below.
    f_viewSlider->setStyleSheet(QStringLiteral("QFrame{border:none}"));
    f_viewSlider->setFrameShape(QFrame::StyledPanel);
    f_viewSlider->setFrameShadow(QFrame::Raised);
    // Passing the frame to the constructor installs the layout on it; the nested layouts further
    // down have no parent until addLayout.
    horizontalLayout = new QHBoxLayout(f_viewSlider);
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setSpacing(0);
    horizontalLayout->setContentsMargins(0, 0, 0, 0);
    // The layout takes ownership of the spacer, which keeps at least 10 pixels free before the
    // first group.
    horizontalLayout->addItem(new QSpacerItem(10, 1, QSizePolicy::Minimum, QSizePolicy::Minimum));

    // The first group has a frame of its own, so hiding f_viewSlider_2 hides both labels and the
    // slider together. The group with the _R names sits in a bare layout, and its three widgets
    // have to be hidden one by one.
    f_viewSlider_2 = new QFrame(f_viewSlider);
    f_viewSlider_2->setObjectName(QStringLiteral("f_viewSlider_2"));
    f_viewSlider_2->setFrameShape(QFrame::StyledPanel);
    f_viewSlider_2->setFrameShadow(QFrame::Raised);
    verticalLayout = new QVBoxLayout(f_viewSlider_2);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(0);
    verticalLayout->setContentsMargins(0, 0, 0, 0);
    horizontalLayout_2 = new QHBoxLayout();
    horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));
    horizontalLayout_2->setSpacing(0);
    la_VideoCurrentTime = timeLabel(f_viewSlider_2, "la_VideoCurrentTime");
    la_VideoCurrentTime->setFont(arial);
    horizontalLayout_2->addWidget(la_VideoCurrentTime);
    playSlider = new SliderCustomer3(f_viewSlider_2);
    playSlider->setObjectName(QStringLiteral("playSlider"));
    playSlider->setOrientation(Qt::Horizontal);
    playSlider->setStyleSheet(QStringLiteral("QSlider::groove:horizontal { height: 4px; }"));
    // Nothing loaded yet: no length to move along (a click left the handle in the middle
    // of an empty bar). The duration report gives the range.
    playSlider->setRange(0, 0);
    horizontalLayout_2->addWidget(playSlider);
    la_VideoEndTime = timeLabel(f_viewSlider_2, "la_VideoEndTime");
    la_VideoEndTime->setFont(arial);
    horizontalLayout_2->addWidget(la_VideoEndTime);
    // Only now does the inner row get a parent and come under geometry management. Its widgets are
    // already children of f_viewSlider_2, the widget this layout serves.
    verticalLayout->addLayout(horizontalLayout_2);
    horizontalLayout->addWidget(f_viewSlider_2);
    // With zero width and a height of 20, this spacer claims no horizontal room but stops the row
    // from being laid out lower than 20 pixels.
    horizontalLayout->addItem(new QSpacerItem(0, 20, QSizePolicy::Minimum, QSizePolicy::Minimum));

    horizontalLayout_6 = new QHBoxLayout();
    horizontalLayout_6->setObjectName(QStringLiteral("horizontalLayout_6"));
    horizontalLayout_6->setSpacing(0);
    la_VideoCurrentTime_R = timeLabel(f_viewSlider, "la_VideoCurrentTime_R");
    la_VideoCurrentTime_R->setFont(arial);
    horizontalLayout_6->addWidget(la_VideoCurrentTime_R);
    // This is a plain QSlider rather than a SliderCustomer3. It gets no range here, so it holds
    // Qt's default of 0 to 99 until one is set.
    playSlider_R = new QSlider(f_viewSlider);
    playSlider_R->setObjectName(QStringLiteral("playSlider_R"));
    playSlider_R->setOrientation(Qt::Horizontal);
    playSlider_R->setStyleSheet(QStringLiteral("QSlider::groove:horizontal { height: 4px; }"));
    horizontalLayout_6->addWidget(playSlider_R);
    la_VideoEndTime_R = timeLabel(f_viewSlider, "la_VideoEndTime_R");
    la_VideoEndTime_R->setFont(arial);
    horizontalLayout_6->addWidget(la_VideoEndTime_R);
    horizontalLayout->addLayout(horizontalLayout_6);
    horizontalLayout->addItem(new QSpacerItem(0, 20, QSizePolicy::Minimum, QSizePolicy::Minimum));

    // Siblings stack in creation order, so where they overlap this label lies above the slider
    // strip and below the two widgets created next. Reordering the constructors changes what
    // covers what.
    capture_lab = new QLabel(centralWidget);
    capture_lab->setObjectName(QStringLiteral("capture_lab"));
    capture_lab->setGeometry(QRect(10, 100, 121, 91));
    // A pixmap is stretched to fill the 121 by 91 rectangle without keeping its proportions, so an
    // image of another shape will look distorted.
    capture_lab->setScaledContents(true);

    playerWidget = new QWidget(centralWidget);
    playerWidget->setObjectName(QStringLiteral("playerWidget"));
    playerWidget->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // The cap holds for explicit geometry as well as layouts: asking for a height of 200 still
    // gives 80.
    playerWidget->setMaximumHeight(80);
    playbackWidget = new QWidget(centralWidget);
    playbackWidget->setObjectName(QStringLiteral("playbackWidget"));

    // The window takes ownership of the widget here and gives it the area left over by the menu
    // bar.
    MainWindow->setCentralWidget(centralWidget);

    // Menus.
    menuBar = new QMenuBar(MainWindow);
    menuBar->setObjectName(QStringLiteral("menuBar"));
    menuBar->setFont(arial);
    menuFile = makeMenu(menuBar, "menuFile");
    menuEdit = makeMenu(menuBar, "menuEdit");
    menuSetup = makeMenu(menuBar, "menuSetup");
    menuLanguage = makeMenu(menuSetup, "menuLanguage");
    menuMaps = makeMenu(menuSetup, "menuMaps");
    // Disabling the menu also disables its entry in Setup, so the submenu cannot be opened and its
    // actions are out of reach there until it is enabled again.
    menuMaps->setEnabled(false);
    menuSpeed_Unit = makeMenu(menuSetup, "menuSpeed_Unit");
    menuStyle = makeMenu(menuSetup, "menuStyle");
    menuStyle->setEnabled(false);
    menuMode = makeMenu(menuSetup, "menuMode");
    menuDate = makeMenu(menuSetup, "menuDate");
    menuAutomatically = makeMenu(menuSetup, "menuAutomatically");
    menuLocation = makeMenu(menuSetup, "menuLocation");
    menuShare = makeMenu(menuBar, "menuShare");
    menuHelp = makeMenu(menuBar, "menuHelp");
    // As with the actions, the font goes only to the menus listed. The style, mode, date,
    // automatically and location menus are not given it here.
    for (QMenu *m :
         {menuFile, menuEdit, menuSetup, menuLanguage, menuMaps, menuSpeed_Unit, menuShare, menuHelp})
        m->setFont(arial);
    MainWindow->setMenuBar(menuBar);

    // The order of these calls is the order of the menu bar from left to right. The entries are
    // still blank at this point; their text arrives through setTitle.
    menuBar->addAction(menuFile->menuAction());
    menuBar->addAction(menuEdit->menuAction());
    menuBar->addAction(menuSetup->menuAction());
    menuBar->addAction(menuShare->menuAction());
    menuBar->addAction(menuHelp->menuAction());
    // Menus only refer to these actions; the window owns them. Clearing a menu therefore removes
    // the entries without deleting the actions.
    menuFile->addActions({actionAdd_Video, actionClear_File_List, actionDelete, actionExit});
    menuEdit->addActions({actionEdit_Video, actionWatermark});
    for (QMenu *m : {menuLanguage, menuMaps, menuSpeed_Unit, menuStyle, menuMode, menuDate, menuAutomatically,
                     menuLocation})
        menuSetup->addAction(m->menuAction());
    menuLanguage->addActions({actionEnglish, actionGerman, actionFrench, actionNederlands, actionItalian,
                              actionSpanish, actionPortuguese, actionRussia, actionPolish, actionCzech,
                              actionRomania, actionChinese});
    menuMaps->addActions({actionGoogle, actionOpen_Street});
    menuSpeed_Unit->addActions({actionMPH, actionKMH});
    menuStyle->addActions({actionWhite, actionBlack, actiontrevaxo});
    // Nothing here makes entries checkable or puts them in an exclusive group, so showing one
    // choice per menu is left to the code that handles them.
    menuMode->addActions({actionPlayer, actionCalendar});
    menuDate->addActions({actionDD_MM_YYYY, actionMM_DD_YYYY, actionYYYY_MM_DD});
    menuAutomatically->addActions({actionOn, actionOff});
    // Eight positions around the edge: three along the top, two in the middle row and three along
    // the bottom, with no centre entry.
    menuLocation->addActions({actionleft_top, actiontop, actionright_top, actionleft, actionright,
                              actionleft_bottom, actionbottom, actionright_bottom});
    menuShare->addAction(actionShare_Videos);
    // The hidden actions are added as well, so making one visible later puts it in its proper
    // place; actionFAQ, for example, would appear right after actionWebsite.
    menuHelp->addActions({actionAbout_Player, actionWebsite, actionFAQ, actionWarranty, actionRegistration,
                          actionContact_Us, actionInstruction, actionRestore_Setting, actionUpdate_Firmware,
                          actionUpdate_Application});

    retranslateUi(MainWindow);
}

// The texts are fixed literals with no translation lookup, so the result does not depend on the
// current language. Calling it again overwrites any title or caption changed since, and puts the
// four time labels back to 00:00.
void Ui_MainWindow::retranslateUi(QMainWindow *MainWindow)
{
    MainWindow->setWindowTitle(QStringLiteral("MainWindow"));
    // The table is rebuilt on each call because it copies the current member pointers; a static
    // one would hold on to those from the first call. A new action needs a row here or it stays
    // without a caption. Language names are written in their own language, so users can find
    // theirs whatever the rest of the menu says.
    const struct {
        QAction *action;
        const char *text;
    } texts[] = {
        {actionAdd_Video, "Add Video"},
        {actionClear_File_List, "Clear File List"},
        {actionDelete, "Delete"},
        {actionExit, "Exit"},
        {actionEdit_Video, "Edit Video"},
        {actionWatermark, "Watermark"},
        {actionEnglish, "English"},
        {actionGerman, "Deutsch"},
        {actionFrench, "Fran\u00e7ais"},
        {actionNederlands, "Nederlands"},
        {actionItalian, "Italiano"},
        {actionSpanish, "Espa\u00f1ol"},
        {actionPortuguese, "Portugu\u00eas"},
        {actionRussia, "P\u0443\u0441\u0441\u043a\u0438\u0439"},
        {actionPolish, "Polski"},
        {actionCzech, "\u010cesky"},
        {actionRomania, "Rom\u00e2na"},
        {actionChinese, "\u4e2d\u6587"},
        {actionGoogle, "Google"},
        {actionOpen_Street, "Open Street"},
        {actionMPH, "MPH"},
        {actionKMH, "KMH"},
        {actionWhite, "White"},
        {actionBlack, "Black"},
        {actiontrevaxo, "trevaxo"},
        {actionPlayer, "Player"},
        {actionCalendar, "Calendar"},
        {actionDD_MM_YYYY, "DD/MM/YYYY"},
        {actionMM_DD_YYYY, "MM/DD/YYYY"},
        {actionYYYY_MM_DD, "YYYY/MM/DD"},
        {actionOn, "On"},
        {actionOff, "Off"},
        {actionleft_top, "Top Left"},
        {actiontop, "Top Center"},
        {actionright_top, "Top Right"},
        {actionleft, "Middle Left"},
        {actionright, "Middle Right"},
        {actionleft_bottom, "Bottom Left"},
        {actionbottom, "Bottom Center"},
        {actionright_bottom, "Bottom Right"},
        {actionShare_Videos, "Share Videos"},
        {actionAbout_Player, "About Player"},
        {actionWebsite, "Website"},
        {actionFAQ, "FAQ"},
        {actionWarranty, "Warranty"},
        {actionRegistration, "Registration"},
        {actionContact_Us, "Contact Us"},
        {actionInstruction, "Instruction"},
        {actionRestore_Setting, "Restore Settings"},
        {actionUpdate_Firmware, "Update Firmware"},
        {actionUpdate_Application, "Update Application"},
        {actionRefresh_File, "Refresh File"},
        {actionSupport, "Support"},
        {actionRestore_Setting_2, "Restore Setting"},
        {actionupdate, "update"},
        {actionTest, "Test"},
    };
    for (const auto &t : texts)
        t.action->setText(QString::fromUtf8(t.text));
    // setTitle changes the text of the menu's own action, so entries already placed in the menu
    // bar or in Setup update at once.
    menuFile->setTitle(QStringLiteral("File"));
    menuEdit->setTitle(QStringLiteral("Edit"));
    menuSetup->setTitle(QStringLiteral("Setup"));
    menuLanguage->setTitle(QStringLiteral("Language"));
    menuMaps->setTitle(QStringLiteral("Maps"));
    menuSpeed_Unit->setTitle(QStringLiteral("Speed Unit"));
    menuStyle->setTitle(QStringLiteral("Style"));
    menuMode->setTitle(QStringLiteral("Mode"));
    menuDate->setTitle(QStringLiteral("Date"));
    // The member name differs from what the user sees: this is the On/Off menu for continuous
    // playback.
    menuAutomatically->setTitle(QStringLiteral("Continuous Playback"));
    menuLocation->setTitle(QStringLiteral("Location"));
    menuShare->setTitle(QStringLiteral("Share"));
    menuHelp->setTitle(QStringLiteral("Help"));
    // The placeholder also gives the labels a width, so the sliders beside them are laid out with
    // room for a time from the start.
    for (QLabel *l : {la_VideoCurrentTime, la_VideoEndTime, la_VideoCurrentTime_R, la_VideoEndTime_R})
        l->setText(QStringLiteral("00:00"));
}
