#include "filedownload.h"

#include "updateaddress.h"
#include "updatesettings.h"

#include <QDir>
#include <QFutureWatcher>
#include <QNetworkRequest>
#include <QSaveFile>
#include <QtConcurrent>

namespace {

// Properties a reply carries: the address it now stands at (redirects move
// it) and whether a redirect was refused.
const char *const currentUrlProperty = "zentrokCurrentUrl";
const char *const redirectRefusedProperty = "zentrokRedirectRefused";

bool isPlainFileName(const QString &name)
{
    if (name.isEmpty() || name.startsWith(QLatin1Char('.')))
        return false; // also "." and ".."
    for (const QChar ch : name) {
        if (ch == QLatin1Char('/') || ch == QLatin1Char('\\') || ch.category() == QChar::Other_Control)
            return false;
    }
    return true;
}

} // namespace

FileDownload::FileDownload(QObject *parent) : QObject(parent)
{
    connect(&manager, &QNetworkAccessManager::finished, this, &FileDownload::fileDownloaded);
}

FileDownload::~FileDownload()
{
    // A reply still running would report into a half-destroyed object.
    if (reply) {
        reply->disconnect(this);
        disconnect(&manager, nullptr, this, nullptr);
        reply->abort();
    }
}

void FileDownload::setRequestUrl(QUrl url, QString fileName)
{
    curSaveFileName = fileName;
    if (isDownloading) {
        if (reply)
            reply->abort();
        return;
    }
    if (!UpdateAddress::isPermitted(url)) {
        // No request at all; reported like a failed one, after the caller has
        // finished its own step.
        qCDebug(lcUpdateCheck) << "address refused without a request";
        QMetaObject::invokeMethod(
            this, [this] { emit downloadError(QNetworkReply::ProtocolUnknownError); }, Qt::QueuedConnection);
        return;
    }

    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::UserVerifiedRedirectPolicy);
    QNetworkReply *r = manager.get(request);
    r->setProperty(currentUrlProperty, url);
    connect(r, &QNetworkReply::downloadProgress, this, &FileDownload::downloadProgress);
    connect(r, &QNetworkReply::redirected, this, [this, r](const QUrl &target) { onRedirected(r, target); });
    reply = r;
    isDownloading = true;
}

void FileDownload::onRedirected(QNetworkReply *pReply, const QUrl &target)
{
    const QUrl from = pReply->property(currentUrlProperty).toUrl();
    const QUrl to = from.resolved(target);
    if (UpdateAddress::isPermittedRedirect(from, to)) {
        pReply->setProperty(currentUrlProperty, to);
        emit pReply->redirectAllowed();
        return;
    }
    qCDebug(lcUpdateCheck) << "redirect refused";
    pReply->setProperty(redirectRefusedProperty, true);
    pReply->abort();
}

void FileDownload::cancelDownload()
{
    if (reply && reply->isRunning())
        reply->abort();
}

void FileDownload::fileDownloaded(QNetworkReply *pReply)
{
    isDownloading = false;
    QNetworkReply::NetworkError error = pReply->error();
    const QVariant status = pReply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (error == QNetworkReply::OperationCanceledError && pReply->property(redirectRefusedProperty).toBool())
        error = QNetworkReply::InsecureRedirectError;
    // Qt itself refuses a redirect to a scheme it cannot fetch (or to no
    // address at all) before asking us: a refused redirect all the same.
    if (error == QNetworkReply::ProtocolUnknownError && status.toInt() >= 300 && status.toInt() <= 399)
        error = QNetworkReply::InsecureRedirectError;
    if (error == QNetworkReply::NoError && (status.toInt() < 200 || status.toInt() > 299))
        error = QNetworkReply::UnknownContentError; // e.g. a 3xx page that was not followed
    if (error != QNetworkReply::NoError) {
        qCDebug(lcUpdateCheck) << "download failed: error" << int(error) << "status" << status.toInt();
        pReply->deleteLater();
        emit downloadError(error);
        return;
    }
    replyData = pReply->readAll();
    pReply->deleteLater();
    emit downloaded();
}

FileDownload::SaveResult FileDownload::writeFile(const QString &folder, const QString &name,
                                                 const QByteArray &data)
{
    SaveResult result;
    result.name = name;
    if (!isPlainFileName(name) || folder.isEmpty() || !QDir().mkpath(folder))
        return result;
    result.path = folder + QLatin1Char('/') + name;
    QSaveFile file(result.path);
    if (!file.open(QIODevice::WriteOnly))
        return result;
    if (file.write(data) != data.size()) {
        file.cancelWriting();
        file.commit();
        return result;
    }
    if (!file.commit())
        return result;
    result.ok = true;
    result.sizeKiB = int(data.size() / 1024);
    return result;
}

void FileDownload::reportSave(const SaveResult &result)
{
    if (!result.ok) {
        qCDebug(lcUpdateCheck) << "download not saved";
        emit saveFileFailed(1);
        return;
    }
    emit saveFileCompleted(result.path, result.name, result.sizeKiB);
}

bool FileDownload::saveFile(QString folder)
{
    const SaveResult result = writeFile(folder, curSaveFileName, replyData);
    reportSave(result);
    return result.ok;
}

void FileDownload::saveFileInBackground(const QString &folder)
{
    auto *watcher = new QFutureWatcher<SaveResult>(this);
    connect(watcher, &QFutureWatcher<SaveResult>::finished, this, [this, watcher] {
        watcher->deleteLater();
        reportSave(watcher->result());
    });
    watcher->setFuture(QtConcurrent::run(&FileDownload::writeFile, folder, curSaveFileName, replyData));
}

QString FileDownload::getCurSaveFileName()
{
    return curSaveFileName;
}

QByteArray FileDownload::downloadedData() const
{
    return replyData;
}
