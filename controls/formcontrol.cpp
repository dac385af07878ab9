/*
 * Runs a playback control bar that has one layout for viewing and another for cutting a range.
 * Clicks are passed on as signals, and the bar does not change its own play state: play_click
 * emits play, and the picture follows when stateChanged brings the new state. opMode, isSyncFlag
 * and playStatus are the shared state that decides which panels show, where btn_sync sits and how
 * a click is taken, and the edit slider's flags are switched along with them. Sizes depend on the
 * window and on the fonts, so initSize sets fonts first and measures texts afterwards, and
 * initFormText fits the buttons again once the captions have changed.
 */
#include "formcontrol.h"

#include "artwork.h"
#include "controlsizes.h"
#include "formcontrol_form.h"
#include "sliderstyle.h"
#include "vexa_global.h"

#include <QFontMetricsF>
#include <QRegularExpressionValidator>
#include <QtMath>

namespace {

// %1 is the picture at rest, %2 the one while pressed.
const QString kButtonTemplate = QStringLiteral(
    "QPushButton {border-image: url(%1);width:18px;height:18px;}QPushButton:pressed {border-image: "
    "url(%2);width:18px;height:18px;}");

const QString kSyncOffPicture = QStringLiteral(":/image/sync_off.png");
const QString kSyncOffPressed = QStringLiteral(":/image/sync_off_touch.png");
const QString kSyncOnPicture = QStringLiteral(":/image/sync_on.png");
const QString kSyncOnPressed = QStringLiteral(":/image/sync_on_touch.png");

// Made without a parent; the button gets one when the layout holding it is installed in a widget.
QPushButton *codeButton()
{
    auto *button = new QPushButton();
    button->setFlat(true);
    return button;
}

} // namespace

