#pragma once

#include <QAbstractListModel>
#include <QString>
#include <memory>
#include <vector>

// One row of the places list.
struct FileListItem {
    int indent = 0;        // level * 32 pixels
    QString folderImage;   // artwork path of the folder picture
    QString triangleImage; // artwork path of the open/close triangle, empty for none
    QString displayText;
    QString selectMark; // "Select" on the selected row, empty elsewhere
};

// The rows of the places list, in display order; owns its records.
class FileListModel : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Roles {
        FolderImageRole = Qt::UserRole + 1,
        TriangleImageRole,
        IndentRole,
        DisplayTextRole,
        SelectMarkRole,
        ClearSelectMarkRole,
        ClickRole, // written through setData: announces a press on the row's triangle
    };

    explicit FileListModel(QObject *parent = nullptr);
    ~FileListModel() override;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;

    // Both take ownership of `item`; a null item is ignored.
    void addItem(FileListItem *item);
    void insertDataItem(int row, FileListItem *item);
    void deleteItem(int row);
    FileListItem *getItem(int row) const;

signals:
    void clickEvent(QModelIndex index);

private:
    std::vector<std::unique_ptr<FileListItem>> items;
};
