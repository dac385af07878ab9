/*
 * Drives the browser window FileDialog_C as a user would, with mouse and key events, and reads the
 * outcome from its child widgets, its signals and the remembered folder. main() builds a temporary
 * home and points the environment at it before the application is created. init() then empties the
 * Desktop and resets the global texts and the remembered folder, a test lays out its files, calls
 * open() and acts, and cleanup() deletes what is still open. The home folder itself is not emptied
 * between tests, so a test that puts files there takes them away again. Row numbers in the folder
 * list shift as folders open and close, so they hold just for the moment they are used.
 */
#include <QtTest>

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTableWidget>
#include <QTemporaryDir>

#include "browserrules.h"
#include "drawntexts.h"
#include "filedialog_c.h"
#include "filelistview_c.h"
#include "languagetable.h"
#include "shownpath.h"
#include "vexa_global.h"

// The browser reads the user's Desktop and home folders from the environment;
// both point into a temporary tree made before the application starts.
static QTemporaryDir *tree = nullptr;

// Needs tree to be set, which main() does before its first call.
static QString homeDir()
{
    return tree->path() + QStringLiteral("/home");
}

// Must name the same folder as the user-dirs.dirs entry written in main(), or the browser would
// start somewhere else than where the tests put their files.
static QString desktopDir()
{
    return homeDir() + QStringLiteral("/Desktop");
}

// Creates the parent folders as needed and sets the length with resize(), so a file of 5242880
// bytes needs no data written by hand. A failed QVERIFY leaves this helper and marks the test
// failed, but the calling test goes on.
static void makeFile(const QString &path, qint64 size = 16)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QVERIFY(f.resize(size));
}

static void makeDir(const QString &path)
{
    QVERIFY(QDir().mkpath(path));
}

class TestFileBrowser : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls init() and cleanup() around each data row too, so modes() with its three rows
    // gets three fresh Desktops.
    void init();
    void cleanup();

    void modes_data();
    void modes();
    void placesModel();
    void placesRows();
    void triangleOpensAndCloses();
    void subfolderRows();
    void listing();
    void startFolderFirstRun();
    void startFolderRemembered();
    void startFolderHome();
    void startFolderDeleted();
    void startFolderWithoutDesktop();
    void dateOfACopiedRecording();
    void walkStaysInsideOpenedFolder();
    void okWithPartners_data();
    void okWithPartners();
    void okWithNothingAndDoubleClick();
    void cancelAndEscape();
    void folderModes();
    void folderModesWithoutDesktop();
    void typedPaths();
    void longTypedPathIsShortened_data();
    void longTypedPathIsShortened();
    void headerAndMaskWidths();
    void draggingAndShape();

private:
    FileDialog_C *open(fileDialogType type);
    // The widgets are found by object name. findChild() gives null for an unknown name, so
    // renaming a widget in the browser makes these helpers dereference null.
    FileListView_C *places(FileDialog_C *d) { return d->findChild<FileListView_C *>("diskDirList"); }
    QTableWidget *files(FileDialog_C *d) { return d->findChild<QTableWidget *>("diskFileList"); }
    QString pathLabel(FileDialog_C *d) { return d->findChild<QLabel *>("DirPath")->text(); }
    QString nameField(FileDialog_C *d) { return d->findChild<QLineEdit *>("chooseFileName")->text(); }
    QStringList placeTexts(FileDialog_C *d);
    QStringList fileNames(FileDialog_C *d);
    int markedRow(FileDialog_C *d);
    int rowOf(FileDialog_C *d, const QString &text);
    void pressTriangle(FileDialog_C *d, int row);
    void clickRow(FileDialog_C *d, int row);

    // Browsers delete themselves on closing; QPointer turns null then, so the list holds no
    // dangling pointers.
    QList<QPointer<FileDialog_C>> opened;
};

// Puts back what the browser keeps in globals, so that no test starts in a folder chosen by the
// one before.
void TestFileBrowser::init()
{
    QDir(desktopDir()).removeRecursively();
    makeDir(desktopDir());
    VEXA_global::curOpenForderLoacation.clear();
    // The browser picks these texts by position: 1 to 3 are the titles of the three modes, 4 and 5
    // the two wordings of the OK button, 6 is cancel and 7 the Desktop row. The German words
    // differ from the English fallbacks, so a text that was not looked up shows.
    VEXA_global::FileDialog_List =
        QStringList{"File Dialog", "Datei öffnen", "Speicherordner", "Ordner wählen",
                    "Wählen",      "Öffnen",       "Abbrechen",      "Schreibtisch"};
    // Positions 5 to 7 are the column names that listing() expects in the header.
    VEXA_global::List_List = QStringList{"List",  "Add",   "Remove", "Group", "Ungroup",
                                         "Datei", "Datum", "Größe",  "Dauer", "Auflösung"};
}

// Runs after a failed test as well, where an early return left a browser open. Deleting a null
// pointer does nothing, so browsers that are already gone need no check.
void TestFileBrowser::cleanup()
{
    for (const QPointer<FileDialog_C> &d : qAsConst(opened))
        delete d.data();
    opened.clear();
}

// Shows a browser in the given mode and hands it out for the test to act on. What the test needs
// on disk and in the remembered folder must be in place before this call.
FileDialog_C *TestFileBrowser::open(fileDialogType type)
{
    auto *d = new FileDialog_C(nullptr);
    d->initVexaPlayerStyle(VEXA_global::CurStyle);
    // Closing now destroys the browser, but through the event loop: tests that wait for its end
    // hold a QPointer and poll it with QTRY_VERIFY.
    d->setAttribute(Qt::WA_DeleteOnClose);
    d->dialogTypeInit(type);
    d->show();
    opened.append(d);
    // A window that is not exposed in time brings a warning and no failure, as the checks that
    // follow may still hold.
    if (!QTest::qWaitForWindowExposed(d))
        qWarning("browser window not exposed");
    return d;
}

// Writes the folder list as plain text with one '>' per 32 pixels of indent, so nesting and order
// can be compared in one go: "x" at indent 64 becomes ">>x".
QStringList TestFileBrowser::placeTexts(FileDialog_C *d)
{
    QStringList texts;
    FileListView_C *v = places(d);
    for (int r = 0; r < v->getFilelistRow(); ++r)
        texts << QString(v->getFilelistItem(r)->indent / 32, QLatin1Char('>')) +
                     v->getFilelistItem(r)->displayText;
    return texts;
}

QStringList TestFileBrowser::fileNames(FileDialog_C *d)
{
    QStringList names;
    for (int r = 0; r < files(d)->rowCount(); ++r)
        names << files(d)->item(r, 0)->text();
    return names;
}

// Returns the row carrying the mark, -1 for none and -2 for several. It reads the items directly
// because asking the model for ClearSelectMarkRole would wipe the mark it is looking for.
int TestFileBrowser::markedRow(FileDialog_C *d)
{
    int found = -1;
    FileListView_C *v = places(d);
    for (int r = 0; r < v->getFilelistRow(); ++r) {
        if (v->getFilelistItem(r)->selectMark == QLatin1String("Select")) {
            if (found >= 0)
                return -2; // more than one marked row
            found = r;
        }
    }
    return found;
}

// Gives the first match from the top, or -1. When a sub-folder has its parent's name, that is the
// parent.
int TestFileBrowser::rowOf(FileDialog_C *d, const QString &text)
{
    FileListView_C *v = places(d);
    for (int r = 0; r < v->getFilelistRow(); ++r) {
        if (v->getFilelistItem(r)->displayText == text)
            return r;
    }
    return -1;
}

