// The transcoder runner with the real ffmpeg on clips made with `ffmpeg -f lavfi`:
// probes, a real cut with its telemetry block, and the round trip of every block form
// through the telemetry reader.

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>

#include "camerafixtures.h"
#include "dashcaminfo.h"
#include "exportjobs.h"
#include "ffmpeg_editor_p.h"
#include "ffmpegcommand.h"
#include "media/mediaprobe.h"

using namespace CameraFixtures;
using FfmpegCommand::quotePath;

namespace {

struct Read {
    int type = DeviceUnknown;
    QVector<VideoInfo_t> samples;
};

Read readBack(const QString &path)
{
    Read r;
    DashcamInfo d;
    QMap<QString, VideoInfo_t> map;
    QVector<QByteArray> raw;
    r.type = d.getVideoInfo(path, map, r.samples, raw, nullptr, nullptr, nullptr, false);
    return r;
}

// The written sample comes back within single precision; the hemisphere letters carry
// the signs.
bool sameSample(const VideoInfo_t &a, const VideoInfo_t &b, QString *why)
{
    const auto near = [](double x, double y, double tolerance) { return std::fabs(x - y) <= tolerance; };
    const auto fail = [why](const char *field, double x, double y) {
        *why = QString("%1: %2 written, %3 read").arg(field).arg(x, 0, 'g', 12).arg(y, 0, 'g', 12);
        return false;
    };
    if (a.gpsTime != b.gpsTime) {
        *why = QString("time: %1 written, %2 read").arg(a.gpsTime, b.gpsTime);
        return false;
    }
    if (!near(a.latitude, b.latitude, 1e-7))
        return fail("latitude", a.latitude, b.latitude);
    if (!near(a.longitude, b.longitude, 1e-7))
        return fail("longitude", a.longitude, b.longitude);
    if (!near(a.speedKmh, b.speedKmh, 1e-4 * std::max(1.0, std::fabs(a.speedKmh))))
        return fail("speed", a.speedKmh, b.speedKmh);
    if (a.altitude != b.altitude)
        return fail("altitude", a.altitude, b.altitude);
    if (a.gsensorX != b.gsensorX || a.gsensorY != b.gsensorY || a.gsensorZ != b.gsensorZ)
        return fail("G", a.gsensorX, b.gsensorX);
    return true;
}

} // namespace

class TestFfmpegEditorReal : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void singleProbes();
    void tripProbes();
    void realCutCarriesItsTelemetry();
    void tripBlockReadsBack_data();
    void tripBlockReadsBack();
    void transportStreamCutsReadBack_data();
    void transportStreamCutsReadBack();
    void icatchCopyReadsBack();
    void oneHourTripBlockReadsBack();
    void shortExportReadsBack();

private:
    QString path(const QString &name) const { return m_dir.filePath(name); }
    bool ffmpeg(const QStringList &args);
    bool clip(const QString &name, const QString &video, int seconds, bool audio, const QStringList &codec);
    bool withNovatek(const QString &name, int type, const QVector<Sample> &samples);
    // A camera's transport stream of `seconds` at 30 frames a second (B-frames, a key frame
    // every 2 s, the sound from the start) with its telemetry packets on PID 0x300.
    bool cameraTs(const QString &name, int seconds, const QVector<Sample> &samples);
    // Runs one step and waits for its end; returns the last signal's name.
    QString runStep(FFmpeg_editor_p &runner, const QString &input, const QString &args, const QString &out);

    QTemporaryDir m_dir;
    QString m_ffmpeg;
};

bool TestFfmpegEditorReal::ffmpeg(const QStringList &args)
{
    QProcess p;
    p.start(m_ffmpeg, QStringList{"-hide_banner", "-loglevel", "error", "-y"} + args);
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        qWarning("ffmpeg: %s", p.readAllStandardError().constData());
        return false;
    }
    return true;
}

bool TestFfmpegEditorReal::clip(const QString &name, const QString &video, int seconds, bool audio,
                                const QStringList &codec)
{
    QStringList args{"-f", "lavfi", "-i", QString("%1:d=%2").arg(video).arg(seconds)};
    if (audio)
        args << "-f"
             << "lavfi"
             << "-i" << QString("sine=f=440:d=%1").arg(seconds) << "-c:a"
             << "aac";
    return ffmpeg(args + codec + QStringList{"-t", QString::number(seconds), path(name)});
}

bool TestFfmpegEditorReal::withNovatek(const QString &name, int type, const QVector<Sample> &samples)
{
    return appendNovatekTelemetry(path(name), type, novatekRecords(samples, type), 1024);
}

