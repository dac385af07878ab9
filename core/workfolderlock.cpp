#include "workfolderlock.h"

#include <QDir>
#include <QFile>
#include <QLoggingCategory>

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Log of the work folders: what the clean-up removed, and what it had to leave.
Q_LOGGING_CATEGORY(lcWorkFolder, "zentrok.core.workfolder", QtInfoMsg)

// The characters QTemporaryDir puts in place of "XXXXXX".
const int kRandomPart = 6;
// The deepest level of subfolders the removal descends to (a work folder holds files):
// a deeper tree is left, so that a hostile one costs neither stack nor descriptors.
const int kMaxDepth = 16;

bool isWorkFolderName(const QString &name, const QStringList &prefixes)
{
    for (const QString &prefix : prefixes)
        if (name.size() == prefix.size() + kRandomPart && name.startsWith(prefix))
            return true;
    return false;
}

bool sameEntry(const struct stat &a, const struct stat &b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Closes a descriptor when it goes out of scope.
struct Descriptor {
    int fd = -1;
    explicit Descriptor(int handle) : fd(handle) {}
    ~Descriptor()
    {
        if (fd >= 0)
            ::close(fd);
    }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
    // Hands the descriptor over to the caller, who closes it.
    int release()
    {
        const int handle = fd;
        fd = -1;
        return handle;
    }
};

enum class MountRoot { No, Yes, Unknown };

// Whether the folder open as `folderFd` is the root of a mount: where another file
// system, or a folder of the same one (a bind mount, which keeps the device and inode
// numbers of what it shows), is mounted. The kernel marks a mount's root in statx();
// one that does not (before Linux 5.8) is asked for the mount ids of the folder and of
// its parent `parentFd` instead; Unknown when it tells neither.
MountRoot mountRoot(int folderFd, int parentFd)
{
    struct statx folder = {};
    if (::statx(folderFd, "", AT_EMPTY_PATH | AT_SYMLINK_NOFOLLOW, STATX_MNT_ID, &folder) != 0)
        return MountRoot::Unknown;
    if (folder.stx_attributes_mask & STATX_ATTR_MOUNT_ROOT)
        return (folder.stx_attributes & STATX_ATTR_MOUNT_ROOT) ? MountRoot::Yes : MountRoot::No;
    struct statx parent = {};
    if (!(folder.stx_mask & STATX_MNT_ID) ||
        ::statx(parentFd, "", AT_EMPTY_PATH | AT_SYMLINK_NOFOLLOW, STATX_MNT_ID, &parent) != 0 ||
        !(parent.stx_mask & STATX_MNT_ID))
        return MountRoot::Unknown;
    return folder.stx_mnt_id == parent.stx_mnt_id ? MountRoot::No : MountRoot::Yes;
}

// Why openListedFolder() did not open a folder.
enum class Refused { Changed, MountPoint, MountUnknown };

// Opens the folder `name` of the folder open as `parentFd`, never through a link, and
// only when it is still the entry `listed` (the lstat of the listing), lies on the file
// system `device` and is no mount point (of another file system or a bind mount); -1
// otherwise, with the reason in `why`.
int openListedFolder(int parentFd, const char *name, const struct stat &listed, dev_t device, Refused *why)
{
    *why = Refused::Changed;
    if (!S_ISDIR(listed.st_mode))
        return -1;
    if (listed.st_dev != device) {
        *why = Refused::MountPoint;
        return -1;
    }
    Descriptor handle(::openat(parentFd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK));
    if (handle.fd < 0)
        return -1;
    struct stat opened = {};
    if (::fstat(handle.fd, &opened) != 0 || !sameEntry(opened, listed))
        return -1;
    // Asked of the descriptor: it stands for the mount it was opened on, whatever is
    // mounted or unmounted at the name later.
    switch (mountRoot(handle.fd, parentFd)) {
    case MountRoot::No:
        return handle.release();
    case MountRoot::Yes:
        *why = Refused::MountPoint;
        return -1;
    case MountRoot::Unknown:
        *why = Refused::MountUnknown;
        return -1;
    }
    return -1;
}

// Logs a folder the removal left because something is or may be mounted there.
void logMountLeft(const QString &folder, Refused why)
{
    if (why == Refused::MountPoint)
        qCWarning(lcWorkFolder) << "left" << folder << "as it is: a file system or folder is mounted there";
    else if (why == Refused::MountUnknown)
        qCWarning(lcWorkFolder) << "left" << folder
                                << "as it is: the system does not tell whether something is mounted there";
}

// Calls `visit` with the name of every entry of the folder open as `folderFd` but
// "." and ".."; stops when it returns false. False when the folder cannot be read or
// a visit said stop.
template <typename Visit> bool forEachEntry(int folderFd, Visit visit)
{
    // The listing gets a descriptor of its own (closedir closes it); the folder's
    // stays with the caller.
    const int listFd = ::fcntl(folderFd, F_DUPFD_CLOEXEC, 0);
    if (listFd < 0)
        return false;
    DIR *listing = ::fdopendir(listFd);
    if (!listing) {
        ::close(listFd);
        return false;
    }
    ::rewinddir(listing);
    bool ok = true;
    for (;;) {
        errno = 0;
        const dirent *entry = ::readdir(listing);
        if (!entry) {
            ok = errno == 0;
            break;
        }
        if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0)
            continue;
        if (!visit(entry->d_name)) {
            ok = false;
            break;
        }
    }
    ::closedir(listing);
    return ok;
}

