// The share wizard: form, current and other video with their previews (real
// ffmpeg on clips it makes, a scripted transcoder for the argument list and a
// grab that hangs), steps, sign-in and upload against the local stand-in of
// the provider, progress texts, finish, the error dialog, titles, texts,
// fonts, style, dragging and closing.
#include "faketranscoder.h"
#include "filedialog_c.h"
#include "formdialog.h"
#include "formdialog_form.h"
#include "formshare.h"
#include "formshare_form.h"
#include "languagetable.h"
#include "progressbar_c.h"
#include "vexa_global.h"
#include "youtubestandin.h"

#include <QApplication>
#include <QBitmap>
#include <QElapsedTimer>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

namespace {

// The trailing slash lets a picture name be appended directly, both in the style sheet checks and
// when a QPixmap is loaded from the Qt resources.
const QString art = QStringLiteral(":/image/ZENTROKStyle/");
// Where the page of the current step must lie. It equals the designed geometry of f_step1; the
// other two pages start elsewhere, so steps() can tell that the wizard moved them here.
const QRect content(230, 130, 851, 361);

// Has ffmpeg draw its synthetic test picture at 10 frames a second, so 2 s give about 20 frames
// and 0.5 s about 5. Returns false on a failed start, a time-out, a crash or a non-zero exit code,
// and logs what ffmpeg wrote to its error output.
bool makeClip(const QString &path, double seconds)
{
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"),
                 {"-hide_banner", "-loglevel", "error", "-y", "-f", "lavfi", "-i",
                  QStringLiteral("testsrc=size=160x90:rate=10:duration=%1").arg(seconds), "-c:v", "mpeg4",
                  "-pix_fmt", "yuv420p", path});
    // The wait also fails when the program could not be started. The exit status is looked at
    // before the exit code because the code means nothing after a crash.
    if (!ffmpeg.waitForFinished(60000) || ffmpeg.exitStatus() != QProcess::NormalExit ||
        ffmpeg.exitCode() != 0) {
        qWarning("ffmpeg: %s", ffmpeg.readAllStandardError().constData());
        return false;
    }
    return true;
}

bool hasPicture(const QLabel *label)
{
    // A label without a picture returns a null pixmap by value, so no pointer has to be checked
    // first.
    return !label->pixmap(Qt::ReturnByValue).isNull();
}

} // namespace

// Qt Test runs initTestCase() once, then init() before and cleanup() after each test function and
// each of its data rows. A row therefore starts with its own folder, reset globals and no wizard;
// a test makes the wizard through makeWizard() or makeWizardFor(), or builds a bare FormShare to
// see the form without texts and style.
class TestFormShare : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void form_data();
    void form();
    void construction();
    void currentVideo();
    void noCurrentVideo();
    void otherVideo();
    void previewGrabArguments();
    void failedGrabShowsNoOldPicture();
    void hangingPreviewGrabEnds();
    void previewFolderGoesWithTheWizard();
    void stepOneNeedsAnExistingFile();
    void steps_data();
    void steps();
    void signInAndUpload();
    void noSignInWithoutClientDescription();
    void uploadFailureDialog_data();
    void uploadFailureDialog();
    void uploadOfAVanishedFile();
    void backFromUploadCancelsIt();
    void progressTexts_data();
    void progressTexts();
    void finishTexts();
    void autoTitle_data();
    void autoTitle();
    void typedTitle();
    void closeButtonAndEscape();
    void dragging();
    void roundedMask();
    void texts();
    void quotesNeverShow();
    void fonts_data();
    void fonts();
    void styleIsTheSameForEveryIndex();

private:
    // Stores the new wizard in w without deleting an earlier one, so a test that needs a second
    // one must delete the first itself.
    FormShare *makeWizard();
    bool makeWizardFor(YoutubeStandIn &provider);
    // A QCOMPARE that fails in here only leaves this helper. The calling test runs on, already
    // marked as failed.
    void toStep2();
    void followSignIn(const QUrl &url);

    // Home folder of one test row, held by pointer so that init() can replace it and cleanup() can
    // remove it from the disk.
    std::unique_ptr<QTemporaryDir> dir;
    QString clip;      // 2 s
    QString shortClip; // 0.5 s
    // Owned by the test object and null between tests. cleanup() deletes it whether or not the
    // test passed.
    FormShare *w = nullptr;
    // Plays the part of the user's web browser during sign-in and is kept for the whole run.
    QNetworkAccessManager browser;
};

void TestFormShare::initTestCase()
{
    // Registration lets queued connections carry this enum and lets QSignalSpy record arguments of
    // the type.
    qRegisterMetaType<QNetworkReply::NetworkError>();
    // Qt 5 follows no redirects by default. With this policy a sign-in page that redirects is
    // followed as a browser would, except from https down to http.
    browser.setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
}

// Builds the surroundings anew for each row. The order matters: the folder must exist before the
// environment points to it, and the globals must be set before a wizard reads them.
void TestFormShare::init()
{
    dir = std::make_unique<QTemporaryDir>();
    QVERIFY(dir->isValid());
    // Documents, and so the preview and the client description, in the test's folder.
    qputenv("HOME", dir->path().toUtf8());
    // On Linux the Documents folder can be redirected by a file in the configuration folder.
    // Without this line the developer's own setting could lead out of the temporary home.
    qputenv("XDG_CONFIG_HOME", dir->filePath(QStringLiteral(".config")).toUtf8());
    // Stops the row before anything is written if Documents still resolves to a place outside the
    // test's folder.
    QVERIFY(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation).startsWith(dir->path()));
    // These globals outlive a wizard. fonts() changes the language, texts() loads German and
    // quotesNeverShow() edits a text list, so all are put back before each row.
    VEXA_global::currentLang = English;
    VEXA_global::CurStyle = WhiteStyle;
    VEXA_global::dateFormat = DayMonthYear;
    LanguageTable::loadLanguage(English);
    // Encoding is slow, so the clips are made on the first call and reused. The check on the disk
    // makes a later row try again if the first attempt left no file.
    if (clip.isEmpty() || !QFile::exists(clip)) {
        // Being static, this folder lasts until the program ends, unlike dir, which goes after
        // each row.
        static QTemporaryDir clips;
        clip = clips.filePath(QStringLiteral("clip.mp4"));
        shortClip = clips.filePath(QStringLiteral("short.mp4"));
        QVERIFY(makeClip(clip, 2));
        QVERIFY(makeClip(shortClip, 0.5));
    }
}

// Also runs after a failed test, so it has to cope with whatever is left: w may be null, and
// dialogs may still be open.
void TestFormShare::cleanup()
{
    delete w;
    w = nullptr;
    // The list is taken after the wizard is gone, so it holds no widget that was deleted along
    // with it. Dialogs left over here would otherwise stay open into the next row.
    for (QWidget *top : QApplication::topLevelWidgets())
        if (qobject_cast<FormDialog *>(top) || qobject_cast<FileDialog_C *>(top))
            delete top;
    // Last, so that the folder is removed after the widgets that may still use files in it.
    dir.reset();
}

// Brings the wizard to the state the application would show: texts first, then style. It is not
// shown; tests that check isVisible() have to call show() themselves.
FormShare *TestFormShare::makeWizard()
{
    // Without a parent nothing else deletes the wizard, which leaves that to cleanup().
    w = new FormShare(nullptr);
    w->initFormText();
    w->initVexaPlayerStyle(VEXA_global::CurStyle);
    // Sign-in hands its address to this callback instead of a real browser. The lambda keeps a
    // pointer to the test object, which outlives each wizard.
    w->uploader().setBrowserOpener([this](const QUrl &url) { followSignIn(url); });
    return w;
}

