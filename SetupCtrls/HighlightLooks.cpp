#include "HighlightLooks.h"

#include <cmath>
#include <vector>

namespace {

// The nearest integer, halves to even, of a value in [0, 2^51): adding 2^52 leaves no
// bits for a fraction, so the addition itself rounds, in the FPU's round-to-nearest-even.
// The same as nearbyint, without a call for every byte.
inline uchar RoundEvenByte(double value)
{
    constexpr double shift = 4503599627370496.0; // 2^52
    return static_cast<uchar>(static_cast<int>((value + shift) - shift));
}

inline uchar Blend(uchar base, float m, double tint, float l)
{
    return RoundEvenByte(double(base) * double(m) + tint * double(l));
}

struct LookTint {
    uchar* Row = nullptr;
    float Weight = 0;
    bool WhiteCore = false;
    // The inner wash has one strength, so its blend is a table of the base byte.
    uchar Wash[3][256];
};

constexpr float WashStrength = 0.16f;

// Tints the ellipse inscribed in `base` (rows 0..maxY, columns 0..maxX) into each look's
// raster, which starts as a copy of it; a look's raster may be `base` itself. Where the
// ellipse lies and how strong it is there are worked out once a pixel for all the looks.
// Every step is a 32-bit float rounded as it is computed (the build forbids fused
// multiply-adds); the blend is formed in double and rounded to the nearest integer,
// halves to even.
void TintLooks(const QImage& base, QImage* const* rasters, LookTint* looks, int count, int maxX,
               int maxY, TColor color)
{
    const float sx = 2.0f / static_cast<float>(maxX);
    const float sy = 2.0f / static_cast<float>(maxY);
    const double tint[3] = {double((color >> 16) & 0xFF), double((color >> 8) & 0xFF),
                            double(color & 0xFF)};
    for (int n = 0; n < count; ++n) {
        const float l = WashStrength * looks[n].Weight;
        const float m = 1.0f - l;
        for (int c = 0; c < 3; ++c)
            for (int b = 0; b < 256; ++b)
                looks[n].Wash[c][b] = Blend(uchar(b), m, tint[c], l);
    }
    std::vector<float> uSquared(size_t(maxX) + 1);
    for (int x = 0; x <= maxX; ++x) {
        const float u = static_cast<float>(x) * sx - 1.0f;
        uSquared[size_t(x)] = u * u;
    }

    for (int y = 0; y <= maxY; ++y) {
        // The rasters first: a raster that is the base detaches before the base is read.
        for (int n = 0; n < count; ++n)
            looks[n].Row = rasters[n]->scanLine(y);
        const uchar* from = base.constScanLine(y);
        const float v = static_cast<float>(y) * sy - 1.0f;
        const float v2 = v * v;
        for (int x = 0; x <= maxX; ++x) {
            const float d2 = uSquared[size_t(x)] + v2;
            if (d2 >= 1.0f) continue;
            const int at = 4 * x;
            const uchar b0 = from[at], b1 = from[at + 1], b2 = from[at + 2];
            if (d2 < 0.5929) {
                for (int n = 0; n < count; ++n) {
                    uchar* pixel = looks[n].Row + at;
                    pixel[0] = looks[n].Wash[0][b0];
                    pixel[1] = looks[n].Wash[1][b1];
                    pixel[2] = looks[n].Wash[2][b2];
                }
                continue;
            }
            // The ring: strongest at d = 0.875, fading to 0 at the rim and to the wash inside.
            const float d = std::sqrt(d2);
            const float ring = 1.0f - std::fabs(d - 0.875f) * 8.0f;
            for (int n = 0; n < count; ++n) {
                uchar* pixel = looks[n].Row + at;
                float a = ring;
                uchar p0 = b0, p1 = b1, p2 = b2;
                if (looks[n].WhiteCore) {
                    a = 2.0f * a;
                    if (a > 1.0f) {
                        p0 = p1 = p2 = 255;
                        pixel[3] = 0;
                        a = 2.0f - a;
                    }
                }
                const float l = a * looks[n].Weight;
                const float m = 1.0f - l;
                pixel[0] = Blend(p0, m, tint[0], l);
                pixel[1] = Blend(p1, m, tint[1], l);
                pixel[2] = Blend(p2, m, tint[2], l);
            }
        }
    }
}

} // namespace

void HighlightLooks::TintEllipse(QImage& raster, int maxX, int maxY, float weight, TColor color,
                                 bool whiteCore)
{
    QImage* rasters[] = {&raster};
    LookTint look;
    look.Weight = weight;
    look.WhiteCore = whiteCore;
    TintLooks(raster, rasters, &look, 1, maxX, maxY, color);
}

void HighlightLooks::Build(QImage surface, TColor color, float restWeight, float activeWeight,
                           float openWeight)
{
    if (surface.format() != QImage::Format_RGB32)
        surface = surface.convertToFormat(QImage::Format_RGB32);
    // The resting look is tinted in the surface's own pixels: each pixel is read before it
    // is written, and the other two looks start as copies of it untouched.
    m_looks[Active] = surface.copy();
    m_looks[Open] = surface.copy();
    m_looks[Rest] = std::move(surface);
    const QImage& base = m_looks[Rest];
    if (base.width() < 2 || base.height() < 2) return;
    QImage* rasters[] = {&m_looks[Rest], &m_looks[Active], &m_looks[Open]};
    LookTint looks[3];
    looks[0].Weight = restWeight;
    looks[1].Weight = activeWeight;
    looks[1].WhiteCore = true;
    looks[2].Weight = openWeight;
    TintLooks(base, rasters, looks, 3, base.width() - 1, base.height() - 1, color);
}

void HighlightLooks::Clear()
{
    for (QImage& look : m_looks)
        look = QImage();
}
