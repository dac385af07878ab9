#pragma once

#include <QListView>
#include <QStringList>

class FileDateListDelegate;
class FileDateListModel;

// The trip list of a day: the day's trip files grouped under their start time.
// A press highlights a trip row; a double click makes that trip the current
// one and reports its name; clearSelectedFile (the Stop button) forgets it.
// The current trip is marked again whenever its day is listed again.
class FileDateListView : public QListView
{
    Q_OBJECT

public:
    explicit FileDateListView(QWidget *parent = nullptr);
    ~FileDateListView() override;

    FileDateListModel *listModel() const { return fileModel; }

    void setItemContent(QStringList fileNames);
    void deleteAllItem();
    void setResize(int width, int height);

    QString selectedFileName;

public slots:
    void drawSelectedRow(QModelIndex index);
    void selectedFile(QModelIndex index);
    void clearSelectedFile();

signals:
    void selectedFile_trigger(QString fileName);

private:
    FileDateListModel *fileModel = nullptr;
    FileDateListDelegate *fileDelegate = nullptr;
};
