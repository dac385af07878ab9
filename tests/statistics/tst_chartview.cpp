// The small line and bar chart: its model, its setters, what it paints (into an
// image at the chart's size, probed by pixel) and what a press on it reports.

#include "chartdelegate.h"
#include "chartitem.h"
#include "chartmodel.h"
#include "chartview.h"
#include "formchartview.h"

#include <QPainter>
#include <QSignalSpy>
#include <QtTest>

namespace {

// Sets up the chart through ChartView, FormChartView or the bare model, then reads the outcome
// back as model roles, pixels or emitted signals. Painting is checked without a window: render()
// takes the index and size from the model and has the delegate paint into an image, which
// drawnIn() scans with the colour predicates. Views and models are locals of each test, so no
// state passes from one test to the next. The repaint and press tests do show a window, and wait
// until it is exposed, because they depend on delivered events.
const QColor background(0x32, 0x32, 0x32);

QJsonArray values(std::initializer_list<double> list)
{
    QJsonArray a;
    for (double v : list)
        a.append(v);
    return a;
}

// Gives 1, 2, ... n, so ramp(3) holds 1, 2, 3; zero or a negative n gives an empty array.
QJsonArray ramp(int n)
{
    QJsonArray a;
    for (int i = 0; i < n; ++i)
        a.append(i + 1);
    return a;
}

// The chart is the single row of the model, so the index at (0, 0) reaches all its roles.
QModelIndex item(const ChartView &view)
{
    return view.model()->index(0, 0);
}

// The chart painted by its delegate into an image of the chart's size.
QImage render(const ChartView &view)
{
    // Size and data come from the same index, so a call to resizeChart() is enough to change the
    // size of the image a test gets.
    const QModelIndex index = item(view);
    const QSize size = index.data(ChartSizeRole).toSize();
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // Filled with the exact colour isBackground() compares with, so a pixel the delegate leaves
    // alone counts as not drawn.
    image.fill(background);
    QPainter painter(&image);
    QStyleOptionViewItem option;
    option.rect = QRect(QPoint(0, 0), size);
    view.itemDelegate()->paint(&painter, option, index);
    return image;
}

// The background has equal red, green and blue, so its difference is 0 and it passes neither this
// test nor isOrange(). Comparing channels instead of exact colours lets blended edge pixels count
// too, once the difference exceeds the threshold.
bool isBlue(QRgb c) // the average line, the selected bar, the shading
{
    return qBlue(c) - qRed(c) > 30;
}

bool isOrange(QRgb c) // the other bars, the selected dot and date
{
    return qRed(c) - qBlue(c) > 60;
}

// An exact match: a pixel that blending has changed by a single step already counts as drawn.
bool isBackground(QRgb c)
{
    return QColor(c) == background;
}

// Whether anything but background lies in the rectangle.
bool drawnIn(const QImage &image, const QRect &r, bool (*test)(QRgb) = nullptr)
{
    // QRect::bottom() and right() are the last row and column inside the rectangle, hence the <=.
    // QRect(x, 0, 1, 4) scans y = 0 to 3. The rectangle has to lie within the image, since pixel()
    // is not meant for outside positions.
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            const QRgb c = image.pixel(x, y);
            if (test ? test(c) : !isBackground(c))
                return true;
        }
    return false;
}

// Counts the paint events a widget receives.
class PaintCounter : public QObject
{
public:
    int paints = 0;
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Paint)
            ++paints;
        // Returning false lets the event go on to the widget, so counting does not suppress the
        // painting.
        return false;
    }
};

} // namespace

// Qt Test runs the private slots as test functions. A slot whose name ends in _data is not a test
// itself: it fills the table for the slot of the same name, which then runs once per row and reads
// it with QFETCH.
class TestChartView : public QObject
{
    Q_OBJECT

private slots:
    // ---- model ----

