// The trip export's rules without a window: the member list, locating a time in the
// trip's files, the disk rule, the texts of the segment cuts, the join and the mix,
// the bytes of the concatenation list, the progress shares and the mix lengths.

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "exportjobs.h"
#include "ffmpegcommand.h"
#include "tripexportjobs.h"

using namespace TripExportJobs;

namespace {

QByteArray contents(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

const qint64 MiB = 1048576;

} // namespace

class TestTripExportJobs : public QObject
{
    Q_OBJECT

private slots:
    void memberList_data();
    void memberList();
    void locate_data();
    void locate();
    void rangeOfAPass();
    void insetRange_data();
    void insetRange();
    void diskRule_data();
    void diskRule();
    void availableBytesSeam();
    void segmentAndJoinTexts();
    void cutsOfThreeMinuteFiles();
    void cutsOfTheInsetPass();
    void concatListBytes();
    void concatListFile();
    void joinDurations_data();
    void joinDurations();
    void progressShares_data();
    void progressShares();
    void mixLengthTable_data();
    void mixLengthTable();
    void mixGraphRows_data();
    void mixGraphRows();
    void mixArgumentTexts();
};

void TestTripExportJobs::memberList_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("members");
    QTest::newRow("trip row") << "/c/A_F.MP4;/c/B_F.MP4;/c/C F.MP4;"
                              << QStringList{"/c/A_F.MP4", "/c/B_F.MP4", "/c/C F.MP4"};
    QTest::newRow("rest after the last ; dropped") << "/a;/b" << QStringList{"/a"};
    QTest::newRow("a file row: no member") << "/c/A_F.MP4" << QStringList();
    QTest::newRow("empty") << "" << QStringList();
    QTest::newRow("; first stops the split") << ";/a;" << QStringList();
    QTest::newRow("empty member stops the split") << "/a;;/b;" << QStringList{"/a"};
}

void TestTripExportJobs::memberList()
{
    QFETCH(QString, text);
    QTEST(splitMemberList(text), "members");
}

void TestTripExportJobs::locate_data()
{
    QTest::addColumn<QVector<int>>("durations");
    QTest::addColumn<int>("time");
    QTest::addColumn<bool>("pastEnd");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("second");
    const QVector<int> three{60, 60, 60};
    QTest::newRow("start of the trip") << three << 0 << false << 0 << 0;
    QTest::newRow("inside the first file") << three << 50 << false << 0 << 50;
    QTest::newRow("equal to a duration stays in that file") << three << 60 << false << 0 << 60;
    QTest::newRow("one past moves on") << three << 61 << false << 1 << 1;
    QTest::newRow("2:10 in the third file") << three << 130 << false << 2 << 10;
    QTest::newRow("the trip's end") << three << 180 << false << 2 << 60;
    QTest::newRow("beyond the end stops at the last file") << three << 200 << false << 2 << 80;
    QTest::newRow("beyond the end, end search") << three << 200 << true << 2 << 20;
    QTest::newRow("end search inside the list") << three << 130 << true << 2 << 10;
    QTest::newRow("unequal files") << QVector<int>{30, 90, 45} << 100 << false << 1 << 70;
    QTest::newRow("empty list") << QVector<int>() << 42 << false << 0 << 42;
}

void TestTripExportJobs::locate()
{
    QFETCH(QVector<int>, durations);
    QFETCH(int, time);
    QFETCH(bool, pastEnd);
    const TimePoint point = locateTime(time, durations, pastEnd);
    QTEST(point.index, "index");
    QTEST(point.second, "second");
}

