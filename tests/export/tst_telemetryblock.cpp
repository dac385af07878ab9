/*
 * Checks the telemetry blocks of TelemetryBlockWriter byte by byte, from a single 14-character
 * field up to the block of a whole trip. The early tests fix the field, number and record formats
 * with literal bytes. The later ones build their expected blocks with appendRecord through
 * records(), so they check which records are chosen, in what order, and what stands around them,
 * and they rely on recordLayout for the bytes of a record. Trip tests write small camera files
 * into a temporary folder and read them back through DashcamInfo, the same reader that tripBlock
 * is given.
 */
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <cstring>
#include <limits>

#include "camerafixtures.h"
#include "dashcaminfo.h"
#include "telemetryblockwriter.h"

using namespace TelemetryBlockWriter;

namespace {

// A sample as the readers produce it, at `second` seconds after 09:05:03 on 5 July 2024.
VideoInfo_t sampleAt(int second, double latitude = 37.390945, double longitude = -121.95)
{
    VideoInfo_t s;
    // Only the time of day moves on; the date stays 5 July 2024, so a `second` that passes
    // midnight would wrap to the start of the same day.
    const QDateTime t(QDate(2024, 7, 5), QTime(9, 5, 3).addSecs(second));
    s.runTime = t.toString("hh:mm:ss  dd/MM/yyyy");
    s.gpsTime = s.runTime;
    // Only the hemisphere letter matters here, as a record takes that letter from the DMS text and
    // the digits from the decimal text. The degrees can therefore stay zero.
    const auto dms = [](double v, char pos, char neg) {
        return QString(QChar(v < 0 ? neg : pos)) + " 00°00' 00\"";
    };
    s.latitude = latitude + 0.0001 * second;
    s.longitude = longitude + 0.0001 * second;
    s.latitudeDMS = dms(s.latitude, 'N', 'S');
    s.longitudeDMS = dms(s.longitude, 'E', 'W');
    // Nine significant digits keep the 0.0001 step visible: longitude -121.95 becomes -121.9499
    // one second later, so neighbouring records differ in their position too.
    s.latitudeDec = QString::number(s.latitude, 'g', 9);
    s.longitudeDec = QString::number(s.longitude, 'g', 9);
    s.speedKmh = 40 + second % 20;
    s.altitude = float(100 + 0.5 * second);
    s.gsensorX = 0.01f * (second % 7);
    s.gsensorY = -0.02f * (second % 5);
    s.gsensorZ = 1.0f;
    return s;
}

// Index i holds second i, which lets the tests use a start second directly as the index of the
// expected first record.
QVector<VideoInfo_t> samples(int count)
{
    QVector<VideoInfo_t> out;
    for (int i = 0; i < count; ++i)
        out.append(sampleAt(i));
    return out;
}

// Takes the half-open range [first, end), so records(s, 50, 60) gives ten records. `end` must not
// exceed the size, because at() does not clamp.
QByteArray records(const QVector<VideoInfo_t> &from, int first, int end)
{
    QByteArray out;
    for (int i = first; i < end; ++i)
        appendRecord(out, from.at(i));
    return out;
}

QString toolkitText(double x)
{
    return QString::number(x, 'f', 12);
}

// appendFixed12 appends to its buffer, so each call starts with an empty one to get the text of
// this number alone.
QString fastText(double x)
{
    QByteArray out;
    appendFixed12(out, x);
    return QString::fromLatin1(out);
}

} // namespace

// Qt Test runs the private slots in the order of their declaration, and a slot ending in _data
// supplies the rows for the slot of the same name without that ending. A new test must be declared
// here as a private slot to be run at all.
class TestTelemetryBlock : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void textFields_data();
    void textFields();
    void numberFields_data();
    void numberFields();
    void fastFormatterMatchesTheToolkit_data();
    void fastFormatterMatchesTheToolkit();
    void fastFormatterOnManyValues();
    void recordLayout();
    void shortFieldsArePlaceholders_data();
    void shortFieldsArePlaceholders();
    void argumentValues_data();
    void argumentValues();
    void stepBlocks_data();
    void stepBlocks();
    void icatchCopy();
    void tripMarkers();
    void tripAcrossFiles();
    void tripEdges();
    void tripOfThePictureInPictureMix_data();
    void tripOfThePictureInPictureMix();

