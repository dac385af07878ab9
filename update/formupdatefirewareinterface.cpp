/*
 * Builds the generated form as a frameless application-modal dialog and connects three of its
 * buttons straight to QWidget::close.
 */
#include "formupdatefirewareinterface.h"

#include "ui_formupdatefirewareinterface.h"

#include <QPushButton>

FormUpdateFirewareInterface::FormUpdateFirewareInterface(QWidget *parent)
    : QWidget(parent), ui(new Ui_FormUpdateFirewareInterface)
{
    ui->setupUi(this);
    setWindowFlags(Qt::FramelessWindowHint | Qt::Dialog);
    setWindowModality(Qt::ApplicationModal);
    // A frameless application-modal window must have a way out.
    for (QPushButton *b : {ui->btn_close, ui->btn_back, ui->btn_ok})
        connect(b, &QPushButton::clicked, this, &QWidget::close);
}

FormUpdateFirewareInterface::~FormUpdateFirewareInterface()
{
    // The generated form class is no QObject child, so the window has to delete it itself.
    delete ui;
}
