/*
 * Runs a frameless modal browser made of a tree of places, a table of video files and a name
 * field. Picking a place builds its path from the rows above it, shows and remembers it and, in
 * the files mode, fills the table; the answer leaves through openFileList or openFolderName just
 * before the dialog closes. The tree is a flat list whose indents give the levels, so opening and
 * closing folders inserts and deletes rows. The listing methods read currentPath, which must be
 * set before they run. dialogTypeInit() follows construction, as it sets the mode and the start
 * folder.
 */
#include "filedialog_c.h"
#include "artwork.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableWidget>

#include "browserrules.h"
#include "filedialog_form.h"
#include "filelistview_c.h"
#include "framelesswindow.h"
#include "languagetable.h"
#include "partnerfile.h"
#include "vexa_global.h"

Q_LOGGING_CATEGORY(lcFileBrowser, "zentrok.filebrowser")

using namespace BrowserRules;

namespace {

// The browser draws from this edition's artwork folder whatever the style.
QString styleFolder()
{
    return VEXA_global::styleFolder(ZENTROKStyle);
}

QString art(const char *base)
{
    return artworkPath(styleFolder() + QLatin1String(base));
}

// Pixels per tree level. Rows store level * 32 and every reader gets the level back with indent >>
// 5 (64 >> 5 is 2), so this step and those shifts must change together.
const int indentStep = 32;

// `sentence` (naming its path with "%1") naming `path`, at most `width` pixels wide in
// `metrics`' font: a path too long for it is shortened in its middle ("…"), keeping where
// it starts and the name it ends in; the sentence's own words stay whole.
QString sentenceNamingPath(const QFontMetricsF &metrics, qreal width, const QString &sentence,
                           const QString &path)
{
    QString text = sentence.arg(path);
    // The room left for the path is the width less the sentence's own words: with 600 pixels and
    // words of 120, the path gets 480. If the elided result still measures too wide, each pass
    // takes one average character off the room; the loop also ends when the room is used up, so it
    // terminates even where the words alone fill the width.
    qreal room = width - metrics.horizontalAdvance(sentence.arg(QString()));
    while (metrics.horizontalAdvance(text) > width && room > 0) {
        text = sentence.arg(metrics.elidedText(path, Qt::ElideMiddle, room));
        room -= metrics.averageCharWidth(); // what the path and its neighbours make together
    }
    return text;
}

// Directory entries in the default listing form: files, folders and drives,
// no hidden entries, "." and ".." included, by name ignoring case.
QFileInfoList defaultListing(const QString &folder)
{
    return QDir(folder).entryInfoList(QDir::AllEntries, QDir::Name | QDir::IgnoreCase);
}

QString scrollBarRules(int vTop, int vBottom, int hLeft, int hRight, int hAddRight, int vSubTop, int hSubLeft)
{
    const QString up = art("list_arrow_up");
    const QString down = art("list_arrow_down");
    const QString left = art("list_arrow_left");
    const QString right = art("list_arrow_right");
    // Each single arg() fills the lowest marker still present, so the seven numbers must follow in
    // the order %1 to %7. The last call then fills %8 to %11 in one go, which also keeps a percent
    // sign inside one artwork path from being taken for a marker by the next.
    return QStringLiteral(
               "QScrollBar:vertical{width:6px;background:#DCDDDD;border-radius:2.5px;margin-top:%1px;"
               "margin-bottom:%2px;}"
               "QScrollBar::handle:vertical{background:#353DF4;border-radius:2.5px;min-height:0px;}"
               "QScrollBar::add-line:vertical{background:#00000000;border:0px solid grey;width:12px;"
               "height:12px;subcontrol-position:bottom;subcontrol-origin:margin;margin-bottom:1px;}"
               "QScrollBar::sub-line:vertical{background:#00000000;border:0px solid grey;width:12px;"
               "height:12px;subcontrol-position:top;subcontrol-origin:margin;margin-top:%6px;"
               "padding-left:15px;padding-right:15px;}"
               "QScrollBar::up-arrow:vertical{border-image:url(%8);width:12px;height:12px;}"
               "QScrollBar::down-arrow:vertical{border-image:url(%9);width:12px;height:12px;}"
               "QScrollBar::add-page:vertical,QScrollBar::sub-page:vertical{background:none;}"
               "QScrollBar:horizontal{height:6px;background:#DCDDDD;border-radius:2.5px;margin-left:%3px;"
               "margin-right:%4px;}"
               "QScrollBar::handle:horizontal{background:#353DF4;border-radius:2.5px;min-height:0px;}"
               "QScrollBar::add-line:horizontal{background:#00000000;border:0px solid grey;width:12px;"
               "height:12px;subcontrol-position:right;subcontrol-origin:margin;margin-right:%5px;}"
               "QScrollBar::sub-line:horizontal{background:#00000000;border:0px solid grey;width:12px;"
               "height:12px;subcontrol-position:left;subcontrol-origin:margin;margin-left:%7px;}"
               "QScrollBar::left-arrow:horizontal{border-image:url(%10);width:12px;height:12px;}"
               "QScrollBar::right-arrow:horizontal{border-image:url(%11);width:12px;height:12px;}"
               "QScrollBar::add-page:horizontal,QScrollBar::sub-page:horizontal{background:none;}")
        .arg(vTop)
        .arg(vBottom)
        .arg(hLeft)
        .arg(hRight)
        .arg(hAddRight)
        .arg(vSubTop)
        .arg(hSubLeft)
        .arg(up, down, left, right);
}

const char *const itemRules = "QTableWidget::item,QListView::item{color:#ffffff;border-bottom:1px solid "
                              "#727171;padding-left:5px;}"
                              "QTableWidget::item:selected,QListView::item:selected{background:#3E3A39;}";

} // namespace

