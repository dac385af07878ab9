// The player's state machine and signal delivery, driven through the scripted
// engine (no libmpv, no media decoding).
#include <QRegularExpression>
#include <QtTest>

#include "fakeplayerbackend.h"
#include "media/audiooutput.h"
#include "media/player.h"
#include "media/videocapture.h"

using media::Player;

class TestMediaPlayer : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void loadReportsInOrderAfterTheCall();
    void refusesWhatIsNotARegularFile_data();
    void refusesWhatIsNotARegularFile();
    void failedLoadNeverStarts();
    void playFromStoppedLoadsThenStarts();
    void playAndPauseActOnlyOnRealChanges();
    void anotherFileWhilePlayingRestarts();
    void positionReportsFromStartToStop();
    void seekReportsRequestedThenReached();
    void endOfFileReportsStatusBeforeStop();
    void stopReportsPendingCountsWhatIsOnItsWay();
    void reportsOfAFileGoneSinceAreDropped_data();
    void reportsOfAFileGoneSinceAreDropped();
    void stepPausesThenStepsAfterASeek();
    void endsInTheStateAskedForLast_data();
    void endsInTheStateAskedForLast();
    void askedWhileLoading();
    void partnersResumeTogetherAfterTheirSeeks_data();
    void partnersResumeTogetherAfterTheirSeeks();
    void partnerBeingOpenedToPlayIsWaitedFor_data();
    void partnerBeingOpenedToPlayIsWaitedFor();
    void fileEndedIsShownAgainBySeekOrStep();
    void speedSurvivesLoads();
    void volumeIsTheGainLastSet();
    void captureWithoutFrameFails();

private:
    QString path(const QString &name);
    QTemporaryDir m_dir;
    FakePlayerBackend *m_fake = nullptr;
    Player *m_player = nullptr;
};

namespace {

// Lets `count` report intervals of `intervalMs` pass in this event loop, counted by a
// timer of the same interval, then delivers what was queued meanwhile: a report timer
// still running would have fired as often.
void passReportIntervals(int count, int intervalMs)
{
    QTimer intervals;
    QSignalSpy passed(&intervals, &QTimer::timeout);
    intervals.start(intervalMs);
    QTRY_VERIFY(passed.count() >= count);
    intervals.stop();
    deliverQueued();
}

} // namespace

QString TestMediaPlayer::path(const QString &name)
{
    const QString p = m_dir.filePath(name);
    if (!QFile::exists(p)) {
        QFile f(p);
        f.open(QIODevice::WriteOnly);
        f.write("not decoded by the fake");
    }
    return p;
}

void TestMediaPlayer::init()
{
    QVERIFY(m_dir.isValid());
    m_fake = new FakePlayerBackend;
    m_player = new Player(std::unique_ptr<media::PlayerBackend>(m_fake));
}

void TestMediaPlayer::cleanup()
{
    delete m_player;
    m_player = nullptr;
    m_fake = nullptr;
}

void TestMediaPlayer::loadReportsInOrderAfterTheCall()
{
    QStringList order;
    connect(m_player, &Player::loaded, this, [&] { order << "loaded"; });
    connect(m_player, &Player::mediaStatusChanged, this,
            [&](media::MediaStatus s) { order << QStringLiteral("status %1").arg(int(s)); });
    connect(m_player, &Player::durationChanged, this, [&](qint64 ms) {
        order << QStringLiteral("duration %1").arg(ms);
        // Statistics are complete when the duration arrives.
        QCOMPARE(m_player->statistics().video_only.width, 640);
        QCOMPARE(m_player->statistics().video.metadata.value("creation_time"),
                 QString("2019-05-04T10:11:12Z"));
    });

    m_player->setFile(QUrl::fromLocalFile(path("a.mp4")).toString()); // URLs are accepted too
    QVERIFY(m_player->load());
    QCOMPARE(m_fake->openedPath, path("a.mp4"));
    QVERIFY(order.isEmpty()); // nothing from inside the call
    QTRY_COMPARE(order, QStringList{"status 2"});

    m_fake->finishLoad(FakePlayerBackend::makeStatistics(4200, QSize(640, 480),
                                                         {{"creation_time", "2019-05-04T10:11:12Z"}}));
    QVERIFY(m_player->isLoaded());
    QTRY_COMPARE(order, (QStringList{"status 2", "loaded", "status 3", "duration 4200"}));
    QCOMPARE(m_player->state(), media::StoppedState);
    QVERIFY(!m_player->isPlaying());
    QVERIFY(m_fake->paused);
}

void TestMediaPlayer::refusesWhatIsNotARegularFile_data()
{
    QTest::addColumn<QString>("file");
    QTest::newRow("root") << "/";
    QTest::newRow("root url") << "file:///";
    QTest::newRow("folder") << "@dir";
    QTest::newRow("missing") << "@missing";
    QTest::newRow("empty") << "";
}

