/*
 * Checks the transport bar as a whole: which rows and buttons each mode shows and where, the
 * pictures on the buttons, the signals they send and in what order, the texts per language, and
 * the sizes worked out from the window size. Tests that depend on visibility, focus or geometry
 * use a shown bar, from Bar or showEditBar(); the others work on a FormControl that is never
 * shown. Language, style and texts are globals that outlive a test, so they are put back before
 * each one. Where the order of signals matters, small handlers write names into a list or read the
 * state while the signal is being sent.
 */
#include <QtTest>

#include "controlsizes.h"
#include "drawntexts.h"
#include "formcontrol.h"
#include "formcontrol_form.h"
#include "sliderstyle.h"
#include "vexa_global.h"

class TestFormControl : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void editModeLayout();
    void viewModeLayout();
    void playPauseArtwork_data();
    void playPauseArtwork();
    void playClickInViewMode_data();
    void playClickInViewMode();
    void playClickSetsSliderFlagsInEditMode_data();
    void playClickSetsSliderFlagsInEditMode();
    void unknownStatusChangesNothing();
    void editPlayButtonCompletesFieldsFirst();
    void stepButtonsPressThenRelease_data();
    void stepButtonsPressThenRelease();
    void buttonSignals_data();
    void buttonSignals();
    void syncInViewMode();
    void syncInEditModeOnlyTogglesState();
    void displayModeKeepsSyncHidden();
    void disabledPipButton();
    void okAndCancelPressArtwork();
    void formTexts_data();
    void formTexts();
    void styleFolderIgnoresStyle();
    void initSize_data();
    void initSize();
    void barHeights_data();
    void barHeights();
    void cutTimeFieldsShowTheirDigits_data();
    void cutTimeFieldsShowTheirDigits();
    void editSliderKeepsItsWidthWhateverTheTime_data();
    void editSliderKeepsItsWidthWhateverTheTime();
};

namespace {

// The edit bar in `window` as the main window sizes it for a w x h window, shown.
FormControl *showEditBar(QWidget &window, int w, int h)
{
    // The window is the parent and deletes the bar, so the returned pointer is good for as long as
    // the caller's window lives.
    auto *bar = new FormControl(&window);
    bar->initSize(w, h, w - 100);
    bar->setOP_Mode(EditMode);
    bar->setGeometry(0, 0, w - 100, transportBarEditHeight(h));
    // Comes after setGeometry(), since the window takes its size from the bar.
    window.resize(bar->size());
    window.show();
    return bar;
}

// A shown bar at the width the main window gives it at 1200 by 675.
struct Bar {
    QWidget window;
    FormControl *bar;
    Bar()
    {
        window.resize(1200, 200);
        bar = new FormControl(&window);
        bar->initSize(1200, 675, 1100);
        bar->setGeometry(0, 0, 1100, 120);
        window.show();
        QVERIFY_WAIT(QTest::qWaitForWindowExposed(&window));
    }
    Ui_FormControl *ui() const { return bar->form(); }
    static void QVERIFY_WAIT(bool ok) { QVERIFY(ok); }
};

// The alignment belongs to the item in the layout and not to the widget, so the items are searched
// for the widget. Nested layouts are not entered.
Qt::Alignment alignmentIn(QLayout *layout, QWidget *widget)
{
    for (int i = 0; i < layout->count(); ++i)
        if (layout->itemAt(i)->widget() == widget)
            return layout->itemAt(i)->alignment();
    // All bits set, which equals none of the alignments compared in the tests: a widget missing
    // from the layout fails the comparison.
    return Qt::Alignment(-1);
}

// Brings widgets with different parents into the coordinates of one common ancestor, so that their
// edges can be compared. The ancestor must be a parent of the widget, directly or further up, as
// mapTo() demands.
QRect rectIn(QWidget *widget, QWidget *ancestor)
{
    return QRect(widget->mapTo(ancestor, QPoint(0, 0)), widget->size());
}

} // namespace

// QtTest calls this before each test function and again before each data row, so a language or
// style set by one row does not reach the next.
void TestFormControl::init()
{
    VEXA_global::currentLang = English;
    VEXA_global::CurStyle = WhiteStyle;
    VEXA_global::Editmode_List.clear();
}

