/*
 * Builds small video files with GPS and motion telemetry in several camera layouts, as input for
 * tests. A list of samples, for instance from track(), is turned into fixed-layout records, and
 * the file writers place those records in an MP4-like box file or a transport stream. Most layouts
 * are split into a record step and a file step, so a test can alter the records in between. The
 * MP4 writers start from writeBaseFile() and then add to the file by position. The file writers
 * return false when a file cannot be opened or a write comes up short, and may then leave a partly
 * written file.
 */
#include "camerafixtures.h"

#include <QFile>
#include <QtEndian>

#include <cmath>
#include <cstring>

namespace CameraFixtures {

namespace {

// Box sizes and offset tables are big-endian, while the fields inside the binary records go
// through putLe32().
QByteArray be32(quint32 v)
{
    QByteArray b(4, '\0');
    qToBigEndian(v, reinterpret_cast<uchar *>(b.data()));
    return b;
}

// Overwrites four bytes in place and does not grow the array, so the caller must have sized it to
// at least at + 4.
void putLe32(QByteArray &b, int at, quint32 v)
{
    qToLittleEndian(v, reinterpret_cast<uchar *>(b.data() + at));
}

void putFloatLe(QByteArray &b, int at, float f)
{
    quint32 u;
    // Copying the bytes keeps the float's bit pattern; a cast to quint32 would convert the number
    // instead.
    std::memcpy(&u, &f, 4);
    putLe32(b, at, u);
}

// The size field counts its own 8 header bytes, so a 24-byte payload gives 32. The type must have
// at least four characters.
QByteArray box(const char *type, const QByteArray &payload)
{
    return be32(quint32(8 + payload.size())) + QByteArray(type, 4) + payload;
}

// Packs degrees and minutes into one number: 48.5 becomes 48 * 100 + 0.5 * 60 = 4830. The sign is
// lost, so callers store a hemisphere letter beside it.
float nmea(double degrees)
{
    const double m = std::fabs(degrees);
    const double whole = std::floor(m);
    return float(whole * 100 + (m - whole) * 60);
}

// Fits a text to 14 characters as the export does.
QByteArray fit14(QByteArray t)
{
    if (t.size() >= 14)
        return t.left(14);
    // The point has to come before the zero padding, or the zeros would change the value: "N48"
    // becomes "N48.0000000000", not N48 followed by more digits.
    if (!t.contains('.'))
        t += '.';
    return t.leftJustified(14, '0');
}

// Twelve decimals give at least 14 characters, so the cut leaves exactly 14: 40 prints as 15
// characters and loses its last zero.
QByteArray fixed12(double v)
{
    return QByteArray::number(v, 'f', 12).left(14);
}

// The position may lie past the end of the file; the write then extends it and leaves a gap, which
// the Novatek writer uses. A short write counts as failure.
bool appendAt(QFile &f, qint64 pos, const QByteArray &bytes)
{
    return f.seek(pos) && f.write(bytes) == bytes.size();
}

} // namespace

// Gives one sample per second, computed from the index alone, so repeated calls with the same
// arguments agree. Speed, gx and gy repeat after 20, 7 and 5 samples, which makes neighbouring
// records differ. The course wraps: sample 330 would be 360 and becomes 0.
QVector<Sample> track(int seconds, const QDateTime &start, double latitude, double longitude)
{
    QVector<Sample> out;
    out.reserve(seconds);
    for (int i = 0; i < seconds; ++i) {
        Sample s;
        s.time = start.addSecs(i);
        s.latitude = latitude + 0.0001 * i;
        s.longitude = longitude + 0.00015 * i;
        s.speedKmh = 40 + (i % 20);
        s.course = std::fmod(30.0 + i, 360.0);
        s.altitude = 100 + 0.5 * i;
        s.gx = 0.01 * (i % 7);
        s.gy = -0.02 * (i % 5);
        s.gz = 1.0;
        out.append(s);
    }
    return out;
}

// ---- Novatek ----

NovatekRecord novatekFromSample(const Sample &s, int type)
{
    NovatekRecord r;
    const QDate d = s.time.date();
    const QTime t = s.time.time();
    r.hour = t.hour();
    r.minute = t.minute();
    r.second = t.second();
    r.year = d.year();
    r.month = d.month();
    r.day = d.day();
    r.fix = s.fix ? 'A' : 'V';
    r.latRef = s.latitude < 0 ? 'S' : 'N';
    r.lonRef = s.longitude < 0 ? 'W' : 'E';
    // Without a fix the coordinates are zeroed, but the hemisphere letters above still follow the
    // sample.
    r.lat = s.fix ? nmea(s.latitude) : 0;
    r.lon = s.fix ? nmea(s.longitude) : 0;
    r.knots = float(s.speedKmh / 1.852);
    r.course = float(s.course);
    r.gx = qint32(std::lround(s.gx * 256));
    // One g is 256 counts. Type 7 stores y one g lower, so -0.02 g becomes -5 - 256 = -261.
    r.gy = qint32(std::lround(s.gy * 256)) - (type == 7 ? 256 : 0);
    r.gz = qint32(std::lround(s.gz * 256));
    return r;
}

QByteArray novatekRecordBytes(const NovatekRecord &r, int type)
{
    // Bytes that no field covers stay zero. Negative g counts keep their two's complement pattern
    // through the quint32 casts.
    QByteArray b(68, '\0');
    putLe32(b, 0, quint32(r.hour));
    putLe32(b, 4, quint32(r.minute));
    putLe32(b, 8, quint32(r.second));
    putLe32(b, 12, quint32(r.year));
    putLe32(b, 16, quint32(r.month));
    putLe32(b, 20, quint32(r.day));
    b[24] = r.fix;
    b[25] = r.latRef;
    b[26] = r.lonRef;
    putFloatLe(b, 28, r.lat);
    putFloatLe(b, 32, r.lon);
    putFloatLe(b, 36, r.knots);
    putFloatLe(b, 40, r.course);
    // Type 7 has its three g values in the last 12 bytes, 56 to 67; the other types have them
    // right after the course.
    const int g = type == 7 ? 56 : 44;
    putLe32(b, g, quint32(r.gx));
    putLe32(b, g + 4, quint32(r.gy));
    putLe32(b, g + 8, quint32(r.gz));
    return b;
}

QVector<QByteArray> novatekRecords(const QVector<Sample> &samples, int type)
{
    // The same type must go to both steps, since it sets the y shift in one and the place of the g
    // values in the other.
    QVector<QByteArray> out;
    for (const Sample &s : samples)
        out.append(novatekRecordBytes(novatekFromSample(s, type), type));
    return out;
}

// Distance from the start of a "freeGPS " box to its record. The default of 16 puts the record
// right behind the 16-byte head that appendNovatekTelemetry() writes.
qint64 novatekDisplacement(int type)
{
    if (type == 7)
        return 48;
    if (type == 19)
        return 65536 + 48;
    return 16;
}

QByteArray novatekModelTag(int type)
{
    switch (type) {
    case 7:
        return "NOVATEK";
    case 8:
        return "PLNX604E";
    case 9:
        return "PLNX605E";
    // Types 9 and 10 share this tag; what differs is the table layout that novatekTail() puts
    // after it.
    case 10:
        return "PLNX605E";
    case 11:
        return "PLNX608E";
    case 12:
        return "PLNX607E";
    case 13:
        return "TQMB804E";
    case 14:
        return "TQMB805E";
    case 15:
        return "PLNX602";
    case 16:
        return "PLNX603E";
    case 17:
        return "TQMB802";
    case 18:
        return "TQMB803E";
    case 19:
        return "MORVANTE-K";
    default:
        return QByteArray();
    }
}

// ---- iCatch ----

QByteArray icatchRecord(const Sample &s, bool q7)
{
    const auto coord = [](double v, char pos, char neg, int degDigits) {
        const double m = std::fabs(v);
        const int deg = int(std::floor(m));
        const double minutes = (m - deg) * 60;
        int whole = int(std::floor(minutes));
        int frac = int(std::lround((minutes - whole) * 10000));
        // Rounding can reach a full minute: 29.99996 gives whole 29 and frac 10000, which would
        // take five digits. The carry makes it 30 and 0000.
        if (frac == 10000) {
            frac = 0;
            ++whole;
        }
        return QByteArray(1, v < 0 ? neg : pos) + QByteArray::number(deg).rightJustified(degDigits, '0') +
               QByteArray::number(whole).rightJustified(2, '0') +
               QByteArray::number(frac).rightJustified(4, '0');
    };
    const auto g = [](double v) {
        // Hundredths of a g in four characters, sign included: 1.0 gives "0100" and -0.02 gives
        // "-002". A value that rounds to zero gets no minus.
        const qlonglong h = std::llround(v * 100);
        if (h < 0)
            return "-" + QByteArray::number(-h).rightJustified(3, '0');
        return QByteArray::number(h).rightJustified(4, '0');
    };
    QByteArray r = s.time.toString(QStringLiteral("yyyyMMddhhmmss")).toLatin1();
    r += QByteArray(16, '0');
    // The texts used without a fix have the same 9 and 10 characters as real coordinates, so the
    // later fields keep their positions.
    r += s.fix ? coord(s.latitude, 'N', 'S', 2) : QByteArray("N00000000");
    r += s.fix ? coord(s.longitude, 'E', 'W', 3) : QByteArray("E000000000");
    r += QByteArray::number(qlonglong(std::llround(s.altitude * 10))).rightJustified(5, '0');
    // The q7 form holds tenths in four digits, the other whole km/h in three: 40 km/h is "0400" or
    // "040". This makes the q7 record 70 characters long instead of 69. The padding does not cut,
    // so a larger number would lengthen the record.
    if (q7)
        r += QByteArray::number(qlonglong(std::llround(s.speedKmh * 10))).rightJustified(4, '0');
    else
        r += QByteArray::number(qlonglong(std::llround(s.speedKmh))).rightJustified(3, '0');
    r += g(s.gx) + g(s.gy) + g(s.gz);
    return r;
}

QByteArray icatchMarker()
{
    return QByteArray(22, 'U');
}

// ---- transport stream ----

TsRecord tsFromSample(const Sample &s)
{
    TsRecord r;
    const QDate d = s.time.date();
    const QTime t = s.time.time();
    r.hour = quint8(t.hour());
    r.minute = quint8(t.minute());
    r.second = quint8(t.second());
    r.year = quint16(d.year());
    r.month = quint8(d.month());
    r.day = quint8(d.day());
    r.status = s.fix ? 'A' : 'V';
    r.latRef = s.latitude < 0 ? 'S' : 'N';
    r.lonRef = s.longitude < 0 ? 'W' : 'E';
    // Unlike the Novatek conversion, the coordinates are kept without a fix; only the status
    // letter tells.
    r.lat = nmea(s.latitude);
    r.lon = nmea(s.longitude);
    r.knots = float(s.speedKmh / 1.852);
    r.course = float(s.course);
    return r;
}

QByteArray tsTelemetryPacket(const TsRecord &r)
{
    QByteArray p(188, '\0');
    // 0x47 is the sync byte. The next two set the unit-start flag and PID 0x300, and 0x10 means
    // payload without an adaptation field.
    p[0] = char(0x47);
    p[1] = char(0x43);
    p[2] = char(0x00);
    p[3] = char(0x10);
    // Shifted records lie 122 bytes further on; their last field ends at byte 175, still inside
    // the packet. The 0xFF then stands where an unshifted record has its hour, a value no hour can
    // take.
    const int b = r.shifted ? 122 : 0;
    if (r.shifted)
        p[10] = char(0xFF);
    p[b + 10] = char(r.hour);
    p[b + 14] = char(r.minute);
    p[b + 18] = char(r.second);
    // For 2024 the short form stores 24 and 0, the long form 0xE8 and 0x07, low byte first.
    if (r.shortYear) {
        p[b + 22] = char(r.year % 100);
        p[b + 23] = 0;
    } else {
        p[b + 22] = char(r.year & 0xFF);
        p[b + 23] = char(r.year >> 8);
    }
    p[b + 26] = char(r.month);
    p[b + 30] = char(r.day);
    p[b + 34] = r.status;
    p[b + 35] = r.latRef;
    p[b + 36] = r.lonRef;
    putFloatLe(p, b + 38, r.lat);
    putFloatLe(p, b + 42, r.lon);
    putFloatLe(p, b + 46, r.knots);
    putFloatLe(p, b + 50, r.course);
    return p;
}

// With third at 0 this is PID 0 with the unit-start flag, the kind of packet that
// insertTsTelemetry() takes for a programme table. Another value changes the PID.
QByteArray tsGatePacket(quint8 third)
{
    QByteArray p(188, char(0xFF));
    p[0] = char(0x47);
    p[1] = char(0x40);
    p[2] = char(third);
    p[3] = char(0x10);
    return p;
}

QByteArray tsFillerPacket()
{
    // PID 0x100 without the unit-start flag, so these packets begin no table and no video frame.
    QByteArray p(188, char(0x5A));
    p[0] = char(0x47);
    p[1] = char(0x01);
    p[2] = char(0x00);
    p[3] = char(0x10);
    return p;
}

// ---- exported block ----

QByteArray exportedRecord(const Sample &s)
{
    QByteArray r = s.time.toString(QStringLiteral("yyyyMMddhhmmss")).toLatin1();
    const double lat = s.fix ? s.latitude : 0, lon = s.fix ? s.longitude : 0;
    // The number keeps its own minus besides the letter: -33.5 becomes "S-33.500000000".
    r += fit14(QByteArray(1, lat < 0 ? 'S' : 'N') + QByteArray::number(lat, 'g', 9));
    r += fit14(QByteArray(1, lon < 0 ? 'W' : 'E') + QByteArray::number(lon, 'g', 9));
    r += fixed12(s.speedKmh);
    // Going through float leaves single-precision digits in the text: 100.1 becomes
    // "100.0999984741".
    r += fixed12(double(float(s.altitude)));
    r += fixed12(s.gx) + fixed12(s.gy) + fixed12(s.gz);
    return r;
}

QByteArray exportedMarker()
{
    return QByteArray(22, 'C');
}
QByteArray exportedSingleTag()
{
    return "fmt....NOVATEK.....?inf....trim....?";
}
QByteArray exportedGroupTag(const QByteArray &family)
{
    return "fmt...." + family + ".....?inf....group....?";
}

// ---- files ----

bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

bool writeBaseFile(const QString &path, qint64 size)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    // The length is given because the text contains zero bytes, which would otherwise end it
    // early.
    const QByteArray ftyp = box("ftyp", QByteArray("isom\0\0\x02\0isomiso2avc1mp41", 24));
    const qint64 mdatSize = qMax<qint64>(8, size - ftyp.size());
    QByteArray head = ftyp + be32(quint32(qMin<qint64>(mdatSize, 0xFFFFFFFF))) + "mdat";
    if (f.write(head) != head.size())
        return false;
    // The body is not written, only the file length is set. A size under 40 still leaves the two
    // box headers whole.
    return f.resize(qMax<qint64>(size, head.size()));
}

