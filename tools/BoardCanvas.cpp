/*
 * Turns board geometry in photograph pixels into coverage masks and finished colour. Traces, vias
 * and silkscreen are gathered in masks of the photograph's size, while pads and printed ink are
 * blended straight into the image, so their order of drawing shows. The mask writers keep the
 * larger of old and new coverage, which makes overlapping shapes merge and their order irrelevant.
 */
#include "BoardCanvas.h"

#include "BoardPhoto.h"
#include "PixelFont.h"

#include <algorithm>

namespace assets {

BoardCanvas::BoardCanvas()
    : m_image(photoWidth, photoHeight)
    , m_copper(photoWidth, photoHeight)
    , m_keepout(photoWidth, photoHeight)
    , m_silk(photoWidth, photoHeight)
{
}

// The box is clipped first, so callers may pass shapes that hang over the border. Its x1 and y1
// are exclusive, and a box wholly outside visits nothing.
template <class Visit> void BoardCanvas::forEachPixel(Box box, Visit visit) const
{
    for (int y = std::max(0, box.y0); y < std::min(photoHeight, box.y1); ++y)
        for (int x = std::max(0, box.x0); x < std::min(photoWidth, box.x1); ++x)
            visit(x, y);
}

void BoardCanvas::traceSeg(Pt a, Pt b, float width)
{
    // The keepout reaches 2.6 pixels past the copper on each side: a trace 4 wide has hw 2 and gap
    // 4.6.
    const float hw = width / 2, gap = hw + 2.6f;
    const Box box{int(std::min(a.x, b.x) - gap - 2), int(std::min(a.y, b.y) - gap - 2),
                  int(std::max(a.x, b.x) + gap + 3), int(std::max(a.y, b.y) + gap + 3)};
    forEachPixel(box, [&](int x, int y) {
        // Measured from the pixel's centre to the bare centre line (radius 0), so one distance
        // serves both the copper and its wider keepout.
        const float d = sdSegment(float(x) + 0.5f, float(y) + 0.5f, a.x, a.y, b.x, b.y, 0);
        m_copper.at(x, y) = std::max(m_copper.at(x, y), coverage(d - hw));
        m_keepout.at(x, y) = std::max(m_keepout.at(x, y), coverage(d - gap));
    });
}

void BoardCanvas::trace(std::initializer_list<Pt> points, float width)
{
    // Joins each point to the one before it; a single point draws nothing. The pointer stays valid
    // because the list's array outlives the call.
    const Pt* prev = nullptr;
    for (const Pt& p : points) {
        if (prev) traceSeg(*prev, p, width);
        prev = &p;
    }
}

void BoardCanvas::via(float x, float y, float r)
{
    // The centre is also recorded for readers of vias(). No keepout is written here, unlike for a
    // trace.
    m_vias.push_back({x, y});
    forEachPixel(boxAround(x, y, r + 3, r + 3), [&](int px, int py) {
        const float d = sdCircle(float(px) + 0.5f, float(py) + 0.5f, x, y, r);
        m_copper.at(px, py) = std::max(m_copper.at(px, py), coverage(d));
    });
}

void BoardCanvas::padKeepout(float cx, float cy, float hw, float hh)
{
    forEachPixel(boxAround(cx, cy, hw + 4, hh + 4), [&](int x, int y) {
        const float d =
            sdRoundBox(float(x) + 0.5f, float(y) + 0.5f, cx, cy, hw + 2.6f, hh + 2.6f, 1.5f);
        m_keepout.at(x, y) = std::max(m_keepout.at(x, y), coverage(d));
    });
}

void BoardCanvas::silkLine(Pt a, Pt b, float w)
{
    const Box box{int(std::min(a.x, b.x) - w - 2), int(std::min(a.y, b.y) - w - 2),
                  int(std::max(a.x, b.x) + w + 3), int(std::max(a.y, b.y) + w + 3)};
    forEachPixel(box, [&](int x, int y) {
        const float d = sdSegment(float(x) + 0.5f, float(y) + 0.5f, a.x, a.y, b.x, b.y, w / 2);
        m_silk.at(x, y) = std::max(m_silk.at(x, y), coverage(d));
    });
}

void BoardCanvas::silkRect(float x0, float y0, float x1, float y1, float w)
{
    // The sides share their corner points, and the maximum in silkLine keeps the doubled corners
    // from growing heavier.
    silkLine({x0, y0}, {x1, y0}, w);
    silkLine({x1, y0}, {x1, y1}, w);
    silkLine({x1, y1}, {x0, y1}, w);
    silkLine({x0, y1}, {x0, y0}, w);
}

void BoardCanvas::silkCircle(float cx, float cy, float r, float w)
{
    forEachPixel(boxAround(cx, cy, r + w, r + w), [&](int x, int y) {
        // The absolute distance to the circle turns the disc into a ring, with w / 2 of ink on
        // either side of r.
        const float d = std::fabs(sdCircle(float(x) + 0.5f, float(y) + 0.5f, cx, cy, r));
        m_silk.at(x, y) = std::max(m_silk.at(x, y), coverage(d - w / 2));
    });
}

void BoardCanvas::silkDot(float cx, float cy, float r)
{
    forEachPixel(boxAround(cx, cy, r, r), [&](int x, int y) {
        m_silk.at(x, y) = std::max(m_silk.at(x, y),
                                   coverage(sdCircle(float(x) + 0.5f, float(y) + 0.5f, cx, cy, r)));
    });
}

// cell scales the 5 x 7 font; text is placed by its top-left corner or its centre.
void BoardCanvas::silkText(std::string_view text, float x, float y, float cell, bool centred)
{
    if (centred) {
        // Half the text's width and half its 7-cell height: 10 cells across at cell 2 move it 10
        // left and 7 up.
        x -= float(textCells(text)) * cell / 2;
        y -= 3.5f * cell;
    }
    if (cell >= 1.5f)
        strokeText(m_silk, text, x, y, cell, cell * 0.95f);
    else
        stampText(m_silk, text, x, y, 5 * cell, 7 * cell);
}

// An exposed, solder-coated pad: the mask opening shows a thin ring of bare board round it.
void BoardCanvas::pad(float cx, float cy, float hw, float hh, const Material& m, float r)
{
    const Box box = boxAround(cx, cy, hw + 1.5f, hh + 1.5f);
    fillShape(
        box,
        [&](float x, float y) { return sdRoundBox(x, y, cx, cy, hw + 1.1f, hh + 1.1f, r + 1); },
        [&](float, float, float) {
            return Rgb{0.10f, 0.20f, 0.10f};
        },
        0.55f);
    // Painted after the ring so that it covers the middle. Each call takes the next noise salt, so
    // adding a pad changes the grain of the solids drawn later.
    fillSolid(
        box, [&](float x, float y) { return sdRoundBox(x, y, cx, cy, hw, hh, r); }, m, 1.6f, 0.7f);
}

void BoardCanvas::inkText(std::string_view text, float x, float y, float cell, Rgb color,
                          float alpha)
{
    const float w = float(textCells(text)) * cell, h = 7 * cell;
    // The whole pixels go into the offset and the fraction into the stamp. Rounding down keeps the
    // fraction positive left of the border: x = -0.25 gives ox = -1 and 0.75.
    const int ox = int(std::floor(x)), oy = int(std::floor(y));
    Mask m(int(w) + 3, int(h) + 3);
    stampText(m, text, x - float(ox), y - float(oy), 5 * cell, 7 * cell);
    for (int j = 0; j < m.height; ++j)
        for (int i = 0; i < m.width; ++i) {
            const int px = ox + i, py = oy + j;
            if (px < 0 || py < 0 || px >= photoWidth || py >= photoHeight) continue;
            const float a = m.at(i, j) * alpha * (0.85f + 0.15f * hashSigned(px, py, 77));
            // Blends with what is already there, so the surface under the marking must be painted
            // first.
            m_image.at(px, py) = mix(m_image.at(px, py), color, a);
        }
}

} // namespace assets