void TestFormControl::editModeLayout()
{
    Bar b;
    b.bar->setOP_Mode(EditMode);
    // The layout is worked out by posted events; before they run, the rectangles read below would
    // be the old ones.
    QApplication::processEvents();
    QCOMPARE(b.bar->getOP_Mode(), EditMode);
    QVERIFY(!b.ui()->f_playMode->isVisible());
    QVERIFY(b.ui()->f_editMode->isVisible());
    QVERIFY(b.ui()->f_editMode2->isVisible());
    for (QWidget *w : std::initializer_list<QWidget *>{b.ui()->btn_paly, b.bar->pipButton(),
                                                       b.bar->fullscreenButton(), b.bar->syncButton()})
        QVERIFY(!w->isVisible());

    QWidget *header = b.ui()->editModeWidget;
    for (QPushButton *button :
         {b.bar->editStepPButton(), b.bar->editPlayButton(), b.bar->editStepNButton()}) {
        // The positions below are measured within the header, which holds the three buttons
        // themselves in edit mode.
        QCOMPARE(button->parentWidget(), header);
        QVERIFY(button->isVisible());
    }
    const QRect play = rectIn(b.bar->editPlayButton(), header);
    // One pixel is allowed because center() uses the last pixel inside: for a width of 100 it
    // gives (0 + 99) / 2 = 49, while 100 / 2 is 50.
    QVERIFY2(qAbs(play.center().x() - header->width() / 2) <= 1, "play button centred in the header");
    QVERIFY(rectIn(b.bar->editStepPButton(), header).right() < play.left());
    QVERIFY(rectIn(b.bar->editStepNButton(), header).left() > play.right());

    // A second call gives the same layout.
    const QRect before = rectIn(b.bar->editStepNButton(), header);
    // Guards against a layout step that adds up, such as inserting the buttons or a spacer once
    // more with each call.
    b.bar->setOP_Mode(EditMode);
    QApplication::processEvents();
    QCOMPARE(rectIn(b.bar->editStepNButton(), header), before);
}

void TestFormControl::viewModeLayout()
{
    Bar b;
    // Goes through edit mode first, so the test covers the way back, where the edit rows have to
    // disappear and the hidden buttons return.
    b.bar->setOP_Mode(EditMode);
    b.bar->setOP_Mode(ViewMode);
    QApplication::processEvents();
    QVERIFY(b.ui()->f_playMode->isVisible());
    QVERIFY(!b.ui()->f_editMode->isVisible());
    QVERIFY(!b.ui()->f_editMode2->isVisible());
    // Hidden although sync is off: this frame appears when sync is switched off by a click, as
    // syncInViewMode() shows.
    QVERIFY(!b.ui()->controlFrame2->isVisible());
    QVERIFY(b.ui()->btn_paly->isVisible());
    QVERIFY(b.bar->pipButton()->isVisible());
    QVERIFY(b.bar->fullscreenButton()->isVisible());

    QWidget *frame = b.ui()->f_playMode;
    const QRect full = rectIn(b.bar->fullscreenButton(), frame);
    const QRect pip = rectIn(b.bar->pipButton(), frame);
    // right() is the last pixel inside a QRect, hence the + 1. In a frame 1100 wide the button has
    // to end at 1070.
    QCOMPARE(full.right() + 1, frame->width() - 30);
    // The gap between the two buttons is 20 pixels, counted from the first pixel after the
    // picture-in-picture button to the left edge of the full-screen one.
    QCOMPARE(pip.right() + 1 + 20, full.left());
    QCOMPARE(alignmentIn(b.ui()->controlGridLayout, b.bar->syncButton()), Qt::Alignment(Qt::AlignCenter));
}

void TestFormControl::playPauseArtwork_data()
{
    // The states travel as int, so the enumeration needs no metatype registration to be used in a
    // data table.
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("picture");
    QTest::newRow("stopped") << int(StoppedState) << "playbar_play";
    QTest::newRow("playing") << int(PlayingState) << "playbar_pause";
    QTest::newRow("paused") << int(PausedState) << "playbar_play";
}

void TestFormControl::playPauseArtwork()
{
    QFETCH(int, state);
    QFETCH(QString, picture);
    FormControl bar;
    // Starts from a different state than the one tested, so the picture must come from the change
    // and not from the constructor.
    bar.stateChanged(state == StoppedState ? PlayingState : StoppedState);
    bar.stateChanged(MediaPlayerStatus(state));
    QCOMPARE(bar.playStatus, MediaPlayerStatus(state));
    // The button must not mention the opposite picture in any part of its sheet, the pressed state
    // included.
    const QString other = picture == "playbar_play" ? "playbar_pause" : "playbar_play";
    for (QPushButton *button : {bar.form()->btn_paly, bar.editPlayButton()}) {
        const QString sheet = button->styleSheet();
        // "playbar_play_selected" also contains "playbar_play", so the name is matched up to its
        // closing bracket, with or without a file ending. That proves the normal picture is there
        // and not just the pressed one.
        QVERIFY2(sheet.contains(bar.artworkFolder() + picture + ")") || sheet.contains(picture + ".svg)") ||
                     sheet.contains(picture + ".png)"),
                 qPrintable(sheet));
        QVERIFY(sheet.contains(picture + "_selected"));
        QVERIFY(!sheet.contains(other));
    }
}

