#pragma once

#include <QWidget>

#include "globaldefs.h"

class QGridLayout;
class QHBoxLayout;
class QLabel;

// The G-sensor block of the data panel: the three values of the playing
// second above the G-sensor chart.
class FormGSensorView : public QWidget
{
    Q_OBJECT

public:
    explicit FormGSensorView(QWidget *parent = nullptr);
    ~FormGSensorView() override;

    void initText();
    void initStyle(VexaPlayer_Style style);
    void setResize(int width, int height);
    // Lowers the block to at most maxHeight pixels where its size formula
    // makes it taller than the panel that holds it.
    void fitHeight(int maxHeight);
    void setGSensorData(float x, float y, float z, bool reset);
    void setChartWidget(QWidget *chart);
    void clearChartData();

    // Text of one G value: general format, at most 6 significant digits,
    // "+" in front of values of 0 or more.
    static QString gValueText(float value);

private:
    struct Ui;
    Ui *ui;
};
