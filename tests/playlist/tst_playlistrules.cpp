/*
 * Pins the results of the PlaylistRules functions with fixed inputs and expected outputs, without
 * opening a window or a file. Most cases are table-driven: a slot ending in _data fills the rows,
 * then Qt Test calls the slot of the same name once for each row, and QFETCH reads the columns
 * back by name, so the column strings in both halves must agree. The early cases cover dates, file
 * names, sizes and durations, the last two cover column widths. No case leaves state behind for
 * another.
 */
#include <QtTest>

#include "playlistrules.h"

using namespace PlaylistRules;

class TestPlaylistRules : public QObject
{
    Q_OBJECT

private slots:
    void dateColumn_data();
    void dateColumn();
    void confirmation_data();
    void confirmation();
    void videoTest_data();
    void videoTest();
    void memberOrderAndKinds();
    void frontOfARearRow_data();
    void frontOfARearRow();
    void tripSums();
    void memberBoundary_data();
    void memberBoundary();
    void minimumWidths();
    void columnsFitTheTable_data();
    void columnsFitTheTable();
};

void TestPlaylistRules::dateColumn_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<QString>("cell");
    QTest::newRow("day-month-year") << 0 << "04-07-2019";
    QTest::newRow("month-day-year") << 1 << "07-04-2019";
    QTest::newRow("year-month-day") << 2 << "2019-07-04";
    // Formats 0 to 2 are the known ones; a number outside them gives an empty cell, not a default
    // layout.
    QTest::newRow("unknown format") << 7 << "";
}

void TestPlaylistRules::dateColumn()
{
    QFETCH(int, format);
    QFETCH(QString, cell);
    QCOMPARE(formatDate(QStringLiteral("2019-07-04"), format), cell);
    // The empty cell of the unknown format holds no date to convert, so that row is finished here.
    if (cell.isEmpty())
        return;
    // Every cell converts to every other format and back without loss.
    for (int to = 0; to < 3; ++to) {
        const QString other = convertDate(cell, format, to);
        QCOMPARE(other, formatDate(QStringLiteral("2019-07-04"), to));
        QCOMPARE(convertDate(other, to, format), cell);
    }
    // An unknown target format hands the cell back unchanged, whereas formatDate() answers an
    // unknown format with an empty string.
    QCOMPARE(convertDate(cell, format, 9), cell);
}

void TestPlaylistRules::confirmation_data()
{
    QTest::addColumn<QString>("current");
    QTest::addColumn<QString>("partner");
    QTest::addColumn<bool>("pair");
    QTest::newRow("front and rear") << "2020_0101_120000_F.MP4"
                                    << "2020_0101_120000_R.MP4" << true;
    QTest::newRow("rear and front") << "2020_0101_120000_R.MP4"
                                    << "2020_0101_120000_F.MP4" << true;
    QTest::newRow("lower-case marks") << "a_f.mp4"
                                      << "a_r.mp4" << true;
    // The two marks may be equal as long as the full names differ, so a pair is not strictly one
    // front and one rear file.
    QTest::newRow("same marker, other extension") << "X_F.MP4"
                                                  << "X_F.MOV" << true;
    QTest::newRow("same name") << "X_F.MP4"
                               << "X_F.MP4" << false;
    QTest::newRow("no underscore") << "2020F.MP4"
                                   << "2020R.MP4" << false;
    QTest::newRow("other recording") << "A_F.MP4"
                                     << "B_R.MP4" << false;
    // Something has to stand before the mark: here the part that would name the recording is
    // empty.
    QTest::newRow("marker at start") << "_F.MP4"
                                     << "_R.MP4" << false;
    // Upper or lower case is free for the mark itself, as in a_f and a_r above, but the part
    // before it must match exactly.
    QTest::newRow("letter case differs before marker") << "Ab_F.MP4"
                                                       << "ab_R.MP4" << false;
}

void TestPlaylistRules::confirmation()
{
    QFETCH(QString, current);
    QFETCH(QString, partner);
    QFETCH(bool, pair);
    QCOMPARE(confirmPair(current, partner), pair);
}

