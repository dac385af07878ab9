#pragma once

#include <QStringList>
#include <QWidget>

class FileDateListView;

namespace Ui {
class FormFileDateListView;
}

// The framed trip list of calendar mode. The controller hands it the names of
// the chosen day's trip files; a double click reports the chosen trip
// (selectedFile_trigger) and the Stop button (stopTrigger) clears the mark.
class FormFileDateListView : public QWidget
{
    Q_OBJECT

public:
    explicit FormFileDateListView(QWidget *parent = nullptr);
    ~FormFileDateListView() override;

    void setItemContent(QStringList fileNames);
    void setResize(int width, int height);
    void initStyle();

    FileDateListView *listView() const { return fileDateListView; }

signals:
    void selectedFile_trigger(QString fileName);
    void stopTrigger();

private:
    Ui::FormFileDateListView *ui = nullptr;
    FileDateListView *fileDateListView = nullptr;
};
