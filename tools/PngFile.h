// PNG files, compressed by a deflate encoder of our own, so that the same pixels give the
// same bytes whatever zlib the machine has.
#pragma once

#include "ByteWriter.h"

#include <cstdint>
#include <vector>

namespace assets {

// Deflate stream (RFC 1951) with fixed Huffman codes and greedy LZ77 matching.
std::vector<uint8_t> deflateFixed(const std::vector<uint8_t>& data);

// 8-bit RGBA PNG, non-interlaced; rgba holds rows top first, four bytes a pixel.
std::vector<uint8_t> encodePngRgba(const std::vector<uint8_t>& rgba, int width, int height);

// A whole 8-bit non-interlaced PNG of the given colour type (2 RGB, 6 RGBA) whose one IDAT
// chunk holds `deflated`, the deflate stream of the filtered rows `filtered`, in a zlib
// wrapper.
Bytes pngFile(int width, int height, uint8_t colourType, const Bytes& filtered,
              const Bytes& deflated);

} // namespace assets
