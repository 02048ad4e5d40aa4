#pragma once
// Public header of the board makers' kit.
//
// Colours are 32-bit values written $00BBGGRR (red in the low byte). A value whose
// high byte is $80 names a colour of the system scheme by index.

#include <QColor>
#include <cstdint>

using TColor = uint32_t;

constexpr TColor clBlack = 0x00000000;
constexpr TColor clWhite = 0x00FFFFFF;
constexpr TColor clGray = 0x00808080;
constexpr TColor clYellow = 0x0000FFFF;
constexpr TColor clMaroon = 0x00000080;
constexpr TColor clBtnFace = 0x8000000F;
constexpr TColor clWindowText = 0x80000008;

// Turns a colour value into RGB; system colours come from the application palette.
QColor ColorToQColor(TColor color);

// Turns an RGB colour into a colour value ($00BBGGRR).
constexpr TColor RGBToColor(int r, int g, int b)
{
    return static_cast<TColor>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
