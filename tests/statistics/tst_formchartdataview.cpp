// The seven-day and four-week panel: its form and sizing, the range title, the
// bars and figures of a range (hand-built records for the figure rules, the
// real reader and day merge for a whole range), buttons and signals.

#include "calorieestimate.h"
#include "chartitem.h"
#include "chartview.h"
#include "daytotals.h"
#include "formchartdataview.h"
#include "formchartview.h"
#include "playbackinfo.h"
#include "tripfixtures.h"
#include "ui_formchartdataview.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>

using namespace TripFixtures;

namespace {

// Prefix of the artwork paths in the expected style sheets. The sheets are compared as whole
// strings, so the path, blanks and semicolons all have to match the panel's text exactly.
const QString art = QStringLiteral(":/image/trevaxoStyle/");

// Reads one value the chart works from. The item at row 0, column 0 of the chart's model carries
// the settings and the bars, each under its own role. An invalid QVariant converts to 0, false or
// an empty string, so a check against such a value cannot tell "unset" from "set to zero".
QVariant chartRole(const FormChartDataView &panel, int role)
{
    const QAbstractItemModel *model = panel.chartView()->chartView()->model();
    return model->data(model->index(0, 0), role);
}

// Returns the bar heights in day order, one number per day of the drawn range. The size is
// therefore the range length, 7 or 28, and an empty vector means that nothing has been drawn yet.
QVector<double> bars(const FormChartDataView &panel)
{
    QVector<double> out;
    for (const QJsonValue &v : chartRole(panel, DataJsonArrayRole).toJsonArray())
        out.append(v.toDouble());
    return out;
}

// Builds a record by hand with the fields the panel's figures are checked on. Distance and climb
// are in metres, speeds in mph and the duration in seconds; what is left out is 0, so a row names
// only what it tests.
PlaybackInfo2_t record(int day, double distance, double speedAvg = 0, double speedMax = 0, double climb = 0,
                       qint64 duration = 0)
{
    PlaybackInfo2_t r;
    r.dayIndex = day;
    // The index counts from 0 and the date from 1 March 2019, padded to two digits: day 4 gives
    // "20190305". Indexes above 30 would not make a real date.
    r.date = QStringLiteral("201903%1").arg(day + 1, 2, 10, QLatin1Char('0'));
    r.distance = distance;
    r.speedAvg = speedAvg;
    r.speedMax = speedMax;
    r.altitudeTotal = climb;
    r.duration = duration;
    return r;
}

// Spells out the expected bars of a range: count zeros, with the listed days filled in. For
// example, days(7, {{1, a}, {4, b}}) gives 0, a, 0, 0, b, 0, 0. The day indexes must be below
// count.
QVector<double> days(int count, std::initializer_list<std::pair<int, double>> values)
{
    QVector<double> out(count, 0.0);
    for (const auto &v : values)
        out[v.first] = v.second;
    return out;
}

// Compares bars with a tolerance, because the panel and the test may multiply by the unit factors
// in a different order. Different lengths are never near.
bool near(const QVector<double> &a, const QVector<double> &b)
{
    if (a.size() != b.size())
        return false;
    // The tolerance is relative for values above 1 and a flat 1e-9 below that: 1000 km may differ
    // by 1e-6, while 0.085 km or an empty day may differ by 1e-9.
    for (int i = 0; i < a.size(); ++i)
        if (std::abs(a[i] - b[i]) > 1e-9 * qMax(1.0, std::abs(b[i])))
            return false;
    return true;
}

// Expected sheet of a 7-day or 4-week button. The chosen button gets the same picture for both
// states, so pressing it shows no change; the other one shows the selected picture while it is
// held down.
QString rangeSheet(const QString &normal, const QString &pressed)
{
    return QStringLiteral("QPushButton {color:#ffffff;border-image: url(%1);width:25px;height:25px;}"
                          "QPushButton:pressed {border-image: url(%2);width:25px;height:25px;}")
        .arg(art + normal, art + pressed);
}

// Expected sheet of a view button. The chosen view is blue and turns gray while pressed; for the
// others the two pictures change places.
QString viewSheet(bool chosen)
{
    const QString blue = art + "playback_chart_square_blue", gray = art + "playback_chart_square_gray";
    return QStringLiteral(
               "QPushButton {color:#323232; border-image:url(%1);padding-left:10px;padding-right:10px; "
               "}QPushButton:pressed {border-image: url(%2);width:10px;height:10px;}")
        .arg(chosen ? blue : gray, chosen ? gray : blue);
}

} // namespace

