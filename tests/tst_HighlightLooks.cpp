// The three looks of a highlight circle: the tint arithmetic, pixel for pixel, and
// buffers built once from what lies under the circle.

#include "BoardFixture.h"
#include "HighlightKinds.h"
#include "HighlightLooks.h"
#include "TBoardImage.h"
#include "TestSupport.h"

#include <QBuffer>
#include <QTest>
#include <gtest/gtest.h>

#include <random>

namespace {

QImage Uniform(int w, int h, int r, int g, int b)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(QColor(r, g, b));
    return image;
}

// The color without the fourth byte, which fromRgb ignores. Tests that care about that byte read
// the scan lines directly.
QColor Pixel(const QImage& image, int x, int y)
{
    return QColor::fromRgb(image.pixel(x, y));
}

TEST(HighlightLooks, TheInnerWashOnGreyTakesTheKindsColorAtEachLooksStrength)
{
    // The colors stand in the order rest, open, active, while Build takes its weights as rest,
    // active, open.
    struct Case {
        THighlightType kind;
        QColor rest, open, active;
    };
    // The inner wash has strength 0.16 times the look's weight. At weight 1 a full channel goes
    // from 100 to 100 * 0.84 + 255 * 0.16 = 124.8, so 125, and an empty one to 84. A weight of 0.5
    // gives 112 and 92. The options kind rests at 96 and 106, which corresponds to a weight of
    // 0.25.
    const Case cases[] = {
        {TBoardHighlight::htSettings, {112, 112, 92}, {119, 119, 88}, {125, 125, 84}},
        {TBoardHighlight::htOptions, {96, 96, 106}, {92, 92, 112}, {84, 84, 125}},
        {TBoardHighlight::htCalibration, {112, 92, 92}, {119, 88, 88}, {125, 84, 84}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.kind));
        const HighlightKindTraits& kind = KindTraits(c.kind);
        HighlightLooks looks;
        // With a side of 65 the pixel at 32 is the exact centre, well within the flat wash.
        looks.Build(Uniform(65, 65, 100, 100, 100), kind.Color, kind.RestWeight, kind.ActiveWeight,
                    kind.OpenWeight);
        EXPECT_EQ(Pixel(looks.Image(HighlightLooks::Rest), 32, 32), c.rest);
        EXPECT_EQ(Pixel(looks.Image(HighlightLooks::Open), 32, 32), c.open);
        EXPECT_EQ(Pixel(looks.Image(HighlightLooks::Active), 32, 32), c.active);
    }
}

