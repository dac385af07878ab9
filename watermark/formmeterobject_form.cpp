/*
 * Creates the dashboard's widgets and layouts and stores them in the fields of Ui_FormMeterObject,
 * through which the dashboard later fills and resizes them. setupUi works from back to front: the
 * background panel, then its three columns (speed area, G-sensor bars, information cells), and
 * last the click area on top. The helpers build the repeated pieces and assign the fields through
 * references. Layouts are made without a parent and become part of the panel only when the caller
 * adds them. The sizes and fonts set here are starting values that FormMeterObject::setResize
 * replaces.
 */
#include "formmeterobject_form.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QSpacerItem>
#include <QVBoxLayout>
#include <QWidget>

namespace {

// In Qt's eight-digit colours alpha comes first, so 00 in front makes the background fully
// transparent and the panel's picture shows through.
const char *const whiteText = "color:#FFFFFF;background:#00000000;";
// The chunk is the filled part of the bar; its corner radius of 1 is the outer radius of 2 less
// the border of 1, so it fits inside the frame.
const char *const barStyle = "QProgressBar { border: 1px solid #DCDDDD;  background-color: "
                             "#00000000;border-radius:2px; } \n"
                             "QProgressBar::chunk { background: #FF5C84;border-radius:1px;}";

QFont arial(bool bold)
{
    QFont font(QStringLiteral("Arial"));
    // Only a starting size: setResize gives each label made by textLabel a size that follows the
    // dashboard's height.
    font.setPointSize(4);
    if (bold)
        font.setWeight(75);
    return font;
}

// Makes a label as a child of the given parent, so that it is never a window of its own and is
// deleted with the parent. The caller still has to add it to a layout.
QLabel *textLabel(QWidget *parent, const char *name, const QString &text, const char *style,
                  bool bold = false)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setFont(arial(bold));
    label->setStyleSheet(QLatin1String(style));
    label->setText(text);
    return label;
}

// One row of a G-sensor bar: the axis letter, a spacer and the bar.
QHBoxLayout *barRow(QWidget *parent, QHBoxLayout *&row, const char *layoutName, QLabel *&letterLabel,
                    const char *letterName, const char *letter, QProgressBar *&bar, const char *barName)
{
    // row, letterLabel and bar are references to the caller's fields, so assigning them here is
    // what fills the struct. The row has no parent yet; the caller's addLayout takes it over.
    row = new QHBoxLayout();
    row->setSpacing(5);
    row->setObjectName(QLatin1String(layoutName));
    letterLabel = textLabel(parent, letterName, QLatin1String(letter), whiteText);
    // With Ignored the letter's text height sets no minimum, so a row can become as low as the bar
    // height that setResize chooses.
    letterLabel->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Ignored);
    row->addWidget(letterLabel);
    // Stretches upwards and downwards but can shrink to nothing, so it takes spare height without
    // forcing any.
    row->addItem(new QSpacerItem(1, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    bar = new QProgressBar(parent);
    bar->setObjectName(QLatin1String(barName));
    bar->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    bar->setStyleSheet(QLatin1String(barStyle));
    // The same range as in resetBars; the values set by specifyData are meant for this scale.
    bar->setRange(0, 100);
    // Otherwise the bar would print its percentage, such as 50% when centred.
    bar->setTextVisible(false);
    row->addWidget(bar);
    return row;
}

// One information cell: an icon, and the title above the value.
struct Cell {
    // The reference fields are bound to fields of Ui_FormMeterObject, so buildCell can assign them
    // even through a const Cell. The callers fill the struct by position: a field moved or added
    // here has to be moved or added in each of the six braced lists in setupUi too.
    QGridLayout *&grid;
    const char *gridName;
    QLabel *&icon;
    const char *iconName;
    const char *picture;
    QVBoxLayout *&column;
    const char *columnName;
    QLabel *&title;
    const char *titleName;
    const char *titleText;
    QLabel *&value;
    const char *valueName;
};

// Puts the icon in column 0 and a nested column with title and value in column 1, and fills the
// fields that c refers to. The returned grid has no parent until the caller adds it to a layout.
QGridLayout *buildCell(QWidget *parent, const Cell &c)
{
    c.grid = new QGridLayout();
    c.grid->setSpacing(0);
    c.grid->setObjectName(QLatin1String(c.gridName));
    c.icon = new QLabel(parent);
    c.icon->setObjectName(QLatin1String(c.iconName));
    c.icon->setFont(arial(false));
    // The picture is drawn by the style sheet and not set as a pixmap, so setResize has nothing to
    // rescale for it.
    c.icon->setStyleSheet(
        QStringLiteral("image:url(%1);background:#00000000;").arg(QLatin1String(c.picture)));
    c.grid->addWidget(c.icon, 0, 0);

    c.column = new QVBoxLayout();
    c.column->setSpacing(0);
    c.column->setObjectName(QLatin1String(c.columnName));
    c.title = textLabel(parent, c.titleName, QLatin1String(c.titleText),
                        "color:#FFFFFF;font-weight:bold;background:#00000000;", true);
    // Title at the bottom and value at the top of their halves: the two texts meet in the middle
    // of the cell, however high it is.
    c.title->setAlignment(Qt::AlignLeading | Qt::AlignLeft | Qt::AlignBottom);
    c.column->addWidget(c.title);
    // The same dash that showReset writes, so a new dashboard looks like a reset one.
    c.value = textLabel(parent, c.valueName, QStringLiteral("-"), "color:#FF5C84;background:#00000000;");
    c.value->setAlignment(Qt::AlignLeading | Qt::AlignLeft | Qt::AlignTop);
    c.column->addWidget(c.value);
    c.grid->addLayout(c.column, 0, 1);
    // A quarter of the width for the icon, the rest for the texts: a cell 120 wide is split into
    // 30 and 90, as far as the contents' minimum sizes allow.
    c.grid->setColumnStretch(0, 1);
    c.grid->setColumnStretch(1, 3);
    return c.grid;
}

} // namespace

