// The update window's downloader against the local HTTP stand-in: bodies and
// progress, the address rule for links and redirects, the HTTP status rule,
// and writing a download to a file.
#include "filedownload.h"
#include "httpstandin.h"
#include "updateaddress.h"

#include <QDir>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <arpa/inet.h>
#include <atomic>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

using Response = HttpStandIn::Response;

namespace {

// A server on a thread of its own that answers one request with a body without a
// length and sends it as fast as the client takes it, until the client stops or
// `total` bytes went out: what a hostile server does, which the stand-in (it works on
// the test's own event loop) cannot.
class FloodServer
{
public:
    // Binds to port 0, so the system picks a free port, which getsockname then reads back. If any
    // step fails, `port` stays 0 and no thread is started; tests must check isListening() before
    // they use url(). The thread starts last, when all members are initialised.
    explicit FloodServer(qint64 total) : total(total)
    {
        listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address = {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (listener < 0 || ::bind(listener, reinterpret_cast<sockaddr *>(&address), length) != 0 ||
            ::listen(listener, 1) != 0 ||
            ::getsockname(listener, reinterpret_cast<sockaddr *>(&address), &length) != 0)
            return;
        port = ntohs(address.sin_port);
        worker = std::thread([this] { serve(); });
    }
    ~FloodServer()
    {
        ::shutdown(listener, SHUT_RDWR); // ends a wait for a connection
        // The join comes before the close because the worker uses `listener` until accept4
        // returns, and a closed descriptor number could be reused meanwhile. Destroying a
        // std::thread that is still joinable would also end the program.
        if (worker.joinable())
            worker.join();
        if (listener >= 0)
            ::close(listener);
    }
    bool isListening() const { return port != 0; }
    QUrl url() const { return QUrl(QStringLiteral("http://127.0.0.1:%1/version").arg(port)); }
    // Body bytes the system took from the server.
    qint64 sent() const { return sentBytes; }
    // True once serve() has ended, however it ended: after the full body, after the client closed,
    // or after a failed accept.
    bool finished() const { return done; }

private:
    // Runs on the worker thread and serves a single connection: it reads the request head, sends a
    // response head, then sends spaces until `total` is reached or a send fails.
    void serve()
    {
        const int connection = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection >= 0) {
            // A client that stops reading without closing ends the test's wait, not this.
            const timeval limit{60, 0};
            ::setsockopt(connection, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
            // A small send buffer: what went out is what the client's side took.
            const int sendBuffer = 64 * 1024;
            ::setsockopt(connection, SOL_SOCKET, SO_SNDBUF, &sendBuffer, sizeof sendBuffer);
            QByteArray request;
            char buffer[4096];
            // TCP may deliver the request in several parts, so they are collected until the blank
            // line that ends the head. An error or a closed connection ends the loop as well.
            while (!request.contains("\r\n\r\n")) {
                const ssize_t n = ::recv(connection, buffer, sizeof buffer, 0);
                if (n <= 0)
                    break;
                request.append(buffer, int(n));
            }
            // There is no Content-Length, so the client cannot reject the body from its header and
            // has to count the bytes. The body's end is marked by the closing of the connection.
            const QByteArray head =
                "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nConnection: close\r\n\r\n";
            ::send(connection, head.constData(), size_t(head.size()), MSG_NOSIGNAL);
            const QByteArray piece(64 * 1024, ' ');
            // The total is checked before a piece is sent, so the last one may go past it. With
            // 65536-byte pieces taken whole, 100000000 bytes become 1526 pieces, or 100007936
            // bytes.
            while (sentBytes < total) {
                // MSG_NOSIGNAL makes a send to a closed connection return -1; otherwise SIGPIPE
                // would end the whole test program. A send may take part of a piece, which is why
                // the returned count is added and not the piece's size. The send time-out also
                // ends up here as -1.
                const ssize_t n = ::send(connection, piece.constData(), size_t(piece.size()), MSG_NOSIGNAL);
                if (n <= 0)
                    break;
                sentBytes += n;
            }
            ::close(connection);
        }
        done = true;
    }

    qint64 total;
    int listener = -1;
    // Zero means not listening. It is written before the worker starts and not changed afterwards,
    // so it needs no lock.
    quint16 port = 0;
    std::thread worker;
    // Written by the worker while the test thread polls it, hence atomic, like `done`.
    std::atomic<qint64> sentBytes{0};
    std::atomic_bool done{false};
};

} // namespace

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

