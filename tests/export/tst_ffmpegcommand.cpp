/*
 * Checks the helpers that take ffmpeg command texts apart, derive durations and percentages from
 * them, and read what ffmpeg prints. The inputs are fixed strings, so no media file is opened and
 * no ffmpeg process is started. Most checks are table driven: a function ending in _data fills
 * rows of input and expected result, and the function with the same name without that ending
 * fetches one row and compares. The texts imitate real command lines and real console output,
 * including the parts that could mislead a parser.
 */
#include <QtTest>

#include "ffmpegcommand.h"

using namespace FfmpegCommand;

// Qt Test finds the private slots through the meta-object. A slot ending in _data is not run as a
// test; it runs once before its partner, which is then called again for every row. The two names
// must therefore match exactly, and a test added here needs to be declared as a private slot to
// run at all.
class TestFfmpegCommand : public QObject
{
    Q_OBJECT

private slots:
    void splitting_data();
    void splitting();
    void everyPathStaysOneArgument();
    void inputFileOfAStep_data();
    void inputFileOfAStep();
    void rangeOfAStep_data();
    void rangeOfAStep();
    void mpeg4ForTheXvidTag_data();
    void mpeg4ForTheXvidTag();
    void durationOfAStep_data();
    void durationOfAStep();
    void reportedTime_data();
    void reportedTime();
    void percentages();
    void shareOfOneStep_data();
    void shareOfOneStep();
    void probeOutput_data();
    void probeOutput();
    void probeSizeRules_data();
    void probeSizeRules();
    void lastErrorLineOfAFailure_data();
    void lastErrorLineOfAFailure();
};

void TestFfmpegCommand::splitting_data()
{
    // The column names and types are a contract with QFETCH in the partner function. A row must
    // supply its values in this order and with these types, as a mismatch aborts the run instead
    // of failing one comparison.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("words");

    QTest::newRow("plain cut, blank at the end")
        << "-ss 247 -t 83 -vcodec copy -acodec copy "
        << QStringList{"-ss", "247", "-t", "83", "-vcodec", "copy", "-acodec", "copy"};
    QTest::newRow("runs of blanks") << "   -an    -y  " << QStringList{"-an", "-y"};
    QTest::newRow("quoted path") << " -i \"/media/card/DCIM/a b.MOV\" "
                                 << QStringList{"-i", "/media/card/DCIM/a b.MOV"};
    QTest::newRow("filter expression")
        << "-filter_complex \"[1]scale=w=711:h=-1:force_original_aspect_ratio=decrease [c1]; [0][2] "
           "overlay=0:0 [body]\" -map \"[body2]\" -vtag xvid"
        << QStringList{
               "-filter_complex",
               "[1]scale=w=711:h=-1:force_original_aspect_ratio=decrease [c1]; [0][2] overlay=0:0 [body]",
               "-map",
               "[body2]",
               "-vtag",
               "xvid"};
    // Quotes group characters but do not end a word: a"b c"d gives the single word "ab cd", and
    // only the blank outside the quotes starts the next word "e".
    QTest::newRow("quoted stretch inside a word") << "a\"b c\"d e" << QStringList{"ab cd", "e"};
    // An empty pair of quotes must still yield an argument. If it were dropped like a run of
    // blanks, -i would take "x" as its file.
    QTest::newRow("empty quotes give an empty argument") << "-i \"\" x" << QStringList{"-i", "", "x"};
    // Without the C++ escaping the text is "a\"b\\c" and the word is a"b\c: inside quotes a
    // backslash protects a quote or another backslash.
    QTest::newRow("escapes inside quotes") << "\"a\\\"b\\\\c\"" << QStringList{"a\"b\\c"};
    // A backslash before any other character is kept, as in "a\,b", and outside quotes it is an
    // ordinary character, as in c\d. Filter expressions depend on this because they carry escapes
    // of their own.
    QTest::newRow("other backslashes stay") << "\"a\\,b\" c\\d" << QStringList{"a\\,b", "c\\d"};
    QTest::newRow("unclosed quote runs to the end") << "-i \"x y" << QStringList{"-i", "x y"};
    QTest::newRow("empty text") << "" << QStringList{};
}

