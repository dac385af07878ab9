/*
 * A frameless four-step wizard that takes a video file, shows a still of it, signs in to YouTube
 * and uploads it. Buttons and the signals of the youtube member drive it: onNext checks the file
 * and later starts the upload, onAuthorized opens the way on from step 2, onProgressChanged and
 * onFinished fill the last page. currentStep decides what Next and Back do, while stepSwitch only
 * arranges the view. Stills come from an external program that getPreviewImage runs and waits for.
 * initVexaPlayerStyle must run before a step is switched, or the step labels lose their colours.
 */
#include "formshare.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QToolButton>

#include <climits>
#include <initializer_list>

#include "exportlog.h"
#include "filedialog_c.h"
#include "formdialog.h"
#include "formshare_form.h"
#include "framelesswindow.h"
#include "languagetable.h"
#include "progressbar_c.h"
#include "transcoder.h"
#include "vexa_global.h"

namespace {

// The wizard always takes its artwork from this edition's folder, whatever
// style it is given.
const QString artFolder = QStringLiteral(":/image/ZENTROKStyle/");

// Styles shared by all wizards, built by initVexaPlayerStyle.
QString laOpenStyle;
// stepSwitch gives this grey to the names of the steps that are not current, and laOpenStyle to
// the current one. Both are empty until initVexaPlayerStyle has run.
QString laCloseStyle;
QString lineEditStyle;

// The English texts of the "Share Videos" section, for a table that lacks a row.
const char *const englishTexts[] = {"",
                                    "Share Videos",
                                    "Choose Videos",
                                    "Choose Platform",
                                    "Uploading Videos",
                                    "Upload Completed",
                                    "Step 1. Choose Videos",
                                    "Use Current Video",
                                    "Use Other Video",
                                    "Select Folder",
                                    "Next >",
                                    "Step 2. Choose Platform",
                                    "< Back",
                                    "Step 3. Upload Videos",
                                    "<  Cancel",
                                    "Step 4. Upload Completed",
                                    "OK",
                                    "Uploading Videos to Youtube \xe2\x80\xa6",
                                    "Please Wait.",
                                    "Videos Upload To Youtube Successfully.",
                                    "Public",
                                    "Private",
                                    "Unlisted",
                                    "Privacy :",
                                    "Title :",
                                    "Auto"};

// Element n of the "Share Videos" texts, as the table stores it.
QString shareText(int n)
{
    // The table's row wins; the English list steps in only where the table is too short, and a
    // number beyond both gives an empty text.
    if (n < VEXA_global::Sharevideos_List.size())
        return VEXA_global::Sharevideos_List.at(n);
    if (n >= 0 && n < int(sizeof englishTexts / sizeof *englishTexts))
        return QString::fromUtf8(englishTexts[n]);
    return QString();
}

// Taken by value, because remove() changes the string in place and the caller's text must stay as
// it is.
QString withoutQuotes(QString text)
{
    return text.remove(QLatin1Char('"'));
}

// Built in one place because two callers need it: initFormText for the first display, and
// onYouTube to bring it back after onFinished has put the success text in the same label.
QString waitingText()
{
    return withoutQuotes(shareText(17) + QLatin1Char('\n') + shareText(18));
}

// Sizes are shown in whole units of this and rounded down: 5000000 bytes read as "4MB".
constexpr qint64 MiB = 1048576;

} // namespace

