/*
 * Keeps a playlist of files and trips in a table, with a separate header strip above it and four
 * buttons, and turns the user's choices into signals that ask for playback. Files from the dialog
 * or a drop are stripped of those already listed and sent out as requests; onInsertList adds the
 * rows and makes the newest one current. The current row and its partner are kept as row numbers,
 * so code that removes rows has to move both numbers along. A trip is a row of its own standing
 * for member rows that stay in the table, hidden. Widths flow from the header strip to the file
 * table, starting from the layout that initSize works out, so the fitting steps do nothing useful
 * before it has run.
 */
#include "formlist.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGridLayout>
#include <QHash>
#include <QHeaderView>
#include <QIcon>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLoggingCategory>
#include <QMimeData>
#include <QPushButton>
#include <QResizeEvent>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QStyle>
#include <QTableWidget>
#include <QtMath>

#include <algorithm>

#include "filenamedelegate.h"
#include "playlistrules.h"
#include "vexa_global.h"

#include "artwork.h"
#include "browserrules.h"
#include "filedialog_c.h"
#include "partnerfile.h"

Q_LOGGING_CATEGORY(lcPlaylist, "zentrok.playlist")

namespace {

const char *const kLineColour = "#7d7d7d";
const char *const kRowTextColour = "#ffffff";
const char *const kSelectedColour = "#3E3A39";
const char *const kBlue = "#353DF4";
const char *const kTrackColour = "#DCDDDD";
const char *const kTransparent = "#00000000";
const char *const kShadowTop = "#0D0D0D";
const char *const kShadowBottom = "#191919";

// The two marks are letters shown in the symbol font, and they are also state: the partner
// searches compare a cell with kPartnerMark before clearing it, so that the current row's mark is
// not wiped by mistake.
const QString kCurrentMark = QStringLiteral("d");
const QString kPartnerMark = QStringLiteral("e");
// Start of a trip's key, such as "Group3", which stands in the trip row's Resolution cell.
// onUngroup and Ungroup_func cut it off with mid(5), so its length must stay in step with them.
const QString kGroup = QStringLiteral("Group");

// The playlist draws from this edition's own artwork folder whatever the style.
QString artworkFolder()
{
    return VEXA_global::styleFolder(ZENTROKStyle);
}

QString artworkBase(const char *base)
{
    return artworkFolder() + QLatin1String(base);
}

// The shadow is the right border of an otherwise empty label, shaded from top to bottom. A width
// of 3 shows it and a width of 0 makes it vanish without hiding the label.
QString shadowStyle(int width)
{
    return QStringLiteral("QLabel {border-right: %1px solid qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, "
                          "stop: 0 %2, stop: 1 %3);}")
        .arg(width)
        .arg(QLatin1String(kShadowTop), QLatin1String(kShadowBottom));
}

} // namespace

// Creates just the inner widget, without a layout of its own; changeLayout fills it later.
void Ui_FormList::setupUi(QWidget *FormList)
{
    if (FormList->objectName().isEmpty())
        FormList->setObjectName(QStringLiteral("FormList"));
    FormList->resize(418, 284);
    gridLayout = new QGridLayout(FormList);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    gridLayout->setSpacing(0);
    gridLayout->setContentsMargins(0, 0, 0, 0);
    widget = new QWidget(FormList);
    widget->setObjectName(QStringLiteral("widget"));
    gridLayout->addWidget(widget, 0, 0, 1, 1);
    retranslateUi(FormList);
}

void Ui_FormList::retranslateUi(QWidget *FormList)
{
    FormList->setWindowTitle(QCoreApplication::translate("FormList", "Vexa Player List"));
}

FormList::FormList(QWidget *parent) : QWidget(parent), ui(new Ui_FormList)
{
    ui->setupUi(this);
    setAcceptDrops(true);
    // The widgets start without parents. Setting the layout in changeLayout gives them to the
    // inner widget; the shadow is in no layout and is given its parent there by hand.
    addButton = new QPushButton;
    removeButton = new QPushButton;
    groupButton = new QPushButton;
    ungroupButton = new QPushButton;
    separatorLine = new QLabel;
    fileTable = new QTableWidget;
    headerTable = new QTableWidget;
    edgeShadow = new QLabel;
    separatorLine->setFixedHeight(1);

    QFont buttonFont = VEXA_global::setCustomerFont(QFont(), 0, false);
    buttonFont.setWeight(75);
    for (QPushButton *button : {addButton, removeButton, groupButton, ungroupButton})
        button->setFont(buttonFont);

    changeLayout();

    setStyleSheet(QStringLiteral("QWidget { border: none; }"));
    setAutoFillBackground(true);

    connect(removeButton, &QPushButton::clicked, this, &FormList::onRemoveList);
    connect(groupButton, &QPushButton::clicked, this, &FormList::onGroup);
    connect(ungroupButton, &QPushButton::clicked, this, &FormList::onUngroup);
    for (QPushButton *button : {addButton, removeButton, groupButton, ungroupButton})
        connect(button, &QPushButton::clicked, this, &FormList::clearFocusBtn);

    const QStringList &texts = VEXA_global::List_List;
    fileTable->setColumnCount(ColumnCount);
    fileTable->setHorizontalHeaderLabels({QString(), texts.value(5), texts.value(6), texts.value(7),
                                          texts.value(8), texts.value(9), QStringLiteral("Path"),
                                          QStringLiteral("Durations")});
    // The two hidden columns are storage. Path holds a file's path, or for a trip its members'
    // paths with a semicolon after each; Durations holds the members' times in the same form.
    // Playback requests and searches read them back from here.
    fileTable->setColumnHidden(PathColumn, true);
    fileTable->setColumnHidden(DurationsColumn, true);
    // The view does not take ownership of a delegate; this one makes the table its parent and is
    // deleted with it.
    fileTable->setItemDelegateForColumn(FileColumn, new FileNameDelegate(fileTable, FileColumn));
    // The table's own header stays out of sight. The header strip shows the titles, and
    // setTabelWidgetWidth copies its widths to the columns here.
    fileTable->horizontalHeader()->setVisible(false);
    fileTable->verticalHeader()->setVisible(false);
    fileTable->setShowGrid(false);
    fileTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    fileTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    fileTable->setSelectionMode(QAbstractItemView::ExtendedSelection);
    fileTable->setFocusPolicy(Qt::NoFocus);
    fileTable->horizontalHeader()->setSectionsClickable(false);
    fileTable->horizontalHeader()->setMinimumSectionSize(1);
    fileTable->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    // Scrolling by item makes the horizontal bar's value a count of columns, not pixels;
    // setScrollBarValue does its arithmetic on that.
    fileTable->setHorizontalScrollMode(QAbstractItemView::ScrollPerItem);
    for (int column = 0; column <= ResolutionColumn; ++column)
        fileTable->horizontalHeaderItem(column)->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    // The strip has one section fewer than the table has visible columns, because its first
    // section spans both the mark and the file name. Section c from 1 on therefore belongs to
    // table column c + 1.
    headerTable->setColumnCount(5);
    headerTable->setHorizontalHeaderLabels(
        {texts.value(5), texts.value(6), texts.value(7), texts.value(8), texts.value(9)});
    for (int column = 0; column < 5; ++column)
        headerTable->horizontalHeaderItem(column)->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    headerTable->verticalHeader()->setVisible(false);
    headerTable->setShowGrid(false);
    headerTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    headerTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    headerTable->setFocusPolicy(Qt::NoFocus);
    headerTable->horizontalHeader()->setSectionsClickable(false);
    // Minimum widths are kept by setTabelWidgetWidth: the header's own
    // minimum would also widen the narrower columns of the layout.
    headerTable->horizontalHeader()->setMinimumSectionSize(1);
    headerTable->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    headerTable->setHorizontalScrollMode(QAbstractItemView::ScrollPerItem);
    headerTable->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    headerTable->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    connect(fileTable->horizontalScrollBar(), &QScrollBar::valueChanged, this, &FormList::setScrollBarValue);
    // This signal comes for the code's own resizes as well as for the user's drags. ownResize,
    // raised around the former, is what tells the slot which of the two it is.
    connect(headerTable->horizontalHeader(), &QHeaderView::sectionResized, this,
            &FormList::setTabelWidgetWidth);
    connect(headerTable->horizontalHeader(), &QHeaderView::sectionHandleDoubleClicked, this,
            &FormList::setTabelWidgetHeaderDoubleClick);
    // Slots run in the order they were connected, so listeners of onCellSelectedTriggered hear of
    // the double click before onCellSelected sends its requests. onMainPlayerAdding repeats the
    // same order for a held choice.
    connect(fileTable, &QTableWidget::cellDoubleClicked, this, &FormList::onCellSelectedTriggered);
    connect(fileTable, &QTableWidget::cellDoubleClicked, this, &FormList::onCellSelected);
    // The panel listens to its own signal: when onRemoveList emits it, the rows are gone by the
    // time the emit returns.
    connect(this, &FormList::deleteListTriggered, this, &FormList::onDeleteList);
    fileTable->installEventFilter(this);
}

FormList::~FormList()
{
    delete ui;
}

