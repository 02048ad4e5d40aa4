#include "KindMenus.h"

#include "DescriptionTexts.h"
#include "HighlightKinds.h"
#include "TMainMenu.h"
#include "TMenuItem.h"

#include <QCoreApplication>

namespace {

// Components are named stem + the smallest number n >= 1 that the owner has not used.
QString FreeName(QObject* owner, const QString& stem)
{
    // With Options1 and Options3 taken, the result is Options2. findChild searches recursively, so
    // names deeper below the owner count as used too.
    for (int n = 1;; ++n) {
        const QString name = stem + QString::number(n);
        if (!owner->findChild<QObject*>(name)) return name;
    }
}

// A fixed stem for titles that give no identifier, so a name never is a bare number.
const QString EmptyStem = QStringLiteral("Item");

// By the English caption: a kind menu the description stores is translated by the board's
// catalogue, which may word it otherwise than the program's does, or alone have the
// language.
bool IsKindMenu(const TMenuItem* item, int kind)
{
    return Description::SourceText(item, "Caption") == KindMenus::EnglishMenuCaption(kind);
}

} // namespace

namespace KindMenus {

QString MenuCaption(int kind)
{
    return QCoreApplication::translate("KindMenus", KindTraits(kind).MenuCaption);
}

QString EnglishMenuCaption(int kind)
{
    return QString::fromLatin1(KindTraits(kind).MenuCaption);
}

// The menus that follow come from the board's description: their English captions, or, for a
// menu made in code in the program's language, the program's own translation of them.
bool GoesBefore(int kind, const QString& caption)
{
    for (const QString& follower : KindTraits(kind).Followers)
        if (caption == follower ||
            caption == QCoreApplication::translate("KindMenus", follower.toUtf8().constData()))
            return true;
    return false;
}

void Register(TMainMenu* menu, int kind, const QString& title, const QString& nameStem,
              const TNotifyEvent& onClick)
{
    if (!menu) return;
    QObject* owner = menu->parent() ? menu->parent() : menu;
    auto makeItem = [&] {
        auto* item = new TMenuItem(owner);
        item->setObjectName(FreeName(owner, nameStem.isEmpty() ? EmptyStem : nameStem));
        item->SetCaption(title);
        item->SetOnClick(onClick);
        return item;
    };
    const int count = menu->Count();
    for (int i = 0; i < count; ++i) {
        TMenuItem* kindMenu = menu->Items(i);
        if (!IsKindMenu(kindMenu, kind)) continue;
        for (int j = 0; j < kindMenu->Count(); ++j)
            if (kindMenu->Items(j)->Caption() == title) return;
        if (!title.isEmpty()) kindMenu->Add(makeItem());
        return;
    }

    const HighlightKindTraits& traits = KindTraits(kind);
    auto* kindMenu = new TMenuItem(owner);
    kindMenu->setObjectName(FreeName(owner, QString::fromLatin1(traits.MenuStem)));
    kindMenu->SetCaption(MenuCaption(kind));
    Description::SetSourceText(kindMenu, "Caption", EnglishMenuCaption(kind));
    int place = count;
    for (int i = 0; i < count; ++i) {
        // By the English captions, so that the order holds in every language.
        if (GoesBefore(kind, Description::SourceText(menu->Items(i), "Caption"))) {
            place = i;
            break;
        }
    }
    if (!title.isEmpty()) kindMenu->Add(makeItem());
    menu->Insert(place, kindMenu);
}

TMenuItem* FindItem(TMainMenu* menu, int kind, const QString& title, int* position)
{
    if (!menu) return nullptr;
    for (int i = 0; i < menu->Count(); ++i) {
        TMenuItem* kindMenu = menu->Items(i);
        if (!IsKindMenu(kindMenu, kind)) continue;
        for (int j = 0; j < kindMenu->Count(); ++j) {
            TMenuItem* item = kindMenu->Items(j);
            if (item && item->Caption() == title) {
                if (position) *position = j;
                return item;
            }
        }
    }
    return nullptr;
}

void SetCheck(TMainMenu* menu, int kind, const QString& title, bool checked)
{
    if (TMenuItem* item = FindItem(menu, kind, title)) item->SetChecked(checked);
}

TMenuItem* Neighbour(TMainMenu* menu, int kind, const QString& title, int direction)
{
    int p = 0;
    TMenuItem* own = FindItem(menu, kind, title, &p);
    if (!own) return nullptr;
    TMenuItem* kindMenu = own->Parent();
    const int c = kindMenu->Count();
    // With three items, going back from 0 gives 2 and going on from 2 gives 0. A direction of 0
    // counts as forward, and a lone item is its own neighbour.
    const int target = direction < 0 ? (p == 0 ? c - 1 : p - 1) : (p == c - 1 ? 0 : p + 1);
    return kindMenu->Items(target);
}

} // namespace KindMenus
