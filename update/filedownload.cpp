/*
 * Fetches one address at a time over the network, keeps the body in memory or in a file the caller
 * named, and puts the finished data into a folder. A request passes the address check, then its
 * redirects, headers and body pieces are each checked while a timer bounds its duration. A check
 * that fails aborts the reply with a reason stored on it, and the finish handler turns that reason
 * into the signal the caller receives. Saving is a separate step after success: data held in
 * memory is written out, while a body already in a file is moved under its final name.
 */
#include "filedownload.h"

#include "updateaddress.h"
#include "updatesettings.h"

#include <QDir>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QNetworkRequest>
#include <QSaveFile>
#include <QtConcurrent>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace {

// Properties a reply carries: the address it now stands at (redirects move
// it) and why this object aborted it, if it did.
const char *const currentUrlProperty = "zentrokCurrentUrl";
// A reply without this property reads as 0, so AbortReason::None has to keep the value 0 for the
// comparisons below to work.
const char *const abortReasonProperty = "zentrokAbortReason";

// Callers join the name to a folder with a slash, so a separator or a leading dot in it could lead
// out of that folder or make a hidden file.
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

bool sameContent(const QString &a, const QString &b)
{
    QFile fa(a), fb(b);
    // Unequal sizes end the comparison before anything is read, and equal sizes let the loop test
    // the end of one file only. Two empty files count as the same.
    if (!fa.open(QIODevice::ReadOnly) || !fb.open(QIODevice::ReadOnly) || fa.size() != fb.size())
        return false;
    constexpr qint64 piece = 256 * 1024;
    while (!fa.atEnd()) {
        const QByteArray x = fa.read(piece);
        // An empty piece before the end means a read error, which counts as different content.
        if (x.isEmpty() || x != fb.read(piece))
            return false;
    }
    return fa.error() == QFileDevice::NoError && fb.error() == QFileDevice::NoError;
}

