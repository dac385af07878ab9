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

// Menu style: menu icons (the selection marks) are drawn 10 pixels square.
class MenuProxyStyle : public QProxyStyle
{
    Q_OBJECT

public:
    MenuProxyStyle() : QProxyStyle(nullptr) {}
    int pixelMetric(PixelMetric metric, const QStyleOption *option = nullptr,
                    const QWidget *widget = nullptr) const override;
};
