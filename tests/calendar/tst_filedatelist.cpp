/*
 * Checks the list of one day's trips from the names it is given to the painted rows and the
 * signals it sends. Names passed to setItemContent become rows, a time header followed by the
 * trips of that minute, and the tests read them back through the model's roles. Mouse events sent
 * to the viewport then move the pressed and current marks, and a double click on a trip emits
 * selectedFile_trigger with its key. The helpers need a window that is already exposed, because
 * clicks and pixel checks take their coordinates from the view's row boxes. The last test also
 * works on a bare model and on a form that is not shown.
 */
#include <QtTest>

#include "filedatelistdelegate.h"
#include "filedatelistmodel.h"
#include "filedatelistview.h"
#include "formfiledatelistview.h"
#include "viewrender.h"

#include <memory>

namespace {

// The first two names differ in their seconds but share the minute 08:00, and the third falls in
// 08:15. That makes two headers and three trips, five rows in all.
const QStringList dayOne = {"20240528080000.TXT", "20240528080059.TXT", "20240528081500.TXT"};
const QStringList dayTwo = {"20240529120000.TXT"};

// The caller owns the form. It is null when the window does not get exposed in time, so each test
// verifies it before use.
std::unique_ptr<FormFileDateListView> shownList()
{
    auto form = std::make_unique<FormFileDateListView>();
    form->resize(456, 203);
    form->show();
    if (!QTest::qWaitForWindowExposed(form.get()))
        return nullptr;
    return form;
}

QVariant value(FileDateListView *view, int row, int role)
{
    return view->model()->index(row, 0).data(role);
}

// One flag per row, so comparing with a literal list checks the number of rows as well.
QList<bool> flags(FileDateListView *view, int role)
{
    QList<bool> list;
    for (int row = 0; row < view->model()->rowCount(); ++row)
        list << value(view, row, role).toBool();
    return list;
}

// The point is in viewport coordinates, which is why the clicks go to the viewport and not to the
// view.
QPoint centreOf(FileDateListView *view, int row)
{
    return view->visualRect(view->model()->index(row, 0)).center();
}

// A plain click comes first, as it does when a user double-clicks, so a trip chosen this way ends
// up both pressed and current.
void doubleClick(FileDateListView *view, int row)
{
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, centreOf(view, row));
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, centreOf(view, row));
}

// Every row painted by the real delegate.
QImage render(FileDateListView *view)
{
    // Black stands behind the rows, so a row without a background of its own shows black in the
    // image.
    return renderRows(view, Qt::black);
}

// Counts the pixels whose red, green and blue each lie within the tolerance of the colour. The
// tolerance lets smoothed edges of text and pictures count too.
int countPixels(const QImage &image, const QRect &area, const QColor &colour, int tolerance = 16)
{
    int n = 0;
    // Clipped to the image, because a pixel outside it has no valid colour. QRect's bottom and
    // right are the last pixels inside, hence the <= in both loops.
    const QRect clipped = area & image.rect();
    for (int y = clipped.top(); y <= clipped.bottom(); ++y) {
        for (int x = clipped.left(); x <= clipped.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            n += qAbs(c.red() - colour.red()) <= tolerance && qAbs(c.green() - colour.green()) <= tolerance &&
                 qAbs(c.blue() - colour.blue()) <= tolerance;
        }
    }
    return n;
}

} // namespace

// Each test builds its own form or model, so no marks or rows carry over from one test to the
// next.
class TestFileDateList : public QObject
{
    Q_OBJECT

private slots:
    void rowsOfADay();
    void oddNames();
    void pressHighlights();
    void doubleClickMakesCurrent();
    void stopForgetsTheTrip();
    void painting();
    void modelAndSizes();
};

