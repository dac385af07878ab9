// The export jobs' rules without a window: the range reading, the picture-in-picture
// geometry and graph rows, the route and command texts of a single-file export, the
// lookup of the marked Location entry, and the work folder an export writes into,
// with the look at its output before the output takes its place.

#include <QFile>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QProcess>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QtTest>

#include "exportjobs.h"
#include "exportoutputcheck.h"
#include "exportworkfolder.h"
#include "ffmpegcommand.h"
#include "media/mediaprobe.h"

using namespace ExportJobs;

namespace {

QByteArray contents(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

bool write(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// Takes any output for a complete video while it lives: for the tests of the moves,
// whose outputs are a few bytes of text.
struct AnyOutput {
    AnyOutput()
    {
        ExportOutputCheck::setCheck([](const QString &, const auto &) { return QString(); });
    }
    ~AnyOutput() { ExportOutputCheck::setCheck({}); }
};

bool ffmpeg(const QStringList &args)
{
    QProcess p;
    p.start("ffmpeg", QStringList{"-hide_banner", "-loglevel", "error", "-y"} + args);
    return p.waitForFinished(120000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// The frame numbers that a recording of streamCopyKeepsThePicture shows, in order (the
// pictures as a player shows them: edit lists applied, none repeated or dropped).
QVector<int> shownFrames(const QString &path)
{
    QProcess p;
    p.start("ffmpeg", {"-v", "error", "-i", path, "-fps_mode", "passthrough", "-f", "rawvideo", "-pix_fmt",
                       "yuv420p", "-"});
    if (!p.waitForFinished(120000) || p.exitCode() != 0)
        return {};
    const QByteArray raw = p.readAllStandardOutput();
    const int size = 64 * 64 * 3 / 2;
    QVector<int> frames;
    for (int at = 0; at + size <= raw.size(); at += size)
        frames << (uchar(raw.at(at + 64 * 64 + 5)) - 64) / 32 * 200 + uchar(raw.at(at + 5 * 64 + 5));
    return frames;
}

// The picture's and the sound's streams of a file as libavformat reads them back: "video
// h264", "audio aac" (none for a stream written as data).
QStringList streamsOf(const QString &path)
{
    media::Statistics read;
    QString why;
    if (!media::probeMedia(path, &read, &why))
        return {why};
    QStringList streams;
    if (!read.video.codec.isEmpty())
        streams << "video " + read.video.codec;
    if (read.audio.available)
        streams << "audio " + read.audio.codec;
    return streams;
}

QIcon filled(QColor colour)
{
    QPixmap p(32, 32);
    p.fill(colour);
    return QIcon(p);
}

} // namespace

class TestExportJobs : public QObject
{
    Q_OBJECT

private slots:
    void durationSecond_data();
    void durationSecond();
    void editRange_data();
    void editRange();
    void geometry_data();
    void geometry();
    void graphRows_data();
    void graphRows();
    void singleCut_data();
    void singleCut();
    void singleCutRefusals_data();
    void singleCutRefusals();
    void locationLookup();
    void sameFileFollowsLinks();

    void workFolderStagesAndReplaces();
    void workFolderFailuresLeaveTheUserFilesAlone();
    void workFolderSwappedForALinkKeepsTheUserFolder();
    void workFolderMovesOnlyACompleteVideo_data();
    void workFolderMovesOnlyACompleteVideo();
    void streamCopyKeepsThePicture_data();
    void streamCopyKeepsThePicture();
    void offeredEndingsAreWritten_data();
    void offeredEndingsAreWritten();
    void outputEstimate_data();
    void outputEstimate();

private:
    QTemporaryDir m_clips;
};

void TestExportJobs::durationSecond_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("seconds");
    QTest::newRow("mm:ss") << "04:07" << 247;
    QTest::newRow("minutes above 59") << "75:00" << 4500;
    QTest::newRow("hh:mm:ss") << "01:02:03" << 3723;
    QTest::newRow("not a number counts 0") << "ab:05" << 5;
    QTest::newRow("leading colon: one part") << ":05" << 0;
    QTest::newRow("trailing colon: one part") << "05:" << 0;
    QTest::newRow("no colon") << "5" << 0;
    QTest::newRow("four parts") << "1:2:3:4" << 0;
    QTest::newRow("empty") << "" << 0;
}

void TestExportJobs::durationSecond()
{
    QFETCH(QString, text);
    QTEST(getDurationSecond(text), "seconds");
}

void TestExportJobs::editRange_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::newRow("unpadded fields") << "4:7 ~ 5:30" << true << 247 << 330;
    QTest::newRow("an hour and more") << "75:00 ~ 76:30" << true << 4500 << 4590;
    QTest::newRow("start equals end") << "01:00 ~ 01:00" << true << 60 << 60;
    QTest::newRow("empty fields") << ": ~ :" << true << 0 << 0;
    QTest::newRow("no separator") << "4:7-5:30" << false << 0 << 0;
    QTest::newRow("separator first") << " ~ 5:30" << false << 0 << 0;
}

void TestExportJobs::editRange()
{
    QFETCH(QString, text);
    const EditRange r = readEditRange(text);
    QTEST(r.valid, "valid");
    QTEST(r.startSecond, "start");
    QTEST(r.endSecond, "end");
}

void TestExportJobs::geometry_data()
{
    QTest::addColumn<QSize>("video");
    QTest::addColumn<int>("widgetHeight");
    QTest::addColumn<QList<int>>("expected"); // border, half, inset, bottom, frame w, frame h
    QTest::newRow("1080p in a 540 widget")
        << QSize(1920, 1080) << 540 << QList<int>{16, 8, 711, 76, 727, 415};
    QTest::newRow("odd raw border 7 becomes 8")
        << QSize(1920, 1080) << 1234 << QList<int>{8, 4, 711, 33, 719, 407};
    QTest::newRow("720p in a 405 widget") << QSize(1280, 720) << 405 << QList<int>{14, 7, 474, 67, 488, 280};
    QTest::newRow("widget not laid out") << QSize(1920, 1080) << 0 << QList<int>{8, 4, 711, 38, 719, 407};
}

void TestExportJobs::geometry()
{
    QFETCH(QSize, video);
    QFETCH(int, widgetHeight);
    QFETCH(QList<int>, expected);
    const PipGeometry g = pipGeometry(video, widgetHeight);
    QCOMPARE((QList<int>{g.border, g.halfBorder, g.insetWidth, g.bottomBar, g.frameWidth, g.frameHeight}),
             expected);
}

void TestExportJobs::graphRows_data()
{
    QTest::addColumn<int>("location");
    QTest::addColumn<QString>("frame");
    QTest::addColumn<QString>("inset");
    // Border 16, half border 8, bottom bar 76.
    QTest::newRow("0 top left") << 0 << "0:0"
                                << "8:8";
    QTest::newRow("1 top") << 1 << "(main_w-overlay_w)/2:0"
                           << "(main_w-overlay_w)/2:8";
    QTest::newRow("2 top right") << 2 << "main_w-overlay_w:0"
                                 << "main_w-overlay_w-8:8";
    QTest::newRow("3 left") << 3 << "0:(main_h-overlay_h-76)/2"
                            << "8:(main_h-overlay_h-76)/2";
    QTest::newRow("4 right") << 4 << "main_w-overlay_w:(main_h-overlay_h-76)/2"
                             << "main_w-overlay_w-8:(main_h-overlay_h-76)/2";
    QTest::newRow("5 bottom left") << 5 << "0:main_h-overlay_h-76"
                                   << "8:main_h-overlay_h-76-8";
    QTest::newRow("6 bottom") << 6 << "(main_w-overlay_w)/2:main_h-overlay_h-76"
                              << "(main_w-overlay_w)/2:main_h-overlay_h-76-8";
    QTest::newRow("7 bottom right") << 7 << "main_w-overlay_w:main_h-overlay_h-76"
                                    << "main_w-overlay_w-8:main_h-overlay_h-76-8";
}

void TestExportJobs::graphRows()
{
    QFETCH(int, location);
    QFETCH(QString, frame);
    QFETCH(QString, inset);
    const PipGeometry g = pipGeometry(QSize(1920, 1080), 540);
    QCOMPARE(pipGraph(location, g),
             QStringLiteral("[1]scale=w=711:h=-1:force_original_aspect_ratio=decrease "
                            "[c1]; [0][2] overlay=%1 [body]; [body][c1] overlay=%2 [body2]")
                 .arg(frame, inset));
}

void TestExportJobs::singleCut_data()
{
    QTest::addColumn<bool>("dualView");
    QTest::addColumn<QString>("mainPath");
    QTest::addColumn<QString>("insetPath");
    QTest::addColumn<int>("mainOnly");
    QTest::addColumn<bool>("keepAudio");
    QTest::addColumn<bool>("haveAudio");
    QTest::addColumn<bool>("pairValid");
    QTest::addColumn<int>("location");
    QTest::addColumn<int>("route");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("arguments");

    const QString front = "/cards/day 1/x_F.MOV";
    const QString rear = "/cards/day 1/x_R.MOV";
    // A stream copy seeks on the input.
    const QString frontInput = " -ss 247 -i \"/cards/day 1/x_F.MOV\" ";
    const QString copy = "-t 83 -vcodec copy -acodec copy ";
    const QString copyNoAudio = "-t 83 -vcodec copy -acodec copy  -an ";
    const QString pipIn = " -i \"/cards/day 1/x_F.MOV\" -i \"/cards/day 1/x_R.MOV\" -f lavfi -i "
                          "color=white:727x415:d=3,format=rgb24 ";
    const QString pipArgs = "-ss 247 -t 83 -filter_complex \"[1]scale=w=711:h=-1:force_original_aspect_ratio="
                            "decrease [c1]; [0][2] overlay=main_w-overlay_w:main_h-overlay_h-76 [body]; "
                            "[body][c1] overlay=main_w-overlay_w-8:main_h-overlay_h-76-8 [body2]\" -map "
                            "\"[body2]\"";

    QTest::newRow("single view, audio kept")
        << false << front << "" << 1 << true << true << true << 7 << int(RoutePlainCut) << frontInput << copy;
    QTest::newRow("single view, audio removed in the dialog")
        << false << front << "" << 1 << false << true << true << 7 << int(RoutePlainCut) << frontInput
        << copyNoAudio;
    QTest::newRow("single view, the probe found no audio")
        << false << front << "" << 1 << true << false << true << 7 << int(RoutePlainCut) << frontInput
        << copyNoAudio;
    QTest::newRow("dual view, picture in picture")
        << true << front << rear << 0 << true << true << true << 7 << int(RoutePictureInPicture) << pipIn
        << pipArgs + " -map 0:a -c:a copy -vtag xvid -qscale:v 6";
    QTest::newRow("dual view, picture in picture without audio")
        << true << front << rear << 0 << true << false << true << 7 << int(RoutePictureInPicture) << pipIn
        << pipArgs + " -vtag xvid -qscale:v 6";
    QTest::newRow("dual view, main video only") << true << front << rear << 1 << true << true << true << 7
                                                << int(RoutePlainCut) << frontInput << copy;
    QTest::newRow("dual view, no valid pair") << true << front << rear << 0 << true << true << false << 7
                                              << int(RoutePlainCut) << frontInput << copy;
    QTest::newRow("dual view, no inset file")
        << true << front << "/" << 0 << true << true << true << 7 << int(RoutePlainCut) << frontInput << copy;
    QTest::newRow("dual view, no inset position") << true << front << rear << 0 << true << true << true << -1
                                                  << int(RoutePlainCut) << frontInput << copy;
    QTest::newRow("inset file only") << true << "/" << rear << 0 << true << true << true << 7
                                     << int(RouteInsetOnly) << " -ss 247 -i \"/cards/day 1/x_R.MOV\" "
                                     << copy;
}

void TestExportJobs::singleCut()
{
    QFETCH(bool, dualView);
    QFETCH(QString, mainPath);
    QFETCH(QString, insetPath);
    QFETCH(int, mainOnly);
    QFETCH(bool, keepAudio);
    QFETCH(bool, haveAudio);
    QFETCH(bool, pairValid);
    QFETCH(int, location);

    SingleCutRequest r;
    r.rangeText = "4:7 ~ 5:30";
    r.dualView = dualView;
    r.mainPath = mainPath;
    r.insetPath = insetPath;
    r.value.keepAudio = keepAudio;
    r.value.keepData = true;
    r.value.mainOnly = mainOnly;
    r.value.outputPath = "/out/clip.mov";
    r.haveAudio = haveAudio;
    r.pairValid = pairValid;
    r.videoSize = QSize(1920, 1080);
    r.widgetHeight = 540;
    r.location = location;

    const SingleCut cut = buildSingleCut(r);
    QVERIFY(cut.ok);
    QTEST(int(cut.route), "route");
    QTEST(cut.input, "input");
    QTEST(cut.arguments, "arguments");
    QCOMPARE(cut.value.keepAudio, keepAudio && haveAudio);
    QCOMPARE(cut.value.mainOnly, pairValid ? mainOnly : 1);
    // Every path stays one argument, the picture-in-picture graph too.
    const QStringList words = FfmpegCommand::splitArguments(cut.input + cut.arguments);
    QVERIFY(words.contains(cut.route == RouteInsetOnly ? insetPath : mainPath));
    if (cut.route == RoutePictureInPicture) {
        QVERIFY(words.contains(insetPath));
        QCOMPARE(words.at(words.indexOf("-filter_complex") + 1), pipGraph(location, cut.geometry));
    }
}

void TestExportJobs::singleCutRefusals_data()
{
    QTest::addColumn<QString>("range");
    QTest::addColumn<QString>("mainPath");
    QTest::addColumn<QString>("output");
    QTest::newRow("range without separator") << "4:7"
                                             << "/x_F.MOV"
                                             << "/out.mov";
    QTest::newRow("no main file") << "0:02 ~ 0:07"
                                  << ""
                                  << "/out.mov";
    QTest::newRow("no output path") << "0:02 ~ 0:07"
                                    << "/x_F.MOV"
                                    << "";
}

void TestExportJobs::singleCutRefusals()
{
    QFETCH(QString, range);
    QFETCH(QString, mainPath);
    QFETCH(QString, output);
    SingleCutRequest r;
    r.rangeText = range;
    r.mainPath = mainPath;
    r.value.outputPath = output;
    const SingleCut cut = buildSingleCut(r);
    QVERIFY(!cut.ok);
    QVERIFY(!cut.failure.isEmpty());
    QVERIFY(cut.input.isEmpty() && cut.arguments.isEmpty());
}

void TestExportJobs::locationLookup()
{
    const QIcon mark = filled(Qt::red);
    const QIcon space = filled(Qt::transparent);
    QList<QIcon> entries;
    for (int i = 0; i < 8; ++i)
        entries << space;
    QCOMPARE(markedLocation(entries, mark), -1);
    entries[5] = filled(Qt::red); // another icon of the same picture
    QCOMPARE(markedLocation(entries, mark), 5);
    entries[2] = mark;
    QCOMPARE(markedLocation(entries, mark), 2); // the first match wins
    entries[2] = filled(QColor(254, 0, 0));
    QCOMPARE(markedLocation(entries, mark), 5);
    QCOMPARE(markedLocation(entries, QIcon()), -1);
}

void TestExportJobs::sameFileFollowsLinks()
{
    QTemporaryDir dir;
    QVERIFY(write(dir.filePath("a_F.MOV"), "x"));
    QVERIFY(QFile::link(dir.filePath("a_F.MOV"), dir.filePath("link.MOV")));
    QVERIFY(sameFile(dir.filePath("a_F.MOV"), dir.path() + "//./a_F.MOV"));
    QVERIFY(sameFile(dir.filePath("link.MOV"), dir.filePath("a_F.MOV")));
    QVERIFY(!sameFile(dir.filePath("a_F.MOV"), dir.filePath("b.MOV")));
    QVERIFY(!sameFile(dir.filePath("none.MOV"), dir.filePath("none.MOV")));
    QVERIFY(!sameFile("", ""));
}

void TestExportJobs::workFolderStagesAndReplaces()
{
    AnyOutput any;
    QTemporaryDir dir;
    const QString output = dir.filePath("clip.mov");
    // Files of the user's that bear the intermediate names stay untouched.
    QVERIFY(write(output, "old export"));
    QVERIFY(write(dir.filePath("temp2_main.mov"), "mine"));
    QVERIFY(write(dir.filePath("export_clip.mov"), "mine too"));

    ExportWorkFolder work;
    QVERIFY(work.create(output));
    QVERIFY(work.isActive());
    const QString folder = work.path();
    QVERIFY(folder.startsWith(dir.path() + "/.zentrok-export-"));
    QVERIFY(folder.endsWith('/'));
    QCOMPARE(work.stagedOutput(), folder + "export_clip.mov");
    QCOMPARE(work.outputPath(), output);

    // The background disk write of the staged output makes no file of its own.
    work.startWriteBack();
    QVERIFY(QThreadPool::globalInstance()->waitForDone(60000));
    QVERIFY(!QFileInfo::exists(work.stagedOutput()));
    QVERIFY(write(work.stagedOutput(), "new export"));
    work.startWriteBack();
    QVERIFY(QThreadPool::globalInstance()->waitForDone(60000));
    QVERIFY(write(folder + "temp2_main.mov", "intermediate"));
    QVERIFY(work.commit());
    QCOMPARE(contents(output), QByteArray("new export"));
    work.remove();
    QVERIFY(!work.isActive());
    QVERIFY(!QFileInfo::exists(folder));
    QCOMPARE(contents(dir.filePath("temp2_main.mov")), QByteArray("mine"));
    QCOMPARE(contents(dir.filePath("export_clip.mov")), QByteArray("mine too"));

    // A new export forgets the folder of the one before; the destructor removes its own.
    QString second;
    {
        ExportWorkFolder again;
        QVERIFY(again.create(output));
        const QString first = again.path();
        QVERIFY(again.create(output));
        second = again.path();
        QVERIFY(write(again.stagedOutput(), "partial"));
        again.startWriteBack(); // may still run when the folder goes
        QVERIFY(second != first);
        QVERIFY(!QFileInfo::exists(first));
        QVERIFY(QFileInfo(second).isDir());
    }
    QVERIFY(!QFileInfo::exists(second));
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).size(), 3);
}

