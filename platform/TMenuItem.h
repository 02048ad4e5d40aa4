#pragma once
// Public header of the board makers' kit.
//
// A menu item: a caption with an optional "&" accelerator, a check mark, a click
// event, and sub-items (an item with sub-items is a menu of its own).

#include "Events.h"

#include <QAction>
#include <QPointer>
#include <memory>

class QMenu;

class TMenuItem : public QAction {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(bool Checked READ isChecked WRITE SetChecked)
    Q_PROPERTY(TNotifyEvent OnClick READ OnClick WRITE SetOnClick)
public:
    Q_INVOKABLE explicit TMenuItem(QObject* owner = nullptr);
    ~TMenuItem() override;

    QString Caption() const { return text(); }
    void SetCaption(const QString& caption) { setText(caption); }
    void SetChecked(bool checked);

    TNotifyEvent OnClick() const { return m_onClick; }
    void SetOnClick(const TNotifyEvent& e) { m_onClick = e; }

    // Fires OnClick with this item as sender, as choosing the item does.
    void Click() { m_onClick(this); }

    int Count() const;
    TMenuItem* Items(int index) const;
    void Add(TMenuItem* item);
    void Insert(int index, TMenuItem* item);
    TMenuItem* Parent() const { return m_parent; }

private:
    QMenu* EnsureMenu();

    TNotifyEvent m_onClick;
    std::unique_ptr<QMenu> m_menu;
    QPointer<TMenuItem> m_parent;
};