TEST(HighlightLooks, TheActiveCrestIsWhiteAndItsBandEdgesThePureKindColor)
{
    // A photograph-like base: every pixel different.
    QImage base(65, 65, QImage::Format_RGB32);
    for (int y = 0; y < 65; ++y)
        for (int x = 0; x < 65; ++x)
            base.setPixel(x, y, qRgb(x * 3, y * 3, (x * y) % 256));
    // TintEllipse changes the image it is given, so each look gets its own copy and `base` stays
    // for the comparison.
    QImage active = base.copy(), rest = base.copy();
    // The sizes passed are the last indexes, not the width and height. The color has red in its
    // low byte, so 0x0000FFFF is yellow.
    HighlightLooks::TintEllipse(active, 64, 64, 1.0f, 0x0000FFFF, true);
    HighlightLooks::TintEllipse(rest, 64, 64, 0.5f, 0x0000FFFF, false);
    // Along the middle row d = |x / 32 - 1|: the crest d = 0.875 at x = 4 and 60, the
    // band edges d = 0.9375 and 0.8125 at x = 2, 6, 58 and 62.
    for (int x : {4, 60}) {
        EXPECT_EQ(Pixel(active, x, 32), QColor(255, 255, 255)) << x;
        // The whitened pixel carries 0 in its fourth byte. pixel() would report an opaque value
        // for this format, so the raw scan line is read.
        EXPECT_EQ(qAlpha(reinterpret_cast<const QRgb*>(active.constScanLine(32))[x]), 0) << x;
        EXPECT_EQ(Pixel(active, 32, x), QColor(255, 255, 255)) << x;
    }
    // At a distance of 0.0625 from the crest the strength is 1 - 0.0625 * 8 = 0.5, doubled to
    // exactly 1. That is not above 1, so nothing turns white, and the kind's color replaces the
    // base completely.
    for (int x : {2, 6, 58, 62})
        EXPECT_EQ(Pixel(active, x, 32), QColor(255, 255, 0)) << x;
    // The resting look never whitens the base.
    EXPECT_NE(Pixel(rest, 4, 32), QColor(255, 255, 255));
    // Outside the ellipse (the corners, the outer rows and columns) nothing changes.
    for (int i = 0; i < 65; ++i) {
        // Even the middle of an outer edge stays as it was: there d is exactly 1, which already
        // counts as outside.
        for (const QImage* look : {&active, &rest}) {
            EXPECT_EQ(look->pixel(i, 0), base.pixel(i, 0));
            EXPECT_EQ(look->pixel(i, 64), base.pixel(i, 64));
            EXPECT_EQ(look->pixel(0, i), base.pixel(0, i));
            EXPECT_EQ(look->pixel(64, i), base.pixel(64, i));
        }
    }
    // Here both axes give 5 / 32 - 1 = -0.84375, whose squares add up to about 1.42, so the point
    // is outside.
    EXPECT_EQ(active.pixel(5, 5), base.pixel(5, 5));
}

TEST(HighlightLooks, ARasterUnderTwoPixelsEitherWayIsLeftAsItIs)
{
    // Its steps would divide by zero: no pixel of it may come out of them.
    for (const QSize size : {QSize(1, 5), QSize(5, 1), QSize(1, 1)}) {
        for (const bool whiteCore : {false, true}) {
            QImage raster = Uniform(size.width(), size.height(), 100, 100, 100);
            HighlightLooks::TintEllipse(raster, size.width() - 1, size.height() - 1, 1.0f,
                                        0x0000FFFF, whiteCore);
            EXPECT_EQ(raster, Uniform(size.width(), size.height(), 100, 100, 100))
                << size.width() << "x" << size.height() << " white core " << whiteCore;
        }
    }
}

TEST(HighlightLooks, ANonSquareCircleStretchesItsEllipseToTheRectangle)
{
    QImage image = Uniform(55, 33, 100, 100, 100);
    HighlightLooks::TintEllipse(image, 54, 32, 1.0f, 0x0000FFFF, true);
    // The crest lies at d = 0.875 on each axis: x = 27 * 0.125 from the left edge is
    // between columns 3 and 4; on the short axis 16 * 0.125 = 2 rows from the top.
    EXPECT_EQ(Pixel(image, 27, 2), QColor(255, 255, 255));
    // The one-pixel image only supplies the grey in the same raw form that pixel() returns.
    EXPECT_EQ(image.pixel(1, 1), Uniform(1, 1, 100, 100, 100).pixel(0, 0));
}

