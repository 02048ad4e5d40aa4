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

class OverlayLabels {
public:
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
