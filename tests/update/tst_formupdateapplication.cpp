// The application update window against the local HTTP stand-in: its states
// and texts, the installer download with its signature check and start, the
// progress texts, and its form, style, dragging and rounded outline. The
// desktop folder is a temporary HOME; nothing is started for real.
#include "filedownload.h"
#include "formupdateapplication.h"
#include "httpstandin.h"
#include "installerlauncher.h"
#include "languagetable.h"
#include "testkeys.h"
#include "version.h"
#include "vexa_global.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using Response = HttpStandIn::Response;

namespace {

const QString own = QStringLiteral(VER_FILEVERSION_STR);
const QString versionPath = QStringLiteral("/cd/0/get/Tk3n_-versionfile/file");
const QByteArray installerBytes = [] {
    QByteArray b(10239, '\0');
    for (int i = 0; i < b.size(); ++i)
        b[i] = char(i * 13 + 1);
    return b;
}();

class RecordingLauncher : public InstallerLauncher
{
public:
    bool startResult = true;
    QStringList started;
    QList<int> quits;
    bool startInstaller(const QString &path) override
    {
        started << path;
        return startResult;
    }
    void quitApplication(int code) override { quits << code; }
};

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
    void initTestCase();
    void init();
    void cleanup();

    void states_data();
    void states();
    void offerInEveryLanguage();
    void promptBackAndClose();
    void retryStartsANewCheck();
    void closingDuringADownloadAborts();

    void installer_data();
    void installer();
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
    QLabel *infoText() const { return w->findChild<QLabel *>("info_text"); }
    QPushButton *button(const char *name) const { return w->findChild<QPushButton *>(name); }
    void check(); // Next from the prompt, until the version file is handled
    QString desktop() const { return home.filePath(QStringLiteral("Desktop")); }
    void setLink(const QString &link) { qputenv("ZENTROK_UPDATE_VERSION_URL", link.toUtf8()); }

    QTemporaryDir home;
    TestKey key;
    std::unique_ptr<HttpStandIn> server;
    std::unique_ptr<FormUpdateApplication> w;
    RecordingLauncher *launcher = nullptr;
};

void TestFormUpdateApplication::initTestCase()
{
    QVERIFY(home.isValid());
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", home.filePath(".config").toUtf8());
    QCOMPARE(QStandardPaths::writableLocation(QStandardPaths::DesktopLocation), desktop());
    LanguageTable::loadLanguage(English);
    QCOMPARE(VEXA_global::Update_List.value(6), QStringLiteral("Please Wait."));
    QVERIFY(key.isValid());
}

void TestFormUpdateApplication::init()
{
    VEXA_global::currentLang = English;
    VEXA_global::CurStyle = WhiteStyle;
    server = std::make_unique<HttpStandIn>();
    QVERIFY(server->listen());
    setLink(server->url(versionPath).toString() + QStringLiteral("?dl=1#"));
    QDir(desktop()).removeRecursively();
}

void TestFormUpdateApplication::cleanup()
{
    w.reset();
    server.reset();
}

FormUpdateApplication *TestFormUpdateApplication::open()
{
    w = std::make_unique<FormUpdateApplication>(nullptr);
    auto l = std::make_unique<RecordingLauncher>();
    launcher = l.get();
    w->setLauncher(std::move(l));
    w->setPublicKey(key.publicPem());
    w->initStyle();
    w->show();
    return w.get();
}

void TestFormUpdateApplication::check()
{
    open();
    QTest::mouseClick(button("btn_next"), Qt::LeftButton);
    QCOMPARE(w->state(), int(UpdateWaiting));
    QCOMPARE(infoText()->text(), QStringLiteral("Please Wait."));
    QVERIFY(!button("btn_next")->isEnabled());
    QVERIFY(!button("btn_back")->isEnabled());
    QTRY_VERIFY_WITH_TIMEOUT(button("btn_next")->isEnabled(), 10000);
}

// ---- states ---------------------------------------------------------------------

