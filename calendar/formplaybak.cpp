/*
 * Connects a calendar of trip days, a trip list, a borrowed map page and a replay bar. A clicked
 * day fills the trip list; a chosen trip goes through onSelectedFile to a pool thread and comes
 * back through onTripRead to applyTrip, which swaps in the new reader and shows the first point.
 * From then on onMapUpdateData drives the replay from playPosition and playStatus, which the
 * buttons and the slider change. The slider feeds back: even a setValue made in code reaches
 * setPosition and may rewrite playPosition. setMapWidget has to run before the date and the
 * summary panel can appear.
 */
#include "formplaybak.h"
#include "ui_formplaybak.h"

#include "daytotals.h"
#include "filedialog_c.h"
#include "formcalendarview.h"
#include "formchartdataview.h"
#include "formfiledatelistview.h"
#include "formmap.h"
#include "formplaybackdata.h"
#include "metadatafolder.h"
#include "playbackinfo.h"
#include "vexa_global.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLoggingCategory>
#include <QSet>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <limits>

// The threshold is QtInfoMsg, so the qCDebug lines below stay silent until this category is
// enabled by a logging rule.
Q_LOGGING_CATEGORY(lcCalendarMode, "zentrok.calendar.mode", QtInfoMsg)

namespace {

// The calendar-mode pictures exist only in this folder.
const QString artFolder = QStringLiteral(":/image/trevaxoStyle/");

QString art(const char *name)
{
    return artFolder + QLatin1String(name);
}

// %1 is the picture at rest and %2 the one while pressed; modeSheet below takes its pictures in
// the same order.
const QString buttonSheet =
    QStringLiteral("QPushButton {border-image: url(%1);width:18px;height:18px;}"
                   "QPushButton:pressed {border-image: url(%2);width:18px;height:18px;}");
const QString modeSheet =
    QStringLiteral("QPushButton {border-image: url(%1);width:25px;height:25px;}"
                   "QPushButton:pressed {border-image: url(%2);width:25px;height:25px;}");
// %2 stands twice, for the least and the greatest height. One arg() call replaces both, which
// fixes the line at 1 pixel by that height.
const QString separatorSheet =
    QStringLiteral("QLabel{ qproperty-pixmap: url(%1);border:none;qproperty-minimumSize: 1px %2px;"
                   "qproperty-maximumSize: 1px %2px;qproperty-scaledContents: true;}");
// %1 colours the part already played, %2 the part still to come, and %3 is the handle's picture.
// The negative handle margins let the 25 pixel handle stand out over the 6 pixel groove.
const QString sliderSheet =
    QStringLiteral("QSlider { margin-top:6px; margin-bottom:6px; margin-left:5px; margin-right:5px; }"
                   "QSlider::groove:horizontal { border:none; height: 6px }") +
    QStringLiteral("QSlider::sub-page { background: %1; margin-left: 8px;}") +
    QStringLiteral("QSlider::add-page { background: %2; margin-right: 8px;}") +
    QStringLiteral("QSlider::handle:horizontal { height: 25px; width: 25px; image: url(%3);"
                   "margin-top: -9px; margin-bottom: -9px;margin-left: -2px;}");
const QString playedColour = QStringLiteral("rgb(46, 167, 224)");
const QString remainingColour = QStringLiteral("rgb(201, 202, 202)");
const QString dateSheet = QStringLiteral("QLabel{color:#ffffff;border-image: url(%1);") +
                          QStringLiteral("margin-top:20px;padding-top:3px;padding-bottom:3px;"
                                         "padding-left:10px;padding-right:5px;}");
// Qt reads an eight-digit colour as alpha first, so #00ffffff is fully transparent and an empty
// date label leaves the map visible.
const QString noDateSheet = QStringLiteral("QLabel{color:#ffffff;background-color:#00ffffff;border:none;}");
const QString noticeSheet =
    QStringLiteral("QLabel{color:#ffffff;background-color:rgba(0,0,0,170);border:none;"
                   "margin:10px;padding:6px 10px;}");
const QString zeroTime = QStringLiteral("00:00:00");
const QString dayPattern = QStringLiteral("yyyyMMdd");

// Writes seconds as hours, minutes and seconds of at least two digits each: 3725 gives "01:02:05".
// Hours are not wrapped at 24, so 90000 gives "25:00:00".
QString timeText(qint64 seconds)
{
    return QStringLiteral("%1:%2:%3")
        .arg(seconds / 3600, 2, 10, QLatin1Char('0'))
        .arg((seconds % 3600) / 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

// Row k of the language table's "Calendar" section, in English when the table gave none.
enum CalendarText {
    // Counting starts at 1 because row 0 of the English table below is an empty filler. The order
    // here must match that table and the rows of Calendar_List.
    TripNotReadText = 1,
    CannotOpenText,
    EmptyFileText,
    TooLargeText,
    MissingFileText,
    NoRecordText
};

// Looks the row up in the language table first and falls back to the built-in English. A row
// outside the English table returns whatever the language table gave, which may be empty, so the
// array is never read out of bounds.
QString calendarText(int k)
{
    static const char *const english[] = {"",
                                          "Trip %1 cannot be read: %2.",
                                          "the file cannot be opened",
                                          "the file is empty",
                                          "the file is larger than 48 hours of trip records",
                                          "the file is no longer there",
                                          "the file holds no trip record"};
    const QString text = VEXA_global::Calendar_List.value(k);
    if (!text.isEmpty() || k < 0 || k >= int(sizeof english / sizeof english[0]))
        return text;
    return QString::fromLatin1(english[k]);
}

} // namespace

FormPlaybak::FormPlaybak(QWidget *parent) : QWidget(parent), ui(new Ui::FormPlaybak)
{
    ui->setupUi(this);
    // This panel and the date label start without a parent and get one when setMapWidget puts them
    // into the map layout. Until then they must not be shown, or they would open as windows of
    // their own.
    chartDataView = new FormChartDataView(nullptr);
    dateLabel = new QLabel(nullptr);
    dateLabel->setStyleSheet(noDateSheet);
    for (QPushButton *b : {ui->stopBtn, ui->stepBtn_p, ui->playBtn, ui->stepBtn_n})
        b->setFixedSize(18, 18);
    initStyle();
    // Only the path: nothing is listed before calendar mode is entered.
    metadataPath = MetadataFolder::defaultPath();

    FormCalendarView *calendar = ui->formCalendarView_2;
    FormFileDateListView *tripList = ui->fileDateListGridWidget;
    FormPlaybackData *tripPanel = ui->displayDataGridWidget;
    connect(calendar, &FormCalendarView::openfile_trigger, this, &FormPlaybak::onUpdateMetadata);
    connect(calendar, &FormCalendarView::clickEvent_trigger, this, &FormPlaybak::onScheduleClick);
    connect(tripList, &FormFileDateListView::selectedFile_trigger, this, &FormPlaybak::onSelectedFile);
    connect(tripPanel, &FormPlaybackData::setSliderValueTriggered, this, &FormPlaybak::setSliderValue);
    connect(this, &FormPlaybak::continuousMetadataTriggered, chartDataView, &FormChartDataView::setChartData);
    connect(tripPanel, &FormPlaybackData::bodydataParameterTriggered, chartDataView,
            &FormChartDataView::setBodydataParameter);

    // Replay bar. The trip list drops its mark before the stop runs.
    connect(ui->stopBtn, &QPushButton::pressed, tripList, &FormFileDateListView::stopTrigger);
    connect(ui->playBtn, &QPushButton::pressed, this, &FormPlaybak::onPlay);
    connect(ui->stopBtn, &QPushButton::pressed, this, &FormPlaybak::onStop);
    connect(ui->stepBtn_n, &QPushButton::pressed, this, &FormPlaybak::onStep_n);
    connect(ui->stepBtn_p, &QPushButton::pressed, this, &FormPlaybak::onStep_p);
    // valueChanged also fires for setValue and for a range change that clamps the value, not only
    // for the user's moves. Code that touches the slider must therefore expect playPosition to be
    // rewritten by setPosition.
    connect(ui->playSlider, &QSlider::valueChanged, this, &FormPlaybak::setPosition);
    connect(ui->playSlider, &QSlider::actionTriggered, this, &FormPlaybak::sliderActionTriggered);
    connect(ui->playSlider, &QSlider::sliderReleased, this, &FormPlaybak::sliderReleased);

    connect(ui->mapBtn, &QPushButton::pressed, this, &FormPlaybak::changeMapMode);
    connect(ui->chartBtn, &QPushButton::pressed, this, &FormPlaybak::changeChartMode);

    // A reader without a path stands in until a trip is chosen, so playbackInfo is not null when
    // setChartData or applyTrip uses it.
    playbackInfo = std::make_unique<PlaybackInfo>(QString());
    // Single shot: every arming gives exactly one tick, so nothing reaches the
    // map page once the replay is not playing.
    playTimer = new QTimer(this);
    playTimer->setSingleShot(true);
    connect(playTimer, &QTimer::timeout, this, &FormPlaybak::onMapUpdateData);

    // The watcher lives on the interface thread, so onTripRead runs there and may touch widgets,
    // although the read itself ran on the pool.
    tripWatcher = new QFutureWatcher<TripReadResult>(this);
    connect(tripWatcher, &QFutureWatcher<TripReadResult>::finished, this, &FormPlaybak::onTripRead);

    // Over the map's lower left corner, above whatever the map area shows.
    tripNotice = new QLabel(ui->mapGridWidget);
    tripNotice->setObjectName(QStringLiteral("tripNotice"));
    tripNotice->setTextFormat(Qt::PlainText);
    tripNotice->setWordWrap(true);
    tripNotice->setStyleSheet(noticeSheet);
    // The notice shares cell 0, 0 with the map, the date and the summary panel. Which of them is
    // seen depends on stacking order, hence the raise() in showTripNotice.
    ui->mapGridLayout_2->addWidget(tripNotice, 0, 0, Qt::AlignBottom | Qt::AlignLeft);
    tripNotice->hide();
    noticeTimer = new QTimer(this);
    noticeTimer->setSingleShot(true);
    connect(noticeTimer, &QTimer::timeout, tripNotice, &QWidget::hide);
}

FormPlaybak::~FormPlaybak()
{
    // A read under way uses this panel's readTrip: let each end first (they are bounded).
    for (QFuture<TripReadResult> &read : tripReads)
        read.waitForFinished();
    playTimer->stop();
    // The map page belongs to the main window: hand it back untouched.
    if (mapPage && isAncestorOf(mapPage))
        mapPage->setParent(nullptr);
    // These two may never have been given a parent, so they are deleted by hand. If they have one,
    // deleting a child first also removes it from its parent, and it is not deleted a second time.
    delete chartDataView;
    delete dateLabel;
    // Frees only the structure of pointers; the widgets it names are children of this panel and go
    // with the QWidget base.
    delete ui;
}

// ---- layout ---------------------------------------------------------------------------

void FormPlaybak::initStyle()
{
    // The picture fills %1 and the height of 22 pixels fills both places of %2.
    const QString line = separatorSheet.arg(art("playback_info_line")).arg(22);
    ui->label_3->setStyleSheet(line);
    ui->label_4->setStyleSheet(line);
    // The map button starts as the selected one, in step with panelMode, which starts as
    // MapPanelMode.
    ui->mapBtn->setStyleSheet(
        modeSheet.arg(art("playback_map_icon_selected"), art("playback_map_icon_selected")));
    ui->chartBtn->setStyleSheet(
        modeSheet.arg(art("playback_chart_icon"), art("playback_chart_icon_selected")));
    setPlayPicture(true);
    ui->stopBtn->setStyleSheet(buttonSheet.arg(art("playbar_stop"), art("playbar_stop_selected")));
    ui->stepBtn_n->setStyleSheet(
        buttonSheet.arg(art("playbar_next_frame"), art("playbar_next_frame_selected")));
    ui->stepBtn_p->setStyleSheet(
        buttonSheet.arg(art("playbar_last_frame"), art("playbar_last_frame_selected")));
    ui->playSlider->setStyleSheet(sliderSheet.arg(playedColour, remainingColour, art("playbar_ball")));
}

// Puts the map page, the date label and the summary panel into one cell of the map layout, which
// also gives them their parent. With a null map the other two are still placed. If the widget is
// not a FormMap, mapWidget stays null and the track calls are skipped, while the page itself is
// still shown and hidden through mapPage.
void FormPlaybak::setMapWidget(QWidget *map)
{
    mapPage = map;
    mapWidget = qobject_cast<FormMap *>(map);
    if (map)
        ui->mapGridLayout_2->addWidget(map, 0, 0);

    QFont font = VEXA_global::setCustomerFont(dateLabel->font(), 0, true);
    font.setItalic(true);
    font.setPixelSize(18);
    dateLabel->setFont(font);
    ui->mapGridLayout_2->addWidget(dateLabel, 0, 0, Qt::AlignTop | Qt::AlignRight);
    if (map)
        map->show();
    dateLabel->show();
    // The map page was just placed on top: the date lies over it.
    dateLabel->raise();

    ui->mapGridLayout_2->addWidget(chartDataView, 0, 0);
    chartDataView->hide();

    // Dropping the connections first lets this method be called again with another map page.
    // Otherwise each call would add a connection, and one click on a range would build the
    // summaries several times.
    disconnect(chartDataView, &FormChartDataView::chartSevenDaysTypeTriggered, this,
               &FormPlaybak::setSevenDaysType);
    disconnect(chartDataView, &FormChartDataView::chartFourWeeksTypeTriggered, this,
               &FormPlaybak::setFourWeeksType);
    connect(chartDataView, &FormChartDataView::chartSevenDaysTypeTriggered, this,
            &FormPlaybak::setSevenDaysType);
    connect(chartDataView, &FormChartDataView::chartFourWeeksTypeTriggered, this,
            &FormPlaybak::setFourWeeksType);
}

// Derives fixed sizes for all parts from the window size. For 1200 by 840 the calendar gets 456 by
// 528, the map area 720 by 528, and the lower row is 263 high. Widths add up to the total less 24,
// heights to the total less 24 and the 25 taken off for the main grid.
void FormPlaybak::setResize(int width, int height)
{
    const int w = width;
    const int h = height;
    ui->mainGridWidget->setFixedSize(w, h - 25);

    const int calendarWidth = int(0.39041096f * float(w) - 12);
    const int upperHeight = int(0.64375f * float(h) - 12);
    ui->formCalendarView_2->setFixedSize(calendarWidth, upperHeight);
    ui->formCalendarView_2->setResize(calendarWidth, upperHeight);

    const int mapWidth = w - calendarWidth - 24;
    ui->mapGridWidget->setFixedSize(mapWidth, upperHeight);

    const int summaryWidth = int(double(w) / 100 * 60.958 - 30);
    const int summaryHeight = int(float(h) * 0.6666667f * 0.9125f - 42);
    chartDataView->setFixedSize(summaryWidth, summaryHeight);
    chartDataView->setResize(summaryWidth, summaryHeight);

    // Taken as the remainder rather than as a share of its own, so rounding in upperHeight cannot
    // make the two rows overflow the grid.
    const int lowerHeight = (h - 25) - upperHeight - 24;
    ui->displayDataGridWidget->setFixedSize(mapWidth, lowerHeight);
    ui->displayDataGridWidget->setResize(mapWidth, lowerHeight, 1.0f, 1.0f);
    ui->fileDateListGridWidget->setFixedSize(calendarWidth, lowerHeight);
    ui->fileDateListGridWidget->setResize(calendarWidth, lowerHeight);

    // The replay bar grows with the width only.
    const int extra = w - 1200;
    // scale stays 0 up to a width of 1200, so the buttons never shrink below 18 and 22 pixels. At
    // 1600, extra is 400 and scale 0.2: the replay buttons become 21 pixels (21.6 cut off) and the
    // mode buttons 26.
    float scale = 0;
    if (extra > 0) {
        ui->horizontalLayout_4->setContentsMargins(int(float(0.0181 * extra) + 14), 0, 6, 0);
        ui->controlhorizontalLayout->setSpacing(int(float(0.015 * extra) + 19));
        scale = float(extra * 0.0005 + 1) - 1;
    } else {
        ui->horizontalLayout_4->setContentsMargins(14, 0, 6, 0);
        ui->controlhorizontalLayout->setSpacing(19);
    }
    const int button = int(scale * 18 + 18);
    for (QPushButton *b : {ui->stopBtn, ui->stepBtn_p, ui->playBtn, ui->stepBtn_n})
        b->setFixedSize(button, button);
    const int modeButton = int(scale * 22 + 22);
    ui->mapBtn->setFixedSize(modeButton, modeButton);
    ui->chartBtn->setFixedSize(modeButton, modeButton);
}

// Returns to the map layout and to single-day selection. With that type setChartData covers no
// days, and onScheduleClick no longer calls it because panelMode has changed.
void FormPlaybak::changeMapMode()
{
    ui->mapBtn->setStyleSheet(
        modeSheet.arg(art("playback_map_icon_selected"), art("playback_map_icon_selected")));
    ui->chartBtn->setStyleSheet(
        modeSheet.arg(art("playback_chart_icon"), art("playback_chart_icon_selected")));
    ui->formCalendarView_2->setDaySelectedType(SelectOneDay);
    panelMode = MapPanelMode;
    // Until setMapWidget places them, the date and the summary panel have no
    // parent and are never shown as windows of their own.
    if (mapPage)
        mapPage->show();
    if (dateLabel->parentWidget())
        dateLabel->show();
    chartDataView->hide();
}

// Swaps the map and the date for the summary panel. The range goes back to seven days on each
// entry, even if four weeks were chosen the last time.
void FormPlaybak::changeChartMode()
{
    ui->mapBtn->setStyleSheet(modeSheet.arg(art("playback_map_icon"), art("playback_map_icon_selected")));
    ui->chartBtn->setStyleSheet(
        modeSheet.arg(art("playback_chart_icon_selected"), art("playback_chart_icon_selected")));
    ui->formCalendarView_2->setDaySelectedType(SelectSevenDays);
    panelMode = ChartPanelMode;
    if (mapPage)
        mapPage->hide();
    dateLabel->hide();
    if (chartDataView->parentWidget())
        chartDataView->show();
    chartDataView->changeBarChartSevenDays();
}

// ---- settings -------------------------------------------------------------------------

void FormPlaybak::setDateFormat(DateFormat format)
{
    // The order is stored first, because dateText and the chart title below both depend on it.
    dateOrder = format;
    if (!selectedDate.isEmpty()) {
        const QString text = dateText(selectedDate);
        // A null text means the order is none of the three known ones; the label then keeps what
        // it showed.
        if (!text.isNull())
            dateLabel->setText(text);
        dateLabel->raise();
    }
    chartDataView->setDataTitle(selectedDate, ui->formCalendarView_2->getDaySelectedType(), dateOrder);
    // Wired on the first call only. This method runs for every change of format, and a repeated
    // connect would make one click on a bar run setClickDate several times.
    if (!highlightWired) {
        highlightWired = true;
        connect(chartDataView, &FormChartDataView::dateSelectedHighlightTriggered, this,
                &FormPlaybak::setClickDate);
        connect(this, &FormPlaybak::setCalendarHighlightDayTriggered, ui->formCalendarView_2,
                &FormCalendarView::drawSelectedHighlightCircle);
    }
}

void FormPlaybak::setSpeedUnit(SpeedUnit unit)
{
    speedUnit = unit;
    ui->displayDataGridWidget->setSpeedUnit(unit);
    chartDataView->setSpeedUnit(unit);
}

// Cuts the text by position, so only the first eight characters count and a whole trip file name
// works as well as a plain day. "20240307" becomes "07/03/2024" for DayMonthYear and "03/07/2024"
// for MonthDayYear. Nothing checks that the characters are digits.
QString FormPlaybak::dateText(const QString &date) const
{
    const QString year = date.mid(0, 4);
    const QString month = date.mid(4, 2);
    const QString day = date.mid(6, 2);
    switch (dateOrder) {
    case DayMonthYear:
        return QStringLiteral("%1/%2/%3").arg(day, month, year);
    case MonthDayYear:
        return QStringLiteral("%1/%2/%3").arg(month, day, year);
    case YearMonthDay:
        return QStringLiteral("%1/%2/%3").arg(year, month, day);
    }
    return QString();
}

// Takes a day or a trip file name. An empty text only removes the background picture and leaves
// the old words standing, so applyTrip clears the label itself before calling this.
void FormPlaybak::setCurDate(QString text)
{
    if (text.isEmpty()) {
        dateLabel->setStyleSheet(noDateSheet);
        return;
    }
    dateLabel->setStyleSheet(dateSheet.arg(art("playback_map_date_bg")));
    const QString shown = dateText(text);
    if (!shown.isNull())
        dateLabel->setText(shown);
    dateLabel->raise();
}

// ---- metadata folder ------------------------------------------------------------------

bool FormPlaybak::checkMetadataFile(const QStringList &names)
{
    // One trip file is enough for true. Callers use this as a gate for the whole listing, then
    // work with every name in it, trip file or not.
    for (const QString &name : names)
        if (MetadataFolder::isTripFileName(name))
            return true;
    return false;
}

QStringList FormPlaybak::listMetadataFolder() const
{
    // An empty path would list the working folder.
    if (metadataPath.isEmpty())
        return {};
    // Gives bare names without the folder. The order matters to onSelectedFile, which takes the
    // first match.
    return QDir(metadataPath).entryList(QDir::Files, QDir::Name | QDir::IgnoreCase);
}

void FormPlaybak::refreshHighlights()
{
    const QStringList names = listMetadataFolder();
    // Without a single trip file the calendar keeps the marks it has; they are reset only when new
    // ones follow.
    if (!checkMetadataFile(names))
        return;
    ui->formCalendarView_2->initHighlightParamter();
    ui->formCalendarView_2->setCalendarHighlight(names);
}

void FormPlaybak::setMetadataDefault()
{
    metadataPath = MetadataFolder::defaultPath();
    // A folder that cannot be created is only logged. Listing it then gives no names, and the
    // panel goes on without trips.
    if (!QFileInfo(metadataPath).isDir() && !QDir().mkpath(metadataPath))
        qCDebug(lcCalendarMode) << "metadata folder not created:" << metadataPath;
    refreshHighlights();
}

void FormPlaybak::onUpdateMetadata()
{
    emit selectedSourceFolderDialogTirggerd();
}

void FormPlaybak::onFileOpenDialog()
{
    // The dialog has no parent and deletes itself on closing, at which point the QPointer turns
    // null. A second call while one is open only moves the pointer; the first dialog stays
    // connected.
    fileDialog = new FileDialog_C(nullptr);
    fileDialog->initVexaPlayerStyle(VEXA_global::CurStyle);
    connect(fileDialog.data(), &FileDialog_C::openFolderName, this, &FormPlaybak::onGetFolderName);
    fileDialog->setAttribute(Qt::WA_DeleteOnClose);
    fileDialog->dialogTypeInit(SelectFolderType);
    fileDialog->show();
}

void FormPlaybak::onGetFolderName(QString folderPath)
{
    if (folderPath.isEmpty())
        return;
    sourceFolderPath = folderPath;
    // The trip files are always read from the metadata folder.
    refreshHighlights();
}

void FormPlaybak::initCalendarParameter()
{
    ui->formCalendarView_2->initCalendarParamter();
}

// ---- days and ranges ------------------------------------------------------------------

void FormPlaybak::onScheduleClick(QString curSelected)
{
    // Stored before anything else, because setChartData and setClickDate count their days from
    // selectedDate.
    selectedDate = curSelected;
    chartDataView->setDataTitle(selectedDate, ui->formCalendarView_2->getDaySelectedType(), dateOrder);
    chartDataView->setSelectedBall();

    // The gate looks at the whole folder, not at the clicked day. If the folder has trips but this
    // day has no file, the list receives an empty set of names.
    const QStringList names = listMetadataFolder();
    if (checkMetadataFile(names)) {
        QStringList day;
        for (const QString &name : names)
            if (name.left(8) == curSelected)
                day << name;
        ui->fileDateListGridWidget->setItemContent(day);
    }
    if (panelMode == ChartPanelMode)
        setChartData();
}

// The type is set on the calendar first, since both the chart title and setChartData read it back
// from there. Calling them earlier would use the previous range.
void FormPlaybak::setSevenDaysType()
{
    ui->formCalendarView_2->setDaySelectedType(SelectSevenDays);
    chartDataView->setDataTitle(selectedDate, ui->formCalendarView_2->getDaySelectedType(), dateOrder);
    setChartData();
}

// Same order as for seven days, now with a range of 28 days starting at selectedDate.
void FormPlaybak::setFourWeeksType()
{
    ui->formCalendarView_2->setDaySelectedType(SelectFourWeeks);
    chartDataView->setDataTitle(selectedDate, ui->formCalendarView_2->getDaySelectedType(), dateOrder);
    setChartData();
}

void FormPlaybak::setChartData()
{
    const int type = ui->formCalendarView_2->getDaySelectedType();
    const QDate first = QDate::fromString(selectedDate, dayPattern);
    // Any other type, or a selectedDate that is no valid day, gives 0 days. No path is collected
    // then, but the signal is still sent, so the summary panel hears of every call.
    int days = type == SelectSevenDays ? 7 : type == SelectFourWeeks ? 28 : 0;
    if (!first.isValid())
        days = 0;

    // The days are held as text to compare with the first eight characters of a file name. addDays
    // carries over month ends: seven days from "20240226" run to "20240303", with 29 February
    // among them.
    QSet<QString> range;
    for (int d = 0; d < days; ++d)
        range.insert(first.addDays(d).toString(dayPattern));

    QList<QString> paths;
    if (days > 0) {
        const QStringList names = listMetadataFolder();
        if (checkMetadataFile(names)) {
            const QDir folder(metadataPath);
            for (const QString &name : names)
                if (range.contains(name.left(8)))
                    paths << folder.filePath(name);
        }
    }

    // Unlike a single trip, the summaries are asked for on the calling thread, so a long range
    // holds up the window until this returns.
    QVector<PlaybackInfo2_t> summaries = playbackInfo->getContinuousMetadata(paths);
    // Uses the same first day and day count that built the range above; the two must stay in step.
    mergeDayTotals(summaries, first, days);
    emit continuousMetadataTriggered(summaries, type);
}

// Turns a bar of the summary chart into a day and lists that day's trips. With selectedDate
// "20240228", bar 3 adds two days and gives "20240301". selectedDate itself is left alone, so the
// range and the numbering of the bars do not shift after a click.
void FormPlaybak::setClickDate(float position)
{
    // Bars are numbered from 1; anything before the first bar or past the
    // range (and a position that is not a number) is no bar.
    if (!(position >= 1))
        return;
    const int type = ui->formCalendarView_2->getDaySelectedType();
    if ((type == SelectSevenDays && position > 7) || (type == SelectFourWeeks && position > 28))
        return;
    const QDate first = QDate::fromString(selectedDate, dayPattern);
    // Types other than seven days and four weeks have no upper bound of their own, so this one
    // keeps the conversion to an integer within range.
    if (!first.isValid() || position > float(std::numeric_limits<int>::max()))
        return;
    const QDate day = first.addDays(qint64(position - 1));
    const QString dayText = day.toString(dayPattern);

    const QStringList names = listMetadataFolder();
    if (!checkMetadataFile(names))
        return;
    QStringList trips;
    for (const QString &name : names)
        if (name.left(8) == dayText)
            trips << name;
    // A bar without files changes nothing: the list, the chart mark and the calendar circle stay
    // as they were.
    if (trips.isEmpty())
        return;
    ui->fileDateListGridWidget->setItemContent(trips);
    chartDataView->setDataProcessing(position);
    emit setCalendarHighlightDayTriggered(day.day());
}

// ---- trip selection -------------------------------------------------------------------

void FormPlaybak::onSelectedFile(QString curSelected)
{
    // The first name with the key, unless a later one with the same key is a trip
    // file's: "X.dat" sorts before "X.TXT" and must not hide the trip.
    TripReadResult choice;
    // The key is a file name without its last four characters, so "X.TXT" is found by "X". Names
    // shorter than four characters are passed over.
    choice.key = curSelected;
    // Raising the count here makes every earlier read outdated at once, even when the search below
    // finds no file.
    choice.request = ++tripRequest;
    for (const QString &name : listMetadataFolder()) {
        if (name.size() < 4 || name.left(name.size() - 4) != curSelected)
            continue;
        const bool trip = MetadataFolder::isTripFileName(name);
        if (choice.fileName.isEmpty() || trip) {
            choice.fileName = name;
            choice.path = metadataPath + QLatin1Char('/') + name;
        }
        if (trip)
            break;
    }

    if (choice.path.isEmpty()) {
        // No file has the key. The reader is left unread and ok stays false, so applyTrip takes
        // its failure path and reports the file as missing.
        choice.reader = std::make_shared<PlaybackInfo>(QString());
        applyTrip(choice);
        return;
    }
    // Read on the pool; only the latest choice is taken when it is done.
    const QFuture<TripReadResult> read = QtConcurrent::run([this, choice]() mutable {
        // The worker fills a reader of its own inside its copy of choice. playbackInfo is not
        // touched from the pool, so the current trip stays usable until applyTrip replaces it.
        choice.reader = std::make_shared<PlaybackInfo>(choice.path);
        choice.ok = readTrip(*choice.reader);
        return choice;
    });
    // Finished reads are dropped so that the list does not grow with every choice. The others must
    // stay, because the destructor waits for them.
    tripReads.erase(std::remove_if(tripReads.begin(), tripReads.end(),
                                   [](const QFuture<TripReadResult> &f) { return f.isFinished(); }),
                    tripReads.end());
    tripReads.append(read);
    // The watcher follows one future at a time. An earlier read runs on to its end, but is no
    // longer watched.
    tripWatcher->setFuture(read);
}

bool FormPlaybak::readTrip(PlaybackInfo &reader) const
{
    // An override has to keep to the reader it is given, since the panel's widgets belong to the
    // interface thread.
    return reader.getMetadata();
}

bool FormPlaybak::isReadingTrip() const
{
    // Tells only about the latest read. It stays true after a stop until that read ends, although
    // its result will be dropped.
    return tripWatcher->isRunning();
}

void FormPlaybak::onTripRead()
{
    const TripReadResult result = tripWatcher->result();
    if (result.request != tripRequest)
        return; // another trip was chosen, or the trip data cleared, meanwhile
    applyTrip(result);
}

void FormPlaybak::applyTrip(const TripReadResult &result)
{
    // The content is moved out of the shared reader, so a result can be applied only once. From
    // here on the error and the figures are read from playbackInfo, not from result.reader.
    playbackInfo = std::make_unique<PlaybackInfo>(std::move(*result.reader));
    // A file too short for one record (29 bytes) holds no trip: unreadable like an
    // empty one, not a trip of 00:00:00.
    const bool noRecord = result.ok && playbackInfo->getDisplayInfo().duration <= 0;
    if (!result.ok || noRecord) {
        QString reason;
        switch (playbackInfo->readError()) {
        case PlaybackInfo::NoError: // read without one whole record, or never read: no file
            reason = calendarText(noRecord ? NoRecordText : MissingFileText);
            break;
        case PlaybackInfo::EmptyFile:
            reason = calendarText(EmptyFileText);
            break;
        case PlaybackInfo::TooLarge:
            reason = calendarText(TooLargeText);
            break;
        default:
            // Looks at the disk again, after the read: a file deleted since the folder was listed
            // is reported as gone, one that still exists as impossible to open.
            reason = calendarText(result.path.isEmpty() || !QFileInfo::exists(result.path) ? MissingFileText
                                                                                           : CannotOpenText);
            break;
        }
        qCDebug(lcCalendarMode) << "trip not readable:" << result.key << reason;
        ui->startTime->setText(zeroTime);
        ui->endTime->setText(zeroTime);
        ui->displayDataGridWidget->initData();
        isTripLoaded = false;
        // Nothing of the previous trip stays: its track, its date and its replay go.
        curFilePath.clear();
        stopTimer();
        playStatus = ReplayPaused;
        setPlayPicture(true);
        playPosition = 0;
        ui->playSlider->setValue(0);
        ui->playSlider->setRange(0, 100);
        if (mapWidget)
            mapWidget->clearMapAll();
        dateLabel->clear();
        setCurDate(QString());
        showTripNotice(result.fileName.isEmpty() ? result.key : result.fileName, reason);
        emit tripSelectionFinished(false);
        return;
    }

    hideTripNotice();
    curFilePath = result.path;
    setCurDate(result.fileName);
    const PlaybackInfo_t summary = playbackInfo->getDisplayInfo();
    ui->endTime->setText(summary.durationText);
    if (mapWidget) {
        QVector<PlaybackInfo_t> track = playbackInfo->getMapInfoChange();
        mapWidget->setGooglePlaybackData(track);
    }
    // QSlider works with int, hence the clamp. If the slider still stands beyond the new end, the
    // range change clamps it and setPosition runs: from 300 with a new duration of 62 it would
    // leave playPosition at 65. That is why playPosition is set to 0 only further down.
    ui->playSlider->setRange(0, int(qBound<qint64>(0, summary.duration, std::numeric_limits<int>::max())));
    ui->displayDataGridWidget->setInfo(playbackInfo->getMapInfoChange(), summary);
    ui->displayDataGridWidget->setInfoData(summary);

    // Must be true before onMapUpdateData below, which otherwise just stops the timer. As the
    // status is ReplayPaused, that call shows the first point, the time and the slider without
    // starting the replay.
    isTripLoaded = true;
    playStatus = ReplayPaused;
    setPlayPicture(true);
    playPosition = 0;
    onMapUpdateData();
    emit tripSelectionFinished(true);
}

void FormPlaybak::showTripNotice(const QString &name, const QString &reason)
{
    // The two-argument arg() fills both places in one pass, so a "%2" inside a file name is not
    // taken for the place of the reason.
    tripNotice->setText(calendarText(TripNotReadText).arg(name, reason));
    tripNotice->show();
    tripNotice->raise();
    // Starting again restarts the wait, so a second failure gets its full ten seconds.
    noticeTimer->start(noticeInterval);
}

void FormPlaybak::hideTripNotice()
{
    noticeTimer->stop();
    tripNotice->hide();
}

// ---- replay ---------------------------------------------------------------------------

void FormPlaybak::setPlayPicture(bool play)
{
    // True shows the play picture, meaning that the replay does not run; false shows the pause
    // picture. Only the look changes, and callers set playStatus themselves.
    if (play)
        ui->playBtn->setStyleSheet(buttonSheet.arg(art("playbar_play"), art("playbar_play_selected")));
    else
        ui->playBtn->setStyleSheet(buttonSheet.arg(art("playbar_pause"), art("playbar_pause_selected")));
}

void FormPlaybak::armTimer(int interval)
{
    // Starting a running QTimer restarts it, so at most one tick is ever pending, whichever of
    // play, replay and slider asked last.
    playTimer->start(interval);
}

void FormPlaybak::stopTimer()
{
    playTimer->stop();
    // onPlay arms the timer only while this flag is false; left true after a stop, it would keep
    // the next replay from starting.
    isTimerRunning = false;
}

// Shows the point at playPosition and, while playing, moves on and arms the next tick, so the
// replay keeps itself going. Steps, slider moves and a freshly loaded trip use it too, but their
// status is not ReplayPlaying, so they show one point and arm nothing.
void FormPlaybak::onMapUpdateData()
{
    if (!isTripLoaded || !playbackInfo) {
        stopTimer();
        return;
    }
    const QVector<PlaybackInfo_t> points = playbackInfo->getMapInfoChange();
    if (points.isEmpty()) {
        stopTimer();
        return;
    }

    // The track is indexed by steps of five seconds: 13 points cover positions 0 to 64, and 65 is
    // past the end. While playing at position 10, point 2 is sent and the position becomes 15,
    // which is what the label and the slider then show. The cast keeps the product from
    // overflowing int.
    if (playPosition >= 0 && playPosition < qint64(stepSeconds) * points.size()) {
        if (mapWidget)
            mapWidget->infoPlaybackChanged(points.at(int(playPosition / stepSeconds)));
        if (playStatus == ReplayPlaying)
            playPosition += stepSeconds;
    } else {
        // Past the end: back to the first point, paused.
        playPosition = 0;
        playStatus = ReplayPaused;
        setPlayPicture(true);
        if (mapWidget)
            mapWidget->infoPlaybackChanged(points.first());
    }

    ui->startTime->setText(timeText(playPosition));
    const qint64 duration = playbackInfo->getDisplayInfo().duration;
    // The share of the trip in percent, 25 for position 15 of 60. A duration of 0 gives 0 instead
    // of a division by zero.
    const float percent = duration > 0 ? float(playPosition) * 100.0f / float(duration) : 0.0f;
    ui->displayDataGridWidget->updateChartProcessing(percent);
    ui->playSlider->setValue(int(qMin<qint64>(playPosition, std::numeric_limits<int>::max())));

    if (playStatus == ReplayPlaying) {
        armTimer(playInterval);
        isTimerRunning = true;
    } else {
        isTimerRunning = false;
    }
}

// Switches between playing and paused. The first tick comes one playInterval after the press, not
// at once.
void FormPlaybak::onPlay()
{
    if (curFilePath.isEmpty())
        return;
    if (playStatus == ReplayPlaying) {
        // The tick already armed finds the pause and arms no other.
        setPlayPicture(true);
        playStatus = ReplayPaused;
        return;
    }
    setPlayPicture(false);
    playStatus = ReplayPlaying;
    // After a quick pause and play the earlier tick may still be pending. It is kept rather than
    // restarted, so the pace of the replay does not slip.
    if (!isTimerRunning) {
        armTimer(playInterval);
        isTimerRunning = true;
    }
}

void FormPlaybak::onStop()
{
    // A trip still being read is not shown after a stop.
    ++tripRequest;
    if (curFilePath.isEmpty())
        return;
    playStatus = ReplayStopped;
    playPosition = 0;
    // Set while the old range still holds; the value is then already inside 0 to 100, and the new
    // range does not clamp it.
    ui->playSlider->setValue(0);
    ui->playSlider->setRange(0, 100);
    ui->startTime->setText(zeroTime);
    ui->endTime->setText(zeroTime);
    curFilePath.clear();
    setPlayPicture(true);
    // The replay only: the body data the user typed stay for the next trip.
    clearReplay();
    hideTripNotice();
    // The reader stays in place but loses its track, so playbackInfo need not be tested for null
    // afterwards.
    playbackInfo->clearMapInfo();
    if (mapWidget)
        mapWidget->clearMapAll();
}

void FormPlaybak::onStep_n()
{
    if (curFilePath.isEmpty())
        return;
    // Any status but ReplayPlaying keeps onMapUpdateData from arming the timer, so a step also
    // pauses a running replay. Stepping past the last point returns to the first one.
    playStatus = ReplayStepForward;
    playPosition += stepSeconds;
    onMapUpdateData();
    setPlayPicture(true);
}

void FormPlaybak::onStep_p()
{
    if (curFilePath.isEmpty())
        return;
    playStatus = ReplayStepBackward;
    // At the start the position stays at 0 and the first point is sent again.
    if (playPosition > 0)
        playPosition -= stepSeconds;
    onMapUpdateData();
    setPlayPicture(true);
}

// Rounds up to a multiple of five: 12 becomes 15, and 15 stays. Rounding up matters at the end of
// a trip. With a duration of 62, position 65 is clamped by the slider to 62, and this turns it
// back into 65; rounding down would give 60 and replay the same point again.
void FormPlaybak::setPosition(int position)
{
    playPosition =
        position % stepSeconds == 0 ? position : position / stepSeconds * stepSeconds + stepSeconds;
}

void FormPlaybak::sliderActionTriggered(int action)
{
    Q_UNUSED(action)
    playStatus = ReplayPaused;
    setPlayPicture(true);
    // Qt sends actionTriggered before the slider's value changes, so the map cannot be updated
    // right here. The short delay lets setPosition run first, and as each action restarts the
    // timer, a fast drag does not send every position to the map.
    armTimer(sliderInterval);
}

void FormPlaybak::sliderReleased()
{
    playStatus = ReplayPaused;
    setPlayPicture(true);
    // Also covers a release without any move; the tick then sends the current point once more,
    // paused.
    armTimer(sliderInterval);
}

// Takes a position in percent of the trip. For 50 and a duration of 62 the slider goes to 31,
// setPosition makes it 35, and onMapUpdateData shows point 7. The status is not changed, so a
// running replay goes on from there.
void FormPlaybak::setSliderValue(float processing)
{
    if (!playbackInfo || playbackInfo->getMapInfoChange().isEmpty())
        return;
    const float duration = float(playbackInfo->getDisplayInfo().duration);
    ui->playSlider->setValue(int(processing * duration / 100.0f));
    onMapUpdateData();
}

void FormPlaybak::onClearPlaybackDataAll()
{
    // Unlike onStop, this leaves curFilePath, the reader's track and the map as they are, but
    // starts the body data afresh.
    ++tripRequest; // a trip still being read is not shown after this
    hideTripNotice();
    clearReplay();
    ui->displayDataGridWidget->initBodyDataParamter();
}

void FormPlaybak::clearReplay()
{
    ui->displayDataGridWidget->initData();
    setPlayPicture(true);
    playStatus = ReplayPaused;
    // Calendar mode is being left (or the trip stopped): no further point may
    // reach the shared map page.
    stopTimer();
}
