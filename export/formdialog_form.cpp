/*
 * Builds the whole export dialog in one pass: a title bar and one hidden frame per page, each
 * filled with widgets at fixed pixel positions, then given plain English texts. The small helpers
 * in the unnamed namespace create one widget each with its object name, place, font and default
 * sheet, and setupUi stores the results in the form's public pointers. Every widget hangs under
 * the dialog through its parent, so Qt deletes them with it and the form frees nothing. setupUi
 * has to run before anything else touches the form, because until then the pointers are null; it
 * ends by calling retranslateUi, which writes through them.
 */
#include "formdialog_form.h"

#include <QCheckBox>
#include <QDialog>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>

#include "processwait.h"
#include "progressbar_c.h"

namespace {

// The form's own look, shown until the style setup replaces it.
const char *const buttonSheet =
    "QPushButton{background-color:#efefef;color:#000000;border:2px solid #727171;border-radius:6px;}";
// The disabled state has a single picture, so a disabled box looks the same whether it is ticked
// or not.
const char *const checkBoxSheet = "QCheckBox::indicator{width:17px;height:17px;}"
                                  "QCheckBox::indicator:enabled:checked{image:url(:/image/check_ok.png);}"
                                  "QCheckBox::indicator:enabled:unchecked{image:url(:/image/check_no.png);}"
                                  "QCheckBox::indicator:disabled{image:url(:/image/check_disable.png);}";
// The selector is a type, not a name, so the rule reaches the page and its descendants derived
// from QFrame. QLabel and QPlainTextEdit are among them and lose their borders too.
const char *const pageSheet = "QFrame{border:none}";
const char *const inputSheet = "QPlainTextEdit{background:transparent;color:#ffffff;border:none;}";
// The top margin pushes the unit text down inside its label, nearer to the line of the number
// typed beside it.
const char *const unitSheet = "QLabel{color:#FF9600;margin-top:5px;}";

// Sizes are in points and so follow the screen's resolution, while the geometries are in pixels. A
// larger font therefore needs its rectangle checked by hand, since nothing here resizes a widget
// to its text. If Arial is not installed, Qt substitutes another family.
QFont arialPoints(int points, bool bold = false)
{
    QFont f(QStringLiteral("Arial"));
    f.setPointSize(points);
    f.setBold(bold);
    return f;
}

// The object name matters beyond debugging: a sheet can address one page by it, as the body-data
// page does.
QFrame *makePage(QDialog *dialog, const char *name, int width, int height, bool panel)
{
    auto *f = new QFrame(dialog);
    f->setObjectName(QLatin1String(name));
    f->setGeometry(0, 44, width, height);
    if (panel) {
        f->setFrameShape(QFrame::StyledPanel);
        f->setFrameShadow(QFrame::Raised);
    } else {
        f->setFrameShape(QFrame::NoFrame);
    }
    f->setStyleSheet(QLatin1String(pageSheet));
    // A child hidden explicitly stays hidden when its parent is shown. Without this, showing the
    // dialog would show all the pages stacked on each other.
    f->hide();
    return f;
}

// With centred false the label keeps Qt's default, left and vertically centred. Word wrap stays
// off, so a text breaks only at its own newlines and is cut at the label's edge unless the caller
// turns wrapping on.
QLabel *makeLabel(QWidget *parent, const char *name, const QRect &geometry, int points, bool centred)
{
    auto *l = new QLabel(parent);
    l->setObjectName(QLatin1String(name));
    l->setGeometry(geometry);
    l->setFont(arialPoints(points));
    if (centred)
        l->setAlignment(Qt::AlignCenter);
    return l;
}

// The sheet is set on the button itself, and a widget's own sheet wins over one inherited from a
// parent. A new look therefore has to be set on each button; a sheet on the dialog alone would
// lose to this one wherever they conflict.
QPushButton *makeButton(QWidget *parent, const char *name, const QRect &geometry, int points = 12)
{
    auto *b = new QPushButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setGeometry(geometry);
    b->setFont(arialPoints(points));
    b->setStyleSheet(QLatin1String(buttonSheet));
    return b;
}

QCheckBox *makeCheckBox(QWidget *parent, const char *name, const QRect &geometry)
{
    auto *c = new QCheckBox(parent);
    c->setObjectName(QLatin1String(name));
    c->setGeometry(geometry);
    c->setFont(arialPoints(12));
    c->setStyleSheet(QLatin1String(checkBoxSheet));
    return c;
}

// Flat, and without a font, sheet or picture: until an icon or a sheet is given to it, the button
// is nearly invisible but still takes clicks.
QPushButton *makePictureButton(QWidget *parent, const char *name, const QRect &geometry)
{
    auto *b = new QPushButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setGeometry(geometry);
    b->setFlat(true);
    return b;
}

// No geometry is given because a row layout places the input. The maximum width is what keeps it
// narrow: a text edit asks for far more room than a few digits need and would crowd out the unit
// label beside it.
QPlainTextEdit *makeInput(QWidget *parent, const char *name, int maximumWidth)
{
    auto *e = new QPlainTextEdit(parent);
    e->setObjectName(QLatin1String(name));
    e->setMaximumWidth(maximumWidth);
    e->setStyleSheet(QLatin1String(inputSheet));
    return e;
}

QLabel *makeUnit(QWidget *parent, const char *name)
{
    auto *l = new QLabel(parent);
    l->setObjectName(QLatin1String(name));
    l->setStyleSheet(QLatin1String(unitSheet));
    return l;
}

// One input row of the body-data page: a grid (margins 8, 0, 8, 0, no
// spacing) holding a horizontal row (no spacing, top margin 5).
QWidget *makeInputRow(QWidget *parent, const char *name, const QRect &geometry, QGridLayout **grid,
                      QHBoxLayout **row)
{
    // Only this outer widget is placed absolutely; the layouts inside divide its area. A row 160
    // wide and 40 high leaves 160 - 8 - 8 = 144 by 40 - 5 = 35 pixels for the input and its units.
    auto *w = new QWidget(parent);
    w->setObjectName(QLatin1String(name));
    w->setGeometry(geometry);
    *grid = new QGridLayout(w);
    (*grid)->setContentsMargins(8, 0, 8, 0);
    (*grid)->setSpacing(0);
    *row = new QHBoxLayout;
    (*row)->setSpacing(0);
    (*row)->setContentsMargins(0, 5, 0, 0);
    (*grid)->addLayout(*row, 0, 0);
    // Both layouts are handed back through the pointers and need no delete: the grid belongs to
    // the widget, and addLayout gave the row to the grid.
    return w;
}

} // namespace

