#pragma once

#include <QDialog>
#include <QList>
#include <QModelIndex>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <QUrl>

#include "globaldefs.h"

class QKeyEvent;
class QLabel;
class QTableWidgetItem;
struct FileListItem;
class Ui_FileDialog_C;

// The player's own file and folder chooser: a frameless, application-modal
// window with the places list on the left and the video files of the current
// folder on the right. Openers create it, style it, connect one result
// signal, mark it delete-on-close, call dialogTypeInit() and show() it.
class FileDialog_C : public QDialog
{
    Q_OBJECT

public:
    explicit FileDialog_C(QWidget *parent = nullptr);
    ~FileDialog_C() override;

    void initVexaPlayerStyle(VexaPlayer_Style style);
    void dialogTypeInit(fileDialogType type);

    // Folder listing and start folder.
    void displaydefaultFile();
    void displayClickDirFile();
    void setSelectPath(QString path);
    QString getFilePath(int row, int level);

    // Places list.
    void displayDiskDir();
    void displayClickDir(int row, int level);
    bool checkSubFolder(QString path);
    void insertItem(int row, FileListItem *item, int level);
    void addItem(FileListItem *item, int level);

    void setLangFont();

    // Ours, for tests: the line that says a typed path does not exist (hidden otherwise).
    QLabel *typedPathNotice() const { return pathNotice; }

    // The last file the user chose in the files mode, as the result holds it; never a
    // partner the browser added (of a front and a rear file chosen together, the one listed
    // first, the other being its partner). Empty until a choice. The result lists each
    // chosen file before its partner, so its last file may be a partner: the openers that
    // add files to the playlist make this one the main picture.
    QUrl lastChosenFile() const { return lastChosenUrl; }

signals:
    void openFileList(QList<QUrl> dir);
    void openFolderName(QString folderName);
    void updatelist();
    void updatefilelist();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    // Return in the name field of the files mode does what Open does (openFromNameField).
    void keyPressEvent(QKeyEvent *event) override;

private slots:
    void chooseNewDir();
    // Open: in the files mode a path typed into the name field is gone to (openTypedPath);
    // the names the file table put there, or none, are opened (chooseNewDir).
    void openFromNameField();
    void cancleChoose();
    void abstractItemView_clicked(QModelIndex index);
    void diskDirList_itemClicked(int row);
    void fileItemPressed();
    void fileitemDoubleClicked(QTableWidgetItem *item);
    void displayDirClicked(QModelIndex index);
    void updatelistdata();
    void updatefilelistdata();
    void onPressedCannotMove();
    void setScrollBarValue();
    void setTabelWidgetWidth();

private:
    void listFolderInto(const QString &folder);
    void showCurrentPath();
    // Reveals `path` in the places list; true when its row got selected.
    bool revealPath(const QString &path);
    bool selectPlaceRow(int row);
    void openPlaceRow(int row);
    void closePlaceRow(int row);
    int rowLevel(int row) const;
    bool isDesktopRootRow(int row) const;
    int findExpandedRow(const QString &name, int level) const;
    void setMaskWidth(int width);
    // A path typed into the name field: a folder is opened and listed, a file is chosen
    // (with its partner) as Open does, anything else is named in the notice line and
    // the browser stays open.
    void openTypedPath(const QString &typed);

    Ui_FileDialog_C *ui;
    QString currentPath;
    QString chosenNamesText;
    QStringList chosenNames;
    QPoint pressPos;
    bool skipNextPlaceClick = false;
    QList<QUrl> chosenUrls;
    QUrl lastChosenUrl;
    int selectedPlaceRow = 0;
    fileDialogType dialogType = OpenFileType;
    QString triangleSelectedIcon;
    QString triangleIcon;
    QString folderIcon;
    QString folderSelectedIcon;
    bool buttonPressed = false;
    QLabel *borderMask = nullptr;
    QLabel *pathNotice = nullptr;
    int headerWidthBase = 627;
    int maskExtraWidth = 0;
    int scrolledRestWidth = 0;
    int scrolledColumnWidth = 0;
    bool atRightEnd = false;
    int expandedFirstRow = 0;
    int expandedLastRow = 0;
};
