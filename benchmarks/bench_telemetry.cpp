// Times DashcamInfo::getVideoInfo on large camera files, warm (from the page cache),
// median of several runs:
//  - 1 GiB sparse Novatek files with one hour of records (one per second): type 19 (a
//    chunk-offset box) and type 7 (whose 28 800-byte table behind the model tag pushes
//    the tag out of the last 10 000 bytes, so recognition looks further back),
//  - 1 GiB sparse iCatch and exported-block files (as many records as their window holds),
//  - a crafted exported block of 1 MB whose separator never comes back, behind 100 000
//    short lines (each line once made the record search start over from the block's start),
//  - a 300 MB transport stream with one telemetry packet per second.
// Usage: bench_telemetry [folder for the files] [runs] [only: part of a file's name, e.g. Novatek]

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <ctime>

#include "camerafixtures.h"
#include "dashcaminfo.h"

using namespace CameraFixtures;

namespace {

const qint64 GiB = 1024LL * 1024 * 1024;

struct Timing {
    double medianMs;    // wall clock
    double medianCpuMs; // CPU time of this thread (less disturbed by a busy machine)
    int samples;
    int type;
};

double threadCpuMs()
{
    timespec ts;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

Timing timeFile(const QString &path, int runs)
{
    QVector<double> ms, cpu;
    int samples = 0, type = 0;
    for (int i = 0; i <= runs; ++i) { // the first run only warms the cache
        DashcamInfo info;
        VideoInfoMap map;
        VideoInfoList list;
        QVector<QByteArray> records;
        QElapsedTimer t;
        const double cpu0 = threadCpuMs();
        t.start();
        type = info.getVideoInfo(path, map, list, records, nullptr, nullptr, nullptr, false);
        const double elapsed = t.nsecsElapsed() / 1e6;
        const double cpuElapsed = threadCpuMs() - cpu0;
        samples = list.size();
        if (i > 0) {
            ms.append(elapsed);
            cpu.append(cpuElapsed);
        }
    }
    std::sort(ms.begin(), ms.end());
    std::sort(cpu.begin(), cpu.end());
    return {ms.at(ms.size() / 2), cpu.at(cpu.size() / 2), samples, type};
}

bool writeStream(const QString &path, qint64 bytes, int seconds)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    const qint64 packets = bytes / 188;
    const int perSecond = int(packets / seconds);
    const QVector<Sample> trk = track(seconds);
    const QByteArray gate = tsGatePacket(), filler = tsFillerPacket();
    QByteArray second;
    for (int s = 0; s < seconds; ++s) {
        second = gate;
        for (int i = 0; i < perSecond - 2; ++i)
            second += filler;
        second += tsTelemetryPacket(tsFromSample(trk.at(s)));
        if (f.write(second) != second.size())
            return false;
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir tmp;
    const QString dir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : tmp.path();
    const int runs = argc > 2 ? qMax(1, atoi(argv[2])) : 9;

    const QVector<Sample> hour = track(3600);
    QVector<QByteArray> novatek, novatek7, icatch, exported;
    for (const Sample &s : hour) {
        novatek.append(novatekRecordBytes(novatekFromSample(s, DeviceNovatek5x), DeviceNovatek5x));
        novatek7.append(novatekRecordBytes(novatekFromSample(s, DeviceNovatek), DeviceNovatek));
    }
    for (int i = 0; i < 2500; ++i)
        icatch.append(icatchRecord(hour.at(i)));
    for (int i = 0; i < 1600; ++i)
        exported.append(exportedRecord(hour.at(i)));

    const QString novatekPath = dir + "/bench-novatek.mp4";
    const QString novatek7Path = dir + "/bench-novatek7.mp4";
    const QString icatchPath = dir + "/bench-icatch.mp4";
    const QString exportedPath = dir + "/bench-exported.mp4";
    const QString tsPath = dir + "/bench-stream.ts";
    const QString craftedPath = dir + "/bench-crafted.mp4";
    QByteArray crafted = QByteArray(22, 'C') + "ABCDEFGHI";
    while (crafted.size() < 1000000)
        crafted += "xxxxxxxxx\n";
    crafted += exportedSingleTag();
    if (!writeBaseFile(novatekPath, 64) ||
        !appendNovatekTelemetry(novatekPath, DeviceNovatek5x, novatek, (GiB - 64 - 32768) / 3600) ||
        !writeBaseFile(novatek7Path, 64) ||
        !appendNovatekTelemetry(novatek7Path, DeviceNovatek, novatek7, (GiB - 64 - 32768) / 3600) ||
        !writeBaseFile(icatchPath, GiB) || !appendICatchBlock(icatchPath, icatch, "ICAT6500") ||
        !writeBaseFile(exportedPath, GiB) || !appendExportedBlock(exportedPath, exported) ||
        !writeStream(tsPath, 300LL * 1000 * 1000, 3600) ||
        !writeBytes(craftedPath, QByteArray(3 * 1024 * 1024, '\0') + crafted)) {
        std::fprintf(stderr, "cannot write the benchmark files in %s\n", qPrintable(dir));
        return 1;
    }

    std::printf("getVideoInfo, warm, median of %d runs\n", runs);
    const struct {
        const char *name;
        QString path;
    } files[] = {{"Novatek 1 GiB sparse, 3600 records", novatekPath},
                 {"Novatek type 7 1 GiB sparse, 3600 records", novatek7Path},
                 {"iCatch 1 GiB sparse, 2500 records", icatchPath},
                 {"exported block 1 GiB sparse, 1600 records", exportedPath},
                 {"transport stream 300 MB, 3600 packets", tsPath},
                 {"crafted exported block 1 MB, no separator", craftedPath}};
    const QString only = argc > 3 ? QString::fromLocal8Bit(argv[3]) : QString();
    for (const auto &f : files) {
        if (!only.isEmpty() && !QString::fromLatin1(f.name).contains(only, Qt::CaseInsensitive))
            continue;
        const Timing t = timeFile(f.path, runs);
        const qint64 size = DashcamInfo::getSize(f.path);
        std::printf("%-42s size %11lld  type %2d  samples %5d  %8.2f ms (cpu %8.2f ms)", f.name,
                    static_cast<long long>(size), t.type, t.samples, t.medianMs, t.medianCpuMs);
        if (f.path == tsPath)
            std::printf("  %.2f GB/s", size / (t.medianMs / 1000) / 1e9);
        std::printf("\n");
    }
    if (qEnvironmentVariableIsEmpty("BENCH_KEEP_FILES"))
        for (const auto &f : files)
            QFile::remove(f.path);
    return 0;
}
