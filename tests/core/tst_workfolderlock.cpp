// The clean-up of work folders stopped runs left behind: which entries of a folder it
// removes and which it leaves, and that no link, swapped entry or hostile tree makes it
// remove anything outside the stale folder, also while another thread keeps swapping a
// stale folder for a link to a folder of the user's. And the removal of a run's own
// folder at its end, which a link or another folder put in its place does not redirect.
// Neither removal goes into a folder mounted inside, nor into one mounted at a work
// folder's name: a bind mount in a mount namespace of a child's own.
#include "foldersnapshot.h"
#include "workfolderlock.h"

#include <QDirIterator>
#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

bool writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    return QDir().mkpath(QFileInfo(path).path()) && file.open(QIODevice::WriteOnly) &&
           file.write(content) == content.size();
}

// A folder as a killed run leaves it: its lock file (no one holds it) and a part of
// an output.
bool makeStaleFolder(const QString &folder)
{
    return writeFile(folder + "/" + WorkFolderLock::fileName(), QByteArray()) &&
           writeFile(folder + "/export_cut.mov", "part of an output");
}

// The user's folder: 200 files and a subfolder.
bool makeVictim(const QString &folder, bool withLockFile)
{
    for (int i = 0; i < 200; ++i)
        if (!writeFile(QStringLiteral("%1/clip%2.mov").arg(folder).arg(i, 3, 10, QLatin1Char('0')),
                       "the user's clip " + QByteArray::number(i)))
            return false;
    if (withLockFile && !writeFile(folder + "/" + WorkFolderLock::fileName(), QByteArray()))
        return false;
    return writeFile(folder + "/trips/notes.txt", "the user's notes");
}

// workfolder_mount_child run in a mount namespace of its own.
struct MountChild {
    enum { Ran, NotPermitted, Failed } result = Failed;
    QString message; // why it was not permitted, or failed
    QByteArray output;
    QByteArray log;
};

// Runs workfolder_mount_child with `args` under unshare: in a new mount namespace (as
// root), else also in a user namespace of its own, where the caller is root (unshare
// --map-root-user). Not permitted where neither namespace can be made or the mount is
// refused in it.
MountChild runMountChild(const QStringList &args)
{
    MountChild run;
    run.result = MountChild::NotPermitted;
    const QList<QStringList> namespaces = {{"--mount", "--propagation", "private"},
                                           {"--map-root-user", "--mount", "--propagation", "private"}};
    for (const QStringList &options : namespaces) {
        QProcess child;
        child.start("unshare", options + QStringList{WORKFOLDER_MOUNT_CHILD_PATH} + args);
        if (!child.waitForStarted(60000)) {
            run.message = "unshare cannot be started here: " + child.errorString();
            return run;
        }
        if (!child.waitForFinished(60000)) {
            child.kill();
            child.waitForFinished();
            return {MountChild::Failed, "workfolder_mount_child did not end", {}, {}};
        }
        run.output = child.readAllStandardOutput();
        run.log = child.readAllStandardError();
        const int code = child.exitStatus() == QProcess::NormalExit ? child.exitCode() : -1;
        if (code == 0) {
            run.result = MountChild::Ran;
            return run;
        }
        if (code != 1 && code != 3) { // 1: unshare refused the namespace; 3: the mount was refused
            run.result = MountChild::Failed;
            run.message = QStringLiteral("workfolder_mount_child ended with %1: %2")
                              .arg(code)
                              .arg(QString::fromLocal8Bit(run.log));
            return run;
        }
        if (!run.message.isEmpty())
            run.message += "; ";
        run.message += QStringLiteral("unshare %1: %2")
                           .arg(options.join(' '), QString::fromLocal8Bit(run.log).trimmed());
    }
    return run;
}

} // namespace

class TestWorkFolderLock : public QObject
{
    Q_OBJECT

private slots:
    void entries_data();
    void entries();
    void swapRace_data();
    void swapRace();
    void ownFolder_data();
    void ownFolder();
    void mountPoints_data();
    void mountPoints();

private:
    // What the removal may not touch, outside the folder it cleans.
    QString victim() const { return dir->filePath("victim"); }
    QString out() const { return dir->filePath("out"); }

    std::unique_ptr<QTemporaryDir> dir;
};