bool TestFfmpegEditorReal::cameraTs(const QString &name, int seconds, const QVector<Sample> &samples)
{
    if (!ffmpeg({"-f",       "lavfi",   "-i",      QString("sine=f=440:d=%1").arg(seconds),
                 "-f",       "lavfi",   "-i",      QString("testsrc2=s=160x120:r=30:d=%1").arg(seconds),
                 "-map",     "1:v",     "-map",    "0:a",
                 "-c:v",     "libx264", "-preset", "ultrafast",
                 "-bf",      "2",       "-g",      "60",
                 "-pix_fmt", "yuv420p", "-c:a",    "aac",
                 "-b:a",     "32k",     path(name)}))
        return false;
    QVector<QByteArray> packets;
    for (const Sample &s : samples)
        packets.append(tsTelemetryPacket(tsFromSample(s)));
    return insertTsTelemetry(path(name), packets);
}

QString TestFfmpegEditorReal::runStep(FFmpeg_editor_p &runner, const QString &input, const QString &args,
                                      const QString &out)
{
    QString last;
    QMetaObject::Connection a = connect(&runner, &FFmpeg_editor_p::finished, [&] { last = "finished"; });
    QMetaObject::Connection b = connect(&runner, &FFmpeg_editor_p::stepFailed, [&] { last = "stepFailed"; });
    runner.start(input, args, out);
    if (!QTest::qWaitFor([&] { return !last.isEmpty(); }, 60000))
        last = "no end";
    disconnect(a);
    disconnect(b);
    if (last == "stepFailed")
        qWarning() << runner.failureText() << runner.transcoderLog();
    return last;
}

void TestFfmpegEditorReal::initTestCase()
{
    m_ffmpeg = QStandardPaths::findExecutable("ffmpeg");
    if (m_ffmpeg.isEmpty())
        QSKIP("ffmpeg is not installed");
    QVERIFY(m_dir.isValid());
    const QStringList h264{"-c:v", "libx264", "-preset", "ultrafast", "-pix_fmt", "yuv420p"};
    const QStringList mpeg4{"-c:v", "mpeg4", "-q:v", "2"};
    QVERIFY(clip("hd.MOV", "testsrc2=s=1920x1080:r=1", 1, true, h264));
    QVERIFY(clip("vga.MOV", "testsrc2=s=640x480:r=1", 1, false, mpeg4));
    QVERIFY(clip("hd720-silent.MOV", "testsrc2=s=1280x720:r=1", 1, false, mpeg4));
    // Camera clips: 320 × 240 at 10 frames a second with audio, about 120 KB a second,
    // and the telemetry of a camera appended.
    for (const QString name : {"south-west.MOV", "member0.MOV", "member1.MOV", "icatch.MOV", "short.MOV"})
        QVERIFY(clip(name, "testsrc2=s=320x240:r=10", name == QString("short.MOV") ? 3 : 12, true, mpeg4));
    const QDateTime start(QDate(2024, 7, 5), QTime(9, 5, 3));
    QVERIFY(withNovatek("south-west.MOV", 7, track(12, start, -33.8688, -70.6693)));
    QVERIFY(withNovatek("short.MOV", 7, track(3, start, -33.8688, -70.6693)));
    QVERIFY(withNovatek("member0.MOV", 19, track(12, start, 48.8566, 2.3522)));
    QVERIFY(withNovatek("member1.MOV", 19, track(12, start.addSecs(12), 48.8566 + 0.0012, 2.3522 + 0.0018)));
    QVector<QByteArray> icatch;
    for (const Sample &s : track(12, start, -33.8688, 151.2093))
        icatch.append(icatchRecord(s));
    // The model's tag sits in the block's trailer, so that the copy carries it.
    QVERIFY(appendICatchBlock(path("icatch.MOV"), icatch, QByteArray(), "##", "inf....ICAT6500....XXXXXXXX"));
    QVERIFY(cameraTs("ts0_F.TS", 12, track(12, start, 35.6762, 139.6503)));
    QVERIFY(cameraTs("ts1_F.TS", 12, track(12, start.addSecs(12), 35.6762 + 0.0012, 139.6503 + 0.0018)));
    QVERIFY(cameraTs("ts0_R.TS", 12, track(12, start, 35.6762, 139.6503)));
    QCOMPARE(readBack(path("icatch.MOV")).type, int(DeviceK90));
    QCOMPARE(readBack(path("member0.MOV")).samples.size(), 12);
    QCOMPARE(readBack(path("ts0_F.TS")).type, int(DeviceTS));
    QCOMPARE(readBack(path("ts0_F.TS")).samples.size(), 12);
}

