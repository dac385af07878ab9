/*
 * Serves the palette's records to the view as a flat list and passes presses on. Reading goes
 * through data(), which maps each role to a field of the row's record. Writing changes nothing
 * here: setData() only emits clickEvent(), and a listener has to update the record.
 */
#include "watermarkmodel.h"

#include <QSet>

WatermarkModel::WatermarkModel(QObject *parent) : QAbstractListModel(parent) {}

WatermarkModel::~WatermarkModel()
{
    // The same pointer may stand in several rows, so the set keeps a shared record from being
    // deleted twice.
    QSet<WatermarkItem *> freed;
    for (WatermarkItem *item : qAsConst(items)) {
        if (!freed.contains(item)) {
            freed.insert(item);
            delete item;
        }
    }
}

void WatermarkModel::addItem(WatermarkItem *item)
{
    if (!item)
        return;
    const int row = items.size();
    // The new row's number is the size before the append, and views must be told before the list
    // grows.
    beginInsertRows(QModelIndex(), row, row);
    items.append(item);
    endInsertRows();
}

WatermarkItem *WatermarkModel::getItem(int row) const
{
    return row >= 0 && row < items.size() ? items.at(row) : nullptr;
}

int WatermarkModel::rowCount(const QModelIndex &) const
{
    return items.size();
}

QVariant WatermarkModel::data(const QModelIndex &index, int role) const
{
    const WatermarkItem *item = index.isValid() ? getItem(index.row()) : nullptr;
    if (!item)
        return QVariant();
    switch (role) {
    case Qt::SizeHintRole:
        return item->size;
    case ImageARole:
        return item->imageA;
    case ImageBRole:
        return item->imageB;
    case ImageCRole:
        return item->imageC;
    case ItemTypeRole:
        return item->itemType;
    case CellPosARole:
        return item->cellPosA;
    case CellPosBRole:
        return item->cellPosB;
    case CellPosCRole:
        return item->cellPosC;
    case CellMapRole:
        return item->cellMap;
    default:
        return QVariant();
    }
}

bool WatermarkModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != ClickRole || !index.isValid())
        return false;
    // No dataChanged() is emitted, so this call alone does not make a view repaint.
    emit clickEvent(QVariant(value.toMap()));
    return true;
}
