// zentrok-democard: writes a demo memory card (front and rear recordings of two
// trips, with telemetry) into a folder, so that every panel of the player can be
// tried without a camera.
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

#include "democard.h"

// Returns 2 for a wrong command line, 1 when writing the card fails and 0 on success. Results go
// to standard output and errors to standard error.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("zentrok-democard"));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Writes a demo memory card: DCIM/Movie with the front (_F) and rear (_R) files of two "
                       "trips, each two consecutive recordings with GPS and G-sensor telemetry."));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("folder"),
                                 QStringLiteral("The card folder (created when missing)."));
    const QCommandLineOption force(QStringLiteral("force"),
                                   QStringLiteral("Replace card files that exist already."));
    const QCommandLineOption seconds(QStringLiteral("seconds"),
                                     QStringLiteral("Length of each recording (default 25)."),
                                     QStringLiteral("n"), QStringLiteral("25"));
    // Has no default value in the parser, so isSet() decides below between the given day and
    // today; the fixed day in Options is always overwritten here.
    const QCommandLineOption date(QStringLiteral("date"), QStringLiteral("Day of the trips (default today)."),
                                  QStringLiteral("yyyy-MM-dd"));
    const QCommandLineOption ffmpeg(
        QStringLiteral("ffmpeg"),
        QStringLiteral("The ffmpeg program (default: next to this program, else PATH)."),
        QStringLiteral("path"));
    parser.addOptions({force, seconds, date, ffmpeg});
    // Handles --help and unknown options itself and ends the program in those cases.
    parser.process(app);

    QTextStream out(stdout), err(stderr);
    const QStringList args = parser.positionalArguments();
    if (args.size() != 1) {
        err << "usage: zentrok-democard [--force] [--seconds n] [--date yyyy-MM-dd] [--ffmpeg path] "
               "<folder>\n";
        return 2;
    }

    DemoCard::Options options;
    options.force = parser.isSet(force);
    // Empty when the option is absent, which makes write() search for the program.
    options.ffmpeg = parser.value(ffmpeg);
    bool numeric = false;
    // The flag tells text from numbers: "25s" gives 0 and false. The range is the one write()
    // enforces, tested here so that the message can name the option.
    options.clipSeconds = parser.value(seconds).toInt(&numeric);
    if (!numeric || options.clipSeconds < 1 || options.clipSeconds > 3600) {
        err << "zentrok-democard: --seconds takes a number from 1 to 3600\n";
        return 2;
    }
    // A day that does not exist, such as 2026-02-30, parses to an invalid date and is refused by
    // the next test.
    options.date =
        parser.isSet(date) ? QDate::fromString(parser.value(date), Qt::ISODate) : QDate::currentDate();
    if (!options.date.isValid()) {
        err << "zentrok-democard: --date takes a date such as 2026-12-14\n";
        return 2;
    }

    // Flushed per file so that each line appears when its file is done, as encoding can take long.
    const DemoCard::Result result = DemoCard::write(args.first(), options, [&out](const QString &path) {
        out << "wrote " << path << "\n";
        out.flush();
    });
    if (!result.ok) {
        err << "zentrok-democard: " << result.error << "\n";
        return 1;
    }
    out << "demo card ready: " << result.written.size() << " files in " << args.first() << "\n";
    return 0;
}
