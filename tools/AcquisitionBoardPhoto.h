// The top-view photograph of the AT-ZQ12-DAQ data-acquisition card, painted from geometry on
// the same canvas, at the same size and with the same part libraries as the other boards'.
#pragma once

#include "BoardPhoto.h"
#include "Raster.h"

namespace assets {

// Places on the photograph where the acquisition card's highlighted features lie.
constexpr FeatureRect acquisitionFeatureRects[] = {
    // SW1: 8-way DIP switch block, the card's base address: a red body, eight white levers,
    // "ON" legend with an arrow at one long side and position numbers 1..8 along the other,
    // silkscreen "SW1" and "ADDRESS" beside it
    {170, 400, 130, 50},
    // JP1: two-pin header, cap fitted (a black cap over both pins), silkscreen "INT" and "JP1"
    {340, 300, 40, 40},
    // JP2: two-pin header, bare pins (no cap), silkscreen "TERM" and "JP2"
    {400, 300, 40, 40},
    // JP3: three-pin range header, as the calibration board's (5V / 10V), cap on one pair
    {150, 300, 66, 30},
    // SW2: 10-position rotary switch (round body, a slotted arrow rotor, 0-9 printed round it),
    // silkscreen "GAIN" and "SW2"
    {110, 40, 64, 64},
    // VR1: calibration trimmer "CAL"
    {262, 40, 56, 56},
    // J2: screw terminal block CH0-3
    {500, 110, 84, 120},
    // J3: screw terminal block CH4-7
    {500, 270, 84, 120},
    // J1: 37-pin D-sub on the bracket
    {10, 200, 90, 80},
};

Raster paintAcquisitionBoardPhoto();

} // namespace assets
