/*
 * Draws the parts that set the calibration board apart: trimmers, screw terminals, the D-sub, the
 * range header and the edge fingers. Most add functions work out their geometry, reserve an area
 * with occupy, and give the PartList a callback that draws what belongs to the phase it is called
 * with: copper, pads, silkscreen or body. Shapes are signed distance functions, negative inside,
 * passed with a box that has to enclose them. Within a body later shapes cover earlier ones, so
 * the drawing runs from shadow and base up to the small details. The input terminals and filters
 * take their rows from the same constants as channelY, which the routing uses too.
 */
#include "CalibrationParts.h"

#include "BoardMaterials.h"
#include "Passives.h"
#include "PixelFont.h"

#include <algorithm>
#include <vector>

namespace assets {

namespace {

constexpr Material trimmerBlue{{0.09f, 0.26f, 0.70f}, 0.35f, 4, 0.0f, 0.04f, 0.03f};
constexpr Material rotorWhite{{0.88f, 0.87f, 0.82f}, 0.25f, 4, 0.0f, 0.03f};
// The base colour also serves, darkened, for the seams and the screw wells, so a change here
// recolours the whole block.
constexpr Material terminalGreen{{0.11f, 0.50f, 0.25f}, 0.30f, 4, 0.0f, 0.04f, 0.02f};

// A screwdriver slot of half length `half` through (cx, cy) along the unit vector (ux, uy):
// its wall facing the lamp is in shade, the far wall catches the light.
void slot(BoardCanvas& board, float cx, float cy, float ux, float uy, float half, float width)
{
    // (ux, uy) has to have length 1, or the slot comes out longer or shorter than asked. The
    // rounded ends add another width / 2 beyond each end point.
    const float ax = cx - ux * half, ay = cy - uy * half;
    const float bx = cx + ux * half, by = cy + uy * half;
    board.fillShape(
        boxAround(cx, cy, std::fabs(ux) * half + width, std::fabs(uy) * half + width),
        [=](float x, float y) { return sdSegment(x, y, ax, ay, bx, by, width / 2); },
        [=](float x, float y, float d) {
            // Signed distance from the slot's centre line, measured across it; it is 0 along the
            // middle and width / 2 in size at the walls.
            const float side = (x - cx) * -uy + (y - cy) * ux;
            const float lit = clamp01(0.5f + side * (uy - ux) / width);
            // Runs from 0 at the edge to 1 on the centre line, where it takes 60 percent off the
            // lit part of the grey. With lit at 0.5 the middle is 0.05 + 0.15 * 0.4 = 0.11.
            const float depth = clamp01(-d / (width / 2));
            return grey(0.05f + 0.30f * lit * (1.0f - 0.6f * depth));
        });
}

} // namespace

// Shades the floor of a recess whose upper left corner is (x0, y0), with the shadow falling from
// the left and top walls. The nearer of the two decides: at the wall the base keeps a quarter of
// its brightness, and from depth inwards all of it. With depth 3, a point 1.5 from the left wall
// and far from the top gets 0.25 + 0.75 * 0.5 = 0.625. depth must not be 0.
Rgb recessShade(float x, float y, float x0, float y0, float depth, Rgb base)
{
    const float near = std::min(clamp01((x - x0) / depth), clamp01((y - y0) / depth));
    return base * (0.25f + 0.75f * near);
}

void addTrimmer(PartList& parts, const Trimmer& t)
{
    BoardCanvas& board = parts.canvas();
    // The slot direction may have any length but not zero, which would divide by zero here. The
    // gain trimmer's (1, -0.35) becomes about (0.944, -0.330).
    const float len = length2(t.slotX, t.slotY);
    const float ux = t.slotX / len, uy = t.slotY / len;
    // Three legs in a triangle, peeking out from under the body.
    const float leg = t.r - 1.0f;
    // One leg at the top and two below, 120 degrees apart; 0.866 and 0.5 are the cosine and sine
    // of 30 degrees. Their centres lie 1 inside the body's edge, so a pad reaching 3.8 from its
    // centre shows 2.8 outside it, within the 4 that occupy reserves.
    const Pt legs[] = {{t.cx, t.cy - leg},
                       {t.cx - leg * 0.866f, t.cy + leg * 0.5f},
                       {t.cx + leg * 0.866f, t.cy + leg * 0.5f}};
    parts.occupy(t.cx, t.cy, t.r + 4, t.r + 4);
    // The geometry is captured by copy, so the callback doesn't depend on this function's locals
    // after it returns. The canvas is captured by reference and has to outlive the callback.
    parts.add(12, [=, &board](Phase p) {
        for (const Pt& l : legs) {
            if (p == Phase::Copper) board.padKeepout(l.x, l.y, 3.8f, 3.8f);
            if (p == Phase::Pads) board.pad(l.x, l.y, 3.8f, 3.8f, tin, 3.7f);
        }
        if (p == Phase::Silk) {
            board.silkText(t.label, t.labelAt.x, t.labelAt.y, 0.85f, true);
            board.silkText(t.ref, t.refAt.x, t.refAt.y, 0.75f, true);
        }
        if (p != Phase::Body) return;
        auto sdBody = [=](float x, float y) { return sdCircle(x, y, t.cx, t.cy, t.r); };
        board.solid(boxAround(t.cx, t.cy, t.r, t.r), sdBody, trimmerBlue, 12, 3.0f, 1.0f);
        // A moulded groove round the rotor's seat.
        const float seat = t.r * 0.52f;
        // Taking the absolute distance to a circle and subtracting 0.8 makes a ring, from seat +
        // 0.4 to seat + 2. For radius 20 the seat is 10.4 and the groove runs from 10.8 to 12.4,
        // so it stays visible round the rotor drawn next.
        board.fillShape(
            boxAround(t.cx, t.cy, seat + 2, seat + 2),
            [=](float x, float y) {
                return std::fabs(sdCircle(x, y, t.cx, t.cy, seat + 1.2f)) - 0.8f;
            },
            [](float, float, float) { return trimmerBlue.base * 0.45f; }, 0.8f);
        // The white rotor, standing a little proud, with a cross slot.
        auto sdRotor = [=](float x, float y) { return sdCircle(x, y, t.cx, t.cy, seat); };
        board.solid(boxAround(t.cx, t.cy, seat, seat), sdRotor, rotorWhite, 2, 2.0f, 0.9f, 0.35f);
        slot(board, t.cx, t.cy, ux, uy, seat - 1.2f, 3.0f);
        // (-uy, ux) is the first direction turned by 90 degrees. This arm is shorter, so the long
        // one still shows where the trimmer is set.
        slot(board, t.cx, t.cy, -uy, ux, seat * 0.55f, 2.6f);
        // The pointer moulded into the rotor's rim at the slot's end.
        const float px = t.cx + ux * (seat + 2.2f), py = t.cy + uy * (seat + 2.2f);
        // The dot's centre is seat + 2.2 out along the slot. For the gain trimmer that is 12.6
        // from (290, 65), at about (301.9, 60.8).
        board.fillShape(
            boxAround(px, py, 2, 2), [=](float x, float y) { return sdCircle(x, y, px, py, 1.3f); },
            [](float, float, float) { return grey(0.92f); }, 0.9f);
    });
}

// Stacks one position per legend downwards from y0, so the number of legends, not a height field,
// fixes how tall the block is. An empty list would leave a body without height.
void addScrewTerminal(PartList& parts, const ScrewTerminal& t)
{
    BoardCanvas& board = parts.canvas();
    const int n = int(t.legends.size());
    const float y1 = t.y0 + float(n) * t.pitch;
    const float cx = (t.x0 + t.x1) / 2, cy = (t.y0 + y1) / 2;
    const float hw = (t.x1 - t.x0) / 2, hh = (y1 - t.y0) / 2;
    const float screwX = t.x0 + (t.x1 - t.x0) * 0.40f;
    const float entryX = t.x1 - 7.5f;
    // Each screw left where the last wire was clamped.
    const Pt turns[] = {{1.0f, 0.3f}, {0.7f, -1.0f}, {1.0f, -0.2f}, {0.4f, 1.0f}, {1.0f, 0.8f}};
    parts.occupy(cx, cy, hw + 2, hh + 2);
    parts.add(30, [=, &board](Phase p) {
        // Keeps the pour and the stitching away from the solder joints. No pads are painted for
        // them, as the body covers that area.
        if (p == Phase::Copper)
            for (int i = 0; i < n; ++i)
                board.padKeepout(screwX, t.y0 + (float(i) + 0.5f) * t.pitch, 5, 5);
        if (p == Phase::Silk) {
            board.silkRect(t.x0 - 3, t.y0 - 3, t.x1 + 3, y1 + 3);
            // The legend stands 6.5 above the middle of its row, because the channel's trace runs
            // along the middle.
            for (int i = 0; i < n; ++i)
                board.silkText(t.legends[size_t(i)], t.x0 - 11,
                               t.y0 + (float(i) + 0.5f) * t.pitch - 6.5f, 0.7f, true);
            board.silkText(t.label, t.labelAt.x, t.labelAt.y, 0.9f, true);
            board.silkText(t.ref, t.refAt.x, t.refAt.y, 0.8f, true);
        }
        if (p != Phase::Body) return;
        auto sdBody = [=](float x, float y) { return sdRoundBox(x, y, cx, cy, hw, hh, 2.0f); };
        board.solid(boxAround(cx, cy, hw, hh), sdBody, terminalGreen, 30, 2.5f, 0.8f);
        // The front slopes down to the wire entries, away from the lamp.
        const float fx = t.x1 - 6.5f;
        // The sloping strip reaches from 12 to 1 inside the right edge. Its constant gradient of
        // 0.45 along x makes it shade as a plane falling to the right, and it goes down before the
        // wire entries that are cut into it.
        board.fillShape(
            boxAround(fx, cy, 6.5f, hh),
            [=](float x, float y) { return sdRoundBox(x, y, fx, cy, 5.5f, hh - 1.0f, 1.0f); },
            [=](float x, float y, float) {
                return shadeSurface(terminalGreen, {x, y, 0.45f, 0, 101}) * 0.92f;
            });
        // Starts at 1 because seams lie between positions: five positions get four lines, and the
        // outer edges none.
        for (int i = 1; i < n; ++i) {
            const float sy = t.y0 + float(i) * t.pitch;
            board.fillShape(
                boxAround(cx, sy, hw, 1),
                [=](float x, float y) { return sdRoundBox(x, y, cx, sy, hw - 0.5f, 0.5f, 0.2f); },
                [](float, float, float) { return terminalGreen.base * 0.35f; }, 0.8f);
        }
        for (int i = 0; i < n; ++i) {
            const float yc = t.y0 + (float(i) + 0.5f) * t.pitch;
            // Square well with the screw at its bottom.
            const float well = t.pitch * 0.36f;
            // The well's half size is 0.36 of the pitch and the screw's radius 0.29, so a shaded
            // margin of at least 0.07 pitch stays visible round the screw.
            board.fillShape(
                boxAround(screwX, yc, well, well),
                [=](float x, float y) { return sdRoundBox(x, y, screwX, yc, well, well, 1.0f); },
                [=](float x, float y, float) {
                    return recessShade(x, y, screwX - well, yc - well, 3.0f,
                                       terminalGreen.base * 0.7f);
                });
            const float sr = t.pitch * 0.29f;
            auto sdScrew = [=](float x, float y) { return sdCircle(x, y, screwX, yc, sr); };
            board.fillSolid(boxAround(screwX, yc, sr, sr), sdScrew, nickel, sr * 0.6f, 1.2f);
            // The five directions repeat after the fifth position, and as the index starts afresh
            // in each block, both blocks show the same pattern.
            const Pt turn = turns[size_t(i) % std::size(turns)];
            // The directions in the table aren't of length 1, which slot needs, so they are scaled
            // here.
            const float tl = length2(turn.x, turn.y);
            slot(board, screwX, yc, turn.x / tl, turn.y / tl, sr - 0.8f, 2.0f);
            // Wire entry: a dark opening with the clamp's tin-plated jaw inside.
            const float eh = t.pitch * 0.30f;
            board.fillShape(
                boxAround(entryX, yc, 4, eh),
                [=](float x, float y) { return sdRoundBox(x, y, entryX, yc, 3.5f, eh, 0.8f); },
                [=](float x, float y, float) {
                    return recessShade(x, y, entryX - 3.5f, yc - eh, 2.5f, grey(0.10f));
                });
            // The jaw sits in the lower part of the opening, from its middle down to 0.7 of its
            // half height, leaving the shaded top edge free.
            board.fillSolid(
                boxAround(entryX + 0.5f, yc + eh * 0.35f, 2.5f, eh * 0.4f),
                [=](float x, float y) {
                    return sdRoundBox(x, y, entryX + 0.5f, yc + eh * 0.35f, 2.2f, eh * 0.35f, 0.4f);
                },
                withBase(tin, {0.55f, 0.55f, 0.53f}), 0.8f, 0.8f);
        }
    });
}

// Draws the connector from the plate upwards: plate, jack posts, shell, insert, contacts. It lays
// no copper or pads of its own; the lines that come out from under the plate are drawn in
// routeCalibrationTraces for a centre of (42, 240) and don't follow cx and cy.
void addDsub37(PartList& parts, float cx, float cy)
{
    BoardCanvas& board = parts.canvas();
    const float plateHw = 28, plateHh = 39;
    parts.occupy(cx, cy, plateHw + 2, plateHh + 2);
    parts.add(30, [=, &board](Phase p) {
        if (p == Phase::Silk) {
            board.silkText("J1", cx + plateHw + 12, cy - 4, 0.9f, true);
            board.silkText("1", cx + plateHw + 6, cy - 29, 0.75f, true);
            board.silkText("19", cx + plateHw + 8, cy + 28, 0.75f, true);
        }
        if (p != Phase::Body) return;
        auto sdPlate = [=](float x, float y) {
            return sdRoundBox(x, y, cx, cy, plateHw, plateHh, 3);
        };
        board.castShadow(boxAround(cx, cy, plateHw, plateHh), sdPlate, 12, 0.6f);
        board.fillShape(
            boxAround(cx, cy, plateHw, plateHh), sdPlate, [&](float x, float y, float d) {
                // 0 on the outline and 1 from 2 pixels inwards. It fades out the slope below, so
                // that only the rim looks rounded and the rest of the plate is flat.
                const float t = clamp01(-d / 2.0f);
                const float e = 0.4f;
                // The colour function gets the distance but not its direction, so the gradient is
                // measured by sampling 0.4 to either side.
                const float gx = (sdPlate(x + e, y) - sdPlate(x - e, y)) / (2 * e);
                const float gy = (sdPlate(x, y + e) - sdPlate(x, y - e)) / (2 * e);
                Material m = zinc;
                // The noise is sampled 16 times more finely along x than along y, which draws it
                // out into brushed streaks running up and down the plate.
                m.base = m.base * (1.0f + 0.04f * valueNoise(x * 4.0f, y * 0.25f, 3.0f, 111));
                return shadeSurface(m, {x, y, gx * 0.8f * (1 - t), gy * 0.8f * (1 - t), 112});
            });
        // Jack screw posts at both ends.
        for (float py : {cy - plateHh + 6.0f, cy + plateHh - 6.0f}) {
            auto sdHex = [=](float x, float y) { return sdHexagon(x, y, cx, py, 5.0f); };
            board.castShadow(boxAround(cx, py, 6, 6), sdHex, 20, 0.55f);
            board.fillSolid(boxAround(cx, py, 6, 6), sdHex, nickel, 1.5f, 1.0f);
            board.fillShape(
                boxAround(cx, py, 3, 3),
                [=](float x, float y) { return sdCircle(x, y, cx, py, 2.4f); },
                [&](float x, float y, float d) {
                    const float depth = clamp01(-d / 1.5f);
                    // Brightens the lower right wall of the threaded hole: on the rim at 2.4 along
                    // that diagonal the sum is about 3.4 and lit is capped at 1, while on the
                    // opposite side it is 0. From 1.5 inwards depth removes the light altogether.
                    const float lit = clamp01(((x - cx) + (y - py)) / 5.0f + 0.5f);
                    return grey(0.04f + (1 - depth) * (0.10f + 0.30f * lit));
                });
        }
        // The D-shaped shell, wider on its left side.
        const float sx0 = cx - 11, sx1 = cx + 11, sy0 = cy - 25, sy1 = cy + 25, slant = 4;
        // The left side is 50 tall and the right 42, as slant takes 4 off each end. The 2
        // subtracted from the distance grows the outline and rounds its corners.
        const std::vector<Pt> shell = {
            {sx0, sy0}, {sx1, sy0 + slant}, {sx1, sy1 - slant}, {sx0, sy1}};
        auto sdShell = [&](float x, float y) { return sdPolygon(shell, x, y) - 2.0f; };
        // The casts drop the fraction, so the far sides get 5 instead of 4 to keep the grown
        // outline inside the box.
        const Box shellBox{int(sx0) - 4, int(sy0) - 4, int(sx1) + 5, int(sy1) + 5};
        board.castShadow(shellBox, sdShell, 14, 0.6f);
        board.fillSolid(shellBox, sdShell, nickel, 3.0f, 1.3f);
        const std::vector<Pt> insert = {{sx0 + 3, sy0 + 3.5f},
                                        {sx1 - 3, sy0 + slant + 3},
                                        {sx1 - 3, sy1 - slant - 3},
                                        {sx0 + 3, sy1 - 3.5f}};
        auto sdInsert = [&](float x, float y) { return sdPolygon(insert, x, y) - 0.8f; };
        // Paints the insert's outline 1.2 larger in near black first; the insert drawn over it
        // leaves that much as a dark gap to the shell.
        board.fillShape(
            shellBox, [&](float x, float y) { return sdInsert(x, y) - 1.2f; },
            [](float, float, float) { return grey(0.03f); });
        board.fillSolid(shellBox, sdInsert, withBase(glossyBlack, {0.10f, 0.10f, 0.11f}), 1.2f,
                        0.6f);
        // 19 socket contacts in the wide row, 18 in the narrow one, staggered.
        const float pitch = 2.3f;
        for (int row = 0; row < 2; ++row) {
            const int count = row == 0 ? 19 : 18;
            const float kx = row == 0 ? cx - 3.6f : cx + 3.6f;
            for (int i = 0; i < count; ++i) {
                // Each row is centred on cy by its own count, and that alone makes the stagger.
                // The 19 contacts start 9 * 2.3 = 20.7 above the centre and the 18 start 8.5 * 2.3
                // = 19.55 above, half a pitch apart.
                const float ky = cy + (float(i) - float(count - 1) / 2) * pitch;
                board.fillShape(
                    boxAround(kx, ky, 2.5f, 1.5f),
                    [=](float x, float y) { return sdRoundBox(x, y, kx, ky, 2.0f, 0.85f, 0.4f); },
                    [&](float x, float y, float d) {
                        const float depth = clamp01(-d / 0.8f);
                        const float lit = clamp01((x - kx) / 4.0f + (y - ky) / 2.0f + 0.5f);
                        return mix(grey(0.02f), gold.base * (0.35f + 0.65f * lit), depth * 0.8f);
                    });
            }
        }
    });
}

void addRangeHeader(PartList& parts, const RangeHeader& h)
{
    BoardCanvas& board = parts.canvas();
    // x1 is the left pin. For centre 181 and pitch 13 the pins are at 168, 181 and 194, and the
    // cap, half a pitch right of the centre at 187.5, covers the last two. The setting is fixed in
    // the picture, on the side of the right label.
    const float x1 = h.cx - h.pitch, half = h.pitch / 2;
    parts.occupy(h.cx, h.cy, 1.5f * h.pitch + 1, half + 1);
    parts.add(26, [=, &board](Phase p) {
        if (p == Phase::Copper)
            for (int i = 0; i < 3; ++i)
                board.padKeepout(x1 + float(i) * h.pitch, h.cy, half - 1, half - 1);
        if (p == Phase::Silk) {
            board.silkText(h.name, h.cx, h.cy - h.pitch - 0.5f, 0.75f, true);
            const float gap = 1.5f * h.pitch + 2.5f;
            // Moves the text's centre out by half its width, 0.375 being half the text size of
            // 0.75, so the text ends 2.5 from the header however long it is. The two numbers have
            // to change together.
            board.silkText(h.left, h.cx - gap - float(textCells(h.left)) * 0.375f, h.cy, 0.75f,
                           true);
            board.silkText(h.right, h.cx + gap + float(textCells(h.right)) * 0.375f, h.cy, 0.75f,
                           true);
            board.silkText(h.ref, h.refAt.x, h.refAt.y, 0.75f, true);
        }
        if (p != Phase::Body) return;
        drawHeaderBase(board, h.cx, h.cy, h.pitch, 3);
        // The free pin on the left, the cap over the middle and right pins.
        drawHeaderPost(board, x1, h.cy, h.pitch);
        drawJumperCap(board, h.cx + half, h.cy, h.pitch);
    });
}

void drawHeaderBase(BoardCanvas& board, float cx, float cy, float pitch, int pins)
{
    const float half = pitch / 2, hw = float(pins) * half;
    auto sdBase = [=](float x, float y) { return sdRoundBox(x, y, cx, cy, hw, half, 1.0f); };
    // One shadow for the whole row, laid before the blocks, so that no block throws a shadow on
    // its neighbour.
    board.castShadow(boxAround(cx, cy, hw, half), sdBase, 12, 0.6f);
    for (int i = 0; i < pins; ++i) {
        const float bx = cx + (float(i) - float(pins - 1) / 2) * pitch;
        // Each block is 0.2 narrower than its cell on either side, which leaves a fine notch of
        // 0.4 between pins.
        board.fillSolid(
            boxAround(bx, cy, half, half),
            [=](float x, float y) { return sdRoundBox(x, y, bx, cy, half - 0.2f, half, 1.1f); },
            mattBlack, 1.6f, 0.7f);
    }
}

void drawHeaderPost(BoardCanvas& board, float x, float cy, float pitch)
{
    const float post = pitch * 0.19f;
    // The point is named px, py here because x is already the pin's centre.
    auto sdPin = [=](float px, float py) { return sdRoundBox(px, py, x, cy, post, post, 0.4f); };
    board.castShadow(boxAround(x, cy, post, post), sdPin, 16, 0.55f);
    board.fillSolid(boxAround(x, cy, post, post), sdPin, gold, post, 0.9f);
}

void drawJumperCap(BoardCanvas& board, float cx, float cy, float pitch)
{
    // At pitch 13 the cap is 27.3 wide and 16.6 high, so it overhangs the base by about 1.8 above
    // and below.
    const float half = pitch / 2, chw = pitch * 1.05f, chh = pitch * 0.64f;
    auto sdCap = [=](float x, float y) { return sdRoundBox(x, y, cx, cy, chw, chh, 2.3f); };
    board.castShadow(boxAround(cx, cy, chw, chh), sdCap, 24, 0.65f);
    board.fillSolid(boxAround(cx, cy, chw, chh), sdCap, glossyBlack, 3.2f, 1.0f);
    // A slot over each pin, the gold post glinting at its bottom.
    for (float s : {-1.0f, 1.0f}) {
        const float hx = cx + s * half, hs = pitch * 0.16f;
        // The last argument is negative, unlike that of the raised shapes, so the slot reads as
        // sunk into the cap.
        board.fillSolid(
            boxAround(hx, cy, hs + 1, hs + 1),
            [=](float x, float y) { return sdRoundBox(x, y, hx, cy, hs, hs, 0.5f); },
            withBase(glossyBlack, {0.02f, 0.02f, 0.02f}), 1.1f, -1.0f);
        board.fillShape(
            boxAround(hx + 0.5f, cy + 0.5f, 1, 1),
            [=](float x, float y) {
                return sdRoundBox(x, y, hx + 0.5f, cy + 0.5f, 0.9f, 0.9f, 0.3f);
            },
            [](float, float, float) {
                return Rgb{0.75f, 0.60f, 0.30f};
            },
            0.6f);
    }
}

void addEdgeFingers(PartList& parts, float x0, float x1, float pitch, float keyX0, float keyX1)
{
    BoardCanvas& board = parts.canvas();
    constexpr float cy = 484.0f, hh = 9.0f;
    std::vector<float> xs;
    // Positions inside the key, its ends included, are left out. From 128 to 472 in steps of 7.5
    // with the key from 196 to 212, the fingers at 203 and 210.5 drop out, 195.5 and 218 stay, and
    // the last is 465.5, which makes 44. The pitch has to be above 0 or the loop wouldn't end.
    for (float x = x0; x <= x1; x += pitch)
        if (x < keyX0 || x > keyX1) xs.push_back(x);
    // Reaches from y 453 to 495, so it takes in both the fingers, which end at 493, and the traces
    // up to their vias.
    parts.occupy((x0 + x1) / 2, cy - 10, (x1 - x0) / 2 + 2, hh + 12);
    parts.add(0, [=, &board](Phase p) {
        for (size_t i = 0; i < xs.size(); ++i) {
            // i counts the fingers that were kept, so the two via rows go on alternating across
            // the key.
            const float x = xs[i];
            // Every finger drops through a via to the inner layers, the vias in two rows.
            const float vy = i % 2 ? 463.0f : 453.0f;
            if (p == Phase::Copper) {
                board.padKeepout(x, cy, 2.3f, hh);
                board.trace({{x, cy - hh}, {x, vy}}, 1.8f);
                board.via(x, vy, 2.8f);
            }
            if (p == Phase::Pads) board.pad(x, cy, 2.3f, hh, gold, 0.6f);
        }
    });
}

// The middle of a channel's terminal row, for channels 0 to 7. Channel 5 is position 1 of the
// lower block, 1.5 pitches below its top. Terminals, filters and traces line up because they share
// this rule and its constants.
float channelY(int channel)
{
    const float y0 = channel < 4 ? upperInputBlockY : lowerInputBlockY;
    return y0 + (float(channel % 4) + 0.5f) * inputTerminalPitch;
}

// The first four legends of each block have to stay in channel order, as channelY counts positions
// from the top; the fifth is the ground row that the routing connects separately.
void addInputTerminals(PartList& parts)
{
    addScrewTerminal(parts, {.x0 = inputTerminalX0,
                             .y0 = upperInputBlockY,
                             .x1 = inputTerminalX1,
                             .pitch = inputTerminalPitch,
                             .legends = {"0", "1", "2", "3", "GND"},
                             .label = "CH0-3",
                             .ref = "J2",
                             .labelAt = {550, 103},
                             .refAt = {550, 237}});
    addScrewTerminal(parts, {.x0 = inputTerminalX0,
                             .y0 = lowerInputBlockY,
                             .x1 = inputTerminalX1,
                             .pitch = inputTerminalPitch,
                             .legends = {"4", "5", "6", "7", "GND"},
                             .label = "CH4-7",
                             .ref = "J3",
                             .labelAt = {550, 263},
                             .refAt = {550, 397}});
}

void addInputFilters(PartList& parts)
{
    for (int ch = 0; ch < 8; ++ch) {
        const float y = channelY(ch);
        std::string r = "R";
        r += std::to_string(10 + ch);
        addChip(parts, 494, y, false, resistorTop, 11, 6.5f, r, {494, y - 9});
        // Sits 4.5 below the channel's line, on the multiplexer's side of the resistor, where it
        // meets the trace after the resistor. The resistors are named R10 to R17; this part gets
        // no printed reference.
        addChip(parts, 477, y + 4.5f, true, ceramic, 11, 6.5f);
    }
}

} // namespace assets
