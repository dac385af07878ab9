/*
 * Runs SettingsFile on real files in a temporary folder and compares the bytes on disk, the values
 * in VEXA_global::Parameter_Hash and the log lines. Most tests take the same path: loadParameter
 * reads the file and sets parameterCount, then setParameter checks what was read, fills or saves
 * Parameter_Hash and, where a check fails, puts the factory text in the file's place. The two
 * calls belong together in that order, because the count is kept in the object between them. init
 * and cleanup give each test and each data row a new folder, an empty hash and empty logs.
 */
#include <QtTest>

#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

#include "settingsfile.h"
#include "vexa_global.h"

namespace {

// One section line, then five lines made of an empty first cell, a key and a value, parted by tabs
// and ended by CR LF. That makes 18 + 13 + 15 + 9 + 18 + 26 = 99 bytes, the size factoryResource
// expects of the built-in text.
const QByteArray kFactory = "Menu Parameter\t\t\r\n"
                            "\tLanguage\t0\r\n"
                            "\tSpeed Unit\t1\r\n"
                            "\tDate\t0\r\n"
                            "\tAutomatically\t0\r\n"
                            "\tDashcamLocationSecond\t7\r\n";
// The same five values in the form flat() gives, sorted by key, so Automatically comes first
// although Language leads in the file.
const QString kFactoryValues = "Automatically=0;DashcamLocationSecond=7;Date=0;Language=0;Speed Unit=1";

// A settings file in this edition's form with the given values.
QByteArray settings(const char *lang, const char *speed = "1", const char *date = "0",
                    const char *autoplay = "0", const char *location = "7")
{
    // settings("0") equals kFactory. A row can spoil one argument and keep the defaults for the
    // rest, so that a reset can only come from that one value.
    return QByteArray("Menu Parameter\t\t\r\n\tLanguage\t") + lang + "\r\n\tSpeed Unit\t" + speed +
           "\r\n\tDate\t" + date + "\r\n\tAutomatically\t" + autoplay + "\r\n\tDashcamLocationSecond\t" +
           location + "\r\n";
}

QString flat(const QHash<QString, QString> &hash)
{
    QStringList pairs;
    for (auto it = hash.cbegin(); it != hash.cend(); ++it)
        pairs << it.key() + QLatin1Char('=') + it.value();
    // QHash has no fixed iteration order; without the sort, comparisons with literal strings could
    // fail from one run to the next.
    pairs.sort();
    return pairs.join(QLatin1Char(';'));
}

QByteArray readAll(const QString &path)
{
    QFile f(path);
    // The marker keeps a file that is missing or cannot be opened apart from an empty one, which
    // gives an empty array.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

void writeAll(const QString &path, const QByteArray &bytes)
{
    // Missing parent folders are made too, since init only chooses the name of m_folder and does
    // not create it.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(bytes), qint64(bytes.size()));
}

// Collects the log lines of the settings code; g_warnings: those at warning level.
QStringList g_log;
QStringList g_warnings;
// Installed as the process-wide message handler by init. A warning goes into both lists, so an
// empty g_log also means that there were no warnings, while messages of other categories are
// dropped.
void collect(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (qstrcmp(context.category, "zentrok.core") != 0)
        return;
    g_log << message;
    if (type == QtWarningMsg)
        g_warnings << message;
}

QDateTime modified(const QString &path)
{
    return QFileInfo(path).fileTime(QFileDevice::FileModificationTime);
}

// Gives a file an old modification time, so that any rewrite shows.
void age(const QString &path)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadWrite));
    QVERIFY(f.setFileTime(QDateTime(QDate(2001, 2, 3), QTime(4, 5, 6), Qt::UTC),
                          QFileDevice::FileModificationTime));
}

// A missing file and an empty one both lead to this line, with a size of 0.
const QString kNoKey = QStringLiteral("info.txt (0 bytes) has no \"Automatically\" setting.");
// In these tests the first figure equals parameterCount and the second the size of the hash handed
// to setParameter, filled-in factory values included. A file with three keys is therefore logged
// as 3 of 5.
const QString kCountLog = QStringLiteral("info.txt holds %1 valid settings of %2 read; 5 are expected.");

} // namespace