void TestFormControl::playClickInViewMode_data()
{
    QTest::addColumn<int>("state");
    QTest::newRow("stopped") << int(StoppedState);
    QTest::newRow("playing") << int(PlayingState);
    QTest::newRow("paused") << int(PausedState);
}

// In view mode a click asks for play in each of the three states and leaves the slider's flags
// alone; those belong to playing a range in edit mode.
void TestFormControl::playClickInViewMode()
{
    QFETCH(int, state);
    FormControl bar;
    bar.stateChanged(MediaPlayerStatus(state));
    SliderStyle *slider = bar.getEditSlider();
    QSignalSpy play(&bar, &FormControl::play);
    QTest::mouseClick(bar.form()->btn_paly, Qt::LeftButton);
    QCOMPARE(play.count(), 1);
    QVERIFY(!slider->ignorePositions && !slider->startFollows && !slider->fromPlayback &&
            !slider->handleDetached);
}

// The button starts playback from stopped and paused, and pauses it from playing. The flags have
// to come out opposite in the two cases.
void TestFormControl::playClickSetsSliderFlagsInEditMode_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("starts");
    QTest::newRow("stopped: starts") << int(StoppedState) << true;
    QTest::newRow("paused: starts") << int(PausedState) << true;
    QTest::newRow("playing: pauses") << int(PlayingState) << false;
}

void TestFormControl::playClickSetsSliderFlagsInEditMode()
{
    QFETCH(int, state);
    QFETCH(bool, starts);
    FormControl bar;
    bar.setOP_Mode(EditMode);
    bar.stateChanged(MediaPlayerStatus(state));
    SliderStyle *slider = bar.getEditSlider();
    // Each flag is preset to the opposite of what is expected, so a flag the click does not write
    // is noticed. For a start, ignorePositions goes from true to false and the other three from
    // false to true.
    slider->ignorePositions = starts;
    slider->startFollows = slider->fromPlayback = slider->handleDetached = !starts;

    // Filled in while the signal is being sent. The receiver of play may report positions at once,
    // so flags set after the emit would come too late for them.
    bool flagsSetBeforeSignal = false;
    connect(&bar, &FormControl::play, &bar, [&] {
        flagsSetBeforeSignal = slider->ignorePositions == !starts && slider->startFollows == starts &&
                               slider->fromPlayback == starts && slider->handleDetached == starts;
    });
    QSignalSpy play(&bar, &FormControl::play);
    bar.editPlayButton()->click();
    QCOMPARE(play.count(), 1);
    QVERIFY(flagsSetBeforeSignal);
}

// A status outside the three known ones changes neither the picture nor anything a click can set
// off.
void TestFormControl::unknownStatusChangesNothing()
{
    FormControl bar;
    bar.stateChanged(PlayingState);
    const QString sheet = bar.form()->btn_paly->styleSheet();
    bar.stateChanged(MediaPlayerStatus(3)); // the one spare value the enumeration can hold
    QCOMPARE(bar.form()->btn_paly->styleSheet(), sheet);
    QSignalSpy play(&bar, &FormControl::play);
    QTest::mouseClick(bar.form()->btn_paly, Qt::LeftButton);
    // The last known state was playing, yet no signal is sent: the click goes by the current
    // status and not by the picture still shown.
    QCOMPARE(play.count(), 0);
}

void TestFormControl::editPlayButtonCompletesFieldsFirst()
{
    Bar b;
    b.bar->setOP_Mode(EditMode);
    QString length = "10:00";
    b.bar->setEditRightTimeText(length);
    // 60000 hundredths are the 10:00 given as the length; the two have to agree for the typed time
    // to be judged correctly.
    b.bar->getEditSlider()->setRange(60000);
    QApplication::processEvents();
    b.bar->setEditTimeRangeText("00", "10", "05", "00");
    QLineEdit *startMinutes = b.ui()->min_start_lineEdit;
    startMinutes->setFocus();
    QVERIFY(startMinutes->hasFocus());
    startMinutes->setText("3"); // one digit in the focused field stays as typed
    QCOMPARE(startMinutes->text(), QString("3"));
    QString startAtPlay;
    // Read inside the signal, since the receiver of play needs the completed start and not one
    // that is corrected afterwards.
    connect(b.bar, &FormControl::play, b.bar, [&] { startAtPlay = startMinutes->text(); });
    b.bar->editPlayButton()->click();
    QCOMPARE(startAtPlay, QString("03"));
    // Completing "3" to "03" gives a start of 03:10, which is before the end at 05:00. The marker
    // has to follow to second 190, or playback would begin at the old place.
    QCOMPARE(b.bar->getEditSlider()->getEditStartTime() / 100, 3 * 60 + 10);
}

