// The calendar-mode panel on trip files built in the program's metadata folder
// (under a temporary home) and the real map driver on the local stand-in,
// whose scripts are recorded: layout, highlights, day and range selection,
// trip loading and the replay.
#include "calendarmodel.h"
#include "calendarview.h"
#include "chartview.h"
#include "filedatelistmodel.h"
#include "filedatelistview.h"
#include "filedialog_c.h"
#include "formcalendarview.h"
#include "formchartdataview.h"
#include "formchartview.h"
#include "formdialog.h"
#include "formfiledatelistview.h"
#include "formplaybackdata.h"
#include "formplaybak.h"
#include "maptestsupport.h"
#include "playbackinfo.h"
#include "tripfixtures.h"
#include "ui_formcalendarview.h"
#include "ui_formchartdataview.h"
#include "ui_formplaybackdata.h"
#include "ui_formplaybak.h"

#include <QLabel>
#include <QPushButton>
#include <QSemaphore>
#include <QSlider>
#include <QThread>
#include <QTimer>
#include <QWebEngineView>

#include <memory>

// The steps of a replay row are stored as a QList<int> column, which passes through QVariant.
Q_DECLARE_METATYPE(QList<int>)

namespace {

// The calendar's clock returns this day, so the month on display is March 2024 whenever the tests
// run. Most trips below are dated in it.
const QDate shownMonth(2024, 3, 15);

// The trips the list shows, by key (the name without its last four characters).
QStringList listed(FormPlaybak &panel)
{
    QStringList names;
    QAbstractItemModel *model = panel.ui->fileDateListGridWidget->listView()->model();
    for (int row = 0; row < model->rowCount(); ++row) {
        const QModelIndex index = model->index(row, 0);
        // A header row carries the name of its first trip too. Without this check that trip would
        // be listed twice.
        if (!index.data(FileDateListModel::IsTimeHeaderRole).toBool())
            names << index.data(FileDateListModel::FileNameRole).toString();
    }
    return names;
}

CalendarView *calendarOf(FormPlaybak &panel)
{
    // The view inside the calendar form, which holds the highlights and the selection circle.
    return panel.ui->formCalendarView_2->calendarView;
}

QList<int> highlightedDays(FormPlaybak &panel)
{
    QList<int> days;
    for (int d = 1; d <= 31; ++d)
        if (calendarOf(panel)->checkHighlightDay(d))
            days << d;
    return days;
}

bool isArrow(const QString &script)
{
    // The leading space is part of the script the map sends; without it nothing would match.
    return script.startsWith(QLatin1String(" setArrow("));
}

// A panel whose trip reads wait until the test lets them go on, to show what the
// window does while a trip is being read.
class HeldPanel : public FormPlaybak
{
public:
    // Reads still in readTrip would use this part of the panel: they end first.
    ~HeldPanel() override
    {
        // The gate has to open before the wait, or a read still held at it would keep the loop
        // below running for ever.
        release();
        // The members of this class are destroyed before the base class destructor runs, so
        // waiting there would be too late for a read that still uses the gate or the counter.
        while (inside.loadAcquire() > 0)
            QThread::yieldCurrentThread();
    }
    // Far more permits than there are reads in the test. After one call the reads that follow pass
    // the gate as well without another release.
    void release() { gate.release(1000); }
    // Gets one permit for each read that has begun. It is mutable because readTrip is const.
    mutable QSemaphore started;

protected:
    // Called away from the window's thread, which is why the counter is atomic. The read is
    // counted before it is announced and before it waits, so the destructor cannot miss one that a
    // test has already seen start.
    bool readTrip(PlaybackInfo &reader) const override
    {
        inside.ref();
        started.release();
        gate.acquire();
        const bool read = FormPlaybak::readTrip(reader);
        // Nothing of this object is used after this line, so the destructor may go on once the
        // count is back to zero.
        inside.deref();
        return read;
    }

private:
    mutable QSemaphore gate;
    // Number of calls now between ref and deref in readTrip, whether waiting at the gate or
    // reading.
    mutable QAtomicInt inside;
};

// What the replay did to the trip: the steps of a replay row.
enum Step { Play, Stop, StepForward, StepBack, Tick, SliderTo123, Release, Chart50, Seek495 };

} // namespace

// All tests share one map, loaded once in initTestCase, while each builds its own panel. The map
// records the scripts it is sent, and expected scripts are obtained by making the same calls on
// that map. Trip files lie in the metadata folder under a temporary home, which init empties
// before each test and each data row.
class TestFormPlaybak : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void layoutSizes_data();
    void layoutSizes();
    void constructionListsNothing();
    void highlightsAndDayClicks();
    void lowerCaseExtensionMarksNothing();
    void folderPromptAndChooser();
    void tripSelection();
    void unreadableTrip();
    void tripReadWhileTheWindowWorks();
    void tripFileWinsOverSameKey();
    void replay_data();
    void replay();
    void leavingCalendarModeStopsTheReplay();
    void chartLayoutAndRanges();
    void barClicks_data();
    void barClicks();
    void dateOverTheMap_data();
    void dateOverTheMap();
    void bodyDataReachesTheSummary();
    void stopKeepsTheBodyData();

private:
    // A panel on the stand-in map, shown at the main window's minimum size.
    std::unique_ptr<FormPlaybak> makePanel(bool withMap = true);
    // Gives the path of the new file, or an empty string when it could not be written, so callers
    // verify that the result is not empty.
    QString writeTrip(const QDateTime &start, int records, quint32 seed = 1);
    QString writeFile(const QString &name, const QByteArray &bytes);
    // The scripts the map sends for these calls, recorded on the same driver.
    QString arrowScript(const PlaybackInfo_t &point);
    QStringList trackScripts(QVector<PlaybackInfo_t> track);
    QStringList clearScripts();
    // Loads the trip of `name` by the trip list's signal and waits until it is read;
    // the scripts sent after the load are recorded from then on. Whether it loaded.
    bool loadTrip(FormPlaybak &panel, const QString &name);
    // `from` is an index into the recording, usually its size at some earlier moment.
    int arrowsSince(int from) const;
    QStringList scriptsSince(int from) const;

    QTemporaryDir home;
    // The environment as found, put back in cleanupTestCase.
    QByteArray savedHome;
    QByteArray savedConfig;
    // Where the panel is expected to look for trips, spelled out here and compared with its own
    // answer in constructionListsNothing.
    QString metadata;
    std::unique_ptr<RecordingFormMap> map;
    // The web profile keeps a plain pointer to it and does not own it, so it has to live as long
    // as the map's page can send requests.
    std::unique_ptr<LocalOnlyInterceptor> interceptor;
};

void TestFormPlaybak::initTestCase()
{
    // Without the registration a QSignalSpy could not record the trip vector that
    // continuousMetadataTriggered carries.
    qRegisterMetaType<QVector<PlaybackInfo2_t>>();
    QVERIFY(home.isValid());
    savedHome = qgetenv("HOME");
    savedConfig = qgetenv("XDG_CONFIG_HOME");
    // Set before a panel or the map exists, so that paths derived from the home directory lead
    // into the temporary one.
    qputenv("HOME", home.path().toUtf8());
    // Left in place, it could point the lookup of the documents folder at the settings of the real
    // user.
    qunsetenv("XDG_CONFIG_HOME");
    metadata = home.path() + QStringLiteral("/Documents/ZENTROK VIDEO PLAYER/Metadata");
    CalendarView::setClock([] { return shownMonth; });

    // Installed before the map is made, so that the very first request of its page already goes
    // through it.
    interceptor = std::make_unique<LocalOnlyInterceptor>();
    QWebEngineProfile::defaultProfile()->setUrlRequestInterceptor(interceptor.get());
    map = std::make_unique<RecordingFormMap>();
    // When this fails Qt Test runs none of the test functions, so a page that does not load shows
    // up here once and not in every test.
    QVERIFY(waitForLoad(*map));
}

