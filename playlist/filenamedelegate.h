#pragma once

#include <QHash>
#include <QString>
#include <QStyledItemDelegate>

class QFont;
class QTableWidget;

// Draws the playlist's File column: file names cut at their start, so that the
// end of the stem (the recording's time), the camera mark and the extension
// stay readable in a narrow column.
class FileNameDelegate : public QStyledItemDelegate
{
public:
    // The size worked out for cut names holds until the table's contents change.
    explicit FileNameDelegate(QTableWidget *table);

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;

private:
    // The pixel size of the column's names in `width` for rows of `font` (kept
    // until the table's contents, the font or the width change).
    int namePixelSize(const QFont &font, int width, const QModelIndex &index, const QWidget *view) const;

    mutable QHash<QString, int> cachedSizes;
};