namespace {

// The box that ends a Novatek file: the model tag and the offset table (or, for type 19,
// the chunk-offset box followed by the model tag).
QByteArray novatekTail(int type, const QVector<quint32> &entries)
{
    const QByteArray model = novatekModelTag(type);
    if (type == 19) {
        // Four zero bytes for version and flags, then the count, then one offset per record.
        QByteArray stco = QByteArray(4, '\0') + be32(quint32(entries.size()));
        for (quint32 e : entries)
            stco += be32(e);
        return box("stco", stco) + box("udta", "\n" + model + "\n");
    }
    // Position where the table begins, counted from the first character of the tag; the gap is
    // filled with zeros. For type 7 that is 42.
    int start;
    switch (type) {
    case 7:
        start = 7 + 35;
        break;
    case 10:
        start = 8 + 44;
        break;
    case 15:
    case 17:
        start = 7 + 30;
        break;
    case 16:
    case 18:
        start = 8 + 30;
        break;
    default:
        start = 12;
        break;
    }
    QByteArray t = model;
    if (type == 9 || type == 11 || type == 12)
        t += QByteArray(4, '\0') + be32(quint32(16 + 8 * entries.size())) + "gps " + QByteArray(4, '\0') +
             be32(quint32(entries.size())); // the table starts 12 bytes after "gps"
    else
        t = t.leftJustified(start, '\0');
    // Each entry is a position and the fixed record length of 68, as novatekRecordBytes() makes
    // it.
    for (quint32 e : entries)
        t += be32(e) + be32(68);
    return box("udta", "\n" + t);
}

} // namespace