private:
    // Gives an empty string when the file could not be written. `startOffset` counts seconds from
    // 09:00:00, so consecutive files can continue one another's clock.
    QString novatekFile(const QString &name, int type, int seconds, int startOffset = 0);

    // Shared by all tests of the class and removed with it. File names must differ between tests,
    // hence the prefixes t and e.
    QTemporaryDir m_dir;
};

void TestTelemetryBlock::initTestCase()
{
    // A failure in initTestCase makes Qt Test skip the remaining tests, so none of them runs
    // without a folder to write to.
    QVERIFY(m_dir.isValid());
}

QString TestTelemetryBlock::novatekFile(const QString &name, int type, int seconds, int startOffset)
{
    using namespace CameraFixtures;
    const QVector<Sample> t = track(seconds, QDateTime(QDate(2024, 7, 5), QTime(9, 0).addSecs(startOffset)));
    const QVector<QByteArray> recs = novatekRecords(t, type);
    const QString path = m_dir.filePath(name);
    if (!writeNovatekFile(path, type, recs, 512))
        return QString();
    return path;
}

void TestTelemetryBlock::textFields_data()
{
    // The rule behind the rows: add a point if the text has none, fill with zeros to 14
    // characters, and cut whatever is longer. "12" gets a point and 11 zeros.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("field");
    QTest::newRow("north") << "N24.1234567" << QByteArray("N24.1234567000");
    QTest::newRow("south") << "S33.8688" << QByteArray("S33.8688000000");
    QTest::newRow("no point yet") << "12" << QByteArray("12.00000000000");
    QTest::newRow("letter alone") << "N" << QByteArray("N.000000000000");
    QTest::newRow("empty") << "" << QByteArray(".0000000000000");
    QTest::newRow("exactly 14") << "E151.209312345" << QByteArray("E151.209312345");
    // Cut, not rounded: the first dropped digit is 8, yet the last one kept stays 7.
    QTest::newRow("cut to 14") << "W121.9512345678901" << QByteArray("W121.951234567");
    QTest::newRow("13 without point") << "1234567890123" << QByteArray("1234567890123.");
}

void TestTelemetryBlock::textFields()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, field);
    QCOMPARE(fillUp14(text), field);
}

void TestTelemetryBlock::numberFields_data()
{
    // A number is written with 12 decimals first and then cut to 14 characters. 12.5 gives 15
    // characters and loses its last zero, while 0 fits exactly. A minus sign takes up one of the
    // 14 places.
    QTest::addColumn<double>("value");
    QTest::addColumn<QByteArray>("field");
    QTest::newRow("12.5") << 12.5 << QByteArray("12.50000000000");
    QTest::newRow("0") << 0.0 << QByteArray("0.000000000000");
    QTest::newRow("-3.25") << -3.25 << QByteArray("-3.25000000000");
    QTest::newRow("1234.5") << 1234.5 << QByteArray("1234.500000000");
    QTest::newRow("0.03 widened from single") << double(0.03f) << QByteArray("0.029999999329");
    // Shows both steps: the single-precision value is 123.40000152587890625, its 12 decimals are
    // 123.400001525879, and the cut leaves 123.4000015258. Rounding to the field width would end
    // in 9.
    QTest::newRow("123.4 widened from single") << double(123.4f) << QByteArray("123.4000015258");
    QTest::newRow("negative zero") << -0.0 << QByteArray("0.000000000000");
    // The field width wins over the magnitude: only the first 14 digits are left, and the decimal
    // point is cut away with the rest.
    QTest::newRow("huge is cut") << 1e20 << QByteArray("10000000000000");
    // Values without a decimal form become a zero field, so text such as "nan" never breaks the
    // fixed width.
    QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << QByteArray("0.000000000000");
    QTest::newRow("infinite") << std::numeric_limits<double>::infinity() << QByteArray("0.000000000000");
    QTest::newRow("minus infinite") << -std::numeric_limits<double>::infinity()
                                    << QByteArray("0.000000000000");
}

