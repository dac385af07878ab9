// The player object on a scripted playback engine: loading and the queue, the
// file description, volume, snapshots, position reports with their telemetry,
// frame steps and trips. Telemetry comes from camera files made by the fixture
// builder; the engine decodes nothing.
#include <QtTest>

#include "camerafixtures.h"
#include "dashcam.h"
#include "dashcaminfo.h"
#include "fakeplayerbackend.h"
#include "media/audiooutput.h"
#include "media/player.h"
#include "vexa_global.h"
#include "videowidget.h"

#include <QLabel>
#include <QScopeGuard>

using namespace CameraFixtures;

namespace {

const int novatek = 7;

// A camera file with one sample per second; seconds listed in `noFix` carry a
// record without fix.
bool writeCameraFile(const QString &path, int seconds, const QSet<int> &noFix = {})
{
    QVector<Sample> samples = track(seconds);
    QVector<QByteArray> records;
    for (int i = 0; i < samples.size(); ++i) {
        samples[i].fix = !noFix.contains(i);
        records.append(novatekRecordBytes(novatekFromSample(samples[i], novatek), novatek));
    }
    return writeNovatekFile(path, novatek, records);
}

bool writePlainFile(const QString &path, const QByteArray &bytes = QByteArray(1000, 'x'))
{
    return writeBytes(path, bytes);
}

bool setModified(const QString &path, const QDateTime &when)
{
    QFile f(path);
    return f.open(QIODevice::ReadWrite) && f.setFileTime(when, QFileDevice::FileModificationTime);
}

QUrl url(const QString &path)
{
    return QUrl::fromLocalFile(path);
}

QTime ms(int msecs)
{
    return QTime(0, 0).addMSecs(msecs);
}

bool sameSample(const VideoInfo_t &a, const VideoInfo_t &b)
{
    return a.gpsTime == b.gpsTime && a.runTime == b.runTime && a.latitudeDec == b.latitudeDec &&
           a.longitudeDec == b.longitudeDec && a.speedKmh == b.speedKmh && a.heading == b.heading;
}

bool isEmptySample(const VideoInfo_t &v)
{
    return sameSample(v, VideoInfo_t()) && v.latitudeDMS.isEmpty() && v.direction.isEmpty();
}

} // namespace

class TestDashcam : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void partnerUrl_data();
    void partnerUrl();
    void queueLoadsFilesInOrderWithPartners();
    void loadedFileFirstInTheList();
    void fileDescription();
    void sizeText();
    void loadSetsOutputAndSnapshotFolder();
    void unknownFileEmitsOneEmptySample();
    void failedFilesNeverStallTheQueue();
    void requestsWhileAListIsAdded_data();
    void requestsWhileAListIsAdded();
    void volume();
    void captureWhilePlayingOrPaused();
    void failedSnapshotSaveIsLogged();

    void samplesFollowTheSecond();
    void seekBackWaitsForTheNextSecond();
    void pausedSeekShowsTheNewSecond();
    void missingFixIsFilled();
    void filesWithoutFixOrShorterTelemetry();
    void everyStepIsMadeAndShown();
    void loadedFileShowsItsStart();
    void loadedFileSeeksAndStepsPaused();
    void stopSeeksTo100msAndPauses();

    void tripAxis();
    void tripSeeks();
    void tripPositionReports();
    void tripEnd();
    void playAndPauseAtAMemberEnd_data();
    void playAndPauseAtAMemberEnd();
    void tripStepsCrossMembers();
    void tripPauseWhileAMemberOpens();
    void tripStillPictureInAMemberThatCannotBeRead_data();
    void tripStillPictureInAMemberThatCannotBeRead();
    void tripFractionalMembers();
    void tripSeekPastTheEndStaysInTheLastFile();
    void tripSkipsAMemberThatCannotBeOpened();
    void tripLoadedOverOneOfItsMembers();
    void tripRequestedWhileReportsOfTheFileBeforeAreQueued_data();
    void tripRequestedWhileReportsOfTheFileBeforeAreQueued();
    void requestsAtTheStartStand_data();
    void requestsAtTheStartStand();

private:
    QString path(const QString &name) const { return m_dir.filePath(name); }
    // Loads one file and completes it with `duration` ms.
    void loadSingle(const QString &file, qint64 duration = 60000);
    void startPlaying();
    // Plays a trip of two five-second camera files written to a and b.
    void playTwoFileTrip(const QString &a, const QString &b);
    QStringList calls(const QString &prefix) const;

    QTemporaryDir m_dir;
    FakePlayerBackend *m_fake = nullptr;
    Dashcam *m_cam = nullptr;
};

void TestDashcam::init()
{
    QVERIFY(m_dir.isValid());
    m_fake = new FakePlayerBackend;
    m_cam = new Dashcam(std::unique_ptr<media::PlayerBackend>(m_fake));
}

void TestDashcam::cleanup()
{
    delete m_cam;
    m_cam = nullptr;
    m_fake = nullptr;
}

void TestDashcam::loadSingle(const QString &file, qint64 duration)
{
    QSignalSpy described(m_cam, &Dashcam::durationChanged);
    m_fake->statistics = FakePlayerBackend::makeStatistics(duration);
    m_fake->autoLoad = true;
    QVERIFY(m_cam->setMedia({url(file)}));
    QVERIFY(described.wait(5000));
}

void TestDashcam::startPlaying()
{
    QSignalSpy status(m_cam, &Dashcam::PlayStatusChanged);
    m_cam->play();
    QTRY_VERIFY_WITH_TIMEOUT(
        !status.isEmpty() && status.last().at(0).value<MediaPlayerStatus>() == PlayingState, 5000);
    QVERIFY(m_cam->isPlay());
}

void TestDashcam::playTwoFileTrip(const QString &a, const QString &b)
{
    for (const QString &f : {a, b})
        QVERIFY(writeCameraFile(f, 5));
    m_fake->autoLoad = true;
    m_fake->statistics = FakePlayerBackend::makeStatistics(5000);
    m_cam->setGroupMedia({url(a), url(b)}, {ms(5000), ms(5000)});
    QTRY_VERIFY(m_cam->mediaPlayer()->isLoaded());
    startPlaying();
}

QStringList TestDashcam::calls(const QString &prefix) const
{
    return m_fake->calls.filter(QRegularExpression("^" + prefix));
}

// ---- loading ----

void TestDashcam::partnerUrl_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("dotted");
    QTest::addColumn<QString>("partner");

    QTest::newRow("front") << "/cam/REC_0001_F.MP4" << true << "file:///cam/REC_0001_R.MP4";
    QTest::newRow("rear, lower case") << "/cam/rec_0001_r.mp4" << true << "file:///cam/rec_0001_f.mp4";
    QTest::newRow("no mark") << "/cam/REC_0001.MP4" << true << "file:///";
    QTest::newRow("folder keeps its name") << "/CAM_FRONT/X_F.MP4" << true << "file:///CAM_FRONT/X_R.MP4";
    QTest::newRow("mark only in the folder") << "/A_F.d/X.MP4" << true << "file:///";
    QTest::newRow("queued: undotted") << "/v/A_F_01.MP4" << false << "file:///v/A_R_01.MP4";
    QTest::newRow("first: dotted only") << "/v/A_F_01.MP4" << true << "file:///";
    QTest::newRow("every mark of the name") << "/v/X_F_F.MP4" << true << "file:///v/X_R_R.MP4";
    QTest::newRow("front mark tested first") << "/v/X_R_F.MP4" << true << "file:///v/X_R_R.MP4";
}

void TestDashcam::partnerUrl()
{
    QFETCH(QString, file);
    QFETCH(bool, dotted);
    QFETCH(QString, partner);
    QCOMPARE(Dashcam::partnerUrl(url(file), dotted).toString(), partner);
}

void TestDashcam::queueLoadsFilesInOrderWithPartners()
{
    const QString a = path("A_F.MP4"), b = path("B_F_01.MP4"), c = path("C_R.MP4");
    QVERIFY(writeCameraFile(a, 3));
    QVERIFY(writePlainFile(b));
    QVERIFY(writeCameraFile(c, 2));
    m_fake->autoLoad = true;
    m_fake->statistics = FakePlayerBackend::makeStatistics(3000);

    QStringList events;
    connect(m_cam, &Dashcam::subMedaiTriggerd, this, [&](QUrl u) { events << "partner " + u.toString(); });
    connect(m_cam, &Dashcam::MediaPathChanged, this, [&](QString p) { events << "path " + p; });
    connect(m_cam, &Dashcam::MediaChanged, this,
            [&](QVector<VideoInfo_t> &v) { events << QStringLiteral("samples %1").arg(v.size()); });
    connect(m_cam, &Dashcam::fileInfoChanged, this,
            [&](FileInfo_t f) { events << "described " + f.fileName; });

    QVERIFY(m_cam->setMedia({url(a), url(b), url(c)}));
    QTRY_COMPARE_WITH_TIMEOUT(events.filter("described").size(), 3, 5000);
    deliverQueued(8); // nothing more may arrive (the fake engine works through the queue)

    const QStringList expected{
        "partner " + url(path("A_R.MP4")).toString(),    "path " + a, "samples 3", "described A_F.MP4",
        "partner " + url(path("B_R_01.MP4")).toString(), "path " + b, "samples 0", "described B_F_01.MP4",
        "partner " + url(path("C_F.MP4")).toString(),    "path " + c, "samples 2", "described C_R.MP4"};
    QCOMPARE(events, expected);
    // The last file stays loaded, not playing.
    QCOMPARE(m_cam->getMediaPath(), c);
    QVERIFY(m_cam->mediaPlayer()->isLoaded());
    QVERIFY(!m_cam->mediaPlayer()->isPlaying());
}