void TestMediaPlayer::refusesWhatIsNotARegularFile()
{
    QFETCH(QString, file);
    if (file == "@dir")
        file = m_dir.path();
    else if (file == "@missing")
        file = m_dir.filePath("gone.mp4");
    QSignalSpy status(m_player, &Player::mediaStatusChanged);
    QSignalSpy duration(m_player, &Player::durationChanged);

    m_player->setFile(file);
    QVERIFY(!m_player->load());
    m_player->play();
    QTRY_COMPARE(status.count(), 1);
    QCOMPARE(status.at(0).at(0).value<media::MediaStatus>(), media::InvalidMedia);
    QVERIFY(m_fake->calls.isEmpty()); // the engine never saw the path
    deliverQueued();                  // nothing more may follow
    QVERIFY(duration.isEmpty());
    QVERIFY(!m_player->isLoaded());
    QCOMPARE(m_player->state(), media::StoppedState);
}

void TestMediaPlayer::failedLoadNeverStarts()
{
    QSignalSpy started(m_player, &Player::started);
    m_player->setFile(path("bad.mp4"));
    m_player->play();
    m_fake->failLoad();
    QTRY_COMPARE(m_player->mediaStatus(), media::InvalidMedia);
    deliverQueued(); // no start may follow
    QVERIFY(started.isEmpty());
    QVERIFY(!m_player->isLoaded());
    QVERIFY(!m_player->isPlaying());
}

void TestMediaPlayer::playFromStoppedLoadsThenStarts()
{
    QStringList order;
    connect(m_player, &Player::loaded, this, [&] { order << "loaded"; });
    connect(m_player, &Player::started, this, [&] { order << "started"; });
    connect(m_player, &Player::durationChanged, this, [&] { order << "duration"; });

    m_player->setFile(path("a.mp4"));
    m_player->play();
    QVERIFY(!m_player->isPlaying()); // not before the file is loaded
    m_fake->finishLoad(3000);
    QCOMPARE(m_player->state(), media::PlayingState);
    QVERIFY(!m_fake->paused);
    QVERIFY(order.isEmpty());
    QTRY_COMPARE(order, (QStringList{"loaded", "duration", "started"}));

    // After stop, play() loads the same file again.
    m_player->stop();
    QVERIFY(!m_player->isLoaded());
    m_fake->calls.clear();
    m_player->play();
    QCOMPARE(m_fake->calls.filter("open"), QStringList{"open " + path("a.mp4")});
}

void TestMediaPlayer::playAndPauseActOnlyOnRealChanges()
{
    QSignalSpy started(m_player, &Player::started);
    QSignalSpy paused(m_player, &Player::paused);
    QSignalSpy stopped(m_player, &Player::stopped);

    m_player->pause(true); // stopped: nothing
    m_player->setFile(path("a.mp4"));
    m_player->load();
    m_fake->finishLoad(3000);
    m_player->pause(true); // loaded but stopped: nothing
    m_player->play();
    m_player->play(); // same file, playing: nothing
    m_player->pause(false);
    m_player->pause(true);
    m_player->pause(true);
    m_player->play(); // paused on the same file: stays paused
    QCOMPARE(m_player->state(), media::PausedState);
    QVERIFY(m_player->isPlaying());
    m_player->pause(false);
    QTRY_COMPARE(paused.count(), 2);
    QCOMPARE(started.count(), 1);
    QCOMPARE(paused.at(0).at(0).toBool(), true);
    QCOMPARE(paused.at(1).at(0).toBool(), false);

    m_player->stop();
    m_player->stop();
    QTRY_COMPARE(stopped.count(), 1);
    deliverQueued(); // no second stop may follow
    QCOMPARE(stopped.count(), 1);
    QCOMPARE(m_player->state(), media::StoppedState);
}

void TestMediaPlayer::anotherFileWhilePlayingRestarts()
{
    m_fake->autoLoad = true;
    QSignalSpy started(m_player, &Player::started);
    QSignalSpy stopped(m_player, &Player::stopped);
    m_player->setFile(path("a.mp4"));
    m_player->play();
    QTRY_COMPARE(started.count(), 1);
    m_player->setFile(path("b.mp4"));
    m_player->play();
    QTRY_COMPARE(started.count(), 2);
    QCOMPARE(stopped.count(), 1);
    QCOMPARE(m_fake->openedPath, path("b.mp4"));
}

