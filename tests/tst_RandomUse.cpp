// Long random use of the real windows: a seeded sequence of thousands of pointer
// moves, clicks on circles, menu choices, popup buttons, close boxes, the help
// window's Start and the power jumper, on the product board and on the test board,
// with the board view's promises checked after every step.
//
// SETUP_RANDOM_SEED picks the sequence (default 20240601), SETUP_RANDOM_STEPS its
// length on each board (default 5000). A failure prints the seed, the step and the
// steps that led there, so the run can be repeated exactly.

#include "BoardFixture.h"
#include "HighlightKinds.h"
#include "TApplication.h"
#include "TBoardImage.h"
#include "TButton.h"
#include "THelpForm.h"
#include "TMainForm.h"
#include "TMenuItem.h"
#include "TRadioButton.h"
#include "TSetupSupporter.h"
#include "TThreeJumper.h"
#include "TestSupport.h"

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

#include <array>
#include <deque>
#include <iostream>
#include <map>
#include <optional>
#include <random>
#include <tuple>

namespace {

// Plays a seeded random user against a shown board and checks after each action that circles,
// popups, menu items and the power jumper still agree. RandomUser groups the circles into features
// when it is built; its Step draws a weighted action and its Violations compares the state of the
// windows with the rules. RunRandomUse ties these together: warm up once to fix the object counts,
// then step, settle and check until something breaks or the steps run out. At the end it closes
// the popups, expects nothing lit or checked, and on longer runs demands that the main popup
// transitions occurred.
constexpr quint32 DefaultSeed = 20240601;
constexpr int DefaultSteps = 5000;

// Base 0 lets the text choose its notation, so "0x10" gives 16 and "16" gives the same. Unset or
// unreadable text leaves ok false and yields the default, while a plain 0 is a valid seed.
quint32 SeedFromEnvironment()
{
    bool ok = false;
    const quint32 seed = qEnvironmentVariable("SETUP_RANDOM_SEED").toUInt(&ok, 0);
    return ok ? seed : DefaultSeed;
}

// Zero and negative lengths fall back to the default just as missing or unreadable ones do, so the
// loop has at least one step.
int StepsFromEnvironment()
{
    bool ok = false;
    const int steps = qEnvironmentVariableIntValue("SETUP_RANDOM_STEPS", &ok);
    return ok && steps > 0 ? steps : DefaultSteps;
}

// Where a feature's popup stands, in the terms of the circle's state table.
enum class PopupState { Closed, Hovered, Held, Pinned };
// The enum values index StateNames and both sides of the transition table, so a new state needs
// its name at the same position and this count raised.
constexpr int StateCount = 4;
const char* const StateNames[StateCount] = {"Closed", "Hovered", "Held", "Pinned"};

// One feature: a circle and the circles linked to it, which share one popup and one
// menu item.
struct Feature {
    QString title;
    THighlightType kind = TBoardHighlight::htSettings;
    // Guarded pointers turn null when a circle is destroyed, which lets Violations report the loss
    // instead of touching a dead object.
    QList<QPointer<TBoardHighlight>> circles;
};

// Settles the way the message loop would after a user's action: every queued event
// and every deferred deletion has run.
void Settle()
{
    QCoreApplication::processEvents();
    // processEvents leaves deferred deletions queued when no event loop is running, so they are
    // sent by hand. The second pass then runs whatever those deletions posted.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// The window the offscreen platform hands the pointer to at a screen point: the first
// exposed top-level window, in its own order, that contains the point.
QWindow* WindowReceivingPointerAt(const QPoint& global)
{
    for (QWindow* w : QGuiApplication::topLevelWindows())
        if (w->type() != Qt::Desktop && w->isExposed() && w->geometry().contains(global)) return w;
    return nullptr;
}

QString Describe(const QPoint& p)
{
    return QStringLiteral("(%1,%2)").arg(p.x()).arg(p.y());
}

// Acts on one form, which it does not own and which must outlive it. The random choices all draw
// from m_rng, so adding, removing or reordering a draw, even in an action that ends up doing
// nothing, changes what a given seed plays.
class RandomUser {
public:
    // Circles with the same parent image, title and kind fall into one feature: two "A" circles of
    // one kind on one image give one entry with two circles. The title and kind come from the
    // first circle met. On a form that is not a TMainForm m_main stays null, and the jumper, radio
    // and help actions find nothing to do.
    RandomUser(TForm* form, quint32 seed)
        : m_form(form)
        , m_rng(seed)
    {
        // The map holds positions in m_features, not pointers, because push_back may move the
        // elements.
        std::map<std::tuple<QWidget*, QString, int>, int> index;
        for (TBoardHighlight* c : form->findChildren<TBoardHighlight*>()) {
            QWidget* parent = c->parentWidget();
            const bool onBoard =
                parent && qstrcmp(parent->metaObject()->className(), "TBoardImage") == 0;
            // Circles off a board image link with nothing: key them by themselves.
            const auto key = onBoard ? std::make_tuple(parent, c->Title(), int(c->HighlightType()))
                                     : std::make_tuple(static_cast<QWidget*>(c), QString(), -1);
            // The size before the push is the position the new feature will get: the third
            // distinct key maps to 2. For a known key the insertion does nothing and the iterator
            // leads to the earlier position.
            auto [it, added] = index.try_emplace(key, int(m_features.size()));
            if (added) m_features.push_back(Feature{c->Title(), c->HighlightType(), {}});
            m_features[it->second].circles << c;
        }
        m_board = form->findChild<TBoardImage*>();
        m_main = qobject_cast<TMainForm*>(form);
    }

    const std::vector<Feature>& Features() const { return m_features; }

    // The menu item of a feature, or null for an untitled one.
    TMenuItem* ItemOf(const Feature& f) const
    {
        return f.title.isEmpty()
                   ? nullptr
                   : MenuItem(m_form, QString::fromLatin1(KindTraits(f.kind).MenuCaption), f.title);
    }

    // The circle of the feature that made its popup window, or null.
    static TBoardHighlight* Holder(const Feature& f)
    {
        // Violations reports a second circle with a popup, so the first one found can stand for
        // the feature.
        for (const auto& c : f.circles)
            if (c && c->PopupWindow()) return c;
        return nullptr;
    }

    // The order of the tests matters: visibility first, then the pin, and CloseOnLeave last, since
    // it only tells Held from Pinned. A popup that exists but is hidden counts as Closed.
    static PopupState StateOf(const Feature& f)
    {
        TBoardHighlight* h = Holder(f);
        if (!h || !h->PopupWindow()->isVisible()) return PopupState::Closed;
        if (!h->IsPinned()) return PopupState::Hovered;
        return h->PopupWindow()->CloseOnLeave() ? PopupState::Held : PopupState::Pinned;
    }

    // Looks at the popups that features hold, at most one for each, and returns a list of its own,
    // so callers may close popups while walking it.
    QList<TPopupForm*> VisiblePopups() const
    {
        QList<TPopupForm*> popups;
        for (const Feature& f : m_features)
            if (TBoardHighlight* h = Holder(f); h && h->PopupWindow()->isVisible())
                popups << h->PopupWindow();
        return popups;
    }

    QList<TMenuItem*> FeatureItems() const
    {
        QList<TMenuItem*> items;
        for (const Feature& f : m_features)
            if (TMenuItem* item = ItemOf(f)) items << item;
        return items;
    }

    // Null on a form without a supporter and while the supporter has no help window yet, so
    // callers test the result before use.
    THelpForm* Help() const
    {
        if (!m_main || !m_main->SetSup) return nullptr;
        return qobject_cast<THelpForm*>(m_main->SetSup->HelpForm());
    }

    // Every promise of the board view that must hold between two user actions.
    QStringList Violations()
    {
        // Collecting is not the only effect: the call also records first popup pointers, jumper
        // changes and peak counts. It has to run after each step, or two jumper moves between
        // calls would cancel out unseen.
        QStringList v;
        QWidget* active = QApplication::activeWindow();
        for (const Feature& f : m_features) {
            const QString name = f.title.isEmpty() ? QStringLiteral("(untitled)") : f.title;
            int holders = 0;
            for (const auto& c : f.circles) {
                if (!c) {
                    v << name + QStringLiteral(": a circle was destroyed");
                    continue;
                }
                TPopupForm* popup = c->PopupWindow();
                if (popup) ++holders;
                // The first call stores the circle's popup, or null if it has none yet. A null may
                // be replaced once; after that a different pointer, null included, is a violation.
                // The stored pointer is only compared, never followed.
                auto [it, added] = m_firstPopup.try_emplace(c.data(), popup);
                if (!added && it->second != popup) {
                    if (it->second)
                        v << c->objectName() + QStringLiteral(" changed or lost its popup window");
                    else
                        it->second = popup;
                }
            }
            // No holder is fine, as the popup may not have been made yet; two mean that linked
            // circles did not share one.
            if (holders > 1)
                v << QStringLiteral("%1: %2 linked circles made a popup").arg(name).arg(holders);

            TBoardHighlight* holder = Holder(f);
            TPopupForm* popup = holder ? holder->PopupWindow() : nullptr;
            const bool shown = popup && popup->isVisible();
            // Pinned implies shown here, so a pin left on a hidden popup does not count, and the
            // menu item is then expected to be unchecked.
            const bool pinned = shown && holder->IsPinned();
            const bool popupActive = shown && active == popup;
            for (const auto& c : f.circles) {
                if (!c || !c->CreatePopup()) continue;
                // The test covers the linked circles as well as the holder: with two circles in a
                // feature, showing the popup must light both, and hiding it must put both out.
                if (c->IsOpen() != shown)
                    v << QStringLiteral("%1: lit %2 while its popup is %3")
                             .arg(c->objectName(), c->IsOpen() ? "true" : "false",
                                  shown ? "shown" : "hidden");
                if (c->IsPopupActive() != popupActive)
                    v << QStringLiteral(
                             "%1: popup-active look %2 while its popup is %3the active window")
                             .arg(c->objectName(), c->IsPopupActive() ? "on" : "off",
                                  popupActive ? "" : "not ");
            }
            // StateOf reads this flag to tell Held from Pinned, so one left over from an earlier
            // showing would make the next pinned popup look held.
            if (popup && popup->CloseOnLeave() && !pinned)
                v << name + QStringLiteral(
                                ": CloseOnLeave set on a popup that is not shown and pinned");
            // The check mark follows the pin and not mere visibility: a popup open by hovering
            // leaves its item unchecked, and a held one has it checked.
            if (TMenuItem* item = ItemOf(f); item && item->isChecked() != pinned)
                v << QStringLiteral("%1: menu item %2 while the popup is %3")
                         .arg(name, item->isChecked() ? "checked" : "unchecked",
                              pinned ? "shown and pinned"
                                     : (shown ? "shown, not pinned" : "hidden"));
        }

        std::map<std::pair<QString, int>, int> popupsByKey;
        int popupCount = 0;
        // This pass goes over the application's own top-level widgets, so it also sees popups that
        // no circle holds.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* p = qobject_cast<TPopupForm*>(w)) {
                ++popupCount;
                // Comparing with exactly 2 reports a duplicated caption and Tag once, even if a
                // third window has them too.
                if (++popupsByKey[{p->Caption(), p->Tag()}] == 2)
                    v << QStringLiteral("two popup windows captioned \"%1\" with Tag %2")
                             .arg(p->Caption())
                             .arg(p->Tag());
            }
        // Catches surplus popups whose captions differ and which the duplicate test therefore lets
        // through.
        if (popupCount > int(m_features.size()))
            v << QStringLiteral("%1 popup windows for %2 features")
                     .arg(popupCount)
                     .arg(m_features.size());

        if (m_main && m_main->BusPowerJumper) {
            const auto state = m_main->BusPowerJumper->JumperState();
            if (state != m_lastJumperState) ++m_jumperChanges;
            m_lastJumperState = state;
            if (state == TThreeJumper::jsOpen) v << QStringLiteral("the power jumper stayed open");
            // The two button tests are equalities, so a jumper at jsOpen would require both
            // buttons to be clear, beside being reported itself.
            if (m_main->BusPowerRadio->isChecked() != (state == TThreeJumper::jsRight))
                v << QStringLiteral("\"USB Bus Powered\" is %1 with the jumper at %2")
                         .arg(m_main->BusPowerRadio->isChecked() ? "checked" : "unchecked")
                         .arg(int(state));
            if (m_main->ExtPowerRadio->isChecked() != (state == TThreeJumper::jsLeft))
                v << QStringLiteral("\"External Powered\" is %1 with the jumper at %2")
                         .arg(m_main->ExtPowerRadio->isChecked() ? "checked" : "unchecked")
                         .arg(int(state));
        }

        const Counts now = CountsNow();
        // Peaks are taken on each call, before the limits are tested, so the report also shows how
        // near a passing run came to them.
        m_peak.windows = std::max(m_peak.windows, now.windows);
        m_peak.widgets = std::max(m_peak.widgets, now.widgets);
        m_peak.objects = std::max(m_peak.objects, now.objects);
        // Before WarmUp has finished the base is all zeros, and comparing with it would report
        // ordinary windows as growth.
        if (m_haveBase) {
            // The slack itself is still allowed: with 10 windows after warm-up, 12 pass and 13 are
            // reported.
            if (now.windows > m_base.windows + WindowSlack)
                v << QStringLiteral("%1 top-level windows, %2 after warm-up")
                         .arg(now.windows)
                         .arg(m_base.windows);
            if (now.widgets > m_base.widgets + ObjectSlack)
                v << QStringLiteral("%1 widgets, %2 after warm-up")
                         .arg(now.widgets)
                         .arg(m_base.widgets);
            if (now.objects > m_base.objects + ObjectSlack)
                v << QStringLiteral("%1 objects under the form, %2 after warm-up")
                         .arg(now.objects)
                         .arg(m_base.objects);
        }
        return v;
    }

    // Opens and closes every feature's popup once, so every window that the program
    // makes lazily exists, then takes the counts that must stay bounded.
    void WarmUp()
    {
        // Features with a menu item are opened and closed by triggering it twice, settling each
        // time so the second trigger meets a finished opening. Untitled ones have no item, so the
        // pointer enters their first circle and leaves again.
        for (const Feature& f : m_features) {
            if (TMenuItem* item = ItemOf(f)) {
                item->trigger();
                Settle();
                item->trigger();
                Settle();
            } else if (f.circles.first()) {
                MovePointerTo(f.circles.first());
                MovePointerAway();
            }
        }
        // A short real wait lets timers fire and passing windows go before the counts are taken;
        // counted in, they would raise the base and loosen the limits.
        QTest::qWait(20);
        Settle();
        m_base = CountsNow();
        m_haveBase = true;
    }

    // Runs one random action; returns what it did.
    QString Step()
    {
        // The weights add up to 100, so each reads as a percentage of the draws. The shares
        // actually played differ, because actions with nothing to act on are drawn again.
        std::discrete_distribution<int> pick(std::begin(ChoiceWeights), std::end(ChoiceWeights));
        // The loop ends because some actions can always be done: PointerAway and ActivateWindow
        // never return an empty text.
        for (;;) {
            const int choice = pick(m_rng);
            const QString done = (this->*Choices[choice].action)();
            // An empty text means that nothing was done. An action may return it only before it
            // has touched a window; otherwise its effect would be missing from the history and the
            // counts.
            if (done.isEmpty()) continue;
            ++m_actionCounts[choice];
            return done;
        }
    }

    // Every feature's popup and circles, for a failure report.
    QString Dump() const
    {
        QStringList lines;
        for (const Feature& f : m_features) {
            TBoardHighlight* h = Holder(f);
            TPopupForm* p = h ? h->PopupWindow() : nullptr;
            TMenuItem* item = ItemOf(f);
            QString line = QStringLiteral("%1: %2, item %3")
                               .arg(f.title.isEmpty() ? QStringLiteral("(untitled)") : f.title,
                                    p ? (p->isVisible() ? "shown" : "hidden") : "no popup",
                                    item ? (item->isChecked() ? "checked" : "unchecked") : "none");
            if (p)
                line += QStringLiteral(", CloseOnLeave %1, active %2")
                            .arg(p->CloseOnLeave())
                            .arg(p->isActiveWindow());
            for (const auto& c : f.circles)
                if (c)
                    line += QStringLiteral("; %1 open %2 pinned %3 popupActive %4 underMouse %5")
                                .arg(c->objectName())
                                .arg(c->IsOpen())
                                .arg(c->IsPinned())
                                .arg(c->IsPopupActive())
                                .arg(c->underMouse());
            lines << line;
        }
        // Where the pointer rests and which buttons are down help to explain a popup that opened
        // or stayed open by hovering.
        QWidget* under = QApplication::widgetAt(QCursor::pos());
        lines << QStringLiteral("pointer at ") + Describe(QCursor::pos()) +
                     QStringLiteral(", over %1 %2, buttons %3")
                         .arg(under ? under->metaObject()->className() : "nothing",
                              under ? under->objectName() : QString())
                         .arg(int(QGuiApplication::mouseButtons()));
        return lines.join(QStringLiteral("\n    "));
    }

    void Report(std::ostream& out) const
    {
        out << "  popup states after a step, from -> to (counted per feature and step):\n";
        // Steps that left a feature's state unchanged are counted too but not printed. If one step
        // closes two features' popups, the line for that transition grows by two.
        for (int from = 0; from < StateCount; ++from)
            for (int to = 0; to < StateCount; ++to)
                if (m_transitions[from][to] && from != to)
                    out << "    " << StateNames[from] << " -> " << StateNames[to] << ": "
                        << m_transitions[from][to] << "\n";
        out << "  actions:";
        for (int i = 0; i < ChoiceCount; ++i)
            out << (i ? ", " : " ") << Choices[i].name << " " << m_actionCounts[size_t(i)];
        out << "\n  pointer moves that reached a popup window itself: " << m_realPopupEntries
            << "; changes of the power jumper: " << m_jumperChanges << "\n";
        out << "  counts after warm-up: " << m_base.windows << " windows, " << m_base.widgets
            << " widgets, " << m_base.objects
            << " objects under the form; peaks: " << m_peak.windows << ", " << m_peak.widgets
            << ", " << m_peak.objects << "\n";
    }

    // One entry per feature in the order of m_features, which does not change after construction,
    // so two results can be compared index by index.
    std::vector<PopupState> States() const
    {
        std::vector<PopupState> s;
        for (const Feature& f : m_features)
            s.push_back(StateOf(f));
        return s;
    }

    // Only the states before and after a whole step are seen. A click that first hovers a circle
    // and then pins its popup counts as Closed to Held, with no trace of Hovered.
    void CountTransitions(const std::vector<PopupState>& before,
                          const std::vector<PopupState>& after)
    {
        for (size_t i = 0; i < before.size(); ++i)
            ++m_transitions[int(before[i])][int(after[i])];
    }

    int Transitions(PopupState from, PopupState to) const
    {
        return m_transitions[int(from)][int(to)];
    }

private:
    struct Counts {
        int windows = 0, widgets = 0, objects = 0;
    };
    // Transient windows and objects of the toolkit (style animations and the like)
    // may come and go; a leak outgrows these within a few hundred steps.
    static constexpr int WindowSlack = 2;
    static constexpr int ObjectSlack = 48;

    // Windows and widgets are counted across the application, the objects only below the form.
    Counts CountsNow() const
    {
        return {int(QApplication::topLevelWidgets().size()), int(QApplication::allWidgets().size()),
                int(m_form->findChildren<QObject*>().size())};
    }

    // Both bounds of the distribution are inclusive, so the result runs from 0 to n - 1 and n must
    // be at least 1. Callers test for empty lists or raise the size to 1 first.
    int Uniform(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_rng); }
    bool Coin() { return Uniform(2) == 1; }
    // An empty list gives null and uses up no random number.
    template <typename T> T* Any(const QList<T*>& list)
    {
        return list.isEmpty() ? nullptr : list.at(Uniform(int(list.size())));
    }
    // A rectangle from x 10 with width 5 gives 10 to 14. An empty one gives its corner, because
    // the size is raised to 1.
    QPoint PointIn(const QRect& r)
    {
        return {r.x() + Uniform(std::max(1, r.width())), r.y() + Uniform(std::max(1, r.height()))};
    }

