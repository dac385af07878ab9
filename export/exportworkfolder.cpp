#include "exportworkfolder.h"

#include "exportlog.h"
#include "formdialogrules.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThreadPool>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

ExportWorkFolder::ExportWorkFolder() = default;

ExportWorkFolder::~ExportWorkFolder()
{
    remove();
}

bool ExportWorkFolder::create(const QString &outputPath, QString *why)
{
    remove();
    const QFileInfo target(outputPath);
    if (outputPath.isEmpty() || target.fileName().isEmpty()) {
        if (why)
            *why = QStringLiteral("the output path \"%1\" names no file").arg(outputPath);
        return false;
    }
    WorkFolderLock::removeStaleFolders(target.absolutePath());
    auto made =
        std::make_unique<QTemporaryDir>(target.absolutePath() + QStringLiteral("/.zentrok-export-XXXXXX"));
    if (!made->isValid()) {
        qCDebug(lcExport) << "no work folder could be made in" << target.absolutePath()
                          << made->errorString();
        if (why) {
            *why = outputFolderProblem(target.absolutePath());
            if (why->isEmpty()) // writable a moment later: the reason the folder gave
                *why = QStringLiteral("no work folder could be made in %1: %2")
                           .arg(target.absolutePath(), made->errorString());
        }
        return false;
    }
    // Removed through the lock, which knows the folder made, never by its path.
    made->setAutoRemove(false);
    QString locked;
    if (!lock.acquire(made->path(), &locked)) {
        lock.removeFolder(); // the new folder, when the lock got to see it
        if (why)
            *why = locked;
        return false;
    }
    dir = std::move(made);
    output = outputPath;
    expectation = ExportOutputCheck::Expectation();
    qCDebug(lcExport) << "work folder" << dir->path();
    return true;
}

QString ExportWorkFolder::path() const
{
    return dir ? dir->path() + QLatin1Char('/') : QString();
}

QString ExportWorkFolder::stagedOutput() const
{
    return dir ? path() + QStringLiteral("export_") + QFileInfo(output).fileName() : QString();
}

void ExportWorkFolder::startWriteBack()
{
    if (!dir || writeBackBusy->exchange(true))
        return;
    const QByteArray staged = QFile::encodeName(stagedOutput());
    const std::shared_ptr<std::atomic_bool> busy = writeBackBusy;
    // Off the interface thread: the request may wait for room in the disk's queue.
    QThreadPool::globalInstance()->start([staged, busy] {
        const int fd = ::open(staged.constData(), O_RDONLY | O_CLOEXEC);
        if (fd >= 0) {
            // Starts the write of the dirty pages, waits for none of it.
            ::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);
            ::close(fd);
        }
        busy->store(false);
    });
}

bool ExportWorkFolder::commit(QString *why)
{
    if (!dir) {
        if (why)
            *why = QStringLiteral("there is no work folder");
        return false;
    }
    const QString problem = verify(stagedOutput(), expectation);
    if (!problem.isEmpty()) {
        if (why)
            *why = problem;
        return false;
    }
    return moveIntoPlace(why);
}

QString ExportWorkFolder::verify(const QString &staged, const ExportOutputCheck::Expectation &expected,
                                 const std::atomic_bool *stop)
{
    const QString problem = ExportOutputCheck::problem(staged, expected, stop);
    if (!problem.isEmpty())
        return problem;
    QFile file(staged);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("the export's output %1 cannot be read: %2").arg(staged, file.errorString());
    // On the disk before it takes the place of what stood there.
    if (::fsync(file.handle()) != 0)
        return QStringLiteral("the export's output %1 could not be written to the disk: %2")
            .arg(staged, QString::fromLocal8Bit(std::strerror(errno)));
    return QString();
}

bool ExportWorkFolder::moveIntoPlace(QString *why)
{
    if (!dir) {
        if (why)
            *why = QStringLiteral("there is no work folder");
        return false;
    }
    const QString staged = stagedOutput();
    if (std::rename(QFile::encodeName(staged).constData(), QFile::encodeName(output).constData()) != 0) {
        if (why)
            *why = QStringLiteral("the export could not be moved to %1: %2")
                       .arg(output, QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    return true;
}

void ExportWorkFolder::remove()
{
    if (!dir)
        return;
    // Only while its name still stands for the folder made, never through a link; what
    // cannot be removed now is left to the clean-up of the next export.
    lock.removeFolder();
    dir.reset();
    output.clear();
}