FormShare::FormShare(QWidget *parent) : QDialog(parent), ui(new Ui_FormShare)
{
    ui->setupUi(this);
    setWindowFlags(Qt::FramelessWindowHint);
    setWindowModality(Qt::ApplicationModal);
    setFixedSize(1100, 580);
    // qEnvironmentVariableIntValue sets the flag only for a variable that holds an integer. Unset,
    // unreadable, zero and negative values all leave previewTimeoutMs as it was.
    bool timeoutSet = false;
    const int timeout = qEnvironmentVariableIntValue("ZENTROK_SHARE_PREVIEW_TIMEOUT_MS", &timeoutSet);
    if (timeoutSet && timeout > 0)
        previewTimeoutMs = timeout;

    connect(ui->btn_select, &QPushButton::clicked, this, &FormShare::onSelectFolder);
    connect(ui->btn_next, &QPushButton::clicked, this, &FormShare::onNext);
    connect(ui->btn_back, &QPushButton::clicked, this, &FormShare::onBack);
    connect(ui->btn_close, &QPushButton::clicked, this, &FormShare::onClose);
    connect(ui->s2_tbtn_youtube, &QToolButton::clicked, this, &FormShare::onYouTube);
    // Each button also reports its press, so that a drag begun on it does not move the window; see
    // mouseMoveEvent.
    connect(ui->btn_select, &QPushButton::pressed, this, &FormShare::onPressedCannotMove);
    connect(ui->btn_next, &QPushButton::pressed, this, &FormShare::onPressedCannotMove);
    connect(ui->btn_back, &QPushButton::pressed, this, &FormShare::onPressedCannotMove);
    connect(ui->btn_close, &QPushButton::pressed, this, &FormShare::onPressedCannotMove);
    connect(ui->s2_tbtn_youtube, &QToolButton::pressed, this, &FormShare::onPressedCannotMove);
    connect(&youtube, &YoutubeWrapper::uploadProgressChanged, this, &FormShare::onProgressChanged);
    connect(&youtube, &YoutubeWrapper::authenticated, this, &FormShare::onAuthorized);
    connect(&youtube, &YoutubeWrapper::uploadFinished, this, &FormShare::onFinished);
    connect(&youtube, &YoutubeWrapper::networkErrorOccur, this, &FormShare::onNetworkErrorDialog);
    // The exit status is dropped here, and onProcessFinished ignores the code as well: whether
    // there is a picture is judged by the file.
    connect(&previewProcess, QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished), this,
            [this](int exitCode) { onProcessFinished(exitCode); });
    // Ours: a sign-in that cannot start says why, and typing a title chooses it.
    connect(&youtube, &YoutubeWrapper::signInUnavailable, this, [this](const QString &why) {
        ui->s2_la_notice->setText(translatedMessage(why));
        ui->s2_la_notice->show();
    });
    // textEdited comes only from typing, not from setText(), so filling the field from code would
    // leave the chosen title option alone.
    connect(ui->filename_ed, &QLineEdit::textEdited, ui->rb_filename,
            [this] { ui->rb_filename->setChecked(true); });

    ui->s1_rb_current->setChecked(true);
    ui->btn_back->hide();
    ui->rb_public->setChecked(true);
    ui->rb_auto->setChecked(true);
    ui->s3_pv_pd->setRange(0, 100);
    ui->s3_la_progress->setText(QStringLiteral("0%"));
    // Set directly, without stepSwitch: the pages are first arranged when onInitPage is called.
    currentStep = 1;
    // Comes after the connects, so that no signal sent from here on can miss its slot.
    youtube.init();
}

FormShare::~FormShare()
{
    // Members are destroyed after this body. A grab still running then would be ended by the
    // QProcess destructor, and its finished signal would reach onProcessFinished with ui already
    // deleted.
    previewProcess.disconnect(this);
    delete ui;
}

// ---- style and texts --------------------------------------------------------------

