// Resistors, capacitors, the inductor and the crystal.
#pragma once

#include "PartList.h"
#include "Shapes.h"

#include <string>

namespace assets {

// A two-terminal chip part (resistor, capacitor, ferrite bead) with its reference beside it.
void addChip(PartList& parts, float cx, float cy, bool vertical, const Material& body,
             float len = 11, float wid = 6.5f, std::string ref = {}, Pt refAt = {});
// A moulded tantalum capacitor; the bar on the silkscreen marks its anode end.
void addTantalum(PartList& parts, float cx, float cy, bool vertical, std::string ref, Pt refAt);
// Y1, an HC-49/S crystal lying on its side.
void addCrystal(PartList& parts, float cx, float cy);
// C9, an upright aluminium electrolytic of radius r.
void addElectrolytic(PartList& parts, float cx, float cy, float r);
// L1, a square shielded power inductor.
void addInductor(PartList& parts, float cx, float cy, float half);

} // namespace assets
