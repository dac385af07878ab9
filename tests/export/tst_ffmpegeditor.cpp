// The transcoder runner on the fake transcoder: step-status dispatch, a whole trip
// chain driven from inside the runner's signals, progress, the overwrite question,
// the argument list, failures and the bytes of the appended block.

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "camerafixtures.h"
#include "dashcaminfo.h"
#include "faketranscoder.h"
#include "ffmpeg_editor_p.h"
#include "ffmpegcommand.h"

using FfmpegCommand::quotePath;

namespace {

// The 22 bytes that open a block in the Novatek form. An iCatch block opens with 22 'U' bytes
// instead, so the two forms differ from their first byte.
const QByteArray kHeader(22, 'C');
// 36 bytes long, which is the 36 in the size sums below. It closes the block of a single cut or a
// trip segment; a joined trip of type 19 files ends in a 39-byte marker instead.
const QByteArray kNovatekMarker("fmt....NOVATEK.....?inf....trim....?");
// The doubled backslashes reach the script as the two characters \n and become line ends in the
// fake's stderr, while a bare \n ends a script line. The text closes with exit 1 because ffmpeg
// fails when it is given no output file, so the runner has to accept that exit code from a probe,
// though not from a step.
const char kProbeText[] =
    "stderr Input #0, mov,mp4,m4a,3gp,3g2,mj2, from 'x':\\n"
    "  Stream #0:0[0x1](und): Video: h264 (High) (avc1 / 0x31637661), yuv420p(progressive), "
    "1920x1080 [SAR 1:1 DAR 16:9], 30 fps\\n"
    "  Stream #0:1[0x2](und): Audio: aac (LC), 48000 Hz, stereo\\n"
    "At least one output file must be specified\\n\n"
    "exit 1\n";

// Everything the runner says, in order, as short texts.
struct Recorder {
    // The lambdas capture this and have no context object, so a copy would record nothing of its
    // own and the recorder must stay in place while the runner can still emit. Create it before a
    // test connects its own listeners: Qt calls slots in connection order, so an event is noted
    // before a listener starts the next request and the list keeps its order under nested signals.
    QStringList events;
    QList<int> progress;
    // The settings copies in order of arrival. The signals finished, stepFailed and
    // videoIndexInfoTriggered carry none, so the last entry can belong to an earlier event than
    // events.last().
    QList<EditorOutputSetting_t> values;
    // Progress does not count here. Tests wait for this number to rise before the next request,
    // because a request made during a run is refused.
    int ends = 0; // signals after which the runner waits for the next request

    explicit Recorder(FFmpeg_editor_p &r)
    {
        QObject::connect(&r, &FFmpeg_editor_p::progressChanged, [this](int v) { progress << v; });
        QObject::connect(&r, &FFmpeg_editor_p::finished, [this] { end("finished"); });
        QObject::connect(&r, &FFmpeg_editor_p::stepFailed, [this] { end("stepFailed"); });
        QObject::connect(&r, &FFmpeg_editor_p::processSubVideo, [this](EditorOutputSetting_t v, bool sub) {
            // The settings are stored before end() raises the count, so a test that sees the new
            // count also finds the value. Bools print as 0 or 1 in the event texts.
            values << v;
            end(QString("processSubVideo %1").arg(sub));
        });
        QObject::connect(
            &r, &FFmpeg_editor_p::processEnd,
            [this](int index, EditorOutputSetting_t v, bool audio, int audioIndex, QSize size, bool sub) {
                values << v;
                end(QString("processEnd %1 %2 %3 %4x%5 %6")
                        .arg(index)
                        .arg(audio)
                        .arg(audioIndex)
                        .arg(size.width())
                        .arg(size.height())
                        .arg(sub));
            });
        QObject::connect(&r, &FFmpeg_editor_p::mixtureVideoGroup,
                         [this](EditorOutputSetting_t v, bool, int, QSize) {
                             values << v;
                             end("mixtureVideoGroup");
                         });
        QObject::connect(
            &r, &FFmpeg_editor_p::cutVideoTriggered, [this](EditorOutputSetting_t v, bool audio, QSize s) {
                values << v;
                end(QString("cutVideoTriggered %1 %2x%3").arg(audio).arg(s.width()).arg(s.height()));
            });
        QObject::connect(&r, &FFmpeg_editor_p::cutVideoGroupTriggered,
                         [this](EditorOutputSetting_t v, bool audio, int audioIndex, QSize s, bool sub) {
                             values << v;
                             end(QString("cutVideoGroupTriggered %1 %2 %3x%4 %5")
                                     .arg(audio)
                                     .arg(audioIndex)
                                     .arg(s.width())
                                     .arg(s.height())
                                     .arg(sub));
                         });
        QObject::connect(&r, &FFmpeg_editor_p::videoIndexInfoTriggered, [this](int index, bool sub) {
            end(QString("videoIndexInfoTriggered %1 %2").arg(index).arg(sub));
        });
    }
    void end(const QString &e)
    {
        events << e;
        ++ends;
    }
};

// Returns -1 for a missing file and 0 for an empty one, so failedStep() can tell a step that made
// no output from one that made an empty file.
qint64 sizeOf(const QString &path)
{
    return QFileInfo(path).exists() ? QFileInfo(path).size() : -1;
}

// With the size of the fake's output as the offset, this gives just what the runner appended. An
// empty result means either nothing after the offset or a file that could not be read.
QByteArray tailOf(const QString &path, qint64 from)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly) || !f.seek(from))
        return {};
    return f.readAll();
}

} // namespace

