// The main window on scripted playback engines and the local map stand-in:
// its menus and settings, the automatic advance at the end of a file, and the
// position, slider and frame-step rules.
#include "dashcam.h"
#include "fakeplayerbackend.h"
#include "formchart.h"
#include "formcontrol.h"
#include "formcontrolsecond.h"
#include "formdashcampreview.h"
#include "formdialog.h"
#include "formlist.h"
#include "formplaybak.h"
#include "formshowdata.h"
#include "mainwindow.h"
#include "mainwindow_form.h"
#include "maptestsupport.h"
#include "media/player.h"
#include "slidercustomer3.h"
#include "vexa_global.h"
#include "videowidget.h"

#include <QAction>
#include <QDesktopServices>
#include <QImageReader>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMovie>
#include <QPushButton>
#include <QScopeGuard>
#include <QSlider>
#include <QTableWidget>
#include <QtTest>

namespace {

QStringList visibleEntries(const QMenu *menu)
{
    QStringList entries;
    for (QAction *a : menu->actions())
        if (a->isVisible() && !a->isSeparator())
            entries << a->text();
    return entries;
}

bool writeFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(QByteArray(2000, 'x')) == 2000;
}

MediaPlayerStatus lastStatus(const QSignalSpy &spy)
{
    return spy.isEmpty() ? MediaPlayerStatus(-1) : spy.last().at(0).value<MediaPlayerStatus>();
}

} // namespace

class TestMainWindow : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void windowAndMenus();
    void startLanguageFromSettings_data();
    void startLanguageFromSettings();
    void settingsWaitForTheMapPage();
    void settingCommands_data();
    void settingCommands();
    void languageCommand();
    void restoreSettings();
    void settingsPersistAcrossRestart();
    void websiteAndExit();

    void layoutValues_data();
    void layoutValues();
    void twoExchangesRestoreTheMainPicture();
    void displayModeToggle();
    void keysReachTheWindowFromItsChildren();
    void keysAreLeftAloneInEditMode();
    void snapshotsOfBothCameras();
    void snapshotsOfOneCameraDoNotOverwrite();
    void volumeAndMuteFollowTheLargePicture();
    void playerAndCalendarModes();

    void advanceGate_data();
    void advanceGate();
    void stopReportConsumesTheCancel();
    void heldSliderKeepsTheStopReport();
    void pendingNextStartsBothPlayers();
    void tripAdvancesOnlyAfterItsLastFile();
    void centrePlayButtonFollowsTheState();
    void unreadableFileIsNamedAndGetsNoPartner();

    void durationReports_data();
    void durationReports();
    void positionReportsAndSteps();
    void pausedAfterStepKeepsTheBarAndPlayResumesThere();
    void seekBarPressReseeksOnce();
    void editRangeTexts();
    void zoomActsOnTheLargePicture();
    void escapeLeavesFullScreenThenStops();
    void fullScreenTakesTheExchangedPicture();

private:
    void makeWindow(bool waitForMap = true, bool ownSettingsFolder = true);
    void addFiles(const QStringList &names);
    QTableWidget *fileTable() const;
    void playRow(int row);
    FakePlayerBackend *mainFake() const { return m_fakes.value(0); }
    FakePlayerBackend *secondFake() const { return m_fakes.value(1); }

    std::unique_ptr<QTemporaryDir> m_dir;
    MainWindow *w = nullptr;
    QList<FakePlayerBackend *> m_fakes;
    std::unique_ptr<QSignalSpy> m_mainStatus;
};

void TestMainWindow::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    VEXA_global::Parameter_Hash.clear();
    VEXA_global::currentLang = English;
    VEXA_global::CurStyle = WhiteStyle;
    VEXA_global::dateFormat = DayMonthYear;
    VEXA_global::curPIPMode = 0;
    VEXA_global::currentDisplayMode = 0;
    VEXA_global::currentAppMode = PlayerMode;
}

void TestMainWindow::cleanup()
{
    m_mainStatus.reset();
    delete w;
    w = nullptr;
    m_fakes.clear();
    m_dir.reset();
}

void TestMainWindow::makeWindow(bool waitForMap, bool ownSettingsFolder)
{
    MainWindow::Services services;
    services.mapLoader = stubLoader();
    if (ownSettingsFolder)
        services.settingsFolder = m_dir->filePath(QStringLiteral("settings"));
    services.playerBackend = [this] {
        auto *fake = new FakePlayerBackend;
        fake->autoLoad = true;
        fake->autoSeek = true;
        m_fakes << fake;
        return std::unique_ptr<media::PlayerBackend>(fake);
    };
    w = new MainWindow(services, nullptr);
    QSignalSpy loaded(w->mapPanel()->webView, &QWebEngineView::loadFinished);
    w->show();
    m_mainStatus = std::make_unique<QSignalSpy>(w->mainDashcam(), &Dashcam::PlayStatusChanged);
    if (waitForMap) {
        QVERIFY(loaded.wait(60000));
        QVERIFY(loaded.first().first().toBool());
    }
}

void TestMainWindow::addFiles(const QStringList &names)
{
    QList<QUrl> urls;
    for (const QString &name : names) {
        const QString path = m_dir->filePath(name);
        QVERIFY(writeFile(path));
        urls << QUrl::fromLocalFile(path);
    }
    const int before = w->playlist()->getListTotal();
    w->onOpenFile_L(urls);
    QTRY_COMPARE_WITH_TIMEOUT(w->playlist()->getListTotal(), before + names.size(), 10000);
}

QTableWidget *TestMainWindow::fileTable() const
{
    QTableWidget *best = nullptr;
    for (QTableWidget *t : w->playlist()->findChildren<QTableWidget *>())
        if (!best || t->rowCount() > best->rowCount())
            best = t;
    return best;
}

void TestMainWindow::playRow(int row)
{
    m_mainStatus->clear();
    emit fileTable()->cellDoubleClicked(row, 1);
    QTRY_COMPARE_WITH_TIMEOUT(lastStatus(*m_mainStatus), PlayingState, 10000);
    // The window's own status handling runs after the spy's.
    QTest::qWait(20);
}

// ---- window, menus and settings ----

