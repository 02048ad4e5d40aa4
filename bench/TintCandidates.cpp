/*
 * Blends a colour in place into an image of four-byte pixels, as an elliptical ring around a faint
 * wash, over columns 0 to maxX and rows 0 to maxY inclusive. Tint holds the constants of one call
 * and the arithmetic for one pixel. Sse2 repeats that arithmetic on four pixels at a time and
 * leaves the end of each row to Tint, or all pixels where SSE2 is not available. The two versions
 * mirror each other step by step, float for the shape and double for the blend, so a change to one
 * must be made in the other. Both maxX and maxY are divisors and must be above zero.
 */
#include "TintCandidates.h"

#include <cmath>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// The reference compares the float d2 with the double 0.5929. For a float d2 that is the
// same as d2 < WashBound, the least float not below 0.5929; a float compare can use it.
const float WashBound = [] {
    const float nearest = 0.5929f;
    // If the nearest float lies below 0.5929, it passes the double comparison but would fail "less
    // than itself", so the bound moves up one float.
    return double(nearest) < 0.5929 ? std::nextafter(nearest, 1.0f) : nearest;
}();

// The nearest integer, halves to even, in the current rounding mode as nearbyint.
inline int RoundEven(double value)
{
#if defined(__SSE2__)
    return _mm_cvtsd_si32(_mm_set_sd(value));
#else
    return int(std::nearbyint(value));
#endif
}

struct Tint {
    // Sx and Sy map pixel indices to -1..1: with maxX 100, Sx is 0.02, so x = 0, 50 and 100 give
    // -1, 0 and 1.
    float Sx, Sy, Weight;
    // Matches the byte order within a pixel, so one index serves both; the TColor 0x00804020 gives
    // 128, 64, 32.
    double Colour[3]; // blue, green, red
    bool WhiteCore;

    Tint(int maxX, int maxY, float weight, TColor color, bool whiteCore)
        : Sx(2.0f / static_cast<float>(maxX))
        , Sy(2.0f / static_cast<float>(maxY))
        , Weight(weight)
        , Colour{double((color >> 16) & 0xFF), double((color >> 8) & 0xFF), double(color & 0xFF)}
        , WhiteCore(whiteCore)
    {
    }

    void Pixel(uchar* pixel, int x, float v2) const
    {
        const float u = static_cast<float>(x) * Sx - 1.0f;
        const float d2 = u * u + v2;
        // On or beyond the ellipse's edge the pixel keeps all four bytes.
        if (d2 >= 1.0f) return;
        float a;
        if (d2 < 0.5929) {
            a = 0.16f;
        } else {
            // The ring peaks at 1 where d is 0.875 and falls to 0 at d = 1. At the inner limit, d
            // = 0.77, it is 1 - 0.105 × 8 = 0.16, which meets the wash without a step.
            const float d = std::sqrt(d2);
            a = 1.0f - std::fabs(d - 0.875f) * 8.0f;
            // Doubling makes the ring reach full colour early; past that the pixel turns white and
            // the colour fades again. A ring value of 0.75 becomes 1.5, so white is blended with a
            // = 0.5, and the crest itself stays pure white.
            if (WhiteCore) {
                a = 2.0f * a;
                if (a > 1.0f) {
                    pixel[0] = pixel[1] = pixel[2] = 255;
                    pixel[3] = 0;
                    a = 2.0f - a;
                }
            }
        }
        const float l = a * Weight;
        const float m = 1.0f - l;
        for (int c = 0; c < 3; ++c)
            pixel[c] =
                static_cast<uchar>(RoundEven(double(pixel[c]) * double(m) + Colour[c] * double(l)));
    }

    float RowV2(int y) const
    {
        const float v = static_cast<float>(y) * Sy - 1.0f;
        return v * v;
    }
};

#if defined(__SSE2__)

// The blend of one channel for four pixels: base × m + colour × l in double, rounded.
inline __m128i Blend(__m128i base, __m128d mLow, __m128d mHigh, __m128d lColourLow,
                     __m128d lColourHigh)
{
    // The conversion to double takes only the two low integers, so the shuffle below brings the
    // upper pair down for the second half.
    const __m128d low = _mm_add_pd(_mm_mul_pd(_mm_cvtepi32_pd(base), mLow), lColourLow);
    const __m128d high = _mm_add_pd(
        _mm_mul_pd(_mm_cvtepi32_pd(_mm_shuffle_epi32(base, _MM_SHUFFLE(1, 0, 3, 2))), mHigh),
        lColourHigh);
    return _mm_unpacklo_epi64(_mm_cvtpd_epi32(low), _mm_cvtpd_epi32(high));
}

inline __m128 Select(__m128 mask, __m128 yes, __m128 no)
{
    // Each mask lane must be all ones or all zeros, as comparisons produce; this picks per lane
    // without a branch.
    return _mm_or_ps(_mm_and_ps(mask, yes), _mm_andnot_ps(mask, no));
}

inline __m128i Select(__m128i mask, __m128i yes, __m128i no)
{
    return _mm_or_si128(_mm_and_si128(mask, yes), _mm_andnot_si128(mask, no));
}