    void newChart()
    {
        ChartView view;
        const QModelIndex i = item(view);
        QCOMPARE(view.model()->rowCount(), 1);
        // With margins of 22 and 23 the default width leaves 185 - 22 - 23 = 140 pixels of plot,
        // the figure the shading and press tests count with.
        QCOMPARE(i.data(Qt::SizeHintRole).toSize(), QSize(185, 62));
        QCOMPARE(i.data(ChartSizeRole).toSize(), QSize(185, 62));
        QCOMPARE(i.data(MinValueRole).toFloat(), -1.0f);
        QCOMPARE(i.data(MaxValueRole).toFloat(), 1.0f);
        QCOMPARE(i.data(AvgValueRole).toFloat(), 0.0f);
        QCOMPARE(i.data(AvgLineVisibleRole).toBool(), true);
        QCOMPARE(i.data(DataLineVisibleRole).toBool(), false);
        QCOMPARE(i.data(ChartModeRole).toInt(), 0);
        QCOMPARE(i.data(BarChartTypeRole).toInt(), 0);
        QCOMPARE(i.data(ChartBottomMarginRole).toInt(), 0);
        QCOMPARE(i.data(StartDateRole).toString(), QStringLiteral("01/01"));
        QCOMPARE(i.data(MarginARole).toInt(), 22);
        QCOMPARE(i.data(MarginBRole).toInt(), 23);
        QCOMPARE(i.data(TextSizeARole).toInt(), 8);
        QCOMPARE(i.data(TextSizeBRole).toInt(), 11);
        QVERIFY(i.data(DataJsonArrayRole).toJsonArray().isEmpty());
        QVERIFY(!i.data(Qt::DisplayRole).isValid());
        // There is no second row, so the index is invalid and must yield an invalid QVariant, not
        // the data of row 0.
        QVERIFY(!view.model()->index(1, 0).data(MinValueRole).isValid());
    }

    void clickRoleOnly()
    {
        ChartModel model;
        model.addItem(new ChartItem);
        // A null item must be ignored: the row count stays at 1.
        model.addItem(nullptr);
        QCOMPARE(model.rowCount(), 1);
        QSignalSpy clicks(&model, &ChartModel::clickEvent);
        const QModelIndex i = model.index(0, 0);
        // Writing through setData() is accepted for the click role on a valid index alone. The
        // other roles must return false and emit nothing, even one such as ChartModeRole that can
        // be read.
        QVERIFY(!model.setData(i, 3.0, Qt::EditRole));
        QVERIFY(!model.setData(i, 3.0, ChartModeRole));
        QVERIFY(!model.setData(QModelIndex(), 3.0, ChartClickRole));
        QCOMPARE(clicks.count(), 0);
        QVERIFY(model.setData(i, 2.5, ChartClickRole));
        QCOMPARE(clicks.count(), 1);
        // 2.5 is exact in both double and float, so the comparison is not disturbed by the
        // conversion.
        QCOMPARE(clicks.at(0).at(0).toFloat(), 2.5f);
    }

    // ---- setters ----

    void setDataParameter_data()
    {
        QTest::addColumn<int>("mode");
        // The two columns differ in order: setDataParameter() takes the maximum first, while the
        // stored values are listed minimum first.
        QTest::addColumn<QVector<float>>("given");  // max, min, avg
        QTest::addColumn<QVector<float>>("stored"); // min, max, avg
        // Equal limits would leave a range of zero, so they are spread by mode: 5, 5, 5 becomes 4
        // to 6 around the average for a line, but 5 to 7 with average 6 for bars, which keeps the
        // minimum. Mode 2 stores them unchanged.
        QTest::newRow("line, equal") << 0 << QVector<float>{5, 5, 5} << QVector<float>{4, 6, 5};
        QTest::newRow("bar, equal") << 1 << QVector<float>{5, 5, 5} << QVector<float>{5, 7, 6};
        QTest::newRow("other mode, equal") << 2 << QVector<float>{5, 5, 5} << QVector<float>{5, 5, 5};
        QTest::newRow("in order") << 0 << QVector<float>{10, 2, 4} << QVector<float>{2, 10, 4};
        // Values out of order are refused as a whole: minimum, maximum and average all keep the
        // defaults -1, 1 and 0 of a new chart.
        QTest::newRow("min above max") << 0 << QVector<float>{10, 12, 11} << QVector<float>{-1, 1, 0};
        QTest::newRow("avg above max") << 1 << QVector<float>{10, 2, 11} << QVector<float>{-1, 1, 0};
        QTest::newRow("avg below min") << 0 << QVector<float>{10, 2, 1} << QVector<float>{-1, 1, 0};
    }

