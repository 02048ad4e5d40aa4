#pragma once
// Public header of the board makers' kit.
//
// The largest pictures the kit takes, in one place. A picture file is read whole, so its
// size is capped before anything is decoded; a decoded picture is held as 32-bit pixels,
// so its sides and its pixels are capped before memory is asked for; a circle's three
// looks and a jumper's drawing are each a surface of their own the size of the control.

#include <QtGlobal>

namespace PictureLimits {

// A picture file: a path that never ends (a device, say) must not take all memory with it.
constexpr qint64 MaxFileBytes = 64 * 1024 * 1024;
// A decoded picture, JPEG or bitmap: each side, and the pixels in all (256 MiB as 32 bits).
constexpr int MaxSide = 16384;
constexpr qint64 MaxPixels = 64LL * 1024 * 1024;
// The surfaces a control draws from, in device pixels a side: a circle's looks (three such
// surfaces), a three-pin jumper's drawing.
constexpr int MaxLooksSide = 4096;
constexpr int MaxDrawingSide = 4096;

} // namespace PictureLimits
