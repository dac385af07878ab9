/*
 * Draws a small chart from item roles and reports presses on it. paint unpacks the roles into one
 * DataParameter, draws the axis labels and the base line, then hands a copy to the bar or the line
 * routine, which adds the data and the average line. Bar count, spacing and date labels come from
 * one layout table, so dots, bars and dates stay in step. A press goes the other way: editorEvent
 * turns its position into a value and passes it to the model, while the highlight is read from
 * DataProcessingRole at the next paint.
 */
#include "chartdelegate.h"

#include "chartitem.h"
#include "vexa_global.h"

#include <QApplication>
#include <QDate>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>

#include <cmath>

namespace {

const QColor white(0xff, 0xff, 0xff);
const QColor blue(0x2e, 0xa7, 0xe0);
const QColor orange(0xff, 0x96, 0x00);
const QColor grey(0xc9, 0xca, 0xca);

// The square cap reaches half the pen's width past both ends of a line; the bar drawing counts on
// this for its heights.
QPen solidPen(const QColor &colour, qreal width)
{
    return QPen(QBrush(colour), width, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
}

void drawText(QPainter *painter, const QRect &box, int alignment, const QString &text, const QColor &colour,
              int pixelSize)
{
    // A pixel size must be above 0, hence the lower limit. Font and pen stay set on the painter
    // until paint restores it.
    QFont font = VEXA_global::getGlobalFont(false);
    font.setPixelSize(qMax(1, pixelSize));
    painter->setFont(font);
    painter->setPen(colour);
    // NoRole makes the style draw with the painter's pen, so the colour set above is used and not
    // one from the palette.
    QApplication::style()->drawItemText(painter, box, alignment, QApplication::palette(), true, text,
                                        QPalette::NoRole);
}

// Bars, their width and the divisor that puts bar i in the middle of its slot.
struct BarLayout {
    int count = 0;
    int width = 0;
    int divisor = 1;
};

// With 7 bars the plot is cut into 14 half slots and bar i stands at half slot 2i + 1: on a 140
// pixel plot the bars stand at 10, 30 and so on up to 130.
BarLayout barLayout(int barChartType)
{
    if (barChartType == 0)
        return {7, 18, 14};
    if (barChartType == 1)
        return {28, 6, 56};
    // Another type has no bars, and its divisor of 1 keeps the slot division valid.
    return {};
}

void drawAverageLine(const DataParameter &p, const QStyleOptionViewItem &option, int width, int y)
{
    p.painter->setPen(solidPen(blue, 0.6));
    p.painter->drawLine(QPointF(p.marginA, y), QPointF(p.marginA + p.plotRight, y));
    // The caption goes into the right margin. Its box starts 5 pixels above the line so that the
    // text sits beside it, but not above the chart's top edge.
    const QRect box(QPoint(width - p.marginB + 9, qMax(y - 5, 0)), option.rect.bottomRight());
    drawText(p.painter, box, Qt::AlignLeft | Qt::AlignTop, QStringLiteral("Avg."), blue, p.textSizeB);
}

} // namespace

// Picks a prefix by magnitude, scales, then prints a whole number from 10 upwards and one decimal
// below that: 1500 becomes +1.5k, 12345 becomes +12k and 0.05 becomes +50m. From a thousand
// million upwards there is no prefix, and none below 0.0000001 either, where the number reads 0.0.
QString ChartDelegate::axisLabel(float v)
{
    // The small bounds are compared in double: 0.0001 held as a float lies slightly below its
    // bound and so reads +100u, not +0.1m.
    const double d = v;
    QString prefix;
    float scaled = v;
    if (v >= 1000.0f && v < 1000000.0f) {
        prefix = QStringLiteral("k");
        scaled = v / 1000;
    } else if (v >= 1000000.0f && v < 1000000000.0f) {
        prefix = QStringLiteral("M");
        scaled = v / 1000000;
    } else if (v > -1000000.0f && v <= -1000.0f) {
        prefix = QStringLiteral("k");
        scaled = v / 1000;
    } else if (v > -1000000000.0f && v <= -1000000.0f) {
        prefix = QStringLiteral("M");
        scaled = v / 1000000;
    } else if (d >= 0.0001 && d < 0.1) {
        prefix = QStringLiteral("m");
        scaled = v * 1000;
    } else if (d >= 0.0000001 && d < 0.0001) {
        prefix = QStringLiteral("u");
        scaled = v * 1000000;
    } else if (d > -0.1 && d <= -0.0001) {
        prefix = QStringLiteral("m");
        scaled = v * 1000;
    } else if (d > -0.0001 && d <= -0.0000001) {
        prefix = QStringLiteral("u");
        scaled = v * 1000000;
    }
    // Halves round upwards for both signs: 12.5 gives 13 and -12.5 gives -12.
    const QString number = scaled >= 10 || scaled <= -10
                               ? QString::number(qint64(std::floor(double(scaled) + 0.5)))
                               : QString::number(double(scaled), 'f', 1);
    return (scaled > 0 ? QStringLiteral("+") : QString()) + number + prefix;
}

// Counts one day per bar from startDate. Seven bars are all labelled; of twenty-eight only the
// first, the last and the selected one can be. An unreadable startDate still gives entries, with
// empty text.
QList<QPair<int, QString>> ChartDelegate::barDateLabels(const QString &startDate, int startYear,
                                                        int barChartType, float dataProcessing)
{
    const BarLayout bars = barLayout(barChartType);
    const QString format = QStringLiteral("MM/dd/yyyy");
    QDate day = QDate::fromString(
        startDate + QStringLiteral("/%1").arg(startYear > 0 ? startYear : 2000, 4, 10, QLatin1Char('0')),
        format);
    if (!day.isValid()) // e.g. "02/29" given with a year that has none
        day = QDate::fromString(startDate + QStringLiteral("/2000"), format);

    QList<QPair<int, QString>> labels;
    for (int i = 0; i < bars.count; ++i, day = day.addDays(1)) {
        const bool selected = float(i) == dataProcessing - 1;
        // The first or last label gives way when the bar right next to it is selected, which keeps
        // the two texts apart: with dataProcessing 2 the labels belong to bars 1 and 27, counted
        // from 0.
        const bool shown = bars.count == 7 || selected || (i == 0 && dataProcessing - 1 != 1) ||
                           (i == bars.count - 1 && dataProcessing - 1 != 26);
        if (shown)
            labels.append({i, day.toString(QStringLiteral("MM/dd"))});
    }
    return labels;
}

void ChartDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);

    DataParameter p;
    p.startDate = index.data(StartDateRole).toString();
    p.chartMode = index.data(ChartModeRole).toInt();
    p.barChartType = index.data(BarChartTypeRole).toInt();
    p.maxValue = index.data(MaxValueRole).toFloat();
    p.avgValue = index.data(AvgValueRole).toFloat();
    p.minValue = index.data(MinValueRole).toFloat();
    p.dataProcessing = index.data(DataProcessingRole).toFloat();
    p.avgLineVisible = index.data(AvgLineVisibleRole).toBool();
    p.dataLineVisible = index.data(DataLineVisibleRole).toBool();
    p.dataJsonArray = index.data(DataJsonArrayRole).toJsonArray();
    p.painter = painter;
    p.marginA = index.data(MarginARole).toInt();
    p.marginB = index.data(MarginBRole).toInt();
    p.textSizeA = index.data(TextSizeARole).toInt();
    p.textSizeB = index.data(TextSizeBRole).toInt();
    p.chartBottomMargin = index.data(ChartBottomMarginRole).toInt();
    p.startYear = index.data(StartYearRole).toInt();
    const QSize size = index.data(ChartSizeRole).toSize();
    const int w = size.width(), h = size.height();
    p.plotWidth = w - p.marginA - p.marginB;
    p.plotHeight = h - 2;
    p.plotRight = p.plotWidth - 1;

    const float middle = (p.maxValue + p.minValue) * 0.5f;
    if (p.chartMode == 1) {
        // The room for dots and dates comes off the plot height first, because the labels and bars
        // below are placed by it.
        p.plotHeight -= p.chartBottomMargin;
        setLeftText(p, option, p.maxValue, p.minValue, middle, p.textSizeA);
        const int y = h - p.chartBottomMargin - 1;
        painter->setPen(solidPen(white, 0.6));
        painter->drawLine(QPointF(p.marginA, y), QPointF(p.marginA + p.plotWidth, y));
        drawDataBarAndLine(p, size, option);
    } else {
        setLeftText(p, option, p.maxValue, p.minValue, middle, p.textSizeA);
        painter->setPen(solidPen(white, 0.6));
        painter->drawLine(QPointF(p.marginA, h - 1), QPointF(p.marginA + p.plotWidth, h - 1));
        // In the line chart dataProcessing is a percentage: 50 on a 140 pixel plot shades the left
        // 70 pixels. The shading is drawn before the data line, which therefore stays on top.
        const int shaded = int(p.plotWidth / 100.0f * p.dataProcessing);
        if (shaded > 0) {
            QColor fill = blue;
            fill.setAlpha(77);
            painter->setPen(Qt::NoPen);
            painter->setBrush(fill);
            painter->drawRect(QRect(p.marginA, 0, shaded, h - 2));
            painter->setBrush(Qt::NoBrush);
        }
        drawDataLine(p, size, option);
    }
    painter->restore();
}

