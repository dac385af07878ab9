/*
 * Runs the second control bar, which holds zoom and volume sliders, five speed buttons and several
 * action buttons. User input arrives through Qt connections made in the constructor and leaves as
 * signals such as zoomMoved and speedChanged, while the on... methods let outside code push state
 * back into the widgets. Button pictures come from style sheets built out of styleFolder, so
 * initVexaPlayerStyle has to run before the other artwork methods can find their images. The
 * resize method then fits the controls to the available space.
 */
#include "formcontrolsecond.h"

#include "artwork.h"
#include "controlsizes.h"
#include "formcontrolsecond_form.h"
#include "vexa_global.h"

namespace {

// Takes the normal picture as %1 and the pressed one as %2. A border-image is stretched over the
// button, so the picture follows the sizes set in resize without a new sheet.
const QString kButtonSheet =
    QStringLiteral("QPushButton{qproperty-icon: url();border-image:url(%1); "
                   "border-radius:6px;}QPushButton:pressed { border-image:url(%2); }");

struct SpeedButtonArt {
    const char *picture;
    float rate;
};
// The order is a contract: the index of an entry must match the button array in showSpeedSelection
// and the number that each setSpeed_ slot passes.
const SpeedButtonArt kSpeeds[5] = {
    {"adjustbar_1-4x", 0.25f}, {"adjustbar_1-2x", 0.5f}, {"adjustbar_1x", 1.0f},
    {"adjustbar_2x", 2.0f},    {"adjustbar_4x", 4.0f},
};

} // namespace

FormControlSecond::FormControlSecond(QWidget *parent)
    : QWidget(parent), ui(std::make_unique<Ui_FormControlSecond>())
{
    ui->setupUi(this);
    ui->btn_changMode->hide();
    // Collapses the spacer that goes with the hidden button, so that no empty gap remains in the
    // row.
    ui->changModeSpacer->changeSize(0, 0, QSizePolicy::Fixed, QSizePolicy::Fixed);

    // Ranges and start values are set before the connections below, so building the widget sends
    // out no volume or zoom change.
    ui->sli_audio->setRange(0, 100);
    ui->sli_audio->setValue(100);
    ui->sli_zoom->setRange(1, 90);
    ui->sli_zoom->setValue(1);

    connect(ui->sli_zoom, &QSlider::valueChanged, this, &FormControlSecond::onZoomMoved);
    connect(ui->sli_audio, &QSlider::valueChanged, this, &FormControlSecond::volumeChanged);
    connect(ui->btn_025x, &QPushButton::clicked, this, &FormControlSecond::setSpeed_025x);
    connect(ui->btn_05x, &QPushButton::clicked, this, &FormControlSecond::setSpeed_05x);
    connect(ui->btn_1x, &QPushButton::clicked, this, &FormControlSecond::setSpeed_1x);
    connect(ui->btn_2x, &QPushButton::clicked, this, &FormControlSecond::setSpeed_2x);
    connect(ui->btn_4x, &QPushButton::clicked, this, &FormControlSecond::setSpeed_4x);
    connect(ui->btn_share, &QPushButton::clicked, this, &FormControlSecond::share);
    connect(ui->btn_cut, &QPushButton::clicked, this, &FormControlSecond::cut);
    connect(ui->btn_pic, &QPushButton::clicked, this, &FormControlSecond::capture);
    connect(ui->btn_displayModeChange, &QPushButton::clicked, this, &FormControlSecond::displayModeChange);
    connect(ui->btn_audio, &QPushButton::clicked, this, &FormControlSecond::mute);
    // For these buttons this is the second connection to clicked. Qt calls slots in connection
    // order, so the button's own action runs before the focus is cleared.
    for (QPushButton *b : {ui->btn_025x, ui->btn_05x, ui->btn_1x, ui->btn_2x, ui->btn_4x, ui->btn_share,
                           ui->btn_cut, ui->btn_displayModeChange, ui->btn_pic})
        connect(b, &QPushButton::clicked, this, &FormControlSecond::clearFocusBtn);

    setStyleSheet(QStringLiteral("QFrame{border:none;}"));
}

// Defined here because unique_ptr needs the complete Ui_FormControlSecond type to delete it, and
// this file includes that definition.
FormControlSecond::~FormControlSecond() = default;

QString FormControlSecond::art(const QString &base) const
{
    return artworkPath(styleFolder + base);
}

