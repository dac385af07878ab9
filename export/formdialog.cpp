/*
 * Runs a frameless, application-modal dialog whose pages are frames in one window:
 * switchFrameVisible() shows one, hides the others and sizes the window. The methods that open a
 * page set its texts and switch to it; making the window visible is left to the caller. An export
 * goes from outputSettingMode() through onSettingFinished(), which checks the path, turns to the
 * progress page and emits the settings, to processVideoMode() with the result. The retry record
 * links them: filled when an export starts, pending once it fails, read when the settings page
 * opens again. So setExportSubject() comes before outputSettingMode(), and setFailureCause()
 * before the failure page.
 */
#include "formdialog.h"

#include <QCheckBox>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QStandardPaths>
#include <QTextCursor>
#include <QTextOption>
#include <QTimer>

#include <initializer_list>

#include "filedialog_c.h"
#include "formdialog_form.h"
#include "formdialogrules.h"
#include "framelesswindow.h"
#include "languagetable.h"
#include "processwait.h"
#include "progressbar_c.h"
#include "vexa_global.h"

namespace {

// The dialog always takes its artwork from this edition's folder, whatever
// style it is given.
const QString artFolder = QStringLiteral(":/image/ZENTROKStyle/");

// Not-set values of the body data.
constexpr int AgeNotSet = 1000;
// The markers of this group lie just beyond what their fields can hold: three digits for the age
// (999), two each for feet and inches (99), four for the weight (9999). A typed number can
// therefore not be taken for a marker; a field that is given more digits needs a larger one.
constexpr int HeightFtNotSet = 100;
constexpr int HeightInNotSet = 100;
constexpr int WeightNotSet = 10000;

QString editText(int n)
{
    return VEXA_global::getLanguageString(VEXA_global::Editdialog_List.value(n));
}

QString exitText(int n)
{
    return VEXA_global::getLanguageString(VEXA_global::Exiteditmode_List.value(n));
}

QString withoutQuotes(QString text)
{
    return text.remove(QLatin1Char('"'));
}

// (Without a "text-size" entry: the style sheet engine knows no such property
// and warns about it at every polish.)
QString buttonSheet(const QString &normal, const QString &pressed)
{
    return QStringLiteral("QPushButton{color: %1; border-image:url(%2);}")
               .arg(QStringLiteral("#ffffff"), artFolder + normal) +
           QStringLiteral("QPushButton:pressed { border-image:url(%1); }").arg(artFolder + pressed);
}

// The output settings page: its size and the place of OK and Cancel while no refusal
// shows; a refusal takes at most this many lines before the folder it names is
// shortened, and stands this far from the widgets above and below it.
const QSize outputPageSize(513, 469);
constexpr int outputButtonsTop = 370;
constexpr int refusalLines = 3;
constexpr int refusalGap = 8;

// The failure page while no reason shows: the reason's place under the message (three
// lines), the button's top and the page's size; the reason stands this far above the button.
const QRect causePlace(30, 170, 640, 58);
constexpr int failureButtonTop = 230;
const QSize failurePageSize(700, 350);
// Comes to 2. With it a reason of the default height gives a button top of 170 + 58 + 2 = 230 in
// placeGrowingMessage(), exactly the usual place, so three lines or fewer leave the page at its
// size.
constexpr int causeGap = failureButtonTop - (170 + 58);

// `english` in the chosen language as a label in `metrics`' font wraps it at `width`:
// the folder it names (`folder`, as written in it) shortened in its middle ("…") as far
// as it takes for at most `lines` lines; the other words stay whole.
QString fittedMessage(const QFontMetrics &metrics, int width, int lines, const QString &english,
                      const QString &folder)
{
    // An empty folder is handled apart because indexOf() finds an empty string at 0, and the
    // shortened text would then be put in front of the message.
    const int at = folder.isEmpty() ? -1 : english.indexOf(folder);
    if (at < 0)
        return translatedMessage(english);
    // Its start (where it lies) and its end (the folder itself) are what tell it apart.
    return fittedToLines(metrics, width, lines, folder, [&](const QString &part) {
        // Each try starts from a fresh copy of the English text, so the position stays valid, and
        // is translated as a whole, so the lines measured are those the reader will see.
        return translatedMessage(QString(english).replace(at, folder.size(), part));
    });
}

QString genderSheet(const QString &normal, const QString &pressed)
{
    return QStringLiteral("QPushButton { border-image:url(%1); }").arg(artFolder + normal) +
           QStringLiteral("QPushButton:pressed { border-image:url(%1); }").arg(artFolder + pressed);
}

} // namespace

FormDialog::FormDialog(QWidget *parent) : QDialog(parent), ui(new Ui_FormDialog)
{
    ui->setupUi(this);
    setFixedSize(456, 469);
    setWindowFlags(Qt::FramelessWindowHint);
    setWindowModality(Qt::ApplicationModal);
    frameRect = QRect(0, 44, 456, 469);

    wireButtons();

    // The boxes begin with the right one ticked and the left one hidden. The call at the end
    // disables the right one without unticking it, so its tick counts once a caller allows picture
    // in picture.
    ui->os_la_2->setVisible(true);
    ui->os_cb_right->setVisible(true);
    ui->os_cb_right->setChecked(true);
    ui->os_cb_left->setChecked(false);
    ui->os_cb_left->setVisible(false);

    // Set before the settings page is prepared, because the proposed file name is built from this
    // number.
    outputIndex = 1;
    outputSettingMode(false, false);
}

FormDialog::~FormDialog()
{
    delete ui;
}

