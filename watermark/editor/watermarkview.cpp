/*
 * Builds the palette list and keeps track of the cell pressed last. A press reaches it in two
 * parts: the model's clickEvent brings the column, which setSelectedIndex stores, and the view's
 * pressed signal brings the row, on which selectCell writes both into the record shared by the two
 * cell rows and repaints. The column therefore has to arrive before the row. Drags carrying an
 * overlay are accepted, and a drop is read but creates nothing.
 */
#include "watermarkview.h"

#include "watermarkdelegate.h"
#include "watermarkmodel.h"

#include <QDataStream>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QPixmap>

namespace {

// This file's copy of the style-folder table; the palette always shows this
// edition's pictures, whatever the current style.
const char *const styleFolders[] = {
    ":/image/whiteStyle/",   ":/image/blackStyle/",   ":/image/BRIXWhiteStyle/", ":/image/BRIXBlackStyle/",
    ":/image/trevaxoStyle/", ":/image/ZENTROKStyle/", ":/image/PLNX607EStyle/",
};
// Zero-based index into styleFolders, used unchecked, so it must stay within 0 to 6.
const int paletteStyle = 5;

const char *const overlayMimeType = "application/x-dnditemdata";

// Takes the base class QDropEvent, so that entry, move and drop share one test.
bool carriesOverlay(const QDropEvent *event)
{
    return event->mimeData() && event->mimeData()->hasFormat(QLatin1String(overlayMimeType));
}

} // namespace

WatermarkView::WatermarkView(QWidget *parent) : QListView(parent)
{
    setAcceptDrops(true);
    styleFolder = QLatin1String(styleFolders[paletteStyle]);

    listModel = new WatermarkModel;
    setModel(listModel);
    listDelegate = new WatermarkDelegate;
    setItemDelegate(listDelegate);

    setUpdatesEnabled(false);
    auto *header = new WatermarkItem;
    header->itemType = true;
    header->size = QSize(400, 60);
    listModel->addItem(header);

    auto *cells = new WatermarkItem;
    cells->itemType = false;
    cells->size = QSize(400, 133);
    cells->imageA = cells->imageB = cells->imageC = styleFolder + QStringLiteral("adjustbar_4x_blue");
    // The x values are a third of 400 apart, 133, starting at half of that: 66, 199, 332.
    cells->cellPosA = QPoint(66, 0);
    cells->cellPosB = QPoint(199, 0);
    cells->cellPosC = QPoint(332, 0);
    // -1 equals no row and no column that selectCell stores, so no cell starts out as the pressed
    // one.
    cells->cellMap.insert(QStringLiteral("column"), -1);
    cells->cellMap.insert(QStringLiteral("row"), -1);
    // One record in both cell rows: the pressed cell is stored once.
    listModel->addItem(cells);
    listModel->addItem(cells);
    setUpdatesEnabled(true);
    reset();

    connect(this, &QAbstractItemView::pressed, this, &WatermarkView::selectCell);
    connect(listModel, &WatermarkModel::clickEvent, this, &WatermarkView::setSelectedIndex);
}

WatermarkView::~WatermarkView()
{
    // The view does not own what setModel and setItemDelegate were given.
    setItemDelegate(nullptr);
    setModel(nullptr);
    delete listDelegate;
    delete listModel;
}

void WatermarkView::selectCell(QModelIndex qModelIndex)
{
    if (selectedColumn < 1 || selectedColumn > 3)
        return;
    // Row 1 stands for row 2 too, both being the same record; a press on column 2 of row 2 stores
    // column 2, row 2.
    WatermarkItem *cells = listModel->getItem(1);
    if (!cells)
        return;
    setUpdatesEnabled(false);
    QVariantMap map;
    map.insert(QStringLiteral("column"), selectedColumn);
    map.insert(QStringLiteral("row"), qModelIndex.row());
    cells->cellMap = map;
    setUpdatesEnabled(true);
    // The record is changed without a model signal, so the repaint is asked for here.
    viewport()->update();
}

void WatermarkView::setSelectedIndex(QVariant qVariant)
{
    const QVariantMap map = qVariant.toMap();
    if (map.contains(QStringLiteral("column")))
        selectedColumn = map.value(QStringLiteral("column")).toInt();
}

void WatermarkView::dragEnterEvent(QDragEnterEvent *event)
{
    if (carriesOverlay(event))
        event->acceptProposedAction();
    else
        event->ignore();
}

void WatermarkView::dragMoveEvent(QDragMoveEvent *event)
{
    // Moves are answered like the entry, so that a drag released over the
    // palette is delivered here and ends without creating anything.
    if (carriesOverlay(event))
        event->acceptProposedAction();
    else
        event->ignore();
}

void WatermarkView::dropEvent(QDropEvent *event)
{
    if (!carriesOverlay(event)) {
        event->ignore();
        return;
    }
    QByteArray itemData = event->mimeData()->data(QLatin1String(overlayMimeType));
    QDataStream stream(&itemData, QIODevice::ReadOnly);
    QPixmap pixmap;
    QPoint offset;
    // The stream carries no field names: the picture has to be read before the offset.
    stream >> pixmap >> offset;
    event->acceptProposedAction();
}
