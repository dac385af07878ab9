// update_child: a program that opens the update window, checks for a new version and,
// when one is offered, starts the installer's download, then waits; for the tests that
// end a program in the middle of a download (tst_formupdateapplication). The version
// link and the desktop come from the environment, as in the program; nothing is ever
// started. It ends by itself only when the download ends: 0 when it was placed, 3 on
// a network error, 4 on a save error, 5 when no update was offered.
//
//     update_child <public key, PEM text>

#include "filedownload.h"
#include "formupdateapplication.h"
#include "installerlauncher.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>

#include <cstdio>

namespace {

// Starts nothing: the placed installer only ends the program.
class NoLauncher : public InstallerLauncher
{
public:
    bool startInstaller(const QString &) override { return true; }
    void quitApplication(int code) override { QCoreApplication::exit(code); }
};

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: update_child <public key>\n");
        return 2;
    }
    FormUpdateApplication window;
    window.setPublicKey(args.at(1).toUtf8());
    window.setLauncher(std::make_unique<NoLauncher>());
    QPushButton *next = window.findChild<QPushButton *>(QStringLiteral("btn_next"));
    if (!next)
        return 2;
    FileDownload *download = window.downloader();
    // Next on the offer, once the version file has been read.
    QObject::connect(
        download, &FileDownload::downloaded, &app,
        [&window, next] {
            if (window.state() == UpdateAvailable && next->isEnabled())
                next->click();
            else if (window.state() != UpdateAvailable)
                QCoreApplication::exit(5);
        },
        Qt::QueuedConnection);
    QObject::connect(download, &FileDownload::downloadError, &app, [] { QCoreApplication::exit(3); });
    QObject::connect(download, &FileDownload::saveFileFailed, &app, [] { QCoreApplication::exit(4); });
    window.show();
    QTimer::singleShot(0, next, &QPushButton::click); // Next on the prompt: the check
    return app.exec();
}
