// The main window's export side on scripted playback engines and the fake transcoder:
// entering and leaving edit mode, the cut prompts, the hand-back to view mode, the
// Location lookup through the real menu, the commands a single-file and a trip export
// run, the trip's refusals, and how a failed or abandoned export leaves the user's
// files.
#include "camerafixtures.h"
#include "dashcam.h"
#include "exportjobs.h"
#include "exportoutputcheck.h"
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
#include "formmap.h"
#include "formshowdata.h"
#include "mainwindow.h"
#include "mainwindow_form.h"
#include "mainwindowtesthelpers.h"
#include "maptestsupport.h"
#include "media/player.h"
#include "processwait.h"
#include "shownpath.h"
#include "slidercustomer3.h"
#include "sliderstyle.h"
#include "tripexportjobs.h"
#include "vexa_global.h"
#include "videowidget.h"

#include <QAction>
#include <QCheckBox>
#include <QFutureWatcher>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QSemaphore>
#include <QSlider>
#include <QTableWidget>
#include <QWebEngineView>
#include <QtTest>

#include <atomic>

using MainWindowTest::contents;
using MainWindowTest::lastStatus;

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

// Files and folders in `folder`, hidden ones included.
QStringList entries(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
}

// Every run of a trip export: a probe answer (steps print it too, harmlessly), the
// argument list recorded per run, an output.
QString tripScript(const QString &argvPattern, const QString &sections = QString())
{
    return QStringLiteral("argv ") + argvPattern +
           QStringLiteral("\n"
                          "stderr Input #0, mov,mp4,m4a,3gp,3g2,mj2, from 'x':\\n"
                          "  Stream #0:0: Video: h264 (High), yuv420p(progressive), 1920x1080, 30 fps\\n"
                          "  Stream #0:1: Audio: aac (LC), 48000 Hz, stereo\\n\n"
                          "output 1000\n") +
           sections;
}

// What the work folder and the concatenation list held when a step started.
struct StepStart {
    int status = 0;
    QStringList work;
    QByteArray list;
    int duration = 0;
};

// Counts the paint events a widget receives.
class PaintCounter : public QObject
{
public:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++count;
        return false;
    }
    int count = 0;
};

// "mm:ss" of a time in units of 10 ms.
QString minutesSeconds(int value)
{
    return QStringLiteral("%1:%2")
        .arg(value / 6000, 2, 10, QLatin1Char('0'))
        .arg(value / 100 % 60, 2, 10, QLatin1Char('0'));
}

} // namespace

class TestMainWindowExport : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void editModeNeedsAFile();
    void editModeEntryAndHeights();
    void editModeKeepsItsRecording_data();
    void editModeKeepsItsRecording();
    void editModeTakesTheRecordingsRange();
    void exportWithoutARecordingIsRefused();
    void fileMenuIsOffInEditMode();
    void editModeWaitsForTheListing();
    void leaveQuestion();
    void leavingDuringAnExport_data();
    void leavingDuringAnExport();
    void outputNameWithoutAnEnding_data();
    void outputNameWithoutAnEnding();
    void cutWarningAndOutputSettings();
    void connectionsAreMadeOnce();
    void completeReturnsToViewMode_data();
    void completeReturnsToViewMode();
    void locationLookupThroughTheMenu();
    void commandOfTheLargeCamera_data();
    void commandOfTheLargeCamera();
    void draggedMarkerIsWhatIsCut_data();
    void draggedMarkerIsWhatIsCut();
    void movedMarkerTakesThePicture_data();
    void movedMarkerTakesThePicture();
    void editPlayAsTheRecordingEnds();
    void editPlayAsTheRangeEnds();
    void exportHandsTheOutputBack_data();
    void exportHandsTheOutputBack();
    void failuresEndOnTheFailurePage_data();
    void failuresEndOnTheFailurePage();
    void missingFolderIsRefusedBeforeTheStart();
    void retryKeepsTheTypedSettings();
    void closingStopsARunningExport();
    void windowAnswersWhileTheOutputIsChecked();
    void secondExportWhileOneRuns();
    void newerFileWinsOverTheHandBack();
    void handedBackOutputShowsItsStart();
    void incompleteOutputKeepsTheEarlierFile();
    void singleExportNeedsDiskSpace();

    // The trip export.
    void tripOfThreeFiles();
    void tripPictureInPicture_data();
    void tripPictureInPicture();
    void tripInsetLongerThanLarge();
    void tripInsetInStep_data();
    void tripInsetInStep();
    void tripInsetAfterItsTripEnded();
    void tripRefusals_data();
    void tripRefusals();
    void tripFailures_data();
    void tripFailures();
    void tripDeadEnds();
    void tripMixNeedsALocation();
    void tripWithoutAnInsetTrip_data();
    void tripWithoutAnInsetTrip();
    void recordingOffersTheInsetOnlyWithItsPartner_data();
    void recordingOffersTheInsetOnlyWithItsPartner();
    void tripsOfTwoWindowsAtOnce();

private:
    void makeWindow(bool dual = false);
    void addFiles(const QStringList &names);
    int groupRows(const QStringList &names);
    void playTrip(int row);
    void confirmTrip(const QString &start, const QString &end, const QString &output, bool pip = false);
    void recordStepStarts();
    int rowOf(const QString &fileName) const { return MainWindowTest::rowOf(w, fileName); }
    // The program's folder under Documents, which every copy of the program shares: no
    // export's join list goes there (each lies in its export's own work folder).
    QString sharedList() const { return path("home") + "/Documents/ZENTROK VIDEO PLAYER/clip.txt"; }
    void playRow(int row);
    void enterEditMode();
    // A 40-s recording (with its rear one when `dual`) played in edit mode, its range the
    // whole recording, to 00:39. Returned: the main player's status reports from the
    // edit play button's press on.
    std::unique_ptr<QSignalSpy> playRangeToItsLastSecond(bool dual);
    void confirmRange(const QString &output, bool pip = false);
    void exportTheRange(QStringList &args);
    QTableWidget *fileTable() const { return MainWindowTest::fileTable(w); }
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
    qint64 m_durationMs = 3000;
    QStringList m_warnings;
    QList<StepStart> m_starts;
};

void TestMainWindowExport::initTestCase()
{
    // Each test gets a home of its own for the program's folder under Documents; the
    // web engine keeps its data and cache where they were.
    MainWindowTest::pinWebEngineFolders();
}

void TestMainWindowExport::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    QVERIFY(QDir().mkpath(outDir()));
    m_script = std::make_unique<FakeTranscoder::Script>(path("script.txt"));
    m_secondSize = QSize(1920, 1080);
    m_durationMs = 3000;
    m_warnings.clear();
    m_starts.clear();
    // The fake transcoder's outputs are no videos: taken as complete ones here, except
    // by the tests of that check.
    ExportOutputCheck::setCheck(
        [](const QString &, const ExportOutputCheck::Expectation &) { return QString(); });
    // The program's folder under Documents (the concatenation list) lives here.
    QVERIFY(QDir().mkpath(path("home")));
    qputenv("HOME", path("home").toUtf8());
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
    TripExportJobs::setAvailableBytesSource({});
    ExportOutputCheck::setCheck({});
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
        fake->statistics = FakePlayerBackend::makeStatistics(
            m_durationMs, m_fakes.isEmpty() ? QSize(1920, 1080) : m_secondSize);
        fake->statistics.video.codec = QStringLiteral("h264"); // a camera's picture
        m_fakes << fake;
        return std::unique_ptr<media::PlayerBackend>(fake);
    };
    w = new MainWindow(services, nullptr);
    // The settings pass that follows the map page's load sets the menu marks
    // again: it is over before a test changes them.
    QVERIFY(MainWindowTest::showAndWaitForMap(w));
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

