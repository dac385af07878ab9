/*
 * Tests the dashcam telemetry reader against files that the fixture helpers build byte by byte.
 * Most tests write a file into one shared temporary directory, read it back through getVideoInfo
 * and compare the samples with the track they came from; others hand a single record or a file
 * straight to one reader stage. The path under test runs from recognising the camera type, through
 * cutting the file into raw records, to decoding those into a sample list and a map keyed by
 * elapsed time. File names are reused between tests, so a test has to write its file before it
 * reads it.
 */
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

#include <cmath>
#include <cstring>
#include <ctime>

#include "camerafixtures.h"
#include "dashcaminfo.h"

using namespace CameraFixtures;

namespace {

// Everything one getVideoInfo call hands back, plus the two flags it leaves on the reader object,
// so that a test can check them after the reader itself is gone.
struct Read {
    int type = DeviceUnknown;
    bool group = false;
    bool head = false;
    VideoInfoMap map;
    VideoInfoList samples;
    QVector<QByteArray> records;
    QByteArray separator, marker, trailer;
};

// Reads a file from recognition to decoded samples with a new reader, so no flag from an earlier
// file can leak in. The outputs switch changes more than the three byte arrays: when an iCatch
// trailer is asked for, the last record of a tail block is cut down to that trailer and its sample
// loses its time. With outputs false the null pointers leave that record whole.
Read readFile(const QString &path, bool outputs = false)
{
    Read r;
    DashcamInfo info;
    r.type = info.getVideoInfo(path, r.map, r.samples, r.records, outputs ? &r.separator : nullptr,
                               outputs ? &r.marker : nullptr, outputs ? &r.trailer : nullptr, false);
    // The flags are set while the file is being recognised, so they can be copied only after
    // getVideoInfo has returned.
    r.group = info.isGroupFile;
    r.head = info.readFromHead;
    return r;
}

QByteArray hex(const char *text)
{
    return QByteArray::fromHex(text);
}

// Encodes a whole track with one function. The parameter is a plain pointer to a function of one
// Sample, so encoders that need more arguments go through small wrappers such as icatchPlain and
// tsPacket.
QVector<QByteArray> map(const QVector<Sample> &track, QByteArray (*encode)(const Sample &))
{
    QVector<QByteArray> out;
    for (const Sample &s : track)
        out.append(encode(s));
    return out;
}

QByteArray icatchPlain(const Sample &s)
{
    return icatchRecord(s, false);
}
QByteArray tsPacket(const Sample &s)
{
    return tsTelemetryPacket(tsFromSample(s));
}

// QVERIFY and QCOMPARE return from the function they stand in, which is why this helper has to be
// void. On a failure the calling test normally runs on after the failure has been recorded, so the
// first message in the log is the one to look at.
void appendBytes(const QString &path, const QByteArray &bytes)
{
    // The destructor closes the file, so the bytes are flushed before the caller opens the path
    // again for reading.
    QFile f(path);
    QVERIFY(f.open(QIODevice::Append));
    QCOMPARE(f.write(bytes), qint64(bytes.size()));
}

// Replaces bytes inside an existing file. Its size stays the same as long as the range lies within
// the file, which matters to tests that count offsets from the end.
void overwrite(const QString &path, qint64 at, const QByteArray &bytes)
{
    // ReadWrite is needed here: a QFile opened with WriteOnly alone is truncated, and the
    // surrounding bytes would be lost.
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadWrite));
    QVERIFY(f.seek(at));
    QCOMPARE(f.write(bytes), qint64(bytes.size()));
}

// Encodes a number with its most significant byte first, as the chunk tables in these files store
// offsets, sizes and counts. For example 1000 becomes 00 00 03 E8.
QByteArray be32(quint32 v)
{
    QByteArray b(4, '\0');
    qToBigEndian(v, reinterpret_cast<uchar *>(b.data()));
    return b;
}

// A 188-byte packet beginning with the three given bytes.
QByteArray packet(uchar a, uchar b, uchar c)
{
    QByteArray p(188, '\x11');
    p[0] = char(a);
    p[1] = char(b);
    p[2] = char(c);
    return p;
}

// The degree sign kept as a QString, so that expected texts can be joined around it with plain
// literals. It is not ASCII, so the source has to be compiled as UTF-8.
const QString kDms = QStringLiteral("°");

} // namespace

// Qt Test runs the private slots in the order of their declaration, and a slot whose name ends in
// _data supplies the rows for the slot without that ending. A new test therefore needs its
// declaration here, under private slots, or it will not be run.
class TestDashcamInfo : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    // shared conversions
    void compassAndBearing();
    void roundingAndDecoders();
    void sizeAndTimeKeys();
    void recordTimeMatchesQt();
    void numberTextMatchesToolkit();

    // recognition
    void recognition_data();
    void recognition();
    void recognitionWindowsAndFallback();
    void askFamily();
    void transportStreamProbe_data();
    void transportStreamProbe();

    // Novatek
    void novatekAllTypes_data();
    void novatekAllTypes();
    void novatekRecordFields_data();
    void novatekRecordFields();
    void novatekTimes();
    void novatekTableRules();
    void novatekCoordinateTexts();
    void novatekNearbyRecords();
    void novatekLongRecordings_data();
    void novatekLongRecordings();

    // iCatch
    void icatchFile();
    void icatchHeadFile();
    void icatchRecordFields_data();
    void icatchRecordFields();
    void icatchHeading();
    void icatchBlockSplitting();

    // transport stream
    void transportStream();
    void transportStreamRecords();

    // exported block
    void exportedFile();
    void exportedRecordFields_data();
    void exportedRecordFields();
    void exportedBlockEdges();
    void exportedLongAndShortBlocks();
    void exportedBlockWorkIsLinear();
    void groupFilesUseExportedBlock_data();
    void groupFilesUseExportedBlock();

    // hostile files
    void hostileFilesEndCleanly();
    void secondsNeverShowSixty_data();
    void secondsNeverShowSixty();

    // real clips
    void telemetryAppendedToRealClip();

private:
    // Shared by all tests and deleted with its contents when the test object is destroyed. Tests
    // that write files of several gigabytes remove them earlier, so that they do not pile up
    // during the run.
    QTemporaryDir m_dir;
    QString path(const QString &name) const { return m_dir.filePath(name); }
};

// Runs once before the tests; if it fails, Qt Test runs none of them. UTC is set so that a date
// and time in a record never falls into the hour that a local change to summer time leaves out.
void TestDashcamInfo::initTestCase()
{
    qputenv("TZ", "UTC");
    // Makes the C library read TZ again, since changing the environment variable does not by
    // itself update a zone that is already loaded.
    tzset();
    QVERIFY(m_dir.isValid());
}

// ---------------------------------------------------------------------------------------

void TestDashcamInfo::compassAndBearing()
{
    // Sectors are 45 degrees wide and include their upper edge: 22.5 is still N, while 22.50001 is
    // NE. Values outside 0 to 360 are not wrapped but fall back to N: 400 gives N, although 400 -
    // 360 = 40 would be NE. NaN, for which every ordered comparison is false, ends up at N as
    // well.
    const struct {
        float heading;
        const char *point;
    } points[] = {{0, "N"},   {22.5f, "N"}, {22.50001f, "NE"}, {67.5f, "NE"},
                  {100, "E"}, {135, "SE"},  {180, "S"},        {225, "SW"},
                  {270, "W"}, {300, "NW"},  {337.5f, "NW"},    {337.6f, "N"},
                  {360, "N"}, {-1, "N"},    {400, "N"},        {float(NAN), "N"}};
    for (const auto &p : points)
        QCOMPARE(DashcamInfo::getGPS_Dir_s(p.heading), QString::fromLatin1(p.point));

    // The bearing treats degrees as plane distances: one degree north and one degree east at
    // latitude 10 must give 45 to within 0.001, whereas shrinking the longitude with latitude
    // would give about 44.5. If either coordinate is unchanged the answer is -1, which the iCatch
    // decoder's heading test relies on to keep the previous heading.
    const struct {
        float lat1, lon1, lat2, lon2, bearing;
    } bearings[] = {{10, 10, 11, 11, 45},      {11, 10, 10, 11, 135}, {11, 11, 10, 10, 225},
                    {10, 11, 11, 10, 315},     {10, 10, 10, 11, -1},  {10, 10, 11, 10, -1},
                    {10, 20, 9.9f, 20.1f, 135}};
    for (const auto &b : bearings)
        QVERIFY2(std::fabs(DashcamInfo::getGPS2d(b.lat1, b.lon1, b.lat2, b.lon2) - b.bearing) < 1e-3,
                 qPrintable(QString::number(b.bearing)));
}

void TestDashcamInfo::roundingAndDecoders()
{
    // Halves go away from zero: 12.25 becomes 12.3.
    QCOMPARE(DashcamInfo::Round(12.25, 1), 12.3f);
    QCOMPARE(DashcamInfo::Round(-0.04, 1), 0.0f);
    QCOMPARE(DashcamInfo::Round(-0.06, 1), -0.1f);
    // 1.171875 is 300 / 256, the value behind the raw g-sensor reading of 300 in the Novatek
    // record rows, where it has to appear as 1.17.
    QCOMPARE(DashcamInfo::Round(1.171875, 2), 1.17f);

    // reversalHexdouble takes the most significant byte first and reversalHex2double the least
    // significant first, so 42F6E666 and 66E6F642 both stand for 123.45. Setting the top bit, as
    // in C2F6E666, only changes the sign.
    QVERIFY(std::fabs(DashcamInfo::reversalHexdouble(hex("42F6E666")) - 123.45) < 1e-5);
    QVERIFY(std::fabs(DashcamInfo::reversalHexdouble(hex("C2F6E666")) + 123.45) < 1e-5);
    // Zero is not a special case for the decoder. The formula adds the implied leading one to a
    // mantissa of 0 and uses the exponent 0 - 127, so four zero bytes come out as 2 to the power
    // -127. Code that wants to recognise a stored zero cannot compare the decoded number with 0.
    QCOMPARE(DashcamInfo::reversalHexdouble(hex("00000000")), std::ldexp(1.0, -127));
    QVERIFY(std::fabs(DashcamInfo::reversalHex2double(hex("66E6F642")) - 123.45) < 1e-5);
    // Every normal number decodes to its standard value.
    for (float f : {1.0f, -2.5f, 3723.4567f, 1e-30f, 3e38f}) {
        // The expected bytes are made from the float's own bits: memcpy takes the pattern without
        // breaking the aliasing rules, and qToBigEndian puts the sign byte first on any host.
        QByteArray be(4, '\0');
        quint32 u;
        std::memcpy(&u, &f, 4);
        qToBigEndian(u, reinterpret_cast<uchar *>(be.data()));
        QCOMPARE(DashcamInfo::reversalHexdouble(be), double(f));
    }
    // No infinity: exponent 255 still decodes by the formula.
    QVERIFY(std::isfinite(DashcamInfo::reversalHexdouble(hex("7F800000"))));

    // Bytes are taken least significant first and the 32-bit result is signed, so FFFFFFFF is -1.
    // Shorter input is read as far as it goes: 34 12 gives 0x1234, and no bytes at all give 0.
    QCOMPARE(DashcamInfo::reversalHex2Int(hex("01000000")), 1);
    QCOMPARE(DashcamInfo::reversalHex2Int(hex("FFFFFFFF")), -1);
    QCOMPARE(DashcamInfo::reversalHex2Int(hex("0000FF7F")), 0x7FFF0000);
    QCOMPARE(DashcamInfo::reversalHex2Int(hex("3412")), 0x1234);
    QCOMPARE(DashcamInfo::reversalHex2Int(QByteArray()), 0);
}

void TestDashcamInfo::sizeAndTimeKeys()
{
    QCOMPARE(DashcamInfo::getSize(path("missing.mp4")), qint64(0));
    // 3 221 225 472 bytes are 3 GiB, more than a signed 32-bit number can hold, so a size passed
    // through an int anywhere on the way would show up here.
    QFile big(path("big.mp4"));
    QVERIFY(big.open(QIODevice::WriteOnly));
    QVERIFY(big.resize(3221225472LL)); // sparse
    big.close();
    QCOMPARE(DashcamInfo::getSize(big.fileName()), qint64(3221225472LL));
    QVERIFY(big.remove());

    // Keys exist for the seconds of one day only. 3661 is one hour, one minute and one second; 86
    // 399 is the last index with a key. From 86 400 on, and for negative indexes, the key is
    // empty, so samples of a longer recording share one map entry.
    const struct {
        int index;
        const char *key;
    } keys[] = {{0, "00:00:00"},     {60, "00:01:00"}, {65, "00:01:05"}, {3661, "01:01:01"},
                {86399, "23:59:59"}, {86400, ""},      {216000, ""},     {-1, ""}};
    for (const auto &k : keys)
        QCOMPARE(DashcamInfo::timeKey(k.index), QString::fromLatin1(k.key));
}

