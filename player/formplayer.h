#pragma once

#include <QSize>
#include <QString>
#include <QWidget>

#include "globaldefs.h"

class FormControl;
class FormControlSecond;
class FormMap;
class FormShowData;
class QGridLayout;

// Widget tree of the player frame, built in code with the object names the
// style sheets address.
class Ui_FormPlayer
{
public:
    QWidget *mainGridWidget = nullptr;
    QGridLayout *gridLayout = nullptr;
    QGridLayout *leftGridLayout = nullptr;
    QWidget *playerbackWidget = nullptr;
    QGridLayout *playerMainGridLayout = nullptr;
    QWidget *gridWidget_2 = nullptr;
    QGridLayout *playerGridLayout = nullptr;
    QWidget *controlGridWidget = nullptr;
    QGridLayout *controlGridLayout = nullptr;
    QWidget *gridWidget_4 = nullptr;
    QGridLayout *gridLayout_6 = nullptr;
    QGridLayout *sliderGridLayout = nullptr;
    QGridLayout *control2GridLayout = nullptr;
    QWidget *displayDataGridWidget = nullptr;
    QGridLayout *displayDataGridLayout = nullptr;
    QGridLayout *rightGridLayout = nullptr;
    QWidget *mapGridWidget = nullptr;
    QGridLayout *mapGridLayout = nullptr;
    QWidget *listGridWidget = nullptr;
    QGridLayout *listmainGridLayout = nullptr;
    QGridLayout *listGridLayout = nullptr;

    void setupUi(QWidget *form);
};

// The frame of player mode: a grid of framed areas for the video, the
// transport bar, the position slider, the second control bar, the data panel,
// the map and the playlist. The main window fills and sizes it.
class FormPlayer : public QWidget
{
    Q_OBJECT

public:
    explicit FormPlayer(QWidget *parent = nullptr);
    ~FormPlayer() override;

    void initStyle();

    void setPlayerLayout(QGridLayout *layout);
    void setControlWidget(FormControl *widget);
    void setSliderWidget(QWidget *widget);
    void setControl2Widget(FormControlSecond *widget);
    void setDisplayDataWidget(FormShowData *widget);
    void setMapWidget(FormMap *widget);
    void setListWidget(QWidget *widget);

    void setResize(int w, int h);
    void changeControlLayout(OP_Mode mode);
    QSize getControlSize() const;

    // The form, for the main window's layout code and for tests.
    const Ui_FormPlayer *form() const { return ui; }

private:
    QString frameSheet(const QString &name) const;

    Ui_FormPlayer *ui;
    QString styleFolder;
};