class TestSettingsFile : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void factoryResource();
    void defaultLocation();
    void checkStringisNumber_data();
    void checkStringisNumber();
    void missingFileAndFolderAreCreated();
    void startUp_data();
    void startUp();
    void savingChangesOnlyTheValues();
    void failedChecksKeepValuesReadInMemory();
    void unreadableFileChangesNothing();
    void missingFactoryText();
    void unchangedFileIsNotRewritten();
    void repairHolds();
    void readOnlyFileIsApplied();
    void readOnlyFileRefusesChanges();
    void saveFailureWarnsAndIsToldOnce();
    void brokenFileStaysWhenItCannotBeMoved();
    void brokenFileSurvivesAFullDisk();

private:
    // Made in init and deleted in cleanup; its destructor removes the folder from the disk with
    // everything in it.
    QTemporaryDir *m_dir = nullptr;
    QString m_folder;
    QtMessageHandler m_oldHandler = nullptr;
};

void TestSettingsFile::init()
{
    m_dir = new QTemporaryDir;
    QVERIFY(m_dir->isValid());
    // Two levels missing: the Documents folder may not exist either.
    m_folder = m_dir->path() + QStringLiteral("/Documents/ZENTROK VIDEO PLAYER");
    // With 11 languages the valid numbers run from 0 to 10, and the rows "highest language" and
    // "language 11" lie on either side of that limit.
    VEXA_global::languageCount = 11;
    // An empty hash makes the next setParameter a start-up, which takes over the file's values.
    // Entries left by another test would be saved into the file instead.
    VEXA_global::Parameter_Hash.clear();
    g_log.clear();
    g_warnings.clear();
    m_oldHandler = qInstallMessageHandler(collect);
}

void TestSettingsFile::cleanup()
{
    qInstallMessageHandler(m_oldHandler);
    // Read-only folders of a test become writable again, so that they can be removed.
    QFile::setPermissions(m_folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    delete m_dir;
    m_dir = nullptr;
}

void TestSettingsFile::factoryResource()
{
    QFile f(QStringLiteral(":/excel/parameter_ZENTROK.txt"));
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    QCOMPARE(bytes.size(), 99);
    QCOMPARE(bytes, kFactory);
}

void TestSettingsFile::defaultLocation()
{
    // Without arguments the object points into the real Documents folder. Only the path is
    // compared here, as a load or save would work on the user's own settings.
    SettingsFile file;
    QCOMPARE(file.filePath(), QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) +
                                  QStringLiteral("/ZENTROK VIDEO PLAYER/info.txt"));
}

void TestSettingsFile::checkStringisNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("number");
    // Empty text counts as a number, in line with the start-up row "empty value passes".
    QTest::newRow("empty") << QString() << true;
    QTest::newRow("zero") << "0" << true;
    QTest::newRow("leading zeros") << "007" << true;
    QTest::newRow("all digits") << "1234567890" << true;
    QTest::newRow("minus") << "-1" << false;
    QTest::newRow("plus") << "+1" << false;
    QTest::newRow("leading blank") << " 1" << false;
    QTest::newRow("trailing blank") << "1 " << false;
    QTest::newRow("decimal point") << "1.5" << false;
    QTest::newRow("letter") << "1a" << false;
    // Unicode classes this and the fullwidth 1 below as decimal digits, so QChar::isDigit() would
    // accept both. The check wants ASCII 0 to 9 only.
    QTest::newRow("arabic-indic digit") << QString(QChar(0x0661)) << false;
    QTest::newRow("fullwidth digit") << QString(QChar(0xFF11)) << false;
    QTest::newRow("digit then non-ascii") << QStringLiteral("1\u00e9") << false;
    QTest::newRow("nul") << QString(QChar(0)) << false;
}

void TestSettingsFile::checkStringisNumber()
{
    QFETCH(QString, text);
    QFETCH(bool, number);
    QCOMPARE(SettingsFile::checkStringisNumber(text), number);
}

