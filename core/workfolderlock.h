#pragma once

#include <QString>
#include <QStringList>

// Marks a work folder of this program (an export's, an overlay save's, the update
// window's download folder) as ours and in use: a lock file of a fixed name inside
// it, held with flock() for as long as the work runs. The kernel lets go of the lock
// when the program ends in any way, so a folder whose lock file can be taken is one
// that a crashed or killed run left behind. removeStaleFolders() clears those when
// the next run starts in the same folder; it never touches a folder of another name,
// one without the lock file, or one whose lock is held (by this program or another).
//
// The folders lie in places others may write to (an output folder on a shared or
// removable disk, the desktop), so the removal never goes by path: each entry is
// opened without following a link, checked to be the entry that was listed, and
// emptied through its descriptor, subfolders the same way; a link, an entry that
// changed meanwhile or another file system (a mount point) ends the removal of that
// entry and leaves it.
class WorkFolderLock
{
public:
    WorkFolderLock() = default;
    ~WorkFolderLock(); // releases the lock; the file stays until its folder goes
    WorkFolderLock(const WorkFolderLock &) = delete;
    WorkFolderLock &operator=(const WorkFolderLock &) = delete;

    // Creates the lock file in `folder` and takes its lock. False, with the reason,
    // when the file cannot be made or its lock is held already.
    bool acquire(const QString &folder, QString *why = nullptr);
    void release();
    bool isHeld() const { return fd >= 0; }

    // The name of the lock file inside a work folder.
    static QString fileName();
    // The name patterns of the export and overlay-save work folders:
    // ".zentrok-export-XXXXXX" and ".overlay-save-XXXXXX" (six characters after the
    // prefix).
    static QStringList folderPrefixes();

    // Removes every work folder of ours in `parent` that no run holds (the names of
    // folderPrefixes(), or of `prefixes`, each followed by six characters); returns
    // the paths removed.
    static QStringList removeStaleFolders(const QString &parent);
    static QStringList removeStaleFolders(const QString &parent, const QStringList &prefixes);

private:
    int fd = -1;
};