FileDialog_C::FileDialog_C(QWidget *parent) : QDialog(parent), ui(new Ui_FileDialog_C)
{
    ui->setupUi(this);

    // These names double as the state of a places row: triangleSelectedIcon means open,
    // triangleIcon means closed with subfolders, and an empty triangle means nothing to open. The
    // rows store the strings and later code compares them, so they must be set before
    // displayDiskDir() creates the first rows.
    triangleSelectedIcon = styleFolder() + QLatin1String("openfile_triangle_selected");
    triangleIcon = styleFolder() + QLatin1String("openfile_triangle");
    folderIcon = styleFolder() + QLatin1String("openfile_folder");
    folderSelectedIcon = styleFolder() + QLatin1String("openfile_folder_selected");

    borderMask = new QLabel(this);
    borderMask->setObjectName(QStringLiteral("borderMask"));
    borderMask->setStyleSheet(QStringLiteral("QLabel {border-image:url(%1);margin-top:4px;margin-right:4px;}")
                                  .arg(art("openfile_border_mask")));
    borderMask->setFixedWidth(50);
    ui->headerGridLayout->addWidget(borderMask, 0, 0, Qt::AlignRight);

    setWindowFlags(Qt::FramelessWindowHint);
    setWindowModality(Qt::ApplicationModal);

    ui->diskDirList->setViewMode(QListView::ListMode);
    // Runs before the connections below exist, so the updatelist it emits reaches no slot of this
    // dialog yet; it switches the list's updates back on itself. It also leaves currentPath on the
    // last root, which is why that is set again further down.
    displayDiskDir();

    // Two tables act as one: headerTableWidget shows only the column header and diskFileList only
    // the rows. They therefore get the same columns and widths here, and setTabelWidgetWidth() and
    // setScrollBarValue() keep them in step afterwards.
    for (QTableWidget *table : {ui->diskFileList, ui->headerTableWidget}) {
        table->verticalHeader()->setVisible(false);
        table->setShowGrid(false);
        table->setEditTriggers(QAbstractItemView::NoEditTriggers);
        table->setSelectionBehavior(QAbstractItemView::SelectRows);
        // Without keyboard focus on the tables, a click on a file leaves the focus where it was,
        // for example in the name field, where Enter opens the files.
        table->setFocusPolicy(Qt::NoFocus);
        table->setColumnCount(3);
    }
    ui->diskFileList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    ui->headerTableWidget->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Fixed);
    ui->headerTableWidget->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ui->headerTableWidget->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    const QStringList labels = {listText(5), listText(6), listText(7)};
    for (QTableWidget *table : {ui->diskFileList, ui->headerTableWidget}) {
        table->setHorizontalHeaderLabels(labels);
        table->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }
    ui->diskFileList->horizontalHeader()->setVisible(false);

    // The columns take 30, 16 and 8 percent of the dialog width that setupUi() gave: a width of
    // 1000 makes them 300, 160 and 80. The resize signal is not connected yet, so both tables are
    // set by hand.
    const double unit = width() / 100.0;
    const int widths[3] = {int(unit * 30), int(unit * 16), int(unit * 8)};
    for (QTableWidget *table : {ui->diskFileList, ui->headerTableWidget}) {
        for (int c = 0; c < 3; ++c)
            table->setColumnWidth(c, widths[c]);
    }

    // displayDiskDir() used currentPath as its loop variable and left it on the mount folder.
    currentPath = desktopPath();
    showCurrentPath();

    connect(ui->open_btn, &QPushButton::clicked, this, &FileDialog_C::openFromNameField);
    connect(ui->open_btn, &QPushButton::pressed, this, &FileDialog_C::onPressedCannotMove);
    connect(ui->cancel_btn, &QPushButton::clicked, this, &FileDialog_C::cancleChoose);
    connect(ui->cancel_btn, &QPushButton::pressed, this, &FileDialog_C::onPressedCannotMove);
    connect(ui->btn_close, &QPushButton::clicked, this, &FileDialog_C::cancleChoose);
    connect(ui->btn_close, &QPushButton::pressed, this, &FileDialog_C::onPressedCannotMove);
    connect(ui->diskDirList, &QAbstractItemView::clicked, this, &FileDialog_C::abstractItemView_clicked);
    connect(ui->diskDirList->listModel(), &FileListModel::clickEvent, this, &FileDialog_C::displayDirClicked);
    connect(ui->diskFileList, &QTableWidget::itemSelectionChanged, this, &FileDialog_C::fileItemPressed);
    connect(ui->diskFileList, &QTableWidget::itemDoubleClicked, this, &FileDialog_C::fileitemDoubleClicked);
    // Methods that switch a view's updates off while they change it emit one of these two signals
    // when they are done; the slots switch the updates on again and repaint. A new early return
    // between the two steps would leave the view frozen.
    connect(this, &FileDialog_C::updatelist, this, &FileDialog_C::updatelistdata);
    connect(this, &FileDialog_C::updatefilelist, this, &FileDialog_C::updatefilelistdata);
    connect(ui->diskFileList->horizontalScrollBar(), &QScrollBar::valueChanged, this,
            &FileDialog_C::setScrollBarValue);
    connect(ui->headerTableWidget->horizontalHeader(), &QHeaderView::sectionResized, this,
            &FileDialog_C::setTabelWidgetWidth);

    chosenUrls.clear();
    ui->chooseFileName->setText(QString());
    borderMask->raise();

    pathNotice = new QLabel(this);
    pathNotice->setObjectName(QStringLiteral("typedPathNotice"));
    pathNotice->setGeometry(480, 592, 661, 26);
    pathNotice->setStyleSheet(QStringLiteral("QLabel {color:#FF9600;}"));
    pathNotice->hide();
    // textEdited comes from the user's typing and not from setText(), so the notice stays while
    // the program fills the field and goes with the first key that changes it.
    connect(ui->chooseFileName, &QLineEdit::textEdited, pathNotice, &QWidget::hide);
}

FileDialog_C::~FileDialog_C()
{
    delete ui;
}

// ---------------------------------------------------------------- modes

