#include "TDrawnPart.h"

#include "Anchoring.h"
#include "PartAccessible.h"
#include "PartControls.h"

#include <QMouseEvent>
#include <QPointer>

TDrawnPart::TDrawnPart(QWidget* parent, const QString& accessibleName)
    : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    // QWidget's own focus events repaint the part, so that a focus frame follows the focus.
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(accessibleName);
    PartAccessible::Install();
}

void TDrawnPart::SetAccessibleName(const QString& name)
{
    if (name == accessibleName()) return;
    setAccessibleName(name);
    // A part may say its state in words that name it.
    UpdateDescription();
}

QObjectList TDrawnPart::Controls() const
{
    return m_controls->List();
}

void TDrawnPart::SetControls(const QObjectList& controls)
{
    m_controls->SetList(controls);
}

Vcl::TAnchors TDrawnPart::Anchors() const
{
    return Anchoring::Anchors(this);
}

void TDrawnPart::SetAnchors(Vcl::TAnchors anchors)
{
    Anchoring::SetAnchors(this, anchors);
}

Vcl::TAlign TDrawnPart::Align() const
{
    return Anchoring::Align(this);
}

void TDrawnPart::SetAlign(Vcl::TAlign align)
{
    Anchoring::SetAlign(this, align);
}

void TDrawnPart::UpdateDescription()
{
    setAccessibleDescription(StateText());
}

void TDrawnPart::mousePressEvent(QMouseEvent* event)
{
    m_mouse.Press(this, event);
}

void TDrawnPart::mouseReleaseEvent(QMouseEvent* event)
{
    const QPointer<TDrawnPart> self = this;
    if (m_mouse.ReleaseClicks(this, event)) MouseClick(event);
    // The click's handler may have destroyed the part.
    if (self) m_mouse.Release(this, event);
}

void TDrawnPart::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Through the part's own press, which notes what the press is on.
    if (m_secondPressClicks)
        mousePressEvent(event);
    else
        m_mouse.DoubleClick(this, event);
}