void TestTelemetryBlock::numberFields()
{
    QFETCH(double, value);
    QFETCH(QByteArray, field);
    QCOMPARE(fillUp14(value), field);
}

void TestTelemetryBlock::fastFormatterMatchesTheToolkit_data()
{
    QTest::addColumn<double>("value");
    // An exact tie shows which rounding rule is used. Here the 12th decimal is 2, so rounding half
    // to even keeps 2 and rounding half up gives 3. For 3 * tie, 0.0003662109375, the 12th decimal
    // is 7 and both rules give 8.
    const double tie = std::ldexp(1.0, -13); // 0.0001220703125: exactly half way at the 12th decimal
    const QList<QPair<const char *, double>> rows{
        {"zero", 0.0},
        {"negative zero", -0.0},
        {"tie", tie},
        {"negative tie", -tie},
        {"odd tie", 3 * tie},
        {"large tie", 1e6 + tie},
        {"rounds to negative zero", -1e-13},
        {"rounds up to the last digit", -6e-13},
        {"smallest", std::numeric_limits<double>::denorm_min()},
        {"largest", std::numeric_limits<double>::max()},
        {"lowest", std::numeric_limits<double>::lowest()},
        {"one third", 1.0 / 3},
        {"0.03f", double(0.03f)},
        {"speed", 45.6},
        {"2^53 + 2", 9007199254740994.0},
        {"1e21", 1e21},
        {"latitude", -33.8688},
    };
    for (const auto &row : rows)
        QTest::newRow(row.first) << row.second;
}

void TestTelemetryBlock::fastFormatterMatchesTheToolkit()
{
    QFETCH(double, value);
    QCOMPARE(fastText(value), toolkitText(value));
}

void TestTelemetryBlock::fastFormatterOnManyValues()
{
    // The fixed seed yields the same values on each run, so a reported mismatch can be reproduced.
    QRandomGenerator rng(20240705);
    int checked = 0;
    const auto check = [&](double x) {
        // Random bit patterns include infinities and NaN. They are left out here; numberFields
        // covers them at the level of the field.
        if (!std::isfinite(x))
            return;
        const QString fast = fastText(x), toolkit = toolkitText(x);
        // QFAIL returns from the lambda only, so the loop carries on with the next value and the
        // mismatch is not counted in `checked`.
        if (fast != toolkit)
            QFAIL(qPrintable(QString("%1: %2 instead of %3").arg(x, 0, 'g', 17).arg(fast, toolkit)));
        ++checked;
    };
    for (int i = 0; i < 20000; ++i) {
        check(rng.bounded(2000.0) - 1000.0);                                          // speeds, altitudes
        check(float(rng.bounded(8.0) - 4.0));                                         // G values in single
        // The shift leaves 44 bits, centred on zero by subtracting 2^43, so each value fits a
        // double exactly. An odd multiple of 2^-13 has a 5 as its 13th and last decimal, so about
        // half of these values are exact ties.
        check(std::ldexp(double(qint64(rng.generate64() >> 20)) - (1LL << 43), -13)); // multiples of 2^-13
        check((rng.bounded(2.0) - 1.0) * std::pow(10.0, rng.bounded(36) - 16));       // every magnitude
        quint64 bits = rng.generate64();
        double any;
        // Copying the bytes is the well-defined way to read an integer's bits as a double; a
        // pointer cast would break the aliasing rules.
        std::memcpy(&any, &bits, sizeof any);
        check(any); // any bit pattern
    }
    // Five values a round make 100000. Only the raw bit patterns can be non-finite, about one in
    // 2048 of them, so a count near 90000 would mean that the comparison is being skipped.
    QVERIFY(checked > 90000);
}