void TestTripExportJobs::rangeOfAPass()
{
    // 0:50 ~ 2:10 over three 60-s files.
    PassRange r = locateRange(50, 130, {60, 60, 60}, false);
    QCOMPARE(r.startIndex, 0);
    QCOMPARE(r.startSecond, 50);
    QCOMPARE(r.endIndex, 2);
    QCOMPARE(r.endSecond, 10);
    QCOMPARE(r.firstLength, 10);
    QCOMPARE(r.prevFileSeconds, 60);

    // Start and end in one file: the first length is the whole range.
    r = locateRange(70, 100, {60, 45, 60}, false);
    QCOMPARE(r.startIndex, 1);
    QCOMPARE(r.endIndex, 1);
    QCOMPARE(r.startSecond, 10);
    QCOMPARE(r.endSecond, 40);
    QCOMPARE(r.firstLength, 30);
    QCOMPARE(r.prevFileSeconds, 0);

    // A start at a file's end stays there: a first segment of 0 seconds.
    r = locateRange(60, 90, {60, 60}, false);
    QCOMPARE(r.startIndex, 0);
    QCOMPARE(r.firstLength, 0);

    // The main pass's segments hold the output: 10 + 60 + 10.
    QCOMPARE(locateRange(50, 130, {60, 60, 60}, false).length, 80);
    QCOMPARE(locateRange(50, 130, {60, 60, 60}, false).cutEndSecond, 10);
}

void TestTripExportJobs::insetRange_data()
{
    // The range 0:50 ~ 2:10 of a front trip of three 60-s files, located in the inset
    // trip's own files; every cut lies inside its file.
    QTest::addColumn<QVector<int>>("durations");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::addColumn<int>("endIndex");
    QTest::addColumn<int>("endSecond");    // the record's subLength
    QTest::addColumn<int>("cutEndSecond"); // where the last cut ends
    QTest::addColumn<int>("firstLength");
    QTest::addColumn<int>("length");
    QTest::newRow("as long as the front")
        << QVector<int>{60, 60, 60} << 50 << 130 << 2 << 10 << 10 << 10 << 80;
    // Shorter: the last file to its end, 10 + 60 seconds of inset.
    QTest::newRow("two files") << QVector<int>{60, 60} << 50 << 130 << 1 << 10 << 60 << 10 << 70;
    // Members of 55 s: 5 s of the first, the second whole, 20 s of the third.
    QTest::newRow("55-s files") << QVector<int>{55, 55, 55} << 50 << 130 << 2 << 20 << 20 << 5 << 80;
    QTest::newRow("longer") << QVector<int>{60, 60, 60, 60} << 50 << 130 << 2 << 10 << 10 << 10 << 80;
    // One file that ends inside the range: from 50 to its end.
    QTest::newRow("one short file") << QVector<int>{60} << 50 << 130 << 0 << 70 << 60 << 10 << 10;
    // The inset trip ends before the range starts: nothing to cut.
    QTest::newRow("ended before") << QVector<int>{60} << 70 << 130 << 0 << 70 << 60 << -10 << 0;
    QTest::newRow("ended at the start") << QVector<int>{60, 60} << 120 << 130 << 1 << 10 << 60 << 0 << 0;
}

void TestTripExportJobs::insetRange()
{
    QFETCH(QVector<int>, durations);
    QFETCH(int, start);
    QFETCH(int, end);
    const PassRange r = locateRange(start, end, durations, true);
    QTEST(r.endIndex, "endIndex");
    QTEST(r.endSecond, "endSecond");
    QTEST(r.cutEndSecond, "cutEndSecond");
    QTEST(r.firstLength, "firstLength");
    QTEST(r.length, "length");
    if (r.length > 0) { // the cuts stay inside their files
        QVERIFY(r.startSecond + qMax(0, r.firstLength) <= durations.at(r.startIndex));
        QVERIFY(r.cutEndSecond <= durations.at(r.endIndex));
    }
}

void TestTripExportJobs::diskRule_data()
{
    QTest::addColumn<QString>("size");
    QTest::addColumn<qint64>("available");
    QTest::addColumn<bool>("room");
    QTest::newRow("1200MB, 5000 MiB free") << "1200MB" << 5000 * MiB << false;
    QTest::newRow("1200MB, 5400 MiB free: equal passes") << "1200MB" << 5400 * MiB << true;
    QTest::newRow("a byte short of 5400 MiB") << "1200MB" << 5400 * MiB - 1 << false;
    QTest::newRow("1200MB, 5401 MiB free") << "1200MB" << 5401 * MiB << true;
    QTest::newRow("no MB: size 0") << "1200" << qint64(0) << true;
    QTest::newRow("MB first: size 0") << "MB" << qint64(0) << true;
    QTest::newRow("empty: size 0") << "" << qint64(0) << true;
    QTest::newRow("not a number: size 0") << "lotsMB" << qint64(0) << true;
    QTest::newRow("free space unknown") << "1MB" << qint64(-1) << false;
    QTest::newRow("0MB row, unknown space") << "0MB" << qint64(-1) << true;
}

