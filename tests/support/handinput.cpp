#include "handinput.h"

#include <QApplication>
#include <QEventLoop>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <QtTest>

#include <functional>

namespace {

// Long enough for a busy machine ten times slower; an action that works returns as
// soon as its last event arrived.
const int kArrivalMs = 60000;

// The key tapped after the keys of an action: when its release has reached the window,
// so has everything before it. (A held key's releases cannot be counted: Qt takes a
// release for a repeat's when the repeat's press follows it at once, and on a busy
// machine may not see that press in time; a combination like "ctrl+o" releases two
// keys.) Not counted among the keys.
const char *const kMarkKey = "Shift_R";
const quint32 kMarkKeySym = 0xffe2; // XK_Shift_R

QString seconds(int ms)
{
    return QString::number(ms / 1000.0, 'f', 3);
}

QString xdotool()
{
    return QStandardPaths::findExecutable(QStringLiteral("xdotool"));
}

} // namespace

HandInput::HandInput(QObject *parent) : QObject(parent)
{
    qApp->installEventFilter(this);
}

HandInput::~HandInput()
{
    qApp->removeEventFilter(this);
}

QString HandInput::unavailable()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return QStringLiteral("hand input unavailable: it needs the xcb platform under an X server "
                              "(xvfb-run), this is \"%1\"")
            .arg(QGuiApplication::platformName());
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        return QStringLiteral("hand input unavailable: no X display (DISPLAY is not set)");
    if (xdotool().isEmpty())
        return QStringLiteral(
            "hand input unavailable: xdotool is not installed (scripts/deps.sh installs it)");
    return QString();
}

bool HandInput::fail(const QString &why)
{
    m_error = why;
    return false;
}

bool HandInput::eventFilter(QObject *watched, QEvent *event)
{
    // Each event of the window system reaches the application's window first, and then
    // its widgets: counted once, at the window.
    if (!watched->isWindowType())
        return false;
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
        if (static_cast<QKeyEvent *>(event)->nativeVirtualKey() == kMarkKeySym) {
            if (event->type() == QEvent::KeyRelease)
                ++m_marks;
            return false;
        }
    }
    switch (event->type()) {
    case QEvent::MouseMove:
        m_pointer = static_cast<QMouseEvent *>(event)->screenPos().toPoint();
        break;
    case QEvent::MouseButtonPress:
        ++m_counts.mousePresses;
        break;
    case QEvent::MouseButtonRelease:
        ++m_counts.mouseReleases;
        break;
    case QEvent::KeyPress:
        ++m_counts.keyPresses;
        if (static_cast<QKeyEvent *>(event)->isAutoRepeat())
            ++m_counts.keyRepeats;
        break;
    case QEvent::KeyRelease:
        if (!static_cast<QKeyEvent *>(event)->isAutoRepeat())
            ++m_counts.keyReleases;
        break;
    default:
        break;
    }
    return false;
}

bool HandInput::focus(QWidget *window)
{
    window = window->window();
    window->show();
    window->raise();
    if (!QTest::qWaitForWindowExposed(window, kArrivalMs))
        return fail(QStringLiteral("the window was not exposed"));
    // Without a window manager Qt asks the X server for the input focus itself.
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window, kArrivalMs))
        return fail(QStringLiteral("the window did not become active"));
    return true;
}

QPoint HandInput::screenPoint(const QWidget *widget, const QPoint &local)
{
    // A hand aims at what the window has laid out: the layouts it has pending (after a
    // widget was shown or hidden) are done first.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    const QPoint global = widget->mapToGlobal(local);
    const qreal ratio = widget->devicePixelRatioF();
    return QPoint(qRound(global.x() * ratio), qRound(global.y() * ratio));
}

bool HandInput::run(const QStringList &arguments, int releases, int keyReleases)
{
    const Counts before = m_counts;
    return runUntil(arguments, [=] {
        return m_counts.mouseReleases - before.mouseReleases >= releases &&
               m_counts.keyReleases - before.keyReleases >= keyReleases;
    });
}

