#include "sliderstyle.h"

#include "artwork.h"
#include "vexa_global.h"

#include <QHideEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QtGlobal>

namespace {

const QColor kTrackGrey(0xC9, 0xCA, 0xCA);
const QColor kRangeBlue(53, 61, 244, 204);

int roundedX(const QMouseEvent *event)
{
    return qRound(event->localPos().x());
}

} // namespace

SliderStyle::SliderStyle(QWidget *parent) : QFrame(parent)
{
    setMouseTracking(true);
    setCursor(Qt::PointingHandCursor);
}

QSize SliderStyle::sizeHint() const
{
    return QSize(-1, -1);
}

void SliderStyle::setRange(int range)
{
    rangeValue = range;
    update();
}

void SliderStyle::setProgres(int value)
{
    progressValue = value;
    update();
}

// A range of 0 or less, or a track of no length, has no mapping: values then
// read as 0 and every value sits at the track's start.
int SliderStyle::PosToProg(int x) const
{
    const int L = trackLength();
    if (L <= 0 || rangeValue <= 0)
        return 0;
    const qint64 pixel = qBound(0, x - 10, L);
    return int(pixel * rangeValue / L);
}

int SliderStyle::ProgToPos(int v) const
{
    const int L = trackLength();
    if (L <= 0 || rangeValue <= 0)
        return 11;
    return int(qint64(v) * L / rangeValue + 11);
}

int SliderStyle::targetPixel() const
{
    const int L = trackLength();
    if (L <= 0 || rangeValue <= 0)
        return 10;
    const int t = int(qint64(progressValue) * L / rangeValue + 10);
    // The pixel of a marker's own value (or of a value between it and the marker) lies
    // left of the marker: such a value is on the marker, inside the range.
    if (t < endPos && progressValue >= getEditEndTime())
        return endPos;
    if (t < startPos && progressValue >= getEditStartTime())
        return startPos;
    return t;
}

void SliderStyle::clearFollowFlags()
{
    startFollows = false;
    endFollows = false;
    handleFollows = false;
}

void SliderStyle::setCurrentValue(int value, int)
{
    // While the mouse holds the slider, or what it placed awaits its paint, the
    // player's positions wait: they must not take the place of the mouse's.
    if (pressed || spanPending || ignorePositions)
        return;
    if (ProgToPos(value) > endPos) {
        handlePos = endPos;
        clearFollowFlags();
        fromPlayback = false;
        emit stopVideo();
        return;
    }
    progressValue = value;
    fromPlayback = true;
    handleFollows = true;
    update();
}

void SliderStyle::setLowerValue(int value)
{
    clearFollowFlags();
    startPos = ProgToPos(value);
    startPlaced = {value, startPos};
    if (!handleDetached)
        handlePos = startPos;
    update();
}

void SliderStyle::setUpperValue(int value)
{
    clearFollowFlags();
    endPos = ProgToPos(value);
    endPlaced = {value, endPos};
    if (!handleDetached)
        handlePos = endPos;
    update();
}

int SliderStyle::timeAt(int pixel) const
{
    for (const auto &[placed, at] :
         {std::make_pair(endPlaced, endPos), std::make_pair(startPlaced, startPos)})
        if (placed.value >= 0 && placed.pixel == at && pixel == at)
            return placed.value;
    return PosToProg(pixel);
}

int SliderStyle::getEditStartTime() const
{
    return timeAt(startPos);
}

int SliderStyle::getEditEndTime() const
{
    return timeAt(endPos);
}

int SliderStyle::getCurrentTime() const
{
    return timeAt(handlePos);
}

void SliderStyle::init()
{
    clearFollowFlags();
    fromPlayback = false;
    needsLayout = true;
    spanPending = false;
    layoutAtProgress = false;
    update();
}

void SliderStyle::init(int position)
{
    init();
    progressValue = position;
    layoutAtProgress = true;
}

void SliderStyle::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const int x = roundedX(event);
    clearFollowFlags();
    // A marker takes presses from 5 pixels left of it to 15 right of it; where the two
    // zones overlap (markers close together) the marker nearer the press takes it.
    const bool onStart = x >= startPos - 5 && x <= startPos + 15;
    const bool onEnd = x >= endPos - 5 && x <= endPos + 15;
    if (onStart && (!onEnd || qAbs(x - (startPos + 4)) <= qAbs(x - (endPos + 4))))
        startFollows = true;
    else if (onEnd)
        endFollows = true;
    else
        handleFollows = true;
    emit sliderPressed();
    pressed = true;
    clickReleased = false;
}

void SliderStyle::mouseMoveEvent(QMouseEvent *event)
{
    const int x = roundedX(event);
    const int v = PosToProg(x);
    emit tracking(v, QPoint(x, qRound(event->localPos().y())));
    if (!pressed)
        return;
    moved = true;
    progressValue = v;
    spanPending = true;
    update();
}

void SliderStyle::mouseReleaseEvent(QMouseEvent *event)
{
    if (!pressed)
        return;
    progressValue = PosToProg(roundedX(event));
    // The paint places the marker at the release point: the range is reported
    // after it, as after each move. A click on the track moves only the handle.
    if (moved || startFollows || endFollows)
        spanPending = true;
    update();
    emit sliderReleased();
    if (moved) {
        moved = false;
        pressed = false;
    } else {
        clickReleased = true;
        emit clicked(progressValue);
    }
}

