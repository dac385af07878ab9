// zentrok-helppictures: draws the help window's instruction pictures
// (instruction_<code>.jpg, one per language) from the player's own windows.
// It writes the demo card, opens the main window on it, adds the card's files
// through the Add browser, plays the first drive with the rear camera in the
// inset, stops the film at 0:20 and grabs the browser, the main window, edit
// mode, a grouped selection and the Share menu in every language; then it lays
// out each picture (three sections at the offsets of the help window's table)
// with numbered marks and the texts of texts.tsv. See docs/help.md.
#include "capture.h"
#include "compose.h"
#include "democard.h"
#include "formfaq.h"
#include "languagetable.h"
#include "media/player.h"
#include "media/videooutput.h"
#include "vexa_global.h"

#include <QApplication>
#include <QBuffer>
#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QImageWriter>
#include <QSaveFile>
#include <QTextStream>

namespace {

const char *const languageCodes[] = {"en", "de", "fr", "nl", "it", "es", "pt", "ru", "pl", "cs", "ro"};

// The picture as JPEG at the highest quality from `quality` down that keeps it
// within `limit` bytes (never below 15: text on the flat page stays legible).
QByteArray encode(const QImage &image, int quality, int limit, int &used)
{
    QByteArray bytes;
    for (used = quality; used >= 15; --used) {
        bytes.clear();
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, "jpeg");
        writer.setQuality(used);
        writer.setOptimizedWrite(true);
        writer.setProgressiveScanWrite(true);
        writer.write(image);
        if (bytes.size() <= limit)
            break;
    }
    return bytes;
}

void prepareEnvironment(const QString &work)
{
    // Headless, with the web view rendering in software, and a home folder of
    // the tool's own so the browser shows the same places on every machine.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_QUICK_BACKEND", "software");
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu");
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    qputenv("ZENTROK_MPV_AO", "null"); // no sound device needed
    qputenv("HOME", QFile::encodeName(work + QStringLiteral("/home")));
    qputenv("USER", "driver");
    qunsetenv("XDG_CONFIG_HOME");
    qunsetenv("XDG_DESKTOP_DIR");
    QDir().mkpath(work + QStringLiteral("/home/Desktop"));
}

} // namespace

