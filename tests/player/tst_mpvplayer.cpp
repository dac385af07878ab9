// The libmpv engine end to end, on short clips made with ffmpeg.
#include <QtTest>

#include <cmath>

#include <QProcess>
#include <QWidget>

#include "media/audiooutput.h"
#include "media/framerenderer.h"
#include "media/mediaprobe.h"
#include "media/player.h"
#include "media/videocapture.h"
#include "media/videooutput.h"

using media::Player;

namespace {

const int kTimeout = 30000;

QStringList g_warnings;
QtMessageHandler g_previousHandler = nullptr;

void collectWarnings(QtMsgType type, const QMessageLogContext &context, const QString &msg)
{
    if (type >= QtWarningMsg && context.category && QByteArray(context.category) == "zentrok.media")
        g_warnings << msg;
    g_previousHandler(type, context, msg);
}

// Asks the engine for a frame of the file it holds and waits for the answer, which
// comes after everything the engine had to tell before it; then delivers what that
// queued. No clock is involved.
void engineRoundTrip(Player &player)
{
    QSignalSpy captured(player.videoCapture(), &media::VideoCapture::imageCaptured);
    QSignalSpy notCaptured(player.videoCapture(), &media::VideoCapture::failed);
    player.videoCapture()->capture();
    QTRY_VERIFY_WITH_TIMEOUT(captured.count() + notCaptured.count() == 1, kTimeout);
    deliverQueued();
}

// Bytes this process has read through system calls so far (the page cache's included).
qint64 bytesReadByProcess()
{
    QFile io("/proc/self/io");
    if (!io.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : io.readAll().split('\n'))
        if (line.startsWith("rchar:"))
            return line.mid(6).trimmed().toLongLong();
    return -1;
}

bool isRed(QRgb c)
{
    return qRed(c) > 180 && qGreen(c) < 90 && qBlue(c) < 90;
}
bool isBlue(QRgb c)
{
    return qBlue(c) > 180 && qRed(c) < 90 && qGreen(c) < 90;
}
bool isGreen(QRgb c)
{
    return qGreen(c) > 90 && qRed(c) < 90 && qBlue(c) < 90;
}

// Two seconds of red pictures, then two of blue ones, a key frame every second. With
// grain, each picture carries a still grain: a key frame of a large picture then takes its
// time to decode, as a camera's does.
bool makeRedThenBlue(const QString &path, const QString &size = QStringLiteral("320x240"), bool grain = false)
{
    if (QFile::exists(path))
        return true;
    QProcess ffmpeg;
    ffmpeg.start("ffmpeg", {"-hide_banner",
                            "-loglevel",
                            "error",
                            "-y",
                            "-f",
                            "lavfi",
                            "-i",
                            "color=c=red:s=" + size + ":r=25:d=2",
                            "-f",
                            "lavfi",
                            "-i",
                            "color=c=blue:s=" + size + ":r=25:d=2",
                            "-filter_complex",
                            QStringLiteral("[0][1]concat=n=2:v=1:a=0") + (grain ? ",noise=alls=12" : ""),
                            "-c:v",
                            "libx264",
                            "-preset",
                            "ultrafast",
                            "-pix_fmt",
                            "yuv420p",
                            "-g",
                            "25",
                            path});
    return ffmpeg.waitForFinished(120000) && ffmpeg.exitStatus() == QProcess::NormalExit &&
           ffmpeg.exitCode() == 0;
}

} // namespace

class TestMpvPlayer : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void loadDeliversStatisticsBeforeDuration();
    void refusesWhatCannotBePlayed_data();
    void refusesWhatCannotBePlayed();
    void soundPastTheProbe_data();
    void soundPastTheProbe();
    void soundSearchReadsABoundedPart();
    void goodFileRightAfterBadOneLoads();
    void fileReplacedBeforeTheEngineStartedIt();
    void playReportsPositionsAlsoWhilePaused();
    void seekAndStepWhilePaused();
    void quickStepsAreEachMade();
    void playRightAfterStepsPlays();
    void seekRightAfterLoadingReachesItsPosition();
    void endOfFileStopsWithEndOfMedia();
    void volumeRoundTrips();
    void regionOfInterestAndCapture();
    void loadedFileShowsItsFirstVisiblePicture();
    void pictureTheEngineTookUpItselfIsShown_data();
    void pictureTheEngineTookUpItselfIsShown();
    void fileOpenedKeepingThePictureShowsOnlyThePictureSought_data();
    void fileOpenedKeepingThePictureShowsOnlyThePictureSought();
    void picturesComeAtTheSizeShown();
    void hiddenPictureCostsNoRendering();

private:
    void loadClip(Player &player);
    QTemporaryDir m_dir;
    QString m_clip;
};