// Qt's own parser serves as the reference: whatever it makes of the format yyyyMMddhhmmss, the
// reader's parser must make too, for good dates and for broken ones. The rows cover a real and a
// false 29 February, fields one step out of range, a text that is one character short, and signs
// or spaces where digits belong.
void TestDashcamInfo::recordTimeMatchesQt()
{
    const char *texts[] = {"20240705090503",
                           "20240229235959",
                           "20230229000000",
                           "20242405090503",
                           "20240705240000",
                           "20240705096000",
                           "20240705090560",
                           "00000000000000",
                           "00010101000000",
                           "99991231235959",
                           "2024070509050",
                           "2024-7-5090503",
                           "",
                           "abcdefghijklmn",
                           "20240705 90503"};
    for (const char *t : texts) {
        const QDateTime ours = DashcamInfo::parseRecordTime(t);
        const QDateTime qt = QDateTime::fromString(QString::fromLatin1(t), QStringLiteral("yyyyMMddhhmmss"));
        QCOMPARE(ours.isValid(), qt.isValid());
        // Date and time are compared even when both results are invalid, so a half-filled
        // QDateTime would not pass for an invalid one.
        QCOMPARE(ours.date(), qt.date());
        QCOMPARE(ours.time(), qt.time());
        // The display form has two spaces between time and date, and an invalid time gives an
        // empty text. The same form is expected in gpsTime and runTime throughout these tests.
        QCOMPARE(DashcamInfo::formatRecordTime(ours),
                 qt.isValid() ? qt.toString(QStringLiteral("hh:mm:ss  dd/MM/yyyy")) : QString());
    }
}

void TestDashcamInfo::numberTextMatchesToolkit()
{
    // Ties at the last digit (the toolkit rounds them away from zero), limits of the fixed
    // notation, zero, negative zero, values not finite, and a sweep of random values.
    QVector<double> values = {0.5,
                              1.5,
                              0.125,
                              123456.5,
                              1234565,
                              123456789.5,
                              12345678912345678.0,
                              1234567890123456.5,
                              99999.95,
                              999999999.5,
                              1e15 - 0.5,
                              1e-3,
                              9.999999e-4,
                              2.5e-5,
                              0.1,
                              1.0 / 3,
                              37.39094645182292,
                              -121.95,
                              -0.016668701171883335,
                              0.0,
                              -0.0,
                              1e300,
                              5e-324,
                              std::nan(""),
                              INFINITY,
                              -INFINITY};
    // The fixed seed makes every run use the same values, so a failure can be repeated.
    QRandomGenerator rng(20261214);
    for (int i = 0; i < 20000; ++i) {
        // Random bits taken as a single spread over all exponents, so very large and very small
        // numbers turn up, and now and then one that is not finite.
        quint32 bits = rng.generate();
        float f;
        std::memcpy(&f, &bits, 4);
        // Dividing whole numbers by powers of two gives exact binary fractions, which can lie
        // exactly halfway between two decimal texts. The other terms are everyday angles, once as
        // a double and once rounded to a single. Five values in each of 20 000 rounds plus the 26
        // listed ones make 100 026 values, each tried with three precisions.
        values << double(f) << rng.bounded(360.0) << double(rng.bounded(1 << 20)) / 1024
               << std::ldexp(double(rng.bounded(1 << 30)), -int(rng.bounded(40)))
               << double(float(rng.bounded(360.0)));
    }
    for (double x : values)
        for (int precision : {6, 9, 17}) {
            const QString expected = QString::number(x, 'g', precision);
            // Compared by hand instead of with QCOMPARE, so that the message can show the value
            // with 17 digits, enough to identify the double, together with the precision that
            // failed.
            if (DashcamInfo::numberText(x, precision) != expected)
                QFAIL(qPrintable(QStringLiteral("%1 with %2 digits: %3, expected %4")
                                     .arg(QString::number(x, 'g', 17))
                                     .arg(precision)
                                     .arg(DashcamInfo::numberText(x, precision), expected)));
        }
}

// ---------------------------------------------------------------------------------------

void TestDashcamInfo::recognition_data()
{
    QTest::addColumn<QByteArrayList>("lines");
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("group");

    // Takes the lines by value and joins type and group flag to them, so that each case below
    // reads as one line: the texts in the file, the type they must lead to, and whether the file
    // counts as a group file.
    const auto row = [](const char *name, QByteArrayList lines, int type, bool group) {
        QTest::newRow(name) << lines << type << group;
    };
    // Position in the file decides, not a ranking of the models: the same two names in the
    // opposite order give the other answer in the next row.
    row("later line decides", {"PLNX602", "NOVATEK"}, DeviceNovatek, false);
    row("later line decides, reversed", {"NOVATEK", "PLNX602"}, DevicePLNX602, false);
    // The tag of an exported trip holds the camera name before "inf" and the word "group" behind
    // it. The type then comes from the name and the group flag is set, which later sends the file
    // to the exported-block reader.
    row("group tag", {"fmt....PLNX605E.....?inf....group....?"}, DevicePLNX605E, true);
    row("group tag wins over model", {"xx PLNX603E fmt....PLNX603E.....?inf....group....?"}, DevicePLNX603E,
        true);
    // The type and the flag are kept separately. The second line replaces the type K90 with
    // PLNX604E, but it does not take back the group flag that the first line set.
    row("group flag stays", {"fmt....K90.....?inf....group....?", "PLNX604E"}, DevicePLNX604E, true);
    // With "trim" behind "inf" the file is a single exported clip: the type is DeviceTrim even
    // though NOVATEK stands in the same line, and the group flag stays false.
    row("single-file trim", {"fmt....NOVATEK.....?inf....trim....?"}, DeviceTrim, false);
    row("trip trim", {"fmt....trim.....?inf....group....?"}, DeviceTrim, true);
    row("novatek series", {"fmt....NovatekSeries.....?inf....group....?"}, DeviceNovatekGroup, true);
    row("icatch series", {"fmt....iCatchSeries.....?inf....group....?"}, DeviceICatchGroup, true);
    row("novatek 5x group", {"fmt....Novatek5x.....?inf....group....?"}, DeviceNovatek5x, true);
    row("q7 group", {"fmt....Q7.....?inf....group....?"}, DeviceQ7, true);
    row("model K", {"MORVANTE-K"}, DeviceNovatek5x, false);
    row("model HX500", {"MORVANTE-HX500"}, DeviceNovatek5x, false);
    row("model X500", {"MORVANTE-X500"}, DeviceNovatek5x, false);
    row("model WZ", {"WZHLK817QE"}, DeviceNovatek5x, false);
    row("model Q7", {"MORVANTE-Q7"}, DeviceQ7, false);
    // The length of 12 has to be given because the text contains zero bytes, where a plain C
    // string would end. It is six prefix bytes and six letters; the next row shows that the
    // letters without the prefix are not recognised.
    row("icat63 with prefix",
        {QByteArray("\xFC\xFC\x00\x00\x00\x0C"
                    "ICAT63",
                    12)},
        DeviceICAT63, false);
    row("icat63 alone", {"ICAT63"}, DeviceUnknown, false);
    row("icat6500 at the end", {"ICAT6500"}, DeviceK90, false);
    // Eight tags on eight lines check that none of them stops the search early: the last line,
    // PLNX607E, still decides.
    row("every model",
        {"PLNX603E", "TQMB802", "TQMB803E", "PLNX604E", "TQMB804E", "TQMB805E", "PLNX608E", "PLNX607E"},
        DevicePLNX607E, false);
    row("nothing", {"hello"}, DeviceUnknown, false);
}

void TestDashcamInfo::recognition()
{
    QFETCH(QByteArrayList, lines);
    QFETCH(int, type);
    QFETCH(bool, group);
    const QString file = path("recognition.mp4");
    QVERIFY(writeBaseFile(file, 20000));
    // Each text gets a line of its own. The leading line feed separates the first one from the
    // filler, since the search works line by line and a tag glued to other bytes would test
    // something else. With 20 000 bytes of filler the file is well above the minimum of 10 000.
    appendBytes(file, "\n" + lines.join('\n') + "\n");
    DashcamInfo info;
    QCOMPARE(info.getDeviceType(file, false), type);
    QCOMPARE(info.isGroupFile, group);
    QVERIFY(!info.readFromHead);
}

void TestDashcamInfo::recognitionWindowsAndFallback()
{
    DashcamInfo info;
    // Shorter than 10 000 bytes: unknown, the start-of-file fallback is not tried.
    QByteArray small(5000, 'x');
    // The inserted text is 10 bytes long and replaces 10 bytes, so the file stays at 5 000. It
    // contains a tag that would be recognised in a larger file, which shows that the size alone
    // leads to the unknown type.
    small.replace(2000, 10, "\nICAT6500\n");
    QVERIFY(writeBytes(path("small.mp4"), small));
    QCOMPARE(info.getDeviceType(path("small.mp4"), false), int(DeviceUnknown));

    // The last 10 000 bytes are searched whole. Before them only the Novatek cameras' own
    // tags are looked for (their chunk table grows with the recording), up to 256 KiB from
    // the end; the tags of other cameras and of exported files are not.
    const struct {
        QByteArray line;
        // The distance is counted to the first byte of the tag. At 10 000 the whole tag lies
        // inside the last window; at 10 001 its first letter falls outside, so ICAT6500 is no
        // longer seen, while PLNX602 is found by the wider Novatek search.
        int before; // bytes from the line's start to the end of the file
        int type;
    } windows[] = {{"PLNX602\n", 10000, DevicePLNX602},
                   {"ICAT6500\n", 10000, DeviceK90},
                   {"PLNX602\n", 10001, DevicePLNX602},
                   {"ICAT6500\n", 10001, DeviceUnknown},
                   {"fmt....PLNX605E.....?inf....group....?\n", 20000, DeviceUnknown},
                   {"fmt....NOVATEK.....?inf....trim....?\n", 20000, DeviceUnknown},
                   {"TQMB803E\n", 256 * 1024, DeviceTQMB803E},
                   {"TQMB803E\n", 256 * 1024 + 1, DeviceUnknown}};
    for (const auto &w : windows) {
        // The 300 000 bytes are line feeds, so the inserted text is the only content. The size
        // also keeps the start-of-file search out of the way: the ICAT6500 line at distance 10 001
        // begins at offset 289 999, far behind the last position that search covers.
        QByteArray bytes(300000, '\n');
        bytes.replace(bytes.size() - w.before, w.line.size(), w.line);
        QVERIFY(writeBytes(path("window.mp4"), bytes));
        QVERIFY2(info.getDeviceType(path("window.mp4"), false) == w.type, w.line.constData());
    }
    // A tag in the last 10 000 bytes decides, whatever lies further back; there, the last
    // line whose first tag is a Novatek camera's counts.
    const struct {
        // The first text is placed 100 000 bytes before the end, outside the last 10 000 bytes but
        // inside the wider 256 KiB. The second goes 5 000 bytes before the end, inside the small
        // window.
        QByteArray back, tail;
        int type;
    } decided[] = {{"\nNOVATEK\n", "\nICAT6500\n", DeviceK90},
                   {"\nPLNX604E\n", "\nPLNX602\n", DevicePLNX602},
                   {"\nPLNX604E\nNOVATEK\n", "", DeviceNovatek},
                   {"\nPLNX604E\nfmt....PLNX607E.....?inf....group....?\n", "", DevicePLNX604E},
                   {"\nPLNX604E\nNOVATEK inf....trim....\n", "", DevicePLNX604E}};
    for (const auto &d : decided) {
        QByteArray bytes(300000, '\n');
        bytes.replace(bytes.size() - 100000, d.back.size(), d.back);
        // An empty second text replaces nothing, so these rows leave the small window without a
        // tag and force the wider search.
        bytes.replace(bytes.size() - 5000, d.tail.size(), d.tail);
        QVERIFY(writeBytes(path("window.mp4"), bytes));
        QVERIFY2(info.getDeviceType(path("window.mp4"), false) == d.type, d.back.constData());
    }

    // Start-of-file fallback: "ICAT6500" within ~200 000 bytes after offset 1500.
    for (int at : {3000, 150000, 260000}) {
        QVERIFY(writeBaseFile(path("head.mp4"), 400000));
        overwrite(path("head.mp4"), at, "\nICAT6500\n");
        overwrite(path("head.mp4"), 1500, QByteArray(100, '\n'));
        DashcamInfo head;
        // The window starts at 1500, so the first position outside it is 201 501. A tag at 150 000
        // is found there and one at 260 000 is not. The type differs from the one the same text
        // gives near the end of a file: PLNX606E here, K90 there.
        const bool inside = at < 1500 + 200001;
        QCOMPARE(head.getDeviceType(path("head.mp4"), false), int(inside ? DevicePLNX606E : DeviceUnknown));
        QCOMPARE(head.readFromHead, inside);
    }
    // The flags are cleared by the next scan.
    DashcamInfo reused;
    QVERIFY(writeBaseFile(path("head.mp4"), 400000));
    overwrite(path("head.mp4"), 3000, "\nICAT6500\n");
    reused.getDeviceType(path("head.mp4"), false);
    QVERIFY(reused.readFromHead);
    // The second file is recognised from its tail. If the flag from the first scan were still set,
    // a reader that follows it would look for this file's telemetry at the wrong end.
    QVERIFY(writeBaseFile(path("plain.mp4"), 20000));
    appendBytes(path("plain.mp4"), "\nNOVATEK\n");
    QCOMPARE(reused.getDeviceType(path("plain.mp4"), false), int(DeviceNovatek));
    QVERIFY(!reused.readFromHead);
}