// The three texts share one box and differ only in vertical alignment, so the middle one stays
// halfway at any height. A quarter of the bottom margin lengthens the box and moves the lowest
// label down a little.
void ChartDelegate::setLeftText(DataParameter p, QStyleOptionViewItem option, float top, float bottom,
                                float middle, int pixelSize) const
{
    const QRect box(QPoint(0, 0), QPoint(option.rect.right(), p.plotHeight + p.chartBottomMargin / 4 - 1));
    drawText(p.painter, box, Qt::AlignLeft | Qt::AlignTop, axisLabel(top), grey, pixelSize);
    drawText(p.painter, box, Qt::AlignLeft | Qt::AlignVCenter, axisLabel(middle), grey, pixelSize);
    drawText(p.painter, box, Qt::AlignLeft | Qt::AlignBottom, axisLabel(bottom), grey, pixelSize);
}

// Draws each bar's dot and then the bar, next the date labels, and the average line last. The
// scale divides by range, so maxValue must differ from minValue; ChartView::setDataParameter
// spreads equal limits in both chart modes.
void ChartDelegate::drawDataBarAndLine(DataParameter p, QSize size, QStyleOptionViewItem option) const
{
    QPainter *painter = p.painter;
    const float range = p.maxValue - p.minValue;
    const BarLayout bars = barLayout(p.barChartType);
    const float slot = float(p.plotWidth) / float(bars.divisor);
    const int half = bars.width / 2;
    const int dotY = option.rect.bottom() - p.chartBottomMargin + 11;

    for (int i = 0; i < bars.count; ++i) {
        // The selection counts from 1, so dataProcessing 0 marks no bar, and neither does a value
        // with a fraction.
        const bool selected = float(i) == p.dataProcessing - 1;
        const int x = int(p.marginA + slot * float(2 * i + 1));

        if (selected) {
            painter->setPen(solidPen(white, 2.5));
            painter->setBrush(orange);
            painter->drawEllipse(QRect(x - 6, dotY - 6, 12, 12));
        } else {
            painter->setPen(QPen(blue));
            painter->setBrush(blue);
            painter->drawEllipse(QRect(x - 3, dotY - 3, 6, 6));
        }
        painter->setBrush(Qt::NoBrush);

        // Past the end of the array at() gives an undefined value that reads as 0, so a day
        // without a value shows its dot but no bar.
        const double v = p.dataJsonArray.at(i).toDouble();
        if (v != 0) {
            painter->setPen(solidPen(selected ? blue : orange, bars.width));
            // Both ends are moved inwards by half the width because the square caps add it again.
            // With plotHeight 100, limits 0 and 10 and an 18 pixel bar, the value 10 gives top 13
            // and bottom 91, which the caps extend to 4 and 100.
            const int bottom = p.plotHeight - half;
            const int top =
                int((p.plotHeight - 1) - (p.plotHeight - 5) / range * float(v - p.minValue)) + half;
            // A value lower than the rounded cap is drawn as the shortest bar
            // instead of a bar hanging below the base line over the dot.
            painter->drawLine(QPoint(x, qMin(top, bottom)), QPoint(x, bottom));
        }
    }

    for (const auto &label : barDateLabels(p.startDate, p.startYear, p.barChartType, p.dataProcessing)) {
        const int i = label.first;
        const bool selected = float(i) == p.dataProcessing - 1;
        // The box starts half the left margin before the bar's centre, so the date does not begin
        // at the middle of the bar.
        const QRect box(QPoint(int(p.marginA / 2 + slot * float(2 * i + 1)), 0),
                        QPoint(option.rect.right(), size.height() - 1));
        drawText(painter, box, Qt::AlignLeft | Qt::AlignBottom, label.second, selected ? orange : grey,
                 p.textSizeA);
    }

    if (p.avgLineVisible) {
        // With plotHeight 100 and limits 0 and 10, an average of 5 lies at int(100 - 47.5) = 52.
        int y = int(p.plotHeight - (p.avgValue - p.minValue) * (p.plotHeight - 5) / range);
        if (y < 0)
            y = p.plotHeight;
        drawAverageLine(p, option, size.width(), y);
    }
}

