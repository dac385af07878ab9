/*
 * Turns an edit range, file paths, sizes and probe results into the texts of an ffmpeg command.
 * buildSingleCut() joins the pieces: it reads the range text, adjusts the settings to what the
 * recording offers, picks a route, and fills input and arguments either from pipInput() and
 * pipArguments() or from streamCopy(). Nothing here starts a process or keeps state between calls,
 * and a refusal comes back as text in the result. The other functions answer separate questions:
 * which output endings fit the codecs, whether two paths are one file, and which menu icon is
 * marked.
 */
#include "exportjobs.h"

#include "ffmpegcommand.h"
#include "media/muxerquery.h"

#include <QFileInfo>
#include <QImage>
#include <QPixmap>
#include <QStringList>

#include <algorithm>
#include <climits>

namespace ExportJobs {

namespace {

// The overlay expressions of the eight inset positions: frame, then inset.
const char *const kOverlays[8][2] = {
    {"0:0", "%4:%4"},
    {"(main_w-overlay_w)/2:0", "(main_w-overlay_w)/2:%4"},
    {"main_w-overlay_w:0", "main_w-overlay_w-%4:%4"},
    {"0:(main_h-overlay_h-%5)/2", "%4:(main_h-overlay_h-%5)/2"},
    {"main_w-overlay_w:(main_h-overlay_h-%5)/2", "main_w-overlay_w-%4:(main_h-overlay_h-%5)/2"},
    {"0:main_h-overlay_h-%5", "%4:main_h-overlay_h-%5-%4"},
    {"(main_w-overlay_w)/2:main_h-overlay_h-%5", "(main_w-overlay_w)/2:main_h-overlay_h-%5-%4"},
    {"main_w-overlay_w:main_h-overlay_h-%5", "main_w-overlay_w-%4:main_h-overlay_h-%5-%4"},
};

// Fills the placeholders %3 (inset width), %4 (half border) and %5 (bottom bar) of a
// graph text. The text holds no other "%".
QString fillGraph(QString text, const PipGeometry &g)
{
    // The values put in are plain numbers, so a filled placeholder cannot form a new one and the
    // order of the three steps does not matter.
    text.replace(QLatin1String("%3"), QString::number(g.insetWidth));
    text.replace(QLatin1String("%4"), QString::number(g.halfBorder));
    text.replace(QLatin1String("%5"), QString::number(g.bottomBar));
    return text;
}

int decimal(const QString &text)
{
    // Base 10 is given so that a padded "08" reads as 8; a part that is no number or overflows an
    // int counts as 0.
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    return ok ? value : 0;
}

QImage drawn(const QIcon &icon)
{
    // QImage's comparison also compares the pixel format, so the images are brought to one format
    // before markedLocation() compares them.
    return icon.pixmap(32, 32).toImage().convertToFormat(QImage::Format_ARGB32);
}

} // namespace

// ---- texts ----

QStringList leadingParts(QString text, QChar separator, QString *rest)
{
    QStringList parts;
    int at = text.indexOf(separator);
    // Both a missing separator (-1) and one at the very start (0) end the loop, so an empty part
    // stops the split: "a;;b" gives the part a and the rest ";b".
    while (at >= 1) {
        parts << text.left(at);
        text = text.mid(at + 1);
        at = text.indexOf(separator);
    }
    if (rest)
        *rest = text;
    return parts;
}

// ---- times ----

int getDurationSecond(QString text)
{
    QString rest;
    QStringList parts = leadingParts(text, QLatin1Char(':'), &rest);
    // The last number has no ":" after it and arrives in `rest`: "1:02:03" gives 1 and 02, then
    // 03, which makes 3723. With "4:" the rest is empty, one part remains and the result is 0.
    if (!rest.isEmpty())
        parts << rest;
    if (parts.size() == 2)
        return decimal(parts.at(0)) * 60 + decimal(parts.at(1));
    if (parts.size() == 3)
        return decimal(parts.at(0)) * 3600 + decimal(parts.at(1)) * 60 + decimal(parts.at(2));
    return 0;
}

QString padTimeText(const QString &text)
{
    const int colon = text.indexOf(QLatin1Char(':'));
    if (colon < 0)
        return text;
    QString minutes = text.left(colon);
    QString seconds = text.mid(colon + 1);
    if (minutes.size() == 1)
        minutes.prepend(QLatin1Char('0'));
    if (seconds.size() == 1)
        seconds.prepend(QLatin1Char('0'));
    return minutes + QLatin1Char(':') + seconds;
}

EditRange readEditRange(const QString &rangeText)
{
    EditRange range;
    if (rangeText.indexOf(QLatin1String(" ~ ")) < 1)
        return range;
    // With single spaces around it the "~" is word 1, hence the indexes 0 and 2: "4:7 ~ 5:10"
    // gives 247 and 310, a length of 63. value() yields an empty text for a word that is not
    // there, which reads as 0 seconds.
    const QStringList words = rangeText.split(QLatin1Char(' '));
    range.valid = true;
    range.startSecond = getDurationSecond(padTimeText(words.value(0)));
    range.endSecond = getDurationSecond(padTimeText(words.value(2)));
    return range;
}

// ---- picture in picture ----

PipGeometry pipGeometry(QSize videoSize, int widgetHeight)
{
    const int W = videoSize.width();
    const int H = videoSize.height();
    // The fallbacks keep the divisor above zero even when neither the widget nor the video has a
    // height.
    const float h = float(widgetHeight > 0 ? widgetHeight : (H > 0 ? H : 1));
    PipGeometry g;
    // For a 1920 × 1080 video in a widget 600 high: 8640 ÷ 600 = 14.4 gives a border of 14, the
    // inset is 711 wide, the bottom bar 68 and the frame 725 × 413. An odd border is raised so
    // that its half is a whole number and the inset sits centred across the frame's width.
    g.border = int(float(H * 8) / h);
    if (g.border % 2 != 0)
        ++g.border;
    g.halfBorder = g.border / 2;
    // Multiplied first, since 415 / 1120 alone is 0 in integers.
    g.insetWidth = W * 415 / 1120;
    g.bottomBar = int(float(H * 38) / h);
    g.frameWidth = g.insetWidth + g.border;
    g.frameHeight = g.insetWidth * 9 / 16 + g.border;
    return g;
}

QString frameOverlay(int location)
{
    return location >= 0 && location < 8 ? QString::fromLatin1(kOverlays[location][0]) : QString();
}

QString insetOverlay(int location)
{
    return location >= 0 && location < 8 ? QString::fromLatin1(kOverlays[location][1]) : QString();
}

QString pipGraph(int location, const PipGeometry &geometry)
{
    // The white frame is laid on the large picture first and the scaled inset on the result; the
    // other way round the frame would cover the inset. With a half border of 7 and a bottom bar of
    // 68, position 7 puts the frame at "main_w-overlay_w:main_h-overlay_h-68" and the inset 7
    // pixels further in on both axes.
    const QString graph = QStringLiteral("[1]scale=w=%3:h=-1:force_original_aspect_ratio=decrease [c1]; "
                                         "[0][2] overlay=") +
                          frameOverlay(location) + QStringLiteral(" [body]; [body][c1] overlay=") +
                          insetOverlay(location) + QStringLiteral(" [body2]");
    return fillGraph(graph, geometry);
}

// ---- command texts ----

QString plainCutInput(const QString &path)
{
    return QStringLiteral(" -i ") + FfmpegCommand::quotePath(path) + QLatin1Char(' ');
}

QString plainCutSeekingInput(const QString &path, int startSecond)
{
    // arg() is applied to the literal before the path is joined on, so a "%1" in a file name stays
    // as it is.
    return QStringLiteral(" -ss %1 -i ").arg(startSecond) + FfmpegCommand::quotePath(path) + QLatin1Char(' ');
}

QString plainCutArguments(int length, bool keepAudio)
{
    QString arguments = QStringLiteral("-t %1 -vcodec copy -acodec copy ").arg(length);
    if (!keepAudio)
        arguments += QStringLiteral(" -an ");
    return arguments;
}

QString secondsText(qint64 ms)
{
    // The remainder of a negative time is negative or 0, so -2000 gives "-2" and -1747 gives
    // "-1.747".
    if (ms % 1000 == 0)
        return QString::number(ms / 1000);
    return QString::number(double(ms) / 1000.0, 'f', 3);
}

bool hidesLeadIn(const QString &outputPath)
{
    static const QStringList editLists{QStringLiteral("mov"), QStringLiteral("mp4"), QStringLiteral("m4v"),
                                       QStringLiteral("3gp"), QStringLiteral("3g2")};
    return editLists.contains(QFileInfo(outputPath).suffix().toLower());
}

StreamCopy streamCopy(const QString &path, const QString &outputPath, int startSecond, int endSecond,
                      bool keepAudio, const media::KeyFrame *keyFrame)
{
    StreamCopy copy;
    const bool hides = hidesLeadIn(outputPath);
    const qint64 startMs = qint64(startSecond) * 1000;
    const qint64 endMs = qint64(endSecond) * 1000;
    // leadInMs stays 0 on this path: either the container hides the lead-in, or there is no key
    // frame to measure it from.
    if (!keyFrame || (keyFrame->seeksToKeyFrame && hides)) {
        copy.input = plainCutSeekingInput(path, startSecond);
        copy.arguments = plainCutArguments(endSecond - startSecond, keepAudio);
        return copy;
    }
    const qint64 pictureMs = keyFrame->pictureUs / 1000;
    qint64 seekMs;
    if (keyFrame->seeksToKeyFrame) {
        // At or after the key picture (an indexed seek goes back to the key frame from
        // any time before the next one), so the command's start is the picture's.
        seekMs = (keyFrame->pictureUs + 999) / 1000;
    } else {
        // Just before the key frame is decoded: the search lands on a packet decoded
        // before it, and the first key frame after that is this one.
        seekMs = keyFrame->decodeUs > 0 ? keyFrame->decodeUs / 1000 - 1 : 0;
    }
    // A decode time under a millisecond, such as 500 µs, gives 0 − 1 = -1 above; the seek must not
    // go before the file's start.
    seekMs = qMax<qint64>(seekMs, 0);
    copy.input = QStringLiteral(" -ss %1 -i ").arg(secondsText(seekMs)) + FfmpegCommand::quotePath(path) +
                 QLatin1Char(' ');
    // The length counts from the seek time, not from S, or the end would come too early. For
    // seconds 10 to 20 and a key frame decoded at 8.254 s, the seek is 8.253 and the length
    // 11.747.
    copy.arguments = QStringLiteral("-t %1 -vcodec copy -acodec copy ").arg(secondsText(endMs - seekMs));
    if (!keepAudio)
        copy.arguments += QStringLiteral(" -an ");
    if (hides) {
        // In the same example the offset is 8.253 − 10 = -1.747. A range that starts at 0 seeks to
        // 0 and needs no shift.
        if (startMs > seekMs)
            copy.arguments += QStringLiteral(" -output_ts_offset %1").arg(secondsText(seekMs - startMs));
    } else {
        // A key picture later than S counts as no lead-in, and the upper bound keeps the
        // conversion to int from overflowing.
        copy.leadInMs = int(qBound<qint64>(0, startMs - pictureMs, INT_MAX));
    }
    return copy;
}

QString pipInput(const QString &mainPath, const QString &insetPath, const PipGeometry &geometry,
                 FrameSource frame)
{
    // The order of the inputs is fixed by pipGraph() and pipArguments(), which address them by
    // number: 0 the large picture, 1 the inset, 2 the white frame.
    return QStringLiteral(" -i ") + FfmpegCommand::quotePath(mainPath) + QStringLiteral(" -i ") +
           FfmpegCommand::quotePath(insetPath) +
           QStringLiteral(" -f lavfi -i color=white:%1x%2%3,format=rgb24 ")
               .arg(geometry.frameWidth)
               .arg(geometry.frameHeight)
               .arg(frame == FrameSource::ThreeSeconds ? QStringLiteral(":d=3") : QString());
}

QString pipArguments(int startSecond, int length, int location, const PipGeometry &geometry, bool keepAudio)
{
    QString arguments = QStringLiteral("-ss %1 -t %2 -filter_complex ").arg(startSecond).arg(length) +
                        FfmpegCommand::quotePath(pipGraph(location, geometry)) + QStringLiteral(" -map ") +
                        FfmpegCommand::quotePath(QStringLiteral("[body2]"));
    // Once a -map is given, ffmpeg picks no streams by itself, so the sound has to be mapped as
    // well. Mapping 0:a fails on an input without sound, which is why buildSingleCut() clears
    // keepAudio when the probe found none.
    if (keepAudio)
        arguments += QStringLiteral(" -map 0:a -c:a copy");
    arguments += QStringLiteral(" -vtag xvid -qscale:v 6");
    return arguments;
}

bool namesFile(const QString &path)
{
    return !path.isEmpty() && path != QLatin1String("/");
}

QStringList outputEndings(bool reencoded, const RecordingCodecs &codecs)
{
    // The picture the export writes: the re-encode's MPEG-4, or the recording's; one whose
    // codec is not known yet must fit wherever any camera's would.
    QStringList pictures{reencoded ? QStringLiteral("mpeg4") : codecs.video};
    if (!reencoded && codecs.video.isEmpty())
        pictures = QStringList{QStringLiteral("mpeg2video"), QStringLiteral("mpeg4"), QStringLiteral("mjpeg"),
                               QStringLiteral("h264"), QStringLiteral("hevc")};
    const QString tag = reencoded ? QStringLiteral("xvid") : QString();
    QStringList endings;
    for (const char *ending : {".mov", ".mp4", ".mkv", ".avi", ".ts"}) {
        const QString name = QLatin1String(ending);
        const bool picture = std::all_of(pictures.cbegin(), pictures.cend(), [&](const QString &codec) {
            return media::muxerKeeps(name, codec, tag);
        });
        const bool sound = codecs.audio.isEmpty() || media::muxerKeeps(name, codecs.audio);
        if (picture && sound)
            endings << name;
    }
    return endings;
}

QString streamCopySource(Route route, const QString &mainPath, const QString &insetPath)
{
    return route == RouteInsetOnly ? insetPath : mainPath;
}

Route chooseRoute(bool dualView, const QString &mainPath, const QString &insetPath, int mainOnly)
{
    if (dualView && namesFile(mainPath) && namesFile(insetPath) && mainOnly == 0)
        return RoutePictureInPicture;
    // dualView is not asked here: a main path of "/" with a named inset is enough.
    if (mainPath == QLatin1String("/") && namesFile(insetPath) && mainOnly == 0)
        return RouteInsetOnly;
    return RoutePlainCut;
}

SingleCut buildSingleCut(const SingleCutRequest &request)
{
    SingleCut cut;
    cut.value = request.value;
    cut.range = readEditRange(request.rangeText);
    if (!cut.range.valid) {
        cut.failure = QStringLiteral("the edit range \"%1\" holds no \" ~ \"").arg(request.rangeText);
        return cut;
    }
    if (request.dualView)
        cut.geometry = pipGeometry(request.videoSize, request.widgetHeight);
    if (!request.haveAudio)
        cut.value.keepAudio = false;
    // A mainOnly of 1 rules out both routes that read the inset file, so chooseRoute() returns the
    // plain cut.
    if (!request.pairValid)
        cut.value.mainOnly = 1;
    // Only an empty path is refused, as "/" is how chooseRoute() recognises an export of the inset
    // file alone.
    if (request.mainPath.isEmpty()) {
        cut.failure = QStringLiteral("no file is loaded to export");
        return cut;
    }
    if (cut.value.outputPath.isEmpty()) {
        cut.failure = QStringLiteral("the output path is empty");
        return cut;
    }

    const int S = cut.range.startSecond;
    const int D = cut.range.length();
    cut.route = chooseRoute(request.dualView, request.mainPath, request.insetPath, cut.value.mainOnly);
    // Checked before the command is built, because frameOverlay() and insetOverlay() return empty
    // texts for such a position and the graph would have no coordinates.
    if (cut.route == RoutePictureInPicture && (request.location < 0 || request.location > 7))
        cut.route = RoutePlainCut;

    switch (cut.route) {
    case RoutePictureInPicture:
        cut.input = pipInput(request.mainPath, request.insetPath, cut.geometry);
        cut.arguments = pipArguments(S, D, request.location, cut.geometry, cut.value.keepAudio);
        break;
    case RouteInsetOnly:
    case RoutePlainCut: {
        // The key frame has to come from the file that streamCopySource() names for this route,
        // since the seek time is computed from it. An unset one is passed as null, and ffmpeg's
        // own seek is used.
        const StreamCopy copy = streamCopy(streamCopySource(cut.route, request.mainPath, request.insetPath),
                                           cut.value.outputPath, S, cut.range.endSecond, cut.value.keepAudio,
                                           request.keyFrame ? &*request.keyFrame : nullptr);
        cut.input = copy.input;
        cut.arguments = copy.arguments;
        cut.leadInMs = copy.leadInMs;
        break;
    }
    }
    cut.ok = true;
    return cut;
}

bool sameFile(const QString &a, const QString &b)
{
    const QString first = QFileInfo(a).canonicalFilePath();
    // canonicalFilePath() is empty for a file that does not exist; without the first test two
    // missing files would count as the same one.
    return !first.isEmpty() && first == QFileInfo(b).canonicalFilePath();
}

// ---- Location menu ----

int markedLocation(const QList<QIcon> &entries, const QIcon &mark)
{
    const QImage marked = drawn(mark);
    // A mark that draws nothing must not match an entry that draws nothing either, since two null
    // images compare equal.
    if (marked.isNull())
        return -1;
    for (int i = 0; i < entries.size(); ++i)
        if (drawn(entries.at(i)) == marked)
            return i;
    return -1;
}

} // namespace ExportJobs
