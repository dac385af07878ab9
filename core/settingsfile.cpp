#include "settingsfile.h"

#include <QDir>
#include <QFile>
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
            qCDebug(lcCore).noquote()
                << QStringLiteral("language-> ") + it.value()
                << QStringLiteral("max = ") + QString::number(VEXA_global::languageCount);
        }
    }
    parameterCount = count;

    if (count != kExpectedCount) {
        QString factory;
        if (readFactoryText(factory))
            readSettingsText(factory, hash);
        else
            qCDebug(lcCore).noquote() << "cannot open Factory parameter";
    }
    return hash;
}

void SettingsFile::setParameter(QHash<QString, QString> read)
{
    ensureFolder();
    const QString path = filePath();

    // The file is replaced as a whole when the new text is complete, so a
    // crash or a full disk never leaves a truncated settings file behind.
    QString text;
    QFile current(path);
    const bool existed = current.exists();
    const bool hadContent = existed && current.size() > 0;
    if (existed) {
        if (!current.open(QIODevice::ReadOnly)) {
            qCDebug(lcCore).noquote() << "cannot open info.txt ";
            return;
        }
        text = readSmallFile(current);
        current.close();
    }
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly)) {
        qCDebug(lcCore).noquote() << "cannot open info.txt ";
        return;
    }
    const QString original = text;

    bool failed = false;
    QStringList keys = read.keys();
    keys.sort();
    for (const QString &key : qAsConst(keys)) {
        if (!checkStringisNumber(read.value(key))) {
            qCDebug(lcCore).noquote() << "not a number";
            failed = true;
            break;
        }
        if (!text.contains(key)) {
            qCDebug(lcCore).noquote()
                << QStringLiteral("not a key ") + text + QStringLiteral(" it.key() ") + key;
            failed = true;
            break;
        }
    }
    if (read.size() != kExpectedCount || parameterCount != kExpectedCount) {
        qCDebug(lcCore).noquote() << "parameterCount != parameterMaxCount";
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
            // The ranges apply to the stored values, never to the new ones.
            const QString stored = read.value(key);
            const int value = stored.toInt();
            if ((key == QLatin1String("Language") && value >= VEXA_global::languageCount) ||
                (key == QLatin1String("Speed Unit") && value >= 2) ||
                (key == QLatin1String("Automatically") && value >= 2) ||
                (key == QLatin1String("DashcamLocationSecond") && value >= 8))
                failed = true;
            const QString tab = QStringLiteral("\t");
            text.replace(key + tab + stored, key + tab + VEXA_global::Parameter_Hash.value(key));
        }
    }

    if (failed) {
        VEXA_global::Parameter_Hash = read;
        QString factory;
        if (readFactoryText(factory))
            text = factory;
        else
            qCDebug(lcCore).noquote() << "cannot open Factory parameter";
        // Keep what the user had, unless it was empty or is written again.
        if (hadContent && original != text) {
            QFile::remove(brokenCopyPath());
            QFile::copy(path, brokenCopyPath());
        }
    }

    out.write(text.toUtf8());
    if (!out.commit())
        qCDebug(lcCore).noquote() << "cannot open info.txt ";
}
