#include "TPopupForm.h"

#include "TBoardHighlight.h"

#include <QCursor>
#include <QEvent>

TPopupForm::TPopupForm(TBoardHighlight* owner)
    : TForm(owner, Qt::Tool | Qt::WindowStaysOnTopHint)
    , m_ownerHighlight(owner)
{
}

TBoardHighlight* TPopupForm::OwnerHighlight() const { return m_ownerHighlight; }

bool TPopupForm::event(QEvent* event)
{
    const QEvent::Type type = event->type();
    if ((type == QEvent::WindowActivate || type == QEvent::WindowDeactivate) && m_ownerHighlight)
        m_ownerHighlight->SetPopupActive(type == QEvent::WindowActivate, true);
    return TForm::event(event);
}

void TPopupForm::leaveEvent(QEvent* event)
{
    TForm::leaveEvent(event);
    const QPoint p = QCursor::pos() - QPoint(Left(), Top());
    const bool inside = p.x() >= 0 && p.y() >= 0 && p.x() < Width() && p.y() < Height();
    if (inside || !CloseOnLeave) return;
    close();
}