// Moves `from` to `to` unless something (also a dangling link) is at `to`.
// Sets errno to EEXIST when `to` is taken.
bool moveWithoutReplacing(const QString &from, const QString &to)
{
    const QByteArray src = QFile::encodeName(from);
    const QByteArray dst = QFile::encodeName(to);
#ifdef RENAME_NOREPLACE
    // The check and the rename are one step in the kernel, so a file appearing at the target in
    // between cannot be overwritten. Neither this call nor the link below works across file
    // systems, so source and target must share one.
    if (::renameat2(AT_FDCWD, src.constData(), AT_FDCWD, dst.constData(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS)
        return false;
#endif
    // A file system without that kind of rename: a second link, then the old
    // name goes.
    if (::link(src.constData(), dst.constData()) != 0)
        return false;
    ::unlink(src.constData());
    return true;
}

} // namespace

FileDownload::FileDownload(QObject *parent)
    : QObject(parent), transferTimeoutMs(UpdateSettings::transferTimeoutMs),
      wholeTimeoutMs(UpdateSettings::wholeTimeoutMs), minimumRateBytesValue(UpdateSettings::minimumRateBytes),
      minimumRateWindowMs(UpdateSettings::minimumRateWindowMs)
{
    // The manager reports the end of a request here whether it succeeded, failed or was aborted,
    // so fileDownloaded is the one place where a started request is concluded.
    connect(&manager, &QNetworkAccessManager::finished, this, &FileDownload::fileDownloaded);
    wholeTimer.setSingleShot(true);
    connect(&wholeTimer, &QTimer::timeout, this, [this] {
        if (reply && reply->isRunning()) {
            qCDebug(lcUpdateCheck) << "download not done within" << wholeTimeoutMs << "ms";
            abortReply(reply, AbortReason::TooSlow);
        }
    });
    connect(&rateTimer, &QTimer::timeout, this, &FileDownload::checkRate);
}

FileDownload::~FileDownload()
{
    // A reply still running would report into a half-destroyed object.
    if (reply) {
        // The disconnects come first because abort() can emit finished at once, which would run
        // fileDownloaded during destruction.
        reply->disconnect(this);
        disconnect(&manager, nullptr, this, nullptr);
        reply->abort();
    }
    discardBody();
}

void FileDownload::setRequestUrl(QUrl url, QString fileName)
{
    setRequestUrl(std::move(url), std::move(fileName), RequestOptions());
}

void FileDownload::setRequestUrl(QUrl url, QString fileName, const RequestOptions &options)
{
    curSaveFileName = fileName;
    // A call during a running download only cancels that one; the new address is not requested,
    // and the cancelled download is reported through downloadError.
    if (isDownloading) {
        if (reply)
            abortReply(reply, AbortReason::Cancelled);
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

    // A partial body from before is dropped here, but replyData stays until the next download
    // succeeds.
    discardBody();
    bodyLimit = options.maxBodyBytes;
    bodyReceived = 0;
    if (!options.bodyFile.isEmpty()) {
        auto file = std::make_unique<QFile>(options.bodyFile);
        // NewOnly makes the open fail when the file already exists, so no existing content is
        // overwritten. The permissions are narrowed to the owner before the first byte is written.
        if (!file->open(QIODevice::WriteOnly | QIODevice::NewOnly) ||
            !file->setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
            qCDebug(lcUpdateCheck) << "download file cannot be made";
            // The file is open only if this call created it; one that was there before is left
            // alone.
            if (file->isOpen()) {
                file->close();
                file->remove();
            }
            QMetaObject::invokeMethod(
                this, [this] { emit saveFileFailed(1); }, Qt::QueuedConnection);
            return;
        }
        bodyFile = std::move(file);
    }

    QNetworkRequest request(url);
    // With this policy Qt waits at each redirect for redirectAllowed(), which onRedirected emits
    // only after checking the target.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::UserVerifiedRedirectPolicy);
    request.setTransferTimeout(transferTimeoutMs);
    QNetworkReply *r = manager.get(request);
    // Set before the request goes out: Qt then reads no further ahead of
    // readBody, which counts the body against its limit.
    r->setReadBufferSize(readBufferBytes);
    r->setProperty(currentUrlProperty, url);
    connect(r, &QNetworkReply::downloadProgress, this, &FileDownload::downloadProgress);
    connect(r, &QNetworkReply::redirected, this, [this, r](const QUrl &target) { onRedirected(r, target); });
    connect(r, &QNetworkReply::metaDataChanged, this, [this, r] { onMetaDataChanged(r); });
    connect(r, &QNetworkReply::readyRead, this, [this, r] { readBody(r); });
    // Must be set before the event loop delivers signals from the reply, because readBody and
    // onMetaDataChanged ignore a reply that is not the current one.
    reply = r;
    isDownloading = true;
    startBound(options.bound);
}

// Applies one of two bounds: a single limit on the whole request, or a minimum number of bytes in
// each sliding window. The counters and both timers are reset first so nothing carries over from
// an earlier request.
void FileDownload::startBound(RequestOptions::Bound bound)
{
    wholeTimer.stop();
    rateTimer.stop();
    arrivals.clear();
    bytesArrived = 0;
    requestClock.start();
    if (bound == RequestOptions::Bound::WholeTime) {
        wholeTimer.start(wholeTimeoutMs);
        return;
    }
    // The starting point lets the first full window be measured from the request's start.
    arrivals.push_back({0, 0});
    // Four looks per window: a transfer too slow ends at most a quarter window late.
    rateTimer.start(qMax(1, minimumRateWindowMs / 4));
}

void FileDownload::checkRate()
{
    if (!reply || !reply->isRunning()) {
        rateTimer.stop();
        return;
    }
    const qint64 now = requestClock.elapsed();
    arrivals.push_back({now, bytesArrived});
    // The latest look at least one window ago is the start of the window checked.
    const qint64 windowStart = now - minimumRateWindowMs;
    // Drops looks until the front is the newest one at or before the window's start. With a 20000
    // ms window and looks every 5000 ms, the look at 25000 has its start at 5000, so the entry at
    // 0 goes and the one at 5000 stays as the base.
    while (arrivals.size() >= 2 && arrivals[1].ms <= windowStart)
        arrivals.pop_front();
    if (arrivals.front().ms > windowStart)
        return; // not a whole window yet
    // Arriving with exactly the minimum is enough; only less ends the transfer.
    if (bytesArrived - arrivals.front().bytes < minimumRateBytesValue) {
        qCDebug(lcUpdateCheck) << "download too slow: fewer than" << minimumRateBytesValue << "bytes in"
                               << minimumRateWindowMs << "ms";
        abortReply(reply, AbortReason::TooSlow);
    }
}

void FileDownload::abortReply(QNetworkReply *pReply, AbortReason why)
{
    // The first reason wins, so a later abort cannot hide the cause. It is stored before abort()
    // because that call may run fileDownloaded, which reads it, before returning.
    if (pReply->property(abortReasonProperty).toInt() == int(AbortReason::None))
        pReply->setProperty(abortReasonProperty, int(why));
    pReply->abort();
}

void FileDownload::onRedirected(QNetworkReply *pReply, const QUrl &target)
{
    const QUrl from = pReply->property(currentUrlProperty).toUrl();
    // A relative target is resolved against the address reached so far, not the one first
    // requested, so chains of redirects work out correctly.
    const QUrl to = from.resolved(target);
    if (UpdateAddress::isPermittedRedirect(from, to)) {
        pReply->setProperty(currentUrlProperty, to);
        // What the redirect page carried is not part of the body.
        bodyReceived = 0;
        incoming.clear();
        if (bodyFile && !(bodyFile->seek(0) && bodyFile->resize(0))) {
            abortReply(pReply, AbortReason::WriteFailed);
            return;
        }
        emit pReply->redirectAllowed();
        return;
    }
    qCDebug(lcUpdateCheck) << "redirect refused";
    abortReply(pReply, AbortReason::RedirectRefused);
}

void FileDownload::onMetaDataChanged(QNetworkReply *pReply)
{
    // A negative limit means no limit; zero permits only an empty body.
    if (pReply != reply || bodyLimit < 0)
        return;
    const int status = pReply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status >= 300 && status <= 399)
        return; // a redirect's own page
    bool known = false;
    const qint64 length = pReply->header(QNetworkRequest::ContentLengthHeader).toLongLong(&known);
    // Refuses early, before the body is transferred. A reply that announces no length passes here
    // and is held to the limit by the count in readBody.
    if (known && length > bodyLimit) {
        qCDebug(lcUpdateCheck) << "body refused: announced" << length << "bytes, limit" << bodyLimit;
        abortReply(pReply, AbortReason::TooLarge);
    }
}

void FileDownload::readBody(QNetworkReply *pReply)
{
    if (pReply != reply || !pReply->isOpen())
        return;
    // Once an abort reason is set, data still buffered in the reply is no longer wanted.
    if (pReply->property(abortReasonProperty).toInt() != int(AbortReason::None))
        return;
    const QByteArray piece = pReply->readAll();
    if (piece.isEmpty())
        return;
    // Two counts with different uses: bytesArrived feeds the rate check and runs on across
    // redirects, while bodyReceived starts again at each followed redirect and is compared with
    // the limit and the final file size.
    bytesArrived += piece.size();
    bodyReceived += piece.size();
    // Tested before the piece is stored. With a limit of 1000 and 900 bytes kept, a piece of 200
    // makes 1100 and is refused, so the stored part stays at 900.
    if (bodyLimit >= 0 && bodyReceived > bodyLimit) {
        qCDebug(lcUpdateCheck) << "body refused: more than" << bodyLimit << "bytes";
        abortReply(pReply, AbortReason::TooLarge);
        return;
    }
    if (bodyFile) {
        if (bodyFile->write(piece) != piece.size())
            abortReply(pReply, AbortReason::WriteFailed);
    } else {
        incoming += piece;
    }
}

// Removes the partial file from disk too. After a success bodyFile has already been released, so a
// later call does not delete the caller's finished file.
void FileDownload::discardBody()
{
    incoming.clear();
    if (bodyFile) {
        bodyFile->close();
        bodyFile->remove();
        bodyFile.reset();
    }
}

void FileDownload::cancelDownload()
{
    // The end is reported through fileDownloaded as OperationCanceledError, since the cancel
    // reason is not translated there.
    if (reply && reply->isRunning())
        abortReply(reply, AbortReason::Cancelled);
}

void FileDownload::fileDownloaded(QNetworkReply *pReply)
{
    // Cleared before any signal goes out, so a slot reacting to the result can start the next
    // request.
    isDownloading = false;
    if (pReply == reply) {
        readBody(pReply); // whatever is left
        wholeTimer.stop();
        rateTimer.stop();
    }
    QNetworkReply::NetworkError error = pReply->error();
    const QVariant status = pReply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const auto why = AbortReason(pReply->property(abortReasonProperty).toInt());
    // Aborts made here and Qt's own time-out share this one error code; the stored reason tells
    // them apart so the caller gets a more fitting one.
    if (error == QNetworkReply::OperationCanceledError) {
        switch (why) {
        case AbortReason::RedirectRefused:
            error = QNetworkReply::InsecureRedirectError;
            break;
        case AbortReason::TooLarge:
            error = QNetworkReply::ProtocolFailure;
            break;
        case AbortReason::None: // nobody here aborted it: Qt's transfer time-out did
        case AbortReason::TooSlow:
            error = QNetworkReply::TimeoutError;
            break;
        default:
            break;
        }
    }
    // Qt itself refuses a redirect to a scheme it cannot fetch (or to no
    // address at all) before asking us: a refused redirect all the same.
    if (error == QNetworkReply::ProtocolUnknownError && status.toInt() >= 300 && status.toInt() <= 399)
        error = QNetworkReply::InsecureRedirectError;
    if (error == QNetworkReply::NoError && (status.toInt() < 200 || status.toInt() > 299))
        error = QNetworkReply::UnknownContentError; // e.g. a 3xx page that was not followed
    pReply->deleteLater();
    // Checked ahead of the network error, because an abort after a failed write also carries a
    // cancel error and would otherwise be reported as a download failure.
    if (why == AbortReason::WriteFailed) {
        qCDebug(lcUpdateCheck) << "download not written";
        discardBody();
        emit saveFileFailed(1);
        return;
    }
    if (error != QNetworkReply::NoError) {
        qCDebug(lcUpdateCheck) << "download failed: error" << int(error) << "status" << status.toInt();
        discardBody();
        emit downloadError(error);
        return;
    }
    if (bodyFile) {
        // Writes are buffered, so a full disk may show only at the flush. The size must also match
        // the bytes counted since the last redirect.
        const bool written = bodyFile->flush() && bodyFile->size() == bodyReceived;
        bodyFile->close();
        if (!written || bodyFile->error() != QFileDevice::NoError) {
            qCDebug(lcUpdateCheck) << "download not written";
            discardBody();
            emit saveFileFailed(1);
            return;
        }
        // The file is the caller's now.
        bodyFile.reset();
        // The body is in the file, so downloadedData() must not return that of an earlier
        // download.
        replyData.clear();
    } else {
        replyData = std::move(incoming);
        incoming.clear();
    }
    emit downloaded();
}

// Replaces an existing file of the same name, unlike placeFile. It works only on its arguments,
// which lets saveFileInBackground run it on another thread. The path may be filled in on failure
// too; only ok tells whether the file is there.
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
        // After cancelWriting, commit() discards the temporary file and leaves an existing target
        // as it was.
        file.cancelWriting();
        file.commit();
        return result;
    }
    if (!file.commit())
        return result;
    result.ok = true;
    // Rounded down: 1535 bytes give 1, and fewer than 1024 give 0.
    result.sizeKiB = int(data.size() / 1024);
    return result;
}