void TestFfmpegEditorReal::singleProbes()
{
    FFmpeg_editor_p runner;
    QList<QVariantList> got;
    connect(&runner, &FFmpeg_editor_p::cutVideoTriggered,
            [&](EditorOutputSetting_t v, bool audio, QSize size) {
                got.append({v.outputPath, audio, size});
            });
    const auto probe = [&](const QString &name) {
        EditorOutputSetting_t value;
        value.outputPath = name;
        const int before = got.size();
        runner.startVidoInfo(" " + quotePath(path(name)), value);
        return QTest::qWaitFor([&] { return got.size() > before; }, 30000);
    };

    QVERIFY(probe("hd.MOV"));
    QCOMPARE(got.last(), QVariantList({"hd.MOV", true, QSize(1920, 1080)}));
    // After a file with audio, a silent one has none.
    QVERIFY(probe("vga.MOV"));
    QCOMPARE(got.last(), QVariantList({"vga.MOV", false, QSize(1280, 720)}));
    QVERIFY(probe("hd720-silent.MOV"));
    QCOMPARE(got.last(), QVariantList({"hd720-silent.MOV", false, QSize(1280, 720)}));
    // A file that is not there: no audio, the size stays; the export goes on to its cut.
    QVERIFY(probe("missing.MOV"));
    QCOMPARE(got.last(), QVariantList({"missing.MOV", false, QSize(1280, 720)}));
}

void TestFfmpegEditorReal::tripProbes()
{
    FFmpeg_editor_p runner;
    QStringList files;
    QList<QVariantList> passes;
    connect(&runner, &FFmpeg_editor_p::videoIndexInfoTriggered, [&](int index, bool sub) {
        runner.startVidoGroupInfo(" " + quotePath(path(files[index])), EditorOutputSetting_t(), index,
                                  files.size(), sub);
    });
    connect(&runner, &FFmpeg_editor_p::cutVideoGroupTriggered,
            [&](EditorOutputSetting_t, bool audio, int audioIndex, QSize size, bool sub) {
                passes.append({audio, audioIndex, size, sub});
            });
    const auto pass = [&](const QStringList &names, bool sub) {
        files = names;
        const int before = passes.size();
        runner.startVidoGroupInfo(" " + quotePath(path(files[0])), EditorOutputSetting_t(), 0, files.size(),
                                  sub);
        return QTest::qWaitFor([&] { return passes.size() > before; }, 30000);
    };

    // The widest picture of the pass; the first file with audio.
    QVERIFY(pass({"vga.MOV", "hd.MOV", "hd720-silent.MOV"}, false));
    QCOMPARE(passes.last(), QVariantList({true, 1, QSize(1920, 1080), false}));
    // The next pass starts afresh: no audio in its files, none reported.
    QVERIFY(pass({"hd720-silent.MOV", "vga.MOV"}, true));
    QCOMPARE(passes.last(), QVariantList({false, 0, QSize(1280, 720), true}));
}

void TestFfmpegEditorReal::realCutCarriesItsTelemetry()
{
    // The output already exists in a folder whose path holds "y/N": the overwrite
    // question is answered and the cut replaces it.
    const QString folder = path("andy/Novatek");
    QVERIFY(QDir().mkpath(folder));
    const QString out = folder + "/cut 1.mov";
    QVERIFY(writeBytes(out, "an older export"));

    // The plain cut's own command: it seeks on the input.
    FFmpeg_editor_p runner;
    QCOMPARE(runStep(runner, ExportJobs::plainCutSeekingInput(path("south-west.MOV"), 2),
                     ExportJobs::plainCutArguments(5, true), out),
             QString("finished"));
    QVERIFY(QFileInfo(out).size() > 200000);

    // The video is whole: ffmpeg decodes it to the end.
    QVERIFY(ffmpeg({"-i", out, "-f", "null", "-"}));

    // Read back: an edited file (type 20) with seconds 2 to 7 of the camera's telemetry.
    const Read source = readBack(path("south-west.MOV"));
    QCOMPARE(source.samples.size(), 12);
    const Read back = readBack(out);
    QCOMPARE(back.type, int(DeviceTrim));
    QCOMPARE(back.samples.size(), 6);
    for (int i = 0; i < 6; ++i) {
        QString why;
        QVERIFY2(sameSample(source.samples[2 + i], back.samples[i], &why), qPrintable(why));
    }
    QVERIFY(back.samples[0].latitude < 0 && back.samples[0].longitude < 0);
    QCOMPARE(back.samples[0].latitudeDMS.left(1), QString("S"));
    QCOMPARE(back.samples[0].longitudeDMS.left(1), QString("W"));
}