void FormShare::initVexaPlayerStyle(VexaPlayer_Style style)
{
    // Kept only to be passed on to the file dialog; the wizard's own look does not depend on it.
    shareStyle = style;
    const auto art = [](const char *name) { return artFolder + QLatin1String(name); };

    laOpenStyle = QStringLiteral("background:#00000000;color:%1;").arg(QStringLiteral("#ffffff"));
    laCloseStyle = QStringLiteral("background:#00000000;color:%1;").arg(QStringLiteral("#727171"));
    lineEditStyle = QStringLiteral("QLineEdit::enabled {background-color:%1; color:%2; border: 2px solid "
                                   "%3;border-radius:6px}QLineEdit::disabled {background-color:%4; "
                                   "color:#B5B5B6; border:none; border-radius:6px}")
                        .arg(QStringLiteral("#00000000"), QStringLiteral("#DCDDDD"),
                             QStringLiteral("#DCDDDD"), QStringLiteral("#595757"));

    // A style sheet on the dialog also applies to its children, so labels and buttons below ask
    // for a transparent background (#00000000) or a picture where the black must not cover what
    // lies behind.
    setStyleSheet(QStringLiteral("QWidget {background-color:#000000}"));
    ui->frame->setStyleSheet(QStringLiteral("QFrame#frame { border-image:url(%1);} ")
                                 .arg(art("bg_title_about_openfolder_instruction")));
    ui->gridWidget->setStyleSheet(QStringLiteral("border-image:url(:/image/ZENTROKStyle/bg_body_share.svg)"));
    ui->la_title->setStyleSheet(QStringLiteral("QLabel{background:#00000000;color:#ffffff}"));
    ui->btn_close->setFixedSize(25, 25);
    ui->btn_close->setStyleSheet(
        QStringLiteral("QPushButton{background-color:#00000000;border:none;border-image:"
                       "url(%1);}QPushButton:pressed{border-image:url(%2);}")
            .arg(art("pw_x"), art("pw_x_selected")));
    for (QLabel *label : {ui->label_stepImage1, ui->label_stepImage2, ui->label_stepImage3})
        label->setStyleSheet(QStringLiteral("QLabel{border-image:url(%1);}").arg(art("pw_share_step_icon")));

    ui->la_step->setStyleSheet(laOpenStyle);
    ui->la_step1->setStyleSheet(laOpenStyle);
    for (QLabel *label : {ui->la_step2, ui->la_step3, ui->la_step4})
        label->setStyleSheet(laCloseStyle);

    // (Without the "text-size" entry: the style sheet engine knows no such
    // property and warns about it at every polish.)
    const QString textButton =
        QStringLiteral("QPushButton{background:#00000000;border: 2px solid #727171; color: %1; "
                       "border-image:url(%2); border-radius:6px;}")
            .arg(QStringLiteral("#ffffff"), art("pw_button")) +
        QStringLiteral("QPushButton:pressed { border-image:url(%2); }").arg(art("pw_button02"));
    // The pressed rule of this sheet holds only the marker %2. arg() fills the lowest number that
    // is present, so its single argument still lands there.
    ui->btn_next->setStyleSheet(textButton);
    ui->btn_back->setStyleSheet(textButton);
    ui->btn_select->setStyleSheet(
        QStringLiteral("QPushButton{border: 2px solid #727171; color: %1; border-image:url(%2); "
                       "border-radius:6px;}")
            .arg(QStringLiteral("#ffffff"), art("pw_share_selectfolder")) +
        QStringLiteral("QPushButton:pressed { border-image:url(%1); }")
            .arg(art("pw_share_selectfolder_selected")));

    // The indicator square sits at the left of a wider box, so that the text
    // starts 15 pixels before that box ends.
    const QString radio =
        QStringLiteral("QRadioButton{background:#00000000;color:#ffffff;spacing:-15px;}"
                       "QRadioButton:disabled{color:#ffffff;}"
                       "QRadioButton::indicator{width:40px;height:17px;image-position:left;}"
                       "QRadioButton::indicator:checked{image:url(%1);}"
                       "QRadioButton::indicator:unchecked{image:url(%2);}"
                       "QRadioButton::indicator:unchecked:disabled{image:url(%3);}")
            .arg(art("pw_check"), art("pw_square"), art("pw_square_disable"));
    for (QRadioButton *button : {ui->s1_rb_current, ui->s1_rb_file, ui->rb_public, ui->rb_private,
                                 ui->rb_unlisted, ui->rb_auto, ui->rb_filename})
        button->setStyleSheet(radio);
    for (QGroupBox *box : {ui->groupBox, ui->groupBox_2})
        box->setStyleSheet(QStringLiteral("QGroupBox{background:#00000000;border:none;}"));
    // The selector carries the object name to hold the rule to the page itself. QLabel derives
    // from QFrame, so a plain QFrame rule would reach the labels on the page too.
    for (QFrame *page : {ui->f_step1, ui->f_step2, ui->f_step3})
        page->setStyleSheet(QStringLiteral("QFrame#%1{background:#00000000;}").arg(page->objectName()));

    const QString picture = QStringLiteral("QLabel:enabled {background:%1}QLabel:disabled {background:%2}")
                                .arg(QStringLiteral("#DCDDDD"), QStringLiteral("#595757"));
    ui->la_image_current->setStyleSheet(picture);
    ui->la_image_other->setStyleSheet(picture);
    // Stays in the disabled colour until onProcessFinished has handled a grab for the other video.
    ui->la_image_other->setEnabled(false);
    ui->s1_le_current->setStyleSheet(lineEditStyle);
    // A flat grey field as long as no file is chosen; onOpenFile replaces this with lineEditStyle.
    ui->s1_le_file->setStyleSheet(
        QStringLiteral("QLineEdit{border:none;background-color: %1;border-radius:6px}")
            .arg(QStringLiteral("#595757")));
    ui->filename_ed->setStyleSheet(QStringLiteral(
        "QLineEdit {background-color:#00000000;color:#DCDDDD;border: 2px solid #DCDDDD;border-radius:4px;}"));
    ui->shareRadioPrivacy_tv->setStyleSheet(QStringLiteral("QLabel{color:#FFFFFF;font-weight: bold;}"));
    ui->shareRadioTitle_tv->setStyleSheet(QStringLiteral("QLabel{color:#FFFFFF;font-weight: bold;}"));
    ui->s2_la_notice->setStyleSheet(QStringLiteral("QLabel{background:#00000000;color:#EFEFEF;}"));
    resetYoutubeButton();

    ui->s3_la_progress->setStyleSheet(QStringLiteral("color:%1").arg(QStringLiteral("#ffffff")));
    ui->s3_la_number->setStyleSheet(QStringLiteral("color:%1").arg(QStringLiteral("#DCDDDD")));
    ui->s3_la_wait->setStyleSheet(QStringLiteral("color:%1").arg(QStringLiteral("#EFEFEF")));
    ui->s3_pv_pd->setBorderColor(QColor(0xDC, 0xDD, 0xDD));
    ui->s3_pv_pd->setProgressColor(QColor(0x35, 0x3D, 0xF4));
    ui->s3_pv_pd->setBorderThick(2);
    ui->s3_pv_pd->setBorderSlope(10);
}