    void bodyLimit_data();
    void bodyLimit();
    void bodyWithoutLengthReadAheadIsBounded();
    void bodyIntoFile();
    void bodyFileFailures_data();
    void bodyFileFailures();
    void transferTimeout_data();
    void transferTimeout();
    void wholeTransferBound_data();
    void wholeTransferBound();

    void saveNames_data();
    void saveNames();
    void saveReplacesAndCreates();
    void saveInBackground();
    void installerNames_data();
    void installerNames();
    void placeNeverReplaces();

private:
    // Replaced in init(), so no routes or recorded requests carry over from one test to the next.
    std::unique_ptr<HttpStandIn> server;
};

void TestFileDownload::initTestCase()
{
    // The error type has to be known to the meta-type system for a QSignalSpy to record it as a
    // signal argument.
    qRegisterMetaType<QNetworkReply::NetworkError>();
}

void TestFileDownload::init()
{
    // init() runs before each data row too, so every row starts with a server that has seen no
    // requests, and the request counts can be compared exactly.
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
    // The target would be permitted as a link of its own, but a redirect may not step down from
    // https to plain HTTP, even to loopback.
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
    // 2048 bytes in pieces of 512 make four pieces with 120 ms between them, so the transfer lasts
    // long enough to report progress before its end.
    Response paced = Response::ok(QByteArray(2048, 'a'));
    paced.chunkBytes = 512;
    paced.chunkIntervalMs = 120;
    server->route("/file", paced);

    FileDownload d;
    QSignalSpy done(&d, &FileDownload::downloaded);
    QSignalSpy failed(&d, &FileDownload::downloadError);
    QSignalSpy progress(&d, &FileDownload::downloadProgress);
    // The route is set for "/file" and still matches with a query attached. The recorded target,
    // checked at the end, shows that the query was sent along unchanged.
    d.setRequestUrl(server->url("/file?dl=1"), QStringLiteral("a.bin"));
    QVERIFY(d.downloading());
    QVERIFY(done.wait(10000));
    QVERIFY(failed.isEmpty());
    QVERIFY(!d.downloading());
    QCOMPARE(d.downloadedData(), QByteArray(2048, 'a'));
    QCOMPARE(d.getCurSaveFileName(), QStringLiteral("a.bin"));
    // Two reports are asked for and not four, since pieces that arrive close together may be
    // reported as one.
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
    // A value of -1 leaves the count unchecked, as for the redirect loop, where it depends on how
    // many redirects Qt follows.
    QTest::addColumn<int>("requests");    // requests the stand-in saw

    // An error status is a failure even though the reply carries a page. The page must not turn up
    // as the downloaded data, which outcomes() checks for each failing row.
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

    // These targets exist in every row, so a redirect that is followed gets a real answer. "/loop"
    // points to itself and never reaches a final page.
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
        // This location is a bare name, which resolves against "/start" to "/final".
        answer.headers << HttpStandIn::Header("Location", "final");
    } else if (route == "redirect-remote") {
        answer = Response::redirect(QUrl("http://files.example.com/final"));
    } else if (route == "redirect-ftp") {
        answer = Response::redirect(QUrl("ftp://127.0.0.1/final"));
    } else if (route == "redirect-loop") {
        answer = Response::redirect(server->url("/loop"));
    } else if (route == "close-early") {
        answer = Response::ok(QByteArray(4096, 'c'));
        // The head announces 4096 bytes but the connection closes after 1000, so the short body
        // can be told from a complete one.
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
    // Exactly one of the two signals may come. If both had fired, the sum would be 2 and the wait
    // would run out.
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
    // The address is from a block reserved for documentation, so no real host is meant even if a
    // request did go out.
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
    // The name is taken over even though the address was refused, so it always belongs to the
    // latest call.
    QCOMPARE(d.getCurSaveFileName(), QStringLiteral("x"));
}

