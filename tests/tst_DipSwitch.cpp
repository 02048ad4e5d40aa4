/*
 * Google Test cases that drive a TDipSwitch as a user, a form description or calling code would,
 * then compare its pixels, value, signals and messages with worked-out results. The drawing cases
 * paint the control into an image and look up a few pixels through an upright geometry that is
 * turned to match the orientation. Cases about input and repainting use a shown window that counts
 * paint events, while cases about linked controls load a whole form from text. Several tables run
 * all their rows on one control, so there each row starts from the state the row before it left.
 */
#include "DescriptionError.h"
#include "KitClasses.h"
#include "TCheckBox.h"
#include "TDescriptionLoader.h"
#include "TDipSwitch.h"
#include "TEdit.h"
#include "TForm.h"
#include "TRadioPanel.h"
#include "TestSupport.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QProcess>
#include <QTest>
#include <climits>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <vector>

namespace {

using D = TDipSwitch;

// A TColor holds red in its low byte, so 0x0000FF is red and comes out here as 0xFF0000. The mask
// drops the alpha byte, as At does, so that the two results can be compared directly.
QRgb Rgb(TColor color)
{
    return ColorToQColor(color).rgb() & 0xFFFFFF;
}
QRgb At(const QImage& image, QPoint p)
{
    return image.pixel(p) & 0xFFFFFF;
}

// The pixels the control paints, taken through its real paint event.
QImage Render(QWidget* widget)
{
    // The fixed format makes each pixel a plain 32-bit value for At. The grab sends the widget a
    // paint event of its own, which a Counter on that widget would count too.
    return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// This one is already in QRgb order, while the two below are TColor values and must pass through
// Rgb before they are compared with a pixel.
const QRgb kSlot = 0x303030;
const TColor kLever = RGBToColor(0, 200, 255);
const TColor kLegend = RGBToColor(255, 255, 0);

// Where the upright (otUp) drawing's pixel (x, y) of a block w x h lands when turned.
QPoint Turned(D::TOrientationType orientation, int w, int h, int x, int y)
{
    // For the 100 x 48 block, the ON pixel of lever 0 at (8, 18) lands at (91, 29) for otDown,
    // (18, 91) for otLeft and (29, 8) for otRight. So lever 0 is at the right, at the bottom and
    // at the top respectively, which also decides the arrow keys and click points expected further
    // down.
    switch (orientation) {
    case D::otUp:
        break;
    case D::otDown:
        return QPoint(w - 1 - x, h - 1 - y);
    case D::otLeft:
        return QPoint(y, w - 1 - x);
    case D::otRight:
        return QPoint(h - 1 - y, x);
    }
    return QPoint(x, y);
}

// In these two orientations the row of levers runs vertically, so the control's width and height
// are those of the upright block swapped.
bool Standing(D::TOrientationType orientation)
{
    return orientation == D::otLeft || orientation == D::otRight;
}

// A block's upright geometry: the middle column of lever 0's slot, the pitch, and a row
// inside the upper (ON) and the lower (OFF) knob.
struct Geometry {
    int width, height, switches;
    int firstColumn, pitch, onRow, offRow;
    QPoint On(int i) const { return {firstColumn + i * pitch, onRow}; }
    QPoint Off(int i) const { return {firstColumn + i * pitch, offRow}; }
};

// Lever 7 of this block has its middle column at 8 + 7 * 12 = 92. The numbers belong to a block of
// exactly this size and switch count, so a change of either needs a new Geometry.
const Geometry kDefault{100, 48, 8, 8, 12, 18, 30};
const Geometry kFour{54, 30, 4, 9, 12, 11, 18};

// A shown window holding a switch block and, beside it, a widget whose repaint marks the
// end of a repaint pass.
struct ShownDip {
    // The window is the parent of both widgets below and deletes them, so the raw pointers need no
    // cleanup.
    QWidget window;
    D* dip = new D(&window);
    QWidget* sentinel = new QWidget(&window);
    int dipPaints = 0, sentinelPaints = 0;

    // Counts the paint events of one widget through an event filter. It is a child of the widget
    // it watches, so it is deleted with it; the counter it writes to belongs to the ShownDip.
    class Counter : public QObject {
    public:
        Counter(QWidget* w, int* count)
            : QObject(w)
            , m_count(count)
        {
            w->installEventFilter(this);
        }
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() == QEvent::Paint) ++*m_count;
            // Returning false lets the event go on to the widget, which would otherwise never be
            // painted.
            return false;
        }
        int* m_count;
    };

    explicit ShownDip(D::TOrientationType orientation = D::otUp)
    {
        window.resize(300, 200);
        dip->move(10, 10);
        // The size is given already turned, 48 x 100, because the control has not been painted
        // yet. Only a control that has been painted is expected to swap its size when it is
        // turned.
        if (Standing(orientation)) dip->resize(48, 100);
        dip->SetOrientation(orientation);
        dip->SetLeverColor(kLever);
        dip->SetLegendColor(kLegend);
        sentinel->setGeometry(250, 10, 20, 20);
        new Counter(dip, &dipPaints);
        new Counter(sentinel, &sentinelPaints);
        window.show();
        // Waiting for the first paint of both widgets keeps the paints caused by showing the
        // window out of later counts. It also puts the control in the painted state that the
        // turning test depends on.
        EXPECT_TRUE(WaitUntil([&] { return dipPaints > 0 && sentinelPaints > 0; }));
    }

    // Runs the action and tells whether it made the control repaint. Absence of a repaint can't be
    // waited for, so the sentinel is updated after the action: once it has been painted, a repaint
    // that the action asked for has had its turn as well. Both counts start from zero, so earlier
    // paints and calls to Render don't matter.
    bool RepaintedAfter(const std::function<void()>& action)
    {
        dipPaints = sentinelPaints = 0;
        action();
        sentinel->update();
        EXPECT_TRUE(WaitUntil([&] { return sentinelPaints > 0; }));
        return dipPaints > 0;
    }

