/*
 * Holds pointers to the widgets of the file dialog, null until setupUi has run, for the dialog's
 * code to fill and connect; the class deletes none of them.
 */
#pragma once

class QDialog;
class QFrame;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QTableWidget;
class QWidget;
// The pointers need no more than these declarations; code that calls into a widget includes that
// widget's own header.
class FileListView_C;

// The browser's form: absolutely placed widgets on a 1165 x 680 window.
class Ui_FileDialog_C
{
public:
    QWidget *gridWidget = nullptr;
    QGridLayout *gridLayout_2 = nullptr;
    QPushButton *open_btn = nullptr;
    QPushButton *cancel_btn = nullptr;
    QFrame *frame = nullptr;
    QLabel *fileOpen_title = nullptr;
    QPushButton *btn_close = nullptr;
    QLineEdit *chooseFileName = nullptr;
    FileListView_C *diskDirList = nullptr;
    QFrame *frame_2 = nullptr;
    QWidget *diskFileGridWidget = nullptr;
    QGridLayout *gridLayout = nullptr;
    QTableWidget *diskFileList = nullptr;
    QLabel *bottomBorder = nullptr;
    QGridLayout *headerGridLayout = nullptr;
    QTableWidget *headerTableWidget = nullptr;
    QScrollArea *scrollArea = nullptr;
    QWidget *scrollAreaWidgetContents = nullptr;
    QLabel *DirPath = nullptr;

    void setupUi(QDialog *FileDialog_C);
    void retranslateUi(QDialog *FileDialog_C);
};
