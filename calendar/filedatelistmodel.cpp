/*
 * Answers the delegate's role queries from the row's item and turns writes on the two command
 * roles into signals. Items are not changed here; whoever receives the signals updates the flags.
 */
#include "filedatelistmodel.h"

FileDateListModel::FileDateListModel(QObject *parent) : ItemListModel<FileDateListItem>(parent) {}

QVariant FileDateListModel::data(const QModelIndex &index, int role) const
{
    const FileDateListItem *item = index.isValid() ? getItem(index.row()) : nullptr;
    if (!item)
        return QVariant();
    switch (role) {
    case IsTimeHeaderRole:
        return item->isTimeHeader;
    case Qt::SizeHintRole:
        return item->size;
    case FileNameRole:
        return item->fileName;
    case TimeTextRole:
        return item->timeText;
    case IsPressedRole:
        return item->isPressed;
    case IsCurrentRole:
        return item->isCurrent;
    case SizeBRole:
        return item->sizeB;
    default:
        return QVariant();
    }
}

// The value is ignored, as the role alone carries the command. True means a signal was sent, not
// that data changed, so no dataChanged follows; other roles are refused.
bool FileDateListModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    Q_UNUSED(value)
    if (index.row() < 0 || index.column() < 0 || !index.model())
        return false;
    if (role == DoubleClickCommand) {
        emit clickDoubleEvent(index);
        return true;
    }
    if (role == ClickCommand) {
        emit clickEvent(index);
        return true;
    }
    return false;
}