bool HandInput::runUntil(const QStringList &arguments, const std::function<bool()> &eventsArrived)
{
    m_error.clear();
    const QString program = xdotool();
    if (program.isEmpty())
        return fail(unavailable());
    QProcess process;
    QEventLoop loop;
    bool finished = false;
    const auto arrived = [&] { return finished && eventsArrived(); };
    connect(&process, QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished), &loop, [&] {
        finished = true;
        loop.quit();
    });
    connect(&process, &QProcess::errorOccurred, &loop, [&](QProcess::ProcessError e) {
        if (e == QProcess::FailedToStart) {
            finished = true;
            loop.quit();
        }
    });
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(program, arguments);
    // The window's own event loop runs on meanwhile: paints, timers and the players'
    // reports come between the events as they would on a desktop.
    QTimer deadline;
    deadline.setSingleShot(true);
    connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
    deadline.start(kArrivalMs);
    while (!finished && deadline.isActive())
        loop.exec();
    if (!finished) {
        process.kill();
        process.waitForFinished(5000);
        return fail(QStringLiteral("xdotool %1 did not finish").arg(arguments.join(QLatin1Char(' '))));
    }
    if (process.error() == QProcess::FailedToStart)
        return fail(QStringLiteral("xdotool did not start: %1").arg(process.errorString()));
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return fail(QStringLiteral("xdotool %1 failed (exit code %2)")
                        .arg(arguments.join(QLatin1Char(' ')))
                        .arg(process.exitCode()));
    // The last events may still be on their way from the X server: the action ends when
    // they have reached the window.
    QTimer poll;
    connect(&poll, &QTimer::timeout, &loop, [&] {
        if (arrived())
            loop.quit();
    });
    poll.start(5);
    while (!arrived() && deadline.isActive())
        loop.exec();
    if (!arrived())
        return fail(QStringLiteral("xdotool %1 finished, but its last events did not reach the window")
                        .arg(arguments.join(QLatin1Char(' '))));
    return true;
}

bool HandInput::moveTo(QWidget *widget, const QPoint &local)
{
    const QPoint p = screenPoint(widget, local);
    const QPoint global = widget->mapToGlobal(local);
    const QStringList args{QStringLiteral("mousemove"), QString::number(p.x()), QString::number(p.y())};
    // A pointer already there moves nowhere, and nothing comes.
    if (m_pointer == global)
        return run(args);
    return runUntil(args, [this, global] { return m_pointer == global; });
}

bool HandInput::click(QWidget *widget, const QPoint &local, int pauseMs, int button)
{
    const QPoint p = screenPoint(widget, local);
    const QString b = QString::number(button);
    return run({QStringLiteral("mousemove"), QString::number(p.x()), QString::number(p.y()),
                QStringLiteral("mousedown"), b, QStringLiteral("sleep"), seconds(pauseMs),
                QStringLiteral("mouseup"), b},
               1);
}

bool HandInput::doubleClick(QWidget *widget, const QPoint &local, int pauseMs)
{
    const QPoint p = screenPoint(widget, local);
    return run({QStringLiteral("mousemove"), QString::number(p.x()), QString::number(p.y()),
                QStringLiteral("mousedown"), QStringLiteral("1"), QStringLiteral("sleep"),
                QStringLiteral("0.03"), QStringLiteral("mouseup"), QStringLiteral("1"),
                QStringLiteral("sleep"), seconds(pauseMs), QStringLiteral("mousedown"), QStringLiteral("1"),
                QStringLiteral("sleep"), QStringLiteral("0.03"), QStringLiteral("mouseup"),
                QStringLiteral("1")},
               2);
}

bool HandInput::drag(QWidget *widget, const QVector<QPoint> &points, int pauseMs)
{
    if (points.size() < 2)
        return fail(QStringLiteral("a drag needs two points at least"));
    QStringList args;
    for (int i = 0; i < points.size(); ++i) {
        const QPoint p = screenPoint(widget, points.at(i));
        if (i > 0)
            args << QStringLiteral("sleep") << seconds(pauseMs);
        args << QStringLiteral("mousemove") << QString::number(p.x()) << QString::number(p.y());
        if (i == 0)
            args << QStringLiteral("mousedown") << QStringLiteral("1");
    }
    args << QStringLiteral("sleep") << seconds(pauseMs) << QStringLiteral("mouseup") << QStringLiteral("1");
    return run(args, 1);
}

bool HandInput::runKeys(QStringList arguments)
{
    const int marks = m_marks;
    const QString mark = QString::fromLatin1(kMarkKey);
    arguments << QStringLiteral("keydown") << mark << QStringLiteral("keyup") << mark;
    return runUntil(arguments, [this, marks] { return m_marks > marks; });
}

bool HandInput::keys(const QString &key, int times, int pauseMs)
{
    QStringList args;
    for (int i = 0; i < times; ++i) {
        if (i > 0)
            args << QStringLiteral("sleep") << seconds(pauseMs);
        // A press held for a moment, as a finger makes it (xdotool's own key command
        // releases at once).
        args << QStringLiteral("keydown") << key << QStringLiteral("sleep") << QStringLiteral("0.03")
             << QStringLiteral("keyup") << key;
    }
    return runKeys(args);
}

bool HandInput::holdKey(const QString &key, int holdMs)
{
    return runKeys({QStringLiteral("keydown"), key, QStringLiteral("sleep"), seconds(holdMs),
                    QStringLiteral("keyup"), key});
}
