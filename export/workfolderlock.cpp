#include "workfolderlock.h"

#include "exportlog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The characters QTemporaryDir puts in place of "XXXXXX".
const int kRandomPart = 6;

// Opens the lock file of `folder` without following a link, without creating it and
// without waiting (a pipe of that name never blocks); -1 when it is not a plain file.
int openLockFile(const QString &folder, int flags)
{
    const QByteArray path = QFile::encodeName(QDir(folder).filePath(WorkFolderLock::fileName()));
    const int handle = ::open(path.constData(), flags | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (handle < 0)
        return -1;
    struct stat info = {};
    if (::fstat(handle, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(handle);
        return -1;
    }
    return handle;
}

bool isWorkFolderName(const QString &name)
{
    for (const QString &prefix : WorkFolderLock::folderPrefixes())
        if (name.size() == prefix.size() + kRandomPart && name.startsWith(prefix))
            return true;
    return false;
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
    // Locked under a name of its own first and then moved into place: whoever finds
    // the lock file finds it held.
    const QByteArray path = QFile::encodeName(QDir(folder).filePath(fileName()));
    const QByteArray fresh = path + ".new";
    const int handle = ::open(fresh.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (handle < 0)
        return failed(QString::fromLocal8Bit(std::strerror(errno)));
    if (::flock(handle, LOCK_EX | LOCK_NB) != 0 || ::rename(fresh.constData(), path.constData()) != 0) {
        const QString reason = QString::fromLocal8Bit(std::strerror(errno));
        ::unlink(fresh.constData());
        ::close(handle);
        return failed(reason);
    }
    fd = handle;
    return true;
}

void WorkFolderLock::release()
{
    if (fd < 0)
        return;
    ::close(fd); // lets go of the lock
    fd = -1;
}

QStringList WorkFolderLock::removeStaleFolders(const QString &parent)
{
    QStringList removed;
    const QFileInfoList entries =
        QDir(parent).entryInfoList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot | QDir::NoSymLinks);
    for (const QFileInfo &entry : entries) {
        if (!isWorkFolderName(entry.fileName()) || entry.isSymLink())
            continue;
        const QString folder = entry.absoluteFilePath();
        const int handle = openLockFile(folder, O_RDONLY);
        if (handle < 0)
            continue; // not made by us, or not yet marked
        // Held while the folder goes, so that no run can take it meanwhile.
        if (::flock(handle, LOCK_EX | LOCK_NB) != 0) {
            ::close(handle);
            continue; // in use
        }
        if (QDir(folder).removeRecursively()) {
            qCInfo(lcExport) << "removed the work folder a stopped run left behind:" << folder;
            removed << folder;
        } else {
            qCWarning(lcExport) << "the work folder a stopped run left behind could not be removed:"
                                << folder;
        }
        ::close(handle);
    }
    return removed;
}
