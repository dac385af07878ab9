// The application update window against the local HTTP stand-in: its states
// and texts, the version rule, the installer download with its signature check,
// placing and start, time-outs and body limits, the progress texts, and its
// form, style, dragging and rounded outline. The desktop folder is in a
// temporary HOME; nothing is started for real.
#include "foldersnapshot.h"
#include "filedownload.h"
#include "formupdateapplication.h"
#include "httpstandin.h"
#include "installerlauncher.h"
#include "languagetable.h"
#include "testkeys.h"
#include "version.h"
#include "vexa_global.h"
#include "workfolderlock.h"

#include <QDirIterator>
#include <QElapsedTimer>
#include <QFrame>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using Response = HttpStandIn::Response;

namespace {

// The program's own version text. The fixed numbers in the tables below hold while this lies
// between 1.5.7 and 1.5.9: "newer" must stay above it and the rows named older must stay below it,
// so a raised version needs raised rows too.
const QString own = QStringLiteral(VER_FILEVERSION_STR);
const QString newer = QStringLiteral("ZENTROK VIDEO PLAYER_V1.5.9_ZTKLNX");
// The path without its query. init() puts "?dl=1#" behind it in the link, while routes and request
// counts use this bare form.
const QString versionPath = QStringLiteral("/cd/0/get/Tk3n_-versionfile/file");
// 10239 bytes, one short of 10 KiB, so a transfer does not end on a round block. The values are 1,
// 14, 27 and so on, cut to a char: i = 20 gives 261, stored as 5. The file is the same in each
// run, but a missing or shifted piece changes the content and breaks the signature.
const QByteArray installerBytes = [] {
    QByteArray b(10239, '\0');
    for (int i = 0; i < b.size(); ++i)
        b[i] = char(i * 13 + 1);
    return b;
}();

// Takes the place of the real launcher and writes down what it is told. A test can thus see that
// the installer would be started and the program would quit, without either happening.
class RecordingLauncher : public InstallerLauncher
{
public:
    // What startInstaller() reports back. A test sets it to false to reach the window's path for
    // an installer that does not start.
    bool startResult = true;
    QStringList started;
    // Exit codes in the order of the calls. A filled list is also how waitForTheEnd() recognises
    // success, since the window's state does not change then.
    QList<int> quits;
    bool startInstaller(const QString &path) override
    {
        started << path;
        return startResult;
    }
    void quitApplication(int code) override { quits << code; }
};

// Builds a version file with one entry. The defaults leave Url, Name and Sig in the entry as empty
// texts, which is enough for tests that stop at the offer. An empty Sig and a missing one are
// different cases: only withSig = false leaves the member out.
QByteArray versionFile(const QString &ver, const QString &url = QString(), const QString &name = QString(),
                       const QString &sig = QString(), bool withSig = true)
{
    QJsonObject entry{{"app", "ZENTROK VIDEO PLAYER"}, {"Ver", ver}, {"Url", url}, {"Name", name}};
    if (withSig)
        entry.insert("Sig", sig);
    return QJsonDocument(QJsonObject{{"UpdateApplication", QJsonArray{entry}}}).toJson();
}

} // namespace

class TestFormUpdateApplication : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls initTestCase() once, and init() and cleanup() around each row of a data table,
    // so every row gets a new server and no window from the row before. A slot ending in _data
    // fills the table for the slot of the same name.
    void initTestCase();
    void init();
    void cleanup();

    void states_data();
    void states();
    void versionOrder_data();
    void versionOrder();
    void offerInEveryLanguage();
    void promptBackAndClose();
    void retryStartsANewCheck();
    void closingDuringADownloadAborts();

    void installer_data();
    void installer();
    void silentServer_data();
    void silentServer();
    void drip_data();
    void drip();
    void killedDownloadLeavesNothing();
    void largeVersionFile_data();
    void largeVersionFile();
    void progressTexts();
    void progressWithoutTotal();
    void versionFileProgressKeepsTheText();

    void form();
    void fonts_data();
    void fonts();
    void style();
    void draggingAndOutline();

private:
    FormUpdateApplication *open();
    // The lookups go through w and by object name, so they need a preceding open() and give a null
    // pointer if a name in the form changes.
    QLabel *infoText() const { return w->findChild<QLabel *>("info_text"); }
    QPushButton *button(const char *name) const { return w->findChild<QPushButton *>(name); }
    void check(); // Next from the prompt, until the version file is handled
    QString desktop() const { return home.filePath(QStringLiteral("Desktop")); }
    void setLink(const QString &link) { qputenv("ZENTROK_UPDATE_VERSION_URL", link.toUtf8()); }
    void waitForTheEnd();

    // Stands for the whole run as HOME. Only its Desktop folder is emptied between tests; other
    // files written into it stay until the end.
    QTemporaryDir home;
    TestKey key;
    std::unique_ptr<HttpStandIn> server;
    // Declared after the server, so it is destroyed before it if a run ends without cleanup().
    std::unique_ptr<FormUpdateApplication> w;
    // Not owned: the window owns the launcher. The pointer is valid from open() until w is reset
    // or replaced.
    RecordingLauncher *launcher = nullptr;
};

// Moves HOME into the temporary folder before anything asks for a standard path. A failure in here
// makes Qt Test skip all test functions, which the later tests rely on because init() deletes the
// desktop folder.
void TestFormUpdateApplication::initTestCase()
{
    QVERIFY(home.isValid());
    qputenv("HOME", home.path().toUtf8());
    // Qt reads user-dirs.dirs from this folder to find the desktop. With no such file here it
    // falls back to Desktop under HOME; the user's own setting could point elsewhere.
    qputenv("XDG_CONFIG_HOME", home.filePath(".config").toUtf8());
    // The guard for the removeRecursively() in init(): if the desktop did not resolve into the
    // temporary folder, no test may run.
    QCOMPARE(QStandardPaths::writableLocation(QStandardPaths::DesktopLocation), desktop());
    LanguageTable::loadLanguage(English);
    // Shows that the English table is really loaded; many comparisons below use its texts
    // literally.
    QCOMPARE(VEXA_global::Update_List.value(6), QStringLiteral("Please Wait."));
    QVERIFY(key.isValid());
}

// Resets what a test may have changed: language, style, link and desktop. The link has to be set
// again each time because it contains the address of the new server.
void TestFormUpdateApplication::init()
{
    VEXA_global::currentLang = English;
    VEXA_global::CurStyle = WhiteStyle;
    server = std::make_unique<HttpStandIn>();
    QVERIFY(server->listen());
    // The query and the empty fragment are part of the link on purpose: requests must still arrive
    // under the bare versionPath.
    setLink(server->url(versionPath).toString() + QStringLiteral("?dl=1#"));
    // The desktop folder itself goes too, so a test starts without one; writeFile() makes it again
    // where it is needed.
    QDir(desktop()).removeRecursively();
}

// The window goes first, so that a transfer still running ends while its server exists.
void TestFormUpdateApplication::cleanup()
{
    w.reset();
    server.reset();
}

// Builds a window ready for use: launcher and key are in place before it is shown, so no click can
// reach the real launcher. A window already open is replaced, but the new one is constructed
// before the old one is destroyed; a test that needs the old one gone first calls w.reset()
// itself.
FormUpdateApplication *TestFormUpdateApplication::open()
{
    w = std::make_unique<FormUpdateApplication>(nullptr);
    auto l = std::make_unique<RecordingLauncher>();
    // Taken before the move, after which l is empty.
    launcher = l.get();
    w->setLauncher(std::move(l));
    w->setPublicKey(key.publicPem());
    w->initStyle();
    w->show();
    return w.get();
}

