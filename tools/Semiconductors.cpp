/*
 * Draws the board's chips, diode and LED. Each function reserves its area with occupy, then
 * registers a callback that draws whatever belongs to the phase it is given: copper keepouts,
 * pads, silkscreen or the body. Within the body phase the order of calls is the stacking order, so
 * shadows come first, metal leads next, and the epoxy over their inner ends. Positions are in
 * image coordinates with y growing downwards, and most sizes are half extents around a centre.
 */
#include "Semiconductors.h"

#include "BoardGeometry.h"
#include "BoardMaterials.h"
#include "PixelFont.h"

#include <algorithm>
#include <vector>

namespace assets {

// Builds any package with leads on the left and right, on the top and bottom, or on all four
// sides, depending on which of pinsV and pinsH is nonzero. Both are counts per side, so pinsV = 4
// alone gives eight leads.
void addIc(PartList& parts, const IcPackage& s)
{
    BoardCanvas& board = parts.canvas();
    const float hw = s.bodyW / 2, hh = s.bodyH / 2;
    parts.occupy(s.cx, s.cy, hw + s.leadLen, hh + s.leadLen);
    // The callback holds its own copy of s, so the caller's description may be a temporary. The
    // canvas is held by reference and must outlive the callback.
    parts.add(7, [=, &board](Phase p) {
        // Each lead: centre and direction outward.
        struct Lead {
            float x, y, dx, dy;
        };
        std::vector<Lead> leads;
        for (int i = 0; i < s.pinsV; ++i) {
            // Centres the row on the body: four pins sit at -1.5, -0.5, 0.5 and 1.5 pitches, and
            // an odd count puts one in the middle. Each lead starts on the body's edge.
            const float off = (float(i) - float(s.pinsV - 1) / 2) * s.pitch;
            leads.push_back({s.cx - hw, s.cy + off, -1, 0});
            leads.push_back({s.cx + hw, s.cy - off, 1, 0});
        }
        for (int i = 0; i < s.pinsH; ++i) {
            const float off = (float(i) - float(s.pinsH - 1) / 2) * s.pitch;
            leads.push_back({s.cx + off, s.cy + hh, 0, 1});
            leads.push_back({s.cx - off, s.cy - hh, 0, -1});
        }
        for (const Lead& l : leads) {
            const float ll = s.leadLen;
            // The pad runs from slightly under the body to beyond the lead's tip. For a lead 10
            // long its centre is 6 out and its half length 7.3, so it covers -1.3 to 13.3 from the
            // body's edge.
            const float pcx = l.x + l.dx * (ll * 0.55f + 0.5f),
                        pcy = l.y + l.dy * (ll * 0.55f + 0.5f);
            // The long half extent follows the lead's direction, so width and height swap between
            // side leads and top or bottom leads.
            const float phw = l.dx != 0 ? ll * 0.65f + 0.8f : s.leadW / 2 + 0.5f;
            const float phh = l.dx != 0 ? s.leadW / 2 + 0.5f : ll * 0.65f + 0.8f;
            if (p == Phase::Copper) board.padKeepout(pcx, pcy, phw, phh);
            if (p == Phase::Pads) board.pad(pcx, pcy, phw, phh);
        }
        if (p == Phase::Silk) {
            // The outline steps out past the leads only on sides that have them; a bare side needs
            // just 2 pixels of clearance.
            const float ox = hw + (s.pinsV ? s.leadLen + 2.5f : 2.0f);
            const float oy = hh + (s.pinsH ? s.leadLen + 2.5f : 2.0f);
            if (s.pinsH && s.pinsV) {
                // Corner marks only, as fine-pitch outlines are drawn.
                const float c = 5;
                for (float sx : {-1.0f, 1.0f})
                    for (float sy : {-1.0f, 1.0f}) {
                        const Pt corner{s.cx + sx * ox, s.cy + sy * oy};
                        // Multiplying by -sx and -sy makes both strokes run from the corner back
                        // towards the package, whichever corner it is.
                        board.silkLine(corner, {corner.x - sx * c, corner.y});
                        board.silkLine(corner, {corner.x, corner.y - sy * c});
                    }
                board.silkDot(s.cx - ox - 1.5f, s.cy - oy - 1.5f, 1.6f);
            } else if (s.pinsV) {
                // With leads at the sides only, the outline is drawn along the free top and bottom
                // edges, and the dot marks the upper left lead.
                board.silkLine({s.cx - hw + 0.5f, s.cy - oy}, {s.cx + hw - 0.5f, s.cy - oy});
                board.silkLine({s.cx - hw + 0.5f, s.cy + oy}, {s.cx + hw - 0.5f, s.cy + oy});
                board.silkDot(s.cx - hw - s.leadLen - 2.0f, s.cy - hh - 3.5f, 1.4f);
            } else {
                board.silkLine({s.cx - ox, s.cy - hh + 0.5f}, {s.cx - ox, s.cy + hh - 0.5f});
                board.silkLine({s.cx + ox, s.cy - hh + 0.5f}, {s.cx + ox, s.cy + hh - 0.5f});
            }
            if (!s.ref.empty()) board.silkText(s.ref, s.refAt.x, s.refAt.y, 0.85f, true);
        }
        if (p != Phase::Body) return;
        auto sdBody = [=](float x, float y) { return sdRoundBox(x, y, s.cx, s.cy, hw, hh, 1.2f); };
        // The box takes in the leads as well, since the body's shadow falls beyond its own
        // outline.
        board.castShadow(boxAround(s.cx, s.cy, hw + s.leadLen, hh + s.leadLen), sdBody, 7, 0.6f);
        for (const Lead& l : leads) {
            const float ll = s.leadLen;
            const float lcx = l.x + l.dx * ll / 2, lcy = l.y + l.dy * ll / 2;
            // Half a pixel extra at each end tucks the lead under the body, which is painted later
            // and hides the joint.
            const float lhw = l.dx != 0 ? ll / 2 + 0.5f : s.leadW / 2;
            const float lhh = l.dx != 0 ? s.leadW / 2 : ll / 2 + 0.5f;
            auto sdLead = [=](float x, float y) {
                return sdRoundBox(x, y, lcx, lcy, lhw, lhh, 0.4f);
            };
            board.castShadow(boxAround(lcx, lcy, lhw, lhh), sdLead, 2, 0.4f);
            // The bend of a gull-wing lead: a bright crest halfway out.
            board.fillShape(boxAround(lcx, lcy, lhw, lhh), sdLead, [&](float x, float y, float) {
                const float along = l.dx != 0 ? (x - l.x) * l.dx : (y - l.y) * l.dy;
                const float t = along / ll;
                // The slope changes sign at 45% of the length. At the body tilt is 0.81 and the
                // normal leans inwards; at the crest it is 0; at the tip it is -1.21 and the
                // normal leans outwards. This needs a nonzero lead length.
                const float tilt = (t < 0.45f ? 0.9f * (0.45f - t) : -1.1f * (t - 0.45f)) * 2.0f;
                return shadeSurface(tin, {x, y, -l.dx * tilt, -l.dy * tilt, 41});
            });
        }
        // Must follow the leads so that it covers their inner ends, and precede the dot and the
        // markings that lie on it.
        board.fillSolid(boxAround(s.cx, s.cy, hw, hh), sdBody, epoxy, 2.2f, 0.55f);
        if (s.pin1Dot) {
            // Insets scale with the shorter half side. A 21 by 27 body puts the dot 5.2 in from
            // the left and top edges, and its radius of 1.47 is raised to the minimum of 1.6.
            const float dx = s.cx - hw + std::min(hw, hh) * 0.35f + 1.5f;
            const float dy = s.cy - hh + std::min(hw, hh) * 0.35f + 1.5f;
            const float r = std::max(1.6f, std::min(hw, hh) * 0.14f);
            // A negative bulge turns the normals inwards, so the dot reads as a dimple; a bevel
            // equal to the radius carries the slope to its centre.
            board.fillSolid(
                boxAround(dx, dy, r, r),
                [=](float x, float y) { return sdCircle(x, y, dx, dy, r); },
                withBase(epoxy, {0.05f, 0.05f, 0.055f}), r, -0.8f);
        }
        const Rgb markColor{0.62f, 0.62f, 0.60f};
        const float cell = s.bodyW > 40 ? 1.0f : 0.8f;
        // Glyphs are 7 cells high. A single line starts 3.5 cells above the centre; two lines fill
        // -8.5 to -1.5 and 1.5 to 8.5, leaving a gap of 3 cells.
        if (!s.mark1.empty())
            board.inkText(s.mark1, s.cx - float(textCells(s.mark1)) * cell / 2,
                          s.cy - (s.mark2.empty() ? 3.5f : 8.5f) * cell, cell, markColor, 0.75f);
        if (!s.mark2.empty())
            board.inkText(s.mark2, s.cx - float(textCells(s.mark2)) * cell / 2, s.cy + 1.5f * cell,
                          cell, markColor, 0.75f);
    });
}

// Leaves pinsH, pitch and the lead sizes at the defaults of IcPackage. An empty mark2 centres
// mark1 on the body.
void addSoic8(PartList& parts, float cx, float cy, std::string mark1, std::string mark2,
              std::string ref, Pt refAt)
{
    addIc(parts, {.cx = cx,
                  .cy = cy,
                  .bodyW = 21,
                  .bodyH = 27,
                  .pinsV = 4,
                  .mark1 = std::move(mark1),
                  .mark2 = std::move(mark2),
                  .ref = std::move(ref),
                  .refAt = refAt});
}

void addSot223(PartList& parts, float cx, float cy, std::string ref, Pt refAt)
{
    BoardCanvas& board = parts.canvas();
    parts.occupy(cx, cy, 20, 22);
    parts.add(7, [=, &board](Phase p) {
        // Centre lines of the wide tab above the body and of the three legs below it. Keepouts,
        // pads and metal are all placed from these two values.
        const float tabY = cy - 15, legY = cy + 15;
        if (p == Phase::Copper) {
            board.padKeepout(cx, tabY, 9, 5);
            for (float dx : {-12.5f, 0.0f, 12.5f})
                board.padKeepout(cx + dx, legY, 3, 5);
        }
        if (p == Phase::Pads) {
            board.pad(cx, tabY, 9, 5);
            for (float dx : {-12.5f, 0.0f, 12.5f})
                board.pad(cx + dx, legY, 3, 5);
        }
        if (p == Phase::Silk) {
            board.silkLine({cx - 21, cy - 7}, {cx - 21, cy + 7});
            board.silkLine({cx + 21, cy - 7}, {cx + 21, cy + 7});
            board.silkText(ref, refAt.x, refAt.y, 0.85f, true);
        }
        if (p != Phase::Body) return;
        auto sdBody = [=](float x, float y) { return sdRoundBox(x, y, cx, cy, 18, 9.5f, 1.0f); };
        board.castShadow(boxAround(cx, cy, 18, 16), sdBody, 8, 0.6f);
        // The tab spans cy - 20 to cy - 8, so its last 1.5 pixels lie under the body, whose edge
        // is at cy - 9.5. The legs likewise start 1 pixel inside the lower edge, which is why the
        // body is filled after both.
        board.fillSolid(
            boxAround(cx, tabY + 1, 8, 6),
            [=](float x, float y) { return sdRoundBox(x, y, cx, tabY + 1, 7.5f, 6, 0.5f); }, tin,
            1.0f, 0.9f);
        for (float dx : {-12.5f, 0.0f, 12.5f})
            board.fillSolid(
                boxAround(cx + dx, legY - 1, 2, 6),
                [=](float x, float y) {
                    return sdRoundBox(x, y, cx + dx, legY - 1, 1.8f, 5.5f, 0.4f);
                },
                tin, 1.0f, 0.9f);
        board.fillSolid(boxAround(cx, cy, 18, 9.5f), sdBody, epoxy, 2.2f, 0.55f);
        board.inkText("1117", cx - 9.5f, cy - 3.5f, 0.8f, {0.6f, 0.6f, 0.58f}, 0.75f);
    });
}

void addSot23(PartList& parts, float cx, float cy, bool sixPins, std::string ref, Pt refAt)
{
    BoardCanvas& board = parts.canvas();
    parts.occupy(cx, cy, 9, 10);
    parts.add(5, [=, &board](Phase p) {
        std::vector<Pt> legs;
        if (sixPins) {
            for (float dx : {-5.2f, 0.0f, 5.2f}) {
                legs.push_back({cx + dx, cy - 8});
                legs.push_back({cx + dx, cy + 8});
            }
        } else {
            // The three-pin form has two legs below and a single one centred above.
            legs = {{cx - 5.2f, cy + 8}, {cx + 5.2f, cy + 8}, {cx, cy - 8}};
        }
        for (const Pt& l : legs) {
            if (p == Phase::Copper) board.padKeepout(l.x, l.y, 2.0f, 2.8f);
            if (p == Phase::Pads) board.pad(l.x, l.y, 2.0f, 2.8f);
        }
        if (p == Phase::Silk && !ref.empty()) board.silkText(ref, refAt.x, refAt.y, 0.75f, true);
        if (p != Phase::Body) return;
        auto sdBody = [=](float x, float y) { return sdRoundBox(x, y, cx, cy, 8, 4.2f, 0.8f); };
        board.castShadow(boxAround(cx, cy, 8, 8), sdBody, 5, 0.55f);
        for (const Pt& l : legs) {
            // Moves the metal towards the body from the pad's centre. A lower leg then spans cy +
            // 3.9 to cy + 9.1: it starts 0.3 under the body and leaves 1.7 of the pad bare beyond
            // its tip.
            const float ly = l.y + (l.y > cy ? -1.5f : 1.5f);
            board.fillSolid(
                boxAround(l.x, ly, 1.2f, 3),
                [=](float x, float y) { return sdRoundBox(x, y, l.x, ly, 1.0f, 2.6f, 0.3f); }, tin,
                0.8f, 0.8f);
        }
        board.fillSolid(boxAround(cx, cy, 8, 4.2f), sdBody, epoxy, 1.5f, 0.55f);
    });
}

void addDiode(PartList& parts, float cx, float cy)
{
    BoardCanvas& board = parts.canvas();
    parts.occupy(cx, cy, 15, 8);
    parts.add(8, [=, &board](Phase p) {
        for (float s : {-1.0f, 1.0f}) {
            if (p == Phase::Copper) board.padKeepout(cx + s * 11, cy, 4.5f, 5.5f);
            if (p == Phase::Pads) board.pad(cx + s * 11, cy, 4.5f, 5.5f);
        }
        if (p == Phase::Silk) {
            board.silkRect(cx - 17, cy - 9.5f, cx + 17, cy + 9.5f);
            // This heavy bar and the pale band on the body mark the same end, so they have to
            // change sides together.
            board.silkLine({cx + 19.5f, cy - 9.5f}, {cx + 19.5f, cy + 9.5f}, 1.6f);
            board.silkText("D2", cx, cy - 16, 0.85f, true);
        }
        if (p != Phase::Body) return;
        for (float s : {-1.0f, 1.0f}) {
            // The end caps reach from 9.9 to 15.1 off the centre, and the body drawn afterwards
            // covers them up to 11.5.
            const float tx = cx + s * 12.5f;
            board.fillSolid(
                boxAround(tx, cy, 3, 4),
                [=](float x, float y) { return sdRoundBox(x, y, tx, cy, 2.6f, 3.6f, 0.5f); }, tin,
                1.0f, 0.9f);
        }
        auto sdBody = [=](float x, float y) { return sdRoundBox(x, y, cx, cy, 11.5f, 7.0f, 1.0f); };
        board.solid(boxAround(cx, cy, 12, 7), sdBody, withBase(epoxy, {0.16f, 0.16f, 0.17f}), 8,
                    1.8f, 0.6f);
        // At 0.85 opacity some of the body's shading still shows through the band.
        board.fillShape(
            boxAround(cx + 7.5f, cy, 2, 6.5f),
            [=](float x, float y) { return sdRoundBox(x, y, cx + 7.5f, cy, 1.4f, 6.0f, 0.3f); },
            [](float, float, float) {
                return Rgb{0.62f, 0.63f, 0.64f};
            },
            0.85f);
    });
}

void addLed(PartList& parts)
{
    BoardCanvas& board = parts.canvas();
    const float cx = ledCentre.x, cy = ledCentre.y;
    parts.occupy(cx, cy, 12, 12);
    parts.add(22, [=, &board](Phase p) {
        if (p == Phase::Copper)
            for (float dx : {-3.6f, 3.6f})
                board.padKeepout(cx + dx, cy, 3, 3);
        if (p == Phase::Silk) {
            board.silkCircle(cx, cy, 11.5f);
            // Half the chord of the 11.5 circle at 8.5 from its centre is about 7.75, so a line of
            // 7.6 each way just meets the circle.
            board.silkLine({cx + 8.5f, cy - 7.6f}, {cx + 8.5f, cy + 7.6f}, 1.6f); // cathode flat
            // Placed at fixed coordinates, unlike the rest of the part, so it does not follow
            // ledCentre.
            board.silkText("PWR", 58.5f, 107.0f, 1.0f);
            board.silkText("D1", cx, cy - 17, 0.75f, true);
        }
        if (p != Phase::Body) return;
        // Rim of the 3 mm lens with its cathode flat, then the clear green dome.
        auto sdRim = [=](float x, float y) {
            // The maximum of two distances is an intersection: the disc is cut by a vertical line
            // at cx + 8.2, taking 1.4 off its right side. The dome's radius of 8.2 just reaches
            // that flat.
            return std::max(sdCircle(x, y, cx, cy, 9.6f), x - (cx + 8.2f));
        };
        board.castShadow(boxAround(cx, cy, 10, 10), sdRim, 18, 0.35f);
        board.fillSolid(boxAround(cx, cy, 10, 10), sdRim,
                        Material{{0.30f, 0.80f, 0.35f}, 0.5f, 5, 0.0f, 0.02f}, 1.5f, 1.0f);
        board.fillShape(
            boxAround(cx, cy, 8.5f, 8.5f),
            [=](float x, float y) { return sdCircle(x, y, cx, cy, 8.2f); },
            [&](float x, float y, float) {
                const float dx = (x - cx) / 8.2f, dy = (y - cy) / 8.2f;
                // Edge pixels partly covered by the dome can have centres outside the radius, so
                // the squared distance is capped at 1.
                const float rr = std::min(1.0f, dx * dx + dy * dy);
                // Lit from inside: a hot core fading to saturated green at the edge.
                const float core = 1.0f / (1.0f + 9.0f * ((dx + 0.05f) * (dx + 0.05f) + dy * dy));
                Rgb c = mix(Rgb{0.18f, 0.85f, 0.25f}, Rgb{0.85f, 1.0f, 0.80f}, core);
                // The factor 0.85 keeps this at 0.39 or more, so the divisions below stay finite
                // and the normals at the rim do not tip over completely.
                const float nz = std::sqrt(1.0f - rr * 0.85f);
                Material m{c, 0.9f, 6, 0.0f, 0.0f};
                Rgb s = shadeSurface(m, {x, y, dx * 1.2f / nz, dy * 1.2f / nz, 61});
                // More than half of the result is the unlit colour, which lets the lens glow
                // whatever the lamp does.
                return mix(s, c, 0.55f);
            });
    });
}

} // namespace assets
