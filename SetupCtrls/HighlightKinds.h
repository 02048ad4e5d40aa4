#pragma once
// What sets the three kinds of highlight circle apart: the colour and tint strengths
// of their looks, how assistive technology describes them, and the menu of the main
// menu that lists them, with the menus it goes in front of. One row a kind, indexed
// by the kind's number (htOptions 0, htSettings 1, htCalibration 2).

#include "Colors.h"

#include <QStringList>

struct HighlightKindTraits {
    TColor Color;
    float RestWeight, ActiveWeight, OpenWeight;
    // How assistive technology describes a circle, untranslated.
    const char* Description;
    // The kind menu's caption, untranslated (KindMenus translates it), and the stem of
    // its component name.
    const char* MenuCaption;
    const char* MenuStem;
    // A new kind menu goes in front of the first top-level menu with one of these
    // captions, so the kinds stand in the order Settings, Calibration, Options, Help;
    // a caption matches in English and in the program's language.
    QStringList Followers;
};

// The traits of the kind with the given number; a number out of range gets the
// settings kind's, as a new circle has.
const HighlightKindTraits& KindTraits(int kind);
