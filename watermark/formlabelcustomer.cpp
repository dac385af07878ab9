#include "formlabelcustomer.h"

FormLabelCustomer::FormLabelCustomer(QWidget *parent) : QLabel(parent) {}

QSize FormLabelCustomer::getSize() const
{
    return geometry().size();
}
