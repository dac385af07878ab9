/*
 * Judges whether an export's output may be kept, going from the container's facts to the video's
 * packets and then to two length comparisons. The first test that fails supplies the returned
 * cause, so later tests can build on earlier ones. A check installed through setCheck() replaces
 * the whole sequence. Separate arithmetic estimates the disk space a cut needs.
 */
#include "exportoutputcheck.h"

#include "media/mediaprobe.h"

#include <QtGlobal>

namespace ExportOutputCheck {

namespace {

Check &replacement()
{
    // Built on first use, so setCheck() works even during another file's static initialisation.
    static Check check;
    return check;
}

QString secondsText(qint64 ms)
{
    return QString::number(double(ms) / 1000.0, 'f', 1);
}

} // namespace

QString problem(const QString &path, const Expectation &expected, const std::atomic_bool *stop)
{
    // A replacement gets no stop flag and must end by itself.
    if (replacement())
        return replacement()(path, expected);
    media::Statistics facts;
    QString why;
    if (!media::probeMedia(path, &facts, &why))
        return QStringLiteral("the output is not a complete video (%1)").arg(why);
    // A stream copy begins at a key frame of the recording: a range without one (a
    // transport stream cannot hide the pictures before the range) leaves no picture, and
    // a QuickTime output then no video stream at all.
    const QString noKeyFrame = QStringLiteral("the range holds no key frame of this recording: a cut that "
                                              "copies the streams starts at a key frame");
    if (!facts.video.available)
        return expected.streamCopy ? noKeyFrame : QStringLiteral("the output holds no video stream");
    if (expected.audio && !facts.audio.available)
        return QStringLiteral("the output holds no audio stream");
    media::VideoFrames frames;
    if (!media::probeVideoFrames(path, &frames, &why, stop))
        return QStringLiteral("the output is not a complete video (%1)").arg(why);
    if (frames.count == 0)
        return expected.streamCopy ? noKeyFrame : QStringLiteral("the output holds no picture");
    if (expected.seconds >= 0) {
        // Widened before multiplying: as int, microseconds would overflow beyond 2147 seconds.
        const qint64 askedUs = qint64(expected.seconds) * 1000000;
        const qint64 allowedUs = frames.intervalUs + qint64(expected.toleranceSeconds) * 1000000;
        // With 10 s asked, 1 s tolerance and 40000 us per picture, anything under 8960000 us is
        // too short.
        if (frames.lengthUs() < askedUs - allowedUs)
            return QStringLiteral("the output's picture is %1 s long where %2 s were asked for")
                .arg(secondsText(frames.lengthUs() / 1000), secondsText(askedUs / 1000));
        const qint64 asked = qint64(expected.seconds) * 1000;
        const qint64 tolerance = qint64(expected.toleranceSeconds) * 1000;
        // Only the upper bound grows by the lead-in: 10 s with 1 s tolerance and 2500 ms lead-in
        // accepts 9000 to 13500 ms.
        if (facts.duration < asked - tolerance ||
            facts.duration > asked + qMax(0, expected.leadInMs) + tolerance)
            return QStringLiteral("the output is %1 s long where %2 s were asked for")
                .arg(secondsText(facts.duration), secondsText(asked));
    }
    return QString();
}

void setCheck(Check check)
{
    replacement() = std::move(check);
}

qint64 estimatedBytes(qint64 sourceBytes, qint64 sourceMs, int seconds)
{
    if (sourceBytes <= 0)
        return 0;
    // Capped here, so the estimate never exceeds the source's size.
    if (sourceMs <= 0 || seconds < 0 || qint64(seconds) * 1000 >= sourceMs)
        return sourceBytes;
    // Proportional share, in double because the integer product could overflow: 20 s of a 60000
    // ms, 3000000 byte recording gives 1000000.
    return qint64(double(sourceBytes) * double(seconds) * 1000.0 / double(sourceMs));
}

bool fits(qint64 neededBytes, qint64 availableBytes)
{
    return availableBytes < 0 || neededBytes <= availableBytes;
}

} // namespace ExportOutputCheck
