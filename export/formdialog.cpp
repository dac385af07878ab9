#include "formdialog.h"

#include "filedialog_c.h"
#include "vexa_global.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

FormDialog::FormDialog(QWidget *parent) : QWidget(parent)
{
    setWindowFlags(Qt::FramelessWindowHint | Qt::Dialog);
    setWindowModality(Qt::ApplicationModal);
    auto *layout = new QVBoxLayout(this);
    textLabel = new QLabel(this);
    textLabel->setWordWrap(true);
    layout->addWidget(textLabel);
    auto *buttons = new QHBoxLayout;
    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    auto *cancel = new QPushButton(QStringLiteral("Cancel"), this);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &FormDialog::confirm);
    connect(cancel, &QPushButton::clicked, this, &FormDialog::close);
}

FormDialog::~FormDialog() = default;

void FormDialog::initFormText() {}

void FormDialog::initVexaPlayerStyle(VexaPlayer_Style s)
{
    style = s;
}

QString FormDialog::promptText() const
{
    return textLabel->text();
}

void FormDialog::showPage(Page p, const QString &text)
{
    page = p;
    textLabel->setText(text);
    show();
    raise();
}

void FormDialog::deleteMetadataFilesDialog()
{
    showPage(DeleteMetadataPage, VEXA_global::Editdialog_List.value(1));
}

void FormDialog::selectedMetadataFolderDialog()
{
    showPage(SelectSourcePage, VEXA_global::Editdialog_List.value(2));
}

void FormDialog::confirm()
{
    const Page p = page;
    close();
    if (p == DeleteMetadataPage)
        emit deleteMetadataFileOkTriggered();
    else if (p == SelectSourcePage)
        emit selectedSourceOkTriggered();
}

bool FormDialog::close()
{
    return QWidget::close();
}

void FormDialog::closeEvent(QCloseEvent *event)
{
    page = NoPage;
    event->accept();
    emit closed();
}

void FormDialog::onProgressChanged(int value)
{
    progress = value;
}

void FormDialog::onSettingSelectFolder()
{
    auto *browser = new FileDialog_C(nullptr);
    browser->initVexaPlayerStyle(style);
    browser->setAttribute(Qt::WA_DeleteOnClose);
    connect(browser, &FileDialog_C::openFolderName, this, &FormDialog::onGetFolderName);
    browser->dialogTypeInit(SaveFolderType);
    browser->show();
}

void FormDialog::onGetFolderName(QString folderName)
{
    if (folderName.isEmpty())
        return;
    outputFolderName = folderName.replace(QStringLiteral("//"), QStringLiteral("/"));
}
