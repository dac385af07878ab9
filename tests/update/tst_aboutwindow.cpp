// The about window on its own: heading, tabs and their artwork, the about
// text with the version, the licence notice and the licence text from the
// resource, dragging, the window shape and closing.
#include "formabout.h"
#include "framelesstestsupport.h"
#include "languagetable.h"
#include "ui_formabout.h"
#include "version.h"
#include "vexa_global.h"

#include <QGridLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTabBar>
#include <QtTest>

#include <memory>

namespace {

// The prefix ends in a slash, so a picture name can be appended directly when the style sheets are
// searched.
const QString folder = QStringLiteral(":/image/ZENTROKStyle/");

// Renders the tab bar and samples one pixel 12 right of the tab's left edge and 12 above its
// centre. For a 180 by 57 tab at the origin, the centre row is 28 and the sample is (12, 16).
// Widget coordinates are used as image pixels, so this needs a device pixel ratio of 1.
QColor tabColour(QTabBar *bar, int index)
{
    const QImage image = bar->grab().toImage();
    const QRect r = bar->tabRect(index);
    return image.pixelColor(r.left() + 12, r.center().y() - 12);
}

} // namespace

class TestAboutWindow : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void headingTabsAndTexts();
    void quotesOnlyLeaveTheVersionCaption();
    void licenceTextFromTheResource();
    void pagesAndTabArtwork();
    void dragAndShape();
    void closeButtonClosesAndDeletes();

private:
    std::unique_ptr<FormAbout> openWindow();
};

// Qt Test calls this before each test function. The language, style and font settings are global,
// and quotesOnlyLeaveTheVersionCaption overwrites About_List, so they are set and the language
// table is loaded again here.
void TestAboutWindow::init()
{
    VEXA_global::currentLang = English;
    VEXA_global::CurStyle = WhiteStyle;
    VEXA_global::setLangFont(English);
    LanguageTable::loadLanguage(English);
}

// As the main window opens it.
std::unique_ptr<FormAbout> TestAboutWindow::openWindow()
{
    auto w = std::make_unique<FormAbout>(nullptr);
    w->initFormText();
    w->initVexaPlayerStyle(VEXA_global::CurStyle);
    w->show();
    // A window that is not exposed is only warned about: QVERIFY contains a plain return and
    // cannot be used in a function that returns a value.
    if (!QTest::qWaitForWindowExposed(w.get()))
        qWarning("about window not exposed");
    return w;
}

void TestAboutWindow::headingTabsAndTexts()
{
    auto w = openWindow();
    QCOMPARE(w->size(), QSize(1065, 568));
    QCOMPARE(w->windowTitle(), QStringLiteral("About"));
    QVERIFY(w->windowFlags() & Qt::FramelessWindowHint);
    QCOMPARE(w->windowModality(), Qt::ApplicationModal);

    // This is a reference into the window's own form, so it must not be used after `w` is gone.
    const Ui_FormAbout &ui = *w->form();
    QCOMPARE(ui.la_title_2->text(), QStringLiteral("About ZENTROK VIDEO PLAYER "));
    QCOMPARE(ui.la_title_2->font().pixelSize(), 27);
    QCOMPARE(ui.label_about1->font().pixelSize(), 17);
    QVERIFY(ui.label_about1->isHidden());
    QCOMPARE(ui.aboutTabWidget->count(), 2);
    QCOMPARE(ui.aboutTabWidget->tabText(0), QStringLiteral("About"));
    QCOMPARE(ui.aboutTabWidget->tabText(1), QStringLiteral("License"));
    QCOMPARE(ui.aboutTabWidget->currentIndex(), 0);
    QVERIFY(!w->findChild<QWidget *>(QStringLiteral("tab")));
    QVERIFY(!w->findChild<QWidget *>(QStringLiteral("tab_2")));

    // The version without the product title before its first underscore.
    const QString version = QStringLiteral("V1.5.8_") + QLatin1String(VER_EDITION_CODE);
    // The version itself holds an underscore, so the cut has to be at the first one: "ZENTROK
    // VIDEO PLAYER_V1.5.8_" plus the edition code becomes "V1.5.8_" plus that code. Cutting at the
    // last one would lose the number.
    QCOMPARE(QStringLiteral(VER_FILEVERSION_STR), QStringLiteral("ZENTROK VIDEO PLAYER_") + version);
    QCOMPARE(w->aboutText()->textFormat(), Qt::RichText);
    QCOMPARE(w->aboutText()->text(), VEXA_global::About_List.at(4) + "<br /><br />" +
                                         VEXA_global::About_List.at(5) + " " + version +
                                         "<br /><br /><br /><br /><br /><br />");
    QVERIFY(w->aboutText()->text().startsWith(QStringLiteral("Copyright")));
    QCOMPARE(w->noticeText()->text(),
             QStringLiteral("This software uses FFmpeg which is licensed under LGPLv2.1."));
}