void TestMpvPlayer::initTestCase()
{
    g_previousHandler = qInstallMessageHandler(collectWarnings);
    QVERIFY(m_dir.isValid());
    m_clip = m_dir.filePath("clip_F.mp4");
    // 3 s, 25 fps, 320x240: left half red with a green band at the top, right
    // half blue; a sine tone. The
    // MP4 muxer writes one creation time into the movie header and into each
    // stream's header.
    QProcess ffmpeg;
    ffmpeg.start("ffmpeg", {"-hide_banner",
                            "-loglevel",
                            "error",
                            "-y",
                            "-f",
                            "lavfi",
                            "-i",
                            "color=c=red:s=320x240:r=25:d=3,"
                            "drawbox=x=160:y=0:w=160:h=240:color=blue:t=fill,"
                            "drawbox=x=0:y=0:w=160:h=40:color=green:t=fill",
                            "-f",
                            "lavfi",
                            "-i",
                            "sine=frequency=440:duration=3",
                            "-c:v",
                            "libx264",
                            "-preset",
                            "ultrafast",
                            "-pix_fmt",
                            "yuv420p",
                            "-g",
                            "25",
                            "-c:a",
                            "aac",
                            "-shortest",
                            "-metadata",
                            "creation_time=2019-05-04T10:11:12.000000Z",
                            "-metadata:s:v:0",
                            "creation_time=2019-05-04T10:11:12.000000Z",
                            m_clip});
    QVERIFY2(ffmpeg.waitForFinished(120000), "ffmpeg did not finish");
    QVERIFY2(ffmpeg.exitStatus() == QProcess::NormalExit && ffmpeg.exitCode() == 0,
             ffmpeg.readAllStandardError().constData());

    // Blank the movie header's times so that only the streams carry the
    // creation time, as some cameras write it.
    {
        QFile f(m_clip);
        QVERIFY(f.open(QIODevice::ReadWrite));
        QByteArray data = f.readAll();
        const int mvhd = data.indexOf("mvhd");
        QVERIFY(mvhd > 0);
        QCOMPARE(int(data.at(mvhd + 4)), 0); // version 0: two 32-bit times follow the flags
        QVERIFY(f.seek(mvhd + 8));
        f.write(QByteArray(8, '\0'));
    }

    QFile garbage(m_dir.filePath("garbage.mp4"));
    QVERIFY(garbage.open(QIODevice::WriteOnly));
    QByteArray noise(64 * 1024, '\0');
    for (int i = 0; i < noise.size(); ++i)
        noise[i] = char((i * 7919 + 13) % 251);
    garbage.write(noise);
    garbage.close();

    QFile clip(m_clip);
    QVERIFY(clip.open(QIODevice::ReadOnly));
    QFile truncated(m_dir.filePath("truncated.mp4"));
    QVERIFY(truncated.open(QIODevice::WriteOnly));
    truncated.write(clip.read(4000)); // the index sits at the end and is lost

    QFile empty(m_dir.filePath("empty.mp4"));
    QVERIFY(empty.open(QIODevice::WriteOnly));
}

void TestMpvPlayer::cleanupTestCase()
{
    qInstallMessageHandler(g_previousHandler);
}

void TestMpvPlayer::loadClip(Player &player)
{
    QSignalSpy duration(&player, &Player::durationChanged);
    player.setFile(m_clip);
    QVERIFY(player.load());
    QTRY_VERIFY_WITH_TIMEOUT(duration.count() == 1, kTimeout);
}

void TestMpvPlayer::loadDeliversStatisticsBeforeDuration()
{
    Player player;
    QStringList order;
    media::Statistics atDuration;
    connect(&player, &Player::loaded, this, [&] { order << "loaded"; });
    connect(&player, &Player::mediaStatusChanged, this,
            [&](media::MediaStatus s) { order << QStringLiteral("status %1").arg(int(s)); });
    connect(&player, &Player::durationChanged, this, [&](qint64) {
        order << "duration";
        atDuration = player.statistics();
    });
    QSignalSpy positions(&player, &Player::positionChanged);
    QSignalSpy duration(&player, &Player::durationChanged);

    player.setFile(m_clip);
    QVERIFY(player.load());
    QTRY_VERIFY_WITH_TIMEOUT(duration.count() == 1, kTimeout);
    QCOMPARE(order, (QStringList{"status 2", "loaded", "status 3", "duration"}));
    QVERIFY(qAbs(duration.at(0).at(0).toLongLong() - 3000) <= 100);
    QCOMPARE(atDuration.video_only.width, 320);
    QCOMPARE(atDuration.video_only.height, 240);
    QCOMPARE(atDuration.video.metadata.value("creation_time"), QString("2019-05-04T10:11:12.000000Z"));
    QVERIFY(!atDuration.metadata.contains("creation_time")); // not the container's
    QVERIFY(player.isLoaded());
    QCOMPARE(player.state(), media::StoppedState);
    QCOMPARE(player.errorString(), QString());
    // No report may arrive in this window: a fixed time is the check.
    QTest::qWait(500);
    QVERIFY(positions.isEmpty()); // loaded, not playing
}

void TestMpvPlayer::refusesWhatCannotBePlayed_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("why");
    QTest::newRow("root") << "/"
                          << "no file was given";
    QTest::newRow("folder") << "@dir"
                            << "it is a folder, not a file";
    QTest::newRow("missing") << "missing.mp4"
                             << "the file does not exist";
    QTest::newRow("empty") << "empty.mp4"
                           << "the file is empty";
    QTest::newRow("garbage") << "garbage.mp4"
                             << "it is not a video file the player can read";
    QTest::newRow("truncated") << "truncated.mp4"
                               << "it is not a video file the player can read";
}

void TestMpvPlayer::refusesWhatCannotBePlayed()
{
    QFETCH(QString, file);
    QFETCH(QString, why);
    if (file == "@dir")
        file = m_dir.path();
    else if (!file.startsWith('/'))
        file = m_dir.filePath(file);
    Player player;
    QSignalSpy duration(&player, &Player::durationChanged);
    QSignalSpy started(&player, &Player::started);
    player.setFile(file);
    player.play();
    QTRY_COMPARE_WITH_TIMEOUT(player.mediaStatus(), media::InvalidMedia, kTimeout);
    // Refused before the engine was given it: what may still follow is only what
    // the refusal queued, delivered here.
    QVERIFY(!player.canPlay(file));
    deliverQueued();
    for (const auto &args : duration)
        QCOMPARE(args.at(0).toLongLong(), 0);
    QVERIFY(started.isEmpty());
    QVERIFY(!player.isPlaying());
    QCOMPARE(player.errorString(), why);
}