// Opens or closes a folder row by its triangle. Press and release are sent as a pair to the
// viewport, since a press alone already opens the folder and the release after it must not select
// the row.
void TestFileBrowser::pressTriangle(FileDialog_C *d, int row)
{
    FileListView_C *v = places(d);
    const QModelIndex index = v->model()->index(row, 0);
    // Bring the row into view first, or its rectangle may lie outside the viewport and the press
    // would miss it.
    v->scrollTo(index);
    const QRect rect = v->visualRect(index);
    // The triangle moves right with the nesting: at indent 64 the press lands 74 pixels from the
    // row's left edge.
    const QPoint p(rect.left() + v->getFilelistItem(row)->indent + 10, rect.center().y());
    QTest::mousePress(v->viewport(), Qt::LeftButton, Qt::NoModifier, p);
    QTest::mouseRelease(v->viewport(), Qt::LeftButton, Qt::NoModifier, p);
}

// Selects a folder row. The point lies 100 pixels past the indent, well away from the spot
// pressTriangle() uses, so the click selects and doesn't open.
void TestFileBrowser::clickRow(FileDialog_C *d, int row)
{
    FileListView_C *v = places(d);
    const QModelIndex index = v->model()->index(row, 0);
    v->scrollTo(index);
    const QRect rect = v->visualRect(index);
    const QPoint p(rect.left() + v->getFilelistItem(row)->indent + 100, rect.center().y());
    QTest::mouseClick(v->viewport(), Qt::LeftButton, Qt::NoModifier, p);
}

// ------------------------------------------------------------------ modes and places

void TestFileBrowser::modes_data()
{
    // The mode is kept as a plain int, which needs no meta type declaration; modes() casts it
    // back.
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("okText");
    QTest::addColumn<bool>("listsFiles");

    QTest::newRow("open files") << 0 << "Datei öffnen"
                                << "Öffnen" << true;
    QTest::newRow("save folder") << 1 << "Speicherordner"
                                 << "Wählen" << false;
    QTest::newRow("select folder") << 2 << "Ordner wählen"
                                   << "Wählen" << false;
}

void TestFileBrowser::modes()
{
    QFETCH(int, type);
    QFETCH(QString, title);
    QFETCH(QString, okText);
    QFETCH(bool, listsFiles);

    // The Desktop holds a video in the three modes alike, so an empty file table in the folder
    // modes comes from the mode and not from an empty folder.
    makeFile(desktopDir() + "/A_F.MP4");
    FileDialog_C *d = open(fileDialogType(type));
    QCOMPARE(d->findChild<QLabel *>("fileOpen_title")->text(), title);
    QCOMPARE(d->findChild<QPushButton *>("open_btn")->text(), okText);
    QCOMPARE(d->findChild<QPushButton *>("cancel_btn")->text(), QStringLiteral("Abbrechen"));
    QCOMPARE(places(d)->getFilelistItem(0)->displayText, QStringLiteral("Schreibtisch"));
    QCOMPARE(pathLabel(d), desktopDir());
    QCOMPARE(files(d)->rowCount(), listsFiles ? 1 : 0);
    QCOMPARE(d->findChild<QLabel *>("fileOpen_title")->font().pixelSize(), 31);
    QCOMPARE(files(d)->font().pixelSize(), 18);

    // A language change while open re-applies the texts without doubling rows.
    VEXA_global::FileDialog_List[1] = QStringLiteral("Open File");
    VEXA_global::FileDialog_List[7] = QStringLiteral("Desktop");
    const int rows = places(d)->getFilelistRow();
    // Whichever mode the row began with, this switches to opening files, so the expected title is
    // entry 1. The row count taken before shows whether the root folders were added a second time.
    d->dialogTypeInit(OpenFileType);
    QCOMPARE(d->findChild<QLabel *>("fileOpen_title")->text(), QStringLiteral("Open File"));
    QCOMPARE(places(d)->getFilelistItem(0)->displayText, QStringLiteral("Desktop"));
    QCOMPARE(places(d)->getFilelistRow(), rows);
    // The calls to getFilePath() pass a row and its depth: 0 for a root here, 2 for a folder two
    // levels down in triangleOpensAndCloses().
    QCOMPARE(d->getFilePath(0, 0), desktopDir());
}

// Tests the folder list and its model on their own, without a browser around them.
void TestFileBrowser::placesModel()
{
    FileListView_C view;
    FileListModel *model = view.listModel();
    // Counts the inserts that took effect; an ignored one must not announce rows, or attached
    // views would expect rows that don't exist.
    QSignalSpy inserted(model, &QAbstractItemModel::rowsInserted);
    QSignalSpy clicks(model, &FileListModel::clickEvent);

    // Inserting into an empty list or past its end is ignored.
    view.insertDataItem(0, new FileListItem);
    QCOMPARE(view.getFilelistRow(), 0);
    QCOMPARE(view.getFilelistItem(0), nullptr);

    for (const char *text : {"root", "last"}) {
        auto *item = new FileListItem;
        item->displayText = QString::fromLatin1(text);
        view.addItem(item);
    }
    auto *middle = new FileListItem;
    middle->displayText = QStringLiteral("middle");
    middle->indent = 32;
    middle->selectMark = QStringLiteral("Select");
    // Goes between the two rows: "root" stays at 0 and "last" moves from 1 to 2.
    view.insertDataItem(1, middle);
    // Position 3 equals the row count and so lies past the last row. The insert is ignored,
    // leaving three rows and three signals: two from addItem() and one from the insert at 1.
    view.insertDataItem(3, new FileListItem);
    QCOMPARE(view.getFilelistRow(), 3);
    QCOMPARE(inserted.count(), 3);
    QCOMPARE(view.getFilelistItem(1)->displayText, QStringLiteral("middle"));
    QCOMPARE(view.getFilelistItem(3), nullptr);

    const QModelIndex index = model->index(1, 0);
    // The hint follows the text length: "middle" has 6 letters at 12 pixels, so 72 wide, and 40
    // high.
    QCOMPARE(index.data(Qt::SizeHintRole).toSize(), QSize(6 * 12, 40));
    QCOMPARE(index.data(FileListModel::IndentRole).toInt(), 32);
    QCOMPARE(index.data(FileListModel::SelectMarkRole).toString(), QStringLiteral("Select"));
    // Reading this role is an action: it returns nothing but empties the item's mark. The mark
    // itself therefore has to be read before, as above.
    QVERIFY(!index.data(FileListModel::ClearSelectMarkRole).isValid());
    QVERIFY(middle->selectMark.isEmpty());
    // Row 5 is past the end and yields an invalid value.
    QVERIFY(!model->index(5, 0).data(FileListModel::DisplayTextRole).isValid());

    // Writing the click role only announces a press on the row's triangle.
    QVERIFY(model->setData(index, true, FileListModel::ClickRole));
    QVERIFY(!model->setData(index, true, FileListModel::DisplayTextRole));
    QVERIFY(!model->setData(QModelIndex(), true, FileListModel::ClickRole));
    // Of the three writes one had both a valid row and the click role, so there is one signal, and
    // its argument is the index of that row.
    QCOMPARE(clicks.count(), 1);
    QCOMPARE(clicks.at(0).at(0).toModelIndex().row(), 1);

    // Row 0 is never removed.
    view.deleteItem(0);
    view.deleteItem(1);
    QCOMPARE(view.getFilelistRow(), 2);
    // The call for row 0 did nothing and the call for row 1 took "middle" out, so "last" has moved
    // up.
    QCOMPARE(view.getFilelistItem(1)->displayText, QStringLiteral("last"));
}

