#pragma once

#include <QPoint>
#include <QSize>
#include <QString>
#include <QWidget>

// Speed dial of the dashboard overlay: a gradient arc whose sweep is the
// given value in degrees (clockwise from the lower left), the dial face over
// it, the speed figure in the middle and the unit name below. It keeps no
// telemetry; the dashboard hands it the text, the value and the unit.
class FormSpeedStyle2 : public QWidget
{
    Q_OBJECT

public:
    explicit FormSpeedStyle2(QWidget *parent = nullptr);

    // Fixes the dial at `size` and lays the arc out from its width; `exportScale`
    // selects the thick export pen. A width of 0 keeps the arc's square.
    void setResize(QSize size, bool exportScale);
    // The text in the middle and the arc's sweep in degrees; repaints.
    void updateSpeed(QString text, int value);
    // 0 shows "kmh" under the figure, anything else "mph". No repaint.
    void setSpeedType(int type);

    QSize getWidgetSize() const { return widgetSize; }
    QPoint getArcOffset() const { return arcOffset; }
    QSize getArcSide() const { return arcSide; }
    QString getSpeedText() const { return speedText; }
    int getSpeedValue() const { return speedValue; }
    int getSpeedType() const { return speedType; }
    bool getExportScale() const { return exportScale; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QSize widgetSize{100, 100};
    QPoint arcOffset{5, 5};
    QSize arcSide{90, 90};
    QString speedText = QStringLiteral("0");
    int speedValue = 0;
    int speedType = 0;
    bool exportScale = false;
};
