#include "artwork.h"

#include <QFileInfo>
#include <QHash>
#include <QImageReader>

// Turns a picture name without extension into a path, then into a pixmap or icon. Both loaders go
// through artworkPath and answer its empty result with a null object. Only that lookup keeps
// state, a table of resource names already resolved.
QString artworkPath(const QString &base)
{
    if (base.isEmpty())
        return QString();
    // Compiled-in resources never change while the program runs: remember
    // what each name resolved to (main thread only, like all artwork use).
    const bool resource = base.startsWith(QLatin1Char(':'));
    static QHash<QString, QString> resolved;
    if (resource) {
        const auto it = resolved.constFind(base);
        if (it != resolved.constEnd())
            return it.value();
    }

    QString found;
    const QFileInfo plain(base);
    // A directory of that name does not count, so the suffixes are still tried.
    if (plain.exists() && plain.isFile()) {
        found = base;
    } else {
        static const char *const suffixes[] = {".svg", ".png", ".gif", ".ico", ".jpg"};
        for (const char *suffix : suffixes) {
            const QString candidate = base + QLatin1String(suffix);
            if (QFileInfo::exists(candidate)) {
                found = candidate;
                break;
            }
        }
    }
    // Misses are stored too, as an empty string, so an absent resource is probed only once.
    if (resource)
        resolved.insert(base, found);
    return found;
}

QPixmap artworkPixmap(const QString &base, const QSize &size)
{
    const QString path = artworkPath(base);
    if (path.isEmpty())
        return QPixmap();
    QImageReader reader(path);
    if (size.isValid() && !size.isEmpty()) {
        // The scaled size has to be set before read(); both branches ignore the aspect ratio.
        if (reader.supportsOption(QImageIOHandler::ScaledSize))
            reader.setScaledSize(size);
        else
            return QPixmap(path).scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    const QImage image = reader.read();
    return image.isNull() ? QPixmap() : QPixmap::fromImage(image);
}

QIcon artworkIcon(const QString &base)
{
    const QString path = artworkPath(base);
    return path.isEmpty() ? QIcon() : QIcon(path);
}
