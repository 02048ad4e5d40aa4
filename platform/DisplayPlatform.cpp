#include "DisplayPlatform.h"

std::optional<QByteArray> ChooseDisplayPlatform(const QByteArray& qtPlatform,
                                                const QByteArray& display,
                                                const QByteArray& waylandDisplay)
{
    if (!qtPlatform.isEmpty() || display.isEmpty()) return std::nullopt;
    // DISPLAY may name an X server that has gone away; Qt then tries the next plugin of
    // the list instead of stopping.
    if (!waylandDisplay.isEmpty()) return QByteArrayLiteral("xcb;wayland");
    return QByteArrayLiteral("xcb");
}
