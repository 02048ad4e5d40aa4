/*
 * Checks a control that draws three pins and a cap over two of them, from its pixels up to its
 * links with radio buttons. Upright drawing is compared with a table of boxes, and the other
 * orientations are compared with the upright image by turning coordinates. Click tests show the
 * control in a window and follow the cycle jsOpen, jsLeft, jsRight and back, from which jsOpen
 * drops out once AllowOpen is false. Later tests build the control from a text description, where
 * Controls ties each state to a button, and expect changes to travel both ways.
 */
#include "JumperDrawing.h"
#include "PartTesting.h"
#include "TCustomPanel.h"
#include "TDescriptionLoader.h"
#include "TForm.h"
#include "TLabel.h"
#include "TRadioButton.h"
#include "TRadioPanel.h"
#include "TThreeJumper.h"
#include "TestSupport.h"

#include <QAccessible>
#include <QTest>
#include <QWindow>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <string>

namespace {

using J = TThreeJumper;

// A pixel rectangle whose right and bottom are exclusive: {7, 6, 13, 12} covers x 7 to 12 and y 6
// to 11, so it is 6 pixels wide and 6 high.
struct Box {
    int left, top, right, bottom;
    bool Contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
    // The last column and row inside the box are right - 1 and bottom - 1. For a box from 0 to 27,
    // x = 26 is on the edge and x = 27 is already outside.
    bool OnEdge(int x, int y) const
    {
        return Contains(x, y) && (x == left || y == top || x == right - 1 || y == bottom - 1);
    }
};

// Expected layout of an upright control at one size. Both caps reach over the middle pin, so their
// boxes overlap, and a given state shows at most one of them.
struct Geometry {
    int width, height, corner;
    Box pins[3];
    Box leftCap, rightCap;
};

// Written out as plain numbers, so the test does not repeat the control's own arithmetic. The caps
// need not mirror each other: at width 43 the left one covers x 0 to 26, which is 27 pixels, and
// the right one x 15 to 42, which is 28.
const Geometry kGeometries[] = {
    {43,
     18,
     9,
     {{7, 6, 13, 12}, {18, 6, 24, 12}, {30, 6, 36, 12}},
     {0, 0, 27, 18},
     {15, 0, 43, 18}},
    {100,
     30,
     15,
     {{16, 8, 30, 22}, {43, 8, 57, 22}, {70, 8, 84, 22}},
     {0, 0, 64, 30},
     {36, 0, 100, 30}},
    {60, 12, 6, {{12, 4, 16, 8}, {28, 4, 32, 8}, {44, 4, 48, 8}}, {0, 0, 39, 12}, {21, 0, 60, 12}},
};

// Runs 3 sizes, 3 states and 2 border styles, 18 drawings in all, and sorts each pixel by colour
// and by the box it lies in. Orientation is left at its default, because the table describes only
// the upright drawing.
TEST(ThreeJumper, DrawingFollowsTheGeometryTable)
{
    // No colour is set on the control below, so these are its defaults. They must differ from each
    // other, since a pixel's colour is what tells pin, cap, base and background apart.
    const QRgb background = Rgb(clBtnFace), black = 0, base = Rgb(clGray), pin = Rgb(clYellow),
               cap = Rgb(clMaroon);
    for (const Geometry& g : kGeometries) {
        for (J::TJumperState state : {J::jsLeft, J::jsRight, J::jsOpen}) {
            for (Vcl::TBorderStyle border : {Vcl::bsSingle, Vcl::bsNone}) {
                SCOPED_TRACE(testing::Message() << g.width << " x " << g.height << ", state "
                                                << state << ", border " << border);
                // A plain QWidget parent makes the expected background clBtnFace. It also owns the
                // jumper, so each combination starts with a new control and deletes it at the end
                // of the pass.
                QWidget parent;
                auto* jumper = new J(&parent);
                jumper->resize(g.width, g.height);
                jumper->SetJumperState(state);
                jumper->SetBorderStyle(border);
                const QImage image = Render(jumper);
                // Has to stop the test and not just record a failure, because the loops below read
                // pixels up to g.width - 1 and g.height - 1.
                ASSERT_EQ(image.size(), QSize(g.width, g.height));

                // Stays null for jsOpen. The inCap lambda tests the pointer first, so without a
                // cap each pixel counts as uncovered.
                const Box* capBox = state == J::jsLeft    ? &g.leftCap
                                    : state == J::jsRight ? &g.rightCap
                                                          : nullptr;
                auto inCap = [&](int x, int y) { return capBox && capBox->Contains(x, y); };
                auto inPin = [&](int x, int y) {
                    for (const Box& b : g.pins)
                        if (b.Contains(x, y)) return true;
                    return false;
                };
                // One object takes the results of all pixel checks for this combination and is
                // reported once, after the last of them.
                Faults faults;
                for (int y = 0; y < g.height; ++y) {
                    for (int x = 0; x < g.width; ++x) {
                        const QRgb c = At(image, x, y);
                        // Reads as "pin colour implies inside a pin box". The reverse is not asked
                        // here, because a pin may leave the corners of its box unfilled; the pin
                        // loop further down checks that it is large enough.
                        faults.Check(c != pin || inPin(x, y), "pin colour outside the pin boxes", x,
                                     y, c);
                        faults.Check(c != cap || inCap(x, y), "cap colour outside the cap box", x,
                                     y, c);
                        // The base is drawn one pixel in from the control's border, so this
                        // outermost ring shows background except where the cap, which reaches the
                        // border, covers it.
                        const bool frame =
                            x == 0 || y == 0 || x == g.width - 1 || y == g.height - 1;
                        if (frame && !inCap(x, y))
                            faults.Check(c == background, "base drawn outside its box", x, y, c);
                        // The cap is a square-cornered box with a one-pixel black outline and a
                        // solid fill. Pixels in pin boxes are left out, as the pins stay visible
                        // through the cap.
                        if (inCap(x, y) && !inPin(x, y))
                            faults.Check(c == (capBox->OnEdge(x, y) ? black : cap),
                                         "cap outline or fill wrong", x, y, c);
                    }
                }

                // The base's straight edges, away from the rounded corners: a 1-pixel
                // outline, then the base colour.
                const QRgb outline = border == Vcl::bsSingle ? black : base;
                // Half the corner size, rounded up, is skipped at both ends of each side. For
                // width 43 and corner 9 this gives 5, so x runs from 6 to 36; for height 18, y
                // runs from 6 to 11.
                const int away = (g.corner + 1) / 2;
                // Takes an outline pixel (x, y) and its neighbour one step further in (ix, iy).
                // Each is checked only where neither cap nor pin hides it, so the neighbour gets
                // its own test.
                auto edge = [&](int x, int y, int ix, int iy) {
                    if (inCap(x, y) || inPin(x, y)) return;
                    faults.Check(At(image, x, y) == outline, "base outline wrong", x, y,
                                 At(image, x, y));
                    if (!inCap(ix, iy) && !inPin(ix, iy))
                        faults.Check(At(image, ix, iy) == base, "base fill wrong", ix, iy,
                                     At(image, ix, iy));
                };
                // The outline lies on row 1 and row height - 2, one pixel inside the control, and
                // the fill starts one row further in.
                for (int x = 1 + away; x < g.width - 1 - away; ++x) {
                    edge(x, 1, x, 2);
                    edge(x, g.height - 2, x, g.height - 3);
                }
                for (int y = 1 + away; y < g.height - 1 - away; ++y) {
                    edge(1, y, 2, y);
                    edge(g.width - 2, y, g.width - 3, y);
                }
                // These four pixels are the corners of the base's own box. A square base would
                // colour them, while a rounded one leaves the background showing, unless the cap
                // lies on top.
                for (const QPoint corner :
                     {QPoint(1, 1), QPoint(g.width - 2, 1), QPoint(1, g.height - 2),
                      QPoint(g.width - 2, g.height - 2)}) {
                    if (!inCap(corner.x(), corner.y()))
                        faults.Check(At(image, corner.x(), corner.y()) == background,
                                     "base corner not rounded", corner.x(), corner.y(),
                                     At(image, corner.x(), corner.y()));
                }

                // Each pin fills its box out to every side.
                for (const Box& b : g.pins) {
                    // With an even box size the middle falls between two pixels, so both are read.
                    // Box 7 to 13 gives cx = 10, and the pair 9 and 10 straddles the centre.
                    const int cx = (b.left + b.right) / 2, cy = (b.top + b.bottom) / 2;
                    faults.Check(At(image, cx, cy) == pin && At(image, cx - 1, cy - 1) == pin,
                                 "pin centre not pin colour", cx, cy, At(image, cx, cy));
                    // One pin-coloured pixel on each side is enough, which lets a rounded pin
                    // pass. Together with the earlier check that no pin colour leaves the box,
                    // this fixes the pin's extent exactly.
                    bool top = false, bottom = false, left = false, right = false;
                    for (int i = b.left; i < b.right; ++i) {
                        top |= At(image, i, b.top) == pin;
                        bottom |= At(image, i, b.bottom - 1) == pin;
                    }
                    for (int i = b.top; i < b.bottom; ++i) {
                        left |= At(image, b.left, i) == pin;
                        right |= At(image, b.right - 1, i) == pin;
                    }
                    faults.Check(top && bottom && left && right, "pin does not reach its box",
                                 b.left, b.top, 0);
                }
                faults.Report();
            }
        }
    }
}

// At these sizes the pins, the cap and the rounded corners have no room. The test asks only that
// the control keeps its size, renders an image of that size, and paints its first pixel.
TEST(ThreeJumper, TinyControlsStillCoverTheirArea)
{
    QWidget parent;
    for (const QSize size : {QSize(1, 1), QSize(2, 2), QSize(3, 1), QSize(2, 9), QSize(9, 3)}) {
        for (J::TOrientationType orientation : {J::otUp, J::otDown, J::otLeft, J::otRight}) {
            SCOPED_TRACE(testing::Message()
                         << size.width() << " x " << size.height() << ", " << orientation);
            auto* jumper = new J(&parent);
            jumper->resize(size);
            jumper->SetOrientation(orientation);
            jumper->SetJumperState(J::jsRight);
            const QImage image = Render(jumper);
            ASSERT_EQ(image.size(), size);
            EXPECT_EQ(jumper->size(), size);
            // Either the background or a black outline may land on this pixel, depending on size
            // and orientation. Any other value would mean that it was left unpainted or took a
            // fill colour.
            const QRgb corner = At(image, 0, 0);
            EXPECT_TRUE(corner == Rgb(clBtnFace) || corner == 0u) << std::hex << corner;
        }
    }
}

// The background depends on the parent's class and not on whether the parent has a colour: the
// same colour on a TCustomPanel has no effect.
TEST(ThreeJumper, BackgroundIsTheRadioPanelColourAndButtonFaceElsewhere)
{
    const TColor panelColour = RGBToColor(12, 200, 99);
    TRadioPanel radioPanel;
    radioPanel.SetColor(panelColour);
    TCustomPanel otherPanel; // has a Color too, but is not a radio panel
    otherPanel.SetColor(panelColour);
    QWidget plain;
    // If the two colours were equal, the cases below could not tell the right background from the
    // wrong one.
    ASSERT_NE(Rgb(clBtnFace), Rgb(panelColour));

    const struct {
        QWidget* parent;
        QRgb expected;
    } cases[] = {
        {&radioPanel, Rgb(panelColour)}, {&otherPanel, Rgb(clBtnFace)}, {&plain, Rgb(clBtnFace)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.parent->metaObject()->className());
        auto* jumper = new J(c.parent);
        const QImage image = Render(jumper);
        // All four points lie on the outermost ring of the default 43 x 18 control. A new jumper
        // is in state jsOpen, so no cap covers them.
        for (const QPoint p : {QPoint(0, 0), QPoint(42, 17), QPoint(30, 0), QPoint(0, 9)})
            EXPECT_EQ(At(image, p.x(), p.y()), c.expected) << p.x() << ", " << p.y();
    }
}

// Draws the upright control once and expects every other orientation to be that same picture
// turned, pixel for pixel, so no second table of boxes is needed.
TEST(ThreeJumper, OrientationTurnsTheUprightDrawing)
{
    QWidget parent;
    auto* upright = new J(&parent);
    upright->SetJumperState(J::jsLeft);
    const QImage up = Render(upright);
    const int w = 43, h = 18;
    const QRgb background = Rgb(clBtnFace);

    // The function "to" maps an upright pixel to its place after the turn. For otLeft, (0, 9)
    // becomes (9, 42), so the left end moves to the bottom; for otRight it becomes (8, 0), at the
    // top; for otDown it becomes (42, 8).
    const struct {
        J::TOrientationType orientation;
        QSize size;
        std::function<QPoint(int, int)> to;
        QPoint capEnd, freeEnd; // middle of the end under the jsLeft cap, and of the other end
    } turns[] = {
        {J::otDown,
         {w, h},
         [&](int x, int y) { return QPoint(w - 1 - x, h - 1 - y); },
         {w - 1, h / 2},
         {0, h / 2}},
        {J::otLeft,
         {h, w},
         [&](int x, int y) { return QPoint(y, w - 1 - x); },
         {h / 2, w - 1},
         {h / 2, 0}},
        {J::otRight,
         {h, w},
         [&](int x, int y) { return QPoint(h - 1 - y, x); },
         {h / 2, 0},
         {h / 2, w - 1}},
    };
    for (const auto& t : turns) {
        SCOPED_TRACE(t.orientation);
        auto* jumper = new J(&parent);
        jumper->resize(t.size); // as a description sets it: size first, then orientation
        jumper->SetOrientation(t.orientation);
        jumper->SetJumperState(J::jsLeft);
        const QImage turned = Render(jumper);
        ASSERT_EQ(turned.size(), t.size);
        EXPECT_EQ(jumper->size(), t.size);
        // Counts differing pixels, so a wrong turn gives one failure with a number and not up to
        // 774 separate messages.
        int wrong = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const QPoint p = t.to(x, y);
                wrong += At(turned, p.x(), p.y()) != At(up, x, y);
            }
        EXPECT_EQ(wrong, 0);
        // These two pixels guard the direction of the turn on their own: the cap's black outline
        // reaches the border at its end, while the far end shows background.
        EXPECT_EQ(At(turned, t.capEnd.x(), t.capEnd.y()), 0u);
        EXPECT_EQ(At(turned, t.freeEnd.x(), t.freeEnd.y()), background);
    }
}