void TestMediaPlayer::positionReportsFromStartToStop()
{
    m_fake->autoLoad = true;
    m_player->setNotifyInterval(20);
    QSignalSpy positions(m_player, &Player::positionChanged);
    m_player->setFile(path("a.mp4"));
    m_player->load();
    QTRY_VERIFY(m_player->isLoaded());
    passReportIntervals(5, 20);
    QVERIFY(positions.isEmpty()); // loaded but stopped

    m_player->play();
    m_fake->setPosition(700);
    QTRY_VERIFY(positions.count() >= 2);
    QCOMPARE(positions.last().at(0).toLongLong(), 700);

    m_player->pause(true); // reports continue while paused
    positions.clear();
    QTRY_VERIFY(positions.count() >= 2);

    m_player->stop();
    QCoreApplication::sendPostedEvents(); // what was queued before the stop
    positions.clear();
    passReportIntervals(5, 20);
    QVERIFY(positions.isEmpty());
}

void TestMediaPlayer::seekReportsRequestedThenReached()
{
    m_fake->autoLoad = true;
    m_player->setNotifyInterval(100000); // only the seek reports
    QSignalSpy positions(m_player, &Player::positionChanged);
    m_player->setFile(path("a.mp4"));
    m_player->load();
    QTRY_VERIFY(m_player->isLoaded());
    // Loaded and not started: the position sought is shown, paused, and reported from
    // then on as while playing.
    QSignalSpy paused(m_player, &Player::paused);
    m_player->seek(1000);
    QCOMPARE(m_fake->lastSeek, 1000);
    QCOMPARE(m_player->state(), media::PausedState);
    QVERIFY(m_fake->paused);
    QTRY_COMPARE(paused.count(), 1);
    QCOMPARE(paused.at(0).at(0).toBool(), true);
    QTRY_COMPARE(positions.count(), 1);
    QCOMPARE(positions.at(0).at(0).toLongLong(), 1000);
    m_fake->finishSeek(1000);
    QTRY_COMPARE(positions.count(), 2);
    positions.clear();
    // Play goes on from there, without the start of a file (no started(), no seek).
    QSignalSpy started(m_player, &Player::started);
    m_player->pause(false);
    QTRY_COMPARE(paused.count(), 2);
    QVERIFY(!m_fake->paused);
    QCOMPARE(started.count(), 0);
    m_player->play();
    deliverQueued();
    QCOMPARE(started.count(), 0);

    m_player->pause(true);
    m_fake->setPosition(200);
    m_player->seek(1500);
    QCOMPARE(m_fake->lastSeek, 1500);
    QVERIFY(positions.isEmpty());
    QTRY_COMPARE(positions.count(), 1);
    // Until the engine has taken the seek, the position is the one asked for, not
    // the one the engine still tells.
    QCOMPARE(m_player->position(), 1500);
    m_fake->finishSeek(1480);
    QTRY_COMPARE(positions.count(), 2);
    QCOMPARE(positions.at(0).at(0).toLongLong(), 1500);
    QCOMPARE(positions.at(1).at(0).toLongLong(), 1480);

    // A seek the engine says it finished with none asked for is not reported;
    // targets are kept within the file. Of two seeks right after one another only
    // the later one is reported: the earlier one's report would come after the later
    // one was asked for.
    m_fake->finishSeek(900);
    m_player->setPosition(-5);
    m_player->setPosition(99999);
    QCOMPARE(m_fake->calls.filter("seek").mid(2), (QStringList{"seek 0", "seek 3000"}));
    m_fake->finishSeek(3000);
    m_player->seek(2000);
    QCoreApplication::sendPostedEvents(); // the reports are queued
    QCOMPARE(positions.count(), 3);
    QCOMPARE(positions.at(2).at(0).toLongLong(), 2000);
}

void TestMediaPlayer::endOfFileReportsStatusBeforeStop()
{
    m_fake->autoLoad = true;
    QStringList order;
    connect(m_player, &Player::stopped, this, [&] { order << "stopped"; });
    connect(m_player, &Player::mediaStatusChanged, this, [&](media::MediaStatus s) {
        if (s == media::EndOfMedia)
            order << QStringLiteral("end %1").arg(int(s));
    });
    m_player->setFile(path("a.mp4"));
    m_player->play();
    QTRY_VERIFY(m_player->isPlaying());
    m_fake->reachEnd();
    QCOMPARE(m_player->state(), media::StoppedState);
    QVERIFY(!m_player->isLoaded());
    QTRY_COMPARE(order, (QStringList{"end 7", "stopped"}));
}

