/*
 * Presents switches and jumpers to assistive technology as controls with a whole-number value.
 * Install registers Factory with Qt, which calls it to get the interface of a widget. Reads and
 * writes of the value then go through StateOf, which picks the property and upper limit by the
 * part's class, so both follow the same range.
 */
#include "PartAccessible.h"

#include "ClassName.h"
#include "TDipSwitch.h"
#include "TRotarySwitch.h"
#include "TThreeJumper.h"
#include "TTwoJumper.h"

namespace {

// The property that holds a part's state, and the largest state it takes.
struct PartState {
    const char* property;
    int maximum;
};

PartState StateOf(const QWidget* part)
{
    if (const auto* dial = qobject_cast<const TRotarySwitch*>(part))
        return {"Position", dial->Positions() - 1};
    // One bit per switch: 4 switches give (1 << 4) - 1 = 15, all bits set.
    if (const auto* block = qobject_cast<const TDipSwitch*>(part))
        return {"Value", (1 << block->Switches()) - 1};
    if (qobject_cast<const TTwoJumper*>(part)) return {"Fitted", 1};
    // Reached by every class not matched above, so a part newly admitted in Factory needs its own
    // case first.
    return {"JumperState", 2};
}

QAccessibleInterface* Factory(const QString&, QObject* object)
{
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget) return nullptr;
    // Exact matches only: a derived class gets null here, as does an object that is no widget.
    if (IsExactly<TRotarySwitch>(widget)) return new PartAccessible(widget, QAccessible::Dial);
    if (IsExactly<TTwoJumper>(widget)) return new PartAccessible(widget, QAccessible::CheckBox);
    if (IsExactly<TThreeJumper>(widget) || IsExactly<TDipSwitch>(widget))
        return new PartAccessible(widget, QAccessible::Slider);
    return nullptr;
}

} // namespace

PartAccessible::PartAccessible(QWidget* part, QAccessible::Role role)
    : QAccessibleWidget(part, role)
{
}

void* PartAccessible::interface_cast(QAccessible::InterfaceType type)
{
    // The cast moves the pointer to the value interface's part of this object; a void* made
    // straight from this could point at the wrong base.
    if (type == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

QString PartAccessible::text(QAccessible::Text t) const
{
    if (t == QAccessible::Value) return widget()->accessibleDescription();
    return QAccessibleWidget::text(t);
}

QAccessible::State PartAccessible::state() const
{
    QAccessible::State s = QAccessibleWidget::state();
    if (const auto* jumper = qobject_cast<const TTwoJumper*>(widget())) {
        s.checkable = true;
        s.checked = jumper->Fitted();
    }
    return s;
}

QVariant PartAccessible::currentValue() const
{
    // toInt turns the two-jumper's boolean into 0 or 1.
    return widget()->property(StateOf(widget()).property).toInt();
}

void PartAccessible::setCurrentValue(const QVariant& value)
{
    const PartState state = StateOf(widget());
    // Out-of-range requests are clamped: with 4 switches, 20 becomes 15 and -3 becomes 0.
    const int wanted = qBound(0, value.toInt(), state.maximum);
    // Through the part's own setter, so that its controls follow as after a click.
    if (qobject_cast<TTwoJumper*>(widget()))
        widget()->setProperty(state.property, wanted != 0);
    else if (auto* jumper = qobject_cast<TThreeJumper*>(widget()))
        jumper->SetJumperState(TThreeJumper::TJumperState(wanted));
    else
        widget()->setProperty(state.property, wanted);
}

QVariant PartAccessible::maximumValue() const
{
    return StateOf(widget()).maximum;
}

QVariant PartAccessible::minimumValue() const
{
    return 0;
}

QVariant PartAccessible::minimumStepSize() const
{
    return 1;
}

void PartAccessible::Install()
{
    static bool installed = false;
    if (installed) return;
    installed = true;
    QAccessible::installFactory(Factory);
}
