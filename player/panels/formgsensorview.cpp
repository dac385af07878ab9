/*
 * Lays out a block of captions and readings over a chart slot, then keeps its texts, colours and
 * sizes up to date. The constructor builds the labels and an empty slot; setChartWidget fills the
 * slot later, and fitHeight and clearChartData look the chart up there, so both cope with its
 * absence. Sizing takes two steps in a fixed order: setResize computes block and fonts from the
 * panel size, then fitHeight lowers the result to the room that exists. Readings arrive through
 * setGSensorData, which formats them with gValueText or puts dashes back.
 */
#include "formgsensorview.h"

#include <QChartView>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <cmath>

#include "formchart.h"
#include "vexa_global.h"

// Holds bare pointers and owns nothing. The labels are children of gridWidget and the nested
// layouts belong to gridLayout, so Qt's parent tree frees them.
struct FormGSensorView::Ui {
    QWidget *gridWidget;
    QGridLayout *gridLayout;
    QHBoxLayout *horizontalLayout_7;
    QGridLayout *chartGridLayout;
    QLabel *label_gsensor_1, *label_gsensor_2;
    QLabel *label_gsensor_x1, *label_gsensor_x2;
    QLabel *label_gsensor_y1, *label_gsensor_y2;
    QLabel *label_gsensor_z1, *label_gsensor_z2;
    QLabel *label_separation1, *label_separation2, *label_separation3;

    static QLabel *textLabel(QWidget *parent, const char *name, const QString &text)
    {
        auto *label = new QLabel(text, parent);
        label->setObjectName(QLatin1String(name));
        label->setAlignment(Qt::AlignCenter);
        return label;
    }

    static QLabel *separator(QWidget *parent, const char *name)
    {
        auto *label = new QLabel(parent);
        label->setObjectName(QLatin1String(name));
        label->setMaximumSize(6, 27);
        return label;
    }

    // The returned layout has no parent yet; the caller must hand it to addLayout, which takes
    // ownership.
    static QVBoxLayout *pair(QLabel *top, QLabel *bottom, const char *name)
    {
        auto *layout = new QVBoxLayout;
        layout->setObjectName(QLatin1String(name));
        layout->setSpacing(0);
        layout->addWidget(top);
        layout->addWidget(bottom);
        return layout;
    }

    void setupUi(QWidget *form)
    {
        if (form->objectName().isEmpty())
            form->setObjectName(QStringLiteral("FormGSensorView"));
        form->resize(186, 176);
        form->setWindowTitle(QStringLiteral("Form"));

        gridWidget = new QWidget(form);
        gridWidget->setObjectName(QStringLiteral("gridWidget"));
        // The block is placed by geometry, not by a layout of the form, so resizing the form does
        // not resize it; setResize has to.
        gridWidget->setGeometry(0, 0, 181, 171);
        gridLayout = new QGridLayout(gridWidget);
        gridLayout->setObjectName(QStringLiteral("gridLayout"));
        gridLayout->setContentsMargins(0, 0, 0, 0);
        gridLayout->setSpacing(0);

        horizontalLayout_7 = new QHBoxLayout;
        horizontalLayout_7->setObjectName(QStringLiteral("horizontalLayout_7"));
        horizontalLayout_7->setContentsMargins(0, 0, 5, 0);

        label_gsensor_1 = textLabel(gridWidget, "label_gsensor_1", QStringLiteral("G"));
        label_gsensor_2 = textLabel(gridWidget, "label_gsensor_2", QStringLiteral("sensor"));
        label_gsensor_x1 = textLabel(gridWidget, "label_gsensor_x1", QStringLiteral("X"));
        label_gsensor_x2 = textLabel(gridWidget, "label_gsensor_x2", QStringLiteral("-"));
        label_gsensor_y1 = textLabel(gridWidget, "label_gsensor_y1", QStringLiteral("Y"));
        label_gsensor_y2 = textLabel(gridWidget, "label_gsensor_y2", QStringLiteral("-"));
        label_gsensor_z1 = textLabel(gridWidget, "label_gsensor_z1", QStringLiteral("Z"));
        label_gsensor_z2 = textLabel(gridWidget, "label_gsensor_z2", QStringLiteral("-"));
        label_separation1 = separator(gridWidget, "label_separation1");
        label_separation2 = separator(gridWidget, "label_separation2");
        label_separation3 = separator(gridWidget, "label_separation3");

        horizontalLayout_7->addLayout(pair(label_gsensor_1, label_gsensor_2, "verticalLayout_11"));
        horizontalLayout_7->addWidget(label_separation1);
        horizontalLayout_7->addLayout(pair(label_gsensor_x1, label_gsensor_x2, "verticalLayout_13"));
        horizontalLayout_7->addWidget(label_separation2);
        horizontalLayout_7->addLayout(pair(label_gsensor_y1, label_gsensor_y2, "verticalLayout_14"));
        horizontalLayout_7->addWidget(label_separation3);
        horizontalLayout_7->addLayout(pair(label_gsensor_z1, label_gsensor_z2, "verticalLayout_15"));

        chartGridLayout = new QGridLayout;
        chartGridLayout->setObjectName(QStringLiteral("chartGridLayout"));
        chartGridLayout->setContentsMargins(0, 0, 0, 0);
        chartGridLayout->setSpacing(0);

        gridLayout->addLayout(horizontalLayout_7, 0, 0);
        gridLayout->addLayout(chartGridLayout, 1, 0);
        // Spare height is shared 2 to 15 between text and chart: of 171 pixels about 20 and 151,
        // as far as the size limits of the contents allow.
        gridLayout->setRowStretch(0, 2);
        gridLayout->setRowStretch(1, 15);
    }
};