// The view row and the edit group have their own buttons but share the four signals, so both pairs
// are checked against the same log.
void TestFormControl::stepButtonsPressThenRelease_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("forward");
    QTest::newRow("view row forward") << "btn_step_n" << true;
    QTest::newRow("view row back") << "btn_step_p" << false;
    QTest::newRow("edit group forward") << "btn_edit_step_n" << true;
    QTest::newRow("edit group back") << "btn_edit_step_p" << false;
}

void TestFormControl::stepButtonsPressThenRelease()
{
    QFETCH(QString, button);
    QFETCH(bool, forward);
    Bar b;
    const bool edit = button.startsWith("btn_edit");
    // Puts the bar in the mode where the button is shown, chosen by the prefix of its object name.
    b.bar->setOP_Mode(edit ? EditMode : ViewMode);
    QApplication::processEvents();
    QPushButton *target = b.bar->findChild<QPushButton *>(button);
    QVERIFY(target);

    QStringList log;
    connect(b.bar, &FormControl::step_n_pressed, b.bar, [&] { log << "n pressed"; });
    connect(b.bar, &FormControl::step_n, b.bar, [&] { log << "n"; });
    connect(b.bar, &FormControl::step_p_pressed, b.bar, [&] { log << "p pressed"; });
    connect(b.bar, &FormControl::step_p, b.bar, [&] { log << "p"; });
    const QString prefix = forward ? "n" : "p";
    // Press and release are sent apart, to see what happens between them: the "pressed" signal
    // goes out at the press and the step itself not before the release.
    QTest::mousePress(target, Qt::LeftButton);
    QCOMPARE(log, QStringList({prefix + " pressed"}));
    QTest::mouseRelease(target, Qt::LeftButton);
    QCOMPARE(log, QStringList({prefix + " pressed", prefix}));
}

// The first column is the object name of the button, the second the name that the handler of the
// expected signal writes to the log.
void TestFormControl::buttonSignals_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("signal");
    QTest::newRow("stop") << "btn_stop"
                          << "stop";
    QTest::newRow("next") << "btn_next"
                          << "next";
    QTest::newRow("previous") << "btn_previous"
                              << "previous";
    QTest::newRow("full screen") << "btn_fullscreen"
                                 << "fullMode";
    QTest::newRow("picture in picture") << "btn_pip"
                                        << "pipChange";
    QTest::newRow("cancel") << "ed_btn_cancel"
                            << "edit_cancel";
}

void TestFormControl::buttonSignals()
{
    QFETCH(QString, button);
    QFETCH(QString, signal);
    Bar b;
    // The cancel button belongs to the edit rows, which are hidden in view mode.
    if (button.startsWith("ed_"))
        b.bar->setOP_Mode(EditMode);
    QApplication::processEvents();
    QStringList log;
    connect(b.bar, &FormControl::stop, b.bar, [&] { log << "stop"; });
    connect(b.bar, &FormControl::next, b.bar, [&] { log << "next"; });
    connect(b.bar, &FormControl::previous, b.bar, [&] { log << "previous"; });
    connect(b.bar, &FormControl::fullMode, b.bar, [&] { log << "fullMode"; });
    connect(b.bar, &FormControl::pipChange, b.bar, [&] { log << "pipChange"; });
    connect(b.bar, &FormControl::edit_cancel, b.bar, [&] { log << "edit_cancel"; });
    connect(b.bar, &FormControl::play, b.bar, [&] { log << "play"; });
    QPushButton *target = b.bar->findChild<QPushButton *>(button);
    QVERIFY(target);
    QTest::mouseClick(target, Qt::LeftButton);
    // Comparing the whole list shows that the expected signal came once and that none of the other
    // connected ones came with it; play is connected for this reason alone.
    QCOMPARE(log, QStringList({signal}));
    // A click must not take the focus, so that key presses keep going where they went before.
    QVERIFY(!target->hasFocus());
}