void TestTelemetryBlock::recordLayout()
{
    // The numeric latitude and longitude are left unset: the position fields must come from the
    // DMS and decimal texts.
    VideoInfo_t s;
    s.runTime = "09:05:03  05/07/2024";
    s.latitudeDMS = "S 33°52' 08\"";
    s.latitudeDec = "-33.8688";
    s.longitudeDMS = "E 151°12' 33\"";
    s.longitudeDec = "151.2093";
    s.speedKmh = 45.6;
    s.altitude = 123.4f;
    s.gsensorX = 0.03f;
    s.gsensorY = -0.5f;
    s.gsensorZ = 1.0f;
    QByteArray out;
    appendRecord(out, s);
    // The time is reordered to year, month, day, hour, minute, second. The position fields take
    // the letter from the DMS text and drop the minus sign of the decimal text, so "-33.8688" with
    // S becomes S33.8688 and zeros.
    QCOMPARE(out, QByteArray("GPSDATA--"
                             "20240705090503"
                             "S33.8688000000"
                             "E151.209300000"
                             "45.60000000000"
                             "123.4000015258"
                             "0.029999999329"
                             "-0.50000000000"
                             "1.000000000000"));
    // 9 bytes of tag and eight fields of 14 make 121, the record size that the block tests below
    // calculate with.
    QCOMPARE(out.size(), 121);
}

void TestTelemetryBlock::shortFieldsArePlaceholders_data()
{
    QTest::addColumn<QString>("runTime");
    QTest::addColumn<double>("speed");
    QTest::addColumn<QByteArray>("timeField");
    QTest::addColumn<QByteArray>("speedField");
    const double nan = std::numeric_limits<double>::quiet_NaN();
    QTest::newRow("good") << "23:59:59  31/12/2023" << 5.0 << QByteArray("20231231235959")
                          << QByteArray("5.000000000000");
    QTest::newRow("empty time") << "" << 5.0 << QByteArray(14, '0') << QByteArray("5.000000000000");
    QTest::newRow("no time") << "garbage" << 5.0 << QByteArray(14, '0') << QByteArray("5.000000000000");
    // This row and the next have the right pattern but name no real time or date, so a check of
    // the pattern alone would not be enough to pass.
    QTest::newRow("hour 25") << "25:00:00  01/01/2024" << 5.0 << QByteArray(14, '0')
                             << QByteArray("5.000000000000");
    QTest::newRow("30 February") << "10:00:00  30/02/2024" << 5.0 << QByteArray(14, '0')
                                 << QByteArray("5.000000000000");
    QTest::newRow("speed not a number")
        << "10:00:00  01/02/2024" << nan << QByteArray("20240201100000") << QByteArray("0.000000000000");
}

void TestTelemetryBlock::shortFieldsArePlaceholders()
{
    QFETCH(QString, runTime);
    QFETCH(double, speed);
    QFETCH(QByteArray, timeField);
    QFETCH(QByteArray, speedField);
    VideoInfo_t s = sampleAt(0);
    s.runTime = runTime;
    s.speedKmh = speed;
    // Set in each row, so the altitude's zero field is checked next to good and bad times alike.
    s.altitude = std::numeric_limits<float>::infinity();
    QByteArray out;
    appendRecord(out, s);
    // A bad value must not change the length, since the fields are found by their offset alone.
    QCOMPARE(out.size(), 121);
    QCOMPARE(out.mid(9, 14), timeField);
    // Three fields, time, latitude and longitude, come before the speed: 3 * 14 = 42. The altitude
    // follows at 56.
    QCOMPARE(out.mid(9 + 42, 14), speedField);
    QCOMPARE(out.mid(9 + 56, 14), QByteArray("0.000000000000"));
}