void TestAboutWindow::quotesOnlyLeaveTheVersionCaption()
{
    // The table must be replaced before the window is built, because here the constructor alone
    // fills the texts. Row 1 is the heading, 2 and 3 the tab captions, 4 the notice and 5 the
    // version caption. Quotes go from row 5 only, where "Version": in quotes becomes plain
    // Version:, while rows 1 and 4 keep theirs.
    VEXA_global::About_List =
        QStringList{"About", "\"Heading\"", "One", "Two", "\"Notice\" & more", "\"Version\":", "unused"};
    FormAbout w(nullptr);
    QCOMPARE(w.form()->la_title_2->text(), QStringLiteral("\"Heading\" "));
    QCOMPARE(w.form()->aboutTabWidget->tabText(0), QStringLiteral("One"));
    QVERIFY(
        w.aboutText()->text().startsWith(QStringLiteral("\"Notice\" & more<br /><br />Version: V1.5.8_")));

    // A short table does no harm: the missing rows show as empty texts.
    VEXA_global::About_List = QStringList{"About"};
    FormAbout shortTable(nullptr);
    // The heading gets a trailing space whatever its row holds, so a missing row leaves a single
    // space and not an empty string.
    QCOMPARE(shortTable.form()->la_title_2->text(), QStringLiteral(" "));
    QCOMPARE(shortTable.form()->aboutTabWidget->count(), 2);
}

void TestAboutWindow::licenceTextFromTheResource()
{
    QFile resource(QStringLiteral(":/excel/LGPL.txt"));
    QVERIFY(resource.open(QIODevice::ReadOnly));
    const QByteArray bytes = resource.readAll();
    // CR LF after every line but the last, which has no line end.
    QVERIFY(!bytes.endsWith('\n') && !bytes.endsWith('\r'));
    // Equal counts mean that no line feed stands without its carriage return, so the split below
    // leaves no stray line feed inside a line.
    QCOMPARE(bytes.count('\n'), bytes.count("\r\n"));
    const QStringList lines = QString::fromUtf8(bytes).split(QStringLiteral("\r\n"));
    QVERIFY(lines.first().contains(QStringLiteral("GNU LESSER GENERAL PUBLIC LICENSE")));
    // QStringList::indexOf matches an expression against the whole string, hence the leading
    // wildcard here and the leading blanks allowed below. The bound of 400 places the zlib text
    // far down the list, and also fails if it is not found, since that gives -1.
    QVERIFY(lines.indexOf(QRegularExpression(QStringLiteral(".*Version 2\\.1, February 1999"))) >= 0);
    QVERIFY(lines.indexOf(QRegularExpression(QStringLiteral("\\s*zlib/libpng License"))) > 400);

    FormAbout w(nullptr);
    QCOMPARE(w.licenseText()->textFormat(), Qt::PlainText);
    // Each line of the resource followed by one line feed, the last included.
    QCOMPARE(w.licenseText()->text(), lines.join(QLatin1Char('\n')) + QLatin1Char('\n'));
}

