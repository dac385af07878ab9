// The YouTube uploader against the local stand-in of the provider: the client
// description, sign-in and token request, the upload request, progress,
// failures, cancelling, and the log that never shows a secret. One test runs
// the sign-in through the real web view.
#include "exportlog.h"
#include "youtubeclient.h"
#include "youtubestandin.h"
#include "youtubewrapper.h"

#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QUrlQuery>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineUrlRequestInterceptor>
#include <QtTest>

namespace {

// Drives one uploader object per test against a provider running in the same process and compares
// what the uploader reports with what the provider recorded. A fresh directory, provider and
// uploader are built before each test; the description file in that directory tells the uploader
// where to go, and a plain network client stands in for the sign-in window. Tests that upload must
// first pass through a granted sign-in, because an upload without one ends in an authentication
// error. Signals are watched by spies created before the call under test, and the absence of a
// signal is checked by waiting a fixed time. The two globals serve only the log test, which swaps
// in its own message handler.
QStringList g_log;
QtMessageHandler g_previous = nullptr;

// The category goes in front of the text so that a test can filter lines by their source, such as
// "qt.networkauth.replyhandler". A message may carry a null category, which becomes an empty
// prefix.
void collect(QtMsgType, const QMessageLogContext &context, const QString &text)
{
    g_log << QString::fromLatin1(context.category ? context.category : "") + QStringLiteral(": ") + text;
}

// A xorshift generator: the same size and seed give the same bytes on every run, and different
// seeds give different files. The state must not be zero, as it would then stay zero; with the
// small seeds used here the sum is far from wrapping to it.
QByteArray someBytes(int size, int seed)
{
    // The array can start uninitialized because the loop writes every index; only the low byte of
    // each 32-bit state is kept.
    QByteArray bytes(size, Qt::Uninitialized);
    quint32 x = 2463534242u + quint32(seed);
    for (int i = 0; i < size; ++i) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        bytes[i] = char(x);
    }
    return bytes;
}

// Records the requests the web view makes and blocks every one that would
// leave this machine.
class LocalOnly : public QWebEngineUrlRequestInterceptor
{
public:
    void interceptRequest(QWebEngineUrlRequestInfo &info) override
    {
        // Guards the list of refused addresses; the test takes the same mutex before it reads the
        // list.
        QMutexLocker lock(&mutex);
        const QUrl url = info.requestUrl();
        if (url.host() != QLatin1String("127.0.0.1")) {
            info.block(true);
            refused << url.toString();
        }
    }
    QMutex mutex;
    QStringList refused;
};

} // namespace

// Qt Test runs the private slots in the order of declaration, with init() before and cleanup()
// after each one. Each row of a _data slot is a run of its own, so no two rows share a provider,
// an uploader or a description file. The helpers are not slots, which keeps them from being run as
// tests.
class TestYoutubeWrapper : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void clientDescription_data();
    void clientDescription();
    void videoResource();
    void addresses();

    void signIn();
    void noSignInWithoutUsableDescription_data();
    void noSignInWithoutUsableDescription();
    void refusedSignInReportsNothing();
    void secondSignIn();
    void uploadRequest();
    void uploadFailures_data();
    void uploadFailures();
    void cancelledUploadReportsNothing();
    void nothingIsSentWithoutTokenOrFile();
    void secretsStayOutOfTheLog();
    void signInThroughTheWebView();

private:
    // Follows the sign-in page's redirect as a browser would.
    void openInBackground(const QUrl &url);
    bool signInWith(YoutubeWrapper &w);
    QString writeVideo(const QString &name, const QByteArray &bytes);

    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<YoutubeStandIn> provider;
    std::unique_ptr<YoutubeWrapper> wrapper;
    // Lives for the whole run, unlike the three pointers above, which are renewed for each test.
    QNetworkAccessManager browser;
    // Holds the addresses in the order the uploader asked for them, noted before any request is
    // sent.
    QList<QUrl> opened;
    QList<QUrl> answered; // pages the background browser opened and has had answered, redirects followed
};

void TestYoutubeWrapper::initTestCase()
{
    // The spies on networkErrorOccur can record the error argument only if its type is known to
    // the meta-type system.
    qRegisterMetaType<QNetworkReply::NetworkError>();
    // The sign-in page answers with a redirect to the uploader's reply server. If it were not
    // followed, the code would never get there and every background sign-in would time out. This
    // policy follows http to http, which is what the loopback addresses need.
    browser.setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
}

