#pragma once
// The places and sizes a description may give a control. A window system addresses a
// screen in 16-bit coordinates, and every sum the layout forms from these (an edge,
// a popup's height) stays far inside an int.

namespace ScreenLimits {

constexpr int MinPlace = -32768;
constexpr int MaxPlace = 32767;
constexpr int MaxSize = 32767;

} // namespace ScreenLimits
