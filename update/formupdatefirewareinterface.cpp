#include "formupdatefirewareinterface.h"

FormUpdateFirewareInterface::FormUpdateFirewareInterface(QWidget *parent) : QWidget(parent)
{
    setWindowFlags(Qt::FramelessWindowHint | Qt::Dialog);
}

FormUpdateFirewareInterface::~FormUpdateFirewareInterface() = default;
