#pragma once
// Drawing pieces shared by the jumpers and the rotary switch: boxes filled the way
// the jumper drawings fill them, the background a part takes from its parent, turning an
// upright drawing into the orientation a part is shown in, and the keyboard focus frame.

#include <QColor>
#include <QImage>
#include <QRect>
#include <QRectF>

class QPainter;
class QWidget;

namespace PartDrawing {

// Boxes are (left, top, right, bottom) with right and bottom exclusive.
struct Box {
    int left, top, right, bottom;
    bool Empty() const { return right <= left || bottom <= top; }
    QRect Rect() const { return QRect(left, top, right - left, bottom - top); }
    QRectF RectF() const { return QRectF(left, top, right - left, bottom - top); }
    Box Shrunk() const { return {left + 1, top + 1, right - 1, bottom - 1}; }
};

// A 1-pixel outline round a filled inside.
void Rectangle(QPainter& painter, const Box& box, const QColor& outline, const QColor& fill);
// The same with rounded corners of the given width and height.
void RoundRect(QPainter& painter, const Box& box, int cornerWidth, int cornerHeight,
               const QColor& outline, const QColor& fill);
void FilledEllipse(QPainter& painter, const Box& box, const QColor& fill);

// The Color of a TRadioPanel parent, the button face colour on any other.
QColor BackgroundOf(const QWidget* part);

// How an upright drawing is shown: as drawn, a half turn, a quarter turn anticlockwise
// or a quarter turn clockwise.
enum class Turn { None, Half, Anticlockwise, Clockwise };

// The turn of a part's Orientation (otUp, otDown, otLeft, otRight), and whether it stands
// upright, exchanging the upright drawing's width and height.
template <class Part> Turn TurnOf(typename Part::TOrientationType orientation)
{
    switch (orientation) {
    case Part::otUp:
        break;
    case Part::otDown:
        return Turn::Half;
    case Part::otLeft:
        return Turn::Anticlockwise;
    case Part::otRight:
        return Turn::Clockwise;
    }
    return Turn::None;
}
template <class Part> bool Standing(typename Part::TOrientationType orientation)
{
    return orientation == Part::otLeft || orientation == Part::otRight;
}
// Writes the upright drawing turned into out, sized to fit and at the drawing's ratio.
void TurnInto(const QImage& upright, Turn turn, QImage& out);
// Writes the upright drawing turned onto out's top left corner, as far as out reaches; out
// is RGB32.
void TurnOnto(const QImage& upright, Turn turn, QImage& out);

// Inverts every other pixel of the image's outermost 1-pixel ring (pixels of the part,
// each as many device pixels as the image's ratio gives), so the frame shows on any
// colour beneath it.
void DottedFocusFrame(QImage& image);

} // namespace PartDrawing