    // The middle of lever i's slot, on the screen.
    QPoint Lever(int i) const
    {
        // The point is worked out for the default block of eight levers in 100 x 48. Upright,
        // lever 1 gives (20, 24), and under otLeft the same lever gives (24, 79).
        const Geometry& g = kDefault;
        return Turned(dip->Orientation(), g.width, g.height, g.firstColumn + i * g.pitch,
                      g.height / 2);
    }
};

// Whether each lever's knob shows up for ON and down for OFF, and the body is outlined.
void ExpectLevers(const QImage& image, const Geometry& g, D::TOrientationType orientation,
                  int value, qreal ratio)
{
    // Turning comes first, in logical pixels, and scaling second. At ratio 2 the upright point (8,
    // 18) is read at (16, 36), and dx and dy then step through device pixels inside that logical
    // one.
    auto at = [&](QPoint upright, int dx = 0, int dy = 0) {
        const QPoint p = Turned(orientation, g.width, g.height, upright.x(), upright.y());
        return At(image, QPoint(int(p.x() * ratio) + dx, int(p.y() * ratio) + dy));
    };
    for (int i = 0; i < g.switches; ++i) {
        // Lever i shows bit i, so lever 0 is the lowest bit. For an ON lever the upper point must
        // have the lever's colour and the lower one the bare slot's, and the other way round for
        // OFF; checking both catches a knob drawn in both places or in neither.
        const bool on = (value >> i) & 1;
        SCOPED_TRACE(testing::Message() << "switch " << i + 1 << (on ? " on" : " off"));
        // Every device pixel of the pixel, at ratio 2 all four.
        for (int d = 0; d < int(ratio); ++d) {
            EXPECT_EQ(at(g.On(i), d, d), on ? Rgb(kLever) : kSlot);
            EXPECT_EQ(at(g.Off(i), d, d), on ? kSlot : Rgb(kLever));
        }
    }
    EXPECT_EQ(at({0, 0}), 0u) << "black outline";
    EXPECT_EQ(at({g.width - 1, g.height / 2}), 0u) << "black outline";
    // Column 1 is the first one inside the outline, so this also fails if the outline is more than
    // one pixel wide.
    EXPECT_EQ(at({1, g.height / 2}), Rgb(0x0000FF)) << "red body";
}

// Values such as 0xA5 read the same from either end and would not notice a reversed row. The
// lopsided ones, such as 0x01 under otDown or 0xE under otRight, are what prove that lever 0 sits
// at the correct end after turning.
TEST(DipSwitch, KnobsShowTheValueInEveryOrientation)
{
    const struct {
        const Geometry* g;
        D::TOrientationType orientation;
        int value;
    } cases[] = {
        {&kDefault, D::otUp, 0x00},   {&kDefault, D::otUp, 0xA5},   {&kDefault, D::otUp, 0xFF},
        {&kDefault, D::otDown, 0x01}, {&kDefault, D::otLeft, 0x81}, {&kDefault, D::otRight, 0x3C},
        {&kFour, D::otUp, 0x9},       {&kFour, D::otDown, 0x6},     {&kFour, D::otLeft, 0x1},
        {&kFour, D::otRight, 0xE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.g->width << " x " << c.g->height << ", "
                                        << c.orientation << ", value " << c.value);
        QWidget parent;
        auto* dip = new D(&parent);
        const QSize upright(c.g->width, c.g->height);
        // The turned size, such as 48 x 100, is set before the first paint, and the size check
        // after rendering confirms that the picture has the control's final size.
        dip->resize(Standing(c.orientation) ? upright.transposed() : upright);
        dip->SetOrientation(c.orientation);
        dip->SetSwitches(c.g->switches);
        dip->SetValue(c.value);
        dip->SetLeverColor(kLever);
        const QImage image = Render(dip);
        ASSERT_EQ(image.size(), dip->size());
        ExpectLevers(image, *c.g, c.orientation, c.value, 1);
    }
}

// The three points are the corner, the right edge and the bottom edge, where an outline would be
// black; without one the body's red must reach all of them.
TEST(DipSwitch, BorderStyleNoneLeavesTheBodyUnoutlined)
{
    QWidget parent;
    auto* dip = new D(&parent);
    dip->SetBorderStyle(Vcl::bsNone);
    const QImage image = Render(dip);
    for (const QPoint p : {QPoint(0, 0), QPoint(99, 24), QPoint(50, 47)})
        EXPECT_EQ(At(image, p), Rgb(0x0000FF)) << p.x() << ", " << p.y();
}

// The readout takes a line of the control's font below the block, on the parent's
// background; the block above keeps its own geometry.
TEST(DipSwitch, TheReadoutLineLiesBelowTheBlockOnTheRadioPanelsColour)
{
    const TColor panelColour = RGBToColor(12, 200, 99);
    TRadioPanel panel;
    panel.SetColor(panelColour);
    auto* dip = new D(&panel);
    // The height is taken from the control's own font instead of a fixed number, so the case holds
    // whatever font the platform supplies.
    const int line = dip->fontMetrics().height();
    dip->resize(100, 48 + line);
    dip->SetLeverColor(kLever);
    dip->SetValue(0x0F);
    // Rendered before there is a caption, when the block may use the full height. The last check
    // needs this picture to show that a line is reserved only once a readout exists.
    const QImage without = Render(dip);
    dip->SetCaption(QStringLiteral("Port"));
    const QImage image = Render(dip);
    ExpectLevers(image, kDefault, D::otUp, 0x0F, 1);
    // Glyph edges may be blended, so text is counted as whatever differs from the panel's colour
    // instead of by a colour of its own. Red pixels are counted apart, because a block that
    // reached into the line would otherwise pass for text.
    int text = 0, body = 0;
    for (int y = 48; y < 48 + line; ++y)
        for (int x = 0; x < 100; ++x) {
            const QRgb c = At(image, QPoint(x, y));
            text += c != Rgb(panelColour);
            body += c == Rgb(0x0000FF);
        }
    EXPECT_GT(text, 0) << "no readout drawn";
    EXPECT_EQ(body, 0);
    EXPECT_EQ(At(image, QPoint(99, 48 + line - 1)), Rgb(panelColour));
    EXPECT_NE(At(without, QPoint(50, 48 + line - 2)), Rgb(panelColour)) << "no line reserved";
}

