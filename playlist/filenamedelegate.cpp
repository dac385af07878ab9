#include "filenamedelegate.h"

#include <QApplication>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QStringList>
#include <QStyle>
#include <QTableWidget>

#include <algorithm>

#include "playlistrules.h"

namespace {

// Whether the name, cut to `width`, is whole or keeps six characters of its stem.
bool tellsApart(const QString &name, const QFontMetricsF &metrics, qreal width)
{
    const QString text = PlaylistRules::elideFileName(name, metrics, width);
    const int ending = PlaylistRules::fileNameEndingStart(name);
    const int kept = text.size() - 1 - (name.size() - ending);
    return text == name || kept >= qMin(6, ending);
}

} // namespace

FileNameDelegate::FileNameDelegate(QTableWidget *table) : QStyledItemDelegate(table)
{
    const QAbstractItemModel *model = table->model();
    const auto forget = [this] { cachedSizes.clear(); };
    connect(model, &QAbstractItemModel::dataChanged, this, forget);
    connect(model, &QAbstractItemModel::rowsInserted, this, forget);
    connect(model, &QAbstractItemModel::rowsRemoved, this, forget);
    connect(model, &QAbstractItemModel::rowsMoved, this, forget);
    connect(model, &QAbstractItemModel::layoutChanged, this, forget);
    connect(model, &QAbstractItemModel::modelReset, this, forget);
}

void FileNameDelegate::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    if (option->rect.isEmpty())
        return; // a size hint: the whole name
    const QWidget *view = option->widget;
    QStyle *style = view ? view->style() : QApplication::style();
    // The style lays the text out with a margin on either side of its rectangle;
    // it neither wraps nor cuts the name again (a text a fraction of a pixel
    // wider than its rectangle would wrap after the "…" and show "……").
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
    const int width = style->subElementRect(QStyle::SE_ItemViewItemText, option, view).width() - 2 * margin;
    option->features &= ~QStyleOptionViewItem::WrapText;
    option->textElideMode = Qt::ElideNone;
    if (width <= 0)
        return;
    // Names that must be cut are drawn smaller, down to three fifths of the
    // row's text (not under 8 pixels), until each listed name keeps the last
    // six characters of its stem, a camera's time of day, that tell a card's
    // files apart. One size for the column, so the rows read alike.
    if (QFontMetricsF(option->font, view).horizontalAdvance(option->text) <= width)
        return; // whole, in the row's font
    QFont font = option->font;
    if (font.pixelSize() <= 0)
        font.setPixelSize(QFontInfo(font).pixelSize());
    font.setPixelSize(namePixelSize(font, width, index, view));
    option->text = PlaylistRules::elideFileName(option->text, QFontMetricsF(font, view), width);
    option->font = font;
    option->fontMetrics = QFontMetrics(font, view);
}

int FileNameDelegate::namePixelSize(const QFont &font, int width, const QModelIndex &index,
                                    const QWidget *view) const
{
    // (Rows listed before and after the last layout have fonts of their own.)
    const QString key = QString::number(width) + QLatin1Char('|') + font.key();
    const auto cached = cachedSizes.constFind(key);
    if (cached != cachedSizes.cend())
        return cached.value();
    const QAbstractItemModel *model = index.model();
    QStringList names;
    for (int row = 0; row < model->rowCount(); ++row)
        names << model->index(row, index.column()).data().toString();
    QFont f = font;
    const int smallest = qMax(qMin(8, f.pixelSize()), f.pixelSize() * 3 / 5);
    for (; f.pixelSize() > smallest; f.setPixelSize(f.pixelSize() - 1)) {
        const QFontMetricsF metrics(f, view);
        if (std::all_of(names.cbegin(), names.cend(),
                        [&](const QString &name) { return tellsApart(name, metrics, width); }))
            break;
    }
    cachedSizes.insert(key, f.pixelSize());
    return f.pixelSize();
}
