// The overlay palette drawn offscreen: its rows and fills, the header, the
// data of a press (through the delegate's drag-data function, since a drag
// cannot be driven headless) and drops on the palette itself.
#include "artwork.h"
#include "watermarkdelegate.h"
#include "watermarkmodel.h"
#include "watermarkview.h"

#include <QDataStream>
#include <QIcon>
#include <QMimeData>
#include <QScrollBar>
#include <QtTest>

namespace {

const QColor unpressed(0x32, 0x32, 0x32);
// The alpha of 77 out of 255 lets about 70 percent of the base show through, so the colour on
// screen is that of pressedOverBase() and not this one.
const QColor pressedFill(46, 167, 224, 77);
const QColor base(255, 255, 255);
const QColor iconBlue(0x35, 0x3D, 0xF4);

// pressedFill laid over the view's base.
QColor pressedOverBase()
{
    const double a = pressedFill.alphaF();
    return QColor(qRound(pressedFill.red() * a + base.red() * (1 - a)),
                  qRound(pressedFill.green() * a + base.green() * (1 - a)),
                  qRound(pressedFill.blue() * a + base.blue() * (1 - a)));
}

// Compares channel by channel and ignores alpha. The tolerance takes up rounding in the painter's
// blending and is far smaller than the distances between the colours compared here.
bool near(const QColor &a, const QColor &b, int tolerance = 3)
{
    return qAbs(a.red() - b.red()) <= tolerance && qAbs(a.green() - b.green()) <= tolerance &&
           qAbs(a.blue() - b.blue()) <= tolerance;
}

struct Stream {
    QPixmap picture;
    QPoint offset;
};

// Reads in the order in which the drag data is written, picture before offset; swapping the two
// would garble both. If the format is absent, the result is a null pixmap and the point (0, 0).
Stream readStream(const QMimeData *mime)
{
    QByteArray bytes = mime->data(QStringLiteral("application/x-dnditemdata"));
    QDataStream stream(&bytes, QIODevice::ReadOnly);
    Stream s;
    stream >> s.picture >> s.offset;
    return s;
}

// Hand-made drag data in the palette's own format, picture first and then offset. The caller owns
// the returned object.
QMimeData *overlayMime()
{
    auto *mime = new QMimeData;
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream << QPixmap(4, 4) << QPoint(1, 2);
    mime->setData(QStringLiteral("application/x-dnditemdata"), bytes);
    mime->setText(QStringLiteral("mapWaterMark"));
    return mime;
}

} // namespace

// Every test gets a new view, because a press leaves traces in two places: the selected column in
// the view and the pressed cell in the model's record. Some tests send real mouse events, others
// call press() to get the drag data without a drag, and shot() with the pixel helpers checks what
// was painted.
class TestWatermarkView : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void modelRowsAndRoles();
    void freshPaletteFillsEveryCell();
    void pressHighlightsTheCellOfItsRow();
    void pressDataOfTheCellRows_data();
    void pressDataOfTheCellRows();
    void hitTestingAtCellBorders_data();
    void hitTestingAtCellBorders();
    void pressOnTheHeaderRow();
    void dropOnThePalette();
    void scrolledPaletteFollowsThePressedRow();

private:
    QStyleOptionViewItem optionFor(const QModelIndex &index) const;
    WatermarkDragData press(const QPoint &pos, int row);
    // Grabs the viewport rather than the view, so the picture uses the same coordinates as
    // visualRect().
    QImage shot() const { return m_view->viewport()->grab().toImage(); }
    QColor cellPixel(const QImage &image, int row, int column) const;
    QColor picturePixel(const QImage &image, int row, int column) const;

    WatermarkView *m_view = nullptr;
};

