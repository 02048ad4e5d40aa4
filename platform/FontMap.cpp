/*
 * Looks a trimmed font name up in a short fixed table, ignoring case, and builds the default form
 * font through the same lookup.
 */
#include "FontMap.h"

namespace {

struct FontPair {
    const char* windowsName;
    const char* family;
};

constexpr FontPair fontPairs[] = {
    {"Verdana", "DejaVu Sans"},           {"Arial", "Liberation Sans"},
    {"MS Sans Serif", "Liberation Sans"}, {"Times New Roman", "Liberation Serif"},
    {"Courier New", "Liberation Mono"},
};

} // namespace

QString MapFontFamily(const QString& windowsName)
{
    const QString name = windowsName.trimmed();
    for (const FontPair& pair : fontPairs) {
        if (name.compare(QLatin1String(pair.windowsName), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(pair.family);
    }
    return name;
}

QFont DefaultFormFont()
{
    QFont font(MapFontFamily(QStringLiteral("MS Sans Serif")));
    // A size in pixels, unlike one in points, does not change with the screen's resolution.
    font.setPixelSize(11);
    return font;
}
