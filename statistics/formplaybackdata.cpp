/*
 * Shows one trip as tiles, text figures and three charts, and estimates its calories from the
 * rider's body data. The trip arrives in two steps: setInfo stores the track and summary, then
 * setInfoData has setSpeedUnit draw them in the current unit and fills in duration and calories. A
 * later setSpeedUnit redraws from the same stored trip. The average speed and minutes are kept
 * apart from it, so that new body data can update the calorie figure without the trip being handed
 * over again.
 */
#include "formplaybackdata.h"

#include "calorieestimate.h"
#include "formchartview.h"
#include "formdialog.h"
#include "tripfigures.h"
#include "ui_formplaybackdata.h"
#include "vexa_global.h"

#include <QGridLayout>
#include <QJsonArray>
#include <QLabel>
#include <QLoggingCategory>

#include <climits>
#include <cmath>

// Messages below info level are off by default, so the debug line in getCalorie appears once
// logging rules enable debug for this category.
Q_LOGGING_CATEGORY(lcTripPanel, "zentrok.statistics.trip", QtInfoMsg)

using namespace TripFigures;

namespace {

// The calendar-mode panels' pictures live in this folder, named by base name
// without suffix (the image loader completes ".svg").
const QString artFolder = QStringLiteral(":/image/trevaxoStyle/");

QString art(const char *baseName)
{
    return artFolder + QLatin1String(baseName);
}

// %1 is the picture and %2 the side in pixels. Equal minimum and maximum sizes pin the label to a
// square, and scaledContents stretches the picture to fill it.
const QString squareSheet =
    QStringLiteral("QLabel{ qproperty-pixmap: url(%1);border:none;qproperty-minimumSize: %2px %2px;"
                   "qproperty-maximumSize: %2px %2px;qproperty-scaledContents: true;}");

// Works on a copy of the label's font, so family, weight and slant survive the size change.
void setPointSize(QLabel *label, int size)
{
    QFont f = label->font();
    f.setPointSize(qMax(1, size)); // a panel laid out at a tiny size still gets a valid font
    label->setFont(f);
}

void setPixelSize(QLabel *label, int size)
{
    QFont f = label->font();
    f.setPixelSize(qMax(1, size));
    label->setFont(f);
}

// Picks one member of each track point through the member pointer and converts it by the factor.
// Order and count are those of the track, and an empty track gives an empty array.
QJsonArray scaled(const QVector<PlaybackInfo_t> &track, double PlaybackInfo_t::*field, double factor)
{
    QJsonArray values;
    for (const PlaybackInfo_t &p : track)
        values.append(p.*field * factor);
    return values;
}

} // namespace

FormPlaybackData::FormPlaybackData(QWidget *parent) : QWidget(parent), ui(new Ui::FormPlaybackData)
{
    ui->setupUi(this);
    // Must follow setupUi, because init puts its labels and charts into layouts that setupUi
    // creates.
    init();
    connect(ui->bodyDataBtn, &QPushButton::clicked, this, &FormPlaybackData::showBodyDataDialog);
}

FormPlaybackData::~FormPlaybackData()
{
    delete ui;
}

