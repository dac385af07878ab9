#pragma once

// Read before every test source (cmake/Zentrok.cmake). A QTRY_ wait without a time-out
// of its own gives up after 5 s, which a page load, a decode or a queued report can
// take on a busy machine: here it waits up to a minute. It still returns as soon as
// its condition holds, so a passing test takes no longer.

#include <QtTest>

#include <QCoreApplication>
#include <QTimer>

#define ZENTROK_TEST_WAIT_MS 60000

#undef QTRY_VERIFY
#undef QTRY_VERIFY2
#undef QTRY_COMPARE
#define QTRY_VERIFY(expr) QTRY_VERIFY_WITH_TIMEOUT(expr, ZENTROK_TEST_WAIT_MS)
#define QTRY_VERIFY2(expr, messageExpression)                                                                \
    QTRY_VERIFY2_WITH_TIMEOUT(expr, messageExpression, ZENTROK_TEST_WAIT_MS)
#define QTRY_COMPARE(expr, expected) QTRY_COMPARE_WITH_TIMEOUT(expr, expected, ZENTROK_TEST_WAIT_MS)

// Delivers the work queued so far and what that work queues in turn, `handOffs`
// deep: each hand-off runs the event loop until a zero-time timer started after
// the work has fired (timers fire in the order they fall due), then sends the
// events the work posted. No clock is involved: a slow machine waits longer.
inline void deliverQueued(int handOffs = 3)
{
    for (int i = 0; i < handOffs; ++i) {
        QObject context;
        bool fired = false;
        QTimer::singleShot(0, &context, [&fired] { fired = true; });
        while (!fired)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        QCoreApplication::sendPostedEvents();
    }
}