void TestFileBrowser::placesRows()
{
    // Without a loaded language table the rows read in English.
    VEXA_global::FileDialog_List.clear();
    // Gives the Desktop something to open, without which its row would have no triangle to check.
    makeDir(desktopDir() + "/a");
    FileDialog_C *d = open(SaveFolderType);
    // Asks the same rule as the browser, so the expected row fits the machine's mount folder,
    // whichever it is.
    const QString volumes = BrowserRules::mountRoot() + "/";
    // Three roots without indent. Home and the volumes keep a trailing slash in text and path,
    // while the Desktop shows a name and its path has no slash.
    QCOMPARE(placeTexts(d), (QStringList{"Desktop", homeDir() + "/", volumes}));
    QCOMPARE(d->getFilePath(0, 0), desktopDir());
    QCOMPARE(d->getFilePath(1, 0), homeDir() + "/");
    QCOMPARE(d->getFilePath(2, 0), volumes);
    // Roots holding subfolders can be opened like any folder.
    QVERIFY(places(d)->getFilelistItem(0)->triangleImage.endsWith("openfile_triangle"));
    QVERIFY(places(d)->getFilelistItem(0)->folderImage.startsWith(":/image/ZENTROKStyle/"));
}

// Walks one tree through opening, selecting and closing, and checks after the steps that the mark
// stays with its folder while the row numbers around it change.
void TestFileBrowser::triangleOpensAndCloses()
{
    // Two levels below a give rows to insert and remove in the middle of the list; b and c are
    // empty and serve as places for the mark.
    makeDir(desktopDir() + "/a/x/deep");
    makeDir(desktopDir() + "/a/y");
    makeDir(desktopDir() + "/b");
    makeDir(desktopDir() + "/c");
    FileDialog_C *d = open(OpenFileType);
    QCOMPARE(places(d)->getFilelistRow(), 3);
    QCOMPARE(markedRow(d), 0);

    pressTriangle(d, 0);
    const QString home = homeDir() + "/";
    const QString vol = BrowserRules::mountRoot() + "/";
    // Rows are now Desktop 0, a 1, b 2, c 3, home 4 and volumes 5.
    QCOMPARE(placeTexts(d), (QStringList{"Schreibtisch", ">a", ">b", ">c", home, vol}));
    // The press opened the folder; the click that followed it selected nothing.
    QCOMPARE(markedRow(d), 0);
    QCOMPARE(pathLabel(d), desktopDir());
    FileListItem *desktop = places(d)->getFilelistItem(0);
    // The picture of an open folder has "_selected" at its end, so a check for the bare ending
    // "openfile_triangle" holds just for closed ones.
    QVERIFY(desktop->triangleImage.endsWith("openfile_triangle_selected"));
    QVERIFY(desktop->folderImage.endsWith("openfile_folder_selected"));
    QVERIFY(places(d)->getFilelistItem(1)->triangleImage.endsWith("openfile_triangle"));
    QVERIFY(places(d)->getFilelistItem(2)->triangleImage.isEmpty());

    clickRow(d, 2);
    QCOMPARE(markedRow(d), 2);
    QCOMPARE(pathLabel(d), desktopDir() + "/b");
    // Selecting a folder stores it at once as the start folder of the next browser, without
    // waiting for OK.
    QCOMPARE(VEXA_global::curOpenForderLoacation, desktopDir() + "/b");

    // Opening a folder above the mark keeps the mark on its folder.
    pressTriangle(d, 1);
    QCOMPARE(placeTexts(d), (QStringList{"Schreibtisch", ">a", ">>x", ">>y", ">b", ">c", home, vol}));
    // x and y came in above b, which moved from row 2 to row 4 and took the mark along.
    QCOMPARE(markedRow(d), 4);
    QCOMPARE(d->getFilePath(2, 2), desktopDir() + "/a/x");
    pressTriangle(d, 2);
    QCOMPARE(placeTexts(d),
             (QStringList{"Schreibtisch", ">a", ">>x", ">>>deep", ">>y", ">b", ">c", home, vol}));
    // "deep" came in at row 3 and pushed b on to row 5.
    QCOMPARE(markedRow(d), 5);
    // The next selection clears the mark where it moved to.
    clickRow(d, 6);
    // Had the old mark stayed on b, two rows would be marked and the helper would return -2.
    QCOMPARE(markedRow(d), 6);
    QCOMPARE(VEXA_global::curOpenForderLoacation, desktopDir() + "/c");

    // Closing removes every deeper row and restores the closed pictures.
    pressTriangle(d, 1);
    // Closing a takes out x, deep and y together, although x was open itself. c moves from row 6
    // up to row 3 and stays marked, as checked below.
    QCOMPARE(placeTexts(d), (QStringList{"Schreibtisch", ">a", ">b", ">c", home, vol}));
    QVERIFY(places(d)->getFilelistItem(1)->triangleImage.endsWith("openfile_triangle"));
    QVERIFY(places(d)->getFilelistItem(1)->folderImage.endsWith("openfile_folder"));
    QCOMPARE(markedRow(d), 3);
    clickRow(d, 2);
    QCOMPARE(markedRow(d), 2);
    QCOMPARE(VEXA_global::curOpenForderLoacation, desktopDir() + "/b");

    pressTriangle(d, 0);
    // The roots after the Desktop have no greater indent and stay.
    QCOMPARE(placeTexts(d), (QStringList{"Schreibtisch", home, vol}));
}

// Checks which entries of a folder turn into rows, and that rows are tied to their folder even
// where names repeat.
void TestFileBrowser::subfolderRows()
{
    const QString f = desktopDir() + "/f";
    makeDir(f + "/platforms");
    // Differs from the skipped name "translations" by its capital, so this folder does get a row.
    makeDir(f + "/Translations");
    makeDir(f + "/.hidden");
    makeDir(f + "/sub");
    makeDir(f + "/deep/inner");
    // Two folders that differ in case alone need a case-sensitive file system.
    makeDir(f + "/Trip");
    makeDir(f + "/trip");
    makeFile(f + "/file.MP4");
    makeDir(desktopDir() + "/g/platforms");
    makeDir(desktopDir() + "/n/n");

    FileDialog_C *d = open(OpenFileType);
    pressTriangle(d, 0);
    QCOMPARE(placeTexts(d).mid(0, 4), (QStringList{"Schreibtisch", ">f", ">g", ">n"}));

    // Only shown folders become rows: no files, hidden entries or deployment
    // folder names (exact case).
    pressTriangle(d, 1);
    QStringList children = placeTexts(d).mid(1, 6);
    // Either order of the two is accepted. Sorting puts "Trip" first, as capitals come before
    // small letters, and leaves the four rows before them in the order the browser gave.
    std::sort(children.begin() + 4, children.end()); // the two trips tie in name order
    QCOMPARE(children, (QStringList{">f", ">>deep", ">>sub", ">>Translations", ">>Trip", ">>trip"}));
    // Row 2 is "deep", which holds a folder, and row 3 is "sub", which is empty.
    QVERIFY(places(d)->getFilelistItem(2)->triangleImage.endsWith("openfile_triangle"));
    QVERIFY(places(d)->getFilelistItem(3)->triangleImage.isEmpty());

    // A folder holding only skipped folders loses its triangle when opened.
    const int g = rowOf(d, "g");
    // The triangle is there at first since g does hold a folder; that its name is skipped shows
    // when the rows are built.
    QVERIFY(places(d)->getFilelistItem(g)->triangleImage.endsWith("openfile_triangle"));
    pressTriangle(d, g);
    QVERIFY(places(d)->getFilelistItem(g)->triangleImage.isEmpty());
    // Nothing was inserted: the next row is still the Desktop's folder n.
    QCOMPARE(places(d)->getFilelistItem(g + 1)->displayText, QStringLiteral("n"));

    // A sub-folder named like its parent keeps its name and path.
    const int n = rowOf(d, "n");
    // The first "n" is the parent, so the row after it must be the sub-folder, whose path ends in
    // /n/n.
    pressTriangle(d, n);
    QCOMPARE(places(d)->getFilelistItem(n + 1)->displayText, QStringLiteral("n"));
    clickRow(d, n + 1);
    QCOMPARE(pathLabel(d), desktopDir() + "/n/n");
}

