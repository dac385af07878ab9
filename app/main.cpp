#include "mainwindow.h"
#include "media/player.h"
#include "media/processmemory.h"
#include "media/videooutput.h"
#include "startup.h"
#include "terminationsignals.h"
#include "vexa_global.h"

#include <QApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <QPixmap>
#include <QSplashScreen>
#include <QTimer>
#include <QtGlobal>

#include <clocale>
#include <cstdio>
#include <unistd.h>

int main(int argc, char *argv[])
{
    // Before any thread exists: the media engine's threads share two malloc
    // arenas, so that a long session's memory stays flat.
    media::boundMallocArenas();
    // No graphics card: the map's web view draws without OpenGL, so that the
    // window is not composed by OpenGL drawn in software on every picture.
    useSoftwareCompositionWithoutGraphicsDevice(graphicsDeviceAvailable());
    const QString rootNote = disableWebEngineSandboxForRoot(geteuid() == 0);
    if (!rootNote.isEmpty())
        std::fprintf(stderr, "%s\n", qPrintable(rootNote));

    const QString required = QString::fromLatin1(RequiredQtVersion);
    const QString runtime = QString::fromLatin1(qVersion());
    if (!qtVersionAccepted(runtime, required)) {
        QApplication app(argc, argv);
        const QString message =
            QApplication::translate("main", "Executable '%1' requires Qt %2, found Qt %3.")
                .arg(QApplication::applicationName(), required, runtime);
        QMessageBox::critical(nullptr, QApplication::translate("main", "Incompatible Qt Library Error"),
                              message, QMessageBox::Abort);
        qFatal("%s", qPrintable(message));
    }

    QApplication::setAttribute(Qt::AA_EnableHighDpiScaling, true);
    // The map page's web view shares its OpenGL contexts with the rest.
    QApplication::setAttribute(Qt::AA_ShareOpenGLContexts, true);
    QFont font = VEXA_global::getGlobalFont(false);
    font.setStyleHint(QFont::Monospace, QFont::PreferDefault);
    font.setPixelSize(14);
    QApplication::setFont(font);
    media::registerRenderers();

    QApplication app(argc, argv);
    // The media engine reads and writes numbers the C way; the application
    // object has just put the user's locale in place for everything. Set once
    // here, before the web engine and the players start their threads.
    std::setlocale(LC_NUMERIC, "C");
    QApplication::setStyle(new MenuProxyStyle);

    QSplashScreen splash(splashPicture(QStringLiteral(":/image/ZTK_LaunchImage-01.svg")));
    const QRect place = splash.geometry();
    splash.setGeometry(place.x(), place.y() - 24, place.width(), place.height());
    splash.show();
    app.processEvents();

    MainWindow window;
    QApplication::setOrganizationName(QString());
    QApplication::setApplicationName(QStringLiteral("ZENTROK VIDEO PLAYER"));
    window.setWindowIcon(QIcon(QStringLiteral(":/image/ZENTROK_logo.ico")));
    window.show();
    splash.finish(&window);
    // SIGTERM and its kind end the program as closing the window does: a running
    // export is cancelled and leaves nothing behind.
    TerminationSignals terminationSignals;
    QObject::connect(&terminationSignals, &TerminationSignals::terminationRequested, &window, [&window] {
        window.close();
        QApplication::quit();
    });
    // The media engine's libraries load while the window paints, so that the
    // first file opens without that wait.
    QTimer::singleShot(0, [] { media::preloadEngine(); });
    return app.exec();
}
