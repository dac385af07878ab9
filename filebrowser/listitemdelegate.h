#pragma once

#include <QStyledItemDelegate>

// Draws a places row (triangle, folder picture, text) and turns a press on the
// row's triangle into an open/close request to the model.
class ListItemDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;

    // The 32 x 32 press zone of the triangle of a row drawn in `rowRect`.
    static QRect triangleZone(const QRect &rowRect, int indent);
};
