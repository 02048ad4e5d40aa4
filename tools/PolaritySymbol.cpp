/*
 * Computes the symbol's grey levels in two parts. Text coverage is stamped into a mask first, then
 * each pixel takes 25 point samples of the ring, dot and leads, and the larger of the two
 * coverages decides how dark it becomes. Text and shapes share ringY as their vertical centre.
 */
#include "PolaritySymbol.h"

#include "PixelFont.h"
#include "Raster.h"

namespace assets {

namespace {

constexpr float ringX = 56.0f, ringY = 24.0f;
constexpr float ringOuter = 15.0f, ringInner = 12.0f;
constexpr float dotRadius = 5.0f;
constexpr float lineHalf = 1.25f;
constexpr float dotPx = 1.5f; // size of one font dot

// The ring is open to the right over +-35 degrees (tan 35 = 0.7002).
bool inRing(float x, float y)
{
    const float dx = x - ringX, dy = y - ringY;
    const float r2 = dx * dx + dy * dy;
    if (r2 > ringOuter * ringOuter || r2 < ringInner * ringInner) return false;
    return !(dx > 0 && std::fabs(dy) < dx * 0.7002f);
}

bool inShapes(float x, float y)
{
    const float dx = x - ringX, dy = y - ringY;
    if (dx * dx + dy * dy <= dotRadius * dotRadius) return true;
    if (inRing(x, y)) return true;
    const bool onAxis = std::fabs(y - ringY) <= lineHalf;
    // Runs from x 29.5 to 42, one pixel past the ring's outer edge at 41, so no seam shows at the
    // joint.
    if (onAxis && x >= 29.5f && x <= ringX - ringOuter + 1.0f) return true; // GND lead
    // Starts inside the dot and leaves through the ring's opening without touching it.
    if (onAxis && x >= ringX && x <= 83.0f) return true;                    // centre lead
    return false;
}

} // namespace

std::vector<uint8_t> paintPolaritySymbol()
{
    Mask ink(polarityWidth, polarityHeight);
    const float textTop = ringY - 3.5f * dotPx;
    stampText(ink, "GND", 2.0f, textTop, 5 * dotPx, 7 * dotPx);
    stampText(ink, "+9V", 84.5f, textTop, 5 * dotPx, 7 * dotPx);

    constexpr int samples = 5;
    std::vector<uint8_t> rgb;
    rgb.reserve(size_t(polarityWidth) * polarityHeight * 3);
    for (int y = 0; y < polarityHeight; ++y)
        for (int x = 0; x < polarityWidth; ++x) {
            int hits = 0;
            for (int sy = 0; sy < samples; ++sy)
                for (int sx = 0; sx < samples; ++sx)
                    hits += inShapes(float(x) + (float(sx) + 0.5f) / samples,
                                     float(y) + (float(sy) + 0.5f) / samples);
            // The maximum keeps coverage at or below 1 where both overlap; 5 hits of 25 without
            // text give 0.2, stored as 204.
            const float cover = std::max(ink.at(x, y), float(hits) / (samples * samples));
            const auto v = uint8_t(int((1.0f - cover) * 255.0f + 0.5f));
            rgb.insert(rgb.end(), {v, v, v});
        }
    return rgb;
}

} // namespace assets
