// A 5 x 7 dot font for silkscreen and symbol legends, so the assets look the same whatever
// fonts a machine has.
#pragma once

#include "Raster.h"

#include <string_view>

namespace assets {

// Width of a text in font cells: five dots a glyph and one between glyphs.
int textCells(std::string_view text);

// Adds the exact area coverage of the text's dots to mask (clamped to 1). The glyph cell is
// cellW x cellH pixels; (x, y) is the top-left corner of the first glyph.
void stampText(Mask& mask, std::string_view text, float x, float y, float cellW, float cellH);

// Draws the text as round strokes joining neighbouring dots, as a plotted silkscreen font
// looks at large sizes. dot is the dot spacing in pixels, stroke the line width.
void strokeText(Mask& mask, std::string_view text, float x, float y, float dot, float stroke);

} // namespace assets
