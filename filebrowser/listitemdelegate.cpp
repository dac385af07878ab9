/*
 * Paints places rows from the model's roles and recognises presses on their triangles. Both work
 * from the row's rectangle, its indent and the same centre line, so the press zone follows the
 * drawn triangle. Scaled pictures are kept in the application-wide pixmap cache, as painting asks
 * for them again and again.
 */
#include "listitemdelegate.h"
#include "artwork.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>

#include "browserrules.h"
#include "filelistmodel.h"
#include "vexa_global.h"

static int rowCentre(const QRect &r)
{
    // QRect's bottom is top + height - 1, hence the + 1: top 80 and height 40 give bottom 119 and
    // centre 100.
    return r.top() + ((r.bottom() - r.top() + 1) >> 1);
}

// Loads a picture scaled into `box`; a missing picture gives a null pixmap.
static QPixmap picture(const QString &base, const QSize &box)
{
    if (base.isEmpty())
        return QPixmap();
    // The size is part of the key, so one picture scaled for two boxes gets two entries.
    const QString key = base + QLatin1Char('@') + QString::number(box.width()) + QLatin1Char('x') +
                        QString::number(box.height());
    QPixmap pm;
    if (QPixmapCache::find(key, &pm))
        return pm;
    QPixmap source(artworkPath(base));
    // A failed load is not cached, so the next paint tries the file again.
    if (source.isNull())
        return QPixmap();
    pm = source.scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QPixmapCache::insert(key, pm);
    return pm;
}

QRect ListItemDelegate::triangleZone(const QRect &rowRect, int indent)
{
    // Row at left 0, top 80, height 40 with indent 32: x 32 to 63, y 84 to 115. The zone is larger
    // than the 20 pixel picture, to be easier to hit.
    return QRect(rowRect.left() + indent, rowCentre(rowRect) - 16, 32, 32);
}

void ListItemDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                             const QModelIndex &index) const
{
    const QRect r = option.rect;
    const int indent = index.data(FileListModel::IndentRole).toInt();
    const int c = rowCentre(r);

    painter->save();
    const QPixmap triangle = picture(index.data(FileListModel::TriangleImageRole).toString(), QSize(20, 20));
    if (!triangle.isNull())
        painter->drawPixmap(r.left() + indent, c - 10, triangle);
    const QPixmap folder = picture(index.data(FileListModel::FolderImageRole).toString(), QSize(27, 20));
    if (!folder.isNull())
        painter->drawPixmap(r.left() + indent + 27, c - 10, folder);

    const bool selected =
        index.data(FileListModel::SelectMarkRole).toString().contains(QLatin1String("Select"));
    painter->setPen(QColor(QRgb(selected ? 0xFFFFFF : 0x727171)));
    painter->setFont(VEXA_global::getGlobalFont(false));

    const QString text = index.data(FileListModel::DisplayTextRole).toString();
    if (!text.isEmpty()) {
        QRect textRect = r;
        // Columns count from the indent: triangle at 0, folder at 27, text at 64. They stay put
        // when a picture is missing, so texts of one level line up.
        textRect.setLeft(r.left() + indent + 64);
        QApplication::style()->drawItemText(painter, textRect, Qt::AlignLeft | Qt::AlignVCenter,
                                            QApplication::palette(), true, text, QPalette::NoRole);
    }
    painter->restore();
}

bool ListItemDelegate::editorEvent(QEvent *event, QAbstractItemModel *model,
                                   const QStyleOptionViewItem &option, const QModelIndex &index)
{
    if (event->type() != QEvent::MouseButtonPress)
        return false;
    auto *mouse = static_cast<QMouseEvent *>(event);
    const int indent = index.data(FileListModel::IndentRole).toInt();
    if (!triangleZone(option.rect, indent).contains(mouse->localPos().toPoint()))
        return false;
    // The model answers by emitting clickEvent with this index; presses elsewhere in the row
    // returned false above.
    model->setData(index, true, FileListModel::ClickRole);
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}