bool appendNovatekTelemetry(const QString &path, int type, const QVector<QByteArray> &records, qint64 spacing)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadWrite))
        return false;
    const qint64 disp = novatekDisplacement(type);
    // Keeps the 68-byte record inside its own box, with at least 32 bytes to spare. For type 19
    // the spacing is thus at least 65684.
    spacing = qMax<qint64>(spacing, disp + 100);
    qint64 base = f.size();
    // The tail's length depends on type and count, not on the offsets, so it can be measured with
    // zero entries before the real ones are known.
    const qint64 tailSize = novatekTail(type, QVector<quint32>(records.size())).size();
    const qint64 missing = 50000 - (base + records.size() * spacing + tailSize);
    if (missing > 0) {
        // The 8 header bytes come off the payload, so the file ends at 50000 bytes. If fewer than
        // 8 are missing, an empty box overshoots slightly.
        if (!appendAt(f, base, box("free", QByteArray(int(qMax<qint64>(0, missing - 8)), '\0'))))
            return false;
        base = f.size();
    }
    // One "freeGPS " box of `spacing` bytes per record (its gap stays sparse); the table
    // entry points at the box, the record lies `disp` bytes into it.
    QVector<quint32> entries;
    for (int i = 0; i < records.size(); ++i) {
        const qint64 entry = base + i * spacing;
        const QByteArray head = be32(quint32(spacing)) + "freeGPS " + be32(quint32(records.at(i).size()));
        if (!appendAt(f, entry, head) || !appendAt(f, entry + disp, records.at(i)))
            return false;
        entries.append(quint32(entry));
    }
    const qint64 tableAt = base + records.size() * spacing;
    // The last box was written only as far as its record, so the file is first extended to the
    // box's full length; otherwise the table would start at the wrong place.
    return f.resize(tableAt) && appendAt(f, tableAt, novatekTail(type, entries));
}

