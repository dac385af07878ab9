// The main window's export side on scripted playback engines and the fake transcoder:
// entering and leaving edit mode, the cut prompts, the hand-back to view mode, the
// Location lookup through the real menu, the command a single-file export runs, and
// how a failed or abandoned export leaves the user's files.
#include "dashcam.h"
#include "exportjobs.h"
#include "fakeplayerbackend.h"
#include "faketranscoder.h"
#include "ffmpeg_editor_p.h"
#include "formcontrol.h"
#include "formcontrol_form.h"
#include "formcontrolsecond.h"
#include "formdashcampreview.h"
#include "formdialog.h"
#include "formdialog_form.h"
#include "formlist.h"
#include "mainwindow.h"
#include "mainwindow_form.h"
#include "maptestsupport.h"
#include "slidercustomer3.h"
#include "sliderstyle.h"
#include "vexa_global.h"
#include "videowidget.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSlider>
#include <QTableWidget>
#include <QtTest>

namespace {

const char kProbe[] = "stderr Input #0, mov,mp4,m4a,3gp,3g2,mj2, from 'x':\\n"
                      "  Stream #0:0: Video: h264 (High), yuv420p(progressive), 1920x1080, 30 fps\\n"
                      "  Stream #0:1: Audio: aac (LC), 48000 Hz, stereo\\n"
                      "At least one output file must be specified\\n\n"
                      "exit 1\n";

bool writeFile(const QString &path, const QByteArray &bytes = QByteArray(2000, 'x'))
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

QByteArray contents(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Files and folders in `folder`, hidden ones included.
QStringList entries(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
}

MediaPlayerStatus lastStatus(const QSignalSpy &spy)
{
    return spy.isEmpty() ? MediaPlayerStatus(-1) : spy.last().at(0).value<MediaPlayerStatus>();
}

} // namespace

class TestMainWindowExport : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void editModeNeedsAFile();
    void editModeEntryAndHeights();
    void leaveQuestion();
    void cutWarningAndOutputSettings();
    void connectionsAreMadeOnce();
    void completeReturnsToViewMode_data();
    void completeReturnsToViewMode();
    void locationLookupThroughTheMenu();
    void commandOfTheLargeCamera_data();
    void commandOfTheLargeCamera();
    void exportHandsTheOutputBack();
    void failuresEndOnTheFailurePage_data();
    void failuresEndOnTheFailurePage();
    void closingStopsARunningExport();

private:
    void makeWindow(bool dual = false);
    void addFiles(const QStringList &names);
    void playRow(int row);
    void enterEditMode();
    void confirmRange(const QString &output, bool pip = false);
    QTableWidget *fileTable() const;
    QString path(const QString &name) const { return m_dir->filePath(name); }
    QString outDir() const { return m_dir->filePath("out"); }
    FakePlayerBackend *mainFake() const { return m_fakes.value(0); }
    FakePlayerBackend *secondFake() const { return m_fakes.value(1); }
    FormDialog *dialog() const { return w->exportDialog(); }

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<FakeTranscoder::Script> m_script;
    MainWindow *w = nullptr;
    QList<FakePlayerBackend *> m_fakes;
    QSize m_secondSize = QSize(1920, 1080);
    QStringList m_warnings;
};

void TestMainWindowExport::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    QVERIFY(QDir().mkpath(outDir()));
    m_script = std::make_unique<FakeTranscoder::Script>(path("script.txt"));
    m_secondSize = QSize(1920, 1080);
    m_warnings.clear();
    VEXA_global::Parameter_Hash.clear();
    VEXA_global::currentLang = English;
    VEXA_global::CurStyle = WhiteStyle;
    VEXA_global::curPIPMode = 0;
    VEXA_global::currentDisplayMode = 0;
    VEXA_global::currentAppMode = PlayerMode;
}

void TestMainWindowExport::cleanup()
{
    delete w;
    w = nullptr;
    m_fakes.clear();
    m_script.reset();
    m_dir.reset();
}

