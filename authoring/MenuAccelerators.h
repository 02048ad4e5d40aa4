#pragma once
// Accelerator letters that clash: two items of one menu whose captions mark the same
// letter with "&" (Alt+letter, or the letter in an open menu, then picks only the first).
// The menus are the main window's menu bar, each menu the description gives, and each
// kind menu, whose items are the circles' titles (KindMenus.h).

#include "LayoutCheck.h"

class DescriptionDocument;
class TForm;

// The letter a caption marks with "&" (the first "&" not doubled), lower case; a null
// character where it marks none.
QChar AcceleratorLetter(const QString& caption);

// The clashes in the form's menus, in the order of their lines, each at the line of the
// later item's caption in the document the form was loaded from (a circle's title for a
// kind menu's item, with that circle as the warning's subject; a clash of the
// description's own items has none); line 0 without a document. The kind menus are taken
// as the circles will make them when they are first shown; the form is not changed.
QList<LayoutWarning> CheckAccelerators(const TForm& form, const DescriptionDocument* document);