void FileDialog_C::dialogTypeInit(fileDialogType type)
{
    switch (type) {
    case OpenFileType:
        ui->fileOpen_title->setText(dialogText(1));
        ui->open_btn->setText(dialogText(5));
        break;
    case SaveFolderType:
        ui->fileOpen_title->setText(dialogText(2));
        ui->open_btn->setText(dialogText(4));
        break;
    case SelectFolderType:
        ui->fileOpen_title->setText(dialogText(3));
        ui->open_btn->setText(dialogText(4));
        break;
    default:
        break;
    }
    ui->cancel_btn->setText(dialogText(6));
    // isDesktopRootRow() recognises this row by its text, and getFilePath() then puts the real
    // folder in place of the label. The label therefore has to follow the current language, or it
    // would be compared with a different word.
    if (FileListItem *desktop = ui->diskDirList->getFilelistItem(0))
        desktop->displayText = dialogText(7);
    // Must be set before a start row is selected, because diskDirList_itemClicked() decides by the
    // mode whether to list files or to write the folder into the name field.
    dialogType = type;
    // The folder modes start on the Desktop; where there is none, in the home folder
    // (as the files mode does), so that OK never answers a folder that is not there.
    if (type != OpenFileType && !QFileInfo(desktopPath()).isDir())
        diskDirList_itemClicked(1);
    // The start folder is listed once the mode is known, so that selecting it
    // fills the file table.
    if (type == OpenFileType)
        displaydefaultFile();
    setLangFont();
}

// ---------------------------------------------------------------- results

void FileDialog_C::fileItemPressed()
{
    // Rebuilds the names from the whole selection at every change, in row order. Selecting a.mp4
    // and b.mp4 gives "a.mp4" "b.mp4" with each name in quotes and a blank after it;
    // openFromNameField() later compares the field with this text to tell a selection from
    // something typed.
    chosenNames.clear();
    chosenNamesText.clear();
    for (int row = 0; row < ui->diskFileList->rowCount(); ++row) {
        QTableWidgetItem *item = ui->diskFileList->item(row, 0);
        if (!item || !item->isSelected())
            continue;
        chosenNames.append(item->text());
        chosenNamesText += QLatin1Char('"') + item->text() + QLatin1String("\" ");
    }
    ui->chooseFileName->setText(chosenNamesText);
    emit updatelist();
}

void FileDialog_C::fileitemDoubleClicked(QTableWidgetItem *item)
{
    if (!item)
        return;
    // Whichever column was hit, the name is in column 0. The double-clicked file replaces a
    // selection of several, so it alone is opened.
    QTableWidgetItem *first = ui->diskFileList->item(item->row(), 0);
    if (!first)
        return;
    chosenNames = QStringList{first->text()};
    chosenNamesText = QLatin1Char('"') + first->text() + QLatin1String("\" ");
    ui->chooseFileName->setText(chosenNamesText);
    chooseNewDir();
}

void FileDialog_C::chooseNewDir()
{
    // The folder modes answer the path shown in DirPath and ignore the name field, so an edit
    // there does not change the result.
    if (dialogType != OpenFileType) {
        emit openFolderName(ui->DirPath->text());
        close();
        return;
    }
    // A file may have a partner that is opened with it. If partnerFilePath(A) is B and both are
    // selected with B after A, A adds itself and B, and B is then skipped; without this it would
    // be in the list twice. The partner is added only when it exists on disk.
    QString partnerOfPrevious;
    const QString folder = ui->DirPath->text();
    for (const QString &name : qAsConst(chosenNames)) {
        const QString full = joinPath(folder, name);
        if (!partnerOfPrevious.isEmpty() && full == partnerOfPrevious)
            continue;
        partnerOfPrevious = partnerFilePath(full);
        lastChosenUrl = QUrl::fromLocalFile(full);
        chosenUrls.append(lastChosenUrl);
        if (!partnerOfPrevious.isEmpty() && QFileInfo::exists(partnerOfPrevious))
            chosenUrls.append(QUrl::fromLocalFile(partnerOfPrevious));
    }
    emit openFileList(chosenUrls);
    close();
}

