#pragma once
// Accelerator letters that clash: two items of one menu whose captions mark the same
// letter with "&" (Alt+letter, or the letter in an open menu, then picks only the first).
// The menus are the main window's menu bar, each menu the description gives, and each
// kind menu, whose items are the circles' titles (KindMenus.h).

#include "LayoutCheck.h"

class TForm;

// The letter a caption marks with "&" (the first "&" not doubled), lower case; a null
// character where it marks none.
QChar AcceleratorLetter(const QString& caption);

// The clashes in the form's menus, in the order of their lines, each at the line of the
// later item's caption (a circle's title for a kind menu's item, with that circle as the
// warning's subject; a clash of the description's own items has none).
// The kind menus are first made in the form's main menu as the circles make them when
// they are first shown, so the form is changed: check a form that is not shown.
QList<LayoutWarning> CheckAccelerators(TForm& form);
