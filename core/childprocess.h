#pragma once

#include <QProcess>

// A child process that cannot outlive this program: on Linux the child asks the
// kernel for SIGKILL when the thread that started it ends, and so when the program
// ends in any way, a crash or SIGKILL included. Every transcoder the program starts
// runs as one, so that no ffmpeg goes on writing after the program is gone.
class ChildProcess : public QProcess
{
public:
    explicit ChildProcess(QObject *parent = nullptr);

protected:
    // Runs in the child, between fork and exec.
    void setupChildProcess() override;

private:
    qint64 parentId = 0; // this program, as the child is to see it
};