void TestWatermarkView::init()
{
    m_view = new WatermarkView;
    QPalette palette = m_view->palette();
    // A fixed white base makes the blended colours predictable, whatever the desktop's palette is.
    palette.setColor(QPalette::Base, base);
    m_view->setPalette(palette);
    // Without a frame the viewport covers the whole view. The rows need 60 + 133 + 133 = 326
    // pixels, which fit into the height of 340.
    m_view->setFrameShape(QFrame::NoFrame);
    // Tall enough for all three rows without scrolling.
    m_view->resize(401, 340);
    m_view->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_view));
}

void TestWatermarkView::cleanup()
{
    delete m_view;
    m_view = nullptr;
}

// Rebuilds by hand what the view would pass to its delegate: palette, font and state from the
// viewport, and the row's current rectangle, scrolling included.
QStyleOptionViewItem TestWatermarkView::optionFor(const QModelIndex &index) const
{
    QStyleOptionViewItem option;
    option.initFrom(m_view->viewport());
    option.rect = m_view->visualRect(index);
    return option;
}

// Asks the delegate for the drag data without starting a drag. The position is in viewport
// coordinates and the row is given separately, so callers must keep the two consistent. The call
// sets the view's selected column but does not store the pressed cell.
WatermarkDragData TestWatermarkView::press(const QPoint &pos, int row)
{
    const QModelIndex index = m_view->model()->index(row, 0);
    return m_view->watermarkDelegate()->dragData(pos, m_view->model(), optionFor(index), index);
}

// A pixel near the cell's top left corner, at x 2, 135 or 268 for columns 1 to 3. The picture of
// 120 pixels is centred in its cell of 133 and does not reach that far, so only the fill or the
// base shows.
QColor TestWatermarkView::cellPixel(const QImage &image, int row, int column) const
{
    const QRect rect = m_view->visualRect(m_view->model()->index(row, 0));
    return image.pixelColor(133 * (column - 1) + 2, rect.top() + 2);
}

QColor TestWatermarkView::picturePixel(const QImage &image, int row, int column) const
{
    const QRect rect = m_view->visualRect(m_view->model()->index(row, 0));
    // The anchors 66, 199 and 332 are the middles of the cells. Going 50 to the left stays inside
    // a picture that extends 60 to each side.
    const int anchorX = 66 + 133 * (column - 1);
    return image.pixelColor(anchorX - 50, rect.top() + 66);
}

