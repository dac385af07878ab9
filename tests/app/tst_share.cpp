// Sharing from the main window: the Share menu entry and the share button,
// the main-video notice in dual view, the video offered as the current one,
// and the whole road from the menu through sign-in to the upload of the
// playing file, on the local stand-in of the provider.
#include "dashcam.h"
#include "fakeplayerbackend.h"
#include "formcontrolsecond.h"
#include "formdialog.h"
#include "formdialog_form.h"
#include "formshare.h"
#include "formshare_form.h"
#include "mainwindow.h"
#include "mainwindow_form.h"
#include "maptestsupport.h"
#include "settingsfile.h"
#include "vexa_global.h"
#include "youtubestandin.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

namespace {

// Runs ffmpeg and waits for it, so the clip is complete when this returns: 2 seconds at 10 frames
// a second, 20 frames of 160x90 pixels. The result is false when ffmpeg can't be started, takes
// longer than 60 seconds, crashes or exits with an error. An existing file at the path is
// overwritten because of -y.
bool makeClip(const QString &path)
{
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"), {"-hide_banner", "-loglevel", "error", "-y", "-f", "lavfi", "-i",
                                            "testsrc=size=160x90:rate=10:duration=2", "-c:v", "mpeg4", path});
    return ffmpeg.waitForFinished(60000) && ffmpeg.exitStatus() == QProcess::NormalExit &&
           ffmpeg.exitCode() == 0;
}

// The first argument of the newest signal in the spy. A spy that has recorded nothing counts as
// stopped, so a QTRY_COMPARE can poll this from the start without reading an empty list.
MediaPlayerStatus lastStatus(const QSignalSpy &spy)
{
    return spy.isEmpty() ? StoppedState : spy.last().first().value<MediaPlayerStatus>();
}

// Collects the wizards from the application's top-level windows instead of asking the main window,
// which names only its current one. A second wizard opened by mistake would therefore show in the
// count.
QList<FormShare *> wizards()
{
    QList<FormShare *> list;
    for (QWidget *top : QApplication::topLevelWidgets())
        if (auto *share = qobject_cast<FormShare *>(top))
            list << share;
    return list;
}

} // namespace

// Each test, and each data row of a test, gets its own main window, clips and home folder from
// init(), and cleanup() takes them down again. The state in VEXA_global outlives a window, so both
// functions reset what the tests change there.
class TestShare : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void entryRoutes_data();
    void entryRoutes();
    void noticeConfirmedTwiceOpensOneWizard();
    void currentVideo_data();
    void currentVideo();
    void menuToUpload();

private:
    QPushButton *shareButton() const;

    // Made anew for each run and held by pointer so that cleanup() can remove the folder at a
    // chosen moment, after the window.
    std::unique_ptr<QTemporaryDir> dir;
    QString clip;
    QString secondClip;
    MainWindow *w = nullptr;
    // Plays the part of the user's web browser in menuToUpload(), where the uploader's address is
    // fetched with it.
    QNetworkAccessManager browser;
};

void TestShare::initTestCase()
{
    browser.setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
}

void TestShare::init()
{
    dir = std::make_unique<QTemporaryDir>();
    QVERIFY(dir->isValid());
    // Both variables are set before the window exists, so that folders derived from them lie in
    // the temporary folder and the user's own settings stay untouched.
    qputenv("HOME", dir->path().toUtf8());
    qputenv("XDG_CONFIG_HOME", dir->filePath(QStringLiteral(".config")).toUtf8());
    VEXA_global::Parameter_Hash.clear();
    VEXA_global::currentLang = English;
    VEXA_global::CurStyle = WhiteStyle;
    VEXA_global::isIgnoreSupportPrompt = false;
    clip = dir->filePath(QStringLiteral("REC_0001_F.mp4"));
    secondClip = dir->filePath(QStringLiteral("REC_0001_R.mp4"));
    QVERIFY(makeClip(clip));
    // The second clip has the same bytes as the first, so only its path tells the two apart. The
    // tests compare paths for that reason.
    QVERIFY(QFile::copy(clip, secondClip));

    MainWindow::Services services;
    services.mapLoader = stubLoader();
    services.settingsFolder = dir->filePath(QStringLiteral("settings"));
    // Called whenever a player needs a backend. It makes a new fake each time and hands its
    // ownership to the caller, so the players share none.
    services.playerBackend = [] {
        auto *fake = new FakePlayerBackend;
        fake->autoLoad = true;
        fake->autoSeek = true;
        return std::unique_ptr<media::PlayerBackend>(fake);
    };
    w = new MainWindow(services, nullptr);
    w->show();
    // Set after the window is built and shown, so that the tests start from these values whatever
    // the construction left. Display mode 0 is the single view and 1 the dual view.
    VEXA_global::currentDisplayMode = 0;
    VEXA_global::curPIPMode = 0;
}

