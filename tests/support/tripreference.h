#pragma once

// The trip reader's arithmetic written the slow, literal way: every figure as a
// Qt text (QString::number / toDouble / toFloat) exactly as the file format
// describes it. Tests compare the reader's quick paths with it; the benchmark
// times it as the peer of the reader.

#include "globaldefs.h"

#include <QByteArray>
#include <QString>

namespace TripReference {

// One record decoded through texts.
struct Point {
    QString latitudeRef, latitudeDec, longitudeRef, longitudeDec;
    float altitude = 0;
    double speedKmh = 0;
    double speedMph = 0;
    bool positioned() const { return latitudeDec.toDouble() != 0 && longitudeDec.toDouble() != 0; }
};

Point decode(const QByteArray &record); // 29 bytes

QString distance(const QString &latitude1, const QString &longitude1, const QString &latitude2,
                 const QString &longitude2);

// The per-trip totals of one file (false when it gives no record), with the
// climb as altitudeTotal.
bool totals(const QString &path, PlaybackInfo2_t &out);

} // namespace TripReference
