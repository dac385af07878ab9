// Trip metadata reader: record decoding, trip summary, track filling and the
// per-trip totals, on trip files written by the builder in tests/support.

#include "fixedtext.h"
#include "playbackinfo.h"
#include "tripfixtures.h"
#include "tripreference.h"

#include <QDir>
#include <QPointF>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <cstring>

using namespace TripFixtures;

namespace {

// Built from the code point, so the expected heading texts don't depend on the encoding the
// compiler assumes for this source.
const QString degree = QString(QChar(0x00B0));

// Goes through a text with 6 decimals and back, because the expected speeds are rounded that way
// before they are summed or compared. 60 km/h gives 37.2822 and 54 km/h gives 33.55398.
double mph(int kmh)
{
    return QString::number(kmh * 0.62137, 'f', 6).toDouble();
}

// A device that claims more data than it gives: after its data every read gives nothing.
class StallingDevice : public QIODevice
{
public:
    // Unbuffered keeps QIODevice from reading ahead into a buffer of its own, so requests reach
    // readData directly.
    explicit StallingDevice(QByteArray data) : m_data(std::move(data)) { open(ReadOnly | Unbuffered); }
    // A sequential device can't be sought, and its size says nothing about the length of the data,
    // so a reader has to rely on bytesAvailable and on what the reads return.
    bool isSequential() const override { return true; }
    bool atEnd() const override { return false; }
    // Stays 1000 above what is really left, even once the data is used up. A loop that trusts this
    // number instead of the result of the read would not end.
    qint64 bytesAvailable() const override { return m_data.size() + 1000; }

protected:
    qint64 readData(char *out, qint64 max) override
    {
        // With no data left this is 0, which means "nothing now" and not an error (-1). That is
        // the stall the reader has to notice.
        const int n = int(qMin<qint64>(max, m_data.size()));
        std::memcpy(out, m_data.constData(), size_t(n));
        // What was handed out is dropped, so the next read goes on behind it.
        m_data.remove(0, n);
        return n;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QByteArray m_data;
};

// Compares bit by bit, because QCOMPARE on doubles is approximate and would let a last-bit
// difference pass. 0.0 and -0.0 count as different here, while two NaNs count as equal whatever
// their bits.
bool sameDouble(double a, double b)
{
    return std::memcmp(&a, &b, sizeof a) == 0 || (std::isnan(a) && std::isnan(b));
}

} // namespace

class TestPlaybackInfo : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;

    // Writes into the temporary folder shared by the test functions; a name used again replaces
    // the earlier file. A failed write ends the whole run with qFatal, since QVERIFY returns
    // without a value and can't be used in a function that returns one.
    QString file(const QString &name, const QByteArray &bytes)
    {
        const QString path = dir.filePath(name);
        if (!writeFile(path, bytes))
            qFatal("cannot write %s", qPrintable(path));
        return path;
    }

    // Reuses one file name for each trip. That works because the reading is finished before the
    // object is returned, so a later call may replace the file. Tests that need the path
    // afterwards, or expect the reading to fail, call file() and getMetadata() themselves.
    PlaybackInfo readTrip(const QByteArray &bytes)
    {
        PlaybackInfo info(file(QStringLiteral("20240105093000.TXT"), bytes));
        if (!info.getMetadata())
            qFatal("trip not read");
        return info;
    }

private slots:
    // ---- number texts ----

