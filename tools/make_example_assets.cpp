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

void writePreviews(const std::string& dir, const Bytes& jpeg)
{
    int w = 0, h = 0;
    std::vector<uint8_t> rgb = decodeJpeg(jpeg, w, h);
    writeFile(dir + "/board.png", encodePng(rgb, w, h));
    for (const FeatureRect& r : calibrationFeatureRects)
        for (int y = r.y; y < r.y + r.h; ++y)
            for (int x = r.x; x < r.x + r.w; ++x) {
                const bool edge = x == r.x || y == r.y || x == r.x + r.w - 1 || y == r.y + r.h - 1;
                if (!edge || x >= w || y >= h) continue;
                uint8_t* p = &rgb[(size_t(y) * size_t(w) + size_t(x)) * 3];
                p[0] = 255;
                p[1] = 40;
                p[2] = 200;
            }
    writeFile(dir + "/board-rects.png", encodePng(rgb, w, h));
}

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

        if (argc == 4) writePreviews(argv[3], jpeg);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "make_example_assets: %s\n", e.what());
        return 1;
    }
    return 0;
}
