/*
 * Turns metres and plain figures into display text and keeps no state. The distance functions
 * choose a unit from the converted value before rounding, then format through fixed; prefixedText
 * does likewise with the scale withPrefix picks.
 */
#include "tripfigures.h"

namespace TripFigures {

QString fixed(double value, int decimals)
{
    return QString::number(value, 'f', decimals);
}

Figure distanceTile(double d, SpeedUnit unit)
{
    if (unit == MPH) {
        const double mi = d * MetresToMiles;
        // The limit is tested in miles, about 161 m: 150 m is 0.093 mile, so it shows 492 ft.
        if (mi < 0.1)
            return {fixed(d * MetresToFeet, 0), QStringLiteral("ft")};
        return {fixed(mi, 0), QStringLiteral("mile")};
    }
    if (unit == KMH) {
        const double km = d * MetresToKm;
        if (km < 0.1)
            return {fixed(d, 0), QStringLiteral("m")};
        return {fixed(km, 0), QStringLiteral("km")};
    }
    return {};
}

QString distanceTotal(double d, SpeedUnit unit)
{
    if (unit == MPH) {
        const double mi = d * MetresToMiles;
        // These factors convert and scale in one step: 100 m is 0.062 mile, shown as 62.1 m. Zero
        // gives 0.0 u.
        if (mi < 0.0001)
            return fixed(d * 621.371, 1) + QStringLiteral(" u");
        if (mi < 0.1)
            return fixed(d * 0.621371, 1) + QStringLiteral(" m");
        return fixed(mi, 1);
    }
    if (unit == KMH) {
        const double km = d * MetresToKm;
        if (km < 0.0001)
            return fixed(d * 1000, 1) + QStringLiteral(" u");
        if (km < 0.1)
            return fixed(d, 1) + QStringLiteral(" m");
        return fixed(km, 1);
    }
    return QString();
}

Prefixed withPrefix(double v)
{
    if (v >= 1000 && v < 1e6)
        return {v / 1000, QStringLiteral("k")};
    if (v >= 1e6 && v < 1e9)
        return {v / 1e6, QStringLiteral("M")};
    if (v > -1e6 && v <= -1000)
        return {v / 1000, QStringLiteral("k")};
    if (v > -1e9 && v <= -1e6)
        return {v / 1e6, QStringLiteral("M")};
    if (v >= 0.0001 && v < 0.1)
        return {v * 1000, QStringLiteral("m")};
    if (v >= 1e-7 && v < 0.0001)
        return {v * 1e6, QStringLiteral("u")};
    if (v > -0.1 && v <= -0.0001)
        return {v * 1000, QStringLiteral("m")};
    if (v > -0.0001 && v <= -1e-7)
        return {v * 1e6, QStringLiteral("u")};
    // Zero, magnitudes below 10^-7 and those from 10^9 up also end here, unscaled.
    return {v, QString()};
}

QString prefixedText(double value)
{
    // Scaling comes before rounding: 1234 reads 1.2k, but 999.96 gets no prefix and reads 1000.0.
    const Prefixed p = withPrefix(value);
    return fixed(p.value, 1) + p.prefix;
}

} // namespace TripFigures