void TestFormPlaybak::cleanupTestCase()
{
    // The map goes first, so its page sends nothing more when the list of refused requests is
    // read. An empty list means the page asked for nothing beyond what the interceptor lets
    // through.
    map.reset();
    QCOMPARE(interceptor->refused(), QStringList());
    CalendarView::setClock({});
    qputenv("HOME", savedHome);
    // qgetenv gives an empty value both for an unset and for an empty variable; both are restored
    // as unset.
    if (savedConfig.isEmpty())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", savedConfig);
}

void TestFormPlaybak::init()
{
    // removeRecursively also succeeds when the folder does not exist, as before the first test.
    // Afterwards the folder is missing, and a test gets it back through setMetadataDefault or
    // writeFile.
    QVERIFY(QDir(metadata).removeRecursively());
    // The recording belongs to the shared map, so scripts of the previous test would otherwise
    // count in this one.
    map->scripts.clear();
}

// Qt Test calls this after failed tests as well, when a dialog may still be open. topLevelWidgets
// returns its own list, so deleting a widget does not disturb the loop.
void TestFormPlaybak::cleanup()
{
    // A panel hands the map back when it goes; nothing else is left open.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (qobject_cast<FileDialog_C *>(w) || qobject_cast<FormDialog *>(w))
            delete w;
}

// The caller owns the panel; it is null when the window was not exposed in time. Without a map the
// panel still serves the tests of the calendar and the list.
std::unique_ptr<FormPlaybak> TestFormPlaybak::makePanel(bool withMap)
{
    auto panel = std::make_unique<FormPlaybak>();
    if (withMap)
        panel->setMapWidget(map.get());
    panel->resize(1200, 675);
    // resize changes the window itself, while setResize gives the parts inside it their sizes.
    // Both get the same numbers.
    panel->setResize(1200, 675);
    panel->show();
    if (!QTest::qWaitForWindowExposed(panel.get()))
        return nullptr;
    return panel;
}

QString TestFormPlaybak::writeFile(const QString &name, const QByteArray &bytes)
{
    // init has removed the folder, so it may have to be made again here.
    if (!QDir().mkpath(metadata))
        return {};
    const QString path = metadata + QLatin1Char('/') + name;
    return TripFixtures::writeFile(path, bytes) ? path : QString();
}

// The start time becomes the file name and the records decide the length at five seconds each, so
// 100 records last 500 seconds. Trips with the same count differ by their seed.
QString TestFormPlaybak::writeTrip(const QDateTime &start, int records, quint32 seed)
{
    return writeFile(TripFixtures::tripFileName(start),
                     TripFixtures::tripBytes(TripFixtures::movingTrip(records, 34.1, -118.1, seed)));
}

// Asks the shared map for the script of one point and puts the recording back, so the question
// leaves no trace in it. The result is empty if the map sent nothing.
QString TestFormPlaybak::arrowScript(const PlaybackInfo_t &point)
{
    const QStringList kept = map->scripts;
    map->scripts.clear();
    map->infoPlaybackChanged(point);
    const QString script = map->scripts.value(0);
    map->scripts = kept;
    return script;
}

// Works like arrowScript, but returns every script the track needs, in the order they were sent.
QStringList TestFormPlaybak::trackScripts(QVector<PlaybackInfo_t> track)
{
    const QStringList kept = map->scripts;
    map->scripts.clear();
    map->setGooglePlaybackData(track);
    const QStringList scripts = map->scripts;
    map->scripts = kept;
    return scripts;
}

// The scripts of an emptied map, for comparison after a stop or a failed read.
QStringList TestFormPlaybak::clearScripts()
{
    const QStringList kept = map->scripts;
    map->scripts.clear();
    map->clearMapAll();
    const QStringList scripts = map->scripts;
    map->scripts = kept;
    return scripts;
}

// The name is given with its extension and cut to the key, which is what the list's signal
// carries. The result is false both when the trip could not be read and when no answer came within
// 20 seconds, so tests that expect a failure look for its other signs too.
bool TestFormPlaybak::loadTrip(FormPlaybak &panel, const QString &name)
{
    map->scripts.clear();
    // Made before the signal is emitted, because the answer may come at once; the isEmpty check
    // below covers that case.
    QSignalSpy done(&panel, &FormPlaybak::tripSelectionFinished);
    emit panel.ui->fileDateListGridWidget->selectedFile_trigger(name.left(name.size() - 4));
    if (done.isEmpty() && !done.wait(20000))
        return false;
    return done.last().at(0).toBool();
}

int TestFormPlaybak::arrowsSince(int from) const
{
    int n = 0;
    for (int i = from; i < map->scripts.size(); ++i)
        n += isArrow(map->scripts.at(i));
    return n;
}

QStringList TestFormPlaybak::scriptsSince(int from) const
{
    return map->scripts.mid(from);
}

// ---- layout ---------------------------------------------------------------------------

void TestFormPlaybak::layoutSizes_data()
{
    QTest::addColumn<QSize>("window");
    QTest::addColumn<QSize>("calendar");
    QTest::addColumn<QSize>("mapArea");
    QTest::addColumn<QSize>("summary");
    QTest::addColumn<int>("lowerHeight");
    QTest::addColumn<int>("margin");
    QTest::addColumn<int>("spacing");
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("modeButton");

    // In each row the calendar and the map share the width less 24 (456 + 720 = 1176), and the
    // upper and lower parts share the height less 49 (422 + 204 = 626). The summary is 19 narrower
    // than the map area, 701 against 720.
    QTest::newRow("1200 x 675") << QSize(1200, 675) << QSize(456, 422) << QSize(720, 422) << QSize(701, 368)
                                << 204 << 14 << 19 << 18 << 22;
    QTest::newRow("1600 x 900") << QSize(1600, 900) << QSize(612, 567) << QSize(964, 567) << QSize(945, 505)
                                << 284 << 21 << 25 << 21 << 26;
    QTest::newRow("1920 x 1080") << QSize(1920, 1080) << QSize(737, 683) << QSize(1159, 683)
                                 << QSize(1140, 615) << 348 << 27 << 29 << 24 << 29;
    // The replay bar grows with the width only.
    QTest::newRow("1200 x 900") << QSize(1200, 900) << QSize(456, 567) << QSize(720, 567) << QSize(701, 505)
                                << 284 << 14 << 19 << 18 << 22;
}

void TestFormPlaybak::layoutSizes()
{
    QFETCH(QSize, window);
    QFETCH(QSize, calendar);
    QFETCH(QSize, mapArea);
    QFETCH(QSize, summary);
    QFETCH(int, lowerHeight);
    QFETCH(int, margin);
    QFETCH(int, spacing);
    QFETCH(int, button);
    QFETCH(int, modeButton);

    // This panel is not shown: setResize alone has to give the parts their sizes.
    FormPlaybak panel;
    Ui::FormPlaybak *ui = panel.ui;
    // Before the first layout only the replay buttons have their size.
    for (QPushButton *b : {ui->stopBtn, ui->stepBtn_p, ui->playBtn, ui->stepBtn_n})
        QCOMPARE(b->size(), QSize(18, 18));

    panel.setResize(window.width(), window.height());
    // The main area leaves 25 pixels of the window's height and takes its full width.
    QCOMPARE(ui->mainGridWidget->size(), QSize(window.width(), window.height() - 25));
    QCOMPARE(ui->formCalendarView_2->size(), calendar);
    QCOMPARE(ui->formCalendarView_2->ui->gridWidget->size(), calendar);
    QCOMPARE(ui->mapGridWidget->size(), mapArea);
    QCOMPARE(panel.chartDataView->size(), summary);
    // The lower parts line up with the upper ones, the trip data below the map and the trip list
    // below the calendar.
    QCOMPARE(ui->displayDataGridWidget->size(), QSize(mapArea.width(), lowerHeight));
    QCOMPARE(ui->fileDateListGridWidget->size(), QSize(calendar.width(), lowerHeight));
    // The left margin follows the window's width, while the right one stays at 6.
    QCOMPARE(ui->horizontalLayout_4->contentsMargins(), QMargins(margin, 0, 6, 0));
    QCOMPARE(ui->controlhorizontalLayout->spacing(), spacing);
    for (QPushButton *b : {ui->stopBtn, ui->stepBtn_p, ui->playBtn, ui->stepBtn_n})
        QCOMPARE(b->size(), QSize(button, button));
    QCOMPARE(ui->mapBtn->size(), QSize(modeButton, modeButton));
    QCOMPARE(ui->chartBtn->size(), QSize(modeButton, modeButton));
}

