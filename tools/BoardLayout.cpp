/*
 * Gives the board's parts and its printed legend their places, in pixels of the photograph.
 * placeParts fills the PartList, which paintPhoto later draws phase by phase, while
 * printBoardLegend draws on the canvas directly, between the pads and the parts' own silkscreen.
 * The numbers are shared by value, not by name, with the trace end points in BoardRouting.cpp and
 * the highlighted rectangles in BoardPhoto.h, so a part that moves needs its traces, and perhaps
 * its rectangle, moved too.
 */
#include "BoardLayout.h"

#include "BoardMaterials.h"
#include "CopperMarks.h"
#include "Electromechanical.h"
#include "Passives.h"
#include "Semiconductors.h"

#include <string>

namespace assets {

void placeParts(PartList& parts)
{
    // No position is passed for these six, yet the traces meet them at fixed points, such as (85,
    // 395) for the DC jack and (84, 140) for the alternate USB connector.
    addLed(parts);
    addSubUsb(parts);
    addUsbB(parts);
    addPowerJumper(parts);
    addDcJack(parts);
    addMainConnector(parts);

    // Controller with its clock, reset button and USB support parts.
    addIc(parts, {.cx = 215,
                  .cy = 205,
                  .bodyW = 52,
                  .bodyH = 52,
                  .pinsH = 11,
                  .pinsV = 11,
                  .pitch = 4.3f,
                  .leadLen = 5.5f,
                  .leadW = 2.0f,
                  .mark1 = "ZQ32F",
                  .mark2 = "0648",
                  .ref = "U1",
                  .refAt = {215, 163}});
    // The crystal, C1 and C2 are laid out symmetrically about x = 215, the controller's centre. C1
    // and C2 stand 35 pixels to either side, and their traces reach the controller at 206.4 and
    // 223.6, two pin pitches of 4.3 from the centre.
    addCrystal(parts, 215, 110);
    addChip(parts, 180, 138, false, ceramic, 11, 6.5f, "C1", {180, 129});
    addChip(parts, 250, 138, false, ceramic, 11, 6.5f, "C2", {250, 129});
    // No designator is passed for this one, so its size and label are left to the defaults.
    addChip(parts, 252, 160, true, ceramic);
    addChip(parts, 168, 252, true, ceramic, 11, 6.5f, "C4", {168, 266});
    addChip(parts, 262, 243, true, ceramic, 11, 6.5f, "C5", {272, 243});
    addSot23(parts, 128, 200, true, "U6", {128, 186});
    addChip(parts, 142, 232, false, resistorTop, 11, 6.5f, "R1", {142, 242});
    addChip(parts, 142, 252, false, resistorTop, 11, 6.5f, "R2", {142, 262});
    addChip(parts, 100, 112, false, resistorTop, 11, 6.5f, "R3", {100, 103});
    addChip(parts, 130, 160, false, ferrite, 13, 7.5f, "FB1", {130, 150});
    addSwitch(parts, 125, 55);
    addChip(parts, 172, 50, false, resistorTop, 11, 6.5f, "R5", {172, 40});
    addChip(parts, 172, 68, false, ceramic, 11, 6.5f, "C16", {172, 78});
    addSoic8(parts, 305, 105, "24C", "64", "U8", {305, 80});
    addChip(parts, 340, 100, true, ceramic, 11, 6.5f, "C17", {340, 86});
    addFiducial(parts, 80, 36);
    addFiducial(parts, 340, 32);
    addFiducial(parts, 526, 478);

    // Power: input diode, regulator, bulk capacitors.
    addDiode(parts, 118, 395);
    addSot223(parts, 160, 392, "U5", {160, 366});
    addTantalum(parts, 205, 380, true, "C7", {222, 380});
    addTantalum(parts, 120, 345, false, "C6", {120, 333});
    addElectrolytic(parts, 150, 454, 21);
    addChip(parts, 205, 418, true, ceramic, 11, 6.5f, "C8", {216, 418});
    addChip(parts, 60, 362, false, ceramic, 11, 6.5f, "C15", {60, 353});
    addChip(parts, 125, 300, false, resistorTop, 11, 6.5f, "R4", {125, 290});
    addInductor(parts, 292, 340, 17);
    addTestPoint(parts, 200, 472, "GND", {200, 484});

    // Analog front end: reference, converter, two dual amplifiers, input networks.
    addIc(parts, {.cx = 372,
                  .cy = 250,
                  .bodyW = 22,
                  .bodyH = 54,
                  .pinsV = 8,
                  .mark1 = "ZQ12",
                  .mark2 = "08B",
                  .ref = "U2",
                  .refAt = {362, 213}});
    addSoic8(parts, 440, 160, "A72", "", "U3", {440, 131});
    addSoic8(parts, 440, 345, "A72", "", "U4", {440, 316});
    addSoic8(parts, 410, 62, "ISO", "", "U9", {410, 36});
    addChip(parts, 380, 62, true, ceramic, 11, 6.5f, "C18", {380, 48});
    addChip(parts, 445, 88, false, ceramic, 11, 6.5f, "C19", {445, 98});
    addSot23(parts, 372, 160, false, "U7", {372, 146});
    addChip(parts, 345, 195, true, ceramic, 11, 6.5f, "C10", {332, 195});
    addChip(parts, 385, 300, true, ceramic, 11, 6.5f, "C11", {385, 314});
    addChip(parts, 345, 305, true, ceramic, 11, 6.5f, "C12", {332, 305});
    addChip(parts, 385, 205, true, ceramic, 11, 6.5f, "C13", {385, 191});
    addChip(parts, 415, 392, false, ceramic, 11, 6.5f, "C14", {415, 382});
    addChip(parts, 318, 180, false, resistorTop, 11, 6.5f, "R10", {318, 171});
    addChip(parts, 318, 196, false, resistorTop, 11, 6.5f, "R11", {302, 196});
    addChip(parts, 470, 412, false, ceramic, 11, 6.5f, "C20", {470, 403});
    addChip(parts, 470, 428, false, resistorTop, 11, 6.5f, "R12", {455, 428});
    // Eight input networks, 38 pixels apart from y = 104 to y = 370: resistors R20 to R27, each
    // with an unlabelled capacitor 15 pixels below. routeTraces repeats the same start and step in
    // a loop of its own, so a change has to be made in both.
    for (int i = 0; i < 8; ++i) {
        const float y = 104.0f + float(i) * 38.0f;
        std::string ref = "R";
        ref += std::to_string(20 + i);
        addChip(parts, 478, y, false, resistorTop, 11, 6.5f, ref, {478, y - 9.5f});
        addChip(parts, 478, y + 15, false, ceramic, 11, 6.5f);
    }
    addTestPoint(parts, 300, 262, "TP1", {300, 274});
    addTestPoint(parts, 385, 420, "TP2", {385, 432});
    addHeaderFootprint(parts, 400, 470);
}

void printBoardLegend(BoardCanvas& board)
{
    board.silkText("ORVEL", 250, 376, 3.4f);
    board.silkText("USB-ZQ12-08", 248, 417, 1.9f);
    board.silkText("REV C", 248, 458, 1.0f);
    // Ten strokes 1.4 wide at a spacing of 1 overlap, so they merge into a solid bar 48 pixels
    // long.
    for (int i = 0; i < 10; ++i)
        board.silkLine({292, 459.5f + float(i)}, {340, 459.5f + float(i)}, 1.4f);
    board.silkText("12-BIT ANALOG INPUT", 248, 440, 1.0f);
    // The box frames only the maker's name, which starts at (250, 376); the other texts start at y
    // = 417 or lower, below its bottom edge at 404.
    board.silkRect(244, 370, 352, 404, 1.6f);
}

} // namespace assets
