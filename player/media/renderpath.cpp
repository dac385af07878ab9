#include "media/renderpath.h"

#include "media/medialog.h"

#include <QGuiApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>

#include <memory>

namespace media {

namespace {

// The renderer of a context of the global share group, or an empty text
// when no such context can be made current.
QByteArray openGlRenderer()
{
    QOpenGLContext *shared = QOpenGLContext::globalShareContext();
    if (!shared || !shared->isValid())
        return QByteArray();
    QOpenGLContext context;
    context.setShareContext(shared);
    context.setFormat(shared->format());
    QOffscreenSurface surface;
    surface.setFormat(shared->format());
    surface.create();
    if (!context.create() || !surface.isValid() || !context.makeCurrent(&surface))
        return QByteArray();
    const auto *name = reinterpret_cast<const char *>(context.functions()->glGetString(GL_RENDERER));
    QByteArray renderer = name ? QByteArray(name) : QByteArray("unknown");
    context.doneCurrent();
    return renderer;
}

bool isSoftwareRenderer(const QByteArray &renderer)
{
    const QByteArray r = renderer.toLower();
    return r.contains("llvmpipe") || r.contains("softpipe") || r.contains("swrast") || r.contains("software");
}

RenderPath choose()
{
    const QByteArray asked = qgetenv("ZENTROK_RENDER").trimmed().toLower();
    if (asked == "software" || asked == "sw" || asked == "raster") {
        qCDebug(lcMedia, "Pictures are drawn in software (ZENTROK_RENDER).");
        return RenderPath::Software;
    }
    const bool forced = asked == "opengl" || asked == "gl";
    if (!asked.isEmpty() && !forced)
        qCWarning(lcMedia, "ZENTROK_RENDER=%s is not a drawing path (opengl, software); choosing one.",
                  asked.constData());
    const QString platform = QGuiApplication::platformName();
    // The OpenGL widgets and the engine's renderer share their textures
    // through the application's global share group (Qt::AA_ShareOpenGLContexts,
    // which the program sets for its web engine).
    const QByteArray renderer = platform == QLatin1String("offscreen") || platform == QLatin1String("minimal")
                                    ? QByteArray()
                                    : openGlRenderer();
    if (renderer.isEmpty()) {
        if (forced)
            qCWarning(lcMedia, "The OpenGL drawing path was asked for, but no OpenGL context of the "
                               "application's share group can be made: pictures are drawn in software.");
        else
            qCDebug(lcMedia, "No OpenGL context: pictures are drawn in software.");
        return RenderPath::Software;
    }
    if (forced) {
        qCDebug(lcMedia, "Pictures are drawn with OpenGL (%s; ZENTROK_RENDER).", renderer.constData());
        return RenderPath::OpenGL;
    }
    // OpenGL in software costs more than the software path itself.
    if (isSoftwareRenderer(renderer)) {
        qCDebug(lcMedia, "OpenGL is drawn in software here (%s): pictures are drawn in software.",
                renderer.constData());
        return RenderPath::Software;
    }
    qCDebug(lcMedia, "Pictures are drawn with OpenGL (%s).", renderer.constData());
    return RenderPath::OpenGL;
}

} // namespace

RenderPath renderPath()
{
    static const RenderPath path = choose();
    return path;
}

} // namespace media
