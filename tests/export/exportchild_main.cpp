// export_child: a program that runs one export step and nothing else, for the tests
// that end a program in the middle of an export (tst_exportchild). It makes the work
// folder beside `output`, starts the transcoder named by its second argument (the
// fake transcoder, whose script comes from the environment) on a step that writes
// into the folder, and waits. The signals that ask a program to end cancel the
// export the way closing the main window does (the step stopped, the work folder
// removed) before it quits with code 0.
//
//     export_child <output path> <transcoder>

#include "exportworkfolder.h"
#include "ffmpeg_editor_p.h"
#include "ffmpegcommand.h"
#include "terminationsignals.h"

#include <QCoreApplication>
#include <QTimer>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: export_child <output path> <transcoder>\n");
        return 2;
    }
    ExportWorkFolder work;
    QString why;
    if (!work.create(args.at(1), &why)) {
        std::fprintf(stderr, "export_child: %s\n", qPrintable(why));
        return 2;
    }
    FFmpeg_editor_p runner;
    runner.setProgram(args.at(2));
    TerminationSignals terminationSignals;
    QObject::connect(&terminationSignals, &TerminationSignals::terminationRequested, &app, [&] {
        runner.cancel();
        work.remove();
        QCoreApplication::quit();
    });
    QObject::connect(&runner, &FFmpeg_editor_p::finished, &app, [] { QCoreApplication::exit(3); });
    QObject::connect(&runner, &FFmpeg_editor_p::stepFailed, &app, [] { QCoreApplication::exit(4); });
    runner.setIsInfo(false);
    QTimer::singleShot(0, &app, [&] {
        runner.start(QStringLiteral(" -i ") + FfmpegCommand::quotePath(args.at(1) + QStringLiteral(".in")) +
                         QLatin1Char(' '),
                     QStringLiteral("-ss 0 -t 60 -vcodec copy -acodec copy "), work.stagedOutput());
    });
    return app.exec();
}
