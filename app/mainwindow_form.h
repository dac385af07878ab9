/*
 * Holds the widgets, menus and actions of the main window as plain public pointers, so that the
 * window's code reaches each of them directly. They start null, and setupUi comes before any use.
 * During playback the main player's duration and position reports flow into the first position-bar
 * row, and a press on its slider is read back to seek both players. The class deletes nothing
 * itself.
 */
#pragma once

#include <QString>

// The class holds pointers alone, so forward declarations are enough here. A source file that
// calls into one of these types includes its full header.
class QAction;
class QFrame;
class QHBoxLayout;
class QLabel;
class QMainWindow;
class QMenu;
class QMenuBar;
class QSlider;
class QVBoxLayout;
class QWidget;
class SliderCustomer3;

// The main window's form: the menu bar with its menus and actions, the two
// position-bar rows and the pages of player and calendar mode. Built in code
// with the object names the rest of the window uses.
class Ui_MainWindow
{
public:
    QWidget *centralWidget = nullptr;
    QFrame *f_viewSlider = nullptr;
    QHBoxLayout *horizontalLayout = nullptr;
    QFrame *f_viewSlider_2 = nullptr;
    QVBoxLayout *verticalLayout = nullptr;
    QHBoxLayout *horizontalLayout_2 = nullptr;
    // Shows the main player's position as mm:ss in view mode. In the other modes the edit controls
    // get this text instead, and a new load puts it back to 00:00.
    QLabel *la_VideoCurrentTime = nullptr;
    // Counts in steps of 10 ms: a 65,000 ms recording gives the range 0 to 6500, and position
    // 12,340 ms the value 1234. A load sets the range to 0. The next duration report compares the
    // maximum with its own length, and in edit mode only a different one restarts the cutting
    // range.
    SliderCustomer3 *playSlider = nullptr;
    // Stays at 00:00 after a load until a valid duration above zero is reported.
    QLabel *la_VideoEndTime = nullptr;
    QHBoxLayout *horizontalLayout_6 = nullptr;
    QLabel *la_VideoCurrentTime_R = nullptr;
    // onSync hides this slider and its two time labels when turned on, and shows them again when
    // turned off.
    QSlider *playSlider_R = nullptr;
    QLabel *la_VideoEndTime_R = nullptr;
    QLabel *capture_lab = nullptr;
    QWidget *playerWidget = nullptr;
    QWidget *playbackWidget = nullptr;

    QMenuBar *menuBar = nullptr;
    QMenu *menuFile = nullptr;
    QMenu *menuEdit = nullptr;
    QMenu *menuSetup = nullptr;
    QMenu *menuLanguage = nullptr;
    QMenu *menuMaps = nullptr;
    QMenu *menuSpeed_Unit = nullptr;
    QMenu *menuStyle = nullptr;
    QMenu *menuMode = nullptr;
    QMenu *menuDate = nullptr;
    QMenu *menuAutomatically = nullptr;
    QMenu *menuLocation = nullptr;
    QMenu *menuShare = nullptr;
    QMenu *menuHelp = nullptr;

    QAction *actionAdd_Video = nullptr;
    QAction *actionClear_File_List = nullptr;
    QAction *actionDelete = nullptr;
    QAction *actionExit = nullptr;
    QAction *actionEdit_Video = nullptr;
    QAction *actionWatermark = nullptr;
    QAction *actionEnglish = nullptr;
    QAction *actionGerman = nullptr;
    QAction *actionFrench = nullptr;
    QAction *actionNederlands = nullptr;
    QAction *actionItalian = nullptr;
    QAction *actionSpanish = nullptr;
    QAction *actionPortuguese = nullptr;
    QAction *actionRussia = nullptr;
    QAction *actionPolish = nullptr;
    QAction *actionCzech = nullptr;
    QAction *actionRomania = nullptr;
    QAction *actionChinese = nullptr;
    QAction *actionGoogle = nullptr;
    QAction *actionOpen_Street = nullptr;
    QAction *actionMPH = nullptr;
    QAction *actionKMH = nullptr;
    QAction *actionWhite = nullptr;
    QAction *actionBlack = nullptr;
    QAction *actiontrevaxo = nullptr;
    QAction *actionPlayer = nullptr;
    QAction *actionCalendar = nullptr;
    QAction *actionDD_MM_YYYY = nullptr;
    QAction *actionMM_DD_YYYY = nullptr;
    QAction *actionYYYY_MM_DD = nullptr;
    QAction *actionOn = nullptr;
    QAction *actionOff = nullptr;
    QAction *actionleft_top = nullptr;
    QAction *actiontop = nullptr;
    QAction *actionright_top = nullptr;
    QAction *actionleft = nullptr;
    QAction *actionright = nullptr;
    QAction *actionleft_bottom = nullptr;
    QAction *actionbottom = nullptr;
    QAction *actionright_bottom = nullptr;
    QAction *actionShare_Videos = nullptr;
    QAction *actionAbout_Player = nullptr;
    QAction *actionWebsite = nullptr;
    QAction *actionFAQ = nullptr;
    QAction *actionWarranty = nullptr;
    QAction *actionRegistration = nullptr;
    QAction *actionContact_Us = nullptr;
    QAction *actionInstruction = nullptr;
    QAction *actionRestore_Setting = nullptr;
    QAction *actionUpdate_Firmware = nullptr;
    QAction *actionUpdate_Application = nullptr;
    // In the form but in no menu.
    QAction *actionRefresh_File = nullptr;
    QAction *actionSupport = nullptr;
    QAction *action = nullptr;
    QAction *actionRestore_Setting_2 = nullptr;
    QAction *actionupdate = nullptr;
    QAction *actionTest = nullptr;

    // Has to run before any player report or slider slot, because the playback code uses the
    // pointers above without null checks.
    void setupUi(QMainWindow *MainWindow);
    void retranslateUi(QMainWindow *MainWindow);
};