void TestSettingsFile::missingFileAndFolderAreCreated()
{
    SettingsFile file(m_folder);
    // Constructing the object creates nothing on the disk; the folder is there once loadParameter
    // returns.
    QVERIFY(!QFileInfo::exists(m_folder));

    const QHash<QString, QString> read = file.loadParameter();
    QVERIFY(QFileInfo(m_folder).isDir());
    // The count covers valid entries found in the file. The five factory values returned in their
    // place do not raise it, so setParameter still sees that the file itself held none.
    QCOMPARE(file.parameterCount, 0);
    QCOMPARE(flat(read), kFactoryValues);

    file.setParameter(read);
    QCOMPARE(readAll(file.filePath()), kFactory);
    QCOMPARE(flat(VEXA_global::Parameter_Hash), kFactoryValues);
    QCOMPARE(g_log, QStringList({kNoKey, kCountLog.arg(0).arg(5)}));
    QVERIFY(g_warnings.isEmpty());
    // Nothing to keep from an absent file, and no temporary files left over.
    QCOMPARE(QDir(m_folder).entryList(QDir::Files | QDir::Hidden), QStringList{"info.txt"});

    // The next start finds a valid file and leaves it as it is.
    VEXA_global::Parameter_Hash.clear();
    g_log.clear();
    file.setParameter(file.loadParameter());
    QCOMPARE(file.parameterCount, 5);
    QCOMPARE(readAll(file.filePath()), kFactory);
    QVERIFY(g_log.isEmpty());
}