// The first click switches sync on, the second off. On hides the second frame and moves the sync
// button to the left behind a margin of 15; off shows the frame, removes the margin and centres
// the button.
void TestFormControl::syncInViewMode()
{
    Bar b;
    QSignalSpy sync(b.bar, &FormControl::syncTrigger);
    QTest::mouseClick(b.bar->syncButton(), Qt::LeftButton);
    QApplication::processEvents();
    QVERIFY(b.bar->isSyncFlag);
    QCOMPARE(sync.last().at(0).toBool(), true);
    QVERIFY(!b.ui()->controlFrame2->isVisible());
    QCOMPARE(b.ui()->playModeGridLayout->contentsMargins(), QMargins(15, 0, 0, 0));
    // Without the second frame the button has the row to itself, and is aligned to the left
    // instead of centred.
    QCOMPARE(alignmentIn(b.ui()->controlGridLayout, b.bar->syncButton()), Qt::AlignLeft | Qt::AlignVCenter);
    QVERIFY(b.bar->syncButton()->styleSheet().contains(":/image/sync_on.png"));

    QTest::mouseClick(b.bar->syncButton(), Qt::LeftButton);
    QApplication::processEvents();
    QVERIFY(!b.bar->isSyncFlag);
    QCOMPARE(sync.last().at(0).toBool(), false);
    QVERIFY(b.ui()->controlFrame2->isVisible());
    QCOMPARE(b.ui()->playModeGridLayout->contentsMargins(), QMargins(0, 0, 0, 0));
    QCOMPARE(alignmentIn(b.ui()->controlGridLayout, b.bar->syncButton()), Qt::Alignment(Qt::AlignCenter));
    QVERIFY(b.bar->syncButton()->styleSheet().contains(":/image/sync_off.png"));
}

void TestFormControl::syncInEditModeOnlyTogglesState()
{
    Bar b;
    b.bar->setOP_Mode(EditMode);
    QSignalSpy sync(b.bar, &FormControl::syncTrigger);
    // Called directly because the sync button is not visible in edit mode.
    b.bar->onSyncMode();
    QVERIFY(b.bar->isSyncFlag);
    QCOMPARE(sync.count(), 1);
    QCOMPARE(b.ui()->playModeGridLayout->contentsMargins(), QMargins(15, 0, 0, 0));
    // The margin has already changed, but the alignment stays centred until the bar returns to
    // view mode, where the stored flag is applied.
    QCOMPARE(alignmentIn(b.ui()->controlGridLayout, b.bar->syncButton()), Qt::Alignment(Qt::AlignCenter));

    b.bar->setOP_Mode(ViewMode);
    QCOMPARE(alignmentIn(b.ui()->controlGridLayout, b.bar->syncButton()), Qt::AlignLeft | Qt::AlignVCenter);
}

// Display mode has to outlast later calls: neither a trip through edit mode nor
// setSyncBtnEnable(true) may bring the sync button back.
void TestFormControl::displayModeKeepsSyncHidden()
{
    Bar b;
    b.bar->setDisplayMode();
    QCOMPARE(b.ui()->hl_play->spacing(), 50);
    b.bar->setOP_Mode(EditMode);
    b.bar->setOP_Mode(ViewMode);
    b.bar->setSyncBtnEnable(true);
    QApplication::processEvents();
    QVERIFY(!b.bar->syncButton()->isVisible());
    QVERIFY(!b.ui()->controlFrame2->isVisible());
    QVERIFY(b.ui()->btn_paly->isVisible());
}

void TestFormControl::disabledPipButton()
{
    Bar b;
    // The disabled picture is a rule in the sheet from the start, so pipBtnEnable() needs to
    // change nothing but the enabled state for it to appear.
    QVERIFY(b.bar->pipButton()->styleSheet().contains("QPushButton:disabled{ border-image:url(" +
                                                      b.bar->artworkFolder() + "playbar_pip_change_disable"));
    b.bar->pipBtnEnable(false);
    QSignalSpy pip(b.bar, &FormControl::pipChange);
    QTest::mouseClick(b.bar->pipButton(), Qt::LeftButton);
    QCOMPARE(pip.count(), 0);
    b.bar->pipBtnEnable(true);
    QTest::mouseClick(b.bar->pipButton(), Qt::LeftButton);
    // One in total, counted from the first click: the click on the disabled button added nothing.
    QCOMPARE(pip.count(), 1);
}

void TestFormControl::okAndCancelPressArtwork()
{
    Bar b;
    b.bar->setOP_Mode(EditMode);
    QApplication::processEvents();
    QPushButton *ok = b.ui()->ed_btn_ok;
    QPushButton *cancel = b.ui()->ed_btn_cancel;
    QVERIFY(ok->styleSheet().contains("QPushButton:pressed {color: #353DF4; }"));
    // White is the colour of the text at rest; the rule checked above replaces it while the button
    // is held.
    QVERIFY(ok->styleSheet().contains("color: #ffffff;"));

    // The sheet handles the text colour, but the picture is changed by the press and release
    // themselves and can be read from the "artwork" property.
    QTest::mousePress(ok, Qt::LeftButton);
    QVERIFY(ok->property("artwork").toString().contains("editmode_ok_selected"));
    QTest::mouseRelease(ok, Qt::LeftButton);
    // "editmode_ok" is also the beginning of the pressed name, so the next check is needed to tell
    // the two apart.
    QVERIFY(ok->property("artwork").toString().contains("editmode_ok"));
    QVERIFY(!ok->property("artwork").toString().contains("_selected"));

    QTest::mousePress(cancel, Qt::LeftButton);
    QVERIFY(cancel->property("artwork").toString().contains("editmode_cancel_selected"));
    QTest::mouseRelease(cancel, Qt::LeftButton);
    QVERIFY(!cancel->property("artwork").toString().contains("_selected"));
}

