#include "controlsizes.h"

namespace {

// Integer part of a product rounded to single precision first.
int singleFloor(float factor, float s)
{
    const float product = factor * s;
    return int(product);
}

QString paddingText(double value)
{
    return QString::number(value, 'g', 6);
}

} // namespace

TransportBarSizes transportBarSizes(int w, int h)
{
    TransportBarSizes r;
    const float s = float(h) / 100.0f;
    r.button = singleFloor(2.962f, s);
    r.okIconHeight = singleFloor(2.37f, s);
    r.syncWidth = singleFloor(3.703f, s);
    r.okCancelWidth = singleFloor(15.0f, s);
    r.okIconWidth = singleFloor(3.111f, s);
    r.fontPixels = int(double(h) / 100.0 * 2.0);
    r.titleHeight = int((h - 675) * 0.02 + 25);
    const int d = w - 1200;
    r.startRightPadding = paddingText(0.00695 * d);
    r.endLeftPadding = paddingText(0.0083334 * d + 1);
    r.endRightPadding = paddingText(0.001389 * d + 17);
    r.thinLabelHeight = int(d * 0.004167 + 2);
    return r;
}

int transportBarViewHeight(int h)
{
    // Never lower than the bar's buttons, which grow a little faster with the
    // window's height (30 pixels in a bar of 29 at 1025 pixels).
    return qMax(int((h - 675) * 0.0273 + 20), transportBarSizes(0, h).button);
}

int transportBarEditHeight(int h)
{
    return int((h - 675) * 0.131 + 95);
}

SecondBarSizes secondBarSizes(int width, int height)
{
    SecondBarSizes r;
    r.slider = int(width / 100.0 * 7.25);
    r.bigButton = int(height / 100.0 * 5.48);
    r.speedButton = int(height / 100.0 * 2.962);
    r.labelFont = int(height / 100.0 * 2.814);
    return r;
}
