#include <QtTest>

#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMetaMethod>
#include <QMimeData>
#include <QPaintEngine>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTableWidget>
#include <QTemporaryDir>

#include <functional>
#include <utility>

#include "democard.h"
#include "drawntexts.h"
#include "filedialog_c.h"
#include "filenamedelegate.h"
#include "formlist.h"
#include "languagetable.h"
#include "playlistrules.h"
#include "vexa_global.h"

namespace {

FileInfo_t fileInfo(const QString &path, const QString &duration = QStringLiteral("00:01:00"),
                    const QString &size = QStringLiteral("100MB"),
                    const QString &resolution = QStringLiteral("1920x1080"))
{
    FileInfo_t info;
    info.fileName = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
    info.filePath = path;
    info.date = QStringLiteral("2019-07-04");
    info.sizeText = size;
    info.durationText = duration;
    info.resolution = resolution;
    return info;
}

// Records the names of every signal a FormList emits, in emission order.
class SignalLog : public QObject
{
    Q_OBJECT
public:
    explicit SignalLog(FormList *list) : list(list)
    {
        const QMetaObject *meta = list->metaObject();
        const QMetaMethod slot = metaObject()->method(metaObject()->indexOfSlot("record()"));
        for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
            if (meta->method(i).methodType() == QMetaMethod::Signal)
                connect(list, meta->method(i), this, slot);
        }
    }
    QStringList names;

public slots:
    void record() { names << QString::fromLatin1(list->metaObject()->method(senderSignalIndex()).name()); }

private:
    FormList *list;
};

// Stands for the transport bar: asks and keeps the answer it gets.
class CutFields : public QObject
{
    Q_OBJECT
public:
    QList<bool> answers;
signals:
    void checkGroupTime(QString timeStart, QString timeEnd);
public slots:
    void checkGroupTimeResult(bool isSameValue) { answers << isSameValue; }
};

// Stands for the main player: a list of several files is listed one file after
// another, the playlist told meanwhile that files are being added (as the player's
// addingFilesChanged does), and the player keeps the last file it listed. Every request
// the playlist makes is recorded.
class MainPlayerStandIn : public QObject
{
    Q_OBJECT
public:
    explicit MainPlayerStandIn(FormList *list) : list(list)
    {
        connect(list, &FormList::mediaFileTriggered, this, [this](const QList<QUrl> &urls) {
            requests << urls;
            if (urls.size() > 1 && !adding) {
                adding = true;
                this->list->onMainPlayerAdding(true);
            }
            queued += urls;
            if (!adding)
                held = urls.last().toLocalFile();
        });
    }
    // Describes the files given, in order, each listed in turn, and says when a list is
    // done.
    void finishList()
    {
        for (const QUrl &url : std::exchange(queued, {})) {
            held = url.toLocalFile();
            list->onCurrentPlay(held);
            list->onInsertList(fileInfo(held));
        }
        if (std::exchange(adding, false))
            list->onMainPlayerAdding(false);
    }
    QList<QList<QUrl>> requests;
    QString held; // the file the player holds

private:
    FormList *list;
    bool adding = false;
    QList<QUrl> queued;
};

QStringList fileNames(const QList<QUrl> &urls)
{
    QStringList names;
    for (const QUrl &url : urls)
        names << url.fileName();
    return names;
}

} // namespace