void TestExportJobs::workFolderFailuresLeaveTheUserFilesAlone()
{
    AnyOutput any;
    QTemporaryDir dir;
    const QString output = dir.filePath("clip.mov");
    QVERIFY(write(output, "old export"));

    // No staged output (the chain failed before writing it): nothing moves.
    ExportWorkFolder work;
    work.startWriteBack(); // no folder: nothing to write
    QString why;
    QVERIFY(!work.commit(&why));
    QVERIFY(work.create(output));
    QVERIFY(!work.commit(&why));
    QVERIFY(!why.isEmpty());
    QCOMPARE(contents(output), QByteArray("old export"));

    // An output path that is a folder: the move fails, the folder stays.
    QVERIFY(QDir(dir.path()).mkdir("folder.mov"));
    QVERIFY(QFile::copy(output, dir.filePath("folder.mov/inside")));
    QVERIFY(work.create(dir.filePath("folder.mov")));
    QVERIFY(write(work.stagedOutput(), "new"));
    QVERIFY(!work.commit(&why));
    QCOMPARE(contents(dir.filePath("folder.mov/inside")), QByteArray("old export"));
    work.remove();

    // No folder can be made: a folder that does not exist, a path naming no file.
    QVERIFY(!work.create(dir.filePath("missing/clip.mov"), &why));
    QVERIFY(why.contains("missing"));
    QVERIFY(!work.isActive());
    QVERIFY(!work.create(dir.path() + "/", &why));
    QVERIFY(!work.create("", &why));
    QVERIFY(work.stagedOutput().isEmpty());
}