// Checks the file table for one folder: which entries are listed, in which order, and how the
// columns read.
void TestFileBrowser::listing()
{
    const QString l = desktopDir() + "/L";
    // Of these seven, clip.MP4, clip.mov and x.mp4.part pass the name rule. The hidden file and
    // "dllcam.mp4" stay out although they end in .mp4.
    for (const char *name :
         {"clip.MP4", "clip.mov", "clip.Mp4", "notes.txt", ".hidden.mp4", "x.mp4.part", "dllcam.mp4"})
        makeFile(l + "/" + name);
    makeFile(l + "/small.MP4", 999999);
    makeFile(l + "/five.MP4", 5242880);
    // A video name is not enough: this folder and the link below, whose target doesn't exist, are
    // left out.
    makeDir(l + "/trip.MP4");
    QVERIFY(QFile::link(l + "/missing.MP4", l + "/dangling.MP4"));
    // Set before opening, as the browser takes its start folder from here.
    VEXA_global::curOpenForderLoacation = l;

    FileDialog_C *d = open(OpenFileType);
    QCOMPARE(pathLabel(d), l);
    // The order ignores case: "clip.mov" comes before "clip.MP4" because o sorts before p. By
    // plain character codes the capitals would come first.
    QCOMPARE(fileNames(d), (QStringList{"clip.mov", "clip.MP4", "five.MP4", "small.MP4", "x.mp4.part"}));
    QTableWidget *t = files(d);
    QCOMPARE(t->columnCount(), 3);
    // Sizes read as in the playlist: whole mebibytes and the unit.
    QCOMPARE(t->item(2, 2)->text(), QStringLiteral("5MB"));
    QCOMPARE(t->item(3, 2)->text(), QStringLiteral("0MB"));
    // The time is that of the test run, so its form is checked here; dateOfACopiedRecording()
    // checks a value.
    QVERIFY(QRegularExpression("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d$")
                .match(t->item(0, 1)->text())
                .hasMatch());

    // The header row shows the column names; the table's own header is hidden.
    auto *header = d->findChild<QTableWidget *>("headerTableWidget");
    QCOMPARE(header->horizontalHeaderItem(0)->text(), QStringLiteral("Datei"));
    QCOMPARE(header->horizontalHeaderItem(1)->text(), QStringLiteral("Datum"));
    QCOMPARE(header->horizontalHeaderItem(2)->text(), QStringLiteral("Größe"));
    QVERIFY(!header->horizontalHeader()->isHidden());
    QVERIFY(t->horizontalHeader()->isHidden());
    QCOMPARE(header->rowCount(), 0);
}

// ------------------------------------------------------------------ start folder

void TestFileBrowser::startFolderFirstRun()
{
    makeDir(desktopDir() + "/a");
    makeFile(desktopDir() + "/v.MP4");
    FileDialog_C *d = open(OpenFileType);
    // init() left no remembered folder, so the browser starts on the Desktop. The folder is
    // selected but not opened: a has no row, leaving the three roots.
    QCOMPARE(places(d)->getFilelistRow(), 3);
    QCOMPARE(markedRow(d), 0);
    QCOMPARE(pathLabel(d), desktopDir());
    QCOMPARE(fileNames(d), QStringList{"v.MP4"});
    // The start folder is stored on opening, before the user has clicked on anything.
    QCOMPARE(VEXA_global::curOpenForderLoacation, desktopDir());
}

void TestFileBrowser::startFolderRemembered()
{
    makeFile(desktopDir() + "/a/b/c/clip_F.MP4");
    makeDir(desktopDir() + "/a/b/other");
    // Begins with the same text as a. The way back to a/b/c has to compare whole folder names.
    makeDir(desktopDir() + "/a2");

    // The user walks down three levels in one browser and picks a folder...
    FileDialog_C *first = open(OpenFileType);
    pressTriangle(first, 0);
    // The row is looked up after the press before it, since a folder has no row until its parent
    // is open.
    pressTriangle(first, rowOf(first, "a"));
    pressTriangle(first, rowOf(first, "b"));
    clickRow(first, rowOf(first, "c"));
    QCOMPARE(VEXA_global::curOpenForderLoacation, desktopDir() + "/a/b/c");
    QPointer<FileDialog_C> gone(first);
    // Cancelling gives up the files, not the place: the folder selected before stays remembered.
    QTest::mouseClick(first->findChild<QPushButton *>("cancel_btn"), Qt::LeftButton);
    QTRY_VERIFY(gone.isNull());

    // ...and the next browser opens there.
    FileDialog_C *d = open(OpenFileType);
    const QString home = homeDir() + "/";
    const QString vol = BrowserRules::mountRoot() + "/";
    // The folders on the way to c were opened again, so their other sub-folders show too, while a2
    // is left as it was.
    QCOMPARE(placeTexts(d), (QStringList{"Schreibtisch", ">a", ">>b", ">>>c", ">>>other", ">a2", home, vol}));
    QCOMPARE(markedRow(d), 3);
    QCOMPARE(pathLabel(d), desktopDir() + "/a/b/c");
    QCOMPARE(fileNames(d), QStringList{"clip_F.MP4"});
}

// The home folder contains the Desktop but is a root of its own, so coming back to it takes
// another path than coming back to a folder below the Desktop.
void TestFileBrowser::startFolderHome()
{
    makeFile(homeDir() + "/h.MP4");
    FileDialog_C *first = open(SelectFolderType);
    // Row 1 is the home root. The choice is made in a folder mode and used by the next browser in
    // file mode, as the modes share one remembered folder.
    clickRow(first, 1);
    QCOMPARE(VEXA_global::curOpenForderLoacation, homeDir() + "/");
    delete first;

    FileDialog_C *d = open(OpenFileType);
    // The home root is open, and its sub-folder carries the name it has on disk, "Desktop", while
    // the root row above shows the translated word.
    QCOMPARE(placeTexts(d).mid(0, 3), (QStringList{"Schreibtisch", homeDir() + "/", ">Desktop"}));
    // No row has the mark here; the path label and the file table tell that home is the current
    // folder.
    QCOMPARE(markedRow(d), -1);
    QCOMPARE(pathLabel(d), homeDir() + "/");
    QCOMPARE(fileNames(d), QStringList{"h.MP4"});
    // init() empties the Desktop alone, so this file would turn up in later tests that list the
    // home folder.
    QFile::remove(homeDir() + "/h.MP4");
}

