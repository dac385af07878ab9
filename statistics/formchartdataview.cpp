/*
 * Shows a bar chart of 7 or 28 days with three figures: the average, the total or top speed, and
 * the calories. Records, range type, unit, view and body data are kept as state, and the figures
 * are recomputed from the stored records when one of them changes. updateChartData makes one bar
 * per day and then calls setRightData, which sums the records again for the figures. The range
 * buttons set the number of bars and emit a signal, but the range type itself changes only in
 * setChartData. setResize works out the sizes from the panel's width and height.
 */
#include "formchartdataview.h"

#include "calorieestimate.h"
#include "formchartview.h"
#include "tripfigures.h"
#include "ui_formchartdataview.h"
#include "vexa_global.h"

#include <QDate>
#include <QJsonArray>
#include <QJsonObject>
#include <QPixmap>

#include <climits>
#include <cmath>

using namespace TripFigures;

namespace {

// The calendar-mode panels' pictures live in this folder, named by base name
// without suffix (the image loader completes ".svg").
const QString artFolder = QStringLiteral(":/image/trevaxoStyle/");

QString art(const char *baseName)
{
    return artFolder + QLatin1String(baseName);
}

const QString rangeSheet =
    QStringLiteral("QPushButton {color:#ffffff;border-image: url(%1);width:25px;height:25px;}"
                   "QPushButton:pressed {border-image: url(%2);width:25px;height:25px;}");
const QString viewSheet =
    QStringLiteral("QPushButton {color:#323232; border-image:url(%1);padding-left:10px;padding-right:10px; }"
                   "QPushButton:pressed {border-image: url(%2);width:10px;height:10px;}");

enum View { DistanceView = 0, SpeedView = 1, AltitudeView = 2 };

// One bar of a day: km or miles, km/h or mph, metres or feet.
double barValue(const PlaybackInfo2_t &r, int view, SpeedUnit unit)
{
    // A unit that is neither KMH nor MPH leaves the stored figure unscaled.
    const bool kmh = unit == KMH;
    const bool mph = unit == MPH;
    switch (view) {
    case DistanceView:
        return r.distance * (kmh ? MetresToKm : mph ? MetresToMiles : 1.0);
    case SpeedView:
        // Speeds are stored in miles per hour, so only km/h needs a factor.
        return r.speedAvg * (kmh ? MphToKmh : 1.0);
    case AltitudeView:
        return r.altitudeTotal * (mph ? MetresToFeet : 1.0);
    default:
        return 0;
    }
}

// A distance in metres in the unit it is shown in, with its caption: metres
// or feet below a tenth of a kilometre or mile.
double distanceFigure(double metres, SpeedUnit unit, QString *caption)
{
    // The unit is chosen after conversion: 99 m is 0.099 km and stays in metres, 150 m becomes
    // 0.15 km.
    if (unit == KMH) {
        const double km = metres * MetresToKm;
        if (km < 0.1) {
            *caption = QStringLiteral("m");
            return metres;
        }
        *caption = QStringLiteral("km");
        return km;
    }
    // The same limit in miles lies higher: 150 m is about 0.093 miles and is still given in feet.
    if (unit == MPH) {
        const double mi = metres * MetresToMiles;
        if (mi < 0.1) {
            *caption = QStringLiteral("ft");
            return metres * MetresToFeet;
        }
        *caption = QStringLiteral("mile");
        return mi;
    }
    // For another unit the caption is left alone, so the caller must fill it in beforehand.
    return metres;
}

// Whole minutes of a record's seconds, counted in single precision.
int recordMinutes(qint64 seconds)
{
    // The fraction is dropped: 3599 seconds count as 59 minutes. Anything under a minute counts as
    // 0, for which the calorie estimate is 0. The limit below keeps the conversion to int within
    // range.
    const float minutes = float(seconds) / 60;
    return minutes < 2147483520.0f ? int(minutes) : INT_MAX; // the largest float below 2^31
}

void setPixelSize(QFont &font, double size)
{
    font.setPixelSize(qMax(1, int(size))); // a panel laid out at a tiny size still gets a valid font
}

} // namespace

