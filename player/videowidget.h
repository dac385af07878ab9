#pragma once

#include <QPoint>
#include <QPointF>
#include <QString>
#include <QWidget>

class QDropEvent;
class QGridLayout;
class QLabel;
class QMouseEvent;
class QPushButton;
class QTimer;
class QWheelEvent;

namespace media {
class VideoOutput;
}

// The surface one player object shows its video on. It hosts the renderer's
// widget, floats an on-screen play/pause button and a camera-number badge over
// the picture, and zooms by setting the renderer's region of interest.
class VideoWidget : public QWidget
{
    Q_OBJECT

public:
    // The renderer stays owned by the player object.
    explicit VideoWidget(media::VideoOutput *output);
    ~VideoWidget() override;

    void initPlayBtn();
    void setPlayBtn(int state);
    void stopTimer();
    void initNumberText(QString text);
    void setNumberText(QString text);
    void setNumberLocation(QString location);
    void setPlayerWidth(int width);
    void zoomROI(QPointF p, float f);

    // Read access for the owner and for tests.
    QPushButton *playButton() const { return playBtn; }
    QLabel *numberBadge() const { return numberLabel; }
    int getPlayBtnState() const { return playBtnState; }
    int getZoomValue() const { return zoomValue; }

signals:
    void zoomChanged(float v);
    void installingParent();
    void changeScreen();
    void wheelChanged(int v);
    void objectTriggered(QDropEvent *event, QWidget *widget);
    void objectMapWaterMarkTriggered(QDropEvent *event, QWidget *widget);
    void objectRemoveTriggered(QWidget *widget);
    void mapDataTriggered(QWidget *widget);
    void onFullscreen_C();
    void playBtnTriggered();

public slots:
    void setPlayBtnHidden();
    void setNumberTextHidden();
    void setNumberTextNotHidden();
    void onFullScreenEventPlayBtn();
    void onSetZoom(int v);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QString artwork(const QString &name) const;

    media::VideoOutput *videoOutput = nullptr;
    QPoint panPressPoint;
    int panRoiOrigin[2] = {0, 0};
    QPoint dragOffset;
    int zoomValue = 0;
    QGridLayout *btnLayout = nullptr;
    QPushButton *playBtn = nullptr;
    QLabel *numberLabel = nullptr;
    int playBtnState = 0;
    int playerWidth = 0;
    QTimer *hideTimer = nullptr;
    bool hideTimerActive = false;
    bool forwardedPress = false;
    QString numberLocation;
    bool playBtnReady = false;
    QWidget *dragObject = nullptr;
};