void TestFormUpdateApplication::states_data()
{
    QTest::addColumn<QString>("link"); // "" : the stand-in's version path
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("next"); // "-" : hidden
    QTest::addColumn<QString>("back");
    QTest::addColumn<int>("requests");

    const QString offer =
        QStringLiteral("Are you sure you want to update?\nLatest Version: %1\nCurrent Version: ") + own;
    const QString latest = QStringLiteral("Currently the latest version.\nCurrent Version:") + own;

    QTest::newRow("same version") << "" << versionFile(own) << 2 << latest << "-"
                                  << "-" << 1;
    QTest::newRow("newer version") << "" << versionFile("ZENTROK VIDEO PLAYER_V1.5.9_ZTKLNX") << 1
                                   << offer.arg("ZENTROK VIDEO PLAYER_V1.5.9_ZTKLNX") << "Next >"
                                   << "< Back" << 1;
    QTest::newRow("older version is offered too")
        << "" << versionFile("ZENTROK VIDEO PLAYER_V1.0.0_ZTKLNX") << 1
        << offer.arg("ZENTROK VIDEO PLAYER_V1.0.0_ZTKLNX") << "Next >"
        << "< Back" << 1;
    QTest::newRow("empty version is offered") << "" << versionFile("") << 1 << offer.arg("") << "Next >"
                                              << "< Back" << 1;
    QTest::newRow("array, first matching entry, case counts")
        << ""
        << QByteArray(
               R"([{"UpdateApplication":[{"app":"Other","Ver":"A"},{"app":"zentrok player","Ver":"B"},)"
               R"(7,{"app":"My ZENTROK","Ver":"C"},{"app":"ZENTROK","Ver":"D"}]}, {"x":1}])")
        << 1 << offer.arg("C") << "Next >"
        << "< Back" << 1;
    QTest::newRow("not JSON") << "" << QByteArray("{\"UpdateApplication\": [") << 3 << "Please Wait."
                              << "Next >"
                              << "<  Cancel" << 1;
    QTest::newRow("no entry of this edition")
        << "" << QByteArray(R"({"UpdateApplication":[{"app":"Other","Ver":"A"}]})") << 3 << "Please Wait."
        << "Next >"
        << "<  Cancel" << 1;
    QTest::newRow("empty array") << "" << QByteArray("[]") << 3 << "Please Wait."
                                 << "Next >"
                                 << "<  Cancel" << 1;
    QTest::newRow("404") << "/missing" << QByteArray() << 4 << "Download failed, network error:203."
                         << "Retry"
                         << "<  Cancel" << 1;
    QTest::newRow("redirected within the stand-in") << "/moved" << versionFile(own) << 2 << latest << "-"
                                                    << "-" << 2;
    QTest::newRow("redirected to a remote host")
        << "/away" << QByteArray() << 4 << "Download failed, network error:11."
        << "Retry"
        << "<  Cancel" << 1;
    QTest::newRow("no link") << "none" << QByteArray() << 4 << "Download failed, network error:301."
                             << "Retry"
                             << "<  Cancel" << 0;
    QTest::newRow("http link to a remote host") << "http://192.0.2.7/cd/0/get/x/file?dl=1#" << QByteArray()
                                                << 4 << "Download failed, network error:301."
                                                << "Retry"
                                                << "<  Cancel" << 0;
}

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
    QCOMPARE(button("btn_ok")->isVisible(), next == "-");
    if (next != "-") {
        QCOMPARE(button("btn_next")->text(), next);
        QCOMPARE(button("btn_back")->text(), back);
        QVERIFY(button("btn_back")->isEnabled());
    }
    QCOMPARE(server->requests().size(), requests);

    if (state == UpdateWaiting) {
        // Both buttons are enabled but do nothing; the close button still works.
        QTest::mouseClick(button("btn_next"), Qt::LeftButton);
        QTest::mouseClick(button("btn_back"), Qt::LeftButton);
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

void TestFormUpdateApplication::offerInEveryLanguage()
{
    // Every language has its own words for the window's texts.
    const auto restore = qScopeGuard([] {
        VEXA_global::currentLang = English;
        LanguageTable::loadLanguage(English);
    });
    for (int language = English; language <= Chinese; ++language) {
        LanguageTable::loadLanguage(language);
        QCOMPARE(VEXA_global::Update_List.size(), 12);
        for (int k = 7; k <= 11; ++k)
            QVERIFY2(!VEXA_global::Update_List.at(k).isEmpty(), qPrintable(QString::number(language)));
        if (language != English)
            QVERIFY(VEXA_global::Update_List.at(9) != QLatin1String("Latest Version:"));
    }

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
    QVERIFY(server->requests().isEmpty());

    // Back from the offer returns to the prompt.
    server->route(versionPath, Response::ok(versionFile("V9")));
    check();
    QCOMPARE(w->state(), int(UpdateAvailable));
    QTest::mouseClick(button("btn_back"), Qt::LeftButton);
    QCOMPARE(w->state(), int(UpdateAsk));
    QVERIFY(w->isVisible());
    QCOMPARE(infoText()->text(), QStringLiteral("Check ZENTROK VIDEO Player latest version."));
    QCOMPARE(button("btn_next")->text(), QStringLiteral("Next >"));
    QCOMPARE(button("btn_back")->text(), QStringLiteral("<  Cancel"));
}

void TestFormUpdateApplication::retryStartsANewCheck()
{
    check(); // nothing routed: 404
    QCOMPARE(w->state(), int(UpdateNetworkError));
    QCOMPARE(server->requestsTo(versionPath), 1);

    server->route(versionPath, Response::ok(versionFile(own)));
    QTest::mouseClick(button("btn_next"), Qt::LeftButton); // Retry
    QCOMPARE(w->state(), int(UpdateWaiting));
    QCOMPARE(infoText()->text(), QStringLiteral("Please Wait."));
    QTRY_COMPARE_WITH_TIMEOUT(w->state(), int(UpdateLatest), 10000);
    QCOMPARE(server->requestsTo(versionPath), 2);

    // A save error too is retried with a new version check, never the installer.
    w.reset();
    server->route(versionPath, Response::ok(versionFile("V9", server->url("/i").toString(), "a/b.exe")));
    server->route("/i", Response::ok("x"));
    check();
    QTest::mouseClick(button("btn_next"), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(w->state(), int(UpdateSaveError), 10000);
    QTest::mouseClick(button("btn_next"), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(w->state(), int(UpdateAvailable), 10000);
    QCOMPARE(server->requestsTo(versionPath), 4);
    QCOMPARE(server->requestsTo("/i"), 1);
}

void TestFormUpdateApplication::closingDuringADownloadAborts()
{
    Response slow = Response::ok(versionFile(own));
    slow.chunkBytes = 4;
    slow.chunkIntervalMs = 200;
    server->route(versionPath, slow);
    open();
    QTest::mouseClick(button("btn_next"), Qt::LeftButton);
    QTRY_COMPARE(server->requestsTo(versionPath), 1);
    QTest::mouseClick(button("btn_close"), Qt::LeftButton);
    QVERIFY(!w->isVisible());
    // The abort arrives as a network error on the hidden window.
    QTRY_COMPARE(w->state(), int(UpdateNetworkError));
    QCOMPARE(infoText()->text(), QStringLiteral("Download failed, network error:5."));
    QVERIFY(!w->isVisible());
}

// ---- installer ---------------------------------------------------------------------

void TestFormUpdateApplication::installer_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("url"); // path on the stand-in or a full address
    QTest::addColumn<QString>("sig"); // path on the stand-in, a full address, or "-" for no "Sig" member
    QTest::addColumn<bool>("withKey");
    QTest::addColumn<bool>("startWorks");
    QTest::addColumn<int>("state"); // -1: started and quit
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("saved");

    const QString exe = QStringLiteral("ZENTROK VIDEO PLAYER.exe");
    QTest::newRow("verified, started, quit") << exe << "/installer"
                                             << "/installer.sig" << true << true << -1 << "" << true;
    QTest::newRow("installer redirected within the stand-in")
        << exe << "/installer-moved"
        << "/installer.sig" << true << true << -1 << "" << true;
    QTest::newRow("bad signature") << exe << "/installer"
                                   << "/other.sig" << true << true << 5
                                   << "Download failed, save file error:2." << true;
    QTest::newRow("no key configured")
        << exe << "/installer"
        << "/installer.sig" << false << true << 5 << "Download failed, save file error:2." << true;
    QTest::newRow("no Sig member") << exe << "/installer"
                                   << "-" << true << true << 5 << "Download failed, save file error:2."
                                   << true;
    QTest::newRow("signature file missing")
        << exe << "/installer"
        << "/missing.sig" << true << true << 4 << "Download failed, network error:203." << true;
    QTest::newRow("signature at a remote http address")
        << exe << "/installer"
        << "http://files.example.com/installer.sig" << true << true << 4
        << "Download failed, network error:301." << true;
    QTest::newRow("start fails") << exe << "/installer"
                                 << "/installer.sig" << true << false << 5
                                 << "Download failed, save file error:3." << true;
    QTest::newRow("name with a path separator")
        << "a/b.exe"
        << "/installer"
        << "/installer.sig" << true << true << 5 << "Download failed, save file error:1." << false;
    QTest::newRow("installer at a remote http address")
        << exe << "http://files.example.com/installer"
        << "/installer.sig" << true << true << 4 << "Download failed, network error:301." << false;
    QTest::newRow("installer redirected to a remote host")
        << exe << "/installer-away"
        << "/installer.sig" << true << true << 4 << "Download failed, network error:11." << false;
    QTest::newRow("installer 404") << exe << "/nothing"
                                   << "/installer.sig" << true << true << 4
                                   << "Download failed, network error:203." << false;
}

void TestFormUpdateApplication::installer()
{
    QFETCH(QString, name);
    QFETCH(QString, url);
    QFETCH(QString, sig);
    QFETCH(bool, withKey);
    QFETCH(bool, startWorks);
    QFETCH(int, state);
    QFETCH(QString, text);
    QFETCH(bool, saved);

    auto address = [this](const QString &s) { return s.startsWith('/') ? server->url(s).toString() : s; };
    TestKey other;
    server->route(versionPath, Response::ok(versionFile("V9", address(url), name, address(sig), sig != "-")));
    server->route("/installer", Response::ok(installerBytes));
    server->route("/installer-moved", Response::redirect(server->url("/installer")));
    server->route("/installer-away", Response::redirect(QUrl("http://files.example.com/installer")));
    server->route("/installer.sig", Response::ok(key.sign(installerBytes)));
    server->route("/other.sig", Response::ok(other.sign(installerBytes)));

    check();
    QCOMPARE(w->state(), int(UpdateAvailable));
    if (!withKey)
        w->setPublicKey(QByteArray());
    launcher->startResult = startWorks;
    QTest::mouseClick(button("btn_next"), Qt::LeftButton);
    QVERIFY(!button("btn_next")->isEnabled());
    QVERIFY(!button("btn_back")->isEnabled());
    QTRY_VERIFY_WITH_TIMEOUT(w->state() != UpdateAvailable || !launcher->quits.isEmpty(), 10000);

    const QString path = desktop() + QLatin1Char('/') + name;
    if (state < 0) {
        QCOMPARE(launcher->started, QStringList({path}));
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
        if (!startWorks)
            QCOMPARE(launcher->started, QStringList({path}));
        else
            QVERIFY(launcher->started.isEmpty());
    }
    if (saved) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), installerBytes);
    } else {
        QVERIFY(QDir(desktop()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
    }
    for (const HttpStandIn::Request &r : server->requests())
        QCOMPARE(r.method, QByteArray("GET"));
}

void TestFormUpdateApplication::progressTexts()
{
    Response paced = Response::ok(QByteArray(2048, 'p'));
    paced.chunkBytes = 512;
    paced.chunkIntervalMs = 120;
    server->route("/notes", paced);
    server->route(versionPath,
                  Response::ok(versionFile("V9", server->url("/notes").toString(), "notes.txt")));
    check();

    // Through the network: every report shows its own share.
    FileDownload *d = w->downloader();
    QStringList texts, expected;
    connect(d, &FileDownload::downloadProgress, this, [&](qint64 received, qint64 total) {
        texts << infoText()->text();
        expected << QStringLiteral("Please Wait.\n(%1%)").arg(int(received * 100 / total));
    });
    QSignalSpy completed(d, &FileDownload::saveFileCompleted);
    QTest::mouseClick(button("btn_next"), Qt::LeftButton);
    QVERIFY(completed.wait(10000));
    QCOMPARE(texts, expected);
    QVERIFY2(texts.size() >= 2, qPrintable(texts.join(',')));
    QCOMPARE(texts.last(), QStringLiteral("Please Wait.\n(100%)"));
    // A file under another name is saved and nothing follows.
    QCOMPARE(completed.first().at(1).toString(), QStringLiteral("notes.txt"));
    QTest::qWait(50);
    QCOMPARE(w->state(), int(UpdateAvailable));
    QVERIFY(!button("btn_next")->isEnabled());
    QVERIFY(launcher->started.isEmpty());
    QCOMPARE(QFileInfo(desktop() + "/notes.txt").size(), 2048);

    // The percentage of a reported share, truncated.
    emit d->downloadProgress(512, 2048);
    QCOMPARE(infoText()->text(), QStringLiteral("Please Wait.\n(25%)"));
    emit d->downloadProgress(2047, 2048);
    QCOMPARE(infoText()->text(), QStringLiteral("Please Wait.\n(99%)"));
}

void TestFormUpdateApplication::progressWithoutTotal()
{
    Response paced = Response::ok(QByteArray(3000, 'q'));
    paced.contentLength = false;
    paced.chunkBytes = 1000;
    paced.chunkIntervalMs = 120;
    server->route("/notes", paced);
    server->route(versionPath,
                  Response::ok(versionFile("V9", server->url("/notes").toString(), "notes.txt")));
    check();

    FileDownload *d = w->downloader();
    QStringList texts;
    QList<qint64> totals;
    connect(d, &FileDownload::downloadProgress, this, [&](qint64, qint64 total) {
        texts << infoText()->text();
        totals << total;
    });
    QSignalSpy completed(d, &FileDownload::saveFileCompleted);
    QTest::mouseClick(button("btn_next"), Qt::LeftButton);
    QVERIFY(completed.wait(10000));
    QVERIFY(!texts.isEmpty());
    for (int i = 0; i < texts.size(); ++i) {
        if (totals[i] <= 0)
            QCOMPARE(texts[i], QStringLiteral("Please Wait."));
    }
    QVERIFY(totals.first() <= 0);
    QCOMPARE(QFileInfo(desktop() + "/notes.txt").size(), 3000);

    // A total of 0 is no total either.
    emit d->downloadProgress(10, 0);
    QCOMPARE(infoText()->text(), QStringLiteral("Please Wait."));
}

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
    VEXA_global::currentLang = Vexa_Language(language);
    open();
    const QFont title = w->findChild<QLabel *>("la_title")->font();
    QCOMPARE(title.pixelSize(), 31);
    QCOMPARE(title.bold(), bold);
    QCOMPARE(title.family(), VEXA_global::curFontString);
    QCOMPARE(infoText()->font().pixelSize(), 21);
    QCOMPARE(infoText()->font().bold(), bold);
}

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
    next->setEnabled(true);
    const QImage enabled = next->grab().toImage();
    next->setEnabled(false);
    const QImage disabled = next->grab().toImage();
    QVERIFY(enabled != disabled);
}

