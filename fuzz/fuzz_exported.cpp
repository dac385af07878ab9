// libFuzzer target: arbitrary bytes as the block this program's export appends to a
// video, read back by DashcamInfo::getFileInfo_novatek_trim and converted into samples.
// Each input is tried as a file on its own (shorter than the reader's window: read whole)
// and behind 200 000 zero bytes (an input longer than 200 000 bytes then puts its start
// before the window, so the reader looks for the block's header further back). Beside a
// crash or a sanitizer report, the target fails an input whose reading takes more work
// than a small multiple of the file's bytes: a record search that starts over and over
// shows here long before it shows as time.

#include <QByteArray>
#include <QFile>
#include <QString>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

#include "dashcaminfo.h"

namespace {

QString scratch(const char *name)
{
    static const QString dir =
        QFile::exists(QStringLiteral("/dev/shm")) ? QStringLiteral("/dev/shm") : QStringLiteral("/tmp");
    return QStringLiteral("%1/zentrok-fuzz-exported-%2-%3").arg(dir).arg(getpid()).arg(QLatin1String(name));
}

void readBlock(const QString &path, const QByteArray &prefix, const QByteArray &bytes)
{
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(prefix) != prefix.size() ||
            f.write(bytes) != bytes.size())
            return;
    }
    DashcamInfo info;
    QVector<QByteArray> records;
    VideoInfoMap map;
    VideoInfoList samples;
    if (info.getFileInfo_novatek_trim(path, records))
        info.info2videoInfo_movatek_trim(records, map, samples);
    if (records.size() > DashcamInfo::maxSamples) {
        std::fprintf(stderr, "%d records, more than the limit\n", int(records.size()));
        std::abort();
    }
    const qint64 size = prefix.size() + bytes.size();
    if (info.examinedBytes > 10 * size + 4096) {
        std::fprintf(stderr, "%lld bytes examined for a file of %lld bytes\n",
                     static_cast<long long>(info.examinedBytes), static_cast<long long>(size));
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), int(size));
    static const QString path = scratch("block");
    static const bool cleanup = [] {
        std::atexit([] { QFile::remove(path); });
        return true;
    }();
    Q_UNUSED(cleanup);
    static const QByteArray zeros(200000, '\0');
    readBlock(path, QByteArray(), bytes);
    readBlock(path, zeros, bytes);
    return 0;
}