// A wizard whose uploader talks to `provider` (started here) through a client
// description in the test's folder; false when the stand-in cannot start.
bool TestFormShare::makeWizardFor(YoutubeStandIn &provider)
{
    const QString description = dir->filePath(QStringLiteral("youtube.json"));
    if (!provider.listen() || !provider.writeClientDescription(description))
        return false;
    makeWizard();
    // Has to be set before the YouTube button is clicked, as the sign-in started there depends on
    // the description.
    w->uploader().setClientDescriptionPath(description);
    return true;
}

// Returns at once. The request and the sign-in it leads to proceed only while the event loop runs,
// which is why the tests wait for authenticated() after the click.
void TestFormShare::followSignIn(const QUrl &url)
{
    QNetworkReply *reply = browser.get(QNetworkRequest(url));
    // The content of the page does not matter, only that it was fetched, so the reply is dropped
    // as soon as it ends.
    connect(reply, &QNetworkReply::finished, reply, &QObject::deleteLater);
}

// Needs a wizard on step 1. It takes the short way over the current video, so the file browser is
// not involved.
void TestFormShare::toStep2()
{
    w->onCurrentVideoPath(clip);
    QTest::mouseClick(w->form()->btn_next, Qt::LeftButton);
    QCOMPARE(w->step(), 2);
}

// ---- form -------------------------------------------------------------------------

void TestFormShare::form_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QRect>("geometry");
    // Positions are relative to the parent named in the row. The window is 580 high, so f_step2 at
    // y 620 and f_step3 at y 980 start out of sight.
    const struct {
        const char *name, *parent;
        QRect rect;
    } rows[] = {
        {"gridWidget", "FormShare", {0, 0, 1100, 580}},
        {"frame", "FormShare", {0, 0, 1100, 51}},
        {"la_title", "frame", {20, 5, 451, 41}},
        {"la_step1", "FormShare", {20, 90, 180, 31}},
        {"la_step4", "FormShare", {20, 330, 180, 31}},
        {"label_stepImage2", "FormShare", {106, 210, 8, 30}},
        {"frame_2", "FormShare", {210, 69, 21, 501}},
        {"la_step", "FormShare", {250, 71, 421, 51}},
        {"btn_next", "FormShare", {860, 510, 180, 43}},
        {"btn_back", "FormShare", {270, 520, 151, 41}},
        {"f_step1", "FormShare", {230, 130, 851, 361}},
        {"s1_rb_current", "f_step1", {40, 20, 351, 31}},
        {"la_image_current", "f_step1", {40, 70, 351, 201}},
        {"s1_le_current", "f_step1", {40, 290, 351, 46}},
        {"s1_rb_file", "f_step1", {460, 20, 351, 31}},
        {"la_image_other", "f_step1", {460, 70, 351, 201}},
        {"s1_le_file", "f_step1", {460, 290, 171, 46}},
        {"btn_select", "f_step1", {640, 290, 170, 46}},
        {"f_step2", "FormShare", {230, 620, 851, 361}},
        {"s2_tbtn_youtube", "f_step2", {350, 60, 141, 181}},
        {"shareRadioPrivacy_tv", "f_step2", {30, 260, 180, 31}},
        {"groupBox", "f_step2", {180, 250, 641, 41}},
        {"rb_unlisted", "groupBox", {400, 10, 180, 31}},
        {"shareRadioTitle_tv", "f_step2", {30, 308, 180, 31}},
        {"groupBox_2", "f_step2", {180, 300, 641, 41}},
        {"rb_filename", "groupBox_2", {220, 10, 141, 31}},
        {"filename_ed", "groupBox_2", {250, 6, 271, 35}},
        {"f_step3", "FormShare", {220, 980, 851, 361}},
        {"s3_la_progress", "f_step3", {90, 40, 671, 121}},
        {"s3_pv_pd", "f_step3", {150, 150, 561, 41}},
        {"s3_la_number", "f_step3", {150, 200, 551, 30}},
        {"s3_la_wait", "f_step3", {150, 250, 551, 71}},
    };
    // The widget's name doubles as the row's name, so a failure names the widget and a single one
    // can be run as form:la_title.
    for (const auto &r : rows)
        QTest::newRow(r.name) << QString::fromLatin1(r.name) << QString::fromLatin1(r.parent) << r.rect;
}

void TestFormShare::form()
{
    QFETCH(QString, name);
    QFETCH(QString, parent);
    QFETCH(QRect, geometry);
    FormShare share; // the form before style and texts
    // The search goes through all levels and gives null for an unknown name, hence the check
    // before the pointer is used.
    QWidget *widget = share.findChild<QWidget *>(name);
    QVERIFY(widget);
    QCOMPARE(widget->parentWidget()->objectName(), parent);
    QCOMPARE(widget->geometry(), geometry);
}

// Looks at what the constructor alone sets up, so neither makeWizard() nor show() is called.
void TestFormShare::construction()
{
    FormShare share;
    Ui_FormShare *ui = share.form();
    // The window carries other flags as well, so only this bit is compared.
    QCOMPARE(share.windowFlags() & Qt::FramelessWindowHint, Qt::FramelessWindowHint);
    QCOMPARE(share.windowModality(), Qt::ApplicationModal);
    // Equal minimum and maximum sizes are what keeps the window from being resized.
    QCOMPARE(share.minimumSize(), QSize(1100, 580));
    QCOMPARE(share.maximumSize(), QSize(1100, 580));
    QCOMPARE(share.step(), 1);
    QVERIFY(ui->s1_rb_current->isChecked());
    QVERIFY(ui->rb_public->isChecked());
    QVERIFY(ui->rb_auto->isChecked());
    // In a window that was never shown isVisible() is false for every child. isHidden() tells
    // whether this button was hidden on purpose.
    QVERIFY(ui->btn_back->isHidden());
    QVERIFY(!ui->la_image_other->isEnabled());
    QCOMPARE(ui->s3_pv_pd->minimum(), 0);
    QCOMPARE(ui->s3_pv_pd->maximum(), 100);
    QCOMPARE(ui->s3_pv_pd->value(), 0);
    QVERIFY(!ui->s3_pv_pd->isTextVisible());
    QCOMPARE(ui->s3_la_progress->text(), QStringLiteral("0%"));
    QCOMPARE(ui->s3_la_number->text(), QStringLiteral("0MB / 0MB"));
    QVERIFY(ui->rb_filename->text().isEmpty());
    QVERIFY(ui->btn_close->isFlat());
    // The body picture lies lowest.
    QCOMPARE(share.children().indexOf(ui->gridWidget), 0);

    // Radio buttons exclude each other within their group only.
    ui->rb_unlisted->setChecked(true);
    // The three pairs tried here sit under three parents: groupBox, groupBox_2 and f_step1. Each
    // click must clear its neighbour and leave the choices made before it alone.
    QVERIFY(!ui->rb_public->isChecked());
    ui->rb_filename->setChecked(true);
    QVERIFY(!ui->rb_auto->isChecked() && ui->rb_unlisted->isChecked());
    ui->s1_rb_file->setChecked(true);
    QVERIFY(!ui->s1_rb_current->isChecked() && ui->rb_filename->isChecked());
}

// ---- the video and its preview ----------------------------------------------------