void TestMainWindowExport::makeWindow(bool dual)
{
    MainWindow::Services services;
    services.mapLoader = stubLoader();
    services.settingsFolder = path("settings");
    services.playerBackend = [this] {
        auto *fake = new FakePlayerBackend;
        fake->autoLoad = true;
        fake->autoSeek = true;
        if (!m_fakes.isEmpty())
            fake->statistics = FakePlayerBackend::makeStatistics(3000, m_secondSize);
        m_fakes << fake;
        return std::unique_ptr<media::PlayerBackend>(fake);
    };
    w = new MainWindow(services, nullptr);
    w->show();
    w->exportRunner()->setProgram(FakeTranscoder::program());
    w->exportRunner()->setWarningHook([this](const QString &, const QString &text) { m_warnings << text; });
    if (dual)
        w->onDisplayModeChange();
}

void TestMainWindowExport::addFiles(const QStringList &names)
{
    QList<QUrl> urls;
    for (const QString &name : names) {
        QVERIFY(writeFile(path(name)));
        urls << QUrl::fromLocalFile(path(name));
    }
    const int before = w->playlist()->getListTotal();
    w->onOpenFile_L(urls);
    QTRY_COMPARE_WITH_TIMEOUT(w->playlist()->getListTotal(), before + names.size(), 10000);
}

QTableWidget *TestMainWindowExport::fileTable() const
{
    QTableWidget *best = nullptr;
    for (QTableWidget *t : w->playlist()->findChildren<QTableWidget *>())
        if (!best || t->rowCount() > best->rowCount())
            best = t;
    return best;
}

void TestMainWindowExport::playRow(int row)
{
    QSignalSpy status(w->mainDashcam(), &Dashcam::PlayStatusChanged);
    emit fileTable()->cellDoubleClicked(row, 1);
    QTRY_COMPARE_WITH_TIMEOUT(lastStatus(status), PlayingState, 10000);
    QTest::qWait(20);
}

void TestMainWindowExport::enterEditMode()
{
    emit w->secondControlBar()->cut();
    QCOMPARE(w->transportBar()->getOP_Mode(), EditMode);
    QTRY_COMPARE(w->currentOpMode(), EditMode);
    // The range slider lays itself out (and fills the cut-time fields) when first drawn.
    w->transportBar()->getEditSlider()->repaint();
}

void TestMainWindowExport::confirmRange(const QString &output, bool pip)
{
    w->transportBar()->setEditTimeRangeText("00", "01", "00", "02");
    w->transportBar()->form()->ed_btn_ok->click();
    QCOMPARE(dialog()->currentFrame(), FrameOutputSetting);
    QVERIFY(dialog()->isVisible());
    dialog()->form()->os_le->setText(output);
    dialog()->form()->os_cb_right->setChecked(pip);
    dialog()->form()->os_btn_ok->click();
}

// ---- edit mode and prompts ----

void TestMainWindowExport::editModeNeedsAFile()
{
    makeWindow();
    // Nothing loaded: the cut button and Edit > Edit Video leave view mode alone.
    emit w->secondControlBar()->cut();
    w->triggerMenu(w->form()->actionEdit_Video);
    QTest::qWait(20);
    QCOMPARE(w->transportBar()->getOP_Mode(), ViewMode);
    QCOMPARE(w->currentOpMode(), ViewMode);
    QVERIFY(w->isKeyRoutingOn());

    // A stopped player holds "/": it is emptied and edit mode stays closed.
    addFiles({"one.mp4"});
    playRow(0);
    w->stop();
    QTRY_COMPARE(w->mainDashcam()->getMediaPath(), QStringLiteral("/"));
    QSignalSpy paths(w->mainDashcam(), &Dashcam::MediaPathChanged);
    w->triggerMenu(w->form()->actionEdit_Video);
    QCOMPARE(w->mainDashcam()->getMediaPath(), QString());
    QCOMPARE(paths.size(), 1);
    QTest::qWait(20);
    QCOMPARE(w->transportBar()->getOP_Mode(), ViewMode);
    QCOMPARE(w->currentOpMode(), ViewMode);
}

