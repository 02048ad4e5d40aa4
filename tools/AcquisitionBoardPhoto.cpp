#include "AcquisitionBoardPhoto.h"

#include "AcquisitionParts.h"
#include "BoardCanvas.h"
#include "BoardMaterials.h"
#include "CalibrationParts.h"
#include "CopperMarks.h"
#include "PartList.h"
#include "Passives.h"
#include "Semiconductors.h"

#include <string>

namespace assets {

namespace {

// The one multiplexer takes all eight channels on its right side, top to bottom.
constexpr Pt mux{440, 250};
float muxInputY(int channel)
{
    return mux.y + (float(channel) - 3.5f) * 6.9f;
}

// The bus controller, and where the DIP switch's levers stand, 1 to 8.
constexpr Pt controller{435, 392};
constexpr float controllerPitch = 4.2f;
constexpr Pt dipSwitch{235, 425};
constexpr float dipPitch = 13.5f;

float dipX(int i)
{
    return dipSwitch.x + (float(i) - 3.5f) * dipPitch;
}

void placeAcquisitionParts(PartList& parts)
{
    addLed(parts);
    addDsub37(parts, 42, 240);
    addRotarySwitch(parts, {.cx = 142,
                            .cy = 72,
                            .r = 29,
                            .position = 2,
                            .label = "GAIN",
                            .ref = "SW2",
                            .labelAt = {142, 111},
                            .refAt = {98, 72}});
    addTrimmer(parts, {.cx = 290,
                       .cy = 65,
                       .r = 20,
                       .slotX = 0.8f,
                       .slotY = -0.45f,
                       .label = "CAL",
                       .ref = "VR1",
                       .labelAt = {290, 91},
                       .refAt = {290, 104}});
    addRangeHeader(parts, {.cx = 181,
                           .cy = 318,
                           .pitch = 13,
                           .name = "RANGE",
                           .left = "5V",
                           .right = "10V",
                           .ref = "JP3",
                           .refAt = {229, 318}});
    addTwoPinJumper(
        parts, {.cx = 360, .cy = 320, .pitch = 16, .capped = true, .name = "INT", .ref = "JP1"});
    addTwoPinJumper(
        parts, {.cx = 420, .cy = 320, .pitch = 16, .capped = false, .name = "TERM", .ref = "JP2"});
    addDipSwitch(parts, {.cx = dipSwitch.x,
                         .cy = dipSwitch.y,
                         .pitch = dipPitch,
                         .halfHeight = 21,
                         .on = {true, false, false, true, true, false, true, false},
                         .label = "ADDRESS",
                         .ref = "SW1",
                         .labelAt = {148, 419},
                         .refAt = {148, 432}});
    // The address lines' pull-ups, a lead over each lever's and the common one at the left.
    addResistorNetwork(parts, {.x0 = dipX(0) - dipPitch,
                               .cy = 382,
                               .pitch = dipPitch,
                               .pins = 9,
                               .mark = "A103J",
                               .ref = "RN1",
                               .refAt = {285, 368}});
    addInputTerminals(parts);
    // The bus's two sections, the longer one next to the bracket.
    addEdgeFingers(parts, 125.5f, 500.5f, 7.5f, 352, 372);

    // Input protection and filtering in front of the multiplexer.
    addInputFilters(parts);
    addIc(parts, {.cx = mux.x,
                  .cy = mux.y,
                  .bodyW = 22,
                  .bodyH = 54,
                  .pinsV = 8,
                  .mark1 = "MUX",
                  .mark2 = "08",
                  .ref = "U3",
                  .refAt = {440, 214}});

    // Gain stage with its range resistors, converter, reference, and the D-sub's buffer.
    addSoic8(parts, 370, 240, "PGA", "", "U4", {370, 215});
    for (int i = 0; i < 3; ++i) {
        const float y = 60.0f + 12.0f * float(i);
        std::string r = "R";
        r += std::to_string(30 + i);
        addChip(parts, 205, y, false, resistorTop, 11, 6.5f, r, {236, y});
    }
    addIc(parts, {.cx = 300,
                  .cy = 230,
                  .bodyW = 22,
                  .bodyH = 54,
                  .pinsV = 8,
                  .mark1 = "ZQ12",
                  .mark2 = "ADC",
                  .ref = "U2",
                  .refAt = {300, 196}});
    addSoic8(parts, 375, 160, "REF", "25", "U5", {375, 135});
    addSoic8(parts, 210, 222, "A72", "", "U6", {210, 197});
    addCrystal(parts, 215, 268);
    addChip(parts, 191, 289, true, ceramic, 11, 6.5f, "C17", {176, 289});
    addChip(parts, 239, 289, true, ceramic, 11, 6.5f, "C18", {254, 289});
    addChip(parts, 300, 275, false, ceramic, 11, 6.5f, "C10", {300, 285});
    addChip(parts, 370, 272, false, ceramic, 11, 6.5f, "C11", {370, 282});
    addChip(parts, 410, 200, true, ceramic, 11, 6.5f, "C12", {410, 187});
    addChip(parts, 405, 160, true, ceramic, 11, 6.5f, "C13", {405, 146});
    addTestPoint(parts, 255, 130, "TP1", {255, 142});
    addTestPoint(parts, 330, 120, "AGND", {330, 108});

    // Bus controller with its configuration memory.
    addIc(parts, {.cx = controller.x,
                  .cy = controller.y,
                  .bodyW = 56,
                  .bodyH = 56,
                  .pinsH = 12,
                  .pinsV = 12,
                  .pitch = controllerPitch,
                  .leadLen = 5.5f,
                  .leadW = 2.0f,
                  .mark1 = "ZQ12C",
                  .mark2 = "0911",
                  .ref = "U1",
                  .refAt = {482, 430}});
    addSoic8(parts, 350, 422, "93C", "46", "U8", {350, 444});
    addChip(parts, 480, 380, true, ceramic, 11, 6.5f, "C14", {494, 380});
    addChip(parts, 480, 410, true, ceramic, 11, 6.5f, "C15", {494, 410});

    // Supplies for the analog side, from the bus's 5 V.
    addSot223(parts, 96, 340, "U7", {96, 313});
    addTantalum(parts, 56, 340, true, "C6", {56, 323});
    addElectrolytic(parts, 80, 420, 20);
    addInductor(parts, 134, 372, 14);
    addSot23(parts, 118, 215, true, "U9", {134, 206});
    addSot23(parts, 118, 262, true, "U10", {131, 272});
    addChip(parts, 148, 215, false, resistorTop, 11, 6.5f, "R1", {148, 206});
    addChip(parts, 148, 262, false, resistorTop, 11, 6.5f, "R2", {152, 272});
    addChip(parts, 88, 148, false, resistorTop, 11, 6.5f, "R3", {88, 139});
    addFiducial(parts, 96, 170);
    addFiducial(parts, 520, 30);
    addFiducial(parts, 526, 466);
}

void routeAcquisitionTraces(BoardCanvas& board)
{
    // Terminals through the input filters to the multiplexer. The upper block's runs drop
    // and the lower block's climb to it, the outer channel of each on the inner column.
    for (int ch = 0; ch < 8; ++ch) {
        const float y = channelY(ch);
        const float jog = 458.0f + 3.5f * float(ch < 4 ? ch : 7 - ch);
        const float pin = muxInputY(ch);
        board.trace({{499, y}, {530, y}}, 2.4f);
        board.trace({{489, y}, {jog, y}, {jog, pin}, {456, pin}}, 2.2f);
    }
    // Ground terminals to the pour.
    for (float y : {upperInputBlockY + 4.5f * inputTerminalPitch,
                    lowerInputBlockY + 4.5f * inputTerminalPitch}) {
        board.trace({{505, y}, {530, y}}, 4.0f);
        board.via(505, y);
    }
    // Multiplexer to the gain stage, its channel select down to the inner layers.
    board.trace({{424, 239.65f}, {406, 239.65f}, {402.9f, 236.55f}, {384, 236.55f}}, 2.2f);
    board.trace({{424, 246.55f}, {406, 246.55f}, {402.9f, 243.45f}, {384, 243.45f}}, 2.2f);
    board.trace({{424, 260.35f}, {406, 260.35f}}, 2.0f);
    board.trace({{424, 267.25f}, {396, 267.25f}}, 2.0f);
    board.trace({{424, 274.15f}, {410, 274.15f}, {406, 278}}, 2.0f);
    for (const Pt& v : {Pt{406, 260.35f}, Pt{396, 267.25f}, Pt{406, 278}})
        board.via(v.x, v.y);
    // Gain stage and reference to the converter.
    board.trace({{356, 229.65f}, {338, 229.65f}, {334.9f, 226.55f}, {314, 226.55f}}, 2.2f);
    board.trace({{360, 170.35f}, {330, 170.35f}, {322, 178.35f}, {322, 205.85f}, {314, 205.85f}},
                2.4f);
    // The trimmer between the reference's trim pin and ground.
    board.trace({{307.3f, 75}, {307.3f, 112}, {344.95f, 149.65f}, {360, 149.65f}}, 2.2f);
    board.trace({{290, 45.5f}, {290, 30}, {316, 30}}, 2.2f);
    board.via(316, 30);
    board.trace({{272.7f, 75}, {262, 86}, {262, 100}}, 2.2f);
    board.via(262, 100);
    // The gain switch's contacts through the range resistors to the gain stage.
    for (int i = 0; i < 3; ++i) {
        const float y = 60.0f + 12.0f * float(i);
        board.trace({{164, y}, {200, y}}, 2.2f);
        board.trace({{210, y}, {222, y}}, 2.2f);
    }
    board.trace({{222, 60}, {222, 100}}, 2.2f);
    board.via(222, 104);
    // Converter to the controller: data lines down past the jumpers.
    const float data[] = {240.35f, 247.25f, 254.15f};
    for (int i = 0; i < 3; ++i) {
        const float x = 334.0f - 6.0f * float(i);
        const float lead = controller.y + (float(2 + 2 * i) - 5.5f) * controllerPitch;
        board.trace({{314, data[i]}, {x, data[i]}, {x, lead}, {403, lead}}, 2.0f);
    }
    // The D-sub's buffer to the converter, the clock to the converter.
    board.trace({{224, 211.65f}, {252, 211.65f}, {260, 219.65f}, {286, 219.65f}}, 2.2f);
    board.trace({{224, 225.45f}, {256, 225.45f}, {264, 233.45f}, {286, 233.45f}}, 2.2f);
    board.trace({{239, 268}, {262, 268}, {275.85f, 254.15f}, {286, 254.15f}}, 2.2f);
    board.trace({{191, 268}, {191, 285}}, 2.2f);
    // The reference's output is brought out to a test point.
    board.trace({{255, 136}, {255, 165}, {260, 170.35f}, {330, 170.35f}}, 2.2f);
    board.trace({{239, 268}, {239, 285}}, 2.2f);
    // Interrupt jumper: the controller's request to the bus through JP1.
    board.trace({{368, 320}, {368, 362.9f}, {374, 368.9f}, {403, 368.9f}}, 2.2f);
    board.trace({{352, 320}, {352, 340}, {346, 346}, {346, 350}}, 2.2f);
    board.via(346, 350);
    // Termination jumper, both pins down to the inner layers.
    board.trace({{412, 320}, {392, 320}}, 2.2f);
    board.via(392, 320);
    board.trace({{428, 320}, {448, 320}}, 2.2f);
    board.via(448, 320);
    // Configuration memory to the controller.
    board.trace({{364, 411.65f}, {373.15f, 402.5f}, {403, 402.5f}}, 2.0f);
    board.trace({{364, 418.55f}, {376, 418.55f}, {383.65f, 410.9f}, {403, 410.9f}}, 2.0f);
    // Controller to the bus fingers: every other lead of its lower side, each to the finger
    // below it.
    for (int i = 0; i < 6; ++i) {
        const float x = controller.x + (float(2 * i) - 5.5f) * controllerPitch;
        const float f = 395.5f + 15.0f * float(i);
        const float drop = f > x ? f - x : x - f;
        board.trace({{x, 426}, {x, 430}, {f, 430 + drop}, {f, 452}}, 1.8f);
    }
    // Each lever to its pull-up, the network's common lead to the supply.
    for (int i = 0; i < 8; ++i)
        board.trace({{dipX(i), 410}, {dipX(i), 382}}, 2.2f);
    board.trace({{dipX(0) - dipPitch, 380}, {dipX(0) - dipPitch, 360}, {166, 352}}, 2.4f);
    // D-sub lines through the protection arrays to the buffer; they leave the connector from
    // under its flange.
    for (int i = 0; i < 3; ++i) {
        const float px = 112.8f + 5.2f * float(i), step = 6.0f * float(i);
        board.trace({{56 - step, 205}, {56 - step, 197 - step}, {px, 197 - step}, {px, 207}}, 2.0f);
        board.trace({{56 - step, 275}, {56 - step, 281 + step}, {px, 281 + step}, {px, 270}}, 2.0f);
    }
    board.trace({{123.2f, 223}, {123.2f, 228}, {134, 228}, {144, 218}, {144, 215}}, 2.0f);
    board.trace({{123.2f, 254}, {123.2f, 249}, {134, 249}, {144, 259}, {144, 262}}, 2.0f);
    board.trace({{154, 215}, {180, 215}, {183.35f, 211.65f}, {196, 211.65f}}, 2.2f);
    board.trace({{154, 262}, {172, 262}, {186, 248}, {186, 232.35f}, {196, 232.35f}}, 2.2f);
    // Power: regulator, inductor, bulk capacitor.
    board.trace({{96, 355}, {96, 385}, {80, 401}}, 5.0f);
    board.trace({{108.5f, 355}, {120, 366}, {120, 372}}, 5.0f);
    board.trace({{148, 372}, {160, 372}, {166, 366}, {166, 352}}, 4.0f);
    board.via(166, 352);
    board.trace({{56, 351}, {56, 380}, {68, 392}}, 4.0f);
    // Range header: each pin down to the inner layers.
    for (int i = 0; i < 3; ++i) {
        const float x = 168.0f + 13.0f * float(i), y = i == 1 ? 352.0f : 338.0f;
        board.trace({{x, 318}, {x, y}}, 2.2f);
        board.via(x, y);
    }
    // LED and its resistor.
    board.trace({{53, 112}, {62, 121}, {62, 140}, {70, 148}, {83, 148}}, 2.2f);
    board.trace({{93, 148}, {104, 148}}, 2.2f);
    board.via(104, 148);
}

void printAcquisitionLegend(BoardCanvas& board)
{
    board.silkText("ORVEL", 335, 26, 3.4f);
    board.silkText("AT-ZQ12-DAQ", 335, 57, 1.9f);
    board.silkText("12-BIT DATA ACQUISITION", 335, 78, 1.0f);
    board.silkText("REV B", 335, 90, 1.0f);
}

} // namespace

Raster paintAcquisitionBoardPhoto()
{
    return paintPhoto(
        {20210907, placeAcquisitionParts, routeAcquisitionTraces, printAcquisitionLegend});
}

} // namespace assets
