#pragma once

class QCheckBox;
class QDialog;
class QFrame;
class QGridLayout;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QWidget;
class ProcessWait;
class ProgressBar_c;

// The export dialog's form: a title bar and one frame per page, absolutely
// placed. The page switch moves the page it shows below the title bar and
// hides the others, so the frames' own positions here do not matter.
class Ui_FormDialog
{
public:
    // Title bar.
    QFrame *frame = nullptr;
    QLabel *la_title = nullptr;
    QLabel *titleIcon = nullptr;
    QPushButton *btn_close = nullptr;

    // Processing, progress and finished result.
    QFrame *f_pv = nullptr;
    QLabel *pv_la_msg = nullptr;
    QLabel *pv_la_progress = nullptr;
    ProgressBar_c *pv_pd = nullptr;
    QPushButton *pv_btn_ok = nullptr;
    QPushButton *pv_btn_open = nullptr;
    ProcessWait *loading_icon = nullptr;
    QWidget *gridWidget = nullptr;
    QGridLayout *gridLayout = nullptr;

    // Refused or failed export.
    QFrame *f_pvErr = nullptr;
    QLabel *pvErr_la_msg = nullptr;
    QLabel *pvErr_la_cause = nullptr; // ours: why the export failed, under the message
    QPushButton *pvErr_btn_retry = nullptr;

    // Output settings.
    QFrame *f_os = nullptr;
    QLabel *os_la = nullptr;
    QCheckBox *os_cb_removeAudio = nullptr;
    QCheckBox *os_cb_removeGPS = nullptr;
    QLabel *os_la_2 = nullptr;
    QGroupBox *groupBox = nullptr;
    QCheckBox *os_cb_right = nullptr;
    QCheckBox *os_cb_left = nullptr;
    QLabel *os_la_3 = nullptr;
    QLineEdit *os_le = nullptr;
    QLabel *os_la_problem = nullptr; // ours: why the typed path was refused
    QPushButton *os_btn_open = nullptr;
    QPushButton *os_btn_ok = nullptr;
    QPushButton *os_btn_cancel = nullptr;

    // Leave edit mode.
    QFrame *f_msLeave = nullptr;
    QLabel *msLeaver_la_msg = nullptr;
    QPushButton *msLeave_btn_ok = nullptr;
    QPushButton *msLeave_btn_cancel = nullptr;

    // Body data.
    QFrame *f_dialog_bodydata = nullptr;
    QLabel *label = nullptr;
    QLabel *bodydataLine = nullptr;
    QPushButton *bodydata_maleBtn = nullptr;
    QPushButton *bodydata_femaleBtn = nullptr;
    QLabel *age_tv = nullptr;
    QLabel *height_tv = nullptr;
    QLabel *weight_tv = nullptr;
    QLabel *bmi_tv = nullptr;
    QPushButton *bodydata_okBtn = nullptr;
    QPushButton *bodydata_cancelBtn = nullptr;
    QWidget *horizontalWidget = nullptr;
    QGridLayout *gridLayout_age = nullptr;
    QHBoxLayout *horizontalLayout = nullptr;
    QPlainTextEdit *ageTextEdit = nullptr;
    QWidget *horizontalWidget_2 = nullptr;
    QGridLayout *gridLayout_height = nullptr;
    QHBoxLayout *horizontalLayout_2 = nullptr;
    QPlainTextEdit *heightftTextEdit = nullptr;
    QLabel *heightUnitFt_label = nullptr;
    QPlainTextEdit *heightinTextEdit = nullptr;
    QLabel *heightUnitIn_label = nullptr;
    QWidget *horizontalWidget_3 = nullptr;
    QGridLayout *gridLayout_weight = nullptr;
    QHBoxLayout *horizontalLayout_3 = nullptr;
    QPlainTextEdit *weightTextEdit = nullptr;
    QLabel *weightUnitlb_label = nullptr;
    QWidget *horizontalWidget_4 = nullptr;
    QHBoxLayout *horizontalLayout_4 = nullptr;
    QLabel *bmi_label = nullptr;

    // Trip-data folder question.
    QFrame *f_selectedMetadataFolder = nullptr;
    QLabel *selectedMetadataForder_tv = nullptr;
    QPushButton *selectedMetadataFolder_btn_ok = nullptr;
    QPushButton *selectedMetadataFolder_btn_cancel = nullptr;

    // Delete the trip-data files?
    QFrame *f_deleteMetadataFile = nullptr;
    QLabel *deleteMetadataFile_tv = nullptr;
    QPushButton *deleteMetadataFile_btn_ok = nullptr;
    QPushButton *deleteMetadataFile_btn_cancel = nullptr;

    // Upload failed.
    QFrame *f_networkError = nullptr;
    QLabel *networkError_tv = nullptr;
    QPushButton *networkError_btn_ok = nullptr;
    QPushButton *networkError_btn_cancel = nullptr;

    // Edit range too short.
    QFrame *f_cutwarning = nullptr;
    QLabel *cutwarning_tv = nullptr;
    QPushButton *cutwarning_btn_ok = nullptr;
    QPushButton *cutwarning_btn_cancel = nullptr;

    // Function supports only the main video.
    QFrame *f_supportPrompt = nullptr;
    QLabel *supportPrompt_comtent = nullptr;
    QCheckBox *supportPrompt_checkbox_tv = nullptr;
    QPushButton *supportPrompt_okbtn = nullptr;

    void setupUi(QDialog *FormDialog);
    void retranslateUi(QDialog *FormDialog);
};
