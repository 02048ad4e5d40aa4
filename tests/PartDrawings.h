#pragma once
// The drawings of the two-pin jumper and the rotary switch checked pixel for pixel
// against their geometry, at any whole number of device pixels to a pixel.

#include "PartTesting.h"
#include "TRotarySwitch.h"
#include "TTwoJumper.h"

#include <cmath>

namespace PartDrawings {

// Boxes are (left, top, right, bottom) in pixels of the control, right and bottom
// exclusive.
struct Box {
    int left, top, right, bottom;
    // Whether a device pixel lies in the box, at s device pixels to a pixel.
    bool Contains(int x, int y, int s) const
    {
        return x >= left * s && x < right * s && y >= top * s && y < bottom * s;
    }
    // Whether it lies in the box's outermost 1-pixel ring.
    bool OnEdge(int x, int y, int s) const
    {
        return Contains(x, y, s) && (x < (left + 1) * s || y < (top + 1) * s ||
                                     x >= (right - 1) * s || y >= (bottom - 1) * s);
    }
};

struct TwoJumperGeometry {
    int width, height, corner;
    Box pins[2];
    Box cap;
};

// The upright (otUp) drawing of a jumper of the geometry's size, at s device pixels to a
// pixel.
inline void CheckTwoJumper(const QImage& image, const TwoJumperGeometry& g, bool fitted,
                           Vcl::TBorderStyle border, int s, QRgb background)
{
    const QRgb black = 0, base = Rgb(clGray), pin = Rgb(clYellow), cap = Rgb(clMaroon);
    ASSERT_EQ(image.size(), QSize(g.width * s, g.height * s));
    auto inCap = [&](int x, int y) { return fitted && g.cap.Contains(x, y, s); };
    auto inPin = [&](int x, int y) {
        return g.pins[0].Contains(x, y, s) || g.pins[1].Contains(x, y, s);
    };
    const Box whole{0, 0, g.width, g.height};
    Faults faults;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = At(image, x, y);
            faults.Check(c != pin || inPin(x, y), "pin colour outside the pin boxes", x, y, c);
            faults.Check(c != cap || inCap(x, y), "cap colour outside the cap box", x, y, c);
            if (whole.OnEdge(x, y, s) && !inCap(x, y))
                faults.Check(c == background, "base drawn outside its box", x, y, c);
            if (inCap(x, y) && !inPin(x, y))
                faults.Check(c == (g.cap.OnEdge(x, y, s) ? black : cap),
                             "cap outline or fill wrong", x, y, c);
        }
    }

    // The base's straight edges, away from the rounded corners: a 1-pixel outline, then
    // the base colour; checked in the first device pixel of each pixel.
    const QRgb outline = border == Vcl::bsSingle ? black : base;
    const int away = (g.corner + 1) / 2;
    auto edge = [&](int x, int y, int ix, int iy) {
        x *= s, y *= s, ix *= s, iy *= s;
        if (inCap(x, y) || inPin(x, y)) return;
        faults.Check(At(image, x, y) == outline, "base outline wrong", x, y, At(image, x, y));
        if (!inCap(ix, iy) && !inPin(ix, iy))
            faults.Check(At(image, ix, iy) == base, "base fill wrong", ix, iy, At(image, ix, iy));
    };
    for (int x = 1 + away; x < g.width - 1 - away; ++x) {
        edge(x, 1, x, 2);
        edge(x, g.height - 2, x, g.height - 3);
    }
    for (int y = 1 + away; y < g.height - 1 - away; ++y) {
        edge(1, y, 2, y);
        edge(g.width - 2, y, g.width - 3, y);
    }
    for (const QPoint corner : {QPoint(1, 1), QPoint(g.width - 2, 1), QPoint(1, g.height - 2),
                                QPoint(g.width - 2, g.height - 2)}) {
        const int x = corner.x() * s, y = corner.y() * s;
        if (!inCap(x, y))
            faults.Check(At(image, x, y) == background, "base corner not rounded", x, y,
                         At(image, x, y));
    }

    // Each pin fills its box out to every side.
    for (const Box& b : g.pins) {
        const int l = b.left * s, t = b.top * s, r = b.right * s, bo = b.bottom * s;
        const int cx = (l + r) / 2, cy = (t + bo) / 2;
        faults.Check(At(image, cx, cy) == pin && At(image, cx - 1, cy - 1) == pin,
                     "pin centre not pin colour", cx, cy, At(image, cx, cy));
        bool top = false, bottom = false, left = false, right = false;
        for (int i = l; i < r; ++i) {
            top |= At(image, i, t) == pin;
            bottom |= At(image, i, bo - 1) == pin;
        }
        for (int i = t; i < bo; ++i) {
            left |= At(image, l, i) == pin;
            right |= At(image, r - 1, i) == pin;
        }
        faults.Check(top && bottom && left && right, "pin does not reach its box", l, t, 0);
    }
    faults.Report();
}

