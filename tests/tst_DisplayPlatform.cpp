// The display platform chosen from the environment before the application is made.

#include "DisplayPlatform.h"

#include <gtest/gtest.h>

namespace {

// The session text is only the trace label of a failure; the next three strings go to
// ChooseDisplayPlatform in this order.
struct PlatformCase {
    const char* session;
    const char* qtPlatform; // QT_QPA_PLATFORM; "" when unset
    const char* display;
    const char* waylandDisplay;
    const char* chosen; // nullptr: Qt's own choice
};

// Any value in the second column yields nullptr, whatever the displays hold, and so does an empty
// X display. With ":0" and "wayland-0" both set the result is the list "xcb;wayland"; ":1" alone
// gives "xcb".
const PlatformCase platformCases[] = {
    {"Wayland session with XWayland", "", ":0", "wayland-0", "xcb;wayland"},
    {"X11 session", "", ":1", "", "xcb"},
    {"Wayland session without XWayland", "", "", "wayland-0", nullptr},
    {"no display at all", "", "", "", nullptr},
    {"user asks for Wayland in a Wayland session", "wayland", ":0", "wayland-0", nullptr},
    {"user asks for X11 without an X server", "xcb", "", "wayland-0", nullptr},
    {"user asks for offscreen under X11", "offscreen", ":0", "", nullptr},
    {"user gives a list of platforms", "wayland;xcb", ":0", "wayland-0", nullptr},
};

TEST(DisplayPlatform, X11IsChosenWhereAnXServerIsReachableUnlessTheUserChoseAPlatform)
{
    for (const PlatformCase& c : platformCases) {
        SCOPED_TRACE(c.session);
        const std::optional<QByteArray> chosen =
            ChooseDisplayPlatform(c.qtPlatform, c.display, c.waylandDisplay);
        if (c.chosen) {
            // Stops the test here, because the next line dereferences the optional.
            ASSERT_TRUE(chosen.has_value());
            EXPECT_EQ(chosen->toStdString(), c.chosen);
        } else {
            // The streamed text is evaluated only when the expectation fails, which is when there
            // is a value to dereference.
            EXPECT_FALSE(chosen.has_value()) << "chose " << chosen->toStdString();
        }
    }
}

} // namespace