void TestDashcam::loadedFileFirstInTheList()
{
    const QString a = path("A_F.MP4"), b = path("B_F.MP4"), c = path("C_F.MP4");
    for (const QString &f : {a, b, c})
        QVERIFY(writePlainFile(f));
    loadSingle(a);

    QSignalSpy partners(m_cam, &Dashcam::subMedaiTriggerd);
    QSignalSpy paths(m_cam, &Dashcam::MediaPathChanged);
    // Only the loaded file: the partner again, nothing loaded again; a file not started
    // shows its start already, one sought (paused) or playing goes back there.
    m_fake->calls.clear();
    QVERIFY(m_cam->setMedia({url(a)}));
    QCOMPARE(partners.size(), 1);
    QCOMPARE(partners.takeFirst().at(0).toUrl(), url(path("A_R.MP4")));
    QCOMPARE(paths.size(), 0);
    QCOMPARE(calls("seek"), QStringList());
    for (bool playing : {false, true}) {
        m_cam->setPosition(4500);
        m_fake->finishSeek(45000);
        if (playing)
            startPlaying();
        m_fake->calls.clear();
        QVERIFY(m_cam->setMedia({url(a)}));
        QCOMPARE(calls("seek"), QStringList{"seek 0"});
        QCOMPARE(calls("open").size(), 0);
        QCOMPARE(paths.size(), 0);
        m_fake->finishSeek(0);
        partners.clear();
    }

    // The loaded file and two others: the second loads at once without a
    // partner report of its own, the third follows its duration report.
    m_fake->autoLoad = false;
    QVERIFY(m_cam->setMedia({url(a), url(b), url(c)}));
    QCOMPARE(partners.size(), 1);
    QCOMPARE(partners.takeFirst().at(0).toUrl(), url(path("A_R.MP4")));
    QCOMPARE(paths.size(), 1);
    QCOMPARE(paths.takeFirst().at(0).toString(), b);
    QTRY_COMPARE(m_fake->openedPath, b);
    m_fake->finishLoad(4000);
    QTRY_COMPARE(paths.size(), 1);
    QCOMPARE(paths.at(0).at(0).toString(), c);
    QCOMPARE(partners.size(), 1);
    QCOMPARE(partners.at(0).at(0).toUrl(), url(path("C_R.MP4")));
}

void TestDashcam::fileDescription()
{
    const QString file = path("REC_0007_F.MP4");
    QVERIFY(writePlainFile(file, QByteArray(3 * 1048576 + 5, 'x')));
    QVERIFY(setModified(file, QDateTime(QDate(2023, 2, 1), QTime(12, 0))));

    QSignalSpy described(m_cam, &Dashcam::fileInfoChanged);
    QSignalSpy duration(m_cam, &Dashcam::durationChanged);
    QSignalSpy pathSpy(m_cam, &Dashcam::MediaPathChanged);
    QVERIFY(m_cam->setMedia({url(file)}));
    // Known at load: name, path, size and the file's own date.
    FileInfo_t info = m_cam->getMediaFileInfo();
    QCOMPARE(info.fileName, QString("REC_0007_F.MP4"));
    QCOMPARE(info.filePath, file);
    QCOMPARE(info.sizeText, QString("3MB"));
    QCOMPARE(info.date, QString("2023-02-01"));
    QCOMPARE(info.durationText, QString());

    QTRY_COMPARE(m_fake->openedPath, file);
    m_fake->finishLoad(FakePlayerBackend::makeStatistics(3723456, QSize(1920, 1080),
                                                         {{"creation_time", "2019-05-04T10:11:12.000000Z"}}));
    QVERIFY(described.wait(5000));
    info = described.at(0).at(0).value<FileInfo_t>();
    QCOMPARE(info.durationText, QString("01:02:03"));
    QCOMPARE(info.date, QString("2019-05-04"));
    QCOMPARE(info.resolution, QString("1920x1080"));
    QCOMPARE(info.mark, QString());
    QCOMPARE(info.memberDurations, QString());
    QCOMPARE(duration.size(), 1);
    QCOMPARE(duration.at(0).at(0).toTime(), QTime(1, 2, 3));
    QCOMPARE(m_cam->getResulotion(), QString("1920x1080"));

    // A video whose size stays unknown is "0x0"; without a creation time the
    // file's own date stays.
    const QString other = path("other.mp4");
    QVERIFY(writePlainFile(other));
    QVERIFY(setModified(other, QDateTime(QDate(2022, 3, 4), QTime(1, 2))));
    described.clear();
    QVERIFY(m_cam->setMedia({url(other)}));
    QTRY_COMPARE(m_fake->openedPath, other);
    m_fake->finishLoad(FakePlayerBackend::makeStatistics(5000, QSize(0, 0)));
    QVERIFY(described.wait(5000));
    info = described.at(0).at(0).value<FileInfo_t>();
    QCOMPARE(info.resolution, QString("0x0"));
    QCOMPARE(info.date, QString("2022-03-04"));
    QCOMPARE(info.durationText, QString("00:00:05"));
}

void TestDashcam::sizeText()
{
    const QString big = path("big.mp4");
    {
        QFile f(big);
        QVERIFY(f.open(QIODevice::WriteOnly));
        QVERIFY(f.resize(Q_INT64_C(3221225472))); // sparse
    }
    m_cam->setMedia({url(big)});
    QCOMPARE(m_cam->getMediaFileInfo().sizeText, QString("3072MB"));

    m_cam->setMedia({url(path("missing.mp4"))});
    QCOMPARE(m_cam->getMediaFileInfo().sizeText, QString("0MB"));
}

void TestDashcam::loadSetsOutputAndSnapshotFolder()
{
    const QString file = path("clip.mp4");
    QVERIFY(writePlainFile(file));
    m_cam->setMedia({url(file)});
    QCOMPARE(m_cam->getCaptureDir(), m_dir.path() + "/");
    QCOMPARE(VEXA_global::curOutputFilePath, m_dir.path() + "/");

    // A file in the root folder leaves both alone; so does the placeholder.
    m_cam->setMedia2(QUrl("file:///root.mp4"));
    QCOMPARE(m_cam->getCaptureDir(), m_dir.path() + "/");
    QCOMPARE(VEXA_global::curOutputFilePath, m_dir.path() + "/");
    m_cam->setMedia2(QUrl("file:///"));
    QCOMPARE(m_cam->getMediaPath(), QString("/"));
    QCOMPARE(m_cam->getCaptureDir(), m_dir.path() + "/");
}

void TestDashcam::unknownFileEmitsOneEmptySample()
{
    const QString file = path("plain.mp4");
    QVERIFY(writePlainFile(file));
    QSignalSpy info(m_cam, &Dashcam::infoChanged);
    loadSingle(file, 10000);
    QCOMPARE(info.size(), 1);
    QVERIFY(isEmptySample(info.at(0).at(0).value<VideoInfo_t>()));
    QVector<VideoInfo_t> samples;
    QVERIFY(!m_cam->getVideoInfo(samples));

    // Playing it reports positions but no samples.
    QSignalSpy positions(m_cam, &Dashcam::positionChanged);
    for (int p = 0; p <= 3000; p += 200)
        emit m_cam->mediaPlayer()->positionChanged(p);
    QCOMPARE(info.size(), 1);
    QCOMPARE(positions.size(), 16);
}

void TestDashcam::failedFilesNeverStallTheQueue()
{
    // Missing (refused at once), a folder, an undecodable file, a file that
    // loads without a length, then a good one.
    const QString missing = path("missing_F.MP4");
    const QString folder = path("folder.mp4");
    QVERIFY(QDir().mkpath(folder));
    const QString broken = path("broken.mp4");
    QVERIFY(writeCameraFile(broken, 4));
    const QString noLength = path("nolength.mp4");
    QVERIFY(writePlainFile(noLength));
    const QString good = path("good.mp4");
    QVERIFY(writeCameraFile(good, 3));

    QSignalSpy info(m_cam, &Dashcam::infoChanged);
    QSignalSpy described(m_cam, &Dashcam::fileInfoChanged);
    QSignalSpy paths(m_cam, &Dashcam::MediaPathChanged);
    m_fake->statistics = FakePlayerBackend::makeStatistics(3000);
    QVERIFY(m_cam->setMedia({url(missing), url(folder), url(broken), url(noLength), url(good)}));

    QTRY_COMPARE(m_fake->openedPath, broken);
    m_fake->failLoad();
    QTRY_COMPARE(m_fake->openedPath, noLength);
    m_fake->finishLoad(0);
    QTRY_COMPARE(m_fake->openedPath, good);
    m_fake->finishLoad(3000);
    QVERIFY(described.wait(5000));

    QCOMPARE(paths.size(), 5);
    QCOMPARE(paths.last().at(0).toString(), good);
    // Only the good file is described; each failed one, and the file
    // without telemetry or length, gave one empty sample.
    QCOMPARE(described.size(), 1);
    QCOMPARE(described.at(0).at(0).value<FileInfo_t>().filePath, good);
    QCOMPARE(info.size(), 4);
    QVERIFY(!m_cam->isAddingFiles());
    QVERIFY2(m_cam->widget()->noticeLabel()->text().contains("nolength.mp4: it has no playing time"),
             qPrintable(m_cam->widget()->noticeLabel()->text()));
    for (const auto &args : info)
        QVERIFY(isEmptySample(args.at(0).value<VideoInfo_t>()));
    QCOMPARE(m_cam->getMediaPath(), good);
}

