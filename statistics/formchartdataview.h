#pragma once

#include "globaldefs.h"

#include <QString>
#include <QVector>
#include <QWidget>

class FormChartView;

namespace Ui {
class FormChartDataView;
}

// Calendar mode's seven-day and four-week view: one bar per day of the range
// for the chosen quantity (distance, speed or altitude) and, beside the bars,
// a daily average, a second figure (total distance, maximum speed or total
// altitude) and the calories of the range. The controller hands it the trip
// records of the range (setChartData), the range title (setDataTitle) and the
// body data (setBodydataParameter); the range buttons ask the controller for a
// new range by signal, and a click on a bar reports the day's number.
class FormChartDataView : public QWidget
{
    Q_OBJECT

public:
    explicit FormChartDataView(QWidget *parent = nullptr);
    ~FormChartDataView() override;

    void setSpeedUnit(SpeedUnit unit);
    void setDataProcessing(float value);
    void setSelectedBall();
    void setDataTitle(QString date, int type, DateFormat format);
    void setResize(int w, int h);

    // For the layout and tests.
    Ui::FormChartDataView *form() const { return ui; }
    FormChartView *chartView() const { return chart; }
    int currentDataType() const { return dataType; }
    int currentDaySelectedType() const { return daySelectedType; }
    const QVector<PlaybackInfo2_t> &records() const { return chartInfo; }
    SpeedUnit currentSpeedUnit() const { return speedUnit; }

signals:
    void chartSevenDaysTypeTriggered();
    void chartFourWeeksTypeTriggered();
    void dateSelectedHighlightTriggered(float position);

private slots:
    void displayDistanceData();
    void displaySpeedData();
    void displayAltitudeData();

public slots:
    void changeBarChartFourWeeks();
    void changeBarChartSevenDays();
    void setChartData(QVector<PlaybackInfo2_t> info, int type);
    void setBodydataParameter(int age, int heightFt, int heightIn, int weight, int gender);
    double getCalorie(float speed, int minute);

private:
    void initUI();
    void initChart();
    void updateChartData();
    void setRightData();
    void displayData(int type);
    void changeBarChart(int barChartType);

    Ui::FormChartDataView *ui = nullptr;
    FormChartView *chart = nullptr;
    int dataType = 0;
    QVector<PlaybackInfo2_t> chartInfo;
    // No range until the controller sends the first one.
    int daySelectedType = 0;
    double totalValue = 0;
    double averageValue = 0;
    double maxSpeedValue = 0;
    double calorieValue = 0;
    int gender = 0;
    int age = 1000;
    int heightFt = 100;
    int heightIn = 100;
    int weight = 10000;
    SpeedUnit speedUnit = MPH;
};
