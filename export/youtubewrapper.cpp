#include "youtubewrapper.h"

#include <QHostAddress>
#include <QHttpMultiPart>
#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QVariantMap>
#include <QWebEnginePage>

#include "exportlog.h"
#include "youtubeclient.h"

YoutubeWrapper::YoutubeWrapper(QObject *parent)
    : QObject(parent), replyHandler(QHostAddress::LocalHost, 0), browserView(nullptr)
{
    // The reply server listens only while a sign-in needs it (setOAuth2).
    replyHandler.close();
    browserView.setPage(new QWebEnginePage(&signInProfile, &browserView));
    browserView.setWindowTitle(QStringLiteral("YouTube"));
    browserView.resize(520, 680);
}

YoutubeWrapper::~YoutubeWrapper()
{
    // Nothing reaches a half-destroyed uploader.
    if (uploadReply) {
        replyUnconnect();
        uploadReply->disconnect(this);
        uploadReply->abort();
    }
    oauthFlow.disconnect(this);
}

void YoutubeWrapper::init()
{
    uploadReply = nullptr;
    connect(&oauthFlow, &QAbstractOAuth::statusChanged, this, [this](QAbstractOAuth::Status status) {
        if (status != QAbstractOAuth::Status::Granted)
            return;
        browserView.hide();
        emit authenticated();
    });
    browserView.setWindowModality(Qt::ApplicationModal);
    connect(&oauthFlow, &QAbstractOAuth::granted, &browserView, &QWidget::hide);
    connect(&oauthFlow, &QAbstractOAuth::authorizeWithBrowser, this, &YoutubeWrapper::onLoad);

    // The reply server hands the code on as it came in the redirect,
    // percent-encoded ("4%2F..."), and the flow encodes it once more for the
    // token request; decoded once here, the provider gets its own code back.
    oauthFlow.setModifyParametersFunction([](QAbstractOAuth::Stage stage, QVariantMap *parameters) {
        if (stage != QAbstractOAuth::Stage::RequestingAccessToken ||
            !parameters->contains(QStringLiteral("code")))
            return;
        const QByteArray code = parameters->value(QStringLiteral("code")).toByteArray();
        parameters->insert(QStringLiteral("code"), QUrl::fromPercentEncoding(code));
    });
}

void YoutubeWrapper::setOAuth2()
{
    const QString path = descriptionPath.isEmpty() ? YoutubeClient::defaultPath() : descriptionPath;
    const YoutubeClient::Description d = YoutubeClient::read(path);
    if (!d.isValid()) {
        qCDebug(lcShare).noquote() << "YouTube sign-in not started:" << d.problem;
        emit signInUnavailable(
            QStringLiteral("YouTube sign-in is not set up: %1 is missing or incomplete.").arg(path));
        return;
    }

    oauthFlow.setScope(YoutubeClient::scope(d.apiBase));
    oauthFlow.setAuthorizationUrl(d.authUri);
    oauthFlow.setClientIdentifier(d.clientId);
    oauthFlow.setAccessTokenUrl(d.tokenUri);
    oauthFlow.setClientIdentifierSharedKey(d.clientSecret);

    // A second sign-in keeps the server that already listens on the wanted port.
    if (replyHandler.isListening() && d.replyPort != 0 && replyHandler.port() != d.replyPort)
        replyHandler.close();
    if (!replyHandler.isListening() && !replyHandler.listen(QHostAddress::LocalHost, d.replyPort)) {
        qCDebug(lcShare) << "YouTube sign-in not started: the reply port" << d.replyPort
                         << "cannot be opened";
        emit signInUnavailable(
            QStringLiteral("YouTube sign-in cannot start: the port %1 on this computer is in use.")
                .arg(d.replyPort));
        return;
    }
    oauthFlow.setReplyHandler(&replyHandler);
    uploadAddress = YoutubeClient::uploadUrl(d.apiBase);

    oauthFlow.grant();
}

quint16 YoutubeWrapper::replyPort() const
{
    return replyHandler.isListening() ? replyHandler.port() : 0;
}

void YoutubeWrapper::onLoad(QUrl url)
{
    if (browserOpener) {
        browserOpener(url);
        return;
    }
    browserView.show();
    browserView.load(url);
}

