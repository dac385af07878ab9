// Writes the fuzz targets' seed corpus (seeds.cpp) into the folder given.

#include <QDir>

#include "camerafixtures.h"
#include "seeds.h"

int main(int argc, char **argv)
{
    if (argc < 2)
        return 2;
    const QString dir = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(dir);
    const QVector<FuzzSeed> seeds = fuzzSeeds();
    for (const FuzzSeed &seed : seeds)
        if (!CameraFixtures::writeBytes(dir + QLatin1Char('/') + seed.name, seed.bytes))
            return 1;
    return seeds.isEmpty() ? 1 : 0;
}
