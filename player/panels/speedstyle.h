#pragma once

#include <QPixmap>
#include <QSize>
#include <QString>
#include <QWidget>

// One picture layer of the speed dial, drawn scaled to its size and rotated
// clockwise about its centre by a whole number of degrees.
class SpeedStyle : public QWidget
{
    Q_OBJECT

public:
    explicit SpeedStyle(QWidget *parent = nullptr);

    void setImage(QString path);
    void setSpeed(float speed);
    float getSpeed() const;
    void setSize(QSize size);

    QString image() const { return imagePath; }
    QSize imageDrawSize() const { return imageSize; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int angle = 0;
    QString imagePath;
    QSize imageSize;

    // The scaled picture is kept until the path or the size changes.
    QPixmap cachedPixmap;
    QString cachedPath;
    QSize cachedSize;
};
