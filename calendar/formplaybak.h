#pragma once

#include "calendartypes.h"
#include "globaldefs.h"

#include <QFutureWatcher>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVector>
#include <QWidget>

#include <memory>

class FileDialog_C;
class FormChartDataView;
class FormMap;
class PlaybackInfo;
class QLabel;
class QPushButton;
class QTimer;

namespace Ui {
class FormPlaybak;
}

// One chosen trip as read off the interface thread: the reader (read or not), the file
// and the choice it answers (FormPlaybak's count of choices when it was made).
struct TripReadResult {
    std::shared_ptr<PlaybackInfo> reader;
    QString path;     // empty when no file of the folder has the key
    QString fileName; // the name in the folder
    QString key;      // the trip list's key
    quint64 request = 0;
    bool ok = false;
};

// The calendar-mode panel: the calendar of trip days, the trip list of the
// chosen day, the map page (borrowed from player mode while calendar mode is
// shown) with the trip replay bar under it, the trip information panel, and
// the seven-day / four-week summary panel that takes the map's place in the
// chart layout.
//
// Trip files live in the program's own metadata folder (MetadataFolder); the
// panel lists it, hands the names to the calendar and the trip list, and lets
// PlaybackInfo read the chosen trip. A loaded trip replays on a single-shot
// timer, five trip seconds per tick: each tick sends one track point to the
// map page and moves the position label, the slider and the charts' mark.
//
// A chosen trip is read on the global thread pool, so the window keeps working
// while it is read; its result is taken on the interface thread, and only for
// the latest choice. A trip that cannot be read clears the track, the date and
// the replay, and a short notice over the map names the file and the reason.
//
// Construction lists no folder and reads no file; the first listing happens
// when the main window enters calendar mode (setMetadataDefault).
class FormPlaybak : public QWidget
{
    Q_OBJECT

public:
    explicit FormPlaybak(QWidget *parent = nullptr);
    ~FormPlaybak() override;

    // Layout (map page, sizes, pictures).
    void initStyle();
    void setMapWidget(QWidget *map);
    void setResize(int width, int height);

    void setDateFormat(DateFormat format);
    void setSpeedUnit(SpeedUnit unit);

    // Whether one name of the list is a trip file's (MetadataFolder::isTripFileName).
    static bool checkMetadataFile(const QStringList &names);
    // The summaries of the chosen range's days, sent by continuousMetadataTriggered.
    void setChartData();

    DateFormat dateFormat() const { return dateOrder; }
    QString metadataFolder() const { return metadataPath; }

    // The interval of the replay tick while playing, and after a slider move.
    static constexpr int playInterval = 1000;
    static constexpr int sliderInterval = 50;
    // Trip seconds per tick and per step.
    static constexpr int stepSeconds = 5;

    Ui::FormPlaybak *ui = nullptr;
    QPointer<FileDialog_C> fileDialog; // the folder chooser opened last; deletes itself
    FormChartDataView *chartDataView = nullptr;
    QString selectedDate; // "yyyyMMdd", the day last clicked
    QString metadataPath;
    QString sourceFolderPath; // the folder last chosen; recorded only
    std::unique_ptr<PlaybackInfo> playbackInfo;
    bool isTripLoaded = false;
    qint64 playPosition = 0; // seconds from the trip start, a multiple of 5
    int playStatus = ReplayPaused;
    bool isTimerRunning = false;
    QString curFilePath; // the loaded trip file; empty when none
    QLabel *dateLabel = nullptr;
    QPointer<FormMap> mapWidget;
    int panelMode = MapPanelMode;
    SpeedUnit speedUnit = MPH;
    QTimer *playTimer = nullptr;
    QLabel *tripNotice = nullptr; // names a trip that could not be read; hidden otherwise
    // How long the notice stays.
    static constexpr int noticeInterval = 10000;

    // A chosen trip is being read.
    bool isReadingTrip() const;

public slots:
    void onClearPlaybackDataAll();
    void setCurDate(QString text);
    void setMetadataDefault();
    void onFileOpenDialog();
    void changeMapMode();
    void setClickDate(float position);
    void initCalendarParameter();

signals:
    void selectedSourceFolderDialogTirggerd();
    void continuousMetadataTriggered(QVector<PlaybackInfo2_t> info, int type);
    void setCalendarHighlightDayTriggered(int day);
    // A chosen trip was read and shown (true), or could not be read (false).
    void tripSelectionFinished(bool loaded);

protected:
    // Reads a chosen trip; runs on a thread of the global pool.
    virtual bool readTrip(PlaybackInfo &reader) const;

private slots:
    void onGetFolderName(QString folderPath);
    void onScheduleClick(QString curSelected);
    void onSelectedFile(QString curSelected);
    void onUpdateMetadata();
    void setSevenDaysType();
    void setFourWeeksType();
    void changeChartMode();

    // Replay.
    void onPlay();
    void onStop();
    void onStep_n();
    void onStep_p();
    void setPosition(int position);
    void sliderActionTriggered(int action);
    void sliderReleased();
    void setSliderValue(float processing);
    void onMapUpdateData();

private:
    // Files of the metadata folder by name, ignoring case; none without a folder.
    QStringList listMetadataFolder() const;
    void refreshHighlights();
    QString dateText(const QString &date) const;
    void setPlayPicture(bool play);
    void armTimer(int interval);
    void stopTimer();
    void onTripRead();
    void applyTrip(const TripReadResult &result);
    void showTripNotice(const QString &name, const QString &reason);
    void hideTripNotice();
    // Pauses and forgets the replay's figures; the trip itself is the caller's.
    void clearReplay();

    DateFormat dateOrder = DayMonthYear;
    bool highlightWired = false;
    QPointer<QWidget> mapPage; // the widget given to setMapWidget (mapWidget when it is the map page)
    QFutureWatcher<TripReadResult> *tripWatcher = nullptr; // the latest choice's read
    QList<QFuture<TripReadResult>> tripReads;              // every read not known to be over
    quint64 tripRequest = 0; // choices made; a read that answers an earlier one is dropped
    QTimer *noticeTimer = nullptr;
};
