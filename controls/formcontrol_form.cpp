/*
 * Builds the widget tree for a transport bar that also has a cut editor. Small helpers create and
 * name widgets, and setupUi combines them into three frames stacked in one vertical layout: the
 * transport buttons, the edit header, and the edit body with its slider and time fields. Each
 * widget receives its parent when created, and each nested layout gains its owner when it is added
 * to an outer one, so Qt's parent chain owns the tree while the class keeps plain pointers. No
 * signals are connected here and no frame is hidden, so the calling code decides behaviour and
 * which frames show.
 */
#include "formcontrol_form.h"

#include "sliderstyle.h"

#include <QSpacerItem>

namespace {

// Returns the same pointer with its concrete type kept, so creation, naming and assignment to a
// typed member fit in one expression. The object name is what findChild and "#name" style sheet
// selectors match, so changing a string here can break lookups that still compile.
template <typename T> T *named(T *widget, const char *name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// The button gets neither text nor icon here; callers that want a caption set it afterwards, as
// the OK and Cancel buttons do.
QPushButton *flatButton(QWidget *parent, const char *name)
{
    auto *button = named(new QPushButton(parent), name);
    button->setFlat(true);
    return button;
}

// Colours the text through the palette rather than a style sheet, so the label still takes its
// other styling from the sheets of its ancestors. A style sheet that sets a text colour for the
// label would override this white.
QLabel *whiteLabel(QWidget *parent, const char *name, const QString &text)
{
    auto *label = named(new QLabel(text, parent), name);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::white);
    label->setPalette(palette);
    return label;
}

// Each call must return a new item, because the layout that receives it through addItem takes
// ownership and deletes it. The width of 40 is only a size hint: the Expanding policy lets the
// item absorb spare horizontal space.
QSpacerItem *expandingSpacer()
{
    return new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
}

} // namespace

