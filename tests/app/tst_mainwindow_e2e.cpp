// The whole player on real clips: short videos made with ffmpeg that carry
// telemetry from the camera-file fixture builder, added through the Add
// browser's result, played from the playlist with the real engine, and
// followed by the time labels, the seek bar, the data panel, the map page (on
// its local stand-in) and the G-sensor chart. Front and rear files chosen in
// the browser show in the pictures the playlist marks, the file chosen last large.
#include "camerafixtures.h"
#include "dashcam.h"
#include "filedialog_c.h"
#include "formchart.h"
#include "formcontrol.h"
#include "formcontrolsecond.h"
#include "formlist.h"
#include "formshowdata.h"
#include "mainwindow.h"
#include "mainwindow_form.h"
#include "mainwindowtesthelpers.h"
#include "maptestsupport.h"
#include "media/player.h"
#include "media/videooutput.h"
#include "screenshot.h"
#include "slidercustomer3.h"
#include "vexa_global.h"
#include "videowidget.h"

#include <QImageReader>
#include <QLabel>
#include <QLineSeries>
#include <QProcess>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

#include <tuple>

using namespace CameraFixtures;
using MainWindowTest::lastStatus;

namespace {

const int novatek = 7;
const int novatekWithOffsetBox = 19;

// What the program's own categories print by default (information and
// above), as "category: text", warnings and errors marked "warning ".
QStringList g_log;
QtMessageHandler g_previousHandler = nullptr;

void collectLog(QtMsgType type, const QMessageLogContext &context, const QString &msg)
{
    const QByteArray category(context.category ? context.category : "");
    if (type != QtDebugMsg && category.startsWith("zentrok."))
        g_log << (type == QtInfoMsg ? QString() : QStringLiteral("warning ")) +
                     QString::fromLatin1(category) + QStringLiteral(": ") + msg;
    g_previousHandler(type, context, msg);
}

} // namespace

class TestMainWindowE2E : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void playsFrontAndRearWithTelemetry();
    void addedFilesShowInTheirMarkedPictures();
    void addedRecordingsKeepTheirOrder_data();
    void addedRecordingsKeepTheirOrder();
    void rowPlayingChosenAgain_data();
    void rowPlayingChosenAgain();

private:
    bool makeCameraClip(const QString &name, int seconds, const QDateTime &start, int type = novatek,
                        const QString &picture = QStringLiteral("testsrc=size=320x240"));
    // A new window; `bothPictures`: in display mode (the rear picture as the inset).
    void openWindow(bool bothPictures = false);
    // Opens the Add browser in `folder`, chooses these files in its list and presses Open.
    void addThroughTheBrowser(const QString &folder, const QStringList &names);
    // The card of two recordings, front and rear, each picture of its own colour; made once.
    QString colourCard();
    // The file of the row marked `mark` ("d": playing, "e": its partner).
    QString markedRow(const QString &mark) const;
    // Once `rows` are listed and the files added are: the marks as expected, the main
    // player and the large picture on the file marked as playing, the second player and the
    // inset on its partner, both of the colour card.
    void shownAsMarked(int rows, const QString &playing, const QString &partner);
    QString path(const QString &name) const { return m_dir.filePath(name); }
    int rowOf(const QString &fileName) const { return MainWindowTest::rowOf(w, fileName); }
    QTableWidget *fileTable() const { return MainWindowTest::fileTable(w); }

    QTemporaryDir m_dir;
    MainWindow *w = nullptr;
    QMap<QString, QColor> m_colours;
};

bool TestMainWindowE2E::makeCameraClip(const QString &name, int seconds, const QDateTime &start, int type,
                                       const QString &picture)
{
    return MainWindowTest::makeCameraClip(path(name), seconds, start, type, picture);
}

void TestMainWindowE2E::initTestCase()
{
    QVERIFY(m_dir.isValid());
    const QDateTime start(QDate(2024, 7, 5), QTime(9, 5, 3));
    QVERIFY(makeCameraClip("REC_0001_F.MP4", 4, start));
    // The rear camera's kind ends its file with a chunk-offset box outside
    // the tracks, which libavformat remarks on.
    QVERIFY(makeCameraClip("REC_0001_R.MP4", 4, start, novatekWithOffsetBox));
    QVERIFY(makeCameraClip("REC_0002_F.MP4", 4, start.addSecs(4)));
    g_previousHandler = qInstallMessageHandler(collectLog);
}

