#include "BoardPhoto.h"

#include "BoardCanvas.h"
#include "BoardLayout.h"
#include "BoardRouting.h"
#include "BoardSurface.h"
#include "CameraFinish.h"
#include "PartList.h"

namespace assets {

Raster paintBoardPhoto()
{
    BoardCanvas board;
    PartList parts(board);
    // One stream for everything random on the board, drawn in this order, so the picture
    // comes out the same on every run.
    Pcg32 rng{20190614};

    placeParts(parts);
    routeTraces(board);
    parts.draw(Phase::Copper);
    addStitchingVias(board, parts.occupied(), rng);

    paintBackground(board.image());
    paintBoardSurface(board);
    paintMountingHoles(board);
    parts.draw(Phase::Pads);
    printBoardLegend(board);
    parts.draw(Phase::Silk);
    compositeSilk(board);

    parts.drawBodies();
    paintLedGlow(board.image());
    paintDust(board.image(), rng);
    finishLikeACamera(board.image());
    return board.image();
}

} // namespace assets
