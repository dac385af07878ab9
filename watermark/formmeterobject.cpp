/*
 * Turns a recording's samples into a frame-by-frame series and shows one entry of it at a time.
 * setMetadata keeps the samples and rebuilds viContinuous; specifyData then spreads the chosen
 * entry over the labels, bars and dial, or falls back to the reset look. setResize takes the font
 * and bar sizes from the height, but the dial's size from the speed area after a forced layout.
 * For an export, saveSpeedSize has to run before setSpeedSize, and the exportScale flag they
 * switch reaches the dial with the next setResize.
 */
#include "formmeterobject.h"

#include <QGridLayout>
#include <QLabel>
#include <QProgressBar>

#include "formmeterobject_form.h"
#include "formspeedstyle2.h"
#include "overlaymath.h"
#include "telemetryfigures.h"
#include "vexa_global.h"
#include "watermarklog.h"

namespace {
const QString dash = QStringLiteral("-");

// Brings a widget's layout up to date with the widget's current size, also
// while the widget is hidden (no resize events reach its layout then).
void layOutNow(QWidget *widget)
{
    if (QLayout *layout = widget->layout()) {
        // activate does nothing on a layout that counts as up to date, so it is marked stale
        // first.
        layout->invalidate();
        layout->activate();
    }
}
} // namespace

FormMeterObject::FormMeterObject(QWidget *parent) : QWidget(parent), ui(new Ui_FormMeterObject)
{
    ui->setupUi(this);
    resetBars();
    speedDial = new FormSpeedStyle2();
    speedDial->setSpeedType(speedType);
    // The dial is created without a parent; adding it to the layout makes it a child of the speed
    // area, which then deletes it.
    ui->gridLayout_main->addWidget(speedDial, 0, 0);
}

FormMeterObject::~FormMeterObject()
{
    // Only the struct of pointers is freed here; the widgets are children of this one and go with
    // it.
    delete ui;
}

void FormMeterObject::resetBars()
{
    for (QProgressBar *bar : {ui->progressBar_X, ui->progressBar_Y, ui->progressBar_Z}) {
        bar->setRange(0, 100);
        // 50 is the middle of the range and lies over the scale's "0".
        bar->setValue(50);
    }
    ui->maxValueGSensor->setText(QStringLiteral("+1"));
    ui->centerValueGSensor->setText(QStringLiteral("0"));
    ui->minValueGSensor->setText(QStringLiteral("-1"));
}

void FormMeterObject::setResize(QSize size)
{
    // This widget has no layout of its own, so the panel and the click area have to be sized by
    // hand along with it.
    setFixedSize(size);
    ui->gridWidget_back->setFixedSize(size);
    ui->meterGridWidget_click->setFixedSize(size);

    const OverlayMath::DashboardSizes s = OverlayMath::dashboardSizes(size.height());
    for (QProgressBar *bar : {ui->progressBar_X, ui->progressBar_Y, ui->progressBar_Z})
        bar->setFixedHeight(s.barHeight);

    // The dial is as high as the speed area at this size.
    layOutNow(ui->gridWidget_back);
    // The outer layout goes first, because it gives gridWidget the size that this one divides; in
    // the other order the height read below would belong to the old size.
    layOutNow(ui->gridWidget);
    const int side = ui->gridWidget_speed->height();
    speedDial->setResize(QSize(side, side), exportScale);

    QFont gFont = ui->gSensorText->font();
    gFont.setPointSize(s.titlePoints);
    for (QLabel *label : {ui->gSensorText, ui->xText, ui->yText, ui->zText})
        label->setFont(gFont);
    gFont.setPointSize(s.scalePoints);
    for (QLabel *label : {ui->centerValueGSensor, ui->maxValueGSensor, ui->minValueGSensor})
        label->setFont(gFont);

    QFont titleFont = ui->label_time->font();
    // 75 is bold on QFont's weight scale of 0 to 99.
    titleFont.setWeight(75);
    titleFont.setPointSize(s.titlePoints);
    for (QLabel *label : {ui->label_time, ui->label_compass, ui->label_latitude, ui->label_longitude,
                          ui->label_avgSpeed, ui->label_maxSpeed})
        label->setFont(titleFont);

    QFont valueFont = ui->label_timeValue->font();
    valueFont.setWeight(75);
    valueFont.setPointSize(s.titlePoints);
    for (QLabel *label : {ui->label_timeValue, ui->label_compassValue, ui->label_latitudeValue,
                          ui->label_longitudeValue, ui->label_avgSpeedValue, ui->label_maxSpeedValue})
        label->setFont(valueFont);
}

