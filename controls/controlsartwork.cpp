/*
 * Turns an extensionless artwork name into an existing path by probing the suffixes afresh on each
 * call.
 */
#include "controlsartwork.h"

#include <QFileInfo>

QString controlsArtworkPath(const QString &base)
{
    static const char *const suffixes[] = {".svg", ".png"};
    for (const char *suffix : suffixes) {
        const QString candidate = base + QLatin1String(suffix);
        if (QFileInfo::exists(candidate))
            return candidate;
    }
    return base;
}