void TestMainWindowE2E::cleanupTestCase()
{
    qInstallMessageHandler(g_previousHandler);
    delete w;
}

void TestMainWindowE2E::openWindow(bool bothPictures)
{
    delete w;
    MainWindow::Services services;
    services.mapLoader = stubLoader();
    services.settingsFolder = path("settings");
    w = new MainWindow(services, nullptr);
    QVERIFY(MainWindowTest::showAndWaitForMap(w));
    if (bothPictures) {
        emit w->secondControlBar()->displayModeChange();
        QCOMPARE(VEXA_global::currentDisplayMode, 1);
    }
}

void TestMainWindowE2E::addThroughTheBrowser(const QString &folder, const QStringList &names)
{
    VEXA_global::curOpenForderLoacation = folder;
    QPushButton *add = MainWindowTest::playlistButton(w, 1);
    QVERIFY(add);
    QTest::mouseClick(add, Qt::LeftButton);
    QPointer<FileDialog_C> browser = w->addFileDialog();
    QVERIFY(browser);
    QVERIFY(QTest::qWaitForWindowExposed(browser));
    auto *files = browser->findChild<QTableWidget *>(QStringLiteral("diskFileList"));
    QVERIFY(files);
    int chosen = 0;
    for (int row = 0; row < files->rowCount(); ++row) {
        if (names.contains(files->item(row, 0)->text())) {
            files->selectionModel()->select(files->model()->index(row, 0),
                                            QItemSelectionModel::Select | QItemSelectionModel::Rows);
            ++chosen;
        }
    }
    QCOMPARE(chosen, names.size());
    QTest::mouseClick(browser->findChild<QPushButton *>(QStringLiteral("open_btn")), Qt::LeftButton);
    QTRY_VERIFY(browser.isNull());
}

