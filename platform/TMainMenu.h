#pragma once
// Public header of the board makers' kit.
//
// The main menu of a form: an ordered list of top-level items shown in the form's
// menu bar.

#include <QObject>
#include <QPointer>

#include <QMenuBar>
class TMenuItem;

class TMainMenu : public QObject {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TMainMenu(QObject* owner = nullptr);

    int Count() const;
    TMenuItem* Items(int index) const;
    void Add(TMenuItem* item);
    void Insert(int index, TMenuItem* item);

    // Shows the items in a menu bar (done by the form that takes this menu).
    void AttachTo(QMenuBar* bar);

private:
    QList<QPointer<TMenuItem>> m_items;
    QPointer<QMenuBar> m_bar;
};