// Start-up: setParameter(loadParameter()) with an empty Parameter_Hash.
void TestSettingsFile::startUp_data()
{
    // For each row, count is parameterCount after the load, loaded is the returned hash in the
    // order of flat(), and log holds every line that load and save together may write.
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("loaded");
    QTest::addColumn<bool>("reset"); // file replaced by the factory text
    QTest::addColumn<QStringList>("log");

    const QStringList none;
    const QString notNumber = QStringLiteral("info.txt: the value of \"%1\" is not a number.");

    QTest::newRow("valid") << settings("3", "0", "2", "1", "0") << 5
                           << "Automatically=1;DashcamLocationSecond=0;Date=2;Language=3;Speed Unit=0"
                           << false << none;
    QTest::newRow("highest language")
        << settings("10") << 5 << "Automatically=0;DashcamLocationSecond=7;Date=0;Language=10;Speed Unit=1"
        << false << none;
    // Date 9 is kept as it is, whereas Speed Unit 5 and Automatically 2 further down reset the
    // file.
    QTest::newRow("date 9 passes") << settings("0", "1", "9") << 5
                                   << "Automatically=0;DashcamLocationSecond=7;Date=9;Language=0;Speed Unit=1"
                                   << false << none;
    QTest::newRow("empty value passes")
        << settings("0", "1", "") << 5
        << "Automatically=0;DashcamLocationSecond=7;Date=;Language=0;Speed Unit=1" << false << none;
    // LF alone is accepted, and since the bytes must stay the same, the line ends are not turned
    // into CR LF either.
    QTest::newRow("bare LF line ends")
        << QByteArray(settings("2")).replace("\r\n", "\n") << 5
        << "Automatically=0;DashcamLocationSecond=7;Date=0;Language=2;Speed Unit=1" << false << none;
    // Six entries but five different keys: the count stays 5, and the later 4 replaces the 2.
    QTest::newRow("duplicated language keeps the last")
        << QByteArray(settings("2")).append("\tLanguage\t4\r\n") << 5
        << "Automatically=0;DashcamLocationSecond=7;Date=0;Language=4;Speed Unit=1" << false << none;
    QTest::newRow("further cells ignored")
        << QByteArray(settings("1")).replace("Date\t0", "Date\t0\tnote") << 5
        << "Automatically=0;DashcamLocationSecond=7;Date=0;Language=1;Speed Unit=1" << false << none;

    // Range failures: loaded as they are, then the file is reset.
    QTest::newRow("speed unit 5") << settings("0", "5") << 5
                                  << "Automatically=0;DashcamLocationSecond=7;Date=0;Language=0;Speed Unit=5"
                                  << true << none;
    QTest::newRow("automatically 2")
        << settings("0", "1", "0", "2") << 5
        << "Automatically=2;DashcamLocationSecond=7;Date=0;Language=0;Speed Unit=1" << true << none;
    QTest::newRow("location 8") << settings("0", "1", "0", "0", "8") << 5
                                << "Automatically=0;DashcamLocationSecond=8;Date=0;Language=0;Speed Unit=1"
                                << true << none;

    // Number check.
    QTest::newRow("leading blank")
        << settings("0", " 1") << 5
        << "Automatically=0;DashcamLocationSecond=7;Date=0;Language=0;Speed Unit= 1" << true
        << QStringList{notNumber.arg("Speed Unit")};
    QTest::newRow("negative") << settings("0", "1", "-1") << 5
                              << "Automatically=0;DashcamLocationSecond=7;Date=-1;Language=0;Speed Unit=1"
                              << true << QStringList{notNumber.arg("Date")};
    // The count still reaches 5, so no factory values are filled in and -1 stays in the loaded
    // hash; the number check then meets the minus sign and the file is reset. Language 11 below
    // takes the other path: it is not counted, and a count of 4 brings in the factory values.
    QTest::newRow("negative language counts but is no number")
        << settings("-1") << 5 << "Automatically=0;DashcamLocationSecond=7;Date=0;Language=-1;Speed Unit=1"
        << true << QStringList{notNumber.arg("Language")};

    // Fewer than five valid entries: factory values replace the ones read.
    QTest::newRow("language 11") << settings("11", "0") << 4 << kFactoryValues << true
                                 << QStringList{"info.txt stores language 11; the last one is 10.",
                                                kCountLog.arg(4).arg(5)};
    const QByteArray threeKeys = "Menu Parameter\t\t\r\n\tLanguage\t2\r\n\tSpeed Unit\t0\r\n\tDate\t1\r\n";
    QTest::newRow("missing keys")
        << threeKeys << 3 << kFactoryValues << true
        << QStringList{
               QStringLiteral("info.txt (%1 bytes) has no \"Automatically\" setting.").arg(threeKeys.size()),
               kCountLog.arg(3).arg(5)};
    // Neither entry stands below a "Menu Parameter" line, so none is counted. The logged size is
    // 13 + 9 + 15 = 37 bytes.
    QTest::newRow("keys outside the section")
        << QByteArray("\tLanguage\t2\r\nOther\t\t\r\n\tSpeed Unit\t0\r\n") << 0 << kFactoryValues << true
        << QStringList{"info.txt (37 bytes) has no \"Automatically\" setting.", kCountLog.arg(0).arg(5)};
    // Too many entries fail as too few do. The five known keys get their factory values, so Speed
    // Unit 0 becomes 1, while Maps, Style and Mode keep what the file says.
    QTest::newRow("other edition with eight keys")
        << QByteArray(settings("1", "0")).append("\tMaps\t0\r\n\tStyle\t1\r\n\tMode\t0\r\n") << 8
        << "Automatically=0;DashcamLocationSecond=7;Date=0;Language=0;Maps=0;Mode=0;Speed Unit=1;Style=1"
        << true << QStringList{kCountLog.arg(8).arg(8)};
    // The length is given because the bytes include NULs; without it the array would end before
    // the first one, after two bytes.
    QTest::newRow("binary garbage") << QByteArray("\xff\xfe\x00\x01\tLanguage\x00\t\x80\x81\r\n\x00", 20) << 0
                                    << kFactoryValues << true
                                    << QStringList{"info.txt (20 bytes) has no \"Automatically\" setting.",
                                                   kCountLog.arg(0).arg(5)};
    QTest::newRow("empty file") << QByteArray() << 0 << kFactoryValues << true
                                << QStringList{kNoKey, kCountLog.arg(0).arg(5)};
}

