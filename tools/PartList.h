// The parts placed on the board, each able to draw itself in every phase of the painting.
#pragma once

#include "BoardCanvas.h"
#include "Raster.h"

#include <functional>
#include <vector>

namespace assets {

// Every part's copper is laid before the pour, every part's pads before any silkscreen, and
// the bodies last.
enum class Phase { Copper, Pads, Silk, Body };

class PartList {
public:
    explicit PartList(BoardCanvas& canvas);

    // What the parts draw on.
    BoardCanvas& canvas() { return m_canvas; }

    // A part standing `height` above the board; taller bodies are drawn later so their shadows
    // fall across lower ones.
    void add(float height, std::function<void(Phase)> draw);
    // Keeps stitching vias out of the area round a part.
    void occupy(float cx, float cy, float hw, float hh);
    const std::vector<Box>& occupied() const { return m_occupied; }

    // Copper, pads and silkscreen in the order the parts were placed.
    void draw(Phase phase);
    void drawBodies();

private:
    struct Part {
        float height;
        std::function<void(Phase)> draw;
    };

    BoardCanvas& m_canvas;
    std::vector<Part> m_parts;
    std::vector<Box> m_occupied;
};

} // namespace assets
