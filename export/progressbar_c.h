#pragma once

#include <QColor>
#include <QProgressBar>

// A progress bar drawn as a slanted outline (a parallelogram) with a slanted
// fill that grows with the value. Everything is drawn here; the base class's
// chunk, text and style sheet never show. The setters only store their value:
// the change shows at the next paint.
class ProgressBar_c : public QProgressBar
{
    Q_OBJECT

public:
    explicit ProgressBar_c(QWidget *parent = nullptr);
    ~ProgressBar_c() override;

    void setProgressColor(QColor color) { progressColor = color; }
    void setBorderColor(QColor color) { borderColor = color; }
    void setBorderThick(int thick) { borderThick = thick; }
    void setBorderSlope(int slope) { borderSlope = slope; }

    QColor getProgressColor() const { return progressColor; }
    QColor getBorderColor() const { return borderColor; }
    int getBorderThick() const { return borderThick; }
    int getBorderSlope() const { return borderSlope; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor borderColor{0xFF, 0xFF, 0xFF};
    QColor progressColor{0xFF, 0xFF, 0xFF};
    int borderThick = 1;
    int borderSlope = 0;
};
