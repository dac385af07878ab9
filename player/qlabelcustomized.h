#pragma once

#include <QLabel>

class QMouseEvent;
class QWheelEvent;

// A transparent label above both camera pictures that turns mouse and wheel
// input into signals; the main window hands the events on to the video widget
// of the camera shown large. The event pointers are valid only during the emit.
class QLabelCustomized : public QLabel
{
    Q_OBJECT

public:
    explicit QLabelCustomized(QWidget *parent = nullptr);

signals:
    void click_left();
    void click_left_double();
    void wheelChanged(int v);
    void setWheelValue(QWheelEvent *e);
    void setMousePressValue(QMouseEvent *e);
    void setMouseMoveValue(QMouseEvent *e);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
};