// Deletes everything in the folder open as `folderFd`, relative to that descriptor:
// files and links are unlinked (a link, never what it points to), subfolders opened
// the same careful way and emptied before they go. False, with what is left kept, as
// soon as something is not what its listing said, is a mount point or cannot be
// removed; a mount point is logged under its path (`path` is the folder's, for that).
bool clearFolder(int folderFd, dev_t device, int depth, const QString &path)
{
    if (depth > kMaxDepth)
        return false;
    return forEachEntry(folderFd, [&](const char *name) {
        struct stat listed = {};
        if (::fstatat(folderFd, name, &listed, AT_SYMLINK_NOFOLLOW) != 0)
            return errno == ENOENT; // gone meanwhile
        if (!S_ISDIR(listed.st_mode))
            return ::unlinkat(folderFd, name, 0) == 0 || errno == ENOENT;
        const QString subPath = path + QLatin1Char('/') + QFile::decodeName(name);
        Refused why = Refused::Changed;
        const Descriptor sub(openListedFolder(folderFd, name, listed, device, &why));
        if (sub.fd < 0)
            logMountLeft(subPath, why);
        return sub.fd >= 0 && clearFolder(sub.fd, device, depth + 1, subPath) &&
               ::unlinkat(folderFd, name, AT_REMOVEDIR) == 0;
    });
}

enum class Removal { Removed, Changed, Failed };

// Empties the folder open as `folderFd`, the entry `name` of the folder open as
// `parentFd` as `listed` (its lstat) saw it, and then removes the emptied folder by
// its name in the parent: only while that name is still this folder (a folder that is
// not empty is never removed by this). `path` is the folder's, for the log.
Removal removeOpenedFolder(int parentFd, const char *name, const struct stat &listed, int folderFd,
                           const QString &path)
{
    if (!clearFolder(folderFd, listed.st_dev, 1, path))
        return Removal::Failed;
    struct stat now = {};
    if (::fstatat(parentFd, name, &now, AT_SYMLINK_NOFOLLOW) != 0 || !sameEntry(now, listed))
        return Removal::Changed;
    return ::unlinkat(parentFd, name, AT_REMOVEDIR) == 0 ? Removal::Removed : Removal::Failed;
}

enum class Stale { NotOurs, Removed, Changed, Mounted, Failed };