// Called once, from the constructor. These are plain connections, so a second call would run every
// handler twice. The OK, Cancel and gender buttons of the body-data page are not wired here but in
// bodyDataDialog().
void FormDialog::wireButtons()
{
    const auto click = [this](QPushButton *button, auto slot) {
        connect(button, &QPushButton::clicked, this, slot);
    };
    const auto emitThenClose = [this](QPushButton *button, void (FormDialog::*signal)()) {
        connect(button, &QPushButton::clicked, this, [this, signal] {
            (this->*signal)(); // the signal first, then closed() and the close
            onClose();
        });
    };

    // The close button puts a page away as Escape does (see keyPressEvent).
    connect(ui->btn_close, &QPushButton::clicked, this, [this] {
        if (!pressDismissButton())
            onClose2();
    });
    emitThenClose(ui->pv_btn_ok, &FormDialog::completeFinished);
    click(ui->pv_btn_open, &FormDialog::onOpenFolder);
    click(ui->pvErr_btn_retry, &FormDialog::onClose2);
    click(ui->os_btn_open, &FormDialog::onSettingSelectFolder);
    click(ui->os_btn_ok, &FormDialog::onSettingFinished);
    click(ui->os_btn_cancel, &FormDialog::onClose2);
    // textEdited() comes from the user's typing and not from setText(), so a refusal goes away at
    // the first keystroke, while a path set by the code leaves it alone. outputSettingMode()
    // clears it itself for that reason.
    connect(ui->os_le, &QLineEdit::textEdited, this, [this] { setOutputProblem(QString()); });
    emitThenClose(ui->msLeave_btn_ok, &FormDialog::edit_cancel);
    connect(ui->msLeave_btn_cancel, &QPushButton::clicked, this, [this] {
        onClose2();
        emit leaveDeclined(); // after the close: its receiver may show another page
    });
    emitThenClose(ui->selectedMetadataFolder_btn_ok, &FormDialog::selectedSourceOkTriggered);
    click(ui->selectedMetadataFolder_btn_cancel, &FormDialog::onClose);
    emitThenClose(ui->deleteMetadataFile_btn_ok, &FormDialog::deleteMetadataFileOkTriggered);
    click(ui->deleteMetadataFile_btn_cancel, &FormDialog::onClose);
    connect(ui->networkError_btn_ok, &QPushButton::clicked, this, [this] {
        onNetworkErrorOkTriggered();
        onClose();
    });
    connect(ui->networkError_btn_cancel, &QPushButton::clicked, this, [this] {
        onNetworkErrorCancelTriggered();
        onClose();
    });
    click(ui->cutwarning_btn_ok, &FormDialog::onClose2);
    click(ui->cutwarning_btn_cancel, &FormDialog::onClose2);
    click(ui->supportPrompt_okbtn, &FormDialog::onCloseSupportPrompt);

    for (QPushButton *button :
         {ui->btn_close, ui->pv_btn_ok, ui->pv_btn_open, ui->pvErr_btn_retry, ui->os_btn_open, ui->os_btn_ok,
          ui->os_btn_cancel, ui->msLeave_btn_ok, ui->msLeave_btn_cancel, ui->selectedMetadataFolder_btn_ok,
          ui->selectedMetadataFolder_btn_cancel, ui->deleteMetadataFile_btn_ok,
          ui->deleteMetadataFile_btn_cancel, ui->networkError_btn_ok, ui->networkError_btn_cancel,
          ui->cutwarning_btn_ok, ui->cutwarning_btn_cancel, ui->supportPrompt_okbtn})
        connect(button, &QPushButton::pressed, this, &FormDialog::onPressedCannotMove);
}

// ---- window and pages ------------------------------------------------------------

void FormDialog::switchFrameVisible(FrameName_e name)
{
    QFrame *pageFrame = nullptr;
    QSize size;
    bool notice = false; // the short prompts: second title and body pictures
    switch (name) {
    case FrameProcess:
        pageFrame = ui->f_pv;
        size = QSize(456, 469);
        break;
    case FrameDeviceError:
    case FrameDiskError:
    case FrameEditorFailed:
        pageFrame = ui->f_pvErr;
        // The reason of a failed export under the message; the page grows with it.
        layoutFailureCause(name == FrameEditorFailed);
        // Read after layoutFailureCause(), which works the growth out. For the device and disk
        // pages that call has just set it to 0, so they keep 700 x 350 even after a failed export
        // with a long reason.
        size = failurePageSize + QSize(0, failurePageGrowth);
        break;
    case FrameOutputSetting:
        pageFrame = ui->f_os;
        // The growth is kept by setOutputProblem(), so the page comes back with room for a refusal
        // that still stands.
        size = outputPageSize + QSize(0, outputPageGrowth);
        break;
    case FrameLeaveEdit:
        pageFrame = ui->f_msLeave;
        notice = true;
        break;
    case FrameBodyData:
        pageFrame = ui->f_dialog_bodydata;
        size = QSize(469, 463);
        break;
    case FrameMetadataFolder:
        pageFrame = ui->f_selectedMetadataFolder;
        notice = true;
        break;
    case FrameDeleteMetadata:
        pageFrame = ui->f_deleteMetadataFile;
        notice = true;
        break;
    case FrameNetworkError:
        pageFrame = ui->f_networkError;
        notice = true;
        break;
    case FrameCutWarning:
        pageFrame = ui->f_cutwarning;
        notice = true;
        break;
    case FrameSupportPrompt:
        pageFrame = ui->f_supportPrompt;
        notice = true;
        break;
    default: // reserved values and values outside the pages
        repaint();
        // Leaves before shownFrame is set: the page on the screen stays, and so does the button
        // that Escape presses.
        return;
    }
    if (notice)
        size = QSize(700, 350);
    // From here on dismissButton(), setOutputProblem() and initFormText() go by this value to tell
    // which page they are dealing with.
    shownFrame = name;

    // 1. Pictures (the body-data page keeps those of the page before).
    if (name != FrameBodyData) {
        ui->frame->setStyleSheet(QStringLiteral("QFrame#frame{border-image:url(%1);}")
                                     .arg(artFolder + (notice ? "bg_title02.svg" : "bg_title01.svg")));
        pageFrame->setStyleSheet(
            QStringLiteral("QFrame#%1{border-image:url(%2);}")
                .arg(pageFrame->objectName(), artFolder + (notice ? "bg_body02.svg" : "bg_body01.svg")));
    }

    // 2. Sizes.
    ui->frame->setMinimumWidth(size.width());
    ui->la_title->setFixedWidth(size.width());
    setFixedSize(size);
    frameRect = QRect(QPoint(0, 44), size);
    if (name == FrameBodyData)
        ui->la_title->setGeometry(50, 0, 311, 44);

    // 3. Close button place.
    if (name == FrameProcess)
        ui->btn_close->move(405, ui->btn_close->y());
    else if (name == FrameOutputSetting)
        ui->btn_close->move(460, ui->btn_close->y());

    // 4. The failure pages are centred on the screen.
    if (name == FrameDeviceError || name == FrameDiskError || name == FrameEditorFailed) {
        // Works with the new size because setFixedSize() has already run. QRect::right() is left +
        // width - 1, so a 700 wide page on a 1920 wide screen starting at 0 goes to 959 - 349 =
        // 610. Without a screen the window stays where it is.
        if (const QScreen *screen = QGuiApplication::primaryScreen()) {
            const QRect s = screen->geometry();
            const QRect g = geometry();
            move(s.left() + (s.right() - s.left()) / 2 - (g.right() - g.left()) / 2,
                 s.top() + (s.bottom() - s.top()) / 2 - (g.bottom() - g.top()) / 2);
            // A page grown as tall as the screen's free area is not put under its panels.
            const QRect free = screen->availableGeometry();
            // The + 1 is needed because QRect::bottom() is the last row inside the rectangle. A
            // page taller than the free area is left centred, since qBound() would get a lower
            // limit above its upper one.
            if (height() <= free.height() && (y() < free.top() || y() + height() > free.bottom() + 1))
                move(x(), qBound(free.top(), y(), free.bottom() + 1 - height()));
        }
    }

    // 5. One page shown, the others hidden; title icon and close button.
    for (QFrame *f :
         {ui->f_pv, ui->f_pvErr, ui->f_os, ui->f_msLeave, ui->f_dialog_bodydata, ui->f_selectedMetadataFolder,
          ui->f_deleteMetadataFile, ui->f_networkError, ui->f_cutwarning, ui->f_supportPrompt}) {
        if (f == pageFrame) {
            f->setGeometry(frameRect);
            f->show();
        } else {
            f->hide();
        }
    }
    ui->titleIcon->setVisible(name == FrameBodyData);
    // On the progress page the close button is left as processVideoMode() set it: hidden while an
    // export runs, shown when it has finished. The pages other than these two go without it.
    if (name == FrameOutputSetting)
        ui->btn_close->show();
    else if (name != FrameProcess)
        ui->btn_close->hide();

    // 6. Messages of the failure pages.
    if (name == FrameDeviceError)
        ui->pvErr_la_msg->setText(editText(31) + editText(32) + QLatin1Char('\n') + editText(33));
    else if (name == FrameDiskError)
        ui->pvErr_la_msg->setText(editText(30));
    else if (name == FrameEditorFailed)
        ui->pvErr_la_msg->setText(
            translatedMessage(QStringLiteral("Failed Process Video, \nPlease Try Again.")));

    // 7.
    repaint();
}