int main(int argc, char *argv[])
{
    // Options are read before the application exists: the environment must
    // be set first.
    QString work = QStringLiteral("/tmp/zentrok-helppictures");
    for (int i = 1; i + 1 < argc; ++i)
        if (QLatin1String(argv[i]) == QLatin1String("--work"))
            work = QString::fromLocal8Bit(argv[i + 1]);
    work = QDir::cleanPath(QDir::current().absoluteFilePath(work));
    prepareEnvironment(work);

    QApplication::setAttribute(Qt::AA_ShareOpenGLContexts, true);
    QFont appFont = VEXA_global::getGlobalFont(false);
    appFont.setPixelSize(14);
    QApplication::setFont(appFont);
    media::registerRenderers();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("zentrok-helppictures"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Draws the help window's instruction pictures."));
    parser.addHelpOption();
    const QCommandLineOption outOption(QStringLiteral("out"), QStringLiteral("Folder of the pictures."),
                                       QStringLiteral("folder"), QStringLiteral("."));
    const QCommandLineOption workOption(QStringLiteral("work"),
                                        QStringLiteral("Working folder (demo card, settings, home folder)."),
                                        QStringLiteral("folder"), work);
    const QCommandLineOption onlyOption(QStringLiteral("only"),
                                        QStringLiteral("Languages to draw, e.g. en,de (default: all)."),
                                        QStringLiteral("codes"));
    const QCommandLineOption qualityOption(QStringLiteral("quality"),
                                           QStringLiteral("Highest JPEG quality (90)."), QStringLiteral("n"),
                                           QStringLiteral("90"));
    const QCommandLineOption limitOption(QStringLiteral("limit"),
                                         QStringLiteral("Largest picture file in KiB (195)."),
                                         QStringLiteral("n"), QStringLiteral("195"));
    const QCommandLineOption pngOption(QStringLiteral("png"),
                                       QStringLiteral("Also write lossless copies into this folder."),
                                       QStringLiteral("folder"));
    const QCommandLineOption ffmpegOption(QStringLiteral("ffmpeg"), QStringLiteral("The ffmpeg program."),
                                          QStringLiteral("path"));
    parser.addOptions(
        {outOption, workOption, onlyOption, qualityOption, limitOption, pngOption, ffmpegOption});
    parser.process(app);

    QTextStream out(stdout), err(stderr);
    const QString outFolder = QDir(parser.value(outOption)).absolutePath();
    QStringList only = parser.value(onlyOption).split(QLatin1Char(','), Qt::SkipEmptyParts);

    HelpTexts texts;
    if (!texts.load(QStringLiteral(":/helppictures/texts.tsv"))) {
        err << "zentrok-helppictures: the picture texts cannot be read\n";
        return 1;
    }
    for (const QString &gap : texts.missing())
        err << "zentrok-helppictures: no translation, English used: " << gap << "\n";

    // The demo card on the tool's Desktop, kept between runs so that the
    // browser's file dates (the files' creation times) stay the same.
    const QString card = work + QStringLiteral("/home/Desktop/DASHCAM");
    DemoCard::Options cardOptions;
    cardOptions.date = QDate(2026, 5, 16);
    cardOptions.ffmpeg = parser.value(ffmpegOption);
    if (cardOptions.ffmpeg.isEmpty())
        cardOptions.ffmpeg = DemoCard::findFfmpeg(QCoreApplication::applicationDirPath());
    bool complete = true;
    for (const QString &name : DemoCard::fileNames(cardOptions))
        complete = complete && QFile::exists(card + QLatin1Char('/') + name);
    if (!complete) {
        out << "writing the demo card into " << card << "\n";
        out.flush();
        cardOptions.force = true;
        const DemoCard::Result result = DemoCard::write(card, cardOptions);
        if (!result.ok) {
            err << "zentrok-helppictures: " << result.error << "\n";
            return 1;
        }
    }

    int failures = 0;
    {
        HelpCapture capture(card, work);
        if (!capture.start()) {
            err << "zentrok-helppictures: " << capture.error() << "\n";
            return 1;
        }
        QDir().mkpath(outFolder);
        for (int lang = 0; lang < int(sizeof languageCodes / sizeof *languageCodes); ++lang) {
            const QString code = QLatin1String(languageCodes[lang]);
            if (!only.isEmpty() && !only.contains(code))
                continue;
            Captures captures;
            if (!capture.capture(lang, captures)) {
                err << "zentrok-helppictures: " << code << ": " << capture.error() << "\n";
                ++failures;
                continue;
            }
            const FormFAQ::Section section = FormFAQ::sectionOf(lang);
            PictureLayout layout;
            layout.offset2 = section.offset2;
            layout.offset3 = section.offset3;
            texts.setLanguage(lang);
            QImage picture;
            QString problem;
            const bool fits = composePicture(captures, texts, layout, picture, problem);
            if (parser.isSet(pngOption)) { // written even when it does not fit, to show why
                QDir().mkpath(parser.value(pngOption));
                picture.save(
                    QDir(parser.value(pngOption)).filePath(QStringLiteral("instruction_%1.png").arg(code)));
            }
            if (!fits) {
                err << "zentrok-helppictures: " << code << ": " << problem << "\n";
                ++failures;
                continue;
            }
            int quality = 0;
            const QByteArray bytes = encode(picture, parser.value(qualityOption).toInt(),
                                            parser.value(limitOption).toInt() * 1024, quality);
            QSaveFile file(QDir(outFolder).filePath(section.picture));
            if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
                err << "zentrok-helppictures: cannot write " << file.fileName() << "\n";
                ++failures;
                continue;
            }
            out << "wrote " << file.fileName() << " (" << bytes.size() / 1024 << " KiB, quality " << quality
                << ")\n";
            out.flush();
        }
    }
    return failures ? 1 : 0;
}
