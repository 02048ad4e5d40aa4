/*
 * Checks TTwoJumper from three sides: the pixels it paints, its reactions to clicks, keys and
 * setters, and the values it starts with or takes from a description. Drawing is compared with a
 * geometry table or with a second rendering of the control, while input, repaint and focus tests
 * work on a control in a shown window. Each test builds its own controls, so no state passes
 * between tests, but steps inside one test often build on the step before. Several tests rely on
 * the starting size, state and colours that the last test pins down.
 */
#include "PartDrawings.h"
#include "PartTesting.h"
#include "TDescriptionLoader.h"
#include "TForm.h"
#include "TRadioPanel.h"
#include "TTwoJumper.h"

#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QSignalSpy>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace {

using J = TTwoJumper;
using PartDrawings::TwoJumperGeometry;

// Each row is symmetrical about the middle of its width: in the first, the left rectangle spans 4
// to 10 and the right one 20 to 26, which is 30 - 10 to 30 - 4. The first row has to stay at the
// control's starting size of 30 x 18, because other tests check a jumper they never resize against
// kGeometries[0].
const TwoJumperGeometry kGeometries[] = {
    {30, 18, 9, {{4, 6, 10, 12}, {20, 6, 26, 12}}, {2, 0, 28, 18}},
    {60, 24, 12, {{9, 6, 21, 18}, {39, 6, 51, 18}}, {4, 0, 56, 24}},
    {41, 12, 6, {{8, 4, 12, 8}, {29, 4, 33, 8}}, {4, 0, 37, 12}},
};

TEST(TwoJumper, DrawingFollowsTheGeometryTable)
{
    for (const TwoJumperGeometry& g : kGeometries) {
        for (bool fitted : {false, true}) {
            for (Vcl::TBorderStyle border : {Vcl::bsSingle, Vcl::bsNone}) {
                SCOPED_TRACE(testing::Message() << g.width << " x " << g.height << ", fitted "
                                                << fitted << ", border " << border);
                // A fresh plain parent for each combination owns the jumper and deletes it at the
                // end of the pass. Being no radio panel, it also makes button face the expected
                // background.
                QWidget parent;
                auto* jumper = new J(&parent);
                jumper->resize(g.width, g.height);
                jumper->SetFitted(fitted);
                jumper->SetBorderStyle(border);
                PartDrawings::CheckTwoJumper(Render(jumper), g, fitted, border, 1, Rgb(clBtnFace));
            }
        }
    }
}

// Turns are checked against the upright rendering instead of a table of their own, so this test
// shows only that the turned drawings agree with the upright one; the geometry test vouches for
// that one.
TEST(TwoJumper, OrientationTurnsTheUprightDrawing)
{
    // The size of the upright jumper, which is never resized here and so must start at 30 x 18.
    const int w = 30, h = 18;
    const struct {
        J::TOrientationType orientation;
        QSize size;
        // Maps an upright pixel to its place after the turn. The upper left pixel (0, 0) goes to
        // (29, 17) for otDown, to (0, 29) for otLeft, a quarter turn anticlockwise, and to (17, 0)
        // for otRight, a quarter turn clockwise.
        std::function<QPoint(int, int)> to;
    } turns[] = {
        {J::otDown, {w, h}, [&](int x, int y) { return QPoint(w - 1 - x, h - 1 - y); }},
        {J::otLeft, {h, w}, [&](int x, int y) { return QPoint(y, w - 1 - x); }},
        {J::otRight, {h, w}, [&](int x, int y) { return QPoint(h - 1 - y, x); }},
    };
    for (bool fitted : {false, true}) {
        QWidget parent;
        auto* upright = new J(&parent);
        upright->SetFitted(fitted);
        const QImage up = Render(upright);
        for (const auto& t : turns) {
            SCOPED_TRACE(testing::Message() << t.orientation << ", fitted " << fitted);
            auto* jumper = new J(&parent);
            jumper->resize(t.size); // as a description sets it: size first, then orientation
            jumper->SetOrientation(t.orientation);
            jumper->SetFitted(fitted);
            const QImage turned = Render(jumper);
            // Stops here on a wrong size, since the mapped positions below are only valid in an
            // image of exactly this size.
            ASSERT_EQ(turned.size(), t.size);
            EXPECT_EQ(jumper->size(), t.size);
            // Counts the differing pixels, so that a bad turn gives one failure and not up to 540.
            int wrong = 0;
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    const QPoint p = t.to(x, y);
                    wrong += At(turned, p.x(), p.y()) != At(up, x, y);
                }
            EXPECT_EQ(wrong, 0);
        }
    }
}

