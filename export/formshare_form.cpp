/*
 * Builds the share wizard's widgets at fixed pixel positions and gives them their English texts.
 * The helpers in the unnamed namespace create a widget under its parent, name it and place it;
 * setupUi() calls them part by part and stores the results in the public members, which are null
 * until then. It ends with retranslateUi(), which writes through those members and so must not run
 * earlier. The widgets belong to their Qt parents, so nothing is deleted here.
 */
#include "formshare_form.h"

#include <QDialog>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include "progressbar_c.h"

namespace {

// The size is in points, so the pixel height follows the screen's resolution while the rectangles
// below stay fixed in pixels.
QFont arialPoints(int points)
{
    QFont f(QStringLiteral("Arial"));
    f.setPointSize(points);
    return f;
}

// T needs a constructor that takes just the parent. The parent owns the result, and the rectangle
// counts from the parent's top-left corner, not the dialog's.
template <typename T> T *make(QWidget *parent, const char *name, const QRect &geometry)
{
    auto *w = new T(parent);
    w->setObjectName(QLatin1String(name));
    w->setGeometry(geometry);
    return w;
}

// Without `centred` the label keeps QLabel's own alignment: left and vertically centred.
QLabel *makeLabel(QWidget *parent, const char *name, const QRect &geometry, int points, bool centred)
{
    auto *l = make<QLabel>(parent, name, geometry);
    l->setFont(arialPoints(points));
    if (centred)
        l->setAlignment(Qt::AlignCenter);
    return l;
}

// A page's widgets are children of its frame, so moving the frame moves the whole page.
QFrame *makePage(QWidget *parent, const char *name, const QRect &geometry)
{
    auto *f = make<QFrame>(parent, name, geometry);
    f->setFrameShape(QFrame::NoFrame);
    return f;
}

} // namespace

// Call it once per dialog: a second call would add a second set of widgets. The order of creation
// is also the stacking order among siblings, so where two overlap the later one lies on top.
void Ui_FormShare::setupUi(QDialog *FormShare)
{
    // A name that the dialog already has is kept, so lookups and style rules that use it still
    // match.
    if (FormShare->objectName().isEmpty())
        FormShare->setObjectName(QStringLiteral("FormShare"));
    FormShare->resize(1100, 580);

    // Created first, so that it lies lowest.
    gridWidget = make<QWidget>(FormShare, "gridWidget", QRect(0, 0, 1100, 580));
    gridWidget->setAttribute(Qt::WA_StyledBackground);
    gridLayout_2 = new QGridLayout(gridWidget);
    gridLayout_2->setObjectName(QStringLiteral("gridLayout_2"));
    gridLayout_2->setContentsMargins(0, 0, 0, 0);

    frame = makePage(FormShare, "frame", QRect(0, 0, 1100, 51));
    la_title = makeLabel(frame, "la_title", QRect(20, 5, 451, 41), 18, false);
    btn_close = make<QPushButton>(frame, "btn_close", QRect(1040, 14, 31, 31));
    btn_close->setFlat(true);
    // Push buttons in a QDialog are auto-default, so Enter could press one; each push button of
    // this form turns that off.
    btn_close->setAutoDefault(false);

    // The arrays hold the addresses of the members, so the loops fill the members themselves.
    // Labels and connectors interlock: the first label ends at 90 + 31 = 121, its connector covers
    // 130 to 160 and the next label begins at 170. Both are centred on x = 110 (20 + 180 / 2 and
    // 106 + 8 / 2).
    const int stepY[] = {90, 170, 250, 330};
    QLabel **steps[] = {&la_step1, &la_step2, &la_step3, &la_step4};
    const char *stepNames[] = {"la_step1", "la_step2", "la_step3", "la_step4"};
    for (int i = 0; i < 4; ++i)
        *steps[i] = makeLabel(FormShare, stepNames[i], QRect(20, stepY[i], 180, 31), 11, true);
    const int connectorY[] = {130, 210, 290};
    QLabel **connectors[] = {&label_stepImage1, &label_stepImage2, &label_stepImage3};
    const char *connectorNames[] = {"label_stepImage1", "label_stepImage2", "label_stepImage3"};
    for (int i = 0; i < 3; ++i) {
        *connectors[i] = make<QLabel>(FormShare, connectorNames[i], QRect(106, connectorY[i], 8, 30));
        (*connectors[i])->setScaledContents(true);
    }

    frame_2 = make<QFrame>(FormShare, "frame_2", QRect(210, 69, 21, 501));
    frame_2->setFrameShape(QFrame::VLine);
    frame_2->setFrameShadow(QFrame::Sunken);
    la_step = makeLabel(FormShare, "la_step", QRect(250, 71, 421, 51), 18, false);

    // Step 1.
    f_step1 = makePage(FormShare, "f_step1", QRect(230, 130, 851, 361));
    s1_rb_current = make<QRadioButton>(f_step1, "s1_rb_current", QRect(40, 20, 351, 31));
    s1_rb_current->setFont(arialPoints(15));
    s1_rb_current->setChecked(true);
    la_image_current = make<QLabel>(f_step1, "la_image_current", QRect(40, 70, 351, 201));
    s1_le_current = make<QLineEdit>(f_step1, "s1_le_current", QRect(40, 290, 351, 46));
    s1_le_current->setReadOnly(true);
    s1_rb_file = make<QRadioButton>(f_step1, "s1_rb_file", QRect(460, 20, 351, 31));
    s1_rb_file->setFont(arialPoints(15));
    la_image_other = make<QLabel>(f_step1, "la_image_other", QRect(460, 70, 351, 201));
    // Greyed at first to match the checked "current video" button.
    la_image_other->setEnabled(false);
    s1_le_file = make<QLineEdit>(f_step1, "s1_le_file", QRect(460, 290, 171, 46));
    s1_le_file->setReadOnly(true);
    btn_select = make<QPushButton>(f_step1, "btn_select", QRect(640, 290, 170, 46));
    btn_select->setAutoDefault(false);

    // Step 2.
    f_step2 = makePage(FormShare, "f_step2", QRect(230, 620, 851, 361));
    s2_la_notice = makeLabel(f_step2, "s2_la_notice", QRect(0, 10, 851, 41), 11, true);
    s2_la_notice->setWordWrap(true);
    // Hidden explicitly, so that showing the page does not reveal it; it needs its own show().
    s2_la_notice->hide();
    s2_tbtn_youtube = make<QToolButton>(f_step2, "s2_tbtn_youtube", QRect(350, 60, 141, 181));
    shareRadioPrivacy_tv = makeLabel(f_step2, "shareRadioPrivacy_tv", QRect(30, 260, 180, 31), 11, true);
    // The box gives the privacy buttons a parent of their own. Radio buttons exclude each other
    // per parent, so directly on the page they would form one set with the title buttons.
    groupBox = make<QGroupBox>(f_step2, "groupBox", QRect(180, 250, 641, 41));
    groupBox->setTitle(QString());
    rb_public = make<QRadioButton>(groupBox, "rb_public", QRect(40, 10, 180, 31));
    rb_public->setChecked(true);
    rb_private = make<QRadioButton>(groupBox, "rb_private", QRect(220, 10, 180, 31));
    rb_unlisted = make<QRadioButton>(groupBox, "rb_unlisted", QRect(400, 10, 180, 31));
    shareRadioTitle_tv = makeLabel(f_step2, "shareRadioTitle_tv", QRect(30, 308, 180, 31), 11, true);
    groupBox_2 = make<QGroupBox>(f_step2, "groupBox_2", QRect(180, 300, 641, 41));
    groupBox_2->setTitle(QString());
    rb_auto = make<QRadioButton>(groupBox_2, "rb_auto", QRect(40, 10, 180, 31));
    rb_auto->setChecked(true);
    rb_filename = make<QRadioButton>(groupBox_2, "rb_filename", QRect(220, 10, 141, 31));
    // Covers the button from x = 250 on, leaving 30 pixels for the indicator that begins at 220;
    // the button itself gets no text.
    filename_ed = make<QLineEdit>(groupBox_2, "filename_ed", QRect(250, 6, 271, 35));

    // Steps 3 and 4.
    f_step3 = makePage(FormShare, "f_step3", QRect(220, 980, 851, 361));
    s3_la_progress = makeLabel(f_step3, "s3_la_progress", QRect(90, 40, 671, 121), 48, true);
    // The percentage label reaches down to 40 + 121 = 161, so the bar overlaps its last 11 pixels.
    s3_pv_pd = make<ProgressBar_c>(f_step3, "s3_pv_pd", QRect(150, 150, 561, 41));
    s3_pv_pd->setRange(0, 100);
    s3_pv_pd->setValue(0);
    s3_pv_pd->setTextVisible(false);
    s3_la_number = makeLabel(f_step3, "s3_la_number", QRect(150, 200, 551, 30), 12, true);
    s3_la_wait = makeLabel(f_step3, "s3_la_wait", QRect(150, 250, 551, 71), 14, true);

    // Children of the dialog, not of a page, so they stay put when the pages move.
    btn_next = make<QPushButton>(FormShare, "btn_next", QRect(860, 510, 180, 43));
    btn_next->setAutoDefault(false);
    btn_back = make<QPushButton>(FormShare, "btn_back", QRect(270, 520, 151, 41));
    btn_back->setAutoDefault(false);
    btn_back->hide();

    retranslateUi(FormShare);
}