void TestFormShare::currentVideo()
{
    makeWizard();
    Ui_FormShare *ui = w->form();
    // Turns /tmp/x/clip.mp4 into //tmp//x//clip.mp4. The wizard has to reduce this to the
    // single-slash path.
    const QString doubled = QString(clip).replace(QLatin1Char('/'), QStringLiteral("//"));
    w->onCurrentVideoPath(doubled);
    QCOMPARE(ui->s1_le_current->text(), clip);
    QVERIFY(hasPicture(ui->la_image_current));
    // The clip is 160x90 and the label 351x201, so equal sizes show that the still was scaled to
    // fill the label.
    QCOMPARE(ui->la_image_current->pixmap(Qt::ReturnByValue).size(), ui->la_image_current->size());
    QVERIFY(!hasPicture(ui->la_image_other));
    // The still lies in a folder of the wizard's own, outside the user's folders.
    const QString still = w->previewFilePath();
    QVERIFY(QFile::exists(still));
    // Only the fixed part of the folder name can be compared, as the rest differs from wizard to
    // wizard.
    QVERIFY2(still.startsWith(QDir::tempPath() + "/zentrok-share-preview-"), qPrintable(still));
    QVERIFY(!QFileInfo::exists(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) +
                               "/Vexa Player"));
    // A null override cursor means that each wait cursor set for the grab was also taken back.
    QCOMPARE(QApplication::overrideCursor(), nullptr);

    // A video shorter than the grab's one second gives no picture.
    w->onCurrentVideoPath(shortClip);
    // The clip ends at 0.5 s and the grab asks for the frame at 1 s. The still of the longer clip,
    // shown a moment ago, must be gone too.
    QVERIFY(!hasPicture(ui->la_image_current));

    // The chosen file goes to step 2 as it is shown.
    w->onCurrentVideoPath(doubled);
    QTest::mouseClick(ui->btn_next, Qt::LeftButton);
    QCOMPARE(w->chosenVideo(), clip);
}

// An empty path stands for a player with no video open. The left half is disabled and the choice
// moves to the other video by itself.
void TestFormShare::noCurrentVideo()
{
    makeWizard();
    Ui_FormShare *ui = w->form();
    w->onCurrentVideoPath(QString());
    QVERIFY(!ui->s1_rb_current->isEnabled());
    QVERIFY(!ui->la_image_current->isEnabled());
    QVERIFY(!ui->s1_le_current->isEnabled());
    QVERIFY(ui->s1_rb_file->isChecked());
    // With no video there is nothing to grab, so no still may appear under the wizard's preview
    // path.
    QVERIFY(!QFile::exists(w->previewFilePath()));
}

void TestFormShare::previewFolderGoesWithTheWizard()
{
    makeWizard();
    w->show();
    w->onCurrentVideoPath(clip);
    QVERIFY(hasPicture(w->form()->la_image_current));
    // Noted before closing, since the folder's removal is what the rest of the test looks for.
    const QString folder = QFileInfo(w->previewFilePath()).absolutePath();
    QVERIFY(QFileInfo(folder).isDir());

    // A second wizard keeps its stills apart.
    FormShare other;
    // Built directly, without texts and style, because only its preview folder matters. It ends
    // with the test function.
    other.onCurrentVideoPath(clip);
    QVERIFY(QFileInfo(other.previewFilePath()).absolutePath() != folder);

    QTest::mouseClick(w->form()->btn_close, Qt::LeftButton);
    // w still exists here, so closing the window is enough to remove the folder; it does not wait
    // for the destructor.
    QVERIFY(!QFileInfo::exists(folder));
    QVERIFY(QFile::exists(other.previewFilePath()));
}

void TestFormShare::otherVideo()
{
    makeWizard();
    Ui_FormShare *ui = w->form();
    w->onCurrentVideoPath(clip);
    QVERIFY(hasPicture(ui->la_image_current));

    QTest::mouseClick(ui->btn_select, Qt::LeftButton);
    // This local pointer hides the member of the same name, which is the network manager. The
    // click has already returned, so the file browser does not block its caller.
    FileDialog_C *browser = w->fileBrowser();
    QVERIFY(browser && browser->isVisible());
    // The dialog deletes itself when it closes, so the pointer is good only while it is open. The
    // test emits its signal by hand, which leaves it open for the second round.
    QVERIFY(browser->testAttribute(Qt::WA_DeleteOnClose));

    // Cancelled: nothing changes.
    emit browser->openFileList({});
    QVERIFY(ui->s1_rb_current->isChecked());
    QVERIFY(ui->s1_le_file->text().isEmpty());
    QVERIFY(!ui->la_image_other->isEnabled());

    // Only the first file counts; its still shows on the right.
    emit browser->openFileList({QUrl::fromLocalFile(clip), QUrl::fromLocalFile(shortClip)});
    QVERIFY(ui->s1_rb_file->isChecked());
    QCOMPARE(ui->s1_le_file->text(), clip);
    // Before a file is chosen the sheet begins with "QLineEdit{", as the style test checks. The
    // changed beginning shows that the field got its enabled look.
    QVERIFY(ui->s1_le_file->styleSheet().startsWith(QLatin1String("QLineEdit::enabled {")));
    QVERIFY(ui->la_image_other->isEnabled());
    QVERIFY(hasPicture(ui->la_image_other));
    QVERIFY(hasPicture(ui->la_image_current)); // the current video keeps its still

    QTest::mouseClick(ui->btn_next, Qt::LeftButton);
    QCOMPARE(w->step(), 2);
    QCOMPARE(w->chosenVideo(), clip);
}

void TestFormShare::previewGrabArguments()
{
    FakeTranscoder::Script script(dir->filePath(QStringLiteral("fake.txt")));
    // The script makes the fake note its arguments in a file and write 10 bytes as output. %n
    // becomes the number of the run, so the first run leaves argv-1.
    QVERIFY(script.write("argv " + dir->filePath(QStringLiteral("argv-%n")) + "\noutput 10\n"));
    makeWizard();
    // Must come after the wizard is made and before a path is set, because setting the path starts
    // the grab.
    w->setPreviewProgram(FakeTranscoder::program());
    // Spaces, quotes, a dollar sign and a semicolon would be split or expanded by a shell. The
    // name arrives whole only if the arguments are passed as a list.
    const QString odd = dir->filePath(QStringLiteral("a \"b\" $c; d.mp4"));
    QVERIFY(QFile::copy(clip, odd));
    w->onCurrentVideoPath(odd);
    QCOMPARE(script.runs(), 1);
    // With -ss after -i ffmpeg decodes from the start and drops what comes before 1 s. -y lets a
    // second grab overwrite the first still without a question.
    QCOMPARE(FakeTranscoder::readArgv(dir->filePath(QStringLiteral("argv-1"))),
             QStringList({"-y", "-i", odd, "-ss", "1", "-frames:v", "1", w->previewFilePath()}));
    // Ten bytes are no picture.
    QVERIFY(!hasPicture(w->form()->la_image_current));
}