// Runs the first step in a new window. The click is handled synchronously, so the waiting state is
// seen before any answer can be processed. This also requires that a refused link, which sends no
// request, is reported later from the event loop and not inside the click.
void TestFormUpdateApplication::check()
{
    open();
    QTest::mouseClick(button("btn_next"), Qt::LeftButton);
    QCOMPARE(w->state(), int(UpdateWaiting));
    QCOMPARE(infoText()->text(), QStringLiteral("Please Wait."));
    QVERIFY(!button("btn_next")->isEnabled());
    QVERIFY(!button("btn_back")->isEnabled());
    // Next being enabled again marks the end for each outcome, also for "up to date", where the
    // button is hidden: isEnabled() does not depend on visibility.
    QTRY_VERIFY_WITH_TIMEOUT(button("btn_next")->isEnabled(), 10000);
}

// ---- states ---------------------------------------------------------------------

void TestFormUpdateApplication::states_data()
{
    QTest::addColumn<QString>("link"); // "" : the stand-in's version path
    QTest::addColumn<QByteArray>("body");
    // In the rows, 1 goes with the offer, 2 with "up to date" and 4 with a network error.
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("next"); // "-" : hidden
    QTest::addColumn<QString>("back");
    // The number of requests the server sees, redirects included. It tells a link refused
    // beforehand (0) from a download that failed (1).
    QTest::addColumn<int>("requests");

    // The %1 stays open for the version each row offers. The offer has a blank after "Current
    // Version:" and the text for "up to date" has none; the comparison is exact, so both spellings
    // matter.
    const QString offer =
        QStringLiteral("Are you sure you want to update?\nLatest Version: %1\nCurrent Version: ") + own;
    const QString latest = QStringLiteral("Currently the latest version.\nCurrent Version:") + own;

    QTest::newRow("same version") << "" << versionFile(own) << 2 << latest << "-"
                                  << "-" << 1;
    QTest::newRow("newer version") << "" << versionFile(newer) << 1 << offer.arg(newer) << "Next >"
                                   << "< Back" << 1;
    QTest::newRow("older version: up to date")
        << "" << versionFile("ZENTROK VIDEO PLAYER_V1.0.0_ZTKLNX") << 2 << latest << "-"
        << "-" << 1;
    QTest::newRow("empty version: up to date") << "" << versionFile("") << 2 << latest << "-"
                                               << "-" << 1;
    // The outer value is an array here. "Other" does not match, "zentrok player" fails on its case
    // and the bare 7 is no object, so all three are passed over. "My ZENTROK" contains the word
    // and is taken with 1.6.0; the 3.0.2 behind it is not looked at.
    QTest::newRow("array, first matching entry, case counts")
        << ""
        << QByteArray(
               R"([{"UpdateApplication":[{"app":"Other","Ver":"X_V3.0.0_A"},)"
               R"({"app":"zentrok player","Ver":"X_V3.0.1_B"},7,)"
               R"({"app":"My ZENTROK","Ver":"X_V1.6.0_C"},{"app":"ZENTROK","Ver":"X_V3.0.2_D"}]}, {"x":1}])")
        << 1 << offer.arg("X_V1.6.0_C") << "Next >"
        << "< Back" << 1;
    // The search ends at the first match even if it is no update: 1.5.7 decides, and the 3.0.2
    // after it is not offered.
    QTest::newRow("the first matching entry is older")
        << ""
        << QByteArray(R"({"UpdateApplication":[{"app":"ZENTROK","Ver":"X_V1.5.7_C"},)"
                      R"({"app":"ZENTROK","Ver":"X_V3.0.2_D"}]})")
        << 2 << latest << "-"
        << "-" << 1;
    // The download succeeds, but the content cannot be used. That is shown as a network error too,
    // with the number Qt gives to an unknown content error, 299. The next two rows, valid JSON
    // without a usable entry, end the same way.
    QTest::newRow("not JSON") << "" << QByteArray("{\"UpdateApplication\": [") << 4
                              << "Download failed, network error:299."
                              << "Retry"
                              << "<  Cancel" << 1;
    QTest::newRow("no entry of this edition")
        << "" << QByteArray(R"({"UpdateApplication":[{"app":"Other","Ver":"A"}]})") << 4
        << "Download failed, network error:299."
        << "Retry"
        << "<  Cancel" << 1;
    QTest::newRow("empty array") << "" << QByteArray("[]") << 4 << "Download failed, network error:299."
                                 << "Retry"
                                 << "<  Cancel" << 1;
    // The path has no route, which the server answers with 404; 203 is Qt's number for content not
    // found.
    QTest::newRow("404") << "/missing" << QByteArray() << 4 << "Download failed, network error:203."
                         << "Retry"
                         << "<  Cancel" << 1;
    // Two requests: /moved and then the version path it leads to.
    QTest::newRow("redirected within the stand-in") << "/moved" << versionFile(own) << 2 << latest << "-"
                                                    << "-" << 2;
    // The single request is the one for /away. The redirect is not followed, and 11 is Qt's number
    // for an insecure redirect.
    QTest::newRow("redirected to a remote host")
        << "/away" << QByteArray() << 4 << "Download failed, network error:11."
        << "Retry"
        << "<  Cancel" << 1;
    // With an empty link there is nothing to ask, so the error comes with no request at all. 301
    // is Qt's number for an unknown protocol.
    QTest::newRow("no link") << "none" << QByteArray() << 4 << "Download failed, network error:301."
                             << "Retry"
                             << "<  Cancel" << 0;
    // Plain http is accepted for the local server in the other rows but refused for a remote host,
    // before a request is sent.
    QTest::newRow("http link to a remote host") << "http://192.0.2.7/cd/0/get/x/file?dl=1#" << QByteArray()
                                                << 4 << "Download failed, network error:301."
                                                << "Retry"
                                                << "<  Cancel" << 0;
}

// Sets up all routes for each row and then picks the link: "none" for an empty one, a leading
// slash for a path on the server, an empty text to keep the link from init(), and anything else as
// a full address.
void TestFormUpdateApplication::states()
{
    QFETCH(QString, link);
    QFETCH(QByteArray, body);
    QFETCH(int, state);
    QFETCH(QString, text);
    QFETCH(QString, next);
    QFETCH(QString, back);
    QFETCH(int, requests);

    server->route(versionPath, Response::ok(body, "text/plain"));
    // The target keeps the query, so a redirect has to carry it along.
    server->route("/moved", Response::redirect(server->url(versionPath + "?dl=1")));
    server->route("/away", Response::redirect(QUrl("http://files.example.com/file")));
    if (link == QLatin1String("none"))
        setLink(QString());
    else if (link.startsWith('/'))
        setLink(server->url(link).toString());
    else if (!link.isEmpty())
        setLink(link);

    check();
    QCOMPARE(w->state(), state);
    QCOMPARE(infoText()->text(), text);
    QCOMPARE(button("btn_next")->isVisible(), next != "-");
    QCOMPARE(button("btn_back")->isVisible(), back != "-");
    // OK and the pair Next and Back exclude each other: OK is shown exactly when Next is hidden.
    QCOMPARE(button("btn_ok")->isVisible(), next == "-");
    if (next != "-") {
        QCOMPARE(button("btn_next")->text(), next);
        QCOMPARE(button("btn_back")->text(), back);
        QVERIFY(button("btn_back")->isEnabled());
    }
    // Compared after the outcome is shown, so a follow-up request made on the way to it would be
    // counted.
    QCOMPARE(server->requests().size(), requests);

    if (state == UpdateWaiting) {
        // Both buttons are enabled but do nothing; the close button still works.
        QTest::mouseClick(button("btn_next"), Qt::LeftButton);
        QTest::mouseClick(button("btn_back"), Qt::LeftButton);
        // Nothing may start in this window: a fixed time is the check.
        QTest::qWait(50);
        QCOMPARE(w->state(), int(UpdateWaiting));
        QVERIFY(w->isVisible());
        QCOMPARE(server->requests().size(), requests);
        QTest::mouseClick(button("btn_close"), Qt::LeftButton);
        QVERIFY(!w->isVisible());
    }
    if (state == UpdateLatest) {
        QTest::mouseClick(button("btn_ok"), Qt::LeftButton);
        QVERIFY(!w->isVisible());
    }
}