// The tint of one pixel exactly as the looks are defined, written plainly: every step
// a 32-bit float, the blend in double, rounded by nearbyint (halves to even).
QRgb ReferenceTint(QRgb base, int x, int y, int maxX, int maxY, float weight, TColor color,
                   bool whiteCore)
{
    // Maps the indexes 0 to maxX onto -1 to 1. maxX and maxY must be at least 1, so the smallest
    // size tested is 2 x 2.
    const float sx = 2.0f / static_cast<float>(maxX);
    const float sy = 2.0f / static_cast<float>(maxY);
    const float u = static_cast<float>(x) * sx - 1.0f;
    const float v = static_cast<float>(y) * sy - 1.0f;
    const float uu = u * u, vv = v * v;
    const float d2 = uu + vv;
    // On or outside the ellipse the pixel comes back unchanged, its fourth byte included.
    if (d2 >= 1.0f) return base;
    float a = 0.16f;
    // 0.5929 is 0.77 squared. The ring's strength at d = 0.77 is 1 - 0.105 * 8 = 0.16, so it joins
    // the flat wash without a step. It peaks at 1 for d = 0.875 and falls to 0 at the rim.
    if (!(d2 < 0.5929)) {
        const float d = std::sqrt(d2);
        a = 1.0f - std::fabs(d - 0.875f) * 8.0f;
        if (whiteCore) {
            // Doubling pushes the middle of the ring above 1. There the base turns white and the
            // strength folds back: at d = 0.85 it is 0.8, doubled to 1.6, which leaves a tint of
            // 0.4 over white. On the crest the tint is 0, so pure white remains.
            a = 2.0f * a;
            if (a > 1.0f) {
                base = qRgba(255, 255, 255, 0);
                a = 2.0f - a;
            }
        }
    }
    const float l = a * weight;
    const float m = 1.0f - l;
    // Computed in double from float weights. Another precision or rounding rule could shift a
    // channel by one, which the exact comparison would report.
    auto blend = [&](int b, int t) {
        return int(std::nearbyint(double(b) * double(m) + double(t) * double(l)));
    };
    return qRgba(blend(qRed(base), color & 0xFF), blend(qGreen(base), (color >> 8) & 0xFF),
                 blend(qBlue(base), (color >> 16) & 0xFF), qAlpha(base));
}

// Builds the looks of every kind from `base`, and tints copies of it with each look's
// weight and white core alone, and compares every pixel with ReferenceTint.
void CheckEveryLookOf(const QImage& base)
{
    const int maxX = base.width() - 1, maxY = base.height() - 1;
    for (const THighlightType type : {TBoardHighlight::htOptions, TBoardHighlight::htSettings,
                                      TBoardHighlight::htCalibration}) {
        SCOPED_TRACE(testing::Message()
                     << base.width() << "x" << base.height() << " kind " << int(type));
        const HighlightKindTraits& kind = KindTraits(type);
        HighlightLooks looks;
        looks.Build(base, kind.Color, kind.RestWeight, kind.ActiveWeight, kind.OpenWeight);
        QImage single = base.copy(), singleWhite = base.copy();
        HighlightLooks::TintEllipse(single, maxX, maxY, kind.OpenWeight, kind.Color, false);
        HighlightLooks::TintEllipse(singleWhite, maxX, maxY, kind.ActiveWeight, kind.Color, true);
        const struct {
            const QImage* image;
            float weight;
            bool white;
        } checks[] = {{&looks.Image(HighlightLooks::Rest), kind.RestWeight, false},
                      {&looks.Image(HighlightLooks::Active), kind.ActiveWeight, true},
                      {&looks.Image(HighlightLooks::Open), kind.OpenWeight, false},
                      {&single, kind.OpenWeight, false},
                      {&singleWhite, kind.ActiveWeight, true}};
        for (const auto& check : checks) {
            ASSERT_EQ(check.image->size(), base.size());
            int wrong = 0;
            for (int y = 0; y <= maxY; ++y) {
                const auto* got = reinterpret_cast<const QRgb*>(check.image->constScanLine(y));
                const auto* under = reinterpret_cast<const QRgb*>(base.constScanLine(y));
                for (int x = 0; x <= maxX; ++x) {
                    const QRgb want = ReferenceTint(under[x], x, y, maxX, maxY, check.weight,
                                                    kind.Color, check.white);
                    if (got[x] != want && wrong++ < 3)
                        ADD_FAILURE() << "at " << x << "," << y << " got " << std::hex << got[x]
                                      << " want " << want;
                }
            }
            EXPECT_EQ(wrong, 0);
        }
    }
}

