#pragma once

#include <QJsonArray>
#include <QListView>
#include <QString>

class ChartDelegate;
class ChartModel;
struct ChartItem;

// A small line or bar chart: a list view over one ChartItem painted by
// ChartDelegate. Every setter changes the item with the view's updates off, so
// one change gives one repaint.
class ChartView : public QListView
{
    Q_OBJECT

public:
    explicit ChartView(QWidget *parent = nullptr);
    ~ChartView() override;

    void initChart();
    void resizeChart(int width, int height);
    void setStartDate(QString startDate); // "MM/dd"
    // The year of the first bar; 0 (the start) counts as a leap year.
    void setStartYear(int year);
    void setChartMode(int mode);
    void setBarChartType(int type);
    void setChartBottomMargin(int margin);
    void setAvgLineVisible(bool visible);
    void resizeChartMargin(int marginA, int marginB);
    void resizeChartText(int textSizeA, int textSizeB);
    // Stores nothing unless min <= avg <= max; equal max and min are spread to
    // a range of 2 (bar chart: min, min + 1, min + 2; line chart: min - 1, avg, min + 1).
    void setDataParameter(float max, float min, float avg);
    // A non-empty array replaces the values and shows the data line; an empty
    // one keeps the values and hides the line.
    void setDataJsonArray(QJsonArray array);

    ChartModel *chartModel() const { return chartItemModel; }
    ChartDelegate *chartDelegate() const { return chartItemDelegate; }

public slots:
    // Stored only from 0 to 100.
    void setDataProcessing(float processing);

signals:
    void clickeEvent(float position);

private:
    template <typename Change> void change(Change f);

    ChartModel *chartItemModel;
    ChartDelegate *chartItemDelegate;
};