// The order counts: the buttons made in code must exist before setOP_Mode places them and before
// initVexaPlayerStyle gives them pictures.
FormControl::FormControl(QWidget *parent) : QWidget(parent), ui(std::make_unique<Ui_FormControl>())
{
    ui->setupUi(this);

    btn_fullscreen = codeButton();
    btn_fullscreen->setObjectName(QStringLiteral("btn_fullscreen"));
    btn_fullscreen->setFixedSize(20, 16);
    btn_pip = codeButton();
    btn_pip->setObjectName(QStringLiteral("btn_pip"));
    btn_pip->setFixedSize(20, 16);
    btn_sync = codeButton();
    btn_sync->setObjectName(QStringLiteral("btn_sync"));
    btn_sync->setFixedSize(25, 20);
    btn_sync->setIconSize(QSize(25, 20));
    btn_edit_play = codeButton();
    btn_edit_play->setObjectName(QStringLiteral("btn_edit_play"));
    btn_edit_step_p = codeButton();
    btn_edit_step_p->setObjectName(QStringLiteral("btn_edit_step_p"));
    btn_edit_step_n = codeButton();
    btn_edit_step_n->setObjectName(QStringLiteral("btn_edit_step_n"));
    ui->hl_play->setContentsMargins(0, 0, 100, 0);

    QFont titleFont = VEXA_global::getGlobalFont(false);
    titleFont.setPixelSize(14);
    ui->ed_la_editmode->setFont(titleFont);

    connect(ui->btn_paly, &QPushButton::clicked, this, &FormControl::play_click);
    connect(ui->btn_stop, &QPushButton::clicked, this, &FormControl::stop);
    connect(ui->btn_next, &QPushButton::clicked, this, &FormControl::next);
    connect(ui->btn_previous, &QPushButton::clicked, this, &FormControl::previous);
    // A step button reports twice: pressed when it goes down, clicked once it is let go, so
    // preparation can run ahead of the step itself.
    connect(ui->btn_step_n, &QPushButton::pressed, this, &FormControl::step_n_pressed);
    connect(ui->btn_step_n, &QPushButton::clicked, this, &FormControl::step_n);
    connect(ui->btn_step_p, &QPushButton::pressed, this, &FormControl::step_p_pressed);
    connect(ui->btn_step_p, &QPushButton::clicked, this, &FormControl::step_p);
    connect(btn_fullscreen, &QPushButton::clicked, this, &FormControl::fullMode);
    connect(btn_pip, &QPushButton::clicked, this, &FormControl::pipChange);
    connect(btn_sync, &QPushButton::clicked, this, &FormControl::onSyncMode);
    // Qt calls slots in the order they were connected, so timeTextAdj runs before play_click emits
    // play. Swapping these two lines would start playback first.
    connect(btn_edit_play, &QPushButton::clicked, this, &FormControl::editPlayBtnClick);
    connect(btn_edit_play, &QPushButton::clicked, this, &FormControl::play_click);
    connect(btn_edit_step_n, &QPushButton::pressed, this, &FormControl::step_n_pressed);
    connect(btn_edit_step_n, &QPushButton::clicked, this, &FormControl::step_n);
    connect(btn_edit_step_p, &QPushButton::pressed, this, &FormControl::step_p_pressed);
    connect(btn_edit_step_p, &QPushButton::clicked, this, &FormControl::step_p);
    connect(ui->ed_btn_cancel, &QPushButton::clicked, this, &FormControl::edit_cancel);
    connect(ui->ed_btn_ok, &QPushButton::clicked, this, &FormControl::checkEditCondition);
    // released also comes when the pointer leaves the button while held down, where clicked does
    // not, so the resting icon returns in either case.
    connect(ui->ed_btn_ok, &QPushButton::pressed, this, &FormControl::setOkBtnPressStyle);
    connect(ui->ed_btn_ok, &QPushButton::released, this, &FormControl::setOkBtnReleaseStyle);
    connect(ui->ed_btn_cancel, &QPushButton::pressed, this, &FormControl::setCancelBtnPressStyle);
    connect(ui->ed_btn_cancel, &QPushButton::released, this, &FormControl::setCancelBtnReleaseStyle);

    // Gives btn_pip, btn_fullscreen and btn_sync their place. The three edit buttons stay without
    // a parent until edit mode is first entered.
    setOP_Mode(ViewMode);
    // Must be set before initVexaPlayerStyle, which picks the play or pause picture from it.
    playStatus = StoppedState;

    connect(ui->editSlider, &SliderStyle::stopVideo, this, &FormControl::editStop);
    connect(ui->editSlider, &SliderStyle::setDataInit, this, &FormControl::setEditModeDataInit_left);

    // Connected after the handlers above, so each button's own action runs before the focus is
    // cleared.
    for (QPushButton *button : {ui->btn_paly, ui->btn_stop, ui->btn_next, ui->btn_previous, ui->btn_step_n,
                                ui->btn_step_p, btn_fullscreen, btn_pip, btn_sync, btn_edit_play,
                                btn_edit_step_n, btn_edit_step_p, ui->ed_btn_ok, ui->ed_btn_cancel})
        connect(button, &QPushButton::clicked, this, &FormControl::clearFocusBtn);

    ui->label_cuttime_left->hide();
    // Together with the length of 2 this allows 0 to 99; a limit such as 59 is not enforced by the
    // field.
    const QRegularExpression digits(QStringLiteral("[0-9]+$"));
    for (QLineEdit *field :
         {ui->min_start_lineEdit, ui->sec_start_lineEdit, ui->min_end_lineEdit, ui->sec_end_lineEdit}) {
        // The field is the validator's parent and deletes it.
        field->setValidator(new QRegularExpressionValidator(digits, field));
        field->setMaxLength(2);
        field->setMaximumSize(25, 20);
    }
    // Writes made while a procedure runs reach no handler (see FieldGuard).
    const QList<std::pair<QLineEdit *, void (FormControl::*)(QString)>> handlers = {
        {ui->min_start_lineEdit, &FormControl::minStartTextChange},
        {ui->sec_start_lineEdit, &FormControl::secStartTextChange},
        {ui->min_end_lineEdit, &FormControl::minEndTextChange},
        {ui->sec_end_lineEdit, &FormControl::secEndTextChange}};
    // The member pointer is copied by an init-capture, because a structured binding cannot be
    // captured by its plain name before C++20.
    for (const auto &[field, handler] : handlers)
        connect(field, &QLineEdit::textChanged, this,
                [this, handler = handler](const QString &text) { onFieldChanged(handler, text); });

    // Sets styleFolder, on which art() builds, so no artwork is asked for earlier in this
    // constructor.
    initVexaPlayerStyle();
    ui->playModeGridLayout->setContentsMargins(0, 0, 0, 0);
}

