// The player object end to end on the real engine: short clips made with
// ffmpeg, carrying appended Novatek telemetry made by the fixture builder.
#include <QtTest>

#include "camerafixtures.h"
#include "dashcam.h"
#include "media/player.h"
#include "media/videooutput.h"
#include "videowidget.h"

#include <QImageReader>
#include <QLabel>
#include <QRandomGenerator>

using namespace CameraFixtures;

namespace {

const int novatek = 7;

// One second of video and its sample, as seen together by a receiver.
struct Shown {
    qint64 second;
    VideoInfo_t sample;
};

} // namespace

class TestDashcamMpv : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void samplesFollowThePlayingSecond();
    void tripCrossesItsMemberBoundary();
    void undecodableFileDoesNotStallTheQueue();
    void unreadableFilesAreNamedOverThePicture();
    void pausedPictureIsTaken();

private:
    // A clip of `seconds` seconds with one telemetry sample per second, the
    // first at `start`.
    void makeCameraClip(const QString &path, int seconds, const QDateTime &start);
    // Records, for every position report that carried a sample, the second it
    // was reported for.
    void recordShown(Dashcam &cam, QVector<Shown> &shown);

    QTemporaryDir m_dir;
};

void TestDashcamMpv::initTestCase()
{
    QVERIFY(m_dir.isValid());
}

void TestDashcamMpv::makeCameraClip(const QString &path, int seconds, const QDateTime &start)
{
    QProcess ffmpeg;
    ffmpeg.start("ffmpeg", {"-hide_banner", "-loglevel", "error", "-y", "-f", "lavfi", "-i",
                            QStringLiteral("testsrc=size=320x240:rate=25:duration=%1").arg(seconds), "-c:v",
                            "libx264", "-preset", "ultrafast", "-pix_fmt", "yuv420p", "-g", "25", path});
    QVERIFY2(ffmpeg.waitForFinished(120000), "ffmpeg did not finish");
    QVERIFY2(ffmpeg.exitStatus() == QProcess::NormalExit && ffmpeg.exitCode() == 0,
             ffmpeg.readAllStandardError().constData());

    QVector<QByteArray> records;
    for (const Sample &s : track(seconds, start))
        records.append(novatekRecordBytes(novatekFromSample(s, novatek), novatek));
    QVERIFY(appendNovatekTelemetry(path, novatek, records));
}

void TestDashcamMpv::recordShown(Dashcam &cam, QVector<Shown> &shown)
{
    auto pending = std::make_shared<QVector<VideoInfo_t>>();
    connect(&cam, &Dashcam::infoChanged, this, [pending](VideoInfo_t v) { pending->append(v); });
    connect(&cam, &Dashcam::positionChanged, this, [pending, &shown](QTime, qlonglong pos) {
        // A sample travels just before the position report it belongs to.
        for (const VideoInfo_t &v : *pending)
            shown.append({pos / 1000, v});
        pending->clear();
    });
}

void TestDashcamMpv::samplesFollowThePlayingSecond()
{
    const QString clip = m_dir.filePath("REC_0001_F.MP4");
    makeCameraClip(clip, 4, QDateTime(QDate(2024, 7, 5), QTime(9, 5, 3)));

    Dashcam cam;
    QSignalSpy described(&cam, &Dashcam::fileInfoChanged);
    QSignalSpy partners(&cam, &Dashcam::subMedaiTriggerd);
    QVERIFY(cam.setMedia({QUrl::fromLocalFile(clip)}));
    QCOMPARE(partners.at(0).at(0).toUrl(), QUrl::fromLocalFile(m_dir.filePath("REC_0001_R.MP4")));
    QVERIFY(described.wait(30000));
    const FileInfo_t info = described.at(0).at(0).value<FileInfo_t>();
    QCOMPARE(info.durationText, QString("00:00:04"));
    QCOMPARE(info.resolution, QString("320x240"));
    QCOMPARE(info.fileName, QString("REC_0001_F.MP4"));

    QVector<VideoInfo_t> samples;
    QVERIFY(cam.getVideoInfo(samples));
    QCOMPARE(samples.size(), 4);

    QVector<Shown> shown;
    recordShown(cam, shown);
    QSignalSpy status(&cam, &Dashcam::PlayStatusChanged);
    cam.play();
    QTRY_VERIFY_WITH_TIMEOUT(
        !status.isEmpty() && status.last().at(0).value<MediaPlayerStatus>() == StoppedState, 40000);

    // Every sample shown is the one of the second being played.
    QVERIFY(!shown.isEmpty());
    QList<qint64> seconds;
    for (const Shown &s : shown) {
        QVERIFY(s.second >= 0);
        if (s.second >= samples.size()) {
            // A report at the very end, past the last sample.
            QCOMPARE(s.sample.gpsTime, QString());
            continue;
        }
        QCOMPARE(s.sample.gpsTime, samples.at(int(s.second)).gpsTime);
        QCOMPARE(s.sample.latitudeDec, samples.at(int(s.second)).latitudeDec);
        if (s.second >= 2)
            seconds << s.second;
    }
    // From second 2 on, each new second is shown once, moving forward (a
    // busy machine may skip a second's reports altogether).
    QVERIFY(!seconds.isEmpty());
    for (int i = 1; i < seconds.size(); ++i)
        QVERIFY(seconds.at(i) > seconds.at(i - 1));
}