void TestMainWindow::windowAndMenus()
{
    makeWindow(false);
    QCOMPARE(w->windowTitle(), QStringLiteral("ZENTROK VIDEO PLAYER"));
    QCOMPARE(w->minimumSize(), QSize(1200, 675));
    w->resize(800, 400);
    QTRY_VERIFY(w->width() >= 1200 && w->height() >= 675);

    Ui_MainWindow *ui = w->form();
    QStringList bar;
    for (QAction *a : ui->menuBar->actions())
        if (a->isVisible())
            bar << a->text();
    QCOMPARE(bar, QStringList({"File", "Edit", "Setup", "Share", "Help"}));
    QCOMPARE(visibleEntries(ui->menuFile), QStringList({"Add Video", "Clear File List", "Exit"}));
    QCOMPARE(visibleEntries(ui->menuEdit), QStringList({"Edit Video"}));
    QCOMPARE(visibleEntries(ui->menuSetup),
             QStringList({"Language", "Speed Unit", "Date", "Continuous Playback", "Location"}));
    QCOMPARE(visibleEntries(ui->menuShare), QStringList({"Share Videos"}));
    QCOMPARE(visibleEntries(ui->menuHelp),
             QStringList({"About ZENTROK VIDEO PLAYER", "Website", "Instruction", "Restore Settings"}));
    const QStringList languages = visibleEntries(ui->menuLanguage);
    QCOMPARE(languages.size(), 11);
    QCOMPARE(languages.first(), QStringLiteral("English"));
    QVERIFY(!languages.contains(QString::fromUtf8("\u4e2d\u6587")));
    for (QAction *a : ui->menuLanguage->actions() + ui->menuDate->actions())
        QVERIFY(!a->isCheckable());

    // Both players start empty, the inset picture-in-picture button disabled.
    QVERIFY(w->mainDashcam()->getMediaPath().isEmpty());
    QVERIFY(!w->isContinuousPlayback());
}

void TestMainWindow::startLanguageFromSettings_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<int>("expected");
    QTest::newRow("German") << "1" << int(German);
    QTest::newRow("Romanian, the last offered") << "10" << int(Romanian);
    QTest::newRow("Chinese is not offered") << "11" << int(English);
    QTest::newRow("not a number") << "x" << int(English);
}

void TestMainWindow::startLanguageFromSettings()
{
    QFETCH(QString, language);
    QFETCH(int, expected);
    const QString folder = m_dir->filePath(QStringLiteral("settings"));
    QVERIFY(QDir().mkpath(folder));
    QFile factory(QStringLiteral(":/excel/parameter_ZENTROK.txt"));
    QVERIFY(factory.open(QIODevice::ReadOnly));
    QString text = QString::fromUtf8(factory.readAll());
    text.replace(QRegularExpression(QStringLiteral("Language\\t\\d+")),
                 QStringLiteral("Language\t") + language);
    QFile settings(folder + QStringLiteral("/info.txt"));
    QVERIFY(settings.open(QIODevice::WriteOnly));
    settings.write(text.toUtf8());
    settings.close();

    makeWindow(false);
    QCOMPARE(int(VEXA_global::currentLang), expected);
    QVERIFY(VEXA_global::CurStyle == WhiteStyle || VEXA_global::CurStyle == BlackStyle);
}

void TestMainWindow::settingsWaitForTheMapPage()
{
    // The factory settings turn continuous playback on, in mph, with the
    // inset at the bottom right, but only once the map page has loaded.
    makeWindow(false);
    QVERIFY(!w->isContinuousPlayback());
    QVERIFY(w->form()->actionOn->icon().isNull());
    w->onInitParameter(false);
    QVERIFY(!w->isContinuousPlayback());

    QSignalSpy loaded(w->mapPanel()->webView, &QWebEngineView::loadFinished);
    QVERIFY(loaded.wait(60000));
    QVERIFY(w->isContinuousPlayback());
    QCOMPARE(w->currentSpeedUnit(), SpeedMph);
    QVERIFY(!w->form()->actionOn->icon().isNull());
    QVERIFY(!w->form()->actionright_bottom->icon().isNull());
}

void TestMainWindow::settingCommands_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("stored");
    QTest::newRow("continuous off") << "actionOff"
                                    << "Automatically"
                                    << "1";
    QTest::newRow("continuous on") << "actionOn"
                                   << "Automatically"
                                   << "0";
    QTest::newRow("km/h") << "actionKMH"
                          << "Speed Unit"
                          << "0";
    QTest::newRow("year first") << "actionYYYY_MM_DD"
                                << "Date"
                                << "2";
    QTest::newRow("inset top right") << "actionright_top"
                                     << "DashcamLocationSecond"
                                     << "2";
}

void TestMainWindow::settingCommands()
{
    QFETCH(QString, action);
    QFETCH(QString, key);
    QFETCH(QString, stored);
    makeWindow();
    QAction *act = w->findChild<QAction *>(action);
    QVERIFY(act);
    act->trigger();

    QCOMPARE(VEXA_global::Parameter_Hash.value(key), stored);
    QFile file(m_dir->filePath(QStringLiteral("settings/info.txt")));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(QString::fromUtf8(file.readAll()).contains(key + QLatin1Char('\t') + stored));
    // The chosen entry is marked, the others of its menu are not.
    const QIcon mark(QStringLiteral(":/image/menubarMark"));
    QCOMPARE(act->icon().cacheKey() != 0, true);
    for (QAction *other : act->associatedWidgets().value(0)->actions())
        if (other != act && other->isVisible())
            QVERIFY(other->icon().pixmap(10).toImage() != act->icon().pixmap(10).toImage());

    if (action == QLatin1String("actionOff"))
        QVERIFY(!w->isContinuousPlayback());
    else if (action == QLatin1String("actionOn"))
        QVERIFY(w->isContinuousPlayback());
    else if (action == QLatin1String("actionKMH"))
        QCOMPARE(w->currentSpeedUnit(), SpeedKmh);
    else if (action == QLatin1String("actionYYYY_MM_DD"))
        QCOMPARE(VEXA_global::dateFormat, YearMonthDay);
}

void TestMainWindow::languageCommand()
{
    makeWindow();
    const QString englishFile = w->form()->menuFile->title();
    w->form()->actionGerman->trigger();
    QCOMPARE(VEXA_global::currentLang, German);
    QCOMPARE(VEXA_global::Parameter_Hash.value("Language"), QStringLiteral("1"));
    QCOMPARE(w->form()->menuFile->title(), VEXA_global::Menubar_List.value(13));
    QVERIFY(w->form()->menuFile->title() != englishFile);
    // Entries other than English, Russian and Chinese keep their own names.
    QCOMPARE(w->form()->actionGerman->text(), QStringLiteral("Deutsch"));
}

void TestMainWindow::restoreSettings()
{
    makeWindow();
    addFiles({"one.mp4"});
    playRow(0);
    w->form()->actionOff->trigger();
    w->form()->actionKMH->trigger();
    w->form()->actionGerman->trigger();

    w->form()->actionRestore_Setting->trigger();
    QVERIFY(w->isContinuousPlayback());
    QCOMPARE(w->currentSpeedUnit(), SpeedMph);
    // The language in force is stored, so the settings file stays valid.
    QCOMPARE(VEXA_global::Parameter_Hash.value("Language"), QStringLiteral("1"));
    QCOMPARE(VEXA_global::currentLang, German);
    QCOMPARE(w->mainDashcam()->getMediaPath(), QStringLiteral("/"));

    // The next command changes only its own setting.
    w->form()->actionKMH->trigger();
    const QHash<QString, QString> stored = w->loadParameter();
    QCOMPARE(stored.value("Language"), QStringLiteral("1"));
    QCOMPARE(stored.value("Speed Unit"), QStringLiteral("0"));
    QCOMPARE(stored.value("Automatically"), QStringLiteral("0"));
}

