/*
 * Serves the fields of one stored chart item to the view and delegate, role by role, and turns a
 * click written by the delegate into a signal. The fields cannot be changed through setData, so
 * whoever alters the item directly must also see to the repaint.
 */
#include "chartmodel.h"

ChartModel::ChartModel(QObject *parent) : ItemListModel<ChartItem>(parent) {}

QVariant ChartModel::data(const QModelIndex &index, int role) const
{
    const ChartItem *item = itemAt(index);
    // An index without an item gives an empty value, which readers see as 0, false or an empty
    // string.
    if (!item)
        return {};
    switch (role) {
    // The standard size role gets the chart's size too, so the view lays the item out exactly as
    // large as the chart is painted.
    case Qt::SizeHintRole:
    case ChartSizeRole:
        return item->size;
    case StartDateRole:
        return item->startDate;
    case ChartModeRole:
        return item->chartMode;
    case BarChartTypeRole:
        return item->barChartType;
    case MinValueRole:
        return item->minValue;
    case MaxValueRole:
        return item->maxValue;
    case AvgValueRole:
        return item->avgValue;
    case DataProcessingRole:
        return item->dataProcessing;
    case AvgLineVisibleRole:
        return item->avgLineVisible;
    case DataLineVisibleRole:
        return item->dataLineVisible;
    case DataJsonArrayRole:
        return item->dataJsonArray;
    case MarginARole:
        return item->marginA;
    case MarginBRole:
        return item->marginB;
    case TextSizeARole:
        return item->textSizeA;
    case TextSizeBRole:
        return item->textSizeB;
    case ChartBottomMarginRole:
        return item->chartBottomMargin;
    case StartYearRole:
        return item->startYear;
    default:
        return {};
    }
}

bool ChartModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != ChartClickRole || !index.isValid())
        return false;
    // The click is only announced, not stored: a receiver decides whether it becomes the new
    // selection.
    emit clickEvent(value.toFloat());
    return true;
}
