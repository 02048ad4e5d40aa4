#pragma once
// The installed-cards window of the setup supporter: the list of the maker's cards
// found in the registry, one line per card, and a Close button. It stays on top and
// keeps the list filling the window when the user resizes it.

#include "TMemoForm.h"

class TPCIForm : public TMemoForm {
    Q_OBJECT
public:
    // Builds the window hidden, with an empty list.
    explicit TPCIForm(QWidget* owner = nullptr);

    QPlainTextEdit* const PCIMemo = Memo();
};
