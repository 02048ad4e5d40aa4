// The parts the calibration board has and the USB board does not: trimmers, screw terminals,
// the bracket's D-sub, a range header and the bus edge fingers. Like the USB board's
// connectors, the highlighted ones stand where the program's circles expect them.
#pragma once

#include "PartList.h"
#include "Shapes.h"

#include <string>
#include <vector>

namespace assets {

// A round, single-turn cermet trimmer of radius r with a slotted rotor. The slot points along
// (slotX, slotY), which need not be of unit length.
struct Trimmer {
    float cx, cy, r;
    float slotX, slotY;
    std::string label, ref;
    Pt labelAt, refAt;
};
void addTrimmer(PartList& parts, const Trimmer& t);

// A block of rising-clamp screw terminals between x0 and x1, `positions` of them stacked
// downwards from y0 at `pitch`, wire entries facing the right board edge. Each position gets
// its own silkscreen legend on the left.
struct ScrewTerminal {
    float x0, y0, x1, pitch;
    std::vector<std::string> legends;
    std::string label, ref;
    Pt labelAt, refAt;
};
void addScrewTerminal(PartList& parts, const ScrewTerminal& t);

// A 37-way D-sub socket seen face-on, long side vertical, centred at (cx, cy); its flange
// runs past the board's left edge into the bracket.
void addDsub37(PartList& parts, float cx, float cy);

// A three-pin header laid out left to right at (cx, cy) with the cap on the right pair, the
// two settings printed at its ends and its name above.
struct RangeHeader {
    float cx, cy, pitch;
    std::string name, left, right, ref;
    Pt refAt;
};
void addRangeHeader(PartList& parts, const RangeHeader& h);

// The pieces every pin header on the example boards is drawn from, a pin a `pitch` square
// in a row centred at (cx, cy): the black moulded base of `pins` pins, a bare square gold
// post, and a cap over the two pins either side of (cx, cy).
void drawHeaderBase(BoardCanvas& board, float cx, float cy, float pitch, int pins);
void drawHeaderPost(BoardCanvas& board, float x, float cy, float pitch);
void drawJumperCap(BoardCanvas& board, float cx, float cy, float pitch);

// The colour at (x, y) of a dark recess of the given base whose top-left corner is (x0, y0):
// its near walls, towards the lamp, shade it over `depth` pixels.
Rgb recessShade(float x, float y, float x0, float y0, float depth, Rgb base);

// The eight analog inputs both example cards have at their right edge: two blocks of screw
// terminals, four channels and a ground each (CH0-3 above CH4-7), and in front of each
// channel its series resistor and filter capacitor. channelY gives a channel's terminal row.
constexpr float inputTerminalX0 = 521, inputTerminalX1 = 580, inputTerminalPitch = 22.4f;
constexpr float upperInputBlockY = 114, lowerInputBlockY = 274;
float channelY(int channel);
void addInputTerminals(PartList& parts);
void addInputFilters(PartList& parts);

// Gold bus fingers along the bottom edge from x0 to x1, leaving out the keyed positions.
void addEdgeFingers(PartList& parts, float x0, float x1, float pitch, float keyX0, float keyX1);

} // namespace assets