void FormControlSecond::setButtonArtwork(QPushButton *button, const QString &normal, const QString &pressed)
{
    // The two-argument form of arg replaces both markers in one pass, so a percent sign inside the
    // first path is not mistaken for a marker.
    button->setStyleSheet(kButtonSheet.arg(art(normal), art(pressed)));
}

void FormControlSecond::applyMuteArtwork(bool silent)
{
    const QString base =
        silent ? QStringLiteral("adjustbar_sound_silent") : QStringLiteral("adjustbar_sound");
    setButtonArtwork(ui->btn_audio, base, base + QStringLiteral("_selected"));
}

// Besides loading artwork, this puts the display button back to mode 0 and the highlight back to
// 1x. It emits no speedChanged, so a caller that restyles during playback at another rate has to
// restore the highlight.
void FormControlSecond::initVexaPlayerStyle(VexaPlayer_Style)
{
    // This edition draws its controls from its own folder whatever the style.
    styleFolder = VEXA_global::styleFolder(ZENTROKStyle);

    ui->label_screen->setPixmap(QPixmap(art(QStringLiteral("adjustbar_zoom"))));
    ui->label_quickplay->setPixmap(QPixmap(art(QStringLiteral("adjustbar_playspeed"))));
    // The slider holds whole numbers from 0 to 100, so "below 1" means exactly 0. The icon
    // therefore matches the current volume rather than a default.
    applyMuteArtwork(ui->sli_audio->value() < 1);
    setButtonArtwork(ui->btn_share, QStringLiteral("adjustbar_share"),
                     QStringLiteral("adjustbar_share_selected"));
    setButtonArtwork(ui->btn_cut, QStringLiteral("adjustbar_cut"), QStringLiteral("adjustbar_cut_selected"));
    setButtonArtwork(ui->btn_pic, QStringLiteral("adjustbar_screenshot"),
                     QStringLiteral("adjustbar_screenshot_selected"));
    onDisplayExchange(0);

    const QString signStyle = QStringLiteral("QLabel {color:#F7F8F8}");
    for (QLabel *label : {ui->label_smaller_audio_7, ui->label_smaller_audio_8, ui->label_smaller_audio_9,
                          ui->label_smaller_audio_10})
        label->setStyleSheet(signStyle);

    showSpeedSelection(2);

    // The groove is only 3 pixels high; the negative handle margins let the 12 pixel ball extend
    // beyond it instead of being squeezed into it.
    const QString sliderSheet =
        QStringLiteral("QSlider{margin-left:6px;margin-right:6px;}"
                       "QSlider::groove:horizontal{border:none;height:3px;}"
                       "QSlider::sub-page:horizontal{background:#353DF4;}"
                       "QSlider::add-page:horizontal{background:#C9CACA;}"
                       "QSlider::handle:horizontal{width:12px;height:12px;margin-top:-6px;margin-bottom:-6px;"
                       "margin-left:-4px;margin-right:-4px;border-image:url(%1);}")
            .arg(art(QStringLiteral("adjustbar_ball")));
    ui->sli_audio->setStyleSheet(sliderSheet);
    ui->sli_zoom->setStyleSheet(sliderSheet);
}

// Sizes the child controls, not this widget, and ignores its third argument. The name hides
// QWidget's own resize overloads for calls made through this class. Setting minimum and maximum to
// the same value fixes a size, so the layout cannot stretch the controls.
void FormControlSecond::resize(int width, int height, int)
{
    const SecondBarSizes sz = secondBarSizes(width, height);
    for (QSlider *slider : {ui->sli_audio, ui->sli_zoom}) {
        slider->setMinimumWidth(sz.slider);
        slider->setMaximumWidth(sz.slider);
    }
    const QSize big(sz.bigButton, sz.bigButton);
    for (QWidget *w :
         std::initializer_list<QWidget *>{ui->btn_audio, ui->label_screen, ui->label_quickplay, ui->btn_cut,
                                          ui->btn_displayModeChange, ui->btn_share, ui->btn_pic}) {
        w->setMinimumSize(big);
        w->setMaximumSize(big);
    }
    for (QPushButton *b : {ui->btn_audio, ui->btn_cut, ui->btn_displayModeChange, ui->btn_share, ui->btn_pic})
        b->setIconSize(big);
    const QSize speed(sz.speedButton, sz.speedButton);
    for (QPushButton *b : {ui->btn_025x, ui->btn_05x, ui->btn_1x, ui->btn_2x, ui->btn_4x}) {
        b->setMinimumSize(speed);
        b->setMaximumSize(speed);
        b->setIconSize(speed);
    }
    QFont font = ui->label_smaller_audio_7->font();
    font.setPixelSize(sz.labelFont);
    for (QLabel *label : {ui->label_smaller_audio_7, ui->label_smaller_audio_8, ui->label_smaller_audio_9,
                          ui->label_smaller_audio_10})
        label->setFont(font);
    // Limits these three labels to one font size in width; the fourth gets 5 pixels more.
    for (QLabel *label : {ui->label_smaller_audio_7, ui->label_smaller_audio_8, ui->label_smaller_audio_9})
        label->setMaximumWidth(sz.labelFont);
    ui->label_smaller_audio_10->setMaximumWidth(sz.labelFont + 5);
}

