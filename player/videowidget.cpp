/*
 * Hosts the renderer widget of a video output and places a notice, a play button with a number
 * badge, and draggable overlays above it. Mouse and wheel input arrives either as the widget's own
 * events or through the set...Value() methods, and both routes end in the same handlers. Zoom and
 * pan change only the output's region of interest. A press on an overlay starts a drag whose move
 * events come back to this widget and shift the object, while a drop can create a new overlay.
 * Without an output, zoom and pan do nothing.
 */
#include "videowidget.h"

#include "formlabelcustomer.h"
#include "formmeterobject.h"
#include "mapwatermark.h"
#include "media/videooutput.h"

#include <QByteArray>
#include <QDataStream>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QRectF>
#include <QResizeEvent>
#include <QTimer>
#include <QTransform>
#include <QWheelEvent>

#include <algorithm>

namespace {
// This file's copy of the style-folder table. The widget always draws this
// edition's artwork, whatever the current style.
const char *const styleFolders[] = {
    ":/image/whiteStyle/",   ":/image/blackStyle/",   ":/image/BRIXWhiteStyle/", ":/image/BRIXBlackStyle/",
    ":/image/trevaxoStyle/", ":/image/ZENTROKStyle/", ":/image/PLNX607EStyle/",
};
// Index into the table above: 5 selects the ZENTROKStyle folder, so the order of the entries
// matters.
const int widgetStyle = 5;

const char *const pictureName = "QLabelImage";
const char *const mapName = "mapWaterMark_dashcam";
const char *const dashboardName = "dashboard_dashcam";
const char *const dashboardClickName = "meterGridWidget_click";
const char *const transparentLabel = "QLabel{background-color:#00000000}";

// Grab offsets travel shifted by (-60, +60) in the drag data.
const int offsetShift = 60;

int clampTo(double value, double upper)
{
    // Qt delivers the frame size in whole pixels; a region wider than the
    // frame leaves no room, so the left (top) edge stays at 0.
    return static_cast<int>(std::max(0.0, std::min(value, upper)));
}
} // namespace

const char *const VideoWidget::overlayMimeType = "application/x-dnditemdata";

VideoWidget::VideoWidget(media::VideoOutput *output) : QWidget(nullptr)
{
    btnLayout = new QGridLayout;
    forwardedPress = false;
    numberLocation.clear();
    playBtnReady = false;
    // Stands for "nothing is being dragged". Its object name matches no overlay, so
    // dragMoveEvent() leaves it where it is. It has no parent and is deleted in the destructor.
    noDragObject = new QWidget;
    dragObject = noDragObject;

    videoOutput = output;
    if (videoOutput) {
        videoOutput->setBackgroundColor(QColor(0, 0, 0, 255));
        // A level below 3 clears the region of interest, so the output starts with the whole
        // frame.
        onSetZoom(1);
        videoOutput->widget()->setParent(this);
        videoOutput->widget()->show();
    }
    zoomValue = 0;
    playerWidth = width();
    setAcceptDrops(true);
    // A click gives the picture the keyboard, so Alt+Return reaches it.
    setFocusPolicy(Qt::ClickFocus);
}

VideoWidget::~VideoWidget()
{
    // Until initPlayBtn() installs the layout it has no parent and has to be deleted here;
    // afterwards the widget carrying it owns it.
    if (!btnLayout->parent())
        delete btnLayout;
    delete noDragObject;
}

QString VideoWidget::artwork(const QString &name) const
{
    return QLatin1String(styleFolders[widgetStyle]) + name;
}

QWidget *VideoWidget::renderer() const
{
    return videoOutput ? videoOutput->widget() : nullptr;
}

QWidget *VideoWidget::draggedObject() const
{
    // The placeholder is kept from callers, who get null when no overlay is being dragged.
    return dragObject && dragObject != noDragObject ? dragObject.data() : nullptr;
}

void VideoWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The renderer is a plain child in no layout, so its size has to follow by hand.
    if (QWidget *surface = renderer())
        surface->resize(event->size());
    placeNotice();
}

// ---- Notice --------------------------------------------------------------