void TestMpvPlayer::soundPastTheProbe_data()
{
    QTest::addColumn<bool>("sound");
    QTest::newRow("with sound") << true;
    QTest::newRow("without sound") << false;
}

// A transport stream at about 230 Mbit/s: the muxer places the first sound 0.3 s in,
// past the 5 MB that libav's probe reads. The sound is found all the same, and none is
// reported for the same stream without sound (the export's check refuses that one).
void TestMpvPlayer::soundPastTheProbe()
{
    QFETCH(bool, sound);
    const QString path = m_dir.filePath(sound ? "highrate.ts" : "highrate_silent.ts");
    // Noise at the best quality: each picture is about as large as it is uncompressed.
    const QString noise = "nullsrc=s=1280x720:r=25,geq=random(1)*255:128:128";
    const QStringList audio = sound ? QStringList{"-c:a", "aac"} : QStringList{"-an"};
    QProcess ffmpeg;
    ffmpeg.start("ffmpeg", QStringList{"-hide_banner", "-loglevel", "error", "-y", "-f", "lavfi", "-i", noise,
                                       "-f", "lavfi", "-i", "sine=frequency=440", "-t", "0.5", "-c:v",
                                       "mpeg2video", "-q:v", "1"} +
                               audio + QStringList{"-f", "mpegts", path});
    QVERIFY2(ffmpeg.waitForFinished(120000), "ffmpeg did not finish");
    QVERIFY2(ffmpeg.exitStatus() == QProcess::NormalExit && ffmpeg.exitCode() == 0,
             ffmpeg.readAllStandardError().constData());
    QVERIFY(QFileInfo(path).size() > 8 * 1000 * 1000);

    media::Statistics facts;
    QString why;
    QVERIFY2(media::probeMedia(path, &facts, &why), qPrintable(why));
    QVERIFY(facts.video.available);
    QCOMPARE(facts.video_only.width, 1280);
    QCOMPARE(facts.audio.available, sound);
    QCOMPARE(facts.audio.codec, sound ? QString("aac") : QString());
    QVERIFY(qAbs(facts.duration - 500) <= 100);
}

// Copies of a short transport stream joined end to end, whose announced sound stream has
// no packets: the timestamps restart with every copy, so 7 s of stream never pass, and
// the sound search stops at its byte bound instead of reading the whole file. The missing
// sound is not counted.
void TestMpvPlayer::soundSearchReadsABoundedPart()
{
    const qint64 bound = 32 * 1024 * 1024; // what the search reads at most, probe included
    const QString clip = m_dir.filePath("restart_clip.ts");
    const QString noise = "nullsrc=s=640x360:r=25,geq=random(1)*255:128:128";
    // Sound on PID 257 (video on 256), to be taken out below.
    const QStringList input{"-f", "lavfi", "-i", noise, "-f", "lavfi", "-i", "sine=frequency=440",
                            "-t", "0.5"};
    const QStringList output{"-c:v",  "mpeg2video", "-q:v",  "1",  "-c:a",   "aac", "-streamid",
                             "0:256", "-streamid",  "1:257", "-f", "mpegts", clip};
    QProcess ffmpeg;
    ffmpeg.start("ffmpeg", QStringList{"-hide_banner", "-loglevel", "error", "-y"} + input + output);
    QVERIFY2(ffmpeg.waitForFinished(120000), "ffmpeg did not finish");
    QVERIFY2(ffmpeg.exitStatus() == QProcess::NormalExit && ffmpeg.exitCode() == 0,
             ffmpeg.readAllStandardError().constData());

    // The clip without its sound packets (PID 257): the program table still announces them.
    QFile in(clip);
    QVERIFY(in.open(QIODevice::ReadOnly));
    const QByteArray bytes = in.readAll();
    QCOMPARE(bytes.size() % 188, 0);
    QByteArray silent;
    silent.reserve(bytes.size());
    int dropped = 0;
    for (int at = 0; at < bytes.size(); at += 188) {
        const int pid = ((uchar(bytes[at + 1]) & 0x1F) << 8) | uchar(bytes[at + 2]);
        if (pid == 257)
            ++dropped;
        else
            silent.append(bytes.constData() + at, 188);
    }
    QVERIFY(dropped > 0);

    const QString path = m_dir.filePath("restarting.ts");
    QFile out(path);
    QVERIFY(out.open(QIODevice::WriteOnly));
    while (out.size() < 3 * bound)
        QCOMPARE(out.write(silent), qint64(silent.size()));
    out.close();

    // The engine's libraries are loaded before counting (the clip has its sound).
    media::Statistics facts;
    QString why;
    QVERIFY2(media::probeMedia(clip, &facts, &why), qPrintable(why));
    QVERIFY(facts.audio.available);

    const qint64 before = bytesReadByProcess();
    QVERIFY(before >= 0);
    QVERIFY2(media::probeMedia(path, &facts, &why), qPrintable(why));
    const qint64 read = bytesReadByProcess() - before;
    QVERIFY(facts.video.available);
    QCOMPARE(facts.video_only.width, 640);
    QVERIFY(!facts.audio.available);
    // The last packet read may reach a picture past the bound.
    QVERIFY2(read < bound + 2 * 1024 * 1024, qPrintable(QString::number(read)));
    QFile::remove(path);
}

void TestMpvPlayer::goodFileRightAfterBadOneLoads()
{
    Player player;
    QSignalSpy duration(&player, &Player::durationChanged);
    player.setFile(m_dir.filePath("garbage.mp4"));
    player.load();
    player.setFile(m_clip);
    player.load();
    QTRY_COMPARE_WITH_TIMEOUT(duration.count(), 1, kTimeout);
    engineRoundTrip(player); // no late failure may follow
    QCOMPARE(player.mediaStatus(), media::LoadedMedia);
    QVERIFY(player.isLoaded());
}