void TestFormPlaybak::constructionListsNothing()
{
    // Built at every start: no folder is made or listed, no web view is made.
    FormPlaybak panel;
    QVERIFY(!QFileInfo::exists(metadata));
    QVERIFY(panel.findChildren<QWebEngineView *>().isEmpty());
    QCOMPARE(panel.metadataFolder(), metadata);
    QCOMPARE(panel.playStatus, int(ReplayPaused));
    QVERIFY(!panel.playTimer->isActive());
    QCOMPARE(panel.ui->startTime->text(), QStringLiteral("00:00:00"));
    QCOMPARE(panel.ui->endTime->text(), QStringLiteral("00:00:00"));

    // Pictures: the trevaxo folder for the panel, the form's slider colours.
    const QString folder = QStringLiteral(":/image/trevaxoStyle/");
    // The closing bracket ends the picture's name, so a longer name with the same beginning does
    // not pass.
    QVERIFY(panel.ui->playBtn->styleSheet().contains(folder + "playbar_play)"));
    QVERIFY(panel.ui->stopBtn->styleSheet().contains(folder + "playbar_stop_selected"));
    QVERIFY(panel.ui->label_3->styleSheet().contains(folder + "playback_info_line"));
    QVERIFY(panel.ui->mapBtn->styleSheet().contains(folder + "playback_map_icon_selected"));
    const QString slider = panel.ui->playSlider->styleSheet();
    QVERIFY(slider.contains("QSlider::sub-page { background: rgb(46, 167, 224);"));
    QVERIFY(slider.contains("QSlider::add-page { background: rgb(201, 202, 202);"));
    QVERIFY(slider.contains(folder + "playbar_ball"));
    QVERIFY(!QPixmap(folder + "playback_map_date_bg").isNull());
}

// ---- metadata folder, highlights and day clicks ----------------------------------------

void TestFormPlaybak::highlightsAndDayClicks()
{
    // Highlights and the list come from the folder alone, so no map is needed.
    auto panel = makePanel(false);
    QVERIFY(panel);
    // Entering calendar mode makes the missing folder; an empty one marks nothing.
    panel->setMetadataDefault();
    QVERIFY(QFileInfo(metadata).isDir());
    QCOMPARE(highlightedDays(*panel), QList<int>());

    // Written with the later trip first; the list below still comes in order of time.
    QVERIFY(!writeTrip(QDateTime(QDate(2024, 3, 5), QTime(9, 15)), 10).isEmpty());
    QVERIFY(!writeTrip(QDateTime(QDate(2024, 3, 5), QTime(7, 0)), 10).isEmpty());
    QVERIFY(!writeTrip(QDateTime(QDate(2024, 3, 21), QTime(18, 30)), 10).isEmpty());
    // Once the folder holds a trip file, a day takes every file that begins with it.
    QVERIFY(!writeFile(QStringLiteral("20240305_notes.dat"), "x").isEmpty());
    // A folder with a trip's name and a hidden file must not mark 6 and 7 March.
    QVERIFY(QDir(metadata).mkdir(QStringLiteral("20240306000000.TXT")));
    QVERIFY(!writeFile(QStringLiteral(".20240307000000.TXT"), "x").isEmpty());
    // Called again because the earlier call saw an empty folder; the new files count from this one
    // on.
    panel->setMetadataDefault();
    QCOMPARE(highlightedDays(*panel), QList<int>({5, 21}));

    emit panel->ui->formCalendarView_2->clickEvent_trigger(QStringLiteral("20240305"));
    QCOMPARE(panel->selectedDate, QStringLiteral("20240305"));
    // The notes file is listed as well, with its last four characters cut like those of a trip. It
    // comes last because an underscore sorts after the digits.
    QCOMPARE(listed(*panel), QStringList({"20240305070000", "20240305091500", "20240305_notes"}));
    // A day without files lists nothing; the loaded trip is not touched.
    emit panel->ui->formCalendarView_2->clickEvent_trigger(QStringLiteral("20240306"));
    QCOMPARE(listed(*panel), QStringList());
    QVERIFY(panel->curFilePath.isEmpty());

    // A real click on a marked day goes through the calendar.
    CalendarView *view = calendarOf(*panel);
    const DayPosition cell = view->dayToPosition(21);
    // The day is pressed through the model: the value is the column and the role is the command.
    // The added one skips a model row that lies above the rows of days.
    view->calendarModel()->setData(view->calendarModel()->index(cell.row + 1, 0), cell.column,
                                   CalendarModel::ClickDayCommand);
    QCOMPARE(listed(*panel), QStringList({"20240321183000"}));

    // Deleting the trip files: the calendar starts afresh.
    panel->initCalendarParameter();
    // The files are still on disk, so it is the call that empties the highlights and not a new
    // look at the folder.
    QCOMPARE(highlightedDays(*panel), QList<int>());
}

void TestFormPlaybak::lowerCaseExtensionMarksNothing()
{
    auto panel = makePanel(false);
    QVERIFY(panel);
    panel->setMetadataDefault();
    QVERIFY(!writeTrip(QDateTime(QDate(2024, 3, 8), QTime(8, 0)), 10).isEmpty());
    panel->setMetadataDefault();
    emit panel->ui->formCalendarView_2->clickEvent_trigger(QStringLiteral("20240308"));
    QCOMPARE(listed(*panel), QStringList({"20240308080000"}));

    // Only a lower-case trip name left: highlights and the list stay as they were.
    QVERIFY(QFile::rename(metadata + "/20240308080000.TXT", metadata + "/20240309080000.txt"));
    panel->setMetadataDefault();
    // The 8th stays marked although its file is gone: without a trip file in the folder the panel
    // keeps what it had.
    QCOMPARE(highlightedDays(*panel), QList<int>({8}));
    emit panel->ui->formCalendarView_2->clickEvent_trigger(QStringLiteral("20240309"));
    QCOMPARE(listed(*panel), QStringList({"20240308080000"}));

    // A fresh panel on that folder marks nothing.
    auto fresh = makePanel(false);
    // A new panel has no earlier state to keep, so it shows what the folder gives by itself, which
    // is nothing.
    QVERIFY(fresh);
    fresh->setMetadataDefault();
    QCOMPARE(highlightedDays(*fresh), QList<int>());
    emit fresh->ui->formCalendarView_2->clickEvent_trigger(QStringLiteral("20240309"));
    QCOMPARE(listed(*fresh), QStringList());
}

