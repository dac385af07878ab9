// Times the range summaries of calendar mode on a month of trip metadata:
// 300 one-hour trip files (720 records each, 10 trips a day on 30 days,
// positioned, moving, climbing and descending, changing speed), read with
// PlaybackInfo::getContinuousMetadata and merged into day totals with
// mergeDayTotals. Warm (the first run fills the page cache and is not counted),
// median of several runs. The peer is the same work done the literal way, every
// figure through Qt number texts (tests/support/tripreference), measured in the
// same run; a plain read of the files shows the floor.
// Usage: bench_tripdata [folder for the files] [runs]

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>

#include "benchsupport.h"
#include "daytotals.h"
#include "playbackinfo.h"
#include "tripfixtures.h"
#include "tripreference.h"

namespace {

const QDate firstDay(2024, 3, 1);
const int days = 30;
const int tripsPerDay = 10;
const int recordsPerTrip = 720;

struct Timing {
    double wallMs = 0;
    double cpuMs = 0; // whole process, all threads
};

Timing median(int runs, const std::function<void()> &work)
{
    work(); // warm-up: page cache, tables
    QVector<double> wall, cpu;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        const double c0 = Bench::processCpuMs();
        t.start();
        work();
        wall.append(t.nsecsElapsed() / 1e6);
        cpu.append(Bench::processCpuMs() - c0);
    }
    return {Bench::median(wall), Bench::median(cpu)};
}

QStringList writeMonth(const QString &folder)
{
    QStringList paths;
    quint32 seed = 1;
    for (int d = 0; d < days; ++d) {
        for (int t = 0; t < tripsPerDay; ++t, ++seed) {
            const QDateTime start(firstDay.addDays(d), QTime(7 + t, 0));
            const QString path = folder + QLatin1Char('/') + TripFixtures::tripFileName(start);
            const auto trip =
                TripFixtures::movingTrip(recordsPerTrip, 34.0 + 0.01 * t, -118.3 + 0.01 * d, seed);
            if (!TripFixtures::writeFile(path, TripFixtures::tripBytes(trip)))
                return {};
            paths << path;
        }
    }
    return paths;
}

bool sameTotals(const QVector<PlaybackInfo2_t> &a, const QVector<PlaybackInfo2_t> &b)
{
    if (a.size() != b.size())
        return false;
    for (int i = 0; i < a.size(); ++i) {
        const PlaybackInfo2_t &x = a.at(i), &y = b.at(i);
        if (x.distance != y.distance || x.speedAvg != y.speedAvg || x.speedMax != y.speedMax ||
            x.altitudeTotal != y.altitudeTotal || x.duration != y.duration || x.dayIndex != y.dayIndex ||
            x.latitudeDec != y.latitudeDec || x.longitudeDec != y.longitudeDec || x.date != y.date)
            return false;
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QString base = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::tempPath();
    const int runs = argc > 2 ? qMax(1, atoi(argv[2])) : 15;

    QDir().mkpath(base);
    QTemporaryDir dir(base + QStringLiteral("/bench_tripdata-XXXXXX"));
    if (!dir.isValid()) {
        std::fprintf(stderr, "cannot make a folder under %s\n", qPrintable(base));
        return 1;
    }
    const QStringList paths = writeMonth(dir.path());
    if (paths.size() != days * tripsPerDay) {
        std::fprintf(stderr, "cannot write the trip files\n");
        return 1;
    }

    QVector<PlaybackInfo2_t> quick, literal;
    const PlaybackInfo reader{QString()};

    const Timing reader_ = median(runs, [&] {
        quick = reader.getContinuousMetadata(paths);
        mergeDayTotals(quick, firstDay, days);
    });
    const Timing peer = median(qMax(1, runs / 5), [&] {
        literal.clear();
        for (const QString &path : paths) {
            PlaybackInfo2_t t;
            if (TripReference::totals(path, t))
                literal.append(t);
        }
        mergeDayTotals(literal, firstDay, days);
    });
    qint64 bytes = 0;
    const Timing plain = median(runs, [&] {
        bytes = 0;
        for (const QString &path : paths) {
            QFile f(path);
            if (f.open(QIODevice::ReadOnly))
                bytes += f.readAll().size();
        }
    });

    std::printf("trip data: %d files x %d records (%.1f MB), %d days, %d timed runs, %d cores available\n",
                int(paths.size()), recordsPerTrip, bytes / 1e6, days, runs, QThread::idealThreadCount());
    std::printf("  getContinuousMetadata + mergeDayTotals  %8.2f ms  (cpu %8.2f ms)   target < 100 ms\n",
                reader_.wallMs, reader_.cpuMs);
    std::printf("  peer: the same through Qt number texts  %8.2f ms  (cpu %8.2f ms)   ratio %.1fx\n",
                peer.wallMs, peer.cpuMs, peer.wallMs / reader_.wallMs);
    std::printf("  floor: reading the files only           %8.2f ms  (cpu %8.2f ms)\n", plain.wallMs,
                plain.cpuMs);
    std::printf("  results identical to the peer: %s\n", sameTotals(quick, literal) ? "yes" : "NO");
    std::printf("  %s\n", reader_.wallMs < 100 ? "target met" : "TARGET MISSED");
    return sameTotals(quick, literal) ? 0 : 2;
}