void ChartDelegate::drawDataLine(DataParameter p, QSize size, QStyleOptionViewItem option) const
{
    const float range = p.maxValue - p.minValue;
    const int n = p.dataJsonArray.size();
    // Two values are the least that make a line, and they keep the division by n - 1 below valid.
    if (p.dataLineVisible && n >= 2) {
        const auto y = [&](double v) {
            // The minimum lands on plotHeight - 1 and the maximum on 4, which leaves a little room
            // at the top.
            return int((p.plotHeight - 1) - float(v - p.minValue) * (p.plotHeight - 5) / range);
        };
        p.painter->setPen(solidPen(orange, 1.2));
        // The first value lies on the left edge and the last on the right: eight values on a 140
        // pixel plot are 20 pixels apart.
        const float step = float(p.plotWidth) / float(n - 1);
        for (int i = 1; i < n; ++i) {
            const QPointF from(int(step * float(i - 1) + p.marginA + 1.2f),
                               y(p.dataJsonArray.at(i - 1).toDouble()));
            const QPointF to(int(step * float(i) + p.marginA), y(p.dataJsonArray.at(i).toDouble()));
            p.painter->drawLine(from, to);
        }
    }
    if (p.avgLineVisible)
        drawAverageLine(p, option, size.width(),
                        int(p.plotHeight - (p.avgValue - p.minValue) * p.plotHeight / range));
}