void TestDashcam::requestsWhileAListIsAdded_data()
{
    // What is asked for while B of the added list A, B, C is loading, one
    // request after the other ("release" is what the window's stop does; "+play"
    // adds the automatic start). Every added file is described, in order,
    // and the last request is what stays loaded.
    QTest::addColumn<QStringList>("requests");
    QTest::addColumn<QStringList>("described");
    QTest::addColumn<QString>("loaded"); // "/" for none
    QTest::addColumn<bool>("plays");
    const QStringList abc{"A.MP4", "B.MP4", "C.MP4"};
    QTest::newRow("one more file") << QStringList{"D"} << abc + QStringList{"D.MP4"} << "D.MP4" << false;
    QTest::newRow("another list") << QStringList{"D,E"} << abc + QStringList{"D.MP4", "E.MP4"} << "E.MP4"
                                  << false;
    QTest::newRow("file to play") << QStringList{"D+play"} << abc + QStringList{"D.MP4"} << "D.MP4" << true;
    QTest::newRow("trip to play") << QStringList{"trip+play"} << abc << "T1.MP4" << true;
    QTest::newRow("trip, then a file added")
        << QStringList{"trip+play", "D"} << abc + QStringList{"D.MP4"} << "T1.MP4" << true;
    QTest::newRow("release") << QStringList{"release"} << abc << "/" << false;
    QTest::newRow("trip, then release") << QStringList{"trip+play", "release"} << abc << "/" << false;
    QTest::newRow("release, then a file to play")
        << QStringList{"release", "D+play"} << abc + QStringList{"D.MP4"} << "D.MP4" << true;
}

void TestDashcam::requestsWhileAListIsAdded()
{
    QFETCH(QStringList, requests);
    QFETCH(QStringList, described);
    QFETCH(QString, loaded);
    QFETCH(bool, plays);
    for (const char *name : {"A.MP4", "B.MP4", "C.MP4", "D.MP4", "E.MP4", "T1.MP4", "T2.MP4"})
        QVERIFY(writeCameraFile(path(name), 5));
    // The owner starts the player on its automatic-start signal.
    connect(m_cam, &Dashcam::MediaChangedAutoPlay, m_cam, &Dashcam::play);
    QStringList names;
    connect(m_cam, &Dashcam::fileInfoChanged, this, [&](FileInfo_t f) { names << f.fileName; });
    QSignalSpy adding(m_cam, &Dashcam::addingFilesChanged);
    m_fake->statistics = FakePlayerBackend::makeStatistics(5000);

    QVERIFY(m_cam->setMedia({url(path("A.MP4")), url(path("B.MP4")), url(path("C.MP4"))}));
    QVERIFY(m_cam->isAddingFiles());
    QTRY_COMPARE(m_fake->openedPath, path("A.MP4"));
    m_fake->finishLoad(5000);
    QTRY_COMPARE(m_fake->openedPath, path("B.MP4"));

    for (QString request : requests) {
        const bool play = request.endsWith("+play");
        request.remove("+play");
        if (request == "release") {
            m_cam->releaseMedia();
            m_cam->setMedia({QUrl("file:///")});
        } else if (request == "trip") {
            m_cam->setGroupMedia({url(path("T1.MP4")), url(path("T2.MP4"))}, {ms(5000), ms(5000)});
        } else {
            QList<QUrl> urls;
            for (const QString &letter : request.split(','))
                urls << url(path(letter + ".MP4"));
            m_cam->setMedia(urls);
        }
        if (play)
            m_cam->hasAutoPlaySignal();
    }
    // The load under way is answered now, every later one by itself.
    m_fake->autoLoad = true;
    m_fake->finishLoad(5000);

    QTRY_VERIFY(!m_cam->isAddingFiles());
    if (plays)
        QTRY_VERIFY(m_cam->isPlay());
    deliverQueued(8); // nothing more may change (the fake engine works through the queue)
    QCOMPARE(names, described);
    QCOMPARE(adding.size(), 2);
    QCOMPARE(adding.at(0).at(0).toBool(), true);
    QCOMPARE(adding.at(1).at(0).toBool(), false);
    QCOMPARE(m_cam->getMediaPath(), loaded == "/" ? loaded : path(loaded));
    QCOMPARE(m_cam->isPlay(), plays);
}

void TestDashcam::volume()
{
    media::AudioOutput *audio = m_cam->mediaPlayer()->audio();
    // Constructed at full volume.
    QCOMPARE(audio->volume(), qreal(100 * 0.04f));
    QCOMPARE(m_cam->getVolumeValue(), 100.f);

    QSignalSpy icon(m_cam, &Dashcam::volumeIconChange);
    m_cam->onVolumeChanged(60);
    QCOMPARE(audio->volume(), qreal(60 * 0.04f));
    QVERIFY(qAbs(audio->volume() - 2.4) < 1e-6);
    QCOMPARE(icon.size(), 1);
    QCOMPARE(icon.takeFirst().at(0).toFloat(), 60.f);
    QCOMPARE(m_cam->getVolumeValue(), 60.f);
    QCOMPARE(m_cam->getMuteVolumeBefore(), 60.f);

    // Within one step of the level: nothing.
    m_cam->onVolumeChanged(61);
    m_cam->onVolumeChanged(59);
    QCOMPARE(icon.size(), 0);
    QCOMPARE(audio->volume(), qreal(60 * 0.04f));

    // Mute and unmute report 0 and then the remembered level.
    m_cam->onVolumeSwitch();
    QCOMPARE(audio->volume(), 0.0);
    QCOMPARE(m_cam->getMuteVolumeBefore(), 0.f);
    m_cam->onVolumeSwitch();
    QCOMPARE(audio->volume(), qreal(60 * 0.04f));
    QCOMPARE(icon.size(), 2);
    QCOMPARE(icon.at(0).at(0).toFloat(), 0.f);
    QCOMPARE(icon.at(1).at(0).toFloat(), 60.f);
    QCOMPARE(m_cam->getMuteVolumeBefore(), 60.f);

    // The first effective change after a mute toggle is applied unreported.
    icon.clear();
    m_cam->onVolumeChanged(30);
    QCOMPARE(audio->volume(), qreal(30 * 0.04f));
    QCOMPARE(icon.size(), 0);
    QCOMPARE(m_cam->getVolumeValue(), 60.f);
    m_cam->onVolumeChanged(40);
    QCOMPARE(icon.size(), 1);
    QCOMPARE(m_cam->getVolumeValue(), 40.f);

    // Without reporting.
    icon.clear();
    m_cam->onVolumeNotIconChanged(0);
    QCOMPARE(audio->volume(), 0.0);
    QCOMPARE(icon.size(), 0);
    QCOMPARE(m_cam->getVolumeValue(), 40.f);
}

void TestDashcam::captureWhilePlayingOrPaused()
{
    const QString file = path("snap.mp4");
    QVERIFY(writePlainFile(file));
    loadSingle(file);
    const QString shot = path("shot.jpg");
    QVERIFY(!m_cam->capture("shot.jpg"));

    QImage frame(64, 48, QImage::Format_RGB32);
    frame.fill(Qt::red);
    m_fake->frame = frame;
    startPlaying();
    QVERIFY(m_cam->capture("shot.jpg"));
    QTRY_VERIFY(QFile::exists(shot));
    QImage saved(shot, "JPG");
    QCOMPARE(saved.size(), QSize(64, 48));

    // Two requests before either picture arrives keep their own names.
    QVERIFY(m_cam->capture("first.jpg"));
    QVERIFY(m_cam->capture("second.jpg"));
    QTRY_VERIFY(QFile::exists(path("first.jpg")) && QFile::exists(path("second.jpg")));

    // Paused on a frame: taken too.
    m_cam->pause();
    QTRY_VERIFY(!m_cam->isPlay());
    QVERIFY(m_cam->capture("paused.jpg"));
    QTRY_VERIFY(QFile::exists(path("paused.jpg")));

    // Stopped, or with no file: refused.
    m_cam->releaseMedia();
    QVERIFY(!m_cam->capture("stopped.jpg"));
    QVERIFY(m_cam->setMedia({QUrl::fromLocalFile("/")}));
    QVERIFY(!m_cam->capture("nofile.jpg"));
    deliverQueued(8); // no picture may be written (the fake engine works through the queue)
    QVERIFY(!QFile::exists(path("stopped.jpg")));
    QVERIFY(!QFile::exists(path("nofile.jpg")));
}

