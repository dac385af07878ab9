// The demo card writer end to end: real ffmpeg clips with appended telemetry,
// read back by the camera-file reader, and its refusals and failures.
#include <QtTest>

#include <cmath>

#include "dashcaminfo.h"
#include "democard.h"
#include "partnerfile.h"

namespace {

// What the tests compare of a camera file: the detected device type and the telemetry samples in
// file order.
struct Read {
    int type = DeviceUnknown;
    QVector<VideoInfo_t> samples;
};

// Takes the type and the samples through the same DashcamInfo object. The map and the raw records
// are filled only because the call asks for them, and are then dropped.
Read readCameraFile(const QString &path)
{
    Read r;
    DashcamInfo info;
    QMap<QString, VideoInfo_t> map;
    QVector<QByteArray> records;
    r.type = info.getDeviceType(path, false);
    info.getVideoInfo(path, map, r.samples, records, nullptr, nullptr, nullptr, false);
    return r;
}

// Every entry below `dir`, hidden ones included, relative to it.
QStringList everything(const QString &dir)
{
    // Hidden entries are included so that a forgotten temporary file shows up. The names are
    // sorted because the iterator promises no order and callers compare whole lists.
    QStringList names;
    QDirIterator it(dir, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        names << QDir(dir).relativeFilePath(it.next());
    names.sort();
    return names;
}

bool writeScript(const QString &path, const QByteArray &body)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write("#!/bin/sh\n" + body) < 0)
        return false;
    // Closing writes out buffered bytes before the script is made executable and run.
    f.close();
    return f.setPermissions(f.permissions() | QFile::ExeOwner);
}

// Flat-earth distance, good enough over short stretches. A degree of latitude is taken as 111320 m
// and a degree of longitude shrinks with the cosine of the latitude, so 0.0001 degrees north is
// about 11 m.
double metresBetween(const VideoInfo_t &a, const VideoInfo_t &b)
{
    const double dLat = (b.latitude - a.latitude) * 111320.0;
    const double dLon = (b.longitude - a.longitude) * 111320.0 * std::cos(a.latitude * M_PI / 180);
    return std::hypot(dLat, dLon);
}

} // namespace

class TestDemoCard : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cardHoldsTwoTripsOfPairedCameraFiles();
    void failingFfmpegLeavesNoFile_data();
    void failingFfmpegLeavesNoFile();
    void ffmpegNextToTheProgramComesFirst();

private:
    // Empty when the program is not installed; the card test then skips itself.
    QString m_ffmpeg, m_ffprobe;
};

void TestDemoCard::initTestCase()
{
    m_ffmpeg = QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
    m_ffprobe = QStandardPaths::findExecutable(QStringLiteral("ffprobe"));
}