    void setDataParameter()
    {
        QFETCH(int, mode);
        QFETCH(QVector<float>, given);
        QFETCH(QVector<float>, stored);
        ChartView view;
        // The mode has to be set before the parameters, because it decides how equal values are
        // spread.
        view.setChartMode(mode);
        view.setDataParameter(given[0], given[1], given[2]);
        const QModelIndex i = item(view);
        QCOMPARE(i.data(MinValueRole).toFloat(), stored[0]);
        QCOMPARE(i.data(MaxValueRole).toFloat(), stored[1]);
        QCOMPARE(i.data(AvgValueRole).toFloat(), stored[2]);
    }

    void setters()
    {
        ChartView view;
        const QModelIndex i = item(view);
        // The bound 100 is accepted. The final -1 must leave 100 standing, which shows that a
        // negative value is ignored; clamping it would have given 0.
        for (float p : {100.0f, 100.5f, -1.0f})
            view.setDataProcessing(p);
        QCOMPARE(i.data(DataProcessingRole).toFloat(), 100.0f);
        view.setDataProcessing(0);
        QCOMPARE(i.data(DataProcessingRole).toFloat(), 0.0f);

        view.setDataJsonArray(values({1, 2, 3}));
        QVERIFY(i.data(DataLineVisibleRole).toBool());
        // An empty array only switches the line off. The earlier values stay in the model, as the
        // check of DataJsonArrayRole shows.
        view.setDataJsonArray({});
        QVERIFY(!i.data(DataLineVisibleRole).toBool());
        QCOMPARE(i.data(DataJsonArrayRole).toJsonArray(), values({1, 2, 3}));

        view.resizeChartMargin(30, 40);
        view.resizeChartText(9, 12);
        view.resizeChart(300, 90);
        view.setStartDate(QStringLiteral("02/25"));
        view.setStartYear(2024);
        view.setBarChartType(1);
        view.setChartBottomMargin(27);
        view.setAvgLineVisible(false);
        QCOMPARE(i.data(MarginARole).toInt(), 30);
        QCOMPARE(i.data(MarginBRole).toInt(), 40);
        QCOMPARE(i.data(TextSizeARole).toInt(), 9);
        QCOMPARE(i.data(TextSizeBRole).toInt(), 12);
        QCOMPARE(item(view).data(Qt::SizeHintRole).toSize(), QSize(300, 90));
        QCOMPARE(i.data(StartDateRole).toString(), QStringLiteral("02/25"));
        QCOMPARE(i.data(StartYearRole).toInt(), 2024);
        QCOMPARE(i.data(BarChartTypeRole).toInt(), 1);
        QCOMPARE(i.data(ChartBottomMarginRole).toInt(), 27);
        QCOMPARE(i.data(AvgLineVisibleRole).toBool(), false);
    }

    void oneChangeOneRepaint()
    {
        ChartView view;
        view.resize(200, 80);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        PaintCounter counter;
        // An item view paints on its viewport, so the filter goes there and not on the view.
        view.viewport()->installEventFilter(&counter);
        // The paints the showing asked for are delivered before counting starts.
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
        }
        counter.paints = 0;

