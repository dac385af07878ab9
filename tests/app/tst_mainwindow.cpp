// The main window on scripted playback engines and the local map stand-in:
// its menus and settings, the automatic advance at the end of a file, and the
// position, slider and frame-step rules.
#include "calendarmodel.h"
#include "calendarview.h"
#include "camerafixtures.h"
#include "dashcam.h"
#include "democard.h"
#include "drawntexts.h"
#include "fakeplayerbackend.h"
#include "filedatelistmodel.h"
#include "filedatelistview.h"
#include "filedialog_c.h"
#include "formcalendarview.h"
#include "formchart.h"
#include "formcontrol.h"
#include "formcontrol_form.h"
#include "formcontrolsecond.h"
#include "formdashcampreview.h"
#include "formdialog.h"
#include "formdialog_form.h"
#include "formfiledatelistview.h"
#include "formlist.h"
#include "formplaybak.h"
#include "formplayerback.h"
#include "formshare.h"
#include "formshare_form.h"
#include "formshowdata.h"
#include "formspeedstyle.h"
#include "languagetablerows.h"
#include "mainwindow.h"
#include "mainwindow_form.h"
#include "mainwindowtesthelpers.h"
#include "maptestsupport.h"
#include "media/player.h"
#include "screenshot.h"
#include "shownpath.h"
#include "slidercustomer3.h"
#include "telemetryfigures.h"
#include "tripfixtures.h"
#include "vexa_global.h"
#include "videowidget.h"
#include "youtubewrapper.h"

#include <QAction>
#include <QChartView>
#include <QDesktopServices>
#include <QFrame>
#include <QHeaderView>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QModelIndex>
#include <QMovie>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QSlider>
#include <QStyle>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QtCharts/QChart>
#include <QtCharts/QLineSeries>
#include <QtCharts/QValueAxis>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <functional>

using MainWindowTest::lastStatus;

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
    void settingsThatCannotBeSavedAreToldOnce();
    void websiteAndExit();
    void menuTitlesReadOnTheDarkBar();
    void dataPanelValuesReadOnTheirBackground();
    void styleCommandRestylesTheWindow();
    void everyVisibleEntryLeavesTheWindowUsable();

    void layoutValues_data();
    void layoutValues();
    void openingSizeGivesTheWorkedValues();
    void endTimeStaysVisible_data();
    void endTimeStaysVisible();
    void dataPanelFits_data() { endTimeStaysVisible_data(); }
    void dataPanelFits();
    void gsensorChartSpansItsShading();
    void everyLanguageFitsAtTheOpeningSize();
    void everySizeLanguageAndModeFits();
    void editBarKeepsItsHeightWhenLaidOutOnEntry_data();
    void editBarKeepsItsHeightWhenLaidOutOnEntry();
    void messagesInTheChosenLanguage_data();
    void messagesInTheChosenLanguage();
    void twoExchangesRestoreTheMainPicture();
    void displayModeToggle();
    void secondPictureOnlyWithAFile_data();
    void secondPictureOnlyWithAFile();
    void keysReachTheWindowFromItsChildren();
    void keysAreLeftAloneInEditMode();
    void snapshotsOfBothCameras();
    void snapshotsOfOneCameraDoNotOverwrite();
    void snapshotIsSeenAndNamesItsFolder();
    void volumeAndMuteFollowTheLargePicture();
    void playerAndCalendarModes();

    void advanceGate_data();
    void advanceGate();
    void stopReportConsumesTheCancel();
    void advanceAfterAStop_data();
    void advanceAfterAStop();
    void heldSliderStillUsesUpTheStopReport();
    void pendingNextStartsBothPlayers();
    void nextOrPreviousWithoutARowEndsTheRequest();
    void pauseAfterAnEditSeekEndsForBothPlayers();
    void tripAdvancesOnlyAfterItsLastFile();
    void advanceNeverPlaysARecordingTwice();
    void partnerComesFromTheSameFolder();
    void playAfterStepsResumesBothTogether_data();
    void playAfterStepsResumesBothTogether();
    void pausedSecondPictureFollowsTheMainOne_data();
    void pausedSecondPictureFollowsTheMainOne();
    void centrePlayButtonFollowsTheState();
    void unreadableFileIsNamedAndGetsNoPartner();
    void requestWhileFilesAreAdded_data();
    void requestWhileFilesAreAdded();
    void clearWhileFilesAreAdded();
    void addWhilePlaying_data();
    void addWhilePlaying();

    void durationReports_data();
    void durationReports();
    void barWithNothingLoadedStaysAtTheStart();
    void positionReportsAndSteps();
    void pausedAfterStepShowsItAndPlayResumesThere();
    void seekBarPressSeeksAtOnce();
    void pausedSeekAndUnitChangeShowAtOnce();
    void openedFileShowsItsStart_data();
    void openedFileShowsItsStart();
    void emptiedPlayerShowsNothing_data();
    void emptiedPlayerShowsNothing();
    void editRangeTexts();
    void zoomActsOnTheLargePicture();
    void escapeLeavesFullScreenThenStops();
    void fullScreenTakesTheExchangedPicture();

private:
    void makeWindow(bool waitForMap = true, bool ownSettingsFolder = true);
    int menuBarHeight() const
    {
        return w->form()->menuBar->isNativeMenuBar() ? 0 : w->form()->menuBar->sizeHint().height();
    }
    void addFiles(const QStringList &names);
    // Groups the given rows into trips with the playlist's Group button and
    // returns the first trip row (the front trip of front and rear files).
    int groupRows(const QList<int> &rows);
    // Every row's Path text, hidden member rows included.
    QStringList listedPaths() const;
    QTableWidget *fileTable() const { return MainWindowTest::fileTable(w); }
    void playRow(int row);
    FakePlayerBackend *mainFake() const { return m_fakes.value(0); }
    FakePlayerBackend *secondFake() const { return m_fakes.value(1); }
    // A Novatek camera file in the test folder with one sample a second of `samples`.
    QString cameraFile(const QString &name, const QVector<CameraFixtures::Sample> &samples);
    // Plays the file of `row` and lets it report the position `ms`: the bar and the
    // data panel show that second.
    void playRowTo(int row, qint64 ms);
    QLabel *dataLabel(const char *name) const { return w->dataPanel()->findChild<QLabel *>(name); }
    // Shows on the data panel a sample whose texts are as wide as they come.
    void showWidestSample();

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

int TestMainWindow::groupRows(const QList<int> &rows)
{
    if (!MainWindowTest::groupRows(w, rows))
        return -1;
    QTableWidget *table = fileTable();
    for (int row = 0; row < table->rowCount(); ++row)
        if (!table->isRowHidden(row) && table->item(row, FormList::ResolutionColumn) &&
            table->item(row, FormList::ResolutionColumn)->text().contains("Group"))
            return row;
    return -1;
}

QStringList TestMainWindow::listedPaths() const
{
    QStringList paths;
    QTableWidget *table = fileTable();
    for (int row = 0; row < table->rowCount(); ++row)
        if (QTableWidgetItem *item = table->item(row, FormList::PathColumn))
            paths << item->text();
    return paths;
}

QString TestMainWindow::cameraFile(const QString &name, const QVector<CameraFixtures::Sample> &samples)
{
    const QString file = m_dir->filePath(name);
    const int novatek = 7;
    if (!CameraFixtures::writeNovatekFile(file, novatek, CameraFixtures::novatekRecords(samples, novatek)))
        return QString();
    return file;
}

void TestMainWindow::playRowTo(int row, qint64 ms)
{
    playRow(row);
    QVector<VideoInfo_t> samples;
    QVERIFY(w->mainDashcam()->getVideoInfo(samples));
    mainFake()->setPosition(ms);
    emit w->mainDashcam()->mediaPlayer()->positionChanged(ms);
    QTRY_COMPARE(w->form()->la_VideoCurrentTime->text(), QTime(0, 0).addMSecs(int(ms)).toString("mm:ss"));
    QTRY_COMPARE(dataLabel("label_time_data")->text(), samples.at(int(ms / 1000)).runTime);
}

void TestMainWindow::playRow(int row)
{
    m_mainStatus->clear();
    emit fileTable()->cellDoubleClicked(row, 1);
    QTRY_COMPARE_WITH_TIMEOUT(lastStatus(*m_mainStatus), PlayingState, 10000);
    // The start's own seek to the beginning is answered and reported before the
    // test goes on.
    deliverQueued();
}

// ---- window, menus and settings ----

void TestMainWindow::windowAndMenus()
{
    makeWindow(false);
    QCOMPARE(w->windowTitle(), QStringLiteral("ZENTROK VIDEO PLAYER"));
    // 1200 x 675 for the panels, plus the menu bar where it is in the window.
    QCOMPARE(w->minimumSize(), QSize(1200, 675 + menuBarHeight()));
    w->resize(800, 400);
    QTRY_VERIFY(w->width() >= 1200 && w->height() >= 675 + menuBarHeight());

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

    // The hidden list frame and second shade belong to the window and go with it.
    const QPointer<QLabel> frame(w->listFrame);
    const QPointer<QLabel> shade(w->editShade2);
    for (QLabel *label : {frame.data(), shade.data()}) {
        QVERIFY(w->isAncestorOf(label));
        QVERIFY(!label->isVisible());
    }
    delete w;
    w = nullptr;
    QVERIFY(frame.isNull());
    QVERIFY(shade.isNull());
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
    // The program's own notices follow the language too.
    QCOMPARE(QCoreApplication::translate("media::Player", "the file is empty"),
             QStringLiteral("die Datei ist leer"));
    w->form()->actionEnglish->trigger();
    QCOMPARE(QCoreApplication::translate("media::Player", "the file is empty"),
             QStringLiteral("the file is empty"));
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
    QCOMPARE(w->secondCameraWindow()->getDashcamLocation(), int(MiddleLeft));
    QCOMPARE(w->mainCameraWindow()->getDashcamLocation(), int(MiddleLeft));
}