// Has to run once, before any field is used; the constructor of the dashboard calls it first for
// that reason.
void Ui_FormMeterObject::setupUi(QWidget *FormMeterObject)
{
    // A name given beforehand is kept, but the style sheet below matches only a widget named
    // "FormMeterObject".
    if (FormMeterObject->objectName().isEmpty())
        FormMeterObject->setObjectName(QStringLiteral("FormMeterObject"));
    FormMeterObject->resize(790, 120);
    FormMeterObject->setWindowTitle(QStringLiteral("Form"));
    FormMeterObject->setStyleSheet(QStringLiteral("QWidget#FormMeterObject{background:#00000000;}"));

    // ---- background panel
    gridWidget_back = new QWidget(FormMeterObject);
    gridWidget_back->setObjectName(QStringLiteral("gridWidget_back"));
    // The panel is not in a layout, so this rectangle holds until setResize sets another size.
    gridWidget_back->setGeometry(QRect(0, 0, 790, 120));
    // border-image stretches the picture over the whole panel at any size. The selector with the
    // object name keeps it off the child widgets, which would otherwise draw it again.
    gridWidget_back->setStyleSheet(QStringLiteral("QWidget#gridWidget_back{border-image:url(:/image/"
                                                  "blackStyle/video_info_BG.svg);background:#00000000}"));
    // The grid has one row with three columns; they are added further down at columns 0, 1 and 2.
    gridLayout_2 = new QGridLayout(gridWidget_back);
    gridLayout_2->setSpacing(0);
    gridLayout_2->setObjectName(QStringLiteral("gridLayout_2"));
    gridLayout_2->setContentsMargins(0, 0, 0, 0);

    // ---- speed area
    gridWidget = new QWidget(gridWidget_back);
    gridWidget->setObjectName(QStringLiteral("gridWidget"));
    gridWidget->setMinimumSize(QSize(0, 0));
    // Without a selector the rule applies to the children too, so the speed area and what lies in
    // it get a transparent background.
    gridWidget->setStyleSheet(QStringLiteral("background:#00000000;"));
    horizontalLayout_5 = new QHBoxLayout(gridWidget);
    horizontalLayout_5->setObjectName(QStringLiteral("horizontalLayout_5"));
    horizontalLayout_5->setContentsMargins(0, 5, 0, 0);
    horizontalLayout_5->addItem(new QSpacerItem(5, 20, QSizePolicy::Preferred, QSizePolicy::Minimum));
    gridWidget_speed = new QWidget(gridWidget);
    gridWidget_speed->setObjectName(QStringLiteral("gridWidget_speed"));
    speed_gridLayout = new QGridLayout(gridWidget_speed);
    speed_gridLayout->setSpacing(0);
    speed_gridLayout->setObjectName(QStringLiteral("speed_gridLayout"));
    speed_gridLayout->setContentsMargins(0, 0, 0, 0);
    speed_gridLayout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 2, 0);
    // Stays empty here; the dashboard's constructor puts the dial into cell 0, 0.
    gridLayout_main = new QGridLayout();
    gridLayout_main->setSpacing(0);
    gridLayout_main->setObjectName(QStringLiteral("gridLayout_main"));
    // -1 leaves a side at the layout's default, so only the top margin is fixed.
    gridLayout_main->setContentsMargins(-1, 10, -1, -1);
    speed_gridLayout->addLayout(gridLayout_main, 3, 0);
    // Rows 0 and 1 hold nothing. Rows 2 and 3 share the height 1 to 3, for example 30 and 90 out
    // of 120, unless the dial's own size asks for more.
    speed_gridLayout->setRowStretch(2, 1);
    speed_gridLayout->setRowStretch(3, 3);
    horizontalLayout_5->addWidget(gridWidget_speed);
    horizontalLayout_5->addItem(new QSpacerItem(15, 20, QSizePolicy::Preferred, QSizePolicy::Minimum));
    // Left gap, speed area and right gap share the width 10 to 50 to 17: of 385 pixels, leaving
    // spacing aside, they get 50, 250 and 85.
    horizontalLayout_5->setStretch(0, 10);
    horizontalLayout_5->setStretch(1, 50);
    horizontalLayout_5->setStretch(2, 17);
    gridLayout_2->addWidget(gridWidget, 0, 0);

    // ---- G-sensor area
    gridLayout_4 = new QGridLayout();
    gridLayout_4->setSpacing(0);
    gridLayout_4->setObjectName(QStringLiteral("gridLayout_4"));
    gSensorText = textLabel(gridWidget_back, "gSensorText", QStringLiteral("G - Sensor"), whiteText);
    gSensorText->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    gSensorText->setAlignment(Qt::AlignLeading | Qt::AlignLeft | Qt::AlignBottom);
    gridLayout_4->addWidget(gSensorText, 0, 0);
    verticalLayout_2 = new QVBoxLayout();
    verticalLayout_2->setSpacing(0);
    verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
    // The three bar rows are added from top to bottom, X, Y, Z, with the scale below them.
    verticalLayout_2->addLayout(barRow(gridWidget_back, horizontalLayout_X, "horizontalLayout_X", xText,
                                       "xText", "X", progressBar_X, "progressBar_X"));
    verticalLayout_2->addLayout(barRow(gridWidget_back, horizontalLayout_Y, "horizontalLayout_Y", yText,
                                       "yText", "Y", progressBar_Y, "progressBar_Y"));
    verticalLayout_2->addLayout(barRow(gridWidget_back, horizontalLayout_Z, "horizontalLayout_Z", zText,
                                       "zText", "Z", progressBar_Z, "progressBar_Z"));
    horizontalLayout_2 = new QHBoxLayout();
    horizontalLayout_2->setSpacing(3);
    horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));
    // The left margin moves the scale to the right, because the bars start only after their axis
    // letters.
    horizontalLayout_2->setContentsMargins(10, -1, -1, 0);
    minValueGSensor = textLabel(gridWidget_back, "minValueGSensor", QStringLiteral("-1"), whiteText);
    centerValueGSensor = textLabel(gridWidget_back, "centerValueGSensor", QStringLiteral("0"), whiteText);
    centerValueGSensor->setAlignment(Qt::AlignCenter);
    maxValueGSensor = textLabel(gridWidget_back, "maxValueGSensor", QStringLiteral("+1"), whiteText);
    maxValueGSensor->setAlignment(Qt::AlignRight | Qt::AlignTrailing | Qt::AlignVCenter);
    // Same size policy for all three, and left, centred and right alignment: the texts stand under
    // the start, the middle and the end of the bars.
    for (QLabel *scale : {minValueGSensor, centerValueGSensor, maxValueGSensor}) {
        scale->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        horizontalLayout_2->addWidget(scale);
    }
    verticalLayout_2->addLayout(horizontalLayout_2);
    gridLayout_4->addLayout(verticalLayout_2, 1, 0);
    // The title gets 10 parts and the bars with their scale 7, for example 100 and 70 out of 170.
    gridLayout_4->setRowStretch(0, 10);
    gridLayout_4->setRowStretch(1, 7);
    gridLayout_2->addLayout(gridLayout_4, 0, 1);

    // ---- information area
    gridLayout_5 = new QGridLayout();
    gridLayout_5->setSpacing(0);
    gridLayout_5->setObjectName(QStringLiteral("gridLayout_5"));
    gridLayout_5->setContentsMargins(-1, -1, -1, 2);
    // This label and label_5 get no text; they fill the grid cells above and to the left of the
    // information cells.
    label = new QLabel(gridWidget_back);
    label->setObjectName(QStringLiteral("label"));
    label->setFont(arial(false));
    label->setStyleSheet(QStringLiteral("background:#00000000;"));
    gridLayout_5->addWidget(label, 0, 1);
    label_5 = new QLabel(gridWidget_back);
    label_5->setObjectName(QStringLiteral("label_5"));
    label_5->setFont(arial(false));
    label_5->setStyleSheet(QStringLiteral("background:#00000000"));
    gridLayout_5->addWidget(label_5, 1, 0);

    verticalLayout_3 = new QVBoxLayout();
    verticalLayout_3->setSpacing(0);
    verticalLayout_3->setObjectName(QStringLiteral("verticalLayout_3"));
    verticalLayout_3->setContentsMargins(-1, -1, -1, 0);
    horizontalLayout_11 = new QHBoxLayout();
    horizontalLayout_11->setSpacing(0);
    horizontalLayout_11->setObjectName(QStringLiteral("horizontalLayout_11"));
    horizontalLayout_9 = new QHBoxLayout();
    horizontalLayout_9->setSpacing(0);
    horizontalLayout_9->setObjectName(QStringLiteral("horizontalLayout_9"));

    // The cells' labels are made children of the panel, since its layout tree is where their
    // layouts end up.
    QWidget *p = gridWidget_back;
    horizontalLayout_11->addLayout(
        buildCell(p, {gridLayout_7, "gridLayout_7", label_2, "label_2", ":/image/blackStyle/info_time.svg",
                      verticalLayout_4, "verticalLayout_4", label_time, "label_time", "Time", label_timeValue,
                      "label_timeValue"}));
    horizontalLayout_11->addLayout(buildCell(p, {gridLayout_8, "gridLayout_8", label_3, "label_3",
                                                 ":/image/blackStyle/info_latitude.svg", verticalLayout_5,
                                                 "verticalLayout_5", label_latitude, "label_latitude",
                                                 "Latitude", label_latitudeValue, "label_latitudeValue"}));
    horizontalLayout_11->addLayout(buildCell(p, {gridLayout_9, "gridLayout_9", label_4, "label_4",
                                                 ":/image/blackStyle/info_avg_speed.svg", verticalLayout_6,
                                                 "verticalLayout_6", label_avgSpeed, "label_avgSpeed",
                                                 "Avg. Speed", label_avgSpeedValue, "label_avgSpeedValue"}));
    // Second row, in the same order of columns: compass stands under time, longitude under
    // latitude and maximum under average speed.
    horizontalLayout_9->addLayout(
        buildCell(p, {gridLayout_10, "gridLayout_10", label_11, "label_11",
                      ":/image/blackStyle/info_compass.svg", verticalLayout_7, "verticalLayout_7",
                      label_compass, "label_compass", "Compass", label_compassValue, "label_compassValue"}));
    horizontalLayout_9->addLayout(buildCell(p, {gridLayout_11, "gridLayout_11", label_12, "label_12",
                                                ":/image/blackStyle/info_longtitude.svg", verticalLayout_9,
                                                "verticalLayout_9", label_longitude, "label_longitude",
                                                "Longitude", label_longitudeValue, "label_longitudeValue"}));
    horizontalLayout_9->addLayout(buildCell(p, {gridLayout_12, "gridLayout_12", label_13, "label_13",
                                                ":/image/blackStyle/info_max_speed.svg", verticalLayout_10,
                                                "verticalLayout_10", label_maxSpeed, "label_maxSpeed",
                                                "Max. Speed", label_maxSpeedValue, "label_maxSpeedValue"}));
    verticalLayout_3->addLayout(horizontalLayout_11);
    verticalLayout_3->addLayout(horizontalLayout_9);
    gridLayout_5->addLayout(verticalLayout_3, 1, 1);
    // Equal parts for the filler row and the cells, so the information starts about halfway down
    // the panel.
    gridLayout_5->setRowStretch(0, 10);
    gridLayout_5->setRowStretch(1, 10);
    gridLayout_5->setColumnStretch(0, 1);
    gridLayout_5->setColumnStretch(1, 10);
    gridLayout_2->addLayout(gridLayout_5, 0, 2);

    // 22 parts in all: at a width of 790 the speed area gets about 215, the bars 144 and the
    // information cells 431.
    gridLayout_2->setColumnStretch(0, 6);
    gridLayout_2->setColumnStretch(1, 4);
    gridLayout_2->setColumnStretch(2, 12);

    // ---- click area, created last so it lies over everything
    meterGridWidget_click = new QWidget(FormMeterObject);
    meterGridWidget_click->setObjectName(QStringLiteral("meterGridWidget_click"));
    // The same rectangle as the panel's; setResize changes both together, so that the click area
    // goes on covering the whole dashboard.
    meterGridWidget_click->setGeometry(QRect(0, 0, 790, 120));
    meterGridWidget_click->setStyleSheet(QStringLiteral("background:#00000000"));
    gridLayout_3 = new QGridLayout(meterGridWidget_click);
    gridLayout_3->setSpacing(0);
    gridLayout_3->setObjectName(QStringLiteral("gridLayout_3"));
    gridLayout_3->setContentsMargins(0, 0, 0, 0);
}