void TestFormPlaybak::folderPromptAndChooser()
{
    auto panel = makePanel(false);
    QVERIFY(panel);
    panel->setMetadataDefault();
    QVERIFY(!writeTrip(QDateTime(QDate(2024, 3, 12), QTime(8, 0)), 10).isEmpty());

    // The calendar's folder button asks the main window for the prompt; its
    // confirmation opens the folder chooser (wired as the main window does).
    FormDialog prompt;
    // The panel itself only emits a signal. The two connections here do the main window's part,
    // without which neither the prompt nor the chooser would open.
    connect(panel.get(), &FormPlaybak::selectedSourceFolderDialogTirggerd, &prompt, [&prompt] {
        prompt.selectedMetadataFolderDialog();
        prompt.show();
    });
    connect(&prompt, &FormDialog::selectedSourceOkTriggered, panel.get(), &FormPlaybak::onFileOpenDialog);
    QTest::mouseClick(panel->ui->formCalendarView_2->findChild<QPushButton *>("selectedFolderBtn"),
                      Qt::LeftButton);
    QVERIFY(prompt.isVisible());
    QCOMPARE(prompt.currentFrame(), FrameMetadataFolder);
    emit prompt.selectedSourceOkTriggered();
    // A QPointer turns null when the dialog is deleted, which the last check relies on.
    QPointer<FileDialog_C> chooser = panel->fileDialog.data();
    QVERIFY(chooser);
    QVERIFY(chooser->isVisible());
    QVERIFY(chooser->testAttribute(Qt::WA_DeleteOnClose));

    // A chosen folder is recorded; the highlights come from the metadata folder.
    QTemporaryDir elsewhere;
    QVERIFY(TripFixtures::writeFile(elsewhere.filePath("20240325080000.TXT"),
                                    TripFixtures::tripBytes(TripFixtures::movingTrip(5))));
    // An empty folder name is ignored, and the recorded path stays empty.
    emit chooser->openFolderName(QString());
    QVERIFY(panel->sourceFolderPath.isEmpty());
    emit chooser->openFolderName(elsewhere.path());
    QCOMPARE(panel->sourceFolderPath, elsewhere.path());
    QCOMPARE(panel->metadataFolder(), metadata);
    // The trip in the chosen folder is dated the 25th. Its absence shows that the highlights still
    // come from the metadata folder.
    QCOMPARE(highlightedDays(*panel), QList<int>({12}));
    chooser->close();
    // A dialog that deletes itself on close goes when events are processed, hence the repeated
    // check.
    QTRY_VERIFY(chooser.isNull());
}

// ---- trip selection ---------------------------------------------------------------------

void TestFormPlaybak::tripSelection()
{
    auto panel = makePanel();
    QVERIFY(panel);
    panel->setDateFormat(MonthDayYear);
    panel->setMetadataDefault();
    // Fixture A has a record without position: the map gets the filled track.
    const QString pathA = writeFile(QStringLiteral("20240305091500.TXT"), TripFixtures::fixtureA());
    const QString pathB = writeTrip(QDateTime(QDate(2024, 3, 5), QTime(12, 0)), 100);
    QVERIFY(!pathA.isEmpty() && !pathB.isEmpty());
    // A second reader of the same file supplies the expected track, so the test needs no copy of
    // the coordinates.
    PlaybackInfo a(pathA);
    QVERIFY(a.getMetadata());
    const QVector<PlaybackInfo_t> trackA = a.getMapInfoChange();

    QVERIFY(loadTrip(*panel, QStringLiteral("20240305091500.TXT")));
    QCOMPARE(panel->curFilePath, pathA);
    QVERIFY(panel->isTripLoaded);
    // A load sends the track and then the arrow on its first point, and nothing else. The order
    // matters, as the whole recording is compared.
    QCOMPARE(map->scripts, trackScripts(trackA) + QStringList{arrowScript(trackA.at(0))});
    QVERIFY(map->scripts.first().contains(QLatin1String("setPolyLine(points)")));
    QCOMPARE(panel->ui->endTime->text(), QStringLiteral("00:00:20"));
    QCOMPARE(panel->ui->startTime->text(), QStringLiteral("00:00:00"));
    QCOMPARE(panel->ui->playSlider->minimum(), 0);
    QCOMPARE(panel->ui->playSlider->maximum(), 20);
    QCOMPARE(panel->ui->playSlider->value(), 0);
    QCOMPARE(panel->playStatus, int(ReplayPaused));
    QVERIFY(!panel->playTimer->isActive());
    FormPlaybackData *info = panel->ui->displayDataGridWidget;
    QCOMPARE(info->durationValueLabel()->text(), QStringLiteral("00:00:20"));
    QVERIFY(info->form()->speedMaxValue->text().endsWith(QLatin1String(" mph")));
    QVERIFY(info->form()->speedMaxValue->text() != QStringLiteral("- mph"));
    // The date of the trip over the map, in the chosen order, on its background.
    QCOMPARE(panel->dateLabel->text(), QStringLiteral("03/05/2024"));
    QVERIFY(panel->dateLabel->styleSheet().contains("playback_map_date_bg"));
    QVERIFY(panel->dateLabel->isVisible());

    // Another trip replaces it; the replay starts over at its first point.
    PlaybackInfo b(pathB);
    QVERIFY(b.getMetadata());
    QVERIFY(loadTrip(*panel, QStringLiteral("20240305120000.TXT")));
    // loadTrip has emptied the recording, so these are the scripts of the second trip alone.
    QCOMPARE(map->scripts,
             trackScripts(b.getMapInfoChange()) + QStringList{arrowScript(b.getMapInfoChange().at(0))});
    // 100 records of five seconds are 500 seconds, or 8 minutes 20. The slider counts in seconds
    // and ends at the same 500.
    QCOMPARE(panel->ui->endTime->text(), QStringLiteral("00:08:20"));
    QCOMPARE(panel->ui->playSlider->maximum(), 500);
}

void TestFormPlaybak::unreadableTrip()
{
    auto panel = makePanel();
    QVERIFY(panel);
    panel->setDateFormat(DayMonthYear);
    panel->setMetadataDefault();
    QVERIFY(!writeTrip(QDateTime(QDate(2024, 3, 5), QTime(12, 0)), 100).isEmpty());
    QVERIFY(!writeFile(QStringLiteral("20240305130000.TXT"), QByteArray()).isEmpty());
    // One record more than 48 hours hold, as a sparse file of 29 MB.
    const QString huge = writeFile(QStringLiteral("20240305150000.TXT"), QByteArray());
    QVERIFY(!huge.isEmpty());
    {
        // The inner block closes the file again before the panel reads it.
        QFile f(huge);
        QVERIFY(f.open(QIODevice::ReadWrite));
        // Growing a file by resize writes no data, so the size costs little time.
        QVERIFY(f.resize(29 * 1000 * 1000));
    }
    const QString endOf48Hours = writeFile(QStringLiteral("20240305160000.TXT"), QByteArray());
    {
        QFile f(endOf48Hours);
        QVERIFY(f.open(QIODevice::ReadWrite));
        // One byte over the limit, the smallest size that has to be refused.
        QVERIFY(f.resize(PlaybackInfo::maxBytes + 1));
    }
    // Less than one record.
    QVERIFY(!writeFile(QStringLiteral("20240305170000.TXT"), QByteArray(17, '3')).isEmpty());

    // No file is written for 14:00, so its row stands for a trip deleted after it was listed. The
    // other four rows are files that exist but cannot be shown.
    const struct {
        QString name;
        QString reason;
    } rows[] = {{QStringLiteral("20240305130000.TXT"), QStringLiteral("the file is empty")},
                {QStringLiteral("20240305140000.TXT"), QStringLiteral("the file is no longer there")},
                {QStringLiteral("20240305150000.TXT"), QStringLiteral("larger than 48 hours")},
                {QStringLiteral("20240305160000.TXT"), QStringLiteral("larger than 48 hours")},
                {QStringLiteral("20240305170000.TXT"), QStringLiteral("the file holds no trip record")}};
    for (const auto &row : rows) {
        // Every round starts from a good trip moved one step on, so anything that outlives the
        // failed read differs from the empty state and is noticed.
        QVERIFY(loadTrip(*panel, QStringLiteral("20240305120000.TXT")));
        QTest::mouseClick(panel->ui->stepBtn_n, Qt::LeftButton);
        QCOMPARE(panel->ui->startTime->text(), QStringLiteral("00:00:05"));
        // From the second round on this also shows that a good trip takes the notice of the last
        // failure away.
        QVERIFY(!panel->tripNotice->isVisible());
        QCOMPARE(panel->dateLabel->text(), QStringLiteral("05/03/2024"));

        // No data, and nothing of the previous trip stays: not its track, its date or its
        // slider range. A notice names the file and why.
        QVERIFY(!loadTrip(*panel, row.name));
        QCOMPARE(map->scripts, clearScripts());
        QVERIFY(panel->tripNotice->isVisible());
        // The first 14 characters are the date and time of the name, without the extension.
        QVERIFY2(panel->tripNotice->text().contains(row.name.left(14)),
                 qPrintable(panel->tripNotice->text()));
        QVERIFY2(panel->tripNotice->text().contains(row.reason), qPrintable(panel->tripNotice->text()));
        QCOMPARE(panel->dateLabel->text(), QString());
        QVERIFY(panel->dateLabel->styleSheet().contains("background-color:#00ffffff"));
        QCOMPARE(panel->ui->startTime->text(), QStringLiteral("00:00:00"));
        QCOMPARE(panel->ui->endTime->text(), QStringLiteral("00:00:00"));
        QCOMPARE(panel->ui->displayDataGridWidget->durationValueLabel()->text(), QStringLiteral("00:00:00"));
        QCOMPARE(panel->ui->displayDataGridWidget->form()->speedMaxValue->text(), QStringLiteral("- mph"));
        // The range returns to its initial 0 to 100; the good trip had set it to 500.
        QCOMPARE(panel->ui->playSlider->maximum(), 100);
        QCOMPARE(panel->ui->playSlider->value(), 0);
        QVERIFY(!panel->isTripLoaded);
        QVERIFY(panel->curFilePath.isEmpty());
        QVERIFY(panel->playbackInfo->getMapInfoChange().isEmpty());

        // The controls act on nothing.
        map->scripts.clear();
        for (QPushButton *b :
             {panel->ui->playBtn, panel->ui->stepBtn_n, panel->ui->stepBtn_p, panel->ui->stopBtn})
            QTest::mouseClick(b, Qt::LeftButton);
        QCOMPARE(map->scripts, QStringList());
        QCOMPARE(panel->playStatus, int(ReplayPaused));
        QVERIFY(!panel->playTimer->isActive());
        QCOMPARE(panel->ui->endTime->text(), QStringLiteral("00:00:00"));
    }
}

