/*
 * Finds room for text labels inside a fixed area, keeping them off one another where it can.
 * BoxFor measures a label, Beside and Hanging list candidate corners in order of preference, and
 * Place or PlaceClear picks one and records it in m_placed. Recorded boxes block later ones, so
 * the order of calls decides which label gets the better place.
 */
#include "OverlayLabels.h"

#include <QFontMetrics>
#include <QString>

#include <algorithm>

int OverlayLabels::TextFlags(bool wrapped)
{
    return Qt::AlignLeft | Qt::AlignTop | (wrapped ? Qt::TextWordWrap : 0);
}

QSize OverlayLabels::BoxFor(const QFontMetrics& metrics, const QString& text, int wrapWidth)
{
    // Padding comes off the wrap width before measuring and is added back afterwards, to the width
    // alone.
    const int room = wrapWidth > 0 ? wrapWidth - 2 * Pad : 100000;
    return metrics.boundingRect(QRect(0, 0, room, 100000), TextFlags(wrapWidth > 0), text).size() +
           QSize(2 * Pad, 0);
}

QList<QPoint> OverlayLabels::Beside(const QRect& r, const QSize& size, int gap)
{
    const int left = r.left() - Pad, right = r.left() + r.width() + Pad;
    // With r at top 50 and 20 high, a label 10 high and a gap of 2, above is 38 and below is 72,
    // leaving two free rows either way.
    const int above = r.top() - size.height() - gap, below = r.top() + r.height() + gap;
    return {{left, above},
            {left, below},
            {right - size.width(), above},
            {right - size.width(), below},
            {right + gap, r.top()},
            {r.left() - size.width() - gap, r.top()}};
}

QList<QPoint> OverlayLabels::Hanging(const QRect& r, const QRect& named, const QSize& size)
{
    QList<QPoint> places;
    if (!named.isNull()) {
        const QPoint under = named.bottomLeft() + QPoint(0, 1);
        const QPoint over = named.topLeft() - QPoint(0, size.height());
        // A named box that starts in the lower half of r gets its label underneath first, away
        // from the middle.
        if (named.top() >= r.center().y())
            places << under << over;
        else
            places << over << under;
    }
    return places + Beside(r, size, 2);
}

OverlayLabels::OverlayLabels(const QRect& area)
    : m_area(area)
{
}

bool OverlayLabels::Inside(const QRect& box) const
{
    return m_area.contains(box);
}

bool OverlayLabels::Free(const QRect& box) const
{
    return std::none_of(m_placed.begin(), m_placed.end(),
                        [&](const QRect& placed) { return placed.intersects(box); });
}

QRect OverlayLabels::MovedInside(const QRect& box) const
{
    // A box wider or higher than the area keeps its left or top edge inside.
    QRect moved = box;
    // In an area from 0 to 99, a box 30 wide at 90 moves to 70 and ends on 99. The max comes last
    // so that an oversized box starts at the area's edge.
    moved.moveLeft(std::max(m_area.left(), std::min(box.left(), m_area.right() + 1 - box.width())));
    moved.moveTop(std::max(m_area.top(), std::min(box.top(), m_area.bottom() + 1 - box.height())));
    return moved;
}

QRect OverlayLabels::Walk(QRect box, bool down) const
{
    // Each step jumps past every box in the way at once.
    while (Inside(box)) {
        int past = down ? m_area.top() : m_area.bottom() + 1;
        bool blocked = false;
        for (const QRect& placed : m_placed) {
            if (!placed.intersects(box)) continue;
            blocked = true;
            past = down ? std::max(past, placed.bottom() + 1)
                        : std::min(past, placed.top() - box.height());
        }
        if (!blocked) return box;
        // Each move passes the blocking boxes in one direction, so the loop ends at a free spot or
        // outside the area.
        box.moveTop(past);
    }
    return {};
}

QRect OverlayLabels::FirstFree(const QSize& size, const QList<QPoint>& places,
                               const QList<QRect>& avoid, const QRect& within, int tiers) const
{
    auto clear = [&](const QRect& box) {
        return std::none_of(avoid.begin(), avoid.end(),
                            [&](const QRect& r) { return r.intersects(box); });
    };
    // Tier 0 applies every condition, tier 1 drops within, tier 2 drops avoid too. The last place
    // of one tier beats the first of the next.
    for (int tier = 0; tier < tiers; ++tier) {
        for (const QPoint& place : places) {
            const QRect box(place, size);
            if (!Inside(box) || !Free(box)) continue;
            if (tier < 2 && !clear(box)) continue;
            if (tier == 0 && !within.isNull() && !within.contains(box)) continue;
            return box;
        }
    }
    return {};
}

QRect OverlayLabels::PlaceClear(const QSize& size, const QList<QPoint>& places,
                                const QList<QRect>& avoid, const QRect& within)
{
    if (places.isEmpty() || size.isEmpty()) return {};
    // Two tiers, so avoid is never overlapped; a null result is not recorded.
    const QRect chosen = FirstFree(size, places, avoid, within, 2);
    if (!chosen.isNull()) m_placed.append(chosen);
    return chosen;
}

QRect OverlayLabels::Place(const QSize& size, const QList<QPoint>& places,
                           const QList<QRect>& avoid, const QRect& within)
{
    if (places.isEmpty() || size.isEmpty()) return {};
    QRect chosen = FirstFree(size, places, avoid, within, 3);
    if (chosen.isNull()) {
        // The fallbacks ignore avoid and keep to one column, down first, then up. If both fail,
        // the label stays at the moved first place, even over others.
        const QRect first = MovedInside(QRect(places.first(), size));
        chosen = Walk(first, true);
        if (chosen.isNull()) chosen = Walk(first, false);
        if (chosen.isNull()) chosen = first;
    }
    m_placed.append(chosen);
    return chosen;
}
