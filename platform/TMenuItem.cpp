#include "TMenuItem.h"

#include <QMenu>
#include <QWidget>

TMenuItem::TMenuItem(QObject* owner)
    : QAction(owner)
{
    connect(this, &QAction::triggered, this, [this] {
        // A checkable item toggles itself when chosen; the check mark is the
        // program's to set, so put it back before the click event runs.
        if (isCheckable()) setChecked(!isChecked());
        Click();
    });
}

TMenuItem::~TMenuItem() = default;

void TMenuItem::SetChecked(bool checked)
{
    // Only a checked item is checkable: an unchecked one shows neither mark nor box.
    if (checked) setCheckable(true);
    setChecked(checked);
    if (!checked) setCheckable(false);
}

QMenu* TMenuItem::EnsureMenu()
{
    if (!m_menu) {
        m_menu = std::make_unique<QMenu>();
        setMenu(m_menu.get());
        // A drop-down is a window of its own and inherits no font: it takes the font
        // of the menu bar or menu that shows this item, as the rest of the window does.
        connect(m_menu.get(), &QMenu::aboutToShow, this, [this] {
            for (QObject* o : associatedObjects()) {
                auto* shownOn = qobject_cast<QWidget*>(o);
                if (shownOn && shownOn != m_menu.get()) {
                    m_menu->setFont(shownOn->font());
                    break;
                }
            }
        });
    }
    return m_menu.get();
}

int TMenuItem::Count() const
{
    return m_menu ? int(m_menu->actions().size()) : 0;
}

TMenuItem* TMenuItem::Items(int index) const
{
    if (!m_menu || index < 0 || index >= m_menu->actions().size()) return nullptr;
    return qobject_cast<TMenuItem*>(m_menu->actions().at(index));
}

void TMenuItem::Add(TMenuItem* item)
{
    Insert(Count(), item);
}

void TMenuItem::Insert(int index, TMenuItem* item)
{
    QMenu* menu = EnsureMenu();
    const auto actions = menu->actions();
    QAction* before = (index >= 0 && index < actions.size()) ? actions.at(index) : nullptr;
    menu->insertAction(before, item);
    item->m_parent = this;
}
