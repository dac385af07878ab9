#pragma once

#include "globaldefs.h"

#include <QPointer>
#include <QVector>
#include <QWidget>

class FormChartView;
class FormDialog;
class QGridLayout;
class QLabel;

namespace Ui {
class FormPlaybackData;
}

// Calendar mode's panel of one trip: duration, distance and calorie tiles,
// speed and altitude figures, and three small line charts (distance, speed,
// altitude) over the trip's track. The controller hands it a trip with
// setInfo and then setInfoData; the replay moves the charts' position mark
// with updateChartProcessing and a click on a chart comes back as
// setSliderValueTriggered. Distances are held in metres, speeds in mph and
// altitudes in metres, and converted for display in the unit of speedUnit.
//
// The calorie tile estimates the ride's energy from body data the user enters
// on the export dialog's body data page (opened by bodyDataBtn); the body data
// live in memory only and are passed on by bodydataParameterTriggered.
class FormPlaybackData : public QWidget
{
    Q_OBJECT

public:
    explicit FormPlaybackData(QWidget *parent = nullptr);
    ~FormPlaybackData() override;

    void init();
    void setResize(int w, int h, float sx, float sy);
    void setSpeedUnit(SpeedUnit unit);
    void setInfo(QVector<PlaybackInfo_t> track, PlaybackInfo_t summary);
    void setInfoData(PlaybackInfo_t summary);
    void updateChartProcessing(float processing);
    void initData();

    double getCalorie(double speed, int minute);
    void initBodyDataParamter();

    // For the layout and tests.
    Ui::FormPlaybackData *form() const { return ui; }
    FormChartView *distanceChartView() const { return distanceChart; }
    FormChartView *speedChartView() const { return speedChart; }
    FormChartView *altitudeChartView() const { return altitudeChart; }
    QLabel *durationValueLabel() const { return durationLabel; }
    QLabel *distanceValueLabel() const { return distanceLabel; }
    QLabel *distanceUnitValueLabel() const { return distanceUnitLabel; }
    QLabel *calorieValueLabel() const { return calorieLabel; }
    QLabel *calorieUnitValueLabel() const { return calorieUnitLabel; }
    // The body data dialog last opened, while it exists.
    FormDialog *bodyDataDialogWindow() const;
    SpeedUnit currentSpeedUnit() const { return speedUnit; }

signals:
    void setSliderValueTriggered(float prcessing);
    void bodydataParameterTriggered(int age, int heightFt, int heightIn, int weight, int gender);

private slots:
    void showBodyDataDialog();
    void setBodydataParameter(int age, int heightFt, int heightIn, int weight, int gender);

private:
    bool bodyDataMissing() const;

    Ui::FormPlaybackData *ui = nullptr;
    QPointer<FormDialog> formDialog; // deletes itself when closed
    QLabel *durationLabel = nullptr;
    QLabel *distanceLabel = nullptr;
    QLabel *calorieLabel = nullptr;
    QLabel *distanceUnitLabel = nullptr;
    QLabel *calorieUnitLabel = nullptr;
    QGridLayout *distanceLayout = nullptr;
    QGridLayout *calorieLayout = nullptr;
    FormChartView *distanceChart = nullptr;
    FormChartView *speedChart = nullptr;
    FormChartView *altitudeChart = nullptr;
    int gender = 0;
    int age = 1000;
    int heightFt = 100;
    int heightIn = 100;
    int weight = 10000;
    double tripSpeedAvg = 0; // mph
    qint64 tripMinutes = 0;
    SpeedUnit speedUnit = MPH;
    PlaybackInfo_t tripSummary;
    QVector<PlaybackInfo_t> tripTrack;
};
