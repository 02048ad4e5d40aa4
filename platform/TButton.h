#pragma once
// Public header of the board makers' kit.
//
// A push button. A button with its Cancel flag is pressed by Escape in its window.
// A focused button is a tab stop by default and is pressed by Space, Return or Enter.

#include "Events.h"

#include <QPushButton>

class TButton : public QPushButton {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ text WRITE setText)
    Q_PROPERTY(bool Cancel READ Cancel WRITE SetCancel)
    Q_PROPERTY(TNotifyEvent OnClick READ OnClick WRITE SetOnClick)
public:
    Q_INVOKABLE explicit TButton(QWidget* parent = nullptr);

    bool Cancel() const { return m_cancel; }
    void SetCancel(bool cancel) { m_cancel = cancel; }

    TNotifyEvent OnClick() const { return m_onClick; }
    void SetOnClick(const TNotifyEvent& e) { m_onClick = e; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool m_cancel = false;
    TNotifyEvent m_onClick;
};