void TestWatermarkView::modelRowsAndRoles()
{
    WatermarkModel *model = m_view->watermarkModel();
    QCOMPARE(model->rowCount(), 3);
    // The two cell rows are one record.
    QVERIFY(model->getItem(1));
    // The same pointer for both rows, so a press is stored once for the two of them and the row
    // has to be kept with the column.
    QCOMPARE(model->getItem(1), model->getItem(2));
    QVERIFY(model->getItem(0) != model->getItem(1));
    // Rows outside the range give null on either side instead of reading past the list.
    QVERIFY(!model->getItem(3));
    QVERIFY(!model->getItem(-1));

    const QModelIndex header = model->index(0, 0);
    const QModelIndex cells = model->index(2, 0);
    QCOMPARE(header.data(Qt::SizeHintRole).toSize(), QSize(400, 60));
    QCOMPARE(header.data(Qt::UserRole + 4).toBool(), true);
    QCOMPARE(header.data(Qt::UserRole + 1).toString(), QString());
    QCOMPARE(cells.data(Qt::SizeHintRole).toSize(), QSize(400, 133));
    QCOMPARE(cells.data(Qt::UserRole + 4).toBool(), false);
    // The three picture roles, one for each column, all hold the same path here.
    for (int role : {Qt::UserRole + 1, Qt::UserRole + 2, Qt::UserRole + 3})
        QCOMPARE(cells.data(role).toString(), QStringLiteral(":/image/ZENTROKStyle/adjustbar_4x_blue"));
    QCOMPARE(cells.data(Qt::UserRole + 5).toPoint(), QPoint(66, 0));
    QCOMPARE(cells.data(Qt::UserRole + 6).toPoint(), QPoint(199, 0));
    QCOMPARE(cells.data(Qt::UserRole + 7).toPoint(), QPoint(332, 0));
    // The state before any press: -1 for both values, which matches no row or column.
    QVariantMap fresh{{"column", -1}, {"row", -1}};
    QCOMPARE(cells.data(Qt::UserRole + 8).toMap(), fresh);
    QVERIFY(!cells.data(Qt::UserRole + 9).isValid());
    QVERIFY(!cells.data(Qt::DisplayRole).isValid());
    QVERIFY(!model->data(QModelIndex(), Qt::SizeHintRole).isValid());

    // The click role only travels: nothing is stored, no change is announced.
    QSignalSpy clicks(model, &WatermarkModel::clickEvent);
    QSignalSpy changes(model, &QAbstractItemModel::dataChanged);
    // Returns true although nothing is stored. The data goes out through clickEvent, which the
    // view uses to set its selected column, while the stored cell keeps its initial values.
    QVERIFY(model->setData(cells, QVariantMap{{"column", 2}}, Qt::UserRole + 9));
    QCOMPARE(clicks.count(), 1);
    QCOMPARE(clicks.at(0).at(0).toMap().value("column").toInt(), 2);
    QCOMPARE(m_view->getSelectedColumn(), 2);
    QCOMPARE(cells.data(Qt::UserRole + 8).toMap(), fresh);
    // Another role or an invalid index is refused and sends no signal, so the click count below is
    // still 1.
    QVERIFY(!model->setData(cells, QVariantMap{{"column", 1}}, Qt::EditRole));
    QVERIFY(!model->setData(QModelIndex(), QVariantMap{{"column", 1}}, Qt::UserRole + 9));
    QCOMPARE(clicks.count(), 1);
    QCOMPARE(changes.count(), 0);

    // A null record is ignored and adds no row.
    model->addItem(nullptr);
    QCOMPARE(model->rowCount(), 3);
}

void TestWatermarkView::freshPaletteFillsEveryCell()
{
    QCOMPARE(m_view->getStyleFolder(), QStringLiteral(":/image/ZENTROKStyle/"));
    QCOMPARE(m_view->getSelectedColumn(), 0);
    const QImage image = shot();
    // As long as no press is stored, all six cells carry the dark fill. After a press this
    // changes: only the pressed row keeps its fills.
    for (int row : {1, 2}) {
        for (int column = 1; column <= 3; ++column) {
            QVERIFY2(near(cellPixel(image, row, column), unpressed),
                     qPrintable(QString("%1/%2").arg(row).arg(column)));
            QVERIFY(near(picturePixel(image, row, column), iconBlue));
        }
    }

    // The header: "Speed" in white, 12 pixels, centred; no fill.
    const QRect header = m_view->visualRect(m_view->model()->index(0, 0));
    QCOMPARE(header.top(), 0);
    // Used for two passes. The first collects dark pixels and must find none, which leaves the
    // rectangle null for the second. The dark cell fill has a lightness of 50, so it would be
    // caught here.
    QRect bright;
    for (int y = header.top(); y <= header.bottom(); ++y)
        for (int x = header.left(); x <= header.right(); ++x)
            if (image.pixelColor(x, y).lightness() < 128) // white text on a white base shows only as nothing
                bright |= QRect(x, y, 1, 1);
    QVERIFY2(bright.isEmpty(), "the header draws no fill");

    // Against a dark base the white text appears, centred.
    QPalette dark = m_view->palette();
    dark.setColor(QPalette::Base, Qt::black);
    m_view->setPalette(dark);
    const QImage darkImage = shot();
    for (int y = header.top(); y <= header.bottom(); ++y)
        for (int x = header.left(); x <= header.right(); ++x)
            if (darkImage.pixelColor(x, y).lightness() > 160)
                bright |= QRect(x, y, 1, 1);
    QVERIFY(!bright.isEmpty());
    // A range rather than one value, since the height of the letters depends on the font
    // installed.
    QVERIFY2(bright.height() <= 13 && bright.height() >= 7, qPrintable(QString::number(bright.height())));
    QVERIFY(qAbs(bright.center().x() - header.center().x()) <= 3);
    QVERIFY(qAbs(bright.center().y() - header.center().y()) <= 3);
}

