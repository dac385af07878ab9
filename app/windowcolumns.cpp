#include "windowcolumns.h"

#include <QtGlobal>

#include <cmath>

const int MinimumRightColumn = 455;

namespace {

// The width term of the formulas: w / 100 - 12, with 12 in single precision
// as the layout code has it.
double widthTerm(int w)
{
    return w / 100.0 - double(1200 / 100.0f);
}

int formulaRight(int w, int h)
{
    return int((w - h - 70) - widthTerm(w));
}

} // namespace

WindowColumns windowColumns(int w, int h)
{
    WindowColumns columns;
    columns.right = formulaRight(w, h);
    columns.leftHeight = h;
    const auto listHeight = [&columns] { return qMin(columns.leftHeight, int(columns.right * 1.85)); };
    if (columns.right >= MinimumRightColumn) {
        columns.listHeight = listHeight();
        return columns;
    }
    columns.right = MinimumRightColumn;
    // (w - x - 70) - u >= 455 for every whole x up to floor(w - 525 - u); the
    // check steps over a rounding at the boundary.
    int x = int(std::floor((w - 70 - MinimumRightColumn) - widthTerm(w)));
    while (x > 0 && formulaRight(w, x) < MinimumRightColumn)
        --x;
    while (formulaRight(w, x + 1) >= MinimumRightColumn)
        ++x;
    columns.leftHeight = qBound(0, x, h);
    columns.listHeight = listHeight();
    return columns;
}
