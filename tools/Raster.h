// Floating-point drawing surface for the asset generator.
//
// Everything here must give the same bits on every machine: only + - * / and sqrt are used on
// floats (all correctly rounded in IEEE arithmetic), random numbers come from our own integer
// generator, and the target is built with floating-point contraction switched off.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace assets {

struct Rgb {
    float r = 0, g = 0, b = 0;
};

inline Rgb operator+(Rgb a, Rgb b)
{
    return {a.r + b.r, a.g + b.g, a.b + b.b};
}
inline Rgb operator-(Rgb a, Rgb b)
{
    return {a.r - b.r, a.g - b.g, a.b - b.b};
}
inline Rgb operator*(Rgb a, float k)
{
    return {a.r * k, a.g * k, a.b * k};
}
inline Rgb operator*(Rgb a, Rgb b)
{
    return {a.r * b.r, a.g * b.g, a.b * b.b};
}
inline Rgb mix(Rgb a, Rgb b, float t)
{
    return a + (b - a) * t;
}
inline Rgb grey(float v)
{
    return {v, v, v};
}

inline float clamp01(float v)
{
    return v < 0 ? 0 : (v > 1 ? 1 : v);
}
inline float smooth01(float t)
{
    t = clamp01(t);
    return t * t * (3 - 2 * t);
}
inline float length2(float x, float y)
{
    return std::sqrt(x * x + y * y);
}

// 32-bit permuted congruential generator with a fixed stream.
class Pcg32 {
public:
    explicit Pcg32(uint64_t seed)
    {
        next();
        m_state += seed;
        next();
    }
    uint32_t next()
    {
        const uint64_t old = m_state;
        m_state = old * 6364136223846793005ULL + 1442695040888963407ULL;
        const auto xorShifted = uint32_t(((old >> 18u) ^ old) >> 27u);
        const auto rot = uint32_t(old >> 59u);
        return (xorShifted >> rot) | (xorShifted << ((32 - rot) & 31));
    }
    // Uniform in [0, 1).
    float uniform() { return float(next() >> 8) * (1.0f / 16777216.0f); }
    float range(float lo, float hi) { return lo + (hi - lo) * uniform(); }

private:
    uint64_t m_state = 0;
};

// Stateless hash of a lattice point, so that noise does not depend on drawing order.
inline uint32_t hash3(int x, int y, uint32_t salt)
{
    uint32_t h = uint32_t(x) * 0x8da6b343u ^ uint32_t(y) * 0xd8163841u ^ salt * 0xcb1ab31fu;
    h ^= h >> 16;
    h *= 0x7feb352du;
    h ^= h >> 15;
    h *= 0x846ca68bu;
    h ^= h >> 16;
    return h;
}
// Uniform in [-1, 1].
inline float hashSigned(int x, int y, uint32_t salt)
{
    return float(hash3(x, y, salt) >> 8) * (2.0f / 16777215.0f) - 1.0f;
}
// Smoothly interpolated lattice noise in [-1, 1] with the given cell size.
float valueNoise(float x, float y, float cell, uint32_t salt);

// Single-channel float image, used for coverage and shadow masks.
struct Mask {
    int width = 0, height = 0;
    std::vector<float> v;
    Mask() = default;
    Mask(int w, int h)
        : width(w)
        , height(h)
        , v(size_t(w) * size_t(h), 0.0f)
    {
    }
    float& at(int x, int y) { return v[size_t(y) * size_t(width) + size_t(x)]; }
    float at(int x, int y) const { return v[size_t(y) * size_t(width) + size_t(x)]; }
    float sample(int x, int y) const
    {
        x = std::clamp(x, 0, width - 1);
        y = std::clamp(y, 0, height - 1);
        return at(x, y);
    }
};
// Three passes of a box blur, close to a Gaussian of the given radius.
void blur(Mask& m, int radius);

struct Raster {
    int width = 0, height = 0;
    std::vector<Rgb> px;
    Raster(int w, int h, Rgb fill = {})
        : width(w)
        , height(h)
        , px(size_t(w) * size_t(h), fill)
    {
    }
    Rgb& at(int x, int y) { return px[size_t(y) * size_t(width) + size_t(x)]; }
    const Rgb& at(int x, int y) const { return px[size_t(y) * size_t(width) + size_t(x)]; }
    // 8-bit interleaved RGB rows, top row first.
    std::vector<uint8_t> toRgb8() const;
};

struct Box {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0; // x1, y1 exclusive
};
inline Box boxAround(float cx, float cy, float hw, float hh, float margin = 2)
{
    return {int(std::floor(cx - hw - margin)), int(std::floor(cy - hh - margin)),
            int(std::ceil(cx + hw + margin)) + 1, int(std::ceil(cy + hh + margin)) + 1};
}

