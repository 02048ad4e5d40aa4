/*
 * Supplies the numeric core of the renderer: lattice noise, mask blurring, conversion to bytes and
 * the lighting of one surface point. Shading works on unbounded floats, so a highlight may push a
 * colour above 1; the clamp comes only at the final conversion. The lamp, camera and room are
 * constants in image coordinates, which makes the light change slightly across the picture.
 */
#include "Raster.h"

namespace assets {

float valueNoise(float x, float y, float cell, uint32_t salt)
{
    const float gx = x / cell, gy = y / cell;
    // Floor rather than a plain cast keeps cells even below zero: -0.5 belongs to cell -1 with
    // fraction 0.5.
    const float fx0 = std::floor(gx), fy0 = std::floor(gy);
    const int ix = int(fx0), iy = int(fy0);
    const float tx = smooth01(gx - fx0), ty = smooth01(gy - fy0);
    const float a = hashSigned(ix, iy, salt), b = hashSigned(ix + 1, iy, salt);
    const float c = hashSigned(ix, iy + 1, salt), d = hashSigned(ix + 1, iy + 1, salt);
    const float top = a + (b - a) * tx, bottom = c + (d - c) * tx;
    return top + (bottom - top) * ty;
}

static void boxPass(std::vector<float>& data, int count, int stride, int lines, int lineStride,
                    int radius, std::vector<float>& tmp)
{
    tmp.resize(size_t(count));
    const float norm = 1.0f / float(2 * radius + 1);
    for (int line = 0; line < lines; ++line) {
        float* base = data.data() + size_t(line) * size_t(lineStride);
        auto get = [&](int i) {
            return base[size_t(std::clamp(i, 0, count - 1)) * size_t(stride)];
        };
        float sum = 0;
        for (int i = -radius; i <= radius; ++i)
            sum += get(i);
        for (int i = 0; i < count; ++i) {
            tmp[size_t(i)] = sum * norm;
            sum += get(i + radius + 1) - get(i - radius);
        }
        for (int i = 0; i < count; ++i)
            base[size_t(i) * size_t(stride)] = tmp[size_t(i)];
    }
}

void blur(Mask& m, int radius)
{
    if (radius <= 0) return;
    std::vector<float> tmp;
    // Rows, then columns by swapping the strides. Three passes spread a value up to 3 * radius
    // pixels, which is the margin castShadow pads for.
    for (int pass = 0; pass < 3; ++pass) {
        boxPass(m.v, m.width, 1, m.height, m.width, radius, tmp);
        boxPass(m.v, m.height, m.width, m.width, 1, radius, tmp);
    }
}

std::vector<uint8_t> Raster::toRgb8() const
{
    std::vector<uint8_t> out;
    out.reserve(px.size() * 3);
    auto byte = [](float v) { return uint8_t(int(clamp01(v) * 255.0f + 0.5f)); };
    for (const Rgb& p : px) {
        out.push_back(byte(p.r));
        out.push_back(byte(p.g));
        out.push_back(byte(p.b));
    }
    return out;
}

namespace {

struct Vec3 {
    float x, y, z;
};
// Has no guard for a zero vector; callers here pass a positive z.
Vec3 normalised(Vec3 v)
{
    const float len = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    return {v.x / len, v.y / len, v.z / len};
}
float dot(Vec3 a, Vec3 b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

constexpr Vec3 lampPosition{-180.0f, -260.0f, 760.0f};
constexpr Vec3 cameraPosition{300.0f, 255.0f, 1100.0f};

// How bright the room is in a direction: a large soft window up-left, a pale ceiling, a darker
// floor and walls.
float room(Vec3 r)
{
    const Vec3 window = normalised({-0.50f, -0.55f, 0.67f});
    const float s = dot(r, window);
    // The window's glow begins at a cosine of 0.62 and is full at 0.92.
    const float windowLight = smooth01((s - 0.62f) / 0.30f);
    const float ceiling = clamp01(r.z);
    const float band =
        smooth01((r.x + 0.15f) / 0.25f) * smooth01((0.55f - r.x) / 0.25f) * clamp01(r.z * 1.5f);
    return 0.16f + 0.30f * ceiling * ceiling + 0.85f * windowLight + 0.20f * band;
}

} // namespace

Rgb shadeSurface(const Material& m, const SurfacePoint& p)
{
    const Vec3 n = normalised({p.nx, p.ny, 1.0f});
    const Vec3 l = normalised({lampPosition.x - p.x, lampPosition.y - p.y, lampPosition.z});
    const Vec3 v = normalised({cameraPosition.x - p.x, cameraPosition.y - p.y, cameraPosition.z});
    const float diffuse = std::max(0.0f, dot(n, l));
    const Vec3 h = normalised({l.x + v.x, l.y + v.y, l.z + v.z});
    float peak = std::max(0.0f, dot(n, h));
    // Each squaring doubles the exponent, so shininess 4 gives the 16th power.
    for (int i = 0; i < m.shininess; ++i)
        peak *= peak;

    Rgb plastic = m.base * (0.28f + 0.72f * diffuse / 0.72f);
    Rgb color = plastic;
    const float nv = dot(n, v);
    // The view direction mirrored about the normal, used to look up the room.
    const Vec3 r{2 * nv * n.x - v.x, 2 * nv * n.y - v.y, 2 * nv * n.z - v.z};
    if (m.metal > 0) color = mix(plastic, m.base * (room(r) * 1.25f), m.metal);
    if (m.gloss > 0) color = color + grey(room(r) * m.gloss);
    const Rgb highlight = mix(Rgb{1, 1, 1}, m.base, 0.4f * m.metal);
    color = color + highlight * (m.glint * peak);
    if (m.grain > 0) {
        const int gx = int(std::floor(p.x)), gy = int(std::floor(p.y));
        color = color * (1.0f + m.grain * hashSigned(gx, gy, p.salt));
    }
    return color;
}

} // namespace assets