// Gives the button that stands for "No" or "Cancel" on the shown page, or null when the page has
// none. A new page with such a button needs a case here, or Escape will just hide the window and
// the button's signals will not be sent.
QPushButton *FormDialog::dismissButton() const
{
    switch (shownFrame) {
    // isHidden() tells whether the button itself was hidden, whatever the state of its page or
    // window. While an export runs it is hidden, so nothing is pressed and the export is not taken
    // as finished.
    case FrameProcess:
        // The finished page is put away as its OK does: back to view mode with the output.
        return ui->pv_btn_ok->isHidden() ? nullptr : ui->pv_btn_ok;
    case FrameOutputSetting:
        return ui->os_btn_cancel;
    case FrameLeaveEdit:
        return ui->msLeave_btn_cancel;
    case FrameBodyData:
        return ui->bodydata_cancelBtn;
    case FrameMetadataFolder:
        return ui->selectedMetadataFolder_btn_cancel;
    case FrameDeleteMetadata:
        return ui->deleteMetadataFile_btn_cancel;
    case FrameNetworkError:
        return ui->networkError_btn_cancel;
    case FrameCutWarning:
        return ui->cutwarning_btn_cancel;
    default:
        return nullptr;
    }
}

// Goes through click(), so the connections of a real mouse click run with their signals and in
// their order. False means nothing was pressed, and the caller then has to close the window
// itself. A disabled button is reported as false because click() would do nothing on it.
bool FormDialog::pressDismissButton()
{
    QPushButton *dismiss = dismissButton();
    if (!dismiss || !dismiss->isEnabled())
        return false;
    dismiss->click();
    return true;
}

void FormDialog::keyPressEvent(QKeyEvent *event)
{
    // Escape answers a question as its No or Cancel does, signals included (No to leaving
    // edit mode while an export runs brings its page back), and the finished page as its OK
    // does. Pages without such a button (processing, failures, the notice) are hidden.
    if (event->matches(QKeySequence::Cancel) && pressDismissButton())
        return;
    QDialog::keyPressEvent(event);
}

void FormDialog::mousePressEvent(QMouseEvent *event)
{
    // Dragging is allowed again at each press that reaches the dialog itself; a press on a button
    // had switched it off.
    cannotMove = false;
    pressPos = event->localPos().toPoint();
}

void FormDialog::mouseMoveEvent(QMouseEvent *event)
{
    if (cannotMove)
        return;
    // The window goes where the pressed point stays under the cursor: pressed at (10, 20) and with
    // the cursor at (510, 320) on the screen, its corner goes to (500, 300).
    move(event->screenPos().toPoint() - pressPos);
}

void FormDialog::paintEvent(QPaintEvent *)
{
    // The mask is made anew at each paint because the pages differ in size; one kept from a
    // smaller page would cut off part of a larger one.
    setMask(roundedWindowMask(size()));
}

// Closes and tells the owner. The signal goes out first, so a directly connected receiver runs
// while the dialog is still open. onClose2() is the silent way, for buttons whose owner gets no
// closed(), such as Cancel on the settings page.
void FormDialog::onClose()
{
    emit closed();
    close();
}

void FormDialog::onClose2()
{
    close();
}

// The window is put away first, so the receiver of the signal may open another page. The tick is
// stored before the signal, so the receiver already finds it. An empty box does not take back an
// earlier choice: the flag is only ever set here, not cleared.
void FormDialog::onCloseSupportPrompt()
{
    close();
    if (ui->supportPrompt_checkbox_tv->isChecked())
        VEXA_global::isIgnoreSupportPrompt = true;
    emit clickSupportPrompt();
}

void FormDialog::onPressedCannotMove()
{
    // Stays set until the next press on the dialog itself, so holding a button and moving the
    // mouse does not drag the window along.
    cannotMove = true;
}

void FormDialog::onNetworkErrorOkTriggered()
{
    emit networkErrorOkTriggered();
}

void FormDialog::onNetworkErrorCancelTriggered()
{
    emit networkErrorCancelTriggered();
}

// ---- style and texts --------------------------------------------------------------

void FormDialog::initVexaPlayerStyle(VexaPlayer_Style style)
{
    QPalette palette = this->palette();
    // The three groups are set together, or the background would change when the window loses the
    // focus or is disabled.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setColor(group, QPalette::Window, Qt::black);
    setPalette(palette);

    ui->la_title->setStyleSheet(QStringLiteral("background:#00000000"));

    const QString labelSheet = QStringLiteral("QLabel {color:%1}").arg(QStringLiteral("#ffffff"));
    for (QLabel *label :
         {ui->os_la, ui->os_la_2, ui->os_la_3, ui->pv_la_progress, ui->pv_la_msg, ui->pvErr_la_msg,
          ui->msLeaver_la_msg, ui->deleteMetadataFile_tv, ui->selectedMetadataForder_tv, ui->networkError_tv,
          ui->cutwarning_tv, ui->supportPrompt_comtent})
        label->setStyleSheet(labelSheet);
    ui->pvErr_la_cause->setStyleSheet(QStringLiteral("QLabel {color:#DCDDDD}"));
    ui->os_la_problem->setStyleSheet(QStringLiteral("QLabel {color:#FF9600}"));

    // The placeholders are not in the order of their use: %5 is the text colour of a disabled box,
    // %2 to %4 are the pictures for ticked, empty and disabled. The disabled picture is the same
    // with and without a tick.
    const QString checkSheet =
        QStringLiteral(
            "QCheckBox {color:%1}                            QCheckBox:disabled {color:%5}           "
            "     QCheckBox::indicator {width: 17px;height: 17px;}    "
            "QCheckBox::indicator:enabled:checked{border-image:url(%2);}    "
            "QCheckBox::indicator:enabled:unchecked{border-image:url(%3);}    "
            "QCheckBox::indicator:disabled{image:url(%4)}")
            .arg(QStringLiteral("#ffffff"), artFolder + "pw_check", artFolder + "pw_square",
                 artFolder + "pw_square_disable", QStringLiteral("#727171"));
    for (QCheckBox *box : {ui->os_cb_removeAudio, ui->os_cb_removeGPS, ui->supportPrompt_checkbox_tv,
                           ui->os_cb_left, ui->os_cb_right})
        box->setStyleSheet(checkSheet);

    ui->os_le->setStyleSheet(
        QStringLiteral("QLineEdit{background:#00000000;color:%1;border: 2px solid %1;border-radius:6px}")
            .arg(QStringLiteral("#DCDDDD")));

    ui->os_btn_open->setStyleSheet(buttonSheet(QStringLiteral("pw_output_button_selectfolder"),
                                               QStringLiteral("pw_output_button_selectfolder_selected")));
    const QString textButtonSheet = buttonSheet(QStringLiteral("pw_button"), QStringLiteral("pw_button02"));
    for (QPushButton *button :
         {ui->os_btn_ok, ui->os_btn_cancel, ui->pvErr_btn_retry, ui->pv_btn_ok, ui->pv_btn_open,
          ui->msLeave_btn_ok, ui->msLeave_btn_cancel, ui->selectedMetadataFolder_btn_ok,
          ui->selectedMetadataFolder_btn_cancel, ui->deleteMetadataFile_btn_ok,
          ui->deleteMetadataFile_btn_cancel, ui->bodydata_okBtn, ui->bodydata_cancelBtn,
          ui->networkError_btn_ok, ui->networkError_btn_cancel, ui->cutwarning_btn_ok,
          ui->cutwarning_btn_cancel, ui->supportPrompt_okbtn})
        button->setStyleSheet(textButtonSheet);

    ui->pv_pd->setBorderColor(QColor(0xDC, 0xDD, 0xDD));
    ui->pv_pd->setProgressColor(QColor(0x35, 0x3D, 0xF4));
    ui->pv_pd->setBorderThick(2);
    ui->pv_pd->setBorderSlope(10);

    ui->btn_close->setFixedSize(25, 25);
    ui->btn_close->setStyleSheet(pictureButtonStyle(artFolder + "pw_x.svg", artFolder + "pw_x_selected.svg"));

    ui->loading_icon->initStyle();
    dialogStyle = style;
}