void TestMainWindow::settingsPersistAcrossRestart()
{
    // The real settings folder under a temporary home.
    const QByteArray home = qgetenv("HOME");
    const QByteArray xdgConfig = qgetenv("XDG_CONFIG_HOME");
    const QString fakeHome = m_dir->filePath(QStringLiteral("home"));
    QVERIFY(QDir().mkpath(fakeHome));
    qputenv("HOME", fakeHome.toUtf8());
    qunsetenv("XDG_CONFIG_HOME");
    const auto restore = qScopeGuard([&] {
        qputenv("HOME", home);
        if (xdgConfig.isEmpty())
            qunsetenv("XDG_CONFIG_HOME");
        else
            qputenv("XDG_CONFIG_HOME", xdgConfig);
    });

    makeWindow(true, false);
    w->form()->actionItalian->trigger();
    w->form()->actionKMH->trigger();
    w->form()->actionYYYY_MM_DD->trigger();
    w->form()->actionOff->trigger();
    w->form()->actionleft->trigger();
    QVERIFY(QFile::exists(fakeHome + QStringLiteral("/Documents/ZENTROK VIDEO PLAYER/info.txt")));
    delete w;
    w = nullptr;
    m_fakes.clear();
    m_mainStatus.reset();
    VEXA_global::Parameter_Hash.clear();
    VEXA_global::currentLang = English;
    VEXA_global::dateFormat = DayMonthYear;

    makeWindow(true, false);
    QCOMPARE(VEXA_global::currentLang, Italian);
    QCOMPARE(w->currentSpeedUnit(), SpeedKmh);
    QCOMPARE(VEXA_global::dateFormat, YearMonthDay);
    QVERIFY(!w->isContinuousPlayback());
    QCOMPARE(w->secondCameraWindow()->getDashcamLocation(), int(LocationMiddleLeft));
    QCOMPARE(w->mainCameraWindow()->getDashcamLocation(), int(LocationMiddleLeft));
}

// ---- automatic advance ----

void TestMainWindow::advanceGate_data()
{
    QTest::addColumn<bool>("continuous");
    QTest::addColumn<int>("playedRow");
    QTest::addColumn<QString>("cancelBy");
    QTest::addColumn<QString>("nextOpened"); // empty: nothing follows

    QTest::newRow("on: next row") << true << 0 << ""
                                  << "two.mp4";
    QTest::newRow("off: stays") << false << 0 << ""
                                << "";
    QTest::newRow("on, last row: no wrap") << true << 2 << ""
                                           << "";
    QTest::newRow("on, Remove pressed") << true << 0 << "remove"
                                        << "";
    QTest::newRow("on, Ungroup pressed") << true << 0 << "ungroup"
                                         << "";
}

