/*
 * Carries a termination signal from the handler to the event loop over a socket pair. The handler
 * writes one byte, the notifier wakes readSignal(), and that emits terminationRequested(). The
 * pair is shared by the whole process, so one object at a time can own it.
 */
#include "terminationsignals.h"

#include "corelog.h"

#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

const int kSignals[] = {SIGTERM, SIGINT, SIGHUP};
// [0] written by the handler, [1] read on the main thread.
int pipeEnds[2] = {-1, -1};

extern "C" void onSignal(int number)
{
    // write() may change errno, and the interrupted code may be about to read its own value.
    const int saved = errno;
    const unsigned char byte = static_cast<unsigned char>(number);
    // Nothing else is safe here; a full pipe already holds a request.
    const ssize_t written = ::write(pipeEnds[0], &byte, 1);
    (void)written;
    errno = saved;
}

} // namespace

TerminationSignals::TerminationSignals(QObject *parent) : QObject(parent)
{
    if (pipeEnds[0] >= 0) {
        qCWarning(lcCore) << "the termination signals are already taken";
        // notifier stays null here, so this object's destructor leaves the owner's handlers and
        // pipe alone.
        return;
    }
    // Non-blocking at both ends: the handler never waits on a full pipe, and the loop in
    // readSignal() ends once the pipe is empty.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, pipeEnds) != 0) {
        qCWarning(lcCore) << "no pipe for the termination signals:" << strerror(errno);
        pipeEnds[0] = pipeEnds[1] = -1;
        return;
    }
    notifier = new QSocketNotifier(pipeEnds[1], QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, &TerminationSignals::readSignal);

    // Installed last, so that the handler finds the pipe ready from the first signal on.
    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    // Lets system calls that support it resume after the handler instead of failing with EINTR.
    action.sa_flags = SA_RESTART;
    for (int number : kSignals)
        ::sigaction(number, &action, nullptr);
}

TerminationSignals::~TerminationSignals()
{
    if (!notifier)
        return;
    struct sigaction action = {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    // The default actions come back before the pipe closes; otherwise a late signal would write to
    // a closed or reused descriptor.
    for (int number : kSignals)
        ::sigaction(number, &action, nullptr);
    delete notifier;
    notifier = nullptr;
    ::close(pipeEnds[0]);
    ::close(pipeEnds[1]);
    pipeEnds[0] = pipeEnds[1] = -1;
}

void TerminationSignals::readSignal()
{
    unsigned char byte = 0;
    int last = 0;
    // Empties the pipe, so signals that arrived together cause one request, carrying the number of
    // the last.
    while (::read(pipeEnds[1], &byte, 1) == 1)
        last = byte;
    if (last != 0) {
        qCInfo(lcCore) << "signal" << last << "received: the program ends";
        emit terminationRequested(last);
    }
}