// Builds the grid afresh and moves the existing widgets into it, so it can run again on a panel
// that already has a layout.
void FormList::changeLayout()
{
    edgeShadow->setStyleSheet(shadowStyle(3));

    auto *layout = new QGridLayout;
    layout->setContentsMargins(15, 0, 15, 0);
    layout->setSpacing(0);
    layout->addWidget(addButton, 0, 0);
    layout->addWidget(removeButton, 0, 1);
    layout->addWidget(groupButton, 0, 2);
    layout->addWidget(ungroupButton, 0, 3);
    layout->addWidget(headerTable, 1, 0, 1, 4);
    layout->addWidget(separatorLine, 2, 0, 1, 4);
    layout->addWidget(fileTable, 3, 0, 1, 4);
    layout->setRowStretch(1, 23);
    layout->setRowStretch(2, 1);
    layout->setRowStretch(3, 70);

    fileTable->setColumnHidden(DateColumn, false);
    fileTable->setColumnHidden(SizeColumn, false);
    fileTable->setColumnHidden(DurationColumn, false);
    for (QPushButton *button : {addButton, removeButton, groupButton, ungroupButton})
        button->raise();
    // The shadow needs the same parent as the file table, since placeEdgeShadow uses the table's
    // geometry as it stands. A change of parent hides a widget, hence the show().
    if (edgeShadow->parentWidget() != ui->widget) {
        edgeShadow->setParent(ui->widget);
        edgeShadow->show();
    }
    edgeShadow->raise();
    hiddenColumnCount = 2;

    // The old layout's widgets are adopted by the new one before it goes.
    delete ui->widget->layout();
    // A widget refuses a second layout while it still has one, so the old one has to be deleted
    // before this call.
    ui->widget->setLayout(layout);
    listLayout = layout;
}

void FormList::initText()
{
    const QStringList &texts = VEXA_global::List_List;
    headerTable->setHorizontalHeaderLabels(
        {texts.value(5), texts.value(6), texts.value(7), texts.value(8), texts.value(9)});
    for (int column = 0; column < 5; ++column)
        headerTable->horizontalHeaderItem(column)->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The full captions are kept apart from the buttons because fitButtonRow may blank the
    // buttons' texts in a narrow panel and needs the captions to put them back. They are in the
    // order of the buttons.
    buttonCaptions = texts.mid(1, 4);
    addButton->setText(texts.value(1));
    removeButton->setText(texts.value(2));
    groupButton->setText(texts.value(3));
    ungroupButton->setText(texts.value(4));
    fitHeaderTitles();
    fitButtonRow();
}

void FormList::fitHeaderTitles()
{
    // The panel's font, as far down as half of it (not under 8 pixels), as
    // the button row's, rather than a cut title; the room is the section after
    // its left padding (10) and its right border (1).
    // (The buttons' own text may be smaller: see fitButtonRow.)
    QFont base = addButton->font();
    if (buttonPixelSize > 0)
        base.setPixelSize(buttonPixelSize);
    // A font sized in points reports -1 here, which leaves no pixel size to step down from.
    if (base.pixelSize() <= 0)
        return;
    // A 20 pixel text may shrink to 10, a 12 pixel text to 8 rather than 6, and one that is 6
    // pixels to begin with stays at 6.
    const int smallest = qMax(qMin(8, base.pixelSize()), base.pixelSize() / 2);
    QHeaderView *header = headerTable->horizontalHeader();
    for (int column = 0; column < headerTable->columnCount(); ++column) {
        QTableWidgetItem *item = headerTable->horizontalHeaderItem(column);
        if (!item)
            continue;
        const int room = header->sectionSize(column) - 11;
        QFont font = base;
        while (font.pixelSize() > smallest && QFontMetricsF(font).horizontalAdvance(item->text()) > room)
            font.setPixelSize(font.pixelSize() - 1);
        // This runs on every section resize, so an unchanged font is not set again and the header
        // is spared the update.
        if (item->font() != font)
            item->setFont(font);
    }
}

// Watches the file table and lets its events through. The shadow follows moves and resizes, while
// the columns are refitted just for a new width, because a change of height leaves them as they
// are.
bool FormList::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == fileTable && (event->type() == QEvent::Resize || event->type() == QEvent::Move))
        placeEdgeShadow();
    if (watched == fileTable && event->type() == QEvent::Resize &&
        static_cast<QResizeEvent *>(event)->oldSize().width() != fileTable->width())
        fitColumnsToTable();
    return QWidget::eventFilter(watched, event);
}

// The shadow stands on the right edge of the file table, above it.
void FormList::placeEdgeShadow()
{
    const QRect table = fileTable->geometry();
    // QRect::right() is the last pixel inside the rectangle, so the shadow covers the table's last
    // four pixel columns: for a table 100 wide at 0 it spans 96 to 99.
    edgeShadow->setGeometry(table.right() - 3, table.top(), 4, table.height());
    edgeShadow->raise();
}

// ---- rows -------------------------------------------------------------------

bool FormList::isRow(int row) const
{
    return row >= 0 && row < fileTable->rowCount();
}

// A missing row or cell reads as an empty text. Callers lean on this, for example when the list is
// empty and the current row number is still 0.
QString FormList::cellText(int row, int column) const
{
    const QTableWidgetItem *item = isRow(row) ? fileTable->item(row, column) : nullptr;
    return item ? item->text() : QString();
}

// An existing cell keeps its item, and with it the font and alignment set by applyRowFonts; a new
// item is made just where there was none. A row out of range is ignored.
void FormList::setCellText(int row, int column, const QString &text)
{
    if (!isRow(row))
        return;
    QTableWidgetItem *item = fileTable->item(row, column);
    if (item) {
        item->setText(text);
    } else {
        item = new QTableWidgetItem(text);
        fileTable->setItem(row, column, item);
    }
    // The whole name, however narrow the column.
    if (column == FileColumn)
        item->setToolTip(text);
}

QString FormList::rowFolder(int row) const
{
    return PlaylistRules::folderOf(cellText(row, PathColumn));
}

// A trip is known by the key in its Resolution cell, so writing anything else there would turn the
// row into an ordinary one.
bool FormList::isGroupRow(int row) const
{
    return cellText(row, ResolutionColumn).contains(kGroup);
}

// The selection holds one item per cell, so a row is taken the first time it turns up. Hidden rows
// are trip members and are left out even if still selected. The rows are not sorted here.
QList<int> FormList::selectedRows() const
{
    QList<int> rows;
    const QList<QTableWidgetItem *> items = fileTable->selectedItems();
    for (const QTableWidgetItem *item : items) {
        const int row = item->row();
        if (!fileTable->isRowHidden(row) && !rows.contains(row))
            rows.append(row);
    }
    return rows;
}

// Compares the whole Path text exactly and searches from the top, hidden trip members included.
// Answers -1 when nothing matches.
int FormList::findRowByPath(const QString &path) const
{
    for (int row = 0; row < fileTable->rowCount(); ++row) {
        if (cellText(row, PathColumn) == path)
            return row;
    }
    return -1;
}

// Ignores upper and lower case, unlike findRowByPath. Hidden members count as listed, so a file
// that has gone into a trip is not added a second time.
bool FormList::listsFile(const QString &path) const
{
    const QString lowerPath = path.toLower();
    for (int row = 0; row < fileTable->rowCount(); ++row) {
        if (cellText(row, PathColumn).toLower() == lowerPath)
            return true;
    }
    return false;
}

// Works on its own copy of the list and keeps the order of the files that remain.
QList<QUrl> FormList::unlistedFiles(QList<QUrl> urls) const
{
    urls.erase(std::remove_if(urls.begin(), urls.end(),
                              [this](const QUrl &url) { return listsFile(url.toLocalFile()); }),
               urls.end());
    return urls;
}

// Does nothing until initSize has set a row text size. New rows come in with the regular font and
// rows restyled by initSize with the bold one, so two row fonts may be in use at once.
void FormList::applyRowFonts(int row, bool boldRows)
{
    if (rowPixelSize <= 0 || !isRow(row))
        return;
    const QFont mark = markFont();
    const QFont text = rowFont(boldRows);
    for (int column = 0; column < ColumnCount; ++column) {
        QTableWidgetItem *item = fileTable->item(row, column);
        if (!item)
            continue;
        if (column == MarkColumn) {
            item->setFont(mark);
            item->setTextAlignment(Qt::AlignCenter);
        } else {
            item->setFont(text);
        }
    }
}

// Sized in points, whereas the row texts are sized in pixels, so the two do not grow alike with
// the window and fitRowHeight measures both.
QFont FormList::markFont() const
{
    QFont font = VEXA_global::getSymbolFont();
    if (markPointSize > 0)
        font.setPointSize(markPointSize);
    font.setWeight(50);
    return font;
}

QFont FormList::rowFont(bool bold) const
{
    QFont font = VEXA_global::getGlobalFont(false);
    if (bold)
        font.setWeight(75);
    font.setPixelSize(qMax(1, rowPixelSize));
    return font;
}

