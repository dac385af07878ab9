#pragma once

#include <QPixmap>
#include <QProxyStyle>
#include <QSize>
#include <QString>

// The oldest toolkit run time the program accepts.
extern const char *const RequiredQtVersion;

// "major.minor.patch" as one number: major * 65536 + minor * 256 + patch.
// Sections that are missing or not numbers count 0.
int qtVersionNumber(const QString &version);

// True when the run-time version is at least the required one.
bool qtVersionAccepted(const QString &runtimeVersion, const QString &requiredVersion);

// The splash picture's size for a picture of the given natural size.
QSize splashSize(const QSize &pictureSize);

// The splash picture of an SVG resource, drawn at once at splashSize() of
// its natural size (a null picture when the resource cannot be read).
// Drawing it at that size costs a fifth of drawing it whole and scaling it.
QPixmap splashPicture(const QString &resource);

// The web engine (map page) refuses to start as root unless its sandbox is
// switched off. For root (isRoot) with no choice of the user's in the
// environment, switches it off (QTWEBENGINE_DISABLE_SANDBOX=1) and returns the
// one line that says so; otherwise changes nothing and returns an empty text.
// Call before the web engine starts.
QString disableWebEngineSandboxForRoot(bool isRoot);

// Whether the machine has a graphics device OpenGL can draw with: a render or
// card node under `deviceFolder` (/dev/dri), or NVIDIA's control device;
// false also when LIBGL_ALWAYS_SOFTWARE asks for software OpenGL.
bool graphicsDeviceAvailable(const QString &deviceFolder = QStringLiteral("/dev/dri"));

// Without a graphics device, OpenGL is drawn in software (Mesa's llvmpipe),
// and a window holding the map's web view is composed with it on every
// picture the players show: most of the program's processor time while both
// cameras play. There, the web view draws with Qt Quick's software renderer
// instead (QT_QUICK_BACKEND=software), which leaves the window to the raster
// painter. A value set by the user is kept. Returns whether it was set. Call
// before the application object exists.
bool useSoftwareCompositionWithoutGraphicsDevice(bool hasGraphicsDevice);

// Menu style: menu icons (the selection marks) are drawn 10 pixels square.
class MenuProxyStyle : public QProxyStyle
{
    Q_OBJECT

public:
    MenuProxyStyle() : QProxyStyle(nullptr) {}
    int pixelMetric(PixelMetric metric, const QStyleOption *option = nullptr,
                    const QWidget *widget = nullptr) const override;
};