void TestMainWindowExport::editModeEntryAndHeights()
{
    makeWindow();
    const int bar = w->form()->menuBar->isNativeMenuBar() ? 0 : w->form()->menuBar->sizeHint().height();
    w->resize(1600, 900 + bar);
    QTRY_COMPARE(w->windowHeight, 900);
    QCOMPARE(w->transportBar()->height(), 26);
    addFiles({"one.mp4"});
    playRow(0);

    // Edit > Edit Video: both players pause, the transport bar and the window switch.
    w->triggerMenu(w->form()->actionEdit_Video);
    QCOMPARE(w->transportBar()->getOP_Mode(), EditMode);
    QCOMPARE(w->transportBar()->height(), 124);
    QTRY_VERIFY(mainFake()->paused);
    QTRY_COMPARE(w->currentOpMode(), EditMode);
    QVERIFY(!w->isKeyRoutingOn());
    QVERIFY(!w->form()->menuStyle->isEnabled());
    QVERIFY(!w->form()->playSlider->isVisible());
    QVERIFY(!w->secondControlBar()->isVisible());
    // The automatic advance is cancelled.
    QVERIFY(w->autoPlayCancelled);

    // Yes to the leave question: view mode and its height.
    w->transportBar()->form()->ed_btn_cancel->click();
    dialog()->form()->msLeave_btn_ok->click();
    QCOMPARE(w->transportBar()->getOP_Mode(), ViewMode);
    QCOMPARE(w->currentOpMode(), ViewMode);
    QCOMPARE(w->transportBar()->height(), 26);
    QVERIFY(w->isKeyRoutingOn());
    QVERIFY(w->form()->menuStyle->isEnabled());
    QVERIFY(w->secondControlBar()->isVisible());
}

void TestMainWindowExport::leaveQuestion()
{
    makeWindow(true);
    addFiles({"REC_0001_F.MP4", "REC_0001_R.MP4"});
    playRow(0);
    QTRY_VERIFY_WITH_TIMEOUT(!secondFake()->paused, 10000);
    enterEditMode();

    // Cancel asks; both players are paused; No keeps edit mode.
    w->transportBar()->form()->ed_btn_cancel->click();
    QVERIFY(dialog()->isVisible());
    QCOMPARE(dialog()->currentFrame(), FrameLeaveEdit);
    QTRY_VERIFY(mainFake()->paused && secondFake()->paused);
    dialog()->form()->msLeave_btn_cancel->click();
    QVERIFY(!dialog()->isVisible());
    QCOMPARE(w->transportBar()->getOP_Mode(), EditMode);
    QCOMPARE(w->currentOpMode(), EditMode);

    // Yes in dual view: view mode, and the inset camera's window is shown again.
    w->secondCameraWindow()->hide();
    w->transportBar()->form()->ed_btn_cancel->click();
    dialog()->form()->msLeave_btn_ok->click();
    QVERIFY(!dialog()->isVisible());
    QCOMPARE(w->currentOpMode(), ViewMode);
    QVERIFY(w->secondCameraWindow()->isVisible());
    QCOMPARE(VEXA_global::currentDisplayMode, 1);
}