TEST(HighlightLooks, EveryPixelOfEveryLookIsTheDefinedTintOfThePixelUnderIt)
{
    // The board's own circle sizes; every width from 2 to 9, which leave the runs of ring
    // pixels in a row every remainder of four pixels; rasters 2 pixels high or wide, whose
    // ellipse holds no pixel; square ones.
    const QSize sizes[] = {{55, 33}, {87, 72}, {79, 53}, {65, 25}, {51, 26}, {105, 369},
                           {2, 2},   {2, 9},   {3, 7},   {4, 9},   {5, 9},   {6, 30},
                           {7, 31},  {8, 9},   {9, 9},   {9, 2},   {64, 64}, {65, 65}};
    // Two photographs: one where neighbouring pixels differ in every byte, the fourth among
    // them, and one of random bytes.
    std::mt19937 random(20240611);
    for (const QSize size : sizes) {
        for (const bool noise : {false, true}) {
            QImage base(size, QImage::Format_RGB32);
            for (int y = 0; y < size.height(); ++y) {
                auto* row = reinterpret_cast<QRgb*>(base.scanLine(y));
                for (int x = 0; x < size.width(); ++x)
                    row[x] = noise
                                 ? QRgb(random())
                                 : (uint(x) * 2654435761u) ^ (uint(y) * 40503u + uint(x * y) * 97u);
            }
            CheckEveryLookOf(base);
        }
    }
}

TEST(HighlightLooks, EveryLookKeepsTheSurfacesDevicePixelRatio)
{
    QImage surface = Uniform(40, 30, 100, 100, 100);
    surface.setDevicePixelRatio(2.0);
    HighlightLooks looks;
    looks.Build(surface, 0x0000FFFF, 0.5f, 1.0f, 0.75f);
    for (const HighlightLooks::Look look :
         {HighlightLooks::Rest, HighlightLooks::Active, HighlightLooks::Open})
        EXPECT_EQ(looks.Image(look).devicePixelRatio(), 2.0) << int(look);
}

TEST(HighlightLooks, ACircleTooLargeForItsLooksShowsNothingAndTheProgramGoesOn)
{
    QWidget parent;
    parent.resize(300, 200);
    auto* huge = new TBoardHighlight(&parent);
    huge->setGeometry(0, 0, 5000, 20);
    parent.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&parent));
    // Paints at once instead of waiting for the event loop.
    huge->repaint();
    // The first paint counts as done even without looks, so code waiting for it does not hang on
    // an oversized circle.
    EXPECT_TRUE(huge->FirstPaintDone());
    EXPECT_TRUE(huge->CurrentLook().isNull());
}

TEST(HighlightLooks, ACircleOnAPlainParentBuildsOnTheSiblingsPaintedUnderIt)
{
    QWidget parent;
    parent.resize(200, 120);
    QPalette white = parent.palette();
    white.setColor(QPalette::Window, Qt::white);
    parent.setPalette(white);
    parent.setAutoFillBackground(true);
    // A sibling below the circle's left half, and one above its right half: only
    // what lies below is part of the looks.
    auto* below = new QWidget(&parent);
    below->setGeometry(10, 10, 30, 60);
    below->setAutoFillBackground(true);
    QPalette green = below->palette();
    green.setColor(QPalette::Window, QColor(0, 128, 0));
    below->setPalette(green);
    // Siblings stack in the order they are created, so this one must come after `below` and before
    // `above`.
    auto* circle = new TBoardHighlight(&parent);
    circle->setGeometry(10, 10, 60, 60);
    auto* above = new QWidget(&parent);
    above->setGeometry(50, 10, 30, 60);
    above->setAutoFillBackground(true);
    QPalette red = above->palette();
    red.setColor(QPalette::Window, Qt::red);
    above->setPalette(red);
    parent.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&parent));
    ASSERT_TRUE(QTest::qWaitFor([&] { return circle->FirstPaintDone(); }));
    const QImage rest = circle->CurrentLook();
    ASSERT_EQ(rest.size(), QSize(60, 60));
    // The corners lie outside the ellipse: untouched copies of what was beneath.
    EXPECT_EQ(Pixel(rest, 0, 0), QColor(0, 128, 0));
    // This corner is at x = 69 in the parent, within the red sibling's 50 to 79. White shows that
    // the sibling on top was left out.
    EXPECT_EQ(Pixel(rest, 59, 0), QColor(Qt::white));
    EXPECT_EQ(Pixel(rest, 59, 59), QColor(Qt::white));
}

