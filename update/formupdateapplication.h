#pragma once

#include "filedownload.h"
#include "workfolderlock.h"

#include <QFuture>
#include <QNetworkReply>
#include <QPoint>
#include <QString>
#include <QWidget>

#include <memory>

class QTemporaryDir;
class InstallerLauncher;
class QJsonObject;
class Ui_FormUpdateApplication;

// One entry of the update version file. `sig` ("Sig") is the address of the
// installer's detached signature.
struct JsonInfo_t {
    QString app;
    QString ver;
    QString url;
    QString name;
    QString sig;
};

enum UpdateState_e {
    UpdateAsk = 0,
    UpdateAvailable = 1,
    UpdateLatest = 2,
    UpdateWaiting = 3,
    UpdateNetworkError = 4,
    UpdateSaveError = 5,
};

// The application update window: looks up this edition's newest version in
// the version file, offers it when it is newer than the running one, fetches
// the installer's signature and then the installer into a private folder,
// checks it there, moves it onto the desktop and hands over to it.
class FormUpdateApplication : public QWidget
{
    Q_OBJECT

public:
    // Label of the version file; it is read from memory, never saved.
    static QString versionFileName() { return QStringLiteral("FWVersion_ZTK.txt"); }
    // The installer's own name; an entry's "Name" other than this one is used
    // only when it passes FileDownload::isInstallerFileName.
    static QString installerFileName() { return QStringLiteral("ZENTROK VIDEO PLAYER.exe"); }
    // The private download folders inside the desktop folder: this prefix and six
    // characters. Held (WorkFolderLock) while a download uses one; the ones a killed
    // program left are removed when a window starts and when a check starts.
    static QString stagingFolderPrefix() { return QStringLiteral(".zentrok-update-"); }

    // The numbers of "_V<major>.<minor>.<patch>" in a version string (followed
    // by "_" or the end); false when it holds none.
    static bool versionNumbers(const QString &version, quint32 numbers[3]);
    // True only when `candidate` names a later version than `own`.
    static bool isNewerVersion(const QString &candidate, const QString &own);

    explicit FormUpdateApplication(QWidget *parent = nullptr);
    ~FormUpdateApplication() override;

    void initStyle();

    // Seams for tests and embedders: the public key installer signatures are
    // checked against (default: the one built in) and the launcher (default:
    // starts the installer detached and quits the application).
    void setPublicKey(const QByteArray &pem) { publicKeyPem = pem; }
    void setLauncher(std::unique_ptr<InstallerLauncher> launcher);

    int state() const { return updateState; }
    JsonInfo_t currentEntry() const { return jsonInfo; }
    FileDownload *downloader() const { return fileDownload; }

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private slots:
    void onPressedCannotMove();
    void onBack();
    void onNext();
    void onClose();
    void downloadedProcess();
    void updateDownloadProgress(qint64 bytesReceived, qint64 bytesTotal);
    void saveFileFailed(int errorCode);
    void saveFileCompleted(QString path, QString name, int filesize);
    void downloadError(QNetworkReply::NetworkError error);

private:
    void initFormText();
    void setEvent();
    void updateText();
    void updateErrorText(QString text);
    void checkVersionDownload();
    void removeStaleDownloads();
    bool readStringtoData(QString text, QJsonObject *obj);
    JsonInfo_t resolveJSON(QJsonObject *obj);
    void checkLastVersion(JsonInfo_t info);
    void startInstallerDownload();
    void signatureDownloaded();
    void installerDownloaded();
    void endInstall();

    Ui_FormUpdateApplication *ui;
    FileDownload *fileDownload = nullptr;
    JsonInfo_t jsonInfo;
    int updateState = UpdateAsk;

    bool pressedCannotMove = false;
    QPoint pressPoint;
    QString styleFolder;

    QByteArray publicKeyPem;
    std::unique_ptr<InstallerLauncher> launcher;
    // The installer being fetched: the signature first, then the installer
    // into a private folder beside the desktop's files, then its check and
    // move onto the desktop on a pooled thread.
    enum class InstallStep { None, Signature, Installer, Placing };
    InstallStep installStep = InstallStep::None;
    QString installerName;
    QByteArray installerSignature;
    WorkFolderLock stagingLock; // held while stagingDir exists
    std::unique_ptr<QTemporaryDir> stagingDir;
    QFuture<FileDownload::SaveResult> placing;
    // Where the verified installer now lies on the desktop.
    QString placedInstallerPath;
    // The window was closed while the installer was checked: it is not started.
    bool installCancelled = false;
};
