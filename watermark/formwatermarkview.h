#pragma once

#include "globaldefs.h"
#include "videoinfo.h"

#include <QVector>
#include <QWidget>

class QDropEvent;
class QLabel;

// The overlay editor window. This is its frame: it keeps the sample list and
// the speed unit of the video being edited and the overlays dropped on it.
class FormWatermarkView : public QWidget
{
    Q_OBJECT

public:
    explicit FormWatermarkView(QWidget *parent = nullptr);
    ~FormWatermarkView() override;

    void initVexaPlayerStyle(VexaPlayer_Style style);
    void initPlayer();
    void setSpeedType(SpeedUnit unit);

    SpeedUnit speedType() const { return speedUnit; }
    int sampleCount() const { return samples.size(); }
    QList<QWidget *> overlays() const { return overlayList; }

public slots:
    void setData(QVector<VideoInfo_t> &vi);
    void checkWidget(QDropEvent *event, QWidget *widget);

private:
    SpeedUnit speedUnit = SpeedKmh;
    QVector<VideoInfo_t> samples;
    QList<QWidget *> overlayList;
    QLabel *progressLabel = nullptr;
};
