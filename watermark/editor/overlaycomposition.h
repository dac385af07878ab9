#pragma once

#include "globaldefs.h"
#include "videoinfo.h"

#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QVector>

// The pure rules of the overlay editor's save: frame count and frame file
// names, the progress text, the scaling of the overlays from the video widget
// to the video's frame, the track's bounding box, and the composition command
// that lays the frame files over the video. No widget, no process, no file.
namespace OverlayComposition {

// File name of the composed video inside the save's folder, and the name the
// finished video gets in the program's folder.
QString outputFileName();

// Frame files: "example_%1.png", the index in decimal with at least three
// digits (example_000.png, example_007.png, example_1234.png).
QString frameFileName(int index);
// The pattern the transcoder reads them with.
QString framePattern();

// Frames of a save: one per 1/fps second of the whole seconds of `durationMs`,
// the last second left out; under one second gives zero or a negative count.
int frameCount(qint64 durationMs, int fps);

// "proccess: index/total".
QString progressText(int index, int total);

// Editing geometry scaled by (sx, sy), each figure truncated toward zero.
QRect scaledGeometry(const QRect &geometry, double sx, double sy);

// Size of a dropped picture that still shows the palette's icon: the video's
// coded size times 16, divided by the editor window's size (integers).
QSize pictureDisplaySize(const QSize &coded, const QSize &window);

// Height of a dashboard laid out `width` pixels wide: its 790 x 120 proportions.
int dashboardHeight(int width);

// Bounding box of a track's decimal positions (text that does not parse
// counts as 0; nothing is filtered). An empty track gives four zeros.
DrawInfo_t boundingBox(const QVector<VideoInfo_t> &samples);

// The composition command as a text: every path between double quotes.
QString commandText(const QString &program, const QString &input, int fps);

// The arguments the transcoder is started with (without the program): the
// command text split at blanks, the input path put into its argument as it is,
// "-c:v mpeg4" added by the runner's rule for the "xvid" tag, and the output
// name last. The transcoder runs with the save's folder as working folder.
QStringList arguments(const QString &program, const QString &input, int fps);

} // namespace OverlayComposition