void TestMainWindowE2E::playsFrontAndRearWithTelemetry()
{
    openWindow();
    if (QTest::currentTestFailed())
        return;
    // The factory settings turn continuous playback on.
    QVERIFY(w->isContinuousPlayback());

    Dashcam *front = w->mainDashcam();
    Dashcam *rear = w->secondDashcam();
    QSignalSpy frontStatus(front, &Dashcam::PlayStatusChanged);
    QSignalSpy rearStatus(rear, &Dashcam::PlayStatusChanged);
    QSignalSpy frontPaths(front, &Dashcam::MediaPathChanged);
    QVector<VideoInfo_t> shownSamples;
    connect(front, &Dashcam::infoChanged, this, [&](VideoInfo_t v) { shownSamples << v; });
    // The next file's start, whenever it comes (on a busy machine it may have played to
    // its end by the time the checks below reach it).
    bool nextFilePlayed = false;
    connect(front, &Dashcam::PlayStatusChanged, this, [&](MediaPlayerStatus status) {
        nextFilePlayed = nextFilePlayed || (status == PlayingState && front->getMediaPath() == path("REC_0002_F.MP4"));
    });
    // The chart's points while the first file plays (on a busy machine the next file may
    // have started, and the chart been drawn anew, by the time the checks below are made).
    int firstFileChartPoints = 0;
    connect(front, &Dashcam::positionChanged, this, [&] {
        if (front->getMediaPath() == path("REC_0001_F.MP4"))
            firstFileChartPoints = qMax(firstFileChartPoints, w->gsensorChart()->line(0)->count());
    });

    // The Add button opens the browser; its chosen files (with partners)
    // reach the main player.
    QPushButton *add = MainWindowTest::playlistButton(w, 1);
    QVERIFY(add);
    add->click();
    QVERIFY(w->addFileDialog());
    emit w->addFileDialog()->openFileList({QUrl::fromLocalFile(path("REC_0001_F.MP4")),
                                           QUrl::fromLocalFile(path("REC_0001_R.MP4")),
                                           QUrl::fromLocalFile(path("REC_0002_F.MP4"))});
    w->addFileDialog()->close();
    QTRY_COMPARE_WITH_TIMEOUT(w->playlist()->getListTotal(), 3, 30000);

    // Two pictures: the rear file plays in the inset.
    emit w->secondControlBar()->displayModeChange();
    QCOMPARE(VEXA_global::currentDisplayMode, 1);

    const int firstRow = rowOf("REC_0001_F.MP4");
    QVERIFY(firstRow >= 0);
    frontStatus.clear();
    frontPaths.clear(); // the Add button's files passed through the player
    emit fileTable()->cellDoubleClicked(firstRow, FormList::FileColumn);
    QTRY_COMPARE_WITH_TIMEOUT(lastStatus(frontStatus), PlayingState, 30000);
    QTRY_COMPARE_WITH_TIMEOUT(lastStatus(rearStatus), PlayingState, 30000);
    QCOMPARE(front->getMediaPath(), path("REC_0001_F.MP4"));
    QCOMPARE(rear->getMediaPath(), path("REC_0001_R.MP4"));
    QVERIFY(rear->widget()->isVisible());
    QVERIFY(rear->widget()->width() < front->widget()->width());
    // The factory settings put the inset at the bottom right, over the large
    // picture; its frame is a few pixels wide.
    const QRect inset(rear->widget()->mapTo(w, QPoint(0, 0)), rear->widget()->size());
    const QRect large(front->widget()->mapTo(w, QPoint(0, 0)), front->widget()->size());
    QVERIFY(large.contains(inset));
    QVERIFY(inset.right() >= large.right() - 8);
    QVERIFY(inset.center().y() > large.center().y());

    // Position label and bar advance; the data panel shows the playing
    // second's sample; the map has the track; the chart is filled.
    QTRY_VERIFY_WITH_TIMEOUT(w->form()->la_VideoCurrentTime->text() >= QStringLiteral("00:01"), 30000);
    QVERIFY(w->form()->playSlider->value() > 0);
    QCOMPARE(w->form()->la_VideoEndTime->text(), QStringLiteral("00:04"));
    QVERIFY(!shownSamples.isEmpty());
    const QString latitude = shownSamples.last().latitudeDMS;
    QVERIFY(!latitude.isEmpty());
    bool latitudeShown = false;
    for (QLabel *l : w->dataPanel()->findChildren<QLabel *>())
        latitudeShown = latitudeShown || l->text() == latitude;
    QVERIFY(latitudeShown);
    QTRY_VERIFY_WITH_TIMEOUT(evalJs(w->mapPanel()->webView->page(), "mapsStub.polylines.length").toInt() > 0,
                             30000);
    QTRY_VERIFY_WITH_TIMEOUT(firstFileChartPoints > 0, 30000);

    // Continuous playback: the next file starts at the end of the first. The next
    // file is taken while the first one's stop is reported, and its start may come
    // within the same wait: the last report says whether it plays.
    QTRY_VERIFY_WITH_TIMEOUT(frontPaths.contains({path("REC_0002_F.MP4")}), 60000);
    QTRY_VERIFY_WITH_TIMEOUT(nextFilePlayed, 30000);

    // Stop stops both and the stop's own report does not advance.
    frontPaths.clear();
    emit w->transportBar()->stop();
    QTRY_COMPARE_WITH_TIMEOUT(front->getMediaPath(), QStringLiteral("/"), 30000);
    QCOMPARE(rear->getMediaPath(), QStringLiteral("/"));
    // Nothing may start again in this window: a fixed time is the check.
    QTest::qWait(1500);
    QVERIFY(!front->mediaPlayer()->isPlaying() || front->mediaPlayer()->isPaused());
    QCOMPARE(front->getMediaPath(), QStringLiteral("/"));

    // Frame steps move both players by one frame.
    frontStatus.clear();
    rearStatus.clear();
    emit fileTable()->cellDoubleClicked(rowOf("REC_0001_F.MP4"), FormList::FileColumn);
    QTRY_COMPARE_WITH_TIMEOUT(lastStatus(frontStatus), PlayingState, 30000);
    QTRY_COMPARE_WITH_TIMEOUT(lastStatus(rearStatus), PlayingState, 30000);
    // Both engines run (their positions move) before the pause.
    QTRY_VERIFY_WITH_TIMEOUT(front->mediaPlayer()->position() > 0 && rear->mediaPlayer()->position() > 0,
                             30000);
    emit w->transportBar()->pause();
    QTRY_COMPARE_WITH_TIMEOUT(lastStatus(frontStatus), PausedState, 30000);
    QTRY_COMPARE_WITH_TIMEOUT(lastStatus(rearStatus), PausedState, 30000);
    // A paused exact seek of both: the report of its end is the position the step
    // starts from (reports of the playing positions before it came earlier). The
    // target lies away from where either player paused, so that the wait below ends
    // on the seek's own report and not on the paused position: a step given while the
    // seek is still running can be lost in it.
    qint64 target = 1000;
    for (const qint64 candidate : {1000, 1750, 2500}) {
        target = candidate;
        if (qAbs(front->mediaPlayer()->position() - candidate) > 200 &&
            qAbs(rear->mediaPlayer()->position() - candidate) > 200)
            break;
    }
    front->mediaPlayer()->setPosition(target);
    rear->mediaPlayer()->setPosition(target);
    // The engine reports the target as its position while it still seeks: a step given
    // then is taken up by the seek's own picture. So the wait is for the seek's end too.
    const auto atTheSeek = [target](media::Player *player) {
        return !player->seekPending() && qAbs(player->position() - target) <= 40;
    };
    QTRY_VERIFY_WITH_TIMEOUT(atTheSeek(front->mediaPlayer()) && atTheSeek(rear->mediaPlayer()), 30000);
    const qint64 frontBefore = front->mediaPlayer()->position();
    const qint64 rearBefore = rear->mediaPlayer()->position();
    emit w->transportBar()->step_n_pressed();
    emit w->transportBar()->step_n();
    QTRY_VERIFY_WITH_TIMEOUT(front->mediaPlayer()->position() > frontBefore, 30000);
    QTRY_VERIFY_WITH_TIMEOUT(rear->mediaPlayer()->position() > rearBefore, 30000);
    QVERIFY(front->mediaPlayer()->position() - frontBefore <= 80);
    QVERIFY(rear->mediaPlayer()->position() - rearBefore <= 80);

    // The snapshot button on the paused pictures: each camera's picture is
    // written, named with its camera; the indicator is seen over the picture.
    QLabel *indicator = w->form()->capture_lab;
    const QImage before = screenShot(w);
    emit w->secondControlBar()->capture();
    QVERIFY(indicator->isVisible());
    int most = 0;
    QTRY_VERIFY_WITH_TIMEOUT(
        indicator->isHidden() ||
            (most = qMax(most, changedPixels(before, screenShot(w),
                                             QRect(indicator->mapTo(w, indicator->contentsRect().topLeft()),
                                                   indicator->contentsRect().size()))),
             most >= 600),
        10000);
    QVERIFY2(most >= 600, qPrintable(QString::number(most)));
    const QStringList pattern{QStringLiteral("*_Snapshot_*.jpg")};
    QTRY_COMPARE_WITH_TIMEOUT(QDir(m_dir.path()).entryList(pattern, QDir::Files).size(), 2, 30000);
    const QStringList shots = QDir(m_dir.path()).entryList(pattern, QDir::Files, QDir::Name);
    QVERIFY2(QRegularExpression("^\\d{14}_Snapshot_001-1\\.jpg$").match(shots.at(0)).hasMatch(),
             qPrintable(shots.at(0)));
    QVERIFY2(QRegularExpression("^\\d{14}_Snapshot_001-2\\.jpg$").match(shots.at(1)).hasMatch(),
             qPrintable(shots.at(1)));
    for (const QString &shot : shots)
        QCOMPARE(QImageReader(path(shot)).size(), QSize(320, 240));

    // A quiet log: adding and playing camera files (whose telemetry table
    // libavformat remarks on, with no sound device and no graphics driver)
    // warns of nothing, and says nothing twice.
    QVERIFY2(g_log.filter(QRegularExpression("^warning zentrok\\.(media|player)")).isEmpty(),
             qPrintable(g_log.join('\n')));
    // REC_0002_F.MP4 has no rear file: not a failure to tell the user about.
    QVERIFY(!rear->widget()->noticeLabel());
    // The one notice says where both snapshot pictures went.
    QVERIFY(front->widget()->noticeLabel());
    QCOMPARE(front->widget()->noticeLabel()->text(), QStringLiteral("Snapshot saved in ") + m_dir.path());
    QStringList seen;
    for (const QString &line : qAsConst(g_log)) {
        QVERIFY2(!seen.contains(line), qPrintable("repeated: " + line));
        seen << line;
    }
}