FormGSensorView::FormGSensorView(QWidget *parent) : QWidget(parent), ui(new Ui)
{
    ui->setupUi(this);
}

FormGSensorView::~FormGSensorView()
{
    // Frees just the struct of pointers; the widgets follow when the QWidget base destroys its
    // children.
    delete ui;
}

void FormGSensorView::initText()
{
    // value() yields an empty string when the list has no entry 3, where operator[] would be out
    // of range.
    ui->label_gsensor_2->setText(VEXA_global::Showdata_List.value(3));
}

void FormGSensorView::initStyle(VexaPlayer_Style)
{
    const QString white = QStringLiteral("QLabel {color:#FFFFFF}");
    ui->label_gsensor_1->setStyleSheet(white);
    ui->label_gsensor_2->setStyleSheet(white);
    const QString red = QStringLiteral("QLabel {color:#FF0000}");
    ui->label_gsensor_x1->setStyleSheet(red);
    ui->label_gsensor_x2->setStyleSheet(red);
    const QString blue = QStringLiteral("QLabel {color:#00AFCC}");
    ui->label_gsensor_y1->setStyleSheet(blue);
    ui->label_gsensor_y2->setStyleSheet(blue);
    const QString yellow = QStringLiteral("QLabel {color:#E5A857}");
    ui->label_gsensor_z1->setStyleSheet(yellow);
    ui->label_gsensor_z2->setStyleSheet(yellow);
    const QString line = QStringLiteral("QLabel{border-right: 1px solid %1;}").arg(QStringLiteral("#898989"));
    for (QLabel *l : {ui->label_separation1, ui->label_separation2, ui->label_separation3})
        l->setStyleSheet(line);
}

void FormGSensorView::setResize(int width, int height)
{
    // A width of 712 gives 153 and 812 gives 177. The block's height moves five pixels for each
    // pixel of panel height: 112 gives 110, 122 gives 160, and 90 gives 0. Below that the formula
    // turns negative, hence the clamp.
    const int w = static_cast<int>((width - 712) * 0.24 + 153);
    const int h = 5 * (height - 112) + 110;
    ui->gridWidget->setFixedSize(qMax(0, w), qMax(0, h));
    // The view has no layout of its own: ask the holder for the width; the
    // height is what the panel gives (the block is clipped below it).
    setMinimumWidth(ui->gridWidget->width());

    // Both fonts grow by about one pixel per 27 pixels of height: at 139, c is 1.00008 and the
    // sizes are 21 and 11. The floor of 1 matters because QFont rejects pixel sizes of zero or
    // less.
    const double c = (height - 112) * 0.03704;
    const int letterSize = qMax(1, static_cast<int>(20 + c));
    const int valueSize = qMax(1, static_cast<int>(10 + c));
    QFont letterFont = ui->label_gsensor_1->font();
    letterFont.setFamily(QStringLiteral("Arial"));
    letterFont.setPixelSize(letterSize);
    for (QLabel *l : {ui->label_gsensor_1, ui->label_gsensor_x1, ui->label_gsensor_y1, ui->label_gsensor_z1})
        l->setFont(letterFont);
    QFont valueFont = ui->label_gsensor_2->font();
    valueFont.setFamily(QStringLiteral("Arial"));
    valueFont.setPixelSize(valueSize);
    for (QLabel *l : {ui->label_gsensor_2, ui->label_gsensor_x2, ui->label_gsensor_y2, ui->label_gsensor_z2})
        l->setFont(valueFont);
}