class TestFormList : public QObject
{
    Q_OBJECT

private:
    QTableWidget *table(FormList &l) { return l.fileTable; }
    QString cell(FormList &l, int row, int column) { return l.fileTable->item(row, column)->text(); }
    QStringList marks(FormList &l)
    {
        QStringList m;
        for (int row = 0; row < l.fileTable->rowCount(); ++row)
            m << cell(l, row, 0);
        return m;
    }
    void select(FormList &l, const QList<int> &rows)
    {
        l.fileTable->clearSelection();
        for (int row : rows)
            l.fileTable->selectionModel()->select(l.fileTable->model()->index(row, 0),
                                                  QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    void addFiles(FormList &l, const QStringList &paths)
    {
        for (const QString &path : paths)
            l.onInsertList(fileInfo(path));
    }
    // Lists files in the file table as onInsertList leaves a new row (its
    // cells, the row font), without its search of every listed path for each
    // new file, which would make a card of thousands slow to list here.
    void listRows(FormList &l, const QStringList &paths)
    {
        for (const QString &path : paths) {
            const FileInfo_t info = fileInfo(path);
            const QString cells[FormList::ColumnCount] = {
                QString(),
                info.fileName,
                PlaylistRules::formatDate(info.date, VEXA_global::dateFormat),
                info.sizeText,
                info.durationText,
                info.resolution,
                info.filePath,
                QString()};
            const int row = l.fileTable->rowCount();
            l.fileTable->insertRow(row);
            for (int column = 0; column < FormList::ColumnCount; ++column)
                l.fileTable->setItem(row, column, new QTableWidgetItem(cells[column]));
            l.applyRowFonts(row, false);
        }
    }
    // Paints the file table and compares each size its cut names were given
    // with the size worked out from scratch for the names listed. Empty when
    // they agree and the paint measured at most `measuredAtMost` names (any
    // number for -1); `size` is the size of the rows' font.
    QString paintCutNames(FormList &l, int measuredAtMost, int *size)
    {
        QTableWidget *t = l.fileTable;
        const auto *delegate =
            static_cast<FileNameDelegate *>(t->itemDelegateForColumn(FormList::FileColumn));
        const CutNameSizes &sizes = delegate->cutNameSizes();
        const int before = sizes.measurements();
        deliverQueued(); // the view's layout after the change, and its paint
        t->viewport()->grab();
        const int measured = sizes.measurements() - before;
        const QVector<CutNameSizes::Answer> answers = sizes.answers();
        if (answers.isEmpty())
            return QStringLiteral("no name was cut");
        QStringList names;
        for (int row = 0; row < t->rowCount(); ++row)
            names << cell(l, row, FormList::FileColumn);
        for (const CutNameSizes::Answer &answer : answers) {
            CutNameSizes scratch;
            scratch.reset(names);
            const int expected = scratch.pixelSize(answer.font, answer.width, t);
            if (answer.pixelSize != expected)
                return QStringLiteral("size %1 where all names give %2 (%3 px font, %4 px wide)")
                    .arg(answer.pixelSize)
                    .arg(expected)
                    .arg(answer.font.pixelSize())
                    .arg(answer.width);
            if (answer.font.weight() == l.fileTable->item(0, FormList::FileColumn)->font().weight())
                *size = answer.pixelSize;
        }
        if (measuredAtMost >= 0 && measured > measuredAtMost)
            return QStringLiteral("%1 names measured, at most %2 expected").arg(measured).arg(measuredAtMost);
        return QString();
    }

private slots:
    void initTestCase();
    void init();
    void rowsAndColumns();
    void dateFormatCycle();
    void duplicatePathAddsNothing_data();
    void duplicatePathAddsNothing();
    void removeCurrentRow();
    void removeKeepsIndexesOnSameFiles();
    void removeIdentifiesRowsByPath();
    void removeGroupRow();
    void clearList();
    void marksUseSymbolFont();
    void rowsHoldTheirMarksAndTexts_data();
    void rowsHoldTheirMarksAndTexts();
    void partnerRules_data();
    void partnerRules();
    void partnerOfGroupRows();
    void partnerIsInTheSameFolder();
    void confirmationEdges();
    void groupFrontAndRearTrips();
    void groupSplitsAndRefusals();
    void tripSizeSumsTheMembersBytes_data();
    void tripSizeSumsTheMembersBytes();
    void ungroupLooksAtResolutionOnly();
    void checkGroupTimeAnswersWithinEmit();
    void doubleClick();
    void doubleClickGroupRow();
    void automaticAdvance();
    void nextAndPrevious();
    void choiceWaitsWhileTheMainPlayerAddsFiles();
    void navigationSkipsThePlayingPartner_data();
    void navigationSkipsThePlayingPartner();
    void navigationPlaysTheFrontTripLarge();
    void drops_data();
    void drops();
    void dragNeedsUriList();
    void addVideoDropsListedFiles();
    void initSizeWidths();
    void buttonRowKeepsToItsColumn();
    void languageMinimumWidths();
    void sidewaysScrolling();
    void fileNamesKeepTheirEnding_data();
    void fileNamesKeepTheirEnding();
    void demoCardNamesStayApart();
    void cutNameSizeFollowsChanges();
};

void TestFormList::initTestCase()
{
    QLoggingCategory::setFilterRules(QStringLiteral("zentrok.playlist.debug=false"));
}

void TestFormList::init()
{
    VEXA_global::currentLang = English;
    VEXA_global::dateFormat = DayMonthYear;
    LanguageTable::loadLanguage(0);
}

void TestFormList::rowsAndColumns()
{
    FormList l;
    l.initText();
    addFiles(l, {"/card/A.MP4", "/card/B.MP4"});
    l.onInsertList(fileInfo("/card/C.MP4", "00:02:00", "7MB", "0x0"));

    QTableWidget *t = table(l);
    QCOMPARE(t->rowCount(), 3);
    QCOMPARE(t->columnCount(), 8);
    QVERIFY(t->isColumnHidden(6) && t->isColumnHidden(7));
    for (int column = 0; column < 6; ++column)
        QVERIFY(!t->isColumnHidden(column));
    const QStringList row2 = {"d", "C.MP4", "04-07-2019", "7MB", "00:02:00", "0x0", "/card/C.MP4", ""};
    for (int column = 0; column < 8; ++column)
        QCOMPARE(cell(l, 2, column), row2.at(column));
    QCOMPARE(marks(l), QStringList({"", "", "d"}));
    QCOMPARE(t->selectionModel()->selectedRows().size(), 1);
    QCOMPARE(t->selectionModel()->selectedRows().first().row(), 2);

    QCOMPARE(l.headerTable->columnCount(), 5);
    QCOMPARE(l.headerTable->horizontalHeaderItem(0)->text(), QString("File"));
    QCOMPARE(l.headerTable->horizontalHeaderItem(4)->text(), QString("Resolution"));
    QCOMPARE(l.addButton->text(), QString("Add"));
    QCOMPARE(l.ungroupButton->text(), QString("Ungroup"));

    // Queries on the current row and on rows that do not exist.
    QCOMPARE(l.getCurSelectPath(), QString("/card/C.MP4"));
    QCOMPARE(l.getCurSelectSize(), QString("7MB"));
    QCOMPARE(l.getIndextDuration(2), QString("00:02:00"));
    QCOMPARE(l.getIndextDuration(9), QString());
    QCOMPARE(l.checkFilePath("/card/B.MP4"), 1);
    QCOMPARE(l.checkFilePath("/card/none.MP4"), 0);
    QCOMPARE(l.getListTotal(), 3);
    QVERIFY(!l.curFileIsGroup());

    l.updateResolution(2, "1280x720");
    QCOMPARE(cell(l, 2, 5), QString("1280x720"));
    l.updateResolution(2, "640x480");
    QCOMPARE(cell(l, 2, 5), QString("1280x720"));
    l.updateResolution(7, "640x480");

    // A mode switch builds the layout again around the same widgets.
    l.changeLayout();
    QCOMPARE(l.ui->widget->layout(), l.listLayout);
    QCOMPARE(l.listLayout->indexOf(t), 6);
    QCOMPARE(t->rowCount(), 3);
}

void TestFormList::dateFormatCycle()
{
    VEXA_global::dateFormat = MonthDayYear;
    FormList l;
    addFiles(l, {"/card/A.MP4"});
    QCOMPARE(cell(l, 0, 2), QString("07-04-2019"));
    for (auto [format, text] : {std::pair{DayMonthYear, "04-07-2019"},
                                {YearMonthDay, "2019-07-04"},
                                {MonthDayYear, "07-04-2019"},
                                {MonthDayYear, "07-04-2019"}}) {
        l.resetDateFormat(format);
        VEXA_global::dateFormat = format;
        QCOMPARE(cell(l, 0, 2), QString(text));
    }
}

void TestFormList::duplicatePathAddsNothing_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("name");
    QTest::newRow("same path") << "/card/A_F.MP4"
                               << "A_F.MP4";
    QTest::newRow("letter case only") << "/CARD/a_f.mp4"
                                      << "a_f.mp4";
    QTest::newRow("no file name") << "/card/other.MP4"
                                  << "";
}

void TestFormList::duplicatePathAddsNothing()
{
    QFETCH(QString, path);
    QFETCH(QString, name);
    FormList l;
    addFiles(l, {"/card/A_F.MP4", "/card/A_R.MP4", "/card/B.MP4"});
    l.onCellSelected(0, 1);
    SignalLog log(&l);
    FileInfo_t info = fileInfo(path);
    info.fileName = name;
    l.onInsertList(info);
    QCOMPARE(table(l)->rowCount(), 3);
    QCOMPARE(marks(l), QStringList({"d", "", ""}));
    QCOMPARE(log.names, QStringList());
}

void TestFormList::removeCurrentRow()
{
    FormList l;
    addFiles(l, {"/c/0.MP4", "/c/1.MP4", "/c/2.MP4", "/c/3.MP4", "/c/4.MP4"});
    l.onCellSelected(2, 1);
    select(l, {2});
    SignalLog log(&l);
    QSignalSpy deleted(&l, &FormList::deleteListTriggered);
    l.removeButton->click();
    QCOMPARE(log.names, QStringList({"removeListFile", "deleteListTriggered", "stopMediaTriggerd"}));
    QCOMPARE(deleted.first().first().value<QList<QString>>(), QList<QString>({"/c/2.MP4"}));
    QCOMPARE(table(l)->rowCount(), 4);
    QCOMPARE(marks(l), QStringList({"", "", "", ""}));
    QCOMPARE(l.mainIndex, 1);

    // Nothing selected: nothing happens.
    table(l)->clearSelection();
    log.names.clear();
    l.removeButton->click();
    QCOMPARE(log.names, QStringList());
    QCOMPARE(table(l)->rowCount(), 4);
}

void TestFormList::removeKeepsIndexesOnSameFiles()
{
    for (int removed : {4, 0}) {
        FormList l;
        addFiles(l, {"/c/x.MP4", "/c/A_F.MP4", "/c/y.MP4", "/c/A_R.MP4", "/c/z.MP4"});
        l.onCellSelected(1, 1);
        QVERIFY(l.checkSubFile());
        l.setSubIndexMark();
        QCOMPARE(l.subIndex, 3);
        QCOMPARE(marks(l), QStringList({"", "d", "", "e", ""}));

        select(l, {removed});
        SignalLog log(&l);
        l.removeButton->click();
        QCOMPARE(log.names, QStringList({"removeListFile", "deleteListTriggered"}));
        QCOMPARE(cell(l, l.mainIndex, 1), QString("A_F.MP4"));
        QCOMPARE(cell(l, l.subIndex, 1), QString("A_R.MP4"));
        QCOMPARE(l.mainIndex, removed == 0 ? 0 : 1);
        QCOMPARE(cell(l, l.mainIndex, 0), QString("d"));
        QCOMPARE(cell(l, l.subIndex, 0), QString("e"));
    }
}

void TestFormList::removeIdentifiesRowsByPath()
{
    // Two cards holding a file of the same name: the selected one goes.
    FormList l;
    addFiles(l, {"/card1/A.MP4", "/card2/A.MP4", "/card1/B.MP4"});
    select(l, {1});
    l.removeButton->click();
    QCOMPARE(table(l)->rowCount(), 2);
    QCOMPARE(cell(l, 0, 6), QString("/card1/A.MP4"));
    QCOMPARE(cell(l, 1, 6), QString("/card1/B.MP4"));
}

void TestFormList::removeGroupRow()
{
    FormList l;
    addFiles(l, {"/c/keep.MP4", "/c/A_F.MP4", "/c/B_F.MP4"});
    select(l, {1, 2});
    l.groupButton->click();
    QCOMPARE(table(l)->rowCount(), 4);
    select(l, {3});
    SignalLog log(&l);
    l.removeButton->click();
    QCOMPARE(log.names, QStringList({"removeListFile", "deleteListTriggered", "stopMediaTriggerd"}));
    QCOMPARE(table(l)->rowCount(), 1);
    QCOMPARE(cell(l, 0, 6), QString("/c/keep.MP4"));
    QVERIFY(!table(l)->isRowHidden(0));
    QCOMPARE(l.mainIndex, 0);
    QVERIFY(l.groupMembers.isEmpty());
    QCOMPARE(l.groupCounter, 0);
}

void TestFormList::clearList()
{
    FormList l;
    SignalLog log(&l);
    l.removeAllList();
    QCOMPARE(log.names, QStringList());

    addFiles(l, {"/c/A_F.MP4", "/c/B_F.MP4", "/c/C.MP4"});
    select(l, {0, 1});
    l.groupButton->click();
    log.names.clear();
    l.removeAllList();
    QCOMPARE(log.names, QStringList({"stopMediaTriggerd"}));
    QCOMPARE(table(l)->rowCount(), 0);
    QCOMPARE(l.getListTotal(), 0);
    QVERIFY(!l.getSelectCellIsGroup());
    QCOMPARE(l.getCurSelectPath(), QString());

    addFiles(l, {"/c/A_F.MP4", "/c/B_F.MP4"});
    select(l, {0, 1});
    l.groupButton->click();
    QCOMPARE(cell(l, 2, 5), QString("Group0"));
}

void TestFormList::marksUseSymbolFont()
{
    FormList l;
    addFiles(l, {"/c/A_F.MP4", "/c/A_R.MP4"});
    l.initSize(300, 400, 675);
    l.onCellSelected(0, 1);
    QVERIFY(l.checkSubFile());
    l.setSubIndexMark();
    QCOMPARE(marks(l), QStringList({"d", "e"}));
    const QString symbolFamily = VEXA_global::getSymbolFont().family();
    for (int row = 0; row < 2; ++row) {
        const QTableWidgetItem *mark = table(l)->item(row, 0);
        QCOMPARE(mark->font().family(), symbolFamily);
        QCOMPARE(mark->font().pointSize(), 13);
        QCOMPARE(mark->font().weight(), 50);
        QCOMPARE(mark->textAlignment(), int(Qt::AlignCenter));
        QCOMPARE(table(l)->item(row, 1)->font().pixelSize(), 10);
    }
    // A row added later gets the normal-weight row font.
    addFiles(l, {"/c/B.MP4"});
    QCOMPARE(table(l)->item(2, 0)->font().family(), symbolFamily);
    QCOMPARE(table(l)->item(2, 1)->font().weight(), 50);
    QCOMPARE(table(l)->item(0, 1)->font().weight(), 75);

    l.clearMainIndexMark();
    l.clearSubIndexMark();
    QCOMPARE(marks(l), QStringList({"", "", ""}));
}

void TestFormList::rowsHoldTheirMarksAndTexts_data()
{
    QTest::addColumn<QSize>("panel");
    QTest::addColumn<int>("windowHeight");
    // The playlist as the main window sizes it at 1200x675, 1920x1080, 2560x1440
    // and 3840x2160.
    QTest::newRow("1200x675") << QSize(455, 237) << 675;
    QTest::newRow("1920x1080") << QSize(762, 391) << 1080;
    QTest::newRow("2560x1440") << QSize(1036, 527) << 1440;
    QTest::newRow("3840x2160") << QSize(1583, 801) << 2160;
}

void TestFormList::rowsHoldTheirMarksAndTexts()
{
    // A front file playing (its mark, a circled one) and its rear partner (a
    // circled two) at the fonts of each window size: every cell's text is drawn
    // inside its row, above the row's line, and each mark's circle whole (cut by
    // the row's edges it reads "(1)").
    QFETCH(QSize, panel);
    QFETCH(int, windowHeight);
    FormList l;
    l.initVexaPlayerStyle(ZENTROKStyle);
    addFiles(l, {"/c/20261214_081500_F.MP4", "/c/20261214_081500_R.MP4"});
    l.initSize(panel.width(), panel.height(), windowHeight);
    l.resize(panel);
    l.onCellSelected(0, 1);
    QVERIFY(l.checkSubFile());
    l.setSubIndexMark();
    QCOMPARE(marks(l), QStringList({"d", "e"}));
    l.show();
    QVERIFY(QTest::qWaitForWindowExposed(&l));
    QTableWidget *t = table(l);
    t->clearSelection();
    for (int row = 0; row < 2; ++row) {
        for (int column = FormList::MarkColumn; column <= FormList::ResolutionColumn; ++column) {
            const QRect cell = t->visualRect(t->model()->index(row, column));
            QVERIFY(t->viewport()->rect().contains(cell));
            // (The cell is drawn at the device's origin; its last line is the row's line.)
            DrawnTexts texts(t->viewport()->size());
            t->viewport()->render(&texts, QPoint(), QRegion(cell));
            const QRectF drawn = texts.extent();
            QVERIFY2(!texts.text().isEmpty() && drawn.top() >= 0 && drawn.bottom() <= cell.height() - 1,
                     qPrintable(QStringLiteral("row %1 \"%2\" drawn from %3 to %4 in a row %5 high")
                                    .arg(row)
                                    .arg(texts.text())
                                    .arg(drawn.top())
                                    .arg(drawn.bottom())
                                    .arg(cell.height())));
        }
        // The mark's pixels: clear of the cell's edges and of the row's line.
        const QRect cell = t->visualRect(t->model()->index(row, FormList::MarkColumn));
        QImage picture(cell.size(), QImage::Format_ARGB32);
        picture.fill(Qt::black);
        t->viewport()->render(&picture, QPoint(), QRegion(cell), QWidget::DrawChildren);
        QRect ink;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                if (qGray(picture.pixel(x, y)) > 160)
                    ink |= QRect(x, y, 1, 1);
        QVERIFY2(!ink.isEmpty() && QRect(1, 1, cell.width() - 2, cell.height() - 3).contains(ink),
                 qPrintable(QStringLiteral("row %1: mark drawn from %2,%3 to %4,%5 in a cell %6x%7")
                                .arg(row)
                                .arg(ink.left())
                                .arg(ink.top())
                                .arg(ink.right())
                                .arg(ink.bottom())
                                .arg(cell.width())
                                .arg(cell.height())));
    }
}

void TestFormList::partnerRules_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("marker"); // partner row found by the marker search, -1 none
    QTest::addColumn<int>("stem");   // partner row found by the stem search, -1 none
    QTest::addColumn<bool>("confirmed");

