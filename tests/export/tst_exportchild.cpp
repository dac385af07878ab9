// Programs that end in the middle of an export (export_child running the fake
// transcoder): a killed one takes its transcoder along and leaves its work folder to
// the next export in that folder, which removes it and nothing else; one asked to end
// with SIGTERM cancels the export and removes its work folder itself.

#include "exportworkfolder.h"
#include "faketranscoder.h"
#include "workfolderlock.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

namespace {

// A zombie that no one reaps runs no more either.
bool processGone(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return true;
    const QByteArray text = stat.readAll();
    const int close = text.lastIndexOf(')');
    const char state = close >= 0 && close + 2 < text.size() ? text.at(close + 2) : 'X';
    return state == 'Z' || state == 'X';
}

qint64 readPid(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll().trimmed().toLongLong() : 0;
}

QStringList entries(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
}

} // namespace

class TestExportChild : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void killedProgramLeavesNoTranscoder();
    void terminationCancelsTheExport();

private:
    // Starts export_child on `output` and waits until its transcoder runs; returns the
    // transcoder's process id.
    qint64 startChild(QProcess &child, const QString &output);
    QString path(const QString &name) const { return m_dir->filePath(name); }
    QString out() const { return m_dir->filePath("out"); }

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<FakeTranscoder::Script> m_script;
};

void TestExportChild::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    QVERIFY(QDir().mkpath(out()));
    m_script = std::make_unique<FakeTranscoder::Script>(path("script.txt"));
    QVERIFY(m_script->write("output 100\npid " + path("pid") + "\nwait 120000\n"));
}

void TestExportChild::cleanup()
{
    m_script.reset();
    m_dir.reset();
}

qint64 TestExportChild::startChild(QProcess &child, const QString &output)
{
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    child.start(QStringLiteral(EXPORT_CHILD_PATH), {output, FakeTranscoder::program()});
    if (!child.waitForStarted(30000))
        return 0;
    (void)QTest::qWaitFor([&] { return QFile::exists(path("pid")) || child.state() == QProcess::NotRunning; },
                          30000);
    return child.state() == QProcess::Running ? readPid(path("pid")) : 0;
}

void TestExportChild::killedProgramLeavesNoTranscoder()
{
    QProcess child;
    const qint64 transcoder = startChild(child, out() + "/cut.mov");
    QVERIFY(transcoder > 0);
    QVERIFY(!processGone(transcoder));
    const QStringList work = entries(out());
    QCOMPARE(work.size(), 1);
    QVERIFY(work.first().startsWith(".zentrok-export-"));
    const QString running = out() + "/" + work.first();

    // An export that starts beside it meanwhile leaves the folder in use alone.
    {
        ExportWorkFolder other;
        QVERIFY(other.create(out() + "/other.mov"));
        QVERIFY(QFileInfo::exists(running + "/export_cut.mov"));
    }

    child.kill();
    QVERIFY(child.waitForFinished(30000));
    QTRY_VERIFY_WITH_TIMEOUT(processGone(transcoder), 30000);
    // What the killed run left: its folder with the staged part of the output.
    QVERIFY(QFileInfo::exists(running + "/export_cut.mov"));

    // Beside it: folders of other names, one of our name that was never marked as
    // ours, and a link to the stale folder.
    for (const QString &name : {QString("photos"), QString(".zentrok-export-1234567"),
                                QString(".zentrok-exportABCDEF"), QString(".zentrok-export-AbC123")})
        QVERIFY(QDir().mkpath(out() + "/" + name + "/inside"));
    QVERIFY(QFile::link(running, out() + "/.zentrok-export-link00"));
    // A pipe in place of the lock file: neither waited on nor taken for ours.
    QVERIFY(QDir().mkpath(out() + "/.zentrok-export-pipe00"));
    QCOMPARE(
        ::mkfifo(QFile::encodeName(out() + "/.zentrok-export-pipe00/" + WorkFolderLock::fileName()), 0600),
        0);

    ExportWorkFolder next;
    QVERIFY(next.create(out() + "/cut.mov"));
    QVERIFY(!QFileInfo::exists(running));
    const QStringList left = entries(out());
    for (const QString &name :
         {"photos", ".zentrok-export-1234567", ".zentrok-exportABCDEF", ".zentrok-export-AbC123"})
        QVERIFY2(left.contains(name), qPrintable(name));
    QVERIFY(QFileInfo(out() + "/.zentrok-export-link00").isSymLink());
    QVERIFY(QFileInfo::exists(out() + "/.zentrok-export-AbC123/inside"));
    QVERIFY(QFileInfo(next.path()).isDir());
}

void TestExportChild::terminationCancelsTheExport()
{
    QProcess child;
    const qint64 transcoder = startChild(child, out() + "/cut.mov");
    QVERIFY(transcoder > 0);
    QCOMPARE(entries(out()).size(), 1);

    child.terminate(); // SIGTERM
    QVERIFY(child.waitForFinished(30000));
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QCOMPARE(child.exitCode(), 0);
    QTRY_VERIFY_WITH_TIMEOUT(processGone(transcoder), 30000);
    QCOMPARE(entries(out()), QStringList());
}

QTEST_GUILESS_MAIN(TestExportChild)
#include "tst_exportchild.moc"
