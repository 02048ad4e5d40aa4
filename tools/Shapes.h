// Signed distances (negative inside) of the shapes Raster.h does not have: polygons for the
// stamped outlines of sockets and shells, hexagons for standoffs.
#pragma once

#include <vector>

namespace assets {

struct Pt {
    float x, y;
};

// Exact for a convex or concave polygon.
float sdPolygon(const std::vector<Pt>& v, float px, float py);
// A hexagon with flat top and bottom sides, r from its centre to each side.
float sdHexagon(float px, float py, float cx, float cy, float r);

} // namespace assets
