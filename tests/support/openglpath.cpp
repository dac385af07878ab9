// Linked into a second build of a test: puts the video pictures on the OpenGL
// drawing path. Runs before main(), as the program's main() sets the share
// group before the application object exists.
#include <QCoreApplication>

namespace {

struct OpenGlPath {
    OpenGlPath()
    {
        QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts, true);
        qputenv("ZENTROK_RENDER", "opengl");
    }
} openGlPath;

} // namespace