void TestDemoCard::cardHoldsTwoTripsOfPairedCameraFiles()
{
    if (m_ffmpeg.isEmpty() || m_ffprobe.isEmpty())
        QSKIP("ffmpeg is not installed");
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString card = dir.filePath(QStringLiteral("card"));
    // The later index arithmetic rests on this order: even entries are front files, the odd one
    // after each is its rear partner, and entries 0 to 3 are the first trip, 4 to 7 the second.
    const QStringList expected{
        "DCIM/Movie/20261214_081500_F.MP4", "DCIM/Movie/20261214_081500_R.MP4",
        "DCIM/Movie/20261214_081503_F.MP4", "DCIM/Movie/20261214_081503_R.MP4",
        "DCIM/Movie/20261214_174000_F.MP4", "DCIM/Movie/20261214_174000_R.MP4",
        "DCIM/Movie/20261214_174003_F.MP4", "DCIM/Movie/20261214_174003_R.MP4",
    };
    QStringList expectedPaths;
    for (const QString &name : expected)
        expectedPaths << QDir(card).filePath(name);

    // A file of the user's in the way: refused, and nothing is written at all.
    const QString mine = expectedPaths.at(7);
    // The blocked path is the last of the eight. A writer that looked at each target only on
    // reaching it would already have left seven files behind.
    QVERIFY(QDir().mkpath(QFileInfo(mine).absolutePath()));
    {
        QFile f(mine);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("not a demo file");
    }
    DemoCard::Options options;
    // Clip length shows up again below: names three seconds apart, 90 frames and three samples for
    // each file.
    options.clipSeconds = 3;
    options.date = QDate(2026, 12, 14);
    DemoCard::Result result = DemoCard::write(card, options);
    QVERIFY(!result.ok);
    QVERIFY2(result.error.contains(mine) && result.error.contains("--force"), qPrintable(result.error));
    QVERIFY(result.written.isEmpty());
    QCOMPARE(everything(card), QStringList({"DCIM", "DCIM/Movie", expected.at(7)}));
    // The length of the text written above, so the user's file was not touched.
    QCOMPARE(QFileInfo(mine).size(), qint64(15));

    // With --force the card is written in full, the user's file replaced.
    options.force = true;
    // The callback has to name each file once, in the order of the result.
    QStringList reported;
    result = DemoCard::write(card, options, [&reported](const QString &path) { reported << path; });
    QVERIFY2(result.ok, qPrintable(result.error));
    QCOMPARE(result.written, expectedPaths);
    QCOMPARE(reported, expectedPaths);
    // Nothing else is left behind, temporary files included.
    QCOMPARE(everything(card), QStringList({"DCIM", "DCIM/Movie"}) + expected);

    // H.264 pictures of the camera's size and AAC sound, every frame decodable.
    QVector<QSharedPointer<QProcess>> probes;
    // The probes are all started before the first wait, so they run side by side. Shared pointers
    // hold them because a QProcess cannot be copied.
    for (const QString &path : expectedPaths) {
        probes.append(QSharedPointer<QProcess>::create());
        probes.last()->start(m_ffprobe,
                             {"-v", "error", "-count_frames", "-show_entries",
                              "stream=codec_name,width,height,nb_read_frames", "-of", "csv=p=0", path});
    }
    for (int i = 0; i < probes.size(); ++i) {
        QProcess &p = *probes.at(i);
        QVERIFY(p.waitForFinished(120000));
        QCOMPARE(p.exitCode(), 0);
        // ffprobe reports decoding errors on the error stream, and counting frames makes it decode
        // them all, so silence there means each frame could be read.
        const QByteArray errors = p.readAllStandardError(), streams = p.readAllStandardOutput().trimmed();
        QVERIFY2(errors.trimmed().isEmpty(), errors.constData());
        const QList<QByteArray> lines = streams.split('\n');
        QCOMPARE(lines.size(), 2);
        // 90 frames are three seconds at 30 a second. The front picture is 1280 by 720 and the
        // rear one 640 by 360.
        QCOMPARE(lines.at(0), QByteArray(i % 2 == 0 ? "h264,1280,720,90" : "h264,640,360,90"));
        QVERIFY2(lines.at(1).startsWith("aac,"), streams.constData());
    }

    const QStringList starts{"08:15:00", "08:15:03", "17:40:00", "17:40:03"};
    QVector<Read> reads;
    for (int i = 0; i < expectedPaths.size(); ++i) {
        const QString &path = expectedPaths.at(i);
        const Read r = readCameraFile(path);
        QCOMPARE(r.type, int(DeviceNovatek5x));
        QCOMPARE(r.samples.size(), 3);
        // Both files of a pair share a start, hence i / 2: file 3 belongs to "08:15:03". Two
        // spaces separate the time from the date.
        QCOMPARE(r.samples.first().gpsTime, starts.at(i / 2) + QStringLiteral("  14/12/2026"));
        reads.append(r);
        if (i % 2 == 0)
            QCOMPARE(partnerFilePath(path), expectedPaths.at(i + 1));
    }

    // file counts pairs: pair 1 is made of reads 2 and 3.
    for (int file = 0; file < 4; ++file) {
        const QVector<VideoInfo_t> &f = reads.at(2 * file).samples, &r = reads.at(2 * file + 1).samples;
        // The rear file carries the track of its front partner.
        for (int s = 0; s < 3; ++s) {
            QCOMPARE(r.at(s).gpsTime, f.at(s).gpsTime);
            QCOMPARE(r.at(s).latitude, f.at(s).latitude);
            QCOMPARE(r.at(s).longitude, f.at(s).longitude);
            QCOMPARE(r.at(s).speedKmh, f.at(s).speedKmh);
        }
        // The car moves, at a town pace.
        for (int s = 1; s < 3; ++s) {
            // The speed must lie above 0 and below 80 km/h, which is about 22 m in a second. The
            // 25 m limit on a step leaves a little room above that, and the 0.5 m limit catches a
            // track that stands still.
            QVERIFY(f.at(s).speedKmh > 0 && f.at(s).speedKmh < 80);
            const double m = metresBetween(f.at(s - 1), f.at(s));
            QVERIFY2(m > 0.5 && m < 25, qPrintable(QString::number(m)));
        }
    }
    // The track goes on across the two files of a trip, and the trips lie apart.
    for (int trip = 0; trip < 2; ++trip) {
        // Reads 0 and 2 are the front files of the first trip, 4 and 6 those of the second. The
        // step from one clip to the next has the same limits as a step inside a clip, so a jump or
        // a repeated point fails.
        const VideoInfo_t &last = reads.at(4 * trip).samples.last(),
                          &next = reads.at(4 * trip + 2).samples.first();
        const double m = metresBetween(last, next);
        QVERIFY2(m > 0.5 && m < 25, qPrintable(QString::number(m)));
    }
    QVERIFY(metresBetween(reads.at(0).samples.first(), reads.at(4).samples.first()) > 500);
}

