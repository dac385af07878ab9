#pragma once

#include <QPoint>
#include <QPointF>
#include <QPointer>
#include <QString>
#include <QWidget>

class QDrag;
class QDragEnterEvent;
class QDragMoveEvent;
class QDropEvent;
class QGridLayout;
class QKeyEvent;
class QLabel;
class QMouseEvent;
class QPushButton;
class QResizeEvent;
class QTimer;
class QWheelEvent;

namespace media {
class VideoOutput;
}

// The surface one player object shows its video on. It hosts the renderer's
// widget, floats an on-screen play/pause button and a camera-number badge over
// the picture, zooms by setting the renderer's region of interest, pans the
// zoomed region with the mouse, turns wheel turns into zoom requests, asks for
// full screen on a double click or Alt+Return, and is the canvas on which
// overlay objects are dropped and moved.
class VideoWidget : public QWidget
{
    Q_OBJECT

public:
    // MIME type of every overlay drag.
    static const char *const overlayMimeType;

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

    // A short message over the bottom of the picture, e.g. that a file
    // cannot be read. It blocks nothing (clicks pass through) and goes by
    // itself after `ms` milliseconds, or with hideNotice().
    void showNotice(const QString &text, int ms = 8000);
    void hideNotice();
    // hideNotice() while the notice shows `text`: whoever showed a notice ends it without
    // putting away one shown since by someone else.
    void hideNoticeIfShowing(const QString &text);

    // Read access for the owner and for tests.
    QPushButton *playButton() const { return playBtn; }
    QLabel *numberBadge() const { return numberLabel; }
    // Null until the first notice.
    QLabel *noticeLabel() const { return notice; }
    int getPlayBtnState() const { return playBtnState; }
    int getZoomValue() const { return zoomValue; }
    int getPlayerWidth() const { return playerWidth; }
    // The overlay being moved; null when none.
    QWidget *draggedObject() const;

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
    void setWheelValue(QWheelEvent *e);
    void setMousePressValue(QMouseEvent *e);
    void setMouseMoveValue(QMouseEvent *e);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

    // Runs a drag of a placed overlay and returns how it ended; the platform's
    // drag and drop by default.
    virtual Qt::DropAction runDrag(QDrag *drag);

private:
    QString artwork(const QString &name) const;
    QWidget *renderer() const;
    void handlePress(QMouseEvent *event);
    void handleMove(QMouseEvent *event);
    void handleWheel(QWheelEvent *event);
    void startObjectDrag(const QPoint &pos);
    void acceptOverlayDrag(QDropEvent *event);
    void placeNotice();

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
    // Points at an overlay while one is moved, otherwise at noDragObject, an
    // empty parentless widget whose name matches no overlay. Guarded: a placed
    // overlay deletes itself when closed.
    QPointer<QWidget> dragObject;
    QWidget *noDragObject = nullptr;
    QLabel *notice = nullptr;
    QTimer *noticeTimer = nullptr;
};