void TestTelemetryBlock::argumentValues_data()
{
    QTest::addColumn<QString>("arguments");
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<QString>("value");
    // The trailing blank is part of the text, as in the argument strings that stepBlocks uses.
    const QString cut = "-ss 247 -t 83 -vcodec copy -acodec copy ";
    QTest::newRow("-ss") << cut << QByteArray("-ss") << "247";
    QTest::newRow("-t") << cut << QByteArray("-t") << "83";
    QTest::newRow("last word") << "-ss 5 -t 9" << QByteArray("-t") << "9";
    // The value ends at the next single blank, so a second blank right after the key gives an
    // empty value. That differs from "-1", which stands for a key that is missing or has nothing
    // after it.
    QTest::newRow("two blanks: empty") << "-ss  5" << QByteArray("-ss") << "";
    QTest::newRow("key missing") << "-ss 5" << QByteArray("-t") << "-1";
    QTest::newRow("key at the very end") << "-an -ss" << QByteArray("-ss") << "-1";
    QTest::newRow("empty text") << "" << QByteArray("-ss") << "-1";
    QTest::newRow("empty key") << cut << QByteArray() << "-1";
}

void TestTelemetryBlock::argumentValues()
{
    QFETCH(QString, arguments);
    QFETCH(QByteArray, key);
    QFETCH(QString, value);
    QCOMPARE(getArgumentValue(arguments, key), value);
}

void TestTelemetryBlock::stepBlocks_data()
{
    QTest::addColumn<bool>("isInfo");
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("family");
    QTest::addColumn<int>("sampleCount");
    QTest::addColumn<QString>("arguments");
    QTest::addColumn<bool>("opened");
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("firstRecord");

    const QString cut = "-ss 247 -t 83 -vcodec copy -acodec copy ";
    // Both ends of the range count: -ss 247 -t 83 takes seconds 247 to 330, which is 84 records.
    // With 300 samples the range stops at 299 and 53 remain. The 22 is the header and the 36 the
    // closing marker.
    QTest::newRow("cut of 600 seconds") << true << 0 << 1 << 600 << cut << true << 22 + 84 * 121 + 36 << 247;
    QTest::newRow("cut of 300 seconds") << true << 0 << 1 << 300 << cut << true << 22 + 53 * 121 + 36 << 247;
    QTest::newRow("trip segment") << true << 1 << 1 << 600 << cut << true << 10222 << 247;
    QTest::newRow("inset segment") << true << 5 << 1 << 600 << cut << true << 10222 << 247;
    QTest::newRow("no range") << true << 0 << 1 << 600 << "-vtag xvid" << true << 58 << -1;
    // Seconds -2 to 1 are asked for and only 0 and 1 exist, so two records are written, starting
    // at index 0.
    QTest::newRow("negative start") << true << 0 << 1 << 600 << "-ss -2 -t 3" << true << 22 + 2 * 121 + 36
                                    << 0;
    // Without telemetry the block still has its header and marker, 22 + 36 = 58 bytes, and no
    // records.
    QTest::newRow("telemetry removed") << false << 0 << 1 << 600 << cut << true << 58 << -1;
    QTest::newRow("telemetry removed, join") << false << 7 << 1 << 600 << cut << true << 58 << -1;
    QTest::newRow("telemetry removed, other family") << false << 0 << 0 << 600 << cut << false << 0 << -1;
    // Opening the output and having bytes for it are separate results: from here on the output is
    // opened but the block is empty. A `firstRecord` of -1 means that no records are expected.
    QTest::newRow("transport stream") << true << 0 << 0 << 600 << cut << true << 0 << -1;
    QTest::newRow("inset join") << true << 6 << 1 << 600 << cut << true << 0 << -1;
    QTest::newRow("trip join: the caller's") << true << 3 << 1 << 600 << cut << true << 0 << -1;
    QTest::newRow("final: the caller's") << true << 7 << 1 << 600 << cut << true << 0 << -1;
}