void TestFormPlaybak::tripReadWhileTheWindowWorks()
{
    HeldPanel panel;
    // makePanel builds a plain FormPlaybak, so its steps are repeated here for the held panel.
    panel.setMapWidget(map.get());
    panel.resize(1200, 675);
    panel.setResize(1200, 675);
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    panel.setMetadataDefault();
    // 720 records of five seconds make the hour.
    const QString path = writeTrip(QDateTime(QDate(2024, 3, 5), QTime(12, 0)), 720);
    QVERIFY(!path.isEmpty());

    // A one-hour trip is chosen; its read is held while the window goes on working.
    QSignalSpy done(&panel, &FormPlaybak::tripSelectionFinished);
    // If the read ran on this thread, the emit would not return, since the gate opens only further
    // down.
    emit panel.ui->fileDateListGridWidget->selectedFile_trigger(QStringLiteral("20240305120000"));
    // Succeeds once the read has entered readTrip, so from here on it is known to be waiting at
    // the gate.
    QVERIFY(panel.started.tryAcquire(1, 20000));
    QVERIFY(panel.isReadingTrip());
    int ticks = 0;
    QTimer timer;
    connect(&timer, &QTimer::timeout, [&ticks] { ++ticks; });
    timer.start(1);
    // Timer events need a running event loop, so three of them show that the window is not blocked
    // by the read.
    QTRY_VERIFY_WITH_TIMEOUT(ticks >= 3, 20000);
    // The calendar and the list answer while the read is still held.
    emit panel.ui->formCalendarView_2->clickEvent_trigger(QStringLiteral("20240305"));
    QCOMPARE(listed(panel), QStringList{QStringLiteral("20240305120000")});
    QVERIFY(done.isEmpty());
    QVERIFY(!panel.isTripLoaded);

    // From here on the gate stays open for the two reads that follow.
    panel.release();
    QVERIFY(done.wait(20000));
    QCOMPARE(done.last().at(0).toBool(), true);
    QVERIFY(panel.isTripLoaded);
    QCOMPARE(panel.curFilePath, path);
    QCOMPARE(panel.ui->endTime->text(), QStringLiteral("01:00:00"));

    // Only the latest choice is shown: a read overtaken by another choice is dropped.
    QVERIFY(!writeTrip(QDateTime(QDate(2024, 3, 5), QTime(13, 0)), 10).isEmpty());
    done.clear();
    emit panel.ui->fileDateListGridWidget->selectedFile_trigger(QStringLiteral("20240305120000"));
    emit panel.ui->fileDateListGridWidget->selectedFile_trigger(QStringLiteral("20240305130000"));
    QVERIFY(done.wait(20000));
    // The overtaken read may end after the one that is shown, so both have to be over before the
    // signals are counted.
    QTRY_VERIFY_WITH_TIMEOUT(!panel.isReadingTrip(), 20000);
    // Delivers what a finished read may still have queued. A second signal would then show up in
    // the count.
    QCoreApplication::processEvents();
    QCOMPARE(done.size(), 1);
    // Ten records are 50 seconds, so this is the second trip and not the one-hour trip chosen
    // first.
    QCOMPARE(panel.ui->endTime->text(), QStringLiteral("00:00:50"));
    QVERIFY(panel.curFilePath.endsWith(QLatin1String("20240305130000.TXT")));
}

void TestFormPlaybak::tripFileWinsOverSameKey()
{
    auto panel = makePanel();
    QVERIFY(panel);
    panel->setMetadataDefault();
    // "X.dat" sorts before "X.TXT"; both show the same key in the list.
    QVERIFY(!writeFile(QStringLiteral("20240528080000.dat"), QByteArray(290, 'A')).isEmpty());
    const QString trip = writeTrip(QDateTime(QDate(2024, 5, 28), QTime(8, 0)), 100);
    QVERIFY(!trip.isEmpty());
    QVERIFY(loadTrip(*panel, QStringLiteral("20240528080000.TXT")));
    QCOMPARE(panel->curFilePath, trip);
    QCOMPARE(panel->ui->endTime->text(), QStringLiteral("00:08:20"));

    // Without a trip file of that key the first name still opens.
    QVERIFY(QFile::remove(trip));
    // Both names are cut to the same key, so the signal is the same as before. What differs is the
    // folder.
    QVERIFY(loadTrip(*panel, QStringLiteral("20240528080000.dat")));
    QVERIFY(panel->curFilePath.endsWith(QLatin1String("20240528080000.dat")));
}

// ---- replay -----------------------------------------------------------------------------

