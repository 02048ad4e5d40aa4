#include "TCheckBox.h"

#include "TabOrder.h"

TCheckBox::TCheckBox(QWidget* parent)
    : QCheckBox(parent)
{
    resize(97, 17);
    TabOrder::SetTabStop(this, true);
    connect(this, &QAbstractButton::toggled, this, [this] { m_onClick(this); });
}

void TCheckBox::resizeEvent(QResizeEvent* event)
{
    QCheckBox::resizeEvent(event);
    // Layouts were made for another font and indicator; cutting the caption off would
    // hide what the box stands for.
    const int needed = sizeHint().width();
    if (width() < needed) resize(needed, height());
}
