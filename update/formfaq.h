#pragma once

#include "globaldefs.h"

#include <QWidget>

class QLabel;
class QPushButton;

// The instruction (help) window. This is its frame: it keeps the language of
// its instruction picture, closes with its close button or Escape, and tells
// when it closes.
class FormFAQ : public QWidget
{
    Q_OBJECT

public:
    explicit FormFAQ(QWidget *parent = nullptr);
    ~FormFAQ() override;

    void initFormText();
    void initVexaPlayerStyle(VexaPlayer_Style style);
    void changeLang(Vexa_Language lang);
    Vexa_Language language() const { return lang; }

signals:
    void cloesd();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    Vexa_Language lang = English;
    QPushButton *closeButton = nullptr;
    QLabel *note = nullptr;
};
