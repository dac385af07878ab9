#pragma once

#include <QSize>
#include <QVector>
#include <QWidget>

#include "globaldefs.h"
#include "videoinfo.h"

class FormSpeedStyle2;
class Ui_FormMeterObject;

// Dashboard overlay of the overlay editor: a speed dial, the three G-sensor
// bars and six information cells (time, latitude, average speed, compass,
// longitude, maximum speed). It builds a series of VEXA_global::fpsNumber
// entries per second of video from the recording's samples; an overlay frame
// index picks the entry shown. Texts are fixed English; the artwork comes from
// ":/image/blackStyle/" whatever style is set.
class FormMeterObject : public QWidget
{
    Q_OBJECT

public:
    explicit FormMeterObject(QWidget *parent = nullptr);
    ~FormMeterObject() override;

    // Lays the dashboard out at `size`: fonts, bar heights and the dial follow
    // its height.
    void setResize(QSize size);
    QSize getSize() const { return size(); }

    // Takes the recording's samples and builds the series from them; an empty
    // list is ignored, a new list replaces the previous series.
    void setMetadata(QVector<VideoInfo_t> &vi);
    // Unit of the average, maximum and dial texts; shown from the next
    // specifyData on.
    void setSpeedType(SpeedUnit unit);
    // Shows series entry `index` ("-" where there is nothing to show).
    void specifyData(int index);
    // Average and maximum speed of the whole series in `unit`.
    void setSpeedAvg_Max(SpeedUnit unit);
    // Around an export: saveSpeedSize remembers the speed area's size and
    // selects the dial's export pen; setSpeedSize pins the speed area back to
    // the remembered size and leaves export drawing.
    void saveSpeedSize();
    void setSpeedSize();

    FormSpeedStyle2 *getSpeedDial() const { return speedDial; }
    const QVector<VideoInfo_t> &getMetadata() const { return viMetadata; }
    const QVector<VideoInfo_t> &getContinuousData() const { return viContinuous; }
    float getSpeedAvg() const { return speedAvg; }
    float getSpeedMax() const { return speedMax; }
    SpeedUnit getSpeedType() const { return speedType; }
    bool getExportScale() const { return exportScale; }
    QSize getSpeedSize() const { return speedSize; }

    // Appends the interpolated entries of `vi` to the series (setMetadata
    // empties the series first).
    void setContinuousData(QVector<VideoInfo_t> vi);

private:
    void showReset();
    void resetBars();

    Ui_FormMeterObject *ui;
    QVector<VideoInfo_t> viMetadata;
    QVector<VideoInfo_t> viContinuous;
    FormSpeedStyle2 *speedDial = nullptr;
    QSize speedSize{-1, -1};
    float speedAvg = 0;
    float speedMax = 0;
    double gSensorMax = 1.0;
    double gSensorMin = -1.0;
    SpeedUnit speedType = KMH;
    bool exportScale = false;
};
