#include "HighlightLooks.h"

#include <algorithm>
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

// Where row y's ellipse lies: its pixels are [Left, Right], of which [InnerLeft, InnerRight]
// (empty when InnerLeft > InnerRight) take the inner wash and the rest the ring.
struct RowSpans {
    int Left = 0, Right = -1, InnerLeft = 0, InnerRight = -1;
};

// Each of u^2 and u^2 + v^2 is a rounded step of a value that falls and then rises along
// the row, and rounding keeps that order, so the pixels inside either bound are one run.
RowSpans FindSpans(const std::vector<float>& uSquared, float v2, int maxX)
{
    RowSpans spans;
    const auto d2 = [&](int x) { return uSquared[size_t(x)] + v2; };
    int left = 0;
    while (left <= maxX && d2(left) >= 1.0f)
        ++left;
    if (left > maxX) return spans;
    int right = maxX;
    while (d2(right) >= 1.0f)
        --right;
    spans.Left = left;
    spans.Right = right;
    int innerLeft = left;
    while (innerLeft <= right && !(d2(innerLeft) < 0.5929))
        ++innerLeft;
    spans.InnerLeft = innerLeft;
    if (innerLeft > right) return spans;
    int innerRight = right;
    while (!(d2(innerRight) < 0.5929))
        --innerRight;
    spans.InnerRight = innerRight;
    return spans;
}

using Double2 = double __attribute__((vector_size(16)));
using Bits2 = quint64 __attribute__((vector_size(16)));

// The ring's blend of one pixel, two channels at a time. With every weight in [0, 1] the
// blend lies in [0, 256), so its sum with 2^52 holds the rounded byte in its lowest bits:
// the same byte as RoundEvenByte, which takes 2^52 away again.
inline void BlendPair(uchar* pixel, Double2 under01, Double2 under2, Double2 tint01, Double2 tint2,
                      float l)
{
    constexpr Double2 shift = {4503599627370496.0, 4503599627370496.0}; // 2^52
    const double m = double(1.0f - l), dl = double(l);
    const Double2 m2 = {m, m}, l2 = {dl, dl};
    const Bits2 low = reinterpret_cast<Bits2>((under01 * m2 + tint01 * l2) + shift);
    const Bits2 high = reinterpret_cast<Bits2>((under2 * m2 + tint2 * l2) + shift);
    pixel[0] = uchar(low[0]);
    pixel[1] = uchar(low[1]);
    pixel[2] = uchar(high[0]);
}

// Tints the ellipse inscribed in `base` (rows 0..maxY, columns 0..maxX) into each look's
// raster, which starts as a copy of it; a look's raster may be `base` itself. Where the
// ellipse lies and how strong it is there are worked out once a pixel for all the looks.
// Every step is a 32-bit float rounded as it is computed (the build forbids fused
// multiply-adds); the blend is formed in double and rounded to the nearest integer,
// halves to even.
// The number of looks is a constant of each instance, so that its loops over them unroll.
template <int count>
void TintLooks(const QImage& base, QImage* const* rasters, LookTint* looks, int maxX, int maxY,
               TColor color)
{
    const float sx = 2.0f / static_cast<float>(maxX);
    const float sy = 2.0f / static_cast<float>(maxY);
    const double tint[3] = {double((color >> 16) & 0xFF), double((color >> 8) & 0xFF),
                            double(color & 0xFF)};
    bool pairs = maxX >= 1 && maxY >= 1;
    for (int n = 0; n < count; ++n) {
        const float l = WashStrength * looks[n].Weight;
        const float m = 1.0f - l;
        for (int c = 0; c < 3; ++c)
            for (int b = 0; b < 256; ++b)
                looks[n].Wash[c][b] = Blend(uchar(b), m, tint[c], l);
        pairs = pairs && looks[n].Weight >= 0.0f && looks[n].Weight <= 1.0f;
    }
    std::vector<float> uSquared(size_t(maxX) + 1);
    for (int x = 0; x <= maxX; ++x) {
        const float u = static_cast<float>(x) * sx - 1.0f;
        uSquared[size_t(x)] = u * u;
    }
    const Double2 tint01 = {tint[0], tint[1]}, tint2 = {tint[2], 0.0};
    const Double2 white01 = {255.0, 255.0}, white2 = {255.0, 0.0};

    // The ring: strongest at d = 0.875, fading to 0 at the rim and to the wash inside.
    const auto tintRing = [&](const uchar* from, int x, float v2) {
        const int at = 4 * x;
        const uchar b0 = from[at], b1 = from[at + 1], b2 = from[at + 2];
        const Double2 under01 = {double(b0), double(b1)}, under2 = {double(b2), 0.0};
        const float d = std::sqrt(uSquared[size_t(x)] + v2);
        const float ring = 1.0f - std::fabs(d - 0.875f) * 8.0f;
        for (int n = 0; n < count; ++n) {
            uchar* pixel = looks[n].Row + at;
            float a = ring;
            bool crest = false;
            if (looks[n].WhiteCore) {
                a = 2.0f * a;
                if (a > 1.0f) {
                    crest = true;
                    pixel[3] = 0;
                    a = 2.0f - a;
                }
            }
            const float l = a * looks[n].Weight;
            if (pairs) {
                BlendPair(pixel, crest ? white01 : under01, crest ? white2 : under2, tint01, tint2,
                          l);
                continue;
            }
            const float m = 1.0f - l;
            pixel[0] = Blend(crest ? 255 : b0, m, tint[0], l);
            pixel[1] = Blend(crest ? 255 : b1, m, tint[1], l);
            pixel[2] = Blend(crest ? 255 : b2, m, tint[2], l);
        }
    };

    for (int y = 0; y <= maxY; ++y) {
        const float v = static_cast<float>(y) * sy - 1.0f;
        const float v2 = v * v;
        const RowSpans spans = FindSpans(uSquared, v2, maxX);
        if (spans.Left > spans.Right) continue;
        // The rasters first: a raster that is the base detaches before the base is read.
        for (int n = 0; n < count; ++n)
            looks[n].Row = rasters[n]->scanLine(y);
        const uchar* from = base.constScanLine(y);
        const int ringEnd = std::min(spans.InnerLeft, spans.Right + 1);
        for (int x = spans.Left; x < ringEnd; ++x)
            tintRing(from, x, v2);
        for (int at = 4 * spans.InnerLeft; at <= 4 * spans.InnerRight; at += 4) {
            const uchar b0 = from[at], b1 = from[at + 1], b2 = from[at + 2];
            for (int n = 0; n < count; ++n) {
                uchar* pixel = looks[n].Row + at;
                pixel[0] = looks[n].Wash[0][b0];
                pixel[1] = looks[n].Wash[1][b1];
                pixel[2] = looks[n].Wash[2][b2];
            }
        }
        for (int x = std::max(ringEnd, spans.InnerRight + 1); x <= spans.Right; ++x)
            tintRing(from, x, v2);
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
    TintLooks<1>(raster, rasters, &look, maxX, maxY, color);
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
    TintLooks<3>(base, rasters, looks, base.width() - 1, base.height() - 1, color);
}

void HighlightLooks::Clear()
{
    for (QImage& look : m_looks)
        look = QImage();
}
