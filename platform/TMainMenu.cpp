/*
 * Holds the items through weak pointers, so one deleted elsewhere leaves a null entry that Count
 * and Items skip and the next Insert removes.
 */
#include "TMainMenu.h"

#include "TMenuItem.h"

#include <QMenuBar>

TMainMenu::TMainMenu(QObject* owner)
    : QObject(owner)
{
}

int TMainMenu::Count() const
{
    int n = 0;
    for (const auto& item : m_items)
        n += item ? 1 : 0;
    return n;
}

TMenuItem* TMainMenu::Items(int index) const
{
    int n = 0;
    for (const auto& item : m_items) {
        if (!item) continue;
        if (n++ == index) return item;
    }
    return nullptr;
}

void TMainMenu::Add(TMenuItem* item)
{
    Insert(Count(), item);
}

void TMainMenu::Insert(int index, TMenuItem* item)
{
    // Null entries go first so that index counts living items, as it does in Items.
    m_items.removeIf([](const QPointer<TMenuItem>& p) { return p.isNull(); });
    // An index out of range gives null, which appends in both the list and the bar.
    TMenuItem* before = (index >= 0 && index < m_items.size()) ? m_items.at(index).data() : nullptr;
    m_items.insert(before ? index : m_items.size(), item);
    if (m_bar) m_bar->insertAction(before, item);
}

void TMainMenu::AttachTo(QMenuBar* bar)
{
    m_bar = bar;
    for (const auto& item : m_items)
        if (item) bar->addAction(item);
}
