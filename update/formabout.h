#pragma once

#include "globaldefs.h"

#include <QPoint>
#include <QString>
#include <QWidget>

class QLabel;
class QScrollArea;
class Ui_FormAbout;

// The about window: an "About" tab with the rights notice and the program's
// version, and a "License" tab with the transcoder's licence notice above the
// licence text the program carries. Frameless and application-modal, dragged
// by its body, closed by its close button or Escape. It tells when it closes
// (cloesd()); the opener deletes it then. It keeps the language and look it
// was opened with.
class FormAbout : public QWidget
{
    Q_OBJECT

public:
    explicit FormAbout(QWidget *parent = nullptr);
    ~FormAbout() override;

    // Builds the two tab pages and fills them.
    void init();
    // Heading, about text and licence notice from the "About" texts, with fonts.
    void initFormText();
    // Loads the licence text; a resource that cannot be read leaves it empty.
    void readLicenseFunction();
    // The style argument is not used: this window always takes its artwork
    // from this edition's folder.
    void initVexaPlayerStyle(VexaPlayer_Style style);
    void setLangFont();

    // Read access for tests.
    Ui_FormAbout *form() const { return ui; }
    QLabel *aboutText() const { return aboutLabel; }
    QLabel *noticeText() const { return noticeLabel; }
    QLabel *separator() const { return separatorLabel; }
    QLabel *licenseText() const { return licenseLabel; }
    QScrollArea *licenseArea() const { return licenseScrollArea; }
    bool isMoveBlocked() const { return pressedCannotMove; }
    QPoint pressPosition() const { return pressPoint; }

signals:
    void cloesd();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private slots:
    void onClose();
    void onPressedCannotMove();

private:
    Ui_FormAbout *ui = nullptr;
    QPoint pressPoint;
    bool pressedCannotMove = false;
    QLabel *aboutLabel = nullptr;
    QLabel *noticeLabel = nullptr;
    QLabel *separatorLabel = nullptr;
    QLabel *licenseLabel = nullptr;
    QWidget *aboutPage = nullptr;   // "frameLayout2"
    QWidget *licensePage = nullptr; // "frameLayout"
    QWidget *contentPage = nullptr; // "contentLayout"
    QScrollArea *licenseScrollArea = nullptr;
    const QString styleFolder = QStringLiteral(":/image/ZENTROKStyle/");
};