void TestYoutubeWrapper::init()
{
    dir = std::make_unique<QTemporaryDir>();
    QVERIFY(dir->isValid());
    provider = std::make_unique<YoutubeStandIn>();
    QVERIFY(provider->listen());
    QVERIFY(provider->writeClientDescription(dir->filePath(QStringLiteral("youtube.json"))));
    wrapper = std::make_unique<YoutubeWrapper>();
    // The path stays the same for the whole test, but the file behind it may change: tests rewrite
    // it after this point and expect the next setOAuth2() to go by the new content.
    wrapper->setClientDescriptionPath(dir->filePath(QStringLiteral("youtube.json")));
    // With an opener set, the address goes to the background client and the uploader's own window
    // stays hidden. The lambda holds this, which outlives the uploader because cleanup() destroys
    // the uploader first.
    wrapper->setBrowserOpener([this](const QUrl &url) { openInBackground(url); });
    wrapper->init();
    opened.clear();
    answered.clear();
}

// Also runs after a failed test. The uploader goes first, so that it never outlives the provider
// it talks to or the directory that holds its files.
void TestYoutubeWrapper::cleanup()
{
    wrapper.reset();
    provider.reset();
    dir.reset();
}

// The address enters opened at once, so a test can check it right after setOAuth2() returns. It
// enters answered only when the reply has finished, which is after the last redirect, or after an
// error, since finished is emitted then as well.
void TestYoutubeWrapper::openInBackground(const QUrl &url)
{
    opened << url;
    QNetworkReply *reply = browser.get(QNetworkRequest(url));
    connect(reply, &QNetworkReply::finished, this, [this, url] { answered << url; });
    connect(reply, &QNetworkReply::finished, reply, &QObject::deleteLater);
}

// True when exactly one grant has arrived by the end of the wait. wait() sees only signals emitted
// after it starts, so this relies on the grant coming from the event loop and not from inside
// setOAuth2(). Each call has its own spy, so repeated sign-ins do not add up.
bool TestYoutubeWrapper::signInWith(YoutubeWrapper &w)
{
    QSignalSpy granted(&w, &YoutubeWrapper::authenticated);
    w.setOAuth2();
    return granted.wait(10000) && granted.size() == 1;
}

// Gives the full path, or an empty string when the file cannot be opened or written completely.
// The file is closed on return, so its bytes are on disk before an upload opens it.
QString TestYoutubeWrapper::writeVideo(const QString &name, const QByteArray &bytes)
{
    QFile file(dir->filePath(name));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return QString();
    return file.fileName();
}

// ---- the client description -------------------------------------------------------