void TestMainWindowExport::cutWarningAndOutputSettings()
{
    makeWindow();
    addFiles({"one.mp4"});
    playRow(0);
    enterEditMode();

    // An end not after the start: the warning, edit mode stays.
    w->transportBar()->setEditTimeRangeText("00", "02", "00", "02");
    w->transportBar()->form()->ed_btn_ok->click();
    QVERIFY(dialog()->isVisible());
    QCOMPARE(dialog()->currentFrame(), FrameCutWarning);
    dialog()->form()->cutwarning_btn_ok->click();
    QVERIFY(!dialog()->isVisible());
    QCOMPARE(w->currentOpMode(), EditMode);

    // A valid range: the output settings, without picture in picture in single view.
    w->transportBar()->setEditTimeRangeText("00", "01", "00", "02");
    w->transportBar()->form()->ed_btn_ok->click();
    QVERIFY(dialog()->isVisible());
    QCOMPARE(dialog()->currentFrame(), FrameOutputSetting);
    QVERIFY(!dialog()->form()->os_cb_right->isEnabled());
    QVERIFY(!w->isKeyRoutingOn());
    dialog()->form()->os_btn_cancel->click();
    QCOMPARE(w->currentOpMode(), EditMode);
}

void TestMainWindowExport::connectionsAreMadeOnce()
{
    makeWindow();
    addFiles({"one.mp4"});
    playRow(0);
    for (int i = 0; i < 3; ++i) {
        enterEditMode();
        w->onEditOK();
        dialog()->close();
        w->onEditCancel();
    }
    // One connection each: a second disconnect finds nothing.
    QVERIFY(disconnect(dialog(), &FormDialog::closed, w, &MainWindow::onGrabKeyboard));
    QVERIFY(!disconnect(dialog(), &FormDialog::closed, w, &MainWindow::onGrabKeyboard));
    QVERIFY(disconnect(dialog(), &FormDialog::mediaFileTriggered, w->mainDashcam(), &Dashcam::setMedia));
    QVERIFY(!disconnect(dialog(), &FormDialog::mediaFileTriggered, w->mainDashcam(), &Dashcam::setMedia));
}

void TestMainWindowExport::completeReturnsToViewMode_data()
{
    QTest::addColumn<bool>("dual");
    QTest::newRow("single view") << false;
    QTest::newRow("dual view") << true;
}

void TestMainWindowExport::completeReturnsToViewMode()
{
    QFETCH(bool, dual);
    makeWindow(dual);
    addFiles({"one.mp4"});
    playRow(0);
    enterEditMode();
    emit dialog()->completeFinished();
    QCOMPARE(w->transportBar()->getOP_Mode(), ViewMode);
    QCOMPARE(w->currentOpMode(), ViewMode);
    QCOMPARE(w->transportBar()->height(), int((w->windowHeight - 675) * 0.0273 + 20));
    // Dual view switches back to single view; single view stays.
    QCOMPARE(VEXA_global::currentDisplayMode, 0);
    QTRY_VERIFY(!w->secondCameraWindow()->isVisible());
}

void TestMainWindowExport::locationLookupThroughTheMenu()
{
    makeWindow();
    const QList<QAction *> locations = w->form()->menuLocation->actions();
    QCOMPARE(locations.size(), 8);
    for (int i = 7; i >= 0; --i) {
        w->triggerMenu(locations.at(i));
        QCOMPARE(w->markedDashcamLocation(), i);
    }
    for (QAction *a : locations)
        a->setIcon(QIcon(QStringLiteral(":/image/menubarMarkSpacing")));
    QCOMPARE(w->markedDashcamLocation(), -1);
}

void TestMainWindowExport::commandOfTheLargeCamera_data()
{
    QTest::addColumn<int>("pipMode");
    QTest::addColumn<bool>("marked");
    QTest::newRow("main camera large") << 0 << true;
    QTest::newRow("second camera large") << 1 << true;
    QTest::newRow("no marked Location entry") << 0 << false;
}