// Once the control has been painted, a change between a horizontal and a vertical orientation
// swaps width and height, but only when it next paints. The test therefore waits for the size
// instead of reading it straight after the setter.
TEST(ThreeJumper, TurningAPaintedControlUprightSwapsItsSizeAtTheNextPaint)
{
    ShownPart<J> shown;
    J* jumper = shown.part;
    jumper->SetJumperState(J::jsLeft);
    jumper->SetOrientation(J::otLeft);
    ASSERT_TRUE(WaitUntil([&] { return jumper->size() == QSize(18, 43); }));
    // The empty action gives the control a further chance to paint. A swap that was not marked as
    // done would turn the size back to 43 x 18 here.
    shown.RepaintedAfter([] {});
    EXPECT_EQ(jumper->size(), QSize(18, 43));
    const QImage image = Render(jumper);
    EXPECT_EQ(At(image, 9, 42), 0u) << "the jsLeft cap belongs at the bottom";
    EXPECT_EQ(At(image, 9, 0), Rgb(clBtnFace));

    // Within the upright pair the size stays.
    shown.RepaintedAfter([&] { jumper->SetOrientation(J::otRight); });
    EXPECT_EQ(jumper->size(), QSize(18, 43));

    // Turned away and back before a paint: nothing to swap.
    shown.RepaintedAfter([&] {
        jumper->SetOrientation(J::otUp);
        jumper->SetOrientation(J::otLeft);
    });
    EXPECT_EQ(jumper->size(), QSize(18, 43));
}