void TestFormShare::failedGrabShowsNoOldPicture()
{
    makeWizard();
    Ui_FormShare *ui = w->form();
    QTest::mouseClick(ui->btn_select, Qt::LeftButton);
    // fileBrowser() is asked anew after each click on the select button instead of keeping a
    // pointer from the round before.
    emit w->fileBrowser()->openFileList({QUrl::fromLocalFile(clip)});
    QVERIFY(hasPicture(ui->la_image_other));

    // Another file that ffmpeg cannot read: the earlier still is gone.
    const QString broken = dir->filePath(QStringLiteral("broken.mp4"));
    QFile file(broken);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("not a video");
    file.close();
    QTest::mouseClick(ui->btn_select, Qt::LeftButton);
    emit w->fileBrowser()->openFileList({QUrl::fromLocalFile(broken)});
    // The path is taken over even though the grab failed; only the picture is missing.
    QCOMPARE(ui->s1_le_file->text(), broken);
    QVERIFY(!hasPicture(ui->la_image_other));

    // No transcoder at all: no picture, no wait cursor left behind.
    w->setPreviewProgram(dir->filePath(QStringLiteral("no-such-ffmpeg")));
    w->onCurrentVideoPath(clip);
    QVERIFY(!hasPicture(ui->la_image_current));
    QCOMPARE(QApplication::overrideCursor(), nullptr);
}

void TestFormShare::hangingPreviewGrabEnds()
{
    FakeTranscoder::Script script(dir->filePath(QStringLiteral("fake.txt")));
    // The fake writes 5000 bytes and then sits for a minute, so a partial still exists when the
    // limit strikes.
    QVERIFY(script.write("output 5000\nwait 60000\n"));
    // The limit: 10 s, or what the environment gives (the test environment gives more,
    // for a real grab on a busy machine); only a positive number counts.
    const QByteArray given = qgetenv("ZENTROK_SHARE_PREVIEW_TIMEOUT_MS");
    // Sets or removes the variable and then asks a wizard made after the change. A null pointer
    // means that the variable is unset.
    const auto limitWith = [](const char *value) {
        if (value)
            qputenv("ZENTROK_SHARE_PREVIEW_TIMEOUT_MS", value);
        else
            qunsetenv("ZENTROK_SHARE_PREVIEW_TIMEOUT_MS");
        return FormShare().previewTimeout();
    };
    QCOMPARE(limitWith(nullptr), FormShare::PreviewTimeoutMs);
    QCOMPARE(limitWith("45000"), 45000);
    // Zero and a word that is no number both fall back to the built-in limit instead of giving no
    // time at all.
    QCOMPARE(limitWith("0"), FormShare::PreviewTimeoutMs);
    QCOMPARE(limitWith("soon"), FormShare::PreviewTimeoutMs);
    qputenv("ZENTROK_SHARE_PREVIEW_TIMEOUT_MS", given);

    makeWizard();
    w->setPreviewProgram(FakeTranscoder::program());
    // Short enough to keep the test quick and far below the fake's 60 s. The accepted range works
    // out as 2500 ms up to, but not including, 23000 ms.
    const int limit = 3000;
    w->setPreviewTimeout(limit);
    QElapsedTimer timer;
    timer.start();
    w->onCurrentVideoPath(clip);
    const qint64 elapsed = timer.elapsed();
    // Ended by its time-out, long before the fake's minute is up, however slow the start.
    QVERIFY2(elapsed >= limit - 500 && elapsed < limit + 20000, qPrintable(QString::number(elapsed)));
    QVERIFY(!hasPicture(w->form()->la_image_current));
    // The 5000 bytes written before the end must not remain as a still.
    QVERIFY(!QFile::exists(w->previewFilePath()));
    QCOMPARE(QApplication::overrideCursor(), nullptr);
}

// ---- steps ------------------------------------------------------------------------

void TestFormShare::stepOneNeedsAnExistingFile()
{
    makeWizard();
    Ui_FormShare *ui = w->form();
    // Nothing chosen.
    QTest::mouseClick(ui->btn_next, Qt::LeftButton);
    QCOMPARE(w->step(), 1);
    // Chosen, then removed from the disk.
    const QString gone = dir->filePath(QStringLiteral("gone.mp4"));
    QVERIFY(QFile::copy(clip, gone));
    w->onCurrentVideoPath(gone);
    // The wizard accepted the path while the file existed. Next has to look at the disk again, or
    // step 2 would start with a file that is gone.
    QVERIFY(QFile::remove(gone));
    QTest::mouseClick(ui->btn_next, Qt::LeftButton);
    QCOMPARE(w->step(), 1);
    // chosenVideo() is filled only when step 1 is passed, so a refused Next leaves it empty.
    QVERIFY(w->chosenVideo().isEmpty());
    // A folder is no video either.
    w->onCurrentVideoPath(dir->path());
    // The folder exists, so a mere test for existence would let it through.
    QTest::mouseClick(ui->btn_next, Qt::LeftButton);
    QCOMPARE(w->step(), 1);
}

void TestFormShare::steps_data()
{
    QTest::addColumn<int>("step");
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("heading");
    QTest::addColumn<QString>("back"); // "-": hidden
    QTest::addColumn<QString>("next"); // "-": hidden
    QTest::newRow("1") << 1 << "f_step1"
                       << "Step 1. Choose Videos"
                       << "-"
                       << "Next >";
    QTest::newRow("2") << 2 << "f_step2"
                       << "Step 2. Choose Platform"
                       << "< Back"
                       << "-";
    QTest::newRow("3") << 3 << "f_step3"
                       << "Step 3. Upload Videos"
                       << "<  Cancel"
                       << "-";
    // Step 4 has no page of its own. It is step 3 with a finished upload, so it names f_step3
    // again while heading and buttons change.
    QTest::newRow("4") << 4 << "f_step3"
                       << "Step 4. Upload Completed"
                       << "-"
                       << "OK";
}

void TestFormShare::steps()
{
    QFETCH(int, step);
    QFETCH(QString, page);
    QFETCH(QString, heading);
    QFETCH(QString, back);
    QFETCH(QString, next);
    YoutubeStandIn provider;
    // The provider never answers the upload, so step 3 stays as it is while it is checked and Back
    // has a running upload to cancel.
    provider.setUploadAnswer(YoutubeStandIn::Answer::Hang);
    QVERIFY(makeWizardFor(provider));
    w->show();
    Ui_FormShare *ui = w->form();

    // The conditions build on each other: step 3 first walks through step 2, and step 4 through
    // both.
    if (step >= 2)
        toStep2();
    if (step >= 3) {
        // The spy exists before the click, so the signal is caught however soon it comes. Next is
        // usable only after it.
        QSignalSpy granted(&w->uploader(), &YoutubeWrapper::authenticated);
        QTest::mouseClick(ui->s2_tbtn_youtube, Qt::LeftButton);
        QVERIFY(granted.wait(10000));
        QTest::mouseClick(ui->btn_next, Qt::LeftButton);
        QCOMPARE(w->step(), 3);
    }
    // The hanging provider will not finish anything, so the test reports the end itself.
    if (step == 4)
        emit w->uploader().uploadFinished();
    // step() counts pages, not headings: for the fourth row it still gives 3.
    QCOMPARE(w->step(), qMin(step, 3));

    // The form keeps the pages of steps 2 and 3 below the window until they are shown.
    for (QFrame *f : {ui->f_step1, ui->f_step2, ui->f_step3}) {
        // Both conditions are needed. A page can count as visible while it lies below the window's
        // edge, where nobody sees it.
        QCOMPARE(f->isVisible() && f->geometry().intersects(w->rect()), f->objectName() == page);
        if (f->objectName() == page)
            QCOMPARE(f->geometry(), content);
    }
    QCOMPARE(ui->la_step->text(), heading);
    QCOMPARE(ui->btn_back->isVisible() ? ui->btn_back->text() : QStringLiteral("-"), back);
    QCOMPARE(ui->btn_next->isVisible() ? ui->btn_next->text() : QStringLiteral("-"), next);
    QLabel *const names[] = {ui->la_step1, ui->la_step2, ui->la_step3, ui->la_step4};
    // Exactly one of the four names at the side is white: for step 2 it is index 1, la_step2.
    for (int i = 0; i < 4; ++i)
        QCOMPARE(names[i]->styleSheet().contains(QLatin1String("#ffffff")), i + 1 == step);
    QVERIFY(ui->la_step->styleSheet().contains(QLatin1String("#ffffff")));

    // Back: from step 2 to 1, from 3 to 2 (the upload cancelled); step 4 has none.
    if (step == 2 || step == 3) {
        QTest::mouseClick(ui->btn_back, Qt::LeftButton);
        QCOMPARE(w->step(), step - 1);
        // Back on step 1 Next is offered at once. Back on step 2 it stays hidden until a new
        // sign-in.
        QVERIFY(ui->btn_next->isVisible() == (step == 2));
    }
}