void TestDashcamMpv::tripCrossesItsMemberBoundary()
{
    const QString first = m_dir.filePath("TRIP_0001_F.MP4");
    const QString second = m_dir.filePath("TRIP_0002_F.MP4");
    makeCameraClip(first, 3, QDateTime(QDate(2024, 7, 5), QTime(10, 0, 0)));
    makeCameraClip(second, 3, QDateTime(QDate(2024, 7, 5), QTime(11, 0, 0)));

    Dashcam cam;
    QSignalSpy duration(&cam, &Dashcam::durationChanged);
    QSignalSpy paths(&cam, &Dashcam::MediaPathChanged);
    cam.setGroupMedia({QUrl::fromLocalFile(first), QUrl::fromLocalFile(second)},
                      {QTime(0, 0, 3), QTime(0, 0, 3)});
    QCOMPARE(duration.at(0).at(0).toTime(), QTime(0, 0, 6));
    QVector<VideoInfo_t> trip;
    QVERIFY(cam.getVideoInfo(trip));
    QCOMPARE(trip.size(), 6);
    QTRY_VERIFY_WITH_TIMEOUT(cam.mediaPlayer()->isLoaded(), 30000);

    QVector<Shown> shown;
    recordShown(cam, shown);
    QSignalSpy positions(&cam, &Dashcam::positionChanged);
    cam.play();
    QTRY_VERIFY_WITH_TIMEOUT(cam.getGroupLastFile(), 60000);

    // The members were taken in turn, and the trip's end hands back the first.
    QStringList taken;
    for (const auto &args : paths)
        taken << args.at(0).toString();
    QCOMPARE(taken, (QStringList{first, second, first}));

    // Positions of the second member are on the trip's axis.
    qint64 last = 0;
    for (const auto &args : positions)
        last = qMax(last, args.at(1).toLongLong());
    QVERIFY2(last >= 3000 && last <= 6100, qPrintable(QString::number(last)));

    // Samples of both members were shown at their trip seconds, the second
    // member's own times included.
    bool sawSecondMember = false;
    for (const Shown &s : shown) {
        QVERIFY(s.second >= 0);
        if (s.second >= trip.size()) {
            QCOMPARE(s.sample.gpsTime, QString());
            continue;
        }
        QCOMPARE(s.sample.gpsTime, trip.at(int(s.second)).gpsTime);
        if (s.second >= 3)
            sawSecondMember = true;
    }
    QVERIFY(sawSecondMember);
    QVERIFY(trip.at(3).gpsTime != trip.at(2).gpsTime);
}

void TestDashcamMpv::undecodableFileDoesNotStallTheQueue()
{
    // Telemetry in a file the engine cannot decode, then a good clip.
    const QString broken = m_dir.filePath("BROKEN_F.MP4");
    QVector<QByteArray> records;
    for (const Sample &s : track(3))
        records.append(novatekRecordBytes(novatekFromSample(s, novatek), novatek));
    QVERIFY(writeNovatekFile(broken, novatek, records));
    const QString good = m_dir.filePath("GOOD_F.MP4");
    makeCameraClip(good, 2, QDateTime(QDate(2024, 7, 5), QTime(12, 0, 0)));

    Dashcam cam;
    QSignalSpy described(&cam, &Dashcam::fileInfoChanged);
    QSignalSpy info(&cam, &Dashcam::infoChanged);
    QVERIFY(cam.setMedia({QUrl::fromLocalFile(broken), QUrl::fromLocalFile(good)}));
    QVERIFY(described.wait(30000));
    QCOMPARE(described.size(), 1);
    QCOMPARE(described.at(0).at(0).value<FileInfo_t>().filePath, good);
    QCOMPARE(cam.getMediaPath(), good);
    // The failed file gave one empty sample.
    QCOMPARE(info.size(), 1);
    QCOMPARE(info.at(0).at(0).value<VideoInfo_t>().gpsTime, QString());
}