// Each test makes its own runner, while the folder, the script file and the camera fixtures are
// shared by the whole run. The class is declared in a .cpp file, so the .moc include at the end is
// needed for its meta-object code.
class TestFfmpegEditor : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void statusDispatch_data();
    void statusDispatch();
    void tripChainFromInsideTheSignals();
    void progressOfASingleCut();
    void overwriteQuestion_data();
    void overwriteQuestion();
    void everyPathIsOneArgument();
    void failedStep_data();
    void failedStep();
    void missingProgram();
    void cancelStopsQuietly();
    void requestsWhileRunningAreRefused();
    void emptyInput_data();
    void emptyInput();
    void appendedBytes();
    void cameraTypesOfATrip();

private:
    QString path(const QString &name) const { return m_dir.filePath(name); }
    // Gives back the full path, or an empty string when writing failed, which callers can check.
    // There is one sample for each second.
    QString novatekFile(const QString &name, int type, int seconds);
    // A new script also restarts the run count: "[run 1]" means the first program start after this
    // call, and runs() counts from here. Lines outside a "[run n]" section apply to every start.
    bool writeScript(const QString &text) { return m_script->write(text); }

    // Declared before m_script so that it is destroyed after it, and the folder outlives the
    // script object that works inside it.
    QTemporaryDir m_dir;
    QScopedPointer<FakeTranscoder::Script> m_script;
    // Written once in initTestCase() and used only as inputs afterwards; a test that changed one
    // would change the sizes that later tests expect.
    QString m_novatek600, m_plain, m_ts, m_icatch;
};

QString TestFfmpegEditor::novatekFile(const QString &name, int type, int seconds)
{
    using namespace CameraFixtures;
    return writeNovatekFile(path(name), type, novatekRecords(track(seconds), type), 256) ? path(name)
                                                                                         : QString();
}

void TestFfmpegEditor::initTestCase()
{
    using namespace CameraFixtures;
    QVERIFY(m_dir.isValid());
    // Made here and not in a constructor, once the folder is known to be valid, as the script file
    // lives in it.
    m_script.reset(new FakeTranscoder::Script(path("script.txt")));

    m_novatek600 = novatekFile("novatek600.MOV", 7, 600);
    QVERIFY(!m_novatek600.isEmpty());
    // A file without telemetry: even with telemetry switched on, nothing may be appended to a cut
    // of it.
    m_plain = path("plain.MOV");
    QVERIFY(writeBaseFile(m_plain, 20000));
    m_ts = path("camera.TS");
    QVector<QByteArray> packets;
    for (const Sample &s : track(20))
        packets.append(tsTelemetryPacket(tsFromSample(s)));
    QVERIFY(writeTsFile(m_ts, packets));
    m_icatch = path("icatch.MOV");
    QVector<QByteArray> recs;
    for (const Sample &s : track(20))
        recs.append(icatchRecord(s));
    QVERIFY(writeICatchFile(m_icatch, recs, "ICAT6500"));

    // The fixtures read as what they stand for.
    DashcamInfo d;
    QCOMPARE(d.getDeviceType(m_novatek600, true), 1);
    QCOMPARE(d.getDeviceType(m_ts, false), int(DeviceTS));
    QCOMPARE(d.getDeviceType(m_icatch, false), int(DeviceK90));
}

// Qt Test calls this before each test function and each data row. A leftover out.mov would spoil
// the checks that no output was made and the exact size checks.
void TestFfmpegEditor::init()
{
    QFile::remove(path("out.mov"));
}

void TestFfmpegEditor::statusDispatch_data()
{
    // The last column shows which steps close an export: 0 and 7 end in finished and leave the
    // status at 0, while the others keep their status so that the listener can choose the next
    // step. An unknown 9 is reported like a main cut, with its own number.
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("event");
    QTest::addColumn<int>("statusAfter");
    QTest::newRow("0 single") << 0 << "finished" << 0;
    QTest::newRow("1 main cut") << 1 << "processEnd 1 1 0 1920x1080 0" << 1;
    QTest::newRow("2 last main cut") << 2 << "processEnd 2 1 0 1920x1080 0" << 2;
    QTest::newRow("3 main join, inset follows") << 3 << "processSubVideo 1" << 3;
    QTest::newRow("4 inset cut") << 4 << "processEnd 4 1 0 1920x1080 1" << 4;
    QTest::newRow("5 last inset cut") << 5 << "processEnd 5 1 0 1920x1080 1" << 5;
    QTest::newRow("6 inset join") << 6 << "mixtureVideoGroup" << 6;
    QTest::newRow("7 final") << 7 << "finished" << 0;
    QTest::newRow("9 unknown") << 9 << "processEnd 9 1 0 1920x1080 0" << 9;
}

