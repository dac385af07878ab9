// Picture label: selection frame, handle cursors and which presses reach the
// video widget underneath.
#include <QtTest>

#include "formlabelcustomer.h"
#include "overlaytesthelpers.h"

#include <QMouseEvent>

using namespace overlaytest;

namespace {

// Stands in for the video widget: records the presses that reach it.
class RecordingParent : public QWidget
{
public:
    QList<Qt::MouseButton> presses;

protected:
    void mousePressEvent(QMouseEvent *event) override { presses << event->button(); }
};

const QColor orange(0xF3, 0x98, 0x00);

bool isOrange(const QColor &c)
{
    return c.alpha() > 60 && near(c, orange, 12);
}

// Orange at (x, y) or at a pixel next to it (a 1-pixel antialiased line on
// whole coordinates covers two pixels half each).
bool orangeAt(const QImage &plain, int x, int y)
{
    for (int dy = -1; dy <= 0; ++dy)
        for (int dx = -1; dx <= 0; ++dx)
            if (isOrange(plain.pixelColor(x + dx, y + dy)))
                return true;
    return false;
}

} // namespace

class TestPictureOverlay : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void frameOfASelectedLabel();
    void pointerOverTheFrame_data();
    void pointerOverTheFrame();
    void pressSequence();
    void movesBeforeTheFramePaintedChangeNothing();

private:
    void press(Qt::MouseButton button, const QPoint &pos);
    void move(const QPointF &pos);
    void select();

    RecordingParent *m_parent = nullptr;
    FormLabelCustomer *m_label = nullptr;
};

void TestPictureOverlay::init()
{
    m_parent = new RecordingParent;
    m_parent->resize(400, 300);
    m_label = new FormLabelCustomer(m_parent);
    m_label->setObjectName(QStringLiteral("QLabelImage"));
    m_label->setStyleSheet(QStringLiteral("QLabel{background-color:#00000000}"));
    QPixmap picture(120, 120);
    picture.fill(Qt::transparent);
    m_label->setPixmap(picture);
    m_label->setGeometry(50, 40, 120, 120);
    m_parent->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_parent));
}

void TestPictureOverlay::cleanup()
{
    delete m_parent;
}

void TestPictureOverlay::press(Qt::MouseButton button, const QPoint &pos)
{
    QTest::mousePress(m_label, button, Qt::NoModifier, pos);
}

void TestPictureOverlay::move(const QPointF &pos)
{
    // Without a button, as mouse tracking delivers it.
    QMouseEvent event(QEvent::MouseMove, pos, m_label->mapToGlobal(pos.toPoint()), Qt::NoButton, Qt::NoButton,
                      Qt::NoModifier);
    QApplication::sendEvent(m_label, &event);
}

// Selects the label and paints it, as the first click on the screen does.
void TestPictureOverlay::select()
{
    press(Qt::LeftButton, QPoint(60, 60));
    QCOMPARE(m_label->getSelectState(), 1);
    renderWidget(m_label);
    QVERIFY(m_label->getHandlesValid());
}

void TestPictureOverlay::frameOfASelectedLabel()
{
    QVERIFY(allTransparent(renderWidget(m_label)));
    QVERIFY(!m_label->getHandlesValid());

    select();
    const QImage plain = renderWidget(m_label, "label_selected").convertToFormat(QImage::Format_ARGB32);
    // gx = gy = 57: lines run between the handles, e.g. the top edge from 13
    // to 57 and from 63 to 107 on y 10.
    for (const QPoint p : {QPoint(13, 10), QPoint(30, 10), QPoint(56, 10), QPoint(64, 10), QPoint(106, 10),
                           QPoint(30, 110), QPoint(10, 30), QPoint(110, 90)})
        QVERIFY2(orangeAt(plain, p.x(), p.y()), qPrintable(QString("%1,%2").arg(p.x()).arg(p.y())));
    // Handle squares: outlines of (7, 7)-(12, 12) ... with nothing inside.
    const QList<QPoint> corners = {{7, 7},  {7, 107},  {107, 7}, {107, 107},
                                   {57, 7}, {57, 107}, {7, 57},  {107, 57}};
    QCOMPARE(m_label->getHandlePoints(), corners);
    for (const QPoint &c : corners) {
        QVERIFY(orangeAt(plain, c.x(), c.y() + 3));     // left side
        QVERIFY(orangeAt(plain, c.x() + 5, c.y() + 3)); // right side
        QVERIFY(orangeAt(plain, c.x() + 3, c.y()));     // top side
        QCOMPARE(plain.pixelColor(c.x() + 3, c.y() + 3).alpha(), 0);
    }
    // Nothing outside the frame, nothing in the middle.
    QCOMPARE(plain.pixelColor(3, 3).alpha(), 0);
    QCOMPARE(plain.pixelColor(60, 60).alpha(), 0);
    QCOMPARE(plain.pixelColor(116, 60).alpha(), 0);
    // Every drawn pixel is the frame's orange.
    QVERIFY(pixelsWhere(plain, [](const QColor &c) { return c.alpha() > 60 && !isOrange(c); }).isEmpty());

    // Unselected again: no frame, and the handles no longer count.
    press(Qt::RightButton, QPoint(60, 60));
    QVERIFY(allTransparent(renderWidget(m_label)));
    QVERIFY(!m_label->getHandlesValid());
}