void TestPlaylistRules::videoTest_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("video");
    QTest::newRow("mp4") << "/c/A.MP4" << true;
    QTest::newRow("mov lower") << "/c/a.mov" << true;
    QTest::newRow("transport stream") << "/c/a.TS" << true;
    // The expected result is true because the test accepts ".ts" in the middle of a path, not just
    // at the end of the file name.
    QTest::newRow("text in .ts folder") << "/c/x.ts/readme.txt" << true;
    QTest::newRow("text") << "/c/readme.txt" << false;
    QTest::newRow("folder") << "/c/folder" << false;
}

void TestPlaylistRules::videoTest()
{
    QFETCH(QString, path);
    QFETCH(bool, video);
    QCOMPARE(isVideoPath(path), video);
}

void TestPlaylistRules::memberOrderAndKinds()
{
    QCOMPARE(memberKind("/c/A_F.MP4"), FrontMember);
    QCOMPARE(memberKind("/c/A_r.MP4"), RearMember);
    QCOMPARE(memberKind("/c/A.MP4"), UnmarkedMember);
    // A mark in a folder name does not make a file front or rear.
    QCOMPARE(memberKind("/cam_R.x/A_F.MP4"), FrontMember);
    QCOMPARE(memberKind("/cam_R.x/A.MP4"), UnmarkedMember);
    QVERIFY(!isMarked("/cam_F.x/A.MP4"));

    QVector<QStringList> rows;
    for (const char *path :
         {"/c/zz.MP4", "/c/B_R.MP4", "/c/aa.MP4", "/c/A_F.MP4", "/c/B_F.MP4", "/c/A_R.MP4"})
        rows.append({QString::fromLatin1(path).mid(3), QString::fromLatin1(path)});
    // Column 1 holds the full path that is sorted by; column 0 is the bare name, made by cutting
    // the three characters of "/c/".
    sortMembers(rows, 1);
    QStringList order;
    for (const QStringList &row : qAsConst(rows))
        order << row.at(0);
    // Each front file comes directly before its rear file, and the two unmarked names end up last.
    QCOMPARE(order, QStringList({"A_F.MP4", "A_R.MP4", "B_F.MP4", "B_R.MP4", "aa.MP4", "zz.MP4"}));
}

void TestPlaylistRules::frontOfARearRow_data()
{
    QTest::addColumn<QString>("pathText");
    QTest::addColumn<QString>("front");
    QTest::newRow("rear file") << "/card/A_R.MP4"
                               << "/card/A_F.MP4";
    QTest::newRow("lower-case mark") << "/card/a_r.mp4"
                                     << "/card/a_f.mp4";
    QTest::newRow("mark in the folder name only") << "/cam_R.1/A.MP4"
                                                  << "";
    QTest::newRow("folder name kept") << "/cam_R.1/A_R.MP4"
                                      << "/cam_R.1/A_F.MP4";
    QTest::newRow("front file") << "/card/A_F.MP4"
                                << "";
    QTest::newRow("unmarked") << "/card/A.MP4"
                              << "";
    // A trip row lists its members with a semicolon after each one, and the result keeps that
    // form, including the last semicolon.
    QTest::newRow("rear trip") << "/card/A_R.MP4;/card/B_R.MP4;"
                               << "/card/A_F.MP4;/card/B_F.MP4;";
    // One member that is not a rear file empties the whole result; B_F does not let A_R through on
    // its own.
    QTest::newRow("trip with a front member") << "/card/A_R.MP4;/card/B_F.MP4;"
                                              << "";
}

void TestPlaylistRules::frontOfARearRow()
{
    QFETCH(QString, pathText);
    QFETCH(QString, front);
    QCOMPARE(frontPathText(pathText), front);
}

void TestPlaylistRules::tripSums()
{
    QCOMPARE(sizeInMiB("150MB") + sizeInMiB("120MB"), 270);
    // A size text without digits adds nothing to the sum.
    QCOMPARE(sizeInMiB("MB"), 0);
    QCOMPARE(sumDurations({"00:03:00", "00:02:30"}), QTime(0, 5, 30));
    QCOMPARE(sumDurations({"00:59:30", "00:01:00"}), QTime(1, 0, 30));
    // The sum is a time of day, so it wraps at midnight: 23 h + 2 h = 25 h, which reads 01:00:00.
    QCOMPARE(sumDurations({"23:00:00", "02:00:00"}), QTime(1, 0, 0));
    QCOMPARE(sumDurations({"garbage", "00:00:10"}), QTime(0, 0, 10));
}