void TestShare::cleanup()
{
    // The wizards go first, while the window that opened them still exists. The dialog is reached
    // through the window, so it has to be closed before the window is deleted, and the folder is
    // removed last, when no player can still use a clip in it.
    qDeleteAll(wizards());
    w->exportDialog()->close();
    delete w;
    w = nullptr;
    VEXA_global::currentDisplayMode = 0;
    VEXA_global::curPIPMode = 0;
    VEXA_global::isIgnoreSupportPrompt = false;
    dir.reset();
}

QPushButton *TestShare::shareButton() const
{
    return w->secondControlBar()->findChild<QPushButton *>(QStringLiteral("btn_share"));
}

// The notice is expected only in dual view and only while it is not suppressed. The last row
// differs from "menu, dual view" in the suppressed flag alone.
void TestShare::entryRoutes_data()
{
    QTest::addColumn<bool>("button"); // the share button, else the Share menu entry
    QTest::addColumn<int>("displayMode");
    QTest::addColumn<bool>("suppressed");
    QTest::addColumn<bool>("notice");
    QTest::newRow("menu, single view") << false << 0 << false << false;
    QTest::newRow("button, single view") << true << 0 << false << false;
    QTest::newRow("menu, dual view") << false << 1 << false << true;
    QTest::newRow("button, dual view") << true << 1 << false << true;
    QTest::newRow("dual view, notice suppressed") << false << 1 << true << false;
}

void TestShare::entryRoutes()
{
    QFETCH(bool, button);
    QFETCH(int, displayMode);
    QFETCH(bool, suppressed);
    QFETCH(bool, notice);
    QVERIFY(shareButton());
    // Made before the file is set, so that no change of state is missed. The player must really be
    // playing before the share entry is used, or the pause expected further down would prove
    // nothing.
    QSignalSpy status(w->mainDashcam(), &Dashcam::PlayStatusChanged);
    w->mainDashcam()->setMedia({QUrl::fromLocalFile(clip)});
    QTRY_COMPARE(w->mainDashcam()->getMediaPath(), clip);
    w->mainDashcam()->play();
    QTRY_COMPARE(lastStatus(status), PlayingState);
    VEXA_global::currentDisplayMode = displayMode;
    VEXA_global::isIgnoreSupportPrompt = suppressed;
    QVERIFY(w->isKeyRoutingOn());

    if (button)
        QTest::mouseClick(shareButton(), Qt::LeftButton);
    else
        w->form()->actionShare_Videos->trigger();

    FormDialog *dialog = w->exportDialog();
    if (notice) {
        QVERIFY(dialog->isVisible());
        QCOMPARE(dialog->currentFrame(), FrameSupportPrompt);
        QCOMPARE(dialog->form()->supportPrompt_comtent->text(),
                 QStringLiteral("The Share function only supports the main video."));
        // The notice holds the wizard back: it is opened by OK, not behind the dialog.
        QVERIFY(!w->currentShareWizard());
        // "Don't show again." and OK: the wizard, and no notice next time.
        dialog->form()->supportPrompt_checkbox_tv->setChecked(true);
        QTest::mouseClick(dialog->form()->supportPrompt_okbtn, Qt::LeftButton);
        QVERIFY(VEXA_global::isIgnoreSupportPrompt);
    } else {
        QVERIFY(!dialog->isVisible());
    }

    // The guarded pointer turns null when the wizard is deleted, which is how the closing is seen
    // below.
    QPointer<FormShare> share = w->currentShareWizard();
    QVERIFY(share && share->isVisible());
    QCOMPARE(wizards().size(), 1);
    QCOMPARE(share->form()->s1_le_current->text(), clip);
    // Opening the wizard pauses the player and takes the key routing away from the main window.
    QTRY_COMPARE(lastStatus(status), PausedState);
    QVERIFY(!w->isKeyRoutingOn());
    // Texts and style were applied.
    QCOMPARE(share->form()->la_step->text(),
             VEXA_global::getLanguageString(VEXA_global::Sharevideos_List.value(6)));
    QVERIFY(share->styleSheet().contains(QLatin1String("#000000")));

    // Closed: deleted, and the window takes its keys back. A new use opens a new wizard.
    QTest::mouseClick(share->form()->btn_close, Qt::LeftButton);
    // Polled, since the wizard may be deleted only when control is back in the event loop.
    QTRY_VERIFY(!share);
    QVERIFY(w->isKeyRoutingOn());
    w->form()->actionShare_Videos->trigger();
    QVERIFY(w->currentShareWizard() && w->currentShareWizard() != share);
    // In the rows with a notice, the ticked box has suppressed it by now, so the same menu entry
    // leads straight to a wizard although the view is still dual.
    QVERIFY(!dialog->isVisible() || !notice);
}

