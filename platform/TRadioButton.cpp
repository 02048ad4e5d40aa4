#include "TRadioButton.h"

#include "TabOrder.h"

TRadioButton::TRadioButton(QWidget* parent)
    : QRadioButton(parent)
{
    resize(113, 17);
    TabOrder::SetTabStop(this, m_tabStop);
    // Qt unchecks the siblings before it reports the new check, as the rule requires.
    connect(this, &QAbstractButton::toggled, this, [this](bool on) {
        SetTabStop(on);
        if (on) m_onClick(this);
    });
}

void TRadioButton::SetTabStop(bool tabStop)
{
    m_tabStop = tabStop;
    TabOrder::SetTabStop(this, tabStop);
}

void TRadioButton::resizeEvent(QResizeEvent* event)
{
    QRadioButton::resizeEvent(event);
    // Layouts were made for another font and indicator; cutting the caption off
    // would hide the choice itself.
    const int needed = sizeHint().width();
    if (width() < needed) resize(needed, height());
}

void TRadioButton::focusInEvent(QFocusEvent* event)
{
    // Qt makes the focused button of a group its one tab stop; here the checked one is,
    // so put every button of the group back to what it was.
    QRadioButton::focusInEvent(event);
    if (!parentWidget()) return;
    for (auto* button : parentWidget()->findChildren<TRadioButton*>(Qt::FindDirectChildrenOnly))
        TabOrder::SetTabStop(button, button->m_tabStop);
}
