#pragma once

#include <QStyledItemDelegate>

// Paints the rows of CalendarView from their roles (weekday header, day
// numbers with their trip marks, the chosen day's disc, the band of a
// seven-day or four-week range, the chart-chosen day's orange disc, and in the
// month grid the month names with their circles), and turns presses on cells
// with trip files into the model's command roles.
class CalendarDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit CalendarDelegate(QObject *parent = nullptr);

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;

    // Point size and cell measure of a day row of the given height.
    static int cellMeasure(int rowHeight);
};