void TestDashcamInfo::askFamily()
{
    // With the second argument true, getDeviceType answers 1 or 0 instead of a type: 1 for
    // PLNX605E and for an exported trip, 0 for ICAT6500 and also for a file without a known tag. A
    // transport stream and a missing file still give their enum values, so a caller has to expect
    // all of these.
    const struct {
        const char *tag;
        int family;
    } rows[] = {{"PLNX605E", 1}, {"ICAT6500", 0}, {"fmt....trim.....?inf....group....?", 1}, {"none", 0}};
    for (const auto &r : rows) {
        QVERIFY(writeBaseFile(path("family.mp4"), 20000));
        appendBytes(path("family.mp4"), QByteArray("\n") + r.tag + "\n");
        DashcamInfo info;
        QCOMPARE(info.getDeviceType(path("family.mp4"), true), r.family);
    }
    QVERIFY(writeTsFile(path("family.ts"), {tsTelemetryPacket(TsRecord())}));
    DashcamInfo info;
    QCOMPARE(info.getDeviceType(path("family.ts"), true), int(DeviceTS));
    QCOMPARE(info.getDeviceType(path("missing.mp4"), true), int(DeviceUnknown));

    // getVideoInfo answers the family too, after reading the samples.
    VideoInfoMap m;
    VideoInfoList s;
    QVector<QByteArray> r;
    QVERIFY(writeNovatekFile(path("family-novatek.mp4"), DevicePLNX604E,
                             novatekRecords(track(3), DevicePLNX604E)));
    // The last argument changes only the returned number. The samples are still read, so the list
    // holds all three although the answer is 1 and not the type.
    QCOMPARE(info.getVideoInfo(path("family-novatek.mp4"), m, s, r, nullptr, nullptr, nullptr, true), 1);
    QCOMPARE(s.size(), 3);
}

void TestDashcamInfo::transportStreamProbe_data()
{
    QTest::addColumn<QByteArray>("lead");
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("stream");
    const QByteArray filler = packet(0x12, 0x34, 0x56);
    // The probe gives up after 10 000 packets that are not telemetry, which bounds the work on a
    // large file of another kind. The two rows stand on either side of that limit.
    QTest::newRow("10 000 others then telemetry") << filler << 10000 << true;
    QTest::newRow("10 001 others then telemetry") << filler << 10001 << false;
    // 47 is the sync byte of a transport-stream packet, and 40 00 marks the start of a unit with
    // packet identifier 0. Such packets set the count back, so 20 000 of them in a row do not use
    // up the limit. Identifier 64, written 40 40, does the same; identifier 1 does not.
    QTest::newRow("20 000 resets 47 40 00") << packet(0x47, 0x40, 0x00) << 20000 << true;
    QTest::newRow("20 000 resets 47 40 40") << packet(0x47, 0x40, 0x40) << 20000 << true;
    QTest::newRow("47 40 01 does not reset") << packet(0x47, 0x40, 0x01) << 20000 << false;
}

void TestDashcamInfo::transportStreamProbe()
{
    QFETCH(QByteArray, lead);
    QFETCH(int, count);
    QFETCH(bool, stream);
    QByteArray bytes;
    for (int i = 0; i < count; ++i)
        bytes += lead;
    // The telemetry packet comes last, so the result depends only on whether the probe is still
    // looking when it gets there. The largest of these files has 20 001 packets of 188 bytes,
    // about 3.8 MB.
    bytes += tsTelemetryPacket(TsRecord());
    QVERIFY(writeBytes(path("probe.ts"), bytes));
    DashcamInfo info;
    QCOMPARE(info.isTSFile(path("probe.ts")), stream);

    // After a reset packet the count starts again: 9 999 others still pass, 10 000 do not.
    for (int others : {9999, 10000}) {
        // The limit behind a reset is one lower than in the rows without one, 9 999 instead of 10
        // 000, as if the reset packet itself took the first place in the new count.
        QByteArray b = packet(0x47, 0x40, 0x00);
        for (int i = 0; i < others; ++i)
            b += packet(0x12, 0x34, 0x56);
        b += tsTelemetryPacket(TsRecord());
        QVERIFY(writeBytes(path("probe2.ts"), b));
        QCOMPARE(info.isTSFile(path("probe2.ts")), others == 9999);
    }
}

// ---------------------------------------------------------------------------------------

void TestDashcamInfo::novatekAllTypes_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("recognised");
    // The loop walks the enum by number, so the Novatek types have to stay contiguous from
    // DeviceNovatek to DeviceNovatek5x; a value added between them is tested automatically.
    // DeviceUnused10 is the one that cannot be recognised from a file and takes a separate route
    // in the test.
    for (int t = DeviceNovatek; t <= DeviceNovatek5x; ++t)
        QTest::newRow(qPrintable(QString::number(t))) << t << (t != DeviceUnused10);
}

void TestDashcamInfo::novatekAllTypes()
{
    QFETCH(int, type);
    QFETCH(bool, recognised);
    const QVector<Sample> trk = track(5);
    const QString file = path(QStringLiteral("novatek%1.mp4").arg(type));
    QVERIFY(writeNovatekFile(file, type, novatekRecords(trk, type)));

    VideoInfoList samples;
    VideoInfoMap map;
    // A recognised type goes the whole way through getVideoInfo. For the other one the two stages
    // are called by hand, first getFileInfo_novatek to fetch the raw records and then
    // info2videoInfo_novatek to decode them, with the same expectations for both routes.
    if (recognised) {
        const Read r = readFile(file);
        QCOMPARE(r.type, type);
        samples = r.samples;
        map = r.map;
    } else {
        DashcamInfo info;
        QByteArray table;
        QVector<QByteArray> records;
        QVERIFY(info.getFileInfo_novatek(DeviceType(type), file, table, records));
        info.info2videoInfo_novatek(DeviceType(type), records, map, samples);
    }
    QCOMPARE(samples.size(), 5);
    QCOMPARE(map.size(), 5);
    QCOMPARE(samples[0].gpsTime, QStringLiteral("09:05:03  05/07/2024"));
    QCOMPARE(samples[4].runTime, QStringLiteral("09:05:07  05/07/2024"));
    QCOMPARE(map.value("00:00:04").runTime, samples[4].runTime);
    // The records store degrees and minutes in one single-precision number. Near 12157
    // neighbouring singles are 1/1024 of a minute apart, so rounding can shift a longitude by up
    // to about 0.000008 degrees, and a tolerance of 0.00001 leaves room for just that.
    QVERIFY(std::fabs(samples[2].latitude - trk[2].latitude) < 1e-5);
    QVERIFY(std::fabs(samples[2].longitude - trk[2].longitude) < 1e-5);
    QCOMPARE(samples[0].longitudeDMS, "W 121" + kDms + "57' 0\"");
    QVERIFY(std::fabs(samples[1].speedKmh - 41) < 1e-3);
    QCOMPARE(samples[1].heading, QStringLiteral("31"));
    QCOMPARE(samples[1].direction, QStringLiteral("NE"));
    QCOMPARE(samples[3].gsensorX, 0.03f);
    QCOMPARE(samples[3].gsensorY, -0.06f);
    QCOMPARE(samples[3].gsensorZ, 1.0f);
    // Novatek samples have no altitude. The fixture track does have one, as the iCatch test reads
    // 100 from it, so 0 here means that the field is left at its default.
    QCOMPARE(samples[3].altitude, 0.0f);
}

void TestDashcamInfo::novatekRecordFields_data()
{
    QTest::addColumn<QByteArray>("record");
    QTest::addColumn<int>("type");
    QTest::addColumn<QStringList>("expected"); // gpsTime, latDMS, latDec, lonDMS, lonDec, heading, dir, g

    NovatekRecord r;
    // Coordinates are stored as degrees times 100 plus minutes: 3723.4567 is 37 degrees and
    // 23.4567 minutes. The fraction .4567 times 60 is 27.4 seconds, shown as 27, and 23.4567 / 60
    // added to 37 gives about 37.390946. The year 24 has to come out as 2024.
    r.hour = 9, r.minute = 5, r.second = 3, r.year = 24, r.month = 7, r.day = 5;
    r.latRef = 'S', r.lat = 3723.4567f, r.lonRef = 'E', r.lon = 12157.0f, r.course = 123.46f;
    // Raw g-sensor values count 256 to one g: -256 gives -1, and 300 / 256 = 1.171875 is rounded
    // to 1.17.
    r.gx = -256, r.gy = 300, r.gz = 0;
    QTest::newRow("south, short year") << novatekRecordBytes(r, 8) << 8
                                       << QStringList{"09:05:03  05/07/2024",
                                                      "S 37" + kDms + "23' 27\"",
                                                      "-37.39094645182292",
                                                      "E 121" + kDms + "57' 0\"",
                                                      "121.95",
                                                      "123.5",
                                                      "SE",
                                                      "-1 1.17 0"};
    NovatekRecord full = r;
    // The year 2024 is taken as it stands, with no century added. A coordinate of 0 uses a special
    // text with padded zeros. The course 359.96 is rounded to 360 for display, not to 0, and its
    // direction is N.
    full.year = 2024, full.latRef = 'N', full.lat = 0, full.lon = 0, full.lonRef = 'W', full.course = 359.96f;
    QTest::newRow("zero form, full year") << novatekRecordBytes(full, 8) << 8
                                          << QStringList{"09:05:03  05/07/2024",
                                                         "N 00" + kDms + "00' 00\"",
                                                         "0",
                                                         "W 00" + kDms + "00' 00\"",
                                                         "0",
                                                         "360",
                                                         "N",
                                                         "-1 1.17 0"};
    NovatekRecord seven = r;
    seven.gy = -256; // type 7 adds one g to y
    QTest::newRow("type 7 g-sensor") << novatekRecordBytes(seven, 7) << 7
                                     << QStringList{"09:05:03  05/07/2024",
                                                    "S 37" + kDms + "23' 27\"",
                                                    "-37.39094645182292",
                                                    "E 121" + kDms + "57' 0\"",
                                                    "121.95",
                                                    "123.5",
                                                    "SE",
                                                    "-1 0 0"};
    NovatekRecord near = r;
    // The degrees are what is left in front of the two minute digits. Here nothing is left, so the
    // text shows no number before the degree sign, while the decimal value is still 5.5 / 60.
    near.latRef = 'N', near.lat = 5.5f; // 5.5 minutes north of the equator
    QTest::newRow("under ten minutes") << novatekRecordBytes(near, 8) << 8
                                       << QStringList{"09:05:03  05/07/2024",
                                                      "N " + kDms + "05' 30\"",
                                                      QString::number(5.5 / 60, 'g', 17),
                                                      "E 121" + kDms + "57' 0\"",
                                                      "121.95",
                                                      "123.5",
                                                      "SE",
                                                      "-1 1.17 0"};
    NovatekRecord badHour = r;
    // One impossible field empties the time alone; position, heading and g-sensor of the same
    // record are still decoded.
    badHour.hour = 24;
    QTest::newRow("hour 24") << novatekRecordBytes(badHour, 8) << 8
                             << QStringList{"",
                                            "S 37" + kDms + "23' 27\"",
                                            "-37.39094645182292",
                                            "E 121" + kDms + "57' 0\"",
                                            "121.95",
                                            "123.5",
                                            "SE",
                                            "-1 1.17 0"};
    // A record without bytes still makes a sample, so that later samples keep their place in time.
    // The letters are missing from the texts, which therefore start with a space, and heading 0
    // goes with direction N.
    QTest::newRow("empty record") << QByteArray() << 8 << QStringList{"",  " 00" + kDms + "00' 00\"",
                                                                      "0", " 00" + kDms + "00' 00\"",
                                                                      "0", "0",
                                                                      "N", "0 0 0"};
}

void TestDashcamInfo::novatekRecordFields()
{
    QFETCH(QByteArray, record);
    QFETCH(int, type);
    QFETCH(QStringList, expected);
    DashcamInfo info;
    QVector<QByteArray> records{record};
    VideoInfoMap map;
    VideoInfoList samples;
    info.info2videoInfo_novatek(DeviceType(type), records, map, samples);
    QCOMPARE(samples.size(), 1);
    const VideoInfo_t &s = samples[0];
    QCOMPARE(s.gpsTime, expected[0]);
    QCOMPARE(s.latitudeDMS, expected[1]);
    QCOMPARE(s.latitudeDec, expected[2]);
    // The decimal text has 17 significant digits, enough to give back the same double, so text and
    // number can be checked against one expectation.
    QCOMPARE(s.latitude, expected[2].toDouble());
    QCOMPARE(s.longitudeDMS, expected[3]);
    QCOMPARE(s.longitudeDec, expected[4]);
    QCOMPARE(s.heading, expected[5]);
    QCOMPARE(s.direction, expected[6]);
    QCOMPARE(QString::number(s.gsensorX) + " " + QString::number(s.gsensorY) + " " +
                 QString::number(s.gsensorZ),
             expected[7]);
    // A single record has index 0, so the map starts at 00:00:00 whatever time the record holds.
    QCOMPARE(map.firstKey(), QStringLiteral("00:00:00"));
}

