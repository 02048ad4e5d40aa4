// The DC jack polarity symbol: GND to the outer ring, +9V to the centre.
#pragma once

#include <cstdint>
#include <vector>

namespace assets {

constexpr int polarityWidth = 112;
constexpr int polarityHeight = 48;

// Interleaved 8-bit RGB, black on white with grey anti-aliased edges.
std::vector<uint8_t> paintPolaritySymbol();

} // namespace assets