void TestFfmpegCommand::splitting()
{
    QFETCH(QString, text);
    QFETCH(QStringList, words);
    QCOMPARE(splitArguments(text), words);
}

// Round trip: a path put through quotePath must come back from splitArguments as one unchanged
// argument, and from inputFile as the same path.
void TestFfmpegCommand::everyPathStaysOneArgument()
{
    // A path without "\" and '"' is quoted exactly as the command texts write it.
    QCOMPARE(quotePath("/media/card/a b.MOV"), QString("\"/media/card/a b.MOV\""));

    // These paths hold what could break the quoting: double blanks, both kinds of quotes,
    // backslashes, a leading dash, non-ASCII letters and nothing at all. The one ending in a
    // backslash matters most, since an unescaped backslash there would protect the closing quote
    // and the path would swallow the following -i.
    const QStringList paths{
        "/tmp/-dir with  blanks/\"quoted\" 'single' back\\slash #hash.MOV",
        "/tmp/end\\",
        "/tmp/\\\"",
        "-leading",
        "/tmp/ü ß 日本.mov",
        "",
    };
    for (const QString &p : paths) {
        // The path appears twice so that an end found too late in the first copy spoils the second
        // one too. It also makes inputFile stop at the first input.
        const QString text = " -i " + quotePath(p) + " -i " + quotePath(p) + " ";
        // The parentheses around the braces are needed because QCOMPARE is a macro: the
        // preprocessor would otherwise split the list at its commas.
        QCOMPARE(splitArguments(text), QStringList({"-i", p, "-i", p}));
        QCOMPARE(inputFile(text), p);
    }
}

void TestFfmpegCommand::inputFileOfAStep_data()
{
    QTest::addColumn<QString>("inputText");
    QTest::addColumn<QString>("file");
    QTest::newRow("first of two inputs") << " -i \"/a b.MOV\" -i \"/c.MOV\" "
                                         << "/a b.MOV";
    // A text without quotes counts as the file name itself, while empty quotes name an empty file;
    // the two cases must not be confused.
    QTest::newRow("no quotes: the whole text") << "clip.txt"
                                               << "clip.txt";
    QTest::newRow("empty quotes") << " -i \"\" "
                                  << "";
    QTest::newRow("empty") << ""
                           << "";
}

void TestFfmpegCommand::inputFileOfAStep()
{
    QFETCH(QString, inputText);
    QFETCH(QString, file);
    QCOMPARE(inputFile(inputText), file);
}

void TestFfmpegCommand::rangeOfAStep_data()
{
    QTest::addColumn<QString>("inputText");
    QTest::addColumn<QString>("arguments");
    QTest::addColumn<QString>("range");
    // The seek stands before -i in the input text and the length in the arguments, so the full
    // range exists only once "-ss 247 " is put in front of "-t 83 ...".
    QTest::newRow("stream copy seeking on its input") << " -ss 247 -i \"/a b.MOV\" "
                                                      << "-t 83 -vcodec copy -acodec copy "
                                                      << "-ss 247 -t 83 -vcodec copy -acodec copy ";
    // Here the arguments already hold the seek and the input text has none, so they come back
    // unchanged.
    QTest::newRow("seek in the arguments") << " -i \"/a.MOV\" "
                                           << "-ss 50 -t 10 -filter_complex"
                                           << "-ss 50 -t 10 -filter_complex";
    // Two decoys: "-ss 9 -t 1" lies inside the quoted path, and "-ss 8" follows the input instead
    // of preceding it. Neither may reach the result.
    QTest::newRow("a path that reads like a seek") << " -i \"/cards/-ss 9 -t 1\" -ss 8 "
                                                   << "-c copy "
                                                   << "-c copy ";
    QTest::newRow("join") << " -f concat -safe 0 -i \"/w/clip.txt\" "
                          << "-c copy "
                          << "-c copy ";
}