void TestWatermarkView::pressHighlightsTheCellOfItsRow()
{
    // A real press: the delegate runs the drag (the offscreen platform ends it
    // at once), then the view reports the press and the cell is stored.
    const QRect row2 = m_view->visualRect(m_view->model()->index(2, 0));
    // x 300 falls into the third cell, which covers 267 to 399. The y is taken from the row's
    // rectangle, so it does not depend on the heights of the rows above.
    QTest::mousePress(m_view->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(300, row2.top() + 40));
    QTest::mouseRelease(m_view->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(300, row2.top() + 40));
    QCOMPARE(m_view->getSelectedColumn(), 3);
    QVariantMap stored{{"column", 3}, {"row", 2}};
    // Read through row 1 although row 2 was pressed, since both rows share the record.
    QCOMPARE(m_view->watermarkModel()->getItem(1)->cellMap, stored);

    const QImage image = shot();
    // In the pressed row the chosen cell gets the light blue and its neighbours the dark fill.
    QVERIFY(near(cellPixel(image, 2, 3), pressedOverBase()));
    QVERIFY(near(cellPixel(image, 2, 1), unpressed));
    QVERIFY(near(cellPixel(image, 2, 2), unpressed));
    for (int column = 1; column <= 3; ++column) {
        // Row 1 shows its pictures without any fill.
        QVERIFY(near(cellPixel(image, 1, column), base));
        QVERIFY(near(picturePixel(image, 1, column), iconBlue));
    }
}

void TestWatermarkView::pressDataOfTheCellRows_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QPoint>("pos");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QPoint>("offset");
    QTest::addColumn<QPoint>("hotSpot");
    // The offset is the position less the cell's anchor (66, 199 or 332, each with y 0). The hot
    // spot is x less the anchor plus 60, half the picture, and y divided by the row less 60, in
    // whole numbers. For row 2 at (350, 201): 350 - 332 + 60 = 78 and 201 / 2 - 60 = 40.
    QTest::newRow("row 1 map") << 1 << QPoint(100, 150) << "mapWaterMark" << QPoint(34, 150)
                               << QPoint(94, 90);
    QTest::newRow("row 2 map") << 2 << QPoint(100, 250) << "mapWaterMark" << QPoint(34, 250)
                               << QPoint(94, 65);
    QTest::newRow("row 1 dashboard") << 1 << QPoint(200, 100) << "dashboard" << QPoint(1, 100)
                                     << QPoint(61, 40);
    QTest::newRow("row 2 picture") << 2 << QPoint(350, 201) << "QLabelImage" << QPoint(18, 201)
                                   << QPoint(78, 40);
}