// Call it once per dialog. A second call would build a second set of widgets and leave the first
// as unreachable children. The order of creation also counts: later siblings lie above earlier
// ones, and it sets the initial Tab order.
void Ui_FormDialog::setupUi(QDialog *dialog)
{
    // A name the owner gave the dialog is kept, so sheets and lookups that use it go on working.
    if (dialog->objectName().isEmpty())
        dialog->setObjectName(QStringLiteral("FormDialog"));
    // The starting size equals the processing page's, 456 by 469. The title bar is made 513 wide,
    // the width of the output settings page, where the close button ends at 460 + 31 = 491.
    dialog->resize(456, 469);
    // Widgets that get no font of their own, such as the inputs and the unit labels, inherit this
    // family.
    dialog->setFont(QFont(QStringLiteral("Arial")));

    // Title bar.
    frame = new QFrame(dialog);
    frame->setObjectName(QStringLiteral("frame"));
    frame->setGeometry(0, 0, 513, 51);
    // Selecting by object name keeps the orange on the bar itself. A bare QFrame rule would also
    // colour the labels on it, since QLabel derives from QFrame.
    frame->setStyleSheet(QStringLiteral("QFrame#frame{background-color:#F39800;}"));
    // The negative top lines the title up with the icon: -3 + 51 / 2 and 12 + 21 / 2 both give a
    // centre of 22.5.
    la_title = makeLabel(frame, "la_title", QRect(40, -3, 311, 51), 18, false);
    la_title->setStyleSheet(QStringLiteral("background:transparent;"));
    titleIcon = new QLabel(frame);
    titleIcon->setObjectName(QStringLiteral("titleIcon"));
    titleIcon->setGeometry(20, 12, 20, 21);
    titleIcon->setPixmap(QPixmap(QStringLiteral(":/image/trevaxoStyle/Player_Trevaxo_bodydata_icon.svg")));
    btn_close = new QPushButton(frame);
    btn_close->setObjectName(QStringLiteral("btn_close"));
    btn_close->setGeometry(460, 12, 31, 31);
    btn_close->setFlat(true);

    // Processing page.
    f_pv = makePage(dialog, "f_pv", 456, 469, false);
    pv_la_msg = makeLabel(f_pv, "pv_la_msg", QRect(0, 260, 461, 61), 16, true);
    pv_la_progress = makeLabel(f_pv, "pv_la_progress", QRect(20, 70, 421, 131), 48, true);
    pv_pd = new ProgressBar_c(f_pv);
    pv_pd->setObjectName(QStringLiteral("pv_pd"));
    pv_pd->setGeometry(60, 210, 351, 31);
    pv_pd->setValue(0);
    // The percentage has its own 48-point label above, so the bar's text is off. Bar and label are
    // separate values and have to be updated together.
    pv_pd->setTextVisible(false);
    pv_btn_ok = makeButton(f_pv, "pv_btn_ok", QRect(50, 340, 180, 43));
    pv_btn_open = makeButton(f_pv, "pv_btn_open", QRect(240, 340, 180, 43));
    // The spinner shares the buttons' strip: it covers 210 to 260, while OK ends at 230 and Open
    // Folder starts at 240. Show either the spinner or the buttons; the form itself hides neither.
    loading_icon = new ProcessWait(f_pv);
    loading_icon->setObjectName(QStringLiteral("loading_icon"));
    loading_icon->setGeometry(210, 340, 50, 50);
    gridWidget = new QWidget(f_pv);
    gridWidget->setObjectName(QStringLiteral("gridWidget"));
    gridWidget->setGeometry(330, 280, 50, 50);
    gridLayout = new QGridLayout(gridWidget);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));

    // Failure page.
    f_pvErr = makePage(dialog, "f_pvErr", 700, 350, false);
    pvErr_la_msg = makeLabel(f_pvErr, "pvErr_la_msg", QRect(0, 70, 700, 100), 16, true);
    // Three lines of the cause between the message and the button; the dialog makes it
    // taller for a longer one and moves the button (and the page's end) down.
    pvErr_la_cause = makeLabel(f_pvErr, "pvErr_la_cause", QRect(30, 170, 640, 58), 11, true);
    pvErr_la_cause->setWordWrap(true);
    // Hidden on its own account, so showing the page does not bring up an empty cause.
    pvErr_la_cause->hide();
    // The heights add up: the message ends at 170, the cause at 170 + 58 = 228, and the button
    // starts at 230. Moving one means moving the others.
    pvErr_btn_retry = makeButton(f_pvErr, "pvErr_btn_retry", QRect(260, 230, 180, 43));

    // Output settings page.
    f_os = makePage(dialog, "f_os", 513, 469, false);
    os_la = makeLabel(f_os, "os_la", QRect(40, 30, 351, 30), 14, false);
    os_cb_removeAudio = makeCheckBox(f_os, "os_cb_removeAudio", QRect(40, 70, 521, 21));
    os_cb_removeGPS = makeCheckBox(f_os, "os_cb_removeGPS", QRect(40, 100, 521, 21));
    os_la_2 = makeLabel(f_os, "os_la_2", QRect(40, 140, 351, 30), 14, false);
    groupBox = new QGroupBox(f_os);
    groupBox->setObjectName(QStringLiteral("groupBox"));
    groupBox->setGeometry(40, 160, 251, 80);
    groupBox->setFlat(true);
    groupBox->setStyleSheet(QStringLiteral("QGroupBox{border:none;background:transparent;}"));
    // Positions in the group box count from its corner, so 20 here is 160 + 20 = 180 on the page.
    // Moving the group box moves both check boxes.
    os_cb_right = makeCheckBox(groupBox, "os_cb_right", QRect(0, 20, 381, 26));
    os_cb_left = makeCheckBox(groupBox, "os_cb_left", QRect(0, 50, 381, 21));
    // Showing the page leaves this box hidden; it appears only if it is shown by itself.
    os_cb_left->hide();
    os_la_3 = makeLabel(f_os, "os_la_3", QRect(40, 240, 381, 40), 14, false);
    os_le = new QLineEdit(f_os);
    os_le->setObjectName(QStringLiteral("os_le"));
    os_le->setGeometry(40, 280, 451, 29);
    os_le->setFont(arialPoints(11));
    // Across the page under the folder button; the dialog gives it the height of the
    // refusal it shows and moves OK and Cancel below it.
    os_la_problem = makeLabel(f_os, "os_la_problem", QRect(40, 357, 451, 45), 10, false);
    os_la_problem->setWordWrap(true);
    // Aligned to the top instead of the default middle, so the first line stays just under the
    // folder button however tall the label becomes.
    os_la_problem->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    os_la_problem->hide();
    os_btn_open = makeButton(f_os, "os_btn_open", QRect(310, 320, 180, 29));
    // With no refusal shown, OK and Cancel sit 21 pixels under the folder button, which ends at
    // 349. The refusal starts at 357 and is at least 45 high, reaching 402, so they must move down
    // before it is shown.
    os_btn_ok = makeButton(f_os, "os_btn_ok", QRect(40, 370, 180, 43));
    os_btn_cancel = makeButton(f_os, "os_btn_cancel", QRect(310, 370, 180, 43));

    // Leave-edit page.
    f_msLeave = makePage(dialog, "f_msLeave", 700, 350, true);
    msLeaver_la_msg = makeLabel(f_msLeave, "msLeaver_la_msg", QRect(0, 60, 700, 111), 16, true);
    // The two-button pages are 700 wide and keep this pair symmetric: 100 to 280 and 420 to 600,
    // with 100 pixels free on either side.
    msLeave_btn_ok = makeButton(f_msLeave, "msLeave_btn_ok", QRect(100, 230, 180, 43));
    msLeave_btn_cancel = makeButton(f_msLeave, "msLeave_btn_cancel", QRect(420, 230, 180, 43));

    // Body-data page.
    f_dialog_bodydata = makePage(dialog, "f_dialog_bodydata", 469, 463, true);
    // This replaces the sheet makePage set rather than adding to it. Because the rule names the
    // page, the dark background does not spread to the labels, and the inputs lose their borders
    // through their own sheet only.
    f_dialog_bodydata->setStyleSheet(
        QStringLiteral("QFrame#f_dialog_bodydata{border:none;background-color:#2D2D2D}"));
    label = new QLabel(f_dialog_bodydata);
    label->setObjectName(QStringLiteral("label"));
    label->setGeometry(23, 100, 112, 171);
    label->setPixmap(QPixmap(QStringLiteral(":/image/trevaxoStyle/bodydata_bodydata_icon.svg")));
    bodydataLine = new QLabel(f_dialog_bodydata);
    bodydataLine->setObjectName(QStringLiteral("bodydataLine"));
    // A divider one pixel wide from 50 to 302, between the picture, which ends at 135, and the
    // fields, which start at 190.
    bodydataLine->setGeometry(160, 50, 1, 252);
    bodydataLine->setPixmap(QPixmap(QStringLiteral(":/image/trevaxoStyle/Player_Trevaxo_BodyData_line.svg")));
    // Neither button is checkable, so they hold no selected state; the choice has to be kept
    // elsewhere and shown by changing their pictures.
    bodydata_maleBtn = makePictureButton(f_dialog_bodydata, "bodydata_maleBtn", QRect(190, 60, 120, 29));
    bodydata_femaleBtn = makePictureButton(f_dialog_bodydata, "bodydata_femaleBtn", QRect(320, 60, 120, 29));
    // Captions and value rows are placed separately but both step by 50: captions at 120, 170, 220
    // and 270, rows at 110, 160, 210 and 260. Move a caption and its row together.
    age_tv = makeLabel(f_dialog_bodydata, "age_tv", QRect(200, 120, 44, 16), 9, false);
    height_tv = makeLabel(f_dialog_bodydata, "height_tv", QRect(190, 170, 74, 16), 9, false);
    weight_tv = makeLabel(f_dialog_bodydata, "weight_tv", QRect(190, 220, 78, 16), 9, false);
    bmi_tv = makeLabel(f_dialog_bodydata, "bmi_tv", QRect(200, 270, 45, 16), 9, false);
    bodydata_okBtn = makeButton(f_dialog_bodydata, "bodydata_okBtn", QRect(40, 340, 142, 41));
    bodydata_cancelBtn = makeButton(f_dialog_bodydata, "bodydata_cancelBtn", QRect(290, 340, 142, 41));

    // The helper fills the two layout members through their addresses, so it has to run before
    // anything is added to the row.
    horizontalWidget = makeInputRow(f_dialog_bodydata, "horizontalWidget", QRect(290, 110, 160, 40),
                                    &gridLayout_age, &horizontalLayout);
    ageTextEdit = makeInput(horizontalWidget, "ageTextEdit", 45);
    horizontalLayout->addWidget(ageTextEdit);

    horizontalWidget_2 = makeInputRow(f_dialog_bodydata, "horizontalWidget_2", QRect(290, 160, 160, 40),
                                      &gridLayout_height, &horizontalLayout_2);
    heightftTextEdit = makeInput(horizontalWidget_2, "heightftTextEdit", 30);
    heightUnitFt_label = makeUnit(horizontalWidget_2, "heightUnitFt_label");
    heightinTextEdit = makeInput(horizontalWidget_2, "heightinTextEdit", 30);
    heightUnitIn_label = makeUnit(horizontalWidget_2, "heightUnitIn_label");
    // The order of these calls is the order from left to right. Of the row's 144 pixels the two
    // inputs take at most 30 each, which leaves at least 84 for the units.
    horizontalLayout_2->addWidget(heightftTextEdit);
    horizontalLayout_2->addWidget(heightUnitFt_label);
    horizontalLayout_2->addWidget(heightinTextEdit);
    horizontalLayout_2->addWidget(heightUnitIn_label);

    horizontalWidget_3 = makeInputRow(f_dialog_bodydata, "horizontalWidget_3", QRect(290, 210, 160, 40),
                                      &gridLayout_weight, &horizontalLayout_3);
    weightTextEdit = makeInput(horizontalWidget_3, "weightTextEdit", 55);
    weightUnitlb_label = makeUnit(horizontalWidget_3, "weightUnitlb_label");
    horizontalLayout_3->addWidget(weightTextEdit);
    horizontalLayout_3->addWidget(weightUnitlb_label);

    // Built by hand instead of with makeInputRow because the BMI is only displayed: one centred
    // label, without margins, and nothing to type into.
    horizontalWidget_4 = new QWidget(f_dialog_bodydata);
    horizontalWidget_4->setObjectName(QStringLiteral("horizontalWidget_4"));
    horizontalWidget_4->setGeometry(300, 260, 147, 35);
    horizontalLayout_4 = new QHBoxLayout(horizontalWidget_4);
    horizontalLayout_4->setSpacing(0);
    horizontalLayout_4->setContentsMargins(0, 0, 0, 0);
    bmi_label = new QLabel(horizontalWidget_4);
    bmi_label->setObjectName(QStringLiteral("bmi_label"));
    bmi_label->setStyleSheet(QStringLiteral("QLabel{color:#ffffff;}"));
    bmi_label->setAlignment(Qt::AlignCenter);
    horizontalLayout_4->addWidget(bmi_label);

    // Trip-data folder question.
    f_selectedMetadataFolder = makePage(dialog, "f_selectedMetadataFolder", 700, 350, true);
    // The label spans the page from 0 to 700, so centring the text in it centres it on the page.
    // Its 181 pixels hold a text of three lines; the one-line delete question gets 81.
    selectedMetadataForder_tv =
        makeLabel(f_selectedMetadataFolder, "selectedMetadataForder_tv", QRect(0, 30, 700, 181), 16, true);
    selectedMetadataFolder_btn_ok =
        makeButton(f_selectedMetadataFolder, "selectedMetadataFolder_btn_ok", QRect(100, 240, 180, 43));
    selectedMetadataFolder_btn_cancel =
        makeButton(f_selectedMetadataFolder, "selectedMetadataFolder_btn_cancel", QRect(420, 230, 180, 43));

    // Delete question.
    f_deleteMetadataFile = makePage(dialog, "f_deleteMetadataFile", 700, 350, true);
    deleteMetadataFile_tv =
        makeLabel(f_deleteMetadataFile, "deleteMetadataFile_tv", QRect(0, 90, 700, 81), 16, true);
    deleteMetadataFile_btn_ok =
        makeButton(f_deleteMetadataFile, "deleteMetadataFile_btn_ok", QRect(100, 230, 180, 43));
    deleteMetadataFile_btn_cancel =
        makeButton(f_deleteMetadataFile, "deleteMetadataFile_btn_cancel", QRect(420, 230, 180, 43));

    // Upload failure.
    f_networkError = makePage(dialog, "f_networkError", 700, 350, true);
    networkError_tv = makeLabel(f_networkError, "networkError_tv", QRect(0, 60, 700, 131), 16, true);
    networkError_btn_ok = makeButton(f_networkError, "networkError_btn_ok", QRect(100, 230, 180, 43));
    networkError_btn_cancel = makeButton(f_networkError, "networkError_btn_cancel", QRect(420, 230, 180, 43));

    // Cut-length warning.
    f_cutwarning = makePage(dialog, "f_cutwarning", 700, 350, true);
    cutwarning_tv = makeLabel(f_cutwarning, "cutwarning_tv", QRect(0, 60, 700, 131), 16, true);
    cutwarning_btn_ok = makeButton(f_cutwarning, "cutwarning_btn_ok", QRect(100, 230, 180, 43));
    cutwarning_btn_cancel = makeButton(f_cutwarning, "cutwarning_btn_cancel", QRect(420, 230, 180, 43));

    // Main-video-only notice.
    f_supportPrompt = makePage(dialog, "f_supportPrompt", 700, 350, true);
    supportPrompt_comtent =
        makeLabel(f_supportPrompt, "supportPrompt_comtent", QRect(0, 60, 700, 131), 16, true);
    // The check box lies over the last 21 pixels of the message label, 170 to 191. It is created
    // after the label, so it is on top and receives the clicks.
    supportPrompt_checkbox_tv =
        makeCheckBox(f_supportPrompt, "supportPrompt_checkbox_tv", QRect(250, 170, 521, 21));
    supportPrompt_okbtn = makeButton(f_supportPrompt, "supportPrompt_okbtn", QRect(260, 230, 180, 43));

    // Has to stay last: retranslateUi writes to widgets of every page without testing the
    // pointers.
    retranslateUi(dialog);
}