void TestTelemetryBlock::stepBlocks()
{
    QFETCH(bool, isInfo);
    QFETCH(int, status);
    QFETCH(int, family);
    QFETCH(int, sampleCount);
    QFETCH(QString, arguments);
    QFETCH(bool, opened);
    QFETCH(int, size);
    QFETCH(int, firstRecord);

    InputTelemetry input;
    input.samples = samples(sampleCount);
    input.deviceFamily = family;
    const StepBlock block = stepBlock(isInfo, status, arguments, input);
    QCOMPARE(block.openOutput, opened);
    QCOMPARE(block.bytes.size(), size);
    if (size == 58)
        QCOMPARE(block.bytes, QByteArray(22, 'C') + "fmt....NOVATEK.....?inf....trim....?");
    if (firstRecord >= 0) {
        QVERIFY(block.bytes.startsWith(QByteArray(22, 'C') + "GPSDATA--"));
        QVERIFY(block.bytes.endsWith("fmt....NOVATEK.....?inf....trim....?"));
        // Takes the record count back out of the size, 10222 - 58 = 84 * 121, so the rows need not
        // state it separately.
        const int count = (size - 58) / 121;
        QCOMPARE(block.bytes.mid(22, count * 121), records(input.samples, firstRecord, firstRecord + count));
    }
}

void TestTelemetryBlock::icatchCopy()
{
    InputTelemetry input;
    // `samples` stays empty, so everything expected below can only come from the raw records and
    // the three parts around them.
    input.deviceFamily = 0;
    for (int i = 0; i < 10; ++i)
        input.rawRecords.append("rec" + QByteArray::number(i));
    input.header = QByteArray(22, 'U');
    input.separator = "##";
    input.trailer = "inf....VER1.0....XXXXXXXX";

    // -ss 2 -t 3: seconds 2 to 5, the separator between records and none after the last.
    StepBlock block = stepBlock(true, 0, "-ss 2 -t 3 -vcodec copy", input);
    // A separator also stands between the header and the first record, so each record is preceded
    // by one.
    QCOMPARE(block.bytes, QByteArray(22, 'U') + "##rec2##rec3##rec4##rec5inf....VER1.0....XXXXXXXX");
    // Beyond the records: those that exist.
    block = stepBlock(true, 0, "-ss 8 -t 10", input);
    // Seconds 8 to 18 are asked for, and the copy ends at record 9 with the trailer following as
    // usual.
    QCOMPARE(block.bytes, QByteArray(22, 'U') + "##rec8##rec9inf....VER1.0....XXXXXXXX");

    // Raw records without an iCatch block (the records of an exported trip file of an
    // iCatch camera type) are not copied bare into the output.
    input.header.clear();
    input.separator.clear();
    input.trailer.clear();
    block = stepBlock(true, 0, "-ss 2 -t 3", input);
    QVERIFY(block.openOutput);
    QVERIFY(block.bytes.isEmpty());
}

void TestTelemetryBlock::tripMarkers()
{
    // The types with a model name of their own. For the others the loop expects NovatekSeries from
    // 7 to 20 and iCatchSeries outside that range; running from 0 to 22 covers both sides of each
    // limit.
    const QMap<int, QByteArray> own{
        {3, "K90"},       {4, "PLNX606E"},  {6, "Q7"},         {9, "PLNX605E"}, {11, "PLNX608E"},
        {12, "PLNX607E"}, {16, "PLNX603E"}, {19, "Novatek5x"}, {20, "trim"},
    };
    for (int type = 0; type <= 22; ++type) {
        const QByteArray model = own.value(type, type >= 7 && type <= 20 ? "NovatekSeries" : "iCatchSeries");
        QCOMPARE(tripMarker(type), "fmt...." + model + ".....?inf....group....?");
    }
    // One marker written out in full, because the loop puts its expected text together from parts.
    QCOMPARE(tripMarker(19), QByteArray("fmt....Novatek5x.....?inf....group....?"));
}