// Qt Test runs the private slots as test cases and calls a slot once for each row of the slot with
// the same name plus "_data". A failed check returns from the slot at once, so the checks after it
// are not reached in that run. Each case builds its own panel, so no state passes from one to the
// next.
class TestFormChartDataView : public QObject
{
    Q_OBJECT

private slots:
    // Pins what a newly built panel shows before any call, including the sample texts that stay
    // until real data replaces them.
    void form()
    {
        FormChartDataView panel;
        const auto *ui = panel.form();
        QCOMPARE(panel.objectName(), QStringLiteral("FormChartDataView"));
        QCOMPARE(panel.size(), QSize(701, 368));
        QCOMPARE(panel.windowTitle(), QStringLiteral("Form"));
        QCOMPARE(panel.styleSheet(), QStringLiteral("QWidget{background-color:#323232}"));
        QCOMPARE(ui->gridWidget->geometry(), QRect(0, 0, 701, 368));

        // Texts until the first title and refresh.
        QCOMPARE(ui->titleTv->text(), QStringLiteral("2018/12/21 - 2018/12/23"));
        QCOMPARE(ui->unitTv->text(), QStringLiteral("unit : mile"));
        // The extra parentheses around the lists are needed: the preprocessor does not treat
        // braces as grouping, so the commas inside would otherwise split the macro's arguments.
        QCOMPARE((QStringList{ui->data1->text(), ui->data2->text(), ui->data3->text()}),
                 (QStringList{"5.1", "39.2", "1280"}));
        QCOMPARE((QStringList{ui->label_data1unit->text(), ui->label_data2unit->text(),
                              ui->label_data3unit->text()}),
                 (QStringList{"mile", "mile", "cal."}));
        QCOMPARE(ui->data1_LeftTv->text(), QStringLiteral("Daily\nAvg."));
        QCOMPARE(ui->data2_LeftTv->text(), QStringLiteral("Total\nDistance"));
        QCOMPARE(ui->data3_LeftTv->text(), QStringLiteral("Total\nCalorie"));
        QCOMPARE(ui->summary_tv->text(), QStringLiteral("SUMMARY"));
        QCOMPARE(ui->sevenDaysBtn->text(), QStringLiteral("7 Days"));
        QCOMPARE(ui->fourWeeksBtn->text(), QStringLiteral("4 Weeks"));

        // Seven days look chosen; the distance view is chosen; altitude cannot be.
        QCOMPARE(ui->sevenDaysBtn->styleSheet(),
                 rangeSheet("playback_chart_7days_4weeks_selected", "playback_chart_7days_4weeks_selected"));
        QCOMPARE(ui->fourWeeksBtn->styleSheet(),
                 rangeSheet("playback_chart_7days_4weeks", "playback_chart_7days_4weeks_selected"));
        QCOMPARE(ui->distanceBtn->styleSheet(), viewSheet(true));
        QCOMPARE(ui->speedBtn->styleSheet(), viewSheet(false));
        QCOMPARE(ui->altitudeBtn->styleSheet(), viewSheet(false));
        QVERIFY(ui->altitudeBtn->isHidden());
        QVERIFY(ui->distanceBtn->isFlat());
        QVERIFY(!ui->speedBtn->isFlat());
        QCOMPARE(ui->summary_tv->styleSheet(),
                 QStringLiteral("QLabel{color:#323232; border-image:url(%1playback_chart_square_blue);"
                                "padding-left:5px;padding-right:5px;margin-bottom:20px; }")
                     .arg(art));

        // Separators from the artwork.
        QCOMPARE(ui->separationLine_3->pixmap(Qt::ReturnByValue).size(), QSize(1, 27));
        QCOMPARE(ui->separationLine->pixmap(Qt::ReturnByValue).size(), QSize(1, 1038));

        // The bar chart: four-week bars until a range button is used.
        QVERIFY(ui->gridLayout_4->indexOf(panel.chartView()) >= 0);
        // The chart starts with bar type 1, the four-week bars, although the seven-day button
        // already looks chosen. A click on that button or changeBarChartSevenDays() is what brings
        // type 0.
        QCOMPARE(chartRole(panel, ChartModeRole).toInt(), 1);
        QCOMPARE(chartRole(panel, BarChartTypeRole).toInt(), 1);
        QCOMPARE(chartRole(panel, AvgLineVisibleRole).toBool(), true);
        QCOMPARE(panel.chartView()->styleSheet(), QStringLiteral("QWidget{margin-left:25px;}"));

        // Both selections start at 0, which is the distance view and the seven-day range, and the
        // unit starts as miles per hour.
        QCOMPARE(panel.currentDataType(), 0);
        QCOMPARE(panel.currentDaySelectedType(), 0);
        QCOMPARE(panel.currentSpeedUnit(), MPH);
    }

    // ---- sizing ----

    void setResize_data()
    {
        QTest::addColumn<QSize>("size");
        // view buttons and summary, unit, figure titles, figures, unit captions, title, range buttons
        QTest::addColumn<QVector<int>>("fonts");
        QTest::addColumn<int>("spacing");
        QTest::addColumn<QSize>("title");
        QTest::addColumn<QSize>("rangeButton");
        QTest::addColumn<QVector<int>>(
            "summary"); // figure title width, left margin, spacer width, separator height
        QTest::addColumn<QVector<int>>("chart"); // size, text sizes, margins, bottom margin
        QTest::addColumn<QString>("padding");
        // This row is the form's own size, so its numbers are the unscaled ones that the other two
        // rows grow from.
        QTest::newRow("base") << QSize(701, 368) << QVector<int>{18, 11, 15, 26, 11, 18, 17} << 35
                              << QSize(495, 32) << QSize(180, 28) << QVector<int>{65, 10, 70, 27}
                              << QVector<int>{450, 140, 9, 8, 24, 25, 30} << "0";
        // Height alone leaves the listed fonts, the spacing and the widths of title, buttons and
        // chart as they were. Heights grow instead: the title from 32 to 40, the range buttons
        // from 28 to 38, the separators from 27 to 34. The spacer shrinks from 70 to 59 while the
        // left margin doubles.
        QTest::newRow("100 higher") << QSize(701, 468) << QVector<int>{18, 11, 15, 26, 11, 18, 17} << 35
                                    << QSize(495, 40) << QSize(180, 38) << QVector<int>{65, 20, 59, 34}
                                    << QVector<int>{450, 215, 11, 10, 32, 33, 34} << "4.39";
        // With the width raised too, fonts and widths grow as well. The padding goes by the added
        // height: 100 more pixels give 4.39 and 200 more give 8.78.
        QTest::newRow("900 x 568") << QSize(900, 568) << QVector<int>{21, 14, 18, 38, 13, 23, 22} << 62
                                   << QSize(595, 48) << QSize(227, 48) << QVector<int>{131, 31, 48, 42}
                                   << QVector<int>{579, 290, 13, 12, 40, 41, 38} << "8.78";
    }