void TestFormUpdateApplication::draggingAndOutline()
{
    open();
    w->move(100, 100);
    QTRY_COMPARE(w->pos(), QPoint(100, 100));
    const auto dragBy = [this](const QPoint &delta) {
        const QPoint local(300, 200);
        QMouseEvent move(QEvent::MouseMove, local, w->mapToGlobal(local) + delta, Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(w.get(), &move);
    };
    QTest::mousePress(w.get(), Qt::LeftButton, Qt::NoModifier, QPoint(300, 200));
    dragBy(QPoint(40, 30));
    QCOMPARE(w->pos(), QPoint(140, 130));

    // After a press on a button the window stays put until the body is pressed.
    for (const char *name : {"btn_next", "btn_back", "btn_ok", "btn_close"}) {
        emit button(name)->pressed();
        dragBy(QPoint(40, 30));
        QCOMPARE(w->pos(), QPoint(140, 130));
    }
    QTest::mousePress(w.get(), Qt::LeftButton, Qt::NoModifier, QPoint(300, 200));
    dragBy(QPoint(-40, -30));
    QCOMPARE(w->pos(), QPoint(100, 100));

    // Rounded corners: the mask leaves the corner pixels out.
    w->repaint();
    QTRY_VERIFY(!w->mask().isEmpty());
    QVERIFY(!w->mask().contains(QPoint(0, 0)));
    QVERIFY(!w->mask().contains(QPoint(1099, 579)));
    QVERIFY(!w->mask().contains(QPoint(1099, 0)));
    QVERIFY(w->mask().contains(QPoint(550, 0)));
    QVERIFY(w->mask().contains(QPoint(10, 10)));
}

QTEST_MAIN(TestFormUpdateApplication)
#include "tst_formupdateapplication.moc"
