// The update windows as the main window opens them, through its hidden Help
// entries: the firmware window with its way out and the version log line, and
// the application update window on the local stand-in, whose link stays out of
// the log and the settings file.
#include "fakeplayerbackend.h"
#include "formupdateapplication.h"
#include "formupdatefirewareinterface.h"
#include "httpstandin.h"
#include "mainwindow.h"
#include "mainwindow_form.h"
#include "maptestsupport.h"
#include "version.h"
#include "vexa_global.h"

#include <QAction>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Opens the two update windows through the main window's hidden menu actions and checks what they
// show, how they close and what gets logged. For each test, init() builds a fresh main window on a
// temporary home folder and cleanup() takes it down again. A message handler, installed for the
// whole run, appends lines to the shared list below, which the tests search afterwards. The tests
// look for opened windows among the application's top-level widgets, since the menu actions return
// no pointer.
QStringList g_messages;
// Handler that was active before collect(); it may be null, so collect() tests it before calling.
QtMessageHandler g_previous = nullptr;

// Stores a message as "category: text", the exact form firmwareWindow() searches for, such as
// "zentrok.app.mainwindow: application version-> ...". Debug lines are only stored; other types
// also go on to the previous handler, so warnings still reach the test output.
void collect(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    g_messages << QString::fromLatin1(context.category ? context.category : "") + QStringLiteral(": ") + text;
    if (type != QtDebugMsg && g_previous)
        g_previous(type, context, text);
}

// Hidden windows are listed too, which lets cleanup() delete closed ones and firmwareWindow()
// count them. The result is a separate list, so deleting its entries does not disturb the
// iteration.
template <typename T> QList<T *> windowsOf()
{
    QList<T *> list;
    for (QWidget *top : QApplication::topLevelWidgets())
        if (auto *t = qobject_cast<T *>(top))
            list << t;
    return list;
}

// Returns the first visible window of the type, or null. The order of top-level widgets is not
// fixed, so the answer is only definite while at most one such window is visible.
template <typename T> T *shownWindow()
{
    for (T *t : windowsOf<T>())
        if (t->isVisible())
            return t;
    return nullptr;
}

} // namespace

class TestUpdateMenu : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void firmwareWindow();
    void applicationWindow();

private:
    std::unique_ptr<QTemporaryDir> dir;
    MainWindow *w = nullptr;
};

void TestUpdateMenu::initTestCase()
{
    // Must be in force before the windows log anything, otherwise debug lines of these categories
    // could be filtered out before collect() sees them.
    QLoggingCategory::setFilterRules(QStringLiteral("zentrok.*.debug=true"));
    g_previous = qInstallMessageHandler(collect);
}

void TestUpdateMenu::cleanupTestCase()
{
    qInstallMessageHandler(g_previous);
}

void TestUpdateMenu::init()
{
    dir = std::make_unique<QTemporaryDir>();
    QVERIFY(dir->isValid());
    // Both variables are set before the main window is built, so that paths derived from them lead
    // into the temporary folder and not into the user's real settings.
    qputenv("HOME", dir->path().toUtf8());
    qputenv("XDG_CONFIG_HOME", dir->filePath(".config").toUtf8());
    // These globals outlive a test, so each test starts them from the same values; the texts
    // compared below are the English ones.
    VEXA_global::Parameter_Hash.clear();
    VEXA_global::currentLang = English;
    VEXA_global::CurStyle = WhiteStyle;

    MainWindow::Services services;
    services.mapLoader = stubLoader();
    services.settingsFolder = dir->filePath(QStringLiteral("settings"));
    services.playerBackend = [] { return std::unique_ptr<media::PlayerBackend>(new FakePlayerBackend); };
    w = new MainWindow(services, nullptr);
    w->show();
    // Drops the lines logged while the main window started, so a match in a test comes from what
    // that test did.
    g_messages.clear();
}

void TestUpdateMenu::cleanup()
{
    // The program never deletes these windows; the test does.
    qDeleteAll(windowsOf<FormUpdateApplication>());
    qDeleteAll(windowsOf<FormUpdateFirewareInterface>());
    delete w;
    w = nullptr;
    // The folder goes last because the main window's settings live inside it.
    dir.reset();
}