    // Checks every scaled part against the fixed numbers of the row. Since a larger size is
    // applied first, anything left over from that call would show up as a wrong number here.
    void setResize()
    {
        QFETCH(QSize, size);
        QFETCH(QVector<int>, fonts);
        QFETCH(QVector<int>, summary);
        QFETCH(QVector<int>, chart);
        FormChartDataView panel;
        // Twice: every call works from the base size.
        panel.setResize(1200, 900);
        panel.setResize(size.width(), size.height());
        const auto *ui = panel.form();

        // Equal minimum and maximum sizes pin the widget, so its layout can neither stretch nor
        // squeeze it.
        QCOMPARE(ui->gridWidget->minimumSize(), size);
        QCOMPARE(ui->gridWidget->maximumSize(), size);
        // The chart's widget is given the whole panel size as its minimum, while the chart drawn
        // in it is smaller; ChartSizeRole, checked further down, has 450 x 140 for a panel of 701
        // x 368.
        QCOMPARE(panel.chartView()->minimumSize(), size);

        // Widgets that must share one font size, next to that size. Buttons and labels are mixed,
        // hence the common QWidget pointer.
        const std::pair<QVector<const QWidget *>, int> groups[] = {
            {{ui->distanceBtn, ui->speedBtn, ui->altitudeBtn, ui->summary_tv}, fonts[0]},
            {{ui->unitTv}, fonts[1]},
            {{ui->data1_LeftTv, ui->data2_LeftTv, ui->data3_LeftTv}, fonts[2]},
            {{ui->data1, ui->data2, ui->data3}, fonts[3]},
            {{ui->label_data1unit, ui->label_data2unit, ui->label_data3unit}, fonts[4]},
            {{ui->titleTv}, fonts[5]},
            {{ui->sevenDaysBtn, ui->fourWeeksBtn}, fonts[6]}};
        for (const auto &g : groups)
            for (const QWidget *w : g.first) {
                // pixelSize() is -1 for a font that was set in points, so this also requires the
                // panel to set its fonts in pixels. The message names the widget, because the loop
                // would otherwise hide which one failed.
                QVERIFY2(w->font().pixelSize() == g.second,
                         qPrintable(w->objectName() + ": " + QString::number(w->font().pixelSize())));
                QVERIFY(w->font().italic());
            }
        QVERIFY(ui->summary_tv->font().bold());
        QVERIFY(!ui->unitTv->font().bold());
        QVERIFY(ui->data2_LeftTv->font().bold());
        QVERIFY(!ui->data2->font().bold());
        QVERIFY(ui->titleTv->font().bold());
        // QTEST fetches the named column of the current row itself, which is why the spacing,
        // title and button columns have no QFETCH.
        QTEST(ui->horizontalLayout_btn->spacing(), "spacing");

        QTEST(ui->titleTv->minimumSize(), "title");
        QTEST(ui->titleTv->maximumSize(), "title");
        QTEST(ui->sevenDaysBtn->minimumSize(), "rangeButton");
        QTEST(ui->fourWeeksBtn->maximumSize(), "rangeButton");
        QCOMPARE(ui->data1_LeftTv->minimumWidth(), summary[0]);
        QCOMPARE(ui->data1_LeftTv->maximumWidth(), summary[0]);
        // The casts give the braced list a single element type; grid layouts and a box layout
        // would not deduce to a common one.
        for (const QLayout *l : {static_cast<QLayout *>(ui->gridLayout_data1Left),
                                 static_cast<QLayout *>(ui->gridLayout_data2Left),
                                 static_cast<QLayout *>(ui->gridLayout_data3Left),
                                 static_cast<QLayout *>(ui->horizontalLayout_sumaryLeft)})
            QCOMPARE(l->contentsMargins(), QMargins(summary[1], 0, 0, 0));
        // A spacer has no minimum or maximum width to read, so its size hint is checked. With the
        // Minimum policy that hint is the least width the layout may give it, though it can still
        // grow.
        QCOMPARE(ui->horizontalSpacer_data1Left->sizeHint().width(), summary[2]);
        QCOMPARE(ui->horizontalSpacer_data1Left->sizePolicy().horizontalPolicy(), QSizePolicy::Minimum);
        for (const QLabel *l : {ui->separationLine_2, ui->separationLine_3, ui->separationLine_4})
            QCOMPARE(l->pixmap(Qt::ReturnByValue).size(), QSize(1, summary[3]));

        // The chart gets its measures through the model, so these checks show that setResize()
        // passed them on, not how they are drawn.
        QCOMPARE(chartRole(panel, ChartSizeRole).toSize(), QSize(chart[0], chart[1]));
        QCOMPARE(chartRole(panel, TextSizeARole).toInt(), chart[2]);
        QCOMPARE(chartRole(panel, TextSizeBRole).toInt(), chart[3]);
        QCOMPARE(chartRole(panel, MarginARole).toInt(), chart[4]);
        QCOMPARE(chartRole(panel, MarginBRole).toInt(), chart[5]);
        QCOMPARE(chartRole(panel, ChartBottomMarginRole).toInt(), chart[6]);
        QFETCH(QString, padding);
        // The sheet is compared as text, so the padding must be printed just as in the row, "0"
        // and "4.39", without trailing zeros.
        for (const QLabel *l : {ui->data1, ui->data2, ui->data3})
            QCOMPARE(l->styleSheet(),
                     QStringLiteral("QLabel{color:#ffffff;padding-bottom:%1px;}").arg(padding));
    }

