#pragma once
// Public header of the board makers' kit.
//
// A menu that opens where the user right-clicks a control whose PopupMenu it is. Its
// items are menu items, as those of the main menu are.

#include <QObject>
#include <memory>

class QMenu;
class QPoint;
class TMenuItem;

class TPopupMenu : public QObject {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TPopupMenu(QObject* owner = nullptr);
    ~TPopupMenu() override;

    int Count() const;
    TMenuItem* Items(int index) const;
    void Add(TMenuItem* item);

    // Opens the menu with its top left corner at a point on the screen.
    void Popup(const QPoint& global);

private:
    std::unique_ptr<QMenu> m_menu;
};
