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
// changed meanwhile or a mount point ends the removal of that entry and leaves it. A
// mount point is the root of any mount, also of a folder of the same file system
// mounted there (a bind mount keeps the device number): the kernel is asked, and where
// it cannot tell, the folder is left as a mount point is; each is logged. The same holds
// for the removal of a run's own folder at its end (removeFolder()): the folder marked
// by acquire() goes only while its name still stands for the folder that was made, and
// only through its descriptor.
class WorkFolderLock
{
public:
    WorkFolderLock() = default;
    ~WorkFolderLock(); // releases the lock; the file stays until its folder goes
    WorkFolderLock(const WorkFolderLock &) = delete;
    WorkFolderLock &operator=(const WorkFolderLock &) = delete;

    // A folder's device and inode, as seen without following a link.
    struct FolderId {
        quint64 device = 0;
        quint64 inode = 0;
        bool isValid() const { return inode != 0; }
    };

    // Marks `folder`, which the caller has just made: opens it without following a
    // link, records its FolderId, creates the lock file in it and takes the lock.
    // False, with the reason, when the folder cannot be opened as one, or the file
    // cannot be made or its lock is held already; a folder that was opened stays
    // recorded, so that removeFolder() can take it away again.
    bool acquire(const QString &folder, QString *why = nullptr);
    // Lets go of the lock and forgets the folder; the folder stays.
    void release();
    bool isHeld() const { return fd >= 0; }
    // Removes the folder acquire() marked with removeOwnFolder(), the lock still held
    // while it goes, then releases. True when the folder is gone; false (the folder,
    // or what is at its name now, left) when nothing is marked or the removal failed.
    bool removeFolder();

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

    // Removes `folder`, a folder this program made itself, whose FolderId `made` was
    // taken right after it was made. Its parent is opened, the entry opened relative to
    // it with O_DIRECTORY | O_NOFOLLOW, and it must still be the folder made, on the
    // parent's file system; it is emptied through its descriptor as a stale folder is,
    // and removed while its name still stands for it. Its lock is not looked at (the run
    // that made it holds it). Anything else (a link or another folder at the name, a
    // mount point, something that cannot go) leaves the entry, with a warning; false then.
    static bool removeOwnFolder(const QString &folder, const FolderId &made);

private:
    int fd = -1;
    QString markedFolder; // the folder acquire() opened
    FolderId markedId;
};
