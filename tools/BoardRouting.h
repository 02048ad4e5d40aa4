// The copper that joins the parts: signal and power traces, vias, and ground stitching.
#pragma once

#include "BoardCanvas.h"
#include "Raster.h"

#include <vector>

namespace assets {

void routeTraces(BoardCanvas& board);
// Ground vias on a loose, jittered grid wherever no part, pad or trace is near. Runs after
// every part has laid its copper, as it needs the keep-outs.
void addStitchingVias(BoardCanvas& board, const std::vector<Box>& occupied, Pcg32& rng);

} // namespace assets