bool writeNovatekFile(const QString &path, int type, const QVector<QByteArray> &records, qint64 spacing)
{
    return writeBaseFile(path, 64) && appendNovatekTelemetry(path, type, records, spacing);
}

bool appendICatchBlock(const QString &path, const QVector<QByteArray> &records, const QByteArray &modelTag,
                       const QByteArray &separator, const QByteArray &trailer)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadWrite))
        return false;
    // The last record is followed directly by the trailer, as in edited files.
    QByteArray block = "\n" + icatchMarker() + separator;
    for (int i = 0; i < records.size(); ++i)
        block += records.at(i) + (i + 1 < records.size() ? separator : QByteArray());
    block += trailer;
    if (!modelTag.isEmpty())
        block += "\n" + modelTag + "\n";
    block = box("free", block);
    qint64 at = f.size();
    // Padding goes in front of the block, so the block stays at the end of a file of at least
    // 200000 bytes.
    const qint64 missing = 200000 - (at + block.size());
    if (missing > 0) {
        const QByteArray pad = box("free", QByteArray(int(qMax<qint64>(0, missing - 8)), '\0'));
        if (!appendAt(f, at, pad))
            return false;
        at += pad.size();
    }
    return appendAt(f, at, block);
}

bool writeICatchFile(const QString &path, const QVector<QByteArray> &records, const QByteArray &modelTag,
                     const QByteArray &separator, const QByteArray &trailer)
{
    return writeBaseFile(path, 64) && appendICatchBlock(path, records, modelTag, separator, trailer);
}

