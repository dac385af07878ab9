#pragma once

// A cell of the calendar: week row 0–5 and column 0–6 (Sunday to Saturday) in
// the day grid, row 0–2 and column 0–3 in the month grid. (−1, −1) is no cell.
struct DayPosition {
    int row = -1;
    int column = -1;

    bool isNone() const { return row < 0 || column < 0; }
    bool operator==(const DayPosition &other) const { return row == other.row && column == other.column; }
    bool operator!=(const DayPosition &other) const { return !(*this == other); }
};

// What a click on a day chooses: the day alone, the day and the six days
// after it, or the day and the 27 days after it. Any value other than 0 and 1
// counts as four weeks where a length is needed.
enum DaySelectedType { SelectOneDay = 0, SelectSevenDays = 1, SelectFourWeeks = 2 };

// Length in days of a range of the given selection type (7 or 28).
inline int rangeLength(int selectedType)
{
    return selectedType == SelectSevenDays ? 7 : 28;
}

// What the map area of calendar mode shows: the map page of a trip, or the
// seven-day / four-week summary charts.
enum CalendarPanelMode { MapPanelMode = 0, ChartPanelMode = 1 };

// State of the trip replay. Only ReplayPlaying advances the position;
// ReplayStopped is held only inside a stop, which ends paused.
enum TripReplayStatus {
    ReplayStopped = 0,
    ReplayPlaying = 1,
    ReplayPaused = 2,
    ReplayStepForward = 3,
    ReplayStepBackward = 4
};