// A stop of a playing or paused file (or its end, or its replacement) posts one
// stopped(), counted until it is emitted; a stop of a file loaded but not played, or of
// an empty player, posts none.
void TestMediaPlayer::stopReportsPendingCountsWhatIsOnItsWay()
{
    m_fake->autoLoad = true;
    QSignalSpy stopped(m_player, &Player::stopped);
    int pendingWhenEmitted = -1;
    connect(m_player, &Player::stopped, this, [&] { pendingWhenEmitted = m_player->stopReportsPending(); });

    m_player->stop(); // empty
    m_player->setFile(path("a.mp4"));
    m_player->load();
    QTRY_VERIFY(m_player->isLoaded());
    m_player->stop(); // loaded, never played
    QCOMPARE(m_player->stopReportsPending(), 0);

    for (const QString &how : {QStringLiteral("stop"), QStringLiteral("pause+stop"), QStringLiteral("end"),
                               QStringLiteral("load")}) {
        stopped.clear();
        m_player->setFile(path("a.mp4"));
        m_player->play();
        QTRY_VERIFY2(m_player->state() == media::PlayingState, qPrintable(how));
        deliverQueued();
        if (how == "stop") {
            m_player->stop();
        } else if (how == "pause+stop") {
            m_player->pause(true);
            m_player->stop();
        } else if (how == "end") {
            m_fake->reachEnd();
        } else {
            m_player->setFile(path("b.mp4"));
            m_player->load();
        }
        QCOMPARE(m_player->stopReportsPending(), 1);
        m_player->stop(); // a second stop sends nothing more
        QCOMPARE(m_player->stopReportsPending(), 1);
        QTRY_COMPARE(stopped.count(), 1);
        QCOMPARE(pendingWhenEmitted, 0);
        QCOMPARE(m_player->stopReportsPending(), 0);
    }
    deliverQueued();
    QCOMPARE(stopped.count(), 1);
}

void TestMediaPlayer::reportsOfAFileGoneSinceAreDropped_data()
{
    QTest::addColumn<QString>("gone");
    QTest::newRow("stopped") << "stop";
    QTest::newRow("replaced") << "load";
    QTest::newRow("failed") << "fail";
    QTest::newRow("ended") << "end";
}

void TestMediaPlayer::reportsOfAFileGoneSinceAreDropped()
{
    QFETCH(QString, gone);
    m_player->setNotifyInterval(100000); // only the reports asked for below
    m_player->setFile(path("a.mp4"));
    m_player->load();
    QStringList reports;
    connect(m_player, &Player::loaded, this, [&] { reports << "loaded"; });
    connect(m_player, &Player::durationChanged, this,
            [&](qint64 ms) { reports << QString("duration %1").arg(ms); });
    connect(m_player, &Player::started, this, [&] { reports << "started"; });
    connect(m_player, &Player::paused, this, [&](bool p) { reports << QString("paused %1").arg(p); });
    connect(m_player, &Player::positionChanged, this,
            [&](qint64 ms) { reports << QString("position %1").arg(ms); });
    QSignalSpy stopped(m_player, &Player::stopped);

    // Loaded, started, paused and sought, every report still on its way when
    // the file goes: none of them is about the file held afterwards.
    m_fake->finishLoad(3000);
    m_player->play();
    m_player->pause(true);
    m_player->seek(1000);
    m_fake->finishSeek();
    if (gone == "stop") {
        m_player->stop();
    } else if (gone == "load") {
        m_player->setFile(path("b.mp4"));
        m_player->load();
    } else if (gone == "fail") {
        m_fake->failLoad();
    } else {
        m_fake->reachEnd();
    }
    QTRY_COMPARE(stopped.count(), 1);
    deliverQueued(); // none of them may follow
    QCOMPARE(reports, QStringList());

    // The next file's own reports arrive.
    if (gone != "load")
        m_player->play(); // the same file again
    m_fake->finishLoad(2000);
    QTRY_VERIFY(reports.contains("duration 2000"));
    QCOMPARE(reports.first(), QStringLiteral("loaded"));
}

