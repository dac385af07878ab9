#pragma once

#include <QWidget>

class SpeedStyle;

// The speed dial: four rotating arc segments under a dial face whose ring
// lets them show through. Each call of showSpeed() is one animation tick.
class FormSpeedStyle : public QWidget
{
    Q_OBJECT

public:
    explicit FormSpeedStyle(QWidget *parent = nullptr);

    void init();
    void initStyle();
    void initSize(int width, int height);

    // Read access for the panel's owner and for checks.
    double getCurrentAngle() const { return currentAngle; }
    double getTargetAngle() const { return targetAngle; }
    bool isAnimating() const { return animating; }
    // 0 to 3: the arc segments, 4: the face.
    SpeedStyle *layer(int index) const;

public slots:
    void showSpeedData(int data);
    void showSpeed();

private:
    void applyPictures();

    SpeedStyle *arcLayer1 = nullptr;
    SpeedStyle *arcLayer2 = nullptr;
    SpeedStyle *arcLayer3 = nullptr;
    SpeedStyle *arcLayer4 = nullptr;
    SpeedStyle *faceLayer = nullptr;
    double targetAngle = 0;
    bool animating = false;
    bool stepReady = false;
    double stepAngle = 0;
    double currentAngle = 0;
};
