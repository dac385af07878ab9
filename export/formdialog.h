#pragma once

#include "exportjobs.h"
#include "exporttypes.h"
#include "globaldefs.h"

#include <QDialog>
#include <QList>
#include <QNetworkReply>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QUrl>

#include <initializer_list>

class FileDialog_C;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class Ui_FormDialog;

// Pages of the export dialog; the value is the argument of switchFrameVisible.
enum FrameName_e {
    FrameProcess = 0,
    FrameDeviceError = 1,
    FrameDiskError = 2,
    FrameOutputSetting = 3,
    FrameLeaveEdit = 4,
    FrameGroupEdit = 5, // reserved, never opened
    FrameUpdate = 6,    // reserved, never opened
    FrameBodyData = 7,
    FrameDownloadMetadata = 8, // reserved, never opened
    FrameMetadataFolder = 9,
    FrameDeleteMetadata = 10,
    FrameNetworkError = 11,
    FrameCutWarning = 12,
    FrameSupportPrompt = 13,
    FrameEditorFailed = 14
};

// The themed export dialog: one frameless, application-modal window that
// shows one page at a time - output settings, processing and result, the
// refused and failed exports, the edit-mode questions - and the prompts other
// panels ask for (body data, trip-data folder and delete questions, upload
// failure, main-video-only notice). Page operations prepare a page; the caller
// applies style and texts and shows the window.
class FormDialog : public QDialog
{
    Q_OBJECT

public:
    explicit FormDialog(QWidget *parent = nullptr);
    ~FormDialog() override;

    // Window and pages.
    void switchFrameVisible(FrameName_e name);

    // Style and texts.
    void initVexaPlayerStyle(VexaPlayer_Style style);
    void initFormText();

    // Export pages.
    void outputSettingMode(bool pipAllowed, bool group);
    QString getEditOutputFilename();
    void processVideoMode(Editor_e mode);
    // Ours: the processing page again as the running export left it (its percentage,
    // no buttons), after another page was shown while it ran.
    void showProcessingPage();
    // Ours: the running export was given up (edit mode left without saving, the window
    // closed): its spinner stops, as when an export finishes or fails.
    void exportAbandoned();
    // Ours: the processing page says that the finished output is being checked (it is
    // read whole and written to the disk before it takes its place).
    void showCheckingOutput();
    // The reason shown under the message of the next failure page (EditorFailed), as
    // one sentence in the chosen language; forgotten when a new export is set up.
    void setFailureCause(const QString &cause);
    // What the next export is of (the recording or trip and the range), set before
    // outputSettingMode: after an export of the same subject that failed or was refused,
    // the output settings page comes back with the path typed for it instead of a new
    // proposal; another subject, or a finished export, gets a new proposal.
    void setExportSubject(const QString &subject);
    // Ours: the codecs of the recording the export cuts (the large camera's), set before
    // outputSettingMode; with the page's choices (picture in picture, the sound removed)
    // they decide which endings the output's name may have (ExportJobs::outputEndings). A
    // name with another ending, or none, is refused on the page in the chosen language,
    // naming the endings it may have.
    void setRecordingCodecs(const ExportJobs::RecordingCodecs &codecs);
    void makeSureToLeave();
    void cutWarningDialog();
    // Ours: unticks the picture-in-picture box (an export with no inset to offer, whose
    // page shows the box disabled).
    void clearPictureInPicture();

    // Body data.
    void bodyDataDialog(int age, int heightFt, int heightIn, int weight, int gender);

    // Prompts for other panels.
    void selectedMetadataFolderDialog();
    void deleteMetadataFilesDialog();
    void uploadNetworkErrorDialog(QNetworkReply::NetworkError error);
    void supportPromptDialog(int kind);

    // For owners and tests.
    Ui_FormDialog *form() const { return ui; }
    // The page last switched to (a value outside the pages leaves it).
    FrameName_e currentFrame() const { return shownFrame; }
    VexaPlayer_Style currentStyle() const { return dialogStyle; }

public slots:
    void onClose();
    void onClose2();
    void onCloseSupportPrompt();
    void onPressedCannotMove();
    void onNetworkErrorOkTriggered();
    void onNetworkErrorCancelTriggered();

