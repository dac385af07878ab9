#pragma once

#include <QJsonArray>
#include <QSize>
#include <QString>

// Roles of the chart's single item (ChartModel::data, ChartDelegate).
enum ChartRole {
    ChartModeRole = Qt::UserRole + 1, // 257
    BarChartTypeRole,                 // 258
    MinValueRole,                     // 259
    MaxValueRole,                     // 260
    AvgValueRole,                     // 261
    DataJsonArrayRole,                // 262
    ChartSizeRole,                    // 263 (also Qt::SizeHintRole)
    DataProcessingRole,               // 264
    AvgLineVisibleRole,               // 265
    DataLineVisibleRole,              // 266
    MarginARole,                      // 267
    MarginBRole,                      // 268
    TextSizeARole,                    // 269
    TextSizeBRole,                    // 270
    StartDateRole,                    // 271
    ChartBottomMarginRole,            // 272
    ChartClickRole,                   // 273: setData with a click value
    StartYearRole,                    // 274
};

// Every setting and value of one chart. The initial values are those of a new chart.
struct ChartItem {
    QString startDate = QStringLiteral("01/01"); // first bar's day, "MM/dd"
    int chartMode = 0;                           // 0 line chart, 1 bar chart
    int barChartType = 0;                        // 0 seven bars, 1 twenty-eight bars
    float minValue = -1;
    float maxValue = 1;
    float avgValue = 0;
    float dataProcessing = 0;     // line: shaded percent; bar: selected bar from 1 (0 none)
    bool avgLineVisible = true;   // average line and "Avg."
    bool dataLineVisible = false; // data line of the line chart
    QJsonArray dataJsonArray;     // one value per sample or per day; non-numbers count 0
    int marginA = 22;             // left margin of the plot
    int marginB = 23;             // right margin (holds "Avg.")
    int textSizeA = 8;            // axis and date labels, pixels
    int textSizeB = 11;           // "Avg.", pixels
    int chartBottomMargin = 0;    // bar chart: room below the plot for dots and dates
    QSize size = QSize(185, 62);
    // Year of the first bar, so the date labels name real days (29 February
    // only in leap years); 0: unknown, counted as a leap year.
    int startYear = 0;
};