// Sets fonts and the texts that stay the same whatever the page shows. Titles, progress messages
// and the texts of the metadata and network prompts are written by the methods that show them, so
// a page already open keeps those until it is shown again.
void FormDialog::initFormText()
{
    // A row of widgets shares one font: the first widget's font with the
    // application family and the weight rule, at a pixel size.
    const auto setFonts = [](const QFont &from, std::initializer_list<QWidget *> widgets, int pixels,
                             int mode, bool bold) {
        // The pixel size is set after the family and weight, on the font that is then returned. A
        // later row can start from it and change the size alone.
        QFont font = VEXA_global::setCustomerFont(from, mode, bold);
        font.setPixelSize(pixels);
        for (QWidget *w : widgets)
            w->setFont(font);
        return font;
    };
    const bool chinese = VEXA_global::currentLang == Chinese;

    setFonts(ui->la_title->font(), {ui->la_title}, 24, 1, chinese);
    setFonts(ui->os_la->font(),
             {ui->os_la, ui->os_la_2, ui->os_la_3, ui->os_btn_ok, ui->os_btn_cancel, ui->pvErr_btn_retry,
              ui->msLeave_btn_ok, ui->msLeave_btn_cancel, ui->bodydata_okBtn, ui->bodydata_cancelBtn,
              ui->networkError_btn_ok, ui->networkError_btn_cancel, ui->cutwarning_btn_ok,
              ui->cutwarning_btn_cancel, ui->selectedMetadataFolder_btn_ok,
              ui->selectedMetadataFolder_btn_cancel, ui->deleteMetadataFile_btn_ok,
              ui->deleteMetadataFile_btn_cancel, ui->supportPrompt_okbtn},
             23, 0, false);
    setFonts(ui->os_cb_removeAudio->font(),
             {ui->os_cb_removeAudio, ui->os_cb_removeGPS, ui->os_cb_right, ui->os_cb_left,
              ui->supportPrompt_checkbox_tv},
             18, 0, false);
    setFonts(ui->os_btn_open->font(), {ui->os_btn_open}, 13, 0, false);
    // Kept as the base for the three message labels below, which share this row's family and
    // weight at 22, 16 and 13 pixels.
    const QFont messages = setFonts(ui->pv_btn_ok->font(),
                                    {ui->pv_btn_ok, ui->msLeaver_la_msg, ui->networkError_tv,
                                     ui->cutwarning_tv, ui->supportPrompt_comtent},
                                    21, 0, false);
    setFonts(messages, {ui->pvErr_la_msg}, 22, 0, false);
    setFonts(messages, {ui->pvErr_la_cause}, 16, 0, false);
    setFonts(messages, {ui->os_la_problem}, 13, 0, false);
    setFonts(ui->pv_btn_open->font(), {ui->pv_btn_open}, 15, 0, false);
    setFonts(ui->pv_la_progress->font(), {ui->pv_la_progress}, 100, 1, true);
    setFonts(ui->pv_la_msg->font(), {ui->pv_la_msg}, 21, 1, true);
    setFonts(ui->os_le->font(), {ui->os_le, ui->selectedMetadataForder_tv}, 11, 1, false);

    ui->os_la->setText(editText(2));
    ui->os_cb_removeAudio->setText(editText(3));
    ui->os_cb_removeGPS->setText(editText(4));
    ui->os_la_2->setText(editText(5));
    ui->os_cb_right->setText(editText(6));
    ui->os_cb_left->setText(editText(7));
    ui->os_la_3->setText(editText(8));
    ui->os_btn_open->setText(editText(9));
    for (QPushButton *ok : {ui->pv_btn_ok, ui->os_btn_ok, ui->bodydata_okBtn, ui->networkError_btn_ok,
                            ui->cutwarning_btn_ok, ui->supportPrompt_okbtn, ui->pvErr_btn_retry})
        ok->setText(editText(10));
    for (QPushButton *cancel :
         {ui->os_btn_cancel, ui->bodydata_cancelBtn, ui->networkError_btn_cancel, ui->cutwarning_btn_cancel})
        cancel->setText(editText(11));
    ui->pv_btn_open->setText(editText(16));
    ui->msLeaver_la_msg->setText(withoutQuotes(exitText(2) + QLatin1Char('\n') + exitText(3)));
    ui->msLeave_btn_ok->setText(exitText(4));
    ui->msLeave_btn_cancel->setText(exitText(5));
    ui->cutwarning_tv->setText(editText(26));
    ui->supportPrompt_comtent->setText(editText(27));
    ui->supportPrompt_checkbox_tv->setText(editText(29));
    // The reason of a failed export takes the room its new font needs.
    if (shownFrame == FrameEditorFailed)
        switchFrameVisible(FrameEditorFailed);
}

// ---- output settings, progress and result ----------------------------------------

QString FormDialog::getEditOutputFilename()
{
    // The time is read at each call, so two calls may give different names. The number rises when
    // an export finishes and not when one fails.
    return editOutputFileName(QDateTime::currentDateTime(), outputIndex);
}

