#pragma once

#include <QSize>
#include <QWidget>

class QGridLayout;
class QHBoxLayout;
class QLabel;

// Widget tree of the dashboard overlay, built in code. "meterGridWidget_click"
// covers the whole overlay and is what receives presses (its labels let the
// mouse through), so the video widget can start a drag from it.
class Ui_FormMeterObject
{
public:
    QGridLayout *gridLayout = nullptr;
    QWidget *meterGridWidget_click = nullptr;
    QHBoxLayout *meterLayout = nullptr;
    QLabel *label_speed = nullptr;
    QLabel *label_avgSpeed = nullptr;
    QLabel *label_maxSpeed = nullptr;
    QLabel *label_gsensor = nullptr;
    QLabel *label_compass = nullptr;
    QLabel *label_position = nullptr;
    QLabel *label_time = nullptr;

    void setupUi(QWidget *form);
};

// Dashboard overlay: speed, average and maximum speed, G-sensor, compass,
// position and time in one strip.
class FormMeterObject : public QWidget
{
    Q_OBJECT

public:
    explicit FormMeterObject(QWidget *parent = nullptr);
    ~FormMeterObject() override;

    // Fixes the overlay and its form at `size` and scales the texts to it.
    void setResize(QSize size);
    QSize getSize() const { return size(); }

private:
    Ui_FormMeterObject *ui;
};
