// The update window's downloader against the local HTTP stand-in: bodies and
// progress, the address rule for links and redirects, the HTTP status rule,
// and writing a download to a file.
#include "filedownload.h"
#include "httpstandin.h"
#include "updateaddress.h"

#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using Response = HttpStandIn::Response;

class TestFileDownload : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void addressRule_data();
    void addressRule();
    void redirectRule_data();
    void redirectRule();

    void bodyAndProgress();
    void outcomes_data();
    void outcomes();
    void refusedAddressMakesNoRequest_data();
    void refusedAddressMakesNoRequest();
    void secondRequestAbortsTheRunningOne();
    void failureKeepsThePreviousBody();

    void saveNames_data();
    void saveNames();
    void saveReplacesAndCreates();
    void saveInBackground();

private:
    std::unique_ptr<HttpStandIn> server;
};

void TestFileDownload::initTestCase()
{
    qRegisterMetaType<QNetworkReply::NetworkError>();
}

void TestFileDownload::init()
{
    server = std::make_unique<HttpStandIn>();
    QVERIFY(server->listen());
}

void TestFileDownload::addressRule_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<bool>("permitted");
    QTest::newRow("https") << "https://files.example.com/cd/0/get/abc/file?dl=1#" << true;
    QTest::newRow("http to 127.0.0.1") << "http://127.0.0.1:8080/v.json" << true;
    QTest::newRow("http to 127.0.0.0/8") << "http://127.45.6.7/v.json" << true;
    QTest::newRow("http to ::1") << "http://[::1]:8080/v.json" << true;
    QTest::newRow("http to a remote host") << "http://files.example.com/v.json" << false;
    QTest::newRow("http to a private address") << "http://10.0.0.1/v.json" << false;
    QTest::newRow("http to localhost, a name") << "http://localhost/v.json" << false;
    QTest::newRow("ftp") << "ftp://127.0.0.1/v.json" << false;
    QTest::newRow("file") << "file:///tmp/v.json" << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("relative") << "v.json" << false;
    QTest::newRow("no host") << "https:///v.json" << false;
}

void TestFileDownload::addressRule()
{
    QFETCH(QString, url);
    QFETCH(bool, permitted);
    QCOMPARE(UpdateAddress::isPermitted(QUrl(url, QUrl::TolerantMode)), permitted);
}

void TestFileDownload::redirectRule_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<bool>("permitted");
    QTest::newRow("https to https") << "https://a.example/x"
                                    << "https://b.example/y" << true;
    QTest::newRow("https to http loopback") << "https://a.example/x"
                                            << "http://127.0.0.1/y" << false;
    QTest::newRow("https to http remote") << "https://a.example/x"
                                          << "http://b.example/y" << false;
    QTest::newRow("loopback to https") << "http://127.0.0.1/x"
                                       << "https://b.example/y" << true;
    QTest::newRow("loopback to loopback") << "http://127.0.0.1:1/x"
                                          << "http://127.0.0.1:2/y" << true;
    QTest::newRow("loopback to remote") << "http://127.0.0.1/x"
                                        << "http://b.example/y" << false;
    QTest::newRow("relative path") << "https://a.example/x/y"
                                   << "../z" << true;
    QTest::newRow("scheme-relative to a host") << "http://127.0.0.1/x"
                                               << "//b.example/y" << false;
}

void TestFileDownload::redirectRule()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(bool, permitted);
    QCOMPARE(UpdateAddress::isPermittedRedirect(QUrl(from), QUrl(to)), permitted);
}

