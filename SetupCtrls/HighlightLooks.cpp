#include "HighlightLooks.h"

#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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
    float Weight = 0;
    // A blank raster gets the base's bytes outside the ellipse copied into it; otherwise
    // the raster already holds them (it is the base, or a copy of it).
    bool Blank = false;
    // The inner wash has one strength, so its blend is a table of the base byte, each
    // channel's byte shifted to its place in the pixel read as a little-endian word.
    quint32 Wash[3][256];
};

constexpr float WashStrength = 0.16f;

// Where row y's ellipse lies: its pixels are [Left, Right], of which [InnerLeft, InnerRight]
// (empty when InnerLeft > InnerRight) take the inner wash and the rest the ring.
struct RowSpans {
    int Left = 0, Right = -1, InnerLeft = 0, InnerRight = -1;
};

// Each of u^2 and u^2 + v^2 is a rounded step of a value that falls and then rises along
// the row, and rounding keeps that order, so the pixels inside either bound are one run,
// and a row's run, if it has one, holds the column where u^2 is least. Each end of a run
// is then found from any column on its side of that one: outwards while the next column is
// inside, inwards while the column is outside. Starting from where the end lay in the row
// before, it moves only a column or two.
class SpanFinder {
public:
    explicit SpanFinder(const std::vector<float>& uSquared)
        : m_uSquared(uSquared.data())
        , m_maxX(int(uSquared.size()) - 1)
        , m_centre(int(std::min_element(uSquared.begin(), uSquared.end()) - uSquared.begin()))
    {
        for (int& end : m_ends)
            end = m_centre;
    }

    RowSpans Find(float v2)
    {
        const auto inRim = [&](int x) { return m_uSquared[x] + v2 < 1.0f; };
        const auto inWash = [&](int x) { return m_uSquared[x] + v2 < 0.5929; };
        RowSpans spans;
        if (!inRim(m_centre)) return spans;
        spans.Left = m_ends[0] = LeftEnd(inRim, m_ends[0]);
        spans.Right = m_ends[1] = RightEnd(inRim, m_ends[1]);
        if (!inWash(m_centre)) {
            spans.InnerLeft = spans.Right + 1;
            return spans;
        }
        spans.InnerLeft = m_ends[2] = LeftEnd(inWash, m_ends[2]);
        spans.InnerRight = m_ends[3] = RightEnd(inWash, m_ends[3]);
        return spans;
    }

private:
    // The first column of the run that holds the centre, from x in [0, centre].
    template <typename Inside> static int LeftEnd(const Inside& inside, int x)
    {
        if (!inside(x)) {
            do
                ++x;
            while (!inside(x));
            return x;
        }
        while (x > 0 && inside(x - 1))
            --x;
        return x;
    }

    // The last column of the run that holds the centre, from x in [centre, maxX].
    template <typename Inside> int RightEnd(const Inside& inside, int x) const
    {
        if (!inside(x)) {
            do
                --x;
            while (!inside(x));
            return x;
        }
        while (x < m_maxX && inside(x + 1))
            ++x;
        return x;
    }

    const float* m_uSquared;
    int m_maxX;
    int m_centre;
    // Where the run's left and right ends and the wash's lay in the last row that had them.
    int m_ends[4];
};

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

#if defined(__SSE2__)
// Four values as doubles: lanes 0 and 1 in Low, 2 and 3 in High.
struct Quad {
    __m128d Low, High;
};

inline Quad ToQuad(__m128i values)
{
    return {_mm_cvtepi32_pd(values), _mm_cvtepi32_pd(_mm_unpackhi_epi64(values, values))};
}

inline Quad ToQuad(__m128 values)
{
    return {_mm_cvtps_pd(values), _mm_cvtps_pd(_mm_movehl_ps(values, values))};
}

