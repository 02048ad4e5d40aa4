// make_assets: writes the board photograph and the polarity symbol.
//
//   make_assets <outdir>                    writes <outdir>/board.jpg and <outdir>/polarity.bmp
//   make_assets <outdir> --preview <dir>    also writes PNG previews there, one of them with the
//                                           highlight rectangles outlined
#include "BoardPhoto.h"
#include "ImageFiles.h"
#include "PolaritySymbol.h"

#include <cstdio>
#include <exception>
#include <string>

using namespace assets;

namespace {

constexpr int jpegQuality = 92;
// One inch is 0.0254 m, so 300 / 0.0254 = 11811.02, cut to a whole number.
constexpr int polarityPixelsPerMetre = 11811; // 300 pixels per inch

// Expects polarity as packed RGB, three bytes a pixel, with polarityWidth pixels to a row and no
// padding.
void writePreviews(const std::string& dir, const Bytes& jpeg, const std::vector<uint8_t>& polarity)
{
    writePhotoPreviews(dir, jpeg, featureRects);

    constexpr int zoom = 4;
    std::vector<uint8_t> big;
    for (int y = 0; y < polarityHeight * zoom; ++y)
        for (int x = 0; x < polarityWidth * zoom; ++x) {
            // Integer division repeats each source pixel in a 4 by 4 block: output x = 5, y = 9
            // reads column 1, row 2.
            const uint8_t* p = &polarity[(size_t(y / zoom) * polarityWidth + size_t(x / zoom)) * 3];
            big.insert(big.end(), p, p + 3);
        }
    writeFile(dir + "/polarity-x4.png",
              encodePng(big, polarityWidth * zoom, polarityHeight * zoom));
}

} // namespace

int main(int argc, char** argv)
{
    // Accepts no directory for previews without the flag before it; wrong usage returns 2, a
    // failure while working returns 1.
    if (argc != 2 && !(argc == 4 && std::string(argv[2]) == "--preview")) {
        std::fprintf(stderr, "usage: %s <outdir> [--preview <dir>]\n", argv[0]);
        return 2;
    }
    try {
        const std::string out = argv[1];
        const Raster photo = paintBoardPhoto();
        const Bytes jpeg = encodeJpeg(photo.toRgb8(), photo.width, photo.height, jpegQuality);
        // Written before the symbol is painted, so a later failure leaves this file in place.
        writeFile(out + "/board.jpg", jpeg);

        const std::vector<uint8_t> polarity = paintPolaritySymbol();
        writeFile(out + "/polarity.bmp",
                  encodeBmp(polarity, polarityWidth, polarityHeight, polarityPixelsPerMetre));

        // The check at the top lets four arguments through only with --preview, so argv[3] is the
        // preview directory here.
        if (argc == 4) writePreviews(argv[3], jpeg, polarity);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "make_assets: %s\n", e.what());
        return 1;
    }
    return 0;
}
