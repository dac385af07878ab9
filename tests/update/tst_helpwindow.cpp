// The help window on its own: its form and look, the section tabs and the
// scroll tracking, the language table of pictures and offsets, the layout and
// fonts for a window size, maximise and restore, dragging, the window shape
// and closing.
#include "formfaq.h"
#include "framecustomized.h"
#include "framelesstestsupport.h"
#include "languagetable.h"
#include "ui_formfaq.h"
#include "vexa_global.h"

#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QtTest>

#include <memory>

namespace {

// Ends with a slash, so the expected paths are made by simply adding a file name.
const QString folder = QStringLiteral(":/image/ZENTROKStyle/");

// Which tab is lit, read from the tab style sheets: 1, 2 or 3 when exactly
// that tab shows the lit colour and the other two the unlit one, else 0.
int litTab(const FormFAQ &w)
{
    // In tab order, so index 0 to 2 becomes the result 1 to 3.
    const QList<QPushButton *> tabs = {w.form()->btn_1_1, w.form()->btn_1_2, w.form()->btn_1_3};
    int lit = 0;
    for (int i = 0; i < tabs.size(); ++i) {
        const QString sheet = tabs.at(i)->styleSheet();
        if (sheet.contains(QLatin1String("color:#ffffff"))) {
            // A second lit tab makes the state invalid, so the answer is 0 and not the first or
            // last one found.
            if (lit)
                return 0;
            lit = i + 1;
        } else if (!sheet.contains(QLatin1String("color:#727171"))) {
            // A tab with neither colour also counts as invalid, which catches a style sheet that
            // was never set or was replaced.
            return 0;
        }
    }
    return lit;
}

// The picture is shown at natural size, so the value of this bar can be compared directly with the
// section offsets, which are picture rows.
QScrollBar *vbar(const FormFAQ &w)
{
    return w.form()->graphicsView_2->verticalScrollBar();
}

} // namespace

class TestHelpWindow : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void formAndLook();
    void textsAndFirstShowFonts();
    void languageTable_data();
    void languageTable();
    void tabsJumpToSections();
    void scrollTracking_data();
    void scrollTracking();
    void tabWithoutPicture();
    void layoutForSize_data();
    void layoutForSize();
    void zoomByButtonAndTitleBar();
    void dragBlockedAfterButtonPress();
    void roundedAtEverySize();
    void closesByButtonAndEscape();

private:
    std::unique_ptr<FormFAQ> openWindow(Vexa_Language lang = English);
};

// Qt Test runs this before every test function and every data row. Some tests replace the global
// text table or the picture path; resetting them here keeps the tests independent of their order.
// The cleared path also means that a picture name found later was set by the window under test.
void TestHelpWindow::init()
{
    VEXA_global::currentLang = English;
    VEXA_global::CurStyle = WhiteStyle;
    VEXA_global::setLangFont(English);
    LanguageTable::loadLanguage(English);
    imageInstruction.clear();
}

// As the main window opens it.
std::unique_ptr<FormFAQ> TestHelpWindow::openWindow(Vexa_Language lang)
{
    auto w = std::make_unique<FormFAQ>(nullptr);
    w->initFormText();
    w->initVexaPlayerStyle(VEXA_global::CurStyle);
    // The picture is chosen before the window is shown, so the scroll range already fits it when
    // the tests start to scroll.
    w->changeLang(lang);
    w->move(100, 50);
    w->show();
    // Only a warning, because QVERIFY contains a plain return and cannot be used in a function
    // that returns a value.
    if (!QTest::qWaitForWindowExposed(w.get()))
        qWarning("help window not exposed");
    return w;
}