// Qt deletes the children of a widget itself, so just the parentless buttons are left to do here.
// A bar that never entered edit mode, for example, still has its three edit buttons to delete.
FormControl::~FormControl()
{
    // Buttons that no layout has taken in yet have no parent.
    for (QPushButton *button :
         {btn_fullscreen, btn_pip, btn_sync, btn_edit_play, btn_edit_step_p, btn_edit_step_n})
        if (!button->parent())
            delete button;
}

QString FormControl::art(const QString &base) const
{
    return artworkPath(styleFolder + base);
}

void FormControl::applyButtonArtwork(QPushButton *button, const QString &base)
{
    // The pressed picture is the base name plus "_selected", so "playbar_stop" needs
    // "playbar_stop_selected" beside it. Passing both paths to one arg call fills them in a single
    // pass, so a percent sign in the first path is not taken for a place marker.
    button->setStyleSheet(kButtonTemplate.arg(art(base), art(base + QStringLiteral("_selected"))));
}

// The icon's artwork path is kept in the "artwork" property, so the shown
// picture can be told even when the picture itself is missing.
void FormControl::setButtonIcon(QPushButton *button, const QString &base)
{
    const QString path = art(base);
    button->setIcon(QIcon(path));
    button->setProperty("artwork", path);
}

// ---------------------------------------------------------------- layouts

void FormControl::placeViewGroup()
{
    // removeItem takes the group out of the grid without deleting it, and deleting a layout leaves
    // its widgets alive, so the same two buttons move into the new group.
    if (viewGroup) {
        ui->controlGridLayout->removeItem(viewGroup);
        delete viewGroup;
    }
    viewGroup = new QGridLayout();
    viewGroup->setContentsMargins(0, 0, 30, 0);
    viewGroup->setSpacing(20);
    viewGroup->addWidget(btn_pip, 0, 0, Qt::AlignRight | Qt::AlignVCenter);
    viewGroup->addWidget(btn_fullscreen, 0, 1, Qt::AlignRight | Qt::AlignVCenter);
    ui->controlGridLayout->addLayout(viewGroup, 0, 0, Qt::AlignRight | Qt::AlignVCenter);

    // Taken out and put back to change its alignment: left with sync on, centred with it off. It
    // shares cell 0, 0 with the group above, and alignment alone keeps them apart.
    ui->controlGridLayout->removeWidget(btn_sync);
    ui->controlGridLayout->addWidget(btn_sync, 0, 0,
                                     isSyncFlag ? (Qt::AlignLeft | Qt::AlignVCenter) : Qt::AlignCenter);
}

