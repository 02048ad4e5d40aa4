/*
 * Keeps one row of traits per circle kind in a static table, built on the first call and shared by
 * later ones, so callers get a reference and not a copy.
 */
#include "HighlightKinds.h"

const HighlightKindTraits& KindTraits(int kind)
{
    static const HighlightKindTraits kinds[] = {
        {0x00FF0000,
         0.25f,
         1.0f,
         0.5f,
         "Information circle: a standard or optional feature of the board",
         "&Options",
         "Options",
         {QStringLiteral("&Help")}},
        {0x0000FFFF,
         0.5f,
         1.0f,
         0.75f,
         "Settings circle: a jumper or switch to set up",
         "&Settings",
         "Settings",
         {QStringLiteral("&Calibration"), QStringLiteral("&Options"), QStringLiteral("&Help")}},
        {0x000000FF,
         0.5f,
         1.0f,
         0.75f,
         "Calibration circle: calibration that drives the board",
         "&Calibration",
         "Calibration",
         {QStringLiteral("&Options"), QStringLiteral("&Help")}},
    };
    // Kinds -1 and 3 both get row 1; the 3 must match the number of rows.
    return kinds[kind >= 0 && kind < 3 ? kind : 1];
}
