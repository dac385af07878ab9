#pragma once

#include "exporttypes.h"
#include "globaldefs.h"

#include <QString>
#include <QWidget>

class QLabel;

// The themed dialog of the export: output settings, progress and result
// pages and the prompts other panels ask for. One object is built with the
// main window and reused for all its pages. This is its frame: it shows one
// prompt text at a time and passes the user's answer on.
class FormDialog : public QWidget
{
    Q_OBJECT

public:
    explicit FormDialog(QWidget *parent = nullptr);
    ~FormDialog() override;

    void initFormText();
    void initVexaPlayerStyle(VexaPlayer_Style style);
    void deleteMetadataFilesDialog();
    void selectedMetadataFolderDialog();

    // The page that is shown; for the owner and for tests.
    enum Page { NoPage, DeleteMetadataPage, SelectSourcePage };
    Page currentPage() const { return page; }
    QString outputFolder() const { return outputFolderName; }
    QString promptText() const;

public slots:
    bool close();
    void onProgressChanged(int value);
    void onSettingSelectFolder();
    void onGetFolderName(QString folderName);
    // The user's confirmation of the prompt shown.
    void confirm();

signals:
    void settingFinished(EditorOutputSetting_t value);
    void settingFinishedGroup(EditorOutputSetting_t value, bool isGroup);
    void completeFinished();
    void edit_cancel();
    void downloadOkTriggered();
    void selectedSourceOkTriggered();
    void deleteMetadataFileOkTriggered();
    void closed();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void showPage(Page p, const QString &text);

    Page page = NoPage;
    QLabel *textLabel = nullptr;
    VexaPlayer_Style style = WhiteStyle;
    QString outputFolderName;
    int progress = 0;
};
