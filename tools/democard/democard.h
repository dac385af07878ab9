#pragma once

// Writes a demo memory card: the front and rear files of two trips, each trip
// two consecutive recordings, as a camera leaves them on its card:
//   <folder>/DCIM/Movie/yyyyMMdd_hhmmss_F.MP4 and ..._R.MP4
// The pictures and sound are made by the `ffmpeg` program (H.264 and AAC from
// its test sources); every file then gets the camera's per-second telemetry
// (Novatek records with a chunk-offset table) along one moving track per trip,
// the rear file carrying the same track as its front partner.
//
// Each file is written under a temporary name in the target folder, checked
// (its telemetry must read back) and only then renamed into place; a failure
// removes the temporary file and leaves no partial card file behind.

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>

namespace DemoCard {

struct Options {
    // The ffmpeg program to run; empty: findFfmpeg() next to the running program.
    QString ffmpeg;
    // Length of each recording in seconds (one telemetry sample per second).
    int clipSeconds = 25;
    // The day of both trips.
    QDate date = QDate(2026, 12, 14);
    // Replace card files that already exist (otherwise nothing is written).
    bool force = false;
};

struct Result {
    bool ok = false;
    QString error;       // a sentence for the user when ok is false
    QStringList written; // full paths of the files written, in order
};

// The device type the files carry (DeviceNovatek5x).
int deviceType();

// The card files that write() makes for `options`, relative to the card folder,
// in the order they are written (front before rear, trip 1 before trip 2).
QStringList fileNames(const Options &options);

// The ffmpeg program in `programDir` when there is an executable one, else the
// one found on PATH; empty when there is none.
QString findFfmpeg(const QString &programDir);

// Writes the card into `folder` (created when missing). `progress` is called with
// the full path of every file once it is complete.
Result write(const QString &folder, const Options &options,
             const std::function<void(const QString &)> &progress = {});

} // namespace DemoCard