// Signed distances (negative inside) of the shapes the photograph is built from.
inline float sdRoundBox(float px, float py, float cx, float cy, float hw, float hh, float r)
{
    const float qx = std::fabs(px - cx) - (hw - r);
    const float qy = std::fabs(py - cy) - (hh - r);
    const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    return length2(ox, oy) + std::min(std::max(qx, qy), 0.0f) - r;
}
inline float sdCircle(float px, float py, float cx, float cy, float r)
{
    return length2(px - cx, py - cy) - r;
}
inline float sdSegment(float px, float py, float ax, float ay, float bx, float by, float r)
{
    const float dx = bx - ax, dy = by - ay;
    const float len2 = dx * dx + dy * dy;
    float t = len2 > 0 ? ((px - ax) * dx + (py - ay) * dy) / len2 : 0.0f;
    t = clamp01(t);
    return length2(px - ax - dx * t, py - ay - dy * t) - r;
}

// Coverage of a pixel by a shape whose signed distance at the pixel centre is d.
inline float coverage(float d)
{
    return clamp01(0.5f - d);
}

// Fills every pixel of box that the shape covers with the colour shade(x, y, d) returns,
// blended by coverage and opacity.
template <class Sdf, class Shade>
void fillShape(Raster& img, Box box, Sdf sdf, Shade shade, float opacity = 1.0f)
{
    box.x0 = std::max(box.x0, 0);
    box.y0 = std::max(box.y0, 0);
    box.x1 = std::min(box.x1, img.width);
    box.y1 = std::min(box.y1, img.height);
    for (int y = box.y0; y < box.y1; ++y)
        for (int x = box.x0; x < box.x1; ++x) {
            const float fx = float(x) + 0.5f, fy = float(y) + 0.5f;
            const float d = sdf(fx, fy);
            const float c = coverage(d) * opacity;
            if (c <= 0) continue;
            Rgb& dst = img.at(x, y);
            dst = mix(dst, shade(fx, fy, d), c);
        }
}

// Darkens what lies under a raised object: its footprint, moved away from the light by an
// amount that grows with the object's height and softened the same way.
template <class Sdf>
void castShadow(Raster& img, Box box, Sdf sdf, float height, float opacity = 0.6f)
{
    const float ox = height * 0.42f, oy = height * 0.52f;
    const int radius = 1 + int(height * 0.30f);
    const int pad = 3 * radius + 2;
    const int x0 = box.x0 - pad, y0 = box.y0 - pad;
    const int w = (box.x1 - box.x0) + 2 * pad + int(ox) + 2;
    const int h = (box.y1 - box.y0) + 2 * pad + int(oy) + 2;
    Mask m(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            m.at(x, y) = coverage(sdf(float(x0 + x) + 0.5f - ox, float(y0 + y) + 0.5f - oy));
    blur(m, radius);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int ix = x0 + x, iy = y0 + y;
            if (ix < 0 || iy < 0 || ix >= img.width || iy >= img.height) continue;
            img.at(ix, iy) = img.at(ix, iy) * (1.0f - opacity * m.at(x, y));
        }
}

// Surface lighting: a lamp above the upper left and the camera straight above the middle.
struct Material {
    Rgb base;
    float glint = 0.2f; // strength of the lamp's highlight
    int shininess = 4;  // the highlight is (n.h)^(2^shininess)
    float metal = 0.0f; // 0 plastic, 1 mirror-like metal reflecting the room
    float grain = 0.0f; // per-pixel roughness of the colour
    float gloss = 0.0f; // clear-coat reflection of the room on top of the colour
};

struct SurfacePoint {
    float x, y;    // image position
    float nx, ny;  // normal tilt (z is 1 before normalising)
    uint32_t salt; // noise stream of the surface
};

Rgb shadeSurface(const Material& m, const SurfacePoint& p);

// Fills a shape as a raised solid whose rim is rounded over `bevel` pixels; `bulge` is the
// slope at the very rim. Interior points may be tilted further by tiltFn(x, y, &nx, &ny).
template <class Sdf>
void fillSolid(Raster& img, Box box, Sdf sdf, const Material& mat, float bevel, float bulge,
               uint32_t salt)
{
    auto shade = [&](float x, float y, float d) {
        float nx = 0, ny = 0;
        const float t = -d / bevel;
        if (t < 1.0f) {
            const float e = 0.35f;
            const float gx = (sdf(x + e, y) - sdf(x - e, y)) / (2 * e);
            const float gy = (sdf(x, y + e) - sdf(x, y - e)) / (2 * e);
            const float s = bulge * (1.0f - clamp01(t));
            nx = gx * s;
            ny = gy * s;
        }
        return shadeSurface(mat, {x, y, nx, ny, salt});
    };
    fillShape(img, box, sdf, shade);
}

} // namespace assets
