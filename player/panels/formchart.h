#pragma once

#include <QTime>
#include <QVector>
#include <QWidget>
#include <QtCharts/QChartGlobal>

#include "globaldefs.h"
#include "videoinfo.h"

class QSlider;
QT_CHARTS_BEGIN_NAMESPACE
class QChart;
class QChartView;
class QLineSeries;
class QValueAxis;
QT_CHARTS_END_NAMESPACE

// The three G-sensor values of the loaded file or trip, one point per second,
// under a transparent seek slider that shades the part already played.
class FormChart : public QWidget
{
    Q_OBJECT

public:
    explicit FormChart(QWidget *parent = nullptr);

    void clearData();
    void initVexaPlayerStyle(VexaPlayer_Style style);
    void initSize(int width, int height, int windowHeight);

    // Read access for the owner and for checks.
    QSlider *seekSlider() const { return slider; }
    QtCharts::QChartView *view() const { return chartView; }
    QtCharts::QChart *lineChart() const { return chart; }
    QtCharts::QValueAxis *horizontalAxis() const { return axisX; }
    QtCharts::QValueAxis *verticalAxis() const { return axisY; }
    QtCharts::QLineSeries *line(int axis) const;

signals:
    void sliderMoved(int position);
    void updateChart(QTime duration);

public slots:
    void setData(QVector<VideoInfo_t> &vi);
    void positionChanged(QTime time, qlonglong pos);
    void durationChanged(QTime time);

private slots:
    void sliderPressed();
    void sliderReleased();
    void onUpdateChart(QTime duration);

private:
    // Puts the slider over the plot: from where the plot starts (never left of
    // the layout formula's place) to the chart's right edge.
    void placeSlider();

    QVector<VideoInfo_t> mediaInfo;
    QSlider *slider = nullptr;
    bool isSliderPressed = false;
    QtCharts::QLineSeries *seriesX = nullptr;
    QtCharts::QLineSeries *seriesY = nullptr;
    QtCharts::QLineSeries *seriesZ = nullptr;
    QtCharts::QValueAxis *axisX = nullptr;
    QtCharts::QValueAxis *axisY = nullptr;
    QtCharts::QChart *chart = nullptr;
    QtCharts::QChartView *chartView = nullptr;
    // The slider's place as initSize last gave it: the formula's left edge,
    // the right edge and the groove's height.
    int sliderLeft = 0;
    int sliderRight = 0;
    int grooveHeight = 0;
};