void TestTripExportJobs::diskRule()
{
    QFETCH(QString, size);
    QFETCH(qint64, available);
    QTEST(hasRoomFor(size, available), "room");
}

void TestTripExportJobs::availableBytesSeam()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(availableBytes(dir.path()) > 0); // the volume, through QStorageInfo
    QString asked;
    setAvailableBytesSource([&asked](const QString &folder) {
        asked = folder;
        return 5400 * MiB;
    });
    QCOMPARE(availableBytes(dir.path()), 5400 * MiB);
    QCOMPARE(asked, dir.path());
    setAvailableBytesSource({});
    QVERIFY(availableBytes(dir.path()) > 0);
}

void TestTripExportJobs::segmentAndJoinTexts()
{
    const QString scale = "\"[0]scale=w=1920:h=-1:force_original_aspect_ratio=decrease [body2]\"";
    QCOMPARE(cutArguments(50, 10, 1920, true),
             "-ss 50 -t 10 -filter_complex " + scale +
                 " -map \"[body2]\" -map 0:a -c:a copy -vtag xvid -qscale:v 6");
    QCOMPARE(cutArguments(0, 10, 1920, false),
             "-ss 0 -t 10 -filter_complex " + scale + " -map \"[body2]\" -vtag xvid -qscale:v 6");
    QCOMPARE(wholeFileArguments(1920, true),
             "-filter_complex " + scale + " -map \"[body2]\" -map 0:a -c:a copy -vtag xvid -qscale:v 6");
    QCOMPARE(wholeFileArguments(1920, false),
             "-filter_complex " + scale + " -map \"[body2]\" -vtag xvid -qscale:v 6");
    QCOMPARE(joinInput("/home/u/My Trips/.zentrok-export-a1B2c3/clip.txt"),
             " -f concat -safe 0 -i \"/home/u/My Trips/.zentrok-export-a1B2c3/clip.txt\" ");
    QCOMPARE(segmentPath("/w/", false, 0), "/w/temp1_main_0.mov");
    QCOMPARE(segmentPath("/w/", true, 12), "/w/temp1_sub_12.mov");
    QCOMPARE(joinedPath("/w/", false), "/w/temp2_main.mov");
    QCOMPARE(joinedPath("/w/", true), "/w/temp2_sub.mov");

    // What the runner starts: every path and graph one argument, the output its own.
    const QStringList args =
        FfmpegCommand::splitArguments(joinInput("/a b/clip.txt") + wholeFileArguments(1280, false));
    QCOMPARE(args, QStringList({"-f", "concat", "-safe", "0", "-i", "/a b/clip.txt", "-filter_complex",
                                "[0]scale=w=1280:h=-1:force_original_aspect_ratio=decrease [body2]", "-map",
                                "[body2]", "-vtag", "xvid", "-qscale:v", "6"}));
}