    // ---- range title ----

    void setDataTitle_data()
    {
        QTest::addColumn<QString>("date");
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("format");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("firstDay");
        QTest::addColumn<int>("year");
        // Type 1 covers seven days with both ends counted, so the last day is the first plus 6.
        // The chart's own label is month/day whatever the title's format, and the year is kept
        // apart from it.
        QTest::newRow("seven days") << "20190301" << 1 << 0 << "01 / 03 / 2019  -  07 / 03 / 2019"
                                    << "03/01" << 2019;
        // Type 2 covers 28 days: 1 March plus 27 is 28 March.
        QTest::newRow("four weeks") << "20190301" << 2 << 0 << "01 / 03 / 2019  -  28 / 03 / 2019"
                                    << "03/01" << 2019;
        // Type 0 adds no days, so both ends of the title are the same date.
        QTest::newRow("one day") << "20190301" << 0 << 0 << "01 / 03 / 2019  -  01 / 03 / 2019"
                                 << "03/01" << 2019;
        QTest::newRow("month first") << "20190301" << 1 << 1 << "03 / 01 / 2019  -  03 / 07 / 2019"
                                     << "03/01" << 2019;
        // Six days after 31 December fall in the next year. The chart still keeps the year of the
        // first day, 2018.
        QTest::newRow("over the year's end") << "20181231" << 1 << 2 << "2018 / 12 / 31  -  2019 / 01 / 06"
                                             << "12/31" << 2018;
        // 10 February plus 19 days is the 29th, and 8 more make 8 March. Without the leap day the
        // range would end on 9 March.
        QTest::newRow("leap February") << "20240210" << 2 << 0 << "10 / 02 / 2024  -  08 / 03 / 2024"
                                       << "02/10" << 2024;
        // Without a date the title shows dashes in the places of the digits, and the chart gets an
        // empty first day and year 0, so no older date stays behind.
        QTest::newRow("empty date") << "" << 1 << 0 << "- - / - - / - - - -  -  - - / - - / - - - -"
                                    << "" << 0;
        QTest::newRow("empty date, year first")
            << "" << 1 << 2 << "- - - - / - - / - -  -  - - - - / - - / - -"
            << "" << 0;
        // 30 February does not parse as a date and is handled like an empty one, not moved on into
        // March.
        QTest::newRow("no such day") << "20190230" << 1 << 1 << "- - / - - / - - - -  -  - - / - - / - - - -"
                                     << "" << 0;
        // An unknown format leaves the title; the chart's first day is set all the same.
        QTest::newRow("unknown format") << "20190301" << 1 << 3 << "2018/12/21 - 2018/12/23"
                                        << "03/01" << 2019;
    }

    void setDataTitle()
    {
        QFETCH(QString, date);
        QFETCH(int, type);
        QFETCH(int, format);
        FormChartDataView panel;
        panel.setDataTitle(date, type, DateFormat(format));
        QTEST(panel.form()->titleTv->text(), "title");
        QTEST(chartRole(panel, StartDateRole).toString(), "firstDay");
        QTEST(chartRole(panel, StartYearRole).toInt(), "year");
    }

    // ---- bars and figures ----

