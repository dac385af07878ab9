#pragma once

#include <QString>
#include <QVector>

#include "videoinfo.h"

// Texts and figures that the data panel and the dashboard overlay show of a
// telemetry sample, the same way in both.
namespace TelemetryFigures {

// The record time "hh:mm:ss  dd/MM/yyyy" in a `DateFormat`: 0 as it is,
// 1 "hh:mm:ss  MM/dd/yyyy", 2 "hh:mm:ss  yyyy/MM/dd"; any other value "-".
QString dateText(const QString &runTime, int dateFormat);

// True for a sample taken without a position fix: both degree texts contain
// "00°00' 0", or (as files exported by this program read back) both decimal
// texts are "0".
bool hasNoFix(const VideoInfo_t &info);

// The compass text: the compass point, four blanks and the heading, or the
// heading alone when there is no compass point.
QString compassText(const VideoInfo_t &info);

// Average and maximum speed over all of `samples` in `unit` (a `SpeedUnit`;
// samples of any other unit are skipped but still counted for the average).
// The sum is kept in single precision. Both are 0 for an empty list.
void speedAverageAndMaximum(const QVector<VideoInfo_t> &samples, int unit, float &average, float &maximum);

} // namespace TelemetryFigures
