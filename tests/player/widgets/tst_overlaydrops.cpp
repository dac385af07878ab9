// Overlay objects dropped on the video widget and moved on it.
#include <QtTest>

#include "formlabelcustomer.h"
#include "formmeterobject.h"
#include "mapwatermark.h"
#include "media/videooutput.h"
#include "videowidget.h"

#include <QDrag>
#include <QMimeData>

#include <functional>

namespace {

// Runs each drag the widget starts through a script instead of the platform,
// which under the offscreen platform would end every drag at once.
class ScriptedVideoWidget : public VideoWidget
{
public:
    using VideoWidget::VideoWidget;
    // Called directly: the application would route moves and drops only to
    // the target of an accepted drag entry of a real drag.
    using VideoWidget::dragEnterEvent;
    using VideoWidget::dragMoveEvent;
    using VideoWidget::dropEvent;
    // Plays the user's part during a drag: it sends moves and drops with the drag's data and
    // returns the action the drag ended with. It runs inside mousePress(), so it can work on the
    // test's locals by reference.
    std::function<Qt::DropAction(QDrag *)> script;
    // Counts drags even when no script is set, so a test can also show that a press started none.
    int drags = 0;

protected:
    // Without a script the drag ends at once with IgnoreAction, as if it had been released where
    // nothing accepts it.
    Qt::DropAction runDrag(QDrag *drag) override
    {
        ++drags;
        return script ? script(drag) : Qt::IgnoreAction;
    }
};

// Builds the data of an overlay drag. The stream holds the pixmap first and then, if given, the
// point; movePicture() reads a real drag in the same order. An empty kind leaves the text unset
// instead of setting an empty one. The result has no parent, so the caller owns it.
QMimeData *overlayData(const QString &kind, const QPixmap &pixmap, const QPoint *point = nullptr)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream << pixmap;
    if (point)
        stream << *point;
    auto *mime = new QMimeData;
    mime->setData(QStringLiteral("application/x-dnditemdata"), bytes);
    if (!kind.isEmpty())
        mime->setText(kind);
    return mime;
}

QPixmap picture(int w, int h)
{
    QPixmap pixmap(w, h);
    // A new QPixmap has undefined contents, so it is filled before it is streamed.
    pixmap.fill(Qt::red);
    return pixmap;
}

} // namespace

// Qt Test calls init() before each test function and each data row, and cleanup() after it. Every
// test therefore starts with a widget without overlays and may leave overlays and a script behind;
// the overlays are children of the widget and go with it.
class TestOverlayDrops : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void paletteDrop_data();
    void paletteDrop();
    void dropKeepsTheGrabOffset();
    void foreignDragsIgnored();
    void dropOfAMoveCreatesNothing();
    void movePicture();
    void pictureReleasedOutside();
    void moveDashboardKeepsOffset();
    void moveMap();
    void laterDragsMoveNothing();
    void pressBesideOverlaysStartsNoDrag();

private:
    bool enter(const QMimeData *mime, const QPoint &pos);
    bool moveTo(const QMimeData *mime, const QPoint &pos);
    bool drop(const QMimeData *mime, const QPoint &pos);
    QWidget *place(const QString &kind, const QPoint &pos, const QPixmap &pixmap = QPixmap());

    media::VideoOutput *m_output = nullptr;
    ScriptedVideoWidget *m_widget = nullptr;
};

void TestOverlayDrops::init()
{
    m_output = new media::VideoOutput;
    m_widget = new ScriptedVideoWidget(m_output);
    m_widget->resize(1200, 700);
    m_widget->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_widget));
}

void TestOverlayDrops::cleanup()
{
    // The widget was built on the output, so it goes first.
    delete m_widget;
    delete m_output;
}

// The event starts out unaccepted, so a true result can only come from the handler accepting it.
// moveTo() and drop() report in the same way.
bool TestOverlayDrops::enter(const QMimeData *mime, const QPoint &pos)
{
    QDragEnterEvent event(pos, Qt::CopyAction | Qt::MoveAction, mime, Qt::LeftButton, Qt::NoModifier);
    event.setAccepted(false);
    m_widget->dragEnterEvent(&event);
    return event.isAccepted();
}

bool TestOverlayDrops::moveTo(const QMimeData *mime, const QPoint &pos)
{
    QDragMoveEvent event(pos, Qt::CopyAction | Qt::MoveAction, mime, Qt::LeftButton, Qt::NoModifier);
    event.setAccepted(false);
    m_widget->dragMoveEvent(&event);
    return event.isAccepted();
}

