// What the photograph shows that is not the board's drawing: the LED's light on its
// surroundings, dust, and the camera's own marks (lens softness, vignette, sensor noise,
// white balance).
#pragma once

#include "Raster.h"

namespace assets {

void paintLedGlow(Raster& img);
// Specks and a few fibres scattered over the board.
void paintDust(Raster& img, Pcg32& rng);
void finishLikeACamera(Raster& img);

} // namespace assets