void TestHelpWindow::formAndLook()
{
    FormFAQ w(nullptr);
    QCOMPARE(w.size(), QSize(1165, 580));
    QCOMPARE(w.windowTitle(), QStringLiteral("Instruction"));
    QVERIFY(w.windowFlags() & Qt::FramelessWindowHint);
    QCOMPARE(w.windowModality(), Qt::ApplicationModal);
    QVERIFY(w.isWindow());
    // The scene is the window's own, released with it.
    QCOMPARE(w.form()->graphicsView_2->scene()->parent(), &w);
    QVERIFY(w.form()->graphicsView_2->scene()->items().isEmpty());
    // The picture view is the topmost widget over the grey panel.
    const QObjectList children = w.children();
    QVERIFY(children.indexOf(w.form()->graphicsView_2) > children.indexOf(w.form()->contentFrame));
    QVERIFY(children.indexOf(w.form()->gridFrame) < children.indexOf(w.form()->frame));
    QCOMPARE(litTab(w), 1);

    // Whatever style is asked for, this edition's artwork folder is used.
    w.initVexaPlayerStyle(BlackStyle);
    // Black was asked for, yet the sheets name the same folder as for the white style.
    QCOMPARE(w.form()->btn_close->styleSheet(),
             QStringLiteral("QPushButton{ border-image:url(%1pw_x.svg);background-color:#00000000;}"
                            "QPushButton:pressed { border-image:url(%1pw_x_selected.svg); }")
                 .arg(folder));
    QVERIFY(w.form()->btn_windowzoom->styleSheet().contains(folder + "pw_zoomin.svg"));
    QCOMPARE(w.form()->frame->styleSheet(),
             QStringLiteral("QFrame#frame { border-image:url(%1bg_title_about_openfolder_instruction);} ")
                 .arg(folder));
    QVERIFY(w.form()->label_stepImage1->styleSheet().contains(folder + "pw_share_step_icon"));
    QCOMPARE(w.form()->btn_close->size(), QSize(25, 25));
    // Applying a style must not disturb which tab is lit.
    QCOMPARE(litTab(w), 1);
}

void TestHelpWindow::textsAndFirstShowFonts()
{
    FormFAQ w(nullptr);
    w.initFormText();
    QCOMPARE(w.form()->la_title->text(), QStringLiteral("Instruction"));
    QCOMPARE(w.form()->btn_1_1->text(), QStringLiteral("Introduction of UI"));
    QCOMPARE(w.form()->btn_1_2->text(), QStringLiteral("Edit your Video"));
    QCOMPARE(w.form()->btn_1_3->text(), QStringLiteral("Share your Video"));
    // The sizes before the first show come from the form texts step; the layout for the window
    // size replaces them below.
    QCOMPARE(w.form()->la_title->font().pixelSize(), 31);
    QCOMPARE(w.form()->btn_1_3->font().pixelSize(), 17);
    QCOMPARE(w.form()->la_title->font().family(), VEXA_global::curFontString);

    // The first show lays the window out for its size: 20 and 12 pixels.
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // The title takes 3.6 percent of the window height, cut to a whole number: 3.6 * 580 / 100 =
    // 20.88 gives 20.
    QCOMPARE(w.form()->la_title->font().pixelSize(), 20);
    for (QPushButton *tab : {w.form()->btn_1_1, w.form()->btn_1_2, w.form()->btn_1_3})
        QCOMPARE(tab->font().pixelSize(), 12);

    // Another language's texts, with the table's escapes cleaned.
    VEXA_global::FAQ_List = QStringList{"FAQ", "\"Hilfe\"", "unused", "Eins\\nzwei", "Zwei", "Drei"};
    w.initFormText();
    QCOMPARE(w.form()->la_title->text(), QStringLiteral("Hilfe"));
    QCOMPARE(w.form()->btn_1_1->text(), QStringLiteral("Eins\nzwei"));
    QCOMPARE(w.form()->btn_1_3->text(), QStringLiteral("Drei"));
}

void TestHelpWindow::languageTable_data()
{
    // The language is passed as a plain number so that values outside the enumeration can be
    // tested as well.
    QTest::addColumn<int>("lang");
    QTest::addColumn<QString>("picture");
    // offset2 and offset3 are the picture rows where sections 2 and 3 begin. They differ per
    // language, so a picture and its offsets have to be changed together.
    QTest::addColumn<int>("offset2");
    QTest::addColumn<int>("offset3");
    QTest::addColumn<bool>("shown");

    QTest::newRow("English") << 0 << "instruction_en.jpg" << 1945 << 4453 << true;
    QTest::newRow("German") << 1 << "instruction_de.jpg" << 1980 << 4465 << true;
    QTest::newRow("French") << 2 << "instruction_fr.jpg" << 1935 << 4445 << true;
    QTest::newRow("Dutch") << 3 << "instruction_nl.jpg" << 1908 << 4385 << true;
    QTest::newRow("Italian") << 4 << "instruction_it.jpg" << 1915 << 4395 << true;
    QTest::newRow("Spanish") << 5 << "instruction_es.jpg" << 1919 << 4409 << true;
    QTest::newRow("Portuguese") << 6 << "instruction_pt.jpg" << 1920 << 4390 << true;
    QTest::newRow("Russian") << 7 << "instruction_ru.jpg" << 1875 << 4350 << true;
    QTest::newRow("Polish") << 8 << "instruction_pl.jpg" << 1915 << 4386 << true;
    QTest::newRow("Czech") << 9 << "instruction_cs.jpg" << 1990 << 4475 << true;
    QTest::newRow("Romanian") << 10 << "instruction_ro.jpg" << 1930 << 4410 << true;
    // Traditional Chinese has no picture in this edition: an empty view, but
    // its offsets still apply.
    QTest::newRow("Chinese") << 11 << "instruction_zh-tw.jpg" << 3048 << 6771 << false;
    // 12 is one past the last row and -1 lies before the first; both must fall back to the English
    // entry instead of reading outside the table.
    QTest::newRow("past the table") << 12 << "instruction_en.jpg" << 1945 << 4453 << true;
    QTest::newRow("negative") << -1 << "instruction_en.jpg" << 1945 << 4453 << true;
}