// Run by DrawsInDevicePixelsAtRatioTwo in a process of its own, on a screen scaled by two.
TEST(DipSwitchAtRatioTwo, DISABLED_KnobsAndTextInDevicePixels)
{
    QWidget parent;
    auto* dip = new D(&parent);
    dip->SetLeverColor(kLever);
    dip->SetValue(0x5A);
    parent.resize(120, 60);
    parent.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&parent));
    ASSERT_EQ(dip->devicePixelRatioF(), 2.0);
    const QImage image = Render(dip);
    // 100 x 48 logical pixels at ratio 2. A control that ignored the ratio would fail here before
    // its levers are looked at.
    ASSERT_EQ(image.size(), QSize(200, 96));
    ExpectLevers(image, kDefault, D::otUp, 0x5A, 2);
    // Text drawn at 1x and scaled up has uniform 2 x 2 blocks; drawn in device pixels,
    // the glyphs have edges inside them.
    int finerBlocks = 0;
    for (int y = 0; y < 96; y += 2)
        for (int x = 0; x < 200; x += 2) {
            const QRgb p = image.pixel(x, y);
            finerBlocks += image.pixel(x + 1, y) != p || image.pixel(x, y + 1) != p ||
                           image.pixel(x + 1, y + 1) != p;
        }
    EXPECT_GT(finerBlocks, 0);
}

// Qt reads the scale factor when the application starts, so this process can't change its own. The
// test starts the same executable again with the variable set and runs just the disabled case
// there.
TEST(DipSwitch, DrawsInDevicePixelsAtRatioTwo)
{
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_SCALE_FACTOR"), QStringLiteral("2"));
    child.setProcessEnvironment(env);
    // Standard error is merged into the output so that the failure messages below show what the
    // child printed on either channel.
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_also_run_disabled_tests"),
                 QStringLiteral("--gtest_filter=DipSwitchAtRatioTwo.*")});
    ASSERT_TRUE(child.waitForFinished(120000));
    const QByteArray output = child.readAll();
    EXPECT_EQ(child.exitCode(), 0) << output.constData();
    // The exit code alone is not enough: a filter that matches no test can also end with 0. This
    // line proves that the one case really ran.
    EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.constData();
}

// The block turns; the readout line stays below it, across the control.
TEST(DipSwitch, TurningAPaintedControlUprightSwapsItsBlocksSizeAtTheNextPaint)
{
    for (bool caption : {false, true}) {
        SCOPED_TRACE(caption ? "with a readout" : "without a readout");
        ShownDip shown;
        D* dip = shown.dip;
        const int line = caption ? dip->fontMetrics().height() : 0;
        if (caption) {
            dip->SetCaption(QStringLiteral("Port"));
            dip->resize(100, 48 + line);
        }
        dip->SetValue(0x01);
        dip->SetOrientation(D::otLeft);
        // The new size comes with a later paint and not from SetOrientation itself, so it has to
        // be waited for.
        ASSERT_TRUE(WaitUntil([&] { return dip->size() == QSize(48, 100 + line); }));
        // The empty action just lets a repaint pass finish, so that the picture is taken after the
        // resize has settled. The calls below use RepaintedAfter for the same reason and ignore
        // its result.
        shown.RepaintedAfter([] {});
        ExpectLevers(Render(dip), kDefault, D::otLeft, 0x01, 1);
        // Left and right both stand upright, so the size must stay as it is.
        shown.RepaintedAfter([&] { dip->SetOrientation(D::otRight); });
        EXPECT_EQ(dip->size(), QSize(48, 100 + line));
        // Two turns with no paint between them end where they began. A swap made for each call, or
        // remembered from the first one, would show up as a wrong size.
        shown.RepaintedAfter([&] {
            dip->SetOrientation(D::otUp);
            dip->SetOrientation(D::otLeft);
        });
        EXPECT_EQ(dip->size(), QSize(48, 100 + line));
        shown.RepaintedAfter([&] { dip->SetOrientation(D::otDown); });
        EXPECT_EQ(dip->size(), QSize(100, 48 + line));
    }
}

// Each round starts from 0x55, so even levers go off and odd ones go on: lever 0 gives 0x54 and
// lever 1 gives 0x57. The handler must run once and already read the new value. Since the list is
// cleared before SetValue, a handler called by SetValue would leave a second entry.
TEST(DipSwitch, AClickOnALeverFlipsExactlyThatBitAndOnClickSeesIt)
{
    for (D::TOrientationType orientation : {D::otUp, D::otDown, D::otLeft, D::otRight}) {
        SCOPED_TRACE(orientation);
        ShownDip shown(orientation);
        D* dip = shown.dip;
        std::vector<int> seen;
        dip->SetOnClick(TNotifyEvent(
            [&](QObject* sender) {
                EXPECT_EQ(sender, dip);
                seen.push_back(dip->Value());
            },
            &shown.window));
        for (int i = 0; i < 8; ++i) {
            SCOPED_TRACE(i);
            seen.clear();
            dip->SetValue(0x55);
            QTest::mouseClick(dip, Qt::LeftButton, {}, shown.Lever(i));
            EXPECT_EQ(dip->Value(), 0x55 ^ (1 << i));
            EXPECT_EQ(seen, std::vector<int>{0x55 ^ (1 << i)});
            EXPECT_EQ(dip->FocusedSwitch(), i);
        }
        // The last round flipped lever 7, which leaves 0xD5 on show.
        ExpectLevers(Render(dip), kDefault, orientation, 0x55 ^ 0x80, 1);
    }
}

// None of these may count as a click: release on the neighbour, release outside the control, the
// right button, and a press beside the levers. The value is checked as well as the handler, so a
// lever that flipped silently would also fail.
TEST(DipSwitch, PressAndReleaseMustFallOnTheSameLever)
{
    ShownDip shown;
    D* dip = shown.dip;
    int clicks = 0;
    dip->SetOnClick(TNotifyEvent([&](QObject*) { ++clicks; }, &shown.window));
    QTest::mousePress(dip, Qt::LeftButton, {}, shown.Lever(2));
    QTest::mouseRelease(dip, Qt::LeftButton, {}, shown.Lever(3));
    QTest::mousePress(dip, Qt::LeftButton, {}, shown.Lever(2));
    QTest::mouseRelease(dip, Qt::LeftButton, {}, QPoint(dip->width() + 5, 5));
    QTest::mouseClick(dip, Qt::RightButton, {}, shown.Lever(1));
    QTest::mouseClick(dip, Qt::LeftButton, {}, QPoint(1, 24)); // the margin beside lever 1
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(dip->Value(), 0);
}

