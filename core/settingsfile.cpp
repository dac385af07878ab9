#include "settingsfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QStringList>

#include "corelog.h"
#include "vexa_global.h"

namespace {

const QLatin1String kSection("Menu Parameter");
const char *const kKeys[] = {"Language", "Speed Unit", "Date", "Automatically", "DashcamLocationSecond"};
const int kExpectedCount = 5;
// A settings file holds five short lines; anything much larger is not ours
// and is read as holding nothing.
const qint64 kMaxFileSize = 1024 * 1024;

QString readSmallFile(QFile &file)
{
    if (file.size() > kMaxFileSize)
        return QString();
    return QString::fromUtf8(file.read(kMaxFileSize));
}

} // namespace

SettingsFile::SettingsFile(const QString &folder, const QString &factoryPath)
    : m_folder(folder.isEmpty() ? defaultFolder() : folder), m_factoryPath(factoryPath)
{
}

QString SettingsFile::defaultFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) +
           QStringLiteral("/ZENTROK VIDEO PLAYER");
}

QString SettingsFile::filePath() const
{
    return m_folder + QStringLiteral("/info.txt");
}

QString SettingsFile::brokenCopyPath() const
{
    return m_folder + QStringLiteral("/info.txt.broken");
}

bool SettingsFile::ensureFolder() const
{
    // The Documents folder itself may be missing on a fresh system.
    return QDir().mkpath(m_folder);
}

bool SettingsFile::readFactoryText(QString &text) const
{
    QFile factory(m_factoryPath);
    if (!factory.open(QIODevice::ReadOnly))
        return false;
    text = readSmallFile(factory);
    return true;
}

bool SettingsFile::checkStringisNumber(QString text)
{
    for (const QChar c : text) {
        if (c.unicode() < '0' || c.unicode() > '9')
            return false;
    }
    return true;
}

void SettingsFile::readSettingsText(const QString &text, QHash<QString, QString> &hash)
{
    QString section;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (QString line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        const QStringList cells = line.split(QLatin1Char('\t'));
        if (!cells.at(0).isEmpty())
            section = cells.at(0);
        if (section == kSection && cells.size() >= 3 && !cells.at(1).isEmpty())
            hash.insert(cells.at(1), cells.at(2));
    }
}

QHash<QString, QString> SettingsFile::loadParameter()
{
    ensureFolder();
    QHash<QString, QString> hash;

    QFile file(filePath());
    if (file.open(QIODevice::ReadOnly))
        readSettingsText(readSmallFile(file), hash);

    int count = 0;
    for (auto it = hash.cbegin(); it != hash.cend(); ++it) {
        if (!it.key().contains(QLatin1String("Language"))) {
            ++count;
        } else if (it.value().toInt() < VEXA_global::languageCount) {
            ++count;
        } else {
            qCDebug(lcCore).noquote() << QStringLiteral("info.txt stores language %1; the last one is %2.")
                                             .arg(it.value().toInt())
                                             .arg(VEXA_global::languageCount - 1);
        }
    }
    parameterCount = count;

    if (count != kExpectedCount) {
        QString factory;
        if (readFactoryText(factory))
            readSettingsText(factory, hash);
        else
            qCDebug(lcCore).noquote()
                << QStringLiteral("The factory settings %1 cannot be read.").arg(m_factoryPath);
    }
    return hash;
}

bool SettingsFile::isValidValue(const QString &key, const QString &value)
{
    if (!checkStringisNumber(value))
        return false;
    const int v = value.toInt();
    if (key == QLatin1String("Language"))
        return v < VEXA_global::languageCount;
    if (key == QLatin1String("Speed Unit") || key == QLatin1String("Automatically"))
        return v < 2;
    if (key == QLatin1String("DashcamLocationSecond"))
        return v < 8;
    return true;
}

void SettingsFile::saveFailure(const QString &why)
{
    qCWarning(lcCore).noquote() << QStringLiteral("The settings could not be saved: %1").arg(why);
    m_saveFailed = true;
    if (!m_failureTold)
        m_failureNoticePending = true;
}

