// The parts the data-acquisition card has and neither other board does: the base address DIP
// switch with its pull-up network, the gain rotary switch and two-pin jumpers. Like the other
// boards' connectors, the highlighted ones stand where the program's circles expect them.
#pragma once

#include "PartList.h"
#include "Shapes.h"

#include <string>
#include <vector>

namespace assets {

// A row of slide switches in one moulded body centred at (cx, cy), `pitch` apart, the levers
// moving up and down. "ON" and an arrow pointing at the ON side are printed along the top of
// the body, the positions' numbers along the bottom. on[i] says where lever i + 1 stands.
struct DipSwitch {
    float cx, cy, pitch, halfHeight;
    std::vector<bool> on;
    std::string label, ref;
    Pt labelAt, refAt;
};
void addDipSwitch(PartList& parts, const DipSwitch& s);

// A single-in-line resistor network standing on its edge, `pins` leads from x0 rightwards at
// `pitch`, the common lead first.
struct ResistorNetwork {
    float x0, cy, pitch;
    int pins;
    std::string mark, ref;
    Pt refAt;
};
void addResistorNetwork(PartList& parts, const ResistorNetwork& n);

// A round ten-position rotary switch of radius r with the digits 0 to 9 printed clockwise
// round its rotor from the top, and an arrow-shaped slot in the rotor pointing at `position`.
struct RotarySwitch {
    float cx, cy, r;
    int position;
    std::string label, ref;
    Pt labelAt, refAt;
};
void addRotarySwitch(PartList& parts, const RotarySwitch& s);

// Two pins side by side at (cx, cy), with or without a cap over them, the header's name
// printed above and its reference further below.
struct TwoPinJumper {
    float cx, cy, pitch;
    bool capped;
    std::string name, ref;
};
void addTwoPinJumper(PartList& parts, const TwoPinJumper& j);

} // namespace assets
