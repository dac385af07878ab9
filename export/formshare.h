#pragma once

#include "childprocess.h"
#include "filedialog_c.h"
#include "formdialog.h"
#include "globaldefs.h"
#include "youtubewrapper.h"

#include <QByteArray>
#include <QDate>
#include <QDialog>
#include <QList>
#include <QNetworkReply>
#include <QPoint>
#include <QPointer>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <QUrl>

#include <memory>

class Ui_FormShare;

// The share wizard: uploads one video to YouTube in four steps - choose the
// video (the one the player shows or another file, with a still of it),
// choose the platform and sign in, follow the upload, see it completed. A
// frameless, application-modal dialog of fixed size; it closes with its close
// button or Escape and tells so with cloesd(). The sign-in and the upload
// belong to its YoutubeWrapper.
class FormShare : public QDialog
{
    Q_OBJECT

public:
    // How long the preview grab may take before the transcoder is stopped, unless the
    // environment's ZENTROK_SHARE_PREVIEW_TIMEOUT_MS (a positive number of milliseconds,
    // for slow or busy machines such as the test machines) says otherwise.
    static constexpr int PreviewTimeoutMs = 10000;

    explicit FormShare(QWidget *parent = nullptr);
    ~FormShare() override;

    void initFormText();
    void initVexaPlayerStyle(VexaPlayer_Style style);

    // Ours: for the owner and tests.
    Ui_FormShare *form() const { return ui; }
    YoutubeWrapper &uploader() { return youtube; }
    int step() const { return currentStep; }
    QString chosenVideo() const { return videoPath; }
    FormDialog *errorDialog() const { return networkErrorDialog; }
    FileDialog_C *fileBrowser() const { return fileDialog; }
    // The transcoder of the preview grab; empty: the one Transcoder finds.
    void setPreviewProgram(const QString &program) { previewProgram = program; }
    int previewTimeout() const { return previewTimeoutMs; }
    void setPreviewTimeout(int ms) { previewTimeoutMs = ms; }
    // Where the still of the chosen video goes: "preview.jpg" in a folder of the
    // wizard's own under the temporary folder, made for the first still and removed with
    // all it holds when the wizard closes. Empty while there is no such folder.
    QString previewFilePath() const;
    // The automatic title: the date in the given DateFormat (local 8-bit),
    // then " - Dashcam - ZENTROK VIDEO PLAYER"; empty for an unknown format.
    static QByteArray autoTitle(const QDate &date, int dateFormat);

public slots:
    void onCurrentVideoPath(QString path);
    void reject() override;

signals:
    void cloesd();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private slots:
    void onClose();
    void onSelectFolder();
    void onOpenFile(QList<QUrl> list);
    void onNext();
    void onBack();
    void onYouTube();
    void onAuthorized();
    void onProgressChanged(qint64 bytesSent, qint64 bytesTotal);
    void onFinished();
    void onNetworkErrorDialog(QNetworkReply::NetworkError error);
    void onInitPage();
    void onProcessFinished(int exitCode);
    void onPressedCannotMove();

private:
    void stepSwitch(unsigned step);
    void getPreviewImage(QString path);
    void goToStep(int step);
    void resetYoutubeButton();
    QByteArray uploadTitle() const;
    QByteArray uploadPrivacy() const;

    Ui_FormShare *ui = nullptr;
    QString videoPath;
    int currentStep = 1;
    YoutubeWrapper youtube;
    ChildProcess previewProcess; // dies with the program
    QPointer<FileDialog_C> fileDialog;
    VexaPlayer_Style shareStyle = WhiteStyle;
    QPointer<FormDialog> networkErrorDialog;
    bool cannotMove = false;
    QPoint pressPos;

    QString previewProgram;
    int previewTimeoutMs = PreviewTimeoutMs;
    std::unique_ptr<QTemporaryDir> previewFolder;
    bool previewTimedOut = false;
    qint64 uploadTotal = 0;
};
