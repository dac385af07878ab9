#pragma once

// What a list view shows, drawn without a window system: every row of its
// model painted by the view's delegate into the row's place, over `background`.

#include <QAbstractItemView>
#include <QImage>
#include <QPainter>
#include <QStyleOptionViewItem>

inline QImage renderRows(QAbstractItemView *view, const QColor &background)
{
    QImage image(view->viewport()->size(), QImage::Format_ARGB32);
    image.fill(background);
    QPainter painter(&image);
    for (int row = 0; row < view->model()->rowCount(); ++row) {
        const QModelIndex index = view->model()->index(row, 0);
        QStyleOptionViewItem option;
        option.rect = view->visualRect(index);
        view->itemDelegate()->paint(&painter, option, index);
    }
    return image;
}