void FormShare::resetYoutubeButton()
{
    ui->s2_tbtn_youtube->setStyleSheet(
        QStringLiteral("QToolButton{background:#00000000;border:none;border-image:url(%1);}"
                       "QToolButton:hover{border-image:url(%2);}")
            .arg(artFolder + QLatin1String("pw_share_youtube_unselect"),
                 artFolder + QLatin1String("pw_share_youtube_select")));
}

// Fonts are set first, then the texts by their row number. The step title, Next and Back get only
// their starting words here: stepSwitch writes them again as the steps change, so another row for
// one of them must be changed in both methods.
void FormShare::initFormText()
{
    // A group shares one font: its first widget's font at a pixel size, with
    // the application family and the weight rule (mode 0: bold for Chinese;
    // mode 1: the given weight).
    const auto setFonts = [](std::initializer_list<QWidget *> widgets, int pixels, int mode, bool bold) {
        QFont font = (*widgets.begin())->font();
        font.setPixelSize(pixels);
        font = VEXA_global::setCustomerFont(font, mode, bold);
        for (QWidget *w : widgets)
            w->setFont(font);
    };
    setFonts({ui->la_title, ui->la_step}, 27, 0, false);
    setFonts({ui->la_step1, ui->la_step2, ui->la_step3, ui->la_step4, ui->btn_select}, 13, 0, false);
    setFonts({ui->s1_rb_current, ui->s1_rb_file}, 20, 0, false);
    setFonts({ui->btn_back, ui->btn_next}, 19, 0, false);
    setFonts({ui->s3_la_wait}, 21, 0, false);
    setFonts({ui->s3_la_progress}, 73, 1, true);
    setFonts({ui->s3_la_number}, 19, 1, false);
    setFonts({ui->s1_le_current, ui->s1_le_file}, 13, 1, false);
    // These keep the point or pixel size they have from the form; only the font rule is applied to
    // them.
    for (QWidget *w :
         std::initializer_list<QWidget *>{ui->shareRadioPrivacy_tv, ui->shareRadioTitle_tv, ui->rb_public,
                                          ui->rb_private, ui->rb_unlisted, ui->rb_auto})
        w->setFont(VEXA_global::setCustomerFont(w->font(), 0, false));

    ui->la_title->setText(shareText(1));
    // The four step names go through getLanguageString after the lookup, unlike the other texts,
    // which are shown as shareText returns them.
    ui->la_step1->setText(VEXA_global::getLanguageString(shareText(2)));
    ui->la_step2->setText(VEXA_global::getLanguageString(shareText(3)));
    ui->la_step3->setText(VEXA_global::getLanguageString(shareText(4)));
    ui->la_step4->setText(VEXA_global::getLanguageString(shareText(5)));
    ui->la_step->setText(shareText(6));
    ui->s1_rb_current->setText(shareText(7));
    ui->s1_rb_file->setText(shareText(8));
    ui->btn_select->setText(shareText(9));
    ui->btn_next->setText(shareText(10));
    ui->btn_back->setText(shareText(12));
    ui->s3_la_wait->setText(waitingText());
    ui->rb_public->setText(shareText(20));
    ui->rb_private->setText(shareText(21));
    ui->rb_unlisted->setText(shareText(22));
    ui->shareRadioPrivacy_tv->setText(shareText(23));
    ui->shareRadioTitle_tv->setText(shareText(24));
    ui->rb_auto->setText(shareText(25));
}