// Before its first paint a control takes its size as already fitting its orientation, so 18 x 43
// with otRight must not become 43 x 18. This is the state a loaded description leaves behind.
TEST(ThreeJumper, OrientationSetBeforeTheFirstPaintKeepsTheStoredSize)
{
    QWidget window;
    window.resize(100, 100);
    auto* jumper = new J(&window);
    jumper->resize(18, 43);
    jumper->SetOrientation(J::otRight);
    auto* paints = new PaintCounter(jumper);
    window.show();
    ASSERT_TRUE(WaitUntil([&] { return paints->count > 0; }));
    jumper->update();
    // Waits for a second paint, because a swap happens at paint time and could also come one paint
    // late.
    ASSERT_TRUE(WaitUntil([&] { return paints->count > 1; }));
    EXPECT_EQ(jumper->size(), QSize(18, 43));
}

// Walks every step of the click cycle, with and without jsOpen in it. The handler reads the state
// itself, which shows that the control moves the cap before it calls OnClick.
TEST(ThreeJumper, ClicksMoveTheCapOnAndOnClickSeesTheNewState)
{
    const struct {
        bool allowOpen;
        J::TJumperState before, after;
    } cycle[] = {
        {true, J::jsOpen, J::jsLeft},   {true, J::jsLeft, J::jsRight},
        {true, J::jsRight, J::jsOpen},  {false, J::jsLeft, J::jsRight},
        {false, J::jsRight, J::jsLeft},
    };
    for (const auto& step : cycle) {
        SCOPED_TRACE(testing::Message()
                     << "AllowOpen " << step.allowOpen << ", from " << step.before);
        ShownPart<J> shown;
        J* jumper = shown.part;
        // The state goes in before AllowOpen. The rows with AllowOpen false start from jsLeft or
        // jsRight, which that setting leaves alone, as the assertion below confirms.
        jumper->SetJumperState(step.before);
        jumper->SetAllowOpen(step.allowOpen);
        ASSERT_EQ(jumper->JumperState(), step.before);
        std::vector<J::TJumperState> seen;
        jumper->SetOnClick(TNotifyEvent(
            [&](QObject* sender) {
                EXPECT_EQ(sender, jumper);
                seen.push_back(jumper->JumperState());
            },
            &shown.window));
        QTest::mouseClick(jumper, Qt::LeftButton, {}, shown.Centre());
        EXPECT_EQ(jumper->JumperState(), step.after);
        // Comparing the whole vector proves two things at once: the handler ran exactly once, and
        // it saw the state after the click.
        EXPECT_EQ(seen, std::vector<J::TJumperState>{step.after});
    }
}