void VideoWidget::showNotice(const QString &text, int ms)
{
    if (!notice) {
        notice = new QLabel(this);
        notice->setObjectName(QStringLiteral("noticeLabel"));
        notice->setWordWrap(true);
        notice->setAlignment(Qt::AlignCenter);
        // Presses on the notice go to what lies beneath it, so it does not block panning or
        // dragging.
        notice->setAttribute(Qt::WA_TransparentForMouseEvents);
        notice->setStyleSheet(QStringLiteral("QLabel#noticeLabel {background-color: rgba(48, 48, 48, 225);"
                                             "color: #ffffff; border: 1px solid rgba(255, 255, 255, 70);"
                                             "border-radius: 4px; padding: 6px 10px;}"));
        noticeTimer = new QTimer(this);
        noticeTimer->setSingleShot(true);
        connect(noticeTimer, &QTimer::timeout, this, &VideoWidget::hideNotice);
    }
    notice->setText(text);
    placeNotice();
    notice->show();
    notice->raise();
    // Starting a running timer again restarts it, so a notice that replaces another gets its full
    // time.
    noticeTimer->start(ms);
}

void VideoWidget::hideNotice()
{
    if (!notice)
        return;
    noticeTimer->stop();
    notice->hide();
}

void VideoWidget::hideNoticeIfShowing(const QString &text)
{
    // Comparing the text keeps a newer notice on screen when the caller wants to withdraw an older
    // one.
    if (notice && !text.isEmpty() && notice->text() == text)
        hideNotice();
}

void VideoWidget::placeNotice()
{
    if (!notice)
        return;
    // As wide as its longest line (lines wrap only where the picture is
    // narrower), at the bottom of the picture.
    const int margin = 8;
    notice->ensurePolished(); // the style sheet's padding counts in the height from the first notice on
    const int widthLimit = qMax(60, width() - 2 * margin);
    const QFontMetrics metrics(notice->font());
    int natural = 0;
    for (const QString &line : notice->text().split(QLatin1Char('\n')))
        natural = qMax(natural, metrics.horizontalAdvance(line));
    const int frame = 2 * (10 + 1) + 4; // padding and border of the style sheet, and a little room
    // With a longest line of 200 pixels in a widget 640 wide, the limit is 624, the notice becomes
    // 226 wide and its left edge lies at 207.
    const int w = qMin(widthLimit, natural + frame);
    const int h = qMax(notice->heightForWidth(w), metrics.height());
    notice->setGeometry((width() - w) / 2, qMax(0, height() - h - 2 * margin), w, h);
}

// ---- On-screen button and badge ----------------------------------------

void VideoWidget::initPlayBtn()
{
    if (!playBtn) {
        playBtn = new QPushButton;
        playBtn->setObjectName(QStringLiteral("screenPlayBtn"));
        playBtn->setFocusPolicy(Qt::NoFocus);
        numberLabel = new QLabel;
        numberLabel->setObjectName(QStringLiteral("numberLabel"));
        // Button and badge share one grid cell; only their alignment keeps them apart.
        btnLayout->addWidget(playBtn, 0, 0, Qt::AlignCenter);
        // The badge goes right only when the stored location names right-top and not left-top; an
        // empty or unknown location means left.
        const bool right = numberLocation.contains(QLatin1String("right-top")) &&
                           !numberLocation.contains(QLatin1String("left-top"));
        btnLayout->addWidget(numberLabel, 0, 0, Qt::AlignTop | (right ? Qt::AlignRight : Qt::AlignLeft));
        // The layout goes on the renderer when there is one, so the button and badge become its
        // children and lie above the picture.
        if (QWidget *surface = renderer())
            surface->setLayout(btnLayout);
        else
            setLayout(btnLayout);

        hideTimer = new QTimer(this);
        hideTimer->setInterval(2000);
        hideTimer->setSingleShot(true);
        connect(hideTimer, &QTimer::timeout, this, [this] {
            setPlayBtnHidden();
            setNumberTextHidden();
        });
    }

    // This method may run again for the same button. Disconnecting first keeps a single
    // connection, as a second one would emit playBtnTriggered() twice per click.
    disconnect(playBtn, &QPushButton::clicked, this, &VideoWidget::playBtnTriggered);
    connect(playBtn, &QPushButton::clicked, this, &VideoWidget::playBtnTriggered);

    hideTimer->stop();
    hideTimerActive = false;

    // Records state 2 and applies the play artwork. The call also shows the button, so hiding it
    // has to come afterwards; the badge stays shown.
    setPlayBtn(2);
    playBtn->hide();
    playBtnReady = true;
}