    void figures_data()
    {
        QTest::addColumn<QVector<PlaybackInfo2_t>>("records");
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("view");
        QTest::addColumn<int>("unit");
        QTest::addColumn<QVector<double>>("bars");
        QTest::addColumn<QStringList>("figures"); // average, its caption, second figure, its caption

        // Factors from the stored units to the displayed ones: metres to miles, metres to feet and
        // mph to km/h. They have to agree with the panel's own, since the bars are compared to
        // about nine digits.
        const double mi = 0.000621371, ft = 3.28084, kmh = 1.60935;
        // Days without trips count: the average is the sum / 7.
        QTest::newRow("seven days, trips on two")
            << QVector<PlaybackInfo2_t>{record(1, 3000), record(4, 5000)} << 1 << 0 << int(MPH)
            << days(7, {{1, 3000 * mi}, {4, 5000 * mi}}) << QStringList{"0.7", "mile", "5.0", "mile"};
        // Figures switch to metres below 0.1 km; bars stay in km.
        QTest::newRow("four weeks, 85 m") << QVector<PlaybackInfo2_t>{record(10, 85)} << 2 << 0 << int(KMH)
                                          << days(28, {{10, 0.085}}) << QStringList{"3.0", "m", "85.0", "m"};
        // The sum of 1500 km is printed with a prefix as "1.5k", while the average, 1500 / 7 =
        // 214.3, is small enough to stay plain.
        QTest::newRow("1500 km") << QVector<PlaybackInfo2_t>{record(0, 1e6), record(6, 5e5)} << 1 << 0
                                 << int(KMH) << days(7, {{0, 1000}, {6, 500}})
                                 << QStringList{"214.3", "km", "1.5k", "km"};
        // 120 m is about 0.075 mile, so the figures turn to feet: 120 * 3.28084 = 393.7, and a
        // seventh of that is 56.2. The bar stays in miles.
        QTest::newRow("120 m in feet")
            << QVector<PlaybackInfo2_t>{record(2, 120)} << 1 << 0 << int(MPH) << days(7, {{2, 120 * mi}})
            << QStringList{"56.2", "ft", "393.7", "ft"};
        // The maximum is the fastest of the range, not the latest day's.
        QTest::newRow("speed, mph") << QVector<PlaybackInfo2_t>{record(0, 0, 10, 30), record(3, 0, 20, 25)}
                                    << 1 << 1 << int(MPH) << days(7, {{0, 10}, {3, 20}})
                                    << QStringList{"4.3", "mph", "30.0", "mph"};
        // The speeds are stored in mph and converted for display: 30 * 1.60935 = 48.3, and the
        // average is (10 + 20) * 1.60935 / 7 = 6.9.
        QTest::newRow("speed, km/h") << QVector<PlaybackInfo2_t>{record(0, 0, 10, 30), record(3, 0, 20, 25)}
                                     << 1 << 1 << int(KMH) << days(7, {{0, 10 * kmh}, {3, 20 * kmh}})
                                     << QStringList{"6.9", "kmh", "48.3", "kmh"};
        // Bars show sizes; figures keep the sign and take the negative prefixes.
        QTest::newRow("altitude, ft, negative")
            << QVector<PlaybackInfo2_t>{record(0, 0, 0, 0, -2000), record(1, 0, 0, 0, 500)} << 1 << 2
            << int(MPH) << days(7, {{0, 2000 * ft}, {1, 500 * ft}})
            << QStringList{"-703.0", "ft", "-4.9k", "ft"};
        // Altitude goes by the speed unit too, KMH giving metres and MPH feet. The average divides
        // by all 28 days: 70 / 28 = 2.5.
        QTest::newRow("altitude, m") << QVector<PlaybackInfo2_t>{record(0, 0, 0, 0, 70)} << 2 << 2 << int(KMH)
                                     << days(28, {{0, 70}}) << QStringList{"2.5", "m", "70.0", "m"};
        // A day's later records are neither charted nor counted (the first one
        // carries the day's totals).
        QTest::newRow("later records of a day")
            << QVector<PlaybackInfo2_t>{record(0, 1000), record(0, 5000), record(1, 2000)} << 1 << 0
            << int(KMH) << days(7, {{0, 1.0}, {1, 2.0}}) << QStringList{"0.4", "km", "3.0", "km"};
        // With nothing to add up the figures are zero in the small unit, as zero is below the
        // limit for miles, and the range still draws seven empty bars.
        QTest::newRow("no records") << QVector<PlaybackInfo2_t>{} << 1 << 0 << int(MPH) << days(7, {})
                                    << QStringList{"0.0", "ft", "0.0", "ft"};
    }

    // Sets unit and view first and hands over the records last, so the one refresh that has data
    // already uses both. Then it compares the bars, the values the chart scales by, and the
    // printed figures.
    void figures()
    {
        QFETCH(QVector<PlaybackInfo2_t>, records);
        QFETCH(int, type);
        QFETCH(int, view);
        QFETCH(int, unit);
        QFETCH(QVector<double>, bars);
        FormChartDataView panel;
        panel.setSpeedUnit(SpeedUnit(unit));
        if (view == 1)
            panel.form()->speedBtn->click();
        else if (view == 2)
            panel.form()->altitudeBtn->click(); // hidden, but the view exists
        panel.setChartData(records, type);
        const auto *ui = panel.form();

        // The local variable bars hides the helper of the same name, so the helper is called with
        // a leading "::". value(0) gives 0 for an empty vector, which keeps the message usable
        // when no bars came out.
        QVERIFY2(near(::bars(panel), bars), qPrintable(QString::number(::bars(panel).value(0))));
        double max = 0, sum = 0;
        for (double b : bars) {
            max = qMax(max, b);
            sum += b;
        }
        if (max > 0) { // the chart spreads a zero range itself
            QCOMPARE(chartRole(panel, MaxValueRole).toFloat(), float(max));
            QCOMPARE(chartRole(panel, MinValueRole).toFloat(), 0.0f);
            // The average line is the mean of the drawn bars, empty days included, and can differ
            // from the printed average. In the row with negative altitude the bars give (6561.7 +
            // 1640.4) / 7 = 1171.7 ft, while the figure is -703.0.
            QCOMPARE(chartRole(panel, AvgValueRole).toFloat(), float(sum / bars.size()));
        }
        QTEST((QStringList{ui->data1->text(), ui->label_data1unit->text(), ui->data2->text(),
                           ui->label_data2unit->text()}),
              "figures");
        QCOMPARE(ui->data3->text(), QStringLiteral("0")); // no body data
    }

