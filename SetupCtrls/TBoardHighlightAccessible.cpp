/*
 * Presents a highlight circle to Qt's accessibility layer as a checkable button. Once Install has
 * registered Factory, Qt calls it for an object's interface; name, description and state are then
 * read from the circle at each query, so no copy here can go stale.
 */
#include "TBoardHighlightAccessible.h"

#include "TBoardHighlight.h"
#include "TPopupForm.h"

namespace {

QAccessibleInterface* Factory(const QString& className, QObject* object)
{
    // Qt retries with each base class name in turn, so a subclass of the circle is matched here
    // too.
    if (className == QLatin1String("TBoardHighlight") && object && object->isWidgetType())
        return new TBoardHighlightAccessible(static_cast<TBoardHighlight*>(object));
    // Null lets Qt go on to other factories and base class names.
    return nullptr;
}

} // namespace

TBoardHighlightAccessible::TBoardHighlightAccessible(TBoardHighlight* circle)
    : QAccessibleWidget(circle, QAccessible::Button)
{
}

TBoardHighlight* TBoardHighlightAccessible::Circle() const
{
    // The cast holds because the constructor accepts only a circle.
    return static_cast<TBoardHighlight*>(widget());
}

QString TBoardHighlightAccessible::text(QAccessible::Text t) const
{
    switch (t) {
    case QAccessible::Name:
        return Circle()->PopupCaption();
    case QAccessible::Description:
        return Circle()->accessibleDescription();
    default:
        return QAccessibleWidget::text(t);
    }
}

QAccessible::State TBoardHighlightAccessible::state() const
{
    QAccessible::State s = QAccessibleWidget::state();
    const TBoardHighlight* circle = Circle();
    s.checkable = true;
    // A merely hovered circle is expanded but unchecked; a held or pinned one is both.
    s.checked = circle->IsPinned();
    s.expanded = circle->IsOpen();
    return s;
}

QStringList TBoardHighlightAccessible::actionNames() const
{
    return {pressAction()};
}

void TBoardHighlightAccessible::doAction(const QString& actionName)
{
    // Pressing it does what a click does, and a pointer cannot be needed for that.
    if (actionName == pressAction()) Circle()->MenuItemClick(Circle());
}

void TBoardHighlightAccessible::Install()
{
    static bool installed = false;
    if (installed) return;
    installed = true;
    QAccessible::installFactory(Factory);
}
