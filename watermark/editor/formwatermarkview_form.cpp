/*
 * Builds the editor's widgets in one call: an orange title bar across the top, the overlay palette
 * at the lower left, and on the right a grid with the video area above the save button. The outer
 * parts have fixed geometry and do not follow a resize of the window; only the contents of the
 * grids are laid out. FormWatermarkView calls setupUi first, then connects the buttons and fills
 * gridLayout_5 in initPlayer. The widgets are owned by their parents, so deleting the form object
 * does not delete them.
 */
#include "formwatermarkview_form.h"

#include "watermarkview.h"

#include <QFont>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QWidget>

void Ui_FormWatermarkView::setupUi(QWidget *FormWatermarkView)
{
    // A name the caller has already given is kept.
    if (FormWatermarkView->objectName().isEmpty())
        FormWatermarkView->setObjectName(QStringLiteral("FormWatermarkView"));
    FormWatermarkView->resize(1063, 568);
    FormWatermarkView->setWindowTitle(QStringLiteral("Form"));

    frame = new QFrame(FormWatermarkView);
    frame->setObjectName(QStringLiteral("frame"));
    frame->setGeometry(0, 0, 1063, 60);
    // QLabel derives from QFrame, so this rule matches the title label too; the label's own
    // transparent style sheet overrides it.
    frame->setStyleSheet(QStringLiteral("QFrame { background-color: #F39800;}"));

    la_title_2 = new QLabel(frame);
    la_title_2->setObjectName(QStringLiteral("la_title_2"));
    la_title_2->setGeometry(60, 10, 721, 41);
    QFont titleFont(QStringLiteral("Arial"));
    titleFont.setPointSize(20);
    titleFont.setWeight(75);
    la_title_2->setFont(titleFont);
    QPalette titlePalette = la_title_2->palette();
    titlePalette.setColor(QPalette::Active, QPalette::WindowText, QColor(255, 255, 255));
    titlePalette.setColor(QPalette::Inactive, QPalette::WindowText, QColor(255, 255, 255));
    // Alpha 128 of 255 draws the disabled title at about half strength.
    titlePalette.setColor(QPalette::Disabled, QPalette::WindowText, QColor(255, 255, 255, 128));
    la_title_2->setPalette(titlePalette);
    la_title_2->setStyleSheet(QStringLiteral("QLabel {background-color: #00000000}"));
    la_title_2->setText(QStringLiteral("<html><head/><body><p>About trevaxo Player</p></body></html>"));

    btn_close = new QPushButton(frame);
    btn_close->setObjectName(QStringLiteral("btn_close"));
    btn_close->setGeometry(1010, 17, 30, 30);
    btn_close->setFont(QFont(QStringLiteral("Arial")));
    // Holds only until initVexaPlayerStyle replaces it with the picture button style.
    btn_close->setStyleSheet(QStringLiteral("QPushButton {background-color: #efefef;}\n"
                                            "QPushButton:pressed { background-color: #b5b5b6; }"));
    btn_close->setIconSize(QSize(25, 25));
    btn_close->setFlat(true);

    watermarkGridWidget = new WatermarkView(FormWatermarkView);
    watermarkGridWidget->setObjectName(QStringLiteral("watermarkGridWidget"));
    watermarkGridWidget->setGeometry(0, 290, 401, 271);
    gridLayout = new QGridLayout(watermarkGridWidget);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));

    gridWidget = new QWidget(FormWatermarkView);
    gridWidget->setObjectName(QStringLiteral("gridWidget"));
    gridWidget->setGeometry(400, 60, 661, 501);

    gridWidget1 = new QWidget(gridWidget);
    gridWidget1->setObjectName(QStringLiteral("gridWidget1"));
    gridWidget1->setGeometry(0, 0, 661, 511);
    gridLayout_2 = new QGridLayout(gridWidget1);
    gridLayout_2->setObjectName(QStringLiteral("gridLayout_2"));
    gridLayout_2->setSpacing(0);
    gridLayout_2->setContentsMargins(0, 0, 0, 0);

    gridWidget2 = new QWidget(gridWidget1);
    gridWidget2->setObjectName(QStringLiteral("gridWidget2"));
    // Left empty here; the video widget and the progress label later share its cell 0,0.
    gridLayout_5 = new QGridLayout(gridWidget2);
    gridLayout_5->setObjectName(QStringLiteral("gridLayout_5"));
    gridLayout_5->setSpacing(0);
    gridLayout_5->setContentsMargins(0, 0, 0, 0);
    gridLayout_2->addWidget(gridWidget2, 0, 0);

    gridWidget_2 = new QWidget(gridWidget1);
    gridWidget_2->setObjectName(QStringLiteral("gridWidget_2"));
    gridLayout_4 = new QGridLayout(gridWidget_2);
    gridLayout_4->setObjectName(QStringLiteral("gridLayout_4"));
    gridLayout_4->setSpacing(0);
    // This is the save button: its click runs pictureshot.
    pushButton = new QPushButton(gridWidget_2);
    pushButton->setObjectName(QStringLiteral("pushButton"));
    pushButton->setText(QStringLiteral("PushButton"));
    gridLayout_4->addWidget(pushButton, 0, 0);
    gridLayout_2->addWidget(gridWidget_2, 1, 0);

    // The stretch factors match the height of gridWidget1: 371 + 140 = 511, so the video row gets
    // about 73 percent, unless minimum sizes ask for more.
    gridLayout_2->setRowStretch(0, 371);
    gridLayout_2->setRowStretch(1, 140);
}
