#pragma once

#include <QString>

// Layout figures of the two control bars, derived from the main window's size.
// Kept apart from the widgets so the arithmetic can be checked on its own.

struct TransportBarSizes {
    int button = 0;       // g: transport, full-screen, picture-in-picture and edit buttons
    int okIconHeight = 0; // k
    int syncWidth = 0;
    int okCancelWidth = 0;
    int okIconWidth = 0;
    int fontPixels = 0;
    int titleHeight = 0; // t: edit-mode title and cut icon
    QString startRightPadding;
    QString endLeftPadding;
    QString endRightPadding;
    int thinLabelHeight = 0; // curTimeTop and curTimeBottom
};

TransportBarSizes transportBarSizes(int w, int h);

// Height the main window fixes for the transport bar in view and in edit mode.
int transportBarViewHeight(int h);
int transportBarEditHeight(int h);

struct SecondBarSizes {
    int slider = 0;      // s: width of the volume and zoom sliders
    int bigButton = 0;   // b
    int speedButton = 0; // q
    int labelFont = 0;   // f
};

SecondBarSizes secondBarSizes(int width, int height);
