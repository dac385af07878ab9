#include "telemetryblockwriter.h"

#include "dashcaminfo.h"

#include <QDate>
#include <QFile>
#include <QTime>

#include <charconv>
#include <climits>
#include <cmath>
#include <cstring>

void InputTelemetry::clear()
{
    samples.clear();
    byTime.clear();
    rawRecords.clear();
    separator.clear();
    header.clear();
    trailer.clear();
    deviceFamily = 0;
}

namespace TelemetryBlockWriter {

namespace {

const int kField = 14;
const int kRecord = 9 + 8 * kField;
const char kZeroNumber[] = "0.000000000000";

// The 14 characters "yyyyMMddhhmmss" of a running time "hh:mm:ss  dd/MM/yyyy", or 14
// "0" characters when it is empty or not such a time.
void appendTimeField(QByteArray &out, const QString &runTime)
{
    static const char pattern[] = "99:99:99  99/99/9999";
    bool ok = runTime.size() == 20;
    char c[20];
    for (int i = 0; ok && i < 20; ++i) {
        const ushort u = runTime.at(i).unicode();
        ok = pattern[i] == '9' ? (u >= '0' && u <= '9') : u == ushort(pattern[i]);
        c[i] = char(u);
    }
    if (ok) {
        const auto num = [&c](int at, int len) {
            int v = 0;
            for (int i = 0; i < len; ++i)
                v = v * 10 + (c[at + i] - '0');
            return v;
        };
        ok = QDate::isValid(num(16, 4), num(13, 2), num(10, 2)) &&
             QTime::isValid(num(0, 2), num(3, 2), num(6, 2));
    }
    if (!ok) {
        out.append(kField, '0');
        return;
    }
    const char field[kField] = {c[16], c[17], c[18], c[19], c[13], c[14], c[10],
                                c[11], c[0],  c[1],  c[3],  c[4],  c[6],  c[7]};
    out.append(field, kField);
}

// Hemisphere letter (first character of the display text) and the decimal text
// without its sign, fitted to 14 characters.
void appendCoordinateField(QByteArray &out, const QString &dms, const QString &dec)
{
    QString text;
    text.reserve(1 + dec.size());
    if (!dms.isEmpty())
        text += dms.at(0);
    if (!dec.isEmpty() && (dec.at(0) == QLatin1Char('-') || dec.at(0) == QLatin1Char('+')))
        text += dec.midRef(1);
    else
        text += dec;
    out += fillUp14(text);
}

// Fixed text with 12 decimals into `buf` (at least 400 bytes); returns its length.
int fixed12(char *buf, double value)
{
    if (value == 0) { // the toolkit drops the sign of a negative zero
        std::memcpy(buf, kZeroNumber, kField);
        return kField;
    }
    // An exact tie at the 12th decimal (value × 2^13 an odd integer; then the 13 decimals
    // are exact) is rounded away from zero by the toolkit, to even by the standard library.
    if (std::fabs(value) < 1099511627776.0) { // 2^40; above it no value is a tie
        const double scaled = value * 8192.0;
        if (scaled == std::trunc(scaled) && std::fmod(scaled, 2.0) != 0) {
            const std::to_chars_result r =
                std::to_chars(buf + 1, buf + 400, value, std::chars_format::fixed, 13);
            char *last = r.ptr - 2; // drop the final "5", then carry one into the digits before it
            char *first = buf + 1 + (value < 0 ? 1 : 0);
            char *p = last;
            for (; p >= first; --p) {
                if (*p == '.')
                    continue;
                if (*p != '9') {
                    ++*p;
                    break;
                }
                *p = '0';
            }
            if (p >= first) { // no carry out of the first digit
                std::memmove(buf, buf + 1, size_t(last + 1 - (buf + 1)));
                return int(last - buf);
            }
            // 9.999…5 became 0.000…: one more digit in front
            if (value < 0) {
                buf[0] = '-';
                buf[1] = '1';
            } else {
                buf[0] = '1';
            }
            return int(last + 1 - buf);
        }
    }
    const std::to_chars_result r = std::to_chars(buf, buf + 400, value, std::chars_format::fixed, 12);
    return int(r.ptr - buf);
}

void appendNumberField(QByteArray &out, double value)
{
    if (!std::isfinite(value)) {
        out.append(kZeroNumber, kField);
        return;
    }
    char buf[400];
    const int n = fixed12(buf, value);
    out.append(buf, qMin(n, kField));
}

} // namespace

QByteArray blockHeader()
{
    return QByteArray(22, 'C');
}

QByteArray recordSeparator()
{
    return QByteArrayLiteral("GPSDATA--");
}

QByteArray novatekMarker()
{
    return QByteArrayLiteral("fmt....NOVATEK.....?inf....trim....?");
}

QByteArray tripMarker(int deviceType)
{
    const char *model;
    switch (deviceType) {
    case DeviceK90:
        model = "K90";
        break;
    case DevicePLNX606E:
        model = "PLNX606E";
        break;
    case DeviceQ7:
        model = "Q7";
        break;
    case DevicePLNX605E:
        model = "PLNX605E";
        break;
    case DevicePLNX608E:
        model = "PLNX608E";
        break;
    case DevicePLNX607E:
        model = "PLNX607E";
        break;
    case DevicePLNX603E:
        model = "PLNX603E";
        break;
    case DeviceNovatek5x:
        model = "Novatek5x";
        break;
    case DeviceTrim:
        model = "trim";
        break;
    default:
        model = deviceType >= DeviceNovatek && deviceType <= DeviceTrim ? "NovatekSeries" : "iCatchSeries";
        break;
    }
    return QByteArrayLiteral("fmt....") + model + QByteArrayLiteral(".....?inf....group....?");
}

QByteArray fillUp14(const QString &text)
{
    QString t = text.left(kField);
    if (t.size() < kField) {
        if (!t.contains(QLatin1Char('.')))
            t += QLatin1Char('.');
        t = t.leftJustified(kField, QLatin1Char('0'));
    }
    return t.toLatin1();
}

QByteArray fillUp14(double value)
{
    QByteArray out;
    appendNumberField(out, value);
    return out;
}

void appendFixed12(QByteArray &out, double value)
{
    char buf[400];
    out.append(buf, fixed12(buf, value));
}

void appendRecord(QByteArray &out, const VideoInfo_t &sample)
{
    out += recordSeparator();
    appendTimeField(out, sample.runTime);
    appendCoordinateField(out, sample.latitudeDMS, sample.latitudeDec);
    appendCoordinateField(out, sample.longitudeDMS, sample.longitudeDec);
    appendNumberField(out, sample.speedKmh);
    appendNumberField(out, double(sample.altitude));
    appendNumberField(out, double(sample.gsensorX));
    appendNumberField(out, double(sample.gsensorY));
    appendNumberField(out, double(sample.gsensorZ));
}

QString getArgumentValue(const QString &arguments, const QByteArray &key)
{
    const QString none = QStringLiteral("-1");
    if (arguments.isEmpty() || key.isEmpty())
        return none;
    const QString text = arguments + QLatin1Char(' ');
    const QString k = QString::fromLatin1(key);
    const int at = text.indexOf(k);
    if (at < 0)
        return none;
    const int from = at + k.size() + 1;
    const int to = from <= text.size() ? text.indexOf(QLatin1Char(' '), from) : -1;
    if (to < 0)
        return none;
    return text.mid(from, to - from);
}

namespace {

// A time value of the arguments in milliseconds: an integer, or a decimal number (a stream
// copy starts at a key frame's time); 0 when it is neither.
qint64 argumentMs(const QString &value)
{
    bool ok = false;
    const qint64 whole = value.toLongLong(&ok, 10);
    if (ok)
        return qBound<qint64>(INT_MIN, whole, INT_MAX) * 1000;
    const double seconds = value.toDouble(&ok);
    if (!ok || !std::isfinite(seconds))
        return 0;
    return qint64(std::llround(qBound(double(INT_MIN), seconds, double(INT_MAX)) * 1000.0));
}

qint64 floorSeconds(qint64 ms)
{
    return ms >= 0 ? ms / 1000 : -((-ms + 999) / 1000);
}

} // namespace

void cutRange(const QString &arguments, int *first, int *end)
{
    *first = 0;
    *end = 0;
    if (!arguments.contains(QLatin1String("-ss")) || !arguments.contains(QLatin1String("-t")))
        return;
    const qint64 s = argumentMs(getArgumentValue(arguments, "-ss"));
    const qint64 t = argumentMs(getArgumentValue(arguments, "-t"));
    // An output whose timestamps are moved ("-output_ts_offset -X") starts X later in the
    // input.
    const qint64 shown = arguments.contains(QLatin1String("-output_ts_offset "))
                             ? s - argumentMs(getArgumentValue(arguments, "-output_ts_offset"))
                             : s;
    // The output's first second is mostly the input's nearest one.
    *first = int(qBound<qint64>(INT_MIN, floorSeconds(shown + 500), INT_MAX));
    *end = int(qBound<qint64>(INT_MIN, floorSeconds(s + t) + 1, INT_MAX));
}

QByteArray ownBlock(const QVector<VideoInfo_t> &samples, int first, int end)
{
    const int from = qMax(first, 0);
    const int to = qMin(end, samples.size());
    QByteArray out;
    out.reserve(22 + qMax(0, to - from) * kRecord + 36);
    out += blockHeader();
    for (int s = from; s < to; ++s)
        appendRecord(out, samples.at(s));
    out += novatekMarker();
    return out;
}

QByteArray icatchBlock(const InputTelemetry &input, int first, int end)
{
    if (input.header.isEmpty())
        return QByteArray();
    const int from = qMax(first, 0);
    const int to = qMin(end, input.rawRecords.size());
    QByteArray out = input.header + input.separator;
    for (int s = from; s < to; ++s) {
        if (s > from)
            out += input.separator;
        out += input.rawRecords.at(s);
    }
    out += input.trailer;
    return out;
}

QByteArray removedDataBlock()
{
    return blockHeader() + novatekMarker();
}

StepBlock stepBlock(bool isInfo, int groupStatus, const QString &arguments, const InputTelemetry &input)
{
    StepBlock block;
    if (!isInfo) {
        if (input.deviceFamily == 1) {
            block.openOutput = true;
            block.bytes = removedDataBlock();
        }
        return block;
    }
    block.openOutput = true;
    if (groupStatus == StepSubStart || groupStatus == StepPipMix || groupStatus == StepFinal)
        return block; // the trip block (3, 7) is the caller's; the inset join (6) gets none
    int first, end;
    cutRange(arguments, &first, &end);
    block.bytes =
        input.deviceFamily == 1 ? ownBlock(input.samples, first, end) : icatchBlock(input, first, end);
    return block;
}

namespace {

// True when `path` can be opened for reading; otherwise the cause goes to `failure`
// (the first one found is kept).
bool readable(const QString &path, QString *failure)
{
    QFile file(path);
    if (file.open(QIODevice::ReadOnly))
        return true;
    if (failure && failure->isEmpty())
        *failure = QStringLiteral("the telemetry of %1 could not be read: %2").arg(path, file.errorString());
    return false;
}

} // namespace

QByteArray tripBlock(const GroupOutputSetting_t &trip, bool pipMix, DashcamInfo &reader, int *lastType,
                     QString *failure)
{
    QMap<QString, VideoInfo_t> byTime;
    QVector<VideoInfo_t> samples;
    QVector<QByteArray> records;
    QByteArray out;

    if (pipMix) {
        const QString joined = trip.workFolder + QStringLiteral("temp2_main.mov");
        readable(joined, failure);
        const int type =
            reader.getVideoInfo(joined, byTime, samples, records, nullptr, nullptr, nullptr, false);
        if (lastType)
            *lastType = type;
        out.reserve(22 + samples.size() * kRecord + 48);
        out += blockHeader();
        for (const VideoInfo_t &s : qAsConst(samples))
            appendRecord(out, s);
        out += tripMarker(type);
        return out;
    }

    if (trip.mainStartIndex > trip.mainEndIndex)
        return out;
    out += blockHeader();
    // Indices outside the list stand for files without telemetry; only the file at the
    // end index chooses the marker.
    int type = DeviceUnknown;
    const int lo = qMax(trip.mainStartIndex, 0);
    const int hi = qMin(trip.mainEndIndex, trip.mainFiles.size() - 1);
    for (int i = lo; i <= hi; ++i) {
        readable(trip.mainFiles.at(i), failure);
        type = reader.getVideoInfo(trip.mainFiles.at(i), byTime, samples, records, nullptr, nullptr, nullptr,
                                   false);
        const int from = qMax(i == trip.mainStartIndex ? trip.startSecond : 0, 0);
        const int to = qMin(i == trip.mainEndIndex ? trip.endSecond : samples.size(), samples.size());
        if (to > from) {
            out.reserve(out.size() + (to - from) * kRecord + 48);
            for (int s = from; s < to; ++s)
                appendRecord(out, samples.at(s));
        }
    }
    if (hi < trip.mainEndIndex)
        type = DeviceUnknown;
    if (lastType)
        *lastType = type;
    out += tripMarker(type);
    return out;
}

} // namespace TelemetryBlockWriter