// Two pictures shown from a fresh start, files chosen in the real Add browser. The browser
// adds the partner of each chosen file; the main picture shows the last file chosen and the
// inset its partner, marked so in the playlist: a rear file chosen alone, a front file chosen
// alone, a front and a rear file of different recordings, and front files added again while
// their rear files stay listed. Each recording has a picture of its own colour.
QString TestMainWindowE2E::colourCard()
{
    const QString card = path("card");
    if (!m_colours.isEmpty())
        return card;
    if (!QDir().mkpath(card))
        return QString();
    const QDateTime start(QDate(2025, 6, 12), QTime(8, 15, 0));
    const QMap<QString, QColor> colours{{"2025_0612_081500_F.MP4", Qt::red},
                                        {"2025_0612_081500_R.MP4", Qt::blue},
                                        {"2025_0612_081525_F.MP4", Qt::green},
                                        {"2025_0612_081525_R.MP4", Qt::yellow}};
    for (auto it = colours.cbegin(); it != colours.cend(); ++it)
        if (!makeCameraClip("card/" + it.key(), 2, start,
                            it.key().endsWith("_R.MP4") ? novatekWithOffsetBox : novatek,
                            QStringLiteral("color=c=%1:size=320x180").arg(it.value().name())))
            return QString();
    m_colours = colours;
    return card;
}

