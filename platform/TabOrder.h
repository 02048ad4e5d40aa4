#pragma once
// Keyboard focus as the Windows component model has it. Every control that can hold the
// focus, and every panel that holds such controls, has a place in its parent's tab list;
// TabOrder is that place. Tab walks the lists depth first and stops only at tab stops; a
// control that is no tab stop still takes the focus from a click. Controls that never take
// the focus (labels, images, drawings) have no place in a tab list.

#include <QList>

class QWidget;

namespace TabOrder {

// Whether the control has a place in its parent's tab list.
bool InTabList(const QWidget* control);

// Whether Tab stops at the control.
bool TabStop(const QWidget* control);
// A control outside every tab list never takes the focus, whatever it is told.
void SetTabStop(QWidget* control, bool tabStop);

// The place the control asks for in its parent's tab list; -1 when it asks for none.
int Index(const QWidget* control);
void SetIndex(QWidget* control, int index);

// The controls of one parent, given in creation order, in tab order. A control whose
// index lies within the list takes that place, in increasing order of index; the others
// keep their creation order in the places left over.
QList<QWidget*> Sorted(const QList<QWidget*>& siblings);

// Puts the controls into the window's focus chain in this order, right after the first
// one; Tab passes over those that are no tab stops. Give each panel before the controls
// it holds, so that they stay together when the panel moves to another window. All of
// them must lie in the same window.
void Link(const QList<QWidget*>& controls);

} // namespace TabOrder
