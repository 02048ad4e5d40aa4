#include "BoardPhoto.h"

#include "PixelFont.h"

#include <algorithm>
#include <functional>
#include <string>
#include <string_view>

namespace assets {

namespace {

struct Pt {
    float x, y;
};

// Board outline on the photograph.
constexpr float boardX0 = 24, boardY0 = 16, boardX1 = 590, boardY1 = 496, boardRadius = 9;
constexpr float boardCx = (boardX0 + boardX1) / 2, boardCy = (boardY0 + boardY1) / 2;
constexpr float boardHw = (boardX1 - boardX0) / 2, boardHh = (boardY1 - boardY0) / 2;

float sdBoard(float x, float y)
{
    return sdRoundBox(x, y, boardCx, boardCy, boardHw, boardHh, boardRadius);
}

constexpr Pt mountingHoles[] = {{42, 34}, {572, 34}, {42, 478}, {572, 478}};
constexpr float holeRadius = 7.5f, holeRingRadius = 12.0f;

// Materials of the things on the board.
const Material tin{{0.80f, 0.80f, 0.78f}, 0.55f, 5, 0.85f, 0.05f};
const Material gold{{0.95f, 0.74f, 0.34f}, 0.55f, 5, 0.85f, 0.03f};
const Material nickel{{0.80f, 0.81f, 0.82f}, 0.85f, 6, 0.92f, 0.025f};
const Material zinc{{0.70f, 0.72f, 0.75f}, 0.45f, 4, 0.75f, 0.05f};
const Material aluminium{{0.80f, 0.81f, 0.83f}, 0.6f, 5, 0.85f, 0.04f};
const Material epoxy{{0.085f, 0.085f, 0.095f}, 0.10f, 3, 0.0f, 0.07f, 0.03f};
const Material glossyBlack{{0.05f, 0.05f, 0.055f}, 0.45f, 5, 0.0f, 0.04f, 0.09f};
const Material mattBlack{{0.17f, 0.17f, 0.175f}, 0.08f, 3, 0.0f, 0.08f};
const Material ceramic{{0.62f, 0.53f, 0.40f}, 0.12f, 3, 0.0f, 0.06f};
const Material resistorTop{{0.07f, 0.07f, 0.07f}, 0.10f, 3, 0.0f, 0.06f, 0.02f};
const Material nylon{{0.90f, 0.88f, 0.80f}, 0.15f, 3, 0.0f, 0.03f};
const Material tantalum{{0.86f, 0.66f, 0.15f}, 0.25f, 4, 0.0f, 0.04f, 0.04f};
const Material sleeve{{0.09f, 0.11f, 0.26f}, 0.40f, 4, 0.0f, 0.04f, 0.06f};
const Material ferrite{{0.22f, 0.22f, 0.23f}, 0.12f, 3, 0.0f, 0.08f};

const Rgb silkColour{0.92f, 0.93f, 0.90f};
const Rgb substrateColour{0.045f, 0.19f, 0.11f};
const Rgb copperColour{0.12f, 0.33f, 0.15f};

enum class Phase { Copper, Pads, Silk, Body };

struct Part {
    float height;
    std::function<void(Phase)> draw;
};

Material withBase(Material m, Rgb base)
{
    m.base = base;
    return m;
}

// Exact signed distance to a convex or concave polygon.
float sdPolygon(const std::vector<Pt>& v, float px, float py)
{
    float d = (px - v[0].x) * (px - v[0].x) + (py - v[0].y) * (py - v[0].y);
    float s = 1;
    for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
        const float ex = v[j].x - v[i].x, ey = v[j].y - v[i].y;
        const float wx = px - v[i].x, wy = py - v[i].y;
        const float t = clamp01((wx * ex + wy * ey) / (ex * ex + ey * ey));
        const float bx = wx - ex * t, by = wy - ey * t;
        d = std::min(d, bx * bx + by * by);
        const bool c1 = py >= v[i].y;
        const bool c2 = py < v[j].y;
        const bool c3 = ex * wy > ey * wx;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * std::sqrt(d);
}

float sdHexagon(float px, float py, float cx, float cy, float r)
{
    const float kx = -0.866025404f, ky = 0.5f, kz = 0.577350269f;
    float x = std::fabs(px - cx), y = std::fabs(py - cy);
    const float k = 2.0f * std::min(kx * x + ky * y, 0.0f);
    x -= k * kx;
    y -= k * ky;
    x -= std::clamp(x, -kz * r, kz * r);
    y -= r;
    const float len = length2(x, y);
    return y < 0 ? -len : len;
}

class BoardPainter {
public:
    BoardPainter()
        : img(photoWidth, photoHeight)
        , copper(photoWidth, photoHeight)
        , keepout(photoWidth, photoHeight)
        , silk(photoWidth, photoHeight)
    {
    }

    Raster paint();

private:
    Raster img;
    Mask copper;  // copper under the solder mask, 0..1
    Mask keepout; // where the copper pour must leave bare board
    Mask silk;    // silkscreen ink
    std::vector<Part> parts;
    std::vector<Box> occupied; // no stitching vias here
    Pcg32 rng{20190614};
    uint32_t nextSalt = 1;

    // Layers
    void paintBackground();
    void paintBoardSurface();
    void paintMountingHoles();
    void compositeSilk();
    void paintLedGlow();
    void finishLikeACamera();

    // Copper
    void trace(std::initializer_list<Pt> points, float width);
    void traceSeg(Pt a, Pt b, float width);
    void bus(const std::vector<Pt>& from, const std::vector<Pt>& to, float jogX, float width);
    void via(float x, float y, float r = 3.6f);
    std::vector<Pt> vias;

    // Silkscreen
    void silkLine(Pt a, Pt b, float w = 1.3f);
    void silkRect(float x0, float y0, float x1, float y1, float w = 1.3f);
    void silkCircle(float cx, float cy, float r, float w = 1.3f);
    void silkDot(float cx, float cy, float r);
    void silkText(std::string_view text, float x, float y, float cell = 1.0f, bool centred = false);

    // Drawing helpers
    template <class Sdf>
    void solid(Box box, Sdf sdf, const Material& m, float height, float bevel, float bulge,
               float shadow = 0.6f)
    {
        if (height > 0) castShadow(img, box, sdf, height, shadow);
        fillSolid(img, box, sdf, m, bevel, bulge, nextSalt++);
    }
    void pad(float cx, float cy, float hw, float hh, const Material& m = tin, float r = 0.8f);
    void padKeepout(float cx, float cy, float hw, float hh);
    void inkText(std::string_view text, float x, float y, float cell, Rgb colour, float alpha);
    void part(float height, std::function<void(Phase)> draw)
    {
        parts.push_back({height, std::move(draw)});
    }
    void occupy(float cx, float cy, float hw, float hh)
    {
        occupied.push_back(boxAround(cx, cy, hw, hh, 5));
    }

