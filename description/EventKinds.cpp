/*
 * Keeps one program-wide table of the event types a description can bind, and checks handlers
 * against it. FindEventKind looks an entry up by meta-type, and AddEventKind uses that same lookup
 * to keep types unique. HandlerFits compares a handler's signature with an entry, while the two
 * ArgumentList overloads write both sides in one notation.
 */
#include "EventKinds.h"

#include "MouseEvents.h"

#include <QStringList>
#include <deque>

namespace {

std::deque<EventKind>& Kinds()
{
    // A deque leaves its elements in place when push_back grows it, so pointers returned by
    // FindEventKind survive later registrations; a vector could move them.
    static std::deque<EventKind> kinds = {
        EventKindOf<void(QObject*)>::Make(),
        EventKindOf<void(QObject*, Qt::MouseButton, Qt::KeyboardModifiers, int, int)>::Make(),
        EventKindOf<void(QObject*, Qt::MouseButtons, Qt::KeyboardModifiers, int, int)>::Make(),
    };
    return kinds;
}

} // namespace

const EventKind* FindEventKind(QMetaType type)
{
    for (const EventKind& kind : Kinds())
        if (kind.type == type) return &kind;
    return nullptr;
}

void AddEventKind(const EventKind& kind)
{
    // The first entry for a type stays; a second one is dropped without an error.
    if (!FindEventKind(kind.type)) Kinds().push_back(kind);
}

bool HandlerFits(const EventKind& kind, const QMetaMethod& handler)
{
    if (handler.returnMetaType().id() != kind.result.id()) return false;
    if (handler.parameterCount() != kind.arguments.size()) return false;
    for (int a = 0; a < handler.parameterCount(); ++a) {
        // A reference argument has no meta-type of its own; its written type tells it.
        const bool fits = kind.byReference[a] ? handler.parameterTypeName(a) ==
                                                    kind.arguments[a].name() + QByteArray("&")
                                              : handler.parameterMetaType(a) == kind.arguments[a];
        if (!fits) return false;
    }
    return true;
}

QString ArgumentList(const EventKind& kind)
{
    QStringList names;
    for (qsizetype a = 0; a < kind.arguments.size(); ++a)
        names << QLatin1String(kind.arguments[a].name()) +
                     (kind.byReference[a] ? QStringLiteral("&") : QString());
    return names.join(QStringLiteral(", "));
}

QString ArgumentList(const QMetaMethod& handler)
{
    QStringList names;
    for (int a = 0; a < handler.parameterCount(); ++a) {
        // Invalid for a reference such as bool&, so the written type name is used instead.
        const QMetaType type = handler.parameterMetaType(a);
        names << (type.isValid() ? QString::fromLatin1(type.name())
                                 : QString::fromLatin1(handler.parameterTypeName(a)));
    }
    return names.join(QStringLiteral(", "));
}
