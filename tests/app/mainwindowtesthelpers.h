#pragma once

// Helpers the main window's test suites share: the last state a status spy
// saw, the playlist's file table, a file's row in it and its buttons, as a
// user reaches them, and camera clips for the real engine (among them clips whose
// pictures show their own numbers, read back from the screen).

#include "camerafixtures.h"
#include "formlist.h"
#include "formmap.h"
#include "globaldefs.h"
#include "mainwindow.h"
#include "screenshot.h"
#include "vexa_global.h"
#include "videowidget.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QItemSelectionModel>
#include <QList>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTimer>
#include <QWebEngineView>

#include <cmath>

namespace MainWindowTest {

// Sets the folders of data, cache and settings (XDG_DATA_HOME, XDG_CACHE_HOME,
// XDG_CONFIG_HOME, where not set) to those of the present home, so that a test
// may give the program a home of its own (HOME) while the web engine keeps its
// data and cache where they were.
inline void pinWebEngineFolders()
{
    const QString home = QDir::homePath();
    if (qEnvironmentVariableIsEmpty("XDG_DATA_HOME"))
        qputenv("XDG_DATA_HOME", (home + "/.local/share").toUtf8());
    if (qEnvironmentVariableIsEmpty("XDG_CACHE_HOME"))
        qputenv("XDG_CACHE_HOME", (home + "/.cache").toUtf8());
    if (qEnvironmentVariableIsEmpty("XDG_CONFIG_HOME"))
        qputenv("XDG_CONFIG_HOME", (home + "/.config").toUtf8());
}

// Gives the program `home` (made here) as its home, the web engine keeping its data and
// cache where they were (pinWebEngineFolders()); false when it cannot be made.
inline bool useHome(const QString &home)
{
    pinWebEngineFolders();
    if (!QDir().mkpath(home))
        return false;
    qputenv("HOME", home.toUtf8());
    return true;
}

// Shows the window and waits until its map page has loaded (the settings pass that
// follows the load is over by then); false when the page did not load.
inline bool showAndWaitForMap(MainWindow *w)
{
    QSignalSpy mapLoaded(w->mapPanel()->webView, &QWebEngineView::loadFinished);
    w->show();
    return (mapLoaded.count() || mapLoaded.wait(60000)) && mapLoaded.first().first().toBool();
}

// The state of the last PlayStatusChanged a spy saw; -1 when it saw none.
inline MediaPlayerStatus lastStatus(const QSignalSpy &spy)
{
    return spy.isEmpty() ? MediaPlayerStatus(-1) : spy.last().at(0).value<MediaPlayerStatus>();
}

// A file's bytes; "<missing>" when it cannot be read.
inline QByteArray contents(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// The playlist's file table: of its tables, the one with the most rows.
inline QTableWidget *fileTable(MainWindow *w)
{
    QTableWidget *best = nullptr;
    for (QTableWidget *t : w->playlist()->findChildren<QTableWidget *>())
        if (!best || t->rowCount() > best->rowCount())
            best = t;
    return best;
}

// The row whose file column reads `fileName`; -1 when there is none.
inline int rowOf(MainWindow *w, const QString &fileName)
{
    QTableWidget *table = fileTable(w);
    for (int row = 0; row < table->rowCount(); ++row)
        if (table->item(row, FormList::FileColumn) &&
            table->item(row, FormList::FileColumn)->text() == fileName)
            return row;
    return -1;
}

// The playlist's button captioned with list text `textIndex` (1 Add, 3 Group);
// null when there is none.
inline QPushButton *playlistButton(MainWindow *w, int textIndex)
{
    QPushButton *found = nullptr;
    for (QPushButton *b : w->playlist()->findChildren<QPushButton *>())
        if (b->text() == VEXA_global::List_List.value(textIndex))
            found = b;
    return found;
}

// Selects exactly these rows of the file table and presses the playlist's
// Group button; false when there is no such button.
inline bool groupRows(MainWindow *w, const QList<int> &rows)
{
    QTableWidget *table = fileTable(w);
    table->clearSelection();
    for (int row : rows)
        table->selectionModel()->select(table->model()->index(row, 0),
                                        QItemSelectionModel::Select | QItemSelectionModel::Rows);
    QPushButton *group = playlistButton(w, 3);
    if (!group)
        return false;
    group->click();
    return true;
}

// ffmpeg run with `arguments` (after its quiet, overwriting options); false, with its
// error output as a warning, when it fails.
inline bool runFfmpeg(const QStringList &arguments)
{
    QProcess ffmpeg;
    ffmpeg.start("ffmpeg", QStringList{"-hide_banner", "-loglevel", "error", "-y"} + arguments);
    if (!ffmpeg.waitForFinished(120000) || ffmpeg.exitStatus() != QProcess::NormalExit ||
        ffmpeg.exitCode() != 0) {
        qWarning("ffmpeg: %s", ffmpeg.readAllStandardError().constData());
        return false;
    }
    return true;
}

// A camera clip at `path` for the real engine: `seconds` of ffmpeg's `picture` at 25
// frames a second with a key frame each second, and a Novatek telemetry sample of
// camera kind `type` a second, the first at `start`.
inline bool makeCameraClip(const QString &path, int seconds, const QDateTime &start, int type = 7,
                           const QString &picture = QStringLiteral("testsrc=size=320x240"))
{
    if (!runFfmpeg({"-f", "lavfi", "-i", QStringLiteral("%1:rate=25:duration=%2").arg(picture).arg(seconds),
                    "-c:v", "libx264", "-preset", "ultrafast", "-pix_fmt", "yuv420p", "-g", "25", path}))
        return false;
    using namespace CameraFixtures;
    return appendNovatekTelemetry(path, type, novatekRecords(track(seconds, start), type));
}

// Numbered clips: each picture shows its number (plus the clip's first number) in
// binary, as 12 black or white columns, lowest bit left; the camera's kind of clip:
// B-frames, one key frame for the whole clip, and sound.
const int numberBits = 12;

// `headerFirst`: the file's index is written before its pictures, as some cameras do, so a
// copy broken off still plays as far as it goes.
inline bool makeNumberedClip(const QString &path, double seconds, int firstNumber, const QDateTime &start,
                             bool headerFirst = false)
{
    const QString picture = QStringLiteral("color=c=black:s=384x216:r=25:d=%1,format=gray,"
                                           "geq=lum='if(bitand(N+%2\\,pow(2\\,floor(X/32)))\\,235\\,16)'")
                                .arg(seconds)
                                .arg(firstNumber);
    QStringList arguments{"-f",       "lavfi",
                          "-i",       picture,
                          "-f",       "lavfi",
                          "-i",       QStringLiteral("sine=frequency=440:duration=%1").arg(seconds + 0.04),
                          "-c:v",     "libx264",
                          "-preset",  "ultrafast",
                          "-bf",      "2",
                          "-g",       "250",
                          "-pix_fmt", "yuv420p",
                          "-c:a",     "aac"};
    if (headerFirst)
        arguments << "-movflags"
                  << "+faststart";
    if (!runFfmpeg(arguments << path))
        return false;
    using namespace CameraFixtures;
    const int type = 7;
    return appendNovatekTelemetry(path, type, novatekRecords(track(int(std::ceil(seconds)), start), type));
}

// The number a numbered clip's frame shows; -1 when it shows none (a column neither
// black nor white).
inline int numberIn(const QImage &frame)
{
    if (frame.isNull())
        return -1;
    int number = 0;
    for (int bit = 0; bit < numberBits; ++bit) {
        const int grey =
            qGray(frame.pixel(int(frame.width() * (bit + 0.5) / numberBits), int(frame.height() * 0.8)));
        if (grey > 60 && grey < 190)
            return -1;
        if (grey >= 190)
            number |= 1 << bit;
    }
    return number;
}

// The number a numbered clip's picture shows, read from the screen; -1 when the
// picture shows none (a column neither black nor white).
inline int shownNumber(QWidget *window, VideoWidget *picture)
{
    const QImage shot = screenShot(window);
    int number = 0;
    for (int bit = 0; bit < numberBits; ++bit) {
        const QPoint at = picture->mapTo(
            window, QPoint(int(picture->width() * (bit + 0.5) / numberBits), int(picture->height() * 0.8)));
        const int grey = qGray(shot.pixel(at));
        if (grey > 60 && grey < 190)
            return -1;
        if (grey >= 190)
            number |= 1 << bit;
    }
    return number;
}

// The numbered clips the seek suites step through, in `folder`: an 8-s file
// (20240705_130000_F.MP4) and a trip of two 6-s files (20240705_140000_F.MP4 and
// 20240705_140006_F.MP4, the second's pictures numbered from 1000).
inline bool makeNumberedFileAndTrip(const QDir &folder)
{
    const QDate day(2024, 7, 5);
    return makeNumberedClip(folder.filePath("20240705_130000_F.MP4"), 8, 0, QDateTime(day, QTime(13, 0))) &&
           makeNumberedClip(folder.filePath("20240705_140000_F.MP4"), 6, 0, QDateTime(day, QTime(14, 0))) &&
           makeNumberedClip(folder.filePath("20240705_140006_F.MP4"), 6, 1000,
                            QDateTime(day, QTime(14, 0, 6)));
}

} // namespace MainWindowTest