void TestMainWindowExport::playRow(int row)
{
    QSignalSpy status(w->mainDashcam(), &Dashcam::PlayStatusChanged);
    emit fileTable()->cellDoubleClicked(row, 1);
    QTRY_COMPARE_WITH_TIMEOUT(lastStatus(status), PlayingState, 10000);
    // The start's own seek to the beginning is answered and reported before the
    // test goes on.
    deliverQueued();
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

// OK on the range as it stands and the export run by the fake transcoder: its arguments.
void TestMainWindowExport::exportTheRange(QStringList &args)
{
    QVERIFY(m_script->write(QStringLiteral("[run 1]\n") + kProbe + "[run 2]\nargv " + path("argv") +
                            "\noutput 1000\n"));
    w->transportBar()->form()->ed_btn_ok->click();
    QCOMPARE(dialog()->currentFrame(), FrameOutputSetting);
    dialog()->form()->os_le->setText(outDir() + "/cut.mov");
    dialog()->form()->os_btn_ok->click();
    QTRY_COMPARE_WITH_TIMEOUT(dialog()->form()->pv_la_progress->text(), QStringLiteral("100%"), 10000);
    args = FakeTranscoder::readArgv(path("argv"));
}

// ---- edit mode and prompts ----

void TestMainWindowExport::editModeNeedsAFile()
{
    makeWindow();
    // Nothing loaded: the cut button and Edit > Edit Video leave view mode alone.
    emit w->secondControlBar()->cut();
    w->triggerMenu(w->form()->actionEdit_Video);
    // Edit mode may not show up in this window: a fixed time is the check.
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
    // Edit mode may not show up in this window: a fixed time is the check.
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
    // No automatic advance while in edit mode.
    QVERIFY(w->inEditMode());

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

void TestMainWindowExport::editModeKeepsItsRecording_data()
{
    QTest::addColumn<int>("key"); // 0: the recording plays to its end
    QTest::newRow("B") << int(Qt::Key_B);
    QTest::newRow("N") << int(Qt::Key_N);
    QTest::newRow("Escape") << int(Qt::Key_Escape);
    QTest::newRow("end of the recording") << 0;
}

// In edit mode the recording stays the one the range was set on: B, N and Escape
// pressed with the window focused (no cut-time field takes them) and the end of the
// recording with continuous playback on open no other file and empty nothing.
void TestMainWindowExport::editModeKeepsItsRecording()
{
    QFETCH(int, key);
    makeWindow();
    addFiles({"one.mp4", "two.mp4", "three.mp4"});
    w->continuousPlayback = true;
    playRow(rowOf("two.mp4"));
    enterEditMode();
    // The range set with the handles, which fill the cut-time fields.
    SliderStyle *edit = w->transportBar()->getEditSlider();
    edit->setLowerValue(100);
    edit->setUpperValue(200);
    emit edit->spanChanged(edit->getEditStartTime(), edit->getEditEndTime());
    Ui_FormControl *bar = w->transportBar()->form();
    const auto fields = [bar] {
        return QStringList{bar->min_start_lineEdit->text(), bar->sec_start_lineEdit->text(),
                           bar->min_end_lineEdit->text(), bar->sec_end_lineEdit->text()};
    };
    const QStringList fieldsBefore = fields();
    QCOMPARE(fieldsBefore, QStringList({"00", "01", "00", "02"}));
    QCOMPARE(w->transportBar()->getEditTimeRangeLeftText(), QStringLiteral("00:01 ~ 00:02"));
    const int lower = edit->getEditStartTime();
    const int upper = edit->getEditEndTime();
    const QString recording = w->mainDashcam()->getMediaPath();
    QVERIFY(recording.endsWith("two.mp4"));
    mainFake()->calls.clear();

    QSignalSpy status(w->mainDashcam(), &Dashcam::PlayStatusChanged);
    if (key) {
        w->activateWindow();
        w->setFocus();
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(w, &press);
    } else {
        QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier);
        QCoreApplication::sendEvent(w, &space);
        QTRY_COMPARE(lastStatus(status), PlayingState);
        mainFake()->reachEnd();
        QTRY_COMPARE(lastStatus(status), StoppedState);
    }
    // What the key or the end would start is asked for at once or handed on through the
    // event queue (a row's request, the engine's reports): all of it is delivered here.
    deliverQueued(6);
    QCOMPARE(w->mainDashcam()->getMediaPath(), recording);
    // (The recording played to its end is opened again, at the range's start.)
    const QStringList opened = mainFake()->calls.filter(QRegularExpression("^open "));
    QCOMPARE(opened, key ? QStringList() : QStringList{"open " + recording});
    QCOMPARE(edit->getEditStartTime(), lower);
    QCOMPARE(edit->getEditEndTime(), upper);
    QCOMPARE(fields(), fieldsBefore);
    QCOMPARE(w->transportBar()->getEditTimeRangeLeftText(), QStringLiteral("00:01 ~ 00:02"));
    QCOMPARE(w->currentOpMode(), EditMode);
    QVERIFY(w->playlist()->getCurSelectPath().endsWith("two.mp4"));
    if (!key) {
        // Paused at the range's start (its first picture).
        QTRY_COMPARE(lastStatus(status), PausedState);
        QCOMPARE(w->mainDashcam()->mediaPlayer()->position(), lower * 10);
    }
}

// Edit mode shows the range, the four fields and the position of the recording the main
// player holds, whatever its length: a 25-s file, a clip of half a second (no whole second
// to report) and one of a second, edit mode entered after each, and a file given to the
// player while edit mode lasts (as the finished export's hand-back gives one). OK on the
// half second brings the cut warning; no transcoder starts.
void TestMainWindowExport::editModeTakesTheRecordingsRange()
{
    makeWindow();
    addFiles({"long.mp4", "half.mp4", "one.mp4"});
    Ui_FormControl *bar = w->transportBar()->form();
    // The range as the scissors show it and as the four fields give it, the length and
    // the position labels.
    const auto shows = [&](const QString &range, const QString &position, QString fields = QString()) {
        QCOMPARE(bar->label_cuttime_left->text(), range);
        QCOMPARE(w->transportBar()->getEditTimeRangeLeftText(), fields.isEmpty() ? range : fields);
        QCOMPARE(bar->label_righttime->text(), range.right(5));
        QCOMPARE(bar->label_lefttime->text(), position);
    };
    const auto play = [&](const QString &name, qint64 ms) {
        mainFake()->statistics = FakePlayerBackend::makeStatistics(ms);
        playRow(rowOf(name));
        enterEditMode();
    };
    const auto leave = [&] {
        w->transportBar()->form()->ed_btn_cancel->click();
        dialog()->form()->msLeave_btn_ok->click();
        QCOMPARE(w->currentOpMode(), ViewMode);
    };

    play("long.mp4", 25000);
    shows("00:00 ~ 00:25", "00:00");
    if (QTest::currentTestFailed())
        return;
    mainFake()->setPosition(3000);
    emit w->mainDashcam()->mediaPlayer()->positionChanged(3000);
    QTRY_COMPARE(bar->label_lefttime->text(), QStringLiteral("00:03"));
    leave();

    // (The fields' handlers keep the end a second after the start; OK takes it back to
    // the length.)
    play("half.mp4", 500);
    shows("00:00 ~ 00:00", "00:00", "00:00 ~ 00:01");
    if (QTest::currentTestFailed())
        return;
    QVERIFY(m_script->write(QStringLiteral("[run 1]\n") + kProbe + "[run 2]\noutput 1000\n"));
    bar->ed_btn_ok->click();
    QVERIFY(dialog()->isVisible());
    QCOMPARE(dialog()->currentFrame(), FrameCutWarning);
    QCOMPARE(dialog()->form()->cutwarning_tv->text(),
             QStringLiteral("The video length needs to more than the 1 second."));
    deliverQueued();
    QCOMPARE(m_script->runs(), 0);
    QVERIFY(!w->exportRunner()->isRunning());
    dialog()->form()->cutwarning_btn_ok->click();
    QCOMPARE(w->currentOpMode(), EditMode);

    // Another file given to the main player in edit mode: its range and fields.
    mainFake()->statistics = FakePlayerBackend::makeStatistics(25000);
    w->mainDashcam()->setMedia({QUrl::fromLocalFile(path("long.mp4"))});
    QTRY_COMPARE(bar->label_righttime->text(), QStringLiteral("00:25"));
    w->transportBar()->getEditSlider()->repaint();
    shows("00:00 ~ 00:25", "00:00");
    if (QTest::currentTestFailed())
        return;
    leave();

    play("one.mp4", 1000);
    shows("00:00 ~ 00:01", "00:00");
}

// The main player emptied under edit mode (as File > Clear File List did before edit mode
// turned it off): OK refuses at once, in the chosen language, and ffmpeg is never handed
// "/".
void TestMainWindowExport::exportWithoutARecordingIsRefused()
{
    makeWindow();
    w->form()->menuLanguage->actions().at(German)->trigger();
    addFiles({"one.mp4"});
    playRow(0);
    enterEditMode();
    w->transportBar()->setEditTimeRangeText("00", "01", "00", "02");
    QVERIFY(m_script->write(kProbe));
    w->triggerMenu(w->form()->actionClear_File_List);
    QCOMPARE(w->mainDashcam()->getMediaPath(), QStringLiteral("/"));

    w->transportBar()->form()->ed_btn_ok->click();
    QVERIFY(dialog()->isVisible());
    QCOMPARE(dialog()->currentFrame(), FrameEditorFailed);
    const QString german =
        QString::fromUtf8("Der Player enthält keine Aufnahme: Bearbeitungsmodus mit Abbrechen "
                          "verlassen und eine Aufnahme aus der Wiedergabeliste öffnen.");
    QCOMPARE(dialog()->form()->pvErr_la_cause->text(), german);
    QVERIFY(dialog()->form()->pvErr_la_cause->isVisible());
    deliverQueued();
    QCOMPARE(m_script->runs(), 0);
    QVERIFY(!w->exportRunner()->isRunning());
    QCOMPARE(w->currentOpMode(), EditMode);

    // Output settings confirmed for an emptied player all the same: refused the same way.
    dialog()->form()->pvErr_btn_retry->click();
    EditorOutputSetting_t value;
    value.outputPath = path("out/cut.mov");
    w->onGetVideoInfo(value);
    QCOMPARE(dialog()->currentFrame(), FrameEditorFailed);
    QCOMPARE(dialog()->form()->pvErr_la_cause->text(), german);
    deliverQueued();
    QCOMPARE(m_script->runs(), 0);
    QVERIFY(!QFileInfo::exists(value.outputPath));
}

// While edit mode lasts, File > Add Video and Clear File List are off (the recording under
// the range stays); they are on again however edit mode ends: Cancel and Yes, or the
// finished page's OK.
void TestMainWindowExport::fileMenuIsOffInEditMode()
{
    makeWindow();
    addFiles({"one.mp4"});
    playRow(0);
    QAction *add = w->form()->actionAdd_Video;
    QAction *clear = w->form()->actionClear_File_List;
    QVERIFY(add->isEnabled() && clear->isEnabled());

    enterEditMode();
    QVERIFY(!add->isEnabled());
    QVERIFY(!clear->isEnabled());
    w->transportBar()->form()->ed_btn_cancel->click();
    QVERIFY(!add->isEnabled() && !clear->isEnabled()); // asked, not left yet
    dialog()->form()->msLeave_btn_ok->click();
    QVERIFY(add->isEnabled());
    QVERIFY(clear->isEnabled());

    enterEditMode();
    QVERIFY(!add->isEnabled() && !clear->isEnabled());
    QVERIFY(m_script->write(QStringLiteral("[run 1]\n") + kProbe + "[run 2]\noutput 1000\n"));
    confirmRange(outDir() + "/cut.mov");
    QTRY_COMPARE_WITH_TIMEOUT(dialog()->form()->pv_la_msg->text(), QStringLiteral("Finished."), 10000);
    QVERIFY(!add->isEnabled() && !clear->isEnabled());
    dialog()->form()->pv_btn_ok->click();
    QCOMPARE(w->currentOpMode(), ViewMode);
    QVERIFY(add->isEnabled());
    QVERIFY(clear->isEnabled());
}

// The scissors and Edit > Edit Video pressed while an Add of twelve files is still being
// listed (the main player loads each in turn, slowly here): refused with a notice in the
// chosen language, and view mode stays. The listing goes on to its last file; edit mode
// then comes on that file with its whole range, and the recording stays.
void TestMainWindowExport::editModeWaitsForTheListing()
{
    makeWindow();
    w->form()->menuLanguage->actions().at(German)->trigger();
    mainFake()->autoLoad = false;
    const auto name = [](int i) { return QStringLiteral("c%1.mp4").arg(i, 2, 10, QLatin1Char('0')); };
    QList<QUrl> urls;
    for (int i = 1; i <= 12; ++i) {
        QVERIFY(writeFile(path(name(i))));
        urls << QUrl::fromLocalFile(path(name(i)));
    }
    w->onOpenFile_L(urls);
    // Each file is read when the test says so, with a length of its own (11 s, 12 s, …).
    const auto list = [&](int i) {
        QTRY_COMPARE(mainFake()->openedPath, path(name(i)));
        mainFake()->finishLoad(FakePlayerBackend::makeStatistics((10 + i) * 1000));
        QTRY_COMPARE(w->playlist()->getListTotal(), i);
    };
    list(1);
    list(2);
    QVERIFY(w->mainDashcam()->isAddingFiles());
    const QString waits = QStringLiteral("Es werden noch Dateien hinzugefügt: Bearbeiten Sie das Video, "
                                         "sobald alle aufgelistet sind.");
    int listed = 2;
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (attempt == 0)
            emit w->secondControlBar()->cut();
        else
            w->triggerMenu(w->form()->actionEdit_Video);
        deliverQueued();
        QCOMPARE(w->transportBar()->getOP_Mode(), ViewMode);
        QCOMPARE(w->currentOpMode(), ViewMode);
        QLabel *notice = w->mainDashcam()->widget()->noticeLabel();
        QVERIFY(notice && notice->isVisible());
        QCOMPARE(notice->text(), waits);
        // The files listed meanwhile, each loaded into the main player, leave it to be read.
        for (int more = 0; more < 4; ++more)
            list(++listed);
        QVERIFY(notice->isVisible());
        QCOMPARE(notice->text(), waits);
        w->mainDashcam()->widget()->hideNotice();
    }
    while (listed < 12)
        list(++listed);
    QTRY_VERIFY(!w->mainDashcam()->isAddingFiles());
    QCOMPARE(w->mainDashcam()->getMediaPath(), path(name(12)));

    enterEditMode();
    Ui_FormControl *bar = w->transportBar()->form();
    QCOMPARE(bar->label_cuttime_left->text(), QStringLiteral("00:00 ~ 00:22"));
    QCOMPARE(w->transportBar()->getEditTimeRangeLeftText(), QStringLiteral("00:00 ~ 00:22"));
    mainFake()->calls.clear();
    deliverQueued(6);
    QVERIFY(mainFake()->calls.filter(QRegularExpression("^open ")).isEmpty());
    QCOMPARE(w->mainDashcam()->getMediaPath(), path(name(12)));
    QCOMPARE(w->transportBar()->getEditTimeRangeLeftText(), QStringLiteral("00:00 ~ 00:22"));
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

void TestMainWindowExport::leavingDuringAnExport_data()
{
    QTest::addColumn<QString>("answer"); // "Yes", "No", or Escape pressed on the question
    QTest::newRow("Yes: the export stops") << "Yes";
    QTest::newRow("No: the export goes on") << "No";
    QTest::newRow("Escape: as No") << "Escape";
}

// Cancel on the edit bar while an export runs, its processing page put away with Escape:
// Yes stops the export as closing the window does (the transcoder ended, no output, no
// work folder, nothing handed to the player, the spinner still) and leaves edit mode; No,
// and Escape on the question, give the processing page back with its spinner turning,
// and the export finishes as ever.
void TestMainWindowExport::leavingDuringAnExport()
{
    QFETCH(QString, answer);
    makeWindow();
    ProcessWait *spinner = dialog()->form()->loading_icon;
    addFiles({"one.mp4"});
    playRow(0);
    enterEditMode();
    const QString go = path("go");
    QVERIFY(m_script->write(QStringLiteral("[run 1]\n") + kProbe +
                            "[run 2]\nstderr frame=1 time=00:00:00.50\\r\nuntil " + go + "\noutput 1000\n"));
    const QString output = outDir() + "/cut.mov";
    confirmRange(output);
    QTRY_VERIFY_WITH_TIMEOUT(m_script->runs() == 2 && w->exportRunner()->isRunning(), 10000);
    QTRY_COMPARE(entries(outDir()).size(), 1); // the work folder
    QTest::keyClick(dialog(), Qt::Key_Escape);
    QVERIFY(!dialog()->isVisible());
    w->transportBar()->form()->ed_btn_cancel->click();
    QVERIFY(dialog()->isVisible());
    QCOMPARE(dialog()->currentFrame(), FrameLeaveEdit);
    QVERIFY(spinner->isRotating());

    if (answer == QLatin1String("Yes")) {
        QElapsedTimer clock;
        clock.start();
        dialog()->form()->msLeave_btn_ok->click();
        QVERIFY(clock.elapsed() < 5000);
        QVERIFY(!spinner->isRotating());
        QVERIFY(!w->exportRunner()->isRunning());
        QCOMPARE(entries(outDir()), QStringList());
        QVERIFY(!dialog()->isVisible());
        QCOMPARE(w->currentOpMode(), ViewMode);
        QCOMPARE(w->transportBar()->getOP_Mode(), ViewMode);
        // Nothing of it comes later: no finished page, nothing handed to the player.
        QVERIFY(writeFile(go));
        deliverQueued();
        QVERIFY(!dialog()->isVisible());
        QVERIFY(dialog()->form()->pv_la_msg->text() != QStringLiteral("Finished."));
        QVERIFY(!w->exportOutputPending);
        QVERIFY(!spinner->isRotating());
        QCOMPARE(m_script->runs(), 2);
        QCOMPARE(entries(outDir()), QStringList());
        QCOMPARE(w->mainDashcam()->getMediaPath(), path("one.mp4"));
        QCOMPARE(w->playlist()->getListTotal(), 1);
        return;
    }
    if (answer == QLatin1String("No"))
        dialog()->form()->msLeave_btn_cancel->click();
    else
        QTest::keyClick(dialog(), Qt::Key_Escape);
    QVERIFY(dialog()->isVisible());
    QCOMPARE(dialog()->currentFrame(), FrameProcess);
    QCOMPARE(dialog()->form()->la_title->text(), QStringLiteral("Process Video"));
    QVERIFY(dialog()->form()->pv_btn_ok->isHidden());
    QVERIFY(spinner->isVisible());
    QVERIFY(spinner->isRotating());
    QCOMPARE(w->currentOpMode(), EditMode);
    QVERIFY(w->exportRunner()->isRunning());
    QVERIFY(writeFile(go));
    QTRY_COMPARE_WITH_TIMEOUT(dialog()->form()->pv_la_msg->text(), QStringLiteral("Finished."), 10000);
    QVERIFY(!spinner->isRotating());
    QCOMPARE(contents(output), QByteArray(1000, 'v'));
    QCOMPARE(entries(outDir()), QStringList{"cut.mov"});
    QTRY_COMPARE_WITH_TIMEOUT(w->mainDashcam()->getMediaPath(), output, 10000);
}

void TestMainWindowExport::outputNameWithoutAnEnding_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("refusal");
    QTest::newRow("English") << int(English)
                             << "The file name needs one of the endings .mov, .mp4, .mkv, .avi, .ts.";
    QTest::newRow("German") << int(German)
                            << "Der Dateiname braucht eine der Endungen .mov, .mp4, .mkv, .avi, .ts.";
}

