// PNG with an alpha channel, compressed by a deflate encoder of our own, so that the same
// pixels give the same bytes whatever zlib the machine has.
#pragma once

#include <cstdint>
#include <vector>

namespace assets {

// Deflate stream (RFC 1951) with fixed Huffman codes and greedy LZ77 matching.
std::vector<uint8_t> deflateFixed(const std::vector<uint8_t>& data);

// 8-bit RGBA PNG, non-interlaced; rgba holds rows top first, four bytes a pixel.
std::vector<uint8_t> encodePngRgba(const std::vector<uint8_t>& rgba, int width, int height);

} // namespace assets