// Call it after setResize, which restores the full formula height; this method can lower the block
// but not raise it again.
void FormGSensorView::fitHeight(int maxHeight)
{
    const QList<QLabel *> letters = {ui->label_gsensor_1, ui->label_gsensor_x1, ui->label_gsensor_y1,
                                     ui->label_gsensor_z1};
    const QList<QLabel *> values = {ui->label_gsensor_2, ui->label_gsensor_x2, ui->label_gsensor_y2,
                                    ui->label_gsensor_z2};
    // Lifts the caps left by an earlier call, so that the text rows get their normal height back
    // once there is room.
    for (QLabel *l : letters + values)
        l->setMaximumHeight(QWIDGETSIZE_MAX);
    // A maxHeight of zero or less counts as no limit.
    if (maxHeight <= 0 || ui->gridWidget->height() <= maxHeight)
        return;
    ui->gridWidget->setFixedHeight(maxHeight);

    // Where the letters, the values and the chart's plot together are taller
    // than the room, the two text rows lose their line spacing (not their
    // glyphs), so that the plot's lower edge stays inside.
    QLayoutItem *item = ui->chartGridLayout->itemAt(0);
    QWidget *chart = item ? item->widget() : nullptr;
    if (!chart)
        return;
    // Fallback for a chart widget that is not a FormChart and so has no inner view to measure.
    int plot = chart->minimumHeight();
    // QRect::bottom() is the last row inside the rectangle, so one more gives the height used from
    // the chart's top: a view at 0 with height 100 has bottom 99 and counts as 100.
    if (auto *c = qobject_cast<FormChart *>(chart))
        plot = c->view()->geometry().bottom() + 1;
    const int letterHeight = ui->label_gsensor_1->fontMetrics().height();
    const int valueHeight = ui->label_gsensor_2->fontMetrics().height();
    if (letterHeight + valueHeight + plot <= maxHeight)
        return;
    // pixelSize() is valid here because setResize set the fonts in pixels; with a font sized in
    // points it would return -1 and the cap would be 1. A 20-pixel letter is capped at 22.
    for (QLabel *l : letters)
        l->setMaximumHeight(l->font().pixelSize() + 2);
    for (QLabel *l : values)
        l->setMaximumHeight(l->font().pixelSize() + 2);
}

QString FormGSensorView::gValueText(float value)
{
    if (value == 0)
        value = 0; // no "-0"
    // Six digits hide the error of widening a float: 0.1f becomes 0.100000001 as a double but
    // prints as "0.1".
    const QString number = QString::number(static_cast<double>(value), 'g', 6);
    // Negative numbers bring their own sign, so 0.1 gives "+0.1" and -0.1 stays "-0.1". NaN fails
    // the comparison and gets no plus.
    return value >= 0 ? QLatin1Char('+') + number : number;
}

void FormGSensorView::setGSensorData(float x, float y, float z, bool reset)
{
    // On reset the three numbers are ignored.
    if (reset) {
        const QString dash = QStringLiteral("-");
        ui->label_gsensor_x2->setText(dash);
        ui->label_gsensor_y2->setText(dash);
        ui->label_gsensor_z2->setText(dash);
        return;
    }
    ui->label_gsensor_x2->setText(gValueText(x));
    ui->label_gsensor_y2->setText(gValueText(y));
    ui->label_gsensor_z2->setText(gValueText(z));
}

// Adding the chart to the layout makes it a child of gridWidget, so it is destroyed with the
// block. Left alignment keeps the chart at its preferred width instead of stretching it over the
// cell. A null chart is ignored.
void FormGSensorView::setChartWidget(QWidget *chart)
{
    if (chart)
        ui->chartGridLayout->addWidget(chart, 0, 0, Qt::AlignLeft);
}

void FormGSensorView::clearChartData()
{
    QLayoutItem *item = ui->chartGridLayout->itemAt(0);
    if (!item)
        return;
    // The cast gives null for any other widget type, which is then left alone.
    if (auto *chart = qobject_cast<FormChart *>(item->widget()))
        chart->clearData();
}