// The rows compare against the program's own version. Where a candidate is no well-formed version,
// the expected answer is false: in doubt, no update is offered.
void TestFormUpdateApplication::versionOrder_data()
{
    QTest::addColumn<QString>("candidate");
    QTest::addColumn<bool>("newer");
    const QString p = QStringLiteral("ZENTROK VIDEO PLAYER_V%1_ZTKLNX");
    QTest::newRow("patch") << p.arg("1.5.9") << true;
    // As text "1.5.10" sorts before "1.5.9", since 1 comes before 9. As numbers, 10 is the larger
    // one.
    QTest::newRow("numbers, not text") << p.arg("1.5.10") << true;
    QTest::newRow("minor") << p.arg("1.6.0") << true;
    QTest::newRow("major") << p.arg("2.0.0") << true;
    QTest::newRow("leading zeros") << p.arg("01.05.09") << true;
    QTest::newRow("no edition code") << QStringLiteral("ZENTROK VIDEO PLAYER_V1.5.9") << true;
    QTest::newRow("equal") << own << false;
    // Only the three numbers count; another code after them does not make a version newer.
    QTest::newRow("equal, other edition") << QStringLiteral("ZENTROK VIDEO PLAYER_V1.5.8_ZTKWIN") << false;
    QTest::newRow("older patch") << p.arg("1.5.7") << false;
    // The numbers are compared from the left: 4 against 5 decides, and the 99 no longer matters.
    QTest::newRow("older minor, larger patch") << p.arg("1.4.99") << false;
    QTest::newRow("older major") << p.arg("0.9.9") << false;
    // Exactly three numbers are required. Filled up with a zero, 1.6 would be newer than the
    // current version, so this row shows that it is not filled up; the next row does the same for
    // a fourth number.
    QTest::newRow("two numbers") << p.arg("1.6") << false;
    QTest::newRow("four numbers") << p.arg("1.6.0.1") << false;
    QTest::newRow("suffix on the number") << p.arg("1.6.0b") << false;
    QTest::newRow("no _V") << QStringLiteral("ZENTROK VIDEO PLAYER 1.6.0") << false;
    // 9999999999 does not fit into 32 bits. It must make the version invalid and not wrap to some
    // other number.
    QTest::newRow("number too long") << p.arg("1.5.9999999999") << false;
    QTest::newRow("empty") << QString() << false;
}

// Tests the static rule directly, with no window. The local bool hides the version text of the
// same name at the top.
void TestFormUpdateApplication::versionOrder()
{
    QFETCH(QString, candidate);
    QFETCH(bool, newer);
    QCOMPARE(FormUpdateApplication::isNewerVersion(candidate, own), newer);
}

