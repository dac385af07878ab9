#include "formplaybak.h"

#include "filedialog_c.h"
#include "metadatafolder.h"
#include "vexa_global.h"

#include <QDir>
#include <QVBoxLayout>

FormPlaybak::FormPlaybak(QWidget *parent) : QWidget(parent)
{
    mapHolder = new QVBoxLayout(this);
    mapHolder->setContentsMargins(0, 0, 0, 0);
}

FormPlaybak::~FormPlaybak() = default;

void FormPlaybak::setResize(int w, int h)
{
    setFixedSize(w, h);
}

void FormPlaybak::setMapWidget(QWidget *map)
{
    mapWidget = map;
    if (map)
        mapHolder->addWidget(map);
}

void FormPlaybak::changeMapMode()
{
    if (mapWidget)
        mapWidget->show();
}

void FormPlaybak::setDateFormat(DateFormat format)
{
    dateOrder = format;
}

void FormPlaybak::initCalendarParameter() {}

void FormPlaybak::onClearPlaybackDataAll() {}

void FormPlaybak::setMetadataDefault()
{
    // The program's own folder under Documents, never the working folder.
    const QString folder = MetadataFolder::defaultPath();
    QDir().mkpath(folder);
    onGetFolderName(folder);
}

void FormPlaybak::onFileOpenDialog()
{
    auto *browser = new FileDialog_C(nullptr);
    browser->initVexaPlayerStyle(VEXA_global::CurStyle);
    browser->setAttribute(Qt::WA_DeleteOnClose);
    connect(browser, &FileDialog_C::openFolderName, this, &FormPlaybak::onGetFolderName);
    browser->dialogTypeInit(SelectFolderType);
    browser->show();
}

void FormPlaybak::onGetFolderName(QString folderName)
{
    if (folderName.isEmpty())
        return;
    metadataPath = folderName;
}