void TestWatermarkView::pressDataOfTheCellRows()
{
    QFETCH(int, row);
    QFETCH(QPoint, pos);
    QFETCH(QString, text);
    QFETCH(QPoint, offset);
    QFETCH(QPoint, hotSpot);

    const WatermarkDragData data = press(pos, row);
    QVERIFY(data.mimeData);
    QCOMPARE(data.mimeData->text(), text);
    QCOMPARE(data.hotSpot, hotSpot);
    const Stream s = readStream(data.mimeData.get());
    QCOMPARE(s.offset, offset);
    QCOMPARE(s.picture.size(), QSize(120, 120));
    // The picture in the stream has to be the one shown during the drag, pixel for pixel.
    QCOMPARE(s.picture.toImage(), data.picture.toImage());
    const QIcon icon = artworkIcon(QStringLiteral(":/image/ZENTROKStyle/adjustbar_4x_blue"));
    QCOMPARE(data.picture.toImage(), icon.pixmap(QSize(120, 120)).toImage());

    // Only the picture overlay carries its icon as image data; for the other two the text alone
    // names what is dragged.
    if (text == QLatin1String("QLabelImage")) {
        const QIcon carried = qvariant_cast<QIcon>(data.mimeData->imageData());
        QVERIFY(!carried.isNull());
        QCOMPARE(carried.pixmap(QSize(120, 120)).toImage(), data.picture.toImage());
    } else {
        QVERIFY(!data.mimeData->hasImage());
    }
    // The palette learns the column at once; the stored cell waits for the
    // end of the drag.
    QCOMPARE(m_view->getSelectedColumn(), WatermarkDelegate::columnAt(pos.x()));
    // Still -1, because dragData() does not write the record. Storing belongs to the view's
    // handling of a press, once the drag is over.
    QCOMPARE(m_view->watermarkModel()->getItem(1)->cellMap.value("row").toInt(), -1);
}

void TestWatermarkView::hitTestingAtCellBorders_data()
{
    QTest::addColumn<int>("x");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("column");
    QTest::newRow("0") << 0 << "mapWaterMark" << 1;
    // A cell includes its right border: 0 to 133 is the first, 134 to 266 the second and 267 to
    // 399 the third. The first is thus one pixel wider than the others.
    QTest::newRow("133 is still cell 1") << 133 << "mapWaterMark" << 1;
    QTest::newRow("134") << 134 << "dashboard" << 2;
    QTest::newRow("266 is still cell 2") << 266 << "dashboard" << 2;
    QTest::newRow("267") << 267 << "QLabelImage" << 3;
    QTest::newRow("399") << 399 << "QLabelImage" << 3;
    // Reachable, since the view is 401 pixels wide. The column is 0, yet the text is that of the
    // third cell, because the text does not depend on a valid column.
    QTest::newRow("400 is no cell") << 400 << "QLabelImage" << 0;
}

void TestWatermarkView::hitTestingAtCellBorders()
{
    QFETCH(int, x);
    QFETCH(QString, text);
    QFETCH(int, column);
    QCOMPARE(WatermarkDelegate::columnAt(x), column);
    const WatermarkDragData data = press(QPoint(x, 100), 1);
    QCOMPARE(data.mimeData->text(), text);
    if (column == 0) {
        // No cell: no picture, an empty icon, the offset from (0, 0), and the
        // previous column stays.
        QVERIFY(data.picture.isNull());
        QVERIFY(qvariant_cast<QIcon>(data.mimeData->imageData()).isNull());
        // Without a cell there is no anchor to subtract, so the offset is the position itself.
        QCOMPARE(readStream(data.mimeData.get()).offset, QPoint(x, 100));
        QCOMPARE(m_view->getSelectedColumn(), 0);
    } else {
        QVERIFY(!data.picture.isNull());
        QCOMPARE(m_view->getSelectedColumn(), column);
    }
}

void TestWatermarkView::pressOnTheHeaderRow()
{
    // The header has no pictures: the drag carries an empty one, with the
    // text of the column under the pointer.
    WatermarkDragData data = press(QPoint(300, 20), 0);
    QCOMPARE(data.mimeData->text(), QStringLiteral("QLabelImage"));
    QVERIFY(data.picture.isNull());
    QVERIFY(qvariant_cast<QIcon>(data.mimeData->imageData()).isNull());
    // In the header the hot spot is the plain position, without the shift by half a picture used
    // in the cell rows.
    QCOMPARE(data.hotSpot, QPoint(300, 20));
    data = press(QPoint(10, 20), 0);
    QCOMPARE(data.mimeData->text(), QStringLiteral("mapWaterMark"));

    // After the drag the stored row is 0, which neither cell row matches: no
    // fill anywhere, the pictures remain.
    QTest::mousePress(m_view->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(10, 20));
    QVariantMap stored{{"column", 1}, {"row", 0}};
    QCOMPARE(m_view->watermarkModel()->getItem(1)->cellMap, stored);
    const QImage image = shot();
    for (int row : {1, 2})
        for (int column = 1; column <= 3; ++column) {
            // A stored row of 0 differs from the initial -1, so the dark fill of a fresh palette
            // does not come back either.
            QVERIFY(near(cellPixel(image, row, column), base));
            QVERIFY(near(picturePixel(image, row, column), iconBlue));
        }
}