void TestHelpWindow::languageTable()
{
    QFETCH(int, lang);
    QFETCH(QString, picture);
    QFETCH(int, offset2);
    QFETCH(int, offset3);
    QFETCH(bool, shown);

    auto w = openWindow(Vexa_Language(lang));
    QCOMPARE(imageInstruction, folder + picture);
    QCOMPARE(w->sectionOffset(1), 0);
    QCOMPARE(w->sectionOffset(2), offset2);
    QCOMPARE(w->sectionOffset(3), offset3);
    const QList<QGraphicsItem *> items = w->form()->graphicsView_2->scene()->items();
    // One item is expected even when the picture is missing; that item is then empty.
    QCOMPARE(items.size(), 1);
    const QRectF bounds = items.first()->boundingRect();
    if (shown) {
        // At natural size, so the offsets are picture rows.
        QCOMPARE(bounds.size(), QSizeF(1004, 9272));
        // Scrolled to the end, the last rows show (the view is about 440 rows high).
        QVERIFY2(vbar(*w)->maximum() > 9272 - 480 && vbar(*w)->maximum() < 9272 - 400,
                 qPrintable(QString::number(vbar(*w)->maximum())));
    } else {
        QVERIFY(bounds.isEmpty());
        // Nothing to scroll: every position asked for is clamped to 0.
        QCOMPARE(vbar(*w)->maximum(), 0);
    }
    // The picture starts at its top with tab 1 lit.
    QCOMPARE(vbar(*w)->value(), 0);
    QCOMPARE(litTab(*w), 1);

    // Choosing the language again keeps one picture item and the position.
    vbar(*w)->setValue(30);
    w->changeLang(Vexa_Language(lang));
    QCOMPARE(w->form()->graphicsView_2->scene()->items().size(), 1);
    QCOMPARE(vbar(*w)->value(), shown ? 30 : 0);
}

void TestHelpWindow::tabsJumpToSections()
{
    auto w = openWindow();
    QSignalSpy scrolled(vbar(*w), &QScrollBar::valueChanged);

    QTest::mouseClick(w->form()->btn_1_2, Qt::LeftButton);
    QCOMPARE(vbar(*w)->value(), 1945);
    // The jump is a single change of the scroll bar, with no steps in between. Scroll tracking
    // ignores a value exactly on an offset, so the light set by the tab press stays.
    QCOMPARE(scrolled.count(), 1); // the notice at exactly 1945 kept tab 2 lit
    QCOMPARE(litTab(*w), 2);
    QCOMPARE(
        w->form()->btn_1_1->styleSheet(),
        QStringLiteral("QPushButton {background:#00000000;text-align:center; border:none; color:#727171}"));
    QCOMPARE(
        w->form()->btn_1_2->styleSheet(),
        QStringLiteral("QPushButton {background:#00000000;text-align:center; border:none; color:#ffffff}"));

    QTest::mouseClick(w->form()->btn_1_3, Qt::LeftButton);
    // Exactly on offset 3, so here too the light comes from the tab press and not from the
    // tracking.
    QCOMPARE(vbar(*w)->value(), 4453);
    QCOMPARE(litTab(*w), 3);

    QTest::mouseClick(w->form()->btn_1_1, Qt::LeftButton);
    QCOMPARE(vbar(*w)->value(), 0);
    QCOMPARE(litTab(*w), 1);
}

