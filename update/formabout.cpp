/*
 * Builds the tabbed about window in code, inside the title frame and tab widget that the generated
 * form supplies. The constructor calls init(), which swaps the form's pages for its own and has
 * initFormText() and readLicenseFunction() fill the labels. Pictures and colours are a separate
 * step: initVexaPlayerStyle() has to be called on the built window, and it selects the pages by
 * the object names init() gave them. Presses on the button and on the body share
 * pressedCannotMove, which decides whether a mouse move drags the window. The close button and
 * Escape both end in closeEvent(), where cloesd() goes out.
 */
#include "formabout.h"

#include "framelesswindow.h"
#include "roundedwindow.h"
#include "ui_formabout.h"
#include "version.h"
#include "vexa_global.h"

#include <QCloseEvent>
#include <QFile>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextStream>

namespace {

const QString textColour = QStringLiteral("#ffffff");

} // namespace

FormAbout::FormAbout(QWidget *parent) : QWidget(parent), ui(new Ui_FormAbout)
{
    ui->setupUi(this);
    init();
    setWindowFlags(Qt::FramelessWindowHint);
    setWindowModality(Qt::ApplicationModal);
    // The button takes its own press, so mousePressEvent() does not run for it and pressPoint
    // still holds an older point. The pressed signal blocks dragging before any move can use that
    // point.
    connect(ui->btn_close, &QPushButton::pressed, this, &FormAbout::onPressedCannotMove);
    connect(ui->btn_close, &QPushButton::clicked, this, &FormAbout::onClose);
}

FormAbout::~FormAbout()
{
    // Frees the struct of pointers only; the widgets are children of the window and go with
    // QWidget's destructor.
    delete ui;
}

void FormAbout::init()
{
    // The form's placeholder pages go; the two real pages take their places.
    const int placeholders = ui->aboutTabWidget->count();
    // The count is read before the loop because count() shrinks with each removal, which is also
    // why index 0 is taken each time. removeTab() takes a page out without deleting it, hence the
    // delete.
    for (int i = 0; i < placeholders; ++i) {
        QWidget *page = ui->aboutTabWidget->widget(0);
        ui->aboutTabWidget->removeTab(0);
        delete page;
    }
    // The pages behind these pointers are gone; clearing them keeps form() from exposing dangling
    // pointers.
    ui->tab = nullptr;
    ui->tab_2 = nullptr;

    auto *contentGrid = new QGridLayout;
    auto *licenseGrid = new QGridLayout;
    auto *aboutGrid = new QGridLayout;
    // Created without parents: setLayout(), setWidget() and insertTab() below give each widget its
    // owner, so the window deletes them in the end.
    aboutLabel = new QLabel;
    noticeLabel = new QLabel;
    separatorLabel = new QLabel;
    licenseLabel = new QLabel;
    aboutPage = new QWidget;
    licensePage = new QWidget;
    contentPage = new QWidget;
    licenseScrollArea = new QScrollArea;

    // Stretch 5:1:50 leaves nearly all the spare height to the licence text, below the notice and
    // the thin separator.
    contentGrid->setRowStretch(0, 5);
    contentGrid->setRowStretch(1, 1);
    contentGrid->setRowStretch(2, 50);
    contentGrid->setSpacing(0);
    contentGrid->addWidget(noticeLabel, 0, 0);
    contentGrid->addWidget(separatorLabel, 1, 0);
    contentGrid->addWidget(licenseLabel, 2, 0);
    contentPage->setLayout(contentGrid);
    // The style sheets select the three pages by object name, so a name changed here must change
    // in initVexaPlayerStyle() too, or the page loses its look without an error.
    contentPage->setObjectName(QStringLiteral("contentLayout"));

    licenseScrollArea->setWidget(contentPage);
    licenseGrid->addWidget(licenseScrollArea);
    licensePage->setLayout(licenseGrid);
    licensePage->setObjectName(QStringLiteral("frameLayout"));
    aboutGrid->addWidget(aboutLabel);
    aboutPage->setLayout(aboutGrid);
    aboutPage->setObjectName(QStringLiteral("frameLayout2"));

    // The about text contains line-break tags and needs rich text. Licence and notice are shown
    // letter for letter, so an angle bracket in them is not taken for markup.
    aboutLabel->setTextFormat(Qt::RichText);
    licenseLabel->setTextFormat(Qt::PlainText);
    noticeLabel->setTextFormat(Qt::PlainText);

    ui->aboutTabWidget->insertTab(0, aboutPage, VEXA_global::About_List.value(2));
    ui->aboutTabWidget->insertTab(1, licensePage, VEXA_global::About_List.value(3));
    ui->aboutTabWidget->setCurrentIndex(0);

    initFormText();
    readLicenseFunction();
}

