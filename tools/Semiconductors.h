// Integrated circuits, transistors, diodes and the LED.
#pragma once

#include "PartList.h"
#include "Shapes.h"

#include <string>

namespace assets {

// A gull-wing package: leads on two sides, or on all four.
struct IcPackage {
    float cx, cy, bodyW, bodyH;
    int pinsH = 0, pinsV = 0; // leads on top/bottom sides, on left/right sides
    float pitch = 6.9f, leadLen = 5.0f, leadW = 2.6f; // those of a small-outline package
    std::string mark1, mark2, ref;
    Pt refAt{};
    bool pin1Dot = true;
};
void addIc(PartList& parts, const IcPackage& s);
// The eight-lead small-outline package most of the board's chips come in.
void addSoic8(PartList& parts, float cx, float cy, std::string mark1, std::string mark2,
              std::string ref, Pt refAt);
// A regulator with its tab on the upper side.
void addSot223(PartList& parts, float cx, float cy, std::string ref, Pt refAt);
// Three leads, or six for the protection diode array.
void addSot23(PartList& parts, float cx, float cy, bool sixPins, std::string ref, Pt refAt);
// D2, the input diode, cathode band to the right.
void addDiode(PartList& parts, float cx, float cy);
// D1, the power LED at ledCentre, lit.
void addLed(PartList& parts);

} // namespace assets
