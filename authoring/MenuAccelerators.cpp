/*
 * Copies the menu bar into a tree of items, adds the entries that circles will make, then searches
 * each group of siblings for a repeated accelerator letter. The tree must be complete before the
 * search, since a circle's title can clash with an item of the description. The same letter in two
 * different menus is no clash. Warnings are gathered in tree order and sorted by line at the end.
 */
#include "MenuAccelerators.h"

#include "ClassName.h"
#include "DescriptionDocument.h"
#include "DescriptionTexts.h"
#include "KindMenus.h"
#include "TBoardHighlight.h"
#include "TBoardImage.h"
#include "TForm.h"
#include "TMainMenu.h"
#include "TMenuItem.h"

#include <QHash>
#include <algorithm>

namespace {

// A menu item as the user will see it: one of the description, or one a circle's first
// paint will make in its kind's menu.
struct Item {
    QString caption;
    // The English caption, by which kind menus find their place.
    QString english;
    // Stays 0 without a document and for a kind menu made in Enter, so such warnings sort to the
    // front.
    int line = 0;
    // Set when a circle's title makes the item or matches one already there; it becomes the
    // warning's subject.
    const TBoardHighlight* circle = nullptr;
    QList<Item> children;
};

class Checker {
public:
    Checker(const TForm& form, const DescriptionDocument* document)
        : m_form(form)
        , m_document(document)
    {
    }

    QList<LayoutWarning> Run()
    {
        const TMainMenu* menu = m_form.Menu();
        if (!menu) return {};
        QList<Item> bar;
        for (int i = 0; i < menu->Count(); ++i)
            bar << Described(menu->Items(i));
        for (const TBoardHighlight* circle : m_form.findChildren<TBoardHighlight*>()) {
            const auto* board = qobject_cast<const TBoardImage*>(circle->parentWidget());
            if (IsExactly<TBoardImage>(board) && board->Menu() == menu) Enter(bar, circle);
        }
        CheckGroup(bar, QStringLiteral("the menu bar"));
        // Stable, so warnings of equal line, such as all of them without a document, keep the
        // order of the menus.
        std::stable_sort(
            m_warnings.begin(), m_warnings.end(),
            [](const LayoutWarning& a, const LayoutWarning& b) { return a.line < b.line; });
        return m_warnings;
    }

private:
    Item Described(const TMenuItem* menuItem) const
    {
        Item item{menuItem->Caption(),
                  Description::SourceText(menuItem, "Caption"),
                  m_document ? m_document->LineOf(menuItem, QStringLiteral("Caption")) : 0,
                  nullptr,
                  {}};
        for (int i = 0; i < menuItem->Count(); ++i)
            if (const TMenuItem* child = menuItem->Items(i)) item.children << Described(child);
        return item;
    }

    // The circle's title in its kind's menu, as KindMenus::Register enters it: in the first
    // top-level menu of the kind's English caption, made where there is none, once a title.
    void Enter(QList<Item>& bar, const TBoardHighlight* circle) const
    {
        const int kind = circle->HighlightType();
        const QString title = circle->Title();
        const int line = m_document ? m_document->LineOf(circle, QStringLiteral("Title")) : 0;
        const QString english = KindMenus::EnglishMenuCaption(kind);
        auto kindMenu = std::find_if(bar.begin(), bar.end(),
                                     [&](const Item& item) { return item.english == english; });
        // The menu is made even for a circle without a title, since the menu's own caption can
        // clash in the bar. Where GoesBefore accepts no entry, it goes at the end.
        if (kindMenu == bar.end()) {
            auto place = std::find_if(bar.begin(), bar.end(), [kind](const Item& item) {
                return KindMenus::GoesBefore(kind, item.english);
            });
            kindMenu = bar.insert(place, {KindMenus::MenuCaption(kind), english, 0, nullptr, {}});
        }
        if (title.isEmpty()) return;
        for (Item& item : kindMenu->children) {
            if (item.caption != title) continue;
            // A title the description's kind menu holds already names that item.
            if (!item.circle) {
                // From here a clash of this item can be reported at the circle's title; a second
                // circle with the same title changes nothing.
                item.circle = circle;
                item.line = line;
            }
            return;
        }
        kindMenu->children.append({title, title, line, circle, {}});
    }

    void CheckGroup(const QList<Item>& items, const QString& where)
    {
        // Points into items, which must stay unchanged while the loop runs. It keeps the first
        // item of each letter, so three items marked F give two warnings, both naming the first.
        QHash<QChar, const Item*> seen;
        for (const Item& item : items) {
            const QChar letter = AcceleratorLetter(item.caption);
            if (!letter.isNull()) {
                const auto earlier = seen.constFind(letter);
                if (earlier == seen.cend()) {
                    seen.insert(letter, &item);
                } else {
                    // One arg call fills all four places at once, so a "%1" inside a caption is
                    // left as it is.
                    m_warnings.append(
                        {item.line,
                         QStringLiteral("'%1' and '%2' in %3 share the accelerator letter '%4'")
                             .arg((*earlier)->caption, item.caption, where, letter),
                         item.circle ? item.circle : (*earlier)->circle});
                }
            }
            if (!item.children.isEmpty())
                CheckGroup(item.children, QStringLiteral("the menu '%1'").arg(item.caption));
        }
    }

    const TForm& m_form;
    const DescriptionDocument* m_document;
    QList<LayoutWarning> m_warnings;
};

} // namespace

QChar AcceleratorLetter(const QString& caption)
{
    // Stops one short of the end, so a trailing "&" marks nothing. In "A&&&B" the first two are
    // skipped as a pair and the third gives 'b'.
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != QLatin1Char('&')) continue;
        if (caption[i + 1] == QLatin1Char('&')) {
            ++i;
            continue;
        }
        return caption[i + 1].toLower();
    }
    return {};
}

QList<LayoutWarning> CheckAccelerators(const TForm& form, const DescriptionDocument* document)
{
    return Checker(form, document).Run();
}