bool ChartDelegate::editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                                const QModelIndex &index)
{
    if (event->type() == QEvent::MouseButtonPress) {
        const QSize size = model->data(index, ChartSizeRole).toSize();
        const int marginA = model->data(index, MarginARole).toInt();
        const int marginB = model->data(index, MarginBRole).toInt();
        const int mode = model->data(index, ChartModeRole).toInt();
        const int n = model->data(index, DataJsonArrayRole).toJsonArray().size();
        const float slot = n > 0 ? float(size.width() - marginA - marginB) / float(n) : 0.0f;
        if (slot > 0) { // no values: no slots to press
            const int x = int(std::floor(static_cast<QMouseEvent *>(event)->localPos().x() + 0.5));
            // With 4 values on a 160 pixel plot a slot is 40 wide, so a press 50 pixels into the
            // plot gives k = 1: bar 2 in the bar chart, 2 / 4 = 50 percent in the line chart.
            const int k = int(float(x - marginA) / slot);
            float value;
            if (mode == 1)
                value = float(k + 1);
            else if (k < -1)
                value = 0;
            else if (k >= n)
                value = 100;
            else
                value = float(k + 1) / float(n) * 100;
            // The item itself is not changed here; ChartModel::setData passes the value on as a
            // signal.
            model->setData(index, value, ChartClickRole);
        }
    }
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}