    // Visible here means shown, not uncovered: a circle under a popup is still listed, and
    // ReachablePoint sorts that out for clicks.
    QList<TBoardHighlight*> VisibleCircles() const
    {
        QList<TBoardHighlight*> circles;
        for (const Feature& f : m_features)
            for (const auto& c : f.circles)
                if (c && c->isVisible()) circles << c;
        return circles;
    }

    QString Move(const QPoint& global)
    {
        // The receiver is looked up before the pointer moves, since the move can open or close
        // windows and the text would then name the wrong one.
        QWindow* receiver = WindowReceivingPointerAt(global);
        QWidget* window = nullptr;
        // Without the test for a receiver, widgets that have no native window yet would match a
        // null one.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (receiver && w->windowHandle() == receiver) window = w;
        // Counts moves, not entries: a second move inside the same popup adds one more.
        if (qobject_cast<TPopupForm*>(window)) ++m_realPopupEntries;
        MovePointer(global);
        const QString where =
            !window ? QStringLiteral("no window")
                    : QStringLiteral("%1 \"%2\"")
                          .arg(window->metaObject()->className(), window->windowTitle());
        return Describe(global) + QStringLiteral(", received by ") + where;
    }

    // Whether a point of the main window lies under another shown window, which
    // stays on top of it and would take a real click there.
    bool CoveredOnMainWindow(const QPoint& global) const
    {
        // The frame geometry takes in caption and border, which would catch a click just as the
        // contents do.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != m_form && w->isVisible() && w->frameGeometry().contains(global)) return true;
        return false;
    }

