// make_icons: writes the program's icon at every size of the desktop's icon theme.
//
//   make_icons <outdir>     writes <outdir>/16x16.png ... <outdir>/256x256.png
#include "AppIcon.h"
#include "ImageFiles.h"
#include "PngFile.h"

#include <cstdio>
#include <exception>
#include <string>

using namespace assets;

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <outdir>\n", argv[0]);
        return 2;
    }
    try {
        for (int size : appIconSizes) {
            const std::string name = std::to_string(size) + "x" + std::to_string(size) + ".png";
            writeFile(std::string(argv[1]) + "/" + name,
                      encodePngRgba(paintAppIcon(size), size, size));
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "make_icons: %s\n", e.what());
        return 1;
    }
    return 0;
}