void TestTelemetryBlock::tripAcrossFiles()
{
    // Seconds 50 to the end of file 2, all of file 3, seconds 0 to 9 of file 4; the
    // marker is that of file 4's type.
    GroupOutputSetting_t trip;
    // The two absent files stand before the start index, so the indexes must count positions in
    // the whole list. The offsets 0, 60 and 105 make the three real files one continuous drive of
    // 60, 45 and 60 seconds.
    trip.mainFiles << m_dir.filePath("absent-0.MOV") << m_dir.filePath("absent-1.MOV")
                   << novatekFile("t2.MOV", 7, 60, 0) << novatekFile("t3.MOV", 7, 45, 60)
                   << novatekFile("t4.MOV", 9, 60, 105);
    trip.mainStartIndex = 2;
    trip.mainEndIndex = 4;
    trip.startSecond = 50;
    trip.endSecond = 10;
    for (const QString &f : trip.mainFiles.mid(2))
        QVERIFY(!f.isEmpty());

    DashcamInfo reader;
    // Reads the expected samples with the reader that tripBlock also uses, so a difference in the
    // block comes from the choice of records and not from decoding.
    const auto read = [&reader](const QString &path) {
        QMap<QString, VideoInfo_t> map;
        QVector<VideoInfo_t> s;
        QVector<QByteArray> raw;
        reader.getVideoInfo(path, map, s, raw, nullptr, nullptr, nullptr, false);
        return s;
    };
    const QVector<VideoInfo_t> s2 = read(trip.mainFiles[2]), s3 = read(trip.mainFiles[3]),
                               s4 = read(trip.mainFiles[4]);
    QCOMPARE(s2.size(), 60);
    QCOMPARE(s3.size(), 45);

    int lastType = -1;
    const QByteArray block = tripBlock(trip, false, reader, &lastType);
    QCOMPARE(lastType, 9);
    const QByteArray expected = QByteArray(22, 'C') + records(s2, 50, 60) + records(s3, 0, 45) +
                                records(s4, 0, 10) + "fmt....PLNX605E.....?inf....group....?";
    // 10 + 45 + 10 = 65 records; the end second 10 is itself excluded, unlike the inclusive end of
    // stepBlock. The marker has 38 bytes with an 8-letter model name, and 39 with Novatek5x in
    // tripEdges.
    QCOMPARE(block.size(), 22 + 65 * 121 + 38);
    QCOMPARE(block, expected);
    // The first record is second 50 of file 2: 09:00:50.
    QCOMPARE(block.mid(22 + 9, 14), QByteArray("20240705090050"));
}

void TestTelemetryBlock::tripEdges()
{
    DashcamInfo reader;
    GroupOutputSetting_t trip;
    trip.mainFiles << novatekFile("e0.MOV", 19, 20) << m_dir.filePath("missing.MOV")
                   << novatekFile("e2.MOV", 19, 20);

    // Start after the end: nothing.
    trip.mainStartIndex = 2;
    trip.mainEndIndex = 1;
    // The result is wholly empty here, without even the 22-byte header.
    QVERIFY(tripBlock(trip, false, reader).isEmpty());

    // A file without telemetry in the middle adds no records; one that cannot be read
    // (deleted during the export) is named as the block's failure.
    trip.mainStartIndex = 0;
    trip.mainEndIndex = 2;
    trip.startSecond = 15;
    trip.endSecond = 3;
    QString failure;
    QByteArray block = tripBlock(trip, false, reader, nullptr, &failure);
    // Seconds 15 to 19 of the first file and 0 to 2 of the last. The unreadable file between them
    // is reported but does not stop the block from being completed.
    QCOMPARE(block.size(), 22 + (5 + 3) * 121 + 39);
    QVERIFY(block.endsWith("fmt....Novatek5x.....?inf....group....?"));
    QVERIFY2(failure.contains(m_dir.filePath("missing.MOV")), qPrintable(failure));
    QFile silent(m_dir.filePath("silent.MOV"));
    QVERIFY(silent.open(QIODevice::WriteOnly) && silent.write("no telemetry") > 0);
    // Closing writes out the buffered bytes before tripBlock opens the file by its name.
    silent.close();
    trip.mainFiles[1] = silent.fileName();
    // Removes the message of the previous call, so the empty string below is the result of this
    // one.
    failure.clear();
    QCOMPARE(tripBlock(trip, false, reader, nullptr, &failure).size(), 22 + (5 + 3) * 121 + 39);
    QCOMPARE(failure, QString());
    trip.mainFiles[1] = m_dir.filePath("missing.MOV");

    // A start file without telemetry still gives the header; an end index beyond the list
    // has no type of its own.
    trip.mainStartIndex = 1;
    trip.mainEndIndex = 5;
    trip.startSecond = 0;
    trip.endSecond = 100;
    // File 2 lies before the end index 5, so all its 20 seconds are taken. Its type 19 does not
    // decide the marker, which falls back to iCatchSeries because position 5 holds no file.
    block = tripBlock(trip, false, reader);
    QMap<QString, VideoInfo_t> map;
    QVector<VideoInfo_t> last;
    QVector<QByteArray> raw;
    reader.getVideoInfo(trip.mainFiles[2], map, last, raw, nullptr, nullptr, nullptr, false);
    QCOMPARE(last.size(), 20);
    QCOMPARE(block,
             QByteArray(22, 'C') + records(last, 0, 20) + "fmt....iCatchSeries.....?inf....group....?");
}