void TestTripExportJobs::cutsOfThreeMinuteFiles()
{
    // Three 60-s files and the range 0:50 ~ 2:10: file 0 from second 50 for 10 s,
    // file 1 whole, file 2 from second 0 for 10 s.
    const QStringList files{"/card/A_F.MP4", "/card/B_F.MP4", "/card/C_F.MP4"};
    const ExportJobs::EditRange edit = ExportJobs::readEditRange("0:50 ~ 2:10");
    QVERIFY(edit.valid);
    const PassRange range = locateRange(edit.startSecond, edit.endSecond, {60, 60, 60}, false);

    CutRequest request;
    request.files = files;
    request.startIndex = range.startIndex;
    request.endIndex = range.endIndex;
    request.startSecond = range.startSecond;
    request.firstLength = range.firstLength;
    request.endSecond = range.endSecond;
    request.width = 1280;
    request.keepAudio = true;
    request.workFolder = "/out/.zentrok-export-ab12/";

    QStringList inputs, arguments, outputs;
    QList<bool> whole;
    for (int k = range.startIndex; k <= range.endIndex; ++k) {
        request.position = k;
        const TripCut cut = tripCut(request);
        QVERIFY(cut.ok);
        inputs << cut.input;
        arguments << cut.arguments;
        outputs << cut.output;
        whole << cut.whole;
    }
    QCOMPARE(inputs,
             QStringList({" -i \"/card/A_F.MP4\" ", " -i \"/card/B_F.MP4\" ", " -i \"/card/C_F.MP4\" "}));
    QCOMPARE(arguments, QStringList({cutArguments(50, 10, 1280, true), wholeFileArguments(1280, true),
                                     cutArguments(0, 10, 1280, true)}));
    QVERIFY(arguments.at(0).startsWith("-ss 50 -t 10 "));
    QVERIFY(arguments.at(2).startsWith("-ss 0 -t 10 "));
    QCOMPARE(whole, QList<bool>({false, true, false}));
    QCOMPARE(outputs, QStringList({"/out/.zentrok-export-ab12/temp1_main_0.mov",
                                   "/out/.zentrok-export-ab12/temp1_main_1.mov",
                                   "/out/.zentrok-export-ab12/temp1_main_2.mov"}));
    QCOMPARE(concatList(request.workFolder, false, range.endIndex - range.startIndex),
             QByteArray("file '/out/.zentrok-export-ab12/temp1_main_0.mov'\r\n"
                        "file '/out/.zentrok-export-ab12/temp1_main_1.mov'\r\n"
                        "file '/out/.zentrok-export-ab12/temp1_main_2.mov'\r\n"));

    // A position outside the list names no file.
    request.position = 3;
    QVERIFY(!tripCut(request).ok);
}

void TestTripExportJobs::cutsOfTheInsetPass()
{
    // The inset pass cuts with the main pass's first length and end second; its
    // segments are numbered from its own start.
    CutRequest request;
    request.files = QStringList{"/r/A_R.MP4", "/r/B_R.MP4", "/r/C_R.MP4"};
    request.insetPass = true;
    request.startIndex = 1;
    request.endIndex = 2;
    request.startSecond = 5;
    request.firstLength = 12;
    request.endSecond = 7;
    request.width = 1920;
    request.keepAudio = false;
    request.workFolder = "/w/";
    request.position = 1;
    TripCut cut = tripCut(request);
    QCOMPARE(cut.output, "/w/temp1_sub_0.mov");
    QCOMPARE(cut.arguments, cutArguments(5, 12, 1920, false));
    request.position = 2;
    cut = tripCut(request);
    QCOMPARE(cut.output, "/w/temp1_sub_1.mov");
    QCOMPARE(cut.arguments, cutArguments(0, 7, 1920, false));
    // Start and end in one file: the first cut is the only one.
    request.endIndex = 1;
    request.position = 1;
    QCOMPARE(tripCut(request).arguments, cutArguments(5, 12, 1920, false));
}

void TestTripExportJobs::concatListBytes()
{
    // UTF-8, CR LF, and a quote written as ffmpeg's concatenation reader reads it.
    QCOMPARE(concatList("/home/jo/it's mine/Fahrt ü/", true, 1),
             QByteArray("file '/home/jo/it'\\''s mine/Fahrt \xc3\xbc/temp1_sub_0.mov'\r\n"
                        "file '/home/jo/it'\\''s mine/Fahrt \xc3\xbc/temp1_sub_1.mov'\r\n"));
    QCOMPARE(concatList("/w/''/", false, 0), QByteArray("file '/w/'\\'''\\''/temp1_main_0.mov'\r\n"));
    QCOMPARE(concatList("/w/", false, -1), QByteArray());

    QVERIFY(hasLineBreak("/out/two\nlines/"));
    QVERIFY(hasLineBreak("/out/cr\r/"));
    QVERIFY(!hasLineBreak("/out/it's fine/"));
}

