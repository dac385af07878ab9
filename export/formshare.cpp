#include "formshare.h"

#include "filedialog_c.h"

#include <QCloseEvent>

FormShare::FormShare(QWidget *parent) : QWidget(parent)
{
    setWindowFlags(Qt::FramelessWindowHint | Qt::Dialog);
    setWindowModality(Qt::ApplicationModal);
}

FormShare::~FormShare() = default;

void FormShare::initVexaPlayerStyle(VexaPlayer_Style s)
{
    style = s;
}

void FormShare::onSelectFolder()
{
    auto *browser = new FileDialog_C(nullptr);
    browser->initVexaPlayerStyle(style);
    browser->setAttribute(Qt::WA_DeleteOnClose);
    connect(browser, &FileDialog_C::openFileList, this, &FormShare::onOpenFile);
    browser->dialogTypeInit(OpenFileType);
    browser->show();
}

void FormShare::onOpenFile(QList<QUrl> urls)
{
    if (urls.isEmpty())
        return;
    sharePath = urls.first().toLocalFile();
}

void FormShare::closeEvent(QCloseEvent *event)
{
    event->accept();
    emit cloesd();
}