void FormAbout::initFormText()
{
    // The build's version text without the product title before its first
    // underscore: "V1.5.8_" and the edition code.
    const QString full = QStringLiteral(VER_FILEVERSION_STR);
    // For "Title_V1.5.8_X" the first underscore is at 5, so the text from 6 on, "V1.5.8_X",
    // remains. Without an underscore indexOf() gives -1, the start becomes 0 and the whole text is
    // kept.
    const QString version = full.mid(full.indexOf(QLatin1Char('_')) + 1);

    ui->la_title_2->setText(VEXA_global::About_List.value(1) + QLatin1Char(' '));
    QString caption = VEXA_global::About_List.value(5);
    caption.remove(QLatin1Char('"'));
    const QString notice = VEXA_global::About_List.value(4) + QStringLiteral("<br /><br />") + caption;
    // One arg() call fills both places in a single pass, so a "%2" occurring in the notice text
    // would stay as it is; chained calls would replace it.
    aboutLabel->setText(QStringLiteral("%1 %2<br /><br /><br /><br /><br /><br />").arg(notice, version));
    // aboutLabel carries the text, so this label stays hidden, although its font and style are
    // still set elsewhere.
    ui->label_about1->hide();
    noticeLabel->setText(QStringLiteral("This software uses FFmpeg which is licensed under LGPLv2.1."));
    setLangFont();
}