// No file is set here, and the wizard opens all the same. The notice is shown by the menu first
// and by the button second, but confirmed once. One wizard at the end shows that the first,
// abandoned showing left nothing behind that would open another.
void TestShare::noticeConfirmedTwiceOpensOneWizard()
{
    VEXA_global::currentDisplayMode = 1;
    FormDialog *dialog = w->exportDialog();
    // Shown twice, left with Escape the first time (nothing is set then).
    w->form()->actionShare_Videos->trigger();
    dialog->form()->supportPrompt_checkbox_tv->setChecked(true);
    QTest::keyClick(dialog, Qt::Key_Escape);
    QVERIFY(!dialog->isVisible());
    // A ticked box counts only together with OK. Escape drops both the choice and the request to
    // share.
    QVERIFY(!VEXA_global::isIgnoreSupportPrompt);
    QVERIFY(wizards().isEmpty());
    // Unticked again, so that the OK below confirms the notice without suppressing it.
    dialog->form()->supportPrompt_checkbox_tv->setChecked(false);
    QTest::mouseClick(shareButton(), Qt::LeftButton);
    QVERIFY(dialog->isVisible());
    QTest::mouseClick(dialog->form()->supportPrompt_okbtn, Qt::LeftButton);
    QCOMPARE(wizards().size(), 1);
    QVERIFY(!VEXA_global::isIgnoreSupportPrompt);
}

// The rows hold keys instead of paths, because Qt Test calls this function before init() has made
// the clips. currentVideo() turns the keys into paths when the row runs.
void TestShare::currentVideo_data()
{
    QTest::addColumn<QString>("mainPath"); // "clip", "second", "/" or ""
    QTest::addColumn<QString>("secondPath");
    QTest::addColumn<int>("displayMode");
    QTest::addColumn<int>("pipMode");
    QTest::addColumn<QString>("offered"); // "" for none
    QTest::newRow("single view") << "clip"
                                 << "second" << 0 << 0 << "clip";
    QTest::newRow("single view ignores the exchange") << "clip"
                                                      << "second" << 0 << 1 << "clip";
    QTest::newRow("dual view") << "clip"
                               << "second" << 1 << 0 << "clip";
    // The one row that offers the second player's file: it takes both the dual view and exchanged
    // pictures. With display mode 0 the same exchange value changes nothing.
    QTest::newRow("dual view, pictures exchanged") << "clip"
                                                   << "second" << 1 << 1 << "second";
    QTest::newRow("address without a path") << "/"
                                            << "second" << 0 << 0 << "";
    QTest::newRow("no file") << ""
                             << "second" << 0 << 0 << "";
}

