#pragma once

#include <QByteArray>
#include <QString>
#include <QVector>

// The seed corpus of the telemetry fuzz targets, made with the camera-file fixture
// builder: one small input per reader, tail-window formats stored without the 200 000
// bytes in front of them (the targets put 200 000 zero bytes before each input), and
// exported blocks shaped to make the block reader search long records.
struct FuzzSeed {
    QString name;
    QByteArray bytes;
};

QVector<FuzzSeed> fuzzSeeds();
