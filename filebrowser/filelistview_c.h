#pragma once

#include <QListView>

#include "filelistmodel.h"

class ListItemDelegate;

// The places list view; owns its model and its row delegate.
class FileListView_C : public QListView
{
    Q_OBJECT

public:
    explicit FileListView_C(QWidget *parent = nullptr);

    FileListModel *listModel() const { return m_model; }

    // Both take ownership of `item`. An insertion into an empty list or at a
    // row at or past the end is ignored (and the item freed).
    void addItem(FileListItem *item);
    void insertDataItem(int row, FileListItem *item);
    int getFilelistRow() const;
    FileListItem *getFilelistItem(int row) const;
    // Removes a row; row 0 and an empty list are left alone.
    void deleteItem(int row);

private:
    FileListModel *m_model;
    ListItemDelegate *m_delegate;
};
