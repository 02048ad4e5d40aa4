/*
 * A line edit that forwards Qt's signals to whichever OnChange and OnExit handlers are set at that
 * moment.
 */
#include "TEdit.h"

#include "TabOrder.h"

TEdit::TEdit(QWidget* parent)
    : QLineEdit(parent)
{
    resize(121, 21);
    TabOrder::SetTabStop(this, true);
    connect(this, &QLineEdit::textChanged, this, [this] { m_onChange(this); });
    connect(this, &QLineEdit::editingFinished, this, [this] { m_onExit(this); });
}