void TestWorkFolderLock::entries_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("removed");

    QTest::newRow("export folder a killed run left") << "stale"
                                                     << ".zentrok-export-Stale1" << true;
    QTest::newRow("overlay-save folder") << "stale"
                                         << ".overlay-save-Stale2" << true;
    QTest::newRow("subfolders, and links to the user's files inside") << "links inside"
                                                                      << ".zentrok-export-Links1" << true;
    QTest::newRow("in use: its lock is held") << "held"
                                              << ".zentrok-export-Held01" << false;
    QTest::newRow("no lock file: not ours") << "no lock"
                                            << ".zentrok-export-NoLck1" << false;
    QTest::newRow("the lock file is a link") << "lock link"
                                             << ".zentrok-export-LckLn1" << false;
    QTest::newRow("a link to a stale folder") << "link"
                                              << ".zentrok-export-Link01" << false;
    QTest::newRow("seven characters after the prefix") << "stale"
                                                       << ".zentrok-export-1234567" << false;
    QTest::newRow("the update window's folder: only with its own prefix")
        << "stale"
        << ".zentrok-update-Stale3" << false;
    QTest::newRow("a tree deeper than a work folder's") << "deep"
                                                        << ".zentrok-export-Deep01" << false;
}

void TestWorkFolderLock::entries()
{
    QFETCH(QString, kind);
    QFETCH(QString, name);
    QFETCH(bool, removed);
    dir = std::make_unique<QTemporaryDir>();
    QVERIFY(dir->isValid());
    QVERIFY(makeVictim(victim(), true));
    QVERIFY(makeStaleFolder(dir->filePath("elsewhere/.zentrok-export-Other1")));
    const QString folder = out() + "/" + name;

    WorkFolderLock held;
    if (kind == "link") {
        QVERIFY(QDir().mkpath(out()));
        QVERIFY(QFile::link(dir->filePath("elsewhere/.zentrok-export-Other1"), folder));
    } else if (kind == "no lock") {
        QVERIFY(writeFile(folder + "/export_cut.mov", "part"));
    } else if (kind == "lock link") {
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(QFile::link(victim() + "/" + WorkFolderLock::fileName(),
                            folder + "/" + WorkFolderLock::fileName()));
    } else {
        QVERIFY(makeStaleFolder(folder));
    }
    if (kind == "held")
        QVERIFY(held.acquire(folder));
    if (kind == "links inside") {
        QVERIFY(writeFile(folder + "/trip/temp1_main_0.mov", "segment"));
        QVERIFY(writeFile(folder + "/trip/deeper/temp1_main_1.mov", "segment"));
        QVERIFY(QFile::link(victim(), folder + "/to-folder"));
        QVERIFY(QFile::link(victim() + "/clip000.mov", folder + "/trip/to-file"));
        QVERIFY(QFile::link("../../victim", folder + "/relative"));
    }
    if (kind == "deep") {
        QString path = folder;
        for (int level = 0; level < 40; ++level)
            path += "/d";
        QVERIFY(writeFile(path + "/file", "deep"));
    }
    const auto victimBefore = folderSnapshot(victim());
    const auto elsewhereBefore = folderSnapshot(dir->filePath("elsewhere"));
    QVERIFY(writeFile(out() + "/clip.mov", "the user's output"));

    const QStringList gone = WorkFolderLock::removeStaleFolders(out());
    QCOMPARE(gone, removed ? QStringList{folder} : QStringList());
    QCOMPARE(QFileInfo::exists(folder) || QFileInfo(folder).isSymLink(), !removed);
    if (kind == "link")
        QVERIFY(QFileInfo(folder).isSymLink());
    if (kind == "held")
        QVERIFY(QFileInfo::exists(folder + "/export_cut.mov"));
    QCOMPARE(folderSnapshot(victim()), victimBefore);
    QCOMPARE(folderSnapshot(dir->filePath("elsewhere")), elsewhereBefore);
    QVERIFY(QFileInfo::exists(out() + "/clip.mov"));

    // The update window's folders go when their own prefix is asked for.
    if (name.startsWith(".zentrok-update-")) {
        QCOMPARE(WorkFolderLock::removeStaleFolders(out(), {".zentrok-update-"}), QStringList{folder});
        QVERIFY(!QFileInfo::exists(folder));
    }
}