void FormControl::setOP_Mode(OP_Mode mode)
{
    // Stored first and for any mode; a value other than the two handled below changes no panel.
    opMode = mode;
    if (mode == EditMode) {
        // Edit mode starts paused: the handle follows the player's position until the
        // edit bar's play button plays the range.
        SliderStyle *slider = ui->editSlider;
        // Not the same as a pause through setEditPlayback(false), which sets ignorePositions: on
        // entry, positions are still taken in.
        slider->ignorePositions = false;
        slider->startFollows = false;
        slider->fromPlayback = false;
        slider->handleDetached = false;
        ui->f_editMode->show();
        ui->f_editMode2->show();
        ui->f_playMode->hide();
        // Entering edit mode again rebuilds the group, so the old one has to leave the grid first.
        // The buttons survive it.
        if (editGroup) {
            ui->gridLayout_4->removeItem(editGroup);
            delete editGroup;
        }
        editGroup = new QGridLayout();
        editGroup->setSpacing(25);
        editGroup->addWidget(btn_edit_step_p, 0, 0, Qt::AlignCenter);
        editGroup->addWidget(btn_edit_play, 0, 1, Qt::AlignCenter);
        editGroup->addWidget(btn_edit_step_n, 0, 2, Qt::AlignCenter);
        // On the first entry this is where the three edit buttons get their parent.
        ui->gridLayout_4->addLayout(editGroup, 0, 0, Qt::AlignCenter);
        btn_edit_step_p->show();
        btn_edit_step_n->show();
    } else if (mode == ViewMode) {
        // Hidden on each entry to view mode, whatever the sync state; onSyncMode shows it again
        // when sync is turned off.
        ui->controlFrame2->hide();
        placeViewGroup();
        ui->f_editMode->hide();
        ui->f_editMode2->hide();
        ui->f_playMode->show();
    }
}

void FormControl::setDisplayMode()
{
    ui->hl_play->setSpacing(50);
    ui->controlFrame2->hide();
    // This hide lasts: placeViewGroup puts the button into the grid again but does not show it.
    btn_sync->hide();
}

void FormControl::setSyncBtnEnable(bool enable)
{
    btn_sync->setEnabled(enable);
}

void FormControl::pipBtnEnable(bool en)
{
    btn_pip->setEnabled(en);
}

void FormControl::setEditLeftTimeText(QString &time)
{
    ui->label_lefttime->setText(time);
}

void FormControl::setEditRightTimeText(QString &time)
{
    ui->label_righttime->setText(time);
}

void FormControl::setEditTimeRangeLeftText(QString &value)
{
    ui->label_cuttime_left->setText(value);
}

SliderStyle *FormControl::getEditSlider() const
{
    return ui->editSlider;
}

// ---------------------------------------------------------------- transport

void FormControl::applyPlayArtwork()
{
    // Stopped and paused both show the play picture. Both buttons are set together, so a change
    // between view and edit mode needs no refresh.
    const QString base =
        playStatus == PlayingState ? QStringLiteral("playbar_pause") : QStringLiteral("playbar_play");
    applyButtonArtwork(ui->btn_paly, base);
    applyButtonArtwork(btn_edit_play, base);
}

void FormControl::stateChanged(MediaPlayerStatus state)
{
    playStatus = state;
    // Any other state is stored but keeps the last picture, and play_click does nothing while it
    // lasts.
    if (state == StoppedState || state == PausedState || state == PlayingState)
        applyPlayArtwork();
}

void FormControl::setEditPlayback(bool playing)
{
    // Outside edit mode the slider's flags are left alone, so play_click can call this in either
    // mode.
    if (opMode != EditMode)
        return;
    SliderStyle *slider = ui->editSlider;
    // Opposite to the other three: while the range plays, positions are taken in and the handle is
    // detached; on pause, positions are ignored and the handle is attached again.
    slider->ignorePositions = !playing;
    slider->startFollows = playing;
    slider->fromPlayback = playing;
    slider->handleDetached = playing;
}

void FormControl::play_click()
{
    // Both cases emit the same signal, so the receiver decides between starting and pausing. The
    // slider is switched before the signal, so that positions sent in answer find its flags
    // already set.
    switch (playStatus) {
    case StoppedState:
    case PausedState:
        setEditPlayback(true);
        emit play();
        break;
    case PlayingState:
        setEditPlayback(false);
        emit play();
        break;
    }
}

void FormControl::editPlayBtnClick()
{
    timeTextAdj(true);
}

