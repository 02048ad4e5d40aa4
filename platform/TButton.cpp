#include "TButton.h"

#include <QKeyEvent>

TButton::TButton(QWidget* parent)
    : QPushButton(parent)
{
    resize(75, 25);
    setAutoDefault(false);
    connect(this, &QPushButton::clicked, this, [this] { m_onClick(this); });
}

void TButton::keyPressEvent(QKeyEvent* event)
{
    // Qt presses a button on Return only when it is a default button; here the focused
    // button is the one the user means, whichever it is. Enter comes from the keypad.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (enter && modifiers == Qt::NoModifier) {
        // A held key presses once, as Space does.
        if (!event->isAutoRepeat()) click();
        return;
    }
    QPushButton::keyPressEvent(event);
}
