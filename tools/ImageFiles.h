// Writers (and one reader) of the file formats the asset generator produces.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace assets {

using Bytes = std::vector<uint8_t>;

// Application segments that go into the photograph's stream after the JFIF header.
Bytes exifSegment(); // "Exif\0\0" and a little-endian TIFF structure
Bytes xmpSegment();  // XMP namespace header and packet
Bytes iccProfile();  // ICC version 2 RGB display profile with sRGB-like colorants

// Baseline JPEG, 4:4:4 YCbCr, restart interval 75, with the segments above.
Bytes encodeJpeg(const std::vector<uint8_t>& rgb, int width, int height, int quality);
// Decodes any JPEG to interleaved RGB (used for previews).
std::vector<uint8_t> decodeJpeg(const Bytes& jpeg, int& width, int& height);

// Uncompressed 24-bit bottom-up Windows bitmap with the given resolution.
Bytes encodeBmp(const std::vector<uint8_t>& rgb, int width, int height, int pixelsPerMetre);

// PNG with stored (uncompressed) deflate blocks; for looking at results only.
Bytes encodePng(const std::vector<uint8_t>& rgb, int width, int height);

void writeFile(const std::string& path, const Bytes& data);
Bytes readFile(const std::string& path);

} // namespace assets