    const QStringList pair = {"2020_0101_120000_F.MP4", "2020_0101_120000_R.MP4"};
    QTest::newRow("front current") << pair << 0 << 1 << 1 << true;
    QTest::newRow("rear current") << pair << 1 << 0 << 0 << true;
    QTest::newRow("two candidates") << QStringList{"A_F.MP4", "A_R.MP4", "A_R.MOV"} << 0 << 2 << 1 << true;
    QTest::newRow("R in the name counts as rear")
        << QStringList{"CAR_F.MP4", "CAR_R.MP4"} << 0 << -1 << 1 << true;
    QTest::newRow("stem pairs other extension") << QStringList{"X_F.MP4", "X_F.MOV"} << 0 << -1 << 1 << true;
    QTest::newRow("no underscore") << QStringList{"2020F.MP4", "2020R.MP4"} << 0 << 1 << 1 << false;
    QTest::newRow("lower-case markers") << QStringList{"a_f.mp4", "a_r.mp4"} << 1 << 0 << 0 << true;
    QTest::newRow("no marker") << QStringList{"clip1.MP4", "clip2.MP4"} << 0 << -1 << 1 << false;
    QTest::newRow("unrelated") << QStringList{"A_F.MP4", "Bee_R.MP4"} << 0 << -1 << -1 << false;
}

void TestFormList::partnerRules()
{
    QFETCH(QStringList, names);
    QFETCH(int, current);
    QFETCH(int, marker);
    QFETCH(int, stem);
    QFETCH(bool, confirmed);

    FormList l;
    for (const QString &name : names)
        l.onInsertList(fileInfo("/c/" + name));
    l.mainIndex = current;
    l.subIndex = 0;

    QSignalSpy found(&l, &FormList::onSubIndexMarkTriggered);
    QCOMPARE(l.checkSubFile(), marker >= 0);
    QCOMPARE(found.count(), marker >= 0 ? 1 : 0);
    if (marker >= 0)
        QCOMPARE(l.subIndex, marker);
    QCOMPARE(l.subFound, marker >= 0);

    l.subIndex = 0;
    found.clear();
    l.onSubIndex();
    QCOMPARE(found.count(), stem >= 0 ? 1 : 0);
    QCOMPARE(l.subFound, stem >= 0);
    if (stem >= 0)
        QCOMPARE(l.subIndex, stem);

    l.subIndex = current == 0 ? 1 : 0;
    QCOMPARE(l.getSubIndexMark(), confirmed);
}

void TestFormList::partnerOfGroupRows()
{
    // A current group row pairs with a group row only; a file row with any row.
    FormList l;
    addFiles(l, {"/c/A_F.MP4", "/c/B_F.MP4", "/c/A_R.MP4", "/c/B_R.MP4"});
    select(l, {0, 1, 2, 3});
    l.groupButton->click();
    addFiles(l, {"/d/A_R.MP4"});
    // Rows: 4 front trip, 5 rear trip, 6 file A_R.MP4.
    l.mainIndex = 4;
    QVERIFY(l.checkSubFile());
    QCOMPARE(l.subIndex, 5);
    QVERIFY(l.getSubIndexMark());

    addFiles(l, {"/d/A_F.MP4(2)"});
    QCOMPARE(l.mainIndex, 7);
    QVERIFY(l.checkSubFile());
    QCOMPARE(l.subIndex, 6);
}

// A card and its copy list the same names: a row's partner is the row of the partner name
// in its own folder, for both searches, the marks, next and previous, and for trips.
void TestFormList::partnerIsInTheSameFolder()
{
    FormList l;
    addFiles(l, {"/card/X_F.MP4", "/card/X_R.MP4", "/copy/X_F.MP4", "/copy/X_R.MP4", "/copy/Y.MP4"});
    for (int current = 0; current < 4; ++current) {
        const int partner = current ^ 1;
        l.mainIndex = current;
        l.subIndex = 4;
        QVERIFY(l.checkSubFile());
        QVERIFY2(l.subIndex == partner,
                 qPrintable(QString("marker search, row %1: %2").arg(current).arg(l.subIndex)));
        l.subIndex = 4;
        l.onSubIndex();
        QVERIFY2(l.subIndex == partner,
                 qPrintable(QString("stem search, row %1: %2").arg(current).arg(l.subIndex)));
        QVERIFY(l.getSubIndexMark());
    }

    // The copy's front file played as the window plays it, both pictures shown.
    FormList m;
    addFiles(m, {"/card/X_F.MP4", "/card/X_R.MP4", "/copy/X_F.MP4", "/copy/X_R.MP4", "/copy/Y.MP4"});
    const auto play = [&m](int row) {
        m.onCellSelected(row, FormList::FileColumn);
        m.onCurrentPlay(m.fileTable->item(row, FormList::PathColumn)->text());
        m.onSubIndex();
        m.setSubIndexMark();
        m.clearSelectedFlag();
    };
    play(2);
    QCOMPARE(marks(m), QStringList({"", "", "d", "e", ""}));
    QCOMPARE(m.getSubSelectPath(), QStringLiteral("/copy/X_R.MP4"));
    QSignalSpy files(&m, &FormList::mediaFileTriggered);
    // Next passes over its partner; previous goes to the card's recording, another one,
    // front file large.
    m.onNextFileTriggered();
    QCOMPARE(m.mainIndex, 4);
    play(2);
    m.onPreviousFileTriggered();
    QCOMPARE(m.mainIndex, 0);
    QCOMPARE(files.size(), 3);
    QCOMPARE(files.at(0).first().value<QList<QUrl>>(), QList<QUrl>({QUrl::fromLocalFile("/copy/Y.MP4")}));
    QCOMPARE(files.at(2).first().value<QList<QUrl>>(), QList<QUrl>({QUrl::fromLocalFile("/card/X_F.MP4")}));

    // Front and rear trips of the card and of its copy, same names: each pairs in its folder.
    FormList t;
    addFiles(t, {"/card/X_F.MP4", "/card/X_R.MP4", "/card/Z_F.MP4", "/card/Z_R.MP4"});
    select(t, {0, 1, 2, 3});
    t.groupButton->click();
    addFiles(t, {"/copy/X_F.MP4", "/copy/X_R.MP4", "/copy/Z_F.MP4", "/copy/Z_R.MP4"});
    select(t, {6, 7, 8, 9});
    t.groupButton->click();
    // Rows: 4 and 5 the card's front and rear trips, 10 and 11 the copy's.
    QCOMPARE(cell(t, 4, FormList::FileColumn), cell(t, 10, FormList::FileColumn));
    for (const auto &pair : {qMakePair(4, 5), qMakePair(5, 4), qMakePair(10, 11), qMakePair(11, 10)}) {
        t.mainIndex = pair.first;
        QVERIFY(t.checkSubFile());
        QVERIFY2(t.subIndex == pair.second,
                 qPrintable(QString("trip row %1: %2").arg(pair.first).arg(t.subIndex)));
    }
}

void TestFormList::confirmationEdges()
{
    FormList l;
    QVERIFY(l.getSubIndexMark()); // empty table
    addFiles(l, {"/c/A_F.MP4", "/c/A_R.MP4", "/c/B_F.MP4", "/c/B_R.MP4"});
    l.mainIndex = 0;
    l.subIndex = 9;
    QVERIFY(l.getSubIndexMark()); // partner beyond the last row
    l.subIndex = 0;
    QVERIFY(!l.getSubIndexMark()); // same row
    l.subIndex = 1;
    QVERIFY(l.getSubIndexMark());
    table(l)->setRowHidden(1, true);
    QVERIFY(!l.getSubIndexMark()); // hidden member row
    table(l)->setRowHidden(1, false);

    // A failed search leaves the index, and setSubIndexMark marks nothing.
    l.mainIndex = 2;
    l.subIndex = 1;
    table(l)->item(3, 1)->setText("other.MP4");
    QVERIFY(!l.checkSubFile());
    QCOMPARE(l.subIndex, 1);
    const QStringList before = marks(l);
    l.setSubIndexMark();
    QCOMPARE(marks(l), before);
}

