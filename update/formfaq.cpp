/*
 * Shows the instructions as one tall picture per language in a scrolling view, with three tab
 * buttons that jump to its sections. The constructor connects the widgets and applies the style,
 * but texts and picture come from initFormText() and changeLang(), which the owner has to call.
 * changeLang() also sets the three section offsets, which tab clicks use as scroll positions and
 * onVerticalScrollEvent() uses to light the tab for the section in view. Each size change passes
 * through resizeEvent() to resize(), which places the child widgets and scales the fonts.
 */
#include "formfaq.h"

#include "framecustomized.h"
#include "framelesswindow.h"
#include "roundedwindow.h"
#include "ui_formfaq.h"
#include "vexa_global.h"

#include <QCloseEvent>
#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QKeyEvent>
#include <QScrollBar>

// Path of the picture last chosen by changeLang(), empty until its first call. It is one variable
// for the whole program, not one per window.
QString imageInstruction;

namespace {

// Instruction picture and the rows at which its second and third sections
// begin, per language (the first section begins at row 0).
struct Section {
    const char *picture;
    int offset2;
    int offset3;
};

// sectionOf() uses the language's enum value as the row number, so the rows must keep the enum's
// order and the Chinese row must stay last.
const Section sections[] = {
    {"instruction_en.jpg", 1945, 4453},    // English
    {"instruction_de.jpg", 1980, 4465},    // German
    {"instruction_fr.jpg", 1935, 4445},    // French
    {"instruction_nl.jpg", 1908, 4385},    // Dutch
    {"instruction_it.jpg", 1915, 4395},    // Italian
    {"instruction_es.jpg", 1919, 4409},    // Spanish
    {"instruction_pt.jpg", 1920, 4390},    // Portuguese
    {"instruction_ru.jpg", 1875, 4350},    // Russian
    {"instruction_pl.jpg", 1915, 4386},    // Polish
    {"instruction_cs.jpg", 1990, 4475},    // Czech
    {"instruction_ro.jpg", 1930, 4410},    // Romanian
    {"instruction_zh-tw.jpg", 3048, 6771}, // Chinese (not in this edition's folder)
};

const QString verticalBarStyle = QStringLiteral(
    "QScrollBar:vertical{width:6px;border:none;background:#c9caca;border-radius:2.5px;margin:0px;}"
    "QScrollBar::handle:vertical{background:#353DF4;border-radius:2.5px;min-height:0px;}"
    "QScrollBar::add-line:vertical{height:20px;background:transparent;border:none;"
    "subcontrol-position:bottom;}"
    "QScrollBar::sub-line:vertical{height:0px;background:transparent;border:none;}"
    "QScrollBar::add-page:vertical,QScrollBar::sub-page:vertical{background:transparent;}");

// The handle keeps at least 20 pixels, so it can still be grabbed when the content is very wide.
const QString horizontalBarStyle = QStringLiteral(
    "QScrollBar:horizontal{height:6px;border:none;background:#c9caca;border-radius:2.5px;margin:0px;}"
    "QScrollBar::handle:horizontal{background:#353DF4;border-radius:2.5px;min-width:20px;}"
    "QScrollBar::add-line:horizontal,QScrollBar::sub-line:horizontal{width:0px;background:transparent;"
    "border:none;}"
    "QScrollBar::add-page:horizontal,QScrollBar::sub-page:horizontal{background:transparent;}");

} // namespace