// ---- steps ------------------------------------------------------------------------

void FormShare::stepSwitch(unsigned step)
{
    // Other numbers leave the view untouched. The check also keeps the label lookup and the page
    // choice below to the four known steps.
    if (step < 1 || step > 4)
        return;
    QLabel *const names[] = {ui->la_step1, ui->la_step2, ui->la_step3, ui->la_step4};
    for (unsigned i = 0; i < 4; ++i)
        names[i]->setStyleSheet(i + 1 == step ? laOpenStyle : laCloseStyle);
    ui->la_step->setStyleSheet(laOpenStyle);

    // Four steps share three pages: step 4 stays on the upload page, where onFinished has already
    // replaced the progress texts.
    QFrame *const page = step == 1 ? ui->f_step1 : step == 2 ? ui->f_step2 : ui->f_step3;
    for (QFrame *f : {ui->f_step1, ui->f_step2, ui->f_step3}) {
        if (f == page) {
            // The position is fixed in pixels, which works because the constructor fixes the
            // window size. All pages take the same rectangle, so just one may be visible.
            f->setGeometry(230, 130, 851, 361);
            f->show();
        } else {
            f->hide();
        }
    }

    switch (step) {
    case 1:
        ui->la_step->setText(shareText(6));
        ui->btn_back->hide();
        ui->btn_next->setText(shareText(10));
        ui->btn_next->show();
        resetYoutubeButton();
        break;
    case 2:
        ui->la_step->setText(shareText(11));
        ui->btn_back->setText(shareText(12));
        ui->btn_back->show();
        ui->btn_next->setText(shareText(10));
        // Hidden until the sign-in succeeds: in step 2 only onAuthorized shows it. Coming back
        // from step 3 therefore asks for a new sign-in.
        ui->btn_next->hide();
        // Takes back the selected look that onAuthorized gave the button, to match the hidden
        // Next.
        resetYoutubeButton();
        break;
    case 3:
        ui->la_step->setText(withoutQuotes(shareText(13)));
        ui->btn_back->setText(shareText(14));
        ui->btn_back->show();
        ui->btn_next->hide();
        break;
    case 4:
        ui->la_step->setText(withoutQuotes(shareText(15)));
        ui->btn_back->hide();
        ui->btn_next->setText(shareText(16));
        ui->btn_next->show();
        break;
    }
}

// Moves currentStep and the view together. Callers pass 1 to 3; the view of step 4 is reached only
// through onFinished, which calls stepSwitch itself. A number outside 1 to 4 would be stored
// although stepSwitch ignores it.
void FormShare::goToStep(int step)
{
    currentStep = step;
    stepSwitch(unsigned(step));
}

void FormShare::onNext()
{
    switch (currentStep) {
    case 1: {
        const QString path =
            ui->s1_rb_current->isChecked() ? ui->s1_le_current->text() : ui->s1_le_file->text();
        // An empty path, a folder or a file that has gone keeps the wizard in step 1, without a
        // message.
        if (path.isEmpty() || !QFileInfo(path).isFile())
            return;
        // Remembered here, so that the upload uses the file that was checked even if the fields of
        // step 1 change later.
        videoPath = path;
        goToStep(2);
        break;
    }
    case 2:
        // A new upload starts from an empty bar.
        uploadTotal = 0;
        ui->s3_pv_pd->setRange(0, 100);
        ui->s3_pv_pd->setValue(0);
        ui->s3_la_progress->setText(QStringLiteral("0%"));
        ui->s3_la_number->setText(QStringLiteral("0MB / 0MB"));
        // Title and privacy are read from the controls at this moment; later changes there do not
        // reach the running upload.
        youtube.startUploadingVideo(videoPath, uploadTitle(), QByteArray(), uploadPrivacy());
        goToStep(3);
        break;
    default:
        // Reached from step 3, where Next is hidden during the upload and returns as the OK button
        // once onFinished has shown step 4.
        youtube.cancelUpload();
        close();
        break;
    }
}

// In step 3 this button carries the cancel text, so the upload is stopped before the view returns
// to step 2. In step 1 nothing happens.
void FormShare::onBack()
{
    if (currentStep == 3)
        youtube.cancelUpload();
    if (currentStep > 1)
        goToStep(currentStep - 1);
}

