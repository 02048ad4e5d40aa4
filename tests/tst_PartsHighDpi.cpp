// On a screen with two device pixels to a pixel: the two-pin jumper and the rotary switch
// are drawn in device pixels, so their geometry holds at twice the size and their round
// edges are finer than a pixel.

#include "PartDrawings.h"
#include "PartTesting.h"
#include "TRotarySwitch.h"
#include "TTwoJumper.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <cmath>
#include <gtest/gtest.h>

namespace {

// The whole executable runs with two device pixels to a pixel: the scale is set before
// the application object exists.
const bool ScaledByTwo = qputenv("QT_SCALE_FACTOR", "2");

// A drawing made in pixels and scaled up has uniform 2 x 2 blocks; one drawn in device
// pixels has round edges inside them.
int FinerBlocks(const QImage& image)
{
    int finer = 0;
    for (int y = 0; y + 1 < image.height(); y += 2)
        for (int x = 0; x + 1 < image.width(); x += 2) {
            const QRgb p = image.pixel(x, y);
            finer += image.pixel(x + 1, y) != p || image.pixel(x, y + 1) != p ||
                     image.pixel(x + 1, y + 1) != p;
        }
    return finer;
}

TEST(PartsHighDpi, TheScreenHasTwoDevicePixelsToAPixel)
{
    ASSERT_TRUE(ScaledByTwo);
    ASSERT_EQ(QGuiApplication::primaryScreen()->devicePixelRatio(), 2.0);
}

TEST(PartsHighDpi, TheTwoPinJumperKeepsItsGeometryInDevicePixels)
{
    const PartDrawings::TwoJumperGeometry g{
        30, 18, 9, {{4, 6, 10, 12}, {20, 6, 26, 12}}, {2, 0, 28, 18}};
    for (bool fitted : {false, true}) {
        SCOPED_TRACE(fitted);
        QWidget parent;
        auto* jumper = new TTwoJumper(&parent);
        jumper->SetFitted(fitted);
        parent.resize(60, 40);
        parent.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&parent));
        jumper->clearFocus();
        const QImage drawn = Render(jumper);
        PartDrawings::CheckTwoJumper(drawn, g, fitted, Vcl::bsSingle, 2, Rgb(clBtnFace));
        EXPECT_GT(FinerBlocks(drawn), 0);
    }
}

TEST(PartsHighDpi, TheRotarySwitchKeepsItsGeometryInDevicePixels)
{
    const PartDrawings::RotaryGeometry g{60, 60,   30,   30, 18,
                                         12, 2.25, 11.5, 16, 24 + std::sqrt(180.0)};
    QWidget parent;
    auto* knob = new TRotarySwitch(&parent);
    knob->SetPositions(16);
    knob->SetPosition(3);
    parent.resize(80, 80);
    parent.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&parent));
    knob->clearFocus();
    const QImage drawn = Render(knob);
    PartDrawings::CheckRotarySwitch(drawn, g, 16, 3, 2, Rgb(clBtnFace));
    EXPECT_GT(FinerBlocks(drawn), 0);
}

} // namespace
