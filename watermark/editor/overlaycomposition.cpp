/*
 * Turns a save's figures into names, sizes and the transcoder's command line. The functions keep
 * no state, so calls need no order, but they depend on each other's text: frameFileName() and
 * framePattern() must spell the same names, and arguments() takes apart exactly what commandText()
 * puts together.
 */
#include "overlaycomposition.h"

#include "ffmpegcommand.h"

namespace OverlayComposition {

QString outputFileName()
{
    return QStringLiteral("fffffff.mov");
}

QString frameFileName(int index)
{
    return QStringLiteral("example_%1.png").arg(index, 3, 10, QLatin1Char('0'));
}

QString framePattern()
{
    // The transcoder reads this printf style, zero-padded to width 3, so index 7 gives
    // example_007.png just as frameFileName() does; change both together.
    return QStringLiteral("example_%003d.png");
}

int frameCount(qint64 durationMs, int fps)
{
    const qint64 seconds = durationMs / 1000;
    // For example, 10500 ms at 30 fps is 10 whole seconds, so 9 * 30 = 270 frames; 999 ms gives
    // -30.
    return int((seconds - 1) * fps);
}

QString progressText(int index, int total)
{
    return QStringLiteral("proccess: %1/%2").arg(index).arg(total);
}

QRect scaledGeometry(const QRect &geometry, double sx, double sy)
{
    return QRect(int(geometry.x() * sx), int(geometry.y() * sy), int(geometry.width() * sx),
                 int(geometry.height() * sy));
}

QSize pictureDisplaySize(const QSize &coded, const QSize &window)
{
    if (window.width() <= 0 || window.height() <= 0)
        return QSize();
    // Multiplying before the integer division keeps precision: 1920 x 1080 in a 1063 x 568 window
    // gives 28 x 30.
    return QSize(coded.width() * 16 / window.width(), coded.height() * 16 / window.height());
}

int dashboardHeight(int width)
{
    return int(width * 0.1518987341772152);
}

DrawInfo_t boundingBox(const QVector<VideoInfo_t> &samples)
{
    DrawInfo_t box;
    bool first = true;
    for (const VideoInfo_t &sample : samples) {
        const double lon = sample.longitudeDec.toDouble();
        const double lat = sample.latitudeDec.toDouble();
        // The first sample seeds all four limits; starting from zeros would stretch the box to 0
        // for a track far from it.
        if (first) {
            box.maxLongitude = box.minLongitude = lon;
            box.maxLatitude = box.minLatitude = lat;
            first = false;
            continue;
        }
        if (lon > box.maxLongitude)
            box.maxLongitude = lon;
        if (lon < box.minLongitude)
            box.minLongitude = lon;
        if (lat > box.maxLatitude)
            box.maxLatitude = lat;
        if (lat < box.minLatitude)
            box.minLatitude = lat;
    }
    return box;
}

QString commandText(const QString &program, const QString &input, int fps)
{
    // One arg() call: a "%1" inside a path is not a place marker.
    return QStringLiteral("%1 -y -i %2 -framerate %3 ")
               .arg(FfmpegCommand::quotePath(program), FfmpegCommand::quotePath(input),
                    QString::number(fps)) +
           QStringLiteral("-i %1 -filter_complex \"[0:v][1:v] overlay[out]\" -map \"[out]\" -map 0:a? "
                          "-c:a copy -vtag xvid -qscale:v 6 %2")
               .arg(framePattern(), outputFileName());
}

QStringList arguments(const QString &program, const QString &input, int fps)
{
    QStringList args = FfmpegCommand::splitArguments(commandText(program, input, fps));
    args.removeFirst(); // the program
    // The first "-i" belongs to the video, the second to the frames, so only the video's path is
    // replaced.
    const int inputAt = args.indexOf(QStringLiteral("-i")) + 1;
    if (inputAt > 0 && inputAt < args.size())
        args[inputAt] = input;
    args.removeLast(); // the output goes after the codec rule's addition
    FfmpegCommand::addCodecForXvidTag(args);
    args << outputFileName();
    return args;
}

} // namespace OverlayComposition