// A file asked for right after another one, before the engine began to load
// the first (a double click on a playlist row while the previous file is still
// loading): the engine never starts the first, and the second plays, as does
// every file asked for after it.
void TestMpvPlayer::fileReplacedBeforeTheEngineStartedIt()
{
    const QString other = m_dir.filePath("other_F.mp4");
    QVERIFY(QFile::exists(other) || QFile::copy(m_clip, other));
    Player player;
    QSignalSpy started(&player, &Player::started);
    for (int round = 1; round <= 3; ++round) {
        const QString replaced = round % 2 ? m_clip : other;
        const QString wanted = round % 2 ? other : m_clip;
        player.setFile(replaced);
        QVERIFY(player.load());
        player.setFile(wanted);
        player.play();
        QTRY_COMPARE_WITH_TIMEOUT(started.count(), round, kTimeout);
        QCOMPARE(player.file(), wanted);
        QCOMPARE(player.mediaStatus(), media::LoadedMedia);
        QVERIFY(qAbs(player.duration() - 3000) <= 100);
    }
    // A plain load afterwards still completes.
    QSignalSpy duration(&player, &Player::durationChanged);
    player.setFile(m_clip);
    QVERIFY(player.load());
    QTRY_COMPARE_WITH_TIMEOUT(duration.count(), 1, kTimeout);
}

void TestMpvPlayer::playReportsPositionsAlsoWhilePaused()
{
    Player player;
    player.setNotifyInterval(200);
    loadClip(player);
    QSignalSpy started(&player, &Player::started);
    QSignalSpy paused(&player, &Player::paused);
    QSignalSpy positions(&player, &Player::positionChanged);
    player.play();
    QTRY_COMPARE_WITH_TIMEOUT(started.count(), 1, kTimeout);

    // Paced at the notify interval: never more often, and they keep coming.
    positions.clear();
    QElapsedTimer clock;
    clock.start();
    QTRY_VERIFY_WITH_TIMEOUT(clock.elapsed() >= 1000 && positions.count() >= 2, kTimeout);
    const int count = positions.count();
    QVERIFY2(count <= clock.elapsed() / 200 + 2, qPrintable(QString::number(count)));
    QVERIFY(positions.last().at(0).toLongLong() > 0);

    player.pause(true);
    QTRY_COMPARE_WITH_TIMEOUT(paused.count(), 1, kTimeout);
    QCOMPARE(paused.at(0).at(0).toBool(), true);
    QVERIFY(player.isPlaying());
    positions.clear();
    QTRY_VERIFY_WITH_TIMEOUT(positions.count() >= 3, kTimeout);
    const qint64 held = positions.last().at(0).toLongLong();
    const int reportsBefore = positions.count();
    QTRY_VERIFY_WITH_TIMEOUT(positions.count() >= reportsBefore + 2, kTimeout);
    QCOMPARE(positions.last().at(0).toLongLong(), held); // paused: the position stands still
}

void TestMpvPlayer::seekAndStepWhilePaused()
{
    Player player;
    loadClip(player);
    player.setNotifyInterval(1000000); // only the seek reports from here
    QSignalSpy positions(&player, &Player::positionChanged);
    QSignalSpy paused(&player, &Player::paused);
    // Loaded and not started: shown paused at the position sought.
    player.seek(1000);
    QTRY_COMPARE_WITH_TIMEOUT(positions.count(), 2, kTimeout);
    QCOMPARE(positions.at(1).at(0).toLongLong(), 1000);
    QCOMPARE(paused.count(), 1);
    QCOMPARE(player.state(), media::PausedState);
    positions.clear();

    player.seek(2000);
    QTRY_COMPARE_WITH_TIMEOUT(positions.count(), 2, kTimeout);
    QCOMPARE(positions.at(0).at(0).toLongLong(), 2000);
    const qint64 reached = positions.at(1).at(0).toLongLong();
    QVERIFY2(qAbs(reached - 2000) <= 40, qPrintable(QString::number(reached)));

    player.stepForward();
    QTRY_COMPARE_WITH_TIMEOUT(player.position(), reached + 40, kTimeout);
    player.stepBackward();
    QTRY_COMPARE_WITH_TIMEOUT(player.position(), reached, kTimeout);
    QCOMPARE(player.state(), media::PausedState);

    // One right after the other, as a hand gives them. A step right after a seek
    // steps from the seek's picture (the engine would take it up in the seek).
    player.seek(1000);
    player.stepForward();
    QTRY_VERIFY_WITH_TIMEOUT(!player.seekPending() && player.position() == 1040, kTimeout);
    player.seek(1200);
    player.stepForward();
    player.stepForward();
    player.stepBackward();
    QTRY_VERIFY_WITH_TIMEOUT(!player.seekPending() && player.position() == 1240, kTimeout);
    // A seek right after a step lands where it was asked for and stays there, paused
    // (the engine would finish the step after the seek and play on).
    player.stepForward();
    player.seek(1500);
    QTRY_VERIFY_WITH_TIMEOUT(!player.seekPending() && player.position() == 1520, kTimeout);
    player.setNotifyInterval(100);
    positions.clear();
    QTRY_VERIFY_WITH_TIMEOUT(positions.count() >= 3, kTimeout);
    for (const auto &report : positions)
        QCOMPARE(report.at(0).toLongLong(), 1520);
    QCOMPARE(player.state(), media::PausedState);
}

