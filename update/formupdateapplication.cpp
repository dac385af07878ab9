#include "formupdateapplication.h"

FormUpdateApplication::FormUpdateApplication(QWidget *parent) : QWidget(parent)
{
    setWindowFlags(Qt::FramelessWindowHint | Qt::Dialog);
}

FormUpdateApplication::~FormUpdateApplication() = default;

void FormUpdateApplication::initStyle() {}
