// The help window the supporter builds, on the screen the program really runs on. CTest
// runs this binary on a screen 375 pixels high, where the window's 305 x 138 grows by
// 1.25 to 381.25 x 172.5 and the half must go to the even 172: rounding half up gives
// 173. Run by hand on the offscreen platform's default screen, 800 high, it checks
// 813 x 368.

#include "SupporterTestKit.h"
#include "THelpForm.h"
#include "TestSupport.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The client size the help window takes on a screen of the given height, or an empty
// size for a height this test has no figure for.
QSize ExpectedClientSize(int screenHeight)
{
    switch (screenHeight) {
    case 375:
        return {381, 172};
    case 800:
        return {813, 368};
    case 1024:
        return {1041, 471};
    default:
        return {};
    }
}

TEST(HelpFormOnTheScreen, IsScaledForTheScreenAndOpensCentredOverTheMainWindow)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    const int screenHeight = screen->geometry().height();
    const QSize expected = ExpectedClientSize(screenHeight);
    ASSERT_FALSE(expected.isEmpty())
        << "no expected size for a screen " << screenHeight << " pixels high";

    TestBoardProgram program;
    program.Main->SetClientSize(460, 241);
    program.Main->move(10, 5);
    ASSERT_TRUE(WaitUntil([&] { return program.Main->ClientWidth() == 460; }));
    program.RunFirstIdle();
    auto* help = static_cast<THelpForm*>(program.SetSup->HelpForm());
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(QSize(help->ClientWidth(), help->ClientHeight()), expected);

    // Shown by the supporter's timer, centred over the main window with its scaled size.
    ASSERT_TRUE(WaitUntil([&] { return help->isVisible(); }));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(help));
    const QRect main = program.Main->frameGeometry();
    const QRect own = help->frameGeometry();
    const QSize frame = own.size() - help->size();
    EXPECT_EQ(QSize(help->ClientWidth(), help->ClientHeight()), expected);
    EXPECT_EQ(own.x(), qMax(0, main.x() + (main.width() - (expected.width() + frame.width())) / 2));
    EXPECT_EQ(own.y(),
              qMax(0, main.y() + (main.height() - (expected.height() + frame.height())) / 2));
}

} // namespace
