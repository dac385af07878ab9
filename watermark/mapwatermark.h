#pragma once

#include <QSize>
#include <QWidget>

class QTimer;

// Map overlay placed on the video by a drop. It remembers the size its own
// resizing gives it (100 x 80 at first), which may differ from its geometry.
class MapWaterMark : public QWidget
{
    Q_OBJECT

public:
    explicit MapWaterMark(QWidget *parent = nullptr);

    // The remembered size, not the geometry.
    QSize getSize() const { return mapSize; }
    void setSize(QSize size);

    // Timer that paces the overlay's data updates (125 ms); not started here.
    QTimer *updateTimer() const { return dataTimer; }

private:
    QSize mapSize{100, 80};
    QTimer *dataTimer = nullptr;
};