// The texts are read by position: 1 is the title, 2 and 3 are the buttons and 4 the label of the
// cut time. Entry 0 is not compared. Bold is expected for Chinese and for neither of the other
// two.
void TestFormControl::formTexts_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<bool>("bold");
    QTest::newRow("English") << int(English)
                             << QStringList({"Edit mode", "Edit Mode", "OK", "Cancel", "Cut Time:"}) << false;
    QTest::newRow("German") << int(German)
                            << QStringList(
                                   {"Edit mode", "Bearbeitungsmodus", "OK", "Abbrechen", "Schnittzeit:"})
                            << false;
    QTest::newRow("Chinese") << int(Chinese)
                             << QStringList({"Edit mode", QString::fromUtf8("剪輯模式"),
                                             QString::fromUtf8("確認"), QString::fromUtf8("取消"),
                                             QString::fromUtf8("剪輯範圍")})
                             << true;
}

void TestFormControl::formTexts()
{
    QFETCH(int, language);
    QFETCH(QStringList, texts);
    QFETCH(bool, bold);
    // Both globals are set before the bar is built, because initFormText() takes the language and
    // the texts from them and not from arguments.
    VEXA_global::currentLang = Vexa_Language(language);
    VEXA_global::Editmode_List = texts;
    FormControl bar;
    bar.initFormText();
    Ui_FormControl *ui = bar.form();
    QCOMPARE(ui->ed_la_editmode->text(), texts.at(1));
    QCOMPARE(ui->ed_btn_ok->text(), texts.at(2));
    QCOMPARE(ui->ed_btn_cancel->text(), texts.at(3));
    QCOMPARE(ui->label_cuttime_title->text(), texts.at(4));
    for (QWidget *w : std::initializer_list<QWidget *>{ui->ed_la_editmode, ui->ed_btn_ok, ui->ed_btn_cancel,
                                                       ui->label_cuttime_title})
        QCOMPARE(w->font().bold(), bold);
}

void TestFormControl::styleFolderIgnoresStyle()
{
    FormControl bar;
    // The sheet as built under the style that init() sets, kept as the measure for the others.
    const QString sheet = bar.form()->btn_stop->styleSheet();
    // Runs through all styles by number; picture folder and sheet have to stay the same for each.
    for (int style = 0; style < StyleCount; ++style) {
        VEXA_global::CurStyle = VexaPlayer_Style(style);
        bar.initVexaPlayerStyle();
        QCOMPARE(bar.artworkFolder(), QString(":/image/ZENTROKStyle/"));
        QCOMPARE(bar.form()->btn_stop->styleSheet(), sheet);
    }
}

// g is the side of the square buttons. It agrees with int(2.962 * h / 100): 675 gives 19.99 and so
// 19, 1080 gives 31.98 and so 31. The fraction is cut off and not rounded, so a rounded result
// would be a pixel too large.
void TestFormControl::initSize_data()
{
    QTest::addColumn<int>("w");
    QTest::addColumn<int>("h");
    QTest::addColumn<int>("g");
    QTest::addColumn<QSize>("sync");
    QTest::addColumn<QSize>("okCancel");
    QTest::addColumn<QSize>("okIcon");
    QTest::addColumn<QSize>("cancelIcon");
    QTest::addColumn<int>("font");
    QTest::addColumn<int>("title");
    // Kept as text, since they are compared with the style sheets as printed. The second value
    // equals 0.00695 for each pixel of width above 1200: 720 pixels give 5.004 and 166 give
    // 1.1537.
    QTest::addColumn<QStringList>("paddings");
    QTest::addColumn<int>("thin");
    QTest::newRow("1200x675") << 1200 << 675 << 19 << QSize(24, 19) << QSize(101, 19) << QSize(20, 15)
                              << QSize(15, 15) << 13 << 25 << QStringList({"25", "0", "1", "17"}) << 2;
    QTest::newRow("1920x1080") << 1920 << 1080 << 31 << QSize(39, 31) << QSize(162, 31) << QSize(33, 25)
                               << QSize(25, 25) << 21 << 33
                               << QStringList({"25", "5.004", "7.00005", "18.0001"}) << 5;
    QTest::newRow("1366x768") << 1366 << 768 << 22 << QSize(28, 22) << QSize(115, 22) << QSize(23, 18)
                              << QSize(18, 18) << 15 << 26
                              << QStringList({"25", "1.1537", "2.38334", "17.2306"}) << 2;
}

