// What a cable, a cap or a finger meets: the connectors, the power jumper and the reset
// button. The highlighted ones stand at fixed places, where the program's circles expect them.
#pragma once

#include "PartList.h"

namespace assets {

// J3, the four-way alternate USB header.
void addSubUsb(PartList& parts);
// J2, the USB type B socket.
void addUsbB(PartList& parts);
// JP1, three pins with the cap on VUSB.
void addPowerJumper(PartList& parts);
// J4, the DC input jack.
void addDcJack(PartList& parts);
// J1, the 68-pin connector on the right edge.
void addMainConnector(PartList& parts);
// SW1, the reset button.
void addSwitch(PartList& parts, float cx, float cy);
// J5, a 2 x 5 header left unfitted: plated holes only.
void addHeaderFootprint(PartList& parts, float cx, float cy);

} // namespace assets
