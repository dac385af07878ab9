#pragma once

#include <QRect>
#include <QRectF>
#include <QSize>

class QEvent;
class QWidget;

namespace media {

class VideoOutput;

// The widget side of a VideoOutput: the raster surface (software path) or the
// OpenGL surface. Input events are left to the default QWidget handlers, which
// ignore them so that they reach the parent.
class VideoSurface
{
public:
    virtual ~VideoSurface() = default;
    virtual QWidget *widget() = 0;
    // The output is going; the surface paints its background from now on.
    virtual void detach() = 0;

protected:
    // Called by a surface for each of its events: a show, hide, resize or
    // screen change makes `output` (if any) render at the new size.
    static void noteSurfaceEvent(VideoOutput *output, const QEvent *event);
};

// Where a picture of the whole frame goes on the surface, in device pixels.
struct PicturePlacement {
    QRectF target; // the region of interest on the surface
    QRectF source; // the region of interest in the picture
    // The picture was rendered for this view: the region is copied 1:1 from
    // `blitSource` to `blitTarget` (whole pixels, same size).
    bool oneToOne = false;
    QRect blitSource;
    QRect blitTarget;
};

// The placement of a picture of `pictureSize` pixels showing the whole frame
// of `frameSize` pixels, for the region `roi` (frame pixels) on a surface of
// `surface` device pixels; an empty target when nothing can be shown.
PicturePlacement placePicture(const QSize &pictureSize, const QSize &frameSize, const QRectF &roi,
                              const QSize &surface);

// The size at which the whole frame is rendered so that `roi` comes out at
// the surface's device pixels, never larger than the frame; 0x0 when the
// surface or the frame is empty.
QSize pictureSizeFor(const QSize &frameSize, const QRectF &roi, const QSize &surface);

} // namespace media