#endif

} // namespace

void TintCandidates::Sse2(QImage& raster, int maxX, int maxY, float weight, TColor color,
                          bool whiteCore)
{
    const Tint tint(maxX, maxY, weight, color, whiteCore);
#if !defined(__SSE2__)
    for (int y = 0; y <= maxY; ++y) {
        uchar* pixel = raster.scanLine(y);
        const float v2 = tint.RowV2(y);
        for (int x = 0; x <= maxX; ++x, pixel += 4)
            tint.Pixel(pixel, x, v2);
    }
#else
    const __m128 sx = _mm_set1_ps(tint.Sx), weights = _mm_set1_ps(weight);
    const __m128 one = _mm_set1_ps(1.0f), two = _mm_set1_ps(2.0f), eight = _mm_set1_ps(8.0f);
    const __m128 crest = _mm_set1_ps(0.875f), wash = _mm_set1_ps(0.16f);
    const __m128 washBound = _mm_set1_ps(WashBound);
    // Clearing the sign bit gives the absolute value, as fabs does in the scalar version.
    const __m128 absMask = _mm_castsi128_ps(_mm_set1_epi32(0x7fffffff));
    const __m128 coreMask = whiteCore ? _mm_castsi128_ps(_mm_set1_epi32(-1)) : _mm_setzero_ps();
    const __m128i byteMask = _mm_set1_epi32(0xff);
    const __m128i white = _mm_set1_epi32(0x00ffffff);
    const __m128i step = _mm_set1_epi32(4);
    for (int y = 0; y <= maxY; ++y) {
        uchar* row = raster.scanLine(y);
        const float v2Scalar = tint.RowV2(y);
        const __m128 v2 = _mm_set1_ps(v2Scalar);
        __m128i xs = _mm_setr_epi32(0, 1, 2, 3);
        int x = 0;
        // Only whole blocks of four: with maxX = 9, blocks start at 0 and 4, and pixels 8 and 9
        // are left over.
        for (; x + 3 <= maxX; x += 4, xs = _mm_add_epi32(xs, step)) {
            const __m128 u = _mm_sub_ps(_mm_mul_ps(_mm_cvtepi32_ps(xs), sx), one);
            const __m128 d2 = _mm_add_ps(_mm_mul_ps(u, u), v2);
            const __m128 inside = _mm_cmplt_ps(d2, one);
            if (_mm_movemask_ps(inside) == 0) continue;
            const __m128 inWash = _mm_cmplt_ps(d2, washBound);
            const __m128 d = _mm_sqrt_ps(d2);
            const __m128 ring =
                _mm_sub_ps(one, _mm_mul_ps(_mm_and_ps(_mm_sub_ps(d, crest), absMask), eight));
            const __m128 doubled = _mm_mul_ps(two, ring);
            const __m128 isWhite =
                _mm_and_ps(_mm_andnot_ps(inWash, coreMask), _mm_cmpgt_ps(doubled, one));
            const __m128 cored = Select(isWhite, _mm_sub_ps(two, doubled), doubled);
            // All cases are computed for every lane and chosen here in the scalar order: wash
            // first, then white core, then plain ring.
            const __m128 a = Select(inWash, wash, Select(coreMask, cored, ring));
            const __m128 l = _mm_mul_ps(a, weights);
            const __m128 m = _mm_sub_ps(one, l);

            auto* at = reinterpret_cast<__m128i*>(row + 4 * x);
            const __m128i pixels = _mm_loadu_si128(at);
            // White has to replace the old pixel before the blend, because the colour is mixed
            // over it.
            const __m128i base = Select(_mm_castps_si128(isWhite), white, pixels);
            const __m128d mLow = _mm_cvtps_pd(m), mHigh = _mm_cvtps_pd(_mm_movehl_ps(m, m));
            const __m128d lLow = _mm_cvtps_pd(l), lHigh = _mm_cvtps_pd(_mm_movehl_ps(l, l));
            // The fourth byte is not blended: it is zero in white lanes and unchanged in the
            // others.
            __m128i result = _mm_andnot_si128(_mm_set1_epi32(0x00ffffff), base);
            for (int c = 0; c < 3; ++c) {
                const __m128d colour = _mm_set1_pd(tint.Colour[c]);
                const __m128i channel = _mm_and_si128(_mm_srli_epi32(base, 8 * c), byteMask);
                const __m128i blended = Blend(channel, mLow, mHigh, _mm_mul_pd(colour, lLow),
                                              _mm_mul_pd(colour, lHigh));
                // The channels are joined without clamping, so each blended value must lie in
                // 0..255, which holds for weights from 0 to 1; a larger value would spill into the
                // next channel.
                result = _mm_or_si128(result, _mm_slli_epi32(blended, 8 * c));
            }
            // The whole block is stored, so lanes outside the ellipse get their original pixels
            // back.
            _mm_storeu_si128(at, Select(_mm_castps_si128(inside), result, pixels));
        }
        // At most three pixels remain; a full block here would reach past maxX.
        for (; x <= maxX; ++x)
            tint.Pixel(row + 4 * x, x, v2Scalar);
    }
#endif
}
