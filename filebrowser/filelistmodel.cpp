/*
 * Keeps the rows of the places list and serves them to the view by role. Each change to the rows
 * is bracketed by the begin and end calls that keep attached views in step. A press on a triangle
 * arrives through setData and leaves as clickEvent, with nothing stored.
 */
#include "filelistmodel.h"

#include <QSize>

FileListModel::FileListModel(QObject *parent) : QAbstractListModel(parent) {}

FileListModel::~FileListModel() = default;

int FileListModel::rowCount(const QModelIndex &) const
{
    return int(items.size());
}

QVariant FileListModel::data(const QModelIndex &index, int role) const
{
    FileListItem *item = getItem(index.row());
    if (!index.isValid() || !item)
        return QVariant();
    switch (role) {
    case Qt::SizeHintRole:
        // Width is estimated at 12 pixels a character: "Music" asks for 60 x 40.
        return QSize(item->displayText.size() * 12, 40);
    case FolderImageRole:
        return item->folderImage;
    case TriangleImageRole:
        return item->triangleImage;
    case IndentRole:
        return item->indent;
    case DisplayTextRole:
        return item->displayText;
    case SelectMarkRole:
        return item->selectMark;
    case ClearSelectMarkRole:
        // Reading this role changes the record, without a dataChanged signal; the caller must see
        // to the repaint.
        item->selectMark.clear();
        return QVariant();
    default:
        return QVariant();
    }
}

bool FileListModel::setData(const QModelIndex &index, const QVariant &, int role)
{
    // The value passed is ignored; the role alone makes it a press.
    if (role != ClickRole || index.row() < 0 || index.column() < 0 || !index.model())
        return false;
    emit clickEvent(index);
    return true;
}

void FileListModel::addItem(FileListItem *item)
{
    if (!item)
        return;
    const int row = int(items.size());
    beginInsertRows(QModelIndex(), row, row);
    items.emplace_back(item);
    endInsertRows();
}

void FileListModel::insertDataItem(int row, FileListItem *item)
{
    if (!item)
        return;
    // A row equal to the size is allowed and appends; outside the range the item is freed, as
    // ownership has already passed here.
    if (row < 0 || row > int(items.size())) {
        delete item;
        return;
    }
    beginInsertRows(QModelIndex(), row, row);
    items.emplace(items.begin() + row, item);
    endInsertRows();
}

void FileListModel::deleteItem(int row)
{
    if (row < 0 || row >= int(items.size()))
        return;
    beginRemoveRows(QModelIndex(), row, row);
    items.erase(items.begin() + row);
    endRemoveRows();
}

FileListItem *FileListModel::getItem(int row) const
{
    if (row < 0 || row >= int(items.size()))
        return nullptr;
    return items[size_t(row)].get();
}