void TestFfmpegCommand::rangeOfAStep()
{
    QFETCH(QString, inputText);
    QFETCH(QString, arguments);
    // QTEST fetches the expected value from the column "range" itself, which is why there is no
    // QFETCH for it.
    QTEST(rangeArguments(inputText, arguments), "range");
}

void TestFfmpegCommand::mpeg4ForTheXvidTag_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<bool>("added");
    // The shared base case: it has the xvid tag but names no video codec, the one combination in
    // this table for which a codec is added. The rows below work on copies, so it stays the same
    // for all of them.
    const QStringList pip{
        "-ss",  "0",       "-t",    "5",    "-filter_complex", "[0]scale=w=1920:h=-1 [body2]",
        "-map", "[body2]", "-vtag", "xvid", "-qscale:v",       "6"};
    QTest::newRow("xvid tag, no codec") << pip << true;
    // The parentheses build the longer list first. Without them "-c:v" would be streamed into the
    // row as the value of the next column.
    QTest::newRow("codec named with -c:v") << (QStringList(pip) << "-c:v"
                                                                << "libxvid")
                                           << false;
    QTest::newRow("codec named with -vcodec") << (QStringList{"-vcodec", "copy"} + pip) << false;
    // A plain -c covers the video stream as well, so it counts as a codec already chosen although
    // neither -c:v nor -vcodec appears.
    QTest::newRow("codec for every stream") << (QStringList{"-c", "copy"} + pip) << false;
    QTest::newRow("stream copy without tag")
        << QStringList{"-ss", "1", "-t", "2", "-acodec", "copy"} << false;
    QTest::newRow("other tag") << QStringList{"-vtag", "hvc1"} << false;
}

void TestFfmpegCommand::mpeg4ForTheXvidTag()
{
    QFETCH(QStringList, args);
    QFETCH(bool, added);
    QStringList out = args;
    addCodecForXvidTag(out);
    // The expected list has the pair at its very end, and when nothing is added the arguments must
    // stay untouched, order included.
    QCOMPARE(out, added ? QStringList(args) << "-c:v"
                                            << "mpeg4"
                        : args);
}

void TestFfmpegCommand::durationOfAStep_data()
{
    QTest::addColumn<QString>("arguments");
    QTest::addColumn<bool>("listMode");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("duration");

    // This must equal the 77 that durationOfAStep passes as the last argument. It differs from the
    // lengths in the texts, so a result of 77 proves that the fallback was taken and not the text.
    const int given = 77; // from setDuration
    QTest::newRow("single cut") << "-ss 247 -t 83 -vcodec copy -acodec copy " << false << 0 << 83;
    QTest::newRow("single cut seeking on its input")
        << "-t 83 -vcodec copy -acodec copy " << false << 0 << 83;
    QTest::newRow("single, no -t") << "-vcodec copy" << false << 0 << 0;
    // A length that is not wholly a number gives 0 and not 8, the same result as a missing -t. The
    // fallback of 77 is not used when listMode is false.
    QTest::newRow("single, -t not a number") << "-ss 1 -t 8x " << false << 0 << 0;
    QTest::newRow("single, -t at the end") << "-ss 1 -t 9" << false << 0 << 9;
    QTest::newRow("trip segment cut") << "-ss 50 -t 10 -filter_complex" << true << 0 << 10;
    QTest::newRow("trip inset segment cut") << "-ss 50 -t 12 -filter_complex" << true << 2 << 12;
    // In list mode a text that begins with -t falls back to the given duration, so the result is
    // 77 and not 10. The single cut above that also begins with -t does yield its 83.
    QTest::newRow("trip segment beginning with -t") << "-t 10 -filter_complex" << true << 0 << given;
    QTest::newRow("trip join") << "-f concat -safe 0 -i clip.txt -c copy" << true << 1 << given;
    // With kind 4 the -t in the text is ignored: the result is 77, not 60. Kinds 0 and 2 above do
    // take the length from the text.
    QTest::newRow("trip mix") << "-ss 0 -t 60 -filter_complex" << true << 4 << given;
}