// Checks the tables of all languages first and then goes through the offer once in German. It does
// not use check(), which compares with the English waiting text.
void TestFormUpdateApplication::offerInEveryLanguage()
{
    // Every language has its own words for the window's texts.
    const auto restore = qScopeGuard([] {
        VEXA_global::currentLang = English;
        LanguageTable::loadLanguage(English);
    });
    // Relies on the language values running without a gap from English to Chinese; a language
    // added outside that range would not be tested.
    for (int language = English; language <= Chinese; ++language) {
        LanguageTable::loadLanguage(language);
        // Twelve texts, index 0 to 11. The loop below checks that 7 to 11 are not empty.
        QCOMPARE(VEXA_global::Update_List.size(), 12);
        for (int k = 7; k <= 11; ++k)
            QVERIFY2(!VEXA_global::Update_List.at(k).isEmpty(), qPrintable(QString::number(language)));
        if (language != English)
            QVERIFY(VEXA_global::Update_List.at(9) != QLatin1String("Latest Version:"));
    }

    // The table and currentLang are separate and both have to be set before open(), as the prompt
    // is compared right after the window is made.
    LanguageTable::loadLanguage(German);
    VEXA_global::currentLang = German;
    server->route(versionPath, Response::ok(versionFile("ZENTROK VIDEO PLAYER_V1.5.9_ZTKLNX"), "text/plain"));
    open();
    QCOMPARE(infoText()->text(), QStringLiteral("Neueste Version des ZENTROK VIDEO Player prüfen."));
    QTest::mouseClick(button("btn_next"), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(w->state(), int(UpdateAvailable), 10000);
    QCOMPARE(infoText()->text(), QStringLiteral("Möchten Sie wirklich aktualisieren?\nNeueste Version: "
                                                "ZENTROK VIDEO PLAYER_V1.5.9_ZTKLNX\nAktuelle Version: ") +
                                     own);
}

// Back means two things: in the prompt it closes the window, and after an offer it leads back to
// the prompt with its texts restored and the window still open.
void TestFormUpdateApplication::promptBackAndClose()
{
    open();
    QCOMPARE(w->state(), int(UpdateAsk));
    QCOMPARE(infoText()->text(), QStringLiteral("Check ZENTROK VIDEO Player latest version."));
    QCOMPARE(button("btn_next")->text(), QStringLiteral("Next >"));
    QCOMPARE(button("btn_back")->text(), QStringLiteral("<  Cancel"));
    QVERIFY(!button("btn_ok")->isVisible());
    QVERIFY(!w->findChild<QLabel *>("info_picture")->isVisible());

    // Back in the prompt closes the window (hidden, not deleted).
    QTest::mouseClick(button("btn_back"), Qt::LeftButton);
    QVERIFY(!w->isVisible());
    // Opening the window and leaving it must not contact the server; the check starts with Next.
    QVERIFY(server->requests().isEmpty());

    // Back from the offer returns to the prompt.
    server->route(versionPath, Response::ok(versionFile(newer)));
    // Opens a second window in place of the hidden one, so the offer is reached from a fresh
    // prompt.
    check();
    QCOMPARE(w->state(), int(UpdateAvailable));
    QTest::mouseClick(button("btn_back"), Qt::LeftButton);
    QCOMPARE(w->state(), int(UpdateAsk));
    QVERIFY(w->isVisible());
    QCOMPARE(infoText()->text(), QStringLiteral("Check ZENTROK VIDEO Player latest version."));
    QCOMPARE(button("btn_next")->text(), QStringLiteral("Next >"));
    QCOMPARE(button("btn_back")->text(), QStringLiteral("<  Cancel"));
}

// Retry goes back to the version file after either kind of error. The counts run on across both
// windows: one failed check and its retry make 2, the second window's check makes 3 and the retry
// after its save error makes 4.
void TestFormUpdateApplication::retryStartsANewCheck()
{
    check(); // nothing routed: 404
    QCOMPARE(w->state(), int(UpdateNetworkError));
    QCOMPARE(server->requestsTo(versionPath), 1);

    // The route is added while the error is shown, so the same address now answers and only a new
    // request can lead to "up to date".
    server->route(versionPath, Response::ok(versionFile(own)));
    QTest::mouseClick(button("btn_next"), Qt::LeftButton); // Retry
    QCOMPARE(w->state(), int(UpdateWaiting));
    QCOMPARE(infoText()->text(), QStringLiteral("Please Wait."));
    QTRY_COMPARE_WITH_TIMEOUT(w->state(), int(UpdateLatest), 10000);
    QCOMPARE(server->requestsTo(versionPath), 2);

    // A save error too is retried with a new version check, never the installer.
    w.reset();
    // The name "a/b.exe" contains a folder and is refused, which gives a save error without a
    // download. That is why /i and /s must have no requests at the end.
    server->route(versionPath, Response::ok(versionFile(newer, server->url("/i").toString(), "a/b.exe",
                                                        server->url("/s").toString())));
    server->route("/i", Response::ok("x"));
    check();
    QTest::mouseClick(button("btn_next"), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(w->state(), int(UpdateSaveError), 10000);
    QTest::mouseClick(button("btn_next"), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(w->state(), int(UpdateAvailable), 10000);
    QCOMPARE(server->requestsTo(versionPath), 4);
    QCOMPARE(server->requestsTo("/i"), 0);
    QCOMPARE(server->requestsTo("/s"), 0);
}

// At 4 bytes every 200 ms the version file takes several seconds, so the window is closed well
// before the transfer could end by itself.
void TestFormUpdateApplication::closingDuringADownloadAborts()
{
    Response slow = Response::ok(versionFile(own));
    slow.chunkBytes = 4;
    slow.chunkIntervalMs = 200;
    server->route(versionPath, slow);
    open();
    QTest::mouseClick(button("btn_next"), Qt::LeftButton);
    // Waits until the request has arrived; closing before that would not test the abort of a
    // running transfer.
    QTRY_COMPARE(server->requestsTo(versionPath), 1);
    QTest::mouseClick(button("btn_close"), Qt::LeftButton);
    QVERIFY(!w->isVisible());
    // The abort arrives as a network error on the hidden window.
    QTRY_COMPARE(w->state(), int(UpdateNetworkError));
    // 5 is Qt's number for a cancelled operation. The text is set although nobody sees it, and
    // setting it must not bring the window back.
    QCOMPARE(infoText()->text(), QStringLiteral("Download failed, network error:5."));
    QVERIFY(!w->isVisible());
}

// ---- installer ---------------------------------------------------------------------

namespace {

// Creates missing folders and replaces the content of an existing file. The data is on disk when
// the function returns, because the QFile closes as it goes out of scope. A failed check in here
// ends this function, not the calling test.
void writeFile(const QString &path, const QByteArray &content)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(content), qint64(content.size()));
}

} // namespace

// Waits for the outcome of an installer download. The state stays at UpdateAvailable while it runs
// and also after a successful start, so success is recognised by the recorded quit and failure by
// a changed state.
void TestFormUpdateApplication::waitForTheEnd()
{
    QTRY_VERIFY_WITH_TIMEOUT(w->state() != UpdateAvailable || !launcher->quits.isEmpty(), 10000);
}

// Each row describes one offer, what is on the desktop before and what must be there after. The
// columns "placed" and "requested" matter most: they fix which file may appear and how far the
// download may get before it stops.
void TestFormUpdateApplication::installer_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("url"); // path on the stand-in or a full address
    QTest::addColumn<QString>("sig"); // path on the stand-in, a full address, or "-" for no "Sig" member
    QTest::addColumn<bool>("withKey");
    QTest::addColumn<bool>("startWorks");
    QTest::addColumn<QByteArray>("earlier"); // a file already on the desktop under the installer's name
    QTest::addColumn<int>("state");          // -1: started and quit
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("placed");        // the name it has on the desktop; "" : none
    QTest::addColumn<QStringList>("requested"); // after the version file

    const QString exe = QStringLiteral("ZENTROK VIDEO PLAYER.exe");
    const QByteArray earlier("an earlier installer, or the user's own file");
    // The order is part of the test: the signature is fetched first, and the installer only when a
    // signature is there to check it with.
    const QStringList both{"/installer.sig", "/installer"};
    const QStringList sigOnly{"/installer.sig"};
    // The number in the text tells the failing step: 1 for a refused name, 2 for the signature
    // check and, in the row "start fails", 3 for an installer that was placed but could not be
    // started.
    const QString error1 = QStringLiteral("Download failed, save file error:1.");
    const QString error2 = QStringLiteral("Download failed, save file error:2.");

    QTest::newRow("verified, started, quit")
        << exe << "/installer"
        << "/installer.sig" << true << true << QByteArray() << -1 << "" << exe << both;
    // Other content under the wanted name is not overwritten; the download gets " (2)" before the
    // ending instead.
    QTest::newRow("another file under the name is kept")
        << exe << "/installer"
        << "/installer.sig" << true << true << earlier << -1 << ""
        << "ZENTROK VIDEO PLAYER (2).exe" << both;
    // With identical bytes the existing file is used and no "(2)" appears. It is still downloaded,
    // since both requests are expected.
    QTest::newRow("the same installer already there")
        << exe << "/installer"
        << "/installer.sig" << true << true << installerBytes << -1 << "" << exe << both;
    // The file already there has the usual name, so it does not collide with this one and no
    // number is added.
    QTest::newRow("another installer name") << "ZENTROK_Setup_V1.5.9.exe"
                                            << "/installer"
                                            << "/installer.sig" << true << true << earlier << -1 << ""
                                            << "ZENTROK_Setup_V1.5.9.exe" << both;
    // Three requests: the signature, the redirecting address and its target.
    QTest::newRow("installer redirected within the stand-in")
        << exe << "/installer-moved"
        << "/installer.sig" << true << true << QByteArray() << -1 << "" << exe
        << QStringList{"/installer.sig", "/installer-moved", "/installer"};
    // The installer stays on the desktop after the failed start, so the user can still start it,
    // and the program does not quit.
    QTest::newRow("start fails") << exe << "/installer"
                                 << "/installer.sig" << true << false << QByteArray() << 5
                                 << "Download failed, save file error:3." << exe << both;

    // A real signature of the right bytes, but by a different key. Both files are fetched, and the
    // installer is then dropped.
    QTest::newRow("bad signature") << exe << "/installer"
                                   << "/other.sig" << true << true << earlier << 5 << error2 << ""
                                   << QStringList{"/other.sig", "/installer"};
    // The first 63 bytes of the real signature. The wrong size must count as a failed check, as
    // any other bad signature does.
    QTest::newRow("signature of another size") << exe << "/installer"
                                               << "/short.sig" << true << true << earlier << 5 << error2 << ""
                                               << QStringList{"/short.sig", "/installer"};
    // Without a key nothing could be verified, so the download is refused before the first
    // request. A missing Sig member is treated alike in the next row.
    QTest::newRow("no key configured")
        << exe << "/installer"
        << "/installer.sig" << false << true << earlier << 5 << error2 << "" << QStringList();
    QTest::newRow("no Sig member") << exe << "/installer"
                                   << "-" << true << true << earlier << 5 << error2 << "" << QStringList();
    // The failed signature download ends it: the installer is not requested.
    QTest::newRow("signature file missing")
        << exe << "/installer"
        << "/missing.sig" << true << true << earlier << 4 << "Download failed, network error:203."
        << "" << QStringList{"/missing.sig"};
    // The file has 2048 bytes, more than is accepted for a signature. 399 is Qt's number for a
    // general protocol failure.
    QTest::newRow("signature too large")
        << exe << "/installer"
        << "/large.sig" << true << true << earlier << 4 << "Download failed, network error:399."
        << "" << QStringList{"/large.sig"};
    QTest::newRow("signature at a remote http address")
        << exe << "/installer"
        << "http://files.example.com/installer.sig" << true << true << earlier << 4
        << "Download failed, network error:301."
        << "" << QStringList();

    // Names that are no plain installer name: nothing is fetched.
    const QString notes = QStringLiteral("notes.txt");
    // The names try different ways out: a wrong ending, a parent folder with and without the right
    // ending, a hidden file, a subfolder and no name. The one with U+202E, which turns the writing
    // direction, would be displayed as "notesexe.txt" while it really ends in ".exe". All are
    // refused before a request is made.
    for (const QString &bad :
         {notes, QStringLiteral("../x"), QStringLiteral("../x.exe"), QStringLiteral(".bashrc"),
          QStringLiteral("a/b.exe"), QStringLiteral("notes") + QChar(0x202E) + "txt.exe", QString()}) {
        QTest::newRow(qPrintable(QStringLiteral("name \"%1\"").arg(bad)))
            << bad << "/installer"
            << "/installer.sig" << true << true << earlier << 5 << error1 << "" << QStringList();
    }

    // The address is checked when its turn comes: the signature has been fetched by then, the
    // installer has not.
    QTest::newRow("installer at a remote http address")
        << exe << "http://files.example.com/installer"
        << "/installer.sig" << true << true << earlier << 4 << "Download failed, network error:301."
        << "" << sigOnly;
    QTest::newRow("installer redirected to a remote host")
        << exe << "/installer-away"
        << "/installer.sig" << true << true << earlier << 4 << "Download failed, network error:11."
        << "" << QStringList{"/installer.sig", "/installer-away"};
    QTest::newRow("installer 404") << exe << "/nothing"
                                   << "/installer.sig" << true << true << earlier << 4
                                   << "Download failed, network error:203."
                                   << "" << QStringList{"/installer.sig", "/nothing"};
    // The server closes after 5000 of the announced 10239 bytes. 2 is Qt's number for a connection
    // closed by the other side; the part received must not be left behind.
    QTest::newRow("installer cut short")
        << exe << "/installer-cut"
        << "/installer.sig" << true << true << earlier << 4 << "Download failed, network error:2."
        << "" << QStringList{"/installer.sig", "/installer-cut"};
}