void TestFormPlaybak::replay_data()
{
    QTest::addColumn<QList<int>>("steps");
    // As a number: 1 is playing, 2 paused, 3 after a step forward and 4 after a step back.
    QTest::addColumn<int>("status");
    // In seconds. Points are five seconds apart, so point 50 is at 250.
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("point"); // the point drawn last; -1 none since the load, -2 map cleared
    QTest::addColumn<QString>("label");
    QTest::addColumn<int>("timer"); // interval of the armed tick, 0 when none is armed

    // A 100-point (500 s) trip just loaded, paused on point 0.
    QTest::newRow("loaded") << QList<int>{} << 2 << 0 << 0 << "00:00:00" << 0;
    // Play arms the first tick but draws nothing yet.
    QTest::newRow("play") << QList<int>{Play} << 1 << 0 << -1 << "00:00:00" << 1000;
    // A tick draws the point at the position and then moves on by five seconds. While playing, the
    // position is therefore one point ahead of the arrow.
    QTest::newRow("play, tick") << QList<int>{Play, Tick} << 1 << 5 << 0 << "00:00:05" << 1000;
    // Pausing does not cancel the tick that is already armed.
    QTest::newRow("pause") << QList<int>{Play, Play} << 2 << 0 << -1 << "00:00:00" << 1000;
    // That last tick still draws point 0, but it neither moves the position nor arms another.
    QTest::newRow("pause, the armed tick") << QList<int>{Play, Play, Tick} << 2 << 0 << 0 << "00:00:00" << 0;
    // The tick left over from the pause and the new start must not add up: after one tick the
    // position is 5 and not 10.
    QTest::newRow("play right after pause")
        << QList<int>{Play, Play, Play, Tick} << 1 << 5 << 0 << "00:00:05" << 1000;
    // A step draws at once and on the new position: 5 seconds is point 1.
    QTest::newRow("step forward") << QList<int>{StepForward} << 3 << 5 << 1 << "00:00:05" << 0;
    // The tick armed by play is still waiting after the step.
    QTest::newRow("step forward while playing")
        << QList<int>{Play, StepForward} << 3 << 5 << 1 << "00:00:05" << 1000;
    // At the start there is nothing before point 0, so the position stays and the same point is
    // drawn again.
    QTest::newRow("step back at 0") << QList<int>{StepBack} << 4 << 0 << 0 << "00:00:00" << 0;
    QTest::newRow("step back") << QList<int>{StepForward, StepForward, StepBack} << 4 << 5 << 1 << "00:00:05"
                               << 0;
    // Point 99 at 495 seconds is the last of 100. One step more would be 500, so the position
    // returns to 0, paused.
    QTest::newRow("step forward at 495 wraps")
        << QList<int>{Seek495, StepForward} << 2 << 0 << 0 << "00:00:00" << 0;
    // 123 / 5 is 24.6, which rounds to point 25 at 125 seconds; cutting off would give 120. The
    // label waits for the short tick of 50 milliseconds.
    QTest::newRow("slider move") << QList<int>{Play, SliderTo123} << 2 << 125 << -1 << "00:00:00" << 50;
    QTest::newRow("slider move, tick") << QList<int>{SliderTo123, Tick} << 2 << 125 << 25 << "00:02:05" << 0;
    // Letting go of the slider pauses as well, without moving the position.
    QTest::newRow("slider release") << QList<int>{Play, Release} << 2 << 0 << -1 << "00:00:00" << 50;
    // The click comes as a percentage: half of 500 seconds is 250. Paused, it is drawn at once and
    // arms nothing.
    QTest::newRow("chart click, paused") << QList<int>{Chart50} << 2 << 250 << 50 << "00:04:10" << 0;
    // While playing, a click acts like a tick: point 50 is drawn, the position goes on to 255 and
    // the next tick is armed.
    QTest::newRow("chart click, playing")
        << QList<int>{Play, Chart50} << 1 << 255 << 50 << "00:04:15" << 1000;
    // Starting on the last point, the second tick finds the trip over: the replay returns to point
    // 0, pauses and arms nothing.
    QTest::newRow("end of the trip") << QList<int>{Seek495, Play, Tick, Tick} << 2 << 0 << 0 << "00:00:00"
                                     << 0;
    QTest::newRow("stop") << QList<int>{Play, Stop} << 2 << 0 << -2 << "00:00:00" << 0;
    // Stop has dropped the trip, so none of the other controls draws, plays or moves.
    QTest::newRow("controls after stop")
        << QList<int>{Stop, Play, StepForward, StepBack, Chart50} << 2 << 0 << -2 << "00:00:00" << 0;
}

void TestFormPlaybak::replay()
{
    QFETCH(QList<int>, steps);
    QFETCH(int, status);
    QFETCH(int, position);
    QFETCH(int, point);
    QFETCH(QString, label);
    QFETCH(int, timer);

    auto panel = makePanel();
    QVERIFY(panel);
    panel->setMetadataDefault();
    const QString path = writeTrip(QDateTime(QDate(2024, 3, 5), QTime(12, 0)), 100, 7);
    QVERIFY(!path.isEmpty());
    PlaybackInfo reader(path);
    QVERIFY(reader.getMetadata());
    const QVector<PlaybackInfo_t> points = reader.getMapInfoChange();
    QCOMPARE(points.size(), 100);

    Ui::FormPlaybak *ui = panel->ui;
    FormPlaybackData *info = ui->displayDataGridWidget;
    QVERIFY(loadTrip(*panel, QStringLiteral("20240305120000.TXT")));
    // The size of the recording after the load. Scripts from this index on were caused by the
    // steps.
    const int loaded = map->scripts.size();
    QSignalSpy stops(ui->fileDateListGridWidget, &FormFileDateListView::stopTrigger);

    for (int step : steps) {
        switch (step) {
        case Play:
            QTest::mouseClick(ui->playBtn, Qt::LeftButton);
            break;
        case Stop:
            QTest::mouseClick(ui->stopBtn, Qt::LeftButton);
            break;
        case StepForward:
            QTest::mouseClick(ui->stepBtn_n, Qt::LeftButton);
            break;
        case StepBack:
            QTest::mouseClick(ui->stepBtn_p, Qt::LeftButton);
            break;
        case Tick: {
            const int before = arrowsSince(loaded);
            // Waits for exactly one more arrow while the real timer runs. The steps of the replay
            // are a second apart, which leaves time to see each arrow singly.
            QTRY_COMPARE_WITH_TIMEOUT(arrowsSince(loaded), before + 1, 60000);
            break;
        }
        case SliderTo123:
            ui->playSlider->setSliderPosition(123); // as a drag: an action, then the value
            break;
        case Release:
            // Setting the slider down and up again emits its pressed and released signals without
            // a move.
            ui->playSlider->setSliderDown(true);
            ui->playSlider->setSliderDown(false);
            break;
        case Chart50:
            emit info->speedChartView()->chartClickTriggered(50.0f);
            break;
        case Seek495:
            // setValue changes the value without a slider action, so it places the replay without
            // counting as a drag.
            ui->playSlider->setValue(495);
            break;
        }
    }

    QCOMPARE(panel->playStatus, status);
    QCOMPARE(panel->playPosition, qint64(position));
    QCOMPARE(ui->startTime->text(), label);
    QCOMPARE(ui->playBtn->styleSheet().contains("playbar_pause"), status == ReplayPlaying);
    QCOMPARE(ui->playBtn->styleSheet().contains("playbar_play"), status != ReplayPlaying);
    if (timer == 0) {
        QVERIFY(!panel->playTimer->isActive());
    } else {
        QVERIFY(panel->playTimer->isActive());
        QCOMPARE(panel->playTimer->interval(), timer);
        // The timer fires once and has to be armed again by each tick, so a replay ends simply by
        // not arming it.
        QVERIFY(panel->playTimer->isSingleShot());
    }

    const QStringList after = scriptsSince(loaded);
    if (point == -2) {
        // Stop: the map is emptied, the trip forgotten, the slider back to 0-100.
        QCOMPARE(after, clearScripts());
        QCOMPARE(ui->endTime->text(), QStringLiteral("00:00:00"));
        QCOMPARE(ui->playSlider->minimum(), 0);
        QCOMPARE(ui->playSlider->maximum(), 100);
        QCOMPARE(ui->playSlider->value(), 0);
        QVERIFY(panel->curFilePath.isEmpty());
        QCOMPARE(info->durationValueLabel()->text(), QStringLiteral("00:00:00"));
        // The trip list is told once, which is how it drops its current mark.
        QCOMPARE(stops.count(), 1);
        return;
    }
    QCOMPARE(ui->endTime->text(), QStringLiteral("00:08:20"));
    if (point == -1) {
        QCOMPARE(arrowsSince(loaded), 0);
    } else {
        // A tick puts the slider and the charts' mark on the position.
        QCOMPARE(ui->playSlider->value(), position);
        QCOMPARE(info->speedChartView()->chartView()->model()->index(0, 0).data(264).toFloat(),
                 float(position) * 100.0f / 500.0f);
        // The row without steps has no scripts after the load, so its arrow is the last one the
        // load itself sent.
        const QString lastArrow = steps.isEmpty() ? map->scripts.last() : after.last();
        QVERIFY(isArrow(lastArrow));
        QCOMPARE(lastArrow, arrowScript(points.at(point)));
    }
}

