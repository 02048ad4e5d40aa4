/*
 * Keeps one constant table of the highlight kinds and hands out references to its rows. Texts are
 * only marked for the translation tools here, so callers must translate them when showing them.
 */
#include "HighlightKinds.h"

#include <QCoreApplication>

const HighlightKindTraits& KindTraits(int kind)
{
    // Built on the first call and kept until the program ends, so returned references stay valid.
    static const HighlightKindTraits kinds[] = {
        {0x00FF0000,
         0.25f,
         1.0f,
         0.5f,
         QT_TRANSLATE_NOOP("TBoardHighlight",
                           "Information circle: a standard or optional feature of the board"),
         QT_TRANSLATE_NOOP("KindMenus", "&Options"),
         "Options",
         {QStringLiteral(QT_TRANSLATE_NOOP("KindMenus", "&Help"))}},
        {0x0000FFFF,
         0.5f,
         1.0f,
         0.75f,
         QT_TRANSLATE_NOOP("TBoardHighlight", "Settings circle: a jumper or switch to set up"),
         QT_TRANSLATE_NOOP("KindMenus", "&Settings"),
         "Settings",
         {QStringLiteral("&Calibration"), QStringLiteral("&Options"),
          QStringLiteral(QT_TRANSLATE_NOOP("KindMenus", "&Help"))}},
        {0x000000FF,
         0.5f,
         1.0f,
         0.75f,
         QT_TRANSLATE_NOOP("TBoardHighlight",
                           "Calibration circle: calibration that drives the board"),
         QT_TRANSLATE_NOOP("KindMenus", "&Calibration"),
         "Calibration",
         {QStringLiteral("&Options"), QStringLiteral(QT_TRANSLATE_NOOP("KindMenus", "&Help"))}},
    };
    // Row 1 doubles as the fallback: -1 and 3 both land there. A fourth row needs the bound 3
    // raised too.
    return kinds[kind >= 0 && kind < 3 ? kind : 1];
}