void TestYoutubeWrapper::clientDescription_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("problem"); // part of the problem text; empty: usable
    QTest::addColumn<int>("port");

    // Only a fragment: the outer braces are added by doc, and both %1 marks are replaced by the
    // same host.
    const QByteArray installed =
        R"("installed":{"client_id":"id-1","project_id":"p","auth_uri":"%1/o/oauth2/auth",)"
        R"("token_uri":"%1/oauth2/v3/token","client_secret":"s3cr3t_value","redirect_uris":["http://127.0.0.1"]})";
    // Replaces in a copy, so the shared fragment keeps its marks for the next row. The second
    // argument must bring its own leading comma, as in ,"reply_port":0; an empty one leaves a
    // valid document that has only "installed".
    const auto doc = [&installed](const char *host, const QByteArray &rest) {
        return "{" + QByteArray(installed).replace("%1", host) + rest + "}";
    };
    // Without a reply_port the expected port is 10011. The refused rows expect it too, so a bad
    // port never leaks into the result.
    QTest::newRow("https, default port")
        << doc("https://accounts.example", R"(,"api_base":"https://api.example")") << QString() << 10011;
    QTest::newRow("loopback http, port 0")
        << doc("http://127.0.0.1:5", R"(,"api_base":"http://127.0.0.1:5","reply_port":0)") << QString() << 0;
    QTest::newRow("ipv6 loopback") << doc("http://[::1]:5",
                                          R"(,"api_base":"http://[::1]:5","reply_port":8080)")
                                   << QString() << 8080;
    QTest::newRow("remote http") << doc("http://accounts.example", R"(,"api_base":"https://api.example")")
                                 << QString("auth_uri") << 10011;
    // Plain http is accepted for loopback addresses written as numbers, as in the two rows above,
    // but not for a name, which is resolved to an address elsewhere.
    QTest::newRow("localhost is a name")
        << doc("https://a.example", R"(,"api_base":"http://localhost:5")") << QString("api_base") << 10011;
    QTest::newRow("user name in an address")
        << doc("https://a.example", R"(,"api_base":"https://user:pw@api.example")") << QString("api_base")
        << 10011;
    QTest::newRow("no api_base") << doc("https://a.example", "") << QString("api_base") << 10011;
    QTest::newRow("api_base with query")
        << doc("https://a.example", R"(,"api_base":"https://api.example/?k=1")") << QString("api_base")
        << 10011;
    // 70000 is above the 16-bit limit of 65535. Cut down to 16 bits it would turn into 4464, a
    // port that looks usable, so the range has to be checked before the conversion.
    QTest::newRow("port out of range")
        << doc("https://a.example", R"(,"api_base":"https://b","reply_port":70000)") << QString("reply_port")
        << 10011;
    QTest::newRow("port as text") << doc("https://a.example", R"(,"api_base":"https://b","reply_port":"1")")
                                  << QString("reply_port") << 10011;
    // The api_base is present and valid here, so the missing client_secret is the one thing left
    // to complain about.
    QTest::newRow("no secret") << QByteArray(R"({"installed":{"client_id":"i","auth_uri":"https://a",)"
                                             R"("token_uri":"https://a"},"api_base":"https://b"})")
                               << QString("client_secret") << 10011;
    QTest::newRow("no installed") << QByteArray(R"({"web":{"client_id":"i"},"api_base":"https://b"})")
                                  << QString("installed") << 10011;
    QTest::newRow("not JSON") << QByteArray("{\"installed\":") << QString("JSON") << 10011;
    QTest::newRow("empty") << QByteArray() << QString("JSON") << 10011;
}

void TestYoutubeWrapper::clientDescription()
{
    QFETCH(QByteArray, json);
    QFETCH(QString, problem);
    QFETCH(int, port);
    const YoutubeClient::Description d = YoutubeClient::parse(json);
    if (problem.isEmpty()) {
        QVERIFY2(d.isValid(), qPrintable(d.problem));
        QCOMPARE(d.clientId, QStringLiteral("id-1"));
        QCOMPARE(d.clientSecret, QStringLiteral("s3cr3t_value"));
        // The addresses are compared by path only, because the host differs from row to row.
        QVERIFY(d.authUri.path() == QLatin1String("/o/oauth2/auth"));
        QVERIFY(d.tokenUri.path() == QLatin1String("/oauth2/v3/token"));
    } else {
        QVERIFY(!d.isValid());
        QVERIFY2(d.problem.contains(problem), qPrintable(d.problem));
        // The problem text may end up in a log or in front of a user, so not even the beginning of
        // the secret may appear in it.
        QVERIFY(!d.problem.contains(QLatin1String("s3cr3t")));
    }
    QCOMPARE(int(d.replyPort), port);

    // Read from a file the same way; a missing file names its path.
    QFile file(dir->filePath(QStringLiteral("d.json")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(json);
    file.close();
    // Reading from the file must reach the same verdict as parsing the bytes, for usable and
    // unusable rows alike.
    QCOMPARE(YoutubeClient::read(file.fileName()).isValid(), problem.isEmpty());
    QVERIFY(YoutubeClient::read(dir->filePath(QStringLiteral("none.json")))
                .problem.contains(QLatin1String("none.json")));
}

void TestYoutubeWrapper::videoResource()
{
    // Compared byte for byte, including the order of the members. QJsonObject sorts its keys,
    // which would put categoryId before title, so building the text that way would fail here.
    QCOMPARE(YoutubeClient::videoResource("12/05/2024 - Dashcam - ZENTROK VIDEO PLAYER", "", "Unlisted"),
             QByteArray(R"({"kind":"youtube#video","snippet":{"title":"12/05/2024 - Dashcam - ZENTROK VIDEO )"
                        R"(PLAYER","description":"","tags":["youtube-cors-upload"],"categoryId":"22"},)"
                        R"("status":{"privacyStatus":"unlisted"}})"));

    // Quotes, backslashes, control characters and other scripts stay valid JSON
    // and come back unchanged.
    const QString title = QStringLiteral("Trip \"A\" \\ 1\n\t\x01 Straße 行车");
    const QByteArray json = YoutubeClient::videoResource(title.toUtf8(), "line\r\nbreak", "Private");
    QJsonParseError error;
    const QJsonObject o = QJsonDocument::fromJson(json, &error).object();
    QCOMPARE(error.error, QJsonParseError::NoError);
    QCOMPARE(o.value("snippet").toObject().value("title").toString(), title);
    QCOMPARE(o.value("snippet").toObject().value("description").toString(), QStringLiteral("line\r\nbreak"));
    // The provider's documented privacy values are lower case.
    QCOMPARE(o.value("status").toObject().value("privacyStatus").toString(), QStringLiteral("private"));
    // JSON does not allow a raw control character inside a string. This looks at the text itself
    // because the parsed title would not show how the character was written.
    QVERIFY(json.contains("\\u0001"));
    // Bytes that are not UTF-8 still give valid JSON.
    QCOMPARE(
        QJsonDocument::fromJson(YoutubeClient::videoResource("\xff\xfe", "", "Public"), &error).isObject(),
        true);
}

void TestYoutubeWrapper::addresses()
{
    for (const char *base : {"https://api.example", "https://api.example/"}) {
        QCOMPARE(YoutubeClient::scope(QUrl(base)),
                 QStringLiteral("https://api.example/auth/youtube https://api.example/auth/youtube.upload "
                                "https://api.example/auth/youtube.readonly"));
        QCOMPARE(
            YoutubeClient::uploadUrl(QUrl(base)).toString(),
            QStringLiteral(
                "https://api.example/upload/youtube/v3/videos?uploadType=multipart&part=snippet,status"));
    }
    QVERIFY(YoutubeClient::defaultPath().endsWith(QLatin1String("/ZENTROK VIDEO PLAYER/youtube.json")));
}

// ---- sign-in ----------------------------------------------------------------------

void TestYoutubeWrapper::signIn()
{
    QSignalSpy unavailable(wrapper.get(), &YoutubeWrapper::signInUnavailable);
    QVERIFY(signInWith(*wrapper));
    QVERIFY(wrapper->isSignedIn());
    QVERIFY(unavailable.isEmpty());
    // The background client took the address, so the built-in window has no reason to appear.
    QVERIFY(!wrapper->browserWindow()->isVisible());
    QCOMPARE(opened.size(), 1);

    // Port 0 in the description: the reply server took a free port and said so.
    const quint16 port = wrapper->replyPort();
    QVERIFY(port != 0);
    // The same string, with its final slash, must appear at the provider, in the sign-in address
    // and in the token request, since OAuth compares the redirect address between the steps.
    const QString callback = QStringLiteral("http://127.0.0.1:%1/").arg(port);
    QCOMPARE(provider->redirectUri(), callback);

    const QUrlQuery auth(opened.first());
    // The address is percent-encoded inside the query, so it is fully decoded before the
    // comparison.
    QCOMPARE(auth.queryItemValue("redirect_uri", QUrl::FullyDecoded), callback);
    QCOMPARE(auth.queryItemValue("client_id", QUrl::FullyDecoded), YoutubeStandIn::clientId);
    QCOMPARE(auth.queryItemValue("response_type"), QStringLiteral("code"));

    // The token request: the issued "4/abc" goes back encoded once.
    QCOMPARE(provider->http().requestsTo("/oauth2/v3/token"), 1);
    HttpStandIn::Request token;
    for (const HttpStandIn::Request &r : provider->http().requests())
        if (r.path == "/oauth2/v3/token")
            token = r;
    // The body is split while still encoded: an ampersand inside a value would be written as %26
    // and cannot cut a field in two.
    const QList<QByteArray> fields = token.body.split('&');
    // Encoding twice would give 4%252Fabc, and no encoding would leave the bare slash; neither
    // matches.
    QVERIFY2(fields.contains("code=4%2Fabc"), token.body.constData());
    QVERIFY(fields.contains("grant_type=authorization_code"));
    QVERIFY(fields.contains("client_id=" + QUrl::toPercentEncoding(YoutubeStandIn::clientId)));
    QVERIFY(fields.contains("client_secret=" + QUrl::toPercentEncoding(YoutubeStandIn::clientSecret)));
    QVERIFY(fields.contains("redirect_uri=" + QUrl::toPercentEncoding(callback)));
    QCOMPARE(provider->tokenRefusal(), QString());
    QCOMPARE(provider->issuedTokens().size(), 1);
}

void TestYoutubeWrapper::noSignInWithoutUsableDescription_data()
{
    QTest::addColumn<QByteArray>("json"); // "-": no file at all
    QTest::newRow("no file") << QByteArray("-");
    QTest::newRow("broken") << QByteArray("{\"installed\": {");
    // Everything but the API host is present, so the missing api_base alone must stop the sign-in.
    QTest::newRow("no api_base") << QByteArray(
        R"({"installed":{"client_id":"i","auth_uri":"http://127.0.0.1:1/o/oauth2/auth",)"
        R"("token_uri":"http://127.0.0.1:1/oauth2/v3/token","client_secret":"s"}})");
    // The other two addresses are on loopback and acceptable, so only the remote auth_uri can be
    // the cause.
    QTest::newRow("plain http to a remote host") << QByteArray(
        R"({"installed":{"client_id":"i","auth_uri":"http://accounts.example/o/oauth2/auth",)"
        R"("token_uri":"http://127.0.0.1:1/oauth2/v3/token","client_secret":"s"},"api_base":"http://127.0.0.1:1"})");
}

void TestYoutubeWrapper::noSignInWithoutUsableDescription()
{
    QFETCH(QByteArray, json);
    const QString path = dir->filePath(QStringLiteral("youtube.json"));
    // Takes away the description that init() had the provider write; otherwise the "no file" row
    // would find a usable one.
    QFile::remove(path);
    if (json != "-") {
        // The block closes the file at its end, so the content is written out before setOAuth2()
        // reads it.
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(json);
    }
    QSignalSpy unavailable(wrapper.get(), &YoutubeWrapper::signInUnavailable);
    QSignalSpy granted(wrapper.get(), &YoutubeWrapper::authenticated);
    wrapper->setOAuth2();
    // Checked without running the event loop: the signal must have been emitted before setOAuth2()
    // returned.
    QCOMPARE(unavailable.size(), 1);
    // The reason names the full path where the description belongs.
    QCOMPARE(unavailable.first().first().toString(),
             QStringLiteral("YouTube sign-in is not set up: %1 is missing or incomplete.").arg(path));
    QVERIFY(opened.isEmpty());
    // Port 0 means that no reply server was started for a sign-in that cannot happen.
    QCOMPARE(wrapper->replyPort(), quint16(0));
    QVERIFY(!wrapper->browserWindow()->isVisible());
    QCOMPARE(granted.size(), 0);
}

void TestYoutubeWrapper::refusedSignInReportsNothing()
{
    provider->setSignIn(YoutubeStandIn::SignIn::Refuse);
    QSignalSpy granted(wrapper.get(), &YoutubeWrapper::authenticated);
    wrapper->setOAuth2();
    // No waiting here, as the opener is called from within setOAuth2().
    QCOMPARE(opened.size(), 1);
    QTRY_COMPARE(provider->http().requestsTo("/o/oauth2/auth"), 1);
    // The browser is answered once the refusal has reached the sign-in's reply server.
    QTRY_VERIFY(answered.contains(opened.first()));
    // No grant may follow in this window: a fixed time is the check.
    QTest::qWait(200);
    QCOMPARE(granted.size(), 0);
    QVERIFY(!wrapper->isSignedIn());

    // A new sign-in starts over and succeeds.
    provider->setSignIn(YoutubeStandIn::SignIn::Grant);
    QVERIFY(signInWith(*wrapper));
}

void TestYoutubeWrapper::secondSignIn()
{
    QVERIFY(signInWith(*wrapper));
    const quint16 port = wrapper->replyPort();
    QVERIFY(signInWith(*wrapper));
    QCOMPARE(opened.size(), 2);
    QCOMPARE(provider->issuedTokens().size(), 2);
    QCOMPARE(wrapper->replyPort(), port); // the listening server is kept

    // The newer token is the one sent.
    const QString path = writeVideo(QStringLiteral("a.mp4"), someBytes(1000, 1));
    QSignalSpy finished(wrapper.get(), &YoutubeWrapper::uploadFinished);
    wrapper->startUploadingVideo(path, "t", "", "Public");
    QVERIFY(finished.wait(10000));
    // Compares with the last token issued, so an uploader still sending the token of the first
    // sign-in fails here.
    QCOMPARE(provider->uploads().last().authorization,
             "Bearer " + provider->issuedTokens().last().toLatin1());
}

// ---- upload -----------------------------------------------------------------------

void TestYoutubeWrapper::uploadRequest()
{
    // 3145745 bytes: large enough to be sent in many pieces, and the odd 17 leaves a last piece
    // that does not end on a round boundary.
    const QByteArray bytes = someBytes(3 * 1024 * 1024 + 17, 2);
    const QString path = writeVideo(QStringLiteral("trip.mp4"), bytes);
    provider->expectVideo(bytes);
    QVERIFY(signInWith(*wrapper));

    QSignalSpy finished(wrapper.get(), &YoutubeWrapper::uploadFinished);
    QSignalSpy failed(wrapper.get(), &YoutubeWrapper::networkErrorOccur);
    QSignalSpy progress(wrapper.get(), &YoutubeWrapper::uploadProgressChanged);
    wrapper->startUploadingVideo(path, "12/05/2024 - Dashcam - ZENTROK VIDEO PLAYER", "", "Unlisted");
    QVERIFY(finished.wait(20000));
    // No second report may follow in this window: a fixed time is the check.
    QTest::qWait(50);
    QCOMPARE(finished.size(), 1);
    QCOMPARE(failed.size(), 0);
    // The reply is let go once the upload has ended, so a caller can tell from currentUpload()
    // whether one is running.
    QVERIFY(!wrapper->currentUpload());

    QCOMPARE(provider->uploads().size(), 1);
    const YoutubeStandIn::Upload u = provider->uploads().first();
    QCOMPARE(u.refusal, QString());
    QCOMPARE(u.authorization, "Bearer " + provider->issuedTokens().first().toLatin1());
    QVERIFY(u.contentType.startsWith("multipart/related; boundary="));
    HttpStandIn::Request request;
    for (const HttpStandIn::Request &r : provider->http().requests())
        if (r.path == "/upload/youtube/v3/videos")
            request = r;
    QCOMPARE(request.method, QByteArray("POST"));
    QCOMPARE(request.target,
             QByteArray("/upload/youtube/v3/videos?uploadType=multipart&part=snippet,status"));
    QCOMPARE(u.jsonType, QByteArray("application/json"));
    QCOMPARE(u.json,
             QByteArray(R"({"kind":"youtube#video","snippet":{"title":"12/05/2024 - Dashcam - ZENTROK )"
                        R"(VIDEO PLAYER","description":"","tags":["youtube-cors-upload"],"categoryId":"22"},)"
                        R"("status":{"privacyStatus":"unlisted"}})"));
    QCOMPARE(u.videoType, QByteArray("video/*"));
    QCOMPARE(u.video.size(), bytes.size());

    // Progress counts the whole body up to its end.
    QVERIFY(!progress.isEmpty());
    // Starts below zero so that a first report of 0 bytes passes the check that progress never
    // goes back.
    qint64 last = -1;
    qint64 total = 0;
    for (const QList<QVariant> &report : qAsConst(progress)) {
        // Reports without a known total are skipped. A report of 0 of 0 would otherwise reset the
        // count and look like progress going backwards.
        if (report.at(1).toLongLong() <= 0)
            continue;
        QVERIFY(report.at(0).toLongLong() >= last);
        last = report.at(0).toLongLong();
        total = report.at(1).toLongLong();
    }
    // Also fails when no report had a usable total, because last is then -1 and total is 0.
    QCOMPARE(last, total);
    // The total covers the JSON part and the multipart boundaries as well as the video, so it is
    // larger than the file.
    QCOMPARE(total, request.body.size());
}

void TestYoutubeWrapper::uploadFailures_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("status");
    QTest::addColumn<QNetworkReply::NetworkError>("error");
    QTest::newRow("401") << int(YoutubeStandIn::Answer::Fail) << 401
                         << QNetworkReply::AuthenticationRequiredError;
    QTest::newRow("403") << int(YoutubeStandIn::Answer::Fail) << 403 << QNetworkReply::ContentAccessDenied;
    QTest::newRow("500") << int(YoutubeStandIn::Answer::Fail) << 500 << QNetworkReply::InternalServerError;
    // Qt does not treat a redirect that is not followed as an error, so the uploader has to report
    // this one itself; otherwise a video that was never stored would count as finished.
    QTest::newRow("redirect, no video stored")
        << int(YoutubeStandIn::Answer::Redirect) << 302 << QNetworkReply::UnknownContentError;
}

void TestYoutubeWrapper::uploadFailures()
{
    QFETCH(int, answer);
    QFETCH(int, status);
    QFETCH(QNetworkReply::NetworkError, error);
    QVERIFY(signInWith(*wrapper));
    const QString first = writeVideo(QStringLiteral("first.mp4"), someBytes(5000, 3));
    // The test data carries the answer as an int, which is turned back into the enum here.
    provider->setUploadAnswer(YoutubeStandIn::Answer(answer), status);

    QSignalSpy finished(wrapper.get(), &YoutubeWrapper::uploadFinished);
    QSignalSpy failed(wrapper.get(), &YoutubeWrapper::networkErrorOccur);
    wrapper->startUploadingVideo(first, "t", "", "Public");
    QVERIFY(failed.wait(10000));
    // No second report may follow in this window: a fixed time is the check.
    QTest::qWait(50);
    QCOMPARE(failed.size(), 1);
    QCOMPARE(failed.first().first().value<QNetworkReply::NetworkError>(), error);
    QCOMPARE(finished.size(), 0);
    QVERIFY(!wrapper->currentUpload());

    // The same uploader sends the next one, of this file or another.
    provider->setUploadAnswer(YoutubeStandIn::Answer::Store);
    // The file of the failed upload comes first, which shows that the failure has not left the
    // uploader stuck with it. Each wait() needs a new signal, so the earlier success cannot
    // satisfy the second round.
    for (const QString &path : {first, writeVideo(QStringLiteral("second.mp4"), someBytes(7000, 4))}) {
        wrapper->startUploadingVideo(path, "t", "", "Public");
        QVERIFY(finished.wait(10000));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(provider->uploads().last().video, file.readAll());
    }
    // Still the one failure from the start: neither of the two later uploads added another.
    QCOMPARE(failed.size(), 1);
}

void TestYoutubeWrapper::cancelledUploadReportsNothing()
{
    // Nothing to cancel yet.
    wrapper->cancelUpload();

    QVERIFY(signInWith(*wrapper));
    const QString path = writeVideo(QStringLiteral("slow.mp4"), someBytes(20000, 5));
    provider->setUploadAnswer(YoutubeStandIn::Answer::Hang);
    QSignalSpy finished(wrapper.get(), &YoutubeWrapper::uploadFinished);
    QSignalSpy failed(wrapper.get(), &YoutubeWrapper::networkErrorOccur);
    wrapper->startUploadingVideo(path, "t", "", "Public");
    QTRY_COMPARE_WITH_TIMEOUT(provider->uploads().size(), 1, 10000);
    // Waits until the status line has reached the uploader. The cancel then comes at the latest
    // point, with the body sent and the answer begun but not ended.
    QTRY_VERIFY(wrapper->currentUpload() &&
                wrapper->currentUpload()->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() == 200);

    // Created only now, because the progress of the sending phase is legitimate and must not be
    // counted.
    QSignalSpy progress(wrapper.get(), &YoutubeWrapper::uploadProgressChanged);
    wrapper->cancelUpload();
    QVERIFY(!wrapper->currentUpload());
    // Nothing of the cancelled upload may arrive in this window: a fixed time is the check.
    QTest::qWait(300);
    // Aborting a QNetworkReply makes it emit an error and finished, so the uploader has to keep
    // both from its own listeners.
    QCOMPARE(finished.size(), 0);
    QCOMPARE(failed.size(), 0);
    QCOMPARE(progress.size(), 0);

    // The file was let go: the same file goes up next.
    provider->setUploadAnswer(YoutubeStandIn::Answer::Store);
    wrapper->startUploadingVideo(path, "t", "", "Public");
    QVERIFY(finished.wait(10000));
    QCOMPARE(failed.size(), 0);
}

void TestYoutubeWrapper::nothingIsSentWithoutTokenOrFile()
{
    const QString path = writeVideo(QStringLiteral("a.mp4"), someBytes(100, 6));
    const QString locked = writeVideo(QStringLiteral("locked.mp4"), someBytes(100, 6));
    QSignalSpy finished(wrapper.get(), &YoutubeWrapper::uploadFinished);
    QSignalSpy failed(wrapper.get(), &YoutubeWrapper::networkErrorOccur);
    QSignalSpy progress(wrapper.get(), &YoutubeWrapper::uploadProgressChanged);
    // Returns the oldest failure and removes it from the spy, so each upload is matched with its
    // own report and the list is empty again at the end. The list is looked at before waiting,
    // since wait() ignores signals that have already come. NoError stands for a timeout and
    // matches none of the expected errors.
    const auto reported = [&failed]() -> QNetworkReply::NetworkError {
        if (failed.isEmpty() && !failed.wait(10000))
            return QNetworkReply::NoError;
        return failed.takeFirst().at(0).value<QNetworkReply::NetworkError>();
    };

    // Each upload that cannot start says why, after the call has returned.
    // Before any granted sign-in:
    wrapper->startUploadingVideo(path, "t", "", "Public");
    QVERIFY(!wrapper->currentUpload());
    // Still nothing at this point: the report must come later through the event loop, so a caller
    // is never called back from inside its own call.
    QCOMPARE(failed.size(), 0);
    QCOMPARE(reported(), QNetworkReply::AuthenticationRequiredError);

    // Signed in, but the file is gone or cannot be read.
    QVERIFY(signInWith(*wrapper));
    wrapper->startUploadingVideo(dir->filePath(QStringLiteral("gone.mp4")), "t", "", "Public");
    QVERIFY(!wrapper->currentUpload());
    QCOMPARE(reported(), QNetworkReply::ContentNotFoundError);
    // Write permission alone makes opening for reading fail although the file exists, which must
    // be told apart from a missing file.
    QVERIFY(QFile::setPermissions(locked, QFileDevice::WriteOwner));
    if (!QFile(locked).open(QIODevice::ReadOnly)) { // not when the tests run as root
        wrapper->startUploadingVideo(locked, "t", "", "Public");
        QCOMPARE(reported(), QNetworkReply::ContentAccessDenied);
    }

    // No request may reach the provider in this window: a fixed time is the check.
    QTest::qWait(200);
    QCOMPARE(provider->http().requestsTo("/upload/youtube/v3/videos"), 0);
    // The expected failures were taken out by reported(), so anything left is a surplus report. A
    // finish or a progress report would be wrong in every case.
    QCOMPARE(finished.size() + failed.size() + progress.size(), 0);
}

void TestYoutubeWrapper::secretsStayOutOfTheLog()
{
    // Turns on the debug output of all categories, including those of Qt's network libraries, so
    // that their lines are searched for secrets as well.
    QLoggingCategory::setFilterRules(QStringLiteral("*=true"));
    g_log.clear();
    g_previous = qInstallMessageHandler(collect);
    // A failing QVERIFY returns from the function at once. The guard puts the previous handler and
    // the default rules back on that way out too, so later tests do not log into this list.
    const auto restore = qScopeGuard([] {
        qInstallMessageHandler(g_previous);
        QLoggingCategory::setFilterRules(QString());
    });

    // A sign-in, an upload, a failed upload and one of a missing file.
    const QString path = writeVideo(QStringLiteral("a.mp4"), someBytes(4000, 7));
    QVERIFY(signInWith(*wrapper));
    QSignalSpy finished(wrapper.get(), &YoutubeWrapper::uploadFinished);
    QSignalSpy failed(wrapper.get(), &YoutubeWrapper::networkErrorOccur);
    wrapper->startUploadingVideo(path, "t", "", "Public");
    QVERIFY(finished.wait(10000));
    provider->setUploadAnswer(YoutubeStandIn::Answer::Fail, 401);
    wrapper->startUploadingVideo(path, "t", "", "Public");
    QVERIFY(failed.wait(10000));
    wrapper->startUploadingVideo(dir->filePath(QStringLiteral("gone.mp4")), "t", "", "Public");
    // A secret the provider refuses: the token request fails.
    const QByteArray wrongSecret = "WRONG_secret_value_00042";
    QFile file(dir->filePath(QStringLiteral("youtube.json")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Only the file gets the wrong secret. The provider still expects its own, so the sign-in page
    // works and the refusal comes at the token request.
    file.write(provider->clientDescription().replace(YoutubeStandIn::clientSecret.toLatin1(), wrongSecret));
    file.close();
    wrapper->setOAuth2();
    QTRY_COMPARE(provider->tokenRefusal(), QStringLiteral("client_secret"));
    // The refused token request's answer is handled, and logged, before the log is read.
    QTRY_VERIFY(
        !g_log.filter(QStringLiteral("qt.networkauth.replyhandler")).filter(QStringLiteral("token")).isEmpty());
    // A description without its API host: the debug line says what is missing.
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The misspelt key leaves valid JSON in which the required member is missing.
    file.write(provider->clientDescription().replace("api_base", "api_bose"));
    file.close();
    wrapper->setOAuth2();

    QVERIFY(!g_log.isEmpty());
    // Exactly one line, from the missing file; the two uploads before it opened theirs.
    QVERIFY(g_log.filter(QStringLiteral("wasn't able to open video file")).size() == 1);
    QVERIFY(g_log.filter(QStringLiteral("api_base")).size() == 1);
    const QString token = provider->issuedTokens().first();
    for (const QString &line : qAsConst(g_log)) {
        QVERIFY2(!line.contains(token), qPrintable(line));
        // The first 20 characters are searched for separately, to catch a log line that shortens
        // the token.
        QVERIFY2(!line.contains(token.left(20)), qPrintable(line));
        QVERIFY2(!line.contains(YoutubeStandIn::clientSecret), qPrintable(line));
        QVERIFY2(!line.contains(QLatin1String(wrongSecret)), qPrintable(line));
        // In the token request the secret is percent-encoded, and a logged request body would
        // contain it in that form.
        QVERIFY2(!line.contains(QString::fromLatin1(QUrl::toPercentEncoding(YoutubeStandIn::clientSecret))),
                 qPrintable(line));
    }
}

// ---- the real sign-in window ------------------------------------------------------

void TestYoutubeWrapper::signInThroughTheWebView()
{
    // A separate uploader without an opener, so that setOAuth2() loads the page in its own window.
    // It reads the description that init() prepared for this test.
    YoutubeWrapper real;
    real.setClientDescriptionPath(dir->filePath(QStringLiteral("youtube.json")));
    real.init();
    LocalOnly interceptor;
    // Installed before the sign-in starts, so that the first page load already passes through it.
    real.browserWindow()->page()->profile()->setUrlRequestInterceptor(&interceptor);
    // An off-the-record profile keeps its cookies and cache in memory, so a sign-in leaves nothing
    // on disk.
    QVERIFY(real.browserWindow()->page()->profile()->isOffTheRecord());

    QSignalSpy granted(&real, &YoutubeWrapper::authenticated);
    real.setOAuth2();
    QVERIFY(real.browserWindow()->isVisible());
    QCOMPARE(real.browserWindow()->windowModality(), Qt::ApplicationModal);
    // Allows more time than the 10 seconds of the background sign-in, since a whole web engine has
    // to load the page here.
    QVERIFY(granted.wait(60000));
    QCOMPARE(granted.size(), 1);
    // The window must already be closed when the grant is reported, without anyone closing it by
    // hand.
    QVERIFY(!real.browserWindow()->isVisible());
    QVERIFY(real.isSignedIn());
    QCOMPARE(provider->http().requestsTo("/o/oauth2/auth"), 1);
    QCOMPARE(provider->tokenRefusal(), QString());
    QMutexLocker lock(&interceptor.mutex);
    QVERIFY2(interceptor.refused.isEmpty(), qPrintable(interceptor.refused.join(' ')));
}

int main(int argc, char **argv)
{
    // Qt WebEngine needs shared OpenGL contexts, and the attribute has effect only if it is set
    // before the application object exists. This is why the file has its own main() and does not
    // use QTEST_MAIN.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    // Created after the application and destroyed before it, because its network client needs a
    // running application object.
    TestYoutubeWrapper test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_youtubewrapper.moc"