bool writeICatchHeadFile(const QString &path, const QVector<QByteArray> &records, qint64 size,
                         const QByteArray &separator, const QByteArray &trailer)
{
    if (!writeBaseFile(path, size))
        return false;
    QFile f(path);
    if (!f.open(QIODevice::ReadWrite))
        return false;
    QByteArray block = "\nICAT6500\n" + icatchMarker() + separator;
    for (int i = 0; i < records.size(); ++i)
        block += records.at(i) + (i + 1 < records.size() ? separator : QByteArray());
    block += trailer + "\n";
    // video data follows: a line without a separator ends the block
    block += QByteArray(64, 'v') + "\n";
    // The block overwrites the body at byte 2000 and has no box header of its own. With a large
    // enough size it lies inside the mdat box and the file length does not change.
    return appendAt(f, 2000, block) && f.size() >= size;
}

bool writeTsFile(const QString &path, const QVector<QByteArray> &telemetryPackets, int fillers)
{
    QByteArray bytes;
    bytes.reserve(telemetryPackets.size() * (fillers + 2) * 188);
    const QByteArray gate = tsGatePacket(), filler = tsFillerPacket();
    for (const QByteArray &t : telemetryPackets) {
        // A gate packet opens each group: with 3 fillers a record takes 5 packets, 940 bytes.
        bytes += gate;
        for (int i = 0; i < fillers; ++i)
            bytes += filler;
        bytes += t;
    }
    return writeBytes(path, bytes);
}

