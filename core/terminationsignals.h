#pragma once

#include <QObject>

class QSocketNotifier;

// Turns the signals that ask the program to end (SIGTERM, SIGINT, SIGHUP) into a Qt
// signal on the main thread, so that the program ends the way it does when its window
// is closed (a running export is cancelled and its work folder removed) instead of
// being cut off. The handler only writes the signal's number into a pipe; a socket
// notifier reads it in the event loop. One object per program; creating it installs
// the handlers, destroying it restores the default ones.
class TerminationSignals : public QObject
{
    Q_OBJECT

public:
    explicit TerminationSignals(QObject *parent = nullptr);
    ~TerminationSignals() override;

    // False when the pipe or a handler could not be set up (the signals then end the
    // program as they did).
    bool isActive() const { return notifier != nullptr; }

signals:
    void terminationRequested(int signalNumber);

private:
    void readSignal();

    QSocketNotifier *notifier = nullptr;
};