QString TestMainWindowE2E::markedRow(const QString &mark) const
{
    // "d" is drawn as 1 in a circle, "e" as 2.
    for (int row = 0; row < fileTable()->rowCount(); ++row)
        if (fileTable()->item(row, FormList::MarkColumn)->text() == mark)
            return fileTable()->item(row, FormList::FileColumn)->text();
    return QString();
}

void TestMainWindowE2E::shownAsMarked(int rows, const QString &playing, const QString &partner)
{
    if (QTest::currentTestFailed())
        return;
    Dashcam *front = w->mainDashcam();
    Dashcam *rear = w->secondDashcam();
    const QString card = colourCard();
    // A point of a picture as the screen shows it, clear of the inset, the play button and
    // the camera number.
    const auto shownColour = [this](VideoWidget *picture, double x, double y) {
        const QPoint at = picture->mapTo(w, QPoint(int(picture->width() * x), int(picture->height() * y)));
        return QColor(screenShot(w).pixel(at));
    };
    const auto near = [](const QColor &a, const QColor &b) {
        return qAbs(a.red() - b.red()) + qAbs(a.green() - b.green()) + qAbs(a.blue() - b.blue()) < 90;
    };
    QTRY_VERIFY_WITH_TIMEOUT(!front->isAddingFiles() && w->playlist()->getListTotal() == rows, 30000);
    QTRY_COMPARE_WITH_TIMEOUT(front->getMediaPath(), card + "/" + playing, 30000);
    QCOMPARE(markedRow("d"), playing);
    QTRY_COMPARE_WITH_TIMEOUT(rear->getMediaPath(), card + "/" + partner, 30000);
    QCOMPARE(markedRow("e"), partner);
    QCOMPARE(VEXA_global::curPIPMode, 0);
    QTRY_VERIFY(rear->widget()->isVisible());
    QVERIFY(rear->widget()->width() < front->widget()->width());
    QTRY_VERIFY_WITH_TIMEOUT(near(shownColour(front->widget(), 0.2, 0.5), m_colours.value(playing)) &&
                                 near(shownColour(rear->widget(), 0.5, 0.6), m_colours.value(partner)),
                             30000);
}