void TestDashcam::failedSnapshotSaveIsLogged()
{
    const QString file = path("snap.mp4");
    QVERIFY(writePlainFile(file));
    loadSingle(file);
    QImage frame(16, 16, QImage::Format_RGB32);
    frame.fill(Qt::blue);
    m_fake->frame = frame;
    startPlaying();
    m_cam->setCaptureDir(path("no/such/folder/"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Snapshot not saved to "));
    QSignalSpy failed(m_cam, &Dashcam::snapshotFailed);
    QVERIFY(m_cam->capture("x.jpg"));
    QVERIFY(failed.wait(10000));
    QCOMPARE(failed.at(0).at(0).toString(), path("no/such/folder/x.jpg"));
    QVERIFY(!QFile::exists(path("no/such/folder/x.jpg")));
}

// ---- position reports ----

void TestDashcam::samplesFollowTheSecond()
{
    const QString file = path("track.mp4");
    QVERIFY(writeCameraFile(file, 120));
    loadSingle(file, 120000);
    QVector<VideoInfo_t> samples;
    QVERIFY(m_cam->getVideoInfo(samples));
    QCOMPARE(samples.size(), 120);

    QSignalSpy info(m_cam, &Dashcam::infoChanged);
    QSignalSpy positions(m_cam, &Dashcam::positionChanged);
    for (int p = 0; p <= 1800; p += 200)
        emit m_cam->mediaPlayer()->positionChanged(p);
    QCOMPARE(info.size(), 10);
    QVERIFY(sameSample(info.at(0).at(0).value<VideoInfo_t>(), samples.at(0)));
    QVERIFY(sameSample(info.at(9).at(0).value<VideoInfo_t>(), samples.at(1)));

    info.clear();
    for (int p : {2000, 2200, 2400})
        emit m_cam->mediaPlayer()->positionChanged(p);
    QCOMPARE(info.size(), 1);
    QVERIFY(sameSample(info.at(0).at(0).value<VideoInfo_t>(), samples.at(2)));

    QCOMPARE(positions.size(), 13);
    QCOMPARE(positions.last().at(0).toTime(), QTime(0, 0, 2));
    QCOMPARE(positions.last().at(1).toLongLong(), 2400);
}

void TestDashcam::seekBackWaitsForTheNextSecond()
{
    const QString file = path("track.mp4");
    QVERIFY(writeCameraFile(file, 120));
    loadSingle(file, 120000);
    for (int p = 99000; p <= 100400; p += 200)
        emit m_cam->mediaPlayer()->positionChanged(p);

    QSignalSpy info(m_cam, &Dashcam::infoChanged);
    for (int p = 50000; p < 51000; p += 200)
        emit m_cam->mediaPlayer()->positionChanged(p);
    QCOMPARE(info.size(), 0);
    emit m_cam->mediaPlayer()->positionChanged(51000);
    QCOMPARE(info.size(), 1);
    QVector<VideoInfo_t> samples;
    QVERIFY(m_cam->getVideoInfo(samples));
    QVERIFY(sameSample(info.at(0).at(0).value<VideoInfo_t>(), samples.at(51)));
}

void TestDashcam::pausedSeekShowsTheNewSecond()
{
    const QString file = path("track.mp4");
    QVERIFY(writeCameraFile(file, 120));
    loadSingle(file, 120000);
    startPlaying();
    QVector<VideoInfo_t> samples;
    QVERIFY(m_cam->getVideoInfo(samples));
    m_fake->setPosition(23400);
    for (int p = 21000; p <= 23400; p += 200)
        emit m_cam->mediaPlayer()->positionChanged(p);
    m_cam->pause();
    QVERIFY(m_cam->mediaPlayer()->isPaused());

    QSignalSpy info(m_cam, &Dashcam::infoChanged);
    const auto shows = [&](int second) {
        return !info.isEmpty() && sameSample(info.last().at(0).value<VideoInfo_t>(), samples.at(second));
    };
    // Back to 0:06 while paused: the engine goes on reporting 0:23 until its
    // seek is done; the panel ends on 0:06 without waiting for playback.
    m_cam->setPosition(600);
    QTRY_VERIFY(shows(6));
    QSignalSpy reports(m_cam->mediaPlayer(), &media::Player::positionChanged);
    m_fake->finishSeek();
    // The seek's own report and the paced reports after it.
    QTRY_VERIFY(reports.size() >= 3);
    QVERIFY(shows(6));
    // Further reports of that second show nothing new.
    const int count = info.size();
    for (int p : {6040, 6080, 6120})
        emit m_cam->mediaPlayer()->positionChanged(p);
    QCOMPARE(info.size(), count);

    // Forward, and a frame step back across a second, likewise.
    m_cam->setPosition(5000);
    m_fake->finishSeek();
    QTRY_VERIFY(shows(50));
    m_cam->step_p_pressed();
    m_cam->step_p();
    m_fake->setPosition(49960);
    QTRY_VERIFY(shows(49));

    // Playing again, a seek back waits for the next second as before.
    startPlaying();
    emit m_cam->mediaPlayer()->positionChanged(60000);
    QVERIFY(shows(60));
    info.clear();
    m_fake->setPosition(30000);
    emit m_cam->mediaPlayer()->positionChanged(30000);
    QCOMPARE(info.size(), 0);
}

void TestDashcam::missingFixIsFilled()
{
    const QString file = path("gap.mp4");
    QVERIFY(writeCameraFile(file, 10, {5, 6}));
    loadSingle(file, 10000);
    QVector<VideoInfo_t> samples;
    QVERIFY(m_cam->getVideoInfo(samples));
    QCOMPARE(samples.at(5).latitudeDec, QString("0"));
    QCOMPARE(samples.at(5).longitudeDec, QString("0"));

    QSignalSpy info(m_cam, &Dashcam::infoChanged);
    for (int p = 0; p <= 7000; p += 1000)
        emit m_cam->mediaPlayer()->positionChanged(p);
    QCOMPARE(info.size(), 8);
    // Seconds 5 and 6 carry second 4's sample unchanged, times included.
    QVERIFY(sameSample(info.at(4).at(0).value<VideoInfo_t>(), samples.at(4)));
    QVERIFY(sameSample(info.at(5).at(0).value<VideoInfo_t>(), samples.at(4)));
    QVERIFY(sameSample(info.at(6).at(0).value<VideoInfo_t>(), samples.at(4)));
    QVERIFY(sameSample(info.at(7).at(0).value<VideoInfo_t>(), samples.at(7)));
    // The list handed out stays as read.
    QVector<VideoInfo_t> after;
    QVERIFY(m_cam->getVideoInfo(after));
    QCOMPARE(after.at(5).latitudeDec, QString("0"));
}

void TestDashcam::filesWithoutFixOrShorterTelemetry()
{
    QSet<int> all;
    for (int i = 0; i < 5; ++i)
        all.insert(i);
    const QString nofix = path("nofix.mp4");
    QVERIFY(writeCameraFile(nofix, 5, all));
    loadSingle(nofix, 5000);
    QSignalSpy info(m_cam, &Dashcam::infoChanged);
    for (int p = 0; p <= 4000; p += 1000)
        emit m_cam->mediaPlayer()->positionChanged(p);
    QCOMPARE(info.size(), 5);
    for (const auto &args : info) {
        const auto v = args.at(0).value<VideoInfo_t>();
        QCOMPARE(v.runTime, QString());
        QVERIFY(!v.gpsTime.isEmpty());
    }

    // A video longer than its telemetry: the seconds past it are empty.
    const QString shorter = path("short.mp4");
    QVERIFY(writeCameraFile(shorter, 3));
    loadSingle(shorter, 6000);
    info.clear();
    for (int p = 0; p <= 5000; p += 1000)
        emit m_cam->mediaPlayer()->positionChanged(p);
    QCOMPARE(info.size(), 6);
    QVERIFY(!info.at(2).at(0).value<VideoInfo_t>().gpsTime.isEmpty());
    QVERIFY(isEmptySample(info.at(3).at(0).value<VideoInfo_t>()));
    QVERIFY(isEmptySample(info.at(5).at(0).value<VideoInfo_t>()));
}

void TestDashcam::everyStepIsMadeAndShown()
{
    // Steps asked for faster than the engine makes them are each made, in order; the
    // picture each shows is reported once shown, and nothing holds the reports back.
    const QString file = path("track.mp4");
    QVERIFY(writeCameraFile(file, 20));
    loadSingle(file, 20000);
    startPlaying();
    m_fake->finishSeek(10000);
    QSignalSpy positions(m_cam, &Dashcam::positionChanged);
    const auto lastPosition = [&] { return positions.isEmpty() ? -1 : positions.last().at(1).toLongLong(); };

    m_fake->calls.clear();
    for (int i = 0; i < 3; ++i)
        m_cam->step_n();
    QCOMPARE(m_cam->mediaPlayer()->state(), media::PausedState);
    // One at a time: the engine would take a step sent during another up late.
    QCOMPARE(calls("step 1").size(), 1);
    for (qint64 p : {10040, 10080, 10120}) {
        m_fake->finishStep(p);
        QTRY_COMPARE(lastPosition(), p);
    }
    QCOMPARE(calls("step 1").size(), 3);

    // Back steps, even with the first press's repeat counter, are each made: those
    // asked for while one is under way follow as one exact seek.
    m_fake->calls.clear();
    m_cam->step_p_pressed();
    m_cam->step_p();
    m_cam->step_p();
    m_cam->step_p();
    QCOMPARE(calls("seek"), QStringList{"seek 10080"});
    m_fake->finishSeek();
    QCOMPARE(calls("seek"), (QStringList{"seek 10080", "seek 10000"}));
    m_fake->finishSeek();
    QTRY_COMPARE(lastPosition(), 10000);

    // A seek drops the steps not made yet, and comes after the step under way.
    m_cam->step_n();
    m_cam->step_n();
    m_cam->setPosition(500);
    m_fake->calls.clear();
    m_fake->finishStep();
    QCOMPARE(calls("(step|seek)"), QStringList{"seek 5000"});
    m_fake->finishSeek();
    QTRY_COMPARE(lastPosition(), 5000);
    deliverQueued(4);
    QCOMPARE(calls("step"), QStringList());

    // play() drops them too and plays on from the picture shown.
    m_cam->step_n();
    m_cam->step_n();
    m_cam->play();
    m_fake->finishStep();
    QTRY_VERIFY(m_cam->isPlay());
    QCOMPARE(calls("step 1").size(), 1);
    QVERIFY(!m_fake->paused);
}

void TestDashcam::loadedFileShowsItsStart()
{
    // Nothing loaded: nothing to show.
    QSignalSpy info(m_cam, &Dashcam::infoChanged);
    QSignalSpy positions(m_cam, &Dashcam::positionChanged);
    m_cam->showStartPosition();
    QCOMPARE(info.size() + positions.size(), 0);

    // A file left after a forward step (its reports in, the position held), then another
    // file loaded and not played: its start, not the held position, is shown.
    const QString first = path("first.mp4");
    QVERIFY(writeCameraFile(first, 20));
    loadSingle(first, 20000);
    emit m_cam->mediaPlayer()->positionChanged(10000);
    m_cam->step_n();
    for (int p : {10040, 10080})
        emit m_cam->mediaPlayer()->positionChanged(p);
    const QString second = path("second.mp4");
    QVERIFY(writeCameraFile(second, 5));
    loadSingle(second, 5000);
    QVERIFY(!m_cam->mediaPlayer()->isPlaying());
    QVector<VideoInfo_t> samples;
    QVERIFY(m_cam->getVideoInfo(samples));
    info.clear();
    positions.clear();
    m_cam->showStartPosition();
    QCOMPARE(info.size(), 1);
    QVERIFY(sameSample(info.at(0).at(0).value<VideoInfo_t>(), samples.at(0)));
    QCOMPARE(positions.size(), 1);
    QCOMPARE(positions.at(0).at(0).toTime(), QTime(0, 0, 0));
    QCOMPARE(positions.at(0).at(1).toLongLong(), 0);
}

void TestDashcam::loadedFileSeeksAndStepsPaused()
{
    // A file loaded and not played (the last file of an Add, an export's output) shows
    // the position a seek or a step asks for, paused, and plays on from there.
    const QString file = path("track.mp4");
    QVERIFY(writeCameraFile(file, 20));
    loadSingle(file, 20000);
    QSignalSpy status(m_cam, &Dashcam::PlayStatusChanged);
    QSignalSpy positions(m_cam, &Dashcam::positionChanged);
    QSignalSpy info(m_cam, &Dashcam::infoChanged);
    m_fake->calls.clear();
    m_cam->setPosition(1200);
    QCOMPARE(calls("seek"), QStringList{"seek 12000"});
    QTRY_VERIFY(!status.isEmpty());
    QCOMPARE(status.last().at(0).value<MediaPlayerStatus>(), PausedState);
    QTRY_VERIFY(!positions.isEmpty() && positions.last().at(1).toLongLong() == 12000);
    QCOMPARE(positions.last().at(0).toTime(), QTime(0, 0, 12));
    QVERIFY(!info.isEmpty());
    m_fake->finishSeek(12000);
    m_cam->step_n();
    QCOMPARE(calls("step 1").size(), 1);
    m_fake->finishStep(12040);
    QTRY_VERIFY(positions.last().at(1).toLongLong() == 12040);
    QCOMPARE(m_cam->currentPosition(), 1204);

    m_fake->calls.clear();
    status.clear();
    m_cam->play();
    QTRY_VERIFY(!status.isEmpty() && status.last().at(0).value<MediaPlayerStatus>() == PlayingState);
    QCOMPARE(calls("seek"), QStringList()); // on from the picture shown, not from the start
    QVERIFY(!m_fake->paused);

    // A step on a file not played likewise.
    const QString other = path("other.mp4");
    QVERIFY(writeCameraFile(other, 5));
    loadSingle(other, 5000);
    QVERIFY(!m_cam->mediaPlayer()->isPlaying());
    m_fake->calls.clear();
    m_cam->step_n();
    QCOMPARE(m_cam->mediaPlayer()->state(), media::PausedState);
    QCOMPARE(calls("step 1").size(), 1);
}

void TestDashcam::stopSeeksTo100msAndPauses()
{
    const QString file = path("track.mp4");
    QVERIFY(writeCameraFile(file, 20));
    loadSingle(file, 20000);
    // stop() of a file not played leaves it as it is: it shows its start.
    m_fake->calls.clear();
    m_cam->stop();
    QCOMPARE(calls("seek").size(), 0);
    QVERIFY(!m_cam->mediaPlayer()->isPlaying());

    startPlaying();
    QCOMPARE(m_fake->lastSeek, 0); // every start begins with a seek to 0
    m_cam->setPosition(700);
    QCOMPARE(m_fake->lastSeek, 7000);

    QSignalSpy status(m_cam, &Dashcam::PlayStatusChanged);
    m_cam->stop();
    QCOMPARE(m_fake->lastSeek, 100);
    QTRY_COMPARE(status.size(), 1);
    QCOMPARE(status.at(0).at(0).value<MediaPlayerStatus>(), PausedState);
    QCOMPARE(m_cam->mediaPlayer()->state(), media::PausedState);
    QCOMPARE(m_cam->getMediaPath(), file);

    // A seek while paused is the same exact seek: the engine shows its picture, and
    // no frame step moves it past the position asked for.
    m_cam->setPlayPositionState(false);
    m_fake->calls.clear();
    m_cam->setPosition(300);
    QCOMPARE(m_fake->calls.filter(QRegularExpression("^(step|seek)")), QStringList{"seek 3000"});
    deliverQueued(4);
    QCOMPARE(m_fake->calls.filter(QRegularExpression("^(step|seek)")), QStringList{"seek 3000"});

    // A step back on the file's first frame has nothing to go to: the engine is not
    // asked (it would refuse).
    m_fake->finishSeek(0);
    m_fake->calls.clear();
    m_cam->step_p_pressed();
    m_cam->step_p();
    QCOMPARE(calls("(step|seek)").size(), 0);
}

// ---- trips ----

namespace {
// Durations of 61.5 s, 59.2 s and 60.9 s: the members end at 61, 120 and 180 s.
const QVector<QTime> tripDurations{ms(61500), ms(59200), ms(60900)};
} // namespace

void TestDashcam::tripAxis()
{
    const QString a = path("T1.MP4"), b = path("T2.MP4"), c = path("T3.MP4"), d = path("T4.MP4");
    QVERIFY(writeCameraFile(a, 61));
    QVERIFY(writeCameraFile(b, 58));
    QVERIFY(writeCameraFile(c, 60));
    QVERIFY(writePlainFile(d));

    int media = 0;
    connect(m_cam, &Dashcam::MediaChanged, this, [&](QVector<VideoInfo_t> &) { ++media; });
    QSignalSpy duration(m_cam, &Dashcam::durationChanged);
    QSignalSpy paths(m_cam, &Dashcam::MediaPathChanged);
    QSignalSpy described(m_cam, &Dashcam::fileInfoChanged);
    m_fake->autoLoad = true;
    m_fake->statistics = FakePlayerBackend::makeStatistics(61500);
    m_cam->setGroupMedia({url(a), url(b), url(c)}, tripDurations);
    QCOMPARE(duration.size(), 1);
    QCOMPARE(duration.at(0).at(0).toTime(), QTime(0, 3, 0));
    QCOMPARE(media, 1);
    QCOMPARE(paths.size(), 1);
    QCOMPARE(paths.at(0).at(0).toString(), a);

    QVector<VideoInfo_t> trip;
    QVERIFY(m_cam->getVideoInfo(trip));
    QCOMPARE(trip.size(), 180);
    // The second member's last sample fills trip second 119 as well.
    QVERIFY(sameSample(trip.at(118), trip.at(119)));
    QVERIFY(!sameSample(trip.at(117), trip.at(118)));

    // Loaded, not playing; members never describe themselves.
    QTRY_VERIFY(m_cam->mediaPlayer()->isLoaded());
    QVERIFY(!m_cam->mediaPlayer()->isPlaying());
    deliverQueued(8); // no description may arrive (the fake engine works through the queue)
    QCOMPARE(described.size(), 0);
    QCOMPARE(duration.size(), 1);

    // A member without telemetry holds its seconds without samples; one
    // shorter than a second adds nothing.
    m_cam->setGroupMedia({url(a), url(d), url(b), url(c)}, {ms(61500), ms(10000), ms(800), ms(59200)});
    QVERIFY(m_cam->getVideoInfo(trip));
    QCOMPARE(trip.size(), 61 + 59);
    QCOMPARE(duration.last().at(0).toTime(), QTime(0, 2, 10));
    // The member without telemetry keeps its seconds: trip second 65 has no
    // sample, and trip second 71 is the first sample of the fourth member.
    QSignalSpy info(m_cam, &Dashcam::infoChanged);
    for (int p : {0, 65000, 71000})
        emit m_cam->mediaPlayer()->positionChanged(p);
    QCOMPARE(info.size(), 3);
    QVERIFY(sameSample(info.at(0).at(0).value<VideoInfo_t>(), trip.at(0)));
    QVERIFY(isEmptySample(info.at(1).at(0).value<VideoInfo_t>()));
    QVERIFY(sameSample(info.at(2).at(0).value<VideoInfo_t>(), trip.at(61)));

    // An empty trip loads nothing and emits nothing.
    media = 0;
    duration.clear();
    m_cam->setGroupMedia({}, {});
    QCOMPARE(media, 0);
    QCOMPARE(duration.size(), 0);
    m_cam->setPosition(100); // nothing to seek in
}

void TestDashcam::tripSeeks()
{
    const QString a = path("T1.MP4"), b = path("T2.MP4"), c = path("T3.MP4");
    for (const QString &f : {a, b, c})
        QVERIFY(writeCameraFile(f, 60));
    m_fake->autoLoad = true;
    m_fake->statistics = FakePlayerBackend::makeStatistics(61500);
    m_cam->setGroupMedia({url(a), url(b), url(c)}, tripDurations);
    QTRY_VERIFY(m_cam->mediaPlayer()->isLoaded());
    startPlaying();
    QCOMPARE(m_fake->lastSeek, 0); // the start seek: the first member's first picture

    QSignalSpy paths(m_cam, &Dashcam::MediaPathChanged);
    // An edit-mode seek to 150 s: the third member opens 30 s in.
    m_cam->setCurrentStopSec(15000);
    QVERIFY(m_cam->getStopPlay());
    m_cam->setPosition(15000);
    QCOMPARE(paths.size(), 1);
    QCOMPARE(paths.at(0).at(0).toString(), c);
    QTRY_COMPARE(m_fake->openedPath, c);
    QTRY_COMPARE(m_fake->lastSeek, 30000);
    QTRY_VERIFY(m_cam->isPlay());
    QCOMPARE(m_cam->getGroupPlayIndex(), 2);

    // Every seek into another member opens it where it was asked for, to the
    // hundredth: 119.5 s is 58.5 s into the second member. The last seek asked for
    // while the member opens is the one that counts.
    m_cam->setPosition(11000);
    m_cam->setPosition(11950);
    QTRY_COMPARE(m_fake->openedPath, b);
    // Its start is reported a moment after the engine plays it; the seek follows.
    QTRY_COMPARE(m_fake->lastSeek, 58500);
    QVERIFY(m_cam->isPlay());
    QVERIFY(!calls("seek").contains("seek 49000"));

    // Within the loaded member (its start reported): 119 s on the axis is 58 s into the
    // second member.
    QTRY_VERIFY(!m_cam->isOpeningMember());
    m_cam->setPosition(11900);
    QCOMPARE(m_fake->lastSeek, 58000);
    QCOMPARE(m_fake->openedPath, b);
    // A member's end is the next one's start: 120 s is the third member's first frame.
    m_cam->setPosition(12000);
    QTRY_COMPARE(m_fake->openedPath, c);
    QTRY_COMPARE(m_fake->lastSeek, 0);
    QVERIFY(m_cam->isPlay());

    // A seek made while paused leaves the member it opens paused, on the position
    // asked for.
    QSignalSpy status(m_cam, &Dashcam::PlayStatusChanged);
    const auto lastStatus = [&] {
        return status.isEmpty() ? MediaPlayerStatus(-1) : status.last().at(0).value<MediaPlayerStatus>();
    };
    m_cam->pause();
    QTRY_COMPARE(lastStatus(), PausedState);
    status.clear();
    m_cam->setPosition(6300);
    QTRY_COMPARE(m_fake->openedPath, b);
    QTRY_COMPARE(lastStatus(), PausedState);
    QCOMPARE(m_cam->mediaPlayer()->state(), media::PausedState);
    QCOMPARE(m_fake->lastSeek, 2000);

    // stop() goes back to 100 ms of the first member, paused.
    paths.clear();
    m_cam->play();
    QTRY_VERIFY(m_cam->isPlay());
    m_cam->stop();
    QCOMPARE(paths.size(), 1);
    QCOMPARE(paths.at(0).at(0).toString(), a);
    QTRY_COMPARE(m_fake->openedPath, a);
    QTRY_COMPARE(m_cam->mediaPlayer()->state(), media::PausedState);
    QCOMPARE(m_fake->lastSeek, 100);

    // A member started by its index opens at the second the owner set, once; paused
    // (stop() left the trip paused) or playing at its first picture otherwise.
    m_cam->setCurrentOffsetSec(5);
    m_cam->playNextGroupMedia(1);
    QTRY_COMPARE(m_fake->openedPath, b);
    QTRY_COMPARE(m_fake->lastSeek, 5000);
    QTRY_COMPARE(m_cam->mediaPlayer()->state(), media::PausedState);
    m_cam->playNextGroupMedia(2);
    QTRY_COMPARE(m_fake->openedPath, c);
    QTRY_COMPARE(m_fake->lastSeek, 0);
    QTRY_COMPARE(m_cam->mediaPlayer()->state(), media::PausedState);
    m_cam->play();
    QTRY_VERIFY(m_cam->isPlay());
    m_fake->calls.clear();
    m_cam->playNextGroupMedia(1);
    QTRY_COMPARE(m_fake->openedPath, b);
    QTRY_COMPARE(m_fake->calls.filter(QRegularExpression("^seek ")), QStringList{"seek 0"});
    QTRY_VERIFY(m_cam->isPlay());
}

void TestDashcam::tripPositionReports()
{
    const QString a = path("T1.MP4"), b = path("T2.MP4"), c = path("T3.MP4");
    for (const QString &f : {a, b, c})
        QVERIFY(writeCameraFile(f, 62));
    m_fake->autoLoad = true;
    m_fake->statistics = FakePlayerBackend::makeStatistics(61500);
    m_cam->setGroupMedia({url(a), url(b), url(c)}, tripDurations);
    QVector<VideoInfo_t> trip;
    QVERIFY(m_cam->getVideoInfo(trip));
    QTRY_VERIFY(m_cam->mediaPlayer()->isLoaded());
    startPlaying();

    m_cam->setPosition(6200); // starts the second member
    QTRY_COMPARE(m_fake->openedPath, b);
    QTRY_VERIFY(m_cam->isPlay());

    QSignalSpy positions(m_cam, &Dashcam::positionChanged);
    QSignalSpy info(m_cam, &Dashcam::infoChanged);
    emit m_cam->mediaPlayer()->positionChanged(2500);
    QCOMPARE(positions.size(), 1);
    QCOMPARE(positions.at(0).at(0).toTime(), QTime(0, 1, 3));
    QCOMPARE(positions.at(0).at(1).toLongLong(), 63500);
    QCOMPARE(info.size(), 1);
    // Trip second 63 is the second member's third sample.
    QVERIFY(sameSample(info.at(0).at(0).value<VideoInfo_t>(), trip.at(63)));
}

void TestDashcam::tripEnd()
{
    const QString a = path("T1.MP4"), b = path("T2.MP4");
    playTwoFileTrip(a, b);

    QSignalSpy status(m_cam, &Dashcam::PlayStatusChanged);
    QSignalSpy paths(m_cam, &Dashcam::MediaPathChanged);
    m_fake->reachEnd();
    QTRY_COMPARE(m_fake->openedPath, b);
    // The engine plays the next member at once; its start is reported a moment later.
    QTRY_VERIFY(!status.isEmpty() && status.last().at(0).value<MediaPlayerStatus>() == PlayingState);
    QVERIFY(m_cam->isPlay());
    QCOMPARE(paths.size(), 1);
    QCOMPARE(paths.at(0).at(0).toString(), b);
    // A member switch passes through a stop, but not the trip's end.
    QCOMPARE(status.first().at(0).value<MediaPlayerStatus>(), StoppedState);
    QCOMPARE(status.last().at(0).value<MediaPlayerStatus>(), PlayingState);
    QVERIFY(!m_cam->getGroupLastFile());
    // The next member goes to its first picture before it plays: a seek sent once it
    // plays would take back the pictures it has shown meanwhile.
    const QStringList sinceOpened = m_fake->calls.mid(m_fake->calls.lastIndexOf("open " + b));
    const int played = sinceOpened.indexOf("pause 0");
    QVERIFY2(played > 0, qPrintable(sinceOpened.join(", ")));
    QVERIFY2(sinceOpened.mid(0, played).contains("seek 0"), qPrintable(sinceOpened.join(", ")));
    QVERIFY2(sinceOpened.mid(played).filter(QRegularExpression("^seek ")).isEmpty(),
             qPrintable(sinceOpened.join(", ")));

    status.clear();
    paths.clear();
    m_fake->reachEnd();
    QTRY_COMPARE(status.size(), 1);
    QCOMPARE(status.at(0).at(0).value<MediaPlayerStatus>(), StoppedState);
    QVERIFY(m_cam->getGroupLastFile());
    QCOMPARE(paths.size(), 1);
    QCOMPARE(paths.at(0).at(0).toString(), a);
    QVERIFY(!m_cam->mediaPlayer()->isLoaded());

    // play() plays the trip again from its first member.
    startPlaying();
    QCOMPARE(m_fake->openedPath, a);
    QCOMPARE(m_fake->calls.filter(QRegularExpression("^seek ")).last(), QStringLiteral("seek 0"));
}

// Play or Pause given the moment a member ends, before its end report is handled (the
// media player already tells a stopped file): the trip goes on into its next member as
// asked, and never starts again from its first one.
void TestDashcam::playAndPauseAtAMemberEnd_data()
{
    QTest::addColumn<QStringList>("presses");
    QTest::addColumn<bool>("plays");
    QTest::newRow("Pause") << QStringList{"pause"} << false;
    QTest::newRow("Pause, then Play") << QStringList{"pause", "play"} << true;
}

void TestDashcam::playAndPauseAtAMemberEnd()
{
    QFETCH(QStringList, presses);
    QFETCH(bool, plays);
    const QString a = path("T1.MP4"), b = path("T2.MP4");
    playTwoFileTrip(a, b);
    m_fake->calls.clear();
    QSignalSpy paths(m_cam, &Dashcam::MediaPathChanged);
    m_fake->reachEnd();
    QVERIFY(m_cam->playAsked());
    for (const QString &press : presses) {
        if (press == "pause")
            m_cam->pause();
        else
            m_cam->play();
        QCOMPARE(m_cam->playAsked(), press == "play");
    }
    QTRY_COMPARE(m_fake->openedPath, b);
    QTRY_COMPARE(m_cam->isPlay(), plays);
    QTRY_COMPARE(m_cam->currentPosition(), 500);
    QVERIFY2(!m_fake->calls.contains("open " + a), qPrintable(m_fake->calls.join(", ")));
    QCOMPARE(paths.size(), 1);
    QCOMPARE(m_cam->playAsked(), plays);
    // Shown paused once the member's place is sought (the report of the place may come first).
    if (!plays)
        QTRY_VERIFY(m_cam->mediaPlayer()->isPaused());
}

void TestDashcam::tripStepsCrossMembers()
{
    const QString a = path("T1.MP4"), b = path("T2.MP4");
    playTwoFileTrip(a, b);
    QSignalSpy positions(m_cam, &Dashcam::positionChanged);
    QSignalSpy status(m_cam, &Dashcam::PlayStatusChanged);
    const auto lastPosition = [&] { return positions.isEmpty() ? -1 : positions.last().at(1).toLongLong(); };
    const auto lastStatus = [&] {
        return status.isEmpty() ? MediaPlayerStatus(-1) : status.last().at(0).value<MediaPlayerStatus>();
    };

    // Steps onto the first member's last picture (4960 ms; the engine's own step would
    // end the file there, so it is an exact seek), then past it: the second member's
    // first picture, then the one after it, paused, on the trip's axis; each once.
    m_cam->setPosition(492);
    m_fake->finishSeek(4920);
    m_cam->pause();
    QTRY_COMPARE(lastStatus(), PausedState);
    m_fake->calls.clear();
    m_cam->step_n();
    QCOMPARE(calls("(step|seek)"), QStringList{"seek 4960"});
    m_fake->finishSeek();
    QTRY_COMPARE(lastPosition(), 4960);
    m_cam->step_n();
    QTRY_COMPARE(m_fake->openedPath, b);
    QTRY_COMPARE(m_fake->lastSeek, 0);
    m_fake->finishSeek(0);
    QTRY_COMPARE(lastPosition(), 5000);
    QCOMPARE(m_cam->getGroupPlayIndex(), 1);
    m_cam->step_n();
    QTRY_COMPARE(calls("step 1").size(), 1);
    m_fake->finishStep(40);
    QTRY_COMPARE(lastPosition(), 5040);
    QCOMPARE(lastStatus(), PausedState);
    QCOMPARE(m_cam->mediaPlayer()->state(), media::PausedState);

    // Steps asked for faster than they are made cross the boundary too: four back from
    // 5040 end on the first member's last picture but one.
    m_cam->step_p();
    m_cam->step_p();
    m_cam->step_p();
    m_cam->step_p();
    QTRY_COMPARE(m_fake->lastSeek, 0);
    m_fake->finishSeek(0);
    QTRY_COMPARE(m_fake->openedPath, a);
    QTRY_VERIFY(m_cam->mediaPlayer()->isLoaded());
    QTRY_COMPARE(m_fake->lastSeek, 4880);
    m_fake->finishSeek();
    QTRY_COMPARE(lastPosition(), 4880);
    m_cam->step_n();
    QTRY_COMPARE(calls("step 1").size(), 2);
    m_fake->finishStep();
    QTRY_COMPARE(lastPosition(), 4920);
    m_cam->step_n();
    QTRY_COMPARE(m_fake->lastSeek, 4960);
    m_fake->finishSeek();
    m_cam->step_n();
    QTRY_COMPARE(m_fake->openedPath, b);
    QTRY_COMPARE(m_fake->lastSeek, 0);
    m_fake->finishSeek(0);
    QTRY_COMPARE(lastPosition(), 5000);

    // Back across: the first member's last picture, paused.
    m_cam->step_p();
    QTRY_COMPARE(m_fake->openedPath, a);
    QTRY_COMPARE(m_fake->lastSeek, 4960);
    m_fake->finishSeek();
    QTRY_COMPARE(lastPosition(), 4960);
    QCOMPARE(m_cam->currentPosition(), 496);
    QCOMPARE(m_cam->mediaPlayer()->state(), media::PausedState);

    // Play resumes there and plays on to the trip's end.
    m_cam->play();
    QTRY_COMPARE(lastStatus(), PlayingState);
    QCOMPARE(m_fake->openedPath, a);
    m_fake->reachEnd();
    QTRY_COMPARE(m_fake->openedPath, b);
    QTRY_VERIFY(m_cam->isPlay());
    m_fake->reachEnd();
    QTRY_VERIFY(m_cam->getGroupLastFile());

    // A step the engine takes past a member's end after all (its picture's end was not
    // known) shows the next member's first picture, paused.
    m_cam->play();
    QTRY_VERIFY(m_cam->isPlay());
    m_fake->setPosition(1000);
    m_cam->step_n();
    m_fake->reachEnd();
    QTRY_COMPARE(m_fake->openedPath, b);
    QTRY_COMPARE(m_cam->mediaPlayer()->state(), media::PausedState);
    QCOMPARE(m_fake->lastSeek, 0);
}

void TestDashcam::tripPauseWhileAMemberOpens()
{
    // Playing into the next member, Pause the moment it opens: it opens paused, at its
    // start, and stays so.
    const QString a = path("T1.MP4"), b = path("T2.MP4");
    playTwoFileTrip(a, b);
    m_fake->autoLoad = false;
    m_fake->reachEnd();
    QTRY_COMPARE(m_fake->openedPath, b);
    m_cam->pause();
    m_fake->finishLoad(5000);
    QTRY_COMPARE(m_cam->mediaPlayer()->state(), media::PausedState);
    QTRY_COMPARE(m_fake->calls.filter(QRegularExpression("^seek ")).last(), QStringLiteral("seek 0"));
    deliverQueued(4);
    QCOMPARE(m_cam->mediaPlayer()->state(), media::PausedState);
    QVERIFY(m_fake->paused);

    // And Play while a member opens for a still picture plays it from there.
    m_cam->setPosition(200);
    QTRY_COMPARE(m_fake->openedPath, a);
    m_cam->play();
    m_fake->finishLoad(5000);
    QTRY_VERIFY(m_cam->isPlay());
    QTRY_COMPARE(m_fake->lastSeek, 2000);
    QVERIFY(!m_fake->paused);
}

void TestDashcam::tripStillPictureInAMemberThatCannotBeRead_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("seek") << "seek";
    QTest::newRow("step forward") << "step forward";
    QTest::newRow("step back") << "step back";
}

void TestDashcam::tripStillPictureInAMemberThatCannotBeRead()
{
    // A paused seek or step into a member that cannot be read stays paused on the
    // picture shown before, and the notice names the file.
    QFETCH(QString, how);
    const QString a = path("T1.MP4"), gone = path("GONE.MP4"), c = path("T3.MP4");
    QVERIFY(writeCameraFile(a, 5));
    QVERIFY(writeCameraFile(c, 5));
    m_fake->autoLoad = true;
    m_fake->autoSeek = true;
    m_fake->statistics = FakePlayerBackend::makeStatistics(5000);
    const bool back = how == "step back";
    m_cam->setGroupMedia(back ? QVector<QUrl>{url(gone), url(c)} : QVector<QUrl>{url(a), url(gone), url(c)},
                         back ? QVector<QTime>{ms(5000), ms(5000)}
                              : QVector<QTime>{ms(5000), ms(5000), ms(5000)});
    if (back) {
        m_cam->setPosition(500);
        QTRY_COMPARE(m_fake->openedPath, c);
    }
    QTRY_VERIFY(m_cam->mediaPlayer()->isLoaded());
    const QString shown = m_fake->openedPath;
    m_cam->setPosition(back ? 500 : 300);
    QTRY_COMPARE(m_cam->mediaPlayer()->state(), media::PausedState);
    QTRY_VERIFY(!m_cam->mediaPlayer()->seekPending());
    const qint64 before = m_cam->mediaPlayer()->position();

    QSignalSpy status(m_cam, &Dashcam::PlayStatusChanged);
    if (how == "seek") {
        m_cam->setPosition(700);
    } else if (how == "step forward") {
        m_cam->setPosition(496);
        QTRY_VERIFY(!m_cam->mediaPlayer()->seekPending());
        m_cam->step_n();
    } else {
        m_cam->setPosition(500);
        QTRY_VERIFY(!m_cam->mediaPlayer()->seekPending());
        m_cam->step_p();
    }
    QTRY_VERIFY(m_cam->widget()->noticeLabel() &&
                m_cam->widget()->noticeLabel()->text().contains(QStringLiteral("GONE.MP4")));
    QTRY_COMPARE(m_fake->openedPath, shown);
    QTRY_COMPARE(m_cam->mediaPlayer()->state(), media::PausedState);
    QTRY_VERIFY(!m_cam->mediaPlayer()->seekPending());
    if (how != "seek")
        QCOMPARE(m_cam->mediaPlayer()->position(), how == "step forward" ? 4960 : 0);
    else
        QCOMPARE(m_cam->mediaPlayer()->position(), before);
    deliverQueued(4);
    QVERIFY(m_fake->paused);
    for (const auto &s : status)
        QVERIFY(s.at(0).value<MediaPlayerStatus>() != PlayingState);
}

void TestDashcam::tripFractionalMembers()
{
    // Members of 6.5 s hold 6 s of the trip's axis each: the pictures past 6 s count as
    // the member's last moment on it, and Play after a step back across the boundary
    // resumes at the picture shown, in the first member.
    const QString a = path("T1.MP4"), b = path("T2.MP4");
    for (const QString &f : {a, b})
        QVERIFY(writeCameraFile(f, 7));
    m_fake->autoLoad = true;
    m_fake->autoSeek = true;
    m_fake->statistics = FakePlayerBackend::makeStatistics(6500);
    m_cam->setGroupMedia({url(a), url(b)}, {ms(6500), ms(6500)});
    QTRY_VERIFY(m_cam->mediaPlayer()->isLoaded());
    QSignalSpy positions(m_cam, &Dashcam::positionChanged);
    const auto lastPosition = [&] { return positions.isEmpty() ? -1 : positions.last().at(1).toLongLong(); };
    m_cam->setPosition(600);
    QTRY_COMPARE(m_fake->openedPath, b);
    QTRY_COMPARE(lastPosition(), 6000);
    m_cam->step_p();
    QTRY_COMPARE(m_fake->openedPath, a);
    QTRY_COMPARE(m_fake->lastSeek, 6460);
    QTRY_COMPARE(lastPosition(), 5999);
    QCOMPARE(m_cam->currentPosition(), 599);

    m_fake->calls.clear();
    m_cam->play();
    QTRY_VERIFY(m_cam->isPlay());
    QCOMPARE(m_fake->openedPath, a);
    QCOMPARE(calls("(seek|open)"), QStringList());
}

void TestDashcam::tripSeekPastTheEndStaysInTheLastFile()
{
    const QString a = path("T1.MP4"), b = path("T2.MP4");
    playTwoFileTrip(a, b);

    m_cam->setCurrentStopSec(0);
    m_cam->setPosition(99999);
    QTRY_COMPARE(m_fake->openedPath, b);
    QTRY_VERIFY(m_cam->isPlay());
    QCOMPARE(m_cam->getGroupPlayIndex(), 1);
    // The start seek asks for a place past the member; the engine is never
    // asked for more than the file holds.
    QVERIFY(m_fake->lastSeek <= 5000);
    m_cam->setPosition(99999);
    QCOMPARE(m_cam->getGroupPlayIndex(), 1);
    QVERIFY(m_fake->lastSeek <= 5000);
}

void TestDashcam::tripSkipsAMemberThatCannotBeOpened()
{
    const QString a = path("T1.MP4"), gone = path("GONE.MP4"), c = path("T3.MP4");
    QVERIFY(writeCameraFile(a, 5));
    QVERIFY(writeCameraFile(c, 5));
    m_fake->autoLoad = true;
    m_fake->statistics = FakePlayerBackend::makeStatistics(5000);
    m_cam->setGroupMedia({url(a), url(gone), url(c)}, {ms(5000), ms(5000), ms(5000)});
    QTRY_VERIFY(m_cam->mediaPlayer()->isLoaded());
    startPlaying();

    QSignalSpy paths(m_cam, &Dashcam::MediaPathChanged);
    QSignalSpy status(m_cam, &Dashcam::PlayStatusChanged);
    m_fake->reachEnd();
    QTRY_COMPARE(m_fake->openedPath, c);
    // Its start reported (a start still on its way would belong to the next
    // request below).
    QTRY_VERIFY(!status.isEmpty() && status.last().at(0).value<MediaPlayerStatus>() == PlayingState);
    QVERIFY(m_cam->isPlay());
    QCOMPARE(paths.size(), 2);
    QCOMPARE(paths.at(0).at(0).toString(), gone);
    QCOMPARE(paths.at(1).at(0).toString(), c);
    QCOMPARE(m_fake->calls.filter(QRegularExpression("^seek ")).last(), QStringLiteral("seek 0"));
    QVERIFY(!m_cam->getGroupLastFile());

    // A trip whose first member is gone starts with the next one.
    m_cam->setGroupMedia({url(gone), url(c)}, {ms(5000), ms(5000)});
    QTRY_COMPARE(m_cam->mediaPlayer()->mediaStatus(), media::InvalidMedia);
    m_cam->play();
    QTRY_COMPARE(m_fake->openedPath, c);
    QTRY_VERIFY(m_cam->isPlay());
}

void TestDashcam::tripLoadedOverOneOfItsMembers()
{
    const QString a = path("T1.MP4"), b = path("T2.MP4");
    for (const QString &f : {a, b})
        QVERIFY(writeCameraFile(f, 5));
    loadSingle(b, 5000);
    startPlaying();

    // The trip takes its first member at once, without passing through a
    // start of it from the file that was playing.
    QSignalSpy paths(m_cam, &Dashcam::MediaPathChanged);
    m_cam->setGroupMedia({url(a), url(b)}, {ms(5000), ms(5000)});
    QTRY_VERIFY(m_cam->mediaPlayer()->isLoaded());
    deliverQueued(8); // no other file may follow (the fake engine works through the queue)
    QCOMPARE(paths.size(), 1);
    QCOMPARE(paths.at(0).at(0).toString(), a);
    QVERIFY(!m_cam->mediaPlayer()->isPlaying());
}

void TestDashcam::tripRequestedWhileReportsOfTheFileBeforeAreQueued_data()
{
    QTest::addColumn<bool>("ended");
    QTest::addColumn<bool>("firstMemberGone");
    // The file before had just started (its start report on its way) or had
    // just reached its end as a trip member; the new trip's first member
    // plays, or is skipped when it is gone.
    QTest::newRow("start queued, first member gone") << false << true;
    QTest::newRow("start queued") << false << false;
    QTest::newRow("end queued") << true << false;
    QTest::newRow("end queued, first member gone") << true << true;
}

void TestDashcam::tripRequestedWhileReportsOfTheFileBeforeAreQueued()
{
    QFETCH(bool, ended);
    QFETCH(bool, firstMemberGone);
    const QString x = path("X1.MP4"), y = path("X2.MP4");
    const QString a = path(firstMemberGone ? "GONE.MP4" : "T1.MP4"), b = path("T2.MP4"), c = path("T3.MP4");
    for (const QString &f : {x, y, b, c})
        QVERIFY(writeCameraFile(f, 5));
    if (!firstMemberGone)
        QVERIFY(writeCameraFile(a, 5));
    m_fake->statistics = FakePlayerBackend::makeStatistics(5000);
    m_fake->autoLoad = true;
    if (ended) {
        playTwoFileTrip(x, y);
    } else {
        loadSingle(x, 5000);
        QVERIFY(m_cam->mediaPlayer()->isLoaded());
    }

    // What the players reported as playing, and when.
    QStringList playingFiles;
    connect(m_cam, &Dashcam::PlayStatusChanged, this, [&](MediaPlayerStatus s) {
        if (s == PlayingState)
            playingFiles << m_cam->mediaPlayer()->file();
    });
    // The report is queued; the request follows before it is delivered.
    if (ended)
        m_fake->reachEnd();
    else
        m_cam->play();
    m_cam->setGroupMedia({url(a), url(b), url(c)}, {ms(5000), ms(5000), ms(5000)});
    m_cam->play();

    const QString first = firstMemberGone ? b : a;
    QTRY_VERIFY(m_cam->isPlay());
    QTRY_VERIFY(!playingFiles.isEmpty()); // its start reported
    deliverQueued(8); // no other start may be reported (the fake engine works through the queue)
    QCOMPARE(m_fake->openedPath, first);
    QCOMPARE(m_cam->getMediaPath(), first);
    QCOMPARE(playingFiles, QStringList{first});
    QVERIFY(m_cam->isPlay());
}

QTEST_MAIN(TestDashcam)
void TestDashcam::requestsAtTheStartStand_data()
{
    QTest::addColumn<QString>("recording");
    QTest::addColumn<QString>("moment");
    QTest::addColumn<QString>("request");
    // A file or a trip started by Play, and a trip's next member reached by playing;
    // the request comes at one of the reports of the start, before the rest of the start
    // is handled.
    for (const char *recording : {"file", "trip", "next member"})
        for (const char *moment : {"state", "start", "first position"})
            for (const char *request : {"click", "step", "Space"})
                QTest::addRow("%s, %s, %s", recording, moment, request) << recording << moment << request;
}

void TestDashcam::requestsAtTheStartStand()
{
    // A recording's start is one request among the user's, in their order: what is
    // asked after it stands.
    QFETCH(QString, recording);
    QFETCH(QString, moment);
    QFETCH(QString, request);
    const QString a = path("S1.MP4"), b = path("S2.MP4");
    for (const QString &f : {a, b})
        QVERIFY(writeCameraFile(f, 5));
    m_fake->autoLoad = true;
    m_fake->autoSeek = true;
    m_fake->statistics = FakePlayerBackend::makeStatistics(5000);
    qint64 memberStart = 0; // on the trip's time axis
    if (recording == "file") {
        loadSingle(a, 5000);
    } else {
        m_cam->setGroupMedia({url(a), url(b)}, {ms(5000), ms(5000)});
        QTRY_VERIFY(m_cam->mediaPlayer()->isLoaded());
        if (recording == "next member") {
            startPlaying();
            memberStart = 5000;
        }
    }

    media::Player *player = m_cam->mediaPlayer();
    bool asked = false;
    const qint64 clicked = memberStart + 2500;
    const auto ask = [&] {
        if (std::exchange(asked, true))
            return;
        if (request == "click")
            m_cam->setPosition(int(clicked / 10));
        else if (request == "step")
            m_cam->step_n();
        else
            m_cam->pause();
    };
    QList<QMetaObject::Connection> hooks;
    hooks << connect(player, &media::Player::stateChanged, this, [&](media::State state) {
        if (moment == "state" && state == media::PlayingState)
            ask();
    });
    hooks << connect(player, &media::Player::started, this, [&] {
        if (moment == "start")
            ask();
    });
    hooks << connect(player, &media::Player::positionChanged, this, [&] {
        if (moment == "first position" && player->state() == media::PlayingState)
            ask();
    });
    const auto unhook = qScopeGuard([&] {
        for (const QMetaObject::Connection &c : hooks)
            disconnect(c);
    });
    QSignalSpy positions(m_cam, &Dashcam::positionChanged);
    if (recording == "next member") {
        m_fake->reachEnd();
        QTRY_COMPARE(m_fake->openedPath, b);
    } else {
        m_cam->play();
    }
    QTRY_VERIFY(asked);
    QTRY_VERIFY(!player->seekPending() && !player->stepPending() && !m_cam->isOpeningMember());
    deliverQueued(8); // nothing asked before may come after (the fake engine works through the queue)

    QCOMPARE(m_fake->openedPath, recording == "file" ? a : (recording == "trip" ? a : b));
    QVERIFY(!positions.isEmpty());
    const qint64 shown = positions.last().at(1).toLongLong();
    if (request == "click") {
        QCOMPARE(player->state(), media::PlayingState);
        QCOMPARE(m_fake->lastSeek, clicked - memberStart);
        QCOMPARE(shown, clicked);
    } else if (request == "step") {
        // One picture past the start (a member's start is 10 ms in: its first picture).
        QCOMPARE(player->state(), media::PausedState);
        QVERIFY(m_fake->paused);
        QVERIFY2(shown >= memberStart + 30 && shown <= memberStart + 50, qPrintable(QString::number(shown)));
    } else {
        QCOMPARE(player->state(), media::PausedState);
        QVERIFY(m_fake->paused);
        QVERIFY2(shown <= memberStart + 10, qPrintable(QString::number(shown)));
    }
    QVERIFY(!m_cam->playAsked() || request == "click");
}

#include "tst_dashcam.moc"