void TestWatermarkView::dropOnThePalette()
{
    // The events only borrow the data, so it is owned here and outlives both of them.
    std::unique_ptr<QMimeData> overlay(overlayMime());
    QMimeData foreign;
    // Carries the right text but not the palette's data format, which shows that the format
    // decides and the text does not.
    foreign.setText(QStringLiteral("mapWaterMark"));
    const QPoint pos(100, 100);

    QDragEnterEvent enter(pos, Qt::CopyAction | Qt::MoveAction, overlay.get(), Qt::LeftButton,
                          Qt::NoModifier);
    // Each event starts with the opposite of the expected answer, so the result can only come from
    // the view: refused here, accepted for the foreign data below.
    enter.setAccepted(false);
    QCoreApplication::sendEvent(m_view->viewport(), &enter);
    QVERIFY(enter.isAccepted());
    // Both copy and move are offered; the palette has to settle on copy.
    QCOMPARE(enter.dropAction(), Qt::CopyAction);

    QDropEvent drop(pos, Qt::CopyAction | Qt::MoveAction, overlay.get(), Qt::LeftButton, Qt::NoModifier);
    drop.setAccepted(false);
    QCoreApplication::sendEvent(m_view->viewport(), &drop);
    QVERIFY(drop.isAccepted());
    QCOMPARE(drop.dropAction(), Qt::CopyAction);
    // Nothing is created on the palette.
    QCOMPARE(m_view->watermarkModel()->rowCount(), 3);
    QCOMPARE(m_view->viewport()->findChildren<QWidget *>().size(), 0);

    QDragEnterEvent foreignEnter(pos, Qt::CopyAction, &foreign, Qt::LeftButton, Qt::NoModifier);
    foreignEnter.setAccepted(true);
    QCoreApplication::sendEvent(m_view->viewport(), &foreignEnter);
    QVERIFY(!foreignEnter.isAccepted());
}

void TestWatermarkView::scrolledPaletteFollowsThePressedRow()
{
    // In the editor the palette is 401 x 271: the rows scroll.
    m_view->resize(401, 271);
    // The scroll range is brought up to date with some delay after a resize, so it is waited for.
    // The rows need 326 pixels and only 271 are there.
    QTRY_VERIFY(m_view->verticalScrollBar()->maximum() > 0);
    m_view->verticalScrollBar()->setValue(m_view->verticalScrollBar()->maximum());
    // Asked after scrolling, because the rectangle moves with the contents. Unscrolled, the row
    // would begin at 60 + 133 = 193; a smaller value proves that the view has really moved.
    const QRect row2 = m_view->visualRect(m_view->model()->index(2, 0));
    QVERIFY(row2.top() < 193);
    QTest::mousePress(m_view->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(20, row2.top() + 20));
    // The row comes from the item under the pointer in the scrolled view, not from a fixed height
    // in the viewport.
    QCOMPARE(m_view->watermarkModel()->getItem(1)->cellMap.value("row").toInt(), 2);
    const QImage image = shot();
    // The fill has to follow the row to its scrolled place as well; x 20 is in the first cell.
    QVERIFY(near(cellPixel(image, 2, 1), pressedOverBase()));
    QVERIFY(near(cellPixel(image, 2, 2), unpressed));
}

QTEST_MAIN(TestWatermarkView)
#include "tst_watermarkview.moc"