// Two pictures shown from a fresh start, files chosen in the real Add browser. The browser
// adds the partner of each chosen file; the main picture shows the last file chosen and the
// inset its partner, marked so in the playlist: a rear file chosen alone, a front file chosen
// alone, a front and a rear file of different recordings, and front files added again while
// their rear files stay listed. Each recording has a picture of its own colour.
void TestMainWindowE2E::addedFilesShowInTheirMarkedPictures()
{
    const QString card = colourCard();
    QVERIFY(!card.isEmpty());
    openWindow(true);
    if (QTest::currentTestFailed())
        return;

    // Only the rear file chosen: it plays, the front file the browser adds for it is the inset.
    addThroughTheBrowser(card, {"2025_0612_081500_R.MP4"});
    shownAsMarked(2, "2025_0612_081500_R.MP4", "2025_0612_081500_F.MP4");
    if (QTest::currentTestFailed())
        return;
    // Then only the front file, listed already with its rear file: nothing changes.
    addThroughTheBrowser(card, {"2025_0612_081500_F.MP4"});
    shownAsMarked(2, "2025_0612_081500_R.MP4", "2025_0612_081500_F.MP4");
    if (QTest::currentTestFailed())
        return;
    // Only the second recording's front file: it plays, its rear file is the inset.
    addThroughTheBrowser(card, {"2025_0612_081525_F.MP4"});
    shownAsMarked(4, "2025_0612_081525_F.MP4", "2025_0612_081525_R.MP4");
    if (QTest::currentTestFailed())
        return;

    // Both front rows removed and the two front files chosen again while the rear rows stay
    // listed.
    const auto removeRows = [this](const QStringList &names) {
        fileTable()->clearSelection();
        for (const QString &name : names)
            fileTable()->selectionModel()->select(fileTable()->model()->index(rowOf(name), 0),
                                                  QItemSelectionModel::Select | QItemSelectionModel::Rows);
        QPushButton *remove = MainWindowTest::playlistButton(w, 2);
        QVERIFY(remove);
        QTest::mouseClick(remove, Qt::LeftButton);
    };
    removeRows({"2025_0612_081500_F.MP4", "2025_0612_081525_F.MP4"});
    QCOMPARE(w->playlist()->getListTotal(), 2);
    addThroughTheBrowser(card, {"2025_0612_081500_F.MP4", "2025_0612_081525_F.MP4"});
    shownAsMarked(4, "2025_0612_081525_F.MP4", "2025_0612_081525_R.MP4");
    if (QTest::currentTestFailed())
        return;

    // A front file and the other recording's rear file chosen into an empty list: the rear
    // file, chosen last, plays.
    removeRows(m_colours.keys());
    QCOMPARE(w->playlist()->getListTotal(), 0);
    addThroughTheBrowser(card, {"2025_0612_081500_F.MP4", "2025_0612_081525_R.MP4"});
    shownAsMarked(4, "2025_0612_081525_R.MP4", "2025_0612_081525_F.MP4");
}

void TestMainWindowE2E::addedRecordingsKeepTheirOrder_data()
{
    QTest::addColumn<QStringList>("before"); // chosen in a first Add
    QTest::addColumn<QStringList>("chosen");
    QTest::addColumn<QStringList>("listed"); // the playlist's rows after the second Add
    QTest::addColumn<QString>("playing");
    QTest::addColumn<QString>("partner");
    const QString f1 = "2025_0612_081500_F.MP4", r1 = "2025_0612_081500_R.MP4";
    const QString f2 = "2025_0612_081525_F.MP4", r2 = "2025_0612_081525_R.MP4";
    QTest::newRow("two recordings") << QStringList() << QStringList{f1, r1, f2, r2}
                                    << QStringList{f1, r1, f2, r2} << f2 << r2;
    QTest::newRow("only a front file")
        << QStringList{f1} << QStringList{f2} << QStringList{f1, r1, f2, r2} << f2 << r2;
    QTest::newRow("only a rear file")
        << QStringList{f1} << QStringList{r2} << QStringList{f1, r1, r2, f2} << r2 << f2;
}

