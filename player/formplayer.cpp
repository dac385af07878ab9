/*
 * Builds the player window's frame as a tree of nested grids whose inner slots start empty, and
 * lets the owner put the video, the control bars, the data panel, the map and the playlist into
 * them. The constructor creates the tree, so every setter can rely on its slot being there. The
 * frame pictures come only with initStyle(), which the constructor does not call. Later,
 * setResize() fits the tree to a given size, and changeControlLayout() switches the video area
 * between its edit look and its normal one.
 */
#include "formplayer.h"

#include "formcontrol.h"
#include "formcontrolsecond.h"
#include "formmap.h"
#include "formshowdata.h"

#include <QGridLayout>

namespace {
// This file's copy of the style-folder table; the frame always uses this
// edition's folder, whatever the current style.
const char *const styleFolders[] = {
    ":/image/whiteStyle/",   ":/image/blackStyle/",   ":/image/BRIXWhiteStyle/", ":/image/BRIXBlackStyle/",
    ":/image/trevaxoStyle/", ":/image/ZENTROKStyle/", ":/image/PLNX607EStyle/",
};
// Index into styleFolders, counted from 0, so 5 picks the sixth entry.
const int frameStyle = 5;

// The grid is created without a parent. It gets an owner once it is set on a widget or added to
// another grid, so each grid made here has to be placed.
QGridLayout *makeGrid(const char *name, int spacing, int left, int top, int right, int bottom)
{
    auto *layout = new QGridLayout;
    layout->setObjectName(QString::fromLatin1(name));
    layout->setSpacing(spacing);
    layout->setContentsMargins(left, top, right, bottom);
    return layout;
}

// Created without a parent as well: the widget becomes a child of the form's tree when its grid is
// joined to a widget. The object name is what the style sheets select by, so renaming one here
// means changing its selector too.
QWidget *makeWidget(const char *name)
{
    auto *widget = new QWidget;
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}
} // namespace

void Ui_FormPlayer::setupUi(QWidget *form)
{
    if (form->objectName().isEmpty())
        form->setObjectName(QStringLiteral("FormPlayer"));
    form->resize(1200, 650);
    form->setWindowTitle(QStringLiteral("Form"));

    mainGridWidget = new QWidget(form);
    mainGridWidget->setObjectName(QStringLiteral("mainGridWidget"));
    // No layout holds this widget, so it does not follow the form's size; it stays at 1200 x 650
    // until setResize() is called.
    mainGridWidget->setGeometry(0, 0, 1200, 650);

    gridLayout = makeGrid("gridLayout", 8, 8, 8, 8, 8);
    mainGridWidget->setLayout(gridLayout);

    // Left column: video with the transport bar, then slider, second control
    // bar and data panel.
    leftGridLayout = makeGrid("leftGridLayout", 0, 0, 0, 0, 0);
    leftGridLayout->setHorizontalSpacing(0);
    leftGridLayout->setVerticalSpacing(8);

    playerbackWidget = makeWidget("playerbackWidget");
    playerMainGridLayout = makeGrid("playerMainGridLayout", 0, 0, 6, 0, 0);
    playerbackWidget->setLayout(playerMainGridLayout);

    gridWidget_2 = makeWidget("gridWidget_2");
    playerGridLayout = makeGrid("playerGridLayout", 0, 0, 0, 0, 0);
    gridWidget_2->setLayout(playerGridLayout);
    playerMainGridLayout->addWidget(gridWidget_2, 0, 0);

    controlGridWidget = makeWidget("controlGridWidget");
    controlGridLayout = makeGrid("controlGridLayout", 0, 0, 5, 0, 5);
    controlGridWidget->setLayout(controlGridLayout);
    playerMainGridLayout->addWidget(controlGridWidget, 1, 0);
    playerMainGridLayout->setRowStretch(0, 73);
    playerMainGridLayout->setRowStretch(1, 25);

    leftGridLayout->addWidget(playerbackWidget, 1, 0);

    gridWidget_4 = makeWidget("gridWidget_4");
    gridLayout_6 = makeGrid("gridLayout_6", 0, 5, 0, 5, 0);
    gridWidget_4->setLayout(gridLayout_6);
    sliderGridLayout = makeGrid("sliderGridLayout", 0, 0, 0, 0, 0);
    gridLayout_6->addLayout(sliderGridLayout, 0, 0);
    control2GridLayout = makeGrid("control2GridLayout", 0, 0, 0, 0, 0);
    gridLayout_6->addLayout(control2GridLayout, 1, 0);
    displayDataGridWidget = makeWidget("displayDataGridWidget");
    displayDataGridLayout = makeGrid("displayDataGridLayout", 0, 3, 3, 3, 3);
    displayDataGridWidget->setLayout(displayDataGridLayout);
    gridLayout_6->addWidget(displayDataGridWidget, 2, 0);
    gridLayout_6->setRowStretch(0, 2);
    gridLayout_6->setRowStretch(1, 4);
    gridLayout_6->setRowStretch(2, 8);

    leftGridLayout->addWidget(gridWidget_4, 2, 0);
    leftGridLayout->setRowStretch(1, 2);
    leftGridLayout->setRowStretch(2, 1);

    // Right column: map above the playlist.
    rightGridLayout = makeGrid("rightGridLayout", 8, 0, 0, 0, 0);
    mapGridWidget = makeWidget("mapGridWidget");
    mapGridLayout = makeGrid("mapGridLayout", 0, 2, 3, 2, 3);
    mapGridWidget->setLayout(mapGridLayout);
    rightGridLayout->addWidget(mapGridWidget, 1, 0);

    listGridWidget = makeWidget("listGridWidget");
    listmainGridLayout = makeGrid("listmainGridLayout", 0, 0, 0, 0, 0);
    listGridWidget->setLayout(listmainGridLayout);
    listGridLayout = makeGrid("listGridLayout", 0, 3, 3, 3, 3);
    listmainGridLayout->addLayout(listGridLayout, 0, 0);
    rightGridLayout->addWidget(listGridWidget, 2, 0);
    rightGridLayout->setRowStretch(1, 2);
    rightGridLayout->setRowStretch(2, 1);

    // Joining the two columns to a grid already set on mainGridWidget gives the widgets inside
    // them their parent. At 1200 wide, margins and spacing leave 1176 pixels, which the stretches
    // 89 and 57 split into about 717 and 459 where minimum sizes allow.
    gridLayout->addLayout(leftGridLayout, 0, 0);
    gridLayout->addLayout(rightGridLayout, 0, 1);
    gridLayout->setColumnStretch(0, 89);
    gridLayout->setColumnStretch(1, 57);

    // Style sheets with border images need a styled background on plain widgets.
    for (QWidget *framed :
         {mainGridWidget, playerbackWidget, displayDataGridWidget, mapGridWidget, listGridWidget})
        framed->setAttribute(Qt::WA_StyledBackground);
}

