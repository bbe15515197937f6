/*
 * Builds the texts shown for a selected element and a pointer position, and steps an element's
 * rectangle with the arrow keys. NudgeElmntRect changes the rectangle in place and returns whether
 * it did, so a caller can tell a refused key from a real change.
 */
#include <charts/interaction.h>

#include <charts/vocabulary.h>

#include <charconv>

namespace kd::charts {

// Narrowing to float first gives short texts: 0.1 + 0.2 prints as 0.3, not 0.30000000000000004.
std::string singleText(double value)
{
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, static_cast<float>(value));
    return std::string(buf, r.ptr);
}

std::string selectedElementText(int element) { return "Selected " + GetElmntName(element); }

std::string elementRectText(const RectTwips& r)
{
    return "(X1,Y1) , (X2,Y2) :  ( " + singleText(r.minX) + ", " + singleText(r.minY) + " ) , ( " +
           singleText(r.maxX) + ", " + singleText(r.maxY) + " )";
}

// Turns y around to count from the opposite edge: y 100 in a height of 1000 shows 900.
std::string chartTooltipText(double x, double y, double height)
{
    return singleText(x) + ", " + singleText(height - y);
}

bool NudgeElmntRect(RectTwips& r, int keyCode, int flags, SizeTwips size)
{
    const double step = kNudgeStep;
    // The flags must match exactly, so Ctrl and Shift together do nothing.
    const bool move = flags == kCtrlFlag;
    const bool grow = flags == kShiftFlag;
    // Keys and modifiers that do not step an element change nothing; unlike
    // the old viewer, they do not count as a move either.
    if (!move && !grow) return false;
    switch (static_cast<ArrowKey>(keyCode)) {
    case ArrowKey::Left:
        if (move) {
            if (r.minX < step) return false;
            r.minX -= step;
            r.maxX -= step;
        } else {
            // Resizing holds the min edges and shifts the max edge. The test lets the width reach
            // 0 but never go below it.
            if (r.maxX - r.minX < step) return false;
            r.maxX -= step;
        }
        return true;
    case ArrowKey::Right:
        // Moving and growing both push maxX outward, so one test covers them. A step that does not
        // fit is refused whole, not shortened.
        if (size.width - r.maxX < step) return false;
        r.maxX += step;
        if (move) r.minX += step;
        return true;
    // Up raises Y, since Y grows upward here.
    case ArrowKey::Up:
        if (size.height - r.maxY < step) return false;
        r.maxY += step;
        if (move) r.minY += step;
        return true;
    case ArrowKey::Down:
        if (move) {
            if (r.minY < step) return false;
            r.minY -= step;
            r.maxY -= step;
        } else {
            if (r.maxY - r.minY < step) return false;
            r.maxY -= step;
        }
        return true;
    }
    return false;
}

}  // namespace kd::charts