void TestPictureOverlay::pointerOverTheFrame_data()
{
    QTest::addColumn<QPointF>("pos");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<int>("code");
    QTest::newRow("border outside the inner box") << QPointF(3, 3) << int(Qt::SizeAllCursor) << 1;
    QTest::newRow("right border") << QPointF(114, 60) << int(Qt::SizeAllCursor) << 1;
    QTest::newRow("top-left handle") << QPointF(10, 10) << int(Qt::SizeFDiagCursor) << 2;
    QTest::newRow("bottom-right handle") << QPointF(110, 110) << int(Qt::SizeFDiagCursor) << 2;
    QTest::newRow("bottom-left handle") << QPointF(9, 112) << int(Qt::SizeBDiagCursor) << 3;
    QTest::newRow("top-right handle, far corner") << QPointF(113, 7) << int(Qt::SizeBDiagCursor) << 3;
    QTest::newRow("bottom middle handle") << QPointF(60, 110) << int(Qt::SizeVerCursor) << 4;
    QTest::newRow("top middle handle") << QPointF(63, 13) << int(Qt::SizeVerCursor) << 4;
    QTest::newRow("left middle handle") << QPointF(7, 60) << int(Qt::SizeHorCursor) << 5;
    QTest::newRow("right middle handle") << QPointF(112, 62) << int(Qt::SizeHorCursor) << 5;
    QTest::newRow("inside") << QPointF(60, 60) << int(Qt::ArrowCursor) << 0;
    QTest::newRow("just past a handle") << QPointF(14, 14) << int(Qt::ArrowCursor) << 0;
    QTest::newRow("rounded onto a handle") << QPointF(13.4, 12.5) << int(Qt::SizeFDiagCursor) << 2;
    QTest::newRow("halves round away") << QPointF(13.5, 10) << int(Qt::ArrowCursor) << 0;
}

void TestPictureOverlay::pointerOverTheFrame()
{
    QFETCH(QPointF, pos);
    QFETCH(int, cursor);
    QFETCH(int, code);
    select();
    QVERIFY(m_label->hasMouseTracking());
    move(pos);
    QCOMPARE(int(m_label->cursor().shape()), cursor);
    QCOMPARE(m_label->getHandleCode(), code);
}

void TestPictureOverlay::pressSequence()
{
    // First left click: selected, and the video widget sees nothing (no move).
    press(Qt::LeftButton, QPoint(60, 60));
    QCOMPARE(m_label->getSelectState(), 1);
    QVERIFY(m_label->hasMouseTracking());
    QVERIFY(m_parent->presses.isEmpty());
    renderWidget(m_label);

    // On a handle or in the border: the selection stays, nothing is passed on.
    for (const QPoint p : {QPoint(10, 10), QPoint(3, 60)}) {
        move(p);
        press(Qt::LeftButton, p);
        QCOMPARE(m_label->getSelectState(), 1);
        QVERIFY(m_parent->presses.isEmpty());
    }
    // Other buttons are kept too.
    press(Qt::MiddleButton, QPoint(60, 60));
    QCOMPARE(m_label->getSelectState(), 1);
    QVERIFY(m_parent->presses.isEmpty());

    // Second left press inside, off the handles: unselected, passed on (the
    // video widget starts moving the label), the cursor back to the arrow.
    move(QPoint(10, 10));
    QCOMPARE(m_label->cursor().shape(), Qt::SizeFDiagCursor);
    move(QPoint(60, 60));
    press(Qt::LeftButton, QPoint(60, 60));
    QCOMPARE(m_label->getSelectState(), 0);
    QVERIFY(!m_label->hasMouseTracking());
    QCOMPARE(m_parent->presses, QList<Qt::MouseButton>{Qt::LeftButton});

    // A right press on a selected label unselects it and is passed on; the
    // cursor a handle left is reset.
    select();
    move(QPoint(60, 110));
    QCOMPARE(m_label->cursor().shape(), Qt::SizeVerCursor);
    press(Qt::RightButton, QPoint(60, 110));
    QCOMPARE(m_label->getSelectState(), 0);
    QCOMPARE(m_label->cursor().shape(), Qt::ArrowCursor);
    QCOMPARE(m_parent->presses, (QList<Qt::MouseButton>{Qt::LeftButton, Qt::RightButton}));

    // Unselected, a right press goes on to the video widget as well.
    press(Qt::RightButton, QPoint(60, 60));
    QCOMPARE(m_label->getSelectState(), 0);
    QCOMPARE(m_parent->presses.size(), 3);
}

void TestPictureOverlay::movesBeforeTheFramePaintedChangeNothing()
{
    press(Qt::LeftButton, QPoint(60, 60)); // selected, not yet painted
    const Qt::CursorShape before = m_label->cursor().shape();
    move(QPoint(10, 10));
    QCOMPARE(m_label->getHandleCode(), 0);
    QCOMPARE(m_label->cursor().shape(), before);
    // A press now counts as inside: it unselects and is passed on.
    press(Qt::LeftButton, QPoint(10, 10));
    QCOMPARE(m_label->getSelectState(), 0);
    QCOMPARE(m_parent->presses.size(), 1);
}

QTEST_MAIN(TestPictureOverlay)
#include "tst_pictureoverlay.moc"
