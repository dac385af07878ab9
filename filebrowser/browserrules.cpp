/*
 * Decides what the file browser lists, how it words it and which folders it starts from, keeping
 * no state between calls. The path helpers drop trailing slashes, so that paths can be compared
 * and joined in one form. The mount lookup has a core that takes the user and the folder test as
 * arguments, and a wrapper that supplies the real ones. Interface texts come from the language
 * table first and from built-in English second.
 */
#include "browserrules.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringList>

#include <pwd.h>
#include <unistd.h>

#include "vexa_global.h"

namespace BrowserRules {

bool isListedVideoName(const QString &name)
{
    // Tested before the extensions, so a skipped text wins: "mydll.mp4" holds both "dll" and
    // ".mp4" and is refused.
    static const char *const skipped[] = {"dll", "ffmpeg.exe", "QtWebEngineProcess.exe"};
    for (const char *s : skipped) {
        if (name.contains(QLatin1String(s)))
            return false;
    }
    // Both spellings are listed because the search minds letter case: "clip.MP4" and "clip.mp4"
    // match, "clip.Mp4" does not.
    static const char *const extensions[] = {
        ".3GPP2",     ".3gpp2",     ".AVI",    ".avi",    ".FLV", ".flv", ".MPEG-1", ".mpeg-1",
        ".MPEG-2",    ".mpeg-2",    ".MPEG-4", ".mpeg-4", ".MPG", ".mpg", ".MPEG",   ".mpeg",
        ".QuickTime", ".quicktime", ".WMV",    ".wmv",    ".MOV", ".mov", ".MP4",    ".mp4",
        ".RM",        ".rm",        ".RMVB",   ".rmvb",   ".ASF", ".asf", ".TS",     ".ts",
    };
    for (const char *e : extensions) {
        if (name.contains(QLatin1String(e)))
            return true;
    }
    return false;
}

bool isDeploymentFolderName(const QString &name)
{
    static const QStringList names = {
        QStringLiteral("bearer"),       QStringLiteral("iconengines"),
        QStringLiteral("imageformats"), QStringLiteral("platforminputcontexts"),
        QStringLiteral("platforms"),    QStringLiteral("position"),
        QStringLiteral("printsupport"), QStringLiteral("qmltooling"),
        QStringLiteral("resources"),    QStringLiteral("scenegraph"),
        QStringLiteral("translations"),
    };
    return names.contains(name);
}

QString sizeText(qint64 bytes)
{
    // The integer division drops the remainder: 3670016 bytes are 3.5 times 1048576 and read
    // "3MB". Anything under 1048576 reads "0MB", as does a negative size.
    return QString::number(bytes < 0 ? 0 : bytes / 1048576) + QStringLiteral("MB");
}

QDateTime listedFileTime(const QDateTime &birth, const QDateTime &metadataChange, const QDateTime &modified)
{
    const QDateTime created = birth.isValid() ? birth : metadataChange;
    // A file modified on Monday and copied here on Friday is born on Friday, so Monday is
    // returned. Without a valid creation time, a valid modification time wins.
    if (modified.isValid() && (!created.isValid() || modified < created))
        return modified;
    return created;
}

QString mountRoot(const QString &user, const std::function<bool(const QString &)> &isDir)
{
    // An empty name would make the first probe "/media/" itself, so it goes straight to the
    // fallback.
    if (!user.isEmpty()) {
        const QString media = QStringLiteral("/media/") + user;
        if (isDir(media))
            return media;
        const QString runMedia = QStringLiteral("/run/media/") + user;
        if (isDir(runMedia))
            return runMedia;
    }
    return QStringLiteral("/media");
}

static QString currentUserName()
{
    if (const passwd *pw = getpwuid(getuid())) {
        if (pw->pw_name && *pw->pw_name)
            return QString::fromLocal8Bit(pw->pw_name);
    }
    QString name = qEnvironmentVariable("USER");
    if (name.isEmpty())
        name = qEnvironmentVariable("LOGNAME");
    return name;
}

QString mountRoot()
{
    return mountRoot(currentUserName(), [](const QString &p) { return QFileInfo(p).isDir(); });
}

static QString withoutTrailingSlash(QString path)
{
    // "/" keeps its one character, otherwise the root folder would become an empty path.
    while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    return path;
}

QString desktopPath()
{
    return withoutTrailingSlash(QStandardPaths::writableLocation(QStandardPaths::DesktopLocation));
}

QString homePath()
{
    return withoutTrailingSlash(QDir::homePath());
}

QString joinPath(const QString &folder, const QString &name)
{
    if (folder.endsWith(QLatin1Char('/')) || folder.endsWith(QLatin1Char('\\')))
        return folder + name;
    return folder + QLatin1Char('/') + name;
}

bool isSameOrBelow(const QString &path, const QString &root)
{
    if (root.isEmpty())
        return false;
    const QString r = withoutTrailingSlash(root);
    const QString p = withoutTrailingSlash(path);
    if (p == r)
        return true;
    // The added slash keeps "/home/user2" from counting as below "/home/user"; the root "/"
    // already ends in one and must not get a second.
    return p.startsWith(r.endsWith(QLatin1Char('/')) ? r : r + QLatin1Char('/'));
}

QString dialogText(int index)
{
    static const char *const english[] = {
        "", "Open File", "Select Save Folder", "Select Folder", "Select", "Open", "Cancel", "Desktop"};
    const QString text = VEXA_global::FileDialog_List.value(index);
    if (!text.isEmpty())
        return text;
    // The bounds test covers indexes outside the English list, which give an empty text.
    if (index >= 0 && index < int(sizeof english / sizeof english[0]))
        return QLatin1String(english[index]);
    return QString();
}

QString listText(int index)
{
    static const char *const english[] = {"",     "Add",  "Remove", "Group",    "Ungroup",
                                          "File", "Date", "Size",   "Duration", "Resolution"};
    const QString text = VEXA_global::List_List.value(index);
    if (!text.isEmpty())
        return text;
    if (index >= 0 && index < int(sizeof english / sizeof english[0]))
        return QLatin1String(english[index]);
    return QString();
}

} // namespace BrowserRules