void FormControl::onSyncMode()
{
    // The picture is drawn as the border image, which fills the button, so the icon is emptied to
    // keep it from being painted on top.
    const QString sheet =
        QStringLiteral("QPushButton {qproperty-iconSize: 25px 20px; qproperty-icon: "
                       "url();border-image:url(%1);background-repeat: "
                       "no-repeat;}      QPushButton:pressed {qproperty-iconSize: 25px 20px; qproperty-icon: "
                       "url();border-image:url(%2);background-repeat: no-repeat;}");
    // The flag is flipped before the layout work below, because placeViewGroup reads it to align
    // btn_sync.
    if (isSyncFlag) {
        btn_sync->setStyleSheet(sheet.arg(kSyncOffPicture, kSyncOffPressed));
        isSyncFlag = false;
        ui->playModeGridLayout->setContentsMargins(0, 0, 0, 0);
    } else {
        btn_sync->setStyleSheet(sheet.arg(kSyncOnPicture, kSyncOnPressed));
        isSyncFlag = true;
        ui->playModeGridLayout->setContentsMargins(15, 0, 0, 0);
    }
    // In edit mode just the flag, the pictures and the margin change; the return to view mode
    // calls placeViewGroup, which then picks up the new alignment.
    if (opMode == ViewMode) {
        ui->controlFrame2->setVisible(!isSyncFlag);
        placeViewGroup();
    }
    // Sent in both modes, after the bar is in its new state, and carries the new value.
    emit syncTrigger(isSyncFlag);
}

void FormControl::clearFocusBtn()
{
    // A button that kept the focus would be clicked again by the space bar, so the focus is taken
    // from the whole row, not just from the button used.
    for (QPushButton *button : {ui->btn_paly, ui->btn_stop, ui->btn_next, ui->btn_previous, ui->btn_step_n,
                                ui->btn_step_p, btn_fullscreen, btn_pip, btn_sync, btn_edit_play,
                                btn_edit_step_n, btn_edit_step_p, ui->ed_btn_cancel, ui->ed_btn_ok})
        button->clearFocus();
    window()->activateWindow();
}

// ---------------------------------------------------------------- style, texts, sizes