// State 2 shows the play artwork until something hides it, and state 1 shows the pause artwork and
// hides button and badge after two seconds. Any other value shows the play artwork and leaves the
// badge and the timer as they are.
void VideoWidget::setPlayBtn(int state)
{
    if (!playBtn)
        return;
    // A tenth of the player width: 1280 gives a button of 128 pixels.
    const int size = playerWidth / 10;
    QString normal = artwork(QStringLiteral("screen_play"));
    QString pressed = artwork(QStringLiteral("screen_play_selected"));
    if (state == 2) {
        playBtn->show();
        numberLabel->show();
        stopTimer();
    } else if (state == 1) {
        normal = artwork(QStringLiteral("screen_pause"));
        pressed = artwork(QStringLiteral("screen_pause_selected"));
        playBtn->show();
        numberLabel->show();
        hideTimer->start();
        hideTimerActive = true;
    } else {
        playBtn->show();
    }
    playBtn->setStyleSheet(
        QStringLiteral("QPushButton {border-image: url(%1);width:%3px;height:%3px;}"
                       "QPushButton:pressed {border-image: url(%2);width:%3px;height:%3px;}")
            .arg(normal, pressed)
            .arg(size));
    playBtnState = state;
}

void VideoWidget::setPlayBtnHidden()
{
    if (playBtn)
        playBtn->hide();
}

void VideoWidget::stopTimer()
{
    // The flag is not cleared when the timer fires by itself, so it may still be set here;
    // stopping an expired timer has no effect.
    if (hideTimerActive && hideTimer) {
        hideTimer->stop();
        hideTimerActive = false;
    }
}

void VideoWidget::initNumberText(QString text)
{
    setNumberText(text);
}

void VideoWidget::setNumberText(QString text)
{
    if (!numberLabel)
        return;
    // Any text containing a 2 selects the second badge, and everything else, empty text included,
    // the first.
    const QString name = text.contains(QLatin1Char('2')) ? QStringLiteral("adjustbar_pip_2")
                                                         : QStringLiteral("adjustbar_pip_1");
    numberLabel->setStyleSheet(QStringLiteral("QLabel {border-image:url(%1)}").arg(artwork(name)));
    numberLabel->setFixedSize(30, 30);
}

void VideoWidget::setNumberLocation(QString location)
{
    // Before initPlayBtn() has run there is no badge to align, so the location is kept for it to
    // read.
    if (!playBtnReady) {
        numberLocation = location;
        return;
    }
    Qt::Alignment align = Qt::AlignTop | Qt::AlignLeft;
    if (!location.contains(QLatin1String("left-top")) && location.contains(QLatin1String("right-top")))
        align = Qt::AlignTop | Qt::AlignRight;
    btnLayout->setAlignment(numberLabel, align);
}

void VideoWidget::setNumberTextHidden()
{
    if (numberLabel)
        numberLabel->hide();
}

void VideoWidget::setNumberTextNotHidden()
{
    if (numberLabel)
        numberLabel->show();
}

void VideoWidget::setPlayerWidth(int width)
{
    // Takes effect at the next setPlayBtn(), which computes the button size.
    playerWidth = width;
}

void VideoWidget::onFullScreenEventPlayBtn()
{
    playerWidth = width();
    // Applying the same state again restyles the button for the new width. It also shows the
    // button, and in state 1 restarts the countdown to hiding it.
    setPlayBtn(playBtnState);
}

// ---- Zoom and pan --------------------------------------------------------

void VideoWidget::onSetZoom(int v)
{
    if (!videoOutput)
        return;
    // The frame point in the middle of the view stays the fixed point of the zoom.
    const QPointF centre =
        videoOutput->mapToFrame(QPointF(videoOutput->rendererWidth() / 2, videoOutput->rendererHeight() / 2));
    // The factor depends on the difference from the last level: going from 6 to 15 gives 1.25, and
    // from 15 to 6 gives 0.75.
    float factor = 1;
    if (zoomValue > v)
        factor = 1 - (zoomValue - v) / 36.0f;
    else if (zoomValue < v)
        factor = 1 + (v - zoomValue) / 36.0f;
    if (v < 3 || factor <= 0) {
        // Back to the whole frame. Scaling by 0.1 would not get there from a
        // region narrower than a tenth of the frame, and a step down of 36 or
        // more gives a factor of 0 or below (a division by zero, or a mirrored
        // region that zooms in). The empty region stands for the whole frame
        // of whatever file comes next: a load resets the zoom before the new
        // file's first frame, while the old frame size is still known.
        videoOutput->setRegionOfInterest(QRectF());
    } else {
        zoomROI(centre, factor);
    }
    // Stored even when zoomROI() declines to go closer, so the next difference is measured from
    // the level last requested.
    zoomValue = v;
}