bool SettingsFile::takeSaveFailureNotice()
{
    if (!m_failureNoticePending)
        return false;
    m_failureNoticePending = false;
    m_failureTold = true;
    return true;
}

void SettingsFile::setParameter(QHash<QString, QString> read)
{
    ensureFolder();
    const QString path = filePath();
    m_saveFailed = false;

    // The values read are checked and applied whether or not the file can be rewritten;
    // the file is written only when its text changes, and then replaced as a whole, so a
    // crash or a full disk never leaves a truncated settings file behind.
    QString text;
    QByteArray original;
    QFile current(path);
    const bool existed = current.exists();
    const qint64 originalSize = existed ? current.size() : 0;
    if (existed) {
        if (!current.open(QIODevice::ReadOnly)) {
            saveFailure(QStringLiteral("%1 cannot be read (%2).").arg(path, current.errorString()));
            return;
        }
        // A file much larger than five short lines is not ours: it is read as empty.
        if (originalSize <= kMaxFileSize)
            original = current.read(kMaxFileSize);
        text = QString::fromUtf8(original);
        current.close();
    }

    bool failed = false;
    QStringList keys = read.keys();
    keys.sort();
    for (const QString &key : qAsConst(keys)) {
        if (!checkStringisNumber(read.value(key))) {
            qCDebug(lcCore).noquote()
                << QStringLiteral("info.txt: the value of \"%1\" is not a number.").arg(key);
            failed = true;
            break;
        }
        if (!text.contains(key)) {
            qCDebug(lcCore).noquote()
                << QStringLiteral("info.txt (%1 bytes) has no \"%2\" setting.").arg(originalSize).arg(key);
            failed = true;
            break;
        }
    }
    if (read.size() != kExpectedCount || parameterCount != kExpectedCount) {
        qCDebug(lcCore).noquote() << QStringLiteral(
                                         "info.txt holds %1 valid settings of %2 read; %3 are expected.")
                                         .arg(parameterCount)
                                         .arg(read.size())
                                         .arg(kExpectedCount);
        failed = true;
    }

    if (VEXA_global::Parameter_Hash.isEmpty())
        VEXA_global::Parameter_Hash = read;

    if (!failed) {
        for (const char *k : kKeys) {
            const QString key = QLatin1String(k);
            if (!read.contains(key)) {
                failed = true;
                continue;
            }
            // The ranges apply to the stored values; a value that would be rejected on
            // the next start (one read from a repaired file and still held in memory) is
            // never written: the file keeps its own.
            const QString stored = read.value(key);
            if (!isValidValue(key, stored))
                failed = true;
            const QString wanted = VEXA_global::Parameter_Hash.value(key);
            if (!isValidValue(key, wanted))
                continue;
            const QString tab = QStringLiteral("\t");
            text.replace(key + tab + stored, key + tab + wanted);
        }
    }

    if (failed) {
        VEXA_global::Parameter_Hash = read;
        QString factory;
        if (readFactoryText(factory))
            text = factory;
        else
            qCDebug(lcCore).noquote()
                << QStringLiteral("The factory settings %1 cannot be read.").arg(m_factoryPath);
    }

    const QByteArray bytes = text.toUtf8();
    if (existed && originalSize == original.size() && bytes == original)
        return; // nothing changed: the file is not rewritten

    if (failed && originalSize > 0) {
        // Keep what the user had: the file itself moves aside (no copy that could fail
        // half-way); when it cannot, it stays as it is and nothing is written.
        const QString broken = brokenCopyPath();
        if (QFileInfo::exists(broken) && !QFile::remove(broken)) {
            saveFailure(QStringLiteral("%1 cannot be replaced; %2 is left as it is.").arg(broken, path));
            return;
        }
        QFile moved(path);
        if (!moved.rename(broken)) {
            saveFailure(QStringLiteral("%1 cannot be renamed to %2 (%3); it is left as it is.")
                            .arg(path, broken, moved.errorString()));
            return;
        }
    }

    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit())
        saveFailure(QStringLiteral("%1 cannot be written (%2).").arg(path, out.errorString()));
}
