/*
 * Checks that partnerFilePath turns the path of a front recording into that of its rear partner
 * and back. partner_data lists a path, a mode and the expected text, and partner runs once for
 * each row. Only strings are compared, so no recording has to exist, and an empty result means
 * that the name carries no usable mark.
 */
#include <QtTest>

#include "partnerfile.h"

class TestPartnerFile : public QObject
{
    Q_OBJECT

private slots:
    void partner_data();
    void partner();
};

void TestPartnerFile::partner_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("dotted");
    QTest::addColumn<QString>("expected");

    QTest::newRow("front to rear") << "/cam/REC_0001_F.MP4" << true << "/cam/REC_0001_R.MP4";
    QTest::newRow("rear to front") << "/cam/REC_0001_R.MP4" << true << "/cam/REC_0001_F.MP4";
    QTest::newRow("lower case") << "/cam/rec_0001_r.mp4" << true << "/cam/rec_0001_f.mp4";
    QTest::newRow("no mark") << "/cam/REC_0001.MP4" << true << "";
    QTest::newRow("empty") << "" << true << "";
    QTest::newRow("bare name") << "A_F.MP4" << true << "A_R.MP4";
    // Folder names are left alone, whatever marks they carry.
    QTest::newRow("marked folder") << "/CAM_FRONT/X_F.MP4" << true << "/CAM_FRONT/X_R.MP4";
    // The only "_F." stands in the folder part, so the file name X.MP4 has no mark.
    QTest::newRow("folder with dotted mark") << "/a_F.b/X.MP4" << true << "";
    QTest::newRow("folder CAM_F") << "/media/CAM_F/X_F.MP4" << true << "/media/CAM_F/X_R.MP4";
    // Front decides before rear: another "_R" in the name stays.
    QTest::newRow("front wins over rear") << "/c/A_R1_F.MP4" << true << "/c/A_R1_R.MP4";
    QTest::newRow("every undotted front mark") << "/c/CAR_FX_F.MP4" << true << "/c/CAR_RX_R.MP4";
    QTest::newRow("upper before lower") << "/c/a_f_F.MP4" << true << "/c/a_f_R.MP4";
    QTest::newRow("undotted needs dot") << "/c/A_F1.MP4" << true << "";
    // The same path as in the row above: without the dot rule, "_F" before the 1 counts.
    QTest::newRow("undotted mode") << "/c/A_F1.MP4" << false << "/c/A_R1.MP4";
    QTest::newRow("url text") << "file:///cam/A_F.MP4" << true << "file:///cam/A_R.MP4";
}

void TestPartnerFile::partner()
{
    QFETCH(QString, path);
    QFETCH(bool, dotted);
    QFETCH(QString, expected);
    QCOMPARE(partnerFilePath(path, dotted), expected);
}

QTEST_APPLESS_MAIN(TestPartnerFile)
#include "tst_partnerfile.moc"
