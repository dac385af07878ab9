#pragma once

#include "filedatelistitem.h"
#include "itemlistmodel.h"

// The rows of the trip list, one FileDateListItem each, read through the roles
// below. A press and a double click on a trip row arrive as setData on the two
// command roles and leave as signals.
class FileDateListModel : public ItemListModel<FileDateListItem>
{
    Q_OBJECT

public:
    enum Roles {
        IsTimeHeaderRole = Qt::UserRole + 1, // 257
        FileNameRole,                        // 258
        TimeTextRole,                        // 259
        IsPressedRole,                       // 260
        IsCurrentRole,                       // 261
        ClickCommand,                        // 262
        DoubleClickCommand,                  // 263
        SizeBRole,                           // 264
    };

    explicit FileDateListModel(QObject *parent = nullptr);

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

signals:
    void clickEvent(QModelIndex index);
    void clickDoubleEvent(QModelIndex index);
};
