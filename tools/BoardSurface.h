// The work mat, the bare board under its glossy solder mask, the mounting holes, and the
// silkscreen ink laid on top.
#pragma once

#include "BoardCanvas.h"
#include "Raster.h"

namespace assets {

// A matte grey mat lit from the upper left, with the board's shadow on it.
void paintBackground(Raster& img);
// Fills the copper pour round what the traces and pads keep out, then paints the mask over
// it: copper shows through as relief, the glass weave faintly where there is none.
void paintBoardSurface(BoardCanvas& board);
void paintMountingHoles(BoardCanvas& board);
void compositeSilk(BoardCanvas& board);

} // namespace assets
