#pragma once

#include <QWidget>

// The firmware update window, a shell without behaviour of its own.
class FormUpdateFirewareInterface : public QWidget
{
    Q_OBJECT

public:
    explicit FormUpdateFirewareInterface(QWidget *parent = nullptr);
    ~FormUpdateFirewareInterface() override;
};
