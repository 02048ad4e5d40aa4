// Writers (and one reader) of the file formats the asset generator produces.
#pragma once

#include "ByteWriter.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace assets {

// What the photograph's metadata says it shows; by default the USB board.
struct PhotoCaption {
    std::string_view description = "USB-ZQ12-08, top view"; // Exif image description
    std::string_view title = "ORVEL USB-ZQ12-08";           // XMP title
};

// Application segments that go into the photograph's stream after the JFIF header.
Bytes exifSegment(const PhotoCaption& caption = {}); // "Exif\0\0" and a little-endian TIFF
Bytes xmpSegment(const PhotoCaption& caption = {});  // XMP namespace header and packet
Bytes iccProfile(); // ICC version 2 RGB display profile with sRGB-like colorants

// Baseline JPEG, 4:4:4 YCbCr, restart interval 75, with the segments above.
Bytes encodeJpeg(const std::vector<uint8_t>& rgb, int width, int height, int quality,
                 const PhotoCaption& caption = {});
// Decodes any JPEG to interleaved RGB (used for previews).
std::vector<uint8_t> decodeJpeg(const Bytes& jpeg, int& width, int& height);

// Uncompressed 24-bit bottom-up Windows bitmap with the given resolution.
Bytes encodeBmp(const std::vector<uint8_t>& rgb, int width, int height, int pixelsPerMetre);

// PNG with stored (uncompressed) deflate blocks; for looking at results only.
Bytes encodePng(const std::vector<uint8_t>& rgb, int width, int height);

void writeFile(const std::string& path, const Bytes& data);

} // namespace assets
