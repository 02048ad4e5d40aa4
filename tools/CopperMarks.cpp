/*
 * Registers two kinds of bare-copper mark with the part list: each call reserves its area at once,
 * then adds a callback that draws only what belongs to the phase it is handed.
 */
#include "CopperMarks.h"

#include "BoardMaterials.h"

namespace assets {

void addTestPoint(PartList& parts, float cx, float cy, std::string label, Pt labelAt)
{
    BoardCanvas& board = parts.canvas();
    parts.occupy(cx, cy, 5, 5);
    // The canvas is held by reference and the rest by copy, so the callback may outlive this
    // function but not the canvas.
    parts.add(0, [=, &board](Phase p) {
        if (p == Phase::Copper) board.padKeepout(cx, cy, 4, 4);
        if (p == Phase::Pads) board.pad(cx, cy, 4.2f, 4.2f, gold, 4.1f);
        if (p == Phase::Silk) {
            board.silkCircle(cx, cy, 6.5f, 1.0f);
            board.silkText(label, labelAt.x, labelAt.y, 0.75f, true);
        }
    });
}

void addFiducial(PartList& parts, float cx, float cy)
{
    BoardCanvas& board = parts.canvas();
    parts.occupy(cx, cy, 5, 5);
    parts.add(0, [=, &board](Phase p) {
        if (p == Phase::Copper) board.padKeepout(cx, cy, 5, 5);
        if (p != Phase::Pads) return;
        // Mask opening shows bare laminate round the dot.
        board.fillShape(
            boxAround(cx, cy, 7, 7), [=](float x, float y) { return sdCircle(x, y, cx, cy, 6.5f); },
            [&](float x, float y, float) {
                return Rgb{0.50f, 0.50f, 0.36f} * (0.9f + 0.1f * valueNoise(x, y, 2, 81));
            });
        // Comes after the laminate disc, which would otherwise bury it.
        board.pad(cx, cy, 3.0f, 3.0f, tin, 2.9f);
    });
}

} // namespace assets