// The counterpart of the test above: there a size set before the first paint survives the
// orientation, here the control has already been painted upright, and laying it on its side
// exchanges width and height.
TEST(TwoJumper, TurningAPaintedControlUprightSwapsItsSizeAtTheNextPaint)
{
    ShownPart<J> shown;
    J* jumper = shown.part;
    jumper->SetOrientation(J::otLeft);
    // The new size comes with a paint and not from the setter, so it has to be waited for.
    ASSERT_TRUE(WaitUntil([&] { return jumper->size() == QSize(18, 30); }));
    // Left and right both lie on their side, so going from one to the other must leave 18 x 30
    // alone.
    shown.RepaintedAfter([&] { jumper->SetOrientation(J::otRight); });
    EXPECT_EQ(jumper->size(), QSize(18, 30));
    // Upright and back again before a paint can happen: the two turns have to cancel out and leave
    // the size as it was.
    shown.RepaintedAfter([&] {
        jumper->SetOrientation(J::otUp);
        jumper->SetOrientation(J::otLeft);
    });
    EXPECT_EQ(jumper->size(), QSize(18, 30));
    // Upside down counts as upright for the size, so 18 x 30 goes back to 30 x 18.
    shown.RepaintedAfter([&] { jumper->SetOrientation(J::otDown); });
    EXPECT_EQ(jumper->size(), QSize(30, 18));
}

TEST(TwoJumper, BackgroundIsTheRadioPanelColourAndButtonFaceElsewhere)
{
    // Three different channel values, so that a mix-up of red, green and blue would show as well.
    const TColor panelColour = RGBToColor(12, 200, 99);
    TRadioPanel radioPanel;
    radioPanel.SetColor(panelColour);
    QWidget plain;
    const struct {
        QWidget* parent;
        QRgb expected;
    } cases[] = {{&radioPanel, Rgb(panelColour)}, {&plain, Rgb(clBtnFace)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.parent->metaObject()->className());
        auto* jumper = new J(c.parent);
        PartDrawings::CheckTwoJumper(Render(jumper), kGeometries[0], false, Vcl::bsSingle, 1,
                                     c.expected);
    }
}