// An output name without an ending ("mycut"): the settings page refuses it in the chosen
// language, naming the endings a cut of an H.264 and AAC recording may have; sent to the
// export all the same, it starts nothing. No file is made.
void TestMainWindowExport::outputNameWithoutAnEnding()
{
    QFETCH(int, language);
    QFETCH(QString, refusal);
    makeWindow();
    w->form()->menuLanguage->actions().at(language)->trigger();
    mainFake()->statistics.video.codec = QStringLiteral("h264");
    mainFake()->statistics.audio.available = true;
    mainFake()->statistics.audio.codec = QStringLiteral("aac");
    addFiles({"one.mp4"});
    playRow(0);
    enterEditMode();
    QVERIFY(m_script->write(QStringLiteral("[run 1]\n") + kProbe + "[run 2]\noutput 1000\n"));
    const QString output = outDir() + "/mycut";
    confirmRange(output);
    QCOMPARE(dialog()->currentFrame(), FrameOutputSetting);
    QVERIFY(dialog()->isVisible());
    QLabel *problem = dialog()->form()->os_la_problem;
    QVERIFY(problem->isVisible());
    QCOMPARE(problem->text(), refusal);
    QVERIFY(dialog()->form()->os_btn_ok->y() > problem->geometry().bottom());
    QVERIFY(dialog()->form()->os_btn_ok->geometry().bottom() < dialog()->form()->f_os->height());

    EditorOutputSetting_t value;
    value.outputPath = output;
    dialog()->processVideoMode(EditorProcessing);
    emit dialog()->settingFinished(value);
    QCOMPARE(dialog()->currentFrame(), FrameEditorFailed);
    QCOMPARE(dialog()->form()->pvErr_la_cause->text(), refusal);
    deliverQueued();
    QCOMPARE(m_script->runs(), 0);
    QVERIFY(!w->exportRunner()->isRunning());
    QCOMPARE(entries(outDir()), QStringList());
    QCOMPARE(w->currentOpMode(), EditMode);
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
    QVERIFY(disconnect(dialog(), &FormDialog::mediaFileTriggered, w, &MainWindow::onExportOutputReady));
    QVERIFY(!disconnect(dialog(), &FormDialog::mediaFileTriggered, w, &MainWindow::onExportOutputReady));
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
    // Both pictures are loaded, as they are before a user can reach OK.
    QTRY_VERIFY_WITH_TIMEOUT(w->secondDashcam()->getFileInfo().video_only.width > 0, 10000);
    if (pipMode == 1)
        w->onPIPChange();
    const QList<QAction *> locations = w->form()->menuLocation->actions();
    w->triggerMenu(locations.at(6));
    if (!marked)
        locations.at(6)->setIcon(QIcon(QStringLiteral(":/image/menubarMarkSpacing")));
    enterEditMode();

    QVERIFY(m_script->write(QStringLiteral("[run 1]\n") + kProbe + "[run 2]\nargv " + path("argv") +
                            "\noutput 1000\n"));
    Dashcam *largeCam = pipMode == 1 ? w->secondDashcam() : w->mainDashcam();
    // The frame is sized from the large picture's height when OK is pressed.
    const int heightAtOk = largeCam->widget()->height();
    confirmRange(outDir() + "/pip.mov", true);
    QTRY_COMPARE_WITH_TIMEOUT(dialog()->form()->pv_la_progress->text(), QStringLiteral("100%"), 10000);
    const QStringList args = FakeTranscoder::readArgv(path("argv"));

    const QString large = path(pipMode == 1 ? "REC_0001_R.MP4" : "REC_0001_F.MP4");
    const QString inset = path(pipMode == 1 ? "REC_0001_F.MP4" : "REC_0001_R.MP4");
    const QSize video = pipMode == 1 ? QSize(1280, 720) : QSize(1920, 1080);
    const ExportJobs::PipGeometry g = ExportJobs::pipGeometry(video, heightAtOk);
    QVERIFY(args.size() > 4);
    QVERIFY(args.last().endsWith("/export_pip.mov"));
    if (marked) {
        QCOMPARE(args.mid(0, 2), QStringList({"-i", large}));
        QCOMPARE(args.mid(args.indexOf("-ss"), 4), QStringList({"-ss", "1", "-t", "1"}));
        QVERIFY2(
            args.mid(2, 6) ==
                QStringList(
                    {"-i", inset, "-f", "lavfi", "-i",
                     QString("color=white:%1x%2:d=3,format=rgb24").arg(g.frameWidth).arg(g.frameHeight)}),
            qPrintable(args.join(QLatin1Char(' '))));
        QCOMPARE(args.at(args.indexOf("-filter_complex") + 1), ExportJobs::pipGraph(6, g));
        QVERIFY(args.contains("xvid"));
    } else {
        // The stream copy seeks on the input.
        QCOMPARE(args, QStringList({"-ss", "1", "-i", large, "-t", "1", "-vcodec", "copy", "-acodec", "copy",
                                    args.last()}));
    }
    QCOMPARE(contents(outDir() + "/pip.mov"), QByteArray(1000, 'v'));
}

// The end marker dragged as a user does, in a few quick moves and a release a little
// further: after each paint the range text and the four fields show the markers as
// drawn, and OK cuts that range.
void TestMainWindowExport::draggedMarkerIsWhatIsCut_data()
{
    QTest::addColumn<int>("height"); // of the window's content, 0 for the size it opens at
    QTest::addColumn<int>("tenths"); // where the end marker is dragged to, in tenths of a second
    QTest::newRow("end marker to about 0:10") << 0 << 100;
    QTest::newRow("1920 x 1050, end marker to about 0:01") << 1050 << 15;
}