// Writes fixed English literals and does not go through tr(), so calling it again puts English
// back over texts set since and the percentage back to 0%. It leaves the failure cause and the
// path refusal alone, which have no default text.
void Ui_FormDialog::retranslateUi(QDialog *dialog)
{
    dialog->setWindowTitle(QStringLiteral("Dialog"));
    la_title->setText(QStringLiteral("Title"));
    titleIcon->setText(QString());
    btn_close->setText(QString());

    pv_la_msg->setText(QStringLiteral("Processing Video...\nPlease Wait."));
    // Matches the value 0 that setupUi gives the bar.
    pv_la_progress->setText(QStringLiteral("0%"));
    pv_btn_ok->setText(QStringLiteral("OK"));
    pv_btn_open->setText(QStringLiteral("Open Folder"));
    pvErr_la_msg->setText(QStringLiteral("Failed Process Video, \nPlease Try Again."));
    pvErr_btn_retry->setText(QStringLiteral("Retry"));

    os_la->setText(QStringLiteral("Audio & Data"));
    os_btn_ok->setText(QStringLiteral("OK"));
    os_btn_cancel->setText(QStringLiteral("Cancel"));
    os_cb_removeAudio->setText(QStringLiteral("Remove the audio."));
    os_cb_removeGPS->setText(QStringLiteral("Remove the GPS and G-Sensor data."));
    os_la_2->setText(QStringLiteral("Picture in Picture"));
    groupBox->setTitle(QString());
    os_la_3->setText(QStringLiteral("Choose Video Folder"));
    os_btn_open->setText(QStringLiteral("Select Folder"));
    os_cb_left->setText(QStringLiteral("Left is main video."));
    os_cb_right->setText(QStringLiteral("Right is main video."));

    // The question asks about leaving, so Yes, on the button named ok, gives up the unsaved video,
    // and No stays in edit mode.
    msLeave_btn_cancel->setText(QStringLiteral("No"));
    msLeave_btn_ok->setText(QStringLiteral("Yes"));
    msLeaver_la_msg->setText(
        QStringLiteral("You Haven't Output Your Video Yet,\nAre You Sure to Leave Without Saving?"));

    label->setText(QString());
    bodydataLine->setText(QString());
    bodydata_maleBtn->setText(QString());
    bodydata_femaleBtn->setText(QString());
    // The four captions start empty, unlike the units and buttons, so the page shows none until
    // texts are set.
    age_tv->setText(QString());
    height_tv->setText(QString());
    weight_tv->setText(QString());
    bmi_tv->setText(QString());
    bodydata_okBtn->setText(QStringLiteral("OK"));
    bodydata_cancelBtn->setText(QStringLiteral("Cancel"));
    // A placeholder shows only while the input is empty and is not part of its text, so reading an
    // untouched field gives an empty string, not dashes. There is one dash per digit: three for
    // the age, two each for feet and inches, four for the weight.
    ageTextEdit->setPlaceholderText(QStringLiteral("- - -"));
    heightftTextEdit->setPlaceholderText(QStringLiteral("- -"));
    heightinTextEdit->setPlaceholderText(QStringLiteral("- -"));
    weightTextEdit->setPlaceholderText(QStringLiteral("- - - -"));
    heightUnitFt_label->setText(QStringLiteral("ft"));
    heightUnitIn_label->setText(QStringLiteral("in"));
    weightUnitlb_label->setText(QStringLiteral("lb"));
    bmi_label->setText(QString());

    selectedMetadataForder_tv->setText(QStringLiteral(
        "We can't find any data in your computer/storage, \nplease select the folder by manual. "
        "\nPress the OK button to select the folder."));
    selectedMetadataFolder_btn_ok->setText(QStringLiteral("OK"));
    selectedMetadataFolder_btn_cancel->setText(QStringLiteral("Cancel"));
    deleteMetadataFile_tv->setText(QStringLiteral("Are you sure to delete the files?"));
    deleteMetadataFile_btn_ok->setText(QStringLiteral("OK"));
    deleteMetadataFile_btn_cancel->setText(QStringLiteral("Cancel"));
    // The message explains the two buttons by their captions, so a change to OK or Cancel below
    // has to be made in this text as well.
    networkError_tv->setText(QStringLiteral("Upload failed, please check your internet connection. \n\nOK: "
                                            "Back to the first page.\nCancel: Exit the "
                                            "share mode."));
    networkError_btn_ok->setText(QStringLiteral("OK"));
    networkError_btn_cancel->setText(QStringLiteral("Cancel"));
    cutwarning_tv->setText(QStringLiteral("The video length needs to more than the 1 second."));
    cutwarning_btn_ok->setText(QStringLiteral("OK"));
    cutwarning_btn_cancel->setText(QStringLiteral("Cancel"));
    supportPrompt_comtent->setText(QStringLiteral("The Share function only supports the main video."));
    supportPrompt_checkbox_tv->setText(QStringLiteral("Don't show again."));
    supportPrompt_okbtn->setText(QStringLiteral("OK"));
}