void TestFileBrowser::startFolderDeleted()
{
    makeDir(desktopDir() + "/gone");
    makeFile(desktopDir() + "/v.MP4");
    // The remembered path is set to a folder that is removed before the browser opens. The browser
    // must fall back to the Desktop with its three closed roots.
    VEXA_global::curOpenForderLoacation = desktopDir() + "/gone";
    QVERIFY(QDir(desktopDir() + "/gone").removeRecursively());

    FileDialog_C *d = open(OpenFileType);
    QCOMPARE(places(d)->getFilelistRow(), 3);
    QCOMPARE(markedRow(d), 0);
    QCOMPARE(pathLabel(d), desktopDir());
    QCOMPARE(fileNames(d), QStringList{"v.MP4"});
}

void TestFileBrowser::startFolderWithoutDesktop()
{
    // Many Linux homes have no Desktop folder: the browser opens the home
    // folder, also when the remembered folder is gone.
    QVERIFY(QDir(desktopDir()).removeRecursively());
    makeFile(homeDir() + "/home.MP4");
    // A failed check returns from the test at once; the guard removes the file in that case too.
    const auto tidy = qScopeGuard([] { QFile::remove(homeDir() + "/home.MP4"); });
    // Two ways to have no usable start folder: none remembered, and one that doesn't exist.
    for (const QString &remembered : {QString(), homeDir() + "/gone"}) {
        VEXA_global::curOpenForderLoacation = remembered;
        FileDialog_C *d = open(OpenFileType);
        // Row 1 is the home root, which gets the mark in place of the Desktop.
        QCOMPARE(markedRow(d), 1);
        QCOMPARE(pathLabel(d), homeDir() + "/");
        QCOMPARE(fileNames(d), QStringList{"home.MP4"});
        // The folder really shown replaces the unusable one, so the next browser doesn't try the
        // missing path again.
        QCOMPARE(VEXA_global::curOpenForderLoacation, homeDir() + "/");
        delete d;
    }
}

void TestFileBrowser::dateOfACopiedRecording()
{
    // A recording copied from a card: written now, its modification time the
    // camera's. The Date column shows the camera's time.
    const QString path = desktopDir() + "/20261214_081500_F.MP4";
    makeFile(path);
    // Without a time zone given this is local time, so the column must read 08:15:00 in whatever
    // zone the test runs.
    const QDateTime recorded(QDate(2026, 12, 14), QTime(8, 15, 0));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    // Comes after makeFile(), because setting the length gives the file the present time as its
    // modification time. The file is closed before the browser reads it.
    QVERIFY(file.setFileTime(recorded, QFileDevice::FileModificationTime));
    file.close();
    FileDialog_C *d = open(OpenFileType);
    QCOMPARE(fileNames(d), QStringList{"20261214_081500_F.MP4"});
    QCOMPARE(files(d)->item(0, 1)->text(), QStringLiteral("2026-12-14 08:15:00"));
}

void TestFileBrowser::walkStaysInsideOpenedFolder()
{
    // Revealing /a/b when a holds no b must not pick the sibling folder b
    // that follows a's rows.
    makeDir(desktopDir() + "/a/z");
    makeDir(desktopDir() + "/b");
    FileDialog_C *d = open(OpenFileType);
    // The folder a exists and is opened on the way, which is why z has a row below. The search for
    // b then ends among a's own rows, and the mark and path stay on the Desktop.
    d->setSelectPath(desktopDir() + "/a/b");
    QCOMPARE(placeTexts(d).mid(0, 4), (QStringList{"Schreibtisch", ">a", ">>z", ">b"}));
    QCOMPARE(markedRow(d), 0);
    QCOMPARE(pathLabel(d), desktopDir());
}

// ------------------------------------------------------------------ results

void TestFileBrowser::okWithPartners_data()
{
    // The folder is given relative to the Desktop. The expected files stand in the order of the
    // answer, where a partner follows the file that brought it.
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QStringList>("chosen");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QString>("last"); // the last file chosen, never a partner added for it

    const QStringList af{"A_F.MP4", "A_R.MP4"};
    QTest::newRow("front brings rear") << "cam" << QStringList{"A_F.MP4"} << af << "A_F.MP4";
    // A_F.MP4 comes first in the table and brings A_R.MP4 in, so the rear file is there already
    // when its own turn comes. It is not added twice, and the front file counts as the last one.
    QTest::newRow("both once each") << "cam" << af << af << "A_F.MP4";
    // The chosen file leads and its partner follows, also when that puts the rear before the
    // front.
    QTest::newRow("rear brings front")
        << "cam" << QStringList{"A_R.MP4"} << QStringList{"A_R.MP4", "A_F.MP4"} << "A_R.MP4";
    // No B_R.MP4 is made, and a partner that doesn't exist is not answered.
    QTest::newRow("missing partner") << "cam" << QStringList{"B_F.MP4"} << QStringList{"B_F.MP4"}
                                     << "B_F.MP4";
    // The partner's mark keeps the case of the chosen one: _r leads to _f, not _F.
    QTest::newRow("lower case marks")
        << "cam" << QStringList{"D_r.mp4"} << QStringList{"D_r.mp4", "D_f.mp4"} << "D_r.mp4";
    // The choice is written out of order on purpose; the answer follows the table, and so does the
    // last file.
    QTest::newRow("several in table order")
        << "cam" << QStringList{"C_F.MP4", "A_F.MP4", "B_F.MP4"}
        << QStringList{"A_F.MP4", "A_R.MP4", "B_F.MP4", "C_F.MP4", "C_R.MP4"} << "C_F.MP4";
    QTest::newRow("a front and another pair's rear")
        << "cam" << QStringList{"A_F.MP4", "C_R.MP4"}
        << QStringList{"A_F.MP4", "A_R.MP4", "C_R.MP4", "C_F.MP4"} << "C_R.MP4";
    QTest::newRow("unmarked") << "cam" << QStringList{"E.MP4"} << QStringList{"E.MP4"} << "E.MP4";
    // The folder name ends like a front file. The mark must be swapped in the file name alone, or
    // the search would go to a folder CAM_R.
    QTest::newRow("marked folder name")
        << "CAM_F" << QStringList{"X_F.MP4"} << QStringList{"X_F.MP4", "X_R.MP4"} << "X_F.MP4";
}