void TestFfmpegEditor::statusDispatch()
{
    QFETCH(int, status);
    QFETCH(QString, event);
    QFETCH(int, statusAfter);

    // A probe first: its settings copy travels with every later signal.
    QVERIFY(writeScript(QString("[run 1]\n") + kProbeText + "[run 2]\noutput 300\n"));
    FFmpeg_editor_p runner;
    runner.setProgram(FakeTranscoder::program());
    Recorder rec(runner);
    EditorOutputSetting_t value;
    value.outputPath = path("out.mov");
    value.mainOnly = 0;
    runner.startVidoInfo(" " + quotePath(m_plain), value);
    // The probe has to end before the next request, since the program runs on its own and its end
    // arrives through the event loop. The 1 in the event text is the audio stream found in the
    // probe text.
    QTRY_COMPARE(rec.ends, 1);
    QCOMPARE(rec.events.last(), QString("cutVideoTriggered 1 1920x1080"));

    runner.setIsInfo(false);
    runner.setGroupStatus(status);
    runner.start(" -i " + quotePath(m_plain) + " ", "-ss 0 -t 5 -vcodec copy -acodec copy ", path("out.mov"));
    QTRY_COMPARE(rec.ends, 2);
    QCOMPARE(rec.events.last(), event);
    // In rows 0 and 7 the step ends in finished, which carries no settings, so the last value is
    // still the one from the probe.
    QCOMPARE(rec.values.last().outputPath, value.outputPath);
    QCOMPARE(rec.values.last().mainOnly, 0);
    QCOMPARE(runner.getGroupStatus(), statusAfter);
    QCOMPARE(sizeOf(path("out.mov")), qint64(300)); // a file without telemetry gets no block
    QVERIFY(!runner.isRunning());
}

