#pragma once

#include "chartitem.h"
#include "itemlistmodel.h"

// The chart's model: one ChartItem, its fields as roles. A click reaches the
// model as setData with ChartClickRole and leaves it as clickEvent.
class ChartModel : public ItemListModel<ChartItem>
{
    Q_OBJECT

public:
    explicit ChartModel(QObject *parent = nullptr);

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    // Only ChartClickRole on a valid index: emits clickEvent(value) and returns true.
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

signals:
    void clickEvent(float index);
};