void TestFileDownload::bodyAndProgress()
{
    Response paced = Response::ok(QByteArray(2048, 'a'));
    paced.chunkBytes = 512;
    paced.chunkIntervalMs = 120;
    server->route("/file", paced);

    FileDownload d;
    QSignalSpy done(&d, &FileDownload::downloaded);
    QSignalSpy failed(&d, &FileDownload::downloadError);
    QSignalSpy progress(&d, &FileDownload::downloadProgress);
    d.setRequestUrl(server->url("/file?dl=1"), QStringLiteral("a.bin"));
    QVERIFY(d.downloading());
    QVERIFY(done.wait(10000));
    QVERIFY(failed.isEmpty());
    QVERIFY(!d.downloading());
    QCOMPARE(d.downloadedData(), QByteArray(2048, 'a'));
    QCOMPARE(d.getCurSaveFileName(), QStringLiteral("a.bin"));
    QVERIFY2(progress.size() >= 2, "the paced body reports progress on the way");
    QCOMPARE(progress.first().at(1).toLongLong(), 2048);
    QCOMPARE(progress.last().at(0).toLongLong(), 2048);
    QCOMPARE(progress.last().at(1).toLongLong(), 2048);

    QCOMPARE(server->requests().size(), 1);
    QCOMPARE(server->requests().first().method, QByteArray("GET"));
    QCOMPARE(server->requests().first().target, QByteArray("/file?dl=1"));
}

void TestFileDownload::outcomes_data()
{
    QTest::addColumn<QString>("route");   // what "/start" answers: a path of the stand-in or a case
    QTest::addColumn<int>("error");       // 0: success
    QTest::addColumn<QByteArray>("body"); // the body on success
    QTest::addColumn<int>("requests");    // requests the stand-in saw

    QTest::newRow("404") << "404" << int(QNetworkReply::ContentNotFoundError) << QByteArray() << 1;
    QTest::newRow("500") << "500" << int(QNetworkReply::InternalServerError) << QByteArray() << 1;
    QTest::newRow("3xx page without an address")
        << "302-no-location" << int(QNetworkReply::InsecureRedirectError) << QByteArray() << 1;
    QTest::newRow("304") << "304" << int(QNetworkReply::UnknownContentError) << QByteArray() << 1;
    QTest::newRow("redirect within the stand-in is followed")
        << "redirect-local" << 0 << QByteArray("final") << 2;
    QTest::newRow("relative redirect is followed") << "redirect-relative" << 0 << QByteArray("final") << 2;
    QTest::newRow("redirect to a remote http host")
        << "redirect-remote" << int(QNetworkReply::InsecureRedirectError) << QByteArray() << 1;
    QTest::newRow("redirect to ftp") << "redirect-ftp" << int(QNetworkReply::InsecureRedirectError)
                                     << QByteArray() << 1;
    // Qt gives up after its redirect limit and reports the last 3xx reply as a success.
    QTest::newRow("redirect loop") << "redirect-loop" << int(QNetworkReply::UnknownContentError)
                                   << QByteArray() << -1;
    QTest::newRow("connection closed early")
        << "close-early" << int(QNetworkReply::RemoteHostClosedError) << QByteArray() << 1;
    QTest::newRow("body without a length") << "no-length" << 0 << QByteArray(3000, 'n') << 1;
}

void TestFileDownload::outcomes()
{
    QFETCH(QString, route);
    QFETCH(int, error);
    QFETCH(QByteArray, body);
    QFETCH(int, requests);

    server->route("/final", Response::ok("final"));
    server->route("/loop", Response::redirect(server->url("/loop")));
    Response answer;
    if (route == "404" || route == "500" || route == "304") {
        answer = Response::withStatus(route.toInt(), "page");
    } else if (route == "302-no-location") {
        answer = Response::withStatus(302, "moved somewhere");
    } else if (route == "redirect-local") {
        answer = Response::redirect(server->url("/final"), 301);
    } else if (route == "redirect-relative") {
        answer = Response::withStatus(307, "moved");
        answer.headers << HttpStandIn::Header("Location", "final");
    } else if (route == "redirect-remote") {
        answer = Response::redirect(QUrl("http://files.example.com/final"));
    } else if (route == "redirect-ftp") {
        answer = Response::redirect(QUrl("ftp://127.0.0.1/final"));
    } else if (route == "redirect-loop") {
        answer = Response::redirect(server->url("/loop"));
    } else if (route == "close-early") {
        answer = Response::ok(QByteArray(4096, 'c'));
        answer.closeAfterBytes = 1000;
    } else if (route == "no-length") {
        answer = Response::ok(QByteArray(3000, 'n'));
        answer.contentLength = false;
        answer.chunkBytes = 1000;
    }
    server->route("/start", answer);

    FileDownload d;
    QSignalSpy done(&d, &FileDownload::downloaded);
    QSignalSpy failed(&d, &FileDownload::downloadError);
    d.setRequestUrl(server->url("/start"), QStringLiteral("x"));
    QTRY_VERIFY_WITH_TIMEOUT(done.size() + failed.size() == 1, 10000);
    if (error == 0) {
        QCOMPARE(done.size(), 1);
        QCOMPARE(d.downloadedData(), body);
    } else {
        QCOMPARE(failed.size(), 1);
        QCOMPARE(int(failed.first().first().value<QNetworkReply::NetworkError>()), error);
        QVERIFY(d.downloadedData().isEmpty());
    }
    if (requests >= 0)
        QCOMPARE(server->requests().size(), requests);
    for (const HttpStandIn::Request &r : server->requests())
        QVERIFY(r.path == "/start" || r.path == "/final" || r.path == "/loop");
}