// One channel's blend of four pixels, under * m + tint * l formed in double as BlendPair
// forms it, as four 32-bit integers, lane i for pixel i. The conversion rounds in the same
// round-to-nearest-even as the sum with 2^52 does.
inline __m128i BlendQuad(const Quad& under, const Quad& m, __m128d tint, const Quad& l)
{
    const __m128d low = _mm_add_pd(_mm_mul_pd(under.Low, m.Low), _mm_mul_pd(tint, l.Low));
    const __m128d high = _mm_add_pd(_mm_mul_pd(under.High, m.High), _mm_mul_pd(tint, l.High));
    return _mm_unpacklo_epi64(_mm_cvtpd_epi32(low), _mm_cvtpd_epi32(high));
}

// The ring of pixels x..x+3 of one row, lane i for pixel x + i, into each look's row, in
// the steps of the scalar ring: each SSE operation rounds as its scalar one does, the
// square root included. The blends must be bounded (weights in [0, 1]).
template <int count, int whiteLook>
inline void TintRing4(const uchar* from, uchar* const* rows, int x, const float* uSquared,
                      __m128 v2, const float* weights, const __m128d* tints)
{
    const __m128 one = _mm_set1_ps(1.0f), two = _mm_set1_ps(2.0f);
    const __m128i byte = _mm_set1_epi32(0xFF);
    const __m128 magnitude = _mm_castsi128_ps(_mm_set1_epi32(0x7FFFFFFF));
    const __m128 d = _mm_sqrt_ps(_mm_add_ps(_mm_loadu_ps(uSquared + x), v2));
    const __m128 off = _mm_and_ps(_mm_sub_ps(d, _mm_set1_ps(0.875f)), magnitude);
    const __m128 ring = _mm_sub_ps(one, _mm_mul_ps(off, _mm_set1_ps(8.0f)));
    // The base's four pixels: each channel as four 32-bit integers, and as doubles.
    const int at = 4 * x;
    const __m128i under = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + at));
    const __m128i channels[3] = {_mm_and_si128(under, byte),
                                 _mm_and_si128(_mm_srli_epi32(under, 8), byte),
                                 _mm_and_si128(_mm_srli_epi32(under, 16), byte)};
    const Quad plain[3] = {ToQuad(channels[0]), ToQuad(channels[1]), ToQuad(channels[2])};
    const __m128i fourth = _mm_andnot_si128(_mm_set1_epi32(0xFFFFFF), under);
    for (int n = 0; n < count; ++n) {
        __m128 a = ring;
        __m128i crest = _mm_setzero_si128();
        Quad source[3] = {plain[0], plain[1], plain[2]};
        if (n == whiteLook) {
            // The doubled strength folds back past 1, over a white base.
            a = _mm_mul_ps(two, a);
            const __m128 over = _mm_cmpgt_ps(a, one);
            a = _mm_or_ps(_mm_and_ps(over, _mm_sub_ps(two, a)), _mm_andnot_ps(over, a));
            crest = _mm_castps_si128(over);
            const __m128i white = _mm_and_si128(crest, byte);
            for (int c = 0; c < 3; ++c)
                source[c] = ToQuad(_mm_or_si128(channels[c], white));
        }
        const __m128 l = _mm_mul_ps(a, _mm_set1_ps(weights[n]));
        const Quad lq = ToQuad(l), mq = ToQuad(_mm_sub_ps(one, l));
        const __m128i blue = BlendQuad(source[0], mq, tints[0], lq);
        const __m128i green = BlendQuad(source[1], mq, tints[1], lq);
        const __m128i red = BlendQuad(source[2], mq, tints[2], lq);
        // The fourth byte is the base's, 0 on the crest.
        const __m128i pixels =
            _mm_or_si128(_mm_or_si128(blue, _mm_slli_epi32(green, 8)),
                         _mm_or_si128(_mm_slli_epi32(red, 16), _mm_andnot_si128(crest, fourth)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(rows[n] + at), pixels);
    }
}
#endif