FormFAQ::FormFAQ(QWidget *parent) : QWidget(parent), ui(new Ui_FormFAQ)
{
    ui->setupUi(this);
    connect(ui->btn_windowzoom, &QPushButton::clicked, this, &FormFAQ::onWindowZoom);
    setWindowFlags(Qt::FramelessWindowHint);
    setWindowModality(Qt::ApplicationModal);
    connect(ui->btn_close, &QPushButton::clicked, this, &FormFAQ::onClose);
    connect(ui->btn_1_1, &QPushButton::clicked, this, &FormFAQ::onLight_1);
    connect(ui->btn_1_2, &QPushButton::clicked, this, &FormFAQ::onLight_2);
    connect(ui->btn_1_3, &QPushButton::clicked, this, &FormFAQ::onLight_3);
    // A press on one of these buttons must not start a drag, as pressPoint is set only by presses
    // on the window's body.
    for (QPushButton *button : {ui->btn_windowzoom, ui->btn_close, ui->btn_1_1, ui->btn_1_2, ui->btn_1_3})
        connect(button, &QPushButton::pressed, this, &FormFAQ::onPressedCannotMove);
    connect(ui->frame, &FrameCustomized::doubleClicked, this, &FormFAQ::onWindowZoom);
    // valueChanged comes from the user's scrolling and also from setValue() in the tab slots, so
    // the handler runs in both cases.
    connect(ui->graphicsView_2->verticalScrollBar(), &QScrollBar::valueChanged, this,
            &FormFAQ::onVerticalScrollEvent);
    // The scene belongs to the window, so it goes with it.
    scene = new QGraphicsScene(this);
    ui->graphicsView_2->setScene(scene);
    // Belongs to no scene yet; changeLang() adds it with the first picture, and until then the
    // destructor has to delete it.
    pixmapItem = new QGraphicsPixmapItem;
    initVexaPlayerStyle(VexaPlayer_Style(VEXA_global::CurStyle));
}

FormFAQ::~FormFAQ()
{
    // This runs before QWidget's destructor deletes the scene, so the item still exists and can be
    // asked for its scene.
    if (!pixmapItem->scene())
        delete pixmapItem; // the scene deletes it otherwise
    delete ui;
}

QString FormFAQ::tabStyle(const QString &colour) const
{
    return QStringLiteral("QPushButton {background:#00000000;text-align:center; border:none; color:%1}")
        .arg(colour);
}

QString FormFAQ::buttonStyle(const QString &normal, const QString &pressed) const
{
    return pictureButtonStyle(styleFolder + normal, styleFolder + pressed);
}

// The style argument is ignored; the pictures come from one fixed folder.
void FormFAQ::initVexaPlayerStyle(VexaPlayer_Style)
{
    ui->la_title->setStyleSheet(QStringLiteral("QLabel{background:#00000000;color:#ffffff}"));
    ui->frame->setStyleSheet(QStringLiteral("QFrame#frame { border-image:url(%1);} ")
                                 .arg(styleFolder + QStringLiteral("bg_title_about_openfolder_instruction")));
    ui->gridFrame->setStyleSheet(
        QStringLiteral("border-image:url(:/image/ZENTROKStyle/bg_body_instruction.svg)"));
    // Both colours must be set before setLight_1() below, which builds the tab styles from them.
    lightColor = QStringLiteral("#ffffff");
    normalColor = QStringLiteral("#727171");
    ui->btn_close->setFixedSize(25, 25);
    ui->btn_close->setStyleSheet(
        buttonStyle(QStringLiteral("pw_x.svg"), QStringLiteral("pw_x_selected.svg")));
    ui->btn_windowzoom->setStyleSheet(
        buttonStyle(QStringLiteral("pw_zoomin.svg"), QStringLiteral("pw_zoomin_selected.svg")));
    setLight_1();
    const QString step = QStringLiteral("background:#00000000;border-image:url(%1);")
                             .arg(styleFolder + QStringLiteral("pw_share_step_icon"));
    ui->label_stepImage1->setStyleSheet(step);
    ui->label_stepImage2->setStyleSheet(step);
    ui->dividing_line->setStyleSheet(QStringLiteral("background:#00000000;color:rgb(127,127,127)"));
    ui->graphicsView_2->verticalScrollBar()->setStyleSheet(verticalBarStyle);
    ui->graphicsView_2->horizontalScrollBar()->setStyleSheet(horizontalBarStyle);
}