// Removes the entry `name` of the folder open as `parentFd` (on `device`) when it is a
// work folder of ours whose lock no run holds; `path` is the entry's, for the log.
Stale removeStaleFolder(int parentFd, dev_t device, const QByteArray &name, const QString &path)
{
    struct stat listed = {};
    if (::fstatat(parentFd, name.constData(), &listed, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISDIR(listed.st_mode))
        return Stale::NotOurs; // gone, a link, or no folder
    Refused why = Refused::Changed;
    const Descriptor folder(openListedFolder(parentFd, name.constData(), listed, device, &why));
    if (folder.fd < 0 && why != Refused::Changed) {
        logMountLeft(path, why);
        return Stale::Mounted;
    }
    if (folder.fd < 0)
        return Stale::Changed; // replaced since the listing
    // Its lock file, without following a link and without waiting (a pipe of that
    // name never blocks); held while the folder goes, so that no run takes it meanwhile.
    const QByteArray lockName = QFile::encodeName(WorkFolderLock::fileName());
    const Descriptor lock(
        ::openat(folder.fd, lockName.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK));
    struct stat lockInfo = {};
    if (lock.fd < 0 || ::fstat(lock.fd, &lockInfo) != 0 || !S_ISREG(lockInfo.st_mode))
        return Stale::NotOurs; // not made by us, or not yet marked
    if (::flock(lock.fd, LOCK_EX | LOCK_NB) != 0)
        return Stale::NotOurs; // in use
    switch (removeOpenedFolder(parentFd, name.constData(), listed, folder.fd, path)) {
    case Removal::Removed:
        return Stale::Removed;
    case Removal::Changed:
        return Stale::Changed;
    case Removal::Failed:
        break;
    }
    return Stale::Failed;
}

} // namespace

WorkFolderLock::~WorkFolderLock()
{
    release();
}

QString WorkFolderLock::fileName()
{
    return QStringLiteral(".zentrok-work.lock");
}

QStringList WorkFolderLock::folderPrefixes()
{
    return {QStringLiteral(".zentrok-export-"), QStringLiteral(".overlay-save-")};
}

