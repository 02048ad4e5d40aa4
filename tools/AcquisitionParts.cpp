#include "AcquisitionParts.h"

#include "BoardMaterials.h"
#include "CalibrationParts.h"
#include "PixelFont.h"

#include <string>
#include <vector>

namespace assets {

namespace {

constexpr Material switchRed{{0.66f, 0.07f, 0.06f}, 0.35f, 4, 0.0f, 0.03f, 0.04f};
constexpr Material leverWhite{{0.90f, 0.89f, 0.85f}, 0.30f, 4, 0.0f, 0.03f};
constexpr Material rotaryBlack{{0.05f, 0.05f, 0.06f}, 0.30f, 4, 0.0f, 0.04f, 0.03f};
constexpr Material networkBlack{{0.10f, 0.10f, 0.11f}, 0.25f, 4, 0.0f, 0.05f, 0.04f};
// The white ink the makers print on their switch bodies.
constexpr Rgb printWhite{0.94f, 0.93f, 0.89f};

// From the centre of a ten-position rotary switch towards each position, 36 degrees apart
// clockwise from the top, written out because the painting calls no library trigonometry.
constexpr float sin36 = 0.58778525f, cos36 = 0.80901699f;
constexpr float sin72 = 0.95105652f, cos72 = 0.30901699f;
constexpr Pt rotaryDirections[10] = {
    {0, -1}, {sin36, -cos36}, {sin72, -cos72}, {sin72, cos72},   {sin36, cos36},
    {0, 1},  {-sin36, cos36}, {-sin72, cos72}, {-sin72, -cos72}, {-sin36, -cos36}};

// An arrow through (cx, cy) pointing along the unit vector (ux, uy), from `half` behind the
// centre to `half` ahead of it; its head takes the front third.
std::vector<Pt> arrowOutline(float cx, float cy, float ux, float uy, float half, float shaftHw,
                             float headHw)
{
    const float vx = -uy, vy = ux;
    auto at = [=](float along, float across) {
        return Pt{cx + ux * along + vx * across, cy + uy * along + vy * across};
    };
    const float neck = half * 0.33f;
    return {at(-half, -shaftHw), at(neck, -shaftHw), at(neck, -headHw), at(half, 0),
            at(neck, headHw),    at(neck, shaftHw),  at(-half, shaftHw)};
}

// Text printed on a part, centred at (cx, cy).
void printCentred(BoardCanvas& board, const std::string& text, float cx, float cy, float cell)
{
    board.inkText(text, cx - float(textCells(text)) * cell / 2, cy - 3.5f * cell, cell, printWhite,
                  0.9f);
}

} // namespace

void addDipSwitch(PartList& parts, const DipSwitch& s)
{
    BoardCanvas& board = parts.canvas();
    const int n = int(s.on.size());
    const float hw = float(n) * s.pitch / 2 + 5, hh = s.halfHeight;
    const float pinDy = hh - 6;
    // The windows sit a little low, leaving the top strip for the ON legend.
    const float winY = s.cy + hh * 0.07f, winHw = s.pitch * 0.32f, winHh = hh * 0.45f;
    const float leverHw = winHw - 0.8f, leverHh = winHh * 0.42f;
    std::vector<float> xs;
    for (int i = 0; i < n; ++i)
        xs.push_back(s.cx + (float(i) - float(n - 1) / 2) * s.pitch);
    parts.occupy(s.cx, s.cy, hw + 3, hh + 3);
    parts.add(12, [=, &board](Phase p) {
        // Two rows of through-hole pins, hidden under the body.
        for (float x : xs)
            for (float dy : {-pinDy, pinDy}) {
                if (p == Phase::Copper) board.padKeepout(x, s.cy + dy, 3, 3);
                if (p == Phase::Pads) board.pad(x, s.cy + dy, 3.2f, 3.2f, tin, 3.1f);
            }
        if (p == Phase::Silk) {
            board.silkRect(s.cx - hw - 3, s.cy - hh - 3, s.cx + hw + 3, s.cy + hh + 3);
            board.silkText(s.label, s.labelAt.x, s.labelAt.y, 0.85f, true);
            board.silkText(s.ref, s.refAt.x, s.refAt.y, 0.85f, true);
        }
        if (p != Phase::Body) return;
        auto sdBody = [=](float x, float y) { return sdRoundBox(x, y, s.cx, s.cy, hw, hh, 1.5f); };
        board.solid(boxAround(s.cx, s.cy, hw, hh), sdBody, switchRed, 12, 2.5f, 0.9f);
        for (int i = 0; i < n; ++i) {
            const float x = xs[size_t(i)];
            // The window the lever slides in, its near walls in shade.
            board.fillShape(
                boxAround(x, winY, winHw, winHh),
                [=](float px, float py) { return sdRoundBox(px, py, x, winY, winHw, winHh, 0.8f); },
                [=](float px, float py, float) {
                    return recessShade(px, py, x - winHw, winY - winHh, 3.0f,
                                       switchRed.base * 0.45f);
                });
            // The lever, at the top of its window when on, with a ridge across it to push.
            const float travel = winHh - leverHh - 0.7f;
            const float ly = s.on[size_t(i)] ? winY - travel : winY + travel;
            auto sdLever = [=](float px, float py) {
                return sdRoundBox(px, py, x, ly, leverHw, leverHh, 0.7f);
            };
            board.castShadow(boxAround(x, ly, leverHw, leverHh), sdLever, 3, 0.55f);
            board.fillSolid(boxAround(x, ly, leverHw, leverHh), sdLever, leverWhite, 1.2f, 0.8f);
            board.fillShape(
                boxAround(x, ly, leverHw, 1),
                [=](float px, float py) {
                    return sdSegment(px, py, x - leverHw + 1.2f, ly, x + leverHw - 1.2f, ly, 0.5f);
                },
                [](float, float, float) { return grey(0.55f); }, 0.7f);
            printCentred(board, std::to_string(i + 1), x, s.cy + hh - 5.5f, 0.8f);
        }
        // "ON" over the first lever, an arrow over the second pointing at the ON side.
        const float legendY = (s.cy - hh + winY - winHh) / 2;
        printCentred(board, "ON", xs[0], legendY, 1.0f);
        const std::vector<Pt> arrow = arrowOutline(xs[1], legendY, 0, -1, 4.8f, 0.8f, 2.8f);
        board.fillShape(
            boxAround(xs[1], legendY, 3, 5),
            [&](float px, float py) { return sdPolygon(arrow, px, py); },
            [](float, float, float) { return printWhite; }, 0.9f);
    });
}

void addResistorNetwork(PartList& parts, const ResistorNetwork& n)
{
    BoardCanvas& board = parts.canvas();
    const float x1 = n.x0 + float(n.pins - 1) * n.pitch, cx = (n.x0 + x1) / 2;
    const float hw = (x1 - n.x0) / 2 + n.pitch * 0.45f, hh = 5.5f;
    parts.occupy(cx, n.cy, hw + 2, hh + 2);
    parts.add(20, [=, &board](Phase p) {
        for (int i = 0; i < n.pins; ++i) {
            const float x = n.x0 + float(i) * n.pitch;
            if (p == Phase::Copper) board.padKeepout(x, n.cy, 2.8f, 2.8f);
            if (p == Phase::Pads) board.pad(x, n.cy, 3.0f, 3.0f, tin, 2.9f);
        }
        if (p == Phase::Silk) {
            board.silkRect(cx - hw - 2.5f, n.cy - hh - 2.5f, cx + hw + 2.5f, n.cy + hh + 2.5f);
            // The common lead's end is closed off on the outline.
            const float bar = n.x0 + n.pitch / 2;
            board.silkLine({bar, n.cy - hh - 2.5f}, {bar, n.cy + hh + 2.5f});
            board.silkText(n.ref, n.refAt.x, n.refAt.y, 0.8f, true);
        }
        if (p != Phase::Body) return;
        auto sdBody = [=](float x, float y) { return sdRoundBox(x, y, cx, n.cy, hw, hh, 2.5f); };
        board.solid(boxAround(cx, n.cy, hw, hh), sdBody, networkBlack, 20, 2.5f, 1.0f);
        board.fillShape(
            boxAround(n.x0, n.cy, 2, 2),
            [=](float x, float y) { return sdCircle(x, y, n.x0, n.cy, 1.3f); },
            [](float, float, float) { return printWhite; }, 0.85f);
        printCentred(board, n.mark, cx, n.cy, 0.8f);
    });
}

void addRotarySwitch(PartList& parts, const RotarySwitch& s)
{
    BoardCanvas& board = parts.canvas();
    const float rotor = s.r * 0.46f, digits = (s.r + rotor) / 2 + 0.5f;
    const Pt u = rotaryDirections[s.position % 10];
    // Six pins in two columns under the body.
    std::vector<Pt> pins;
    for (float sx : {-1.0f, 1.0f})
        for (float dy : {-12.0f, 0.0f, 12.0f})
            pins.push_back({s.cx + sx * (s.r - 7), s.cy + dy});
    parts.occupy(s.cx, s.cy, s.r + 3, s.r + 3);
    parts.add(16, [=, &board](Phase p) {
        for (const Pt& pin : pins) {
            if (p == Phase::Copper) board.padKeepout(pin.x, pin.y, 3, 3);
            if (p == Phase::Pads) board.pad(pin.x, pin.y, 3.0f, 3.0f, tin, 2.9f);
        }
        if (p == Phase::Silk) {
            board.silkCircle(s.cx, s.cy, s.r + 2.5f);
            board.silkText(s.label, s.labelAt.x, s.labelAt.y, 0.85f, true);
            board.silkText(s.ref, s.refAt.x, s.refAt.y, 0.85f, true);
        }
        if (p != Phase::Body) return;
        auto sdBody = [=](float x, float y) { return sdCircle(x, y, s.cx, s.cy, s.r); };
        board.solid(boxAround(s.cx, s.cy, s.r, s.r), sdBody, rotaryBlack, 16, 3.5f, 1.0f);
        for (int k = 0; k < 10; ++k) {
            const Pt d = rotaryDirections[k];
            printCentred(board, std::to_string(k), s.cx + d.x * digits, s.cy + d.y * digits, 0.8f);
        }
        // A groove round the rotor's seat, then the white rotor standing a little proud.
        board.fillShape(
            boxAround(s.cx, s.cy, rotor + 2, rotor + 2),
            [=](float x, float y) {
                return std::fabs(sdCircle(x, y, s.cx, s.cy, rotor + 1.0f)) - 0.8f;
            },
            [](float, float, float) { return grey(0.02f); }, 0.9f);
        auto sdRotor = [=](float x, float y) { return sdCircle(x, y, s.cx, s.cy, rotor); };
        board.solid(boxAround(s.cx, s.cy, rotor, rotor), sdRotor, leverWhite, 3, 2.2f, 0.9f, 0.4f);
        // The arrow-shaped slot: its wall facing the lamp in shade, the far wall lit.
        const std::vector<Pt> arrow =
            arrowOutline(s.cx, s.cy, u.x, u.y, rotor - 1.6f, 1.5f, rotor * 0.42f);
        auto sdSlot = [&](float x, float y) { return sdPolygon(arrow, x, y) - 0.3f; };
        board.fillShape(boxAround(s.cx, s.cy, rotor, rotor), sdSlot,
                        [&](float x, float y, float d) {
                            const float e = 0.35f;
                            const float gx = (sdSlot(x + e, y) - sdSlot(x - e, y)) / (2 * e);
                            const float gy = (sdSlot(x, y + e) - sdSlot(x, y - e)) / (2 * e);
                            const float depth = clamp01(-d / 1.6f);
                            const float lit = clamp01(0.5f + 0.6f * (gx + gy));
                            return grey(0.05f + 0.32f * lit * (1.0f - 0.7f * depth));
                        });
    });
}

void addTwoPinJumper(PartList& parts, const TwoPinJumper& j)
{
    BoardCanvas& board = parts.canvas();
    const float half = j.pitch / 2;
    parts.occupy(j.cx, j.cy, j.pitch + 1, half + 1);
    parts.add(j.capped ? 26.0f : 16.0f, [=, &board](Phase p) {
        if (p == Phase::Copper)
            for (float s : {-1.0f, 1.0f})
                board.padKeepout(j.cx + s * half, j.cy, half - 1, half - 1);
        if (p == Phase::Silk) {
            board.silkText(j.name, j.cx, j.cy - j.pitch - 0.5f, 0.75f, true);
            // The reference clear of the cap's shadow, which falls down and to the right.
            board.silkText(j.ref, j.cx, j.cy + j.pitch + 10, 0.75f, true);
        }
        if (p != Phase::Body) return;
        drawHeaderBase(board, j.cx, j.cy, j.pitch, 2);
        if (j.capped) {
            drawJumperCap(board, j.cx, j.cy, j.pitch);
            return;
        }
        for (float s : {-1.0f, 1.0f})
            drawHeaderPost(board, j.cx + s * half, j.cy, j.pitch);
    });
}

} // namespace assets