void TestWorkFolderLock::swapRace_data()
{
    QTest::addColumn<bool>("victimLockFile");
    QTest::newRow("the user's folder without a lock file") << false;
    QTest::newRow("the user's folder with a lock file") << true;
}

void TestWorkFolderLock::swapRace()
{
    QFETCH(bool, victimLockFile);
    // Thousands of removals, and as many refusals of a folder the other side wrote into
    // meanwhile: their log lines would bury the test's own.
    QLoggingCategory::setFilterRules(
        QStringLiteral("zentrok.core.workfolder.info=false\nzentrok.core.workfolder.warning=false"));
    const auto restoreRules = qScopeGuard([] { QLoggingCategory::setFilterRules(QString()); });
    dir = std::make_unique<QTemporaryDir>();
    QVERIFY(dir->isValid());
    QVERIFY(makeVictim(victim(), victimLockFile));
    const auto victimBefore = folderSnapshot(victim());
    const QString raceFolder = out() + "/.zentrok-export-race01";
    QVERIFY(makeStaleFolder(raceFolder));
    const QByteArray race = QFile::encodeName(raceFolder);
    const QByteArray hold = QFile::encodeName(out() + "/hold");
    const QByteArray lock = race + "/" + QFile::encodeName(WorkFolderLock::fileName());

    // The other side: swaps the stale folder's name between the folder (marked, its lock
    // free) and a link to the user's folder, as fast as it can.
    std::atomic_bool stop{false};
    std::atomic_int swaps{0}, remade{0};
    std::thread swapper([&] {
        bool isFolder = true;
        const auto mark = [&] {
            const int fd = ::open(lock.constData(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
            if (fd >= 0)
                ::close(fd);
        };
        while (!stop) {
            if (isFolder) {
                if (::rename(race.constData(), hold.constData()) == 0 &&
                    ::symlink("../victim", race.constData()) == 0) {
                    isFolder = false;
                    ++swaps;
                } else if (errno == ENOENT && ::mkdir(race.constData(), 0700) == 0) {
                    mark(); // the clean-up removed it: a new one
                    ++remade;
                }
            } else if (::unlink(race.constData()) == 0 && ::rename(hold.constData(), race.constData()) == 0) {
                mark(); // the clean-up may have emptied it meanwhile
                isFolder = true;
            }
        }
    });

    // The clean-up, over and over, for ten seconds.
    QElapsedTimer clock;
    clock.start();
    int rounds = 0;
    while (clock.elapsed() < 10000) {
        WorkFolderLock::removeStaleFolders(out());
        ++rounds;
    }
    stop = true;
    swapper.join();
    qInfo() << rounds << "clean-ups," << swaps << "swaps to the link," << remade << "stale folders removed";

    QCOMPARE(folderSnapshot(victim()), victimBefore);
    QVERIFY(swaps > 0);
    QVERIFY(remade > 0);

    // A stale folder is still removed once it stays put.
    if (QFileInfo(raceFolder).isSymLink())
        QVERIFY(QFile::remove(raceFolder));
    QVERIFY(makeStaleFolder(raceFolder));
    QCOMPARE(WorkFolderLock::removeStaleFolders(out()), QStringList{raceFolder});
    QCOMPARE(folderSnapshot(victim()), victimBefore);
}

void TestWorkFolderLock::ownFolder_data()
{
    QTest::addColumn<QString>("swap"); // what takes the folder's name after it was made
    QTest::addColumn<bool>("removed");
    QTest::newRow("nothing: the folder goes") << "none" << true;
    QTest::newRow("a link to the user's folder") << "link" << false;
    QTest::newRow("the user's folder itself, moved there") << "other folder" << false;
    QTest::newRow("a link already when the folder is marked") << "link first" << false;
}

void TestWorkFolderLock::ownFolder()
{
    QFETCH(QString, swap);
    QFETCH(bool, removed);
    dir = std::make_unique<QTemporaryDir>();
    QVERIFY(dir->isValid());
    QVERIFY(makeVictim(victim(), false));
    const auto victimBefore = folderSnapshot(victim());
    const QString folder = out() + "/.zentrok-export-Own001";
    const QString moved = out() + "/moved";
    QVERIFY(QDir().mkpath(folder));

    WorkFolderLock lock;
    if (swap == "link first") {
        QVERIFY(QDir().rename(folder, moved));
        QVERIFY(QFile::link("../victim", folder));
        QVERIFY(!lock.acquire(folder));
    } else {
        QVERIFY(lock.acquire(folder));
        QVERIFY(writeFile(folder + "/export_cut.mov", "the output, moved out before the end"));
        QVERIFY(writeFile(folder + "/trip/temp1_main_0.mov", "segment"));
        QVERIFY(QFile::link(victim(), folder + "/trip/to-folder"));
        QVERIFY(QFile::link(victim() + "/clip000.mov", folder + "/to-file"));
    }
    // Someone who can write to the output folder moves the folder away and puts
    // something of the user's in its place.
    if (swap == "link" || swap == "other folder")
        QVERIFY(QDir().rename(folder, moved));
    if (swap == "link")
        QVERIFY(QFile::link("../victim", folder));
    if (swap == "other folder")
        QVERIFY(QDir().rename(victim(), folder));

    if (swap == "link" || swap == "other folder")
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression("was left: its name now stands for something else"));
    QCOMPARE(lock.removeFolder(), removed);
    QVERIFY(!lock.isHeld());
    QCOMPARE(folderSnapshot(swap == "other folder" ? folder : victim()), victimBefore);
    if (removed) {
        QVERIFY(!QFileInfo::exists(folder));
        QCOMPARE(QDir(out()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList());
    } else {
        // What stands at the name stays, and so does the folder that was moved away.
        QVERIFY(QFileInfo(folder).isSymLink() || QFileInfo(folder).isDir());
        QVERIFY(QFileInfo(moved).isDir());
    }
    // Nothing is marked any more: a second call touches nothing.
    QVERIFY(!lock.removeFolder());
    QCOMPARE(folderSnapshot(swap == "other folder" ? folder : victim()), victimBefore);
}

void TestWorkFolderLock::mountPoints_data()
{
    QTest::addColumn<QString>("removal");    // of a stale folder, or of a run's own
    QTest::addColumn<QString>("mountPoint"); // in the work folder; empty: the work folder's own name
    QTest::newRow("a folder mounted in a stale folder") << "stale"
                                                        << "trip";
    QTest::newRow("mounted deeper in a stale folder") << "stale"
                                                      << "trip/deeper";
    QTest::newRow("mounted at a stale folder's name") << "stale"
                                                      << "";
    QTest::newRow("a folder mounted in the run's own folder") << "own"
                                                              << "trip";
}

void TestWorkFolderLock::mountPoints()
{
    QFETCH(QString, removal);
    QFETCH(QString, mountPoint);
    dir = std::make_unique<QTemporaryDir>();
    QVERIFY(dir->isValid());
    // The user's folder, with a lock file: mounted at a work folder's name, it looks like
    // a stale one.
    QVERIFY(makeVictim(victim(), true));
    const auto victimBefore = folderSnapshot(victim());
    const QString folder = out() + "/.zentrok-export-Mount1";
    if (removal == "own")
        QVERIFY(writeFile(folder + "/export_cut.mov", "the output, moved out before the end"));
    else
        QVERIFY(makeStaleFolder(folder));
    const QString target = mountPoint.isEmpty() ? folder : folder + "/" + mountPoint;
    QVERIFY(QDir().mkpath(target));

    const MountChild run = runMountChild({removal, victim(), target, removal == "own" ? folder : out()});
    if (run.result == MountChild::NotPermitted)
        QSKIP(qPrintable("no bind mount in a mount namespace of its own is permitted here: " + run.message));
    QVERIFY2(run.result == MountChild::Ran, qPrintable(run.message));

    QCOMPARE(folderSnapshot(victim()), victimBefore);
    QCOMPARE(run.output, removal == "own" ? QByteArray("left\n") : QByteArray());
    QVERIFY(QFileInfo(target).isDir());
    QVERIFY2(run.log.contains("as it is: a file system or folder is mounted there"), run.log.constData());
}

QTEST_GUILESS_MAIN(TestWorkFolderLock)
#include "tst_workfolderlock.moc"