// Creates the widgets that the form itself lacks. They start without a parent and get one when
// their layout joins the form's, so they are deleted with the panel.
void FormPlaybackData::init()
{
    QFont font;
    font.setFamily(QStringLiteral("arial"));
    font.setItalic(true);
    font.setWeight(75);

    durationLabel = new QLabel;
    distanceLabel = new QLabel;
    calorieLabel = new QLabel;
    distanceUnitLabel = new QLabel;
    calorieUnitLabel = new QLabel;
    distanceLayout = new QGridLayout;
    calorieLayout = new QGridLayout;

    // Each unit shares its value's cell, pushed below it by its top margin.
    distanceLayout->addWidget(distanceUnitLabel, 0, 0, Qt::AlignBottom | Qt::AlignHCenter);
    distanceLayout->addWidget(distanceLabel, 0, 0, Qt::AlignCenter);
    calorieLayout->addWidget(calorieUnitLabel, 0, 0, Qt::AlignBottom | Qt::AlignHCenter);
    calorieLayout->addWidget(calorieLabel, 0, 0, Qt::AlignCenter);

    durationLabel->setStyleSheet(QStringLiteral("color:white;margin-top:5px;"));
    distanceLabel->setStyleSheet(QStringLiteral("color:white;margin-top:5px;"));
    calorieLabel->setStyleSheet(QStringLiteral("color:white;margin-top:8px;"));

    // One QFont is altered from step to step. Each setFont takes a copy, so later changes do not
    // reach labels already set, but the order of these lines decides which label gets which size
    // and slant.
    font.setPixelSize(12);
    durationLabel->setFont(font);
    durationLabel->setText(QStringLiteral("00:00:00"));
    font.setPixelSize(22);
    distanceLabel->setFont(font);
    distanceLabel->setText(QStringLiteral("0"));
    font.setPixelSize(20);
    calorieLabel->setFont(font);
    calorieLabel->setText(QStringLiteral("0"));
    font.setItalic(false);
    font.setWeight(50);
    font.setPixelSize(10);
    distanceUnitLabel->setFont(font);
    distanceUnitLabel->setText(QStringLiteral("ft"));
    calorieUnitLabel->setFont(font);
    calorieUnitLabel->setText(QStringLiteral("cal"));

    // The values are drawn over their tile pictures.
    ui->durationGridLayout->addWidget(durationLabel, 0, 0, Qt::AlignCenter);
    ui->durationGridLayout->setAlignment(ui->durationBack, Qt::AlignCenter);
    ui->distanceGridLayout_2->addLayout(distanceLayout, 0, 0, Qt::AlignCenter);
    ui->calorieGridLayout->addLayout(calorieLayout, 0, 0, Qt::AlignCenter);

    distanceChart = new FormChartView;
    distanceChart->setAvgLineVisible(false);
    ui->distanceGridLayout->addWidget(distanceChart);
    speedChart = new FormChartView;
    ui->speedGridLayout->addWidget(speedChart);
    altitudeChart = new FormChartView;
    ui->altitudeGridLayout->addWidget(altitudeChart);

    // A click on any of the three charts ends in the same setSliderValueTriggered with the chart's
    // value, so the receiver is not told which chart it came from.
    for (FormChartView *chart : {distanceChart, speedChart, altitudeChart})
        connect(chart, &FormChartView::chartClickTriggered, this, &FormPlaybackData::setSliderValueTriggered);
}

