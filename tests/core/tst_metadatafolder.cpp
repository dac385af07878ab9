/*
 * Checks that the default metadata folder lies under the user's documents folder whatever the
 * working directory is, and which file names are accepted as trip files.
 */
#include <QtTest>

#include "metadatafolder.h"

class TestMetadataFolder : public QObject
{
    Q_OBJECT

private slots:
    void defaultPathIsBesideTheSettings();
    void tripFileNames_data();
    void tripFileNames();
};

void TestMetadataFolder::defaultPathIsBesideTheSettings()
{
    // The working directory belongs to the whole process. It is put back before the comparison,
    // since a failing check would return and leave it in the temporary folder.
    const QString before = QDir::currentPath();
    QTemporaryDir working;
    QVERIFY(QDir::setCurrent(working.path()));
    const QString path = MetadataFolder::defaultPath();
    QVERIFY(QDir::setCurrent(before));
    QCOMPARE(path, QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) +
                       QStringLiteral("/ZENTROK VIDEO PLAYER/Metadata"));
}

void TestMetadataFolder::tripFileNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("trip");
    QTest::newRow("date, time, .TXT") << "20240705091500.TXT" << true;
    QTest::newRow("camera suffix") << "20240705091500_F.TXT" << true;
    // Fourteen digits, an underscore and twelve more characters put .TXT at indexes 27 to 30,
    // counted from 0. The next name has one character more, ends at 31 and is refused.
    QTest::newRow(".TXT ending at character 30") << "20240705091500_012345678901.TXT" << true;
    QTest::newRow(".TXT ending beyond character 30") << "20240705091500_0123456789012.TXT" << false;
    QTest::newRow("lower-case extension") << "20240705091500.txt" << false;
    QTest::newRow("date with hyphens") << "2024-07-05091500.TXT" << false;
    QTest::newRow("letter in the time") << "2024070509150x.TXT" << false;
    QTest::newRow("no time") << "20240705.TXT" << false;
    QTest::newRow("other file") << "notes.txt" << false;
    QTest::newRow("empty") << "" << false;
}

void TestMetadataFolder::tripFileNames()
{
    QFETCH(QString, name);
    QFETCH(bool, trip);
    QCOMPARE(MetadataFolder::isTripFileName(name), trip);
}

QTEST_GUILESS_MAIN(TestMetadataFolder)
#include "tst_metadatafolder.moc"
