#pragma once

#include "dataparameter.h"

#include <QList>
#include <QPair>
#include <QStyledItemDelegate>

// Paints the chart's single item as a line chart (mode 0) or a bar chart
// (mode 1) from its roles, and turns a press on it into a click value written
// back with ChartClickRole: in the line chart the pressed position as a
// percentage of the values, in the bar chart the pressed bar counted from 1.
// A chart without values gives no click value.
class ChartDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;

    void setLeftText(DataParameter parameter, QStyleOptionViewItem option, float top, float bottom,
                     float middle, int pixelSize) const;
    void drawDataBarAndLine(DataParameter parameter, QSize size, QStyleOptionViewItem option) const;
    void drawDataLine(DataParameter parameter, QSize size, QStyleOptionViewItem option) const;

    // The text of an axis label: sign, number, unit prefix ("+1.5k", "+50m", "0.0").
    static QString axisLabel(float value);
    // The date labels of a bar chart, as bar index and "MM/dd", left to right.
    static QList<QPair<int, QString>> barDateLabels(const QString &startDate, int startYear, int barChartType,
                                                    float dataProcessing);
};