// Lays the panel out for a size of w by h. Most sizes are a base value for 720 x 204 plus a share
// of the excess dw or dh, which turn negative below that size; others are a plain fraction of h.
// The factors sx and sy affect just the body data button.
void FormPlaybackData::setResize(int w, int h, float sx, float sy)
{
    const int dw = w - 720;
    const int dh = h - 204;
    const float s = h / 100.0f;

    ui->dataGridWidget->setFixedSize(w, h);

    ui->bodyDataBtn->setFixedSize(int(43 * sx), int(58 * sy));
    ui->bodyDataBtn->setStyleSheet(
        QStringLiteral("QPushButton {qproperty-icon: url( );border-image: url(%1);width:%3px;height:%4px;}"
                       "QPushButton:pressed {border-image: url(%2);width:%3px;height:%4px;}")
            .arg(art("playback_info_body_data"), art("playback_info_body_data_selected"),
                 QString::number(int(37 * sx)), QString::number(int(51 * sy))));

    // Divisors turn the height into a tile side: at h = 204 this gives 56 pixels, and the calorie
    // tile below gets 49.
    const QString tile = QString::number(int(h / 3.629));
    ui->durationBack->setStyleSheet(squareSheet.arg(art("playback_info_duration_square"), tile));
    ui->distanceBack->setStyleSheet(squareSheet.arg(art("playback_info_distance_square"), tile));
    ui->calorieBack->setStyleSheet(
        squareSheet.arg(art("playback_info_calorie_square"), QString::number(int(h / 4.0968))));

    // The margin pushes the unit below the value in their shared cell, so it grows with the panel:
    // 30 at h = 204 and 38.48 at h = 404. The calorie unit keeps a fixed 35.
    distanceUnitLabel->setStyleSheet(
        QStringLiteral("color:white;margin-top:%1px;").arg(QString::number(dh * 0.0424 + 30, 'g', 6)));
    calorieUnitLabel->setStyleSheet(QStringLiteral("color:white;margin-top:%1px;").arg(35));

    const QString figure = QString::number(int(11.703 * s));
    const std::pair<QLabel *, const char *> figurePictures[] = {
        {ui->speedAvgLabel, "playback_info_avg_speed"},
        {ui->speedMaxLabel, "playback_info_max_speed"},
        {ui->altitudeMaxLabel, "playback_info_altitudeMax"},
        {ui->altitudeMinLabel, "playback_info_altitudeMin"},
        {ui->altitudeRisingLabel, "playback_info_altitudeRising"},
        {ui->altitudeDecreaseLabel, "playback_info_altitudeDecrease"}};
    for (const auto &p : figurePictures)
        p.first->setStyleSheet(squareSheet.arg(art(p.second), figure));

    // A line one pixel thick whose length follows the width: 650 at w = 720, and 1150 - 30 = 1120
    // at w = 1220.
    ui->separationLine->setStyleSheet(
        QStringLiteral("QLabel{ qproperty-pixmap: url(%1);border:none; qproperty-minimumSize: %2px 1px;"
                       "qproperty-maximumSize: %2px 1px;qproperty-scaledContents: true;}")
            .arg(art("playback_info_information_line"), QString::number(int((w - 70) - 0.06 * dw))));
    ui->separationLine2->setStyleSheet(
        QStringLiteral("QLabel{ qproperty-pixmap: url(%1);border:none; qproperty-minimumSize: 1px %2px;"
                       "qproperty-maximumSize: 1px %2px;qproperty-scaledContents: true;margin-top: 10px;}")
            .arg(art("playback_info_line02"), QString::number(int(0.3 * dh + 58))));
    const QString chartTitle =
        QStringLiteral("QLabel{ border-image:url(%1);padding-left:5px;padding-right:5px; }")
            .arg(art("playback_info_square_Blue"));
    for (QLabel *title : {ui->distanceTitleChart, ui->speedTitleChart, ui->altitudeTitleChart})
        title->setStyleSheet(chartTitle);
    ui->informationLabel->setStyleSheet(
        QStringLiteral("QLabel{ qproperty-pixmap: url(%1);border:none; qproperty-minimumSize: %2px %3px;"
                       "qproperty-maximumSize: %2px %3px;qproperty-scaledContents: true;}")
            .arg(art("playback_info_information"), QString::number(18), QString::number(int(0.8 * h))));

    // Font sizes, anchored at 720 x 204 where each equals the form's.
    const int p1 = int(3.432 * s);
    const int t0 = int(2.942 * s);
    for (QLabel *l : {ui->speedAvgTitle, ui->speedMaxTitle, ui->altitudeMaxTitle, ui->altitudeMinTitle,
                      ui->altitudeRisingTitle, ui->altitudeDecreaseTitle, ui->distanceTitleChart,
                      ui->speedTitleChart, ui->altitudeTitleChart})
        setPointSize(l, p1);
    // Values grow more slowly than the titles so that longer numbers take less room. At h = 204,
    // p1 is 7 and both formulas leave it at 7; at h = 408, p1 is 14, these labels get 11 and the
    // next group 9.
    for (QLabel *l : {ui->speedAvgValue, ui->speedMaxValue, ui->altitudeMaxValue, ui->altitudeMinValue,
                      ui->altitudeRisingValue, ui->altitudeDecreaseValue})
        setPointSize(l, int(p1 - 0.34 * (p1 - 7)));
    for (QLabel *l : {ui->distaceUnitChart, ui->speedUnitChart, ui->altitudeUnitChart, ui->distanceTotalValue,
                      ui->speedAvgValue_2, ui->speedMaxValue_2, ui->altitudeAvgValue, ui->altitudeTotalValue})
        setPointSize(l, int(p1 - 0.66 * (p1 - 7)));
    // The tile titles grow faster than t0 and the captions in the next loop more slowly: at h =
    // 408, t0 is 12, which gives 15 here and 9 there.
    for (QLabel *l : {ui->durationTitle, ui->distanceTitle, ui->calorieTitle})
        setPointSize(l, int(t0 + 0.5 * (t0 - 6)));
    for (QLabel *l :
         {ui->distanceTotalTv, ui->speedAvgTv, ui->speedMaxTv, ui->altitudeAvgTv, ui->altitudeTotalTv})
        setPointSize(l, int(t0 - 0.5 * (t0 - 6)));
    // The duration stays at 12 pixels whatever the panel size.
    setPixelSize(durationLabel, 12);
    // From here the pixel sizes replace those set in init. At h = 204 the distance gets 18, the
    // calories 14 and the units 8; at h = 408, d0 is 36 and the distance gets 36 - 0.33 * 18, cut
    // to 30.
    const int d0 = int(8.824 * s);
    setPixelSize(distanceLabel, int(d0 - 0.33 * (d0 - 18)));
    const int c0 = int(6.863 * s);
    setPixelSize(calorieLabel, int(c0 - 0.2 * (c0 - 14)));
    const int u0 = int(3.922 * s);
    for (QLabel *l : {distanceUnitLabel, calorieUnitLabel})
        setPixelSize(l, int(u0 - 0.33 * (u0 - 8)));

    // All three charts share one geometry. With w = 1220 and h = 304, dw is 500 and dh is 100, so
    // each chart becomes 344 x 108. Margins and text sizes follow the width alone.
    for (FormChartView *chart : {distanceChart, speedChart, altitudeChart}) {
        chart->resizeChart(int(0.319 * dw + 185), int(0.466 * dh + 62));
        chart->resizeChartMargin(int(0.0297 * dw + 22), int(0.0114 * dw + 23));
        chart->resizeChartText(int(0.00684 * dw + 8), int(0.00456 * dw + 7));
    }
}