void TestDashcamMpv::unreadableFilesAreNamedOverThePicture()
{
    // An empty file and random bytes named like a camera's video, then a
    // good clip.
    const QString empty = m_dir.filePath("EMPTY_F.MOV");
    const QString noise = m_dir.filePath("NOISE_F.MOV");
    const QString good = m_dir.filePath("FINE_F.MP4");
    QVERIFY(QFile(empty).open(QIODevice::WriteOnly));
    {
        QFile f(noise);
        QVERIFY(f.open(QIODevice::WriteOnly));
        QByteArray bytes(256 * 1024, '\0');
        QRandomGenerator rng(17);
        for (char &b : bytes)
            b = char(rng.bounded(256));
        f.write(bytes);
    }
    makeCameraClip(good, 2, QDateTime(QDate(2024, 7, 5), QTime(12, 0, 0)));

    Dashcam cam;
    cam.widget()->resize(640, 360);
    cam.widget()->show();
    QSignalSpy partners(&cam, &Dashcam::subMedaiTriggerd);
    QSignalSpy described(&cam, &Dashcam::fileInfoChanged);
    QVERIFY(
        cam.setMedia({QUrl::fromLocalFile(empty), QUrl::fromLocalFile(noise), QUrl::fromLocalFile(good)}));
    QVERIFY(described.wait(30000));
    QCOMPARE(described.at(0).at(0).value<FileInfo_t>().filePath, good);

    // No partner is looked for a file that cannot be read; the good one's is.
    QStringList asked;
    for (const auto &args : partners)
        asked << args.at(0).toUrl().toString();
    QCOMPARE(asked, (QStringList{"file:///", "file:///",
                                 QUrl::fromLocalFile(m_dir.filePath("FINE_R.MP4")).toString()}));

    // Both bad files are named with their reason, over the picture; the good
    // file of the same request leaves the notice in place.
    QLabel *notice = cam.widget()->noticeLabel();
    QVERIFY(notice);
    QVERIFY(notice->isVisible());
    QCOMPARE(notice->text(), QString("Could not read 2 files:\n"
                                     "EMPTY_F.MOV: the file is empty\n"
                                     "NOISE_F.MOV: it is not a video file the player can read"));
    QVERIFY(cam.widget()->rect().contains(notice->geometry()));
    QVERIFY(notice->testAttribute(Qt::WA_TransparentForMouseEvents));

    // One bad file alone: one line.
    QVERIFY(cam.setMedia({QUrl::fromLocalFile(empty)}));
    QTRY_COMPARE_WITH_TIMEOUT(notice->text(), QString("Could not read EMPTY_F.MOV: the file is empty."),
                              30000);

    // The next request that plays takes the notice away.
    QVERIFY(cam.setMedia({QUrl::fromLocalFile(good)}));
    QTRY_VERIFY_WITH_TIMEOUT(notice->isHidden(), 30000);
    QCOMPARE(cam.mediaPlayer()->mediaStatus(), media::LoadedMedia);
}

void TestDashcamMpv::pausedPictureIsTaken()
{
    const QString clip = m_dir.filePath("SNAP_F.MP4");
    makeCameraClip(clip, 3, QDateTime(QDate(2024, 7, 5), QTime(13, 0, 0)));
    Dashcam cam;
    QSignalSpy status(&cam, &Dashcam::PlayStatusChanged);
    QVERIFY(cam.setMedia({QUrl::fromLocalFile(clip)}));
    QTRY_VERIFY_WITH_TIMEOUT(cam.mediaPlayer()->isLoaded(), 30000);
    QVERIFY(!cam.capture("loaded.jpg")); // loaded, never started

    cam.play();
    QTRY_VERIFY_WITH_TIMEOUT(cam.isPlay() && cam.mediaPlayer()->position() > 300, 30000);
    cam.pause();
    QTRY_VERIFY_WITH_TIMEOUT(
        !status.isEmpty() && status.last().at(0).value<MediaPlayerStatus>() == PausedState, 30000);
    QVERIFY(cam.capture("paused.jpg"));
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(m_dir.filePath("paused.jpg")), 30000);
    QCOMPARE(QImageReader(m_dir.filePath("paused.jpg")).size(), QSize(320, 240));

    cam.releaseMedia();
    QVERIFY(!cam.capture("stopped.jpg"));
}

QTEST_MAIN(TestDashcamMpv)
#include "tst_dashcam_mpv.moc"
