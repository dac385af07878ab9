#pragma once

// Helpers of the overlay editor's tests: clips made with ffmpeg, telemetry
// samples, and drops of palette cells on the editor's video widget carrying
// the data a press on the palette builds.

#include "dashcam.h"
#include "formwatermarkview.h"
#include "formwatermarkview_form.h"
#include "videowidget.h"
#include "watermarkdelegate.h"
#include "watermarkview.h"

#include <QDropEvent>
#include <QProcess>
#include <QtTest>

namespace EditorTest {

// A clip of `seconds` seconds at `size`, 8 pictures a second, with a sine tone
// when `audio` is set. Returns an empty string (and warns) when ffmpeg fails.
inline QString makeClip(const QString &path, int seconds, const QSize &size, bool audio)
{
    QStringList args = {"-hide_banner",
                        "-loglevel",
                        "error",
                        "-y",
                        "-f",
                        "lavfi",
                        "-i",
                        QStringLiteral("testsrc=size=%1x%2:rate=8:duration=%3")
                            .arg(size.width())
                            .arg(size.height())
                            .arg(seconds)};
    if (audio)
        args << "-f"
             << "lavfi"
             << "-i" << QStringLiteral("sine=frequency=440:duration=%1").arg(seconds);
    args << "-c:v"
         << "libx264"
         << "-preset"
         << "ultrafast"
         << "-pix_fmt"
         << "yuv420p"
         << "-g"
         << "8";
    if (audio)
        args << "-c:a"
             << "aac"
             << "-shortest";
    args << path;
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"), args);
    if (!ffmpeg.waitForFinished(120000) || ffmpeg.exitStatus() != QProcess::NormalExit ||
        ffmpeg.exitCode() != 0) {
        qWarning("ffmpeg: %s", ffmpeg.readAllStandardError().constData());
        return QString();
    }
    return path;
}

// `count` samples moving north-east from (lat, lon), one a second.
inline QVector<VideoInfo_t> track(int count, double lat = 10, double lon = 20)
{
    QVector<VideoInfo_t> samples;
    for (int i = 0; i < count; ++i) {
        VideoInfo_t v;
        v.latitude = lat + i * 0.001;
        v.longitude = lon + i * 0.0015;
        v.latitudeDec = QString::number(v.latitude, 'f', 6);
        v.longitudeDec = QString::number(v.longitude, 'f', 6);
        v.speedKmh = 40 + i;
        v.speedMph = v.speedKmh / 1.609344;
        v.gpsTime = QStringLiteral("2024-07-05 09:05:%1").arg(i, 2, 10, QLatin1Char('0'));
        v.runTime = QStringLiteral("09:05:%1  05/07/2024").arg(i, 2, 10, QLatin1Char('0'));
        v.latitudeDMS = QStringLiteral("N10°00' 0");
        v.longitudeDMS = QStringLiteral("E20°00' 0");
        v.direction = QStringLiteral("NE");
        v.heading = QStringLiteral("45.0");
        samples.append(v);
    }
    return samples;
}

// What a press at `pos` on palette row `row` hands to the drag.
inline WatermarkDragData pressPalette(FormWatermarkView *editor, const QPoint &pos, int row)
{
    WatermarkView *palette = editor->form()->watermarkGridWidget;
    const QModelIndex index = palette->model()->index(row, 0);
    QStyleOptionViewItem option;
    option.initFrom(palette->viewport());
    option.rect = palette->visualRect(index);
    return palette->watermarkDelegate()->dragData(pos, palette->model(), option, index);
}

// Drops palette cell `column` (1 map, 2 dashboard, 3 picture) so that the new
// overlay's top-left corner lands at `topLeft` of the editor's video widget;
// returns the overlay the drop created (null when none).
inline QWidget *dropOverlay(FormWatermarkView *editor, int column, const QPoint &topLeft)
{
    // 34 right of the cell's anchor, on row 1.
    const QPoint press(66 + 133 * (column - 1) + 34, 150);
    WatermarkDragData data = pressPalette(editor, press, 1);
    // The video widget places the overlay at the drop position minus the
    // streamed offset shifted by (60, -60).
    const QPoint offset(34 + 60, 150 - 60);
    VideoWidget *video = editor->getPlayer()->widget();
    const QList<QWidget *> before = video->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
    // The application routes a drop only to the widget that accepted the
    // drag's entry.
    QDragEnterEvent enter(topLeft + offset, Qt::CopyAction | Qt::MoveAction, data.mimeData.get(),
                          Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(video, &enter);
    QDropEvent drop(topLeft + offset, Qt::CopyAction | Qt::MoveAction, data.mimeData.get(), Qt::LeftButton,
                    Qt::NoModifier);
    QCoreApplication::sendEvent(video, &drop);
    for (QWidget *child : video->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
        if (!before.contains(child))
            return child;
    return nullptr;
}

} // namespace EditorTest
