#include "MouseEvents.h"

#include <QMouseEvent>
#include <QPointer>
#include <QWidget>

namespace {

QPoint At(const QMouseEvent* event)
{
    return event->position().toPoint();
}

} // namespace

void TMouseEvents::Press(QWidget* control, const QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) m_clickPending = true;
    OnMouseDown(control, event->button(), event->modifiers(), At(event).x(), At(event).y());
}

void TMouseEvents::DoubleClick(QWidget* control, const QMouseEvent* event)
{
    m_clickPending = false;
    // These events belong to the control: a handler that destroys the control takes them
    // with it. The handler runs from a copy, and nothing of them is read after it then.
    const QPointer<QWidget> alive = control;
    if (event->button() == Qt::LeftButton) {
        const TNotifyEvent onDblClick = OnDblClick;
        onDblClick(control);
        if (!alive) return;
    }
    OnMouseDown(control, event->button(), event->modifiers(), At(event).x(), At(event).y());
}

void TMouseEvents::Move(QWidget* control, const QMouseEvent* event)
{
    OnMouseMove(control, event->buttons(), event->modifiers(), At(event).x(), At(event).y());
}

bool TMouseEvents::ReleaseClicks(const QWidget* control, const QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !m_clickPending) return false;
    m_clickPending = false;
    return control->rect().contains(At(event));
}

void TMouseEvents::Release(QWidget* control, const QMouseEvent* event)
{
    OnMouseUp(control, event->button(), event->modifiers(), At(event).x(), At(event).y());
}

void TMouseEvents::SetOnMouseMove(QWidget* control, const TMouseMoveEvent& e)
{
    OnMouseMove = e;
    control->setMouseTracking(e.Assigned());
}
