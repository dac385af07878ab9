#pragma once

#include <QJsonArray>
#include <QWidget>

namespace Ui {
class FormChartView;
}
class ChartView;

// The chart as the panels place it: a form holding one ChartView, whose
// setters it forwards. A press on the chart comes out as chartClickTriggered.
class FormChartView : public QWidget
{
    Q_OBJECT

public:
    explicit FormChartView(QWidget *parent = nullptr);
    ~FormChartView() override;

    void setResize(int width, int height);
    void setStartDate(QString startDate);
    void setStartYear(int year);
    void resizeChart(int width, int height);
    void resizeChartMargin(int marginA, int marginB);
    void resizeChartText(int textSizeA, int textSizeB);
    void setChartBottomMargin(int margin);
    void setChartMode(int mode);
    void setBarChartType(int type);
    void setAvgLineVisible(bool visible);
    void setDataProcessing(float processing);
    void setDataParameter(float max, float min, float avg);
    void setData(QJsonArray array);

    ChartView *chartView() const { return chart; }

signals:
    void chartClickTriggered(float processing);

private:
    Ui::FormChartView *ui;
    ChartView *chart;
};
