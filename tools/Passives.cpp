/*
 * Places passive parts by reserving an area on the board and registering one callback for each
 * part, so nothing is painted until PartList runs the phases. The callback is called again for
 * every phase and picks out the work that belongs to it. It copies the position and sizes, because
 * the arguments are gone by then, but refers to the canvas, which must outlive the list. Sizes are
 * half extents measured from the centre. Within the body phase, later calls paint over earlier
 * ones.
 */
#include "Passives.h"

#include "BoardMaterials.h"

#include <algorithm>

namespace assets {

void addChip(PartList& parts, float cx, float cy, bool vertical, const Material& body, float len,
             float wid, std::string ref, Pt refAt)
{
    BoardCanvas& board = parts.canvas();
    const float hl = len / 2, hw = wid / 2;
    // Unit vector along the part's length: a horizontal chip has its terminals at cx ± padOff, a
    // vertical one at cy ± padOff.
    const float ax = vertical ? 0.0f : 1.0f, ay = vertical ? 1.0f : 0.0f;
    // With the default length of 11 the pad centres lie 3.96 from the middle and the pads reach
    // 2.2 either way, from 1.76 to 6.16. The body ends at 5.5, so 0.66 of each pad stays visible
    // beyond it.
    const float padOff = hl - len * 0.14f;
    const float padHl = len * 0.2f, padHw = hw + 0.8f;
    parts.occupy(cx, cy, vertical ? hw : hl, vertical ? hl : hw);
    parts.add(3, [=, &board](Phase p) {
        for (float s : {-1.0f, 1.0f}) {
            const float px = cx + ax * s * padOff, py = cy + ay * s * padOff;
            // Half extents are given along and across the part, so a vertical chip swaps them to
            // get x and y extents.
            const float phw = vertical ? padHw : padHl, phh = vertical ? padHl : padHw;
            if (p == Phase::Copper) board.padKeepout(px, py, phw, phh);
            if (p == Phase::Pads) board.pad(px, py, phw, phh);
        }
        // The default reference is empty, which leaves the chip unlabelled.
        if (p == Phase::Silk && !ref.empty()) board.silkText(ref, refAt.x, refAt.y, 0.72f, true);
        if (p != Phase::Body) return;
        const float bw = vertical ? hw : hl, bh = vertical ? hl : hw;
        auto sdBody = [=](float x, float y) { return sdRoundBox(x, y, cx, cy, bw, bh, 0.8f); };
        board.solid(boxAround(cx, cy, bw, bh), sdBody, body, 4, 1.2f, 0.7f, 0.5f);
        for (float s : {-1.0f, 1.0f}) {
            // Metal end caps, painted after the body so that they cover its ends. For a length of
            // 11 the cap centre is 4.4 out and the cap reaches 1.1 either way, from 3.3 to 5.5,
            // flush with the end of the body. The extra 0.1 across hides the body's side edges.
            const float ex = cx + ax * s * (hl - len * 0.1f), ey = cy + ay * s * (hl - len * 0.1f);
            const float ehw = vertical ? hw + 0.1f : len * 0.1f,
                        ehh = vertical ? len * 0.1f : hw + 0.1f;
            board.fillSolid(
                boxAround(ex, ey, ehw, ehh),
                [=](float x, float y) { return sdRoundBox(x, y, ex, ey, ehw, ehh, 0.6f); }, tin,
                1.0f, 0.8f);
        }
    });
}

void addTantalum(PartList& parts, float cx, float cy, bool vertical, std::string ref, Pt refAt)
{
    BoardCanvas& board = parts.canvas();
    const float hl = 10, hw = 7.5f;
    const float bw = vertical ? hw : hl, bh = vertical ? hl : hw;
    // The margin of 2 takes in the pads, whose outer ends lie at 8.5 + 3.5 = 12, against a body
    // half length of 10.
    parts.occupy(cx, cy, bw + 2, bh + 2);
    parts.add(8, [=, &board](Phase p) {
        for (float s : {-1.0f, 1.0f}) {
            // The negative end, s = -1, is the anode: the silkscreen bar and the band on the body
            // both lie on that side and must move together with it.
            const float px = cx + (vertical ? 0 : s * 8.5f), py = cy + (vertical ? s * 8.5f : 0);
            const float phw = vertical ? 5.0f : 3.5f, phh = vertical ? 3.5f : 5.0f;
            if (p == Phase::Copper) board.padKeepout(px, py, phw, phh);
            if (p == Phase::Pads) board.pad(px, py, phw, phh);
        }
        if (p == Phase::Silk) {
            board.silkText(ref, refAt.x, refAt.y, 0.8f, true);
            // Polarity bar at the anode end.
            if (vertical)
                board.silkLine({cx - bw - 1, cy - bh - 2.5f}, {cx + bw + 1, cy - bh - 2.5f}, 1.6f);
            else
                board.silkLine({cx - bw - 2.5f, cy - bh - 1}, {cx - bw - 2.5f, cy + bh + 1}, 1.6f);
        }
        if (p != Phase::Body) return;
        auto sdBody = [=](float x, float y) { return sdRoundBox(x, y, cx, cy, bw, bh, 1.2f); };
        board.solid(boxAround(cx, cy, bw, bh), sdBody, tantalum, 8, 2.0f, 0.7f);
        // Anode band, a darker stripe moulded into the top.
        const float sx = vertical ? cx : cx - hl + 4.0f, sy = vertical ? cy - hl + 4.0f : cy;
        // The band's centre is 6 from the middle, so it runs from 4.4 to 7.6 towards the anode,
        // and it stops 1.5 short of the body's long sides.
        const float shw = vertical ? hw - 1.5f : 1.6f, shh = vertical ? 1.6f : hw - 1.5f;
        board.fillShape(
            boxAround(sx, sy, shw, shh),
            [=](float x, float y) { return sdRoundBox(x, y, sx, sy, shw, shh, 0.5f); },
            [](float, float, float) {
                // A flat colour that ignores the position, so the band gets no shading of its own.
                return Rgb{0.45f, 0.30f, 0.08f};
            },
            0.85f);
    });
}

void addCrystal(PartList& parts, float cx, float cy)
{
    BoardCanvas& board = parts.canvas();
    const float hl = 29, hw = 11;
    parts.occupy(cx, cy, hl + 2, hw + 2);
    parts.add(24, [=, &board](Phase p) {
        // The keepout reaches 5 from each pad's centre and the pad 4.5, which leaves a gap of 0.5
        // all round.
        if (p == Phase::Copper)
            for (float s : {-1.0f, 1.0f})
                board.padKeepout(cx + s * 24, cy, 5, 5);
        if (p == Phase::Pads)
            for (float s : {-1.0f, 1.0f})
                board.pad(cx + s * 24, cy, 4.5f, 4.5f, tin, 4.4f);
        if (p == Phase::Silk) {
            // The outline is two lines from cx - 20 to cx + 20; the rounded ends stay open, which
            // leaves the label on the left clear.
            board.silkLine({cx - hl + hw - 2, cy - hw - 3}, {cx + hl - hw + 2, cy - hw - 3});
            board.silkLine({cx - hl + hw - 2, cy + hw + 3}, {cx + hl - hw + 2, cy + hw + 3});
            board.silkText("Y1", cx - hl - 10, cy, 0.85f, true);
        }
        if (p != Phase::Body) return;
        // HC-49/S: a flanged base and a long rounded can, polished.
        auto sdBase = [=](float x, float y) {
            // A corner radius equal to the half width turns the box into a bar with semicircular
            // ends. The base measures 30.5 by 12.5 from the centre and the can 28 by 10, so a
            // flange of 2.5 shows all round.
            return sdRoundBox(x, y, cx, cy, hl + 1.5f, hw + 1.5f, hw + 1.5f);
        };
        auto sdCan = [=](float x, float y) {
            return sdRoundBox(x, y, cx, cy, hl - 1, hw - 1, hw - 1);
        };
        // The shadow comes first, so the base and then the can cover the part of it that falls
        // beneath them.
        board.castShadow(boxAround(cx, cy, hl + 2, hw + 2), sdBase, 20, 0.6f);
        board.fillSolid(boxAround(cx, cy, hl + 2, hw + 2), sdBase,
                        withBase(nickel, {0.70f, 0.71f, 0.72f}), 2.0f, 0.8f);
        board.fillSolid(boxAround(cx, cy, hl, hw), sdCan, nickel, hw - 1, 1.6f);
        board.inkText("12.000", cx - 17.5f, cy - 3.5f, 1.0f, {0.25f, 0.26f, 0.28f}, 0.55f);
    });
}

void addElectrolytic(PartList& parts, float cx, float cy, float r)
{
    BoardCanvas& board = parts.canvas();
    parts.occupy(cx, cy, r + 2, r + 2);
    parts.add(42, [=, &board](Phase p) {
        if (p == Phase::Silk) {
            board.silkCircle(cx, cy, r + 2.5f);
            board.silkText("+", cx - r - 7, cy - r + 2, 1.0f, true);
            board.silkText("C9", cx + r + 9, cy + r - 4, 0.9f, true);
        }
        if (p != Phase::Body) return;
        auto sdCan = [=](float x, float y) { return sdCircle(x, y, cx, cy, r); };
        board.castShadow(boxAround(cx, cy, r, r), sdCan, 42, 0.62f);
        // Sleeve rolled over the rim, with the grey minus stripe on one side.
        board.fillShape(boxAround(cx, cy, r, r), sdCan, [&](float x, float y, float d) {
            // t runs from 0 at the rim to 1 at 4.5 inside it, where the flat lid begins. The slope
            // therefore falls from 1.4 to 0, and the sleeve seems to roll over the edge.
            const float t = clamp01(-d / 4.5f);
            const float gx = (x - cx) / r, gy = (y - cy) / r;
            const float tilt = 1.4f * (1.0f - t);
            // The stripe is a diagonal band cut off on the left. The point (0.7, 0.1) sums to 0.8
            // and is inside; (0.3, 0.5) has the same sum but fails the test on gx.
            const bool stripe = gx > 0.35f && gx + gy > 0.55f && gx + gy < 1.05f;
            const Material m = stripe ? withBase(sleeve, {0.55f, 0.57f, 0.62f}) : sleeve;
            return shadeSurface(m, {x, y, gx * tilt, gy * tilt, 51});
        });
        const float top = r - 4.5f;
        board.fillShape(
            boxAround(cx, cy, top, top),
            [=](float x, float y) { return sdCircle(x, y, cx, cy, top); },
            [&](float x, float y, float) {
                // Brushed aluminium: concentric machining marks.
                const float rr = length2(x - cx, y - cy);
                // The noise depends on the radius alone, so its value is constant along each
                // circle and the marks come out as rings.
                const float rings = valueNoise(rr, 0, 1.3f, 52) * 0.05f;
                Material m = aluminium;
                m.base = m.base * (1.0f + rings);
                return shadeSurface(m, {x, y, (x - cx) * 0.006f, (y - cy) * 0.006f, 53});
            });
        // Vent: a stamped K-shaped groove.
        auto groove = [&](Pt a, Pt b) {
            board.fillShape(
                boxAround((a.x + b.x) / 2, (a.y + b.y) / 2, std::fabs(a.x - b.x) / 2 + 2,
                          std::fabs(a.y - b.y) / 2 + 2),
                [=](float x, float y) { return sdSegment(x, y, a.x, a.y, b.x, b.y, 0.9f); },
                [&](float x, float y, float) {
                    const float side = (x - cx) * (b.y - a.y) - (y - cy) * (b.x - a.x);
                    return grey(side > 0 ? 0.35f : 0.92f);
                },
                0.8f);
        };
        // The stem and both arms meet at cx + 0.2k. The arm tips are the farthest points, about
        // 0.64 of the lid's radius from the centre, so the whole mark stays on the lid at any
        // size.
        const float k = top * 0.62f;
        groove({cx - k, cy}, {cx + k * 0.2f, cy});
        groove({cx + k * 0.2f, cy}, {cx + k * 0.75f, cy - k * 0.7f});
        groove({cx + k * 0.2f, cy}, {cx + k * 0.75f, cy + k * 0.7f});
    });
}

void addInductor(PartList& parts, float cx, float cy, float half)
{
    BoardCanvas& board = parts.canvas();
    parts.occupy(cx, cy, half + 2, half + 2);
    parts.add(18, [=, &board](Phase p) {
        if (p == Phase::Copper)
            for (float s : {-1.0f, 1.0f})
                board.padKeepout(cx + s * (half - 3), cy, 4, half - 3);
        // Each pad runs from half - 7 to half + 2. The body later hides the inner part, and the
        // outer 2 fill the margin reserved above.
        if (p == Phase::Pads)
            for (float s : {-1.0f, 1.0f})
                board.pad(cx + s * (half - 2.5f), cy, 4.5f, half - 4);
        if (p == Phase::Silk) {
            board.silkRect(cx - half - 3, cy - half - 3, cx + half + 3, cy + half + 3);
            board.silkText("L1", cx, cy - half - 9, 0.9f, true);
        }
        if (p != Phase::Body) return;
        auto sdBody = [=](float x, float y) { return sdRoundBox(x, y, cx, cy, half, half, 4); };
        board.solid(boxAround(cx, cy, half, half), sdBody, ferrite, 18, 3.0f, 0.8f);
        board.inkText("100", cx - 8.5f, cy - 3.5f, 1.0f, {0.7f, 0.7f, 0.68f}, 0.7f);
    });
}

} // namespace assets
