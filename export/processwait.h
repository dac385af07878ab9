#pragma once

#include <QSize>
#include <QString>
#include <QTimer>
#include <QWidget>

// The busy spinner: a picture that turns in 5-degree steps every 20 ms while
// it rotates. The picture fills the top-left 50 x 50 square of the widget.
class ProcessWait : public QWidget
{
    Q_OBJECT

public:
    explicit ProcessWait(QWidget *parent = nullptr);
    ~ProcessWait() override;

    void initStyle();
    // true: one step every 20 ms, counted from the end of each step; a second
    // call only restarts the wait. false: stops and keeps the angle.
    void autoRotate(bool on);

    int currentAngle() const { return angle; }
    bool isRotating() const { return rotateTimer.isActive(); }

public slots:
    void setRotate();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString imagePath;
    QSize imageSize;
    QTimer rotateTimer;
    int angle = 0;
};