// Also puts the heading, the percentage and the byte count back to their starting texts, so a call
// during a later step must be followed by setting those again.
void Ui_FormShare::retranslateUi(QDialog *FormShare)
{
    FormShare->setWindowTitle(QStringLiteral("Share Videos"));
    la_title->setText(QStringLiteral("Share Videos"));
    la_step1->setText(QStringLiteral("Choose Videos"));
    la_step2->setText(QStringLiteral("Choose Platform"));
    la_step3->setText(QStringLiteral("Uploading Videos"));
    la_step4->setText(QStringLiteral("Upload Completed"));
    la_step->setText(QStringLiteral("Step 1. Choose Videos"));
    s1_rb_current->setText(QStringLiteral("Use Current Video"));
    s1_rb_file->setText(QStringLiteral("Use Other Video"));
    btn_select->setText(QStringLiteral("Select Folder"));
    btn_next->setText(QStringLiteral("Next >"));
    btn_back->setText(QStringLiteral("< Back"));
    shareRadioPrivacy_tv->setText(QStringLiteral("Privacy :"));
    rb_public->setText(QStringLiteral("Public"));
    rb_private->setText(QStringLiteral("Private"));
    rb_unlisted->setText(QStringLiteral("Unlisted"));
    shareRadioTitle_tv->setText(QStringLiteral("Title :"));
    rb_auto->setText(QStringLiteral("Auto"));
    s2_la_notice->setText(
        QStringLiteral("YouTube sign-in is not set up: youtube.json is missing or incomplete."));
    s3_la_progress->setText(QStringLiteral("0%"));
    s3_la_number->setText(QStringLiteral("0MB / 0MB"));
    // The line break is part of the text because this label has no word wrap.
    s3_la_wait->setText(QStringLiteral("Uploading Videos to Youtube \u2026\nPlease Wait."));
}
