#pragma once

#include <QFrame>

// A frame that reports a double click, used as the title bar of the help
// window (a double click there maximises or restores the window).
class FrameCustomized : public QFrame
{
    Q_OBJECT

public:
    explicit FrameCustomized(QWidget *parent = nullptr);

signals:
    void doubleClicked();

protected:
    // Only emits doubleClicked(); the event goes no further.
    void mouseDoubleClickEvent(QMouseEvent *event) override;
};
