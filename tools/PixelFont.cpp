/*
 * Turns text into coverage values in a mask, using one table of dot patterns. Both drawing
 * functions look up each character there and advance six dots for it, so they share the same
 * layout. stampText fills every dot as a rectangle and adds its area, while strokeText first
 * collects line segments for the whole text and then measures each pixel's distance to them. Both
 * clip to the mask, so text may run over its edges.
 */
#include "PixelFont.h"

#include <array>
#include <vector>

namespace assets {

namespace {

// Rows go from top to bottom, each with five characters; only '#' counts as a set dot.
struct Glyph {
    char ch;
    std::array<const char*, 7> rows;
};

// clang-format off
constexpr Glyph glyphs[] = {
    {' ', {".....", ".....", ".....", ".....", ".....", ".....", "....."}},
    {'+', {".....", "..#..", "..#..", "#####", "..#..", "..#..", "....."}},
    {'-', {".....", ".....", ".....", "#####", ".....", ".....", "....."}},
    {'.', {".....", ".....", ".....", ".....", ".....", ".##..", ".##.."}},
    {'/', {"....#", "....#", "...#.", "..#..", ".#...", "#....", "#...."}},
    {'0', {".###.", "#...#", "#..##", "#.#.#", "##..#", "#...#", ".###."}},
    {'1', {"..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."}},
    {'2', {".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"}},
    {'3', {"#####", "...#.", "..#..", "...#.", "....#", "#...#", ".###."}},
    {'4', {"...#.", "..##.", ".#.#.", "#..#.", "#####", "...#.", "...#."}},
    {'5', {"#####", "#....", "####.", "....#", "....#", "#...#", ".###."}},
    {'6', {"..##.", ".#...", "#....", "####.", "#...#", "#...#", ".###."}},
    {'7', {"#####", "....#", "...#.", "..#..", ".#...", ".#...", ".#..."}},
    {'8', {".###.", "#...#", "#...#", ".###.", "#...#", "#...#", ".###."}},
    {'9', {".###.", "#...#", "#...#", ".####", "....#", "...#.", ".##.."}},
    {'A', {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'B', {"####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."}},
    {'C', {".###.", "#...#", "#....", "#....", "#....", "#...#", ".###."}},
    {'D', {"###..", "#..#.", "#...#", "#...#", "#...#", "#..#.", "###.."}},
    {'E', {"#####", "#....", "#....", "####.", "#....", "#....", "#####"}},
    {'F', {"#####", "#....", "#....", "####.", "#....", "#....", "#...."}},
    {'G', {".###.", "#...#", "#....", "#.###", "#...#", "#...#", ".####"}},
    {'H', {"#...#", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'I', {".###.", "..#..", "..#..", "..#..", "..#..", "..#..", ".###."}},
    {'J', {"..###", "...#.", "...#.", "...#.", "...#.", "#..#.", ".##.."}},
    {'K', {"#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#"}},
    {'L', {"#....", "#....", "#....", "#....", "#....", "#....", "#####"}},
    {'M', {"#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"}},
    {'N', {"#...#", "#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#"}},
    {'O', {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'P', {"####.", "#...#", "#...#", "####.", "#....", "#....", "#...."}},
    {'Q', {".###.", "#...#", "#...#", "#...#", "#.#.#", "#..#.", ".##.#"}},
    {'R', {"####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"}},
    {'S', {".####", "#....", "#....", ".###.", "....#", "....#", "####."}},
    {'T', {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."}},
    {'U', {"#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'V', {"#...#", "#...#", "#...#", "#...#", "#...#", ".#.#.", "..#.."}},
    {'W', {"#...#", "#...#", "#...#", "#.#.#", "#.#.#", "#.#.#", ".#.#."}},
    {'X', {"#...#", "#...#", ".#.#.", "..#..", ".#.#.", "#...#", "#...#"}},
    {'Y', {"#...#", "#...#", ".#.#.", "..#..", "..#..", "..#..", "..#.."}},
    {'Z', {"#####", "....#", "...#.", "..#..", ".#...", "#....", "#####"}},
};
// clang-format on

const Glyph* findGlyph(char ch)
{
    for (const Glyph& g : glyphs)
        if (g.ch == ch) return &g;
    // Characters without a glyph fall back to the first entry, which must therefore remain the
    // space. A lower-case letter, for instance, comes out blank but still takes up its cell.
    return &glyphs[0];
}

// Length of the overlap of [a0, a1) with [b0, b1).
float overlap(float a0, float a1, float b0, float b1)
{
    // Disjoint intervals would give a negative length, so the result is held at 0: [0, 1) with
    // [0.25, 3) gives 0.75, and with [2, 3) gives 0.
    return std::max(0.0f, std::min(a1, b1) - std::max(a0, b0));
}

// Adds the share of each pixel that the rectangle covers. A rectangle from x = 1.5 to 3 and
// exactly one pixel high adds 0.5 to pixel 1 and 1 to pixel 2.
void stampRect(Mask& mask, float x0, float y0, float x1, float y1)
{
    // Rounding outwards includes partly covered pixels, and the limits keep at() inside the mask.
    // A rectangle wholly outside leaves the loops empty.
    const int ix0 = std::max(0, int(std::floor(x0))), iy0 = std::max(0, int(std::floor(y0)));
    const int ix1 = std::min(mask.width, int(std::ceil(x1)));
    const int iy1 = std::min(mask.height, int(std::ceil(y1)));
    for (int y = iy0; y < iy1; ++y)
        for (int x = ix0; x < ix1; ++x) {
            const float a =
                overlap(float(x), float(x + 1), x0, x1) * overlap(float(y), float(y + 1), y0, y1);
            float& dst = mask.at(x, y);
            // Neighbouring dots that share a pixel must add up, 0.4 + 0.6 = 1, or a seam would
            // show between them. The clamp matters where something was already drawn.
            dst = std::min(1.0f, dst + a);
        }
}

} // namespace

int textCells(std::string_view text)
{
    // The last glyph has no gap after it, so three characters take 3 * 6 - 1 = 17 cells. Empty
    // text is handled apart, as the formula would give -1.
    return text.empty() ? 0 : int(text.size()) * 6 - 1;
}

void stampText(Mask& mask, std::string_view text, float x, float y, float cellW, float cellH)
{
    // cellW spans only the five dots and the gap comes on top. With cellW = 10 a dot is 2 wide and
    // the next glyph starts 12 further on.
    const float dotW = cellW / 5.0f, dotH = cellH / 7.0f;
    for (size_t i = 0; i < text.size(); ++i) {
        const Glyph* g = findGlyph(text[i]);
        const float gx = x + float(i) * 6.0f * dotW;
        for (int row = 0; row < 7; ++row)
            for (int col = 0; col < 5; ++col)
                if (g->rows[size_t(row)][col] == '#')
                    stampRect(mask, gx + float(col) * dotW, y + float(row) * dotH,
                              gx + float(col + 1) * dotW, y + float(row + 1) * dotH);
    }
}

void strokeText(Mask& mask, std::string_view text, float x, float y, float dot, float stroke)
{
    struct Seg {
        float ax, ay, bx, by;
    };
    std::vector<Seg> segs;
    for (size_t i = 0; i < text.size(); ++i) {
        const Glyph* g = findGlyph(text[i]);
        // The range test comes before the lookup, so neighbours outside the glyph count as unset
        // and letters never join each other.
        auto on = [&](int col, int row) {
            return col >= 0 && col < 5 && row >= 0 && row < 7 && g->rows[size_t(row)][col] == '#';
        };
        // Strokes run through the centres of the dots, hence the shift by half a dot.
        const float gx = x + float(i) * 6.0f * dot + dot / 2, gy = y + dot / 2;
        for (int row = 0; row < 7; ++row)
            for (int col = 0; col < 5; ++col) {
                if (!on(col, row)) continue;
                const float px = gx + float(col) * dot, py = gy + float(row) * dot;
                // A segment of no length draws a round spot, so a dot without neighbours still
                // appears.
                segs.push_back({px, py, px, py});
                // Looking only right and down records each pair of neighbours once.
                if (on(col + 1, row)) segs.push_back({px, py, px + dot, py});
                if (on(col, row + 1)) segs.push_back({px, py, px, py + dot});
                // Diagonal neighbours join only where no square corner already does.
                if (on(col + 1, row + 1) && !on(col + 1, row) && !on(col, row + 1))
                    segs.push_back({px, py, px + dot, py + dot});
                // The slope of '/' needs this direction: its dot in column 4 of row 1 links to
                // column 3 of row 2.
                if (on(col - 1, row + 1) && !on(col - 1, row) && !on(col, row + 1))
                    segs.push_back({px, py, px - dot, py + dot});
            }
    }
    const float r = stroke / 2;
    // The area is widened by the full stroke, twice what the line's radius needs, which leaves
    // room for soft edges.
    const int x0 = std::max(0, int(std::floor(x - stroke))),
              y0 = std::max(0, int(std::floor(y - stroke)));
    const int x1 = std::min(mask.width, int(std::ceil(x + float(textCells(text)) * dot + stroke)));
    const int y1 = std::min(mask.height, int(std::ceil(y + 7 * dot + stroke)));
    for (int py = y0; py < y1; ++py)
        for (int px = x0; px < x1; ++px) {
            // Only the nearest segment counts, measured from the pixel's centre, so joints where
            // several strokes meet get no heavier.
            float d = 1e9f;
            for (const Seg& s : segs)
                d = std::min(
                    d, sdSegment(float(px) + 0.5f, float(py) + 0.5f, s.ax, s.ay, s.bx, s.by, r));
            float& dst = mask.at(px, py);
            // Taking the larger value keeps what the mask already holds without adding to it where
            // strokes overlap.
            dst = std::max(dst, coverage(d));
        }
}

} // namespace assets
