/*
 * Paints a board's photograph in layers and writes preview pictures of the finished JPEG. The
 * recipe's steps fill the part list and the canvas first; then mat, board, pads, silkscreen, part
 * bodies and camera effects go on the image, each over the ones before.
 */
#include "BoardPhoto.h"

#include "BoardCanvas.h"
#include "BoardLayout.h"
#include "BoardRouting.h"
#include "BoardSurface.h"
#include "CameraFinish.h"
#include "PartList.h"

namespace assets {

Raster paintPhoto(const PhotoRecipe& recipe)
{
    BoardCanvas board;
    PartList parts(board);
    // Drawn in this order, so the picture comes out the same on every run.
    Pcg32 rng{recipe.seed};

    recipe.placeParts(parts);
    recipe.routeTraces(board);
    parts.draw(Phase::Copper);
    // Must come before paintBoardSurface, which adds the pour to the copper mask that this step
    // searches for free spots, and which paints the vias' holes.
    addStitchingVias(board, parts.occupied(), rng);

    paintBackground(board.image());
    paintBoardSurface(board);
    paintMountingHoles(board);
    parts.draw(Phase::Pads);
    recipe.printLegend(board);
    parts.draw(Phase::Silk);
    compositeSilk(board);

    parts.drawBodies();
    paintLedGlow(board.image());
    paintDust(board.image(), rng);
    finishLikeACamera(board.image());
    return board.image();
}

Raster paintBoardPhoto()
{
    return paintPhoto({20190614, placeParts, routeTraces, printBoardLegend});
}

void writePhotoPreviews(const std::string& dir, const Bytes& jpeg,
                        std::span<const FeatureRect> features)
{
    int w = 0, h = 0;
    std::vector<uint8_t> rgb = decodeJpeg(jpeg, w, h);
    writeFile(dir + "/board.png", encodePng(rgb, w, h));
    for (const FeatureRect& r : features)
        for (int y = r.y; y < r.y + r.h; ++y)
            for (int x = r.x; x < r.x + r.w; ++x) {
                const bool edge = x == r.x || y == r.y || x == r.x + r.w - 1 || y == r.y + r.h - 1;
                // Clips outlines that run off the right or bottom: the 68-pin connector's right
                // edge falls at 496 + 105 - 1 = 600, one past the last column. A rectangle's x and
                // y must not be negative.
                if (!edge || x >= w || y >= h) continue;
                uint8_t* p = &rgb[(size_t(y) * size_t(w) + size_t(x)) * 3];
                p[0] = 255;
                p[1] = 40;
                p[2] = 200;
            }
    writeFile(dir + "/board-rects.png", encodePng(rgb, w, h));
}

} // namespace assets