void TestExportJobs::workFolderSwappedForALinkKeepsTheUserFolder()
{
    AnyOutput any;
    QTemporaryDir dir;
    const QString victim = dir.filePath("victim");
    QVERIFY(QDir().mkpath(victim + "/trips"));
    QVERIFY(write(victim + "/clip.mov", "the user's clip"));
    QVERIFY(write(victim + "/trips/notes.txt", "the user's notes"));
    QVERIFY(QDir().mkpath(dir.filePath("out")));
    const QString output = dir.filePath("out/clip.mov");

    ExportWorkFolder work;
    QVERIFY(work.create(output));
    QVERIFY(write(work.stagedOutput(), "new export"));
    QVERIFY(write(work.path() + "temp2_main.mov", "intermediate"));
    QVERIFY(work.commit());
    // Before the folder goes, someone who can write to the output folder moves it away
    // and leaves a link to a folder of the user's under its name.
    const QString folder = QDir::cleanPath(work.path());
    const QString moved = dir.filePath("out/.zentrok-export-Moved1");
    QVERIFY(QDir().rename(folder, moved));
    QVERIFY(QFile::link("../victim", folder));
    work.remove();
    QVERIFY(!work.isActive());

    QCOMPARE(contents(victim + "/clip.mov"), QByteArray("the user's clip"));
    QCOMPARE(contents(victim + "/trips/notes.txt"), QByteArray("the user's notes"));
    QCOMPARE(QDir(victim).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             (QStringList{"clip.mov", "trips"}));
    QCOMPARE(contents(output), QByteArray("new export"));
    QVERIFY(QFileInfo(folder).isSymLink());
    // The folder moved away is no longer held: the next export in that folder removes it.
    ExportWorkFolder next;
    QVERIFY(next.create(output));
    QVERIFY(!QFileInfo::exists(moved));
    QCOMPARE(contents(victim + "/clip.mov"), QByteArray("the user's clip"));
}

