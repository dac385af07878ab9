#pragma once

#include "globaldefs.h"

#include <QString>

// Unit factors and number texts of the trip panels. The panels hold metres,
// mph and metres and convert only for display. No widgets.
namespace TripFigures {

constexpr double MetresToMiles = 0.000621371;
constexpr double MetresToFeet = 3.28084;
constexpr double MetresToKm = 0.001;
constexpr double MphToKmh = 1.60935;

// `value` in fixed notation with `decimals` digits after the point (0: the
// whole number it rounds to).
QString fixed(double value, int decimals);

// A value with its unit text.
struct Figure {
    QString value;
    QString unit;
};

// The distance tile of the trip information panel, no decimals: below 0.1
// mile the feet ("ft"), else the miles ("mile"); in km/h below 0.1 km the
// metres ("m"), else the kilometres ("km"). Other units give empty texts.
Figure distanceTile(double metres, SpeedUnit unit);

// The total under the distance chart, one decimal, with the prefix of the
// chart labels: " u" millionths and " m" thousandths of a mile (or km).
QString distanceTotal(double metres, SpeedUnit unit);

// A summary figure scaled by its prefix ("k", "M", "m", "u" or none): 1000 to
// 10^6 in thousands, 10^6 to 10^9 in millions, 0.0001 to 0.1 in thousandths,
// 10^-7 to 0.0001 in millionths, negative values alike; the rest unchanged.
struct Prefixed {
    double value = 0;
    QString prefix;
};
Prefixed withPrefix(double value);

// A figure of the summary panel: one decimal followed by its prefix.
QString prefixedText(double value);

} // namespace TripFigures