void TestFileDownload::secondRequestAbortsTheRunningOne()
{
    // 40 pieces at 50 ms intervals take about two seconds, so the transfer is still running when
    // the second call comes.
    Response slow = Response::ok(QByteArray(4000, 's'));
    slow.chunkBytes = 100;
    slow.chunkIntervalMs = 50;
    server->route("/slow", slow);
    server->route("/other", Response::ok("other"));

    FileDownload d;
    QSignalSpy done(&d, &FileDownload::downloaded);
    QSignalSpy failed(&d, &FileDownload::downloadError);
    d.setRequestUrl(server->url("/slow"), QStringLiteral("first"));
    // The first request must have reached the server before the second call, or the test would not
    // cover the abort of a running transfer.
    QTRY_COMPARE(server->requestsTo("/slow"), 1);
    // A call during a transfer acts as a cancel: it takes over the new name and aborts the running
    // request, but does not fetch the new address. After the cancel error the downloader is idle,
    // and a caller who still wants that address has to ask again.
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
    // No route is set for this path, so the request fails. The earlier body has to survive it,
    // since a failed request does not clear what an earlier one delivered.
    d.setRequestUrl(server->url("/missing"), QStringLiteral("y"));
    QVERIFY(failed.wait(10000));
    QCOMPARE(d.downloadedData(), QByteArray("good"));
}

void TestFileDownload::bodyLimit_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("contentLength");
    QTest::addColumn<bool>("toFile");
    QTest::addColumn<bool>("accepted");
    // This must stay equal to maxBodyBytes in bodyLimit(), or the rows no longer sit on the edge.
    const int limit = 1000;
    QTest::newRow("at the limit") << limit << true << false << true;
    QTest::newRow("at the limit, no length") << limit << false << false << true;
    // With an announced length the excess is known from the head; without one it shows only while
    // counting. Both ways must end in the same error, so each is tried one byte over the limit.
    QTest::newRow("one byte over, announced") << limit + 1 << true << false << false;
    QTest::newRow("one byte over, counted") << limit + 1 << false << false << false;
    QTest::newRow("into a file, at the limit") << limit << false << true << true;
    QTest::newRow("into a file, over, counted") << 5 * limit << false << true << false;
    QTest::newRow("into a file, over, announced") << 5 * limit << true << true << false;
}

void TestFileDownload::bodyLimit()
{
    QFETCH(int, size);
    QFETCH(bool, contentLength);
    QFETCH(bool, toFile);
    QFETCH(bool, accepted);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());

    Response body = Response::ok(QByteArray(size, 'L'));
    body.contentLength = contentLength;
    // 1000 bytes come as 300, 300, 300 and 100, while 1001 bytes end with a piece of 101, so the
    // limit is crossed in the last piece and not in the first.
    body.chunkBytes = 300; // arrives in pieces: counted as it comes
    server->route("/body", body);

    FileDownload d;
    QSignalSpy done(&d, &FileDownload::downloaded);
    QSignalSpy failed(&d, &FileDownload::downloadError);
    FileDownload::RequestOptions options;
    options.maxBodyBytes = 1000;
    if (toFile)
        options.bodyFile = dir.filePath(QStringLiteral("body.part"));
    d.setRequestUrl(server->url("/body"), QStringLiteral("x"), options);
    QTRY_VERIFY_WITH_TIMEOUT(done.size() + failed.size() == 1, 10000);
    QCOMPARE(done.size(), int(accepted));
    if (!accepted) {
        QCOMPARE(failed.first().first().value<QNetworkReply::NetworkError>(), QNetworkReply::ProtocolFailure);
        QVERIFY(d.downloadedData().isEmpty());
    } else if (!toFile) {
        QCOMPARE(d.downloadedData(), QByteArray(size, 'L'));
    }
    if (toFile) {
        QCOMPARE(QFileInfo::exists(options.bodyFile), accepted); // a refused body leaves nothing
        if (accepted)
            QCOMPARE(QFileInfo(options.bodyFile).size(), qint64(size));
    }
}