void TestDashcamInfo::novatekTimes()
{
    DashcamInfo info;
    NovatekRecord ok;
    // The last second of 2024, so that one step of the run clock has to change every part of the
    // date.
    ok.hour = 23, ok.minute = 59, ok.second = 59, ok.year = 2024, ok.month = 12, ok.day = 31;
    NovatekRecord bad = ok;
    bad.minute = 60;

    // An invalid record keeps the run clock going; an invalid first record empties it.
    QVector<QByteArray> records{novatekRecordBytes(ok, 8), novatekRecordBytes(bad, 8),
                                novatekRecordBytes(ok, 8)};
    VideoInfoMap map;
    VideoInfoList samples;
    info.info2videoInfo_novatek(DevicePLNX604E, records, map, samples);
    // The run clock starts from the first record and adds one second per sample. The second sample
    // has no GPS time of its own but still runs on to 00:00:00 on 1 January, and the third reads
    // 00:00:01 although its record says 23:59:59.
    QCOMPARE(samples[1].gpsTime, QString());
    QCOMPARE(samples[1].runTime, QStringLiteral("00:00:00  01/01/2025"));
    QCOMPARE(samples[2].runTime, QStringLiteral("00:00:01  01/01/2025"));

    records = {novatekRecordBytes(bad, 8), novatekRecordBytes(ok, 8)};
    // Both containers are emptied before the next call, so that the indexes and keys checked below
    // belong to that call alone.
    samples.clear();
    map.clear();
    info.info2videoInfo_novatek(DevicePLNX604E, records, map, samples);
    QCOMPARE(samples[1].gpsTime, QStringLiteral("23:59:59  31/12/2024"));
    QCOMPARE(samples[0].runTime, QString());
    // With no valid first time there is nothing to count from. The clock is not started later by
    // the good second record, so both run times stay empty.
    QCOMPARE(samples[1].runTime, QString());

    // The time map: 86 400 samples and more all share the empty key, the last one wins.
    records = QVector<QByteArray>(86402, QByteArray());
    // Two records among the empty ones carry a time, which makes them recognisable in the map:
    // index 3 661 must appear under 01:01:01, and the last index under the shared empty key.
    records[3661] = novatekRecordBytes(ok, 8);
    records.last() = novatekRecordBytes(ok, 8);
    samples.clear();
    map.clear();
    info.info2videoInfo_novatek(DevicePLNX604E, records, map, samples);
    QCOMPARE(samples.size(), 86402);
    // Indexes 0 to 86 399 give 86 400 different keys, and the two samples behind them share the
    // empty one, which makes 86 401 entries for 86 402 samples. Code that needs every sample has
    // to use the list and not the map.
    QCOMPARE(map.size(), 86401);
    QCOMPARE(map.value("01:01:01").gpsTime, QStringLiteral("23:59:59  31/12/2024"));
    QCOMPARE(map.value("").gpsTime, QStringLiteral("23:59:59  31/12/2024"));
}

void TestDashcamInfo::novatekTableRules()
{
    DashcamInfo info;
    QByteArray table;
    QVector<QByteArray> records;
    const QByteArray rec = novatekRecordBytes(novatekFromSample(track(1)[0], 8), 8);

    // Window: 49 999 bytes give nothing; exactly 50 000 bytes are searched whole.
    for (int size : {49999, 50000}) {
        QByteArray bytes(size, '\0');
        // The table's entries begin 12 bytes after the start of the tag: 8 bytes of tag, 4 more,
        // then pairs of a 4-byte offset and a 4-byte size. The record itself lies 16 bytes behind
        // the offset that an entry names.
        bytes.replace(0, 8, "PLNX604E");
        bytes.replace(16, rec.size(), rec); // every zero entry points at offset 0 + 16
        QVERIFY(writeBytes(path("exact.mp4"), bytes));
        records.clear();
        QCOMPARE(info.getFileInfo_novatek(DevicePLNX604E, path("exact.mp4"), table, records), size == 50000);
        // From 50 000 bytes the tag and the 4 bytes behind it leave 49 988. That is 6 248 whole
        // entries of 8 bytes and a rest of 4, which is enough for an offset, so 6 249 entries are
        // read. The record covers bytes 16 to 83, which the reader also takes for entries, so only
        // the first result is compared.
        QCOMPARE(records.size(), size == 50000 ? 6249 : 0);
        if (size == 50000)
            QCOMPARE(records[0], rec);
    }

    // Two tags: the table after the later one counts.
    QVERIFY(writeBaseFile(path("twice.mp4"), 60000));
    // The two tables point at different records, so the content shows which table was used and not
    // only how many entries it had.
    overwrite(path("twice.mp4"), 1000 + 16, rec);
    overwrite(path("twice.mp4"), 2000 + 16, novatekRecordBytes(NovatekRecord(), 8));
    appendBytes(path("twice.mp4"), "PLNX604E" + QByteArray(4, '\0') + be32(1000) + be32(68) + "\nPLNX604E" +
                                       QByteArray(4, '\0') + be32(2000) + be32(68));
    records.clear();
    QVERIFY(info.getFileInfo_novatek(DevicePLNX604E, path("twice.mp4"), table, records));
    QCOMPARE(records.size(), 1);
    QCOMPARE(records[0], novatekRecordBytes(NovatekRecord(), 8));

    // Types 9, 11, 12: the table follows "gps"; without it, it counts from the tag.
    for (bool gps : {true, false}) {
        QVERIFY(writeBaseFile(path("gps.mp4"), 60000));
        overwrite(path("gps.mp4"), 1000, rec);
        // The offset is written as 984 because the reader adds 16 to reach the record at 1000. The
        // 20 filler bytes show that "gps" may stand at some distance behind the model name. In
        // both forms the entries start 12 bytes after the word that the table is counted from.
        const QByteArray tail =
            gps ? "PLNX605E" + QByteArray(20, 'z') + "gps " + QByteArray(8, '\0') + be32(1000 - 16) + be32(68)
                : "PLNX605E" + QByteArray(4, '\0') + be32(1000 - 16) + be32(68);
        appendBytes(path("gps.mp4"), tail);
        records.clear();
        QVERIFY(info.getFileInfo_novatek(DevicePLNX605E, path("gps.mp4"), table, records));
        QCOMPARE(records.size(), 1);
        QCOMPARE(records[0], rec);
        QVERIFY(table.startsWith(gps ? "gps " : "PLNX605E"));
    }

    // Type 19: the full 32-bit count (300 chunks), a count of 0 takes one entry, and the
    // entries stop at the end of the window.
    const QVector<Sample> trk = track(300);
    QVERIFY(writeNovatekFile(path("stco.mp4"), DeviceNovatek5x, novatekRecords(trk, DeviceNovatek5x), 70000));
    Read r = readFile(path("stco.mp4"));
    QCOMPARE(r.type, int(DeviceNovatek5x));
    // The count 300 does not fit into one byte: reading only its low byte would give 300 - 256 =
    // 44 samples. The last sample lies 299 seconds after 09:05:03, which is 09:10:02.
    QCOMPARE(r.samples.size(), 300);
    QCOMPARE(r.samples[299].gpsTime, QStringLiteral("09:10:02  05/07/2024"));
    for (quint32 count : {0u, 3u}) {
        QVERIFY(writeBaseFile(path("count.mp4"), 200000));
        // For this type the record lies 65 584 bytes behind the chunk offset, not 16, so an entry
        // of 100 leads to byte 65 684.
        overwrite(path("count.mp4"), 100 + 65584, rec);
        appendBytes(path("count.mp4"),
                    QByteArray(4, '\0') + "stco" + QByteArray(4, '\0') + be32(count) + be32(100) + be32(100));
        records.clear();
        QVERIFY(info.getFileInfo_novatek(DeviceNovatek5x, path("count.mp4"), table, records));
        // The file holds two entries. A stored count of 3 gives the 2 that are there, and a stored
        // count of 0 is treated as 1, so the number in the file is never trusted beyond the bytes
        // that follow it.
        QCOMPARE(records.size(), count == 0 ? 1 : 2);
        QCOMPARE(records[0], rec);
    }
    // A region too short for the count: true, no entries.
    QVERIFY(writeBaseFile(path("short.mp4"), 60000));
    // Four bytes follow the word and the count would come after them. The reader still answers
    // true, so a caller has to look at the record list and not just at the result.
    appendBytes(path("short.mp4"), "stco" + QByteArray(4, '\0'));
    records.clear();
    QVERIFY(info.getFileInfo_novatek(DeviceNovatek5x, path("short.mp4"), table, records));
    QVERIFY(records.isEmpty());

    // Entries are unsigned (files reach 4 GiB); entries past the end read nothing.
    QVERIFY(writeBaseFile(path("high.mp4"), 70000));
    overwrite(path("high.mp4"), 16, rec);
    // As a signed number 0x80000000 would be negative, and 0xFFFFFFFF + 16 would wrap round to 15
    // in 32 bits and read the start of the file. Both positions have to be worked out in 64 bits,
    // where they lie past the end of this small file.
    appendBytes(path("high.mp4"), "PLNX604E" + QByteArray(4, '\0') + be32(0x80000000u) + be32(68) +
                                      be32(0xFFFFFFFFu) + be32(68) + be32(0) + be32(68));
    records.clear();
    QVERIFY(info.getFileInfo_novatek(DevicePLNX604E, path("high.mp4"), table, records));
    // Entries that lead nowhere keep their place as empty records. Dropping them would move each
    // later sample forward by a second for every missing one.
    QCOMPARE(records.size(), 3);
    QVERIFY(records[0].isEmpty());
    QVERIFY(records[1].isEmpty());
    QCOMPARE(records[2], rec);

    // No tag, no tag for the type, a missing file: false.
    QVERIFY(writeBaseFile(path("notag.mp4"), 60000));
    QVERIFY(!info.getFileInfo_novatek(DevicePLNX604E, path("notag.mp4"), table, records));
    // K90 is not a Novatek camera and has no table tag, so the reader refuses it even though the
    // file holds a valid table for another type.
    QVERIFY(!info.getFileInfo_novatek(DeviceK90, path("high.mp4"), table, records));
    QVERIFY(!info.getFileInfo_novatek(DevicePLNX604E, path("missing.mp4"), table, records));
}

void TestDashcamInfo::novatekCoordinateTexts()
{
    // Coordinate texts of values whose fixed-point text is hard to get right: a tie at the
    // thirteenth decimal (rounded up), fewer than ten minutes, exact halves, tiny values,
    // and degree counts far beyond any real coordinate.
    const struct {
        float nmea;
        char letter;
        const char *dms;
        const char *dec;
    } cases[] = {
        {3723.45679f, 'S', "S 37°23' 27\"", "-37.39094645182292"},
        {1.00012207f, 'N', "N °01' 0\"", "0.016668701171883335"},
        {0.000244140625f, 'N', "N 00°00' 00\"", "4.0690104166666666e-06"},
        {5.5f, 'N', "N °05' 30\"", "0.09166666666666666"},
        {9.99999046f, 'S', "S °09' 59\"", "-0.16666650772094999"},
        {99.9999924f, 'N', "N °99' 59\"", "1.6666665395100833"},
        {100.0f, 'S', "S 1°00' 0\"", "-1"},
        {1234.5f, 'N', "N 12°34' 30\"", "12.574999999999999"},
        {0.0f, 'S', "S 00°00' 00\"", "0"},
        {1.00000001e-07f, 'S', "S 00°00' 00\"", "-1.6666666666666665e-09"},
        {16777215.0f, 'N', "N 167772°15' 0\"", "167772.25"},
        {4e+09f, 'S', "S 40000000°00' 0\"", "-40000000"},
        {2.49999999e+11f, 'N', "N 2499999989°76' 0\"", "1.2666666666666666"},
        {18000.998f, 'N', "N 180°00' 59\"", "180.01663411458333"},
        {59.9999886f, 'N', "N °59' 59\"", "0.99999980926513332"},
    };
    QVector<QByteArray> records;
    for (const auto &c : cases) {
        NovatekRecord r;
        r.lat = c.nmea;
        r.latRef = c.letter;
        records.append(novatekRecordBytes(r, DevicePLNX604E));
    }
    // The records go through a file and not straight to the decoder, so the values also have to
    // survive recognition and the table lookup unchanged.
    QVERIFY(writeNovatekFile(path("coordinates.mp4"), DevicePLNX604E, records));
    const Read read = readFile(path("coordinates.mp4"));
    QCOMPARE(read.samples.size(), int(sizeof cases / sizeof cases[0]));
    for (int i = 0; i < read.samples.size(); ++i) {
        QCOMPARE(read.samples[i].latitudeDMS, QString::fromUtf8(cases[i].dms));
        QCOMPARE(read.samples[i].latitudeDec, QString::fromLatin1(cases[i].dec));
    }
}