    // A point of the control that a real click on the main window can reach, or none.
    std::optional<QPoint> ReachablePoint(QWidget* target)
    {
        const QRect visible = target->visibleRegion().boundingRect();
        // A control that is hidden or wholly clipped has no visible region, so there is no point
        // to try.
        if (visible.isEmpty()) return std::nullopt;
        // Eight tries at random points: a control that is nearly covered may yield none, and the
        // caller then reports nothing done and another action is drawn.
        for (int attempt = 0; attempt < 8; ++attempt) {
            const QPoint local = PointIn(visible);
            const QPoint global = target->mapToGlobal(local);
            // Covering matters only for controls of the main window; for a control in a popup or
            // the help window the first point is accepted.
            if (target->window() != m_form || !CoveredOnMainWindow(global)) return local;
        }
        return std::nullopt;
    }

    // A real click: the pointer goes to the point, then the button goes down and up
    // in the control's window, which hands it to the control under the point there.
    QString Click(QWidget* target, const QPoint& local)
    {
        // The screen point is fixed before the move, because the move itself can shift or close
        // windows.
        const QPoint global = target->mapToGlobal(local);
        QString text = QStringLiteral(" at ") + Move(global);
        QWidget* window = target->window();
        // Leaving a held popup on the way may close the target's window. The text returned is
        // still not empty, since the pointer did move and the step must be recorded.
        if (!window->isVisible())
            return text + QStringLiteral(" (its window closed on the way, no click)");
        QWindow* handle = window->windowHandle();
        // Mapped again after the move, so that the position is right for the window as it stands
        // now.
        const QPoint inWindow = handle->mapFromGlobal(global);
        // Only the text depends on this: it records when another control lies under the point,
        // such as a circle on the board image. The click is sent either way.
        if (QWidget* hit = window->childAt(window->mapFromGlobal(global)); hit && hit != target)
            text += QStringLiteral(", landing on %1 %2")
                        .arg(hit->metaObject()->className(), hit->objectName());
        QTest::mouseClick(handle, Qt::LeftButton, Qt::NoModifier, inWindow);
        return text;
    }