void TestFormShare::signInAndUpload()
{
    YoutubeStandIn provider;
    QFile file(clip);
    QVERIFY(file.open(QIODevice::ReadOnly));
    provider.expectVideo(file.readAll());
    QVERIFY(makeWizardFor(provider));
    w->show();
    Ui_FormShare *ui = w->form();
    toStep2();
    // On step 2 only a completed sign-in brings Next out.
    QVERIFY(ui->btn_next->isHidden());

    QSignalSpy granted(&w->uploader(), &YoutubeWrapper::authenticated);
    QTest::mouseClick(ui->s2_tbtn_youtube, Qt::LeftButton);
    QCOMPARE(ui->s3_la_wait->text(), QStringLiteral("Uploading Videos to Youtube \u2026\nPlease Wait."));
    QVERIFY(granted.wait(10000));
    QVERIFY(ui->btn_next->isVisible());
    // After sign-in the button's hover picture is the selected one, and the check below makes sure
    // no rule for the unselected picture remains.
    QVERIFY(ui->s2_tbtn_youtube->styleSheet().contains(
        QStringLiteral("hover{border-image:url(%1pw_share_youtube_select)").arg(art)));
    QVERIFY(!ui->s2_tbtn_youtube->styleSheet().contains(QLatin1String("unselect")));

    ui->rb_unlisted->setChecked(true);
    QSignalSpy finished(&w->uploader(), &YoutubeWrapper::uploadFinished);
    QTest::mouseClick(ui->btn_next, Qt::LeftButton);
    QCOMPARE(w->step(), 3);
    QVERIFY(finished.wait(10000));
    QCOMPARE(ui->s3_la_progress->text(), QStringLiteral("100%"));
    QCOMPARE(ui->s3_la_wait->text(), QStringLiteral("Videos Upload To Youtube Successfully."));
    QCOMPARE(ui->la_step->text(), QStringLiteral("Step 4. Upload Completed"));
    // Compared with the bar's own maximum, because its range need not be the 0 to 100 it started
    // with.
    QCOMPARE(ui->s3_pv_pd->value(), ui->s3_pv_pd->maximum());

    QCOMPARE(provider.uploads().size(), 1);
    const YoutubeStandIn::Upload u = provider.uploads().first();
    QCOMPARE(u.refusal, QString());
    const QByteArray title = FormShare::autoTitle(QDate::currentDate(), DayMonthYear);
    QVERIFY(u.json.contains("\"title\":\"" + title + "\""));
    // The wizard's word on screen, the provider's documented value on the wire.
    QCOMPARE(ui->rb_unlisted->text(), QStringLiteral("Unlisted"));
    QVERIFY(u.json.contains(R"("status":{"privacyStatus":"unlisted"})"));
    QVERIFY(u.json.contains(R"("description":"")"));

    // OK ends the wizard.
    QSignalSpy closed(w, &FormShare::cloesd);
    // The same button that led through the steps now reads OK, and a click on it closes the
    // window.
    QTest::mouseClick(ui->btn_next, Qt::LeftButton);
    QCOMPARE(closed.size(), 1);
    QVERIFY(!w->isVisible());
}

void TestFormShare::noSignInWithoutClientDescription()
{
    makeWizard();
    // The path lies in the test's folder, where no such file was written, so sign-in has no
    // description to start from.
    w->uploader().setClientDescriptionPath(dir->filePath(QStringLiteral("missing.json")));
    w->show();
    toStep2();
    Ui_FormShare *ui = w->form();
    QVERIFY(ui->s2_la_notice->isHidden());
    QTest::mouseClick(ui->s2_tbtn_youtube, Qt::LeftButton);
    QVERIFY(ui->s2_la_notice->isVisible());
    // The notice has to name the full path, so that the user knows where the description is
    // expected.
    QVERIFY2(ui->s2_la_notice->text().contains(dir->filePath(QStringLiteral("missing.json"))),
             qPrintable(ui->s2_la_notice->text()));
    QVERIFY(ui->btn_next->isHidden());
    // Without a description no sign-in window may open either.
    QVERIFY(!w->uploader().browserWindow()->isVisible());
}

void TestFormShare::uploadFailureDialog_data()
{
    QTest::addColumn<bool>("ok");
    QTest::newRow("OK: back to the first page") << true;
    QTest::newRow("Cancel: leave the wizard") << false;
}

void TestFormShare::uploadFailureDialog()
{
    QFETCH(bool, ok);
    YoutubeStandIn provider;
    // The provider refuses the upload with HTTP status 401. Sign-in itself still works, so the
    // failure comes only in step 3.
    provider.setUploadAnswer(YoutubeStandIn::Answer::Fail, 401);
    QVERIFY(makeWizardFor(provider));
    w->show();
    Ui_FormShare *ui = w->form();
    toStep2();
    // None of these is the default, so finding them again after the error shows that they were
    // kept and not merely reset.
    ui->rb_private->setChecked(true);
    ui->rb_filename->setChecked(true);
    ui->filename_ed->setText(QStringLiteral("My trip \u00fc"));
    QSignalSpy granted(&w->uploader(), &YoutubeWrapper::authenticated);
    QTest::mouseClick(ui->s2_tbtn_youtube, Qt::LeftButton);
    QVERIFY(granted.wait(10000));

    QSignalSpy failed(&w->uploader(), &YoutubeWrapper::networkErrorOccur);
    QSignalSpy finished(&w->uploader(), &YoutubeWrapper::uploadFinished);
    QTest::mouseClick(ui->btn_next, Qt::LeftButton);
    QVERIFY(failed.wait(10000));
    QCOMPARE(finished.size(), 0);
    QCOMPARE(w->step(), 3);
    FormDialog *dialog = w->errorDialog();
    QVERIFY(dialog && dialog->isVisible());
    QCOMPARE(dialog->currentFrame(), FrameNetworkError);
    QVERIFY(dialog->testAttribute(Qt::WA_DeleteOnClose));
    const QStringList lines = dialog->form()->networkError_tv->text().split(QLatin1Char('\n'));
    // Qt reports HTTP 401 as AuthenticationRequiredError, whose number is 204. value(1) gives an
    // empty text instead of failing hard if there is no second line.
    QCOMPARE(lines.value(1), QStringLiteral("Error:204"));
    // No text setup ran on it: the form's own captions.
    QCOMPARE(dialog->form()->networkError_btn_ok->text(), QStringLiteral("OK"));
    QCOMPARE(dialog->form()->networkError_btn_cancel->text(), QStringLiteral("Cancel"));

    // Becomes null when the dialog is deleted, which the test can then wait for without touching a
    // dead pointer.
    QPointer<FormDialog> guard(dialog);
    QSignalSpy closed(w, &FormShare::cloesd);
    QTest::mouseClick(ok ? dialog->form()->networkError_btn_ok : dialog->form()->networkError_btn_cancel,
                      Qt::LeftButton);
    // Deletion on close is deferred to the event loop, so it cannot be checked right after the
    // click.
    QTRY_VERIFY(!guard);
    if (ok) {
        QCOMPARE(w->step(), 1);
        QVERIFY(ui->f_step1->isVisible());
        QCOMPARE(closed.size(), 0);
        // The earlier choices stay.
        QCOMPARE(ui->s1_le_current->text(), clip);
        QVERIFY(hasPicture(ui->la_image_current));
        QVERIFY(ui->rb_private->isChecked() && ui->rb_filename->isChecked());
        QCOMPARE(ui->filename_ed->text(), QStringLiteral("My trip \u00fc"));
        // The typed title goes out in UTF-8.
        QVERIFY(provider.uploads().first().json.contains("\"title\":\"My trip \xc3\xbc\""));
    } else {
        QCOMPARE(closed.size(), 1);
        QVERIFY(!w->isVisible());
    }
}

