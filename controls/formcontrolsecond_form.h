/*
 * Gives the bar's code direct access to its widgets and layouts through plain pointers. They are
 * null until setupUi has run; after that Qt's parent widgets and layouts own the objects, so
 * deleting this form frees none of them, and the pointers dangle once the widget passed to setupUi
 * is destroyed.
 */
#pragma once

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QSpacerItem>
#include <QWidget>

// Widget tree of the second control bar, built in code with the object names
// the rest of the player relies on.
class Ui_FormControlSecond
{
public:
    QHBoxLayout *outerLayout = nullptr;
    QFrame *f_playMode = nullptr;
    QHBoxLayout *frameLayout = nullptr;

    QHBoxLayout *hl_audio = nullptr;
    QPushButton *btn_audio = nullptr;
    QLabel *label_smaller_audio_7 = nullptr;
    QSlider *sli_audio = nullptr;
    QLabel *label_smaller_audio_10 = nullptr;

    QHBoxLayout *hl_screen = nullptr;
    QLabel *label_screen = nullptr;
    QLabel *label_smaller_audio_8 = nullptr;
    QSlider *sli_zoom = nullptr;
    QLabel *label_smaller_audio_9 = nullptr;

    QHBoxLayout *hl_quickplay = nullptr;
    QLabel *label_quickplay = nullptr;
    // Nested inside hl_quickplay; holds only the five speed buttons.
    QHBoxLayout *horizontalLayout_2 = nullptr;
    QPushButton *btn_025x = nullptr;
    QPushButton *btn_05x = nullptr;
    QPushButton *btn_1x = nullptr;
    QPushButton *btn_2x = nullptr;
    QPushButton *btn_4x = nullptr;

    QHBoxLayout *horizontalLayout_3 = nullptr;
    QPushButton *btn_share = nullptr;
    QHBoxLayout *horizontalLayout_4 = nullptr;
    QPushButton *btn_cut = nullptr;
    QPushButton *btn_displayModeChange = nullptr;
    QHBoxLayout *horizontalLayout_6 = nullptr;
    QPushButton *btn_changMode = nullptr;
    // Owned by its layout and not a QObject, so it can't be found by object name; this pointer
    // gives direct access.
    QSpacerItem *changModeSpacer = nullptr;
    QHBoxLayout *hl_func2 = nullptr;
    QPushButton *btn_pic = nullptr;

    void setupUi(QWidget *FormControlSecond);
};
