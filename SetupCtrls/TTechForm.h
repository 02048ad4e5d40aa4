#pragma once
// The technical-support window of the setup supporter: how to reach the maker's
// support, with the maker's name and calling hours filled in, and a Close button. It
// stays on top and keeps its text filling the window when the user resizes it.

#include "TMemoForm.h"

class TTechForm : public TMemoForm {
    Q_OBJECT
public:
    // Builds the window hidden, showing the support text for these values.
    TTechForm(QWidget* owner, const QString& companyName, const QString& callHow);

    static QString SupportText(const QString& companyName, const QString& callHow);

    QPlainTextEdit* const TechMemo = Memo();
};
