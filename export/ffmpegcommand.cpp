/*
 * Turns command texts into arguments and reads what ffmpeg prints, as plain functions that keep
 * nothing between calls but their compiled patterns. quotePath(), splitArguments() and inputFile()
 * share one escape rule, so a change to it has to reach all three. For progress, stepDuration()
 * gives the divisor and reportedSeconds() the dividend of stepPercent(), while shareForSteps()
 * scales the steps of a trip. For a probe, probeSize() weighs the size found by parseProbe()
 * against the one kept so far. Text that cannot be read gives an empty or zero result or keeps the
 * current value, instead of an error.
 */
#include "ffmpegcommand.h"

#include <QList>
#include <QRegularExpression>

#include <climits>
#include <cmath>

namespace FfmpegCommand {

QString quotePath(const QString &path)
{
    QString out;
    out.reserve(path.size() + 2);
    out += QLatin1Char('"');
    for (const QChar c : path) {
        if (c == QLatin1Char('\\') || c == QLatin1Char('"'))
            out += QLatin1Char('\\');
        out += c;
    }
    out += QLatin1Char('"');
    return out;
}

// Quotes may open in the middle of a word and do not end it: -i "a b"c gives -i and a bc. A quote
// left open is not refused; the rest of the text, blanks included, joins the last word.
QStringList splitArguments(const QString &text)
{
    QStringList words;
    QString word;
    bool inWord = false; // a word has begun (it may still be empty: "")
    bool quoted = false;
    const int n = text.size();
    for (int i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (quoted) {
            if (c == QLatin1Char('"')) {
                quoted = false;
            } else if (c == QLatin1Char('\\') && i + 1 < n &&
                       (text.at(i + 1) == QLatin1Char('"') || text.at(i + 1) == QLatin1Char('\\'))) {
                // The index moves past the escaped character, so it is not read again as a closing
                // quote or as the start of another escape.
                word += text.at(++i);
            } else {
                word += c;
            }
        } else if (c == QLatin1Char(' ')) {
            if (inWord) {
                words.append(word);
                word.clear();
                inWord = false;
            }
        } else if (c == QLatin1Char('"')) {
            quoted = true;
            inWord = true;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (inWord)
        words.append(word);
    return words;
}

QString inputFile(const QString &inputText)
{
    const int open = inputText.indexOf(QLatin1Char('"'));
    if (open < 0)
        return inputText;
    QString file;
    const int n = inputText.size();
    for (int i = open + 1; i < n; ++i) {
        const QChar c = inputText.at(i);
        if (c == QLatin1Char('"'))
            break;
        if (c == QLatin1Char('\\') && i + 1 < n &&
            (inputText.at(i + 1) == QLatin1Char('"') || inputText.at(i + 1) == QLatin1Char('\\')))
            file += inputText.at(++i);
        else
            file += c;
    }
    return file;
}

bool namesVideoCodec(const QStringList &arguments)
{
    // Options are compared whole, so -c:a does not count; the two prefixes end in a colon to take
    // -c:v:0 and the like.
    for (const QString &a : arguments) {
        if (a == QLatin1String("-c") || a == QLatin1String("-codec") || a == QLatin1String("-vcodec") ||
            a == QLatin1String("-c:v") || a == QLatin1String("-codec:v") ||
            a.startsWith(QLatin1String("-c:v:")) || a.startsWith(QLatin1String("-codec:v:")))
            return true;
    }
    return false;
}

void addCodecForXvidTag(QStringList &arguments)
{
    bool xvid = false;
    for (int i = 0; i + 1 < arguments.size(); ++i) {
        if (arguments.at(i) == QLatin1String("-vtag") && arguments.at(i + 1) == QLatin1String("xvid")) {
            xvid = true;
            break;
        }
    }
    if (xvid && !namesVideoCodec(arguments))
        arguments << QStringLiteral("-c:v") << QStringLiteral("mpeg4");
}

namespace {

// Position of the first "-t " and the decimal integer after it (0 when none).
int durationAt(const QString &arguments, int *position)
{
    // The search is in the text, not in words, and *position is set on every path, to -1 when
    // nothing is found; stepDuration() depends on that.
    const int at = arguments.indexOf(QLatin1String("-t "));
    *position = at;
    if (at < 0)
        return 0;
    const int from = at + 3;
    int to = arguments.indexOf(QLatin1Char(' '), from);
    if (to < 0)
        to = arguments.size();
    const QString text = arguments.mid(from, to - from);
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    if (ok)
        return value;
    // A stream copy from a key frame runs for a fraction of a second more: whole seconds
    // begun.
    const double seconds = text.toDouble(&ok);
    // !(seconds >= 0) also turns away NaN, and the first-digit test turns away "inf" and ".5"; an
    // empty text has already failed to convert, so at(0) exists. The upper bound keeps the cast
    // below within int. 12.04 gives 13.
    if (!ok || !(seconds >= 0) || seconds > double(INT_MAX) || !text.at(0).isDigit())
        return 0;
    return int(std::ceil(seconds));
}

int twoDigits(const char *p)
{
    if (p[0] < '0' || p[0] > '9' || p[1] < '0' || p[1] > '9')
        return -1;
    return (p[0] - '0') * 10 + (p[1] - '0');
}

} // namespace

int durationFromArguments(const QString &arguments)
{
    int at;
    return durationAt(arguments, &at);
}

int stepDuration(const QString &arguments, bool listMode, int curProcessIndex, int current)
{
    int at;
    const int value = durationAt(arguments, &at);
    if (!listMode)
        return value;
    // Positions 0 and -1 both keep the current duration: "-ss 3 -t 20" (position 6) gives 20, "-t
    // 20" alone does not.
    if ((curProcessIndex == 0 || curProcessIndex == 2) && at > 0)
        return value;
    return current;
}

int reportedSeconds(const QByteArray &chunk)
{
    const int at = chunk.indexOf("time=");
    // 5 is the length of "time=" and 8 that of hh:mm:ss, so a report cut off by the end of the
    // chunk counts as none. time=00:01:23.45 gives 83.
    if (at < 0 || at + 5 + 8 > chunk.size())
        return 0;
    const char *p = chunk.constData() + at + 5;
    if (p[2] != ':' || p[5] != ':')
        return 0;
    const int h = twoDigits(p), m = twoDigits(p + 3), s = twoDigits(p + 6);
    if (h < 0 || h > 23 || m < 0 || m > 59 || s < 0 || s > 59)
        return 0;
    return h * 3600 + m * 60 + s;
}

float shareForSteps(int processTotal, int n, float current)
{
    int divisor;
    if (processTotal == 4)
        divisor = n + 4;
    else if (processTotal == 1)
        divisor = n + 2;
    else
        return current;
    if (divisor < 1)
        return current;
    return float(100.0 / divisor);
}

int stepPercent(int seconds, int duration, int processTotal, float share, int accumulated)
{
    // Without a duration the percentage stands still instead of dividing by zero.
    if (duration <= 0)
        return accumulated;
    if (processTotal == 1 || processTotal == 4) {
        // With a share of 25, 30 of 60 seconds give 12.5, cut to 12; on top of an accumulated 25
        // that makes 37.
        const float p = float(seconds) * share / float(duration);
        return int(p) + accumulated;
    }
    return int(qint64(seconds) * 100 / duration);
}

int endOfStepPercent(float share, int accumulated)
{
    // The fraction is dropped at each step: when the results are fed back as accumulated, six
    // steps of 16.67 reach 96, not 100.
    return int(share + float(accumulated));
}

ProbeInfo parseProbe(const QByteArray &output)
{
    // The first digit from 1 to 9 passes over a codec tag such as 0x31637661, and the lookarounds
    // refuse a match inside a longer word or number.
    static const QRegularExpression size(
        QStringLiteral("(?<![\\w.])([1-9][0-9]{0,5})x([1-9][0-9]{0,5})(?![\\w.])"));
    ProbeInfo info;
    const QList<QByteArray> lines = output.split('\n');
    for (const QByteArray &raw : lines) {
        // ffmpeg ends progress lines with a carriage return; a stream line never holds one
        const QByteArray line = raw.mid(raw.lastIndexOf('\r') + 1);
        if (!line.contains("Stream #"))
            continue;
        if (line.contains(": Audio:"))
            info.hasAudio = true;
        const int video = line.indexOf(": Video:");
        // The first video line decides even when it holds no size; later video streams are
        // ignored.
        if (video >= 0 && !info.hasVideo) {
            info.hasVideo = true;
            const QRegularExpressionMatch m = size.match(QString::fromUtf8(line.mid(video)));
            if (m.hasMatch()) {
                info.width = m.captured(1).toInt();
                info.height = m.captured(2).toInt();
            }
        }
    }
    return info;
}

QSize probeSize(const QSize &stored, int width, int height, bool first, bool inPass)
{
    // A first file of 848x480 gives 1280x720; a later one of 2560x1440 replaces that, and a
    // 1920x1080 after it changes nothing.
    if (first)
        return width <= 1279 ? QSize(1280, 720) : QSize(width, height);
    if (!inPass)
        return stored;
    if (stored.width() <= 1279 && width <= 1279)
        return QSize(1280, 720);
    if (width >= 1281 && width > stored.width())
        return QSize(width, height);
    return stored;
}

namespace {

// Lines that say nothing of what went wrong: ffmpeg's bookkeeping of its work, and a
// message whose error text is empty ("Error initializing output stream 0:1 -- ").
bool saysNothing(const QString &line)
{
    static const QRegularExpression mapping(QStringLiteral("^Stream #\\d+:\\d+.* -> #\\d+:\\d+"));
    static const QRegularExpression statistics(QStringLiteral("^video:\\S*kB audio:"));
    return line.isEmpty() || line.contains(QLatin1String("time=")) ||
           line.startsWith(QLatin1String("frame=")) || line.startsWith(QLatin1String("size=")) ||
           statistics.match(line).hasMatch() || line == QLatin1String("Stream mapping:") ||
           mapping.match(line).hasMatch() || line.startsWith(QLatin1String("Press [q] to stop")) ||
           line.startsWith(QLatin1String("Last message repeated")) ||
           line == QLatin1String("Conversion failed!") ||
           line.startsWith(QLatin1String("Exiting normally")) || line.endsWith(QLatin1String(" --"));
}

// The system's words for the errors that stop an export's reading or writing, as ffmpeg
// prints them (in its own, untranslated messages).
bool carriesSystemError(const QString &line)
{
    static const char *const errors[] = {
        "No space left on device", "Disk quota exceeded",       "File too large",
        "Input/output error",      "Read-only file system",     "Permission denied",
        "Operation not permitted", "No such file or directory", "Cannot allocate memory",
    };
    for (const char *error : errors)
        if (line.contains(QLatin1String(error)))
            return true;
    return false;
}

} // namespace

QString rangeArguments(const QString &inputText, const QString &arguments)
{
    const QStringList words = splitArguments(inputText);
    // The walk stops at the first -i, since an -ss behind it does not seek in that input. -ss 12
    // -i "a.mp4" with -t 20 gives -ss 12 -t 20.
    for (int i = 0; i + 1 < words.size() && words.at(i) != QLatin1String("-i"); ++i)
        if (words.at(i) == QLatin1String("-ss"))
            return QStringLiteral("-ss ") + words.at(i + 1) + QLatin1Char(' ') + arguments;
    return arguments;
}

QString lastErrorLine(const QByteArray &output)
{
    static const QRegularExpression component(QStringLiteral("^\\[[^\\]]* @ 0x[0-9a-fA-F]+\\]\\s*"));
    QByteArray text = output;
    text.replace('\r', '\n');
    const QList<QByteArray> lines = text.split('\n');
    // What is left of the output, last line first.
    QStringList said;
    for (int i = lines.size() - 1; i >= 0; --i) {
        const QString line = QString::fromLocal8Bit(lines.at(i)).trimmed();
        if (!saysNothing(line))
            said.append(line);
    }
    // The overwrite question, answered by the runner, shares its line with what follows.
    static const QRegularExpression question(
        QStringLiteral("^File '.*' already exists\\. Overwrite\\? \\[y/N\\]\\s*"));
    // The question goes first: the component pattern is anchored to the start of the line and
    // would not match behind it.
    const auto stripped = [](QString line) { return line.remove(question).remove(component).trimmed(); };
    // The list runs from the last line backwards, so the first hit is the latest system error.
    for (const QString &line : said)
        if (carriesSystemError(line))
            return stripped(line);
    if (said.isEmpty())
        return QString();
    // "<file>: Invalid argument" closes a component's own, more telling line.
    if (said.size() > 1 && said.first().endsWith(QLatin1String(": Invalid argument")) &&
        component.match(said.at(1)).hasMatch())
        return stripped(said.at(1));
    return stripped(said.first());
}

} // namespace FfmpegCommand
