#pragma once

#include "globaldefs.h"

#include <QString>
#include <QWidget>

#include <memory>

class Ui_FormControlSecond;

// Second control bar of view mode: mute and volume, zoom, playback speed, and
// the share, cut, display-exchange and snapshot buttons. It keeps no playback
// state; its artwork shows what the main window tells it.
class FormControlSecond : public QWidget
{
    Q_OBJECT
public:
    explicit FormControlSecond(QWidget *parent = nullptr);
    ~FormControlSecond() override;

    void initVexaPlayerStyle(VexaPlayer_Style style);
    using QWidget::resize;
    void resize(int width, int height, int);
    void onDisplayExchange(int mode);
    int getZoomValue() const;

    Ui_FormControlSecond *form() const { return ui.get(); }
    QString artworkFolder() const { return styleFolder; }

public slots:
    void onZoomChanged(float v);
    void onWheelChanged(int up);
    void onVolumeIconChange(float volume);

signals:
    void volumeChanged(int volume);
    void zoomMoved(int v);
    void speedChanged(float rate);
    void share();
    void cut();
    void displayModeChange();
    void capture();
    void mute();

private slots:
    void onZoomMoved(int value);
    void setSpeed_025x();
    void setSpeed_05x();
    void setSpeed_1x();
    void setSpeed_2x();
    void setSpeed_4x();
    void clearFocusBtn();

private:
    void selectSpeed(int index, float rate);
    void showSpeedSelection(int index);
    void setButtonArtwork(class QPushButton *button, const QString &normal, const QString &pressed);
    void applyMuteArtwork(bool silent);
    QString art(const QString &base) const;

    std::unique_ptr<Ui_FormControlSecond> ui;
    QString styleFolder;
};
