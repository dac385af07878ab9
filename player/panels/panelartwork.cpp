/*
 * Looks for a picture under the given name first, then with .svg and .png added, so vector artwork
 * wins over raster.
 */
#include "panelartwork.h"

#include <QFileInfo>

QString panelArtworkFile(const QString &path)
{
    if (path.isEmpty())
        return path;
    if (QFileInfo::exists(path) && QFileInfo(path).isFile())
        return path;
    for (const char *suffix : {".svg", ".png"}) {
        const QString candidate = path + QLatin1String(suffix);
        if (QFileInfo::exists(candidate))
            return candidate;
    }
    return path;
}
