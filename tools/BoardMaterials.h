// The materials of the things on the board, as the lamp and the camera see them.
#pragma once

#include "Raster.h"

namespace assets {

constexpr Material tin{{0.80f, 0.80f, 0.78f}, 0.55f, 5, 0.85f, 0.05f};
constexpr Material gold{{0.95f, 0.74f, 0.34f}, 0.55f, 5, 0.85f, 0.03f};
constexpr Material nickel{{0.80f, 0.81f, 0.82f}, 0.85f, 6, 0.92f, 0.025f};
constexpr Material zinc{{0.70f, 0.72f, 0.75f}, 0.45f, 4, 0.75f, 0.05f};
constexpr Material aluminium{{0.80f, 0.81f, 0.83f}, 0.6f, 5, 0.85f, 0.04f};
constexpr Material epoxy{{0.085f, 0.085f, 0.095f}, 0.10f, 3, 0.0f, 0.07f, 0.03f};
constexpr Material glossyBlack{{0.05f, 0.05f, 0.055f}, 0.45f, 5, 0.0f, 0.04f, 0.09f};
constexpr Material mattBlack{{0.17f, 0.17f, 0.175f}, 0.08f, 3, 0.0f, 0.08f};
constexpr Material ceramic{{0.62f, 0.53f, 0.40f}, 0.12f, 3, 0.0f, 0.06f};
constexpr Material resistorTop{{0.07f, 0.07f, 0.07f}, 0.10f, 3, 0.0f, 0.06f, 0.02f};
constexpr Material nylon{{0.90f, 0.88f, 0.80f}, 0.15f, 3, 0.0f, 0.03f};
constexpr Material tantalum{{0.86f, 0.66f, 0.15f}, 0.25f, 4, 0.0f, 0.04f, 0.04f};
constexpr Material sleeve{{0.09f, 0.11f, 0.26f}, 0.40f, 4, 0.0f, 0.04f, 0.06f};
constexpr Material ferrite{{0.22f, 0.22f, 0.23f}, 0.12f, 3, 0.0f, 0.08f};

// The same finish in another colour.
constexpr Material withBase(Material m, Rgb base)
{
    m.base = base;
    return m;
}

} // namespace assets
