// The share of the player page's width between its two columns.
#include "windowcolumns.h"

#include <QtTest>

class TestWindowColumns : public QObject
{
    Q_OBJECT

private slots:
    void columns_data()
    {
        // Sizes of the area below the menu bar.
        QTest::addColumn<int>("w");
        QTest::addColumn<int>("h");
        QTest::addColumn<int>("right");
        QTest::addColumn<int>("leftHeight");
        // The formula's own widths where they leave the right column 455 pixels or more.
        QTest::newRow("opening size") << 1200 << 675 << 455 << 675;
        QTest::newRow("1440x810") << 1440 << 810 << 557 << 810;
        QTest::newRow("1920x1080") << 1920 << 1080 << 762 << 1080;
        QTest::newRow("3840x2160") << 3840 << 2160 << 1583 << 2160;
        QTest::newRow("16:10 1440x878") << 1440 << 878 << 489 << 878;
        QTest::newRow("just 455 at 1250") << 1250 << 724 << 455 << 724;
        // Narrower by the formula: 455, and the left column of the tallest window that
        // keeps it.
        QTest::newRow("one pixel taller at 1250") << 1250 << 725 << 455 << 724;
        QTest::newRow("one pixel taller at 1200") << 1200 << 676 << 455 << 675;
        QTest::newRow("5:4 1280x1003") << 1280 << 1003 << 455 << 754;
        QTest::newRow("1200x979") << 1200 << 979 << 455 << 675;
        QTest::newRow("1200x829") << 1200 << 829 << 455 << 675;
        QTest::newRow("1200x747") << 1200 << 747 << 455 << 675;
        QTest::newRow("16:10 1280x779") << 1280 << 779 << 455 << 754;
        QTest::newRow("5:4 2560x2027") << 2560 << 2027 << 455 << 2021;
    }
    void columns()
    {
        QFETCH(int, w);
        QFETCH(int, h);
        QFETCH(int, right);
        QFETCH(int, leftHeight);
        const WindowColumns columns = windowColumns(w, h);
        QCOMPARE(columns.right, right);
        QCOMPARE(columns.leftHeight, leftHeight);
        QCOMPARE(MinimumRightColumn, 455);
    }

    void everyWidthKeepsTheMinimum()
    {
        // At every width from the minimum to 3840 and every height up to the width, the
        // right column has its minimum, and the left column's height is the window's or
        // the tallest whose formula gives the right column as much.
        for (int w = 1200; w <= 3840; w += 7) {
            for (int h = 675; h <= w; h += 13) {
                const WindowColumns c = windowColumns(w, h);
                QVERIFY2(c.right >= MinimumRightColumn, qPrintable(QStringLiteral("%1x%2").arg(w).arg(h)));
                QVERIFY(c.leftHeight <= h);
                if (c.leftHeight < h) {
                    QCOMPARE(c.right, MinimumRightColumn);
                    QCOMPARE(windowColumns(w, c.leftHeight).right, MinimumRightColumn);
                    QVERIFY(windowColumns(w, c.leftHeight + 1).leftHeight == c.leftHeight);
                }
            }
        }
    }
};

QTEST_MAIN(TestWindowColumns)
#include "tst_windowcolumns.moc"
