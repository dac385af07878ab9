#pragma once

// Camera files for the benchmarks that play a session of recordings: front
// and rear clips with Novatek telemetry, and many differently named files
// linked to them (every load is a file of its own, the disk holds a few).
// Needs the camerafixtures library.

#include "benchsupport.h"
#include "camerafixtures.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QStringList>

#include <unistd.h>

#include <cstdio>

namespace Bench {

// A clip as makeClip() makes it, with type-7 Novatek telemetry from `start`
// appended.
inline bool makeCameraClip(const QString &path, const QString &size, int seconds, const QString &bitrate,
                           const QDateTime &start)
{
    if (!makeClip(path, size, seconds, bitrate))
        return false;
    const int type = 7;
    return CameraFixtures::appendNovatekTelemetry(
        path, type, CameraFixtures::novatekRecords(CameraFixtures::track(seconds, start), type));
}

// Makes `pairs` front/rear clip pairs (1080p30 and 720p30, 12 s) in
// `clipFolder` and `files` front/rear files named by their recording time
// ("20261214_080000_F.MP4", 12 s apart) in `fileFolder`, hard links to the
// clips in turn. False when a clip or a link cannot be made.
inline bool makeCameraFiles(const QString &clipFolder, const QString &fileFolder, int pairs, int files,
                            QStringList *fronts, QStringList *rears)
{
    const QDateTime start(QDate(2026, 12, 14), QTime(8, 0, 0));
    QStringList frontClips, rearClips;
    for (int p = 0; p < pairs; ++p) {
        const QString front = QDir(clipFolder).filePath(QStringLiteral("clip%1_F.MP4").arg(p));
        const QString rear = QDir(clipFolder).filePath(QStringLiteral("clip%1_R.MP4").arg(p));
        std::printf("making clip pair %d of %d...\n", p + 1, pairs);
        std::fflush(stdout);
        if (!makeCameraClip(front, "1920x1080", 12, "8M", start.addSecs(p * 12)) ||
            !makeCameraClip(rear, "1280x720", 12, "4M", start.addSecs(p * 12)))
            return false;
        frontClips << front;
        rearClips << rear;
    }
    if (!QDir().mkpath(fileFolder))
        return false;
    for (int i = 0; i < files; ++i) {
        const QString stamp = start.addSecs(i * 12).toString(QStringLiteral("yyyyMMdd_hhmmss"));
        const QString front = QDir(fileFolder).filePath(stamp + QStringLiteral("_F.MP4"));
        const QString rear = QDir(fileFolder).filePath(stamp + QStringLiteral("_R.MP4"));
        if (::link(QFile::encodeName(frontClips.at(i % pairs)).constData(),
                   QFile::encodeName(front).constData()) ||
            ::link(QFile::encodeName(rearClips.at(i % pairs)).constData(),
                   QFile::encodeName(rear).constData()))
            return false;
        *fronts << front;
        *rears << rear;
    }
    return true;
}

} // namespace Bench
