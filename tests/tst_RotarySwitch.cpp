#include "DescriptionError.h"
#include "PartDrawings.h"
#include "PartTesting.h"
#include "TDescriptionLoader.h"
#include "TForm.h"
#include "TRadioPanel.h"
#include "TRotarySwitch.h"

#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>

namespace {

using R = TRotarySwitch;
using PartDrawings::RotaryGeometry;

// Worked out by hand from the geometry written at the top of the switch's drawing code.
const RotaryGeometry kGeometries[] = {
    {60, 60, 30, 30, 18, 12, 2.25, 11.5, 16, 24 + std::sqrt(180.0)},
    {80, 50, 40, 25, 15, 10, 1.875, 9.25, 13, 20 + std::sqrt(125.0)},
    {100, 100, 50, 50, 30, 20, 3.75, 20.5, 28, 40 + std::sqrt(500.0)},
};

TEST(RotarySwitch, DrawingFollowsTheGeometryTable)
{
    const struct {
        int positions, position;
    } states[] = {{10, 0}, {10, 3}, {16, 5}, {16, 15}, {2, 1}, {12, 7}};
    for (const RotaryGeometry& g : kGeometries) {
        for (const auto& state : states) {
            SCOPED_TRACE(testing::Message() << g.width << " x " << g.height << ", position "
                                            << state.position << " of " << state.positions);
            QWidget parent;
            auto* knob = new R(&parent);
            knob->resize(g.width, g.height);
            knob->SetPositions(state.positions);
            knob->SetPosition(state.position);
            PartDrawings::CheckRotarySwitch(Render(knob), g, state.positions, state.position, 1,
                                            Rgb(clBtnFace));
        }
    }
}

TEST(RotarySwitch, BackgroundIsTheRadioPanelColourAndButtonFaceElsewhere)
{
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
        auto* knob = new R(c.parent);
        const RotaryGeometry& g = kGeometries[0];
        PartDrawings::CheckRotarySwitch(Render(knob), g, 10, 0, 1, c.expected);
    }
}

// Each label is drawn in LabelColor round its own position: with every other label left
// empty, ink shows round exactly the positions that have one.
TEST(RotarySwitch, LabelsAreDrawnRoundTheirPositions)
{
    const RotaryGeometry& g = kGeometries[2];
    const int positions = 10;
    QWidget parent;
    auto* knob = new R(&parent);
    knob->resize(g.width, g.height);
    knob->SetLabelColor(RGBToColor(0, 0, 255));
    QStringList labels;
    for (int i = 0; i < positions; ++i)
        labels << (i % 2 == 0 ? QStringLiteral("8") : QString());
    knob->SetLabels(labels);
    const QImage image = Render(knob);
    const double band = 20, radius = 50 - band / 2;
    for (int i = 0; i < positions; ++i) {
        const double angle = 2 * M_PI * i / positions;
        const int cx = int(g.cx + radius * std::sin(angle)),
                  cy = int(g.cy - radius * std::cos(angle));
        int ink = 0;
        for (int y = cy - 7; y <= cy + 7; ++y)
            for (int x = cx - 7; x <= cx + 7; ++x) {
                const QRgb c = At(image, x, y);
                ink += qBlue(c) > 160 && qRed(c) < 100 && qGreen(c) < 100;
            }
        if (i % 2 == 0)
            EXPECT_GT(ink, 4) << "no label at position " << i;
        else
            EXPECT_EQ(ink, 0) << "ink at the empty label of position " << i;
    }
}

