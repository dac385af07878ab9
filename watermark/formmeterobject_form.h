#pragma once

class QGridLayout;
class QHBoxLayout;
class QLabel;
class QProgressBar;
class QVBoxLayout;
class QWidget;

// Widget tree of the dashboard overlay (790 x 120 as designed), built in code.
// Two children of the dashboard lie at (0, 0) with its size: the background
// panel "gridWidget_back" with the speed, G-sensor and information areas side
// by side (6 : 4 : 12), and over it the transparent "meterGridWidget_click",
// which takes the presses that drag the dashboard.
class Ui_FormMeterObject
{
public:
    QWidget *gridWidget_back = nullptr;
    QGridLayout *gridLayout_2 = nullptr;

    // speed area
    QWidget *gridWidget = nullptr;
    QHBoxLayout *horizontalLayout_5 = nullptr;
    QWidget *gridWidget_speed = nullptr;
    QGridLayout *speed_gridLayout = nullptr;
    QGridLayout *gridLayout_main = nullptr;

    // G-sensor area
    QGridLayout *gridLayout_4 = nullptr;
    QLabel *gSensorText = nullptr;
    QVBoxLayout *verticalLayout_2 = nullptr;
    QHBoxLayout *horizontalLayout_X = nullptr;
    QLabel *xText = nullptr;
    QProgressBar *progressBar_X = nullptr;
    QHBoxLayout *horizontalLayout_Y = nullptr;
    QLabel *yText = nullptr;
    QProgressBar *progressBar_Y = nullptr;
    QHBoxLayout *horizontalLayout_Z = nullptr;
    QLabel *zText = nullptr;
    QProgressBar *progressBar_Z = nullptr;
    QHBoxLayout *horizontalLayout_2 = nullptr;
    QLabel *minValueGSensor = nullptr;
    QLabel *centerValueGSensor = nullptr;
    QLabel *maxValueGSensor = nullptr;

    // information area
    QGridLayout *gridLayout_5 = nullptr;
    QLabel *label = nullptr;
    QLabel *label_5 = nullptr;
    QVBoxLayout *verticalLayout_3 = nullptr;
    QHBoxLayout *horizontalLayout_11 = nullptr;
    QHBoxLayout *horizontalLayout_9 = nullptr;
    QGridLayout *gridLayout_7 = nullptr;
    QLabel *label_2 = nullptr;
    QVBoxLayout *verticalLayout_4 = nullptr;
    QLabel *label_time = nullptr;
    QLabel *label_timeValue = nullptr;
    QGridLayout *gridLayout_8 = nullptr;
    QLabel *label_3 = nullptr;
    QVBoxLayout *verticalLayout_5 = nullptr;
    QLabel *label_latitude = nullptr;
    QLabel *label_latitudeValue = nullptr;
    QGridLayout *gridLayout_9 = nullptr;
    QLabel *label_4 = nullptr;
    QVBoxLayout *verticalLayout_6 = nullptr;
    QLabel *label_avgSpeed = nullptr;
    QLabel *label_avgSpeedValue = nullptr;
    QGridLayout *gridLayout_10 = nullptr;
    QLabel *label_11 = nullptr;
    QVBoxLayout *verticalLayout_7 = nullptr;
    QLabel *label_compass = nullptr;
    QLabel *label_compassValue = nullptr;
    QGridLayout *gridLayout_11 = nullptr;
    QLabel *label_12 = nullptr;
    QVBoxLayout *verticalLayout_9 = nullptr;
    QLabel *label_longitude = nullptr;
    QLabel *label_longitudeValue = nullptr;
    QGridLayout *gridLayout_12 = nullptr;
    QLabel *label_13 = nullptr;
    QVBoxLayout *verticalLayout_10 = nullptr;
    QLabel *label_maxSpeed = nullptr;
    QLabel *label_maxSpeedValue = nullptr;

    // click area
    QWidget *meterGridWidget_click = nullptr;
    QGridLayout *gridLayout_3 = nullptr;

    void setupUi(QWidget *FormMeterObject);
};