void TestSettingsFile::startUp()
{
    QFETCH(QByteArray, content);
    QFETCH(int, count);
    QFETCH(QString, loaded);
    QFETCH(bool, reset);
    QFETCH(QStringList, log);

    SettingsFile file(m_folder);
    writeAll(file.filePath(), content);

    const QHash<QString, QString> read = file.loadParameter();
    QCOMPARE(file.parameterCount, count);
    QCOMPARE(flat(read), loaded);

    file.setParameter(read);
    QCOMPARE(readAll(file.filePath()), reset ? kFactory : content);
    // What was read is what the program runs with, even when the file is reset.
    QCOMPARE(flat(VEXA_global::Parameter_Hash), loaded);
    // The file's size is logged, never its content; nothing here is a failure to save.
    QCOMPARE(g_log, log);
    QVERIFY(g_warnings.isEmpty());
    QVERIFY(!file.saveFailed());

    // A replaced file is kept aside, and no temporary file stays behind.
    const bool kept = reset && !content.isEmpty();
    QCOMPARE(QFileInfo::exists(file.brokenCopyPath()), kept);
    if (kept)
        QCOMPARE(readAll(file.brokenCopyPath()), content);
    QCOMPARE(QDir(m_folder).entryList(QDir::Files | QDir::Hidden).size(), kept ? 2 : 1);
}

void TestSettingsFile::savingChangesOnlyTheValues()
{
    SettingsFile file(m_folder);
    // Extra sections, blank lines, mixed line ends: all must survive.
    const QByteArray original = "Header\tx\r\n"
                                "\r\n"
                                "Menu Parameter\t\t\r\n"
                                "\tLanguage\t0\r\n"
                                "\tSpeed Unit\t1\n"
                                "\tDate\t0\r\n"
                                "\tAutomatically\t0\r\n"
                                "\tDashcamLocationSecond\t7\r\n"
                                "Notes\tLanguage\t0 stays here too\r\n";
    writeAll(file.filePath(), original);

    file.setParameter(file.loadParameter()); // start-up fills Parameter_Hash
    QCOMPARE(readAll(file.filePath()), original);

    VEXA_global::Parameter_Hash.insert(QStringLiteral("Language"), QStringLiteral("3"));
    VEXA_global::Parameter_Hash.insert(QStringLiteral("Mode"), QStringLiteral("1")); // never written
    // Parameter_Hash is filled now, so this call is a save: Language 3 from memory replaces the 0
    // in the file. The load before it is still needed, as it sets the count that setParameter
    // checks.
    file.setParameter(file.loadParameter());

    QByteArray expected = original;
    expected.replace("Language\t0", "Language\t3"); // both occurrences, as the file holds them
    QCOMPARE(readAll(file.filePath()), expected);
    QCOMPARE(VEXA_global::Parameter_Hash.value(QStringLiteral("Language")), QStringLiteral("3"));
    QVERIFY(g_log.isEmpty());

    // A value that the next start would reject is never written: the file keeps its own
    // (and so never needs a repair), while memory holds the value it was given.
    VEXA_global::Parameter_Hash.insert(QStringLiteral("Speed Unit"), QStringLiteral("4"));
    VEXA_global::Parameter_Hash.insert(QStringLiteral("Date"), QStringLiteral("-2"));
    VEXA_global::Parameter_Hash.insert(QStringLiteral("DashcamLocationSecond"), QStringLiteral("5"));
    // The rejected values stay in memory, so the second round meets them again and must give the
    // same bytes: Language 3, Speed Unit 1 and Date 0 as before, with only the location changed
    // from 7 to 5.
    for (int i = 0; i < 2; ++i) {
        file.setParameter(file.loadParameter());
        QCOMPARE(readAll(file.filePath()), QByteArray(expected).replace("Second\t7", "Second\t5"));
    }
    QCOMPARE(VEXA_global::Parameter_Hash.value(QStringLiteral("Speed Unit")), QStringLiteral("4"));
    QVERIFY(!QFileInfo::exists(file.brokenCopyPath()));
}

