/*
 * Measures signed distance from a point by arithmetic alone, keeping nothing between calls; both
 * functions take the root last.
 */
#include "Shapes.h"

#include "Raster.h"

namespace assets {

float sdPolygon(const std::vector<Pt>& v, float px, float py)
{
    // v needs at least one vertex, and neighbouring vertices must differ because t divides by the
    // squared edge length.
    float d = (px - v[0].x) * (px - v[0].x) + (py - v[0].y) * (py - v[0].y);
    float s = 1;
    for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
        const float ex = v[j].x - v[i].x, ey = v[j].y - v[i].y;
        const float wx = px - v[i].x, wy = py - v[i].y;
        const float t = clamp01((wx * ex + wy * ey) / (ex * ex + ey * ey));
        const float bx = wx - ex * t, by = wy - ey * t;
        d = std::min(d, bx * bx + by * by);
        const bool c1 = py >= v[i].y;
        const bool c2 = py < v[j].y;
        const bool c3 = ex * wy > ey * wx;
        // The half-open row test counts a vertex shared by two edges once.
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * std::sqrt(d);
}

float sdHexagon(float px, float py, float cx, float cy, float r)
{
    const float kx = -0.866025404f, ky = 0.5f, kz = 0.577350269f;
    float x = std::fabs(px - cx), y = std::fabs(py - cy);
    // Folds the slanted sides onto the top one: with r = 10, corner (11.55, 0) lands on (-5.77,
    // 10).
    const float k = 2.0f * std::min(kx * x + ky * y, 0.0f);
    x -= k * kx;
    y -= k * ky;
    x -= std::clamp(x, -kz * r, kz * r);
    y -= r;
    const float len = length2(x, y);
    return y < 0 ? -len : len;
}

} // namespace assets
