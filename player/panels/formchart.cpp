#include "formchart.h"

#include <QGraphicsLayout>
#include <QPointF>
#include <QProxyStyle>
#include <QSlider>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QLineSeries>
#include <QtCharts/QValueAxis>
#include <QtMath>
#include <cmath>

#include "formshowdata.h"

using namespace QtCharts;

namespace {
int millisecondsOf(const QTime &time)
{
    return time.isValid() ? time.msecsSinceStartOfDay() : 0;
}

// The seek slider's handle has no width, so it cannot be grabbed: a left
// press moves the slider straight to the pointer and holds it there; the
// press and every drag from there seek.
class JumpClickStyle : public QProxyStyle
{
public:
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override
    {
        if (hint == QStyle::SH_Slider_AbsoluteSetButtons)
            return Qt::LeftButton | Qt::MiddleButton;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};
} // namespace

FormChart::FormChart(QWidget *parent) : QWidget(parent)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("FormChart"));
    QWidget::resize(100, 30);
    QFont arial = font();
    arial.setFamily(QStringLiteral("Arial"));
    setFont(arial);
    setWindowTitle(QStringLiteral("Form"));

    slider = new QSlider(Qt::Horizontal, this);
    slider->setObjectName(QStringLiteral("chartSlider"));
    auto *jumpStyle = new JumpClickStyle;
    jumpStyle->setParent(slider);
    slider->setStyle(jumpStyle);

    seriesX = new QLineSeries(this);
    seriesY = new QLineSeries(this);
    seriesZ = new QLineSeries(this);
    seriesX->setColor(QColor(0xFF0000));
    seriesY->setColor(QColor(0x00AFCC));
    seriesZ->setColor(QColor(0xE5A857));

    axisX = new QValueAxis;
    axisX->setVisible(false);

    axisY = new QValueAxis;
    axisY->setTickCount(3);
    axisY->setLabelFormat(QStringLiteral("%+.1f"));
    QFont labelFont(QStringLiteral("arial"));
    labelFont.setPixelSize(9);
    axisY->setLabelsFont(labelFont);
    axisY->setLabelsColor(QColor(113, 112, 113));
    axisY->setGridLineVisible(false);
    QPen axisPen(QColor(86, 86, 86, 0));
    axisPen.setWidth(2);
    axisY->setLinePen(axisPen);

    chart = new QChart;
    chart->legend()->hide();
    chart->setMargins(QMargins(0, 0, 0, 0));
    chart->setBackgroundRoundness(0);
    chart->layout()->setContentsMargins(0, 0, 0, 0);
    chart->setBackgroundVisible(false);
    chart->addSeries(seriesX);
    chart->addSeries(seriesY);
    chart->addSeries(seriesZ);
    chart->addAxis(axisX, Qt::AlignBottom);
    chart->addAxis(axisY, Qt::AlignLeft);
    for (QLineSeries *series : {seriesX, seriesY, seriesZ}) {
        series->attachAxis(axisX);
        series->attachAxis(axisY);
    }
    // Wider labels (a larger size, a longer range) move the plot's left edge,
    // and the slider with it.
    connect(chart, &QChart::plotAreaChanged, this, &FormChart::placeSlider);

    chartView = new QChartView(chart, this);
    chartView->setRenderHint(QPainter::Antialiasing);
    chartView->setStyleSheet(QStringLiteral("background-color: transparent;"));
    // The slider lies over the plot and must receive the mouse.
    slider->raise();

    connect(this, &FormChart::updateChart, this, &FormChart::onUpdateChart, Qt::QueuedConnection);
    connect(slider, &QSlider::sliderMoved, this, &FormChart::sliderMoved);
    connect(slider, &QSlider::sliderPressed, this, &FormChart::sliderPressed);
    // A press jumps the slider to the pointer (see JumpClickStyle): a click alone
    // seeks there, as the first position of a drag.
    connect(slider, &QSlider::sliderPressed, this, [this] { emit sliderMoved(slider->value()); });
    connect(slider, &QSlider::sliderReleased, this, &FormChart::sliderReleased);
}

QLineSeries *FormChart::line(int axis) const
{
    switch (axis) {
    case 0:
        return seriesX;
    case 1:
        return seriesY;
    case 2:
        return seriesZ;
    default:
        return nullptr;
    }
}

void FormChart::setData(QVector<VideoInfo_t> &vi)
{
    mediaInfo = vi;
    clearData();
}

void FormChart::positionChanged(QTime, qlonglong pos)
{
    if (isSliderPressed)
        return;
    slider->setValue(static_cast<int>(qBound<qlonglong>(INT_MIN, pos / 10, INT_MAX)));
}