// Besides opening the wizard at its start, this is where the OK of the network error dialog leads.
void FormShare::onInitPage()
{
    goToStep(1);
}

// Depends only on its arguments. For 31 January 2024, DayMonthYear starts the title with
// "31/01/2024" and MonthDayYear with "01/31/2024"; a format that is none of the three gives an
// empty title without the fixed words.
QByteArray FormShare::autoTitle(const QDate &date, int dateFormat)
{
    QString format;
    switch (dateFormat) {
    case DayMonthYear:
        format = QStringLiteral("dd/MM/yyyy");
        break;
    case MonthDayYear:
        format = QStringLiteral("MM/dd/yyyy");
        break;
    case YearMonthDay:
        format = QStringLiteral("yyyy/MM/dd");
        break;
    default:
        return QByteArray();
    }
    return date.toString(format).toLocal8Bit() + " - Dashcam - ZENTROK VIDEO PLAYER";
}

// A typed title is used as it stands, even when it is empty; there is no fallback to the automatic
// one.
QByteArray FormShare::uploadTitle() const
{
    if (ui->rb_filename->isChecked())
        return ui->filename_ed->text().toUtf8();
    return autoTitle(QDate::currentDate(), VEXA_global::dateFormat);
}

// Returns fixed English words rather than the button texts, which change with the language. Public
// is the answer whenever neither of the other two is checked.
QByteArray FormShare::uploadPrivacy() const
{
    if (ui->rb_private->isChecked())
        return "Private";
    if (ui->rb_unlisted->isChecked())
        return "Unlisted";
    return "Public";
}

// ---- sign-in and upload ----------------------------------------------------------

void FormShare::onYouTube()
{
    // Removes the reason that an earlier failed attempt left on the page. The outcome of the new
    // one arrives by signal: authenticated leads to onAuthorized, signInUnavailable shows the
    // notice again.
    ui->s2_la_notice->hide();
    ui->s3_la_wait->setText(waitingText());
    youtube.setOAuth2();
}

void FormShare::onAuthorized()
{
    // A sign-in granted while the wizard is on another step changes nothing
    // there (Next means something else in step 3).
    if (currentStep != 2)
        return;
    ui->btn_next->show();
    const QString selected = artFolder + QLatin1String("pw_share_youtube_select");
    // Normal and hover state use the same picture, so the button keeps its selected look when the
    // pointer leaves it. resetYoutubeButton undoes this.
    ui->s2_tbtn_youtube->setStyleSheet(
        QStringLiteral("QToolButton{background:#00000000;border:none;border-image:"
                       "url(%1);}QToolButton:hover{border-image:url(%1);}")
            .arg(selected));
}

void FormShare::onProgressChanged(qint64 bytesSent, qint64 bytesTotal)
{
    // Without a known total there is no share to compute, and the division for the percentage
    // below would have no meaning.
    if (bytesTotal < 1)
        return;
    // Kept for onFinished, whose signal brings no sizes.
    uploadTotal = bytesTotal;
    ProgressBar_c *bar = ui->s3_pv_pd;
    // Range and value change one after the other; with updates off, the bar is not painted with a
    // new range and an old value.
    bar->setUpdatesEnabled(false);

    // The bar's range follows the total, scaled down to its integer range.
    qint64 scale = 1;
    // Doubles until the total fits an int. For 3000000000 bytes the scale becomes 2 and the range
    // ends at 1500000000; smaller files keep scale 1 and count single bytes.
    while (bytesTotal / scale > INT_MAX)
        scale *= 2;
    bar->setRange(0, int(bytesTotal / scale));
    // The count is limited to 0 and the total before it is scaled, so the value cannot leave the
    // range set above.
    bar->setValue(int(qBound<qint64>(0, bytesSent, bytesTotal) / scale));

    ui->s3_la_number->setText(QStringLiteral("%1MB / %2MB").arg(bytesSent / MiB).arg(bytesTotal / MiB));
    // Having sent all bytes is not yet the end: 100% is left to onFinished. Otherwise the share is
    // cut to a whole number, so 995 of 1000 bytes also read 99%.
    if (bytesSent == bytesTotal)
        ui->s3_la_progress->setText(QStringLiteral("99%"));
    else
        ui->s3_la_progress->setText(
            QStringLiteral("%1%").arg(qint64(double(bytesSent) / (double(bytesTotal) / 100))));

    bar->setUpdatesEnabled(true);
    // repaint() draws at once instead of waiting for the event loop.
    bar->repaint();
}