void TestFormList::groupFrontAndRearTrips()
{
    FormList l;
    l.onInsertList(fileInfo("/c/A_F.MP4", "00:03:00", "150MB"));
    l.onInsertList(fileInfo("/c/B_F.MP4", "00:02:30", "120MB"));
    l.onInsertList(fileInfo("/c/A_R.MP4", "00:03:00", "50MB"));
    l.onInsertList(fileInfo("/c/B_R.MP4", "00:02:30", "40MB"));
    l.mainPlayStatus = PlayingState;
    select(l, {3, 0, 2, 1});

    SignalLog log(&l);
    l.groupButton->click();
    QCOMPARE(log.names, QStringList({"onSubIndexMarkTriggered", "subMediaTriggerd", "groupStopPlay",
                                     "onReleaseMedia", "onReleaseMediaSub"}));
    QCOMPARE(table(l)->rowCount(), 6);
    for (int row = 0; row < 4; ++row)
        QVERIFY(table(l)->isRowHidden(row));

    const QStringList front = {"",
                               "A_F.MP4(2)",
                               "04-07-2019",
                               "270MB",
                               "00:05:30",
                               "Group0",
                               "/c/A_F.MP4;/c/B_F.MP4;",
                               "00:03:00;00:02:30;"};
    const QStringList rear = {"d",
                              "A_R.MP4(2)",
                              "04-07-2019",
                              "90MB",
                              "00:05:30",
                              "Group1",
                              "/c/A_R.MP4;/c/B_R.MP4;",
                              "00:03:00;00:02:30;"};
    for (int column = 0; column < 8; ++column) {
        QCOMPARE(cell(l, 4, column), front.at(column));
        QCOMPARE(cell(l, 5, column), rear.at(column));
    }
    QCOMPARE(l.mainIndex, 5);
    QCOMPARE(l.subIndex, 4);
    QVERIFY(l.getSelectCellIsGroup());
    QVERIFY(l.getSubIndexMark());
    QCOMPARE(l.groupMembers.values("Group1").size(), 2);
    QCOMPARE(l.groupRowCount, 2);

    // Ungroup the rear trip: its members come back, both indexes on the last one.
    select(l, {5});
    log.names.clear();
    l.ungroupButton->click();
    QCOMPARE(log.names, QStringList({"groupStopPlay", "onReleaseMedia"}));
    QCOMPARE(table(l)->rowCount(), 5);
    QStringList visible;
    for (int row = 0; row < 5; ++row) {
        if (!table(l)->isRowHidden(row))
            visible << cell(l, row, 1);
    }
    QCOMPARE(visible, QStringList({"A_R.MP4", "B_R.MP4", "A_F.MP4(2)"}));
    QCOMPARE(cell(l, l.mainIndex, 1), QString("B_R.MP4"));
    QCOMPARE(l.subIndex, l.mainIndex);
    QCOMPARE(marks(l), QStringList({"", "", "", "", ""}));
    QVERIFY(!l.subFound);
    QCOMPARE(l.groupCounter, 2);

    // Dissolving the last trip resets the numbering.
    l.mainPlayStatus = PausedState;
    select(l, {4});
    log.names.clear();
    l.ungroupButton->click();
    QCOMPARE(log.names, QStringList({"onReleaseMedia"}));
    QCOMPARE(table(l)->rowCount(), 4);
    QVERIFY(l.groupMembers.isEmpty());
    QCOMPARE(l.groupCounter, 0);
    QCOMPARE(l.groupRowCount, 0);
    select(l, {0, 1});
    l.groupButton->click();
    QCOMPARE(cell(l, 4, 5), QString("Group0"));
}

void TestFormList::groupSplitsAndRefusals()
{
    {
        FormList l;
        addFiles(l, {"/c/C_F.MP4", "/c/plain.MP4", "/c/A_F.MP4", "/c/B_F.MP4"});
        select(l, {0, 1, 2, 3});
        SignalLog log(&l);
        l.groupButton->click();
        QCOMPARE(log.names, QStringList({"onReleaseMedia", "onReleaseMediaSub"}));
        QCOMPARE(cell(l, 4, 1), QString("A_F.MP4(3)"));
        QCOMPARE(cell(l, 4, 6), QString("/c/A_F.MP4;/c/B_F.MP4;/c/C_F.MP4;"));
        QCOMPARE(cell(l, 5, 1), QString("plain.MP4(1)"));
        QCOMPARE(cell(l, 5, 5), QString("Group1"));
    }
    {
        FormList l;
        addFiles(l, {"/c/zz.MP4", "/c/B_R.MP4", "/c/A_R.MP4"});
        select(l, {0, 1, 2});
        l.groupButton->click();
        QCOMPARE(table(l)->rowCount(), 4);
        QCOMPARE(cell(l, 3, 6), QString("/c/A_R.MP4;/c/B_R.MP4;/c/zz.MP4;"));

        // Refusals: one row, or a group row among the selection.
        addFiles(l, {"/c/x.MP4", "/c/y.MP4"});
        l.onCellSelected(4, 1);
        SignalLog log(&l);
        for (const QList<int> &rows : {QList<int>{5}, QList<int>{3, 5}}) {
            select(l, rows);
            l.groupButton->click();
        }
        QCOMPARE(log.names, QStringList());
        QCOMPARE(table(l)->rowCount(), 6);
        QCOMPARE(cell(l, 4, 0), QString("d"));
        QVERIFY(!l.groupInserting);
        addFiles(l, {"/c/later.MP4"});
        QCOMPARE(cell(l, 6, 2), QString("04-07-2019"));
    }
    {
        // The date of a trip is its first member's cell, already formatted.
        VEXA_global::dateFormat = YearMonthDay;
        FormList l;
        addFiles(l, {"/c/A_F.MP4", "/c/B_F.MP4"});
        select(l, {0, 1});
        l.groupButton->click();
        QCOMPARE(cell(l, 2, 2), QString("2019-07-04"));
    }
}

void TestFormList::tripSizeSumsTheMembersBytes_data()
{
    QTest::addColumn<QList<qint64>>("bytes"); // -1: a member no longer on disk, listed as 150MB
    QTest::addColumn<QString>("size");
    QTest::newRow("two files of 4,040,000 bytes") << QList<qint64>{4040000, 4040000} << "7MB";
    QTest::newRow("three files a byte short of 1 MiB") << QList<qint64>{1048575, 1048575, 1048575} << "2MB";
    QTest::newRow("a member no longer on disk") << QList<qint64>{4040000, -1} << "153MB";
}

void TestFormList::tripSizeSumsTheMembersBytes()
{
    // The trip row's size is its members' bytes in whole MiB, as a file's is (the
    // remainder dropped once, not once a member); the trip export's disk-space
    // estimate reads it.
    QFETCH(QList<qint64>, bytes);
    QFETCH(QString, size);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    FormList l;
    QList<int> rows;
    for (int i = 0; i < bytes.size(); ++i) {
        const QString path = dir.filePath(QStringLiteral("2026_0101_12000%1_F.MP4").arg(i));
        if (bytes.at(i) >= 0) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly) && file.resize(bytes.at(i)));
        }
        const QString listed = bytes.at(i) >= 0 ? QString::number(bytes.at(i) / 1048576) + "MB" : "150MB";
        l.onInsertList(fileInfo(path, "00:01:00", listed));
        rows << i;
    }
    select(l, rows);
    l.groupButton->click();
    QCOMPARE(table(l)->rowCount(), bytes.size() + 1);
    QCOMPARE(cell(l, bytes.size(), 3), size);
    QCOMPARE(l.getCurSelectSize(), size);
}

void TestFormList::ungroupLooksAtResolutionOnly()
{
    FormList l;
    addFiles(l, {"/c/Group_A.MP4", "/c/Group1.MP4"});
    l.onCellSelected(0, 1);
    l.mainPlayStatus = PlayingState;
    select(l, {0, 1});
    SignalLog log(&l);
    l.ungroupButton->click();
    QCOMPARE(log.names, QStringList());
    QCOMPARE(marks(l), QStringList({"d", ""}));
}

void TestFormList::checkGroupTimeAnswersWithinEmit()
{
    FormList l;
    l.onInsertList(fileInfo("/c/A_F.MP4", "00:59:30"));
    l.onInsertList(fileInfo("/c/B_F.MP4", "00:01:00"));
    CutFields bar;
    connect(&bar, &CutFields::checkGroupTime, &l, &FormList::checkGroupTime);
    connect(&l, &FormList::checkGroupTimeResult, &bar, &CutFields::checkGroupTimeResult);

    emit bar.checkGroupTime("00:00", "00:30"); // a single file never matches
    QCOMPARE(bar.answers, QList<bool>({false}));

    select(l, {0, 1});
    l.groupButton->click();
    QCOMPARE(cell(l, 2, 4), QString("01:00:30"));
    bar.answers.clear();
    for (const char *start : {"59:30", "00:30", "01:00"}) {
        const int before = bar.answers.size();
        emit bar.checkGroupTime(start, "99:99");
        QCOMPARE(bar.answers.size(), before + 1);
    }
    QCOMPARE(bar.answers, QList<bool>({true, true, false}));

    l.removeAllList();
    bar.answers.clear();
    emit bar.checkGroupTime("00:00", "00:00");
    QCOMPARE(bar.answers, QList<bool>({false}));
}