void TestFfmpegEditor::tripChainFromInsideTheSignals()
{
    // A trip of five files, main pass only: five probes, five cuts, the join. Every next
    // request is made from inside the signal that ended the previous one.
    QStringList files;
    for (int i = 0; i < 5; ++i) {
        files << novatekFile(QString("trip%1.MOV").arg(i), 19, 20);
        QVERIFY(!files.last().isEmpty());
    }
    GroupOutputSetting_t trip;
    trip.mainFiles = files;
    trip.workFolder = m_dir.path() + "/";
    trip.mainStartIndex = 0;
    trip.mainEndIndex = 4;
    // Seconds are counted within the first and the last file: from second 5 of the first, 20 − 5 =
    // 15 records remain, and up to second 10 of the last there are 10.
    trip.startSecond = 5;
    trip.endSecond = 10;

    // The eleven sections follow the order of the chain: runs 1 to 5 are probes, 6 to 10 cuts, 11
    // the join. An extra or missing start would shift the sections and break the event list. The
    // join writes 400 bytes, so its file cannot be taken for a segment.
    QVERIFY(writeScript(
        QString("[run 1]\n") + kProbeText + "[run 2]\n" + kProbeText + "[run 3]\n" + kProbeText +
        "[run 4]\n" + kProbeText + "[run 5]\n" + kProbeText +
        "[run 6]\noutput 300\n[run 7]\noutput 300\n"
        "[run 8]\noutput 300\n[run 9]\noutput 300\n[run 10]\noutput 300\n[run 11]\noutput 400\n"));

    FFmpeg_editor_p runner;
    runner.setProgram(FakeTranscoder::program());
    Recorder rec(runner);
    EditorOutputSetting_t value;
    value.outputPath = path("trip.mov");
    const auto segment = [this](int i) { return path(QString("temp1_main_%1.mov").arg(i)); };
    // The 4 is the last index. Cuts 0 to 3 therefore end with status 1 and cut 4 with status 2,
    // which is how the processEnd listener learns that the segments are complete.
    const auto cut = [&](int i) {
        runner.startList(" -i " + quotePath(files[i]) + " ", QString("-ss 0 -t 20 -vcodec copy "), segment(i),
                         i, 4, false);
    };
    // The runner asks for the trip by signal and gets it through a call made inside that signal.
    // Without this answer it would lack the file list and range for the joined block.
    connect(&runner, &FFmpeg_editor_p::getGroupOutputSetting, [&] { runner.onGetGroupOutputSetting(trip); });
    // The index is that of the next file to probe: the probe of file 0 reports 1, and the probe of
    // file 4, the last of five, raises cutVideoGroupTriggered instead.
    connect(&runner, &FFmpeg_editor_p::videoIndexInfoTriggered, [&](int index, bool sub) {
        runner.startVidoGroupInfo(" " + quotePath(files[index]), value, index, files.size(), sub);
    });
    connect(&runner, &FFmpeg_editor_p::cutVideoGroupTriggered,
            [&](EditorOutputSetting_t, bool, int, QSize, bool) {
                runner.setIsInfo(true);
                cut(0);
            });
    // Starts at 1 because cut 0 is started by the cutVideoGroupTriggered listener. It reaches 5
    // after the fourth processEnd with status 1, and the fifth brings status 2 and goes on to the
    // join.
    int next = 1;
    connect(&runner, &FFmpeg_editor_p::processEnd,
            [&](int index, EditorOutputSetting_t, bool, int, QSize, bool) {
                if (index == StepMainFile) {
                    cut(next++);
                    return;
                }
                // The status must be set before start(), because it decides which signal ends the
                // step; with StepFinal the join ends in finished and the runner resets its trip
                // state.
                runner.setGroupStatus(StepFinal);
                runner.setCurProcessIndex(1);
                runner.setDuration(75);
                runner.start(" -f concat -safe 0 -i " + quotePath(path("clip.txt")) + " ", "-c copy ",
                             value.outputPath);
            });

    runner.setGroupStatus(StepSingle);
    runner.setProcessTotal(1);
    runner.setProgressPercentValue(4);
    runner.startVidoGroupInfo(" " + quotePath(files[0]), value, 0, files.size(), false);
    // Waiting for either ending lets a failed step show up in the event list at once instead of as
    // a timeout. The limit is long because eleven programs run one after another.
    QTRY_VERIFY_WITH_TIMEOUT(rec.events.contains("finished") || rec.events.contains("stepFailed"), 20000);

    QCOMPARE(rec.events,
             QStringList({"videoIndexInfoTriggered 1 0", "videoIndexInfoTriggered 2 0",
                          "videoIndexInfoTriggered 3 0", "videoIndexInfoTriggered 4 0",
                          "cutVideoGroupTriggered 1 0 1920x1080 0", "processEnd 1 1 0 1920x1080 0",
                          "processEnd 1 1 0 1920x1080 0", "processEnd 1 1 0 1920x1080 0",
                          "processEnd 1 1 0 1920x1080 0", "processEnd 2 1 0 1920x1080 0", "finished"}));
    // The script prints no time= lines, so these values come from finished steps alone. Five cuts
    // and the join make six steps of 100 ÷ 6 = 16 percent, rounded down, hence 96 at the end and
    // not 100. The probes add nothing.
    QCOMPARE(rec.progress, QList<int>({16, 32, 48, 64, 80, 96}));
    for (const EditorOutputSetting_t &v : rec.values)
        QCOMPARE(v.outputPath, value.outputPath);
    QCOMPARE(runner.getGroupStatus(), 0);
    QVERIFY(!runner.isListMode());
    QCOMPARE(runner.getAccumulatedProgress(), 0);

    // Every segment carries its file's 21 records (-t 20 plus one, of 20 that exist);
    // the join carries the trip's range: 15 + 3 × 20 + 10 records and the model's marker.
    for (int i = 0; i < 5; ++i)
        QCOMPARE(sizeOf(segment(i)), qint64(300 + 22 + 20 * 121 + 36));
    // 400 bytes of video, a 22-byte header, 85 records of 121 bytes and a 39-byte marker make
    // 10746 bytes.
    QCOMPARE(sizeOf(value.outputPath), qint64(400 + 22 + 85 * 121 + 39));
    QVERIFY(tailOf(value.outputPath, 400).endsWith("fmt....Novatek5x.....?inf....group....?"));
}

void TestFfmpegEditor::progressOfASingleCut()
{
    // The pause keeps the two status lines apart, so that the first is reported by itself. Each
    // ends in a carriage return, as ffmpeg rewrites its status line in place.
    QVERIFY(writeScript(
        "stderr frame=   12 fps=0.0 q=-1.0 size=     256kB time=00:00:41.50 bitrate= 50.5kbits/s "
        "speed=  83x\\r\nwait 150\n"
        "stderr frame=   24 fps=0.0 q=-1.0 size=     512kB time=00:01:12.00 bitrate= 50.5kbits/s\\r\n"
        "output 300\n"));
    FFmpeg_editor_p runner;
    runner.setProgram(FakeTranscoder::program());
    Recorder rec(runner);
    runner.start(" -i " + quotePath(m_plain) + " ", "-ss 247 -t 83 -vcodec copy -acodec copy ",
                 path("out.mov"));
    QTRY_COMPARE(rec.ends, 1);
    QCOMPARE(rec.events, QStringList{"finished"});
    // Taken from -t in the argument string, as setDuration() is not called here.
    QCOMPARE(runner.getDuration(), 83);
    // Whole seconds count: 41.50 is read as 41, and 41 × 100 ÷ 83 = 49. With the fraction it would
    // be 50.
    QCOMPARE(rec.progress.value(0), 49);
    QVERIFY(rec.progress.contains(86)); // 72 × 100 ÷ 83
}

