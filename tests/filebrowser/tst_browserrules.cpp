/*
 * Checks the small rules the file browser rests on: which names it lists or skips, how it words
 * sizes, which time it shows, and how it finds mount folders and joins paths. No window is opened,
 * and the mount root test supplies its own folder check, so results don't depend on the machine's
 * disks. Names and times are table driven: a slot ending in _data fills rows, and QtTest runs the
 * slot of the same name once per row. The other tests compare directly and share no state.
 */
#include <QtTest>

#include "browserrules.h"

using namespace BrowserRules;

class TestBrowserRules : public QObject
{
    Q_OBJECT

private slots:
    void videoNames_data();
    void videoNames();
    void deploymentFolders();
    void sizes();
    void listedTimes_data();
    void listedTimes();
    void mountRoots();
    void joining();
};

void TestBrowserRules::videoNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("listed");

    QTest::newRow("upper MP4") << "20190504_101112_F.MP4" << true;
    QTest::newRow("lower mp4") << "clip.mp4" << true;
    // Case matters by spelling: "MP4" and "mp4" are listed, the mix "Mp4" is not.
    QTest::newRow("mixed case Mp4") << "clip.Mp4" << false;
    QTest::newRow("mov") << "clip.mov" << true;
    QTest::newRow("transport stream") << "rec.TS" << true;
    QTest::newRow("QuickTime spelling") << "a.QuickTime" << true;
    QTest::newRow("mpeg-2") << "a.mpeg-2" << true;
    QTest::newRow("3gpp2") << "a.3GPP2" << true;
    QTest::newRow("text anywhere") << "x.mp4.part" << true;
    // The match is on text inside the name, not on the suffix: ".tsv" contains ".ts", as
    // "x.mp4.part" contains ".mp4".
    QTest::newRow("ts inside tsv") << "x.tsv" << true;
    QTest::newRow("text file") << "notes.txt" << false;
    QTest::newRow("no extension") << "MP4" << false;
    // A skipped text wins over a video ending: ".mp4" alone would list this name, "dll" takes it
    // out again.
    QTest::newRow("dll anywhere") << "dllcam.mp4" << false;
    QTest::newRow("transcoder") << "ffmpeg.exe.mp4" << false;
    QTest::newRow("web engine") << "QtWebEngineProcess.exe.MOV" << false;
    QTest::newRow("DLL upper case is not skipped") << "DLLcam.mp4" << true;
}

void TestBrowserRules::videoNames()
{
    QFETCH(QString, name);
    QFETCH(bool, listed);
    QCOMPARE(isListedVideoName(name), listed);
}

void TestBrowserRules::deploymentFolders()
{
    QVERIFY(isDeploymentFolderName(QStringLiteral("platforms")));
    QVERIFY(isDeploymentFolderName(QStringLiteral("translations")));
    // The whole name must match in exact case; neither a capital nor a shortened name counts.
    QVERIFY(!isDeploymentFolderName(QStringLiteral("Platforms")));
    QVERIFY(!isDeploymentFolderName(QStringLiteral("platform")));
}

void TestBrowserRules::sizes()
{
    // Whole mebibytes with the playlist's unit.
    QCOMPARE(sizeText(0), QStringLiteral("0MB"));
    QCOMPARE(sizeText(-1), QStringLiteral("0MB"));
    QCOMPARE(sizeText(999999), QStringLiteral("0MB"));
    // One byte short of a mebibyte still reads 0MB, so the size is cut down, not rounded, and the
    // unit is 1048576 bytes, not a million.
    QCOMPARE(sizeText(1048575), QStringLiteral("0MB"));
    QCOMPARE(sizeText(1048576), QStringLiteral("1MB"));
    QCOMPARE(sizeText(5242880), QStringLiteral("5MB"));
    // The 64-bit constant keeps the product from overflowing: 3 * 1024^3 is 3221225472, more than
    // a signed 32-bit int holds.
    QCOMPARE(sizeText(Q_INT64_C(3) * 1024 * 1024 * 1024), QStringLiteral("3072MB"));
}