// Redraws the figures and charts from the stored trip in the given unit. A unit other than MPH or
// KMH is just remembered, and what is on screen stays as it was.
void FormPlaybackData::setSpeedUnit(SpeedUnit unit)
{
    if (unit != MPH && unit != KMH) {
        speedUnit = unit;
        return;
    }
    const bool mph = unit == MPH;
    const PlaybackInfo_t &s = tripSummary;
    // The stored trip holds altitudes and distances in metres and speeds in mph, hence the factor
    // 1.0 for altitude in metric and for speed in mph. The conversion is applied to what is shown
    // and never written back, so switching units repeatedly adds no rounding error.
    const double altitudeFactor = mph ? MetresToFeet : 1.0;
    const double speedFactor = mph ? 1.0 : MphToKmh;
    const double distanceFactor = mph ? MetresToMiles : MetresToKm;
    const QString altitudeUnit = mph ? QStringLiteral(" ft") : QStringLiteral(" m");
    const QString speedText = mph ? QStringLiteral(" mph") : QStringLiteral(" kmh");

    ui->distaceUnitChart->setText(mph ? QStringLiteral("unit : mile") : QStringLiteral("unit : km"));
    ui->speedUnitChart->setText(mph ? QStringLiteral("unit : mph") : QStringLiteral("unit : kmh"));
    ui->altitudeUnitChart->setText(mph ? QStringLiteral("unit : ft") : QStringLiteral("unit : m"));

    // Six zeros together are taken as a trip without measurements and shown as dashes. One value
    // other than zero is enough to show all six as numbers, so a real zero speed still appears as
    // 0 when an altitude is known.
    if (s.altitudeMax == 0 && s.altitudeMinAll == 0 && s.altitudeRising == 0 && s.altitudeDecrease == 0 &&
        s.speedAvg == 0 && s.speedMax == 0) {
        for (QLabel *l :
             {ui->altitudeMaxValue, ui->altitudeMinValue, ui->altitudeRisingValue, ui->altitudeDecreaseValue})
            l->setText(QLatin1Char('-') + altitudeUnit);
        ui->speedAvgValue->setText(QLatin1Char('-') + speedText);
        ui->speedMaxValue->setText(QLatin1Char('-') + speedText);
    } else {
        ui->altitudeMaxValue->setText(fixed(s.altitudeMax * altitudeFactor, 2) + altitudeUnit);
        ui->altitudeMinValue->setText(fixed(s.altitudeMin * altitudeFactor, 2) + altitudeUnit);
        ui->altitudeRisingValue->setText(fixed(s.altitudeRising * altitudeFactor, 2) + altitudeUnit);
        ui->altitudeDecreaseValue->setText(fixed(s.altitudeDecrease * altitudeFactor, 2) + altitudeUnit);
        ui->speedAvgValue->setText(fixed(s.speedAvg * speedFactor, 0) + speedText);
        ui->speedMaxValue->setText(fixed(s.speedMax * speedFactor, 0) + speedText);
    }

    // The tile's value and unit text come as a pair, so both labels must be set from the same
    // Figure. The total for the chart is formatted separately and may be worded differently.
    const Figure tile = distanceTile(s.distance, unit);
    distanceLabel->setText(tile.value);
    distanceUnitLabel->setText(tile.unit);
    ui->distanceTotalValue->setText(distanceTotal(s.distance, unit));
    ui->speedAvgValue_2->setText(fixed(s.speedAvg * speedFactor, 0));
    ui->speedMaxValue_2->setText(fixed(s.speedMax * speedFactor, 0));
    ui->altitudeAvgValue->setText(fixed(s.altitudeAvg * altitudeFactor, 0));
    // Climb and descent are added before conversion: 120 m and 80 m give a total of 200 m.
    ui->altitudeTotalValue->setText(fixed((s.altitudeRising + s.altitudeDecrease) * altitudeFactor, 2));

    // Puts the three charts back to position 0 before they get new data. This happens on a change
    // of unit too, and lasts until updateChartProcessing sends the current position again.
    for (FormChartView *chart : {distanceChart, speedChart, altitudeChart})
        chart->setDataProcessing(0);
    const QJsonArray distances = scaled(tripTrack, &PlaybackInfo_t::distance, distanceFactor);
    const QJsonArray speeds = scaled(tripTrack, &PlaybackInfo_t::speedMph, speedFactor);
    const QJsonArray altitudes = scaled(tripTrack, &PlaybackInfo_t::altitude, altitudeFactor);

    distanceChart->setAvgLineVisible(false);
    // Maximum, minimum and average take the same factor as the points; with a different one the
    // curve would not match its scale. The distance chart hides its average line, so it is given
    // 0.
    distanceChart->setDataParameter(float(s.distanceMax * distanceFactor),
                                    float(s.distanceMin * distanceFactor), 0.0f);
    distanceChart->setData(distances);
    speedChart->setAvgLineVisible(true);
    speedChart->setDataParameter(float(s.speedMax * speedFactor), float(s.speedMin * speedFactor),
                                 float(s.speedAvg * speedFactor));
    speedChart->setData(speeds);
    altitudeChart->setAvgLineVisible(true);
    // The chart's lower bound is altitudeMinAll, whereas the minimum label above shows
    // altitudeMin. They are separate fields of the summary.
    altitudeChart->setDataParameter(float(s.altitudeMax * altitudeFactor),
                                    float(s.altitudeMinAll * altitudeFactor),
                                    float(s.altitudeAvg * altitudeFactor));
    altitudeChart->setData(altitudes);

    // Remembered so that setInfoData draws the next trip in the unit last chosen.
    speedUnit = unit;
}