void TestDashcamInfo::novatekNearbyRecords()
{
    // Records close to each other share one read; each record must still be the 68 bytes
    // at its own position (fewer at the end of the file, none past it), whatever the
    // order of the entries: adjacent, overlapping, repeated, backwards, at the far end of
    // a shared read and just beyond it, far away, at the end of the file and past it.
    QByteArray bytes(70000, '\0');
    QRandomGenerator rng(7);
    for (char &c : bytes)
        c = char('a' + rng.bounded(26)); // no model tag can appear by chance
    const QVector<quint32> offsets = {
        1000,  1100, 1200,  1230,  1000, 500, 1000 + 4096 - 100, 1000 + 4096 - 99,
        40000, 1300, 69950, 70500, 1400};
    // The table takes 12 + 13 * 8 = 116 bytes and is laid over the very end of the data, so there
    // is one entry per offset and no stray bytes behind it that could be read as further entries.
    QByteArray table = "PLNX604E" + QByteArray(4, '\0');
    for (quint32 offset : offsets)
        table += be32(offset) + be32(68);
    bytes.replace(bytes.size() - table.size(), table.size(), table);
    QVERIFY(writeBytes(path("nearby.mp4"), bytes));

    DashcamInfo info;
    QByteArray region;
    QVector<QByteArray> records;
    QVERIFY(info.getFileInfo_novatek(DevicePLNX604E, path("nearby.mp4"), region, records));
    QCOMPARE(records.size(), offsets.size());
    // The expected bytes come from the array in memory after the table was placed in it. That
    // matters for offset 69 950, whose record lies inside the table itself. mid() also shortens at
    // the end and gives nothing past it, which is just the rule the reader has to follow.
    for (int i = 0; i < offsets.size(); ++i)
        QCOMPARE(records[i], bytes.mid(int(offsets[i]) + 16, 68));
    // 70 000 - 69 950 - 16 leaves 34 of the usual 68 bytes.
    QCOMPARE(records[10].size(), 70000 - 69950 - 16);
    QVERIFY(records[11].isEmpty());

    // The same track read from records packed closely and spread far apart.
    const QVector<QByteArray> recs = novatekRecords(track(120), DevicePLNX604E);
    QVERIFY(writeNovatekFile(path("close.mp4"), DevicePLNX604E, recs, 120));
    QVERIFY(writeNovatekFile(path("apart.mp4"), DevicePLNX604E, recs, 9000));
    // The spacing of the records must not show in the result: both files hold the same 120
    // records, so the raw bytes and the decoded samples have to agree one by one.
    const Read close = readFile(path("close.mp4")), apart = readFile(path("apart.mp4"));
    QCOMPARE(close.records, apart.records);
    QCOMPARE(close.samples.size(), apart.samples.size());
    for (int i = 0; i < close.samples.size(); ++i) {
        QCOMPARE(close.samples[i].gpsTime, apart.samples[i].gpsTime);
        QCOMPARE(close.samples[i].latitudeDec, apart.samples[i].latitudeDec);
        QCOMPARE(close.samples[i].heading, apart.samples[i].heading);
    }
}

// ---------------------------------------------------------------------------------------

// Long recordings: the table behind the tag outgrows the recognition window (types 7 to
// 18, from about 20 minutes on) and the reader's window (from about 100 minutes on); files
// over 2 GiB have table entries of 2^31 and more.
void TestDashcamInfo::novatekLongRecordings_data()
{
    // An entry takes 8 bytes in the tables behind a model tag, so one hour needs 28 800 bytes,
    // more than the 10 000 of the recognition window, and six hours need 172 800, more than the
    // reader's 50 000.
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("seconds");
    QTest::addColumn<qint64>("size"); // about; sparse
    const qint64 GiB = 1024LL * 1024 * 1024;
    // In the 3.5 GiB rows a record comes about every 1 043 915 bytes, so roughly from sample 2 058
    // on the offsets pass 2 to the power 31 and would be negative if read as signed numbers.
    QTest::newRow("type 7, one hour") << int(DeviceNovatek) << 3600 << 3600 * 4096LL;
    QTest::newRow("type 9, six hours") << int(DevicePLNX605E) << 21600 << 21600 * 4096LL;
    QTest::newRow("type 16, six hours") << int(DevicePLNX603E) << 21600 << 21600 * 4096LL;
    QTest::newRow("type 8, one hour, 3.5 GiB") << int(DevicePLNX604E) << 3600 << 7 * GiB / 2;
    QTest::newRow("type 19, one hour, 3.5 GiB") << int(DeviceNovatek5x) << 3600 << 7 * GiB / 2;
}

void TestDashcamInfo::novatekLongRecordings()
{
    QFETCH(int, type);
    QFETCH(int, seconds);
    QFETCH(qint64, size);
    const QVector<Sample> trk = track(seconds);
    const QString file = path(QStringLiteral("long%1.mp4").arg(type));
    QVERIFY(writeNovatekFile(file, type, novatekRecords(trk, type), size / seconds));
    // The guard deletes the file even when a failed check leaves the test early. The files are
    // named after the type, so without it they would stay in the shared directory until the whole
    // run ends.
    const auto removeFile = qScopeGuard([&] { QFile::remove(file); });
    // The last record does not have to reach the end of its step, so the file may be up to one
    // step shorter than asked for. The check makes sure that the large rows really pass the 2 GiB
    // mark.
    QVERIFY(QFileInfo(file).size() >= size - size / seconds);

    const Read r = readFile(file);
    QCOMPARE(r.type, type);
    QCOMPARE(r.samples.size(), seconds);
    // Within one day each sample has its own key. The minimum is there for rows longer than 24
    // hours, should some be added.
    QCOMPARE(r.map.size(), qMin(seconds, 24 * 3600));
    for (int i = 0; i < seconds; ++i) {
        const VideoInfo_t &s = r.samples.at(i);
        // The track has one sample per second without gaps, so the time in the record and the
        // counted run time must both equal this one text.
        const QString when = trk.at(i).time.toString(QStringLiteral("hh:mm:ss  dd/MM/yyyy"));
        if (s.gpsTime != when || s.runTime != when || std::fabs(s.latitude - trk.at(i).latitude) > 1e-5 ||
            std::fabs(s.longitude - trk.at(i).longitude) > 1e-5 ||
            std::fabs(s.speedKmh - trk.at(i).speedKmh) > 1e-3 || std::fabs(s.gsensorY - trk.at(i).gy) > 0.006)
            QFAIL(qPrintable(
                QStringLiteral("sample %1: %2 %3 %4").arg(i).arg(s.gpsTime, s.latitudeDec, s.longitudeDec)));
    }
}

void TestDashcamInfo::icatchFile()
{
    const QVector<Sample> trk = track(5);
    // The length is given because the prefix contains zero bytes; without it the array would end
    // at the first of them and the model would not be recognised.
    const QByteArray model = QByteArray("\xFC\xFC\x00\x00\x00\x0C"
                                        "ICAT63",
                                        12);
    QVERIFY(writeICatchFile(path("icatch.mp4"), map(trk, icatchPlain), model));
    const Read r = readFile(path("icatch.mp4"), true);
    QCOMPARE(r.type, int(DeviceICAT63));
    QCOMPARE(r.samples.size(), 5);
    // The separator is not fixed in the reader: it is taken from the two bytes that follow the
    // marker of 22 equal letters, and it is returned so that a caller can see the layout of the
    // block.
    QCOMPARE(r.separator, QByteArray("##"));
    QCOMPARE(r.marker, QByteArray(22, 'U'));
    QCOMPARE(r.trailer, QByteArray("inf....VER1.0....XXXXXXXX\n"));
    QCOMPARE(r.records.last(), r.trailer); // tail mode: the last record starts at "inf"

    const VideoInfo_t &s = r.samples[0];
    QCOMPARE(s.gpsTime, QStringLiteral("09:05:03  05/07/2024"));
    QCOMPARE(s.runTime, s.gpsTime);
    QCOMPARE(s.latitudeDMS, "N 37" + kDms + "23' 27\"");
    QCOMPARE(s.latitudeDec, QStringLiteral("37.390945"));
    QCOMPARE(s.longitudeDMS, "W 121" + kDms + "57' 0\"");
    QCOMPARE(s.longitudeDec, QStringLiteral("-121.95"));
    QCOMPARE(s.altitude, 100.0f);
    QCOMPARE(s.speedKmh, 40.0);
    // iCatch records have no course, so the heading is worked out from two positions in a row. The
    // first sample has none before it and shows 0 with an empty direction, unlike a Novatek
    // sample, where 0 goes with N.
    QCOMPARE(s.heading, QStringLiteral("0"));
    QCOMPARE(s.direction, QString());
    QCOMPARE(r.samples[1].direction, QStringLiteral("NE"));
    QCOMPARE(r.samples[3].gsensorX, 0.03f);
    QCOMPARE(r.samples[3].gsensorY, -0.06f);
    // The last sample comes from the trailer-only record.
    QCOMPARE(r.samples[4].gpsTime, QString());

    // Without a trailer output the last record keeps its data and the trailer behind it.
    const Read plain = readFile(path("icatch.mp4"));
    // The same file and the same record as above: asking for the trailer costs the last sample its
    // data, and not asking keeps it.
    QCOMPARE(plain.samples[4].gpsTime, QStringLiteral("09:05:07  05/07/2024"));

    // Q7 and K90 models read their own speed forms.
    QVector<QByteArray> q7;
    // The second argument selects the Q7 form, whose speed field has one more digit than the other
    // models'. Read with the wrong form, the speed and the g-sensor values behind it would both be
    // off.
    for (const Sample &x : trk)
        q7.append(icatchRecord(x, true));
    QVERIFY(writeICatchFile(path("q7.mp4"), q7, "MORVANTE-Q7"));
    const Read rq7 = readFile(path("q7.mp4"));
    QCOMPARE(rq7.type, int(DeviceQ7));
    QCOMPARE(rq7.samples[2].speedKmh, double(42.0f));
    QCOMPARE(rq7.samples[2].gsensorZ, 1.0f);
    QVERIFY(writeICatchFile(path("k90.mp4"), map(trk, icatchPlain), "ICAT6500"));
    QCOMPARE(readFile(path("k90.mp4")).samples.size(), 5);
}

void TestDashcamInfo::icatchHeadFile()
{
    const QVector<Sample> trk = track(5);
    QVERIFY(writeICatchHeadFile(path("head.mp4"), map(trk, icatchPlain)));
    const Read r = readFile(path("head.mp4"), true);
    QCOMPARE(r.type, int(DevicePLNX606E));
    QVERIFY(r.head);
    QCOMPARE(r.samples.size(), 5);
    // The difference from a tail block is that here the last sample keeps its time even though the
    // trailer was asked for.
    QCOMPARE(r.samples[4].gpsTime, QStringLiteral("09:05:07  05/07/2024")); // head mode keeps the record
    QCOMPARE(r.trailer, QByteArray("inf....VER1.0....XXXXXXXX\n"));

    // A tail of 9 000 bytes: the last record is its first 5 000, the trailer starts at "inf".
    QVERIFY(writeICatchHeadFile(path("head9000.mp4"), map(trk, icatchPlain), 400000, "##",
                                QByteArray(100, 'x') + "inf" + QByteArray(8897, 'y')));
    const Read big = readFile(path("head9000.mp4"), true);
    // The last record has no separator behind it to end it, so its length is capped. Of the 9 000
    // bytes 5 000 are kept, and since "inf" follows 100 filler bytes, the trailer is the remaining
    // 4 900.
    QCOMPARE(big.records.last().size(), 5000);
    QCOMPARE(big.trailer, big.records.last().mid(big.records.last().indexOf("inf")));

    // Head mode and a file shorter than 1 500 bytes: no marker, false.
    DashcamInfo info;
    info.readFromHead = true;
    // The file consists of nothing but marker bytes, so a marker would be found if the search
    // started at 0. In head mode it starts at 1500, behind the end of this file.
    QVERIFY(writeBytes(path("tiny.mp4"), QByteArray(1000, 'U')));
    QVector<QByteArray> records;
    QVERIFY(!info.getFileInfo_icatch(path("tiny.mp4"), records, nullptr, nullptr, nullptr));
}

void TestDashcamInfo::icatchRecordFields_data()
{
    QTest::addColumn<QByteArray>("record");
    QTest::addColumn<int>("type");
    QTest::addColumn<QStringList>("expected"); // latDMS latDec lonDMS lonDec alt kmh mph g

    // The position begins at byte 30: 14 digits of time and 16 bytes the tests fill with zeros.
    const QByteArray time = "20240705090503" + QByteArray(16, '0');
    // N37234567 is 37 degrees and 23.4567 minutes, so 37.390945; .4567 minutes are 27 seconds. The
    // altitude 01234 is in tenths and gives 123.4, the speed 045 is whole km/h, and each g-sensor
    // value is four characters in hundredths, so 0012 is 0.12. 45 km/h times 0.621371192 gives
    // 27.96170364 mph.
    QTest::newRow("example") << time + "N37234567W121302345" + "01234" + "045" + "001200340056" << 3
                             << QStringList{"N 37" + kDms + "23' 27\"",
                                            "37.390945",
                                            "W 121" + kDms + "30' 14\"",
                                            "-121.503908",
                                            "123.4",
                                            "45",
                                            "27.96170364",
                                            "0.12 0.34 0.56"};
    // Q7 has a speed of four digits in tenths, so 0456 is 45.6. The latitude shows the carry:
    // .9917 of a minute is 59.5 seconds, which rounds to 60 and becomes 24 minutes and 0 seconds.
    // A minus sign takes the first of the four g-sensor characters.
    QTest::newRow("q7 speed") << time + "S37239917E121302345" + "01234" + "0456" + "-012003400560" << 6
                              << QStringList{"S 37" + kDms + "24' 0\"",
                                             "-37.3998617",
                                             "E 121" + kDms + "30' 14\"",
                                             "121.503908",
                                             "123.4",
                                             "45.6",
                                             "28.33452541",
                                             "-0.12 0.34 0.56"};
    QTest::newRow("no fix")
        << time + "N00000000E000000000" + "00000" + "000" + "000000000000" << 2
        << QStringList{
               "N 00" + kDms + "00' 0\"", "0", "E 000" + kDms + "00' 0\"", "0", "0", "0", "0", "0 0 0"};
    QTest::newRow("empty")
        << QByteArray() << 2
        << QStringList{" " + kDms + "' 0\"", "0", " " + kDms + "' 0\"", "0", "0", "0", "0", "0 0 0"};
    // A zero byte ends the text of the record. The latitude before it is still read, while the
    // longitude and everything behind it count as missing.
    QTest::newRow("cut at a zero byte")
        << time + "N37234567" + QByteArray(1, '\0') + "W121302345" << 2
        << QStringList{
               "N 37" + kDms + "23' 27\"", "37.390945", " " + kDms + "' 0\"", "0", "0", "0", "0", "0 0 0"};
}

