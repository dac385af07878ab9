// The help and about windows opened from the main window's Help menu (on
// scripted playback engines and the local map stand-in): one window per
// command in the current language, language commands not reaching an open
// help window, and each window deleted when it closes.
#include "fakeplayerbackend.h"
#include "formabout.h"
#include "formfaq.h"
#include "mainwindow.h"
#include "mainwindow_form.h"
#include "maptestsupport.h"
#include "media/player.h"
#include "ui_formabout.h"
#include "ui_formfaq.h"
#include "vexa_global.h"

#include <QAction>
#include <QPointer>
#include <QPushButton>
#include <QtTest>

namespace {

// Hidden windows are left out, so a window that has been closed but still waits for its deferred
// deletion is not counted. qobject_cast gives null for top-level widgets of another class.
template <typename Window> QList<Window *> openWindows()
{
    QList<Window *> found;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *window = qobject_cast<Window *>(w); window && window->isVisible())
            found << window;
    return found;
}

// Carries out pending deleteLater calls right away. processEvents by itself may leave
// DeferredDelete events queued when no event loop is running, so they are sent explicitly first;
// the null receiver means those of every object.
void flushDeletions()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

} // namespace

// The tests share one main window and the global language. Each one therefore has to close the
// windows it opened and go back to English before it ends, or the counts and texts of the next
// test are off.
class TestHelpMenu : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void instructionOpensInTheCurrentLanguage();
    void languageCommandDoesNotReachAnOpenHelpWindow();
    void closingDeletesAndClearsTheFlag();
    void aboutOpensAndDeletesItself();

private:
    // Holds the settings folder and is removed from disk with the test object, which is after
    // cleanupTestCase has deleted the main window that uses it.
    QTemporaryDir dir;
    MainWindow *w = nullptr;
};

void TestHelpMenu::initTestCase()
{
    QVERIFY(dir.isValid());
    // The globals outlive any window, so they are set before the main window is built from them.
    VEXA_global::Parameter_Hash.clear();
    VEXA_global::currentLang = English;
    VEXA_global::CurStyle = WhiteStyle;
    MainWindow::Services services;
    services.mapLoader = stubLoader();
    services.settingsFolder = dir.filePath(QStringLiteral("settings"));
    // Called as a factory: every call makes a new engine and hands its ownership to the caller.
    services.playerBackend = [] { return std::unique_ptr<media::PlayerBackend>(new FakePlayerBackend); };
    w = new MainWindow(services, nullptr);
    // The spy is attached before the window is shown, so the end of the page load cannot be
    // missed.
    QSignalSpy loaded(w->mapPanel()->webView, &QWebEngineView::loadFinished);
    w->show();
    // The settings are applied when the map page has loaded; wait for that so
    // it cannot happen in the middle of a test.
    QVERIFY(loaded.wait(60000));
    // Checked after the settings were applied: a fresh settings folder leaves English in force,
    // which the tests below build on.
    QCOMPARE(VEXA_global::currentLang, English);
    QVERIFY(w->form()->actionInstruction->isVisible());
    QVERIFY(w->form()->actionAbout_Player->isVisible());
}

void TestHelpMenu::cleanupTestCase()
{
    // These windows have no parent, so deleting the main window would not take them along. A
    // failed check returns early from its test and can leave some open. topLevelWidgets returns a
    // list of its own, so deleting inside the loop does not disturb the iteration.
    for (QWidget *window : QApplication::topLevelWidgets())
        if (qobject_cast<FormFAQ *>(window) || qobject_cast<FormAbout *>(window))
            delete window;
    // Still null if initTestCase stopped before building the window; delete accepts that.
    delete w;
}

void TestHelpMenu::instructionOpensInTheCurrentLanguage()
{
    QVERIFY(!w->isInstructionShown());
    w->form()->actionInstruction->trigger();
    const QList<FormFAQ *> open = openWindows<FormFAQ>();
    QCOMPARE(open.size(), 1);
    FormFAQ *help = open.first();
    QVERIFY(w->isInstructionShown());
    // Without a parent nothing else would free the window, so it has to delete itself on closing.
    QVERIFY(!help->parent());
    QVERIFY(help->isWindow());
    QCOMPARE(help->form()->la_title->text(), QStringLiteral("Instruction"));
    QCOMPARE(help->form()->btn_1_2->text(), QStringLiteral("Edit your Video"));
    // A global path, set when a help window picks its picture; it names the picture chosen last,
    // not that of a particular window.
    QCOMPARE(imageInstruction, QStringLiteral(":/image/ZENTROKStyle/instruction_en.jpg"));
    QCOMPARE(help->sectionOffset(2), 1945);
    QCOMPARE(help->form()->graphicsView_2->scene()->items().size(), 1);

    help->close();
    flushDeletions();
    QVERIFY(openWindows<FormFAQ>().isEmpty());
}

