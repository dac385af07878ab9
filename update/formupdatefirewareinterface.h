#pragma once

#include <QWidget>

class Ui_FormUpdateFirewareInterface;

// The firmware update window, a shell without firmware work of its own. Its
// close button, Cancel and OK close it; Next does nothing.
class FormUpdateFirewareInterface : public QWidget
{
    Q_OBJECT

public:
    explicit FormUpdateFirewareInterface(QWidget *parent = nullptr);
    ~FormUpdateFirewareInterface() override;

private:
    Ui_FormUpdateFirewareInterface *ui;
};