void TestFileDateList::rowsOfADay()
{
    auto form = shownList();
    QVERIFY(form);
    FileDateListView *view = form->listView();
    form->setItemContent(dayOne);

    struct Row {
        bool header;
        const char *time;
        const char *name;
    };
    // A header carries the name of the first trip below it: the 08:15 header has the key
    // 20240528081500. The key is the file name without its last four characters.
    const Row expected[] = {{true, "08:00", "20240528080000"},
                            {false, "08:00", "20240528080000"},
                            {false, "08:00", "20240528080059"},
                            {true, "08:15", "20240528081500"},
                            {false, "08:15", "20240528081500"}};
    QCOMPARE(view->model()->rowCount(), 5);
    for (int row = 0; row < 5; ++row) {
        QCOMPARE(value(view, row, FileDateListModel::IsTimeHeaderRole).toBool(), expected[row].header);
        QCOMPARE(value(view, row, FileDateListModel::TimeTextRole).toString(),
                 QLatin1String(expected[row].time));
        QCOMPARE(value(view, row, FileDateListModel::FileNameRole).toString(),
                 QLatin1String(expected[row].name));
        QCOMPARE(value(view, row, Qt::SizeHintRole).toSize(),
                 expected[row].header ? QSize(390, 34) : QSize(390, 30));
        // Unlike the height hint, 34 for a header and 30 for a trip, this size is the same for
        // both kinds of row.
        QCOMPARE(value(view, row, FileDateListModel::SizeBRole).toSize(), QSize(449, 197));
        QCOMPARE(value(view, row, FileDateListModel::IsPressedRole).toBool(), false);
        QCOMPARE(value(view, row, FileDateListModel::IsCurrentRole).toBool(), false);
    }
    // The list at its initial size: header font 15 px, trip font 12 px.
    QCOMPARE(FileDateListDelegate::headerPixelSize(197), 15);
    QCOMPARE(FileDateListDelegate::tripPixelSize(197), 12);

    // A new day replaces the rows; no names leave the list empty.
    form->setItemContent(dayTwo);
    // A single trip still takes two rows, its header and itself.
    QCOMPARE(view->model()->rowCount(), 2);
    QCOMPARE(value(view, 1, FileDateListModel::FileNameRole).toString(), QStringLiteral("20240529120000"));
    form->setItemContent({});
    QCOMPARE(view->model()->rowCount(), 0);
}

void TestFileDateList::oddNames()
{
    auto form = shownList();
    QVERIFY(form);
    FileDateListView *view = form->listView();
    // The key drops the last four characters whatever they are, so "abc" gives an empty key and
    // "2024052808" gives "202405". The time comes from the ninth to twelfth characters of the full
    // name: "2024052808" has an hour but no minutes and shows "08:".
    form->setItemContent({"", "abc", "2024052808", "x.TXT", "20240528080000.txt", "20240528080000.TXT"});

    QStringList rows;
    for (int row = 0; row < view->model()->rowCount(); ++row)
        rows << QStringLiteral("%1|%2|%3")
                    .arg(value(view, row, FileDateListModel::IsTimeHeaderRole).toBool() ? "H" : "T",
                         value(view, row, FileDateListModel::TimeTextRole).toString(),
                         value(view, row, FileDateListModel::FileNameRole).toString());
    // A header starts whenever the time differs from that of the trip before. The time ":"
    // therefore gets a second header for "x.TXT", because "08:" stands between the two groups.
    const QStringList expected = {"H|:|",
                                  "T|:|",
                                  "T|:|",
                                  "H|08:|202405",
                                  "T|08:|202405",
                                  "H|:|x",
                                  "T|:|x",
                                  "H|08:00|20240528080000",
                                  "T|08:00|20240528080000",
                                  "T|08:00|20240528080000"};
    QCOMPARE(rows, expected);

    // They paint and can be chosen like any other row.
    QVERIFY(!view->viewport()->grab().isNull());
    render(view);
    QSignalSpy chosen(form.get(), &FormFileDateListView::selectedFile_trigger);
    // Row 6 is the trip row of "x.TXT"; row 5 is its header.
    doubleClick(view, 6);
    QCOMPARE(chosen.count(), 1);
    QCOMPARE(chosen.at(0).at(0).toString(), QStringLiteral("x"));
}

void TestFileDateList::pressHighlights()
{
    auto form = shownList();
    QVERIFY(form);
    FileDateListView *view = form->listView();
    form->setItemContent(dayOne);
    QSignalSpy chosen(form.get(), &FormFileDateListView::selectedFile_trigger);

    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, centreOf(view, 0)); // a header
    // A press on a header marks nothing, neither the header nor the trips below it.
    QCOMPARE(flags(view, FileDateListModel::IsPressedRole), QList<bool>({false, false, false, false, false}));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, centreOf(view, 2));
    // The pressed mark moves: at most one row has it, and a press on another trip takes it away
    // from the last.
    QCOMPARE(flags(view, FileDateListModel::IsPressedRole), QList<bool>({false, false, true, false, false}));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, centreOf(view, 4));
    QCOMPARE(flags(view, FileDateListModel::IsPressedRole), QList<bool>({false, false, false, false, true}));
    // The row box's edges count.
    const QRect box = view->visualRect(view->model()->index(1, 0));
    // QRect's bottomRight is the last pixel inside the box, so this press belongs to row 1 and
    // must not reach row 2.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, box.bottomRight());
    QCOMPARE(flags(view, FileDateListModel::IsPressedRole), QList<bool>({false, true, false, false, false}));

    // Single clicks only press a row. They neither choose a trip nor make one current.
    QCOMPARE(chosen.count(), 0);
    QCOMPARE(flags(view, FileDateListModel::IsCurrentRole), QList<bool>({false, false, false, false, false}));
}