void TestMainWindow::advanceGate()
{
    QFETCH(bool, continuous);
    QFETCH(int, playedRow);
    QFETCH(QString, cancelBy);
    QFETCH(QString, nextOpened);

    makeWindow();
    addFiles({"one.mp4", "two.mp4", "three.mp4"});
    w->continuousPlayback = continuous;
    playRow(playedRow);

    if (cancelBy == QLatin1String("remove"))
        emit w->playlist()->removeListFile();
    else if (cancelBy == QLatin1String("ungroup"))
        w->playlist()->ungroupFileButton()->click();

    QSignalSpy emptied(w, &MainWindow::onPlayerStopChanged);
    m_mainStatus->clear();
    mainFake()->calls.clear();
    mainFake()->reachEnd();
    if (nextOpened.isEmpty()) {
        QTRY_COMPARE_WITH_TIMEOUT(emptied.size(), 1, 10000);
        QVERIFY(emptied.first().first().value<VideoInfo_t>().gpsTime.isEmpty());
        QTest::qWait(100);
        QVERIFY(mainFake()->calls.filter(QRegularExpression("^open ")).isEmpty());
        QVERIFY(!m_mainStatus->contains({QVariant::fromValue(PlayingState)}));
    } else {
        QTRY_VERIFY_WITH_TIMEOUT(mainFake()->openedPath.endsWith(nextOpened), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(lastStatus(*m_mainStatus), PlayingState, 10000);
        QCOMPARE(emptied.size(), 0);
    }

    // A cancelled advance is cancelled once: the following end advances.
    if (!cancelBy.isEmpty()) {
        QVERIFY(!w->autoPlayCancelled);
        playRow(playedRow);
        mainFake()->reachEnd();
        QTRY_VERIFY_WITH_TIMEOUT(mainFake()->openedPath.endsWith("two.mp4"), 10000);
    }
}

void TestMainWindow::stopReportConsumesTheCancel()
{
    makeWindow();
    addFiles({"one.mp4", "two.mp4"});
    w->continuousPlayback = true;
    playRow(0);

    // Stop empties both players; its own stop report does not advance.
    m_mainStatus->clear();
    mainFake()->calls.clear();
    emit w->transportBar()->stop();
    QVERIFY(w->autoPlayCancelled);
    QTRY_VERIFY_WITH_TIMEOUT(m_mainStatus->contains({QVariant::fromValue(StoppedState)}), 10000);
    QTRY_VERIFY(!w->autoPlayCancelled);
    QCOMPARE(w->mainDashcam()->getMediaPath(), QStringLiteral("/"));
    QVERIFY(mainFake()->calls.filter("two.mp4").isEmpty());

    // The next file that plays to its end advances again.
    playRow(0);
    mainFake()->reachEnd();
    QTRY_VERIFY_WITH_TIMEOUT(mainFake()->openedPath.endsWith("two.mp4"), 10000);
}

void TestMainWindow::heldSliderKeepsTheStopReport()
{
    makeWindow();
    addFiles({"one.mp4", "two.mp4"});
    w->continuousPlayback = true;
    playRow(0);
    w->onCancelAutoPlay();

    QSignalSpy emptied(w, &MainWindow::onPlayerStopChanged);
    emit w->form()->playSlider->sliderPressed();
    m_mainStatus->clear();
    mainFake()->reachEnd();
    QTRY_VERIFY_WITH_TIMEOUT(m_mainStatus->contains({QVariant::fromValue(StoppedState)}), 10000);
    QTest::qWait(50);
    QCOMPARE(emptied.size(), 0);
    QVERIFY(w->autoPlayCancelled);
}

void TestMainWindow::pendingNextStartsBothPlayers()
{
    makeWindow();
    addFiles({"one.mp4", "two.mp4"});
    w->continuousPlayback = true;
    playRow(0);

    // Next pressed: a stop report before the new file starts starts both
    // players instead of advancing on its own.
    w->setHasNextPreKeyState();
    QVERIFY(w->nextPrevRequested);
    mainFake()->calls.clear();
    secondFake()->calls.clear();
    m_mainStatus->clear();
    mainFake()->reachEnd();
    QTRY_VERIFY_WITH_TIMEOUT(mainFake()->calls.contains("pause 0"), 10000);
    QVERIFY(secondFake()->calls.contains("pause 0") || secondFake()->openedPath.isEmpty());
    QTRY_COMPARE_WITH_TIMEOUT(lastStatus(*m_mainStatus), PlayingState, 10000);
    QTRY_VERIFY(!w->nextPrevRequested);
    QVERIFY(mainFake()->calls.filter("two.mp4").isEmpty());
}

void TestMainWindow::tripAdvancesOnlyAfterItsLastFile()
{
    makeWindow();
    addFiles({"a1.mp4", "a2.mp4", "a3.mp4"});
    w->continuousPlayback = true;
    QTableWidget *table = fileTable();
    table->clearSelection();
    for (int row = 0; row < 3; ++row)
        table->selectionModel()->select(table->model()->index(row, 1),
                                        QItemSelectionModel::Select | QItemSelectionModel::Rows);
    QPushButton *group = nullptr;
    for (QPushButton *b : w->playlist()->findChildren<QPushButton *>())
        if (b->text() == VEXA_global::List_List.value(3))
            group = b;
    QVERIFY(group);
    group->click();
    int tripRow = -1;
    for (int row = 0; row < table->rowCount(); ++row)
        if (!table->isRowHidden(row) && table->item(row, FormList::ResolutionColumn) &&
            table->item(row, FormList::ResolutionColumn)->text().contains("Group"))
            tripRow = row;
    QVERIFY(tripRow >= 0);
    // A file listed after the trip.
    addFiles({"b.mp4"});

    playRow(tripRow);
    QVERIFY(mainFake()->openedPath.endsWith("a1.mp4"));
    QSignalSpy emptied(w, &MainWindow::onPlayerStopChanged);
    for (const char *next : {"a2.mp4", "a3.mp4"}) {
        m_mainStatus->clear();
        mainFake()->reachEnd();
        QTRY_VERIFY_WITH_TIMEOUT(mainFake()->openedPath.endsWith(next), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(lastStatus(*m_mainStatus), PlayingState, 10000);
    }
    QCOMPARE(emptied.size(), 0);
    mainFake()->reachEnd();
    QTRY_VERIFY_WITH_TIMEOUT(mainFake()->openedPath.endsWith("b.mp4"), 10000);
    QCOMPARE(emptied.size(), 0);
}

// ---- positions, sliders and frame steps ----

void TestMainWindow::centrePlayButtonFollowsTheState()
{
    makeWindow();
    addFiles({"one.mp4", "two.mp4"});
    w->continuousPlayback = true;
    QPushButton *button = w->screenPlayButton();
    const auto shows = [button](const char *artwork) {
        return button->styleSheet().contains(QStringLiteral("/%1)").arg(QLatin1String(artwork)));
    };
    playRow(0);
    QVERIFY(shows("screen_pause"));

    // A layout pass while playing (the window resized, the pictures
    // rearranged) keeps the pause artwork.
    w->resize(w->width() + 40, w->height() + 30);
    QTRY_COMPARE(w->playButtonState, int(PlayingState));
    QVERIFY(shows("screen_pause"));

    // The automatic advance: the next file plays, the button says pause.
    m_mainStatus->clear();
    mainFake()->reachEnd();
    QTRY_VERIFY_WITH_TIMEOUT(mainFake()->openedPath.endsWith("two.mp4"), 10000);
    QTRY_COMPARE_WITH_TIMEOUT(lastStatus(*m_mainStatus), PlayingState, 10000);
    QTest::qWait(20);
    QCOMPARE(w->playButtonState, int(PlayingState));
    QVERIFY(shows("screen_pause"));
    w->resize(w->width() - 40, w->height() - 30);
    QTRY_VERIFY(shows("screen_pause"));
    QTRY_VERIFY_WITH_TIMEOUT(button->isHidden(), 5000);

    // Paused: the play artwork, kept by a layout pass.
    emit w->transportBar()->pause();
    QTRY_COMPARE(lastStatus(*m_mainStatus), PausedState);
    QTRY_VERIFY(shows("screen_play"));
    w->resize(w->width() + 40, w->height() + 30);
    QTRY_COMPARE(w->playButtonState, int(PausedState));
    QVERIFY(shows("screen_play"));
    QVERIFY(button->isVisible());
}

void TestMainWindow::unreadableFileIsNamedAndGetsNoPartner()
{
    makeWindow();
    w->onDisplayModeChange(); // two pictures: partners are loaded
    const QString front = m_dir->filePath("REC_0002_F.MOV");
    const QString rear = m_dir->filePath("REC_0002_R.MOV");
    QVERIFY(writeFile(front));
    QVERIFY(writeFile(rear));
    mainFake()->refused.insert(front, QStringLiteral("the file is empty"));
    secondFake()->calls.clear();

    // The front file fails: it is named over the main picture, and its
    // partner is not loaded for it.
    w->onOpenFile_L({QUrl::fromLocalFile(front)});
    QLabel *notice = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((notice = w->mainDashcam()->widget()->noticeLabel()) && notice->isVisible(),
                             10000);
    QCOMPARE(notice->text(), QStringLiteral("Could not read REC_0002_F.MOV: the file is empty."));
    QCOMPARE(w->playlist()->getListTotal(), 0);
    QTest::qWait(100);
    QVERIFY2(secondFake()->calls.filter(QStringLiteral("open ")).isEmpty(),
             qPrintable(secondFake()->calls.join('\n')));

    // The window stays usable: a file that plays takes the notice away.
    w->onOpenFile_L({QUrl::fromLocalFile(rear)});
    QTRY_COMPARE_WITH_TIMEOUT(w->playlist()->getListTotal(), 1, 10000);
    playRow(0);
    QTRY_VERIFY(notice->isHidden());
}

void TestMainWindow::durationReports_data()
{
    QTest::addColumn<int>("ms");
    QTest::addColumn<QString>("label");
    QTest::addColumn<int>("maximum");
    QTest::newRow("2:30") << 150000 << "02:30" << 15000;
    QTest::newRow("hours dropped") << 3900000 << "05:00" << 390000;
    QTest::newRow("zero ignored") << 0 << "01:00" << 6000;
}

void TestMainWindow::durationReports()
{
    QFETCH(int, ms);
    QFETCH(QString, label);
    QFETCH(int, maximum);
    makeWindow(false);
    w->onDurationChanged(QTime(0, 1));
    w->onDurationChanged(QTime(0, 0).addMSecs(ms));
    QCOMPARE(w->form()->la_VideoEndTime->text(), label);
    QCOMPARE(w->form()->playSlider->maximum(), maximum);
}

void TestMainWindow::positionReportsAndSteps()
{
    makeWindow(false);
    SliderCustomer3 *bar = w->form()->playSlider;
    w->onDurationChanged(QTime(0, 2));
    w->onPositionChanged(QTime(0, 0, 10), 10000);
    QCOMPARE(bar->value(), 1000);
    QCOMPARE(w->form()->la_VideoCurrentTime->text(), QStringLiteral("00:10"));
    QCOMPARE(w->resumePosition, 1000);

    // A forward step: a report that does not move past the bar is dropped
    // once; the next one is shown and becomes the step position.
    emit w->transportBar()->step_n();
    QVERIFY(w->stepForwardPressed);
    w->onPositionChanged(QTime(0, 0, 9), 9960);
    QCOMPARE(bar->value(), 1000);
    QVERIFY(!w->stepForwardPressed);
    w->onPositionChanged(QTime(0, 0, 9), 9000);
    QCOMPARE(bar->value(), 900);

    emit w->transportBar()->step_n();
    w->onPositionChanged(QTime(0, 0, 9), 9040);
    QCOMPARE(bar->value(), 904);
    QCOMPARE(w->stepPosition, 904);
    QVERIFY(w->manualPositioning);
    QVERIFY(!w->stepForwardPressed);

    // A backward step drops a report that is not before the bar.
    emit w->transportBar()->step_p();
    w->onPositionChanged(QTime(0, 0, 9), 9040);
    QCOMPARE(bar->value(), 904);
    QVERIFY(!w->stepBackwardPressed);

    // In edit mode the seek bar stays where it is.
    w->opMode = EditMode;
    w->onPositionChanged(QTime(0, 0, 30), 30000);
    QCOMPARE(bar->value(), 904);
}

void TestMainWindow::pausedAfterStepKeepsTheBarAndPlayResumesThere()
{
    makeWindow();
    addFiles({"one.mp4"});
    playRow(0);
    w->onDurationChanged(QTime(0, 1));
    w->onPositionChanged(QTime(0, 0, 2), 2000);
    emit w->transportBar()->pause();
    QTRY_COMPARE_WITH_TIMEOUT(lastStatus(*m_mainStatus), PausedState, 10000);
    QTRY_COMPARE(w->playlist()->mainPlayStatus, int(PausedState));

    QKeyEvent right(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &right);
    QVERIFY(w->manualPositioning);
    w->onPositionChanged(QTime(0, 0, 2), 2040);
    QCOMPARE(w->form()->playSlider->value(), 204);
    QCOMPARE(w->stepPosition, 204);
    // Paused after a step: reports no longer move the bar.
    w->onPositionChanged(QTime(0, 0, 5), 5000);
    QCOMPARE(w->form()->playSlider->value(), 204);

    mainFake()->calls.clear();
    secondFake()->calls.clear();
    emit w->transportBar()->play();
    QVERIFY(!w->manualPositioning);
    QVERIFY(mainFake()->calls.contains("seek 2040"));
    QTRY_COMPARE_WITH_TIMEOUT(lastStatus(*m_mainStatus), PlayingState, 10000);
}

void TestMainWindow::seekBarPressReseeksOnce()
{
    makeWindow(false);
    w->onDurationChanged(QTime(0, 2));
    SliderCustomer3 *bar = w->form()->playSlider;
    bar->setValue(3000);
    QCOMPARE(w->resumePosition, 3000);

    emit bar->sliderPressed();
    QVERIFY(w->holdPosition);
    QVERIFY(w->playSliderPressed);
    bar->setValue(4000);
    QVERIFY(!w->holdPosition);
    QCOMPARE(w->resumePosition, 3000);
    bar->setValue(4500);
    QCOMPARE(w->resumePosition, 4500);
    emit bar->sliderReleased();
    QVERIFY(!w->playSliderPressed);
}

void TestMainWindow::editRangeTexts()
{
    makeWindow(false);
    w->onEditSpanChanged_left(6500, 372500);
    QCOMPARE(w->transportBar()->getEditTimeRangeLeftText(), QStringLiteral("01:05 ~ 02:05"));
}

void TestMainWindow::fullScreenTakesTheExchangedPicture()
{
    // With the pictures exchanged, full screen takes the second camera's
    // window; back in place it is large again and the main camera the inset.
    makeWindow(false);
    w->onDisplayModeChange();
    w->onPIPChange();
    FormDashcamPreview *second = w->secondCameraWindow();
    FormDashcamPreview *main = w->mainCameraWindow();
    QWidget *area = second->parentWidget();

    w->onFullscreen();
    QVERIFY(second->getFullScreenState());
    QVERIFY(!main->getFullScreenState());
    QVERIFY(second->isWindow());
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &escape);
    QVERIFY(!second->getFullScreenState());
    QCOMPARE(second->parentWidget(), area);
    QCOMPARE(second->size(), w->previewSize);
    QCOMPARE(second->getPictureMode(), 0);
    QCOMPARE(main->getPictureMode(), 1);
    QCOMPARE(w->secondDashcam()->widget()->width(), w->previewSize.width());
    QVERIFY(w->mainDashcam()->widget()->width() < w->previewSize.width() / 2);
    // The inset is above the large picture again.
    const QObjectList siblings = area->children();
    QVERIFY(siblings.indexOf(main) > siblings.indexOf(second));
    // Escape only left full screen; it did not stop.
    QVERIFY(!w->autoPlayCancelled);
}

void TestMainWindow::zoomActsOnTheLargePicture()
{
    makeWindow(false);
    VEXA_global::curPIPMode = 1;
    w->zoomMoved(5);
    QCOMPARE(w->secondDashcam()->widget()->getZoomValue(), 5);
    QVERIFY(w->mainDashcam()->widget()->getZoomValue() != 5);
    VEXA_global::curPIPMode = 0;
    w->zoomMoved(7);
    QCOMPARE(w->mainDashcam()->widget()->getZoomValue(), 7);
}

void TestMainWindow::escapeLeavesFullScreenThenStops()
{
    makeWindow();
    addFiles({"one.mp4"});
    playRow(0);
    QWidget *picture = w->mainDashcam()->widget();
    QWidget *place = picture->parentWidget();

    emit w->transportBar()->fullMode();
    QVERIFY(picture->window() != w);
    QTRY_VERIFY(picture->window()->isFullScreen());
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &escape);
    QCOMPARE(picture->window(), w);
    QCOMPARE(picture->parentWidget(), place);
    QCOMPARE(picture->size(),
             w->previewSize.width() * QSize(1, 0) + QSize(0, w->previewSize.width() * 9 / 16));
    QVERIFY(!w->mainDashcam()->getMediaPath().isEmpty());
    QVERIFY(w->mainDashcam()->getMediaPath() != QStringLiteral("/"));

    // Without a full-screen picture, Escape stops and empties both players.
    QCoreApplication::sendEvent(w, &escape);
    QCOMPARE(w->mainDashcam()->getMediaPath(), QStringLiteral("/"));
    QVERIFY(w->autoPlayCancelled);
}

