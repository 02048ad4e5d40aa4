// make_example_assets: writes the calibration board's photograph and its polarity symbol.
//
//   make_example_assets <outdir>                  writes <outdir>/board.jpg and
//                                                 <outdir>/polarity.bmp
//   make_example_assets <outdir> --preview <dir>  also writes PNG previews there, one of them
//                                                 with the highlight rectangles outlined
#include "CalibrationBoardPhoto.h"
#include "ImageFiles.h"
#include "PolaritySymbol.h"

#include <cstdio>
#include <exception>
#include <string>

using namespace assets;

namespace {

constexpr int jpegQuality = 92;
constexpr int polarityPixelsPerMetre = 11811; // 300 pixels per inch

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2 && !(argc == 4 && std::string(argv[2]) == "--preview")) {
        std::fprintf(stderr, "usage: %s <outdir> [--preview <dir>]\n", argv[0]);
        return 2;
    }
    try {
        const std::string out = argv[1];
        const Raster photo = paintCalibrationBoardPhoto();
        const Bytes jpeg = encodeJpeg(photo.toRgb8(), photo.width, photo.height, jpegQuality,
                                      {"PCI-ZQ16-CAL, top view", "ORVEL PCI-ZQ16-CAL"});
        writeFile(out + "/board.jpg", jpeg);

        writeFile(out + "/polarity.bmp", encodeBmp(paintPolaritySymbol(), polarityWidth,
                                                   polarityHeight, polarityPixelsPerMetre));

        if (argc == 4) writePhotoPreviews(argv[3], jpeg, calibrationFeatureRects);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "make_example_assets: %s\n", e.what());
        return 1;
    }
    return 0;
}