TEST(ThreeJumper, PressAndReleaseMustBothFallOnTheControl)
{
    ShownPart<J> shown;
    J* jumper = shown.part;
    int clicks = 0;
    jumper->SetOnClick(TNotifyEvent([&](QObject*) { ++clicks; }, &shown.window));
    QTest::mousePress(jumper, Qt::LeftButton, {}, shown.Centre());
    // The release lands 5 pixels beyond the right border, so the press before it must not become a
    // click. The right-button click that follows must not count either.
    QTest::mouseRelease(jumper, Qt::LeftButton, {}, QPoint(jumper->width() + 5, 5));
    QTest::mouseClick(jumper, Qt::RightButton, {}, shown.Centre());
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(jumper->JumperState(), J::jsOpen);
}

TEST(ThreeJumper, DoubleClickCountsAsOneClick)
{
    ShownPart<J> shown;
    J* jumper = shown.part;
    int clicks = 0;
    jumper->SetOnClick(TNotifyEvent([&](QObject*) { ++clicks; }, &shown.window));
    // A double click starting at jsOpen has to end at jsLeft. If its second press counted as well,
    // the state would already be jsRight.
    shown.WindowClick(Qt::LeftButton, {}, true);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(jumper->JumperState(), J::jsLeft);
    // A normal click afterwards must advance by one step, so the double click leaves no
    // half-finished press behind.
    shown.WindowClick();
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(jumper->JumperState(), J::jsRight);
}