void TestFfmpegCommand::durationOfAStep()
{
    QFETCH(QString, arguments);
    QFETCH(bool, listMode);
    QFETCH(int, kind);
    QFETCH(int, duration);
    QCOMPARE(stepDuration(arguments, listMode, kind, 77), duration);
}

void TestFfmpegCommand::reportedTime_data()
{
    QTest::addColumn<QByteArray>("chunk");
    QTest::addColumn<int>("seconds");
    // Fractions of a second are cut, not rounded: 41.50 gives 41. The report ends with a carriage
    // return, as ffmpeg rewrites its status line in place.
    QTest::newRow("report")
        << QByteArray("frame=  120 fps=0.0 q=-1.0 size=  2048kB time=00:00:41.50 bitrate=404.2kbits/s\r")
        << 41;
    QTest::newRow("two reports: the first")
        << QByteArray("time=00:00:10.00 x\rframe= 9 time=00:00:20.00 x\r") << 10;
    // 1 × 3600 + 2 × 60 + 3 = 3723; the .04 is dropped.
    QTest::newRow("hours") << QByteArray("time=01:02:03.04") << 3723;
    // From here on no usable time is present: N/A, a negative time, a chunk that ends inside the
    // time, or other text. All of them must give 0, which the caller cannot tell from a real
    // report of zero seconds.
    QTest::newRow("not yet known") << QByteArray("size=N/A time=N/A bitrate=N/A") << 0;
    QTest::newRow("negative at the start") << QByteArray("time=-00:00:00.02 bitrate") << 0;
    QTest::newRow("cut off") << QByteArray("time=00:00") << 0;
    QTest::newRow("none") << QByteArray("Press [q] to stop") << 0;
}

void TestFfmpegCommand::reportedTime()
{
    QFETCH(QByteArray, chunk);
    QFETCH(int, seconds);
    QCOMPARE(reportedSeconds(chunk), seconds);
}

void TestFfmpegCommand::percentages()
{
    // "-ss 247 -t 83" and a report of 41.5 s: 41 × 100 ÷ 83 = 49.
    QCOMPARE(stepPercent(41, 83, 0, 0.f, 0), 49);
    QCOMPARE(stepPercent(83, 83, 0, 0.f, 0), 100);

    // A trip of six steps: every step counts 100 ÷ 6, the fractions are lost.
    const float share = shareForSteps(1, 4, 0.f);
    QList<int> ends;
    int accumulated = 0;
    for (int step = 0; step < 6; ++step) {
        // The total is cut to a whole number after every step and carried on: 0 + 16.67 gives 16,
        // 16 + 16.67 gives 32, and so on. The losses add up, so six steps end at 96 and not at
        // 100.
        accumulated = endOfStepPercent(share, accumulated);
        ends << accumulated;
    }
    QCOMPARE(ends, QList<int>({16, 32, 48, 64, 80, 96}));
    // Halfway through the third step.
    QCOMPARE(stepPercent(30, 60, 1, share, 32), 40);
    QCOMPARE(stepPercent(30, 60, 4, share, 32), 40);
}

void TestFfmpegCommand::shareOfOneStep_data()
{
    QTest::addColumn<int>("total");
    QTest::addColumn<int>("n");
    QTest::addColumn<float>("share");
    // Both this pair and the next lead to a sixth, yet 4 + 2 is 6 and 1 + 4 is 5, so the divisor
    // is not simply the sum of the two numbers.
    QTest::newRow("picture in picture") << 4 << 2 << float(100.0 / 6);
    QTest::newRow("main pass only") << 1 << 4 << float(100.0 / 6);
    QTest::newRow("single file keeps it") << 0 << 4 << 7.5f;
    // The pair 1 and -2 leaves nothing to divide by. The share passed in, 7.5, must then come back
    // unchanged instead of an infinite value.
    QTest::newRow("no divisor keeps it") << 1 << -2 << 7.5f;
}

