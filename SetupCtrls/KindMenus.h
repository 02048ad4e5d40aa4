#pragma once
// The menus of the circle kinds in a main menu: one top-level menu per kind
// ("&Settings", "&Calibration", "&Options"), kept in that order in front of "&Help",
// and in it one item per feature, captioned with a circle's title. A kind menu is
// found by its English caption (one the description stores, whatever its catalogue
// makes of it, is used as it is), items by caption, never by a stored index, so linked
// circles share the item the first of them made. The check mark shows which popups are
// pinned open.

#include "Events.h"

#include <QString>

class TMainMenu;
class TMenuItem;

namespace KindMenus {

// The caption of the kind's menu, in the program's language and in English.
QString MenuCaption(int kind);
QString EnglishMenuCaption(int kind);

// Whether the kind's menu goes in front of a top-level menu of this English caption: a new
// kind menu is inserted in front of the first such menu, and appended where there is none.
bool GoesBefore(int kind, const QString& englishCaption);

// Enters a feature in the menu of its kind, making the kind menu first where there
// is none. A title already in the kind menu is not entered twice; an empty title is
// not entered at all (the kind menu is still made). Components made here are owned
// by the menu's owner and named stem + the smallest free number.
void Register(TMainMenu* menu, int kind, const QString& title, const QString& nameStem,
              const TNotifyEvent& onClick);

// The item of a title in the first menu of its kind that holds one, and its
// position there; null when there is none.
TMenuItem* FindItem(TMainMenu* menu, int kind, const QString& title, int* position = nullptr);

// Sets the check mark of a title's item, where there is one.
void SetCheck(TMainMenu* menu, int kind, const QString& title, bool checked);

// The item before (direction < 0) or after a title's item in its kind menu, wrapping
// around at both ends; null when the title has no item.
TMenuItem* Neighbour(TMainMenu* menu, int kind, const QString& title, int direction);

} // namespace KindMenus