    void fixedTextMatchesQt_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("decimals");
        QTest::newRow("latitude") << 34.146343333333334 << 7;
        QTest::newRow("longitude") << -118.14506333333334 << 6;
        QTest::newRow("tie up") << 0.125 << 2; // Qt rounds exact halves away from zero
        QTest::newRow("tie down") << -0.125 << 2;
        // 34 + 1/256 is exact in binary and has eight decimals, the last a 5, so it is a true tie
        // at seven decimals: 34.0039063.
        QTest::newRow("tie at 7 decimals") << 34.00390625 << 7;
        // Looks like a tie in decimal, but the double lies slightly off the half, so the exact
        // binary value has to decide the last digit.
        QTest::newRow("near tie") << 0.00000005 << 7;
        QTest::newRow("zero") << 0.0 << 7;
        // The sign of zero counts in both directions: in the text, and in the number read back,
        // where sameDouble tells -0.0 from 0.0.
        QTest::newRow("negative zero") << -0.0 << 6;
        // Rounds to zero at seven decimals, so what is tested is which sign Qt leaves on the text
        // and on the value.
        QTest::newRow("tiny negative") << -1e-9 << 7;
        QTest::newRow("tiny positive") << 1e-9 << 7;
        QTest::newRow("metres") << 111.61739750000001 << 7;
        // Scaled by 10^7 this is far beyond any 64-bit integer, so integer arithmetic alone can't
        // produce the text.
        QTest::newRow("large") << 1e300 << 7;
        QTest::newRow("infinity") << double(INFINITY) << 7;
        QTest::newRow("not a number") << double(NAN) << 7;
        // An exact tie with no decimals, so the text has no decimal point either.
        QTest::newRow("no decimals") << 2.5 << 0;
    }

    void fixedTextMatchesQt()
    {
        QFETCH(double, value);
        QFETCH(int, decimals);
        QCOMPARE(FixedText::text(value, decimals), QString::number(value, 'f', decimals));
        // The number must equal the one obtained by parsing Qt's text, down to the last bit,
        // because distances and averages are summed from such rounded values.
        QVERIFY(sameDouble(FixedText::roundTrip(value, decimals),
                           QString::number(value, 'f', decimals).toDouble()));
    }

    void fixedTextMatchesQtOnRandomValues()
    {
        // A fixed seed gives the same values on each run, so a failure can be repeated.
        QRandomGenerator rng(7);
        const double scales[] = {1, 1000, 0.001, 1e7, 0.02};
        for (int i = 0; i < 100000; ++i) {
            const double scale = scales[i % 5];
            // Spreads the generator's 0 to 1 over -scale to +scale, so both signs occur.
            double v = (rng.generateDouble() * 2 - 1) * scale;
            // Three of seven values are moved to the nearest double beside a critical point, where
            // an error in the last bit changes a digit. As 5 and 7 share no factor, each scale
            // meets each kind of value. For i = 7 the scale is 0.001 and the value is one step
            // above a grid point. The targets of +-1e9 lie outside the largest scale, so the
            // direction holds.
            if (i % 7 == 0) // next to a 7-decimal grid point
                v = std::nextafter(std::round(v * 1e7) / 1e7, i % 2 ? 1e9 : -1e9);
            else if (i % 7 == 1) // next to a half-way point between two 6- or 7-decimal texts
                v = std::nextafter((std::floor(v * 1e6) + 0.5) / 1e6, i % 3 ? 1e9 : -1e9);
            else if (i % 7 == 2)
                v = std::nextafter((std::floor(v * 1e7) + 0.5) / 1e7, i % 3 ? 1e9 : -1e9);
            // Each value is tried with both lengths, the 7 decimals of the latitude texts and the
            // 6 of the longitude texts.
            for (int decimals : {6, 7}) {
                const QString qt = QString::number(v, 'f', decimals);
                // The comparison is written out so that the message can name the value. 17
                // significant digits are enough to restore the exact double.
                if (FixedText::text(v, decimals) != qt ||
                    !sameDouble(FixedText::roundTrip(v, decimals), qt.toDouble()))
                    QFAIL(qPrintable(QStringLiteral("%1 with %2 decimals").arg(v, 0, 'g', 17).arg(decimals)));
            }
        }
    }

    // ---- reading a trip ----

    void fixtureASummary()
    {
        // Four records of 5 seconds give the 20 seconds. Just the segment from record 0 to record
        // 1 adds distance, because record 2 has no position and breaks the track on both sides.
        const PlaybackInfo_t s = readTrip(fixtureA()).getDisplayInfo();
        QCOMPARE(s.duration, qint64(20));
        QCOMPARE(s.durationText, QStringLiteral("00:00:20"));
        QCOMPARE(QString::number(s.distance, 'f', 7), QStringLiteral("111.6173975"));
        QCOMPARE(float(s.speedMax), float(mph(60)));
        QCOMPARE(float(s.speedMax), 37.2822f);
        // The record without a position takes part in the smallest speed, though not in the
        // average below.
        QCOMPARE(s.speedMin, 0.0);
        // Positioned records 0, 1 and 3.
        QCOMPARE(float(s.speedAvg), (float(mph(54)) + float(mph(60)) + float(mph(36))) / 3);
        // The highest and lowest altitudes come from 12.3, 15 and 10. The 0 of the record without
        // a position shows up in altitudeMinAll but not in altitudeMin.
        QCOMPARE(s.altitudeMax, 15.0);
        QCOMPARE(s.altitudeMin, 10.0);
        QCOMPARE(s.altitudeMinAll, 0.0);
        // altitudeAvg holds the start altitude, not a mean: the mean of 12.3, 15 and 10 would be
        // about 12.4. Rise and fall below are measured against it, 2.7 and -2.3.
        QCOMPARE(float(s.altitudeAvg), 12.3f);
        QCOMPARE(float(s.altitudeRising), 15.0f - 12.3f);
        QCOMPARE(float(s.altitudeDecrease), 10.0f - 12.3f);
        QCOMPARE(float(s.distanceMax), 111.6173975f);
        QCOMPARE(s.distanceMin, 0.0);
        // The position, speeds and heading of the last record.
        QCOMPARE(s.latitudeRef, QStringLiteral("N"));
        QCOMPARE(s.latitudeDec, QStringLiteral("34.1483433"));
        QCOMPARE(s.longitudeRef, QStringLiteral("W"));
        QCOMPARE(s.longitudeDec, QStringLiteral("-118.145063"));
        QCOMPARE(s.speedKmh, 36.0);
        // The heading comes from the step out of the gap's 0, 0: 34.148 degrees north and 118.145
        // west. atan(118.145 / 34.148) is 73.9, and 360 - 73.9 gives 286.1.
        QCOMPARE(s.heading, QStringLiteral("286.1") + degree);
    }

    void fixtureATrack_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("latitude");
        QTest::addColumn<QString>("longitude");
        QTest::addColumn<float>("altitude");
        QTest::addColumn<int>("kmh");
        // The running total up to the point, not the length of its own segment, which is why the
        // gap and the point after it repeat the earlier figure.
        QTest::addColumn<QString>("distance");
        QTest::addColumn<QString>("heading");
        QTest::newRow("first") << 0 << "34.1463433"
                               << "-118.145063" << 12.3f << 54 << "0.0000000"
                               << "0";
        // Same longitude: the bearing is undefined and the heading stays.
        QTest::newRow("north") << 1 << "34.1473433"
                               << "-118.145063" << 15.0f << 60 << "111.6173975"
                               << "0";
        // No position: no segment; the heading points to 0, 0.
        QTest::newRow("gap") << 2 << "0.0000000"
                             << "0.000000" << 0.0f << 0 << "111.6173975"
                             << "106.1";
        // The first fix after the gap: no segment either, heading from the gap's 0, 0.
        QTest::newRow("after gap") << 3 << "34.1483433"
                                   << "-118.145063" << 10.0f << 36 << "111.6173975"
                                   << "286.1";
    }

    void fixtureATrack()
    {
        QFETCH(int, index);
        PlaybackInfo info = readTrip(fixtureA());
        const QVector<PlaybackInfo_t> track = info.getMapInfoChange();
        QCOMPARE(track.size(), 4);
        const PlaybackInfo_t &p = track.at(index);
        if (index != 2) { // the map track fills the gap's position
            QTEST(p.latitudeDec, "latitude");
            QTEST(p.longitudeDec, "longitude");
        }
        QTEST(float(p.altitude), "altitude");
        QTEST(int(p.speedKmh), "kmh");
        QCOMPARE(float(p.speedMph), float(mph(int(p.speedKmh))));
        QTEST(QString::number(p.distance, 'f', 7), "distance");
        QFETCH(QString, heading);
        QCOMPARE(p.heading, heading + degree);
        // Duration and altitude extremes belong to the summary. In the points of the track they
        // keep their defaults.
        QVERIFY(p.durationText.isEmpty());
        QCOMPARE(p.duration, qint64(0));
        QCOMPARE(p.altitudeMax, 0.0);
    }

    void recordCounts_data()
    {
        QTest::addColumn<int>("bytes");
        QTest::addColumn<int>("records");
        QTest::addColumn<QString>("durationText");
        // Too short for a record, yet the reading succeeds with a zero duration. An empty file is
        // different: it fails and leaves the duration text empty, see unreadableFiles.
        QTest::newRow("1 byte") << 1 << 0 << "00:00:00";
        QTest::newRow("28 bytes") << 28 << 0 << "00:00:00";
        // 97 bytes are three whole records of 29 bytes, 15 seconds. The last 10 bytes are dropped
        // without an error.
        QTest::newRow("3 records and 10 bytes") << 29 * 3 + 10 << 3 << "00:00:15";
        QTest::newRow("one block") << 2900 << 100 << "00:08:20";
        QTest::newRow("one hour") << 29 * 720 << 720 << "01:00:00";
        // The longest trip read, 48 hours: tripsLongerThan48HoursAreRefused.
    }

    void recordCounts()
    {
        QFETCH(int, bytes);
        QFETCH(int, records);
        const QByteArray one = recordBytes(at(34.1, -118.1, 12, 50));
        // Whole records first, then the remainder as filler. For 28 bytes the quotient is 0, so
        // the file is filler throughout.
        QByteArray data = one.repeated(bytes / 29) + QByteArray(bytes % 29, '7');
        PlaybackInfo info = readTrip(data);
        const PlaybackInfo_t s = info.getDisplayInfo();
        QCOMPARE(s.duration, qint64(5) * records);
        QTEST(s.durationText, "durationText");
        QCOMPARE(info.getMapInfoChange().size(), records);
        if (records == 0) {
            QCOMPARE(s.speedMax, 0.0);
            QCOMPARE(s.altitudeMax, 0.0);
            QVERIFY(s.latitudeDec.isEmpty());
        }
    }

    void unreadableFiles()
    {
        // An error must leave the object as it was built: no texts, no duration and no track.
        for (const QString &path : {dir.filePath(QStringLiteral("missing.TXT")), file("empty.TXT", {})}) {
            PlaybackInfo info(path);
            QVERIFY(!info.getMetadata());
            QVERIFY(info.getDisplayInfo().durationText.isEmpty());
            QCOMPARE(info.getDisplayInfo().duration, qint64(0));
            QVERIFY(info.getMapInfoChange().isEmpty());
        }
    }

    void readThatStallsEndsTheReading()
    {
        // Two whole records and 5 bytes of a third. The reader has to stop at the first read that
        // gives nothing, keep the two records and drop the rest.
        StallingDevice stalls(recordBytes(at(34.1, -118.1)).repeated(2) + "12345");
        // The braces matter: with QString() in round brackets the line would declare a function.
        // The path is left empty because the data comes from the device.
        PlaybackInfo info(QString{});
        QVERIFY(info.getMetadata(stalls));
        QCOMPARE(info.getDisplayInfo().durationText, QStringLiteral("00:00:10"));
        QCOMPARE(info.getMapInfoChange().size(), 2);

        // Bytes that are merely promised don't count. A device that gives none is a failure,
        // although it reports 1000 available.
        StallingDevice nothing({});
        PlaybackInfo unread(QString{});
        QVERIFY(!unread.getMetadata(nothing));
    }

    void tripsLongerThan48HoursAreRefused()
    {
        // 48 hours of records (and a few stray bytes) are read; one record more is refused
        // before anything is read, from a file or from a device, and gives no day total.
        const QByteArray one = recordBytes(at(34.1, -118.1, 12, 50));
        // 48 hours at 5 seconds a record are 34560 records. The 28 extra bytes are the most that
        // can follow without completing another record, so maxBytes is 34560 * 29 + 28 = 1002268.
        const QByteArray longest = one.repeated(PlaybackInfo::maxRecords) + "1234567890123456789012345678";
        QCOMPARE(qint64(longest.size()), PlaybackInfo::maxBytes);
        const QString path = file(QStringLiteral("20240105093000.TXT"), longest);
        PlaybackInfo read(path);
        QVERIFY(read.getMetadata());
        QCOMPARE(read.readError(), PlaybackInfo::NoError);
        QCOMPARE(read.getDisplayInfo().durationText, QStringLiteral("48:00:00"));
        QCOMPARE(read.getMapInfoChange().size(), PlaybackInfo::maxRecords);

        // The one byte more turns the 28 stray bytes into a full record, number 34561.
        const QString tooLong = file(QStringLiteral("20240105100000.TXT"), longest + "9");
        PlaybackInfo refused(tooLong);
        QVERIFY(!refused.getMetadata());
        QCOMPARE(refused.readError(), PlaybackInfo::TooLarge);
        QVERIFY(refused.getDisplayInfo().durationText.isEmpty());
        QVERIFY(refused.getMapInfoChange().isEmpty());

        StallingDevice endless(longest + "9");
        PlaybackInfo fromDevice(QString{});
        QVERIFY(!fromDevice.getMetadata(endless));
        QCOMPARE(fromDevice.readError(), PlaybackInfo::TooLarge);

        // The totals read the files named in the list. The one that is too long is skipped and
        // does not make the call fail for the other.
        const QVector<PlaybackInfo2_t> totals = read.getContinuousMetadata({path, tooLong});
        QCOMPARE(totals.size(), 1);
        QCOMPARE(totals.at(0).filePath, path);

        // An empty file and a missing one both fail, but with different errors, so a caller can
        // tell them apart.
        PlaybackInfo empty(file(QStringLiteral("20240105110000.TXT"), {}));
        QVERIFY(!empty.getMetadata());
        QCOMPARE(empty.readError(), PlaybackInfo::EmptyFile);
        PlaybackInfo missing(dir.filePath(QStringLiteral("missing.TXT")));
        QVERIFY(!missing.getMetadata());
        QCOMPARE(missing.readError(), PlaybackInfo::CannotOpen);
    }

    void decodesFields_data()
    {
        QTest::addColumn<QByteArray>("raw");
        QTest::addColumn<QString>("latitudeRef");
        QTest::addColumn<QString>("latitude");
        QTest::addColumn<QString>("longitude");
        QTest::addColumn<float>("altitude");
        QTest::addColumn<int>("kmh");
        // The pairs are hexadecimal and their decimal digits are joined: 22 08 4E 06 gives 34 08
        // 78 06, read as 34 deg 08.7806 min, and 8.7806 / 60 = 0.1463433. The upper-case S and W
        // make the two numbers negative.
        QTest::newRow("south, west") << QByteArray("S22084E06W0B50570308+01170504") << "S"
                                     << "-34.1463433"
                                     << "-118.145063" << 12.3f << 54;
        // The letter is passed on as it stands, but just the upper-case letters turn the sign.
        QTest::newRow("lower-case s and w stay positive")
            << QByteArray("s22084E06w0B50570308+01170504") << "s"
            << "34.1463433"
            << "118.145063" << 12.3f << 54;
        QTest::newRow("lower-case hex digits, below sea level")
            << QByteArray("N22084e06E0b50570308-01170504") << "N"
            << "34.1463433"
            << "118.145063" << -12.3f << 54;
        // The pair still fills its two digits with 00, so the rest keeps its place: 34 deg 08.0006
        // min is 34.1333433.
        QTest::newRow("pair that is not hexadecimal counts 0")
            << QByteArray("N2208ZZ06E0B50570308+01170504") << "N"
            << "34.1333433"
            << "118.145063" << 12.3f << 54;
        // 255 gives three digits and shifts the rest of the field: 34 255 78 06 -> 34 deg 25.5780 min.
        QTest::newRow("pair of 100 or more shifts the field")
            << QByteArray("N22FF4E06E0B50570308+FF17FF04") << "N"
            << "34.4263000"
            << "118.145063" << 255.2f << 255;
        // 05 and 0C give the digits 05 and 12. The speed takes the first three, 051, and so
        // becomes 51 and not 62.
        QTest::newRow("one-digit speed pair of two digits")
            << QByteArray("N22084E06E0B50570308+0117050C") << "N"
            << "34.1463433"
            << "118.145063" << 12.3f << 51;
        // Without + or - the altitude is 0, whatever its digits say. The speed behind it is still
        // read.
        QTest::newRow("altitude sign that is no sign") << QByteArray("N22084E06E0B50570308x01170504") << "N"
                                                       << "34.1463433"
                                                       << "118.145063" << 0.0f << 54;
    }

    void decodesFields()
    {
        QFETCH(QByteArray, raw);
        // With a single record the summary's position, altitude and speed are those of that
        // record.
        const PlaybackInfo_t s = readTrip(rawRecord(raw)).getDisplayInfo();
        QTEST(s.latitudeRef, "latitudeRef");
        QTEST(s.latitudeDec, "latitude");
        QTEST(s.longitudeDec, "longitude");
        QTEST(float(s.altitude), "altitude");
        QTEST(int(s.speedKmh), "kmh");
    }

    void distanceGet_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("metres");
        // Both latitudes are turned into radians and rounded to 7 decimals before they are
        // subtracted. The difference of 0.0000175 times the earth radius of 6378137 m gives
        // 111.6173975; without the rounding it would be about 111.32.
        QTest::newRow("0.001 deg of latitude")
            << QStringList{"34.1473433", "-118.145063", "34.1463433", "-118.145063"} << "111.6173975";
        // 0.000001 degrees are about 0.00000002 radians. Here both latitudes round to the same 7
        // decimals, so the distance vanishes completely.
        QTest::newRow("below the 7th decimal of radians")
            << QStringList{"34.1463443", "-118.145063", "34.1463433", "-118.145063"} << "0.0000000";
        QTest::newRow("same point") << QStringList{"10", "20", "10", "20"} << "0.0000000";
    }

    void distanceGet()
    {
        QFETCH(QStringList, args);
        QTEST(PlaybackInfo::distanceGet(args.at(0), args.at(1), args.at(2), args.at(3)), "metres");
    }

    void headings_data()
    {
        QTest::addColumn<QVector<QPointF>>("path"); // latitude, longitude
        QTest::addColumn<QString>("heading");
        // The headings follow from the plain differences in degrees, without narrowing the
        // longitude by the latitude. That is why half a degree each way gives exactly 45.
        const QPointF start(10.0, 20.0);
        QTest::newRow("single point") << QVector<QPointF>{start} << "0";
        QTest::newRow("north-east") << QVector<QPointF>{start, {10.5, 20.5}} << "45";
        QTest::newRow("south-east") << QVector<QPointF>{start, {9.5, 20.5}} << "135";
        QTest::newRow("south-west") << QVector<QPointF>{start, {9.5, 19.5}} << "225";
        QTest::newRow("north-west") << QVector<QPointF>{start, {10.5, 19.5}} << "315";
        // The second step goes due east, but the result is not 90: a step along one axis leaves
        // the heading of the step before.
        QTest::newRow("same latitude keeps it")
            << QVector<QPointF>{start, {10.5, 20.5}, {10.5, 21.0}} << "45";
        QTest::newRow("same longitude keeps it")
            << QVector<QPointF>{start, {9.5, 20.5}, {9.0, 20.5}} << "135";
    }

    void headings()
    {
        QFETCH(QVector<QPointF>, path);
        QVector<Record> records;
        for (const QPointF &p : path)
            records.append(at(p.x(), p.y()));
        QFETCH(QString, heading);
        // The summary carries the heading of the last record, so the end of the path is enough to
        // check.
        QCOMPARE(readTrip(tripBytes(records)).getDisplayInfo().heading, heading + degree);
    }

    // The trip summary averages the positioned records (the first one included
    // only when positioned); the per-trip totals average every record.
    void speedAverages()
    {
        const QString path =
            file("20240105093000.TXT",
                 tripBytes({at(0, 0, 10, 50), at(34.1, -118.1, 10, 60), at(34.2, -118.2, 10, 70)}));
        PlaybackInfo info(path);
        QVERIFY(info.getMetadata());
        const PlaybackInfo_t s = info.getDisplayInfo();
        // The record at 0, 0 is left out: (37.2822 + 43.4959) / 2 = 40.38905. Its 50 km/h still
        // sets the smallest speed below.
        QCOMPARE(float(s.speedAvg), (float(mph(60)) + float(mph(70))) / 2);
        QCOMPARE(float(s.speedMax), float(mph(70)));
        QCOMPARE(float(s.speedMin), float(mph(50)));

        const QVector<PlaybackInfo2_t> totals = info.getContinuousMetadata({path});
        QCOMPARE(totals.size(), 1);
        // All three records count here, so the same file gives the speed of 60 km/h as its
        // average.
        QCOMPARE(totals.at(0).speedAvg, (mph(50) + mph(60) + mph(70)) / 3);
        QCOMPARE(totals.at(0).speedMax, mph(70));
    }

    void altitudeFigures()
    {
        // No positioned record: no average speed or start altitude; rise and
        // fall are the sums of the positive and negative altitudes.
        PlaybackInfo_t s =
            readTrip(tripBytes({at(0, 0, 5, 40), at(0, 0, -3, 40), at(0, 0, 7, 40), at(0, 0, 0, 40)}))
                .getDisplayInfo();
        QCOMPARE(s.speedAvg, 0.0);
        QCOMPARE(s.altitudeAvg, 0.0);
        // 5 + 7, measured from a start altitude of 0, since no positioned record sets one.
        QCOMPARE(s.altitudeRising, 12.0);
        QCOMPARE(s.altitudeDecrease, -3.0);
        QCOMPARE(s.altitudeMinAll, -3.0);
        QCOMPARE(s.altitudeMin, -3.0);

        // From 100 m up to 110 m and 50 further records there: 10 m per record at 110.
        QVector<Record> climb{at(34.1, -118.1, 100)};
        for (int i = 0; i < 51; ++i)
            climb.append(at(34.1 + 0.001 * (i + 1), -118.1, 110));
        s = readTrip(tripBytes(climb)).getDisplayInfo();
        QCOMPARE(s.altitudeAvg, 100.0);
        // Each of the 51 records at 110 m adds its 10 m above the start again, so the figure is a
        // sum over records and not the height climbed.
        QCOMPARE(s.altitudeRising, 510.0);
        QCOMPARE(s.altitudeDecrease, 0.0);
        QCOMPARE(float(s.distanceMax), float(s.distance));
        QCOMPARE(s.distanceMin, 0.0);

        // A first point without altitude leaves the smallest distance at 0.
        s = readTrip(tripBytes({at(34.1, -118.1, 0), at(34.2, -118.1, 50), at(34.3, -118.1, 60)}))
                .getDisplayInfo();
        QCOMPARE(s.distanceMin, 0.0);
        QCOMPARE(float(s.distanceMax), float(s.distance));
        // An altitude of 0 counts as missing, so the start altitude comes from the second point.
        QCOMPARE(s.altitudeAvg, 50.0);
        QCOMPARE(s.altitudeMin, 50.0);
        QCOMPARE(s.altitudeMinAll, 0.0);
    }

    // ---- the map track ----

    void fillsTrack_data()
    {
        // C complete position, M missing (both 0), L only the latitude 0.
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QVector<int>>(
            "shows"); // index of the point whose position each shows, -1 the default
        QTest::newRow("leading gap") << "MMMC" << QVector<int>{3, 3, 3, 3};
        // Points 6 and 7 repeat the last position before the gap, not the next one after it.
        QTest::newRow("inner gap") << "CCCCCCMMC" << QVector<int>{0, 1, 2, 3, 4, 5, 5, 5, 8};
        QTest::newRow("no complete position") << "MMM" << QVector<int>{-1, -1, -1};
        // Having one coordinate is enough to be left alone, and the gap behind it takes over that
        // incomplete position too.
        QTest::newRow("after an incomplete point") << "CLM" << QVector<int>{0, 1, 1};
        QTest::newRow("leading and inner gap") << "MCM" << QVector<int>{1, 1, 1};
    }

    void fillsTrack()
    {
        QFETCH(QString, pattern);
        QFETCH(QVector<int>, shows);
        QVector<Record> records;
        for (int i = 0; i < pattern.size(); ++i) {
            const char c = pattern.at(i).toLatin1();
            // The coordinates grow with the index, so each point that has a position is unique and
            // a copy shows where it came from. L keeps its longitude and has just the latitude at
            // 0.
            records.append(c == 'M' ? at(0, 0) : at(c == 'L' ? 0 : 10 + 0.01 * i, 20 + 0.01 * i));
        }
        PlaybackInfo info = readTrip(tripBytes(records));
        const QVector<PlaybackInfo_t> track = info.getMapInfoChange();
        QCOMPARE(track.size(), pattern.size());
        for (int i = 0; i < track.size(); ++i) {
            const int source = shows.at(i);
            // The expected texts are decoded from the source record by the reference and not taken
            // from the track under test.
            const TripReference::Point p =
                source < 0 ? TripReference::Point() : TripReference::decode(recordBytes(records.at(source)));
            // The built-in default position, used when there is nothing to copy. Its latitude has
            // 6 decimals, while decoded latitudes have 7.
            const QString lat = source < 0 ? QStringLiteral("34.146343") : p.latitudeDec;
            const QString lon = source < 0 ? QStringLiteral("-118.145064") : p.longitudeDec;
            QCOMPARE(track.at(i).latitudeDec, lat);
            QCOMPARE(track.at(i).longitudeDec, lon);
            // Only the position texts change.
            QCOMPARE(track.at(i).latitudeRef, QStringLiteral("N"));
        }
    }

    void fillingIsIdempotentAndClearKeepsSummary()
    {
        // The altitudes 1 to 4 mark the points, so a point replaced as a whole would be noticed,
        // not just one whose position was filled.
        PlaybackInfo info = readTrip(tripBytes({at(0, 0, 1), at(10, 20, 2), at(0, 0, 3), at(10.5, 20.5, 4)}));
        const PlaybackInfo_t summary = info.getDisplayInfo();
        const QVector<PlaybackInfo_t> first = info.getMapInfoChange();
        // The second call works on a track that may already be filled. It must not move positions
        // again or count distances twice.
        const QVector<PlaybackInfo_t> second = info.getMapInfoChange();
        QCOMPARE(second.size(), first.size());
        for (int i = 0; i < first.size(); ++i) {
            QCOMPARE(second.at(i).latitudeDec, first.at(i).latitudeDec);
            QCOMPARE(second.at(i).longitudeDec, first.at(i).longitudeDec);
            QCOMPARE(second.at(i).heading, first.at(i).heading);
            QCOMPARE(second.at(i).distance, first.at(i).distance);
        }
        QCOMPARE(first.at(2).latitudeDec, QStringLiteral("10.0000000"));
        QCOMPARE(first.at(2).altitude, 3.0); // the point keeps its own figures
        QCOMPARE(info.getDisplayInfo().distance, summary.distance);

        // Drops the points but leaves the summary, so a caller can free the track and go on
        // showing the figures.
        info.clearMapInfo();
        QVERIFY(info.getMapInfoChange().isEmpty());
        QCOMPARE(info.getDisplayInfo().durationText, summary.durationText);
        QCOMPARE(info.getDisplayInfo().heading, summary.heading);
    }

    // ---- per-trip totals ----

    void continuousMetadataSelection()
    {
        // The folder name starts with a date of its own, so a date taken from the start of the
        // path instead of the file name would give 20991231.
        QTemporaryDir folder(dir.filePath(QStringLiteral("20991231-XXXXXX")));
        const auto make = [&](const QString &name, const QByteArray &bytes) {
            const QString path = folder.filePath(name);
            if (!writeFile(path, bytes))
                qFatal("cannot write");
            return path;
        };
        const QByteArray trip = tripBytes(movingTrip(12));
        const QString upper = make("20240105100000.TXT", trip);
        // The extension is accepted in upper or lower case but not mixed. This file is earlier
        // than the one above and comes later in the list, which shows that results follow the list
        // and are not sorted by time.
        const QString lower = make("20240105093000.txt", trip);
        const QString mixed = make("20240105110000.Txt", trip);
        const QString other = make("20240105120000.dat", trip);
        const QString empty = make("20240105130000.TXT", {});
        // Ten bytes hold no record, yet the file gets an entry with zero figures. The empty file
        // gets none.
        const QString shortFile = make("20240106080000.TXT", "0123456789");
        const QString missing = folder.filePath("20240105140000.TXT");

        // No trip has been read into this object: the totals depend on the paths alone.
        PlaybackInfo unread(QString{});
        const QVector<PlaybackInfo2_t> r =
            unread.getContinuousMetadata({upper, mixed, lower, other, empty, missing, shortFile});
        QCOMPARE(r.size(), 3);
        QCOMPARE(r.at(0).filePath, upper);
        QCOMPARE(r.at(1).filePath, lower);
        QCOMPARE(r.at(2).filePath, shortFile);
        QCOMPARE(r.at(0).date, QStringLiteral("20240105"));
        QCOMPARE(r.at(2).date, QStringLiteral("20240106"));
        QCOMPARE(r.at(0).duration, qint64(60));
        QCOMPARE(r.at(0).durationText, QStringLiteral("00:01:00"));
        QCOMPARE(r.at(0).dayIndex, 0);

        // Shorter than one record: a record with nothing in it.
        QCOMPARE(r.at(2).duration, qint64(0));
        QCOMPARE(r.at(2).durationText, QStringLiteral("00:00:00"));
        QCOMPARE(r.at(2).distance, 0.0);
        QCOMPARE(r.at(2).speedAvg, 0.0);
        QCOMPARE(r.at(2).speedMax, 0.0);
        QCOMPARE(r.at(2).altitudeTotal, 0.0);

        // A path without a folder: the first eight characters.
        const QString cwd = QDir::currentPath();
        QDir::setCurrent(folder.path());
        const QVector<PlaybackInfo2_t> bare = unread.getContinuousMetadata({"20240105100000.TXT"});
        // Restored before the checks, because a failing QCOMPARE leaves the function at once and
        // later tests would run in the wrong folder.
        QDir::setCurrent(cwd);
        QCOMPARE(bare.size(), 1);
        QCOMPARE(bare.at(0).date, QStringLiteral("20240105"));
    }

    void continuousMetadataFigures()
    {
        // Climb: 100 -> 105 (+5), 105 -> 103, 103 -> 0 and 0 -> 110 (no altitude), 110 -> 112 (+2).
        const QVector<Record> records{at(34.1, -118.1, 100, 30),  at(34.11, -118.1, 105, 80),
                                      at(34.12, -118.1, 103, 40), at(34.13, -118.1, 0, 40),
                                      at(34.14, -118.1, 110, 50), at(34.15, -118.1, 112, 60)};
        const QString path = file("20240105093000.TXT", tripBytes(records));
        PlaybackInfo info(path);
        QVERIFY(info.getMetadata());
        // value(0) gives a default entry if the list is empty, so the comparisons fail normally
        // where at(0) would stop the program.
        const PlaybackInfo2_t t = info.getContinuousMetadata({path}).value(0);
        // 5 + 2: descents don't count, and neither does a step with altitude 0 at either end,
        // otherwise 0 to 110 would add 110.
        QCOMPARE(t.altitudeTotal, 7.0);
        QCOMPARE(t.distance, info.getDisplayInfo().distance); // one decoder, one segment length
        QCOMPARE(t.speedMax, mph(80));
        QCOMPARE(t.latitudeRef, QStringLiteral("N"));
        QCOMPARE(t.longitudeRef, QStringLiteral("W"));
        // Position and speed are those of the last record, as in the trip summary.
        QCOMPARE(t.latitudeDec, QStringLiteral("34.1500000"));
        QCOMPARE(t.longitudeDec, QStringLiteral("-118.100000"));
        QCOMPARE(t.speedKmh, 60.0);
        QCOMPARE(t.speedMph, mph(60));

        // One record.
        const QString one = file("20240105100000.TXT", tripBytes({at(34.1, -118.1, 100, 72)}));
        const PlaybackInfo2_t o = info.getContinuousMetadata({one}).value(0);
        // A single record has no segment and no climb, but it still lasts 5 seconds and is its own
        // average and maximum.
        QCOMPARE(o.distance, 0.0);
        QCOMPARE(o.speedAvg, mph(72));
        QCOMPARE(o.speedMax, mph(72));
        QCOMPARE(o.duration, qint64(5));
        QCOMPARE(o.durationText, QStringLiteral("00:00:05"));
        QCOMPARE(o.altitudeTotal, 0.0);
    }

    // The quick decoding gives what the texts give, on hostile records and on
    // a long moving trip, record by record and in the totals.
    void quickPathsMatchTextPath()
    {
        QRandomGenerator rng(11);
        // Digits are listed twice so that they come up more often, while the space and the
        // characters Z, x and - make pairs that are not hexadecimal.
        const QByteArray alphabet("0123456789ABCDEFabcdef0123456789 Zx-");
        QVector<QByteArray> records;
        for (int i = 0; i < 3000; ++i) {
            QByteArray r(29, '0');
            for (int b = 0; b < 29; ++b)
                r[b] = alphabet.at(int(rng.bounded(alphabet.size())));
            // These columns hold the two direction letters and the altitude sign. They get any
            // byte value, including 0 and those outside ASCII.
            for (int b : {0, 9, 20})
                r[b] = char(rng.bounded(256));
            records.append(r);
        }
        // Starts just below 10 and 100 degrees, where the number of digits before the decimal
        // point changes. The trip after it has both coordinates negative.
        for (const Record &r : movingTrip(720, 9.9, 99.9, 3))
            records.append(recordBytes(r));
        for (const Record &r : movingTrip(100, -33.9, -70.6, 4))
            records.append(recordBytes(r));

        QByteArray bytes;
        for (const QByteArray &r : qAsConst(records))
            bytes += r;
        const QString path = file("20240105093000.TXT", bytes);
        PlaybackInfo info(path);
        QVERIFY(info.getMetadata());
        const QVector<PlaybackInfo_t> track = info.getMapInfoChange();
        QCOMPARE(track.size(), records.size());
        // Added up in record order like the running total of the track, because a different order
        // of additions could change the last bits.
        double distance = 0;
        TripReference::Point previous;
        for (int i = 0; i < records.size(); ++i) {
            const TripReference::Point p = TripReference::decode(records.at(i));
            const PlaybackInfo_t &q = track.at(i);
            if (!(p.latitudeDec.toDouble() == 0 && p.longitudeDec.toDouble() == 0)) { // filled points differ
                QCOMPARE(q.latitudeDec, p.latitudeDec);
                QCOMPARE(q.longitudeDec, p.longitudeDec);
            }
            QCOMPARE(q.latitudeRef, p.latitudeRef);
            QCOMPARE(q.longitudeRef, p.longitudeRef);
            QVERIFY(sameDouble(q.altitude, double(p.altitude)));
            QCOMPARE(q.speedKmh, p.speedKmh);
            QVERIFY(sameDouble(q.speedMph, p.speedMph));
            // A segment counts when both of its ends have a position, so a gap removes the segment
            // before it and the one after it.
            if (i > 0 && previous.positioned() && p.positioned())
                distance += TripReference::distance(p.latitudeDec, p.longitudeDec, previous.latitudeDec,
                                                    previous.longitudeDec)
                                .toDouble();
            // Checked at each record and not just at the end, so the message names the first index
            // at which the sums part.
            QVERIFY2(sameDouble(q.distance, distance), qPrintable(QString::number(i)));
            previous = p;
        }

        PlaybackInfo2_t expected;
        // The reference works out its totals from the same file. Numbers are then compared bit by
        // bit and texts as they are.
        QVERIFY(TripReference::totals(path, expected));
        const PlaybackInfo2_t t = info.getContinuousMetadata({path}).value(0);
        QVERIFY(sameDouble(t.distance, expected.distance));
        QVERIFY(sameDouble(t.speedAvg, expected.speedAvg));
        QVERIFY(sameDouble(t.speedMax, expected.speedMax));
        QVERIFY(sameDouble(t.altitudeTotal, expected.altitudeTotal));
        QCOMPARE(t.latitudeDec, expected.latitudeDec);
        QCOMPARE(t.longitudeDec, expected.longitudeDec);
        QCOMPARE(t.durationText, expected.durationText);
    }
};

// Runs the slots under QCoreApplication, so the tests need no display.
QTEST_GUILESS_MAIN(TestPlaybackInfo)
#include "tst_playbackinfo.moc"
