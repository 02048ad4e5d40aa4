/*
 * Resolves a colour value to RGB, taking system colours from the application palette when it is
 * called and using the Window colour for an index without a case.
 */
#include "Colors.h"

#include <QApplication>
#include <QPalette>

QColor ColorToQColor(TColor color)
{
    if ((color & 0xFF000000u) == 0x80000000u) {
        const QPalette palette = QApplication::palette();
        switch (color & 0xFFu) {
        case 0x05:
            return palette.color(QPalette::Base);
        case 0x08:
            return palette.color(QPalette::WindowText);
        case 0x0F:
            return palette.color(QPalette::Button);
        case 0x12:
            return palette.color(QPalette::ButtonText);
        default:
            return palette.color(QPalette::Window);
        }
    }
    // 0x0000FFFF gives red 255, green 255 and blue 0.
    return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}