void TestFormList::doubleClick()
{
    FormList l;
    addFiles(l, {"/c/0.MP4", "/c/1.MP4"});
    l.onInsertList(fileInfo("/c/2.MP4", "00:01:00", "1MB", "0x0"));
    l.onCellSelected(0, 1);
    l.clearSelectedFlag();

    SignalLog log(&l);
    QSignalSpy files(&l, &FormList::mediaFileTriggered);
    QSignalSpy resolution(&l, &FormList::updateResolutionTriggerd);
    emit table(l)->cellDoubleClicked(2, 3);
    QCOMPARE(log.names, QStringList({"onCellSelectedTriggered", "mediaFileTriggered", "autoPlayTriggered",
                                     "updateResolutionTriggerd"}));
    QCOMPARE(marks(l), QStringList({"", "", "d"}));
    QVERIFY(l.rowChosen);
    QCOMPARE(files.first().first().value<QList<QUrl>>(), QList<QUrl>({QUrl::fromLocalFile("/c/2.MP4")}));
    QCOMPARE(resolution.first().first().toInt(), 2);

    // The same row again: the same requests, the mark stays.
    log.names.clear();
    emit table(l)->cellDoubleClicked(2, 1);
    QCOMPARE(log.names.size(), 4);
    QCOMPARE(marks(l), QStringList({"", "", "d"}));

    // A chosen row that has not started refuses the advance.
    QVERIFY(!l.setNextFileMedia());
    l.clearSelectedFlag();
}

void TestFormList::doubleClickGroupRow()
{
    for (bool underscore : {true, false}) {
        FormList l;
        const QString f = underscore ? "_F.MP4" : "F.MP4";
        const QString r = underscore ? "_R.MP4" : "R.MP4";
        addFiles(l, {"/c/2020" + f, "/c/2021" + f, "/c/2020" + r, "/c/2021" + r});
        select(l, {0, 1});
        l.groupButton->click();
        select(l, {2, 3});
        l.groupButton->click();
        // Rows: 4 front trip, 5 rear trip.
        SignalLog log(&l);
        QSignalSpy trip(&l, &FormList::mediaGroupTriggered);
        QSignalSpy partnerTrip(&l, &FormList::mediaGroupTriggeredSub);
        emit table(l)->cellDoubleClicked(4, 1);
        if (underscore) {
            QCOMPARE(log.names,
                     QStringList({"onCellSelectedTriggered", "onSubIndexMarkTriggered",
                                  "mediaGroupTriggeredSub", "mediaGroupTriggered", "autoPlayTriggered"}));
            const auto urls = partnerTrip.first().at(0).value<QVector<QUrl>>();
            QCOMPARE(urls, QVector<QUrl>(
                               {QUrl::fromLocalFile("/c/2020_R.MP4"), QUrl::fromLocalFile("/c/2021_R.MP4")}));
        } else {
            // Found by the marker search but refused by the confirmation.
            QCOMPARE(log.names, QStringList({"onCellSelectedTriggered", "onSubIndexMarkTriggered",
                                             "mediaGroupTriggered", "autoPlayTriggered"}));
        }
        const auto durations = trip.first().at(1).value<QVector<QTime>>();
        QCOMPARE(durations, QVector<QTime>({QTime(0, 1, 0), QTime(0, 1, 0)}));
        QCOMPARE(trip.first().at(0).value<QVector<QUrl>>().size(), 2);

        l.onCurrentPlay("/c/x");
        log.names.clear();
        l.onNextFileTriggered();
        if (underscore) {
            // The rear trip plays beside the front trip already: next skips it.
            QCOMPARE(log.names, QStringList());
            QCOMPARE(l.mainIndex, 4);
        } else {
            // Next onto the rear trip asks for the partner trip without the confirmation.
            QCOMPARE(log.names, QStringList({"mediaGroupTriggered", "onSubIndexMarkTriggered",
                                             "mediaGroupTriggeredSub"}));
        }
    }
}

void TestFormList::automaticAdvance()
{
    FormList l;
    addFiles(l, {"/c/r0.MP4", "/c/r1.MP4", "/c/r2.MP4", "/c/m3.MP4", "/c/m4.MP4", "/c/m5.MP4"});
    select(l, {3, 4, 5});
    l.groupButton->click();
    QCOMPARE(table(l)->rowCount(), 7);
    l.onCellSelected(2, 1);
    l.clearSelectedFlag();

    SignalLog log(&l);
    QSignalSpy trip(&l, &FormList::mediaGroupTriggered);
    QVERIFY(l.setNextFileMedia());
    QCOMPARE(log.names, QStringList({"mediaGroupTriggered", "onReleaseMediaSub", "autoPlayTriggered"}));
    QCOMPARE(l.mainIndex, 6);
    QCOMPARE(marks(l).at(2), QString());
    QCOMPARE(marks(l).at(6), QString("d"));
    QCOMPARE(trip.first().first().value<QVector<QUrl>>().size(), 3);
    QVERIFY(table(l)->selectionModel()->isRowSelected(6, QModelIndex()));
    QVERIFY(!table(l)->selectionModel()->isRowSelected(2, QModelIndex()));

    // Nothing follows the last visible row: no wrap-around, nothing changes.
    log.names.clear();
    QVERIFY(!l.setNextFileMedia());
    QCOMPARE(log.names, QStringList());
    QCOMPARE(l.mainIndex, 6);

    // From a file row onto a file row: the file request then the auto-play request.
    l.onCellSelected(0, 1);
    l.clearSelectedFlag();
    log.names.clear();
    QVERIFY(l.setNextFileMedia());
    QCOMPARE(log.names, QStringList({"mediaFileTriggered", "autoPlayTriggered"}));
    QCOMPARE(l.mainIndex, 1);
}

void TestFormList::nextAndPrevious()
{
    FormList l;
    SignalLog log(&l);
    addFiles(l, {"/c/only.MP4"});
    l.onCurrentPlay("/c/only.MP4");
    l.onNextFileTriggered();
    l.onPreviousFileTriggered();

    FormList m;
    addFiles(m, {"/c/a.MP4", "/c/semi;colon.MP4", "/c/g1.MP4", "/c/g2.MP4"});
    select(m, {2, 3});
    m.groupButton->click();
    m.onCellSelected(0, 1);
    SignalLog mlog(&m);
    m.onNextFileTriggered(); // nothing loaded yet
    QCOMPARE(mlog.names, QStringList());

    m.onCurrentPlay("/c/a.MP4");
    QSignalSpy files(&m, &FormList::mediaFileTriggered);
    m.onNextFileTriggered();
    // A ";" in a file name does not make a trip.
    QCOMPARE(mlog.names, QStringList({"mediaFileTriggered"}));
    QCOMPARE(files.first().first().value<QList<QUrl>>(),
             QList<QUrl>({QUrl::fromLocalFile("/c/semi;colon.MP4")}));
    QCOMPARE(marks(m), QStringList({"", "d", "", "", ""}));
    QCOMPARE(m.fileTable->currentRow(), 1);

    mlog.names.clear();
    m.onNextFileTriggered(); // skips the hidden members
    QCOMPARE(mlog.names, QStringList({"mediaGroupTriggered", "onReleaseMediaSub"}));
    QCOMPARE(m.mainIndex, 4);
    mlog.names.clear();
    m.onNextFileTriggered();
    QCOMPARE(mlog.names, QStringList());

    m.onPreviousFileTriggered();
    QCOMPARE(m.mainIndex, 1);
    m.onPreviousFileTriggered();
    QCOMPARE(m.mainIndex, 0);
    mlog.names.clear();
    m.onPreviousFileTriggered();
    QCOMPARE(mlog.names, QStringList());
    QCOMPARE(marks(m), QStringList({"d", "", "", "", ""}));
    QVERIFY(!mlog.names.contains("autoPlayTriggered"));
    QStringList lnames = log.names;
    lnames.removeAll("subMediaTriggerd");
    QVERIFY(!lnames.contains("mediaFileTriggered"));
}

void TestFormList::choiceWaitsWhileTheMainPlayerAddsFiles()
{
    FormList l;
    addFiles(l, {"/c/0.MP4", "/c/1.MP4", "/c/2.MP4"});
    l.onCellSelected(0, 1);
    l.onCurrentPlay("/c/0.MP4");
    l.clearSelectedFlag();
    SignalLog log(&l);
    QSignalSpy files(&l, &FormList::mediaFileTriggered);

    // Double-clicks while files are added ask for nothing yet; the latest
    // counts once the adding is done, even after a row was listed meanwhile.
    l.onMainPlayerAdding(true);
    emit table(l)->cellDoubleClicked(1, 1);
    emit table(l)->cellDoubleClicked(2, 1);
    QVERIFY(!l.setNextFileMedia());
    QCOMPARE(log.names, QStringList({"onCellSelectedTriggered", "onCellSelectedTriggered"}));
    l.onCurrentPlay("/c/3.MP4");
    l.onInsertList(fileInfo("/c/3.MP4"));
    QCOMPARE(l.mainIndex, 3);
    log.names.clear();
    l.onMainPlayerAdding(false);
    QCOMPARE(log.names, QStringList({"onCellSelectedTriggered", "mediaFileTriggered", "autoPlayTriggered"}));
    QCOMPARE(files.last().first().value<QList<QUrl>>(), QList<QUrl>({QUrl::fromLocalFile("/c/2.MP4")}));
    QCOMPARE(l.mainIndex, 2);
    QCOMPARE(marks(l), QStringList({"", "", "d", ""}));
    QCOMPARE(l.fileTable->currentRow(), 2);

    // Next likewise, without the automatic start.
    l.onCurrentPlay("/c/2.MP4");
    l.clearSelectedFlag();
    l.onMainPlayerAdding(true);
    l.onNextFileTriggered();
    QCOMPARE(l.mainIndex, 2);
    log.names.clear();
    l.onMainPlayerAdding(false);
    QCOMPARE(log.names, QStringList({"mediaFileTriggered"}));
    QCOMPARE(l.mainIndex, 3);

    // A choice dropped (the players were stopped) or whose row went away
    // asks for nothing.
    for (bool removed : {false, true}) {
        l.onMainPlayerAdding(true);
        emit table(l)->cellDoubleClicked(1, 1);
        if (removed)
            l.onDeleteList({"/c/1.MP4"});
        else
            l.dropHeldRequest();
        log.names.clear();
        l.onMainPlayerAdding(false);
        QCOMPARE(log.names, QStringList());
    }

    // The advance follows the end of the current row's file only, not the
    // stop of a file that files added meanwhile replaced.
    l.onCellSelected(0, 1);
    l.clearSelectedFlag();
    l.onCurrentPlay("/c/added.MP4");
    QVERIFY(!l.setNextFileMedia());
    l.onCurrentPlay("/c/0.MP4");
    QVERIFY(l.setNextFileMedia());
}