void TestFfmpegCommand::shareOfOneStep()
{
    QFETCH(int, total);
    QFETCH(int, n);
    QFETCH(float, share);
    QCOMPARE(shareForSteps(total, n, 7.5f), share);
}

void TestFfmpegCommand::probeOutput_data()
{
    QTest::addColumn<QByteArray>("output");
    QTest::addColumn<bool>("video");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("audio");

    // The head is full of decoys: a size in the file name, and a title that reads like a stream
    // description. Only real stream lines may count, which the row "no video stream" proves by
    // expecting no video despite "Video: 320x200" in the title.
    const QByteArray head = "Input #0, mov,mp4,m4a,3gp,3g2,mj2, from '/m/a 1280x720.MOV':\n"
                            "  Metadata:\n    title           : Video: 320x200 Audio: none\n"
                            "  Duration: 00:01:00.00, start: 0.000000, bitrate: 5400 kb/s\n";
    const QByteArray tail = "At least one output file must be specified\n";

    // The codec tag 0x31637661 also has the form digits, x, digits, so the first such match on the
    // line is not the picture size. The sum with + is formed before <<, so head, streams and tail
    // enter the row as one value.
    QTest::newRow("ffmpeg 5.1, aspect note after the size")
        << head +
               "  Stream #0:0[0x1](und): Video: h264 (High) (avc1 / 0x31637661), yuv420p(progressive), "
               "1920x1080 [SAR 1:1 DAR 16:9], 5000 kb/s, 30 fps, 30 tbr, 15360 tbn (default)\n"
               "  Stream #0:1[0x2](und): Audio: aac (LC) (mp4a / 0x6134706D), 48000 Hz, stereo, fltp\n" +
               tail
        << true << QSize(1920, 1080) << true;
    // The pixel format can hold a comma inside its parentheses, so cutting the line at commas and
    // counting fields would miss the size.
    QTest::newRow("older form")
        << QByteArray("    Stream #0:0: Video: h264 (High), yuv420p(tv, bt709), 1920x1080, 30 fps\n") << true
        << QSize(1920, 1080) << false;
    QTest::newRow("pixel format without parentheses")
        << QByteArray("  Stream #0:0: Video: mpeg4 (Simple Profile) (mp4v / 0x7634706D), yuv420p, 640x480 "
                      "[SAR 1:1 DAR 4:3], 30 fps\n")
        << true << QSize(640, 480) << false;
    QTest::newRow("audio stream before the video stream")
        << QByteArray(
               "  Stream #0:0: Audio: pcm_s16le, 8000 Hz, mono\n"
               "  Stream #0:1: Video: mjpeg (Baseline), yuvj420p(pc, bt470bg/unknown/unknown), 1280x720, "
               "25 fps\n")
        << true << QSize(1280, 720) << true;
    QTest::newRow("two video streams: the first")
        << QByteArray("  Stream #0:0: Video: h264, yuv420p, 2560x1440, 30 fps\n"
                      "  Stream #0:1: Video: mjpeg, yuvj420p, 160x120\n")
        << true << QSize(2560, 1440) << false;
    // Without a video stream the size is 0 by 0, not the -1 by -1 of a default QSize().
    QTest::newRow("no video stream") << head + "  Stream #0:0: Audio: mp3, 44100 Hz, stereo\n" + tail << false
                                     << QSize(0, 0) << true;
    QTest::newRow("no file") << QByteArray("/m/x.MOV: No such file or directory\n") << false << QSize(0, 0)
                             << false;
}

void TestFfmpegCommand::probeOutput()
{
    QFETCH(QByteArray, output);
    QFETCH(bool, video);
    QFETCH(QSize, size);
    QFETCH(bool, audio);
    const ProbeInfo info = parseProbe(output);
    QCOMPARE(info.hasVideo, video);
    // Width and height are compared as one QSize, so a failure shows both numbers together.
    QCOMPARE(QSize(info.width, info.height), size);
    QCOMPARE(info.hasAudio, audio);
}