void TestFormShare::uploadOfAVanishedFile()
{
    // The video chosen in step 1 is deleted before the upload starts: the error dialog
    // says the file could not be read, nothing is sent, and OK goes back to step 1.
    YoutubeStandIn provider;
    QVERIFY(makeWizardFor(provider));
    w->show();
    Ui_FormShare *ui = w->form();
    const QString video = dir->filePath(QStringLiteral("to delete.mp4"));
    QVERIFY(QFile::copy(clip, video));
    w->onCurrentVideoPath(video);
    QTest::mouseClick(ui->btn_next, Qt::LeftButton);
    QCOMPARE(w->step(), 2);
    QSignalSpy granted(&w->uploader(), &YoutubeWrapper::authenticated);
    QTest::mouseClick(ui->s2_tbtn_youtube, Qt::LeftButton);
    QVERIFY(granted.wait(10000));
    // Removed only after sign-in, when the check made by Next in step 1 is long past. The upload
    // itself has to notice the loss.
    QVERIFY(QFile::remove(video));

    QTest::mouseClick(ui->btn_next, Qt::LeftButton);
    // The dialog may come during the click or later from the event loop; the wait covers both.
    QTRY_VERIFY_WITH_TIMEOUT(w->errorDialog() && w->errorDialog()->isVisible(), 10000);
    FormDialog *dialog = w->errorDialog();
    QCOMPARE(dialog->currentFrame(), FrameNetworkError);
    // The enum value is 203, so the line reads Error:203, the number Qt also uses for a missing
    // page.
    QCOMPARE(dialog->form()->networkError_tv->text().split(QLatin1Char('\n')).value(1),
             QStringLiteral("Error:%1").arg(int(QNetworkReply::ContentNotFoundError)));
    QVERIFY(!w->uploader().currentUpload());

    QPointer<FormDialog> guard(dialog);
    QTest::mouseClick(dialog->form()->networkError_btn_ok, Qt::LeftButton);
    QTRY_VERIFY(!guard);
    QCOMPARE(w->step(), 1);
    QVERIFY(ui->f_step1->isVisible());
    // Counting the requests to the upload address proves more than an empty upload list: the
    // provider was not even contacted for it.
    QCOMPARE(provider.http().requestsTo("/upload/youtube/v3/videos"), 0);
    QVERIFY(provider.uploads().isEmpty());
}

void TestFormShare::backFromUploadCancelsIt()
{
    YoutubeStandIn provider;
    provider.setUploadAnswer(YoutubeStandIn::Answer::Hang);
    QVERIFY(makeWizardFor(provider));
    w->show();
    Ui_FormShare *ui = w->form();
    toStep2();
    QSignalSpy granted(&w->uploader(), &YoutubeWrapper::authenticated);
    QTest::mouseClick(ui->s2_tbtn_youtube, Qt::LeftButton);
    QVERIFY(granted.wait(10000));
    QTest::mouseClick(ui->btn_next, Qt::LeftButton);
    // Waits until the upload has reached the provider. Going back earlier might cancel something
    // that had not begun.
    QTRY_COMPARE_WITH_TIMEOUT(provider.uploads().size(), 1, 10000);
    QVERIFY(w->uploader().currentUpload());

    QSignalSpy failed(&w->uploader(), &YoutubeWrapper::networkErrorOccur);
    QSignalSpy finished(&w->uploader(), &YoutubeWrapper::uploadFinished);
    QTest::mouseClick(ui->btn_back, Qt::LeftButton);
    QVERIFY(!w->uploader().currentUpload());
    // Nothing of the cancelled upload may arrive in this window: a fixed time is the check.
    QTest::qWait(100);
    // Neither an error nor a success may be reported for an upload the user gave up, so the sum of
    // both has to stay at zero.
    QCOMPARE(failed.size() + finished.size(), 0);
    QVERIFY(!w->errorDialog());
    // Step 2 again, signed in anew before the next upload.
    QCOMPARE(w->step(), 2);
    QVERIFY(ui->f_step2->isVisible());
    QVERIFY(ui->btn_next->isHidden());
    QVERIFY(ui->s2_tbtn_youtube->styleSheet().contains(QLatin1String("pw_share_youtube_unselect")));
}

void TestFormShare::progressTexts_data()
{
    QTest::addColumn<qint64>("sent");
    QTest::addColumn<qint64>("total");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("percent");
    QTest::addColumn<double>("fraction");
    // One byte short of half. 1048575 / 1048576 is cut to 0 MB and 49.99995 percent to 49%, so
    // neither figure is rounded up.
    QTest::newRow("half a byte short") << qint64(1048575) << qint64(2097152) << "0MB / 2MB"
                                       << "49%" << 0.49999;
    // The text stops at 99% although every byte has left. 100% is kept for uploadFinished(), when
    // the provider has confirmed the upload.
    QTest::newRow("all sent") << qint64(2097152) << qint64(2097152) << "2MB / 2MB"
                              << "99%" << 1.0;
    QTest::newRow("nothing yet") << qint64(0) << qint64(3000) << "0MB / 0MB"
                                 << "0%" << 0.0;
    // Sizes beyond 32 bits. The cast stands first so that the whole product is worked out in 64
    // bits: 3 * 1024 gives 3072 MB, and 3 of 5 is 60%.
    QTest::newRow("5 GiB file") << qint64(3) * 1024 * 1024 * 1024 << qint64(5) * 1024 * 1024 * 1024
                                << "3072MB / 5120MB"
                                << "60%" << 0.6;
}

void TestFormShare::progressTexts()
{
    QFETCH(qint64, sent);
    QFETCH(qint64, total);
    QFETCH(QString, number);
    QFETCH(QString, percent);
    QFETCH(double, fraction);
    makeWizard();
    Ui_FormShare *ui = w->form();
    emit w->uploader().uploadProgressChanged(sent, total);
    QCOMPARE(ui->s3_la_number->text(), number);
    QCOMPARE(ui->s3_la_progress->text(), percent);
    const double shown = double(ui->s3_pv_pd->value()) / ui->s3_pv_pd->maximum();
    // The tolerance asks for a finer bar than the text. A bar of 100 steps standing at 49 would
    // show 0.49 and miss the expected 0.49999 by about 0.01.
    QVERIFY2(qAbs(shown - fraction) < 1e-4, qPrintable(QString::number(shown)));
    // Guards against a bar that was frozen during the change and not released, as it would no
    // longer repaint.
    QVERIFY(ui->s3_pv_pd->updatesEnabled());

    // A report without a total changes nothing.
    emit w->uploader().uploadProgressChanged(10, 0);
    QCOMPARE(ui->s3_la_number->text(), number);
    QCOMPARE(ui->s3_la_progress->text(), percent);
}