void TestFfmpegEditor::overwriteQuestion_data()
{
    QTest::addColumn<QString>("before");
    QTest::newRow("the question") << "";
    // A path printed before the question that holds "y/N" answers early; the answer
    // still waits in the input for the question.
    QTest::newRow("y/N in a path first")
        << "stderr Input #0, mov, from '/home/andy/Novatek/x.MOV':\\n\nwait 100\n";
}

void TestFfmpegEditor::overwriteQuestion()
{
    QFETCH(QString, before);
    const QString answers = path("answers.txt");
    // init() removes only out.mov, and an answer left by the previous row would let this one pass
    // without a reply.
    QFile::remove(answers);
    QVERIFY(writeScript("answers " + answers + "\n" + before + "ask File '" + path("out.mov") +
                        "' already exists. Overwrite? [y/N]\\s\noutput 300\n"));
    FFmpeg_editor_p runner;
    runner.setProgram(FakeTranscoder::program());
    Recorder rec(runner);
    runner.start(" -i " + quotePath(m_plain) + " ", "-ss 0 -t 5 -vcodec copy -acodec copy ", path("out.mov"));
    QTRY_COMPARE(rec.ends, 1);
    QCOMPARE(rec.events, QStringList{"finished"});
    QFile f(answers);
    QVERIFY(f.open(QIODevice::ReadOnly));
    // Exactly one answer, even in the row where "y/N" is seen twice. A second "y" would show up
    // here.
    QCOMPARE(f.readAll(), QByteArray("y\n"));
}

void TestFfmpegEditor::everyPathIsOneArgument()
{
    // Holds what a splitter of argument strings can trip over: a double blank, both kinds of
    // quote, a backslash and a hash sign.
    const QString folder = path("-dir with  blanks \"q\" 'a' back\\slash #h");
    QVERIFY(QDir().mkpath(folder));
    const QString in = folder + "/in put \"1\".MOV";
    const QString out = folder + "/out 'x' #.mov";
    QVERIFY(QFile::copy(m_plain, in));
    QVERIFY(writeScript("argv " + path("argv-%n") + "\noutput 300\n"));

    FFmpeg_editor_p runner;
    runner.setProgram(FakeTranscoder::program());
    Recorder rec(runner);
    // The input goes in quoted inside an argument string that the runner splits, while the output
    // is handed over as a plain path. Quoting the output as well would make the quotes part of its
    // name.
    runner.start(" -i " + quotePath(in) + " ", "-ss 1 -t 2 -vcodec copy -acodec copy ", out);
    QTRY_COMPARE(rec.ends, 1);
    QCOMPARE(FakeTranscoder::readArgv(path("argv-1")),
             QStringList({"-i", in, "-ss", "1", "-t", "2", "-vcodec", "copy", "-acodec", "copy", out}));
    QCOMPARE(rec.events, QStringList{"finished"});

    // A re-encode with the xvid tag and no codec gets mpeg4, just before the output.
    runner.start(" -i " + quotePath(in) + " ", "-ss 1 -t 2 -vtag xvid -qscale:v 6", out);
    QTRY_COMPARE(rec.ends, 2);
    QCOMPARE(FakeTranscoder::readArgv(path("argv-2")),
             QStringList(
                 {"-i", in, "-ss", "1", "-t", "2", "-vtag", "xvid", "-qscale:v", "6", "-c:v", "mpeg4", out}));

    // The probe: "-i" and the file.
    runner.startVidoInfo(" " + quotePath(in), EditorOutputSetting_t());
    // Only the count is checked, because the fake prints no stream lines here and the kind of
    // ending does not matter for the argument list.
    QTRY_COMPARE(rec.ends, 3);
    QCOMPARE(FakeTranscoder::readArgv(path("argv-3")), QStringList({"-i", in}));
}