void TestFfmpegEditorReal::tripBlockReadsBack_data()
{
    QTest::addColumn<QStringList>("members");
    QTest::addColumn<int>("startSecond");
    QTest::addColumn<int>("endSecond");
    QTest::addColumn<int>("type"); // what the output reads as
    // Seconds 3 to 11 of the first, 0 to 3 of the second, under the marker of their model
    // (type 19).
    QTest::newRow("Novatek") << QStringList{"member0.MOV", "member1.MOV"} << 3 << 4 << int(DeviceNovatek5x);
    // Seconds 7 to 11 of the first, 0 to 2 of the second, under the marker of a camera
    // without a model of its own.
    QTest::newRow("transport streams")
        << QStringList{"ts0_F.TS", "ts1_F.TS"} << 7 << 3 << int(DeviceICatchGroup);
}

void TestFfmpegEditorReal::tripBlockReadsBack()
{
    // A trip of two members joined by ffmpeg.
    QFETCH(QStringList, members);
    QFETCH(int, startSecond);
    QFETCH(int, endSecond);
    GroupOutputSetting_t trip;
    trip.mainFiles = QStringList{path(members[0]), path(members[1])};
    trip.workFolder = m_dir.path() + "/";
    trip.mainStartIndex = 0;
    trip.mainEndIndex = 1;
    trip.startSecond = startSecond;
    trip.endSecond = endSecond;
    const QString list = path("clip list.txt");
    QVERIFY(writeBytes(list, "file '" + QFile::encodeName(trip.mainFiles[0]) + "'\nfile '" +
                                 QFile::encodeName(trip.mainFiles[1]) + "'\n"));

    FFmpeg_editor_p runner;
    connect(&runner, &FFmpeg_editor_p::getGroupOutputSetting, [&] { runner.onGetGroupOutputSetting(trip); });
    runner.setIsInfo(true);
    runner.setGroupStatus(StepFinal);
    const QString out = path("trip.mov");
    QCOMPARE(runStep(runner, " -f concat -safe 0 -i " + quotePath(list) + " ", "-c copy ", out),
             QString("finished"));
    QCOMPARE(runner.getGroupStatus(), 0);

    const Read a = readBack(trip.mainFiles[0]), b = readBack(trip.mainFiles[1]);
    const QVector<VideoInfo_t> expected = a.samples.mid(startSecond) + b.samples.mid(0, endSecond);
    const Read back = readBack(out);
    QTEST(back.type, "type");
    QCOMPARE(back.samples.size(), expected.size());
    for (int i = 0; i < expected.size(); ++i) {
        QString why;
        QVERIFY2(sameSample(expected[i], back.samples[i], &why),
                 qPrintable(QString("%1: %2").arg(i).arg(why)));
    }
    QVERIFY(back.samples[0].latitude > 0 && back.samples[0].longitude > 0);
}

void TestFfmpegEditorReal::transportStreamCutsReadBack_data()
{
    QTest::addColumn<bool>("inset");
    QTest::addColumn<QString>("output");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::newRow("stream copy into .mov") << false << "cut.mov" << 5 << 10;
    QTest::newRow("stream copy into .ts, from the key frame before") << false << "cut.ts" << 5 << 9;
    QTest::newRow("stream copy into .mov from 0:00") << false << "start.mov" << 0 << 3;
    QTest::newRow("picture in picture") << true << "pip.mov" << 2 << 6;
}