void TestExportJobs::workFolderMovesOnlyACompleteVideo_data()
{
    QTest::addColumn<QString>("made");    // how the staged output is made from a 3.5-s clip with sound
    QTest::addColumn<int>("seconds");     // the length asked for
    QTest::addColumn<bool>("audio");      // sound asked for
    QTest::addColumn<QString>("problem"); // empty: moved into place
    QTest::newRow("half a second longer") << "copy" << 3 << true << "";
    QTest::newRow("half a second shorter") << "copy" << 4 << true << "";
    QTest::newRow("length not compared") << "copy" << -1 << true << "";
    QTest::newRow("cut short (full disk)") << "half" << 3 << true << "not a complete video";
    QTest::newRow("empty") << "empty" << 3 << false << "not a complete video";
    QTest::newRow("shorter than asked") << "copy" << 5 << true << "s long where 5.0 s";
    QTest::newRow("longer than asked") << "copy" << 2 << true << "s long where 2.0 s";
    QTest::newRow("sound missing") << "silent" << 3 << true << "no audio stream";
    QTest::newRow("no sound asked") << "silent" << 3 << false << "";
    // Whole sound does not carry a short picture: the video is judged by its own packets.
    QTest::newRow("picture cut short, sound whole")
        << "short picture" << 3 << true << "the output's picture is 1.5 s long where 3.0 s were asked for";
    // A transport stream keeps a video stream that holds no picture.
    QTest::newRow("a video stream without a picture")
        << "no picture" << 2 << true << "the output holds no picture";
    QTest::newRow("a stream copy without a picture")
        << "no picture, stream copy" << 2 << true
        << "the range holds no key frame of this recording: a cut that copies the streams starts at a key "
           "frame";
}

