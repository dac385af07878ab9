#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QUrl>

#include <deque>
#include <memory>

// The HTTP GET requests of the update window. Keeps the body of the last
// request that succeeded and writes it to a file on request.
//
// Every address and every redirect target must meet UpdateAddress's rule: an
// address that breaks it is refused without a request (ProtocolUnknownError),
// a redirect that breaks it ends the request (InsecureRedirectError). A reply
// whose final HTTP status lies outside 200-299 is a failure: Qt's own error
// where it reports one, else UnknownContentError.
//
// Nothing a server sends is waited for or held without bound: a request that
// receives nothing for the transfer time-out ends with TimeoutError, and so does
// one that outlasts its bound on the whole transfer (the whole time, or for a
// large body a minimum rate); a body larger than the request's limit is refused
// as it arrives (ProtocolFailure), by its Content-Length or by the bytes counted,
// and Qt reads no more than readBufferBytes ahead of this object.
class FileDownload : public QObject
{
    Q_OBJECT

public:
    // Result of writing a body to a file.
    struct SaveResult {
        bool ok = false;
        QString path;
        QString name;
        int sizeKiB = 0;
        int errorCode = 1; // the save error to report when not ok
    };

    // What a request may receive and where its body goes.
    struct RequestOptions {
        qint64 maxBodyBytes = -1; // -1: no limit
        // Non-empty: the body is streamed into this file, which must not exist
        // yet (created for the owner only), instead of being kept in memory. A
        // request that fails removes it; one that cannot write it ends with
        // saveFileFailed(1).
        QString bodyFile;
        // The bound on the whole transfer: WholeTime ends it when it has not
        // finished within wholeTimeout(); MinimumRate when fewer than
        // minimumRateBytes() arrived in any minimumRateWindow() (for a large
        // body, whose time depends on its size).
        enum class Bound { WholeTime, MinimumRate };
        Bound bound = Bound::WholeTime;
    };

    // How far Qt reads a body ahead of this object, which checks it as it comes.
    static constexpr qint64 readBufferBytes = 256 * 1024;

    explicit FileDownload(QObject *parent = nullptr);
    ~FileDownload() override;

    // Starts a GET of `url`, remembering `fileName` as the save-file name. While
    // a request runs it only records the name and aborts the running request.
    void setRequestUrl(QUrl url, QString fileName);
    void setRequestUrl(QUrl url, QString fileName, const RequestOptions &options);
    void cancelDownload();

    // Time a request may go without receiving anything (milliseconds), for the
    // requests started after the call.
    void setTransferTimeout(int ms) { transferTimeoutMs = ms; }
    int transferTimeout() const { return transferTimeoutMs; }
    // The bounds on a whole transfer (RequestOptions::bound), for the requests
    // started after the call: the time a request may take in all
    // (milliseconds), and the bytes that must arrive in every window of time.
    void setWholeTimeout(int ms) { wholeTimeoutMs = ms; }
    int wholeTimeout() const { return wholeTimeoutMs; }
    void setMinimumRate(qint64 bytes, int windowMs)
    {
        minimumRateBytesValue = bytes;
        minimumRateWindowMs = windowMs;
    }
    qint64 minimumRateBytes() const { return minimumRateBytesValue; }
    int minimumRateWindow() const { return minimumRateWindowMs; }

    // Writes the kept body into `folder` under the save-file name, on the
    // calling thread, and emits saveFileCompleted or saveFileFailed(1).
    bool saveFile(QString folder);
    // The same on a thread of the global pool; the task gets the body and the
    // name by value and the signals come from this object's thread.
    void saveFileInBackground(const QString &folder);

    QString getCurSaveFileName();
    QByteArray downloadedData() const;
    bool downloading() const { return isDownloading; }

    // The write itself: `name` must be a plain file name (no "/" or "\", not
    // empty, not starting with ".", no control characters); `folder` is created
    // when missing; the file is replaced atomically, or left as it was.
    static SaveResult writeFile(const QString &folder, const QString &name, const QByteArray &data);

    // A name an installer may be saved under: a plain file name as above,
    // without format characters (such as U+202E), line or paragraph separators,
    // unassigned or private code points, no blank at either end, at most 255
    // bytes, ending in an installer extension (.exe, .msi, .run, .AppImage; case
    // does not count).
    static bool isInstallerFileName(const QString &name);

    // Moves the finished file `staged` into `folder` as `name` without ever
    // replacing another file: when `name` is taken by a file with other
    // content (or by anything but a plain file), the next free name of the form
    // "base (2).ext" is used; a plain file with the same content is kept and
    // `staged` removed. The file placed gets the mode rwxr-xr-x. Both must lie
    // on one file system.
    static SaveResult placeFile(const QString &staged, const QString &folder, const QString &name);

public slots:
    void fileDownloaded(QNetworkReply *pReply);

signals:
    void downloaded();
    void downloadError(QNetworkReply::NetworkError error);
    void downloadProgress(qint64 bytesReceived, qint64 bytesTotal);
    void saveFileFailed(int errorCode);
    void saveFileCompleted(QString path, QString name, int filesize);

private:
    // Why this object aborted a reply (Qt's own transfer time-out aborts it too).
    enum class AbortReason { None, Cancelled, RedirectRefused, TooLarge, WriteFailed, TooSlow };

    void reportSave(const SaveResult &result);
    void onRedirected(QNetworkReply *pReply, const QUrl &target);
    void onMetaDataChanged(QNetworkReply *pReply);
    void readBody(QNetworkReply *pReply);
    void abortReply(QNetworkReply *pReply, AbortReason why);
    void discardBody();
    void startBound(RequestOptions::Bound bound);
    void checkRate();

    QNetworkAccessManager manager;
    QByteArray replyData;
    QPointer<QNetworkReply> reply;
    bool isDownloading = false;
    QString curSaveFileName;

    int transferTimeoutMs;
    int wholeTimeoutMs;
    qint64 minimumRateBytesValue;
    int minimumRateWindowMs;
    // The running request's bound: the whole time, or the rate checked a few
    // times per window against the bytes that had arrived one window earlier.
    QTimer wholeTimer;
    QTimer rateTimer;
    QElapsedTimer requestClock;
    struct Arrived {
        qint64 ms;
        qint64 bytes;
    };
    std::deque<Arrived> arrivals;
    qint64 bytesArrived = 0; // redirect pages included
    // The running request's body: its limit, the bytes so far, and where they go.
    qint64 bodyLimit = -1;
    qint64 bodyReceived = 0;
    QByteArray incoming;
    std::unique_ptr<QFile> bodyFile;
};
