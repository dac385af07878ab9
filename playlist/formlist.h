#pragma once

#include <QList>
#include <QMultiHash>
#include <QPointer>
#include <QString>
#include <QTime>
#include <QUrl>
#include <QVector>
#include <QWidget>

#include "globaldefs.h"

class QDragEnterEvent;
class QDropEvent;
class QGridLayout;
class QLabel;
class QPushButton;
class QTableWidget;
class QTableWidgetItem;
class FileDialog_C;

// The generated-style form of the playlist panel: one widget in a grid.
class Ui_FormList
{
public:
    QGridLayout *gridLayout = nullptr;
    QWidget *widget = nullptr;

    void setupUi(QWidget *FormList);
    void retranslateUi(QWidget *FormList);
};

// The playlist panel: the files the main player has loaded, their front/rear
// partners, trips grouped from several files, and the choice of the next file
// to play. Rows are identified by their Path cell (column 6).
class FormList : public QWidget
{
    Q_OBJECT

public:
    enum Column {
        MarkColumn = 0,
        FileColumn = 1,
        DateColumn = 2,
        SizeColumn = 3,
        DurationColumn = 4,
        ResolutionColumn = 5,
        PathColumn = 6,
        DurationsColumn = 7,
        ColumnCount = 8
    };

    explicit FormList(QWidget *parent = nullptr);
    ~FormList() override;

    // The Add and Ungroup buttons, for the window that reacts to them.
    QPushButton *addFileButton() const { return addButton; }
    QPushButton *ungroupFileButton() const { return ungroupButton; }

    // Last play status of the main player (MediaPlayerStatus); written by
    // the main window's play-status handler.
    int mainPlayStatus = StoppedState;

    void changeLayout();
    void initText();
    void initFormText();
    void initSize(int width, int height, int windowHeight);
    void initVexaPlayerStyle(VexaPlayer_Style style);
    void adjListSectionSize(int column, bool setWidth);

    void removeAllList();
    void resetDateFormat(DateFormat format);
    void updateResolution(int row, QString resolution);
    void addList();

    void clearMainIndexMark();
    void clearSubIndexMark();

    // Queries.
    int getCurSubSelectFile() const;
    QString getCurSelectPath() const;
    QString getCurSelectSize() const;
    QString getSubSelectPath() const;
    QString getIndextDuration(int row) const;
    int checkFilePath(QString path) const;
    int getListTotal() const;
    bool getSelectCellIsGroup() const;
    bool curFileIsGroup() const;
    // The locations of `urls` that no row lists yet, in their order. A file listed
    // already, loaded by the main player once more, would replace the recording it
    // holds while the marks stay on their rows (and its partner report would load
    // the other camera into the second picture): files being added pass through it.
    QList<QUrl> unlistedFiles(QList<QUrl> urls) const;

    // Partners.
    bool checkSubFile();
    bool getSubIndexMark() const;
    // The current row has a confirmed partner row (the same recording from the other
    // camera; for a trip, the other camera's trip), the one getSubSelectPath() names.
    bool hasCurrentPartner() const;

    // Navigation.
    bool setNextFileMedia();
    void clearSelectedFlag();
    // Forgets a row chosen while the main player was adding files (the
    // players were stopped or emptied since).
    void dropHeldRequest() { heldPath.clear(); }
    // A row chosen while the main player adds files waits to be asked for.
    bool holdsRequest() const { return !heldPath.isEmpty(); }
    // Files were just handed to the main player (`added`: the Add button's, File > Add
    // Video's or a drop's, listed in their order), `chosen` the one the user chose last.
    // The player keeps the last file of a list it lists; where that is not `chosen`,
    // `chosen` is asked for once they are listed, as a row chosen meanwhile is, so that it
    // is the main picture and its partner the inset. A row chosen later counts instead.
    void openWhenListed(const QUrl &chosen, const QList<QUrl> &added);
    void groupTrigger(int row);
    void groupTriggerSub(int row);

    QString Ungroup_func(QTableWidgetItem *cell);

public slots:
    void onInsertList(FileInfo_t fileinfo);
    void onCurrentPlay(QString path);
    void onDeleteList(QList<QString> fileNameList);
    void setSubIndexMark();
    void onSubIndex();
    void checkGroupTime(QString timeStart, QString timeEnd);
    void onNextFileTriggered();
    void onPreviousFileTriggered();
    // The main player started or finished adding files. A row chosen
    // meanwhile (double-click, next, previous) is held and asked for once it
    // is done; the automatic advance refuses meanwhile.
    void onMainPlayerAdding(bool adding);
    void clearFocusBtn();
    void setScrollBarValue();
    void setTabelWidgetWidth();
    void setTabelWidgetHeaderDoubleClick(int index);

signals:
    void removeListFile();
    void mediaFileTriggered(QList<QUrl> urls);
    void mediaGroupTriggered(QVector<QUrl> urls, QVector<QTime> durtions);
    void mediaGroupTriggeredSub(QVector<QUrl> urls, QVector<QTime> durtions);
    void autoPlayTriggered();
    void groupStopPlay();
    // Carries the Path texts of the rows to remove.
    void deleteListTriggered(QList<QString> fileNameList);
    void onCellSelectedTriggered();
    void onReleaseMedia();
    void onReleaseMediaSub();
    void onSubIndexMarkTriggered();
    void stopMediaTriggerd();
    void subMediaTriggerd();
    void updateResolutionTriggerd(int row);
    void checkGroupTimeResult(bool isSameValue);

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    void onRemoveList();
    void onCellSelected(int row, int column);
    void onOpenfileBox();
    void onOpenFile(QList<QUrl> filelist);
    void onGroup();
    void onUngroup();

private:
    friend class TestFormList;