bool FileDownload::isInstallerFileName(const QString &name)
{
    // The length is counted in UTF-8 bytes, as file systems commonly limit it: 128 Cyrillic
    // letters already take 256 bytes.
    if (!isPlainFileName(name) || name.toUtf8().size() > 255 || name != name.trimmed())
        return false;
    for (const QChar ch : name) {
        // Invisible or direction-changing characters could make the name look different from what
        // it is. The loop sees UTF-16 units, so characters stored as surrogate pairs, such as
        // emoji, are refused as well.
        switch (ch.category()) {
        case QChar::Other_Control:
        case QChar::Other_Format:
        case QChar::Other_Surrogate:
        case QChar::Other_PrivateUse:
        case QChar::Other_NotAssigned:
        case QChar::Separator_Line:
        case QChar::Separator_Paragraph:
            return false;
        default:
            break;
        }
    }
    static const char *const extensions[] = {".exe", ".msi", ".run", ".appimage"};
    for (const char *ext : extensions) {
        const QLatin1String e(ext);
        if (name.size() > e.size() && name.endsWith(e, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

// Moves a finished download into the folder without replacing what is there, trying numbered names
// when the wanted one is taken. The name in the result may therefore differ from the one asked
// for.
FileDownload::SaveResult FileDownload::placeFile(const QString &staged, const QString &folder,
                                                 const QString &name)
{
    SaveResult result;
    result.name = name;
    // Read now because the staged file is gone under this name after the move.
    const qint64 size = QFileInfo(staged).size();
    if (!isPlainFileName(name) || folder.isEmpty() || !QDir().mkpath(folder))
        return result;
    // Set before the move, so the file is already executable when it appears under its final name.
    if (!QFile::setPermissions(staged, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                           QFileDevice::ExeOwner | QFileDevice::ReadGroup |
                                           QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                           QFileDevice::ExeOther))
        return result;

    // The number goes before the last extension: setup.exe becomes "setup (2).exe", and a name
    // without a dot gets it at the end.
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    const QString base = dot > 0 ? name.left(dot) : name;
    const QString ext = dot > 0 ? name.mid(dot) : QString();
    for (int n = 1; n <= 99; ++n) {
        const QString candidate = n == 1 ? name : QStringLiteral("%1 (%2)%3").arg(base).arg(n).arg(ext);
        const QString path = folder + QLatin1Char('/') + candidate;
        if (moveWithoutReplacing(staged, path)) {
            // errno has to be examined directly after the failed move, before another call can
            // change it. Only a taken name leads on to the next candidate; other errors end the
            // search.
            result.ok = true;
        } else if (errno != EEXIST) {
            return result;
        } else {
            // Taken. The same installer placed before is used as it is; any
            // other file keeps its name and its content.
            const QFileInfo there(path);
            if (there.isSymLink() || !there.isFile() || !sameContent(staged, path))
                continue;
            // The staged copy is redundant here. The file kept may lack the owner's execute right,
            // so that is added to its existing permissions.
            QFile::remove(staged);
            QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::ExeOwner);
            result.ok = true;
        }
        result.path = path;
        result.name = candidate;
        result.sizeKiB = int(size / 1024);
        return result;
    }
    // All 99 names were taken by other files; ok is still false and the staged file remains.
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

// Writes on the calling thread and emits the outcome before returning.
bool FileDownload::saveFile(QString folder)
{
    const SaveResult result = writeFile(folder, curSaveFileName, replyData);
    reportSave(result);
    return result.ok;
}

void FileDownload::saveFileInBackground(const QString &folder)
{
    auto *watcher = new QFutureWatcher<SaveResult>(this);
    // The watcher belongs to this object, so the result is reported on its thread, and not at all
    // once the object is destroyed.
    connect(watcher, &QFutureWatcher<SaveResult>::finished, this, [this, watcher] {
        watcher->deleteLater();
        reportSave(watcher->result());
    });
    // The task gets its own copies of the name and data, so a download started meanwhile does not
    // change what is written.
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