    void onSettingSelectFolder();
    void onGetFolderName(QString folderName);
    void onSettingFinished();
    void onProgressChanged(int value);
    void mediaFileTriggeredFunction();
    void onOpenFolder();

    void textChanged();
    void text2Changed();
    void text3Changed();
    void text4Changed();
    void onGenderMale();
    void onGenderFemale();
    void onSaveBodyData();

signals:
    void settingFinished(EditorOutputSetting_t value);
    void settingFinishedGroup(EditorOutputSetting_t value, bool isSubVideo);
    void completeFinished();
    void edit_cancel();
    // Ours: No on the leave-edit page (edit mode stays), sent once the window is closed.
    void leaveDeclined();
    void closed();
    void mediaFileTriggered(QList<QUrl> urls);
    void saveBodyDataTriggered(int age, int heightFt, int heightIn, int weight, int gender);
    // Declared for the calendar panel's wiring; no page of this dialog sends it.
    void downloadOkTriggered();
    void selectedSourceOkTriggered();
    void deleteMetadataFileOkTriggered();
    void networkErrorOkTriggered();
    void networkErrorCancelTriggered();
    void clickSupportPrompt();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void wireButtons();
    // The button that putting the page shown away stands for, which Escape and the close
    // button press: a question's No or Cancel, the finished page's OK; none on other pages.
    QPushButton *dismissButton() const;
    // Clicks dismissButton() when the page has one and it is enabled; false otherwise.
    bool pressDismissButton();
    void setProgressBarValue(int value);
    void filterBodyInput(QPlainTextEdit *edit, int limit, int *member, int notSet, bool refreshesBmi);
    void refreshBmi();
    void setGenderPictures(int gender);
    // The refusal of the typed output path (`problem` in English, naming `folder` where it
    // names one) shown across the output settings page under the folder button, in the
    // chosen language; the page grows by its height and OK and Cancel move down. An empty
    // `problem` puts it away and gives the page back its size.
    void setOutputProblem(const QString &problem, const QString &folder = QString());
    // The reason of a failed export (`withCause`, and one was set) under the failure page's
    // message, as many lines as it takes; the page grows by their height and its button
    // moves down, as far as the screen holds it. Without it the page has its own size.
    void layoutFailureCause(bool withCause);
    // A message label that grows with its text: `label` shows `text` at `place` (left, top,
    // width; at least its height) as tall as the wrapped lines need, and `buttons` stand
    // `gap` pixels under it, never above `buttonsTop`. Returns how far they moved down:
    // what the page grows by.
    int placeGrowingMessage(QLabel *label, const QRect &place, const QString &text, int gap, int buttonsTop,
                            std::initializer_list<QPushButton *> buttons);

    Ui_FormDialog *ui = nullptr;
    QString outputFolder;
    QString failureCause;
    QRect frameRect;
    int outputIndex = 1;
    QPoint pressPos;
    QPointer<FileDialog_C> fileDialog; // deletes itself when closed
    VexaPlayer_Style dialogStyle = WhiteStyle;
    bool cannotMove = false;
    QList<QUrl> outputUrls;
    bool isGroup = false;
    QString exportSubject;
    ExportJobs::RecordingCodecs recordingCodecs;
    // The settings of the last export started from the page.
    struct Retry {
        QString subject;
        QString path;
        QString folder;
        bool pending = false; // it failed or was refused
    } retry;

    int bodyAge = 1000;
    int bodyHeightFt = 100;
    int bodyHeightIn = 100;
    int bodyWeight = 10000;
    int bodyGender = 0;

    FrameName_e shownFrame = FrameOutputSetting;
    int outputPageGrowth = 0;  // of the output settings page, for the refusal shown on it
    int failurePageGrowth = 0; // of the failure page, for the reason shown on it
};
