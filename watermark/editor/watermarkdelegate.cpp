/*
 * Draws the palette's rows from the model's roles and converts a mouse press into a drag. A press
 * goes through editorEvent() to dragData(), which finds the column, reports it to the model and
 * packs the picture, and then to runDrag(). Painting and dragging both get their picture from
 * cellPicture(), and both read the image and anchor roles by column offset, so those roles must
 * stay consecutive in the model's enum.
 */
#include "watermarkdelegate.h"

#include "artwork.h"
#include "vexa_global.h"
#include "watermarkmodel.h"

#include <QApplication>
#include <QDataStream>
#include <QDrag>
#include <QIcon>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>

#include <cmath>

namespace {

const char *const overlayMimeType = "application/x-dnditemdata";
// Indexed by the column from columnAt(); entry 0 serves a press outside the cells and equals the
// picture cell's text.
const char *const cellTexts[] = {"QLabelImage", "mapWaterMark", "dashboard", "QLabelImage"};

const QColor cellFill(0x32, 0x32, 0x32);
const QColor pressedFill(46, 167, 224, 77);

} // namespace

WatermarkDelegate::WatermarkDelegate(QObject *parent) : QStyledItemDelegate(parent) {}

int WatermarkDelegate::columnAt(int x)
{
    // Both ends of each range are inclusive: x = 133 gives 1, x = 134 gives 2, and x = -1 or 400
    // falls through to 0.
    if (x >= 0 && x <= 133)
        return 1;
    if (x >= 134 && x <= 266)
        return 2;
    if (x >= 267 && x <= 399)
        return 3;
    return 0;
}

QPixmap WatermarkDelegate::cellPicture(const QString &path)
{
    // Through the icon, so that the picture equals the icon the drag carries
    // rendered at the same size (the editor tells an unchanged picture by it).
    return artworkIcon(path).pixmap(QSize(pictureSide, pictureSide));
}

void WatermarkDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                              const QModelIndex &index) const
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);

    if (index.data(WatermarkModel::ItemTypeRole).toBool()) {
        QFont font = VEXA_global::getGlobalFont(false);
        font.setPixelSize(12);
        painter->setFont(font);
        painter->setPen(QColor(0xFF, 0xFF, 0xFF));
        // The rectangle starts at the viewport's origin, not at the row's own corner, so the text
        // is centred between the origin and the row's bottom right.
        QApplication::style()->drawItemText(painter, QRect(QPoint(0, 0), option.rect.bottomRight()),
                                            Qt::AlignHCenter | Qt::AlignVCenter, QApplication::palette(),
                                            true, QStringLiteral("Speed"));
        painter->restore();
        return;
    }

    const int top = option.rect.top();
    const QVariantMap cellMap = index.data(WatermarkModel::CellMapRole).toMap();
    // A map without entries reads as column 0 and row 0, which matches neither branch below, so no
    // fill is painted.
    const int column = cellMap.value(QStringLiteral("column"), 0).toInt();
    const int row = cellMap.value(QStringLiteral("row"), 0).toInt();
    painter->setPen(Qt::NoPen);
    for (int k = 1; k <= 3; ++k) {
        const QRect cell(cellSide * (k - 1), top, cellSide, cellSide);
        // -1 in both entries means nothing is pressed, and all three cells get the plain fill.
        // Otherwise only the row named in the map is filled: with column 2 and row 1, row 1 shows
        // cell 2 in the pressed colour and the other rows get no fill.
        if (column == -1 && row == -1)
            painter->fillRect(cell, cellFill);
        else if (column >= 1 && column <= 3 && row == index.row())
            painter->fillRect(cell, k == column ? pressedFill : cellFill);
    }
    for (int k = 1; k <= 3; ++k) {
        const QString path = index.data(WatermarkModel::ImageARole + k - 1).toString();
        const QPoint anchor = index.data(WatermarkModel::CellPosARole + k - 1).toPoint();
        const QPixmap picture = cellPicture(path);
        // The anchor's x is the picture's centre, so an anchor at 66 puts the left edge at 66 - 60
        // = 6. The 6 pixels above match the margin of a 120 picture in a 133 cell.
        if (!picture.isNull())
            painter->drawPixmap(QRect(anchor.x() - pictureSide / 2, top + 6, pictureSide, pictureSide),
                                picture);
    }
    painter->restore();
}

WatermarkDragData WatermarkDelegate::dragData(const QPointF &pos, QAbstractItemModel *model,
                                              const QStyleOptionViewItem &option,
                                              const QModelIndex &index) const
{
    const int x = int(std::lround(pos.x()));
    const int y = int(std::lround(pos.y()));

    QVariantMap map;
    // The row number comes from where the row is drawn, not from its index; a top outside both
    // ranges leaves the "row" entry out of the map.
    const int top = option.rect.top();
    if (top >= 0 && top <= 60)
        map.insert(QStringLiteral("row"), 1);
    else if (top >= 61 && top <= 193)
        map.insert(QStringLiteral("row"), 2);

    const int column = columnAt(x);
    QString path;
    QPoint anchor;
    if (column > 0) {
        map.insert(QStringLiteral("column"), column);
        if (model) {
            // The model is told first, so its listeners know the pressed column before the drag
            // starts. Without a model, path and anchor stay empty and the drag has no picture.
            model->setData(index, map, WatermarkModel::ClickRole);
            path = model->data(index, WatermarkModel::ImageARole + column - 1).toString();
            anchor = model->data(index, WatermarkModel::CellPosARole + column - 1).toPoint();
        }
    }

    WatermarkDragData result;
    result.picture = cellPicture(path);

    QByteArray itemData;
    QDataStream stream(&itemData, QIODevice::WriteOnly);
    // The reader must take the picture and then the point, in this order. The point is the press
    // relative to the cell's anchor.
    stream << result.picture << QPoint(x - anchor.x(), y - anchor.y());

    result.mimeData = std::make_unique<QMimeData>();
    result.mimeData->setData(QLatin1String(overlayMimeType), itemData);
    const QString text = QLatin1String(cellTexts[column]);
    result.mimeData->setText(text);
    // Only these two columns also carry the icon as image data; map and dashboard are told apart
    // by their text alone.
    if (column == 0 || column == 3)
        result.mimeData->setImageData(QVariant::fromValue(artworkIcon(path)));

    const int n = index.row();
    // Half a picture is added to x because the anchor marks the centre while a hot spot counts
    // from the left edge. In row 1, a press at (200, 100) with anchor (199, 0) gives (61, 40). Row
    // 0 takes the other branch, which also avoids dividing by zero.
    if (n > 0)
        result.hotSpot = QPoint(x + pictureSide / 2 - anchor.x(), y / n - pictureSide / 2 - anchor.y());
    else
        result.hotSpot = QPoint(x - anchor.x(), y - anchor.y());
    return result;
}

bool WatermarkDelegate::editorEvent(QEvent *event, QAbstractItemModel *model,
                                    const QStyleOptionViewItem &option, const QModelIndex &index)
{
    if (event->type() == QEvent::MouseButtonPress) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        WatermarkDragData data = dragData(mouse->localPos(), model, option, index);
        auto *drag = new QDrag(this);
        // QDrag takes ownership of the MIME data, hence the release from the unique_ptr.
        drag->setMimeData(data.mimeData.release());
        drag->setPixmap(data.picture);
        drag->setHotSpot(data.hotSpot);
        // By default this blocks until the drop or cancel, so the base delegate sees the press
        // only after the drag has ended.
        runDrag(drag);
    }
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}

Qt::DropAction WatermarkDelegate::runDrag(QDrag *drag)
{
    return drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::CopyAction);
}