// Puts the page into its final state whatever the last progress report was: the bar goes to its
// own maximum, since its range depends on the file size. If no report came, uploadTotal is still 0
// and both sizes read 0MB.
void FormShare::onFinished()
{
    ProgressBar_c *bar = ui->s3_pv_pd;
    bar->setUpdatesEnabled(false);
    bar->setValue(bar->maximum());
    ui->s3_la_number->setText(QStringLiteral("%1MB / %1MB").arg(uploadTotal / MiB));
    ui->s3_la_progress->setText(QStringLiteral("100%"));
    ui->s3_la_wait->setText(shareText(19));
    stepSwitch(4); // currentStep stays 3: the OK button ends the wizard
    bar->setUpdatesEnabled(true);
    bar->repaint();
}

void FormShare::onNetworkErrorDialog(QNetworkReply::NetworkError error)
{
    // Created without a parent and shown without blocking, so this method returns before the user
    // answers. The answer comes through the two signals: OK leads back to step 1, cancel closes
    // the wizard. WA_DeleteOnClose frees the dialog.
    networkErrorDialog = new FormDialog(nullptr);
    networkErrorDialog->uploadNetworkErrorDialog(error);
    connect(networkErrorDialog.data(), &FormDialog::networkErrorOkTriggered, this, &FormShare::onInitPage);
    connect(networkErrorDialog.data(), &FormDialog::networkErrorCancelTriggered, this, &FormShare::onClose);
    networkErrorDialog->setAttribute(Qt::WA_DeleteOnClose);
    networkErrorDialog->initVexaPlayerStyle(VEXA_global::CurStyle);
    networkErrorDialog->show();
}

// ---- the video and its preview ----------------------------------------------------

void FormShare::onCurrentVideoPath(QString path)
{
    // No video is open in the player, so that choice is disabled and the other one checked. No
    // grab is started.
    if (path.isEmpty()) {
        ui->s1_rb_current->setEnabled(false);
        ui->la_image_current->setEnabled(false);
        ui->s1_le_current->setEnabled(false);
        ui->s1_rb_file->setChecked(true);
        return;
    }
    // Doubled slashes are joined for display and use: "/media//card/a.mp4" becomes
    // "/media/card/a.mp4".
    path.replace(QStringLiteral("//"), QStringLiteral("/"));
    ui->s1_le_current->setText(path);
    getPreviewImage(path); // which removes an earlier still first
}

// Opens the dialog for choosing a file and returns at once. The choice arrives later in
// onOpenFile; a dialog closed without one changes nothing here.
void FormShare::onSelectFolder()
{
    fileDialog = new FileDialog_C(nullptr);
    fileDialog->initVexaPlayerStyle(shareStyle);
    fileDialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(fileDialog.data(), &FileDialog_C::openFileList, this, &FormShare::onOpenFile);
    fileDialog->dialogTypeInit(OpenFileType);
    fileDialog->show();
}

// Takes the first entry and ignores further ones. A URL that is not a local file gives an empty
// path, which onNext then refuses.
void FormShare::onOpenFile(QList<QUrl> list)
{
    if (list.isEmpty())
        return;
    const QString path = list.first().toLocalFile();
    // Must come before the grab: onProcessFinished looks at the radio buttons to decide which
    // picture label gets the still.
    ui->s1_rb_file->setChecked(true);
    ui->s1_le_file->setStyleSheet(lineEditStyle);
    ui->s1_le_file->setText(path);
    getPreviewImage(path);
}

// One fixed name serves both pictures, since a still is loaded into its label before the next grab
// starts. Without a folder the path is empty, and loading from it gives no image.
QString FormShare::previewFilePath() const
{
    return previewFolder ? previewFolder->filePath(QStringLiteral("preview.jpg")) : QString();
}