// Loads a fresh test board for each test and finds its circles by name.
class BoardLooksTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Done before the board appears, so that no circle starts out hovered with its popup open.
        MovePointerAway();
        form = LoadTestBoard();
    }
    // Gives null for a name the board lacks; the tests use the result unchecked, so the names must
    // match the board's.
    TBoardHighlight* Circle(const char* name) const
    {
        return form->findChild<TBoardHighlight*>(QLatin1String(name));
    }

    struct Looks {
        QImage rest, open, active;
    };
    // Takes the look the circle shows at rest, pinned with its popup active, and
    // pinned while the main window is active; then closes the popup again.
    Looks LooksOf(TBoardHighlight* circle)
    {
        // The circle must be closed on entry, or the first image would not be the resting look.
        // Failures are recorded without stopping, since the function returns a value.
        Looks looks;
        EXPECT_FALSE(circle->IsOpen());
        looks.rest = circle->CurrentLook();
        ClickAt(circle);
        // The click pins the popup and makes it active, so the active look is the first one
        // available after it.
        EXPECT_TRUE(WaitUntil([&] { return circle->IsOpen() && circle->IsPopupActive(); }));
        looks.active = circle->CurrentLook();
        // Takes activation away from the popup, which stays open because it is pinned; that
        // combination shows the open look.
        form->activateWindow();
        EXPECT_TRUE(WaitUntil([&] { return !circle->IsPopupActive(); }));
        EXPECT_TRUE(circle->IsOpen());
        looks.open = circle->CurrentLook();
        circle->PopupWindow()->close();
        // The pointer leaves the circle as well, since hovering alone would count as open and the
        // wait below would not end.
        MovePointerAway();
        EXPECT_TRUE(WaitUntil([&] { return !circle->IsOpen() && !circle->IsPopupActive(); }));
        return looks;
    }

    // Owns the board and with it the circles, so pointers from Circle() are valid only within one
    // test.
    std::unique_ptr<TForm> form;
};

TEST_F(BoardLooksTest, EachStateOfThePopupShowsItsLookBuiltFromTheBoardUnderTheCircle)
{
    TBoardHighlight* cal = Circle("CalPot");
    const Looks looks = LooksOf(cal);
    ASSERT_EQ(looks.rest.size(), QSize(50, 50));
    // The board under the circle is a uniform grey of 100, so these are the calibration colors of
    // the tint test above.
    EXPECT_EQ(Pixel(looks.rest, 24, 24), QColor(112, 92, 92));
    EXPECT_EQ(Pixel(looks.open, 24, 24), QColor(119, 88, 88));
    EXPECT_EQ(Pixel(looks.active, 24, 24), QColor(125, 84, 84));
    EXPECT_EQ(Pixel(looks.rest, 0, 0), QColor(100, 100, 100));
    // After the popup has closed the circle is back at its resting look.
    EXPECT_EQ(Pixel(cal->CurrentLook(), 24, 24), QColor(112, 92, 92));
}

TEST_F(BoardLooksTest, ACircleOverAnotherBuildsOnTheLookPaintedBeforeIt)
{
    TBoardHighlight* low = Circle("OverlapLow");
    TBoardHighlight* high = Circle("OverlapHigh");
    // High's top-left corner lies outside its own ellipse, over the centre of Low.
    EXPECT_EQ(high->CurrentLook().pixel(0, 0), low->CurrentLook().pixel(30, 30));
    // Without this the comparison above would also pass if both pixels were bare board; here the
    // tint of the lower circle must be in it.
    EXPECT_NE(Pixel(high->CurrentLook(), 0, 0), QColor(100, 100, 100));
}

