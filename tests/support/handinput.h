#pragma once

// Real window-system input for tests that run on the xcb platform under an X server
// (xvfb-run; zentrok_add_test(... HAND_INPUT) in cmake/Zentrok.cmake registers such a suite): the
// pointer and the keyboard are driven by xdotool, at a hand's pace, while the window
// goes on with its event loop. Between a press, the moves and the release (or two key
// presses) the window paints, takes the players' reports and runs its timers exactly
// as on a desktop, which Qt Test's events, delivered at once, never show.
//
//     HandInput hand;
//     if (!HandInput::unavailable().isEmpty())
//         QSKIP(qPrintable(HandInput::unavailable()));
//     QVERIFY2(hand.focus(window), qPrintable(hand.error()));
//     QVERIFY2(hand.drag(slider, {{40, 10}, {300, 10}}), qPrintable(hand.error()));
//     QVERIFY2(hand.keys("Right", 5, 300), qPrintable(hand.error()));
//
// Each action returns once xdotool has finished and the window has received the
// action's last event (a release), or false (see error()) when that does not happen
// within a minute. xdotool runs as a child process with an argument list; its own
// `sleep` between the events is the hand's pace. The window goes on with its events
// throughout (a nested event loop, as QSignalSpy::wait runs one).
//
// Points are a widget's own coordinates, mapped to the screen with mapToGlobal (one
// screen at the origin, as under xvfb-run) when the action starts. Keys are X key names as xdotool takes
// them: "Right", "Left", "space", "Escape", "ctrl+o".

#include <QObject>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>

class QWidget;

class HandInput : public QObject
{
    Q_OBJECT
public:
    explicit HandInput(QObject *parent = nullptr);
    ~HandInput() override;

    // Why real input cannot be given here (not the xcb platform, no X display, no
    // xdotool); empty when it can. A suite skips with this text.
    static QString unavailable();

    // Shows `window` (a top level), waits until it is mapped and exposed, and gives it
    // the keyboard focus (no window manager runs under Xvfb: the window asks the X
    // server for the focus itself); false when it is not the active window then.
    bool focus(QWidget *window);

    // The screen point, in the X server's pixels, of `local` in `widget`, once the
    // layouts the window has pending are done (as a hand aims at what is laid out).
    static QPoint screenPoint(const QWidget *widget, const QPoint &local);

    // The pointer onto `local` of `widget`, then a press of `button` (1 left, 2 middle,
    // 3 right), `pauseMs` and the release.
    bool click(QWidget *widget, const QPoint &local, int pauseMs = 50, int button = 1);
    // A left-button drag through `points` of `widget`: onto the first point and press,
    // then after `pauseMs` each further point, and `pauseMs` after the last move the
    // release there. At least two points.
    bool drag(QWidget *widget, const QVector<QPoint> &points, int pauseMs = 50);
    // The pointer onto `local` of `widget`, no button.
    bool moveTo(QWidget *widget, const QPoint &local);

    // `key` pressed and released `times` times, `pauseMs` from one release to the next
    // press (each press is held for 30 ms, as a finger does). Done when the last release
    // has reached the window (the right Shift key is tapped after it to tell, and is not
    // counted).
    bool keys(const QString &key, int times = 1, int pauseMs = 300);
    // `key` held down for `holdMs`, then released; done as keys() is. Xvfb repeats a
    // held key as a keyboard does, after 660 ms and then 25 times a second: 1.5 s give
    // the first press and about 22 repeats.
    bool holdKey(const QString &key, int holdMs);

    // The pointer onto `local` of `widget`, then two clicks of the left button
    // `pauseMs` apart (each press held 30 ms), as a hand double-clicks.
    bool doubleClick(QWidget *widget, const QPoint &local, int pauseMs = 80);
    // An xdotool chain of key (and pointer) commands, given as its arguments: done when
    // its last event has reached the window, as keys() is. For sequences whose timing is
    // the point (presses a few ms apart, then another key or a click at once).
    bool chain(const QStringList &arguments) { return runKeys(arguments); }

    // Any xdotool command chain (its arguments), run while the window's events go on;
    // `releases` mouse-button and `keyReleases` key releases (repeats not counted) must
    // reach a window before it returns.
    bool run(const QStringList &arguments, int releases = 0, int keyReleases = 0);

    // The events that reached the application's windows since this object was made or
    // last reset: pointer presses and releases, key presses (repeats included), the
    // repeats among them, and key releases that ended a press. Qt tells a repeat by the
    // press that follows its release at once; on a busy machine it may take a repeat
    // for a new press and release: count a held key's presses, not its repeats.
    struct Counts {
        int mousePresses = 0;
        int mouseReleases = 0;
        int keyPresses = 0;
        int keyRepeats = 0;
        int keyReleases = 0;
    };
    Counts counts() const { return m_counts; }
    void resetCounts() { m_counts = Counts(); }

    // What went wrong in the last action that returned false.
    QString error() const { return m_error; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool fail(const QString &why);
    bool runUntil(const QStringList &arguments, const std::function<bool()> &eventsArrived);
    // A chain of keys, then the mark key tapped; done when the mark's release arrived.
    bool runKeys(QStringList arguments);

    Counts m_counts;
    int m_marks = 0;  // releases of the key tapped after an action's keys
    QPoint m_pointer; // the global point of the last pointer move that reached a window
    QString m_error;
};