// ---- help and exit ----

namespace {
class UrlCatcher : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    void open(const QUrl &url) { urls << url; }
};
} // namespace

void TestMainWindow::websiteAndExit()
{
    makeWindow(false);
    UrlCatcher catcher;
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &catcher, "open");
    QDesktopServices::setUrlHandler(QStringLiteral("http"), &catcher, "open");
    const auto unset = qScopeGuard([] {
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
        QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
    });
    w->form()->actionWebsite->trigger();
    QCOMPARE(catcher.urls, QList<QUrl>({QUrl(QStringLiteral("https://example.com/zentrok"))}));

    w->exportDialog()->show();
    w->form()->actionExit->trigger();
    QVERIFY(!w->isVisible());
    QVERIFY(!w->exportDialog()->isVisible());
}

// ---- layout and picture in picture ----

void TestMainWindow::layoutValues_data()
{
    QTest::addColumn<QSize>("content");
    QTest::addColumn<QSize>("preview");
    QTest::addColumn<QSize>("map");
    QTest::addColumn<int>("viewSliderWidth");
    QTest::addColumn<QSize>("dataPanel");
    QTest::addColumn<QSize>("chart");
    QTest::addColumn<QSize>("transportView");
    QTest::addColumn<int>("timePixels");
    QTest::newRow("1200x675") << QSize(1200, 675) << QSize(705, 398) << QSize(443, 428) << 747
                              << QSize(717, 112) << QSize(149, 74) << QSize(740, 20) << 12;
    QTest::newRow("1440x810") << QSize(1440, 810) << QSize(840, 473) << QSize(545, 512) << 882
                              << QSize(852, 134) << QSize(176, 84) << QSize(875, 23) << 14;
    QTest::newRow("1920x1080") << QSize(1920, 1080) << QSize(1110, 625) << QSize(750, 679) << 1152
                               << QSize(1122, 179) << QSize(231, 101) << QSize(1145, 31) << 19;
}

