/*
 * Builds the seed inputs in memory by writing small camera files with the fixture builder and
 * reading them back. All recorded formats share one track of six samples and one work file, which
 * is read before the next seed is written over it. The exported blocks at the end are put together
 * directly from bytes.
 */
#include "seeds.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "camerafixtures.h"

using namespace CameraFixtures;

namespace {

// A file that cannot be opened gives empty bytes, so the seed is still added, but empty.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

QVector<FuzzSeed> fuzzSeeds()
{
    QVector<FuzzSeed> seeds;
    QTemporaryDir dir;
    // Both programs that call this treat an empty list as a failure.
    if (!dir.isValid())
        return seeds;
    const QString tmp = dir.filePath(QStringLiteral("work"));
    const QVector<Sample> trk = track(6);

    for (int type : {7, 8, 9, 15, 16, 19}) {
        const QVector<QByteArray> records = novatekRecords(trk, type);
        writeBaseFile(tmp, 200000);
        appendNovatekTelemetry(tmp, type, records, type == 19 ? 65700 : 200);
        // Drops the 200000 bytes of base file and keeps what was appended.
        QByteArray bytes = readAll(tmp).mid(200000);
        if (type == 19) // keep the seed small: the records lie 64 KiB behind the entries
            bytes = bytes.right(4000);
        seeds.append({QStringLiteral("novatek%1").arg(type), bytes});
    }

    QVector<QByteArray> icatch, exported, ts;
    for (const Sample &s : trk) {
        icatch.append(icatchRecord(s, false));
        exported.append(exportedRecord(s));
        ts.append(tsTelemetryPacket(tsFromSample(s)));
    }
    writeBaseFile(tmp, 200000);
    appendICatchBlock(tmp, icatch, "ICAT6500");
    seeds.append({QStringLiteral("icatch-tail"), readAll(tmp).mid(200000)});

    writeICatchHeadFile(tmp, icatch, 12000);
    seeds.append({QStringLiteral("icatch-head"), readAll(tmp)});

    writeBaseFile(tmp, 200000);
    appendExportedBlock(tmp, exported, exportedGroupTag("PLNX605E"));
    seeds.append({QStringLiteral("exported"), readAll(tmp).mid(200000)});

    writeTsFile(tmp, ts, 2);
    seeds.append({QStringLiteral("stream"), readAll(tmp)});

    // Exported blocks whose records are hard to cut: a separator that never comes back
    // behind many lines, one with its line feed, one of marker bytes, empty records, and
    // a marker that ends the input.
    const QByteArray marker = exportedMarker();
    // Each line is 10 bytes, so the loop stops at 2000 lines, exactly 20000 bytes.
    QByteArray lines;
    while (lines.size() < 20000)
        lines += "xxxxxxxxx\n";
    seeds.append(
        {QStringLiteral("exported-no-separator"), marker + "ABCDEFGHI" + lines + exportedSingleTag()});
    seeds.append(
        {QStringLiteral("exported-line-feed-separator"), marker + "GPSDATA\nxx" + lines + "GPSDATA\nxx"});
    seeds.append({QStringLiteral("exported-marker-bytes"), marker + QByteArray(2000, 'C')});
    // The 9-byte separator repeated 500 times, 4500 bytes with nothing between one and the next.
    seeds.append({QStringLiteral("exported-empty-records"), marker + QByteArray("GPSDATA--").repeated(500)});
    seeds.append({QStringLiteral("exported-marker-at-end"), QByteArray(300, 'x') + marker});
    return seeds;
}