void TestExportJobs::workFolderMovesOnlyACompleteVideo()
{
    QFETCH(QString, made);
    QFETCH(int, seconds);
    QFETCH(bool, audio);
    QFETCH(QString, problem);

    QTemporaryDir dir;
    const QString clip = dir.filePath("clip.mov");
    QVERIFY(ffmpeg({"-f", "lavfi", "-i", "testsrc2=size=160x120:rate=10:duration=3.5", "-f", "lavfi", "-i",
                    "sine=duration=3.5", "-c:v", "libx264", "-preset", "ultrafast", "-c:a", "aac", clip}));
    const QString output = dir.filePath("out.mov");
    QVERIFY(write(output, "an earlier export"));

    ExportWorkFolder work;
    QVERIFY(work.create(output));
    const QString staged = work.stagedOutput();
    if (made == "copy") {
        QVERIFY(QFile::copy(clip, staged));
    } else if (made == "silent") {
        QVERIFY(ffmpeg({"-i", clip, "-c", "copy", "-an", "-f", "mov", staged}));
    } else if (made == "short picture") {
        QVERIFY(ffmpeg({"-t", "1.5", "-i", clip, "-i", clip, "-map", "0:v", "-map", "1:a", "-c", "copy", "-f",
                        "mov", staged}));
    } else if (made.startsWith("no picture")) {
        // Seeking after the input: the clip's one key frame lies before the range.
        QVERIFY(ffmpeg({"-i", clip, "-ss", "1", "-t", "2", "-c", "copy", "-f", "mpegts", staged}));
    } else {
        const QByteArray bytes = contents(clip);
        QVERIFY(write(staged, made == "half" ? bytes.left(bytes.size() / 2) : QByteArray()));
    }
    ExportOutputCheck::Expectation expected;
    expected.seconds = seconds;
    expected.audio = audio;
    expected.streamCopy = made.endsWith("stream copy");
    work.setExpectation(expected);

    QString why;
    const bool moved = work.commit(&why);
    QCOMPARE(moved, problem.isEmpty());
    QVERIFY2(why.contains(problem), qPrintable(why));
    if (!moved)
        QCOMPARE(contents(output), QByteArray("an earlier export"));
    // A new folder expects nothing particular again.
    QVERIFY(work.create(output));
    QCOMPARE(work.currentExpectation().seconds, -1);
}