void TestFfmpegEditor::failedStep_data()
{
    // The last two rows exit with 0 and still have to fail: a step succeeds only when it also
    // leaves a file that is not empty.
    QTest::addColumn<QString>("script");
    QTest::addColumn<bool>("trip");
    QTest::addColumn<qint64>("outputSize"); // -1: no output file
    QTest::addColumn<QString>("reason");

    // ffmpeg's last error line is the reason given.
    const QString said = "ffmpeg stopped: Conversion failed, says the fake";
    QTest::newRow("exit 1") << "output 500\nexit 1\n" << false << qint64(500) << said;
    QTest::newRow("exit 1 in a trip") << "output 500\nexit 1\n" << true << qint64(500) << said;
    QTest::newRow("crash") << "output 500\nabort\n"
                           << false << qint64(500) << "ffmpeg crashed: Conversion failed, says the fake";
    QTest::newRow("crash in a trip") << "output 500\nabort\n" << true << qint64(500) << "crashed";
    QTest::newRow("exit 0, no output") << "exit 0\n" << false << qint64(-1) << "no video";
    QTest::newRow("exit 0, empty output") << "output 0\n" << true << qint64(0) << "no video";
}

void TestFfmpegEditor::failedStep()
{
    QFETCH(QString, script);
    QFETCH(bool, trip);
    QFETCH(qint64, outputSize);
    QFETCH(QString, reason);

    QVERIFY(writeScript("stderr Conversion failed, says the fake\\n\n" + script));
    FFmpeg_editor_p runner;
    runner.setProgram(FakeTranscoder::program());
    Recorder rec(runner);
    // An input with telemetry is needed here. With the plain file, a block wrongly added after a
    // failure would go unnoticed, as there would be none to add.
    const QString in = " -i " + quotePath(m_novatek600) + " ";
    const QString args = "-ss 247 -t 83 -vcodec copy -acodec copy ";
    if (trip) {
        // The same two values as in the trip test, so the rows with trip set fail in the middle of
        // a list and show that list mode and summed progress are cleared.
        runner.setProcessTotal(1);
        runner.setProgressPercentValue(4);
        runner.startList(in, args, path("out.mov"), 0, 3, false);
    } else {
        runner.start(in, args, path("out.mov"));
    }
    QTRY_COMPARE(rec.ends, 1);
    QCOMPARE(rec.events, QStringList{"stepFailed"});
    QVERIFY(rec.progress.isEmpty());
    QCOMPARE(sizeOf(path("out.mov")), outputSize); // nothing appended, nothing created
    QVERIFY2(runner.failureText().contains(reason), qPrintable(runner.failureText()));
    QVERIFY(runner.transcoderLog().contains("Conversion failed, says the fake"));
    QCOMPARE(runner.getGroupStatus(), 0);
    QVERIFY(!runner.isListMode());
    QCOMPARE(runner.getAccumulatedProgress(), 0);

    // The runner is ready for the next export.
    QVERIFY(writeScript("output 100\n"));
    runner.start(in, args, path("out.mov"));
    QTRY_COMPARE(rec.ends, 2);
    QCOMPARE(rec.events.last(), QString("finished"));
    // 22 + 84 × 121 + 36 = 10222 bytes of block for seconds 247 to 330, both included. setIsInfo()
    // is not called here, so a new runner adds telemetry unless told otherwise.
    QCOMPARE(sizeOf(path("out.mov")), qint64(100 + 10222));
}

void TestFfmpegEditor::missingProgram()
{
    FFmpeg_editor_p runner;
    runner.setProgram(path("no such folder/ffmpeg"));
    Recorder rec(runner);
    runner.startVidoInfo(" " + quotePath(m_plain), EditorOutputSetting_t());
    QTRY_COMPARE(rec.ends, 1);
    QCOMPARE(rec.events, QStringList{"stepFailed"});

    runner.start(" -i " + quotePath(m_plain) + " ", "-ss 0 -t 5 -vcodec copy ", path("out.mov"));
    QTRY_COMPARE(rec.ends, 2);
    QCOMPARE(rec.events, QStringList({"stepFailed", "stepFailed"}));
    QVERIFY(runner.failureText().contains("could not be started"));
    QVERIFY(!QFile::exists(path("out.mov")));

    // A listener may start again from inside the failure signal.
    QVERIFY(writeScript("output 100\n"));
    // Allows a single retry; without it, a retry that failed would start another from inside its
    // own signal.
    bool retried = false;
    connect(&runner, &FFmpeg_editor_p::stepFailed, [&] {
        if (retried)
            return;
        retried = true;
        runner.setProgram(FakeTranscoder::program());
        // This works only if the runner already counts as idle when it emits stepFailed; otherwise
        // the request would be refused as made during a run.
        runner.start(" -i " + quotePath(m_plain) + " ", "-ss 0 -t 5 -vcodec copy ", path("out.mov"));
    });
    runner.setProgram(path("no such folder/ffmpeg"));
    runner.start(" -i " + quotePath(m_plain) + " ", "-ss 0 -t 5 -vcodec copy ", path("out.mov"));
    // Two failures from above, the third that triggers the retry, and the end of the retry itself.
    QTRY_COMPARE(rec.ends, 4);
    QCOMPARE(rec.events.mid(2), QStringList({"stepFailed", "finished"}));
    QCOMPARE(sizeOf(path("out.mov")), qint64(100));
}

