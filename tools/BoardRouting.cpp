/*
 * Draws the copper between the parts as polylines in photograph pixels, then scatters ground vias
 * over the space that is left. routeTraces holds literal end points that match the parts placed by
 * placeParts, and uses bus for a group of parallel lines. addStitchingVias reads the keep-out and
 * copper masks, so it has to run once traces and pads are in them, but before paintBoardSurface
 * fills the copper mask with the pour and makes open ground look taken.
 */
#include "BoardRouting.h"

#include "BoardGeometry.h"

#include <cmath>

namespace assets {

namespace {

// Parallel traces from each point of `from` to the matching point of `to`, running
// horizontally with one 45-degree jog each; the jogs are staggered so the spacing holds.
void bus(BoardCanvas& board, const std::vector<Pt>& from, const std::vector<Pt>& to, float jogX,
         float width)
{
    // The lists pair by index: `to` needs at least as many points as `from`, and both run from top
    // to bottom, because the stagger below relies on that order.
    const size_t n = from.size();
    for (size_t i = 0; i < n; ++i) {
        const Pt a = from[i], b = to[i];
        const float dy = b.y - a.y;
        const float dir = b.x >= a.x ? 1.0f : -1.0f;
        // Measured on the first two starts only, so the starts must be evenly spaced; a single
        // trace has no from[1] to read.
        const float spacing = n > 1 ? std::fabs(from[1].y - from[0].y) : 0.0f;
        // Traces on the inside of the bend turn first.
        const float order = dy * dir > 0 ? float(n - 1 - i) : float(i);
        // The factor 0.4142 is tan 22.5 degrees, the shift between neighbours that keeps parallel
        // lines equally far apart round a 45-degree bend. For the data bus below, with spacing 8.6
        // and jogX 285, the bottom trace turns at x = 285 and the top one, order 4, at 285 + 4 *
        // 8.6 * 0.4142 = 299.25.
        const float jx = jogX + dir * order * spacing * 0.4142f;
        const Pt j1{jx, a.y};
        // Going as far sideways as up or down makes the jog 45 degrees; with equal heights j1 and
        // j2 coincide and the trace runs straight.
        const Pt j2{jx + dir * std::fabs(dy), b.y};
        board.trace({a, j1, j2, b}, width);
    }
}

} // namespace

void routeTraces(BoardCanvas& board)
{
    // USB data pair from the socket through the protection diodes to the
    // controller.
    board.trace({{95, 222}, {115, 222}, {120, 217}, {122.8f, 208}}, 2.6f);
    board.trace({{95, 230}, {118, 230}, {133.2f, 215}, {133.2f, 208}}, 2.6f);
    board.trace({{128, 192}, {128, 186}, {166, 186}, {172.1f, 192.1f}, {183.5f, 192.1f}}, 2.6f);
    board.trace({{133.2f, 208}, {150, 208}, {157.3f, 200.7f}, {183.5f, 200.7f}}, 2.6f);
    // Alternate connector to the controller.
    board.trace({{84, 140}, {140, 140}, {183.5f, 183.5f}}, 2.4f);
    board.trace({{84, 146}, {137, 146}, {178.8f, 187.8f}, {183.5f, 187.8f}}, 2.4f);
    // Power from the DC jack through the diode, the regulator and the
    // jumper.
    board.trace({{85, 395}, {107, 395}}, 7);
    board.trace({{129, 395}, {140, 395}, {152, 383}, {152, 377}}, 7);
    board.trace({{160, 410}, {160, 430}, {150, 440}}, 7);
    board.trace({{75, 298}, {100, 298}, {111.5f, 309.5f}, {111.5f, 345}}, 5);
    board.trace({{37, 308}, {37, 320}, {57, 340}, {100, 340}}, 5);
    board.trace({{172.5f, 410}, {188, 425}, {205, 425}}, 5);
    board.trace({{205, 370}, {205, 330}, {235, 300}}, 5);
    // LED and its resistor.
    board.trace({{53, 112}, {96, 112}}, 2.4f);
    board.trace({{104, 112}, {140, 112}, {160, 132}, {160, 150}, {196, 172}, {197.8f, 172}}, 2.4f);
    // Reset button.
    board.trace({{141, 47}, {166, 47}}, 2.4f);
    board.trace({{178, 50}, {190, 50}, {202.1f, 62}, {202.1f, 96}}, 2.4f);
    // Crystal.
    board.trace({{191, 110}, {180, 110}, {180, 132}}, 2.4f);
    board.trace({{239, 110}, {250, 110}, {250, 132}}, 2.4f);
    board.trace({{180, 144}, {206.4f, 170.4f}, {206.4f, 173}}, 2.4f);
    board.trace({{250, 144}, {223.6f, 170.4f}, {223.6f, 173}}, 2.4f);
    // Controller to converter: the data bus; EEPROM.
    bus(board,
        {{248.5f, 192.1f}, {248.5f, 200.7f}, {248.5f, 209.3f}, {248.5f, 217.9f}, {248.5f, 226.5f}},
        {{354, 225.85f}, {354, 232.75f}, {354, 239.65f}, {354, 246.55f}, {354, 253.45f}}, 285,
        2.4f);
    board.trace({{287, 115.35f},
                 {270, 115.35f},
                 {266, 119.35f},
                 {266, 176},
                 {258.5f, 183.5f},
                 {248.5f, 183.5f}},
                2.2f);
    board.trace({{287, 108.45f}, {278, 108.45f}, {278, 140}}, 2.2f);
    board.trace({{323, 94.65f}, {332, 94.65f}, {340, 94.65f}}, 2.2f);
    // Isolator to the controller's serial port.
    board.trace({{387, 58.55f}, {370, 58.55f}, {360, 68.55f}, {360, 130}, {350, 140}}, 2.2f);
    board.trace({{387, 65.45f}, {376, 65.45f}, {366, 75.45f}, {366, 136}, {352, 150}}, 2.2f);
    // Converter outputs to the amplifiers.
    for (int i = 0; i < 4; ++i) {
        // The rows follow from the part centres and a pin pitch of 6.9: the converter's first is
        // 250 - 3.5 * 6.9 = 225.85, the amplifier's 160 - 1.5 * 6.9 = 149.65. Each later trace
        // starts lower and climbs in a column 5 further right, so the four nest without crossing.
        const float y = 225.85f + 6.9f * float(i), x = 398.0f + 5.0f * float(i);
        const float t = 149.65f + 6.9f * float(i);
        board.trace({{390, y}, {x - 3, y}, {x, y - 3}, {x, t + 3}, {x + 3, t}, {424, t}}, 2.2f);
    }
    for (int i = 0; i < 4; ++i) {
        // The same nest turned downwards: it counts up from the lowest pin row, 274.15, so the
        // outermost trace again takes the leftmost column.
        const float y = 274.15f - 6.9f * float(i), x = 398.0f + 5.0f * float(i);
        const float t = 355.35f - 6.9f * float(i);
        board.trace({{390, y}, {x - 3, y}, {x, y + 3}, {x, t - 3}, {x + 3, t}, {424, t}}, 2.2f);
    }
    // Input networks to the amplifiers, and on to the connector.
    const float upper[] = {149.65f, 156.55f, 163.45f, 170.35f};
    const float lower[] = {334.65f, 341.55f, 348.45f, 355.35f};
    const float columns[] = {460, 466, 466, 460};
    for (int i = 0; i < 8; ++i) {
        const float y = 104.0f + float(i) * 38.0f;
        const float t = i < 4 ? upper[i] : lower[i - 4];
        // Vertical stretches that overlap in height must not share a column. Row 5 runs down x =
        // 466 from 294 to 341.55 and row 6 starts at 332, so row 6 moves out to 469.
        const float x = i == 6 ? 469.0f : columns[i % 4];
        board.trace({{471, y}, {x, y}, {x, t}, {456, t}}, 2.2f);
        board.trace({{486, y}, {505, y}}, 2.4f);
        // The capacitor's trace drops 4 to y + 19, half of the 38 step, so the trace ends at x =
        // 505 stand evenly 19 apart.
        board.trace({{486, y + 15}, {492, y + 15}, {496, y + 19}, {505, y + 19}}, 2.4f);
    }
    // Reference, supply rails and a few longer runs.
    board.trace({{372, 168}, {372, 190}, {366, 196}, {366, 220}}, 2.4f);
    board.trace({{300, 258}, {300, 240}}, 2.4f);
    board.trace({{277.5f, 330}, {277.5f, 300}}, 3.5f);
    board.trace({{306.5f, 340}, {330, 340}, {356, 314}, {356, 292}}, 3.5f);
    board.trace({{140, 260}, {140, 280}, {180, 320}, {198, 320}}, 2.4f);
    board.trace({{183.5f, 226.5f}, {170, 226.5f}, {160, 236.5f}, {160, 280}, {198, 318}}, 2.4f);
    board.trace({{215, 238}, {215, 270}, {222, 277}}, 2.4f);
    board.trace(
        {{232.2f, 238}, {232.2f, 260}, {250, 280}, {330, 280}, {342, 267.25f}, {354, 267.25f}},
        2.4f);
    board.trace({{440, 176}, {440, 200}, {450, 210}, {450, 300}, {440, 310}, {440, 330}}, 3.0f);
    board.trace({{260, 440}, {400, 440}, {430, 410}, {430, 365}}, 5.0f);
    board.trace({{352, 452}, {372, 452}, {372, 463}}, 2.4f);
    board.trace({{386, 463}, {386, 452}, {470, 452}, {478, 444}, {478, 434}}, 2.4f);

    // Many of these close a trace that ends away from a pad, such as (222, 277); (198, 319) serves
    // two traces, which end at y = 318 and y = 320. When such an end moves, its via has to move
    // here.
    for (const Pt& v : std::initializer_list<Pt>{{122.8f, 215},
                                                 {160, 150},
                                                 {100, 340},
                                                 {235, 300},
                                                 {150, 440},
                                                 {198, 319},
                                                 {222, 277},
                                                 {260, 440},
                                                 {352, 452},
                                                 {278, 140},
                                                 {300, 240},
                                                 {277.5f, 300},
                                                 {356, 292},
                                                 {350, 140},
                                                 {352, 150},
                                                 {202.1f, 96}})
        board.via(v.x, v.y);
}

void addStitchingVias(BoardCanvas& board, const std::vector<Box>& occupied, Pcg32& rng)
{
    // Ground stitching on a loose grid, skipping parts, pads and traces.
    for (float y = 30; y < boardY1 - 12; y += 26)
        for (float x = 36; x < boardX1 - 12; x += 26) {
            // Both offsets and the number below are drawn at each grid point before anything is
            // tested, so the calls on rng do not depend on the layout. The dust is painted from
            // the same stream afterwards and would change if a test came first.
            const float jx = x + rng.range(-4, 4), jy = y + rng.range(-4, 4);
            if (rng.uniform() < 0.35f) continue;
            bool free = board.keepout().sample(int(jx), int(jy)) < 0.01f &&
                        board.copper().sample(int(jx), int(jy)) < 0.01f;
            for (const Box& b : occupied)
                if (jx > float(b.x0) && jx < float(b.x1) && jy > float(b.y0) && jy < float(b.y1))
                    free = false;
            for (const Pt& h : mountingHoles)
                if (length2(jx - h.x, jy - h.y) < holeRingRadius + 8) free = false;
            // Distances are negative inside the outline, so the centre stays at least 10 pixels in
            // from the edge.
            if (sdBoard(jx, jy) > -10) free = false;
            const int ix = int(jx), iy = int(jy);
            // A via is wider than its centre point, so the keep-out must also be clear for 6
            // pixels each way.
            for (int dy = -6; dy <= 6 && free; ++dy)
                for (int dx = -6; dx <= 6; ++dx)
                    if (board.keepout().sample(ix + dx, iy + dy) > 0.01f) free = false;
            if (free) board.via(jx, jy, 3.2f);
        }
}

} // namespace assets
