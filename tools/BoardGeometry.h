// Where the board lies on the photograph, and the places more than one stage of the painting
// needs.
#pragma once

#include "Raster.h"
#include "Shapes.h"

namespace assets {

// Board outline on the photograph.
constexpr float boardX0 = 24, boardY0 = 16, boardX1 = 590, boardY1 = 496, boardRadius = 9;
constexpr float boardCx = (boardX0 + boardX1) / 2, boardCy = (boardY0 + boardY1) / 2;
constexpr float boardHw = (boardX1 - boardX0) / 2, boardHh = (boardY1 - boardY0) / 2;

inline float sdBoard(float x, float y)
{
    return sdRoundBox(x, y, boardCx, boardCy, boardHw, boardHh, boardRadius);
}

constexpr Pt mountingHoles[] = {{42, 34}, {572, 34}, {42, 478}, {572, 478}};
constexpr float holeRadius = 7.5f, holeRingRadius = 12.0f;

// The power LED, whose light also falls on the board round it.
constexpr Pt ledCentre{42.5f, 110.5f};

} // namespace assets
