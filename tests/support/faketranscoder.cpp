/*
 * Hands a script to child processes through this process's environment and reads back what they
 * leave on disk: a run count beside the script and NUL-terminated arguments.
 */
#include "faketranscoder.h"

#include <QFile>

namespace FakeTranscoder {

QString program()
{
    return QStringLiteral(FAKE_TRANSCODER_PATH);
}

const char *scriptVariable()
{
    return "ZENTROK_FAKE_TRANSCODER_SCRIPT";
}

Script::Script(const QString &path) : m_path(path) {}

Script::~Script()
{
    // Clears the variable whichever Script set it last, so lifetimes must not overlap.
    qunsetenv(scriptVariable());
}

bool Script::write(const QString &text)
{
    // A leftover count of 3 would make the next run number 4 and skip a "[run 1]" section.
    QFile::remove(m_path + QStringLiteral(".runs"));
    QFile f(m_path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    const QByteArray bytes = text.toUtf8();
    if (f.write(bytes) != bytes.size())
        return false;
    // Flushes buffered text before a child can read it.
    f.close();
    return qputenv(scriptVariable(), QFile::encodeName(m_path));
}

int Script::runs() const
{
    QFile f(m_path + QStringLiteral(".runs"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    return f.readAll().trimmed().toInt();
}

QStringList readArgv(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QByteArray bytes = f.readAll();
    QStringList out;
    int from = 0;
    for (int i = 0; i < bytes.size(); ++i) {
        // "-i\0a b\0" yields "-i" and "a b"; empty arguments are kept, bytes after the last NUL
        // dropped.
        if (bytes.at(i) == '\0') {
            out.append(QFile::decodeName(bytes.mid(from, i - from)));
            from = i + 1;
        }
    }
    return out;
}

} // namespace FakeTranscoder