void TestFfmpegEditor::cancelStopsQuietly()
{
    // A step and a probe that would run for a minute: cancel() ends them at once and
    // nothing more is reported of them; the runner takes the next export.
    FFmpeg_editor_p runner;
    runner.setProgram(FakeTranscoder::program());
    Recorder rec(runner);
    // Without "[run n]" sections the long wait applies to the probe as well as to the step.
    QVERIFY(writeScript("stderr frame=1 time=00:00:01.00 bitrate=1\\r\n"
                        "wait 60000\n"
                        "output 100\n"));
    runner.start(" -i " + quotePath(m_plain) + " ", "-ss 0 -t 5 -vcodec copy ", path("out.mov"));
    // The first progress value proves that the program is up and being read, so cancel() is tried
    // on a live process and not on one still starting.
    QTRY_VERIFY(!rec.progress.isEmpty());
    QElapsedTimer clock;
    clock.start();
    runner.cancel();
    // Checked without waiting: cancel() has to leave the runner idle on return, as the probe in
    // the next line would otherwise be refused.
    QVERIFY(!runner.isRunning());
    runner.startVidoInfo(" " + quotePath(m_plain), EditorOutputSetting_t());
    QVERIFY(runner.isRunning());
    runner.cancel();
    // Nothing of the cancelled runs may arrive in this window: a fixed time is the check.
    QTest::qWait(100);
    // Far below the scripted 60 seconds, so it fails if cancel() waits for the program to end by
    // itself.
    QVERIFY(clock.elapsed() < 10000);
    QCOMPARE(rec.ends, 0);
    QCOMPARE(runner.getGroupStatus(), int(StepSingle));
    QVERIFY(!runner.isListMode());
    QVERIFY(!QFile::exists(path("out.mov")));

    QVERIFY(writeScript("output 100\n"));
    runner.start(" -i " + quotePath(m_plain) + " ", "-ss 0 -t 5 -vcodec copy ", path("out.mov"));
    QTRY_COMPARE(rec.ends, 1);
    QCOMPARE(rec.events, QStringList{"finished"});
}

void TestFfmpegEditor::requestsWhileRunningAreRefused()
{
    // Each probe or step asked for while a step runs ends in stepFailed() at once and
    // starts nothing; the running step is left alone and ends as it would have.
    FFmpeg_editor_p runner;
    runner.setProgram(FakeTranscoder::program());
    Recorder rec(runner);
    // The wait keeps the first step alive while the four requests are made.
    QVERIFY(writeScript("[run 1]\nwait 300\noutput 100\n"));
    runner.setGroupStatus(StepSingle);
    runner.start(" -i " + quotePath(m_plain) + " ", "-ss 0 -t 5 -vcodec copy ", path("out.mov"));
    QVERIFY(runner.isRunning());
    const QString input = " -i " + quotePath(m_plain) + " ";
    runner.start(input, "-ss 0 -t 5 -vcodec copy ", path("other.mov"));
    runner.startList(input, "-ss 0 -t 5 -vcodec copy ", path("other.mov"), 0, 1, false);
    runner.startVidoInfo(" " + quotePath(m_plain), EditorOutputSetting_t());
    runner.startVidoGroupInfo(" " + quotePath(m_plain), EditorOutputSetting_t(), 0, 2, true);
    // Compared directly and not with QTRY_COMPARE, since each refusal has to be emitted before the
    // refused call returns.
    QCOMPARE(rec.events, QStringList({"stepFailed", "stepFailed", "stepFailed", "stepFailed"}));
    QVERIFY(runner.failureText().contains("was running"));
    QVERIFY(runner.isRunning());
    QCOMPARE(runner.getGroupStatus(), int(StepSingle));

    // Four refusals and the end of the first step.
    QTRY_COMPARE(rec.ends, 5);
    QCOMPARE(rec.events.last(), QStringLiteral("finished"));
    QCOMPARE(m_script->runs(), 1);
    QCOMPARE(sizeOf(path("out.mov")), qint64(100));
    QVERIFY(!QFile::exists(path("other.mov")));
}

void TestFfmpegEditor::emptyInput_data()
{
    QTest::addColumn<QString>("input");
    QTest::newRow("empty") << "";
    // The argument string is not empty here, only the path inside the quotes, so a test for an
    // empty string alone would miss it.
    QTest::newRow("empty path") << " -i \"\" ";
}

void TestFfmpegEditor::emptyInput()
{
    QFETCH(QString, input);
    QVERIFY(writeScript("output 100\n"));
    FFmpeg_editor_p runner;
    runner.setProgram(FakeTranscoder::program());
    QStringList shown;
    // Takes the place of the message box, which could not be shown because the test runs without a
    // GUI application.
    runner.setWarningHook([&](const QString &title, const QString &text) { shown << title << text; });
    Recorder rec(runner);
    runner.start(input, "-ss 0 -t 5 -vcodec copy ", path("out.mov"));
    QCOMPARE(shown, QStringList({"Error", "path is Null"}));
    QCOMPARE(rec.events, QStringList{"stepFailed"}); // at once, after the box
    QVERIFY(!runner.isRunning());
    QCOMPARE(m_script->runs(), 0);
}