void TestFormList::navigationSkipsThePlayingPartner_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<int>("current");
    QTest::addColumn<bool>("partnerSearched"); // the main player announced the partner
    QTest::addColumn<QString>("move");         // advance, next, previous
    QTest::addColumn<int>("expected");         // -1: nothing moves

    // The demo card: each recording from the front and the rear camera.
    const QStringList card{"/card/20261214_081500_F.MP4", "/card/20261214_081500_R.MP4",
                           "/card/20261214_081525_F.MP4", "/card/20261214_081525_R.MP4", "/card/lone.MP4"};
    QTest::newRow("advance past the rear of the front") << card << 0 << true << "advance" << 2;
    QTest::newRow("next past the rear of the front") << card << 0 << true << "next" << 2;
    QTest::newRow("advance from a rear file") << card << 1 << true << "advance" << 2;
    QTest::newRow("advance onto the lone file") << card << 2 << true << "advance" << 4;
    QTest::newRow("previous past the front of the rear: nothing left")
        << card << 1 << true << "previous" << -1;
    // A recording plays with its front camera large: moving onto its rear row takes its
    // front row, where that lies further on the way.
    QTest::newRow("previous onto the other recording's front") << card << 2 << true << "previous" << 0;
    QTest::newRow("previous from the lone file") << card << 4 << true << "previous" << 2;
    QTest::newRow("partner not searched yet") << card << 0 << false << "advance" << 1;
    const QStringList rearFirst{"/card/20261214_081500_F.MP4", "/card/20261214_081500_R.MP4",
                                "/card/20261214_081525_R.MP4", "/card/20261214_081525_F.MP4",
                                "/card/lone.MP4"};
    QTest::newRow("advance onto a rear row listed first") << rearFirst << 0 << true << "advance" << 3;
    QTest::newRow("next onto a rear row listed first") << rearFirst << 0 << true << "next" << 3;
    QTest::newRow("previous past the front's rear") << rearFirst << 3 << true << "previous" << 0;
    QTest::newRow("previous from the lone file, front last") << rearFirst << 4 << true << "previous" << 3;
    QTest::newRow("next from the rear row: its front plays beside it")
        << rearFirst << 2 << true << "next" << 4;
    // Moving on never turns back to a front row behind the way taken.
    const QStringList frontBehind{"/card/20261214_081525_F.MP4", "/card/20261214_081500_F.MP4",
                                  "/card/20261214_081500_R.MP4", "/card/20261214_081525_R.MP4"};
    QTest::newRow("front row behind") << frontBehind << 1 << true << "advance" << 3;
    QTest::newRow("other folder's front")
        << QStringList{"/a/X_F.MP4", "/b/Y.MP4", "/b/X_R.MP4"} << 1 << true << "next" << 2;
    // A pair the confirmation refuses (no underscore before the marker) is
    // not skipped.
    const QStringList refused{"/c/2020F.MP4", "/c/2020R.MP4", "/c/2021F.MP4"};
    QTest::newRow("refused pair") << refused << 0 << true << "advance" << 1;
}

void TestFormList::navigationSkipsThePlayingPartner()
{
    QFETCH(QStringList, names);
    QFETCH(int, current);
    QFETCH(bool, partnerSearched);
    QFETCH(QString, move);
    QFETCH(int, expected);

    FormList l;
    addFiles(l, names);
    l.onCellSelected(current, 1);
    l.onCurrentPlay(names.at(current));
    l.subFound = false;
    if (partnerSearched)
        l.onSubIndex();
    l.clearSelectedFlag();

    QSignalSpy files(&l, &FormList::mediaFileTriggered);
    if (move == QLatin1String("advance"))
        QCOMPARE(l.setNextFileMedia(), expected >= 0);
    else if (move == QLatin1String("next"))
        l.onNextFileTriggered();
    else
        l.onPreviousFileTriggered();
    if (expected < 0) {
        QCOMPARE(files.size(), 0);
        QCOMPARE(l.mainIndex, current);
    } else {
        QCOMPARE(files.size(), 1);
        QCOMPARE(files.first().first().value<QList<QUrl>>(),
                 QList<QUrl>({QUrl::fromLocalFile(names.at(expected))}));
        QCOMPARE(l.mainIndex, expected);
    }
}

void TestFormList::navigationPlaysTheFrontTripLarge()
{
    // A rear trip listed before its front trip: next from the file above plays the front
    // trip with the rear one beside it, and previous goes back past both.
    FormList l;
    addFiles(l, {"/c/0.MP4", "/c/A_R.MP4", "/c/B_R.MP4", "/c/A_F.MP4", "/c/B_F.MP4"});
    select(l, {1, 2});
    l.groupButton->click();
    select(l, {3, 4});
    l.groupButton->click();
    QCOMPARE(cell(l, 5, FormList::PathColumn), QStringLiteral("/c/A_R.MP4;/c/B_R.MP4;"));
    QCOMPARE(cell(l, 6, FormList::PathColumn), QStringLiteral("/c/A_F.MP4;/c/B_F.MP4;"));
    l.onCellSelected(0, 1);
    l.onCurrentPlay("/c/0.MP4");
    l.clearSelectedFlag();

    QSignalSpy trips(&l, &FormList::mediaGroupTriggered);
    QSignalSpy partnerTrips(&l, &FormList::mediaGroupTriggeredSub);
    l.onNextFileTriggered();
    QCOMPARE(l.mainIndex, 6);
    QCOMPARE(trips.size(), 1);
    QCOMPARE(trips.first().first().value<QVector<QUrl>>(),
             QVector<QUrl>({QUrl::fromLocalFile("/c/A_F.MP4"), QUrl::fromLocalFile("/c/B_F.MP4")}));
    QCOMPARE(partnerTrips.size(), 1);
    QCOMPARE(partnerTrips.first().first().value<QVector<QUrl>>(),
             QVector<QUrl>({QUrl::fromLocalFile("/c/A_R.MP4"), QUrl::fromLocalFile("/c/B_R.MP4")}));

    QSignalSpy files(&l, &FormList::mediaFileTriggered);
    l.onCurrentPlay("/c/A_F.MP4");
    l.onPreviousFileTriggered();
    QCOMPARE(l.mainIndex, 0);
    QCOMPARE(files.size(), 1);
}

void TestFormList::drops_data()
{
    QTest::addColumn<QStringList>("dropped");
    QTest::addColumn<QStringList>("listed"); // rows of the playlist before the drop
    QTest::addColumn<QStringList>("emitted");
    QTest::addColumn<QString>("kept"); // the file the main player ends on, marked as playing
    const QStringList none;
    // Listed in their order, each partner after its file; the main player ends on the last
    // file dropped, not on a partner added for it (a front and rear file dropped together:
    // the front).
    QTest::newRow("front with its rear")
        << QStringList{"A_R.MP4", "A_F.MP4"} << none << QStringList{"A_F.MP4", "A_R.MP4"} << "A_F.MP4";
    QTest::newRow("front, rear exists")
        << QStringList{"A_F.MP4"} << none << QStringList{"A_F.MP4", "A_R.MP4"} << "A_F.MP4";
    QTest::newRow("rear, front exists")
        << QStringList{"A_R.MP4"} << none << QStringList{"A_F.MP4", "A_R.MP4"} << "A_R.MP4";
    QTest::newRow("a front and another pair's rear")
        << QStringList{"C_R.MP4", "A_F.MP4"} << none
        << QStringList{"A_F.MP4", "A_R.MP4", "C_F.MP4", "C_R.MP4"} << "C_R.MP4";
    QTest::newRow("a rear and another pair's front")
        << QStringList{"C_F.MP4", "A_R.MP4"} << none
        << QStringList{"A_F.MP4", "A_R.MP4", "C_F.MP4", "C_R.MP4"} << "C_F.MP4";
    QTest::newRow("front, no rear") << QStringList{"B_F.MP4"} << none << QStringList{"B_F.MP4"} << "B_F.MP4";
    QTest::newRow("no partner pattern")
        << QStringList{"clip.MOV"} << none << QStringList{"clip.MOV"} << "clip.MOV";
    QTest::newRow("text in a .ts folder")
        << QStringList{"x.ts/readme.txt"} << none << QStringList{"readme.txt"} << "readme.txt";
    QTest::newRow("text and folder") << QStringList{"notes.txt", "folder"} << none << QStringList{} << "";
    QTest::newRow("remote") << QStringList{"http://127.0.0.1/A_F.MP4"} << none << QStringList{} << "";
    QTest::newRow("marks in folder names only")
        << QStringList{"cam_R.1/C_F.MP4"} << none << QStringList{"C_F.MP4", "C_R.MP4"} << "C_F.MP4";
    // Listed files stay where they are: the main player would replace its recording
    // with one the marks do not follow.
    QTest::newRow("front, rear listed")
        << QStringList{"A_F.MP4"} << QStringList{"A_R.MP4"} << QStringList{"A_F.MP4"} << "A_F.MP4";
    QTest::newRow("front, both listed")
        << QStringList{"A_F.MP4"} << QStringList{"A_R.MP4", "A_F.MP4"} << QStringList{} << "";
    QTest::newRow("listed in other letter case")
        << QStringList{"A_F.MP4", "B_F.MP4"} << QStringList{"a_f.mp4", "A_R.MP4"} << QStringList{"B_F.MP4"}
        << "B_F.MP4";
}

