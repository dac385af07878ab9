// workfolder_mount_child: mounts a folder at another place (a bind mount, which keeps the
// device number) and then runs a removal of work folders there; for the tests of what
// the removal does at a mount point (tst_workfolderlock). Run it in a mount namespace of
// its own (unshare --mount), so that the mount goes with it.
//
//     workfolder_mount_child stale <folder to mount> <mount point> <folder to clean>
//         removes the stale work folders in <folder to clean>; prints each one removed
//     workfolder_mount_child own <folder to mount> <mount point> <work folder>
//         mounts, marks <work folder> as a run's own, removes it; prints "removed" or "left"
//
// Ends with 0 when the removal ran, 3 when the mount is not permitted here (the reason
// on standard error), 4 when the work folder cannot be marked, 2 on wrong arguments.
// (Never 1: that is how unshare says it could not make the namespace.)

#include "workfolderlock.h"

#include <QFile>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/mount.h>

int main(int argc, char *argv[])
{
    if (argc != 5 || (std::strcmp(argv[1], "stale") != 0 && std::strcmp(argv[1], "own") != 0)) {
        std::fprintf(stderr,
                     "usage: workfolder_mount_child stale|own <folder to mount> <mount point> <folder>\n");
        return 2;
    }
    const bool own = std::strcmp(argv[1], "own") == 0;
    const QString folder = QFile::decodeName(argv[4]);
    if (::mount(argv[2], argv[3], nullptr, MS_BIND | MS_REC, nullptr) != 0) {
        std::fprintf(stderr, "mount: %s\n", std::strerror(errno));
        return 3;
    }
    WorkFolderLock lock;
    if (own && !lock.acquire(folder)) {
        std::fprintf(stderr, "the work folder could not be marked\n");
        return 4;
    }
    if (own) {
        std::printf("%s\n", lock.removeFolder() ? "removed" : "left");
    } else {
        for (const QString &removed : WorkFolderLock::removeStaleFolders(folder))
            std::printf("%s\n", QFile::encodeName(removed).constData());
    }
    return 0;
}