// Tints the ellipse inscribed in `base` (rows 0..maxY, columns 0..maxX) into each look's
// raster, which is either a copy of it, `base` itself, or blank (LookTint::Blank). Where the
// ellipse lies and how strong it is there are worked out once a pixel for all the looks.
// Every step is a 32-bit float rounded as it is computed (the build forbids fused
// multiply-adds); the blend is formed in double and rounded to the nearest integer,
// halves to even.
// The number of looks, and which of them (if any) has the white core, are constants of
// each instance, so that its loops over the looks unroll into straight code.
template <int count, int whiteLook>
void TintLooks(const QImage& base, QImage* const* rasters, LookTint* looks, int maxX, int maxY,
               TColor color)
{
    const float sx = 2.0f / static_cast<float>(maxX);
    const float sy = 2.0f / static_cast<float>(maxY);
    const double tint[3] = {double((color >> 16) & 0xFF), double((color >> 8) & 0xFF),
                            double(color & 0xFF)};
    // With every weight in [0, 1] each blend lies in [0, 256), which the blends of two
    // channels or of four pixels at a time rely on.
    bool bounded = maxX >= 1 && maxY >= 1;
    float weights[count];
    for (int n = 0; n < count; ++n) {
        weights[n] = looks[n].Weight;
        const float l = WashStrength * looks[n].Weight;
        const float m = 1.0f - l;
        for (int c = 0; c < 3; ++c)
            for (int b = 0; b < 256; ++b)
                looks[n].Wash[c][b] = quint32(Blend(uchar(b), m, tint[c], l)) << (8 * c);
        bounded = bounded && looks[n].Weight >= 0.0f && looks[n].Weight <= 1.0f;
    }
    std::vector<float> uSquared(size_t(maxX) + 1);
    for (int x = 0; x <= maxX; ++x) {
        const float u = static_cast<float>(x) * sx - 1.0f;
        uSquared[size_t(x)] = u * u;
    }
    uchar* rows[count];
    const Double2 tint01 = {tint[0], tint[1]}, tint2 = {tint[2], 0.0};
    const Double2 white01 = {255.0, 255.0}, white2 = {255.0, 0.0};

    // The ring: strongest at d = 0.875, fading to 0 at the rim and to the wash inside.
    const auto tintRing = [&](const uchar* from, int x, float v2) {
        const int at = 4 * x;
        const uchar b0 = from[at], b1 = from[at + 1], b2 = from[at + 2], b3 = from[at + 3];
        const Double2 under01 = {double(b0), double(b1)}, under2 = {double(b2), 0.0};
        const float d = std::sqrt(uSquared[size_t(x)] + v2);
        const float ring = 1.0f - std::fabs(d - 0.875f) * 8.0f;
        for (int n = 0; n < count; ++n) {
            uchar* pixel = rows[n] + at;
            float a = ring;
            bool crest = false;
            if (n == whiteLook) {
                a = 2.0f * a;
                if (a > 1.0f) {
                    crest = true;
                    a = 2.0f - a;
                }
            }
            pixel[3] = crest ? 0 : b3;
            const float l = a * weights[n];
            if (bounded) {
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

#if defined(__SSE2__)
    const __m128d tints[3] = {_mm_set1_pd(tint[0]), _mm_set1_pd(tint[1]), _mm_set1_pd(tint[2])};
#endif
    // A run [x, end) of ring pixels: four at a time where the blends are bounded, the rest
    // one by one.
    const auto tintRingRun = [&](const uchar* from, int x, int end, float v2) {
#if defined(__SSE2__)
        if (bounded) {
            const __m128 v2s = _mm_set1_ps(v2);
            for (; x + 4 <= end; x += 4)
                TintRing4<count, whiteLook>(from, rows, x, uSquared.data(), v2s, weights, tints);
        }
#endif
        for (; x < end; ++x)
            tintRing(from, x, v2);
    };

    // The rasters first: a raster that is the base detaches before the base is read.
    uchar* bits[count];
    qsizetype strides[count];
    for (int n = 0; n < count; ++n) {
        bits[n] = rasters[n]->bits();
        strides[n] = rasters[n]->bytesPerLine();
    }
    const uchar* baseBits = base.constBits();
    const qsizetype baseStride = base.bytesPerLine();
    const size_t rowBytes = 4 * (size_t(maxX) + 1);
    SpanFinder spanFinder(uSquared);
    for (int y = 0; y <= maxY; ++y) {
        const float v = static_cast<float>(y) * sy - 1.0f;
        const float v2 = v * v;
        const RowSpans spans = spanFinder.Find(v2);
        const uchar* from = baseBits + y * baseStride;
        for (int n = 0; n < count; ++n) {
            rows[n] = bits[n] + y * strides[n];
            if (!looks[n].Blank) continue;
            // A blank raster takes the bytes outside the ellipse as they are; the ellipse's
            // pixels are written whole below.
            if (spans.Left > spans.Right) {
                std::memcpy(rows[n], from, rowBytes);
                continue;
            }
            const size_t right = 4 * (size_t(spans.Right) + 1);
            std::memcpy(rows[n], from, 4 * size_t(spans.Left));
            std::memcpy(rows[n] + right, from + right, rowBytes - right);
        }
        if (spans.Left > spans.Right) continue;
        const int ringEnd = std::min(spans.InnerLeft, spans.Right + 1);
        tintRingRun(from, spans.Left, ringEnd, v2);
        for (int at = 4 * spans.InnerLeft; at <= 4 * spans.InnerRight; at += 4) {
            const uchar b0 = from[at], b1 = from[at + 1], b2 = from[at + 2];
            const quint32 fourth = quint32(from[at + 3]) << 24;
            for (int n = 0; n < count; ++n) {
                const quint32 pixel =
                    looks[n].Wash[0][b0] | looks[n].Wash[1][b1] | looks[n].Wash[2][b2] | fourth;
                qToLittleEndian(pixel, rows[n] + at);
            }
        }
        tintRingRun(from, std::max(ringEnd, spans.InnerRight + 1), spans.Right + 1, v2);
    }
}

} // namespace

void HighlightLooks::TintEllipse(QImage& raster, int maxX, int maxY, float weight, TColor color,
                                 bool whiteCore)
{
    if (maxX < 1 || maxY < 1) return;
    QImage* rasters[] = {&raster};
    LookTint look;
    look.Weight = weight;
    if (whiteCore)
        TintLooks<1, 0>(raster, rasters, &look, maxX, maxY, color);
    else
        TintLooks<1, -1>(raster, rasters, &look, maxX, maxY, color);
}

void HighlightLooks::Build(QImage surface, TColor color, float restWeight, float activeWeight,
                           float openWeight)
{
    if (surface.format() != QImage::Format_RGB32)
        surface = surface.convertToFormat(QImage::Format_RGB32);
    if (surface.width() < 2 || surface.height() < 2) {
        m_looks[Active] = surface.copy();
        m_looks[Open] = surface.copy();
        m_looks[Rest] = std::move(surface);
        return;
    }
    // The resting look is tinted in the surface's own pixels: each pixel is read before it
    // is written. The other two start blank and are written row by row, the bytes outside
    // the ellipse copied, so no whole copy of the surface is made for them.
    for (const Look look : {Active, Open}) {
        m_looks[look] = QImage(surface.size(), QImage::Format_RGB32);
        if (m_looks[look].isNull()) {
            Clear();
            return;
        }
        m_looks[look].setDevicePixelRatio(surface.devicePixelRatio());
        m_looks[look].setDotsPerMeterX(surface.dotsPerMeterX());
        m_looks[look].setDotsPerMeterY(surface.dotsPerMeterY());
    }
    m_looks[Rest] = std::move(surface);
    const QImage& base = m_looks[Rest];
    QImage* rasters[] = {&m_looks[Rest], &m_looks[Active], &m_looks[Open]};
    LookTint looks[3];
    looks[Rest].Weight = restWeight;
    looks[Active].Weight = activeWeight;
    looks[Active].Blank = true;
    looks[Open].Weight = openWeight;
    looks[Open].Blank = true;
    TintLooks<3, Active>(base, rasters, looks, base.width() - 1, base.height() - 1, color);
}

void HighlightLooks::Clear()
{
    for (QImage& look : m_looks)
        look = QImage();
}
