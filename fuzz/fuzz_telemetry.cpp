// libFuzzer target: arbitrary bytes through camera-file recognition and every telemetry
// reader. Each input is tried as a file on its own (transport streams, head-of-file
// blocks) and behind 200 000 zero bytes (the tail windows of the other readers), and its
// lines and 188-byte pieces go straight into the record converters.

#include <QByteArray>
#include <QFile>
#include <QString>

#include <cstdint>
#include <cstdlib>
#include <unistd.h>

#include "dashcaminfo.h"

namespace {

QString scratch(const char *name)
{
    static const QString dir =
        QFile::exists(QStringLiteral("/dev/shm")) ? QStringLiteral("/dev/shm") : QStringLiteral("/tmp");
    return QStringLiteral("%1/zentrok-fuzz-%2-%3").arg(dir).arg(getpid()).arg(QLatin1String(name));
}

bool writeFile(const QString &path, const QByteArray &prefix, const QByteArray &bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return f.write(prefix) == prefix.size() && f.write(bytes) == bytes.size();
}

void readWhole(const QString &path)
{
    DashcamInfo info;
    VideoInfoMap map;
    VideoInfoList samples;
    QVector<QByteArray> records;
    QByteArray sep, marker, trailer;
    info.getVideoInfo(path, map, samples, records, &sep, &marker, &trailer, true);

    // Every reader on every input, whatever the file claims to be.
    for (int t : {DeviceNovatek, DevicePLNX604E, DevicePLNX605E, DeviceUnused10, DevicePLNX602,
                  DevicePLNX603E, DeviceNovatek5x}) {
        QByteArray table;
        records.clear();
        if (info.getFileInfo_novatek(DeviceType(t), path, table, records))
            info.info2videoInfo_novatek(DeviceType(t), records, map, samples);
    }
    for (bool head : {false, true}) {
        info.readFromHead = head;
        records.clear();
        if (info.getFileInfo_icatch(path, records, &sep, &marker, &trailer))
            info.info2videoInfo_icatch(head ? DeviceQ7 : DeviceICAT63, records, map, samples);
    }
    records.clear();
    if (info.getFileInfo_novatek_trim(path, records))
        info.info2videoInfo_movatek_trim(records, map, samples);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), int(size));

    static const QString plain = scratch("plain");
    static const QString padded = scratch("padded");
    static const bool cleanup = [] {
        std::atexit([] {
            QFile::remove(plain);
            QFile::remove(padded);
        });
        return true;
    }();
    Q_UNUSED(cleanup);
    static const QByteArray zeros(200000, '\0');
    if (writeFile(plain, QByteArray(), bytes))
        readWhole(plain);
    if (writeFile(padded, zeros, bytes))
        readWhole(padded);

    // Records and packets straight from the input.
    DashcamInfo info;
    const QList<QByteArray> lines = bytes.split('\n').mid(0, 64);
    QVector<QByteArray> records(lines.begin(), lines.end());
    VideoInfoMap map;
    VideoInfoList samples;
    info.info2videoInfo_novatek(DeviceNovatek, records, map, samples);
    info.info2videoInfo_novatek(DevicePLNX604E, records, map, samples);
    info.info2videoInfo_icatch(DeviceQ7, records, map, samples);
    info.info2videoInfo_icatch(DeviceK90, records, map, samples);
    info.info2videoInfo_movatek_trim(records, map, samples);
    QDateTime clock;
    for (int i = 0; i * 188 < bytes.size() && i < 64; ++i)
        info.info2videoInfo_tsFile(bytes.mid(i * 188, 188), i, clock, samples);
    return 0;
}