void TestSettingsFile::failedChecksKeepValuesReadInMemory()
{
    SettingsFile file(m_folder);
    writeAll(file.filePath(), settings("2", "5"));
    // Memory says 6 and the file says 2. Because Speed Unit 5 fails its range check, the values
    // read replace those in memory, and Language ends up as 2.
    VEXA_global::Parameter_Hash.insert(QStringLiteral("Language"), QStringLiteral("6"));

    file.setParameter(file.loadParameter());
    QCOMPARE(readAll(file.filePath()), kFactory);
    QCOMPARE(flat(VEXA_global::Parameter_Hash),
             QStringLiteral("Automatically=0;DashcamLocationSecond=7;Date=0;Language=2;Speed Unit=5"));

    // Without a preceding load the count is unknown and the file is reset.
    SettingsFile fresh(m_folder);
    writeAll(file.filePath(), settings("4"));
    // parameterCount belongs to the object: file has counted five entries, while fresh still has
    // 0. So fresh turns down five good values, logs 0 valid settings of 5 read and resets the
    // file.
    fresh.setParameter(file.loadParameter());
    QCOMPARE(readAll(file.filePath()), kFactory);
    QVERIFY(g_log.contains(kCountLog.arg(0).arg(5)));
}

void TestSettingsFile::unreadableFileChangesNothing()
{
    SettingsFile file(m_folder);
    // A folder where the file should be: it can be neither read nor replaced.
    QVERIFY(QDir().mkpath(file.filePath()));

    const QHash<QString, QString> read = file.loadParameter();
    QCOMPARE(flat(read), kFactoryValues);
    file.setParameter(read);
    QCOMPARE(g_warnings.size(), 1);
    QVERIFY2(
        g_warnings[0].startsWith("The settings could not be saved: " + file.filePath() + " cannot be read"),
        qPrintable(g_warnings[0]));
    QVERIFY(file.saveFailed());
    // The factory values returned by the load are not taken over when something stands at the path
    // but cannot be read. In saveFailureWarnsAndIsToldOnce, where there is no file at all, they
    // are.
    QVERIFY(VEXA_global::Parameter_Hash.isEmpty());
    QVERIFY(QFileInfo(file.filePath()).isDir());
}

void TestSettingsFile::missingFactoryText()
{
    // The second argument replaces the path of the factory text. Nothing exists there, so the load
    // has no values to fall back on.
    SettingsFile file(m_folder, m_dir->path() + QStringLiteral("/no-such-factory.txt"));

    // Missing file and factory text: nothing to read, nothing crashes.
    const QHash<QString, QString> read = file.loadParameter();
    QVERIFY(read.isEmpty());
    file.setParameter(read);
    const QString noFactory =
        QStringLiteral("The factory settings %1 cannot be read.").arg(m_dir->path() + "/no-such-factory.txt");
    QVERIFY(g_log.contains(noFactory));
    // The file exists now but is empty; an absent one would give "<unreadable>".
    QCOMPARE(readAll(file.filePath()), QByteArray());

    // A range failure without the factory text keeps the written values.
    writeAll(file.filePath(), settings("1", "3"));
    VEXA_global::Parameter_Hash.clear();
    VEXA_global::Parameter_Hash.insert(QStringLiteral("Language"), QStringLiteral("5"));
    g_log.clear();
    // Speed Unit 3 is out of range and would normally bring back the factory text. As there is
    // none, the save goes on with the values in memory, and Language changes from 1 to 5.
    file.setParameter(file.loadParameter());
    QCOMPARE(g_log, QStringList{noFactory});
    // Keys missing from Parameter_Hash are written with an empty value.
    QCOMPARE(readAll(file.filePath()), settings("5", "", "", "", ""));
}

void TestSettingsFile::unchangedFileIsNotRewritten()
{
    SettingsFile file(m_folder);
    writeAll(file.filePath(), settings("3", "0", "2"));
    age(file.filePath());
    const QDateTime before = modified(file.filePath());

    // Start-up and a mode switch (a key the file does not keep): the text stays the same.
    file.setParameter(file.loadParameter());
    VEXA_global::Parameter_Hash.insert(QStringLiteral("Mode"), QStringLiteral("0"));
    file.setParameter(file.loadParameter());
    QCOMPARE(modified(file.filePath()), before);
    QVERIFY(!file.saveFailed());

    // A change is written.
    VEXA_global::Parameter_Hash.insert(QStringLiteral("Language"), QStringLiteral("4"));
    file.setParameter(file.loadParameter());
    QCOMPARE(readAll(file.filePath()), settings("4", "0", "2"));
    QVERIFY(modified(file.filePath()) > before);
}

