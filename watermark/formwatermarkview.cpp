/*
 * Holds the samples, speed unit and overlay list for the editor window and creates its hidden
 * progress label once, on the first initPlayer call.
 */
#include "formwatermarkview.h"

#include <QLabel>

FormWatermarkView::FormWatermarkView(QWidget *parent) : QWidget(parent) {}

FormWatermarkView::~FormWatermarkView() = default;

void FormWatermarkView::initVexaPlayerStyle(VexaPlayer_Style) {}

void FormWatermarkView::initPlayer()
{
    if (!progressLabel) {
        progressLabel = new QLabel(this);
        progressLabel->hide();
    }
}

void FormWatermarkView::setSpeedType(SpeedUnit unit)
{
    speedUnit = unit;
}

void FormWatermarkView::setData(QVector<VideoInfo_t> &vi)
{
    samples = vi;
}

void FormWatermarkView::checkWidget(QDropEvent *, QWidget *widget)
{
    // A null widget or one already listed is ignored, so no overlay appears twice.
    if (widget && !overlayList.contains(widget))
        overlayList.append(widget);
}