void VideoWidget::zoomROI(QPointF p, float f)
{
    // Written as a negation so that a NaN factor is refused as well.
    if (!videoOutput || !(f > 0))
        return;
    const QSize frame = videoOutput->videoFrameSize();
    const QRectF roi = videoOutput->realROI();
    // Share of the frame width the region shows; 0 while the frame size is
    // unknown (no frame decoded yet).
    const double percentage = frame.width() > 0 ? roi.width() / (frame.width() / 100.0) : 0.0;
    // Zooming in stops once the region is narrower than a tenth of the frame, which is 192 pixels
    // of 1920; zooming out stays possible. The test precedes the scaling, so a region 200 wide may
    // still shrink to 160.
    if (percentage != 0 && f > 1 && percentage < 10)
        return;
    const QRectF visible(
        videoOutput->mapToFrame(QPointF(0, 0)),
        videoOutput->mapToFrame(QPointF(videoOutput->rendererWidth(), videoOutput->rendererHeight())));
    QTransform scale;
    // Scales the visible area about p. With p at (960, 540) in a fully visible 1920x1080 frame, a
    // factor of 2 leaves x 480 to 1440 and y 270 to 810. Cutting with the frame removes whatever
    // would lie outside it.
    scale.translate(p.x(), p.y());
    scale.scale(1 / f, 1 / f);
    scale.translate(-p.x(), -p.y());
    const QRectF region = scale.mapRect(visible).intersected(QRectF(0, 0, frame.width(), frame.height()));
    videoOutput->setRegionOfInterest(region);
}

void VideoWidget::mousePressEvent(QMouseEvent *event)
{
    handlePress(event);
}

void VideoWidget::setMousePressValue(QMouseEvent *e)
{
    // Tells handlePress() to skip its button toggle for this one press; the flag is cleared there.
    forwardedPress = true;
    handlePress(e);
}

void VideoWidget::handlePress(QMouseEvent *event)
{
    if (forwardedPress) {
        forwardedPress = false;
    } else if (event->button() == Qt::LeftButton && (playBtnState == 1 || playBtnState == 2) && playBtn) {
        // isHidden() reports the button's own state, whereas isVisible() would also be false while
        // a parent is hidden.
        const bool shown = !playBtn->isHidden();
        playBtn->setVisible(!shown);
        numberLabel->setVisible(!shown);
        if (playBtnState == 1) {
            // In state 1 each press restarts the two seconds, so a button just brought back
            // disappears again by itself.
            hideTimer->start();
            hideTimerActive = true;
        }
    }

    if (videoOutput) {
        const QRectF roi = videoOutput->realROI();
        // Press point and region corner are remembered together. handleMove() computes each
        // position from this fixed pair, so rounding does not add up over a long pan.
        if (roi.left() >= 0 && roi.top() >= 0) {
            panPressPoint = renderer()->mapFrom(this, event->pos());
            panRoiOrigin[0] = static_cast<int>(roi.left());
            panRoiOrigin[1] = static_cast<int>(roi.top());
        }
    }

    // Comes last because a drag blocks in its own event loop and returns only when it is over.
    startObjectDrag(event->pos());
}

void VideoWidget::mouseMoveEvent(QMouseEvent *event)
{
    handleMove(event);
}

void VideoWidget::setMouseMoveValue(QMouseEvent *e)
{
    handleMove(e);
}

void VideoWidget::handleMove(QMouseEvent *event)
{
    if (!videoOutput)
        return;
    const QPoint point = renderer()->mapFrom(this, event->pos());
    const QSize frame = videoOutput->videoFrameSize();
    const QRectF roi = videoOutput->realROI();
    // Widget pixels are applied as frame pixels.
    const int left = clampTo(panPressPoint.x() - point.x() + panRoiOrigin[0], frame.width() - roi.width());
    const int top = clampTo(panPressPoint.y() - point.y() + panRoiOrigin[1], frame.height() - roi.height());
    videoOutput->setRegionOfInterest(left, top, roi.width(), roi.height());
}

