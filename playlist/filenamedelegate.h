#pragma once

#include <QByteArray>
#include <QFont>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QStyledItemDelegate>
#include <QVector>

class QPaintDevice;
class QTableWidget;

// The one text size of a column's cut file names: for a row font and a text
// width, the largest size, down to three fifths of the font's (not under 8
// pixels), at which every listed name keeps the last six characters of its
// stem when it is cut, or that smallest size when no size does.
//
// It follows the listed names as they change and measures no more than it
// must: a name's verdict at a size (keeps its ending or not) is kept while the
// name is listed, with the count of listed names that keep or lose their
// ending at each size. A name added is measured alone (the size can only
// shrink); a name removed needs no measuring unless the size grows. A new
// font or width (a resize, a language) is worked out from all names.
class CutNameSizes
{
public:
    // `names` listed from `row` on.
    void insert(int row, const QStringList &names);
    // The names of `rows` rows from `row` on no longer listed.
    void remove(int row, int rows);
    // The name of `row` is now `name`.
    void replace(int row, const QString &name);
    // The names listed are now `names`.
    void reset(const QStringList &names);

    // The size of the cut names in `width` for rows of `font` (a pixel-sized
    // font), measured on `device`.
    int pixelSize(const QFont &font, int width, const QPaintDevice *device);

    // How often a name has been measured at a size so far.
    int measurements() const { return measured; }
    // The sizes worked out and still valid: font, width and size.
    struct Answer {
        QFont font;
        int width;
        int pixelSize;
    };
    QVector<Answer> answers() const;

private:
    // The sizes of one font and width. Verdicts per name and per size from
    // `smallest` + 1 up to `largest`: 0 not measured, 1 keeps its ending,
    // 2 loses it.
    struct Sizing {
        QFont font;
        int width = 0;
        int largest = 0;
        int smallest = 0;
        QHash<QString, QByteArray> verdicts;
        QVector<int> judged; // listed names with a verdict, per size
        QVector<int> losing; // listed names that lose their ending, per size
        QStringList fresh;   // names listed since the size was last worked out
        int answer = -1;     // -1: to be worked out
        quint64 used = 0;
    };

    // `name` listed `delta` times more (fewer when negative).
    void count(const QString &name, int delta);
    // Measures the listed names not yet judged at `size`, the fresh ones first,
    // until one loses its ending.
    void judge(Sizing &sizing, int size, const QPaintDevice *device);

    QStringList listed;
    QHash<QString, int> occurrences;
    QHash<QString, Sizing> sizings;
    quint64 clock = 0;
    int measured = 0;
};

// Draws the playlist's File column: file names cut at their start, so that the
// end of the stem (the recording's time), the camera mark and the extension
// stay readable in a narrow column.
class FileNameDelegate : public QStyledItemDelegate
{
public:
    // Follows the names of `column` of `table`: rows added, removed or
    // reordered and the texts of that column's cells (other columns, and a
    // cell's font or tooltip, leave the names alone).
    FileNameDelegate(QTableWidget *table, int column);

    const CutNameSizes &cutNameSizes() const { return sizes; }

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;

private:
    QStringList namesOf(int first, int last) const;

    const QAbstractItemModel *model;
    const int column;
    mutable CutNameSizes sizes;
};