void TestFileDownload::refusedAddressMakesNoRequest_data()
{
    QTest::addColumn<QString>("url");
    QTest::newRow("http to a remote host") << "http://192.0.2.1/installer.exe";
    QTest::newRow("empty") << "";
    QTest::newRow("file") << "file:///etc/hostname";
}

void TestFileDownload::refusedAddressMakesNoRequest()
{
    QFETCH(QString, url);
    FileDownload d;
    QSignalSpy failed(&d, &FileDownload::downloadError);
    d.setRequestUrl(QUrl(url, QUrl::TolerantMode), QStringLiteral("x"));
    // Reported after the caller's own step, not from inside the call.
    QVERIFY(failed.isEmpty());
    QVERIFY(!d.downloading());
    QTRY_COMPARE(failed.size(), 1);
    QCOMPARE(failed.first().first().value<QNetworkReply::NetworkError>(),
             QNetworkReply::ProtocolUnknownError);
    QCOMPARE(d.getCurSaveFileName(), QStringLiteral("x"));
}

void TestFileDownload::secondRequestAbortsTheRunningOne()
{
    Response slow = Response::ok(QByteArray(4000, 's'));
    slow.chunkBytes = 100;
    slow.chunkIntervalMs = 50;
    server->route("/slow", slow);
    server->route("/other", Response::ok("other"));

    FileDownload d;
    QSignalSpy done(&d, &FileDownload::downloaded);
    QSignalSpy failed(&d, &FileDownload::downloadError);
    d.setRequestUrl(server->url("/slow"), QStringLiteral("first"));
    QTRY_COMPARE(server->requestsTo("/slow"), 1);
    d.setRequestUrl(server->url("/other"), QStringLiteral("second"));
    QTRY_COMPARE(failed.size(), 1);
    QCOMPARE(failed.first().first().value<QNetworkReply::NetworkError>(),
             QNetworkReply::OperationCanceledError);
    QCOMPARE(d.getCurSaveFileName(), QStringLiteral("second"));
    QCOMPARE(server->requestsTo("/other"), 0); // no new request was started
    QVERIFY(done.isEmpty());
    QVERIFY(!d.downloading());
}

void TestFileDownload::failureKeepsThePreviousBody()
{
    server->route("/good", Response::ok("good"));
    FileDownload d;
    QSignalSpy done(&d, &FileDownload::downloaded);
    QSignalSpy failed(&d, &FileDownload::downloadError);
    d.setRequestUrl(server->url("/good"), QStringLiteral("x"));
    QVERIFY(done.wait(10000));
    d.setRequestUrl(server->url("/missing"), QStringLiteral("y"));
    QVERIFY(failed.wait(10000));
    QCOMPARE(d.downloadedData(), QByteArray("good"));
}

void TestFileDownload::saveNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("saved");
    QTest::newRow("installer") << "ZENTROK VIDEO PLAYER.exe" << true;
    QTest::newRow("plain") << "notes.txt" << true;
    QTest::newRow("slash") << "a/b.exe" << false;
    QTest::newRow("backslash") << "a\\b.exe" << false;
    QTest::newRow("dot") << "." << false;
    QTest::newRow("dot dot") << ".." << false;
    QTest::newRow("parent path") << "../b.exe" << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("hidden") << ".profile" << false;
    QTest::newRow("line feed") << "a\nb.exe" << false;
    QTest::newRow("control character") << QString("a") + QChar(0x01) + "b.exe" << false;
    QTest::newRow("NUL") << QString("a") + QChar(0) + "b.exe" << false;
}