    // Type 0 stands for no range here and type 5 for an unknown one. Neither has a number of days
    // to divide by, so the averages must come out as plain zeros, not as infinity or NaN.
    void noRange()
    {
        FormChartDataView panel;
        panel.setChartData({}, 0);
        QVERIFY(bars(panel).isEmpty());
        QVERIFY(std::isfinite(chartRole(panel, AvgValueRole).toFloat()));
        QCOMPARE(panel.form()->data1->text(), QStringLiteral("0.0"));
        QCOMPARE(panel.form()->data2->text(), QStringLiteral("0.0"));
        QCOMPARE(panel.form()->data3->text(), QStringLiteral("0"));

        // Bars drawn before stay; the figures still count the records.
        panel.setChartData({record(0, 5000)}, 1);
        panel.setChartData({record(0, 9000)}, 5);
        QCOMPARE(bars(panel).size(), 7);
        QVERIFY(std::isfinite(chartRole(panel, AvgValueRole).toFloat()));
        QCOMPARE(panel.form()->data1->text(), QStringLiteral("0.0"));
        // 9000 m is 5.6 miles, so the total comes from the new record, although the bars were left
        // alone.
        QCOMPARE(panel.form()->data2->text(), QStringLiteral("5.6"));
    }

    // A change of unit recalculates the bars, the figures and the small captions beside the
    // figures, while the "unit :" caption above the chart keeps its text.
    void setSpeedUnitRefreshesFiguresNotCaptions()
    {
        FormChartDataView panel;
        panel.setChartData({record(0, 0, 10, 30)}, 1);
        panel.form()->speedBtn->click();
        QCOMPARE(panel.form()->unitTv->text(), QStringLiteral("unit : mph"));
        panel.setSpeedUnit(KMH);
        QCOMPARE(panel.form()->data2->text(), QStringLiteral("48.3"));
        QCOMPARE(panel.form()->label_data2unit->text(), QStringLiteral("kmh"));
        QCOMPARE(bars(panel).at(0), 10 * 1.60935);
        QCOMPARE(panel.form()->unitTv->text(), QStringLiteral("unit : mph")); // only a view button renews it
    }

    // The duration counts in whole minutes and the seconds left over are dropped. The 125 s row
    // shows it: 577.353 * 2 / 60 = 19.2, whereas the exact 2.08 minutes would print as 20.
    void calories_data()
    {
        QTest::addColumn<QVector<PlaybackInfo2_t>>("records");
        QTest::addColumn<QString>("calories");
        // Records hold mph and the estimate works in km/h, so this is the stored speed that comes
        // back as 20 km/h.
        const double mph20 = 20 * CalorieEstimate::MphPerKmh;
        // 577.353 a full hour at 20 km/h for the body below.
        QTest::newRow("one hour") << QVector<PlaybackInfo2_t>{record(0, 0, mph20, 0, 0, 3600)} << "577";
        QTest::newRow("59 s adds nothing") << QVector<PlaybackInfo2_t>{record(0, 0, mph20, 0, 0, 59)} << "0";
        QTest::newRow("125 s count 2 minutes")
            << QVector<PlaybackInfo2_t>{record(0, 0, mph20, 0, 0, 125)} << "19";
        // A full hour gives 577.353 and half an hour 288.677; together that is 866.03, printed
        // without decimals.
        QTest::newRow("two days") << QVector<PlaybackInfo2_t>{record(0, 0, mph20, 0, 0, 3600),
                                                              record(3, 0, mph20, 0, 0, 1800)}
                                  << "866";
        QTest::newRow("later record of a day")
            << QVector<PlaybackInfo2_t>{record(0, 0, mph20, 0, 0, 3600), record(0, 0, mph20, 0, 0, 3600)}
            << "577";
    }

    // The records come before the body data, so the figure has to be renewed by
    // setBodydataParameter() alone, from the records the panel still holds. Taking the gender away
    // again must bring it back to zero.
    void calories()
    {
        QFETCH(QVector<PlaybackInfo2_t>, records);
        FormChartDataView panel;
        panel.setChartData(records, 1);
        QCOMPARE(panel.form()->data3->text(), QStringLiteral("0"));
        panel.setBodydataParameter(30, 5, 10, 160, 1);
        QTEST(panel.form()->data3->text(), "calories");
        panel.setBodydataParameter(30, 5, 10, 160, 0); // no gender
        QCOMPARE(panel.form()->data3->text(), QStringLiteral("0"));
    }

    // getCalorie() takes km/h and minutes. The speed is narrowed to float, which decides the step
    // a speed falls in when it lies right at a limit; the expected value here is the daily basal
    // rate times 4, for one hour out of 24.
    void getCalorieInSinglePrecision()
    {
        FormChartDataView panel;
        panel.setBodydataParameter(30, 5, 10, 160, 1);
        QVERIFY(qAbs(panel.getCalorie(20, 60) - 577.353) < 0.001);
        // 9.32055 mph is just above 15 km/h in double precision, exactly 15 in single.
        QCOMPARE(panel.getCalorie(float(9.32055 / CalorieEstimate::MphPerKmh), 60),
                 CalorieEstimate::basalMetabolicRate(30, 5, 10, 160, 1) * 4.0 / 24);
        // QCOMPARE's fuzzy match for doubles is relative and leaves no room around zero, so no
        // minutes must give exactly 0.
        QCOMPARE(panel.getCalorie(20, 0), 0.0);
    }