// Prepares the settings page, either with a freshly proposed path or with the one of an export
// that failed. The ticks are not touched here, and neither is the picture-in-picture box beyond
// being enabled or disabled; onSettingFinished() therefore asks for both its tick and its enabled
// state.
void FormDialog::outputSettingMode(bool pipAllowed, bool group)
{
    isGroup = group;
    ui->la_title->setText(editText(1));
    switchFrameVisible(FrameOutputSetting);
    ui->os_cb_right->setEnabled(pipAllowed);
    // Comes after the switch: setOutputProblem() gives the window its normal size back only while
    // the settings page is the shown one.
    setOutputProblem(QString());
    // The reason of an earlier failure must not turn up under the message of the next one.
    failureCause.clear();
    // The retry of an export that did not finish: the path as the user typed it, into the
    // folder as it was (the boxes keep their ticks in any case).
    if (retry.pending && !exportSubject.isEmpty() && retry.subject == exportSubject) {
        outputFolder = retry.folder;
        ui->os_le->setText(retry.path);
        return;
    }
    // Any other opening drops the remembered path for good. An export of another recording in
    // between therefore ends the chance of a retry for the first.
    retry = Retry();
    if (VEXA_global::curOutputFilePath.isEmpty()) {
        // Many Linux homes have no Desktop folder: the home folder then, as in the browser.
        const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
        outputFolder = (QFileInfo(desktop).isDir() ? desktop : QDir::homePath()) + QLatin1Char('/');
    } else {
        // Used as it stands, with the file name put straight behind it, so this folder has to end
        // with its own slash. A doubled one is reduced below.
        outputFolder = VEXA_global::curOutputFilePath;
    }
    ui->os_le->setText(
        QString(outputFolder + getEditOutputFilename()).replace(QStringLiteral("//"), QStringLiteral("/")));
}

void FormDialog::onSettingSelectFolder()
{
    // Without a parent, the chooser is owned by nobody but itself and deletes itself when it
    // closes. show() returns at once; the folder arrives later through onGetFolderName(), and when
    // none is chosen the path stays as it was.
    fileDialog = new FileDialog_C(nullptr);
    fileDialog->initVexaPlayerStyle(dialogStyle);
    fileDialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(fileDialog.data(), &FileDialog_C::openFolderName, this, &FormDialog::onGetFolderName);
    fileDialog->dialogTypeInit(SaveFolderType);
    fileDialog->show();
}

void FormDialog::onGetFolderName(QString folderName)
{
    if (folderName.isEmpty())
        return;
    folderName.replace(QStringLiteral("//"), QStringLiteral("/"));
    // The file name is proposed anew along with the folder, so a name the user had typed is
    // replaced. The folder itself is kept for the "open folder" button and for a retry.
    outputFolder = folderName;
    if (folderName.endsWith(QLatin1Char('/')) || folderName.endsWith(QLatin1Char('\\')))
        ui->os_le->setText(folderName + getEditOutputFilename());
    else
        ui->os_le->setText(folderName + QLatin1Char('/') + getEditOutputFilename());
}

void FormDialog::onSettingFinished()
{
    // Only a full path into a folder that takes the video goes to the export; the page
    // says why not and stays for a correction.
    QString folder;
    // An empty text means accepted. The folder that comes back is the part of the refusal which
    // may be shortened to fit the page.
    QString problem = outputPathProblem(ui->os_le->text(), &folder);
    if (problem.isEmpty()) {
        // Picture in picture and trips are re-encoded; a cut is a copy of the recording.
        const bool reencoded = isGroup || (ui->os_cb_right->isChecked() && ui->os_cb_right->isEnabled());
        // Works on a copy so that the codecs stay whole for the next attempt. When the sound is
        // left out, its codec must not limit the file endings that are allowed.
        ExportJobs::RecordingCodecs kept = recordingCodecs;
        if (ui->os_cb_removeAudio->isChecked())
            kept.audio.clear();
        problem = outputNameProblem(ui->os_le->text(), ExportJobs::outputEndings(reencoded, kept));
    }
    // Also called with an empty text, which takes an earlier refusal off the page before the
    // export starts.
    setOutputProblem(problem, folder);
    if (!problem.isEmpty()) {
        ui->os_le->setFocus();
        ui->os_le->selectAll();
        return;
    }
    // The progress page is set up before the settings are emitted. A receiver that fails at once
    // can then show its failure page, which would otherwise be covered by the progress page.
    processVideoMode(EditorProcessing);

    EditorOutputSetting_t value;
    value.keepAudio = !ui->os_cb_removeAudio->isChecked();
    value.keepData = !ui->os_cb_removeGPS->isChecked();
    // 0 asks for both pictures and 1 for the main one alone. A box that is ticked but disabled
    // counts as not ticked.
    value.mainOnly = ui->os_cb_right->isChecked() && ui->os_cb_right->isEnabled() ? 0 : 1;
    value.outputPath = ui->os_le->text();
    // Brought back for a retry should this export not finish.
    retry.subject = exportSubject;
    retry.path = value.outputPath;
    retry.folder = outputFolder;
    // The record is complete before the signals below. A receiver that fails at once makes
    // processVideoMode() look at the path and set this flag, and an assignment after the signal
    // would undo that.
    retry.pending = false;
    if (isGroup)
        emit settingFinishedGroup(value, false);
    else
        emit settingFinished(value);
}

// Gives the label the height its text needs at the given width, moves the buttons down when they
// would be too close and returns by how much, which is what the page has to grow. With a place at
// y 170, a text 100 high, a gap of 2 and buttons at 230, the buttons go to 272 and the result is
// 42.
int FormDialog::placeGrowingMessage(QLabel *label, const QRect &place, const QString &text, int gap,
                                    int buttonsTop, std::initializer_list<QPushButton *> buttons)
{
    label->setText(text);
    // The text is already set, since heightForWidth() measures what the label holds. The place's
    // height is the least the label gets.
    label->setGeometry(place.x(), place.y(), place.width(),
                       qMax(place.height(), label->heightForWidth(place.width())));
    label->show();
    const int top = qMax(buttonsTop, label->geometry().bottom() + 1 + gap);
    for (QPushButton *button : buttons)
        button->move(button->x(), top);
    return top - buttonsTop;
}

void FormDialog::setOutputProblem(const QString &problem, const QString &folder)
{
    QLabel *label = ui->os_la_problem;
    // Nothing to take back: this returns early for the usual keystroke, which would otherwise lay
    // the page out again.
    if (problem.isEmpty() && label->isHidden() && outputPageGrowth == 0)
        return;
    if (problem.isEmpty()) {
        label->hide();
        label->clear();
        for (QPushButton *button : {ui->os_btn_ok, ui->os_btn_cancel})
            button->move(button->x(), outputButtonsTop);
        outputPageGrowth = 0;
    } else {
        // Across the page as wide as the path, under the folder button.
        const QRect across(ui->os_le->x(), ui->os_btn_open->geometry().bottom() + 1 + refusalGap,
                           ui->os_le->width(), 0);
        // The height of the place is 0, so the text alone decides how tall the label gets. The
        // font has to be the final one by then, because both the shortening and the height are
        // measured with it.
        outputPageGrowth = placeGrowingMessage(
            label, across, fittedMessage(label->fontMetrics(), across.width(), refusalLines, problem, folder),
            refusalGap, outputButtonsTop, {ui->os_btn_ok, ui->os_btn_cancel});
    }
    // While another page is shown only the growth is remembered, and switchFrameVisible() adds it
    // when the settings page comes back. Resizing here would give the other page the wrong size.
    if (shownFrame == FrameOutputSetting) {
        const QSize size = outputPageSize + QSize(0, outputPageGrowth);
        setFixedSize(size);
        frameRect = QRect(QPoint(0, 44), size);
        ui->f_os->setGeometry(frameRect);
    }
}

