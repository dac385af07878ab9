#pragma once

#include <QString>

// How a verified installer is handed over: started as a program of its own,
// then the player quits. Tests put a recording launcher in its place.
class InstallerLauncher
{
public:
    virtual ~InstallerLauncher() = default;

    // Gives the file its owner's execute permission and starts it detached,
    // without arguments. True when the program was started.
    virtual bool startInstaller(const QString &path);

    // Ends the application's event loop with `code`.
    virtual void quitApplication(int code);
};
