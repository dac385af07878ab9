/*
 * Finds the ffmpeg executable anew on each call, preferring a copy in the program's folder to one
 * on PATH.
 */
#include "transcoder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace Transcoder {

QString ffmpegPath(const QString &programDir)
{
    QString dir = programDir;
    // applicationDirPath() needs an application object; without one an empty programDir leaves
    // only PATH.
    if (dir.isEmpty() && QCoreApplication::instance())
        dir = QCoreApplication::applicationDirPath();
    if (!dir.isEmpty()) {
        const QFileInfo next(QDir(dir).filePath(QStringLiteral("ffmpeg")));
        if (next.isFile() && next.isExecutable())
            return next.absoluteFilePath();
    }
    return QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
}

} // namespace Transcoder
