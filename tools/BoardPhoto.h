// The top-view photograph of the USB-ZQ12-08 board, painted from geometry.
#pragma once

#include "ImageFiles.h"
#include "Raster.h"

#include <cstdint>
#include <span>
#include <string>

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

// Writes the previews of a board's photograph into dir: board.png, and board-rects.png with
// the places of its highlighted features outlined.
void writePhotoPreviews(const std::string& dir, const Bytes& jpeg,
                        std::span<const FeatureRect> features);

Raster paintBoardPhoto();

} // namespace assets