void TestAboutWindow::pagesAndTabArtwork()
{
    auto w = openWindow();
    const Ui_FormAbout &ui = *w->form();
    QWidget *aboutPage = ui.aboutTabWidget->widget(0);
    QWidget *licensePage = ui.aboutTabWidget->widget(1);
    QCOMPARE(aboutPage->objectName(), QStringLiteral("frameLayout2"));
    QCOMPARE(licensePage->objectName(), QStringLiteral("frameLayout"));
    QVERIFY(aboutPage->isAncestorOf(w->aboutText()));
    QCOMPARE(w->licenseArea()->parentWidget(), licensePage);
    QVERIFY(w->licenseArea()->widgetResizable());
    QWidget *content = w->licenseArea()->widget();
    QCOMPARE(content->objectName(), QStringLiteral("contentLayout"));
    auto *grid = qobject_cast<QGridLayout *>(content->layout());
    QVERIFY(grid);
    QCOMPARE(grid->itemAtPosition(0, 0)->widget(), w->noticeText());
    QCOMPARE(grid->itemAtPosition(1, 0)->widget(), w->separator());
    QCOMPARE(grid->itemAtPosition(2, 0)->widget(), w->licenseText());
    QCOMPARE(QList<int>({grid->rowStretch(0), grid->rowStretch(1), grid->rowStretch(2)}),
             QList<int>({5, 1, 50}));
    QCOMPARE(grid->spacing(), 0);

    // Whatever style is asked for, this edition's artwork folder is used.
    w->initVexaPlayerStyle(BlackStyle);
    const QString sheet = ui.aboutTabWidget->styleSheet();
    // The closing bracket belongs to the search. Without it "about_button01" would also be found
    // inside "about_button01_selected", and a missing plain picture would go unnoticed.
    for (const char *name :
         {"about_button01", "about_button01_selected", "about_button02", "about_button02_selected"})
        QVERIFY2(sheet.contains(folder + name + ')'), name);
    QCOMPARE(ui.btn_close->size(), QSize(25, 25));
    QVERIFY(licensePage->styleSheet().contains(folder + "about_square"));

    // Drawn: the selected tab shows its selected picture (the pressed colour),
    // the other its plain one; the first and second tab each keep their pair.
    QTabBar *bar = ui.aboutTabWidget->tabBar();
    const QColor selected(0x35, 0x3D, 0xF4), plain(0x3A, 0x3B, 0x3E);
    QCOMPARE(bar->tabRect(0).size(), QSize(180, 52 + 5)); // 5 pixels of margin below
    QCOMPARE(tabColour(bar, 0), selected);
    QCOMPARE(tabColour(bar, 1), plain);
    ui.aboutTabWidget->setCurrentIndex(1);
    QCOMPARE(tabColour(bar, 0), plain);
    QCOMPARE(tabColour(bar, 1), selected);
    // The first tab's pictures are rounded on the left, the second's on the right.
    const QImage image = bar->grab().toImage();
    // The second tab is selected by now, so the first shows its plain picture. Near its top left
    // corner the colour must differ from the plain one because of the rounding, while the second
    // tab is square there and shows its full selected colour.
    QVERIFY(image.pixelColor(bar->tabRect(0).topLeft() + QPoint(1, 1)) != plain);
    QCOMPARE(image.pixelColor(bar->tabRect(1).topLeft() + QPoint(1, 1)), selected);
}

void TestAboutWindow::dragAndShape()
{
    auto w = openWindow();
    w->move(40, 30);
    QTRY_COMPARE(w->pos(), QPoint(40, 30));
    // The fractional position shows the rounding: the press must be kept as a whole point in
    // window coordinates. The drag below then moves the window to the cursor minus that point: 300
    // - 6 = 294 and 200 - 53 = 147.
    sendPress(w->form()->gridWidget, QPointF(5.5, 2.5));
    QCOMPARE(w->pressPosition(), QPoint(6, 53));
    sendDrag(w.get(), QPointF(300, 200));
    QTRY_COMPARE(w->pos(), QPoint(294, 147));

    // A press on the close button blocks moving, so the following drag must leave the window where
    // it is. The block lasts until a press elsewhere on the window lifts it.
    QTest::mousePress(w->form()->btn_close, Qt::LeftButton);
    QVERIFY(w->isMoveBlocked());
    sendDrag(w.get(), QPointF(10, 10));
    // No change is expected, so there is nothing to poll for. Pending events are handled first, to
    // let a wrong move show before the position is compared.
    QCoreApplication::processEvents();
    QCOMPARE(w->pos(), QPoint(294, 147));
    sendPress(w.get(), QPointF(500, 20));
    QVERIFY(!w->isMoveBlocked());

    w->repaint();
    QTRY_VERIFY(hasRoundedMask(*w));
}

void TestAboutWindow::closeButtonClosesAndDeletes()
{
    QPointer<FormAbout> w = new FormAbout(nullptr);
    w->initFormText();
    w->initVexaPlayerStyle(VEXA_global::CurStyle);
    // The window is made with plain new and deletes itself through its own signal, so no smart
    // pointer may own it here. The QPointer turns null once it is destroyed.
    connect(w.data(), &FormAbout::cloesd, w.data(), &QObject::deleteLater);
    QSignalSpy closed(w.data(), &FormAbout::cloesd);
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.data()));

    QTest::mousePress(w->form()->btn_close, Qt::LeftButton);
    QCOMPARE(closed.count(), 0);
    QTest::mouseRelease(w->form()->btn_close, Qt::LeftButton);
    QCOMPARE(closed.count(), 1);
    // deleteLater only posts the deletion, so the window still exists right after the release. It
    // goes when the polling below runs the event loop.
    QVERIFY(!w.isNull());
    QTRY_VERIFY(w.isNull());

    // Escape closes it as well.
    QPointer<FormAbout> second = new FormAbout(nullptr);
    connect(second.data(), &FormAbout::cloesd, second.data(), &QObject::deleteLater);
    second->show();
    QTest::keyClick(second.data(), Qt::Key_Escape);
    QTRY_VERIFY(second.isNull());
}

QTEST_MAIN(TestAboutWindow)
#include "tst_aboutwindow.moc"
