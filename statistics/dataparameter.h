#pragma once

#include <QJsonArray>
#include <QString>

class QPainter;

// The chart's values unpacked from the model roles for one paint.
struct DataParameter {
    QString startDate;
    int chartMode = 0;
    int barChartType = 0;
    int plotWidth = 0;  // chart width - marginA - marginB
    int plotHeight = 0; // chart height - 2 (bar chart: also - chartBottomMargin)
    float maxValue = 1;
    float avgValue = 0;
    float minValue = -1;
    int plotRight = 0; // plotWidth - 1
    float dataProcessing = 0;
    bool avgLineVisible = true;
    bool dataLineVisible = false;
    QJsonArray dataJsonArray;
    QPainter *painter = nullptr;
    int marginA = 0;
    int marginB = 0;
    int textSizeA = 8;
    int textSizeB = 11;
    int chartBottomMargin = 0;
    int startYear = 0;
};
