#pragma once

#include <QAbstractListModel>
#include <QVector>

// A list model over item records it owns, one record per row. The chart, the
// calendar and the trip list each derive their model from it and add the
// roles of their record in data()/setData().
template <typename Item> class ItemListModel : public QAbstractListModel
{
public:
    explicit ItemListModel(QObject *parent = nullptr) : QAbstractListModel(parent) {}
    ~ItemListModel() override { qDeleteAll(m_items); }

    // Appends the item as the last row (the model takes it); null is ignored.
    void addItem(Item *item)
    {
        if (!item)
            return;
        const int row = m_items.size();
        beginInsertRows(QModelIndex(), row, row);
        m_items.append(item);
        endInsertRows();
    }

    // The row's item, or null outside 0 … count − 1.
    Item *getItem(int row) const { return row >= 0 && row < m_items.size() ? m_items.at(row) : nullptr; }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override
    {
        Q_UNUSED(parent)
        return m_items.size();
    }

    // Removes and deletes the row's item; a row outside the list is ignored.
    void deleteItem(int row)
    {
        if (row < 0 || row >= m_items.size())
            return;
        beginRemoveRows(QModelIndex(), row, row);
        delete m_items.takeAt(row);
        endRemoveRows();
    }

    // Removes and deletes every row.
    void deleteAllItems()
    {
        if (m_items.isEmpty())
            return;
        beginResetModel();
        qDeleteAll(m_items);
        m_items.clear();
        endResetModel();
    }

protected:
    Item *itemAt(const QModelIndex &index) const
    {
        return index.isValid() && index.model() == this ? getItem(index.row()) : nullptr;
    }
    const QVector<Item *> &items() const { return m_items; }

private:
    QVector<Item *> m_items;
};
