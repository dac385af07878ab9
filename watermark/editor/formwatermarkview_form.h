#pragma once

class QFrame;
class QGridLayout;
class QLabel;
class QPushButton;
class QWidget;
class WatermarkView;

// Widget tree of the overlay editor window (1063 x 568), built in code: the
// title bar with its close button, the palette at the lower left, and at the
// right the video area (gridLayout_5, cell (0, 0)) above the save button.
class Ui_FormWatermarkView
{
public:
    QFrame *frame = nullptr;
    QLabel *la_title_2 = nullptr;
    QPushButton *btn_close = nullptr;
    WatermarkView *watermarkGridWidget = nullptr;
    QGridLayout *gridLayout = nullptr;
    QWidget *gridWidget = nullptr;
    QWidget *gridWidget1 = nullptr;
    QGridLayout *gridLayout_2 = nullptr;
    QWidget *gridWidget2 = nullptr;
    QGridLayout *gridLayout_5 = nullptr;
    QWidget *gridWidget_2 = nullptr;
    QGridLayout *gridLayout_4 = nullptr;
    QPushButton *pushButton = nullptr;

    void setupUi(QWidget *FormWatermarkView);
};
