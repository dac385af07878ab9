#pragma once

#include <QStyledItemDelegate>

// Paints the rows of the trip list (time headers with the bike picture, trip
// rows with their pressed background and the current trip's picture) and
// turns presses and double clicks on trip rows into the model's command roles.
class FileDateListDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit FileDateListDelegate(QObject *parent = nullptr);

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;

    // Pixel sizes of the header and trip fonts for a list of reference height `heightB`.
    static int headerPixelSize(int heightB);
    static int tripPixelSize(int heightB);
};
