#pragma once

#include "globaldefs.h"

#include <QPointer>
#include <QString>
#include <QWidget>

class QVBoxLayout;

// The calendar-mode panel. This is its frame: it holds the map page while
// calendar mode shows it, keeps the date order and the metadata folder, and
// asks for the source folder when needed.
class FormPlaybak : public QWidget
{
    Q_OBJECT

public:
    explicit FormPlaybak(QWidget *parent = nullptr);
    ~FormPlaybak() override;

    void setResize(int w, int h);
    void setMapWidget(QWidget *map);
    void changeMapMode();
    void setDateFormat(DateFormat format);
    void initCalendarParameter();

    DateFormat dateFormat() const { return dateOrder; }
    QString metadataFolder() const { return metadataPath; }

public slots:
    void onClearPlaybackDataAll();
    void setMetadataDefault();
    void onFileOpenDialog();
    void onGetFolderName(QString folderName);

signals:
    void selectedSourceFolderDialogTirggerd();

private:
    QVBoxLayout *mapHolder = nullptr;
    QPointer<QWidget> mapWidget;
    DateFormat dateOrder = DayMonthYear;
    QString metadataPath;
};
