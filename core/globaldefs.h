#pragma once

#include <QMetaType>
#include <QString>

// Reference size of every layout formula and the main window's minimum size.
extern const int WIDTH;
extern const int HEIGHT;

// The enumerations have int as their fixed type: values read from settings or
// passed as plain numbers stay defined even when no enumerator names them.
enum MediaPlayerStatus : int { StoppedState = 0, PlayingState = 1, PausedState = 2 };

enum OP_Mode : int { ViewMode = 0, EditMode = 1 };

enum ApplicationMode : int { PlayerMode = 0, CalendarMode = 1 };

// KMH and MPH are the same two units under the names the overlay code uses.
enum SpeedUnit : int { SpeedKmh = 0, SpeedMph = 1, KMH = SpeedKmh, MPH = SpeedMph };

enum DateFormat : int { DayMonthYear = 0, MonthDayYear = 1, YearMonthDay = 2 };

enum Vexa_Language : int {
    English = 0,
    German,
    French,
    Dutch,
    Italian,
    Spanish,
    Portuguese,
    Russian,
    Polish,
    Czech,
    Romanian,
    Chinese
};

enum VexaPlayer_Style : int {
    WhiteStyle = 0,
    BlackStyle,
    BRIXWhiteStyle,
    BRIXBlackStyle,
    trevaxoStyle,
    ZENTROKStyle,
    PLNX607EStyle,
    StyleCount
};

enum fileDialogType : int { OpenFileType = 0, SaveFolderType = 1, SelectFolderType = 2 };

enum Map_e : int { GoogleMap = 0, OpenStreetMap = 1 };

// Where the second camera's small picture sits (setting "DashcamLocationSecond").
enum DashcamLocation : int {
    TopLeft = 0,
    TopCenter = 1,
    TopRight = 2,
    MiddleLeft = 3,
    MiddleRight = 4,
    BottomLeft = 5,
    BottomCenter = 6,
    BottomRight = 7
};

// What the player reports about an opened file.
struct FileInfo_t {
    QString mark;
    QString fileName;
    QString filePath;
    QString date;
    QString sizeText;
    QString durationText;
    QString memberDurations;
    QString resolution;
};

// One track point or trip summary of a trip metadata file.
struct PlaybackInfo_t {
    QString durationText;
    QString latitudeRef;
    QString latitudeDec;
    QString longitudeRef;
    QString longitudeDec;
    double altitude = 0;
    double altitudeMax = 0;
    double altitudeMin = 0;
    double altitudeMinAll = 0;
    double altitudeRising = 0;
    double altitudeDecrease = 0;
    double altitudeAvg = 0;
    double speedAvg = 0;
    double speedMax = 0;
    double speedMin = 0;
    double distance = 0;
    double distanceMax = 0;
    double distanceMin = 0;
    double speedKmh = 0;
    double speedMph = 0;
    qint64 duration = 0;
    QString heading;
};

// Bounding box of a telemetry track in signed decimal degrees (south and west
// negative). The overlay editor computes it; the map overlay draws with it.
struct DrawInfo_t {
    double maxLongitude = 0;
    double minLongitude = 0;
    double maxLatitude = 0;
    double minLatitude = 0;
};

// One trip's totals for the seven-day and four-week charts (one per trip file).
struct PlaybackInfo2_t {
    QString durationText;
    qint64 duration = 0;
    qint32 dayIndex = 0;
    QString filePath;
    QString date;
    QString latitudeRef;
    QString longitudeRef;
    QString latitudeDec;
    QString longitudeDec;
    double altitudeTotal = 0;
    double speedAvg = 0;
    double speedMax = 0;
    double distance = 0;
    double speedKmh = 0;
    double speedMph = 0;
};

Q_DECLARE_METATYPE(FileInfo_t)
Q_DECLARE_METATYPE(PlaybackInfo_t)
Q_DECLARE_METATYPE(PlaybackInfo2_t)
Q_DECLARE_METATYPE(MediaPlayerStatus)
Q_DECLARE_METATYPE(OP_Mode)
Q_DECLARE_METATYPE(DrawInfo_t)