void TestFfmpegCommand::probeSizeRules_data()
{
    QTest::addColumn<QSize>("stored");
    QTest::addColumn<QSize>("found");
    QTest::addColumn<bool>("first");
    QTest::addColumn<bool>("inPass");
    QTest::addColumn<QSize>("result");

    // The first file ignores the stored size, here an invalid QSize(), and a picture of 640x480 is
    // raised to the floor of 1280x720.
    QTest::newRow("small file alone") << QSize() << QSize(640, 480) << true << true << QSize(1280, 720);
    QTest::newRow("1080p alone") << QSize(1, 1) << QSize(1920, 1080) << true << true << QSize(1920, 1080);
    QTest::newRow("720p after 1080p keeps 1080p")
        << QSize(1920, 1080) << QSize(1280, 720) << false << true << QSize(1920, 1080);
    QTest::newRow("wider replaces") << QSize(1920, 1080) << QSize(2560, 1440) << false << true
                                    << QSize(2560, 1440);
    // Only the width decides: 1280x960 is taller than the stored 1280x720 but no wider, so the
    // stored size stays.
    QTest::newRow("1280 wide never replaces")
        << QSize(1280, 720) << QSize(1280, 960) << false << true << QSize(1280, 720);
    // The floor also applies to later files: neither 640x480 nor 320x240 reaches it, so the result
    // is 1280x720.
    QTest::newRow("small after small: floor")
        << QSize(640, 480) << QSize(320, 240) << false << true << QSize(1280, 720);
    // With inPass false the stored size comes back as it is. Neither the wider file nor the floor
    // changes it, so even 640x480 stays.
    QTest::newRow("beyond the pass: no change")
        << QSize(640, 480) << QSize(1920, 1080) << false << false << QSize(640, 480);
}

void TestFfmpegCommand::probeSizeRules()
{
    QFETCH(QSize, stored);
    QFETCH(QSize, found);
    QFETCH(bool, first);
    QFETCH(bool, inPass);
    QFETCH(QSize, result);
    QCOMPARE(probeSize(stored, found.width(), found.height(), first, inPass), result);
}

