/*
 * Builds one ChartView inside the form's grid and hands later calls straight to it; arguments are
 * neither checked nor changed on the way, and no copy of them is kept here.
 */
#include "formchartview.h"

#include "chartmodel.h"
#include "chartview.h"
#include "ui_formchartview.h"

FormChartView::FormChartView(QWidget *parent) : QWidget(parent), ui(new Ui::FormChartView)
{
    ui->setupUi(this);
    // The grid widget is the chart's Qt parent and so owns it, which is why the destructor has no
    // delete for it.
    chart = new ChartView(ui->chartGridWidget);
    ui->chartGridLayout->addWidget(chart);
    chart->setStyleSheet(QStringLiteral("background-color:#323232;border:none;"));
    connect(chart->chartModel(), &ChartModel::clickEvent, this, &FormChartView::chartClickTriggered);
}

FormChartView::~FormChartView()
{
    // This frees the plain struct of pointers that setupUi filled; the widgets themselves go with
    // this widget's child tree.
    delete ui;
}

void FormChartView::setResize(int width, int height)
{
    // Fixes the size of the container around the chart, while resizeChart passes a size to the
    // chart itself.
    ui->chartGridWidget->setFixedSize(width, height);
}

void FormChartView::setStartDate(QString startDate)
{
    chart->setStartDate(std::move(startDate));
}

void FormChartView::setStartYear(int year)
{
    chart->setStartYear(year);
}

void FormChartView::resizeChart(int width, int height)
{
    chart->resizeChart(width, height);
}

void FormChartView::resizeChartMargin(int marginA, int marginB)
{
    chart->resizeChartMargin(marginA, marginB);
}

void FormChartView::resizeChartText(int textSizeA, int textSizeB)
{
    chart->resizeChartText(textSizeA, textSizeB);
}

void FormChartView::setChartBottomMargin(int margin)
{
    chart->setChartBottomMargin(margin);
}

void FormChartView::setChartMode(int mode)
{
    chart->setChartMode(mode);
}

void FormChartView::setBarChartType(int type)
{
    chart->setBarChartType(type);
}

void FormChartView::setAvgLineVisible(bool visible)
{
    chart->setAvgLineVisible(visible);
}

void FormChartView::setDataProcessing(float processing)
{
    chart->setDataProcessing(processing);
}

void FormChartView::setDataParameter(float max, float min, float avg)
{
    chart->setDataParameter(max, min, avg);
}

void FormChartView::setData(QJsonArray array)
{
    chart->setDataJsonArray(std::move(array));
}
