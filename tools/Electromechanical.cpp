/*
 * Draws the connectors, the power jumper, the reset button and an unfitted header as seen from
 * above. Each function reserves its area in the part list straight away, then adds one callback
 * that paints only the share of the phase it is given: copper keepouts, pads, silkscreen or body.
 * Shapes are signed distance functions, negative inside, and one function often serves both shadow
 * and fill so that the two agree. Later fills cover earlier ones, so bodies are built from the
 * bottom up. Recesses are shaded for light from the upper left: their lower right walls are
 * bright, their upper left walls dark.
 */
#include "Electromechanical.h"

#include "BoardGeometry.h"
#include "BoardMaterials.h"
#include "Shapes.h"

#include <vector>

namespace assets {

// Everything is placed from the centre and half-size, so the header moves as a whole when cx and
// cy change. The body spans 36.5 to 82.5 across and 133 to 153 down.
void addSubUsb(PartList& parts)
{
    BoardCanvas& board = parts.canvas();
    // Four-way wire-to-board header, cream nylon, 2 mm pitch.
    const float cx = 59.5f, cy = 143.0f, hw = 23, hh = 10;
    parts.occupy(cx, cy, hw, hh);
    parts.add(20, [=, &board](Phase p) {
        if (p == Phase::Silk) {
            board.silkRect(cx - hw - 2.5f, cy - hh - 2.5f, cx + hw + 2.5f, cy + hh + 2.5f);
            board.silkText("J3", cx + hw + 10, cy - 1, 0.8f, true);
            board.silkText("1", cx - hw - 6, cy - hh + 3, 0.7f, true);
        }
        if (p != Phase::Body) return;
        auto sdBody = [=](float x, float y) { return sdRoundBox(x, y, cx, cy, hw, hh, 1.0f); };
        board.solid(boxAround(cx, cy, hw, hh), sdBody, nylon, 20, 1.5f, 0.9f, 0.5f);
        // The mating cavity, open towards the top of the picture; its near walls shade it.
        const float ccx = cx, ccy = cy - 2.0f, chw = hw - 3.0f, chh = hh - 4.5f;
        board.fillShape(
            boxAround(ccx, ccy, chw, chh),
            [=](float x, float y) { return sdRoundBox(x, y, ccx, ccy, chw, chh, 0.6f); },
            [&](float x, float y, float d) {
                // Both ramps start at 0 on their wall and reach 1 four units further in; the
                // smaller one wins, so a point near either wall stays dark. On the top or left
                // edge v is 0.20, and in the middle it is 0.20 + 0.35 + 0.05 = 0.60.
                const float shadeTop = clamp01((y - (ccy - chh)) / 4.0f);
                const float shadeLeft = clamp01((x - (ccx - chw)) / 4.0f);
                const float v =
                    0.20f + 0.35f * std::min(shadeTop, shadeLeft) + 0.05f * clamp01(-d / 3);
                return Rgb{v * 1.0f, v * 0.97f, v * 0.88f};
            });
        for (int i = 0; i < 4; ++i) {
            // Subtracting 1.5 centres the four contacts on the body: 44.5, 54.5, 64.5 and 74.5.
            const float px = cx + (float(i) - 1.5f) * 10.0f, py = ccy + 0.5f;
            board.fillSolid(
                boxAround(px, py, 2, 3),
                [=](float x, float y) { return sdRoundBox(x, y, px, py, 1.6f, 2.4f, 0.4f); }, tin,
                1.0f, 1.0f);
        }
        // Locking ramp in the middle of the far wall.
        board.fillSolid(
            boxAround(cx, cy + hh - 2.2f, 6, 1.5f),
            [=](float x, float y) {
                return sdRoundBox(x, y, cx, cy + hh - 2.2f, 5.5f, 1.2f, 0.5f);
            },
            withBase(nylon, {0.80f, 0.78f, 0.70f}), 1.0f, 0.8f);
    });
}

// The reserved half-width is 4 more than the shell's because the solder tabs stick out on the
// right; the margin is symmetrical, so the left side gets it too.
void addUsbB(PartList& parts)
{
    BoardCanvas& board = parts.canvas();
    const float cx = 56.0f, cy = 227.0f, hw = 36, hh = 31;
    parts.occupy(cx, cy, hw + 4, hh);
    parts.add(36, [=, &board](Phase p) {
        if (p == Phase::Copper)
            for (float s : {-1.0f, 1.0f})
                board.padKeepout(cx + hw + 3, cy + s * 20, 3.5f, 4);
        if (p == Phase::Pads)
            for (float s : {-1.0f, 1.0f})
                board.pad(cx + hw + 3.5f, cy + s * 20, 3.5f, 4);
        if (p == Phase::Silk) {
            // Only three sides are outlined. The left stays open, because the two horizontal lines
            // run out to the board edge.
            board.silkLine({cx + hw + 8, cy - hh - 2}, {cx + hw + 8, cy + hh + 2});
            board.silkLine({boardX0 + 2, cy - hh - 2.5f}, {cx + hw + 8, cy - hh - 2.5f});
            board.silkLine({boardX0 + 2, cy + hh + 2.5f}, {cx + hw + 8, cy + hh + 2.5f});
            board.silkText("J2", cx + hw + 17, cy + 2, 0.85f, true);
            board.silkText("USB", cx + hw + 18, cy - 9, 0.75f, true);
        }
        if (p != Phase::Body) return;
        auto sdShell = [=](float x, float y) { return sdRoundBox(x, y, cx, cy, hw, hh, 3.5f); };
        // The shadow has to go down before the tabs and the shell, or it would darken them.
        board.castShadow(boxAround(cx, cy, hw, hh), sdShell, 34, 0.62f);
        // Solder tabs of the shell, bent over on the right.
        for (float s : {-1.0f, 1.0f}) {
            // Each tab starts at x = 91.7 while the shell ends at 92, so the shell, drawn next,
            // covers the inner end and no gap shows between them.
            const float tx = cx + hw + 2.5f, ty = cy + s * 20;
            board.fillSolid(
                boxAround(tx, ty, 3, 3),
                [=](float x, float y) { return sdRoundBox(x, y, tx, ty, 2.8f, 2.5f, 0.6f); },
                nickel, 1.0f, 1.0f);
        }
        // Drawn steel shell with a rolled rim.
        board.fillSolid(boxAround(cx, cy, hw, hh), sdShell, nickel, 3.5f, 1.1f);
        // Square opening with the two top corners bevelled.
        const float ohw = 21, ohh = 19.5f, bevel = 7.0f;
        // The points run once round the outline starting at the top left; each top corner is
        // replaced by two points 7 units from it, one along each edge. The top left corner (35,
        // 207.5) becomes (42, 207.5) and (35, 214.5).
        const std::vector<Pt> opening = {
            {cx - ohw + bevel, cy - ohh}, {cx + ohw - bevel, cy - ohh},
            {cx + ohw, cy - ohh + bevel}, {cx + ohw, cy + ohh},
            {cx - ohw, cy + ohh},         {cx - ohw, cy - ohh + bevel}};
        // Captures the point list by reference, so it may be used only while this callback is
        // running.
        auto sdOpening = [&](float x, float y) { return sdPolygon(opening, x, y); };
        // Stamped lip round the opening, then the dark cavity.
        const std::vector<Pt> lip = {
            {cx - ohw - 3 + bevel, cy - ohh - 3}, {cx + ohw + 3 - bevel, cy - ohh - 3},
            {cx + ohw + 3, cy - ohh - 3 + bevel}, {cx + ohw + 3, cy + ohh + 3},
            {cx - ohw - 3, cy + ohh + 3},         {cx - ohw - 3, cy - ohh - 3 + bevel}};
        board.fillSolid(
            boxAround(cx, cy, ohw + 4, ohh + 4),
            [&](float x, float y) { return sdPolygon(lip, x, y); }, nickel, 3.0f, -0.9f);
        board.fillShape(boxAround(cx, cy, ohw, ohh), sdOpening, [&](float x, float y, float d) {
            // Inner walls: the far (lower right) walls catch light, the near ones are in
            // shade.
            const float depth = clamp01(-d / 5.0f);
            // Runs from 0 at the upper left to 1 at the lower right, with 0.5 at the centre. Depth
            // fades the wall out over 5 units: v is 0.15 halfway up the left edge, 0.60 halfway up
            // the right edge, and 0.05 further in on both sides.
            const float lit = clamp01(((x - cx) + (y - cy)) / (ohw + ohh) + 0.5f);
            const float v = 0.05f + (1.0f - depth) * (0.10f + 0.45f * lit);
            return Rgb{v, v, v * 1.04f};
        });
        // The tongue, seen end-on, with two contacts on each face.
        const float tcx = cx, tcy = cy + 2.5f, thw = 12, thh = 7;
        auto sdTongue = [=](float x, float y) {
            return sdRoundBox(x, y, tcx, tcy, thw, thh, 1.0f);
        };
        // This shadow falls on the cavity floor, so it must follow the cavity fill and precede the
        // tongue.
        board.castShadow(boxAround(tcx, tcy, thw, thh), sdTongue, 8, 0.5f);
        board.fillSolid(boxAround(tcx, tcy, thw, thh), sdTongue,
                        withBase(nylon, {0.86f, 0.86f, 0.83f}), 1.5f, 0.8f);
        for (float sx : {-5.5f, 5.5f})
            for (float sy : {-thh - 1.7f, thh + 1.7f}) {
                // The contacts lie 8.7 above and below the tongue's centre and are 1.2 in
                // half-height. They begin 7.5 from the centre, half a unit clear of the tongue's
                // face at 7.
                const float kx = tcx + sx, ky = tcy + sy;
                board.fillSolid(
                    boxAround(kx, ky, 3, 1.5f),
                    [=](float x, float y) { return sdRoundBox(x, y, kx, ky, 3.0f, 1.2f, 0.5f); },
                    gold, 0.8f, 0.8f);
            }
    });
}

// Pins stand at x = 37.5, 52.5 and 67.5. Several coordinates, among them the silkscreen frame and
// the carrier's centre 52.5, are written out as numbers, so changing x1 or the pitch alone would
// pull the drawing apart.
void addPowerJumper(PartList& parts)
{
    BoardCanvas& board = parts.canvas();
    const float cy = 297.5f, pitch = 15.0f, x1 = 37.5f;
    parts.occupy(52.5f, cy, 23, 8);
    parts.add(26, [=, &board](Phase p) {
        if (p == Phase::Silk) {
            board.silkText("VEXT", 33.5f, 278.0f, 0.8f);
            board.silkText("VUSB", 55.0f, 278.0f, 0.8f);
            board.silkRect(28.5f, 288.5f, 76.5f, 306.5f);
            board.silkText("JP1", 88.0f, 298.0f, 0.75f, true);
        }
        if (p != Phase::Body) return;
        // Black plastic carrier, one block per pin.
        auto sdBase = [=](float x, float y) {
            return sdRoundBox(x, y, 52.5f, cy, 22.5f, 7.5f, 1.0f);
        };
        // One shadow for the whole carrier, cast before the three blocks, so that no block is
        // darkened by its neighbour's shadow.
        board.castShadow(boxAround(52.5f, cy, 22.5f, 7.5f), sdBase, 12, 0.6f);
        for (int i = 0; i < 3; ++i) {
            const float bx = x1 + float(i) * pitch;
            // Each block is 14.6 wide on a pitch of 15, which leaves a seam of 0.4 between
            // neighbours.
            board.fillSolid(
                boxAround(bx, cy, 7.5f, 7.5f),
                [=](float x, float y) { return sdRoundBox(x, y, bx, cy, 7.3f, 7.5f, 1.2f); },
                mattBlack, 1.8f, 0.7f);
        }
        // Pin 1 stands free: a square gold post with a pointed tip.
        auto sdPin = [=](float x, float y) { return sdRoundBox(x, y, x1, cy, 3.0f, 3.0f, 0.4f); };
        // Only pin 1 gets a post: the cap hides the other two. The post's shadow lands on the
        // carrier and therefore follows it.
        board.castShadow(boxAround(x1, cy, 3, 3), sdPin, 16, 0.55f);
        board.fillSolid(boxAround(x1, cy, 3, 3), sdPin, gold, 3.0f, 0.9f);
        // Jumper cap over pins 2 and 3.
        const float jx = x1 + pitch * 1.5f;
        auto sdCap = [=](float x, float y) { return sdRoundBox(x, y, jx, cy, 16.0f, 9.5f, 2.5f); };
        board.castShadow(boxAround(jx, cy, 16, 10), sdCap, 24, 0.65f);
        board.fillSolid(boxAround(jx, cy, 16, 10), sdCap, glossyBlack, 3.5f, 1.0f);
        // Its top: a slot over each pin and a moulded grip line.
        for (float s : {-1.0f, 1.0f}) {
            // Half a pitch either side of the cap's centre puts the slots at 52.5 and 67.5,
            // exactly over the pins.
            const float hx = jx + s * pitch / 2;
            board.fillSolid(
                boxAround(hx, cy, 3, 3),
                [=](float x, float y) { return sdRoundBox(x, y, hx, cy, 2.4f, 2.4f, 0.6f); },
                withBase(glossyBlack, {0.02f, 0.02f, 0.02f}), 1.2f, -1.0f);
            // A hint of the pin inside the slot. Shifted by 0.6 with a half-size of 1.0 it reaches
            // 1.6 from the slot's centre, well within the slot's 2.4.
            board.fillShape(
                boxAround(hx + 0.6f, cy + 0.6f, 1, 1),
                [=](float x, float y) {
                    return sdRoundBox(x, y, hx + 0.6f, cy + 0.6f, 1.0f, 1.0f, 0.3f);
                },
                [](float, float, float) {
                    return Rgb{0.75f, 0.60f, 0.30f};
                },
                0.6f);
        }
    });
}

void addDcJack(PartList& parts)
{
    BoardCanvas& board = parts.canvas();
    const float cx = 47.5f, cy = 403.5f, hw = 37.5f, hh = 23.5f;
    // The socket sits left of the body's middle to leave room for the ribs: the collar ends at x =
    // 60 and the first rib is at 69.5.
    const float ox = cx - 7.0f; // centre of the round socket
    parts.occupy(cx, cy, hw, hh);
    parts.add(40, [=, &board](Phase p) {
        if (p == Phase::Silk) {
            // As with the USB socket, the outline is left open towards the board edge.
            board.silkLine({boardX0 + 2, cy - hh - 2.5f}, {cx + hw + 2.5f, cy - hh - 2.5f});
            board.silkLine({boardX0 + 2, cy + hh + 2.5f}, {cx + hw + 2.5f, cy + hh + 2.5f});
            board.silkLine({cx + hw + 2.5f, cy - hh - 2.5f}, {cx + hw + 2.5f, cy + hh + 2.5f});
            board.silkText("J4", cx + hw + 7, cy - hh - 9, 0.85f, true);
            board.silkText("9V DC IN", cx - 4, cy + hh + 9, 0.85f, true);
        }
        if (p != Phase::Body) return;
        auto sdBody = [=](float x, float y) { return sdRoundBox(x, y, cx, cy, hw, hh, 3.0f); };
        board.castShadow(boxAround(cx, cy, hw, hh), sdBody, 38, 0.62f);
        // A copy, so the altered glint and grain affect the jack and not the other parts that use
        // glossyBlack.
        Material body = glossyBlack;
        body.glint = 0.25f;
        body.grain = 0.05f;
        board.fillSolid(boxAround(cx, cy, hw, hh), sdBody, body, 3.0f, 0.9f);
        // Raised collar round the socket.
        auto sdCollar = [=](float x, float y) { return sdCircle(x, y, ox, cy, 19.5f); };
        board.castShadow(boxAround(ox, cy, 20, 20), sdCollar, 4, 0.4f);
        // Collar, bore and pin are concentric discs of radius 19.5, 12.5 and 3.3 and must be
        // painted in that order, each one covering the middle of the last.
        board.fillSolid(boxAround(ox, cy, 20, 20), sdCollar, body, 3.5f, 1.0f);
        // The bore: its far wall lit, its near wall in shade.
        board.fillShape(
            boxAround(ox, cy, 13, 13),
            [=](float x, float y) { return sdCircle(x, y, ox, cy, 12.5f); },
            [&](float x, float y, float d) {
                const float depth = clamp01(-d / 4.0f);
                // The divisor 25 is the bore's diameter, so lit goes from 0 at the left edge to 1
                // at the right edge at mid-height. There v is 0.055 and 0.215, and it falls to
                // 0.015 four units in.
                const float lit = clamp01(((x - ox) + (y - cy)) / 25.0f + 0.5f);
                const float v = 0.015f + (1.0f - depth) * (0.04f + 0.16f * lit);
                return grey(v);
            });
        // Centre pin.
        auto sdPin = [=](float x, float y) { return sdCircle(x, y, ox, cy, 3.3f); };
        board.castShadow(boxAround(ox, cy, 4, 4), sdPin, 6, 0.5f);
        board.fillSolid(boxAround(ox, cy, 4, 4), sdPin, tin, 3.3f, 1.3f);
        // Moulded ribs on the back of the body.
        for (int i = 0; i < 3; ++i) {
            // Ribs at x = 69.5, 74 and 78.5, all short of the body's right edge at 85.
            const float rx = cx + 22.0f + float(i) * 4.5f;
            board.fillShape(
                boxAround(rx, cy, 1.5f, hh - 4),
                [=](float x, float y) { return sdRoundBox(x, y, rx, cy, 0.7f, hh - 6, 0.5f); },
                [](float, float, float) { return grey(0.14f); }, 0.8f);
        }
    });
}

// Built in layers: plate, screw posts, shell, dark gap, insert, contacts. The plate spans x 500 to
// 597 and y 75 to 438. No copper or pads are drawn for this part.
void addMainConnector(PartList& parts)
{
    BoardCanvas& board = parts.canvas();
    const float cx = 548.5f, cy = 256.5f;
    const float plateHw = 48.5f, plateHh = 181.5f;
    parts.occupy(cx, cy, plateHw + 2, plateHh + 2);
    parts.add(30, [=, &board](Phase p) {
        if (p == Phase::Silk) {
            board.silkText("J1", 485, 60, 0.9f, true);
            board.silkText("1", 490, 120, 0.75f, true);
            board.silkText("34", 490, 401, 0.75f, true);
        }
        if (p != Phase::Body) return;
        // Mounting plate, zinc plated, running past the board edge.
        auto sdPlate = [=](float x, float y) {
            return sdRoundBox(x, y, cx, cy, plateHw, plateHh, 4);
        };
        board.castShadow(boxAround(cx, cy, plateHw, plateHh), sdPlate, 12, 0.6f);
        board.fillShape(
            boxAround(cx, cy, plateHw, plateHh), sdPlate, [&](float x, float y, float d) {
                // t is 0 on the outline and 1 from two units inwards. It scales the slope below,
                // so only a narrow rim is bevelled and the rest of the plate is flat.
                const float t = clamp01(-d / 2.0f);
                const float e = 0.4f;
                // Central differences of the distance function give the outward direction of the
                // nearest edge, sampled 0.4 to each side.
                const float gx = (sdPlate(x + e, y) - sdPlate(x - e, y)) / (2 * e);
                const float gy = (sdPlate(x, y + e) - sdPlate(x, y - e)) / (2 * e);
                // Rolling marks along the plate.
                Material m = zinc;
                // Stretching the sample point by 4 across and 0.25 down makes the noise streaks 16
                // times as long as they are wide. The material is a local copy, since its base
                // colour differs at each point.
                m.base = m.base * (1.0f + 0.04f * valueNoise(x * 4.0f, y * 0.25f, 3.0f, 71));
                return shadeSurface(m, {x, y, gx * 0.8f * (1 - t), gy * 0.8f * (1 - t), 72});
            });
        // Jack screw posts at both ends: hexagon standoffs with threaded bores.
        for (float py : {cy - plateHh + 21.0f, cy + plateHh - 21.0f}) {
            auto sdHex = [=](float x, float y) { return sdHexagon(x, y, cx, py, 12.0f); };
            board.castShadow(boxAround(cx, py, 14, 14), sdHex, 30, 0.6f);
            board.fillSolid(boxAround(cx, py, 14, 14), sdHex, nickel, 2.0f, 1.0f);
            board.fillShape(
                boxAround(cx, py, 6, 6),
                [=](float x, float y) { return sdCircle(x, y, cx, py, 5.5f); },
                [&](float x, float y, float d) {
                    const float depth = clamp01(-d / 2.5f);
                    const float lit = clamp01(((x - cx) + (y - py)) / 11.0f + 0.5f);
                    const float rr = length2(x - cx, y - py);
                    // The noise is sampled by radius alone, with its second coordinate fixed, so
                    // the thread appears as concentric rings.
                    const float thread = 0.5f + 0.5f * valueNoise(rr * 3.0f, 0, 1.0f, 73);
                    return grey(0.04f +
                                (1 - depth) * (0.10f + 0.35f * lit) * (0.7f + 0.3f * thread));
                });
        }
        // The D-shaped shell, wider on its left side.
        const float sx0 = 522, sx1 = 575, sy0 = 114, sy1 = 399, slant = 9;
        const std::vector<Pt> shell = {
            {sx0, sy0}, {sx1, sy0 + slant}, {sx1, sy1 - slant}, {sx0, sy1}};
        // Subtracting 2.5 grows the polygon by that much and rounds its corners. The pixel boxes
        // below are widened by 4 and 5 to take in the extra rim.
        auto sdShell = [&](float x, float y) { return sdPolygon(shell, x, y) - 2.5f; };
        board.castShadow({int(sx0) - 4, int(sy0) - 4, int(sx1) + 5, int(sy1) + 5}, sdShell, 22,
                         0.6f);
        board.fillSolid({int(sx0) - 4, int(sy0) - 4, int(sx1) + 5, int(sy1) + 5}, sdShell, nickel,
                        4.5f, 1.3f);
        // Insulating insert inside the shell.
        const std::vector<Pt> insert = {{sx0 + 5, sy0 + 6},
                                        {sx1 - 5, sy0 + slant + 5},
                                        {sx1 - 5, sy1 - slant - 5},
                                        {sx0 + 5, sy1 - 6}};
        // Reads the local point list by reference, as sdShell does, so neither may be kept beyond
        // this callback.
        auto sdInsert = [&](float x, float y) { return sdPolygon(insert, x, y) - 1.0f; };
        // The insert's own outline grown by another 1.5 and filled almost black. The insert is
        // then painted over it, leaving a dark gap 1.5 wide against the shell.
        board.fillShape(
            {int(sx0), int(sy0), int(sx1) + 1, int(sy1) + 1},
            [&](float x, float y) { return sdInsert(x, y) - 1.5f; },
            [](float, float, float) { return grey(0.03f); });
        board.fillSolid({int(sx0), int(sy0), int(sx1) + 1, int(sy1) + 1}, sdInsert,
                        withBase(glossyBlack, {0.10f, 0.10f, 0.11f}), 1.5f, 0.6f);
        // Two rows of 34 socket contacts.
        const float pitch = 7.9f, first = cy - 16.5f * pitch;
        for (int row = 0; row < 2; ++row)
            for (int i = 0; i < 34; ++i) {
                const float kx = row == 0 ? 540.0f : 557.0f;
                // The second row is offset by half a pitch, and both are moved up by a quarter.
                // The rows thus sit 1.975 above and below centre: the first starts at 124.175, the
                // second at 128.125.
                const float ky =
                    first + float(i) * pitch + (row == 0 ? 0.0f : pitch / 2) - pitch / 4;
                board.fillShape(
                    boxAround(kx, ky, 3, 2.5f),
                    [=](float x, float y) { return sdRoundBox(x, y, kx, ky, 2.6f, 1.9f, 0.5f); },
                    [&](float x, float y, float d) {
                        const float depth = clamp01(-d / 1.2f);
                        const float lit = clamp01((x - kx) / 5.0f + (y - ky) / 4.0f + 0.5f);
                        const Rgb goldGlint = gold.base * (0.35f + 0.65f * lit);
                        // Nearly black at the contact's edge, rising to four fifths gold 1.2 units
                        // inside, so each contact looks sunk into its hole.
                        return mix(grey(0.02f), goldGlint, depth * 0.8f);
                    });
            }
    });
}

void addSwitch(PartList& parts, float cx, float cy)
{
    BoardCanvas& board = parts.canvas();
    parts.occupy(cx, cy, 22, 18);
    parts.add(28, [=, &board](Phase p) {
        // The loops run in every phase; the tests inside pick keepout or pad, and in the others
        // nothing is drawn here.
        for (float sx : {-1.0f, 1.0f})
            for (float sy : {-1.0f, 1.0f}) {
                if (p == Phase::Copper) board.padKeepout(cx + sx * 19, cy + sy * 8, 4, 3);
                if (p == Phase::Pads) board.pad(cx + sx * 19.5f, cy + sy * 8, 4, 3);
            }
        if (p == Phase::Silk) {
            board.silkRect(cx - 18.5f, cy - 18.5f, cx + 18.5f, cy + 18.5f);
            board.silkText("SW1", cx - 31, cy - 1, 0.8f, true);
            board.silkText("RESET", cx, cy + 26, 0.8f, true);
        }
        if (p != Phase::Body) return;
        auto sdBase = [=](float x, float y) {
            return sdRoundBox(x, y, cx, cy, 16.5f, 16.5f, 1.5f);
        };
        board.castShadow(boxAround(cx, cy, 17, 17), sdBase, 16, 0.6f);
        for (float sx : {-1.0f, 1.0f})
            for (float sy : {-1.0f, 1.0f}) {
                // The leads run from 15.7 to 21.3 off centre. The base, 16.5 in half-width and
                // painted afterwards, hides their inner ends.
                const float lx = cx + sx * 18.5f, ly = cy + sy * 8;
                board.fillSolid(
                    boxAround(lx, ly, 3, 2),
                    [=](float x, float y) { return sdRoundBox(x, y, lx, ly, 2.8f, 1.6f, 0.4f); },
                    tin, 1.0f, 1.0f);
            }
        board.fillSolid(boxAround(cx, cy, 17, 17), sdBase, mattBlack, 1.5f, 0.8f);
        // Stamped steel cover with its four corner bosses.
        auto sdCover = [=](float x, float y) {
            return sdRoundBox(x, y, cx, cy, 15.0f, 15.0f, 2.0f);
        };
        board.fillSolid(boxAround(cx, cy, 15, 15), sdCover, withBase(nickel, {0.74f, 0.75f, 0.76f}),
                        1.5f, 0.9f);
        for (float sx : {-1.0f, 1.0f})
            for (float sy : {-1.0f, 1.0f}) {
                // The bosses lie about 14.8 from the centre on the diagonal, so the plunger of
                // radius 8 does not touch them.
                const float bx = cx + sx * 10.5f, by = cy + sy * 10.5f;
                board.fillSolid(
                    boxAround(bx, by, 2.5f, 2.5f),
                    [=](float x, float y) { return sdCircle(x, y, bx, by, 2.0f); },
                    withBase(mattBlack, {0.05f, 0.05f, 0.05f}), 2.0f, -0.6f);
            }
        // Round plunger.
        auto sdKnob = [=](float x, float y) { return sdCircle(x, y, cx, cy, 8.0f); };
        board.castShadow(boxAround(cx, cy, 9, 9), sdKnob, 12, 0.55f);
        board.fillSolid(boxAround(cx, cy, 9, 9), sdKnob, glossyBlack, 4.0f, 1.0f);
    });
}

void addHeaderFootprint(PartList& parts, float cx, float cy)
{
    BoardCanvas& board = parts.canvas();
    parts.occupy(cx, cy, 36, 15);
    parts.add(0, [=, &board](Phase p) {
        for (int i = 0; i < 5; ++i)
            for (float sy : {-7.0f, 7.0f}) {
                const float hx = cx + float(i - 2) * 14.0f, hy = cy + sy;
                // The lower left hole is pin 1. Its pad gets a corner radius of 0.8 instead of
                // 4.5, which makes it squarer than the rest, and the silkscreen "1" is printed
                // beside it.
                const bool first = i == 0 && sy > 0;
                if (p == Phase::Copper) board.padKeepout(hx, hy, 4.6f, 4.6f);
                // Continue and not return, because the silkscreen code after the loops must still
                // be reached.
                if (p != Phase::Pads) continue;
                board.pad(hx, hy, 4.6f, 4.6f, tin, first ? 0.8f : 4.5f);
                board.fillShape(
                    boxAround(hx, hy, 2.5f, 2.5f),
                    [=](float x, float y) { return sdCircle(x, y, hx, hy, 2.0f); },
                    [&](float x, float y, float) {
                        // A disc shifted to the lower right and shrunk from 2.0 to 1.4 lights only
                        // that side of the hole, from grey 0.06 up to 0.28.
                        const float lit =
                            coverage(sdCircle(x, y, hx + 1.3f, hy + 1.6f, 2.0f) + 0.6f);
                        return grey(0.06f + 0.22f * lit);
                    });
            }
        if (p == Phase::Silk) {
            board.silkRect(cx - 36, cy - 15, cx + 36, cy + 15);
            board.silkText("J5", cx - 44, cy - 1, 0.85f, true);
            board.silkText("1", cx - 36 - 5, cy + 11, 0.75f, true);
        }
    });
}

} // namespace assets