void TestMediaPlayer::stepPausesThenStepsAfterASeek()
{
    m_fake->autoLoad = true;
    m_fake->statistics.video_only.frame_rate = 25;
    QSignalSpy paused(m_player, &Player::paused);
    QSignalSpy positions(m_player, &Player::positionChanged);
    QSignalSpy pastEnd(m_player, &Player::stepsPastEnd);
    m_player->setNotifyInterval(100000); // only what seeks and steps report
    m_player->stepForward();             // nothing loaded
    QVERIFY(m_fake->calls.isEmpty());
    m_player->setFile(path("a.mp4"));
    m_player->play();
    QTRY_VERIFY(m_player->isPlaying());
    m_fake->setPosition(1000);

    // Steps asked for faster than the engine makes them: each is made, in order. The
    // engine gets one forward step at a time; the back steps asked for meanwhile
    // follow as one exact seek; each picture is reported once shown.
    m_fake->calls.clear();
    m_player->stepForward();
    m_player->stepForward();
    m_player->stepBackward();
    m_player->stepBackward();
    m_player->stepBackward();
    QCOMPARE(m_fake->calls, (QStringList{"pause 1", "step 1"}));
    QTRY_COMPARE(paused.count(), 1);
    QCOMPARE(m_player->state(), media::PausedState);
    QVERIFY(m_player->stepPending());
    m_fake->finishStep(); // 1040; the second forward step was undone by a back one
    QCOMPARE(m_fake->calls.mid(2), (QStringList{"pause 1", "seek 960"}));
    QCOMPARE(m_player->position(), 960);
    m_fake->finishSeek();
    QVERIFY(!m_player->stepPending());
    // (The picture at 1040 was passed at once: its report gives way to the seek's.)
    QTRY_COMPARE(positions.count(), 2);
    QCOMPARE(positions.at(0).at(0).toLongLong(), 960);
    QCOMPARE(positions.at(1).at(0).toLongLong(), 960);
    m_fake->calls.clear();
    m_player->stepForward();
    m_player->stepForward();
    m_fake->finishStep();
    m_fake->finishStep();
    QTRY_COMPARE(positions.count(), 4);
    QCOMPARE(positions.at(2).at(0).toLongLong(), 1000);
    QCOMPARE(positions.at(3).at(0).toLongLong(), 1040);
    QCOMPARE(m_fake->calls, (QStringList{"step 1", "step 1"}));

    // A step asked for while a seek is under way steps from the seek's picture: the
    // seek goes a frame further or back, and nothing is left to do once it is done. A
    // later seek replaces it. A seek while paused says so again first.
    m_fake->calls.clear();
    m_player->seek(1000);
    m_player->stepForward();
    m_player->stepForward();
    m_player->stepBackward();
    QCOMPARE(m_fake->calls, (QStringList{"pause 1", "seek 1000", "pause 1", "seek 1040", "pause 1",
                                         "seek 1080", "pause 1", "seek 1040"}));
    QCOMPARE(m_player->position(), 1040);
    m_fake->finishSeek();
    QCOMPARE(m_fake->calls.size(), 8);

    // A seek or Play asked for during a forward step comes after the step's picture
    // (the engine plays on after a seek or a resume sent during its step); the steps
    // not made yet are dropped.
    m_fake->calls.clear();
    m_player->stepForward();
    m_player->stepForward();
    m_player->seek(500);
    QCOMPARE(m_player->position(), 500);
    QCOMPARE(m_fake->calls, (QStringList{"step 1"}));
    m_fake->finishStep();
    QCOMPARE(m_fake->calls, (QStringList{"step 1", "pause 1", "seek 500"}));
    m_fake->finishSeek();
    QCOMPARE(m_fake->calls.size(), 3);
    m_fake->calls.clear();
    m_player->stepForward();
    m_player->stepForward();
    m_player->pause(false);
    QCOMPARE(m_player->state(), media::PlayingState);
    QCOMPARE(m_fake->calls, (QStringList{"step 1"}));
    m_fake->finishStep();
    QCOMPARE(m_fake->calls, (QStringList{"step 1", "pause 0"}));

    // The file's first and last pictures: a step back on the first, or forward on the
    // last, hands its steps on and asks the engine nothing. A step onto the last
    // picture is an exact seek (the engine's own step would end the file there).
    m_player->pause(true);
    m_fake->calls.clear();
    m_player->seek(20);
    m_fake->finishSeek(0);
    m_player->stepBackward();
    m_player->stepBackward();
    // One report carries both (the owner may replace the file on it).
    QTRY_COMPARE(pastEnd.count(), 1);
    QCOMPARE(pastEnd.at(0).at(0).toInt(), -2);
    QCOMPARE(m_fake->calls.filter(QRegularExpression("^(seek|step)")), QStringList{"seek 20"});
    QCOMPARE(m_player->lastFramePosition(), 2960);
    m_player->seek(2920);
    m_fake->finishSeek();
    m_fake->calls.clear();
    m_player->stepForward();
    m_player->stepForward();
    m_player->stepForward();
    QCOMPARE(m_fake->calls, (QStringList{"pause 1", "seek 2960"}));
    m_fake->finishSeek();
    QTRY_COMPARE(pastEnd.count(), 2);
    QCOMPARE(pastEnd.at(1).at(0).toInt(), 2);
    QCOMPARE(m_player->position(), 2960);

    // Where the picture's own end is known (the sound runs longer), the last picture
    // is the one before it.
    m_fake->statistics.video_only.start = 40;
    m_fake->statistics.video_only.end = 2840;
    m_player->stop();
    m_player->setFile(path("b.mp4"));
    m_player->load();
    QTRY_VERIFY(m_player->isLoaded());
    QCOMPARE(m_player->lastFramePosition(), 2800);
    m_player->seek(60);
    m_fake->finishSeek(40);
    m_fake->calls.clear();
    m_player->stepBackward();
    QTRY_COMPARE(pastEnd.count(), 3);
    QVERIFY(m_fake->calls.filter("seek").isEmpty());
}

