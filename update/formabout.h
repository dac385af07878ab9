#pragma once

#include "globaldefs.h"

#include <QWidget>

class QLabel;

// The about window: the product name and a close button; Escape closes it
// too. It tells when it closes.
class FormAbout : public QWidget
{
    Q_OBJECT

public:
    explicit FormAbout(QWidget *parent = nullptr);
    ~FormAbout() override;

    void initFormText();
    void initVexaPlayerStyle(VexaPlayer_Style style);

signals:
    void cloesd();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    QLabel *title = nullptr;
};
