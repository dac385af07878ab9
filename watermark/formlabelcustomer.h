#pragma once

#include <QLabel>
#include <QList>
#include <QPoint>
#include <QSize>

// Picture overlay of the overlay editor: a label showing a picture. A left
// click selects it (an orange frame with eight handle squares); a second left
// press inside the frame, off the handles, unselects it and passes the press
// on to the video widget underneath, which moves the label. A right press
// unselects it and passes the press on too. The handles only show resize
// cursors; the mouse changes no size.
class FormLabelCustomer : public QLabel
{
    Q_OBJECT

public:
    explicit FormLabelCustomer(QWidget *parent = nullptr);

    // The label's current width and height.
    QSize getSize() const;

    int getSelectState() const { return selectState; }
    // What lay under the pointer at its last move: 0 inside the frame, off
    // the handles; 1 outside the frame's inner box; 2 and 3 a corner handle of
    // either diagonal; 4 the top or bottom middle handle; 5 a side handle.
    int getHandleCode() const { return handleCode; }
    bool getHandlesValid() const { return handlesValid; }
    // Top-left corners of the eight handle squares of the last selected paint.
    QList<QPoint> getHandlePoints() const { return handlePoints; }

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void setSelected(bool selected);

    int selectState = 0;
    int handleCode = 0;
    bool handlesValid = false;
    QList<QPoint> handlePoints;
};