void FormMeterObject::setMetadata(QVector<VideoInfo_t> &vi)
{
    if (vi.isEmpty())
        return;
    viMetadata = vi;
    // One series per dashboard: a new recording replaces the old series.
    viContinuous.clear();
    setContinuousData(viMetadata);
}

void FormMeterObject::setContinuousData(QVector<VideoInfo_t> vi)
{
    // Appends without clearing, so a second call with the same samples would double the series.
    // The frame rate is read at this point; a later change of it leaves a finished series as it
    // is.
    OverlayMath::appendSeries(vi, VEXA_global::fpsNumber, viContinuous);
}

void FormMeterObject::setSpeedType(SpeedUnit unit)
{
    speedType = unit;
}

void FormMeterObject::showReset()
{
    for (QLabel *label : {ui->label_timeValue, ui->label_compassValue, ui->label_latitudeValue,
                          ui->label_longitudeValue, ui->label_avgSpeedValue, ui->label_maxSpeedValue})
        label->setText(dash);
    speedDial->updateSpeed(dash, 0);
    resetBars();
}

void FormMeterObject::specifyData(int index)
{
    if (viContinuous.isEmpty()) {
        // Without a series only the bars are centred; the labels and the dial keep what they show.
        resetBars();
        return;
    }
    qCDebug(lcWatermark).nospace() << "viContinuous.length() -> " << viContinuous.length() << " index "
                                   << index;

    // The range test comes first, since at() must not be given an index outside the series.
    if (index < 0 || index >= viContinuous.size() || viContinuous.at(index).runTime.isEmpty()) {
        showReset();
        return;
    }
    const VideoInfo_t &entry = viContinuous.at(index);
    const QString time = TelemetryFigures::dateText(entry.runTime, VEXA_global::dateFormat);

    if (TelemetryFigures::hasNoFix(entry)) {
        showReset();
        // Has to follow showReset, which puts a dash into the time label as well.
        ui->label_timeValue->setText(time);
        return;
    }

    ui->label_timeValue->setText(time);
    ui->label_latitudeValue->setText(entry.latitudeDMS);
    ui->label_longitudeValue->setText(entry.longitudeDMS);

    // Worked out again on each call, so that both figures are in the unit whose suffix is added
    // below.
    setSpeedAvg_Max(speedType);
    speedDial->setSpeedType(speedType);
    // The unit changes the figures and suffixes but not the arc: a speedKmh of 100 gives 130
    // degrees either way.
    const bool mph = speedType == MPH;
    const QString unit = mph ? QStringLiteral(" mph") : QStringLiteral(" kmh");
    ui->label_avgSpeedValue->setText(QString::number(speedAvg, 'f', 1) + unit);
    ui->label_maxSpeedValue->setText(QString::number(speedMax, 'f', 1) + unit);
    // The figure is in the chosen unit; the arc always measures 1.3 degrees per km/h.
    speedDial->updateSpeed(QString::number(OverlayMath::roundHalfUp(mph ? entry.speedMph : entry.speedKmh)),
                           OverlayMath::roundHalfUp(entry.speedKmh * 1.3));

    // These limits match the "-1" and "+1" that resetBars writes under the bars.
    gSensorMax = 1.0;
    gSensorMin = -1.0;
    // A value outside 0 ... 100 is refused by the bar, which keeps its value.
    ui->progressBar_X->setValue(OverlayMath::gSensorBarValue(entry.gsensorX, gSensorMin, gSensorMax));
    ui->progressBar_Y->setValue(OverlayMath::gSensorBarValue(entry.gsensorY, gSensorMin, gSensorMax));
    ui->progressBar_Z->setValue(OverlayMath::gSensorBarValue(entry.gsensorZ, gSensorMin, gSensorMax));

    ui->label_compassValue->setText(TelemetryFigures::compassText(entry));
}

void FormMeterObject::setSpeedAvg_Max(SpeedUnit unit)
{
    TelemetryFigures::speedAverageAndMaximum(viContinuous, unit, speedAvg, speedMax);
}

void FormMeterObject::saveSpeedSize()
{
    // Read before the limits are lifted, while the area still has its size from before the export.
    speedSize = ui->gridWidget_speed->size();
    // A speed area pinned by an earlier export follows the export's size again.
    ui->gridWidget_speed->setMinimumSize(0, 0);
    ui->gridWidget_speed->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    exportScale = true;
}

void FormMeterObject::setSpeedSize()
{
    // Needs an earlier saveSpeedSize; until then speedSize is the invalid -1 x -1.
    ui->gridWidget_speed->setFixedSize(speedSize);
    exportScale = false;
}