void YoutubeWrapper::startUploadingVideo(QString path, QByteArray title, QByteArray description,
                                         QByteArray privacy)
{
    // An upload that cannot start is reported like a failed one, so the wizard
    // never waits for a request that was not sent.
    const QString token = oauthFlow.token();
    if (token.isEmpty()) {
        qCDebug(lcShare) << "upload not started: not signed in";
        reportUnstarted(QNetworkReply::AuthenticationRequiredError);
        return;
    }
    if (!uploadAddress.isValid()) {
        qCDebug(lcShare) << "upload not started: no upload address";
        reportUnstarted(QNetworkReply::ProtocolUnknownError);
        return;
    }

    // One upload at a time: an earlier one still running ends quietly.
    if (uploadReply) {
        QNetworkReply *earlier = uploadReply;
        replyUnconnect();
        earlier->abort();
        releaseUpload();
    }

    videoFile.close();
    videoFile.setFileName(path);
    if (!videoFile.open(QIODevice::ReadOnly)) {
        qCDebug(lcShare) << "startUploadingVideo"
                         << " wasn't able to open video file\n";
        // Gone since it was chosen, or not readable: either way it cannot be read.
        reportUnstarted(videoFile.exists() ? QNetworkReply::ContentAccessDenied
                                           : QNetworkReply::ContentNotFoundError);
        return;
    }

    auto *body = new QHttpMultiPart(QHttpMultiPart::RelatedType);
    QHttpPart resource;
    resource.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray("application/json"));
    resource.setBody(YoutubeClient::videoResource(title, description, privacy));
    body->append(resource);
    QHttpPart video;
    video.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray("video/*"));
    video.setBodyDevice(&videoFile);
    body->append(video);

    QNetworkRequest request(uploadAddress);
    request.setRawHeader("Authorization", QStringLiteral("Bearer %1").arg(token).toLatin1());
    QNetworkReply *reply = oauthFlow.networkAccessManager()->post(request, body);
    body->setParent(reply);
    multiPart = body;
    uploadReply = reply;
    replyConnect();
}

void YoutubeWrapper::reportUnstarted(QNetworkReply::NetworkError code)
{
    // After the caller has moved on (the wizard shows its upload step first);
    // nothing arrives once the uploader is gone.
    QMetaObject::invokeMethod(
        this, [this, code] { emit networkErrorOccur(code); }, Qt::QueuedConnection);
}

void YoutubeWrapper::replyConnect()
{
    if (!uploadReply)
        return;
    connect(uploadReply, &QNetworkReply::errorOccurred, this, &YoutubeWrapper::replyerror);
    connect(uploadReply, &QNetworkReply::finished, this, &YoutubeWrapper::onUploadFinished);
    connect(uploadReply, &QNetworkReply::uploadProgress, this, &YoutubeWrapper::uploadProgressChanged);
}

void YoutubeWrapper::replyUnconnect()
{
    if (!uploadReply)
        return;
    disconnect(uploadReply, &QNetworkReply::errorOccurred, this, &YoutubeWrapper::replyerror);
    disconnect(uploadReply, &QNetworkReply::finished, this, &YoutubeWrapper::onUploadFinished);
    disconnect(uploadReply, &QNetworkReply::uploadProgress, this, &YoutubeWrapper::uploadProgressChanged);
}

void YoutubeWrapper::releaseUpload()
{
    videoFile.close();
    if (uploadReply)
        uploadReply->deleteLater(); // the multipart body goes with it
    uploadReply = nullptr;
    multiPart = nullptr;
}

void YoutubeWrapper::onUploadFinished()
{
    QNetworkReply *reply = uploadReply;
    if (!reply)
        return;
    replyUnconnect();
    const QNetworkReply::NetworkError error = reply->error();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    releaseUpload();
    // A cancelled request reports nothing. The provider answers a stored
    // video with 2xx; any other answer without a network error (a redirect,
    // say) is no upload either.
    if (error != QNetworkReply::NoError)
        return;
    if (status >= 200 && status < 300) {
        emit uploadFinished();
    } else {
        qCDebug(lcShare) << "upload answered with HTTP status" << status;
        emit networkErrorOccur(QNetworkReply::UnknownContentError);
    }
}

void YoutubeWrapper::replyerror(QNetworkReply::NetworkError code)
{
    if (code == QNetworkReply::NoError || code == QNetworkReply::OperationCanceledError)
        return;
    // The network layer ends the request itself right after reporting its
    // error (aborting it here would end it twice); it is released when it
    // has. Its file is let go and the request forgotten before the signal
    // goes out, so a listener may start the next upload straight away.
    QNetworkReply *reply = uploadReply;
    replyUnconnect();
    if (reply) {
        if (reply->isFinished())
            reply->deleteLater();
        else
            connect(reply, &QNetworkReply::finished, reply, &QObject::deleteLater);
    }
    uploadReply = nullptr;
    multiPart = nullptr;
    videoFile.close();
    emit networkErrorOccur(code);
}

void YoutubeWrapper::cancelUpload()
{
    if (!uploadReply)
        return;
    // A cancelled upload reports nothing: the network layer's last progress
    // report of the aborted request is not passed on, and its finished
    // report ends it quietly (onUploadFinished).
    disconnect(uploadReply, &QNetworkReply::uploadProgress, this, &YoutubeWrapper::uploadProgressChanged);
    uploadReply->abort();
}
