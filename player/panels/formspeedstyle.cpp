/*
 * Animates a dial built from four arc pictures stacked under a face picture. showSpeedData() only
 * records a target angle; the movement happens in showSpeed(), which has to be called repeatedly.
 * Each call draws the angle reached so far and then moves it one step towards the target, until
 * the two are less than a degree apart.
 */
#include "formspeedstyle.h"

#include <cmath>

#include "speedstyle.h"
#include "vexa_global.h"

namespace {
const char *const arcPicture = "info_speed_02";
const char *const facePicture = "info_speed_01";

// Sets a segment that should read 0 only when it does not already.
void clearSegment(SpeedStyle *segment)
{
    // setSpeed() schedules a repaint, so a segment already at rest is left alone on every tick.
    if (segment->getSpeed() != 0)
        segment->setSpeed(0);
}
} // namespace

FormSpeedStyle::FormSpeedStyle(QWidget *parent) : QWidget(parent)
{
    init();
}

void FormSpeedStyle::init()
{
    SpeedStyle **arcs[] = {&arcLayer1, &arcLayer2, &arcLayer3, &arcLayer4};
    for (SpeedStyle **arc : arcs) {
        *arc = new SpeedStyle(this);
        (*arc)->setMinimumSize(112, 112);
        (*arc)->setMaximumSize(112, 112);
        (*arc)->setSpeed(0);
    }
    // Created last, so it lies above the segments.
    faceLayer = new SpeedStyle(this);
    faceLayer->setMinimumSize(112, 112);
    faceLayer->setMaximumSize(112, 112);
    applyPictures();
}

void FormSpeedStyle::applyPictures()
{
    const QString folder = VEXA_global::styleFolder(ZENTROKStyle);
    for (SpeedStyle *arc : {arcLayer1, arcLayer2, arcLayer3, arcLayer4})
        arc->setImage(folder + QLatin1String(arcPicture));
    faceLayer->setImage(folder + QLatin1String(facePicture));
}

void FormSpeedStyle::initStyle()
{
    applyPictures();
    for (SpeedStyle *l : {arcLayer1, arcLayer2, arcLayer3, arcLayer4, faceLayer})
        l->update();
}

void FormSpeedStyle::initSize(int width, int height)
{
    for (SpeedStyle *l : {arcLayer1, arcLayer2, arcLayer3, arcLayer4, faceLayer}) {
        l->setMinimumSize(width, height);
        l->setMaximumSize(width, height);
        l->setSize(QSize(width, height));
        l->update();
    }
}

SpeedStyle *FormSpeedStyle::layer(int index) const
{
    switch (index) {
    case 0:
        return arcLayer1;
    case 1:
        return arcLayer2;
    case 2:
        return arcLayer3;
    case 3:
        return arcLayer4;
    case 4:
        return faceLayer;
    default:
        return nullptr;
    }
}

void FormSpeedStyle::showSpeedData(int data)
{
    targetAngle = data;
    animating = true;
    stepReady = false;
}

void FormSpeedStyle::showSpeed()
{
    // Only the upper end is limited here, to the full sweep of 270 degrees.
    if (targetAngle > 270)
        targetAngle = 270;
    if (!animating)
        return;

    if (!stepReady) {
        // The step is fixed once per target: a move from 0 to 135 goes 5 degrees a tick. Targets
        // under 6.75 use 1.35 instead, so falling from 270 to 0 takes 200 ticks.
        stepAngle = targetAngle < 6.75 ? 1.35 : std::fabs(targetAngle - currentAngle) / 27;
        stepReady = true;
    }

    // The segments show the angle reached before this tick's move.
    const float c = static_cast<float>(currentAngle);
    // Segments already passed park at their end angle and later ones rest at 0. At 120 the first
    // stands at 89, the second at 120 and the other two at 0.
    if (currentAngle <= 89) {
        arcLayer1->setSpeed(c);
        clearSegment(arcLayer2);
        clearSegment(arcLayer3);
        clearSegment(arcLayer4);
    } else if (currentAngle <= 176) {
        arcLayer1->setSpeed(89);
        arcLayer2->setSpeed(c);
        clearSegment(arcLayer3);
        clearSegment(arcLayer4);
    } else if (currentAngle <= 263) {
        arcLayer1->setSpeed(89);
        arcLayer2->setSpeed(176);
        arcLayer3->setSpeed(c);
        clearSegment(arcLayer4);
    } else {
        arcLayer1->setSpeed(89);
        arcLayer2->setSpeed(176);
        arcLayer3->setSpeed(263);
        arcLayer4->setSpeed(c);
    }

    // Checked after drawing, so the tick after the one that lands on the target still shows it
    // before the animation ends.
    if (targetAngle > currentAngle - 1 && targetAngle < currentAngle + 1) {
        animating = false;
        stepReady = false;
        return;
    }

    // A remainder shorter than one step is taken whole, which prevents swinging past the target.
    if (std::fabs(targetAngle - currentAngle) < stepAngle)
        currentAngle = targetAngle;
    else if (targetAngle > currentAngle)
        currentAngle += stepAngle;
    else
        currentAngle -= stepAngle;
}
