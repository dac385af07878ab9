#pragma once

#include <QByteArray>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

// The HTTP GET requests of the update window. Keeps the body of the last
// request that succeeded and writes it to a file on request.
//
// Every address and every redirect target must meet UpdateAddress's rule: an
// address that breaks it is refused without a request (ProtocolUnknownError),
// a redirect that breaks it ends the request (InsecureRedirectError). A reply
// whose final HTTP status lies outside 200-299 is a failure: Qt's own error
// where it reports one, else UnknownContentError.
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
    };

    explicit FileDownload(QObject *parent = nullptr);
    ~FileDownload() override;

    // Starts a GET of `url`, remembering `fileName` as the save-file name. While
    // a request runs it only records the name and aborts the running request.
    void setRequestUrl(QUrl url, QString fileName);
    void cancelDownload();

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

public slots:
    void fileDownloaded(QNetworkReply *pReply);

signals:
    void downloaded();
    void downloadError(QNetworkReply::NetworkError error);
    void downloadProgress(qint64 bytesReceived, qint64 bytesTotal);
    void saveFileFailed(int errorCode);
    void saveFileCompleted(QString path, QString name, int filesize);

private:
    void reportSave(const SaveResult &result);
    void onRedirected(QNetworkReply *pReply, const QUrl &target);

    QNetworkAccessManager manager;
    QByteArray replyData;
    QPointer<QNetworkReply> reply;
    bool isDownloading = false;
    QString curSaveFileName;
};