void TestBrowserRules::listedTimes_data()
{
    QTest::addColumn<QDateTime>("birth");
    QTest::addColumn<QDateTime>("change");
    QTest::addColumn<QDateTime>("modified");
    QTest::addColumn<QDateTime>("listed");
    const QDateTime recorded(QDate(2026, 12, 14), QTime(8, 15, 0));
    const QDateTime copied(QDate(2027, 1, 3), QTime(19, 2, 41));
    // A default QDateTime is invalid and stands for a time the file system doesn't give.
    const QDateTime none;
    // In these rows the expected time is the earliest of the valid ones; with none valid the
    // result stays invalid.
    QTest::newRow("copied from a card: the recording's time") << copied << copied << recorded << recorded;
    QTest::newRow("written here: the birth time") << recorded << copied << copied << recorded;
    QTest::newRow("same second") << recorded << recorded << recorded << recorded;
    QTest::newRow("no birth time: change time") << none << recorded << copied << recorded;
    QTest::newRow("no birth time, copied") << none << copied << recorded << recorded;
    QTest::newRow("only a modification time") << none << none << recorded << recorded;
    QTest::newRow("nothing known") << none << none << none << none;
}

void TestBrowserRules::listedTimes()
{
    QFETCH(QDateTime, birth);
    QFETCH(QDateTime, change);
    QFETCH(QDateTime, modified);
    QFETCH(QDateTime, listed);
    QCOMPARE(listedFileTime(birth, change, modified), listed);
}

void TestBrowserRules::mountRoots()
{
    QStringList existing;
    // Captured by reference, so the folders added to the list below are seen by the same check.
    const auto isDir = [&existing](const QString &p) { return existing.contains(p); };

    QCOMPARE(mountRoot(QStringLiteral("ann"), isDir), QStringLiteral("/media"));
    existing = QStringList{QStringLiteral("/run/media/ann")};
    QCOMPARE(mountRoot(QStringLiteral("ann"), isDir), QStringLiteral("/run/media/ann"));
    existing << QStringLiteral("/media/ann");
    // With both folders present, /media/ann is preferred to /run/media/ann.
    QCOMPARE(mountRoot(QStringLiteral("ann"), isDir), QStringLiteral("/media/ann"));
    // An empty user name gives plain /media, whatever folders exist.
    QCOMPARE(mountRoot(QString(), isDir), QStringLiteral("/media"));
}

void TestBrowserRules::joining()
{
    QCOMPARE(joinPath(QStringLiteral("/home/ann/"), QStringLiteral("a.MP4")),
             QStringLiteral("/home/ann/a.MP4"));
    QCOMPARE(joinPath(QStringLiteral("/home/ann"), QStringLiteral("a.MP4")),
             QStringLiteral("/home/ann/a.MP4"));
    // A trailing backslash counts as a separator too, so no slash is put after it.
    QCOMPARE(joinPath(QStringLiteral("C:\\"), QStringLiteral("a.MP4")), QStringLiteral("C:\\a.MP4"));

    QVERIFY(isSameOrBelow(QStringLiteral("/h/Desktop"), QStringLiteral("/h/Desktop")));
    QVERIFY(isSameOrBelow(QStringLiteral("/h/Desktop/a/"), QStringLiteral("/h/Desktop")));
    QVERIFY(isSameOrBelow(QStringLiteral("/h/"), QStringLiteral("/h")));
    // A shared beginning is not enough: Desktop2 starts with the text Desktop but is a sibling,
    // not a folder below it.
    QVERIFY(!isSameOrBelow(QStringLiteral("/h/Desktop2"), QStringLiteral("/h/Desktop")));
    QVERIFY(!isSameOrBelow(QStringLiteral("/h/x"), QString()));
}

// Runs without an application object, as nothing here needs one.
QTEST_APPLESS_MAIN(TestBrowserRules)
#include "tst_browserrules.moc"