void TestFfmpegCommand::lastErrorLineOfAFailure_data()
{
    QTest::addColumn<QByteArray>("output");
    QTest::addColumn<QString>("line");

    // Several lines name the failure; the last one wins over the more detailed ones before it.
    QTest::newRow("folder not writable")
        << QByteArray(
               "Input #0, mov,mp4, from 'in.mov':\n  Duration: 00:00:10.00\n"
               "[mov @ 0x55d0c0a1b2c0] /ro/out.mov: Permission denied\n"
               "Error opening output file /ro/out.mov.\nError opening output files: Permission denied\n")
        << "Error opening output files: Permission denied";
    // The closing line says only "Invalid argument", so the component's line before it is
    // preferred, without its "[NULL @ 0x...]" prefix. The next row has no such line, and there the
    // closing one is kept.
    QTest::newRow("name without extension: the component's line before the closing one")
        << QByteArray("[NULL @ 0x55c37fde1e40] Unable to find a suitable output format for '/v/out'\n"
                      "/v/out: Invalid argument\n")
        << "Unable to find a suitable output format for '/v/out'";
    QTest::newRow("invalid argument alone")
        << QByteArray("Input #0\n/v/out: Invalid argument\n") << "/v/out: Invalid argument";
    QTest::newRow("closing words skipped")
        << QByteArray("[aac @ 0x1] Input contains NaN\nConversion failed!\n") << "Input contains NaN";
    // Status reports may end with a carriage return alone and may begin with frame= or size=. Both
    // forms must be skipped, or the last report would hide the error.
    QTest::newRow("progress reports after the error")
        << QByteArray("[aac @ 0x1] Too many bits per frame\r\nframe=  120 fps= 60 q=-1.0 size=  512kB "
                      "time=00:00:04.00 bitrate=1048.6kbits/s speed=2x\rsize=  600kB time=00:00:05.00\r")
        << "Too many bits per frame";
    // Nothing but a report and blank lines gives an empty string. The comparison does not tell a
    // null QString from an empty one.
    QTest::newRow("nothing said") << QByteArray("frame=1 time=00:00:00.04\r\n\n") << QString();

    // ffmpeg 5.1's own words (the encoders' statistics shortened).
    QTest::newRow("full disk when the header is written, the stream mapping after")
        << QByteArray(
               "  Stream #0:1[0x2](und): Audio: aac (LC) (mp4a / 0x6134706D), 48000 Hz, mono, fltp\n"
               "Could not write header for output file #0 (incorrect codec parameters ?): No space left "
               "on device\n"
               "Error initializing output stream 0:1 -- \n"
               "Stream mapping:\n"
               "  Stream #0:0 -> #0:0 (copy)\n"
               "  Stream #0:1 -> #0:1 (copy)\n"
               "    Last message repeated 1 times\n")
        << "Could not write header for output file #0 (incorrect codec parameters ?): No space left on "
           "device";
    // The encoder statistics after the error carry the same "[name @ 0x...]" prefix as real
    // component errors, so the prefix alone does not mark an error. Of the three lines about the
    // full disk the last one, on closing the file, is expected.
    QTest::newRow("disk filled during a re-encode, the encoders' statistics after")
        << QByteArray("frame=    5 fps=0.0 q=0.0 size=       0kB time=00:00:00.46 bitrate=   0.6kbits/s "
                      "speed=0.523x    \rav_interleaved_write_frame(): No space left on device\n"
                      "Error writing trailer of /v/o.mov: No space left on device\n"
                      "frame=   26 fps= 21 q=-1.0 Lsize=       0kB time=00:00:01.32 bitrate=   0.2kbits/s "
                      "speed=1.06x    \n"
                      "video:495kB audio:12kB subtitle:0kB other streams:0kB global headers:0kB muxing "
                      "overhead: unknown\n"
                      "Error closing file /v/o.mov: No space left on device\n"
                      "[libx264 @ 0x55aa3644c700] frame I:1     Avg QP: 0.00  size: 25034\n"
                      "[libx264 @ 0x55aa3644c700] kb/s:3892.98\n"
                      "[aac @ 0x55aa36450040] Qavg: 103.398\n"
                      "Conversion failed!\n")
        << "Error closing file /v/o.mov: No space left on device";
    // The question ends without a line break, so the error follows on the same line. Both the
    // question and the component prefix must be removed to leave the message.
    QTest::newRow("the answered overwrite question on the same line")
        << QByteArray("File '/v/o.mov' already exists. Overwrite? [y/N] [mov @ 0x1] Could not write header "
                      "for output file #0 (incorrect codec parameters ?): No space left on device\n"
                      "Error initializing output stream 0:1 -- \n")
        << "Could not write header for output file #0 (incorrect codec parameters ?): No space left on "
           "device";
    // The line about output stream 0:1 ends in "--" without a reason, so the earlier header line
    // is the useful one even though its cause is not a system error.
    QTest::newRow("header refused without a system error")
        << QByteArray(
               "Could not write header for output file #0 (incorrect codec parameters ?): Invalid data "
               "found when processing input\n"
               "Error initializing output stream 0:1 -- \n"
               "Stream mapping:\n"
               "  Stream #0:0 -> #0:0 (copy)\n"
               "  Stream #0:1 -> #0:1 (h264 (native) -> mpeg4 (native))\n"
               "    Last message repeated 1 times\n")
        << "Could not write header for output file #0 (incorrect codec parameters ?): Invalid data found "
           "when processing input";
}

void TestFfmpegCommand::lastErrorLineOfAFailure()
{
    QFETCH(QByteArray, output);
    QFETCH(QString, line);
    QCOMPARE(lastErrorLine(output), line);
}

// Runs the tests with a QCoreApplication, so no display is needed; QSize belongs to QtCore. The
// moc output is included after it because Q_OBJECT is used in a .cpp file, and the generated code
// needs the full class declaration before it.
QTEST_GUILESS_MAIN(TestFfmpegCommand)
#include "tst_ffmpegcommand.moc"