void TestExportJobs::streamCopyKeepsThePicture_data()
{
    // Recordings of 20 s at 30 frames a second as cameras write them: B-frames, key frames
    // 2 s apart (-g 60) or 8.3 s apart (-g 250), the sound a frame before the picture; as
    // MP4 and as transport streams (H.264, and HEVC as a camera's .TS). Each picture
    // carries its frame number, so the output's first and last pictures tell what it
    // holds. Outputs into QuickTime and MP4 hide the pictures before the range; transport
    // streams, Matroska and AVI keep them (from the key frame before the range).
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("keyInterval");
    QTest::addColumn<QString>("output");
    QTest::addColumn<QString>("range");
    const struct {
        const char *name;
        int gop;
        const char *output;
        const char *range;
    } rows[] = {
        {"g60.mp4", 60, "mov", "0:03 ~ 0:13"},    {"g60.mp4", 60, "mkv", "0:03 ~ 0:13"},
        {"g60.mp4", 60, "avi", "0:03 ~ 0:13"},    {"g60.mp4", 60, "ts", "0:05 ~ 0:09"},
        {"g250.mp4", 250, "mp4", "0:05 ~ 0:10"},  {"g250.mp4", 250, "mkv", "0:09 ~ 0:12"},
        {"g250.ts", 250, "mov", "0:00 ~ 0:05"},   {"g250.ts", 250, "mov", "0:05 ~ 0:10"},
        {"g250.ts", 250, "mov", "0:02 ~ 0:06"},   {"g250.ts", 250, "ts", "0:00 ~ 0:05"},
        {"g250.ts", 250, "ts", "0:05 ~ 0:10"},    {"g250.ts", 250, "ts", "0:02 ~ 0:06"},
        {"g250.ts", 250, "mkv", "0:09 ~ 0:20"},   {"g60.ts", 60, "mp4", "0:03 ~ 0:07"},
        {"g60.ts", 60, "mov", "0:19 ~ 0:20"},     {"hevc250.ts", 250, "mov", "0:05 ~ 0:10"},
        {"hevc250.ts", 250, "ts", "0:10 ~ 0:13"},
    };
    for (const auto &r : rows)
        QTest::addRow("%s to .%s, %s", r.name, r.output, r.range)
            << QString(r.name) << r.gop << QString(r.output) << QString(r.range);
}

