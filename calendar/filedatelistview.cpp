/*
 * Fills the model with header and trip rows and keeps their pressed, current and size fields up to
 * date by writing straight into the items. The current trip is also held by name in
 * selectedFileName, apart from the rows, so it survives clearing the list and can be matched when
 * new rows are built. Each change to the rows runs under an UpdatesGuard on this view.
 */
#include "filedatelistview.h"

#include "filedatelistdelegate.h"
#include "filedatelistmodel.h"
#include "updatesguard.h"

FileDateListView::FileDateListView(QWidget *parent) : QListView(parent)
{
    fileModel = new FileDateListModel(this);
    setModel(fileModel);
    fileDelegate = new FileDateListDelegate(this);
    setItemDelegate(fileDelegate);
}

FileDateListView::~FileDateListView() = default;

// Only appends, so call deleteAllItem first to replace a day. A header is added whenever the time
// differs from the previous name's, so names must arrive sorted by time to get one header per
// start time.
void FileDateListView::setItemContent(QStringList fileNames)
{
    UpdatesGuard guard(this);
    const QSize reference(width() - 1, height());
    QString lastTime;
    for (const QString &name : fileNames) {
        // "202403151430.TXT" gives the time "14:30" and the file name "202403151430".
        const QString time = name.mid(8, 2) + QLatin1Char(':') + name.mid(10, 2);
        // The lower bound matters for names under four characters, since QString::left returns the
        // whole string for a negative count.
        const QString fileName = name.left(qMax(0, name.size() - 4));
        // lastTime starts empty while time has at least its colon, so the first name gets a
        // header.
        if (time != lastTime) {
            auto *header = new FileDateListItem;
            header->isTimeHeader = true;
            header->size = QSize(390, 34);
            header->timeText = time;
            header->fileName = fileName;
            header->sizeB = reference;
            fileModel->addItem(header);
        }
        auto *trip = new FileDateListItem;
        trip->isTimeHeader = false;
        trip->size = QSize(390, 30);
        trip->timeText = time;
        trip->fileName = fileName;
        trip->isPressed = false;
        trip->isCurrent = fileName == selectedFileName;
        trip->sizeB = reference;
        fileModel->addItem(trip);
        lastTime = time;
    }
}

void FileDateListView::deleteAllItem()
{
    UpdatesGuard guard(this);
    fileModel->deleteAllItems();
}

void FileDateListView::setResize(int width, int height)
{
    UpdatesGuard guard(this);
    // Replaces the reference size given by setItemContent on existing rows only; rows added later
    // start from the view's own size again.
    for (int row = 0; row < fileModel->rowCount(); ++row)
        fileModel->getItem(row)->sizeB = QSize(width - 6, height - 6);
}

void FileDateListView::drawSelectedRow(QModelIndex index)
{
    UpdatesGuard guard(this);
    // One pass sets the new row and clears the old one; an invalid index has row -1 and so clears
    // them all.
    for (int row = 0; row < fileModel->rowCount(); ++row)
        fileModel->getItem(row)->isPressed = row == index.row();
}

void FileDateListView::selectedFile(QModelIndex index)
{
    const FileDateListItem *chosen = fileModel->getItem(index.row());
    if (!chosen)
        return;
    {
        UpdatesGuard guard(this);
        for (int row = 0; row < fileModel->rowCount(); ++row)
            fileModel->getItem(row)->isCurrent = row == index.row();
        selectedFileName = chosen->fileName;
    }
    // Sent after the block above has ended, so the flags and the name are already updated when
    // receivers run.
    emit selectedFile_trigger(selectedFileName);
}

void FileDateListView::clearSelectedFile()
{
    UpdatesGuard guard(this);
    for (int row = 0; row < fileModel->rowCount(); ++row)
        fileModel->getItem(row)->isCurrent = false;
    // Stop means no current trip, whether or not the day lists any.
    selectedFileName.clear();
}
