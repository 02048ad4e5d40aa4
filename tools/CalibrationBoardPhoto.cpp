/*
 * Paints the calibration board's picture by handing a recipe of three callbacks and a random seed
 * to paintPhoto, which is shared with other boards. One callback registers the parts with the
 * PartList, one lays the copper between them, and one prints the board's own legend. The callbacks
 * share no variables: they agree through coordinates on the photograph, most of them typed in by
 * hand. A part that moves therefore needs its traces moved too, and its rectangle in
 * calibrationFeatureRects if it has one.
 */
#include "CalibrationBoardPhoto.h"

#include "BoardCanvas.h"
#include "BoardMaterials.h"
#include "BoardRouting.h"
#include "CalibrationParts.h"
#include "CopperMarks.h"
#include "PartList.h"
#include "Passives.h"
#include "Semiconductors.h"

#include <string>

namespace assets {

namespace {

// The two multiplexers' centres, one for each block.
constexpr Pt upperMux{440, 170}, lowerMux{440, 330};
// A small-outline package's lead on the right side, counted from the top.
float rightLeadY(Pt ic, int pins, int i)
{
    // Leads are 6.9 apart and centred on the package, so with 8 pins lead 0 lies 3.5 pitches above
    // the centre. For upperMux at y 170 that gives 170 - 24.15 = 145.85, the number the
    // multiplexer output trace uses directly.
    return ic.y + (float(i) - float(pins - 1) / 2) * 6.9f;
}

// Registers each part with its centre, size, reference and the place of its printed text. Nothing
// here checks for overlaps or for traces that miss a pad, so a new position has to be compared
// with routeCalibrationTraces. The terminals and input filters take theirs from channelY and its
// constants instead, which keeps them in line with the channel traces.
void placeCalibrationParts(PartList& parts)
{
    addLed(parts);
    addDsub37(parts, 42, 240);
    addTrimmer(parts, {.cx = 290,
                       .cy = 65,
                       .r = 20,
                       .slotX = 1.0f,
                       .slotY = -0.35f,
                       .label = "GAIN",
                       .ref = "VR1",
                       .labelAt = {290, 91},
                       .refAt = {290, 104}});
    addTrimmer(parts, {.cx = 368,
                       .cy = 65,
                       .r = 20,
                       .slotX = 0.55f,
                       .slotY = 1.0f,
                       .label = "OFFSET",
                       .ref = "VR2",
                       .labelAt = {368, 91},
                       .refAt = {368, 104}});
    addRangeHeader(parts, {.cx = 181,
                           .cy = 318,
                           .pitch = 13,
                           .name = "RANGE",
                           .left = "5V",
                           .right = "10V",
                           .ref = "JP1",
                           .refAt = {229, 318}});
    addInputTerminals(parts);
    addEdgeFingers(parts, 128, 472, 7.5f, 196, 212);

    // Input protection and filtering in front of each multiplexer.
    addInputFilters(parts);
    // The reference is chosen by height: the centre at y 170 is above 250 and becomes U3, the one
    // at 330 becomes U4.
    for (const Pt& m : {upperMux, lowerMux})
        addIc(parts, {.cx = m.x,
                      .cy = m.y,
                      .bodyW = 22,
                      .bodyH = 54,
                      .pinsV = 8,
                      .mark1 = "MUX",
                      .mark2 = "08",
                      .ref = m.y < 250 ? "U3" : "U4",
                      .refAt = {m.x, m.y - 36}});

    // Converter, gain stage, reference.
    addIc(parts, {.cx = 390,
                  .cy = 250,
                  .bodyW = 22,
                  .bodyH = 54,
                  .pinsV = 8,
                  .mark1 = "ZQ16",
                  .mark2 = "ADC",
                  .ref = "U2",
                  .refAt = {362, 218}});
    addSoic8(parts, 330, 165, "PGA", "", "U5", {330, 140});
    addSoic8(parts, 440, 66, "REF", "50", "U6", {440, 40});
    addSoic8(parts, 230, 165, "A72", "", "U7", {230, 140});
    addChip(parts, 472, 66, true, ceramic, 11, 6.5f, "C20", {485, 66});
    addChip(parts, 408, 66, true, ceramic, 11, 6.5f, "C21", {408, 52});
    addChip(parts, 360, 200, false, ceramic, 11, 6.5f, "C22", {360, 190});
    addChip(parts, 300, 200, false, resistorTop, 11, 6.5f, "R20", {300, 190});
    addChip(parts, 300, 135, false, resistorTop, 11, 6.5f, "R21", {300, 125});
    addChip(parts, 262, 150, true, resistorTop, 11, 6.5f, "R22", {275, 150});
    addChip(parts, 262, 180, true, ceramic, 11, 6.5f, "C23", {275, 180});
    addChip(parts, 360, 295, true, ceramic, 11, 6.5f, "C24", {347, 295});
    addChip(parts, 420, 295, true, ceramic, 11, 6.5f, "C25", {420, 281});
    addTestPoint(parts, 250, 118, "TP1", {250, 106});
    addTestPoint(parts, 410, 118, "AGND", {410, 130});

    // Bus bridge with its serial configuration memory and clock.
    addIc(parts, {.cx = 300,
                  .cy = 392,
                  .bodyW = 56,
                  .bodyH = 56,
                  .pinsH = 12,
                  .pinsV = 12,
                  .pitch = 4.2f,
                  .leadLen = 5.5f,
                  .leadW = 2.0f,
                  .mark1 = "ZQ11P",
                  .mark2 = "0722",
                  .ref = "U1",
                  .refAt = {300, 350}});
    addSoic8(parts, 388, 420, "93C", "46", "U9", {388, 395});
    addCrystal(parts, 200, 432);
    addChip(parts, 160, 412, false, ceramic, 11, 6.5f, "C1", {160, 403});
    addChip(parts, 240, 412, false, ceramic, 11, 6.5f, "C2", {240, 403});
    addChip(parts, 345, 445, false, ceramic, 11, 6.5f, "C3", {345, 435});
    addChip(parts, 255, 445, false, ceramic, 11, 6.5f, "C4", {255, 435});

    // Supplies for the analog side, from the bus's 5 V.
    addSot223(parts, 96, 340, "U8", {96, 313});
    addTantalum(parts, 56, 340, true, "C6", {56, 323});
    addElectrolytic(parts, 80, 420, 20);
    addInductor(parts, 134, 372, 14);
    addSot23(parts, 118, 215, true, "U10", {100, 215});
    addSot23(parts, 118, 262, true, "U11", {100, 262});
    addChip(parts, 148, 215, false, resistorTop, 11, 6.5f, "R1", {148, 206});
    addChip(parts, 148, 262, false, resistorTop, 11, 6.5f, "R2", {148, 271});
    addFiducial(parts, 96, 130);
    addFiducial(parts, 520, 30);
    addFiducial(parts, 526, 466);
}

// Draws each connection as a list of corner points with a width. The end points repeat pad
// positions worked out from the part centres in placeCalibrationParts; a via at an end stands for
// a line that goes on in another layer.
void routeCalibrationTraces(BoardCanvas& board)
{
    // Terminals through the input filters to the multiplexers, each channel to every other
    // input so the four runs stay apart.
    for (int ch = 0; ch < 8; ++ch) {
        const float y = channelY(ch);
        const Pt mux = ch < 4 ? upperMux : lowerMux;
        // Channels 0 to 3 take leads 0, 2, 4 and 6 of their multiplexer, so channel 1 arrives at
        // 170 - 1.5 * 6.9 = 159.65.
        const float pin = rightLeadY(mux, 8, 2 * (ch % 4));
        // The upright part of each run shifts 3.5 to the left per channel, from 466 to 455.5. With
        // traces 2.2 wide this leaves a gap of 1.3 between neighbours.
        const float jog = 466.0f - 3.5f * float(ch % 4);
        // The channel's copper is broken between x 499 and 489, where the series resistor from
        // addInputFilters, centred at 494, bridges it.
        board.trace({{499, y}, {530, y}}, 2.4f);
        board.trace({{489, y}, {jog, y}, {jog, pin}, {456, pin}}, 2.2f);
    }
    // Ground terminals to the pour.
    for (float y : {upperInputBlockY + 4.5f * inputTerminalPitch,
                    lowerInputBlockY + 4.5f * inputTerminalPitch}) {
        // Ground is the fifth position of a block, so its middle is 4.5 pitches down. channelY
        // can't be used, as it wraps after four positions.
        board.trace({{505, y}, {530, y}}, 4.0f);
        board.via(505, y);
    }
    // Multiplexer outputs to the gain stage, gain stage to the converter.
    board.trace({{424, 145.85f}, {400, 145.85f}, {380, 165}, {350, 165}}, 2.2f);
    board.trace({{424, 354.15f}, {410, 354.15f}, {400, 344}, {400, 310}}, 2.2f);
    board.via(400, 310);
    board.trace({{319.5f, 175.35f}, {310, 175.35f}, {310, 230}, {374, 230}}, 2.2f);
    // Trimmer wipers to the gain stage.
    board.trace({{290, 45.5f}, {290, 30}, {330, 30}, {330, 45}}, 2.2f);
    board.trace({{368, 45.5f}, {368, 30}, {338, 30}}, 2.2f);
    // The lower legs of a trimmer with radius 20 sit 16.5 to either side of its centre and 9.5
    // below it; this run and the next two start within a pixel or two of them.
    board.trace({{274, 73}, {262, 85}, {262, 144}}, 2.2f);
    board.trace({{384, 73}, {392, 81}, {392, 130}, {350, 130}, {341, 139}, {341, 151}}, 2.2f);
    board.trace({{352, 73}, {345, 80}, {320, 80}, {306, 94}, {306, 135}}, 2.2f);
    // Reference to the converter and the trimmers.
    board.trace({{429.5f, 69.45f}, {420, 69.45f}, {410, 80}, {410, 112}}, 2.4f);
    // Goes on from the far side of the AGND test point at (410, 118): the trace before it stops at
    // y 112, this one starts at 124, each 6 from the centre.
    board.trace({{410, 124}, {410, 140}, {398, 152}, {398, 222}}, 2.4f);
    // Converter to the bridge: data lines down its left side.
    for (int i = 0; i < 6; ++i) {
        // 225.85 is lead 0 of the converter, 250 - 24.15. The six lines use leads 2 to 7, from y
        // 239.65 down to 274.15, and have to follow if U2 moves.
        const float y = 225.85f + 6.9f * float(i + 2);
        const float x = 350.0f - 6.0f * float(i);
        board.trace({{374, y}, {x + 6, y}, {x, y + 6}, {x, 355}}, 2.2f);
    }
    // Bridge to the bus fingers.
    for (int i = 0; i < 12; ++i) {
        const float x = 300 + (float(i) - 5.5f) * 4.2f;
        // Lands on every second edge finger, as 15 is twice the finger pitch of 7.5. The first,
        // 218, is 128 + 12 * 7.5; with two fingers left out at the key it has index 10 in
        // addEdgeFingers. These fingers all have even indices, so their vias lie in the row at y
        // 453, where the traces end.
        const float f = 218.0f + 15.0f * float(i);
        board.trace({{x, 428}, {x, 436 + 1.0f * float(i % 2)}, {f, 452 + 0.0f * x}}, 1.8f);
    }
    // D-sub lines through the protection arrays to the gain stage's other inputs; they leave
    // the connector from under its flange.
    for (int i = 0; i < 3; ++i) {
        // Each further line starts 6 more to the left, runs 6 further out from the connector and
        // ends 5.2 more to the right. The three lines so nest round each other without crossing,
        // above the connector and mirrored below it.
        const float px = 112.8f + 5.2f * float(i), step = 6.0f * float(i);
        board.trace({{56 - step, 205}, {56 - step, 197 - step}, {px, 197 - step}, {px, 207}}, 2.0f);
        board.trace({{56 - step, 275}, {56 - step, 281 + step}, {px, 281 + step}, {px, 270}}, 2.0f);
    }
    board.trace({{123.2f, 223}, {123.2f, 228}, {134, 228}, {144, 218}, {144, 215}}, 2.0f);
    board.trace({{123.2f, 254}, {123.2f, 249}, {134, 249}, {144, 259}, {144, 262}}, 2.0f);
    board.trace({{154, 215}, {190, 215}, {212, 193}, {212, 170}, {219.5f, 170}}, 2.2f);
    board.trace({{154, 262}, {200, 262}, {214, 248}, {214, 195}}, 2.2f);
    board.via(214, 195);
    // Power: regulator, inductor, bulk capacitor.
    board.trace({{96, 355}, {96, 385}, {80, 401}}, 5.0f);
    board.trace({{108.5f, 355}, {120, 366}, {120, 372}}, 5.0f);
    // The inductor is centred at x 134 with size 14, so the copper stops at 120 and picks up again
    // here at 148.
    board.trace({{148, 372}, {166, 372}, {176, 362}, {176, 345}}, 4.0f);
    board.via(176, 345);
    // Range header: each pin down to the inner layers.
    for (int i = 0; i < 3; ++i) {
        // The pins stand at 168, 181 and 194, from the header's centre 181 and pitch 13. The
        // middle via is set 14 lower than its neighbours.
        const float x = 168.0f + 13.0f * float(i), y = i == 1 ? 352.0f : 338.0f;
        board.trace({{x, 318}, {x, y}}, 2.2f);
        board.via(x, y);
    }
    board.trace({{56, 351}, {56, 380}, {68, 392}}, 4.0f);
    // LED.
    board.trace({{53, 112}, {90, 112}, {110, 132}, {210, 132}, {219.5f, 141.5f}, {219.5f, 155}},
                2.2f);
}

// Prints just the board's own lines, in falling sizes; the references and labels of parts come
// from the parts themselves in their silk phase.
void printCalibrationLegend(BoardCanvas& board)
{
    board.silkText("ORVEL", 100, 30, 3.4f);
    board.silkText("PCI-ZQ16-CAL", 100, 62, 1.9f);
    board.silkText("16-BIT ANALOG INPUT", 100, 83, 1.0f);
    board.silkText("REV A", 100, 95, 1.0f);
}

} // namespace

Raster paintCalibrationBoardPhoto()
{
    // The order follows the members of PhotoRecipe. The routing and legend callbacks have the same
    // type, so swapping them would still compile. The seed feeds the one random stream of the
    // board, so another value changes its random details.
    return paintPhoto(
        {20200311, placeCalibrationParts, routeCalibrationTraces, printCalibrationLegend});
}

} // namespace assets
