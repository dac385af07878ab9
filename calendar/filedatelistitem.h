#pragma once

#include <QSize>
#include <QString>

// One row of the trip list of a day: a time header (bike picture and the
// start time) or a trip (the trip file's name without its extension).
struct FileDateListItem {
    bool isTimeHeader = false;
    QSize size;             // 390 x 34 for a time header, 390 x 30 for a trip
    QString fileName;       // trip file name without ".TXT"
    QString timeText;       // start time "hh:mm" from characters 8–11 of the name
    bool isPressed = false; // trip row pressed last
    bool isCurrent = false; // trip row is the current trip
    QSize sizeB;            // reference size of the list; its height scales fonts and pictures
};
