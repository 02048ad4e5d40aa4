#include "TPopupForm.h"

#include "TBoardHighlight.h"

#include <QCursor>
#include <QEvent>

TPopupForm::TPopupForm(TBoardHighlight* owner)
    : TForm(owner, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint |
                       Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_ownerHighlight(owner)
{
    // The pointer on the frame (caption, border) is outside the client area, and the
    // window hears nothing more when it goes on from there; watch it until then.
    m_frameWatch.setInterval(100);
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

void TPopupForm::CheckPointer()
{
    if (!isVisible() || !CloseOnLeave) {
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
    else if (type == QEvent::Hide || type == QEvent::Enter)
        m_frameWatch.stop();
    return TForm::event(event);
}

void TPopupForm::leaveEvent(QEvent* event)
{
    TForm::leaveEvent(event);
    if (!CloseOnLeave) return;
    if (PointerInside())
        m_frameWatch.start();
    else
        close();
}