void TestSettingsFile::repairHolds()
{
    // A rejected value is repaired once: the file gets the factory text, the old one is
    // kept aside, and the next save writes the values in memory except the rejected one.
    // Neither file changes again on later saves and starts.
    SettingsFile file(m_folder);
    const QByteArray bad = settings("2", "7");
    writeAll(file.filePath(), bad);
    for (int start = 0; start < 3; ++start) {
        // Emptying the hash stands for a new start of the program, which has only the file to go
        // by.
        VEXA_global::Parameter_Hash.clear();
        file.setParameter(file.loadParameter());
        // What the main window does next: the player mode's save.
        VEXA_global::Parameter_Hash.insert(QStringLiteral("Mode"), QStringLiteral("0"));
        // In the first round the hash holds Language 2 and Speed Unit 7, and the file holds the
        // factory text. The save writes the 2 but not the 7, so the factory's 1 stays and the
        // result is settings("2"). In later rounds the file already has this text.
        file.setParameter(file.loadParameter());
        QCOMPARE(readAll(file.filePath()), settings("2"));
        QCOMPARE(readAll(file.brokenCopyPath()), bad);
        // Both files are dated back once the repair is done. If the second or third round wrote
        // either of them, its date would no longer lie in 2001.
        if (start == 0) {
            age(file.filePath());
            age(file.brokenCopyPath());
        } else {
            QCOMPARE(modified(file.filePath()).date(), QDate(2001, 2, 3));
            QCOMPARE(modified(file.brokenCopyPath()).date(), QDate(2001, 2, 3));
        }
    }
    // A choice made afterwards is saved as usual.
    VEXA_global::Parameter_Hash.insert(QStringLiteral("Speed Unit"), QStringLiteral("0"));
    file.setParameter(file.loadParameter());
    QCOMPARE(readAll(file.filePath()), settings("2", "0"));
    QVERIFY(g_warnings.isEmpty());
}