void TestMainWindowExport::draggedMarkerIsWhatIsCut()
{
    QFETCH(int, height);
    QFETCH(int, tenths);
    m_durationMs = 60000;
    makeWindow();
    if (height > 0) {
        const int bar = w->form()->menuBar->isNativeMenuBar() ? 0 : w->form()->menuBar->sizeHint().height();
        w->resize(1920, height + bar);
        QTRY_COMPARE(w->windowHeight, height);
    }
    addFiles({"one.mp4"});
    playRow(0);
    enterEditMode();
    SliderStyle *slider = w->transportBar()->getEditSlider();
    Ui_FormControl *bar = w->transportBar()->form();
    QVERIFY(slider->isVisible());
    QCOMPARE(slider->range(), 6000);
    QCOMPARE(bar->label_cuttime_left->text(), QStringLiteral("00:00 ~ 01:00"));
    PaintCounter paints;
    slider->installEventFilter(&paints);

    auto textsShowTheMarkers = [&](const char *when) {
        const int before = paints.count;
        QTRY_VERIFY2(paints.count > before, when);
        const QString start = minutesSeconds(slider->getEditStartTime());
        const QString end = minutesSeconds(slider->getEditEndTime());
        QCOMPARE(bar->label_cuttime_left->text(), start + " ~ " + end);
        QCOMPARE(w->transportBar()->getEditTimeRangeLeftText(), start + " ~ " + end);
    };
    const int y = slider->height() / 2;
    const int first = slider->startPixel(), last = slider->endPixel();
    const int target = first + (last - first) * tenths / 600;
    QTest::mousePress(slider, Qt::LeftButton, Qt::NoModifier, QPoint(last + 2, y));
    for (int x : {last - (last - target) / 3, target + (last - target) / 4, target}) {
        QMouseEvent move(QEvent::MouseMove, QPointF(x, y), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(slider, &move);
    }
    textsShowTheMarkers("after the moves");
    if (QTest::currentTestFailed())
        return;
    QTest::mouseRelease(slider, Qt::LeftButton, Qt::NoModifier, QPoint(target - 8, y));
    textsShowTheMarkers("after the release");
    if (QTest::currentTestFailed())
        return;
    const int startSecond = slider->getEditStartTime() / 100;
    const int endSecond = slider->getEditEndTime() / 100;
    QCOMPARE(startSecond, 0);
    QVERIFY2(qAbs(endSecond * 10 - tenths) <= 20, qPrintable(QString::number(endSecond)));

    QStringList args;
    exportTheRange(args);
    // OK leaves the markers in their seconds.
    QCOMPARE(slider->getEditStartTime() / 100, startSecond);
    QCOMPARE(slider->getEditEndTime() / 100, endSecond);
    QVERIFY(args.contains("-ss") && args.contains("-t"));
    QCOMPARE(args.at(args.indexOf("-ss") + 1), QString::number(startSecond));
    QCOMPARE(args.at(args.indexOf("-t") + 1), QString::number(endSecond - startSecond));
}

void TestMainWindowExport::movedMarkerTakesThePicture_data()
{
    QTest::addColumn<bool>("playButton"); // paused with the edit bar's play button, else by the scissors
    QTest::addColumn<bool>("dual");
    QTest::addColumn<int>("position");   // seconds, where the recording was paused
    QTest::addColumn<QString>("action"); // "start" or "end" dragged to `second`, or "typed"
    QTest::addColumn<int>("second");
    QTest::newRow("end marker across the position, paused with the play button")
        << true << false << 14 << "end" << 12;
    QTest::newRow("end marker across the position, paused by the scissors, two pictures")
        << false << true << 14 << "end" << 12;
    QTest::newRow("start marker across the position, paused with the play button")
        << true << false << 14 << "start" << 20;
    QTest::newRow("start marker across the position, paused by the scissors")
        << false << false << 14 << "start" << 20;
    QTest::newRow("typed 00:20 ~ 00:35 at 00:10, two pictures") << false << true << 10 << "typed" << 35;
}

// The edit bar's play button pressed as the recording plays to its end (the end marker at
// its end), before the end is reported: the range plays again from its start, and the
// handle follows the pictures (the button, judging by the last report, took the press
// for a pause).
std::unique_ptr<QSignalSpy> TestMainWindowExport::playRangeToItsLastSecond(bool dual)
{
    m_durationMs = 40000;
    makeWindow(dual);
    addFiles(dual ? QStringList{"A_F.MP4", "A_R.MP4"} : QStringList{"A_F.MP4"});
    playRow(rowOf("A_F.MP4"));
    if (dual && !QTest::qWaitFor([this] { return w->secondDashcam()->getMediaPath() == path("A_R.MP4"); }, 30000))
        return nullptr;
    auto status = std::make_unique<QSignalSpy>(w->mainDashcam(), &Dashcam::PlayStatusChanged);
    enterEditMode();
    w->transportBar()->editPlayButton()->click();
    if (!QTest::qWaitFor([&] { return lastStatus(*status) == PlayingState; }, 30000))
        return nullptr;
    deliverQueued();
    mainFake()->setPosition(39000);
    if (dual)
        secondFake()->setPosition(39000);
    if (!QTest::qWaitFor(
            [this] { return w->transportBar()->form()->label_lefttime->text() == minutesSeconds(3900); }, 30000))
        return nullptr;
    return status;
}

void TestMainWindowExport::editPlayAsTheRecordingEnds()
{
    const std::unique_ptr<QSignalSpy> status = playRangeToItsLastSecond(false);
    QVERIFY(status);
    SliderStyle *slider = w->transportBar()->getEditSlider();
    mainFake()->reachEnd();
    QCOMPARE(w->transportBar()->playStatus, PlayingState); // the end is not reported yet
    w->transportBar()->editPlayButton()->click();
    deliverQueued();
    QTRY_VERIFY(w->mainDashcam()->playAsked() && w->mainDashcam()->mediaPlayer()->isLoaded());
    QCOMPARE(lastStatus(*status), PlayingState);
    deliverQueued();
    // Played again to 00:10: the handle stands there, where the pictures are.
    mainFake()->setPosition(10000);
    QTRY_COMPARE(w->transportBar()->form()->label_lefttime->text(), minutesSeconds(1000));
    QTRY_VERIFY2(qAbs(slider->getCurrentTime() - 1000) <= 50, qPrintable(QString::number(slider->getCurrentTime())));
}

// The edit play button pressed as the recording's end sends the pictures back to the
// range's start, before their reports came: the range plays again, and plays on.
void TestMainWindowExport::editPlayAsTheRangeEnds()
{
    const std::unique_ptr<QSignalSpy> status = playRangeToItsLastSecond(true);
    QVERIFY(status);
    // The press lands right after the window sent both pictures to the start.
    bool pressed = false;
    bool pauseToCome = true;
    const QMetaObject::Connection hook = connect(w->transportBar(), &FormControl::setPosition, this, [&] {
        if (std::exchange(pressed, true))
            return;
        w->transportBar()->editPlayButton()->click();
        // A pause half a second after the start (the one an edit-mode seek arms) would
        // stop the range a moment into it.
        pauseToCome = w->mainDashcam()->getStopPlay() || w->secondDashcam()->getStopPlay();
    });
    mainFake()->reachEnd();
    QTRY_VERIFY(pressed);
    disconnect(hook);
    QVERIFY(w->mainDashcam()->playAsked());
    QVERIFY(!pauseToCome);
    // Playing from the start again.
    QTRY_VERIFY(lastStatus(*status) == PlayingState && w->mainDashcam()->mediaPlayer()->isLoaded() &&
                !w->mainDashcam()->mediaPlayer()->seekPending());
    QCOMPARE(mainFake()->lastSeek, qint64(0));
    QVERIFY(!mainFake()->paused);
}

// A marker moved quickly past the position the recording was paused at (a press, one
// move and the release), or a cut time typed: the markers, the four fields, the handle,
// both pictures and the position label all show the marker's second, and OK cuts that
// range.
void TestMainWindowExport::movedMarkerTakesThePicture()
{
    QFETCH(bool, playButton);
    QFETCH(bool, dual);
    QFETCH(int, position);
    QFETCH(QString, action);
    QFETCH(int, second);
    m_durationMs = 40000;
    makeWindow(dual);
    addFiles({"A_F.MP4", "A_R.MP4"});
    playRow(rowOf("A_F.MP4"));
    if (dual)
        QTRY_COMPARE(w->secondDashcam()->getMediaPath(), path("A_R.MP4"));
    SliderStyle *slider = w->transportBar()->getEditSlider();
    Ui_FormControl *bar = w->transportBar()->form();
    const QString paused = minutesSeconds(position * 100);
    const auto playTo = [&] {
        for (FakePlayerBackend *fake : {mainFake(), secondFake()})
            fake->setPosition(position * 1000);
    };
    QSignalSpy status(w->mainDashcam(), &Dashcam::PlayStatusChanged);
    if (playButton) {
        enterEditMode();
        w->transportBar()->editPlayButton()->click();
        QTRY_COMPARE(lastStatus(status), PlayingState);
        deliverQueued(); // the start's own seek to the beginning
        playTo();
        QTRY_COMPARE(bar->label_lefttime->text(), paused);
        w->transportBar()->editPlayButton()->click();
        QTRY_COMPARE(lastStatus(status), PausedState);
    } else {
        playTo();
        QTRY_COMPARE(w->form()->la_VideoCurrentTime->text(), paused);
        enterEditMode();
    }
    QTRY_COMPARE(bar->label_lefttime->text(), paused);
    QCOMPARE(bar->label_cuttime_left->text(), QStringLiteral("00:00 ~ 00:40"));

    // What does not show `shown` (the second of the marker moved last); empty when all do.
    const auto disagreement = [&](bool start, int shown) {
        QStringList wrong;
        const QString expected = minutesSeconds(shown * 100);
        const QString startField = bar->min_start_lineEdit->text() + ":" + bar->sec_start_lineEdit->text();
        const QString endField = bar->min_end_lineEdit->text() + ":" + bar->sec_end_lineEdit->text();
        if ((start ? startField : endField) != expected)
            wrong << "fields " + startField + " ~ " + endField;
        if (minutesSeconds(slider->getEditStartTime()) != startField ||
            minutesSeconds(slider->getEditEndTime()) != endField)
            wrong << QString("markers %1 ~ %2").arg(slider->getEditStartTime()).arg(slider->getEditEndTime());
        if (slider->handlePixel() != (start ? slider->startPixel() : slider->endPixel()))
            wrong << QString("handle at pixel %1, markers at %2 and %3")
                         .arg(slider->handlePixel())
                         .arg(slider->startPixel())
                         .arg(slider->endPixel());
        for (FakePlayerBackend *fake : {mainFake(), secondFake()})
            if (!fake->openedPath.isEmpty() && fake->currentPosition / 1000 != shown)
                wrong << QString("picture at %1 ms").arg(fake->currentPosition);
        if (bar->label_lefttime->text() != expected)
            wrong << "label " + bar->label_lefttime->text();
        return wrong.join(", ");
    };

    if (action == "typed") {
        const auto type = [](QLineEdit *field, const QString &text) {
            field->setFocus();
            field->selectAll();
            QTest::keyClicks(field, text);
        };
        type(bar->sec_start_lineEdit, "20");
        QTRY_COMPARE(disagreement(true, 20), QString());
        type(bar->sec_end_lineEdit, "35");
        QTRY_COMPARE(disagreement(false, 35), QString());
    } else {
        const bool start = action == "start";
        const int y = slider->height() / 2;
        const int from = start ? slider->startPixel() + 2 : slider->endPixel() + 2;
        const int to = slider->ProgToPos(second * 100 + 50);
        QTest::mousePress(slider, Qt::LeftButton, Qt::NoModifier, QPoint(from, y));
        QMouseEvent move(QEvent::MouseMove, QPointF((from + to) / 2, y), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(slider, &move);
        QTest::mouseRelease(slider, Qt::LeftButton, Qt::NoModifier, QPoint(to, y));
        QTRY_COMPARE(disagreement(start, second), QString());
    }
    // Still so once the players' later reports came in.
    deliverQueued();
    QCOMPARE(disagreement(action == "start", second), QString());

    const int startSecond = slider->getEditStartTime() / 100;
    const int endSecond = slider->getEditEndTime() / 100;
    QStringList args;
    exportTheRange(args);
    QVERIFY(args.contains("-ss") && args.contains("-t"));
    QCOMPARE(args.at(args.indexOf("-ss") + 1), QString::number(startSecond));
    QCOMPARE(args.at(args.indexOf("-t") + 1), QString::number(endSecond - startSecond));
}

// ---- the end of an export ----

void TestMainWindowExport::exportHandsTheOutputBack_data()
{
    // How the finished page is put away, right when it shows (before the output is handed
    // back): each way is its OK.
    QTest::addColumn<QString>("how");
    QTest::newRow("OK") << "OK";
    QTest::newRow("Escape") << "Escape";
    QTest::newRow("close button") << "close button";
}

void TestMainWindowExport::exportHandsTheOutputBack()
{
    QFETCH(QString, how);
    makeWindow();
    addFiles({"one.mp4"});
    playRow(0);
    enterEditMode();
    const QString output = outDir() + "/cut #1.mov";
    QVERIFY(writeFile(output, "an earlier export"));
    QVERIFY(m_script->write(QStringLiteral("[run 1]\n") + kProbe + "[run 2]\noutput 1000\n"));
    confirmRange(output);
    // The finished page comes once the output has been checked and moved into place.
    QTRY_COMPARE_WITH_TIMEOUT(dialog()->form()->pv_la_msg->text(), QStringLiteral("Finished."), 10000);
    QCOMPARE(dialog()->form()->pv_la_progress->text(), QStringLiteral("100%"));
    // Replaced by the complete export only; no work folder stays.
    QCOMPARE(contents(output), QByteArray(1000, 'v'));
    QCOMPARE(entries(outDir()), QStringList{"cut #1.mov"});
    QVERIFY(w->groupOutputSetting.workFolder.isEmpty());

    if (how == QLatin1String("OK")) {
        dialog()->form()->pv_btn_ok->click();
    } else if (how == QLatin1String("Escape")) {
        QVERIFY(QTest::qWaitForWindowExposed(dialog()));
        QTest::keyClick(dialog(), Qt::Key_Escape);
    } else {
        QVERIFY(dialog()->form()->btn_close->isVisible());
        dialog()->form()->btn_close->click();
    }
    QVERIFY(!dialog()->isVisible());
    QCOMPARE(w->currentOpMode(), ViewMode);
    QCOMPARE(w->transportBar()->getOP_Mode(), ViewMode);
    QVERIFY(w->isKeyRoutingOn());
    // The output comes to the main player and the list, in view mode.
    QTRY_COMPARE_WITH_TIMEOUT(w->mainDashcam()->getMediaPath(), output, 10000);
    QTRY_COMPARE_WITH_TIMEOUT(w->playlist()->getListTotal(), 2, 10000);
    QCOMPARE(w->currentOpMode(), ViewMode);
    QCOMPARE(w->transportBar()->getOP_Mode(), ViewMode);
    // The scissors on it set a range over the whole output (3 s), asking nothing.
    enterEditMode();
    QVERIFY(!dialog()->isVisible());
    QCOMPARE(w->transportBar()->form()->label_cuttime_left->text(), QStringLiteral("00:00 ~ 00:03"));
    QCOMPARE(w->transportBar()->getEditTimeRangeLeftText(), QStringLiteral("00:00 ~ 00:03"));
}

void TestMainWindowExport::failuresEndOnTheFailurePage_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("outputName");
    QTest::addColumn<int>("runs");
    QTest::addColumn<QString>("cause"); // the line under the message
    QTest::newRow("the cut fails")
        << QString("[run 1]\n%1[run 2]\nstderr Error opening output files: Invalid argument\\n\n"
                   "stderr Conversion failed!\\n\noutput 500\nexit 1\n")
               .arg(kProbe)
        << "out/cut.mov" << 2 << "ffmpeg stopped: Error opening output files: Invalid argument.";
    QTest::newRow("the transcoder crashes") << QString("[run 1]\n%1[run 2]\noutput 500\nabort\n").arg(kProbe)
                                            << "out/cut.mov" << 2 << "ffmpeg crashed.";
    QTest::newRow("output over the recording")
        << QString(kProbe) << "one.mp4" << 0 << "The output %1 is the recording being exported.";
    // One of ffmpeg's longer lines: five lines on the page.
    const QString longLine = QStringLiteral(
        "Could not write header for output file #0 (incorrect codec parameters ?): the muxer of this "
        "container takes no stream of the codec chosen for track 1, and the sample entry that was written "
        "for the recording's picture cannot be read back: Invalid argument");
    QTest::newRow("the cut fails with a long message")
        << QString("[run 1]\n%1[run 2]\nstderr %2\\n\noutput 500\nexit 1\n").arg(kProbe, longLine)
        << "out/cut.mov" << 2 << "ffmpeg stopped: " + longLine + ".";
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
    QFETCH(QString, cause);
    QVERIFY(dialog()->form()->pvErr_la_cause->isVisible());
    QCOMPARE(toldSentence(dialog()->form()->pvErr_la_cause),
             cause.contains("%1") ? cause.arg(output) : cause);
    // Wholly in its label, clear of the button, inside the window.
    QLabel *causeLabel = dialog()->form()->pvErr_la_cause;
    QPushButton *retry = dialog()->form()->pvErr_btn_retry;
    QVERIFY(causeLabel->height() >= causeLabel->heightForWidth(causeLabel->width()));
    const QRect causeAt(causeLabel->mapTo(dialog(), QPoint()), causeLabel->size());
    const QRect retryAt(retry->mapTo(dialog(), QPoint()), retry->size());
    QVERIFY(causeAt.bottom() < retryAt.top());
    QVERIFY(dialog()->rect().contains(causeAt));
    QVERIFY(dialog()->rect().contains(retryAt));
    if (QFileInfo(output).dir().exists())
        QCOMPARE(contents(output), before);
    QCOMPARE(entries(outDir()), outputName.startsWith("out/") ? QStringList{"cut.mov"} : QStringList());
    QVERIFY(w->groupOutputSetting.workFolder.isEmpty());
    QVERIFY(!w->exportRunner()->isRunning());

    // Nothing is handed to the player (no hand-back is pending); edit mode stays for
    // another try.
    QVERIFY(!w->exportOutputPending);
    QCOMPARE(w->mainDashcam()->getMediaPath(), path("one.mp4"));
    QCOMPARE(w->playlist()->getListTotal(), 1);
    dialog()->form()->pvErr_btn_retry->click();
    QVERIFY(!dialog()->isVisible());
    QCOMPARE(w->currentOpMode(), EditMode);
    QVERIFY(m_warnings.isEmpty());
}

void TestMainWindowExport::missingFolderIsRefusedBeforeTheStart()
{
    makeWindow();
    addFiles({"one.mp4"});
    playRow(0);
    enterEditMode();
    QVERIFY(m_script->write(kProbe));
    confirmRange(path("missing/cut.mov"));
    // The settings page stays and says why; nothing was started.
    QCOMPARE(dialog()->currentFrame(), FrameOutputSetting);
    QVERIFY(dialog()->isVisible());
    const QString refusal = dialog()->form()->os_la_problem->text();
    QVERIFY2(namesPathAsShown(refusal, QStringLiteral("The folder %1 does not exist.").arg(path("missing")),
                              path("missing")),
             qPrintable(refusal));
    // Nothing queued starts it later.
    QCoreApplication::sendPostedEvents();
    QCOMPARE(m_script->runs(), 0);
    QVERIFY(!w->exportRunner()->isRunning());
    QCOMPARE(w->currentOpMode(), EditMode);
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

void TestMainWindowExport::windowAnswersWhileTheOutputIsChecked()
{
    // The finished output is read whole (and flushed to the disk) before it takes its
    // place: on another thread, while the page says so and the window's timers go on.
    // The check here holds until the test lets it go.
    makeWindow();
    addFiles({"one.mp4"});
    playRow(0);
    enterEditMode();
    std::atomic_bool checking{false};
    QSemaphore letGo;
    ExportOutputCheck::setCheck([&](const QString &, const ExportOutputCheck::Expectation &) {
        checking = true;
        letGo.tryAcquire(1, 60000);
        return QString();
    });
    const auto checkThe = [&](const QString &output) {
        checking = false;
        QVERIFY(m_script->write(QStringLiteral("[run 1]\n") + kProbe + "[run 2]\noutput 1000\n"));
        confirmRange(output);
        QTRY_VERIFY_WITH_TIMEOUT(checking, 10000);
        QCOMPARE(dialog()->form()->pv_la_msg->text(),
                 QStringLiteral("Checking the exported video...\nPlease Wait."));
        int ticks = 0;
        QTimer timer;
        connect(&timer, &QTimer::timeout, this, [&] { ++ticks; });
        timer.start(10);
        QTRY_VERIFY_WITH_TIMEOUT(ticks >= 5, 10000);
        QVERIFY(!QFileInfo::exists(output)); // not before it has been checked
    };

    const QString output = outDir() + "/checked.mov";
    checkThe(output);
    letGo.release();
    QTRY_COMPARE_WITH_TIMEOUT(dialog()->form()->pv_la_msg->text(), QStringLiteral("Finished."), 10000);
    QCOMPARE(contents(output), QByteArray(1000, 'v'));
    QCOMPARE(entries(outDir()), QStringList{"checked.mov"});
    QTRY_COMPARE_WITH_TIMEOUT(w->mainDashcam()->getMediaPath(), output, 10000);
    dialog()->form()->pv_btn_ok->click();

    // Closed while the check runs: the output goes with the work folder, and the
    // check's late answer moves nothing.
    playRow(0);
    enterEditMode();
    const QString closed = outDir() + "/closed.mov";
    checkThe(closed);
    w->close();
    QCOMPARE(entries(outDir()), QStringList{"checked.mov"});
    letGo.release();
    // The check's answer has come back (its watcher is gone) and was dropped.
    QTRY_VERIFY(w->findChildren<QFutureWatcherBase *>(QString(), Qt::FindDirectChildrenOnly).isEmpty());
    QCOMPARE(entries(outDir()), QStringList{"checked.mov"});
    QVERIFY(!dialog()->isVisible());
}

void TestMainWindowExport::secondExportWhileOneRuns()
{
    // Escape puts the processing page away while the export runs; the transport bar's
    // buttons then bring it back instead of starting another export, and nothing of
    // the running export is touched: it finishes and is written.
    makeWindow();
    addFiles({"one.mp4"});
    playRow(0);
    enterEditMode();
    const QString go = path("go");
    QVERIFY(
        m_script->write(QStringLiteral("[run 1]\n") + kProbe + "[run 2]\nuntil " + go + "\noutput 1000\n"));
    const QString output = outDir() + "/first.mov";
    confirmRange(output);
    QTRY_VERIFY_WITH_TIMEOUT(m_script->runs() == 2 && w->exportRunner()->isRunning(), 10000);
    const QStringList work = entries(outDir());
    QCOMPARE(work.size(), 1); // the running export's work folder
    const auto putAway = [this] {
        QTest::keyClick(dialog(), Qt::Key_Escape);
        QVERIFY(!dialog()->isVisible());
    };
    const auto showsTheRunningExport = [this] {
        QVERIFY(dialog()->isVisible());
        QCOMPARE(dialog()->currentFrame(), FrameProcess);
        QCOMPARE(dialog()->form()->la_title->text(), QStringLiteral("Process Video"));
        QVERIFY(dialog()->form()->pv_btn_ok->isHidden());
    };

    // OK, and OK on a range too short (which would ask about the range).
    putAway();
    w->transportBar()->setEditTimeRangeText("00", "01", "00", "02");
    w->transportBar()->form()->ed_btn_ok->click();
    showsTheRunningExport();
    putAway();
    w->transportBar()->setEditTimeRangeText("00", "02", "00", "02");
    w->transportBar()->form()->ed_btn_ok->click();
    showsTheRunningExport();

    // The leave question shown over it and answered No: OK gives the running export back.
    w->transportBar()->form()->ed_btn_cancel->click();
    QCOMPARE(dialog()->currentFrame(), FrameLeaveEdit);
    dialog()->form()->msLeave_btn_cancel->click();
    w->transportBar()->setEditTimeRangeText("00", "01", "00", "02");
    w->transportBar()->form()->ed_btn_ok->click();
    showsTheRunningExport();

    // Requests that reach the export jobs all the same start nothing and touch nothing.
    EditorOutputSetting_t value;
    value.outputPath = outDir() + "/second.mov";
    emit dialog()->settingFinished(value);
    emit dialog()->settingFinishedGroup(value, false);
    showsTheRunningExport();
    QCOMPARE(entries(outDir()), work);
    QCOMPARE(m_script->runs(), 2);
    QVERIFY(w->exportRunner()->isRunning());

    // The first export goes on to its end.
    QVERIFY(writeFile(go));
    QTRY_COMPARE_WITH_TIMEOUT(dialog()->form()->pv_la_msg->text(), QStringLiteral("Finished."), 10000);
    QCOMPARE(contents(output), QByteArray(1000, 'v'));
    QCOMPARE(entries(outDir()), QStringList{"first.mov"});
    QCOMPARE(m_script->runs(), 2);
    QTRY_COMPARE_WITH_TIMEOUT(w->mainDashcam()->getMediaPath(), output, 10000);
    // Once it has ended (and the output's length is known), OK opens the output settings
    // again.
    QTRY_COMPARE(w->transportBar()->form()->label_righttime->text(), QStringLiteral("00:03"));
    dialog()->form()->btn_close->click();
    w->transportBar()->setEditTimeRangeText("00", "01", "00", "02");
    w->transportBar()->form()->ed_btn_ok->click();
    QCOMPARE(dialog()->currentFrame(), FrameOutputSetting);
    QVERIFY(m_warnings.isEmpty());
}

void TestMainWindowExport::newerFileWinsOverTheHandBack()
{
    // The finished output is handed to the main player 800 ms after the finished page
    // shows; a file the user opens in that time stays in the player.
    makeWindow();
    addFiles({"one.mp4", "two.mp4"});
    playRow(rowOf("one.mp4"));
    enterEditMode();
    QVERIFY(m_script->write(QStringLiteral("[run 1]\n") + kProbe + "[run 2]\noutput 1000\n"));
    QSignalSpy handBack(dialog(), &FormDialog::mediaFileTriggered);
    // The other file is opened right after the finished page came (it comes once the
    // output has been checked, on another thread), well inside the 800 ms: the wait looks
    // at the page after each round of the window's events.
    const QString output = outDir() + "/cut.mov";
    confirmRange(output);
    QVERIFY(QTest::qWaitFor(
        [&] { return dialog()->form()->pv_la_msg->text() == QStringLiteral("Finished."); }, 10000));
    QVERIFY(handBack.isEmpty());
    emit fileTable()->cellDoubleClicked(rowOf("two.mp4"), FormList::FileColumn);
    QCOMPARE(w->mainDashcam()->getMediaPath(), path("two.mp4"));

    // The hand-back may have come while the loop above waited: count, don't wait for another.
    QTRY_VERIFY(!handBack.isEmpty());
    // The hand-back's receiver has run (a direct connection) and kept the newer file.
    QVERIFY(!w->exportOutputPending);
    QCOMPARE(w->mainDashcam()->getMediaPath(), path("two.mp4"));
    QCOMPARE(w->playlist()->getListTotal(), 2);
    // The export itself is there.
    QCOMPARE(contents(output), QByteArray(1000, 'v'));
}

void TestMainWindowExport::handedBackOutputShowsItsStart()
{
    // The finished output is loaded, not played: the position bar, its time and the
    // data panel show the output's start (its first sample) at once, not the second
    // the earlier file was left at, also once the finished page's OK returns to view
    // mode.
    makeWindow();
    const QString file = path("20261215_081500_F.MP4");
    const int novatek = 7;
    const QVector<CameraFixtures::Sample> track = CameraFixtures::track(3);
    QVERIFY(CameraFixtures::writeNovatekFile(file, novatek, CameraFixtures::novatekRecords(track, novatek)));
    w->onOpenFile_L({QUrl::fromLocalFile(file)});
    QTRY_COMPARE(w->playlist()->getListTotal(), 1);
    playRow(0);
    Dashcam *cam = w->mainDashcam();
    QVector<VideoInfo_t> samples;
    QVERIFY(cam->getVideoInfo(samples));
    QCOMPARE(samples.size(), 3);
    QLabel *time = w->form()->la_VideoCurrentTime;
    auto *sample = w->dataPanel()->findChild<QLabel *>(QStringLiteral("label_time_data"));
    QVERIFY(sample);
    mainFake()->setPosition(2400);
    emit cam->mediaPlayer()->positionChanged(2400);
    QTRY_COMPARE(time->text(), QStringLiteral("00:02"));
    QTRY_COMPARE(sample->text(), samples.at(2).runTime);

    enterEditMode();
    // An output long enough for its telemetry block to be looked for at its end.
    QVERIFY(m_script->write(QStringLiteral("[run 1]\n") + kProbe + "[run 2]\noutput 20000\n"));
    const QString output = outDir() + "/cut.mov";
    QSignalSpy described(cam, &Dashcam::durationChanged);
    confirmRange(output); // 0:01 ~ 0:02: the output's telemetry starts at the file's second 1
    QTRY_COMPARE(dialog()->form()->pv_la_msg->text(), QStringLiteral("Finished."));
    QTRY_COMPARE(cam->getMediaPath(), output);
    // The output has loaded (its length is known); no report of its position follows.
    QTRY_VERIFY(!described.isEmpty());
    QVector<VideoInfo_t> exported;
    QVERIFY(cam->getVideoInfo(exported));
    QCOMPARE(exported.value(0).runTime, samples.at(1).runTime);
    QCOMPARE(sample->text(), samples.at(1).runTime);
    QCOMPARE(time->text(), QStringLiteral("00:00"));
    QCOMPARE(w->form()->playSlider->value(), 0);

    dialog()->form()->pv_btn_ok->click();
    QCOMPARE(w->currentOpMode(), ViewMode);
    QCOMPARE(time->text(), QStringLiteral("00:00"));
    QCOMPARE(w->form()->playSlider->value(), 0);
    QCOMPARE(sample->text(), samples.at(1).runTime);

    // The scissors on it, with no seek: the edit slider's handle at its start too.
    enterEditMode();
    SliderStyle *edit = w->transportBar()->getEditSlider();
    QCOMPARE(w->transportBar()->form()->label_lefttime->text(), QStringLiteral("00:00"));
    QCOMPARE(edit->handlePixel(), edit->startPixel());
    QCOMPARE(edit->getCurrentTime(), 0);
}

void TestMainWindowExport::incompleteOutputKeepsTheEarlierFile()
{
    // ffmpeg may end with code 0 over an output a full disk cut short: the output is
    // looked at (here a file of 1000 bytes that no demuxer reads) before it moves.
    ExportOutputCheck::setCheck({});
    makeWindow();
    addFiles({"one.mp4"});
    playRow(0);
    enterEditMode();
    const QString output = outDir() + "/keep.mov";
    QVERIFY(writeFile(output, "an earlier export"));
    QVERIFY(m_script->write(QStringLiteral("[run 1]\n") + kProbe + "[run 2]\noutput 1000\nexit 0\n"));
    confirmRange(output);
    QTRY_COMPARE_WITH_TIMEOUT(dialog()->currentFrame(), FrameEditorFailed, 20000);
    QCOMPARE(m_script->runs(), 2);
    QCOMPARE(contents(output), QByteArray("an earlier export"));
    QCOMPARE(entries(outDir()), QStringList{"keep.mov"});
    // No hand-back is pending: nothing will replace the playing file.
    QVERIFY(!w->exportOutputPending);
    QCOMPARE(w->mainDashcam()->getMediaPath(), path("one.mp4"));
    QCOMPARE(w->playlist()->getListTotal(), 1);
}

void TestMainWindowExport::singleExportNeedsDiskSpace()
{
    // one.mp4: 2000 bytes, 3 s; the range 0:01 ~ 0:02 takes about a third of it.
    makeWindow();
    addFiles({"one.mp4"});
    playRow(0);
    enterEditMode();
    QStringList asked;
    qint64 freeBytes = 600;
    TripExportJobs::setAvailableBytesSource([&asked, &freeBytes](const QString &folder) {
        asked << folder;
        return freeBytes;
    });
    const QString output = outDir() + "/cut.mov";
    QVERIFY(writeFile(output, "an earlier export"));
    QVERIFY(m_script->write(QStringLiteral("[run 1]\n") + kProbe + "[run 2]\noutput 1000\n"));
    confirmRange(output);
    QCOMPARE(asked, QStringList{outDir()});
    QCOMPARE(dialog()->currentFrame(), FrameDiskError);
    QVERIFY(dialog()->isVisible());
    QCOMPARE(dialog()->form()->pvErr_la_msg->text(),
             QStringLiteral("Insufficient disk space.\nPlease re-select the output/destination drive."));
    // Nothing queued starts it later.
    QCoreApplication::sendPostedEvents();
    QCOMPARE(m_script->runs(), 0);
    QVERIFY(!w->exportRunner()->isRunning());
    QCOMPARE(entries(outDir()), QStringList{"cut.mov"});
    QCOMPARE(contents(output), QByteArray("an earlier export"));
    QCOMPARE(w->currentOpMode(), EditMode);

    // Room for the estimate: the export runs.
    dialog()->form()->pvErr_btn_retry->click();
    freeBytes = 700;
    confirmRange(output);
    QTRY_COMPARE_WITH_TIMEOUT(dialog()->form()->pv_la_msg->text(), QStringLiteral("Finished."), 10000);
    QCOMPARE(contents(output), QByteArray(1000, 'v'));
}

// After an export that failed, OK on the failure page and OK in edit mode bring back the
// settings page as it was sent for the same range: the typed path and the ticked boxes.
// A finished export, or another range, gets a new proposal.
void TestMainWindowExport::retryKeepsTheTypedSettings()
{
    makeWindow();
    addFiles({"one.mp4"});
    playRow(0);
    enterEditMode();
    const QString failing = QStringLiteral("[run %1]\n") + kProbe +
                            "[run %2]\nstderr Error opening output files: Invalid argument\\n\nexit 1\n";
    QVERIFY(m_script->write(failing.arg(1).arg(2) + "[run 3]\n" + kProbe + "[run 4]\noutput 1000\n" +
                            failing.arg(5).arg(6)));
    const QString typed = outDir() + "/for the insurance.mov";
    const auto askForSettings = [this](const QString &start) {
        w->transportBar()->setEditTimeRangeText("00", start, "00", "02");
        w->transportBar()->form()->ed_btn_ok->click();
        QCOMPARE(dialog()->currentFrame(), FrameOutputSetting);
    };
    const auto sendTyped = [this, &typed] {
        dialog()->form()->os_le->setText(typed);
        dialog()->form()->os_cb_removeAudio->setChecked(true);
        dialog()->form()->os_cb_removeGPS->setChecked(true);
        dialog()->form()->os_btn_ok->click();
        QTRY_COMPARE_WITH_TIMEOUT(dialog()->currentFrame(), FrameEditorFailed, 10000);
        dialog()->form()->pvErr_btn_retry->click();
        QCOMPARE(w->currentOpMode(), EditMode);
    };
    // The proposal: the folder of the playing recording, a new name.
    const auto isProposal = [this](const QString &folder, const QString &number) {
        const QString shown = dialog()->form()->os_le->text();
        return QFileInfo(shown).path() == folder && shown.endsWith("_EditVideo_" + number + ".mov");
    };

    askForSettings("01");
    QVERIFY2(isProposal(m_dir->path(), "001"), qPrintable(dialog()->form()->os_le->text()));
    sendTyped();

    // The same range again: the page as it was sent; the retry writes the typed path.
    askForSettings("01");
    QCOMPARE(dialog()->form()->os_le->text(), typed);
    QVERIFY(dialog()->form()->os_cb_removeAudio->isChecked());
    QVERIFY(dialog()->form()->os_cb_removeGPS->isChecked());
    dialog()->form()->os_btn_ok->click();
    QTRY_COMPARE_WITH_TIMEOUT(dialog()->form()->pv_la_msg->text(), QStringLiteral("Finished."), 10000);
    QCOMPARE(contents(typed), QByteArray(1000, 'v'));
    // Handed to the player before the recording is played again.
    QTRY_COMPARE_WITH_TIMEOUT(w->mainDashcam()->getMediaPath(), typed, 10000);
    dialog()->form()->pv_btn_ok->click();
    QCOMPARE(w->currentOpMode(), ViewMode);

    // After the finished export: a new proposal for the same recording and range.
    playRow(0);
    enterEditMode();
    askForSettings("01");
    QVERIFY2(isProposal(m_dir->path(), "002"), qPrintable(dialog()->form()->os_le->text()));
    sendTyped();
    // Another range after a failure: a new proposal too.
    askForSettings("00");
    QVERIFY2(isProposal(m_dir->path(), "002"), qPrintable(dialog()->form()->os_le->text()));
    QVERIFY(dialog()->form()->os_cb_removeAudio->isChecked()); // the boxes keep their ticks
    dialog()->form()->os_btn_cancel->click();
    QCOMPARE(m_script->runs(), 6);
}

// ---- the trip export ----

// Selects the rows of these files and presses the playlist's Group button; returns the
// number of trip rows it made.
int TestMainWindowExport::groupRows(const QStringList &names)
{
    QList<int> rows;
    for (const QString &name : names)
        rows << rowOf(name);
    QTableWidget *table = fileTable();
    const int before = table->rowCount();
    if (!MainWindowTest::groupRows(w, rows))
        return -1;
    return table->rowCount() - before;
}

void TestMainWindowExport::playTrip(int row)
{
    QVERIFY(row >= 0);
    playRow(row);
    QVERIFY(w->playlist()->curFileIsGroup());
}

void TestMainWindowExport::confirmTrip(const QString &start, const QString &end, const QString &output,
                                       bool pip)
{
    enterEditMode();
    const QStringList s = start.split(':'), e = end.split(':');
    w->transportBar()->setEditTimeRangeText(s.at(0), s.at(1), e.at(0), e.at(1));
    w->transportBar()->form()->ed_btn_ok->click();
    QCOMPARE(dialog()->currentFrame(), FrameOutputSetting);
    dialog()->form()->os_le->setText(output);
    dialog()->form()->os_cb_right->setChecked(pip);
    dialog()->form()->os_btn_ok->click();
}

void TestMainWindowExport::recordStepStarts()
{
    connect(w->exportRunner(), &FFmpeg_editor_p::started, this, [this] {
        StepStart start;
        start.status = w->exportRunner()->getGroupStatus();
        start.work = entries(w->groupOutputSetting.workFolder);
        const QString list = w->groupOutputSetting.workFolder + "clip.txt";
        start.list = QFile::exists(list) ? contents(list) : QByteArray();
        start.duration = w->exportRunner()->getDuration();
        m_starts << start;
    });
}

void TestMainWindowExport::tripOfThreeFiles()
{
    // Three 60-s files grouped into a trip, exported from 0:50 to 2:10.
    m_durationMs = 60000;
    makeWindow();
    addFiles({"A1_F.MP4", "A2_F.MP4", "A3_F.MP4"});
    QCOMPARE(groupRows({"A1_F.MP4", "A2_F.MP4", "A3_F.MP4"}), 1);
    playTrip(rowOf("A1_F.MP4(3)"));
    QVERIFY(m_script->write(tripScript(path("argv-%n"))));
    recordStepStarts();
    const QString output = outDir() + "/trip.mov";
    QVERIFY(writeFile(output, "an earlier export"));
    confirmTrip("0:50", "2:10", output);
    // The finished page comes once the output has been checked and moved into place.
    QTRY_COMPARE_WITH_TIMEOUT(dialog()->form()->pv_la_msg->text(), QStringLiteral("Finished."), 20000);
    QCOMPARE(dialog()->form()->pv_la_progress->text(), QStringLiteral("100%"));

    // Three probes, three cuts, one join.
    QCOMPARE(m_script->runs(), 7);
    for (int n = 1; n <= 3; ++n)
        QCOMPARE(FakeTranscoder::readArgv(path(QString("argv-%1").arg(n))),
                 QStringList({"-i", path(QString("A%1_F.MP4").arg(n))}));
    const QStringList cut0 = FakeTranscoder::readArgv(path("argv-4"));
    const QStringList cut1 = FakeTranscoder::readArgv(path("argv-5"));
    const QStringList cut2 = FakeTranscoder::readArgv(path("argv-6"));
    const QStringList join = FakeTranscoder::readArgv(path("argv-7"));
    const QString work = QFileInfo(cut0.last()).path() + "/";
    QVERIFY2(work.startsWith(outDir() + "/.zentrok-export-"), qPrintable(work));
    QCOMPARE(cut0.mid(0, 6), QStringList({"-i", path("A1_F.MP4"), "-ss", "50", "-t", "10"}));
    QCOMPARE(cut1.mid(0, 3), QStringList({"-i", path("A2_F.MP4"), "-filter_complex"}));
    QCOMPARE(cut2.mid(0, 6), QStringList({"-i", path("A3_F.MP4"), "-ss", "0", "-t", "10"}));
    for (const QStringList &cut : {cut0, cut1, cut2}) {
        // Scaled to the probes' width, the audio carried, re-encoded.
        QVERIFY(cut.contains("[0]scale=w=1920:h=-1:force_original_aspect_ratio=decrease [body2]"));
        QCOMPARE(cut.mid(cut.indexOf("-map"), 6),
                 QStringList({"-map", "[body2]", "-map", "0:a", "-c:a", "copy"}));
        QVERIFY(cut.contains("xvid"));
    }
    QCOMPARE(QStringList({cut0.last(), cut1.last(), cut2.last()}),
             QStringList({work + "temp1_main_0.mov", work + "temp1_main_1.mov", work + "temp1_main_2.mov"}));
    QCOMPARE(join.mid(0, 6), QStringList({"-f", "concat", "-safe", "0", "-i", work + "clip.txt"}));
    QCOMPARE(join.last(), work + "export_trip.mov");

    // The step statuses; the middle file's and the join's durations for the progress;
    // the list the join read.
    QCOMPARE(m_starts.size(), 4);
    QCOMPARE(QList<int>({m_starts[0].status, m_starts[1].status, m_starts[2].status, m_starts[3].status}),
             QList<int>({StepMainFile, StepMainFile, StepMainLast, StepFinal}));
    QCOMPARE(m_starts[1].duration, 60);
    QCOMPARE(m_starts[3].duration, 80);
    QCOMPARE(m_starts[3].list, QString("file '%1temp1_main_0.mov'\r\nfile '%1temp1_main_1.mov'\r\n"
                                       "file '%1temp1_main_2.mov'\r\n")
                                   .arg(work)
                                   .toUtf8());

    // The record the runner wrote the trip block from.
    const GroupOutputSetting_t trip = w->exportRunner()->currentGroupOutputSetting();
    QCOMPARE(trip.mainFiles, QStringList({path("A1_F.MP4"), path("A2_F.MP4"), path("A3_F.MP4")}));
    QCOMPARE(trip.mainStartIndex, 0);
    QCOMPARE(trip.startSecond, 50);
    QCOMPARE(trip.mainEndIndex, 2);
    QCOMPARE(trip.endSecond, 10);
    QCOMPARE(trip.mainLength, 10);
    QCOMPARE(trip.prevFileSeconds, 60);
    QCOMPARE(w->lastSegmentOrdinal, 2);

    // The output replaced the earlier file only now; nothing else is left.
    QVERIFY(contents(output).startsWith(QByteArray(1000, 'v')));
    QCOMPARE(entries(outDir()), QStringList{"trip.mov"});
    QVERIFY(!QFile::exists(sharedList()));
    QTRY_COMPARE_WITH_TIMEOUT(w->mainDashcam()->getMediaPath(), output, 10000);
}

void TestMainWindowExport::tripPictureInPicture_data()
{
    QTest::addColumn<bool>("frontSound");
    QTest::addColumn<bool>("rearSound");
    QTest::newRow("both cameras with sound") << true << true;
    // The output carries the large camera's sound: the inset camera's files decide nothing.
    QTest::newRow("rear camera without sound") << true << false;
    QTest::newRow("front camera without sound") << false << true;
}

void TestMainWindowExport::tripPictureInPicture()
{
    // A front and a rear trip of three 60-s files each, the rear as inset at the
    // bottom right.
    QFETCH(bool, frontSound);
    QFETCH(bool, rearSound);
    m_durationMs = 60000;
    makeWindow(true);
    const QStringList front{"A1_F.MP4", "A2_F.MP4", "A3_F.MP4"}, rear{"A1_R.MP4", "A2_R.MP4", "A3_R.MP4"};
    addFiles(front + rear);
    QCOMPARE(groupRows(front + rear), 2);
    playTrip(rowOf("A1_F.MP4(3)"));
    QTRY_COMPARE_WITH_TIMEOUT(w->secondDashcam()->getMediaPath(), path("A1_R.MP4"), 10000);
    QVERIFY(w->playlist()->getSubIndexMark());
    w->triggerMenu(w->form()->menuLocation->actions().at(7));
    // Probes of files without sound: runs 1 to 3 (front), 8 to 10 (rear).
    QString silentProbes;
    for (int run : {1, 2, 3, 8, 9, 10})
        if ((run < 8 && !frontSound) || (run >= 8 && !rearSound))
            silentProbes +=
                QString("[run %1]\nargv %2\nstderr   Stream #0:0: Video: h264, yuv420p, 1920x1080\\n\n")
                    .arg(run)
                    .arg(path("argv-%n"));
    QVERIFY(m_script->write(tripScript(path("argv-%n"), silentProbes)));
    recordStepStarts();
    confirmTrip("0:50", "2:10", outDir() + "/pip.mov", true);
    QTRY_COMPARE_WITH_TIMEOUT(dialog()->form()->pv_la_progress->text(), QStringLiteral("100%"), 30000);

    // Main pass: 3 probes, 3 cuts, join; inset pass: 3 probes, 3 cuts, join; the mix.
    QCOMPARE(m_script->runs(), 15);
    QList<int> statuses;
    for (const StepStart &s : m_starts)
        statuses << s.status;
    QCOMPARE(statuses, QList<int>({1, 1, 2, 3, 4, 4, 5, 6, 7}));
    for (int n = 8; n <= 10; ++n)
        QCOMPARE(FakeTranscoder::readArgv(path(QString("argv-%1").arg(n))),
                 QStringList({"-i", path(QString("A%1_R.MP4").arg(n - 7))}));
    const QStringList mainJoin = FakeTranscoder::readArgv(path("argv-7"));
    const QString work = QFileInfo(mainJoin.last()).path() + "/";
    QCOMPARE(mainJoin.last(), work + "temp2_main.mov");
    const QStringList insetCut0 = FakeTranscoder::readArgv(path("argv-11"));
    const QStringList insetCut2 = FakeTranscoder::readArgv(path("argv-13"));
    QCOMPARE(insetCut0.mid(0, 6), QStringList({"-i", path("A1_R.MP4"), "-ss", "50", "-t", "10"}));
    QCOMPARE(insetCut0.last(), work + "temp1_sub_0.mov");
    QCOMPARE(insetCut2.mid(0, 6), QStringList({"-i", path("A3_R.MP4"), "-ss", "0", "-t", "10"}));
    QCOMPARE(insetCut2.last(), work + "temp1_sub_2.mov");
    QCOMPARE(FakeTranscoder::readArgv(path("argv-14")).last(), work + "temp2_sub.mov");
    // Each pass carries the sound its own files have.
    QCOMPARE(FakeTranscoder::readArgv(path("argv-4")).contains("0:a"), frontSound);
    QCOMPARE(mainJoin.contains("0:a"), frontSound);
    QCOMPARE(insetCut0.contains("0:a"), rearSound);

    // The main segments are gone before the inset pass cuts, the inset segments before
    // the mix; each join read its own pass's list.
    QVERIFY(m_starts[4].work.contains("temp2_main.mov"));
    QVERIFY(m_starts[4].work.filter("temp1_main_").isEmpty());
    QVERIFY(m_starts[3].list.contains("temp1_main_2.mov'\r\n"));
    QVERIFY(m_starts[7].list.startsWith("file '" + work.toUtf8() + "temp1_sub_0.mov'\r\n"));
    QVERIFY(m_starts[8].work.filter("temp1_sub_").isEmpty());
    QVERIFY(m_starts[8].work.contains("temp2_sub.mov"));

    // The mix: lengths 10 + 10 + 60, the inset in every picture (no window), an endless
    // white frame, the large camera's audio.
    const GroupOutputSetting_t trip = w->groupOutputSetting;
    QCOMPARE(trip.mainLength, 10);
    QCOMPARE(trip.subLength, 10);
    QCOMPARE(trip.subStartIndex, 0);
    QCOMPARE(trip.subEndIndex, 2);
    QCOMPARE(trip.subFiles, QStringList({path("A1_R.MP4"), path("A2_R.MP4"), path("A3_R.MP4")}));
    QCOMPARE(m_starts[8].duration, 80);
    const ExportJobs::PipGeometry g =
        ExportJobs::pipGeometry(QSize(1920, 1080), w->mainDashcam()->widget()->height());
    const QStringList mixInput{
        "-i", work + "temp2_main.mov",
        "-i", work + "temp2_sub.mov",
        "-f", "lavfi",
        "-i", QString("color=white:%1x%2,format=rgb24").arg(g.frameWidth).arg(g.frameHeight)};
    const QStringList sound{"-map", "0:a", "-c:a", "copy"};
    const QStringList graph{"-filter_complex",
                            TripExportJobs::mixGraph(7, g, TripExportJobs::insetInEveryPicture), "-map",
                            "[body2]"};
    const QStringList tail{"-vtag", "xvid", "-qscale:v", "6", "-c:v", "mpeg4", work + "export_pip.mov"};
    QCOMPARE(FakeTranscoder::readArgv(path("argv-15")),
             mixInput + graph + (frontSound ? sound : QStringList()) + tail);
    QCOMPARE(entries(outDir()), QStringList{"pip.mov"});
    QVERIFY(!QFile::exists(sharedList()));
    QVERIFY(m_warnings.isEmpty());
}

void TestMainWindowExport::tripInsetLongerThanLarge()
{
    // Two front files, three rear ones: the lists stay as they are, the inset pass
    // locates the range in its own files, and the inset is in every picture.
    m_durationMs = 60000;
    makeWindow(true);
    const QStringList front{"A1_F.MP4", "A2_F.MP4"}, rear{"A1_R.MP4", "A2_R.MP4", "A3_R.MP4"};
    addFiles(front + rear);
    QCOMPARE(groupRows(front + rear), 2);
    playTrip(rowOf("A1_F.MP4(2)"));
    QTRY_COMPARE_WITH_TIMEOUT(w->secondDashcam()->getMediaPath(), path("A1_R.MP4"), 10000);
    w->triggerMenu(w->form()->menuLocation->actions().at(0));
    QVERIFY(m_script->write(tripScript(path("argv-%n"))));
    recordStepStarts();
    confirmTrip("0:50", "1:30", outDir() + "/pip.mov", true);
    QTRY_COMPARE_WITH_TIMEOUT(dialog()->form()->pv_la_progress->text(), QStringLiteral("100%"), 30000);

    // 2 probes, 2 cuts, join; 3 probes, 2 cuts, join; mix.
    QCOMPARE(m_script->runs(), 12);
    const GroupOutputSetting_t trip = w->groupOutputSetting;
    QCOMPARE(trip.mainFiles, QStringList({path("A1_F.MP4"), path("A2_F.MP4")}));
    QCOMPARE(trip.subFiles, QStringList({path("A1_R.MP4"), path("A2_R.MP4"), path("A3_R.MP4")}));
    QCOMPARE(w->surplusSeconds, 0);
    QCOMPARE(trip.mainLength, 10);
    QCOMPARE(trip.subEndIndex, 1);
    QCOMPARE(trip.subLength, 30);
    QCOMPARE(FakeTranscoder::readArgv(path("argv-9")).mid(0, 6),
             QStringList({"-i", path("A1_R.MP4"), "-ss", "50", "-t", "10"}));
    QCOMPARE(FakeTranscoder::readArgv(path("argv-10")).mid(0, 6),
             QStringList({"-i", path("A2_R.MP4"), "-ss", "0", "-t", "30"}));
    // Progress 10 + 30; the inset's 40 s hold the output's: in every picture.
    QCOMPARE(m_starts.last().duration, 40);
    const ExportJobs::PipGeometry g =
        ExportJobs::pipGeometry(QSize(1920, 1080), w->mainDashcam()->widget()->height());
    const QStringList mix = FakeTranscoder::readArgv(path("argv-12"));
    QCOMPARE(mix.at(mix.indexOf("-filter_complex") + 1),
             TripExportJobs::mixGraph(0, g, TripExportJobs::insetInEveryPicture));
}

void TestMainWindowExport::tripInsetInStep_data()
{
    // A front trip of three 60-s files, exported from 0:50 to 2:10 (80 s), with rear
    // trips of other shapes. Each inset cut is the range as the rear files hold it.
    QTest::addColumn<int>("rearCount");
    QTest::addColumn<QString>("rearDuration");         // the rear members' playlist duration
    QTest::addColumn<QList<QStringList>>("insetCuts"); // -ss and -t, or "whole"
    QTest::addColumn<int>("window");                   // the inset's seconds, when shorter than the output's
    const int every = TripExportJobs::insetInEveryPicture;
    // Two rear files: 10 s of the first, the second to its end; 70 s of inset.
    QTest::newRow("shorter rear trip")
        << 2 << "00:01:00" << QList<QStringList>{{"50", "10"}, {"0", "60"}} << 70;
    // Rear files of 55 s: 5 s of the first, the second whole, 20 s of the third.
    QTest::newRow("rear members of 55 s")
        << 3 << "00:00:55" << QList<QStringList>{{"50", "5"}, {"whole"}, {"0", "20"}} << every;
    QTest::newRow("longer rear trip")
        << 4 << "00:01:00" << QList<QStringList>{{"50", "10"}, {"whole"}, {"0", "10"}} << every;
}

void TestMainWindowExport::tripInsetInStep()
{
    QFETCH(int, rearCount);
    QFETCH(QString, rearDuration);
    QFETCH(QList<QStringList>, insetCuts);
    QFETCH(int, window);
    m_durationMs = 60000;
    makeWindow(true);
    const QStringList front{"A1_F.MP4", "A2_F.MP4", "A3_F.MP4"};
    QStringList rear;
    for (int k = 1; k <= rearCount; ++k)
        rear << QString("A%1_R.MP4").arg(k);
    addFiles(front + rear);
    for (const QString &name : rear)
        fileTable()->item(rowOf(name), FormList::DurationColumn)->setText(rearDuration);
    QCOMPARE(groupRows(front + rear), 2);
    playTrip(rowOf("A1_F.MP4(3)"));
    QTRY_COMPARE_WITH_TIMEOUT(w->secondDashcam()->getMediaPath(), path("A1_R.MP4"), 10000);
    QVERIFY(w->playlist()->getSubIndexMark());
    w->triggerMenu(w->form()->menuLocation->actions().at(7));
    QVERIFY(m_script->write(tripScript(path("argv-%n"))));
    confirmTrip("0:50", "2:10", outDir() + "/pip.mov", true);
    // The finished page comes once the output has been checked and moved into place.
    QTRY_COMPARE_WITH_TIMEOUT(dialog()->form()->pv_la_msg->text(), QStringLiteral("Finished."), 30000);
    QCOMPARE(dialog()->form()->pv_la_progress->text(), QStringLiteral("100%"));

    // The inset cuts, in the order of the rear files, each inside its own file.
    const int runs = m_script->runs();
    QList<QStringList> cuts;
    for (int n = 1; n <= runs; ++n) {
        const QStringList args = FakeTranscoder::readArgv(path(QString("argv-%1").arg(n)));
        if (!args.isEmpty() && QFileInfo(args.last()).fileName().startsWith("temp1_sub_"))
            cuts << args;
    }
    QCOMPARE(cuts.size(), insetCuts.size());
    for (int k = 0; k < cuts.size(); ++k) {
        const QStringList &cut = cuts.at(k);
        QCOMPARE(cut.mid(0, 2), QStringList({"-i", path(rear.at(k))}));
        QCOMPARE(QFileInfo(cut.last()).fileName(), QString("temp1_sub_%1.mov").arg(k));
        if (insetCuts.at(k) == QStringList{"whole"}) {
            QCOMPARE(cut.at(2), QStringLiteral("-filter_complex"));
            QVERIFY(!cut.contains("-t"));
        } else {
            QCOMPARE(cut.mid(2, 4), QStringList({"-ss", insetCuts.at(k).at(0), "-t", insetCuts.at(k).at(1)}));
        }
    }

    // The mix shows the inset for as long as the inset video lasts, in every picture
    // when it holds the whole range.
    const ExportJobs::PipGeometry g =
        ExportJobs::pipGeometry(QSize(1920, 1080), w->mainDashcam()->widget()->height());
    const QStringList mix = FakeTranscoder::readArgv(path(QString("argv-%1").arg(runs)));
    QCOMPARE(mix.at(mix.indexOf("-filter_complex") + 1), TripExportJobs::mixGraph(7, g, window));
    QCOMPARE(entries(outDir()), QStringList{"pip.mov"});
    QVERIFY(m_warnings.isEmpty());
}

void TestMainWindowExport::tripInsetAfterItsTripEnded()
{
    // A rear trip that has ended where the range starts has no inset to give: after the
    // main pass and the rear probes the export fails instead of cutting past the end of
    // a rear file, and leaves nothing behind.
    m_durationMs = 60000;
    makeWindow(true);
    const QStringList front{"A1_F.MP4", "A2_F.MP4", "A3_F.MP4"}, rear{"A1_R.MP4", "A2_R.MP4"};
    addFiles(front + rear);
    QCOMPARE(groupRows(front + rear), 2);
    playTrip(rowOf("A1_F.MP4(3)"));
    QTRY_COMPARE_WITH_TIMEOUT(w->secondDashcam()->getMediaPath(), path("A1_R.MP4"), 10000);
    w->triggerMenu(w->form()->menuLocation->actions().at(7));
    QVERIFY(m_script->write(tripScript(path("argv-%n"))));
    confirmTrip("2:10", "2:50", outDir() + "/pip.mov", true);
    QTRY_COMPARE_WITH_TIMEOUT(dialog()->currentFrame(), FrameEditorFailed, 30000);
    QCOMPARE(m_script->runs(), 3 + 1 + 1 + 2); // front probes, cut, join; rear probes
    QCOMPARE(entries(outDir()), QStringList());
    QVERIFY(!QFile::exists(sharedList()));
    QVERIFY(m_warnings.isEmpty());
}

void TestMainWindowExport::tripRefusals_data()
{
    QTest::addColumn<qint64>("freeMiB");
    QTest::addColumn<bool>("twoCameras");
    QTest::addColumn<int>("frame"); // -1: the export proceeds
    QTest::newRow("1200MB trip, 5000 MiB free") << qint64(5000) << false << int(FrameDiskError);
    QTest::newRow("1200MB trip, 5400 MiB free") << qint64(5400) << false << -1;
    QTest::newRow("files of two camera types") << qint64(1000000) << true << int(FrameDeviceError);
}

void TestMainWindowExport::tripRefusals()
{
    QFETCH(qint64, freeMiB);
    QFETCH(bool, twoCameras);
    QFETCH(int, frame);
    makeWindow();
    const QStringList names{"A1_F.MP4", "A2_F.MP4", "A3_F.MP4"};
    addFiles(names);
    // Members of 400 MiB each (sparse files; the trip row sums their sizes), listed so.
    const qint64 memberBytes = qint64(400) * 1048576;
    for (const QString &name : names) {
        QFile member(path(name));
        QVERIFY(member.resize(memberBytes));
    }
    if (twoCameras) { // the second file is a Novatek camera's
        QVector<QByteArray> records;
        for (const CameraFixtures::Sample &s : CameraFixtures::track(3))
            records << CameraFixtures::novatekRecordBytes(CameraFixtures::novatekFromSample(s, 7), 7);
        QVERIFY(QFile::remove(path("A2_F.MP4")));
        QVERIFY(CameraFixtures::writeBaseFile(path("A2_F.MP4"), memberBytes));
        QVERIFY(CameraFixtures::appendNovatekTelemetry(path("A2_F.MP4"), 7, records));
    }
    for (int row = 0; row < 3; ++row)
        fileTable()->item(row, FormList::SizeColumn)->setText("400MB");
    QCOMPARE(groupRows(names), 1);
    playTrip(rowOf("A1_F.MP4(3)"));
    QCOMPARE(w->playlist()->getCurSelectSize(), QStringLiteral("1200MB"));

    QStringList asked;
    TripExportJobs::setAvailableBytesSource([&asked, freeMiB](const QString &folder) {
        asked << folder;
        return freeMiB * 1048576;
    });
    QVERIFY(m_script->write(tripScript(path("argv-%n"))));
    confirmTrip("0:01", "0:05", outDir() + "/trip.mov");
    QCOMPARE(asked.value(0), outDir());

    if (frame < 0) { // the probes start, the export runs to its end
        QVERIFY(m_script->runs() >= 1 || w->exportRunner()->isRunning());
        QTRY_COMPARE_WITH_TIMEOUT(dialog()->form()->pv_la_progress->text(), QStringLiteral("100%"), 20000);
        QCOMPARE(entries(outDir()), QStringList{"trip.mov"});
        return;
    }
    QCOMPARE(dialog()->currentFrame(), FrameName_e(frame));
    QVERIFY(dialog()->isVisible());
    QCOMPARE(dialog()->size(), QSize(700, 350));
    const QString text = dialog()->form()->pvErr_la_msg->text();
    if (frame == FrameDiskError)
        QCOMPARE(text,
                 QStringLiteral("Insufficient disk space.\nPlease re-select the output/destination drive."));
    else
        QVERIFY2(text.startsWith("Unable to edit.Video Clips Grouping not matched\n") &&
                     text.contains("same device"),
                 qPrintable(text));
    // No probe, nothing left behind, nothing loaded; edit mode stays.
    // Nothing queued starts it later.
    QCoreApplication::sendPostedEvents();
    QCOMPARE(m_script->runs(), 0);
    QVERIFY(!w->exportRunner()->isRunning());
    QCOMPARE(entries(outDir()), QStringList());
    QVERIFY(!QFile::exists(sharedList()));
    QCOMPARE(w->currentOpMode(), EditMode);
}

void TestMainWindowExport::tripFailures_data()
{
    QTest::addColumn<QString>("sections");
    QTest::addColumn<int>("runs");
    const QString fail = "[run %1]\noutput 500\n%2\n";
    QTest::newRow("a middle cut fails") << fail.arg(5).arg("exit 1") << 5;
    QTest::newRow("the first cut crashes") << fail.arg(4).arg("abort") << 4;
    QTest::newRow("the join fails") << fail.arg(7).arg("exit 1") << 7;
    QTest::newRow("the join writes nothing") << QString("[run 7]\nexit 0\n") << 7;
    // The trip block then cannot hold the member's seconds.
    QTest::newRow("a member disappears during the join") << QString("[run 7]\nremove %A2\noutput 500\n") << 7;
}

void TestMainWindowExport::tripFailures()
{
    QFETCH(QString, sections);
    QFETCH(int, runs);
    makeWindow();
    const QStringList names{"A1_F.MP4", "A2_F.MP4", "A3_F.MP4"};
    addFiles(names);
    QCOMPARE(groupRows(names), 1);
    playTrip(rowOf("A1_F.MP4(3)"));
    const QString output = outDir() + "/trip.mov";
    QVERIFY(writeFile(output, "keep me"));
    sections.replace("%A2", path("A2_F.MP4"));
    QVERIFY(m_script->write(tripScript(path("argv-%n"), sections)));
    recordStepStarts();
    confirmTrip("0:01", "0:08", output);
    QTRY_COMPARE_WITH_TIMEOUT(dialog()->currentFrame(), FrameEditorFailed, 20000);
    QCOMPARE(m_script->runs(), runs);
    if (sections.contains("remove"))
        QVERIFY2(w->exportRunner()->failureText().contains(path("A2_F.MP4")),
                 qPrintable(w->exportRunner()->failureText()));
    if (runs == 7) // the join had its list
        QVERIFY(m_starts.last().list.contains("temp1_main_2.mov"));

    // Nothing left behind, nothing loaded, the user's file as it was.
    QCOMPARE(contents(output), QByteArray("keep me"));
    QCOMPARE(entries(outDir()), QStringList{"trip.mov"});
    QVERIFY(!QFile::exists(sharedList()));
    QVERIFY(!w->exportRunner()->isRunning());
    QCOMPARE(w->exportRunner()->getGroupStatus(), int(StepSingle));
    // No hand-back is pending: nothing will replace the playing file.
    QVERIFY(!w->exportOutputPending);
    QCOMPARE(w->mainDashcam()->getMediaPath(), path("A1_F.MP4"));
    QCOMPARE(w->playlist()->getListTotal(), 4);
    QVERIFY(m_warnings.isEmpty());
}

void TestMainWindowExport::tripDeadEnds()
{
    makeWindow();
    const QStringList names{"A1_F.MP4", "A2_F.MP4", "A3_F.MP4"};
    addFiles(names + QStringList{"single.mp4"});
    QCOMPARE(groupRows(names), 1);
    QVERIFY(m_script->write(tripScript(path("argv-%n"))));
    const auto failed = [this] {
        QTRY_COMPARE_WITH_TIMEOUT(dialog()->currentFrame(), FrameEditorFailed, 10000);
        QCOMPARE(m_script->runs(), 0);
        QCOMPARE(entries(outDir()).filter(".zentrok-export"), QStringList());
        dialog()->form()->pvErr_btn_retry->click();
    };

    // A trip export asked for a row that is no trip: no member list.
    playRow(rowOf("single.mp4"));
    EditorOutputSetting_t value;
    value.outputPath = outDir() + "/trip.mov";
    dialog()->processVideoMode(EditorProcessing);
    emit dialog()->settingFinishedGroup(value, false);
    failed();

    // A probe asked beyond the trip's list.
    dialog()->processVideoMode(EditorProcessing);
    w->onGetIndexVideoGroupInfo(3, false);
    failed();

    // An output folder whose name holds a line break: no line of the list could name
    // the segments.
    playTrip(rowOf("A1_F.MP4(3)"));
    QVERIFY(QDir().mkpath(outDir() + "/two\nlines"));
    confirmTrip("0:01", "0:08", outDir() + "/two\nlines/trip.mov");
    failed();
    QCOMPARE(entries(outDir() + "/two\nlines"), QStringList());

    // An output that names a file of the trip: refused, the recording untouched.
    const QByteArray recording = contents(path("A2_F.MP4"));
    dialog()->form()->os_le->setText(path("A2_F.MP4"));
    dialog()->processVideoMode(EditorProcessing);
    value.outputPath = path("A2_F.MP4");
    emit dialog()->settingFinishedGroup(value, false);
    failed();
    QCOMPARE(contents(path("A2_F.MP4")), recording);
    w->onEditCancel();

    // After all that, the next trip export runs and finishes.
    confirmTrip("0:01", "0:08", outDir() + "/trip.mov");
    QTRY_COMPARE_WITH_TIMEOUT(dialog()->form()->pv_la_progress->text(), QStringLiteral("100%"), 20000);
    QCOMPARE(m_script->runs(), 7);
    QVERIFY(m_warnings.isEmpty());
}

void TestMainWindowExport::tripMixNeedsALocation()
{
    // Picture in picture without a marked Location entry: both passes run, then the
    // failure page instead of the mix (and no "path is Null" box).
    makeWindow(true);
    const QStringList front{"A1_F.MP4", "A2_F.MP4"}, rear{"A1_R.MP4", "A2_R.MP4"};
    addFiles(front + rear);
    QCOMPARE(groupRows(front + rear), 2);
    playTrip(rowOf("A1_F.MP4(2)"));
    QTRY_COMPARE_WITH_TIMEOUT(w->secondDashcam()->getMediaPath(), path("A1_R.MP4"), 10000);
    for (QAction *a : w->form()->menuLocation->actions())
        a->setIcon(QIcon(QStringLiteral(":/image/menubarMarkSpacing")));
    QVERIFY(m_script->write(tripScript(path("argv-%n"))));
    confirmTrip("0:01", "0:05", outDir() + "/pip.mov", true);
    QTRY_COMPARE_WITH_TIMEOUT(dialog()->currentFrame(), FrameEditorFailed, 20000);
    QCOMPARE(m_script->runs(), 10);
    QVERIFY(m_warnings.isEmpty());
    // The runner is out of the trip's chain, ready for the next export.
    QCOMPARE(w->exportRunner()->getGroupStatus(), int(StepSingle));
    QVERIFY(!w->exportRunner()->isListMode());
    QCOMPARE(entries(outDir()), QStringList());
    QVERIFY(!QFile::exists(sharedList()));
}

void TestMainWindowExport::tripWithoutAnInsetTrip_data()
{
    QTest::addColumn<bool>("rearFiles");
    QTest::addColumn<bool>("insetAsked"); // a request that asks for the inset all the same
    // The rear files are rows of their own, not a trip; the first front file was
    // played with its rear partner before the front files were grouped.
    QTest::newRow("front files grouped alone") << true << false;
    QTest::newRow("front files only") << false << false;
    QTest::newRow("front files grouped alone, inset asked for") << true << true;
    QTest::newRow("front files only, inset asked for") << false << true;
}

void TestMainWindowExport::tripWithoutAnInsetTrip()
{
    // In dual view a trip whose other camera has no trip is offered no picture in
    // picture: the box is disabled and unticked, each time the page opens, and the
    // export runs without an inset.
    QFETCH(bool, rearFiles);
    QFETCH(bool, insetAsked);
    m_durationMs = 60000;
    makeWindow(true);
    const QStringList front{"A1_F.MP4", "A2_F.MP4"}, rear{"A1_R.MP4", "A2_R.MP4"};
    addFiles(rearFiles ? front + rear : front);
    if (rearFiles) {
        playRow(rowOf("A1_F.MP4"));
        QTRY_COMPARE(w->secondDashcam()->getMediaPath(), path("A1_R.MP4"));
    }
    QCOMPARE(groupRows(front), 1);
    playTrip(rowOf("A1_F.MP4(2)"));
    w->triggerMenu(w->form()->menuLocation->actions().at(7));
    QVERIFY(m_script->write(tripScript(path("argv-%n"))));
    QCheckBox *pip = dialog()->form()->os_cb_right;
    const auto openSettings = [this] {
        w->transportBar()->setEditTimeRangeText("00", "50", "01", "10");
        w->transportBar()->form()->ed_btn_ok->click();
        QCOMPARE(dialog()->currentFrame(), FrameOutputSetting);
    };
    enterEditMode();
    for (int i = 0; i < 2; ++i) {
        openSettings();
        QVERIFY(!pip->isEnabled());
        QVERIFY(!pip->isChecked());
        pip->setChecked(true); // ticked, but not offered: it counts for nothing
        dialog()->form()->os_btn_cancel->click();
    }
    openSettings();
    QVERIFY(!pip->isEnabled() && !pip->isChecked());
    dialog()->form()->os_le->setText(outDir() + "/trip.mov");
    if (insetAsked) {
        EditorOutputSetting_t value;
        value.outputPath = outDir() + "/trip.mov";
        value.mainOnly = 0;
        dialog()->processVideoMode(EditorProcessing);
        emit dialog()->settingFinishedGroup(value, false);
    } else {
        dialog()->form()->os_btn_ok->click();
    }
    QTRY_VERIFY(dialog()->currentFrame() == FrameEditorFailed ||
                dialog()->form()->pv_la_msg->text() == QStringLiteral("Finished."));
    QCOMPARE(dialog()->form()->pv_la_msg->text(), QStringLiteral("Finished."));
    // 2 probes, 2 cuts and the join into the output: no inset pass, no mix.
    QCOMPARE(m_script->runs(), 5);
    const QStringList join = FakeTranscoder::readArgv(path("argv-5"));
    QCOMPARE(join.at(join.indexOf("-i") + 1), QFileInfo(join.last()).path() + "/clip.txt");
    QCOMPARE(QFileInfo(join.last()).fileName(), QStringLiteral("export_trip.mov"));
    QVERIFY(w->groupOutputSetting.subFiles.isEmpty());
    QCOMPARE(entries(outDir()), QStringList{"trip.mov"});
    QVERIFY(m_warnings.isEmpty());

    // Once the other camera has a trip, the box is offered again.
    if (rearFiles && !insetAsked) {
        dialog()->form()->pv_btn_ok->click(); // view mode, single view
        QCOMPARE(groupRows(rear), 1);
        w->onDisplayModeChange();
        playTrip(rowOf("A1_F.MP4(2)"));
        QTRY_COMPARE(w->secondDashcam()->getMediaPath(), path("A1_R.MP4"));
        enterEditMode();
        openSettings();
        QVERIFY(pip->isEnabled());
    }
}

void TestMainWindowExport::recordingOffersTheInsetOnlyWithItsPartner_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<bool>("offered");
    QTest::newRow("front file alone") << QStringList{"B_F.MP4"} << false;
    QTest::newRow("front file with its rear partner") << QStringList{"B_F.MP4", "B_R.MP4"} << true;
}

void TestMainWindowExport::recordingOffersTheInsetOnlyWithItsPartner()
{
    // In dual view a single recording is offered picture in picture only when the other
    // camera holds its partner; alone, the box is disabled and unticked and the export
    // is the plain cut however the box was left.
    QFETCH(QStringList, files);
    QFETCH(bool, offered);
    makeWindow(true);
    addFiles(files);
    playRow(rowOf("B_F.MP4"));
    if (offered)
        QTRY_COMPARE(w->secondDashcam()->getMediaPath(), path("B_R.MP4"));
    w->triggerMenu(w->form()->menuLocation->actions().at(7));
    enterEditMode();
    QCheckBox *pip = dialog()->form()->os_cb_right;
    pip->setEnabled(true);
    pip->setChecked(true); // as an earlier export with a partner left it
    QVERIFY(m_script->write(QStringLiteral("[run 1]\n") + kProbe + "[run 2]\nargv " + path("argv") +
                            "\noutput 1000\n"));
    w->transportBar()->setEditTimeRangeText("00", "01", "00", "02");
    w->transportBar()->form()->ed_btn_ok->click();
    QCOMPARE(dialog()->currentFrame(), FrameOutputSetting);
    QCOMPARE(pip->isEnabled(), offered);
    QCOMPARE(pip->isChecked(), offered);
    dialog()->form()->os_le->setText(outDir() + "/cut.mov");
    pip->setChecked(true);
    dialog()->form()->os_btn_ok->click();
    QTRY_COMPARE_WITH_TIMEOUT(dialog()->form()->pv_la_progress->text(), QStringLiteral("100%"), 10000);
    const QStringList args = FakeTranscoder::readArgv(path("argv"));
    QCOMPARE(args.contains("-filter_complex"), offered);
}

void TestMainWindowExport::tripsOfTwoWindowsAtOnce()
{
    // Two windows of the program export a trip each into one folder at the same time:
    // each join reads the list of its own segments, and the lists go with the exports.
    m_durationMs = 60000;
    makeWindow();
    MainWindow *const first = w;
    w = nullptr;
    makeWindow();
    MainWindow *const second = w;
    // The test's own window is the second (cleanup() deletes it); this one goes here.
    const auto restore = qScopeGuard([&] {
        w = second;
        delete first;
    });
    const auto finished = [](MainWindow *window) {
        return window->exportDialog()->form()->pv_la_msg->text() == QStringLiteral("Finished.");
    };
    // Both joins (runs 5 and 10) wait until both are running.
    const QString go = path("go");
    QString joins;
    for (int run : {5, 10})
        joins += QString("[run %1]\nargv %2\nuntil %3\noutput 1000\n").arg(run).arg(path("argv-%n"), go);
    QVERIFY(m_script->write(tripScript(path("argv-%n"), joins)));

    // Each window: its own trip of two files, 0:50 ~ 1:10 (2 probes, 2 cuts, the join).
    for (MainWindow *window : {first, second}) {
        w = window;
        const QString name = window == second ? "B" : "A";
        const QStringList files{name + "1_F.MP4", name + "2_F.MP4"};
        addFiles(files);
        QCOMPARE(groupRows(files), 1);
        playTrip(rowOf(files.first() + "(2)"));
        confirmTrip("0:50", "1:10", outDir() + "/" + name + ".mov");
        QTRY_COMPARE(m_script->runs(), window == second ? 10 : 5);
    }
    QVERIFY(first->exportRunner()->isRunning() && second->exportRunner()->isRunning());

    // The joins running side by side, each on its own list in its own work folder.
    for (const int run : {5, 10}) {
        const QStringList join = FakeTranscoder::readArgv(path(QString("argv-%1").arg(run)));
        const QString work = QFileInfo(join.last()).path() + "/";
        QVERIFY2(work.startsWith(outDir() + "/.zentrok-export-"), qPrintable(work));
        QCOMPARE(join.value(join.indexOf("-i") + 1), work + "clip.txt");
        QCOMPARE(contents(work + "clip.txt"),
                 QString("file '%1temp1_main_0.mov'\r\nfile '%1temp1_main_1.mov'\r\n").arg(work).toUtf8());
    }
    QVERIFY(writeFile(go));
    QTRY_VERIFY(finished(first) && finished(second));
    QCOMPARE(entries(outDir()), QStringList({"A.mov", "B.mov"}));
    QVERIFY(!QFile::exists(sharedList()));
}

MAP_TEST_MAIN(TestMainWindowExport)
#include "tst_mainwindow_export.moc"