TEST(ThreeJumper, DisabledControlIgnoresClicksAndLooksTheSame)
{
    ShownPart<J> shown;
    J* jumper = shown.part;
    jumper->SetJumperState(J::jsRight);
    const QImage enabled = Render(jumper);
    int clicks = 0;
    jumper->SetOnClick(TNotifyEvent([&](QObject*) { ++clicks; }, &shown.window));
    jumper->setEnabled(false);
    // The click is sent once through the window and once straight to the control, and neither way
    // may reach the handler or move the cap.
    shown.WindowClick();
    QTest::mouseClick(jumper, Qt::LeftButton, {}, shown.Centre());
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(jumper->JumperState(), J::jsRight);
    EXPECT_EQ(Render(jumper), enabled);
}

TEST(ThreeJumper, OnlyRealChangesRequestARepaint)
{
    ShownPart<J> shown;
    J* jumper = shown.part;
    // The cases share one jumper and run in order, so each starts from what the earlier ones left.
    // The "same" rows rely on the default values, and the last row needs AllowOpen false and
    // jsRight from the rows before it. Inserting or moving a row can change what counts as a
    // change.
    const struct {
        const char* what;
        std::function<void()> action;
        bool repaint;
    } cases[] = {
        {"same state", [&] { jumper->SetJumperState(J::jsOpen); }, false},
        {"same base colour", [&] { jumper->SetBaseColor(clGray); }, false},
        {"same pin colour", [&] { jumper->SetPinColor(clYellow); }, false},
        {"same cap colour", [&] { jumper->SetJumperColor(clMaroon); }, false},
        {"same orientation", [&] { jumper->SetOrientation(J::otUp); }, false},
        {"same border", [&] { jumper->SetBorderStyle(Vcl::bsSingle); }, false},
        {"same AllowOpen", [&] { jumper->SetAllowOpen(true); }, false},
        {"new state", [&] { jumper->SetJumperState(J::jsRight); }, true},
        {"new base colour", [&] { jumper->SetBaseColor(clWhite); }, true},
        {"new pin colour", [&] { jumper->SetPinColor(clWhite); }, true},
        {"new cap colour", [&] { jumper->SetJumperColor(clWhite); }, true},
        {"new border", [&] { jumper->SetBorderStyle(Vcl::bsNone); }, true},
        {"new orientation", [&] { jumper->SetOrientation(J::otDown); }, true},
        {"new AllowOpen", [&] { jumper->SetAllowOpen(false); }, true},
        {"jsOpen not allowed", [&] { jumper->SetJumperState(J::jsOpen); }, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(shown.RepaintedAfter(c.action), c.repaint) << c.what;
    EXPECT_EQ(jumper->JumperState(), J::jsRight);
}

// Forbidding jsOpen while the cap is off moves it to jsLeft, and a later request for jsOpen is
// ignored. Allowing it again does not restore the earlier state; jsOpen has to be set anew.
TEST(ThreeJumper, ForbiddingOpenPutsTheCapOnTheLeftAndAllowingItChangesNothing)
{
    J jumper;
    ASSERT_EQ(jumper.JumperState(), J::jsOpen);
    jumper.SetAllowOpen(false);
    EXPECT_EQ(jumper.JumperState(), J::jsLeft);
    jumper.SetJumperState(J::jsOpen);
    EXPECT_EQ(jumper.JumperState(), J::jsLeft);
    jumper.SetAllowOpen(true);
    EXPECT_EQ(jumper.JumperState(), J::jsLeft);
    jumper.SetJumperState(J::jsOpen);
    EXPECT_EQ(jumper.JumperState(), J::jsOpen);
}

// Joins clicks, state and drawing. State names refer to the upright control, so with otDown the
// state jsLeft shows its cap at the right end.
TEST(ThreeJumper, ClicksMoveTheDrawnCapToThePairTheStateNamesInEveryOrientation)
{
    // Where the cap shows after each click from jsOpen: left pair, right pair, none.
    const struct {
        J::TOrientationType orientation;
        QSize size;
        CapEnd left, right;
    } turns[] = {
        {J::otUp, {43, 18}, CapEnd::Left, CapEnd::Right},
        {J::otDown, {43, 18}, CapEnd::Right, CapEnd::Left},
        {J::otLeft, {18, 43}, CapEnd::Bottom, CapEnd::Top},
        {J::otRight, {18, 43}, CapEnd::Top, CapEnd::Bottom},
    };
    for (const auto& t : turns) {
        SCOPED_TRACE(t.orientation);
        ShownPart<J> shown;
        J* jumper = shown.part;
        jumper->SetOrientation(t.orientation);
        // For otLeft and otRight the size swaps only at a paint, so clicks must wait for it. For
        // otUp and otDown the size already fits and the wait ends at once.
        ASSERT_TRUE(WaitUntil([&] { return jumper->size() == t.size; }));
        EXPECT_TRUE(CapDrawnAt(jumper, CapEnd::None));
        const struct {
            J::TJumperState state;
            CapEnd end;
        } cycle[] = {{J::jsLeft, t.left}, {J::jsRight, t.right}, {J::jsOpen, CapEnd::None}};
        for (const auto& step : cycle) {
            shown.WindowClick();
            // Stops at the first wrong state, as each later click starts from the state the
            // previous one reached.
            ASSERT_EQ(jumper->JumperState(), step.state);
            EXPECT_TRUE(CapDrawnAt(jumper, step.end)) << "state " << step.state;
        }
    }
}

// The accessible description is read again through the same interface after each change, so it has
// to follow the current state and not the one at the time of the query.
TEST(ThreeJumper, DescriptionSaysWhereTheCapIs)
{
    ShownPart<J> shown;
    J* jumper = shown.part;
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(jumper);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->text(QAccessible::Name), QStringLiteral("Jumper"));
    EXPECT_EQ(accessible->text(QAccessible::Description), QStringLiteral("No jumper cap"));
    QTest::mouseClick(jumper, Qt::LeftButton, {}, shown.Centre());
    EXPECT_EQ(accessible->text(QAccessible::Description),
              QStringLiteral("Jumper cap on the left pin pair"));
    jumper->SetOrientation(J::otDown); // still named in upright terms
    // With otDown the jsRight cap is drawn at the left end, yet the text says right: it follows
    // the state and not the position on screen.
    jumper->SetJumperState(J::jsRight);
    EXPECT_EQ(accessible->text(QAccessible::Description),
              QStringLiteral("Jumper cap on the right pin pair"));
}

TEST(ThreeJumper, DescriptionSetsItsPropertiesByName)
{
    TForm form;
    TDescriptionLoader loader;
    loader.RegisterClasses({&TRadioPanel::staticMetaObject, &TThreeJumper::staticMetaObject});
    // The size is given as 18 x 43 together with otRight and must come through unswapped. The
    // colours are numbers with red in the lowest byte: 255 is red and 16711680, which is 0xFF0000,
    // is blue.
    loader.Load(&form, "object Form1: TForm\n"
                       "  object Panel1: TRadioPanel\n"
                       "    Color = 16711680\n"
                       "    object Jumper1: TThreeJumper\n"
                       "      Width = 18\n"
                       "      Height = 43\n"
                       "      Orientation = otRight\n"
                       "      JumperState = jsRight\n"
                       "      AllowOpen = False\n"
                       "      BorderStyle = bsNone\n"
                       "      PinColor = 255\n"
                       "      Anchors = [akLeft, akBottom]\n"
                       "    end\n"
                       "  end\n"
                       "end\n");
    auto* jumper = form.findChild<J*>(QStringLiteral("Jumper1"));
    ASSERT_NE(jumper, nullptr);
    EXPECT_EQ(jumper->Orientation(), J::otRight);
    EXPECT_EQ(jumper->JumperState(), J::jsRight);
    EXPECT_FALSE(jumper->AllowOpen());
    EXPECT_EQ(jumper->BorderStyle(), Vcl::bsNone);
    EXPECT_EQ(jumper->PinColor(), 255u);
    EXPECT_EQ(jumper->Anchors(), Vcl::akLeft | Vcl::akBottom);
    const QImage image = Render(jumper);
    EXPECT_EQ(image.size(), QSize(18, 43));
    // With otRight and jsRight the cap covers only the lower part, from y = 15 down, so the top
    // left pixel shows the background taken from the panel.
    EXPECT_EQ(At(image, 0, 0), Rgb(16711680)) << "the radio panel's colour";
}

// A jumper on a panel with three radio buttons, linked by the description alone.
QByteArray LinkedJumper(const QByteArray& controls, const QByteArray& state = "jsRight")
{
    // The jumper comes before the buttons it names, so its links can only be resolved once the
    // later objects exist. Controls stands on the fifth line of the text, which the refusal test
    // counts on. Label1 serves as a target of the wrong class.
    return "object Form1: TForm\n"
           "  object Panel1: TRadioPanel\n"
           "    object Jumper1: TThreeJumper\n"
           "      JumperState = " +
           state +
           "\n"
           "      Controls = " +
           controls +
           "\n"
           "    end\n"
           "    object OpenRadio: TRadioButton\n      Top = 30\n    end\n"
           "    object LeftRadio: TRadioButton\n      Top = 50\n    end\n"
           "    object RightRadio: TRadioButton\n      Top = 70\n    end\n"
           "    object Label1: TLabel\n      Top = 90\n    end\n"
           "  end\n"
           "end\n";
}

// Follows the link in both directions. Controls lists the buttons in the order of the states open,
// left, right, so a state picks its button by position.
TEST(ThreeJumper, LinkedRadioButtonsAndTheJumperFollowEachOther)
{
    TForm form;
    TDescriptionLoader loader;
    loader.RegisterClasses({&TRadioPanel::staticMetaObject, &TThreeJumper::staticMetaObject,
                            &TRadioButton::staticMetaObject, &TLabel::staticMetaObject});
    loader.Load(&form, LinkedJumper("[OpenRadio, LeftRadio, RightRadio]"));
    auto* jumper = form.findChild<J*>(QStringLiteral("Jumper1"));
    auto radio = [&form](const char* name) {
        return form.findChild<TRadioButton*>(QLatin1String(name));
    };
    ASSERT_TRUE(jumper && radio("OpenRadio") && radio("LeftRadio") && radio("RightRadio"));
    EXPECT_EQ(jumper->Controls().size(), 3);
    // After loading, the buttons show the jumper's state.
    EXPECT_TRUE(radio("RightRadio")->isChecked());
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));

    // A click on the jumper moves the check; a click on a button moves the cap.
    QTest::mouseClick(jumper, Qt::LeftButton);
    EXPECT_EQ(jumper->JumperState(), J::jsOpen);
    EXPECT_TRUE(radio("OpenRadio")->isChecked());
    EXPECT_FALSE(radio("RightRadio")->isChecked());
    radio("LeftRadio")->click();
    EXPECT_EQ(jumper->JumperState(), J::jsLeft);
    EXPECT_TRUE(radio("LeftRadio")->isChecked());
    // A state the jumper refuses puts the buttons back where the jumper is.
    jumper->SetAllowOpen(false);
    // The click first checks OpenRadio. The jumper then refuses jsOpen and stays at jsLeft, and
    // the check must return to LeftRadio so that buttons and cap agree.
    radio("OpenRadio")->click();
    EXPECT_EQ(jumper->JumperState(), J::jsLeft);
    EXPECT_TRUE(radio("LeftRadio")->isChecked());
    EXPECT_FALSE(radio("OpenRadio")->isChecked());
}