void FormFAQ::initFormText()
{
    // Starting sizes only: the next resize replaces them with sizes taken from the window's
    // height.
    setTabFonts(31, 17);
    ui->la_title->setText(VEXA_global::getLanguageString(VEXA_global::FAQ_List.value(1)));
    ui->btn_1_1->setText(VEXA_global::getLanguageString(VEXA_global::FAQ_List.value(3)));
    ui->btn_1_2->setText(VEXA_global::getLanguageString(VEXA_global::FAQ_List.value(4)));
    ui->btn_1_3->setText(VEXA_global::getLanguageString(VEXA_global::FAQ_List.value(5)));
}

void FormFAQ::setTabFonts(int titlePixels, int tabPixels)
{
    QFont title = VEXA_global::setCustomerFont(ui->la_title->font(), 0, false);
    title.setPixelSize(titlePixels);
    ui->la_title->setFont(title);
    // The three tabs share one font, derived from the first tab's.
    QFont tab = VEXA_global::setCustomerFont(ui->btn_1_1->font(), 0, false);
    tab.setPixelSize(tabPixels);
    for (QPushButton *button : {ui->btn_1_1, ui->btn_1_2, ui->btn_1_3})
        button->setFont(tab);
}

// Hides QWidget::resize() and does a different job: it arranges the children for a window of w by
// h and leaves the window's own size alone. To size the window, call QWidget::resize(), whose
// resize event then leads here.
void FormFAQ::resize(int w, int h)
{
    // For 1000 by 700 the content frame becomes 750 by 610 and the view 715 by 575, 35 pixels less
    // each way. qMax() keeps a very small window from asking for negative sizes.
    ui->contentFrame->setFixedSize(qMax(0, w - 250), qMax(0, h - 90));
    ui->graphicsView_2->setFixedSize(qMax(0, w - 285), qMax(0, h - 125));
    ui->frame->setFixedSize(w, ui->frame->height());
    ui->btn_windowzoom->move(w - 90, ui->btn_windowzoom->y());
    // With its fixed width of 25, the button ends 25 pixels before the right edge.
    ui->btn_close->move(w - 50, ui->btn_close->y());
    ui->dividing_line->resize(ui->dividing_line->width(), qMax(0, h - 80));
    ui->gridFrame->setFixedSize(w, h);
    // Fractions are cut off: a height of 800 gives 28 pixels for the title (28.8) and 17 for the
    // tabs (17.6). Below 46 the tab size comes to 0, which QFont refuses, keeping the size it had.
    setTabFonts(int(3.6 * h / 100), int(h * 2.2 / 100));
}

// Sections count from 1; another number gives -1, which is no scroll position. The values are
// those of the last changeLang().
int FormFAQ::sectionOffset(int section) const
{
    switch (section) {
    case 1:
        return lightOffset1;
    case 2:
        return lightOffset2;
    case 3:
        return lightOffset3;
    default:
        return -1;
    }
}

FormFAQ::Section FormFAQ::sectionOf(int lang)
{
    // Takes a plain int, so a value outside the table, such as -1, can arrive; it falls back to
    // the English row.
    const int row = lang >= 0 && lang <= int(Chinese) ? lang : int(English);
    // Inside the class this name means FormFAQ's own Section, not the table's row type, so the
    // fields are copied one by one.
    Section section;
    section.picture = QLatin1String(sections[row].picture);
    section.offset2 = sections[row].offset2;
    section.offset3 = sections[row].offset3;
    return section;
}

void FormFAQ::changeLang(Vexa_Language lang)
{
    const Section section = sectionOf(int(lang));
    // The offsets are in place before the picture changes, so a scroll the new picture causes is
    // judged by its own sections. Tab captions are not touched here; initFormText() sets them.
    lightOffset1 = 0;
    lightOffset2 = section.offset2;
    lightOffset3 = section.offset3;
    imageInstruction = styleFolder + section.picture;
    // A picture that cannot be loaded leaves the view empty.
    pixmapItem->setPixmap(QPixmap(imageInstruction));
    // Needed for the first picture only, and from then on the scene owns the item. Later calls
    // just swap its pixmap.
    if (pixmapItem->scene() != scene)
        scene->addItem(pixmapItem);
}