    void placeEdgeShadow();
    // A title of the header strip wider than its column gets a smaller font.
    void fitHeaderTitles();
    // The four buttons' row no wider than the panel's column allows.
    void fitButtonRow();
    // The layout's column widths within the file table's width.
    void fitColumnsToTable();
    bool isRow(int row) const;
    QString cellText(int row, int column) const;
    void setCellText(int row, int column, const QString &text);
    bool isGroupRow(int row) const;
    // Distinct visible rows of the selection, in selection order.
    QList<int> selectedRows() const;
    int findRowByPath(const QString &path) const;
    // The folder of a row's file (of a trip, its first member's): a partner row is one of
    // the same folder, since a card and its copy list the same names.
    QString rowFolder(int row) const;
    // A row's Path is the file's, compared without letter case as a new row is.
    bool listsFile(const QString &path) const;
    void applyRowFonts(int row, bool boldRows);
    // The fonts of a row's mark and of its other cells.
    QFont markFont() const;
    QFont rowFont(bool bold) const;
    // Rows high enough for the mark and the text at their sizes.
    void fitRowHeight();
    void selectRowCells(int row, bool select);
    void requestRow(int row, bool autoPlay);
    void stepToRow(int row);
    // The main player holds the current row's file, or a file of its trip.
    bool playerHoldsCurrentRow() const;
    // True for the row that plays beside the current one as its confirmed
    // partner: the same recording from the other camera.
    bool isCurrentPartnerRow(int row) const;
    // The shown row of the front camera's file (or trip) of the recording whose rear
    // file (or trip) is `row`; -1 when `row` is no rear camera's or its front one is not
    // listed.
    int frontRowOf(int row) const;
    // The row to play after (step 1) or before (step -1) `row`: the nearest one that is
    // shown and is not the current row's confirmed partner, or, for a rear camera's row,
    // its front camera's row where that lies further in the same direction; -1 when there
    // is none.
    int nextRowToPlay(int row, int step) const;
    QString buttonStyle() const;
    QString tableStyle(bool headerStrip) const;

    Ui_FormList *ui = nullptr;
    QPushButton *addButton = nullptr;
    QPushButton *removeButton = nullptr;
    QPushButton *groupButton = nullptr;
    QPushButton *ungroupButton = nullptr;
    QLabel *separatorLine = nullptr;
    QLabel *edgeShadow = nullptr;
    QTableWidget *fileTable = nullptr;
    QTableWidget *headerTable = nullptr;
    bool rowChosen = false;
    QString currentPath;
    bool mainPlayerAdding = false;
    QString heldPath;      // Path text of the row chosen while the main player adds files
    bool heldStep = false; // chosen by next or previous rather than by a double-click
    int rowPixelSize = 0;
    QPointer<FileDialog_C> fileDialog;
    int mainIndex = 0;
    int subIndex = 0;
    int groupCounter = 0;
    int groupRowCount = 0;
    // Group name ("Group<n>") to the Path texts of its member rows.
    QMultiHash<QString, QString> groupMembers;
    bool removingRows = false;
    bool markedRowRemoved = false;
    VexaPlayer_Style currentStyle = WhiteStyle;
    int markPointSize = 0;
    int headerHeight = 0;
    int headerPadBase = 0;
    int hiddenColumnCount = 2;
    int markWidth = 0;
    int fileNameWidth = 0;
    int resolutionWidth = 0;
    bool scrolledToEnd = false;
    QGridLayout *listLayout = nullptr;
    bool groupInserting = false;
    int lastHeaderWidths[5] = {0, 0, 0, 0, 0};
    // The header strip's widths by the layout's formulas (all 0 before the
    // first initSize), before they are fitted to the table's width.
    int layoutHeaderWidths[5] = {0, 0, 0, 0, 0};
    bool subFound = false;
    // Minimum width of a header strip column while the user drags a divider.
    int sectionMinimum = 0;
    // Set while the panel itself sets column widths.
    bool ownResize = false;
    // Width the four buttons' row may take (0 until the first initSize), and the
    // buttons' text size and icon sides by the layout's formulas.
    int buttonRowRoom = 0;
    int buttonPixelSize = 0;
    QSize addIconSize;
    QSize groupIconSize;
    // The buttons' captions in the current language (a button shows only its
    // icon where the row cannot hold them).
    QStringList buttonCaptions;
};