void FormControl::initVexaPlayerStyle()
{
    // Has to come first, since every art() call below puts this folder in front of the name.
    styleFolder = VEXA_global::styleFolder(ZENTROKStyle);

    applyPlayArtwork();
    // Has the play picture for good; applyPlayArtwork does not touch this button.
    applyButtonArtwork(ui->btn_paly_2, QStringLiteral("playbar_play"));
    for (QPushButton *b : {ui->btn_stop, ui->btn_stop_2})
        applyButtonArtwork(b, QStringLiteral("playbar_stop"));
    for (QPushButton *b : {ui->btn_previous, ui->btn_previous_2})
        applyButtonArtwork(b, QStringLiteral("playbar_last"));
    for (QPushButton *b : {ui->btn_next, ui->btn_next_2})
        applyButtonArtwork(b, QStringLiteral("playbar_next"));
    for (QPushButton *b : {ui->btn_step_p, ui->btn_step_p_2, btn_edit_step_p})
        applyButtonArtwork(b, QStringLiteral("playbar_last_frame"));
    for (QPushButton *b : {ui->btn_step_n, ui->btn_step_n_2, btn_edit_step_n})
        applyButtonArtwork(b, QStringLiteral("playbar_next_frame"));
    applyButtonArtwork(btn_fullscreen, QStringLiteral("playbar_fullscreen"));

    // Needs a sheet of its own because the common template has no picture for the disabled state,
    // which pipBtnEnable(false) brings about.
    btn_pip->setStyleSheet(
        QStringLiteral("QPushButton {border-image: url(%1);width:18px;height:18px;}QPushButton:pressed "
                       "{border-image: url(%2);}QPushButton:disabled{ border-image:url(%3);}")
            .arg(art(QStringLiteral("playbar_pip_change")),
                 art(QStringLiteral("playbar_pip_change_selected")),
                 art(QStringLiteral("playbar_pip_change_disable"))));

    const QString square = art(QStringLiteral("editmode_cuttime_square"));
    ui->label_cuttime_left->setStyleSheet(
        QStringLiteral("QLabel{border-image:url(%1);padding-left:25px;padding-right:25px;}").arg(square));
    // The selector names this one widget. Without it the border image would pass down to the
    // widgets inside.
    ui->gridWidget->setStyleSheet(QStringLiteral("QWidget#gridWidget{border-image:url(%1);}").arg(square));

    const QString iconSheet = QStringLiteral("QPushButton {qproperty-icon: url(%1);border:none; color: %2;}");
    const QString pressedColour =
        QStringLiteral("QPushButton:pressed {color: %1; }").arg(QStringLiteral("#353DF4"));
    // A qproperty value is applied when the style is polished, not at each change of state. The
    // text colour can therefore follow :pressed here, while the icon is swapped by
    // setOkBtnPressStyle and setOkBtnReleaseStyle.
    ui->ed_btn_ok->setStyleSheet(
        iconSheet.arg(art(QStringLiteral("editmode_ok")), QStringLiteral("#ffffff")) + pressedColour);
    ui->ed_btn_cancel->setStyleSheet(
        iconSheet.arg(art(QStringLiteral("editmode_cancel")), QStringLiteral("#ffffff")) + pressedColour);

    const QString cut = art(QStringLiteral("editmode_cut_bigicon"));
    // Both states use the same picture, so a press shows no change.
    ui->btn_la_cut->setStyleSheet(
        QStringLiteral("QPushButton{qproperty-icon: url();border-image:url(%1); }QPushButton:pressed { "
                       "border-image:url(%2); }")
            .arg(cut, cut));

    // Starts with the pictures for sync off; onSyncMode replaces the whole sheet at each toggle.
    btn_sync->setStyleSheet(
        QStringLiteral("QPushButton {border-image:url(%1);background-repeat: no-repeat;}      "
                       "QPushButton:pressed {border-image:url(%2);background-repeat: no-repeat;}")
            .arg(kSyncOffPicture, kSyncOffPressed));
}

void FormControl::setOkBtnPressStyle()
{
    setButtonIcon(ui->ed_btn_ok, QStringLiteral("editmode_ok_selected"));
}

void FormControl::setOkBtnReleaseStyle()
{
    setButtonIcon(ui->ed_btn_ok, QStringLiteral("editmode_ok"));
}

void FormControl::setCancelBtnPressStyle()
{
    setButtonIcon(ui->ed_btn_cancel, QStringLiteral("editmode_cancel_selected"));
}

void FormControl::setCancelBtnReleaseStyle()
{
    setButtonIcon(ui->ed_btn_cancel, QStringLiteral("editmode_cancel"));
}

void FormControl::initFormText()
{
    const bool bold = VEXA_global::currentLang == Chinese;
    QWidget *translated[] = {ui->ed_la_editmode, ui->ed_btn_ok, ui->ed_btn_cancel, ui->label_cuttime_title};
    for (QWidget *w : translated)
        w->setFont(VEXA_global::setCustomerFont(w->font(), 1, bold));

    const QStringList &texts = VEXA_global::Editmode_List;
    // Entry 0 is not used here. A list that is too short leaves the remaining captions as they
    // are.
    if (texts.size() > 1)
        ui->ed_la_editmode->setText(texts.at(1));
    if (texts.size() > 2)
        ui->ed_btn_ok->setText(texts.at(2));
    if (texts.size() > 3)
        ui->ed_btn_cancel->setText(texts.at(3));
    if (texts.size() > 4)
        ui->label_cuttime_title->setText(texts.at(4));
    // Comes after both fonts and texts, as the fit depends on the width of the new captions.
    fitEditButtons();
}