// Stores the trip without touching the display; the new values appear with the next setInfoData,
// or setSpeedUnit in MPH or KMH.
void FormPlaybackData::setInfo(QVector<PlaybackInfo_t> track, PlaybackInfo_t summary)
{
    tripTrack = std::move(track);
    tripSummary = std::move(summary);
}

// Call setInfo first with the same trip. The figures and charts are drawn from what it stored,
// while this argument supplies the duration text, average speed and minutes.
void FormPlaybackData::setInfoData(PlaybackInfo_t summary)
{
    setSpeedUnit(speedUnit);
    durationLabel->setText(summary.durationText);

    tripSpeedAvg = summary.speedAvg;
    // The duration is in seconds and calories count whole minutes: 150 seconds make 2. A trip
    // under 60 seconds has none and shows 0, as does a trip with incomplete body data.
    tripMinutes = summary.duration / 60;
    if (bodyDataMissing() || summary.duration < 60) {
        calorieLabel->setText(QStringLiteral("0"));
        return;
    }
    // Dividing by miles per kilometre turns mph into the km/h that getCalorie is given, so 10 mph
    // becomes about 16. The minutes are capped at INT_MAX before the narrowing cast, which would
    // otherwise spoil a larger number.
    const double kcal =
        getCalorie(tripSpeedAvg / CalorieEstimate::MphPerKmh, int(qMin<qint64>(tripMinutes, INT_MAX)));
    calorieLabel->setText(QString::number(std::llround(kcal)));
}

void FormPlaybackData::updateChartProcessing(float processing)
{
    distanceChart->setDataProcessing(processing);
    speedChart->setDataProcessing(processing);
    altitudeChart->setDataProcessing(processing);
}

