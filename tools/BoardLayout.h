// Where every part sits on the board, and the board's own silkscreen legend.
#pragma once

#include "BoardCanvas.h"
#include "PartList.h"

namespace assets {

void placeParts(PartList& parts);
// Maker, board name, revision and the box they stand in.
void printBoardLegend(BoardCanvas& board);

} // namespace assets
