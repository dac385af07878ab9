/*
 * Settles what has to be known while the program starts: whether the Qt run time is new enough,
 * what the splash shows, and which environment switches the machine or user calls for. The
 * functions keep no state of their own; the two switches are written to the process environment,
 * where Qt looks them up later. graphicsDeviceAvailable() supplies the answer that
 * useSoftwareCompositionWithoutGraphicsDevice() takes as its argument.
 */
#include "startup.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QStringList>
#include <QSvgRenderer>
#include <QtGlobal>

// The toolkit the program was built against: an older run time may lack what
// the build relies on.
const char *const RequiredQtVersion = QT_VERSION_STR;

int qtVersionNumber(const QString &version)
{
    const QStringList parts = version.split(QLatin1Char('.'));
    int number = 0;
    for (int i = 0; i < 3; ++i) {
        bool ok = false;
        const int value = i < parts.size() ? parts.at(i).toInt(&ok, 10) : 0;
        // "5.15.2" gives 5, then 1295, then 331522. Numbers compare in version order only while
        // the minor and patch sections stay below 256.
        number = number * 256 + (ok ? value : 0);
    }
    return number;
}

bool qtVersionAccepted(const QString &runtimeVersion, const QString &requiredVersion)
{
    return qtVersionNumber(runtimeVersion) >= qtVersionNumber(requiredVersion);
}

QSize splashSize(const QSize &pictureSize)
{
    return QSize(int(pictureSize.width() * 0.6), int(pictureSize.height() * 0.6));
}

QPixmap splashPicture(const QString &resource)
{
    QSvgRenderer svg(resource);
    if (!svg.isValid())
        return QPixmap();
    // Sizes truncate, so a side of 1 becomes 0 and the pixmap is null.
    QPixmap picture(splashSize(svg.defaultSize()));
    if (picture.isNull())
        return picture;
    // A new pixmap's pixels are undefined until filled.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    svg.render(&painter);
    return picture;
}

QString disableWebEngineSandboxForRoot(bool isRoot)
{
    const char *const name = "QTWEBENGINE_DISABLE_SANDBOX";
    if (!isRoot || qEnvironmentVariableIsSet(name))
        return QString();
    qputenv(name, "1");
    return QStringLiteral("Running as root: the map's web engine runs without its sandbox "
                          "(QTWEBENGINE_DISABLE_SANDBOX=1).");
}

bool graphicsDeviceAvailable(const QString &deviceFolder)
{
    // Unset or non-numeric text reads as 0 and does not count as a request.
    if (qEnvironmentVariableIntValue("LIBGL_ALWAYS_SOFTWARE") != 0)
        return false;
    const QDir devices(deviceFolder);
    // Device nodes are not regular files; without QDir::System they would not be listed.
    if (!devices.entryList({QStringLiteral("renderD*"), QStringLiteral("card*")}, QDir::System | QDir::Files)
             .isEmpty())
        return true;
    return QFileInfo::exists(QStringLiteral("/dev/nvidiactl"));
}

bool useSoftwareCompositionWithoutGraphicsDevice(bool hasGraphicsDevice)
{
    const char *const name = "QT_QUICK_BACKEND";
    // A variable set to an empty value also counts as set.
    if (hasGraphicsDevice || qEnvironmentVariableIsSet(name))
        return false;
    qputenv(name, "software");
    return true;
}

int MenuProxyStyle::pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const
{
    if (metric == QStyle::PM_SmallIconSize)
        return 10;
    return QProxyStyle::pixelMetric(metric, option, widget);
}