void TestDashcamInfo::icatchRecordFields()
{
    QFETCH(QByteArray, record);
    QFETCH(int, type);
    QFETCH(QStringList, expected);
    DashcamInfo info;
    QVector<QByteArray> records{record};
    VideoInfoMap map;
    VideoInfoList samples;
    info.info2videoInfo_icatch(DeviceType(type), records, map, samples);
    QCOMPARE(samples.size(), 1);
    const VideoInfo_t &s = samples[0];
    QCOMPARE(s.latitudeDMS, expected[0]);
    QCOMPARE(s.latitudeDec, expected[1]);
    QCOMPARE(s.longitudeDMS, expected[2]);
    QCOMPARE(s.longitudeDec, expected[3]);
    QCOMPARE(QString::number(s.altitude), expected[4]);
    QCOMPARE(QString::number(s.speedKmh), expected[5]);
    QCOMPARE(QString::number(s.speedMph, 'g', 10), expected[6]);
    QCOMPARE(QString::number(s.gsensorX) + " " + QString::number(s.gsensorY) + " " +
                 QString::number(s.gsensorZ),
             expected[7]);
    // The text shows nine digits, but the number itself keeps more: 37.390944989522296 is what
    // comes out when the minutes 23.4567 are first held as a single and then divided by 60.
    if (type == 3)
        QCOMPARE(s.latitude, 37.390944989522296);
}

void TestDashcamInfo::icatchHeading()
{
    // Builds a record around a position. The 20 zeros at the end stand for the altitude with 5
    // characters, the speed with 3 and the g-sensor with 12, so that nothing but the position can
    // influence the heading.
    const auto rec = [](const char *lat, const char *lon) {
        return "20240705090503" + QByteArray(16, '0') + lat + lon + "00000000000000000000";
    };
    // (10.0, 20.0) -> (9.9, 20.1) is south-east; an unchanged longitude keeps the heading.
    QVector<QByteArray> records{rec("N10000000", "E020000000"), rec("N09540000", "E020060000"),
                                rec("N09480000", "E020060000")};
    DashcamInfo info;
    VideoInfoMap map;
    VideoInfoList s;
    info.info2videoInfo_icatch(DeviceICAT63, records, map, s);
    QCOMPARE(s[0].heading, QStringLiteral("0"));
    QCOMPARE(s[0].direction, QString());
    // N09540000 is 9 degrees 54 minutes, or 9.9, and E020060000 is 20.1. The step is 0.1 south and
    // 0.1 east, which makes 135 degrees.
    QCOMPARE(s[1].heading, QStringLiteral("135"));
    QCOMPARE(s[1].direction, QStringLiteral("SE"));
    // The third position is due south of the second. With an equal longitude the bearing function
    // answers -1, and the previous heading is kept instead of showing 180.
    QCOMPARE(s[2].heading, QStringLiteral("135"));
    QCOMPARE(s[2].direction, QStringLiteral("SE"));
    // All three records carry the time 09:05:03, so the 5 seconds come from the run clock, which
    // counts samples from the first time.
    QCOMPARE(s[2].runTime, QStringLiteral("09:05:05  05/07/2024"));
}

void TestDashcamInfo::icatchBlockSplitting()
{
    DashcamInfo info;
    QVector<QByteArray> records;
    QByteArray sep, marker, trailer;
    // Writes 200 000 bytes of filler in front of the block, because tail mode refuses a file below
    // that size. The checks return from the lambda only, so a failed write shows up again in the
    // comparisons that follow.
    const auto tailFile = [this](const QByteArray &block) {
        QVERIFY(writeBaseFile(path("split.mp4"), 200000));
        appendBytes(path("split.mp4"), block);
    };
    const QByteArray m(22, 'U');

    // 199 999 bytes in tail mode: false, outputs untouched.
    QVERIFY(writeBytes(path("short.mp4"), QByteArray(199999 - 28, 'x') + m + "##a##b"));
    // Filled beforehand to show that a refused file leaves the caller's variable alone; an output
    // that was cleared or set before the size check would be noticed.
    sep = "keep";
    QVERIFY(!info.getFileInfo_icatch(path("short.mp4"), records, &sep, nullptr, nullptr));
    QCOMPARE(sep, QByteArray("keep"));

    // One line: every record between separators, then the tail.
    tailFile("\n" + m + "##r1##r2##r3##tail");
    QVERIFY(info.getFileInfo_icatch(path("split.mp4"), records, &sep, &marker, nullptr));
    QCOMPARE(records, (QVector<QByteArray>{"r1", "r2", "r3", "tail"}));

    // A record broken by a line feed still joins up; a line without a separator ends the block.
    records.clear();
    // The second record contains a line feed and must come out as one piece, with the line feed
    // kept. "video data" is a whole line without a separator, so x and y behind it are not
    // telemetry any more. The third record ends with the line feed that closed its line.
    tailFile("\n" + m + "##r1##r\n2##r3\nvideo data\n##x##y");
    QVERIFY(info.getFileInfo_icatch(path("split.mp4"), records, nullptr, nullptr, nullptr));
    QCOMPARE(records, (QVector<QByteArray>{"r1", "r\n2", "r3\n"}));

    // The marker's line holds no second separator: one empty record.
    records.clear();
    // A separator follows the marker but none ends the first record within that line, so the block
    // is not taken up at the next line either. The result is one empty record and not an empty
    // list.
    tailFile("\n" + m + "##r1\nr2##r3");
    QVERIFY(info.getFileInfo_icatch(path("split.mp4"), records, nullptr, nullptr, nullptr));
    QCOMPARE(records, QVector<QByteArray>{QByteArray()});

    // A tail that begins with "inf": the trailer is the last record and still a sample.
    records.clear();
    tailFile("\n" + m + "##r1##inf....XX");
    QVERIFY(info.getFileInfo_icatch(path("split.mp4"), records, nullptr, nullptr, &trailer));
    QCOMPARE(records, (QVector<QByteArray>{"r1", "inf....XX"}));
    QCOMPARE(trailer, QByteArray("inf....XX"));

    // The marker at the very end (empty separator) or with one byte behind it: no hang.
    for (const QByteArray &end : {QByteArray(), QByteArray("#")}) {
        records.clear();
        // There are fewer than the two bytes needed for a separator. An empty separator would
        // match at every position without moving forward, so the reader has to stop by itself and
        // give one empty record.
        tailFile("\n" + m + end);
        QVERIFY(info.getFileInfo_icatch(path("split.mp4"), records, &sep, nullptr, nullptr));
        QCOMPARE(records, QVector<QByteArray>{QByteArray()});
        QCOMPARE(sep, end);
    }
}

// ---------------------------------------------------------------------------------------

void TestDashcamInfo::transportStream()
{
    // 61 samples reach past the first minute, so the map key has to carry from 00:00:59 to
    // 00:01:00.
    const QVector<Sample> trk = track(61);
    QVERIFY(writeTsFile(path("stream.ts"), map(trk, tsPacket)));
    const Read r = readFile(path("stream.ts"));
    QCOMPARE(r.type, int(DeviceTS));
    QCOMPARE(r.samples.size(), 61);
    // The transport-stream reader decodes each packet as it goes and fills samples and map
    // directly, so the record list stays empty and callers cannot count on it for this type.
    QVERIFY(r.records.isEmpty());
    QCOMPARE(r.map.value("00:01:00").gpsTime, QStringLiteral("09:06:03  05/07/2024"));
    const VideoInfo_t &s = r.samples[0];
    QCOMPARE(s.latitudeDMS, "N 37" + kDms + "23' 27\"");
    // Seventeen significant digits of degrees + minutes / 60, from the float's exact value.
    const double minutes = QString::number(double(3723.4567f), 'f', 12).mid(2).toDouble();
    // The expected value is built from the single's exact decimal digits, because 3723.4567 is not
    // representable and the difference would show within 17 digits.
    QCOMPARE(s.latitudeDec, QString::number(37 + minutes / 60, 'g', 17));
    QCOMPARE(s.longitude, -(121 + QString::number(double(12157.0f), 'f', 12).mid(3).toDouble() / 60));
    // The packet stores knots as a single. 40 km/h is about 21.598 knots, and rounding that to a
    // single has to be repeated here to arrive at the same double.
    QCOMPARE(s.speedKmh, double(float(40 / 1.852)) * 1.852);
    // Miles per hour are also worked out from the knots and not from the km/h value, so the two
    // speeds can differ in their last digits from a direct conversion.
    QCOMPARE(s.speedMph, double(float(40 / 1.852)) * 1.15016);
    QCOMPARE(s.heading, QStringLiteral("30"));
    QCOMPARE(s.direction, QStringLiteral("NE"));
    QCOMPARE(r.samples[60].runTime, QStringLiteral("09:06:03  05/07/2024"));

    // A trailing piece shorter than a packet is ignored; a missing file is false.
    appendBytes(path("stream.ts"), tsTelemetryPacket(TsRecord()).left(100));
    QCOMPARE(readFile(path("stream.ts")).samples.size(), 61);
    DashcamInfo info;
    VideoInfoMap m;
    VideoInfoList samples;
    QVERIFY(!info.getFileInfo_tsFile(path("missing.ts"), m, samples));
}

void TestDashcamInfo::transportStreamRecords()
{
    TsRecord base;
    base.hour = 9, base.minute = 5, base.second = 3, base.year = 2024, base.month = 7, base.day = 5;
    base.lat = 5130.1234f, base.lon = 12.5f, base.lonRef = 'W', base.course = 359.96f, base.knots = 10;

    // A packet with the record in its second position and the year in a single byte. The year 5
    // has to be read as 2005.
    TsRecord shifted = base;
    shifted.shifted = true;
    shifted.year = 5;
    shifted.shortYear = true;
    TsRecord skipped = base;
    TsRecord noFix = base;
    // V is the NMEA letter for data that is not valid. The packet still makes a sample, with its
    // time but without position, speed or course.
    noFix.status = 'V';

    QByteArray skip = tsTelemetryPacket(skipped);
    // With FF at both of these places the packet yields no sample. It still takes an index, so the
    // sample after it has a gap in front of it in the time map.
    skip[10] = char(0xFF);
    skip[132] = char(0xFF);
    // A telemetry packet is read only when a gate packet has come before it, and one gate is good
    // for one telemetry packet.
    const QByteArray gate = tsGatePacket(), tel = tsTelemetryPacket(base);

    // tel, tel without a gate (dropped), shifted, skipped (counts), no fix
    QByteArray bytes =
        gate + tel + tel + gate + tsTelemetryPacket(shifted) + gate + skip + gate + tsTelemetryPacket(noFix);
    QVERIFY(writeBytes(path("records.ts"), bytes));
    const Read r = readFile(path("records.ts"));
    // Five telemetry packets are in the file. The second has no gate and one is skipped, which
    // leaves three samples.
    QCOMPARE(r.samples.size(), 3);

    const VideoInfo_t &a = r.samples[0];
    QCOMPARE(a.gpsTime, QStringLiteral("09:05:03  05/07/2024"));
    QCOMPARE(a.latitudeDMS, "N 51" + kDms + "30' 7\"");
    // 5130.1234 as a single is 5130.12353515625
    QCOMPARE(a.latitudeDec, QString::number(51 + 30.12353515625 / 60, 'g', 17));
    // 12.5 is 12.5 minutes and no degrees, so the degree number is missing from the text, just as
    // in the Novatek texts.
    QCOMPARE(a.longitudeDMS, "W " + kDms + "12' 30\"");
    QCOMPARE(a.longitude, -12.5 / 60);
    QCOMPARE(a.heading, QStringLiteral("360"));
    QCOMPARE(a.direction, QStringLiteral("N"));
    QCOMPARE(a.altitude, 0.0f);

    QCOMPARE(r.samples[1].gpsTime, QStringLiteral("09:05:03  05/07/2005")); // shifted, one-byte year
    // The run clock ignores the date in this packet and goes on from the first one: 09:05:04 in
    // 2024, although the GPS time says 2005.
    QCOMPARE(r.samples[1].runTime, QStringLiteral("09:05:04  05/07/2024"));

    const VideoInfo_t &c = r.samples[2]; // index 3: the skipped packet counted, the clock did not
    QCOMPARE(c.runTime, QStringLiteral("09:05:05  05/07/2024"));
    QCOMPARE(c.latitudeDMS, " 00" + kDms + "00' 00\"");
    QCOMPARE(c.latitudeDec, QStringLiteral("0"));
    QCOMPARE(c.longitude, 0.0);
    QCOMPARE(c.speedKmh, 0.0);
    QCOMPARE(c.heading, QStringLiteral("0"));
    QCOMPARE(c.direction, QStringLiteral("N"));

    // A first date that does not parse empties every run time; positions are still read.
    TsRecord badDate = base;
    badDate.month = 13;
    QVERIFY(writeBytes(path("baddate.ts"), gate + tsTelemetryPacket(badDate) + gate + tel));
    const Read bad = readFile(path("baddate.ts"));
    QCOMPARE(bad.samples[0].gpsTime, QString());
    QCOMPARE(bad.samples[1].gpsTime, QStringLiteral("09:05:03  05/07/2024"));
    // The second packet has a good time, but the clock is set by the first one alone and stays
    // empty.
    QCOMPARE(bad.samples[1].runTime, QString());
    QCOMPARE(bad.samples[0].latitudeDMS, "N 51" + kDms + "30' 7\"");
}

