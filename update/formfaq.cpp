#include "formfaq.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

FormFAQ::FormFAQ(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FormFAQ"));
    setWindowFlags(Qt::FramelessWindowHint | Qt::Dialog);
    setMinimumSize(420, 160);
    setStyleSheet(QStringLiteral("QWidget#FormFAQ { background:#2E2F30; } QLabel { color:#FFFFFF; }"));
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
    note = new QLabel(QStringLiteral("The instructions are not available in this version."), this);
    note->setObjectName(QStringLiteral("la_note"));
    note->setAlignment(Qt::AlignCenter);
    note->setWordWrap(true);
    layout->addWidget(note, 1);
    connect(closeButton, &QPushButton::clicked, this, &QWidget::close);
}

FormFAQ::~FormFAQ() = default;

void FormFAQ::initFormText() {}

void FormFAQ::initVexaPlayerStyle(VexaPlayer_Style) {}

void FormFAQ::changeLang(Vexa_Language l)
{
    lang = l;
}

void FormFAQ::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void FormFAQ::closeEvent(QCloseEvent *event)
{
    event->accept();
    emit cloesd();
}