// Files chosen in the real Add browser are listed in the order chosen, each partner after
// its file, and the file chosen last is the main picture, its partner the inset. B, N and
// continuous playback then play each recording with its front camera large.
void TestMainWindowE2E::addedRecordingsKeepTheirOrder()
{
    QFETCH(QStringList, before);
    QFETCH(QStringList, chosen);
    QFETCH(QStringList, listed);
    QFETCH(QString, playing);
    QFETCH(QString, partner);
    const QString card = colourCard();
    QVERIFY(!card.isEmpty());
    openWindow(true);
    if (QTest::currentTestFailed())
        return;
    QVERIFY(w->isContinuousPlayback());

    if (!before.isEmpty()) {
        addThroughTheBrowser(card, before);
        QTRY_VERIFY_WITH_TIMEOUT(!w->mainDashcam()->isAddingFiles() && w->playlist()->getListTotal() == 2,
                                 30000);
    }
    addThroughTheBrowser(card, chosen);
    shownAsMarked(listed.size(), playing, partner);
    QStringList rows;
    for (int row = 0; row < fileTable()->rowCount(); ++row)
        rows << fileTable()->item(row, FormList::FileColumn)->text();
    QCOMPARE(rows, listed);

    const QString f1 = "2025_0612_081500_F.MP4", r1 = "2025_0612_081500_R.MP4";
    const QString f2 = "2025_0612_081525_F.MP4", r2 = "2025_0612_081525_R.MP4";
    QTest::keyClick(w, Qt::Key_B);
    shownAsMarked(4, f1, r1);
    QTest::keyClick(w, Qt::Key_N);
    shownAsMarked(4, f2, r2);
    QTest::keyClick(w, Qt::Key_B);
    shownAsMarked(4, f1, r1);
    if (QTest::currentTestFailed())
        return;

    // Played to its end, the first recording moves on to the second, front file large.
    QSignalSpy paths(w->mainDashcam(), &Dashcam::MediaPathChanged);
    QTest::keyClick(w, Qt::Key_Space);
    QTRY_VERIFY_WITH_TIMEOUT(paths.contains({card + "/" + f2}), 30000);
    QVERIFY(!paths.contains({card + "/" + r2}));
    QTRY_VERIFY_WITH_TIMEOUT(w->mainDashcam()->mediaPlayer()->state() == media::PlayingState &&
                                 w->secondDashcam()->mediaPlayer()->state() == media::PlayingState,
                             30000);
    shownAsMarked(4, f2, r2);
}

void TestMainWindowE2E::rowPlayingChosenAgain_data()
{
    QTest::addColumn<bool>("trip");
    QTest::addColumn<QString>("before"); // how the recording was left before the double-click
    QTest::newRow("paused after a click") << false << "paused";
    QTest::newRow("playing after a click") << false << "playing";
    QTest::newRow("added and sought, not played") << false << "added";
    QTest::newRow("trip paused in its second file") << true << "paused";
}