// Goes through check() to the offer, takes a snapshot of the whole HOME, clicks Next and compares.
// The expected folder content is the snapshot plus at most one installer, so an unwanted, changed
// or missing file anywhere under HOME fails the row.
void TestFormUpdateApplication::installer()
{
    QFETCH(QString, name);
    QFETCH(QString, url);
    QFETCH(QString, sig);
    QFETCH(bool, withKey);
    QFETCH(bool, startWorks);
    QFETCH(QByteArray, earlier);
    QFETCH(int, state);
    QFETCH(QString, text);
    QFETCH(QString, placed);
    QFETCH(QStringList, requested);

    // Turns a path into an address on the server and leaves a full address as it is. The "-"
    // passes through unchanged and has no effect, because withSig is false then.
    auto address = [this](const QString &s) { return s.startsWith('/') ? server->url(s).toString() : s; };
    // A second key pair, whose signature is formally correct but does not belong to the window's
    // public key.
    TestKey other;
    server->route(versionPath,
                  Response::ok(versionFile(newer, address(url), name, address(sig), sig != "-")));
    server->route("/installer", Response::ok(installerBytes));
    server->route("/installer-moved", Response::redirect(server->url("/installer")));
    server->route("/installer-away", Response::redirect(QUrl("http://files.example.com/installer")));
    Response cut = Response::ok(installerBytes);
    cut.closeAfterBytes = 5000;
    server->route("/installer-cut", cut);
    server->route("/installer.sig", Response::ok(key.sign(installerBytes)));
    server->route("/other.sig", Response::ok(other.sign(installerBytes)));
    server->route("/short.sig", Response::ok(key.sign(installerBytes).left(63)));
    server->route("/large.sig", Response::ok(QByteArray(2048, 's')));

    // The user's files: on the desktop and beside it.
    writeFile(desktop() + "/notes.txt", "the user's notes");
    // Lies beside the desktop folder, where a name such as "../x.exe" would lead, and has one of
    // the refused names itself.
    writeFile(home.filePath(".bashrc"), "the user's shell setup");
    if (!earlier.isEmpty())
        writeFile(desktop() + "/ZENTROK VIDEO PLAYER.exe", earlier);

    check();
    QCOMPARE(w->state(), int(UpdateAvailable));
    // open() always sets the key, so it is taken away here, after the offer and before the click
    // that needs it.
    if (!withKey)
        w->setPublicKey(QByteArray());
    launcher->startResult = startWorks;
    // Drops the request for the version file, so that the list at the end starts with what the
    // second click causes.
    server->clearRequests();
    // Taken of HOME and not just of the desktop, to notice a file that lands outside it.
    QMap<QString, QByteArray> expected = folderSnapshot(home.path());
    QTest::mouseClick(button("btn_next"), Qt::LeftButton);
    waitForTheEnd();

    const QString path = desktop() + QLatin1Char('/') + placed;
    if (state < 0) {
        QCOMPARE(launcher->started, QStringList({path}));
        // One quit with code 0. Together with the comparison of the started files this also rules
        // out a second start.
        QCOMPARE(launcher->quits, QList<int>({0}));
        QCOMPARE(w->state(), int(UpdateAvailable));
    } else {
        QCOMPARE(w->state(), state);
        QCOMPARE(infoText()->text(), text);
        QCOMPARE(button("btn_next")->text(), QStringLiteral("Retry"));
        QCOMPARE(button("btn_back")->text(), QStringLiteral("<  Cancel"));
        QVERIFY(button("btn_next")->isEnabled());
        QVERIFY(button("btn_back")->isEnabled());
        QVERIFY(launcher->quits.isEmpty());
        // In the row "start fails" the launcher was called, with the placed file; in the other
        // failing rows it must not have been called at all.
        QCOMPARE(launcher->started, placed.isEmpty() ? QStringList() : QStringList({path}));
    }

    // Nothing but the checked installer appeared, nothing was replaced, and
    // the private download folder is gone.
    if (!placed.isEmpty()) {
        // For the installer that was there already this replaces the entry by the same bytes, so
        // the expectation stays one file.
        expected.insert("Desktop/" + placed, installerBytes);
        // writeFile() sets no execute permission, so in the row with the same installer the window
        // has to add it to the existing file.
        QVERIFY(QFileInfo(path).permissions() & QFileDevice::ExeOwner);
    }
    QCOMPARE(folderSnapshot(home.path()), expected);

    QStringList seen;
    for (const HttpStandIn::Request &r : server->requests()) {
        QCOMPARE(r.method, QByteArray("GET"));
        seen << QString::fromUtf8(r.path);
    }
    QCOMPARE(seen, requested);
}

// One row for each point where a server can fall silent: in each of the three downloads before the
// answer, and once in the middle of a body.
void TestFormUpdateApplication::silentServer_data()
{
    QTest::addColumn<QString>("stalls");
    QTest::newRow("version file, no answer") << "version";
    QTest::newRow("signature, no answer") << "signature";
    QTest::newRow("installer, no answer") << "installer";
    QTest::newRow("installer, the body stops") << "installer body";
}

