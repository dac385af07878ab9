#include "formshare.h"

#include "filedialog_c.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

FormShare::FormShare(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FormShare"));
    setWindowFlags(Qt::FramelessWindowHint | Qt::Dialog);
    setWindowModality(Qt::ApplicationModal);
    setMinimumSize(420, 160);
    setStyleSheet(QStringLiteral("QWidget#FormShare { background:#2E2F30; } QLabel { color:#FFFFFF; }"));
    setAttribute(Qt::WA_StyledBackground);

    // Like every dialog window: closed with the button in the top-right
    // corner or with Escape.
    auto *layout = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    top->addStretch();
    closeButton = new QPushButton(QStringLiteral("X"), this);
    closeButton->setObjectName(QStringLiteral("btn_close"));
    closeButton->setFixedSize(25, 25);
    closeButton->setAutoDefault(false);
    top->addWidget(closeButton);
    layout->addLayout(top);
    note = new QLabel(QStringLiteral("Sharing is not available in this version."), this);
    note->setObjectName(QStringLiteral("la_note"));
    note->setAlignment(Qt::AlignCenter);
    note->setWordWrap(true);
    layout->addWidget(note, 1);
    connect(closeButton, &QPushButton::clicked, this, &QWidget::close);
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

void FormShare::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void FormShare::closeEvent(QCloseEvent *event)
{
    event->accept();
    emit cloesd();
}
