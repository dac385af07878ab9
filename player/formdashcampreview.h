#pragma once

#include <QPointer>
#include <QRect>
#include <QSize>
#include <QString>
#include <QWidget>

#include "globaldefs.h"

#include <memory>

class Dashcam;
class QGridLayout;
class QLabel;

namespace media {
class PlayerBackend;
}

// Widget tree of a camera window, built in code.
class Ui_FormSecondDashcamPreview
{
public:
    QGridLayout *gridLayout_2 = nullptr;
    QWidget *gridWidget = nullptr;
    QGridLayout *gridLayout = nullptr;

    void setupUi(QWidget *form);
};

// The window holding one camera's player. It shows the player's video widget
// either filling the window or as a small framed picture in one of eight
// places (picture in picture), and can take its picture full screen.
class FormDashcamPreview : public QWidget
{
    Q_OBJECT

public:
    explicit FormDashcamPreview(QWidget *parent = nullptr);
    // The same window on the given playback engine.
    explicit FormDashcamPreview(std::unique_ptr<media::PlayerBackend> backend, QWidget *parent = nullptr);
    ~FormDashcamPreview() override;

    Dashcam *getDashcam() const { return cameraPlayer; }
    void initSize(QSize size, int mode);
    void setDashcamLocation(int location);
    void updateDashcamLocation();
    void onFullEvent();
    bool getFullScreenState() const { return fullScreen; }
    void initStyle();

    // For the main window's layout code and for tests.
    int getPictureMode() const { return pictureMode; }
    int getDashcamLocation() const { return dashcamLocation; }
    QLabel *pictureFrame() const { return frameLabel; }
    QLabel *windowBackground() const { return windowBackLabel; }
    const Ui_FormSecondDashcamPreview *form() const { return ui; }

    // The alignment of the small picture for a location; centred for values
    // outside 0 to 7.
    static Qt::Alignment locationAlignment(int location);

signals:
    void installingParent();

private:
    void build(Dashcam *player);

    QPointer<QWidget> savedParent;
    Ui_FormSecondDashcamPreview *ui;
    Dashcam *cameraPlayer = nullptr;
    QLabel *frameLabel = nullptr;
    QLabel *videoBackLabel = nullptr;
    QLabel *windowBackLabel = nullptr;
    QGridLayout *pictureLayout = nullptr;
    QString styleFolder;
    QSize savedSize{-1, -1};
    bool fullScreen = false;
    int pictureMode = 0;
    int dashcamLocation = 0;
    // Place and size limits before full screen, restored when leaving it.
    QRect savedGeometry;
    QSize savedMinimumSize;
    QSize savedMaximumSize;
};
