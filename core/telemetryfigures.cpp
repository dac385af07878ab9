/*
 * Turns telemetry samples into the texts and figures shown to the user. The functions keep no
 * state between calls and read the samples without changing them, so they can be called in any
 * order.
 */
#include "telemetryfigures.h"

#include "globaldefs.h"

namespace TelemetryFigures {

QString dateText(const QString &runTime, int dateFormat)
{
    // The parts are cut at fixed positions: "12:34:56  07/03/2021" gives day "07" at 10, month
    // "03" at 13 and year "2021" at 16. A shorter text gives empty parts, as mid() past the end is
    // harmless.
    const QString time = runTime.mid(0, 8);
    const QString day = runTime.mid(10, 2);
    const QString month = runTime.mid(13, 2);
    const QString year = runTime.mid(16, 4);
    switch (dateFormat) {
    case DayMonthYear:
        return runTime;
    case MonthDayYear:
        return QStringLiteral("%1  %2/%3/%4").arg(time, month, day, year);
    case YearMonthDay:
        return QStringLiteral("%1  %2/%3/%4").arg(time, year, month, day);
    default:
        return QStringLiteral("-");
    }
}

bool hasNoFix(const VideoInfo_t &info)
{
    static const QString zeroForm = QStringLiteral("00°00' 0");
    // Both texts must match, because a position on the equator or the prime meridian has one zero
    // coordinate and is still a fix.
    if (info.latitudeDMS.contains(zeroForm) && info.longitudeDMS.contains(zeroForm))
        return true;
    // Exported files write a sample without fix as "N 0°00' 00\"", which the
    // text test above misses; both decimal texts "0" mean the same.
    return info.latitudeDec == QLatin1String("0") && info.longitudeDec == QLatin1String("0");
}

QString compassText(const VideoInfo_t &info)
{
    return info.direction.isEmpty() ? info.heading : info.direction + QStringLiteral("    ") + info.heading;
}

void speedAverageAndMaximum(const QVector<VideoInfo_t> &samples, int unit, float &average, float &maximum)
{
    average = 0;
    maximum = 0;
    if (samples.isEmpty())
        return;
    float sum = 0;
    for (const VideoInfo_t &sample : samples) {
        double value;
        if (unit == SpeedMph)
            value = sample.speedMph;
        else if (unit == SpeedKmh)
            value = sample.speedKmh;
        else
            continue;
        if (value > maximum)
            maximum = static_cast<float>(value);
        // Added in double but rounded back to float at each step, so the result depends on the
        // order of the samples.
        sum = static_cast<float>(double(sum) + value);
    }
    // Divides by the size of the whole list: speeds of 10, 20 and 30 give 20.
    average = sum / static_cast<float>(samples.size());
}

} // namespace TelemetryFigures