void TestHelpMenu::languageCommandDoesNotReachAnOpenHelpWindow()
{
    w->form()->actionInstruction->trigger();
    QPointer<FormFAQ> english = openWindows<FormFAQ>().value(0);
    QVERIFY(english);
    QVERIFY(w->isInstructionShown());

    // The language command clears the shown flag although the English window is still open. The
    // flag therefore does not tell whether any help window exists, and the next Instruction
    // command opens a second one.
    w->form()->actionGerman->trigger();
    QCOMPARE(VEXA_global::currentLang, German);
    QVERIFY(!w->isInstructionShown());
    QCOMPARE(english->form()->la_title->text(), QStringLiteral("Instruction"));
    QCOMPARE(english->form()->btn_1_1->text(), QStringLiteral("Introduction of UI"));
    QCOMPARE(english->sectionOffset(2), 1945);
    // Still the English picture, because no help window has chosen a language since the command.
    QCOMPARE(imageInstruction, QStringLiteral(":/image/ZENTROKStyle/instruction_en.jpg"));

    // A second window opens in the language now in force; the first one
    // stays as it was.
    w->form()->actionInstruction->trigger();
    QCOMPARE(openWindows<FormFAQ>().size(), 2);
    // Found by excluding the known window, as the order of topLevelWidgets is not something to
    // rely on.
    FormFAQ *german = nullptr;
    for (FormFAQ *f : openWindows<FormFAQ>())
        if (f != english)
            german = f;
    QVERIFY(german);
    QCOMPARE(german->form()->la_title->text(), QStringLiteral("Anleitung"));
    QCOMPARE(german->form()->btn_1_3->text(), VEXA_global::FAQ_List.value(5));
    QCOMPARE(german->sectionOffset(2), 1980);
    QCOMPARE(imageInstruction, QStringLiteral(":/image/ZENTROKStyle/instruction_de.jpg"));
    QCOMPARE(english->form()->la_title->text(), QStringLiteral("Instruction"));

    // Puts English back for the tests that follow, and shows that the German window ignores the
    // command too.
    w->form()->actionEnglish->trigger();
    QCOMPARE(german->form()->la_title->text(), QStringLiteral("Anleitung"));
    german->close();
    english->close();
    flushDeletions();
    QVERIFY(openWindows<FormFAQ>().isEmpty());
}

void TestHelpMenu::closingDeletesAndClearsTheFlag()
{
    QCOMPARE(VEXA_global::currentLang, English);
    w->form()->actionInstruction->trigger();
    // A QPointer turns null when its object is deleted, which is how the checks below see the
    // deletion.
    QPointer<FormFAQ> help = openWindows<FormFAQ>().value(0);
    QVERIFY(help);
    QSignalSpy closed(help.data(), &FormFAQ::cloesd);

    QTest::mouseClick(help->form()->btn_close, Qt::LeftButton);
    QCOMPARE(closed.count(), 1);
    // The flag is cleared during the click itself, while the window object still exists. Code that
    // reads the flag does not have to wait for the deletion.
    QVERIFY(!w->isInstructionShown());
    QVERIFY(!help.isNull()); // deleted once control is back in the event loop
    QTRY_VERIFY(help.isNull());

    // Escape closes it the same way.
    w->form()->actionInstruction->trigger();
    help = openWindows<FormFAQ>().value(0);
    QVERIFY(help && w->isInstructionShown());
    QTest::keyClick(help.data(), Qt::Key_Escape);
    QVERIFY(!w->isInstructionShown());
    QTRY_VERIFY(help.isNull());
}

void TestHelpMenu::aboutOpensAndDeletesItself()
{
    // Unlike an Instruction command checked against a flag, two About commands in a row are
    // expected to give two separate windows.
    w->form()->actionAbout_Player->trigger();
    w->form()->actionAbout_Player->trigger();
    const QList<FormAbout *> open = openWindows<FormAbout>();
    QCOMPARE(open.size(), 2);
    for (FormAbout *about : open) {
        QVERIFY(!about->parent());
        QCOMPARE(about->form()->la_title_2->text(), QStringLiteral("About ZENTROK VIDEO PLAYER "));
        QCOMPARE(about->form()->aboutTabWidget->currentIndex(), 0);
        QVERIFY(
            about->form()->btn_close->styleSheet().contains(QStringLiteral(":/image/ZENTROKStyle/pw_x.svg")));
    }
    // The about window keeps the language it was opened with.
    w->form()->actionItalian->trigger();
    QCOMPARE(open.first()->form()->la_title_2->text(), QStringLiteral("About ZENTROK VIDEO PLAYER "));
    w->form()->actionEnglish->trigger();

    // Guarded pointers are taken before anything closes, because the plain pointers in the list
    // dangle once their windows are deleted.
    QPointer<FormAbout> first = open.at(0), second = open.at(1);
    QTest::mouseClick(first->form()->btn_close, Qt::LeftButton);
    QTRY_VERIFY(first.isNull());
    // Closing one about window must leave the other alone.
    QVERIFY(second);
    QTest::mouseClick(second->form()->btn_close, Qt::LeftButton);
    QTRY_VERIFY(second.isNull());
}

MAP_TEST_MAIN(TestHelpMenu)
#include "tst_helpmenu.moc"
