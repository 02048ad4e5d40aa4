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

} // namespace assets