void TestHelpWindow::scrollTracking_data()
{
    // litBefore is the tab lit before the move. It matters only where the tracking leaves the
    // light alone.
    QTest::addColumn<int>("litBefore");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("litAfter");

    QTest::newRow("top") << 3 << 0 << 1;
    QTest::newRow("inside section 1") << 2 << 1000 << 1;
    QTest::newRow("last row of section 1") << 3 << 1944 << 1;
    // The borders are exclusive on both sides: below 1945 lights tab 1, 1946 to 4452 lights tab 2,
    // and from 4454 on tab 3. On 1945 and 4453 themselves nothing changes. This lets a tab jump
    // land on its offset without the tracking undoing its light.
    QTest::newRow("on offset 2 keeps tab 1") << 1 << 1945 << 1;
    QTest::newRow("on offset 2 keeps tab 3") << 3 << 1945 << 3;
    QTest::newRow("one past offset 2") << 1 << 1946 << 2;
    QTest::newRow("last row of section 2") << 3 << 4452 << 2;
    QTest::newRow("on offset 3 keeps tab 2") << 2 << 4453 << 2;
    QTest::newRow("on offset 3 keeps tab 1") << 1 << 4453 << 1;
    QTest::newRow("one past offset 3") << 2 << 4454 << 3;
    QTest::newRow("far down") << 1 << 8000 << 3;
}

void TestHelpWindow::scrollTracking()
{
    QFETCH(int, litBefore);
    QFETCH(int, value);
    QFETCH(int, litAfter);

    auto w = openWindow();
    // setValue clamps to the maximum without notice, so the range must reach the largest row,
    // 8000.
    QVERIFY(vbar(*w)->maximum() >= 8000);
    {
        // Moves to a start position without running the tracking. The start must differ from the
        // tested value, because setValue emits nothing when the value stays the same; the row for
        // 0 would otherwise test nothing, as the bar begins at 0. The blocker ends with the block,
        // so the later move is seen.
        const QSignalBlocker quiet(vbar(*w));
        vbar(*w)->setValue(value == 500 ? 600 : 500);
    }
    // Set after the silent move and before the real one, so the expected light can only come from
    // this call or from the tracking.
    if (litBefore == 1)
        w->setLight_1();
    else if (litBefore == 2)
        w->setLight_2();
    else
        w->setLight_3();
    vbar(*w)->setValue(value);
    QCOMPARE(litTab(*w), litAfter);
}

void TestHelpWindow::tabWithoutPicture()
{
    // A window that never chose a language, and one whose picture is missing.
    for (const bool chooseChinese : {false, true}) {
        auto w = std::make_unique<FormFAQ>(nullptr);
        w->initFormText();
        if (chooseChinese)
            w->changeLang(Chinese);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        QCOMPARE(vbar(*w)->maximum(), 0);
        // The jump is clamped to 0, where the bar already stands, so valueChanged is not emitted
        // and the tracking does not run. The tab must be lit by the press itself.
        QTest::mouseClick(w->form()->btn_1_2, Qt::LeftButton);
        QCOMPARE(vbar(*w)->value(), 0);
        QCOMPARE(litTab(*w), 2);
        QTest::mouseClick(w->form()->btn_1_3, Qt::LeftButton);
        QCOMPARE(vbar(*w)->value(), 0);
        QCOMPARE(litTab(*w), 3);
    }
}

void TestHelpWindow::layoutForSize_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("titlePixels");
    QTest::addColumn<int>("tabPixels");

    // Both font sizes follow the height alone. The title is 3.6 percent: 1000 gives 36 and 450
    // gives 16.2, cut to 16. The tab values match 2.2 percent: 12.76, 22 and 9.9, cut to 12, 22
    // and 9.
    QTest::newRow("normal") << QSize(1165, 580) << 20 << 12;
    QTest::newRow("maximised to 1000 high") << QSize(1700, 1000) << 36 << 22;
    QTest::newRow("small") << QSize(800, 450) << 16 << 9;
}

