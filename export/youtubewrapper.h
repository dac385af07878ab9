#pragma once

#include <QByteArray>
#include <QFile>
#include <QNetworkReply>
#include <QOAuth2AuthorizationCodeFlow>
#include <QOAuthHttpServerReplyHandler>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QWebEngineProfile>
#include <QWebEngineView>

#include <functional>

class QHttpMultiPart;

// Signs the user in to YouTube (OAuth 2.0 authorization-code flow of an
// installed application: the provider's sign-in page in a window of our own,
// the code returned to a local reply server, exchanged for an access token)
// and uploads one video file with its title, description and privacy in a
// single multipart request. The client description and the provider's
// addresses come from the settings file "youtube.json" (YoutubeClient); the
// access token lives in memory only and is never logged, shown or stored.
class YoutubeWrapper : public QObject
{
    Q_OBJECT

public:
    // Opens the sign-in address; the default shows the built-in browser window.
    using BrowserOpener = std::function<void(const QUrl &)>;

    explicit YoutubeWrapper(QObject *parent = nullptr);
    ~YoutubeWrapper() override;

    void init();
    void setOAuth2();
    // An upload that cannot start sends nothing and reports networkErrorOccur (after
    // the call returns): AuthenticationRequiredError when not signed in,
    // ProtocolUnknownError without an upload address, ContentNotFoundError for a
    // file that is gone and ContentAccessDenied for one that cannot be read.
    void startUploadingVideo(QString path, QByteArray title, QByteArray description, QByteArray privacy);

    // Ours: what owners and tests may change or read.
    void setBrowserOpener(const BrowserOpener &opener) { browserOpener = opener; }
    // The client description file; empty: YoutubeClient::defaultPath().
    void setClientDescriptionPath(const QString &path) { descriptionPath = path; }
    QWebEngineView *browserWindow() { return &browserView; }
    bool isSignedIn() const { return !oauthFlow.token().isEmpty(); }
    // Port of the local reply server while it listens, else 0.
    quint16 replyPort() const;
    QNetworkReply *currentUpload() const { return uploadReply; }

public slots:
    void cancelUpload();

signals:
    void authenticated();
    void uploadProgressChanged(qint64 bytesSent, qint64 bytesTotal);
    void uploadFinished();
    void networkErrorOccur(QNetworkReply::NetworkError error);
    // Ours: setOAuth2() started no sign-in (no usable client description, or
    // the reply port could not be opened); `why` says so in words, naming the full
    // path where the client description belongs.
    void signInUnavailable(const QString &why);

private slots:
    void onLoad(QUrl url);
    void onUploadFinished();
    void replyerror(QNetworkReply::NetworkError code);

private:
    // An upload that sends nothing ends with networkErrorOccur(code) all the same.
    void reportUnstarted(QNetworkReply::NetworkError code);
    void replyConnect();
    void replyUnconnect();
    // Ends the upload request: closes the file and releases the reply.
    void releaseUpload();

    // Declared in this order so that the file outlives the request reading
    // it, and the sign-in page outlives nothing it needs.
    QFile videoFile;
    QOAuthHttpServerReplyHandler replyHandler;
    QOAuth2AuthorizationCodeFlow oauthFlow;
    // Off the record: the provider's session cookies are not kept on disk.
    QWebEngineProfile signInProfile;
    QWebEngineView browserView;
    QPointer<QNetworkReply> uploadReply;
    QPointer<QHttpMultiPart> multiPart;

    BrowserOpener browserOpener;
    QString descriptionPath;
    QUrl uploadAddress;
};
