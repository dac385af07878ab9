/*
 * Checks and display texts for exporting a video, free of widgets and of stored state. The path
 * checks build on one another: outputPathProblem demands an absolute path, then a file name, then
 * hands the folder to outputFolderProblem, and gives back the first problem as a sentence.
 * outputNameProblem looks at the ending alone and is not called by the others. From these checks
 * an empty string means that nothing was found wrong. The remaining functions turn values into
 * text to show.
 */
#include "formdialogrules.h"

#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QTemporaryFile>

// The word is inserted after toString(), because letters such as the "d" in "EditVideo" would be
// read as date fields if they stood in the format.
QString editOutputFileName(const QDateTime &when, int index)
{
    return when.toString(QStringLiteral("yyyyMMddhhmmss_%1_%2"))
               .arg(QStringLiteral("EditVideo"), QString::asprintf("%03u", unsigned(index))) +
           QStringLiteral(".mov");
}

bool isAbsoluteOutputPath(const QString &path)
{
    return !path.startsWith(QLatin1Char(':')) && QDir::isAbsolutePath(path);
}

QString outputFolderProblem(const QString &folder)
{
    const QFileInfo info(folder);
    if (!info.exists())
        return QStringLiteral("The folder %1 does not exist.").arg(QDir::toNativeSeparators(folder));
    if (!info.isDir())
        return QStringLiteral("%1 is not a folder.").arg(QDir::toNativeSeparators(folder));
    // The permission bits do not tell it all (a read-only mount, a special file system):
    // a file is made there and removed again.
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral(".zentrok-write-check-XXXXXX")));
    if (!probe.open())
        return QStringLiteral("The folder %1 cannot be written.").arg(QDir::toNativeSeparators(folder));
    return QString();
}

QString outputPathProblem(const QString &path, QString *named)
{
    // Cleared first, so that the early returns below leave no folder from an earlier call.
    if (named)
        named->clear();
    if (!isAbsoluteOutputPath(path))
        return QStringLiteral("Give the full path of the video, beginning with \"/\".");
    const QFileInfo target(path);
    // A path that ends in a slash, such as "/videos/", has an empty file name.
    if (target.fileName().isEmpty())
        return QStringLiteral("The path names no file.");
    const QString problem = outputFolderProblem(target.absolutePath());
    // Each of its sentences names the folder.
    if (named && !problem.isEmpty())
        *named = QDir::toNativeSeparators(target.absolutePath());
    return problem;
}

QString outputNameProblem(const QString &path, const QStringList &endings)
{
    const QString name = QFileInfo(path).fileName();
    for (const QString &ending : endings) {
        // The size test refuses a name that is nothing but an ending: ".mov" fails, "a.MOV"
        // passes.
        if (name.size() > ending.size() && name.endsWith(ending, Qt::CaseInsensitive))
            return QString();
    }
    return QStringLiteral("The file name needs one of the endings %1.")
        .arg(endings.join(QStringLiteral(", ")));
}

QString causeSentence(const QString &why)
{
    QString sentence = why.trimmed();
    if (sentence.isEmpty())
        return sentence;
    // The transcoder's name is written as it is called.
    if (!sentence.startsWith(QLatin1String("ffmpeg")))
        sentence[0] = sentence.at(0).toUpper();
    static const QString stops = QStringLiteral(".!?\u3002\uff01\uff1f");
    if (stops.contains(sentence.back()))
        return sentence;
    // A sentence in Chinese (or one that ends in a wide character) ends in a wide full stop.
    sentence += sentence.back().unicode() >= 0x2e80 ? QChar(0x3002) : QChar(QLatin1Char('.'));
    return sentence;
}

QString fittedToLines(const QFontMetrics &metrics, int width, int lines, const QString &part,
                      const std::function<QString(const QString &)> &compose, bool *shortened)
{
    const auto fits = [&](const QString &text) {
        const QRect needed = metrics.boundingRect(QRect(0, 0, width, 1 << 24),
                                                  Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text);
        return needed.width() <= width && needed.height() <= lines * metrics.lineSpacing();
    };
    const QString whole = compose(part);
    if (shortened)
        *shortened = false;
    if (part.isEmpty() || fits(whole))
        return whole;
    if (shortened)
        *shortened = true;
    const auto kept = [&](int count) {
        return compose(part.left(count / 2) + QChar(0x2026) + part.right(count - count / 2));
    };
    int fitting = 0; // the most characters of the part kept that fit
    // The whole part has failed already, so its size is the upper bound. Each round halves the
    // gap: of 10 characters, count 5 is tried first and keeps 2 at the start and 3 at the end. If
    // no count fits, fitting stays 0 and the bare ellipsis is returned untested.
    int tooMany = part.size();
    while (tooMany - fitting > 1) {
        const int count = (fitting + tooMany) / 2;
        if (fits(kept(count)))
            fitting = count;
        else
            tooMany = count;
    }
    return kept(fitting);
}

QString bodyMassIndexText(int heightFt, int heightIn, int weightLb)
{
    const int inches = 12 * heightFt + heightIn;
    if (inches == 0)
        return QString();
    const double H = double(float(inches));
    const double W = double(float(weightLb));
    // Kilograms divided by square metres: 5 ft 10 in and 165 lb are 70 inches (1.778 m) and 74.84
    // kg, which gives "23.7".
    const double bmi = (W * 0.453592) / ((((H * 2.54) / 100) * H * 2.54) / 100);
    return QString::number(bmi, 'f', 1);
}