bool WorkFolderLock::acquire(const QString &folder, QString *why)
{
    release();
    const auto failed = [why, &folder](const QString &what) {
        if (why)
            *why =
                QStringLiteral("the lock file of the work folder %1 could not be made: %2").arg(folder, what);
        return false;
    };
    const auto lastError = [] { return QString::fromLocal8Bit(std::strerror(errno)); };
    // The folder as it is now, just made: what removeFolder() will remove, and where
    // the lock file goes, whatever its name comes to stand for later.
    const Descriptor made(::open(QFile::encodeName(folder).constData(),
                                 O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK));
    struct stat info = {};
    if (made.fd < 0 || ::fstat(made.fd, &info) != 0)
        return failed(lastError());
    markedFolder = folder;
    markedId.device = info.st_dev;
    markedId.inode = info.st_ino;
    // Locked under a name of its own first and then moved into place: whoever finds
    // the lock file finds it held.
    const QByteArray name = QFile::encodeName(fileName());
    const QByteArray fresh = name + ".new";
    const int handle =
        ::openat(made.fd, fresh.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (handle < 0)
        return failed(lastError());
    if (::flock(handle, LOCK_EX | LOCK_NB) != 0 ||
        ::renameat(made.fd, fresh.constData(), made.fd, name.constData()) != 0) {
        const QString reason = lastError();
        ::unlinkat(made.fd, fresh.constData(), 0);
        ::close(handle);
        return failed(reason);
    }
    fd = handle;
    return true;
}

void WorkFolderLock::release()
{
    markedFolder.clear();
    markedId = FolderId();
    if (fd < 0)
        return;
    ::close(fd); // lets go of the lock
    fd = -1;
}

bool WorkFolderLock::removeFolder()
{
    // The lock is kept until the folder is gone, so that no other run takes the folder
    // for one a stopped run left and clears it at the same time; the recorded device
    // and inode, not the lock, show that the folder is the one this run made.
    const bool removed = markedId.isValid() && removeOwnFolder(markedFolder, markedId);
    release();
    return removed;
}

QStringList WorkFolderLock::removeStaleFolders(const QString &parent)
{
    return removeStaleFolders(parent, folderPrefixes());
}

QStringList WorkFolderLock::removeStaleFolders(const QString &parent, const QStringList &prefixes)
{
    QStringList removed;
    // The parent is opened once; everything below goes through its descriptor.
    const Descriptor parentFolder(
        ::open(QFile::encodeName(parent).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NONBLOCK));
    struct stat parentInfo = {};
    if (parentFolder.fd < 0 || ::fstat(parentFolder.fd, &parentInfo) != 0)
        return removed;
    QList<QByteArray> names;
    forEachEntry(parentFolder.fd, [&](const char *name) {
        if (isWorkFolderName(QFile::decodeName(name), prefixes))
            names << QByteArray(name);
        return true;
    });
    for (const QByteArray &name : qAsConst(names)) {
        const QString folder = QDir(parent).absoluteFilePath(QFile::decodeName(name));
        switch (removeStaleFolder(parentFolder.fd, parentInfo.st_dev, name, folder)) {
        case Stale::Removed:
            qCInfo(lcWorkFolder) << "removed the work folder a stopped run left behind:" << folder;
            removed << folder;
            break;
        case Stale::Changed:
            qCDebug(lcWorkFolder) << "left a work folder that changed while it was looked at:" << folder;
            break;
        case Stale::Failed:
            qCWarning(lcWorkFolder) << "the work folder a stopped run left behind could not be removed:"
                                    << folder;
            break;
        case Stale::Mounted: // logged as it was left
        case Stale::NotOurs:
            break;
        }
    }
    return removed;
}

bool WorkFolderLock::removeOwnFolder(const QString &folder, const FolderId &made)
{
    enum { Removed, NoParent, Gone, Replaced, Changed, Mounted, Failed } result = Failed;
    const QString path = QDir::cleanPath(QDir(folder).absolutePath());
    const int slash = path.lastIndexOf(QLatin1Char('/'));
    const QByteArray name = QFile::encodeName(path.mid(slash + 1));
    const QByteArray parent = QFile::encodeName(slash > 0 ? path.left(slash) : QStringLiteral("/"));
    const Descriptor parentFolder(
        ::open(parent.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NONBLOCK));
    struct stat parentInfo = {};
    struct stat listed = {};
    if (!made.isValid() || slash < 0 || name.isEmpty() || name == "." || name == ".." ||
        parentFolder.fd < 0 || ::fstat(parentFolder.fd, &parentInfo) != 0) {
        result = NoParent;
    } else if (::fstatat(parentFolder.fd, name.constData(), &listed, AT_SYMLINK_NOFOLLOW) != 0) {
        result = Gone;
    } else if (!S_ISDIR(listed.st_mode) || listed.st_dev != made.device || listed.st_ino != made.inode) {
        result = Replaced; // a link, or another folder, now has its name
    } else {
        Refused why = Refused::Changed;
        const Descriptor own(
            openListedFolder(parentFolder.fd, name.constData(), listed, parentInfo.st_dev, &why));
        if (own.fd < 0 && why != Refused::Changed) {
            logMountLeft(folder, why);
            result = Mounted;
        } else if (own.fd < 0) {
            result = Changed; // replaced since it was looked at
        } else {
            switch (removeOpenedFolder(parentFolder.fd, name.constData(), listed, own.fd, folder)) {
            case Removal::Removed:
                result = Removed;
                break;
            case Removal::Changed:
                result = Changed;
                break;
            case Removal::Failed:
                result = Failed;
                break;
            }
        }
    }
    switch (result) {
    case Removed:
        qCDebug(lcWorkFolder) << "removed the work folder" << folder;
        return true;
    case NoParent:
        qCWarning(lcWorkFolder) << "the work folder" << folder << "was left: its folder cannot be opened";
        break;
    case Gone:
        qCWarning(lcWorkFolder) << "the work folder" << folder << "is no longer there";
        break;
    case Replaced:
        qCWarning(lcWorkFolder)
            << "the work folder" << folder
            << "was left: its name now stands for something else (a link or another folder)";
        break;
    case Changed:
        qCWarning(lcWorkFolder) << "the work folder" << folder << "was left: it changed while it was removed";
        break;
    case Mounted: // logged as it was left
        break;
    case Failed:
        qCWarning(lcWorkFolder) << "the work folder" << folder << "could not be removed completely";
        break;
    }
    return false;
}
