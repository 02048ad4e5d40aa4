// Bare copper that is not a component: test points and fiducials.
#pragma once

#include "PartList.h"
#include "Shapes.h"

#include <string>

namespace assets {

// A gold test pad ringed on the silkscreen, with its label.
void addTestPoint(PartList& parts, float cx, float cy, std::string label, Pt labelAt);
// A round alignment mark for the placement machine.
void addFiducial(PartList& parts, float cx, float cy);

} // namespace assets