bool TestOverlayDrops::drop(const QMimeData *mime, const QPoint &pos)
{
    QDropEvent event(pos, Qt::CopyAction | Qt::MoveAction, mime, Qt::LeftButton, Qt::NoModifier);
    event.setAccepted(false);
    m_widget->dropEvent(&event);
    return event.isAccepted();
}

// Drops an overlay as the palette would and returns the widget that objectTriggered reports, or
// null if none was created. No point is streamed, so the overlay lands 60 to the left of pos and
// 60 below it: a drop at (300, 200) gives (240, 260).
QWidget *TestOverlayDrops::place(const QString &kind, const QPoint &pos, const QPixmap &pixmap)
{
    QWidget *created = nullptr;
    auto connection = connect(m_widget, &VideoWidget::objectTriggered, this,
                              [&](QDropEvent *, QWidget *widget) { created = widget; });
    std::unique_ptr<QMimeData> mime(overlayData(kind, pixmap));
    drop(mime.get(), pos);
    // The lambda writes to a local variable, so it must not stay connected after the return.
    disconnect(connection);
    return created;
}

// Each row is dropped with the same 200 x 100 picture. Only the picture overlay takes its size
// from it; the map and the dashboard have sizes of their own.
void TestOverlayDrops::paletteDrop_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("size");
    QTest::newRow("picture") << "QLabelImage"
                             << "QLabelImage" << QSize(200, 100);
    QTest::newRow("map") << "mapWaterMark"
                         << "mapWaterMark_dashcam" << QSize(100, 80);
    QTest::newRow("dashboard") << "dashboard"
                               << "dashboard_dashcam" << QSize(790, 120);
}

void TestOverlayDrops::paletteDrop()
{
    QFETCH(QString, kind);
    QFETCH(QString, name);
    QFETCH(QSize, size);
    QList<QWidget *> created;
    QList<QPoint> dropPositions;
    connect(m_widget, &VideoWidget::objectTriggered, this, [&](QDropEvent *event, QWidget *widget) {
        created << widget;
        dropPositions << event->pos();
    });

    // The palette sends the picture alone: the point reads as (0, 0).
    std::unique_ptr<QMimeData> mime(overlayData(kind, picture(200, 100)));
    QVERIFY(enter(mime.get(), QPoint(300, 200)));
    QVERIFY(drop(mime.get(), QPoint(300, 200)));

    // A failed QCOMPARE leaves the test here, before at(0) could read from an empty list.
    QCOMPARE(created.size(), 1);
    QCOMPARE(dropPositions.value(0), QPoint(300, 200));
    QWidget *overlay = created.at(0);
    QVERIFY(overlay);
    QCOMPARE(overlay->parentWidget(), m_widget);
    QCOMPARE(overlay->objectName(), name);
    // The missing point stands for a grab offset of (60, -60), so the corner is (300 - 60, 200 +
    // 60).
    QCOMPARE(overlay->pos(), QPoint(240, 260));
    QCOMPARE(overlay->size(), size);
    QVERIFY(!overlay->isHidden());
    QVERIFY(overlay->testAttribute(Qt::WA_DeleteOnClose));

    if (kind == "QLabelImage") {
        auto *label = qobject_cast<FormLabelCustomer *>(overlay);
        QVERIFY(label);
        QCOMPARE(label->styleSheet(), QStringLiteral("QLabel{background-color:#00000000}"));
        QCOMPARE(label->pixmap(Qt::ReturnByValue).size(), QSize(200, 100));
    } else if (kind == "mapWaterMark") {
        QVERIFY(qobject_cast<MapWaterMark *>(overlay));
    } else {
        QVERIFY(qobject_cast<FormMeterObject *>(overlay));
        QVERIFY(overlay->findChild<QWidget *>("meterGridWidget_click"));
    }

    // Closing an overlay deletes it.
    QPointer<QWidget> guard(overlay);
    overlay->close();
    // WA_DeleteOnClose deletes through the event loop, so the guard clears some time after close()
    // has returned. The macro keeps events running until then.
    QTRY_VERIFY(guard.isNull());
}

void TestOverlayDrops::dropKeepsTheGrabOffset()
{
    // A point (x, y) in the data stands for the grab offset (x + 60, y - 60).
    const QPoint encoded(-50, 80);
    std::unique_ptr<QMimeData> mime(overlayData("QLabelImage", picture(40, 40), &encoded));
    QWidget *label = nullptr;
    connect(m_widget, &VideoWidget::objectTriggered, this, [&](QDropEvent *, QWidget *w) { label = w; });
    drop(mime.get(), QPoint(500, 300));
    QVERIFY(label);
    // The encoded (-50, 80) gives the offset (-50 + 60, 80 - 60) = (10, 20), which is taken off
    // the drop position.
    QCOMPARE(label->pos(), QPoint(500 - 10, 300 - 20));
}

