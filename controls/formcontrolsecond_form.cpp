/*
 * Builds the control bar as one frame holding a row of groups: volume, zoom, speed, then the
 * remaining buttons. setupUi works from the outside in, making each widget a child of the frame,
 * placing it in its group's layout and adding that layout to the row. Small helpers keep names,
 * size limits and gaps uniform. No signals are connected and no icons are set here.
 */
#include "formcontrolsecond_form.h"

namespace {

// Returns the pointer it was given with its own type, so an object can be created, named and
// stored in one expression. T can be a widget or a layout, as both have setObjectName.
template <typename T> T *named(T *widget, const char *name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// maxSide caps width and height alike but is no fixed size: the layout may still make the button
// smaller.
QPushButton *flatButton(QWidget *parent, const char *name, int maxSide)
{
    auto *button = named(new QPushButton(parent), name);
    button->setFlat(true);
    button->setMaximumSize(maxSide, maxSide);
    return button;
}

QLabel *signLabel(QWidget *parent, const char *name, const char *text, int maxWidth)
{
    auto *label = named(new QLabel(QString::fromLatin1(text), parent), name);
    label->setAlignment(Qt::AlignCenter);
    label->setMaximumWidth(maxWidth);
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(14);
    label->setFont(font);
    return label;
}

// Each call must give a new item, because the layout that receives it owns and deletes it.
// Expanding lets the gaps take up spare width, with 18 pixels as the preferred width.
QSpacerItem *groupSpacer()
{
    return new QSpacerItem(18, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
}

} // namespace

// Call once, on a widget that has no layout yet: Qt refuses a second layout on the same widget,
// and another call would overwrite these pointers with a new set of children.
void Ui_FormControlSecond::setupUi(QWidget *FormControlSecond)
{
    if (FormControlSecond->objectName().isEmpty())
        FormControlSecond->setObjectName(QStringLiteral("FormControlSecond"));
    FormControlSecond->setWindowTitle(QStringLiteral("Form"));

    outerLayout = new QHBoxLayout(FormControlSecond);
    outerLayout->setSpacing(0);
    outerLayout->setContentsMargins(0, 0, 0, 0);
    f_playMode = named(new QFrame(FormControlSecond), "f_playMode");
    outerLayout->addWidget(f_playMode);
    frameLayout = new QHBoxLayout(f_playMode);
    frameLayout->setSpacing(0);
    frameLayout->setContentsMargins(0, 0, 0, 0);

    // Group layouts start without a parent, since f_playMode already has frameLayout; addLayout
    // later hands each one to frameLayout, which then owns it.
    hl_audio = named(new QHBoxLayout(), "hl_audio");
    {
        // Only the left margin changes; the other three are read and written back as they were.
        const QMargins m = hl_audio->contentsMargins();
        hl_audio->setContentsMargins(20, m.top(), m.right(), m.bottom());
    }
    btn_audio = flatButton(f_playMode, "btn_audio", 37);
    label_smaller_audio_7 = signLabel(f_playMode, "label_smaller_audio_7", "- ", 20);
    sli_audio = named(new QSlider(Qt::Horizontal, f_playMode), "sli_audio");
    // The fixed width leaves spare room to the spacers. No range is set here, so the slider starts
    // with Qt's default of 0 to 99.
    sli_audio->setFixedWidth(87);
    label_smaller_audio_10 = signLabel(f_playMode, "label_smaller_audio_10", " +", 25);
    hl_audio->addWidget(btn_audio);
    hl_audio->addWidget(label_smaller_audio_7);
    hl_audio->addWidget(sli_audio);
    hl_audio->addWidget(label_smaller_audio_10);
    hl_audio->addItem(groupSpacer());
    frameLayout->addLayout(hl_audio);

    hl_screen = named(new QHBoxLayout(), "hl_screen");
    {
        const QMargins m = hl_screen->contentsMargins();
        hl_screen->setContentsMargins(m.left(), m.top(), 5, m.bottom());
    }
    label_screen = named(new QLabel(f_playMode), "label_screen");
    // The pixmap is stretched to fill the label without keeping its proportions.
    label_screen->setScaledContents(true);
    label_screen->setMaximumSize(37, 37);
    label_smaller_audio_8 = signLabel(f_playMode, "label_smaller_audio_8", "- ", 20);
    sli_zoom = named(new QSlider(Qt::Horizontal, f_playMode), "sli_zoom");
    sli_zoom->setFixedWidth(87);
    sli_zoom->setTickPosition(QSlider::NoTicks);
    label_smaller_audio_9 = signLabel(f_playMode, "label_smaller_audio_9", " +", 20);
    hl_screen->addWidget(label_screen);
    hl_screen->addWidget(label_smaller_audio_8);
    hl_screen->addWidget(sli_zoom);
    hl_screen->addWidget(label_smaller_audio_9);
    hl_screen->addItem(groupSpacer());
    frameLayout->addLayout(hl_screen);

    hl_quickplay = named(new QHBoxLayout(), "hl_quickplay");
    hl_quickplay->setSpacing(5);
    {
        const QMargins m = hl_quickplay->contentsMargins();
        hl_quickplay->setContentsMargins(5, m.top(), 5, m.bottom());
    }
    label_quickplay = named(new QLabel(f_playMode), "label_quickplay");
    label_quickplay->setScaledContents(true);
    label_quickplay->setMaximumSize(37, 37);
    // A nested row lets the speed buttons sit 3 pixels apart while the label stays 5 pixels from
    // them.
    horizontalLayout_2 = named(new QHBoxLayout(), "horizontalLayout_2");
    horizontalLayout_2->setSpacing(3);
    btn_025x = flatButton(f_playMode, "btn_025x", 24);
    btn_05x = flatButton(f_playMode, "btn_05x", 24);
    btn_1x = flatButton(f_playMode, "btn_1x", 24);
    btn_2x = flatButton(f_playMode, "btn_2x", 24);
    btn_4x = flatButton(f_playMode, "btn_4x", 24);
    for (QPushButton *b : {btn_025x, btn_05x, btn_1x, btn_2x, btn_4x})
        horizontalLayout_2->addWidget(b);
    hl_quickplay->addWidget(label_quickplay);
    hl_quickplay->addLayout(horizontalLayout_2);
    hl_quickplay->addItem(groupSpacer());
    frameLayout->addLayout(hl_quickplay);

    horizontalLayout_3 = named(new QHBoxLayout(), "horizontalLayout_3");
    btn_share = flatButton(f_playMode, "btn_share", 120);
    horizontalLayout_3->addWidget(btn_share);
    horizontalLayout_3->addItem(groupSpacer());
    frameLayout->addLayout(horizontalLayout_3);

    horizontalLayout_4 = named(new QHBoxLayout(), "horizontalLayout_4");
    btn_cut = flatButton(f_playMode, "btn_cut", 120);
    // Made without flatButton, so it is neither flat nor limited in size here.
    btn_displayModeChange = named(new QPushButton(f_playMode), "btn_displayModeChange");
    horizontalLayout_4->addWidget(btn_cut);
    horizontalLayout_4->addItem(groupSpacer());
    horizontalLayout_4->addWidget(btn_displayModeChange);
    horizontalLayout_4->addItem(groupSpacer());
    frameLayout->addLayout(horizontalLayout_4);

    horizontalLayout_6 = named(new QHBoxLayout(), "horizontalLayout_6");
    btn_changMode = flatButton(f_playMode, "btn_changMode", 120);
    changModeSpacer = groupSpacer();
    horizontalLayout_6->addWidget(btn_changMode);
    horizontalLayout_6->addItem(changModeSpacer);
    frameLayout->addLayout(horizontalLayout_6);

    // The last group adds no spacer after its button.
    hl_func2 = named(new QHBoxLayout(), "hl_func2");
    btn_pic = flatButton(f_playMode, "btn_pic", 120);
    hl_func2->addWidget(btn_pic);
    frameLayout->addLayout(hl_func2);
}