void TestMediaPlayer::endsInTheStateAskedForLast_data()
{
    // What is asked while a forward step is with the engine, in order: "r" a step
    // forward, "l" a step back, "s" a seek to 2000, "p" Play, "P" Pause.
    QTest::addColumn<QString>("asked");
    QTest::addColumn<bool>("playing");
    QTest::addColumn<qint64>("at"); // where the picture ends (playing: where it plays from)
    QTest::newRow("steps, Play") << "rrrp" << true << 1040LL;
    QTest::newRow("steps, seek, Play") << "rrsp" << true << 2000LL;
    QTest::newRow("steps, Play, seek") << "rrps" << true << 2000LL;
    QTest::newRow("steps, Pause") << "rrrP" << false << 1160LL;
    QTest::newRow("steps, Play, Pause") << "rrpP" << false << 1040LL;
    QTest::newRow("steps, seek, Play, Pause") << "rrspP" << false << 2000LL;
    QTest::newRow("steps, seek, step") << "rrsr" << false << 2040LL;
    QTest::newRow("steps, Play, step back") << "rrpl" << false << 1000LL;
}

void TestMediaPlayer::endsInTheStateAskedForLast()
{
    QFETCH(QString, asked);
    QFETCH(bool, playing);
    QFETCH(qint64, at);
    m_fake->autoLoad = true;
    m_fake->statistics.video_only.frame_rate = 25;
    m_player->setFile(path("a.mp4"));
    m_player->play();
    QTRY_VERIFY(m_player->isPlaying());
    m_player->pause(true);
    m_player->seek(1000);
    m_fake->finishSeek();
    m_fake->autoSeek = true; // the engine answers each seek and step an event-loop pass later
    m_fake->calls.clear();

    m_player->stepForward(); // with the engine now
    for (const QChar c : asked) {
        switch (c.toLatin1()) {
        case 'r':
            m_player->stepForward();
            break;
        case 'l':
            m_player->stepBackward();
            break;
        case 's':
            m_player->seek(2000);
            break;
        case 'p':
            m_player->pause(false);
            break;
        case 'P':
            m_player->pause(true);
            break;
        }
    }
    // The state asked for last is told at once, and the engine ends in it once the
    // steps and the seek are done: nothing reaches it during the step.
    QCOMPARE(m_player->state(), playing ? media::PlayingState : media::PausedState);
    QCOMPARE(m_fake->calls, QStringList{"step 1"});
    QTRY_VERIFY(!m_player->stepPending() && !m_player->seekPending());
    deliverQueued();
    QCOMPARE(m_fake->paused, !playing);
    QCOMPARE(m_player->position(), at);
    QCOMPARE(m_player->state(), playing ? media::PlayingState : media::PausedState);
}

void TestMediaPlayer::askedWhileLoading()
{
    QSignalSpy started(m_player, &Player::started);
    QSignalSpy paused(m_player, &Player::paused);
    QSignalSpy positions(m_player, &Player::positionChanged);

    // Play, then a seek while the file is opened: it starts there.
    m_player->setFile(path("a.mp4"));
    m_player->play();
    QVERIFY(m_player->playAsked());
    m_player->seek(1500);
    QCOMPARE(m_player->position(), 1500);
    QVERIFY(m_fake->calls.filter("seek").isEmpty());
    m_fake->finishLoad(3000);
    QCOMPARE(m_player->state(), media::PlayingState);
    QCOMPARE(m_fake->calls.filter("seek"), QStringList{"seek 1500"});
    QVERIFY(!m_fake->paused);
    m_fake->finishSeek();
    QTRY_COMPARE(started.count(), 1);
    QCOMPARE(m_player->position(), 1500);

    // Play, then Pause while it is opened: shown paused once loaded, not started.
    m_player->stop();
    m_player->setFile(path("b.mp4"));
    m_player->play();
    m_player->pause(true);
    QVERIFY(!m_player->playAsked());
    m_fake->finishLoad(3000);
    QCOMPARE(m_player->state(), media::PausedState);
    QVERIFY(m_fake->paused);
    QTRY_COMPARE(paused.count(), 1);
    QCOMPARE(started.count(), 1);

    // A seek of a file being loaded, without Play: shown there paused. A step asked for
    // meanwhile is made from it.
    m_player->stop();
    m_fake->statistics.video_only.frame_rate = 25;
    m_player->setFile(path("c.mp4"));
    m_player->load();
    m_player->seek(800);
    m_player->stepForward();
    m_fake->finishLoad(m_fake->statistics);
    QCOMPARE(m_player->state(), media::PausedState);
    m_fake->finishSeek();
    QCOMPARE(m_fake->calls.filter(QRegularExpression("^(seek|step)")).mid(1),
             (QStringList{"seek 800", "step 1"}));
    m_fake->finishStep();
    QTRY_COMPARE(positions.last().first().toLongLong(), 840LL);
}

