#include "AppIcon.h"

#include "Raster.h"

namespace assets {

namespace {

// Everything is laid out on a 256-unit square and sampled at each size.
constexpr float designSize = 256.0f;
constexpr int samplesPerSide = 4;

// A colour with its coverage, premultiplied.
struct Paint {
    float r = 0, g = 0, b = 0, a = 0;
    void over(Rgb c, float alpha)
    {
        if (alpha <= 0) return;
        r = c.r * alpha + r * (1 - alpha);
        g = c.g * alpha + g * (1 - alpha);
        b = c.b * alpha + b * (1 - alpha);
        a = alpha + a * (1 - alpha);
    }
};

const Rgb maskLight{0.16f, 0.50f, 0.27f};
const Rgb maskDark{0.06f, 0.30f, 0.15f};
const Rgb traceGreen{0.22f, 0.60f, 0.34f};
const Rgb silver{0.82f, 0.83f, 0.85f};
const Rgb socketDark{0.10f, 0.10f, 0.11f};
const Rgb blackBody{0.09f, 0.09f, 0.10f};
const Rgb pinGold{0.93f, 0.75f, 0.36f};
const Rgb capBlue{0.17f, 0.22f, 0.42f};
const Rgb ringYellow{1.00f, 0.86f, 0.10f};

// Lighter at the top of a part, as under a lamp above the board.
Rgb litFromAbove(Rgb c, float y, float top, float bottom)
{
    const float t = clamp01((y - top) / (bottom - top));
    return c * (1.12f - 0.24f * t);
}

struct Sampler {
    float unitsPerSample; // for edge smoothing
    float unitsPerPixel;
    bool detailed;

    float cover(float d) const { return clamp01(0.5f - d / unitsPerSample); }

    Paint sample(float x, float y) const
    {
        Paint p;
        // Soft shadow under the board.
        const float shadow = sdRoundBox(x, y, 131, 135, 112, 90, 18);
        p.over(Rgb{0, 0, 0}, 0.30f * smooth01((8 - shadow) / 16));

        const float board = sdRoundBox(x, y, 128, 128, 112, 90, 16);
        const float t = clamp01((x + y - 60) / 340);
        Rgb mask = mix(maskLight, maskDark, t);
        if (board > -4) mask = mix(mask, traceGreen, 0.55f); // the milled edge catches light
        p.over(mask, cover(board));

        if (detailed)
            for (int i = 0; i < 4; ++i) {
                const float ty = 86 + 12 * float(i);
                p.over(traceGreen, cover(sdSegment(x, y, 158, ty, 200, ty, 1.6f)));
            }

        // USB socket on the left edge.
        p.over(litFromAbove(silver, y, 68, 116), cover(sdRoundBox(x, y, 44, 92, 30, 24, 3)));
        p.over(socketDark, cover(sdRoundBox(x, y, 36, 92, 17, 13, 4)));
        if (detailed) p.over(silver * 0.8f, cover(sdRoundBox(x, y, 36, 92, 9, 5, 1)));

        // The converter chip with its legs.
        if (detailed)
            for (int i = 0; i < 6; ++i) {
                const float leg = 108 + 8 * float(i);
                p.over(silver, cover(sdRoundBox(x, y, leg, 104, 2.2f, 37, 0.5f)));
                p.over(silver, cover(sdRoundBox(x, y, 128, leg - 24, 37, 2.2f, 0.5f)));
            }
        p.over(litFromAbove(blackBody, y, 74, 134), cover(sdRoundBox(x, y, 128, 104, 30, 30, 3)));
        if (detailed) p.over(grey(0.30f), cover(sdCircle(x, y, 108, 84, 3.5f)));

        // The long connector on the right edge.
        p.over(litFromAbove(blackBody, y, 50, 206), cover(sdRoundBox(x, y, 214, 128, 14, 78, 4)));
        if (detailed) {
            p.over(grey(0.22f), cover(sdRoundBox(x, y, 214, 128, 6, 70, 2)));
            for (int i = 0; i < 17; ++i)
                p.over(pinGold, cover(sdRoundBox(x, y, 214, 64 + 8 * float(i), 3, 1.6f, 0.5f)));
        }

        // The power jumper: a three-pin header, its cap over the left two pins.
        p.over(blackBody, cover(sdRoundBox(x, y, 86, 170, 27, 9, 2)));
        p.over(pinGold, cover(sdRoundBox(x, y, 104, 170, 4.5f, 4.5f, 1)));
        p.over(litFromAbove(capBlue, y, 158, 182), cover(sdRoundBox(x, y, 77, 170, 16, 12, 3)));

        // The yellow settings ring over it, with its light tint inside and a dark edge that
        // keeps it apart from the board; at least one and a half pixels wide.
        const float ringWidth = std::max(9.0f, 1.5f * unitsPerPixel);
        const float edge = std::max(2.0f, 0.5f * unitsPerPixel);
        const float disc = sdCircle(x, y, 86, 170, 42);
        p.over(ringYellow, 0.22f * cover(disc));
        const float ring = std::max(disc, -(disc + ringWidth));
        p.over(ringYellow * 0.45f, 0.7f * cover(ring - edge));
        p.over(ringYellow, cover(ring));
        return p;
    }
};

uint8_t toByte(float v)
{
    return uint8_t(int(clamp01(v) * 255.0f + 0.5f));
}

} // namespace

std::vector<uint8_t> paintAppIcon(int size)
{
    const float unitsPerPixel = designSize / float(size);
    const Sampler sampler{unitsPerPixel / float(samplesPerSide), unitsPerPixel, size >= 32};
    std::vector<uint8_t> rgba;
    rgba.reserve(size_t(size) * size_t(size) * 4);
    constexpr float weight = 1.0f / float(samplesPerSide * samplesPerSide);
    for (int py = 0; py < size; ++py)
        for (int px = 0; px < size; ++px) {
            Paint sum;
            for (int sy = 0; sy < samplesPerSide; ++sy)
                for (int sx = 0; sx < samplesPerSide; ++sx) {
                    const float x =
                        (float(px * samplesPerSide + sx) + 0.5f) * sampler.unitsPerSample;
                    const float y =
                        (float(py * samplesPerSide + sy) + 0.5f) * sampler.unitsPerSample;
                    const Paint s = sampler.sample(x, y);
                    sum.r += s.r * weight;
                    sum.g += s.g * weight;
                    sum.b += s.b * weight;
                    sum.a += s.a * weight;
                }
            const float a = clamp01(sum.a);
            const float keep = a > 0 ? 1.0f / a : 0.0f;
            rgba.push_back(toByte(sum.r * keep));
            rgba.push_back(toByte(sum.g * keep));
            rgba.push_back(toByte(sum.b * keep));
            rgba.push_back(toByte(a));
        }
    return rgba;
}

} // namespace assets