// The row playing, double-clicked again with both cameras shown: both pictures start it
// again from its beginning, together, and play.
void TestMainWindowE2E::rowPlayingChosenAgain()
{
    QFETCH(bool, trip);
    QFETCH(QString, before);
    // Numbered pictures: a front file and its rear one (numbered from 2000), and a trip of
    // two front files with its rear trip.
    const QString card = path("numbered");
    const QDate day(2025, 6, 12);
    const QList<std::tuple<QString, double, int, QTime>> clips{
        {"20250612_090000_F.MP4", 8, 0, QTime(9, 0)},
        {"20250612_090000_R.MP4", 8, 2000, QTime(9, 0)},
        {"20250612_100000_F.MP4", 4, 0, QTime(10, 0)},
        {"20250612_100004_F.MP4", 4, 1000, QTime(10, 0, 4)},
        {"20250612_100000_R.MP4", 4, 2000, QTime(10, 0)},
        {"20250612_100004_R.MP4", 4, 3000, QTime(10, 0, 4)}};
    QVERIFY(QDir().mkpath(card));
    for (const auto &[name, seconds, first, time] : clips)
        if (!QFile::exists(card + "/" + name))
            QVERIFY(
                MainWindowTest::makeNumberedClip(card + "/" + name, seconds, first, QDateTime(day, time)));

    openWindow(true);
    if (QTest::currentTestFailed())
        return;
    Dashcam *front = w->mainDashcam();
    Dashcam *rear = w->secondDashcam();
    const auto bothStill = [&] {
        return !front->mediaPlayer()->seekPending() && !rear->mediaPlayer()->seekPending() &&
               front->mediaPlayer()->state() == media::PausedState &&
               rear->mediaPlayer()->state() == media::PausedState;
    };
    const auto bothPlaying = [&] {
        return !front->mediaPlayer()->seekPending() && !rear->mediaPlayer()->seekPending() &&
               front->mediaPlayer()->state() == media::PlayingState &&
               rear->mediaPlayer()->state() == media::PlayingState;
    };
    const auto clickBar = [this](double fraction) {
        SliderCustomer3 *bar = w->form()->playSlider;
        QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier,
                          QPoint(int(bar->width() * fraction), bar->height() / 2));
    };

    int row = -1;
    if (!trip) {
        // The front file chosen in the browser: its rear file comes with it.
        addThroughTheBrowser(card, {"20250612_090000_F.MP4"});
        QTRY_VERIFY_WITH_TIMEOUT(!front->isAddingFiles() && w->playlist()->getListTotal() == 2, 30000);
        QTRY_VERIFY_WITH_TIMEOUT(front->getMediaPath().endsWith("090000_F.MP4") &&
                                     rear->getMediaPath().endsWith("090000_R.MP4"),
                                 30000);
        row = rowOf("20250612_090000_F.MP4");
    } else {
        QStringList names;
        for (int i = 2; i < clips.size(); ++i)
            names << std::get<0>(clips.at(i));
        addThroughTheBrowser(card, names);
        QTRY_VERIFY_WITH_TIMEOUT(!front->isAddingFiles() && w->playlist()->getListTotal() == 4, 30000);
        QList<int> members;
        for (const QString &name : qAsConst(names))
            members << rowOf(name);
        QVERIFY(MainWindowTest::groupRows(w, members));
        for (int r = 0; r < fileTable()->rowCount(); ++r)
            if (!fileTable()->isRowHidden(r) && fileTable()
                                                    ->item(r, FormList::PathColumn)
                                                    ->text()
                                                    .startsWith(card + "/20250612_100000_F.MP4;"))
                row = r;
    }
    QVERIFY(row >= 0);

    if (before == "added") {
        // Loaded and not played: a click on the bar shows that moment in both, paused.
        QTRY_VERIFY_WITH_TIMEOUT(w->form()->playSlider->maximum() > 0 && front->mediaPlayer()->isLoaded() &&
                                     rear->mediaPlayer()->isLoaded(),
                                 30000);
        clickBar(0.75);
        QTRY_VERIFY_WITH_TIMEOUT(bothStill() && front->currentPosition() > 500, 30000);
    } else {
        emit fileTable()->cellDoubleClicked(row, FormList::FileColumn);
        QTRY_VERIFY_WITH_TIMEOUT(bothPlaying(), 30000);
        if (trip)
            QTRY_VERIFY_WITH_TIMEOUT(rear->getMediaPath().endsWith("100000_R.MP4"), 30000);
        clickBar(0.75);
        QTRY_VERIFY_WITH_TIMEOUT(front->currentPosition() > 500 && rear->currentPosition() > 500, 30000);
        if (before == "paused") {
            QTest::keyClick(w, Qt::Key_Space);
            QTRY_VERIFY_WITH_TIMEOUT(bothStill(), 30000);
        }
    }
    QVERIFY2(front->currentPosition() > 500 && rear->currentPosition() > 500,
             qPrintable(QStringLiteral("%1 %2").arg(front->currentPosition()).arg(rear->currentPosition())));

    // Both from the start and playing; each engine's position on the recording's time
    // line, compared while both play (their positions are reported apart).
    emit fileTable()->cellDoubleClicked(row, FormList::FileColumn);
    QTRY_VERIFY_WITH_TIMEOUT(bothPlaying() && front->currentPosition() < 300 && rear->currentPosition() < 300,
                             30000);
    QTRY_VERIFY_WITH_TIMEOUT(front->currentPosition() > 100 && rear->currentPosition() > 100, 30000);
    QVERIFY2(qAbs(front->currentPosition() - rear->currentPosition()) < 60,
             qPrintable(QStringLiteral("%1 %2").arg(front->currentPosition()).arg(rear->currentPosition())));
    if (trip) {
        QVERIFY(front->getMediaPath().endsWith("100000_F.MP4"));
        QVERIFY(rear->getMediaPath().endsWith("100000_R.MP4"));
    }
}

MAP_TEST_MAIN(TestMainWindowE2E)
#include "tst_mainwindow_e2e.moc"
