// make_acquisition_assets: writes the data-acquisition card's photograph.
//
//   make_acquisition_assets <outdir>                  writes <outdir>/board.jpg
//   make_acquisition_assets <outdir> --preview <dir>  also writes PNG previews there, one of
//                                                     them with the highlight rectangles
//                                                     outlined
#include "AcquisitionBoardPhoto.h"
#include "ImageFiles.h"

#include <cstdio>
#include <exception>
#include <string>

using namespace assets;

namespace {

constexpr int jpegQuality = 92;

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2 && !(argc == 4 && std::string(argv[2]) == "--preview")) {
        std::fprintf(stderr, "usage: %s <outdir> [--preview <dir>]\n", argv[0]);
        return 2;
    }
    try {
        const std::string out = argv[1];
        const Raster photo = paintAcquisitionBoardPhoto();
        const Bytes jpeg = encodeJpeg(photo.toRgb8(), photo.width, photo.height, jpegQuality,
                                      {"AT-ZQ12-DAQ, top view", "ORVEL AT-ZQ12-DAQ"});
        writeFile(out + "/board.jpg", jpeg);

        if (argc == 4) writePhotoPreviews(argv[3], jpeg, acquisitionFeatureRects);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "make_acquisition_assets: %s\n", e.what());
        return 1;
    }
    return 0;
}
