/*
 * Joins the list view to its model and delegate and passes row operations on to the model, with
 * tighter limits on inserting and deleting.
 */
#include "filelistview_c.h"

#include "listitemdelegate.h"

FileListView_C::FileListView_C(QWidget *parent)
    : QListView(parent), m_model(new FileListModel(this)), m_delegate(new ListItemDelegate(this))
{
    setModel(m_model);
    setItemDelegate(m_delegate);
}

void FileListView_C::addItem(FileListItem *item)
{
    m_model->addItem(item);
}

void FileListView_C::insertDataItem(int row, FileListItem *item)
{
    // With 3 rows, row 3 is refused here although the model would append it.
    if (m_model->rowCount() > 0 && row >= 0 && row < m_model->rowCount())
        m_model->insertDataItem(row, item);
    else
        delete item;
}

int FileListView_C::getFilelistRow() const
{
    return m_model->rowCount();
}

FileListItem *FileListView_C::getFilelistItem(int row) const
{
    return m_model->getItem(row);
}

void FileListView_C::deleteItem(int row)
{
    if (row < 1 || m_model->rowCount() == 0)
        return;
    // Moves the current row to the top first, so it is not the one removed.
    setCurrentIndex(m_model->index(0));
    m_model->deleteItem(row);
}