void TestMainWindowExport::commandOfTheLargeCamera()
{
    QFETCH(int, pipMode);
    QFETCH(bool, marked);
    m_secondSize = QSize(1280, 720);
    makeWindow(true);
    addFiles({"REC_0001_F.MP4", "REC_0001_R.MP4"});
    playRow(0);
    QTRY_COMPARE_WITH_TIMEOUT(w->secondDashcam()->getMediaPath(), path("REC_0001_R.MP4"), 10000);
    if (pipMode == 1)
        w->onPIPChange();
    const QList<QAction *> locations = w->form()->menuLocation->actions();
    w->triggerMenu(locations.at(6));
    if (!marked)
        locations.at(6)->setIcon(QIcon(QStringLiteral(":/image/menubarMarkSpacing")));
    enterEditMode();

    QVERIFY(m_script->write(QStringLiteral("[run 1]\n") + kProbe + "[run 2]\nargv " + path("argv") +
                            "\noutput 1000\n"));
    confirmRange(outDir() + "/pip.mov", true);
    QTRY_COMPARE_WITH_TIMEOUT(dialog()->form()->pv_la_progress->text(), QStringLiteral("100%"), 10000);
    const QStringList args = FakeTranscoder::readArgv(path("argv"));

    const QString large = path(pipMode == 1 ? "REC_0001_R.MP4" : "REC_0001_F.MP4");
    const QString inset = path(pipMode == 1 ? "REC_0001_F.MP4" : "REC_0001_R.MP4");
    Dashcam *largeCam = pipMode == 1 ? w->secondDashcam() : w->mainDashcam();
    const QSize video = pipMode == 1 ? QSize(1280, 720) : QSize(1920, 1080);
    const ExportJobs::PipGeometry g = ExportJobs::pipGeometry(video, largeCam->widget()->height());
    QVERIFY(args.size() > 4);
    QCOMPARE(args.mid(0, 2), QStringList({"-i", large}));
    QVERIFY(args.last().endsWith("/export_pip.mov"));
    QCOMPARE(args.mid(args.indexOf("-ss"), 4), QStringList({"-ss", "1", "-t", "1"}));
    if (marked) {
        QCOMPARE(args.mid(2, 6),
                 QStringList(
                     {"-i", inset, "-f", "lavfi", "-i",
                      QString("color=white:%1x%2:d=3,format=rgb24").arg(g.frameWidth).arg(g.frameHeight)}));
        QCOMPARE(args.at(args.indexOf("-filter_complex") + 1), ExportJobs::pipGraph(6, g));
        QVERIFY(args.contains("xvid"));
    } else {
        QCOMPARE(args.mid(2),
                 QStringList({"-ss", "1", "-t", "1", "-vcodec", "copy", "-acodec", "copy", args.last()}));
    }
    QCOMPARE(contents(outDir() + "/pip.mov"), QByteArray(1000, 'v'));
}

// ---- the end of an export ----

void TestMainWindowExport::exportHandsTheOutputBack()
{
    makeWindow();
    addFiles({"one.mp4"});
    playRow(0);
    enterEditMode();
    const QString output = outDir() + "/cut #1.mov";
    QVERIFY(writeFile(output, "an earlier export"));
    QVERIFY(m_script->write(QStringLiteral("[run 1]\n") + kProbe + "[run 2]\noutput 1000\n"));
    confirmRange(output);
    QTRY_COMPARE_WITH_TIMEOUT(dialog()->form()->pv_la_progress->text(), QStringLiteral("100%"), 10000);
    QCOMPARE(dialog()->form()->pv_la_msg->text(), QStringLiteral("Finished."));
    // Replaced by the complete export only; no work folder stays.
    QCOMPARE(contents(output), QByteArray(1000, 'v'));
    QCOMPARE(entries(outDir()), QStringList{"cut #1.mov"});
    QVERIFY(w->groupOutputSetting.workFolder.isEmpty());
    QTRY_COMPARE_WITH_TIMEOUT(w->mainDashcam()->getMediaPath(), output, 5000);
    QTRY_COMPARE_WITH_TIMEOUT(w->playlist()->getListTotal(), 2, 5000);

    // The finished page's OK: view mode again.
    dialog()->form()->pv_btn_ok->click();
    QCOMPARE(w->currentOpMode(), ViewMode);
    QVERIFY(w->isKeyRoutingOn());
}