void TestFfmpegEditor::appendedBytes()
{
    QVERIFY(writeScript("output 1000\n"));
    FFmpeg_editor_p runner;
    runner.setProgram(FakeTranscoder::program());
    Recorder rec(runner);
    const QString out = path("out.mov");
    // `seek`: the start second on the input, as a stream copy gives it.
    const auto run = [&](const QString &input, bool isInfo,
                         const QString &arguments = QString("-ss 247 -t 83 -vcodec copy -acodec copy "),
                         const QString &seek = QString()) {
        runner.setIsInfo(isInfo);
        // The runner and recorder are reused for all the cuts, so the wait is for one more ending,
        // not for a fixed number.
        const int before = rec.ends;
        const QString seeking = seek.isEmpty() ? QString() : " -ss " + seek;
        runner.start(seeking + " -i " + quotePath(input) + " ", arguments, out);
        if (!QTest::qWaitFor([&] { return rec.ends > before; }, ZENTROK_TEST_WAIT_MS))
            return QByteArray("timeout");
        if (rec.events.last() != "finished")
            return QByteArray("failed");
        return tailOf(out, 1000);
    };

    // Novatek family, 600 samples: seconds 247 to 330.
    QByteArray block = run(m_novatek600, true);
    // Both ends count: 330 − 247 + 1 = 84 records, and 22 + 84 × 121 + 36 = 10222.
    QCOMPARE(block.size(), 10222);
    QVERIFY(block.startsWith(kHeader + "GPSDATA--"));
    QVERIFY(block.endsWith(kNovatekMarker));
    // The same seconds when the cut seeks on its input.
    QCOMPARE(run(m_novatek600, true, "-t 83 -vcodec copy -acodec copy ", "247"), block);
    // Telemetry removed: header and marker only.
    QCOMPARE(run(m_novatek600, false), kHeader + kNovatekMarker);
    // A transport stream's telemetry goes into the same block: seconds 2 to 5, and the
    // decimal times of a copy from a key frame (the picture moved to second 2).
    block = run(m_ts, true, "-ss 2 -t 3 -vcodec copy ");
    QCOMPARE(block.size(), 22 + 4 * 121 + 36);
    QVERIFY(block.startsWith(kHeader + "GPSDATA--"));
    QVERIFY(block.endsWith(kNovatekMarker));
    // The cut starts reading at 1.25 and the offset moves the picture by 0.75, so the range begins
    // at 1.25 + 0.75 = 2. It ends at 1.25 + 3.75 = 5, which gives the same four records as above.
    QCOMPARE(run(m_ts, true, "-t 3.75 -vcodec copy -acodec copy  -output_ts_offset -0.75", "1.25"), block);
    QCOMPARE(run(m_ts, false), kHeader + kNovatekMarker);

    // An iCatch camera file: its own records of the range, in its own form (seconds 2
    // to 5: four records, three separators between them)...
    block = run(m_icatch, true, "-ss 2 -t 3 -vcodec copy ");
    QVERIFY(block.startsWith(QByteArray(22, 'U') + "##"));
    QVERIFY(block.endsWith("inf....VER1.0....XXXXXXXX\n"));
    // One "##" stands right after the header, and the other three lie between the four records.
    QCOMPARE(block.count("##"), 1 + 3);
    QCOMPARE(run(m_icatch, true, "-t 3 -vcodec copy ", "2"), block);
    // ...and a later input without a block of its own does not inherit it.
    QCOMPARE(run(m_plain, true), QByteArray());
}

void TestFfmpegEditor::cameraTypesOfATrip()
{
    // Two files of type 7 and one of type 19: the first two make a uniform trip, and adding the
    // third breaks it.
    const QString a = novatekFile("series-a.MOV", 7, 5), b = novatekFile("series-b.MOV", 7, 5),
                  c = novatekFile("series-c.MOV", 19, 5);
    FFmpeg_editor_p runner;
    // An empty list passes, as no two files in it differ, whereas a file that does not exist makes
    // the whole check fail.
    QVERIFY(runner.checkGroupSeries({}));
    QVERIFY(runner.checkGroupSeries({a, b}));
    QVERIFY(!runner.checkGroupSeries({a, b, c}));
    QVERIFY(!runner.checkGroupSeries({a, path("missing.MOV")}));
}

// Sets up a QCoreApplication, which gives the event loop that the process signals and the QTRY
// waits need, without a display.
QTEST_GUILESS_MAIN(TestFfmpegEditor)
#include "tst_ffmpegeditor.moc"