void TestFormShare::finishTexts()
{
    makeWizard();
    Ui_FormShare *ui = w->form();
    // Brings the text to 99% first, so the 100% below can only come from uploadFinished().
    emit w->uploader().uploadProgressChanged(2097152, 2097152);
    emit w->uploader().uploadFinished();
    QCOMPARE(ui->s3_la_number->text(), QStringLiteral("2MB / 2MB"));
    QCOMPARE(ui->s3_la_progress->text(), QStringLiteral("100%"));
    QCOMPARE(ui->s3_la_wait->text(), QStringLiteral("Videos Upload To Youtube Successfully."));
    QCOMPARE(ui->s3_pv_pd->value(), ui->s3_pv_pd->maximum());
}

// ---- title ------------------------------------------------------------------------

void TestFormShare::autoTitle_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<QByteArray>("title");
    // For 7 May day and month differ, so a mix-up of the two orders shows up in the result.
    QTest::newRow("DD_MM_YYYY") << 0 << QByteArray("07/05/2024 - Dashcam - ZENTROK VIDEO PLAYER");
    QTest::newRow("MM_DD_YYYY") << 1 << QByteArray("05/07/2024 - Dashcam - ZENTROK VIDEO PLAYER");
    QTest::newRow("YYYY_MM_DD") << 2 << QByteArray("2024/05/07 - Dashcam - ZENTROK VIDEO PLAYER");
    // A format outside the three known ones gives an empty title, not one with a guessed date.
    QTest::newRow("unknown") << 3 << QByteArray();
}

void TestFormShare::autoTitle()
{
    QFETCH(int, format);
    QFETCH(QByteArray, title);
    QCOMPARE(FormShare::autoTitle(QDate(2024, 5, 7), format), title);
}

void TestFormShare::typedTitle()
{
    makeWizard();
    Ui_FormShare *ui = w->form();
    // Typing a title chooses it.
    QTest::keyClicks(ui->filename_ed, QStringLiteral("Pass"));
    QVERIFY(ui->rb_filename->isChecked());
    QCOMPARE(ui->filename_ed->text(), QStringLiteral("Pass"));
}

// ---- window -----------------------------------------------------------------------

void TestFormShare::closeButtonAndEscape()
{
    // Both ways of closing run in one test function, so each round makes and deletes its own
    // wizard.
    for (bool escape : {false, true}) {
        makeWizard();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QSignalSpy closed(w, &FormShare::cloesd);
        if (escape)
            QTest::keyClick(w, Qt::Key_Escape);
        else
            QTest::mouseClick(w->form()->btn_close, Qt::LeftButton);
        // Exactly one signal: closing must not be announced twice, whichever way it was asked for.
        QCOMPARE(closed.size(), 1);
        QVERIFY(!w->isVisible());
        QCOMPARE(w->form()->btn_close->size(), QSize(25, 25));
        // makeWizard() would overwrite the pointer in the next round. Setting it to null keeps
        // cleanup() from deleting the last wizard a second time.
        delete w;
        w = nullptr;
    }
}