void TestMainWindow::layoutValues()
{
    QFETCH(QSize, content);
    makeWindow(false);
    // The panels are laid out for the area below the in-window menu bar.
    const int bar = w->form()->menuBar->isNativeMenuBar() ? 0 : w->form()->menuBar->sizeHint().height();
    w->resize(content.width(), content.height() + bar);
    QTRY_COMPARE(w->size(), QSize(content.width(), content.height() + bar));
    QCOMPARE(w->windowHeight, content.height());

    QTEST(w->previewSize, "preview");
    QTEST(w->mapPanel()->size(), "map");
    QTEST(w->form()->f_viewSlider->width(), "viewSliderWidth");
    QCOMPARE(w->form()->f_viewSlider->height(), 26);
    QTEST(w->dataPanel()->maximumSize(), "dataPanel");
    QTEST(w->gsensorChart()->minimumSize(), "chart");
    QTEST(w->transportBar()->size(), "transportView");
    QTEST(w->form()->la_VideoEndTime_R->font().pixelSize(), "timePixels");
    // The large picture fills the video area's width, the inset is smaller.
    QCOMPARE(w->mainDashcam()->widget()->width(), w->previewSize.width());
    QVERIFY(w->secondDashcam()->widget()->width() < w->previewSize.width() / 2);

    // In edit mode the transport bar is taller by the edit formula.
    QFETCH(QSize, transportView);
    w->onCut();
    w->onViewSliderCheanged(EditMode);
    w->opMode = EditMode;
    w->reSize(w->width(), w->height());
    QCOMPARE(w->transportBar()->height(), int((content.height() - 675) * 0.131 + 95));
    QCOMPARE(w->transportBar()->width(), transportView.width());
}

void TestMainWindow::twoExchangesRestoreTheMainPicture()
{
    makeWindow();
    addFiles({"one.mp4"});
    playRow(0);
    auto *zoom = w->secondControlBar()->findChild<QSlider *>(QStringLiteral("sli_zoom"));
    QVERIFY(zoom);
    zoom->setValue(zoom->minimum() + (zoom->maximum() - zoom->minimum()) / 2);
    const int zoomValue = w->secondControlBar()->getZoomValue();
    w->onVolumeChanged(60);
    QTRY_COMPARE(qRound(mainFake()->volume / 0.04), 60);

    w->onPIPChange();
    QCOMPARE(VEXA_global::curPIPMode, 1);
    QCOMPARE(w->secondDashcam()->widget()->width(), w->previewSize.width());
    QCOMPARE(w->secondDashcam()->widget()->getZoomValue(), zoomValue);
    QCOMPARE(qRound(mainFake()->volume / 0.04), 0);

    w->onPIPChange();
    QCOMPARE(VEXA_global::curPIPMode, 0);
    QCOMPARE(w->mainDashcam()->widget()->width(), w->previewSize.width());
    QVERIFY(w->secondDashcam()->widget()->width() < w->previewSize.width() / 2);
    QCOMPARE(w->mainDashcam()->widget()->getZoomValue(), zoomValue);
    QCOMPARE(w->secondDashcam()->widget()->getZoomValue(), 1);
    QCOMPARE(qRound(mainFake()->volume / 0.04), 60);
    QCOMPARE(qRound(secondFake()->volume / 0.04), 0);
}

// ---- keys, display mode, snapshots and volume ----

void TestMainWindow::displayModeToggle()
{
    makeWindow(false);
    QTRY_VERIFY(!w->secondDashcam()->widget()->isVisible());
    QVERIFY(!w->transportBar()->findChild<QPushButton *>(QStringLiteral("btn_pip")) ||
            !w->transportBar()->findChild<QPushButton *>(QStringLiteral("btn_pip"))->isEnabled());

    w->onDisplayModeChange();
    QCOMPARE(VEXA_global::currentDisplayMode, 1);
    QVERIFY(w->secondDashcam()->widget()->isVisible());
    w->onPIPChange();
    QCOMPARE(VEXA_global::curPIPMode, 1);

    // Back to one picture: the exchange ends and the inset goes away.
    w->onDisplayModeChange();
    QCOMPARE(VEXA_global::currentDisplayMode, 0);
    QCOMPARE(VEXA_global::curPIPMode, 0);
    QCOMPARE(w->mainDashcam()->widget()->width(), w->previewSize.width());
    QTRY_VERIFY(!w->secondDashcam()->widget()->isVisible());
}