void TestFormControl::initSize()
{
    QFETCH(int, w);
    QFETCH(int, h);
    QFETCH(int, g);
    QFETCH(QSize, sync);
    QFETCH(QSize, okCancel);
    QFETCH(QSize, okIcon);
    QFETCH(QSize, cancelIcon);
    QFETCH(int, font);
    QFETCH(int, title);
    QFETCH(QStringList, paddings);
    QFETCH(int, thin);

    FormControl bar;
    // The third argument is the width the bar may take, and comes back below as the maximum width
    // of the play row.
    bar.initSize(w, h, w - 100);
    Ui_FormControl *ui = bar.form();
    for (QPushButton *b : {ui->btn_paly, ui->btn_next_2}) {
        QCOMPARE(b->maximumSize(), QSize(g, g));
        QCOMPARE(b->iconSize(), QSize(g, g));
    }
    for (QPushButton *b :
         {bar.fullscreenButton(), bar.pipButton(), bar.editPlayButton(), bar.editStepNButton()}) {
        // Minimum and maximum are equal, so the layout can neither stretch nor squeeze these
        // buttons.
        QCOMPARE(b->minimumSize(), QSize(g, g));
        QCOMPARE(b->maximumSize(), QSize(g, g));
    }
    QCOMPARE(bar.syncButton()->maximumSize(), sync);
    QCOMPARE(bar.syncButton()->iconSize(), sync);
    QCOMPARE(ui->ed_btn_ok->maximumSize(), okCancel);
    QCOMPARE(ui->ed_btn_cancel->minimumSize(), okCancel);
    QCOMPARE(ui->ed_btn_ok->iconSize(), okIcon);
    QCOMPARE(ui->ed_btn_cancel->iconSize(), cancelIcon);
    for (QWidget *widget : std::initializer_list<QWidget *>{
             ui->label_lefttime, ui->ed_btn_ok, ui->min_end_lineEdit, ui->label_2, bar.syncButton()})
        QCOMPARE(widget->font().pixelSize(), font);
    QCOMPARE(ui->ed_la_editmode->maximumHeight(), title);
    QCOMPARE(ui->btn_la_cut->maximumSize(), QSize(title, title));
    QCOMPARE(ui->f_playMode->maximumWidth(), w - 100);

    // In the order of the "paddings" column, as the loop below matches them by index.
    const QList<QLabel *> pads = {ui->startTimeLeftSpace, ui->startTimeRightSpace, ui->endTimeLeftSpace,
                                  ui->endTimeRightSpace};
    for (int i = 0; i < pads.size(); ++i)
        QCOMPARE(pads.at(i)->styleSheet(), QString("QLabel{padding-left:%1px;}").arg(paddings.at(i)));
    QCOMPARE(ui->curTimeTop->maximumHeight(), thin);
    QCOMPARE(ui->curTimeBottom->minimumHeight(), thin);
}

// The view height is not allowed to fall below the side of the buttons. At 675 that side is
// int(2.962 * 6.75) = 19, so the 20 expected here comes from the formula.
void TestFormControl::barHeights_data()
{
    QTest::addColumn<int>("h");
    QTest::addColumn<int>("view");
    QTest::addColumn<int>("edit");
    QTest::newRow("675") << 675 << 20 << 95;
    QTest::newRow("768") << 768 << 22 << 107;
    QTest::newRow("1080") << 1080 << 31 << 148;
    // The buttons' side (int(2.962 * 10.25) = 30) outgrows the formula's 29.
    QTest::newRow("1025: as tall as its buttons") << 1025 << 30 << 140;
}

void TestFormControl::barHeights()
{
    QFETCH(int, h);
    QFETCH(int, view);
    QFETCH(int, edit);
    QCOMPARE(transportBarViewHeight(h), view);
    QCOMPARE(transportBarEditHeight(h), edit);
}

void TestFormControl::cutTimeFieldsShowTheirDigits_data()
{
    QTest::addColumn<int>("w");
    QTest::addColumn<int>("h");
    QTest::newRow("1200x675") << 1200 << 675;
    QTest::newRow("1920x1080") << 1920 << 1080;
    QTest::newRow("2560x1440") << 2560 << 1440;
    QTest::newRow("3840x2160") << 3840 << 2160;
}

