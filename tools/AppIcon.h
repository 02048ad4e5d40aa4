// The program's icon: the board seen from above, its power jumper ringed in the yellow of
// a settings circle, drawn from shapes at each size.
#pragma once

#include <cstdint>
#include <vector>

namespace assets {

// The sizes the desktop's icon theme asks for, in pixels a side.
constexpr int appIconSizes[] = {16, 24, 32, 48, 64, 128, 256};

// Straight (not premultiplied) 8-bit RGBA, rows top first. Below 32 pixels the small parts
// are left out and the ring is drawn thicker, so that it still reads.
std::vector<uint8_t> paintAppIcon(int size);

} // namespace assets
