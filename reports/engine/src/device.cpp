#include <quillon/device.h>

namespace quillon {

namespace {

// Twips in one unit of a scale mode; characters are 120 twips wide and 240
// high. Unknown modes count as twips.
float unitTwips(int mode, bool horizontal, float twipsPerPixel)
{
    switch (mode) {
    case scalemode::Points: return kTwipsPerPoint;
    case scalemode::Pixels: return twipsPerPixel;
    case scalemode::Characters: return horizontal ? 120.0f : 240.0f;
    case scalemode::Inches: return kTwipsPerInch;
    case scalemode::Millimeters: return kTwipsPerInch / 25.4f;
    case scalemode::Centimeters: return kTwipsPerInch / 2.54f;
    default: return 1.0f;
    }
}

}  // namespace

float OutputDevice::ScaleX(float value, int fromMode, int toMode)
{
    return value * unitTwips(fromMode, true, TwipsPerPixelX()) / unitTwips(toMode, true, TwipsPerPixelX());
}

float OutputDevice::ScaleY(float value, int fromMode, int toMode)
{
    return value * unitTwips(fromMode, false, TwipsPerPixelY()) / unitTwips(toMode, false, TwipsPerPixelY());
}

}  // namespace quillon