void TestTripExportJobs::concatListFile()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The folder is made; an old list is replaced.
    const QString list = dir.filePath("work/clip.txt");
    QVERIFY(writeConcatList(list, "old\r\n"));
    QVERIFY(writeConcatList(list, "file 'x'\r\n"));
    QCOMPARE(contents(list), QByteArray("file 'x'\r\n"));

    // A folder that cannot be made: false with the reason, nothing written.
    QFile blocker(dir.filePath("plain"));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    QString why;
    QVERIFY(!writeConcatList(dir.filePath("plain/sub/clip.txt"), "x", &why));
    QVERIFY(!why.isEmpty());

    // The list lives in the export's own work folder; without one there is none.
    QCOMPARE(concatListPath("/out/.zentrok-export-a1B2c3/"), "/out/.zentrok-export-a1B2c3/clip.txt");
    QCOMPARE(concatListPath("/out/.zentrok-export-a1B2c3"), "/out/.zentrok-export-a1B2c3/clip.txt");
    QCOMPARE(concatListPath(QString()), QString());
}

void TestTripExportJobs::joinDurations_data()
{
    QTest::addColumn<QVector<int>>("durations");
    QTest::addColumn<int>("startIndex");
    QTest::addColumn<int>("endIndex");
    QTest::addColumn<int>("startSecond");
    QTest::addColumn<int>("endSecond");
    QTest::addColumn<bool>("differ");
    QTest::addColumn<int>("total");
    const QVector<int> three{60, 60, 60};
    QTest::newRow("0:50 ~ 2:10") << three << 0 << 2 << 50 << 10 << false << 80;
    QTest::newRow("one file") << three << 1 << 1 << 10 << 40 << false << 30;
    QTest::newRow("two files") << QVector<int>{45, 60} << 0 << 1 << 15 << 20 << false << 50;
    QTest::newRow("lists differ: last counts whole") << three << 0 << 1 << 50 << 10 << true << 70;
    QTest::newRow("lists differ, one file") << three << 0 << 0 << 50 << 55 << true << 10;
    QTest::newRow("position beyond the main list") << QVector<int>{60} << 0 << 1 << 50 << 10 << false << 20;
}

void TestTripExportJobs::joinDurations()
{
    QFETCH(QVector<int>, durations);
    QFETCH(int, startIndex);
    QFETCH(int, endIndex);
    QFETCH(int, startSecond);
    QFETCH(int, endSecond);
    QFETCH(bool, differ);
    QTEST(joinDuration(durations, startIndex, endIndex, startSecond, endSecond, differ), "total");
}

void TestTripExportJobs::progressShares_data()
{
    QTest::addColumn<int>("mainCount");
    QTest::addColumn<int>("subCount");
    QTest::addColumn<bool>("pip");
    QTest::addColumn<int>("total");
    QTest::addColumn<int>("steps");
    QTest::addColumn<QList<int>>("reports");
    // Three files, the range over all: three cuts and the join.
    QTest::newRow("one pass, three files") << 3 << 0 << false << 1 << 2 << QList<int>{25, 50, 75, 100};
    QTest::newRow("one pass, one file") << 1 << 0 << false << 1 << 0 << QList<int>{50, 100};
    // Picture in picture, three files a camera: 3 cuts, join, 3 cuts, join, mix.
    QTest::newRow("picture in picture, 3 + 3")
        << 3 << 3 << true << 4 << 5 << QList<int>{11, 22, 33, 44, 55, 66, 77, 88, 99};
    QTest::newRow("the inset list counts only in picture in picture")
        << 2 << 5 << false << 1 << 1 << QList<int>{33, 66, 99};
}

void TestTripExportJobs::progressShares()
{
    QFETCH(int, mainCount);
    QFETCH(int, subCount);
    QFETCH(bool, pip);
    QTEST(processTotal(pip), "total");
    QTEST(progressSteps(mainCount, subCount, pip), "steps");
    QFETCH(QList<int>, reports);
    // The runner's end-of-step reports with that share.
    const float share =
        FfmpegCommand::shareForSteps(processTotal(pip), progressSteps(mainCount, subCount, pip), 0);
    QList<int> seen;
    int accumulated = 0;
    for (int i = 0; i < reports.size(); ++i) {
        accumulated = FfmpegCommand::endOfStepPercent(share, accumulated);
        seen << accumulated;
    }
    QCOMPARE(seen, reports);
}

