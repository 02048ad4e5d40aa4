/*
 * Paints the flat layers of the picture straight into the canvas image: the mat with the board's
 * shadow, the masked board with its copper, the mounting holes and the silkscreen ink. Each layer
 * blends over the pixels already there, so the functions have to run in that order. The copper
 * mask arrives holding traces and pads and leaves paintBoardSurface with the pour added; shapes
 * come from signed distances, negative inside, which coverage turns into soft-edged weights.
 */
#include "BoardSurface.h"

#include "BoardGeometry.h"
#include "BoardMaterials.h"
#include "BoardPhoto.h"

#include <algorithm>

namespace assets {

namespace {

constexpr Rgb silkColor{0.92f, 0.93f, 0.90f};
constexpr Rgb substrateColor{0.045f, 0.19f, 0.11f};
constexpr Rgb copperColor{0.12f, 0.33f, 0.15f};

} // namespace

void paintBackground(Raster& img)
{
    // A matte grey work mat, lit from the upper left.
    for (int y = 0; y < photoHeight; ++y)
        for (int x = 0; x < photoWidth; ++x) {
            const float fx = float(x), fy = float(y);
            float v = 0.60f + 0.035f * valueNoise(fx, fy, 70, 11) +
                      0.015f * valueNoise(fx, fy, 9, 12) + 0.02f * hashSigned(x, y, 13);
            // The light falls off from 1.05 at the upper left corner to about 0.91 at the lower
            // right.
            v *= 1.05f - 0.08f * (fx / photoWidth) - 0.06f * (fy / photoHeight);
            img.at(x, y) = Rgb{v * 1.00f, v * 0.985f, v * 0.95f};
        }
    // The shadow goes on the mat first; the board painted later hides whatever falls inside its
    // outline.
    castShadow(
        img, {int(boardX0), int(boardY0), int(boardX1) + 1, int(boardY1) + 1},
        [](float x, float y) { return sdBoard(x, y); }, 14, 0.55f);
}

void paintBoardSurface(BoardCanvas& board)
{
    Raster& img = board.image();
    Mask& copper = board.copper();
    const Mask& keepout = board.keepout();

    // Pour: copper everywhere but a rim along the edge and the keep-outs round traces and pads.
    Mask height(photoWidth, photoHeight);
    for (int y = 0; y < photoHeight; ++y)
        for (int x = 0; x < photoWidth; ++x) {
            const float fx = float(x) + 0.5f, fy = float(y) + 0.5f;
            // Adding 5 to the distance pulls the pour's edge 5 pixels in from the board's outline.
            float pour = coverage(sdBoard(fx, fy) + 5.0f);
            for (const Pt& h : mountingHoles)
                pour *= 1.0f - coverage(sdCircle(fx, fy, h.x, h.y, holeRingRadius + 3.5f));
            // The keep-out removes only the pour; taking the maximum preserves the traces and pads
            // that lie within it.
            const float c = std::max(copper.at(x, y), pour * (1.0f - keepout.at(x, y)));
            copper.at(x, y) = c;
            height.at(x, y) = c;
        }
    // Only the copy is blurred: its soft edges give the slopes for the relief, while copper stays
    // sharp for the colours.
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
            // The weave swings from -1 at a cell's border to 1 at its middle, across or down in
            // alternate 6-pixel cells. Full copper leaves 0.3 of it.
            const float weave = (1.0f - 2.0f * thread) * (1.0f - 0.7f * c);
            Rgb base = mix(substrateColor, copperColor, c);
            base = base * (1.0f + 0.05f * weave + 0.05f * valueNoise(fx, fy, 40, 21) +
                           0.025f * valueNoise(fx, fy, 8, 22) + 0.02f * hashSigned(x, y, 23));
            // The normal leans away from the higher side, hence the minus sign, so copper edges
            // catch the lamp as raised steps.
            const float nx = -(height.sample(x + 1, y) - height.sample(x - 1, y)) * 0.9f;
            const float ny = -(height.sample(x, y + 1) - height.sample(x, y - 1)) * 0.9f;
            Rgb color = shadeSurface(withBase(mask, base), {fx, fy, nx, ny, 24});
            // Soft reflection of the lamp's diffuser across the glossy mask.
            const float gu = (fx - 150.0f) / 300.0f, gv = (fy - 110.0f) / 190.0f;
            color = color + grey(0.07f / (1.0f + 3.0f * (gu * gu + gv * gv)));
            // The cut edge of the laminate catches the light as a pale rim.
            const float rim = coverage(sdBoard(fx, fy) + 1.6f);
            // The rim weight falls towards 0 at the outline, where the pale laminate colour takes
            // over, and reaches 1 a few pixels further in.
            color = mix(Rgb{0.55f, 0.55f, 0.38f}, color, rim);
            img.at(x, y) = mix(img.at(x, y), color, cover);
        }

    // Via drill holes, tented: a dimple in the mask.
    for (const Pt& v : board.vias()) {
        const Box box = boxAround(v.x, v.y, 3, 3);
        fillShape(
            img, box, [&](float x, float y) { return sdCircle(x, y, v.x, v.y, 1.7f); },
            [&](float x, float y, float) {
                // Dark at the upper left and light at the lower right, the reverse of a bump under
                // a lamp at the upper left, so the spot reads as sunken.
                const float t = clamp01((x - v.x + y - v.y) / 3.4f + 0.5f);
                return mix(Rgb{0.02f, 0.09f, 0.05f}, Rgb{0.10f, 0.30f, 0.15f}, t);
            });
    }
}

void paintMountingHoles(BoardCanvas& board)
{
    for (const Pt& h : mountingHoles) {
        const Box box = boxAround(h.x, h.y, holeRingRadius + 2, holeRingRadius + 2);
        board.fillSolid(
            box, [&](float x, float y) { return sdCircle(x, y, h.x, h.y, holeRingRadius); },
            withBase(tin, {0.78f, 0.77f, 0.72f}), 2.0f, 0.5f);
        // Through the hole: the mat, half in the board's own shadow.
        board.fillShape(
            box, [&](float x, float y) { return sdCircle(x, y, h.x, h.y, holeRadius); },
            [&](float x, float y, float d) {
                // The lit patch is the hole's own circle moved 5 right and 6 down, away from the
                // lamp; the grey runs from 0.12 in shadow to 0.42 in light.
                const float lit =
                    coverage(sdCircle(x, y, h.x + 5.0f, h.y + 6.0f, holeRadius) + 1.0f);
                // The distance d is negative inside, so the wall tint is full at the hole's edge
                // and gone 1.8 pixels in.
                const float wall = clamp01(1.0f + d / 1.8f);
                Rgb c = grey(0.12f + 0.30f * lit);
                return mix(c, Rgb{0.30f, 0.30f, 0.28f}, wall * 0.6f);
            });
    }
}

void compositeSilk(BoardCanvas& board)
{
    Raster& img = board.image();
    const Mask& silk = board.silk();
    for (int y = 0; y < photoHeight; ++y)
        for (int x = 0; x < photoWidth; ++x) {
            float a = silk.at(x, y);
            if (a <= 0) continue;
            // The grain can thin the ink or push it past full strength, so the weight is clamped
            // before blending.
            a *= 0.90f + 0.10f * hashSigned(x, y, 31);
            const float shade = 1.0f + 0.04f * valueNoise(float(x), float(y), 6, 32);
            img.at(x, y) = mix(img.at(x, y), silkColor * shade, clamp01(a));
        }
}

} // namespace assets