void TestFileDateList::doubleClickMakesCurrent()
{
    auto form = shownList();
    QVERIFY(form);
    FileDateListView *view = form->listView();
    form->setItemContent(dayOne);
    QSignalSpy chosen(form.get(), &FormFileDateListView::selectedFile_trigger);

    doubleClick(view, 0); // a header
    QCOMPARE(chosen.count(), 0);

    doubleClick(view, 1);
    QCOMPARE(chosen.count(), 1);
    QCOMPARE(chosen.at(0).at(0).toString(), QStringLiteral("20240528080000"));
    // The view remembers the chosen key apart from the rows. That lets the mark come back when the
    // day is listed again after another one.
    QCOMPARE(view->selectedFileName, QStringLiteral("20240528080000"));
    QCOMPARE(flags(view, FileDateListModel::IsCurrentRole), QList<bool>({false, true, false, false, false}));
    QCOMPARE(flags(view, FileDateListModel::IsPressedRole), QList<bool>({false, true, false, false, false}));

    doubleClick(view, 4);
    QCOMPARE(chosen.count(), 2);
    QCOMPARE(flags(view, FileDateListModel::IsCurrentRole), QList<bool>({false, false, false, false, true}));

    // Another day, then this day again: the same trip is marked again.
    form->setItemContent(dayTwo);
    // The remembered trip is not among this day's rows, so nothing is marked.
    QCOMPARE(flags(view, FileDateListModel::IsCurrentRole), QList<bool>({false, false}));
    form->setItemContent(dayOne);
    QCOMPARE(flags(view, FileDateListModel::IsCurrentRole), QList<bool>({false, false, false, false, true}));

    // Stop clears the mark, now and when the day is listed again.
    emit form->stopTrigger();
    QCOMPARE(flags(view, FileDateListModel::IsCurrentRole), QList<bool>({false, false, false, false, false}));
    QVERIFY(view->selectedFileName.isEmpty());
    // Listing the day again shows that the remembered name is gone as well; clearing only the
    // row's flag would bring the mark back here.
    form->setItemContent(dayOne);
    QCOMPARE(flags(view, FileDateListModel::IsCurrentRole), QList<bool>({false, false, false, false, false}));
    // Neither relisting a day nor stopping emits a new choice: the count still stands at the two
    // double clicks on trips.
    QCOMPARE(chosen.count(), 2);
}

void TestFileDateList::stopForgetsTheTrip()
{
    // Stop means no current trip even while the list shows another, empty day.
    auto form = shownList();
    QVERIFY(form);
    FileDateListView *view = form->listView();
    form->setItemContent(dayOne);
    doubleClick(view, 2);
    QCOMPARE(view->selectedFileName, QStringLiteral("20240528080059"));
    form->setItemContent({});
    // There are no rows at this moment, so a stop that worked only by looking for the current row
    // would leave the name behind.
    emit form->stopTrigger();
    QVERIFY(view->selectedFileName.isEmpty());
    form->setItemContent(dayOne);
    QCOMPARE(flags(view, FileDateListModel::IsCurrentRole), QList<bool>({false, false, false, false, false}));
}