void FormControl::initSize(int w, int h, int contorl_w)
{
    // A height of 1080 gives buttons of 31 pixels (2.962 x 10.8 = 31.99, cut), an icon height of
    // 25, a font of 21 and a title height of 33.
    const TransportBarSizes sz = transportBarSizes(w, h);
    const int g = sz.button;
    const int k = sz.okIconHeight;

    for (QPushButton *b : {ui->btn_stop, ui->btn_previous, ui->btn_step_p, ui->btn_paly, ui->btn_step_n,
                           ui->btn_next, ui->btn_stop_2, ui->btn_previous_2, ui->btn_step_p_2, ui->btn_paly_2,
                           ui->btn_step_n_2, ui->btn_next_2}) {
        // Just an upper limit, so the layout may make these smaller; the buttons made in code get
        // a fixed size instead.
        b->setMaximumSize(g, g);
        b->setIconSize(QSize(g, g));
    }
    for (QPushButton *b : {btn_fullscreen, btn_pip}) {
        b->setFixedSize(g, g);
        b->setIconSize(QSize(g, g));
    }
    btn_sync->setIconSize(QSize(sz.syncWidth, g));
    btn_sync->setFixedSize(sz.syncWidth, g);

    QFont font = VEXA_global::getGlobalFont(VEXA_global::currentLang == Chinese);
    font.setPixelSize(sz.fontPixels);
    // The element type is spelled out because the list mixes labels, buttons and line edits, from
    // which none can be deduced.
    for (QWidget *widget : std::initializer_list<QWidget *>{
             ui->label_cuttime_title, ui->label_cuttime_left, ui->ed_la_editmode, ui->ed_btn_ok,
             ui->ed_btn_cancel, ui->label_lefttime, ui->label_righttime, btn_sync, ui->min_start_lineEdit,
             ui->sec_start_lineEdit, ui->min_end_lineEdit, ui->sec_end_lineEdit, ui->label, ui->label_2,
             ui->label_3})
        widget->setFont(font);
    // The separators between the time fields are as wide as their sign.
    for (QLabel *separator : {ui->label, ui->label_2, ui->label_3})
        separator->setFixedWidth(qMax(10, QFontMetrics(font).horizontalAdvance(separator->text())));
    // Measures the font of label_lefttime, so it must follow the loop that sets the fonts.
    fitEditTimeLabels();

    ui->ed_la_editmode->setFixedHeight(sz.titleHeight);
    ui->ed_la_editmode->setAlignment(Qt::AlignCenter);
    ui->ed_la_editmode->setStyleSheet(QStringLiteral("QLabel{margin-left:5px;}"));
    ui->btn_la_cut->setFixedSize(sz.titleHeight, sz.titleHeight);
    const QString cut = art(QStringLiteral("editmode_cut_bigicon"));
    ui->btn_la_cut->setStyleSheet(
        QStringLiteral("QPushButton{qproperty-icon: url();border-image:url(%1); }QPushButton:pressed { "
                       "border-image:url(%2); }")
            .arg(cut, cut));

    ui->ed_btn_ok->setFixedSize(sz.okCancelWidth, g);
    ui->ed_btn_ok->setIconSize(QSize(sz.okIconWidth, k));
    ui->ed_btn_cancel->setFixedSize(sz.okCancelWidth, g);
    ui->ed_btn_cancel->setIconSize(QSize(k, k));

    for (QPushButton *b : {btn_edit_play, btn_edit_step_p, btn_edit_step_n}) {
        b->setFixedSize(g, g);
        b->setIconSize(QSize(g, g));
    }

    // Affects the view panel alone; the edit panels take no width from the caller.
    ui->f_playMode->setFixedWidth(contorl_w);

    const QString padding = QStringLiteral("QLabel{padding-left:%1px;}");
    // The first space is constant, the others grow with the window: at a width of 1920 they are
    // 5.004, 7.00005 and 18.0001 pixels, and the thin labels below are 5 high.
    ui->startTimeLeftSpace->setStyleSheet(padding.arg(25));
    ui->startTimeRightSpace->setStyleSheet(padding.arg(sz.startRightPadding));
    ui->endTimeLeftSpace->setStyleSheet(padding.arg(sz.endLeftPadding));
    ui->endTimeRightSpace->setStyleSheet(padding.arg(sz.endRightPadding));

    ui->curTimeTop->setFixedHeight(sz.thinLabelHeight);
    ui->curTimeBottom->setFixedHeight(sz.thinLabelHeight);
    fitCutTimeFields();
    // Must stay behind the fixed widths, icon sizes and title font set above, all of which it
    // reads.
    fitEditButtons();
}