// ---------------------------------------------------------------------------------------

void TestDashcamInfo::exportedFile()
{
    const QVector<Sample> trk = track(60);
    QVERIFY(writeExportedFile(path("trim.mp4"), map(trk, exportedRecord)));
    const Read r = readFile(path("trim.mp4"));
    QCOMPARE(r.type, int(DeviceTrim));
    QVERIFY(!r.group);
    QCOMPARE(r.samples.size(), 60);
    // Nothing separates the last record from the file tag behind it, so the tag stays attached.
    // The decoder reads its fields by position, and the extra bytes at the end do no harm.
    QVERIFY(r.records.last().endsWith(exportedSingleTag()));
    const VideoInfo_t &s = r.samples[59];
    QCOMPARE(s.gpsTime, QStringLiteral("09:06:02  05/07/2024"));
    QCOMPARE(s.runTime, s.gpsTime);
    QCOMPARE(s.latitudeDec, QString::number(trk[59].latitude, 'g', 9));
    QCOMPARE(s.longitudeDec, QString::number(trk[59].longitude, 'g', 9));
    QCOMPARE(s.speedKmh, double(float(trk[59].speedKmh)));
    QCOMPARE(s.altitude, float(trk[59].altitude));
    QCOMPARE(s.gsensorZ, 1.0f);
    // The exported record has no course, so the heading comes from neighbouring positions and the
    // first sample shows 0.
    QCOMPARE(r.samples[0].heading, QStringLiteral("0"));
    QCOMPARE(r.samples[1].direction, QStringLiteral("NE"));
}

void TestDashcamInfo::exportedRecordFields_data()
{
    QTest::addColumn<QByteArray>("record");
    QTest::addColumn<QStringList>("expected"); // latDMS lat latDec lonDMS lon

    // The record is a row of fields with 14 characters each: time, latitude, longitude, speed,
    // altitude and three g-sensor values, 112 bytes in all. With the 9 bytes of the separator that
    // makes the 121 bytes per record used in the size calculations further down.
    const QByteArray t = "20240705090503";
    const QByteArray rest = "45.60000000000123.4000015258" + QByteArray(42, '0');
    // .8688 degrees are 52.128 minutes, and .128 minutes are 7.68 seconds, rounded to 08. The
    // letter already tells the direction, so the text leaves out the minus sign that the number
    // keeps.
    QTest::newRow("south west") << t + "S-33.868800000" + "W-151.20930000" + rest
                                << QStringList{"S 33" + kDms + "52' 08\"", "-33.8688", "-33.8688",
                                               "W 151" + kDms + "12' 33\"", "-151.2093"};
    // The digits carry no minus sign here, yet the latitude has to be negative: the letter S
    // decides and not the sign in the field.
    QTest::newRow("letter decides") << t + "S33.8688000000" + "E151.209300000" + rest
                                    << QStringList{"S 33" + kDms + "52' 08\"", "-33.8688", "-33.8688",
                                                   "E 151" + kDms + "12' 33\"", "151.2093"};
    QTest::newRow("rounded up to a degree")
        << t + "N0.99999000000" + "E0.00000000000" + rest
        << QStringList{"N 1" + kDms + "00' 00\"", "0.99999", "0.99999", "E 0" + kDms + "00' 00\"", "0"};
    QTest::newRow("no fix") << t + "N0.00000000000" + "S0.00000000000" + rest
                            << QStringList{"N 0" + kDms + "00' 00\"", "0", "0", "S 0" + kDms + "00' 00\"",
                                           "0"};
    QTest::newRow("empty") << QByteArray()
                           << QStringList{" 0" + kDms + "00' 00\"", "0", "0", " 0" + kDms + "00' 00\"", "0"};
}

void TestDashcamInfo::exportedRecordFields()
{
    QFETCH(QByteArray, record);
    QFETCH(QStringList, expected);
    DashcamInfo info;
    QVector<QByteArray> records{record};
    VideoInfoMap map;
    VideoInfoList samples;
    info.info2videoInfo_movatek_trim(records, map, samples);
    const VideoInfo_t &s = samples[0];
    QCOMPARE(s.latitudeDMS, expected[0]);
    QCOMPARE(s.latitude, expected[1].toDouble());
    QCOMPARE(s.latitudeDec, expected[2]);
    QCOMPARE(s.longitudeDMS, expected[3]);
    QCOMPARE(s.longitude, expected[4].toDouble());
    if (!record.isEmpty()) {
        // Speed and altitude pass through a single before they are stored, so the expected value
        // is the double of 45.6f and not 45.6.
        QCOMPARE(s.speedKmh, double(45.6f));
        QCOMPARE(s.speedMph, double(45.6f) * 0.621371192);
        QCOMPARE(s.altitude, 123.4f);
        QCOMPARE(s.gpsTime, QStringLiteral("09:05:03  05/07/2024"));
    } else {
        QCOMPARE(s.gpsTime, QString());
        QCOMPARE(s.runTime, QString());
    }
}

void TestDashcamInfo::exportedBlockEdges()
{
    DashcamInfo info;
    QVector<QByteArray> records;
    const QByteArray m(22, 'C');

    // A file shorter than the window of 200 000 bytes is read whole.
    QVERIFY(writeBytes(path("short.mp4"), QByteArray(199999 - 40, 'x') + m + "GPSDATA--abc"));
    QVERIFY(info.getFileInfo_novatek_trim(path("short.mp4"), records));
    QCOMPARE(records, QVector<QByteArray>{"abc"});

    // 1 652 records (and the tag) fill the window; one more, and the header lies before it.
    for (int seconds : {1652, 1653}) {
        QVERIFY(writeExportedFile(path("fits.mp4"), map(track(seconds), exportedRecord)));
        QCOMPARE(readFile(path("fits.mp4")).samples.size(), seconds);
    }
    // A block without its header: one empty sample, as for a file without a block.
    overwrite(path("fits.mp4"), QFileInfo(path("fits.mp4")).size() - 1653 * 121 - 36 - 22, "X");
    const Read r = readFile(path("fits.mp4"));
    // One damaged byte in the marker makes the whole block unreadable. The reader does not report
    // an error for it but gives a single sample with empty fields, so a sample count of 1 does not
    // prove that telemetry was found.
    QCOMPARE(r.samples.size(), 1);
    QCOMPARE(r.samples[0].latitudeDMS, " 0" + kDms + "00' 00\"");

    // Records spread over several lines are all found; the marker at the end gives one empty record.
    const struct {
        QByteArray block;
        QVector<QByteArray> records;
    } rows[] = {{m + "GPSDATA--r\n1GPSDATA--r2\nGPSDATA--\nr3tag", {"r\n1", "r2\n", "\nr3tag"}},
                {m, {QByteArray()}},
                {m + "GPS", {QByteArray()}},
                {"no marker here", {QByteArray()}}};
    // The result is true in all four cases, even with no marker in the file. Only the content of
    // the records tells them apart.
    for (const auto &row : rows) {
        QVERIFY(writeBaseFile(path("edge.mp4"), 200000));
        appendBytes(path("edge.mp4"), row.block);
        records.clear();
        QVERIFY(info.getFileInfo_novatek_trim(path("edge.mp4"), records));
        QCOMPARE(records, row.records);
    }
}

void TestDashcamInfo::exportedLongAndShortBlocks()
{
    // Blocks of any length an export writes read back whole: three hours of one file, six
    // hours of a trip, and a short clip of 150 000 bytes in all.
    const struct {
        int seconds;
        QByteArray tag;
        qint64 fileSize; // 0: a video part of 5 MB before the block
        int type;
    } rows[] = {{3 * 3600, exportedSingleTag(), 0, DeviceTrim},
                {6 * 3600, exportedGroupTag("PLNX605E"), 0, DevicePLNX605E},
                {20, exportedSingleTag(), 150000, DeviceTrim}};
    // At 121 bytes per record three hours are about 1.3 MB and six hours about 2.6 MB, many times
    // the window of 200 000 bytes. The 20-second clip covers the other end, a file smaller than
    // the window.
    for (const auto &row : rows) {
        const QVector<Sample> trk = track(row.seconds);
        const QByteArray block = exportedBlock(map(trk, exportedRecord), row.tag);
        const QString file = path("export.mp4");
        QVERIFY(writeBaseFile(file, row.fileSize ? row.fileSize - block.size() : 5000000));
        appendBytes(file, block);
        if (row.fileSize)
            QCOMPARE(QFileInfo(file).size(), row.fileSize);

        const Read r = readFile(file);
        // The trip carries the name of a Novatek camera and keeps that type, but its telemetry is
        // still read from the exported block, because the group flag comes first.
        QCOMPARE(r.type, row.type);
        QCOMPARE(r.samples.size(), row.seconds);
        QVERIFY(r.records.last().endsWith(row.tag));
        for (int i = 0; i < row.seconds; ++i) {
            const VideoInfo_t &s = r.samples.at(i);
            if (s.gpsTime != trk.at(i).time.toString(QStringLiteral("hh:mm:ss  dd/MM/yyyy")) ||
                s.latitudeDec != QString::number(trk.at(i).latitude, 'g', 9) ||
                s.longitudeDec != QString::number(trk.at(i).longitude, 'g', 9))
                QFAIL(
                    qPrintable(QStringLiteral("%1 s, sample %2: %3").arg(row.seconds).arg(i).arg(s.gpsTime)));
        }
    }
}

void TestDashcamInfo::exportedBlockWorkIsLinear()
{
    // Blocks of about 1 MB made to make a record search start over and over (a separator
    // that never comes back, behind thousands of lines): the work stays a small multiple
    // of the bytes in play, as for a real block of that size.
    const QByteArray m(22, 'C');
    // About 100 000 lines of 10 bytes. If the search for the next separator began again at each
    // line, the work would grow with the square of the block and not with its length.
    QByteArray lines;
    while (lines.size() < 1000000)
        lines += "xxxxxxxxx\n";
    // Separators with nothing between them: 111 112 of them are needed to reach 1 000 000 bytes,
    // and each counts as an empty record.
    QByteArray empties;
    while (empties.size() < 1000000)
        empties += "GPSDATA--";
    const QByteArray noLineFeed(1000000, 'x');
    const QByteArray tag = exportedSingleTag();
    const struct {
        const char *name;
        QByteArray block;
        int records;
    } rows[] = {
        {"separator never back, short lines", m + "ABCDEFGHI" + lines + tag, 1},
        {"separator never back, no line feed", m + "GPSDATA--" + noLineFeed + tag, 1},
        {"separator with its line feed", m + "GPSDATA\nxx" + lines + tag, 1},
        {"separator of marker bytes", m + QByteArray(1000000, 'C'),
         22222}, // the window: a record every 9 bytes
        {"empty records", m + empties + tag, 111112},
        {"real block of 3 hours", exportedBlock(map(track(3 * 3600), exportedRecord)), 3 * 3600},
    };
    for (const auto &row : rows) {
        const QString file = path("crafted.mp4");
        QVERIFY(writeBaseFile(file, 300000));
        appendBytes(file, row.block);
        DashcamInfo info;
        QVector<QByteArray> records;
        QVERIFY2(info.getFileInfo_novatek_trim(file, records), row.name);
        QVERIFY2(
            records.size() == row.records,
            qPrintable(QStringLiteral("%1: %2 records").arg(QLatin1String(row.name)).arg(records.size())));
        // The block, the window before it and one backward read of 1 MiB, each looked at
        // a few times.
        const qint64 inPlay = row.block.size() + 200000 + 1024 * 1024;
        // The work is measured in bytes examined and not in time, so the result does not depend on
        // the machine. For a 1 MB block about 2.25 million bytes are in play, which puts the limit
        // near 13.5 million, while restarting at each of the 100 000 lines would need billions.
        // The check for more than 0 makes sure that the counter is running at all.
        QVERIFY2(info.examinedBytes > 0 && info.examinedBytes < 6 * inPlay,
                 qPrintable(QStringLiteral("%1: %2 bytes examined for %3 in play")
                                .arg(QLatin1String(row.name))
                                .arg(info.examinedBytes)
                                .arg(inPlay)));
        if (row.records == 1)
            QVERIFY2(records.last().endsWith(tag), row.name);
    }

    // More records than 48 hours hold: the reading stops there.
    QByteArray many = m;
    // The 22 marker bytes count towards the length, so the loop ends with 8 records more than
    // maxSamples, enough to show that the list is cut at exactly the limit.
    while (many.size() < (DashcamInfo::maxSamples + 10) * 9)
        many += "GPSDATA--";
    QVERIFY(writeBaseFile(path("crafted.mp4"), 300000));
    appendBytes(path("crafted.mp4"), many);
    DashcamInfo info;
    QVector<QByteArray> records;
    QVERIFY(info.getFileInfo_novatek_trim(path("crafted.mp4"), records));
    QCOMPARE(records.size(), DashcamInfo::maxSamples);
}

