#include "fixedtext.h"

#include <cmath>

namespace {

constexpr double powersOfTen[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};

// |value| x 10^decimals rounded to the nearest integer, or false when Qt must decide.
bool scaledMagnitude(double value, int decimals, long long &m)
{
    if (decimals < 1 || decimals > 9 || !std::isfinite(value))
        return false;
    const double x = std::fabs(value);
    const double p = powersOfTen[decimals];
    const double r = x * p;
    if (!(r < 4503599627370496.0)) // 2^52: below it the fraction of r is exact
        return false;
    const double err = std::fma(x, p, -r); // exact: x * p == r + err
    const double whole = std::floor(r);
    const double frac = r - whole; // exact
    bool up;
    if (frac > 0.5)
        up = true;
    else if (frac < 0.5)
        up = false;
    else if (err > 0)
        up = true;
    else if (err < 0)
        up = false;
    else
        return false; // an exact tie
    // |err| is at most half a unit of r's last place, and frac differs from 0.5
    // by a whole unit when they are not equal, so err only decides at 0.5.
    m = static_cast<long long>(whole) + (up ? 1 : 0);
    return m != 0 || x == 0;
}

} // namespace

namespace FixedText {

QString text(double value, int decimals)
{
    long long m;
    if (!scaledMagnitude(value, decimals, m))
        return QString::number(value, 'f', decimals);
    char buf[40];
    char *end = buf + sizeof buf;
    char *p = end;
    for (int i = 0; i < decimals; ++i) {
        *--p = char('0' + m % 10);
        m /= 10;
    }
    *--p = '.';
    do {
        *--p = char('0' + m % 10);
        m /= 10;
    } while (m);
    if (value < 0 && p != end) // m != 0 here, so the text is never "-0.000"
        *--p = '-';
    return QString::fromLatin1(p, int(end - p));
}

double roundTrip(double value, int decimals)
{
    long long m;
    if (!scaledMagnitude(value, decimals, m))
        return QString::number(value, 'f', decimals).toDouble();
    const double v = double(m) / powersOfTen[decimals];
    return value < 0 ? -v : v;
}

} // namespace FixedText
