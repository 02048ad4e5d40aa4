/*
 * Stores the drawing callbacks of placed parts and runs them phase by phase, alongside the areas
 * those parts reserve.
 */
#include "PartList.h"

#include <algorithm>

namespace assets {

PartList::PartList(BoardCanvas& canvas)
    : m_canvas(canvas)
{
}

void PartList::add(float height, std::function<void(Phase)> draw)
{
    m_parts.push_back({height, std::move(draw)});
}

void PartList::occupy(float cx, float cy, float hw, float hh)
{
    m_occupied.push_back(boxAround(cx, cy, hw, hh, 5));
}

void PartList::draw(Phase phase)
{
    for (Part& p : m_parts)
        p.draw(phase);
}

void PartList::drawBodies()
{
    // Reorders m_parts itself; stability keeps parts of equal height in the order they were
    // placed.
    std::stable_sort(m_parts.begin(), m_parts.end(),
                     [](const Part& a, const Part& b) { return a.height < b.height; });
    draw(Phase::Body);
}

} // namespace assets
