#include "TRadioButton.h"

TRadioButton::TRadioButton(QWidget* parent)
    : QRadioButton(parent)
{
    resize(113, 17);
    // Qt unchecks the siblings before it reports the new check, as the rule requires.
    connect(this, &QAbstractButton::toggled, this, [this](bool on) {
        if (on) m_onClick(this);
    });
}

void TRadioButton::resizeEvent(QResizeEvent* event)
{
    QRadioButton::resizeEvent(event);
    // Layouts were made for another font and indicator; cutting the caption off
    // would hide the choice itself.
    const int needed = sizeHint().width();
    if (width() < needed) resize(needed, height());
}