// Serves the zoom button and a double click on the title frame. The button's picture is switched
// here alone, so code that maximizes the window another way must set it too.
void FormFAQ::onWindowZoom()
{
    if (windowState() == Qt::WindowMaximized) {
        showNormal();
        ui->btn_windowzoom->setStyleSheet(
            buttonStyle(QStringLiteral("pw_zoomin.svg"), QStringLiteral("pw_zoomin_selected.svg")));
    } else {
        showMaximized();
        ui->btn_windowzoom->setStyleSheet(
            buttonStyle(QStringLiteral("pw_zoonout.svg"), QStringLiteral("pw_zoonout_selected.svg")));
    }
}

void FormFAQ::setLight_1()
{
    ui->btn_1_1->setStyleSheet(tabStyle(lightColor));
    ui->btn_1_2->setStyleSheet(tabStyle(normalColor));
    ui->btn_1_3->setStyleSheet(tabStyle(normalColor));
}

void FormFAQ::setLight_2()
{
    ui->btn_1_1->setStyleSheet(tabStyle(normalColor));
    ui->btn_1_2->setStyleSheet(tabStyle(lightColor));
    ui->btn_1_3->setStyleSheet(tabStyle(normalColor));
}

void FormFAQ::setLight_3()
{
    ui->btn_1_1->setStyleSheet(tabStyle(normalColor));
    ui->btn_1_2->setStyleSheet(tabStyle(normalColor));
    ui->btn_1_3->setStyleSheet(tabStyle(lightColor));
}

void FormFAQ::onLight_1()
{
    ui->graphicsView_2->verticalScrollBar()->setValue(lightOffset1);
    setLight_1();
}

void FormFAQ::onLight_2()
{
    // The scroll comes first because it runs onVerticalScrollEvent() at once, which may light
    // another tab; setLight_2() then has the last word.
    ui->graphicsView_2->verticalScrollBar()->setValue(lightOffset2);
    setLight_2();
}

void FormFAQ::onLight_3()
{
    // The bar stops at its maximum. Were the picture 5000 rows high in a view of 700, the English
    // offset 4453 would be cut to 4300 and the scroll handler would light the second tab;
    // setLight_3() corrects that.
    ui->graphicsView_2->verticalScrollBar()->setValue(lightOffset3);
    setLight_3();
}

// With the English offsets, 0 to 1944 lights the first tab, 1946 to 4452 the second and 4454
// onwards the third.
void FormFAQ::onVerticalScrollEvent(int value)
{
    // A position exactly on the second or third offset keeps the lit tab.
    if (lightOffset1 <= value && value < lightOffset2)
        setLight_1();
    else if (lightOffset2 < value && value < lightOffset3)
        setLight_2();
    else if (value > lightOffset3)
        setLight_3();
}

void FormFAQ::onClose()
{
    close();
}

void FormFAQ::onPressedCannotMove()
{
    pressedCannotMove = true;
}

void FormFAQ::mousePressEvent(QMouseEvent *event)
{
    pressedCannotMove = false;
    pressPoint = roundHalfUp(event->localPos());
}

void FormFAQ::mouseMoveEvent(QMouseEvent *event)
{
    if (pressedCannotMove)
        return;
    // Screen position less the pressed point gives the new top left corner, so the window keeps
    // its place under the cursor.
    move(roundHalfUp(event->screenPos()) - pressPoint);
}

void FormFAQ::paintEvent(QPaintEvent *)
{
    setMask(roundedWindowMask(size()));
}

void FormFAQ::resizeEvent(QResizeEvent *event)
{
    // Maximizing and restoring arrive here as well, so onWindowZoom() need not arrange the
    // children itself.
    resize(event->size().width(), event->size().height());
}

void FormFAQ::closeEvent(QCloseEvent *event)
{
    // Goes out for each way of closing, while the window is still in use by the next call; a
    // receiver should delete it with deleteLater().
    emit cloesd();
    QWidget::closeEvent(event);
}

void FormFAQ::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}