// Resets label texts alone. The stored trip and the charts' data remain, so a later setSpeedUnit
// in MPH or KMH brings the trip's figures back. The placeholders use ft and mph whatever unit is
// selected.
void FormPlaybackData::initData()
{
    for (QLabel *l :
         {ui->altitudeMaxValue, ui->altitudeMinValue, ui->altitudeRisingValue, ui->altitudeDecreaseValue})
        l->setText(QStringLiteral("- ft"));
    ui->speedAvgValue->setText(QStringLiteral("- mph"));
    ui->speedMaxValue->setText(QStringLiteral("- mph"));
    durationLabel->setText(QStringLiteral("00:00:00"));
    distanceLabel->setText(QStringLiteral("0"));
    calorieLabel->setText(QStringLiteral("0"));
    for (QLabel *l : {ui->distanceTotalValue, ui->speedAvgValue_2, ui->speedMaxValue_2, ui->altitudeAvgValue,
                      ui->altitudeTotalValue})
        l->setText(QStringLiteral("-"));
}

// ---- body data and calories ----------------------------------------------------------

double FormPlaybackData::getCalorie(double speed, int minute)
{
    CalorieEstimate::Terms terms;
    const double kcal =
        CalorieEstimate::estimate(age, heightFt, heightIn, weight, gender, speed, minute, &terms);
    // The intermediate terms are collected for this log line; an estimate whose met term is 0 is
    // not logged.
    if (terms.met != 0)
        qCDebug(lcTripPanel).nospace()
            << "bmr " << terms.bmr << " Mets " << terms.met << " hour " << terms.hours << " speed " << speed;
    return kcal;
}

FormDialog *FormPlaybackData::bodyDataDialogWindow() const
{
    return formDialog.data();
}

// One missing entry among age, height and weight is enough. Gender has a not-set value too but is
// not tested, so it does not hold back the estimate.
bool FormPlaybackData::bodyDataMissing() const
{
    return age == CalorieEstimate::AgeNotSet || heightFt == CalorieEstimate::HeightFtNotSet ||
           heightIn == CalorieEstimate::HeightInNotSet || weight == CalorieEstimate::WeightNotSet;
}

// Opens the dialog filled with the current values and returns at once, because show does not wait.
// Saved values come back later through saveBodyDataTriggered into setBodydataParameter.
void FormPlaybackData::showBodyDataDialog()
{
    formDialog = new FormDialog(nullptr);
    formDialog->initFormText();
    formDialog->bodyDataDialog(age, heightFt, heightIn, weight, gender);
    connect(formDialog.data(), &FormDialog::saveBodyDataTriggered, this,
            &FormPlaybackData::setBodydataParameter);
    formDialog->initVexaPlayerStyle(VEXA_global::CurStyle);
    // The dialog has no parent to delete it, so closing it must.
    formDialog->setAttribute(Qt::WA_DeleteOnClose);
    formDialog->show();
}

void FormPlaybackData::setBodydataParameter(int age_, int heightFt_, int heightIn_, int weight_, int gender_)
{
    age = age_;
    heightFt = heightFt_;
    heightIn = heightIn_;
    weight = weight_;
    gender = gender_;
    // Announced before the calories are worked out, and even when the values are unchanged or
    // incomplete. A directly connected slot that calls this setter again would therefore recurse.
    emit bodydataParameterTriggered(age, heightFt, heightIn, weight, gender);

    // Uses the speed and minutes kept by the last setInfoData, so saving body data updates the
    // trip on display. Without a full minute of riding the figure is 0.
    if (bodyDataMissing() || tripMinutes <= 0) {
        calorieLabel->setText(QStringLiteral("0"));
        return;
    }
    const double kcal =
        getCalorie(tripSpeedAvg / CalorieEstimate::MphPerKmh, int(qMin<qint64>(tripMinutes, INT_MAX)));
    calorieLabel->setText(QString::number(qint64(kcal)));
}

// Returns the body data to its not-set markers and tells listeners, who receive those markers as
// values. Clearing the trip's speed and minutes as well makes body data entered afterwards show 0
// calories until setInfoData supplies a trip. The calorie label itself is left alone.
void FormPlaybackData::initBodyDataParamter()
{
    weight = CalorieEstimate::WeightNotSet;
    gender = CalorieEstimate::GenderNotSet;
    age = CalorieEstimate::AgeNotSet;
    heightFt = CalorieEstimate::HeightFtNotSet;
    heightIn = CalorieEstimate::HeightInNotSet;
    tripSpeedAvg = 0;
    tripMinutes = 0;
    emit bodydataParameterTriggered(age, heightFt, heightIn, weight, gender);
}
