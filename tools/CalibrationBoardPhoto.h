// The top-view photograph of the PCI-ZQ16-CAL calibration board, painted from geometry on the
// same canvas, at the same size and with the same part libraries as the USB board's.
#pragma once

#include "BoardPhoto.h"
#include "Raster.h"

namespace assets {

// Places on the photograph where the calibration board's highlighted features lie.
constexpr FeatureRect calibrationFeatureRects[] = {
    {262, 40, 56, 56},   // gain trimmer
    {340, 40, 56, 56},   // offset trimmer
    {150, 300, 66, 30},  // input range header
    {500, 110, 84, 120}, // terminal block CH0-3
    {500, 270, 84, 120}, // terminal block CH4-7
    {10, 200, 90, 80},   // 37-pin D-sub on the bracket
};

Raster paintCalibrationBoardPhoto();

} // namespace assets
