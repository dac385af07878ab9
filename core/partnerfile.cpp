/*
 * Derives the other camera's path by trying the mark pairs in table order.
 */
#include "partnerfile.h"

QString partnerFilePath(const QString &path, bool dottedMark)
{
    static const char *const marks[4][2] = {{"_F", "_R"}, {"_f", "_r"}, {"_R", "_F"}, {"_r", "_f"}};

    // Without a slash lastIndexOf() gives -1, so nameStart is 0 and the whole path counts as the
    // name.
    const int nameStart = path.lastIndexOf(QLatin1Char('/')) + 1;
    QString name = path.mid(nameStart);
    for (const auto &mark : marks) {
        const QString from = QLatin1String(mark[0]);
        const QString probe = dottedMark ? from + QLatin1Char('.') : from;
        if (name.contains(probe)) {
            name.replace(from, QLatin1String(mark[1]));
            return path.left(nameStart) + name;
        }
    }
    return QString();
}