void TestMpvPlayer::quickStepsAreEachMade()
{
    // A camera's clip: 30 pictures a second, B-frames, one key frame, the sound a
    // little longer than the picture. Steps asked for at once, as quick presses give
    // them, are each made; onto the last picture the file stays, and past the first
    // or the last the steps are handed on.
    const QString clip = m_dir.filePath("camera.mp4");
    QProcess ffmpeg;
    ffmpeg.start("ffmpeg", {"-hide_banner",
                            "-loglevel",
                            "error",
                            "-y",
                            "-f",
                            "lavfi",
                            "-i",
                            "testsrc=size=320x240:rate=30:duration=4",
                            "-f",
                            "lavfi",
                            "-i",
                            "sine=frequency=440:duration=4.1",
                            "-c:v",
                            "libx264",
                            "-preset",
                            "ultrafast",
                            "-bf",
                            "2",
                            "-g",
                            "250",
                            "-pix_fmt",
                            "yuv420p",
                            "-c:a",
                            "aac",
                            clip});
    QVERIFY2(ffmpeg.waitForFinished(120000) && ffmpeg.exitCode() == 0,
             ffmpeg.readAllStandardError().constData());

    Player player;
    QSignalSpy loaded(&player, &Player::durationChanged);
    QSignalSpy status(&player, &Player::mediaStatusChanged);
    QSignalSpy pastEnd(&player, &Player::stepsPastEnd);
    player.setFile(clip);
    QVERIFY(player.load());
    QTRY_VERIFY_WITH_TIMEOUT(loaded.count() == 1, kTimeout);
    const auto settled = [&] { return !player.seekPending() && !player.stepPending(); };
    const auto frame = [](int n) { return qint64(std::llround(n * 1000.0 / 30)); };

    player.seek(frame(45));
    QTRY_VERIFY_WITH_TIMEOUT(settled(), kTimeout);
    QCOMPARE(player.position(), frame(45));
    for (int i = 0; i < 5; ++i)
        player.stepForward();
    QTRY_VERIFY_WITH_TIMEOUT(settled(), kTimeout);
    QCOMPARE(player.position(), frame(50));
    for (int i = 0; i < 5; ++i)
        player.stepBackward();
    QTRY_VERIFY_WITH_TIMEOUT(settled(), kTimeout);
    QCOMPARE(player.position(), frame(45));
    player.stepForward();
    player.stepBackward();
    player.stepBackward();
    QTRY_VERIFY_WITH_TIMEOUT(settled(), kTimeout);
    QCOMPARE(player.position(), frame(44));

    // The last picture is 119 (3.967 s); the sound runs on to 4.1 s.
    QCOMPARE(player.lastFramePosition(), frame(119));
    player.seek(frame(117));
    for (int i = 0; i < 5; ++i)
        player.stepForward();
    QTRY_VERIFY_WITH_TIMEOUT(pastEnd.count() == 1, kTimeout);
    QCOMPARE(pastEnd.at(0).at(0).toInt(), 3);
    QTRY_VERIFY_WITH_TIMEOUT(settled(), kTimeout);
    QCOMPARE(player.position(), frame(119));
    QVERIFY(player.isLoaded());
    QVERIFY(!status.contains(QVariantList{QVariant::fromValue(media::EndOfMedia)}));

    player.seek(frame(2));
    QTRY_VERIFY_WITH_TIMEOUT(settled(), kTimeout);
    for (int i = 0; i < 4; ++i)
        player.stepBackward();
    QTRY_VERIFY_WITH_TIMEOUT(pastEnd.count() == 2, kTimeout);
    QCOMPARE(pastEnd.at(1).at(0).toInt(), -2);
    QTRY_VERIFY_WITH_TIMEOUT(settled(), kTimeout);
    QCOMPARE(player.position(), frame(0));
    QCOMPARE(player.state(), media::PausedState);
}

void TestMpvPlayer::playRightAfterStepsPlays()
{
    // Steps, then Play at once (a key's quick presses, then Space): the engine plays on
    // from the last step's picture, also when its step's own pause comes after the Play.
    Player player;
    loadClip(player);
    for (int round = 0; round < 8; ++round) {
        player.seek(400 + round * 200);
        QTRY_VERIFY_WITH_TIMEOUT(!player.seekPending() && !player.stepPending(), kTimeout);
        const qint64 from = player.position();
        player.stepForward();
        player.stepForward();
        player.pause(false);
        QTRY_VERIFY2_WITH_TIMEOUT(
            player.position() > from + 300,
            qPrintable(
                QStringLiteral("round %1: from %2, at %3").arg(round).arg(from).arg(player.position())),
            kTimeout);
        QCOMPARE(player.state(), media::PlayingState);
        player.pause(true);
    }
}

void TestMpvPlayer::seekRightAfterLoadingReachesItsPosition()
{
    // The engine's first restart (of starting the file) can come after a
    // seek sent at once: its position is the start, not the one asked for.
    for (int round = 0; round < 10; ++round) {
        Player player;
        loadClip(player);
        player.setNotifyInterval(1000000);
        QSignalSpy positions(&player, &Player::positionChanged);
        player.play();
        player.pause(true); // the position reached stays while it is asked for
        player.seek(2000);
        QTRY_COMPARE_WITH_TIMEOUT(positions.count(), 2, kTimeout);
        const qint64 reached = positions.at(1).at(0).toLongLong();
        QVERIFY2(qAbs(reached - 2000) <= 40,
                 qPrintable(QStringLiteral("round %1: %2").arg(round).arg(reached)));
    }
}