void TestExportJobs::streamCopyKeepsThePicture()
{
    QFETCH(QString, name);
    QFETCH(int, keyInterval);
    QFETCH(QString, output);
    QFETCH(QString, range);

    // The recording. Flat grey pictures coded losslessly: the luma is the frame number
    // modulo 200, the blue difference its hundreds (64 + 32 × N / 200).
    const QString recording = m_clips.filePath(name);
    if (!QFileInfo::exists(recording)) {
        const QStringList codec =
            name.startsWith("hevc")
                ? QStringList{"-c:v", "libx265", "-x265-params",
                              QString("log-level=error:lossless=1:bframes=2:keyint=%1:"
                                      "min-keyint=%1:scenecut=0")
                                  .arg(keyInterval)}
                : QStringList{"-c:v",          "libx264", "-qp", "0",
                              "-bf",           "2",       "-g",  QString::number(keyInterval),
                              "-sc_threshold", "0"};
        QVERIFY(ffmpeg(QStringList{"-f", "lavfi", "-i", "sine=frequency=440:sample_rate=48000:duration=20",
                                   "-itsoffset", "0.0333333", "-f", "lavfi", "-i",
                                   "nullsrc=s=64x64:r=30:d=20,format=yuv420p,"
                                   "geq=lum='mod(N\\,200)':cb='64+32*floor(N/200)':cr=128",
                                   "-map", "1:v", "-map", "0:a"} +
                       codec + QStringList{"-c:a", "aac", "-b:a", "32k", recording}));
    }

    // The program's own command, from the key frame its packets name.
    SingleCutRequest r;
    r.rangeText = range;
    r.mainPath = recording;
    r.value.keepAudio = true;
    r.value.outputPath = m_clips.filePath("cut." + output);
    const EditRange asked = readEditRange(range);
    media::KeyFrame key;
    QVERIFY(media::findKeyFrame(recording, qint64(asked.startSecond) * 1000000, &key));
    r.keyFrame = key;
    const SingleCut cut = buildSingleCut(r);
    QVERIFY(cut.ok);
    QFile::remove(r.value.outputPath);
    QVERIFY(ffmpeg(FfmpegCommand::splitArguments(cut.input + cut.arguments) << r.value.outputPath));

    // The pictures shown, in order: they run on without a gap from the first one, which
    // is the range's first picture where the container hides the lead-in and lies at most
    // one key-frame interval before it where not, to the range's last.
    const QVector<int> shown = shownFrames(r.value.outputPath);
    QVERIFY(!shown.isEmpty());
    for (int i = 1; i < shown.size(); ++i)
        QVERIFY2(shown.at(i) == shown.at(i - 1) + 1,
                 qPrintable(QString("%1 after %2").arg(shown.at(i)).arg(shown.at(i - 1))));
    // The picture of second S is frame 30 × S − 1 (the picture starts a frame late).
    const int first = qMax(0, 30 * asked.startSecond - 1);
    const int last = qMin(599, 30 * asked.endSecond - 1);
    const QString seen =
        QString("frames %1 to %2 for %3 to %4").arg(shown.first()).arg(shown.last()).arg(first).arg(last);
    if (hidesLeadIn(r.value.outputPath)) {
        QVERIFY2(qAbs(shown.first() - first) <= 1, qPrintable(seen));
        QCOMPARE(cut.leadInMs, 0);
    } else {
        QVERIFY2(shown.first() <= first + 1 && shown.first() >= first - keyInterval, qPrintable(seen));
        QVERIFY2(qAbs(cut.leadInMs - (first - shown.first()) * 1000 / 30) <= 70,
                 qPrintable(QString::number(cut.leadInMs)));
    }
    QVERIFY2(shown.last() >= last - 1 && shown.last() <= last + 3, qPrintable(seen));

    // The output check takes it, with the sound.
    ExportOutputCheck::Expectation expected;
    expected.seconds = asked.length();
    expected.audio = true;
    expected.streamCopy = true;
    expected.leadInMs = cut.leadInMs;
    QCOMPARE(ExportOutputCheck::problem(r.value.outputPath, expected), QString());
}

void TestExportJobs::offeredEndingsAreWritten_data()
{
    // Recordings of 3 s as cameras write them (the picture's and the sound's codec options
    // for ffmpeg, and the container by the name's ending).
    QTest::addColumn<QString>("recording");
    QTest::addColumn<QStringList>("codecs");
    QTest::addColumn<bool>("reencoded"); // picture in picture (a trip's steps likewise)
    const QStringList aac{"-c:a", "aac"};
    const QStringList pcm{"-c:a", "pcm_s16le"};
    const QStringList h264 = QStringList{"-c:v", "libx264", "-g", "10"};
    QTest::newRow("MPEG-2 and AAC") << "mpeg2.ts" << QStringList{"-c:v", "mpeg2video", "-g", "10"} + aac
                                    << false;
    QTest::newRow("MPEG-4 Part 2 tagged xvid and AAC in AVI")
        << "xvid.avi" << QStringList{"-c:v", "mpeg4", "-vtag", "xvid", "-g", "10"} + aac << false;
    QTest::newRow("Motion JPEG and PCM") << "mjpeg.avi" << QStringList{"-c:v", "mjpeg"} + pcm << false;
    QTest::newRow("H.264 and PCM") << "h264.mov" << h264 + pcm << false;
    QTest::newRow("H.264 and AAC") << "h264.mp4" << h264 + aac << false;
    QTest::newRow("HEVC without sound")
        << "hevc.mp4" << QStringList{"-c:v", "libx265", "-x265-params", "log-level=error:keyint=10", "-an"}
        << false;
    QTest::newRow("picture in picture of H.264 and AAC") << "h264.mp4" << h264 + aac << true;
    QTest::newRow("picture in picture of H.264 and PCM") << "h264.mov" << h264 + pcm << true;
}

