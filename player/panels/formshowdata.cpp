/*
 * Shows one telemetry sample at a time as text rows, a speed dial and a G-sensor block. setData
 * supplies the list behind the average and maximum; setInfoData then takes each sample down one of
 * three paths: no sample, a time without a position, or a full reading. The last sample with a
 * position is kept in shownInfo, so that a change of unit or language can redraw it while playback
 * is paused; the other two paths empty it. Speeds reach the dial through the updateSpeed signal.
 * For sizing, setFramesize has to run before resize, which fits its contents into the frame's
 * maximum height.
 */
#include "formshowdata.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpacerItem>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>

#include "artwork.h"
#include "formgsensorview.h"
#include "formspeedstyle.h"
#include "telemetryfigures.h"
#include "vexa_global.h"

namespace {
// Stands in every reading that has no value.
const QString dash = QStringLiteral("-");

// Any unit other than SpeedMph is written as kmh.
QString unitText(SpeedUnit unit)
{
    return unit == SpeedMph ? QStringLiteral("mph") : QStringLiteral("kmh");
}

// The folder is fixed to ZENTROKStyle, so the style given to initVexaPlayerStyle has no effect on
// these pictures.
void setPicture(QLabel *label, const QString &base)
{
    label->setPixmap(QPixmap(artworkPath(VEXA_global::styleFolder(ZENTROKStyle) + base)));
}
} // namespace

// Collects pointers without owning them: widgets belong to the form's child tree, spacers to the
// layouts they were added to. Spacers are kept here when resize has to change them later.
struct FormShowData::Ui {
    QFrame *maingridFrame;
    QGridLayout *gridLayout;
    QHBoxLayout *horizontalLayout;
    QLabel *label_information;
    QWidget *widget;
    QGridLayout *gridLayout_speed_pic;
    QWidget *speedstyleWidget;
    QGridLayout *speedWidget;
    QSpacerItem *dialGapSpacer;
    QVBoxLayout *verticalLayout_2;
    QWidget *gridWidget;
    QGridLayout *gridLayout_gsensor_chart;
    QLabel *altitudeBack_label;
    QLabel *label_dividing_line;
    QVBoxLayout *verticalLayout;
    QVBoxLayout *verticalLayout_18;
    QSpacerItem *lastSpacer;

    QLabel *label_time_icon, *label_time_tv, *label_time_data;
    QLabel *label_latitude_icon, *label_latitude_tv, *label_latitude_data;
    QLabel *label_longitude_icon, *label_longitude_tv, *label_longitude_data;
    QLabel *label_compass_icon, *label_compass_tv, *label_compass_data;
    QLabel *label_speed_avg_icon, *label_speed_avg_tv, *label_speed_avg_data;
    QLabel *label_speed_max_icon, *label_speed_max_tv, *label_speed_max_data;

    QSpacerItem *leftRowSpacers[3];
    QSpacerItem *rightIconSpacers[3];

    // This list and the next two group the six rows by role, so that fonts, colours and sizes are
    // applied in one loop. A new row has to be added to all three, or it misses those passes.
    QList<QLabel *> iconLabels() const
    {
        return {label_time_icon,    label_latitude_icon,  label_longitude_icon,
                label_compass_icon, label_speed_avg_icon, label_speed_max_icon};
    }
    QList<QLabel *> titleLabels() const
    {
        return {label_time_tv,    label_latitude_tv,  label_longitude_tv,
                label_compass_tv, label_speed_avg_tv, label_speed_max_tv};
    }
    QList<QLabel *> dataLabels() const
    {
        return {label_time_data,    label_latitude_data,  label_longitude_data,
                label_compass_data, label_speed_avg_data, label_speed_max_data};
    }

    static QLabel *makeLabel(QWidget *parent, const QString &name, const QString &text = QString())
    {
        auto *label = new QLabel(text, parent);
        label->setObjectName(name);
        return label;
    }