void TestHelpWindow::layoutForSize()
{
    QFETCH(QSize, size);
    QFETCH(int, titlePixels);
    QFETCH(int, tabPixels);

    auto w = openWindow();
    // Goes through the base class, so QWidget's own resize is the one called.
    static_cast<QWidget &>(*w).resize(size);
    const int width = size.width(), height = size.height();
    // The resize may arrive later through the event loop. Once this frame has the new size the
    // layout has run, and the checks below can compare without waiting.
    QTRY_COMPARE(w->form()->gridFrame->size(), size);
    const Ui_FormFAQ &ui = *w->form();
    // At 1165 x 580 the panel is 915 x 490 and the view 880 x 455; both keep their top left corner
    // and grow to the right and downwards.
    QCOMPARE(ui.contentFrame->size(), QSize(width - 250, height - 90));
    QCOMPARE(ui.graphicsView_2->size(), QSize(width - 285, height - 125));
    QCOMPARE(ui.frame->size(), QSize(width, 51));
    // The two buttons keep their distance from the right edge: at a width of 1165 they start at x
    // 1075 and 1115.
    QCOMPARE(ui.btn_windowzoom->geometry(), QRect(width - 90, 10, 31, 31));
    QCOMPARE(ui.btn_close->pos(), QPoint(width - 50, 13));
    QCOMPARE(ui.dividing_line->geometry(), QRect(210, 69, 10, height - 80));
    // The frame is as large as the window but starts 50 pixels down, so its lowest 50 rows lie
    // outside the window.
    QCOMPARE(ui.gridFrame->pos(), QPoint(0, 50));
    QCOMPARE(ui.la_title->font().pixelSize(), titlePixels);
    for (QPushButton *tab : {ui.btn_1_1, ui.btn_1_2, ui.btn_1_3})
        QCOMPARE(tab->font().pixelSize(), tabPixels);
    // Positions that never move.
    QCOMPARE(ui.contentFrame->pos(), QPoint(230, 80));
    QCOMPARE(ui.graphicsView_2->pos(), QPoint(248, 96));
    QCOMPARE(ui.btn_1_3->geometry(), QRect(20, 280, 180, 61));
}

void TestHelpWindow::zoomByButtonAndTitleBar()
{
    auto w = openWindow();
    // Reads the style sheet anew on each call, so one name serves before and after every change of
    // state.
    const auto zoomArt = [&w] { return w->form()->btn_windowzoom->styleSheet(); };
    const QString zoomIn =
        QStringLiteral("QPushButton{ border-image:url(%1pw_zoomin.svg);background-color:#00000000;}"
                       "QPushButton:pressed { border-image:url(%1pw_zoomin_selected.svg); }")
            .arg(folder);
    const QString zoomOut =
        QStringLiteral("QPushButton{ border-image:url(%1pw_zoonout.svg);background-color:#00000000;}"
                       "QPushButton:pressed { border-image:url(%1pw_zoonout_selected.svg); }")
            .arg(folder);
    QCOMPARE(zoomArt(), zoomIn);

    QTest::mouseClick(w->form()->btn_windowzoom, Qt::LeftButton);
    QTRY_COMPARE(w->windowState(), Qt::WindowMaximized);
    QCOMPARE(zoomArt(), zoomOut);
    // The layout follows the maximised size.
    QTRY_COMPARE(w->form()->gridFrame->size(), w->size());
    // The maximised height depends on the screen, so the expected size is worked out from the
    // actual height.
    QCOMPARE(w->form()->la_title->font().pixelSize(), int(3.6 * w->height() / 100));

    QTest::mouseClick(w->form()->btn_windowzoom, Qt::LeftButton);
    QTRY_COMPARE(w->windowState(), Qt::WindowNoState);
    QCOMPARE(zoomArt(), zoomIn);
    // Restoring must bring back the size from before, and with it the fonts of that size.
    QTRY_COMPARE(w->size(), QSize(1165, 580));
    QTRY_COMPARE(w->form()->btn_1_1->font().pixelSize(), 12);
    QCOMPARE(w->form()->la_title->font().pixelSize(), 20);

    // A double click on the title bar does the same; it reaches the window
    // through the title label as well.
    QSignalSpy doubled(w->form()->frame, &FrameCustomized::doubleClicked);
    // Aimed at a free spot inside the 51 pixel high bar.
    QTest::mouseDClick(w->form()->frame, Qt::LeftButton, Qt::NoModifier, QPoint(500, 25));
    QCOMPARE(doubled.count(), 1);
    QTRY_COMPARE(w->windowState(), Qt::WindowMaximized);
    QCOMPARE(zoomArt(), zoomOut);
    QTest::mouseDClick(w->form()->la_title, Qt::LeftButton);
    // The click was sent to the label, yet the frame counted it: the label lets it pass on to its
    // parent.
    QCOMPARE(doubled.count(), 2);
    QTRY_COMPARE(w->windowState(), Qt::WindowNoState);
    QCOMPARE(zoomArt(), zoomIn);
}