void FormControlSecond::onDisplayExchange(int mode)
{
    const QString base =
        mode != 0 ? QStringLiteral("adjustbar_pip_exchange_02") : QStringLiteral("adjustbar_pip_exchange_01");
    setButtonArtwork(ui->btn_displayModeChange, base, base + QStringLiteral("_selected"));
}

int FormControlSecond::getZoomValue() const
{
    return ui->sli_zoom->value();
}

// The slider runs opposite to v: with a maximum of 90, v = 30 puts it at 60, and v = 30.5 gives 59
// because the fraction is cut off. If the position changes, valueChanged fires and zoomMoved is
// emitted, just as for a drag.
void FormControlSecond::onZoomChanged(float v)
{
    ui->sli_zoom->setValue(int(float(ui->sli_zoom->maximum()) - v));
}

// Moves in steps of 3 and stops at the ends: up from 87 or 88 gives 90. Down from 2 asks for 0,
// which QSlider raises to its minimum of 1.
void FormControlSecond::onWheelChanged(int up)
{
    const int z = ui->sli_zoom->value();
    if (up)
        ui->sli_zoom->setValue(z >= 88 ? 90 : z + 3);
    else
        ui->sli_zoom->setValue(z <= 2 ? 0 : z - 3);
}

// Setting the slider also triggers volumeChanged when the whole number differs from the current
// one. Repeating the same value emits nothing, which keeps two-way updates from looping.
void FormControlSecond::onVolumeIconChange(float volume)
{
    ui->sli_audio->setValue(int(volume));
    applyMuteArtwork(!(volume > 0));
}

void FormControlSecond::onZoomMoved(int value)
{
    emit zoomMoved(value);
}

// Changes only the pictures. The chosen button shows its blue image at rest, and the others show
// theirs only while pressed. With index 2, btn_1x is blue; an index outside 0 to 4 leaves all five
// plain.
void FormControlSecond::showSpeedSelection(int index)
{
    QPushButton *buttons[5] = {ui->btn_025x, ui->btn_05x, ui->btn_1x, ui->btn_2x, ui->btn_4x};
    for (int i = 0; i < 5; ++i) {
        const QString plain = QString::fromLatin1(kSpeeds[i].picture);
        const QString blue = plain + QStringLiteral("_blue");
        setButtonArtwork(buttons[i], i == index ? blue : plain, blue);
    }
}

// Common path of the five speed slots: the highlight is updated first, so listeners to
// speedChanged already see the new selection.
void FormControlSecond::selectSpeed(int index, float rate)
{
    showSpeedSelection(index);
    emit speedChanged(rate);
}

void FormControlSecond::setSpeed_025x()
{
    selectSpeed(0, kSpeeds[0].rate);
}

void FormControlSecond::setSpeed_05x()
{
    selectSpeed(1, kSpeeds[1].rate);
}

void FormControlSecond::setSpeed_1x()
{
    selectSpeed(2, kSpeeds[2].rate);
}

void FormControlSecond::setSpeed_2x()
{
    selectSpeed(3, kSpeeds[3].rate);
}

void FormControlSecond::setSpeed_4x()
{
    selectSpeed(4, kSpeeds[4].rate);
}

// A clicked button would otherwise keep keyboard focus and react to keys such as space. Calling
// clearFocus on a button without focus has no effect, so the whole list can be processed without
// checking the sender.
void FormControlSecond::clearFocusBtn()
{
    for (QPushButton *b : {ui->btn_025x, ui->btn_05x, ui->btn_1x, ui->btn_2x, ui->btn_4x, ui->btn_share,
                           ui->btn_cut, ui->btn_pic, ui->btn_displayModeChange})
        b->clearFocus();
    // Requests activation for the top-level window that contains this bar, so that key presses go
    // there next.
    window()->activateWindow();
}
