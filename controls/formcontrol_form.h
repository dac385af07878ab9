/*
 * Declares the set of pointers through which a form reaches the widgets that setupUi creates. All
 * of them start as null and are filled in by that one call, grouped below by the frame that holds
 * them.
 */
#pragma once

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

// A forward declaration is enough for a pointer member. Code that calls methods on editSlider has
// to include sliderstyle.h itself.
class SliderStyle;

// Widget tree of the transport bar, built in code with the object names the
// rest of the player relies on.
class Ui_FormControl
{
public:
    // Like the other members, this is a non-owning pointer: the Qt parent chain deletes the
    // objects, so never delete one through this class without also clearing its pointer.
    QVBoxLayout *verticalLayout = nullptr;

    // Parent of both button groups; hiding it hides controlFrame1 and controlFrame2 together.
    QFrame *f_playMode = nullptr;
    QGridLayout *controlGridLayout = nullptr;
    QGridLayout *playModeGridLayout = nullptr;
    QFrame *controlFrame1 = nullptr;
    QHBoxLayout *hl_play = nullptr;
    QPushButton *btn_stop = nullptr;
    QPushButton *btn_previous = nullptr;
    QPushButton *btn_step_p = nullptr;
    QPushButton *btn_paly = nullptr;
    QPushButton *btn_step_n = nullptr;
    QPushButton *btn_next = nullptr;
    QFrame *controlFrame2 = nullptr;
    QHBoxLayout *hl_play_2 = nullptr;
    QPushButton *btn_stop_2 = nullptr;
    QPushButton *btn_previous_2 = nullptr;
    QPushButton *btn_step_p_2 = nullptr;
    QPushButton *btn_paly_2 = nullptr;
    QPushButton *btn_step_n_2 = nullptr;
    QPushButton *btn_next_2 = nullptr;

    // The edit interface spans two sibling frames, this header and f_editMode2, so both have to be
    // shown or hidden to switch it completely.
    QFrame *f_editMode = nullptr;
    QGridLayout *gridLayout_2 = nullptr;
    QWidget *editModeWidget = nullptr;
    QGridLayout *gridLayout_4 = nullptr;
    QHBoxLayout *horizontalLayout_4 = nullptr;
    QPushButton *btn_la_cut = nullptr;
    QLabel *ed_la_editmode = nullptr;
    QPushButton *ed_btn_ok = nullptr;
    QPushButton *ed_btn_cancel = nullptr;

    QFrame *f_editMode2 = nullptr;
    QHBoxLayout *horizontalLayout_6 = nullptr;
    QVBoxLayout *verticalLayout_3 = nullptr;
    QHBoxLayout *horizontalLayout_10 = nullptr;
    QWidget *editModeSliderWidget_left = nullptr;
    QLabel *label_lefttime = nullptr;
    SliderStyle *editSlider = nullptr;
    QLabel *label_righttime = nullptr;
    QGridLayout *gridLayout_5 = nullptr;
    QHBoxLayout *horizontalLayout_5 = nullptr;
    QWidget *editMode_bottomWidget_left = nullptr;
    QGridLayout *editMode_bottomLayout_left = nullptr;
    QLabel *label_cuttime_title = nullptr;
    // Box that holds the four editable time fields between two thin edge labels.
    QWidget *gridWidget = nullptr;
    QGridLayout *gridLayout = nullptr;
    QLabel *curTimeTop = nullptr;
    QWidget *horizontalWidget = nullptr;
    QLabel *startTimeLeftSpace = nullptr;
    QLineEdit *min_start_lineEdit = nullptr;
    QLabel *label = nullptr;
    QLineEdit *sec_start_lineEdit = nullptr;
    QLabel *startTimeRightSpace = nullptr;
    QLabel *label_2 = nullptr;
    QLabel *endTimeLeftSpace = nullptr;
    QLineEdit *min_end_lineEdit = nullptr;
    QLabel *label_3 = nullptr;
    QLineEdit *sec_end_lineEdit = nullptr;
    QLabel *endTimeRightSpace = nullptr;
    QLabel *curTimeBottom = nullptr;
    QLabel *label_cuttime_left = nullptr;

    // Must run before any member is used, as the pointers are null until then.
    void setupUi(QWidget *FormControl);
};
