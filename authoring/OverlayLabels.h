#pragma once
// Lays out the design overlay's texts, one box after another, so that none covers a
// box laid out before it and none runs past the overlay's edges. Each text names the
// places it would like to stand at, the best first (above its circle, then below, ...);
// the first of them that is inside and free takes it. A text that also names rectangles
// to keep clear of (other circles, other parts of a popup) and one to stay within (its
// popup's frame) gets the first place that keeps to those as well, where one does.
// Where every place it names is taken, the text goes straight down from its first place
// to the nearest free room, else up: it stays in its column, near what it names.

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>

class QFontMetrics;
class QString;

class OverlayLabels {
public:
    // The room left and right of a text inside its box.
    static constexpr int Pad = 2;
    // How a text is drawn in its box: from the top left, wrapped to the box's width
    // where it is to be wrapped.
    static int TextFlags(bool wrapped);
    // The box a text needs, its pad included; wrapped at the width where one is given.
    static QSize BoxFor(const QFontMetrics& metrics, const QString& text, int wrapWidth = 0);
    // Places beside a rectangle for a box of the size, the best first: above and below
    // it from its left edge, then from its right edge, then right and left of it.
    static QList<QPoint> Beside(const QRect& r, const QSize& size, int gap);
    // Places for a box that reads with the name laid out for a rectangle (a warning with
    // its circle's name): under the name where it went below the rectangle, over it where
    // it went above; then beside the rectangle.
    static QList<QPoint> Hanging(const QRect& r, const QRect& named, const QSize& size);

    // Boxes are kept inside the area.
    explicit OverlayLabels(const QRect& area);

    // Lays out a box of the size at one of the places (its top left) and returns it; an
    // empty box when no place is given. Only where the area has no free room left in the
    // first place's column does the box cover another: then it stands at the first place,
    // moved inside the area.
    QRect Place(const QSize& size, const QList<QPoint>& places, const QList<QRect>& avoid = {},
                const QRect& within = {});

    // Lays out the box only at one of the places where it keeps clear of what it avoids
    // (inside within, where it can); returns an empty box, laying out nothing, where no
    // place does.
    QRect PlaceClear(const QSize& size, const QList<QPoint>& places, const QList<QRect>& avoid,
                     const QRect& within = {});

    // The boxes laid out so far, in order.
    const QList<QRect>& Placed() const { return m_placed; }

private:
    bool Inside(const QRect& box) const;
    bool Free(const QRect& box) const;
    QRect MovedInside(const QRect& box) const;
    // The first of the places where the box is inside and free: of the tiers given, the
    // first that has one (0 keeps within and clear of avoid, 1 clear of avoid, 2 neither).
    QRect FirstFree(const QSize& size, const QList<QPoint>& places, const QList<QRect>& avoid,
                    const QRect& within, int tiers) const;
    // The nearest free box straight below (down) or above the box, in the area.
    QRect Walk(QRect box, bool down) const;

    QRect m_area;
    QList<QRect> m_placed;
};
