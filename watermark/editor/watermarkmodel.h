#pragma once

#include <QAbstractListModel>
#include <QPoint>
#include <QSize>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <QVector>

// One row of the overlay palette: the header row, or a row of three cells
// (map, dashboard, picture) with their pictures and anchors.
struct WatermarkItem {
    QString imageA;        // picture of cell 1 (map overlay)
    QString imageB;        // picture of cell 2 (dashboard overlay)
    QString imageC;        // picture of cell 3 (picture overlay)
    bool itemType = false; // true for the header row
    QSize size;            // size hint of the row
    QPoint cellPosA;       // anchor of cell 1: x of the centre of its picture, y 0
    QPoint cellPosB;
    QPoint cellPosC;
    QVariantMap cellMap; // the pressed cell: int entries "column" and "row"
};

// The palette's rows. A record may be listed in several rows (the two cell
// rows share one record, so the pressed cell is stored once); the model owns
// its records and frees each one once.
class WatermarkModel : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Roles {
        ImageARole = Qt::UserRole + 1,
        ImageBRole,
        ImageCRole,
        ItemTypeRole,
        CellPosARole,
        CellPosBRole,
        CellPosCRole,
        CellMapRole,
        ClickRole, // accepted by setData only
    };

    explicit WatermarkModel(QObject *parent = nullptr);
    ~WatermarkModel() override;

    // Appends the record as one new row; null is ignored.
    void addItem(WatermarkItem *item);
    // The record of a row; null outside the list.
    WatermarkItem *getItem(int row) const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    // The click role: the value as a map travels with clickEvent(); nothing is
    // stored. Any other role: false.
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

signals:
    void clickEvent(QVariant selectedImage);

private:
    QVector<WatermarkItem *> items;
};