void FormDialog::layoutFailureCause(bool withCause)
{
    QLabel *label = ui->pvErr_la_cause;
    failurePageGrowth = 0;
    label->setToolTip(QString());
    // Puts label and button back to their usual places, since the last failure may have moved
    // them.
    if (!withCause || failureCause.isEmpty()) {
        label->hide();
        label->clear();
        label->setGeometry(causePlace);
        ui->pvErr_btn_retry->move(ui->pvErr_btn_retry->x(), failureButtonTop);
        return;
    }
    // The page grows with the reason as far as the screen holds it; a reason longer than
    // that keeps its start and its end, and the whole of it is the label's tooltip.
    const QScreen *screen = QGuiApplication::primaryScreen();
    const int screenHeight = screen ? screen->availableGeometry().height() : failurePageSize.height();
    const QFontMetrics metrics = label->fontMetrics();
    // The room is the label's usual height plus what the screen has left over beside the page.
    // With 1080 free rows that is 58 + 730 = 788, or 39 lines at a spacing of 20. Without a
    // screen, or on one lower than the page, the usual height remains, and at least one line is
    // always asked for.
    const int room = causePlace.height() + qMax(0, screenHeight - failurePageSize.height());
    const int lines = qMax(1, room / metrics.lineSpacing());
    bool shortened = false;
    const QString shown = fittedToLines(
        metrics, causePlace.width(), lines, failureCause, [](const QString &part) { return part; },
        &shortened);
    failurePageGrowth =
        placeGrowingMessage(label, causePlace, shown, causeGap, failureButtonTop, {ui->pvErr_btn_retry});
    if (shortened)
        label->setToolTip(failureCause);
}

void FormDialog::clearPictureInPicture()
{
    ui->os_cb_right->setChecked(false);
}

// Has to come after outputSettingMode(), which empties the reason, and before
// processVideoMode(EditorFailed), which lays it out. It is translated at this moment, so a later
// change of language does not reach it.
void FormDialog::setFailureCause(const QString &cause)
{
    // Shown in the chosen language; file names, figures and ffmpeg's own line as written.
    failureCause = causeSentence(translatedMessage(cause));
}

// Names what is being exported, so that a retry is told from a new export. It is compared when the
// settings page opens and recorded when OK is pressed; an empty subject matches nothing and gets a
// new path each time.
void FormDialog::setExportSubject(const QString &subject)
{
    exportSubject = subject;
}

void FormDialog::setRecordingCodecs(const ExportJobs::RecordingCodecs &codecs)
{
    recordingCodecs = codecs;
}

void FormDialog::setProgressBarValue(int value)
{
    // Updates are held back while the value changes, so the bar is drawn once with its final
    // state. This one waits for the event loop; onProgressChanged() draws at once.
    ui->pv_pd->setUpdatesEnabled(false);
    ui->pv_pd->setValue(value);
    ui->pv_pd->setUpdatesEnabled(true);
    ui->pv_pd->update();
}

// Moves the dialog to the state of the export and is the one place where the retry record becomes
// pending or is dropped. The turning icon is hidden for each mode and comes back for processing
// alone.
void FormDialog::processVideoMode(Editor_e mode)
{
    ui->la_title->setText(editText(12));
    ui->loading_icon->hide();

    switch (mode) {
    case EditorProcessing:
        ui->pv_btn_ok->hide();
        ui->pv_btn_open->hide();
        // Hidden before the switch, which leaves this button alone on the progress page. With it
        // and the two others gone, the page offers nothing to press while the export runs.
        ui->btn_close->hide();
        setProgressBarValue(0);
        ui->pv_la_progress->setText(QStringLiteral("0%"));
        ui->pv_la_msg->setText(withoutQuotes(editText(13) + QLatin1Char('\n') + editText(14)));
        switchFrameVisible(FrameProcess);
        ui->loading_icon->show();
        ui->loading_icon->autoRotate(true);
        break;
    case EditorFinished: {
        ui->pv_btn_ok->show();
        ui->pv_btn_open->show();
        ui->btn_close->show();
        setProgressBarValue(100);
        ui->pv_la_progress->setText(QStringLiteral("100%"));
        ui->pv_la_msg->setText(editText(15));
        // Raised once the video exists, so the next proposed name gets a new number, while a
        // failed export leaves its number to the next attempt.
        ++outputIndex;
        retry = Retry();
        const QString path = ui->os_le->text().replace(QStringLiteral("//"), QStringLiteral("/"));
        outputUrls.clear();
        // A local file address: a path holding "#", "?" or "%" stays intact.
        outputUrls.append(QUrl::fromLocalFile(path));
        // The output is announced 800 ms later, which leaves time for the finished page to be
        // seen. The dialog is the timer's context, so nothing is called if it has been destroyed
        // by then.
        QTimer::singleShot(800, this, &FormDialog::mediaFileTriggeredFunction);
        // Needed although the progress page is usually up already: the question about leaving may
        // have taken its place.
        switchFrameVisible(FrameProcess);
        ui->loading_icon->autoRotate(false);
        break;
    }
    case EditorNoDiskSpace:
        // An empty path means that no export was started from the settings page, so there is
        // nothing to bring back. The other two failures go by the same rule.
        retry.pending = !retry.path.isEmpty();
        switchFrameVisible(FrameDiskError);
        ui->loading_icon->autoRotate(false);
        break;
    case EditorDeviceMismatch:
        retry.pending = !retry.path.isEmpty();
        switchFrameVisible(FrameDeviceError);
        ui->loading_icon->autoRotate(false);
        break;
    case EditorFailed:
        retry.pending = !retry.path.isEmpty();
        switchFrameVisible(FrameEditorFailed);
        ui->loading_icon->autoRotate(false);
        break;
    }
}

// Brings the progress page back after another page, such as the question about leaving. Unlike
// processVideoMode(EditorProcessing) it does not set the bar, the percentage and the message back
// to their start.
void FormDialog::showProcessingPage()
{
    if (shownFrame == FrameProcess)
        return;
    ui->la_title->setText(editText(12));
    switchFrameVisible(FrameProcess);
}

void FormDialog::exportAbandoned()
{
    ui->loading_icon->hide();
    ui->loading_icon->autoRotate(false);
}

void FormDialog::showCheckingOutput()
{
    // Replaces the first line of the processing message and keeps its second. Bar and percentage
    // stay where they are.
    ui->pv_la_msg->setText(withoutQuotes(translatedMessage(QStringLiteral("Checking the exported video...")) +
                                         QLatin1Char('\n') + editText(14)));
}

