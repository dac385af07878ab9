#include "formabout.h"

#include "vexa_global.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

FormAbout::FormAbout(QWidget *parent) : QWidget(parent)
{
    setWindowFlags(Qt::FramelessWindowHint | Qt::Dialog);
    setWindowModality(Qt::ApplicationModal);
    auto *layout = new QVBoxLayout(this);
    auto *closeButton = new QPushButton(QStringLiteral("X"), this);
    closeButton->setObjectName(QStringLiteral("btn_close"));
    layout->addWidget(closeButton, 0, Qt::AlignRight);
    title = new QLabel(this);
    layout->addWidget(title);
    connect(closeButton, &QPushButton::clicked, this, &QWidget::close);
    initFormText();
}

FormAbout::~FormAbout() = default;

void FormAbout::initFormText()
{
    title->setText(VEXA_global::About_List.value(1, QStringLiteral("ZENTROK VIDEO PLAYER")));
}

void FormAbout::initVexaPlayerStyle(VexaPlayer_Style) {}

void FormAbout::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void FormAbout::closeEvent(QCloseEvent *event)
{
    event->accept();
    emit cloesd();
}
