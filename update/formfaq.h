#pragma once

#include "globaldefs.h"

#include <QPoint>
#include <QString>
#include <QWidget>

class QGraphicsPixmapItem;
class QGraphicsScene;
class Ui_FormFAQ;

// Resource path of the instruction picture that a help window chose last.
extern QString imageInstruction;

// The help window: a tall instruction picture of the current language in a
// scrollable view, with three section tabs at the left that jump to the
// picture's sections and light up as the user scrolls. Frameless and
// application-modal; dragged by its body, maximised and restored by its zoom
// button or a double click on the title bar, closed by its close button or
// Escape. It tells when it closes (cloesd()); the opener deletes it then.
class FormFAQ : public QWidget
{
    Q_OBJECT

public:
    explicit FormFAQ(QWidget *parent = nullptr);
    ~FormFAQ() override;

    // The style argument is not used: this window always takes its artwork
    // from this edition's folder. Lights section tab 1.
    void initVexaPlayerStyle(VexaPlayer_Style style);
    // Title and tab captions from the "FAQ" texts, with their fonts.
    void initFormText();
    // Lays the widgets out for a window of width x height. Note: this hides
    // QWidget::resize(int, int) on a FormFAQ; to change the window's size
    // call QWidget::resize (the resize event then runs this).
    void resize(int width, int height);
    void setLight_1();
    void setLight_2();
    void setLight_3();

    // Vertical scroll positions at which the picture's sections begin.
    int sectionOffset(int section) const;

    // The instruction picture of a language (file name in the artwork folder)
    // and the rows at which its second and third sections begin; a language
    // outside the table takes the English row.
    struct Section {
        QString picture;
        int offset2 = 0;
        int offset3 = 0;
    };
    static Section sectionOf(int lang);
    bool isMoveBlocked() const { return pressedCannotMove; }
    QPoint pressPosition() const { return pressPoint; }
    Ui_FormFAQ *form() const { return ui; }

public slots:
    // Chooses the picture and section offsets of a language and shows it.
    void changeLang(Vexa_Language lang);
    void onWindowZoom();

signals:
    void cloesd();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private slots:
    void onLight_1();
    void onLight_2();
    void onLight_3();
    void onVerticalScrollEvent(int value);
    void onClose();
    void onPressedCannotMove();

private:
    QString tabStyle(const QString &colour) const;
    QString buttonStyle(const QString &normal, const QString &pressed) const;
    void setTabFonts(int titlePixels, int tabPixels);

    Ui_FormFAQ *ui = nullptr;
    QGraphicsScene *scene = nullptr;
    QGraphicsPixmapItem *pixmapItem = nullptr;
    QPoint pressPoint;
    int lightOffset1 = 0;
    int lightOffset2 = 0;
    int lightOffset3 = 0;
    bool pressedCannotMove = false;
    QString lightColor = QStringLiteral("#ffffff");
    QString normalColor = QStringLiteral("#727171");
    const QString styleFolder = QStringLiteral(":/image/ZENTROKStyle/");
};