void TestFileDownload::bodyWithoutLengthReadAheadIsBounded()
{
    // 100 MB without a length against the version file's 1 MiB.
    const qint64 total = 100000000;
    // Declared before the downloader and therefore destroyed after it: the client's side is closed
    // by the time the server's destructor joins the worker.
    FloodServer flood(total);
    QVERIFY(flood.isListening());
    FileDownload d;
    QSignalSpy done(&d, &FileDownload::downloaded);
    QSignalSpy failed(&d, &FileDownload::downloadError);
    // The program's thread busy for a moment as the body starts to come (a window being
    // drawn): Qt's network thread may not read on meanwhile. (The pause is the busy
    // thread itself, not a wait for something.)
    bool paused = false;
    // The downloader and the test object live on the same thread, so the lambda runs directly
    // inside the signal and the sleep holds up the thread that reads the body. The flag limits
    // this to the first report that carries bytes.
    connect(&d, &FileDownload::downloadProgress, this, [&paused](qint64 received, qint64) {
        if (!paused && received > 0) {
            paused = true;
            QThread::msleep(300);
        }
    });
    FileDownload::RequestOptions options;
    options.maxBodyBytes = 1024 * 1024;
    d.setRequestUrl(flood.url(), QStringLiteral("x"), options);
    QTRY_VERIFY_WITH_TIMEOUT(done.size() + failed.size() == 1, 60000);
    QCOMPARE(failed.size(), 1);
    QCOMPARE(failed.first().first().value<QNetworkReply::NetworkError>(), QNetworkReply::ProtocolFailure);
    // The server is stopped by the closed connection, a few MiB in: the limit and
    // what Qt reads ahead of it, and what the system's socket buffers took.
    QTRY_VERIFY_WITH_TIMEOUT(flood.finished(), 60000);
    // The ceiling of 8 MiB is 8388608 bytes: well above the 1 MiB limit, to leave room for
    // buffers, and far below the 100000000 bytes an unbounded read would let through.
    QVERIFY2(flood.sent() < 8 * 1024 * 1024, qPrintable(QString::number(flood.sent())));
}

void TestFileDownload::bodyIntoFile()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QByteArray body(200000, 'f');
    Response paced = Response::ok(body);
    paced.chunkBytes = 50000;
    server->route("/moved", Response::redirect(server->url("/file")));
    server->route("/file", paced);

    FileDownload d;
    server->route("/small", Response::ok("kept"));
    QSignalSpy done(&d, &FileDownload::downloaded);
    // A first download is kept in memory so that there is something to lose. The later download
    // into a file must leave the in-memory data empty, and without this step that check would pass
    // trivially.
    d.setRequestUrl(server->url("/small"), QStringLiteral("s"));
    QVERIFY(done.wait(10000));

    FileDownload::RequestOptions options;
    options.bodyFile = dir.filePath(QStringLiteral("installer.part"));
    d.setRequestUrl(server->url("/moved"), QStringLiteral("i"), options);
    // wait() returns for a new signal, not for the one already recorded, so the same spy serves
    // both downloads.
    QVERIFY(done.wait(10000));
    QFile file(options.bodyFile);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), body); // the redirect's own page is not part of it
    // Masked to the group and other bits, the permissions must be empty: while it is a partial
    // download, the file is for its owner alone.
    QCOMPARE(file.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup |
                                   QFileDevice::WriteOther),
             QFileDevice::Permissions());
    QVERIFY(d.downloadedData().isEmpty()); // not held in memory as well
}

void TestFileDownload::bodyFileFailures_data()
{
    QTest::addColumn<QString>("route");
    QTest::addColumn<int>("error"); // -1: saveFileFailed(1)
    QTest::addColumn<int>("requests");
    QTest::newRow("404") << "404" << int(QNetworkReply::ContentNotFoundError) << 1;
    QTest::newRow("connection closed early")
        << "close-early" << int(QNetworkReply::RemoteHostClosedError) << 1;
    // No request is expected in these two rows: the file has to be created before the server is
    // contacted, so a path that cannot be used costs no transfer. A file that is already there is
    // neither opened for writing nor removed.
    QTest::newRow("the file exists already") << "exists" << -1 << 0;
    QTest::newRow("the folder does not exist") << "no-folder" << -1 << 0;
}