// The user's ways of working the jumper, each from a removed cap: how many times it
// changes, as OnClick and Changed() see it.
TEST(TwoJumper, ClicksAndSpaceFitOrRemoveTheCap)
{
    // Sends the press straight to the jumper, whichever widget has the focus, and lets the case
    // choose the auto-repeat flag. No release follows, so Space has to act on the press itself.
    auto key = [](J* jumper, Qt::Key k, Qt::KeyboardModifiers keys, bool autoRepeat) {
        QKeyEvent press(QEvent::KeyPress, k, keys, QString(), autoRepeat);
        QApplication::sendEvent(jumper, &press);
    };
    const struct {
        const char* what;
        std::function<void(ShownPart<J>&)> act;
        int changes;
    } cases[] = {
        {"a click", [](ShownPart<J>& s) { s.WindowClick(); }, 1},
        {"two clicks", [](ShownPart<J>& s) { s.WindowClick(), s.WindowClick(); }, 2},
        {"a double click", [](ShownPart<J>& s) { s.WindowClick(Qt::LeftButton, {}, true); }, 2},
        {"a right click", [](ShownPart<J>& s) { s.WindowClick(Qt::RightButton); }, 0},
        {"a press released outside",
         [](ShownPart<J>& s) {
             // The release lands 5 pixels beyond the right edge. A press alone must not change the
             // cap.
             QTest::mousePress(s.part, Qt::LeftButton, {}, s.Centre());
             QTest::mouseRelease(s.part, Qt::LeftButton, {}, QPoint(s.part->width() + 5, 5));
         },
         0},
        {"Space", [&](ShownPart<J>& s) { key(s.part, Qt::Key_Space, {}, false); }, 1},
        {"Space held", [&](ShownPart<J>& s) { key(s.part, Qt::Key_Space, {}, true); }, 0},
        {"Shift+Space",
         [&](ShownPart<J>& s) { key(s.part, Qt::Key_Space, Qt::ShiftModifier, false); }, 0},
        {"Return", [&](ShownPart<J>& s) { key(s.part, Qt::Key_Return, {}, false); }, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ShownPart<J> shown;
        J* jumper = shown.part;
        QSignalSpy changed(jumper, &J::Changed);
        int clicks = 0;
        bool seenInClick = false;
        jumper->SetOnClick(TNotifyEvent(
            [&](QObject* sender) {
                EXPECT_EQ(sender, jumper);
                ++clicks;
                seenInClick = jumper->Fitted();
                // The spy already holds this click's signal when the handler runs: at the first
                // click both counts are 1. A handler may therefore read Fitted() and get the new
                // state.
                EXPECT_EQ(changed.count(), clicks) << "OnClick runs after the change";
            },
            &shown.window));
        c.act(shown);
        EXPECT_EQ(clicks, c.changes);
        EXPECT_EQ(changed.count(), c.changes);
        // Every case starts with the cap removed, so an odd number of changes leaves it fitted and
        // an even number, such as the 2 of a double click, leaves it removed.
        EXPECT_EQ(jumper->Fitted(), c.changes % 2 == 1);
        if (clicks) {
            EXPECT_EQ(seenInClick, jumper->Fitted());
        }
    }
}

TEST(TwoJumper, ChangedIsEmittedOncePerRealChangeOnly)
{
    J jumper;
    QSignalSpy changed(&jumper, &J::Changed);
    // The steps share one jumper and their order matters: the click removes the cap fitted
    // earlier, which is why setting the property to true at the end is a real change again.
    const struct {
        const char* what;
        std::function<void()> action;
        int emitted;
    } steps[] = {
        {"removed again", [&] { jumper.SetFitted(false); }, 0},
        {"fitted", [&] { jumper.SetFitted(true); }, 1},
        {"fitted again", [&] { jumper.SetFitted(true); }, 0},
        {"a colour", [&] { jumper.SetJumperColor(clWhite); }, 0},
        {"a turn", [&] { jumper.SetOrientation(J::otLeft); }, 0},
        {"a click", [&] { jumper.Click(); }, 1},
        {"through the property", [&] { jumper.setProperty("Fitted", true); }, 1},
    };
    for (const auto& s : steps) {
        changed.clear();
        s.action();
        EXPECT_EQ(changed.count(), s.emitted) << s.what;
    }
}

TEST(TwoJumper, OnlyRealChangesRequestARepaint)
{
    ShownPart<J> shown;
    J* jumper = shown.part;
    // The rows with an unchanged value come first because they repeat the starting values; the
    // later rows alter the same control one after the other.
    const struct {
        const char* what;
        std::function<void()> action;
        bool repaint;
    } cases[] = {
        {"same state", [&] { jumper->SetFitted(false); }, false},
        {"same base colour", [&] { jumper->SetBaseColor(clGray); }, false},
        {"same pin colour", [&] { jumper->SetPinColor(clYellow); }, false},
        {"same cap colour", [&] { jumper->SetJumperColor(clMaroon); }, false},
        {"same orientation", [&] { jumper->SetOrientation(J::otUp); }, false},
        {"same border", [&] { jumper->SetBorderStyle(Vcl::bsSingle); }, false},
        {"new state", [&] { jumper->SetFitted(true); }, true},
        {"new base colour", [&] { jumper->SetBaseColor(clWhite); }, true},
        {"new pin colour", [&] { jumper->SetPinColor(clWhite); }, true},
        {"new cap colour", [&] { jumper->SetJumperColor(clWhite); }, true},
        {"new border", [&] { jumper->SetBorderStyle(Vcl::bsNone); }, true},
        {"new orientation", [&] { jumper->SetOrientation(J::otDown); }, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(shown.RepaintedAfter(c.action), c.repaint) << c.what;
}

TEST(TwoJumper, ADottedFrameShowsOnlyWhileItHasTheFocus)
{
    ShownPart<J> shown;
    J* jumper = shown.part;
    jumper->SetFitted(true);
    ASSERT_TRUE(shown.Focus());
    const QImage focused = Render(jumper);
    jumper->clearFocus();
    ASSERT_TRUE(WaitUntil([&] { return !jumper->hasFocus(); }));
    const QImage unfocused = Render(jumper);
    // Proves the unfocused picture right first, as it is the baseline for the comparison below.
    PartDrawings::CheckTwoJumper(unfocused, kGeometries[0], true, Vcl::bsSingle, 1, Rgb(clBtnFace));
    ASSERT_EQ(focused.size(), unfocused.size());
    const int w = focused.width(), h = focused.height();
    Faults faults;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // The frame runs along the outermost pixels, with a dot where x + y is even: (0, 0)
            // and (2, 0) are inverted, (1, 0) is not. Inverting what lies beneath means the
            // expected dot depends on the unfocused pixel.
            const bool ring = x == 0 || y == 0 || x == w - 1 || y == h - 1;
            const QRgb was = At(unfocused, x, y), is = At(focused, x, y);
            if (ring && (x + y) % 2 == 0)
                faults.Check(is == Inverted(was), "frame dot not inverted", x, y, is);
            else
                faults.Check(is == was, "pixel off the dots changed", x, y, is);
        }
    faults.Report();
}

TEST(TwoJumper, AccessibleNameAndDescriptionTellTheCap)
{
    ShownPart<J> shown;
    J* jumper = shown.part;
    // The same interface is asked again after each change, so the description has to follow the
    // cap and not stay as it was at the query. Qt owns the interface; it is not deleted here.
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(jumper);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->text(QAccessible::Name), QStringLiteral("Jumper"));
    EXPECT_EQ(accessible->text(QAccessible::Description), QStringLiteral("cap removed"));
    shown.WindowClick();
    EXPECT_EQ(accessible->text(QAccessible::Description), QStringLiteral("cap fitted"));
    jumper->SetFitted(false);
    EXPECT_EQ(accessible->text(QAccessible::Description), QStringLiteral("cap removed"));
}

TEST(TwoJumper, DescriptionSetsItsPropertiesByName)
{
    TForm form;
    TDescriptionLoader loader;
    loader.RegisterClasses({&TRadioPanel::staticMetaObject, &TTwoJumper::staticMetaObject});
    // Colours are written as decimal numbers with red in the lowest byte: 255 is red, 65280 green
    // and 16711680 blue. Width and Height are already given for the turned control and stand
    // before Orientation, so the loaded jumper must keep 18 x 30.
    loader.Load(&form, "object Form1: TForm\n"
                       "  object Panel1: TRadioPanel\n"
                       "    Color = 16711680\n"
                       "    object Jumper1: TTwoJumper\n"
                       "      Width = 18\n"
                       "      Height = 30\n"
                       "      Orientation = otLeft\n"
                       "      Fitted = True\n"
                       "      BorderStyle = bsNone\n"
                       "      BaseColor = 65280\n"
                       "      PinColor = 255\n"
                       "      JumperColor = 8388608\n"
                       "      Anchors = [akLeft, akBottom]\n"
                       "    end\n"
                       "  end\n"
                       "end\n");
    auto* jumper = form.findChild<J*>(QStringLiteral("Jumper1"));
    ASSERT_NE(jumper, nullptr);
    EXPECT_EQ(jumper->Orientation(), J::otLeft);
    EXPECT_TRUE(jumper->Fitted());
    EXPECT_EQ(jumper->BorderStyle(), Vcl::bsNone);
    EXPECT_EQ(jumper->BaseColor(), 65280u);
    EXPECT_EQ(jumper->PinColor(), 255u);
    EXPECT_EQ(jumper->JumperColor(), 8388608u);
    EXPECT_EQ(jumper->Anchors(), Vcl::akLeft | Vcl::akBottom);
    const QImage image = Render(jumper);
    EXPECT_EQ(image.size(), QSize(18, 30));
    EXPECT_EQ(At(image, 0, 0), Rgb(16711680)) << "the radio panel's colour";
    // (9, 15) is the middle of the 18 x 30 image, so this pixel shows that Fitted and JumperColor
    // reach the drawing and not just the getters.
    EXPECT_EQ(At(image, 9, 15), Rgb(8388608)) << "the cap between the pins";
}

TEST(TwoJumper, StartsAsTheDefaultControl)
{
    J jumper;
    EXPECT_EQ(jumper.size(), QSize(30, 18));
    EXPECT_FALSE(jumper.Fitted());
    EXPECT_EQ(jumper.Orientation(), J::otUp);
    // These three are the gray, yellow and maroon that the repaint test sets again as unchanged
    // values; a new default here needs the same change there.
    EXPECT_EQ(jumper.BaseColor(), 0x00808080u);
    EXPECT_EQ(jumper.PinColor(), 0x0000FFFFu);
    EXPECT_EQ(jumper.JumperColor(), 0x00000080u);
    EXPECT_EQ(jumper.BorderStyle(), Vcl::bsSingle);
    EXPECT_EQ(jumper.focusPolicy(), Qt::StrongFocus);
    EXPECT_FALSE(jumper.OnClick().Assigned());
}

} // namespace