void FormAbout::readLicenseFunction()
{
    QFile file(QStringLiteral(":/excel/LGPL.txt"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return;
    QTextStream in(&file);
    // Must come before the first read; Qt 5 would otherwise decode by the system's locale.
    in.setCodec("UTF-8");
    QString text;
    // readLine() drops the line ending, so a newline is put back after each line, the last one
    // included.
    while (!in.atEnd())
        text += in.readLine() + QLatin1Char('\n');
    file.close();
    licenseLabel->setText(text);
}

void FormAbout::setLangFont()
{
    // The pixel size is set after setCustomerFont(), so it holds whatever size that call returned.
    QFont heading = VEXA_global::setCustomerFont(ui->la_title_2->font(), 0, false);
    heading.setPixelSize(27);
    ui->la_title_2->setFont(heading);
    QFont about = VEXA_global::setCustomerFont(ui->label_about1->font(), 0, false);
    about.setPixelSize(17);
    ui->label_about1->setFont(about);
}

void FormAbout::initVexaPlayerStyle(VexaPlayer_Style)
{
    const auto art = [this](const char *name) { return styleFolder + QLatin1String(name); };
    ui->la_title_2->setStyleSheet(QStringLiteral("QLabel{background:#00000000;color:#ffffff}"));
    ui->gridWidget->setStyleSheet(
        QStringLiteral("QWidget#gridWidget{border-image:url(%1);}").arg(art("bg_body_openfolder")));
    ui->label_about1->setStyleSheet(
        QStringLiteral("QLabel {background:#00000000;color:#ffffff;margin:50px;}"));
    ui->frame->setStyleSheet(QStringLiteral("QFrame#frame { border-image:url(%1);} ")
                                 .arg(art("bg_title_about_openfolder_instruction")));
    ui->btn_close->setFixedSize(25, 25);
    ui->btn_close->setStyleSheet(pictureButtonStyle(art("pw_x.svg"), art("pw_x_selected.svg")));

    // The first tab has its own pair of pictures, the second tab the other.
    const QString tab =
        QStringLiteral("QTabBar::tab%1{color:%2;background:transparent;border-image: url(%3);}");
    // The more specific selector wins, not the later one. An unselected first tab matches the bare
    // rule and ":first" and gets about_button01; once selected, ":first:selected" beats both
    // ":first" and ":selected". The second tab is left with the bare rule and ":selected".
    ui->aboutTabWidget->setStyleSheet(
        QStringLiteral("QTabWidget::pane{border:none;}QTabWidget::tab-bar{left:0;}QTabBar::tab{width: 180px;"
                       "height: 52px; color:#ffffff;background:transparent;margin-bottom:5px;}") +
        tab.arg(QStringLiteral(":first"), textColour, art("about_button01")) +
        tab.arg(QStringLiteral(":first:selected"), textColour, art("about_button01_selected")) +
        tab.arg(QString(), textColour, art("about_button02")) +
        tab.arg(QStringLiteral(":selected"), textColour, art("about_button02_selected")));

    aboutLabel->setStyleSheet(QStringLiteral("QLabel{color:%1;margin-left:5px;}").arg(textColour));
    const QString plain =
        QStringLiteral("QLabel{background:#00000000;color:%1;margin-left:5px;}").arg(textColour);
    noticeLabel->setStyleSheet(plain);
    licenseLabel->setStyleSheet(plain);
    // The label has no text; its bottom border draws the dividing line.
    separatorLabel->setStyleSheet(
        QStringLiteral("QLabel{background:#00000000;color:%1;border-bottom:1px solid "
                       "#727171;height:5px;margin-bottom:25px;}")
            .arg(textColour));
    // The name in the selector keeps the picture on the page itself; a bare QWidget rule would
    // repeat it on the labels and the scroll area inside.
    licensePage->setStyleSheet(
        QStringLiteral("QWidget#frameLayout{border-image: url(%1);}").arg(art("about_square")));
    aboutPage->setStyleSheet(
        QStringLiteral("QWidget#frameLayout2{border-image: url(%1);}").arg(art("about_square")));
    contentPage->setStyleSheet(QStringLiteral("QWidget#contentLayout{border:none;}"));

    licenseScrollArea->setStyleSheet(
        QStringLiteral("QScrollArea{ background-color: #00000000;border:none;margin-bottom:5px;}"));
    // The page was put into the area while its labels were still empty. Letting the area resize it
    // makes the page follow its layout, so the full licence can be scrolled.
    licenseScrollArea->setWidgetResizable(true);
    const QString bars =
        QStringLiteral(
            "QScrollBar:vertical{width:6px;background:#DCDDDD;border-radius:2.5px;margin-top:15px;"
            "margin-bottom:15px;}"
            "QScrollBar::handle:vertical{background:#353DF4;border-radius:2.5px;min-height:0px;}"
            "QScrollBar::add-line:vertical{background:#00000000;border:0px solid grey;width:12px;height:12px;"
            "subcontrol-position:bottom;subcontrol-origin:margin;margin-bottom:1px;}"
            "QScrollBar::sub-line:vertical{background:#00000000;border:0px solid grey;width:12px;height:12px;"
            "subcontrol-position:top;subcontrol-origin:margin;margin-top:1px;padding-left:15px;"
            "padding-right:15px;}"
            "QScrollBar::up-arrow:vertical{border-image:url(%1);width:12px;height:12px;}"
            "QScrollBar::down-arrow:vertical{border-image:url(%2);width:12px;height:12px;}"
            "QScrollBar::add-page:vertical,QScrollBar::sub-page:vertical{background:none;}"
            "QScrollBar:horizontal{height:6px;background:#DCDDDD;border-radius:2.5px;margin-left:50px;"
            "margin-right:50px;}"
            "QScrollBar::handle:horizontal{background:#353DF4;border-radius:2.5px;min-width:0px;}"
            "QScrollBar::add-line:horizontal{background:#00000000;border:0px solid "
            "grey;width:12px;height:12px;"
            "subcontrol-position:right;subcontrol-origin:margin;margin-right:36px;}"
            "QScrollBar::sub-line:horizontal{background:#00000000;border:0px solid "
            "grey;width:12px;height:12px;"
            "subcontrol-position:left;subcontrol-origin:margin;margin-left:36px;}"
            "QScrollBar::left-arrow:horizontal{border-image:url(%3);width:12px;height:12px;}"
            "QScrollBar::right-arrow:horizontal{border-image:url(%4);width:12px;height:12px;}"
            "QScrollBar::add-page:horizontal,QScrollBar::sub-page:horizontal{background:none;}")
            .arg(art("list_arrow_up"), art("list_arrow_down"), art("list_arrow_left"),
                 art("list_arrow_right"));
    // One sheet serves both bars, because its rules name the orientation they apply to.
    licenseScrollArea->verticalScrollBar()->setStyleSheet(bars);
    licenseScrollArea->horizontalScrollBar()->setStyleSheet(bars);
}

void FormAbout::onClose()
{
    close();
}

void FormAbout::onPressedCannotMove()
{
    pressedCannotMove = true;
}

// Runs for presses the child widgets do not take, with the position relative to this window.
void FormAbout::mousePressEvent(QMouseEvent *event)
{
    pressedCannotMove = false;
    pressPoint = roundHalfUp(event->localPos());
}

void FormAbout::mouseMoveEvent(QMouseEvent *event)
{
    if (pressedCannotMove)
        return;
    // The window follows so that the pressed point stays under the cursor: pressed at (40, 12) and
    // now at (500, 300) on screen, it moves to (460, 288). This relies on the window being
    // frameless, as move() counts from the outer frame.
    move(roundHalfUp(event->screenPos()) - pressPoint);
}

void FormAbout::paintEvent(QPaintEvent *)
{
    // The mask is made from the present size at each paint, so a resized window gets a matching
    // one.
    setMask(roundedWindowMask(size()));
}

void FormAbout::closeEvent(QCloseEvent *event)
{
    // Sent before the base class has handled the event, so a directly connected slot must not
    // delete the window on the spot; deleteLater() leaves the next call a live object.
    emit cloesd();
    QWidget::closeEvent(event);
}

void FormAbout::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}
