#pragma once
// The display platform the program asks Qt for. Popups and the help window are placed at
// exact screen positions and the pointer's screen position is read; a Wayland client can
// do neither, so where an X server is reachable (XWayland, in a Wayland session) the
// program runs on X11.

#include <QByteArray>
#include <optional>

// The value to give QT_QPA_PLATFORM before the application object is made, from the
// environment's QT_QPA_PLATFORM, DISPLAY and WAYLAND_DISPLAY (empty when unset, as Qt
// reads them); nothing leaves Qt's own choice. A platform the user names always wins, so
// does Qt's -platform argument, which Qt reads after the environment.
std::optional<QByteArray> ChooseDisplayPlatform(const QByteArray& qtPlatform,
                                                const QByteArray& display,
                                                const QByteArray& waylandDisplay);