void TestMpvPlayer::endOfFileStopsWithEndOfMedia()
{
    Player player;
    media::VideoOutput output;
    player.setRenderer(&output);
    loadClip(player);
    QStringList order;
    connect(&player, &Player::stopped, this, [&] { order << "stopped"; });
    connect(&player, &Player::mediaStatusChanged, this,
            [&](media::MediaStatus s) { order << QStringLiteral("status %1").arg(int(s)); });
    QSignalSpy started(&player, &Player::started);
    player.play();
    QTRY_COMPARE_WITH_TIMEOUT(started.count(), 1, kTimeout);
    player.seek(2500);
    QTRY_VERIFY_WITH_TIMEOUT(order.contains("stopped"), kTimeout);
    QCOMPARE(order, (QStringList{"status 7", "stopped"}));
    QCOMPARE(player.state(), media::StoppedState);
    QVERIFY(output.currentFrame().isNull()); // picture cleared

    QSignalSpy positions(&player, &Player::positionChanged);
    QTest::qWait(500); // no report may arrive in this window: a fixed time is the check
    QVERIFY(positions.isEmpty());

    // play() starts the same file again.
    player.play();
    QTRY_COMPARE_WITH_TIMEOUT(started.count(), 2, kTimeout);

    // Shown paused on its last picture (sought there, or stepped onto it), then played:
    // it ends, as from any other picture.
    for (const bool stepped : {false, true}) {
        order.clear();
        player.pause(true);
        player.seek(player.lastFramePosition() - (stepped ? 40 : 0));
        QTRY_VERIFY_WITH_TIMEOUT(!player.seekPending(), kTimeout);
        if (stepped) {
            player.stepForward();
            QTRY_VERIFY_WITH_TIMEOUT(!player.stepPending() && !player.seekPending(), kTimeout);
        }
        QCOMPARE(player.position(), player.lastFramePosition());
        QVERIFY(order.isEmpty());
        player.pause(false);
        QTRY_VERIFY_WITH_TIMEOUT(order.contains("stopped"), kTimeout);
        QCOMPARE(order, (QStringList{"status 7", "stopped"}));
        player.play();
        QTRY_COMPARE_WITH_TIMEOUT(started.count(), stepped ? 4 : 3, kTimeout);
    }
}

void TestMpvPlayer::volumeRoundTrips()
{
    Player player;
    loadClip(player);
    g_warnings.clear();
    player.audio()->setVolume(4.0);
    QCOMPARE(player.audio()->volume(), 4.0);
    player.play();
    // Playing: the engine has worked through the level set before the start.
    QTRY_VERIFY_WITH_TIMEOUT(player.position() > 0, kTimeout);
    engineRoundTrip(player); // no complaint may follow
    QVERIFY2(g_warnings.filter("volume").isEmpty(), qPrintable(g_warnings.join('\n'))); // mpv took it
    player.audio()->setVolume(0.25);
    QCOMPARE(player.audio()->volume(), 0.25);

    // A level the engine took while a newer request was on its way is not a
    // level it refused: levels set in quick turns (a new player's first
    // level, then the second picture's silence) warn of nothing.
    g_warnings.clear();
    for (int turn = 0; turn < 8; ++turn) {
        Player fresh;
        fresh.audio()->setVolume(4.0);
        QThread::msleep(100); // the engine takes the first level meanwhile: the overlap is staged
        fresh.audio()->setVolume(0.0);
        QCoreApplication::processEvents(); // what the engine told before it took the new level
        QTest::qWait(200); // no complaint may arrive in this window: a fixed time is the check
    }
    QVERIFY2(g_warnings.filter("volume").isEmpty(), qPrintable(g_warnings.join('\n')));
}

void TestMpvPlayer::regionOfInterestAndCapture()
{
    Player player;
    media::VideoOutput output;
    QWidget *surface = output.widget();
    surface->resize(320, 240);
    surface->show();
    player.setRenderer(&output);
    player.videoCapture()->setAutoSave(false);
    QSignalSpy frames(&output, &media::VideoOutput::frameReceived);
    loadClip(player);
    QTRY_VERIFY_WITH_TIMEOUT(!frames.isEmpty(), kTimeout); // the first frame shows while loaded
    QCOMPARE(output.videoFrameSize(), QSize(320, 240));

    QImage shot = surface->grab().toImage();
    QVERIFY(isRed(shot.pixel(80, 120)));
    QVERIFY(isBlue(shot.pixel(240, 120)));

    // The right half, 160x240, fills the middle of the 320x240 surface.
    output.setRegionOfInterest(QRectF(160, 0, 160, 240));
    shot = surface->grab().toImage();
    QVERIFY(isBlue(shot.pixel(100, 120)));
    QVERIFY(isBlue(shot.pixel(220, 120)));
    QCOMPARE(QColor(shot.pixel(20, 120)), QColor(Qt::black));

    // The capture is the whole decoded frame, not the region.
    QSignalSpy captured(player.videoCapture(), &media::VideoCapture::imageCaptured);
    player.videoCapture()->capture();
    QVERIFY(captured.isEmpty());
    QTRY_COMPARE_WITH_TIMEOUT(captured.count(), 1, kTimeout);
    const QImage image = captured.at(0).at(0).value<QImage>();
    QCOMPARE(image.size(), QSize(320, 240));
    QVERIFY(isRed(image.pixel(40, 120)));
    QVERIFY(isBlue(image.pixel(280, 120)));

    player.stop();
    QVERIFY(output.currentFrame().isNull());
}