    QString PointerIntoCircle()
    {
        TBoardHighlight* c = Any(VisibleCircles());
        if (!c) return {};
        return QStringLiteral("pointer into circle %1 at ").arg(c->objectName()) +
               Move(c->mapToGlobal(PointIn(c->rect())));
    }

    QString PointerIntoPopup()
    {
        TPopupForm* p = Any(VisiblePopups());
        if (!p) return {};
        // Prefer a point where the popup does not lie over an older window, so the
        // platform hands the pointer to the popup itself.
        QPoint global;
        // After six tries the last point is used even if another window would receive it; Move
        // then names that window in the text.
        for (int attempt = 0; attempt < 6; ++attempt) {
            global = PointIn(p->frameGeometry());
            if (WindowReceivingPointerAt(global) == p->windowHandle()) break;
        }
        return QStringLiteral("pointer into popup \"%1\" at ").arg(p->Caption()) + Move(global);
    }

    QString PointerOntoPopupControl()
    {
        TPopupForm* p = Any(VisiblePopups());
        if (!p) return {};
        QList<QWidget*> controls;
        // Direct children of the client area only, so the pointer lands on a control or container
        // placed there and not on something nested deeper.
        for (QWidget* w : p->Client()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (w->isVisible()) controls << w;
        QWidget* w = Any(controls);
        if (!w) return {};
        return QStringLiteral("pointer onto %1 of popup \"%2\" at ")
                   .arg(w->objectName(), p->Caption()) +
               Move(w->mapToGlobal(PointIn(w->rect())));
    }

    QString PointerAway()
    {
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        // The fallback when ten random points all lie over windows: near the bottom right corner,
        // so a screen whose right and bottom edges are both 799 gives (789,790).
        QPoint global(screen.right() - 10, screen.bottom() - 9);
        for (int attempt = 0; attempt < 10; ++attempt) {
            const QPoint p = PointIn(screen);
            if (!WindowReceivingPointerAt(p)) {
                global = p;
                break;
            }
        }
        return QStringLiteral("pointer away to ") + Move(global);
    }

    QString PointerOntoBoard()
    {
        if (!m_board) return {};
        return QStringLiteral("pointer onto the board image at ") +
               Move(m_board->mapToGlobal(PointIn(m_board->rect())));
    }

    // No visible circle and no uncovered point on the chosen one both end as an empty optional,
    // and so as nothing done.
    QString ClickCircle()
    {
        TBoardHighlight* c = Any(VisibleCircles());
        const std::optional<QPoint> local = c ? ReachablePoint(c) : std::nullopt;
        if (!local) return {};
        return QStringLiteral("click on circle %1").arg(c->objectName()) + Click(c, *local);
    }

    // The point may fall on a circle lying on the image, in which case the circle takes the click
    // and the text says where it landed.
    QString ClickBoard()
    {
        const std::optional<QPoint> local = m_board ? ReachablePoint(m_board) : std::nullopt;
        if (!local) return {};
        return QStringLiteral("click on the board image") + Click(m_board, *local);
    }

    QString ChooseMenuItem()
    {
        TMenuItem* item = Any(FeatureItems());
        if (!item) return {};
        // The text is built before the trigger, which may flip the check mark, so the history
        // shows the state the item was chosen in.
        const QString text = QStringLiteral("menu item %1 (%2)")
                                 .arg(item->Caption(), item->isChecked() ? "checked" : "unchecked");
        item->trigger();
        return text;
    }

    QString ClickPopupButton(const char* name)
    {
        TPopupForm* p = Any(VisiblePopups());
        if (!p) return {};
        // The button is looked up by object name at any depth; a popup without one of that name
        // makes the action count as not done.
        auto* button = p->findChild<TButton*>(QLatin1String(name));
        if (!button) return {};
        return QStringLiteral("%1 of popup \"%2\"").arg(QLatin1String(name), p->Caption()) +
               Click(button, PointIn(button->rect()));
    }
    QString ClickPrevious() { return ClickPopupButton("PreviousButton"); }
    QString ClickNext() { return ClickPopupButton("NextButton"); }
    QString ClickDone() { return ClickPopupButton("DoneButton"); }

    QString CloseBox()
    {
        TPopupForm* p = Any(VisiblePopups());
        if (!p) return {};
        // close() sends a close event as the window's close box does, so the popup's close
        // handling runs, which hiding it directly would bypass.
        p->close();
        return QStringLiteral("close box of popup \"%1\"").arg(p->Caption());
    }

    QString HelpStart()
    {
        THelpForm* help = Help();
        if (!help || !help->isVisible()) return {};
        auto* start = help->findChild<TButton*>(QStringLiteral("StartButton"));
        if (!start) return {};
        return QStringLiteral("Start of the help window") + Click(start, PointIn(start->rect()));
    }

    // Needs the help window to exist but not to be visible, so the item is also chosen while the
    // window is already open.
    QString HelpMenu()
    {
        if (!m_main || !m_main->Howtousethisprogram1 || !Help()) return {};
        m_main->Howtousethisprogram1->trigger();
        return QStringLiteral("menu item How to use this program");
    }

    QString HelpClose()
    {
        THelpForm* help = Help();
        if (!help || !help->isVisible()) return {};
        // Half of the draws close the window itself and half press its button, so both ways out
        // are exercised.
        if (Coin()) {
            help->close();
            return QStringLiteral("close box of the help window");
        }
        auto* close = help->findChild<TButton*>(QStringLiteral("CloseButton"));
        if (!close) return {};
        return QStringLiteral("Close of the help window") + Click(close, PointIn(close->rect()));
    }

    QString ClickJumper()
    {
        // The jumper is visible only while the windows and panels around it are, so this draw does
        // nothing until its popup is open.
        if (!m_main || !m_main->BusPowerJumper || !m_main->BusPowerJumper->isVisible()) return {};
        TThreeJumper* jumper = m_main->BusPowerJumper;
        return QStringLiteral("click on the power jumper (at %1)").arg(int(jumper->JumperState())) +
               Click(jumper, PointIn(jumper->rect()));
    }

    QString ClickRadio()
    {
        if (!m_main || !m_main->BusPowerRadio || !m_main->BusPowerRadio->isVisible()) return {};
        // Either button may be picked, the checked one included; clicking that must leave jumper
        // and buttons as they were.
        TRadioButton* radio = Coin() ? m_main->BusPowerRadio : m_main->ExtPowerRadio;
        return QStringLiteral("click on \"%1\" (%2)")
                   .arg(radio->text(), radio->isChecked() ? "checked" : "unchecked") +
               Click(radio, QPoint(8, radio->height() / 2));
    }

    // A key of the keyboard, in the window that has the focus: Space presses the
    // focused button, the arrows move through radio buttons, Tab moves the focus,
    // Escape presses a window's cancel button.
    QString PressKey()
    {
        QWindow* focus = QGuiApplication::focusWindow();
        QWidget* widget = QApplication::focusWidget();
        // The key goes to the focused window, which passes it on to its focused widget, so both
        // must exist and the widget must be visible.
        if (!focus || !widget || !widget->isVisible()) return {};
        static const std::array<std::pair<Qt::Key, const char*>, 6> keys = {
            {{Qt::Key_Space, "Space"},
             {Qt::Key_Tab, "Tab"},
             {Qt::Key_Backtab, "Backtab"},
             {Qt::Key_Up, "Up"},
             {Qt::Key_Down, "Down"},
             {Qt::Key_Escape, "Escape"}}};
        const auto& [key, name] = keys[size_t(Uniform(int(keys.size())))];
        // Composed before the key is sent, because the key may move the focus or close the window
        // that the text names.
        const QString text = QStringLiteral("key %1 on %2 %3 in \"%4\"")
                                 .arg(QLatin1String(name), widget->metaObject()->className(),
                                      widget->objectName(), widget->window()->windowTitle());
        QTest::keyClick(focus, key);
        return text;
    }

    // A click that reaches a circle with no entry before it. Window systems deliver
    // this when a popup was closed from the keyboard or the menu while the pointer
    // rested on its circle; the offscreen platform enters the circle again whenever a
    // window hides, so the click goes to the circle straight, pointer left where it is.
    QString ClickWithoutEntry()
    {
        TBoardHighlight* c = Any(VisibleCircles());
        if (!c) return {};
        // No reachable point is looked for here, so a circle under a popup can get the click as
        // well.
        const QPoint local = PointIn(c->rect());
        QTest::mouseClick(c, Qt::LeftButton, Qt::NoModifier, local);
        return QStringLiteral("click with no entry on circle %1 at %2")
            .arg(c->objectName(), Describe(local));
    }

    // What a window manager does when the user drags a popup by its caption.
    QString MovePopupWindow()
    {
        TPopupForm* p = Any(VisiblePopups());
        if (!p) return {};
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        // The corner is drawn so that the popup stays on the screen: 800 wide with a popup of 300
        // gives x from 0 to 499. A popup larger than the screen goes to 0.
        const QPoint to = PointIn(QRect(0, 0, std::max(1, screen.width() - p->Width()),
                                        std::max(1, screen.height() - p->Height())));
        p->move(to);
        return QStringLiteral("popup \"%1\" dragged to %2").arg(p->Caption(), Describe(to));
    }

    // What a window manager does when the user clicks a window's caption.
    QString ActivateWindow()
    {
        // The main form is in the list from the start, so there is a window to activate even with
        // no popup shown. Activation is what puts the popup-active look to the test.
        QList<QWidget*> windows{m_form};
        for (TPopupForm* p : VisiblePopups())
            windows << p;
        QWidget* w = Any(windows);
        w->activateWindow();
        return QStringLiteral("window \"%1\" activated").arg(w->windowTitle());
    }

    using Action = QString (RandomUser::*)();
    // The name appears in the final report, and the weight is relative to the sum of the table.
    struct Choice {
        const char* name;
        int weight;
        Action action;
    };
    // What a user does, and how often; an action that has nothing to act on (no popup
    // shown, no help window) is drawn again.
    static constexpr Choice Choices[] = {
        {"pointer into a circle", 14, &RandomUser::PointerIntoCircle},
        {"pointer into a popup", 10, &RandomUser::PointerIntoPopup},
        {"pointer onto a popup's control", 6, &RandomUser::PointerOntoPopupControl},
        {"pointer away", 8, &RandomUser::PointerAway},
        {"pointer onto the board", 6, &RandomUser::PointerOntoBoard},
        {"click on a circle", 8, &RandomUser::ClickCircle},
        {"click on the board", 3, &RandomUser::ClickBoard},
        {"menu item", 8, &RandomUser::ChooseMenuItem},
        {"Previous", 4, &RandomUser::ClickPrevious},
        {"Next", 4, &RandomUser::ClickNext},
        {"Done", 4, &RandomUser::ClickDone},
        {"close box", 4, &RandomUser::CloseBox},
        {"help's Start", 2, &RandomUser::HelpStart},
        {"Help menu", 2, &RandomUser::HelpMenu},
        {"help's Close", 1, &RandomUser::HelpClose},
        {"jumper", 4, &RandomUser::ClickJumper},
        {"radio button", 4, &RandomUser::ClickRadio},
        {"popup dragged", 1, &RandomUser::MovePopupWindow},
        {"window activated", 1, &RandomUser::ActivateWindow},
        {"key", 4, &RandomUser::PressKey},
        {"click with no entry", 2, &RandomUser::ClickWithoutEntry},
    };
    // Taken from the table, so a new row extends the weights and the action counts by itself; the
    // three share one index.
    static constexpr int ChoiceCount = int(std::size(Choices));
    // discrete_distribution reads a plain range of numbers, so the weights are copied out of the
    // table at compile time.
    static constexpr auto ChoiceWeights = [] {
        std::array<int, ChoiceCount> w{};
        for (int i = 0; i < ChoiceCount; ++i)
            w[size_t(i)] = Choices[i].weight;
        return w;
    }();

    TForm* m_form;
    TMainForm* m_main = nullptr;
    TBoardImage* m_board = nullptr;
    std::mt19937 m_rng;
    std::vector<Feature> m_features;
    // The first popup seen for each circle, kept for the whole run, so a window that is replaced
    // is noticed even if the new one looks the same.
    std::map<const TBoardHighlight*, TPopupForm*> m_firstPopup;
    Counts m_base, m_peak;
    // Set at the end of WarmUp; until then m_base means nothing.
    bool m_haveBase = false;
    int m_realPopupEntries = 0;
    int m_transitions[StateCount][StateCount] = {};
    std::array<int, ChoiceCount> m_actionCounts{};
    // Starts at the side where the product board's jumper stands when loaded, so the first call of
    // Violations counts no change.
    TThreeJumper::TJumperState m_lastJumperState = TThreeJumper::jsRight;
    int m_jumperChanges = 0;
};

// Drives one board for the configured number of steps and stops at the first broken
// promise, printing how to repeat the run.
void RunRandomUse(TForm* form, const char* boardName)
{
    const quint32 seed = SeedFromEnvironment();
    const int steps = StepsFromEnvironment();
    RandomUser user(form, seed);
    // With no features the loops in Violations would have little to look at, and the run could
    // pass without having tested the popups.
    ASSERT_FALSE(user.Features().empty());
    user.WarmUp();
    // Checked once before the first step, so that a fault in the starting state is not blamed on a
    // random action. It also records the popups made during warm-up.
    QStringList broken = user.Violations();
    ASSERT_TRUE(broken.isEmpty()) << "after warm-up: "
                                  << broken.join(QStringLiteral("; ")).toStdString();

    std::deque<QString> history;
    for (int step = 1; step <= steps; ++step) {
        // Taken before the action and compared with the states after settling, so the table shows
        // the outcome of a finished step.
        const auto before = user.States();
        const QString action = user.Step();
        Settle();
        // With 5000 steps this waits 78 times, enough to let timers run without slowing the whole
        // run much.
        if (step % 64 == 0) QTest::qWait(1); // a real loop now and then: timers and idle run too
        history.push_back(QStringLiteral("%1: %2").arg(step).arg(action));
        // Only the last 30 actions are kept, so a failure late in a long run still prints a short
        // trail.
        if (history.size() > 30) history.pop_front();
        broken = user.Violations();
        if (!broken.isEmpty()) {
            std::string trail;
            for (const QString& h : history)
                trail += "    " + h.toStdString() + "\n";
            // The sequence does not depend on the configured length, so the same seed with the
            // failing step as the length replays the same actions and ends there.
            FAIL() << boardName << ", seed " << seed << ", step " << step << " of " << steps << ": "
                   << action.toStdString() << "\n  broken:\n    "
                   << broken.join(QStringLiteral("\n    ")).toStdString() << "\n  last steps:\n"
                   << trail << "  now:\n    " << user.Dump().toStdString()
                   << "\n  repeat with SETUP_RANDOM_SEED=" << seed
                   << " SETUP_RANDOM_STEPS=" << step;
        }
        user.CountTransitions(before, user.States());
    }

    // With the pointer off every window, closing every popup leaves nothing lit and
    // nothing checked.
    MovePointerAway();
    // The pointer is parked first because a popup that closes over its circle can cause the circle
    // to be entered again, which would light it anew.
    for (TPopupForm* p : user.VisiblePopups())
        p->close();
    Settle();
    broken = user.Violations();
    EXPECT_TRUE(broken.isEmpty()) << "after closing every popup: "
                                  << broken.join(QStringLiteral("; ")).toStdString();
    // Violations alone would accept a lit circle as long as its popup is shown; here nothing may
    // be lit or checked at all.
    for (const Feature& f : user.Features()) {
        for (const auto& c : f.circles) {
            if (c) {
                EXPECT_FALSE(c->IsOpen()) << c->objectName().toStdString();
            }
        }
        if (TMenuItem* item = user.ItemOf(f)) {
            EXPECT_FALSE(item->isChecked()) << f.title.toStdString();
        }
    }

    std::cout << boardName << ": seed " << seed << ", " << steps << " steps\n";
    user.Report(std::cout);
    // A long run must have gone through the states it checks, or it proves little.
    if (steps < 1000) return;
    // These counters only move on steps that broke no rule. Shorter runs are let off, as chance
    // may not bring them through these states.
    EXPECT_GT(user.Transitions(PopupState::Closed, PopupState::Hovered), 0);
    // A held popup is reached from Hovered when the pointer was already on the circle, and
    // straight from Closed when one click action both enters and presses, so either path counts.
    EXPECT_GT(user.Transitions(PopupState::Hovered, PopupState::Held) +
                  user.Transitions(PopupState::Closed, PopupState::Held),
              0);
    EXPECT_GT(user.Transitions(PopupState::Closed, PopupState::Pinned), 0);
}

class RandomUseTest : public ::testing::Test {
protected:
    void SetUp() override { MovePointerAway(); }
    void TearDown() override
    {
        // The application object outlives each test. The boards are locals of the test bodies and
        // are gone by now, so the idle handler and the main form are cleared before the next board
        // loads.
        TApplication::Instance()->SetOnIdle(nullptr);
        TApplication::Instance()->SetMainForm(nullptr);
        MovePointerAway();
    }
};

TEST_F(RandomUseTest, TheProductBoardKeepsItsPromisesUnderLongRandomUse)
{
    const ShownProductBoard form = LoadProductBoard();
    ASSERT_TRUE(form);
    // The supporter builds its windows on the first idle and opens the help window;
    // without them the help actions are skipped.
    WaitUntil([&] {
        // Each part is tested before the next is used, since they appear one after another during
        // the wait. The result is not asserted, so a timeout does not fail the test.
        return form->SetSup && form->SetSup->HelpForm() && form->SetSup->HelpForm()->isVisible();
    });
    RunRandomUse(form.get(), "product board");
}

TEST_F(RandomUseTest, TheTestBoardKeepsItsPromisesUnderLongRandomUse)
{
    std::unique_ptr<TForm> form = LoadTestBoard();
    // The circles must exist before the run starts, because RandomUser collects them once, in its
    // constructor.
    ASSERT_TRUE(WaitForCircles(form.get()));
    RunRandomUse(form.get(), "test board");
}

} // namespace