void FileDialog_C::keyPressEvent(QKeyEvent *event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // QDialog would answer Enter by pressing its default button. With the name field focused in
    // the files mode, the text is opened instead; all other keys, Escape among them, keep the
    // behaviour of QDialog.
    if (enter && dialogType == OpenFileType && focusWidget() == ui->chooseFileName) {
        openFromNameField();
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void FileDialog_C::openFromNameField()
{
    const QString typed = ui->chooseFileName->text().trimmed();
    // An unchanged field means the table's selection, an edited one a path. Both sides are trimmed
    // because chosenNamesText ends in a blank. An empty field also goes to chooseNewDir(), which
    // uses whatever chosenNames holds, and so do the folder modes whatever the text is.
    if (dialogType != OpenFileType || typed.isEmpty() || typed == chosenNamesText.trimmed())
        chooseNewDir();
    else
        openTypedPath(typed);
}

void FileDialog_C::openTypedPath(const QString &typed)
{
    QString path = typed;
    // The field shows names in quotes, so a typed path may keep them. The length test stops a lone
    // quotation mark from counting as both the opening and the closing one.
    if (path.size() >= 2 && path.startsWith(QLatin1Char('"')) && path.endsWith(QLatin1Char('"')))
        path = path.mid(1, path.size() - 2);
    // This has to precede the test for relative paths, which "~/clips" would pass. With the home
    // folder /home/user it becomes /home/user/clips; the form "~name" is left as it is.
    if (path == QLatin1String("~") || path.startsWith(QLatin1String("~/")))
        path = homePath() + path.mid(1);
    // Relative input starts at the folder on show: "../b.mp4" typed in /home/user/Videos becomes
    // /home/user/b.mp4 once cleanPath() has resolved the dots.
    if (QDir::isRelativePath(path))
        path = QDir(currentPath).filePath(path);
    path = QDir::cleanPath(path);

    const QFileInfo info(path);
    // A folder is entered, not returned. The old names are dropped first, since chooseNewDir()
    // joins chosenNames to the folder on show and would otherwise look for files of the previous
    // folder in the new one.
    if (info.isDir()) {
        pathNotice->hide();
        ui->chooseFileName->clear();
        chosenNames.clear();
        chosenNamesText.clear();
        ui->diskDirList->setUpdatesEnabled(false);
        // False means that no row was selected for the folder, as for one outside the three roots
        // or the home folder itself. revealPath() may have moved currentPath on its way, so path,
        // label, remembered folder and file table are all set here, as selecting a row would have
        // done.
        if (!revealPath(path)) {
            currentPath = path;
            showCurrentPath();
            VEXA_global::curOpenForderLoacation = path;
            displayClickDirFile();
        }
        ui->diskDirList->setUpdatesEnabled(true);
        emit updatelist();
        return;
    }
    // A typed file is taken whatever its name: the extension rule of the table does not apply
    // here. Its partner goes along as in chooseNewDir().
    if (info.isFile()) {
        lastChosenUrl = QUrl::fromLocalFile(path);
        chosenUrls.append(lastChosenUrl);
        const QString partner = partnerFilePath(path);
        if (!partner.isEmpty() && QFileInfo::exists(partner))
            chosenUrls.append(QUrl::fromLocalFile(partner));
        emit openFileList(chosenUrls);
        close();
        return;
    }
    // One line above the name field whatever the path: a long one is shortened, and the
    // whole sentence is the line's tooltip.
    const QString sentence = translatedMessage(QStringLiteral("%1 does not exist."));
    const QString shown = QDir::toNativeSeparators(path);
    const QString whole = sentence.arg(shown);
    // The style sheet can change the label's font, and that takes effect only when the label is
    // polished. Measuring earlier could use the wrong font and cut the path at the wrong place.
    pathNotice->ensurePolished();
    pathNotice->setText(sentenceNamingPath(QFontMetricsF(pathNotice->font()),
                                           pathNotice->contentsRect().width(), sentence, shown));
    // The tooltip is needed only when the path was shortened; otherwise the line already says
    // everything.
    pathNotice->setToolTip(pathNotice->text() == whole ? QString() : whole);
    pathNotice->show();
    pathNotice->raise();
    // With the text selected, the next key replaces the path that was not found.
    ui->chooseFileName->selectAll();
}

void FileDialog_C::cancleChoose()
{
    // Cancelling uses the same signal as opening files, in the folder modes too. While nothing has
    // been chosen the list is empty, so a receiver can tell a cancelled dialog by that.
    const QList<QUrl> urls = chosenUrls;
    emit openFileList(urls);
    close();
}

// ---------------------------------------------------------------- dragging and shape

void FileDialog_C::onPressedCannotMove()
{
    // Set by the pressed signals of the three buttons, so that a mouse move reaching the dialog
    // during such a press does not drag the window. The next press on the dialog itself clears it.
    buttonPressed = true;
}

void FileDialog_C::mousePressEvent(QMouseEvent *event)
{
    buttonPressed = false;
    pressPos = event->localPos().toPoint();
}

void FileDialog_C::mouseMoveEvent(QMouseEvent *event)
{
    if (buttonPressed)
        return;
    // Keeps the grabbed point under the cursor: pressed at (30, 20) inside the window and now at
    // (500, 300) on the screen, the window goes to (470, 280).
    move(event->globalPos() - pressPos);
}

void FileDialog_C::paintEvent(QPaintEvent *)
{
    // Computed anew at each paint, so the rounded shape follows a change of size.
    setMask(roundedWindowMask(size()));
}

// ---------------------------------------------------------------- folder listing

void FileDialog_C::listFolderInto(const QString &folder)
{
    // Only appends rows; the callers empty the table first and switch its updates off around the
    // call.
    QTableWidget *table = ui->diskFileList;
    for (const QFileInfo &entry : defaultListing(folder)) {
        if (!entry.exists())
            continue;
        const QString name = entry.fileName();
        // The name rule alone would let in a folder called "trip.mp4", hence the second test,
        // which also drops "." and "..".
        if (!isListedVideoName(name) || entry.isDir())
            continue;
        const QDateTime created =
            listedFileTime(entry.birthTime(), entry.metadataChangeTime(), entry.lastModified());
        // The row count before the insertion is the index of the new last row, which keeps the
        // name order of the listing.
        const int row = table->rowCount();
        table->insertRow(row);
        table->setItem(row, 0, new QTableWidgetItem(name));
        table->setItem(row, 1, new QTableWidgetItem(created.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"))));
        table->setItem(row, 2, new QTableWidgetItem(sizeText(entry.size())));
    }
}

void FileDialog_C::displayClickDirFile()
{
    ui->diskFileList->setUpdatesEnabled(false);
    ui->diskFileList->clearContents();
    ui->diskFileList->setRowCount(0);
    listFolderInto(currentPath);
    ui->diskFileList->setUpdatesEnabled(true);
    emit updatefilelist();
}

void FileDialog_C::displaydefaultFile()
{
    ui->diskDirList->setUpdatesEnabled(false);
    QString folderToList;
    const QString remembered = VEXA_global::curOpenForderLoacation;
    // The start folder is the remembered one if it still exists, then the Desktop, then the home
    // folder. A remembered folder that revealPath() cannot select is shown and listed all the
    // same, just without a marked row.
    if (!remembered.isEmpty() && QFileInfo::exists(remembered)) {
        if (!revealPath(remembered)) {
            currentPath = remembered;
            showCurrentPath();
        }
        folderToList = remembered;
    } else if (QFileInfo(desktopPath()).isDir()) {
        if (!remembered.isEmpty())
            qCDebug(lcFileBrowser) << "last opened folder is gone, starting on the Desktop:" << remembered;
        currentPath = desktopPath();
        diskDirList_itemClicked(0);
        folderToList = desktopPath();
    } else {
        // Many Linux homes have no Desktop folder: the home folder then.
        currentPath = homePath() + QLatin1Char('/');
        diskDirList_itemClicked(1);
        folderToList = homePath();
    }
    // Selecting a row above already fills the table through diskDirList_itemClicked() in the files
    // mode. It is emptied again here so that the files are not listed twice.
    ui->diskFileList->setUpdatesEnabled(false);
    ui->diskFileList->clearContents();
    ui->diskFileList->setRowCount(0);
    listFolderInto(folderToList);
    ui->diskFileList->setUpdatesEnabled(true);
    ui->diskDirList->setUpdatesEnabled(true);
    emit updatelist();
    emit updatefilelist();
}

int FileDialog_C::rowLevel(int row) const
{
    const FileListItem *item = ui->diskDirList->getFilelistItem(row);
    return item ? item->indent >> 5 : 0;
}

bool FileDialog_C::isDesktopRootRow(int row) const
{
    const FileListItem *item = ui->diskDirList->getFilelistItem(row);
    if (!item || (item->indent >> 5) != 0)
        return false;
    // Only a row of level 0 can qualify, so a subfolder that happens to be called "Desktop" is
    // treated as an ordinary folder. The English word is accepted besides the current language,
    // which covers a row that still has its earlier label.
    return item->displayText == dialogText(7) ||
           item->displayText.compare(QLatin1String("desktop"), Qt::CaseInsensitive) == 0;
}

int FileDialog_C::findExpandedRow(const QString &name, int level) const
{
    // Only rows of the expansion's own level count: the end marker may point
    // at the next row of the level above, which is not a child.
    for (int row = expandedFirstRow; row <= expandedLastRow; ++row) {
        // The range was recorded by the latest displayClickDir() and holds only until rows are
        // inserted or deleted again, so look a name up before opening the next folder.
        const FileListItem *item = ui->diskDirList->getFilelistItem(row);
        if (item && (item->indent >> 5) == level && item->displayText == name)
            return row;
    }
    return -1;
}

void FileDialog_C::setSelectPath(QString path)
{
    revealPath(path);
}

bool FileDialog_C::selectPlaceRow(int row)
{
    // Read before the call, because diskDirList_itemClicked() clears the flag when it swallows a
    // click. True is returned only when the row exists and the click was really carried out.
    const bool swallowed = skipNextPlaceClick;
    diskDirList_itemClicked(row);
    return !swallowed && ui->diskDirList->getFilelistItem(row);
}

bool FileDialog_C::revealPath(const QString &path)
{
    const QString desktop = desktopPath();
    const QString home = homePath();
    const QString volumes = mountRoot();

    int rootRow = -1;
    QString rootPath;
    // The Desktop is asked first because it usually lies inside the home folder:
    // /home/user/Desktop/a matches both roots, and the nearer one should win.
    if (isSameOrBelow(path, desktop)) {
        rootRow = 0;
        rootPath = desktop;
    } else if (isSameOrBelow(path, home)) {
        rootRow = 1;
        rootPath = home + QLatin1Char('/');
    } else if (isSameOrBelow(path, volumes)) {
        rootRow = 2;
        rootPath = volumes + QLatin1Char('/');
    } else {
        return false;
    }

    currentPath = rootPath;
    int level = rowLevel(0) + 1;
    openPlaceRow(rootRow);

    // The Desktop root has no trailing slash and the other two have one; base has one in each
    // case. For /home/user/Videos/trip it is /home/user/, which leaves "Videos/trip" to split into
    // two components.
    QString base = rootPath.endsWith(QLatin1Char('/')) ? rootPath : rootPath + QLatin1Char('/');
    QString rest;
    if (path.startsWith(base))
        rest = path.mid(base.size());
    else if (path != rootPath && path + QLatin1Char('/') != rootPath)
        return false;
    const QStringList components = rest.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    // The path is a root itself. Only the Desktop row is selected here; for the other two the
    // false result makes the callers set the path and list the files themselves.
    if (components.isEmpty())
        return rootRow == 0 && selectPlaceRow(0);

    // Opens one folder per component and selects the last. For "Videos/trip" below /home/user/,
    // Videos is found at level 1, currentPath becomes /home/user/Videos/, its folders are added at
    // level 2, and trip is found there and selected. A last component without a row, such as a
    // hidden folder, gives false.
    for (int i = 0; i < components.size(); ++i) {
        const QString &component = components.at(i);
        const int row = findExpandedRow(component, level);
        if (i + 1 == components.size())
            return row >= 0 && selectPlaceRow(row);
        if (row < 0)
            continue;
        currentPath = base + components.mid(0, i + 1).join(QLatin1Char('/')) + QLatin1Char('/');
        openPlaceRow(row);
        ++level;
    }
    return false;
}

QString FileDialog_C::getFilePath(int row, int level)
{
    // Climbs from the row to its root and puts each ancestor in front. With the rows "/home/user/"
    // (level 0), "Videos" (1) and "trip" (2), starting at trip, the path grows from "trip" to
    // "Videos/trip" to "/home/user/Videos/trip".
    QString path;
    int levelTaken = level;
    for (int r = row; r >= 0; --r) {
        const FileListItem *item = ui->diskDirList->getFilelistItem(r);
        if (!item)
            continue;
        const int itemLevel = item->indent >> 5;
        if (path.isEmpty() && r == row) {
            path = isDesktopRootRow(r) ? desktopPath() : item->displayText;
            // The row's own level replaces the one passed in, so the argument does not affect the
            // result for an existing row.
            levelTaken = itemLevel;
            continue;
        }
        // Rows at the same or a deeper level than the last one taken are siblings or their
        // children; the first shallower row is the parent.
        if (itemLevel >= levelTaken)
            continue;
        levelTaken = itemLevel;
        // The home and mount rows show their path with a trailing slash and serve as prefixes
        // unchanged. The Desktop row shows a translated label, so its folder and a slash are put
        // in instead.
        if (itemLevel == 0)
            path = (isDesktopRootRow(r) ? desktopPath() + QLatin1Char('/') : item->displayText) + path;
        else
            path = item->displayText + QLatin1Char('/') + path;
    }
    return path;
}

void FileDialog_C::updatelistdata()
{
    ui->diskDirList->setUpdatesEnabled(true);
    ui->diskDirList->viewport()->update();
}

void FileDialog_C::updatefilelistdata()
{
    ui->diskFileList->setUpdatesEnabled(true);
    ui->diskFileList->viewport()->update();
}

// ---------------------------------------------------------------- places list

void FileDialog_C::displayDiskDir()
{
    ui->diskDirList->setUpdatesEnabled(false);
    const QString roots[3] = {desktopPath(), homePath() + QLatin1Char('/'), mountRoot() + QLatin1Char('/')};
    for (int i = 0; i < 3; ++i) {
        currentPath = roots[i];
        auto *item = new FileListItem;
        // The text of the last two roots is the path itself, and getFilePath() builds on it:
        // losing the trailing slash from roots[] would give paths such as /home/userVideos.
        item->displayText = i == 0 ? dialogText(7) : roots[i];
        // Roots open like any other folder when they hold subfolders.
        if (checkSubFolder(roots[i]))
            item->triangleImage = triangleIcon;
        addItem(item, 0);
    }
    ui->diskDirList->setUpdatesEnabled(true);
    emit updatelist();
}

bool FileDialog_C::checkSubFolder(QString path)
{
    // Looks no further than the first subfolder, which keeps this cheap for large folders. Hidden
    // folders are not counted, in agreement with defaultListing().
    QDirIterator it(path, QDir::Dirs | QDir::NoDotAndDotDot);
    return it.hasNext();
}

void FileDialog_C::insertItem(int row, FileListItem *item, int level)
{
    item->folderImage = folderIcon;
    item->indent = level * indentStep;
    ui->diskDirList->insertDataItem(row, item);
}

void FileDialog_C::addItem(FileListItem *item, int level)
{
    item->folderImage = folderIcon;
    item->indent = level * indentStep;
    ui->diskDirList->addItem(item);
}

void FileDialog_C::displayClickDir(int row, int level)
{
    const int selectedOnEntry = selectedPlaceRow;
    expandedFirstRow = row;
    expandedLastRow = row;
    int placed = 0;

    const QFileInfoList entries = defaultListing(currentPath);
    // Each folder goes in at the same row and pushes the earlier ones down, so walking the entries
    // backwards leaves them in ascending order: c, then b, then a at row 5 reads a, b, c.
    for (int i = entries.size() - 1; i >= 0; --i) {
        const QFileInfo &entry = entries.at(i);
        const QString name = entry.fileName();
        // Names that differ only in letter case are distinct folders here,
        // so each of them gets its row.
        if (isDeploymentFolderName(name) || !entry.exists() || !entry.isDir() || name == QLatin1String(".") ||
            name == QLatin1String(".."))
            continue;

        auto *item = new FileListItem;
        item->displayText = name;
        if (checkSubFolder(entry.absoluteFilePath()))
            item->triangleImage = triangleIcon;
        // The marked row moves down by one for each folder placed at or above it: with row 4
        // marked, three folders added at row 2 make it row 7.
        if (selectedOnEntry >= row)
            ++selectedPlaceRow;
        // Below the last row of the list, the first folder is appended; from then on the row
        // exists and the others are inserted before it. Three folders inserted in mid-list at row
        // 2 set expandedLastRow to 5, one past the last child, while at the end of the list it
        // stays at 4.
        if (row < ui->diskDirList->getFilelistRow()) {
            insertItem(row, item, level);
            ++expandedLastRow;
        } else {
            addItem(item, level);
        }
        ++placed;
    }

    // The row above the new ones is the folder being opened. If nothing was placed, its triangle
    // is removed: checkSubFolder() also counts the deployment folders that are filtered out above,
    // so a folder holding nothing else had been given one.
    if (FileListItem *parentRow = ui->diskDirList->getFilelistItem(row - 1)) {
        if (placed > 0) {
            parentRow->triangleImage = triangleSelectedIcon;
            parentRow->folderImage = folderSelectedIcon;
        } else if (parentRow->triangleImage == triangleIcon) {
            parentRow->triangleImage.clear();
        }
    }
}

void FileDialog_C::closePlaceRow(int r)
{
    FileListItem *item = ui->diskDirList->getFilelistItem(r);
    if (!item)
        return;
    const int level = item->indent >> 5;
    int last = r;
    // In the flat list the descendants are the unbroken run of deeper rows below the folder, open
    // subfolders included. The run ends at the next row of the same or a higher level, or at the
    // end of the list.
    while (ui->diskDirList->getFilelistItem(last + 1) && rowLevel(last + 1) > level)
        ++last;
    item->triangleImage = triangleIcon;
    item->folderImage = folderIcon;
    if (selectedPlaceRow > r + 1)
        selectedPlaceRow -= last - r;
    ui->diskDirList->setUpdatesEnabled(false);
    // Deleting from the bottom up keeps the numbers of the rows still to be deleted valid.
    for (int n = last; n > r; --n)
        ui->diskDirList->deleteItem(n);
}

void FileDialog_C::openPlaceRow(int r)
{
    // Listing the start folder again (a text refresh of an open browser)
    // must not add a second copy of an open folder's rows.
    FileListItem *item = ui->diskDirList->getFilelistItem(r);
    if (item && item->triangleImage == triangleSelectedIcon)
        closePlaceRow(r);
    // Children go directly below their folder, one level deeper. currentPath must already name the
    // folder of row r, because displayClickDir() lists that and does not derive a path from the
    // row.
    displayClickDir(r + 1, rowLevel(r) + 1);
}

void FileDialog_C::displayDirClicked(QModelIndex index)
{
    const int r = index.row();
    FileListItem *item = ui->diskDirList->getFilelistItem(r);
    // The triangle image is the only record of whether a row is open. A row without a triangle
    // matches neither branch and is left unchanged.
    if (item && item->triangleImage == triangleSelectedIcon) {
        closePlaceRow(r);
        emit updatelist();
    } else if (item && item->triangleImage == triangleIcon) {
        ui->diskDirList->setUpdatesEnabled(false);
        currentPath = getFilePath(r, item->indent >> 5);
        displayClickDir(r + 1, (item->indent >> 5) + 1);
        emit updatelist();
    }
    // The list's own clicked signal leads to diskDirList_itemClicked(), which consumes this flag
    // and returns at once. Opening or closing a folder therefore does not also select it and
    // change the shown path.
    skipNextPlaceClick = true;
}

void FileDialog_C::abstractItemView_clicked(QModelIndex index)
{
    diskDirList_itemClicked(index.row());
}

void FileDialog_C::showCurrentPath()
{
    // More than display: chooseNewDir() reads the folder from this label, so it has to be
    // refreshed whenever the folder on show changes. The label and its container take the full
    // width of the text, which lets the scroll area scroll a long path.
    ui->DirPath->setText(currentPath);
    ui->DirPath->adjustSize();
    ui->scrollAreaWidgetContents->setFixedSize(ui->DirPath->size());
}

void FileDialog_C::diskDirList_itemClicked(int row)
{
    if (skipNextPlaceClick) {
        skipNextPlaceClick = false;
        return;
    }
    FileListItem *item = ui->diskDirList->getFilelistItem(row);
    if (!item)
        return;
    // At most one row is meant to have the mark, so the old one is cleared through its remembered
    // number. That is why inserting and deleting rows also adjusts selectedPlaceRow.
    if (selectedPlaceRow >= 0 && selectedPlaceRow != row) {
        if (FileListItem *previous = ui->diskDirList->getFilelistItem(selectedPlaceRow))
            previous->selectMark.clear();
    }
    item->selectMark = QStringLiteral("Select");
    selectedPlaceRow = row;

    ui->diskFileList->setUpdatesEnabled(false);
    ui->diskDirList->setUpdatesEnabled(false);
    // The path comes first, as the label, the remembered folder and displayClickDirFile() all take
    // it from currentPath.
    currentPath = getFilePath(row, item->indent >> 5);
    showCurrentPath();
    // Kept outside the dialog, so the next displaydefaultFile() can start from this folder.
    VEXA_global::curOpenForderLoacation = currentPath;
    if (dialogType == SaveFolderType || dialogType == SelectFolderType)
        ui->chooseFileName->setText(QLatin1Char('"') + currentPath + QLatin1Char('"'));
    else
        displayClickDirFile();
    emit updatelist();
    emit updatefilelist();
}

// ---------------------------------------------------------------- look

void FileDialog_C::initVexaPlayerStyle(VexaPlayer_Style)
{
    QPalette pal;
    pal.setColor(QPalette::Window, QColor(0, 0, 0));
    setPalette(pal);
    setAutoFillBackground(true);

    // The selector names one object because a plain QWidget rule would be inherited by the child
    // widgets and paint the picture behind each of them.
    ui->gridWidget->setStyleSheet(
        QStringLiteral("QWidget#gridWidget { border-image:url(%1); }").arg(art("bg_body_openfolder")));
    ui->frame->setStyleSheet(QStringLiteral("QFrame#frame { border-image:url(%1);} ")
                                 .arg(art("bg_title_about_openfolder_instruction")));
    ui->diskDirList->setAttribute(Qt::WA_MacShowFocusRect, false);

    ui->diskFileList->setStyleSheet(
        QStringLiteral("QTableWidget{background-color:#00000000;border:none;padding-left:15px;padding-right:"
                       "15px;padding-bottom:10px;border-radius:10px;}") +
        QLatin1String(itemRules) + scrollBarRules(45, 15, 50, 50, 36, 32, 36));
    ui->diskDirList->setStyleSheet(
        QStringLiteral("QListView{background-color:#00000000;border-image:url(%1);padding-left:15px;"
                       "padding-right:15px;padding-top:10px;padding-bottom:10px;border-radius:10px;}")
            .arg(art("openfile_square_l")) +
        QLatin1String(itemRules) + scrollBarRules(15, 15, 50, 50, 36, 2, 36));
    ui->headerTableWidget->setStyleSheet(
        QStringLiteral("QTableWidget{background-color:#00000000;border:none;padding-left:15px;padding-right:"
                       "15px;padding-top:10px;padding-bottom:10px;border-radius:10px;}"));
    ui->headerTableWidget->horizontalHeader()->setStyleSheet(QStringLiteral(
        "QHeaderView{background-color:#000000;color:#353DF4;}"
        "QHeaderView::section:checked{background-color:#000000;color:#353DF4;}"
        "QHeaderView::section{background-color:#000000;color:#353DF4;border:none;border-right:1px solid "
        "#727171;border-top:-3px solid #00000000;border-bottom:-3px solid #00000000;margin-top:10px;"
        "margin-bottom:10px;padding-left:10px;padding-bottom:5px;}"));
    ui->diskFileGridWidget->setStyleSheet(
        QStringLiteral("QWidget#diskFileGridWidget {border-image:url(%1);}").arg(art("openfile_square_r")));
    ui->bottomBorder->setStyleSheet(
        QStringLiteral("QLabel {border-top: 1px solid %1;height:5px;margin-left:15px; margin-right:15px;}")
            .arg(QStringLiteral("#727171")));
    ui->bottomBorder->setFixedHeight(1);
    ui->chooseFileName->setStyleSheet(
        QStringLiteral("QLineEdit {background-color:%1; color:%2;border: 1px solid %3;border-radius:6px;}")
            .arg(QStringLiteral("#000000"), QStringLiteral("#DCDDDD"), QStringLiteral("#DCDDDD")));
    ui->DirPath->setStyleSheet(QStringLiteral("QLabel {color:%1}").arg(QStringLiteral("#ffffff")));

    // The same expressions as in the constructor. Rows that exist by now hold those strings, so a
    // different value here would make them count as neither open nor closed.
    triangleSelectedIcon = styleFolder() + QLatin1String("openfile_triangle_selected");
    triangleIcon = styleFolder() + QLatin1String("openfile_triangle");

    const QString buttonRule = QStringLiteral("QPushButton{color:#ffffff;border-image:url(%1);}"
                                              "QPushButton:pressed{border-image:url(%2);}")
                                   .arg(art("pw_button"), art("pw_button02"));
    ui->open_btn->setStyleSheet(buttonRule);
    ui->cancel_btn->setStyleSheet(buttonRule);
    ui->btn_close->setFixedSize(25, 25);
    ui->btn_close->setStyleSheet(QStringLiteral("QPushButton{border-image:url(%1);background:#00000000;}"
                                                "QPushButton:pressed{border-image:url(%2);}")
                                     .arg(art("pw_x"), art("pw_x_selected")));

    const QString pathBars = QStringLiteral("QScrollArea{background-color:#00000000 ;border:none}") +
                             scrollBarRules(15, 15, 15, 15, 0, 2, 0);
    // Set on the bars themselves, so that these rules do not reach the path label inside the
    // scroll area.
    ui->scrollArea->horizontalScrollBar()->setStyleSheet(pathBars);
    ui->scrollArea->verticalScrollBar()->setStyleSheet(pathBars);
}

void FileDialog_C::setLangFont()
{
    QFont title = VEXA_global::getGlobalFont(false);
    QFont body = VEXA_global::getGlobalFont(false);
    title.setPixelSize(31);
    body.setPixelSize(18);
    ui->fileOpen_title->setFont(title);
    ui->diskFileList->setFont(body);
    // The fixed height further down comes from this header's size hint, which depends on the font,
    // so the font has to be set before it.
    QHeaderView *header = ui->headerTableWidget->horizontalHeader();
    header->setFont(body);
    // The section labels are painted on the header's viewport, which keeps
    // its own font once the style sheet has polished it.
    header->viewport()->setFont(body);
    // The header row is a table without rows: only its header and the
    // padding around it are to be seen, with no empty band below.
    ui->headerTableWidget->setFixedHeight(header->sizeHint().height() + 20);
    ui->open_btn->setFont(body);
    ui->cancel_btn->setFont(body);
}

void FileDialog_C::setMaskWidth(int width)
{
    borderMask->setStyleSheet(borderMask->styleSheet());
    // The mask is right-aligned in its cell, so a greater width reaches further to the left.
    borderMask->setFixedWidth(width);
}

void FileDialog_C::setTabelWidgetWidth()
{
    QHeaderView *header = ui->headerTableWidget->horizontalHeader();
    const int h0 = header->sectionSize(0);
    const int h1 = header->sectionSize(1);
    const int h2 = header->sectionSize(2);
    ui->diskFileList->setColumnWidth(0, h0);
    ui->diskFileList->setColumnWidth(1, h1);
    ui->diskFileList->setColumnWidth(2, h2);

    // What the three sections leave free of headerWidthBase is covered by the mask on top of its
    // basic 50 pixels. With a base of 600 and sections of 300, 160 and 80, 60 are free and the
    // mask becomes 110; sections wider than the base leave it at 50.
    maskExtraWidth = headerWidthBase - h0 - h1 - h2;
    const int scrolled = ui->headerTableWidget->horizontalScrollBar()->value();
    // Scrolled by one column, the reckoning uses the widths that setScrollBarValue() noted. With a
    // base of 600 and visible columns of 160 and 80, scrolledRestWidth is 360; narrowing the
    // middle one to 120 gives 600 - 360 - 120 - 80 = 40. A first column made narrower since then
    // adds its difference.
    if (scrolled == 1) {
        maskExtraWidth = headerWidthBase - scrolledRestWidth - h1 - h2;
        if (h0 < scrolledColumnWidth)
            maskExtraWidth += scrolledColumnWidth - h0;
    } else if (scrolled == 2) {
        maskExtraWidth = headerWidthBase - scrolledRestWidth - h2;
        if (h1 < scrolledColumnWidth)
            maskExtraWidth += scrolledColumnWidth - h1;
    }
    setMaskWidth(maskExtraWidth <= 0 ? 50 : maskExtraWidth + 50);
}

void FileDialog_C::setScrollBarValue()
{
    QScrollBar *fileBar = ui->diskFileList->horizontalScrollBar();
    QScrollBar *headerBar = ui->headerTableWidget->horizontalScrollBar();
    // The header table has no visible bar of its own, so this is what moves its sections along
    // with the file columns.
    headerBar->setValue(fileBar->value());

    // At the right end the mask has its basic width, and away from it none. Before the end has
    // been reached for the first time the width is left alone, and atRightEnd is not reset here
    // afterwards.
    if (fileBar->value() == fileBar->maximum()) {
        setMaskWidth(50);
        atRightEnd = true;
    } else if (atRightEnd) {
        setMaskWidth(0);
    }

    // Notes the widths at the moment the header reaches its end, as the starting point for later
    // resizing in setTabelWidgetWidth(): at position 1 the first column is the one scrolled away,
    // at position 2 the second. The header's own bar is asked because it limits the value to its
    // own range.
    if (headerBar->value() == headerBar->maximum()) {
        QHeaderView *header = ui->headerTableWidget->horizontalHeader();
        if (headerBar->value() == 1) {
            scrolledColumnWidth = header->sectionSize(0);
            scrolledRestWidth = headerWidthBase - header->sectionSize(1) - header->sectionSize(2);
        } else if (headerBar->value() == 2) {
            scrolledColumnWidth = header->sectionSize(1);
            scrolledRestWidth = headerWidthBase - header->sectionSize(2);
        }
    }
}
