#pragma once
// Reads where a jumper's cap is drawn from the pixels the control paints.

#include "Colors.h"
#include "TThreeJumper.h"

#include <QImage>
#include <gtest/gtest.h>

// A side of the jumper's painted area, as it appears on the screen.
enum class CapEnd { None, Left, Right, Top, Bottom };

inline const char* CapEndName(CapEnd end)
{
    switch (end) {
    case CapEnd::None:
        return "none";
    case CapEnd::Left:
        return "left";
    case CapEnd::Right:
        return "right";
    case CapEnd::Top:
        return "top";
    case CapEnd::Bottom:
        return "bottom";
    }
    return "?";
}

// Whether the jumper, painted through its real paint event, shows its cap at the given
// end and over the middle pin (so over the pin pair of that end) and nothing of the cap
// at the opposite end; for CapEnd::None, whether no pixel has the cap's colour.
// The ends are the outer quarters of the painted area and the middle is its middle
// quarter, across the row of pins: a cap reaches from its end to just past the middle
// pin, so it always covers its own end and the middle and never the far quarter.
inline ::testing::AssertionResult CapDrawnAt(TThreeJumper* jumper, CapEnd end)
{
    const QImage image = jumper->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRgb cap = ColorToQColor(jumper->JumperColor()).rgb() & 0xFFFFFF;
    const int w = image.width(), h = image.height();
    int left = 0, right = 0, top = 0, bottom = 0, middleColumns = 0, middleRows = 0, all = 0;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if ((image.pixel(x, y) & 0xFFFFFF) != cap) continue;
            ++all;
            left += 4 * x < w;
            right += 4 * x >= 3 * w;
            top += 4 * y < h;
            bottom += 4 * y >= 3 * h;
            middleColumns += 8 * x >= 3 * w && 8 * x < 5 * w;
            middleRows += 8 * y >= 3 * h && 8 * y < 5 * h;
        }
    }
    int here = 0, opposite = 0, middle = 0;
    switch (end) {
    case CapEnd::None:
        break;
    case CapEnd::Left:
        here = left, opposite = right, middle = middleColumns;
        break;
    case CapEnd::Right:
        here = right, opposite = left, middle = middleColumns;
        break;
    case CapEnd::Top:
        here = top, opposite = bottom, middle = middleRows;
        break;
    case CapEnd::Bottom:
        here = bottom, opposite = top, middle = middleRows;
        break;
    }
    const bool drawn = end == CapEnd::None ? all == 0 : here > 0 && middle > 0 && opposite == 0;
    auto result = drawn ? ::testing::AssertionSuccess() : ::testing::AssertionFailure();
    return result << "cap expected at: " << CapEndName(end) << "; " << w << " x " << h
                  << " pixels painted; cap-coloured pixels: " << all << " in all, left quarter "
                  << left << ", right quarter " << right << ", top quarter " << top
                  << ", bottom quarter " << bottom << ", middle columns " << middleColumns
                  << ", middle rows " << middleRows;
}