    // Parts
    void addChip(float cx, float cy, bool vertical, const Material& body, float len = 11,
                 float wid = 6.5f, std::string ref = {}, Pt refAt = {});
    void addTantalum(float cx, float cy, bool vertical, std::string ref, Pt refAt);
    struct IcPackage {
        float cx, cy, bodyW, bodyH;
        int pinsH = 0, pinsV = 0; // leads on top/bottom sides, on left/right sides
        float pitch = 6.9f, leadLen = 5.0f, leadW = 2.6f;
        std::string mark1, mark2, ref;
        Pt refAt{};
        bool pin1Dot = true;
    };
    void addIc(const IcPackage& s);
    void addSot223(float cx, float cy, std::string ref, Pt refAt);
    void addSot23(float cx, float cy, bool sixPins, std::string ref, Pt refAt);
    void addCrystal(float cx, float cy);
    void addElectrolytic(float cx, float cy, float r);
    void addInductor(float cx, float cy, float half);
    void addTestPoint(float cx, float cy, std::string label, Pt labelAt);
    void addLed();
    void addSubUsb();
    void addUsbB();
    void addPowerJumper();
    void addDcJack();
    void addMainConnector();
    void addSwitch(float cx, float cy);
    void addDiode(float cx, float cy);
    void addFiducial(float cx, float cy);
    void addHeaderFootprint(float cx, float cy);
    void paintDust();
    void layoutParts();
    void routeTraces();
    void addStitchingVias();
};

// ---------------------------------------------------------------------------------------------
// Copper and silkscreen primitives

void BoardPainter::traceSeg(Pt a, Pt b, float width)
{
    const float hw = width / 2, gap = hw + 2.6f;
    const Box box{int(std::min(a.x, b.x) - gap - 2), int(std::min(a.y, b.y) - gap - 2),
                  int(std::max(a.x, b.x) + gap + 3), int(std::max(a.y, b.y) + gap + 3)};
    for (int y = std::max(0, box.y0); y < std::min(photoHeight, box.y1); ++y)
        for (int x = std::max(0, box.x0); x < std::min(photoWidth, box.x1); ++x) {
            const float d = sdSegment(float(x) + 0.5f, float(y) + 0.5f, a.x, a.y, b.x, b.y, 0);
            copper.at(x, y) = std::max(copper.at(x, y), coverage(d - hw));
            keepout.at(x, y) = std::max(keepout.at(x, y), coverage(d - gap));
        }
}

void BoardPainter::trace(std::initializer_list<Pt> points, float width)
{
    const Pt* prev = nullptr;
    for (const Pt& p : points) {
        if (prev) traceSeg(*prev, p, width);
        prev = &p;
    }
}

// Parallel traces from each point of `from` to the matching point of `to`, running
// horizontally with one 45-degree jog each; the jogs are staggered so the spacing holds.
void BoardPainter::bus(const std::vector<Pt>& from, const std::vector<Pt>& to, float jogX,
                       float width)
{
    const size_t n = from.size();
    for (size_t i = 0; i < n; ++i) {
        const Pt a = from[i], b = to[i];
        const float dy = b.y - a.y;
        const float dir = b.x >= a.x ? 1.0f : -1.0f;
        const float spacing = n > 1 ? std::fabs(from[1].y - from[0].y) : 0.0f;
        // Traces on the inside of the bend turn first.
        const float order = dy * dir > 0 ? float(n - 1 - i) : float(i);
        const float jx = jogX + dir * order * spacing * 0.4142f;
        const Pt j1{jx, a.y};
        const Pt j2{jx + dir * std::fabs(dy), b.y};
        trace({a, j1, j2, b}, width);
    }
}

void BoardPainter::via(float x, float y, float r)
{
    vias.push_back({x, y});
    const Box box = boxAround(x, y, r + 3, r + 3);
    for (int py = std::max(0, box.y0); py < std::min(photoHeight, box.y1); ++py)
        for (int px = std::max(0, box.x0); px < std::min(photoWidth, box.x1); ++px) {
            const float d = sdCircle(float(px) + 0.5f, float(py) + 0.5f, x, y, r);
            copper.at(px, py) = std::max(copper.at(px, py), coverage(d));
        }
}

void BoardPainter::silkLine(Pt a, Pt b, float w)
{
    const Box box{int(std::min(a.x, b.x) - w - 2), int(std::min(a.y, b.y) - w - 2),
                  int(std::max(a.x, b.x) + w + 3), int(std::max(a.y, b.y) + w + 3)};
    for (int y = std::max(0, box.y0); y < std::min(photoHeight, box.y1); ++y)
        for (int x = std::max(0, box.x0); x < std::min(photoWidth, box.x1); ++x) {
            const float d = sdSegment(float(x) + 0.5f, float(y) + 0.5f, a.x, a.y, b.x, b.y, w / 2);
            silk.at(x, y) = std::max(silk.at(x, y), coverage(d));
        }
}

void BoardPainter::silkRect(float x0, float y0, float x1, float y1, float w)
{
    silkLine({x0, y0}, {x1, y0}, w);
    silkLine({x1, y0}, {x1, y1}, w);
    silkLine({x1, y1}, {x0, y1}, w);
    silkLine({x0, y1}, {x0, y0}, w);
}

void BoardPainter::silkCircle(float cx, float cy, float r, float w)
{
    const Box box = boxAround(cx, cy, r + w, r + w);
    for (int y = std::max(0, box.y0); y < std::min(photoHeight, box.y1); ++y)
        for (int x = std::max(0, box.x0); x < std::min(photoWidth, box.x1); ++x) {
            const float d = std::fabs(sdCircle(float(x) + 0.5f, float(y) + 0.5f, cx, cy, r));
            silk.at(x, y) = std::max(silk.at(x, y), coverage(d - w / 2));
        }
}

void BoardPainter::silkDot(float cx, float cy, float r)
{
    const Box box = boxAround(cx, cy, r, r);
    for (int y = std::max(0, box.y0); y < std::min(photoHeight, box.y1); ++y)
        for (int x = std::max(0, box.x0); x < std::min(photoWidth, box.x1); ++x)
            silk.at(x, y) = std::max(
                silk.at(x, y), coverage(sdCircle(float(x) + 0.5f, float(y) + 0.5f, cx, cy, r)));
}

// cell scales the 5 x 7 font; text is placed by its top-left corner or its centre.
void BoardPainter::silkText(std::string_view text, float x, float y, float cell, bool centred)
{
    if (centred) {
        x -= float(textCells(text)) * cell / 2;
        y -= 3.5f * cell;
    }
    if (cell >= 1.5f)
        strokeText(silk, text, x, y, cell, cell * 0.95f);
    else
        stampText(silk, text, x, y, 5 * cell, 7 * cell);
}

void BoardPainter::inkText(std::string_view text, float x, float y, float cell, Rgb colour,
                           float alpha)
{
    const float w = float(textCells(text)) * cell, h = 7 * cell;
    const int ox = int(std::floor(x)), oy = int(std::floor(y));
    Mask m(int(w) + 3, int(h) + 3);
    stampText(m, text, x - float(ox), y - float(oy), 5 * cell, 7 * cell);
    for (int j = 0; j < m.height; ++j)
        for (int i = 0; i < m.width; ++i) {
            const int px = ox + i, py = oy + j;
            if (px < 0 || py < 0 || px >= photoWidth || py >= photoHeight) continue;
            const float a = m.at(i, j) * alpha * (0.85f + 0.15f * hashSigned(px, py, 77));
            img.at(px, py) = mix(img.at(px, py), colour, a);
        }
}

void BoardPainter::padKeepout(float cx, float cy, float hw, float hh)
{
    const Box box = boxAround(cx, cy, hw + 4, hh + 4);
    for (int y = std::max(0, box.y0); y < std::min(photoHeight, box.y1); ++y)
        for (int x = std::max(0, box.x0); x < std::min(photoWidth, box.x1); ++x) {
            const float d =
                sdRoundBox(float(x) + 0.5f, float(y) + 0.5f, cx, cy, hw + 2.6f, hh + 2.6f, 1.5f);
            keepout.at(x, y) = std::max(keepout.at(x, y), coverage(d));
        }
}

// An exposed, solder-coated pad: the mask opening shows a thin ring of bare board round it.
void BoardPainter::pad(float cx, float cy, float hw, float hh, const Material& m, float r)
{
    const Box box = boxAround(cx, cy, hw + 1.5f, hh + 1.5f);
    fillShape(
        img, box,
        [&](float x, float y) { return sdRoundBox(x, y, cx, cy, hw + 1.1f, hh + 1.1f, r + 1); },
        [&](float, float, float) {
            return Rgb{0.10f, 0.20f, 0.10f};
        },
        0.55f);
    fillSolid(
        img, box, [&](float x, float y) { return sdRoundBox(x, y, cx, cy, hw, hh, r); }, m, 1.6f,
        0.7f, nextSalt++);
}

// ---------------------------------------------------------------------------------------------
// Background, board and surface

void BoardPainter::paintBackground()
{
    // A matte grey work mat, lit from the upper left.
    for (int y = 0; y < photoHeight; ++y)
        for (int x = 0; x < photoWidth; ++x) {
            const float fx = float(x), fy = float(y);
            float v = 0.60f + 0.035f * valueNoise(fx, fy, 70, 11) +
                      0.015f * valueNoise(fx, fy, 9, 12) + 0.02f * hashSigned(x, y, 13);
            v *= 1.05f - 0.08f * (fx / photoWidth) - 0.06f * (fy / photoHeight);
            img.at(x, y) = Rgb{v * 1.00f, v * 0.985f, v * 0.95f};
        }
    castShadow(
        img, {int(boardX0), int(boardY0), int(boardX1) + 1, int(boardY1) + 1},
        [](float x, float y) { return sdBoard(x, y); }, 14, 0.55f);
}

void BoardPainter::paintBoardSurface()
{
    // Pour: copper everywhere but a rim along the edge and the keep-outs round traces and pads.
    Mask height(photoWidth, photoHeight);
    for (int y = 0; y < photoHeight; ++y)
        for (int x = 0; x < photoWidth; ++x) {
            const float fx = float(x) + 0.5f, fy = float(y) + 0.5f;
            float pour = coverage(sdBoard(fx, fy) + 5.0f);
            for (const Pt& h : mountingHoles)
                pour *= 1.0f - coverage(sdCircle(fx, fy, h.x, h.y, holeRingRadius + 3.5f));
            const float c = std::max(copper.at(x, y), pour * (1.0f - keepout.at(x, y)));
            copper.at(x, y) = c;
            height.at(x, y) = c;
        }
    blur(height, 1);

    const Material mask{{}, 0.10f, 4, 0.0f, 0.0f, 0.07f};
    for (int y = 0; y < photoHeight; ++y)
        for (int x = 0; x < photoWidth; ++x) {
            const float fx = float(x) + 0.5f, fy = float(y) + 0.5f;
            const float cover = coverage(sdBoard(fx, fy));
            if (cover <= 0) continue;
            const float c = copper.at(x, y);
            // Glass weave shows faintly through the mask where there is no copper.
            const int cellX = x / 6, cellY = y / 6;
            const float u = float(x % 6) / 6.0f, v = float(y % 6) / 6.0f;
            const float thread =
                ((cellX + cellY) & 1) ? std::fabs(2 * u - 1) : std::fabs(2 * v - 1);
            const float weave = (1.0f - 2.0f * thread) * (1.0f - 0.7f * c);
            Rgb base = mix(substrateColour, copperColour, c);
            base = base * (1.0f + 0.05f * weave + 0.05f * valueNoise(fx, fy, 40, 21) +
                           0.025f * valueNoise(fx, fy, 8, 22) + 0.02f * hashSigned(x, y, 23));
            const float nx = -(height.sample(x + 1, y) - height.sample(x - 1, y)) * 0.9f;
            const float ny = -(height.sample(x, y + 1) - height.sample(x, y - 1)) * 0.9f;
            Rgb colour = shadeSurface(withBase(mask, base), {fx, fy, nx, ny, 24});
            // Soft reflection of the lamp's diffuser across the glossy mask.
            const float gu = (fx - 150.0f) / 300.0f, gv = (fy - 110.0f) / 190.0f;
            colour = colour + grey(0.07f / (1.0f + 3.0f * (gu * gu + gv * gv)));
            // The cut edge of the laminate catches the light as a pale rim.
            const float rim = coverage(sdBoard(fx, fy) + 1.6f);
            colour = mix(Rgb{0.55f, 0.55f, 0.38f}, colour, rim);
            img.at(x, y) = mix(img.at(x, y), colour, cover);
        }

    // Via drill holes, tented: a dimple in the mask.
    for (const Pt& v : vias) {
        const Box box = boxAround(v.x, v.y, 3, 3);
        fillShape(
            img, box, [&](float x, float y) { return sdCircle(x, y, v.x, v.y, 1.7f); },
            [&](float x, float y, float) {
                const float t = clamp01((x - v.x + y - v.y) / 3.4f + 0.5f);
                return mix(Rgb{0.02f, 0.09f, 0.05f}, Rgb{0.10f, 0.30f, 0.15f}, t);
            });
    }
}

void BoardPainter::paintMountingHoles()
{
    for (const Pt& h : mountingHoles) {
        const Box box = boxAround(h.x, h.y, holeRingRadius + 2, holeRingRadius + 2);
        fillSolid(
            img, box, [&](float x, float y) { return sdCircle(x, y, h.x, h.y, holeRingRadius); },
            withBase(tin, {0.78f, 0.77f, 0.72f}), 2.0f, 0.5f, nextSalt++);
        // Through the hole: the mat, half in the board's own shadow.
        fillShape(
            img, box, [&](float x, float y) { return sdCircle(x, y, h.x, h.y, holeRadius); },
            [&](float x, float y, float d) {
                const float lit =
                    coverage(sdCircle(x, y, h.x + 5.0f, h.y + 6.0f, holeRadius) + 1.0f);
                const float wall = clamp01(1.0f + d / 1.8f);
                Rgb c = grey(0.12f + 0.30f * lit);
                return mix(c, Rgb{0.30f, 0.30f, 0.28f}, wall * 0.6f);
            });
    }
}

void BoardPainter::compositeSilk()
{
    for (int y = 0; y < photoHeight; ++y)
        for (int x = 0; x < photoWidth; ++x) {
            float a = silk.at(x, y);
            if (a <= 0) continue;
            a *= 0.90f + 0.10f * hashSigned(x, y, 31);
            const float shade = 1.0f + 0.04f * valueNoise(float(x), float(y), 6, 32);
            img.at(x, y) = mix(img.at(x, y), silkColour * shade, clamp01(a));
        }
}

// ---------------------------------------------------------------------------------------------
// Parts

void BoardPainter::addChip(float cx, float cy, bool vertical, const Material& body, float len,
                           float wid, std::string ref, Pt refAt)
{
    const float hl = len / 2, hw = wid / 2;
    const float ax = vertical ? 0.0f : 1.0f, ay = vertical ? 1.0f : 0.0f;
    const float padOff = hl - len * 0.14f;
    const float padHl = len * 0.2f, padHw = hw + 0.8f;
    occupy(cx, cy, vertical ? hw : hl, vertical ? hl : hw);
    part(3, [=, this](Phase p) {
        for (float s : {-1.0f, 1.0f}) {
            const float px = cx + ax * s * padOff, py = cy + ay * s * padOff;
            const float phw = vertical ? padHw : padHl, phh = vertical ? padHl : padHw;
            if (p == Phase::Copper) padKeepout(px, py, phw, phh);
            if (p == Phase::Pads) pad(px, py, phw, phh);
        }
        if (p == Phase::Silk && !ref.empty()) silkText(ref, refAt.x, refAt.y, 0.72f, true);
        if (p != Phase::Body) return;
        const float bw = vertical ? hw : hl, bh = vertical ? hl : hw;
        auto sdBody = [=](float x, float y) { return sdRoundBox(x, y, cx, cy, bw, bh, 0.8f); };
        solid(boxAround(cx, cy, bw, bh), sdBody, body, 4, 1.2f, 0.7f, 0.5f);
        for (float s : {-1.0f, 1.0f}) {
            const float ex = cx + ax * s * (hl - len * 0.1f), ey = cy + ay * s * (hl - len * 0.1f);
            const float ehw = vertical ? hw + 0.1f : len * 0.1f,
                        ehh = vertical ? len * 0.1f : hw + 0.1f;
            fillSolid(
                img, boxAround(ex, ey, ehw, ehh),
                [=](float x, float y) { return sdRoundBox(x, y, ex, ey, ehw, ehh, 0.6f); }, tin,
                1.0f, 0.8f, nextSalt++);
        }
    });
}

void BoardPainter::addTantalum(float cx, float cy, bool vertical, std::string ref, Pt refAt)
{
    const float hl = 10, hw = 7.5f;
    const float bw = vertical ? hw : hl, bh = vertical ? hl : hw;
    occupy(cx, cy, bw + 2, bh + 2);
    part(8, [=, this](Phase p) {
        for (float s : {-1.0f, 1.0f}) {
            const float px = cx + (vertical ? 0 : s * 8.5f), py = cy + (vertical ? s * 8.5f : 0);
            const float phw = vertical ? 5.0f : 3.5f, phh = vertical ? 3.5f : 5.0f;
            if (p == Phase::Copper) padKeepout(px, py, phw, phh);
            if (p == Phase::Pads) pad(px, py, phw, phh);
        }
        if (p == Phase::Silk) {
            silkText(ref, refAt.x, refAt.y, 0.8f, true);
            // Polarity bar at the anode end.
            if (vertical)
                silkLine({cx - bw - 1, cy - bh - 2.5f}, {cx + bw + 1, cy - bh - 2.5f}, 1.6f);
            else
                silkLine({cx - bw - 2.5f, cy - bh - 1}, {cx - bw - 2.5f, cy + bh + 1}, 1.6f);
        }
        if (p != Phase::Body) return;
        auto sdBody = [=](float x, float y) { return sdRoundBox(x, y, cx, cy, bw, bh, 1.2f); };
        solid(boxAround(cx, cy, bw, bh), sdBody, tantalum, 8, 2.0f, 0.7f);
        // Anode band, a darker stripe moulded into the top.
        const float sx = vertical ? cx : cx - hl + 4.0f, sy = vertical ? cy - hl + 4.0f : cy;
        const float shw = vertical ? hw - 1.5f : 1.6f, shh = vertical ? 1.6f : hw - 1.5f;
        fillShape(
            img, boxAround(sx, sy, shw, shh),
            [=](float x, float y) { return sdRoundBox(x, y, sx, sy, shw, shh, 0.5f); },
            [](float, float, float) {
                return Rgb{0.45f, 0.30f, 0.08f};
            },
            0.85f);
    });
}

void BoardPainter::addIc(const IcPackage& s)
{
    const float hw = s.bodyW / 2, hh = s.bodyH / 2;
    occupy(s.cx, s.cy, hw + s.leadLen, hh + s.leadLen);
    part(7, [=, this](Phase p) {
        // Each lead: centre and direction outward.
        struct Lead {
            float x, y, dx, dy;
        };
        std::vector<Lead> leads;
        for (int i = 0; i < s.pinsV; ++i) {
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
            const float pcx = l.x + l.dx * (ll * 0.55f + 0.5f),
                        pcy = l.y + l.dy * (ll * 0.55f + 0.5f);
            const float phw = l.dx != 0 ? ll * 0.65f + 0.8f : s.leadW / 2 + 0.5f;
            const float phh = l.dx != 0 ? s.leadW / 2 + 0.5f : ll * 0.65f + 0.8f;
            if (p == Phase::Copper) padKeepout(pcx, pcy, phw, phh);
            if (p == Phase::Pads) pad(pcx, pcy, phw, phh);
        }
        if (p == Phase::Silk) {
            const float ox = hw + (s.pinsV ? s.leadLen + 2.5f : 2.0f);
            const float oy = hh + (s.pinsH ? s.leadLen + 2.5f : 2.0f);
            if (s.pinsH && s.pinsV) {
                // Corner marks only, as fine-pitch outlines are drawn.
                const float c = 5;
                for (float sx : {-1.0f, 1.0f})
                    for (float sy : {-1.0f, 1.0f}) {
                        const Pt corner{s.cx + sx * ox, s.cy + sy * oy};
                        silkLine(corner, {corner.x - sx * c, corner.y});
                        silkLine(corner, {corner.x, corner.y - sy * c});
                    }
                silkDot(s.cx - ox - 1.5f, s.cy - oy - 1.5f, 1.6f);
            } else if (s.pinsV) {
                silkLine({s.cx - hw + 0.5f, s.cy - oy}, {s.cx + hw - 0.5f, s.cy - oy});
                silkLine({s.cx - hw + 0.5f, s.cy + oy}, {s.cx + hw - 0.5f, s.cy + oy});
                silkDot(s.cx - hw - s.leadLen - 2.0f, s.cy - hh - 3.5f, 1.4f);
            } else {
                silkLine({s.cx - ox, s.cy - hh + 0.5f}, {s.cx - ox, s.cy + hh - 0.5f});
                silkLine({s.cx + ox, s.cy - hh + 0.5f}, {s.cx + ox, s.cy + hh - 0.5f});
            }
            if (!s.ref.empty()) silkText(s.ref, s.refAt.x, s.refAt.y, 0.85f, true);
        }
        if (p != Phase::Body) return;
        auto sdBody = [=](float x, float y) { return sdRoundBox(x, y, s.cx, s.cy, hw, hh, 1.2f); };
        castShadow(img, boxAround(s.cx, s.cy, hw + s.leadLen, hh + s.leadLen), sdBody, 7, 0.6f);
        for (const Lead& l : leads) {
            const float ll = s.leadLen;
            const float lcx = l.x + l.dx * ll / 2, lcy = l.y + l.dy * ll / 2;
            const float lhw = l.dx != 0 ? ll / 2 + 0.5f : s.leadW / 2;
            const float lhh = l.dx != 0 ? s.leadW / 2 : ll / 2 + 0.5f;
            auto sdLead = [=](float x, float y) {
                return sdRoundBox(x, y, lcx, lcy, lhw, lhh, 0.4f);
            };
            castShadow(img, boxAround(lcx, lcy, lhw, lhh), sdLead, 2, 0.4f);
            // The bend of a gull-wing lead: a bright crest halfway out.
            fillShape(img, boxAround(lcx, lcy, lhw, lhh), sdLead, [&](float x, float y, float) {
                const float along = l.dx != 0 ? (x - l.x) * l.dx : (y - l.y) * l.dy;
                const float t = along / ll;
                const float tilt = (t < 0.45f ? 0.9f * (0.45f - t) : -1.1f * (t - 0.45f)) * 2.0f;
                return shadeSurface(tin, {x, y, -l.dx * tilt, -l.dy * tilt, 41});
            });
        }
        fillSolid(img, boxAround(s.cx, s.cy, hw, hh), sdBody, epoxy, 2.2f, 0.55f, nextSalt++);
        if (s.pin1Dot) {
            const float dx = s.cx - hw + std::min(hw, hh) * 0.35f + 1.5f;
            const float dy = s.cy - hh + std::min(hw, hh) * 0.35f + 1.5f;
            const float r = std::max(1.6f, std::min(hw, hh) * 0.14f);
            fillSolid(
                img, boxAround(dx, dy, r, r),
                [=](float x, float y) { return sdCircle(x, y, dx, dy, r); },
                withBase(epoxy, {0.05f, 0.05f, 0.055f}), r, -0.8f, nextSalt++);
        }
        const Rgb markColour{0.62f, 0.62f, 0.60f};
        const float cell = s.bodyW > 40 ? 1.0f : 0.8f;
        if (!s.mark1.empty())
            inkText(s.mark1, s.cx - float(textCells(s.mark1)) * cell / 2,
                    s.cy - (s.mark2.empty() ? 3.5f : 8.5f) * cell, cell, markColour, 0.75f);
        if (!s.mark2.empty())
            inkText(s.mark2, s.cx - float(textCells(s.mark2)) * cell / 2, s.cy + 1.5f * cell, cell,
                    markColour, 0.75f);
    });
}

void BoardPainter::addSot223(float cx, float cy, std::string ref, Pt refAt)
{
    occupy(cx, cy, 20, 22);
    part(7, [=, this](Phase p) {
        const float tabY = cy - 15, legY = cy + 15;
        if (p == Phase::Copper) {
            padKeepout(cx, tabY, 9, 5);
            for (float dx : {-12.5f, 0.0f, 12.5f})
                padKeepout(cx + dx, legY, 3, 5);
        }
        if (p == Phase::Pads) {
            pad(cx, tabY, 9, 5);
            for (float dx : {-12.5f, 0.0f, 12.5f})
                pad(cx + dx, legY, 3, 5);
        }
        if (p == Phase::Silk) {
            silkLine({cx - 21, cy - 7}, {cx - 21, cy + 7});
            silkLine({cx + 21, cy - 7}, {cx + 21, cy + 7});
            silkText(ref, refAt.x, refAt.y, 0.85f, true);
        }
        if (p != Phase::Body) return;
        auto sdBody = [=](float x, float y) { return sdRoundBox(x, y, cx, cy, 18, 9.5f, 1.0f); };
        castShadow(img, boxAround(cx, cy, 18, 16), sdBody, 8, 0.6f);
        fillSolid(
            img, boxAround(cx, tabY + 1, 8, 6),
            [=](float x, float y) { return sdRoundBox(x, y, cx, tabY + 1, 7.5f, 6, 0.5f); }, tin,
            1.0f, 0.9f, nextSalt++);
        for (float dx : {-12.5f, 0.0f, 12.5f})
            fillSolid(
                img, boxAround(cx + dx, legY - 1, 2, 6),
                [=](float x, float y) {
                    return sdRoundBox(x, y, cx + dx, legY - 1, 1.8f, 5.5f, 0.4f);
                },
                tin, 1.0f, 0.9f, nextSalt++);
        fillSolid(img, boxAround(cx, cy, 18, 9.5f), sdBody, epoxy, 2.2f, 0.55f, nextSalt++);
        inkText("1117", cx - 9.5f, cy - 3.5f, 0.8f, {0.6f, 0.6f, 0.58f}, 0.75f);
    });
}

void BoardPainter::addSot23(float cx, float cy, bool sixPins, std::string ref, Pt refAt)
{
    occupy(cx, cy, 9, 10);
    part(5, [=, this](Phase p) {
        std::vector<Pt> legs;
        if (sixPins) {
            for (float dx : {-5.2f, 0.0f, 5.2f}) {
                legs.push_back({cx + dx, cy - 8});
                legs.push_back({cx + dx, cy + 8});
            }
        } else {
            legs = {{cx - 5.2f, cy + 8}, {cx + 5.2f, cy + 8}, {cx, cy - 8}};
        }
        for (const Pt& l : legs) {
            if (p == Phase::Copper) padKeepout(l.x, l.y, 2.0f, 2.8f);
            if (p == Phase::Pads) pad(l.x, l.y, 2.0f, 2.8f);
        }
        if (p == Phase::Silk && !ref.empty()) silkText(ref, refAt.x, refAt.y, 0.75f, true);
        if (p != Phase::Body) return;
        auto sdBody = [=](float x, float y) { return sdRoundBox(x, y, cx, cy, 8, 4.2f, 0.8f); };
        castShadow(img, boxAround(cx, cy, 8, 8), sdBody, 5, 0.55f);
        for (const Pt& l : legs) {
            const float ly = l.y + (l.y > cy ? -1.5f : 1.5f);
            fillSolid(
                img, boxAround(l.x, ly, 1.2f, 3),
                [=](float x, float y) { return sdRoundBox(x, y, l.x, ly, 1.0f, 2.6f, 0.3f); }, tin,
                0.8f, 0.8f, nextSalt++);
        }
        fillSolid(img, boxAround(cx, cy, 8, 4.2f), sdBody, epoxy, 1.5f, 0.55f, nextSalt++);
    });
}

void BoardPainter::addCrystal(float cx, float cy)
{
    const float hl = 29, hw = 11;
    occupy(cx, cy, hl + 2, hw + 2);
    part(24, [=, this](Phase p) {
        if (p == Phase::Copper)
            for (float s : {-1.0f, 1.0f})
                padKeepout(cx + s * 24, cy, 5, 5);
        if (p == Phase::Pads)
            for (float s : {-1.0f, 1.0f})
                pad(cx + s * 24, cy, 4.5f, 4.5f, tin, 4.4f);
        if (p == Phase::Silk) {
            silkLine({cx - hl + hw - 2, cy - hw - 3}, {cx + hl - hw + 2, cy - hw - 3});
            silkLine({cx - hl + hw - 2, cy + hw + 3}, {cx + hl - hw + 2, cy + hw + 3});
            silkText("Y1", cx - hl - 10, cy, 0.85f, true);
        }
        if (p != Phase::Body) return;
        // HC-49/S: a flanged base and a long rounded can, polished.
        auto sdBase = [=](float x, float y) {
            return sdRoundBox(x, y, cx, cy, hl + 1.5f, hw + 1.5f, hw + 1.5f);
        };
        auto sdCan = [=](float x, float y) {
            return sdRoundBox(x, y, cx, cy, hl - 1, hw - 1, hw - 1);
        };
        castShadow(img, boxAround(cx, cy, hl + 2, hw + 2), sdBase, 20, 0.6f);
        fillSolid(img, boxAround(cx, cy, hl + 2, hw + 2), sdBase,
                  withBase(nickel, {0.70f, 0.71f, 0.72f}), 2.0f, 0.8f, nextSalt++);
        fillSolid(img, boxAround(cx, cy, hl, hw), sdCan, nickel, hw - 1, 1.6f, nextSalt++);
        inkText("12.000", cx - 17.5f, cy - 3.5f, 1.0f, {0.25f, 0.26f, 0.28f}, 0.55f);
    });
}

void BoardPainter::addElectrolytic(float cx, float cy, float r)
{
    occupy(cx, cy, r + 2, r + 2);
    part(42, [=, this](Phase p) {
        if (p == Phase::Silk) {
            silkCircle(cx, cy, r + 2.5f);
            silkText("+", cx - r - 7, cy - r + 2, 1.0f, true);
            silkText("C9", cx + r + 9, cy + r - 4, 0.9f, true);
        }
        if (p != Phase::Body) return;
        auto sdCan = [=](float x, float y) { return sdCircle(x, y, cx, cy, r); };
        castShadow(img, boxAround(cx, cy, r, r), sdCan, 42, 0.62f);
        // Sleeve rolled over the rim, with the grey minus stripe on one side.
        fillShape(img, boxAround(cx, cy, r, r), sdCan, [&](float x, float y, float d) {
            const float t = clamp01(-d / 4.5f);
            const float gx = (x - cx) / r, gy = (y - cy) / r;
            const float tilt = 1.4f * (1.0f - t);
            const bool stripe = gx > 0.35f && gx + gy > 0.55f && gx + gy < 1.05f;
            const Material m = stripe ? withBase(sleeve, {0.55f, 0.57f, 0.62f}) : sleeve;
            return shadeSurface(m, {x, y, gx * tilt, gy * tilt, 51});
        });
        const float top = r - 4.5f;
        fillShape(
            img, boxAround(cx, cy, top, top),
            [=](float x, float y) { return sdCircle(x, y, cx, cy, top); },
            [&](float x, float y, float) {
                // Brushed aluminium: concentric machining marks.
                const float rr = length2(x - cx, y - cy);
                const float rings = valueNoise(rr, 0, 1.3f, 52) * 0.05f;
                Material m = aluminium;
                m.base = m.base * (1.0f + rings);
                return shadeSurface(m, {x, y, (x - cx) * 0.006f, (y - cy) * 0.006f, 53});
            });
        // Vent: a stamped K-shaped groove.
        auto groove = [&](Pt a, Pt b) {
            fillShape(
                img,
                boxAround((a.x + b.x) / 2, (a.y + b.y) / 2, std::fabs(a.x - b.x) / 2 + 2,
                          std::fabs(a.y - b.y) / 2 + 2),
                [=](float x, float y) { return sdSegment(x, y, a.x, a.y, b.x, b.y, 0.9f); },
                [&](float x, float y, float) {
                    const float side = (x - cx) * (b.y - a.y) - (y - cy) * (b.x - a.x);
                    return grey(side > 0 ? 0.35f : 0.92f);
                },
                0.8f);
        };
        const float k = top * 0.62f;
        groove({cx - k, cy}, {cx + k * 0.2f, cy});
        groove({cx + k * 0.2f, cy}, {cx + k * 0.75f, cy - k * 0.7f});
        groove({cx + k * 0.2f, cy}, {cx + k * 0.75f, cy + k * 0.7f});
    });
}

void BoardPainter::addInductor(float cx, float cy, float half)
{
    occupy(cx, cy, half + 2, half + 2);
    part(18, [=, this](Phase p) {
        if (p == Phase::Copper)
            for (float s : {-1.0f, 1.0f})
                padKeepout(cx + s * (half - 3), cy, 4, half - 3);
        if (p == Phase::Pads)
            for (float s : {-1.0f, 1.0f})
                pad(cx + s * (half - 2.5f), cy, 4.5f, half - 4);
        if (p == Phase::Silk) {
            silkRect(cx - half - 3, cy - half - 3, cx + half + 3, cy + half + 3);
            silkText("L1", cx, cy - half - 9, 0.9f, true);
        }
        if (p != Phase::Body) return;
        auto sdBody = [=](float x, float y) { return sdRoundBox(x, y, cx, cy, half, half, 4); };
        solid(boxAround(cx, cy, half, half), sdBody, ferrite, 18, 3.0f, 0.8f);
        inkText("100", cx - 8.5f, cy - 3.5f, 1.0f, {0.7f, 0.7f, 0.68f}, 0.7f);
    });
}

void BoardPainter::addTestPoint(float cx, float cy, std::string label, Pt labelAt)
{
    occupy(cx, cy, 5, 5);
    part(0, [=, this](Phase p) {
        if (p == Phase::Copper) padKeepout(cx, cy, 4, 4);
        if (p == Phase::Pads) pad(cx, cy, 4.2f, 4.2f, gold, 4.1f);
        if (p == Phase::Silk) {
            silkCircle(cx, cy, 6.5f, 1.0f);
            silkText(label, labelAt.x, labelAt.y, 0.75f, true);
        }
    });
}

// ---------------------------------------------------------------------------------------------
// The highlighted features

void BoardPainter::addLed()
{
    const float cx = 42.5f, cy = 110.5f;
    occupy(cx, cy, 12, 12);
    part(22, [=, this](Phase p) {
        if (p == Phase::Copper)
            for (float dx : {-3.6f, 3.6f})
                padKeepout(cx + dx, cy, 3, 3);
        if (p == Phase::Silk) {
            silkCircle(cx, cy, 11.5f);
            silkLine({cx + 8.5f, cy - 7.6f}, {cx + 8.5f, cy + 7.6f}, 1.6f); // cathode flat
            silkText("PWR", 58.5f, 107.0f, 1.0f);
            silkText("D1", cx, cy - 17, 0.75f, true);
        }
        if (p != Phase::Body) return;
        // Rim of the 3 mm lens with its cathode flat, then the clear green dome.
        auto sdRim = [=](float x, float y) {
            return std::max(sdCircle(x, y, cx, cy, 9.6f), x - (cx + 8.2f));
        };
        castShadow(img, boxAround(cx, cy, 10, 10), sdRim, 18, 0.35f);
        fillSolid(img, boxAround(cx, cy, 10, 10), sdRim,
                  Material{{0.30f, 0.80f, 0.35f}, 0.5f, 5, 0.0f, 0.02f}, 1.5f, 1.0f, nextSalt++);
        fillShape(
            img, boxAround(cx, cy, 8.5f, 8.5f),
            [=](float x, float y) { return sdCircle(x, y, cx, cy, 8.2f); },
            [&](float x, float y, float) {
                const float dx = (x - cx) / 8.2f, dy = (y - cy) / 8.2f;
                const float rr = std::min(1.0f, dx * dx + dy * dy);
                // Lit from inside: a hot core fading to saturated green at the edge.
                const float core = 1.0f / (1.0f + 9.0f * ((dx + 0.05f) * (dx + 0.05f) + dy * dy));
                Rgb c = mix(Rgb{0.18f, 0.85f, 0.25f}, Rgb{0.85f, 1.0f, 0.80f}, core);
                const float nz = std::sqrt(1.0f - rr * 0.85f);
                Material m{c, 0.9f, 6, 0.0f, 0.0f};
                Rgb s = shadeSurface(m, {x, y, dx * 1.2f / nz, dy * 1.2f / nz, 61});
                return mix(s, c, 0.55f);
            });
    });
}

void BoardPainter::addSubUsb()
{
    // Four-way wire-to-board header, cream nylon, 2 mm pitch.
    const float cx = 59.5f, cy = 143.0f, hw = 23, hh = 10;
    occupy(cx, cy, hw, hh);
    part(20, [=, this](Phase p) {
        if (p == Phase::Silk) {
            silkRect(cx - hw - 2.5f, cy - hh - 2.5f, cx + hw + 2.5f, cy + hh + 2.5f);
            silkText("J3", cx + hw + 10, cy - 1, 0.8f, true);
            silkText("1", cx - hw - 6, cy - hh + 3, 0.7f, true);
        }
        if (p != Phase::Body) return;
        auto sdBody = [=](float x, float y) { return sdRoundBox(x, y, cx, cy, hw, hh, 1.0f); };
        solid(boxAround(cx, cy, hw, hh), sdBody, nylon, 20, 1.5f, 0.9f, 0.5f);
        // The mating cavity, open towards the top of the picture; its near walls shade it.
        const float ccx = cx, ccy = cy - 2.0f, chw = hw - 3.0f, chh = hh - 4.5f;
        fillShape(
            img, boxAround(ccx, ccy, chw, chh),
            [=](float x, float y) { return sdRoundBox(x, y, ccx, ccy, chw, chh, 0.6f); },
            [&](float x, float y, float d) {
                const float shadeTop = clamp01((y - (ccy - chh)) / 4.0f);
                const float shadeLeft = clamp01((x - (ccx - chw)) / 4.0f);
                const float v =
                    0.20f + 0.35f * std::min(shadeTop, shadeLeft) + 0.05f * clamp01(-d / 3);
                return Rgb{v * 1.0f, v * 0.97f, v * 0.88f};
            });
        for (int i = 0; i < 4; ++i) {
            const float px = cx + (float(i) - 1.5f) * 10.0f, py = ccy + 0.5f;
            fillSolid(
                img, boxAround(px, py, 2, 3),
                [=](float x, float y) { return sdRoundBox(x, y, px, py, 1.6f, 2.4f, 0.4f); }, tin,
                1.0f, 1.0f, nextSalt++);
        }
        // Locking ramp in the middle of the far wall.
        fillSolid(
            img, boxAround(cx, cy + hh - 2.2f, 6, 1.5f),
            [=](float x, float y) {
                return sdRoundBox(x, y, cx, cy + hh - 2.2f, 5.5f, 1.2f, 0.5f);
            },
            withBase(nylon, {0.80f, 0.78f, 0.70f}), 1.0f, 0.8f, nextSalt++);
    });
}

void BoardPainter::addUsbB()
{
    const float cx = 56.0f, cy = 227.0f, hw = 36, hh = 31;
    occupy(cx, cy, hw + 4, hh);
    part(36, [=, this](Phase p) {
        if (p == Phase::Copper)
            for (float s : {-1.0f, 1.0f})
                padKeepout(cx + hw + 3, cy + s * 20, 3.5f, 4);
        if (p == Phase::Pads)
            for (float s : {-1.0f, 1.0f})
                pad(cx + hw + 3.5f, cy + s * 20, 3.5f, 4);
        if (p == Phase::Silk) {
            silkLine({cx + hw + 8, cy - hh - 2}, {cx + hw + 8, cy + hh + 2});
            silkLine({boardX0 + 2, cy - hh - 2.5f}, {cx + hw + 8, cy - hh - 2.5f});
            silkLine({boardX0 + 2, cy + hh + 2.5f}, {cx + hw + 8, cy + hh + 2.5f});
            silkText("J2", cx + hw + 17, cy + 2, 0.85f, true);
            silkText("USB", cx + hw + 18, cy - 9, 0.75f, true);
        }
        if (p != Phase::Body) return;
        auto sdShell = [=](float x, float y) { return sdRoundBox(x, y, cx, cy, hw, hh, 3.5f); };
        castShadow(img, boxAround(cx, cy, hw, hh), sdShell, 34, 0.62f);
        // Solder tabs of the shell, bent over on the right.
        for (float s : {-1.0f, 1.0f}) {
            const float tx = cx + hw + 2.5f, ty = cy + s * 20;
            fillSolid(
                img, boxAround(tx, ty, 3, 3),
                [=](float x, float y) { return sdRoundBox(x, y, tx, ty, 2.8f, 2.5f, 0.6f); },
                nickel, 1.0f, 1.0f, nextSalt++);
        }
        // Drawn steel shell with a rolled rim.
        fillSolid(img, boxAround(cx, cy, hw, hh), sdShell, nickel, 3.5f, 1.1f, nextSalt++);
        // Square opening with the two top corners bevelled.
        const float ohw = 21, ohh = 19.5f, bevel = 7.0f;
        const std::vector<Pt> opening = {
            {cx - ohw + bevel, cy - ohh}, {cx + ohw - bevel, cy - ohh},
            {cx + ohw, cy - ohh + bevel}, {cx + ohw, cy + ohh},
            {cx - ohw, cy + ohh},         {cx - ohw, cy - ohh + bevel}};
        auto sdOpening = [&](float x, float y) { return sdPolygon(opening, x, y); };
        // Stamped lip round the opening, then the dark cavity.
        const std::vector<Pt> lip = {
            {cx - ohw - 3 + bevel, cy - ohh - 3}, {cx + ohw + 3 - bevel, cy - ohh - 3},
            {cx + ohw + 3, cy - ohh - 3 + bevel}, {cx + ohw + 3, cy + ohh + 3},
            {cx - ohw - 3, cy + ohh + 3},         {cx - ohw - 3, cy - ohh - 3 + bevel}};
        fillSolid(
            img, boxAround(cx, cy, ohw + 4, ohh + 4),
            [&](float x, float y) { return sdPolygon(lip, x, y); }, nickel, 3.0f, -0.9f,
            nextSalt++);
        fillShape(img, boxAround(cx, cy, ohw, ohh), sdOpening, [&](float x, float y, float d) {
            // Inner walls: the far (lower right) walls catch light, the near ones are in
            // shade.
            const float depth = clamp01(-d / 5.0f);
            const float lit = clamp01(((x - cx) + (y - cy)) / (ohw + ohh) + 0.5f);
            const float v = 0.05f + (1.0f - depth) * (0.10f + 0.45f * lit);
            return Rgb{v, v, v * 1.04f};
        });
        // The tongue, seen end-on, with two contacts on each face.
        const float tcx = cx, tcy = cy + 2.5f, thw = 12, thh = 7;
        auto sdTongue = [=](float x, float y) {
            return sdRoundBox(x, y, tcx, tcy, thw, thh, 1.0f);
        };
        castShadow(img, boxAround(tcx, tcy, thw, thh), sdTongue, 8, 0.5f);
        fillSolid(img, boxAround(tcx, tcy, thw, thh), sdTongue,
                  withBase(nylon, {0.86f, 0.86f, 0.83f}), 1.5f, 0.8f, nextSalt++);
        for (float sx : {-5.5f, 5.5f})
            for (float sy : {-thh - 1.7f, thh + 1.7f}) {
                const float kx = tcx + sx, ky = tcy + sy;
                fillSolid(
                    img, boxAround(kx, ky, 3, 1.5f),
                    [=](float x, float y) { return sdRoundBox(x, y, kx, ky, 3.0f, 1.2f, 0.5f); },
                    gold, 0.8f, 0.8f, nextSalt++);
            }
    });
}

void BoardPainter::addPowerJumper()
{
    const float cy = 297.5f, pitch = 15.0f, x1 = 37.5f;
    occupy(52.5f, cy, 23, 8);
    part(26, [=, this](Phase p) {
        if (p == Phase::Silk) {
            silkText("VEXT", 33.5f, 278.0f, 0.8f);
            silkText("VUSB", 55.0f, 278.0f, 0.8f);
            silkRect(28.5f, 288.5f, 76.5f, 306.5f);
            silkText("JP1", 88.0f, 298.0f, 0.75f, true);
        }
        if (p != Phase::Body) return;
        // Black plastic carrier, one block per pin.
        auto sdBase = [=](float x, float y) {
            return sdRoundBox(x, y, 52.5f, cy, 22.5f, 7.5f, 1.0f);
        };
        castShadow(img, boxAround(52.5f, cy, 22.5f, 7.5f), sdBase, 12, 0.6f);
        for (int i = 0; i < 3; ++i) {
            const float bx = x1 + float(i) * pitch;
            fillSolid(
                img, boxAround(bx, cy, 7.5f, 7.5f),
                [=](float x, float y) { return sdRoundBox(x, y, bx, cy, 7.3f, 7.5f, 1.2f); },
                mattBlack, 1.8f, 0.7f, nextSalt++);
        }
        // Pin 1 stands free: a square gold post with a pointed tip.
        auto sdPin = [=](float x, float y) { return sdRoundBox(x, y, x1, cy, 3.0f, 3.0f, 0.4f); };
        castShadow(img, boxAround(x1, cy, 3, 3), sdPin, 16, 0.55f);
        fillSolid(img, boxAround(x1, cy, 3, 3), sdPin, gold, 3.0f, 0.9f, nextSalt++);
        // Jumper cap over pins 2 and 3.
        const float jx = x1 + pitch * 1.5f;
        auto sdCap = [=](float x, float y) { return sdRoundBox(x, y, jx, cy, 16.0f, 9.5f, 2.5f); };
        castShadow(img, boxAround(jx, cy, 16, 10), sdCap, 24, 0.65f);
        fillSolid(img, boxAround(jx, cy, 16, 10), sdCap, glossyBlack, 3.5f, 1.0f, nextSalt++);
        // Its top: a slot over each pin and a moulded grip line.
        for (float s : {-1.0f, 1.0f}) {
            const float hx = jx + s * pitch / 2;
            fillSolid(
                img, boxAround(hx, cy, 3, 3),
                [=](float x, float y) { return sdRoundBox(x, y, hx, cy, 2.4f, 2.4f, 0.6f); },
                withBase(glossyBlack, {0.02f, 0.02f, 0.02f}), 1.2f, -1.0f, nextSalt++);
            fillShape(
                img, boxAround(hx + 0.6f, cy + 0.6f, 1, 1),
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

void BoardPainter::addDcJack()
{
    const float cx = 47.5f, cy = 403.5f, hw = 37.5f, hh = 23.5f;
    const float ox = cx - 7.0f; // centre of the round socket
    occupy(cx, cy, hw, hh);
    part(40, [=, this](Phase p) {
        if (p == Phase::Silk) {
            silkLine({boardX0 + 2, cy - hh - 2.5f}, {cx + hw + 2.5f, cy - hh - 2.5f});
            silkLine({boardX0 + 2, cy + hh + 2.5f}, {cx + hw + 2.5f, cy + hh + 2.5f});
            silkLine({cx + hw + 2.5f, cy - hh - 2.5f}, {cx + hw + 2.5f, cy + hh + 2.5f});
            silkText("J4", cx + hw + 7, cy - hh - 9, 0.85f, true);
            silkText("9V DC IN", cx - 4, cy + hh + 9, 0.85f, true);
        }
        if (p != Phase::Body) return;
        auto sdBody = [=](float x, float y) { return sdRoundBox(x, y, cx, cy, hw, hh, 3.0f); };
        castShadow(img, boxAround(cx, cy, hw, hh), sdBody, 38, 0.62f);
        Material body = glossyBlack;
        body.glint = 0.25f;
        body.grain = 0.05f;
        fillSolid(img, boxAround(cx, cy, hw, hh), sdBody, body, 3.0f, 0.9f, nextSalt++);
        // Raised collar round the socket.
        auto sdCollar = [=](float x, float y) { return sdCircle(x, y, ox, cy, 19.5f); };
        castShadow(img, boxAround(ox, cy, 20, 20), sdCollar, 4, 0.4f);
        fillSolid(img, boxAround(ox, cy, 20, 20), sdCollar, body, 3.5f, 1.0f, nextSalt++);
        // The bore: its far wall lit, its near wall in shade.
        fillShape(
            img, boxAround(ox, cy, 13, 13),
            [=](float x, float y) { return sdCircle(x, y, ox, cy, 12.5f); },
            [&](float x, float y, float d) {
                const float depth = clamp01(-d / 4.0f);
                const float lit = clamp01(((x - ox) + (y - cy)) / 25.0f + 0.5f);
                const float v = 0.015f + (1.0f - depth) * (0.04f + 0.16f * lit);
                return grey(v);
            });
        // Centre pin.
        auto sdPin = [=](float x, float y) { return sdCircle(x, y, ox, cy, 3.3f); };
        castShadow(img, boxAround(ox, cy, 4, 4), sdPin, 6, 0.5f);
        fillSolid(img, boxAround(ox, cy, 4, 4), sdPin, tin, 3.3f, 1.3f, nextSalt++);
        // Moulded ribs on the back of the body.
        for (int i = 0; i < 3; ++i) {
            const float rx = cx + 22.0f + float(i) * 4.5f;
            fillShape(
                img, boxAround(rx, cy, 1.5f, hh - 4),
                [=](float x, float y) { return sdRoundBox(x, y, rx, cy, 0.7f, hh - 6, 0.5f); },
                [](float, float, float) { return grey(0.14f); }, 0.8f);
        }
    });
}

void BoardPainter::addMainConnector()
{
    const float cx = 548.5f, cy = 256.5f;
    const float plateHw = 48.5f, plateHh = 181.5f;
    occupy(cx, cy, plateHw + 2, plateHh + 2);
    part(30, [=, this](Phase p) {
        if (p == Phase::Silk) {
            silkText("J1", 485, 60, 0.9f, true);
            silkText("1", 490, 120, 0.75f, true);
            silkText("34", 490, 401, 0.75f, true);
        }
        if (p != Phase::Body) return;
        // Mounting plate, zinc plated, running past the board edge.
        auto sdPlate = [=](float x, float y) {
            return sdRoundBox(x, y, cx, cy, plateHw, plateHh, 4);
        };
        castShadow(img, boxAround(cx, cy, plateHw, plateHh), sdPlate, 12, 0.6f);
        fillShape(img, boxAround(cx, cy, plateHw, plateHh), sdPlate,
                  [&](float x, float y, float d) {
                      const float t = clamp01(-d / 2.0f);
                      const float e = 0.4f;
                      const float gx = (sdPlate(x + e, y) - sdPlate(x - e, y)) / (2 * e);
                      const float gy = (sdPlate(x, y + e) - sdPlate(x, y - e)) / (2 * e);
                      // Rolling marks along the plate.
                      Material m = zinc;
                      m.base = m.base * (1.0f + 0.04f * valueNoise(x * 4.0f, y * 0.25f, 3.0f, 71));
                      return shadeSurface(m, {x, y, gx * 0.8f * (1 - t), gy * 0.8f * (1 - t), 72});
                  });
        // Jack screw posts at both ends: hexagon standoffs with threaded bores.
        for (float py : {cy - plateHh + 21.0f, cy + plateHh - 21.0f}) {
            auto sdHex = [=](float x, float y) { return sdHexagon(x, y, cx, py, 12.0f); };
            castShadow(img, boxAround(cx, py, 14, 14), sdHex, 30, 0.6f);
            fillSolid(img, boxAround(cx, py, 14, 14), sdHex, nickel, 2.0f, 1.0f, nextSalt++);
            fillShape(
                img, boxAround(cx, py, 6, 6),
                [=](float x, float y) { return sdCircle(x, y, cx, py, 5.5f); },
                [&](float x, float y, float d) {
                    const float depth = clamp01(-d / 2.5f);
                    const float lit = clamp01(((x - cx) + (y - py)) / 11.0f + 0.5f);
                    const float rr = length2(x - cx, y - py);
                    const float thread = 0.5f + 0.5f * valueNoise(rr * 3.0f, 0, 1.0f, 73);
                    return grey(0.04f +
                                (1 - depth) * (0.10f + 0.35f * lit) * (0.7f + 0.3f * thread));
                });
        }
        // The D-shaped shell, wider on its left side.
        const float sx0 = 522, sx1 = 575, sy0 = 114, sy1 = 399, slant = 9;
        const std::vector<Pt> shell = {
            {sx0, sy0}, {sx1, sy0 + slant}, {sx1, sy1 - slant}, {sx0, sy1}};
        auto sdShell = [&](float x, float y) { return sdPolygon(shell, x, y) - 2.5f; };
        castShadow(img, {int(sx0) - 4, int(sy0) - 4, int(sx1) + 5, int(sy1) + 5}, sdShell, 22,
                   0.6f);
        fillSolid(img, {int(sx0) - 4, int(sy0) - 4, int(sx1) + 5, int(sy1) + 5}, sdShell, nickel,
                  4.5f, 1.3f, nextSalt++);
        // Insulating insert inside the shell.
        const std::vector<Pt> insert = {{sx0 + 5, sy0 + 6},
                                        {sx1 - 5, sy0 + slant + 5},
                                        {sx1 - 5, sy1 - slant - 5},
                                        {sx0 + 5, sy1 - 6}};
        auto sdInsert = [&](float x, float y) { return sdPolygon(insert, x, y) - 1.0f; };
        fillShape(
            img, {int(sx0), int(sy0), int(sx1) + 1, int(sy1) + 1},
            [&](float x, float y) { return sdInsert(x, y) - 1.5f; },
            [](float, float, float) { return grey(0.03f); });
        fillSolid(img, {int(sx0), int(sy0), int(sx1) + 1, int(sy1) + 1}, sdInsert,
                  withBase(glossyBlack, {0.10f, 0.10f, 0.11f}), 1.5f, 0.6f, nextSalt++);
        // Two rows of 34 socket contacts.
        const float pitch = 7.9f, first = cy - 16.5f * pitch;
        for (int row = 0; row < 2; ++row)
            for (int i = 0; i < 34; ++i) {
                const float kx = row == 0 ? 540.0f : 557.0f;
                const float ky =
                    first + float(i) * pitch + (row == 0 ? 0.0f : pitch / 2) - pitch / 4;
                fillShape(
                    img, boxAround(kx, ky, 3, 2.5f),
                    [=](float x, float y) { return sdRoundBox(x, y, kx, ky, 2.6f, 1.9f, 0.5f); },
                    [&](float x, float y, float d) {
                        const float depth = clamp01(-d / 1.2f);
                        const float lit = clamp01((x - kx) / 5.0f + (y - ky) / 4.0f + 0.5f);
                        const Rgb goldGlint = gold.base * (0.35f + 0.65f * lit);
                        return mix(grey(0.02f), goldGlint, depth * 0.8f);
                    });
            }
    });
}

void BoardPainter::addSwitch(float cx, float cy)
{
    occupy(cx, cy, 22, 18);
    part(28, [=, this](Phase p) {
        for (float sx : {-1.0f, 1.0f})
            for (float sy : {-1.0f, 1.0f}) {
                if (p == Phase::Copper) padKeepout(cx + sx * 19, cy + sy * 8, 4, 3);
                if (p == Phase::Pads) pad(cx + sx * 19.5f, cy + sy * 8, 4, 3);
            }
        if (p == Phase::Silk) {
            silkRect(cx - 18.5f, cy - 18.5f, cx + 18.5f, cy + 18.5f);
            silkText("SW1", cx - 31, cy - 1, 0.8f, true);
            silkText("RESET", cx, cy + 26, 0.8f, true);
        }
        if (p != Phase::Body) return;
        auto sdBase = [=](float x, float y) {
            return sdRoundBox(x, y, cx, cy, 16.5f, 16.5f, 1.5f);
        };
        castShadow(img, boxAround(cx, cy, 17, 17), sdBase, 16, 0.6f);
        for (float sx : {-1.0f, 1.0f})
            for (float sy : {-1.0f, 1.0f}) {
                const float lx = cx + sx * 18.5f, ly = cy + sy * 8;
                fillSolid(
                    img, boxAround(lx, ly, 3, 2),
                    [=](float x, float y) { return sdRoundBox(x, y, lx, ly, 2.8f, 1.6f, 0.4f); },
                    tin, 1.0f, 1.0f, nextSalt++);
            }
        fillSolid(img, boxAround(cx, cy, 17, 17), sdBase, mattBlack, 1.5f, 0.8f, nextSalt++);
        // Stamped steel cover with its four corner bosses.
        auto sdCover = [=](float x, float y) {
            return sdRoundBox(x, y, cx, cy, 15.0f, 15.0f, 2.0f);
        };
        fillSolid(img, boxAround(cx, cy, 15, 15), sdCover, withBase(nickel, {0.74f, 0.75f, 0.76f}),
                  1.5f, 0.9f, nextSalt++);
        for (float sx : {-1.0f, 1.0f})
            for (float sy : {-1.0f, 1.0f}) {
                const float bx = cx + sx * 10.5f, by = cy + sy * 10.5f;
                fillSolid(
                    img, boxAround(bx, by, 2.5f, 2.5f),
                    [=](float x, float y) { return sdCircle(x, y, bx, by, 2.0f); },
                    withBase(mattBlack, {0.05f, 0.05f, 0.05f}), 2.0f, -0.6f, nextSalt++);
            }
        // Round plunger.
        auto sdKnob = [=](float x, float y) { return sdCircle(x, y, cx, cy, 8.0f); };
        castShadow(img, boxAround(cx, cy, 9, 9), sdKnob, 12, 0.55f);
        fillSolid(img, boxAround(cx, cy, 9, 9), sdKnob, glossyBlack, 4.0f, 1.0f, nextSalt++);
    });
}

void BoardPainter::addDiode(float cx, float cy)
{
    occupy(cx, cy, 15, 8);
    part(8, [=, this](Phase p) {
        for (float s : {-1.0f, 1.0f}) {
            if (p == Phase::Copper) padKeepout(cx + s * 11, cy, 4.5f, 5.5f);
            if (p == Phase::Pads) pad(cx + s * 11, cy, 4.5f, 5.5f);
        }
        if (p == Phase::Silk) {
            silkRect(cx - 17, cy - 9.5f, cx + 17, cy + 9.5f);
            silkLine({cx + 19.5f, cy - 9.5f}, {cx + 19.5f, cy + 9.5f}, 1.6f);
            silkText("D2", cx, cy - 16, 0.85f, true);
        }
        if (p != Phase::Body) return;
        for (float s : {-1.0f, 1.0f}) {
            const float tx = cx + s * 12.5f;
            fillSolid(
                img, boxAround(tx, cy, 3, 4),
                [=](float x, float y) { return sdRoundBox(x, y, tx, cy, 2.6f, 3.6f, 0.5f); }, tin,
                1.0f, 0.9f, nextSalt++);
        }
        auto sdBody = [=](float x, float y) { return sdRoundBox(x, y, cx, cy, 11.5f, 7.0f, 1.0f); };
        solid(boxAround(cx, cy, 12, 7), sdBody, withBase(epoxy, {0.16f, 0.16f, 0.17f}), 8, 1.8f,
              0.6f);
        fillShape(
            img, boxAround(cx + 7.5f, cy, 2, 6.5f),
            [=](float x, float y) { return sdRoundBox(x, y, cx + 7.5f, cy, 1.4f, 6.0f, 0.3f); },
            [](float, float, float) {
                return Rgb{0.62f, 0.63f, 0.64f};
            },
            0.85f);
    });
}

void BoardPainter::addFiducial(float cx, float cy)
{
    occupy(cx, cy, 5, 5);
    part(0, [=, this](Phase p) {
        if (p == Phase::Copper) padKeepout(cx, cy, 5, 5);
        if (p != Phase::Pads) return;
        // Mask opening shows bare laminate round the dot.
        fillShape(
            img, boxAround(cx, cy, 7, 7),
            [=](float x, float y) { return sdCircle(x, y, cx, cy, 6.5f); },
            [&](float x, float y, float) {
                return Rgb{0.50f, 0.50f, 0.36f} * (0.9f + 0.1f * valueNoise(x, y, 2, 81));
            });
        pad(cx, cy, 3.0f, 3.0f, tin, 2.9f);
    });
}

void BoardPainter::addHeaderFootprint(float cx, float cy)
{
    // A 2 x 5 header left unfitted: plated holes only.
    occupy(cx, cy, 36, 15);
    part(0, [=, this](Phase p) {
        for (int i = 0; i < 5; ++i)
            for (float sy : {-7.0f, 7.0f}) {
                const float hx = cx + float(i - 2) * 14.0f, hy = cy + sy;
                const bool first = i == 0 && sy > 0;
                if (p == Phase::Copper) padKeepout(hx, hy, 4.6f, 4.6f);
                if (p != Phase::Pads) continue;
                pad(hx, hy, 4.6f, 4.6f, tin, first ? 0.8f : 4.5f);
                fillShape(
                    img, boxAround(hx, hy, 2.5f, 2.5f),
                    [=](float x, float y) { return sdCircle(x, y, hx, hy, 2.0f); },
                    [&](float x, float y, float) {
                        const float lit =
                            coverage(sdCircle(x, y, hx + 1.3f, hy + 1.6f, 2.0f) + 0.6f);
                        return grey(0.06f + 0.22f * lit);
                    });
            }
        if (p == Phase::Silk) {
            silkRect(cx - 36, cy - 15, cx + 36, cy + 15);
            silkText("J5", cx - 44, cy - 1, 0.85f, true);
            silkText("1", cx - 36 - 5, cy + 11, 0.75f, true);
        }
    });
}

void BoardPainter::paintDust()
{
    for (int i = 0; i < 40; ++i) {
        const float x = rng.range(boardX0 + 4, boardX1 - 4),
                    y = rng.range(boardY0 + 4, boardY1 - 4);
        const float r = rng.range(0.35f, 1.0f), a = rng.range(0.25f, 0.6f);
        fillShape(
            img, boxAround(x, y, r, r),
            [=](float px, float py) { return sdCircle(px, py, x, y, r); },
            [](float, float, float) {
                return Rgb{0.80f, 0.80f, 0.76f};
            },
            a);
    }
    for (int i = 0; i < 4; ++i) {
        Pt p{rng.range(boardX0 + 20, boardX1 - 40), rng.range(boardY0 + 20, boardY1 - 20)};
        float dx = rng.range(-1, 1), dy = rng.range(-1, 1);
        for (int k = 0; k < 8; ++k) {
            dx += rng.range(-0.5f, 0.5f);
            dy += rng.range(-0.5f, 0.5f);
            const float len = length2(dx, dy) + 0.001f;
            const Pt q{p.x + 2.2f * dx / len, p.y + 2.2f * dy / len};
            fillShape(
                img, boxAround((p.x + q.x) / 2, (p.y + q.y) / 2, 2, 2),
                [=](float px, float py) { return sdSegment(px, py, p.x, p.y, q.x, q.y, 0.3f); },
                [](float, float, float) {
                    return Rgb{0.78f, 0.78f, 0.75f};
                },
                0.45f);
            p = q;
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Placement and routing

void BoardPainter::layoutParts()
{
    addLed();
    addSubUsb();
    addUsbB();
    addPowerJumper();
    addDcJack();
    addMainConnector();

    // Controller with its clock, reset button and USB support parts.
    addIc({.cx = 215,
           .cy = 205,
           .bodyW = 52,
           .bodyH = 52,
           .pinsH = 11,
           .pinsV = 11,
           .pitch = 4.3f,
           .leadLen = 5.5f,
           .leadW = 2.0f,
           .mark1 = "ZQ32F",
           .mark2 = "0648",
           .ref = "U1",
           .refAt = {215, 163}});
    addCrystal(215, 110);
    addChip(180, 138, false, ceramic, 11, 6.5f, "C1", {180, 129});
    addChip(250, 138, false, ceramic, 11, 6.5f, "C2", {250, 129});
    addChip(252, 160, true, ceramic);
    addChip(168, 252, true, ceramic, 11, 6.5f, "C4", {168, 266});
    addChip(262, 243, true, ceramic, 11, 6.5f, "C5", {272, 243});
    addSot23(128, 200, true, "U6", {128, 186});
    addChip(142, 232, false, resistorTop, 11, 6.5f, "R1", {142, 242});
    addChip(142, 252, false, resistorTop, 11, 6.5f, "R2", {142, 262});
    addChip(100, 112, false, resistorTop, 11, 6.5f, "R3", {100, 103});
    addChip(130, 160, false, ferrite, 13, 7.5f, "FB1", {130, 150});
    addSwitch(125, 55);
    addChip(172, 50, false, resistorTop, 11, 6.5f, "R5", {172, 40});
    addChip(172, 68, false, ceramic, 11, 6.5f, "C16", {172, 78});
    addIc({.cx = 305,
           .cy = 105,
           .bodyW = 21,
           .bodyH = 27,
           .pinsH = 0,
           .pinsV = 4,
           .pitch = 6.9f,
           .leadLen = 5,
           .leadW = 2.6f,
           .mark1 = "24C",
           .mark2 = "64",
           .ref = "U8",
           .refAt = {305, 80}});
    addChip(340, 100, true, ceramic, 11, 6.5f, "C17", {340, 86});
    addFiducial(80, 36);
    addFiducial(340, 32);
    addFiducial(526, 478);

    // Power: input diode, regulator, bulk capacitors.
    addDiode(118, 395);
    addSot223(160, 392, "U5", {160, 366});
    addTantalum(205, 380, true, "C7", {222, 380});
    addTantalum(120, 345, false, "C6", {120, 333});
    addElectrolytic(150, 454, 21);
    addChip(205, 418, true, ceramic, 11, 6.5f, "C8", {216, 418});
    addChip(60, 362, false, ceramic, 11, 6.5f, "C15", {60, 353});
    addChip(125, 300, false, resistorTop, 11, 6.5f, "R4", {125, 290});
    addInductor(292, 340, 17);
    addTestPoint(200, 472, "GND", {200, 484});

    // Analog front end: reference, converter, two dual amplifiers, input networks.
    addIc({.cx = 372,
           .cy = 250,
           .bodyW = 22,
           .bodyH = 54,
           .pinsH = 0,
           .pinsV = 8,
           .pitch = 6.9f,
           .leadLen = 5,
           .leadW = 2.6f,
           .mark1 = "ZQ12",
           .mark2 = "08B",
           .ref = "U2",
           .refAt = {362, 213}});
    addIc({.cx = 440,
           .cy = 160,
           .bodyW = 21,
           .bodyH = 27,
           .pinsH = 0,
           .pinsV = 4,
           .pitch = 6.9f,
           .leadLen = 5,
           .leadW = 2.6f,
           .mark1 = "A72",
           .mark2 = "",
           .ref = "U3",
           .refAt = {440, 131}});
    addIc({.cx = 440,
           .cy = 345,
           .bodyW = 21,
           .bodyH = 27,
           .pinsH = 0,
           .pinsV = 4,
           .pitch = 6.9f,
           .leadLen = 5,
           .leadW = 2.6f,
           .mark1 = "A72",
           .mark2 = "",
           .ref = "U4",
           .refAt = {440, 316}});
    addIc({.cx = 410,
           .cy = 62,
           .bodyW = 21,
           .bodyH = 27,
           .pinsH = 0,
           .pinsV = 4,
           .pitch = 6.9f,
           .leadLen = 5,
           .leadW = 2.6f,
           .mark1 = "ISO",
           .mark2 = "",
           .ref = "U9",
           .refAt = {410, 36}});
    addChip(380, 62, true, ceramic, 11, 6.5f, "C18", {380, 48});
    addChip(445, 88, false, ceramic, 11, 6.5f, "C19", {445, 98});
    addSot23(372, 160, false, "U7", {372, 146});
    addChip(345, 195, true, ceramic, 11, 6.5f, "C10", {332, 195});
    addChip(385, 300, true, ceramic, 11, 6.5f, "C11", {385, 314});
    addChip(345, 305, true, ceramic, 11, 6.5f, "C12", {332, 305});
    addChip(385, 205, true, ceramic, 11, 6.5f, "C13", {385, 191});
    addChip(415, 392, false, ceramic, 11, 6.5f, "C14", {415, 382});
    addChip(318, 180, false, resistorTop, 11, 6.5f, "R10", {318, 171});
    addChip(318, 196, false, resistorTop, 11, 6.5f, "R11", {302, 196});
    addChip(470, 412, false, ceramic, 11, 6.5f, "C20", {470, 403});
    addChip(470, 428, false, resistorTop, 11, 6.5f, "R12", {455, 428});
    for (int i = 0; i < 8; ++i) {
        const float y = 104.0f + float(i) * 38.0f;
        std::string ref = "R";
        ref += std::to_string(20 + i);
        addChip(478, y, false, resistorTop, 11, 6.5f, ref, {478, y - 9.5f});
        addChip(478, y + 15, false, ceramic, 11, 6.5f);
    }
    addTestPoint(300, 262, "TP1", {300, 274});
    addTestPoint(385, 420, "TP2", {385, 432});
    addHeaderFootprint(400, 470);
}

void BoardPainter::routeTraces()
{
    // USB data pair from the socket through the protection diodes to the
    // controller.
    trace({{95, 222}, {115, 222}, {120, 217}, {122.8f, 208}}, 2.6f);
    trace({{95, 230}, {118, 230}, {133.2f, 215}, {133.2f, 208}}, 2.6f);
    trace({{128, 192}, {128, 186}, {166, 186}, {172.1f, 192.1f}, {183.5f, 192.1f}}, 2.6f);
    trace({{133.2f, 208}, {150, 208}, {157.3f, 200.7f}, {183.5f, 200.7f}}, 2.6f);
    // Alternate connector to the controller.
    trace({{84, 140}, {140, 140}, {183.5f, 183.5f}}, 2.4f);
    trace({{84, 146}, {137, 146}, {178.8f, 187.8f}, {183.5f, 187.8f}}, 2.4f);
    // Power from the DC jack through the diode, the regulator and the
    // jumper.
    trace({{85, 395}, {107, 395}}, 7);
    trace({{129, 395}, {140, 395}, {152, 383}, {152, 377}}, 7);
    trace({{160, 410}, {160, 430}, {150, 440}}, 7);
    trace({{75, 298}, {100, 298}, {111.5f, 309.5f}, {111.5f, 345}}, 5);
    trace({{37, 308}, {37, 320}, {57, 340}, {100, 340}}, 5);
    trace({{172.5f, 410}, {188, 425}, {205, 425}}, 5);
    trace({{205, 370}, {205, 330}, {235, 300}}, 5);
    // LED and its resistor.
    trace({{53, 112}, {96, 112}}, 2.4f);
    trace({{104, 112}, {140, 112}, {160, 132}, {160, 150}, {196, 172}, {197.8f, 172}}, 2.4f);
    // Reset button.
    trace({{141, 47}, {166, 47}}, 2.4f);
    trace({{178, 50}, {190, 50}, {202.1f, 62}, {202.1f, 96}}, 2.4f);
    // Crystal.
    trace({{191, 110}, {180, 110}, {180, 132}}, 2.4f);
    trace({{239, 110}, {250, 110}, {250, 132}}, 2.4f);
    trace({{180, 144}, {206.4f, 170.4f}, {206.4f, 173}}, 2.4f);
    trace({{250, 144}, {223.6f, 170.4f}, {223.6f, 173}}, 2.4f);
    // Controller to converter: the data bus; EEPROM.
    bus({{248.5f, 192.1f}, {248.5f, 200.7f}, {248.5f, 209.3f}, {248.5f, 217.9f}, {248.5f, 226.5f}},
        {{354, 225.85f}, {354, 232.75f}, {354, 239.65f}, {354, 246.55f}, {354, 253.45f}}, 285,
        2.4f);
    trace({{287, 115.35f},
           {270, 115.35f},
           {266, 119.35f},
           {266, 176},
           {258.5f, 183.5f},
           {248.5f, 183.5f}},
          2.2f);
    trace({{287, 108.45f}, {278, 108.45f}, {278, 140}}, 2.2f);
    trace({{323, 94.65f}, {332, 94.65f}, {340, 94.65f}}, 2.2f);
    // Isolator to the controller's serial port.
    trace({{387, 58.55f}, {370, 58.55f}, {360, 68.55f}, {360, 130}, {350, 140}}, 2.2f);
    trace({{387, 65.45f}, {376, 65.45f}, {366, 75.45f}, {366, 136}, {352, 150}}, 2.2f);
    // Converter outputs to the amplifiers.
    for (int i = 0; i < 4; ++i) {
        const float y = 225.85f + 6.9f * float(i), x = 398.0f + 5.0f * float(i);
        const float t = 149.65f + 6.9f * float(i);
        trace({{390, y}, {x - 3, y}, {x, y - 3}, {x, t + 3}, {x + 3, t}, {424, t}}, 2.2f);
    }
    for (int i = 0; i < 4; ++i) {
        const float y = 274.15f - 6.9f * float(i), x = 398.0f + 5.0f * float(i);
        const float t = 355.35f - 6.9f * float(i);
        trace({{390, y}, {x - 3, y}, {x, y + 3}, {x, t - 3}, {x + 3, t}, {424, t}}, 2.2f);
    }
    // Input networks to the amplifiers, and on to the connector.
    const float upper[] = {149.65f, 156.55f, 163.45f, 170.35f};
    const float lower[] = {334.65f, 341.55f, 348.45f, 355.35f};
    const float columns[] = {460, 466, 466, 460};
    for (int i = 0; i < 8; ++i) {
        const float y = 104.0f + float(i) * 38.0f;
        const float t = i < 4 ? upper[i] : lower[i - 4];
        const float x = i == 6 ? 469.0f : columns[i % 4];
        trace({{471, y}, {x, y}, {x, t}, {456, t}}, 2.2f);
        trace({{486, y}, {505, y}}, 2.4f);
        trace({{486, y + 15}, {492, y + 15}, {496, y + 19}, {505, y + 19}}, 2.4f);
    }
    // Reference, supply rails and a few longer runs.
    trace({{372, 168}, {372, 190}, {366, 196}, {366, 220}}, 2.4f);
    trace({{300, 258}, {300, 240}}, 2.4f);
    trace({{277.5f, 330}, {277.5f, 300}}, 3.5f);
    trace({{306.5f, 340}, {330, 340}, {356, 314}, {356, 292}}, 3.5f);
    trace({{140, 260}, {140, 280}, {180, 320}, {198, 320}}, 2.4f);
    trace({{183.5f, 226.5f}, {170, 226.5f}, {160, 236.5f}, {160, 280}, {198, 318}}, 2.4f);
    trace({{215, 238}, {215, 270}, {222, 277}}, 2.4f);
    trace({{232.2f, 238}, {232.2f, 260}, {250, 280}, {330, 280}, {342, 267.25f}, {354, 267.25f}},
          2.4f);
    trace({{440, 176}, {440, 200}, {450, 210}, {450, 300}, {440, 310}, {440, 330}}, 3.0f);
    trace({{260, 440}, {400, 440}, {430, 410}, {430, 365}}, 5.0f);
    trace({{352, 452}, {372, 452}, {372, 463}}, 2.4f);
    trace({{386, 463}, {386, 452}, {470, 452}, {478, 444}, {478, 434}}, 2.4f);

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
        via(v.x, v.y);
}

void BoardPainter::addStitchingVias()
{
    // Ground stitching on a loose grid, skipping parts, pads and traces.
    for (float y = 30; y < boardY1 - 12; y += 26)
        for (float x = 36; x < boardX1 - 12; x += 26) {
            const float jx = x + rng.range(-4, 4), jy = y + rng.range(-4, 4);
            if (rng.uniform() < 0.35f) continue;
            bool free =
                keepout.sample(int(jx), int(jy)) < 0.01f && copper.sample(int(jx), int(jy)) < 0.01f;
            for (const Box& b : occupied)
                if (jx > float(b.x0) && jx < float(b.x1) && jy > float(b.y0) && jy < float(b.y1))
                    free = false;
            for (const Pt& h : mountingHoles)
                if (length2(jx - h.x, jy - h.y) < holeRingRadius + 8) free = false;
            if (sdBoard(jx, jy) > -10) free = false;
            const int ix = int(jx), iy = int(jy);
            for (int dy = -6; dy <= 6 && free; ++dy)
                for (int dx = -6; dx <= 6; ++dx)
                    if (keepout.sample(ix + dx, iy + dy) > 0.01f) free = false;
            if (free) via(jx, jy, 3.2f);
        }
}

// ---------------------------------------------------------------------------------------------
// Light falling on the LED's surroundings, and the camera's own marks

void BoardPainter::paintLedGlow()
{
    const float cx = 42.5f, cy = 110.5f;
    const Box box = boxAround(cx, cy, 40, 40);
    for (int y = std::max(0, box.y0); y < box.y1; ++y)
        for (int x = std::max(0, box.x0); x < box.x1; ++x) {
            const float dx = float(x) + 0.5f - cx, dy = float(y) + 0.5f - cy;
            const float r2 = (dx * dx + dy * dy) / 100.0f;
            const float glow = 0.20f / (1.0f + r2 * r2) + 0.06f / (1.0f + r2);
            img.at(x, y) = img.at(x, y) + Rgb{0.25f, 0.95f, 0.35f} * glow;
        }
}

void BoardPainter::finishLikeACamera()
{
    // Lens: a little softness and light falling off towards the corners.
    Raster soft = img;
    for (int y = 0; y < photoHeight; ++y)
        for (int x = 0; x < photoWidth; ++x) {
            Rgb sum{};
            float wsum = 0;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const int sx = std::clamp(x + dx, 0, photoWidth - 1);
                    const int sy = std::clamp(y + dy, 0, photoHeight - 1);
                    const float w = (dx == 0 ? 2.0f : 1.0f) * (dy == 0 ? 2.0f : 1.0f);
                    sum = sum + img.at(sx, sy) * w;
                    wsum += w;
                }
            soft.at(x, y) = mix(img.at(x, y), sum * (1.0f / wsum), 0.6f);
        }
    for (int y = 0; y < photoHeight; ++y)
        for (int x = 0; x < photoWidth; ++x) {
            const float u = (float(x) - 300.0f) / 420.0f, v = (float(y) - 255.0f) / 360.0f;
            const float vignette = 1.0f - 0.20f * (u * u + v * v);
            const float light =
                1.06f - 0.08f * (float(x) / photoWidth) - 0.06f * (float(y) / photoHeight);
            Rgb c = soft.at(x, y) * (vignette * light);
            // Sensor noise: mostly luminance, a little colour.
            const float lum = 0.014f * (hashSigned(x, y, 91) + hashSigned(x, y, 92)) / 2;
            c = c +
                Rgb{lum + 0.004f * hashSigned(x, y, 93), lum, lum + 0.004f * hashSigned(x, y, 94)};
            // A slightly warm white balance.
            img.at(x, y) = Rgb{c.r * 1.02f, c.g, c.b * 0.97f};
        }
}

Raster BoardPainter::paint()
{
    layoutParts();
    routeTraces();
    for (Part& p : parts)
        p.draw(Phase::Copper);
    addStitchingVias();

    paintBackground();
    paintBoardSurface();
    paintMountingHoles();
    for (Part& p : parts)
        p.draw(Phase::Pads);
    silkText("ORVEL", 250, 376, 3.4f);
    silkText("USB-ZQ12-08", 248, 417, 1.9f);
    silkText("REV C", 248, 458, 1.0f);
    for (int i = 0; i < 10; ++i)
        silkLine({292, 459.5f + float(i)}, {340, 459.5f + float(i)}, 1.4f);
    silkText("12-BIT ANALOG INPUT", 248, 440, 1.0f);
    silkRect(244, 370, 352, 404, 1.6f);
    for (Part& p : parts)
        p.draw(Phase::Silk);
    compositeSilk();

    std::stable_sort(parts.begin(), parts.end(),
                     [](const Part& a, const Part& b) { return a.height < b.height; });
    for (Part& p : parts)
        p.draw(Phase::Body);
    paintLedGlow();
    paintDust();
    finishLikeACamera();
    return img;
}

} // namespace

Raster paintBoardPhoto()
{
    BoardPainter painter;
    return painter.paint();
}

} // namespace assets
