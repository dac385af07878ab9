#include "formfaq.h"

#include <QCloseEvent>

FormFAQ::FormFAQ(QWidget *parent) : QWidget(parent)
{
    setWindowFlags(Qt::FramelessWindowHint | Qt::Dialog);
}

FormFAQ::~FormFAQ() = default;

void FormFAQ::initFormText() {}

void FormFAQ::initVexaPlayerStyle(VexaPlayer_Style) {}

void FormFAQ::changeLang(Vexa_Language l)
{
    lang = l;
}

void FormFAQ::closeEvent(QCloseEvent *event)
{
    event->accept();
    emit cloesd();
}
