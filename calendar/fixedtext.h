#pragma once

#include <QString>

// Numbers written with a fixed number of decimals and read back, as the trip
// reader does with every figure. text() gives exactly the digits of
// QString::number(value, 'f', decimals) and roundTrip() exactly the value of
// QString::number(value, 'f', decimals).toDouble(), without building a string
// where none is needed.
//
// How: the decimal text is the nearest integer m to value x 10^decimals (the
// exact product, not the rounded double one: fma gives its rounding error), and
// reading "m / 10^decimals" back gives the correctly rounded quotient, which is
// what dividing the two exact doubles gives. Exact ties (whose rounding Qt
// decides away from zero), texts that read as zero, non-finite and very large
// values go through Qt itself.
namespace FixedText {

// 1 to 9 decimals take the quick path; other counts go through Qt.
QString text(double value, int decimals);
double roundTrip(double value, int decimals);

} // namespace FixedText