void TestFileDownload::bodyFileFailures()
{
    QFETCH(QString, route);
    QFETCH(int, error);
    QFETCH(int, requests);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The default answer also covers the rows whose path cannot be used. If a request were sent
    // there by mistake, it would be counted and the row would fail.
    Response answer = Response::withStatus(404, "not here");
    if (route == "close-early") {
        answer = Response::ok(QByteArray(4096, 'c'));
        answer.closeAfterBytes = 1000;
    }
    server->route("/file", answer);
    QString path = dir.filePath(QStringLiteral("body.part"));
    if (route == "exists") {
        QFile existing(path);
        QVERIFY(existing.open(QIODevice::WriteOnly));
        existing.write("the user's");
    } else if (route == "no-folder") {
        path = dir.filePath(QStringLiteral("none/body.part"));
    }

    FileDownload d;
    QSignalSpy failed(&d, &FileDownload::downloadError);
    QSignalSpy notSaved(&d, &FileDownload::saveFileFailed);
    FileDownload::RequestOptions options;
    options.bodyFile = path;
    d.setRequestUrl(server->url("/file"), QStringLiteral("x"), options);
    // A path that cannot be used reports through saveFileFailed and a failed transfer through
    // downloadError, never both, so the sum must be exactly 1.
    QTRY_VERIFY_WITH_TIMEOUT(failed.size() + notSaved.size() == 1, 10000);
    if (error < 0) {
        QCOMPARE(notSaved.size(), 1);
        QCOMPARE(notSaved.first().first().toInt(), 1);
    } else {
        QCOMPARE(int(failed.first().first().value<QNetworkReply::NetworkError>()), error);
    }
    QCOMPARE(server->requests().size(), requests);
    if (route == "exists") {
        QFile existing(path);
        QVERIFY(existing.open(QIODevice::ReadOnly));
        QCOMPARE(existing.readAll(), QByteArray("the user's"));
    } else {
        // For the connection that closes early, up to 1000 bytes may already have been written, so
        // this checks that the partial file is removed again.
        QVERIFY(!QFileInfo::exists(path));
    }
}

void TestFileDownload::transferTimeout_data()
{
    QTest::addColumn<QString>("route");
    QTest::addColumn<bool>("timesOut");
    QTest::newRow("no answer at all") << "silent" << true;
    QTest::newRow("the body stops") << "stalled" << true;
    // The time-out counts time without progress, not the whole transfer.
    QTest::newRow("slow but steady") << "steady" << false;
}

void TestFileDownload::transferTimeout()
{
    QFETCH(QString, route);
    QFETCH(bool, timesOut);
    const int timeout = 1500;
    Response answer = Response::ok(QByteArray(3000, 't'));
    answer.chunkBytes = 500;
    if (route == "silent")
        answer.silent = true;
    else if (route == "stalled")
        answer.chunkIntervalMs = 600000; // the head, then nothing
    else
        answer.chunkIntervalMs = timeout / 3; // six pieces: longer in all than the time-out
    server->route("/file", answer);

    FileDownload d;
    d.setTransferTimeout(timeout);
    QSignalSpy done(&d, &FileDownload::downloaded);
    QSignalSpy failed(&d, &FileDownload::downloadError);
    QElapsedTimer clock;
    clock.start();
    d.setRequestUrl(server->url("/file"), QStringLiteral("x"));
    QTRY_VERIFY_WITH_TIMEOUT(done.size() + failed.size() == 1, timeout + 20000);
    if (timesOut) {
        QCOMPARE(failed.size(), 1);
        QCOMPARE(failed.first().first().value<QNetworkReply::NetworkError>(), QNetworkReply::TimeoutError);
        // A coarse Qt timer may fire up to 5 percent early, which is 75 ms of 1500. The slack of
        // 100 ms covers that.
        QVERIFY2(clock.elapsed() >= timeout - 100, qPrintable(QString::number(clock.elapsed())));
        QVERIFY(!d.downloading());
    } else {
        QCOMPARE(done.size(), 1);
        QCOMPARE(d.downloadedData().size(), 3000);
        // Six pieces 500 ms apart have at least five gaps, or 2500 ms, so the transfer must have
        // outlived the time-out of 1500 ms.
        QVERIFY(clock.elapsed() > timeout);
    }
}