FormPlayer::FormPlayer(QWidget *parent) : QWidget(parent), ui(new Ui_FormPlayer)
{
    ui->setupUi(this);
    styleFolder = QString::fromLatin1(styleFolders[frameStyle]);
}

FormPlayer::~FormPlayer()
{
    // Frees only the struct of pointers; the widgets are children of the form and go with
    // QWidget's destructor.
    delete ui;
}

// The first part leaves the rule's brace open and the second closes it, so neither works alone.
// styleFolder ends in a slash, so the picture's name is appended directly.
QString FormPlayer::frameSheet(const QString &name) const
{
    return QStringLiteral("QWidget#playerbackWidget { border-image:url(%1);").arg(styleFolder + name) +
           QStringLiteral("margin-left:5px;margin-right:5px; }");
}

void FormPlayer::initStyle()
{
    // This path is written out in full, so a change of frameStyle does not reach the background.
    ui->mainGridWidget->setStyleSheet(
        QStringLiteral("QWidget#mainGridWidget { border-image:url(:/image/ZENTROKStyle/bg_main.svg); }"));
    // Puts the normal frame back, so in edit mode changeControlLayout() has to follow.
    ui->playerbackWidget->setStyleSheet(frameSheet(QStringLiteral("window_main")));
    ui->mapGridWidget->setStyleSheet(
        QStringLiteral("QWidget#mapGridWidget { border-image:url(%1); }").arg(styleFolder + "window_map"));
    ui->displayDataGridWidget->setStyleSheet(
        QStringLiteral("QWidget#displayDataGridWidget { border-image:url(%1); }")
            .arg(styleFolder + "window_info"));
    ui->listGridWidget->setStyleSheet(
        QStringLiteral("QWidget#listGridWidget { border-image:url(%1); }").arg(styleFolder + "window_list"));
}

void FormPlayer::setPlayerLayout(QGridLayout *layout)
{
    // The layout must not have a parent yet, since Qt refuses to add one that does. Centred items
    // keep their preferred size instead of filling the cell.
    ui->playerGridLayout->addLayout(layout, 0, 0, Qt::AlignCenter);
}

void FormPlayer::setControlWidget(FormControl *widget)
{
    ui->controlGridLayout->addWidget(widget, 0, 0, Qt::AlignCenter);
}

void FormPlayer::setSliderWidget(QWidget *widget)
{
    ui->sliderGridLayout->addWidget(widget, 0, 0, Qt::AlignCenter);
}

void FormPlayer::setControl2Widget(FormControlSecond *widget)
{
    ui->control2GridLayout->addWidget(widget, 0, 0, Qt::AlignHCenter | Qt::AlignTop);
}

void FormPlayer::setDisplayDataWidget(FormShowData *widget)
{
    ui->displayDataGridLayout->addWidget(widget, 0, 0, Qt::AlignCenter);
}

void FormPlayer::setMapWidget(FormMap *widget)
{
    ui->mapGridLayout->addWidget(widget, 0, 0, Qt::AlignCenter);
}

void FormPlayer::setListWidget(QWidget *widget)
{
    // Without an alignment the list fills its whole cell, unlike the other slots.
    ui->listGridLayout->addWidget(widget, 0, 0);
}

void FormPlayer::setResize(int w, int h)
{
    ui->mainGridWidget->setFixedSize(w, h);
    // The gap above the video grows by about one pixel per 110 of height, with the fraction cut
    // off: 675 gives 6, 1080 gives 9 (9.69).
    const int top = static_cast<int>((h - 675) * 0.0091 + 6);
    ui->playerMainGridLayout->setContentsMargins(0, top, 0, 0);
}

void FormPlayer::changeControlLayout(OP_Mode mode)
{
    if (mode == EditMode) {
        ui->playerbackWidget->setStyleSheet(frameSheet(QStringLiteral("window_editmode")));
        ui->controlGridLayout->setContentsMargins(0, 0, 0, 0);
        // The lower row keeps its stretch of 1, so the video row's share goes from two thirds to
        // four fifths in edit mode.
        ui->leftGridLayout->setRowStretch(1, 4);
    } else {
        ui->playerbackWidget->setStyleSheet(frameSheet(QStringLiteral("window_main")));
        ui->controlGridLayout->setContentsMargins(0, 5, 0, 5);
        ui->leftGridLayout->setRowStretch(1, 2);
    }
}

QSize FormPlayer::getControlSize() const
{
    // Includes the bar's own margins. Qt lays out again later, so right after a mode change this
    // can still be the earlier size.
    return ui->controlGridWidget->size();
}