void TestShare::currentVideo()
{
    QFETCH(QString, mainPath);
    QFETCH(QString, secondPath);
    QFETCH(int, displayMode);
    QFETCH(int, pipMode);
    QFETCH(QString, offered);
    // Keys other than the two clip names pass through unchanged, so "/" and the empty text reach
    // the player as they are.
    const auto path = [this](const QString &key) {
        return key == QLatin1String("clip") ? clip : key == QLatin1String("second") ? secondClip : key;
    };
    w->mainDashcam()->setMediaPath(path(mainPath));
    w->secondDashcam()->setMediaPath(path(secondPath));
    VEXA_global::currentDisplayMode = displayMode;
    VEXA_global::curPIPMode = pipMode;
    // Keeps the notice out of the way, so that the dual view rows get their wizard directly from
    // the menu.
    VEXA_global::isIgnoreSupportPrompt = true;

    w->form()->actionShare_Videos->trigger();
    FormShare *share = w->currentShareWizard();
    QVERIFY(share);
    Ui_FormShare *ui = share->form();
    if (offered.isEmpty()) {
        // With nothing to offer, the choice of the current video is disabled and the choice of a
        // file is preselected, so the wizard can still be used.
        QVERIFY(!ui->s1_rb_current->isEnabled());
        QVERIFY(!ui->s1_le_current->isEnabled());
        QVERIFY(ui->s1_rb_file->isChecked());
        // A player given the address without a path now says it has no file.
        QCOMPARE(w->mainDashcam()->getMediaPath(), QString());
    } else {
        QVERIFY(ui->s1_rb_current->isEnabled() && ui->s1_rb_current->isChecked());
        QCOMPARE(ui->s1_le_current->text(), path(offered));
        QVERIFY(!ui->la_image_current->pixmap(Qt::ReturnByValue).isNull());
    }
}

void TestShare::menuToUpload()
{
    // The program reads its client description from the settings folder only.
    YoutubeStandIn provider;
    QVERIFY(provider.listen());
    QVERIFY(QDir().mkpath(SettingsFile::defaultFolder()));
    QVERIFY(provider.writeClientDescription(SettingsFile::defaultFolder() + QStringLiteral("/youtube.json")));
    QFile file(clip);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    provider.expectVideo(bytes);

    QSignalSpy status(w->mainDashcam(), &Dashcam::PlayStatusChanged);
    w->mainDashcam()->setMedia({QUrl::fromLocalFile(clip)});
    QTRY_COMPARE(w->mainDashcam()->getMediaPath(), clip);
    w->mainDashcam()->play();
    QTRY_COMPARE(lastStatus(status), PlayingState);

    w->form()->actionShare_Videos->trigger();
    QPointer<FormShare> share = w->currentShareWizard();
    QVERIFY(share);
    // Has to be replaced before the YouTube button is clicked, or the sign-in would go to the real
    // opener. The address is simply fetched, and the reply deletes itself when finished.
    share->uploader().setBrowserOpener([this](const QUrl &url) {
        QNetworkReply *reply = browser.get(QNetworkRequest(url));
        connect(reply, &QNetworkReply::finished, reply, &QObject::deleteLater);
    });
    Ui_FormShare *ui = share->form();
    QVERIFY(!ui->la_image_current->pixmap(Qt::ReturnByValue).isNull());
    QTest::mouseClick(ui->btn_next, Qt::LeftButton);
    QCOMPARE(share->step(), 2);

    // wait() counts only signals that arrive after it is called, so both waits below rely on the
    // answers coming through the event loop and not during the click itself.
    QSignalSpy granted(&share->uploader(), &YoutubeWrapper::authenticated);
    QTest::mouseClick(ui->s2_tbtn_youtube, Qt::LeftButton);
    QVERIFY(granted.wait(10000));
    QSignalSpy finished(&share->uploader(), &YoutubeWrapper::uploadFinished);
    QTest::mouseClick(ui->btn_next, Qt::LeftButton);
    QVERIFY(finished.wait(20000));
    QCOMPARE(ui->s3_la_wait->text(), QStringLiteral("Videos Upload To Youtube Successfully."));

    // One upload, not refused, with the clip's exact bytes: a repeated, cut or altered transfer
    // would fail one of these three checks.
    QCOMPARE(provider.uploads().size(), 1);
    QCOMPARE(provider.uploads().first().refusal, QString());
    QCOMPARE(provider.uploads().first().video, bytes);
    // Every request went to the stand-in and was one it knows.
    for (const HttpStandIn::Request &r : provider.http().requests())
        QVERIFY2(r.path == "/o/oauth2/auth" || r.path == "/oauth2/v3/token" ||
                     r.path == "/upload/youtube/v3/videos",
                 r.target.constData());

    QTest::mouseClick(ui->btn_next, Qt::LeftButton); // OK
    QTRY_VERIFY(!share);
    QVERIFY(w->isKeyRoutingOn());
}

MAP_TEST_MAIN(TestShare)
#include "tst_share.moc"
