#include <QtTest>

#include "formlabelcustomer.h"
#include "formmeterobject.h"
#include "mapwatermark.h"

#include <QLabel>
#include <QTimer>

class TestOverlays : public QObject
{
    Q_OBJECT

private slots:
    void pictureSizeIsItsGeometry();
    void mapRemembersItsOwnSize();
    void dashboardResizes();
};

void TestOverlays::pictureSizeIsItsGeometry()
{
    QWidget canvas;
    auto *label = new FormLabelCustomer(&canvas);
    QCOMPARE(label->parentWidget(), &canvas);
    QVERIFY(label->text().isEmpty());
    QVERIFY(label->pixmap(Qt::ReturnByValue).isNull());
    label->setGeometry(10, 20, 200, 100);
    QCOMPARE(label->getSize(), QSize(200, 100));
}

void TestOverlays::mapRemembersItsOwnSize()
{
    QWidget canvas;
    auto *map = new MapWaterMark(&canvas);
    QCOMPARE(map->getSize(), QSize(100, 80));
    // No timer paces the map: the renderer moves it frame by frame.
    QVERIFY(map->findChildren<QTimer *>().isEmpty());
    // Geometry changes made by others do not change the remembered size.
    map->resize(300, 300);
    QCOMPARE(map->getSize(), QSize(100, 80));
    map->setResize(QSize(160, 120));
    QCOMPARE(map->getSize(), QSize(160, 120));
    QCOMPARE(map->size(), QSize(160, 120));
}

void TestOverlays::dashboardResizes()
{
    QWidget canvas;
    auto *meter = new FormMeterObject(&canvas);
    auto *click = meter->findChild<QWidget *>(QStringLiteral("meterGridWidget_click"));
    auto *back = meter->findChild<QWidget *>(QStringLiteral("gridWidget_back"));
    QVERIFY(click && back);
    // The video widget drags the parent of the click area: the dashboard itself.
    QCOMPARE(click->parentWidget(), meter);
    meter->setResize(QSize(790, 120));
    QCOMPARE(meter->size(), QSize(790, 120));
    QCOMPARE(meter->minimumSize(), QSize(790, 120));
    QCOMPARE(click->size(), QSize(790, 120));
    QCOMPARE(back->size(), QSize(790, 120));

    // A press anywhere on the dashboard finds the click area, not a text under it.
    meter->show();
    for (const QPoint p : {QPoint(5, 5), QPoint(395, 60), QPoint(780, 110)})
        QCOMPARE(meter->childAt(p), click);

    meter->setResize(QSize(395, 60));
    QCOMPARE(click->size(), QSize(395, 60));
    QCOMPARE(back->size(), QSize(395, 60));
    QCOMPARE(click->geometry().topLeft(), QPoint(0, 0));
}

QTEST_MAIN(TestOverlays)
#include "tst_overlays.moc"
