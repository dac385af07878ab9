// Linked into the tests that run a second time on the OpenGL drawing path of the
// video pictures; that run sets ZENTROK_RENDER=opengl. The path draws through the
// application's share group, which must be set before the application object exists
// (the program's main() sets it first thing): this runs before main().
#include <QCoreApplication>

namespace {

struct OpenGlPath {
    OpenGlPath()
    {
        if (qgetenv("ZENTROK_RENDER").trimmed().toLower() == "opengl")
            QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts, true);
    }
} openGlPath;

} // namespace