void TestFfmpegEditorReal::transportStreamCutsReadBack()
{
    QFETCH(bool, inset);
    QFETCH(QString, output);
    QFETCH(int, start);
    QFETCH(int, end);

    // The window's command for the range.
    ExportJobs::SingleCutRequest request;
    request.rangeText = QString("0:%1 ~ 0:%2").arg(start, 2, 10, QChar('0')).arg(end, 2, 10, QChar('0'));
    request.mainPath = path("ts0_F.TS");
    request.value.keepAudio = true;
    request.value.mainOnly = inset ? 0 : 1;
    request.value.outputPath = path(output);
    if (inset) {
        request.dualView = true;
        request.insetPath = path("ts0_R.TS");
        request.videoSize = QSize(160, 120);
        request.location = 7;
    } else {
        media::KeyFrame key;
        QVERIFY(media::findKeyFrame(request.mainPath, qint64(start) * 1000000, &key));
        request.keyFrame = key;
    }
    const ExportJobs::SingleCut cut = ExportJobs::buildSingleCut(request);
    QVERIFY(cut.ok);
    QCOMPARE(cut.route, inset ? ExportJobs::RoutePictureInPicture : ExportJobs::RoutePlainCut);

    FFmpeg_editor_p runner;
    runner.setIsInfo(true);
    QCOMPARE(runStep(runner, cut.input, cut.arguments, request.value.outputPath), QString("finished"));

    // Read back as an edited file: the camera's records from the second the output's
    // picture starts with (the range's start, or the key frame before it where the
    // container shows that) to the range's end.
    const int first = cut.leadInMs > 0 ? qRound(double(request.keyFrame->pictureUs) / 1e6) : start;
    QVERIFY(first <= start && first >= start - 2);
    const Read source = readBack(request.mainPath);
    const Read back = readBack(request.value.outputPath);
    QCOMPARE(back.type, int(DeviceTrim));
    QCOMPARE(back.samples.size(), end - first + 1);
    for (int i = 0; i < back.samples.size(); ++i) {
        QString why;
        QVERIFY2(sameSample(source.samples[first + i], back.samples[i], &why),
                 qPrintable(QString("%1: %2").arg(i).arg(why)));
    }
}

void TestFfmpegEditorReal::icatchCopyReadsBack()
{
    FFmpeg_editor_p runner;
    const QString out = path("icatch cut.mov");
    QCOMPARE(runStep(runner, ExportJobs::plainCutSeekingInput(path("icatch.MOV"), 2),
                     ExportJobs::plainCutArguments(5, true), out),
             QString("finished"));

    // The camera's own records 2 to 7 in its own form. As in the camera file itself, the
    // reader takes the last record together with the trailer behind it.
    const Read source = readBack(path("icatch.MOV"));
    const Read back = readBack(out);
    QCOMPARE(back.type, int(DeviceK90));
    QCOMPARE(back.samples.size(), 6);
    for (int i = 0; i < 5; ++i) {
        QString why;
        QVERIFY2(sameSample(source.samples[2 + i], back.samples[i], &why), qPrintable(why));
    }
}

void TestFfmpegEditorReal::oneHourTripBlockReadsBack()
{
    // A one-hour trip (3 600 samples) appended to a real clip.
    const QDateTime start(QDate(2024, 7, 5), QTime(8, 0));
    const QString member = path("hour.MOV");
    QVERIFY(writeBaseFile(member, 64));
    QVERIFY(withNovatek("hour.MOV", 19, track(3600, start, 48.8566, 2.3522)));
    const QString out = path("hour trip.mov");
    QVERIFY(QFile::copy(path("member0.MOV"), out));

    GroupOutputSetting_t trip;
    trip.mainFiles = QStringList{member};
    trip.mainEndIndex = 0;
    trip.endSecond = 3600;
    FFmpeg_editor_p runner;
    connect(&runner, &FFmpeg_editor_p::getGroupOutputSetting, [&] { runner.onGetGroupOutputSetting(trip); });
    QFile file(out);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Append));
    runner.writeGroupMetadata(&file, StepFinal);
    QVERIFY(!file.isOpen());

    const Read source = readBack(member);
    QCOMPARE(source.samples.size(), 3600);
    const Read back = readBack(out);
    QCOMPARE(back.type, int(DeviceNovatek5x));
    QCOMPARE(back.samples.size(), 3600);
    for (int i = 0; i < 3600; i += 599) {
        QString why;
        QVERIFY2(sameSample(source.samples[i], back.samples[i], &why), qPrintable(why));
    }
}

void TestFfmpegEditorReal::shortExportReadsBack()
{
    // A cut of one second from a key frame (a stream copy carries the pictures from the
    // key frame before its start): well under 200 000 bytes with its block.
    FFmpeg_editor_p runner;
    const QString out = path("short cut.mov");
    QCOMPARE(runStep(runner, ExportJobs::plainCutSeekingInput(path("short.MOV"), 0),
                     ExportJobs::plainCutArguments(1, true), out),
             QString("finished"));
    QVERIFY(QFileInfo(out).size() < 200000);
    const Read source = readBack(path("short.MOV"));
    const Read back = readBack(out);
    QCOMPARE(back.type, int(DeviceTrim));
    QCOMPARE(back.samples.size(), 2);
    for (int i = 0; i < 2; ++i) {
        QString why;
        QVERIFY2(sameSample(source.samples[i], back.samples[i], &why), qPrintable(why));
    }
}

QTEST_GUILESS_MAIN(TestFfmpegEditorReal)
#include "tst_ffmpegeditor_real.moc"
