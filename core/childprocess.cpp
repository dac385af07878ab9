#include "childprocess.h"

#include <csignal>
#include <unistd.h>

#ifdef Q_OS_LINUX
#include <sys/prctl.h>
#endif

ChildProcess::ChildProcess(QObject *parent) : QProcess(parent), parentId(::getpid()) {}

void ChildProcess::setupChildProcess()
{
#ifdef Q_OS_LINUX
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    // The program may have died between the fork and the request: the child was then
    // handed to another parent already, and no signal will come.
    if (::getppid() != parentId)
        ::_exit(127);
#endif
}
