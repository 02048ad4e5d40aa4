// The layers the board is painted on, and the primitives that draw on them: copper traces and
// vias, exposed pads, silkscreen, printed markings and raised solids.
#pragma once

#include "BoardMaterials.h"
#include "Raster.h"
#include "Shapes.h"

#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <vector>

namespace assets {

class BoardCanvas {
public:
    BoardCanvas();

    // The photograph itself.
    Raster& image() { return m_image; }
    // Copper under the solder mask, 0..1.
    Mask& copper() { return m_copper; }
    // Where the copper pour must leave bare board.
    const Mask& keepout() const { return m_keepout; }
    // Silkscreen ink, 0..1.
    const Mask& silk() const { return m_silk; }
    const std::vector<Pt>& vias() const { return m_vias; }

    // Copper
    void trace(std::initializer_list<Pt> points, float width);
    void via(float x, float y, float r = 3.6f);
    void padKeepout(float cx, float cy, float hw, float hh);

    // Silkscreen
    void silkLine(Pt a, Pt b, float w = 1.3f);
    void silkRect(float x0, float y0, float x1, float y1, float w = 1.3f);
    void silkCircle(float cx, float cy, float r, float w = 1.3f);
    void silkDot(float cx, float cy, float r);
    void silkText(std::string_view text, float x, float y, float cell = 1.0f, bool centred = false);

    // On the photograph
    void pad(float cx, float cy, float hw, float hh, const Material& m = tin, float r = 0.8f);
    void inkText(std::string_view text, float x, float y, float cell, Rgb color, float alpha);

    template <class Sdf, class Shade>
    void fillShape(Box box, Sdf sdf, Shade shade, float opacity = 1.0f)
    {
        assets::fillShape(m_image, box, sdf, shade, opacity);
    }
    template <class Sdf> void castShadow(Box box, Sdf sdf, float height, float opacity = 0.6f)
    {
        assets::castShadow(m_image, box, sdf, height, opacity);
    }
    // Every solid gets a noise stream of its own, in the order they are drawn.
    template <class Sdf>
    void fillSolid(Box box, Sdf sdf, const Material& m, float bevel, float bulge)
    {
        assets::fillSolid(m_image, box, sdf, m, bevel, bulge, m_nextSalt++);
    }
    // A solid standing `height` above the board, with its shadow.
    template <class Sdf>
    void solid(Box box, Sdf sdf, const Material& m, float height, float bevel, float bulge,
               float shadow = 0.6f)
    {
        if (height > 0) castShadow(box, sdf, height, shadow);
        fillSolid(box, sdf, m, bevel, bulge);
    }

private:
    void traceSeg(Pt a, Pt b, float width);
    // Visits the pixels of box that lie on the photograph, row by row.
    template <class Visit> void forEachPixel(Box box, Visit visit) const;

    Raster m_image;
    Mask m_copper;
    Mask m_keepout;
    Mask m_silk;
    std::vector<Pt> m_vias;
    uint32_t m_nextSalt = 1;
};

} // namespace assets
