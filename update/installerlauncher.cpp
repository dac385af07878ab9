/*
 * Starts a program as a detached process and, in a separate call, ends the event loop, so the
 * caller can quit only after a successful start.
 */
#include "installerlauncher.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>

bool InstallerLauncher::startInstaller(const QString &path)
{
    QFile file(path);
    // Adds the execute right to the existing permissions; if that fails, nothing is started.
    if (!file.setPermissions(file.permissions() | QFileDevice::ExeOwner))
        return false;
    return QProcess::startDetached(path, {});
}

void InstallerLauncher::quitApplication(int code)
{
    QCoreApplication::exit(code);
}