// A stream copy from the key frame before its start (the export's cut) holds pictures
// its edit list hides: loaded paused, the file shows its first visible picture, not the
// hidden key frame.
void TestMpvPlayer::loadedFileShowsItsFirstVisiblePicture()
{
    const QString recording = m_dir.filePath("red-then-blue.mp4");
    const QString cut = m_dir.filePath("cut.mov");
    const auto ffmpeg = [](const QStringList &args) {
        QProcess p;
        p.start("ffmpeg", QStringList{"-hide_banner", "-loglevel", "error", "-y"} + args);
        return p.waitForFinished(120000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    };
    // 4 s with one key frame: red for 2 s, then blue; the cut copies 2 s from second 2.
    QVERIFY(ffmpeg({"-f", "lavfi", "-i", "color=c=red:s=320x240:r=25:d=2", "-f", "lavfi", "-i",
                    "color=c=blue:s=320x240:r=25:d=2", "-filter_complex", "[0][1]concat=n=2:v=1:a=0", "-c:v",
                    "libx264", "-preset", "ultrafast", "-pix_fmt", "yuv420p", "-g", "250", recording}));
    QVERIFY(ffmpeg({"-ss", "2", "-i", recording, "-t", "2", "-c", "copy", cut}));

    Player player;
    media::VideoOutput output;
    output.widget()->resize(320, 240);
    output.widget()->show();
    player.setRenderer(&output);
    QSignalSpy frames(&output, &media::VideoOutput::frameReceived);
    QSignalSpy duration(&player, &Player::durationChanged);
    player.setFile(cut);
    QVERIFY(player.load());
    QTRY_VERIFY_WITH_TIMEOUT(duration.count() == 1 && !frames.isEmpty(), kTimeout);
    engineRoundTrip(player);
    const QImage shot = output.widget()->grab().toImage();
    QVERIFY2(isBlue(shot.pixel(160, 120)), qPrintable(QColor(shot.pixel(160, 120)).name()));
    player.stop();
}

// A render thread that gets the processor late (a busy machine): the engine waits for it
// a moment, then takes the frame up itself and calls for no other render. The picture
// shown is still that frame: the file's first one, the one sought or the one stepped to
// (not the one before).
void TestMpvPlayer::pictureTheEngineTookUpItselfIsShown_data()
{
    QTest::addColumn<QString>("action");
    QTest::newRow("the first picture") << "load";
    QTest::newRow("the picture sought") << "seek";
    QTest::newRow("the picture stepped to") << "step";
}

void TestMpvPlayer::pictureTheEngineTookUpItselfIsShown()
{
    QFETCH(QString, action);
    const QString recording = m_dir.filePath("red-then-blue-320x240.mp4");
    QVERIFY(makeRedThenBlue(recording));
    const auto answerAtOnce = qScopeGuard([] { media::FrameRenderer::setAnswerDelayForTesting(0); });
    Player player;
    media::VideoOutput output;
    output.widget()->resize(320, 240);
    output.widget()->show();
    player.setRenderer(&output);
    const auto shows = [&](bool (*colour)(QRgb)) {
        return colour(output.widget()->grab().toImage().pixel(160, 120));
    };
    if (action == "load")
        media::FrameRenderer::setAnswerDelayForTesting(1500);
    QSignalSpy duration(&player, &Player::durationChanged);
    player.setFile(recording);
    QVERIFY(player.load());
    QTRY_VERIFY_WITH_TIMEOUT(duration.count() == 1, kTimeout);
    player.pause(true);
    engineRoundTrip(player);
    QTRY_VERIFY_WITH_TIMEOUT(shows(isRed), kTimeout);
    if (action == "seek") {
        media::FrameRenderer::setAnswerDelayForTesting(1500);
        player.seek(3000);
        QTRY_VERIFY_WITH_TIMEOUT(!player.seekPending() && player.position() >= 2960, kTimeout);
    } else if (action == "step") {
        // The last red picture, then a step to the first blue one.
        player.seek(1960);
        QTRY_VERIFY_WITH_TIMEOUT(!player.seekPending() && player.position() == 1960, kTimeout);
        engineRoundTrip(player);
        QTRY_VERIFY_WITH_TIMEOUT(shows(isRed), kTimeout);
        media::FrameRenderer::setAnswerDelayForTesting(1500);
        player.stepForward();
        QTRY_COMPARE_WITH_TIMEOUT(player.position(), 2000, kTimeout);
    }
    if (action != "load")
        QTRY_VERIFY_WITH_TIMEOUT(shows(isBlue), kTimeout);
    player.stop();
}

// A file opened while the picture before it stays on screen (a trip's file stepped
// into) shows the picture sought in it next, never its first picture, which the engine
// draws before it takes up the seek: also when that draw is handed over only after the
// seek was sent and the seek's own draw is still under way when the seek is done; and
// when the engine's first picture is slow to decode (a camera's 4K key frame), so that
// the seek is sent and answered before the restart of the file's start comes.
void TestMpvPlayer::fileOpenedKeepingThePictureShowsOnlyThePictureSought_data()
{
    QTest::addColumn<QString>("size");
    QTest::addColumn<bool>("grain");
    QTest::addColumn<int>("handOverMs");
    QTest::newRow("pictures handed over late") << QStringLiteral("320x240") << false << 150;
    QTest::newRow("4K key frames") << QStringLiteral("3840x2160") << true << 0;
}

void TestMpvPlayer::fileOpenedKeepingThePictureShowsOnlyThePictureSought()
{
    QFETCH(QString, size);
    QFETCH(bool, grain);
    QFETCH(int, handOverMs);
    const QString recording =
        m_dir.filePath(QStringLiteral("red-then-blue-%1%2.mp4").arg(size, grain ? "-grain" : ""));
    QVERIFY(makeRedThenBlue(recording, size, grain));
    const auto handOverAtOnce = qScopeGuard([] { media::FrameRenderer::setHandOverDelayForTesting(0); });
    Player player;
    media::VideoOutput output;
    output.widget()->resize(320, 240);
    output.widget()->show();
    player.setRenderer(&output);
    QStringList handed;
    connect(&output, &media::VideoOutput::frameReceived, this, [&] {
        const QImage frame = output.currentFrame();
        if (frame.isNull())
            handed << "none";
        else
            handed << (isRed(frame.pixel(frame.width() / 2, frame.height() / 2)) ? "red" : "other");
    });
    const auto showsBlue = [&] { return isBlue(output.widget()->grab().toImage().pixel(160, 120)); };
    const auto openAtBlue = [&] {
        player.setFile(recording);
        QVERIFY(player.load());
        player.seek(3000);
        QTRY_VERIFY_WITH_TIMEOUT(player.mediaStatus() == media::LoadedMedia && !player.seekPending() &&
                                     player.position() >= 2960,
                                 kTimeout);
        engineRoundTrip(player);
        QTRY_VERIFY_WITH_TIMEOUT(showsBlue(), kTimeout);
    };
    openAtBlue();
    if (QTest::currentTestFailed())
        return;
    // A few times over: the order of the engine's draws, answers and restarts is up to
    // the machine.
    for (int round = 0; round < 5; ++round) {
        handed.clear();
        media::FrameRenderer::setHandOverDelayForTesting(handOverMs);
        player.stopKeepingPicture();
        openAtBlue();
        media::FrameRenderer::setHandOverDelayForTesting(0);
        if (QTest::currentTestFailed())
            return;
        QVERIFY2(!handed.contains("red"), qPrintable(handed.join(' ')));
    }
    player.stop();
}

// The engine renders the whole frame at the size the region comes out on the
// surface (mpv's scaler, once), and the surface paints it as it is; the
// capture is still the frame at the video's own size.
void TestMpvPlayer::picturesComeAtTheSizeShown()
{
    Player player;
    media::VideoOutput output;
    QWidget *surface = output.widget();
    surface->resize(160, 120);
    surface->show();
    player.setRenderer(&output);
    QSignalSpy frames(&output, &media::VideoOutput::frameReceived);
    loadClip(player);
    QTRY_VERIFY_WITH_TIMEOUT(!frames.isEmpty(), kTimeout);
    QCOMPARE(output.videoFrameSize(), QSize(320, 240));
    // The first picture is the file's first frame, never a blank one drawn
    // before it.
    QCOMPARE(output.pictureSize(), QSize(160, 120));
    QImage shot = surface->grab().toImage();
    QVERIFY(isRed(shot.pixel(40, 60)));
    QVERIFY(isBlue(shot.pixel(120, 60)));
    QVERIFY(isGreen(shot.pixel(40, 8))); // the right way up
    QVERIFY(isRed(shot.pixel(40, 112)));
    const QImage picture = output.currentFrame(); // in memory on the software path
    if (!picture.isNull()) {
        QCOMPARE(picture.size(), QSize(160, 120));
        QCOMPARE(shot.pixel(40, 60), picture.pixel(40, 60)); // painted 1:1
        QCOMPARE(shot.pixel(120, 60), picture.pixel(120, 60));
    }

    // An 80 x 120 region of the blue half fills the surface's height: the
    // engine draws the whole frame again at twice the size, also while
    // nothing plays.
    QSignalSpy sizes(&output, &media::VideoOutput::renderSizeChanged);
    output.setRegionOfInterest(QRectF(160, 0, 80, 120));
    QCOMPARE(sizes.count(), 1);
    QCOMPARE(output.renderSize(), QSize(320, 240));
    QTRY_COMPARE_WITH_TIMEOUT(output.pictureSize(), QSize(320, 240), kTimeout);
    shot = surface->grab().toImage();
    QVERIFY(isBlue(shot.pixel(45, 60)));
    QVERIFY(isBlue(shot.pixel(115, 60)));
    QCOMPARE(QColor(shot.pixel(10, 60)), QColor(Qt::black)); // beside the region
    QCOMPARE(QColor(shot.pixel(150, 60)), QColor(Qt::black));

    // A larger surface: pictures follow its size.
    output.setRegionOfInterest(QRectF());
    surface->resize(240, 180);
    QCOMPARE(output.renderSize(), QSize(240, 180));
    QTRY_COMPARE_WITH_TIMEOUT(output.pictureSize(), QSize(240, 180), kTimeout);

    QSignalSpy captured(player.videoCapture(), &media::VideoCapture::imageCaptured);
    player.videoCapture()->capture();
    QTRY_COMPARE_WITH_TIMEOUT(captured.count(), 1, kTimeout);
    const QImage image = captured.at(0).at(0).value<QImage>();
    QCOMPARE(image.size(), QSize(320, 240));
    QVERIFY(isRed(image.pixel(40, 120)));
    QVERIFY(isBlue(image.pixel(280, 120)));
}

// Nothing is drawn for a surface nobody sees, and playback does not wait
// for it; once shown, the current frame comes at once.
void TestMpvPlayer::hiddenPictureCostsNoRendering()
{
    Player player;
    media::VideoOutput output;
    output.widget()->resize(160, 120);
    player.setRenderer(&output);
    QSignalSpy frames(&output, &media::VideoOutput::frameReceived);
    loadClip(player);
    QCOMPARE(output.renderSize(), QSize());
    QSignalSpy started(&player, &Player::started);
    player.setNotifyInterval(100);
    player.play();
    QTRY_COMPARE_WITH_TIMEOUT(started.count(), 1, kTimeout);
    QTRY_VERIFY_WITH_TIMEOUT(player.position() >= 1000, kTimeout);
    QVERIFY(frames.isEmpty());

    player.pause(true);
    output.widget()->show();
    QTRY_VERIFY_WITH_TIMEOUT(!frames.isEmpty(), kTimeout);
    QCOMPARE(output.pictureSize(), QSize(160, 120));
    QVERIFY(isRed(output.widget()->grab().toImage().pixel(40, 60)));
}

QTEST_MAIN(TestMpvPlayer)
#include "tst_mpvplayer.moc"
