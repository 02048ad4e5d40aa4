// The top-view photograph of the USB-ZQ12-08 board, painted from geometry.
#pragma once

#include "Raster.h"

#include <cstdint>

namespace assets {

class BoardCanvas;
class PartList;

constexpr int photoWidth = 600;
constexpr int photoHeight = 510;

// Places on the photograph where the board's highlighted features lie (x, y, width, height).
struct FeatureRect {
    int x, y, w, h;
};
constexpr FeatureRect featureRects[] = {
    {25, 275, 55, 33},   // power jumper
    {16, 191, 87, 72},   // USB type B socket
    {8, 377, 79, 53},    // DC input jack
    {21, 98, 65, 25},    // LED
    {34, 130, 51, 26},   // alternate USB connector
    {496, 72, 105, 369}, // 68-pin connector
};

// What sets one board's photograph apart. The painting around these steps, and its
// order, is the same for every board.
struct PhotoRecipe {
    uint64_t seed; // one stream for everything random on the board
    void (*placeParts)(PartList& parts);
    void (*routeTraces)(BoardCanvas& board);
    void (*printLegend)(BoardCanvas& board);
};

Raster paintPhoto(const PhotoRecipe& recipe);

Raster paintBoardPhoto();

} // namespace assets