void TestFileBrowser::okWithPartners()
{
    QFETCH(QString, folder);
    QFETCH(QStringList, chosen);
    QFETCH(QStringList, expected);
    QFETCH(QString, last);

    for (const char *name :
         {"A_F.MP4", "A_R.MP4", "B_F.MP4", "C_F.MP4", "C_R.MP4", "D_f.mp4", "D_r.mp4", "E.MP4"})
        makeFile(desktopDir() + "/cam/" + name);
    makeFile(desktopDir() + "/CAM_F/X_F.MP4");
    makeFile(desktopDir() + "/CAM_F/X_R.MP4");
    const QString dir = desktopDir() + "/" + folder;
    VEXA_global::curOpenForderLoacation = dir;

    FileDialog_C *d = open(OpenFileType);
    QPointer<FileDialog_C> guard(d);
    QSignalSpy result(d, &FileDialog_C::openFileList);
    QTableWidget *t = files(d);
    QString quoted;
    for (int r = 0; r < t->rowCount(); ++r) {
        if (chosen.contains(t->item(r, 0)->text())) {
            // Adds the row to those already selected, as a click with Ctrl held would; a plain
            // selectRow() could replace them.
            t->selectionModel()->select(t->model()->index(r, 0),
                                        QItemSelectionModel::Select | QItemSelectionModel::Rows);
            // Builds what the name field should show: names in quotes, in table order, with a
            // space after each, so two files read "A_F.MP4" "A_R.MP4" and a final space.
            quoted += "\"" + t->item(r, 0)->text() + "\" ";
        }
    }
    QCOMPARE(nameField(d), quoted);

    QUrl lastChosen;
    // Read while the signal is being delivered, when the browser still exists; after OK it closes
    // and deletes itself.
    connect(d, &FileDialog_C::openFileList, this, [&] { lastChosen = d->lastChosenFile(); });
    QTest::mouseClick(d->findChild<QPushButton *>("open_btn"), Qt::LeftButton);
    QCOMPARE(result.count(), 1);
    QList<QUrl> want;
    for (const QString &name : expected)
        want << QUrl::fromLocalFile(dir + "/" + name);
    QCOMPARE(result.at(0).at(0).value<QList<QUrl>>(), want);
    // The last file is the last one chosen, so a partner at the end of the list doesn't count:
    // choosing A_F.MP4 answers A_R.MP4 last but reports A_F.MP4.
    QCOMPARE(lastChosen, QUrl::fromLocalFile(dir + "/" + last));
    QTRY_VERIFY(guard.isNull());
}

