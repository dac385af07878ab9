/*
 * Checks the frames around the player: the layout tree, margins and style sheets of FormPlayer,
 * the sizes FormPlayerBack takes on, and the signals QLabelCustomized sends for mouse and wheel
 * input. Each test builds its own object on the stack, so the tests share no state and can run in
 * any order. Where a function has a partner ending in _data, it runs once per row of that table.
 * Most checks read values straight after a setter; just the control area is measured in a shown
 * window, because its size comes from the layouts.
 */
#include <QtTest>

#include "formplayer.h"
#include "formplayerback.h"
#include "qlabelcustomized.h"

#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QWheelEvent>

class TestPlayerFrames : public QObject
{
    Q_OBJECT

private slots:
    void formTree();
    void styleUsesThisEditionsFrames();
    void videoTopMargin_data();
    void videoTopMargin();
    void controlLayoutRoundTrip();
    void backgroundSize_data();
    void backgroundSize();
    void backgroundWithoutPicture();
    void labelPress_data();
    void labelPress();
    void labelDoubleClick_data();
    void labelDoubleClick();
    void labelMoveAndWheel();
};

namespace {

QMargins margins(const QGridLayout *layout)
{
    return layout->contentsMargins();
}

} // namespace

// Neither initStyle() nor setResize() has been called here, so these are the values the
// constructor alone leaves behind.
void TestPlayerFrames::formTree()
{
    FormPlayer player;
    const Ui_FormPlayer *ui = player.form();
    QCOMPARE(player.objectName(), QStringLiteral("FormPlayer"));
    QCOMPARE(ui->mainGridWidget->geometry(), QRect(0, 0, 1200, 650));
    QCOMPARE(ui->gridLayout->columnStretch(0), 89);
    QCOMPARE(ui->gridLayout->columnStretch(1), 57);
    QCOMPARE(ui->leftGridLayout->rowStretch(1), 2);
    QCOMPARE(ui->leftGridLayout->rowStretch(2), 1);
    QCOMPARE(ui->rightGridLayout->rowStretch(1), 2);
    QCOMPARE(ui->playerMainGridLayout->rowStretch(0), 73);
    QCOMPARE(ui->playerMainGridLayout->rowStretch(1), 25);
    QCOMPARE(ui->gridLayout_6->rowStretch(2), 8);
    QCOMPARE(margins(ui->controlGridLayout), QMargins(0, 5, 0, 5));
    QCOMPARE(margins(ui->mapGridLayout), QMargins(2, 3, 2, 3));
    QCOMPARE(margins(ui->listGridLayout), QMargins(3, 3, 3, 3));

    // Each area lands where the rest of the player expects it.
    QCOMPARE(player.findChild<QWidget *>(QStringLiteral("playerbackWidget")), ui->playerbackWidget);
    int row, column, rowSpan, columnSpan;
    ui->leftGridLayout->getItemPosition(ui->leftGridLayout->indexOf(ui->playerbackWidget), &row, &column,
                                        &rowSpan, &columnSpan);
    // QPoint serves as a pair of row and column here, not as a position in pixels. One comparison
    // then covers both numbers.
    QCOMPARE(QPoint(row, column), QPoint(1, 0));
    ui->rightGridLayout->getItemPosition(ui->rightGridLayout->indexOf(ui->listGridWidget), &row, &column,
                                         &rowSpan, &columnSpan);
    QCOMPARE(QPoint(row, column), QPoint(2, 0));

    // Setters put their object into row 0, column 0 of their area.
    auto *slider = new QWidget;
    player.setSliderWidget(slider);
    QCOMPARE(ui->sliderGridLayout->itemAtPosition(0, 0)->widget(), slider);
    auto *list = new QWidget;
    player.setListWidget(list);
    QCOMPARE(ui->listGridLayout->itemAtPosition(0, 0)->widget(), list);
    // An empty alignment lets the list fill its whole cell. With any flag set it would shrink to
    // its size hint in that direction.
    QCOMPARE(ui->listGridLayout->itemAtPosition(0, 0)->alignment(), Qt::Alignment());
    auto *video = new QGridLayout;
    player.setPlayerLayout(video);
    QCOMPARE(ui->playerGridLayout->itemAtPosition(0, 0)->layout(), video);
}