void TestTripExportJobs::mixLengthTable_data()
{
    // The progress length follows the trip's files; the inset window is the inset's
    // own length when it is shorter than the output's, and none (the inset in every
    // picture) when the inset trip holds the whole range.
    const int every = insetInEveryPicture;
    QTest::addColumn<QVector<int>>("mainDurations");
    QTest::addColumn<int>("mainLength");
    QTest::addColumn<int>("subLength");
    QTest::addColumn<int>("insetSeconds");
    QTest::addColumn<int>("outputSeconds");
    QTest::addColumn<int>("middle");
    QTest::addColumn<int>("progress");
    QTest::addColumn<int>("window");
    QTest::newRow("n = 0") << QVector<int>() << 10 << 10 << 10 << 10 << 0 << 0 << 0;
    QTest::newRow("n = 1") << QVector<int>{60} << 25 << 7 << 25 << 25 << 0 << 25 << every;
    QTest::newRow("n = 1, shorter inset") << QVector<int>{60} << 25 << 7 << 12 << 25 << 0 << 25 << 12;
    // Equal trips: the output's pictures may run past its whole seconds (a file taken
    // whole lasts a little longer than the seconds listed for it), the inset with them.
    QTest::newRow("n = 3, equal trips (0:50 ~ 2:10)")
        << QVector<int>{60, 60, 60} << 10 << 10 << 80 << 80 << 60 << 80 << every;
    QTest::newRow("n = 3, 2 s inside the first file")
        << QVector<int>{10, 10, 10} << 2 << 5 << 2 << 2 << 10 << 17 << every;
    // A rear trip of two files: 10 + 60 seconds of inset in an 80-s output.
    QTest::newRow("n = 3, shorter inset trip")
        << QVector<int>{60, 60, 60} << 10 << 10 << 70 << 80 << 60 << 80 << 70;
    QTest::newRow("inset one second short") << QVector<int>{60, 60} << 10 << 30 << 39 << 40 << 0 << 40 << 39;
    // Two front files, three rear: the inset lasts as long as the output.
    QTest::newRow("n = 2, longer inset trip")
        << QVector<int>{60, 60} << 10 << 30 << 40 << 40 << 0 << 40 << every;
    QTest::newRow("inset longer than the output")
        << QVector<int>{60, 60} << 10 << 30 << 55 << 40 << 0 << 40 << every;
    QTest::newRow("n = 5: every middle file counts")
        << QVector<int>{60, 30, 45, 50, 60} << 5 << 8 << 50 << 50 << 125 << 138 << every;
    QTest::newRow("n = 5, inset trip ends early")
        << QVector<int>{60, 30, 45, 50, 60} << 5 << 8 << 31 << 50 << 125 << 138 << 31;
}

void TestTripExportJobs::mixLengthTable()
{
    QFETCH(QVector<int>, mainDurations);
    QFETCH(int, mainLength);
    QFETCH(int, subLength);
    QFETCH(int, insetSeconds);
    QFETCH(int, outputSeconds);
    const MixLengths lengths = mixLengths(mainDurations, mainLength, subLength, insetSeconds, outputSeconds);
    QTEST(lengths.middleSeconds, "middle");
    QTEST(lengths.progressLength, "progress");
    QTEST(lengths.insetWindow, "window");
}