void TestFileDownload::saveNames()
{
    QFETCH(QString, name);
    QFETCH(bool, saved);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString folder = dir.filePath(QStringLiteral("Desktop"));
    QVERIFY(QDir().mkpath(folder));

    server->route("/file", Response::ok(QByteArray(10239, 'z')));
    FileDownload d;
    QSignalSpy done(&d, &FileDownload::downloaded);
    d.setRequestUrl(server->url("/file"), name);
    QVERIFY(done.wait(10000));

    QSignalSpy completed(&d, &FileDownload::saveFileCompleted);
    QSignalSpy failed(&d, &FileDownload::saveFileFailed);
    QCOMPARE(d.saveFile(folder), saved);
    if (saved) {
        QCOMPARE(completed.size(), 1);
        QCOMPARE(completed.first().at(0).toString(), folder + QLatin1Char('/') + name);
        QCOMPARE(completed.first().at(1).toString(), name);
        QCOMPARE(completed.first().at(2).toInt(), 9); // 10239 bytes in whole KiB
        QFile file(folder + QLatin1Char('/') + name);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray(10239, 'z'));
    } else {
        QCOMPARE(failed.size(), 1);
        QCOMPARE(failed.first().first().toInt(), 1);
        QVERIFY(completed.isEmpty());
        // Nothing was written, neither in the folder nor beside it.
        QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).size(), 0);
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList({"Desktop"}));
    }
}

void TestFileDownload::saveReplacesAndCreates()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString name = QStringLiteral("ZENTROK VIDEO PLAYER.exe");

    // A folder that does not exist yet is created.
    const QString folder = dir.filePath(QStringLiteral("home/Desktop"));
    FileDownload::SaveResult r = FileDownload::writeFile(folder, name, "new installer");
    QVERIFY(r.ok);
    QCOMPARE(r.path, folder + QLatin1Char('/') + name);

    // An existing file is replaced as a whole.
    r = FileDownload::writeFile(folder, name, "v2");
    QVERIFY(r.ok);
    QFile file(r.path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("v2"));
    file.close();

    // A folder that cannot be made (a file stands in its way) fails, and the
    // file keeps its content.
    r = FileDownload::writeFile(r.path + QStringLiteral("/sub"), name, "v3");
    QVERIFY(!r.ok);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("v2"));
    file.close();

    // A folder standing where the file should go: refused, the folder kept.
    QVERIFY(QDir().mkpath(folder + QStringLiteral("/taken.exe")));
    r = FileDownload::writeFile(folder, QStringLiteral("taken.exe"), "v4");
    QVERIFY(!r.ok);
    QVERIFY(QFileInfo(folder + QStringLiteral("/taken.exe")).isDir());
}

void TestFileDownload::saveInBackground()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    server->route("/file", Response::ok(QByteArray(4096, 'b')));
    FileDownload d;
    QSignalSpy done(&d, &FileDownload::downloaded);
    d.setRequestUrl(server->url("/file"), QStringLiteral("b.bin"));
    QVERIFY(done.wait(10000));

    QThread *signalThread = nullptr;
    connect(&d, &FileDownload::saveFileCompleted, this, [&] { signalThread = QThread::currentThread(); });
    QSignalSpy completed(&d, &FileDownload::saveFileCompleted);
    d.saveFileInBackground(dir.path());
    QVERIFY(completed.wait(10000));
    QCOMPARE(signalThread, QThread::currentThread());
    QCOMPARE(completed.first().at(2).toInt(), 4);
    QCOMPARE(QFileInfo(dir.filePath(QStringLiteral("b.bin"))).size(), 4096);

    // A failure comes the same way.
    d.setRequestUrl(server->url("/file"), QStringLiteral("../b.bin"));
    QVERIFY(done.wait(10000));
    QSignalSpy failed(&d, &FileDownload::saveFileFailed);
    d.saveFileInBackground(dir.path());
    QVERIFY(failed.wait(10000));
    QCOMPARE(failed.first().first().toInt(), 1);
}

QTEST_GUILESS_MAIN(TestFileDownload)
#include "tst_filedownload.moc"