// Keys follow the direction in which the row is seen. Under otDown lever 0 is at the right, so
// Left moves to higher levers; under otLeft it is at the bottom, so Up does. Keys across the row
// do nothing, and focus stops at either end instead of wrapping: nine presses of Right end on
// lever 7.
TEST(DipSwitch, ArrowKeysAlongTheRowMoveTheFocusedLeverAndSpaceFlipsIt)
{
    const struct {
        D::TOrientationType orientation;
        std::vector<Qt::Key> keys;
        int focused, value;
    } cases[] = {
        {D::otUp, {Qt::Key_Right, Qt::Key_Right, Qt::Key_Space}, 2, 0x04},
        {D::otUp, {Qt::Key_Up, Qt::Key_Down, Qt::Key_Space}, 0, 0x01},
        {D::otUp, {Qt::Key_Left, Qt::Key_Space, Qt::Key_Space}, 0, 0x00},
        {D::otUp, std::vector<Qt::Key>(9, Qt::Key_Right), 7, 0x00},
        {D::otUp, {Qt::Key_Right, Qt::Key_Space, Qt::Key_Left, Qt::Key_Space}, 0, 0x03},
        {D::otDown, {Qt::Key_Left, Qt::Key_Left, Qt::Key_Space}, 2, 0x04},
        {D::otDown, {Qt::Key_Right, Qt::Key_Space}, 0, 0x01},
        {D::otLeft, {Qt::Key_Up, Qt::Key_Space}, 1, 0x02},
        {D::otLeft, {Qt::Key_Right, Qt::Key_Down, Qt::Key_Space}, 0, 0x01},
        {D::otRight, {Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Space}, 3, 0x08},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.orientation << ", " << c.keys.size() << " keys");
        ShownDip shown(c.orientation);
        D* dip = shown.dip;
        int clicks = 0;
        dip->SetOnClick(TNotifyEvent([&](QObject*) { ++clicks; }, &shown.window));
        for (Qt::Key key : c.keys)
            QTest::keyClick(dip, key);
        EXPECT_EQ(dip->FocusedSwitch(), c.focused);
        EXPECT_EQ(dip->Value(), c.value);
        // Each press of Space counts as a click, even when two of them cancel out and the value
        // ends at 0.
        EXPECT_EQ(clicks, int(std::count(c.keys.begin(), c.keys.end(), Qt::Key_Space)));
    }
}

TEST(DipSwitch, TheFocusedLeverHasADottedFrameOnlyWhileFocused)
{
    ShownDip shown;
    D* dip = shown.dip;
    // A second widget that can take focus is needed to get it away from the control. It must be
    // shown explicitly, because a child added to a window already on screen stays hidden.
    QWidget* other = new QWidget(&shown.window);
    other->setFocusPolicy(Qt::StrongFocus);
    other->setGeometry(250, 50, 20, 20);
    other->show();
    // A widget reports focus only while its window is active, so the waits for hasFocus below
    // depend on this.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&shown.window));
    other->setFocus();
    ASSERT_TRUE(WaitUntil([&] { return other->hasFocus(); }));
    // The frame's left side runs down column sl - 1 of the focused lever; every other
    // pixel of it is a dot.
    auto dots = [&](int lever) {
        // Two neighbouring rows of the frame's left side are read, at column 3 for lever 0 and 15
        // for lever 1. True then false means dotted; a solid line would give true twice and a
        // missing frame false twice.
        const QImage image = Render(dip);
        const int x = 3 + 12 * lever;
        return std::pair{At(image, {x, 21}) == Rgb(kLegend), At(image, {x, 22}) == Rgb(kLegend)};
    };
    EXPECT_EQ(dots(0), std::pair(false, false));
    dip->setFocus();
    ASSERT_TRUE(WaitUntil([&] { return dip->hasFocus(); }));
    EXPECT_EQ(dots(0), std::pair(true, false));
    EXPECT_TRUE(shown.RepaintedAfter([&] { QTest::keyClick(dip, Qt::Key_Right); }));
    EXPECT_EQ(dots(0), std::pair(false, false));
    EXPECT_EQ(dots(1), std::pair(true, false));
    EXPECT_TRUE(shown.RepaintedAfter([&] { other->setFocus(); }));
    EXPECT_EQ(dots(1), std::pair(false, false));
}

// The rows run in order on one control, and each expected value builds on the row before, so a row
// can't be moved or removed alone. For example, 0x81 loses its top lever when only four switches
// remain and becomes 0x01, and clicking lever 1 then makes 0x03. Space afterwards flips lever 1
// because the clicks left the focus there. Base and OnIsZero change the encoded number but not the
// levers, so no signal is expected.
TEST(DipSwitch, ChangedComesOncePerRealChangeOfValue)
{
    ShownDip shown;
    D* dip = shown.dip;
    int changes = 0;
    QObject::connect(dip, &D::Changed, [&] { ++changes; });
    dip->SetBase(0x300);
    const struct {
        const char* what;
        std::function<void()> action;
        int changes, value;
    } cases[] = {
        {"same value", [&] { dip->SetValue(0); }, 0, 0},
        {"new value", [&] { dip->SetValue(0x81); }, 1, 0x81},
        {"only bits past the switches", [&] { dip->SetValue(0x81 | 0x300); }, 0, 0x81},
        {"fewer switches dropping an ON lever", [&] { dip->SetSwitches(4); }, 1, 0x01},
        {"more switches", [&] { dip->SetSwitches(8); }, 0, 0x01},
        {"a click", [&] { QTest::mouseClick(dip, Qt::LeftButton, {}, shown.Lever(1)); }, 1, 0x03},
        {"a double click: two flips",
         [&] {
             // Through the window, as the platform delivers one: two presses and releases.
             QWidget* window = dip->window();
             QTest::mouseDClick(window->windowHandle(), Qt::LeftButton, {},
                                dip->mapTo(window, shown.Lever(1)));
         },
         2, 0x03},
        {"Space", [&] { QTest::keyClick(dip, Qt::Key_Space); }, 1, 0x01},
        {"an arrow key", [&] { QTest::keyClick(dip, Qt::Key_Right); }, 0, 0x01},
        {"SetEncoded to a new number", [&] { EXPECT_TRUE(dip->SetEncoded(0x305)); }, 1, 0x05},
        {"SetEncoded to the same number", [&] { EXPECT_TRUE(dip->SetEncoded(0x305)); }, 0, 0x05},
        {"SetEncoded refused", [&] { EXPECT_FALSE(dip->SetEncoded(0x2FF)); }, 0, 0x05},
        {"OnIsZero", [&] { dip->SetOnIsZero(true); }, 0, 0x05},
        {"Base", [&] { dip->SetBase(0); }, 0, 0x05},
        {"Switches refused", [&] { EXPECT_THROW(dip->SetSwitches(0), EPropertyError); }, 0, 0x05},
    };
    for (const auto& c : cases) {
        changes = 0;
        c.action();
        EXPECT_EQ(changes, c.changes) << c.what;
        EXPECT_EQ(dip->Value(), c.value) << c.what;
    }
}

