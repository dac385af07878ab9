#pragma once

// The texts a widget draws, as it draws them: a paint device whose engine keeps
// every text item and draws nothing. Its measures are those of an image of the
// same size, so texts are laid out (and cut) as on the screen.

#include <QImage>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QRectF>
#include <QSet>
#include <QStringList>
#include <QTextItem>
#include <QVector>

class DrawnTexts : public QPaintDevice
{
public:
    explicit DrawnTexts(const QSize &size) : m_image(size, QImage::Format_ARGB32) {}
    QPaintEngine *paintEngine() const override { return &m_engine; }
    QString text() const { return m_engine.texts.join(QString()); }
    // The lines the texts were drawn on (a text too wide for its cell wraps).
    int lineCount() const { return m_engine.baselines.size(); }
    // Where the texts were drawn: from the left end of the first to the right end of
    // the widest, in the device's pixels (empty when nothing was drawn).
    QRectF extent() const { return m_engine.extent; }
    // Each text as it was drawn, with where it was drawn, in the order drawn.
    struct Item {
        QString text;
        QRectF rect;
    };
    QVector<Item> items() const { return m_engine.items; }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
            return m_image.width();
        case PdmHeight:
            return m_image.height();
        case PdmWidthMM:
            return m_image.widthMM();
        case PdmHeightMM:
            return m_image.heightMM();
        case PdmDepth:
            return m_image.depth();
        case PdmDpiX:
        case PdmPhysicalDpiX:
            return m_image.logicalDpiX();
        case PdmDpiY:
        case PdmPhysicalDpiY:
            return m_image.logicalDpiY();
        case PdmNumColors:
            return m_image.colorCount();
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(devicePixelRatioFScale());
        default:
            return QPaintDevice::metric(metric);
        }
    }

private:
    class Engine : public QPaintEngine
    {
    public:
        Engine() : QPaintEngine(AllFeatures) {}
        QStringList texts;
        QSet<qreal> baselines;
        QRectF extent;
        QVector<Item> items;
        bool begin(QPaintDevice *) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState &state) override
        {
            if (state.state() & DirtyTransform)
                transform = state.transform();
        }
        void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}
        void drawImage(const QRectF &, const QImage &, const QRectF &, Qt::ImageConversionFlags) override {}
        void drawPolygon(const QPointF *, int, PolygonDrawMode) override {}
        void drawPath(const QPainterPath &) override {}
        void drawTextItem(const QPointF &at, const QTextItem &item) override
        {
            texts << item.text();
            baselines.insert(at.y());
            const QRectF drawn = transform.mapRect(
                QRectF(at.x(), at.y() - item.ascent(), item.width(), item.ascent() + item.descent()));
            extent = extent.isNull() ? drawn : extent.united(drawn);
            items.append({item.text(), drawn});
        }
        Type type() const override { return User; }

    private:
        QTransform transform;
    };
    QImage m_image;
    mutable Engine m_engine;
};
