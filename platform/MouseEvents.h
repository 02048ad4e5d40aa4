#pragma once
// Public header of the board makers' kit.
//
// The mouse events a control publishes, as the board description binds them to handlers
// of the form. OnMouseDown and OnMouseUp tell the button, the keys held and the point;
// OnMouseMove the buttons and keys held and the point; OnClick and OnDblClick only the
// sender. Points are in the control's own coordinates.
//
// A click is a left press and release on the same control, the release inside it; it
// fires before OnMouseUp. The second press of a double click fires OnDblClick and then
// OnMouseDown, and its release is no click.

#include "Events.h"

#include <Qt>

class QMouseEvent;
class QWidget;

using TMouseEvent = TEvent<void(QObject*, Qt::MouseButton, Qt::KeyboardModifiers, int, int)>;
using TMouseMoveEvent = TEvent<void(QObject*, Qt::MouseButtons, Qt::KeyboardModifiers, int, int)>;
Q_DECLARE_METATYPE(TMouseEvent)
Q_DECLARE_METATYPE(TMouseMoveEvent)

class TMouseEvents {
public:
    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;
    TMouseEvent OnMouseDown;
    TMouseMoveEvent OnMouseMove;
    TMouseEvent OnMouseUp;

    // Called from the control's own mouse handlers.
    void Press(QWidget* control, const QMouseEvent* event);
    void DoubleClick(QWidget* control, const QMouseEvent* event);
    void Move(QWidget* control, const QMouseEvent* event);
    // True when the release completes a click; the control runs its click, then Release().
    bool ReleaseClicks(const QWidget* control, const QMouseEvent* event);
    void Release(QWidget* control, const QMouseEvent* event);

    // Moves reach a control without a button held only while it tracks the mouse; a
    // control tracks it while its OnMouseMove is assigned.
    void SetOnMouseMove(QWidget* control, const TMouseMoveEvent& e);

private:
    bool m_clickPending = false;
};
