#include "TabOrder.h"

#include "TCustomPanel.h"

#include <QVariant>
#include <QWidget>

namespace TabOrder {

namespace {
const char* const IndexProperty = "_tabOrder";
}

bool InTabList(const QWidget* control)
{
    return control->focusPolicy() != Qt::NoFocus || qobject_cast<const TCustomPanel*>(control);
}

bool TabStop(const QWidget* control)
{
    return control->focusPolicy() & Qt::TabFocus;
}

void SetTabStop(QWidget* control, bool tabStop)
{
    if (!InTabList(control)) return;
    // A panel takes the focus only when it is made a tab stop.
    if (!tabStop && control->focusPolicy() == Qt::NoFocus) return;
    control->setFocusPolicy(tabStop ? Qt::StrongFocus : Qt::ClickFocus);
}

int Index(const QWidget* control)
{
    const QVariant v = control->property(IndexProperty);
    return v.isValid() ? v.toInt() : -1;
}

void SetIndex(QWidget* control, int index)
{
    control->setProperty(IndexProperty, index);
}

QList<QWidget*> Sorted(const QList<QWidget*>& siblings)
{
    QList<QWidget*> list = siblings;
    QList<QWidget*> byIndex(list.size(), nullptr);
    for (QWidget* w : siblings) {
        const int index = Index(w);
        if (index >= 0 && index < byIndex.size()) byIndex[index] = w;
    }
    // Each control taking its place moves the others along, as when the indices are
    // assigned one after the other; so a later one never loses the place it asked for.
    for (int i = 0; i < byIndex.size(); ++i) {
        if (!byIndex[i]) continue;
        list.removeOne(byIndex[i]);
        list.insert(i, byIndex[i]);
    }
    return list;
}

void Link(const QList<QWidget*>& controls)
{
    // Qt leaves a widget where it is when only widgets that take no focus lie between it
    // and its predecessor. Tab still goes right then, but a panel moved into another
    // window takes its controls along in the chain's order, which would be the old one;
    // so every control takes part while the chain is linked.
    QList<Qt::FocusPolicy> policies;
    for (QWidget* w : controls) {
        policies << w->focusPolicy();
        if (w->focusPolicy() == Qt::NoFocus) w->setFocusPolicy(Qt::TabFocus);
    }
    for (int i = 1; i < controls.size(); ++i)
        QWidget::setTabOrder(controls[i - 1], controls[i]);
    for (int i = 0; i < controls.size(); ++i)
        controls[i]->setFocusPolicy(policies[i]);
}

} // namespace TabOrder