void SliderStyle::enterEvent(QEvent *event)
{
    hovered = true;
    update();
    emit focused(true);
    QFrame::enterEvent(event);
}

void SliderStyle::leaveEvent(QEvent *event)
{
    hovered = false;
    update();
    emit focused(false);
    QFrame::leaveEvent(event);
}

void SliderStyle::hideEvent(QHideEvent *event)
{
    // Hidden by the window (edit mode left), the slider gets no paint: what the mouse
    // placed and no paint drew yet is dropped, and a press it was hidden under has
    // ended. Shown again, it starts from the markers as last drawn and reported, and
    // follows the player. A minimised window keeps it: its paint comes when restored.
    if (!event->spontaneous()) {
        pressed = false;
        moved = false;
        clickReleased = false;
        spanPending = false;
        clearFollowFlags();
    }
    QFrame::hideEvent(event);
}

void SliderStyle::paintEvent(QPaintEvent *)
{
    const int W = width();
    const int t = targetPixel();

    if (needsLayout && W > 0) {
        startPos = 10;
        handlePos = trackLength() / 2;
        needsLayout = false;
        layoutWidth = W;
        endPos = W - 18;
        emit setDataInit();
        endPos = W - 18;
        // Where the player is (the last position given or reported), once the fields
        // have been written: their handlers may have moved the handle onto a marker.
        if (layoutAtProgress)
            handlePos = qBound(startPos, targetPixel(), endPos);
    }

    if (layoutWidth < W - 1 || layoutWidth > W + 1) {
        clearFollowFlags();
        fromPlayback = false;
        needsLayout = true;
        update();
        layoutWidth = W;
    }

    // The mouse's own target (a move while pressed, a release or a click not yet
    // painted) places the marker it holds, whether or not playback ran before.
    const bool fromMouse = !fromPlayback || pressed || spanPending;
    const bool clickPending = pressed && !moved && clickReleased;
    // A press neither moved nor released yet has asked for nothing: a paint meanwhile (the
    // pointer's entry, a position report, a layout) leaves every element where it is and
    // is no click. progressValue still holds what came before the press.
    const bool held = pressed && !moved && !clickReleased;

    if (startFollows && t <= endPos && !held) {
        if (fromMouse) {
            if (PosToProg(endPos) / 100 > PosToProg(t) / 100) {
                startPos = t;
                handlePos = t;
            }
        } else {
            handlePos = t;
        }
        // Onto the range's first picture: the start marker's own value (the pixel right of
        // it lay a picture or more later).
        if (t < startPos)
            emit setPosition(getEditStartTime());
    }

    if (endFollows && t >= startPos && !held) {
        if (fromMouse) {
            if (PosToProg(t) / 100 > PosToProg(startPos) / 100) {
                endPos = t;
                handlePos = t;
            }
        } else {
            handlePos = t;
        }
    }

    if (handleFollows && t >= startPos && t <= endPos && !held) {
        handlePos = t;
        emit valueChange(timeAt(t));
    }

    drawSlider();

    if (clickPending) {
        pressed = false;
        clickReleased = false;
        emit sliderClick(timeAt(handlePos));
    }

    // The handle and the range as this paint has placed them, so that neither the
    // players nor the range text trail a dragged marker: the players are sent to the
    // handle after every painted move and after the release of a drag.
    if (spanPending) {
        spanPending = false;
        if (!clickPending)
            emit sliderMoved(timeAt(handlePos));
        emit spanChanged(PosToProg(startPos), PosToProg(endPos));
    }
}

void SliderStyle::drawSlider()
{
    const int W = width();
    const int y = height() / 2;

    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);

    QPen grey(kTrackGrey, 6, Qt::SolidLine, Qt::SquareCap);
    painter.setPen(grey);
    if (startPos >= 11)
        painter.drawLine(18, y, startPos, y);
    painter.drawLine(startPos + 8, y, endPos, y);

    painter.setPen(QPen(kRangeBlue, hovered ? 18 : 16, Qt::SolidLine, Qt::SquareCap));
    painter.drawLine(startPos + 8, y, endPos, y);

    painter.setPen(grey);
    if (endPos < W - 20)
        painter.drawLine(endPos + 8, y, W - 20, y);

    if (!handlePictureLoaded) {
        handlePictureLoaded = true;
        const QString path =
            artworkPath(VEXA_global::styleFolder(ZENTROKStyle) + QStringLiteral("playbar_edit_ball"));
        QPixmap picture(path);
        if (!picture.isNull())
            handlePicture = picture.scaled(25, 25, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    if (!handlePicture.isNull())
        painter.drawPixmap(handlePos - 9, y - 13, 25, 25, handlePicture);

    painter.setPen(QPen(Qt::white, 1, Qt::SolidLine, Qt::SquareCap));
    painter.setBrush(Qt::white);
    painter.drawRect(startPos, y - 15, 8, 30);
    painter.drawRect(endPos, y - 15, 8, 30);
}