FormChartDataView::FormChartDataView(QWidget *parent) : QWidget(parent), ui(new Ui::FormChartDataView)
{
    // The widgets must exist before initUI styles them, initChart adds to their layout and the
    // buttons are connected.
    ui->setupUi(this);
    initUI();
    initChart();
    connect(ui->sevenDaysBtn, &QPushButton::clicked, this, &FormChartDataView::changeBarChartSevenDays);
    connect(ui->fourWeeksBtn, &QPushButton::clicked, this, &FormChartDataView::changeBarChartFourWeeks);
    connect(ui->distanceBtn, &QPushButton::clicked, this, &FormChartDataView::displayDistanceData);
    connect(ui->speedBtn, &QPushButton::clicked, this, &FormChartDataView::displaySpeedData);
    connect(ui->altitudeBtn, &QPushButton::clicked, this, &FormChartDataView::displayAltitudeData);
}

FormChartDataView::~FormChartDataView()
{
    delete ui;
}

void FormChartDataView::initUI()
{
    QPixmap picture;
    // A picture that does not load leaves its labels as they are.
    if (picture.load(art("playback_chart_line_blue"))) {
        const QPixmap line = picture.scaled(1, 27, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        for (QLabel *l : {ui->separationLine_2, ui->separationLine_3, ui->separationLine_4})
            l->setPixmap(line);
    }
    if (picture.load(art("playback_chart_line")))
        ui->separationLine->setPixmap(
            picture.scaled(1, 1038, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));

    // Distance is drawn as the chosen view at the start; displayData later swaps the same two
    // pictures between the buttons.
    ui->distanceBtn->setStyleSheet(
        viewSheet.arg(art("playback_chart_square_blue"), art("playback_chart_square_gray")));
    const QString other = viewSheet.arg(art("playback_chart_square_gray"), art("playback_chart_square_blue"));
    ui->speedBtn->setStyleSheet(other);
    ui->altitudeBtn->setStyleSheet(other);

    ui->summary_tv->setStyleSheet(
        QStringLiteral("QLabel{color:#323232; border-image:url(%1);padding-left:5px;"
                       "padding-right:5px;margin-bottom:20px; }")
            .arg(art("playback_chart_square_blue")));
    // The altitude button is hidden here but stays connected, so its view works as soon as the
    // button is shown.
    ui->altitudeBtn->hide();
}

void FormChartDataView::initChart()
{
    // Adding the chart to the layout gives it a parent widget, which deletes it; the destructor
    // therefore deletes only ui.
    chart = new FormChartView;
    ui->gridLayout_4->addWidget(chart, 0, 0, Qt::AlignLeft);
    chart->setChartMode(1);
    // The chart starts with 28 bars; changeBarChart switches the number later.
    chart->setBarChartType(1);
    chart->setAvgLineVisible(true);
    chart->setStyleSheet(QStringLiteral("QWidget{margin-left:25px;}"));
    connect(chart, &FormChartView::chartClickTriggered, this,
            &FormChartDataView::dateSelectedHighlightTriggered);
}

// Scales the layout linearly: each size is a base value plus a factor times the distance from a
// base panel size. At 701 x 368 the chart is 450 x 140; at 801 x 468 it is 0.65 x 100 + 450 = 515
// by 0.75 x 100 + 140 = 215. Nothing is derived from the previous size, so repeated calls do not
// add up rounding errors.
void FormChartDataView::setResize(int w, int h)
{
    const int dw = w - 701;
    const int dh = h - 368;
    const int dx = w - 720;
    const double m = 0.0439 * dh;

    ui->gridWidget->setFixedSize(w, h);
    chart->setFixedSize(w, h);
    chart->setResize(w, h);
    chart->resizeChart(int(0.65 * dw + 450), int(0.75 * dh + 140));
    chart->resizeChartText(int(9 + 0.022 * dh), int(0.022 * dh + 8));
    chart->resizeChartMargin(int(24 + 0.08 * dh), int(0.08 * dh + 25));
    chart->setChartBottomMargin(int(30 + m));

    ui->titleTv->setFixedSize(int((w - 710) * 0.5012 + 500), int(0.0834 * dh + 32));

    // One font object is changed step by step and copied into the widgets, so each setFont takes
    // the weight and size set last before it. Moving a block changes the fonts that follow. Italic
    // is set once and holds for all of them.
    QFont font = VEXA_global::getGlobalFont(true);
    font.setItalic(true);
    font.setWeight(75);
    setPixelSize(font, 0.016 * dx + 19);
    for (QWidget *wd : {static_cast<QWidget *>(ui->distanceBtn), static_cast<QWidget *>(ui->speedBtn),
                        static_cast<QWidget *>(ui->altitudeBtn), static_cast<QWidget *>(ui->summary_tv)})
        wd->setFont(font);
    ui->horizontalLayout_btn->setSpacing(int(0.1367 * dx + 38));
    font.setWeight(50);
    setPixelSize(font, 12 + 0.015 * dx);
    ui->unitTv->setFont(font);
    font.setWeight(75);
    setPixelSize(font, 0.015 * dx + 16);
    for (QLabel *l : {ui->data1_LeftTv, ui->data2_LeftTv, ui->data3_LeftTv})
        l->setFont(font);
    font.setWeight(50);
    setPixelSize(font, 0.06 * dx + 28);
    // The padding under the figures is the same m that enlarges the chart's bottom margin, written
    // with up to six digits because it need not be whole.
    const QString figureSheet =
        QStringLiteral("QLabel{color:#ffffff;padding-bottom:%1px;}").arg(QString::number(m, 'g', 6));
    for (QLabel *l : {ui->data1, ui->data2, ui->data3}) {
        l->setFont(font);
        l->setStyleSheet(figureSheet);
    }
    setPixelSize(font, 0.01 * dx + 12);
    for (QLabel *l : {ui->label_data1unit, ui->label_data2unit, ui->label_data3unit})
        l->setFont(font);
    font.setWeight(75);
    setPixelSize(font, 19 + 0.025 * dx);
    ui->titleTv->setFont(font);
    setPixelSize(font, 0.025 * dx + 18);
    ui->sevenDaysBtn->setFont(font);
    ui->fourWeeksBtn->setFont(font);

    QPixmap picture;
    // The line is loaded again instead of scaling the label's present pixmap, which would lose
    // quality with every resize.
    if (picture.load(art("playback_chart_line_blue"))) {
        const QPixmap line =
            picture.scaled(1, int(0.079 * dh + 27), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        for (QLabel *l : {ui->separationLine_2, ui->separationLine_3, ui->separationLine_4})
            l->setPixmap(line);
    }

    const double v = 0.10965 * dh;
    for (QLayout *l :
         {static_cast<QLayout *>(ui->gridLayout_data1Left), static_cast<QLayout *>(ui->gridLayout_data2Left),
          static_cast<QLayout *>(ui->gridLayout_data3Left),
          static_cast<QLayout *>(ui->horizontalLayout_sumaryLeft)})
        l->setContentsMargins(int(10 + v), 0, 0, 0);
    // The spacer gives up what the left margin gained, so the two together stay near 80 pixels:
    // with dh = 100 they are 20 and 59.
    ui->horizontalSpacer_data1Left->changeSize(int(70 - v), 1, QSizePolicy::Minimum, QSizePolicy::Minimum);
    // Changing a spacer's size does not make the layout recompute by itself, so it has to be
    // invalidated.
    ui->gridLayout_data1Left->invalidate();

    const QSize rangeButton(int(0.2392 * dw + 180), int(0.1009 * dh + 28));
    ui->sevenDaysBtn->setFixedSize(rangeButton);
    ui->fourWeeksBtn->setFixedSize(rangeButton);
    ui->data1_LeftTv->setFixedWidth(int(0.335 * dw + 65));
}

// Passes the start day to the chart and writes the range as the title. The chart is set before the
// format is looked at, so an unknown format still moves the bar dates and only leaves the title as
// it was.
void FormChartDataView::setDataTitle(QString date, int type, DateFormat format)
{
    const QDate start = QDate::fromString(date, QStringLiteral("yyyyMMdd"));
    chart->setStartDate(start.toString(QStringLiteral("MM/dd")));
    chart->setStartYear(start.year()); // 0 for a date that did not parse: the chart counts it as a leap year
    // Both ends belong to the range, hence 27 and 6 days: from 20240201 type 2 ends on 28 February
    // and type 1 on 7 February. For other types the start day is also the end.
    QDate end = start;
    if (type == 2)
        end = start.addDays(27);
    else if (type == 1)
        end = start.addDays(6);

    QString pattern;
    switch (format) {
    case DayMonthYear:
        pattern = QStringLiteral("dd / MM / yyyy");
        break;
    case MonthDayYear:
        pattern = QStringLiteral("MM / dd / yyyy");
        break;
    case YearMonthDay:
        pattern = QStringLiteral("yyyy / MM / dd");
        break;
    default:
        return;
    }
    const QString first = start.toString(pattern);
    const QString last = end.toString(pattern);
    // A date that did not parse gives empty text. The dashes follow the order of the chosen
    // format, with the year first or last.
    if (first.isEmpty() || last.isEmpty()) {
        ui->titleTv->setText(format == YearMonthDay
                                 ? QStringLiteral("- - - - / - - / - -  -  - - - - / - - / - -")
                                 : QStringLiteral("- - / - - / - - - -  -  - - / - - / - - - -"));
        return;
    }
    ui->titleTv->setText(first + QStringLiteral("  -  ") + last);
}

// ---- data ---------------------------------------------------------------------------

void FormChartDataView::setChartData(QVector<PlaybackInfo2_t> info, int type)
{
    // A vector that already shares its data with the stored one holds the same records, so only
    // the type can have changed.
    if (!chartInfo.isSharedWith(info))
        chartInfo = std::move(info);
    daySelectedType = type;
    updateChartData();
}

void FormChartDataView::setSpeedUnit(SpeedUnit unit)
{
    speedUnit = unit;
    updateChartData();
    setRightData();
}

void FormChartDataView::setDataProcessing(float value)
{
    chart->setDataProcessing(value);
}

void FormChartDataView::setSelectedBall()
{
    // The bar selection counts from 1, so this marks the first day.
    chart->setDataProcessing(1.0f);
}

void FormChartDataView::updateChartData()
{
    // Only types 1 and 2 have days; any other gives an empty array and an average of 0.
    const int days = daySelectedType == 1 ? 7 : daySelectedType == 2 ? 28 : 0;
    double maximum = 0;
    double minimum = 0;
    double sum = 0;
    QJsonArray values;
    for (int d = 0; d < days; ++d) {
        // A day without a record stays at 0 and still counts in the average: 10 and 4 km in seven
        // days average 2 km.
        double v = 0;
        // The controller merged each day's trips into the day's first record.
        for (const PlaybackInfo2_t &r : qAsConst(chartInfo)) {
            if (r.dayIndex == d) {
                v = std::abs(barValue(r, dataType, speedUnit));
                break;
            }
        }
        values.append(v);
        sum += v;
        maximum = qMax(maximum, v);
        // The minimum starts at 0 and the bars are absolute values, so it stays 0 and the bars are
        // measured from zero.
        minimum = qMin(minimum, v);
    }
    QJsonObject object;
    object.insert(QStringLiteral("y"), values);
    // Without a range the average is 0, not 0 / 0.
    const double average = days > 0 ? sum / days : 0;
    chart->setDataParameter(float(maximum), float(minimum), float(average));
    chart->setData(object.value(QStringLiteral("y")).toArray());
    setRightData();
}

// Recomputes the figures in stored units, then converts and labels them. Starting from 0 lets
// every setter call this again without adding to the last result.
void FormChartDataView::setRightData()
{
    totalValue = 0;
    averageValue = 0;
    maxSpeedValue = 0;
    calorieValue = 0;

    const PlaybackInfo2_t *previous = nullptr;
    for (const PlaybackInfo2_t &r : qAsConst(chartInfo)) {
        // Only the first of several neighbouring records with one date counts: dates A, A, B add
        // the first and third record. Records of one day must therefore stand next to each other
        // in chartInfo. previous moves on for skipped records too, so a third record of the day is
        // also passed over.
        const bool sameDay = previous && r.date == previous->date;
        previous = &r;
        if (sameDay)
            continue;
        switch (dataType) {
        case DistanceView:
            totalValue += r.distance;
            break;
        case SpeedView:
            totalValue += r.speedAvg;
            // The fastest of the range, whichever day it was on.
            maxSpeedValue = qMax(maxSpeedValue, r.speedMax);
            break;
        case AltitudeView:
            totalValue += r.altitudeTotal;
            break;
        }
        // Calories are summed in every view. The stored mph are turned into km/h, so 12.4274 mph
        // becomes 20 km/h, and each day is estimated with its own speed before adding.
        calorieValue += getCalorie(float(r.speedAvg / CalorieEstimate::MphPerKmh), recordMinutes(r.duration));
    }
    // The divisor is the length of the range, not the number of days with records. For another
    // type the average stays 0.
    if (daySelectedType == 1)
        averageValue = totalValue / 7;
    else if (daySelectedType == 2)
        averageValue = totalValue / 28;

    const bool kmh = speedUnit == KMH;
    const bool mph = speedUnit == MPH;
    // The captions start from the text now shown, which stays when the unit is neither KMH nor
    // MPH.
    QString averageCaption = ui->label_data1unit->text();
    QString secondCaption = ui->label_data2unit->text();
    switch (dataType) {
    case DistanceView:
        // Each figure picks its own unit: a total of 300 m reads 0.3 km while its average over
        // seven days, about 43 m, reads in metres.
        averageValue = distanceFigure(averageValue, speedUnit, &averageCaption);
        totalValue = distanceFigure(totalValue, speedUnit, &secondCaption);
        break;
    case SpeedView:
        if (kmh) {
            // totalValue is left in mph here because the speed view shows the maximum in its
            // place.
            averageCaption = secondCaption = QStringLiteral("kmh");
            averageValue *= MphToKmh;
            maxSpeedValue *= MphToKmh;
        } else if (mph) {
            averageCaption = secondCaption = QStringLiteral("mph");
        }
        break;
    case AltitudeView:
        if (kmh) {
            averageCaption = secondCaption = QStringLiteral("m");
        } else if (mph) {
            averageCaption = secondCaption = QStringLiteral("ft");
            averageValue *= MetresToFeet;
            totalValue *= MetresToFeet;
        }
        break;
    }
    ui->label_data1unit->setText(averageCaption);
    ui->label_data2unit->setText(secondCaption);

    const Prefixed total = withPrefix(totalValue);
    const Prefixed average = withPrefix(averageValue);
    const Prefixed maxSpeed = withPrefix(maxSpeedValue);
    // From here on the members hold the scaled numbers without their prefix, so they no longer
    // serve as distances or speeds to calculate with.
    totalValue = total.value;
    averageValue = average.value;
    maxSpeedValue = maxSpeed.value;
    ui->data1->setText(fixed(average.value, 1) + average.prefix);
    // The second figure has to match the title set in displayData: top speed in the speed view,
    // the total in the others.
    const Prefixed &second = dataType == SpeedView ? maxSpeed : total;
    ui->data2->setText(fixed(second.value, 1) + second.prefix);
    ui->data3->setText(fixed(calorieValue, 0));
}

void FormChartDataView::setBodydataParameter(int age_, int heightFt_, int heightIn_, int weight_, int gender_)
{
    age = age_;
    heightFt = heightFt_;
    heightIn = heightIn_;
    weight = weight_;
    gender = gender_;
    // Body data affect only the calories, so the bars need no update. A value still at its
    // CalorieEstimate marker makes the calories 0.
    setRightData();
}

// Expects km/h, unlike the stored speeds, and whole minutes.
double FormChartDataView::getCalorie(float speed, int minute)
{
    return CalorieEstimate::estimate(age, heightFt, heightIn, weight, gender, double(speed), minute);
}

// ---- buttons --------------------------------------------------------------------------

void FormChartDataView::changeBarChart(int barChartType)
{
    // daySelectedType is not touched here, so until setChartData brings the new type the values
    // are still computed for the old range.
    chart->setBarChartType(barChartType);
    updateChartData();
    const bool seven = barChartType == 0;
    const QString chosen = art("playback_chart_7days_4weeks_selected");
    const QString other = art("playback_chart_7days_4weeks");
    // Both buttons show the chosen picture while pressed; only their normal picture depends on the
    // range.
    ui->sevenDaysBtn->setStyleSheet(rangeSheet.arg(seven ? chosen : other, chosen));
    ui->fourWeeksBtn->setStyleSheet(rangeSheet.arg(seven ? other : chosen, chosen));
    // The signal goes out last, so a receiver that calls setChartData at once finds the bar count
    // and buttons already switched.
    if (seven)
        emit chartSevenDaysTypeTriggered();
    else
        emit chartFourWeeksTypeTriggered();
}

void FormChartDataView::changeBarChartSevenDays()
{
    changeBarChart(0);
}

void FormChartDataView::changeBarChartFourWeeks()
{
    changeBarChart(1);
}

// type also indexes the caption and title tables, so it must be 0, 1 or 2; the three slots below
// pass just the View values.
void FormChartDataView::displayData(int type)
{
    dataType = type;
    updateChartData();

    const QString chosen =
        viewSheet.arg(art("playback_chart_square_blue"), art("playback_chart_square_gray"));
    const QString other = viewSheet.arg(art("playback_chart_square_gray"), art("playback_chart_square_blue"));
    ui->distanceBtn->setStyleSheet(type == DistanceView ? chosen : other);
    ui->speedBtn->setStyleSheet(type == SpeedView ? chosen : other);
    ui->altitudeBtn->setStyleSheet(type == AltitudeView ? chosen : other);

    // The tables know only miles and kilometres, with the km column second; another unit keeps the
    // present caption.
    if (speedUnit == KMH || speedUnit == MPH) {
        const bool kmh = speedUnit == KMH;
        static const char *const captions[3][2] = {
            {"unit : mile", "unit : km"}, {"unit : mph", "unit : kmh"}, {"unit : ft", "unit : m"}};
        ui->unitTv->setText(QLatin1String(captions[type][kmh ? 1 : 0]));
    }
    static const char *const titles[3] = {"Total\nDistance", "Max\nSpeed", "Total\nAltitude"};
    ui->data2_LeftTv->setText(QLatin1String(titles[type]));
}

void FormChartDataView::displayDistanceData()
{
    displayData(DistanceView);
}

void FormChartDataView::displaySpeedData()
{
    displayData(SpeedView);
}

void FormChartDataView::displayAltitudeData()
{
    displayData(AltitudeView);
}