    // A range read by the real reader and merged per day as the controller does.
    void rangeFromTripFiles()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // QVERIFY expands to a bare return, which does not compile in a lambda that returns a
        // path, so a failed write ends the program through qFatal.
        const auto write = [&dir](const QString &name, const QByteArray &bytes) {
            const QString path = dir.filePath(name);
            if (!writeFile(path, bytes))
                qFatal("cannot write %s", qPrintable(path));
            return path;
        };
        // The records are 5 s apart: 120 make 10 minutes, 720 an hour and 360 half an hour. The
        // other two trips repeat one position and so add no distance, which leaves this trip as
        // the source of the expected total.
        QVector<Record> fast = movingTrip(120, 34.1, -118.1, 7); // 10 min
        const QStringList paths = {
            write("20190301080000.TXT", tripBytes(QVector<Record>(720, at(34.1, -118.1, 100, 20)))), // 1 h
            write("20190301180000.TXT", tripBytes(fast)),
            write("20190303090000.TXT", tripBytes(QVector<Record>(360, at(34.1, -118.1, 100, 12)))), // 30 min
        };
        QVector<PlaybackInfo2_t> range = PlaybackInfo(QString()).getContinuousMetadata(paths);
        QCOMPARE(range.size(), 3);
        // Copied before the merge, because mergeDayTotals() changes the records in place.
        const double secondTripDistance = range.at(1).distance;
        // More than 1 km keeps the figure in kilometres, as the expected text further down
        // assumes, and makes sure the total is not trivially zero.
        QVERIFY(secondTripDistance > 1000);
        mergeDayTotals(range, QDate(2019, 3, 1), 7);

        FormChartDataView panel;
        panel.setSpeedUnit(KMH);
        panel.setBodydataParameter(30, 5, 10, 160, 1);
        panel.setChartData(range, 1);
        // Both trips of 1 March end up in bar 0. The trip on 3 March stood still, so bar 2 is 0
        // like the days without trips.
        QVERIFY(near(bars(panel), days(7, {{0, secondTripDistance * 0.001}})));
        QCOMPARE(panel.form()->data2->text(), QString::number(secondTripDistance * 0.001, 'f', 1));

        // Calories of the merged days: day 1 for 70 minutes at its duration-weighted speed, day 3 half an
        // hour at 12.
        const auto kcal = [](const PlaybackInfo2_t &r) {
            // Follows the panel's arithmetic step by step: the speed goes through float, and the
            // minutes are cut to a whole number, 4200 s giving 70. Doing it in double throughout
            // could land in another speed step.
            return CalorieEstimate::estimate(30, 5, 10, 160, 1,
                                             double(float(r.speedAvg / CalorieEstimate::MphPerKmh)),
                                             int(float(r.duration) / 60));
        };
        // 3600 s and 600 s of the two trips on the first day add up to 4200 in the day's first
        // record. The second record stays in the list, so the third day is still at index 2.
        QCOMPARE(range.at(0).duration, qint64(4200));
        // The sum is rounded once, after adding; rounding each day first could be off by one.
        QCOMPARE(panel.form()->data3->text(), QString::number(kcal(range.at(0)) + kcal(range.at(2)), 'f', 0));