void FormControl::fitEditTimeLabels()
{
    // The time labels either side of the edit slider are as wide as the widest time
    // "mm:ss" of their font, whatever time they show: the slider keeps its width while
    // the position goes on (a narrower "00:11" gave it two pixels, and a slider whose
    // width changes lays its markers out afresh, losing the range and a drag under way).
    const QFontMetricsF metrics(ui->label_lefttime->font());
    // Digits may differ in width in a proportional font, so the widest one stands for all four.
    qreal digit = 0;
    for (char d = '0'; d <= '9'; ++d)
        digit = qMax(digit, metrics.horizontalAdvance(QLatin1Char(d)));
    // Rounded up so that the widest time is not cut: digits of 11.3 and a colon of 5.2 make 50.4,
    // hence 51.
    const int width = qCeil(4 * digit + metrics.horizontalAdvance(QLatin1Char(':')));
    ui->label_lefttime->setFixedWidth(width);
    ui->label_righttime->setFixedWidth(width);
    // The time stays next to the track it belongs to.
    ui->label_lefttime->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    ui->label_righttime->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

void FormControl::fitCutTimeFields()
{
    // Two digits of the bar's font, with the 2 pixels a line edit keeps clear
    // on either side, 1 above and below, and 1 for the cursor after the text
    // (a text that leaves no room for it scrolls its first digit out); never
    // smaller than at the opening size (25 by 20).
    const QFontMetrics metrics(ui->min_start_lineEdit->font());
    // Measured as pairs of the same digit, "00" to "99", so that any spacing between two
    // characters is included.
    int digits = 0;
    for (char digit = '0'; digit <= '9'; ++digit)
        digits = qMax(digits, metrics.horizontalAdvance(QString(2, QLatin1Char(digit))));
    // A widest pair of 24 and a font height of 26 give 29 by 28; a pair of 18 would need 23 and is
    // held at 25.
    const QSize size(qMax(25, digits + 2 * 2 + 1), qMax(20, metrics.height() + 2 * 1));
    for (QLineEdit *field :
         {ui->min_start_lineEdit, ui->sec_start_lineEdit, ui->min_end_lineEdit, ui->sec_end_lineEdit})
        field->setFixedSize(size);
}

void FormControl::fitEditButtons()
{
    // The bar's text size, as far down as four fifths of it; the caption and the
    // icon with the style's 4 pixels between them within the button's width.
    const int base = ui->label_cuttime_title->font().pixelSize();
    // pixelSize is -1 for a font sized in points. There is then no base to shrink from, and the
    // buttons keep their fonts.
    if (base <= 0)
        return;
    for (QPushButton *b : {ui->ed_btn_ok, ui->ed_btn_cancel}) {
        QFont font = b->font();
        // Starts from the full size at each call, so a shorter caption or a wider button gets its
        // larger text back.
        font.setPixelSize(base);
        const int room = b->width() - b->iconSize().width() - 4;
        // The lower limit is a whole number: a base of 21 stops at 84 / 5 = 16, even if the
        // caption is still wider than the room.
        while (font.pixelSize() > base * 4 / 5 && QFontMetrics(font).horizontalAdvance(b->text()) > room)
            font.setPixelSize(font.pixelSize() - 1);
        // Setting a font makes the button update its layout, so it is skipped when nothing has
        // changed.
        if (b->font() != font)
            b->setFont(font);
    }
}