// The "same" rows repeat what the control or ShownDip has already set, and later ones repeat the
// row just above, so order matters here too. Base is tried twice: without a caption the number is
// not drawn and nothing needs painting, with one it is. The final 7 is refused because, with base
// 6 and step 2, 7 - 6 is no multiple of the step.
TEST(DipSwitch, OnlyRealChangesRequestARepaint)
{
    ShownDip shown;
    D* dip = shown.dip;
    const struct {
        const char* what;
        std::function<void()> action;
        bool repaint;
    } cases[] = {
        {"same value", [&] { dip->SetValue(0); }, false},
        {"same switches", [&] { dip->SetSwitches(8); }, false},
        {"same body colour", [&] { dip->SetBodyColor(0x0000FF); }, false},
        {"same lever colour", [&] { dip->SetLeverColor(kLever); }, false},
        {"same legend colour", [&] { dip->SetLegendColor(kLegend); }, false},
        {"same border", [&] { dip->SetBorderStyle(Vcl::bsSingle); }, false},
        {"same orientation", [&] { dip->SetOrientation(D::otUp); }, false},
        {"same caption", [&] { dip->SetCaption(QString()); }, false},
        {"new base without a readout", [&] { dip->SetBase(5); }, false},
        {"an arrow key past the first lever", [&] { QTest::keyClick(dip, Qt::Key_Left); }, false},
        {"new value", [&] { dip->SetValue(3); }, true},
        {"new switches", [&] { dip->SetSwitches(6); }, true},
        {"new body colour", [&] { dip->SetBodyColor(clGray); }, true},
        {"new lever colour", [&] { dip->SetLeverColor(clWhite); }, true},
        {"new legend colour", [&] { dip->SetLegendColor(clWhite); }, true},
        {"new border", [&] { dip->SetBorderStyle(Vcl::bsNone); }, true},
        {"new orientation", [&] { dip->SetOrientation(D::otDown); }, true},
        {"new caption", [&] { dip->SetCaption(QStringLiteral("Port")); }, true},
        {"same caption again", [&] { dip->SetCaption(QStringLiteral("Port")); }, false},
        {"new base with a readout", [&] { dip->SetBase(6); }, true},
        {"new step", [&] { dip->SetStep(2); }, true},
        {"same step", [&] { dip->SetStep(2); }, false},
        {"decimal", [&] { dip->SetHexadecimal(false); }, true},
        {"same radix", [&] { dip->SetHexadecimal(false); }, false},
        {"OnIsZero", [&] { dip->SetOnIsZero(true); }, true},
        {"same OnIsZero", [&] { dip->SetOnIsZero(true); }, false},
        {"SetEncoded refused", [&] { dip->SetEncoded(7); }, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(shown.RepaintedAfter(c.action), c.repaint) << c.what;
}

// The number is Base + Step * k, where k is the value or, with OnIsZero, its complement over the
// switches present. With four switches, 0x5 gives 0x200 + 0x10 * 5 = 0x250, or with the complement
// 0xA, 0x2A0. In the last row the product 0xFFFF0000 does not fit an int: Encoded stops at
// INT_MAX, while the text still shows the full number.
TEST(DipSwitch, EncodedAndItsReadoutFollowTheLevers)
{
    const struct {
        int switches, base, step;
        bool onIsZero, hexadecimal;
        int value, encoded;
        const char* text;
    } cases[] = {
        {4, 0x200, 0x10, false, true, 0x5, 0x250, "0x250"},
        {4, 0x200, 0x10, true, true, 0x5, 0x2A0, "0x2A0"},
        {8, 0, 1, false, false, 0xFF, 255, "255"},
        {8, 0, 1, true, false, 0xFF, 0, "0"},
        {3, 768, 8, false, false, 0, 768, "768"},
        {3, 768, 8, true, false, 0, 824, "824"},
        {16, 0, 1, false, true, 0xFFFF, 0xFFFF, "0xFFFF"},
        {2, -4, 2, false, true, 1, -2, "-0x2"},
        {16, 0, 0x10000, false, true, 0xFFFF, INT_MAX, "0xFFFF0000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        D dip;
        dip.SetSwitches(c.switches);
        dip.SetBase(c.base);
        dip.SetStep(c.step);
        dip.SetOnIsZero(c.onIsZero);
        dip.SetHexadecimal(c.hexadecimal);
        dip.SetValue(c.value);
        EXPECT_EQ(dip.Encoded(), c.encoded);
        EXPECT_EQ(dip.EncodedText(), QLatin1String(c.text));
        // Without a caption there is no readout at all, even though the encoded text exists.
        EXPECT_EQ(dip.ReadoutText(), QString());
        dip.SetCaption(QStringLiteral("Base address"));
        EXPECT_EQ(dip.ReadoutText(), QStringLiteral("Base address ") + QLatin1String(c.text));
    }
}

// The inverse of Encoded: k = (number - Base) / Step must come out whole and fit the switches.
// 0x255 leaves a remainder, 0x1F0 gives -1 and 0x300 gives 16, too many for four switches. A
// negative step works the same way, so 70 from 100 by -10 is k = 3. With step 0 just the base
// itself can be made, and the levers stay put. In the last row number - Base is 0xFFFFFFFF, more
// than an int holds.
TEST(DipSwitch, SetEncodedSetsTheLeversOrRefusesAndChangesNothing)
{
    const struct {
        int switches, base, step;
        bool onIsZero;
        int number;
        bool made;
        int value; // from 0x3
    } cases[] = {
        {4, 0x200, 0x10, false, 0x250, true, 0x5},
        {4, 0x200, 0x10, true, 0x250, true, 0xA},
        {4, 0x200, 0x10, false, 0x2F0, true, 0xF},
        {4, 0x200, 0x10, true, 0x2F0, true, 0x0},
        {4, 0x200, 0x10, false, 0x200, true, 0x0},
        {4, 0x200, 0x10, false, 0x255, false, 0x3},
        {4, 0x200, 0x10, false, 0x1F0, false, 0x3},
        {4, 0x200, 0x10, false, 0x300, false, 0x3},
        {4, 0x200, 0x10, true, 0x300, false, 0x3},
        {4, 100, -10, false, 70, true, 0x3},
        {4, 100, -10, false, 110, false, 0x3},
        {2, 5, 0, false, 5, true, 0x3},
        {2, 5, 0, false, 6, false, 0x3},
        {16, INT_MAX, -1, false, INT_MAX - 0xFFFF, true, 0xFFFF},
        {16, INT_MIN, 0x8000, false, INT_MAX, false, 0x3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.switches << " switches, " << c.base << " + " << c.step
                     << " * k, OnIsZero " << c.onIsZero << ", number " << c.number);
        D dip;
        dip.SetSwitches(c.switches);
        dip.SetBase(c.base);
        dip.SetStep(c.step);
        dip.SetOnIsZero(c.onIsZero);
        dip.SetValue(0x3);
        // After a refusal both the value and the number it encodes must be what they were; after
        // success the control must read back exactly the number it was given.
        const int before = dip.Encoded();
        EXPECT_EQ(dip.SetEncoded(c.number), c.made);
        EXPECT_EQ(dip.Value(), c.value);
        EXPECT_EQ(dip.Encoded(), c.made ? c.number : before);
    }
}

// Outer spaces are allowed and a minus sign goes before the 0x. A result outside int is refused
// instead of wrapped, so 0x80000000 gives nothing and does not turn into INT_MIN, while
// -2147483648 is accepted although its digits alone would be too large. A plus sign, inner spaces
// and trailing letters are refused.
TEST(DipSwitch, ParseNumberTakesHexadecimalAndDecimal)
{
    const struct {
        const char* text;
        std::optional<int> number;
    } cases[] = {
        {"0x300", 0x300},
        {"0X1f", 0x1F},
        {"768", 768},
        {"007", 7},
        {" 42 ", 42},
        {"-0x10", -16},
        {"-5", -5},
        {"2147483647", INT_MAX},
        {"-2147483648", INT_MIN},
        {"0x7FFFFFFF", INT_MAX},
        {"2147483648", std::nullopt},
        {"0x80000000", std::nullopt},
        {"99999999999999999999", std::nullopt},
        {"", std::nullopt},
        {"0x", std::nullopt},
        {"x10", std::nullopt},
        {"12a", std::nullopt},
        {"300h", std::nullopt},
        {"+5", std::nullopt},
        {"0x-1", std::nullopt},
        {"1 2", std::nullopt},
        {"- 1", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(D::ParseNumber(QString::fromLatin1(c.text)), c.number) << '"' << c.text << '"';
}

TEST(DipSwitch, ScreenReadersHearTheFocusedLeverAndTheReadout)
{
    ShownDip shown;
    D* dip = shown.dip;
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(dip);
    ASSERT_NE(accessible, nullptr);
    // Asked anew each time, since the text has to follow the focus, the levers and the readout as
    // they change.
    auto description = [&] { return accessible->text(QAccessible::Description); };
    EXPECT_EQ(accessible->text(QAccessible::Name), QStringLiteral("DIP switch"));
    EXPECT_EQ(description(), QStringLiteral("DIP switch 1, off"));
    QTest::keyClick(dip, Qt::Key_Right);
    QTest::keyClick(dip, Qt::Key_Right);
    QTest::keyClick(dip, Qt::Key_Space);
    EXPECT_EQ(description(), QStringLiteral("DIP switch 3, on"));
    dip->SetCaption(QStringLiteral("Base address"));
    dip->SetBase(0x300);
    EXPECT_EQ(description(), QStringLiteral("Base address 0x304, DIP switch 3, on"));
    dip->SetOnIsZero(true);
    // OnIsZero changes the number, 0x300 + (0xFF - 0x04) = 0x3FB, but "on" still means the lever's
    // position.
    EXPECT_EQ(description(), QStringLiteral("Base address 0x3FB, DIP switch 3, on"));
    QTest::mouseClick(dip, Qt::LeftButton, {}, shown.Lever(5));
    // Lever 5 is spoken as switch 6, as people count from 1. The value is now 0x24, so the number
    // is 0x300 + 0xDB. The click moved the focus as well.
    EXPECT_EQ(description(), QStringLiteral("Base address 0x3DB, DIP switch 6, on"));
    dip->SetValue(0);
    EXPECT_EQ(description(), QStringLiteral("Base address 0x3FF, DIP switch 6, off"));
}

// The readout joins several properties: 13 on four switches with OnIsZero gives k = 2, and 512 +
// 16 * 2 = 544, in decimal because Hexadecimal is off. The size at the end shows that a loaded
// otRight keeps the width and height written in the description and does not swap them.
TEST(DipSwitch, DescriptionSetsItsPropertiesByName)
{
    TForm form;
    TDescriptionLoader loader;
    loader.RegisterClasses({&TRadioPanel::staticMetaObject, &TDipSwitch::staticMetaObject});
    loader.Load(&form, "object Form1: TForm\n"
                       "  object Panel1: TRadioPanel\n"
                       "    object Dip1: TDipSwitch\n"
                       "      Width = 48\n"
                       "      Height = 100\n"
                       "      Switches = 4\n"
                       "      Value = 13\n"
                       "      Orientation = otRight\n"
                       "      Caption = 'Base address'\n"
                       "      Base = 512\n"
                       "      Step = 16\n"
                       "      Hexadecimal = False\n"
                       "      OnIsZero = True\n"
                       "      BorderStyle = bsNone\n"
                       "      BodyColor = 16711680\n"
                       "      LeverColor = 65280\n"
                       "      LegendColor = 0\n"
                       "      Anchors = [akLeft, akBottom]\n"
                       "    end\n"
                       "  end\n"
                       "end\n");
    auto* dip = form.findChild<D*>(QStringLiteral("Dip1"));
    ASSERT_NE(dip, nullptr);
    EXPECT_EQ(dip->Switches(), 4);
    EXPECT_EQ(dip->Value(), 13);
    EXPECT_EQ(dip->Orientation(), D::otRight);
    EXPECT_EQ(dip->Caption(), QStringLiteral("Base address"));
    EXPECT_EQ(dip->ReadoutText(), QStringLiteral("Base address 544"));
    EXPECT_EQ(dip->BorderStyle(), Vcl::bsNone);
    EXPECT_EQ(dip->BodyColor(), 16711680u);
    EXPECT_EQ(dip->LeverColor(), 65280u);
    EXPECT_EQ(dip->LegendColor(), 0u);
    EXPECT_EQ(dip->Anchors(), Vcl::akLeft | Vcl::akBottom);
    EXPECT_EQ(Render(dip).size(), QSize(48, 100));
}

// The same limit is checked along two routes. Through a description the error carries the line of
// the property, the fourth here, and names it; through the setter it is an EPropertyError with the
// bare reason. The setter must refuse before it touches anything, so eight switches and 0x81
// remain.
TEST(DipSwitch, SwitchesOutOfRangeAreRefused)
{
    for (int switches : {0, 17, -1}) {
        SCOPED_TRACE(switches);
        TForm form;
        TDescriptionLoader loader;
        loader.RegisterClasses({&TDipSwitch::staticMetaObject});
        const QByteArray text = "object Form1: TForm\n"
                                "  object Dip1: TDipSwitch\n"
                                "    Value = 1\n"
                                "    Switches = " +
                                QByteArray::number(switches) +
                                "\n"
                                "  end\n"
                                "end\n";
        const QString what = QStringLiteral("%1 is out of range 1..16").arg(switches);
        try {
            loader.Load(&form, text);
            ADD_FAILURE() << "loaded without error";
        } catch (const EDescriptionError& error) {
            EXPECT_EQ(error.Line(), 4);
            EXPECT_TRUE(error.Message().endsWith(QStringLiteral("property 'Switches': ") + what))
                << error.Message().toStdString();
        }

        D dip;
        dip.SetValue(0x81);
        try {
            dip.SetSwitches(switches);
            ADD_FAILURE() << "no error";
        } catch (const EPropertyError& error) {
            EXPECT_EQ(error.Property(), QStringLiteral("Switches"));
            EXPECT_EQ(error.What(), what);
        }
        EXPECT_EQ(dip.Switches(), 8);
        EXPECT_EQ(dip.Value(), 0x81);
    }
}

// A block of four switches for a base address, linked to a check box a switch and an edit
// field by the description alone.
struct LinkedBlock {
    TForm form;
    TDipSwitch* block = nullptr;
    TEdit* edit = nullptr;
    QList<TCheckBox*> boxes;

    explicit LinkedBlock(const QByteArray& more = "")
    {
        TDescriptionLoader loader;
        loader.RegisterClasses(KitClasses());
        // Block names its check boxes and edit field before they appear in the text, so every
        // LinkedBlock also relies on the loader resolving references to later objects.
        loader.Load(&form, "object Form1: TForm\n"
                           "  object Block: TDipSwitch\n"
                           "    Switches = 4\n"
                           "    Caption = 'Base address'\n"
                           "    Base = 768\n"
                           "    Step = 16\n"
                           "    Value = 2\n"
                           "    Controls = [S1, S2, S3, S4]\n"
                           "    ValueEdit = Address\n" +
                               more +
                               "  end\n"
                               "  object S1: TCheckBox\n    Top = 60\n  end\n"
                               "  object S2: TCheckBox\n    Top = 80\n  end\n"
                               "  object S3: TCheckBox\n    Top = 100\n  end\n"
                               "  object S4: TCheckBox\n    Top = 120\n  end\n"
                               "  object Address: TEdit\n    Top = 140\n  end\n"
                               "end\n");
        block = form.findChild<TDipSwitch*>(QStringLiteral("Block"));
        edit = form.findChild<TEdit*>(QStringLiteral("Address"));
        for (const char* name : {"S1", "S2", "S3", "S4"})
            boxes << form.findChild<TCheckBox*>(QLatin1String(name));
    }
    // One mark for each box from S1 on, so the leftmost mark is the lowest bit: value 2 reads
    // ".x..".
    QString Checked() const
    {
        QString marks;
        for (const TCheckBox* box : boxes)
            marks += box->isChecked() ? QLatin1Char('x') : QLatin1Char('.');
        return marks;
    }
};

// Checks the link in both directions. Click(0) turns on the first lever and the box and field
// follow, 768 + 16 * 3 = 0x330; then a click on the fourth box moves the lever, giving 0b1011 = 11
// and 768 + 16 * 11 = 0x3B0.
TEST(DipSwitch, LinkedCheckBoxesAndTheEditFieldFollowTheLevers)
{
    LinkedBlock b;
    ASSERT_TRUE(b.block && b.edit);
    // After loading: switch 2 on, 0x300 + 16 * 2.
    EXPECT_EQ(b.Checked(), QStringLiteral(".x.."));
    EXPECT_EQ(b.edit->text(), QStringLiteral("0x320"));
    b.block->Click(0);
    EXPECT_EQ(b.Checked(), QStringLiteral("xx.."));
    EXPECT_EQ(b.edit->text(), QStringLiteral("0x330"));
    b.boxes[3]->click();
    EXPECT_EQ(b.block->Value(), 0b1011);
    EXPECT_EQ(b.block->ReadoutText(), QStringLiteral("Base address 0x3B0"));
    EXPECT_EQ(b.edit->text(), QStringLiteral("0x3B0"));
}

TEST(DipSwitch, ANumberTypedInTheEditFieldMovesTheLeversOrIsToldItCannot)
{
    LinkedBlock b;
    b.form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&b.form));
    b.edit->setFocus();
    b.edit->selectAll();
    // Decimal too: 768 + 16 * 5 = 848; the user's own digits stay.
    QTest::keyClicks(b.edit, QStringLiteral("848"));
    // The levers move while typing, before Return is pressed. The field must not be rewritten as
    // 0x350 meanwhile, or it would change under the user's cursor.
    EXPECT_EQ(b.block->Value(), 5);
    EXPECT_EQ(b.Checked(), QStringLiteral("x.x."));
    EXPECT_EQ(b.edit->text(), QStringLiteral("848"));
    QTest::keyClick(b.edit, Qt::Key_Return);
    // Return on a number that can be made leaves no refusal behind.
    EXPECT_TRUE(b.block->Refusal().isEmpty());

    // 0x301 is no multiple of the step: nothing moves, and the readout line says so.
    b.edit->selectAll();
    QTest::keyClicks(b.edit, QStringLiteral("0x301"));
    QTest::keyClick(b.edit, Qt::Key_Return);
    EXPECT_EQ(b.block->Value(), 5);
    EXPECT_EQ(b.Checked(), QStringLiteral("x.x."));
    EXPECT_EQ(b.block->ReadoutText(), QStringLiteral("0x301: no setting of the switches makes it"));
    EXPECT_TRUE(b.block->accessibleDescription().startsWith(b.block->Refusal()));
    // The next change of the levers ends it.
    b.block->Click(1);
    EXPECT_TRUE(b.block->Refusal().isEmpty());
    // Click(1) takes the value from 5 to 7, and 768 + 16 * 7 = 0x370 replaces the refused text in
    // the field.
    EXPECT_EQ(b.edit->text(), QStringLiteral("0x370"));
}

// Each row breaks a different rule: a count that differs from the switches, an empty place, a
// control of another class, and one box used twice. TryLoad returns the fault instead of throwing
// it, and its line must be that of the Controls property, although the objects it names come later
// in the text.
TEST(DipSwitch, ALinkThatCannotWorkIsRefusedAtItsLine)
{
    struct Case {
        const char* controls;
        const char* message;
    } cases[] = {
        {"[S1, S2, S3]", "lists 3 controls for 4 switches: give one for each, in order"},
        {"[S1, S2, nil, S4]", "switch 3 has no check box"},
        {"[S1, S2, S3, Address]", "'Address' is a TEdit, not a TCheckBox"},
        {"[S1, S2, S2, S4]", "'S2' stands in two places: a control shows one state"},
    };
    for (const Case& c : cases) {
        TForm form;
        TDescriptionLoader loader;
        loader.RegisterClasses(KitClasses());
        const QByteArray text = "object Form1: TForm\n"
                                "  object Block: TDipSwitch\n"
                                "    Switches = 4\n"
                                "    Controls = " +
                                QByteArray(c.controls) +
                                "\n"
                                "  end\n"
                                "  object S1: TCheckBox\n  end\n"
                                "  object S2: TCheckBox\n  end\n"
                                "  object S3: TCheckBox\n  end\n"
                                "  object S4: TCheckBox\n  end\n"
                                "  object Address: TEdit\n  end\n"
                                "end\n";
        const DescriptionLoad load = loader.TryLoad(&form, text, QStringLiteral("dip.desc"));
        ASSERT_TRUE(load.fault) << c.controls;
        EXPECT_EQ(load.fault->Line(), 4) << c.controls;
        EXPECT_EQ(load.fault->Message().toStdString(),
                  "Component 'Block' (TDipSwitch), property 'Controls': " + std::string(c.message));
    }
    // The edit field must be one.
    TForm form;
    TDescriptionLoader loader;
    loader.RegisterClasses(KitClasses());
    const DescriptionLoad load = loader.TryLoad(&form, "object Form1: TForm\n"
                                                       "  object Block: TDipSwitch\n"
                                                       "    ValueEdit = S1\n"
                                                       "  end\n"
                                                       "  object S1: TCheckBox\n  end\n"
                                                       "end\n");
    ASSERT_TRUE(load.fault);
    EXPECT_EQ(load.fault->Line(), 3);
    EXPECT_TRUE(load.fault->Message().endsWith(QLatin1String("'S1' is a TCheckBox, not a TEdit")))
        << load.fault->Message().toStdString();
}

// Pins the values a control has before anything is set. Other cases lean on them without setting
// them, such as the 100 x 48 size and the eight switches behind kDefault, or the step of 1 in the
// readout numbers.
TEST(DipSwitch, StartsAsTheDefaultControl)
{
    D dip;
    EXPECT_EQ(dip.size(), QSize(100, 48));
    EXPECT_EQ(dip.Switches(), 8);
    EXPECT_EQ(dip.Value(), 0);
    EXPECT_EQ(dip.BodyColor(), 0x000000FFu);
    EXPECT_EQ(dip.LeverColor(), clWhite);
    EXPECT_EQ(dip.LegendColor(), clWhite);
    EXPECT_EQ(dip.BorderStyle(), Vcl::bsSingle);
    EXPECT_EQ(dip.Orientation(), D::otUp);
    EXPECT_EQ(dip.Caption(), QString());
    EXPECT_EQ(dip.Base(), 0);
    EXPECT_EQ(dip.Step(), 1);
    EXPECT_TRUE(dip.Hexadecimal());
    EXPECT_FALSE(dip.OnIsZero());
    EXPECT_EQ(dip.focusPolicy(), Qt::StrongFocus);
    EXPECT_FALSE(dip.OnClick().Assigned());
}

} // namespace
