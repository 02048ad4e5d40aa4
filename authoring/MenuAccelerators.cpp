#include "MenuAccelerators.h"

#include "ClassName.h"
#include "DescriptionDocument.h"
#include "KindMenus.h"
#include "TBoardHighlight.h"
#include "TBoardImage.h"
#include "TForm.h"
#include "TMainMenu.h"
#include "TMenuItem.h"

#include <QHash>
#include <algorithm>

namespace {

struct Entry {
    const TMenuItem* item;
    int line;
    const TBoardHighlight* circle;
};

class Checker {
public:
    explicit Checker(TForm& form)
        : m_document(form.Document())
    {
    }

    QList<LayoutWarning> Run(TForm& form)
    {
        TMainMenu* menu = form.Menu();
        if (!menu) return {};
        // The kind menus as the circles' first paint makes them; a title names its item.
        for (TBoardHighlight* circle : form.findChildren<TBoardHighlight*>()) {
            auto* board = qobject_cast<TBoardImage*>(circle->parentWidget());
            if (!IsExactly<TBoardImage>(board) || board->Menu() != menu) continue;
            KindMenus::Register(menu, circle->HighlightType(), circle->Title(),
                                QStringLiteral("AcceleratorCheck"), {});
            if (TMenuItem* item =
                    KindMenus::FindItem(menu, circle->HighlightType(), circle->Title()))
                if (!m_circleOf.contains(item)) m_circleOf.insert(item, circle);
        }
        QList<const TMenuItem*> bar;
        for (int i = 0; i < menu->Count(); ++i)
            bar << menu->Items(i);
        CheckGroup(bar, QStringLiteral("the menu bar"));
        std::stable_sort(
            m_warnings.begin(), m_warnings.end(),
            [](const LayoutWarning& a, const LayoutWarning& b) { return a.line < b.line; });
        return m_warnings;
    }

private:
    void CheckGroup(const QList<const TMenuItem*>& items, const QString& where)
    {
        QHash<QChar, Entry> seen;
        for (const TMenuItem* item : items) {
            if (!item) continue;
            const TBoardHighlight* circle = m_circleOf.value(item);
            const Entry entry{item, Line(item, circle), circle};
            const QChar letter = AcceleratorLetter(item->Caption());
            if (!letter.isNull()) {
                const auto earlier = seen.constFind(letter);
                if (earlier == seen.cend()) {
                    seen.insert(letter, entry);
                } else {
                    m_warnings.append(
                        {entry.line,
                         QStringLiteral("'%1' and '%2' in %3 share the accelerator letter '%4'")
                             .arg(earlier->item->Caption(), item->Caption(), where, letter),
                         circle ? circle : earlier->circle});
                }
            }
            if (item->Count() == 0) continue;
            QList<const TMenuItem*> children;
            for (int i = 0; i < item->Count(); ++i)
                children << item->Items(i);
            CheckGroup(children, QStringLiteral("the menu '%1'").arg(item->Caption()));
        }
    }

    int Line(const TMenuItem* item, const TBoardHighlight* circle) const
    {
        if (!m_document) return 0;
        if (circle) return m_document->LineOf(circle, QStringLiteral("Title"));
        return m_document->LineOf(item, QStringLiteral("Caption"));
    }

    std::shared_ptr<const DescriptionDocument> m_document;
    QHash<const TMenuItem*, const TBoardHighlight*> m_circleOf;
    QList<LayoutWarning> m_warnings;
};

} // namespace

QChar AcceleratorLetter(const QString& caption)
{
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

QList<LayoutWarning> CheckAccelerators(TForm& form)
{
    return Checker(form).Run(form);
}