        panel.form()->speedBtn->click();
        QCOMPARE(panel.form()->data2->text(),
                 QString::number(qMax(range.at(0).speedMax, range.at(2).speedMax) * 1.60935, 'f', 1));
    }

    // ---- buttons and signals ----

    void rangeButtons()
    {
        FormChartDataView panel;
        panel.setChartData({record(0, 5000), record(3, 1000)}, 1);
        // The spies have to be connected before the first click, since they record only what is
        // emitted after that.
        QSignalSpy seven(&panel, &FormChartDataView::chartSevenDaysTypeTriggered);
        QSignalSpy four(&panel, &FormChartDataView::chartFourWeeksTypeTriggered);
        const auto *ui = panel.form();

        // The seven-day button already looks chosen, yet a click still sends the signal and
        // switches the bars.
        ui->sevenDaysBtn->click();
        QCOMPARE(chartRole(panel, BarChartTypeRole).toInt(), 0);
        QCOMPARE(seven.count(), 1);
        QCOMPARE(four.count(), 0);

        // Four weeks: the records held so far are redrawn with the new bars;
        // the range changes only with the controller's answer.
        ui->fourWeeksBtn->click();
        QCOMPARE(chartRole(panel, BarChartTypeRole).toInt(), 1);
        QCOMPARE(four.count(), 1);
        QCOMPARE(seven.count(), 1);
        // The panel's selection counts from 0, with 1 for four weeks, while setChartData() and
        // setDataTitle() take 1 for seven days and 2 for four weeks. The two numbers must not be
        // mixed up.
        QCOMPARE(panel.currentDaySelectedType(), 1);
        QCOMPARE(bars(panel).size(), 7);
        QCOMPARE(ui->sevenDaysBtn->styleSheet(),
                 rangeSheet("playback_chart_7days_4weeks", "playback_chart_7days_4weeks_selected"));
        QCOMPARE(ui->fourWeeksBtn->styleSheet(),
                 rangeSheet("playback_chart_7days_4weeks_selected", "playback_chart_7days_4weeks_selected"));
        // Day 20 exists only in a 28-day range, so this stands for the answer that finally changes
        // the length of the chart.
        panel.setChartData({record(20, 5000)}, 2);
        QCOMPARE(bars(panel).size(), 28);

        ui->sevenDaysBtn->click();
        QCOMPARE(ui->sevenDaysBtn->styleSheet(),
                 rangeSheet("playback_chart_7days_4weeks_selected", "playback_chart_7days_4weeks_selected"));
        QCOMPARE(ui->fourWeeksBtn->styleSheet(),
                 rangeSheet("playback_chart_7days_4weeks", "playback_chart_7days_4weeks_selected"));
        QCOMPARE(seven.count(), 2);
    }

    // The view numbers are 0 for distance, 1 for speed and 2 for altitude. The altitude rows work
    // although its button is hidden, because click() does not need a visible button.
    void viewButtons_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("view");
        QTest::addColumn<int>("unit");
        QTest::addColumn<QString>("unitCaption");
        QTest::addColumn<QString>("secondTitle");
        QTest::newRow("speed, mph") << "speedBtn" << 1 << int(MPH) << "unit : mph"
                                    << "Max\nSpeed";
        QTest::newRow("speed, km/h") << "speedBtn" << 1 << int(KMH) << "unit : kmh"
                                     << "Max\nSpeed";
        QTest::newRow("altitude, mph") << "altitudeBtn" << 2 << int(MPH) << "unit : ft"
                                       << "Total\nAltitude";
        QTest::newRow("altitude, km/h") << "altitudeBtn" << 2 << int(KMH) << "unit : m"
                                        << "Total\nAltitude";
        QTest::newRow("distance, km/h") << "distanceBtn" << 0 << int(KMH) << "unit : km"
                                        << "Total\nDistance";
    }

    void viewButtons()
    {
        QFETCH(QString, button);
        QFETCH(int, view);
        QFETCH(int, unit);
        FormChartDataView panel;
        // The unit is set before any click, as the "unit :" caption is renewed by the view buttons
        // and not by setSpeedUnit().
        panel.setSpeedUnit(SpeedUnit(unit));
        panel.form()->speedBtn->click(); // away from the start view first
        // The button is looked up by its object name, so the names in the rows must match those in
        // the form; findChild() returns null for an unknown name.
        panel.findChild<QPushButton *>(button)->click();
        QCOMPARE(panel.currentDataType(), view);
        QTEST(panel.form()->unitTv->text(), "unitCaption");
        QTEST(panel.form()->data2_LeftTv->text(), "secondTitle");
        const QPushButton *buttons[] = {panel.form()->distanceBtn, panel.form()->speedBtn,
                                        panel.form()->altitudeBtn};
        // Exactly one of the three may look chosen. The loop index doubles as the view number, so
        // the array has to stay in the order distance, speed, altitude.
        for (int i = 0; i < 3; ++i)
            QCOMPARE(buttons[i]->styleSheet(), viewSheet(i == view));
    }

    // Checks the bar highlight set from outside and the way back, from a mouse press on the chart
    // to the panel's signal.
    void barClickAndSelection()
    {
        FormChartDataView panel;
        panel.setResize(701, 368);
        // A new panel has four-week bars, so the seven-day type is set explicitly before the bars
        // are pressed.
        panel.changeBarChartSevenDays();
        panel.setChartData({record(0, 5000), record(2, 3000)}, 1);
        panel.show();
        // The presses need a viewport with its real size and a chart laid out in it, hence the
        // wait until the window is on screen.
        QVERIFY(QTest::qWaitForWindowExposed(&panel));

        // setSelectedBall() puts the highlight on 1, and setDataProcessing() moves it to the given
        // number.
        panel.setSelectedBall();
        QCOMPARE(chartRole(panel, DataProcessingRole).toFloat(), 1.0f);
        panel.setDataProcessing(3);
        QCOMPARE(chartRole(panel, DataProcessingRole).toFloat(), 3.0f);

        // A press on a bar reports its number, unchanged.
        QSignalSpy own(panel.chartView(), &FormChartView::chartClickTriggered);
        QSignalSpy relayed(&panel, &FormChartDataView::dateSelectedHighlightTriggered);
        QWidget *viewport = panel.chartView()->chartView()->viewport();
        // The place of the bars is not known here, so the press moves right in steps of 4 pixels,
        // at a height of 60, until the chart reports a hit. The event is delivered directly, so
        // the spy is up to date before the next step and the loop ends with exactly one signal.
        for (int x = 0; x < viewport->width() && own.isEmpty(); x += 4)
            QTest::mousePress(viewport, Qt::LeftButton, {}, QPoint(x, 60));
        QCOMPARE(own.count(), 1);
        QCOMPARE(relayed.count(), 1);
        const float bar = relayed.at(0).at(0).toFloat();
        QCOMPARE(bar, own.at(0).at(0).toFloat());
        // Bars are numbered from 1, unlike dayIndex, which starts at 0. The value travels as a
        // float but has to be a whole number within the seven days.
        QVERIFY(bar >= 1 && bar <= 7 && bar == std::floor(bar));
    }
};

// Supplies main() with the application object that widgets need. The moc output is included after
// it because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TestFormChartDataView)
#include "tst_formchartdataview.moc"
