// Writes the fuzz target's seed corpus with the camera-file fixture builder. Tail-window
// formats are written behind 200 000 bytes and stored without them, matching the target,
// which puts 200 000 zero bytes in front of each input for those readers.

#include <QDir>
#include <QFile>

#include "camerafixtures.h"

using namespace CameraFixtures;

namespace {

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void seed(const QString &dir, const QString &name, const QByteArray &bytes)
{
    writeBytes(dir + QLatin1Char('/') + name, bytes);
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 2)
        return 2;
    const QString dir = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(dir);
    const QString tmp = dir + QStringLiteral("/.work");
    const QVector<Sample> trk = track(6);

    for (int type : {7, 8, 9, 15, 16, 19}) {
        const QVector<QByteArray> records = novatekRecords(trk, type);
        writeBaseFile(tmp, 200000);
        appendNovatekTelemetry(tmp, type, records, type == 19 ? 65700 : 200);
        QByteArray bytes = readAll(tmp).mid(200000);
        if (type == 19) // keep the seed small: the records lie 64 KiB behind the entries
            bytes = bytes.right(4000);
        seed(dir, QStringLiteral("novatek%1").arg(type), bytes);
    }

    QVector<QByteArray> icatch, exported, ts;
    for (const Sample &s : trk) {
        icatch.append(icatchRecord(s, false));
        exported.append(exportedRecord(s));
        ts.append(tsTelemetryPacket(tsFromSample(s)));
    }
    writeBaseFile(tmp, 200000);
    appendICatchBlock(tmp, icatch, "ICAT6500");
    seed(dir, QStringLiteral("icatch-tail"), readAll(tmp).mid(200000));

    writeICatchHeadFile(tmp, icatch, 12000);
    seed(dir, QStringLiteral("icatch-head"), readAll(tmp));

    writeBaseFile(tmp, 200000);
    appendExportedBlock(tmp, exported, exportedGroupTag("PLNX605E"));
    seed(dir, QStringLiteral("exported"), readAll(tmp).mid(200000));

    writeTsFile(tmp, ts, 2);
    seed(dir, QStringLiteral("stream"), readAll(tmp));

    QFile::remove(tmp);
    return 0;
}
