#pragma once
// A small stay-on-top window of the setup supporter that shows a read-only memo and a
// Close button (Escape presses it): the technical-support and installed-cards windows.
// It is laid out as a window made without a layout resource: 320 x 240, the memo at
// (8, 8) 305 x 89, the button 73 x 25 at top 105; then the client area is fitted to
// the controls, the memo follows every side of the window and the button its bottom.

#include "TForm.h"

class QPlainTextEdit;
class TButton;

class TMemoForm : public TForm {
    Q_OBJECT
public:
    // Where the Close button stands across: centred on the 320-pixel window before the
    // client area is fitted, or centred on the fitted client area.
    enum CloseButtonPlace { CentredOnWindow, CentredOnClient };

    TMemoForm(QWidget* owner, const QString& memoName, CloseButtonPlace place);

    QPlainTextEdit* Memo() const { return m_memo; }
    TButton* CloseButton = nullptr;

    // Puts a text into the memo of a window not yet shown without laying it out: laying out
    // means shaping every word, which can wait for the first showing. The view then starts
    // at the top, as after QPlainTextEdit::setPlainText.
    void SetMemoText(const QString& text);

    void setVisible(bool visible) override;

private:
    QPlainTextEdit* m_memo = nullptr;
    bool m_cursorToStart = false;
};