// ---- Wheel, keys and double click -----------------------------------------

void VideoWidget::wheelEvent(QWheelEvent *event)
{
    handleWheel(event);
}

void VideoWidget::setWheelValue(QWheelEvent *e)
{
    handleWheel(e);
}

void VideoWidget::handleWheel(QWheelEvent *event)
{
    // Only the direction counts in the end. A wheel notch of 120 is 15 degrees and gives a ratio
    // of about 1.026, so wheelChanged(1) is sent. A purely horizontal scroll leaves the ratio at 1
    // and sends nothing.
    double amount;
    if (!event->pixelDelta().isNull())
        amount = event->pixelDelta().y() / 100.0 * 0.8;
    else
        amount = (event->angleDelta().y() / 8) * 3.14 / 180 * 0.1;
    const float ratio = 1 + static_cast<float>(amount);
    if (ratio > 1)
        emit wheelChanged(1);
    else if (ratio < 1)
        emit wheelChanged(0);
}

void VideoWidget::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        emit onFullscreen_C();
}

void VideoWidget::keyPressEvent(QKeyEvent *event)
{
    // The modifiers must be exactly Alt; Return with further modifiers falls through to QWidget.
    if (event->key() == Qt::Key_Return && event->modifiers() == Qt::AltModifier) {
        emit onFullscreen_C();
        return;
    }
    // Escape takes the picture back from full screen also where the main window does not
    // take the picture's keys (edit mode): its own window has the keyboard then.
    if (event->key() == Qt::Key_Escape && window() != this && window()->isFullScreen()) {
        emit onFullscreen_C();
        return;
    }
    QWidget::keyPressEvent(event);
}

// ---- Overlay drag and drop ---------------------------------------------

void VideoWidget::startObjectDrag(const QPoint &pos)
{
    // The object name of the innermost child under the pointer decides what is dragged. A press
    // anywhere else starts no drag.
    QWidget *child = childAt(pos);
    if (!child)
        return;
    const QString name = child->objectName();
    QWidget *object = nullptr;
    QLabel *picture = nullptr;
    QPixmap pixmap;
    QByteArray itemData;

    if (name == QLatin1String(pictureName)) {
        picture = qobject_cast<QLabel *>(child);
        if (!picture)
            return;
        pixmap = picture->pixmap(Qt::ReturnByValue);
        picture->setStyleSheet(QLatin1String(transparentLabel));
        object = picture;
        const QPoint grab = pos - picture->pos();
        QDataStream stream(&itemData, QIODevice::WriteOnly);
        // A grab at (20, 10) is stored as (-40, 70), and dropEvent() shifts it back to (20, 10).
        // The order of pixmap and point has to match the reading there.
        stream << pixmap << QPoint(grab.x() - offsetShift, grab.y() + offsetShift);
    } else if (name == QLatin1String(mapName)) {
        object = child;
    } else if (name == QLatin1String(dashboardClickName) && child->parentWidget()) {
        // The pressed child is only the grip; its parent is the object that moves. The grab offset
        // is kept in a member because dragMoveEvent() needs it while moving.
        object = child->parentWidget();
        dragOffset = pos - object->pos();
    } else {
        return;
    }
    dragObject = object;
    const QPoint startPos = object->pos();
    // The drag runs a nested event loop in which the object may be deleted; the guard then turns
    // null and the restoring below is skipped.
    QPointer<QWidget> guard(object);

    auto *mimeData = new QMimeData;
    // Data is set even when the payload is empty, as for map and dashboard, because the drag
    // handlers test for the presence of this format. The drag owns the mime data, and Qt disposes
    // of the drag itself.
    mimeData->setData(QLatin1String(overlayMimeType), itemData);
    auto *drag = new QDrag(this);
    drag->setMimeData(mimeData);
    if (picture && !pixmap.isNull()) {
        drag->setPixmap(pixmap);
        drag->setHotSpot(pos - picture->pos());
    }
    const Qt::DropAction result = runDrag(drag);

    // A drop on this widget ends as MoveAction through acceptOverlayDrag(), and the object then
    // stays where dragMoveEvent() last put it.
    if (result != Qt::MoveAction && guard) {
        // Dropped elsewhere or cancelled: the object goes back where it was.
        guard->move(startPos);
        if (picture) {
            picture->show();
            picture->setPixmap(pixmap);
        }
    }
    // The drag is over; later drags must not move this object.
    dragObject = noDragObject;
}