void TestMediaPlayer::fileEndedIsShownAgainBySeekOrStep()
{
    m_fake->autoLoad = true;
    m_fake->autoSeek = true;
    m_fake->statistics.video_only.frame_rate = 25;
    QSignalSpy positions(m_player, &Player::positionChanged);
    QSignalSpy stopped(m_player, &Player::stopped);
    const auto playToTheEnd = [&] {
        m_player->setFile(path("a.mp4"));
        m_player->play();
        QTRY_VERIFY(m_player->isPlaying());
        m_fake->reachEnd();
        QTRY_COMPARE(m_player->mediaStatus(), media::EndOfMedia);
        QVERIFY(!m_player->isLoaded());
        m_fake->calls.clear();
    };

    // A seek after the end opens the file again and shows the moment sought, paused;
    // Play goes on from there.
    playToTheEnd();
    m_player->seek(1200);
    QCOMPARE(m_fake->openedPath, path("a.mp4"));
    QTRY_COMPARE(m_player->state(), media::PausedState);
    QTRY_VERIFY(!m_player->seekPending());
    QCOMPARE(m_fake->calls.filter("seek"), QStringList{"seek 1200"});
    QTRY_COMPARE(positions.last().first().toLongLong(), 1200LL);
    m_player->pause(false);
    QCOMPARE(m_player->state(), media::PlayingState);
    QVERIFY(!m_fake->paused);

    // A step back after the end shows the picture before the last one; forward, the last.
    for (const bool forward : {false, true}) {
        m_player->stop();
        playToTheEnd();
        if (forward)
            m_player->stepForward();
        else
            m_player->stepBackward();
        QTRY_COMPARE(m_player->state(), media::PausedState);
        QTRY_VERIFY(!m_player->seekPending() && !m_player->stepPending());
        QCOMPARE(m_player->position(), forward ? 2960 : 2920);
    }

    // A file stopped, or replaced, is not opened again by a seek.
    m_player->stop();
    playToTheEnd();
    m_player->setFile(path("b.mp4"));
    m_player->seek(1000);
    QVERIFY(m_fake->calls.isEmpty());
    m_player->setFile(path("a.mp4"));
    m_player->stop();
    m_player->seek(1000);
    QVERIFY(m_fake->calls.filter("open").isEmpty());
}

void TestMediaPlayer::speedSurvivesLoads()
{
    m_player->setSpeed(0.25);
    m_player->setSpeed(0); // refused
    m_player->setFile(path("a.mp4"));
    m_player->load();
    QCOMPARE(m_fake->speed, 0.25);
    m_player->setSpeed(4);
    m_player->setFile(path("b.mp4"));
    m_fake->speed = 1;
    m_player->load();
    QCOMPARE(m_fake->speed, 4.0);
    QCOMPARE(m_player->speed(), 4.0);
}

void TestMediaPlayer::volumeIsTheGainLastSet()
{
    media::AudioOutput *audio = m_player->audio();
    QVERIFY(audio);
    QCOMPARE(audio->volume(), 1.0);
    audio->setVolume(4.0);
    QCOMPARE(audio->volume(), 4.0);
    QCOMPARE(m_fake->volume, 4.0);
    const qreal odd = 0.04f * 37; // single-precision steps come back unchanged
    audio->setVolume(odd);
    QCOMPARE(audio->volume(), odd);
    audio->setVolume(9);
    QCOMPARE(audio->volume(), 4.0);
    audio->setVolume(-1);
    QCOMPARE(audio->volume(), 0.0);
}

void TestMediaPlayer::captureWithoutFrameFails()
{
    QSignalSpy captured(m_player->videoCapture(), &media::VideoCapture::imageCaptured);
    QSignalSpy failed(m_player->videoCapture(), &media::VideoCapture::failed);
    m_player->videoCapture()->capture();
    QTRY_COMPARE(failed.count(), 1);
    QVERIFY(captured.isEmpty());
}

void TestMediaPlayer::partnersResumeTogetherAfterTheirSeeks_data()
{
    // What ends the wait of the player whose seek is done: the partner's seek done too, a
    // pause of the partner, or the partner's file going.
    QTest::addColumn<QString>("then");
    QTest::newRow("the partner's seek done") << "seek done";
    QTest::newRow("the partner paused") << "paused";
    QTest::newRow("the partner's file gone") << "stopped";
}