TEST_F(BoardLooksTest, HoveringOnlyChoosesALookAndNeverRebuildsIt)
{
    TBoardHighlight* cal = Circle("CalPot");
    // A cache key stands for one particular image, so an equal key means the same buffer was used
    // again, not just one with equal pixels.
    const qint64 rest = cal->CurrentLook().cacheKey();
    MovePointerTo(cal);
    const qint64 active = cal->CurrentLook().cacheKey();
    EXPECT_NE(active, rest);
    for (int i = 0; i < 5; ++i) {
        // Off the circle again. A popup opened by hovering closes when the pointer leaves, unlike
        // a pinned one.
        MovePointerTo(form->Client(), QPoint(5, 5));
        EXPECT_FALSE(cal->IsOpen());
        EXPECT_EQ(cal->CurrentLook().cacheKey(), rest);
        MovePointerTo(cal);
        EXPECT_TRUE(cal->IsOpen());
        EXPECT_EQ(cal->CurrentLook().cacheKey(), active);
    }
}

TEST_F(BoardLooksTest, LooksAreBuiltAgainWhenTheKindSizeOrPictureUnderThemChanges)
{
    TBoardHighlight* cal = Circle("CalPot");
    auto* board = form->findChild<TBoardImage*>(QStringLiteral("BoardImage1"));
    // Repaints the circle at once, then runs what the change and the paint have queued.
    auto settle = [&] {
        cal->repaint();
        QCoreApplication::processEvents();
    };
    ASSERT_EQ(Pixel(cal->CurrentLook(), 24, 24), QColor(112, 92, 92));

    cal->SetHighlightType(TBoardHighlight::htOptions);
    settle();
    Looks looks = LooksOf(cal);
    EXPECT_EQ(Pixel(looks.rest, 24, 24), QColor(96, 96, 106));
    EXPECT_EQ(Pixel(looks.active, 24, 24), QColor(84, 84, 125));

    // Not square any more, so looks kept from the old size would show by their dimensions.
    cal->resize(70, 30);
    settle();
    looks = LooksOf(cal);
    EXPECT_EQ(looks.rest.size(), QSize(70, 30));
    EXPECT_EQ(looks.open.size(), QSize(70, 30));

    // A new picture under the circle: a uniform light grey photograph, stretched.
    QImage grey(40, 30, QImage::Format_RGB888);
    // Differs from the board's 100, so the corner pixel, which is never tinted, tells which
    // picture the looks were built on.
    grey.fill(QColor(200, 200, 200));
    QByteArray bmp;
    QBuffer buffer(&bmp);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(grey.save(&buffer, "BMP"));
    TPicture picture;
    picture.LoadFromStream(QStringLiteral("TBitmap"), bmp);
    // The picture is only 40 x 30; stretching makes it cover the board, including the part under
    // the circle.
    board->SetStretch(true);
    board->SetPicture(&picture);
    settle();
    EXPECT_EQ(Pixel(cal->CurrentLook(), 0, 0), QColor(200, 200, 200));

    // Nothing else rebuilds them: hovering and the flags only choose a look.
    const qint64 key = cal->CurrentLook().cacheKey();
    MovePointerTo(cal);
    MovePointerTo(form->Client(), QPoint(5, 5));
    // The key must be read at rest again; while the popup is still open the circle shows another
    // look with a key of its own.
    ASSERT_TRUE(WaitUntil([&] { return !cal->IsOpen() && !cal->IsPopupActive(); }));
    settle();
    EXPECT_EQ(cal->CurrentLook().cacheKey(), key);
}

} // namespace