void FormList::fitRowHeight()
{
    // The style's row height (some 30 px) holds the mark and the texts of a
    // window up to about 900 px high; in a taller one they grow past it and
    // would be cut at the row's edges (the mark's circle into two brackets,
    // "(1)"). There a row is its taller text's line, with a fifth of it clear
    // around the text, and the row's line below.
    QHeaderView *rows = fileTable->verticalHeader();
    const int styleHeight =
        qMax(rows->minimumSectionSize(),
             rows->style()->pixelMetric(QStyle::PM_HeaderDefaultSectionSizeVertical, nullptr, rows));
    const qreal line =
        qMax(QFontMetricsF(markFont(), fileTable).height(), QFontMetricsF(rowFont(true), fileTable).height());
    // With a style height of 30, a text line of 20 gives 24 + 1 = 25 and the row stays at 30; a
    // line of 30 gives 36 + 1 = 37 and the row grows.
    const int height = qMax(styleHeight, qCeil(line * 1.2) + 1);
    if (rows->defaultSectionSize() != height)
        rows->setDefaultSectionSize(height);
}

// Appends a row and makes it the current one, then looks for its partner. A file already listed or
// one without a name is dropped silently, and the current row then stays as it was.
void FormList::onInsertList(FileInfo_t fileinfo)
{
    const int n = fileTable->rowCount();
    if (listsFile(fileinfo.filePath))
        return;
    if (fileinfo.fileName.isEmpty())
        return;

    // When a trip is being made the date comes from a member's cell and is already in the display
    // format; formatting it again would treat it as raw input.
    const QString date =
        groupInserting ? fileinfo.date : PlaylistRules::formatDate(fileinfo.date, VEXA_global::dateFormat);
    const QString cells[ColumnCount] = {fileinfo.mark,     fileinfo.fileName,       date,
                                        fileinfo.sizeText, fileinfo.durationText,   fileinfo.resolution,
                                        fileinfo.filePath, fileinfo.memberDurations};
    fileTable->insertRow(n);
    for (int column = 0; column < ColumnCount; ++column)
        fileTable->setItem(n, column, new QTableWidgetItem(cells[column]));
    fileTable->item(n, FileColumn)->setToolTip(fileinfo.fileName);
    fileTable->horizontalHeader()->setSectionResizeMode(MarkColumn, QHeaderView::Fixed);

    // The old mark has to go before mainIndex changes, since the clearing works on the row
    // mainIndex names.
    clearMainIndexMark();
    mainIndex = n;
    setCellText(n, MarkColumn, kCurrentMark);

    if (checkSubFile()) {
        // The partner just found by its camera letter is looked up once more by file stem, and the
        // result of this second search is the one left in subFound.
        onSubIndex();
        emit subMediaTriggerd();
    }

    fileTable->setCurrentCell(n, MarkColumn, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    applyRowFonts(n, false);
}

// Until a path has been reported here, next and previous do nothing, and playerHoldsCurrentRow has
// no reason to refuse an advance.
void FormList::onCurrentPlay(QString path)
{
    currentPath = path;
}

// The stop goes out while the rows are still there. The trip counters go back to 0 together with
// the member table, so that keys can start again at "Group0" without meeting old entries.
void FormList::removeAllList()
{
    if (fileTable->rowCount() == 0)
        return;
    emit stopMediaTriggerd();
    mainIndex = 0;
    subIndex = 0;
    subFound = false;
    groupCounter = 0;
    groupRowCount = 0;
    groupMembers.clear();
    while (fileTable->rowCount() > 0)
        fileTable->removeRow(0);
}

// Removes the selected rows in three steps: it collects their paths, lets onUngroup undo selected
// trips, and then has onDeleteList take the rows out by path. Row numbers would not do, as they
// shift with each removal.
void FormList::onRemoveList()
{
    const QList<int> rows = selectedRows();
    if (rows.isEmpty())
        return;

    QList<QString> paths;
    for (int row : rows) {
        // A stale partner index names no loaded file; only a found partner counts.
        if (row == mainIndex || (row == subIndex && subFound))
            markedRowRemoved = true;
        // A trip contributes its members' paths, because its own row is removed by the ungrouping
        // below. They must be read now, since ungrouping also takes them out of groupMembers.
        if (isGroupRow(row))
            paths.append(groupMembers.values(cellText(row, ResolutionColumn)));
        else
            paths.append(cellText(row, PathColumn));
    }
    // If either the current row or its partner goes, both marks are cleared, and this has to
    // happen while the two numbers still name those rows.
    if (markedRowRemoved) {
        clearMainIndexMark();
        clearSubIndexMark();
    }

    // The flag keeps onUngroup from clearing marks, choosing a new current row or sending stop and
    // release signals, and makes Ungroup_func shift the two row numbers for the trip rows it
    // removes.
    removingRows = true;
    onUngroup();
    removingRows = false;

    emit removeListFile();
    emit deleteListTriggered(paths);

    // The stop is asked for after the rows are gone, and just when the current row or its found
    // partner was among them; removing other rows leaves playback running.
    if (markedRowRemoved) {
        emit stopMediaTriggerd();
        markedRowRemoved = false;
    }
}

// Each path is looked up anew, because the removal before it may have moved the rows. Paths no
// longer listed are passed over.
void FormList::onDeleteList(QList<QString> fileNameList)
{
    for (const QString &path : fileNameList) {
        const int row = findRowByPath(path);
        if (row < 0)
            continue;
        // A row removed at or above the current one moves the number up by one, but not below 0.
        // With row 4 current and rows 2 and 4 removed, it goes to 3, and then, as the old row 4 is
        // now row 3, to 2.
        if (mainIndex >= row)
            mainIndex = qMax(0, mainIndex - 1);
        if (subIndex >= row)
            subIndex = qMax(0, subIndex - 1);
        fileTable->removeRow(row);
    }
}

void FormList::clearMainIndexMark()
{
    if (mainIndex < fileTable->rowCount())
        setCellText(mainIndex, MarkColumn, QString());
}

void FormList::clearSubIndexMark()
{
    // Both numbers can name the same row, as after ungrouping; the current row's mark must not be
    // cleared in the partner's name.
    if (subIndex < fileTable->rowCount() && subIndex != mainIndex)
        setCellText(subIndex, MarkColumn, QString());
}

// The cells are read in VEXA_global::dateFormat, so that setting must still be the old format when
// this is called and may change just afterwards.
void FormList::resetDateFormat(DateFormat format)
{
    for (int row = 0; row < fileTable->rowCount(); ++row) {
        setCellText(row, DateColumn,
                    PlaylistRules::convertDate(cellText(row, DateColumn), VEXA_global::dateFormat, format));
    }
}

// Fills in a resolution that was unknown when the file was listed, shown as "0x0". A known one is
// kept, and a trip row is left alone because its key sits in this cell.
void FormList::updateResolution(int row, QString resolution)
{
    if (!isRow(row) || isGroupRow(row))
        return;
    if (cellText(row, ResolutionColumn) == QLatin1String("0x0"))
        setCellText(row, ResolutionColumn, resolution);
}

void FormList::addList()
{
    onOpenfileBox();
}

// ---- queries ----------------------------------------------------------------

int FormList::getCurSubSelectFile() const
{
    return subIndex;
}

QString FormList::getCurSelectPath() const
{
    return cellText(mainIndex, PathColumn);
}

QString FormList::getCurSelectSize() const
{
    return cellText(mainIndex, SizeColumn);
}

QString FormList::getSubSelectPath() const
{
    return cellText(subIndex, PathColumn);
}

QString FormList::getIndextDuration(int row) const
{
    return cellText(row, DurationColumn);
}

// An unlisted path gives 0, the same answer as the first row.
int FormList::checkFilePath(QString path) const
{
    return qMax(0, findRowByPath(path));
}

int FormList::getListTotal() const
{
    return fileTable->rowCount();
}

// Despite the name it looks at the current row, not at the table's selection.
bool FormList::getSelectCellIsGroup() const
{
    return fileTable->rowCount() > 0 && isGroupRow(mainIndex);
}

bool FormList::curFileIsGroup() const
{
    return getSelectCellIsGroup();
}

// ---- partners ---------------------------------------------------------------

bool FormList::checkSubFile()
{
    // Looks for the other camera's recording of the current row: the same folder, the opposite
    // letter, and the same text before the letter. If the current name has its R at position 15, a
    // candidate must have an F and share the first 15 characters. On success subIndex and subFound
    // describe the partner.
    if (!isRow(mainIndex))
        return false;
    const QString name = cellText(mainIndex, FileColumn);
    const int rear = PlaylistRules::markerPosition(name, QLatin1Char('R'));
    const int front = PlaylistRules::markerPosition(name, QLatin1Char('F'));

    // The former partner loses its mark whatever the search finds. The cell is compared first,
    // since that row may by now carry the current mark instead.
    if (isRow(subIndex) && cellText(subIndex, MarkColumn) == kPartnerMark)
        setCellText(subIndex, MarkColumn, QString());
    subFound = false;

    QChar needed;
    int cut = 0;
    // The rear letter is tried first. A letter at position 0 does not count, as no text would
    // stand before it to match.
    if (rear >= 1) {
        cut = rear;
        needed = QLatin1Char('F');
    } else if (front >= 1) {
        cut = front;
        needed = QLatin1Char('R');
    } else {
        return false;
    }
    const QString stemText = name.left(cut);
    const bool currentIsGroup = isGroupRow(mainIndex);
    const QString folder = rowFolder(mainIndex);

    // Searched from the bottom up, so among several matches the row listed last wins.
    for (int row = fileTable->rowCount() - 1; row >= 0; --row) {
        // A trip pairs with another trip and not with a single file.
        if (currentIsGroup && !isGroupRow(row))
            continue;
        if (rowFolder(row) != folder)
            continue;
        const QString candidate = cellText(row, FileColumn);
        const int pos = PlaylistRules::markerPosition(candidate, needed);
        if (pos < 1)
            continue;
        if (candidate.left(pos) == stemText) {
            // Number and flag are set before the signal, because setSubIndexMark, if called in
            // answer to it, writes the mark just when subFound is true.
            subIndex = row;
            subFound = true;
            emit onSubIndexMarkTriggered();
            return true;
        }
    }
    return false;
}

// Second way to find the partner: a different name with the same stem in the same folder, the
// topmost match winning. Without a match subFound ends up false while subIndex keeps its old
// value, so subIndex means nothing without the flag.
void FormList::onSubIndex()
{
    if (!isRow(mainIndex))
        return;
    const QString name = cellText(mainIndex, FileColumn);
    const QString stemText = PlaylistRules::stem(name);
    // Leaves subFound untouched when there is no valid partner number to start from.
    if (!isRow(subIndex))
        return;
    if (cellText(subIndex, MarkColumn) == kPartnerMark && subIndex != mainIndex)
        setCellText(subIndex, MarkColumn, QString());
    subFound = false;
    const QString folder = rowFolder(mainIndex);
    for (int row = 0; row < fileTable->rowCount(); ++row) {
        const QString candidate = cellText(row, FileColumn);
        if (PlaylistRules::stem(candidate) == stemText && candidate != name && rowFolder(row) == folder) {
            subIndex = row;
            subFound = true;
            emit onSubIndexMarkTriggered();
            return;
        }
    }
}

bool FormList::getSubIndexMark() const
{
    // Answers true when there are not two rows to compare, so the callers here first make sure of
    // a partner through checkSubFile or subFound.
    if (!isRow(mainIndex) || !isRow(subIndex))
        return true;
    if (mainIndex == subIndex)
        return false;
    // A hidden row is a trip member; it plays as part of its trip and not as one half of a pair.
    if (fileTable->isRowHidden(mainIndex) || fileTable->isRowHidden(subIndex))
        return false;
    return PlaylistRules::confirmPair(cellText(mainIndex, FileColumn), cellText(subIndex, FileColumn));
}

bool FormList::hasCurrentPartner() const
{
    return isCurrentPartnerRow(subIndex);
}

// A number left over from an earlier search would put the mark on an unrelated row, hence the
// check of subFound.
void FormList::setSubIndexMark()
{
    if (isRow(subIndex) && subFound)
        setCellText(subIndex, MarkColumn, kPartnerMark);
}

// ---- selection, playback requests and navigation -----------------------------

void FormList::onCellSelected(int row, int column)
{
    // Makes the row current and requests it: a file through mediaFileTriggered, a trip through its
    // member lists, with the autoplay request after the load request in both cases.
    Q_UNUSED(column)
    if (!isRow(row))
        return;
    if (mainPlayerAdding) {
        // Asked for now, the file would replace one the player has still to
        // list (and a trip would stop the listing).
        heldPath = cellText(row, PathColumn);
        // Marks the held choice as a double click, so that it is later replayed through
        // onCellSelected with playback, not through stepToRow.
        heldStep = false;
        return;
    }
    if (isRow(mainIndex) && mainIndex != row)
        setCellText(mainIndex, MarkColumn, QString());
    // Holds off setNextFileMedia until clearSelectedFlag is called. It is raised before the
    // requests, so that an end of the old file reported while they are handled does not advance
    // the list past the chosen row.
    rowChosen = true;
    mainIndex = row;
    setCellText(row, MarkColumn, kCurrentMark);

    if (!isGroupRow(row)) {
        emit mediaFileTriggered({QUrl::fromLocalFile(cellText(row, PathColumn))});
        emit autoPlayTriggered();
        // The resolution was not known when the file was listed; the receiver can supply it
        // through updateResolution.
        if (cellText(row, ResolutionColumn) == QLatin1String("0x0"))
            emit updateResolutionTriggerd(row);
        return;
    }
    // For a trip the partner is requested ahead of the main one. Where checkSubFile finds no
    // partner, the second picture is released so that the previous partner does not stay on.
    if (checkSubFile()) {
        if (getSubIndexMark())
            groupTriggerSub(subIndex);
    } else {
        emit onReleaseMediaSub();
    }
    groupTrigger(row);
    emit autoPlayTriggered();
}

namespace {

// A trip member's size in bytes: its file's. A file no longer there counts the
// whole MiB of its Size text.
qint64 memberBytes(const QString &path, const QString &sizeText)
{
    const QFileInfo file(path);
    if (file.isFile())
        return file.size();
    // The cast stands before the multiplication to make it a 64-bit one: 2048 MiB is 2147483648
    // bytes, one more than a signed 32-bit number holds.
    return qint64(PlaylistRules::sizeInMiB(sizeText)) * 1048576;
}

void tripOfRow(const QString &pathText, const QString &durationsText, QVector<QUrl> &urls,
               QVector<QTime> &durations)
{
    // The texts end in a semicolon, so splitting leaves an empty last part that the loop skips:
    // "a;b;" gives three parts and two files. A missing time becomes an invalid QTime, which keeps
    // both lists the same length.
    const QStringList paths = pathText.split(QLatin1Char(';'));
    const QStringList times = durationsText.split(QLatin1Char(';'));
    for (int i = 0; i + 1 < paths.size(); ++i) {
        urls.append(QUrl::fromLocalFile(paths.at(i)));
        durations.append(QTime::fromString(times.value(i), QStringLiteral("hh:mm:ss")));
    }
}

} // namespace

void FormList::groupTrigger(int row)
{
    QVector<QUrl> urls;
    QVector<QTime> durations;
    tripOfRow(cellText(row, PathColumn), cellText(row, DurationsColumn), urls, durations);
    emit mediaGroupTriggered(urls, durations);
}

void FormList::groupTriggerSub(int row)
{
    QVector<QUrl> urls;
    QVector<QTime> durations;
    tripOfRow(cellText(row, PathColumn), cellText(row, DurationsColumn), urls, durations);
    emit mediaGroupTriggeredSub(urls, durations);
}

// Adds one row's visible cells to the selection or takes them out, leaving other selected rows and
// the current cell as they are.
void FormList::selectRowCells(int row, bool select)
{
    const QModelIndex first = fileTable->model()->index(row, MarkColumn);
    const QModelIndex last = fileTable->model()->index(row, ResolutionColumn);
    fileTable->selectionModel()->select(QItemSelection(first, last),
                                        select ? QItemSelectionModel::Select : QItemSelectionModel::Deselect);
}

// The file or trip request for a row chosen by next, previous or the advance.
void FormList::requestRow(int row, bool autoPlay)
{
    // mainIndex must already name this row, because checkSubFile looks for the partner of
    // mainIndex and not of the row passed in.
    if (!isGroupRow(row)) {
        emit mediaFileTriggered({QUrl::fromLocalFile(cellText(row, PathColumn))});
    } else {
        groupTrigger(row);
        if (checkSubFile())
            groupTriggerSub(subIndex);
        else
            emit onReleaseMediaSub();
    }
    if (autoPlay)
        emit autoPlayTriggered();
}

// subFound is tested first, since subIndex keeps its value when a search fails. With a found
// partner, getSubIndexMark then has two real rows to judge.
bool FormList::isCurrentPartnerRow(int row) const
{
    return subFound && row == subIndex && row != mainIndex && isRow(mainIndex) && getSubIndexMark();
}

// The match is on the whole Path text. A front row that is hidden has gone into a trip and counts
// as absent, giving -1 like a row without a front path.
int FormList::frontRowOf(int row) const
{
    const QString front = PlaylistRules::frontPathText(cellText(row, PathColumn));
    if (front.isEmpty())
        return -1;
    const int found = findRowByPath(front);
    return found >= 0 && !fileTable->isRowHidden(found) ? found : -1;
}

// Walks from the row in steps of 1 or -1, the starting row itself excluded, and answers -1 when it
// runs off either end.
int FormList::nextRowToPlay(int row, int step) const
{
    const int from = row;
    for (row += step; row >= 0 && row < fileTable->rowCount(); row += step) {
        // The confirmed partner already plays as the second picture: moving on
        // to it would play the same recording again.
        if (fileTable->isRowHidden(row) || isCurrentPartnerRow(row))
            continue;
        // A recording is played with its front camera large and the rear one as the
        // inset, whichever of its rows comes first. A front row behind the way taken is
        // left alone: moving on never turns back.
        const int front = frontRowOf(row);
        // The product is positive when the front row lies ahead in the direction taken. Going
        // forward from row 3 to a rear file in row 4 whose front is row 6 gives (6 - 3) * 1 = 3,
        // so row 6 is played; going back to row 2 with its front in row 6 gives -3, so row 2 is
        // kept.
        if (front >= 0 && (front - from) * step > 0)
            return front;
        return row;
    }
    return -1;
}

bool FormList::playerHoldsCurrentRow() const
{
    // Nothing known of the player yet: no reason to refuse.
    if (!isRow(mainIndex) || currentPath.isEmpty())
        return true;
    const QString path = cellText(mainIndex, PathColumn);
    if (!isGroupRow(mainIndex))
        return path == currentPath;
    // For a trip, having any one of its members loaded counts as holding the row.
    return path.split(QLatin1Char(';')).contains(currentPath);
}

// Advances to the next row when the current one has ended and starts it. A false answer means that
// nothing was requested, be it because the advance was held off or because the list is at its end.
bool FormList::setNextFileMedia()
{
    // A row chosen that has not started, files being added, or a stop of a
    // file that another one has replaced (files added while it played): not
    // the end of the current row.
    if (rowChosen || mainPlayerAdding || !playerHoldsCurrentRow())
        return false;
    const int next = nextRowToPlay(mainIndex, 1);
    if (!isRow(next))
        return false;

    // The mark and the selection leave the old row before mainIndex moves on, and other rows the
    // user selected stay selected. The next row has to be the current one before requestRow, which
    // looks for its partner.
    if (isRow(mainIndex)) {
        setCellText(mainIndex, MarkColumn, QString());
        selectRowCells(mainIndex, false);
    }
    mainIndex = next;
    setCellText(next, MarkColumn, kCurrentMark);
    selectRowCells(next, true);
    requestRow(next, true);
    return true;
}

// Ends the hold that onCellSelected put on the automatic advance.
void FormList::clearSelectedFlag()
{
    rowChosen = false;
}

// Makes a visible row found by next or previous the current one and asks for
// it without starting playback.
void FormList::stepToRow(int row)
{
    // Next and previous pass on -1 when there is no further row, and it ends here without effect.
    if (!isRow(row))
        return;
    if (mainPlayerAdding) {
        // The path is held and not the row number, since rows may come and go until the adding is
        // over.
        heldPath = cellText(row, PathColumn);
        heldStep = true;
        return;
    }
    if (isRow(mainIndex))
        setCellText(mainIndex, MarkColumn, QString());
    mainIndex = row;
    setCellText(row, MarkColumn, kCurrentMark);
    fileTable->setCurrentCell(row, MarkColumn);
    requestRow(row, false);
}

// To be called after the files were requested: it acts just while files are being added, so the
// receiver must have reported that through onMainPlayerAdding by then.
void FormList::openWhenListed(const QUrl &chosen, const QList<QUrl> &added)
{
    // One file is loaded at once, and one listed already is not loaded again.
    if (!mainPlayerAdding || !added.contains(chosen))
        return;
    // A file listed last becomes current by itself in onInsertList, so nothing needs holding. If
    // the chosen file was followed by its partner, the partner would end up current, and the
    // chosen one is held to be stepped to afterwards.
    heldPath = added.last() == chosen ? QString() : chosen.toLocalFile();
    heldStep = true;
}

// Carries out the choice held while files were being added. The flag is lowered first, since
// otherwise stepToRow and onCellSelected would just hold the choice again.
void FormList::onMainPlayerAdding(bool adding)
{
    mainPlayerAdding = adding;
    if (adding || heldPath.isEmpty())
        return;
    // Copied and cleared before the requests go out, so that a further call during them does not
    // replay the same choice.
    const QString path = heldPath;
    heldPath.clear();
    // Unlike findRowByPath this search skips hidden rows, as a file that has meanwhile become a
    // trip member must not be played by itself.
    int row = -1;
    for (int i = 0; i < fileTable->rowCount() && row < 0; ++i) {
        if (!fileTable->isRowHidden(i) && cellText(i, PathColumn) == path)
            row = i;
    }
    // Removed or grouped since: nothing to ask for.
    if (row < 0)
        return;
    if (heldStep) {
        stepToRow(row);
        return;
    }
    // As the double-click left it: the row selected, then its requests.
    fileTable->setCurrentCell(row, FileColumn,
                              QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    emit onCellSelectedTriggered();
    onCellSelected(row, FileColumn);
}

void FormList::onNextFileTriggered()
{
    if (currentPath.isEmpty() || fileTable->rowCount() < 2)
        return;
    stepToRow(nextRowToPlay(mainIndex, 1));
}

void FormList::onPreviousFileTriggered()
{
    if (currentPath.isEmpty() || fileTable->rowCount() < 2)
        return;
    // A current row number past the end is brought down to the row count, so that the first step
    // back lands on the last row and not outside the table.
    stepToRow(nextRowToPlay(qMin(mainIndex, fileTable->rowCount()), -1));
}

// ---- trip grouping ----------------------------------------------------------

void FormList::onGroup()
{
    // While this is raised onInsertList takes dates as they stand. The guard lowers it on the
    // early returns too.
    groupInserting = true;
    const auto lower = qScopeGuard([this] { groupInserting = false; });

    // A trip needs at least two rows, and a selection containing a trip is refused, so trips are
    // not nested.
    const QList<int> rows = selectedRows();
    if (rows.size() < 2)
        return;
    for (int row : rows) {
        if (isGroupRow(row))
            return;
    }
    clearMainIndexMark();

    // Order the members' texts; marks stay with their rows, since marks
    // follow mainIndex and subIndex, not file names.
    QVector<QStringList> texts;
    for (int row : rows) {
        QStringList cells;
        for (int column = FileColumn; column < ColumnCount; ++column)
            cells << cellText(row, column);
        texts.append(cells);
    }
    // The collected texts begin with the File cell, so the path's place in them is PathColumn less
    // FileColumn.
    PlaylistRules::sortMembers(texts, PathColumn - FileColumn);
    for (int i = 0; i < rows.size(); ++i) {
        for (int column = FileColumn; column < ColumnCount; ++column)
            setCellText(rows.at(i), column, texts.at(i).at(column - FileColumn));
    }

    QList<int> front, rear, unmarked;
    for (int row : rows) {
        switch (PlaylistRules::memberKind(cellText(row, PathColumn))) {
        case PlaylistRules::FrontMember:
            front << row;
            break;
        case PlaylistRules::RearMember:
            rear << row;
            break;
        case PlaylistRules::UnmarkedMember:
            unmarked << row;
            break;
        }
    }
    QList<QList<int>> parts;
    // Without a front member the whole selection becomes one trip. Otherwise front, rear and
    // unmarked files each get their own: three front and three rear files make two trips, whose
    // names both end in "(3)".
    if (front.isEmpty()) {
        parts << rows;
    } else {
        parts << front;
        if (!rear.isEmpty())
            parts << rear;
        if (!unmarked.isEmpty())
            parts << unmarked;
    }

    for (const QList<int> &part : parts) {
        // groupCounter does not go down when a single trip is undone, so a key still in use is not
        // handed out again; it restarts at 0 once no trip is left.
        const QString key = kGroup + QString::number(groupCounter);
        FileInfo_t info;
        // The texts were sorted above, so a part's first row is its first member in that order and
        // gives the trip its name and date.
        info.fileName = cellText(part.first(), FileColumn);
        info.date = cellText(part.first(), DateColumn);
        info.resolution = key;
        // The members' bytes, rounded once: a Size text drops up to 1 MiB of its file.
        qint64 bytes = 0;
        QStringList durations;
        for (int row : part) {
            const QString path = cellText(row, PathColumn);
            const QString duration = cellText(row, DurationColumn);
            // A key holds several paths, one entry per member; Ungroup_func uses them to find the
            // rows to show again.
            groupMembers.insert(key, path);
            bytes += memberBytes(path, cellText(row, SizeColumn));
            durations << duration;
            info.memberDurations += duration + QLatin1Char(';');
            info.filePath += path + QLatin1Char(';');
            // Members stay in the table, out of sight, with their details intact. This is what
            // lets a trip be undone without reading the files again.
            fileTable->setRowHidden(row, true);
        }
        info.fileName += QStringLiteral("(%1)").arg(part.size());
        info.sizeText = BrowserRules::sizeText(bytes);
        info.durationText = PlaylistRules::sumDurations(durations).toString(QStringLiteral("hh:mm:ss"));
        // Every trip inserted becomes the current row, so after the loop the last one is current.
        onInsertList(info);
        ++groupCounter;
        ++groupRowCount;
    }

    if (mainPlayStatus == PlayingState)
        emit groupStopPlay();
    emit onReleaseMedia();
    emit onReleaseMediaSub();
}

void FormList::onUngroup()
{
    // Only the Resolution cell tells a group row; a file may be called "Group...".
    QList<QTableWidgetItem *> cells;
    // Cells are gathered before any trip is undone: removing rows shifts the row numbers, while
    // the items of the remaining trips stay valid and know their own row.
    for (int row : selectedRows()) {
        if (isGroupRow(row))
            cells << fileTable->item(row, ResolutionColumn);
    }
    if (cells.isEmpty())
        return;

    QString result;
    bool first = true;
    for (QTableWidgetItem *cell : cells) {
        if (first && !removingRows) {
            clearMainIndexMark();
            if (isRow(subIndex) && cellText(subIndex, MarkColumn) == kPartnerMark)
                setCellText(subIndex, MarkColumn, QString());
            subFound = false;
        }
        first = false;
        result = Ungroup_func(cell);
    }

    if (!removingRows && mainPlayStatus == PlayingState)
        emit groupStopPlay();
    if (result.contains(kGroup) && !removingRows) {
        // The result is "Group" followed by the path of the last member shown again, and mid(5)
        // leaves the path. That row becomes current, and giving the partner the same number means
        // there is none.
        const int row = findRowByPath(result.mid(5));
        if (row >= 0) {
            mainIndex = row;
            subIndex = row;
        }
        emit onReleaseMedia();
    }
}

// Shows a trip's members again and removes the trip's row, in one pass over the table. Returns the
// prefix and the path of the last member found, or an empty text when there was nothing to undo.
QString FormList::Ungroup_func(QTableWidgetItem *cell)
{
    QString result;
    if (!cell || cell->tableWidget() != fileTable)
        return result;
    const QString resolution = cellText(cell->row(), ResolutionColumn);
    const QString key = kGroup + QString::number(resolution.mid(5).toInt());
    // A copy of the member list: entries are taken out of groupMembers during the loop, and the
    // table may even be cleared, while rows further down are still to be compared.
    const QStringList members = groupMembers.values(key);

    for (int row = 0; row < fileTable->rowCount(); ++row) {
        const QString path = cellText(row, PathColumn);
        if (members.contains(path)) {
            fileTable->setRowHidden(row, false);
            result = kGroup + path;
            groupMembers.remove(key, path);
        }
        if (cellText(row, ResolutionColumn) == key) {
            fileTable->removeRow(row);
            // During a removal the two row numbers move up with the rows, as in onDeleteList. In a
            // plain ungrouping onUngroup chooses the current row itself afterwards.
            if (removingRows) {
                if (row <= mainIndex)
                    mainIndex = qMax(0, mainIndex - 1);
                if (row <= subIndex)
                    subIndex = qMax(0, subIndex - 1);
            }
            --groupRowCount;
            if (groupRowCount <= 0) {
                groupRowCount = 0;
                groupMembers.clear();
                groupCounter = 0;
            }
            // The next row has moved up into this place and would be skipped without stepping
            // back.
            --row;
        }
    }
    return result;
}

void FormList::checkGroupTime(QString timeStart, QString timeEnd)
{
    // The answer goes out as a signal and depends on the start time alone; it is false when there
    // is no current row.
    Q_UNUSED(timeEnd)
    const bool answer =
        isRow(mainIndex) && PlaylistRules::isMemberBoundary(cellText(mainIndex, DurationsColumn), timeStart);
    emit checkGroupTimeResult(answer);
}

// ---- adding files -----------------------------------------------------------

void FormList::onOpenfileBox()
{
    fileDialog = new FileDialog_C(nullptr);
    fileDialog->initVexaPlayerStyle(currentStyle);
    connect(fileDialog, &FileDialog_C::openFileList, this, &FormList::onOpenFile);
    // The dialog has no parent to delete it, so it deletes itself when closed. show() returns at
    // once, and the chosen files arrive later through onOpenFile.
    fileDialog->setAttribute(Qt::WA_DeleteOnClose);
    fileDialog->dialogTypeInit(OpenFileType);
    fileDialog->show();
}

void FormList::onOpenFile(QList<QUrl> filelist)
{
    for (const QUrl &url : filelist)
        qCDebug(lcPlaylist) << " openFileList.at(j).toString() " << url.toString();
    for (int row = 0; row < fileTable->rowCount(); ++row) {
        const QString rowPath = cellText(row, PathColumn);
        // j stays put after a removal because the following file has moved into its place. The
        // comparison is exact; a path differing just in case passes here and is turned down by
        // onInsertList.
        for (int j = 0; j < filelist.size();) {
            qCDebug(lcPlaylist) << "tableWidget->item(i,6)->text() " << rowPath;
            if (filelist.at(j).toLocalFile() == rowPath)
                filelist.removeAt(j);
            else
                ++j;
        }
    }
    if (filelist.isEmpty())
        return;
    emit mediaFileTriggered(filelist);
    // The last file chosen, not the partner the browser added after it, is the main picture.
    if (fileDialog)
        openWhenListed(fileDialog->lastChosenFile(), filelist);
}

void FormList::dragEnterEvent(QDragEnterEvent *event)
{
    if (event->mimeData()->hasFormat(QStringLiteral("text/uri-list")))
        event->acceptProposedAction();
}

void FormList::dropEvent(QDropEvent *event)
{
    QList<QUrl> urls = event->mimeData()->urls();
    // Sorting makes the result independent of the order in which the files were dropped and brings
    // similar names together, which the check against the last partner depends on.
    std::sort(urls.begin(), urls.end());

    QList<QUrl> result;
    QString lastPartner;
    QUrl lastDropped;
    for (const QUrl &url : qAsConst(urls)) {
        const QString current = url.toLocalFile();
        if (current.isEmpty() || !PlaylistRules::isVideoPath(current))
            continue;
        // This file was already taken care of with the one before it. When both cameras' files are
        // dropped, the first brings in the second, which is then passed over and does not become
        // the last file dropped.
        if (current == lastPartner)
            continue;
        lastPartner = partnerFilePath(current);
        lastDropped = QUrl::fromLocalFile(current);
        result.append(lastDropped);
        if (!lastPartner.isEmpty() && QFileInfo(lastPartner).isFile())
            result.append(QUrl::fromLocalFile(lastPartner));
    }
    // Partners were appended behind their files, so the list is sorted again before the files
    // already listed are taken out. The drop is accepted even if none remain.
    std::sort(result.begin(), result.end());
    result = unlistedFiles(result);
    event->acceptProposedAction();
    if (result.isEmpty())
        return;
    emit mediaFileTriggered(result);
    // The last file dropped, not a partner added for it, is the main picture.
    openWhenListed(lastDropped, result);
}

// ---- look and layout --------------------------------------------------------

QString FormList::buttonStyle() const
{
    return QStringLiteral(
               "QPushButton {border:none; background-color: %1; color: %2; border-bottom: 1px solid "
               "%3; padding-top:5px; padding-bottom:5px;} %4")
               .arg(QLatin1String(kTransparent), QLatin1String(kRowTextColour), QLatin1String(kLineColour),
                    QStringLiteral("QPushButton:pressed { background-color: #353DF4;}")) +
           QStringLiteral("QPushButton:pressed { background-color: #00000000;color: %1; }")
               .arg(QLatin1String(kBlue));
}

// The same sheet serves both tables. The header strip gets transparent scroll bars without arrows,
// while the file table gets coloured ones.
QString FormList::tableStyle(bool headerStrip) const
{
    const QString track = headerStrip ? QLatin1String(kTransparent) : QLatin1String(kTrackColour);
    const QString handle = headerStrip ? QLatin1String(kTransparent) : QLatin1String(kBlue);
    auto arrow = [&](const char *base) {
        const QString path = headerStrip ? QString() : artworkPath(artworkBase(base));
        // An empty path would give an empty url(), so "none" is written where there is no picture.
        return path.isEmpty() ? QStringLiteral("none") : QStringLiteral("url(%1)").arg(path);
    };
    QString style;
    style += QStringLiteral("QTableWidget {background-color: %1; margin-bottom: 5px;}")
                 .arg(QLatin1String(kTransparent));
    style += QStringLiteral("QTableWidget::item {color: %1; border-bottom: 1px solid %2; padding-left: 5px;}")
                 .arg(QLatin1String(kRowTextColour), QLatin1String(kLineColour));
    style += QStringLiteral("QTableWidget::item:selected {background-color: %1;}")
                 .arg(QLatin1String(kSelectedColour));
    style += QStringLiteral("QScrollBar:vertical {width: 6px; background: %1; border-radius: 2.5px; "
                            "margin: 45px 0px 15px 0px;}")
                 .arg(track);
    style += QStringLiteral("QScrollBar:horizontal {height: 6px; background: %1; border-radius: 2.5px; "
                            "margin: 0px 50px 0px 50px;}")
                 .arg(track);
    style += QStringLiteral("QScrollBar::handle:vertical, QScrollBar::handle:horizontal {background: %1; "
                            "min-height: 0px; border-radius: 2.5px;}")
                 .arg(handle);
    // The arrow buttons sit in the margins of the bars, clear of the groove: 32 + 12 = 44 of 45
    // pixels at the top, 1 + 12 = 13 of 15 at the bottom, and 36 + 12 = 48 of 50 on either side.
    const QString button = QStringLiteral("background: transparent; border: none; width: 12px; height: 12px; "
                                          "subcontrol-origin: margin;");
    style +=
        QStringLiteral("QScrollBar::add-line:vertical {%1 subcontrol-position: bottom; margin-bottom: 1px;}")
            .arg(button);
    style +=
        QStringLiteral("QScrollBar::add-line:horizontal {%1 subcontrol-position: right; margin-right: 36px;}")
            .arg(button);
    style += QStringLiteral("QScrollBar::sub-line:vertical {%1 subcontrol-position: top; margin-top: 32px; "
                            "padding-left: 15px; padding-right: 15px;}")
                 .arg(button);
    style +=
        QStringLiteral("QScrollBar::sub-line:horizontal {%1 subcontrol-position: left; margin-left: 36px;}")
            .arg(button);
    style += QStringLiteral("QScrollBar::up-arrow:vertical {image: %1; width: 12px; height: 12px;}")
                 .arg(arrow("list_arrow_up"));
    style += QStringLiteral("QScrollBar::down-arrow:vertical {image: %1; width: 12px; height: 12px;}")
                 .arg(arrow("list_arrow_down"));
    style += QStringLiteral("QScrollBar::left-arrow:horizontal {image: %1; width: 12px; height: 12px;}")
                 .arg(arrow("list_arrow_left"));
    style += QStringLiteral("QScrollBar::right-arrow:horizontal {image: %1; width: 12px; height: 12px;}")
                 .arg(arrow("list_arrow_right"));
    style += QStringLiteral("QScrollBar::add-page, QScrollBar::sub-page {background: none;}");
    return style;
}

// Rebuilds the style sheets from the header sizes that initSize computed and from the current
// language, so it has to run again when either changes.
void FormList::initVexaPlayerStyle(VexaPlayer_Style style)
{
    currentStyle = style;
    const bool english = VEXA_global::currentLang == English;

    separatorLine->setStyleSheet(
        QStringLiteral("QLabel {border-top: 1px solid %1;}").arg(QLatin1String(kLineColour)));

    const QString header =
        QStringLiteral(
            "QHeaderView {height:%1px;background-color: %2;color: %3;}QHeaderView::section::checked "
            "{height:%1px;background-color: %2;color: %3; }")
            .arg(headerHeight)
            .arg(QLatin1String(kTransparent), QLatin1String(kBlue));
    // Outside English the two paddings add up to 9 and the title moves up as the window grows: a
    // height of 800 gives 2 above and 7 below, a height of 1080 gives 0 and 9.
    const int padTop = english ? 5 : 4 - headerPadBase;
    const int padBottom = english ? 5 : headerPadBase + 5;
    const QString hiddenSection =
        QStringLiteral(
            "QHeaderView::section {height:%1px;border: none;background-color: %2;color: %3; "
            "border-bottom: 1px solid %4; padding-left: 10px; padding-top: %5px;padding-bottom: %6px;}")
            .arg(headerHeight)
            .arg(QLatin1String(kTransparent), QLatin1String(kBlue), QLatin1String(kLineColour))
            .arg(padTop)
            .arg(padBottom);
    const QString stripBorders =
        english ? QStringLiteral("border-top: 0px solid #00000000;border-bottom: -5px solid "
                                 "#00000000;")
                : QStringLiteral("border-top: -3px solid #00000000;border-bottom: -3px solid "
                                 "#00000000;");
    const QString stripSection =
        QStringLiteral(
            "QHeaderView::section {height:%1px;border: none;background-color: %2;color: %3; "
            "border-right: 1px solid %4; margin-top: 10px; margin-bottom: 10px; padding-left: 10px; "
            "padding-bottom: 5px;%5}")
            .arg(headerHeight)
            .arg(QLatin1String(kTransparent), QLatin1String(kBlue), QLatin1String(kLineColour), stripBorders);
    fileTable->horizontalHeader()->setStyleSheet(header + hiddenSection);
    headerTable->horizontalHeader()->setStyleSheet(header + stripSection);

    fileTable->setStyleSheet(tableStyle(false));
    headerTable->setStyleSheet(tableStyle(true));
    // Under the panel's own sheet the scroll bars keep their old metrics
    // unless they are polished again.
    for (QTableWidget *table : {fileTable, headerTable}) {
        for (QScrollBar *bar : {table->verticalScrollBar(), table->horizontalScrollBar()}) {
            bar->style()->unpolish(bar);
            bar->style()->polish(bar);
        }
    }

    const QString buttons = buttonStyle();
    const char *const icons[] = {"list_add", "list_remove", "list_group", "list_ungroup"};
    const QPushButton *const order[] = {addButton, removeButton, groupButton, ungroupButton};
    for (int i = 0; i < 4; ++i) {
        auto *button = const_cast<QPushButton *>(order[i]);
        button->setStyleSheet(buttons);
        button->setIcon(artworkIcon(artworkBase(icons[i])));
    }

    // The header strip is never taller than its header: the space it does
    // not need goes to the file table.
    QHeaderView *strip = headerTable->horizontalHeader();
    // Without this the size hint below could still be that of the former style sheet.
    strip->ensurePolished();
    headerTable->setMaximumHeight(strip->sizeHint().height() + 2 * headerTable->frameWidth());

    setTabelWidgetWidth();
}

// Derives the column widths from the panel's width and the fonts, icons and header height from the
// window's height. For a width of 400 and a window height of 1080, f is 4, h is 10 and p is 21,
// which gives button texts of 21 pixels, row texts of 16 and a mark column of 20.
void FormList::initSize(int width, int height, int windowHeight)
{
    const double f = width / 100.0;
    const int h = windowHeight / 100;
    // Cuts 0.98 * (h - 6) to a whole number: 3.92 becomes 3 for h = 10. The tiny addend keeps a
    // rounding error from turning an exact whole into the one below. The file column then takes g
    // + 20 hundredths of the width.
    const int g = int(h * 0.98 - 5.88 + 1e-9);
    const double s = (windowHeight - 677) * 0.0239;
    const int p = int(windowHeight / 100.0 * 2);

    listLayout->setRowStretch(3, int((windowHeight - 675) * 0.121213 + 75));

    markWidth = int(5 * f);
    fileNameWidth = int((g + 20) * f);
    // The widths are set anew below, so the extra width setScrollBarValue gives the last section
    // at the far right no longer applies.
    scrolledToEnd = false;

    // Raised until the method ends, so that setTabelWidgetWidth, which runs on the strip's
    // resizes, does not force the minimum meant for the user's drags on these widths.
    const QScopedValueRollback<bool> own(ownResize, true);
    fileTable->setColumnWidth(MarkColumn, markWidth);
    fileTable->setColumnWidth(FileColumn, int((g + 20) * f));
    fileTable->setColumnWidth(DateColumn, int(17 * f));
    fileTable->setColumnWidth(SizeColumn, int(15.5 * f));
    fileTable->setColumnWidth(DurationColumn, int(16 * f));
    fileTable->setColumnWidth(ResolutionColumn, int(17 * f));
    headerTable->setColumnWidth(0, int(markWidth + (g + 20) * f));
    headerTable->setColumnWidth(1, int(17 * f));
    headerTable->setColumnWidth(2, int(15.5 * f));
    headerTable->setColumnWidth(3, int(16 * f));
    headerTable->setColumnWidth(4, int(17 * f));
    // These widths are the base for later fits. fitColumnsToTable starts from them and not from
    // the widths on screen, so repeated narrowing does not add up.
    for (int column = 0; column < 5; ++column)
        layoutHeaderWidths[column] = headerTable->columnWidth(column);

    ui->widget->setFixedHeight(height - 30);

    QFont font = VEXA_global::setCustomerFont(QFont(QStringLiteral("Arial")), 0, false);
    font.setPixelSize(qMax(1, p));
    font.setWeight(75);
    const int iconSide = int(17 + s);
    for (QPushButton *button : {addButton, removeButton, groupButton, ungroupButton}) {
        button->setFont(font);
        button->setMaximumWidth(640);
        button->setMaximumHeight(int(h * 4.6));
    }
    addIconSize = QSize(iconSide, iconSide);
    groupIconSize = QSize(int(19 + s), iconSide);
    addButton->setIconSize(addIconSize);
    removeButton->setIconSize(addIconSize);
    groupButton->setIconSize(groupIconSize);
    ungroupButton->setIconSize(groupIconSize);
    // The panel's column is as wide as the map's (12 pixels less than the panel's
    // width, 2 of frame either side) with the list frame's 3 pixels either side
    // and the row's own 15.
    buttonPixelSize = font.pixelSize();
    // A panel 400 wide leaves 356. The floor of 1 matters because fitButtonRow takes 0 for a size
    // that has not been set yet.
    buttonRowRoom = qMax(1, width - 8 - 2 * 3 - 2 * 15);

    fileTable->horizontalHeader()->setFont(font);
    headerTable->horizontalHeader()->setFont(font);
    headerHeight = p + 5;
    headerPadBase = h - 6;

    rowPixelSize = int(windowHeight / 100.0 * 1.5);
    markPointSize = p;

    for (int row = 0; row < fileTable->rowCount(); ++row)
        applyRowFonts(row, true);
    fitRowHeight();
    fitHeaderTitles();

    // The order counts: the style sheets need the header height set above, and they in turn affect
    // the scroll bar's size and the buttons' size hints, which the two fitting steps read.
    initVexaPlayerStyle(currentStyle);
    fitColumnsToTable();
    fitButtonRow();
}

void FormList::fitColumnsToTable()
{
    // Nothing to fit until initSize has laid the columns out.
    if (layoutHeaderWidths[0] <= 0)
        return;
    // Room for the vertical scroll bar is kept whether it shows or not, so
    // that rows added later neither hide the Resolution cells' end under it
    // nor bring a horizontal scroll bar.
    fileTable->ensurePolished();
    // contentsRect follows the table's own new size. The event filter calls this before the table
    // has handled its resize, when the viewport may still have the old one.
    const int room = fileTable->contentsRect().width() - fileTable->verticalScrollBar()->sizeHint().width();
    const QVector<int> layout(std::begin(layoutHeaderWidths), std::end(layoutHeaderWidths));
    const QVector<int> fitted = PlaylistRules::fitColumnWidths(layout, room, layout.at(0) / 2);
    // Setting the strip's sections is enough, as the file table's columns follow through
    // setTabelWidgetWidth. Widths the user dragged are replaced here.
    const QScopedValueRollback<bool> own(ownResize, true);
    for (int column = 0; column < 5; ++column) {
        if (headerTable->columnWidth(column) != fitted.at(column))
            headerTable->setColumnWidth(column, fitted.at(column));
    }
}

void FormList::fitButtonRow()
{
    if (buttonRowRoom <= 0 || buttonPixelSize <= 0)
        return;
    const QList<QPushButton *> buttons = {addButton, removeButton, groupButton, ungroupButton};
    // A push button does not shrink below its natural size, so a row of long
    // captions would take its width from the page's other column. The captions
    // get a smaller font, as far down as half the layout's (not under 8
    // pixels), and the icons shrink with it.
    const int smallest = qMax(qMin(8, buttonPixelSize), buttonPixelSize / 2);
    // Each button's caption keeps a quarter of the text size clear on either
    // side, so that neighbouring captions do not run together.
    int gap = 0;
    // gap is captured by reference, so each call measures with the gap of the size being tried. A
    // button without a caption gets none.
    const auto rowWidth = [&buttons, &gap] {
        int total = 0;
        for (QPushButton *button : buttons) {
            button->ensurePolished();
            total += button->sizeHint().width() + (button->text().isEmpty() ? 0 : gap);
        }
        return total;
    };
    // An earlier pass in a narrower panel may have left just icons, so the captions are put back
    // before measuring.
    for (int i = 0; i < buttonCaptions.size() && i < buttons.size(); ++i) {
        buttons[i]->setText(buttonCaptions[i]);
        buttons[i]->setToolTip(QString());
    }
    QFont font = addButton->font();
    int size = buttonPixelSize;
    for (;; --size) {
        font.setPixelSize(size);
        gap = size / 2;
        // Starting from 20 pixels, a try at 15 gives a scale of 0.75 and a gap of 7, and an icon
        // 26 pixels wide becomes 19.
        const double scale = double(size) / buttonPixelSize;
        const QSize add(qMax(1, int(addIconSize.width() * scale)),
                        qMax(1, int(addIconSize.height() * scale)));
        const QSize group(qMax(1, int(groupIconSize.width() * scale)),
                          qMax(1, int(groupIconSize.height() * scale)));
        for (QPushButton *button : buttons) {
            if (button->font() != font)
                button->setFont(font);
        }
        addButton->setIconSize(add);
        removeButton->setIconSize(add);
        groupButton->setIconSize(group);
        ungroupButton->setIconSize(group);
        // Ends at the smallest size even if the row is still too wide, so the loop cannot run on.
        if (size <= smallest || rowWidth() <= buttonRowRoom)
            break;
    }
    // Too narrow even then (a right column of some 200 pixels, in a window
    // nearly as tall as wide): the icons alone, the captions as tooltips.
    if (rowWidth() > buttonRowRoom && !buttonCaptions.isEmpty()) {
        for (QPushButton *button : buttons) {
            button->setToolTip(button->text());
            button->setText(QString());
        }
    }
    const int total = rowWidth();
    for (QPushButton *button : buttons) {
        const int natural = button->sizeHint().width() + (button->text().isEmpty() ? 0 : gap);
        // An explicit minimum replaces the natural width in the layout and so lets a button go
        // below it. If the row is too wide the room is shared in proportion: a button of 100 in a
        // row of 400 gets 75 when there is room for 300. The floor of 1 is needed because a
        // minimum of 0 counts as not set.
        button->setMinimumWidth(total <= buttonRowRoom ? natural : qMax(1, natural * buttonRowRoom / total));
    }
}

// Renews fonts and texts after a change of language. The style follows because its header paddings
// depend on the language, and the button row is fitted last, with the new captions and sheet in
// place.
void FormList::initFormText()
{
    QFont font = VEXA_global::setCustomerFont(addButton->font(), 0, false);
    font.setWeight(75);
    for (QPushButton *button : {addButton, removeButton, groupButton, ungroupButton})
        button->setFont(font);
    for (int column = 0; column <= ResolutionColumn; ++column) {
        if (QTableWidgetItem *item = fileTable->horizontalHeaderItem(column))
            item->setFont(font);
    }
    for (int column = 0; column < 5; ++column) {
        if (QTableWidgetItem *item = headerTable->horizontalHeaderItem(column))
            item->setFont(font);
    }
    const QStringList &texts = VEXA_global::List_List;
    buttonCaptions = texts.mid(1, 4);
    addButton->setText(texts.value(1));
    removeButton->setText(texts.value(2));
    groupButton->setText(texts.value(3));
    ungroupButton->setText(texts.value(4));

    fileTable->horizontalHeader()->setSectionResizeMode(MarkColumn, QHeaderView::Fixed);
    for (int column = 0; column <= ResolutionColumn; ++column) {
        // The mark column has no title; from column 1 on the titles start at text 5, hence the
        // offset of 4.
        if (QTableWidgetItem *item = fileTable->horizontalHeaderItem(column))
            item->setText(column == 0 ? QString() : texts.value(4 + column));
    }
    fitHeaderTitles();
    initVexaPlayerStyle(VEXA_global::CurStyle);
    fitButtonRow();
}

// Looks up the language's minimum for a header section and, if asked to, sets the section to it.
// The resize counts as the code's own.
void FormList::adjListSectionSize(int column, bool setWidth)
{
    sectionMinimum = PlaylistRules::minimumColumnWidth(VEXA_global::currentLang, column);
    if (setWidth) {
        const QScopedValueRollback<bool> own(ownResize, true);
        headerTable->setColumnWidth(column, sectionMinimum);
    }
}

// Runs after any resize of a header section and carries the widths over to the file table. It
// learns which section changed by comparing with the widths seen last time, which are all non-zero
// once it has run with sections of some width.
void FormList::setTabelWidgetWidth()
{
    QHeaderView *header = headerTable->horizontalHeader();
    const bool allSeen =
        std::all_of(std::begin(lastHeaderWidths), std::end(lastHeaderWidths), [](int w) { return w != 0; });
    if (allSeen) {
        for (int column = 0; column < 5; ++column) {
            if (header->sectionSize(column) == lastHeaderWidths[column])
                continue;
            sectionMinimum = PlaylistRules::minimumColumnWidth(VEXA_global::currentLang, column);
            // The minimum holds for the user's drags; the layout's own widths
            // may be narrower.
            if (!ownResize && header->sectionSize(column) < sectionMinimum) {
                // This resize calls the slot again before it returns. With ownResize raised, the
                // inner call copies the corrected widths without applying the minimum a second
                // time.
                const QScopedValueRollback<bool> own(ownResize, true);
                header->resizeSection(column, sectionMinimum);
            }
            break;
        }
    }
    for (int column = 0; column < 5; ++column)
        lastHeaderWidths[column] = header->sectionSize(column);
    fileNameWidth = header->sectionSize(0);
    // At the far right the last section is 5 pixels wider than usual; that width must not be
    // remembered as the normal one.
    if (!scrolledToEnd)
        resolutionWidth = header->sectionSize(4);

    const bool atLeft = fileTable->horizontalScrollBar()->value() == 0;
    // At the left edge the mark column takes its share of the first section: 112 less 20 leaves 92
    // for the name. Once scrolled, the mark column is out of view and the name takes the whole
    // section.
    fileTable->setColumnWidth(FileColumn,
                              atLeft ? header->sectionSize(0) - markWidth : header->sectionSize(0));
    for (int column = 1; column < 5; ++column)
        fileTable->setColumnWidth(column + 1, header->sectionSize(column));
    fitHeaderTitles();
    edgeShadow->setStyleSheet(shadowStyle(0));
}

void FormList::setScrollBarValue()
{
    QScrollBar *bar = fileTable->horizontalScrollBar();
    const int v = bar->value();
    // The strip has no mark section, so it runs one column behind the table: values 0 and 1 both
    // show its start, and 2 moves it to 1.
    headerTable->horizontalScrollBar()->setValue(v <= 1 ? 0 : v - 1);
    fileTable->setColumnWidth(FileColumn, v != 0 ? fileNameWidth : fileNameWidth - markWidth);

    // (A table that does not scroll sideways is not at its far right.)
    if (bar->maximum() > 0 && v == bar->maximum() && !scrolledToEnd) {
        // Set before the resize, because setTabelWidgetWidth runs during it and would otherwise
        // store the widened section as the normal width.
        scrolledToEnd = true;
        const QScopedValueRollback<bool> own(ownResize, true);
        headerTable->setColumnWidth(4, resolutionWidth + 5);
        // Has to follow the resize, during which setTabelWidgetWidth sets the shadow's width to 0.
        edgeShadow->setStyleSheet(shadowStyle(3));
    } else if ((v < bar->maximum() || bar->maximum() == 0) && scrolledToEnd) {
        // The flag is lowered first here as well; the section then returns to its remembered
        // width, which the slot may store again.
        scrolledToEnd = false;
        const QScopedValueRollback<bool> own(ownResize, true);
        headerTable->setColumnWidth(4, resolutionWidth);
        edgeShadow->setStyleSheet(shadowStyle(0));
    }
}

// A double click on a section's edge shrinks or widens that section to the language's minimum for
// it.
void FormList::setTabelWidgetHeaderDoubleClick(int index)
{
    adjListSectionSize(index, true);
}

void FormList::clearFocusBtn()
{
    for (QPushButton *button : {addButton, removeButton, groupButton, ungroupButton})
        button->clearFocus();
    activateWindow();
}
