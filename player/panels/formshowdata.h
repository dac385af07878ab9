#pragma once

#include <QVector>
#include <QWidget>

#include "globaldefs.h"
#include "videoinfo.h"

class FormGSensorView;
class FormSpeedStyle;
class QLabel;
class QTimer;
class QVBoxLayout;

// The telemetry strip under the video: date and time, position, compass,
// current speed over the speed dial, average and maximum speed, and the
// G-sensor view with its chart.
class FormShowData : public QWidget
{
    Q_OBJECT

public:
    explicit FormShowData(QWidget *parent = nullptr);
    ~FormShowData() override;

    void initSpeedDashBoard();
    void setSpeedText(SpeedUnit unit);
    void setSwitchSpeed(SpeedUnit unit);
    void setInfoData(VideoInfo_t info, SpeedUnit unit);
    void setGsensorChart(QWidget *chart);
    void clearChartData();
    void initFormText();
    void initVexaPlayerStyle(VexaPlayer_Style style);
    void setFramesize(int width, int height);
    using QWidget::resize;
    void resize(int w, int h, int width, int height);

    // Read access for the owner and for checks.
    float getAvgSpeed() const { return avgSpeed; }
    float getMaxSpeed() const { return maxSpeed; }
    bool isSpeedAvgMaxPending() const { return speedAvgMaxPending; }
    double getTrackDistance() const { return trackDistance; }
    FormSpeedStyle *speedDial() const { return speedDashBoard; }
    FormGSensorView *gsensor() const { return gsensorView; }
    QTimer *dialTimer() const { return speedTimer; }

    // Pure helpers of the panel.
    static QString dateText(const QString &runTime, int dateFormat);
    static bool hasNoFix(const VideoInfo_t &info);
    static int dialAngle(double speedKmh);
    // Pixel size of the data texts (time, coordinates, speeds) for a window
    // `windowHeight` pixels high.
    static int dataPixelSize(int windowHeight);

signals:
    void updateSpeed(int data);

public slots:
    void setData(QVector<VideoInfo_t> &vi);
    void setSpeedAvg_Max(SpeedUnit speedType);
    void distanceChanged(double distance);

private:
    void showWithoutPosition(const VideoInfo_t &info);
    // The current, average and maximum speed of a sample with fix, in `unit`.
    void showSpeeds(const VideoInfo_t &info, SpeedUnit unit);
    void showCompass(const VideoInfo_t &info);

    struct Ui;
    Ui *ui;
    QVBoxLayout *speedLayout = nullptr;
    QLabel *speedLabel = nullptr;
    QLabel *speedUnitLabel = nullptr;
    FormSpeedStyle *speedDashBoard = nullptr;
    QTimer *speedTimer = nullptr;
    QVector<VideoInfo_t> mediaInfo;
    float avgSpeed = 0;
    float maxSpeed = 0;
    bool speedAvgMaxPending = true;
    double trackDistance = 0;
    FormGSensorView *gsensorView = nullptr;
    // The sample with fix shown now, redrawn in a new speed unit; none
    // (empty runTime) while the panel shows dashes.
    VideoInfo_t shownInfo;
};