// Runs the grab and blocks until it has ended or the time limit is over. The finished signal is
// sent from within waitForFinished(), so onProcessFinished has normally updated the label before
// this method returns; where no process ran, it is called by hand.
void FormShare::getPreviewImage(QString path)
{
    // Made at the first grab and reused by later ones, until closeEvent removes it.
    if (!previewFolder) {
        previewFolder = std::make_unique<QTemporaryDir>(QDir::tempPath() +
                                                        QStringLiteral("/zentrok-share-preview-XXXXXX"));
        if (!previewFolder->isValid()) {
            qCDebug(lcShare) << "no folder for the preview still:" << previewFolder->errorString();
            // Dropped, so that the next grab tries to make a folder again and previewFilePath is
            // empty for the call below.
            previewFolder.reset();
            onProcessFinished(-1); // shows that there is no picture
            return;
        }
    }
    const QString preview = previewFilePath();
    // A grab that fails must not show the picture of an earlier one.
    QFile::remove(preview);

    const QString program = previewProgram.isEmpty() ? Transcoder::ffmpegPath() : previewProgram;
    // Cleared before the start, or a timeout of the previous grab would make onProcessFinished
    // throw away the new picture.
    previewTimedOut = false;
    // Override cursors are stacked, so each one set needs its restore. The early return above lies
    // before this line; a new one below it would have to restore the cursor first.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    previewProcess.setProgram(program);
    // With -ss after -i, ffmpeg decodes from the start and drops the first second of output, then
    // writes one frame. A video shorter than that yields no picture.
    previewProcess.setArguments({QStringLiteral("-y"), QStringLiteral("-i"), path, QStringLiteral("-ss"),
                                 QStringLiteral("1"), QStringLiteral("-frames:v"), QStringLiteral("1"),
                                 preview});
    previewProcess.start(QIODevice::ReadWrite);
    // A program that cannot be started sends no finished signal, hence the direct call.
    if (!previewProcess.waitForStarted()) {
        qCDebug(lcShare) << "preview grab not started:" << previewProcess.errorString();
        onProcessFinished(-1); // shows that there is no picture
    } else if (!previewProcess.waitForFinished(previewTimeoutMs)) {
        qCDebug(lcShare) << "preview grab stopped after" << previewTimeoutMs << "ms";
        // Set before kill(): the finished signal comes during the wait below, and
        // onProcessFinished must already know that the file may be only half written.
        previewTimedOut = true;
        previewProcess.kill();
        previewProcess.waitForFinished(-1);
    }
    previewProcess.close();
    QApplication::restoreOverrideCursor();
}

// Loads whatever the grab left behind. A missing or unreadable file gives a null image, which
// empties the label instead of leaving the earlier still there.
void FormShare::onProcessFinished(int)
{
    QImage image;
    if (previewTimedOut)
        QFile::remove(previewFilePath());
    else
        image.load(previewFilePath());
    QLabel *label = ui->s1_rb_current->isChecked() ? ui->la_image_current : ui->la_image_other;
    if (label == ui->la_image_other)
        label->setEnabled(true);
    // The still is stretched to the label in both directions, so its proportions may change.
    label->setPixmap(image.isNull() ? QPixmap()
                                    : QPixmap::fromImage(image).scaled(label->size(), Qt::IgnoreAspectRatio,
                                                                       Qt::FastTransformation));
}

// ---- window -----------------------------------------------------------------------

void FormShare::onPressedCannotMove()
{
    // Stays set until a press reaches the dialog itself, where mousePressEvent clears it.
    cannotMove = true;
}

// Remembers where in the window the pointer took hold. Buttons handle their own presses, so this
// runs for presses that no child has accepted.
void FormShare::mousePressEvent(QMouseEvent *event)
{
    cannotMove = false;
    pressPos = event->localPos().toPoint();
}

void FormShare::mouseMoveEvent(QMouseEvent *event)
{
    // A button can pass move events on to the dialog once the pointer leaves it. pressPos would
    // then belong to an earlier press and the window would jump.
    if (cannotMove)
        return;
    // Keeps the held point under the pointer: pressed at (100, 20) and dragged to (500, 320) on
    // the screen, the window goes to (400, 300).
    move(event->screenPos().toPoint() - pressPos);
}

void FormShare::paintEvent(QPaintEvent *)
{
    setMask(roundedWindowMask(size()));
}

// The way out for the close button, for Escape through reject() and for the cancel of the error
// dialog. The upload is cancelled first, then close() leads to closeEvent.
void FormShare::onClose()
{
    youtube.cancelUpload();
    close();
}

void FormShare::reject()
{
    // Escape: the same as the close button.
    onClose();
}

// QDialog's own closeEvent is not called: it would call reject(), which leads through onClose back
// to close().
void FormShare::closeEvent(QCloseEvent *event)
{
    event->accept();
    // Deletes the folder with its content. A wizard that is shown again gets a new one at its next
    // grab.
    previewFolder.reset(); // the stills go with the wizard
    emit cloesd();
}
