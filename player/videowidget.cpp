#include "videowidget.h"

#include "media/videooutput.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QRectF>
#include <QResizeEvent>
#include <QTimer>
#include <QTransform>

namespace {
// The widget always draws this edition's artwork, whatever the current style.
const char *const artworkFolder = ":/image/ZENTROKStyle/";
} // namespace

VideoWidget::VideoWidget(media::VideoOutput *output) : QWidget(nullptr)
{
    btnLayout = new QGridLayout;
    forwardedPress = false;
    numberLocation.clear();
    playBtnReady = false;
    dragObject = new QWidget;

    videoOutput = output;
    if (videoOutput) {
        videoOutput->setBackgroundColor(QColor(0, 0, 0, 255));
        onSetZoom(1);
        videoOutput->widget()->setParent(this);
        videoOutput->widget()->show();
    }
    zoomValue = 0;
    playerWidth = width();
    setAcceptDrops(true);
}

VideoWidget::~VideoWidget()
{
    if (!btnLayout->parent())
        delete btnLayout;
    delete dragObject;
}

QString VideoWidget::artwork(const QString &name) const
{
    return QLatin1String(artworkFolder) + name;
}

void VideoWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (videoOutput)
        videoOutput->widget()->resize(event->size());
}

void VideoWidget::initPlayBtn()
{
    playBtn = new QPushButton;
    numberLabel = new QLabel;
    btnLayout->addWidget(playBtn, 0, 0, Qt::AlignCenter);
    const bool right = numberLocation.contains(QLatin1String("right-top")) &&
                       !numberLocation.contains(QLatin1String("left-top"));
    btnLayout->addWidget(numberLabel, 0, 0, Qt::AlignTop | (right ? Qt::AlignRight : Qt::AlignLeft));
    if (videoOutput)
        videoOutput->widget()->setLayout(btnLayout);
    else
        setLayout(btnLayout);

    disconnect(playBtn, &QPushButton::clicked, this, &VideoWidget::playBtnTriggered);
    connect(playBtn, &QPushButton::clicked, this, &VideoWidget::playBtnTriggered);

    hideTimer = new QTimer(this);
    hideTimer->setInterval(2000);
    hideTimer->setSingleShot(true);
    connect(hideTimer, &QTimer::timeout, this, [this] {
        setPlayBtnHidden();
        setNumberTextHidden();
    });
    hideTimer->stop();
    hideTimerActive = false;

    setPlayBtn(2);
    playBtn->hide();
    playBtnReady = true;
}

void VideoWidget::setPlayBtn(int state)
{
    if (!playBtn)
        return;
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
    const QString name = text.contains(QLatin1Char('2')) ? QStringLiteral("adjustbar_pip_2")
                                                         : QStringLiteral("adjustbar_pip_1");
    numberLabel->setStyleSheet(QStringLiteral("QLabel {border-image:url(%1)}").arg(artwork(name)));
    numberLabel->setFixedSize(30, 30);
}

void VideoWidget::setNumberLocation(QString location)
{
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
    playerWidth = width;
}

void VideoWidget::onFullScreenEventPlayBtn()
{
    playerWidth = width();
    setPlayBtn(playBtnState);
}

void VideoWidget::onSetZoom(int v)
{
    if (!videoOutput)
        return;
    const QPointF centre =
        videoOutput->mapToFrame(QPointF(videoOutput->rendererWidth() / 2, videoOutput->rendererHeight() / 2));
    float factor = 1;
    if (zoomValue > v)
        factor = 1 - (zoomValue - v) / 36.0f;
    else if (zoomValue < v)
        factor = 1 + (v - zoomValue) / 36.0f;
    if (v < 3)
        factor = 0.1f;
    zoomROI(centre, factor);
    zoomValue = v;
}

void VideoWidget::zoomROI(QPointF p, float f)
{
    if (!videoOutput || f <= 0)
        return;
    const QSize frame = videoOutput->videoFrameSize();
    const QRectF roi = videoOutput->realROI();
    const double percentage = frame.width() > 0 ? roi.width() / (frame.width() / 100.0) : 0;
    if (percentage != 0 && f > 1 && percentage < 10)
        return;
    const QRectF visible(
        videoOutput->mapToFrame(QPointF(0, 0)),
        videoOutput->mapToFrame(QPointF(videoOutput->rendererWidth(), videoOutput->rendererHeight())));
    QTransform scale;
    scale.translate(p.x(), p.y());
    scale.scale(1 / f, 1 / f);
    scale.translate(-p.x(), -p.y());
    const QRectF region = scale.mapRect(visible).intersected(QRectF(0, 0, frame.width(), frame.height()));
    videoOutput->setRegionOfInterest(region);
}