    // One row: icon, then title above data. Left-column rows start their text
    // block with two spacers (the second keeps the column from narrowing);
    // right-column rows start with a spacer before the icon.
    QHBoxLayout *makeRow(QWidget *parent, const char *key, const QString &title, bool leftColumn,
                         QLabel *&icon, QLabel *&tv, QLabel *&data, QSpacerItem *&rowSpacer)
    {
        // Object names follow from the key: "time" gives label_time_icon, label_time_tv and
        // label_time_data. The reference parameters write the new labels straight into the fields
        // of this struct.
        const QString base = QStringLiteral("label_%1_").arg(QLatin1String(key));
        icon = makeLabel(parent, base + QLatin1String("icon"));
        icon->setMaximumSize(37, 37);
        // Lets the picture follow the icon size that resize sets, whatever the pixmap's own size.
        icon->setScaledContents(true);
        tv = makeLabel(parent, base + QLatin1String("tv"), title);
        tv->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
        data = makeLabel(parent, base + QLatin1String("data"), dash);
        data->setAlignment(Qt::AlignLeft | Qt::AlignTop);

        auto *row = new QHBoxLayout;
        auto *text = new QVBoxLayout;
        text->setSpacing(0);
        if (leftColumn) {
            // A line of zero height: it adds no space above the title, yet its fixed 100-pixel
            // spacer holds the text column at that width or more when the texts are short.
            auto *widthKeeper = new QHBoxLayout;
            widthKeeper->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum));
            rowSpacer = new QSpacerItem(100, 0, QSizePolicy::Fixed, QSizePolicy::Minimum);
            widthKeeper->addItem(rowSpacer);
            text->addLayout(widthKeeper);
        } else {
            // Zero width, so it does not shift the icon; its height of 20 keeps the row from
            // collapsing.
            rowSpacer = new QSpacerItem(0, 20, QSizePolicy::Fixed, QSizePolicy::Minimum);
            row->addItem(rowSpacer);
        }
        text->addWidget(tv);
        text->addWidget(data);
        row->addWidget(icon);
        row->addLayout(text);
        return row;
    }

    void setupUi(QWidget *form)
    {
        if (form->objectName().isEmpty())
            form->setObjectName(QStringLiteral("FormShowData"));
        form->QWidget::resize(825, 112);
        form->setMinimumSize(825, 112);
        form->setMaximumSize(825, 500);
        form->setWindowTitle(QStringLiteral("Form"));
        form->setStyleSheet(QStringLiteral("QFrame{border:none;}"));

        maingridFrame = new QFrame(form);
        maingridFrame->setObjectName(QStringLiteral("maingridFrame"));
        // Until setFramesize runs, this maximum height of 105 is also the room that resize works
        // with.
        maingridFrame->setMaximumSize(825, 105);
        gridLayout = new QGridLayout(maingridFrame);
        gridLayout->setObjectName(QStringLiteral("gridLayout"));
        gridLayout->setSpacing(0);
        gridLayout->setContentsMargins(0, 0, 0, 0);
        horizontalLayout = new QHBoxLayout;
        horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
        horizontalLayout->setContentsMargins(15, 0, 0, 0);
        gridLayout->addLayout(horizontalLayout, 0, 0);

        label_information = makeLabel(maingridFrame, QStringLiteral("label_information"));
        label_information->setScaledContents(true);
        horizontalLayout->addWidget(label_information);
        horizontalLayout->addItem(new QSpacerItem(20, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));

        widget = new QWidget(maingridFrame);
        widget->setObjectName(QStringLiteral("widget"));
        widget->setMinimumSize(112, 112);
        gridLayout_speed_pic = new QGridLayout(widget);
        gridLayout_speed_pic->setObjectName(QStringLiteral("gridLayout_speed_pic"));
        gridLayout_speed_pic->setContentsMargins(0, 0, 0, 0);
        gridLayout_speed_pic->setSpacing(0);
        speedstyleWidget = new QWidget(widget);
        speedstyleWidget->setObjectName(QStringLiteral("speedstyleWidget"));
        speedstyleWidget->setMinimumSize(112, 112);
        speedWidget = new QGridLayout(speedstyleWidget);
        speedWidget->setObjectName(QStringLiteral("speedWidget"));
        speedWidget->setContentsMargins(0, 0, 0, 0);
        speedWidget->setSpacing(0);
        // The dial sits in cell 0,0, the same cell setSpeedText later uses for the speed text, so
        // the two overlap on purpose.
        gridLayout_speed_pic->addWidget(speedstyleWidget, 0, 0);
        horizontalLayout->addWidget(widget);

        dialGapSpacer = new QSpacerItem(12, 20, QSizePolicy::Fixed, QSizePolicy::Minimum);
        horizontalLayout->addItem(dialGapSpacer);

        verticalLayout_2 = new QVBoxLayout;
        verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
        gridWidget = new QWidget(maingridFrame);
        gridWidget->setObjectName(QStringLiteral("gridWidget"));
        gridLayout_gsensor_chart = new QGridLayout(gridWidget);
        gridLayout_gsensor_chart->setObjectName(QStringLiteral("gridLayout_gsensor_chart"));
        gridLayout_gsensor_chart->setContentsMargins(0, 0, 0, 0);
        gridLayout_gsensor_chart->setSpacing(0);
        // Fills the G-sensor cell until setGsensorChart hides it and puts the real view there.
        altitudeBack_label = makeLabel(gridWidget, QStringLiteral("altitudeBack_label"));
        gridLayout_gsensor_chart->addWidget(altitudeBack_label, 0, 0);
        verticalLayout_2->addWidget(gridWidget);
        horizontalLayout->addLayout(verticalLayout_2);

        // An expanding spacer on either side of the dividing line shares the spare width, which
        // keeps the line midway between the blocks.
        horizontalLayout->addItem(new QSpacerItem(10, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
        label_dividing_line = makeLabel(maingridFrame, QStringLiteral("label_dividing_line"));
        label_dividing_line->setMaximumSize(6, 88);
        horizontalLayout->addWidget(label_dividing_line);
        horizontalLayout->addItem(new QSpacerItem(10, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));

        verticalLayout = new QVBoxLayout;
        verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
        // The titles passed here are first values; initFormText replaces them with the texts of
        // the chosen language.
        verticalLayout->addLayout(makeRow(maingridFrame, "time", QStringLiteral("Time"), true,
                                          label_time_icon, label_time_tv, label_time_data,
                                          leftRowSpacers[0]));
        verticalLayout->addLayout(makeRow(maingridFrame, "latitude", QStringLiteral("Latitude"), true,
                                          label_latitude_icon, label_latitude_tv, label_latitude_data,
                                          leftRowSpacers[1]));
        verticalLayout->addLayout(makeRow(maingridFrame, "longitude", QStringLiteral("Longitude"), true,
                                          label_longitude_icon, label_longitude_tv, label_longitude_data,
                                          leftRowSpacers[2]));
        horizontalLayout->addLayout(verticalLayout);

        verticalLayout_18 = new QVBoxLayout;
        verticalLayout_18->setObjectName(QStringLiteral("verticalLayout_18"));
        verticalLayout_18->addLayout(makeRow(maingridFrame, "compass", QStringLiteral("Distance"), false,
                                             label_compass_icon, label_compass_tv, label_compass_data,
                                             rightIconSpacers[0]));
        verticalLayout_18->addLayout(makeRow(maingridFrame, "speed_avg", QStringLiteral("Avg. Speed"), false,
                                             label_speed_avg_icon, label_speed_avg_tv, label_speed_avg_data,
                                             rightIconSpacers[1]));
        verticalLayout_18->addLayout(makeRow(maingridFrame, "speed_max", QStringLiteral("Max Speed"), false,
                                             label_speed_max_icon, label_speed_max_tv, label_speed_max_data,
                                             rightIconSpacers[2]));
        horizontalLayout->addLayout(verticalLayout_18);

        lastSpacer = new QSpacerItem(15, 20, QSizePolicy::Fixed, QSizePolicy::Minimum);
        horizontalLayout->addItem(lastSpacer);
    }
};

FormShowData::FormShowData(QWidget *parent) : QWidget(parent), ui(new Ui)
{
    // The widgets must exist first: initSpeedDashBoard puts the dial into speedstyleWidget and its
    // layout.
    ui->setupUi(this);
    initSpeedDashBoard();
    gsensorView = new FormGSensorView(nullptr);
}

FormShowData::~FormShowData()
{
    // Until setGsensorChart places it, the G-sensor view has no parent.
    if (gsensorView && !gsensorView->parent())
        delete gsensorView;
    // Once placed, the G-sensor view is part of the child tree and is destroyed with it after this
    // body; the struct holds no more than pointers.
    delete ui;
}

void FormShowData::initSpeedDashBoard()
{
    speedDashBoard = new FormSpeedStyle(ui->speedstyleWidget);
    ui->speedWidget->addWidget(speedDashBoard, 0, 0);

    // Two separate inputs drive the dial: the timer calls showSpeed every 5 ms, while updateSpeed
    // passes a new angle to showSpeedData when a sample is set. The timer is a child of this
    // widget and ends with it.
    speedTimer = new QTimer(this);
    connect(speedTimer, &QTimer::timeout, speedDashBoard, &FormSpeedStyle::showSpeed);
    speedTimer->start(5);
    connect(this, &FormShowData::updateSpeed, speedDashBoard, &FormSpeedStyle::showSpeedData);
}

// The two speed labels are created on the first call, and later calls just change the unit. Until
// then both pointers are null, which is why the other methods test them before use.
void FormShowData::setSpeedText(SpeedUnit unit)
{
    if (!speedLayout) {
        speedLayout = new QVBoxLayout;
        speedLayout->setContentsMargins(0, 0, 0, 0);
        speedLayout->setSpacing(0);
        speedLabel = new QLabel(dash, ui->widget);
        speedLabel->setObjectName(QStringLiteral("speedLabel"));
        speedLabel->setAlignment(Qt::AlignCenter);
        speedLabel->setStyleSheet(QStringLiteral("color:#ffffff"));
        speedUnitLabel = new QLabel(ui->widget);
        speedUnitLabel->setObjectName(QStringLiteral("speedUnitLabel"));
        speedUnitLabel->setAlignment(Qt::AlignCenter);
        speedUnitLabel->setStyleSheet(QStringLiteral("color:#ffffff"));
        speedLayout->addWidget(speedLabel);
        // The stretch of 1 gives the spare height to the unit label, while the speed label stays
        // at the size set in resize.
        speedLayout->addWidget(speedUnitLabel, 1);
        // Shares the cell of the dial. The labels were created after speedstyleWidget under the
        // same parent, so they are stacked above it and the number stays visible.
        ui->gridLayout_speed_pic->addLayout(speedLayout, 0, 0);
    }
    speedUnitLabel->setText(unitText(unit));
    // Refreshes the stored figures at most; the average and maximum texts change when showSpeeds
    // runs.
    setSpeedAvg_Max(unit);
}

void FormShowData::setSwitchSpeed(SpeedUnit unit)
{
    if (speedUnitLabel)
        speedUnitLabel->setText(unitText(unit));
    // The stored average and maximum are in the old unit. Without this flag the next call would
    // return early, and the old numbers would appear with the new suffix.
    speedAvgMaxPending = true;
    setSpeedAvg_Max(unit);
    // The sample on show is redrawn in the new unit at once: paused, no next
    // sample would come to do it.
    if (!shownInfo.runTime.isEmpty())
        showSpeeds(shownInfo, unit);
}

// The flag works as a cache: the whole list is evaluated once after a change, not for every sample
// played.
void FormShowData::setSpeedAvg_Max(SpeedUnit speedType)
{
    if (!speedAvgMaxPending)
        return;
    TelemetryFigures::speedAverageAndMaximum(mediaInfo, speedType, avgSpeed, maxSpeed);
    // Without samples the figures stay pending for the next list.
    if (!mediaInfo.isEmpty())
        speedAvgMaxPending = false;
}

// Changes nothing on screen; the new average and maximum appear with the next sample that has a
// position.
void FormShowData::setData(QVector<VideoInfo_t> &vi)
{
    mediaInfo = vi;
    speedAvgMaxPending = true;
}

void FormShowData::distanceChanged(double distance)
{
    trackDistance = distance;
}

QString FormShowData::dateText(const QString &runTime, int dateFormat)
{
    return TelemetryFigures::dateText(runTime, dateFormat);
}

bool FormShowData::hasNoFix(const VideoInfo_t &info)
{
    return TelemetryFigures::hasNoFix(info);
}

// Maps km/h to degrees: 200 gives 270, and 100.5 rounds to 101, which gives 136.35 and is cut to
// 136.
int FormShowData::dialAngle(double speedKmh)
{
    // NaN and infinity must go first, as converting them to int is undefined. The bound of a
    // million below serves the same cast: it yields 1350000 at most, which fits an int.
    if (!std::isfinite(speedKmh))
        return 0;
    // Rounded half up, then scaled so that 200 km/h fills the 270-degree arc.
    const double rounded = std::floor(qBound(-1.0e6, speedKmh, 1.0e6) + 0.5);
    return static_cast<int>(rounded * 1.35);
}

// Common ending for samples that cannot show a position. The caller sets the text rows; this part
// handles the G values, the dial and the remembered sample.
void FormShowData::showWithoutPosition(const VideoInfo_t &info)
{
    // An empty runTime marks that nothing is on show, so a later change of unit or language does
    // not bring back an old sample over the dashes.
    shownInfo = VideoInfo_t();
    // G values do not depend on a position: a sample with a gpsTime still shows them, and without
    // one they turn to dashes.
    if (!info.gpsTime.isEmpty())
        gsensorView->setGSensorData(info.gsensorX, info.gsensorY, info.gsensorZ, false);
    else
        gsensorView->setGSensorData(0, 0, 0, true);
    // Makes the next sample with a position work out the average and maximum again.
    speedAvgMaxPending = true;
    emit updateSpeed(0);
}

void FormShowData::showSpeeds(const VideoInfo_t &info, SpeedUnit unit)
{
    // setSwitchSpeed passes shownInfo itself, so info may refer to this very member; the
    // assignment then changes nothing, but altering shownInfo further down would alter info too.
    shownInfo = info;
    // Has to come before the texts, which read avgSpeed and maxSpeed.
    setSpeedAvg_Max(unit);
    const bool mph = unit == SpeedMph;
    const QString suffix = mph ? QStringLiteral(" mph") : QStringLiteral(" kmh");
    // One decimal for the average and maximum, so 53.27 reads "53.3 kmh"; the current speed below
    // is shown without decimals.
    ui->label_speed_avg_data->setText(QString::number(avgSpeed, 'f', 1) + suffix);
    ui->label_speed_max_data->setText(QString::number(maxSpeed, 'f', 1) + suffix);
    // Each sample carries its speed in both units, so the matching field is picked and nothing is
    // converted here.
    if (speedLabel)
        speedLabel->setText(QString::asprintf("%.0f", mph ? info.speedMph : info.speedKmh));
    if (speedUnitLabel)
        speedUnitLabel->setText(unitText(unit));
}

void FormShowData::setInfoData(VideoInfo_t info, SpeedUnit unit)
{
    // An empty runTime means there is no sample at all, so even the time row shows a dash.
    if (info.runTime.isEmpty()) {
        for (QLabel *label : ui->dataLabels())
            label->setText(dash);
        if (speedLabel)
            speedLabel->setText(dash);
        showWithoutPosition(info);
        return;
    }

    // Worked out before the test for a position, because the time is shown with or without one.
    const QString date = dateText(info.runTime, VEXA_global::dateFormat);
    if (hasNoFix(info)) {
        // Dashes go into all six rows first and the time is put back afterwards; in the other
        // order it would be wiped.
        for (QLabel *label : ui->dataLabels())
            label->setText(dash);
        ui->label_time_data->setText(date);
        if (speedLabel)
            speedLabel->setText(dash);
        showWithoutPosition(info);
        return;
    }

    ui->label_time_data->setText(date);
    ui->label_latitude_data->setText(info.latitudeDMS);
    ui->label_longitude_data->setText(info.longitudeDMS);
    // Also stores the sample in shownInfo, which makes it available for a later redraw.
    showSpeeds(info, unit);

    // The dial is fed in km/h whatever unit is chosen, so switching units changes the numbers but
    // not the angle.
    emit updateSpeed(dialAngle(info.speedKmh));
    gsensorView->setGSensorData(info.gsensorX, info.gsensorY, info.gsensorZ, false);

    showCompass(info);
}

void FormShowData::showCompass(const VideoInfo_t &info)
{
    // The compass point in the chosen language.
    VideoInfo_t shown = info;
    // The direction text itself is the key for the translation. It is replaced in a copy, so
    // shownInfo keeps the untranslated text and initFormText can translate it again after a change
    // of language.
    if (!shown.direction.isEmpty())
        shown.direction = tr(qPrintable(info.direction));
    ui->label_compass_data->setText(TelemetryFigures::compassText(shown));
}

void FormShowData::setGsensorChart(QWidget *chart)
{
    // The placeholder and the view share cell 0,0, so the placeholder has to go out of sight.
    ui->altitudeBack_label->hide();
    gsensorView->setChartWidget(chart);
    // Adding the view to the layout gives it gridWidget as parent. From here on the child tree
    // owns it, and the destructor's own delete no longer applies.
    ui->gridLayout_gsensor_chart->addWidget(gsensorView, 0, 0);
}

void FormShowData::clearChartData()
{
    gsensorView->clearChartData();
}

void FormShowData::initFormText()
{
    // The font of the time title is the model for all six titles, so they stay alike.
    QFont font = ui->label_time_tv->font();
    font.setFamily(VEXA_global::getGlobalFontString());
    font.setWeight(75);
    font.setItalic(false);
    for (QLabel *label : ui->titleLabels())
        label->setFont(font);

    // Positions in this list are fixed by meaning, and entry 3 is used by the G-sensor block.
    // value() returns an empty string for a missing entry, so a short list leaves titles blank.
    const QStringList &texts = VEXA_global::Showdata_List;
    ui->label_time_tv->setText(texts.value(4));
    ui->label_latitude_tv->setText(texts.value(5));
    ui->label_longitude_tv->setText(texts.value(6));
    ui->label_compass_tv->setText(texts.value(8));
    ui->label_speed_avg_tv->setText(texts.value(9));
    // value() returns a copy, so the quotation marks are removed from the title and not from the
    // shared list.
    ui->label_speed_max_tv->setText(texts.value(10).remove(QLatin1Char('"')));
    // The compass row holds translated text and must be redrawn in the new language, provided a
    // sample with a position is on show.
    if (!shownInfo.runTime.isEmpty())
        showCompass(shownInfo);

    gsensorView->initText();
}

void FormShowData::initVexaPlayerStyle(VexaPlayer_Style style)
{
    setPicture(ui->label_information, QStringLiteral("info_information"));
    setPicture(ui->label_time_icon, QStringLiteral("info_time"));
    setPicture(ui->label_latitude_icon, QStringLiteral("info_latitude"));
    // The spelling is part of the picture's name; changed here alone, it would ask for a different
    // picture.
    setPicture(ui->label_longitude_icon, QStringLiteral("info_longtitude"));
    setPicture(ui->label_compass_icon, QStringLiteral("info_compass"));
    setPicture(ui->label_speed_avg_icon, QStringLiteral("info_avg_speed"));
    setPicture(ui->label_speed_max_icon, QStringLiteral("info_max_speed"));

    ui->label_dividing_line->setStyleSheet(
        QStringLiteral("border-left: 1px solid %1;").arg(QStringLiteral("#898989")));
    for (QLabel *label : ui->titleLabels())
        label->setStyleSheet(QStringLiteral("QLabel {color:#ffffff}"));
    for (QLabel *label : ui->dataLabels())
        label->setStyleSheet(QStringLiteral("QLabel {color:#ADB0FB}"));
    if (speedLabel)
        speedLabel->setStyleSheet(QStringLiteral("QLabel {color:#ffffff}"));
    // Labels that setSpeedText creates after this call keep the white given there, so the grey
    // unit needs a style call that comes later.
    if (speedUnitLabel)
        speedUnitLabel->setStyleSheet(QStringLiteral("QLabel {color:#898989}"));

    speedDashBoard->initStyle();
    gsensorView->initStyle(style);
}

void FormShowData::setFramesize(int width, int height)
{
    // A fixed size sets the maximum as well, and resize reads that maximum as its room; call this
    // first, or resize fits everything to the previous frame.
    ui->maingridFrame->setFixedSize(qMax(0, width), qMax(0, height));
    ui->maingridFrame->move(0, 5);
}

// Gives 1.5 percent of the window height, cut to whole pixels: 675 gives 10 and 1080 gives 16. The
// lower limit keeps the size valid for QFont.
int FormShowData::dataPixelSize(int windowHeight)
{
    return qMax(1, static_cast<int>(1.5 * (windowHeight / 100.0)));
}

// The window size in w and h drives icons, fonts and gaps; width and height size the dial and the
// G-sensor block. m is one percent of the window height, the unit of most formulas below.
void FormShowData::resize(int w, int h, int width, int height)
{
    const double m = h / 100.0;
    const auto trunc = [](double v) { return static_cast<int>(v); };

    // A window height of 675 gives 9 by 89, and 1080 gives 16 by 162.
    ui->label_information->setFixedSize(qMax(0, trunc(0.0182 * (h - 675) + 9)),
                                        qMax(0, trunc(0.182 * (h - 675) + 89)));

    // The frame (setFramesize) is lower than the formulas of the dial, the
    // icon rows and the G-sensor block give: they are fitted into it, so the
    // ring, the icons and the chart's lower edge stay inside the panel.
    const int room = ui->maingridFrame->maximumHeight();
    // A height of 112 asks for 120 and 220 asks for 238, but the frame has the last word: with a
    // room of 105, t is 105.
    const int t = qMax(1, qMin(trunc((height - 112) * 0.092593 + height + 8), room));
    // setupUi asked for at least 112; in a lower frame that minimum would push the dial past the
    // edge, so it shrinks along with t.
    ui->widget->setMinimumSize(qMin(112, t), qMin(112, t));
    speedDashBoard->initSize(t, t);
    ui->speedstyleWidget->setMinimumSize(t, t);
    ui->speedstyleWidget->setMaximumSize(t, t);
    // The number label takes the same square as the dial, so its centred text falls in the middle
    // of the ring.
    if (speedLabel) {
        speedLabel->setMinimumSize(t, t);
        speedLabel->setMaximumSize(t, t);
    }
    if (speedUnitLabel) {
        speedUnitLabel->setMinimumSize(t, 50);
        speedUnitLabel->setMaximumSize(t, 50);
        // The top margin pushes the unit text down a little as the window grows, by 3 pixels at a
        // height of 1000.
        speedUnitLabel->setContentsMargins(0, trunc(0.3 * m), 0, 0);
    }

    // Three icon rows share the frame's height as well.
    const int icon = qMax(0, qMin(trunc(5.9696 * m), room / 3));
    // Equal minimum and maximum fix the size and replace the 37-pixel cap from makeRow. At a
    // window height of 1080 the formula gives 64, but a room of 105 leaves 35 for each of the
    // three rows.
    for (QLabel *label : ui->iconLabels()) {
        label->setMinimumSize(icon, icon);
        label->setMaximumSize(icon, icon);
    }
    for (QSpacerItem *spacer : ui->leftRowSpacers)
        spacer->changeSize(100, 0, QSizePolicy::Fixed, QSizePolicy::Minimum);
    ui->lastSpacer->changeSize(15, 0, QSizePolicy::Fixed, QSizePolicy::Minimum);
    for (QSpacerItem *spacer : ui->rightIconSpacers)
        spacer->changeSize(0, 20, QSizePolicy::Fixed, QSizePolicy::Minimum);
    // Integer division: a window 1280 wide gives a gap of 12.
    ui->dialGapSpacer->changeSize(qMax(0, w / 100), 20, QSizePolicy::Fixed, QSizePolicy::Minimum);

    // Replaces the 88-pixel cap from setupUi; a window height of 1080 gives 140.
    const int line = qMax(0, trunc(13.037 * m));
    ui->label_dividing_line->setMinimumHeight(line);
    ui->label_dividing_line->setMaximumHeight(line);

    // The size and weight are set after setCustomerFont, so these values win over whatever that
    // call chose.
    QFont titleFont = VEXA_global::setCustomerFont(ui->label_time_tv->font(), 0, false);
    titleFont.setPixelSize(qMax(1, trunc(1.75 * m)));
    titleFont.setWeight(75);
    for (QLabel *label : ui->titleLabels())
        label->setFont(titleFont);
    QFont dataFont = VEXA_global::setCustomerFont(ui->label_time_data->font(), 0, false);
    dataFont.setPixelSize(dataPixelSize(h));
    for (QLabel *label : ui->dataLabels())
        label->setFont(dataFont);

    // A window height of 1080 gives 59 pixels for the number and 21 for the unit below. Spacing of
    // 90 percent draws the digits closer together.
    if (speedLabel) {
        QFont speedFont = speedLabel->font();
        speedFont.setFamily(QStringLiteral("Arial"));
        speedFont.setWeight(75);
        speedFont.setLetterSpacing(QFont::PercentageSpacing, 90);
        speedFont.setPixelSize(qMax(1, trunc(5.5 * m)));
        speedLabel->setFont(speedFont);
    }
    if (speedUnitLabel) {
        QFont unitFont = VEXA_global::setCustomerFont(speedUnitLabel->font(), 1, true);
        unitFont.setLetterSpacing(QFont::PercentageSpacing, 0);
        unitFont.setPixelSize(qMax(1, trunc(2 * m)));
        speedUnitLabel->setFont(unitFont);
    }

    // The lower limit of 110 guards the steep height formula in setResize: a height of 90 would
    // give a block of 0 pixels, while 110 gives 100. fitHeight must follow, as it trims what
    // setResize has just computed.
    gsensorView->setResize(width, qMax(110, height));
    gsensorView->fitHeight(room);
    // A layout does not notice changeSize on its spacers, so without this it could go on using the
    // old sizes it has cached.
    ui->horizontalLayout->invalidate();
}