void TestFormPlaybak::leavingCalendarModeStopsTheReplay()
{
    auto panel = makePanel();
    QVERIFY(panel);
    panel->setMetadataDefault();
    QVERIFY(!writeTrip(QDateTime(QDate(2024, 3, 5), QTime(12, 0)), 100).isEmpty());
    QVERIFY(loadTrip(*panel, QStringLiteral("20240305120000.TXT")));
    QTest::mouseClick(panel->ui->playBtn, Qt::LeftButton);
    // The first tick has fired and armed the next, so the replay is caught in the middle.
    QTRY_COMPARE_WITH_TIMEOUT(panel->playPosition, qint64(5), 60000);
    QVERIFY(panel->playTimer->isActive());

    // What the main window does on leaving: the replay pauses and no tick stays armed.
    panel->changeMapMode();
    panel->onClearPlaybackDataAll();
    QVERIFY(!panel->playTimer->isActive());
    QVERIFY(!panel->isTimerRunning);
    QCOMPARE(panel->playStatus, int(ReplayPaused));
    QVERIFY(panel->ui->playBtn->styleSheet().contains("playbar_play)"));
    QCOMPARE(panel->ui->displayDataGridWidget->durationValueLabel()->text(), QStringLiteral("00:00:00"));
    // The trip is still loaded: play resumes from where it paused.
    QCOMPARE(panel->curFilePath.isEmpty(), false);
    QTest::mouseClick(panel->ui->playBtn, Qt::LeftButton);
    QVERIFY(panel->playTimer->isActive());
    QCOMPARE(panel->playStatus, int(ReplayPlaying));
}

// ---- chart layout, ranges and bars ------------------------------------------------------

void TestFormPlaybak::chartLayoutAndRanges()
{
    auto panel = makePanel();
    QVERIFY(panel);
    panel->setDateFormat(DayMonthYear);
    panel->setMetadataDefault();
    // Three trips on 5 March, one on 7 March, one on 12 March (outside the week).
    const QVector<QDateTime> starts = {
        QDateTime(QDate(2024, 3, 5), QTime(7, 0)), QDateTime(QDate(2024, 3, 5), QTime(9, 0)),
        QDateTime(QDate(2024, 3, 5), QTime(17, 0)), QDateTime(QDate(2024, 3, 7), QTime(8, 0)),
        QDateTime(QDate(2024, 3, 12), QTime(8, 0))};
    QList<QString> paths;
    // The trips have 20, 30, 40, 50 and 60 records. With different durations the weighted mean
    // speed can differ from a plain one.
    for (int i = 0; i < starts.size(); ++i)
        paths << writeTrip(starts.at(i), 20 + 10 * i, quint32(i + 3));
    // The reader needs no file of its own, since the paths are passed to getContinuousMetadata.
    PlaybackInfo reader{QString()};
    const QVector<PlaybackInfo2_t> trips = reader.getContinuousMetadata(paths);
    QCOMPARE(trips.size(), 5);

    QSignalSpy ranges(panel.get(), &FormPlaybak::continuousMetadataTriggered);
    FormCalendarView *calendar = panel->ui->formCalendarView_2;
    // Map layout: a day click sends no range.
    emit calendar->clickEvent_trigger(QStringLiteral("20240305"));
    QCOMPARE(ranges.count(), 0);
    QCOMPARE(calendar->getDaySelectedType(), int(SelectOneDay));

    // The chart layout: seven days from the chosen day, the summary in the map's place.
    QTest::mouseClick(panel->ui->chartBtn, Qt::LeftButton);
    QCOMPARE(panel->panelMode, int(ChartPanelMode));
    QCOMPARE(calendar->getDaySelectedType(), int(SelectSevenDays));
    QVERIFY(panel->chartDataView->isVisible());
    QVERIFY(!map->isVisible());
    QVERIFY(!panel->dateLabel->isVisible());
    QVERIFY(panel->ui->chartBtn->styleSheet().contains("playback_chart_icon_selected);width"));
    QCOMPARE(ranges.count(), 1);
    QCOMPARE(ranges.last().at(1).toInt(), 1);
    const auto week = ranges.last().at(0).value<QVector<PlaybackInfo2_t>>();
    // 12 March is seven days after the 5th, and the last index of the week is 6, so that trip is
    // left out.
    QCOMPARE(week.size(), 4);
    // The three trips of the 5th keep a record each with index 0, and 7 March is index 2.
    QCOMPARE((QList<int>{week[0].dayIndex, week[1].dayIndex, week[2].dayIndex, week[3].dayIndex}),
             (QList<int>{0, 0, 0, 2}));
    // The day's first record carries its totals (duration-weighted mean speed).
    QCOMPARE(week[0].distance, trips[0].distance + trips[1].distance + trips[2].distance);
    QCOMPARE(week[0].duration, trips[0].duration + trips[1].duration + trips[2].duration);
    QCOMPARE(week[0].altitudeTotal, trips[0].altitudeTotal + trips[1].altitudeTotal + trips[2].altitudeTotal);
    const double weighted = (trips[0].speedAvg * trips[0].duration + trips[1].speedAvg * trips[1].duration +
                             trips[2].speedAvg * trips[2].duration) /
                            double(week[0].duration);
    // The sums may be formed in another order than here, so a tiny difference is allowed.
    QVERIFY(qAbs(week[0].speedAvg - weighted) < 1e-9);
    QCOMPARE(week[0].speedMax, std::max({trips[0].speedMax, trips[1].speedMax, trips[2].speedMax}));
    QCOMPARE(week[3].distance, trips[3].distance);
    // The summary panel got them.
    QCOMPARE(panel->chartDataView->records().size(), 4);
    QCOMPARE(panel->chartDataView->currentDaySelectedType(), 1);

    // In the chart layout a day click sends the range from that day.
    emit calendar->clickEvent_trigger(QStringLiteral("20240307"));
    QCOMPARE(ranges.count(), 2);
    const auto fromSeventh = ranges.last().at(0).value<QVector<PlaybackInfo2_t>>();
    // From the 7th the week reaches to the 13th: 7 March is index 0 and 12 March index 5, while
    // the trips of the 5th drop out.
    QCOMPARE(fromSeventh.size(), 2);
    QCOMPARE(fromSeventh[0].dayIndex, 0);
    QCOMPARE(fromSeventh[1].dayIndex, 5);

    // Four weeks from the summary panel's button.
    QTest::mouseClick(panel->chartDataView->form()->fourWeeksBtn, Qt::LeftButton);
    QCOMPARE(calendar->getDaySelectedType(), int(SelectFourWeeks));
    QCOMPARE(ranges.last().at(1).toInt(), 2);
    // The longer range from the 7th finds no further trips, so the same two come back, now with
    // type 2.
    QCOMPARE(ranges.last().at(0).value<QVector<PlaybackInfo2_t>>().size(), 2);

    // Back to the map: one day, the map and the date shown, the summary hidden.
    QTest::mouseClick(panel->ui->mapBtn, Qt::LeftButton);
    QCOMPARE(panel->panelMode, int(MapPanelMode));
    QCOMPARE(calendar->getDaySelectedType(), int(SelectOneDay));
    QVERIFY(map->isVisible());
    QVERIFY(panel->dateLabel->isVisible());
    QVERIFY(!panel->chartDataView->isVisible());
    // Counted after the return to the map, so that the day click below can be seen to send no
    // range.
    const int sent = ranges.count();
    emit calendar->clickEvent_trigger(QStringLiteral("20240305"));
    QCOMPARE(ranges.count(), sent);

    // Leaving calendar mode in the chart layout and coming back shows the map.
    QTest::mouseClick(panel->ui->chartBtn, Qt::LeftButton);
    panel->changeMapMode();
    // Giving the panel its map again is what coming back to calendar mode does.
    panel->setMapWidget(map.get());
    QCOMPARE(calendar->getDaySelectedType(), int(SelectOneDay));
    QVERIFY(map->isVisible());
    QVERIFY(panel->dateLabel->isVisible());
    QVERIFY(!panel->chartDataView->isVisible());
}