void TestFileBrowser::okWithNothingAndDoubleClick()
{
    makeFile(desktopDir() + "/A_F.MP4");
    makeFile(desktopDir() + "/A_R.MP4");

    FileDialog_C *d = open(OpenFileType);
    QPointer<FileDialog_C> guard(d);
    QSignalSpy result(d, &FileDialog_C::openFileList);
    // OK without a choice still answers, with an empty list, and closes the browser.
    QTest::mouseClick(d->findChild<QPushButton *>("open_btn"), Qt::LeftButton);
    QCOMPARE(result.count(), 1);
    QVERIFY(result.at(0).at(0).value<QList<QUrl>>().isEmpty());
    QTRY_VERIFY(guard.isNull());

    d = open(OpenFileType);
    // The guard now watches the second browser; the first is known to be gone.
    guard = d;
    QSignalSpy second(d, &FileDialog_C::openFileList);
    QTableWidget *t = files(d);
    const QRect cell = t->visualItemRect(t->item(0, 0));
    QTest::mouseClick(t->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    // The click selects the row and the double click answers like OK, with the partner added. One
    // signal must come of it, not one per event.
    QTest::mouseDClick(t->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    QCOMPARE(second.count(), 1);
    QCOMPARE(second.at(0).at(0).value<QList<QUrl>>(),
             (QList<QUrl>{QUrl::fromLocalFile(desktopDir() + "/A_F.MP4"),
                          QUrl::fromLocalFile(desktopDir() + "/A_R.MP4")}));
    QTRY_VERIFY(guard.isNull());
}

void TestFileBrowser::cancelAndEscape()
{
    makeFile(desktopDir() + "/A_F.MP4");
    // Two buttons in two modes make four runs. In the folder mode too the answer comes as an empty
    // file list and not as a folder name, so a receiver waiting for a folder has to listen to both
    // signals.
    for (const char *button : {"cancel_btn", "btn_close"}) {
        for (fileDialogType type : {OpenFileType, SaveFolderType}) {
            FileDialog_C *d = open(type);
            QPointer<FileDialog_C> guard(d);
            QSignalSpy filesSpy(d, &FileDialog_C::openFileList);
            QSignalSpy folderSpy(d, &FileDialog_C::openFolderName);
            if (type == OpenFileType)
                files(d)->selectRow(0);
            QTest::mouseClick(d->findChild<QPushButton *>(button), Qt::LeftButton);
            QCOMPARE(filesSpy.count(), 1);
            QVERIFY(filesSpy.at(0).at(0).value<QList<QUrl>>().isEmpty());
            QCOMPARE(folderSpy.count(), 0);
            QTRY_VERIFY(guard.isNull());
        }
    }

    FileDialog_C *d = open(OpenFileType);
    QPointer<FileDialog_C> guard(d);
    QSignalSpy filesSpy(d, &FileDialog_C::openFileList);
    QSignalSpy folderSpy(d, &FileDialog_C::openFolderName);
    // Escape differs from the two buttons: the browser closes without sending either signal.
    QTest::keyClick(d, Qt::Key_Escape);
    QTRY_VERIFY(guard.isNull());
    QCOMPARE(filesSpy.count(), 0);
    QCOMPARE(folderSpy.count(), 0);
}

void TestFileBrowser::folderModes()
{
    // The folder holds a video, so the empty table checked further down is due to the folder mode.
    makeFile(desktopDir() + "/a/clip.MP4");

    // Right after opening, OK answers the Desktop.
    FileDialog_C *d = open(SelectFolderType);
    QSignalSpy first(d, &FileDialog_C::openFolderName);
    QTest::mouseClick(d->findChild<QPushButton *>("open_btn"), Qt::LeftButton);
    QCOMPARE(first.count(), 1);
    QCOMPARE(first.at(0).at(0).toString(), desktopDir());

    d = open(SaveFolderType);
    QPointer<FileDialog_C> guard(d);
    QSignalSpy chosen(d, &FileDialog_C::openFolderName);
    QSignalSpy filesSpy(d, &FileDialog_C::openFileList);
    pressTriangle(d, 0);
    clickRow(d, 1);
    // A folder stands in the field with its full path in quotes and no space after it, unlike the
    // file names in file mode.
    QCOMPARE(nameField(d), "\"" + desktopDir() + "/a\"");
    QCOMPARE(files(d)->rowCount(), 0);
    QCOMPARE(VEXA_global::curOpenForderLoacation, desktopDir() + "/a");
    QTest::mouseClick(d->findChild<QPushButton *>("open_btn"), Qt::LeftButton);
    QCOMPARE(chosen.count(), 1);
    QCOMPARE(chosen.at(0).at(0).toString(), desktopDir() + "/a");
    // In a folder mode OK sends the folder name and no file list, so the receiver is told once.
    QCOMPARE(filesSpy.count(), 0);
    QTRY_VERIFY(guard.isNull());

    // The home root answers with its trailing separator.
    d = open(SelectFolderType);
    QSignalSpy homeSpy(d, &FileDialog_C::openFolderName);
    // Found by its text, which for the home root is the path with its slash.
    clickRow(d, rowOf(d, homeDir() + "/"));
    QCOMPARE(nameField(d), "\"" + homeDir() + "/\"");
    QTest::mouseClick(d->findChild<QPushButton *>("open_btn"), Qt::LeftButton);
    QCOMPARE(homeSpy.at(0).at(0).toString(), homeDir() + "/");
}

void TestFileBrowser::folderModesWithoutDesktop()
{
    // No Desktop folder: the folder modes start in the home folder, and OK answers it.
    QVERIFY(QDir(desktopDir()).removeRecursively());
    for (fileDialogType type : {SaveFolderType, SelectFolderType}) {
        FileDialog_C *d = open(type);
        QSignalSpy chosen(d, &FileDialog_C::openFolderName);
        QCOMPARE(pathLabel(d), homeDir() + "/");
        // The mark is on the home root, so the answer to OK agrees with what the list shows.
        QCOMPARE(markedRow(d), 1);
        QTest::mouseClick(d->findChild<QPushButton *>("open_btn"), Qt::LeftButton);
        QCOMPARE(chosen.count(), 1);
        QCOMPARE(chosen.at(0).at(0).toString(), homeDir() + "/");
    }
}

// Types into the name field and checks the three outcomes: a folder is opened, a missing path is
// reported, and a file is answered. Return and the Open button must treat the text alike.
void TestFileBrowser::typedPaths()
{
    makeFile(homeDir() + "/trip/A_F.MP4");
    makeFile(homeDir() + "/trip/A_R.MP4");
    makeFile(homeDir() + "/trip/B_F.MP4");
    // These files lie in the home folder, which init() leaves alone, so the guard removes them
    // also after a failed check.
    const auto tidy = qScopeGuard([] { QDir(homeDir() + "/trip").removeRecursively(); });

    FileDialog_C *d = open(OpenFileType);
    QPointer<FileDialog_C> guard(d);
    QSignalSpy result(d, &FileDialog_C::openFileList);
    auto *field = d->findChild<QLineEdit *>("chooseFileName");
    // Captures the pointers by reference: once d and field point to a later browser, the same
    // helper types into that one.
    const auto type = [&d, &field](const QString &text) {
        // The field can take the keyboard focus just in an active window, which a test run can't
        // count on having.
        QApplication::setActiveWindow(d);
        field->setFocus();
        field->setText(text);
        QTest::keyClick(field, Qt::Key_Return);
    };

    // A folder opens: its files are listed, the browser stays.
    type(homeDir() + "/trip/");
    QVERIFY(d->isVisible());
    QCOMPARE(result.count(), 0);
    QCOMPARE(fileNames(d), (QStringList{"A_F.MP4", "A_R.MP4", "B_F.MP4"}));
    QVERIFY(pathLabel(d).startsWith(homeDir() + "/trip"));
    QVERIFY(d->typedPathNotice()->isHidden());

    // A path that is not there is named, and the browser stays.
    type(homeDir() + "/trip/none.MP4");
    QVERIFY(d->isVisible());
    QCOMPARE(result.count(), 0);
    QVERIFY(d->typedPathNotice()->isVisible());
    QCOMPARE(toldSentence(d->typedPathNotice()), homeDir() + "/trip/none.MP4 does not exist.");
    // Named whole, nothing more to tell.
    QVERIFY(d->typedPathNotice()->text().contains(QChar(0x2026)) ||
            d->typedPathNotice()->toolTip().isEmpty());
    QCOMPARE(nameField(d), homeDir() + "/trip/none.MP4"); // kept for a correction
    // Editing the text takes the notice away, as it was about the path typed before.
    QTest::keyClick(field, Qt::Key_Backspace);
    QVERIFY(d->typedPathNotice()->isHidden());

    // A file (here relative to the listed folder, in quotes) is added with its partner.
    QUrl lastChosen;
    connect(d, &FileDialog_C::openFileList, this, [&] { lastChosen = d->lastChosenFile(); });
    // Resolved against the trip folder opened by the first step; on the Desktop there is no such
    // file.
    type("\"A_F.MP4\"");
    QCOMPARE(result.count(), 1);
    QCOMPARE(result.at(0).at(0).value<QList<QUrl>>(),
             (QList<QUrl>{QUrl::fromLocalFile(homeDir() + "/trip/A_F.MP4"),
                          QUrl::fromLocalFile(homeDir() + "/trip/A_R.MP4")}));
    QCOMPARE(lastChosen, QUrl::fromLocalFile(homeDir() + "/trip/A_F.MP4"));
    QTRY_VERIFY(guard.isNull());

    // The names the table put into the field still open on Return.
    d = open(OpenFileType);
    guard = d;
    QSignalSpy named(d, &FileDialog_C::openFileList);
    field = d->findChild<QLineEdit *>("chooseFileName");
    // The tilde stands for the home folder, so this opens the same trip folder.
    type("~/trip");
    QCOMPARE(fileNames(d).size(), 3);
    // Row 2 is B_F.MP4, which has no partner, so the answer is one file.
    files(d)->selectRow(2);
    QCOMPARE(nameField(d), QStringLiteral("\"B_F.MP4\" "));
    QApplication::setActiveWindow(d);
    field->setFocus();
    // The field holds the quoted name and the space the table put there, not a typed path; Return
    // has to cope with this form too.
    QTest::keyClick(field, Qt::Key_Return);
    QCOMPARE(named.count(), 1);
    QCOMPARE(named.at(0).at(0).value<QList<QUrl>>(),
             QList<QUrl>{QUrl::fromLocalFile(homeDir() + "/trip/B_F.MP4")});
    QTRY_VERIFY(guard.isNull());

    // Open does what Return does with a typed folder or file.
    d = open(OpenFileType);
    guard = d;
    QSignalSpy pressed(d, &FileDialog_C::openFileList);
    auto *openButton = d->findChild<QPushButton *>("open_btn");
    // The first press on Open goes into the folder and leaves the browser open; the second, with a
    // file in the field, answers and closes it.
    d->findChild<QLineEdit *>("chooseFileName")->setText(homeDir() + "/trip");
    QTest::mouseClick(openButton, Qt::LeftButton);
    QVERIFY(d->isVisible());
    QCOMPARE(pressed.count(), 0);
    QCOMPARE(fileNames(d).size(), 3);
    d->findChild<QLineEdit *>("chooseFileName")->setText(homeDir() + "/trip/B_F.MP4");
    QTest::mouseClick(openButton, Qt::LeftButton);
    QCOMPARE(pressed.count(), 1);
    QCOMPARE(pressed.at(0).at(0).value<QList<QUrl>>(),
             QList<QUrl>{QUrl::fromLocalFile(homeDir() + "/trip/B_F.MP4")});
    QTRY_VERIFY(guard.isNull());
}

// ------------------------------------------------------------------ look

void TestFileBrowser::longTypedPathIsShortened_data()
{
    // The languages differ in wording and so in the room the sentence leaves for the path.
    QTest::addColumn<int>("language");
    QTest::newRow("English") << int(English);
    QTest::newRow("German") << int(German);
    QTest::newRow("Chinese") << int(Chinese);
}

void TestFileBrowser::longTypedPathIsShortened()
{
    QFETCH(int, language);
    // The language and its loaded texts are set together. init() resets two lists of texts but not
    // the language, so the guard puts English back for the tests that follow.
    VEXA_global::currentLang = Vexa_Language(language);
    LanguageTable::loadLanguage(language);
    const auto english = qScopeGuard([] {
        VEXA_global::currentLang = English;
        LanguageTable::loadLanguage(English);
    });
    // A path of 200 characters that is not there, in folders named as a user names them.
    const QString name = QStringLiteral("/20261214150312_F.MP4");
    QString path = homeDir() + QStringLiteral("/Dashcam");
    while (path.size() < 200)
        path += QStringLiteral("/Urlaub in den Alpen");
    // Cuts the folders to make room for the file name: the name has 21 characters with its slash,
    // so 179 are kept and the sum is 200 for whatever length the temporary folder has.
    path = path.left(200 - name.size()) + name;
    QCOMPARE(path.size(), 200);

    FileDialog_C *d = open(OpenFileType);
    auto *field = d->findChild<QLineEdit *>("chooseFileName");
    QApplication::setActiveWindow(d);
    field->setFocus();
    field->setText(path);
    QTest::keyClick(field, Qt::Key_Return);
    QLabel *notice = d->typedPathNotice();
    QVERIFY(notice->isVisible());

    // One line, drawn whole inside the notice's place and the window.
    DrawnTexts drawn(notice->size());
    // Draws the notice into a recorder of the same size, so the checks see what is really painted
    // and not just the text that was set.
    notice->render(&drawn);
    // If the label cut or wrapped the text while painting, the two would differ.
    QCOMPARE(drawn.text(), notice->text());
    QCOMPARE(drawn.lineCount(), 1);
    QVERIFY2(
        drawn.extent().left() >= 0 && drawn.extent().right() <= notice->width(),
        qPrintable(QStringLiteral("drawn to %1 in %2").arg(drawn.extent().right()).arg(notice->width())));
    QVERIFY(d->rect().contains(QRect(notice->mapTo(d, QPoint()), notice->size())));
    // The path shortened in its middle: where it starts, the file it names and the
    // sentence's own words are kept; the whole sentence is the tooltip.
    const QString whole = translatedMessage(QStringLiteral("%1 does not exist.")).arg(path);
    QCOMPARE(notice->toolTip(), whole);
    const QStringList parts = notice->text().split(QChar(0x2026));
    // Two parts mean one ellipsis, so a single piece was left out.
    QCOMPARE(parts.size(), 2);
    // The first part must be a true beginning of the sentence and the second a true end; together
    // with the file name this leaves the cut in the middle of the path.
    QVERIFY(parts.at(0).size() > 20 && whole.startsWith(parts.at(0)));
    QVERIFY(whole.endsWith(parts.at(1)));
    QVERIFY(parts.at(1).contains(name));
}

// The header and the list are two tables whose columns have to line up, with the label borderMask
// beside them. This checks widths, mask and scrolling as the user drags a column edge.
void TestFileBrowser::headerAndMaskWidths()
{
    for (int i = 0; i < 30; ++i)
        makeFile(desktopDir() + QStringLiteral("/clip%1_F.MP4").arg(i));
    FileDialog_C *d = open(OpenFileType);
    auto *headerTable = d->findChild<QTableWidget *>("headerTableWidget");
    QHeaderView *header = headerTable->horizontalHeader();
    QTableWidget *t = files(d);
    auto *mask = d->findChild<QLabel *>("borderMask");

    for (QTableWidget *table : {headerTable, t}) {
        // Both tables start with the same widths, 349 + 186 + 93 = 628 pixels.
        QCOMPARE(table->columnWidth(0), 349);
        QCOMPARE(table->columnWidth(1), 186);
        QCOMPARE(table->columnWidth(2), 93);
    }
    QCOMPARE(mask->width(), 50);
    // The last column can't be dragged, so changes come from the first two.
    QCOMPARE(header->sectionResizeMode(2), QHeaderView::Fixed);

    // Narrowing the header columns by d pixels widens the mask to 49 + d.
    header->resizeSection(1, 176);
    QCOMPARE(t->columnWidth(1), 176);
    // 186 to 176 is 10 pixels less, so 49 + 10 = 59. Narrowing the first column by 10 more gives
    // 49 + 20 = 69. Back at the starting widths the mask is 50.
    QCOMPARE(mask->width(), 59);
    header->resizeSection(0, 339);
    QCOMPARE(t->columnWidth(0), 339);
    QCOMPARE(mask->width(), 69);
    header->resizeSection(0, 349);
    header->resizeSection(1, 186);
    QCOMPARE(mask->width(), 50);

    // A wide first column lets the table scroll; the header follows it.
    header->resizeSection(0, 900);
    QCOMPARE(t->columnWidth(0), 900);
    QScrollBar *bar = t->horizontalScrollBar();
    // The scroll range is brought up to date by a later layout pass, so the test waits for it.
    QTRY_VERIFY(bar->maximum() > 0);
    // Both ranges must be equal: a shorter one in the header would stop it before the list's last
    // position and the columns would part.
    QTRY_COMPARE(headerTable->horizontalScrollBar()->maximum(), bar->maximum());
    bar->setValue(bar->maximum());
    QCOMPARE(headerTable->horizontalScrollBar()->value(), bar->value());
    // At the right end the mask has its usual 50 pixels; scrolled back to the left it shrinks to
    // 0.
    QCOMPARE(mask->width(), 50);
    bar->setValue(0);
    QCOMPARE(headerTable->horizontalScrollBar()->value(), 0);
    QCOMPARE(mask->width(), 0);
}

void TestFileBrowser::draggingAndShape()
{
    FileDialog_C *d = open(OpenFileType);
    d->move(100, 100);
    // Moving goes through the window system and may take effect later, hence the wait.
    QTRY_COMPARE(d->pos(), QPoint(100, 100));

    // Sends a mouse move by hand: the point inside the window stays the same while the screen
    // position carries the distance, which is what the window should move by. From 100,100 a delta
    // of 40,30 leads to 140,130.
    const auto dragBy = [d](const QPoint &delta) {
        const QPoint local(300, 20);
        QMouseEvent move(QEvent::MouseMove, local, d->mapToGlobal(local) + delta, Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(d, &move);
    };
    QTest::mousePress(d, Qt::LeftButton, Qt::NoModifier, QPoint(300, 20));
    dragBy(QPoint(40, 30));
    QCOMPARE(d->pos(), QPoint(140, 130));

    // After a press on a button the window stays put until the body is pressed.
    auto *ok = d->findChild<QPushButton *>("open_btn");
    QTest::mousePress(ok, Qt::LeftButton);
    // Released outside the button, so it doesn't count as a click; a click would answer and close
    // the browser.
    QTest::mouseRelease(ok, Qt::LeftButton, Qt::NoModifier, QPoint(-100, -100));
    // The window itself got no press since the button took it, so this move must not drag, even
    // though the left button is reported as down.
    dragBy(QPoint(40, 30));
    QCOMPARE(d->pos(), QPoint(140, 130));
    QTest::mousePress(d, Qt::LeftButton, Qt::NoModifier, QPoint(300, 20));
    dragBy(QPoint(-40, -30));
    QCOMPARE(d->pos(), QPoint(100, 100));

    // Rounded corners: the window mask leaves the corner pixels out.
    d->repaint();
    QTRY_VERIFY(!d->mask().isEmpty());
    QVERIFY(!d->mask().contains(QPoint(0, 0)));
    QVERIFY(!d->mask().contains(QPoint(d->width() - 1, d->height() - 1)));
    // A point in the middle of the top edge must belong to the window, so a mask that leaves out
    // too much fails as well.
    QVERIFY(d->mask().contains(QPoint(d->width() / 2, 0)));
}

// Written out because the environment has to be set before QApplication exists; QTEST_MAIN leaves
// no room for that.
int main(int argc, char **argv)
{
    // Declared before the application, so it is destroyed after it and the folder tree outlives
    // the widgets that use it.
    QTemporaryDir dir;
    tree = &dir;
    qputenv("HOME", QFile::encodeName(homeDir()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(homeDir() + "/.config"));
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(dir.path()));
    // Opening a file doesn't create its folder, so this comes before the file below is written.
    QDir().mkpath(homeDir() + "/.config");
    // On Linux Qt looks up the Desktop folder in this file below XDG_CONFIG_HOME, and $HOME in it
    // stands for the folder set above.
    QFile dirs(homeDir() + "/.config/user-dirs.dirs");
    if (dirs.open(QIODevice::WriteOnly))
        dirs.write("XDG_DESKTOP_DIR=\"$HOME/Desktop\"\n");
    dirs.close();
    QDir().mkpath(desktopDir());

    QApplication app(argc, argv);
    TestFileBrowser test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_filebrowser.moc"
