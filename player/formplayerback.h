#pragma once

#include <QWidget>

#include "globaldefs.h"

class QLabel;

// Widget tree of the background panel, built in code.
class Ui_FormPlayerBack
{
public:
    QLabel *label = nullptr;

    void setupUi(QWidget *form);
};

// Background-picture panel with one picture for view mode and one for edit
// mode. It remembers the size last given to setFormSize().
class FormPlayerBack : public QWidget
{
    Q_OBJECT

public:
    explicit FormPlayerBack(QWidget *parent = nullptr);
    ~FormPlayerBack() override;

    void setFormSize(int w, int h, OP_Mode mode, int x);
    void setImage(OP_Mode mode);
    int getFormWight() const { return formWidth; }
    int getFormHeight() const { return formHeight; }

    QLabel *pictureLabel() const;

private:
    Ui_FormPlayerBack *ui;
    int formWidth = 0;
    int formHeight = 0;
};
