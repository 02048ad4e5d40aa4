/*
 * Adds the finishing touches to a painted picture, changing it in place: light spilling from the
 * LED, dust and fibres, then the softness, shading and noise of a camera. The functions do not
 * call one another. Whatever is painted before finishLikeACamera gets its blur and noise too,
 * while later additions would stay sharp.
 */
#include "CameraFinish.h"

#include "BoardGeometry.h"
#include "BoardPhoto.h"

#include <algorithm>

namespace assets {

void paintLedGlow(Raster& img)
{
    const float cx = ledCentre.x, cy = ledCentre.y;
    const Box box = boxAround(cx, cy, 40, 40);
    for (int y = std::max(0, box.y0); y < box.y1; ++y)
        for (int x = std::max(0, box.x0); x < box.x1; ++x) {
            const float dx = float(x) + 0.5f - cx, dy = float(y) + 0.5f - cy;
            // Distances are in units of 10 pixels. The glow adds 0.26 at the centre, 0.13 at 10
            // pixels and about 0.004 at 40, so the box's edge does not show.
            const float r2 = (dx * dx + dy * dy) / 100.0f;
            const float glow = 0.20f / (1.0f + r2 * r2) + 0.06f / (1.0f + r2);
            img.at(x, y) = img.at(x, y) + Rgb{0.25f, 0.95f, 0.35f} * glow;
        }
}

// Every value comes from the generator in sequence, so adding or reordering a draw changes all the
// dust after it.
void paintDust(Raster& img, Pcg32& rng)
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
            // The small constant avoids a division by zero when the wandering direction cancels
            // out. Eight steps of 2.2 make a fibre about 17.6 long.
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

void finishLikeACamera(Raster& img)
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
                    // Weights are 4 in the centre, 2 beside it and 1 at the corners, 16 in all.
                    // Results go to a copy so that neighbours are still read unblurred.
                    const float w = (dx == 0 ? 2.0f : 1.0f) * (dy == 0 ? 2.0f : 1.0f);
                    sum = sum + img.at(sx, sy) * w;
                    wsum += w;
                }
            soft.at(x, y) = mix(img.at(x, y), sum * (1.0f / wsum), 0.6f);
        }
    for (int y = 0; y < photoHeight; ++y)
        for (int x = 0; x < photoWidth; ++x) {
            const float u = (float(x) - 300.0f) / 420.0f, v = (float(y) - 255.0f) / 360.0f;
            // Full brightness is at (300, 255); the top left corner drops to about 0.80.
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

} // namespace assets
