#pragma once
// Public header of the board makers' kit.
//
// A multi-line text control whose text is a list of lines, as a board description gives
// it (Lines). ReadOnly keeps the user from editing; WordWrap (on by default) folds long
// lines at the control's width. Tab moves the focus on, as in any other control.

#include <QPlainTextEdit>
#include <QStringList>

class TMemo : public QPlainTextEdit {
    Q_OBJECT
    Q_PROPERTY(QStringList Lines READ Lines WRITE SetLines)
    Q_PROPERTY(bool ReadOnly READ isReadOnly WRITE setReadOnly)
    Q_PROPERTY(bool WordWrap READ WordWrap WRITE SetWordWrap)
public:
    Q_INVOKABLE explicit TMemo(QWidget* parent = nullptr);

    QStringList Lines() const;
    void SetLines(const QStringList& lines);

    bool WordWrap() const { return lineWrapMode() != QPlainTextEdit::NoWrap; }
    void SetWordWrap(bool wrap);
};