void FormChart::durationChanged(QTime time)
{
    const int ms = millisecondsOf(time);
    if (ms != 0)
        slider->setRange(0, ms / 10);
    emit updateChart(time);
}

void FormChart::sliderPressed()
{
    isSliderPressed = true;
}

void FormChart::sliderReleased()
{
    isSliderPressed = false;
}

void FormChart::onUpdateChart(QTime duration)
{
    clearData();
    const int ms = millisecondsOf(duration);
    if (mediaInfo.isEmpty() || ms <= 0)
        return;

    QVector<QPointF> x, y, z;
    x.reserve(mediaInfo.size());
    y.reserve(mediaInfo.size());
    z.reserve(mediaInfo.size());
    float maxValue = 0;
    float minValue = 0;
    for (int i = 0; i < mediaInfo.size(); ++i) {
        const VideoInfo_t &sample = mediaInfo.at(i);
        x.append(QPointF(i, sample.gsensorX));
        y.append(QPointF(i, sample.gsensorY));
        z.append(QPointF(i, sample.gsensorZ));
        for (float v : {sample.gsensorX, sample.gsensorY, sample.gsensorZ}) {
            if (!std::isfinite(v))
                continue; // a broken value must not break the axis range
            maxValue = qMax(maxValue, v);
            minValue = qMin(minValue, v);
        }
    }
    seriesX->replace(x);
    seriesY->replace(y);
    seriesZ->replace(z);
    axisY->setRange(std::floor(minValue), std::ceil(maxValue));

    if (ms >= 1000) {
        axisX->setMax(ms / 1000);
        chartView->update();
    }
}

void FormChart::clearData()
{
    seriesX->clear();
    seriesY->clear();
    seriesZ->clear();
}

void FormChart::initVexaPlayerStyle(VexaPlayer_Style)
{
    axisY->setLabelsColor(QColor(255, 255, 255));
}

void FormChart::initSize(int width, int height, int windowHeight)
{
    const float m = windowHeight / 100.0f;
    const float grooveBase = 2 * m - 15.36f;
    const int s = static_cast<int>(grooveBase + 0.85 * height);
    const int u = static_cast<int>(0.2 * width - (4.1 * m - 27.675));

    // The labels are nine tenths of the data panel's texts, as at the opening
    // size (9 pixels beside 10), so that the plot keeps its share of the
    // shaded part as the window grows.
    QFont labelFont = axisY->labelsFont();
    labelFont.setPixelSize(qMax(9, FormShowData::dataPixelSize(windowHeight) * 9 / 10));
    axisY->setLabelsFont(labelFont);

    sliderLeft = u - 1;
    sliderRight = width;
    grooveHeight = s;
    slider->setStyleSheet(QStringLiteral("QSlider { background-color: transparent; } "
                                         "QSlider::groove:horizontal { border:none; height: %1px; } "
                                         "QSlider::sub-page { background: rgba(201,202,202,80); "
                                         "margin-left: %2px;} "
                                         "QSlider::add-page { background: transparent; } "
                                         "QSlider::handle:horizontal {  margin-top: -%3px; "
                                         "margin-bottom: %4px; }")
                              .arg(s)
                              .arg(1)
                              .arg(8)
                              .arg(s - 8));

    // The view is as high as the groove and the room the labels keep above
    // the plot, so that the plot ends where the groove does at every size, as
    // at the opening size (where that makes 1.12 times the groove's height).
    int viewHeight = static_cast<int>(s / 100.0 * 12 + s);
    chart->layout()->setMaximumHeight(viewHeight);
    chart->resize(width, viewHeight);
    chart->layout()->activate();
    if (chart->plotArea().height() > 0) {
        viewHeight = s + qCeil(chart->plotArea().top());
        chart->layout()->setMaximumHeight(viewHeight);
        chart->resize(width, viewHeight);
        chart->layout()->activate();
    }
    // The view takes the chart's maximum size as its own on every resize:
    // let it grow again with a taller window.
    chartView->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    chartView->setGeometry(QRect(5, 0, width, viewHeight));
    placeSlider();
}

void FormChart::placeSlider()
{
    if (sliderRight <= 0)
        return;
    // The slider starts 2 pixels left of the plot, as the layout's formula
    // places it at the opening size (plot at 30.75, slider at 28).
    const int plotLeft = static_cast<int>(chartView->x() + chart->plotArea().left()) - 2;
    const int left = chart->plotArea().isEmpty() ? sliderLeft : qMax(sliderLeft, plotLeft);
    const QRect place(QPoint(left, -8), QPoint(sliderRight, grooveHeight + 7));
    if (slider->geometry() != place)
        slider->setGeometry(place);
    slider->raise();
}
