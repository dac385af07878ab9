#pragma once

// How the player page shares its width between its two columns, from the size
// of the area below the menu bar. Kept apart from the widgets so the rule can
// be checked on its own.

// The right column (map and playlist) is never narrower than at the opening
// size, 1200 x 675: 455 pixels.
extern const int MinimumRightColumn;

struct WindowColumns {
    // Width of the right column: (w - h - 70) - (w / 100 - 12), truncated, and
    // never under MinimumRightColumn.
    int right = 0;
    // Height the left column (picture, bars, data panel) is laid out for: the
    // window's own where the formula leaves the right column its minimum or
    // more; otherwise the tallest height at which it still does for this
    // width, so that the left column keeps to the width the right one leaves.
    int leftHeight = 0;
    // Height the playlist's texts are sized for: the left column's, but no
    // more than 1.85 times the right column's width, the proportion of a 16:10
    // window, so that its Date, Size, Duration and Resolution cells stay whole
    // in a narrow right column.
    int listHeight = 0;
};

WindowColumns windowColumns(int w, int h);
