#pragma once

#include <QSlider>

// Slider on which a left click jumps straight to the clicked point before the
// ordinary press handling runs (the position bar of view mode).
class SliderCustomer3 : public QSlider
{
    Q_OBJECT
public:
    explicit SliderCustomer3(QWidget *parent = nullptr);

protected:
    void mousePressEvent(QMouseEvent *event) override;
};
