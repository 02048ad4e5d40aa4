#include "TPopupForm.h"

#include "TBoardHighlight.h"

#include <QCursor>
#include <QEvent>

TPopupForm::TPopupForm(TBoardHighlight* owner)
    : TForm(owner, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint |
                       Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_ownerHighlight(owner)
{
    // A window inherits no font from its owner; the popup and the panel that moves
    // into it keep the font of the window the circle lies on.
    if (owner) setFont(owner->window()->font());
    // The frame (caption, border) belongs to the window manager: a pointer that
    // crosses only the frame gives the window no enter or leave at all. So while
    // the window is held, the pointer is watched until it is outside the frame.
    m_frameWatch.setInterval(50);
    connect(&m_frameWatch, &QTimer::timeout, this, [this] { CheckPointer(); });
}

TBoardHighlight* TPopupForm::OwnerHighlight() const
{
    return m_ownerHighlight;
}

bool TPopupForm::PointerInside() const
{
    const QPoint p = QCursor::pos() - QPoint(Left(), Top());
    return p.x() >= 0 && p.y() >= 0 && p.x() < Width() && p.y() < Height();
}

void TPopupForm::SetCloseOnLeave(bool closeOnLeave)
{
    m_closeOnLeave = closeOnLeave;
    if (closeOnLeave && isVisible())
        m_frameWatch.start();
    else
        m_frameWatch.stop();
}

void TPopupForm::CheckPointer()
{
    if (!isVisible() || !m_closeOnLeave) {
        m_frameWatch.stop();
        return;
    }
    if (PointerInside()) return;
    m_frameWatch.stop();
    close();
}

bool TPopupForm::event(QEvent* event)
{
    const QEvent::Type type = event->type();
    if ((type == QEvent::WindowActivate || type == QEvent::WindowDeactivate) && m_ownerHighlight)
        m_ownerHighlight->SetPopupActive(type == QEvent::WindowActivate, true);
    else if (type == QEvent::Hide)
        m_frameWatch.stop();
    return TForm::event(event);
}

void TPopupForm::leaveEvent(QEvent* event)
{
    TForm::leaveEvent(event);
    if (m_closeOnLeave && !PointerInside()) close();
}