// The name in each selector must match the object name of the widget, or the rule applies to
// nothing. It also keeps the frame from spreading to child widgets, which a plain QWidget rule
// would do.
void TestPlayerFrames::styleUsesThisEditionsFrames()
{
    FormPlayer player;
    player.initStyle();
    const Ui_FormPlayer *ui = player.form();
    QCOMPARE(ui->playerbackWidget->styleSheet(),
             QStringLiteral("QWidget#playerbackWidget { border-image:url(:/image/ZENTROKStyle/window_main);"
                            "margin-left:5px;margin-right:5px; }"));
    QCOMPARE(ui->mapGridWidget->styleSheet(),
             QStringLiteral("QWidget#mapGridWidget { border-image:url(:/image/ZENTROKStyle/window_map); }"));
    QVERIFY(ui->displayDataGridWidget->styleSheet().contains(QStringLiteral("ZENTROKStyle/window_info)")));
    QVERIFY(ui->listGridWidget->styleSheet().contains(QStringLiteral("ZENTROKStyle/window_list)")));
    QVERIFY(ui->mainGridWidget->styleSheet().contains(QStringLiteral("bg_main.svg")));
}

// The margin is a whole number of pixels that grows with the window, from 6 at 675 high to 9 at
// 1080 high. The row with 1000 still expects 8, so the step to 9 comes somewhere above that
// height.
void TestPlayerFrames::videoTopMargin_data()
{
    QTest::addColumn<QSize>("window");
    QTest::addColumn<int>("top");
    QTest::newRow("minimum") << QSize(1200, 675) << 6;
    QTest::newRow("1440x810") << QSize(1440, 810) << 7;
    QTest::newRow("1000 high") << QSize(1600, 1000) << 8;
    QTest::newRow("1920x1080") << QSize(1920, 1080) << 9;
}

void TestPlayerFrames::videoTopMargin()
{
    QFETCH(QSize, window);
    QFETCH(int, top);
    FormPlayer player;
    player.setResize(window.width(), window.height());
    QCOMPARE(player.form()->mainGridWidget->size(), window);
    // Minimum and maximum are both the window size, so no layout can stretch or shrink the area.
    QCOMPARE(player.form()->mainGridWidget->minimumSize(), window);
    QCOMPARE(player.form()->mainGridWidget->maximumSize(), window);
    QCOMPARE(margins(player.form()->playerMainGridLayout), QMargins(0, top, 0, 0));
}

// Goes from view mode to edit mode and back, and expects the style sheet, margins and stretches of
// the start again. A value changed for edit mode but not restored for view mode would show up
// here.
void TestPlayerFrames::controlLayoutRoundTrip()
{
    FormPlayer player;
    player.initStyle();
    const Ui_FormPlayer *ui = player.form();
    // Kept from before the first change, so the way back is compared with what initStyle() really
    // set and not with a copy of the text.
    const QString viewSheet = ui->playerbackWidget->styleSheet();

    player.changeControlLayout(EditMode);
    QVERIFY(ui->playerbackWidget->styleSheet().contains(QStringLiteral("ZENTROKStyle/window_editmode);")));
    QCOMPARE(margins(ui->controlGridLayout), QMargins(0, 0, 0, 0));
    // Twice the stretch of view mode, so the row gets a larger share of the height while editing.
    QCOMPARE(ui->leftGridLayout->rowStretch(1), 4);

    player.changeControlLayout(ViewMode);
    QCOMPARE(ui->playerbackWidget->styleSheet(), viewSheet);
    QCOMPARE(margins(ui->controlGridLayout), QMargins(0, 5, 0, 5));
    QCOMPARE(ui->leftGridLayout->rowStretch(1), 2);
    QCOMPARE(ui->leftGridLayout->rowStretch(2), 1);

    // The control area follows the layout once shown.
    player.setResize(1200, 675);
    player.show();
    // Layouts hand out sizes when the window is shown; before that the control area has no
    // meaningful size to compare.
    QVERIFY(QTest::qWaitForWindowExposed(&player));
    QCOMPARE(player.getControlSize(), ui->controlGridWidget->size());
    QVERIFY(player.getControlSize().width() > 0);
}

// In edit mode the three rows fit 14 * (x / 100) + 6 with whole division: 675 gives 14 * 6 + 6 =
// 90, 99 gives 0 + 6 and 1080 gives 140 + 6. View mode adds nothing. The mode travels as int,
// which needs no metatype declaration for QFETCH.
void TestPlayerFrames::backgroundSize_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("expectedHeight");
    QTest::newRow("edit, 675") << int(EditMode) << 675 << 300 + 90;
    QTest::newRow("edit, 99") << int(EditMode) << 99 << 300 + 6;
    QTest::newRow("edit, 1080") << int(EditMode) << 1080 << 300 + 146;
    QTest::newRow("view") << int(ViewMode) << 675 << 300;
}