void TestFileDateList::painting()
{
    auto form = shownList();
    QVERIFY(form);
    FileDateListView *view = form->listView();
    form->setItemContent(dayOne);
    doubleClick(view, 2);                                                       // row 2: pressed and current
    // This press takes the pressed mark from row 2, which stays current. Row 2 is therefore
    // expected in the plain grey below, yet with the picture of the current trip.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, centreOf(view, 4)); // row 4: pressed
    const QImage image = render(view);

    const QColor blue(0x2e, 0xa7, 0xe0), orange(0xff, 0x96, 0x00), brown(0x70, 0x50, 0x23),
        plain(0x32, 0x32, 0x32), line(0x59, 0x57, 0x57);
    // The row boxes of the view serve as image coordinates, so these checks depend on the rows
    // being painted where visualRect puts them.
    auto box = [&](int row) { return view->visualRect(view->model()->index(row, 0)); };
    auto centreX = [&](int row) { return box(row).left() + box(row).width() / 2; };

    // Header: no background, blue time text and bike picture left of it.
    QCOMPARE(image.pixelColor(box(0).topLeft() + QPoint(3, 3)), QColor(Qt::black));
    // The picture's place is measured from the middle of the row: 44 pixels to its left and 10
    // below the top, 13 by 12 in size.
    const QRect headerBike(centreX(0) - 44, box(0).top() + 10, 13, 12);
    QVERIFY(countPixels(image, headerBike, blue) > 5);
    QVERIFY(countPixels(image, QRect(centreX(0) - 20, box(0).top(), 40, box(0).height()), blue) > 10);

    // Trip rows: brown when pressed last, else the list's grey; white names.
    QCOMPARE(image.pixelColor(box(1).topLeft() + QPoint(3, 3)), plain);
    QCOMPARE(image.pixelColor(box(4).topLeft() + QPoint(3, 3)), brown);
    QCOMPARE(image.pixelColor(box(2).topLeft() + QPoint(3, 3)), plain);
    QVERIFY(countPixels(image, QRect(centreX(1) - 40, box(1).top(), 80, box(1).height()), Qt::white, 30) >
            10);

    // Only the current trip carries the selected-bike picture.
    const QRect currentBike(centreX(2) - 74, box(2).top() + 10, 10, 9);
    QVERIFY(countPixels(image, currentBike, orange, 30) > 5);
    // The same area as in row 2, shifted to row 1. No orange here shows that the picture depends
    // on the row being current.
    const QRect otherBike(centreX(1) - 74, box(1).top() + 10, 10, 9);
    QCOMPARE(countPixels(image, otherBike, orange, 30), 0);

    // The line picture below every row.
    for (int row = 0; row < 5; ++row)
        QVERIFY(countPixels(image, QRect(box(row).left(), box(row).bottom(), box(row).width(), 1), line, 8) >
                box(row).width() / 2);
}

void TestFileDateList::modelAndSizes()
{
    FileDateListModel model;
    // A null item is ignored and adds no row.
    model.addItem(nullptr);
    QCOMPARE(model.rowCount(), 0);
    for (int i = 0; i < 3; ++i) {
        auto *item = new FileDateListItem;
        item->fileName = QString::number(i);
        model.addItem(item);
    }
    // Indexes just before the first and just after the last of three items both give null.
    QVERIFY(!model.getItem(-1));
    QVERIFY(!model.getItem(3));
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    model.deleteItem(1);
    // An index past the end removes nothing and sends no rowsRemoved, so the spy counts one
    // removal for the two calls.
    model.deleteItem(7);
    QCOMPARE(removed.count(), 1);
    QCOMPARE(model.rowCount(), 2);
    // The item after the deleted one moves up: "2" was at row 2 and is now at row 1.
    QCOMPARE(model.index(1, 0).data(FileDateListModel::FileNameRole).toString(), QStringLiteral("2"));
    // The model gives no text under the standard display role; the texts come from its own roles.
    QVERIFY(!model.index(0, 0).data(Qt::DisplayRole).isValid());
    QVERIFY(!model.data(model.index(5, 0), FileDateListModel::FileNameRole).isValid());

    QSignalSpy clicks(&model, &FileDateListModel::clickEvent);
    QSignalSpy doubles(&model, &FileDateListModel::clickDoubleEvent);
    // setData serves as a command here: role 262 emits clickEvent and 263 emits clickDoubleEvent,
    // the value being unused. Role 261 and an invalid index are refused and emit nothing.
    QVERIFY(model.setData(model.index(0, 0), QVariant(), 262));
    QVERIFY(model.setData(model.index(1, 0), QVariant(), 263));
    QVERIFY(!model.setData(model.index(1, 0), QVariant(), 261));
    QVERIFY(!model.setData(QModelIndex(), QVariant(), 262));
    QCOMPARE(clicks.count(), 1);
    QCOMPARE(doubles.count(), 1);
    QCOMPARE(doubles.at(0).at(0).toModelIndex().row(), 1);

    // setResize gives every row the list's reference size and the frame its size.
    FormFileDateListView form;
    form.setItemContent(dayOne);
    form.setResize(556, 303);
    // The list gets six pixels less than the frame each way: 556 x 303 becomes 550 x 297.
    for (int row = 0; row < 5; ++row)
        QCOMPARE(value(form.listView(), row, FileDateListModel::SizeBRole).toSize(), QSize(550, 297));
    QCOMPARE(form.findChild<QWidget *>("gridWidget")->size(), QSize(556, 303));
}

QTEST_MAIN(TestFileDateList)
#include "tst_filedatelist.moc"