// Each script takes the place of ffmpeg. The loop over the arguments does nothing but leave the
// last one in $last, which is where the output path is expected. The message column holds a piece
// of the error text that must appear.
void TestDemoCard::failingFfmpegLeavesNoFile_data()
{
    QTest::addColumn<QByteArray>("script"); // empty: no program at that path
    QTest::addColumn<QString>("message");

    QTest::newRow("missing") << QByteArray() << "could not start ffmpeg";
    // Writes part of its output, then fails: the half-written file must go.
    QTest::newRow("fails midway")
        << QByteArray(
               "for last; do :; done\nprintf 'partial' > \"$last\"\necho 'encoder broke' >&2\nexit 1\n")
        << "exit code 1:\nencoder broke";
    // The shell kills itself after writing, so there is no ordinary exit code and the message
    // shows -1. The partial output must go here as well.
    QTest::newRow("crashes") << QByteArray("for last; do :; done\nprintf 'partial' > \"$last\"\nkill -9 $$\n")
                             << "exit code -1";
    // An exit code of 0 is not enough; the output file must exist too.
    QTest::newRow("writes nothing") << QByteArray("exit 0\n") << "wrote no video";
}

void TestDemoCard::failingFfmpegLeavesNoFile()
{
    QFETCH(QByteArray, script);
    QFETCH(QString, message);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The fake program lives outside the card folder, so the listing at the end shows only what
    // the writer left. In the "missing" row the folder exists but the program does not.
    const QString fake = dir.filePath(QStringLiteral("bin/ffmpeg"));
    QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("bin"))));
    if (!script.isEmpty())
        QVERIFY(writeScript(fake, script));

    DemoCard::Options options;
    options.ffmpeg = fake;
    options.clipSeconds = 2;
    const QString card = dir.filePath(QStringLiteral("card"));
    const DemoCard::Result result = DemoCard::write(card, options);
    QVERIFY(!result.ok);
    QVERIFY(result.written.isEmpty());
    // The error has to name the program that was tried as well as what went wrong.
    QVERIFY2(result.error.contains(fake) && result.error.contains(message), qPrintable(result.error));
    // The two folders may stay, but no video, whole or partial.
    QCOMPARE(everything(card), QStringList({"DCIM", "DCIM/Movie"}));
}

void TestDemoCard::ffmpegNextToTheProgramComesFirst()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // May be empty on a machine without ffmpeg; the comparisons then expect an empty result.
    const QString onPath = QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
    QCOMPARE(DemoCard::findFfmpeg(dir.path()), onPath);

    const QString next = dir.filePath(QStringLiteral("ffmpeg"));
    QVERIFY(writeScript(next, "exit 0\n"));
    // The script now beside the program wins over the one found on the search path.
    QCOMPARE(DemoCard::findFfmpeg(dir.path()), next);

    // A file there that cannot be run is passed over.
    QVERIFY(QFile::setPermissions(next, QFile::ReadOwner | QFile::WriteOwner));
    QCOMPARE(DemoCard::findFfmpeg(dir.path()), onPath);
}

// Runs with a core application only, so no display is needed.
QTEST_GUILESS_MAIN(TestDemoCard)
#include "tst_democard.moc"