void TestFormPlaybak::barClicks_data()
{
    QTest::addColumn<int>("range"); // selection type
    QTest::addColumn<float>("position");
    QTest::addColumn<QStringList>("trips"); // keys listed afterwards; those of 5 March when unchanged
    QTest::addColumn<int>("highlight");     // day of the selection circle; 0 none

    const QStringList fifth = {"20240305070000", "20240305090000"};
    const QStringList seventh = {"20240307080000"};
    const QStringList thirtyFirst = {"20240331080000"};
    // Bars are numbered from 1, so bar 1 is the chosen day itself.
    QTest::newRow("first bar") << 1 << 1.0f << fifth << 5;
    // Bar 3 is two days after 5 March.
    QTest::newRow("third bar") << 1 << 3.0f << seventh << 7;
    QTest::newRow("fraction truncates") << 1 << 3.9f << seventh << 7;
    // Bar 2 is 6 March, which has no trips: the list stays as it was and no circle is set.
    QTest::newRow("day without trips") << 1 << 2.0f << fifth << 0;
    QTest::newRow("8 of seven days") << 1 << 8.0f << fifth << 0;
    QTest::newRow("0") << 1 << 0.0f << fifth << 0;
    // 0.5 is cut to 0, which is no bar.
    QTest::newRow("left of the first bar") << 2 << 0.5f << fifth << 0;
    // 26 days after 5 March is the 31st.
    QTest::newRow("27th of four weeks") << 2 << 27.0f << thirtyFirst << 31;
    // Four weeks have 28 bars. The 28th is 1 April, so 29 lies past the end.
    QTest::newRow("29 of four weeks") << 2 << 29.0f << fifth << 0;
}

void TestFormPlaybak::barClicks()
{
    QFETCH(int, range);
    QFETCH(float, position);
    QFETCH(QStringList, trips);
    QFETCH(int, highlight);

    auto panel = makePanel();
    QVERIFY(panel);
    panel->setDateFormat(DayMonthYear);
    panel->setMetadataDefault();
    for (const QDateTime &start :
         {QDateTime(QDate(2024, 3, 5), QTime(7, 0)), QDateTime(QDate(2024, 3, 5), QTime(9, 0)),
          QDateTime(QDate(2024, 3, 7), QTime(8, 0)), QDateTime(QDate(2024, 3, 31), QTime(8, 0)),
          QDateTime(QDate(2024, 4, 1), QTime(8, 0))})
        QVERIFY(!writeTrip(start, 10).isEmpty());
    emit panel->ui->formCalendarView_2->clickEvent_trigger(QStringLiteral("20240305"));
    QTest::mouseClick(panel->ui->chartBtn, Qt::LeftButton);
    // The chart button alone gives seven days; four weeks take the extra click.
    if (range == SelectFourWeeks)
        QTest::mouseClick(panel->chartDataView->form()->fourWeeksBtn, Qt::LeftButton);
    QCOMPARE(panel->ui->formCalendarView_2->getDaySelectedType(), range);

    // Made after the setup, so it counts just the circle that the bar click asks for.
    QSignalSpy circles(panel.get(), &FormPlaybak::setCalendarHighlightDayTriggered);
    // A click on a bar of the summary chart comes as its number.
    emit panel->chartDataView->dateSelectedHighlightTriggered(position);
    QCOMPARE(listed(*panel), trips);
    QCOMPARE(circles.count(), highlight ? 1 : 0);
    if (highlight) {
        QCOMPARE(circles.first().first().toInt(), highlight);
        QCOMPARE(calendarOf(*panel)->selectedHighlightDay, highlight);
    }
    // Neither the chosen day nor the range changes.
    QCOMPARE(panel->selectedDate, QStringLiteral("20240305"));
    QCOMPARE(panel->ui->formCalendarView_2->getDaySelectedType(), range);
}

void TestFormPlaybak::dateOverTheMap_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<QString>("trip");
    QTest::addColumn<QString>("day");

    QTest::newRow("day, month, year") << 0 << "05/03/2024"
                                      << "21/03/2024";
    QTest::newRow("month, day, year") << 1 << "03/05/2024"
                                      << "03/21/2024";
    QTest::newRow("year, month, day") << 2 << "2024/03/05"
                                      << "2024/03/21";
}

void TestFormPlaybak::dateOverTheMap()
{
    QFETCH(int, format);
    QFETCH(QString, trip);
    QFETCH(QString, day);

    auto panel = makePanel();
    QVERIFY(panel);
    // Before any day is chosen the date stays empty and transparent.
    panel->setDateFormat(DateFormat(format));
    QCOMPARE(panel->dateLabel->text(), QString());
    QVERIFY(panel->dateLabel->styleSheet().contains("background-color:#00ffffff"));

    panel->setMetadataDefault();
    QVERIFY(!writeTrip(QDateTime(QDate(2024, 3, 5), QTime(12, 0)), 10).isEmpty());
    QVERIFY(loadTrip(*panel, QStringLiteral("20240305120000.TXT")));
    QCOMPARE(panel->dateLabel->text(), trip);
    // A format change shows the chosen day (not the trip's) in the new order.
    emit panel->ui->formCalendarView_2->clickEvent_trigger(QStringLiteral("20240321"));
    panel->setDateFormat(DateFormat(format));
    QCOMPARE(panel->dateLabel->text(), day);
    // An empty date takes the background away, while the text that was last set stays in the
    // label.
    panel->setCurDate(QString());
    QCOMPARE(panel->dateLabel->text(), day);
    QVERIFY(panel->dateLabel->styleSheet().contains("background-color:#00ffffff"));
}

void TestFormPlaybak::bodyDataReachesTheSummary()
{
    auto panel = makePanel();
    QVERIFY(panel);
    FormChartDataView *summary = panel->chartDataView;
    // Without body data the result is 0, which makes it a test of whether the data have arrived.
    QCOMPARE(summary->getCalorie(12.0f, 60), 0.0);

    // The trip panel's body data page, saved, reaches the summary panel.
    QTest::mouseClick(panel->ui->displayDataGridWidget->form()->bodyDataBtn, Qt::LeftButton);
    QPointer<FormDialog> dialog = panel->ui->displayDataGridWidget->bodyDataDialogWindow();
    QVERIFY(dialog);
    // Emitted in place of filling in the page and saving it. The values matter only in that they
    // give a result above 0.
    emit dialog->saveBodyDataTriggered(40, 5, 10, 160, 1);
    QVERIFY(summary->getCalorie(12.0f, 60) > 0);

    // Leaving calendar mode forgets them in both panels.
    panel->onClearPlaybackDataAll();
    QCOMPARE(summary->getCalorie(12.0f, 60), 0.0);
    // Clearing the data may already have deleted the dialog, in which case the QPointer is null.
    if (dialog)
        dialog->close();
}

void TestFormPlaybak::stopKeepsTheBodyData()
{
    auto panel = makePanel();
    QVERIFY(panel);
    panel->setMetadataDefault();
    QVERIFY(!writeTrip(QDateTime(QDate(2024, 3, 5), QTime(12, 0)), 100).isEmpty());
    QVERIFY(loadTrip(*panel, QStringLiteral("20240305120000.TXT")));
    FormPlaybackData *info = panel->ui->displayDataGridWidget;
    QTest::mouseClick(info->form()->bodyDataBtn, Qt::LeftButton);
    QPointer<FormDialog> dialog = info->bodyDataDialogWindow();
    QVERIFY(dialog);
    emit dialog->saveBodyDataTriggered(40, 5, 10, 160, 1);
    // Kept as the value to find again after the stop.
    const double kcal = panel->chartDataView->getCalorie(12.0f, 60);
    QVERIFY(kcal > 0);

    // Stop ends the replay only: the body data stay in both panels for the next trip.
    QTest::mouseClick(panel->ui->stopBtn, Qt::LeftButton);
    QVERIFY(panel->curFilePath.isEmpty());
    QCOMPARE(info->durationValueLabel()->text(), QStringLiteral("00:00:00"));
    QCOMPARE(panel->chartDataView->getCalorie(12.0f, 60), kcal);
    // The trip panel has to give the same result as the summary, which shows that both still hold
    // the same body data.
    QCOMPARE(info->getCalorie(12.0, 60), kcal);
    if (dialog)
        dialog->close();
}

MAP_TEST_MAIN(TestFormPlaybak)
#include "tst_formplaybak.moc"