void FormDialog::onProgressChanged(int value)
{
    ui->pv_pd->setUpdatesEnabled(false);
    ui->pv_la_progress->setText(QStringLiteral("%1%").arg(value));
    ui->pv_pd->setValue(value);
    ui->pv_pd->setUpdatesEnabled(true);
    // Draws the bar before returning, so each report is seen even when the next one is handled
    // straight after it.
    ui->pv_pd->repaint();
}

void FormDialog::mediaFileTriggeredFunction()
{
    emit mediaFileTriggered(outputUrls);
}

void FormDialog::onOpenFolder()
{
    QDesktopServices::openUrl(QUrl::fromLocalFile(outputFolder));
}

void FormDialog::makeSureToLeave()
{
    ui->la_title->setText(exitText(1));
    switchFrameVisible(FrameLeaveEdit);
}

void FormDialog::cutWarningDialog()
{
    ui->la_title->setText(exitText(1));
    switchFrameVisible(FrameCutWarning);
}

// ---- body data -----------------------------------------------------------------------

void FormDialog::bodyDataDialog(int age, int heightFt, int heightIn, int weight, int gender)
{
    ui->la_title->setText(editText(18));
    switchFrameVisible(FrameBodyData);

    bodyAge = age;
    bodyHeightFt = heightFt;
    bodyHeightIn = heightIn;
    bodyWeight = weight;
    bodyGender = gender;

    // The index needs height and weight together; with one of them not set there is nothing to
    // compute. The age plays no part in it.
    if (bodyHeightFt != HeightFtNotSet && bodyHeightIn != HeightInNotSet && bodyWeight != WeightNotSet)
        refreshBmi();

    // The values go in without running the change handlers.
    const auto fill = [](QPlainTextEdit *edit, int value, int notSet) {
        // From the second opening on, the change handlers are already connected. Without the
        // blocker each fill would run through filterBodyInput() and write the members while the
        // page is still half filled.
        const QSignalBlocker block(edit);
        edit->setPlainText(value == notSet ? QString() : QString::number(value));
    };
    fill(ui->ageTextEdit, bodyAge, AgeNotSet);
    fill(ui->heightftTextEdit, bodyHeightFt, HeightFtNotSet);
    fill(ui->heightinTextEdit, bodyHeightIn, HeightInNotSet);
    fill(ui->weightTextEdit, bodyWeight, WeightNotSet);

    setGenderPictures(bodyGender);

    // Row backgrounds, under the rows' content (made once per dialog).
    const QString square = artFolder + QStringLiteral("bodydata_square");
    const auto background = [&square](QWidget *row, QGridLayout *grid,
                                      std::initializer_list<QWidget *> content) {
        // The page is prepared at each opening, so the background is looked up by its name;
        // otherwise labels would pile up in the row.
        if (row->findChild<QLabel *>(QStringLiteral("rowBackground"), Qt::FindDirectChildrenOnly))
            return;
        auto *picture = new QLabel(row);
        picture->setObjectName(QStringLiteral("rowBackground"));
        picture->setFixedSize(147, 35);
        picture->setStyleSheet(QStringLiteral("QLabel{border-image:url(%1);}").arg(square));
        // The picture shares its grid cell with the row's content and, being the newest child,
        // would lie on top of it. Hence the raise() calls that follow.
        grid->addWidget(picture, 0, 0);
        for (QWidget *w : content)
            w->raise();
    };
    background(ui->horizontalWidget, ui->gridLayout_age, {ui->ageTextEdit});
    background(ui->horizontalWidget_3, ui->gridLayout_weight, {ui->weightTextEdit, ui->weightUnitlb_label});
    background(ui->horizontalWidget_2, ui->gridLayout_height,
               {ui->heightftTextEdit, ui->heightUnitFt_label, ui->heightinTextEdit, ui->heightUnitIn_label});
    ui->horizontalWidget_4->setStyleSheet(
        QStringLiteral("QWidget#horizontalWidget_4{border-image:url(%1);}").arg(square));

    const QString pictureSheet = QStringLiteral("QLabel{ qproperty-pixmap: url(%1);border:none;}");
    ui->age_tv->setStyleSheet(pictureSheet.arg(artFolder + "bodydata_age"));
    ui->height_tv->setStyleSheet(pictureSheet.arg(artFolder + "bodydata_height"));
    ui->weight_tv->setStyleSheet(pictureSheet.arg(artFolder + "bodydata_weight"));
    ui->bmi_tv->setStyleSheet(pictureSheet.arg(artFolder + "bodydata_bmi"));
    ui->titleIcon->setStyleSheet(pictureSheet.arg(artFolder + "bodydata_title_icon"));
    ui->bodydataLine->setStyleSheet(pictureSheet.arg(artFolder + "bodyData_line"));

    // Each connection exists once however often the page is prepared.
    connect(ui->ageTextEdit, &QPlainTextEdit::textChanged, this, &FormDialog::textChanged,
            Qt::UniqueConnection);
    // A unique connection needs a member function as its slot; Qt cannot compare lambdas. That is
    // why the four fields have a small handler each instead of sharing one with arguments.
    connect(ui->heightftTextEdit, &QPlainTextEdit::textChanged, this, &FormDialog::text2Changed,
            Qt::UniqueConnection);
    connect(ui->heightinTextEdit, &QPlainTextEdit::textChanged, this, &FormDialog::text3Changed,
            Qt::UniqueConnection);
    connect(ui->weightTextEdit, &QPlainTextEdit::textChanged, this, &FormDialog::text4Changed,
            Qt::UniqueConnection);
    connect(ui->bodydata_okBtn, &QPushButton::clicked, this, &FormDialog::onSaveBodyData,
            Qt::UniqueConnection);
    // Slots run in the order they were connected, so the values are sent out by onSaveBodyData()
    // before closed() is emitted and the window goes. Swapping the two connections would turn that
    // round.
    connect(ui->bodydata_okBtn, &QPushButton::clicked, this, &FormDialog::onClose, Qt::UniqueConnection);
    connect(ui->bodydata_cancelBtn, &QPushButton::clicked, this, &FormDialog::onClose, Qt::UniqueConnection);
    connect(ui->bodydata_maleBtn, &QPushButton::clicked, this, &FormDialog::onGenderMale,
            Qt::UniqueConnection);
    connect(ui->bodydata_femaleBtn, &QPushButton::clicked, this, &FormDialog::onGenderFemale,
            Qt::UniqueConnection);
    for (QPushButton *button :
         {ui->bodydata_okBtn, ui->bodydata_cancelBtn, ui->bodydata_maleBtn, ui->bodydata_femaleBtn})
        connect(button, &QPushButton::pressed, this, &FormDialog::onPressedCannotMove, Qt::UniqueConnection);

    QFont inputFont = VEXA_global::getGlobalFont(false);
    inputFont.setItalic(true);
    // Copied before a size is set, so the units keep the italic font of the fields at their own 11
    // pixels.
    QFont unitFont = inputFont;
    inputFont.setPixelSize(21);
    unitFont.setPixelSize(11);
    for (QPlainTextEdit *edit :
         {ui->ageTextEdit, ui->heightftTextEdit, ui->heightinTextEdit, ui->weightTextEdit}) {
        edit->setBackgroundVisible(true);
        edit->setFont(inputFont);
        edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        edit->document()->setDefaultTextOption(QTextOption(Qt::AlignHCenter));
    }
    ui->bmi_label->setFont(inputFont);
    for (QLabel *unit : {ui->heightUnitFt_label, ui->heightUnitIn_label, ui->weightUnitlb_label})
        unit->setFont(unitFont);
    ui->bmi_label->setAlignment(Qt::AlignCenter);
    ui->weightUnitlb_label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

void FormDialog::refreshBmi()
{
    // Does not test for the not-set markers. Callers have to make sure first that feet, inches and
    // weight hold real values.
    ui->bmi_label->setText(bodyMassIndexText(bodyHeightFt, bodyHeightIn, bodyWeight));
}

// Keeps a field to digits and to its length, and stores the number once the text passes. It takes
// away one offence at a time and then starts over; since each round shortens the text, it comes to
// an end. The value is written through the pointer, so the four fields share this code.
void FormDialog::filterBodyInput(QPlainTextEdit *edit, int limit, int *member, int notSet, bool refreshesBmi)
{
    const QString text = edit->toPlainText();
    const int pos = edit->textCursor().position();

    // A replaced text counts as a new change and is filtered again.
    const auto replace = [&](const QString &shorter, int cursorPos) {
        {
            const QSignalBlocker block(edit);
            edit->setPlainText(shorter);
            // setPlainText() puts the cursor at the start, so it is set back by hand; otherwise
            // the next digit would go in at the wrong place.
            QTextCursor cursor = edit->textCursor();
            cursor.setPosition(cursorPos);
            edit->setTextCursor(cursor);
        }
        // No textChanged() arrives for the blocked change, so the next round is started directly.
        filterBodyInput(edit, limit, member, notSet, refreshesBmi);
    };

    if (text.size() > limit) {
        // The surplus just before the cursor goes; a cursor nearer the start
        // than the surplus takes the first characters instead.
        const int surplus = text.size() - limit;
        // With a limit of 3 and 12345 in the field, a cursor at the end gives start 3 and leaves
        // 123. A cursor at 2 gives start 0 and leaves 345.
        const int start = qMax(0, pos - surplus);
        replace(QString(text).remove(start, surplus), start);
        return;
    }
    // The character before the cursor is the one just typed. After a removal the cursor stands one
    // place further left, so in 12ab with the cursor at the end first b and then a goes, and 12
    // remains.
    if (pos > 0) {
        const QChar before = text.at(pos - 1);
        if (before < QLatin1Char('0') || before > QLatin1Char('9')) {
            replace(QString(text).remove(pos - 1, 1), pos - 1);
            return;
        }
    }

    bool ok = false;
    const int value = text.toInt(&ok, 10);
    if (ok) {
        *member = value;
        // Asked again after each change, since this may be the value that was still missing for
        // the index.
        if (refreshesBmi && bodyHeightFt != HeightFtNotSet && bodyHeightIn != HeightInNotSet &&
            bodyWeight != WeightNotSet)
            refreshBmi();
    } else if (text.isEmpty()) {
        *member = notSet;
        ui->bmi_label->clear();
    }
}

void FormDialog::textChanged()
{
    // No refresh of the index here: it is worked out from height and weight alone.
    filterBodyInput(ui->ageTextEdit, 3, &bodyAge, AgeNotSet, false);
}

void FormDialog::text2Changed()
{
    filterBodyInput(ui->heightftTextEdit, 2, &bodyHeightFt, HeightFtNotSet, true);
}

void FormDialog::text3Changed()
{
    filterBodyInput(ui->heightinTextEdit, 2, &bodyHeightIn, HeightInNotSet, true);
}

void FormDialog::text4Changed()
{
    filterBodyInput(ui->weightTextEdit, 4, &bodyWeight, WeightNotSet, true);
}

// 1 marks the male button and 2 the female one; any other number leaves both unmarked. A button
// held down shows its selected picture in either case.
void FormDialog::setGenderPictures(int gender)
{
    const QString maleOn = QStringLiteral("bodydata_MALE_selected");
    const QString maleOff = QStringLiteral("bodydata_MALE_unselect");
    const QString femaleOn = QStringLiteral("bodydata_FEMALE_selected");
    const QString femaleOff = QStringLiteral("bodydata_FEMALE_unselect");
    ui->bodydata_maleBtn->setStyleSheet(genderSheet(gender == 1 ? maleOn : maleOff, maleOn));
    ui->bodydata_femaleBtn->setStyleSheet(genderSheet(gender == 2 ? femaleOn : femaleOff, femaleOn));
}

void FormDialog::onGenderMale()
{
    // The choice is held in the dialog and leaves it with OK; Cancel sends nothing out.
    setGenderPictures(1);
    bodyGender = 1;
}

void FormDialog::onGenderFemale()
{
    setGenderPictures(2);
    bodyGender = 2;
}

void FormDialog::onSaveBodyData()
{
    // The members are up to date because the change handlers store each accepted number. A field
    // left empty goes out as its not-set marker, so the receiver has to know those values.
    emit saveBodyDataTriggered(bodyAge, bodyHeightFt, bodyHeightIn, bodyWeight, bodyGender);
}

// ---- prompts for other panels ------------------------------------------------------

void FormDialog::selectedMetadataFolderDialog()
{
    ui->la_title->setText(exitText(1));
    ui->selectedMetadataForder_tv->setText(
        withoutQuotes(editText(20) + QLatin1Char('\n') + editText(21) + QLatin1Char('\n') + editText(22)));
    switchFrameVisible(FrameMetadataFolder);
}

void FormDialog::deleteMetadataFilesDialog()
{
    ui->la_title->setText(exitText(1));
    ui->deleteMetadataFile_tv->setText(withoutQuotes(editText(19)));
    switchFrameVisible(FrameDeleteMetadata);
}

void FormDialog::uploadNetworkErrorDialog(QNetworkReply::NetworkError error)
{
    ui->la_title->setText(exitText(1));
    // The error goes out as the number of Qt's enum value, untranslated, so that it reads the same
    // in each language.
    ui->networkError_tv->setText(withoutQuotes(editText(23) + QLatin1Char('\n') + QStringLiteral("Error:") +
                                               QString::number(int(error)) + QLatin1Char('\n') +
                                               editText(24) + QLatin1Char('\n') + editText(25)));
    switchFrameVisible(FrameNetworkError);
}

void FormDialog::supportPromptDialog(int kind)
{
    ui->la_title->setText(exitText(1));
    // Written at each showing because initFormText() fills in text 27 whatever the kind. Kinds
    // other than 0 get text 28.
    ui->supportPrompt_comtent->setText(withoutQuotes(editText(kind == 0 ? 27 : 28)));
    switchFrameVisible(FrameSupportPrompt);
}