void TestTripExportJobs::mixGraphRows_data()
{
    // The mix's table with its own placeholders: %1 inset width, %2 half border,
    // %3 bottom bar, %4 the window.
    QTest::addColumn<int>("location");
    QTest::addColumn<QString>("frame");
    QTest::addColumn<QString>("inset");
    QTest::newRow("0 left top") << 0 << "0:0"
                                << "%2:%2";
    QTest::newRow("1 top") << 1 << "(main_w-overlay_w)/2:0"
                           << "(main_w-overlay_w)/2:%2";
    QTest::newRow("2 right top") << 2 << "main_w-overlay_w:0"
                                 << "main_w-overlay_w-%2:%2";
    QTest::newRow("3 left") << 3 << "0:(main_h-overlay_h-%3)/2"
                            << "%2:(main_h-overlay_h-%3)/2";
    QTest::newRow("4 right") << 4 << "main_w-overlay_w:(main_h-overlay_h-%3)/2"
                             << "main_w-overlay_w-%2:(main_h-overlay_h-%3)/2";
    QTest::newRow("5 left bottom") << 5 << "0:main_h-overlay_h-%3"
                                   << "%2:main_h-overlay_h-%3-%2";
    QTest::newRow("6 bottom") << 6 << "(main_w-overlay_w)/2:main_h-overlay_h-%3"
                              << "(main_w-overlay_w)/2:main_h-overlay_h-%3-%2";
    QTest::newRow("7 right bottom") << 7 << "main_w-overlay_w:main_h-overlay_h-%3"
                                    << "main_w-overlay_w-%2:main_h-overlay_h-%3-%2";
}

void TestTripExportJobs::mixGraphRows()
{
    QFETCH(int, location);
    QFETCH(QString, frame);
    QFETCH(QString, inset);
    // 1920 × 1080 from the probes, the large widget 540 high: inset 711, half border 8,
    // bottom bar 76; window 80.
    const ExportJobs::PipGeometry g = ExportJobs::pipGeometry(QSize(1920, 1080), 540);
    QCOMPARE(g.insetWidth, 711);
    QCOMPARE(g.halfBorder, 8);
    QCOMPARE(g.bottomBar, 76);
    const auto fill = [](QString text) {
        return text.replace("%1", "711").replace("%2", "8").replace("%3", "76").replace("%4", "80");
    };
    // The inset keeps its last picture, and both overlays end with the large picture.
    const auto graph = [&](const QString &window) {
        return fill(
            "[1]scale=w=%1:h=-1:force_original_aspect_ratio=decrease,tpad=stop=-1:stop_mode=clone [c1]; "
            "[0][2] overlay=" +
            frame + window + ":shortest=1 [body]; [body][c1] overlay=" + inset + window +
            ":shortest=1 [body2]");
    };
    QCOMPARE(mixGraph(location, g, 80), graph(":enable='between(t,0,%4)'"));
    QCOMPARE(mixGraph(location, g, insetInEveryPicture), graph(QString()));
}

void TestTripExportJobs::mixArgumentTexts()
{
    const ExportJobs::PipGeometry g = ExportJobs::pipGeometry(QSize(1920, 1080), 540);
    const QString graph = mixGraph(7, g, 80);
    QCOMPARE(mixArguments(7, g, 80, true),
             "-filter_complex \"" + graph + "\" -map \"[body2]\" -map 0:a -c:a copy -vtag xvid -qscale:v 6");
    QCOMPARE(mixArguments(7, g, 80, false),
             "-filter_complex \"" + graph + "\" -map \"[body2]\" -vtag xvid -qscale:v 6");
    QVERIFY(!mixArguments(7, g, 80, true).contains("-ss"));
    QVERIFY(!mixArguments(7, g, 80, true).contains("-t "));
    QVERIFY(mixGraph(8, g, 80).isEmpty());
    QVERIFY(mixGraph(-1, g, 80).isEmpty());
    // The mix's input: the picture-in-picture inputs with a white frame (727 × 415)
    // that never ends; the single-file export's lasts 3 s.
    QCOMPARE(
        ExportJobs::pipInput("/w/temp2_main.mov", "/w/temp2_sub.mov", g, ExportJobs::FrameSource::Endless),
        " -i \"/w/temp2_main.mov\" -i \"/w/temp2_sub.mov\" -f lavfi -i "
        "color=white:727x415,format=rgb24 ");
    QCOMPARE(ExportJobs::pipInput("/w/a.mov", "/w/b.mov", g),
             " -i \"/w/a.mov\" -i \"/w/b.mov\" -f lavfi -i color=white:727x415:d=3,format=rgb24 ");
}

QTEST_GUILESS_MAIN(TestTripExportJobs)
#include "tst_tripexportjobs.moc"