void TestFormControl::cutTimeFieldsShowTheirDigits()
{
    // The edit bar as the main window sizes it: each field draws both its digits whole, within the 2 pixels a
    // line edit keeps clear on either side (a text too wide scrolls its first digit out) and within its
    // height, and the fields stay inside the bar.
    QFETCH(int, w);
    QFETCH(int, h);
    QWidget window;
    // The fields are checked with the text they have when the bar is first shown; nothing is
    // typed.
    FormControl *bar = showEditBar(window, w, h);
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    Ui_FormControl *ui = bar->form();
    for (QLineEdit *field :
         {ui->min_start_lineEdit, ui->sec_start_lineEdit, ui->min_end_lineEdit, ui->sec_end_lineEdit}) {
        {
            const QString digits = field->text();
            QCOMPARE(digits.size(), 2);
            // Painting the field into this device gives the text that was drawn and the space it
            // took, which the widget's own text() cannot tell.
            DrawnTexts texts(field->size());
            field->render(&texts);
            const QRectF drawn = texts.extent();
            QCOMPARE(texts.text(), digits);
            // A digit scrolled out to the left is still part of the drawn text, so the extent is
            // needed as well. In a field 30 pixels wide the digits have to lie between 2 and 28.
            QVERIFY2(drawn.left() >= 2 && drawn.right() <= field->width() - 2 && drawn.top() >= 0 &&
                         drawn.bottom() <= field->height(),
                     qPrintable(QStringLiteral("%1 \"%2\" drawn from %3,%4 to %5,%6 in %7x%8")
                                    .arg(field->objectName(), digits)
                                    .arg(drawn.left())
                                    .arg(drawn.top())
                                    .arg(drawn.right())
                                    .arg(drawn.bottom())
                                    .arg(field->width())
                                    .arg(field->height())));
        }
        // The field is not necessarily a direct child of the bar, so its corner is mapped to the
        // bar before the comparison.
        QVERIFY(bar->rect().contains(QRect(field->mapTo(bar, QPoint()), field->size())));
    }
}

void TestFormControl::editSliderKeepsItsWidthWhateverTheTime_data()
{
    QTest::addColumn<int>("w");
    QTest::addColumn<int>("h");
    QTest::newRow("1200x675") << 1200 << 675;
    QTest::newRow("1920x1080") << 1920 << 1080;
}

void TestFormControl::editSliderKeepsItsWidthWhateverTheTime()
{
    // The position label beside the edit slider changes with every report while a range
    // plays: the slider keeps its width, and with it the range and a drag under way (a
    // slider whose width changes lays its markers out afresh).
    QFETCH(int, w);
    QFETCH(int, h);
    QWidget window;
    FormControl *bar = showEditBar(window, w, h);
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    SliderStyle *slider = bar->getEditSlider();
    // 2500 is the 25 seconds of the length text set below.
    slider->setRange(2500);
    slider->grab(); // the first paint lays the markers out
    // Can be set once the markers are laid out, which is why the first paint is forced above. 800
    // and 2000 are the seconds 8 and 20 that have to survive the loop.
    slider->setLowerValue(800);
    slider->setUpperValue(2000);
    const int width = slider->width();
    QString length = QStringLiteral("00:25");
    bar->setEditRightTimeText(length);
    // Digits differ in width in many fonts, so the times mix narrow and wide ones: "11:11" against
    // "00:00" and "48:08". Some lie past the 25 seconds, as nothing but the label is written.
    for (const char *time : {"00:08", "00:11", "00:10", "11:11", "00:00", "48:08", "59:59"}) {
        QString text = QString::fromLatin1(time);
        bar->setEditLeftTimeText(text);
        // A label whose size hint changes asks its layout to run again through a posted
        // LayoutRequest. Delivering it here makes any effect on the slider show up before the
        // width is compared.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        // Forces a repaint, in which a slider of a new width would place its markers afresh and
        // lose the range compared below.
        slider->grab();
        QVERIFY2(slider->width() == width,
                 qPrintable(QStringLiteral("at %1 the slider is %2 wide, at first %3")
                                .arg(text)
                                .arg(slider->width())
                                .arg(width)));
        QCOMPARE(slider->getEditStartTime() / 100, 8);
        QCOMPARE(slider->getEditEndTime() / 100, 20);
        // The label shows the whole time.
        QVERIFY(QFontMetrics(bar->form()->label_lefttime->font()).horizontalAdvance(text) <=
                bar->form()->label_lefttime->width());
    }
}

QTEST_MAIN(TestFormControl)
#include "tst_formcontrol.moc"