void TestMediaPlayer::partnersResumeTogetherAfterTheirSeeks()
{
    // Two pictures of one recording, both playing, both sought: the engine whose seek is
    // done first waits paused for the other's, and both resume together.
    QFETCH(QString, then);
    auto *otherFake = new FakePlayerBackend;
    Player other{std::unique_ptr<media::PlayerBackend>(otherFake)};
    m_player->setPlaybackPartner(&other);
    for (auto [player, fake, name] :
         {std::make_tuple(m_player, m_fake, "f.mp4"), std::make_tuple(&other, otherFake, "r.mp4")}) {
        player->setFile(path(name));
        player->play();
        fake->finishLoad(8000);
        QCOMPARE(player->state(), media::PlayingState);
        QVERIFY(!fake->paused);
    }

    m_player->seek(3000);
    other.seek(3000);
    QVERIFY(m_fake->paused && otherFake->paused); // neither plays on while they seek
    m_fake->finishSeek();
    QVERIFY2(m_fake->paused, "resumed before the other picture reached the moment");
    QVERIFY(otherFake->paused);
    QCOMPARE(m_player->state(), media::PlayingState); // playing as asked, its engine waiting
    if (then == "seek done") {
        otherFake->finishSeek();
        QVERIFY(!m_fake->paused && !otherFake->paused);
    } else if (then == "paused") {
        other.pause(true);
        QVERIFY(!m_fake->paused);
        QVERIFY(otherFake->paused);
    } else {
        other.stop();
        QVERIFY(!m_fake->paused);
    }

    // A picture alone plays on through its seeks, as before; so does one whose partner is
    // paused.
    if (then == "seek done") {
        other.pause(true);
        m_player->seek(5000);
        QVERIFY(!m_fake->paused);
    }
    m_player->setPlaybackPartner(nullptr);
}

void TestMediaPlayer::partnerBeingOpenedToPlayIsWaitedFor_data()
{
    // What ends the wait of the picture loaded first: the other's start (with the seek
    // asked for with its Play, or none), its failure, a Pause or a stop while it opens,
    // or an engine that does not open it for seconds.
    QTest::addColumn<QString>("then");
    QTest::newRow("the other starts at its seek") << "started at a seek";
    QTest::newRow("the other starts") << "started";
    QTest::newRow("the other cannot be opened") << "failed";
    QTest::newRow("the other paused while it opens") << "paused";
    QTest::newRow("the other stopped while it opens") << "stopped";
    QTest::newRow("the other's engine does not answer") << "no answer";
}

void TestMediaPlayer::partnerBeingOpenedToPlayIsWaitedFor()
{
    // Both pictures of a recording told to play: the one whose file is loaded first is
    // playing as asked but its engine waits at the start until the other's starts, so
    // they play in step (a busy machine took seconds to open the rear file, and the
    // rear picture trailed the front one by that much for the rest of the file).
    QFETCH(QString, then);
    auto *otherFake = new FakePlayerBackend;
    Player other{std::unique_ptr<media::PlayerBackend>(otherFake)};
    m_player->setPlaybackPartner(&other);
    m_player->setFile(path("f.mp4"));
    other.setFile(path("r.mp4"));
    m_player->play();
    other.play();
    if (then == "started at a seek")
        other.seek(0);
    m_fake->finishLoad(8000);
    QCOMPARE(m_player->state(), media::PlayingState);
    QVERIFY2(m_fake->paused, "played on while the other picture was still being opened");

    if (then == "started at a seek") {
        otherFake->finishLoad(8000);
        QCOMPARE(other.state(), media::PlayingState);
        QVERIFY(m_fake->paused && otherFake->paused); // the other's start seek
        otherFake->finishSeek();
        QVERIFY(!m_fake->paused && !otherFake->paused);
    } else if (then == "started") {
        otherFake->finishLoad(8000);
        QVERIFY(!m_fake->paused && !otherFake->paused);
    } else if (then == "failed") {
        otherFake->failLoad();
        QVERIFY(!m_fake->paused);
    } else if (then == "paused") {
        other.pause(true);
        QVERIFY(!m_fake->paused);
        otherFake->finishLoad(8000);
        QCOMPARE(other.state(), media::PausedState);
        QVERIFY(!m_fake->paused);
    } else if (then == "stopped") {
        other.stop();
        QVERIFY(!m_fake->paused);
    } else {
        // Waited for a few seconds, then played alone; the other joins once it starts.
        QTRY_VERIFY_WITH_TIMEOUT(!m_fake->paused, 30000);
        QVERIFY(other.isLoading());
        otherFake->finishLoad(8000);
        QVERIFY(!otherFake->paused);
    }
    QCOMPARE(m_player->state(), media::PlayingState);
    m_player->setPlaybackPartner(nullptr);
}

QTEST_GUILESS_MAIN(TestMediaPlayer)
#include "tst_mediaplayer.moc"