// Call this once for a given widget: it installs a top-level layout, and Qt refuses a second
// layout on a widget that already has one. Afterwards the member pointers stay valid only as long
// as FormControl and its children live.
void Ui_FormControl::setupUi(QWidget *FormControl)
{
    // A name chosen by the caller is kept; the default applies only when there is none.
    if (FormControl->objectName().isEmpty())
        FormControl->setObjectName(QStringLiteral("FormControl"));
    FormControl->resize(961, 400);
    // The minimum equals the initial width, so the form can grow beyond 961 pixels but the user
    // cannot shrink it below that. Height has no such floor here.
    FormControl->setMinimumWidth(961);
    FormControl->setWindowTitle(QStringLiteral("Form"));
    // QLabel derives from QFrame, so this rule removes the borders of descendant labels as well as
    // those of the frames.
    FormControl->setStyleSheet(QStringLiteral("QFrame{border:none;}"));

    // Passing FormControl to the constructor installs this as its top-level layout. The three
    // frames are added to it in display order, and zero spacing makes them touch.
    verticalLayout = named(new QVBoxLayout(FormControl), "verticalLayout");
    verticalLayout->setSpacing(0);
    verticalLayout->setContentsMargins(0, 0, 0, 0);

    // View mode: the transport rows.
    f_playMode = named(new QFrame(FormControl), "f_playMode");
    f_playMode->setStyleSheet(QStringLiteral("QFrame{border:none;}"));
    controlGridLayout = named(new QGridLayout(f_playMode), "controlGridLayout");
    controlGridLayout->setSpacing(0);
    controlGridLayout->setContentsMargins(0, 0, 0, 0);
    // Created without a parent; controlGridLayout adopts it further down through addLayout. The
    // same pattern is used for the other nested layouts.
    playModeGridLayout = named(new QGridLayout(), "playModeGridLayout");
    playModeGridLayout->setSpacing(0);
    playModeGridLayout->setContentsMargins(0, 0, 0, 0);

    controlFrame1 = named(new QFrame(f_playMode), "controlFrame1");
    auto *frame1Layout = new QHBoxLayout(controlFrame1);
    frame1Layout->setSpacing(0);
    frame1Layout->setContentsMargins(0, 0, 0, 0);
    hl_play = named(new QHBoxLayout(), "hl_play");
    hl_play->setSpacing(0);
    // The right margin of 100 is the gap between the two button groups, since playModeGridLayout
    // puts their frames side by side with no spacing.
    hl_play->setContentsMargins(0, 0, 100, 0);
    // Buttons are created in the order they are shown. Qt's default tab order follows creation
    // order, so reordering these lines changes keyboard navigation even if the layout loop stays
    // the same.
    btn_stop = flatButton(controlFrame1, "btn_stop");
    btn_previous = flatButton(controlFrame1, "btn_previous");
    btn_step_p = flatButton(controlFrame1, "btn_step_p");
    btn_paly = flatButton(controlFrame1, "btn_paly");
    btn_step_n = flatButton(controlFrame1, "btn_step_n");
    btn_next = flatButton(controlFrame1, "btn_next");
    for (QPushButton *b : {btn_stop, btn_previous, btn_step_p, btn_paly, btn_step_n, btn_next})
        hl_play->addWidget(b);
    frame1Layout->addLayout(hl_play);

    controlFrame2 = named(new QFrame(f_playMode), "controlFrame2");
    auto *frame2Layout = new QHBoxLayout(controlFrame2);
    frame2Layout->setContentsMargins(0, 0, 0, 0);
    hl_play_2 = named(new QHBoxLayout(), "hl_play_2");
    hl_play_2->setSpacing(12);
    // A second set of six buttons, separate widgets with their own names. Code that changes the
    // state or artwork of one set has to update the other as well if both are to match.
    btn_stop_2 = flatButton(controlFrame2, "btn_stop_2");
    btn_previous_2 = flatButton(controlFrame2, "btn_previous_2");
    btn_step_p_2 = flatButton(controlFrame2, "btn_step_p_2");
    btn_paly_2 = flatButton(controlFrame2, "btn_paly_2");
    btn_step_n_2 = flatButton(controlFrame2, "btn_step_n_2");
    btn_next_2 = flatButton(controlFrame2, "btn_next_2");
    for (QPushButton *b : {btn_stop_2, btn_previous_2, btn_step_p_2, btn_paly_2, btn_step_n_2, btn_next_2})
        hl_play_2->addWidget(b);
    frame2Layout->addLayout(hl_play_2);

    playModeGridLayout->addWidget(controlFrame1, 0, 0);
    playModeGridLayout->addWidget(controlFrame2, 0, 1);
    controlGridLayout->addLayout(playModeGridLayout, 0, 0);
    verticalLayout->addWidget(f_playMode);

    // Edit mode header: cut icon, title, OK and Cancel.
    f_editMode = named(new QFrame(FormControl), "f_editMode");
    f_editMode->setMinimumHeight(31);
    f_editMode->setStyleSheet(QStringLiteral("QFrame{border:none;}"));
    gridLayout_2 = named(new QGridLayout(f_editMode), "gridLayout_2");
    gridLayout_2->setVerticalSpacing(0);
    {
        // Only the top and bottom margins are dropped. The left and right values are read back
        // from the style and then stored as fixed numbers, so they no longer follow a later style
        // change.
        const QMargins m = gridLayout_2->contentsMargins();
        gridLayout_2->setContentsMargins(m.left(), 0, m.right(), 0);
    }
    editModeWidget = named(new QWidget(f_editMode), "editModeWidget");
    gridLayout_4 = named(new QGridLayout(editModeWidget), "gridLayout_4");
    gridLayout_4->setSpacing(0);
    gridLayout_4->setContentsMargins(0, 0, 0, 0);
    horizontalLayout_4 = named(new QHBoxLayout(), "horizontalLayout_4");
    horizontalLayout_4->setSpacing(0);
    {
        // This layout has no parent yet, so Qt reports its unset margins as 0. The result is 10
        // pixels at the left and right and none above or below.
        const QMargins m = horizontalLayout_4->contentsMargins();
        horizontalLayout_4->setContentsMargins(10, m.top(), 10, m.bottom());
    }
    btn_la_cut = flatButton(editModeWidget, "btn_la_cut");
    ed_la_editmode = whiteLabel(editModeWidget, "ed_la_editmode", QStringLiteral("Edit Mode"));
    ed_btn_ok = flatButton(editModeWidget, "ed_btn_ok");
    ed_btn_ok->setText(QStringLiteral("OK"));
    ed_btn_cancel = flatButton(editModeWidget, "ed_btn_cancel");
    ed_btn_cancel->setText(QStringLiteral("Cancel"));
    horizontalLayout_4->addWidget(btn_la_cut);
    horizontalLayout_4->addWidget(ed_la_editmode);
    // Takes up the free width between the title and the OK button, which keeps the icon and title
    // at the left edge and the two buttons at the right.
    horizontalLayout_4->addItem(expandingSpacer());
    horizontalLayout_4->addWidget(ed_btn_ok);
    horizontalLayout_4->addWidget(ed_btn_cancel);
    gridLayout_4->addLayout(horizontalLayout_4, 0, 0);
    gridLayout_2->addWidget(editModeWidget, 0, 0);
    verticalLayout->addWidget(f_editMode);

    // Edit mode body: slider row above the cut-time row.
    f_editMode2 = named(new QFrame(FormControl), "f_editMode2");
    f_editMode2->setStyleSheet(QStringLiteral("QFrame{border:none;}"));
    horizontalLayout_6 = named(new QHBoxLayout(f_editMode2), "horizontalLayout_6");
    horizontalLayout_6->setSpacing(0);
    {
        const QMargins m = horizontalLayout_6->contentsMargins();
        horizontalLayout_6->setContentsMargins(m.left(), 0, m.right(), 0);
    }
    // Stacks the two rows of the edit body. It is filled first and attached to horizontalLayout_6
    // at the end of the method.
    verticalLayout_3 = named(new QVBoxLayout(), "verticalLayout_3");
    verticalLayout_3->setSpacing(0);

    horizontalLayout_10 = named(new QHBoxLayout(), "horizontalLayout_10");
    horizontalLayout_10->setSpacing(0);
    {
        const QMargins m = horizontalLayout_10->contentsMargins();
        horizontalLayout_10->setContentsMargins(0, m.top(), 0, m.bottom());
    }
    editModeSliderWidget_left = named(new QWidget(f_editMode2), "editModeSliderWidget_left");
    auto *sliderRow = new QHBoxLayout(editModeSliderWidget_left);
    sliderRow->setContentsMargins(10, 0, 10, 0);
    label_lefttime = whiteLabel(editModeSliderWidget_left, "label_lefttime", QStringLiteral("00:00"));
    editSlider = named(new SliderStyle(editModeSliderWidget_left), "editSlider");
    // The Expanding policy gives the slider the width left over by the two time labels, so it
    // stretches with the form.
    editSlider->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    label_righttime = whiteLabel(editModeSliderWidget_left, "label_righttime", QStringLiteral("00:00"));
    sliderRow->addWidget(label_lefttime);
    sliderRow->addWidget(editSlider);
    sliderRow->addWidget(label_righttime);
    horizontalLayout_10->addWidget(editModeSliderWidget_left);
    verticalLayout_3->addLayout(horizontalLayout_10);

    gridLayout_5 = named(new QGridLayout(), "gridLayout_5");
    gridLayout_5->setSpacing(0);
    horizontalLayout_5 = named(new QHBoxLayout(), "horizontalLayout_5");
    editMode_bottomWidget_left = named(new QWidget(f_editMode2), "editMode_bottomWidget_left");
    editMode_bottomLayout_left =
        named(new QGridLayout(editMode_bottomWidget_left), "editMode_bottomLayout_left");
    {
        const QMargins m = editMode_bottomLayout_left->contentsMargins();
        editMode_bottomLayout_left->setContentsMargins(m.left(), 5, m.right(), 5);
    }
    label_cuttime_title =
        whiteLabel(editMode_bottomWidget_left, "label_cuttime_title", QStringLiteral("Cut Time :"));

    gridWidget = named(new QWidget(editMode_bottomWidget_left), "gridWidget");
    // Lets a style sheet paint the background of this plain QWidget, which acts as the box around
    // the time fields.
    gridWidget->setAttribute(Qt::WA_StyledBackground, true);
    gridLayout = named(new QGridLayout(gridWidget), "gridLayout");
    gridLayout->setSpacing(0);
    gridLayout->setContentsMargins(0, 0, 0, 0);
    curTimeTop = named(new QLabel(gridWidget), "curTimeTop");
    // With curTimeBottom, this forms the top and bottom edge of the time box: grid rows 0 and 2
    // are at most one pixel high, and the fields sit in row 1.
    curTimeTop->setMaximumHeight(1);
    curTimeBottom = named(new QLabel(gridWidget), "curTimeBottom");
    curTimeBottom->setMaximumHeight(1);
    horizontalWidget = named(new QWidget(gridWidget), "horizontalWidget");
    auto *timeRow = new QHBoxLayout(horizontalWidget);
    timeRow->setSpacing(0);
    timeRow->setContentsMargins(0, 0, 0, 0);

    // Qt reads eight hex digits as alpha first, so this background is fully transparent and
    // whatever gridWidget paints shows through. Fields and separators share the string so that
    // they look like one piece of text.
    const QString fieldStyle = QStringLiteral("background:#00000000;color:#ffffff;border:none");
    auto field = [&](const char *name) {
        auto *edit = named(new QLineEdit(QStringLiteral("00"), horizontalWidget), name);
        // The Fixed policy below stops the layout from stretching the field, and this maximum caps
        // its size hint at 25 by 20 pixels.
        edit->setMaximumSize(25, 20);
        edit->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed); // the box keeps to its content
        edit->setMaxLength(2);
        edit->setStyleSheet(fieldStyle);
        return edit;
    };
    auto separator = [&](const char *name, const char *text) {
        auto *sep = named(new QLabel(QString::fromUtf8(text), horizontalWidget), name);
        sep->setStyleSheet(fieldStyle);
        sep->setFixedWidth(10);
        return sep;
    };
    // Padding labels take exactly the padding their style sheet gives them.
    auto padding = [&](const char *name) {
        auto *pad = named(new QLabel(horizontalWidget), name);
        pad->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
        return pad;
    };

    // Creation order again sets the tab order: start minutes, start seconds, end minutes, end
    // seconds. With the initial texts the row reads 00:00~00:00.
    startTimeLeftSpace = padding("startTimeLeftSpace");
    min_start_lineEdit = field("min_start_lineEdit");
    label = separator("label", ":");
    sec_start_lineEdit = field("sec_start_lineEdit");
    startTimeRightSpace = padding("startTimeRightSpace");
    label_2 = separator("label_2", "~");
    endTimeLeftSpace = padding("endTimeLeftSpace");
    min_end_lineEdit = field("min_end_lineEdit");
    label_3 = separator("label_3", ":");
    sec_end_lineEdit = field("sec_end_lineEdit");
    endTimeRightSpace = padding("endTimeRightSpace");
    // The list type is spelled out because the row mixes QLabel and QLineEdit pointers, from which
    // no common element type can be deduced.
    for (QWidget *w : std::initializer_list<QWidget *>{
             startTimeLeftSpace, min_start_lineEdit, label, sec_start_lineEdit, startTimeRightSpace, label_2,
             endTimeLeftSpace, min_end_lineEdit, label_3, sec_end_lineEdit, endTimeRightSpace})
        timeRow->addWidget(w);

    gridLayout->addWidget(curTimeTop, 0, 0);
    gridLayout->addWidget(horizontalWidget, 1, 0);
    gridLayout->addWidget(curTimeBottom, 2, 0);

    label_cuttime_left =
        whiteLabel(editMode_bottomWidget_left, "label_cuttime_left", QStringLiteral("00:00 ~ 00:00"));

    // The expanding spacers in columns 0 and 5 share the spare width, which keeps the title, time
    // box and range label centred. Column 3 holds no item.
    editMode_bottomLayout_left->addItem(expandingSpacer(), 0, 0);
    editMode_bottomLayout_left->addWidget(label_cuttime_title, 0, 1);
    editMode_bottomLayout_left->addWidget(gridWidget, 0, 2);
    editMode_bottomLayout_left->addWidget(label_cuttime_left, 0, 4);
    editMode_bottomLayout_left->addItem(expandingSpacer(), 0, 5);
    horizontalLayout_5->addWidget(editMode_bottomWidget_left);
    gridLayout_5->addLayout(horizontalLayout_5, 0, 0);
    verticalLayout_3->addLayout(gridLayout_5);

    // This step gives verticalLayout_3, and the rows nested in it, to the layout installed on
    // f_editMode2. Without it the child widgets would exist but would not be arranged.
    horizontalLayout_6->addLayout(verticalLayout_3);
    verticalLayout->addWidget(f_editMode2);
}