// The nil in first place means that jsOpen has no button. Entering that state must clear the
// button that was checked, or it would still show a state the jumper has left.
TEST(ThreeJumper, AStateWithoutItsButtonLeavesNoneChecked)
{
    TForm form;
    TDescriptionLoader loader;
    loader.RegisterClasses({&TRadioPanel::staticMetaObject, &TThreeJumper::staticMetaObject,
                            &TRadioButton::staticMetaObject, &TLabel::staticMetaObject});
    loader.Load(&form, LinkedJumper("[nil, LeftRadio, RightRadio]", "jsOpen"));
    auto* left = form.findChild<TRadioButton*>(QStringLiteral("LeftRadio"));
    auto* right = form.findChild<TRadioButton*>(QStringLiteral("RightRadio"));
    auto* jumper = form.findChild<J*>(QStringLiteral("Jumper1"));
    EXPECT_FALSE(left->isChecked());
    EXPECT_FALSE(right->isChecked());
    jumper->SetJumperState(J::jsLeft);
    EXPECT_TRUE(left->isChecked());
    jumper->SetJumperState(J::jsOpen);
    EXPECT_FALSE(left->isChecked());
    EXPECT_FALSE(right->isChecked());
}

// Each faulty Controls value must give a fault that names the component, the property and the
// line. The text is compared in full, so a change of wording in the loader or the control has to
// be made here too.
TEST(ThreeJumper, ALinkThatCannotWorkIsRefusedAtItsLine)
{
    struct Case {
        const char* controls;
        const char* message;
    } cases[] = {
        {"[OpenRadio, LeftRadio, RightRdio]", "no component named 'RightRdio'"},
        {"[OpenRadio, LeftRadio, Label1]", "'Label1' is a TLabel, not a TRadioButton"},
        {"[LeftRadio, RightRadio]",
         "lists 2 controls for 3 states: give one for each, in order (nil for a state without "
         "one)"},
        {"[OpenRadio, LeftRadio, LeftRadio]",
         "'LeftRadio' stands in two places: a control shows one state"},
        {"LeftRadio", "expected names in brackets, as [A, B]"},
    };
    for (const Case& c : cases) {
        // A new form and loader for each case keep anything a failed load created out of the next
        // one.
        TForm form;
        TDescriptionLoader loader;
        loader.RegisterClasses({&TRadioPanel::staticMetaObject, &TThreeJumper::staticMetaObject,
                                &TRadioButton::staticMetaObject, &TLabel::staticMetaObject});
        const QByteArray text = LinkedJumper(c.controls);
        // TryLoad hands the fault back in its result. The assertion that follows stops the test if
        // there is none, because the next lines dereference it.
        const DescriptionLoad load = loader.TryLoad(&form, text, QStringLiteral("link.desc"));
        ASSERT_TRUE(load.fault) << c.controls;
        EXPECT_EQ(load.fault->Line(), 5) << c.controls;
        EXPECT_EQ(load.fault->Message().toStdString(),
                  "Component 'Jumper1' (TThreeJumper), property 'Controls': " +
                      std::string(c.message));
    }
}

// Other tests lean on these defaults: the click tests start from jsOpen, the drawing tests from 43
// x 18 and these colours. The colours are written as numbers, with red in the lowest byte, so
// 0x0000FFFF is yellow and 0x00000080 a dark red.
TEST(ThreeJumper, StartsAsTheDefaultControl)
{
    J jumper;
    EXPECT_EQ(jumper.size(), QSize(43, 18));
    EXPECT_EQ(jumper.JumperState(), J::jsOpen);
    EXPECT_EQ(jumper.Orientation(), J::otUp);
    EXPECT_EQ(jumper.BaseColor(), 0x00808080u);
    EXPECT_EQ(jumper.PinColor(), 0x0000FFFFu);
    EXPECT_EQ(jumper.JumperColor(), 0x00000080u);
    EXPECT_EQ(jumper.BorderStyle(), Vcl::bsSingle);
    EXPECT_TRUE(jumper.AllowOpen());
    EXPECT_FALSE(jumper.OnClick().Assigned());
}

} // namespace
