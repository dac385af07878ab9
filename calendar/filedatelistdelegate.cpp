/*
 * Draws each row entirely from the model's roles and sends mouse input back as setData calls on
 * the model's command roles. Sizes and offsets grow linearly with the reference height stored in
 * the item, measured from 198, so the rows scale with the list and not with their own rectangle.
 * No state is kept here: a press only shows once the item's flags have been changed and the row is
 * painted again.
 */
#include "filedatelistdelegate.h"

#include "artwork.h"
#include "filedatelistmodel.h"
#include "vexa_global.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>

#include <cmath>

namespace {

// The row pictures of this edition's style folder.
const QString pictureFolder = QStringLiteral(":/image/ZENTROKStyle/");

// Gives a null pixmap when the picture is missing or the scaled size has shrunk to nothing, so
// callers test isNull before drawing.
QPixmap picture(const char *name, const QSize &size)
{
    const QIcon icon = artworkIcon(pictureFolder + QLatin1String(name));
    if (icon.isNull() || size.width() <= 0 || size.height() <= 0)
        return QPixmap();
    return icon.pixmap(size, QIcon::Normal, QIcon::Off);
}

void centredText(QPainter *p, const QRect &box, const QString &text)
{
    QApplication::style()->drawItemText(p, box, Qt::AlignCenter, QApplication::palette(), true, text);
}

} // namespace

FileDateListDelegate::FileDateListDelegate(QObject *parent) : QStyledItemDelegate(parent) {}

// The cast drops the fraction: height 198 gives 16, height 398 gives int(10.8 + 16) = 26. Small
// heights can go below 1, which is why paint clamps the result before setPixelSize.
int FileDateListDelegate::headerPixelSize(int heightB)
{
    return int(0.054 * (heightB - 198) + 16);
}

int FileDateListDelegate::tripPixelSize(int heightB)
{
    return int(0.054 * (heightB - 198) + 13);
}

void FileDateListDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                 const QModelIndex &index) const
{
    const QRect box = option.rect;
    const int heightB = index.data(FileDateListModel::SizeBRole).toSize().height();
    const double h = heightB - 198;
    const int left = box.left();
    const int top = box.top();
    // QRect::right() is left + width - 1, so the added 1 restores the true width before halving.
    const int centreX = left + (box.right() - left + 1) / 2;

    // The view uses one painter for many rows, so pen, brush and font must be put back at the end.
    painter->save();
    QPixmap line;
    const QPixmap natural = artworkPixmap(pictureFolder + QLatin1String("playback_list_line"));
    // The separator is stretched to the row's width and squeezed to one pixel, then drawn last on
    // the row's bottom pixel line so the background can't cover it.
    if (!natural.isNull() && box.width() > 0)
        line = natural.scaled(box.width(), 1, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);

    if (index.data(FileDateListModel::IsTimeHeaderRole).toBool()) {
        QFont font = VEXA_global::getGlobalFont(true);
        font.setItalic(true);
        font.setPixelSize(qMax(1, headerPixelSize(heightB)));
        painter->setFont(font);
        painter->setPen(QColor(0x2e, 0xa7, 0xe0));
        centredText(painter, box, index.data(FileDateListModel::TimeTextRole).toString());
        const QPixmap bike = picture("playback_list_bike", QSize(int(0.04 * h + 14), int(0.04 * h + 13)));
        // At reference height 198 the picture starts 45 pixels left of the centre and 10 below the
        // top; at 398 it is about 71 left and 7 below, making room for the larger text.
        if (!bike.isNull())
            painter->drawPixmap(int(centreX - 45 - 0.134 * h), int(top + 10 - 0.0134 * h), bike);
    } else {
        const QColor background = index.data(FileDateListModel::IsPressedRole).toBool()
                                      ? QColor(0x70, 0x50, 0x23)
                                      : QColor(0x32, 0x32, 0x32);
        painter->setPen(background);
        painter->setBrush(background);
        // An outlined rectangle covers one pixel more than its size in both directions, so it is
        // shrunk by one to stay inside the row.
        painter->drawRect(box.adjusted(0, 0, -1, -1));
        QFont font = VEXA_global::getGlobalFont(false);
        font.setItalic(false);
        font.setPixelSize(qMax(1, tripPixelSize(heightB)));
        painter->setFont(font);
        painter->setPen(Qt::white);
        if (index.data(FileDateListModel::IsCurrentRole).toBool()) {
            const QPixmap bike =
                picture("playback_list_bike_selected", QSize(int(0.04 * h + 11), int(0.04 * h + 10)));
            if (!bike.isNull())
                painter->drawPixmap(int(centreX - 75 - 0.2 * h), int(top + 10 - 0.0134 * h), bike);
        }
        centredText(painter, box, index.data(FileDateListModel::FileNameRole).toString());
    }

    if (!line.isNull())
        painter->drawPixmap(left, box.bottom(), line);
    painter->restore();
}

bool FileDateListDelegate::editorEvent(QEvent *event, QAbstractItemModel *model,
                                       const QStyleOptionViewItem &option, const QModelIndex &index)
{
    const bool doubleClick = event->type() == QEvent::MouseButtonDblClick;
    const bool press = event->type() == QEvent::MouseButtonPress;
    // The event type is tested first because the cast to QMouseEvent below is only valid for mouse
    // events. Qt sends a press before a double click, so a double click yields ClickCommand and
    // then DoubleClickCommand.
    if ((doubleClick || press) && model && index.isValid() &&
        !index.data(FileDateListModel::IsTimeHeaderRole).toBool()) {
        const QPointF at = static_cast<QMouseEvent *>(event)->localPos();
        const QPoint pos(int(std::floor(at.x() + 0.5)), int(std::floor(at.y() + 0.5)));
        if (option.rect.contains(pos))
            model->setData(index, QVariant(),
                           doubleClick ? FileDateListModel::DoubleClickCommand
                                       : FileDateListModel::ClickCommand);
    }
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}