void TestSettingsFile::readOnlyFileIsApplied()
{
    SettingsFile file(m_folder);
    const QByteArray content = settings("3", "0", "2", "1", "4");
    writeAll(file.filePath(), content);
    age(file.filePath());
    QVERIFY(QFile::setPermissions(file.filePath(), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    // The folder is locked as well, because a file can be replaced by renaming another one over
    // it, and that needs write permission for the folder rather than for the file.
    QVERIFY(QFile::setPermissions(m_folder, QFile::ReadOwner | QFile::ExeOwner));

    file.setParameter(file.loadParameter());
    QCOMPARE(flat(VEXA_global::Parameter_Hash),
             QStringLiteral("Automatically=1;DashcamLocationSecond=4;Date=2;Language=3;Speed Unit=0"));
    // Memory took its values from the file, so nothing has to be written, and a read-only file
    // alone is no failure.
    QVERIFY(!file.saveFailed());
    QVERIFY(g_log.isEmpty());
    QCOMPARE(readAll(file.filePath()), content);
    QCOMPARE(modified(file.filePath()).date(), QDate(2001, 2, 3));
}

void TestSettingsFile::readOnlyFileRefusesChanges()
{
    if (geteuid() == 0)
        QSKIP("Permissions do not stop the superuser; saveFailureWarnsAndIsToldOnce covers the failure.");
    SettingsFile file(m_folder);
    const QByteArray content = settings("3");
    writeAll(file.filePath(), content);
    QVERIFY(QFile::setPermissions(file.filePath(), QFile::ReadOwner));
    QVERIFY(QFile::setPermissions(m_folder, QFile::ReadOwner | QFile::ExeOwner));
    file.setParameter(file.loadParameter());
    QVERIFY(!file.saveFailed());

    VEXA_global::Parameter_Hash.insert(QStringLiteral("Language"), QStringLiteral("5"));
    file.setParameter(file.loadParameter());
    QVERIFY(file.saveFailed());
    QCOMPARE(g_warnings.size(), 1);
    QCOMPARE(readAll(file.filePath()), content);
    // The choice holds for the running program although the file keeps Language 3.
    QCOMPARE(VEXA_global::Parameter_Hash.value(QStringLiteral("Language")), QStringLiteral("5"));
    QVERIFY(file.takeSaveFailureNotice());
    QVERIFY(!file.takeSaveFailureNotice());
}

void TestSettingsFile::saveFailureWarnsAndIsToldOnce()
{
    // A folder that cannot exist: one of its parents is a regular file.
    writeAll(m_dir->path() + QStringLiteral("/Documents"), "not a folder");
    SettingsFile file(m_folder);
    // No save has been tried yet, so there is no failure to tell.
    QVERIFY(!file.takeSaveFailureNotice());

    file.setParameter(file.loadParameter());
    QVERIFY(file.saveFailed());
    QCOMPARE(g_warnings.size(), 1);
    QVERIFY2(g_warnings[0].startsWith("The settings could not be saved: " + file.filePath() +
                                      " cannot be written"),
             qPrintable(g_warnings[0]));
    // The values are used all the same.
    QCOMPARE(flat(VEXA_global::Parameter_Hash), kFactoryValues);

    // The user is told once; every failure is logged.
    QVERIFY(file.takeSaveFailureNotice());
    VEXA_global::Parameter_Hash.insert(QStringLiteral("Language"), QStringLiteral("2"));
    file.setParameter(file.loadParameter());
    QVERIFY(file.saveFailed());
    QCOMPARE(g_warnings.size(), 2);
    QVERIFY(!file.takeSaveFailureNotice());
}

void TestSettingsFile::brokenFileStaysWhenItCannotBeMoved()
{
    // The place of the kept copy is taken by a folder with a file in it.
    SettingsFile file(m_folder);
    const QByteArray bad = settings("1", "7");
    writeAll(file.filePath(), bad);
    // A rename cannot put a file in place of a folder, and the file inside keeps that folder from
    // being removed as an empty one.
    writeAll(file.brokenCopyPath() + QStringLiteral("/inside"), "x");

    file.setParameter(file.loadParameter());
    // The factory text is not written while the old content cannot be kept aside; otherwise that
    // content would be lost.
    QCOMPARE(readAll(file.filePath()), bad);
    QVERIFY(file.saveFailed());
    QCOMPARE(g_warnings.size(), 1);
    QCOMPARE(VEXA_global::Parameter_Hash.value(QStringLiteral("Speed Unit")), QStringLiteral("7"));
}

void TestSettingsFile::brokenFileSurvivesAFullDisk()
{
    // Room for the factory text but not for a copy of the broken file (a file size limit
    // stops every process, the superuser's too): the broken file is moved, not copied.
    SettingsFile file(m_folder);
    // 99 bytes of settings and 2008 bytes of notes make 2107, well over the limit of 500 set
    // below, while the factory text fits with its 99.
    const QByteArray bad = QByteArray(settings("1", "7")).append("Notes\t" + QByteArray(2000, 'n') + "\r\n");
    writeAll(file.filePath(), bad);

    const QHash<QString, QString> read = file.loadParameter();
    rlimit old{};
    QVERIFY(getrlimit(RLIMIT_FSIZE, &old) == 0);
    // A write beyond the limit raises SIGXFSZ, which ends the process by default. With the signal
    // ignored, the write fails with an error instead, much as on a full disk.
    const auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    // Only the soft limit is lowered. A process without privileges may raise it again up to the
    // hard limit, but could not undo a lowered hard limit.
    small.rlim_cur = 500;
    QVERIFY(setrlimit(RLIMIT_FSIZE, &small) == 0);
    file.setParameter(read);
    // Limit and signal handling are restored before the checks, since a failing QCOMPARE leaves
    // the function at once and would keep both in force for whatever runs next.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldSignal);

    QCOMPARE(readAll(file.brokenCopyPath()), bad);
    QCOMPARE(readAll(file.filePath()), kFactory);
    QVERIFY(!file.saveFailed());
}

QTEST_MAIN(TestSettingsFile)
#include "tst_settingsfile.moc"
