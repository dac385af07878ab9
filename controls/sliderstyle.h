#pragma once

#include <QFrame>
#include <QPixmap>

// Range slider of edit mode: a track with a start and an end marker (the range
// to cut) and a round handle showing the playing position. Every value it
// takes or gives counts in units of 10 ms; markers and handle are kept as
// pixel positions and converted when reported.
class SliderStyle : public QFrame
{
    Q_OBJECT
public:
    explicit SliderStyle(QWidget *parent = nullptr);

    QSize sizeHint() const override;

    void setRange(int range);
    int range() const { return rangeValue; }
    void setProgres(int value);
    int progress() const { return progressValue; }

    void setCurrentValue(int value, int = 0);
    void setLowerValue(int value);
    void setUpperValue(int value);
    int getEditStartTime() const;
    int getEditEndTime() const;
    int getCurrentTime() const;

    int PosToProg(int x) const;
    int ProgToPos(int v) const;

    void init();
    // As init(), with the handle laid out at `position` (the picture the player shows)
    // instead of the middle of the track, once the fields have taken the new range; a
    // later layout (after a width change) puts it where the player was last reported.
    void init(int position);

    // Pixel positions of the start marker, the end marker and the handle.
    int startPixel() const { return startPos; }
    int endPixel() const { return endPos; }
    int handlePixel() const { return handlePos; }
    // The mouse holds the slider (pressed on a marker or the track, not yet let go).
    bool isHeld() const { return pressed; }

    // Play-follow flags, written by the transport bar's edit-mode play button.
    bool ignorePositions = false;
    bool startFollows = false;
    bool fromPlayback = false;

private:
    bool needsLayout = true;
    bool moved = false;

public:
    bool handleDetached = false;

signals:
    void clicked(int progess);
    void tracking(int progress, QPoint pos);
    void focused(bool yes);
    void sliderPressed();
    void sliderReleased();
    // The markers' range as drawn, emitted by the paint that follows a move
    // while pressed, the release of a drag or a click in a marker's zone.
    void spanChanged(int lower, int upper);
    void valueChange(int value);
    void stopVideo();
    void setPosition(int value);
    void setDataInit();
    // The handle as drawn, emitted by the paint that follows a move while pressed or
    // the release of a drag (after the handle and the markers were placed).
    void sliderMoved(int value);
    void sliderClick(int value);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    int trackLength() const { return width() - 28; }
    int targetPixel() const;
    void clearFollowFlags();
    void drawSlider();

    int endPos = 0;
    int startPos = 0;
    int handlePos = 0;
    bool endFollows = false;
    bool handleFollows = false;
    int layoutWidth = 0;
    int rangeValue = 100;
    int progressValue = 0;
    bool hovered = false;
    bool pressed = false;
    // A move or release of the mouse awaits its paint, which reports the range.
    bool spanPending = false;
    // A press was released without a move: the next paint completes the click. Until
    // then a press not yet moved is held, and paints leave the elements alone.
    bool clickReleased = false;
    // Set by init(position): a layout puts the handle at progressValue, not in the middle.
    bool layoutAtProgress = false;
    // An element placed by its value (a marker by a typed cut time, and the handle it
    // takes with it): while it stands on the pixel that value gave it, it is at that
    // value, not at the pixel's (a pixel is more than a hundredth of a second of the
    // recording).
    struct PlacedValue {
        int value = -1;
        int pixel = -1;
    };
    PlacedValue startPlaced;
    PlacedValue endPlaced;
    // The time at `pixel`: a marker's value when the pixel is that of a marker placed by
    // its value and still standing there, else the pixel's.
    int timeAt(int pixel) const;

    QPixmap handlePicture;
    bool handlePictureLoaded = false;
};
