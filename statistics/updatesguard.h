#pragma once

class QWidget;

// Switches a widget's updates off for the guard's lifetime; switching them on
// again schedules one repaint, so a setter that changes several fields gives a
// single repaint.
class UpdatesGuard
{
public:
    explicit UpdatesGuard(QWidget *widget);
    ~UpdatesGuard();
    UpdatesGuard(const UpdatesGuard &) = delete;
    UpdatesGuard &operator=(const UpdatesGuard &) = delete;

private:
    QWidget *m_widget;
    bool m_wasEnabled;
};