void TestPlayerFrames::backgroundSize()
{
    QFETCH(int, mode);
    QFETCH(int, x);
    QFETCH(int, expectedHeight);
    FormPlayerBack back;
    QCOMPARE(back.getFormWight(), 0);
    back.setFormSize(500, 300, OP_Mode(mode), x);
    QCOMPARE(back.getFormWight(), 500);
    // The getter returns the height that was asked for, without the addition for edit mode. The
    // widget and its label are taller.
    QCOMPARE(back.getFormHeight(), 300);
    QCOMPARE(back.minimumSize(), QSize(500, expectedHeight));
    QCOMPARE(back.maximumSize(), QSize(500, expectedHeight));
    QCOMPARE(back.pictureLabel()->size(), QSize(500, expectedHeight));
}

void TestPlayerFrames::backgroundWithoutPicture()
{
    // The resources hold neither background picture: the label stays empty
    // and nothing fails, also for the first call with no size yet.
    FormPlayerBack back;
    back.setFormSize(0, 0, ViewMode, 675);
    QCOMPARE(back.minimumSize(), QSize(0, 0));
    QCOMPARE(back.maximumSize(), QSize(0, 0));
    back.setFormSize(400, 200, EditMode, 675);
    // Returned by value, a missing picture is a null pixmap, so there is no pointer to check
    // first.
    QVERIFY(back.pictureLabel()->pixmap(Qt::ReturnByValue).isNull());
}

void TestPlayerFrames::labelPress_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("clicks");
    QTest::newRow("left") << int(Qt::LeftButton) << 1;
    QTest::newRow("right") << int(Qt::RightButton) << 0;
    QTest::newRow("middle") << int(Qt::MiddleButton) << 0;
}

void TestPlayerFrames::labelPress()
{
    QFETCH(int, button);
    QFETCH(int, clicks);
    QLabelCustomized label;
    label.resize(200, 100);
    QSignalSpy click(&label, &QLabelCustomized::click_left);
    QSignalSpy press(&label, &QLabelCustomized::setMousePressValue);
    QPoint seen;
    // The event lives only while the signal is delivered, so its position is copied here. The
    // pointer kept by the spy must not be followed later.
    connect(&label, &QLabelCustomized::setMousePressValue, this, [&](QMouseEvent *e) { seen = e->pos(); });
    QTest::mousePress(&label, Qt::MouseButton(button), {}, QPoint(20, 30));
    QCOMPARE(click.count(), clicks);
    // This signal goes out for each of the three buttons; click_left is the one limited to the
    // left button.
    QCOMPARE(press.count(), 1);
    QCOMPARE(seen, QPoint(20, 30));
}

void TestPlayerFrames::labelDoubleClick_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("doubles");
    QTest::newRow("left") << int(Qt::LeftButton) << 1;
    QTest::newRow("right") << int(Qt::RightButton) << 0;
}

// The double click is sent alone, with no press before it. QWidget's default handler for it calls
// mousePressEvent(), so the two zero counts show that the label does not fall back to that,
// whichever button is used.
void TestPlayerFrames::labelDoubleClick()
{
    QFETCH(int, button);
    QFETCH(int, doubles);
    QLabelCustomized label;
    QSignalSpy doubleClick(&label, &QLabelCustomized::click_left_double);
    QSignalSpy click(&label, &QLabelCustomized::click_left);
    QSignalSpy press(&label, &QLabelCustomized::setMousePressValue);
    QMouseEvent event(QEvent::MouseButtonDblClick, QPointF(5, 5), Qt::MouseButton(button),
                      Qt::MouseButton(button), Qt::NoModifier);
    QCoreApplication::sendEvent(&label, &event);
    QCOMPARE(doubleClick.count(), doubles);
    QCOMPARE(click.count(), 0);
    QCOMPARE(press.count(), 0);
}

void TestPlayerFrames::labelMoveAndWheel()
{
    QLabelCustomized label;
    QSignalSpy move(&label, &QLabelCustomized::setMouseMoveValue);
    QSignalSpy wheel(&label, &QLabelCustomized::setWheelValue);
    QSignalSpy wheelChanged(&label, &QLabelCustomized::wheelChanged);
    // A move has no button of its own; the held button is given in the second argument, as during
    // a drag.
    QMouseEvent moveEvent(QEvent::MouseMove, QPointF(10, 10), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&label, &moveEvent);
    QWheelEvent wheelEvent(QPointF(10, 10), QPointF(10, 10), QPoint(), QPoint(0, 120), Qt::NoButton,
                           Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(&label, &wheelEvent);
    QCOMPARE(move.count(), 1);
    QCOMPARE(wheel.count(), 1);
    // The label passes the wheel event on as it is and leaves the signal with a direction unsent.
    // VideoWidget turns such an event into a direction in setWheelValue().
    QCOMPARE(wheelChanged.count(), 0);
}

QTEST_MAIN(TestPlayerFrames)
#include "tst_playerframes.moc"
