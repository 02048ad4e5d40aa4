/*
 * Wraps a QMenu that it owns and whose action list is the only store of the items, so counting and
 * indexing read the menu itself.
 */
#include "TPopupMenu.h"

#include "TMenuItem.h"

#include <QMenu>

TPopupMenu::TPopupMenu(QObject* owner)
    : QObject(owner)
    , m_menu(std::make_unique<QMenu>())
{
}

TPopupMenu::~TPopupMenu() = default;

int TPopupMenu::Count() const
{
    return int(m_menu->actions().size());
}

TMenuItem* TPopupMenu::Items(int index) const
{
    const auto actions = m_menu->actions();
    if (index < 0 || index >= actions.size()) return nullptr;
    // An action that is not a TMenuItem gives null.
    return qobject_cast<TMenuItem*>(actions.at(index));
}

void TPopupMenu::Add(TMenuItem* item)
{
    m_menu->addAction(item);
}

void TPopupMenu::Popup(const QPoint& global)
{
    // Returns at once, without waiting for a choice.
    m_menu->popup(global);
}