void TestOverlayDrops::foreignDragsIgnored()
{
    int created = 0;
    connect(m_widget, &VideoWidget::objectTriggered, this, [&] { ++created; });
    QMimeData files;
    files.setUrls({QUrl::fromLocalFile("/tmp/clip_F.MP4")});
    // The text names a kind the widget knows, so a refusal can only be due to the missing overlay
    // format.
    files.setText("QLabelImage");
    QVERIFY(!enter(&files, QPoint(100, 100)));
    QVERIFY(!moveTo(&files, QPoint(110, 100)));
    QVERIFY(!drop(&files, QPoint(120, 100)));
    QCOMPARE(created, 0);
    QVERIFY(m_widget->findChildren<FormLabelCustomer *>().isEmpty());
}

void TestOverlayDrops::dropOfAMoveCreatesNothing()
{
    int created = 0;
    connect(m_widget, &VideoWidget::objectTriggered, this, [&] { ++created; });
    // Counted before the first drop, so that the last check covers all three drops together.
    const int children = m_widget->children().size();
    std::unique_ptr<QMimeData> mime(overlayData(QString(), QPixmap()));
    QVERIFY(drop(mime.get(), QPoint(100, 100)));
    // Like the drop without a kind, one with an unknown kind is accepted but creates nothing.
    std::unique_ptr<QMimeData> unknown(overlayData("speedometer", QPixmap()));
    QVERIFY(drop(unknown.get(), QPoint(100, 100)));
    // Garbage instead of a picture and a point: an empty picture overlay, no failure.
    QMimeData garbage;
    garbage.setData("application/x-dnditemdata", QByteArray("\xff\xff\xff\x01garbage", 11));
    garbage.setText("QLabelImage");
    QVERIFY(drop(&garbage, QPoint(100, 100)));
    QCOMPARE(created, 1);
    QCOMPARE(m_widget->children().size(), children + 1);
}

// Follows one drag from press to drop. The press at (250, 270) lies (10, 10) inside the label at
// (240, 260), and the whole drag runs within mousePress(), so the results can be checked right
// after it.
void TestOverlayDrops::movePicture()
{
    QWidget *label = place("QLabelImage", QPoint(300, 200), picture(200, 100));
    QVERIFY(label);
    QCOMPARE(label->pos(), QPoint(240, 260));

    QPoint encoded;
    QSize carried;
    bool moveAccepted = false;
    m_widget->script = [&](QDrag *drag) {
        // The drag carries the picture and the grab offset, shifted for the drop.
        QByteArray bytes = drag->mimeData()->data("application/x-dnditemdata");
        QDataStream stream(&bytes, QIODevice::ReadOnly);
        QPixmap pixmap;
        stream >> pixmap >> encoded;
        carried = pixmap.size();
        // The 200 x 100 picture is centred on the cursor, which gives (500 - 100, 300 - 50) =
        // (400, 250).
        moveAccepted = moveTo(drag->mimeData(), QPoint(500, 300));
        // The drop lands on the widget the drag came from. It must not create a second label,
        // which the count at the end checks.
        drop(drag->mimeData(), QPoint(500, 300));
        return Qt::MoveAction;
    };
    QTest::mousePress(m_widget, Qt::LeftButton, {}, QPoint(250, 270));
    QCOMPARE(m_widget->drags, 1);
    QCOMPARE(carried, QSize(200, 100));
    // The shift is the reverse of the one a drop applies, so decoding (-50, 70) gives the grab
    // offset (10, 10) again.
    QCOMPARE(encoded, QPoint(10 - 60, 10 + 60));
    QVERIFY(moveAccepted);
    // Centred on the drag position, and kept there after the move.
    QCOMPARE(label->pos(), QPoint(400, 250));
    QCOMPARE(qobject_cast<QLabel *>(label)->pixmap(Qt::ReturnByValue).size(), QSize(200, 100));
    QVERIFY(!label->isHidden());
    QCOMPARE(m_widget->findChildren<FormLabelCustomer *>().size(), 1);
}

void TestOverlayDrops::pictureReleasedOutside()
{
    QWidget *label = place("QLabelImage", QPoint(300, 200), picture(200, 100));
    QVERIFY(label);
    m_widget->script = [&](QDrag *drag) {
        // A move over the widget comes first, so the checks show that IgnoreAction leaves the
        // label where the press found it, with its picture and visible.
        moveTo(drag->mimeData(), QPoint(900, 500));
        return Qt::IgnoreAction; // released outside the widget
    };
    QTest::mousePress(m_widget, Qt::LeftButton, {}, QPoint(250, 270));
    QCOMPARE(m_widget->drags, 1);
    QCOMPARE(label->pos(), QPoint(240, 260));
    QVERIFY(!label->isHidden());
    QCOMPARE(qobject_cast<QLabel *>(label)->pixmap(Qt::ReturnByValue).size(), QSize(200, 100));
}

