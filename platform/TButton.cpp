#include "TButton.h"

TButton::TButton(QWidget* parent)
    : QPushButton(parent)
{
    resize(75, 25);
    setAutoDefault(false);
    connect(this, &QPushButton::clicked, this, [this] { m_onClick(this); });
}