// Lets one of the downloads stall and expects the time-out to end it, with the desktop as before
// and the buttons usable. The short limit of 1500 ms replaces the window's own one, to keep the
// test quick.
void TestFormUpdateApplication::silentServer()
{
    QFETCH(QString, stalls);
    const int timeout = 1500;
    Response silent;
    silent.silent = true;
    Response stalled = Response::ok(installerBytes);
    stalled.chunkBytes = 4000;
    // 600000 ms are ten minutes, far beyond the waits in this test, so no further piece arrives in
    // time.
    stalled.chunkIntervalMs = 600000; // the head, then nothing
    server->route(versionPath, stalls == "version"
                                   ? silent
                                   : Response::ok(versionFile(newer, server->url("/installer").toString(),
                                                              FormUpdateApplication::installerFileName(),
                                                              server->url("/installer.sig").toString())));
    server->route("/installer.sig", stalls == "signature" ? silent : Response::ok(key.sign(installerBytes)));
    server->route("/installer", stalls == "installer" ? silent : stalled);

    open();
    // Set before the first click, since the row "version" already has to time out in the first
    // download.
    w->downloader()->setTransferTimeout(timeout);
    // The stopwatch starts before each click: the time-out may start inside it.
    QElapsedTimer clock;
    clock.start();
    QTest::mouseClick(button("btn_next"), Qt::LeftButton);
    if (stalls != "version") {
        QTRY_COMPARE_WITH_TIMEOUT(w->state(), int(UpdateAvailable), 10000);
        writeFile(desktop() + "/notes.txt", "the user's notes");
        QMap<QString, QByteArray> before = folderSnapshot(home.path());
        // Restarts the stopwatch: the time for the version file must not count towards the
        // time-out of the second step.
        clock.start();
        QTest::mouseClick(button("btn_next"), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(w->state(), int(UpdateNetworkError), timeout + 20000);
        QCOMPARE(folderSnapshot(home.path()), before);
    } else {
        QTRY_COMPARE_WITH_TIMEOUT(w->state(), int(UpdateNetworkError), timeout + 20000);
    }
    // The lower limit shows that it really was the time-out and not an earlier error. The 100 ms
    // allow for Qt's coarse timers, which may fire up to 5 percent early, here 75 ms. 4 in the
    // text below is Qt's number for a time-out.
    QVERIFY2(clock.elapsed() >= timeout - 100, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(infoText()->text(), QStringLiteral("Download failed, network error:4."));
    QVERIFY(button("btn_next")->isEnabled());
    QVERIFY(button("btn_back")->isEnabled());
    QVERIFY(launcher->started.isEmpty());
}

void TestFormUpdateApplication::drip_data()
{
    QTest::addColumn<QString>("step");
    // Also the least time a failing row has to take, apart from the 100 ms of tolerance.
    QTest::addColumn<int>("bound"); // ms; 0: the download succeeds
    // Short bounds for the test: two seconds in all for the version file and the
    // signature, 4 KiB in every two seconds for the installer.
    QTest::newRow("version file") << "version" << 2000;
    QTest::newRow("signature") << "signature" << 2000;
    QTest::newRow("installer") << "installer" << 2000;
    // 40 KiB/s, ten times the least rate, for longer than the whole-time bound.
    QTest::newRow("installer, slow but steady") << "steady" << 0;
}

// A trickle of data keeps resetting a time-out for silence, so other limits have to end it: one
// for the whole transfer of the small files and a least rate for the installer. The steady row is
// the counterpart and must not be stopped.
void TestFormUpdateApplication::drip()
{
    QFETCH(QString, step);
    QFETCH(int, bound);
    // A byte every 200 ms: never long without progress, so only the bound on the
    // whole transfer ends it.
    const auto dripping = [](const QByteArray &body) {
        Response r = Response::ok(body);
        r.chunkBytes = 1;
        // Five bytes a second: in 2000 ms about 10 bytes of the installer arrive where 4096 are
        // required.
        r.chunkIntervalMs = 200;
        return r;
    };
    QByteArray installer = installerBytes;
    Response installerAnswer = dripping(installer);
    if (step == "steady") {
        // 102390 bytes in pieces of 4096 are 25 pieces. At one every 100 ms that takes about 2.5
        // seconds, longer than the whole-time limit of 2 seconds, which therefore must not apply
        // to the installer.
        installer = installerBytes.repeated(10); // 100 KiB
        installerAnswer = Response::ok(installer);
        installerAnswer.chunkBytes = 4096;
        installerAnswer.chunkIntervalMs = 100;
    }
    const QByteArray version =
        versionFile(newer, server->url("/installer").toString(), FormUpdateApplication::installerFileName(),
                    server->url("/installer.sig").toString());
    server->route(versionPath, step == "version" ? dripping(version) : Response::ok(version));
    // Signs the local installer, which is ten times as long in the steady row; a signature of
    // installerBytes would fail there.
    server->route("/installer.sig",
                  step == "signature" ? dripping(key.sign(installer)) : Response::ok(key.sign(installer)));
    server->route("/installer", installerAnswer);

    open();
    // Much longer than the test needs, so that the time-out for silence cannot be what ends the
    // transfer.
    w->downloader()->setTransferTimeout(60000);
    w->downloader()->setWholeTimeout(2000);
    w->downloader()->setMinimumRate(4096, 2000);
    QElapsedTimer clock;
    clock.start();
    writeFile(desktop() + "/notes.txt", "the user's notes");
    const QMap<QString, QByteArray> before = folderSnapshot(home.path());
    QTest::mouseClick(button("btn_next"), Qt::LeftButton);
    if (step != "version") {
        QTRY_COMPARE_WITH_TIMEOUT(w->state(), int(UpdateAvailable), 30000);
        // Measures only the second step; in the row "version" the clock runs on from the first
        // click.
        clock.start();
        QTest::mouseClick(button("btn_next"), Qt::LeftButton);
    }
    // Success: the installer was started with its full size and took longer than 2000 ms. The
    // folder is not compared in this case, because the installer is now on the desktop.
    if (bound == 0) {
        QTRY_COMPARE_WITH_TIMEOUT(launcher->started.size(), 1, 60000);
        QCOMPARE(QFileInfo(launcher->started.first()).size(), qint64(installer.size()));
        QVERIFY2(clock.elapsed() > 2000, qPrintable(QString::number(clock.elapsed())));
        return;
    }
    // Both states have to be excluded: the version check runs in UpdateWaiting, the signature and
    // the installer in UpdateAvailable.
    QTRY_VERIFY_WITH_TIMEOUT(w->state() != UpdateWaiting && w->state() != UpdateAvailable, bound + 30000);
    QVERIFY2(clock.elapsed() >= bound - 100, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(w->state(), int(UpdateNetworkError));
    QCOMPARE(infoText()->text(), QStringLiteral("Download failed, network error:4."));
    QVERIFY(button("btn_next")->isEnabled());
    QVERIFY(button("btn_back")->isEnabled());
    QVERIFY(launcher->started.isEmpty());
    QCOMPARE(folderSnapshot(home.path()), before); // the private folder went with the download
}

// A killed process cannot clean up, so its private folder stays until another window removes it.
// The test goes through the life of such a folder: in use it is left alone, and abandoned it is
// removed both when a window opens and when a check starts.
void TestFormUpdateApplication::killedDownloadLeavesNothing()
{
    // The installer arrives slowly: the program downloading it is killed meanwhile.
    // (Pieces larger than a file's write buffer: each reaches the disk as it comes.)
    const QByteArray installer = installerBytes.repeated(20);
    Response slow = Response::ok(installer);
    slow.chunkBytes = 40000;
    slow.chunkIntervalMs = 2000;
    server->route(versionPath, Response::ok(versionFile(newer, server->url("/installer").toString(),
                                                        FormUpdateApplication::installerFileName(),
                                                        server->url("/installer.sig").toString())));
    server->route("/installer.sig", Response::ok(key.sign(installer)));
    server->route("/installer", slow);
    // The user's files, and a folder of the download's name that no download marked.
    writeFile(desktop() + "/notes.txt", "the user's notes");
    // Has the prefix but no lock file. It is part of the snapshot, so a cleanup that went by the
    // name alone would fail the test.
    writeFile(desktop() + "/" + FormUpdateApplication::stagingFolderPrefix() + "Mine01/keep.txt", "kept");
    const QMap<QString, QByteArray> before = folderSnapshot(desktop());

    // The download's private folder, once part of the installer is in it.
    const auto staged = [this] {
        const QStringList folders =
            QDir(desktop()).entryList({FormUpdateApplication::stagingFolderPrefix() + "*"},
                                      QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
        for (const QString &folder : folders) {
            const QFileInfo part(desktop() + "/" + folder + "/" + FormUpdateApplication::installerFileName());
            if (part.size() > 0)
                return part.absolutePath();
        }
        return QString();
    };
    // A separate process, because only there can the download end without any destructor running.
    // It inherits HOME and the link from the environment; the key exists only in this run and is
    // passed as an argument.
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    child.start(QStringLiteral(UPDATE_CHILD_PATH), {QString::fromUtf8(key.publicPem())});
    QVERIFY(child.waitForStarted(30000));
    // Also ends if the child stops early, so that the next line reports this at once instead of
    // after a minute.
    QTRY_VERIFY_WITH_TIMEOUT(!staged().isEmpty() || child.state() == QProcess::NotRunning, 60000);
    QCOMPARE(child.state(), QProcess::Running);
    const QString folder = staged();
    // The lock file marks the folder as one made by a download. Held, it says "in use"; once the
    // process is dead it still exists but nobody holds it.
    QVERIFY(QFileInfo::exists(folder + "/" + WorkFolderLock::fileName()));

    // A window that starts meanwhile leaves the download in use alone.
    open();
    QVERIFY(QFileInfo::exists(folder + "/" + FormUpdateApplication::installerFileName()));

    // On Linux this is SIGKILL: the child gets no chance to remove anything, which the check after
    // it confirms.
    child.kill();
    QVERIFY(child.waitForFinished(30000));
    QVERIFY(QFileInfo::exists(folder + "/" + FormUpdateApplication::installerFileName()));

    // The next window removes what the killed download left, and nothing else.
    w.reset();
    open();
    QCOMPARE(folderSnapshot(desktop()), before);

    // So does the next check, for a folder left while the window was open.
    QVERIFY(QDir().mkpath(folder));
    // Rebuilds by hand what a killed download leaves: an unheld lock file and a part of the
    // installer. The open window has already done its cleanup at the start, so only the check can
    // remove this folder.
    writeFile(folder + "/" + WorkFolderLock::fileName(), QByteArray());
    writeFile(folder + "/" + FormUpdateApplication::installerFileName(), installerBytes.left(3000));
    QTest::mouseClick(button("btn_next"), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(w->state(), int(UpdateAvailable), 30000);
    QCOMPARE(folderSnapshot(desktop()), before);
}

// 1 MiB, 1048576 bytes, is the largest accepted size, and one byte more is refused. The two large
// rows differ in whether the size is announced, as a limit that looks only at the announced length
// would miss the second.
void TestFormUpdateApplication::largeVersionFile_data()
{
    QTest::addColumn<qint64>("size");
    QTest::addColumn<bool>("contentLength");
    QTest::addColumn<bool>("refused");
    QTest::newRow("1 MiB") << qint64(1024 * 1024) << false << false;
    QTest::newRow("1 MiB and a byte") << qint64(1024 * 1024 + 1) << false << true;
    QTest::newRow("100 MB, announced") << qint64(100000000) << true << true;
    QTest::newRow("100 MB, not announced") << qint64(100000000) << false << true;
}

// The content is valid in each row, so the size alone decides. For 100 MB the server may have sent
// at most 25 MB when the error is shown; the margin leaves room for data already on its way in the
// socket buffers.
void TestFormUpdateApplication::largeVersionFile()
{
    QFETCH(qint64, size);
    QFETCH(bool, contentLength);
    QFETCH(bool, refused);
    // A valid version file that would offer an update, padded with blanks the
    // stand-in makes as they are read.
    Response padded = Response::ok(versionFile(newer));
    // Counts the blanks so that the body has exactly the size of the row. Blanks after the last
    // bracket are allowed in JSON, so the 1 MiB file still leads to an offer.
    padded.fillerBytes = size - padded.body.size();
    padded.contentLength = contentLength;
    server->route(versionPath, padded);

    open();
    QTest::mouseClick(button("btn_next"), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(w->state() != UpdateWaiting, 30000);
    if (!refused) {
        QCOMPARE(w->state(), int(UpdateAvailable));
        return;
    }
    QCOMPARE(w->state(), int(UpdateNetworkError));
    // 399 is the number also shown for a signature that is too large.
    QCOMPARE(infoText()->text(), QStringLiteral("Download failed, network error:399."));
    QVERIFY(button("btn_next")->isEnabled());
    // Refused as it arrived: the stand-in was stopped long before the end.
    if (size > 10 * 1024 * 1024)
        QVERIFY2(server->bodyBytesSent() < size / 4, qPrintable(QString::number(server->bodyBytesSent())));
}

// Records the text at each progress report and compares it with the share computed here. 2048
// bytes in pieces of 512 give 25, 50, 75 and 100 percent if each piece is reported by itself.
void TestFormUpdateApplication::progressTexts()
{
    Response paced = Response::ok(installerBytes.left(2048));
    paced.chunkBytes = 512;
    paced.chunkIntervalMs = 120;
    server->route("/installer", paced);
    server->route("/installer.sig", Response::ok(key.sign(installerBytes.left(2048))));
    server->route(versionPath, Response::ok(versionFile(newer, server->url("/installer").toString(),
                                                        FormUpdateApplication::installerFileName(),
                                                        server->url("/installer.sig").toString())));
    check();

    // Through the network: every report of the installer shows its own share;
    // the signature's reports change nothing.
    FileDownload *d = w->downloader();
    QStringList texts, expected;
    // Qt calls slots in the order they were connected. The comparison needs the window's own slot
    // to have run before this one, so that the label already shows the reported share.
    connect(d, &FileDownload::downloadProgress, this, [&](qint64 received, qint64 total) {
        // The signature comes over the same downloader, so the file name tells the two apart.
        // During the signature the label must still show the question.
        if (d->getCurSaveFileName() != FormUpdateApplication::installerFileName()) {
            QVERIFY(infoText()->text().startsWith(QStringLiteral("Are you sure")));
            return;
        }
        texts << infoText()->text();
        expected << QStringLiteral("Please Wait.\n(%1%)").arg(int(received * 100 / total));
    });
    QTest::mouseClick(button("btn_next"), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(launcher->started.size(), 1, 10000);
    QCOMPARE(texts, expected);
    // Pieces may be reported together, so the number of reports is not fixed; two are enough to
    // show that the text moves.
    QVERIFY2(texts.size() >= 2, qPrintable(texts.join(',')));
    QCOMPARE(texts.last(), QStringLiteral("Please Wait.\n(100%)"));

    // The percentage of a reported share, truncated.
    emit d->downloadProgress(512, 2048);
    QCOMPARE(infoText()->text(), QStringLiteral("Please Wait.\n(25%)"));
    // 2047 * 100 / 2048 is 99.95, cut to 99: 100% must not appear before the last byte.
    emit d->downloadProgress(2047, 2048);
    QCOMPARE(infoText()->text(), QStringLiteral("Please Wait.\n(99%)"));
}

// Without a Content-Length there is no share to compute, and the label must show the waiting text
// with no percentage.
void TestFormUpdateApplication::progressWithoutTotal()
{
    Response paced = Response::ok(installerBytes.left(3000));
    // Qt reports the total as -1 when the length is unknown.
    paced.contentLength = false;
    paced.chunkBytes = 1000;
    paced.chunkIntervalMs = 120;
    server->route("/installer", paced);
    server->route("/installer.sig", Response::ok(key.sign(installerBytes.left(3000))));
    server->route(versionPath, Response::ok(versionFile(newer, server->url("/installer").toString(),
                                                        FormUpdateApplication::installerFileName(),
                                                        server->url("/installer.sig").toString())));
    check();

    FileDownload *d = w->downloader();
    QStringList texts;
    QList<qint64> totals;
    connect(d, &FileDownload::downloadProgress, this, [&](qint64, qint64 total) {
        if (d->getCurSaveFileName() != FormUpdateApplication::installerFileName())
            return;
        texts << infoText()->text();
        totals << total;
    });
    QTest::mouseClick(button("btn_next"), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(launcher->started.size(), 1, 10000);
    QVERIFY(!texts.isEmpty());
    for (int i = 0; i < texts.size(); ++i) {
        if (totals[i] <= 0)
            QCOMPARE(texts[i], QStringLiteral("Please Wait."));
    }
    // Makes sure that the loop above compared at least one report; a later report may carry a
    // total.
    QVERIFY(totals.first() <= 0);
    QCOMPARE(QFileInfo(launcher->started.first()).size(), 3000);

    // A total of 0 is no total either.
    emit d->downloadProgress(10, 0);
    QCOMPARE(infoText()->text(), QStringLiteral("Please Wait."));
}

// The version check shows no percentage, although its total is known. The added blanks make the
// body long enough for several pieces of 300 bytes, so there is more than one report to look at.
void TestFormUpdateApplication::versionFileProgressKeepsTheText()
{
    Response paced = Response::ok(versionFile(own) + QByteArray(600, ' '));
    paced.chunkBytes = 300;
    paced.chunkIntervalMs = 120;
    server->route(versionPath, paced);
    open();
    QStringList texts;
    connect(w->downloader(), &FileDownload::downloadProgress, this, [&] { texts << infoText()->text(); });
    QTest::mouseClick(button("btn_next"), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(w->state(), int(UpdateLatest), 10000);
    // Without this the loop would pass on an empty list.
    QVERIFY(texts.size() >= 2);
    for (const QString &t : texts)
        QCOMPARE(t, QStringLiteral("Please Wait."));
}

// ---- form and style ---------------------------------------------------------------------

void TestFormUpdateApplication::form()
{
    open();
    QCOMPARE(w->size(), QSize(1100, 580));
    QCOMPARE(w->windowTitle(), QStringLiteral("Form"));
    QVERIFY(w->windowFlags() & Qt::FramelessWindowHint);
    QCOMPARE(w->windowModality(), Qt::ApplicationModal);
    QCOMPARE(w->objectName(), QStringLiteral("FormUpdateApplication"));

    const struct {
        const char *name;
        QRect geometry;
    } widgets[] = {{"frame", {0, 0, 1100, 51}},       {"la_title", {20, 5, 1071, 41}},
                   {"btn_close", {1040, 14, 25, 25}}, {"gridWidget", {0, 0, 1100, 580}},
                   {"btn_next", {770, 500, 180, 43}}, {"btn_back", {150, 500, 180, 41}},
                   {"btn_ok", {460, 500, 180, 41}},   {"verticalWidget", {0, 100, 1100, 300}}};
    for (const auto &wd : widgets) {
        QWidget *child = w->findChild<QWidget *>(wd.name);
        QVERIFY2(child, wd.name);
        QCOMPARE(child->geometry(), wd.geometry);
    }
    QCOMPARE(button("btn_close")->minimumSize(), QSize(25, 25));
    QCOMPARE(button("btn_close")->maximumSize(), QSize(25, 25));
    // The title bar lies above the body container.
    QCOMPARE(w->childAt(500, 20), w->findChild<QWidget *>("la_title"));
    QCOMPARE(w->findChild<QLabel *>("la_title")->text(), QStringLiteral("Update ZENTROK VIDEO PLAYER"));
    QCOMPARE(button("btn_ok")->text(), QStringLiteral("OK"));
    QCOMPARE(button("btn_next")->font().family(), QStringLiteral("Arial"));
    QCOMPARE(button("btn_next")->font().pointSize(), 14);
    QVERIFY(!button("btn_next")->font().bold());
    QCOMPARE(infoText()->alignment(), Qt::AlignCenter);
}

// Of the three languages tested only Chinese uses a bold font; the sizes are the same for all.
void TestFormUpdateApplication::fonts_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<bool>("bold");
    QTest::newRow("English") << int(English) << false;
    QTest::newRow("German") << int(German) << false;
    QTest::newRow("Chinese") << int(Chinese) << true;
}

void TestFormUpdateApplication::fonts()
{
    QFETCH(int, language);
    QFETCH(bool, bold);
    // Must be set before open(). The text table stays English, so only the font is tested here.
    VEXA_global::currentLang = Vexa_Language(language);
    open();
    const QFont title = w->findChild<QLabel *>("la_title")->font();
    QCOMPARE(title.pixelSize(), 31);
    QCOMPARE(title.bold(), bold);
    QCOMPARE(title.family(), VEXA_global::curFontString);
    QCOMPARE(infoText()->font().pixelSize(), 21);
    QCOMPARE(infoText()->font().bold(), bold);
}

// The style sheets are compared character by character, blanks included. Each style gets a window
// of its own, because the sheets are set in open().
void TestFormUpdateApplication::style()
{
    // The same artwork whatever the style index.
    for (VexaPlayer_Style s : {WhiteStyle, BlackStyle, trevaxoStyle}) {
        VEXA_global::CurStyle = s;
        open();
        const QString folder = QStringLiteral(":/image/ZENTROKStyle/");
        QCOMPARE(w->styleSheet(), QStringLiteral("QWidget {background-color:#000000}"));
        QCOMPARE(button("btn_close")->styleSheet(),
                 QStringLiteral("QPushButton{ border-image:url(%1pw_x.svg);background-color:#00000000;}"
                                "QPushButton:pressed { border-image:url(%1pw_x_selected.svg); }")
                     .arg(folder));
        // The single arg() fills all three places marked %1 with the same folder.
        const QString buttons =
            QStringLiteral("QPushButton{background:#00000000;border: 2px solid #727171; color: #ffffff; "
                           "border-image:url(%1pw_button); border-radius:6px;text-size:13pt;}"
                           "QPushButton:pressed { border-image:url(%1pw_button02); }"
                           "QPushButton:disabled {border-image:url(%1pw_button_disable)}")
                .arg(folder);
        for (const char *name : {"btn_next", "btn_back", "btn_ok"})
            QCOMPARE(button(name)->styleSheet(), buttons);
        QCOMPARE(infoText()->styleSheet(), QStringLiteral("QLabel{color:#ffffff;}"));
        QCOMPARE(w->findChild<QLabel *>("info_picture")->styleSheet(),
                 QStringLiteral("QLabel{color:#ffffff;}"));
        QCOMPARE(w->findChild<QFrame *>("frame")->styleSheet(),
                 QStringLiteral("QFrame#frame { border-image:url(%1bg_title_about_openfolder_instruction);} ")
                     .arg(folder));
        QCOMPARE(w->findChild<QLabel *>("la_title")->styleSheet(),
                 QStringLiteral("QLabel {background-color: #00000000}"));
    }

    // A disabled button shows another face than an enabled one.
    QPushButton *next = button("btn_next");
    // Sets the button directly, without going through the window's states, and compares two
    // pictures of the same button. They would be equal if the rule for the disabled face had no
    // effect.
    next->setEnabled(true);
    const QImage enabled = next->grab().toImage();
    next->setEnabled(false);
    const QImage disabled = next->grab().toImage();
    QVERIFY(enabled != disabled);
}

// Drags with made-up mouse events and checks the positions. A press on the body starts a drag; a
// press on a button has to end the readiness for it, so that a slip of the mouse on a button does
// not move the window.
void TestFormUpdateApplication::draggingAndOutline()
{
    open();
    w->move(100, 100);
    // The window system may carry out the move later, so the start position is waited for.
    QTRY_COMPARE(w->pos(), QPoint(100, 100));
    const auto dragBy = [this](const QPoint &delta) {
        const QPoint local(300, 200);
        // A move event with the left button held, sent straight to the window. The local point is
        // the one that was pressed, and the global one is shifted by delta, so the window should
        // move by exactly delta: from (100, 100) by (40, 30) to (140, 130).
        QMouseEvent move(QEvent::MouseMove, local, w->mapToGlobal(local) + delta, Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(w.get(), &move);
    };
    QTest::mousePress(w.get(), Qt::LeftButton, Qt::NoModifier, QPoint(300, 200));
    dragBy(QPoint(40, 30));
    QCOMPARE(w->pos(), QPoint(140, 130));

    // After a press on a button the window stays put until the body is pressed.
    for (const char *name : {"btn_next", "btn_back", "btn_ok", "btn_close"}) {
        // Emits only the signal: a real click would also carry out the button's action, such as
        // closing the window.
        emit button(name)->pressed();
        dragBy(QPoint(40, 30));
        QCOMPARE(w->pos(), QPoint(140, 130));
    }
    // The new press on the body makes dragging possible again, and the opposite delta leads back
    // to the start.
    QTest::mousePress(w.get(), Qt::LeftButton, Qt::NoModifier, QPoint(300, 200));
    dragBy(QPoint(-40, -30));
    QCOMPARE(w->pos(), QPoint(100, 100));

    // Rounded corners: the mask leaves the corner pixels out.
    w->repaint();
    QTRY_VERIFY(!w->mask().isEmpty());
    QVERIFY(!w->mask().contains(QPoint(0, 0)));
    // The last pixel of the 1100 by 580 window, as coordinates start at 0.
    QVERIFY(!w->mask().contains(QPoint(1099, 579)));
    QVERIFY(!w->mask().contains(QPoint(1099, 0)));
    QVERIFY(w->mask().contains(QPoint(550, 0)));
    // Limits the rounding: with a circular corner, (10, 10) stays inside the outline up to a
    // radius of about 34 pixels.
    QVERIFY(w->mask().contains(QPoint(10, 10)));
}

// Creates a QApplication, which widgets need, and runs the slots. The .moc file is included below
// because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TestFormUpdateApplication)
#include "tst_formupdateapplication.moc"
