#include <QApplication>
#include <QLabel>

#include "vexa_global.h"

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ZENTROK VIDEO PLAYER"));
    QFont font = VEXA_global::getGlobalFont(false);
    font.setPixelSize(14);
    QApplication::setFont(font);

    // The player's main window is assembled in later steps; until then this
    // window says so.
    QLabel window(QStringLiteral("ZENTROK VIDEO PLAYER\n\nThe player window is being built."));
    window.setAlignment(Qt::AlignCenter);
    window.setMinimumSize(WIDTH, HEIGHT);
    window.setStyleSheet(QStringLiteral("background:rgb(18,18,18); color:white;"));
    window.show();
    return app.exec();
}