Qt::DropAction VideoWidget::runDrag(QDrag *drag)
{
    // Both actions have to be offered, because acceptOverlayDrag() changes the widget's own drags
    // from copy to move.
    return drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::CopyAction);
}

void VideoWidget::acceptOverlayDrag(QDropEvent *event)
{
    // Only drags started by this widget become moves; others keep the action their source
    // proposed.
    if (event->source() == this) {
        event->setDropAction(Qt::MoveAction);
        event->accept();
    } else {
        event->acceptProposedAction();
    }
}

void VideoWidget::dragEnterEvent(QDragEnterEvent *event)
{
    if (event->mimeData()->hasFormat(QLatin1String(overlayMimeType)))
        acceptOverlayDrag(event);
    else
        event->ignore();
}

void VideoWidget::dragMoveEvent(QDragMoveEvent *event)
{
    if (!event->mimeData()->hasFormat(QLatin1String(overlayMimeType))) {
        event->ignore();
        return;
    }
    acceptOverlayDrag(event);
    // During a drag from elsewhere this is the placeholder, so the drag is accepted but nothing
    // moves.
    QWidget *object = dragObject.data();
    if (!object)
        return;
    const QPoint p = event->pos();
    const QString name = object->objectName();
    QSize size;
    if (name == QLatin1String(pictureName)) {
        auto *label = qobject_cast<FormLabelCustomer *>(object);
        size = label ? label->getSize() : object->size();
    } else if (name == QLatin1String(mapName)) {
        auto *map = qobject_cast<MapWaterMark *>(object);
        size = map ? map->getSize() : object->size();
    } else if (name == QLatin1String(dashboardName)) {
        // Keeps the grabbed point under the pointer, unlike the other overlays, which are centred
        // on it.
        object->move(p - dragOffset);
        return;
    } else {
        return;
    }
    // With the pointer at (300, 200), an object of 100x40 is moved to (250, 180).
    object->move(p - QPoint(size.width() / 2, size.height() / 2));
}

void VideoWidget::dropEvent(QDropEvent *event)
{
    const QMimeData *mime = event->mimeData();
    if (!mime->hasFormat(QLatin1String(overlayMimeType))) {
        event->ignore();
        return;
    }

    QByteArray itemData = mime->data(QLatin1String(overlayMimeType));
    QDataStream stream(&itemData, QIODevice::ReadOnly);
    QPixmap pixmap;
    QPoint offset;
    stream >> pixmap >> offset;
    offset = QPoint(offset.x() + offsetShift, offset.y() - offsetShift);

    // The text names the kind of overlay to create. Drags from startObjectDrag() set no text, so
    // dropping them creates nothing.
    const QString kind = mime->text();
    QWidget *overlay = nullptr;
    if (kind == QLatin1String("mapWaterMark")) {
        overlay = new MapWaterMark(this);
        overlay->setObjectName(QLatin1String(mapName));
    } else if (kind == QLatin1String("dashboard")) {
        auto *meter = new FormMeterObject(this);
        meter->setObjectName(QLatin1String(dashboardName));
        meter->setResize(QSize(790, 120));
        overlay = meter;
    } else if (kind == QLatin1String("QLabelImage")) {
        auto *label = new FormLabelCustomer(this);
        label->setObjectName(QLatin1String(pictureName));
        label->setStyleSheet(QLatin1String(transparentLabel));
        label->setPixmap(pixmap);
        overlay = label;
    }
    if (overlay) {
        // Subtracting the grab offset puts the new overlay under the pointer at the point where it
        // was grabbed.
        overlay->move(event->pos() - offset);
        overlay->show();
        // Closing the overlay deletes it; otherwise it lives as long as this widget, its parent.
        overlay->setAttribute(Qt::WA_DeleteOnClose);
        // Sent once the overlay is placed and shown. The event belongs to Qt and lasts only for
        // this drop, so receivers have to use it within the emit.
        emit objectTriggered(event, overlay);
    }

    dragObject = noDragObject;
    // Reached even when no overlay was created, so the widget's own drags report a move and are
    // not put back.
    acceptOverlayDrag(event);
}