        view.resizeChartMargin(10, 10);
        QTRY_COMPARE(counter.paints, 1);
        // Both setters run before control returns to the event loop, so their update requests must
        // merge into one paint, taking the count from 1 to 2.
        view.setDataJsonArray(ramp(5));
        view.setDataParameter(5, 1, 3);
        QTRY_COMPARE(counter.paints, 2);
        QVERIFY(view.updatesEnabled());
        // No further paint may come in this window: a fixed time is the check.
        QTest::qWait(30);
        QCOMPARE(counter.paints, 2);
    }

    // ---- painting ----

    void axisLabels_data()
    {
        QTest::addColumn<float>("value");
        QTest::addColumn<QString>("label");
        QTest::newRow("120") << 120.0f << "+120";
        QTest::newRow("60") << 60.0f << "+60";
        // Zero carries no sign, other values do. One decimal is kept below ten units and dropped
        // above: 1500 gives +1.5k, 12500 gives +13k.
        QTest::newRow("0") << 0.0f << "0.0";
        QTest::newRow("5") << 5.0f << "+5.0";
        QTest::newRow("-3.2") << -3.2f << "-3.2";
        QTest::newRow("999") << 999.0f << "+999";
        QTest::newRow("1500") << 1500.0f << "+1.5k";
        QTest::newRow("12500") << 12500.0f << "+13k";
        QTest::newRow("-1500") << -1500.0f << "-1.5k";
        QTest::newRow("2500000") << 2500000.0f << "+2.5M";
        QTest::newRow("-2500000") << -2500000.0f << "-2.5M";
        // Small values move to m and u. 0.05 is already written as 50m, while 0.1 still appears as
        // a plain number.
        QTest::newRow("0.05") << 0.05f << "+50m";
        QTest::newRow("-0.05") << -0.05f << "-50m";
        QTest::newRow("0.00005") << 0.00005f << "+50u";
        QTest::newRow("0.1") << 0.1f << "+0.1";
    }

    void axisLabels()
    {
        QFETCH(float, value);
        QTEST(ChartDelegate::axisLabel(value), "label");
    }

    void dateLabels_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("year");
        QTest::addColumn<float>("selected");
        QTest::addColumn<QStringList>("labels"); // "index MM/dd"
        // The selection counts from 1 and the labels from 0, so 5 labels index 4. Four days after
        // 02/25 is 02/29 in a leap year and 03/01 otherwise, which also moves the last of the 28
        // dates from 03/23 to 03/24.
        QTest::newRow("leap year") << 1 << 2024 << 5.0f << QStringList{"0 02/25", "4 02/29", "27 03/23"};
        QTest::newRow("other year") << 1 << 2025 << 5.0f << QStringList{"0 02/25", "4 03/01", "27 03/24"};
        QTest::newRow("no year counts as leap")
            << 1 << 0 << 5.0f << QStringList{"0 02/25", "4 02/29", "27 03/23"};
        // A selected bar next to an end bar takes over that end's label: selecting the 2nd drops
        // index 0, selecting the 27th drops index 27.
        QTest::newRow("second selected") << 1 << 2025 << 2.0f << QStringList{"1 02/26", "27 03/24"};
        QTest::newRow("27th selected") << 1 << 2025 << 27.0f << QStringList{"0 02/25", "26 03/23"};
        QTest::newRow("none selected") << 1 << 2025 << 0.0f << QStringList{"0 02/25", "27 03/24"};
        QTest::newRow("seven bars") << 0 << 2025 << 3.0f
                                    << QStringList{"0 02/25", "1 02/26", "2 02/27", "3 02/28",
                                                   "4 03/01", "5 03/02", "6 03/03"};
        QTest::newRow("other type") << 2 << 2025 << 0.0f << QStringList{};
    }

    void dateLabels()
    {
        QFETCH(int, type);
        QFETCH(int, year);
        QFETCH(float, selected);
        QStringList labels;
        for (const auto &l : ChartDelegate::barDateLabels(QStringLiteral("02/25"), year, type, selected))
            labels << QStringLiteral("%1 %2").arg(l.first).arg(l.second);
        QTEST(labels, "labels");
    }

    void shading()
    {
        ChartView view; // 185 x 62, plot from x = 22, 140 wide
        // The average line is blue as well and would be mistaken for shading.
        view.setAvgLineVisible(false);
        QImage image = render(view);
        QVERIFY(!drawnIn(image, QRect(30, 10, 140, 30), isBlue));

        view.setDataProcessing(50);
        image = render(view);
        // 50 percent of 140 pixels is 70, so the shading covers x = 22 to 91 and x = 92 is the
        // first column left free.
        QVERIFY(isBlue(image.pixel(22, 30)));
        QVERIFY(isBlue(image.pixel(91, 30)));
        QVERIFY(isBackground(image.pixel(92, 30)));
        QVERIFY(isBlue(image.pixel(60, 59))); // down to H - 2 ...
        QVERIFY(!isBlue(image.pixel(60, 60)));
    }

    void dataLine()
    {
        ChartView view;
        view.setAvgLineVisible(false);
        view.setDataParameter(10, 0, 5);
        view.setDataJsonArray(values({0, 10}));
        // From (23, 59) up to (162, 4).
        QVERIFY(drawnIn(render(view), QRect(90, 28, 5, 6), isOrange));
        view.setDataJsonArray({}); // hides the line, keeps the values
        QVERIFY(!drawnIn(render(view), QRect(30, 0, 150, 60), isOrange));
    }

    void averageAtTheMaximum()
    {
        ChartView line;
        line.setDataParameter(10, 0, 10);
        // With the average equal to the maximum the line must still be visible, on the top row of
        // the image.
        QVERIFY(isBlue(render(line).pixel(100, 0)));

        ChartView bars; // plot height 100 - 2 - 30 = 68: the average at 68 - 63 = 5
        bars.resizeChart(400, 100);
        bars.setChartMode(1);
        bars.setChartBottomMargin(30);
        bars.setDataParameter(10, 0, 10);
        bars.setDataJsonArray(values({10}));
        const QImage image = render(bars);
        // The plot is 400 - 22 - 23 = 355 wide. A seventh of it is one slot, so two fourteenths
        // end the first slot, at x = 72, where no bar hides the average line.
        const int between = 22 + int(355 / 14.0 * 2); // between the first two bars
        // Rows 4 to 6 must hold the line expected at 5, and the next check wants rows 0 to 3
        // empty.
        QVERIFY(drawnIn(image, QRect(between, 4, 1, 3), isBlue));
        QVERIFY(!drawnIn(image, QRect(between, 0, 1, 4)));
        const int x = 22 + int(355 / 14.0); // the bar at the maximum ends at y = 4
        QVERIFY(isOrange(image.pixel(x, 4)));
        QVERIFY(isBackground(image.pixel(x, 3)));
    }

    void barsOfZeroAndOfSmallValues()
    {
        ChartView view;
        view.resizeChart(400, 100);
        view.setChartMode(1);
        view.setChartBottomMargin(30);
        view.setAvgLineVisible(false);
        view.setDataParameter(10, 0, 5);
        view.setDataJsonArray(values({4, 0, 6, 0.1})); // bars 5 to 7 have no value at all
        const QImage image = render(view);
        // The base line is at 99 - 30 = 69 and the dots are centred 11 pixels below it, at y = 80.
        const int dotY = 99 - 30 + 11;
        for (int i = 0; i < 7; ++i) {
            const int x = 22 + int(355 / 14.0 * (2 * i + 1));
            // Each of the seven slots has its dot, whether its value is positive, zero or absent.
            QVERIFY2(drawnIn(image, QRect(x - 2, dotY - 2, 5, 5), isBlue), qPrintable(QString::number(i)));
            // The bar for 0.1 must reach y = 64 or higher to be found, though in proportion to a
            // range of 10 it would be less than a pixel tall. Zero and absent values draw no bar.
            const bool bar = i == 0 || i == 2 || i == 3;
            QCOMPARE(drawnIn(image, QRect(x - 2, 5, 5, 60), isOrange), bar);
            // Nothing of a bar below the base line (y = 69), however small its value.
            QVERIFY2(!drawnIn(image, QRect(x - 9, 69, 19, 31), isOrange), qPrintable(QString::number(i)));
        }
        // An empty array leaves a bar chart drawing the values it had.
        view.setDataJsonArray({});
        QVERIFY(drawnIn(render(view), QRect(22 + int(355 / 14.0) - 2, 40, 5, 20), isOrange));
    }

    void dateLabelsUnderTwentyEightBars_data()
    {
        QTest::addColumn<float>("selected");
        QTest::addColumn<QVector<int>>("labelled");
        QTest::newRow("second") << 2.0f << QVector<int>{1, 27};
        QTest::newRow("27th") << 27.0f << QVector<int>{0, 26};
        QTest::newRow("none") << 0.0f << QVector<int>{0, 27};
        QTest::newRow("fifth") << 5.0f << QVector<int>{0, 4, 27};
    }

    void dateLabelsUnderTwentyEightBars()
    {
        QFETCH(float, selected);
        QFETCH(QVector<int>, labelled);
        ChartView view; // slots of 1155 / 28 = 41 pixels: the labels do not overlap
        view.resizeChart(1200, 120);
        view.resizeChartText(10, 11);
        view.setChartMode(1);
        view.setBarChartType(1);
        view.setChartBottomMargin(40);
        view.setAvgLineVisible(false);
        view.setStartDate(QStringLiteral("02/25"));
        view.setDataProcessing(selected);
        const QImage image = render(view);
        for (int i = 0; i < 28; ++i) {
            // The centre of slot i is 22 + 1155 / 56 * (2i + 1); starting at 11 instead of 22 puts
            // the left edge of the box 11 pixels before it. For i = 0 the box covers x = 31 to 54.
            const int x = 11 + int(1155 / 56.0 * (2 * i + 1));
            const QRect box(x, 108, 24, 11);
            QVERIFY2(drawnIn(image, box) == labelled.contains(i), qPrintable(QString::number(i)));
            // Only the selected date is orange. With selection 0 the comparison is against -1, so
            // no label may be.
            if (labelled.contains(i))
                QCOMPARE(drawnIn(image, box, isOrange), float(i) == selected - 1);
        }
    }

    // ---- presses ----

    void presses_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("x");
        QTest::addColumn<float>("value");
        // 140 pixels of plot from x = 22: slots of 14 (10 values) or 20 (7 values).
        QTest::newRow("line, inside") << 0 << 10 << 71 << 40.0f;
        QTest::newRow("line, one slot left") << 0 << 10 << 10 << 10.0f;
        QTest::newRow("line, further left") << 0 << 10 << 5 << 0.0f;
        QTest::newRow("line, right of the last slot") << 0 << 10 << 180 << 100.0f;
        QTest::newRow("line, one value") << 0 << 1 << 100 << 100.0f;
        // A bar chart reports the number of the slot, counted from 1: (71 - 22) / 20 = 2.45 is the
        // third.
        QTest::newRow("bar, third slot") << 1 << 7 << 71 << 3.0f;
        QTest::newRow("bar, one slot left") << 1 << 7 << 10 << 1.0f;
        QTest::newRow("bar, right of the last") << 1 << 7 << 180 << 8.0f;
    }

    void presses()
    {
        QFETCH(int, mode);
        QFETCH(int, count);
        QFETCH(int, x);
        FormChartView form;
        // The form and the chart get the same size, so the x of the press can be worked out from
        // the 185 pixel layout.
        form.setResize(185, 62);
        form.resizeChart(185, 62);
        form.setChartMode(mode);
        form.setData(ramp(count));
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QSignalSpy clicks(&form, &FormChartView::chartClickTriggered);
        QSignalSpy relayed(form.chartView(), &ChartView::clickeEvent);
        QTest::mousePress(form.chartView()->viewport(), Qt::LeftButton, {}, QPoint(x, 30));
        // One press must give exactly one signal from the form and one from the inner view.
        QCOMPARE(clicks.count(), 1);
        QTEST(clicks.at(0).at(0).toFloat(), "value");
        QCOMPARE(relayed.count(), 1);
    }

    void pressWithoutValues()
    {
        FormChartView form;
        form.setResize(185, 62);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QSignalSpy clicks(&form, &FormChartView::chartClickTriggered);
        QTest::mousePress(form.chartView()->viewport(), Qt::LeftButton, {}, QPoint(71, 30));
        // With no values there is no slot to report, so the press stays silent.
        QCOMPARE(clicks.count(), 0);
    }

    void form()
    {
        FormChartView form;
        QCOMPARE(form.objectName(), QStringLiteral("FormChartView"));
        QCOMPARE(form.size(), QSize(400, 300));
        QCOMPARE(form.windowTitle(), QStringLiteral("Form"));
        auto *grid = form.findChild<QWidget *>(QStringLiteral("chartGridWidget"));
        QVERIFY(grid);
        QCOMPARE(form.chartView()->parentWidget(), grid);
        QCOMPARE(form.chartView()->styleSheet(), QStringLiteral("background-color:#323232;border:none;"));
        form.setResize(300, 70);
        QCOMPARE(grid->size(), QSize(300, 70));
        form.setStartYear(2024);
        form.setDataParameter(5, 5, 5);
        // A new form starts in line mode, so the equal values 5, 5, 5 are spread and the maximum
        // becomes 6.
        QCOMPARE(item(*form.chartView()).data(MaxValueRole).toFloat(), 6.0f);
        QCOMPARE(item(*form.chartView()).data(StartYearRole).toInt(), 2024);
    }
};

// The class with Q_OBJECT is defined in this source file, so the generated moc code has to be
// included after it.
QTEST_MAIN(TestChartView)
#include "tst_chartview.moc"