void TestMainWindow::keysReachTheWindowFromItsChildren()
{
    makeWindow();
    addFiles({"one.mp4", "two.mp4"});
    playRow(0);
    QVERIFY(w->isKeyRoutingOn());
    QWidget *child = fileTable();
    child->setFocus();
    const auto press = [](QWidget *target, int key, Qt::KeyboardModifiers mods = Qt::NoModifier,
                          bool repeat = false) {
        QKeyEvent e(QEvent::KeyPress, key, mods, QString(), repeat);
        QApplication::sendEvent(target, &e);
    };

    // Space pauses and plays again.
    m_mainStatus->clear();
    press(child, Qt::Key_Space);
    QTRY_COMPARE(lastStatus(*m_mainStatus), PausedState);
    press(child, Qt::Key_Space);
    QTRY_COMPARE(lastStatus(*m_mainStatus), PlayingState);

    // Right steps a frame; held keys (auto-repeats) reach the window too.
    mainFake()->calls.clear();
    press(child, Qt::Key_Right);
    QTRY_COMPARE(mainFake()->calls.filter(QStringLiteral("step 1")).size(), 1);
    QVERIFY(w->stepForwardPressed && w->manualPositioning);
    w->stepForwardPressed = false;
    press(child, Qt::Key_Right, Qt::NoModifier, true);
    QVERIFY(w->stepForwardPressed);
    press(child, Qt::Key_Left, Qt::NoModifier, true);
    QVERIFY(w->stepBackwardPressed);

    // N and B move through the playlist.
    press(child, Qt::Key_N);
    QTRY_VERIFY_WITH_TIMEOUT(mainFake()->openedPath.endsWith(QStringLiteral("two.mp4")), 10000);
    press(child, Qt::Key_B);
    QTRY_VERIFY_WITH_TIMEOUT(mainFake()->openedPath.endsWith(QStringLiteral("one.mp4")), 10000);

    // Alt+Return shows the large picture full screen; the picture's own keys
    // reach the window too, so Escape brings it back.
    QWidget *picture = w->mainDashcam()->widget();
    press(child, Qt::Key_Return, Qt::AltModifier);
    QVERIFY(picture->window() != w);
    press(picture, Qt::Key_Escape);
    QCOMPARE(picture->window(), w);
    // Return alone is left to the focused child.
    press(child, Qt::Key_Return);
    QCOMPARE(picture->window(), w);

    press(child, Qt::Key_Escape);
    QCOMPARE(w->mainDashcam()->getMediaPath(), QStringLiteral("/"));
}

void TestMainWindow::keysAreLeftAloneInEditMode()
{
    makeWindow();
    addFiles({"one.mp4"});
    playRow(0);
    // Edit mode and the windows opened from the window give the keys back.
    w->onViewSliderCheanged(EditMode);
    QVERIFY(!w->isKeyRoutingOn());
    QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier);
    m_mainStatus->clear();
    QApplication::sendEvent(fileTable(), &space);
    QTest::qWait(50);
    QVERIFY(lastStatus(*m_mainStatus) != PausedState);

    w->onViewSliderCheanged(ViewMode);
    QVERIFY(w->isKeyRoutingOn());
    QApplication::sendEvent(fileTable(), &space);
    QTRY_COMPARE(lastStatus(*m_mainStatus), PausedState);

    // A dialog of the window keeps its own keys.
    w->exportDialog()->show();
    m_mainStatus->clear();
    QApplication::sendEvent(w->exportDialog(), &space);
    QTest::qWait(50);
    QVERIFY(m_mainStatus->isEmpty());
}

namespace {
QStringList snapshots(const QString &folder)
{
    return QDir(folder).entryList({QStringLiteral("*_Snapshot_*.jpg")}, QDir::Files, QDir::Name);
}
} // namespace

void TestMainWindow::snapshotsOfBothCameras()
{
    makeWindow();
    w->onDisplayModeChange();
    addFiles({"REC_0001_F.MP4", "REC_0001_R.MP4"});
    for (FakePlayerBackend *fake : m_fakes) {
        fake->frame = QImage(64, 36, QImage::Format_RGB32);
        fake->frame.fill(Qt::darkGreen);
    }
    playRow(0);
    QTRY_VERIFY_WITH_TIMEOUT(!secondFake()->paused, 10000);

    w->onCapture();
    QTRY_COMPARE_WITH_TIMEOUT(snapshots(m_dir->path()).size(), 2, 10000);
    const QStringList names = snapshots(m_dir->path());
    const QRegularExpression pattern(QStringLiteral("^\\d{14}_Snapshot_001-[12]\\.jpg$"));
    for (const QString &name : names) {
        QVERIFY2(pattern.match(name).hasMatch(), qPrintable(name));
        QImageReader reader(m_dir->filePath(name));
        QCOMPARE(reader.format(), QByteArray("jpeg"));
        QCOMPARE(reader.size(), QSize(64, 36));
    }
    QVERIFY(names.at(0).endsWith(QStringLiteral("-1.jpg")));
    QVERIFY(names.at(1).endsWith(QStringLiteral("-2.jpg")));
    QCOMPARE(w->snapshotCounter, 2u);

    // The indicator runs its animation once, then hides.
    QLabel *indicator = w->form()->capture_lab;
    QMovie *movie = w->captureMovie;
    QVERIFY(movie);
    QCOMPARE(indicator->movie(), movie);
    QTRY_VERIFY_WITH_TIMEOUT(indicator->isHidden(), 10000);
    QCOMPARE(movie->state(), QMovie::NotRunning);

    // Paused on a frame: both cameras take it, the indicator's one animation
    // runs again.
    emit w->transportBar()->pause();
    QTRY_VERIFY_WITH_TIMEOUT(mainFake()->paused && secondFake()->paused, 10000);
    QTRY_COMPARE(lastStatus(*m_mainStatus), PausedState);
    w->onCapture();
    QTRY_COMPARE_WITH_TIMEOUT(snapshots(m_dir->path()).size(), 4, 10000);
    QCOMPARE(snapshots(m_dir->path()).filter(QStringLiteral("_Snapshot_002-")).size(), 2);
    QCOMPARE(w->captureMovie, movie);
    QVERIFY(indicator->isVisible());
    QCOMPARE(movie->state(), QMovie::Running);
    QTRY_VERIFY_WITH_TIMEOUT(indicator->isHidden(), 10000);
}