void TestFormShare::dragging()
{
    makeWizard();
    // A fixed start away from the screen's edge leaves room for the small moves below.
    w->move(100, 100);
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    // Sends the three events by hand, so no real mouse pointer is needed. The move goes to the
    // window itself, whatever widget was pressed, and its global position is worked out before the
    // window shifts.
    const auto drag = [this](QWidget *on, QPoint from, QPoint by) {
        QMouseEvent press(QEvent::MouseButtonPress, from, on->mapToGlobal(from), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(on, &press);
        const QPoint to = from + by;
        QMouseEvent move(QEvent::MouseMove, to, on->mapToGlobal(to), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(w, &move);
        QMouseEvent release(QEvent::MouseButtonRelease, to, on->mapToGlobal(to), Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QApplication::sendEvent(on, &release);
    };
    const QPoint start = w->pos();
    // Pressed at (600, 30) and moved to (640, 55), so the window must follow by exactly (40, 25).
    drag(w, QPoint(600, 30), QPoint(40, 25));
    QCOMPARE(w->pos(), start + QPoint(40, 25));

    // A drag that starts on any of the five buttons leaves the window where it is.
    Ui_FormShare *ui = w->form();
    // The list's type is spelled out because it mixes push buttons and a tool button, from which
    // no common pointer type would be deduced.
    for (QAbstractButton *button : std::initializer_list<QAbstractButton *>{
             ui->btn_next, ui->btn_select, ui->btn_close, ui->btn_back, ui->s2_tbtn_youtube}) {
        const QPoint at = w->pos();
        // Only the signal is emitted. A full click would change the step, open the file browser or
        // close the window.
        emit button->pressed();
        // The left button counts as held, so without the button's signal before it this move would
        // look like a drag.
        QMouseEvent move(QEvent::MouseMove, QPoint(700, 30), w->mapToGlobal(QPoint(700, 30)), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(w, &move);
        QCOMPARE(w->pos(), at);
        // The next press on the body moves it again.
        drag(w, QPoint(600, 30), QPoint(-10, 5));
        // at is read anew in each round, because this second drag leaves the window 10 to the left
        // and 5 down.
        QCOMPARE(w->pos(), at + QPoint(-10, 5));
    }
}

void TestFormShare::roundedMask()
{
    makeWizard();
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    // The mask may be set only some time after the window is shown, so the test polls for it.
    QTRY_VERIFY(!w->mask().isEmpty());
    const QRegion mask = w->mask();
    QVERIFY(!mask.contains(QPoint(0, 0)));
    // The last pixel of a 1100x580 window. Together with (0, 0) it shows that opposite corners are
    // cut off.
    QVERIFY(!mask.contains(QPoint(1099, 579)));
    QVERIFY(mask.contains(QPoint(10, 10)));
    // The middle of the top edge belongs to the window, so only the corners are cut and not a
    // whole border.
    QVERIFY(mask.contains(QPoint(550, 0)));
    QVERIFY(mask.contains(QPoint(1089, 569)));
}

// ---- texts, fonts and style -------------------------------------------------------

void TestFormShare::texts()
{
    makeWizard();
    Ui_FormShare *ui = w->form();
    const QList<QPair<QWidget *, QString>> expected = {
        {ui->la_title, "Share Videos"},
        {ui->la_step1, "Choose Videos"},
        {ui->la_step2, "Choose Platform"},
        {ui->la_step3, "Uploading Videos"},
        {ui->la_step4, "Upload Completed"},
        {ui->la_step, "Step 1. Choose Videos"},
        {ui->s1_rb_current, "Use Current Video"},
        {ui->s1_rb_file, "Use Other Video"},
        {ui->btn_select, "Select Folder"},
        {ui->btn_next, "Next >"},
        {ui->btn_back, "< Back"},
        {ui->rb_public, "Public"},
        {ui->rb_private, "Private"},
        {ui->rb_unlisted, "Unlisted"},
        {ui->shareRadioPrivacy_tv, "Privacy :"},
        {ui->shareRadioTitle_tv, "Title :"},
        {ui->rb_auto, "Auto"},
        {ui->s3_la_progress, "0%"},
        {ui->s3_la_number, "0MB / 0MB"},
        {ui->s3_la_wait, "Uploading Videos to Youtube \u2026\nPlease Wait."},
    };
    for (const auto &e : expected)
        QCOMPARE(e.first->property("text").toString(), e.second);
    QVERIFY(ui->rb_filename->text().isEmpty());

    // Another language.
    LanguageTable::loadLanguage(German);
    // The wizard takes its texts over in initFormText(), so it is called again after the new
    // language is loaded.
    w->initFormText();
    QCOMPARE(ui->la_title->text(), VEXA_global::Sharevideos_List.at(1));
    QVERIFY(ui->la_title->text() != QLatin1String("Share Videos"));
}

void TestFormShare::quotesNeverShow()
{
    QStringList list = VEXA_global::Sharevideos_List;
    // Puts quotation marks around some entries of the shared list, as a language table might
    // deliver them. The wizard has to strip them before display.
    for (int n : {2, 13, 15, 17, 18})
        list[n] = QLatin1Char('"') + list[n] + QLatin1Char('"');
    VEXA_global::Sharevideos_List = list;
    // Must follow the change of the list, since the texts are read while the wizard is set up.
    makeWizard();
    Ui_FormShare *ui = w->form();
    QCOMPARE(ui->la_step1->text(), QStringLiteral("Choose Videos"));
    QCOMPARE(ui->s3_la_wait->text(), QStringLiteral("Uploading Videos to Youtube \u2026\nPlease Wait."));
    toStep2();
    // Signed in as far as the wizard knows, but the uploader holds no token:
    // nothing is sent, and step 3 waits.
    emit w->uploader().authenticated();
    QTest::mouseClick(ui->btn_next, Qt::LeftButton);
    QCOMPARE(w->step(), 3);
    QVERIFY(!w->uploader().currentUpload());
    QCOMPARE(ui->la_step->text(), QStringLiteral("Step 3. Upload Videos"));
    // Emitted by hand, because without an upload nothing would lead to the last heading, whose
    // text is one more to check for quotes.
    emit w->uploader().uploadFinished();
    QCOMPARE(ui->la_step->text(), QStringLiteral("Step 4. Upload Completed"));
}

void TestFormShare::fonts_data()
{
    QTest::addColumn<int>("language");
    QTest::newRow("English") << int(English);
    QTest::newRow("Chinese") << int(Chinese);
}

void TestFormShare::fonts()
{
    QFETCH(int, language);
    // Set before the wizard is made, as the fonts are chosen from the current language during its
    // setup.
    VEXA_global::currentLang = Vexa_Language(language);
    // In Qt 5 a weight of 75 is bold and 50 is normal, so Chinese texts are expected in bold.
    const int byLanguage = language == Chinese ? 75 : 50;
    makeWizard();
    Ui_FormShare *ui = w->form();
    const QString family = VEXA_global::getGlobalFont(false).family();
    // Widgets with a fixed weight ignore the language: the large percentage is bold in both, the
    // byte count and the path field are normal in both.
    const struct {
        QWidget *widget;
        int pixels; // 0: the widget's own
        int weight;
    } rows[] = {
        {ui->la_title, 27, byLanguage},   {ui->la_step, 27, byLanguage},
        {ui->la_step3, 13, byLanguage},   {ui->btn_select, 13, byLanguage},
        {ui->s1_rb_file, 20, byLanguage}, {ui->btn_next, 19, byLanguage},
        {ui->s3_la_wait, 21, byLanguage}, {ui->s3_la_progress, 73, 75},
        {ui->s3_la_number, 19, 50},       {ui->s1_le_current, 13, 50},
        {ui->rb_unlisted, 0, byLanguage}, {ui->shareRadioTitle_tv, 0, byLanguage},
    };
    for (const auto &r : rows) {
        const QFont f = r.widget->font();
        QCOMPARE(f.family(), family);
        QCOMPARE(f.weight(), r.weight);
        if (r.pixels)
            QCOMPARE(f.pixelSize(), r.pixels);
    }
}

void TestFormShare::styleIsTheSameForEveryIndex()
{
    QStringList first;
    // Each style gets a wizard of its own, so no sheet can be left over from the style before.
    for (int style = 0; style < StyleCount; ++style) {
        FormShare share;
        share.initVexaPlayerStyle(VexaPlayer_Style(style));
        QStringList sheets;
        // findChildren() walks the tree in the same order for each wizard, so the lists can be
        // compared entry by entry. The object name in front tells which widget differs.
        for (QWidget *widget : share.findChildren<QWidget *>())
            sheets << widget->objectName() + QLatin1Char('=') + widget->styleSheet();
        sheets << share.styleSheet();
        if (style == 0)
            first = sheets;
        else
            QCOMPARE(sheets, first);
    }
    FormShare share;
    share.initVexaPlayerStyle(BlackStyle);
    Ui_FormShare *ui = share.form();
    QCOMPARE(share.styleSheet(), QStringLiteral("QWidget {background-color:#000000}"));
    QVERIFY(ui->frame->styleSheet().contains(art + "bg_title_about_openfolder_instruction"));
    QVERIFY(ui->gridWidget->styleSheet().contains(art + "bg_body_share.svg"));
    QVERIFY(ui->label_stepImage1->styleSheet().contains(art + "pw_share_step_icon"));
    QVERIFY(ui->btn_next->styleSheet().contains(art + "pw_button02"));
    QVERIFY(ui->btn_select->styleSheet().contains(art + "pw_share_selectfolder_selected"));
    QVERIFY(ui->rb_auto->styleSheet().contains(art + "pw_square_disable"));
    QVERIFY(ui->rb_auto->styleSheet().contains(QLatin1String("spacing:-15px")));
    QVERIFY(ui->s2_tbtn_youtube->styleSheet().contains(art + "pw_share_youtube_unselect"));
    QCOMPARE(ui->btn_close->size(), QSize(25, 25));
    QCOMPARE(ui->s3_pv_pd->getBorderThick(), 2);
    QCOMPARE(ui->s3_pv_pd->getBorderSlope(), 10);
    QCOMPARE(ui->s3_pv_pd->getProgressColor(), QColor(0x35, 0x3D, 0xF4));
    QCOMPARE(ui->s3_pv_pd->getBorderColor(), QColor(0xDC, 0xDD, 0xDD));
    QCOMPARE(ui->s1_le_file->styleSheet(),
             QStringLiteral("QLineEdit{border:none;background-color: #595757;border-radius:6px}"));
    // Applying the style must not enable the right-hand preview; that waits for a chosen file.
    QVERIFY(!ui->la_image_other->isEnabled());

    // Every picture the style names is there.
    for (const char *name :
         {"bg_title_about_openfolder_instruction", "bg_body_share", "pw_x", "pw_x_selected",
          "pw_share_step_icon", "pw_button", "pw_button02", "pw_share_selectfolder",
          "pw_share_selectfolder_selected", "pw_check", "pw_square", "pw_square_disable",
          "pw_share_youtube_unselect", "pw_share_youtube_select"})
        QVERIFY2(!QPixmap(art + QLatin1String(name)).isNull(), name);
}

int main(int argc, char **argv)
{
    // Qt requires this attribute to be set before the application object is created.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    // Declared after the application, so the test and its network manager are destroyed while the
    // application still exists.
    TestFormShare test;
    // qExec() returns the number of failed tests, so the exit code is zero only when all passed.
    return QTest::qExec(&test, argc, argv);
}

#include "tst_formshare.moc"