void TestUpdateMenu::firmwareWindow()
{
    QAction *action = w->form()->actionUpdate_Firmware;
    QVERIFY(!action->isVisible()); // hidden in this edition, built all the same
    // The checks that follow need trigger() to return with the window still open; a window run
    // with a blocking exec() would hold the test here.
    action->trigger();
    FormUpdateFirewareInterface *fw = shownWindow<FormUpdateFirewareInterface>();
    QVERIFY(fw);
    QVERIFY(g_messages.contains(QStringLiteral("zentrok.app.mainwindow: application version-> ") +
                                QStringLiteral(VER_FILEVERSION_STR)));

    // The form as it is: orange title bar, grey buttons, default texts.
    QCOMPARE(fw->objectName(), QStringLiteral("FormUpdateFirewareInterface"));
    QCOMPARE(fw->size(), QSize(1100, 580));
    QCOMPARE(fw->findChild<QLabel *>("la_title")->text(), QStringLiteral("Update Fiemware"));
    QCOMPARE(fw->findChild<QFrame *>("frame")->styleSheet(),
             QStringLiteral("QFrame { background-color: #F39800;}"));
    QCOMPARE(fw->findChild<QPushButton *>("btn_next")->styleSheet(),
             QStringLiteral("QPushButton {border: 2px solid #727171; color: #727171; \n"
                            "background-color: #efefef;border-radius:6px}\n"
                            "QPushButton:pressed { background-color: #b5b5b6; }"));
    QVERIFY(fw->styleSheet().isEmpty());
    QCOMPARE(fw->findChild<QPushButton *>("btn_next")->text(), QStringLiteral("Next  >"));
    QCOMPARE(fw->findChild<QPushButton *>("btn_back")->text(), QStringLiteral("Cancel"));
    QCOMPARE(fw->findChild<QPushButton *>("btn_ok")->text(), QStringLiteral("OK"));
    QCOMPARE(fw->findChild<QLabel *>("info_text")->text(), QStringLiteral("TextLabel"));
    QVERIFY(fw->findChild<QPushButton *>("btn_ok")->isVisible());
    QVERIFY(fw->windowFlags() & Qt::FramelessWindowHint);
    QCOMPARE(fw->windowModality(), Qt::ApplicationModal);
    QCOMPARE(QApplication::activeModalWidget(), fw); // the main window gets no input meanwhile

    // Next does nothing; Cancel, OK and the close button close the window.
    QTest::mouseClick(fw->findChild<QPushButton *>("btn_next"), Qt::LeftButton);
    QVERIFY(fw->isVisible());
    // Each pass closes the one visible window and opens another, so shownWindow() has a single
    // candidate. One window from the start plus three from the loop make the four counted below,
    // three of them hidden.
    for (const char *name : {"btn_back", "btn_ok", "btn_close"}) {
        FormUpdateFirewareInterface *current = shownWindow<FormUpdateFirewareInterface>();
        QVERIFY(current);
        QTest::mouseClick(current->findChild<QPushButton *>(name), Qt::LeftButton);
        QVERIFY2(!current->isVisible(), name);
        action->trigger(); // a new window each time; the earlier ones stay alive
    }
    QCOMPARE(windowsOf<FormUpdateFirewareInterface>().size(), 4);
}

void TestUpdateMenu::applicationWindow()
{
    const QString token = QStringLiteral("Zq9_secret-LinkToken_4711");
    HttpStandIn server;
    QVERIFY(server.listen());
    const QString path = QStringLiteral("/cd/0/get/") + token + QStringLiteral("/file");
    server.route(path, HttpStandIn::Response::ok(
                           QByteArray(R"({"UpdateApplication":[{"app":"ZENTROK VIDEO PLAYER","Ver":")") +
                           VER_FILEVERSION_STR + R"(","Url":"","Name":""}]})"));
    // The link carries a query and an empty fragment. The query must reach the server, while a
    // fragment is never part of an HTTP request, so the expected target below ends in "?dl=1"
    // without "#".
    const QString link = server.url(path).toString() + QStringLiteral("?dl=1#");
    qputenv("ZENTROK_UPDATE_VERSION_URL", link.toUtf8());

    QAction *action = w->form()->actionUpdate_Application;
    QVERIFY(!action->isVisible());
    action->trigger();
    FormUpdateApplication *first = shownWindow<FormUpdateApplication>();
    QVERIFY(first);
    QCOMPARE(first->styleSheet(),
             QStringLiteral("QWidget {background-color:#000000}")); // styled before shown
    QCOMPARE(QApplication::activeModalWidget(), first);

    QTest::mouseClick(first->findChild<QPushButton *>("btn_next"), Qt::LeftButton);
    // The answer arrives through the event loop, which this macro keeps running for up to 10
    // seconds.
    QTRY_COMPARE_WITH_TIMEOUT(first->state(), int(UpdateLatest), 10000);
    QCOMPARE(first->findChild<QLabel *>("info_text")->text(),
             QStringLiteral("Currently the latest version.\nCurrent Version:") +
                 QStringLiteral(VER_FILEVERSION_STR));
    QCOMPARE(server.requestsTo(path), 1);
    QCOMPARE(server.requests().first().target, (path + QStringLiteral("?dl=1")).toUtf8());

    // The link is in no log line and not in the settings file.
    QVERIFY(!g_messages.filter(QStringLiteral("AAjsonInfo.version")).isEmpty()); // the log was captured
    // Searching for the port as well catches a line that prints the server's address without the
    // path.
    const QString port = QString::number(server.port());
    for (const QString &m : qAsConst(g_messages)) {
        QVERIFY2(!m.contains(token) && !m.contains(port), qPrintable(m));
    }
    QFile settings(dir->filePath(QStringLiteral("settings/info.txt")));
    // The settings file may not exist at this point, and then there is nothing to search.
    if (settings.open(QIODevice::ReadOnly))
        QVERIFY(!settings.readAll().contains(token.toUtf8()));

    // A new window for each use; the earlier one stays alive, hidden.
    QTest::mouseClick(first->findChild<QPushButton *>("btn_ok"), Qt::LeftButton);
    QVERIFY(!first->isVisible());
    // Turns null if the window is deleted, so the check after the second trigger proves that the
    // first one survived.
    QPointer<FormUpdateApplication> earlier(first);
    action->trigger();
    FormUpdateApplication *second = shownWindow<FormUpdateApplication>();
    QVERIFY(second && second != first);
    QVERIFY(earlier);
    // A new window starts at the prompt again and does not take over the UpdateLatest state of the
    // earlier one.
    QCOMPARE(second->state(), int(UpdateAsk));
}

QTEST_MAIN(TestUpdateMenu)
#include "tst_updatemenu.moc"
