/*
 * Wraps a one-item list view as a chart widget with plain setters. The constructor builds model,
 * delegate and item; after that each setter goes through change, which edits the item in place,
 * and the delegate reads the new values at the next paint. Clicks travel from the delegate through
 * the model to this view's own signal, and the caller answers with setDataProcessing if the
 * selection should move.
 */
#include "chartview.h"

#include "chartdelegate.h"
#include "chartitem.h"
#include "chartmodel.h"
#include "updatesguard.h"

ChartView::ChartView(QWidget *parent)
    : QListView(parent), chartItemModel(new ChartModel), chartItemDelegate(new ChartDelegate(this))
{
    setModel(chartItemModel);
    setItemDelegate(chartItemDelegate);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setAutoScroll(false);
    setFocusPolicy(Qt::NoFocus);
    // The setters work on row 0, so the item must exist before any of them is called.
    initChart();
    connect(chartItemModel, &ChartModel::clickEvent, this, &ChartView::clickeEvent);
}

ChartView::~ChartView()
{
    // The view lets go of the model before it is deleted. The delegate is a child of the view and
    // goes with it.
    setModel(nullptr);
    delete chartItemModel;
}

void ChartView::initChart()
{
    chartItemModel->addItem(new ChartItem);
}

// Runs f on the item while the guard is alive and does nothing when there is no item. The item is
// edited directly, without a dataChanged signal, so the repaint depends on the guard.
template <typename Change> void ChartView::change(Change f)
{
    ChartItem *item = chartItemModel->getItem(0);
    if (!item)
        return;
    UpdatesGuard guard(this);
    f(*item);
}

void ChartView::resizeChart(int width, int height)
{
    change([&](ChartItem &item) {
        item.size = QSize(width, height);
        // The view has to lay its item out again, as the size hint has changed; a repaint alone
        // would keep the old item rectangle.
        reset();
    });
}

void ChartView::setStartDate(QString startDate)
{
    change([&](ChartItem &item) { item.startDate = std::move(startDate); });
}

void ChartView::setStartYear(int year)
{
    change([&](ChartItem &item) { item.startYear = year; });
}

void ChartView::setChartMode(int mode)
{
    change([&](ChartItem &item) { item.chartMode = mode; });
}

void ChartView::setBarChartType(int type)
{
    change([&](ChartItem &item) { item.barChartType = type; });
}

void ChartView::setChartBottomMargin(int margin)
{
    change([&](ChartItem &item) { item.chartBottomMargin = margin; });
}

void ChartView::setAvgLineVisible(bool visible)
{
    change([&](ChartItem &item) { item.avgLineVisible = visible; });
}

void ChartView::resizeChartMargin(int marginA, int marginB)
{
    change([&](ChartItem &item) {
        item.marginA = marginA;
        item.marginB = marginB;
    });
}

void ChartView::resizeChartText(int textSizeA, int textSizeB)
{
    change([&](ChartItem &item) {
        item.textSizeA = textSizeA;
        item.textSizeB = textSizeB;
    });
}

void ChartView::setDataParameter(float max, float min, float avg)
{
    if (min > avg || min > max || avg > max)
        return;
    change([&](ChartItem &item) {
        // Equal limits would make the delegate divide by a range of 0. A bar chart with only zeros
        // gets 0, 1, 2 as minimum, average and maximum; a line chart at 5 gets 4, 5, 6.
        if (max == min) {
            if (item.chartMode == 1) {
                max = min + 2;
                avg = min + 1;
            } else if (item.chartMode == 0) {
                max = min + 1;
                min = min - 1;
            }
        }
        item.maxValue = max;
        item.minValue = min;
        item.avgValue = avg;
    });
}

void ChartView::setDataJsonArray(QJsonArray array)
{
    change([&](ChartItem &item) {
        if (array.isEmpty()) {
            item.dataLineVisible = false;
        } else {
            item.dataJsonArray = std::move(array);
            item.dataLineVisible = true;
        }
    });
}

void ChartView::setDataProcessing(float processing)
{
    // Written as a negated range test so that a NaN, which fails both comparisons, is turned away
    // as well.
    if (!(processing >= 0 && processing <= 100))
        return;
    change([&](ChartItem &item) { item.dataProcessing = processing; });
}
