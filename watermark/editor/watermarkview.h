#pragma once

#include <QListView>
#include <QModelIndex>
#include <QString>
#include <QVariant>

class WatermarkDelegate;
class WatermarkModel;

// The overlay editor's palette: a header row and two rows of three cells
// (map, dashboard, picture) from which overlays are dragged onto the video.
// It keeps no overlay state; it only shows which cell was pressed last.
class WatermarkView : public QListView
{
    Q_OBJECT

public:
    explicit WatermarkView(QWidget *parent = nullptr);
    ~WatermarkView() override;

    WatermarkModel *watermarkModel() const { return listModel; }
    WatermarkDelegate *watermarkDelegate() const { return listDelegate; }
    QString getStyleFolder() const { return styleFolder; }
    int getSelectedColumn() const { return selectedColumn; }

public slots:
    // After a press (and its drag): the pressed cell of this row becomes the
    // highlighted one.
    void selectCell(QModelIndex qModelIndex);
    // Takes the "column" of a press.
    void setSelectedIndex(QVariant qVariant);

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    WatermarkModel *listModel = nullptr;
    WatermarkDelegate *listDelegate = nullptr;
    QString styleFolder;
    int selectedColumn = 0;
};