void TestMainWindowExport::failuresEndOnTheFailurePage_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("outputName");
    QTest::addColumn<int>("runs");
    QTest::newRow("the cut fails") << QString("[run 1]\n%1[run 2]\noutput 500\nexit 1\n").arg(kProbe)
                                   << "out/cut.mov" << 2;
    QTest::newRow("the transcoder crashes")
        << QString("[run 1]\n%1[run 2]\noutput 500\nabort\n").arg(kProbe) << "out/cut.mov" << 2;
    QTest::newRow("no output folder") << QString(kProbe) << "missing/cut.mov" << 0;
    QTest::newRow("output over the recording") << QString(kProbe) << "one.mp4" << 0;
}

void TestMainWindowExport::failuresEndOnTheFailurePage()
{
    QFETCH(QString, script);
    QFETCH(QString, outputName);
    makeWindow();
    addFiles({"one.mp4"});
    playRow(0);
    enterEditMode();
    const QString output = path(outputName);
    const QByteArray before = outputName == "one.mp4" ? contents(output) : QByteArray("keep me");
    if (outputName != "one.mp4" && QFileInfo(output).dir().exists())
        QVERIFY(writeFile(output, before));
    QVERIFY(m_script->write(script));

    confirmRange(output);
    QFETCH(int, runs);
    const bool running = w->exportRunner()->isRunning();
    QCOMPARE(running, runs > 0);
    if (running) { // the processing page put away: the outcome still shows
        QTest::keyClick(dialog(), Qt::Key_Escape);
        QVERIFY(!dialog()->isVisible());
    }
    QTRY_COMPARE_WITH_TIMEOUT(dialog()->currentFrame(), FrameEditorFailed, 10000);
    QCOMPARE(m_script->runs(), runs);
    QVERIFY(dialog()->isVisible());
    QVERIFY(dialog()->form()->pvErr_la_msg->text().contains("Failed Process Video"));
    if (QFileInfo(output).dir().exists())
        QCOMPARE(contents(output), before);
    QCOMPARE(entries(outDir()), outputName.startsWith("out/") ? QStringList{"cut.mov"} : QStringList());
    QVERIFY(w->groupOutputSetting.workFolder.isEmpty());
    QVERIFY(!w->exportRunner()->isRunning());

    // Nothing is handed to the player; edit mode stays for another try.
    QTest::qWait(1000);
    QCOMPARE(w->mainDashcam()->getMediaPath(), path("one.mp4"));
    QCOMPARE(w->playlist()->getListTotal(), 1);
    dialog()->form()->pvErr_btn_retry->click();
    QVERIFY(!dialog()->isVisible());
    QCOMPARE(w->currentOpMode(), EditMode);
    QVERIFY(m_warnings.isEmpty());
}

void TestMainWindowExport::closingStopsARunningExport()
{
    makeWindow();
    addFiles({"one.mp4"});
    playRow(0);
    enterEditMode();
    QVERIFY(m_script->write(QStringLiteral("[run 1]\n") + kProbe +
                            "[run 2]\nstderr frame=1 time=00:00:00.50\\r\nwait 60000\noutput 100\n"));
    confirmRange(outDir() + "/cut.mov");
    QTRY_VERIFY_WITH_TIMEOUT(m_script->runs() == 2 && w->exportRunner()->isRunning(), 10000);
    QTRY_COMPARE(entries(outDir()).size(), 1); // the work folder
    QElapsedTimer clock;
    clock.start();
    w->close();
    QVERIFY(clock.elapsed() < 5000);
    QVERIFY(!w->exportRunner()->isRunning());
    QCOMPARE(entries(outDir()), QStringList());
    QVERIFY(!dialog()->isVisible());
}

MAP_TEST_MAIN(TestMainWindowExport)
#include "tst_mainwindow_export.moc"