void TestTelemetryBlock::tripOfThePictureInPictureMix_data()
{
    QTest::addColumn<QByteArray>("family");
    QTest::addColumn<int>("records");
    QTest::addColumn<QByteArray>("marker");
    QTest::newRow("own marker") << QByteArray("Novatek5x") << 30
                                << QByteArray("fmt....Novatek5x.....?inf....group....?");
    // Type 1 has no marker of its own and lies outside the Novatek family's types.
    QTest::newRow("family marker") << QByteArray("NovatekSeries") << 30
                                   << QByteArray("fmt....iCatchSeries.....?inf....group....?");
}

void TestTelemetryBlock::tripOfThePictureInPictureMix()
{
    QFETCH(QByteArray, family);
    // This local hides the helper records(), which therefore cannot be called in this test.
    QFETCH(int, records);
    QFETCH(QByteArray, marker);

    // The mix carries what the joined main intermediate carries.
    QTemporaryDir work;
    QVERIFY(work.isValid());
    QVector<QByteArray> recs;
    for (const CameraFixtures::Sample &s : CameraFixtures::track(30))
        recs.append(CameraFixtures::exportedRecord(s));
    QVERIFY(CameraFixtures::writeExportedFile(work.filePath("temp2_main.mov"), recs,
                                              CameraFixtures::exportedGroupTag(family)));
    GroupOutputSetting_t trip;
    // QTemporaryDir::path() has no slash at its end, so one is added for the work folder.
    trip.workFolder = work.path() + "/";
    // With the mix flag set, the records come from temp2_main.mov in the work folder. This name
    // belongs to no file, so an attempt to read it would show up in `failure`.
    trip.mainFiles << "never read";
    DashcamInfo reader;
    QString failure;
    const QByteArray block = tripBlock(trip, true, reader, nullptr, &failure);
    QCOMPARE(failure, QString());
    // No range is set in `trip`, yet all 30 records are expected: the intermediate is taken whole.
    QCOMPARE(block.size(), 22 + records * 121 + marker.size());
    QVERIFY(block.startsWith(QByteArray(22, 'C')));
    QVERIFY(block.endsWith(marker));
    // 9 bytes of tag and two fields of 14, the time and the latitude, show that the records begin
    // with the first of the track.
    QCOMPARE(block.mid(22, 9 + 28), "GPSDATA--20240705090503N37.3909450000");
}

// Starts a QCoreApplication, so the tests need no display. The .moc include after it is needed
// because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestTelemetryBlock)
#include "tst_telemetryblock.moc"