void Wheel(QWidget* widget, int delta)
{
    const QPointF at = QPointF(widget->rect().center());
    QWheelEvent event(at, widget->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(widget, &event);
}

void Key(QWidget* widget, Qt::Key key, Qt::KeyboardModifiers keys = {})
{
    QKeyEvent press(QEvent::KeyPress, key, keys);
    QApplication::sendEvent(widget, &press);
}

// The user's ways of turning the switch: from a start, where it ends and in how many
// steps, as OnClick and Changed() count them.
TEST(RotarySwitch, ClicksWheelAndKeysStepAndWrapRound)
{
    using Act = std::function<void(ShownPart<R>&)>;
    auto key = [](Qt::Key k, Qt::KeyboardModifiers keys = {}) {
        return Act([=](ShownPart<R>& s) { Key(s.part, k, keys); });
    };
    auto wheel = [](std::initializer_list<int> deltas) {
        const std::vector<int> all(deltas);
        return Act([=](ShownPart<R>& s) {
            for (int d : all)
                Wheel(s.part, d);
        });
    };
    const struct {
        const char* what;
        int positions, from;
        Act act;
        int to, steps;
    } cases[] = {
        {"a click", 10, 3, [](ShownPart<R>& s) { s.WindowClick(); }, 4, 1},
        {"a click on the last", 10, 9, [](ShownPart<R>& s) { s.WindowClick(); }, 0, 1},
        {"a right click", 10, 4, [](ShownPart<R>& s) { s.WindowClick(Qt::RightButton); }, 3, 1},
        {"a right click on the first", 16, 0,
         [](ShownPart<R>& s) { s.WindowClick(Qt::RightButton); }, 15, 1},
        {"Shift and a click", 10, 0,
         [](ShownPart<R>& s) { s.WindowClick(Qt::LeftButton, Qt::ShiftModifier); }, 9, 1},
        {"a double click", 10, 0, [](ShownPart<R>& s) { s.WindowClick(Qt::LeftButton, {}, true); },
         2, 2},
        {"a right double click", 10, 0,
         [](ShownPart<R>& s) { s.WindowClick(Qt::RightButton, {}, true); }, 8, 2},
        {"a press released outside", 10, 2,
         [](ShownPart<R>& s) {
             QTest::mousePress(s.part, Qt::LeftButton, {}, s.Centre());
             QTest::mouseRelease(s.part, Qt::LeftButton, {}, QPoint(-5, 5));
         },
         2, 0},
        {"a right press released outside", 10, 2,
         [](ShownPart<R>& s) {
             QTest::mousePress(s.part, Qt::RightButton, {}, s.Centre());
             QTest::mouseRelease(s.part, Qt::RightButton, {}, QPoint(-5, 5));
         },
         2, 0},
        {"a notch up", 10, 9, wheel({120}), 0, 1},
        {"a notch down", 10, 0, wheel({-120}), 9, 1},
        {"two notches at once", 10, 8, wheel({240}), 0, 2},
        {"two half notches", 10, 0, wheel({60, 60}), 1, 1},
        {"half a notch", 10, 0, wheel({60}), 0, 0},
        {"half a notch up and down", 10, 0, wheel({60, -60, -60}), 0, 0},
        {"Right", 10, 9, key(Qt::Key_Right), 0, 1},
        {"Up", 10, 1, key(Qt::Key_Up), 2, 1},
        {"Left", 10, 0, key(Qt::Key_Left), 9, 1},
        {"Down", 2, 1, key(Qt::Key_Down), 0, 1},
        {"Space", 16, 15, key(Qt::Key_Space), 0, 1},
        {"Home", 16, 7, key(Qt::Key_Home), 0, 1},
        {"Home on the first", 16, 0, key(Qt::Key_Home), 0, 0},
        {"End", 16, 7, key(Qt::Key_End), 15, 1},
        {"End on the last", 16, 15, key(Qt::Key_End), 15, 0},
        {"Ctrl+Right", 10, 3, key(Qt::Key_Right, Qt::ControlModifier), 3, 0},
        {"a letter", 10, 3, key(Qt::Key_A), 3, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ShownPart<R> shown;
        R* knob = shown.part;
        knob->SetPositions(c.positions);
        knob->SetPosition(c.from);
        QSignalSpy changed(knob, &R::Changed);
        int clicks = 0;
        knob->SetOnClick(TNotifyEvent(
            [&](QObject* sender) {
                EXPECT_EQ(sender, knob);
                ++clicks;
                EXPECT_EQ(changed.count(), clicks) << "OnClick runs after the step";
            },
            &shown.window));
        c.act(shown);
        EXPECT_EQ(knob->Position(), c.to);
        EXPECT_EQ(clicks, c.steps);
        EXPECT_EQ(changed.count(), c.steps);
    }
}

TEST(RotarySwitch, ChangedIsEmittedOncePerRealChangeOnly)
{
    R knob;
    QSignalSpy changed(&knob, &R::Changed);
    const struct {
        const char* what;
        std::function<void()> action;
        int emitted, position;
    } steps[] = {
        {"the same position", [&] { knob.SetPosition(0); }, 0, 0},
        {"a new position", [&] { knob.SetPosition(7); }, 1, 7},
        {"past the last", [&] { knob.SetPosition(10); }, 0, 7},
        {"below the first", [&] { knob.SetPosition(-1); }, 0, 7},
        {"through the property", [&] { knob.setProperty("Position", 9); }, 1, 9},
        {"more positions", [&] { knob.SetPositions(16); }, 0, 9},
        {"the position still there", [&] { knob.SetPositions(10); }, 0, 9},
        {"fewer positions than the position", [&] { knob.SetPositions(4); }, 1, 3},
        {"labels",
         [&] {
             knob.SetLabels({"a", "b", "c", "d"});
         },
         0, 3},
        {"a colour", [&] { knob.SetArrowColor(clYellow); }, 0, 3},
        {"a step", [&] { knob.StepForward(); }, 1, 0},
        {"a step back", [&] { knob.StepBack(); }, 1, 3},
    };
    for (const auto& s : steps) {
        changed.clear();
        s.action();
        EXPECT_EQ(changed.count(), s.emitted) << s.what;
        EXPECT_EQ(knob.Position(), s.position) << s.what;
    }
}

TEST(RotarySwitch, PositionsOutOfRangeAreRefusedAndChangeNothing)
{
    for (int positions : {-1, 0, 1, 17, 100}) {
        SCOPED_TRACE(positions);
        R knob;
        knob.SetPosition(5);
        try {
            knob.SetPositions(positions);
            ADD_FAILURE() << "taken";
        } catch (const EPropertyError& error) {
            EXPECT_EQ(error.Property(), QStringLiteral("Positions"));
            EXPECT_EQ(error.What(), QStringLiteral("%1 is out of range 2..16").arg(positions));
        }
        EXPECT_EQ(knob.Positions(), 10);
        EXPECT_EQ(knob.Position(), 5);
    }
    for (int positions : {2, 16}) {
        R knob;
        knob.SetPositions(positions);
        EXPECT_EQ(knob.Positions(), positions);
    }
}

TEST(RotarySwitch, OnlyRealChangesRequestARepaint)
{
    ShownPart<R> shown;
    R* knob = shown.part;
    const struct {
        const char* what;
        std::function<void()> action;
        bool repaint;
    } cases[] = {
        {"same position", [&] { knob->SetPosition(0); }, false},
        {"a position refused", [&] { knob->SetPosition(12); }, false},
        {"same positions", [&] { knob->SetPositions(10); }, false},
        {"same labels", [&] { knob->SetLabels({}); }, false},
        {"same body colour", [&] { knob->SetBodyColor(clGray); }, false},
        {"same dial colour", [&] { knob->SetDialColor(clBlack); }, false},
        {"same arrow colour", [&] { knob->SetArrowColor(clWhite); }, false},
        {"same label colour", [&] { knob->SetLabelColor(clBlack); }, false},
        {"new position", [&] { knob->SetPosition(4); }, true},
        {"new positions", [&] { knob->SetPositions(12); }, true},
        {"new labels", [&] { knob->SetLabels({"x"}); }, true},
        {"new body colour", [&] { knob->SetBodyColor(clWhite); }, true},
        {"new dial colour", [&] { knob->SetDialColor(clMaroon); }, true},
        {"new arrow colour", [&] { knob->SetArrowColor(clYellow); }, true},
        {"new label colour", [&] { knob->SetLabelColor(clWhite); }, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(shown.RepaintedAfter(c.action), c.repaint) << c.what;
}

TEST(RotarySwitch, ADottedFrameShowsOnlyWhileItHasTheFocus)
{
    ShownPart<R> shown;
    R* knob = shown.part;
    ASSERT_TRUE(shown.Focus());
    const QImage focused = Render(knob);
    knob->clearFocus();
    ASSERT_TRUE(WaitUntil([&] { return !knob->hasFocus(); }));
    const QImage unfocused = Render(knob);
    ASSERT_EQ(focused.size(), unfocused.size());
    const int w = focused.width(), h = focused.height();
    Faults faults;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const bool ring = x == 0 || y == 0 || x == w - 1 || y == h - 1;
            const QRgb was = At(unfocused, x, y), is = At(focused, x, y);
            if (ring) faults.Check(was == Rgb(clBtnFace), "ring not background", x, y, was);
            if (ring && (x + y) % 2 == 0)
                faults.Check(is == Inverted(was), "frame dot not inverted", x, y, is);
            else
                faults.Check(is == was, "pixel off the dots changed", x, y, is);
        }
    faults.Report();
}

TEST(RotarySwitch, AccessibleNameAndDescriptionTellThePositionsLabel)
{
    ShownPart<R> shown;
    R* knob = shown.part;
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(knob);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->text(QAccessible::Name), QStringLiteral("Rotary switch"));
    const struct {
        std::function<void()> action;
        const char* description;
    } steps[] = {
        {[] {}, "position 0"},
        {[&] { shown.WindowClick(); }, "position 1"},
        {[&] { knob->SetPositions(16), knob->SetPosition(12); }, "position C"},
        {[&] { knob->SetPositions(3); }, "position 2"},
        {[&] {
             knob->SetLabels({"off", "slow", "fast"});
         },
         "position fast"},
        {[&] { knob->StepForward(); }, "position off"},
    };
    for (const auto& s : steps) {
        s.action();
        EXPECT_EQ(accessible->text(QAccessible::Description), QLatin1String(s.description));
    }
}

TEST(RotarySwitch, DescriptionSetsItsPropertiesByName)
{
    TForm form;
    TDescriptionLoader loader;
    loader.RegisterClasses({&TRadioPanel::staticMetaObject, &TRotarySwitch::staticMetaObject});
    loader.Load(&form, "object Form1: TForm\n"
                       "  object Panel1: TRadioPanel\n"
                       "    Color = 16711680\n"
                       "    object Switch1: TRotarySwitch\n"
                       "      Width = 80\n"
                       "      Height = 50\n"
                       "      Positions = 4\n"
                       "      Position = 3\n"
                       "      Labels = (\n"
                       "        'x1'\n"
                       "        'x2'\n"
                       "        'x4'\n"
                       "        'x8')\n"
                       "      BodyColor = 65280\n"
                       "      DialColor = 8388608\n"
                       "      ArrowColor = 255\n"
                       "      LabelColor = 65535\n"
                       "      Anchors = [akLeft, akBottom]\n"
                       "    end\n"
                       "  end\n"
                       "end\n");
    auto* knob = form.findChild<R*>(QStringLiteral("Switch1"));
    ASSERT_NE(knob, nullptr);
    EXPECT_EQ(knob->Positions(), 4);
    EXPECT_EQ(knob->Position(), 3);
    EXPECT_EQ(knob->Labels(), QStringList({"x1", "x2", "x4", "x8"}));
    EXPECT_EQ(knob->BodyColor(), 65280u);
    EXPECT_EQ(knob->DialColor(), 8388608u);
    EXPECT_EQ(knob->ArrowColor(), 255u);
    EXPECT_EQ(knob->LabelColor(), 65535u);
    EXPECT_EQ(knob->Anchors(), Vcl::akLeft | Vcl::akBottom);
    EXPECT_EQ(knob->accessibleDescription(), QStringLiteral("position x8"));
    const QImage image = Render(knob);
    EXPECT_EQ(image.size(), QSize(80, 50));
    EXPECT_EQ(At(image, 0, 0), Rgb(16711680)) << "the radio panel's colour";
    // Position 3 of 4 points left: the arrow lies left of the centre (40, 25), the dial
    // right of it.
    EXPECT_EQ(At(image, 34, 25), Rgb(255));
    EXPECT_EQ(At(image, 45, 25), Rgb(8388608));
}

// A value a description gives that the switch cannot take is refused at its line.
TEST(RotarySwitch, DescriptionValuesItCannotTakeAreRefusedAtTheirLine)
{
    const struct {
        const char* what;
        const char* body;
        int line;
        const char* message;
    } cases[] = {
        {"too many positions", "  Positions = 17\n", 3,
         "Component 'S' (TRotarySwitch), property 'Positions': 17 is out of range 2..16"},
        {"too few positions", "  Positions = 1\n", 3,
         "Component 'S' (TRotarySwitch), property 'Positions': 1 is out of range 2..16"},
        {"fewer labels than positions", "  Positions = 4\n  Labels = ('a' 'b' 'c')\n", 4,
         "Component 'S' (TRotarySwitch), property 'Labels': 3 labels given for 4 positions"},
        {"more labels than the default positions", "  Width = 70\n  Labels = ('a' 'b' 'c')\n", 4,
         "Component 'S' (TRotarySwitch), property 'Labels': 3 labels given for 10 positions"},
        {"a position past the last", "  Positions = 4\n  Position = 4\n", 4,
         "Component 'S' (TRotarySwitch), property 'Position': 4 is out of range 0..3"},
        {"a position before the positions that hold it", "  Position = 12\n  Positions = 16\n", 3,
         "Component 'S' (TRotarySwitch), property 'Position': 12 is out of range 0..15"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TForm form;
        TDescriptionLoader loader;
        loader.RegisterClasses({&TRotarySwitch::staticMetaObject});
        try {
            loader.Load(&form, QByteArray("object F: TForm\n object S: TRotarySwitch\n") + c.body +
                                   " end\nend\n");
            ADD_FAILURE() << "loaded without error";
        } catch (const EDescriptionError& error) {
            EXPECT_EQ(error.Message(), QString::fromUtf8(c.message));
            EXPECT_EQ(error.Line(), c.line);
        }
    }
}

TEST(RotarySwitch, StartsAsTheDefaultControl)
{
    R knob;
    EXPECT_EQ(knob.size(), QSize(60, 60));
    EXPECT_EQ(knob.Positions(), 10);
    EXPECT_EQ(knob.Position(), 0);
    EXPECT_TRUE(knob.Labels().isEmpty());
    EXPECT_EQ(knob.BodyColor(), 0x00808080u);
    EXPECT_EQ(knob.DialColor(), 0x00000000u);
    EXPECT_EQ(knob.ArrowColor(), 0x00FFFFFFu);
    EXPECT_EQ(knob.LabelColor(), 0x00000000u);
    EXPECT_EQ(knob.focusPolicy(), Qt::StrongFocus);
    EXPECT_FALSE(knob.OnClick().Assigned());
    QStringList defaults;
    for (int i = 0; i < 16; ++i)
        defaults << knob.LabelAt(i);
    EXPECT_EQ(defaults.join(QString()), QStringLiteral("0123456789ABCDEF"));
}

} // namespace