// Every ending an output may have (what the settings page lets through) is one ffmpeg
// writes the export's own command into with each stream the export keeps read back as a
// stream of its kind and codec, and the output check takes what it wrote; every ending
// that is not offered is one where ffmpeg fails, or loses a stream (a picture or sound
// written as data).
void TestExportJobs::offeredEndingsAreWritten()
{
    QFETCH(QString, recording);
    QFETCH(QStringList, codecs);
    QFETCH(bool, reencoded);
    const QString source = m_clips.filePath("endings_" + recording);
    if (!QFileInfo::exists(source))
        QVERIFY(ffmpeg(QStringList{"-f", "lavfi", "-i", "testsrc2=size=160x120:rate=10:duration=3", "-f",
                                   "lavfi", "-i", "sine=frequency=440:sample_rate=48000:duration=3"} +
                           codecs
                       << source));
    media::Statistics read;
    QVERIFY(media::probeMedia(source, &read));
    const bool sound = read.audio.available;
    const QStringList endings =
        outputEndings(reencoded, {read.video.codec, sound ? read.audio.codec : QString()});
    QVERIFY(endings.contains(".mov"));
    // The streams the export keeps: the re-encode's MPEG-4 picture, else the recording's,
    // and the recording's sound.
    QStringList kept = streamsOf(source);
    if (reencoded)
        kept.first() = "video mpeg4";
    // The five at once, as the runner starts each.
    const QStringList tried{".mov", ".mp4", ".mkv", ".avi", ".ts"};
    QProcess runs[5];
    for (int i = 0; i < tried.size(); ++i) {
        const QString output = m_clips.filePath("offered" + tried.at(i));
        QFile::remove(output);
        QString input;
        QString arguments;
        if (reencoded) {
            const PipGeometry geometry = pipGeometry(QSize(160, 120), 120);
            input = pipInput(source, source, geometry);
            arguments = pipArguments(0, 2, 7, geometry, sound);
        } else {
            const StreamCopy copy = streamCopy(source, output, 0, 2, sound, nullptr);
            input = copy.input;
            arguments = copy.arguments;
        }
        QStringList args = FfmpegCommand::splitArguments(input) + FfmpegCommand::splitArguments(arguments);
        FfmpegCommand::addCodecForXvidTag(args);
        runs[i].start("ffmpeg", QStringList{"-hide_banner", "-loglevel", "error", "-y"} + args << output);
    }
    ExportOutputCheck::Expectation expected;
    expected.seconds = 2;
    expected.audio = sound;
    expected.streamCopy = !reencoded;
    for (int i = 0; i < tried.size(); ++i) {
        const QString output = m_clips.filePath("offered" + tried.at(i));
        QString problem = "not written";
        if (runs[i].waitForFinished(120000) && runs[i].exitStatus() == QProcess::NormalExit &&
            runs[i].exitCode() == 0) {
            const QStringList streams = streamsOf(output);
            problem = streams == kept ? ExportOutputCheck::problem(output, expected)
                                      : "streams " + streams.join(", ");
        }
        const bool offered = endings.contains(tried.at(i));
        QVERIFY2(problem.isEmpty() == offered,
                 qPrintable(tried.at(i) + (offered ? " offered: " : " refused: ") +
                            (problem.isEmpty() ? "written whole" : problem)));
    }
}

void TestExportJobs::outputEstimate_data()
{
    QTest::addColumn<qint64>("bytes");
    QTest::addColumn<qint64>("ms");
    QTest::addColumn<int>("seconds");
    QTest::addColumn<qint64>("estimate");
    QTest::newRow("a quarter") << qint64(400000000) << qint64(60000) << 15 << qint64(100000000);
    QTest::newRow("the whole") << qint64(400000000) << qint64(60000) << 60 << qint64(400000000);
    QTest::newRow("more than the file") << qint64(400000000) << qint64(60000) << 90 << qint64(400000000);
    QTest::newRow("length unknown") << qint64(400000000) << qint64(0) << 15 << qint64(400000000);
    QTest::newRow("no file") << qint64(-1) << qint64(60000) << 15 << qint64(0);
}

void TestExportJobs::outputEstimate()
{
    QFETCH(qint64, bytes);
    QFETCH(qint64, ms);
    QFETCH(int, seconds);
    QFETCH(qint64, estimate);
    QCOMPARE(ExportOutputCheck::estimatedBytes(bytes, ms, seconds), estimate);
    QVERIFY(ExportOutputCheck::fits(estimate, estimate));
    QVERIFY(!ExportOutputCheck::fits(estimate + 1, estimate));
    QVERIFY(ExportOutputCheck::fits(estimate, -1)); // free space unknown
}

QTEST_MAIN(TestExportJobs)
#include "tst_exportjobs.moc"