void TestMainWindow::snapshotsOfOneCameraDoNotOverwrite()
{
    makeWindow();
    addFiles({"one.mp4"});
    mainFake()->frame = QImage(32, 18, QImage::Format_RGB32);
    mainFake()->frame.fill(Qt::red);
    playRow(0);

    // Two snapshots within the same second get numbers of their own.
    w->onCapture();
    QTRY_COMPARE_WITH_TIMEOUT(snapshots(m_dir->path()).size(), 1, 10000);
    w->onCapture();
    QTRY_COMPARE_WITH_TIMEOUT(snapshots(m_dir->path()).size(), 2, 10000);
    const QStringList names = snapshots(m_dir->path());
    QVERIFY(names.at(0).contains(QStringLiteral("_Snapshot_001-1.jpg")));
    QVERIFY(names.at(1).contains(QStringLiteral("_Snapshot_002-1.jpg")));

    // Nothing is playing: no picture, the number stays.
    w->stop();
    const unsigned int counter = w->snapshotCounter;
    w->onCapture();
    QCOMPARE(w->snapshotCounter, counter);
}

void TestMainWindow::volumeAndMuteFollowTheLargePicture()
{
    makeWindow();
    w->onDisplayModeChange();
    addFiles({"REC_0001_F.MP4", "REC_0001_R.MP4"});
    playRow(0);
    QTRY_VERIFY_WITH_TIMEOUT(!secondFake()->paused, 10000);

    w->onVolumeChanged(40);
    QCOMPARE(qRound(mainFake()->volume / 0.04), 40);
    QCOMPARE(qRound(secondFake()->volume / 0.04), 0);

    // Exchanged: the rear camera is large and carries the sound.
    w->onPIPChange();
    QCOMPARE(qRound(secondFake()->volume / 0.04), 40);
    QCOMPARE(qRound(mainFake()->volume / 0.04), 0);
    w->onVolumeChanged(80);
    QCOMPARE(qRound(secondFake()->volume / 0.04), 80);
    QCOMPARE(qRound(mainFake()->volume / 0.04), 0);

    // Mute and unmute act on the large picture only.
    w->onVolumeSwitch();
    QCOMPARE(qRound(secondFake()->volume / 0.04), 0);
    w->onVolumeSwitch();
    QCOMPARE(qRound(secondFake()->volume / 0.04), 80);
    QCOMPARE(qRound(mainFake()->volume / 0.04), 0);

    // Back: the sound returns to the front camera at the same level.
    w->onPIPChange();
    QCOMPARE(qRound(mainFake()->volume / 0.04), 80);
    QCOMPARE(qRound(secondFake()->volume / 0.04), 0);
}

// ---- player and calendar modes ----

void TestMainWindow::playerAndCalendarModes()
{
    // The calendar reads its metadata folder under the current folder.
    const QString before = QDir::currentPath();
    QVERIFY(QDir::setCurrent(m_dir->path()));
    const auto back = qScopeGuard([&] { QDir::setCurrent(before); });

    makeWindow();
    Ui_MainWindow *ui = w->form();
    // Start-up: player mode, its mark, Delete disabled, the Mode menu hidden.
    QCOMPARE(VEXA_global::currentAppMode, PlayerMode);
    QVERIFY(!ui->menuMode->menuAction()->isVisible());
    QVERIFY(!ui->actionDelete->isEnabled());
    QCOMPARE(ui->actionPlayer->icon().pixmap(10).toImage(),
             QIcon(QStringLiteral(":/image/menubarMark")).pixmap(10).toImage());

    addFiles({"one.mp4", "two.mp4"});
    playRow(0);
    const int bar = ui->menuBar->isNativeMenuBar() ? 0 : ui->menuBar->sizeHint().height();
    w->resize(1200, 675 + bar);
    QTRY_COMPARE(w->height(), 675 + bar);

    QSignalSpy clearedMap(w, &MainWindow::clearMapAll);
    ui->actionCalendar->trigger();
    QCOMPARE(VEXA_global::currentAppMode, CalendarMode);
    QTRY_COMPARE(w->mainDashcam()->getMediaPath(), QStringLiteral("/"));
    for (QAction *a :
         {ui->actionAdd_Video, ui->actionClear_File_List, ui->actionEdit_Video, ui->actionShare_Videos})
        QVERIFY2(!a->isEnabled(), qPrintable(a->objectName()));
    QVERIFY(ui->menuDate->isEnabled());
    QVERIFY(ui->playbackWidget->isVisible());
    QVERIFY(w->calendarPanel()->isAncestorOf(w->mapPanel()));
    QCOMPARE(w->mapPanel()->size(), QSize(701, 368));
    QCOMPARE(QFileInfo(w->calendarPanel()->metadataFolder()).fileName(), QStringLiteral("Metadata"));
    QVERIFY(!w->isKeyRoutingOn());
    // The mode lives in memory only: the settings file keeps its five keys.
    QCOMPARE(VEXA_global::Parameter_Hash.value("Mode"), QStringLiteral("1"));
    QVERIFY(!w->loadParameter().contains(QStringLiteral("Mode")));

    ui->actionPlayer->trigger();
    QCOMPARE(VEXA_global::currentAppMode, PlayerMode);
    QCOMPARE(clearedMap.size(), 1);
    for (QAction *a :
         {ui->actionAdd_Video, ui->actionClear_File_List, ui->actionEdit_Video, ui->actionShare_Videos})
        QVERIFY2(a->isEnabled(), qPrintable(a->objectName()));
    QVERIFY(!ui->playbackWidget->isVisible());
    QVERIFY(!w->calendarPanel()->isAncestorOf(w->mapPanel()));
    QVERIFY(w->mapPanel()->isVisible());
    QCOMPARE(w->mapPanel()->size(), QSize(443, 428));
    QCOMPARE(w->playlist()->getListTotal(), 2);
    QVERIFY(w->isKeyRoutingOn());
    QCOMPARE(VEXA_global::Parameter_Hash.value("Mode"), QStringLiteral("0"));

    // Deleting the metadata removes the visible files directly in its folder.
    const QString metadata = m_dir->filePath(QStringLiteral("Metadata"));
    QVERIFY(QDir().mkpath(metadata + QStringLiteral("/sub")));
    for (const QString &name :
         {QStringLiteral("a.txt"), QStringLiteral(".hidden"), QStringLiteral("sub/b.txt")})
        QVERIFY(writeFile(metadata + QLatin1Char('/') + name));
    emit w->exportDialog()->deleteMetadataFileOkTriggered();
    QVERIFY(!QFile::exists(metadata + QStringLiteral("/a.txt")));
    QVERIFY(QFile::exists(metadata + QStringLiteral("/.hidden")));
    QVERIFY(QFile::exists(metadata + QStringLiteral("/sub/b.txt")));
}

MAP_TEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