void TestFormList::drops()
{
    QFETCH(QStringList, dropped);
    QFETCH(QStringList, listed);
    QFETCH(QStringList, emitted);
    QFETCH(QString, kept);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QDir root(dir.path());
    root.mkpath("x.ts");
    root.mkpath("folder");
    root.mkpath("cam_R.1");
    root.mkpath("cam_F.1");
    for (const char *name : {"A_F.MP4", "A_R.MP4", "B_F.MP4", "C_F.MP4", "C_R.MP4", "clip.MOV", "notes.txt",
                             "x.ts/readme.txt", "cam_R.1/C_F.MP4", "cam_R.1/C_R.MP4", "cam_F.1/C_R.MP4"}) {
        QFile file(root.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }

    QList<QUrl> urls;
    for (const QString &name : dropped)
        urls << (name.startsWith("http") ? QUrl(name) : QUrl::fromLocalFile(root.filePath(name)));
    auto *mime = new QMimeData;
    mime->setUrls(urls);

    FormList l;
    for (const QString &name : listed)
        addFiles(l, {root.filePath(name)});
    MainPlayerStandIn player(&l);
    // Delivered straight to the panel: without a real drag there is no drop target.
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
    l.dropEvent(&drop);
    delete mime;
    if (emitted.isEmpty()) {
        QCOMPARE(player.requests.size(), 0);
        return;
    }
    QCOMPARE(player.requests.size(), 1);
    const auto result = player.requests.first();
    QCOMPARE(fileNames(result), emitted);
    for (const QUrl &url : result)
        QVERIFY2(QFileInfo::exists(url.toLocalFile()), qPrintable(url.toLocalFile()));

    // Once listed, in the order emitted, the main player holds the file dropped last and
    // the playlist marks it as playing.
    player.finishList();
    QCOMPARE(PlaylistRules::fileNameOf(player.held), kept);
    QCOMPARE(player.requests.size(), kept == emitted.last() ? 1 : 2);
    QStringList rows;
    for (int row = 0; row < table(l)->rowCount(); ++row)
        rows << cell(l, row, FormList::FileColumn);
    QCOMPARE(rows.mid(listed.size()), emitted);
    QCOMPARE(cell(l, l.mainIndex, FormList::FileColumn), kept);
    QCOMPARE(marks(l).count("d"), 1);
    QCOMPARE(cell(l, l.mainIndex, FormList::MarkColumn), QStringLiteral("d"));
}

void TestFormList::dragNeedsUriList()
{
    FormList l;
    QMimeData text;
    text.setText("A_F.MP4");
    QDragEnterEvent refused(QPoint(5, 5), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    refused.setAccepted(false);
    QCoreApplication::sendEvent(&l, &refused);
    QVERIFY(!refused.isAccepted());

    QMimeData files;
    files.setUrls({QUrl::fromLocalFile("/c/A_F.MP4")});
    QDragEnterEvent accepted(QPoint(5, 5), Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
    accepted.setAccepted(false);
    QCoreApplication::sendEvent(&l, &accepted);
    QVERIFY(accepted.isAccepted());
}

void TestFormList::addVideoDropsListedFiles()
{
    FormList l;
    addFiles(l, {"/c/A.MP4", "/c/B.MP4"});
    QSignalSpy spy(&l, &FormList::mediaFileTriggered);
    const QUrl a = QUrl::fromLocalFile("/c/A.MP4");
    const QUrl b = QUrl::fromLocalFile("/c/B.MP4");
    const QUrl c = QUrl::fromLocalFile("/c/C.MP4");
    l.onOpenFile({a, c, b});
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.first().first().value<QList<QUrl>>(), QList<QUrl>({c}));
    l.onOpenFile({b, a});
    l.onOpenFile({});
    QCOMPARE(spy.count(), 1);

    // File > Add Video: the panel's own browser reports through the same filter.
    l.addList();
    QPointer<FileDialog_C> dialog = l.fileDialog.data();
    QVERIFY(dialog);
    QVERIFY(dialog->testAttribute(Qt::WA_DeleteOnClose));
    emit dialog->openFileList({b, c});
    QCOMPARE(spy.count(), 2);
    QCOMPARE(spy.last().first().value<QList<QUrl>>(), QList<QUrl>({c}));
    dialog->close();
    QTRY_VERIFY(dialog.isNull());

    // A front file chosen there is listed before the rear file added for it, and the main
    // player ends on it.
    MainPlayerStandIn player(&l);
    QTemporaryDir card;
    QVERIFY(card.isValid());
    for (const char *name : {"A_F.MP4", "A_R.MP4"}) {
        QFile file(card.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    const QString startFolder = VEXA_global::curOpenForderLoacation;
    const auto restore = qScopeGuard([&] { VEXA_global::curOpenForderLoacation = startFolder; });
    VEXA_global::curOpenForderLoacation = card.path();
    l.addList();
    dialog = l.fileDialog.data();
    QVERIFY(dialog);
    auto *table = dialog->findChild<QTableWidget *>(QStringLiteral("diskFileList"));
    QVERIFY(table);
    QTRY_COMPARE(table->rowCount(), 2);
    QCOMPARE(table->item(0, 0)->text(), QStringLiteral("A_F.MP4"));
    table->selectRow(0);
    QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("open_btn")), Qt::LeftButton);
    QCOMPARE(spy.count(), 3);
    QCOMPARE(fileNames(spy.last().first().value<QList<QUrl>>()), QStringList({"A_F.MP4", "A_R.MP4"}));
    player.finishList();
    QCOMPARE(player.held, card.filePath("A_F.MP4"));
    QCOMPARE(cell(l, l.mainIndex, FormList::FileColumn), QStringLiteral("A_F.MP4"));
    QCOMPARE(cell(l, l.mainIndex + 1, FormList::FileColumn), QStringLiteral("A_R.MP4"));
    QTRY_VERIFY(dialog.isNull());
}

void TestFormList::buttonRowKeepsToItsColumn()
{
    // Where the row fits its column, the layout's sizes stay: English at the
    // window's opening size.
    FormList l;
    l.initText();
    l.initVexaPlayerStyle(ZENTROKStyle);
    l.initSize(455, 237, 675);
    QCOMPARE(l.addButton->font().pixelSize(), 13);
    QCOMPARE(l.addButton->iconSize(), QSize(16, 16));
    QCOMPARE(l.groupButton->iconSize(), QSize(18, 16));
    // A 16:10 window in Russian (1440x900): the column (the map's, 8 px less than
    // the panel width the window gives) holds the panel with its frame, the
    // buttons' long captions get a smaller font and each is whole in its button
    // with a quarter of the text size clear on either side.
    VEXA_global::currentLang = Russian;
    LanguageTable::loadLanguage(Russian);
    l.initFormText();
    l.initText();
    l.initSize(488, 300, 878);
    QVERIFY2(l.minimumSizeHint().width() <= 488 - 8 - 2 * 3,
             qPrintable(QString::number(l.minimumSizeHint().width())));
    QVERIFY(l.addButton->font().pixelSize() < int(878 / 100.0 * 2));
    const QPushButton *buttons[] = {l.addButton, l.removeButton, l.groupButton, l.ungroupButton};
    for (int i = 0; i < 4; ++i) {
        const QPushButton *button = buttons[i];
        QCOMPARE(button->text(), VEXA_global::List_List.value(i + 1));
        const int caption = button->fontMetrics().horizontalAdvance(button->text()) +
                            button->iconSize().width() + button->font().pixelSize() / 2;
        QVERIFY2(caption <= button->minimumWidth(), qPrintable(button->text()));
    }
    // Back in English at full HD, where the row fits: the layout's sizes again.
    VEXA_global::currentLang = English;
    LanguageTable::loadLanguage(English);
    l.initText();
    l.initSize(762, 391, 1080);
    QCOMPARE(l.addButton->font().pixelSize(), 21);
    QCOMPARE(l.addButton->iconSize(), QSize(26, 26));
}

void TestFormList::initSizeWidths()
{
    FormList l;
    for (VexaPlayer_Style style : {WhiteStyle, ZENTROKStyle, PLNX607EStyle}) {
        l.initVexaPlayerStyle(style);
        l.initSize(300, 400, 675);
        const int file[6] = {15, 60, 51, 46, 48, 51};
        for (int column = 0; column < 6; ++column)
            QCOMPARE(l.fileTable->columnWidth(column), file[column]);
        const int strip[5] = {75, 51, 46, 48, 51};
        for (int column = 0; column < 5; ++column)
            QCOMPARE(l.headerTable->columnWidth(column), strip[column]);
        QCOMPARE(l.listLayout->rowStretch(3), 75);
        QCOMPARE(l.rowPixelSize, 10);
        QCOMPARE(l.markPointSize, 13);
        QCOMPARE(l.headerHeight, 18);
        QCOMPARE(l.addButton->font().pixelSize(), 13);
        QCOMPARE(l.addButton->maximumHeight(), 27);
        QCOMPARE(l.addButton->iconSize(), QSize(16, 16));
        QCOMPARE(l.groupButton->iconSize(), QSize(18, 16));
        QCOMPARE(l.ui->widget->height(), 370);
        QVERIFY(l.fileTable->styleSheet().contains(":/image/ZENTROKStyle/list_arrow_up.svg"));
        QVERIFY(!l.addButton->icon().isNull());
        QVERIFY(!l.ungroupButton->icon().isNull());
    }
    const QString english = l.headerTable->horizontalHeader()->styleSheet();
    VEXA_global::currentLang = German;
    l.initSize(300, 400, 675);
    const QString german = l.headerTable->horizontalHeader()->styleSheet();
    QVERIFY(english.contains("border-bottom: -5px"));
    QVERIFY(german.contains("border-top: -3px"));

    // A larger window: the formulas follow its height.
    l.initSize(400, 600, 1080);
    QCOMPARE(l.fileTable->columnWidth(0), 20);
    QCOMPARE(l.headerTable->columnWidth(0), 20 + int((int(10 * 0.98 - 5.88) + 20) * 4.0));
    QCOMPARE(l.listLayout->rowStretch(3), int(405 * 0.121213 + 75));
}

void TestFormList::languageMinimumWidths()
{
    FormList l;
    l.initSize(300, 400, 675);
    VEXA_global::currentLang = German;
    QHeaderView *header = l.headerTable->horizontalHeader();
    header->resizeSection(1, 90);
    QCOMPARE(l.sectionMinimum, 70);
    QCOMPARE(l.fileTable->columnWidth(2), 90);
    header->resizeSection(1, 30); // dragged below the minimum
    QCOMPARE(header->sectionSize(1), 70);
    QCOMPARE(l.fileTable->columnWidth(2), 70);
    QCOMPARE(header->sectionSize(2), 46); // the layout's narrower widths stay

    VEXA_global::currentLang = Polish;
    emit header->sectionHandleDoubleClicked(4);
    QCOMPARE(l.headerTable->columnWidth(4), 132);
    QCOMPARE(l.sectionMinimum, 132);
    QCOMPARE(l.fileTable->columnWidth(5), 132);
}

void TestFormList::sidewaysScrolling()
{
    FormList l;
    l.resize(200, 400);
    l.initSize(300, 400, 675);
    for (int i = 0; i < 3; ++i)
        addFiles(l, {QString("/c/%1_long_file_name.MP4").arg(i)});
    l.show();
    QVERIFY(QTest::qWaitForWindowExposed(&l));
    l.headerTable->horizontalHeader()->resizeSection(0, 300);
    QTRY_VERIFY(l.fileTable->horizontalScrollBar()->maximum() >= 3);
    QScrollBar *bar = l.fileTable->horizontalScrollBar();
    // The panel's scroll bars take their thin look, and the header strip
    // takes no more height than its header.
    QCOMPARE(bar->sizeHint().height(), 6);
    QCOMPARE(l.fileTable->verticalScrollBar()->sizeHint().width(), 6);
    QVERIFY(l.headerTable->height() <= l.headerTable->horizontalHeader()->sizeHint().height() + 2);
    const int resolution = l.headerTable->columnWidth(4);

    bar->setValue(1);
    QCOMPARE(l.headerTable->horizontalScrollBar()->value(), 0);
    QCOMPARE(l.fileTable->columnWidth(1), 300);
    bar->setValue(2);
    QCOMPARE(l.headerTable->horizontalScrollBar()->value(), 1);
    for (int round = 0; round < 3; ++round) {
        bar->setValue(bar->maximum());
        QCOMPARE(l.headerTable->columnWidth(4), resolution + 5);
        QVERIFY(l.edgeShadow->styleSheet().contains("border-right: 3px"));
        bar->setValue(0);
        QCOMPARE(l.headerTable->columnWidth(4), resolution);
        QVERIFY(l.edgeShadow->styleSheet().contains("border-right: 0px"));
        QCOMPARE(l.fileTable->columnWidth(1), 300 - 15);
    }
}

QTEST_MAIN(TestFormList)
void TestFormList::fileNamesKeepTheirEnding_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("ending"); // what the cut name ends with
    QTest::newRow("front") << "20261215_081500_F.MP4"
                           << "_F.MP4";
    QTest::newRow("rear") << "20261215_081500_R.MP4"
                          << "_R.MP4";
    QTest::newRow("long mark") << "REC_20261215_081500_FR.MOV"
                               << "_FR.MOV";
    QTest::newRow("no mark: the extension") << "20261215_081500.MP4"
                                            << ".MP4";
    QTest::newRow("no extension") << "20261215_081500_F"
                                  << "_F";
}

void TestFormList::fileNamesKeepTheirEnding()
{
    QFETCH(QString, name);
    QFETCH(QString, ending);
    QFont font;
    font.setPixelSize(12);
    const QFontMetricsF metrics(font); // as the text is laid out
    const qreal whole = metrics.horizontalAdvance(name);
    QCOMPARE(PlaylistRules::elideFileName(name, metrics, whole), name);
    const qreal width = whole * 2 / 3;
    const QString cut = PlaylistRules::elideFileName(name, metrics, width);
    QVERIFY2(cut.endsWith(ending), qPrintable(cut));
    // Cut at the start: what stays of the stem is its end.
    QVERIFY2(cut.startsWith(QChar(0x2026)), qPrintable(cut));
    const QString stemEnd = cut.mid(1, cut.size() - 1 - ending.size());
    QVERIFY2(!stemEnd.isEmpty() && name.chopped(ending.size()).endsWith(stemEnd), qPrintable(cut));
    QVERIFY(metrics.horizontalAdvance(cut) <= width);
    // Too narrow for a character of the stem and the ending: the end of the
    // name, still within the width.
    const qreal narrow = metrics.horizontalAdvance(ending);
    const QString end = PlaylistRules::elideFileName(name, metrics, narrow);
    QVERIFY2(metrics.horizontalAdvance(end) <= narrow, qPrintable(end));
    QVERIFY2(name.endsWith(end.mid(1)), qPrintable(end));
}

void TestFormList::demoCardNamesStayApart()
{
    // The names of the demo card at the main window's opening size (1200 x 675:
    // the playlist 455 wide, 237 high) do not fit their column. Each cell must
    // still draw a text of its own, ending with the camera mark and the
    // extension, and give the whole name as its tooltip.
    FormList l;
    l.initVexaPlayerStyle(ZENTROKStyle);
    l.initSize(455, 237, 675);
    l.resize(455, 237);
    const QStringList names = DemoCard::fileNames(DemoCard::Options());
    QCOMPARE(names.size(), 8);
    for (const QString &name : names)
        addFiles(l, {QStringLiteral("/card/") + name});
    l.show();
    QVERIFY(QTest::qWaitForWindowExposed(&l));
    QTableWidget *t = table(l);
    t->clearSelection();

    const auto picture = [t](int row) {
        const QRect r = t->visualRect(t->model()->index(row, FormList::FileColumn));
        return t->viewport()->grab(r).toImage();
    };
    QStringList drawn;
    for (int row = 0; row < names.size(); ++row) {
        const QString name = names[row].mid(names[row].lastIndexOf(QLatin1Char('/')) + 1);
        QTableWidgetItem *item = t->item(row, FormList::FileColumn);
        QCOMPARE(item->toolTip(), name);
        t->scrollToItem(item);
        QTRY_VERIFY(t->viewport()->rect().contains(t->visualItemRect(item)));
        DrawnTexts texts(t->viewport()->size());
        t->viewport()->render(&texts, QPoint(), QRegion(t->visualItemRect(item)));
        const QString text = texts.text();
        QVERIFY2(texts.lineCount() == 1, qPrintable(text + " drawn on more than one line"));
        QVERIFY2(text != name && text.startsWith(QChar(0x2026)),
                 qPrintable(text + " (the names are cut here)"));
        const QString ending = name.mid(name.lastIndexOf(QLatin1Char('_')));
        QVERIFY2(text.endsWith(ending) && name.endsWith(text.mid(1)), qPrintable(text));
        QVERIFY2(!drawn.contains(text), qPrintable(text + " drawn twice"));
        drawn << text;
    }

    // A front file and its rear partner differ only at the end.
    t->scrollToTop();
    QTRY_VERIFY(picture(0) != picture(1));
    const QImage front = picture(0);
    const QImage rear = picture(1);
    const QRect start(0, 0, front.width() / 4, front.height());
    QCOMPARE(front.copy(start), rear.copy(start));
}

#include "tst_formlist.moc"

void TestFormList::cutNameSizeFollowsChanges()
{
    // A card of 2,000 files at the window's opening size, where the names are
    // cut: after every change the cut names' size is the one all listed names
    // give, and a paint after a change measures only the names it must.
    FormList l;
    l.initVexaPlayerStyle(ZENTROKStyle);
    l.initSize(455, 237, 675);
    l.resize(455, 237);
    QDateTime at(QDate(2026, 12, 16), QTime(8, 15));
    for (int k = 0; k < 1000; ++k, at = at.addSecs(60)) {
        const QString stem = QStringLiteral("/card/") + at.toString(QStringLiteral("yyyyMMdd_hhmmss"));
        listRows(l, {stem + QStringLiteral("_F.MP4"), stem + QStringLiteral("_R.MP4")});
    }
    l.show();
    QVERIFY(QTest::qWaitForWindowExposed(&l));
    int listed = 0;
    QString fault = paintCutNames(l, -1, &listed);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
    QTableWidget *t = l.fileTable;
    QTableWidgetItem *someName = t->item(700, FormList::FileColumn);
    // (Its stem ends in six wide letters: it needs a smaller size than the card's.)
    const QString wide = QStringLiteral("/card/20261216_WWWWWW_F.MP4");
    // (Rows listed after the layout share one font: one size is worked out.)
    const int one = 1;

    struct Step {
        const char *change;
        std::function<void()> make;
        int measuredAtMost; // -1: a new font or width, or a smaller size: any
        int size;           // the size then: 0 the card's, -1 smaller, -2 any
    };
    const Step steps[] = {
        {"one row more", [&] { addFiles(l, {QStringLiteral("/card/20261217_081500_F.MP4")}); }, one, 0},
        {"Date cells rewritten",
         [&] {
             l.resetDateFormat(MonthDayYear);
             VEXA_global::dateFormat = MonthDayYear;
         },
         0, 0},
        {"Size, Duration and Resolution cells",
         [&] {
             for (int column : {FormList::SizeColumn, FormList::DurationColumn, FormList::ResolutionColumn})
                 t->item(5, column)->setText(QStringLiteral("0"));
         },
         0, 0},
        {"a name that needs a smaller size", [&] { addFiles(l, {wide}); }, -1, -1},
        {"that name removed", [&] { l.onDeleteList({wide}); }, 0, 0},
        {"a File cell renamed", [&] { someName->setText(QStringLiteral("20261218_101010_R.MP4")); }, one, 0},
        {"a File cell given a wide name", [&] { someName->setText(PlaylistRules::fileNameOf(wide)); }, -1,
         -1},
        {"and its name back", [&] { someName->setText(QStringLiteral("20261218_101010_R.MP4")); }, one, 0},
        {"rows removed",
         [&] {
             QList<QString> paths;
             for (int row = 100; row < 110; ++row)
                 paths << cell(l, row, FormList::PathColumn);
             l.onDeleteList(paths);
         },
         0, 0},
        {"rows reordered", [&] { t->sortItems(FormList::FileColumn, Qt::DescendingOrder); }, 0, 0},
        {"a wider File column (names still cut)",
         [&] { l.headerTable->horizontalHeader()->resizeSection(0, l.headerTable->columnWidth(0) + 12); }, -1,
         -2},
        {"a taller window", [&] { l.initSize(455, 300, 900); }, -1, -2},
    };
    for (const Step &step : steps) {
        step.make();
        int size = 0;
        fault = paintCutNames(l, step.measuredAtMost, &size);
        QVERIFY2(fault.isEmpty(), qPrintable(QStringLiteral("%1: %2").arg(step.change, fault)));
        if (step.size == 0)
            QVERIFY2(size == listed, step.change);
        else if (step.size == -1)
            QVERIFY2(size < listed, step.change);
    }
}