void TestDashcamInfo::groupFilesUseExportedBlock_data()
{
    QTest::addColumn<QByteArray>("family");
    QTest::addColumn<int>("type");
    QTest::newRow("novatek series") << QByteArray("NovatekSeries") << int(DeviceNovatekGroup);
    QTest::newRow("icatch series") << QByteArray("iCatchSeries") << int(DeviceICatchGroup);
    QTest::newRow("PLNX605E") << QByteArray("PLNX605E") << int(DevicePLNX605E);
    QTest::newRow("Novatek5x") << QByteArray("Novatek5x") << int(DeviceNovatek5x);
    QTest::newRow("K90") << QByteArray("K90") << int(DeviceK90);
    QTest::newRow("Q7") << QByteArray("Q7") << int(DeviceQ7);
    QTest::newRow("trim") << QByteArray("trim") << int(DeviceTrim);
}

void TestDashcamInfo::groupFilesUseExportedBlock()
{
    QFETCH(QByteArray, family);
    QFETCH(int, type);
    // The records and the block are the same in all rows; only the name in the tag changes. The
    // name has to decide the type, and the word "group" has to send all of them to the
    // exported-block reader, even types whose own files are laid out differently.
    QVERIFY(writeExportedFile(path("group.mp4"), map(track(12), exportedRecord), exportedGroupTag(family)));
    const Read r = readFile(path("group.mp4"));
    QCOMPARE(r.type, type);
    QVERIFY(r.group);
    QCOMPARE(r.samples.size(), 12);
    QCOMPARE(r.samples[11].gpsTime, QStringLiteral("09:05:14  05/07/2024"));
}

// ---------------------------------------------------------------------------------------

void TestDashcamInfo::hostileFilesEndCleanly()
{
    // Inputs that once crashed or hung a reader, or that aim at one: each must finish
    // with a clear result. Regression inputs from fuzzing live in tests/core/data.
    QVector<QPair<QString, QByteArray>> inputs;
    const QDir data(QFINDTESTDATA("data"));
    for (const QFileInfo &fi : data.entryInfoList(QDir::Files))
        if (fi.fileName() != QLatin1String("README.md")) {
            QFile f(fi.filePath());
            QVERIFY(f.open(QIODevice::ReadOnly));
            inputs.append({fi.fileName(), f.readAll()});
        }

    QByteArray huge(60000, '\0');
    // The last 20 bytes of the file are a chunk table that claims 4 294 967 295 entries and has
    // room for two. Reserving memory for the stated count, or looping up to it, would fail here.
    huge.replace(60000 - 20, 20,
                 "stco" + QByteArray(4, '\0') + QByteArray(4, '\xFF') + QByteArray(8, '\xFF'));
    inputs.append({"stco with a huge count", huge});
    QByteArray zeros(300000, '\0');
    // The two bytes behind the marker become the separator, here two zeros, and nearly everything
    // that follows is zeros too. The block then consists of separators only.
    zeros.replace(250000, 22, QByteArray(22, 'U'));
    inputs.append({"icatch separator of zeros", zeros + "\nICAT6500\n"});
    QByteArray ctrail(300000, 'C');
    inputs.append({"all marker bytes", ctrail + "inf....trim...."});
    QByteArray garbage(250000, '\0');
    // A formula instead of random numbers, so the bytes are the same in every run. The product
    // stays within an int for this size: 249 999 * 7919 is about 1.98 thousand million. An index
    // above 271 181 would overflow.
    for (int i = 0; i < garbage.size(); ++i)
        garbage[i] = char((i * 7919) ^ (i >> 3));
    inputs.append({"garbage", garbage + "\nPLNX605E" + garbage.left(40000)});
    QByteArray ff(190000, '\xFF');
    // The marker and the bytes behind it lie near the start, and the tag is placed after offset
    // 1500, so this input is meant for the reader that works from the head of the file.
    inputs.append({"icatch head with ff", QByteArray(1600, 'x') + "\nICAT6500\n" + QByteArray(22, 'U') + ff});

    for (const auto &in : inputs) {
        const QString file = path("hostile.bin");
        QVERIFY(writeBytes(file, in.second));
        // The value is used twice: as the family question to getVideoInfo, and below as the
        // readFromHead flag that is normally set by recognition. Both readings of the iCatch block
        // are tried that way on every input.
        for (bool head : {false, true}) {
            DashcamInfo info;
            VideoInfoMap m;
            VideoInfoList s;
            QVector<QByteArray> r;
            QByteArray a, b, c;
            const int type = info.getVideoInfo(file, m, s, r, &a, &b, &c, head);
            // The range also holds for the family answers 0 and 1, so one check covers both
            // passes.
            QVERIFY2(type >= 0 && type <= DeviceUnknown, qPrintable(in.first));
            QVERIFY2(s.size() <= DashcamInfo::maxSamples + 1, qPrintable(in.first));
            // every reader runs on every input, whatever the file claims to be
            info.readFromHead = head;
            // No values are checked from here on. What counts is that each reader returns at all,
            // and that the decoders accept whatever records the first stage produced. The record
            // list is cleared before each reader, while map and samples keep growing.
            for (int t = DeviceNovatek; t <= DeviceNovatek5x; ++t) {
                QByteArray table;
                r.clear();
                if (info.getFileInfo_novatek(DeviceType(t), file, table, r))
                    info.info2videoInfo_novatek(DeviceType(t), r, m, s);
            }
            r.clear();
            if (info.getFileInfo_icatch(file, r, &a, &b, &c))
                info.info2videoInfo_icatch(DeviceQ7, r, m, s);
            r.clear();
            if (info.getFileInfo_novatek_trim(file, r))
                info.info2videoInfo_movatek_trim(r, m, s);
            info.getFileInfo_tsFile(file, m, s);
        }
    }
}

// ---------------------------------------------------------------------------------------

void TestDashcamInfo::secondsNeverShowSixty_data()
{
    // The reader and its latitude field: the iCatch record's 9 characters, the exported
    // block's 14, or the Novatek or transport-stream record's NMEA value (as a single).
    QTest::addColumn<QString>("reader");
    QTest::addColumn<QByteArray>("field");
    QTest::addColumn<QString>("dms");

    // Two ways of reaching the same limit. 59.5 seconds become 60 when rounded and have to turn
    // into a full minute, so 52 degrees 59.9933 minutes must read 53 degrees 0 minutes. Truncation
    // stays at 59: the largest single below 5231 is 5230.99951, and .99951 of a minute is 59.97
    // seconds.
    const struct {
        const char *name;
        const char *reader;
        QByteArray field;
        const char *dms;
    } rows[] = {
        // Readers that round the seconds half up carry a 60 into the minutes and on into
        // the degrees.
        {"59.4\"", "icatch", "N52309900", "N 52°30' 59\""},
        {"59.5\"", "icatch", "N52309917", "N 52°31' 0\""},
        {"59' 59.6\"", "icatch", "S52599933", "S 53°00' 0\""},
        {"0.0\"", "icatch", "N52310000", "N 52°31' 0\""},
        {"longitude 59' 59.6\"", "icatch", "E008599933", "E 009°00' 0\""},
        {"89° 59' 59.99\"", "icatch", "N89599999", "N 90°00' 0\""},
        {"59.4\"", "exported", "N52.5165000000", "N 52°30' 59\""},
        {"59.5\"", "exported", "N52.5165277778", "N 52°31' 00\""},
        {"59.53\"", "exported", "N52.5165364583", "N 52°31' 00\""},
        {"59' 59.6\"", "exported", "S-52.999888889", "S 53°00' 00\""},
        {"0.0\"", "exported", "N52.5166666667", "N 52°31' 00\""},
        {"under a degree", "exported", "N0.99999000000", "N 1°00' 00\""},
        {"179° 59' 59.6\"", "exported", "W179.999888889", "W 180°00' 00\""},
        // Readers that truncate the seconds never reach 60, not even with the largest
        // single below a whole minute.
        {"59.4\"", "novatek", "5230.99", "N 52°30' 59\""},
        {"59.5\"", "novatek", "5230.991667", "N 52°30' 59\""},
        {"59' 59.6\"", "novatek", "5259.99333", "N 52°59' 59\""},
        {"0.0\"", "novatek", "5231", "N 52°31' 0\""},
        {"below 52° 31'", "novatek", QByteArray::number(double(std::nextafter(5231.0f, 0.0f)), 'g', 9),
         "N 52°30' 59\""},
        {"below 0° 01'", "novatek", QByteArray::number(double(std::nextafter(1.0f, 0.0f)), 'g', 9),
         "N °00' 59\""},
        {"59.5\"", "ts", "5230.991667", "N 52°30' 59\""},
        {"59' 59.6\"", "ts", "5259.99333", "N 52°59' 59\""},
        {"below 0° 01'", "ts", QByteArray::number(double(std::nextafter(1.0f, 0.0f)), 'g', 9), "N °00' 59\""},
    };
    for (const auto &row : rows)
        QTest::addRow("%s %s", row.reader, row.name)
            << QString::fromLatin1(row.reader) << row.field << QString::fromUtf8(row.dms);
}

void TestDashcamInfo::secondsNeverShowSixty()
{
    QFETCH(QString, reader);
    QFETCH(QByteArray, field);
    QFETCH(QString, dms);
    // A field with the letter E or W is the record's longitude, any other its latitude.
    const bool longitude = field.startsWith('E') || field.startsWith('W');
    DashcamInfo info;
    VideoInfoMap map;
    VideoInfoList samples;
    if (reader == "icatch") {
        // The coordinate that is not under test is filled with zeros of the right length, since
        // fields are found by position and a shorter one would shift whatever follows.
        const QByteArray lat = longitude ? "N00000000" : field, lon = longitude ? field : "E000000000";
        QVector<QByteArray> records{"20240705090503" + QByteArray(16, '0') + lat + lon};
        info.info2videoInfo_icatch(DeviceK90, records, map, samples);
    } else if (reader == "exported") {
        const QByteArray lat = longitude ? "N0.00000000000" : field,
                         lon = longitude ? field : "E0.00000000000";
        QVector<QByteArray> records{"20240705090503" + lat + lon};
        info.info2videoInfo_movatek_trim(records, map, samples);
    } else if (reader == "novatek") {
        NovatekRecord r;
        // Nine significant digits are enough to get back exactly the same single, so the values
        // just below a whole minute survive the way through text.
        r.lat = field.toFloat();
        QVector<QByteArray> records{novatekRecordBytes(r, DevicePLNX604E)};
        info.info2videoInfo_novatek(DevicePLNX604E, records, map, samples);
    } else {
        TsRecord r;
        r.lat = field.toFloat();
        // The packet is given straight to the decoder, so no gate packet is needed. The clock
        // starts out null, as for the first packet of a file.
        QDateTime clock;
        info.info2videoInfo_tsFile(tsTelemetryPacket(r), 0, clock, samples);
    }
    QCOMPARE(samples.size(), 1);
    QCOMPARE(longitude ? samples[0].longitudeDMS : samples[0].latitudeDMS, dms);
}

void TestDashcamInfo::telemetryAppendedToRealClip()
{
    const QString ffmpeg = QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
    // The test needs an external program, so on a machine without it the test is reported as
    // skipped and not as failed.
    if (ffmpeg.isEmpty())
        QSKIP("ffmpeg is not installed");
    const QString clip = path("clip.mp4");
    QProcess p;
    // The picture is generated by ffmpeg itself, so no video file has to be kept with the tests:
    // three seconds at 10 frames per second, as long as the track of three samples.
    p.start(ffmpeg, {"-v", "error", "-y", "-f", "lavfi", "-i", "testsrc=size=160x120:rate=10:duration=3",
                     "-c:v", "mpeg4", "-q:v", "20", clip});
    // False when the program does not start or takes longer than a minute; the exit code is looked
    // at only after this, since it means nothing before the process has ended.
    QVERIFY(p.waitForFinished(60000));
    QCOMPARE(p.exitCode(), 0);

    const QVector<Sample> trk = track(3);
    for (int kind = 0; kind < 3; ++kind) {
        const QString file = path(QStringLiteral("clip%1.mp4").arg(kind));
        // QFile::copy does not overwrite and returns false if the target exists, so an older file
        // has to go first.
        QFile::remove(file);
        QVERIFY(QFile::copy(clip, file));
        // The copy takes over the permissions of its source, and the telemetry has to be appended
        // to it, so write access is set explicitly.
        QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
        if (kind == 0)
            QVERIFY(appendNovatekTelemetry(file, DevicePLNX604E, novatekRecords(trk, DevicePLNX604E), 200));
        else if (kind == 1)
            QVERIFY(appendExportedBlock(file, map(trk, exportedRecord)));
        else
            QVERIFY(appendICatchBlock(file, map(trk, icatchPlain), "ICAT6500"));
        // Read without outputs, so the iCatch file keeps the data of its last record. With the
        // trailer asked for, the check of the third time would fail for that kind.
        const Read r = readFile(file);
        QCOMPARE(r.samples.size(), 3);
        QCOMPARE(r.samples[2].gpsTime, QStringLiteral("09:05:05  05/07/2024"));

        // The clip still decodes from start to end.
        QProcess check;
        // Decodes the whole file and throws the frames away. This checks the other side of the
        // bargain: the added telemetry must not spoil the file for an ordinary player.
        check.start(ffmpeg, {"-v", "error", "-i", file, "-f", "null", "-"});
        QVERIFY(check.waitForFinished(60000));
        QCOMPARE(check.exitCode(), 0);
    }
}

// Starts the tests with a QCoreApplication, so no display is needed. The include below is required
// because the class with Q_OBJECT is defined in this source file and its generated code has to be
// compiled together with it.
QTEST_GUILESS_MAIN(TestDashcamInfo)
#include "tst_dashcaminfo.moc"