void TestHelpWindow::dragBlockedAfterButtonPress()
{
    auto w = openWindow();
    w->move(100, 50);
    // The drag checks work with absolute positions, so the window system must have placed the
    // window first.
    QTRY_COMPARE(w->pos(), QPoint(100, 50));
    QWidget *body = w->form()->gridFrame; // below the tabs, left of the line

    // A press on the body stores the press point, halves rounded up.
    sendPress(body, QPointF(60.5, 380.4));
    QVERIFY(!w->isMoveBlocked());
    QCOMPARE(w->pressPosition(), QPoint(61, 430));
    sendDrag(w.get(), QPointF(400.5, 300.5));
    // The window goes to the mouse position less the press point: (401 - 61, 301 - 430) = (340,
    // -129). The drag position is rounded like the press, 400.5 to 401 and 300.5 to 301.
    QTRY_COMPARE(w->pos(), QPoint(401 - 61, 301 - 430));

    // After any button press the window does not follow the mouse...
    QTest::mousePress(w->form()->btn_1_2, Qt::LeftButton);
    QVERIFY(w->isMoveBlocked());
    // Releasing the button does not lift the block; the drag that follows is still ignored.
    QTest::mouseRelease(w->form()->btn_1_2, Qt::LeftButton);
    const QPoint before = w->pos();
    sendDrag(w.get(), QPointF(700, 500));
    // Gives a wrongly requested move the chance to take effect before the position is compared.
    QCoreApplication::processEvents();
    QCOMPARE(w->pos(), before);
    QTest::mousePress(w->form()->btn_windowzoom, Qt::LeftButton);
    QVERIFY(w->isMoveBlocked());

    // ...until the next press on the body, which clears the flag first.
    sendPress(w.get(), QPointF(10, 500));
    QVERIFY(!w->isMoveBlocked());
    QCOMPARE(w->pressPosition(), QPoint(10, 500));
    sendDrag(w.get(), QPointF(210, 650));
    // (210 - 10, 650 - 500) = (200, 150), measured from the new press point and not from the
    // earlier one.
    QTRY_COMPARE(w->pos(), QPoint(200, 150));
}

void TestHelpWindow::roundedAtEverySize()
{
    auto w = openWindow();
    QTRY_VERIFY(hasRoundedMask(*w));
    static_cast<QWidget &>(*w).resize(700, 400);
    w->repaint();
    QTRY_VERIFY(hasRoundedMask(*w));
    // The mask must have been made again for the new size; one left from 1165 x 580 would have
    // other bounds and cut the corners in the wrong place.
    QCOMPARE(w->mask().boundingRect().size(), QSize(700, 400));
}

void TestHelpWindow::closesByButtonAndEscape()
{
    for (const bool byEscape : {false, true}) {
        // Held by a guarded plain pointer because the window is deleted through deleteLater; a
        // smart pointer that owned it would delete it a second time.
        QPointer<FormFAQ> w = new FormFAQ(nullptr);
        w->initFormText();
        w->changeLang(English);
        QSignalSpy closed(w.data(), &FormFAQ::cloesd);
        // The window only announces that it was closed. Whoever opens it has to connect that
        // signal to the deletion, as is done here.
        connect(w.data(), &FormFAQ::cloesd, w.data(), &QObject::deleteLater);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.data()));
        if (byEscape) {
            QTest::keyClick(w.data(), Qt::Key_Escape);
        } else {
            // Press and release are sent apart, so the move block can be read before the release
            // closes the window.
            QTest::mousePress(w->form()->btn_close, Qt::LeftButton);
            QVERIFY(w->isMoveBlocked());
            QTest::mouseRelease(w->form()->btn_close, Qt::LeftButton);
        }
        QCOMPARE(closed.count(), 1);
        QVERIFY(!w.isNull()); // deleted once control is back in the event loop
        QVERIFY(!w->isVisible());
        QTRY_VERIFY(w.isNull());
    }

    // Other keys leave it open.
    FormFAQ w(nullptr);
    // This window lives on the stack, so the closing signal is not connected to deleteLater here.
    QSignalSpy closed(&w, &FormFAQ::cloesd);
    w.show();
    QTest::keyClick(&w, Qt::Key_Space);
    QVERIFY(w.isVisible());
    QCOMPARE(closed.count(), 0);
}

// Widgets need a full QApplication, which this macro creates.
QTEST_MAIN(TestHelpWindow)
#include "tst_helpwindow.moc"