bool insertTsTelemetry(const QString &path, const QVector<QByteArray> &telemetryPackets)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray stream = f.readAll();
    f.close();
    // Anything but whole 188-byte packets is refused before the file is touched.
    if (stream.size() % 188 != 0)
        return false;
    // Unsigned bytes are needed, as a negative char would spoil the shifts and comparisons below.
    const auto byte = [&stream](int at) { return uchar(stream.at(at)); };
    QByteArray out;
    out.reserve(stream.size() + telemetryPackets.size() * 188);
    qint64 firstPts = -1;
    int due = 0; // telemetry packets whose second of video has begun
    int written = 0;
    for (int at = 0; at < stream.size(); at += 188) {
        // The original packet is copied before any test, so the loop can skip on without losing
        // stream data.
        out += stream.mid(at, 188);
        const int pid = ((byte(at + 1) & 0x1F) << 8) | byte(at + 2);
        const bool unitStart = byte(at + 1) & 0x40;
        if (pid == 0 && unitStart) {
            // After a programme table, the packets of the seconds begun since the last one.
            for (; written < due && written < telemetryPackets.size(); ++written)
                out += telemetryPackets.at(written);
            continue;
        }
        if (!unitStart)
            continue;
        int payload = at + 4;
        // An adaptation field comes before the payload; its length byte does not count itself,
        // hence the extra 1.
        if (byte(at + 3) & 0x20)
            payload += 1 + byte(at + 4);
        // A video PES header with its presentation time.
        if (payload + 14 > at + 188 || byte(payload) != 0 || byte(payload + 1) != 0 ||
            byte(payload + 2) != 1 || (byte(payload + 3) & 0xF0) != 0xE0 || !(byte(payload + 7) & 0x80))
            continue;
        const int p = payload + 9;
        // The 33-bit time is spread over five bytes as 3, 8, 7, 8 and 7 bits; the masks and the
        // last shift drop the marker bits between them.
        const qint64 pts = (qint64(byte(p) & 0x0E) << 29) | (qint64(byte(p + 1)) << 22) |
                           (qint64(byte(p + 2) & 0xFE) << 14) | (qint64(byte(p + 3)) << 7) |
                           (byte(p + 4) >> 1);
        if (firstPts < 0)
            firstPts = pts;
        // Times run at 90000 per second: the first frame makes 1 packet due, a frame 90000 later
        // makes 2. Frames can arrive out of time order, so qMax keeps the count from falling.
        due = qMax(due, int((pts - firstPts) / 90000) + 1);
    }
    // Seconds begun after the last programme table get a gate packet of their own. Telemetry
    // beyond the length of the video is left out, and without a video time nothing is inserted.
    for (; written < due && written < telemetryPackets.size(); ++written)
        out += tsGatePacket() + telemetryPackets.at(written);
    return writeBytes(path, out);
}

QByteArray exportedBlock(const QVector<QByteArray> &records, const QByteArray &tag)
{
    QByteArray block = exportedMarker();
    // "GPSDATA--" has 9 characters and a record has eight fields of 14, which makes 112.
    block.reserve(block.size() + records.size() * (9 + 112) + tag.size());
    for (const QByteArray &r : records)
        block += "GPSDATA--" + r;
    block += tag;
    return block;
}

bool appendExportedBlock(const QString &path, const QVector<QByteArray> &records, const QByteArray &tag)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadWrite))
        return false;
    const QByteArray block = exportedBlock(records, tag);
    qint64 at = f.size();
    const qint64 missing = 200000 - (at + block.size());
    if (missing > 0) {
        // a "free" box keeps the file a valid MP4 while making room for the window
        const QByteArray pad = box("free", QByteArray(int(qMax<qint64>(0, missing - 8)), '\0'));
        if (!appendAt(f, at, pad))
            return false;
        at += pad.size();
    }
    // The block goes in without a box around it, so the file ends with the tag itself.
    return appendAt(f, at, block);
}

bool writeExportedFile(const QString &path, const QVector<QByteArray> &records, const QByteArray &tag)
{
    return writeBaseFile(path, 64) && appendExportedBlock(path, records, tag);
}

} // namespace CameraFixtures