void TestOverlayDrops::moveDashboardKeepsOffset()
{
    QWidget *meter = place("dashboard", QPoint(300, 200));
    QVERIFY(meter);
    QCOMPARE(meter->pos(), QPoint(240, 260));
    QVector<QPoint> seen;
    m_widget->script = [&](QDrag *drag) {
        for (const QPoint p : {QPoint(400, 300), QPoint(600, 450)}) {
            moveTo(drag->mimeData(), p);
            // Read after every move, because the overlay has to follow during the drag and not
            // just at its end. With the offset (30, 10), a move to (400, 300) gives (370, 290).
            seen << meter->pos();
        }
        // No drop is sent: MoveAction alone is enough for the last position to stay.
        return Qt::MoveAction;
    };
    // Pressed 30 to the right of and 10 below its top-left corner, on a text.
    QTest::mousePress(m_widget, Qt::LeftButton, {}, QPoint(270, 270));
    QCOMPARE(m_widget->drags, 1);
    QCOMPARE(seen, (QVector<QPoint>{QPoint(370, 290), QPoint(570, 440)}));
    QCOMPARE(meter->pos(), QPoint(570, 440));
}

void TestOverlayDrops::moveMap()
{
    QWidget *map = place("mapWaterMark", QPoint(300, 200));
    QVERIFY(map);
    map->resize(300, 300); // the remembered size, not the geometry, centres it
    m_widget->script = [&](QDrag *drag) {
        moveTo(drag->mimeData(), QPoint(500, 300));
        return Qt::MoveAction;
    };
    QTest::mousePress(m_widget, Qt::LeftButton, {}, QPoint(250, 270));
    QCOMPARE(m_widget->drags, 1);
    // The map was created 100 x 80, so its corner is (500 - 50, 300 - 40). Half of the new 300 x
    // 300 would give (350, 150).
    QCOMPARE(map->pos(), QPoint(450, 260));
}

void TestOverlayDrops::laterDragsMoveNothing()
{
    QWidget *label = place("QLabelImage", QPoint(300, 200), picture(200, 100));
    QWidget *meter = place("dashboard", QPoint(300, 500));
    QVERIFY(label && meter);
    m_widget->script = [](QDrag *) { return Qt::IgnoreAction; };
    QTest::mousePress(m_widget, Qt::LeftButton, {}, QPoint(250, 270));
    QCOMPARE(m_widget->drags, 1);
    // The dragged object is cleared when the drag ends. If it were kept, the palette drag below
    // could move it.
    QVERIFY(!m_widget->draggedObject());

    // A palette drag crossing the widget afterwards leaves placed objects alone.
    std::unique_ptr<QMimeData> mime(overlayData("mapWaterMark", QPixmap()));
    QVERIFY(enter(mime.get(), QPoint(10, 10)));
    QVERIFY(moveTo(mime.get(), QPoint(700, 600)));
    QCOMPARE(label->pos(), QPoint(240, 260));
    QCOMPARE(meter->pos(), QPoint(240, 560));

    // An overlay closed while it was the dragged object leaves no dangling use.
    m_widget->script = [&](QDrag *drag) {
        delete label;
        moveTo(drag->mimeData(), QPoint(500, 300));
        return Qt::MoveAction;
    };
    // The label still lies at (240, 260), so the same press finds it and starts the second drag.
    QTest::mousePress(m_widget, Qt::LeftButton, {}, QPoint(250, 270));
    QCOMPARE(m_widget->drags, 2);
    QCOMPARE(m_widget->findChildren<FormLabelCustomer *>().size(), 0);
}

void TestOverlayDrops::pressBesideOverlaysStartsNoDrag()
{
    place("QLabelImage", QPoint(300, 200), picture(200, 100));
    // The label covers x 240 to 439 and y 260 to 359, so this press misses it.
    QTest::mousePress(m_widget, Qt::LeftButton, {}, QPoint(1000, 50));
    QCOMPARE(m_widget->drags, 0);
    QVERIFY(!m_widget->draggedObject());
}

// The Q_OBJECT class is defined in this .cpp, so its moc output has to be included below it;
// without that the test does not link.
QTEST_MAIN(TestOverlayDrops)
#include "tst_overlaydrops.moc"