void TestPlaylistRules::memberBoundary_data()
{
    QTest::addColumn<QString>("durations");
    QTest::addColumn<QString>("start");
    QTest::addColumn<bool>("boundary");
    // The members end at 59:30 and at 59:30 + 01:00 = 1:00:30. The start text has minutes and
    // seconds only, so the second end is matched as 00:30. The value 01:00 is merely the length of
    // the second member and no boundary.
    const QString trip = QStringLiteral("00:59:30;00:01:00;");
    QTest::newRow("first member end") << trip << "59:30" << true;
    QTest::newRow("trip end, hours dropped") << trip << "00:30" << true;
    QTest::newRow("inside a member") << trip << "01:00" << false;
    QTest::newRow("single file") << ""
                                 << "00:00" << false;
    // The sum would reach 03:00 only if the part after the gap were counted, so false shows that
    // reading stops at the gap.
    QTest::newRow("stops at the first empty part") << "00:01:00;;00:02:00;"
                                                   << "03:00" << false;
}

void TestPlaylistRules::memberBoundary()
{
    QFETCH(QString, durations);
    QFETCH(QString, start);
    QFETCH(bool, boundary);
    QCOMPARE(isMemberBoundary(durations, start), boundary);
}

void TestPlaylistRules::minimumWidths()
{
    QCOMPARE(minimumColumnWidth(1, 1), 70);
    QCOMPARE(minimumColumnWidth(8, 4), 132);
    QCOMPARE(minimumColumnWidth(3, 0), 90);
    QCOMPARE(minimumColumnWidth(11, 3), 90);
    QCOMPARE(minimumColumnWidth(42, 2), 55);
    QCOMPARE(minimumColumnWidth(0, 5), 0);
}

void TestPlaylistRules::columnsFitTheTable_data()
{
    QTest::addColumn<QVector<int>>("widths");
    QTest::addColumn<int>("room");
    QTest::addColumn<QVector<int>>("fitted");
    // 1440x900: five pixels wider than the table less its scroll bar.
    QTest::newRow("a few pixels over")
        << QVector<int>{127, 83, 76, 78, 83} << 442 << QVector<int>{122, 83, 76, 78, 83};
    // The widths add up to 442, so nothing is taken away when the sum equals the room.
    QTest::newRow("exactly the room")
        << QVector<int>{122, 83, 76, 78, 83} << 442 << QVector<int>{122, 83, 76, 78, 83};
    QTest::newRow("narrower: left alone")
        << QVector<int>{100, 83, 76, 78, 83} << 442 << QVector<int>{100, 83, 76, 78, 83};
    // 3840x2160: the File column gives up 120 pixels.
    QTest::newRow("far over") << QVector<int>{626, 273, 249, 257, 273} << 1558
                              << QVector<int>{506, 273, 249, 257, 273};
    // The sum is 440, 140 over the room. Taking all of it from the first column would leave -20,
    // so the column stops at half of 120, and the result stays wider than the room.
    QTest::newRow("not under its smallest")
        << QVector<int>{120, 83, 76, 78, 83} << 300 << QVector<int>{60, 83, 76, 78, 83};
    QTest::newRow("none") << QVector<int>{} << 300 << QVector<int>{};
}

void TestPlaylistRules::columnsFitTheTable()
{
    QFETCH(QVector<int>, widths);
    QFETCH(int, room);
    QFETCH(QVector<int>, fitted);
    // The lower limit is half the first width, as an integer. The empty row needs the guard, since
    // at(0) on an empty vector is invalid.
    const int smallest = widths.isEmpty() ? 0 : widths.at(0) / 2;
    QCOMPARE(fitColumnWidths(widths, room, smallest), fitted);
}

// No application object is created, so a rule that came to need one could not be tested here. The
// moc include below is required because the Q_OBJECT class is defined in this source file.
QTEST_APPLESS_MAIN(TestPlaylistRules)
#include "tst_playlistrules.moc"
