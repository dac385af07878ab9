#pragma once

class QDialog;
class QFrame;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;
class QWidget;
class ProgressBar_c;

// The share wizard's form: a title bar, the step names down the left side and
// one frame per page, absolutely placed. The frames of steps 2 and 3 lie below
// the visible area until the step switch moves them into place.
class Ui_FormShare
{
public:
    QWidget *gridWidget = nullptr;
    QGridLayout *gridLayout_2 = nullptr;

    // Title bar.
    QFrame *frame = nullptr;
    QLabel *la_title = nullptr;
    QPushButton *btn_close = nullptr;

    // Step names, their connectors, the separator and the heading.
    QLabel *la_step1 = nullptr;
    QLabel *la_step2 = nullptr;
    QLabel *la_step3 = nullptr;
    QLabel *la_step4 = nullptr;
    QLabel *label_stepImage1 = nullptr;
    QLabel *label_stepImage2 = nullptr;
    QLabel *label_stepImage3 = nullptr;
    QFrame *frame_2 = nullptr;
    QLabel *la_step = nullptr;
    QPushButton *btn_next = nullptr;
    QPushButton *btn_back = nullptr;

    // Step 1: choose the video.
    QFrame *f_step1 = nullptr;
    QRadioButton *s1_rb_current = nullptr;
    QLabel *la_image_current = nullptr;
    QLineEdit *s1_le_current = nullptr;
    QRadioButton *s1_rb_file = nullptr;
    QLabel *la_image_other = nullptr;
    QLineEdit *s1_le_file = nullptr;
    QPushButton *btn_select = nullptr;

    // Step 2: platform, privacy and title.
    QFrame *f_step2 = nullptr;
    QToolButton *s2_tbtn_youtube = nullptr;
    QLabel *shareRadioPrivacy_tv = nullptr;
    QGroupBox *groupBox = nullptr;
    QRadioButton *rb_public = nullptr;
    QRadioButton *rb_private = nullptr;
    QRadioButton *rb_unlisted = nullptr;
    QLabel *shareRadioTitle_tv = nullptr;
    QGroupBox *groupBox_2 = nullptr;
    QRadioButton *rb_auto = nullptr;
    QRadioButton *rb_filename = nullptr;
    QLineEdit *filename_ed = nullptr;
    // Ours: says why the YouTube button started no sign-in.
    QLabel *s2_la_notice = nullptr;

    // Steps 3 and 4: progress and result.
    QFrame *f_step3 = nullptr;
    QLabel *s3_la_progress = nullptr;
    ProgressBar_c *s3_pv_pd = nullptr;
    QLabel *s3_la_number = nullptr;
    QLabel *s3_la_wait = nullptr;

    void setupUi(QDialog *FormShare);
    void retranslateUi(QDialog *FormShare);
};