void TestMainWindow::settingsThatCannotBeSavedAreToldOnce()
{
    // The settings folder cannot be made: a file holds its place.
    QVERIFY(writeFile(m_dir->filePath(QStringLiteral("settings"))));
    const auto notices = [] {
        QList<QWidget *> found;
        for (QWidget *top : QApplication::topLevelWidgets())
            if (top->objectName() == QLatin1String("settingsNotSavedNotice") && top->isVisible())
                found << top;
        return found;
    };
    makeWindow(false);
    QTRY_COMPARE(notices().size(), 1);
    QVERIFY(!notices().first()->isModal());
    QVERIFY(!QApplication::activeModalWidget());

    // Later choices still apply; the user is not told again.
    w->form()->actionKMH->trigger();
    QCOMPARE(w->currentSpeedUnit(), SpeedKmh);
    QCoreApplication::processEvents();
    QCOMPARE(notices().size(), 1);
    notices().first()->close();
    w->form()->actionMPH->trigger();
    QCoreApplication::processEvents();
    QVERIFY(notices().isEmpty());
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
    // Remove and Ungroup that release nothing (other rows, no trip chosen) cause no stop
    // report: the playing file still moves on at its end.
    QTest::newRow("on, Remove pressed") << true << 0 << "remove"
                                        << "two.mp4";
    QTest::newRow("on, Ungroup pressed") << true << 0 << "ungroup"
                                         << "two.mp4";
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
        // No advance may start in this window: a fixed time is the check.
        QTest::qWait(100);
        QVERIFY(mainFake()->calls.filter(QRegularExpression("^open ")).isEmpty());
        QVERIFY(!m_mainStatus->contains({QVariant::fromValue(PlayingState)}));
    } else {
        QTRY_VERIFY_WITH_TIMEOUT(mainFake()->openedPath.endsWith(nextOpened), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(lastStatus(*m_mainStatus), PlayingState, 10000);
        QCOMPARE(emptied.size(), 0);
    }

    // The following end advances too.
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

void TestMainWindow::advanceAfterAStop_data()
{
    QTest::addColumn<QStringList>("steps"); // before the first file is played to its end
    // Each Stop or Escape keeps only the stop report it causes from advancing; one with
    // nothing playing causes none and leaves the gate open.
    QTest::newRow("Stop once") << QStringList{"add", "play", "stop"};
    QTest::newRow("Stop twice") << QStringList{"add", "play", "stop", "wait", "stop"};
    QTest::newRow("Stop twice at once") << QStringList{"add", "play", "stop", "stop"};
    QTest::newRow("Escape with nothing loaded") << QStringList{"escape", "add"};
    QTest::newRow("Escape after Add") << QStringList{"add", "escape"};
    QTest::newRow("Stop after the last end") << QStringList{"add", "play last", "end", "stop"};
}

void TestMainWindow::advanceAfterAStop()
{
    QFETCH(QStringList, steps);
    makeWindow();
    w->continuousPlayback = true;
    QSignalSpy emptied(w, &MainWindow::onPlayerStopChanged);
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    for (const QString &step : steps) {
        if (step == "add") {
            addFiles({"one.mp4", "two.mp4", "three.mp4"});
        } else if (step == "play") {
            playRow(0);
        } else if (step == "play last") {
            playRow(2);
        } else if (step == "end") {
            m_mainStatus->clear();
            mainFake()->reachEnd();
            QTRY_VERIFY_WITH_TIMEOUT(m_mainStatus->contains({QVariant::fromValue(StoppedState)}), 10000);
        } else if (step == "stop") {
            m_mainStatus->clear();
            emit w->transportBar()->stop();
        } else if (step == "wait") {
            QTRY_VERIFY_WITH_TIMEOUT(m_mainStatus->contains({QVariant::fromValue(StoppedState)}), 10000);
        } else if (step == "escape") {
            QCoreApplication::sendEvent(w, &escape);
        }
    }
    // A Stop of a playing file still does not move on.
    deliverQueued();
    QTRY_VERIFY(!w->autoPlayCancelled);
    if (steps.last() == "stop" || steps.last() == "escape")
        QCOMPARE(w->mainDashcam()->getMediaPath(), QStringLiteral("/"));
    QVERIFY(!mainFake()->openedPath.endsWith("two.mp4"));

    // The file the user starts next moves on at its end.
    playRow(0);
    mainFake()->reachEnd();
    QTRY_VERIFY_WITH_TIMEOUT(mainFake()->openedPath.endsWith("two.mp4"), 10000);
    QTRY_COMPARE_WITH_TIMEOUT(lastStatus(*m_mainStatus), PlayingState, 10000);
}

void TestMainWindow::heldSliderStillUsesUpTheStopReport()
{
    makeWindow();
    addFiles({"one.mp4", "two.mp4"});
    w->continuousPlayback = true;
    playRow(0);

    // Stop's report arrives while the seek bar is held: nothing happens with it, and it
    // is the Stop's own report all the same.
    QSignalSpy emptied(w, &MainWindow::onPlayerStopChanged);
    emit w->form()->playSlider->sliderPressed();
    m_mainStatus->clear();
    emit w->transportBar()->stop();
    QVERIFY(w->autoPlayCancelled);
    QTRY_VERIFY_WITH_TIMEOUT(m_mainStatus->contains({QVariant::fromValue(StoppedState)}), 10000);
    QCoreApplication::processEvents();
    QCOMPARE(emptied.size(), 0);
    QVERIFY(!w->autoPlayCancelled);
    emit w->form()->playSlider->sliderReleased();

    playRow(0);
    mainFake()->reachEnd();
    QTRY_VERIFY_WITH_TIMEOUT(mainFake()->openedPath.endsWith("two.mp4"), 10000);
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

void TestMainWindow::nextOrPreviousWithoutARowEndsTheRequest()
{
    // N on the last row or B on the first (button or key) opens nothing: the request
    // ends at once, so no later stop report (a trip's file change) starts both players.
    makeWindow();
    addFiles({"one.mp4", "two.mp4"});
    playRow(1);
    emit w->transportBar()->next();
    QVERIFY(!w->nextPrevRequested);
    QTest::keyClick(w, Qt::Key_N);
    QVERIFY(!w->nextPrevRequested);
    playRow(0);
    emit w->transportBar()->previous();
    QVERIFY(!w->nextPrevRequested);
    QTest::keyClick(w, Qt::Key_B);
    QVERIFY(!w->nextPrevRequested);
    // A row to go to: the request lasts until it starts.
    QTest::keyClick(w, Qt::Key_N);
    QVERIFY(w->nextPrevRequested);
    QTRY_VERIFY(mainFake()->openedPath.endsWith("two.mp4"));
}

void TestMainWindow::pauseAfterAnEditSeekEndsForBothPlayers()
{
    // The edit range's end sends both players to its start with a pause after their next
    // start; the next position the user sets ends it for both (the second player's, left
    // armed, paused the inset half a second into a later playback).
    makeWindow();
    addFiles({"one.mp4"});
    playRow(0);
    w->setPositionEdit(100);
    QVERIFY(w->mainDashcam()->getStopPlay());
    QVERIFY(w->secondDashcam()->getStopPlay());
    w->manualSetPosition(150);
    QVERIFY(!w->mainDashcam()->getStopPlay());
    QVERIFY(!w->secondDashcam()->getStopPlay());
    w->setPositionEdit(100);
    w->manualSetPosition_edit(120);
    QVERIFY(!w->mainDashcam()->getStopPlay());
    QVERIFY(!w->secondDashcam()->getStopPlay());
}

void TestMainWindow::tripAdvancesOnlyAfterItsLastFile()
{
    makeWindow();
    addFiles({"a1.mp4", "a2.mp4", "a3.mp4"});
    w->continuousPlayback = true;
    const int tripRow = groupRows({0, 1, 2});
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

void TestMainWindow::playAfterStepsResumesBothTogether_data()
{
    QTest::addColumn<bool>("secondElsewhere"); // the second picture still on its way elsewhere
    QTest::newRow("both at the stepped picture") << false;
    QTest::newRow("the second picture on its way elsewhere") << true;
}

void TestMainWindow::playAfterStepsResumesBothTogether()
{
    // Both pictures stepped to one picture: Play resumes both there, the second without
    // a seek (which would decode it again from its key frame while the main one plays
    // on). A second picture not standing there (a seek of its own still under way) is
    // sent to the main one's first.
    QFETCH(bool, secondElsewhere);
    makeWindow();
    w->onDisplayModeChange();
    addFiles({"REC_0001_F.MP4", "REC_0001_R.MP4"});
    playRow(0);
    QTRY_VERIFY_WITH_TIMEOUT(secondFake()->openedPath.endsWith("REC_0001_R.MP4"), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(w->secondDashcam()->isPlay(), 10000);
    QTest::keyClick(w, Qt::Key_Space);
    QTRY_VERIFY(w->mainDashcam()->mediaPlayer()->isPaused() && w->secondDashcam()->mediaPlayer()->isPaused());
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(w, Qt::Key_Right);
    const auto stands = [this] {
        const int at = w->mainDashcam()->currentPosition();
        return w->mainDashcam()->standsAt(at) && w->secondDashcam()->standsAt(at);
    };
    QTRY_VERIFY(stands());
    const int at = w->mainDashcam()->currentPosition();
    if (secondElsewhere)
        w->secondDashcam()->setPosition(at + 50);
    secondFake()->calls.clear();
    QTest::keyClick(w, Qt::Key_Space);
    QTRY_VERIFY(w->mainDashcam()->isPlay() && w->secondDashcam()->isPlay());
    const QStringList seeks = secondFake()->calls.filter(QRegularExpression("^seek "));
    QCOMPARE(seeks, secondElsewhere ? QStringList{QStringLiteral("seek %1").arg(at * 10)} : QStringList());
}

void TestMainWindow::pausedSecondPictureFollowsTheMainOne_data()
{
    QTest::addColumn<qint64>("secondLength"); // the rear recording's length, ms
    QTest::addColumn<int>("rate");            // pictures a second, both cameras
    QTest::addColumn<qint64>("mainAt");       // where each engine pauses, ms
    QTest::addColumn<qint64>("secondAt");
    QTest::addColumn<qint64>("expected"); // where the second picture ends
    QTest::newRow("as long as the main one") << qint64(60000) << 25 << qint64(1200) << qint64(1320)
                                             << qint64(1200);
    QTest::newRow("shorter: it cannot follow") << qint64(1000) << 25 << qint64(1200) << qint64(960)
                                               << qint64(960); // its last picture
    // Pictures 28 and 29 of 30 a second: 30 ms apart in hundredths.
    QTest::newRow("the next picture, 30 a second") << qint64(60000) << 30 << qint64(933) << qint64(966)
                                                   << qint64(930);
}

void TestMainWindow::pausedSecondPictureFollowsTheMainOne()
{
    // Each engine stops where it is when paused, the two a picture or more apart: once
    // both stand, the second picture is sent to the main one's moment, once.
    QFETCH(qint64, secondLength);
    QFETCH(int, rate);
    QFETCH(qint64, mainAt);
    QFETCH(qint64, secondAt);
    QFETCH(qint64, expected);
    makeWindow();
    w->onDisplayModeChange();
    addFiles({"REC_0001_F.MP4", "REC_0001_R.MP4"});
    mainFake()->statistics.video_only.frame_rate = rate;
    secondFake()->statistics = FakePlayerBackend::makeStatistics(secondLength);
    secondFake()->statistics.video_only.frame_rate = rate;
    playRow(0);
    QTRY_VERIFY_WITH_TIMEOUT(secondFake()->openedPath.endsWith("REC_0001_R.MP4"), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(w->secondDashcam()->isPlay(), 10000);
    QTRY_VERIFY(!w->mainDashcam()->mediaPlayer()->seekPending() &&
                !w->secondDashcam()->mediaPlayer()->seekPending());
    mainFake()->setPosition(mainAt);
    secondFake()->setPosition(secondAt);
    secondFake()->calls.clear();
    QTest::keyClick(w, Qt::Key_Space);
    QTRY_VERIFY(w->secondDashcam()->standsStill() && secondFake()->lastSeek >= 0 &&
                !secondFake()->calls.filter(QRegularExpression("^seek ")).isEmpty());
    QTRY_COMPARE(w->secondDashcam()->mediaPlayer()->position(), expected);
    QCOMPARE(w->mainDashcam()->mediaPlayer()->position(), mainAt);
    // And it stays: a few more reports send nothing more.
    QSignalSpy reports(w->secondDashcam(), &Dashcam::positionChanged);
    QTRY_VERIFY(reports.size() >= 3);
    QCOMPARE(secondFake()->calls.filter(QRegularExpression("^seek ")).size(), 1);
}

void TestMainWindow::advanceNeverPlaysARecordingTwice()
{
    // Front and rear files of two recordings, as a card holds them: the end
    // of the first front file goes on to the second front file, the rear
    // files playing as the inset, never as a recording of their own.
    makeWindow();
    w->onDisplayModeChange();
    addFiles({"REC_0001_F.MP4", "REC_0001_R.MP4", "REC_0002_F.MP4", "REC_0002_R.MP4"});
    w->continuousPlayback = true;
    playRow(0);
    QTRY_VERIFY_WITH_TIMEOUT(secondFake()->openedPath.endsWith("REC_0001_R.MP4"), 10000);

    m_mainStatus->clear();
    mainFake()->reachEnd();
    QTRY_VERIFY_WITH_TIMEOUT(mainFake()->openedPath.endsWith("REC_0002_F.MP4"), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(secondFake()->openedPath.endsWith("REC_0002_R.MP4"), 10000);
    QTRY_COMPARE_WITH_TIMEOUT(lastStatus(*m_mainStatus), PlayingState, 10000);
    QVERIFY(w->playlist()->getCurSelectPath().endsWith("REC_0002_F.MP4"));

    // Nothing follows the last recording but its own rear file.
    QSignalSpy emptied(w, &MainWindow::onPlayerStopChanged);
    mainFake()->calls.clear();
    mainFake()->reachEnd();
    QTRY_COMPARE_WITH_TIMEOUT(emptied.size(), 1, 10000);
    QVERIFY(mainFake()->calls.filter(QRegularExpression("^open ")).isEmpty());
}

// A card and its copy: the same pair of names in two folders. The copy's front file played
// with both pictures shown has the copy's rear file in the second picture, marked as its
// partner; next passes over it, and previous plays the card's recording, its front file
// large and the card's rear file as its partner.
void TestMainWindow::partnerComesFromTheSameFolder()
{
    makeWindow();
    w->onDisplayModeChange();
    QVERIFY(QDir(m_dir->path()).mkpath("card"));
    QVERIFY(QDir(m_dir->path()).mkpath("copy"));
    addFiles({"card/REC_0001_F.MP4", "card/REC_0001_R.MP4", "copy/REC_0001_F.MP4", "copy/REC_0001_R.MP4",
              "copy/REC_0002_F.MP4"});
    const auto marks = [this] {
        QStringList m;
        for (int row = 0; row < fileTable()->rowCount(); ++row)
            m << fileTable()->item(row, FormList::MarkColumn)->text();
        return m;
    };

    playRow(2);
    QTRY_VERIFY_WITH_TIMEOUT(secondFake()->openedPath.endsWith("copy/REC_0001_R.MP4"), 10000);
    QCOMPARE(marks(), QStringList({"", "", "d", "e", ""}));
    QCOMPARE(w->playlist()->getSubSelectPath(), m_dir->filePath("copy/REC_0001_R.MP4"));

    emit w->transportBar()->next();
    QTRY_VERIFY_WITH_TIMEOUT(mainFake()->openedPath.endsWith("copy/REC_0002_F.MP4"), 10000);
    QTRY_COMPARE(marks(), QStringList({"", "", "", "", "d"}));

    playRow(2);
    QTRY_VERIFY_WITH_TIMEOUT(secondFake()->openedPath.endsWith("copy/REC_0001_R.MP4"), 10000);
    emit w->transportBar()->previous();
    QTRY_VERIFY_WITH_TIMEOUT(mainFake()->openedPath.endsWith("card/REC_0001_F.MP4"), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(secondFake()->openedPath.endsWith("card/REC_0001_R.MP4"), 10000);
    QCOMPARE(marks(), QStringList({"d", "e", "", "", ""}));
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
    // The stop of the first file and the start of the next are all delivered.
    deliverQueued();
    QCOMPARE(w->playButtonState, int(PlayingState));
    QVERIFY(shows("screen_pause"));
    w->resize(w->width() - 40, w->height() - 30);
    QTRY_VERIFY(shows("screen_pause"));
    QTRY_VERIFY_WITH_TIMEOUT(button->isHidden(), 30000);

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
    // The partner may not be loaded in this window: a fixed time is the check.
    QTest::qWait(100);
    QVERIFY2(secondFake()->calls.filter(QStringLiteral("open ")).isEmpty(),
             qPrintable(secondFake()->calls.join('\n')));

    // The window stays usable: a file that plays takes the notice away.
    w->onOpenFile_L({QUrl::fromLocalFile(rear)});
    QTRY_COMPARE_WITH_TIMEOUT(w->playlist()->getListTotal(), 1, 10000);
    playRow(0);
    QTRY_VERIFY(notice->isHidden());
}

void TestMainWindow::requestWhileFilesAreAdded_data()
{
    // Both pictures shown; the playlist holds a file and the front and rear
    // trips of two recordings.
    QTest::addColumn<QString>("request");
    QTest::addColumn<QString>("expected"); // the main player's file at the end; empty: none
    QTest::addColumn<QString>("second");   // the second player's file at the end; empty: none
    QTest::addColumn<bool>("plays");
    QTest::addColumn<bool>("trip");
    QTest::newRow("file row") << "file"
                              << "one.mp4"
                              << "" << true << false;
    QTest::newRow("front trip row") << "trip"
                                    << "2020_0101_1200_F.MP4"
                                    << "2020_0101_1200_R.MP4" << true << true;
    // Onto the rear trip: the recording plays with its front trip large.
    QTest::newRow("previous onto the rear trip") << "previous"
                                                 << "2020_0101_1200_F.MP4"
                                                 << "2020_0101_1200_R.MP4" << false << true;
    QTest::newRow("file row, then stop") << "stop"
                                         << ""
                                         << "" << false << false;
}

void TestMainWindow::requestWhileFilesAreAdded()
{
    QFETCH(QString, request);
    QFETCH(QString, expected);
    QFETCH(QString, second);
    QFETCH(bool, plays);
    QFETCH(bool, trip);

    makeWindow();
    w->onDisplayModeChange();
    addFiles({"one.mp4", "2020_0101_1200_F.MP4", "2020_0101_1201_F.MP4", "2020_0101_1200_R.MP4",
              "2020_0101_1201_R.MP4"});
    const int tripRow = groupRows({1, 2, 3, 4});
    QVERIFY(tripRow >= 0);

    // The engine answers a load only when told, so that the request comes
    // while files of an Add are still queued in the main player.
    FakePlayerBackend *fake = mainFake();
    fake->autoLoad = false;
    QList<QUrl> urls;
    QStringList added;
    for (const char *name : {"a.mp4", "b.mp4", "c.mp4"}) {
        added << m_dir->filePath(name);
        QVERIFY(writeFile(added.last()));
        urls << QUrl::fromLocalFile(added.last());
    }
    w->onOpenFile_L(urls);
    QTRY_VERIFY(fake->openedPath.endsWith("a.mp4"));
    fake->finishLoad(3000);
    QTRY_VERIFY(fake->openedPath.endsWith("b.mp4"));
    QVERIFY(listedPaths().contains(added.at(0)));

    m_mainStatus->clear();
    if (request == QLatin1String("previous"))
        emit w->transportBar()->previous();
    else
        emit fileTable()->cellDoubleClicked(request == QLatin1String("trip") ? tripRow : 0, 1);
    if (request == QLatin1String("stop"))
        emit w->transportBar()->stop();
    // The load under way is answered now, every later one by itself.
    fake->autoLoad = true;
    fake->finishLoad(3000);

    // No added file is lost, and the choice is what stays loaded.
    for (const QString &path : added)
        QTRY_VERIFY2_WITH_TIMEOUT(listedPaths().contains(path), qPrintable(listedPaths().join('\n')), 10000);
    if (plays)
        QTRY_COMPARE_WITH_TIMEOUT(lastStatus(*m_mainStatus), PlayingState, 10000);
    Dashcam *cam = w->mainDashcam();
    // Both players hold (and play, where they should) what was chosen.
    const auto holds = [plays](Dashcam *player, const QString &name) {
        if (name.isEmpty())
            return player->getMediaPath() == QLatin1String("/");
        return player->getMediaPath().endsWith(name) && player->mediaPlayer()->isLoaded() &&
               player->isPlay() == plays;
    };
    QTRY_VERIFY_WITH_TIMEOUT(holds(cam, expected) && holds(w->secondDashcam(), second), 10000);
    // Nothing may replace the choice in this window: a fixed time is the check.
    QTest::qWait(200);
    if (expected.isEmpty()) {
        QCOMPARE(cam->getMediaPath(), QStringLiteral("/"));
    } else {
        QVERIFY2(cam->getMediaPath().endsWith(expected), qPrintable(cam->getMediaPath()));
        QVERIFY(fake->openedPath.endsWith(expected));
        QVERIFY(cam->mediaPlayer()->isLoaded());
        QCOMPARE(w->playlist()->getSelectCellIsGroup(), trip);
        if (!trip)
            QVERIFY(w->playlist()->getCurSelectPath().endsWith(expected));
    }
    QCOMPARE(cam->isPlay(), plays);
    QCOMPARE(m_mainStatus->contains({QVariant::fromValue(PlayingState)}), plays);
    const QString secondPath = w->secondDashcam()->getMediaPath();
    if (second.isEmpty()) {
        QCOMPARE(secondPath, QStringLiteral("/"));
    } else {
        QVERIFY2(secondPath.endsWith(second), qPrintable(secondPath));
        QCOMPARE(w->secondDashcam()->isPlay(), plays);
    }
}

void TestMainWindow::clearWhileFilesAreAdded()
{
    makeWindow();
    addFiles({"one.mp4"});
    FakePlayerBackend *fake = mainFake();
    fake->autoLoad = false;
    QList<QUrl> urls;
    for (const char *name : {"a.mp4", "b.mp4", "c.mp4"}) {
        QVERIFY(writeFile(m_dir->filePath(name)));
        urls << QUrl::fromLocalFile(m_dir->filePath(name));
    }
    w->onOpenFile_L(urls);
    QTRY_VERIFY(fake->openedPath.endsWith("a.mp4"));
    fake->finishLoad(3000);
    QTRY_VERIFY(fake->openedPath.endsWith("b.mp4"));

    w->form()->actionClear_File_List->trigger();
    fake->autoLoad = true;
    fake->finishLoad(3000);
    // Nothing may come back in this window: a fixed time is the check.
    QTest::qWait(300);
    // Nothing comes back into the cleared list, and the rest is not read.
    QCOMPARE(w->playlist()->getListTotal(), 0);
    QVERIFY2(fake->calls.filter("c.mp4").isEmpty(), qPrintable(fake->calls.join('\n')));
    QVERIFY(!w->mainDashcam()->isAddingFiles());
    QCOMPARE(w->mainDashcam()->getMediaPath(), QStringLiteral("/"));

    // The next Add works as usual.
    addFiles({"d.mp4"});
    QCOMPARE(w->playlist()->getListTotal(), 1);
}

void TestMainWindow::addWhilePlaying_data()
{
    QTest::addColumn<bool>("trip");
    QTest::addColumn<QStringList>("names");
    const QStringList one{"a.mp4"};
    const QStringList three{"a.mp4", "b.mp4", "c.mp4"};
    QTest::newRow("file plays, one added") << false << one;
    QTest::newRow("file plays, three added") << false << three;
    QTest::newRow("trip plays, one added") << true << one;
    QTest::newRow("trip plays, three added") << true << three;
}

void TestMainWindow::addWhilePlaying()
{
    // Files added while a file or a trip plays, with continuous playback on:
    // the stop of what played makes no advance that would replace them.
    QFETCH(bool, trip);
    QFETCH(QStringList, names);
    makeWindow();
    addFiles({"one.mp4", "two.mp4", "t1.mp4", "t2.mp4"});
    const int tripRow = groupRows({2, 3});
    QVERIFY(tripRow >= 0);
    w->continuousPlayback = true;
    playRow(trip ? tripRow : 0);

    mainFake()->calls.clear();
    addFiles(names);
    QTRY_VERIFY_WITH_TIMEOUT(
        w->mainDashcam()->getMediaPath().endsWith(names.last()) && !w->mainDashcam()->isPlay(), 10000);
    // No advance may open the next file in this window: a fixed time is the check.
    QTest::qWait(200);
    QVERIFY2(mainFake()->calls.filter("two.mp4").isEmpty(), qPrintable(mainFake()->calls.join('\n')));
    QVERIFY2(w->mainDashcam()->getMediaPath().endsWith(names.last()),
             qPrintable(w->mainDashcam()->getMediaPath()));
    QVERIFY(!w->mainDashcam()->isPlay());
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

void TestMainWindow::barWithNothingLoadedStaysAtTheStart()
{
    // A click on the bar of a window that holds nothing moves no handle, as after a Stop.
    makeWindow(false);
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    SliderCustomer3 *bar = w->form()->playSlider;
    QCOMPARE(bar->maximum(), 0);
    QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() / 2, bar->height() / 2));
    QCOMPARE(bar->value(), 0);
    QCOMPARE(bar->sliderPosition(), 0);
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

    // The player reports a step's picture once it is shown: every report is shown,
    // the first after a step is where the step went.
    emit w->transportBar()->step_n();
    QVERIFY(w->stepForwardPressed);
    w->onPositionChanged(QTime(0, 0, 10), 10040);
    QCOMPARE(bar->value(), 1004);
    QCOMPARE(w->stepPosition, 1004);
    QVERIFY(!w->stepForwardPressed);
    emit w->transportBar()->step_p();
    w->onPositionChanged(QTime(0, 0, 10), 10000);
    QCOMPARE(bar->value(), 1000);
    QCOMPARE(w->form()->la_VideoCurrentTime->text(), QStringLiteral("00:10"));
    QVERIFY(!w->stepBackwardPressed);

    // In edit mode the seek bar stays where it is.
    w->opMode = EditMode;
    w->onPositionChanged(QTime(0, 0, 30), 30000);
    QCOMPARE(bar->value(), 1000);
}

void TestMainWindow::pausedAfterStepShowsItAndPlayResumesThere()
{
    makeWindow();
    addFiles({"one.mp4"});
    playRow(0);
    w->onDurationChanged(QTime(0, 1));
    mainFake()->finishSeek(2000);
    emit w->transportBar()->pause();
    QTRY_COMPARE_WITH_TIMEOUT(lastStatus(*m_mainStatus), PausedState, 10000);
    QTRY_COMPARE(w->playlist()->mainPlayStatus, int(PausedState));

    // Right twice at once: each step is made, each picture shown once it is.
    mainFake()->calls.clear();
    QKeyEvent right(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &right);
    QCoreApplication::sendEvent(w, &right);
    QVERIFY(w->manualPositioning);
    QTRY_COMPARE(w->form()->playSlider->value(), 208);
    QCOMPARE(mainFake()->calls.filter("step 1").size(), 2);
    QCOMPARE(w->form()->la_VideoCurrentTime->text(), QStringLiteral("00:02"));

    // Play resumes at the picture shown: the main player plays on from there, the
    // second is sent there.
    mainFake()->calls.clear();
    secondFake()->calls.clear();
    emit w->transportBar()->play();
    QVERIFY(!w->manualPositioning);
    QCOMPARE(w->resumePosition, 208);
    QCOMPARE(mainFake()->calls.filter("seek"), QStringList());
    QTRY_COMPARE_WITH_TIMEOUT(lastStatus(*m_mainStatus), PlayingState, 10000);
    QVERIFY(!mainFake()->paused);
}

void TestMainWindow::seekBarPressSeeksAtOnce()
{
    // Paused after a step, a press on the bar (its value already jumped to the
    // place clicked) seeks both players there at once and ends the step; later
    // value changes only move where Play resumes.
    makeWindow();
    mainFake()->statistics = FakePlayerBackend::makeStatistics(120000);
    addFiles({"one.mp4"});
    playRow(0);
    w->onDurationChanged(QTime(0, 2));
    emit w->transportBar()->pause();
    QTRY_COMPARE_WITH_TIMEOUT(lastStatus(*m_mainStatus), PausedState, 10000);
    emit w->transportBar()->step_n();
    QVERIFY(w->stepForwardPressed);
    SliderCustomer3 *bar = w->form()->playSlider;
    mainFake()->calls.clear();
    bar->setValue(3000);
    emit bar->sliderPressed();
    QVERIFY(w->playSliderPressed);
    QVERIFY(!w->stepForwardPressed && !w->manualPositioning);
    QCOMPARE(w->resumePosition, 3000);
    QCOMPARE(w->mainDashcam()->currentPosition(), 3000);
    // (Sent once the step under way has shown its picture.)
    QTRY_COMPARE(mainFake()->calls.filter("seek"), QStringList{"seek 30000"});
    bar->setValue(4500);
    QCOMPARE(w->resumePosition, 4500);
    QCOMPARE(mainFake()->calls.filter("seek").size(), 1);
    emit bar->sliderReleased();
    QVERIFY(!w->playSliderPressed);
}

void TestMainWindow::pausedSeekAndUnitChangeShowAtOnce()
{
    // Paused at 0:23, a click on the bar: the panel and the map's arrow show
    // the new second at once, not the old one until playback resumes.
    makeWindow();
    const QString file = m_dir->filePath(QStringLiteral("20261215_081500_F.MP4"));
    const int novatek = 7;
    QVERIFY(CameraFixtures::writeNovatekFile(
        file, novatek, CameraFixtures::novatekRecords(CameraFixtures::track(60), novatek)));
    mainFake()->statistics = FakePlayerBackend::makeStatistics(60000);
    w->onOpenFile_L({QUrl::fromLocalFile(file)});
    QTRY_COMPARE_WITH_TIMEOUT(w->playlist()->getListTotal(), 1, 10000);
    playRow(0);
    Dashcam *cam = w->mainDashcam();
    QVector<VideoInfo_t> samples;
    QVERIFY(cam->getVideoInfo(samples));
    QCOMPARE(samples.size(), 60);
    auto *time = w->dataPanel()->findChild<QLabel *>(QStringLiteral("label_time_data"));
    const auto arrowLatitude = [this] {
        return evalJs(w->mapPanel()->webView->page(),
                      "poly ? poly.getPath().getAt(poly.getPath().getLength() - 1).lat() : 0")
            .toDouble();
    };

    mainFake()->setPosition(23400);
    emit cam->mediaPlayer()->positionChanged(23400);
    QTRY_COMPARE(time->text(), samples.at(23).runTime);
    QTRY_COMPARE(arrowLatitude(), samples.at(23).latitude);
    emit w->transportBar()->pause();
    QTRY_COMPARE_WITH_TIMEOUT(lastStatus(*m_mainStatus), PausedState, 10000);

    SliderCustomer3 *bar = w->form()->playSlider;
    mainFake()->lastSeek = -1;
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, QPoint(bar->width() / 10, bar->height() / 2));
    QTRY_VERIFY(mainFake()->lastSeek >= 1000 && mainFake()->lastSeek < 20000);
    const int second = int(mainFake()->lastSeek / 1000);
    QTRY_COMPARE(time->text(), samples.at(second).runTime);
    QTRY_COMPARE(arrowLatitude(), samples.at(second).latitude);
    QCOMPARE(lastStatus(*m_mainStatus), PausedState);

    // Setup > Speed Unit, still paused: the same sample in the new unit.
    auto *speed = w->dataPanel()->findChild<QLabel *>(QStringLiteral("speedLabel"));
    auto *unit = w->dataPanel()->findChild<QLabel *>(QStringLiteral("speedUnitLabel"));
    const VideoInfo_t &shown = samples.at(second);
    QVERIFY(QString::asprintf("%.0f", shown.speedKmh) != QString::asprintf("%.0f", shown.speedMph));
    for (QAction *action : {w->form()->actionKMH, w->form()->actionMPH}) {
        action->trigger();
        const bool mph = action == w->form()->actionMPH;
        QCOMPARE(speed->text(), QString::asprintf("%.0f", mph ? shown.speedMph : shown.speedKmh));
        QCOMPARE(unit->text(), mph ? QStringLiteral("mph") : QStringLiteral("kmh"));
    }
    QCOMPARE(time->text(), shown.runTime);
}

void TestMainWindow::openedFileShowsItsStart_data()
{
    QTest::addColumn<bool>("paused");
    QTest::newRow("opened while the other plays") << false;
    QTest::newRow("opened while the other is paused") << true;
}

void TestMainWindow::openedFileShowsItsStart()
{
    // A recording played to 00:04, then another opened and not played: the bar, its
    // times and the data panel show the new recording's start (its first sample, its
    // own average and maximum), not the second the other one was left at.
    QFETCH(bool, paused);
    makeWindow();
    const QString first = cameraFile("20261215_081500_F.MP4", CameraFixtures::track(10));
    const QString second =
        cameraFile("20261216_170000_F.MP4",
                   CameraFixtures::track(6, QDateTime(QDate(2026, 12, 16), QTime(17, 0)), 48.853, 2.349));
    QVERIFY(!first.isEmpty() && !second.isEmpty());
    mainFake()->statistics = FakePlayerBackend::makeStatistics(10000);
    w->onOpenFile_L({QUrl::fromLocalFile(first)});
    QTRY_COMPARE(w->playlist()->getListTotal(), 1);
    playRowTo(0, 4400);
    QCOMPARE(w->form()->la_VideoEndTime->text(), QStringLiteral("00:10"));
    const QString firstAverage = dataLabel("label_speed_avg_data")->text();
    if (paused) {
        emit w->transportBar()->pause();
        QTRY_COMPARE(lastStatus(*m_mainStatus), PausedState);
    }

    m_mainStatus->clear();
    mainFake()->statistics = FakePlayerBackend::makeStatistics(6000);
    w->onOpenFile_L({QUrl::fromLocalFile(second)});
    QTRY_COMPARE(w->playlist()->getListTotal(), 2);
    QCOMPARE(w->mainDashcam()->getMediaPath(), second);
    // The replaced recording's stop report has come and gone.
    QTRY_VERIFY(m_mainStatus->contains({QVariant::fromValue(StoppedState)}));
    deliverQueued();
    QVERIFY(!w->mainDashcam()->isPlay());

    QCOMPARE(w->form()->la_VideoCurrentTime->text(), QStringLiteral("00:00"));
    QCOMPARE(w->form()->la_VideoEndTime->text(), QStringLiteral("00:06"));
    QCOMPARE(w->form()->playSlider->value(), 0);
    QVector<VideoInfo_t> samples;
    QVERIFY(w->mainDashcam()->getVideoInfo(samples));
    QCOMPARE(dataLabel("label_time_data")->text(), samples.at(0).runTime);
    QCOMPARE(dataLabel("label_latitude_data")->text(), samples.at(0).latitudeDMS);
    float average = 0;
    float maximum = 0;
    const SpeedUnit unit = w->currentSpeedUnit();
    TelemetryFigures::speedAverageAndMaximum(samples, unit, average, maximum);
    const QString suffix = unit == SpeedMph ? " mph" : " kmh";
    QCOMPARE(dataLabel("label_speed_avg_data")->text(), QString::number(average, 'f', 1) + suffix);
    QVERIFY(dataLabel("label_speed_avg_data")->text() != firstAverage);
    QCOMPARE(dataLabel("label_speed_max_data")->text(), QString::number(maximum, 'f', 1) + suffix);

    // Play starts the new recording at its start.
    mainFake()->calls.clear();
    emit w->transportBar()->play();
    QTRY_COMPARE(lastStatus(*m_mainStatus), PlayingState);
    QTRY_VERIFY(!mainFake()->calls.filter(QRegularExpression("^seek ")).isEmpty());
    QCOMPARE(mainFake()->calls.filter(QRegularExpression("^seek ")), QStringList{"seek 0"});
}

void TestMainWindow::emptiedPlayerShowsNothing_data()
{
    QTest::addColumn<QString>("by");
    QTest::newRow("the playing file grouped into a trip") << "group";
    QTest::newRow("stopped") << "stop";
}

void TestMainWindow::emptiedPlayerShowsNothing()
{
    // The player emptied while a file played at 00:02 of 00:07: the bar, its times and
    // the data panel show no file ("-", 00:00), not where the file was.
    QFETCH(QString, by);
    makeWindow();
    for (const char *name : {"20261215_081500_F.MP4", "20261215_081507_F.MP4"})
        QVERIFY(!cameraFile(name, CameraFixtures::track(7)).isEmpty());
    mainFake()->statistics = FakePlayerBackend::makeStatistics(7000);
    w->onOpenFile_L({QUrl::fromLocalFile(m_dir->filePath("20261215_081500_F.MP4")),
                     QUrl::fromLocalFile(m_dir->filePath("20261215_081507_F.MP4"))});
    QTRY_COMPARE(w->playlist()->getListTotal(), 2);
    playRowTo(0, 2400);
    QCOMPARE(w->form()->la_VideoEndTime->text(), QStringLiteral("00:07"));

    m_mainStatus->clear();
    if (by == QLatin1String("group"))
        QVERIFY(groupRows({0, 1}) >= 0);
    else
        emit w->transportBar()->stop();
    QCOMPARE(w->mainDashcam()->getMediaPath(), QStringLiteral("/"));
    QTRY_VERIFY(m_mainStatus->contains({QVariant::fromValue(StoppedState)}));
    deliverQueued();

    QCOMPARE(w->form()->la_VideoCurrentTime->text(), QStringLiteral("00:00"));
    QCOMPARE(w->form()->la_VideoEndTime->text(), QStringLiteral("00:00"));
    QCOMPARE(w->form()->playSlider->value(), 0);
    for (const char *name :
         {"label_time_data", "label_latitude_data", "label_longitude_data", "label_compass_data",
          "label_speed_avg_data", "label_speed_max_data", "speedLabel"})
        QVERIFY2(dataLabel(name)->text() == QLatin1String("-"), name);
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
    makeWindow();
    w->onDisplayModeChange();
    addFiles({"REC_0001_F.MP4", "REC_0001_R.MP4"});
    playRow(0);
    QTRY_VERIFY_WITH_TIMEOUT(secondFake()->openedPath.endsWith("REC_0001_R.MP4"), 10000);
    w->onPIPChange();
    QCOMPARE(VEXA_global::curPIPMode, 1);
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

namespace {
double luminance(QRgb c)
{
    const auto channel = [](int v) {
        const double x = v / 255.0;
        return x <= 0.03928 ? x / 12.92 : std::pow((x + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(c)) + 0.7152 * channel(qGreen(c)) + 0.0722 * channel(qBlue(c));
}

double contrast(QRgb a, QRgb b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (qMax(la, lb) + 0.05) / (qMin(la, lb) + 0.05);
}
} // namespace

void TestMainWindow::menuTitlesReadOnTheDarkBar()
{
    makeWindow(false);
    QVERIFY(QTest::qWaitForWindowExposed(w));
    QMenuBar *bar = w->form()->menuBar;
    if (bar->isNativeMenuBar())
        QSKIP("the menu bar is the system's own here");
    const QImage image = bar->grab().toImage();
    const QRgb background = image.pixel(image.width() - 2, image.height() / 2);
    for (QMenu *menu : {w->form()->menuFile, w->form()->menuEdit, w->form()->menuSetup, w->form()->menuShare,
                        w->form()->menuHelp}) {
        const QRect title = bar->actionGeometry(menu->menuAction()) & image.rect();
        QVERIFY(!title.isEmpty());
        double best = 1;
        for (int y = title.top(); y <= title.bottom(); ++y)
            for (int x = title.left(); x <= title.right(); ++x)
                best = qMax(best, contrast(image.pixel(x, y), background));
        // At least the 4.5:1 of ordinary text.
        QVERIFY2(best >= 4.5, qPrintable(menu->title() + QStringLiteral(": %1:1").arg(best)));
    }
}

void TestMainWindow::dataPanelValuesReadOnTheirBackground()
{
    makeWindow(false);
    QVERIFY(QTest::qWaitForWindowExposed(w));
    VideoInfo_t s;
    s.gpsTime = s.runTime = QStringLiteral("08:15:23  15/12/2026");
    s.latitudeDMS = QStringLiteral("N 51°30' 7\"");
    s.latitudeDec = QStringLiteral("51.5");
    s.longitudeDMS = QStringLiteral("W 0°07' 39\"");
    s.longitudeDec = QStringLiteral("-0.12");
    s.speedKmh = 44.6;
    s.speedMph = 27.7;
    s.direction = QStringLiteral("SE");
    s.heading = QStringLiteral("9.8");
    const char *const names[] = {"label_time_data",    "label_latitude_data",  "label_longitude_data",
                                 "label_compass_data", "label_speed_avg_data", "label_speed_max_data"};
    QVector<QLabel *> labels;
    for (const char *name : names) {
        labels << w->dataPanel()->findChild<QLabel *>(QLatin1String(name));
        QVERIFY(labels.last() && labels.last()->isVisible());
    }
    const auto labelArea = [this](QLabel *label) { return QRect(label->mapTo(w, QPoint()), label->size()); };
    QTRY_VERIFY(!screenShot(w).isNull());
    const QImage before = screenShot(w);
    w->dataPanel()->setInfoData(s, SpeedKmh);
    // At the opening size, as the window draws itself into a picture and as
    // the screen shows it once the values are painted there (on the OpenGL
    // run, the window composed on the X server's screen).
    const QImage drawn = w->grab().toImage();
    QTRY_VERIFY(std::all_of(labels.cbegin(), labels.cend(), [&](QLabel *label) {
        return screenShot(w).copy(labelArea(label)) != before.copy(labelArea(label));
    }));
    const QImage shown = screenShot(w);
    for (const auto &[path, image] : {std::make_pair("grab", drawn), std::make_pair("screen", shown)}) {
        for (int i = 0; i < labels.size(); ++i) {
            const char *name = names[i];
            const QRect area = labelArea(labels[i]) & image.rect();
            // The background is the colour most of the label shows.
            QHash<QRgb, int> counts;
            for (int y = area.top(); y <= area.bottom(); ++y)
                for (int x = area.left(); x <= area.right(); ++x)
                    ++counts[image.pixel(x, y)];
            QRgb background = 0;
            for (auto it = counts.cbegin(); it != counts.cend(); ++it)
                if (it.value() > counts.value(background))
                    background = it.key();
            QCOMPARE(QColor(background).name(), QStringLiteral("#2e2f30"));
            // Thin glyphs are smoothed: their strongest pixel, not the colour
            // the label is given, is what the eye has to read. Each value's
            // reaches the 4.5:1 of ordinary text.
            QRgb brightest = background;
            for (int y = area.top(); y <= area.bottom(); ++y)
                for (int x = area.left(); x <= area.right(); ++x)
                    if (contrast(image.pixel(x, y), background) > contrast(brightest, background))
                        brightest = image.pixel(x, y);
            QVERIFY2(contrast(brightest, background) >= 4.5,
                     qPrintable(QStringLiteral("%1 (%2): %3 drawn on %4, %5:1")
                                    .arg(QLatin1String(name), QLatin1String(path), QColor(brightest).name(),
                                         QColor(background).name())
                                    .arg(contrast(brightest, background))));
        }
    }
}

void TestMainWindow::styleCommandRestylesTheWindow()
{
    makeWindow(false);
    w->formPlayerBack->setPalette(QPalette(Qt::red));
    const QString slider = w->form()->playSlider->styleSheet();
    // The Style menu is hidden in this edition; its commands still work and
    // give the player background the default palette again.
    w->form()->actionBlack->trigger();
    QCOMPARE(VEXA_global::CurStyle, BlackStyle);
    QCOMPARE(w->formPlayerBack->palette().color(QPalette::Window), QPalette().color(QPalette::Window));
    // This edition's artwork whatever the style.
    QCOMPARE(w->form()->playSlider->styleSheet(), slider);
    QVERIFY(slider.contains(QStringLiteral(":/image/ZENTROKStyle/playbar_ball")));
    w->initVexaPlayerStyle();
    QCOMPARE(w->form()->playSlider_R->styleSheet(), slider);
}

namespace {
// Visible top-level windows, menus and tool tips left out.
QList<QWidget *> shownWindows()
{
    QList<QWidget *> list;
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (widget->isVisible() && !qobject_cast<QMenu *>(widget) && !widget->inherits("QTipLabel"))
            list << widget;
    return list;
}
} // namespace

void TestMainWindow::everyVisibleEntryLeavesTheWindowUsable()
{
    makeWindow();
    w->onDisplayModeChange();
    addFiles({"REC_0001_F.MP4", "REC_0001_R.MP4"});
    playRow(0);
    UrlCatcher catcher;
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &catcher, "open");
    const auto unset = qScopeGuard([] { QDesktopServices::unsetUrlHandler(QStringLiteral("https")); });

    QStringList closedWith;
    int opened = 0;
    // Closes whatever the last command opened, alternately with Escape and
    // with the window's close button, and leaves edit mode; then nothing
    // modal may be left and the window's keys must reach it again.
    const auto closeWhatOpened = [&](const QString &what, const QList<QWidget *> &before) {
        QApplication::processEvents();
        for (QWidget *window : shownWindows()) {
            if (window == w || before.contains(window))
                continue;
            QPointer<QWidget> guard(window);
            auto *closeButton = window->findChild<QPushButton *>(QStringLiteral("btn_close"));
            const bool escape = opened++ % 2 == 0 || !closeButton || !closeButton->isVisible();
            if (escape)
                QTest::keyClick(window->focusWidget() ? window->focusWidget() : window, Qt::Key_Escape);
            else
                QTest::mouseClick(closeButton, Qt::LeftButton);
            // Gone, or back in the window (a full-screen picture).
            QTRY_VERIFY2(!guard || !guard->isVisible() || !guard->isWindow(),
                         qPrintable(what + " left " + window->metaObject()->className()));
            closedWith << QStringLiteral("%1: %2 by %3")
                              .arg(what, window->metaObject()->className(),
                                   escape ? QStringLiteral("Escape") : QStringLiteral("its button"));
        }
        if (w->currentOpMode() == EditMode) {
            // Cancel asks whether to leave edit mode; Yes leaves.
            QTest::mouseClick(w->transportBar()->form()->ed_btn_cancel, Qt::LeftButton);
            QTRY_VERIFY(w->exportDialog()->isVisible());
            QCOMPARE(w->exportDialog()->currentFrame(), FrameLeaveEdit);
            QTest::mouseClick(w->exportDialog()->form()->msLeave_btn_ok, Qt::LeftButton);
            QTRY_COMPARE(w->currentOpMode(), ViewMode);
        }
        QTRY_VERIFY2(!QApplication::activeModalWidget(), qPrintable(what + " left a modal window"));
        QVERIFY2(w->isVisible() && w->isEnabled(), qPrintable(what));
        QTRY_VERIFY2(w->isKeyRoutingOn(), qPrintable(what + " kept the window's keys"));
    };

    // Every visible entry of every visible menu; the ones that empty the
    // list or close the window last.
    QList<QAction *> entries;
    QList<QAction *> last;
    std::function<void(QMenu *)> collect = [&](QMenu *menu) {
        for (QAction *a : menu->actions()) {
            if (!a->isVisible() || a->isSeparator())
                continue;
            if (a->menu())
                collect(a->menu());
            else if (a == w->form()->actionClear_File_List || a == w->form()->actionRestore_Setting)
                last.prepend(a);
            else if (a != w->form()->actionExit)
                entries << a;
        }
    };
    for (QAction *a : w->form()->menuBar->actions())
        if (a->isVisible() && a->menu())
            collect(a->menu());
    QVERIFY(entries.size() > 25);
    for (QAction *a : entries) {
        const QList<QWidget *> before = shownWindows();
        a->trigger();
        closeWhatOpened(a->objectName(), before);
        if (QTest::currentTestFailed())
            return;
    }

    // The buttons of both control bars, stop last; the share button as after
    // "Don't show again." on the main-video notice, so the wizard opens.
    VEXA_global::isIgnoreSupportPrompt = true;
    const auto showNoticeAgain = qScopeGuard([] { VEXA_global::isIgnoreSupportPrompt = false; });
    QList<QPushButton *> buttons;
    for (QWidget *bar :
         {static_cast<QWidget *>(w->transportBar()), static_cast<QWidget *>(w->secondControlBar())})
        for (QPushButton *b : bar->findChildren<QPushButton *>())
            if (b->isVisible() && b->isEnabled() && b->objectName() != QLatin1String("btn_stop"))
                buttons << b;
    buttons << w->transportBar()->findChild<QPushButton *>(QStringLiteral("btn_stop"));
    QVERIFY(buttons.size() > 10);
    for (QPushButton *b : buttons) {
        if (!b || !b->isVisible() || !b->isEnabled())
            continue;
        const QList<QWidget *> before = shownWindows();
        QTest::mouseClick(b, Qt::LeftButton);
        closeWhatOpened(b->objectName(), before);
        if (QTest::currentTestFailed())
            return;
    }
    for (QAction *a : last) {
        const QList<QWidget *> before = shownWindows();
        a->trigger();
        closeWhatOpened(a->objectName(), before);
        if (QTest::currentTestFailed())
            return;
    }

    // The windows of this edition were opened and closed both ways. The
    // Share entry, taken in dual view, shows the main-video notice first.
    for (const char *expected :
         {"actionAdd_Video: FileDialog_C", "actionShare_Videos: FormDialog", "actionAbout_Player: FormAbout",
          "actionInstruction: FormFAQ", "btn_share: FormShare", "FormDashcamPreview"})
        QVERIFY2(closedWith.filter(QLatin1String(expected)).size() == 1, expected);
    QVERIFY(closedWith.filter("by Escape").size() > 0);
    QVERIFY(closedWith.filter("by its button").size() > 0);
    QCOMPARE(catcher.urls.size(), 1);

    // The window takes input again: a file plays and Space pauses it.
    addFiles({"after.mp4"});
    playRow(w->playlist()->getListTotal() - 1);
    m_mainStatus->clear();
    QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier);
    QApplication::sendEvent(fileTable(), &space);
    QTRY_COMPARE(lastStatus(*m_mainStatus), PausedState);

    // Exit closes the window and leaves nothing behind.
    w->form()->actionExit->trigger();
    QVERIFY(!w->isVisible());
    QVERIFY(!QApplication::activeModalWidget());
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
    QTest::addColumn<QSize>("transportEdit");
    QTest::newRow("1200x675") << QSize(1200, 675) << QSize(705, 398) << QSize(443, 428) << 747
                              << QSize(717, 112) << QSize(149, 74) << QSize(740, 20) << 12 << QSize(740, 95);
    QTest::newRow("1440x810") << QSize(1440, 810) << QSize(840, 473) << QSize(545, 512) << 882
                              << QSize(852, 134) << QSize(176, 84) << QSize(875, 23) << 14 << QSize(875, 112);
    QTest::newRow("1920x1080") << QSize(1920, 1080) << QSize(1110, 625) << QSize(750, 679) << 1152
                               << QSize(1122, 179) << QSize(231, 101) << QSize(1145, 31) << 19
                               << QSize(1145, 148);
}

void TestMainWindow::layoutValues()
{
    QFETCH(QSize, content);
    makeWindow(false);
    // The panels are laid out for the area below the in-window menu bar.
    const int bar = menuBarHeight();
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

    // In edit mode the transport bar is taller, as the scissors show it and laid out again.
    addFiles({QStringLiteral("20261217_090000_F.MP4")});
    playRow(0);
    w->onCut();
    QTRY_COMPARE(w->currentOpMode(), EditMode);
    QTEST(w->transportBar()->size(), "transportEdit");
    w->reSize(w->width(), w->height());
    QTEST(w->transportBar()->size(), "transportEdit");
}

void TestMainWindow::openingSizeGivesTheWorkedValues()
{
    // As the window opens, at its own minimum size, with no resize asked for.
    makeWindow(false);
    QVERIFY(QTest::qWaitForWindowExposed(w));
    QCOMPARE(w->size(), w->minimumSize());
    QCOMPARE(w->windowHeight, 675);
    QCOMPARE(w->previewSize, QSize(705, 398));
    QCOMPARE(w->mainDashcam()->widget()->size(), QSize(705, 396));
    QCOMPARE(w->form()->f_viewSlider->size(), QSize(747, 26));
    QCOMPARE(w->mapPanel()->size(), QSize(443, 428));
    QCOMPARE(w->dataPanel()->maximumSize(), QSize(717, 112));
    QCOMPARE(w->transportBar()->size(), QSize(740, 20));
    // The panels fill the area below the menu bar.
    QCOMPARE(w->centralWidget()->height(), 675);
}

namespace {
// Why a label does not show its whole text, or empty when it does: it must be
// shown, wide enough for its text and inside every widget that holds it.
QString hiddenPart(const QLabel *label)
{
    if (!label->isVisible())
        return QStringLiteral("not shown");
    const int textWidth = label->fontMetrics().horizontalAdvance(label->text());
    if (label->contentsRect().width() < textWidth)
        return QStringLiteral("%1 pixels wide for a text of %2")
            .arg(label->contentsRect().width())
            .arg(textWidth);
    QRect r = label->rect();
    const QWidget *child = label;
    for (const QWidget *parent = label->parentWidget(); parent; parent = parent->parentWidget()) {
        r.translate(child->pos());
        if (!parent->rect().contains(r))
            return QStringLiteral("%1 cut by %2 (%3)")
                .arg(QString::number(r.x()) + "," + QString::number(r.width()), parent->objectName(),
                     QString::number(parent->width()));
        child = parent;
        if (parent->isWindow())
            break;
    }
    return QString();
}
// Why a label's text is not wholly shown, or empty when it is: the text must
// fit the label and, where the label's alignment puts it, lie inside every
// widget that holds the label.
QString hiddenText(const QLabel *label)
{
    const int textWidth = label->fontMetrics().horizontalAdvance(label->text());
    const QRect contents = label->contentsRect();
    if (contents.width() < textWidth)
        return QStringLiteral("%1 pixels wide for a text of %2").arg(contents.width()).arg(textWidth);
    QRect r = QStyle::alignedRect(
        label->layoutDirection(), QStyle::visualAlignment(label->layoutDirection(), label->alignment()),
        QSize(textWidth, qMin(contents.height(), label->fontMetrics().height())), contents);
    const QWidget *child = label;
    for (const QWidget *parent = label->parentWidget(); parent; parent = parent->parentWidget()) {
        r.translate(child->pos());
        if (!parent->rect().contains(r))
            return QStringLiteral("text at %1,%2 (%3 wide) cut by %4 (%5 wide)")
                .arg(r.x())
                .arg(r.y())
                .arg(r.width())
                .arg(parent->objectName())
                .arg(parent->width());
        child = parent;
        if (parent->isWindow())
            break;
    }
    return QString();
}
// Why a label's lines are not wholly shown (word-wrapped where the label wraps, a
// word never broken), or empty when they are: they must fit the label's contents
// and, with `inParents`, the label must lie inside every widget that holds it.
QString hiddenLines(const QLabel *label, bool inParents = true)
{
    const QRect contents = label->contentsRect();
    const int flags = int(label->alignment()) | (label->wordWrap() ? int(Qt::TextWordWrap) : 0);
    QSize needed =
        label->fontMetrics().boundingRect(QRect(0, 0, contents.width(), 100000), flags, label->text()).size();
    // The height of wrapped lines as the label lays them out.
    if (label->wordWrap())
        needed.setHeight(label->heightForWidth(label->width()) - (label->height() - contents.height()));
    if (needed.width() > contents.width() || needed.height() > contents.height())
        return QStringLiteral("%1x%2 pixels for a text of %3x%4")
            .arg(contents.width())
            .arg(contents.height())
            .arg(needed.width())
            .arg(needed.height());
    QRect r = label->rect();
    const QWidget *child = label;
    for (const QWidget *parent = label->parentWidget(); inParents && parent;
         parent = parent->parentWidget()) {
        r.translate(child->pos());
        if (!parent->rect().contains(r))
            return QStringLiteral("label at %1,%2 (%3x%4) cut by %5 (%6x%7)")
                .arg(r.x())
                .arg(r.y())
                .arg(r.width())
                .arg(r.height())
                .arg(parent->objectName())
                .arg(parent->width())
                .arg(parent->height());
        child = parent;
        if (parent->isWindow())
            break;
    }
    return QString();
}

// The rows of the language table's "Messages" section in English (line breaks made).
QStringList englishMessages()
{
    QStringList english;
    for (const QStringList &row : languageTableRows(QStringLiteral("Messages")))
        if (!row.isEmpty())
            english << row.first();
    return english;
}

// A message filled in as the program fills it, with values as long as they usually
// come: a file in a user's folder, ffmpeg's and the system's error lines, figures.
QString filledIn(const QString &message)
{
    static const QRegularExpression placeholder(QStringLiteral("%(\\d)"));
    QString text;
    int from = 0;
    for (auto it = placeholder.globalMatch(message); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QString before = message.left(m.capturedStart());
        const bool second = m.captured(1) == QLatin1String("2");
        QString value = QStringLiteral("/home/driver/Videos/20261214150312_EditVideo_001.mov");
        if (message.midRef(m.capturedEnd()).startsWith(QLatin1String(" s ")))
            value = second ? QStringLiteral("60.0") : QStringLiteral("58.3");
        else if (before.endsWith(QLatin1Char('"')))
            value = QStringLiteral("00:01:05 ~ 00:03:10");
        else if (QRegularExpression(QStringLiteral("(file|of|code|port) $")).match(before).hasMatch())
            value = second ? QStringLiteral("24") : QStringLiteral("12");
        else if (before.startsWith(QLatin1String("ffmpeg")))
            value = QStringLiteral("Error opening output files: No space left on device");
        else if (before.endsWith(QLatin1Char('(')))
            value =
                QCoreApplication::translate("media::Player", "it is not a video file the player can read");
        else if (before.endsWith(QLatin1String(": ")) && second)
            value = QStringLiteral("No space left on device");
        text += message.midRef(from, m.capturedStart() - from) + value;
        from = m.capturedEnd();
    }
    return text + message.midRef(from);
}

} // namespace

void TestMainWindow::endTimeStaysVisible_data()
{
    QTest::addColumn<QSize>("content"); // empty: the window's minimum size
    QTest::newRow("minimum") << QSize();
    QTest::newRow("1300x700") << QSize(1300, 700);
    QTest::newRow("1440x810") << QSize(1440, 810);
    QTest::newRow("1920x1080") << QSize(1920, 1080);
    QTest::newRow("wide 1920x675") << QSize(1920, 675);
    QTest::newRow("tall 1200x1000") << QSize(1200, 1000);
}

void TestMainWindow::endTimeStaysVisible()
{
    QFETCH(QSize, content);
    makeWindow(false);
    if (content.isValid())
        w->resize(content.width(), content.height() + menuBarHeight());
    QVERIFY(QTest::qWaitForWindowExposed(w));
    w->onDurationChanged(QTime(0, 3));
    Ui_MainWindow *ui = w->form();
    QCOMPARE(ui->la_VideoEndTime->text(), QStringLiteral("03:00"));
    const int barWidth = ui->f_viewSlider->width();
    QTRY_COMPARE(hiddenPart(ui->la_VideoEndTime), QString());
    QCOMPARE(hiddenPart(ui->la_VideoCurrentTime), QString());
    // The bar keeps the layout's width; it is the slider that makes room.
    QCOMPARE(ui->f_viewSlider->width(), barWidth);
    const QRect shown = ui->f_viewSlider->geometry() & ui->f_viewSlider->parentWidget()->rect();
    QTRY_VERIFY(ui->playSlider->width() > shown.width() - 3 * ui->la_VideoEndTime->width());
    QCOMPARE(hiddenPart(ui->la_VideoEndTime), QString());

    // The second player's row, where it is shown, keeps its labels inside too.
    ui->la_VideoEndTime_R->setText(QStringLiteral("03:00"));
    for (QWidget *r :
         {static_cast<QWidget *>(ui->la_VideoCurrentTime_R), static_cast<QWidget *>(ui->playSlider_R),
          static_cast<QWidget *>(ui->la_VideoEndTime_R)})
        r->show();
    QTRY_COMPARE(hiddenPart(ui->la_VideoEndTime_R), QString());
    QCOMPARE(hiddenPart(ui->la_VideoEndTime), QString());
}

void TestMainWindow::dataPanelFits()
{
    QFETCH(QSize, content);
    makeWindow(false);
    if (content.isValid())
        w->resize(content.width(), content.height() + menuBarHeight());
    QVERIFY(QTest::qWaitForWindowExposed(w));
    // The speed dial's ring and the G-sensor chart's plot lie wholly inside
    // the panel's frame, and the frame inside the panel.
    auto *frame = w->dataPanel()->findChild<QFrame *>(QStringLiteral("maingridFrame"));
    QVERIFY(frame);
    const auto inFrame = [frame](const QWidget *widget) {
        return QRect(widget->mapTo(frame, QPoint()), widget->size());
    };
    QTRY_VERIFY(frame->rect().contains(inFrame(w->dataPanel()->speedDial())));
    QTRY_VERIFY(frame->rect().contains(inFrame(w->gsensorChart()->view())));
    QVERIFY(w->dataPanel()->rect().contains(frame->geometry()));
    // The dial is as large as the frame allows.
    QCOMPARE(w->dataPanel()->speedDial()->height(), frame->height());
}

void TestMainWindow::gsensorChartSpansItsShading()
{
    // From the opening size to 3840x2160 (16:9, 16:10, 5:4 and back): the G-sensor
    // chart's plot fills the part its seek slider shades, from just below the top
    // (room for the upper label) to the shading's lower edge, starting where the
    // shading starts; its labels are nine tenths of the data panel's texts and drawn
    // whole beside the plot.
    makeWindow(false);
    QVERIFY(QTest::qWaitForWindowExposed(w));
    QVector<VideoInfo_t> samples(180);
    for (int i = 0; i < samples.size(); ++i) {
        samples[i].gsensorX = float(std::sin(i / 5.0));
        samples[i].gsensorZ = -1;
    }
    FormChart *chart = w->gsensorChart();
    chart->setData(samples);
    chart->durationChanged(QTime(0, 3));
    QTRY_COMPARE(chart->line(0)->count(), 180);
    QSlider *slider = chart->seekSlider();
    auto *frame = w->dataPanel()->findChild<QFrame *>(QStringLiteral("maingridFrame"));
    QVERIFY(frame);

    const QList<QSize> sizes = {{1200, 675},  {1440, 900},  {1920, 1080}, {1920, 1200}, {1280, 1024},
                                {2560, 1600}, {1800, 1440}, {3840, 2160}, {1200, 675}};
    for (QSize size : sizes) {
        size = size.expandedTo(w->minimumSize());
        w->resize(size);
        QTRY_COMPARE(w->size(), size);
        deliverQueued();
        const QString where = QStringLiteral("%1x%2").arg(size.width()).arg(size.height());

        // The shaded part: where the chart looks different with all of it played.
        slider->setValue(0);
        const QImage unplayed = chart->grab().toImage();
        slider->setValue(slider->maximum());
        const QImage played = chart->grab().toImage();
        QRect shade;
        for (int y = 0; y < played.height(); ++y)
            for (int x = 0; x < played.width(); ++x)
                if (played.pixel(x, y) != unplayed.pixel(x, y))
                    shade |= QRect(x, y, 1, 1);
        const QRectF plot = chart->lineChart()->plotArea().translated(chart->view()->pos());
        const int labelSize = chart->verticalAxis()->labelsFont().pixelSize();
        const QString found = QStringLiteral("%1: plot %2,%3 to %4,%5, shade %6,%7 to %8,%9, labels %10 px")
                                  .arg(where)
                                  .arg(plot.left())
                                  .arg(plot.top())
                                  .arg(plot.right())
                                  .arg(plot.bottom())
                                  .arg(shade.left())
                                  .arg(shade.top())
                                  .arg(shade.right() + 1)
                                  .arg(shade.bottom() + 1)
                                  .arg(labelSize);
        QVERIFY2(!shade.isEmpty(), qPrintable(found));
        QVERIFY2(qAbs(plot.bottom() - (shade.bottom() + 1)) <= 1, qPrintable(found));
        QVERIFY2(plot.top() >= shade.top() && plot.top() - shade.top() <= labelSize, qPrintable(found));
        QVERIFY2(plot.left() >= shade.left() && plot.left() - shade.left() <= 3, qPrintable(found));
        QCOMPARE(labelSize, qMax(9, dataLabel("label_time_data")->font().pixelSize() * 9 / 10));

        // The labels as drawn: whole, left of the plot, inside the chart.
        DrawnTexts labels(chart->view()->size());
        static_cast<QWidget *>(chart->view())->render(&labels); // (the view as a widget draws)
        QStringList drawn;
        for (const DrawnTexts::Item &item : labels.items()) {
            const QRectF at = item.rect.translated(chart->view()->pos());
            drawn << item.text;
            QVERIFY2(at.right() <= plot.left() && QRectF(chart->rect()).contains(at),
                     qPrintable(QStringLiteral("%1: label \"%2\" at %3,%4 to %5,%6")
                                    .arg(found, item.text)
                                    .arg(at.left())
                                    .arg(at.top())
                                    .arg(at.right())
                                    .arg(at.bottom())));
        }
        drawn.sort();
        QCOMPARE(drawn, QStringList({"+0.0", "+1.0", "-1.0"}));
        // And the plot lies inside the data panel.
        QVERIFY2(frame->rect().contains(QRect(chart->view()->mapTo(frame, QPoint()), chart->view()->size())),
                 qPrintable(where));
    }
}

void TestMainWindow::showWidestSample()
{
    VideoInfo_t s;
    s.gpsTime = s.runTime = QStringLiteral("22:58:58  28/12/2028");
    s.latitudeDMS = QStringLiteral("S 88°58' 58\"");
    s.latitudeDec = QStringLiteral("-88.98");
    s.longitudeDMS = QStringLiteral("W 178°58' 58\"");
    s.longitudeDec = QStringLiteral("-178.98");
    s.speedKmh = 188.8;
    s.speedMph = 117.3;
    s.direction = QStringLiteral("NW");
    s.heading = QStringLiteral("358.8");
    QVector<VideoInfo_t> list{s};
    w->dataPanel()->setData(list);
    w->dataPanel()->setInfoData(s, SpeedKmh);
}

void TestMainWindow::everyLanguageFitsAtTheOpeningSize()
{
    makeWindow(false);
    QVERIFY(QTest::qWaitForWindowExposed(w));
    QCOMPARE(w->size(), w->minimumSize());
    showWidestSample();

    QTableWidget *header = nullptr;
    for (QTableWidget *t : w->playlist()->findChildren<QTableWidget *>())
        if (t->columnCount() == 5)
            header = t;
    QVERIFY(header);
    FormDialog *dialog = w->exportDialog();
    // The share wizard's sign-in notice: a wizard of the window's own.
    w->onShare();
    QPointer<FormShare> share = w->currentShareWizard();
    QVERIFY(share);
    const auto closeShare = qScopeGuard([&share] {
        if (share)
            share->close();
    });
    // The program's messages: those of a place of their own, and the causes of a failed
    // export (every other row).
    const QStringList refusals = {"Give the full path of the video, beginning with \"/\".",
                                  "The path names no file.", "The folder %1 does not exist.",
                                  "%1 is not a folder.", "The folder %1 cannot be written."};
    const QStringList snapshots = {"Snapshot saved in %1", "Snapshot saved in %1 and %2",
                                   "Snapshot not saved to %1: %2"};
    const QStringList signIns = {"YouTube sign-in is not set up: %1 is missing or incomplete.",
                                 "YouTube sign-in cannot start: the port %1 on this computer is in use."};
    const QString failedMessage = QStringLiteral("Failed Process Video, \nPlease Try Again.");
    const QString browserMessage = QStringLiteral("%1 does not exist.");
    const QString settingsNotice = // a message box, as large as its text
        QStringLiteral("Your settings could not be saved to %1. They apply until the player closes.");
    const QString editWaits =
        QStringLiteral("Files are still being added: edit the video once they are listed.");
    QStringList causes;
    for (const QString &message : englishMessages())
        if (!snapshots.contains(message) && !signIns.contains(message) && message != failedMessage &&
            message != browserMessage && message != settingsNotice && message != editWaits)
            causes << message;
    QVERIFY(causes.size() > 40);
    // The folders typed on the settings page, as a user's are.
    const QString exports = m_dir->filePath(QStringLiteral("Dashcam exports/December 2026"));
    QVERIFY(QDir().mkpath(exports));
    QVERIFY(writeFile(exports + QStringLiteral("/not a folder")));
    const QStringList typedPaths = {
        QStringLiteral("cut.mov"), exports + QStringLiteral("/"), exports + QStringLiteral("/gone/cut.mov"),
        exports + QStringLiteral("/not a folder/cut.mov"), QStringLiteral("/proc/cut.mov")};
    // A missing folder with a long name, and paths as long as the field takes, with blanks
    // and as one word.
    const int longest = dialog->form()->os_le->maxLength();
    QString withBlanks = exports + QLatin1Char('/');
    while (withBlanks.size() < longest)
        withBlanks += QStringLiteral("Aufnahmen vom Sommerurlaub ");
    QString oneWord = exports + QLatin1Char('/');
    oneWord += QString(longest - oneWord.size(), QLatin1Char('x'));
    const QStringList longPaths = {
        exports +
            QStringLiteral("/Aufnahmen der Dashcam vom Sommerurlaub in den Alpen und an der Adria/cut.mov"),
        withBlanks.left(longest - 8) + QStringLiteral("/cut.mov"), oneWord.left(longest - 8) + "/cut.mov"};

    QStringList clipped;
    const auto check = [&](QWidget *root, const QString &where) {
        for (QLabel *label : root->findChildren<QLabel *>()) {
            if (!label->isVisible() || label->text().isEmpty() || label->wordWrap() ||
                label->text().contains(QLatin1Char('\n')))
                continue;
            const QString why = hiddenText(label);
            if (!why.isEmpty())
                clipped
                    << QStringLiteral("%1 %2 \"%3\": %4").arg(where, label->objectName(), label->text(), why);
        }
    };
    const QList<QAction *> languages = w->form()->menuLanguage->actions();
    for (QAction *language : languages) {
        if (language->isSeparator())
            continue;
        language->trigger();
        const QString name = language->text();
        QCOMPARE(w->size(), w->minimumSize());
        QApplication::processEvents();
        check(w->dataPanel(), name + " data panel");

        // The header strip: each title within its column, after the
        // section's left padding (10) and right border (1).
        for (int column = 0; column < header->columnCount(); ++column) {
            const QTableWidgetItem *item = header->horizontalHeaderItem(column);
            const int width = QFontMetrics(item->font()).horizontalAdvance(item->text());
            const int room = header->horizontalHeader()->sectionSize(column) - 11;
            if (width > room)
                clipped << QStringLiteral("%1 playlist header \"%2\": %3 pixels for %4")
                               .arg(name, item->text())
                               .arg(room)
                               .arg(width);
        }
        // The playlist's buttons: caption and icon within the button, the
        // button within the panel.
        for (QPushButton *button : w->playlist()->findChildren<QPushButton *>()) {
            if (!button->isVisible() || button->text().isEmpty())
                continue;
            const int width =
                button->fontMetrics().horizontalAdvance(button->text()) + button->iconSize().width();
            const QRect inPanel(button->mapTo(w->playlist(), QPoint()), button->size());
            if (width > button->width() || !w->playlist()->rect().contains(inPanel))
                clipped << QStringLiteral("%1 playlist button \"%2\": %3 pixels at %4 for %5")
                               .arg(name, button->text())
                               .arg(button->width())
                               .arg(inPanel.x())
                               .arg(width);
        }

        // The export dialog's settings and processing pages.
        dialog->initFormText();
        dialog->outputSettingMode(true, false);
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        check(dialog, name + " export settings");
        dialog->processVideoMode(EditorProcessing);
        check(dialog, name + " export progress");

        const auto checkLines = [&](QLabel *label, const QString &where, bool inParents = true) {
            const QString why = hiddenLines(label, inParents);
            if (!why.isEmpty())
                clipped
                    << QStringLiteral("%1 %2 \"%3\": %4").arg(where, label->objectName(), label->text(), why);
        };
        // The page while the finished output is checked: its two lines.
        dialog->showCheckingOutput();
        checkLines(dialog->form()->pv_la_msg, name + " export checking", false);
        dialog->processVideoMode(EditorFinished);
        check(dialog, name + " export finished");
        // The failure page: its message and each cause under it.
        for (const QString &cause : causes) {
            dialog->setFailureCause(filledIn(cause));
            dialog->processVideoMode(EditorFailed);
            checkLines(dialog->form()->pvErr_la_msg, name + " failure page");
            checkLines(dialog->form()->pvErr_la_cause, name + " failure page");
        }
        // The settings page's refusals of typed paths, above OK and Cancel.
        dialog->outputSettingMode(true, false);
        QStringList refused;
        for (const QString &typed : typedPaths + longPaths) {
            dialog->form()->os_le->setText(typed);
            dialog->form()->os_btn_ok->click();
            QCOMPARE(dialog->currentFrame(), FrameOutputSetting);
            QLabel *refusal = dialog->form()->os_la_problem;
            checkLines(refusal, name + " export settings");
            const QRect shown(refusal->mapTo(dialog, QPoint()), refusal->size());
            for (QPushButton *button : {dialog->form()->os_btn_ok, dialog->form()->os_btn_cancel}) {
                const QRect at(button->mapTo(dialog, QPoint()), button->size());
                if (at.intersects(shown) || !dialog->rect().contains(at))
                    clipped << QStringLiteral(
                                   "%1 export settings \"%2\" at %3,%4 (%5x%6): %7 at %8,%9 in %10x%11")
                                   .arg(name, refusal->text())
                                   .arg(shown.x())
                                   .arg(shown.y())
                                   .arg(shown.width())
                                   .arg(shown.height())
                                   .arg(button->objectName())
                                   .arg(at.x())
                                   .arg(at.y())
                                   .arg(dialog->width())
                                   .arg(dialog->height());
            }
            if (typedPaths.contains(typed))
                refused << refusal->text();
        }
        QCOMPARE(refused.removeDuplicates(), 0); // one of each
        QCOMPARE(refused.size(), refusals.size());
        dialog->hide();

        // The browser's word on a typed path that is not there, a long one (200 characters,
        // however long the temporary folder's name is).
        w->onDashCamAddFile_L();
        FileDialog_C *browser = w->addFileDialog();
        QVERIFY(QTest::qWaitForWindowExposed(browser));
        auto *field = browser->findChild<QLineEdit *>(QStringLiteral("chooseFileName"));
        QString missing = m_dir->filePath(QStringLiteral("DCIM/Movie"));
        while (missing.size() < 200)
            missing += QStringLiteral("/Aufnahmen vom Sommerurlaub");
        field->setText(missing.left(179) + QStringLiteral("/20261214150312_F.MP4"));
        QTest::keyClick(field, Qt::Key_Return);
        QVERIFY(browser->typedPathNotice()->isVisible());
        checkLines(browser->typedPathNotice(), name + " browser");
        browser->close();

        // The snapshot notices over the picture.
        VideoWidget *picture = w->mainDashcam()->widget();
        w->onSnapshotSaved(QStringLiteral("/home/driver/Pictures/ZENTROK VIDEO PLAYER/Snapshot/front.jpg"));
        w->onSnapshotSaved(QStringLiteral("/home/driver/Pictures/ZENTROK VIDEO PLAYER/Snapshot 2/rear.jpg"));
        checkLines(picture->noticeLabel(), name + " snapshot");
        w->onSnapshotFailed(QStringLiteral("/home/driver/Pictures/ZENTROK VIDEO PLAYER/Snapshot/front.jpg"),
                            QStringLiteral("No space left on device"));
        checkLines(picture->noticeLabel(), name + " snapshot");
        // The scissors while an Add is listed.
        w->noticeEditWaitsForTheList();
        checkLines(picture->noticeLabel(), name + " edit mode refused");
        picture->hideNotice();
        w->snapshotFolders.clear();

        // The share wizard's sign-in notices (its page is placed when its step shows).
        for (const QString &signIn : signIns) {
            emit share->uploader().signInUnavailable(filledIn(signIn));
            checkLines(share->form()->s2_la_notice, name + " share", false);
        }
    }
    for (const QString &c : qAsConst(clipped))
        qWarning("%s", qPrintable(c));
    QVERIFY2(clipped.isEmpty(), qPrintable(QStringLiteral("%1 texts clipped").arg(clipped.size())));
}

namespace {
// Why the part `r` (in the widget's own pixels) of `widget` is not wholly shown, or
// empty when it is: it must lie inside every widget that holds it, up to its window.
QString cutByParents(const QWidget *widget, QRect r)
{
    const QWidget *child = widget;
    for (const QWidget *parent = widget->parentWidget(); parent && !child->isWindow();
         parent = parent->parentWidget()) {
        r.translate(child->pos());
        if (!parent->rect().contains(r))
            return QStringLiteral("at %1,%2 (%3x%4) cut by %5 (%6x%7)")
                .arg(r.x())
                .arg(r.y())
                .arg(r.width())
                .arg(r.height())
                .arg(parent->objectName())
                .arg(parent->width())
                .arg(parent->height());
        child = parent;
    }
    return QString();
}

// Why a button does not show its whole caption and icon, or empty when it does.
QString hiddenButton(const QAbstractButton *button)
{
    int needed = button->text().isEmpty() ? 0 : button->fontMetrics().horizontalAdvance(button->text());
    if (!button->icon().isNull())
        needed += button->iconSize().width();
    if (needed > button->width())
        return QStringLiteral("%1 pixels wide for %2").arg(button->width()).arg(needed);
    return cutByParents(button, button->rect());
}

// The texts of `root` and its children that are not wholly shown, as "what: why" (none
// while `root` is hidden): its labels on one line, its buttons' captions and icons, and
// its fields' texts as drawn.
QStringList clippedTexts(QWidget *root)
{
    QStringList clipped;
    const auto note = [&clipped](const QString &what, const QString &why) {
        if (!why.isEmpty())
            clipped << QStringLiteral("%1: %2").arg(what, why);
    };
    if (!root->isVisible())
        return clipped;
    for (QLabel *label : root->findChildren<QLabel *>())
        if (label->isVisible() && !label->text().isEmpty() && !label->wordWrap())
            note(QStringLiteral("%1 \"%2\"").arg(label->objectName(), label->text()), hiddenText(label));
    for (QAbstractButton *button : root->findChildren<QAbstractButton *>())
        if (button->isVisible())
            note(QStringLiteral("%1 \"%2\"").arg(button->objectName(), button->text()), hiddenButton(button));
    // A field's text as it is drawn: whole, within the 2 pixels the field keeps clear
    // on either side (a text too wide scrolls its first characters out of sight).
    for (QLineEdit *field : root->findChildren<QLineEdit *>()) {
        if (!field->isVisible())
            continue;
        DrawnTexts texts(field->size());
        field->render(&texts);
        const QRectF drawn = texts.extent();
        if (texts.text() != field->text() || drawn.left() < 2 || drawn.right() > field->width() - 2 ||
            drawn.top() < 0 || drawn.bottom() > field->height())
            note(QStringLiteral("%1 \"%2\"").arg(field->objectName(), field->text()),
                 QStringLiteral("\"%1\" drawn at %2,%3 to %4,%5 in %6x%7")
                     .arg(texts.text())
                     .arg(drawn.left())
                     .arg(drawn.top())
                     .arg(drawn.right())
                     .arg(drawn.bottom())
                     .arg(field->width())
                     .arg(field->height()));
        else
            note(field->objectName(), cutByParents(field, field->rect()));
    }
    return clipped;
}
} // namespace

void TestMainWindow::everySizeLanguageAndModeFits()
{
    // Window sizes (menu bar included) from the opening size to 3840x2160, 16:9,
    // 16:10 and 5:4, in every language, in view and in edit mode, with a recording
    // loaded, the demo card's files listed and more below them (the vertical scroll
    // bar shows): the left column keeps the widths of the layout formulas (the
    // picture inside its frame, every text of the transport bar, the edit bar with
    // its cut-time fields, the position bar and the data panel whole and in sight),
    // the playlist's buttons fit the right column with a gap between their captions,
    // the header titles are whole, the table does not scroll sideways, every mark,
    // Date, Size, Duration and Resolution cell in sight is drawn whole inside its row
    // and clear of the scroll bar, and each file name is drawn on one line inside its
    // cell, keeping its time of day, camera mark and extension, apart from the others.
    const QList<QSize> sizes = {{1200, 696},  {1200, 850},  {1440, 1000}, {1600, 1000},
                                {1680, 1050}, {1920, 1050}, {1920, 1200}, {1366, 768},
                                {2560, 1440}, {1440, 900},  {2560, 1600}, {3840, 2160}};
    // Windows nearly as tall as wide, whose right column keeps the width it has at
    // the opening size while the left column is laid out for a lower window.
    const QList<QSize> squareSizes = {{1280, 1024}, {1200, 1000}, {1200, 768}, {1800, 1440}};
    QElapsedTimer clock;
    clock.start();
    makeWindow(false);
    QVERIFY(QTest::qWaitForWindowExposed(w));
    QStringList names = DemoCard::fileNames(DemoCard::Options());
    for (QString &name : names)
        name = QFileInfo(name).fileName();
    QCOMPARE(names.size(), 8);
    QStringList more; // a list longer than the panel
    for (int i = 0; i < 16; ++i)
        more << QStringLiteral("20261217_%1_%2.MP4")
                    .arg(QTime(9, 0).addSecs(i * 754).toString(QStringLiteral("HHmmss")))
                    .arg(i % 2 ? QLatin1Char('R') : QLatin1Char('F'));
    addFiles(names + more);
    playRow(0);
    QVERIFY(w->secondDashcam()->getMediaPath().endsWith(names.at(1)));
    w->onDurationChanged(QTime(0, 3));
    showWidestSample();

    auto *frame = w->findChild<QWidget *>(QStringLiteral("playerbackWidget"));
    QVERIFY(frame);
    QTableWidget *table = fileTable();
    QVERIFY(table->horizontalHeader()->isHidden());
    const auto settle = [] { deliverQueued(); };

    QStringList clipped;
    QString where;
    const auto note = [&](const QString &what, const QString &why) {
        if (!why.isEmpty())
            clipped << QStringLiteral("%1: %2: %3").arg(where, what, why);
    };
    const auto checkTexts = [&](QWidget *root) {
        for (const QString &text : clippedTexts(root))
            clipped << QStringLiteral("%1: %2").arg(where, text);
    };
    const auto checkLeftColumn = [&] {
        // The picture inside the frame's border image (5 px in from either side).
        QWidget *picture = w->mainDashcam()->widget();
        const QRect inFrame(picture->mapTo(frame, QPoint()), picture->size());
        if (!frame->rect().adjusted(5, 0, -5, 0).contains(inFrame))
            note(QStringLiteral("picture"), QStringLiteral("at %1,%2 (%3x%4) in a frame %5 wide")
                                                .arg(inFrame.x())
                                                .arg(inFrame.y())
                                                .arg(inFrame.width())
                                                .arg(inFrame.height())
                                                .arg(frame->width()));
        checkTexts(w->transportBar());
        checkTexts(w->form()->f_viewSlider);
        checkTexts(w->secondControlBar());
        checkTexts(w->dataPanel());
    };
    QTableWidget *strip = nullptr;
    for (QTableWidget *t : w->playlist()->findChildren<QTableWidget *>())
        if (t->columnCount() == 5)
            strip = t;
    QVERIFY(strip);
    const auto checkPlaylist = [&] {
        FormList *list = w->playlist();
        note(QStringLiteral("playlist"), cutByParents(list, list->rect()));
        QList<QPushButton *> buttons;
        for (QPushButton *button : list->findChildren<QPushButton *>()) {
            if (!button->isVisible())
                continue;
            note(QStringLiteral("playlist button \"%1\"").arg(button->text()), hiddenButton(button));
            buttons << button;
        }
        // Captions as drawn, with a gap from one to the next button's icon (drawn 4
        // pixels before its caption).
        std::sort(buttons.begin(), buttons.end(),
                  [](const QPushButton *a, const QPushButton *b) { return a->x() < b->x(); });
        for (int i = 0; i + 1 < buttons.size(); ++i) {
            DrawnTexts left(buttons[i]->size()), right(buttons[i + 1]->size());
            buttons[i]->render(&left);
            buttons[i + 1]->render(&right);
            if (left.text().isEmpty() || right.text().isEmpty())
                continue;
            const qreal end = buttons[i]->x() + left.extent().right();
            const qreal next =
                buttons[i + 1]->x() + right.extent().left() - 4 - buttons[i + 1]->iconSize().width();
            if (next - end < 4)
                note(QStringLiteral("playlist buttons \"%1\" \"%2\"").arg(left.text(), right.text()),
                     QStringLiteral("%1 pixels apart").arg(next - end));
        }
        // The header strip's titles as drawn: whole, inside their sections before the
        // right border.
        {
            QHeaderView *header = strip->horizontalHeader();
            DrawnTexts texts(header->size());
            header->render(&texts);
            QVector<QString> titles(strip->columnCount());
            QVector<QRectF> extents(strip->columnCount());
            for (const DrawnTexts::Item &item : texts.items()) {
                const int column = header->logicalIndexAt(int(item.rect.center().x()));
                if (column < 0)
                    continue;
                titles[column] += item.text;
                extents[column] = extents[column].isNull() ? item.rect : extents[column].united(item.rect);
            }
            for (int column = 0; column < strip->columnCount(); ++column) {
                const QString title = strip->horizontalHeaderItem(column)->text();
                const int left = header->sectionViewportPosition(column);
                const int right = left + header->sectionSize(column) - 1;
                if (titles[column] != title || extents[column].left() < left ||
                    extents[column].right() > right)
                    note(QStringLiteral("header \"%1\"").arg(title),
                         QStringLiteral("drawn \"%1\" from %2 to %3 in %4 to %5")
                             .arg(titles[column])
                             .arg(extents[column].left())
                             .arg(extents[column].right())
                             .arg(left)
                             .arg(right));
            }
        }
        // At the layout's widths the table does not scroll sideways.
        if (table->horizontalScrollBar()->maximum() > 0)
            note(QStringLiteral("playlist"),
                 QStringLiteral("scrolls sideways by %1").arg(table->horizontalScrollBar()->maximum()));
        // The other cells of the rows in sight, at the top and at the end of the list:
        // drawn whole inside the viewport, clear of the vertical scroll bar.
        for (int row : {0, table->rowCount() - 1}) {
            table->scrollToItem(table->item(row, FormList::DateColumn));
            settle();
            DrawnTexts texts(table->viewport()->size());
            table->viewport()->render(&texts);
            QHash<QModelIndex, QPair<QString, QRectF>> drawnCells;
            for (const DrawnTexts::Item &item : texts.items()) {
                const QModelIndex index = table->indexAt(item.rect.center().toPoint());
                auto &cell = drawnCells[index];
                cell.first += item.text;
                cell.second = cell.second.isNull() ? item.rect : cell.second.united(item.rect);
            }
            for (int r = 0; r < table->rowCount(); ++r) {
                if (table->isRowHidden(r))
                    continue;
                for (int column :
                     {int(FormList::MarkColumn), int(FormList::DateColumn), int(FormList::SizeColumn),
                      int(FormList::DurationColumn), int(FormList::ResolutionColumn)}) {
                    const QModelIndex index = table->model()->index(r, column);
                    const QRect cell = table->visualRect(index);
                    if (!cell.intersects(table->viewport()->rect()) ||
                        cell.bottom() > table->viewport()->height())
                        continue; // not in sight, or a row cut by the panel's end
                    const QString text = index.data().toString();
                    if (text.isEmpty())
                        continue; // a row without a mark
                    // (Inside the cell and above the row's line, its last pixel row. The
                    // mark's circle keeps clear of the sides of its advance, which may
                    // stand out of a narrow mark column: only its height is checked.)
                    const auto drawnCell = drawnCells.value(index);
                    const bool sideways =
                        column != FormList::MarkColumn && (drawnCell.second.left() < cell.left() ||
                                                           drawnCell.second.right() > cell.right() + 1);
                    if (cell.right() >= table->viewport()->width() || drawnCell.first != text || sideways ||
                        drawnCell.second.top() < cell.top() || drawnCell.second.bottom() > cell.bottom())
                        note(QStringLiteral("row %1 \"%2\"").arg(r).arg(text),
                             QStringLiteral(
                                 "drawn \"%1\" from %2,%3 to %4,%5 in a cell from %6,%7 to %8,%9 of %10")
                                 .arg(drawnCell.first)
                                 .arg(drawnCell.second.left())
                                 .arg(drawnCell.second.top())
                                 .arg(drawnCell.second.right())
                                 .arg(drawnCell.second.bottom())
                                 .arg(cell.left())
                                 .arg(cell.top())
                                 .arg(cell.right())
                                 .arg(cell.bottom())
                                 .arg(table->viewport()->width()));
                }
            }
        }
        // The names as the file column's delegate draws them, one cell at a time.
        QStringList drawn;
        for (int row = 0; row < names.size(); ++row) {
            QTableWidgetItem *item = table->item(row, FormList::FileColumn);
            table->scrollToItem(item);
            settle();
            const QRect cell = table->visualItemRect(item);
            if (!table->viewport()->rect().contains(cell)) {
                note(names.at(row), QStringLiteral("cell not in sight"));
                continue;
            }
            DrawnTexts texts(table->viewport()->size());
            table->viewport()->render(&texts, QPoint(), QRegion(cell));
            const QString text = texts.text();
            const QString name = names.at(row);
            // (The time of day: the six characters before the camera mark.)
            const QString timeOfDay = name.mid(name.lastIndexOf(QLatin1Char('_')) - 6);
            if (texts.lineCount() != 1)
                note(name, QStringLiteral("\"%1\" drawn on %2 lines").arg(text).arg(texts.lineCount()));
            else if (!text.endsWith(timeOfDay) ||
                     !(text == name || (text.startsWith(QChar(0x2026)) && name.endsWith(text.mid(1)))))
                note(name, QStringLiteral("drawn \"%1\"").arg(text));
            else if (drawn.contains(text))
                note(name, QStringLiteral("drawn \"%1\" as another name").arg(text));
            // (The cell is drawn at the device's origin; its last pixel row is the row's line.)
            else if (texts.extent().left() < 0 || texts.extent().right() > cell.width() ||
                     texts.extent().top() < 0 || texts.extent().bottom() > cell.height() - 1)
                note(name, QStringLiteral("drawn \"%1\" from %2,%3 to %4,%5 in a cell %6x%7")
                               .arg(text)
                               .arg(texts.extent().left())
                               .arg(texts.extent().top())
                               .arg(texts.extent().right())
                               .arg(texts.extent().bottom())
                               .arg(cell.width())
                               .arg(cell.height()));
            drawn << text;
        }
    };

    const QList<QAction *> languages = w->form()->menuLanguage->actions();
    for (QAction *language : languages) {
        if (language->isSeparator())
            continue;
        language->trigger();
        for (QSize size : sizes + squareSizes) {
            // The opening size: the window's minimum with this platform's menu bar.
            size = size.expandedTo(w->minimumSize());
            w->resize(size);
            QTRY_COMPARE(w->size(), size);
            settle();
            where =
                QStringLiteral("%1 %2x%3 view").arg(language->text()).arg(size.width()).arg(size.height());
            checkLeftColumn();
            checkPlaylist();

            w->onCut();
            QTRY_COMPARE(w->currentOpMode(), EditMode);
            settle();
            where =
                QStringLiteral("%1 %2x%3 edit").arg(language->text()).arg(size.width()).arg(size.height());
            checkLeftColumn();
            checkTexts(w->playlist()); // under the shade, as it is in view mode
            w->onEditCancel();
            QCOMPARE(w->currentOpMode(), ViewMode);
        }
    }
    qDebug("%d layouts checked in %lld ms", int(sizes.size() + squareSizes.size()) * 12 * 2, clock.elapsed());
    for (const QString &c : qAsConst(clipped))
        qWarning("%s", qPrintable(c));
    QVERIFY2(clipped.isEmpty(), qPrintable(QStringLiteral("%1 places clipped").arg(clipped.size())));
}

void TestMainWindow::editBarKeepsItsHeightWhenLaidOutOnEntry_data()
{
    QTest::addColumn<bool>("mapLoads"); // else a language is chosen
    QTest::newRow("the map page's late load") << true;
    QTest::newRow("a language chosen") << false;
}

void TestMainWindow::editBarKeepsItsHeightWhenLaidOutOnEntry()
{
    // The scissors show the edit rows at once; the window takes edit mode a moment
    // later. The window laid out again in between (the map page, loading while the
    // window is in use, applies the stored settings) gives the bar its edit height:
    // at the opening size the view bar's 20 pixels cut off the edit rows.
    QFETCH(bool, mapLoads);
    makeWindow(false);
    QVERIFY(QTest::qWaitForWindowExposed(w));
    addFiles({QStringLiteral("20261217_090000_F.MP4")});
    playRow(0);
    w->onCut();
    QCOMPARE(w->currentOpMode(), ViewMode); // (the moment in between)
    if (mapLoads)
        emit w->mapPanel()->webView->loadFinished(true);
    else
        w->form()->actionGerman->trigger();
    QTRY_COMPARE(w->currentOpMode(), EditMode);
    deliverQueued();
    const QStringList clipped = clippedTexts(w->transportBar());
    for (const QString &c : clipped)
        qWarning("%s", qPrintable(c));
    QVERIFY2(clipped.isEmpty(), qPrintable(QStringLiteral("%1 places clipped").arg(clipped.size())));
}

void TestMainWindow::messagesInTheChosenLanguage_data()
{
    QTest::addColumn<int>("lang");
    QTest::addColumn<QString>("place");
    QTest::addColumn<QString>("shown"); // %1 stands for the test's folder
    QTest::newRow("cause") << int(Russian) << "failure cause"
                           << QString::fromUtf8("Выходной файл %1/cut.mov — это экспортируемая запись.");
    QTest::newRow("cause wrapping a reason")
        << int(French) << "wrapped reason"
        << QString::fromUtf8("La sortie n'est pas une vidéo complète (le fichier est vide).");
    QTest::newRow("ffmpeg's line") << int(German) << "ffmpeg stopped"
                                   << "ffmpeg wurde beendet: Error opening output files: Invalid argument.";
    QTest::newRow("failure message") << int(Russian) << "failure message"
                                     << QString::fromUtf8(
                                            "Не удалось обработать видео.\nПопробуйте ещё раз.");
    QTest::newRow("refusal") << int(German) << "settings refusal"
                             << "Der Ordner %1/gone existiert nicht.";
    QTest::newRow("browser") << int(Russian) << "browser" << QString::fromUtf8("%1/none.MP4 не существует.");
    QTest::newRow("snapshot") << int(Russian) << "snapshot saved"
                              << QString::fromUtf8("Снимок сохранён в %1/front и %1/rear");
    QTest::newRow("snapshot not saved") << int(German) << "snapshot not saved"
                                        << "Schnappschuss nicht gespeichert unter %1/x.jpg: Disk full";
    QTest::newRow("share")
        << int(Russian) << "share sign-in"
        << QString::fromUtf8("Вход в YouTube не настроен: файл %1/missing.json отсутствует или неполон.");
    QTest::newRow("share in German")
        << int(German) << "share sign-in"
        << "Die YouTube-Anmeldung ist nicht eingerichtet: %1/missing.json fehlt oder ist unvollständig.";
}

// The program's messages come in the language chosen in the menu, where they are shown;
// file names and ffmpeg's own words as they were written.
void TestMainWindow::messagesInTheChosenLanguage()
{
    QFETCH(int, lang);
    QFETCH(QString, place);
    QFETCH(QString, shown);
    makeWindow();
    w->form()->menuLanguage->actions().at(lang)->trigger();
    QCOMPARE(VEXA_global::currentLang, lang);
    const QString dir = m_dir->path();
    QString text;
    if (place == "failure cause" || place == "wrapped reason" || place == "ffmpeg stopped" ||
        place == "failure message") {
        if (place == "ffmpeg stopped")
            w->failExport(QStringLiteral("ffmpeg stopped: Error opening output files: Invalid argument"));
        else if (place == "wrapped reason") // an English reason inside the cause
            w->failExport(QStringLiteral("the output is not a complete video (the file is empty)"));
        else
            w->failExport(QStringLiteral("the output %1/cut.mov is the recording being exported").arg(dir));
        QCOMPARE(w->exportDialog()->currentFrame(), FrameEditorFailed);
        text = toldSentence(place == "failure message" ? w->exportDialog()->form()->pvErr_la_msg
                                                       : w->exportDialog()->form()->pvErr_la_cause);
    } else if (place == "settings refusal") {
        FormDialog *dialog = w->exportDialog();
        dialog->outputSettingMode(false, false);
        dialog->show();
        dialog->form()->os_le->setText(dir + "/gone/cut.mov");
        dialog->form()->os_btn_ok->click();
        text = dialog->form()->os_la_problem->text();
        // Named as the line shows it (a long temporary folder is shortened in its middle).
        const QString whole = QString(shown).replace(QLatin1String("%1"), dir);
        if (namesPathAsShown(text, whole, dir + "/gone"))
            text = whole;
    } else if (place == "browser") {
        w->onDashCamAddFile_L();
        auto *field = w->addFileDialog()->findChild<QLineEdit *>(QStringLiteral("chooseFileName"));
        field->setText(dir + "/none.MP4");
        QTest::keyClick(field, Qt::Key_Return);
        text = toldSentence(w->addFileDialog()->typedPathNotice());
        w->addFileDialog()->close();
    } else if (place == "snapshot saved") {
        w->onSnapshotSaved(dir + "/front/1.jpg");
        w->onSnapshotSaved(dir + "/rear/2.jpg");
        text = w->mainDashcam()->widget()->noticeLabel()->text();
    } else if (place == "snapshot not saved") {
        w->onSnapshotFailed(dir + "/x.jpg", "Disk full");
        text = w->mainDashcam()->widget()->noticeLabel()->text();
    } else if (place == "share sign-in") {
        w->onShare();
        FormShare *share = w->currentShareWizard();
        QVERIFY(share);
        share->uploader().setClientDescriptionPath(dir + "/missing.json");
        share->form()->s2_tbtn_youtube->click();
        text = share->form()->s2_la_notice->text();
        share->close();
    }
    QCOMPARE(text, shown.replace(QLatin1String("%1"), dir));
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
    makeWindow();
    QTRY_VERIFY(!w->secondDashcam()->widget()->isVisible());
    QVERIFY(!w->transportBar()->findChild<QPushButton *>(QStringLiteral("btn_pip")) ||
            !w->transportBar()->findChild<QPushButton *>(QStringLiteral("btn_pip"))->isEnabled());
    addFiles({"REC_0001_F.MP4", "REC_0001_R.MP4"});

    w->onDisplayModeChange();
    playRow(0);
    QTRY_VERIFY_WITH_TIMEOUT(secondFake()->openedPath.endsWith("REC_0001_R.MP4"), 10000);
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

void TestMainWindow::secondPictureOnlyWithAFile_data()
{
    QTest::addColumn<bool>("exchanged"); // the second camera large before the lone file
    // How the lone file comes: from its row, by Add, by continuous playback at the pair's end.
    QTest::addColumn<QString>("how");
    // The exchanged second picture is full screen while it comes, and is taken back with
    // this key afterwards.
    QTest::addColumn<QString>("fullScreen");
    QTest::newRow("inset, row") << false << "row"
                                << "";
    QTest::newRow("inset, Add") << false << "Add"
                                << "";
    QTest::newRow("exchanged, row") << true << "row"
                                    << "";
    QTest::newRow("exchanged, Add") << true << "Add"
                                    << "";
    QTest::newRow("full screen, row, Escape") << true << "row"
                                              << "Escape";
    QTest::newRow("full screen, continuous playback, Escape") << true << "continuous"
                                                              << "Escape";
    QTest::newRow("full screen, row, Alt+Return") << true << "row"
                                                  << "Alt+Return";
}

// Two pictures shown: a front file without a rear partner leaves no empty second picture
// over the recording (nor in its place), in either display mode the button gives, also
// when the second camera's picture was full screen as it came; the exchange button does
// nothing then. A pair opened again brings the inset back, and the pictures exchange.
void TestMainWindow::secondPictureOnlyWithAFile()
{
    QFETCH(bool, exchanged);
    QFETCH(QString, how);
    QFETCH(QString, fullScreen);
    makeWindow();
    emit w->secondControlBar()->displayModeChange();
    QCOMPARE(VEXA_global::currentDisplayMode, 1);
    // Nothing in the second player yet: no second picture.
    QVERIFY(!w->secondCameraWindow()->isVisible());
    // Listed in this order, the lone file follows the first pair.
    addFiles({"REC_0001_F.MP4", "REC_0001_R.MP4"});
    const QString lone = m_dir->filePath("REC_0002_F.MP4");
    QVERIFY(writeFile(lone));
    if (how != QLatin1String("Add"))
        addFiles({"REC_0002_F.MP4"});
    addFiles({"REC_0003_F.MP4", "REC_0003_R.MP4"});
    w->continuousPlayback = how == QLatin1String("continuous");
    FormDashcamPreview *main = w->mainCameraWindow();
    FormDashcamPreview *second = w->secondCameraWindow();
    QWidget *area = second->parentWidget();
    const auto mainWhole = [&] {
        QVERIFY(!second->isVisible());
        QVERIFY(main->isVisible());
        QCOMPARE(VEXA_global::curPIPMode, 0);
        QCOMPARE(main->getPictureMode(), 0);
        QCOMPARE(w->mainDashcam()->widget()->width(), w->previewSize.width());
        QVERIFY(w->mainDashcam()->widget()->isVisible());
    };
    const auto insetShown = [&](const QString &rear) {
        QTRY_VERIFY_WITH_TIMEOUT(secondFake()->openedPath.endsWith(rear), 10000);
        QTRY_VERIFY(second->isVisible());
        QCOMPARE(VEXA_global::curPIPMode, 0);
        QCOMPARE(main->getPictureMode(), 0);
        QCOMPARE(second->getPictureMode(), 1);
        QVERIFY(w->secondDashcam()->widget()->isVisible());
        QVERIFY(w->secondDashcam()->widget()->width() < w->previewSize.width() / 2);
        // The inset lies above the recording.
        const QObjectList layers = second->parentWidget()->children();
        QVERIFY(layers.indexOf(second) > layers.indexOf(main));
    };

    playRow(MainWindowTest::rowOf(w, "REC_0001_F.MP4"));
    insetShown("REC_0001_R.MP4");
    if (exchanged) {
        emit w->transportBar()->pipChange();
        QCOMPARE(VEXA_global::curPIPMode, 1);
        QCOMPARE(second->getPictureMode(), 0);
    }
    QKeyEvent altReturn(QEvent::KeyPress, Qt::Key_Return, Qt::AltModifier);
    if (!fullScreen.isEmpty()) {
        QCoreApplication::sendEvent(w, &altReturn);
        QVERIFY(second->getFullScreenState());
    }

    if (how == QLatin1String("row")) {
        playRow(MainWindowTest::rowOf(w, "REC_0002_F.MP4"));
    } else if (how == QLatin1String("Add")) {
        w->onOpenFile_L({QUrl::fromLocalFile(lone)});
        QTRY_VERIFY_WITH_TIMEOUT(mainFake()->openedPath.endsWith("REC_0002_F.MP4"), 10000);
    } else {
        m_mainStatus->clear();
        mainFake()->reachEnd();
        QTRY_VERIFY_WITH_TIMEOUT(mainFake()->openedPath.endsWith("REC_0002_F.MP4"), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(lastStatus(*m_mainStatus), PlayingState, 10000);
    }
    // Listed, its partner looked for (none on the card).
    QTRY_VERIFY_WITH_TIMEOUT(MainWindowTest::rowOf(w, "REC_0002_F.MP4") >= 0, 10000);
    deliverQueued();
    if (!fullScreen.isEmpty()) {
        // The picture stays full screen until it is taken back.
        QVERIFY(second->getFullScreenState());
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(w, fullScreen == QLatin1String("Escape") ? &escape : &altReturn);
        deliverQueued();
        QVERIFY(!second->getFullScreenState());
        QVERIFY(!main->getFullScreenState());
        QCOMPARE(second->parentWidget(), area);
        QCOMPARE(main->parentWidget(), area);
        // It only left full screen.
        QVERIFY(!w->autoPlayCancelled);
        QCOMPARE(w->mainDashcam()->getMediaPath(), lone);
    }
    mainWhole();
    if (QTest::currentTestFailed())
        return;
    // The sound is the recording's.
    QCOMPARE(qRound(secondFake()->volume / 0.04), 0);
    // The picture-in-picture button cannot put the empty picture large.
    emit w->transportBar()->pipChange();
    mainWhole();
    if (QTest::currentTestFailed())
        return;

    // The display mode button: one picture, then two again; still no second picture.
    emit w->secondControlBar()->displayModeChange();
    QCOMPARE(VEXA_global::currentDisplayMode, 0);
    QTRY_VERIFY(!second->isVisible());
    emit w->secondControlBar()->displayModeChange();
    QCOMPARE(VEXA_global::currentDisplayMode, 1);
    QCoreApplication::processEvents();
    mainWhole();

    // A pair again: the inset is back, and the pictures exchange.
    playRow(MainWindowTest::rowOf(w, "REC_0003_F.MP4"));
    insetShown("REC_0003_R.MP4");
    emit w->transportBar()->pipChange();
    QCOMPARE(VEXA_global::curPIPMode, 1);
    QCOMPARE(second->getPictureMode(), 0);
    QCOMPARE(w->secondDashcam()->widget()->width(), w->previewSize.width());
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
    QCoreApplication::processEvents();
    QVERIFY(lastStatus(*m_mainStatus) != PausedState);

    w->onViewSliderCheanged(ViewMode);
    QVERIFY(w->isKeyRoutingOn());
    QApplication::sendEvent(fileTable(), &space);
    QTRY_COMPARE(lastStatus(*m_mainStatus), PausedState);

    // A dialog of the window keeps its own keys.
    w->exportDialog()->show();
    m_mainStatus->clear();
    QApplication::sendEvent(w->exportDialog(), &space);
    QCoreApplication::processEvents();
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

void TestMainWindow::snapshotIsSeenAndNamesItsFolder()
{
    makeWindow();
    addFiles({"one.mp4"});
    mainFake()->frame = QImage(64, 36, QImage::Format_RGB32);
    mainFake()->frame.fill(Qt::darkGreen);
    playRow(0);
    QVERIFY(QTest::qWaitForWindowExposed(w));
    // The on-screen play button goes by itself once playback runs.
    QTRY_VERIFY_WITH_TIMEOUT(w->screenPlayButton()->isHidden(), 30000);

    QLabel *indicator = w->form()->capture_lab;
    QWidget *picture = w->mainDashcam()->widget();
    const QRect pictureRect(picture->mapTo(w, QPoint(0, 0)), picture->size());
    const QImage before = screenShot(w);
    QVERIFY(!before.isNull());
    w->onCapture();
    QVERIFY(indicator->isVisible());

    // The indicator's camera is drawn over the picture while it runs.
    const auto shownRect = [indicator, this] {
        return QRect(indicator->mapTo(w, indicator->contentsRect().topLeft()),
                     indicator->contentsRect().size());
    };
    QTRY_VERIFY2(shownRect().width() >= 60 && shownRect().height() >= 50,
                 qPrintable(QStringLiteral("%1x%2 in %3x%4 %5")
                                .arg(shownRect().width())
                                .arg(shownRect().height())
                                .arg(indicator->width())
                                .arg(indicator->height())
                                .arg(indicator->styleSheet())));
    const QRect shown = shownRect();
    QVERIFY(pictureRect.contains(shown));
    int most = 0;
    QImage during;
    QTRY_VERIFY_WITH_TIMEOUT(
        indicator->isHidden() ||
            (during = screenShot(w), most = qMax(most, changedPixels(before, during, shown)), most >= 600),
        10000);
    QVERIFY2(most >= 600, qPrintable(QString::number(most)));

    // A notice over the picture names the folder the picture went to.
    QTRY_COMPARE_WITH_TIMEOUT(QDir(m_dir->path()).entryList({"*_Snapshot_*.jpg"}, QDir::Files).size(), 1,
                              10000);
    VideoWidget *video = w->mainDashcam()->widget();
    QTRY_VERIFY(video->noticeLabel() && video->noticeLabel()->isVisible());
    QCOMPARE(video->noticeLabel()->text(), QStringLiteral("Snapshot saved in ") + m_dir->path());

    // A picture that cannot be written says so.
    w->mainDashcam()->setCaptureDir(m_dir->filePath(QStringLiteral("gone/")));
    w->onCapture();
    QTRY_VERIFY_WITH_TIMEOUT(
        video->noticeLabel()->text().startsWith(QStringLiteral("Snapshot not saved to ") +
                                                m_dir->filePath(QStringLiteral("gone/"))),
        10000);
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
    // The calendar's metadata folder is the program's own, under Documents in a
    // temporary home; the working folder (with a metadata folder of its own) is
    // never touched.
    const QByteArray home = qgetenv("HOME");
    const QByteArray xdgConfig = qgetenv("XDG_CONFIG_HOME");
    const QString fakeHome = m_dir->filePath(QStringLiteral("home"));
    QVERIFY(QDir().mkpath(fakeHome));
    qputenv("HOME", fakeHome.toUtf8());
    qunsetenv("XDG_CONFIG_HOME");
    const QString working = m_dir->filePath(QStringLiteral("working"));
    QVERIFY(QDir().mkpath(working + QStringLiteral("/Metadata")));
    QVERIFY(writeFile(working + QStringLiteral("/Metadata/20240705091500.TXT")));
    const QString before = QDir::currentPath();
    QVERIFY(QDir::setCurrent(working));
    const auto back = qScopeGuard([&] {
        QDir::setCurrent(before);
        qputenv("HOME", home);
        if (xdgConfig.isEmpty())
            qunsetenv("XDG_CONFIG_HOME");
        else
            qputenv("XDG_CONFIG_HOME", xdgConfig);
    });
    const QString metadata = fakeHome + QStringLiteral("/Documents/ZENTROK VIDEO PLAYER/Metadata");
    // The calendar opens on the month of the trips below.
    CalendarView::setClock([] { return QDate(2024, 3, 15); });
    const auto clock = qScopeGuard([] { CalendarView::setClock({}); });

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
    // The stop report of the emptied player does not start the next playlist
    // file under the calendar.
    QSignalSpy requested(w->playlist(), &FormList::mediaFileTriggered);
    emit w->mainDashcam()->PlayStatusChanged(StoppedState);
    QCOMPARE(requested.count(), 0);
    QCOMPARE(w->mainDashcam()->getMediaPath(), QStringLiteral("/"));
    for (QAction *a :
         {ui->actionAdd_Video, ui->actionClear_File_List, ui->actionEdit_Video, ui->actionShare_Videos})
        QVERIFY2(!a->isEnabled(), qPrintable(a->objectName()));
    QVERIFY(ui->menuDate->isEnabled());
    QVERIFY(ui->playbackWidget->isVisible());
    QVERIFY(w->calendarPanel()->isAncestorOf(w->mapPanel()));
    QCOMPARE(w->mapPanel()->size(), QSize(701, 368));
    QCOMPARE(w->calendarPanel()->metadataFolder(), metadata);
    QVERIFY(QFileInfo(metadata).isDir());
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

    // A month of trips: entering calendar mode marks their days.
    const QVector<QDateTime> starts = {
        QDateTime(QDate(2024, 3, 4), QTime(8, 0)), QDateTime(QDate(2024, 3, 11), QTime(7, 30)),
        QDateTime(QDate(2024, 3, 11), QTime(17, 45)), QDateTime(QDate(2024, 3, 18), QTime(9, 0)),
        QDateTime(QDate(2024, 3, 25), QTime(8, 15))};
    for (int i = 0; i < starts.size(); ++i)
        QVERIFY(TripFixtures::writeFile(
            metadata + QLatin1Char('/') + TripFixtures::tripFileName(starts.at(i)),
            TripFixtures::tripBytes(TripFixtures::movingTrip(30, 34.1, -118.1, quint32(i + 1)))));
    FormPlaybak *panel = w->calendarPanel();
    auto *calendar = panel->findChild<FormCalendarView *>(QStringLiteral("formCalendarView_2"));
    auto *tripList = panel->findChild<FormFileDateListView *>(QStringLiteral("fileDateListGridWidget"));
    QVERIFY(calendar && tripList);
    ui->actionCalendar->trigger();
    QList<int> marked;
    for (int d = 1; d <= 31; ++d)
        if (calendar->calendarView->checkHighlightDay(d))
            marked << d;
    QCOMPARE(marked, QList<int>({4, 11, 18, 25}));

    // A day click lists its trips.
    CalendarView *days = calendar->calendarView;
    const DayPosition cell = days->dayToPosition(11);
    days->calendarModel()->setData(days->calendarModel()->index(cell.row + 1, 0), cell.column,
                                   CalendarModel::ClickDayCommand);
    FileDateListView *list = tripList->listView();
    QStringList listed;
    for (int row = 0; row < list->model()->rowCount(); ++row)
        if (!list->model()->index(row, 0).data(FileDateListModel::IsTimeHeaderRole).toBool())
            listed << list->model()->index(row, 0).data(FileDateListModel::FileNameRole).toString();
    QCOMPARE(listed, QStringList({"20240311073000", "20240311174500"}));

    // A double click on a trip draws it on the shared map page.
    const auto longestTrack = [this] {
        return evalJs(w->mapPanel()->webView->page(),
                      "Math.max.apply(null, [0].concat(mapsStub.polylines.filter(function (p) {"
                      " return p.map; }).map(function (p) { return p.path.getLength(); })))")
            .toInt();
    };
    const QPoint trip = list->visualRect(list->model()->index(1, 0)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, trip);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, trip);
    QTRY_COMPARE(panel->curFilePath, metadata + QStringLiteral("/20240311073000.TXT"));
    QTRY_COMPARE(longestTrack(), 30);
    auto *endTime = panel->findChild<QLabel *>(QStringLiteral("endTime"));
    QVERIFY(endTime);
    QCOMPARE(endTime->text(), QStringLiteral("00:02:30"));

    // Replaying in the chart layout, then back to player mode: the calendar's
    // drawing leaves the map, no replay tick stays armed, and the calendar comes
    // back in the map layout with one day selected.
    QTest::mouseClick(panel->findChild<QPushButton *>(QStringLiteral("playBtn")), Qt::LeftButton);
    QVERIFY(panel->playTimer->isActive());
    QTest::mouseClick(panel->findChild<QPushButton *>(QStringLiteral("chartBtn")), Qt::LeftButton);
    QCOMPARE(calendar->getDaySelectedType(), int(SelectSevenDays));
    QVERIFY(!w->mapPanel()->isVisible());
    ui->actionPlayer->trigger();
    QCOMPARE(VEXA_global::currentAppMode, PlayerMode);
    QVERIFY(!panel->playTimer->isActive());
    QCOMPARE(panel->panelMode, int(MapPanelMode));
    QCOMPARE(calendar->getDaySelectedType(), int(SelectOneDay));
    QVERIFY(w->mapPanel()->isVisible());
    QTRY_COMPARE(longestTrack(), 0);
    QVERIFY(!ui->menuMode->menuAction()->isVisible());
    QVERIFY(!ui->actionDelete->isVisible());

    // Deleting the metadata removes the visible trip files directly in its folder,
    // nothing else.
    QVERIFY(QDir().mkpath(metadata + QStringLiteral("/sub")));
    for (const QString &name :
         {QStringLiteral("20240705091500.TXT"), QStringLiteral("20240706101500_F.TXT"),
          QStringLiteral("20240705091500.txt"), QStringLiteral("notes.txt"),
          QStringLiteral(".20240705091500.TXT"), QStringLiteral("sub/20240705091500.TXT")})
        QVERIFY(writeFile(metadata + QLatin1Char('/') + name));
    emit w->exportDialog()->deleteMetadataFileOkTriggered();
    QDir kept(metadata);
    QCOMPARE(kept.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name),
             QStringList({".20240705091500.TXT", "20240705091500.txt", "notes.txt", "sub"}));
    QVERIFY(QFile::exists(metadata + QStringLiteral("/sub/20240705091500.TXT")));

    // The working folder holds what it held.
    QCOMPARE(QDir(working).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{"Metadata"});
    QCOMPARE(QDir(working + QStringLiteral("/Metadata")).entryList(QDir::Files),
             QStringList{"20240705091500.TXT"});

    // The calendar's request for the trip-data folder shows the styled question.
    QVERIFY(!w->exportDialog()->isVisible());
    emit w->calendarPanel()->selectedSourceFolderDialogTirggerd();
    QVERIFY(w->exportDialog()->isVisible());
    QCOMPARE(w->exportDialog()->currentFrame(), FrameMetadataFolder);
    QCOMPARE(w->exportDialog()->currentStyle(), VEXA_global::CurStyle);
    w->exportDialog()->close();
}

MAP_TEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