// The rotary switch's geometry in pixels of the control, written out by hand.
struct RotaryGeometry {
    int width, height;
    double cx, cy;
    double body, dial;       // radii of the body (its black outer pixel included) and the dial
    double half;             // half-width of the arrow's shaft
    double shaftEnd, tipEnd; // distances from the centre along the arrow
    double labelReach;       // how far from the centre a label's box reaches
};

// Every pixel whose colour the geometry decides: those more than a pixel away from any
// edge, where antialiasing cannot blend them. The labels' ring is left to other checks.
inline void CheckRotarySwitch(const QImage& image, const RotaryGeometry& g, int positions,
                              int position, int s, QRgb background)
{
    ASSERT_EQ(image.size(), QSize(g.width * s, g.height * s));
    const QRgb body = Rgb(clGray), dial = Rgb(clBlack), arrow = Rgb(clWhite);
    const double angle = 2 * M_PI * position / positions;
    const double dx = std::sin(angle), dy = -std::cos(angle);
    const double margin = 1.0; // a pixel's half-diagonal and a little more
    const double outside = g.labelReach + margin;
    Faults faults;
    int arrowPixels = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const double px = (x + 0.5) / s - g.cx, py = (y + 0.5) / s - g.cy;
            const double d = std::hypot(px, py);
            const double t = px * dx + py * dy, across = std::abs(-px * dy + py * dx);
            // The tip narrows from twice the shaft's half-width to nothing.
            const double tipHalf = t >= g.shaftEnd && t <= g.tipEnd
                                       ? 2 * g.half * (g.tipEnd - t) / (g.tipEnd - g.shaftEnd)
                                       : -1;
            const bool surelyArrow =
                (t > -g.half + margin && t < g.shaftEnd - margin && across < g.half - margin) ||
                (t > g.shaftEnd + margin && across < tipHalf - 1.5 * margin);
            const bool surelyNotArrow =
                t < -g.half - margin || t > g.tipEnd + margin || across > 2 * g.half + margin;
            const QRgb c = At(image, x, y);
            if (surelyArrow) {
                ++arrowPixels;
                faults.Check(c == arrow, "arrow colour wrong", x, y, c);
                continue;
            }
            if (!surelyNotArrow) continue;
            if (d < g.dial - margin)
                faults.Check(c == dial, "dial colour wrong", x, y, c);
            else if (d > g.dial + margin && d < g.body - 1 - margin)
                faults.Check(c == body, "body colour wrong", x, y, c);
            else if (d > outside)
                faults.Check(c == background, "background wrong", x, y, c);
            faults.Check(c != arrow, "arrow colour off the arrow", x, y, c);
        }
    }
    EXPECT_GT(arrowPixels, 0) << "no pixel lies surely in the arrow";
    faults.Report();
}

} // namespace PartDrawings
