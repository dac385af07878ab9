#pragma once

#include <QMimeData>
#include <QPixmap>
#include <QPoint>
#include <QPointF>
#include <QStyledItemDelegate>

#include <memory>

class QDrag;

// What a press on the palette hands to the drag: the MIME data the video
// widget reads when the overlay is dropped, the drag picture and its hot spot.
struct WatermarkDragData {
    std::unique_ptr<QMimeData> mimeData;
    QPixmap picture;
    QPoint hotSpot;
};

// Paints the palette's rows (the "Speed" header, then rows of three square
// cells with their pictures and the pressed cell's fill) and turns a press on
// a row into a drag of the cell's overlay.
class WatermarkDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    // Side of a cell and of the picture drawn in it.
    static const int cellSide = 133;
    static const int pictureSide = 120;

    explicit WatermarkDelegate(QObject *parent = nullptr);

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    // A mouse press runs the drag of the cell under the pointer; other events
    // start none. Returns the base delegate's answer.
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;

    // What a press at `pos` (viewport coordinates) on the row `index` drawn in
    // option.rect does before the drag runs: the pressed cell goes to the
    // model (click role, so the palette learns the column at once), and the
    // drag's data, picture and hot spot are built.
    WatermarkDragData dragData(const QPointF &pos, QAbstractItemModel *model,
                               const QStyleOptionViewItem &option, const QModelIndex &index) const;

    // The cell column (1 to 3) under viewport x, 0 for none.
    static int columnAt(int x);
    // The picture of a palette cell at the drag size; null for an empty path
    // or a missing picture.
    static QPixmap cellPicture(const QString &path);

protected:
    // Runs the drag; the platform's drag and drop by default. Tests replace it.
    virtual Qt::DropAction runDrag(QDrag *drag);
};