void TestFileDownload::wholeTransferBound_data()
{
    QTest::addColumn<bool>("rate"); // the bound: a least rate, else the whole time
    QTest::addColumn<int>("chunkBytes");
    QTest::addColumn<int>("intervalMs");
    QTest::addColumn<bool>("timesOut");
    // Never a second without progress, so Qt's own time-out never ends these.
    QTest::newRow("whole time: a drip") << false << 1 << 200 << true;
    // 60000 bytes at 2000 per 100 ms are 30 pieces, about 3 seconds, which is twice the whole-time
    // bound of 1500 ms. Steady progress does not extend that bound.
    QTest::newRow("whole time: steady, but longer") << false << 2000 << 100 << true;
    QTest::newRow("rate: a drip") << true << 1 << 200 << true;
    // 100 bytes each 200 ms add up to 1000 bytes in a window of 2000 ms, half of the 2000 that are
    // asked for.
    QTest::newRow("rate: below the least rate") << true << 100 << 200 << true;
    // 20 KB/s, twenty times the least rate, for longer than the whole-time bound.
    QTest::newRow("rate: steady above the least rate") << true << 2000 << 100 << false;
}

void TestFileDownload::wholeTransferBound()
{
    QFETCH(bool, rate);
    QFETCH(int, chunkBytes);
    QFETCH(int, intervalMs);
    QFETCH(bool, timesOut);
    const int whole = 1500;
    const int window = 2000;
    Response answer = Response::ok(QByteArray(60000, 'r'));
    answer.contentLength = false;
    answer.chunkBytes = chunkBytes;
    answer.chunkIntervalMs = intervalMs;
    server->route("/file", answer);

    FileDownload d;
    d.setTransferTimeout(60000);
    // Both bounds are set in every row, and options.bound alone selects the one that applies. The
    // last row depends on this: it runs for about 3 seconds, past the whole-time bound, and must
    // still succeed.
    d.setWholeTimeout(whole);
    // 2000 bytes per window of 2000 ms, a least rate of 1000 bytes a second.
    d.setMinimumRate(2000, window);
    QSignalSpy done(&d, &FileDownload::downloaded);
    QSignalSpy failed(&d, &FileDownload::downloadError);
    FileDownload::RequestOptions options;
    options.bound = rate ? FileDownload::RequestOptions::Bound::MinimumRate
                         : FileDownload::RequestOptions::Bound::WholeTime;
    QElapsedTimer clock;
    clock.start();
    d.setRequestUrl(server->url("/file"), QStringLiteral("x"), options);
    QTRY_VERIFY_WITH_TIMEOUT(done.size() + failed.size() == 1, 60000);
    if (timesOut) {
        QCOMPARE(failed.size(), 1);
        QCOMPARE(failed.first().first().value<QNetworkReply::NetworkError>(), QNetworkReply::TimeoutError);
        // A rate can be judged only after a full window, so the earliest end is 2000 ms there and
        // 1500 ms for the whole-time bound, less the timer slack.
        QVERIFY2(clock.elapsed() >= (rate ? window : whole) - 100,
                 qPrintable(QString::number(clock.elapsed())));
        QVERIFY(!d.downloading());
    } else {
        QCOMPARE(done.size(), 1);
        QCOMPARE(d.downloadedData().size(), 60000);
        QVERIFY(clock.elapsed() > whole);
    }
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
    // The NUL is added as a QChar because a string literal would end at it, and the row would then
    // test the name "a".
    QTest::newRow("NUL") << QString("a") + QChar(0) + "b.exe" << false;
}

