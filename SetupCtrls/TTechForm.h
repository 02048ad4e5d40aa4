#pragma once
// The technical-support window of the setup supporter: how to reach the maker's
// support, with the maker's name and calling hours filled in, and a Close button. It
// stays on top and keeps its text filling the window when the user resizes it.

#include "TForm.h"

class QPlainTextEdit;
class TButton;

class TTechForm : public TForm {
    Q_OBJECT
public:
    // Builds the window hidden, showing the support text for these values.
    TTechForm(QWidget* owner, const QString& companyName, const QString& callHow);

    static QString SupportText(const QString& companyName, const QString& callHow);

    QPlainTextEdit* TechMemo = nullptr;
    TButton* CloseButton = nullptr;
};