void TestFileDownload::saveNames()
{
    QFETCH(QString, name);
    QFETCH(bool, saved);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The target is a folder below the temporary one, so a name such as "../b.exe" that got
    // through would land where the last check of this test looks for it.
    const QString folder = dir.filePath(QStringLiteral("Desktop"));
    QVERIFY(QDir().mkpath(folder));

    server->route("/file", Response::ok(QByteArray(10239, 'z')));
    FileDownload d;
    QSignalSpy done(&d, &FileDownload::downloaded);
    // The name is not judged here: the download succeeds with any of them, and saveFile() is what
    // refuses a bad one.
    d.setRequestUrl(server->url("/file"), name);
    QVERIFY(done.wait(10000));

    QSignalSpy completed(&d, &FileDownload::saveFileCompleted);
    QSignalSpy failed(&d, &FileDownload::saveFileFailed);
    // saveFile() reports before it returns, so the spies can be read at once, without waiting.
    QCOMPARE(d.saveFile(folder), saved);
    if (saved) {
        QCOMPARE(completed.size(), 1);
        QCOMPARE(completed.first().at(0).toString(), folder + QLatin1Char('/') + name);
        QCOMPARE(completed.first().at(1).toString(), name);
        // 10239 is one byte short of 10 KiB, so this tells rounding down from rounding to the
        // nearest.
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
    // writeFile() needs no downloader object and emits nothing; the outcome is all in the returned
    // value.
    FileDownload::SaveResult r = FileDownload::writeFile(folder, name, "new installer");
    QVERIFY(r.ok);
    QCOMPARE(r.path, folder + QLatin1Char('/') + name);

    // An existing file is replaced as a whole.
    r = FileDownload::writeFile(folder, name, "v2");
    QVERIFY(r.ok);
    QFile file(r.path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The new content is shorter than the old, so writing over the file without cutting it would
    // leave the tail of "new installer" behind.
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
    // The work goes on after this call returns, so the spy is created beforehand and its wait runs
    // the event loop until the signal arrives.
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

void TestFileDownload::installerNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("the installer") << "ZENTROK VIDEO PLAYER.exe" << true;
    // The upper-case extension must be accepted too: the comparison ignores case.
    QTest::newRow("another installer name") << "ZENTROK_Setup_V1.5.9.EXE" << true;
    QTest::newRow("msi") << "setup.msi" << true;
    QTest::newRow("run") << "setup.run" << true;
    QTest::newRow("AppImage") << "Zentrok.AppImage" << true;
    QTest::newRow("not an installer") << "notes.txt" << false;
    // The extension needs a name before it, and this one would also be a hidden file.
    QTest::newRow("extension only") << ".exe" << false;
    QTest::newRow("parent path") << "../x" << false;
    QTest::newRow("parent path, installer") << "../x.exe" << false;
    QTest::newRow("backslash") << "a\\b.exe" << false;
    QTest::newRow("hidden") << ".bashrc" << false;
    // The override character reverses how the text after it is shown: this name would appear as
    // "notesexe.txt" although it ends in ".exe".
    QTest::newRow("right-to-left override") << QString("notes") + QChar(0x202E) + "txt.exe" << false;
    // This character is invisible, so the name would look the same as "setup.exe" while being a
    // different file.
    QTest::newRow("zero-width joiner") << QString("set") + QChar(0x200D) + "up.exe" << false;
    QTest::newRow("line separator") << QString("a") + QChar(0x2028) + "b.exe" << false;
    QTest::newRow("private use") << QString("a") + QChar(0xE000) + "b.exe" << false;
    QTest::newRow("line feed") << "a\nb.exe" << false;
    QTest::newRow("trailing blank") << "setup.exe " << false;
    QTest::newRow("leading blank") << " setup.exe" << false;
    // 252 characters and ".exe" make 256, one more than the 255 bytes common file systems allow
    // for a name.
    QTest::newRow("too long") << QString(252, 'a') + ".exe" << false;
    QTest::newRow("empty") << "" << false;
}

void TestFileDownload::installerNames()
{
    QFETCH(QString, name);
    QFETCH(bool, accepted);
    QCOMPARE(FileDownload::isInstallerFileName(name), accepted);
}

void TestFileDownload::placeNeverReplaces()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString folder = dir.filePath(QStringLiteral("Desktop"));
    const QString staging = dir.filePath(QStringLiteral("staging"));
    QVERIFY(QDir().mkpath(staging));
    const QString name = QStringLiteral("ZENTROK VIDEO PLAYER.exe");
    // Writes a new file to the same staging path each time, which works because placeFile() takes
    // the previous one away. The QFile is closed as the lambda returns, so the content is complete
    // before placeFile() reads it. On failure the path is empty.
    auto stage = [&](const QByteArray &content) {
        const QString path = staging + QStringLiteral("/file");
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(content) != content.size())
            return QString();
        return path;
    };
    // The marker text for a file that cannot be opened keeps it apart from one that is empty.
    auto read = [](const QString &path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    };

    // A free name: moved there (the folder made), executable.
    FileDownload::SaveResult r = FileDownload::placeFile(stage(QByteArray(3000, 'a')), folder, name);
    QVERIFY(r.ok);
    QCOMPARE(r.path, folder + QLatin1Char('/') + name);
    // 3000 bytes are 2.93 KiB, rounded down.
    QCOMPARE(r.sizeKiB, 2);
    QCOMPARE(read(r.path), QByteArray(3000, 'a'));
    QVERIFY(QFileInfo(r.path).permissions() & QFileDevice::ExeOwner);
    // An empty staging folder shows that the file was moved and not copied.
    QVERIFY(QDir(staging).isEmpty());

    // The same content again: the file there is used, nothing new appears.
    r = FileDownload::placeFile(stage(QByteArray(3000, 'a')), folder, name);
    QVERIFY(r.ok);
    QCOMPARE(r.path, folder + QLatin1Char('/') + name);
    QCOMPARE(QDir(folder).count(), 3u); // ".", ".." and the one file

    // Other content under the name: kept; the new file goes beside it, and
    // beside that one too.
    r = FileDownload::placeFile(stage("b"), folder, name);
    QVERIFY(r.ok);
    // The number goes before the extension, so the file keeps its type. Counting starts at 2, as
    // the plain name stands for the first, and goes up to the next free number.
    QCOMPARE(r.name, QStringLiteral("ZENTROK VIDEO PLAYER (2).exe"));
    QCOMPARE(read(folder + QLatin1Char('/') + name), QByteArray(3000, 'a'));
    QCOMPARE(read(r.path), QByteArray("b"));
    r = FileDownload::placeFile(stage("c"), folder, name);
    QCOMPARE(r.name, QStringLiteral("ZENTROK VIDEO PLAYER (3).exe"));
    QCOMPARE(read(folder + QStringLiteral("/ZENTROK VIDEO PLAYER (2).exe")), QByteArray("b"));

    // A link standing on the name, even one that leads nowhere, is not followed.
    const QString target = dir.filePath(QStringLiteral("elsewhere"));
    // The target does not exist, and QFileInfo::exists follows links, so it would report this name
    // as free. The link itself has to count as taken; writing through it would create the file at
    // `target`, which the last check here rules out.
    QVERIFY(QFile::link(target, folder + QStringLiteral("/setup.run")));
    r = FileDownload::placeFile(stage("d"), folder, QStringLiteral("setup.run"));
    QVERIFY(r.ok);
    QCOMPARE(r.name, QStringLiteral("setup (2).run"));
    QVERIFY(!QFileInfo::exists(target));

    // A folder on the name is passed by as well.
    QVERIFY(QDir().mkpath(folder + QStringLiteral("/taken.exe")));
    r = FileDownload::placeFile(stage("e"), folder, QStringLiteral("taken.exe"));
    QCOMPARE(r.name, QStringLiteral("taken (2).exe"));
}

// A core application is enough: the tests need an event loop for the network but no widgets or
// display.
QTEST_GUILESS_MAIN(TestFileDownload)
#include "tst_filedownload.moc"
